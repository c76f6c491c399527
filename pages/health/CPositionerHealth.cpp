#include "CPositionerHealth.h"

#include "AppLog.h"
#include "DeviceData.h"
#include "IndicatorColours.h"
#include "PageControls.h"
#include "PageHelpers.h"

#include "automation/NumberText.h"
#include "ui/TransactionScope.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
using namespace PositionerHealthRules;

QString whole(double value)
{
    return NumberText::format("%.0f", value);
}
}

CPositionerHealth::CPositionerHealth(PageContext& context, QWidget* parent)
    : StripPage(context, QStringLiteral("CPositionerHealth"), DialogId, StripTimer::OnActivation, parent)
    , m_responseZone(*this, m_pGauges[Response], ResponseBlinkTimerId, ResponseSettleTimerId)
    , m_cycleZone(*this, m_pGauges[Cycles], CycleBlinkTimerId, CycleSettleTimerId)
    , m_travelZone(*this, m_pGauges[Travel], TravelBlinkTimerId, TravelSettleTimerId)
    , m_marks(*this)
{
    buildPage(Template);
    context.followStatusReplies(this, [this] { FollowStatus(); });
}

// ---------------------------------------------------------------------------
// Initial update

void CPositionerHealth::OnInitialUpdate()
{
    StripPage::OnInitialUpdate();
    createColourKeys();
    createGauges();
    createLeds();
    m_bResponseReload = true;
    m_bCountersReload = true;
    connectHandlers();
    declareDeviceGroups();
    m_marks.add(LimitFields);
    setToolTips(StripToolTips);
    setToolTips(ToolTips);
}

void CPositionerHealth::createColourKeys()
{
    for (size_t k = 0; k < m_pColourKeys.size(); ++k) {
        m_pColourKeys[k] = CreateImageDisplayControl(this, controlScreenRect(ColourKeys[k].host),
            FirstColourKeyId + int(k), ColourKeys[k].picture, context().log());
    }
}

void CPositionerHealth::createGauges()
{
    for (const GaugeSetup& setup : Gauges) {
        ILinearGaugePtr gauge
            = CreateLinearGauge(this, controlScreenRect(setup.host), setup.id, setup.maximum, context().log());
        m_pGauges[setup.gauge] = gauge;
        m_pointers[setup.gauge] = { 0, setup.markerStart[0], setup.markerStart[1] };
        if (!gauge)
            continue;
        gauge->setScaleMin(setup.minimum);
        for (int k = 0; k < 2; ++k) {
            const int marker = gauge->addPointer();
            gauge->setPointerPositionSilent(marker, setup.markerStart[k]);
            gauge->setPointerColor(marker, setup.markerColours[k]);
            gauge->setPointerDraggable(marker, setup.draggable[k]);
        }
    }
}

void CPositionerHealth::setPointer(Gauge which, int index, double position, bool notify)
{
    // The gauge ignores a position that is not a number; so does the page.
    if (std::isnan(position))
        return;
    // Laid before the gauge hears of it: its event's handler reads the others.
    m_pointers[which][static_cast<size_t>(index)] = position;
    const ILinearGaugePtr& gauge = m_pGauges[which];
    if (!gauge)
        return;
    if (notify)
        gauge->setPointerPosition(index, position);
    else
        gauge->setPointerPositionSilent(index, position);
}

void CPositionerHealth::createLeds()
{
    for (size_t k = 0; k < m_pIndicatorLeds.size(); ++k) {
        ILedRoundPtr led
            = CreateRoundLed(this, controlScreenRect(IndicatorLeds[k].host), IndicatorLeds[k].id, context().log());
        m_pIndicatorLeds[k] = led;
        if (!led)
            continue;
        led->setLitColor(IndicatorColour::Red);
        led->setUnlitColor(IndicatorColour::Green);
        led->setLit(false);
    }
}

