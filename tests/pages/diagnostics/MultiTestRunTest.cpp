// A multi-test run of the diagnostics hub against the simulated positioner:
// the one movement question, the ticked tests run by their own pages in
// order, their hand-backs, the list of events, the save at the end, and Stop.
#include "DiagnosticsHubPageTest.h"

#include <QFileInfo>

namespace
{

// Fixture for the hub's multi-test runs. It adds a preset of step and partial stroke settings and
// a busy check for the partial stroke page to the hub fixture's helpers for showing, ticking,
// running and answering prompts.
class MultiTestRunTest : public DiagnosticsHubPageTest
{
protected:
    // The step and partial stroke tests ticked with the settings of the run.
    void tickStepAndPst()
    {
        // Both boxes are ticked before any text is set: the Stop test below shows the hub enables
        // a group's edits only while its box is ticked.
        tick(D::StepBox);
        tick(D::PSTBox);
        fillParameters();
        // These texts are set after fillParameters, so they decide what the step and partial
        // stroke pages are started with, whatever fillParameters wrote.
        setText(D::StepStartEdit, "20");
        setText(D::StepStopEdit, "60");
        setText(D::StepHoldEdit, "5");
        setText(D::PSTStartEdit, "80");
        setText(D::PSTStopEdit, "65");
        // A fractional time to target, so the first test can follow it into the second 233 frame.
        setText(D::PSTTimeToTargetEdit, "4.99");
        setText(D::PSTDurationEdit, "12");
    }
    // The page also counts as busy while it is still retrieving after the test stops, so a wait on
    // the negation lasts until retrieval is over.
    bool pstRunning() { return pst().testRunning() || pst().retrieving(); }
};

// Two ticked tests make one run: a single movement question, step before partial stroke, and one
// save question at the end.
TEST_F(MultiTestRunTest, StepAndPartialStrokeRunInTurnAfterOneQuestionAndTheEndSavesBoth)
{
    showHub();
    tickStepAndPst();
    prompts().clearRecords();
    startRun();
    // Only one message after Start. The movement question is asked once for the whole run, not
    // once per test.
    ASSERT_EQ(prompts().messages().size(), 1u);
    const Prompts::Message question = prompts().messages()[0];
    EXPECT_EQ(question.text, Movement);
    EXPECT_EQ(question.caption, QStringLiteral("PV-101 CLIPWELL"));
    EXPECT_EQ(question.buttons, Prompts::Buttons::YesNo);
    EXPECT_EQ(question.icon, Prompts::Icon::Question);

    // The step test runs first, on its own page, with the hub's settings.
    EXPECT_EQ(tree().selectedPageCode(), StepTestCode);
    EXPECT_TRUE(step().testRunning());
    EXPECT_TRUE(run().m_bRampDone) << "set when the step test starts";
    // While the run is on, Start is disabled, Stop is enabled and Print is disabled. The end of
    // the test checks that they swap back.
    EXPECT_FALSE(hubEnabled(D::StartButton));
    EXPECT_TRUE(hubEnabled(D::StopButton));
    EXPECT_FALSE(hubEnabled(D::PrintButton));
    // A parameter that changes while the run is on does not offer a second Start.
    setText(D::RampStartEdit, "25");
    // Editing a setting mid-run makes the hub weigh Start again, and Start must still stay
    // disabled.
    EXPECT_FALSE(hubEnabled(D::StartButton));
    // One 233 request so far, since only the step test has started.
    ASSERT_EQ(framesOf(233).size(), 1u);
    EXPECT_TRUE(
        framesOf(233)[0].startsWith(QStringLiteral("E9 14 01 0F 41 A0 00 00 42 70 00 00 00 00 00 00 40 A0 00 00")))
        << framesOf(233)[0].toStdString();
    EXPECT_EQ(step().windowText(CStepTest::HoldEdit), QStringLiteral("5"));

    // Then the partial stroke test, its time to target 4.99 s as 499 hundredths.
    const QString stepFile = tempPath(QStringLiteral("unused.stp"));
    const QString pstFile = tempPath(QStringLiteral("run.pst"));
    // The answers are queued before the run reaches them: OK to save, a cancelled dialog for the
    // step file and a path for the partial stroke file. Only the partial stroke file should be
    // written.
    prompts().answerMessage(Prompts::IdOk, SaveQuestion);
    prompts().answerFile(std::nullopt, QStringLiteral("Save Step Test Results As"));
    prompts().answerFile(pstFile, QStringLiteral("Save Partial Stroke Test Results As"));
    // The wait also ends on the run's end, so a run that skips the partial stroke test fails the
    // checks instead of stalling the wait.
    runUntil([this] { return tree().selectedPageCode() == PstCode || runEnded(); });
    EXPECT_TRUE(run().m_bStepDone);
    ASSERT_EQ(framesOf(233).size(), 2u);
    EXPECT_EQ(framesOf(233)[1], QStringLiteral("E9 14 01 0F 42 A0 00 00 42 82 00 00 00 00 00 00 41 40 00 00 01 F3"));
    runUntil([this] { return runEnded(); });

    // One started line and one completed line for each test, in run order, then the closing line.
    EXPECT_EQ(listed(),
        QStringList(
            { QStringLiteral("Step test started"), QStringLiteral("Step test completed"), QStringLiteral("PST started"),
                QStringLiteral("PST completed"), QStringLiteral("Finished the selected tests") }));
    EXPECT_EQ(tree().selectedPageCode(), DiagnosticCode);
    const std::vector<Prompts::Message> messages = prompts().messages();
    // Two messages in all: the movement question and the save question. No other box came up
    // during the run.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, SaveQuestion);
    EXPECT_EQ(messages[1].caption, QStringLiteral("PV-101 CLIPWELL-DAIGMAIN MULTI TESTS"));
    EXPECT_EQ(messages[1].buttons, Prompts::Buttons::OkCancel);
    EXPECT_EQ(messages[1].icon, Prompts::Icon::None);
    // No queued answer is left over, so the step and partial stroke save dialogs each opened.
    EXPECT_EQ(prompts().pendingAnswers(), 0);
    EXPECT_FALSE(QFileInfo::exists(stepFile));
    EXPECT_TRUE(QFileInfo::exists(pstFile));
    // The end clears every done flag, so the next run starts with none set.
    EXPECT_FALSE(run().m_bRampDone || run().m_bStepDone || run().m_bPSTDone || run().m_bHDRLDone);
    EXPECT_TRUE(hubEnabled(D::StartButton));
    EXPECT_FALSE(hubEnabled(D::StopButton));
    EXPECT_TRUE(hubEnabled(D::PrintButton));
    // The hub's strip timer is armed again once the run hands back to the hub.
    EXPECT_TRUE(hub().timerArmed(StripPage::StripTimerId));
    // There are still only two frames after the end, so neither test was started a second time.
    EXPECT_EQ(framesOf(233).size(), 2u) << "no test runs twice";
}

// After a run, each group shows what its own test ran with, until a test run on its own page makes
// the hub show the device's settings again.
TEST_F(MultiTestRunTest, AfterARunTheHubShowsEachTestsOwnSettingsUntilAnotherTestRuns)
{
    showHub();
    for (int box : { D::RampBox, D::StepBox, D::PSTBox })
        tick(box);
    fillParameters();
    // Each group gets values of its own, so a group that shows another test's values fails the
    // check.
    const std::pair<int, const char*> ran[] = { { D::RampStartEdit, "20" }, { D::RampStopEdit, "40" },
        { D::RampHoldEdit, "3" }, { D::RampDurationEdit, "10" }, { D::StepStartEdit, "20" }, { D::StepStopEdit, "60" },
        { D::StepHoldEdit, "5" }, { D::PSTStartEdit, "70" }, { D::PSTStopEdit, "50" }, { D::PSTTimeToTargetEdit, "4" },
        { D::PSTDurationEdit, "8" } };
    for (const auto& [edit, text] : ran)
        setText(edit, text);
    startRun();
    // Cancel at the save question ends the run without any file dialog.
    prompts().answerMessage(Prompts::IdCancel, SaveQuestion);
    runUntil([this] { return runEnded(); });
    ASSERT_EQ(listed().last(), QStringLiteral("Finished the selected tests"));

    // Away and back: the device holds the partial stroke test's settings, the
    // groups show what each test ran with.
    select(DashboardCode);
    select(DiagnosticCode);
    // Coming back makes one 253 request. Even with that read, each group still shows the values
    // its own test ran with.
    EXPECT_EQ(device().requestsFor(253).size(), 1u);
    for (const auto& [edit, text] : ran)
        EXPECT_EQ(hubText(edit), QString::fromLatin1(text)) << edit;

    // A test run on its own page stores its settings: the hub shows the
    // device's settings again, in every group.
    select(StepTestCode);
    clock().advance(1000);
    // 30, 45 and 4 match none of the run's values, so finding 30 and 45 in all three groups shows
    // the hub went back to the device's settings.
    typeSettings("30", "45", "4");
    startTest();
    runToCompletion();
    select(DiagnosticCode);
    for (int edit : { D::RampStartEdit, D::StepStartEdit, D::PSTStartEdit })
        EXPECT_EQ(hubText(edit), QStringLiteral("30")) << edit;
    for (int edit : { D::RampStopEdit, D::StepStopEdit, D::PSTStopEdit })
        EXPECT_EQ(hubText(edit), QStringLiteral("45")) << edit;
    // The app and the simulator hooks are reset, so the stopped-run check and each model in the
    // loop start on a fresh device.
    m_app.reset();
    SimTestHooks::reset();

    // A run the user stops during its partial stroke test: the ramp and the
    // partial stroke test ran and show their own settings; the step test did
    // not run and shows what the device holds, the partial stroke test's.
    for (const char* path : { K90Path, K40Path }) {
        SCOPED_TRACE(path);
        showHub(path);
        for (int box : { D::RampBox, D::PSTBox })
            tick(box);
        fillParameters();
        for (const auto& [edit, text] : ran)
            setText(edit, text);
        startRun();
        // When the partial stroke test runs, the ramp before it has already finished.
        runUntil([this] { return pst().testRunning() || runEnded(); });
        ASSERT_TRUE(pst().testRunning());
        // The test is three seconds into the partial stroke before the page's Stop is clicked, so
        // it is stopped partway through.
        clock().advance(3000);
        pst().controlAs<QAbstractButton>(501)->click(); // the page's Stop
        processEvents();
        ASSERT_EQ(listed().last(), QStringLiteral("Multi tests stopped"));

        select(DashboardCode);
        select(DiagnosticCode);
        // The step group shows 70, 50 and 8, which are the partial stroke start, stop and
        // duration. The step hold shows 8, the same value as the partial stroke duration.
        const std::pair<int, const char*> shownAfterStop[] = { { D::RampStartEdit, "20" }, { D::RampStopEdit, "40" },
            { D::RampHoldEdit, "3" }, { D::RampDurationEdit, "10" }, { D::StepStartEdit, "70" },
            { D::StepStopEdit, "50" }, { D::StepHoldEdit, "8" }, { D::PSTStartEdit, "70" }, { D::PSTStopEdit, "50" },
            { D::PSTTimeToTargetEdit, "4" }, { D::PSTDurationEdit, "8" } };
        for (const auto& [edit, text] : shownAfterStop)
            EXPECT_EQ(hubText(edit), QString::fromLatin1(text)) << edit;
        m_app.reset();
        SimTestHooks::reset();
    }
}

// A settings read that fails on showing the hub clears every group. It does not fall back to the
// run's values or an earlier answer, and the next good read restores them.
TEST_F(MultiTestRunTest, AHubShownWithItsSettingsReadUnansweredShowsNothingAndDecidesNothingOfWhatTheRunLeft)
{
    showHub();
    for (int box : { D::StepBox, D::PSTBox })
        tick(box);
    fillParameters();
    const std::pair<int, const char*> ran[] = { { D::StepStartEdit, "20" }, { D::StepStopEdit, "60" },
        { D::StepHoldEdit, "5" }, { D::PSTStartEdit, "70" }, { D::PSTStopEdit, "50" }, { D::PSTTimeToTargetEdit, "4" },
        { D::PSTDurationEdit, "8" } };
    for (const auto& [edit, text] : ran)
        setText(edit, text);
    startRun();
    prompts().answerMessage(Prompts::IdCancel, SaveQuestion);
    runUntil([this] { return runEnded(); });
    ASSERT_EQ(listed().last(), QStringLiteral("Finished the selected tests"));

    // Three ways the read can fail, each injected on one 253 request.
    const struct {
        SimFault fault;
        const char* way;
    } ways[] = { { SimFault::NoResponse, "lost" }, { SimFault::ShortReply, "cut short" },
        { SimFault::WrongEcho, "another command's echo" } };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        // Neither the run's own settings nor the device's earlier answer
        // shows as what the device holds.
        select(DashboardCode);
        // The fault is injected while the hub is not shown, so it hits the read the hub makes when
        // it is selected next.
        SimTestHooks::faults(device()).inject(way.fault, 1, 253);
        select(DiagnosticCode);
        for (int edit : { D::RampStartEdit, D::RampStopEdit, D::RampHoldEdit, D::RampDurationEdit, D::StepStartEdit,
                 D::StepStopEdit, D::StepHoldEdit, D::PSTStartEdit, D::PSTStopEdit, D::PSTTimeToTargetEdit,
                 D::PSTDurationEdit })
            EXPECT_EQ(hubText(edit), QString()) << edit;
        // The device still holds what the run left: answered, each test
        // shows again what it ran with.
        select(DashboardCode);
        // No fault this time: the read is answered, and each group again shows what the run left,
        // so the failed read changed nothing.
        select(DiagnosticCode);
        for (const auto& [edit, text] : ran)
            EXPECT_EQ(hubText(edit), QString::fromLatin1(text)) << edit;
    }
}

