#include "AnalogInputWizardPage.h"

#include "CCalibrationStorage.h"
#include "DeviceData.h"
#include "MiscAccessors.h"
#include "ReportRecords.h"

#include "automation/NumberText.h"
#include "ui/FormPage.h"
#include "ui/TransactionScope.h"

#include <QFont>

using namespace AnalogInputWizardRules;

AnalogInputWizardPage::AnalogInputWizardPage(PageContext& context, const QString& className, int dialogId,
    WizardPage which, const Monitor& monitor, const PageTemplate& pageTemplate, const ToolTipTable& toolTips,
    StripTimer stripTimer, QWidget* parent)
    : StripPage(context, className, dialogId, stripTimer, parent)
    , m_page(which)
    , m_monitor(monitor)
    , m_toolTips(toolTips)
{
    buildPage(pageTemplate);
}

void AnalogInputWizardPage::OnInitialUpdate()
{
    StripPage::OnInitialUpdate();
    for (size_t k = 0; k < m_pFlags.size(); ++k)
        m_pFlags[k] = INumEditPtr::fromObject(control(m_monitor.flags[k]));
    m_pState = INumEditPtr::fromObject(control(m_monitor.state));
    // The indicators' texts are bold, as the template's font asks.
    for (int id : { m_monitor.flags[0], m_monitor.flags[1], m_monitor.flags[2], m_monitor.state }) {
        if (QWidget* indicator = control(id)) {
            QFont font = indicator->font();
            font.setBold(true);
            indicator->setFont(font);
        }
    }
}

ToolTipTable AnalogInputWizardPage::monitorToolTips(const Monitor& monitor)
{
    ToolTipTable tips {
        { monitor.commandEdit, QStringLiteral("Raw internal value representing analog input level.") },
        { monitor.currentEdit, QStringLiteral("Derived value representing ~4-20 mA value.") },
        { monitor.flags[0],
            QStringLiteral("COMMAND LOOP 0% SIGNAL OUT OF RANGE WARNING indicates that during Command Loop "
                           "Calibration, the 0% signal was out of range.") },
        { monitor.flags[1],
            QStringLiteral("COMMAND LOOP 100% SIGNAL OUT OF RANGE WARNING indicates that during Command Loop "
                           "Calibration, the 100% signal was out of range.") },
        { monitor.flags[2],
            QStringLiteral("COMMAND LOOP RANGE TOO SMALL WARNING indicates that during a Command Loop Calibration, "
                           "the difference between the signal at 0% and the signal at 100% was too small.  The "
                           "system is designed to accept a difference greater than 2 mA.") },
        { monitor.state, QStringLiteral("Status of current calibration stage.") },
    };
    if (monitor.countEdit >= 0)
        tips.push_back({ monitor.countEdit, QStringLiteral("Raw internal value representing analog input level.") });
    return tips;
}

CCalibrationStorage& AnalogInputWizardPage::storage() const
{
    return context().calibrationStorage();
}

void AnalogInputWizardPage::ShowLiveValues()
{
    // One read of the count serves both edits that show it. A read that goes
    // unanswered shows nothing: what an earlier read left is not the loop's
    // level now.
    MiscAccessors& misc = context().misc();
    const std::optional<uint16_t> word = misc.ReadMiscWord58();
    const QString count = word ? QString::number(*word) : QString();
    setWindowText(m_monitor.commandEdit, count);
    if (m_monitor.countEdit >= 0)
        setWindowText(m_monitor.countEdit, count);
    const std::optional<float> current = misc.ReadMiscWord01();
    setWindowText(m_monitor.currentEdit, current ? NumberText::fromFloat(*current) : QString());
}

std::optional<uint8_t> AnalogInputWizardPage::ShowLoopCalFlags()
{
    // The flags are byte 8 of the history the device answered this read
    // with; without one they say nothing.
    const auto& history = readWords(HartCommand::ReadErrorHist, &DeviceData::ErrorHistory);
    if (!history) {
        for (const INumEditPtr& flag : m_pFlags) {
            if (flag)
                flag->setColor(UnansweredColour);
        }
        return std::nullopt;
    }
    const uint8_t byte8 = (*history)[8];
    for (size_t k = 0; k < m_pFlags.size(); ++k) {
        if (m_pFlags[k])
            m_pFlags[k]->setColor(flagColour(byte8, int(k)));
    }
    return byte8;
}

bool AnalogInputWizardPage::readLoopState()
{
    const bool answered = read(HartCommand::ReadCalLoop);
    m_heldState = answered ? data().CalState : std::nullopt;
    // Ready, answered: whatever left the device in its loop calibration, it
    // is out of it now.
    if (m_heldState == uint8_t(0))
        context().modes().ended(DeviceModes::Mode::LoopCalibration);
    return answered;
}