void CPositionerHealth::connectHandlers()
{
    on(m_pGauges[Response], &LinearGauge::pointerMoved, "OnResponseGaugePointer",
        [this](int index) { OnResponseGaugePointer(index); });
    on(m_pGauges[Cycles], &LinearGauge::pointerMoved, "OnCyclesGaugePointer",
        [this](int index) { OnCountersGaugePointer(Cycles, index); });
    on(m_pGauges[Travel], &LinearGauge::pointerMoved, "OnTravelGaugePointer",
        [this](int index) { OnCountersGaugePointer(Travel, index); });
    for (int spinId : { ResponseWarningSpin, ResponseAlarmSpin }) {
        on(controlAs<SpinEditBox>(spinId), &SpinEditBox::valueChanged, "OnResponseSpin",
            [this, spinId] { OnResponseSpin(spinId); });
    }
    on(controlAs<SpinEditBox>(CyclesFullWarningSpin), &SpinEditBox::valueChanged, "OnCyclesFullWarningSpin",
        [this] { OnCyclesFullWarningSpin(); });
    on(controlAs<SpinEditBox>(TravelFullWarningSpin), &SpinEditBox::valueChanged, "OnTravelFullWarningSpin",
        [this] { OnTravelFullWarningSpin(); });
    for (int edit : { ResponseWarningEdit, ResponseAlarmEdit })
        onKillFocus(edit, "OnKillFocusResponseLimit", [this, edit] { OnKillFocusResponseLimit(edit); });
    for (int edit : { CyclesFullWarningEdit, TravelFullWarningEdit })
        onKillFocus(edit, "OnKillFocusFullWarning", [this, edit] { OnKillFocusFullWarning(edit); });
    onClicked(ApplyButton, "OnApply", [this] { OnApply(); });
    onClicked(RetrieveButton, "OnRetrieve", [this] { OnRetrieve(); });
    onClicked(ResetCyclesButton, "OnResetCycleCounter", [this] { OnResetCycleCounter(); });
    onClicked(ResetTravelButton, "OnResetTravelCounter", [this] { OnResetTravelCounter(); });
    for (const Implication& row : Implications) {
        const int button = row.button;
        onClicked(button, "OnImplicationsButton", [this, button] { OnImplicationsButton(button); });
    }
}

void CPositionerHealth::declareDeviceGroups()
{
    // The temperature is read on its own slow timer; shown as none it is
    // asked again with the live values, and comes back in its unit as soon
    // as the device answers both.
    addDeviceGroup({ "the temperature", LiveTimerId, [this] { ReadTemperature(); },
        [this] { return !m_presentKnown[Temperature]; }, {} });
    // A group shown as none is asked again with the live values until the
    // device answers, unless the user is at work in it. Drawn from the
    // device, its fields hold no change of the user's.
    addDeviceGroup({ "the response limits", LiveTimerId,
        [this] {
            m_bResponseReload = true;
            RefreshResponse();
            m_bResponseChanged = false;
        },
        [this] { return !m_responseSettings; },
        { ResponseWarningEdit, ResponseWarningSpin, ResponseAlarmEdit, ResponseAlarmSpin },
        [this] { return m_bResponseChanged; } });
    addDeviceGroup({ "the counter limits", LiveTimerId,
        [this] {
            m_bCountersReload = true;
            RefreshCounters();
            m_bCountersChanged = false;
        },
        [this] { return !m_counterSettings; },
        { CyclesInitialWarningEdit, CyclesFullWarningEdit, CyclesFullWarningSpin, TravelInitialWarningEdit,
            TravelFullWarningEdit, TravelFullWarningSpin },
        [this] { return m_bCountersChanged; } });
}

ISpinEditBoxPtr CPositionerHealth::spin(int spinId) const
{
    return ISpinEditBoxPtr::fromObject(control(spinId));
}

// ---------------------------------------------------------------------------
// Page contract

void CPositionerHealth::ActivatePage()
{
    m_bCycleEventsOn = true;
    m_bTravelEventsOn = true;
    m_bResponseEventsOn = true;
    StripPage::ActivatePage();
    // The periodic reads must run even when one control of the first read fails.
    guard("ActivatePage", [this] {
        // The temperature and both limit groups are shown as the device
        // holds them now, limits and live values alike: a group kept from
        // the last visit would go back over whatever changed them since at
        // the next Apply.
        // The reads give way to the user: the indicators keep what they show
        // until the next live tick reads them.
        if (showDeviceGroups()) {
            showPresentValues(m_responseSettings, m_counterSettings);
            GiveWay::run([this] { ReadBinaryIndicators(); });
        }
        // A pointer left dark by a blink stopped when the page was left shows
        // its zone again at once.
        UpdateResponseZone();
        UpdateCycleZone();
        UpdateTravelZone();
    });
    // Each tick draws what it read as it reads, and gives way to the user
    // between its reads: the next tick reads them all again.
    every(TemperatureTimerId, TemperatureMs, "ReadTemperature", givingWay([this] { ReadTemperature(); }));
    every(LiveTimerId, LiveMs, "ReadCurrentValues", givingWay([this] { ReadCurrentValues(); }));
    m_bResponseChanged = false;
    m_bCountersChanged = false;
}

void CPositionerHealth::showPresent(Gauge which, double value)
{
    m_presentKnown[which] = true;
    setPointer(which, 0, value);
}