TEST_F(MultiTestRunTest, NoToTheQuestionRunsNothing)
{
    showHub();
    tickStepAndPst();
    // A line left from an earlier run is put in the status list first, then it is checked after
    // the answer No.
    run().m_TestStatusList.AddString(QStringLiteral("Finished the selected tests"));
    prompts().answerMessage(Prompts::IdNo, Movement);
    click(D::StartButton);
    processEvents();
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_FALSE(run().m_bMultiTestRunning);
    EXPECT_EQ(tree().selectedPageCode(), DiagnosticCode);
    EXPECT_FALSE(hub().timerArmed(StripPage::StripTimerId));
    // Thirty seconds pass with no 233 request, so no test starts late either.
    clock().advance(30000);
    EXPECT_TRUE(device().requestsFor(233).empty());
}

// A ramp and HDRL run opens the save dialogs for those two tests and no others.
TEST_F(MultiTestRunTest, SaveAfterARunOfRampAndHDRLOpensTheirDialogsOnly)
{
    showHub();
    tick(D::RampBox);
    tick(D::HDRLBox);
    fillParameters();
    setText(D::SettlingEdit, "6.5");
    setText(D::RampHoldEdit, "3");
    data().SigSettingsRequest.Word = 499; // left by an earlier partial stroke test
    startRun();
    EXPECT_EQ(tree().selectedPageCode(), RampTestCode);
    EXPECT_TRUE(ramp().testRunning());
    EXPECT_FALSE(data().RampBidirectional);
    // Start, stop, the duration as float 3 and the hold as float 4; no time to target.
    EXPECT_EQ(data().SigSettingsRequest.Floats, (std::array<float, 4> { 20.0f, 40.0f, 10.0f, 3.0f }));
    // The ramp start sets the word back to 0, even though 499 was left there before.
    EXPECT_EQ(data().SigSettingsRequest.Word, 0);
    EXPECT_EQ(ramp().windowText(CRampTest::HoldEdit), QStringLiteral("3"));
    EXPECT_EQ(ramp().windowText(CRampTest::DurationEdit), QStringLiteral("10"));
    prompts().answerMessage(Prompts::IdOk, SaveQuestion);
    // Both dialogs are cancelled. Since no answer is left over at the end, each of them opened,
    // and no other dialog consumed their answers.
    prompts().answerFile(std::nullopt, QStringLiteral("Save Ramp Test Results As"));
    prompts().answerFile(std::nullopt, QStringLiteral("Save HDRL Test Results As"));
    runUntil([this] { return tree().selectedPageCode() == HDRLCode || runEnded(); });
    EXPECT_EQ(hdrl().windowText(CHDRLTest::SettlingEdit), QStringLiteral("6.5"));
    // The hub's 6.5 reaches the HDRL page as 6500 milliseconds.
    EXPECT_EQ(hdrl().settlingMs(), 6500u);
    runUntil([this] { return runEnded(); });
    EXPECT_EQ(listed(),
        QStringList({ QStringLiteral("Ramp test started"), QStringLiteral("Ramp test completed"),
            QStringLiteral("HDRL started."), QStringLiteral("HDRL test completed"),
            QStringLiteral("Finished the selected tests") }));
    EXPECT_EQ(prompts().pendingAnswers(), 0);
}

