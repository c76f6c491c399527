#include "CValveHealthToleranceSettings.h"

#include "AppLog.h"
#include "DeviceData.h"
#include "IndicatorColours.h"
#include "PageControls.h"
#include "PageHelpers.h"

#include "automation/NumberText.h"

#include <QAbstractButton>

#include <cmath>

namespace
{
using namespace FrictionRules;

FrictionLimitControls::Limits limitControls()
{
    FrictionLimitControls::Limits out {};
    for (size_t k = 0; k < out.size(); ++k) {
        const CValveHealthToleranceSettings::Limit& limit = CValveHealthToleranceSettings::Limits[k];
        out[k] = { limit.pointer, limit.edit, limit.spin, limit.mark, limit.word };
    }
    return out;
}
}

CValveHealthToleranceSettings::CValveHealthToleranceSettings(PageContext& context, QWidget* parent)
    : StripPage(context, QStringLiteral("CValveHealthToleranceSettings"), DialogId, StripTimer::OnActivation, parent)
    , m_limits(*this, m_pGauge, limitControls(), BlinkTimerId, SettleTimerId)
{
    buildPage(Template);
}

// ---------------------------------------------------------------------------
// Initial update

void CValveHealthToleranceSettings::OnInitialUpdate()
{
    StripPage::OnInitialUpdate();
    m_pGauge = CreateLinearGauge(this, controlScreenRect(FrictionGaugeHost), FrictionGaugeId, 10000.0, context().log());
    if (m_pGauge) {
        for (const Limit& limit : Limits) {
            const int index = m_pGauge->addPointer();
            m_pGauge->setPointerColor(index, limit.colour);
            m_pGauge->setPointerDraggable(index, true);
        }
    }
    for (size_t k = 0; k < m_pColourKeys.size(); ++k) {
        m_pColourKeys[k] = CreateImageDisplayControl(
            this, controlScreenRect(Limits[k].keyHost), FirstColourKeyId + int(k), Limits[k].picture, context().log());
    }
    m_bFrictionChanged = false;
    m_bFrictionReload = true;
    connectHandlers();
    m_limits.followTypedLimits();
    declareDeviceGroups();
    setToolTips(StripToolTips);
    setToolTips(ToolTips);
}

void CValveHealthToleranceSettings::connectHandlers()
{
    for (const PresetButton& row : Presets) {
        const Preset preset = row.preset;
        onClicked(row.button, "OnPreset", [this, preset] { OnPreset(preset); });
    }
    onClicked(ApplyButton, "OnApply", [this] { OnApply(); });
    onClicked(RetrieveButton, "OnRetrieve", [this] { OnRetrieve(); });
    for (const Limit& limit : Limits) {
        const int pointer = limit.pointer;
        onKillFocus(limit.edit, "OnKillFocusLimit", [this, pointer] { OnLimitKillFocus(pointer); });
        on(spin(pointer), &SpinEditBox::valueChanged, "OnLimitSpin", [this, pointer](int) { OnLimitSpin(pointer); });
    }
    on(m_pGauge, &LinearGauge::pointerMoved, "OnFrictionGaugePointer",
        [this](int index) { OnFrictionGaugePointer(index); });
}

void CValveHealthToleranceSettings::declareDeviceGroups()
{
    // Either group shown as none is asked again with the friction value until
    // the device answers; the limits not while the user is at work in them.
    // A control of the limits that fails leaves the supply, the actuator area
    // and the unit to be read all the same.
    addDeviceGroup({ "the friction limits", FrictionValueTimerId,
        [this] {
            guard("RefreshFriction", [this] {
                m_bFrictionReload = true;
                RefreshFriction();
                ShowAppliedPreset();
            });
        },
        [this] { return !m_limits.deviceLimitsShown(); }, m_limits.fields(), [this] { return m_bFrictionChanged; } });
    addDeviceGroup({ "the nominal supply and the actuator size", FrictionValueTimerId,
        [this] { ShowSupplyAndActuator(); }, [this] { return !m_nominalShown || !m_actuatorSizeShown; }, {} });
}

// ---------------------------------------------------------------------------
// Page contract

void CValveHealthToleranceSettings::ActivatePage()
{
    StripPage::ActivatePage();
    setWindowText(ImplicationsEdit, QString());
    m_bFrictionEventsOn = true;
    ClearPresetButtons();
    // The limits are shown as the device holds them now: Valve Health's
    // Apply writes the same four words, and a visit that kept the last ones
    // shown would write them back over the device's at the next Apply.
    showDeviceGroups();
    // Leaving the page stopped the zone's timers, perhaps mid-blink with the
    // pointer dark, and a visit that reloads nothing would not arm them again.
    guard("ActivatePage", [this] { m_limits.pageShown(); });
    every(ZoneTimerId, ZoneMs, "UpdateFrictionZone", [this] { UpdateFrictionZone(); });
    every(FrictionValueTimerId, FrictionValueMs, "RefreshFrictionValue", [this] { RefreshFrictionValue(); });
}