void CPositionerHealth::showNoPresent(Gauge which)
{
    m_presentKnown[which] = false;
    m_pointers[which][0] = std::numeric_limits<double>::quiet_NaN();
    if (const ILinearGaugePtr& gauge = m_pGauges[which])
        gauge->showNoValue();
}

void CPositionerHealth::showPresentValues(
    const std::optional<std::array<uint16_t, 4>>& stick, const std::optional<std::array<uint32_t, 8>>& spool)
{
    if (stick) {
        showPresent(Response, (*stick)[0]);
        setWindowText(ResponseEdit, QString::number((*stick)[0]));
    } else {
        showNoPresent(Response);
        setWindowText(ResponseEdit, QString());
    }
    if (spool) {
        showPresent(Cycles, (*spool)[0]);
        setWindowText(CyclesEdit, QString::number((*spool)[0]));
        showPresent(Travel, (*spool)[4]);
        setWindowText(TravelEdit, QString::number((*spool)[4]));
    } else {
        showNoPresent(Cycles);
        showNoPresent(Travel);
        setWindowText(CyclesEdit, QString());
        setWindowText(TravelEdit, QString());
    }
}

void CPositionerHealth::showNoResponseSettings()
{
    showNoPresent(Response);
    setWindowText(ResponseEdit, QString());
    for (int edit : { ResponseWarningEdit, ResponseAlarmEdit }) {
        setWindowText(edit, QString());
        m_marks.clear(edit);
    }
    // The spins hold none too: an arrow steps from no earlier limit.
    spin(ResponseWarningSpin)->showNoValue();
    spin(ResponseAlarmSpin)->showNoValue();
    if (const ILinearGaugePtr& gauge = m_pGauges[Response]) {
        gauge->setPointerVisible(1, false);
        gauge->setPointerVisible(2, false);
    }
    m_responseZone.showNoValue();
}

void CPositionerHealth::showNoCounterSettings()
{
    showNoPresent(Cycles);
    showNoPresent(Travel);
    setWindowText(CyclesEdit, QString());
    setWindowText(TravelEdit, QString());
    for (int edit :
        { CyclesInitialWarningEdit, CyclesFullWarningEdit, TravelInitialWarningEdit, TravelFullWarningEdit }) {
        setWindowText(edit, QString());
        m_marks.clear(edit);
    }
    spin(CyclesFullWarningSpin)->showNoValue();
    spin(TravelFullWarningSpin)->showNoValue();
    for (Gauge which : { Cycles, Travel }) {
        if (const ILinearGaugePtr& gauge = m_pGauges[which]) {
            gauge->setPointerVisible(1, false);
            gauge->setPointerVisible(2, false);
        }
    }
    m_cycleZone.showNoValue();
    m_travelZone.showNoValue();
}

// ---------------------------------------------------------------------------
// Readings

void CPositionerHealth::ReadTemperature()
{
    const bool statusRead = read(HartCommand::ReadStatus);
    const bool unitsRead = read(HartCommand::ReadUnits);
    showTemperature(statusRead && unitsRead);
}

void CPositionerHealth::FollowStatus()
{
    // A temperature shown as none comes back with the next whole status
    // reply, whichever page asked (the strip's), in the unit the device last
    // answered whole.
    if (!isVisible() || m_presentKnown[Temperature] || !data().Units)
        return;
    guard("FollowStatus", [this] { showTemperature(true); });
}

void CPositionerHealth::showTemperature(bool answered)
{
    const DeviceData& dd = data();
    // A temperature or a unit an earlier read left is none of now.
    // Nor are the limits shown in a unit the device did not give on this
    // reading.
    const ILinearGaugePtr& gauge = m_pGauges[Temperature];
    // A unit code of neither scale names no unit the figure could be shown in.
    const bool knownUnit
        = dd.Units && (dd.Units->TemperatureUnit == Celsius || dd.Units->TemperatureUnit == Fahrenheit);
    if (!answered || !dd.Status || !knownUnit) {
        showNoPresent(Temperature);
        setWindowText(TemperatureEdit, QString());
        setWindowText(LowTemperatureEdit, QString());
        setWindowText(HighTemperatureEdit, QString());
        if (gauge) {
            gauge->showNoValue();
            gauge->setPointerVisible(1, false);
            gauge->setPointerVisible(2, false);
        }
        return;
    }
    const float temperature = dd.Status->Temperature;
    showPresent(Temperature, temperature);
    if (gauge) {
        gauge->setPointerVisible(1, true);
        gauge->setPointerVisible(2, true);
    }
    QString suffix;
    if (dd.Units->TemperatureUnit == Celsius) {
        suffix = QStringLiteral(" \u00BAC");
        setWindowText(LowTemperatureEdit, QStringLiteral("-40 \u00BAC"));
        setWindowText(HighTemperatureEdit, QStringLiteral(" 85 \u00BAC"));
        setPointer(Temperature, 1, -40);
        setPointer(Temperature, 2, 85);
    } else if (dd.Units->TemperatureUnit == Fahrenheit) {
        suffix = QStringLiteral(" \u00BAF");
        setWindowText(LowTemperatureEdit, QStringLiteral("-40 \u00BAF"));
        setWindowText(HighTemperatureEdit, QStringLiteral(" 185 \u00BAF"));
        setPointer(Temperature, 1, -40);
        setPointer(Temperature, 2, 185);
    }
    // The device keeps the temperature to its sensor's hundredths, as the
    // dashboard shows it; the float's further digits are none of its own.
    setWindowText(TemperatureEdit, NumberText::format("%.2f", temperature) + suffix);
}