TEST_F(MultiTestRunTest, LeavingAPageStopsItsTestBeforeTheChosenPageAndStartsNoOther)
{
    showHub();
    tickStepAndPst();
    startRun();
    ASSERT_TRUE(step().testRunning());
    clock().advance(5000);
    device().clearRequests();
    // The log size is noted, so that only entries made after leaving the page are searched.
    const int logged = int(logTexts().size());
    select(DashboardCode);
    processEvents();
    clock().advance(30000);
    processEvents();
    EXPECT_EQ(tree().selectedPageCode(), DashboardCode);
    EXPECT_TRUE(device().requestsFor(233).empty());
    EXPECT_FALSE(pst().testRunning());
    // In the log: the step page's stop, then the dashboard's first reads;
    // no partial stroke test starts.
    const QStringList log = logTexts().mid(logged);
    // Returns the index of the first log entry that starts with the given prefix, or -1 if none
    // does.
    const auto first = [&log](const char* start) {
        for (int k = 0; k < log.size(); ++k) {
            if (log[k].startsWith(QString::fromLatin1(start)))
                return k;
        }
        return -1;
    };
    const int stepStop = first("-> 12  201");
    const int dashboard = first("<- 1   240");
    EXPECT_GE(stepStop, 0) << log.join('\n').toStdString();
    // If no dashboard read is logged, dashboard is -1 and this check fails. The read has to exist
    // and come after the stop.
    EXPECT_LT(stepStop, dashboard) << log.join('\n').toStdString();
    EXPECT_EQ(first("-> 22  233"), -1) << log.join('\n').toStdString();
    EXPECT_EQ(run().m_TestStatusList.lines(),
        QStringList({ QStringLiteral("Step test started"), QStringLiteral("Step test stopped"),
            QStringLiteral("Multi tests stopped") }));
    // Both flags stay clear, since the step test was stopped and the partial stroke test never
    // started.
    EXPECT_FALSE(run().m_bStepDone) << "a stopped test is not done";
    EXPECT_FALSE(run().m_bPSTDone);
}

