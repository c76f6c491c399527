#include "CActuatorHealth.h"

#include "AppLog.h"
#include "DeviceData.h"
#include "IndicatorColours.h"
#include "MiscAccessors.h"
#include "PageControls.h"
#include "PageHelpers.h"
#include "ValidityMark.h"

#include "automation/NumberText.h"
#include "ui/TransactionScope.h"

#include <QAbstractButton>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace
{
using namespace IndicatorColour;
using namespace ActuatorHealthRules;
using PageControls::text;
}

CActuatorHealth::CActuatorHealth(PageContext& context, QWidget* parent)
    : StripPage(context, QStringLiteral("CActuatorHealth"), DialogId, StripTimer::OnActivation, parent)
    , m_zones { ZoneIndicator(*this, m_pGauges[Leak], FirstBlinkTimerId + Leak, FirstSettleTimerId + Leak),
        ZoneIndicator(*this, m_pGauges[Supply], FirstBlinkTimerId + Supply, FirstSettleTimerId + Supply),
        ZoneIndicator(*this, m_pGauges[Ratio], FirstBlinkTimerId + Ratio, FirstSettleTimerId + Ratio) }
    , m_marks(*this)
{
    buildPage(Template);
}

// ---------------------------------------------------------------------------
// Initial update

void CActuatorHealth::OnInitialUpdate()
{
    StripPage::OnInitialUpdate();
    createColourKeys();
    createGauges();
    createLeds();
    if (data().IsK40())
        disableLeakGroup();
    for (GroupState& group : m_groups)
        group.reload = true;
    connectHandlers();
    declareDeviceGroups();
    m_marks.add(LimitFields);
    setToolTips(StripToolTips);
    setToolTips(ToolTips);
    if (data().IsK40())
        setToolTips(SupplySensorToolTips);
}

void CActuatorHealth::createColourKeys()
{
    for (size_t k = 0; k < m_pColourKeys.size(); ++k) {
        m_pColourKeys[k] = CreateImageDisplayControl(this, controlScreenRect(ColourKeys[k].host),
            FirstColourKeyId + int(k), ColourKeys[k].picture, context().log());
    }
}

void CActuatorHealth::createGauges()
{
    for (const GaugeSetup& setup : Gauges) {
        ILinearGaugePtr gauge
            = CreateLinearGauge(this, controlScreenRect(setup.host), setup.id, setup.maximum, context().log());
        m_pGauges[setup.group] = gauge;
        if (!gauge)
            continue;
        for (int k = 0; k < setup.pointers; ++k)
            gauge->setPointerColor(gauge->addPointer(), setup.pointerColours[k]);
    }
}

void CActuatorHealth::createLeds()
{
    for (size_t k = 0; k < m_pTroubleLeds.size(); ++k) {
        m_pTroubleLeds[k]
            = CreateRoundLed(this, controlScreenRect(TroubleLeds[k].host), TroubleLeds[k].id, context().log());
    }
}

void CActuatorHealth::disableLeakGroup()
{
    // A group the model does not have shows no reading: no bar, no pointer,
    // no figure.
    m_pGauges[Leak]->showNoValue();
    showGroupPointers(Leak, false);
    m_pGauges[Leak]->setActive(false);
    for (int id : { LeakWarningEdit, LeakAlarmEdit, LeakEdit, NominalLeakEdit, LeakWarningSpin, LeakAlarmSpin })
        enableControl(id, false);
    for (int id : { LeakButton, FailSafeButton }) {
        enableControl(id, false);
        showControl(id, false);
    }
    m_pTroubleLeds[0]->setActive(false);
    showControl(FailSafeCaption, false);
    setWindowText(LeakGroupId, QStringLiteral("Actuator Pneumatic Leak(Not Available)"));
    enableControl(LeakGroupId, false);
    PageControls::setCaption(this, Port2Caption, QStringLiteral("Supply Pressure Sensor Out of Range"));
}

void CActuatorHealth::connectHandlers()
{
    for (const Limit& limit : Limits) {
        const int edit = limit.edit;
        const int spinId = limit.spin;
        onKillFocus(edit, "OnLimitEditKillFocus", [this, edit] { OnLimitEditKillFocus(edit); });
        on(controlAs<SpinEditBox>(spinId), &SpinEditBox::valueChanged, "OnLimitSpinChanged",
            [this, spinId](int) { OnLimitSpinChanged(spinId); });
    }
    for (int group = 0; group < GroupCount; ++group) {
        on(m_pGauges[static_cast<size_t>(group)], &LinearGauge::pointerMoved, "OnLimitPointerMoved",
            [this, group](int index) { OnLimitPointerMoved(Group(group), index); });
    }
    onClicked(ApplyButton, "OnApply", [this] { OnApply(); });
    onClicked(RetrieveButton, "OnRetrieve", [this] { OnRetrieve(); });
    for (int button : { LeakButton, SupplyButton, RatioButton, FailSafeButton, Port1Button, Port2Button })
        onClicked(button, "OnImplicationsButton", [this, button] { OnImplicationsButton(button); });
}