void CPositionerHealth::ReadCurrentValues()
{
    const auto stick = readWords(HartCommand::ReadStickValues, &DeviceData::StickValues);
    const auto spool = readWords(HartCommand::ReadSpoolInfo, &DeviceData::SpoolInfo);
    showPresentValues(stick, spool);
    // A live value that crossed a limit since the last look shows it now,
    // not only after the user's next Apply or Retrieve.
    UpdateResponseZone();
    UpdateCycleZone();
    UpdateTravelZone();
    ReadBinaryIndicators();
}

void CPositionerHealth::RefreshResponse()
{
    if (!m_bResponseReload && !m_bResponseChanged)
        return;
    // After an Apply the words are those just written; otherwise only the
    // device's answer gives them.
    if (!m_bSkipResponseRead)
        m_responseSettings = readWords(HartCommand::ReadStickValues, &DeviceData::StickValues);
    else if (m_responseSettings)
        m_responseSettings = data().StickValues;
    m_bResponseReload = false;
    m_bResponseChanged = false;
    showResponseSettings();
}

void CPositionerHealth::showResponseSettings()
{
    if (!m_responseSettings) {
        showNoResponseSettings();
        return;
    }
    if (const ILinearGaugePtr& gauge = m_pGauges[Response]) {
        gauge->setPointerVisible(1, true);
        gauge->setPointerVisible(2, true);
    }
    const auto& stick = *m_responseSettings;
    showPresent(Response, stick[0]);
    setWindowText(ResponseEdit, QString::number(stick[0]));
    spin(ResponseWarningSpin)->setValue(stick[1]);
    setPointer(Response, 1, stick[1], true);
    spin(ResponseAlarmSpin)->setValue(stick[2]);
    setPointer(Response, 2, stick[2], true);
    // The edits are filled after the spins and pointers: those hold a limit
    // off the gauge at its end and their handlers write that end into the
    // edits, while the edits show the device's word as it holds it.
    setWindowText(ResponseWarningEdit, QString::number(stick[1]));
    setWindowText(ResponseAlarmEdit, QString::number(stick[2]));
    // The zone is judged by the device's limits, not by where the gauge
    // stopped their pointers (an alarm of 1100 ms stands at its 1000 end).
    m_pointers[Response][1] = stick[1];
    m_pointers[Response][2] = stick[2];
    // The device's own thresholds go back as they came, whatever the spins
    // hold; what the user types is still held to the gauge's scale.
    m_marks.pageText(ResponseWarningEdit);
    m_marks.pageText(ResponseAlarmEdit);
    m_marks.clear(ResponseWarningEdit);
    m_marks.clear(ResponseAlarmEdit);
    UpdateResponseZone();
}

void CPositionerHealth::RefreshCounters()
{
    if (!m_bCountersReload && !m_bCountersChanged)
        return;
    if (!m_bSkipCountersRead)
        m_counterSettings = readWords(HartCommand::ReadSpoolInfo, &DeviceData::SpoolInfo);
    else if (m_counterSettings)
        m_counterSettings = data().SpoolInfo;
    m_bCountersReload = false;
    m_bCountersChanged = false;
    showCounterSettings();
}

