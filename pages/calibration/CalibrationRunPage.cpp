#include "CalibrationRunPage.h"

#include "DeviceData.h"
#include "DeviceText.h"
#include "PageControls.h"
#include "PageHelpers.h"
#include "ReportDefinitionPath.h"
#include "ReportHeaderFill.h"
#include "ReportRecords.h"
#include "TellboxImports.h"
#include "ValidityMark.h"

#include "core/Tellbox.h"
#include "ui/TimerService.h"
#include "ui/TransactionScope.h"

#include <QProgressBar>
#include <QScopeGuard>

using namespace StrokeCalibrationRules;

const QString CalibrationRunPage::NotTakenText = QStringLiteral("Not completed: last calibration kept");
const QString CalibrationRunPage::StartNotAnsweredText = QStringLiteral("Start not answered: calibration kept");
const QString CalibrationRunPage::KeptCalibrationText
    = QStringLiteral("Last calibration kept: the attempt was not completed");
const QString CalibrationRunPage::NotTakenAttemptEnd = QStringLiteral("ended without the device taking it");
const QString CalibrationRunPage::OutcomeUnreadText = QStringLiteral("Outcome not read: calibration unknown");
const QString CalibrationRunPage::OutcomeUnreadAttemptEnd = QStringLiteral("outcome not read from the device");
const QString CalibrationRunPage::AbortNotAnsweredText = QStringLiteral("Abort not answered: sending again");
const QString CalibrationRunPage::CompletedBeforeAbortText
    = QStringLiteral("The device completed the calibration before the abort reached it: it keeps this calibration.");
const QString CalibrationRunPage::AbortAnsweredStillRunningText = QStringLiteral("Still running: abort sent again");
const QString CalibrationRunPage::AbortRefusedText = QStringLiteral("Abort refused: sending again");
const QString CalibrationRunPage::LeftRunMayGoOnText
    = QStringLiteral("The calibration may still be running on the device and moving the valve. When it ends, the "
                     "device holds either its last calibration or this run's: show the calibration page again to "
                     "see which.");

CalibrationRunPage::CalibrationRunPage(PageContext& context, const QString& name, int dialogId, const RunSetup& setup,
    const PageTemplate& pageTemplate, QWidget* parent)
    : StripPage(context, name, dialogId, StripTimer::OnActivation, parent)
    , m_setup(setup)
{
    buildPage(pageTemplate);
    // Not while a run goes on: its polls read the calibration, judge the
    // run on what the device held before its start, and show its end.
    // A calibration the device may still run (one whose outcome the page
    // could not read, one it left with its abort unanswered, or another's)
    // is read again on each tick until the device says it has ended: only
    // then is Start offered. Initials typed meanwhile do not hold it back,
    // as it writes none; as the page is shown, the last calibration's read
    // below tells it.
    // Its state not read as the page was shown, it is read here too while
    // the user types initials (the last calibration's group waits then):
    // Start waits for it, not for the initials.
    addDeviceGroup({ "the calibration the device runs", StripTimerId,
        [this] {
            if ((m_deviceRunsCalibration || m_stateUnread) && !m_bShowingGroups)
                followDeviceRun();
        },
        [this] {
            return (m_deviceRunsCalibration || (m_stateUnread && typingIn({ m_setup.initialsEdit })))
                && !m_bCalibrating;
        },
        {} });
    addDeviceGroup({ "the last calibration", StripTimerId, [this] { showHeldCalibration(); },
        [this] { return !m_calibrationKnown && !m_bCalibrating; }, { m_setup.initialsEdit } });
}

const QString CalibrationRunPage::NotReadMark = QStringLiteral("Not read");

DeviceModes::Mode CalibrationRunPage::runMode() const
{
    return m_setup.page == Page::Actuator ? DeviceModes::Mode::ActuatorCalibration
                                          : DeviceModes::Mode::StrokeCalibration;
}

std::optional<DeviceModes::Mode> CalibrationRunPage::modeFollowedHere() const
{
    return m_bCalibrating ? std::optional(runMode()) : std::nullopt;
}

bool CalibrationRunPage::readCalibration()
{
    const bool answered = read(HartCommand::ReadCalibration);
    m_stateUnread = !answered || !data().CalState;
    // The device answered that it calibrates nothing: no calibration the
    // program kept stands, whichever page began it.
    if (!m_stateUnread && *data().CalState == 0) {
        context().modes().ended(DeviceModes::Mode::ActuatorCalibration);
        context().modes().ended(DeviceModes::Mode::StrokeCalibration);
    }
    return answered;
}

