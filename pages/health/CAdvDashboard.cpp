#include "CAdvDashboard.h"

#include "DashboardRules.h"
#include "DeviceData.h"
#include "IndicatorColours.h"
#include "MiscAccessors.h"
#include "PageControls.h"
#include "PageHelpers.h"
#include "ReplyBytes.h"

#include "automation/DeviceWords.h"
#include "automation/NumberText.h"
#include "controls/WinColor.h"
#include "ui/Prompts.h"
#include "ui/TransactionScope.h"

#include <algorithm>
#include <array>
#include <limits>

namespace
{
using namespace IndicatorColour;
using DashboardRules::AnalogMode;
using DashboardRules::DigitalMode;
using PageControls::text;

constexpr uint32_t PressureColour = 0x990033;
constexpr uint32_t DisabledDialGrey = 0xB5B5B5;
// The figure of a readout that carries no alarm state (position, temperature).
constexpr uint32_t NoAlarmStateText = Black;
}

CAdvDashboard::CAdvDashboard(PageContext& context, QWidget* parent)
    : StripPage(context, QStringLiteral("CAdvDashboard"), DialogId, StripTimer::None, parent)
{
    buildPage(Template);
    PageControls::fitEdit(this, CutOffEditId, { text("Active"), text("Dormant") });
    PageControls::fitEdit(this, HighFrictionEditId, { text("Active"), text("Inactive") });
    context.followStatusReplies(this, [this] { UpdateFromStatus(); });
}

// ---------------------------------------------------------------------------
// Initial update

void CAdvDashboard::OnInitialUpdate()
{
    StripPage::OnInitialUpdate();
    createGauges();
    createHealthLamps();
    createValueDisplays();
    // Nothing the device has not said yet: the readings, their bars, the
    // temperature and the command source show none until it answers.
    showNoReadings();
    if (data().IsK40()) {
        if (m_pPort2Dial)
            m_pPort2Dial->setVisible(false);
        showControl(Port2CaptionId, false);
    }
    declareDeviceGroups();
    setToolTips(StripToolTips);
    setToolTips(ToolTips);
}

void CAdvDashboard::declareDeviceGroups()
{
    // Each group is read on showing and again in its turn of the refresh
    // cycle; shown as none, it is asked again at every refresh tick until the
    // device answers. In the order they are drawn: the configuration decides
    // the dials and the health, the units the dials' scales, the mask the
    // history's colours. Nothing here is typed in.
    const int tick = RefreshTimerId;
    addDeviceGroup({ "the band limits", tick, [this] { ReadSoftLimits(); }, [this] { return !m_LimitsRead; }, {} });
    addDeviceGroup({ "the travel alerts", tick, [this] { ReadTravelAlerts(); }, [this] { return !m_AlertsRead; }, {} });
    addDeviceGroup(
        { "the configuration", tick, [this] { ReadConfiguration(); }, [this] { return !m_ConfigurationRead; }, {} });
    addDeviceGroup({ "the units", tick, [this] { ApplyUnits(); }, [this] { return !m_TemperatureUnitRead; }, {} });
    addDeviceGroup({ "the pressures", tick,
        [this] {
            ReadPressureScale();
            ShowPressures();
        },
        [this] { return !m_PressuresShown; }, {} });
    addDeviceGroup({ "the alarm mask and history", tick,
        [this] {
            ReadStatusMask();
            ReadAlarmHistory();
        },
        [this] { return !m_AlarmMaskRead || !m_HistoryRead; }, {} });
    addDeviceGroup({ "the DIP switches", tick,
        [this] {
            ReadDipSwitches();
            ReadSoftwareSwitches();
        },
        [this] { return !m_PhysicalSwitches || !m_SoftwareSwitches; }, {} });
    addDeviceGroup({ "the health", tick, [this] { ReadHealth(); }, [this] { return !m_HealthShown; }, {} });
}