void CPositionerHealth::showCounterSettings()
{
    if (!m_counterSettings) {
        showNoCounterSettings();
        return;
    }
    const auto& spool = *m_counterSettings;
    struct Row {
        Gauge gauge;
        int valueEdit;
        int initialEdit;
        int fullEdit;
        int fullSpin;
        size_t value;
        size_t initial;
        size_t full;
    };
    const Row rows[2] {
        { Cycles, CyclesEdit, CyclesInitialWarningEdit, CyclesFullWarningEdit, CyclesFullWarningSpin, 0, 1, 2 },
        { Travel, TravelEdit, TravelInitialWarningEdit, TravelFullWarningEdit, TravelFullWarningSpin, 4, 5, 6 },
    };
    for (const Row& row : rows) {
        const ILinearGaugePtr& gauge = m_pGauges[row.gauge];
        if (gauge) {
            gauge->setPointerVisible(1, true);
            gauge->setPointerVisible(2, true);
        }
        showPresent(row.gauge, spool[row.value]);
        setWindowText(row.valueEdit, QString::number(spool[row.value]));
        const double top = counterFullScale(spool[row.full]);
        if (gauge)
            gauge->setScaleMax(top);
        m_heldCounterLimits[row.gauge] = { double(spool[row.full]), double(spool[row.initial]) };
        const ISpinEditBoxPtr box = spin(row.fullSpin);
        box->setMax(top);
        m_marks.setRange(row.fullEdit, { 0.0, top, FieldStep::Whole });
        box->setValue(spool[row.full]);
        const double full = box->value();
        setPointer(row.gauge, 2, full, true);
        setWindowText(row.fullEdit, whole(full));
        // The initial warning as the device holds it, laid after the full
        // warning's handlers put 90 % of it there: that share is only for a
        // full warning the user changes, and Apply sends what the edit shows.
        setPointer(row.gauge, 1, spool[row.initial]);
        setWindowText(row.initialEdit, QString::number(spool[row.initial]));
        if (row.gauge == Cycles)
            UpdateCycleZone();
        else
            UpdateTravelZone();
    }
}

void CPositionerHealth::ReadBinaryIndicators()
{
    // Unanswered, the history an earlier read left is no fault of now, nor
    // is its absence health: the indicators are grey rather than show it.
    const auto& history = readWords(HartCommand::ReadErrorHist, &DeviceData::ErrorHistory);
    const bool answered = history.has_value();
    m_ErrorBits = history ? std::array<uint8_t, 2> { (*history)[4], (*history)[6] } : std::array<uint8_t, 2> {};
    for (size_t k = 0; k < m_pIndicatorLeds.size(); ++k) {
        const BinaryIndicator& bit = BinaryIndicators[k];
        const uint8_t bits = m_ErrorBits[bit.byte == 4 ? 0 : 1];
        if (!m_pIndicatorLeds[k])
            continue;
        if (!answered) {
            m_pIndicatorLeds[k]->showNoValue();
            continue;
        }
        m_pIndicatorLeds[k]->setUnlitColor(IndicatorColour::Green);
        m_pIndicatorLeds[k]->setLit((bits & bit.mask) != 0);
    }
}

// ---------------------------------------------------------------------------
// Zone colours

void CPositionerHealth::UpdateResponseZone()
{
    // Without the device's limits the value is in no zone the page knows.
    if (!m_responseSettings || !m_presentKnown[Response]) {
        m_responseZone.showNoValue();
        return;
    }
    if (const auto colour = responseColour(pointer(Response, 0), pointer(Response, 1), pointer(Response, 2)))
        m_responseZone.show(*colour);
}

void CPositionerHealth::UpdateCycleZone()
{
    if (!m_counterSettings || !m_presentKnown[Cycles]) {
        m_cycleZone.showNoValue();
        return;
    }
    m_cycleZone.show(counterColour(pointer(Cycles, 0), pointer(Cycles, 1)));
}

void CPositionerHealth::UpdateTravelZone()
{
    if (!m_counterSettings || !m_presentKnown[Travel]) {
        m_travelZone.showNoValue();
        return;
    }
    m_travelZone.show(counterColour(pointer(Travel, 0), pointer(Travel, 1)));
}

// ---------------------------------------------------------------------------
// The user's three ways of changing a limit