void CActuatorHealth::declareDeviceGroups()
{
    // The units come first: the leak and the supply are drawn in them, and
    // come back with them once the device answers again.
    addDeviceGroup({ "the pressure units", LiveTimerId, [this] { ReadPressureUnits(); }, [this] { return !m_units; }, {} });
    auto limitFields = [](Group group) {
        std::vector<int> fields;
        for (const Limit& limit : Limits) {
            if (limit.group == group) {
                fields.push_back(limit.edit);
                fields.push_back(limit.spin);
            }
        }
        return fields;
    };
    auto reloaded = [this](Group group, void (CActuatorHealth::*reload)()) {
        return [this, group, reload] {
            m_groups[group].reload = true;
            (this->*reload)();
        };
    };
    auto changedByUser = [this](Group group) { return [this, group] { return m_groups[group].changed; }; };
    if (leakServed())
        addDeviceGroup({ "the actuator pneumatic leak", LiveTimerId, reloaded(Leak, &CActuatorHealth::ReloadLeakLimits),
            [this] { return !given(Leak); }, limitFields(Leak), changedByUser(Leak) });
    addDeviceGroup({ "the supply pressure", LiveTimerId, reloaded(Supply, &CActuatorHealth::ReloadSupplyLimits),
        [this] { return !given(Supply) || !hasPressureScale(); }, limitFields(Supply), changedByUser(Supply) });
    addDeviceGroup({ "the actuator ratio", LiveTimerId, reloaded(Ratio, &CActuatorHealth::ReloadRatioLimits),
        [this] { return !given(Ratio); }, limitFields(Ratio), changedByUser(Ratio) });
}

ISpinEditBoxPtr CActuatorHealth::spin(int spinId) const
{
    return ISpinEditBoxPtr::fromObject(control(spinId));
}

// ---------------------------------------------------------------------------
// Page contract

void CActuatorHealth::ActivatePage()
{
    for (GroupState& group : m_groups)
        group.pointerEvents = true;
    StripPage::ActivatePage();
    // Every group is shown, scaled and later written as the device holds it
    // now: an actuator calibration changes the supply's full scale (long
    // 0x69), a unit chosen elsewhere the leak's and the supply's, and limits
    // kept from the last visit would be scaled by a full scale gone by.
    data().PressureUnitChanged = 0;
    // The live refresh must run even when one control of the first read fails.
    guard("ActivatePage", [this] {
        showDeviceGroups();
        // Its read gives way with the groups': the next tick repaints them.
        GiveWay::run([this] { RepaintTroubleLeds(); });
    });
    // The live values are drawn as they are read: the tick gives way to the
    // user between its reads, and the next tick reads them all again.
    every(LiveTimerId, LiveMs, "RefreshLiveValues", givingWay([this] { RefreshLiveValues(); }));
    for (GroupState& group : m_groups)
        group.changed = false;
}

void CActuatorHealth::readGroups()
{
    ReadPressureUnits();
    ReloadLeakLimits();
    ReloadSupplyLimits();
    ReloadRatioLimits();
    RepaintTroubleLeds();
}

// ---------------------------------------------------------------------------
// Retrieve and Apply

void CActuatorHealth::OnRetrieve()
{
    for (GroupState& group : m_groups)
        group.changed = false;
    showDeviceGroups();
    RepaintTroubleLeds();
}