void CAdvDashboard::createGauges()
{
    m_pCommandGauge = create<LinearGauge>(CommandGaugeHost, CommandGaugeId);
    if (m_pCommandGauge) {
        m_pCommandGauge->setScaleMin(-10.0);
        m_pCommandGauge->setScaleMax(110.0);
        m_pCommandGauge->setValue(0.0);
        m_pCommandGauge->setBandLow(0.0);
        m_pCommandGauge->setBandHigh(100.0);
        m_pCommandGauge->setBackgroundColor(WinColor::ActiveBorder);
        // Pointer 0 is the digital command the user drags; pointer 1 the analog command.
        const int analog = m_pCommandGauge->addPointer();
        m_pCommandGauge->setPointerColor(analog, Grey);
        m_pCommandGauge->setPointerDraggable(analog, false);
        // Shown from the first status the device answers.
        m_pCommandGauge->setPointerVisible(analog, false);
    }
    on(m_pCommandGauge, &LinearGauge::mouseReleased, "OnCommandGaugeMouseUp", [this] { OnCommandGaugeMouseUp(); });
    m_pModeSwitch = create<SwitchToggle>(ModeSwitchHost, ModeSwitchId);
    on(m_pModeSwitch, &SwitchToggle::changed, "OnModeSwitchChanged", [this] { OnModeSwitchChanged(); });
    m_pPositionGauge = create<LinearGauge>(PositionGaugeHost, PositionGaugeId);
    if (m_pPositionGauge) {
        m_pPositionGauge->setScaleMin(-10.0);
        m_pPositionGauge->setScaleMax(110.0);
        m_pPositionGauge->setValue(0.0);
        m_pPositionGauge->setIndicatorColor(Green);
        m_pPositionGauge->setBackgroundColor(WinColor::ActiveBorder);
        m_pPositionGauge->setPointerDraggable(0, false);
    }
    m_pThermometer = create<Thermometer>(ThermometerHost, ThermometerId);
    if (m_pThermometer) {
        m_pThermometer->setScaleMin(-45.0);
        m_pThermometer->setScaleMax(85.0);
        m_pThermometer->setValue(0.0);
        m_pThermometer->setLiquidColor(WinColor::rgb(51, 102, 255));
        m_pThermometer->setBackgroundColor(WinColor::ButtonFace);
    }
    m_pSupplyDial = createPressureDial(SupplyDialHost, SupplyDialId);
    m_pPort1Dial = createPressureDial(Port1DialHost, Port1DialId);
    m_pPort2Dial = createPressureDial(Port2DialHost, Port2DialId);
}

IAngularGaugePtr CAdvDashboard::createPressureDial(int placeholderId, int id)
{
    IAngularGaugePtr gauge = create<AngularGauge>(placeholderId, id);
    if (!gauge)
        return gauge;
    gauge->applyFactoryDefaults();
    gauge->setFaceColor(0xFFFFFF);
    gauge->setFaceColor(0xF5F5F5);
    // No pressure until the device gives one.
    gauge->showNoValue();
    gauge->setUnitText(QStringLiteral("psi"));
    return gauge;
}

ILinearGaugePtr CAdvDashboard::CreateHealthLamp(int placeholderId, int id, uint32_t colour)
{
    ILinearGaugePtr lamp = create<LinearGauge>(placeholderId, id);
    if (!lamp)
        return lamp;
    lamp->setStyle(LinearGauge::Style::Lamp);
    lamp->setScaleMin(0.0);
    lamp->setScaleMax(100.0);
    lamp->setIndicatorColor(colour);
    lamp->setBackgroundColor(WinColor::ButtonFace);
    lamp->setPointerDraggable(0, false);
    return lamp;
}

void CAdvDashboard::createHealthLamps()
{
    for (int column = 0; column < ColumnCount; ++column) {
        for (int row = 0; row < RowCount; ++row) {
            const int id = FirstHealthLampId + column * RowCount + row;
            ILinearGaugePtr lamp = CreateHealthLamp(LampHosts[column][row], id, LampColours[column]);
            // No health until the device reports one: neither lit nor dark.
            if (lamp)
                lamp->showNoValue();
            m_HealthBars[static_cast<size_t>(column * RowCount + row)] = lamp;
        }
    }
}

IAnalogDisplayPtr CAdvDashboard::createReadout(int placeholderId, int id, const QString& unit)
{
    IAnalogDisplayPtr readout = create<AnalogDisplay>(placeholderId, id);
    if (readout) {
        readout->setUnitText(unit);
        readout->setBackgroundColor(WinColor::ActiveBorder);
    }
    return readout;
}

void CAdvDashboard::createValueDisplays()
{
    m_pCommandReadout = create<AnalogOutput>(CommandReadoutHost, CommandReadoutId);
    if (m_pCommandReadout) {
        m_pCommandReadout->setRange(-10.0, 110.0);
        m_pCommandReadout->setUnitText(QStringLiteral("%"));
        m_pCommandReadout->setBackgroundColor(WinColor::ActiveBorder);
    }
    m_pPositionReadout = createReadout(PositionReadoutHost, PositionReadoutId, QStringLiteral("%"));
    m_pDeviationReadout = createReadout(DeviationReadoutHost, DeviationReadoutId, QStringLiteral("%"));
    m_pTemperatureReadout = createReadout(TemperatureReadoutHost, TemperatureReadoutId, QString());
}

// ---------------------------------------------------------------------------
// Page contract and timer