bool CalibrationRunPage::sendOwedAbort()
{
    // The abort carries the device's own text, which it keeps.
    data().CalibrationRequest = { m_setup.abortCode, data().CalText.value_or(QString()) };
    const bool answered = write(HartCommand::WriteCalibration);
    const bool read224 = readCalibration() && data().CalState;
    // The calibration the device holds is known from that read, whatever a
    // read lost before it left.
    if (read224)
        m_calibrationKnown = true;
    // An abort answered ends the calibration unless the device says after
    // it that it still runs one.
    if (answered && !(read224 && *data().CalState != 0))
        context().modes().ended(runMode());
    else if (!read224 || *data().CalState != 0)
        context().modes().endNotAnswered(runMode());
    // Not answered, but the state read after it says the device no longer
    // calibrates: the page shows it ended, as the abort meant.
    if (!answered && !context().modes().mayStand(runMode()))
        writeShownTaken(HartCommand::WriteCalibration);
    return !context().modes().mayStand(runMode());
}

void CalibrationRunPage::StopTimers()
{
    if (m_bCalibrating) {
        m_bLeaving = true;
        const auto left = qScopeGuard([this] { m_bLeaving = false; });
        OnAbortCalibration();
        // The page shown next paints its strip and values from the status it
        // finds: the device's after the abort, not the calibration mode of
        // the run's last poll.
        // Unanswered, the next page reads the status itself on its first tick.
        static_cast<void>(read(HartCommand::ReadStatus));
    }
    StripPage::StopTimers();
}

void CalibrationRunPage::createReportControls()
{
    const TellboxImports& imports = context().imports();
    if (imports.CreateReportControl)
        m_pReport = imports.CreateReportControl(
            this, m_reportWindow, controlScreenRect(m_setup.reportHost), m_setup.reportId);
    if (imports.CreatePrintControl)
        m_pPrinter = imports.CreatePrintControl(
            this, m_printerWindow, controlScreenRect(m_setup.printerHost), m_setup.printerId);
    if (auto* bar = controlAs<QProgressBar>(m_setup.progressBar))
        bar->setRange(0, ProgressMaximum);
}

void CalibrationRunPage::connectRunControls()
{
    onTextChanged(m_setup.initialsEdit, "OnChangeNewCalibrationBy", [this] { OnChangeNewCalibrationBy(); });
    onClicked(m_setup.startButton, "OnStartCalibration", [this] { OnStartCalibration(); });
    onClicked(m_setup.abortButton, "OnAbortCalibration", [this] { OnAbortCalibration(); });
    onClicked(m_setup.printButton, "OnPrintReport", [this] { OnPrintReport(); });
}

ILedRoundPtr CalibrationRunPage::createFlagLed(int hostId, int id)
{
    ILedRoundPtr led = CreateRoundLed(this, controlScreenRect(hostId), id, context().log());
    if (led)
        led->setLitColor(FlagLitColour);
    showFlag(led, std::nullopt);
    return led;
}

void CalibrationRunPage::showFlag(const ILedRoundPtr& led, std::optional<bool> raised)
{
    if (!led)
        return;
    if (!raised) {
        led->showNoValue();
        return;
    }
    led->setUnlitColor(FlagUnlitColour);
    led->setLit(*raised);
}

ToolTipTable CalibrationRunPage::strokeFlagTips(int firstLed)
{
    ToolTipTable tips;
    for (int k = 0; k < 6; ++k)
        tips.push_back({ firstLed + k, QString::fromLatin1(StrokeFlags[k].tip) });
    return tips;
}

void CalibrationRunPage::activateRun()
{
    m_bSkipInitialsCheck = true;
    // The strip from the last known status; timer 100 first after 1000 ms.
    StripPage::ActivatePage();
    showToday();
    setWindowText(m_setup.stateEdit, QString());
    if (auto* bar = controlAs<QProgressBar>(m_setup.progressBar))
        bar->setValue(0);
    // No run shown: the report prints the calibration the device holds.
    m_shown = ShownCalibration {};
    m_bShowingGroups = true;
    showDeviceGroups();
    m_bShowingGroups = false;
    // A calibration the program left on the device, its end not answered:
    // the page follows it, offers only Abort, and sends the abort again.
    if (!m_bCalibrating && context().modes().mayStand(runMode()))
        followProgramRun();
    offerStart(true);
}

