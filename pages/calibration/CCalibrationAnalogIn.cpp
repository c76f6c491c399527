#include "CCalibrationAnalogIn.h"

#include "CCalibrationStorage.h"
#include "MiscAccessors.h"

CCalibrationAnalogIn::CCalibrationAnalogIn(PageContext& context, QWidget* parent)
    : AnalogInputWizardPage(context, QStringLiteral("CCalibrationAnalogIn"), DialogId, WizardPage::Start, Controls,
        Template, ToolTips, StripTimer::None, parent)
{
}

void CCalibrationAnalogIn::OnInitialUpdate()
{
    AnalogInputWizardPage::OnInitialUpdate();
    enableControl(NextButton, false);
    onClicked(NextButton, "OnNext", [this] { OnNext(); });
    setPageToolTips();
    declareDeviceGroups();
}

void CCalibrationAnalogIn::declareDeviceGroups()
{
    // The start page opens no pass on the device: reading its flags and its
    // state again moves nothing.
    addDeviceGroup(
        { "the 4 mA point", LiveTimerId, [this] { storage().m_wVariable57 = context().misc().ReadMiscWord57(); },
            [this] { return !storage().m_wVariable57; }, {} });
    // Read on showing in their place among the others; the live timer's own
    // body reads them on every tick, so the kit need not bring them back.
    addDeviceGroup({ "the live values", NoRefreshTimer, [this] { ShowLiveValues(); },
        [this] { return windowText(CommandEdit).isEmpty() || windowText(CurrentEdit).isEmpty(); }, {} });
    addDeviceGroup({ "the loop calibration flags", LiveTimerId, [this] { m_flags = ShowLoopCalFlags(); },
        [this] { return !m_flags; }, {} });
    addDeviceGroup({ "the loop calibration state", LiveTimerId, [this] { ShowLoopCalState(); },
        [this] { return !heldState(); }, {} });
}

void CCalibrationAnalogIn::ActivatePage()
{
    EvaluateStrip();
    showDeviceGroups();
    enableControl(NextButton, true);
    // The flags and the state are read again only while the device has not
    // answered them since the page was shown.
    armLiveValues(LiveTimerId, LiveMs, FirstLiveMs);
}

void CCalibrationAnalogIn::OnNext()
{
    goToStep(1);
}

#include "moc_CCalibrationAnalogIn.cpp"
