#pragma once

#include "DeviceData.h"
#include "DiagnosticTestRules.h"
#include "FieldRange.h"
#include "MultiTestRun.h"
#include "RunActuator.h"
#include "ShownResult.h"
#include "StripPage.h"
#include "TestPageHandBack.h"

#include "controls/Plot.h"
#include "report/PrinterControl.h"
#include "report/ReportControl.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <vector>

// What the step, ramp and partial stroke test pages share: their hidden
// report and printer controls, the channel boxes' checked state, Compare,
// which leads to the page's compare page, and the run itself: its buttons,
// elapsed time and progress, the signature read back sample by sample, and
// how a run completes or is stopped, alone or in a multi-test run.
class DiagnosticTestPage : public StripPage
{
    Q_OBJECT

public:
    static constexpr int DiagnosticCode = 4;

    // The six signals of one sample in the order the device records them: as
    // its words, and as the values the plots show.
    template <class T> struct Signals {
        T command {};
        T position {};
        T relayCommand {};
        T relayPosition {};
        T port1 {};
        T port2 {};
    };
    using SignatureWords = Signals<int16_t>;
    using SignalSample = Signals<double>;
    // The two samples of one block of the recorded signature.
    using SignatureBlock = std::array<SignatureWords, 2>;

    // A settings edit: its validity mark, the values it takes and the tip
    // that names them.
    struct SettingField {
        int edit;
        int mark;
        FieldRange range;
        const QString* tip;
    };

    void OnCompare();
    // Leaving the page while its run goes on, or while its result is still
    // read from the device, stops the run: the user is asked first, and No
    // keeps the user on the page with the run going on.
    bool mayLeave() override;
    static const QString LeaveWhileRunning;
    static const QString LeaveWhileResultRead;

    bool testRunning() const { return m_TestRunning; }
    // The pressure full scale the device answered with on this showing or
    // at the run's start; nothing without an answer.
    const std::optional<double>& pressureFullScale() const { return m_PressureFullScale; }
    // The full scale the run shown started with; nothing without an answer.
    const std::optional<double>& runFullScale() const { return m_RunFullScale; }
    // Whether the page shows a result loaded from a file.
    bool offlineData() const { return m_Result.fromFile(); }

protected:
    // The channel boxes, top to bottom as the column shows them.
    struct ChannelBoxes {
        int position;
        int command;
        int port1;
        int port2;
        int relayCommand;
        int relayPosition;
    };

    // The controls and the multi-test hand-back of the page's run.
    struct RunControls {
        ChannelBoxes boxes;
        int statusEdit;
        int notPlottedText;
        int progressBar;
        int elapsedEdit; // with elapsedTimer: 0 when the page counts no time
        int elapsedTimer;
        int startButton;
        int stopButton;
        std::array<int, 4> idleButtons; // load, save, compare and print: only while no run goes on
        bool MultiTestRun::*done; // the page's test in a multi-test run
        QString completedLine; // its line in the run's list when it ends
        QString stoppedLine; // and when the user stops it
        QString notStartedLine; // and when the device kept it from starting
    };
    // The run's controls of a page whose enum names them as every test page does.
    template <class Page>
    static RunControls runControls(int elapsedEdit, int elapsedTimer, bool MultiTestRun::*done,
        const QString& completedLine, const QString& stoppedLine, const QString& notStartedLine)
    {
        return { { Page::PositionBox, Page::CommandBox, Page::Port1Box, Page::Port2Box, Page::RelayCommandBox,
                     Page::RelayPositionBox },
            Page::StatusEdit, Page::NotPlottedText, Page::ProgressBar, elapsedEdit, elapsedTimer, Page::StartButton, Page::StopButton,
            { Page::LoadButton, Page::SaveButton, Page::CompareButton, Page::PrintButton }, done, completedLine,
            stoppedLine, notStartedLine };
    }

    DiagnosticTestPage(PageContext& context, const QString& name, int dialogId, int compareCode, RunControls run,
        QWidget* parent = nullptr);

    // The report and printer controls, hidden behind the page.
    void createReportControls(int reportHost, int reportId, int printerHost, int printerId);

