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
    onClicked(AbortButton, "OnAbort", [this] { OnAbort(); });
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
    // The flags and the state are read again only while the device has not
    // answered them since the page was shown.
    armLiveValues(LiveTimerId, LiveMs, FirstLiveMs);
    // A loop calibration left with its abort unanswered is ended from here:
    // the abort goes again at once, and then on its timer until answered.
    if (context().modes().mayStand(DeviceModes::Mode::LoopCalibration))
        endLoopCalibration(StateRead::JustCalibrating);
    offerEndOrNext();
}

bool CCalibrationAnalogIn::deviceMayCalibrate() const
{
    // A device that answered the abort echoes its code: it is out of it.
    return context().modes().mayStand(DeviceModes::Mode::LoopCalibration)
        || (heldState() && *heldState() != 0 && *heldState() != AbortCode);
}

void CCalibrationAnalogIn::offerEndOrNext()
{
    const bool calibrating = deviceMayCalibrate();
    showControl(AbortButton, calibrating);
    enableControl(AbortButton, calibrating);
    enableControl(NextButton, !calibrating);
    if (!calibrating) {
        storage().m_bLoopCalibrationOpen = false;
        killTimer(EndTimerId);
        return;
    }
    // Leaving the page sends the abort too, as leaving a step of the pass
    // does, for a loop calibration the program began; one found here (a
    // pass made at the device, another master's) is the user's to end with
    // Abort, and leaving sends nothing for it.
    storage().m_bLoopCalibrationOpen = context().modes().mayStand(DeviceModes::Mode::LoopCalibration);
    every(EndTimerId, EndMs, "OnEndLoopCalibration", [this] {
        if (context().modes().mayStand(DeviceModes::Mode::LoopCalibration))
            endLoopCalibration(StateRead::Needed);
        else
            ShowLoopCalState();
        offerEndOrNext();
    });
}

void CCalibrationAnalogIn::endLoopCalibration(StateRead state)
{
    // A device that reads Ready gets no code (the state the showing just
    // read, or one read now).
    if (state == StateRead::Needed)
        static_cast<void>(readLoopState());
    // Unanswered, the abort goes again on the timer, and the strip says the
    // device may still be in its loop calibration: that is the telling, not
    // a box at each try.
    if ((!heldState() || *heldState() != 0) && !sendLoopAbort())
        writeToBeSentAgain(HartCommand::WriteCalLoop);
    showStateAfterAbort();
    if (!context().modes().mayStand(DeviceModes::Mode::LoopCalibration))
        RefreshStrip();
}

void CCalibrationAnalogIn::OnAbort()
{
    // The loop calibration may be one the program left or another master's:
    // either way the device is told to end it (a device that reads Ready
    // gets no code), and one it does not answer is told in a box.
    abortLoopCalibration();
    showStateAfterAbort();
    EvaluateStrip();
    offerEndOrNext();
}

void CCalibrationAnalogIn::showStateAfterAbort()
{
    // A taken abort is answered with its own code echoed, which is no state
    // of the device's: shown, it would read as a loop calibration error. The
    // state the device is in now is read instead; unanswered, none is shown.
    if (heldState() == AbortCode)
        static_cast<void>(readLoopState());
    showStateAsHeld();
}

void CCalibrationAnalogIn::OnNext()
{
    goToStep(1);
}

#include "moc_CCalibrationAnalogIn.cpp"