void CValveHealthToleranceSettings::ShowSupplyAndActuator()
{
    // Each figure only from its read's answer: no figure rather than one an
    // earlier read left.
    DeviceData& dd = data();
    const auto& supply = readWords(HartCommand::ReadSupplyPressure, &DeviceData::SupplySettings);
    const auto& actuator = readWords(HartCommand::ReadActuator, &DeviceData::Actuator);
    m_actuatorSizeShown = actuator.has_value();
    setWindowText(ActuatorSizeEdit, actuator ? NumberText::fromDouble(actuator->Area * 0.1) : QString());
    const bool unitRead = read(HartCommand::ReadUnits) && dd.Units;
    // A figure without its unit is no figure, and a unit without its figure
    // says nothing: the nominal value shows both or neither.
    m_nominalShown = supply && unitRead;
    setWindowText(NominalValueEdit, m_nominalShown ? NumberText::fromDouble((*supply)[1] * 0.01) : QString());
    setWindowText(PressureUnitLabel, m_nominalShown ? dd.Units->PressureUnitLabel : QString());
}

// ---------------------------------------------------------------------------
// Reading and showing the limits

void CValveHealthToleranceSettings::RefreshFriction()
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
    setWindowText(ImplicationsEdit, QString());
    every(ZoneTimerId, ZoneMs, "UpdateFrictionZone", [this] { UpdateFrictionZone(); });
    m_bFrictionReload = false;
    m_bFrictionChanged = false;
}

void CValveHealthToleranceSettings::ShowFrictionSettings()
{
    if (!m_frictionSettings) {
        // The presets' base is the friction found with the limits: none
        // found, no preset goes on from what an earlier read gave.
        m_dFrictionValue = std::numeric_limits<double>::quiet_NaN();
        setWindowText(CurrentValueEdit, QString());
        m_limits.showNoValue();
        m_limits.showNoLimits();
        return;
    }
    const auto& words = *m_frictionSettings;
    m_dFrictionValue = m_limits.showValue(words[0]);
    setWindowText(CurrentValueEdit, NumberText::fromDouble(m_dFrictionValue));
    m_limits.showDeviceLimits(words);
    UpdateFrictionZone();
    m_limits.setFullScale(words[3]);
}

void CValveHealthToleranceSettings::RefreshFrictionValue()
{
    const auto& friction = readWords(HartCommand::ReadFrictionSettings, &DeviceData::FrictionSettings);
    if (!friction) {
        setWindowText(CurrentValueEdit, QString());
        m_limits.showNoValue();
        return;
    }
    setWindowText(CurrentValueEdit, NumberText::fromDouble(m_limits.showValue((*friction)[0])));
    UpdateFrictionZone();
}

void CValveHealthToleranceSettings::UpdateFrictionZone()
{
    m_limits.updateZone();
}

void CValveHealthToleranceSettings::ClearPresetButtons()
{
    uncheckRadioGroup(TightButton);
}

void CValveHealthToleranceSettings::ShowAppliedPreset()
{
    if (!m_AppliedPreset || !m_frictionSettings)
        return;
    const auto& words = *m_frictionSettings;
    for (size_t k = 0; k < m_AppliedLimitWords.size(); ++k) {
        if (words[Limits[k].word] != m_AppliedLimitWords[k])
            return;
    }
    for (const PresetButton& row : Presets) {
        if (row.preset != *m_AppliedPreset)
            continue;
        // Shown as chosen, not chosen again: the limits stay as the device holds them.
        if (auto* button = controlAs<QAbstractButton>(row.button))
            button->setChecked(true);
    }
}

// ---------------------------------------------------------------------------
// Apply and Retrieve