void CalibrationRunPage::followProgramRun()
{
    if (!m_deviceRunsCalibration) {
        m_deviceRunsCalibration = true;
        context().log().WriteLog(className()
            + QStringLiteral(": the device may still be in the calibration the page left; Start is offered once it "
                             "says it has ended"));
    }
    enableControl(m_setup.abortButton, true);
    enableControl(m_setup.startButton, false);
    const bool owed = context().modes().endOwed(runMode());
    if (owed && !sendOwedAbort()) {
        // The state line says the abort went unanswered again (or the state
        // the device still calibrates at), and the strip that the device may
        // still be in its calibration.
        tellOnStatus(m_setup.stateEdit,
            data().CalState && !m_stateUnread && *data().CalState != 0 ? stateText(m_setup.page, *data().CalState)
                                                                        : AbortNotAnsweredText);
        showDeviceCalibration();
        return;
    }
    if (!context().modes().mayStand(runMode())) {
        // Ended by the abort sent again: the device keeps the calibration
        // it holds, as the state read after the abort shows it.
        showDeviceRun(0);
        if (owed)
            setWindowText(m_setup.stateEdit, owedAbortEnd());
        showDeviceCalibration();
    } else if (m_stateUnread) {
        setWindowText(m_setup.stateEdit, QString());
    }
}

QString CalibrationRunPage::owedAbortEnd() const
{
    // Only an answered state with another calibration than the run's says
    // the abort stopped it. The run's text, held where another was held
    // before its start, is the run the device completed on its own while
    // the page was away; the same text as before, or none read, tells nothing.
    if (m_stateUnread || !data().CalText)
        return QString();
    if (!holdsRunText(*data().CalText, m_runText))
        return m_setup.abortedText;
    return m_textBefore && !holdsRunText(*m_textBefore, m_runText) ? m_setup.completedText : QString();
}

void CalibrationRunPage::offerStart(bool wanted)
{
    // Not before the device has said it runs no calibration: a state read
    // that went unanswered says nothing of one still going.
    enableControl(m_setup.startButton,
        wanted && !m_deviceRunsCalibration && !m_stateUnread && !context().modes().mayStand(runMode()));
}

const QString CalibrationRunPage::DeviceRunAbortNotAnsweredText
    = QStringLiteral("The calibration may still be running on the device and moving the valve: Abort sends the abort "
                     "again. Start is offered once the device says the calibration has ended.");

void CalibrationRunPage::showDeviceRun(uint8_t state)
{
    // Not a run this page follows: the device's own state, Abort offered to
    // end it, and no Start beside it.
    const bool running = state != 0 || context().modes().mayStand(runMode());
    const bool was = m_deviceRunsCalibration;
    m_deviceRunsCalibration = running;
    if (running) {
        setWindowText(m_setup.stateEdit, state != 0 ? stateText(m_setup.page, state) : AbortNotAnsweredText);
        enableControl(m_setup.abortButton, true);
        enableControl(m_setup.startButton, false);
        if (!was)
            context().log().WriteLog(className()
                + QStringLiteral(": the device is calibrating as the page is shown; Start is offered once it has "
                                 "ended"));
        return;
    }
    if (!was)
        return;
    // The run's own end stays said where the page shows one.
    setWindowText(m_setup.stateEdit, m_shown.state);
    enableControl(m_setup.abortButton, false);
    offerStart(startWanted());
    context().log().WriteLog(className() + QStringLiteral(": the device has ended the calibration it was running"));
}

void CalibrationRunPage::followDeviceRun()
{
    if (readCalibration() && data().CalState) {
        m_calibrationKnown = true;
        showDeviceCalibration();
        showDeviceRun(*data().CalState);
    }
    if (m_deviceRunsCalibration && context().modes().mayStand(runMode()))
        followProgramRun();
    else if (!m_deviceRunsCalibration)
        offerStart(startWanted());
}

void CalibrationRunPage::abortDeviceRun()
{
    // The abort carries the device's own text, which it keeps.
    data().CalibrationRequest = { m_setup.abortCode, data().CalText.value_or(QString()) };
    const bool answered = write(HartCommand::WriteCalibration);
    const bool read224 = readCalibration() && data().CalState;
    if (answered && !(read224 && *data().CalState != 0))
        context().modes().ended(runMode());
    else
        context().modes().endNotAnswered(runMode());
    if (read224) {
        m_calibrationKnown = true;
        showLastCalibration();
        showDeviceRun(*data().CalState);
    }
    if (!m_deviceRunsCalibration) {
        // Not answered, the abort is shown taken by the state read after it.
        if (!answered)
            writeShownTaken(HartCommand::WriteCalibration);
        setWindowText(m_setup.stateEdit, m_setup.abortedText);
        return;
    }
    // Still calibrating, or nothing answered says it stopped.
    if (!answered)
        tellWriteNotTaken("OnAbortCalibration", HartCommand::WriteCalibration,
            QStringLiteral("the abort of the calibration"), DeviceRunAbortNotAnsweredText);
    else {
        const QString text = (read224 ? QStringLiteral("The device answered the abort but is still calibrating. ")
                                      : QStringLiteral("The device answered the abort, but not the reading of its "
                                                       "state after it. "))
            + DeviceRunAbortNotAnsweredText;
        tellAndLog("OnAbortCalibration", text);
    }
}