    // Reads the test status byte and keeps it as the device's; nothing when
    // the reply was lost.
    std::optional<uint8_t> readTestStatus();
    // The test status as readTestStatus reads it; while the test runs
    // `statusEdit` shows `runningText`. The byte once the test has ended;
    // nothing while it runs or when the reply was lost (the next tick asks
    // again). A device silent for longer than watchSilence allows is said to
    // be so in `statusEdit`, and the run goes on from its next answer.
    std::optional<uint8_t> endedTestStatus(int statusEdit, const QString& runningText);
    // The polls of a run of `runSeconds` on the device, one every `pollMs`,
    // may go unanswered for the run's own length and SilenceMarginSeconds
    // more: a device that keeps silent past that may still run the test, and
    // the status says so (SilentStatus), the user is told once
    // (SilentTold) and Stop stays offered. The margin covers the device's
    // own start and the read-out it begins after the run.
    void watchSilence(double runSeconds, int pollMs);
    // The same run's next part on the device (a ramp's way back) watched afresh.
    void watchSilenceAgain()
    {
        m_SilentPolls = 0;
        m_SilenceTold = false;
    }
    // One status poll of a run not answered, or answered: the silence is
    // said on `statusEdit` and told once past the bound watchSilence set.
    void noteSilentPoll(int statusEdit);
    void noteAnsweredPoll();
    static constexpr int SilenceMarginSeconds = 30;
    static const QString SilentStatus;
    static const QString SilentTold;
    // Whether the run's result is being read from the device now.
    virtual bool resultBeingRead() const;

    bool checked(int boxId) const;
    void setChecked(int boxId, bool on);

    // Whether the port 2 box the smaller model hides is left checked.
    enum class HiddenPort2 { Unchecked, Checked };
    // Every channel box checked and the port boxes usable; on the smaller
    // model, which has no port 2, the port 2 box goes, the column closes up
    // and, when the plot was made, the port 2 trace is hidden.
    void setUpChannelBoxes(bool plotMade, HiddenPort2 hidden);
    // The port boxes as the device allows, and the port traces as the boxes say.
    void showPortTraces();
    virtual void showTrace(const char* channel, bool shown) = 0;

    // The time, position and pressure axes of a plot against time, as an
    // empty plot shows them: once the plot holds a result, its axes fit it.
    static void scaleSignalAxes(
        const IPlotPtr& plot, double timeSpan, double positionMin, double positionSpan, double pressureSpan);

    // Reads the edit's whole text, shows its mark and gives its number when it
    // is one in the field's range.
    std::optional<double> checkSetting(const SettingField& field);
    // The numbers of `fields` in their order as a run takes them, every mark
    // shown; nothing when any field is marked, and the log says that `test`
    // was not started. Nothing reaches the device from a marked field.
    std::optional<std::vector<double>> settingsForRun(std::initializer_list<SettingField> fields, const QString& test);
    // A settings edit's number where the plot is laid out before a run: 0
    // while the edit holds none, as an empty edit has always given.
    double layoutNumber(int edit) const;

    // Start waits for the page's settings to be valid and for its run to end.
    virtual bool settingsAllowStart() const = 0;
    void updateStartButton();
    // Load, Save, Compare, Print and Start while no run goes on, Stop while one does.
    void enableIdleButtons(bool enable);
    // The buttons once a run has completed or was stopped.
    virtual void showIdleButtons();
    void setProgressRange(int last);
    void setProgress(int value);
    // Counts the run's seconds in the elapsed edit until the run has ended.
    void countElapsedSeconds(int ms);