void CValveHealthToleranceSettings::OnApply()
{
    // Limits the device did not give are no edit of them: the spins would
    // write the values an earlier read left over the device's. What was
    // typed stays, the change pending, until a showing or a Retrieve reads
    // the limits again (the timer leaves limits the user is at work in alone).
    if (m_bFrictionChanged && !m_limits.deviceLimitsShown()) {
        tellApplyNotSent("OnApply", QStringLiteral("the friction alarm and warning limits"), "Write_Friction_Settings",
            "Read_Friction_Settings");
        return;
    }
    // Limits typed as something the page does not take stay on the page as
    // typed, marked, and are not written.
    if (m_bFrictionChanged && !m_limits.typedLimitsHold("Write_Friction_Settings"))
        return;
    bool writeLost = false;
    if (m_bFrictionChanged) {
        // The words the page does not edit go back as the device gave them.
        DeviceData& dd = data();
        dd.FrictionSettings = m_frictionSettings;
        if (dd.FrictionSettings)
            m_limits.layDeviceLimits(*dd.FrictionSettings);
        writeLost = !write(HartCommand::WriteFrictionSettings);
    }
    const auto& written = data().FrictionSettings;
    if (m_bFrictionChanged && !writeLost && written) {
        DeviceData& dd = data();
        m_AppliedPreset.reset();
        for (const PresetButton& row : Presets) {
            const auto* button = controlAs<QAbstractButton>(row.button);
            if (button && button->isChecked())
                m_AppliedPreset = row.preset;
        }
        for (size_t k = 0; k < m_AppliedLimitWords.size(); ++k)
            m_AppliedLimitWords[k] = (*written)[Limits[k].word];
        m_bFrictionChanged = false;
        m_bFrictionReload = true;
        dd.FrictionLimitsApplied = 1;
    }
    if (writeLost) {
        m_bFrictionChanged = false;
        m_bFrictionReload = true;
    }
    // A write the device did not answer leaves the limits unknown: they are
    // read again rather than shown as written, and nothing counts as applied.
    m_bSkipFrictionRead = !writeLost;
    // The skip must end even when a control of the redisplay fails.
    guard("OnApply", [this] { RefreshFriction(); });
    m_bSkipFrictionRead = false;
    if (writeLost)
        tellWriteNotTaken("OnApply", HartCommand::WriteFrictionSettings,
            QStringLiteral("the Apply of the friction alarm and warning limits"),
            m_limits.deviceLimitsShown() ? DeviceHoldsShown : DeviceHoldsNotRead);
}

void CValveHealthToleranceSettings::OnRetrieve()
{
    m_bFrictionChanged = false;
    m_bFrictionReload = true;
    RefreshFriction();
    ClearPresetButtons();
}

// ---------------------------------------------------------------------------
// The user's ways of changing a limit

void CValveHealthToleranceSettings::OnPreset(Preset preset)
{
    const PresetButton* row = nullptr;
    for (const PresetButton& candidate : Presets) {
        if (candidate.preset == preset)
            row = &candidate;
    }
    auto* button = controlAs<QAbstractButton>(row->button);
    if (!button || !button->isChecked())
        return;
    // A preset is a share of the friction found with the limits: with none
    // answered there is nothing to take it from, and the limits stay none.
    if (std::isnan(m_dFrictionValue)) {
        ClearPresetButtons();
        return;
    }
    setWindowText(ImplicationsEdit, PageControls::text(row->implications));
    // Computed once, on the whole pounds Apply writes (cut, as the spins'
    // values are written) and in the order the moves below keep (a small
    // friction gives limits that meet), so what the edits show is what goes out.
    FrictionRules::Limits limits = presetLimits(preset, m_dFrictionValue);
    for (double& limit : limits)
        limit = FrictionLimitControls::written(limit);
    limits = holdInOrder(limits, m_limits.scaleMin());
    m_limits.setFullScale(at(limits, HighAlarm));
    if (m_pGauge) {
        for (int pointer : { LowWarning, LowAlarm, HighWarning, HighAlarm })
            m_pGauge->setPointerPosition(pointer, at(limits, pointer));
    }
    for (int pointer = LowAlarm; pointer <= HighAlarm; ++pointer)
        spin(pointer)->setValue(at(limits, pointer));
    for (int pointer = LowAlarm; pointer <= HighAlarm; ++pointer)
        setWindowText(m_limits.limit(pointer).edit, NumberText::format("%.0f", at(limits, pointer)));
    // The moves above ran their own rules against the high alarm as it stood
    // before it was pushed (silently) to its new value, and took the scale
    // back with them: the gauge is drawn for the new high alarm.
    m_limits.setFullScale(at(limits, HighAlarm));
    // A preset that matches the limits shown still counts as the user's choice.
    m_bFrictionChanged = true;
    button->setChecked(true);
}

void CValveHealthToleranceSettings::OnLimitKillFocus(int pointer)
{
    // The focus passing through a limit, or the limit retyped as it stands, is
    // no edit: the limits stay unchanged and a chosen preset stays chosen.
    if (!m_limits.editLeft(pointer))
        return;
    m_bFrictionChanged = true;
    ClearPresetButtons();
}

void CValveHealthToleranceSettings::OnLimitSpin(int pointer)
{
    m_bFrictionChanged = true;
    m_limits.spinChanged(pointer);
    ClearPresetButtons();
}

void CValveHealthToleranceSettings::OnFrictionGaugePointer(int index)
{
    if (!m_limits.pointerMoved(index, m_bFrictionEventsOn))
        return;
    m_bFrictionChanged = true;
    ClearPresetButtons();
}

#include "moc_CValveHealthToleranceSettings.cpp"
