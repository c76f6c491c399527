#include "CValveHealth.h"

#include "AppLog.h"
#include "DeviceData.h"
#include "IndicatorColours.h"
#include "PageControls.h"
#include "PageHelpers.h"
#include "ValidityMark.h"

#include "automation/DeviceWords.h"
#include "automation/NumberText.h"
#include "ui/TransactionScope.h"

#include <algorithm>

namespace
{
using namespace FrictionRules;
using namespace ValveHealthRules;
using PageControls::text;

// The fields of DeviceData::TravelCycle, in reply order.
enum Field : size_t {
    AccumulatedTravel = 0,
    TravelInitialWarning = 1,
    TravelFullWarning = 2,
    TravelDeadband = 4,
    StrokeLength = 5,
    CycleCount = 6,
    CyclesInitialWarning = 7,
    CyclesFullWarning = 8,
    CycleDeadband = 10,
};

constexpr uint32_t WarningMarker = 0x3399CC;
constexpr uint32_t FullWarningMarker = IndicatorColour::Orange;
constexpr double FirstFrictionPositions[4] { 10, 50, 100, 150 };

FrictionLimitControls::Limits frictionControls()
{
    FrictionLimitControls::Limits out {};
    for (size_t k = 0; k < out.size(); ++k) {
        const CValveHealth::FrictionLimit& limit = CValveHealth::FrictionLimits[k];
        out[k] = { limit.pointer, limit.edit, limit.spin, limit.mark, limit.word };
    }
    return out;
}

// A signed 16-bit field of the reply as the device meant it.
double signedWord(uint32_t field)
{
    return static_cast<int16_t>(static_cast<uint16_t>(field));
}
}

CValveHealth::CValveHealth(PageContext& context, QWidget* parent)
    : StripPage(context, QStringLiteral("CValveHealth"), DialogId, StripTimer::OnActivation, parent)
    , m_friction(*this, m_pFrictionGauge, frictionControls(), BlinkTimerId, SettleTimerId)
    , m_marks(*this)
{
    buildPage(Template);
}

// ---------------------------------------------------------------------------
// Initial update

void CValveHealth::OnInitialUpdate()
{
    StripPage::OnInitialUpdate();
    setWindowText(StrokeUnitLabel, QStringLiteral("%"));
    for (size_t k = 0; k < m_pColourKeys.size(); ++k) {
        m_pColourKeys[k] = CreateImageDisplayControl(this, controlScreenRect(FirstKeyHost + int(k)),
            FirstColourKeyId + int(k), ColourKeyPictures[k], context().log());
    }
    createGauges();
    m_bCountersChanged = false;
    m_bFrictionChanged = false;
    m_bCountersReload = true;
    m_bFrictionReload = true;
    connectHandlers();
    m_friction.followTypedLimits();
    m_marks.add(CounterFields);
    declareDeviceGroups();
    setToolTips(StripToolTips);
    setToolTips(ToolTips);
    // Each counter setting's spin names the bounds it holds.
    const std::pair<int, int> spins[] = { { Counters[Cycles].deadbandSpin, Counters[Cycles].deadbandEdit },
        { Counters[Cycles].fullWarningSpin, Counters[Cycles].fullWarningEdit }, { StrokeLengthSpin, StrokeLengthEdit },
        { Counters[Travel].deadbandSpin, Counters[Travel].deadbandEdit },
        { Counters[Travel].fullWarningSpin, Counters[Travel].fullWarningEdit } };
    for (const auto& [spinId, edit] : spins)
        setToolTips({ { spinId, m_marks.range(edit).tip() } });
}

void CValveHealth::createGauges()
{
    m_pFrictionGauge
        = CreateLinearGauge(this, controlScreenRect(FrictionGaugeHost), FrictionGaugeId, 10000.0, context().log());
    if (m_pFrictionGauge) {
        for (const FrictionLimit& limit : FrictionLimits) {
            const int index = m_pFrictionGauge->addPointer();
            m_pFrictionGauge->setPointerColor(index, limit.colour);
            m_pFrictionGauge->setPointerDraggable(index, true);
            m_pFrictionGauge->setPointerPositionSilent(index, FirstFrictionPositions[index - 1]);
        }
    }
    for (int counter = 0; counter < CounterCount; ++counter) {
        const CounterControls& controls = Counters[counter];
        const double maximum = CyclesSpinMaximum;
        ILinearGaugePtr gauge
            = CreateLinearGauge(this, controlScreenRect(controls.host), controls.gauge, maximum, context().log());
        m_pCounterGauges[static_cast<size_t>(counter)] = gauge;
        if (!gauge)
            continue;
        gauge->setPointerColor(gauge->addPointer(), WarningMarker);
        const int full = gauge->addPointer();
        gauge->setPointerColor(full, FullWarningMarker);
        gauge->setPointerDraggable(full, true);
    }
}