void CAdvDashboard::ActivatePage()
{
    m_Activated = true;
    StripPage::ActivatePage();
    if (!context().DeviceReached()) {
        ShowNotReached();
        return;
    }
    // The refresh cycle must go on even when one control of the first refresh fails.
    guard("RefreshAll", [this] { RefreshAll(); });
    // The strip was painted from the status last known before the page was
    // shown; the status just read is the device's now.
    EvaluateStrip();
    // A tick's reads give way to the user; the same tick's reads come again
    // on the next one.
    every(RefreshTimerId, RefreshMs, "OnTimer", [this] {
        const int count = m_TickCount;
        if (!GiveWay::run([this] { tick(); }))
            m_TickCount = count;
    });
}

void CAdvDashboard::ShowNotReached()
{
    // Nothing was read of a device start-up never reached: no lamp lit, no
    // needle or figure standing at a value, and no refresh cycle reading it.
    // The strip keeps telling the loss of communication.
    const std::array<const InstrumentWidget*, 3> strip { led().get(), activeIndicator().get(), commandSource().get() };
    for (InstrumentWidget* instrument : findChildren<InstrumentWidget*>()) {
        if (std::find(strip.begin(), strip.end(), instrument) == strip.end()) {
            instrument->showNoValue();
            instrument->setActive(false);
        }
    }
    showNoReadings();
    const QString noValue = QStringLiteral("-");
    for (int id : DipSwitchEditIds)
        setWindowText(id, noValue);
    for (int id : DipSwitchMarkIds)
        setWindowText(id, noValue);
    for (int id : { DifferSummaryId, CutOffEditId, HighFrictionEditId })
        setWindowText(id, noValue);
    EvaluateStrip();
}

void CAdvDashboard::tick()
{
    ++m_TickCount;
    if (m_TickCount >= TicksPerCycle) {
        // Counted back first, so a failing read cannot stall the cycle.
        m_TickCount = 0;
        RefreshSettings();
    } else if (m_TickCount == 6) {
        UpdateEnableStates();
        ReadSoftLimits();
        ReadTravelAlerts();
    } else if (m_TickCount == 3) {
        RefreshPressures();
    } else {
        ReadStatus();
        EvaluateStrip();
    }
}

// ---------------------------------------------------------------------------
// Refresh groups

void CAdvDashboard::RefreshAll()
{
    m_TemperatureUnitRead = false;
    ReadStatus();
    showDeviceGroups();
}

void CAdvDashboard::RefreshSettings()
{
    ReadConfiguration();
    ReadDipSwitches();
    ReadSoftwareSwitches();
    ReadStatusMask();
    ApplyUnits();
    ReadPressureScale();
}

void CAdvDashboard::RefreshPressures()
{
    ShowPressures();
    ReadAlarmHistory();
    ReadHealth();
    setWindowText(RequestEditId, QString());
    setWindowText(ReplyEditId, QString());
}

// ---------------------------------------------------------------------------
// Status push

void CAdvDashboard::UpdateFromStatus()
{
    // Replies that come before the page has its controls have nothing to show.
    if (!m_pCommandGauge && !m_pPositionGauge && !m_pCommandReadout)
        return;
    guard("UpdateFromStatus", [this] {
        // Told only of a whole status reply; without one the page shows none.
        if (!data().Status) {
            showNoReadings();
            return;
        }
        const DeviceData::StatusWords& st = *data().Status;
        if (st.ControlMode == DigitalMode || st.ControlMode == AnalogMode) {
            const bool digital = st.ControlMode == DigitalMode;
            m_pModeSwitch->setValue(digital);
            m_pCommandGauge->setPointerVisible(0, digital);
        } else {
            // A mode the switch has no position for: neither, rather than the
            // position an earlier reply left.
            m_pModeSwitch->showNoValue();
            m_pCommandGauge->setPointerVisible(0, false);
        }
        // While the loop is in charge the reply still carries the last digital
        // command; showing it would invite a switch to Digital to stroke the
        // valve back to it.
        const double command = DashboardRules::commandFollowed(st.ControlMode, st.DigitalCommand, st.AnalogCommand);
        const double position = static_cast<int16_t>(st.Position) * 0.01;
        m_pCommandGauge->setValue(command);
        m_pPositionGauge->setValue(position);
        m_pCommandReadout->setValue(command);
        m_pPositionReadout->setValue(position);
        m_pDeviationReadout->setValue(st.Deviation * 0.01);
        m_pCommandGauge->setPointerPositionSilent(1, static_cast<int16_t>(st.AnalogCommand) * 0.01);
        m_pCommandGauge->setPointerVisible(1, true);
        ShowTemperature();
        ColourCommandGauge();
    });
}