void CPositionerHealth::OnResponseGaugePointer(int index)
{
    const ILinearGaugePtr& gauge = m_pGauges[Response];
    // The event comes only from a gauge that exists; the user moved its pointer.
    if (index != 0)
        m_pointers[Response][static_cast<size_t>(index)] = gauge->pointerPosition(index);
    // The live value's pointer is the device's, never a user's edit.
    if (!m_bResponseEventsOn || index == 0)
        return;
    m_bResponseChanged = true;
    const double minimum = gauge->scaleMin();
    const double maximum = gauge->scaleMax();
    const double position = gauge->pointerPosition(index);
    if (position >= maximum)
        setPointer(Response, index, maximum);
    else if (position <= minimum)
        setPointer(Response, index, minimum);
    // A limit shown as none is no limit the other can push: it stays none,
    // and Apply writes nothing of a group the device has not given.
    auto shownLimit = [this](int spinId, int limit) {
        return spin(spinId)->showsNoValue() ? std::numeric_limits<double>::quiet_NaN() : pointer(Response, limit);
    };
    const ResponseLimits limits = index == 2
        ? draggedAlarm(position, shownLimit(ResponseWarningSpin, 1), minimum, maximum)
        : draggedWarning(position, shownLimit(ResponseAlarmSpin, 2), minimum, maximum);
    if (limits.pushed || index == 1) {
        setPointer(Response, 1, limits.warning);
        spin(ResponseWarningSpin)->setValue(limits.warning);
        setWindowText(ResponseWarningEdit, whole(limits.warning));
    }
    if (limits.pushed || index == 2) {
        setPointer(Response, 2, limits.alarm);
        spin(ResponseAlarmSpin)->setValue(limits.alarm);
        setWindowText(ResponseAlarmEdit, whole(limits.alarm));
    }
}

void CPositionerHealth::OnCountersGaugePointer(Gauge which, int index)
{
    const ILinearGaugePtr& gauge = m_pGauges[which];
    // The event comes only from a gauge that exists; the user moved its pointer.
    if (index != 0)
        m_pointers[which][static_cast<size_t>(index)] = gauge->pointerPosition(index);
    const bool eventsOn = which == Cycles ? m_bCycleEventsOn : m_bTravelEventsOn;
    if (!eventsOn || index == 0)
        return;
    m_bCountersChanged = true;
    if (index != 2)
        return;
    const double dragged = pointer(which, 2);
    // Apply writes a full warning cut toward zero to a whole count: the page
    // puts its own values there on that step, so the edit shows what is sent.
    const double full = wholeWord(std::clamp(dragged, gauge->scaleMin(), gauge->scaleMax()));
    if (full != dragged)
        setPointer(which, 2, full);
    const bool cycles = which == Cycles;
    spin(cycles ? CyclesFullWarningSpin : TravelFullWarningSpin)->setValue(full);
    setWindowText(cycles ? CyclesFullWarningEdit : TravelFullWarningEdit, whole(full));
    setPointer(which, 1, initialFor(which, full));
    setWindowText(cycles ? CyclesInitialWarningEdit : TravelInitialWarningEdit, whole(initialFor(which, full)));
    if (cycles)
        UpdateCycleZone();
    else
        UpdateTravelZone();
}

double CPositionerHealth::initialFor(Gauge which, double full) const
{
    return m_heldCounterLimits[which].initialFor(full);
}

void CPositionerHealth::OnResponseSpin(int spinId)
{
    const double value = spin(spinId)->value();
    const bool warning = spinId == ResponseWarningSpin;
    setWindowText(warning ? ResponseWarningEdit : ResponseAlarmEdit, NumberText::fromDouble(value));
    // The spin's value is the page's own, a fraction a pointer gave included.
    m_marks.pageText(warning ? ResponseWarningEdit : ResponseAlarmEdit);
    setPointer(Response, warning ? 1 : 2, value, true);
    UpdateResponseZone();
    m_bResponseChanged = true;
}

void CPositionerHealth::OnCyclesFullWarningSpin()
{
    const ISpinEditBoxPtr box = spin(CyclesFullWarningSpin);
    box->setValueSilently(wholeWord(box->value()));
    const double value = box->value();
    setPointer(Cycles, 1, initialFor(Cycles, value));
    setPointer(Cycles, 2, value, true);
    setWindowText(CyclesFullWarningEdit, NumberText::fromDouble(value));
    m_marks.pageText(CyclesFullWarningEdit);
    setWindowText(CyclesInitialWarningEdit, whole(initialFor(Cycles, value)));
    UpdateCycleZone();
    m_bCountersChanged = true;
}

void CPositionerHealth::OnTravelFullWarningSpin()
{
    const ISpinEditBoxPtr box = spin(TravelFullWarningSpin);
    box->setValueSilently(wholeWord(box->value()));
    const double value = box->value();
    // Set here as for the cycles, not left to the gauge's pointer event: a
    // page without its travel gauge still shows, colours and applies it.
    setPointer(Travel, 1, initialFor(Travel, value));
    setWindowText(TravelFullWarningEdit, NumberText::fromDouble(value));
    m_marks.pageText(TravelFullWarningEdit);
    setPointer(Travel, 2, value, true);
    setWindowText(TravelInitialWarningEdit, whole(initialFor(Travel, value)));
    UpdateTravelZone();
    m_bCountersChanged = true;
}