void CValveHealth::connectHandlers()
{
    for (const FrictionLimit& limit : FrictionLimits) {
        const int pointer = limit.pointer;
        onKillFocus(limit.edit, "OnKillFocusFrictionLimit", [this, pointer] { OnFrictionKillFocus(pointer); });
        on(spin(limit.spin), &SpinEditBox::valueChanged, "OnFrictionLimitSpin",
            [this, pointer](int) { OnFrictionSpin(pointer); });
    }
    on(m_pFrictionGauge, &LinearGauge::pointerMoved, "OnFrictionGaugePointer",
        [this](int index) { OnFrictionGaugePointer(index); });
    for (Counter counter : { Cycles, Travel }) {
        const CounterControls& controls = Counters[counter];
        on(m_pCounterGauges[counter], &LinearGauge::pointerMoved, "OnCounterGaugePointer",
            [this, counter](int index) { OnCounterGaugePointer(counter, index); });
        on(spin(controls.fullWarningSpin), &SpinEditBox::valueChanged, "OnFullWarningSpin",
            [this, counter](int) { OnFullWarningSpin(counter); });
        on(spin(controls.deadbandSpin), &SpinEditBox::valueChanged, "OnDeadbandSpin",
            [this, counter](int) { OnDeadbandSpin(counter); });
        onKillFocus(
            controls.fullWarningEdit, "OnKillFocusFullWarning", [this, counter] { OnFullWarningKillFocus(counter); });
        onKillFocus(controls.deadbandEdit, "OnKillFocusDeadband", [this, counter] { OnDeadbandKillFocus(counter); });
    }
    on(spin(StrokeLengthSpin), &SpinEditBox::valueChanged, "OnStrokeLengthSpin", [this](int) { OnStrokeLengthSpin(); });
    onKillFocus(StrokeLengthEdit, "OnKillFocusStrokeLength", [this] { OnStrokeLengthKillFocus(); });
    onClicked(ApplyButton, "OnApply", [this] { OnApply(); });
    onClicked(RetrieveButton, "OnRetrieve", [this] { OnRetrieve(); });
    onClicked(ResetCycleCounterButton, "OnResetCycleCounter", [this] { OnResetCycleCounter(); });
    onClicked(ResetTravelCounterButton, "OnResetTravelCounter", [this] { OnResetTravelCounter(); });
    onClicked(ToleranceSettingsButton, "OnFrictionToleranceSettings", [this] { OnFrictionToleranceSettings(); });
    for (const Help& help : Helps) {
        const int button = help.button;
        onClicked(button, "OnHelpButton", [this, button] { OnHelpButton(button); });
    }
}

void CValveHealth::declareDeviceGroups()
{
    // A group shown as none is asked again with the live values until the
    // device answers, unless the user is at work in it. A control of one
    // group that fails leaves the next to be read all the same.
    addDeviceGroup({ "the friction limits", ValuesTimerId,
        [this] {
            guard("RefreshFriction", [this] {
                m_bFrictionReload = true;
                RefreshFriction();
                m_friction.setFullScale(at(m_friction.positions(), HighAlarm));
            });
        },
        [this] { return !m_friction.deviceLimitsShown(); }, m_friction.fields(),
        [this] { return m_bFrictionChanged; } });
    addDeviceGroup({ "the counter settings", ValuesTimerId,
        [this] {
            guard("RefreshTravelCycle", [this] {
                m_bCountersReload = true;
                RefreshTravelCycle();
                setCounterFullScale(Cycles);
                setCounterFullScale(Travel);
            });
        },
        [this] { return !m_bCountersShown; }, counterSettingFields(), [this] { return m_bCountersChanged; } });
    addDeviceGroup({ "the stroke length's unit", ValuesTimerId, [this] { ShowStrokeUnit(); },
        [this] { return !m_strokeUnitShown; }, {} });
}

void CValveHealth::ShowStrokeUnit()
{
    m_strokeUnitShown = read(HartCommand::ReadUnits) && data().Units;
    setWindowText(StrokeUnitLabel, m_strokeUnitShown ? data().Units->TravelUnitLabel : QString());
}