void CAdvDashboard::ShowTemperature()
{
    // The device gives its temperature in its own unit: without that unit's
    // answer the figure would stand under another visit's label.
    if (!data().Status || !m_TemperatureUnitRead) {
        m_pTemperatureReadout->showNoValue();
        m_pThermometer->showNoValue();
        return;
    }
    m_pTemperatureReadout->setValue(data().Status->Temperature);
    m_pThermometer->setValue(data().Status->Temperature);
}

void CAdvDashboard::ColourCommandGauge()
{
    // A command the device did not give is judged neither way.
    if (m_pCommandGauge->showsNoValue()) {
        m_pCommandGauge->setIndicatorColor(Grey);
        return;
    }
    m_pCommandGauge->setIndicatorColor(DashboardRules::commandColour(
        m_pCommandGauge->value(), m_pCommandGauge->bandLow(), m_pCommandGauge->bandHigh()));
}

// ---------------------------------------------------------------------------
// Readers

void CAdvDashboard::setRequest(const char* request)
{
    setWindowText(RequestEditId, text(request));
}

void CAdvDashboard::setReply(const char* reply, bool answered)
{
    // The box says the device acknowledged only after an answered exchange:
    // without one it says nothing, beside the request that went out.
    setWindowText(ReplyEditId, answered ? text(reply) : QString());
}

void CAdvDashboard::ReadStatus()
{
    setRequest("REQ STATUS");
    // The gauges and readouts are painted by the status push as the reply is
    // decoded; without an answer the readouts show no figure rather than
    // one an earlier reply (or none at all) left.
    const bool answered = read(HartCommand::ReadStatus);
    if (!answered)
        showNoReadings();
    // The strip on this page tells the same status as the readouts, at once.
    EvaluateStrip();
    setReply("ACK STATUS", answered);
}

void CAdvDashboard::showNoReadings()
{
    const auto showNone = [](const auto& readout) {
        if (readout)
            readout->showNoValue();
    };
    showNone(m_pCommandReadout);
    showNone(m_pPositionReadout);
    showNone(m_pDeviationReadout);
    showNone(m_pTemperatureReadout);
    // The bars and the column stand for the same readings.
    showNone(m_pCommandGauge);
    showNone(m_pPositionGauge);
    showNone(m_pThermometer);
    // The loop's command marker is a reading too: it would stand where the
    // last answer (or none) left it.
    if (m_pCommandGauge)
        m_pCommandGauge->setPointerVisible(1, false);
    // So is the command source: the switch stands at neither, and a switch
    // from there writes nothing until a status read answers (OnModeSwitchChanged).
    showNone(m_pModeSwitch);
}

void CAdvDashboard::ReadConfiguration()
{
    // Both flags are kept in the device data, none when the read goes
    // unanswered: the dials then claim neither a sensor nor its absence.
    setRequest("REQ ACT");
    const bool sensorsAnswered = context().misc().ReadMiscByte82Bit0().has_value();
    setReply("ACK ACT", sensorsAnswered);
    setRequest("REQ ACT");
    const bool configurationAnswered = context().misc().ReadMiscByte28Bit5().has_value();
    setReply("ACK ACT", configurationAnswered);
    m_ConfigurationRead = sensorsAnswered && configurationAnswered;
    // The dials' states follow the flags as they are answered, not only at
    // the next pressures tick.
    UpdateEnableStates();
}

void CAdvDashboard::ReadDipSwitches()
{
    setRequest("REQ DPSW");
    // A lost reply shows no setting: what an earlier read left (or nothing
    // at all on the first read) may not be how the switches stand.
    m_PhysicalSwitches = context().misc().ReadMiscByte(0x37);
    setReply("ACK DPSW", m_PhysicalSwitches.has_value());
    const QString noValue = QStringLiteral("-");
    const std::optional<uint8_t>& physical = m_PhysicalSwitches;
    for (int bit = 0; bit < 8; ++bit) {
        const bool set = physical && (*physical & (1u << bit));
        setWindowText(
            DipSwitchEditIds[bit], physical ? text(set ? DipSwitches[bit].set : DipSwitches[bit].clear) : noValue);
    }
    setWindowText(HighFrictionEditId, physical ? text((*physical & 0x40) ? "Inactive" : "Active") : noValue);
}

