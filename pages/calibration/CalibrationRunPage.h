#pragma once

#include "StripPage.h"
#include "StrokeCalibrationRules.h"

#include "automation/AutoString.h"
#include "controls/LedRound.h"
#include "report/PrinterControl.h"
#include "report/ReportControl.h"

#include <QPointer>

#include <cstdint>
#include <functional>
#include <optional>

class CReportHeader;

// What the actuator and the stroke calibration pages do alike: the initials
// check, a run's start, the state polling and the end of the run, Abort, and
// the report and printer controls. Each page names its controls and texts and
// keeps what is its own (flags, gauges, its other buttons).
class CalibrationRunPage : public StripPage
{
    Q_OBJECT

public:
    // One page's controls, timer and texts.
    struct RunSetup {
        StrokeCalibrationRules::Page page;
        int todayEdit;
        int initialsEdit;
        int initialsMark;
        int lastDateEdit;
        int lastByEdit;
        int stateEdit;
        int progressBar;
        int startButton;
        int abortButton;
        int printButton;
        int reportHost;
        int printerHost;
        int reportId;
        int printerId;
        int pollTimerId;
        int pollMs;
        // Polls in a row without an answer after which the page gives up
        // reading the run: its outcome could not be read.
        int unansweredPollLimit;
        uint8_t startCode;
        uint8_t abortCode;
        QString movementCaption;
        QString initialsTip;
        QString completedText;
        QString abortedText;
    };

    // The state shown when a run ends at state 0 but the device still holds
    // another calibration text than the run's: it did not take the run.
    // The state edits hold about 34 characters, so the states a run ends
    // with say what happened and which calibration the device holds in as
    // few words; the log says each whole.
    static const QString NotTakenText;
    // The same end after a start the device did not answer and was never
    // seen running: the start did not reach it.
    static const QString StartNotAnsweredText;
    // What a report of a run that did not complete prints as the state of
    // the calibration it shows, the device's last one.
    static const QString KeptCalibrationText;
    // How a run the device ended without taking it ended, on the report's
    // line of the attempt.
    static const QString NotTakenAttemptEnd;
    // The state shown when the run's outcome could not be read: its polls
    // went unanswered up to the page's limit, or neither an abort nor the
    // read after it was answered. The device may hold the run's calibration
    // or its last. Nothing is written back after it.
    static const QString OutcomeUnreadText;
    // How such a run ended, on the report's line of the attempt.
    static const QString OutcomeUnreadAttemptEnd;
    // The state shown while an Abort the device did not answer is sent
    // again: the run goes on until the device answers one or says it ended.
    static const QString AbortNotAnsweredText;
    // An abort the device's completion of the run came before.
    static const QString CompletedBeforeAbortText;
    static const QString AbortAnsweredStillRunningText;
    // The same for an abort the device refused: it goes on calibrating, and
    // the abort goes again with each reading of its state.
    static const QString AbortRefusedText;
    // What the box on leaving the page says after the abort the device did
    // not answer: the run may go on without the page.
    static const QString LeftRunMayGoOnText;

    // What the report prints of the calibration the page shows: the run's
    // date, operator, supply pressure and how it ended, as the run had them;
    // before any run on the page, the calibration the device holds. A field
    // changed after a run changes only the next run.
    struct ShownCalibration {
        QString date;
        QString initials;
        QString state;
        QString pressure; // the actuator's supply in the display unit, as written
        QString pressureUnit;
        // How the run ended when it did not complete ("Calibration Aborted"
        // or NotTakenAttemptEnd); empty after a completed run or before any.
        // Such a run is printed as an attempt beside the calibration the
        // device holds, never as a calibration.
        QString attemptEnd;
    };

    // The line of a run that did not complete: "12/12/2026 by ABC, supply
    // 20.00 psi: Calibration Aborted" (the supply only where the run wrote one).
    static QString attemptText(const ShownCalibration& run);

    // The calibration flags' LEDs, lit while a flag is raised.
    static constexpr uint32_t FlagLitColour = 0x0A0AFF;
    static constexpr uint32_t FlagUnlitColour = 0x00FF00;
    // Fires at midnight while the page is shown: Today's Date follows the clock.
    static constexpr int TodayTimerId = 5090;

    void StopTimers() override;

    // What the last calibration's date and initials show when the device
    // did not answer the read of them.
    static const QString NotReadMark;

    virtual void OnChangeNewCalibrationBy() = 0;
    virtual void OnStartCalibration() = 0;
    virtual void OnAbortCalibration() = 0;
    virtual void OnPrintReport() = 0;

    bool calibrating() const { return m_bCalibrating; }
    // Whether the device, as last answered, runs a calibration this page
    // does not follow (one left with its abort unanswered, or another's).
    bool deviceRunsCalibration() const { return m_deviceRunsCalibration; }
    static const QString DeviceRunAbortNotAnsweredText;
    const ShownCalibration& shownCalibration() const { return m_shown; }
    const IReportPtr& reportControl() const { return m_pReport; }

protected:
    // Builds the page from `pageTemplate`.
    CalibrationRunPage(PageContext& context, const QString& name, int dialogId, const RunSetup& setup,
        const PageTemplate& pageTemplate, QWidget* parent = nullptr);