ISpinEditBoxPtr CValveHealth::spin(int spinId) const
{
    return ISpinEditBoxPtr::fromObject(control(spinId));
}

// ---------------------------------------------------------------------------
// Page contract

void CValveHealth::ActivatePage()
{
    StripPage::ActivatePage();
    m_bFrictionEventsOn = true;
    m_bCycleEventsOn = true;
    m_bTravelEventsOn = true;
    // Every group is shown as the device holds it now: the friction limits
    // are written by Friction Tolerance Settings too, the stroke length by
    // the characterization, and a group kept from the last visit would go
    // back over the device's at the next Apply.
    showDeviceGroups();
    // Leaving the page stopped the zone's timers, perhaps mid-blink with the
    // pointer dark, and a visit that reloads nothing would not arm them again.
    guard("ActivatePage", [this] { m_friction.pageShown(); });
    every(ZoneTimerId, ZoneMs, "UpdateFrictionZone", [this] { UpdateFrictionZone(); });
    // The live values are drawn as they are read: the tick gives way to the
    // user between its reads, and the next tick reads them all again.
    every(
        ValuesTimerId, ValuesMs, "ReadCurrentValues", givingWay([this] { ReadCurrentValues(); }), FirstValuesMs);
}

// ---------------------------------------------------------------------------
// Reading and showing the groups

void CValveHealth::RefreshPage()
{
    RefreshFriction();
    RefreshTravelCycle();
    setFullScales();
}

void CValveHealth::setFullScales()
{
    m_friction.setFullScale(at(m_friction.positions(), HighAlarm));
    setCounterFullScale(Cycles);
    setCounterFullScale(Travel);
}

void CValveHealth::RefreshFriction()
{
    if (!(m_bFrictionReload || m_bFrictionChanged))
        return;
    // After an Apply the words are those just written; otherwise only the
    // device's answer gives them.
    if (!m_bSkipFrictionRead)
        m_frictionSettings = readWords(HartCommand::ReadFrictionSettings, &DeviceData::FrictionSettings);
    else if (m_frictionSettings)
        m_frictionSettings = data().FrictionSettings;
    ShowFrictionSettings();
    UpdateFrictionZone();
    every(ZoneTimerId, ZoneMs, "UpdateFrictionZone", [this] { UpdateFrictionZone(); });
    m_bFrictionReload = false;
    m_bFrictionChanged = false;
}

void CValveHealth::RefreshTravelCycle()
{
    if (!(m_bCountersReload || m_bCountersChanged))
        return;
    if (!m_bSkipCountersRead)
        m_counterSettings = readWords(HartCommand::ReadValveTravelCycleCount, &DeviceData::TravelCycle);
    else if (m_counterSettings)
        m_counterSettings = data().TravelCycle;
    ShowTravelCycleSettings();
    m_bCountersReload = false;
    m_bCountersChanged = false;
}

void CValveHealth::ShowFrictionSettings()
{
    if (!m_frictionSettings) {
        setWindowText(FrictionEdit, QString());
        m_friction.showNoValue();
        m_friction.showNoLimits();
        return;
    }
    const auto& words = *m_frictionSettings;
    setWindowText(FrictionEdit, NumberText::fromDouble(m_friction.showValue(words[0])));
    m_friction.showDeviceLimits(words);
}