void CalibrationRunPage::showHeldCalibration()
{
    // The initials the device holds are taken as they are, as on a showing.
    m_bSkipInitialsCheck = true;
    // Without an answer the device's last calibration is not known: the
    // text an earlier read left may be from before another run.
    m_calibrationKnown = readCalibration();
    showLastCalibration(); // the initials absorbed by the skip flag
    if (m_calibrationKnown && data().CalState)
        showDeviceRun(*data().CalState);
    // Brought back on a tick: Start comes back with the state it waited for.
    if (!m_bShowingGroups && !m_bCalibrating)
        offerStart(startWanted());
    // Until a run is shown on the page, the report prints the calibration
    // the device holds.
    if (m_shown.state.isEmpty() && m_shown.attemptEnd.isEmpty()) {
        m_shown.date = heldDate();
        m_shown.initials = heldInitials();
    }
}

QString CalibrationRunPage::showToday()
{
    // The date a run is dated by is the one at its Start; the field shows
    // the day as it changes, also while the page stays shown past midnight.
    const QDateTime now = context().timers().localNow();
    const QString today = dateText(now.date());
    setWindowText(m_setup.todayEdit, today);
    once(
        TodayTimerId, msToNextDay(now), "OnNewDay", [this] { showToday(); }, OnStop::Kill);
    return today;
}

QString CalibrationRunPage::heldDate() const
{
    return m_calibrationKnown && data().CalText ? lastDate(*data().CalText) : QString();
}

QString CalibrationRunPage::heldInitials() const
{
    return m_calibrationKnown && data().CalText ? shownInitials(*data().CalText) : QString();
}

void CalibrationRunPage::showLastCalibration()
{
    showDeviceCalibration();
    fillEdit(m_setup.initialsEdit, heldInitials(), &CalibrationRunPage::OnChangeNewCalibrationBy);
}

void CalibrationRunPage::showDeviceCalibration()
{
    // A read that went unanswered is marked as such: a blank would say the
    // device was never calibrated.
    setWindowText(m_setup.lastDateEdit, m_stateUnread ? NotReadMark : heldDate());
    setWindowText(m_setup.lastByEdit, m_stateUnread ? NotReadMark : heldInitials());
}

bool CalibrationRunPage::takeDeviceInitials()
{
    if (!m_bSkipInitialsCheck)
        return false;
    ValidityMark::show(this, m_setup.initialsMark, true, m_setup.initialsTip);
    m_bSkipInitialsCheck = false;
    return true;
}

bool CalibrationRunPage::markInitials()
{
    const QString initials = windowText(m_setup.initialsEdit);
    return ValidityMark::show(
        this, m_setup.initialsMark, initialsAcceptable(initials), initialsTip(initials, m_setup.initialsTip));
}

bool CalibrationRunPage::mayStartRun()
{
    // A start the initials refuse is refused before the user is asked to let
    // the valve move, and leaves the page as it was: the strip refreshing,
    // the state and Print untouched, the mark saying why.
    const QString initials = windowText(m_setup.initialsEdit);
    if (!initialsAcceptable(initials)) {
        ValidityMark::show(this, m_setup.initialsMark, false, initialsTip(initials, m_setup.initialsTip));
        context().log().WriteLog(
            initialsRefusal(QStringLiteral("Write_Calibration_cmd"), initials, m_setup.initialsTip));
        return false;
    }
    ValidityMark::show(this, m_setup.initialsMark, true, m_setup.initialsTip);
    if (!userAllowsMovement(m_setup.movementCaption))
        return false;
    if (!prepareRun()) {
        // The refusal's text stands alone: no progress of an earlier run beside it.
        if (auto* bar = controlAs<QProgressBar>(m_setup.progressBar))
            bar->setValue(0);
        return false;
    }
    killTimer(StripTimerId);
    enablePrint(false);
    const QString date = showToday();
    // What the start sends stays apart from what the device says: the
    // device's state and text come only from its replies.
    data().CalibrationRequest = { m_setup.startCode, calibrationText(m_setup.page, date, initials) };
    // The run's own record from here on: its date and operator as the
    // device holds them once it takes the run, the text its completion is
    // judged on and its report prints.
    m_runText = DeviceText::held(data().CalibrationRequest.Text);
    // The calibration the device held before the start, when it answered it.
    m_textBefore = m_calibrationKnown ? data().CalText : std::nullopt;
    // What the device holds after the run is known only from its answer.
    m_calibrationKnown = false;
    m_bSeenRunning = false;
    m_unansweredPolls = 0;
    m_abortPending = false;
    m_shown = ShownCalibration { lastDate(m_runText), shownInitials(m_runText), {}, {}, {}, {} };
    // The page shows this run from its first moment: nothing of the last
    // run's end stays beside the new run's buttons until the first poll.
    setWindowText(m_setup.stateEdit, QString());
    if (auto* bar = controlAs<QProgressBar>(m_setup.progressBar))
        bar->setValue(0);
    return true;
}

