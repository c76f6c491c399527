#include "CCustCharacterization_Info.h"

#include "AppLog.h"
#include "CharacterizationRules.h"
#include "DeviceData.h"
#include "LocalInterface.h"
#include "TellboxImports.h"

#include "characterization/CharacterizationCurves.h"
#include "controls/CaptionLabel.h"
#include "core/ControlFactories.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>

using namespace CharacterizationRules;

CCustCharacterization_Info::CCustCharacterization_Info(PageContext& context, QWidget* parent)
    : StripPage(context, QStringLiteral("CCustCharacterization_Info"), DialogId, StripTimer::OnActivation, parent)
{
    buildPage(Template);
    if (auto* warning = controlAs<CaptionLabel>(WarningLabel))
        warning->applyWarningLook();
    if (auto* note = controlAs<CaptionLabel>(NoteLabel))
        note->applyNoteLook();
    for (int text : { WarningText, NoteText }) {
        if (auto* label = controlAs<QLabel>(text))
            label->setWordWrap(true);
    }
}

QComboBox* CCustCharacterization_Info::combo() const
{
    return controlAs<QComboBox>(CurveCombo);
}

QProgressBar* CCustCharacterization_Info::progress() const
{
    return controlAs<QProgressBar>(ProgressBar);
}

// ---------------------------------------------------------------------------
// Initial update

void CCustCharacterization_Info::OnInitialUpdate()
{
    const AppLog& log = context().log();
    log.WriteLog(QStringLiteral("CCustCharacterization_Info Entered"));
    StripPage::OnInitialUpdate();
    QPointer<QWidget> window;
    m_pLocalInterface = CreateSwitchToggle(this, window, controlScreenRect(LocalInterfaceHost), LocalInterfaceToggle);
    m_pOverride = CreateSwitchToggle(this, window, controlScreenRect(OverrideHost), OverrideToggle);
    // Its "On" label stands left of it: the lever points there when the flag is on.
    if (m_pLocalInterface)
        m_pLocalInterface->setOnAtStart(true);
    const TellboxImports& imports = context().imports();
    if (imports.CreatePlotControl)
        m_pPlot = imports.CreatePlotControl(this, window, controlScreenRect(PlotHost), PlotId);
    // A plot that could not be made leaves the page without its curve, not without the page.
    guard("OnInitialUpdate", [this] { ConfigureCharInfoPlotControl(m_pPlot); });
    combo()->addItems({ QStringLiteral("Linear"), QStringLiteral("Equal %"), QStringLiteral("Custom") });

    // A selection change is the user's: the page's own selections draw themselves.
    on(combo(), &QComboBox::activated, "OnCurveTypeChanged", [this] { OnCurveTypeChanged(); });
    on(m_pOverride, &SwitchToggle::changed, "OnOverrideToggled", [this] { OnOverrideToggled(); });
    on(m_pLocalInterface, &SwitchToggle::changed, "OnLocalInterfaceToggled", [this] { m_LocalInterfaceChosen = true; });
    onClicked(ApplyButton, "OnApply", [this] { OnApply(); });
    onClicked(RetrieveButton, "OnRetrieve", [this] { OnRetrieve(); });
    onClicked(CustomizeButton, "OnCustomize", [this] { OnCustomize(); });
    setToolTips(StripToolTips);
    setToolTips(ToolTips);
    // The setting and its curve, read when the page is shown and again on
    // the strip's timer while the device has not answered them, unless the
    // user has chosen a curve or turned a switch since.
    addDeviceGroup({ "the characterization setting", StripTimerId,
        [this] {
            progress()->setValue(0);
            showDeviceCurve();
        },
        [this] { return !m_SettingAnswered || !m_CurveAnswered; }, {},
        [this] { return m_CurveChosen || m_LocalInterfaceChosen; } });
    log.WriteLog(QStringLiteral("CCustCharacterization_Info exit"));
}

// ---------------------------------------------------------------------------
// Page contract

void CCustCharacterization_Info::ActivatePage()
{
    StripPage::ActivatePage();
    m_CurveChosen = false;
    m_LocalInterfaceChosen = false;
    guard("ActivatePage", [this] { showDeviceGroups(); });
}

void CCustCharacterization_Info::OnRetrieve()
{
    m_CurveChosen = false;
    m_LocalInterfaceChosen = false;
    showDeviceGroups();
}

bool CCustCharacterization_Info::showDeviceCurve()
{
    // Without an answer the page does not know the device's setting: a
    // block an earlier read left may be from before a change elsewhere, so
    // it shows none, and Apply writes none, until a read is answered.
    const bool configRead = read(HartCommand::ReadConfig) && data().Config;
    m_SettingAnswered = configRead;
    m_CurveAnswered = true;
    setSettingShown(configRead);
    if (!configRead) {
        combo()->setCurrentIndex(-1);
        clearCurve();
        return false;
    }
    m_CurveChosen = false;
    m_LocalInterfaceChosen = false;
    const DeviceData& dd = data();
    if (m_pLocalInterface)
        m_pLocalInterface->setValue(LocalInterface::enabled(dd).value_or(false));
    const uint8_t code = (*dd.Config)[10];
    const std::optional<int> item = itemOfCode(code);
    // A code the page does not know leaves everything as it was.
    if (!item)
        return true;
    if (m_pOverride)
        m_pOverride->setValue(*item != 0);
    enableControl(CurveCombo, *item != 0);
    combo()->setCurrentIndex(*item);
    switch (*item) {
    case 0:
        OnLoadLinearGraph(m_pPlot, *progress());
        break;
    case 1:
        OnLoadEqualGraph(m_pPlot, EqualRangeability, *progress());
        break;
    default:
        showCustomCurve();
        break;
    }
    return true;
}