TEST_F(MultiTestRunTest, LeavingARunningHDRLRestoresTheDeviceAndTheRunEndsUnasked)
{
    showHub();
    tick(D::HDRLBox);
    fillParameters();
    startRun();
    ASSERT_EQ(tree().selectedPageCode(), HDRLCode);
    ASSERT_TRUE(hdrl().running());
    // Thirteen seconds into the HDRL test, it is still running when the page is left.
    clock().advance(13000);
    device().clearRequests();
    select(DashboardCode);
    // Exactly one 203 request is already there before events are processed, so the restore goes
    // out while the page is being left.
    ASSERT_EQ(device().requestsFor(203).size(), 1u);
    EXPECT_FALSE(hdrl().running());
    processEvents();
    EXPECT_EQ(tree().selectedPageCode(), DashboardCode);
    EXPECT_EQ(listed(),
        QStringList({ QStringLiteral("HDRL started."), QStringLiteral("HDRL test stopped"),
            QStringLiteral("Multi tests stopped") }));
    EXPECT_FALSE(run().m_bMultiTestRunning);
    EXPECT_FALSE(run().m_bHDRLDone) << "a stopped test is not done";
}

TEST_F(MultiTestRunTest, StartRunsEveryTickedTestWhateverAnEarlierRunLeftDone)
{
    showHub();
    tickStepAndPst();
    // Every done flag is set as if an earlier run had left it. Start has to clear them and run the
    // ticked tests from the first one.
    run().m_bRampDone = run().m_bStepDone = run().m_bPSTDone = run().m_bHDRLDone = true;
    startRun();
    EXPECT_EQ(tree().selectedPageCode(), StepTestCode);
    EXPECT_TRUE(step().testRunning());
    EXPECT_EQ(listed(), QStringList { QStringLiteral("Step test started") });
    ASSERT_EQ(framesOf(233).size(), 1u);
    EXPECT_TRUE(framesOf(233)[0].startsWith(QStringLiteral("E9 14 01 0F 41 A0 00 00 42 70 00 00")))
        << framesOf(233)[0].toStdString();
    EXPECT_FALSE(run().m_bStepDone || run().m_bPSTDone || run().m_bHDRLDone);
    // The hub's Stop ends the sequence but does not stop the running test (see the next test), so
    // the step page's own stop is called to halt it.
    click(D::StopButton);
    step().OnStopTest();
}