bool AnalogInputWizardPage::sendLoopAbort()
{
    // Answered, the abort has ended the loop calibration; unanswered, only
    // the device's state read after it can tell.
    const bool answered = writeLoopCode(AbortCode);
    if (!answered && !(readLoopState() && m_heldState == uint8_t(0)))
        return false;
    context().modes().ended(DeviceModes::Mode::LoopCalibration);
    // Not answered, the device reads Ready: the abort was taken, its reply lost.
    if (!answered)
        writeShownTaken(HartCommand::WriteCalLoop);
    return true;
}

std::optional<DeviceModes::Mode> AnalogInputWizardPage::modeFollowedHere() const
{
    // A step of the pass shows the device's loop calibration itself.
    if (m_page >= WizardPage::Step2 && storage().m_bLoopCalibrationOpen)
        return DeviceModes::Mode::LoopCalibration;
    return std::nullopt;
}

void AnalogInputWizardPage::ShowLoopCalState()
{
    const bool answered = !m_bSkipStateRead && readLoopState();
    if (!m_heldState) {
        // No state the device gave: an earlier reply's, or a code the page
        // sent, is not its state now.
        if (m_pState) {
            m_pState->setValue(QString());
            m_pState->setColor(UnansweredColour);
        }
        return;
    }
    const uint8_t state = *m_heldState;
    CCalibrationStorage& shared = storage();
    // The step pages forget a kept state-12 text once the device waits for 0 % again.
    if (state == 11 && m_page != WizardPage::Start)
        shared.m_bKeepState12Text = false;
    const auto shown = loopStateDisplay(m_page, state, shared.m_bFourMilliampSet, shared.m_bKeepState12Text);
    if (shown && m_pState) {
        m_pState->setValue(shown->text);
        m_pState->setColor(shown->colour);
    }
    // Ready while the wizard holds its pass open: the device left its loop
    // calibration on its own (timed out, or ended at the device), and any
    // code sent now would reach a device that is not calibrating.
    if (answered && state == 0 && m_page >= WizardPage::Step2 && shared.m_bLoopCalibrationOpen)
        passEndedOnDevice();
}

void AnalogInputWizardPage::showStateAsHeld()
{
    m_bSkipStateRead = true;
    ShowLoopCalState();
    m_bSkipStateRead = false;
}

void AnalogInputWizardPage::passEndedOnDevice()
{
    storage().m_bLoopCalibrationOpen = false;
    storage().m_bPassEnded = true;
    RefreshStrip();
    offerOnlyRestart();
}

bool AnalogInputWizardPage::stillCalibrating()
{
    if (!readLoopState() || *m_heldState != 0)
        return true;
    showStateAsHeld();
    passEndedOnDevice();
    return false;
}

bool AnalogInputWizardPage::passEnded() const
{
    return storage().m_bPassEnded;
}

const QString AnalogInputWizardPage::LoopAbortNotTakenText
    = QStringLiteral("The device may still be in its loop calibration, so the valve may not follow the loop "
                     "signal: Analog Input sends the abort again when it is shown.");

void AnalogInputWizardPage::abortLoopCalibration(StateRead state)
{
    // A device that has left its loop calibration on its own since the
    // wizard last read it gets no code; only its status is read.
    const bool ready = state == StateRead::Needed && readLoopState() && *m_heldState == 0;
    if (ready) {
        storage().m_bLoopCalibrationOpen = false;
    } else {
        // The device is out of its loop calibration only once it answers
        // the abort, or a state read after it says Ready.
        if (!sendLoopAbort() && !sendLoopAbort())
            tellWriteNotAnswered(
                "AbortLoopCalibration", QStringLiteral("the abort of the loop calibration"), LoopAbortNotTakenText);
    }
    // The status the page shown next paints from; unanswered, its own first
    // read brings it.
    static_cast<void>(read(HartCommand::ReadStatus));
}

void AnalogInputWizardPage::StopTimers()
{
    stopPageTimers();
    // Left through the tree or by closing the program: the device would
    // otherwise stay in its loop calibration, the valve no longer following
    // the loop. One page of the wizard sends the abort, once.
    if (storage().m_bLoopCalibrationOpen)
        abortLoopCalibration();
}