    // One point of `channel` on the page's plot.
    virtual void addPoint(const char* channel, double x, double y) = 0;
    // The plot of the result on show: a loaded file's lost samples are counted on it.
    virtual IPlotPtr resultPlot() const = 0;
    // The six signals of `sample` at time `t` on their channels against time.
    void plotAgainstTime(double t, const SignalSample& sample);
    // The first sample of a run, before the device has recorded one: the
    // start position as command (the start write the device answered gave
    // it), the port pressures and the relay's command and position as they
    // are now. The valve's position is none: nothing read it, and the valve
    // need not be at the start position yet. A reading whose reply is lost
    // is not a number too, and its channels get no first point.
    template <class Pressure> SignalSample startSample(double start, Pressure pressure)
    {
        const StartReadings now = readStartReadings();
        const double none = std::numeric_limits<double>::quiet_NaN();
        const auto port = [&](const std::optional<uint16_t>& word) { return word ? double(pressure(*word)) : none; };
        return { start, none, now.relayCommand.value_or(none), now.relayPosition.value_or(none), port(now.port1),
            port(now.port2) };
    }
    // The first sample with its pressures in hundredths of a percent of the
    // pressure full scale.
    SignalSample startSampleOfFullScale(double start)
    {
        const double fullScale = m_RunFullScale.value_or(0.0);
        return startSample(
            start, [fullScale](uint16_t word) { return DiagnosticTestRules::pressureOf(word, fullScale); });
    }
    // The port pressures are counts of the device's pressure full scale,
    // which an actuator calibration changes. Asked for as the page is shown:
    // only an answer counts, not a figure an earlier read left.
    void readPressureFullScale();
    // As a run starts: asked for once more when the showing got no answer,
    // and kept as the run's own (`startRunRecord`) until the next run starts,
    // however often the page is shown meanwhile (a signature read back later
    // was recorded by it). Without one the run plots no port pressures
    // rather than pressures of a full scale the device may no longer hold,
    // and the log says so under `where`; nor without the pressure unit,
    // asked for again in the same way.
    std::optional<double> pressureFullScaleForRun(const QString& where);
    // Says under the plot what the run does not plot and why (none: all is
    // plotted), its port boxes unticked.
    void showPressuresNotPlotted(const QString& why);

    // The pressure axis's title in `unitLabel`; without a unit the device
    // named, none in brackets.
    static QString pressureAxisTitle(const QString& unitLabel)
    {
        return unitLabel.isEmpty() ? QStringLiteral("Pressure")
                                   : QStringLiteral("Pressure [") + unitLabel + QStringLiteral("]");
    }
    // The pressure axis's span: the full scale, or a plain 0..100 without one.
    double pressureAxisSpan() const;
    // A sample's words as the plot shows them, through the page's own scales.
    template <class Percent, class Pressure>
    static SignalSample scaled(const SignatureWords& words, Percent percent, Pressure pressure)
    {
        return { percent(words.command), percent(words.position), percent(words.relayCommand),
            percent(words.relayPosition), pressure(words.port1), pressure(words.port2) };
    }
    // A sample's words in hundredths of a percent, its pressures of `fullScale`.
    SignalSample scaledOfFullScale(const SignatureWords& words) const
    {
        const double fullScale = m_RunFullScale.value_or(0.0);
        return scaled(
            words, [](int16_t word) { return DiagnosticTestRules::percentOf(word); },
            [fullScale](int16_t word) { return DiagnosticTestRules::pressureOf(word, fullScale); });
    }
    // One read of the recorded signature: its two samples, or nothing when
    // no values came. A block that says the device runs a test holds no
    // sample: the run read back had ended, so another master started a test
    // of its own, which took the run's signature from the device (see
    // signatureGone).
    std::optional<SignatureBlock> readSignatureBlock();
    // Whether a block of this read-out said the device runs a test: no
    // later block is the run's (once that test ends the device serves its
    // samples), and the read-out ends with every sample left lost.
    bool signatureGone() const { return m_SignatureGone; }
    // Hands the block's two samples, numbered from `firstSample`, to `take`.
    // A block whose values did not come leaves its two samples empty: each
    // goes to `lose`, which records it as no value, and the loss is logged
    // under `where` and counted on the page (see lostSamplesText), so the
    // later blocks keep their places in the device's sequence. Once the
    // signature is gone, the samples of every block left of the device's
    // count go to `lose` with this block's, and none is read.
    void takeSamples(const std::optional<SignatureBlock>& block, const QString& where, int firstSample,
        const std::function<void(int sample, const SignatureWords& words)>& take,
        const std::function<void(int sample)>& lose);
    // A sample of the run at time `t` whose values did not come: no value on
    // each of the six channels against time that the run plots, so the trace
    // breaks there and a save keeps the gap, never 0 or the sample before.
    void plotLostSample(double t);
    // The samples of the run shown that were not read, and those that were.
    int samplesLost() const { return m_SamplesLost; }
    int samplesTaken() const { return m_SamplesTaken; }
    // `text`, or while there are samples not read, what they are and that
    // the plot shows their gaps: "Completed: 4 samples lost (gaps)".
    QString withLostSamples(const QString& text) const;

