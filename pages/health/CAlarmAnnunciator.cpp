#include "CAlarmAnnunciator.h"

#include "AlarmAnnunciatorRules.h"
#include "AppLog.h"
#include "CommandDispatch.h"
#include "DeviceData.h"
#include "LocalInterface.h"
#include "MiscAccessors.h"
#include "PageHelpers.h"
#include "ReportHeaderFill.h"
#include "ReportRecords.h"
#include "TellboxImports.h"

#include "alarms/AlarmAnnunciatorIndex.h"
#include "alarms/AlarmReports.h"
#include "automation/NumberText.h"
#include "controls/WinColor.h"
#include "ui/TransactionScope.h"

namespace
{
using namespace AlarmAnnunciatorRules;
namespace Index = AlarmAnnunciatorIndex;

// The bits of byte variable 0x79 that switch a box's error display, with
// the record flag each one writes.
struct StateBit {
    uint8_t bit;
    int box;
    int flag;
};
constexpr StateBit DeviceStateBits[] = {
    { 0x01, CAlarmAnnunciator::InitializingBox, Index::InitializingAct },
    { 0x02, CAlarmAnnunciator::FactoryResetStateBox, Index::FactoryResetStateAct },
    { 0x04, CAlarmAnnunciator::DigitalCommSourceBox, Index::DigitalCommSourceAct },
    { 0x10, CAlarmAnnunciator::JogCommandStateBox, Index::JogCommandStateAct },
    { 0x20, CAlarmAnnunciator::SignatureInProgressBox, Index::SignatureinProgressAct },
};
constexpr uint8_t SquawkBit = 0x08;

// A box whose mask or state the device did not give is left blank on the
// page's own face: the grey it is built in is the legend's "Not Available",
// and a value not read is no answer that the box is not available.
constexpr uint32_t NotReadColour = WinColor::ButtonFace;
const QString NotReadTip = QStringLiteral("Not read");

void showNotRead(NumEdit* edit)
{
    if (!edit)
        return;
    edit->setColor(NotReadColour);
    edit->setErrorBackGroundColor(NotReadColour);
    edit->setToolTip(NotReadTip);
}

// The order the mask bytes are painted in.
constexpr int MaskPaintOrder[] = { 0, 1, 2, 3, 5, 4, 6, 7, 8, 9 };

QString u16Text(uint32_t value)
{
    return QString::number(uint16_t(value));
}
QString u32Text(uint32_t value)
{
    return QString::number(value);
}
} // namespace

CAlarmAnnunciator::CAlarmAnnunciator(PageContext& context, QWidget* parent)
    : StripPage(context, QStringLiteral("CAlarmAnnunciator"), DialogId, StripTimer::None, parent)
{
    buildPage(Template);
}

void CAlarmAnnunciator::OnInitialUpdate()
{
    StripPage::OnInitialUpdate();
    const TellboxImports& imports = context().imports();
    if (imports.CreateReportControl)
        m_pReport = imports.CreateReportControl(this, m_reportHostWindow, controlScreenRect(ReportHost), ReportId);
    if (imports.CreatePrintControl)
        m_pPrinter = imports.CreatePrintControl(this, m_printerHostWindow, controlScreenRect(PrinterHost), PrinterId);
    if (data().DeviceType == 6)
        closeUpWarningsOnK40();
    onClicked(PrintButton, "OnPrintReport", [this] { OnPrintReport(); });
    // The boards, the configuration and the mask decide every box's colour:
    // without them no box is painted, and the refresh asks them again until
    // the device answers.
    addDeviceGroup({ "the device information and the alarm mask", RefreshTimerId, [this] { ReadDeviceInformation(); },
        [this] { return !m_ConfigRead || !m_BoardsRead || !m_Config28Bit5 || !m_StatusMask; }, {} });
    setToolTips(StripToolTips);
    setToolTips(ToolTips);
}