// Device values, shown without raising the editing handlers: the initial
// warnings stay as the device holds them.
void CValveHealth::ShowTravelCycleSettings()
{
    if (!m_counterSettings) {
        showNoCounterSettings();
        return;
    }
    const auto& tc = *m_counterSettings;
    showCounterValue(Travel, tc[AccumulatedTravel] * 0.01);
    showCounterValue(Cycles, tc[CycleCount]);
    const Field full[CounterCount] = { CyclesFullWarning, TravelFullWarning };
    const Field initial[CounterCount] = { CyclesInitialWarning, TravelInitialWarning };
    const Field deadband[CounterCount] = { CycleDeadband, TravelDeadband };
    for (Counter counter : { Travel, Cycles }) {
        const CounterControls& controls = Counters[counter];
        const ILinearGaugePtr& gauge = m_pCounterGauges[counter];
        m_heldWarnings[counter] = { double(tc[full[counter]]), double(tc[initial[counter]]) };
        setWindowText(controls.fullWarningEdit, QString::number(tc[full[counter]]));
        setWindowText(controls.initialWarningEdit, QString::number(tc[initial[counter]]));
        m_marks.shown(controls.fullWarningEdit, tc[full[counter]]);
        spin(controls.fullWarningSpin)->setValueSilently(tc[full[counter]]);
        if (gauge) {
            gauge->setPointerVisible(1, true);
            gauge->setPointerVisible(2, true);
            gauge->setPointerPositionSilent(2, tc[full[counter]]);
            gauge->setPointerPositionSilent(1, tc[initial[counter]]);
        }
        // The write holds whole tenths of a percent: a device deadband finer
        // than that (11.05) is shown as it would go back (11), so no Apply
        // of the other settings changes it unseen.
        const uint16_t tenths = deadbandTenths(signedWord(tc[deadband[counter]]) * 0.01);
        const double percent = tenths / 10.0;
        setWindowText(controls.deadbandEdit, NumberText::fromDouble(percent));
        m_marks.shown(controls.deadbandEdit, percent);
        m_marks.clear(controls.fullWarningEdit);
        m_marks.clear(controls.deadbandEdit);
        spin(controls.deadbandSpin)->setValueSilently(tenths);
    }
    showDeviceStroke(tc);
    m_bCountersShown = true;
}

void CValveHealth::showNoCounterSettings()
{
    for (Counter counter : { Travel, Cycles }) {
        const CounterControls& controls = Counters[counter];
        for (int edit :
            { controls.currentEdit, controls.fullWarningEdit, controls.initialWarningEdit, controls.deadbandEdit })
            setWindowText(edit, QString());
        m_marks.clear(controls.fullWarningEdit);
        m_marks.clear(controls.deadbandEdit);
        // The spins' fields would still show what an earlier read gave.
        spin(controls.fullWarningSpin)->showNoValue();
        spin(controls.deadbandSpin)->showNoValue();
        if (const ILinearGaugePtr& gauge = m_pCounterGauges[counter]) {
            gauge->showNoValue();
            gauge->setPointerVisible(1, false);
            gauge->setPointerVisible(2, false);
            gauge->setPointerColor(0, IndicatorColour::Grey);
            gauge->setIndicatorColor(IndicatorColour::Grey);
        }
    }
    showNoStroke();
    m_bCountersShown = false;
}

void CValveHealth::showNoStroke()
{
    m_shownStroke.clear();
    m_bStrokeTyped = false;
    setWindowText(StrokeLengthEdit, QString());
    m_marks.clear(StrokeLengthEdit);
    spin(StrokeLengthSpin)->showNoValue();
}

void CValveHealth::showDeviceStroke(const TravelCycleWords& tc)
{
    const double stroke = tc[StrokeLength] * 0.01;
    m_shownStroke = NumberText::fromDouble(stroke);
    m_bStrokeTyped = false;
    setWindowText(StrokeLengthEdit, m_shownStroke);
    spin(StrokeLengthSpin)->setValueSilently(stroke);
    m_marks.clear(StrokeLengthEdit);
}

bool CValveHealth::checkStroke()
{
    return m_marks.check(StrokeLengthEdit).has_value();
}

void CValveHealth::showCounterValue(Counter counter, double value)
{
    if (const ILinearGaugePtr& gauge = m_pCounterGauges[counter])
        gauge->setValue(value);
    const int edit = Counters[counter].currentEdit;
    setWindowText(edit, counter == Cycles ? QString::number(uint32_t(value)) : NumberText::fromDouble(value));
}

void CValveHealth::ReadCurrentValues()
{
    readFrictionValue();
    readCounts();
}

void CValveHealth::readFrictionValue()
{
    const auto& friction = readWords(HartCommand::ReadFrictionSettings, &DeviceData::FrictionSettings);
    if (!friction) {
        setWindowText(FrictionEdit, QString());
        m_friction.showNoValue();
        return;
    }
    setWindowText(FrictionEdit, NumberText::fromDouble(m_friction.showValue((*friction)[0])));
    UpdateFrictionZone();
}

std::vector<int> CValveHealth::counterSettingFields()
{
    // The fields the user sets; the counts themselves are the device's.
    std::vector<int> fields { StrokeLengthEdit, StrokeLengthSpin };
    for (const CounterControls& controls : Counters) {
        for (int id : { controls.fullWarningEdit, controls.fullWarningSpin, controls.initialWarningEdit,
                 controls.deadbandEdit, controls.deadbandSpin })
            fields.push_back(id);
    }
    return fields;
}