    // The report and printer controls and the progress bar's range.
    void createReportControls();
    // The initials edit and the Start, Abort and Print buttons to their handlers.
    void connectRunControls();
    // A calibration flag's LED over the placeholder `hostId`, showing no flag
    // until the device has answered one.
    ILedRoundPtr createFlagLed(int hostId, int id);
    // A flag's LED: lit when raised, unlit green when clear, grey when the
    // device did not answer the read of it.
    static void showFlag(const ILedRoundPtr& led, std::optional<bool> raised);
    // The six stroke flags' tooltips, on the LEDs from `firstLed` on.
    static ToolTipTable strokeFlagTips(int firstLed);
    // The activation both pages share: the strip, today's date, an empty
    // state, the progress at zero and the last calibration's date and initials.
    void activateRun();
    // The last calibration's date and initials as the device holds them; the
    // initials edit is checked as it is set.
    void showLastCalibration();
    // true: the initials were set from the device and are taken as they are
    // (the mark shows them valid); false: the user's initials are to be checked.
    bool takeDeviceInitials();
    // Shows and returns whether the initials in the edit are acceptable.
    bool markInitials();
    // Checks the initials and then asks before the valve moves; true: the run
    // may start, with the calibration text set from today's date and the
    // initials, and the state and progress of any earlier run cleared.
    bool mayStartRun();
    // What a page takes from the device after the user let the valve move
    // and before anything is written; false refuses the start and leaves the
    // page as it was.
    virtual bool prepareRun() { return true; }
    // Start, offered when the page would offer it (`wanted`) and the device
    // runs no calibration of its own; what the page would offer now.
    void offerStart(bool wanted);
    virtual bool startWanted() const { return true; }
    // How a run ended, as the device answered it: it took the run as its
    // calibration; it said it did not (aborted, the page left, refused, ended
    // without taking it); or nothing it answered told.
    enum class RunEnd { Completed, NotCompleted, Unread };
    // The run has ended. Only after NotCompleted does the page put back what
    // its Start wrote besides the calibration: after Unread the device may
    // hold the run's calibration, and nothing is written. Called once per
    // run, after the page has stopped following it.
    virtual void runEnded(RunEnd end) { (void)end; }
    // Starts the run on the device and polls it, tick after tick, until it ends.
    void startRun(std::function<void()> tick);
    // Reads the state and shows it; true: the run has ended (the device
    // said so, or the page's limit of unanswered polls was reached).
    bool pollRunState();
    // Aborts the run on the device and, unless the page is being left, shows
    // the device's state at once; the poll timer stops on its next tick.
    // Nothing is sent when no run is going on, nor to a device that reads
    // back at state 0: its run has ended, and the page shows that end. An
    // abort the device did not answer stops nothing: the run stays live on
    // the page and the abort goes again with each poll until the device
    // answers one or says its run has ended.
    void abortRun();
    // An abort the device has not answered yet is being sent again.
    bool abortPending() const { return m_abortPending; }
    // Shows what the device reports now beside the state (flags, gauges or
    // position, and the strip): the page's own part of a poll tick.
    virtual void showDeviceNow() = 0;
    // Print has been enabled or disabled, or the calibration it prints has
    // changed: a page that says what Print does says it again.
    virtual void showPrintNote() { }
    ShownCalibration& shown() { return m_shown; }

    // Print: the report header and then `fillResults` read from the device,
    // the record's date, initials and state of the calibration the page
    // shows, and the report generated from the model's file of `definition`.
    // After a run that did not complete, the calibration is the one the
    // device holds at Print, printed without flags, and the run goes on its
    // own line as an attempt.
    template <class Record, class Generate>
    void printRunReport(
        Record& record, const QString& definition, const std::function<void()>& fillResults, Generate generate)
    {
        CReportHeader& header = readReportHeader();
        fillResults();
        const ShownCalibration printed = printedCalibration();
        record.m_strLastCalDate = AutoString(printed.date);
        record.m_strNewCalBy = AutoString(printed.initials);
        record.m_strState = AutoString(printed.state);
        record.m_strAttempt = AutoString(m_shown.attemptEnd.isEmpty() ? QStringLiteral("") : attemptText(m_shown));
        // The page keeps the flags it saw; the report of a run that did not
        // complete prints none under the calibration the device kept.
        Record printedRecord = record;
        if (!m_shown.attemptEnd.isEmpty())
            StrokeCalibrationRules::clearCalibrationFlags(printedRecord);
        generate(header, printedRecord, m_pReport, m_pPrinter, reportDefinition(definition), this);
    }

    // Sets an edit's text and runs its change handler even when the text
    // stays the same: the handler runs for every text the page sets.
    template <class PageClass> void fillEdit(int id, const QString& text, void (PageClass::*handler)())
    {
        const bool same = windowText(id) == text;
        setWindowText(id, text);
        if (same)
            (static_cast<PageClass*>(this)->*handler)();
    }

    IReportPtr m_pReport;
    IPrinterPtr m_pPrinter;