// The smaller model has no pneumatic fail safe, leak or actuation ratio
// warning: the boxes below them move up, and its second port is the supply.
void CAlarmAnnunciator::closeUpWarningsOnK40()
{
    auto place = [this](int id) {
        const QWidget* widget = control(id);
        return widget ? widget->geometry() : QRect();
    };
    auto moveTo = [this](int id, const QRect& place) {
        if (QWidget* widget = control(id); widget && place.isValid())
            widget->setGeometry(place);
    };
    auto hide = [this](int id) {
        if (QWidget* widget = control(id))
            widget->hide();
    };
    const QRect of720 = place(PneumaticFailSafeBox);
    const QRect of733 = place(ElectronicFailSafeBox);
    const QRect of722 = place(FrictionLowWarningBox);
    const QRect of721 = place(FrictionHighWarningBox);
    const QRect of694 = place(PilotRelayResponseWarningBox);
    const QRect of718 = place(PneumaticLeakBox);
    hide(PneumaticFailSafeBox);
    moveTo(ElectronicFailSafeBox, of720);
    moveTo(FrictionLowWarningBox, of733);
    moveTo(FrictionHighWarningBox, of722);
    moveTo(PilotRelayResponseWarningBox, of721);
    hide(PneumaticLeakBox);
    moveTo(PneumaticLeakBox, of694);
    moveTo(ActuationRatioBox, of718);
    hide(ActuationRatioBox);
    if (NumEdit* edit = box(Port2RangeSmallBox))
        edit->setValue(QStringLiteral("Supply Range Small"));
    if (NumEdit* edit = box(Port2OutOfRangeBox))
        edit->setValue(QStringLiteral("Supply OutOfRange"));
}

void CAlarmAnnunciator::setFlag(int index, std::optional<bool> value)
{
    context().records().m_AlarmAnnunciatorReport.m_bFlags[index]
        = value ? uint8_t(*value ? 1 : 0) : AlarmAnnunciatorIndex::NotRead;
}

AlarmAnnunciatorRules::Conditions CAlarmAnnunciator::conditions() const
{
    const bool configRead = m_Config28Bit5.has_value();
    const bool config28Bit5 = m_Config28Bit5.value_or(0) != 0;
    return Conditions { data().DeviceType, m_PressureBoardPresent != 0, m_AoBoardPresent != 0,
        m_K90FrictionModel != 0, configRead ? std::optional<bool>(m_K40FrictionModel != 0) : std::nullopt,
        configRead ? std::optional<bool>(config28Bit5) : std::nullopt };
}

void CAlarmAnnunciator::setText(int index, const QString& text)
{
    context().records().m_AlarmAnnunciatorReport.m_strTexts[index] = AutoString(text);
}

void CAlarmAnnunciator::ActivatePage()
{
    StripPage::ActivatePage();
    // The showing gives way to the user between its reads: the indicators
    // the groups' answers decide are painted only once those answers came,
    // and the next tick paints what the showing did not get to.
    if (showDeviceGroups()) {
        GiveWay::run([this] {
            RefreshAnnunciator();
            RefreshStrip();
        });
    }
    every(RefreshTimerId, RefreshMs, "OnTimer", givingWay([this] {
        RefreshAnnunciator();
        RefreshStrip();
    }));
}

void CAlarmAnnunciator::ReadDeviceInformation()
{
    const bool configRead = read(HartCommand::ReadConfig);
    m_ConfigRead = configRead;
    // Boards the device did not report are taken for none: their indicators
    // are greyed rather than painted as a board's.
    const std::optional<uint8_t> boards = context().misc().ReadMiscByte82();
    m_BoardsRead = boards.has_value();
    m_PressureBoardPresent = (boards.value_or(0) & 0x01) ? 1 : 0;
    m_AoBoardPresent = (boards.value_or(0) & 0x02) ? 1 : 0;
    // Whether port 2 is in use (larger model) and whether the friction model
    // runs (smaller model) come from the configuration byte, read here: what
    // an earlier page left, or nothing at all in a fresh program, is not the
    // device's word now. Unanswered, the boxes that hang on it are undecided.
    m_Config28Bit5 = context().misc().ReadMiscByte28Bit5();
    if (!m_Config28Bit5)
        context().log().WriteLog(QStringLiteral(
            "Alarm annunciators: no reply for configuration byte 0x28; port 2 and friction boxes not painted"));
    m_K90FrictionModel = (data().DeviceType == 5 && m_Config28Bit5 == uint8_t(0)) ? 1 : 0;
    m_K40FrictionModel = (data().DeviceType == 6 && m_Config28Bit5 == uint8_t(1)) ? 1 : 0;
    showDeviceInformation(boards, configRead);
    m_StatusMask = readWords(HartCommand::ReadStatusMask, &DeviceData::StatusMask);
}