void CCustCharacterization_Info::setSettingShown(bool shown)
{
    enableControl(CurveCombo, shown && m_pOverride && m_pOverride->value());
    // A switch always stands at one side: without the device's setting it
    // would show an earlier answer's, so it is not shown at all.
    for (const ISwitchTogglePtr* toggle : { &m_pLocalInterface, &m_pOverride }) {
        if (QWidget* widget = toggle->get()) {
            widget->setEnabled(shown);
            widget->setVisible(shown);
        }
    }
}

void CCustCharacterization_Info::clearCurve()
{
    if (!m_pPlot)
        return;
    if (const IPlotChannelPtr curve = m_pPlot->ChannelByName(CharacterizationCurve::ChannelName))
        curve->Clear();
}

void CCustCharacterization_Info::showCustomCurve()
{
    // Either half unanswered would draw points an earlier read left beside
    // the device's: no curve is drawn.
    m_CurveAnswered = readCustomCurve();
    if (m_CurveAnswered)
        OnLoadCustomGraph(m_pPlot, m_CurvePoints.data(), *progress());
    else
        clearCurve();
}

bool CCustCharacterization_Info::readCustomCurve()
{
    const DeviceData& dd = data();
    const bool firstHalf = read(HartCommand::ReadCharact);
    const bool secondHalf = firstHalf && read(HartCommand::ReadCharact2);
    if (!firstHalf || !secondHalf || !dd.CharactPoints)
        return false;
    for (size_t k = 0; k < m_CurvePoints.size(); ++k)
        m_CurvePoints[k] = static_cast<int16_t>((*dd.CharactPoints)[k]) * 0.01;
    return true;
}

// ---------------------------------------------------------------------------
// The user's choices

void CCustCharacterization_Info::OnCurveTypeChanged()
{
    m_CurveChosen = true;
    switch (combo()->currentIndex()) {
    case 0:
        OnLoadLinearGraph(m_pPlot, *progress());
        break;
    case 1:
        OnLoadEqualGraph(m_pPlot, EqualRangeability, *progress());
        break;
    case 2:
        showCustomCurve();
        break;
    default:
        break;
    }
}

void CCustCharacterization_Info::OnOverrideToggled()
{
    if (m_pOverride->value()) {
        enableControl(CurveCombo, true);
        return;
    }
    enableControl(CurveCombo, false);
    m_CurveChosen = true;
    combo()->setCurrentIndex(0);
    OnLoadLinearGraph(m_pPlot, *progress());
}

void CCustCharacterization_Info::OnApply()
{
    // The other 20 bytes go back as the device gave them: without them, nothing is sent.
    DeviceData& dd = data();
    if (!dd.Config) {
        context().log().WriteLog(QStringLiteral("Write_Config_cmd not sent: no Read_Config_cmd reply"));
        return;
    }
    // The block read when the page was shown may have been changed elsewhere
    // since: the user's choices go into the configuration as the device holds
    // it now, and what the user left alone goes back as the device gave it.
    if (!read(HartCommand::ReadConfig) || !dd.Config) {
        context().log().WriteLog(QStringLiteral("Write_Config_cmd not sent: no Read_Config_cmd reply"));
        // The device's setting is no longer known: the switches would stand
        // at the earlier answer's sides where the user left them alone.
        m_SettingAnswered = false;
        setSettingShown(false);
        combo()->setCurrentIndex(-1);
        clearCurve();
        return;
    }
    if (m_pLocalInterface && m_LocalInterfaceChosen)
        LocalInterface::setEnabled(dd, m_pLocalInterface->value());
    (*dd.Config)[10] = codeToWrite(m_CurveChosen, combo()->currentIndex(), (*dd.Config)[10]);
    if (write(HartCommand::WriteConfig))
        return;
    // Taken or not, the device says: the page shows the setting it holds,
    // and the user is told the Apply may not have been taken.
    context().log().WriteLog(QStringLiteral("Write_Config_cmd not answered: the configuration is read again"));
    progress()->setValue(0);
    const bool shown = showDeviceCurve();
    tellWriteNotTaken("OnApply", HartCommand::WriteConfig, QStringLiteral("the Apply of the characterization"),
        shown ? DeviceHoldsShown : DeviceHoldsNotRead);
}

void CCustCharacterization_Info::OnCustomize()
{
    killTimer(StripTimerId);
    if (FormPage* editor = context().ReplaceView(EditorPage))
        editor->ActivatePage();
}

#include "moc_CCustCharacterization_Info.cpp"