    // The status edit once the page's reads on showing it have ended: what it
    // says of the shown result.
    void showResultStatus();
    // The run's state in the status edit, kept as the state the run shown is in.
    void showRunState(const QString& statusText);
    // The run has ended: `statusText` in the status edit and the buttons back;
    // in a multi-test run the page marks its test done and shows the hub.
    void completeRun(const QString& statusText);
    // The user stopped the run: "Stopped" (or `statusText`) and the buttons
    // back; in a multi-test run the whole run ends. A run stopped before it
    // recorded anything is no result: Save and Print find none, as before
    // any run.
    void stopRun(UserStop how, const QString& statusText = QStringLiteral("Stopped"));
    // A run starts recording: none of its samples is taken yet, its port
    // pressures are of the full scale `pressureFullScaleForRun` gave, and its
    // tag is the one `readRunTag` gave before the start (none: not read).
    void startRunRecord(const std::optional<double>& fullScale, std::optional<QString> runTag)
    {
        m_Result.runTag() = std::move(runTag);
        m_RunFullScale = fullScale;
        m_SamplesTaken = 0;
        m_SamplesLost = 0;
        beginReadOut();
    }
    // A read-out of the device's blocks begins (a ramp's way back has one
    // of its own): none is read yet, and the device holds the signature.
    void beginReadOut()
    {
        m_BlocksRead = 0;
        m_SignatureGone = false;
    }
    // The blocks of the run's signature read so far, answered or not. The
    // device records 208 samples and serves them as 104 blocks of two: a
    // read-out goes no further, whatever the blocks' status bytes say.
    int blocksRead() const { return m_BlocksRead; }
    static constexpr int SignatureBlocks = 104;
    bool allBlocksRead() const { return m_BlocksRead >= SignatureBlocks; }
    // Whether the run shown recorded anything of its own: a sample of its
    // signature read back (the start point the page seeds is no reading).
    virtual bool runRecordedAnything() const { return m_SamplesTaken > 0; }
    // Ends the signature test running on the device (a start of type 0 with
    // the settings as they stand), which gives the valve back to its command.
    // Whether the device answered it.
    [[nodiscard]] bool sendSignatureStop();
    // The page's own stop of the test on the device, sent once: whether the
    // device answered it.
    [[nodiscard]] virtual bool endTestOnDevice() = 0;
    // The write that stops the device's test, as the link names it.
    virtual QString stopWrite() const { return QStringLiteral("SendSigStart"); }
    // Every write a stop sends, as the log names them.
    virtual QStringList stopWrites() const { return { stopWrite() }; }
    // The device has ended on its own a test whose stop it never answered:
    // what the stops sent meanwhile carried and the device did not take is
    // told now, as no stop of the user's is left to tell it.
    virtual void testLeftRunningEndedOnItsOwn() { }
    // What the page tells of a stop not taken: refused, with the device's
    // code, or not answered; either way Stop sends it again.
    QString stopNotTakenTold() const;
    // Ends the test on the device with the page's stop. A stop the device did
    // not answer may have ended the test all the same, or never reached the
    // device: its test status says which, and a device that still runs the
    // test, or does not say, is sent the stop once more. Whether the device
    // is known to run no test now; the log says when it is not.
    bool stopDeviceTest();
    // The same for a test the run shown recorded (its stop, or its ramp's way
    // back), or one a start the device did not answer may have begun: which
    // one the status speaks of once a stop is answered.
    enum class LeftTest { ShownRun, UnansweredStart };
    bool stopDeviceTest(LeftTest test);
    // The run has been stopped, its test on the device with it when
    // `deviceStopped`: "Stopped". Otherwise the device may still be running
    // the test: the status says the stop was not answered, and the user is
    // told the whole of it.
    void endStoppedRun(UserStop how, bool deviceStopped);
    // Whether the device may still be running a test of the page's that no
    // run follows: a stop of it went unanswered. Until the device answers a
    // stop or says it runs none, Stop stays offered and sends the stop again,
    // as leaving the page does.
    bool deviceMayRunTest() const { return m_DeviceMayRunTest; }
    // Stop with no run going on: the stop sent again to a device that may
    // still run a test. Whether there was one to stop (nothing else is to be done).
    bool stopTestLeftRunning();
    // While the device may still run a test of the page's after a stop it
    // did not answer, its status is read on this timer, and the run ends as
    // the device ends it.
    static constexpr int FollowTimerId = 4099;
    static constexpr int FollowMs = 3000;
    // `readNow`: the status is read (and the stop owed sent) at once too.
    void followTestLeftRunning(bool readNow = false);
    // One read of that status; whether the page still follows the test.
    bool followDeviceTest();
    // The program's mode of the page's test runs.
    DeviceModes::Mode testMode() const;
    std::optional<DeviceModes::Mode> modeFollowedHere() const override;
    // What a page says of a write of its run the device did not answer: a
    // status that fits the status edit, and the whole sentence, which the
    // user is told and the log keeps.
    struct NotAnswered {
        QString status;
        QString told;
    };
    // `told` in the log and, outside a multi-test run (whose hub lists how
    // its tests ended), in a box.
    void tell(const QString& told);
    // The same after a run ended that was part of a multi-test run when
    // `inMultiTest`: its end has left the multi-test run, whose hub lists it.
    void tellUnlessInMultiTest(const QString& told, bool inMultiTest);