void CAlarmAnnunciator::showDeviceInformation(std::optional<uint8_t> boards, bool configRead)
{
    using namespace AlarmAnnunciatorIndex;
    auto show = [this](int id, int text, const QString& shown, const QString& recorded) {
        if (NumEdit* edit = box(id))
            edit->setValue(shown);
        setText(text, recorded);
    };
    auto either = [&](int id, int text, bool on, const char* whenSet, const char* whenClear) {
        const QString shown = QString::fromLatin1(on ? whenSet : whenClear);
        show(id, text, shown, shown);
    };
    const QString noValue = QStringLiteral("-");
    const std::optional<bool> local = configRead ? LocalInterface::enabled(data()) : std::nullopt;
    if (local)
        either(LocalInterfaceBox, LocalInterfaceLbl, !*local, "Local Disabled", "Local Enabled");
    else
        show(LocalInterfaceBox, LocalInterfaceLbl, noValue, noValue);
    if (!boards) {
        for (const auto& [id, text] :
            { std::pair { PressBoardBox, PressBoardLbl }, std::pair { AOBoardBox, AOBoardLbl },
                std::pair { PressControlBox, PressControlLbl }, std::pair { PotRotationBox, PotRotationLbl } })
            show(id, text, noValue, noValue);
        return;
    }
    either(PressBoardBox, PressBoardLbl, *boards & 0x01, "Press Board Present", "Press Board Absent");
    either(AOBoardBox, AOBoardLbl, *boards & 0x02, "AO Board Present", "AO Board Absent");
    if (*boards & 0x04)
        show(PressControlBox, PressControlLbl, QStringLiteral("Press Control Active"),
            QStringLiteral("Press Control Active"));
    else // the record keeps its own spelling
        show(PressControlBox, PressControlLbl, QStringLiteral("Press Control Inactive"),
            QStringLiteral("Press Control Inctive"));
    either(PotRotationBox, PotRotationLbl, *boards & 0x08, "Pot Rotation Reversed", "Pot Rotation Normal");
}

void CAlarmAnnunciator::RefreshAnnunciator()
{
    // Each refresh says anew which boxes it could not read.
    for (const Indicator& indicator : indicators())
        if (NumEdit* edit = box(indicator.id))
            edit->setToolTip(QString());
    // A mask an earlier reply left would mark as masked what the device
    // may report now; without this showing's mask, or without the boards
    // that decide what can be detected, no box is coloured at all.
    if (m_StatusMask && m_BoardsRead) {
        for (int maskByte : MaskPaintOrder)
            PaintMaskByte(*m_StatusMask, maskByte);
    } else {
        PaintNoMask();
    }
    context().misc().PresetMiscSelector();
    RefreshDeviceStates();
    for (uint8_t variable = 0x7A; variable <= 0x81; ++variable)
        PaintStateByte(variable);
}

void CAlarmAnnunciator::PaintMaskByte(const std::array<uint8_t, 10>& statusMask, int maskByte)
{
    const Conditions conditions = this->conditions();
    const uint8_t mask = statusMask[size_t(maskByte)];
    for (int bit = 0; bit < 8; ++bit) {
        for (const Indicator& indicator : indicators()) {
            if (indicator.maskByte != maskByte || indicator.maskBit != bit)
                continue;
            const MaskPaint paint = maskPaint(indicator, (mask >> bit) & 1u, conditions);
            if (paint.skip)
                continue;
            if (paint.undecided) {
                showNotRead(box(indicator.id));
                if (indicator.maskedFlag != NoFlag)
                    setFlag(indicator.maskedFlag, std::nullopt);
                continue;
            }
            if (NumEdit* edit = box(indicator.id)) {
                if (paint.color)
                    edit->setColor(*paint.color);
                if (paint.errorColor)
                    edit->setErrorBackGroundColor(*paint.errorColor);
            }
            if (paint.maskedFlag && indicator.maskedFlag != NoFlag)
                setFlag(indicator.maskedFlag, *paint.maskedFlag != 0);
        }
    }
}

void CAlarmAnnunciator::PaintNoMask()
{
    for (const Indicator& indicator : indicators()) {
        if (data().DeviceType == 6 && k90Only(indicator.id))
            continue;
        showNotRead(box(indicator.id));
        if (indicator.maskedFlag != NoFlag)
            setFlag(indicator.maskedFlag, std::nullopt);
    }
}