void CValveHealth::readCounts()
{
    showCounts(readWords(HartCommand::ReadValveTravelCycleCount, &DeviceData::TravelCycle));
}

void CValveHealth::showCounts(const std::optional<TravelCycleWords>& counted)
{
    // The counts only from an answered read.
    if (!counted) {
        for (Counter counter : { Travel, Cycles }) {
            setWindowText(Counters[counter].currentEdit, QString());
            // Nor does the bar stand at the count an earlier read gave.
            if (const ILinearGaugePtr& gauge = m_pCounterGauges[counter])
                gauge->showNoValue();
        }
        // Nor does a stroke the user has not touched keep a length the
        // device may have changed since: it follows the next answer.
        if (m_bCountersShown && !strokeTouched())
            showNoStroke();
        return;
    }
    const TravelCycleWords& tc = *counted;
    showCounterValue(Travel, tc[AccumulatedTravel] * 0.01);
    showCounterValue(Cycles, tc[CycleCount]);
    // Without the device's settings no count is judged against them.
    if (!m_bCountersShown)
        return;
    // Another page may have written the stroke since it was shown: a stroke
    // the user has not touched follows the device.
    if (!strokeTouched())
        showDeviceStroke(tc);
    for (Counter counter : { Travel, Cycles }) {
        const ILinearGaugePtr& gauge = m_pCounterGauges[counter];
        if (!gauge)
            continue;
        const double value = gauge->value();
        const bool past = value > gauge->pointerPosition(1) || value > gauge->pointerPosition(2);
        const uint32_t colour = past ? IndicatorColour::Yellow : IndicatorColour::Green;
        gauge->setPointerColor(0, colour);
        gauge->setIndicatorColor(colour);
    }
}

// ---------------------------------------------------------------------------
// Friction zone and full scales

void CValveHealth::UpdateFrictionZone()
{
    m_friction.updateZone();
}

void CValveHealth::setCounterFullScale(Counter counter)
{
    const ILinearGaugePtr& gauge = m_pCounterGauges[counter];
    if (!gauge)
        return;
    const double full = gauge->pointerPosition(2);
    gauge->setScaleMax(counter == Cycles ? cyclesFullScale(full) : travelFullScale(full));
}

// ---------------------------------------------------------------------------
// Apply, Retrieve and the counter resets

void CValveHealth::OnApply()
{
    DeviceData& dd = data();
    // Limits the device did not give are no edit of them: the spins would
    // write the values an earlier read left over the device's. What was
    // typed stays, the change pending, until a showing or a Retrieve reads
    // the limits again. Limits typed as something the page does not take
    // stay on the page as typed, marked, and are not written either.
    bool frictionHeld = false;
    bool frictionWriteLost = false;
    const bool frictionNotSent = m_bFrictionChanged && !m_friction.deviceLimitsShown();
    if (frictionNotSent) {
        frictionHeld = true;
    } else {
        frictionHeld = m_bFrictionChanged && !m_friction.typedLimitsHold("Write_Friction_Settings");
    }
    if (m_bFrictionChanged && !frictionHeld) {
        // The words the page does not edit go back as the device gave them.
        dd.FrictionSettings = m_frictionSettings;
        if (dd.FrictionSettings)
            m_friction.layDeviceLimits(*dd.FrictionSettings);
        frictionWriteLost = !write(HartCommand::WriteFrictionSettings);
        m_bFrictionChanged = false;
        m_bFrictionReload = true;
    }
    // Counter settings that could not be written stay on the page as typed.
    m_counterWriteLost = false;
    m_counterWriteNotSent = false;
    const bool countersHeld = m_bCountersChanged && !writeCounters();
    if (m_bCountersChanged && !countersHeld) {
        m_bCountersChanged = false;
        m_bCountersReload = true;
    }
    // A write the device did not answer leaves its words unknown: the group
    // is read again rather than shown as written.
    m_bSkipFrictionRead = !frictionWriteLost;
    m_bSkipCountersRead = !m_counterWriteLost;
    // The skips must end even when a control of the redisplay fails.
    guard("OnApply", [this, frictionHeld, countersHeld] {
        if (!frictionHeld)
            RefreshFriction();
        if (!countersHeld)
            RefreshTravelCycle();
        setFullScales();
    });
    m_bSkipFrictionRead = false;
    m_bSkipCountersRead = false;
    // The user's change has gone from the page, which shows the device's
    // words again: the user is told that it was not answered rather than
    // left to think it was never made.
    if (frictionWriteLost)
        tellWriteNotTaken("OnApply", HartCommand::WriteFrictionSettings,
            QStringLiteral("the Apply of the friction alarm and warning limits"),
            m_friction.deviceLimitsShown() ? DeviceHoldsShown : DeviceHoldsNotRead);
    if (m_counterWriteLost)
        tellWriteNotTaken("OnApply", HartCommand::WriteValveTravelCycleCounts,
            QStringLiteral("the Apply of the travel and cycle counter settings"),
            m_bCountersShown ? DeviceHoldsShown : DeviceHoldsNotRead);
    // What was typed stays on the page; the user must not take it as applied.
    if (frictionNotSent)
        tellApplyNotSent("OnApply", QStringLiteral("the friction alarm and warning limits"), "Write_Friction_Settings",
            "Read_Friction_Settings");
    if (m_counterWriteNotSent)
        tellApplyNotSent("OnApply", QStringLiteral("the travel and cycle counter settings"),
            "Write_Valve_Travel_Cycle_Counts", "Read_Valve_Travel_Cycle_Count");
}