void CalibrationRunPage::startRun(std::function<void()> tick)
{
    m_bCalibrating = true;
    enableControl(m_setup.startButton, false);
    enableControl(m_setup.abortButton, true);
    // The device answers the start with the state it is in once it has
    // taken or refused the code: a run's state when the run started, state 0
    // when it did not start. Only the former is a start it took: a run whose
    // polls then go unanswered until it has ended is judged on the text it
    // holds. A refused start's text may be the run's own (a run earlier the
    // same day by the same operator) and says nothing.
    context().modes().begun(runMode(), [this] { return sendOwedAbort(); });
    const bool answered = write(HartCommand::WriteCalibration);
    m_startAnswered = answered;
    if (!answered)
        context().log().WriteLog(className()
            + QStringLiteral(": Write_Calibration_cmd (start) not answered; the device's state is read at once"));
    m_bSeenRunning = answered && data().CalState != 0;
    m_lastPollRunning = m_bSeenRunning;
    // A poll that finds the run going on gives way to the user between its
    // reads: an Abort clicked meanwhile is the next exchange on the line.
    every(m_setup.pollTimerId, m_setup.pollMs, "OnTimer", givingWay([this, tick] {
        if (!m_bCalibrating) {
            killTimer(m_setup.pollTimerId);
            return;
        }
        tick();
    }));
    // A start the device did not answer may not have reached it, and one it
    // refused never ran: whether a run goes on is read at once, not a poll
    // period later.
    if (!m_bSeenRunning)
        tick();
    // A start not answered is judged by the state the device gives: the
    // state line follows the run it may have begun, and says "Start not
    // answered" of one that never ran.
    if (!answered)
        writeShownTaken(HartCommand::WriteCalibration);
}

bool CalibrationRunPage::pollRunState()
{
    const bool answered = readCalibration() && data().CalState;
    m_lastPollRunning = answered && data().CalState != uint8_t(0);
    // Only a run that goes on is polled further giving way: its end, an
    // abort sent again or the count of lost polls stands with its reads.
    if (!m_lastPollRunning || m_abortPending)
        GiveWay::holdRest();
    if (answered) {
        m_unansweredPolls = 0;
        if (showRunState())
            return true;
        // Still calibrating after an abort it did not answer: the abort goes again.
        if (m_abortPending)
            sendAbort(true, true);
        return !m_bCalibrating;
    }
    // An unanswered poll judges nothing and shows no state: the one in the
    // device data is an earlier reply's. The bar keeps what the run reached.
    // An abort not answered yet is still what the page is doing.
    setWindowText(m_setup.stateEdit, m_abortPending ? AbortNotAnsweredText : QString());
    m_shown.state = m_abortPending ? AbortNotAnsweredText : QString();
    // An abort not answered yet keeps the run live whatever the polls: it
    // goes with each of them until the device answers one or says the run
    // ended, as a device that hears writes may not be heard.
    if (++m_unansweredPolls >= m_setup.unansweredPollLimit && !m_abortPending) {
        endRunUnread(UnreadCause::ReadsUnanswered);
        return true;
    }
    if (m_abortPending)
        sendAbort(false, true);
    return !m_bCalibrating;
}

bool CalibrationRunPage::runTaken() const
{
    if (!data().CalText || !holdsRunText(*data().CalText, m_runText))
        return false;
    // A device that held another text before the start holds this run's
    // only by taking it; one that held the same (a second run of the day by
    // the same operator) must have said it was running, in its answer to
    // the start or to a poll.
    return m_bSeenRunning || (m_textBefore && !holdsRunText(*m_textBefore, m_runText));
}