void CAlarmAnnunciator::RefreshDeviceStates()
{
    const std::optional<uint8_t> answered = context().misc().ReadMiscByte(0x79);
    if (!answered) {
        // What an earlier answer lit would stand for a state the device may
        // have left since: nothing lit, no squawk text, no flag printed.
        for (const StateBit& state : DeviceStateBits) {
            if (NumEdit* edit = box(state.box)) {
                edit->setErrorActive(false);
                showNotRead(edit);
            }
            setFlag(state.flag, std::nullopt);
        }
        if (NumEdit* edit = box(SquawkModeBox))
            edit->setValue(QStringLiteral("-"));
        setText(AlarmAnnunciatorIndex::SquawkModeLbl, QStringLiteral("-"));
        return;
    }
    const uint8_t states = *answered;
    for (const StateBit& state : DeviceStateBits) {
        const bool on = states & state.bit;
        if (NumEdit* edit = box(state.box))
            edit->setErrorActive(on);
        setFlag(state.flag, on);
    }
    const QString squawk = (states & SquawkBit) ? QStringLiteral("Squawk Mode On") : QStringLiteral("Squawk Mode Off");
    if (NumEdit* edit = box(SquawkModeBox))
        edit->setValue(squawk);
    setText(AlarmAnnunciatorIndex::SquawkModeLbl, squawk);
}

void CAlarmAnnunciator::PaintStateByte(uint8_t variable)
{
    const std::optional<uint8_t> answered = context().misc().ReadMiscByte(variable);
    const bool ok = answered.has_value();
    const uint8_t active = answered.value_or(0);
    const Conditions conditions = this->conditions();
    // A byte read for another address, or not at all, would paint another
    // variable's bits onto these boxes; what an earlier answer lit would
    // stand for a state the device may have left since. Unanswered, the
    // byte lights nothing and its flags print as not read.
    for (int bit = 0; bit < 8; ++bit) {
        for (const Indicator& indicator : indicators()) {
            if (indicator.activeVariable != variable || indicator.activeBit != bit)
                continue;
            if (data().DeviceType == 6 && indicator.id == PneumaticFailSafeBox)
                continue;
            const bool on = ok && ((active >> bit) & 1u);
            if (indicator.activeFlag != NoFlag)
                setFlag(indicator.activeFlag, ok ? std::optional<bool>(on) : std::nullopt);
            NumEdit* edit = box(indicator.id);
            if (!edit)
                continue;
            edit->setErrorActive(on);
            // Its inactive colour would say the device reported it inactive.
            if (!ok)
                showNotRead(edit);
            // A box not known to be available keeps the neutral look.
            if (on && activeTurnsGreen(indicator.id) && available(indicator, conditions).has_value())
                edit->setColor(Colour::Green);
        }
    }
}