    // Sends the run's start (233, laid in the device data block) and gives
    // whether the device answered it: only a start it answered is a run, and
    // nothing of the page's shown result changes before. A start without an
    // answer may never have reached the device, or been taken with its reply
    // lost: the test status read back says which, and a test the device took
    // is ended at once, so that nothing moves that no run follows. The status
    // says in a few words that the start was not answered, a box and the log
    // say it whole with what the device holds; in a multi-test run the whole
    // run ends, as when the device kept a test from starting. `test` names
    // it in the log ("step test").
    [[nodiscard]] bool sendStart(const QString& test);
    // The program keeps the page's test from a start that went out, answered
    // or not, until the device says it ended (a ramp's way back is such a start).
    void beginTestMode();
    // Which start went unanswered: the run's own, or a ramp's way back.
    enum class StartOf { Run, ReverseRamp };
    // After a start the device did not answer: the test status read back, a
    // test it took stopped, and what the page says of it.
    NotAnswered startNotAnswered(StartOf start);
    // A start the device did not answer may have begun a test of its own
    // (its status says it runs one, or says nothing): whatever the device
    // held of an earlier run went with it, before the page stops that test.
    virtual void startMayHaveBeenTaken() { }

    // The settings of the result shown: the run's, or the loaded file's as
    // the edits showed them when it was loaded.
    QString settingText(int editId) const;
    double settingNumber(int editId) const { return m_Result.number(*this, editId); }
    // The settings the hub held for `test` into `edits`, as ShowHeldSettings
    // puts them. Whether there were any.
    bool showHeldSettings(MultiTest test, std::initializer_list<int> edits);
    // The device keeps one block of test settings for the step, ramp and
    // partial stroke tests, written by whichever of them started last, and
    // answers it with the type of that test (the step and the partial stroke
    // alike, 0 before any test). Whether the block `answeredType` came with
    // is this page's own test's (`ownType` is the type the page's start sets
    // in `DeviceData::SignatureType`): the answer's type decides; where the
    // step and the partial stroke share it, the last start the device
    // answered from this program tells them apart.
    bool deviceSettingsAreOwn(uint8_t answeredType, uint16_t ownType) const;
    // Reads the device's test settings as the page is shown: the block the
    // device answered with when it is this page's own test's (the page shows
    // it), none otherwise. A read the device did not answer, and a block of
    // another test's, leave `edits` empty, logged: a value an earlier read
    // left, or one the program laid to send, is not what the device holds
    // for this test now, and Start would send it as the device's.
    std::optional<DeviceData::SigSettingsBlock> readOwnSettings(uint16_t ownType, std::initializer_list<int> edits);
    // Whether the last readOwnSettings went unanswered (a block of another
    // test's is an answer: asking again gives the same).
    bool ownSettingsNotAnswered() const { return m_OwnSettingsNotAnswered; }
    // A run of the page goes on, alone or in a multi-test run: the groups
    // the page shows wait for it to end before they are read again.
    bool runOrMultiTestGoesOn() const { return m_TestRunning || context().multiTest().m_bMultiTestRunning; }
    // The model the shown result was recorded on.
    uint8_t resultModel() const;
    // The device's units as it answered on this showing or at a run's start;
    // a run starts in these. Without an answer they are none: codes 0 and no
    // labels, never the units an earlier read left.
    virtual ResultUnits deviceUnits() const;
    // As the page is shown: only an answer now counts.
    void readUnitsOnShowing();
    // Asked again (as a run starts): an answer replaces what the showing
    // got, none keeps it.
    void readUnitsAgain();
    bool unitsRead() const { return m_Units.has_value(); }
    // The units of the run shown, as they were when it started; with no run
    // shown, the device's.
    ResultUnits shownUnits() const;
    // The actuator flags a run about to start keeps as its own, read from
    // the device now. Without both the run does not start: the status and
    // the log say so under `test` ("step test"), and in a multi-test run the
    // whole run ends as when the user stops it, before anything moves.
    std::optional<ResultActuator> actuatorForRun(const QString& test);
    // The actuator flags of the result shown: a run's as it started, a
    // file's as it keeps them; with nothing shown, as the device last gave them.
    ResultActuator shownActuator() const;
    // The device of the shown result, for the hub's report: a loaded file's
    // tag, and the result's own actuator flags.
    MultiTestResultDevice resultDevice() const;
    // The tag the hub's report names the run shown by, the device giving
    // `now` at the hub's Print: the run's one question, as the page's own
    // Print asks it; none while no run is shown (nothing to ask).
    std::optional<QString> runTagForHub(const std::optional<QString>& now);
    // The report head of the shown result, after reading the connected
    // device's header: the file's tag and model for a loaded file; for a
    // run, the tag its Save would name (runTagToName), asked under `handler`.
    CReportHeader resultHeader(const char* handler);