void CActuatorHealth::OnApply()
{
    DeviceData& dd = data();
    // A group with a limit the page does not take is neither written nor shown
    // again: its limits stay on the page as typed, marked, the change pending.
    std::array<bool, GroupCount> held {};
    // A group whose read went unanswered shows no settings and has none of
    // the device's to go back beside the one the user changed: nothing of it
    // is written (what was typed stays, the change pending) until a showing
    // or a Retrieve reads it again.
    struct Unanswered {
        Group group;
        const char* write;
        const char* read;
        const char* named;
    };
    static constexpr Unanswered unanswered[] = {
        { Leak, "Write_Leak_Values", "Read_Leak_Values", "the leak limits" },
        { Supply, "Write_Supply_Pressure", "Read_Supply_Pressure", "the supply pressure limits" },
        { Ratio, "Write_ActRatio_Info", "Read_ActRatio_Info", "the actuator ratio limits" },
    };
    // Each with the read it lacked, as it stood then: the reads after the
    // writes may bring the units back.
    std::vector<std::pair<const Unanswered*, const char*>> notSent;
    for (const Unanswered& group : unanswered) {
        if (!m_groups[group.group].changed || given(group.group) || (group.group == Leak && !leakServed()))
            continue;
        notSent.emplace_back(&group, group.group != Ratio && !m_units ? "Read_Units" : group.read);
        held[group.group] = true;
    }
    held[Leak] = held[Leak]
        || (leakServed() && m_groups[Leak].changed
            && !m_marks.checkAll({ LeakWarningEdit, LeakAlarmEdit }, "Write_Leak_Values"));
    // Without the pressure scale the supply limits are shown empty: nothing
    // of them is checked, and none goes out.
    held[Supply] = held[Supply]
        || (m_groups[Supply].changed && hasPressureScale()
            && !m_marks.checkAll({ LowAlarmEdit, LowWarningEdit, HighWarningEdit }, "Write_Supply_Pressure"));
    held[Ratio] = held[Ratio]
        || (m_groups[Ratio].changed
            && !m_marks.checkAll({ InitialWarningEdit, FullWarningEdit }, "Write_ActRatio_Info"));
    auto typed = [this](int editId) { return m_marks.check(editId).value_or(0.0); };
    // A limit the user left alone goes back as the device gave it: its shown
    // text is rounded to the unit's tenths and would come back as another
    // word. A typed one goes as the word that holds it; a group with one no
    // word holds is held back as a marked one is (the ranges keep such a
    // value out, so this is the last guard, not the user's verdict).
    auto words = [&](Group group, const char* command, std::initializer_list<int> edits, auto wordOf) {
        std::vector<uint16_t> laid;
        for (int edit : edits) {
            const std::optional<uint16_t> untouched = untouchedWord(edit);
            const std::optional<uint16_t> word = untouched ? untouched : wordOf(typed(edit));
            if (!word) {
                const auto* field = std::find_if(std::begin(LimitFields), std::end(LimitFields),
                    [edit](const LimitFieldMarks::Field& each) { return each.edit == edit; });
                context().log().WriteLog(ValidityMark::notSent(
                    QString::fromLatin1(command), field->name, windowText(edit), m_marks.range(edit)));
                held[group] = true;
                return std::optional<std::vector<uint16_t>>();
            }
            laid.push_back(*word);
        }
        return std::optional<std::vector<uint16_t>>(laid);
    };
    std::array<bool, 3> writeLost {};
    if (leakServed() && m_groups[Leak].changed && !held[Leak]) {
        const auto leak = words(Leak, "Write_Leak_Values", { LeakWarningEdit, LeakAlarmEdit },
            [this](double value) { return leakWord(value, m_LeakUnitFactor); });
        if (leak && m_leakSettings) {
            auto laid = *m_leakSettings;
            laid[1] = (*leak)[0];
            laid[2] = (*leak)[1];
            dd.LeakValues = laid;
            writeLost[Leak] = !write(HartCommand::WriteLeakValues);
            m_groups[Leak].changed = false;
            m_groups[Leak].reload = true;
        }
    }
    if (m_groups[Supply].changed && !held[Supply]) {
        // Without the pressure scale every limit would go out as the largest word.
        if (hasPressureScale()) {
            const auto supply
                = words(Supply, "Write_Supply_Pressure", { HighWarningEdit, LowWarningEdit, LowAlarmEdit },
                    [this](double value) { return supplyWord(value, m_SupplyPressureFactor); });
            if (supply && m_supplySettings) {
                auto laid = *m_supplySettings;
                laid[2] = (*supply)[0];
                laid[3] = (*supply)[1];
                laid[4] = (*supply)[2];
                dd.SupplySettings = laid;
                writeLost[Supply] = !write(HartCommand::WriteSupplyPressure);
                m_groups[Supply].changed = false;
                m_groups[Supply].reload = true;
            }
        } else {
            context().log().WriteLog(QStringLiteral("Write_Supply_Pressure not sent: no pressure scale"));
        }
    }
    if (m_groups[Ratio].changed && !held[Ratio]) {
        const auto ratio = words(Ratio, "Write_ActRatio_Info", { InitialWarningEdit, FullWarningEdit },
            [](double value) { return ratioWord(value); });
        if (ratio && m_ratioSettings) {
            auto laid = *m_ratioSettings;
            laid[1] = (*ratio)[0];
            laid[2] = (*ratio)[1];
            dd.ActRatio = laid;
            writeLost[Ratio] = !write(HartCommand::WriteActRatioInfo);
            m_groups[Ratio].changed = false;
            m_groups[Ratio].reload = true;
        }
    }
    RefreshStrip();
    for (size_t group = 0; group < m_groups.size(); ++group) {
        // A write the device did not answer leaves its words unknown: the
        // group is read again rather than shown as written.
        m_groups[group].cached = !writeLost[group];
        if (held[group])
            m_groups[group].changed = false; // not shown again below
    }
    readGroups();
    for (size_t group = 0; group < m_groups.size(); ++group) {
        m_groups[group].cached = false;
        if (held[group])
            m_groups[group].changed = true;
    }
    const QString names[]
        = { QStringLiteral("the Apply of the leak limits"), QStringLiteral("the Apply of the supply pressure limits"),
              QStringLiteral("the Apply of the actuator ratio limits") };
    const bool shownNow[] = { m_leakSettings.has_value(), m_supplySettings.has_value(), m_ratioSettings.has_value() };
    const HartCommand writes[]
        = { HartCommand::WriteLeakValues, HartCommand::WriteSupplyPressure, HartCommand::WriteActRatioInfo };
    // What was typed stays on the page; the user must not take it as applied.
    for (const auto& [group, missing] : notSent)
        tellApplyNotSent("OnApply", QString::fromLatin1(group->named), group->write, missing);
    for (size_t group = 0; group < m_groups.size(); ++group) {
        if (writeLost[group])
            tellWriteNotTaken(
                "OnApply", writes[group], names[group], shownNow[group] ? DeviceHoldsShown : DeviceHoldsNotRead);
    }
}