bool CValveHealth::writeCounters()
{
    // Settings the device did not give would go back as the empty edits.
    if (!m_bCountersShown) {
        m_counterWriteNotSent = true;
        return false;
    }
    // A setting the page does not take from the user would go out as another
    // one; a stroke length left as shown goes back as the device has it.
    std::vector<int> typed { CycleDeadbandEdit, CyclesFullWarningEdit, TravelDeadbandEdit, TravelFullWarningEdit,
        CyclesInitialWarningEdit, TravelInitialWarningEdit };
    if (strokeTouched())
        typed.push_back(StrokeLengthEdit);
    if (!m_marks.checkAll(typed, "Write_Valve_Travel_Cycle_Counts"))
        return false;
    // Each number checked above, whole where the device keeps whole ones.
    auto number = [this](int edit) { return m_marks.check(edit).value_or(0.0); };
    auto whole = [&number](int edit) { return static_cast<uint32_t>(number(edit)); };
    // The page holds whole tenths of a percent; the write, like the reply, hundredths.
    auto hundredths = [&number](int edit) { return deadbandTenths(number(edit)) * 10u; };
    const CounterWrite written = writeCounterGroup([&](TravelCycleWords& tc) {
        tc[TravelFullWarning] = whole(TravelFullWarningEdit);
        tc[TravelInitialWarning] = whole(TravelInitialWarningEdit);
        tc[TravelDeadband] = hundredths(TravelDeadbandEdit);
        // A stroke length left as shown goes back as the device has it now:
        // another page may have changed it since it was shown.
        if (strokeTouched()) {
            const ISpinEditBoxPtr box = spin(StrokeLengthSpin);
            tc[StrokeLength] = strokeHundredths(number(StrokeLengthEdit), box->min(), box->max());
        }
        tc[CyclesFullWarning] = whole(CyclesFullWarningEdit);
        tc[CyclesInitialWarning] = whole(CyclesInitialWarningEdit);
        tc[CycleDeadband] = hundredths(CycleDeadbandEdit);
    });
    m_counterWriteLost = written == CounterWrite::NotTaken;
    m_counterWriteNotSent = written == CounterWrite::NotSent;
    return written != CounterWrite::NotSent;
}

CValveHealth::CounterWrite CValveHealth::writeCounterGroup(
    const std::function<void(TravelCycleWords&)>& lay, bool clears)
{
    // The words go back as the device has them now, so nothing counted since
    // the last display is lost and no setting the caller leaves alone changes.
    const auto& given = readWords(HartCommand::ReadValveTravelCycleCount, &DeviceData::TravelCycle);
    if (!given)
        return CounterWrite::NotSent;
    TravelCycleWords laid = *given;
    lay(laid);
    data().TravelCycle = laid;
    if (clears) {
        m_lastReset = writeClearOrReset(HartCommand::WriteValveTravelCycleCounts);
        return m_lastReset.taken() ? CounterWrite::Taken : CounterWrite::NotTaken;
    }
    return write(HartCommand::WriteValveTravelCycleCounts) ? CounterWrite::Taken : CounterWrite::NotTaken;
}

void CValveHealth::OnRetrieve()
{
    m_bFrictionChanged = false;
    m_bFrictionReload = true;
    m_bCountersChanged = false;
    m_bCountersReload = true;
    RefreshPage();
}