void CAdvDashboard::ReadSoftwareSwitches()
{
    m_SoftwareSwitches = context().misc().ReadMiscByte(0x38);
    // Whether the settings differ is known only when both were answered.
    if (!m_PhysicalSwitches || !m_SoftwareSwitches) {
        const QString noValue = QStringLiteral("-");
        setWindowText(DifferSummaryId, noValue);
        for (int bit = 0; bit < 8; ++bit)
            setWindowText(DipSwitchMarkIds[bit], noValue);
        return;
    }
    const uint8_t differs = *m_PhysicalSwitches ^ *m_SoftwareSwitches;
    const QString mark = QStringLiteral("X");
    setWindowText(DifferSummaryId, differs ? mark : QString());
    for (int bit = 0; bit < 8; ++bit)
        setWindowText(DipSwitchMarkIds[bit], (differs & (1u << bit)) ? mark : QString());
}

void CAdvDashboard::ReadPressureScale()
{
    // A full scale an earlier read gave may be one an actuator calibration
    // has replaced since: without this read's answer the page holds none,
    // and the dials show no figure scaled by the old one until the next
    // answer.
    m_PressureScale = context().misc().ReadMiscLong69();
    if (!m_PressureScale)
        showNoPressures();
}

void CAdvDashboard::ReadSoftLimits()
{
    setRequest("REQ LIMITS");
    // Without an answer the gauges draw no band: neither the one the last
    // answer drew nor limits another page's read left in the device data.
    const auto& limits = readWords(HartCommand::ReadLimitsChar, &DeviceData::Limits);
    m_LimitsRead = limits.has_value();
    const double none = std::numeric_limits<double>::quiet_NaN();
    for (const ILinearGaugePtr& gauge : { m_pCommandGauge, m_pPositionGauge }) {
        gauge->setBandLow(limits ? (*limits)[1] : none);
        gauge->setBandHigh(limits ? (*limits)[0] : none);
    }
    // The command is judged against the limits of this answer at once, not
    // only at the next status reply.
    ColourCommandGauge();
}

void CAdvDashboard::ReadTravelAlerts()
{
    setRequest("REQ LIMITS");
    const auto& alerts = readWords(HartCommand::ReadPositionAlert, &DeviceData::PositionAlerts);
    m_AlertsRead = alerts.has_value();
    setReply("ACK LIMITS", m_AlertsRead);
    // Without an answer no marker is drawn, rather than the last answer's.
    const double none = std::numeric_limits<double>::quiet_NaN();
    m_pCommandGauge->setUpperMarker(alerts ? (*alerts)[0] * 0.01 : none);
    m_pCommandGauge->setLowerMarker(alerts ? (*alerts)[1] * 0.01 : none);
}

void CAdvDashboard::ReadStatusMask()
{
    // A mask not answered masks nothing in: no alarm is coloured from a
    // mask an earlier read left.
    const auto& mask = readWords(HartCommand::ReadStatusMask, &DeviceData::StatusMask);
    m_AlarmMaskRead = mask.has_value();
    m_DeviationAlarmMask = mask ? (*mask)[1] : 0;
    m_SupplyAlarmMask = mask ? (*mask)[5] : 0;
}

void CAdvDashboard::ReadAlarmHistory()
{
    // A history not answered lights no alarm and says nothing of the cut-off.
    const auto& history = readWords(HartCommand::ReadErrorHist, &DeviceData::ErrorHistory);
    m_HistoryRead = history.has_value();
    m_HistoryByte1 = history ? (*history)[1] : 0;
    m_HistoryByte5 = history ? (*history)[5] : 0;
    setWindowText(CutOffEditId, history ? text((m_HistoryByte1 & 0x20) ? "Active" : "Dormant") : QStringLiteral("-"));
    // Without the history, or without the mask that says which of its
    // alarms count, no alarm state is known: neither the alarm's colours
    // nor the all-clear ones, but the plain colours of a value that carries
    // no alarm state.
    if (!history || !m_AlarmMaskRead) {
        m_pDeviationReadout->setValueColor(NoAlarmStateText);
        ColourCommandGauge();
        m_pPositionGauge->setIndicatorColor(Grey);
        m_pSupplyDial->setAlarmColor(Grey);
        return;
    }
    if ((m_HistoryByte1 & 0x01) && (m_DeviationAlarmMask & 0x01)) {
        m_pDeviationReadout->setValueColor(Red);
        m_pCommandGauge->setIndicatorColor(Red);
        m_pPositionGauge->setIndicatorColor(Red);
    } else {
        m_pDeviationReadout->setValueColor(Grey);
        ColourCommandGauge();
        m_pPositionGauge->setIndicatorColor(Green);
    }
    m_pSupplyDial->setAlarmColor(DashboardRules::supplyAlarmColour(m_HistoryByte5, m_SupplyAlarmMask));
}

bool CAdvDashboard::healthServed() const
{
    const DeviceData& dd = data();
    // Without the device's answer the health is asked for all the same: what
    // is shown then comes from the device's own reply, or is none.
    return !dd.IsK40() || dd.Config28Bit5 != uint8_t(0);
}