    IReportPtr m_pReport;
    IPrinterPtr m_pPrinter;
    bool m_TestRunning = false;
    ShownResult m_Result;

private:
    std::optional<double> m_PressureFullScale;
    std::optional<double> m_RunFullScale;
    std::optional<ResultUnits> m_Units;
    // Nothing where the device did not answer.
    struct StartReadings {
        std::optional<uint16_t> port1;
        std::optional<uint16_t> port2;
        std::optional<double> relayCommand;
        std::optional<double> relayPosition;
    };
    StartReadings readStartReadings();
    // The device has ended the test left running: "Stopped" and the buttons back.
    void showTestLeftRunningEnded();
    void onElapsed();

    const int m_compareCode;
    const RunControls m_run;
    int m_ElapsedSeconds = 0;
    int m_SamplesTaken = 0;
    int m_SamplesLost = 0;
    int m_BlocksRead = 0;
    bool m_SignatureGone = false;
    bool m_DeviceMayRunTest = false;
    bool m_OwnSettingsNotAnswered = false;
    LeftTest m_LeftTest = LeftTest::ShownRun;
    // Polls of the run's status in a row the device did not answer, and how
    // many make it silent past the run (0: no run watched).
    int m_SilentPolls = 0;
    int m_SilentPollLimit = 0;
    bool m_SilenceTold = false;
};