void CValveHealth::OnResetCycleCounter()
{
    resetCounter(Cycles);
}

void CValveHealth::OnResetTravelCounter()
{
    resetCounter(Travel);
}

void CValveHealth::resetCounter(Counter counter)
{
    // The other counter and every setting go back word for word as the device
    // has them now: nothing counted since the last display is lost, and a
    // setting typed but not applied (or marked) neither goes out nor holds
    // the reset.
    const Field cleared = counter == Cycles ? CycleCount : AccumulatedTravel;
    const CounterWrite reset = writeCounterGroup([cleared](TravelCycleWords& tc) { tc[cleared] = 0; }, true);
    if (reset == CounterWrite::NotSent) {
        tellResetNotSent(counter == Cycles ? "OnResetCycleCounter" : "OnResetTravelCounter",
            counter == Cycles ? QStringLiteral("the reset of the cycle counter")
                              : QStringLiteral("the reset of the accumulated travel"),
            "Write_Valve_Travel_Cycle_Counts", "Read_Valve_Travel_Cycle_Count");
        return;
    }
    // The device holds the words of the read just before the reset, with
    // the count cleared, when it took the reset (its echo keeps them): an
    // unanswered read after it changes nothing of that. A reset whose reply
    // was lost may or may not have been taken: then only an answered read
    // tells the words.
    const std::optional<TravelCycleWords> taken = reset == CounterWrite::Taken ? data().TravelCycle : std::nullopt;
    const std::optional<TravelCycleWords> after
        = readWords(HartCommand::ReadValveTravelCycleCount, &DeviceData::TravelCycle);
    const std::optional<TravelCycleWords> known = after ? after : taken;
    // Settings the user is editing stay as typed for Apply; with none the
    // page shows the whole group as the device reports it.
    if (m_bCountersChanged) {
        showCounts(known);
    } else {
        m_counterSettings = known;
        ShowTravelCycleSettings();
    }
    // The box says what the count read back shows, not what the reply said.
    if (reset == CounterWrite::NotTaken)
        tellResetNotTaken(counter == Cycles ? "OnResetCycleCounter" : "OnResetTravelCounter", m_lastReset,
            counter == Cycles ? QStringLiteral("the reset of the cycle counter")
                              : QStringLiteral("the reset of the accumulated travel"),
            after ? std::optional<bool>((*after)[cleared] == 0) : std::nullopt, QStringLiteral("counts 0"),
            QStringLiteral("The page now shows the count the device holds: press Reset again to clear it."));
}


void CValveHealth::OnFrictionToleranceSettings()
{
    context().SelectPageCode(ToleranceSettingsCode);
}

void CValveHealth::OnHelpButton(int buttonId)
{
    PageControls::showHelpRow(this, buttonId, Helps, ImplicationsEdit, SolutionsEdit);
}

// ---------------------------------------------------------------------------
// The user's ways of changing a friction limit

void CValveHealth::OnFrictionKillFocus(int pointer)
{
    // The focus passing through a limit is no edit of the friction limits.
    if (m_friction.editLeft(pointer))
        m_bFrictionChanged = true;
}

void CValveHealth::OnFrictionSpin(int pointer)
{
    m_bFrictionChanged = true;
    m_friction.spinChanged(pointer);
}

void CValveHealth::OnFrictionGaugePointer(int index)
{
    if (m_friction.pointerMoved(index, m_bFrictionEventsOn))
        m_bFrictionChanged = true;
}

// ---------------------------------------------------------------------------
// The user's ways of changing a counter setting

void CValveHealth::OnCounterGaugePointer(Counter counter, int index)
{
    if (!(counter == Cycles ? m_bCycleEventsOn : m_bTravelEventsOn))
        return;
    // The value pointer moving is no edit of the settings.
    if (index == 0)
        return;
    m_bCountersChanged = true;
    setCounterFullScale(counter);
    if (index != 2)
        return;
    const CounterControls& controls = Counters[counter];
    const ILinearGaugePtr& gauge = m_pCounterGauges[counter];
    const double p = std::clamp(gauge->pointerPosition(2), gauge->scaleMin(), gauge->scaleMax());
    gauge->setPointerPositionSilent(2, p);
    setWindowText(controls.fullWarningEdit, NumberText::format("%.0f", p));
    spin(controls.fullWarningSpin)->setValueSilently(p);
    showInitialWarning(counter, p);
}