void CAdvDashboard::ReadHealth()
{
    // On the smaller model the configuration bit says whether there is a
    // health to show: lamps read without its answer stand as none until it
    // comes, as they may have to say "Disabled".
    m_HealthShown = !data().IsK40() || data().Config28Bit5.has_value();
    if (!healthServed()) {
        setWindowText(HealthGroupId, QStringLiteral("Health Status(Disabled)"));
        for (const ILinearGaugePtr& lamp : m_HealthBars) {
            lamp->setValue(0.0);
            lamp->setActive(false);
        }
        return;
    }
    setRequest("REQ HEALTH");
    const auto& worst = readWords(HartCommand::ReadWorstCase, &DeviceData::WorstCase);
    setReply("ACK HEALTH", worst.has_value());
    setWindowText(HealthGroupId, QStringLiteral("Health Status"));
    // Without an answer the lamps show none, never the green of a healthy
    // device.
    if (!worst) {
        m_HealthShown = false;
        for (const ILinearGaugePtr& lamp : m_HealthBars)
            lamp->showNoValue();
        return;
    }
    for (int row = 0; row < RowCount; ++row) {
        const uint16_t word = (*worst)[static_cast<size_t>(DashboardRules::worstCaseWordOfRow(row))];
        const DashboardRules::HealthLamps values = DashboardRules::healthLamps(word);
        for (int column = 0; column < ColumnCount; ++column)
            healthLamp(HealthRow(row), HealthColumn(column))->setActive(true);
        healthLamp(HealthRow(row), Healthy)->setValue(values.healthy);
        healthLamp(HealthRow(row), Alarm)->setValue(values.alarm);
        healthLamp(HealthRow(row), Warning)->setValue(values.warning);
    }
}

// ---------------------------------------------------------------------------
// Units and pressures

void CAdvDashboard::ApplyUnits()
{
    setRequest("REQ UNITS");
    // Units not answered: the dials and the thermometer keep the scales this
    // visit last had; the pressures themselves are shown only by the full
    // scale the device answers.
    if (!read(HartCommand::ReadUnits) || !data().Units) {
        setReply("ACK UNITS", false);
        m_TemperatureUnitRead = false;
        ShowTemperature();
        return;
    }
    setReply("ACK UNITS", true);
    m_TemperatureUnitRead = true;
    const DeviceData::UnitWords& units = *data().Units;
    PageHelpers& helpers = context().helpers();
    const int fullScale = helpers.GetPressureGaugeScale(units.PressureUnit);
    const QString unit = helpers.m_PressureUnitLabel.toQString();
    m_pSupplyDial->setScaleMax(fullScale);
    m_pSupplyDial->setMajorTicks(7);
    for (const IAngularGaugePtr& dial : { m_pSupplyDial, m_pPort1Dial, m_pPort2Dial })
        dial->setUnitText(unit);
    for (const IAngularGaugePtr& dial : { m_pPort1Dial, m_pPort2Dial }) {
        dial->setScaleMax(m_pSupplyDial->scaleMax());
        dial->setMajorTicks(7);
    }
    const DashboardRules::TemperatureScale temperature = DashboardRules::temperatureScale(units.TemperatureUnit);
    m_pTemperatureReadout->setUnitText(QString::fromLatin1(temperature.unit));
    m_pThermometer->setScaleMin(temperature.minimum);
    m_pThermometer->setScaleMax(temperature.maximum);
    ShowTemperature();
}

bool CAdvDashboard::port2InUse() const
{
    const DeviceData& dd = data();
    // Only a double-acting valve the device reported uses port 2.
    return !dd.IsK40() && dd.Config28Bit5 == uint8_t(0);
}

void CAdvDashboard::showDialDisabled(const IAngularGaugePtr& dial, int captionId, const QString& caption)
{
    dial->setValueText(QStringLiteral("Disabled"));
    dial->setDisabledFaceColor(DisabledDialGrey);
    dial->setActive(false);
    dial->setValue(0.0);
    PageControls::setCaption(this, captionId, caption);
    enableControl(captionId, false);
}

void CAdvDashboard::showDialNone(const IAngularGaugePtr& dial, int captionId, const QString& caption)
{
    // The dial's face and its caption are the device's word as much as its
    // figure: none takes back "Disabled" from both.
    dial->showNoValue();
    PageControls::setCaption(this, captionId, caption);
    enableControl(captionId, true);
}