// ---------------------------------------------------------------------------
// Units and trouble-shooting LEDs

void CActuatorHealth::ReadPressureUnits()
{
    // The leak and the supply are shown and written in the unit the device
    // answers now; a unit an earlier read left may have been changed since.
    m_units = read(HartCommand::ReadUnits) ? data().Units : std::nullopt;
    const bool leakCaption = !data().IsK40();
    m_LeakUnitFactor = 1.0;
    // Without the unit answered no nominal leak is shown: its figure is the
    // unit's. Nor does the caption name a unit the device did not give.
    setWindowText(NominalLeakEdit, m_units && leakCaption ? QStringLiteral("0.1") : QString());
    if (leakCaption)
        setWindowText(LeakGroupId,
            m_units ? QStringLiteral("Actuator Pneumatic Leak (scfm)") : QStringLiteral("Actuator Pneumatic Leak"));
    const UnitScales* scales = answeredScales();
    setUnitRanges(scales);
    if (!scales) {
        m_pGauges[Supply]->setScaleMax(100.0);
        setSupplyRange();
        return;
    }
    m_LeakUnitFactor = scales->leakFactor;
    if (leakCaption)
        setWindowText(NominalLeakEdit, text(scales->nominalLeak));
    m_pGauges[Leak]->setScaleMax(scales->leakMaximum);
    spin(LeakWarningSpin)->setMax(scales->leakSpinMaximum[0]);
    spin(LeakAlarmSpin)->setMax(scales->leakSpinMaximum[1]);
    m_pGauges[Supply]->setScaleMax(scales->supplyMaximum);
    spin(LowAlarmSpin)->setMax(scales->supplySpinMaximum[0]);
    spin(LowWarningSpin)->setMax(scales->supplySpinMaximum[1]);
    spin(HighWarningSpin)->setMax(scales->supplySpinMaximum[2]);
    setSupplyRange();
    if (leakCaption)
        setWindowText(LeakGroupId, text(scales->leakCaption));
}

const ActuatorHealthRules::UnitScales* CActuatorHealth::answeredScales() const
{
    // A unit an earlier read left is no unit of the device's now.
    return m_units ? unitScales(m_units->PressureUnit) : nullptr;
}

void CActuatorHealth::setUnitRanges(const UnitScales* scales)
{
    // The leak as far as its device word reaches, in the leak's unit. The
    // word counts thousandths of an scfm, so in scfm a finer value would be
    // cut; in slm one count is 0.0283, no decimal step, and any value is
    // taken.
    const double leakFactor = scales ? scales->leakFactor : 1.0;
    const FieldRange leak { 0.0, 65.535 * leakFactor, leakFactor == 1.0 ? FieldStep::Thousandths : FieldStep::Any };
    m_marks.setRange(LeakWarningEdit, leak);
    m_marks.setRange(LeakAlarmEdit, leak);
}