void CPositionerHealth::OnKillFocusResponseLimit(int editId)
{
    const bool warning = editId == ResponseWarningEdit;
    // A none left as the page showed it is no entry and no change.
    if (m_marks.untouchedNone(editId))
        return;
    // A text that is not a number the spin holds stays as typed, marked, and
    // moves nothing; Apply then writes nothing of the group.
    const std::optional<double> typed = m_marks.check(editId);
    if (!typed) {
        m_bResponseChanged = true;
        return;
    }
    const ISpinEditBoxPtr box = spin(warning ? ResponseWarningSpin : ResponseAlarmSpin);
    // Only the device's own word, left as it came, is taken beyond the spin's
    // end. The spin and the pointer already stand at their ends for it;
    // moving them again would put that end in the edit, and Apply would
    // write it over the device's word.
    if (*typed > box->max())
        return;
    box->setValue(*typed);
    setPointer(Response, warning ? 1 : 2, *typed, true);
    UpdateResponseZone();
}

void CPositionerHealth::OnKillFocusFullWarning(int editId)
{
    const bool cycles = editId == CyclesFullWarningEdit;
    if (m_marks.untouchedNone(editId))
        return;
    const std::optional<double> typed = m_marks.check(editId);
    if (!typed) {
        m_bCountersChanged = true;
        return;
    }
    spin(cycles ? CyclesFullWarningSpin : TravelFullWarningSpin)->setValue(*typed);
    setPointer(cycles ? Cycles : Travel, 2, *typed, true);
}

// ---------------------------------------------------------------------------
// Apply, Retrieve and the counter resets

bool CPositionerHealth::counterLimitsHold()
{
    return m_marks.checkAll(
        { CyclesFullWarningEdit, TravelFullWarningEdit, CyclesInitialWarningEdit, TravelInitialWarningEdit },
        "Write_Spool_Info");
}

// The four counter limits as they stand on the page: the full warnings from
// their spins, the initial warnings from their edits (checked just before).
void CPositionerHealth::layLimits(uint8_t resetSelector)
{
    DeviceData& dd = data();
    // The words the page does not edit stay as the device gave them; without
    // them the group holds none and nothing is written.
    if (!m_counterSettings) {
        dd.SpoolInfo.reset();
        return;
    }
    auto spool = *m_counterSettings;
    spool[2] = wholeWord(spin(CyclesFullWarningSpin)->value());
    spool[1] = wholeWord(m_marks.check(CyclesInitialWarningEdit).value_or(0.0));
    spool[6] = wholeWord(spin(TravelFullWarningSpin)->value());
    spool[5] = wholeWord(m_marks.check(TravelInitialWarningEdit).value_or(0.0));
    dd.SpoolInfo = spool;
    dd.SpoolResetSelector = resetSelector;
}

void CPositionerHealth::OnApply()
{
    DeviceData& dd = data();
    // A group whose read went unanswered has no limits of the device's: the
    // spins hold values an earlier read left. Nothing of it is written (what
    // was typed stays, the change pending) until a showing or a Retrieve
    // reads it again.
    const bool responseUnanswered = m_bResponseChanged && !m_responseSettings;
    const bool countersUnanswered = m_bCountersChanged && !m_counterSettings;
    // A group with a limit the page does not take stays on the page as typed,
    // marked, and is not written.
    bool responseWriteLost = false;
    bool countersWriteLost = false;
    const bool responseHeld = responseUnanswered
        || (m_bResponseChanged && !m_marks.checkAll({ ResponseWarningEdit, ResponseAlarmEdit }, "Write_Stick_Values"));
    if (m_bResponseChanged && !responseHeld && m_responseSettings) {
        auto threshold
            = [this](int edit) { return thresholdWord(static_cast<long long>(m_marks.check(edit).value_or(0.0))); };
        auto stick = *m_responseSettings;
        stick[1] = threshold(ResponseWarningEdit);
        stick[2] = threshold(ResponseAlarmEdit);
        dd.StickValues = stick;
        responseWriteLost = !write(HartCommand::WriteStickValues);
        m_bResponseChanged = false;
        m_bResponseReload = true;
    }
    const bool countersHeld = countersUnanswered || (m_bCountersChanged && !counterLimitsHold());
    if (m_bCountersChanged && !countersHeld) {
        layLimits(0);
        countersWriteLost = !write(HartCommand::WriteSpoolInfo);
        m_bCountersChanged = false;
        m_bCountersReload = true;
    }
    // A write the device did not answer leaves its words unknown: the group
    // is read again rather than shown as written.
    m_bSkipResponseRead = !responseWriteLost;
    m_bSkipCountersRead = !countersWriteLost;
    guard("OnApply", [this, responseHeld, countersHeld] {
        if (!responseHeld)
            RefreshResponse();
        if (!countersHeld)
            RefreshCounters();
    });
    m_bSkipResponseRead = false;
    m_bSkipCountersRead = false;
    // Shown again from the device: the fields' handlers made no change of
    // the user's.
    if (responseWriteLost)
        m_bResponseChanged = false;
    if (countersWriteLost)
        m_bCountersChanged = false;
    ReadBinaryIndicators();
    if (responseWriteLost)
        tellWriteNotTaken("OnApply", HartCommand::WriteStickValues,
            QStringLiteral("the Apply of the response warning and alarm limits"),
            m_responseSettings ? DeviceHoldsShown : DeviceHoldsNotRead);
    if (countersWriteLost)
        tellWriteNotTaken("OnApply", HartCommand::WriteSpoolInfo, QStringLiteral("the Apply of the counter limits"),
            m_counterSettings ? DeviceHoldsShown : DeviceHoldsNotRead);
    // What was typed stays on the page; the user must not take it as applied.
    if (responseUnanswered)
        tellApplyNotSent("OnApply", QStringLiteral("the response warning and alarm limits"), "Write_Stick_Values",
            "Read_Stick_Values");
    if (countersUnanswered)
        tellApplyNotSent("OnApply", QStringLiteral("the counter limits"), "Write_Spool_Info", "Read_Spool_Info");
}