bool AnalogInputWizardPage::writeLoopCode(uint8_t code)
{
    // What the page sends stays apart from what the device said: its state
    // and text come only from its replies.
    data().LoopCalibrationRequest = { code, data().LoopCalText.value_or(QString()) };
    // Tried once: an abort the device did not answer is not sent again by
    // every page of the wizard as the tree stops them all. The program keeps
    // the loop calibration itself until the device says it ended, and the
    // start page sends the abort again when it is shown.
    storage().m_bLoopCalibrationOpen = code != AbortCode;
    if (code != AbortCode)
        context().modes().begun(DeviceModes::Mode::LoopCalibration, [this] { return sendLoopAbort(); });
    // A Finish taken before is no longer what the device is at: the report
    // must not call this pass completed.
    setLoopPass(LoopPass::NotFinished);
    // The state shown is the one the device answered the code with: a code
    // it refused leaves it where it was, and that is what it is at.
    const bool answered = write(HartCommand::WriteCalLoop);
    m_heldState = answered ? data().CalState : std::nullopt;
    // Taken: answered without an error and echoed as the state. A refusal
    // answers the state the device stays at, which may be the code's own
    // number when it already stands there; its response code tells them apart.
    const std::optional<QByteArray>& reply = data().Reply;
    m_lastResponseCode
        = answered && reply && reply->size() > 2 ? std::optional<uint8_t>(uint8_t(reply->at(2))) : std::nullopt;
    m_bCodeTaken = answered && m_lastResponseCode == uint8_t(0) && m_heldState == code;
    return answered;
}

const QString AnalogInputWizardPage::CodeRefusedText
    = QStringLiteral("The device did not take %1 (response code %2): it stays at \"%3\". %4");

void AnalogInputWizardPage::tellCodeNotTaken(const char* handler, const QString& what, const QString& next)
{
    if (!m_lastResponseCode) {
        tellWriteNotAnswered(handler, what, next);
        return;
    }
    // Answered and not taken: the status shows where the device stands, as
    // the box names it.
    showStateAsHeld();
    const QString stands = m_pState && !m_pState->value().isEmpty()
        ? m_pState->value()
        : QStringLiteral("state %1").arg(int(m_heldState.value_or(0)));
    const QString text = CodeRefusedText.arg(what).arg(int(*m_lastResponseCode)).arg(stands, next);
    tellAndLog(handler, text);
}

const QString AnalogInputWizardPage::StayText
    = QStringLiteral("The wizard stays on this step: press the button again to send it once more.");

bool AnalogInputWizardPage::stepBack(uint8_t code)
{
    // A step back the device did not take leaves it waiting where it was:
    // the wizard stays with it, its timers running.
    writeLoopCode(code);
    if (codeTaken())
        return true;
    tellCodeNotTaken("OnPrevious", QStringLiteral("the step back"), StayText);
    return false;
}

FinishAnswer AnalogInputWizardPage::writeFinishCode(uint8_t code, const QString& text)
{
    data().LoopCalibrationRequest = { code, text };
    if (write(HartCommand::WriteCalLoop)) {
        m_heldState = data().CalState;
    } else if (!readLoopState()) {
        // A reply lost, cut short, garbled or another command's may follow a
        // Finish the device took: only the state it gives tells. With that
        // unanswered as well, the pass stays open for Finish again.
        return FinishAnswer::Unread;
    }
    // A Finish taken leaves the device saving or Ready; answered at any
    // other state, it was refused and the pass is still open there.
    if (m_heldState != code && m_heldState != uint8_t(0))
        return FinishAnswer::StillOpen;
    storage().m_bLoopCalibrationOpen = false;
    context().modes().ended(DeviceModes::Mode::LoopCalibration);
    return FinishAnswer::Taken;
}

void AnalogInputWizardPage::setLoopPass(LoopPass pass)
{
    storage().m_loopPass = pass;
    context().records().m_AICalibReport.m_strState = AutoString(passStateText(pass));
}

void AnalogInputWizardPage::setPageToolTips()
{
    setToolTips(StripToolTips);
    setToolTips(monitorToolTips(m_monitor));
    setToolTips(m_toolTips);
}

void AnalogInputWizardPage::armLiveValues(int timerId, int ms, int firstMs, LiveFlags flags)
{
    // Each value is drawn as it is read: the tick gives way to the user
    // between its reads, and the next tick reads them all again.
    every(
        timerId, ms, "OnTimer",
        givingWay([this, flags] {
            ShowLiveValues();
            if (flags == LiveFlags::EveryTick)
                ShowLoopCalFlags();
            RefreshStrip();
        }),
        firstMs);
}

void AnalogInputWizardPage::goToStep(int step)
{
    stopPageTimers();
    // The first code goes out with step 1's Next: a page before it has no
    // calibration to go on with, so going back there ends the one still
    // open on the device, as leaving does, and that page reads the state
    // the device is left in.
    if (step <= 1 && storage().m_bLoopCalibrationOpen)
        abortLoopCalibration();
    if (FormPage* target = context().ReplaceView(StepClasses[step]))
        target->ActivatePage();
}

#include "moc_AnalogInputWizardPage.cpp"