void CAdvDashboard::showDialActive(const IAngularGaugePtr& dial, int captionId, const QString& caption)
{
    // A dial switched off said "Disabled" with its needle at 0: a word of
    // the device's that no longer holds. It shows none until the next
    // pressure read gives it a figure, not that word on an active face.
    if (!dial->active())
        dial->showNoValue();
    dial->setActive(true);
    PageControls::setCaption(this, captionId, caption);
    enableControl(captionId, true);
}

void CAdvDashboard::showPressure(const IAngularGaugePtr& dial, std::optional<double> raw)
{
    // Without the device's full scale the dial shows no figure rather than
    // one by a scale it may no longer hold; without the pressure's own
    // answer, none rather than the last one read.
    if (!m_PressureScale || !raw) {
        dial->showNoValue();
        return;
    }
    const double value = DashboardRules::pressureInUnit(*raw, *m_PressureScale);
    dial->setValueText(NumberText::format("%5.2f", value));
    dial->setValue(value);
    dial->setIndicatorColor(PressureColour);
}

void CAdvDashboard::showNoPressures()
{
    const DeviceData& dd = data();
    m_PressuresShown = dd.PressureSensorFlag == uint8_t(0);
    // The dials ShowPressures would fill: none where the sensors are absent,
    // port 2 only where it shows a pressure.
    if (dd.PressureSensorFlag == uint8_t(0))
        return;
    const bool port2 = !dd.PressureSensorFlag || port2InUse();
    for (const IAngularGaugePtr& dial : { m_pSupplyDial, m_pPort1Dial, port2 ? m_pPort2Dial : IAngularGaugePtr() })
        if (dial)
            showPressure(dial, std::nullopt);
}

void CAdvDashboard::ShowPressures()
{
    const DeviceData& dd = data();
    // Sensors the device said are absent show nothing; sensors it did not
    // say are fitted show no pressure.
    m_PressuresShown = dd.PressureSensorFlag == uint8_t(0);
    if (dd.PressureSensorFlag == uint8_t(0))
        return;
    if (!dd.PressureSensorFlag) {
        for (const IAngularGaugePtr& dial : { m_pSupplyDial, m_pPort1Dial, m_pPort2Dial })
            showPressure(dial, std::nullopt);
        return;
    }
    // A single-acting valve the device reported has no port 2; without its
    // word the dial says neither that nor a pressure, nor does its caption.
    if (!dd.IsK40() && !dd.Config28Bit5)
        showDialNone(m_pPort2Dial, Port2CaptionId, QStringLiteral("Port2"));
    else if (!dd.IsK40() && *dd.Config28Bit5 != 0)
        showDialDisabled(m_pPort2Dial, Port2CaptionId, QStringLiteral("Port2(Disabled)"));
    setRequest("REQ PRESS");
    // A reply of no data (the device answered with an error) gives no
    // pressures, as a lost one does.
    const auto& pressures = readWords(HartCommand::ReadPressure, &DeviceData::Pressures);
    setReply("ACK PRESS", pressures.has_value());
    const auto answer
        = [&pressures](auto word) { return pressures ? std::optional<double>((*pressures).*word) : std::nullopt; };
    // Whether port 2 is in use is the configuration's word: without it that
    // dial stands as none however the pressures were answered.
    m_PressuresShown = pressures && m_PressureScale && (dd.IsK40() || dd.Config28Bit5);
    showPressure(m_pSupplyDial, answer(&DeviceData::PressureWords::SupplyPressure));
    showPressure(m_pPort1Dial, answer(&DeviceData::PressureWords::Port1Pressure));
    if (port2InUse()) {
        showDialActive(m_pPort2Dial, Port2CaptionId, QStringLiteral("Port2"));
        showPressure(m_pPort2Dial, answer(&DeviceData::PressureWords::Port2Pressure));
        m_pPort2Dial->setNeedleColor(Black);
    }
}

void CAdvDashboard::UpdateEnableStates()
{
    if (data().PressureSensorFlag == uint8_t(0)) {
        showDialDisabled(m_pSupplyDial, SupplyCaptionId, QStringLiteral("Supply Pressure(Disabled)"));
        showDialDisabled(m_pPort1Dial, Port1CaptionId, QStringLiteral("Port1(Disabled)"));
        showDialDisabled(m_pPort2Dial, Port2CaptionId, QStringLiteral("Port2(Disabled)"));
        return;
    }
    // Whether the sensors are fitted was not answered: no dial says they are
    // absent, nor shows a pressure, until the flag and a pressure read answer.
    if (!data().PressureSensorFlag) {
        showDialNone(m_pSupplyDial, SupplyCaptionId, QStringLiteral("Supply Pressure"));
        showDialNone(m_pPort1Dial, Port1CaptionId, QStringLiteral("Port1"));
        // The smaller model has no port 2 to show: its dial is left alone.
        if (!data().IsK40())
            showDialNone(m_pPort2Dial, Port2CaptionId, QStringLiteral("Port2"));
        return;
    }
    showDialActive(m_pSupplyDial, SupplyCaptionId, QStringLiteral("Supply Pressure"));
    showDialActive(m_pPort1Dial, Port1CaptionId, QStringLiteral("Port1"));
    if (port2InUse())
        showDialActive(m_pPort2Dial, Port2CaptionId, QStringLiteral("Port2"));
    else if (!data().IsK40() && !data().Config28Bit5)
        showDialNone(m_pPort2Dial, Port2CaptionId, QStringLiteral("Port2"));
    else if (!data().IsK40())
        showDialDisabled(m_pPort2Dial, Port2CaptionId, QStringLiteral("Port2(Disabled)"));
    for (const IAngularGaugePtr& dial : { m_pSupplyDial, m_pPort1Dial, m_pPort2Dial })
        if (dial)
            dial->setNeedleColor(Black);
}