bool CalibrationRunPage::showRunState()
{
    m_calibrationKnown = true;
    // Only called on an answered read: no state is none of the device's.
    const uint8_t state = data().CalState.value_or(0);
    auto* bar = controlAs<QProgressBar>(m_setup.progressBar);
    if (state != 0) {
        m_bSeenRunning = true;
        if (const std::optional<int> progress = progressFor(state); progress && bar)
            bar->setValue(*progress);
        const QString text = stateText(m_setup.page, state);
        setWindowText(m_setup.stateEdit, text);
        m_shown.state = text;
        return false;
    }
    // Back at state 0 the run has ended. The device took it as its
    // calibration only when it was seen running and now holds the run's
    // text; otherwise it refused the run or never started it, and kept the
    // calibration it had.
    const bool taken = runTaken();
    // A device back at state 0 with the run's own text, whose answer to the
    // start never came and that was never seen running, may have run and
    // completed while every poll was lost, or never have had the start: the
    // text it held before was the same or unknown. Neither is judged, and
    // nothing is written back over a calibration it may have taken.
    if (!taken && !m_startAnswered && data().CalText && holdsRunText(*data().CalText, m_runText)) {
        endRunUnread(UnreadCause::EndNotTold);
        return true;
    }
    // Back at state 0 without the run's calibration after an abort it did
    // not answer: the abort reached it, its reply did not.
    if (!taken && m_abortPending) {
        endRunAborted();
        return true;
    }
    if (taken && bar)
        bar->setValue(ProgressMaximum);
    endRun(taken);
    return true;
}

void CalibrationRunPage::endRun(bool taken)
{
    m_bCalibrating = false;
    m_abortPending = false;
    runEnded(taken ? RunEnd::Completed : RunEnd::NotCompleted);
    // A start the device never answered, nor was seen running after, did
    // not reach it: the state says so rather than that it ended a run.
    const QString stateText = taken           ? m_setup.completedText
        : !m_startAnswered && !m_bSeenRunning ? StartNotAnsweredText
                                              : NotTakenText;
    tellOnStatus(m_setup.stateEdit, stateText);
    m_shown.state = stateText;
    m_shown.attemptEnd = taken ? QString() : NotTakenAttemptEnd;
    if (!taken)
        clearProgress();
    offerStart(true);
    enableControl(m_setup.abortButton, false);
    // The calibration the device holds now, the run's when it took it; the
    // initials are checked as they are set.
    showLastCalibration();
    enablePrint(true);
    armStripTimer(RefreshMs);
}

void CalibrationRunPage::abortRun()
{
    if (m_deviceRunsCalibration && !m_bCalibrating) {
        abortDeviceRun();
        return;
    }
    // A device that is not calibrating gets no calibration code.
    if (!m_bCalibrating)
        return;
    // The last poll said the run goes on: the abort goes out at once, as the
    // next exchange on the line, for a state read before it would let the
    // valve stroke on for one more exchange. The state read after it says
    // how the run ended, a completion included.
    if (m_lastPollRunning && !m_bLeaving) {
        sendAbort(true, false);
        return;
    }
    // Nothing said the run goes on (its last poll lost), or the page is
    // left: a device that ended the run since gets no code, and the run's
    // end is shown as the poll would have shown it.
    const bool answeredBefore = readCalibration() && data().CalState;
    if (answeredBefore) {
        m_unansweredPolls = 0;
        m_calibrationKnown = true;
        if (data().CalState == uint8_t(0)) {
            showRunState();
            if (!m_bLeaving)
                showDeviceNow();
            return;
        }
        m_bSeenRunning = true;
    }
    sendAbort(answeredBefore, false);
}

void CalibrationRunPage::tellCompletedBeforeAbort()
{
    setWindowText(m_setup.stateEdit, CompletedBeforeAbortText);
    m_shown.state = CompletedBeforeAbortText;
    tellAndLog("OnAbortCalibration", CompletedBeforeAbortText);
}