void CActuatorHealth::setSupplyRange()
{
    // A supply limit is a share of the full scale in a word that ends at
    // 655.35 %: on a small scale (20 psi) a value inside the gauge (140 psi)
    // would be written as the word's end (131.07 psi), so it is refused as
    // typed. The limits are shown and stepped in tenths of the unit, so a
    // finer one is refused rather than written and then shown as another
    // value.
    const UnitScales* scales = answeredScales();
    const double gauge = scales ? scales->supplyMaximum : 100.0;
    const double most = supplyMost(gauge, m_SupplyPressureFactor);
    for (int edit : { LowAlarmEdit, LowWarningEdit, HighWarningEdit })
        m_marks.setRange(edit, FieldRange { 0.0, most, FieldStep::Tenths });
    if (!scales)
        return;
    // The arrows stop where typing does, each spin as far below the top as
    // on the full gauge.
    const double below = std::max(0.0, scales->supplySpinMaximum[2] - std::round(most * 10.0));
    spin(LowAlarmSpin)->setMax(scales->supplySpinMaximum[0] - below);
    spin(LowWarningSpin)->setMax(scales->supplySpinMaximum[1] - below);
    spin(HighWarningSpin)->setMax(scales->supplySpinMaximum[2] - below);
}

void CActuatorHealth::RepaintTroubleLeds()
{
    // Unanswered, the history an earlier read left is no trouble of now:
    // the LEDs are grey rather than show it.
    const auto& history = readWords(HartCommand::ReadErrorHist, &DeviceData::ErrorHistory);
    for (size_t k = 0; k < 3; ++k) {
        if (!history) {
            m_pTroubleLeds[k]->showNoValue();
            continue;
        }
        const bool on[3] = { ((*history)[2] & 0x02) != 0, ((*history)[5] & 0x08) != 0, ((*history)[5] & 0x10) != 0 };
        m_pTroubleLeds[k]->setLitColor(on[k] ? Yellow : Green);
        m_pTroubleLeds[k]->setLit(true);
    }
}

// ---------------------------------------------------------------------------
// Live values and group reloads

bool CActuatorHealth::leakServed() const
{
    return !data().IsK40();
}

bool CActuatorHealth::given(Group group) const
{
    switch (group) {
    case Leak:
        return m_units && m_leakSettings.has_value();
    case Supply:
        return m_units && m_supplySettings.has_value();
    case Ratio:
        return m_ratioSettings.has_value();
    default:
        return false;
    }
}

void CActuatorHealth::showGroupWithoutSettings(Group group)
{
    for (const Limit& limit : Limits) {
        if (limit.group != group)
            continue;
        setWindowText(limit.edit, QString());
        m_marks.clear(limit.edit);
        m_deviceWords[static_cast<size_t>(&limit - Limits)].reset();
        // The spin's field would still show the limit an earlier read gave.
        spin(limit.spin)->showNoValue();
        m_pGauges[group]->setPointerVisible(limit.pointer, false);
    }
    m_zones[group].showNoValue();
}

void CActuatorHealth::showGroupPointers(Group group, bool visible)
{
    for (const Limit& limit : Limits) {
        if (limit.group == group)
            m_pGauges[group]->setPointerVisible(limit.pointer, visible);
    }
}

void CActuatorHealth::showLeakValue(const std::optional<std::array<uint16_t, 4>>& leak)
{
    const ILinearGaugePtr& gauge = m_pGauges[Leak];
    if (!leak || !m_units) {
        setWindowText(LeakEdit, QString());
        gauge->showNoValue();
        m_zones[Leak].showNoValue();
        return;
    }
    gauge->setValue((*leak)[0] * 0.001 * m_LeakUnitFactor);
    setWindowText(LeakEdit, NumberText::fromDouble(gauge->value()));
}

void CActuatorHealth::showSupplyValue(const std::optional<std::array<uint32_t, 7>>& supplyWords)
{
    if (!supplyWords || !m_units || !hasPressureScale()) {
        setWindowText(SupplyEdit, QString());
        m_pGauges[Supply]->showNoValue();
        // Nor is the supply in any zone: the last one shown was judged by
        // a scale the device may no longer hold.
        m_zones[Supply].showNoValue();
        return;
    }
    const double supply = (*supplyWords)[0] * 0.01 * 0.01 * m_SupplyPressureFactor;
    setWindowText(SupplyEdit, NumberText::format("%5.2f", supply));
    m_pGauges[Supply]->setValue(supply);
}