void CValveHealth::showInitialWarning(Counter counter, double full)
{
    const double initial = m_heldWarnings[counter].initialFor(full);
    if (const ILinearGaugePtr& gauge = m_pCounterGauges[counter])
        gauge->setPointerPositionSilent(1, initial);
    setWindowText(Counters[counter].initialWarningEdit, NumberText::format("%.0f", initial));
}

void CValveHealth::OnFullWarningSpin(Counter counter)
{
    m_bCountersChanged = true;
    const CounterControls& controls = Counters[counter];
    const double value = spin(controls.fullWarningSpin)->value();
    setWindowText(controls.fullWarningEdit, NumberText::fromDouble(value));
    m_marks.pageText(controls.fullWarningEdit);
    // Set here, not left to the gauge's pointer event: a page without its
    // gauge still shows and applies it.
    showInitialWarning(counter, value);
    if (const ILinearGaugePtr& gauge = m_pCounterGauges[counter])
        gauge->setPointerPosition(2, value);
    setCounterFullScale(counter);
}

void CValveHealth::OnFullWarningKillFocus(Counter counter)
{
    const CounterControls& controls = Counters[counter];
    // A text the page does not take stays as typed, marked, moves nothing
    // and holds the group back; a number the spin already holds, or the none
    // the page showed, is the focus passing through, no edit. Any other
    // number is changed by the spin.
    if (m_marks.untouchedNone(controls.fullWarningEdit))
        return;
    const std::optional<double> typed = m_marks.check(controls.fullWarningEdit);
    if (!typed) {
        m_bCountersChanged = true;
        return;
    }
    const ISpinEditBoxPtr box = spin(controls.fullWarningSpin);
    box->setValue(*typed);
    // The pointer takes what the spin holds, so a full warning typed past
    // the spin's range is not shown, and then written, beyond it.
    if (const ILinearGaugePtr& gauge = m_pCounterGauges[counter])
        gauge->setPointerPosition(2, box->value());
    setWindowText(controls.fullWarningEdit, NumberText::format("%.0f", box->value()));
    setCounterFullScale(counter);
}

void CValveHealth::OnDeadbandSpin(Counter counter)
{
    m_bCountersChanged = true;
    const CounterControls& controls = Counters[counter];
    // The spin counts tenths of a percent; a fraction of one (from a value
    // set off the step) goes on the whole tenth the write holds.
    const ISpinEditBoxPtr box = spin(controls.deadbandSpin);
    const uint16_t tenths = deadbandTenths(box->value() / 10.0);
    box->setValueSilently(tenths);
    setWindowText(controls.deadbandEdit, NumberText::fromDouble(tenths / 10.0));
    m_marks.pageText(controls.deadbandEdit);
}

void CValveHealth::OnDeadbandKillFocus(Counter counter)
{
    const CounterControls& controls = Counters[counter];
    // A text the page does not take stays as typed, marked, moves nothing
    // and holds the group back; a number the spin already holds, or the none
    // the page showed, is no edit.
    if (m_marks.untouchedNone(controls.deadbandEdit))
        return;
    const std::optional<double> percent = m_marks.check(controls.deadbandEdit);
    if (!percent) {
        m_bCountersChanged = true;
        return;
    }
    spin(controls.deadbandSpin)->setValue(*percent * 10.0);
}

void CValveHealth::OnStrokeLengthSpin()
{
    m_bCountersChanged = true;
    m_bStrokeTyped = true;
    setWindowText(StrokeLengthEdit, NumberText::fromDouble(spin(StrokeLengthSpin)->value()));
    checkStroke();
}

bool CValveHealth::strokeTouched() const
{
    return m_bStrokeTyped || windowText(StrokeLengthEdit) != m_shownStroke;
}

void CValveHealth::OnStrokeLengthKillFocus()
{
    // The focus passing through is no edit of the stroke length.
    if (!strokeTouched())
        return;
    m_bCountersChanged = true;
    m_bStrokeTyped = true;
    // A text the device cannot take stays as typed, marked, and is not written.
    const std::optional<double> typed = m_marks.check(StrokeLengthEdit);
    if (!typed)
        return;
    const ISpinEditBoxPtr box = spin(StrokeLengthSpin);
    // The device keeps the stroke in hundredths: a typed 1.5 stays 1.5.
    const double stroke = strokeHundredths(*typed, box->min(), box->max()) * 0.01;
    setWindowText(StrokeLengthEdit, NumberText::fromDouble(stroke));
    box->setValue(stroke);
}

#include "moc_CValveHealth.cpp"