void CalibrationRunPage::sendAbort(bool answeredBefore, bool again)
{
    // The abort carries the device's own text as it last gave it; the
    // device keeps its calibration text whatever an abort carries.
    data().CalibrationRequest = { m_setup.abortCode, data().CalText.value_or(QString()) };
    const bool abortTaken = write(HartCommand::WriteCalibration);
    // How the run ended, from the device's answers: the state read after the
    // abort (always when the page stays, to show the device as the abort left
    // it); without one, an abort the device took just after it said it was
    // running. Anything less may hide a run the device completed.
    std::optional<uint8_t> after;
    if (!m_bLeaving || !answeredBefore || !abortTaken) {
        if (readCalibration() && data().CalState) {
            m_unansweredPolls = 0;
            m_calibrationKnown = true;
            after = data().CalState;
        }
    }
    if (abortTaken && !(after && *after != 0))
        context().modes().ended(runMode());
    // The device still calibrates, or did not answer the abort nor say
    // since that it no longer does: no abort has happened.
    if ((after && *after != 0) || (!abortTaken && !after)) {
        context().modes().endNotAnswered(runMode());
        if (after)
            m_bSeenRunning = true;
        abortNotAnswered(after, again, abortTaken);
        return;
    }
    // Not answered, but the state read after it says the device no longer
    // calibrates: the state line says how the run ended.
    if (!abortTaken)
        writeShownTaken(HartCommand::WriteCalibration);
    // The device completed the run before the abort reached it: it holds the
    // run's text where it held another before the start. The same text as
    // before (a second run of the day by the same operator) tells nothing.
    const bool newText = m_textBefore && !holdsRunText(*m_textBefore, m_runText);
    if (after == uint8_t(0) && newText && data().CalText && holdsRunText(*data().CalText, m_runText)) {
        if (auto* bar = controlAs<QProgressBar>(m_setup.progressBar))
            bar->setValue(ProgressMaximum);
        endRun(true);
        // Never told as a plain completion: the user asked for an abort.
        if (!m_bLeaving)
            tellCompletedBeforeAbort();
        if (!m_bLeaving)
            showDeviceNow();
        return;
    }
    const bool stopped = after ? *after == 0 : answeredBefore && abortTaken;
    // Not seen running just before the abort, the device now holds the
    // run's text, and held the same (or an unknown) one before: it may have
    // completed the run before the abort reached it. Nothing is judged.
    const bool mayHaveCompleted
        = after == uint8_t(0) && !answeredBefore && data().CalText && holdsRunText(*data().CalText, m_runText);
    if (!stopped || mayHaveCompleted) {
        // Nothing the device answered says the run has stopped without its
        // taking it: nothing is written back.
        endRunUnread(mayHaveCompleted ? UnreadCause::EndNotTold : UnreadCause::ReadsUnanswered);
        if (!m_bLeaving)
            showDeviceNow();
        return;
    }
    endRunAborted();
    if (!m_bLeaving)
        showDeviceNow();
}

void CalibrationRunPage::endRunAborted()
{
    m_bCalibrating = false;
    m_abortPending = false;
    enableControl(m_setup.abortButton, false);
    offerStart(true);
    runEnded(RunEnd::NotCompleted);
    setWindowText(m_setup.stateEdit, m_setup.abortedText);
    clearProgress();
    m_shown.state = m_setup.abortedText;
    m_shown.attemptEnd = m_setup.abortedText;
    if (!m_bLeaving) {
        // The page shows the device as the abort left it at once, not a
        // strip period later: its calibration, flags, position and status.
        showDeviceCalibration();
        enablePrint(true);
    }
    // The poll timer stops on its next tick.
    armStripTimer(RefreshMs);
}

void CalibrationRunPage::abortNotAnswered(std::optional<uint8_t> stateAfter, bool again, bool abortAnswered)
{
    if (m_bLeaving) {
        // The page cannot follow the run once it is left: it writes nothing
        // back over a calibration the device may still complete, and says
        // the run may go on rather than that it stopped.
        endRunUnread(stateAfter ? UnreadCause::LeftStillCalibrating : UnreadCause::ReadsUnanswered);
        if (abortAnswered) {
            tellAndLog("StopTimers",
                QStringLiteral("The device answered the abort but was still calibrating as the page was left. ")
                    + LeftRunMayGoOnText);
        } else {
            tellWriteNotTaken("StopTimers", HartCommand::WriteCalibration, QStringLiteral("the abort of the calibration"),
                LeftRunMayGoOnText);
        }
        return;
    }
    const bool first = !m_abortPending;
    m_abortPending = true;
    // The run is live: Abort stays offered to send it at once, Start is not.
    enableControl(m_setup.abortButton, true);
    enableControl(m_setup.startButton, false);
    if (stateAfter) {
        if (const std::optional<int> progress = progressFor(*stateAfter); progress)
            if (auto* bar = controlAs<QProgressBar>(m_setup.progressBar))
                bar->setValue(*progress);
    }
    // An abort the device answered while it goes on calibrating is not
    // called unanswered: it goes again all the same.
    // Named before the state line tells it: told, the refusal is no longer kept.
    const QString notTaken = notTakenWord(HartCommand::WriteCalibration, RefusalCode::Named);
    const bool refused = !abortAnswered && refusalOf(HartCommand::WriteCalibration).has_value();
    const QString said
        = abortAnswered ? AbortAnsweredStillRunningText : (refused ? AbortRefusedText : AbortNotAnsweredText);
    // The state line says the abort goes again with each reading: the
    // page's own words for it, each time it is sent.
    tellOnStatus(m_setup.stateEdit, said);
    m_shown.state = said;
    if (first || !again) {
        context().log().WriteLog(className()
            + (abortAnswered ? QStringLiteral(": Write_Calibration_cmd (abort) answered; ")
                             : QStringLiteral(": Write_Calibration_cmd (abort) %1; ").arg(notTaken))
            + (stateAfter ? QStringLiteral("the device is still calibrating (state %1)").arg(int(*stateAfter))
                          : QStringLiteral("its state was not answered either"))
            + QStringLiteral(", so the run goes on and the abort is sent again with each reading of its state"));
    }
    if (!again)
        showDeviceNow();
}