void CActuatorHealth::showRatioValue(const std::optional<std::array<uint16_t, 4>>& ratioWords)
{
    if (!ratioWords) {
        setWindowText(RatioEdit, QString());
        m_pGauges[Ratio]->showNoValue();
        m_zones[Ratio].showNoValue();
        return;
    }
    const double ratio = (*ratioWords)[0] * 0.01;
    setWindowText(RatioEdit, NumberText::fromDouble(ratio));
    m_pGauges[Ratio]->setValue(ratio);
}

void CActuatorHealth::RefreshLiveValues()
{
    if (leakServed())
        readLiveValue(Leak);
    readLiveValue(Supply);
    readLiveValue(Ratio);
    RepaintTroubleLeds();
}

void CActuatorHealth::readLiveValue(Group group)
{
    // The live value is shown only from an answered read; the limits stay
    // as the group's last read gave them, and a group without them is in
    // no zone. A group shown without its settings the kit reads again
    // before this tick.
    bool answered = false;
    switch (group) {
    case Leak: {
        const auto& leak = readWords(HartCommand::ReadLeakValues, &DeviceData::LeakValues);
        answered = leak.has_value();
        showLeakValue(leak);
        break;
    }
    case Supply: {
        const auto& supply = readWords(HartCommand::ReadSupplyPressure, &DeviceData::SupplySettings);
        answered = supply.has_value();
        showSupplyValue(supply);
        break;
    }
    case Ratio: {
        const auto& ratio = readWords(HartCommand::ReadActRatioInfo, &DeviceData::ActRatio);
        answered = ratio.has_value();
        showRatioValue(ratio);
        break;
    }
    default:
        return;
    }
    if (answered && given(group) && (group != Supply || hasPressureScale()))
        checkGroup(group);
}

double CActuatorHealth::limitValue(int editId)
{
    if (const std::optional<double> typed = m_marks.range(editId).take(WindowNumber(control(editId))))
        return *typed;
    const Limit* limit = limitOf(Limits, editId);
    return spin(limit->spin)->value() * limit->spinScale;
}

void CActuatorHealth::checkGroup(Group group)
{
    auto edit = [this](int id) { return limitValue(id); };
    switch (group) {
    case Leak:
        CheckLeakLimits(edit(LeakWarningEdit), edit(LeakAlarmEdit));
        break;
    case Supply:
        CheckSupplyLimits(edit(LowAlarmEdit), edit(LowWarningEdit), edit(HighWarningEdit));
        break;
    case Ratio:
        CheckRatioLimits(edit(InitialWarningEdit), edit(FullWarningEdit));
        break;
    default:
        break;
    }
}

// A limit from the device: its spin takes it (the spin's handler fills the
// edit), its pointer moves to it silently.
void CActuatorHealth::setLimit(int editId, double value)
{
    const Limit* limit = limitOf(Limits, editId);
    // A supply spin counts the tenths its edit shows: from a device value
    // finer than that (60.12) it stands on the tenth shown (60.1), so its
    // arrows step to values the page takes.
    const double steps = value / limit->spinScale;
    spin(limit->spin)->setValueSilently(limit->group == Supply ? std::round(steps) : steps);
    OnLimitSpinChanged(limit->spin);
    m_pGauges[limit->group]->setPointerPositionSilent(limit->pointer, value);
    // The device's own limit goes back as it came, whatever the page's range.
    m_marks.shown(editId, value);
    m_marks.clear(editId);
}

void CActuatorHealth::keepDeviceWord(int editId, uint16_t word)
{
    const auto index = static_cast<size_t>(limitOf(Limits, editId) - Limits);
    m_deviceWords[index] = DeviceWord { word, windowText(editId) };
    // The text as shown is the page's own: the marks take it as it stands.
    m_marks.pageText(editId);
}

std::optional<uint16_t> CActuatorHealth::untouchedWord(int editId) const
{
    const auto index = static_cast<size_t>(limitOf(Limits, editId) - Limits);
    const std::optional<DeviceWord>& kept = m_deviceWords[index];
    // Typed, spun or dragged, the edit shows another text: the user's value
    // counts. The text shown typed again, blanks aside, is the device's word.
    if (!kept || !TypedAsShown(windowText(editId), kept->shown))
        return std::nullopt;
    return kept->word;
}