// The hub's Stop unticks every box and sends nothing. The test that is already running finishes
// outside any run, and a new run starts again from the first ticked test.
TEST_F(MultiTestRunTest, StopEndsTheSequenceAndLeavesTheRunningTestAlone)
{
    showHub();
    tick(D::RampBox);
    click(D::BidirectionalBox);
    tick(D::HDRLBox);
    tickStepAndPst();
    startRun();
    runUntil([this] { return tree().selectedPageCode() == PstCode; });
    ASSERT_TRUE(pst().testRunning());
    // Requests are cleared, so the check below sees only what Stop sends, which should be nothing.
    device().clearRequests();
    click(D::StopButton);
    EXPECT_EQ(listed().last(), QStringLiteral("Multi tests stopped"));
    for (int box : { D::RampBox, D::BidirectionalBox, D::StepBox, D::PSTBox, D::HDRLBox })
        EXPECT_FALSE(hubChecked(box)) << box;
    // Each unticked box's settings go grey with it, as a box unticked by hand leaves them.
    for (int edit : { D::RampStartEdit, D::RampStopEdit, D::RampHoldEdit, D::RampDurationEdit, D::StepStartEdit,
             D::StepStopEdit, D::StepHoldEdit, D::PSTStartEdit, D::PSTStopEdit, D::PSTTimeToTargetEdit,
             D::PSTDurationEdit, D::SettlingEdit })
        EXPECT_FALSE(hubEnabled(edit)) << edit;
    // With no box ticked there is nothing to start.
    EXPECT_FALSE(hubEnabled(D::StartButton));
    EXPECT_FALSE(hubEnabled(D::StopButton));
    EXPECT_TRUE(hubEnabled(D::PrintButton));
    EXPECT_TRUE(device().requests().empty()) << "nothing is sent";
    EXPECT_TRUE(pst().testRunning()) << "the partial stroke test runs on";
    // The wait also covers the page's retrieval after the test itself ends.
    runUntil([this] { return !pstRunning(); });
    // Once the run is over, the partial stroke page keeps the selection when its test ends.
    EXPECT_EQ(tree().selectedPageCode(), PstCode) << "no hand-back outside a run";
    EXPECT_FALSE(run().m_bPSTDone) << "a test that ends outside a run is not done";

    // A new run with the same boxes runs them all again, from the first.
    select(DiagnosticCode);
    // Stop left every box unticked, so Start stays disabled until one is ticked again.
    EXPECT_FALSE(hubEnabled(D::StartButton));
    tick(D::StepBox);
    EXPECT_TRUE(hubEnabled(D::StartButton));
    for (int edit : { D::StepStartEdit, D::StepStopEdit, D::StepHoldEdit })
        EXPECT_TRUE(hubEnabled(edit)) << edit;
    // Ticking the step box enables only its own group. The ramp's edits stay grey.
    EXPECT_FALSE(hubEnabled(D::RampStartEdit));
    tickStepAndPst();
    device().clearRequests();
    startRun();
    // The new run begins with the step test, the first one ticked.
    EXPECT_EQ(tree().selectedPageCode(), StepTestCode);
    EXPECT_EQ(listed(), QStringList { QStringLiteral("Step test started") });
    ASSERT_EQ(framesOf(233).size(), 1u);
    EXPECT_TRUE(framesOf(233)[0].startsWith(QStringLiteral("E9 14 01 0F 41 A0 00 00 42 70 00 00")))
        << framesOf(233)[0].toStdString();
    click(D::StopButton);
    step().OnStopTest();
}

} // namespace

namespace
{

// Selecting the hub's own page during a step test stops that test and ends the run. The partial
// stroke test never starts and no settings read is made.
TEST_F(MultiTestRunTest, DiagnosticSelectedDuringATestEndsTheRunWithoutTheNextTest)
{
    showHub();
    tickStepAndPst();
    startRun();
    ASSERT_TRUE(step().testRunning());
    clock().advance(5000);
    device().clearRequests();
    select(DiagnosticCode);
    processEvents();
    processEvents();
    EXPECT_EQ(tree().selectedPageCode(), DiagnosticCode);
    EXPECT_FALSE(pst().testRunning());
    EXPECT_TRUE(device().requestsFor(233).empty());
    // No 253 read follows either, even though the hub page was selected again.
    EXPECT_TRUE(device().requestsFor(253).empty());
    EXPECT_EQ(listed(),
        QStringList({ QStringLiteral("Step test started"), QStringLiteral("Step test stopped"),
            QStringLiteral("Multi tests stopped") }));
}

} // namespace