void CalibrationRunPage::endRunUnread(UnreadCause cause)
{
    m_bCalibrating = false;
    m_abortPending = false;
    runEnded(RunEnd::Unread);
    setWindowText(m_setup.stateEdit, OutcomeUnreadText);
    m_shown.state = OutcomeUnreadText;
    m_shown.attemptEnd = OutcomeUnreadAttemptEnd;
    clearProgress();
    // Unless the device said it ended the run, it may still calibrate: Start
    // waits until it says it has ended, and Abort stays offered to end it.
    m_deviceRunsCalibration = cause != UnreadCause::EndNotTold;
    offerStart(true);
    enableControl(m_setup.abortButton, m_deviceRunsCalibration && !m_bLeaving);
    // The calibration the device holds now is not known: the run's or the
    // one before. The initials typed stay for another run.
    m_calibrationKnown = false;
    showDeviceCalibration();
    // The log says why as the device answered it: an answered read is never
    // called unanswered.
    QString why;
    switch (cause) {
    case UnreadCause::ReadsUnanswered:
        why = QStringLiteral("Read_Calibration_cmd not answered, the calibration's outcome could not be read");
        break;
    case UnreadCause::EndNotTold:
        why = QStringLiteral("the device ended the run holding the run's text, but nothing it answered tells "
                             "whether it took the run");
        break;
    case UnreadCause::LeftStillCalibrating:
        why = QStringLiteral("the page was left while the device, not having answered the abort, was still "
                             "calibrating; the calibration's outcome could not be read");
        break;
    }
    context().log().WriteLog(className() + QStringLiteral(": ") + why + QStringLiteral("; nothing was written back"));
    if (!m_bLeaving)
        enablePrint(true);
    armStripTimer(RefreshMs);
}

void CalibrationRunPage::enablePrint(bool enabled)
{
    enableControl(m_setup.printButton, enabled);
    showPrintNote();
}

void CalibrationRunPage::clearProgress()
{
    if (auto* bar = controlAs<QProgressBar>(m_setup.progressBar))
        bar->setValue(0);
}

CReportHeader& CalibrationRunPage::readReportHeader()
{
    CReportHeader& header = context().records().m_ReportHeader;
    FillReportHeader(header, data(), context().dispatch());
    return header;
}

CalibrationRunPage::ShownCalibration CalibrationRunPage::printedCalibration()
{
    if (m_shown.attemptEnd.isEmpty())
        return m_shown;
    const bool read = readCalibration() && !m_stateUnread;
    const QString held = read ? data().CalText.value_or(QString()) : QString();
    ShownCalibration printed;
    printed.date = !read ? NotReadMark : held.isEmpty() ? QString() : lastDate(held);
    printed.initials = !read ? NotReadMark : held.isEmpty() ? QString() : shownInitials(held);
    // A run whose outcome was not read may be the calibration the device
    // holds: the report does not say it kept its last one.
    printed.state = m_shown.attemptEnd == OutcomeUnreadAttemptEnd ? OutcomeUnreadText : KeptCalibrationText;
    return printed;
}

QString CalibrationRunPage::attemptText(const ShownCalibration& run)
{
    QString text = run.date + QStringLiteral(" by ") + run.initials;
    if (!run.pressure.isEmpty())
        text += QStringLiteral(", supply ") + run.pressure + QLatin1Char(' ') + run.pressureUnit;
    return text + QStringLiteral(": ") + run.attemptEnd;
}

AutoString CalibrationRunPage::reportDefinition(const QString& definition) const
{
    return AutoString(ReportDefinitionPath(context().helpers().GetAppFolder(), definition, data().DeviceType));
}

#include "moc_CalibrationRunPage.cpp"