    std::optional<DeviceModes::Mode> modeFollowedHere() const override;

private:
    // The mode the page's run puts the device in.
    DeviceModes::Mode runMode() const;
    // One Read_Calibration_cmd; whether it was answered. State 0 answered
    // ends every calibration the program keeps; no whole answer leaves the
    // state unread, and Start waits.
    bool readCalibration();
    // The abort of a calibration the program keeps, without a box; true
    // once the device has said it ended.
    bool sendOwedAbort();
    // Shown again while the program keeps the page's calibration: only
    // Abort offered, and the abort not answered sent again.
    void followProgramRun();
    // What the state says once an abort sent again is answered and the
    // device reads back out of its calibration: aborted, completed before
    // the abort reached it, or nothing when its answers do not tell.
    QString owedAbortEnd() const;
    // The device's calibration state, answered as the page is shown or on a
    // strip tick, when no run of the page goes on.
    void showDeviceRun(uint8_t state);
    // Abort of a calibration the device runs that the page does not follow.
    void abortDeviceRun();
    // One read of it on a strip tick, the last calibration shown from it.
    void followDeviceRun();
    CReportHeader& readReportHeader();
    AutoString reportDefinition(const QString& definition) const;
    // The date, initials and state the report prints as the calibration:
    // the run's when it completed (or before any run, the device's as shown);
    // after a run that did not complete, the device's own, read now (marked
    // not read when the device does not answer: the text the run sent may
    // still lie in the device data).
    ShownCalibration printedCalibration();
    // The end of a run at state 0, taken by the device or not: the state,
    // the buttons, the device's calibration.
    void endRun(bool taken);
    // Why a run's outcome could not be judged, as the log says it.
    enum class UnreadCause {
        // The reads of its state went unanswered (polls up to the limit, or
        // the reads around an abort).
        ReadsUnanswered,
        // The device is back at state 0 holding the run's text, but nothing
        // it answered tells a run it took from one it did not.
        EndNotTold,
        // The page was left while the device, after an abort it did not
        // answer, still said it was calibrating.
        LeftStillCalibrating,
    };
    // The end of a run the device stopped at an abort, keeping the
    // calibration it had: the state, the buttons, the device's calibration,
    // and what the page's Start wrote put back.
    void endRunAborted();
    // The end of a run whose outcome the device did not answer: the page
    // says so, writes nothing and shows no calibration of the device.
    void endRunUnread(UnreadCause cause);
    // Sends the abort and judges what the device answers; `answeredBefore`:
    // the device answered the read of its state just before, running.
    // `again`: the poll sends an abort not answered before.
    void sendAbort(bool answeredBefore, bool again);
    // Tells the user that the run completed before the abort reached the device.
    void tellCompletedBeforeAbort();
    // The abort went unanswered and the device may still calibrate: the run
    // stays live (polled, Abort offered, Start not) and the state says the
    // abort goes again; leaving, the user is told in a box.
    void abortNotAnswered(std::optional<uint8_t> stateAfter, bool again, bool abortAnswered);
    // The state the device just answered, shown as a poll shows it; true
    // when it ends the run.
    bool showRunState();
    // Whether the device, at state 0, holds this run's text and so took the
    // run: it was seen running, or held another text before the start.
    bool runTaken() const;
    // The date and initials of the calibration the device holds, in their
    // edits; the initials typed stay (an abort).
    void showDeviceCalibration();
    // Reads the calibration the device holds and shows it as a showing
    // does: its date and initials, the initials taken as they are.
    void showHeldCalibration();
    // Today's date in its field, and the timer that changes it at midnight;
    // the date shown.
    QString showToday();
    // The date and initials of the calibration the device holds, as last
    // read; none when that read went unanswered.
    QString heldDate() const;
    QString heldInitials() const;
    void enablePrint(bool enabled);
    // A run that ended without completing leaves no progress beside its end:
    // the bar shows the progress of a run going on, or of one completed.
    void clearProgress();

    const RunSetup m_setup;
    bool m_bCalibrating = false;
    bool m_bSkipInitialsCheck = true;
    // The page is being left: an abort then only stops the device.
    bool m_bLeaving = false;
    // The device answered the start or a poll with a running state.
    bool m_bSeenRunning = false;
    // Whether the device answered this run's start (with a run's state or 0).
    bool m_startAnswered = false;
    // The calibration text the device held before the start, when known.
    std::optional<QString> m_textBefore;
    // Polls in a row that went unanswered.
    int m_unansweredPolls = 0;
    // An abort the device did not answer is sent again on each poll.
    bool m_abortPending = false;
    // The last poll answered that the run goes on: an abort sent now is
    // judged against that answer.
    bool m_lastPollRunning = false;

    // The device answered the last read of its calibration text.
    bool m_calibrationKnown = false;
    // The last read of the device's calibration went unanswered.
    bool m_stateUnread = false;
    bool m_deviceRunsCalibration = false;
    bool m_bShowingGroups = false;
    // The calibration text the run sent with its start.
    QString m_runText;
    ShownCalibration m_shown;
    QPointer<QWidget> m_reportWindow;
    QPointer<QWidget> m_printerWindow;
};