void CAlarmAnnunciator::FillAnnunciatorReport()
{
    using namespace AlarmAnnunciatorIndex;
    using NumberText::format;
    using NumberText::fromDouble;
    using NumberText::fromFloat;
    DeviceData& d = data();

    // Each figure prints what the device answered for it on this print. One
    // whose read goes unanswered prints no value: what an earlier read left
    // may since have been changed by another page or run.
    bool answered = false;
    const auto put = [&](int index, const QString& text) { setText(index, answered ? text : QStringLiteral("-")); };
    // The words of a group as the read just made left them; a group the
    // device did not answer prints "-" for every figure, laid from zeros.
    const auto words = [&](const auto& group) {
        answered = group.has_value();
        return group.value_or(typename std::decay_t<decltype(group)>::value_type {});
    };

    const auto friction = words(readWords(HartCommand::ReadFrictionSettings, &DeviceData::FrictionSettings));
    put(FrictionLowSet, u16Text(friction[5]));
    put(FrictionHighSet, u16Text(friction[3]));
    put(FrictionHighSetW, u16Text(friction[2]));
    put(FrictionLowSetW, u16Text(friction[4]));
    put(FrictionLowValue, u16Text(friction[0]));

    const bool unitsRead = read(HartCommand::ReadUnits) && d.Units;
    const DeviceData::UnitWords units = d.Units.value_or(DeviceData::UnitWords {});
    answered = unitsRead;
    put(SupplyPressureLowUnit, units.PressureUnitText);
    put(BoardTempLowUnit, units.TemperatureUnitLabel);
    put(PneumaticLeakUnit, units.FlowUnitLabel);
    setText(BoardTempLowSet, QStringLiteral("-40"));
    put(BoardTempHighSet, units.TemperatureUnit == 32 ? QStringLiteral("85") : QStringLiteral("185"));

    // The leak is given in flow units by the pressure unit.
    const auto leak = words(readWords(HartCommand::ReadLeakValues, &DeviceData::LeakValues));
    answered = answered && unitsRead;
    const bool metric = units.PressureUnit == 7 || units.PressureUnit == 10 || units.PressureUnit == 12;
    const double leakFactor = metric ? 28.3 : 1.0;
    put(PneumaticLeakValue, fromDouble(leak[0] * 0.001 * leakFactor));
    put(PneumaticLeakSet, fromDouble(leak[2] * 0.001 * leakFactor));

    const auto stick = words(readWords(HartCommand::ReadStickValues, &DeviceData::StickValues));
    put(PilotRelayResponseValue, u16Text(stick[0]));
    put(PilotRelayResponseSet, u16Text(stick[2]));
    put(PilotRelayResponseSetW, u16Text(stick[1]));

    const auto spool = words(readWords(HartCommand::ReadSpoolInfo, &DeviceData::SpoolInfo));
    put(PilotCyclesLimitValue, u32Text(spool[0]));
    put(PilotCyclesLimitSet, u32Text(spool[2]));
    put(PilotTravelLimitValue, u32Text(spool[4]));
    put(PilotTravelLimitSet, u32Text(spool[6]));

    // The supply words are hundredths of a percent of the full scale, which
    // an actuator calibration changes: only the scale answered now scales them.
    const std::optional<float> scale = context().misc().ReadMiscLong69();
    const auto supplyWords = words(readWords(HartCommand::ReadSupplyPressure, &DeviceData::SupplySettings));
    answered = answered && scale;
    const double supplyScale = scale.value_or(0.0f);
    auto supply = [&](uint32_t raw) { return raw * 0.01 * supplyScale * 0.01; };
    put(SupplyPressureLowValue, format("%5.2f", supply(supplyWords[0])));
    put(SupplyPressureLowSet, format("%5.1f", supply(supplyWords[4])));
    put(SupplyPressureLowSetW, format("%5.1f", supply(supplyWords[3])));
    put(SupplyPressureHighSet, format("%5.1f", supply(supplyWords[2])));

    const auto ratio = words(readWords(HartCommand::ReadActRatioInfo, &DeviceData::ActRatio));
    put(ActuationRatioValue, fromDouble(ratio[0] * 0.01));
    put(ActuationRatioSet, fromDouble(ratio[2] * 0.01));

    const auto cycle = words(readWords(HartCommand::ReadValveTravelCycleCount, &DeviceData::TravelCycle));
    put(ValveCyclesValue, u32Text(cycle[6]));
    put(ValveCyclesSet, u32Text(cycle[8]));
    put(ValveTravelValue, fromDouble(cycle[0] * 0.01));
    put(ValveTravelSet, u32Text(cycle[2]));

    // The status gives the deviation, the position and the board temperature.
    const bool statusRead = read(HartCommand::ReadStatus) && d.Status;
    const DeviceData::StatusWords status = statusRead ? *d.Status : DeviceData::StatusWords {};
    answered = statusRead;
    put(PositionDeviationValue, fromDouble(int16_t(status.Deviation) * 0.01));
    put(PositionValue, fromDouble(int16_t(status.Position) * 0.01));
    answered = statusRead && unitsRead;
    put(BoardTempLowValue, fromFloat(status.Temperature));

    const auto alerts = words(readWords(HartCommand::ReadPositionAlert, &DeviceData::PositionAlerts));
    // The band is taken from the read just made, so the first print of a run
    // shows the device's band too.
    put(PositionDeviationSet, fromDouble(int16_t(alerts[2]) * 0.01));
    put(PositionLowerLimitSet, format("%5.2f", int16_t(alerts[1]) * 0.01));
    put(PositionUpperLimitSet, format("%5.2f", int16_t(alerts[0]) * 0.01));

    const auto limits = words(readWords(HartCommand::ReadLimitsChar, &DeviceData::Limits));
    put(SoftStopLowerLimitSet, fromFloat(limits[1]));
    put(SoftStopUpperLimitSet, fromFloat(limits[0]));
    put(MPCLowSetPointSet, fromFloat(limits[3]));
    put(MPCHighSetpointSet, fromFloat(limits[2]));
}

void CAlarmAnnunciator::OnPrintReport()
{
    ReportRecords& records = context().records();
    FillReportHeader(records.m_ReportHeader, data(), context().dispatch());
    FillAnnunciatorReport();
    const QString folder = context().helpers().GetAppFolder();
    const bool k90 = data().DeviceType == 5;
    const QString path = folder
        + (k90 ? QStringLiteral("Dependencies/AlarmReport-K90.xml")
               : QStringLiteral("Dependencies/AlarmReport_K40.xml"));
    const QString model = k90 ? QStringLiteral("SerratK90") : QStringLiteral("SerratK40");
    GenerateAlarmAnnuncReport(CReportHeader(records.m_ReportHeader),
        CAlarmAnnunciatorReport(records.m_AlarmAnnunciatorReport), m_pReport, m_pPrinter, AutoString(path),
        AutoString(model), this);
}

#include "moc_CAlarmAnnunciator.cpp"