void CActuatorHealth::ReloadLeakLimits()
{
    GroupState& state = m_groups[Leak];
    if (!leakServed() || !(state.reload || state.changed))
        return;
    // After an Apply the words are those just written; otherwise only the
    // device's answer gives them.
    if (!state.cached)
        m_leakSettings = readWords(HartCommand::ReadLeakValues, &DeviceData::LeakValues);
    else if (m_leakSettings)
        m_leakSettings = data().LeakValues;
    showLeakValue(m_leakSettings);
    state.reload = false;
    state.changed = false;
    if (!given(Leak)) {
        showGroupWithoutSettings(Leak);
        return;
    }
    showGroupPointers(Leak, true);
    const auto& leak = *m_leakSettings;
    setLimit(LeakWarningEdit, leak[1] * 0.001 * m_LeakUnitFactor);
    setLimit(LeakAlarmEdit, leak[2] * 0.001 * m_LeakUnitFactor);
    keepDeviceWord(LeakWarningEdit, leak[1]);
    keepDeviceWord(LeakAlarmEdit, leak[2]);
    checkGroup(Leak);
    // Shown from the device: the spins' handlers above made no change of the user's.
    state.reload = false;
    state.changed = false;
}

void CActuatorHealth::ReloadSupplyLimits()
{
    GroupState& state = m_groups[Supply];
    if (!(state.reload || state.changed))
        return;
    // Only the device's answer scales the supply: a figure read before may
    // be one an actuator calibration has changed since, and the limits would
    // be shown and written by it. Without an answer there is no scale (0).
    m_SupplyPressureFactor = context().misc().ReadMiscLong69().value_or(0.0f);
    setSupplyRange();
    if (!state.cached)
        m_supplySettings = readWords(HartCommand::ReadSupplyPressure, &DeviceData::SupplySettings);
    else if (m_supplySettings)
        m_supplySettings = data().SupplySettings;
    showSupplyValue(m_supplySettings);
    state.reload = false;
    state.changed = false;
    if (!given(Supply)) {
        setWindowText(NominalSupplyEdit, QString());
        showGroupWithoutSettings(Supply);
        return;
    }
    const auto& supply = *m_supplySettings;
    setWindowText(NominalSupplyEdit, NumberText::fromDouble(supply[1] * 0.01));
    const int edits[3] = { LowAlarmEdit, LowWarningEdit, HighWarningEdit };
    const size_t words[3] = { 4, 3, 2 };
    // No figure at all rather than one by a scale the device did not give:
    // an empty limit cannot be taken for the device's.
    if (!hasPressureScale()) {
        showGroupWithoutSettings(Supply);
        return;
    }
    showGroupPointers(Supply, true);
    for (int k = 0; k < 3; ++k) {
        const double value = supply[words[k]] * 0.01 * 0.01 * m_SupplyPressureFactor;
        setLimit(edits[k], value);
        setWindowText(edits[k], NumberText::format("%5.1f", value));
        keepDeviceWord(edits[k], static_cast<uint16_t>(supply[words[k]]));
    }
    checkGroup(Supply);
    // Shown from the device: the spins' handlers above made no change of the user's.
    state.reload = false;
    state.changed = false;
}

void CActuatorHealth::ReloadRatioLimits()
{
    GroupState& state = m_groups[Ratio];
    if (!(state.reload || state.changed))
        return;
    if (!state.cached)
        m_ratioSettings = readWords(HartCommand::ReadActRatioInfo, &DeviceData::ActRatio);
    else if (m_ratioSettings)
        m_ratioSettings = data().ActRatio;
    showRatioValue(m_ratioSettings);
    state.reload = false;
    state.changed = false;
    if (!given(Ratio)) {
        showGroupWithoutSettings(Ratio);
        return;
    }
    showGroupPointers(Ratio, true);
    const auto& ratio = *m_ratioSettings;
    const double initial = ratio[1] * 0.01;
    const double full = ratio[2] * 0.01;
    setLimit(InitialWarningEdit, initial);
    setLimit(FullWarningEdit, full);
    setWindowText(InitialWarningEdit, NumberText::format("%5.1f", initial));
    setWindowText(FullWarningEdit, NumberText::format("%5.1f", full));
    keepDeviceWord(InitialWarningEdit, ratio[1]);
    keepDeviceWord(FullWarningEdit, ratio[2]);
    checkGroup(Ratio);
    // Shown from the device: the spins' handlers above made no change of the user's.
    state.reload = false;
    state.changed = false;
}

// ---------------------------------------------------------------------------
// The user's three ways of changing a limit