void CPositionerHealth::OnRetrieve()
{
    m_bResponseChanged = false;
    m_bCountersChanged = false;
    m_bResponseReload = true;
    m_bCountersReload = true;
    ReadTemperature();
    RefreshResponse();
    RefreshCounters();
    ReadBinaryIndicators();
    showPresentValues(m_responseSettings, m_counterSettings);
}

void CPositionerHealth::resetCounter(uint8_t selector)
{
    // The reset sends the four limits as the device holds them at this
    // moment, read just before (another tool or page may have changed them
    // since the page last read them): a limit typed but not applied (or
    // marked) neither goes out nor holds the reset.
    if (!readWords(HartCommand::ReadSpoolInfo, &DeviceData::SpoolInfo)) {
        tellResetNotSent(selector == 1 ? "OnResetCycleCounter" : "OnResetTravelCounter", resetOf(selector),
            "Write_Spool_Info", "Read_Spool_Info");
        return;
    }
    DeviceData& dd = data();
    dd.SpoolResetSelector = selector;
    // Taken or not, the counters are read again below and shown as the
    // device holds them.
    const ClearWrite reset = writeClearOrReset(HartCommand::WriteSpoolInfo);
    if (!reset.taken())
        context().log().WriteLog(QStringLiteral("Write_Spool_Info (reset) not taken: the counters are read again"));
    dd.SpoolResetSelector = 0;
    // Limits the user is editing stay as typed for Apply; with none the page
    // shows the whole group as the device reports it.
    std::optional<std::array<uint32_t, 8>> countsNow;
    if (m_bCountersChanged) {
        const auto& counts = readWords(HartCommand::ReadSpoolInfo, &DeviceData::SpoolInfo);
        countsNow = counts;
        showPresentValues(data().StickValues, counts);
        UpdateCycleZone();
        UpdateTravelZone();
    } else {
        m_bCountersReload = true;
        RefreshCounters();
        countsNow = m_counterSettings;
    }
    // The box says what the count read back shows, not what the reply said.
    const size_t count = selector == 1 ? 0 : 4;
    if (!reset.taken())
        tellResetNotTaken(selector == 1 ? "OnResetCycleCounter" : "OnResetTravelCounter", reset,
            resetOf(selector), countsNow ? std::optional<bool>((*countsNow)[count] == 0) : std::nullopt, QStringLiteral("counts 0"),
            QStringLiteral("The page now shows the count the device holds: press Reset again to clear it."));
}

QString CPositionerHealth::resetOf(uint8_t selector)
{
    return selector == 1 ? QStringLiteral("the reset of the pilot relay cycle counter")
                         : QStringLiteral("the reset of the pilot relay accumulated travel");
}

void CPositionerHealth::OnResetCycleCounter()
{
    resetCounter(1);
}

void CPositionerHealth::OnResetTravelCounter()
{
    resetCounter(2);
}

// ---------------------------------------------------------------------------
// Implications and possible solutions

void CPositionerHealth::OnImplicationsButton(int buttonId)
{
    PageControls::showHelpRow(this, buttonId, Implications, ImplicationsEdit, SolutionsEdit);
}

#include "moc_CPositionerHealth.cpp"