// ---------------------------------------------------------------------------
// Command source and digital command

void CAdvDashboard::OnModeSwitchChanged()
{
    const bool digital = m_pModeSwitch->value();
    // The command a switch writes is the device's own of this moment, from a
    // status read just before: taking over from the loop is bumpless (the
    // command the valve follows now goes out, so it stays where it is until
    // the user moves the pointer), and handing back to the loop leaves the
    // device the digital command it holds. Never a command kept behind a
    // readout that shows none: without that answer the valve would be
    // stroked to an old one. Nothing is written then, the switch shows
    // neither position, as the device's mode is not known, and the user is
    // told why.
    setRequest("REQ STATUS");
    const bool answered = read(HartCommand::ReadStatus) && data().Status;
    setReply("ACK STATUS", answered);
    if (!answered) {
        showNoReadings();
        EvaluateStrip();
        writeNotSent(QStringLiteral("Write_Status_cmd"),
            QStringLiteral("no Read_Status_cmd reply, the command source was not changed"));
        tellBox(NoStatusForSwitch);
        return;
    }
    // The status push put the switch where the device stands; the user's
    // choice is what goes out.
    const DeviceData::StatusWords& now = *data().Status;
    m_pModeSwitch->setValue(digital);
    m_pCommandGauge->setPointerVisible(0, digital);
    DeviceData& dd = data();
    dd.StatusRequest.ControlMode = digital ? DigitalMode : AnalogMode;
    dd.StatusRequest.DigitalCommand
        = DashboardRules::commandWordFollowed(now.ControlMode, now.DigitalCommand, now.AnalogCommand);
    // Taken or not, the device says: the readouts show the status it holds.
    if (!write(HartCommand::WriteStatus)) {
        context().log().WriteLog(QStringLiteral("Write_Status_cmd %1: the status is read again")
                                     .arg(notTakenWord(HartCommand::WriteStatus, RefusalCode::Named)));
        ReadStatus();
        tellWriteNotTaken("OnModeSwitchChanged", HartCommand::WriteStatus,
            digital ? QStringLiteral("the change of the command source to Digital")
                    : QStringLiteral("the change of the command source to Analog"),
            data().Status ? StatusShown : DeviceHoldsNotRead);
    }
    RefreshStrip();
}

void CAdvDashboard::OnCommandGaugeMouseUp()
{
    // A pointer that shows none has no command to send.
    if (!m_Activated || m_pCommandGauge->showsNoValue())
        return;
    const double command = m_pCommandGauge->value();
    m_pCommandReadout->setValue(command);
    const bool digital = m_pModeSwitch->value();
    DeviceData& dd = data();
    if (!digital) {
        // Noted for the next status write; the device's own mode is what it
        // last answered.
        dd.StatusRequest.ControlMode = AnalogMode;
        return;
    }
    dd.StatusRequest.ControlMode = DigitalMode;
    dd.StatusRequest.DigitalCommand = static_cast<uint16_t>(DeviceWords::toS16(command, 100.0));
    // The status read just after shows what the device holds, taken or not.
    const bool taken = write(HartCommand::WriteStatus);
    if (!taken)
        context().log().WriteLog(QStringLiteral("Write_Status_cmd %1: the status is read again")
                                     .arg(notTakenWord(HartCommand::WriteStatus, RefusalCode::Named)));
    ReadStatus();
    ReadStatus();
    if (!taken)
        tellWriteNotTaken("OnCommandGaugeMouseUp", HartCommand::WriteStatus,
            QStringLiteral("the digital command of %1 %").arg(NumberText::format("%.2f", command)),
            data().Status ? StatusShown : DeviceHoldsNotRead);
}

#include "moc_CAdvDashboard.cpp"