void CActuatorHealth::OnLimitSpinChanged(int spinId)
{
    const Limit* limit = limitOf(Limits, spinId);
    const double value = spin(spinId)->value() * limit->spinScale;
    setWindowText(limit->edit, NumberText::fromDouble(value));
    m_pGauges[limit->group]->setPointerPositionSilent(limit->pointer, value);
    if (spinId == InitialWarningSpin)
        CheckRatioLimits(value, spin(FullWarningSpin)->value() * 0.1);
    m_groups[limit->group].changed = true;
}

void CActuatorHealth::OnLimitEditKillFocus(int editId)
{
    const Limit* limit = limitOf(Limits, editId);
    // A none left as the page showed it is no entry and no change.
    if (m_marks.untouchedNone(editId))
        return;
    m_groups[limit->group].changed = true;
    // A text that is not a number in the limit's range stays as typed,
    // marked, and moves nothing.
    const std::optional<double> typed = m_marks.check(editId);
    if (!typed)
        return;
    const ISpinEditBoxPtr box = spin(limit->spin);
    double value = *typed;
    // The typed text stays as it is (Apply writes it); only the spin and
    // the pointer stop at the spin's maximum.
    if (limit->group != Leak)
        value = std::min(value, box->max() * limit->spinScale);
    box->setValueSilently(value / limit->spinScale);
    m_pGauges[limit->group]->setPointerPositionSilent(limit->pointer, value);
}

void CActuatorHealth::OnLimitPointerMoved(Group group, int index)
{
    GroupState& state = m_groups[group];
    const Limit* moved = limitAt(Limits, group, index);
    if (!state.pointerEvents || !moved)
        return;
    state.changed = true;
    const ILinearGaugePtr& gauge = m_pGauges[group];
    const double top = std::max(gauge->scaleMin(), gauge->scaleMax());
    const double position = std::clamp(gauge->pointerPosition(index), gauge->scaleMin(), top);
    gauge->setPointerPositionSilent(index, position);
    const char* format = group == Leak ? "%.2f" : "%.1f";
    auto show = [&](const Limit* limit, double value) {
        const double steps = value / limit->spinScale;
        spin(limit->spin)->setValueSilently(group == Supply ? std::round(steps) : steps);
        setWindowText(limit->edit, NumberText::format(format, value));
    };
    for (const Push& push : pushes()) {
        if (push.group != group || push.moved != index)
            continue;
        // A limit shown as none (the device did not give it) is no limit
        // to push: it stays none.
        const Limit* neighbour = limitAt(Limits, group, push.neighbour);
        if (!neighbour || spin(neighbour->spin)->showsNoValue())
            continue;
        std::optional<double> pushed = pushedTo(push, position, gauge->pointerPosition(push.neighbour));
        if (!pushed)
            continue;
        // The leak alarm may stand just past the scale's end; the others stop there.
        if (group != Leak)
            pushed = std::clamp(*pushed, gauge->scaleMin(), top);
        gauge->setPointerPositionSilent(push.neighbour, *pushed);
        show(neighbour, *pushed);
    }
    show(moved, position);
}

// ---------------------------------------------------------------------------
// Limit colours and blinking

void CActuatorHealth::CheckLeakLimits(double warning, double alarm)
{
    showIndicator(Leak, leakColour(m_pGauges[Leak]->value(), warning, alarm));
}

void CActuatorHealth::CheckRatioLimits(double initialWarning, double fullWarning)
{
    showIndicator(Ratio, ratioColour(m_pGauges[Ratio]->value(), initialWarning, fullWarning));
}

void CActuatorHealth::CheckSupplyLimits(double lowAlarm, double lowWarning, double highWarning)
{
    if (const auto colour = supplyColour(m_pGauges[Supply]->value(), lowAlarm, lowWarning, highWarning))
        showIndicator(Supply, *colour);
}

void CActuatorHealth::showIndicator(Group group, uint32_t colour)
{
    m_zones[group].show(colour);
}

// ---------------------------------------------------------------------------
// Implications and possible solutions

void CActuatorHealth::OnImplicationsButton(int buttonId)
{
    if (buttonId != Port2Button) {
        PageControls::showHelpRow(this, buttonId, Implications, ImplicationsEdit, SolutionsEdit);
        return;
    }
    // Port 2 is the supply sensor on the smaller model: one row, two texts.
    auto* button = controlAs<QAbstractButton>(buttonId);
    if (!button || !button->isChecked())
        return;
    setWindowText(ImplicationsEdit, text(data().IsK40() ? SupplyPortImplication : Port2Implication));
    setWindowText(SolutionsEdit, text(SensorSolution));
}

#include "moc_CActuatorHealth.cpp"
