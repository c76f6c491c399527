// The HDRL test page runs its stepping test on the simulated positioner: the
// settling time check, the 25 steps and their bytes, the readings drawn as
// steps and the results, the simulated valve's hysteresis, Stop, leaving the
// page, a lost reply and the multi-test hand-back.
#include "HDRLTestPageTest.h"

#include "HubHandBack.h"
#include "TypedSettingCases.h"

#include "diagnostics/DiagnosticTestPage.h"
#include "diagnostics/HDRLTestRules.h"

#include "ui/Pictures.h"

#include <QLabel>

#include <algorithm>

namespace
{

using H = CHDRLTest;

TEST_F(HDRLTestPageTest, SettlingTimeMarksItsValidityAndGatesStart)
{
    showPage();
    const QString tip = QStringLiteral("Please Enter the value between 6 and 2147483");
    const struct {
        const char* text;
        bool valid;
    } cases[] = { { "6", true }, { "5.99", false }, { "6.01", true }, { "5.999", false }, { "", false },
        { "inf", false }, { "6.5abc", false }, { "1e9", false } };
    // Valid and refused marks are compared as images against these two pictures.
    const QImage validIcon = Pictures::load(139).toImage();
    const QImage invalidIcon = Pictures::load(138).toImage();
    for (const auto& c : cases) {
        hdrl().setWindowText(H::SettlingEdit, QString::fromLatin1(c.text));
        const QLabel* mark = hdrl().controlAs<QLabel>(H::SettlingMark);
        EXPECT_EQ(mark->pixmap().toImage(), c.valid ? validIcon : invalidIcon) << c.text;
        if (!c.valid) {
            // The tooltip is checked only for refused text.
            EXPECT_EQ(mark->toolTip(), refusedTip(c.text, tip)) << c.text;
        }
        EXPECT_EQ(enabled(H::StartButton), c.valid) << c.text;
    }

    // During a run a valid value leaves Start disabled.
    hdrl().setWindowText(H::SettlingEdit, QStringLiteral("6"));
    startTest();
    ASSERT_TRUE(hdrl().running());
    // Valid text typed while a run is going must not enable Start.
    hdrl().setWindowText(H::SettlingEdit, QStringLiteral("7"));
    EXPECT_FALSE(enabled(H::StartButton));
    hdrl().OnStop();

    // Activation sets Start from the check.
    hdrl().setWindowText(H::SettlingEdit, QStringLiteral("4"));
    // 4 is refused. Leaving the page and coming back sets Start from that check, while Load stays
    // enabled.
    select(DashboardCode);
    select(HDRLCode);
    EXPECT_FALSE(enabled(H::StartButton));
    EXPECT_TRUE(enabled(H::LoadButton));
}

TEST_F(HDRLTestPageTest, OnlyASettlingTimeWhoseWholeTextIsANumberInItsRangeStartsTheRun)
{
    const QString tip = QStringLiteral("Please Enter the value between 6 and 2147483");
    struct Case {
        const char* text;
        qint64 periodMs; // 0: the mark shows and nothing is sent
    };
    std::vector<Case> cases;
    for (const char* text : NotANumberTexts)
        cases.push_back({ text, 0 });
    // 2.5 and 5.5 parse but fall under 6. 2147483 is the highest accepted value, and 2147483.01
    // lies just past it.
    cases.insert(cases.end(),
        { { "6abc", 0 }, { "5.99", 0 }, { "-1", 0 }, { "2.5", 0 }, { "5.5", 0 }, { "6", 6000 }, { "6.5", 6500 },
            { "2147483", 2147483000 }, { "2147483.01", 0 }, { "99999999", 0 } });
    for (const char* path : { K90Path, K40Path }) {
        showPage(path);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(path) + " \"" + c.text + "\"");
            // Typed key by key, as a user would, and shown exactly as typed.
            typeKeys(hdrl(), H::SettlingEdit, c.text);
            EXPECT_EQ(hdrl().windowText(H::SettlingEdit), QString::fromLatin1(c.text)) << "shown as typed";
            EXPECT_EQ(showsRefusedMark(hdrl(), H::SettlingMark), c.periodMs == 0);
            EXPECT_EQ(enabled(H::StartButton), c.periodMs != 0);
            device(path).clearRequests();
            prompts().clearRecords();
            if (c.periodMs == 0) {
                EXPECT_EQ(hdrl().control(H::SettlingMark)->toolTip(), refusedTip(c.text, tip));
                // No question is queued: Start must ask none and send nothing.
                hdrl().OnStart();
                EXPECT_TRUE(device(path).requests().empty());
                EXPECT_FALSE(hdrl().running());
                // A refused Start names the text in the log with the range message.
                EXPECT_TRUE(logNamesRefusedText(logTexts(), c.text, "Please enter values between 6 and 2147483"));
                continue;
            }
            startTest();
            // Digital mode at the first command point, the next one a settling period later.
            EXPECT_EQ(framesOf(203, path), QStringList { QStringLiteral("CB 03 40 00 00") });
            // The settling timer is due one period on: 6.5 gives 6500 ms, and 2147483 gives
            // 2147483000 ms.
            EXPECT_EQ(clock().dueIn(&hdrl(), H::SettlingTimerId), c.periodMs);
            hdrl().OnStop();
        }
        // Each model gets a fresh app and simulator hooks.
        m_app.reset();
        SimTestHooks::reset();
    }
}

TEST_F(HDRLTestPageTest, RulesTruncateAndSaturateTheSettlingTime)
{
    // 6.1f is stored just under 6.1, so truncation gives 6099 rather than 6100.
    EXPECT_EQ(HDRLTestRules::settlingMs(6.1f), 6099u);
    EXPECT_EQ(HDRLTestRules::settlingMs(7.0f), 7000u);
    // Far too large for the result, so it saturates at the unsigned 32-bit maximum.
    EXPECT_EQ(HDRLTestRules::settlingMs(1e12f), 4294967295u);
    // 24 steps × 6 s.
    EXPECT_EQ(HDRLTestRules::progressMaximum(6.0f), 144);
    // 24 × 1e9 is clamped to 65535.
    EXPECT_EQ(HDRLTestRules::progressMaximum(1e9f), 65535);
    EXPECT_EQ(HDRLTestRules::progressAt(7.0f, 24), 168);
    EXPECT_EQ(HDRLTestRules::startTimeText(QTime(9, 4, 7)), QStringLiteral("09:04:07"));
    // The command word is in hundredths of a percent.
    EXPECT_EQ(HDRLTestRules::commandWord(62.5), 6250);
    // The word is read as signed hundredths: -150 gives -1.5 %.
    EXPECT_EQ(HDRLTestRules::percentOf(uint16_t(-150)), -1.5f);
}

TEST_F(HDRLTestPageTest, ARunStepsTheCommandEverySettlingPeriodAndRestoresModeAndCommand)
{
    clock().setLocalStart(QDateTime(QDate(2027, 3, 3), QTime(9, 4, 2)));
    showPage();
    // The device starts in digital mode at 62.50 %, the values the run must put back.
    driveDigitally(6250);
    clock().advance(2000);
    device().clearRequests();
    hdrl().setWindowText(H::SettlingEdit, QStringLiteral("7"));
    startTest();
    // 09:04:02, plus showPage's 3 s and the 2 s above, gives 09:04:07.
    EXPECT_EQ(text(H::StartTimeEdit), QStringLiteral("09:04:07"));
    // 24 × 7 s.
    EXPECT_EQ(bar()->maximum(), 168);
    EXPECT_FALSE(enabled(H::StartButton));
    EXPECT_TRUE(enabled(H::StopButton));
    EXPECT_FALSE(enabled(H::SaveButton));
    EXPECT_EQ(hdrl().settlingMs(), 7000u);
    const IPlotAxisPtr time = hdrl().plot()->XAxisByName(QStringLiteral("Time"));
    EXPECT_EQ(time->GetMin(), 0.0);
    // Before any reading, the axis spans exactly the run's 168 s.
    EXPECT_EQ(time->GetSpan(), 168.0);
    const qint64 started = clock().elapsedMs();
    runToCompletion();

    const QStringList writes = framesOf(203);
    // 25 step writes plus the restore.
    ASSERT_EQ(writes.size(), 26);
    const int commands[]
        = { 0, 10, 30, 50, 70, 90, 100, 90, 70, 50, 30, 10, 0, 10, 30, 50, 70, 90, 100, 90, 70, 50, 30, 10, 0 };
    for (int k = 0; k < 25; ++k) {
        // The percent times 100 is split into a high and a low byte: 30 % is word 3000, sent as 0B
        // B8.
        const int word = commands[k] * 100;
        EXPECT_EQ(writes[k],
            QStringLiteral("CB 03 40 %1 %2")
                .arg(word >> 8, 2, 16, QLatin1Char('0'))
                .arg(word & 0xFF, 2, 16, QLatin1Char('0'))
                .toUpper())
            << k;
    }
    // The restore sends back mode 0x40 and the 6250 set by driveDigitally, 0x186A.
    EXPECT_EQ(writes[25], QStringLiteral("CB 03 40 18 6A"));
    // One status read before the first write, then one per settling period.
    const std::vector<qint64> reads = timesOf(202);
    const std::vector<qint64> steps = timesOf(203);
    ASSERT_GE(reads.size(), 26u);
    // The first status read comes at the moment Start was pressed.
    EXPECT_EQ(reads.front(), started);
    // The simulated link answers at once: each step, and the restore after
    // the 25th reading, comes exactly one settling period after the last,
    // each just after a status read.
    for (int k = 1; k <= 25; ++k) {
        EXPECT_EQ(steps[size_t(k)] - steps[size_t(k - 1)], 7000) << k;
        EXPECT_NE(std::find(reads.begin(), reads.end(), steps[size_t(k)]), reads.end()) << k;
    }
    EXPECT_EQ(bar()->value(), 168);

    // The readings as steps at k × 7 s, and five points in each cycle channel.
    const IPlotChannelPtr position = channel("Position");
    const IPlotChannelPtr command = channel("Command");
    ASSERT_EQ(position->Count(), 49);
    ASSERT_EQ(command->Count(), 49);
    // Even points are the readings at 7k s. Each odd point repeats the new x with the previous
    // command and position, drawing the vertical rise of a staircase.
    for (int k = 0; k < 25; ++k) {
        EXPECT_EQ(command->GetX(2 * k), 7.0 * k);
        EXPECT_EQ(command->GetY(2 * k), commands[k]);
        EXPECT_NEAR(position->GetY(2 * k), commands[k], 3.0) << k;
        if (k > 0) {
            EXPECT_EQ(command->GetX(2 * k - 1), 7.0 * k);
            EXPECT_EQ(command->GetY(2 * k - 1), commands[k - 1]);
            EXPECT_EQ(position->GetY(2 * k - 1), position->GetY(2 * k - 2));
        }
    }
    for (const char* cycle : { "1stCycle-Incr", "1stCycle-Decr", "2ndCycle-Incr", "2ndCycle-Decr" })
        EXPECT_EQ(channel(cycle)->Count(), 5) << cycle;
    // The second decreasing cycle lists its points from command 90 down to 10.
    EXPECT_EQ(channel("2ndCycle-Decr")->GetX(0), 90.0);
    EXPECT_EQ(channel("2ndCycle-Decr")->GetX(4), 10.0);
    EXPECT_EQ(channel("AverageError")->Count(), 5);
    EXPECT_EQ(channel("LeastSquareLine")->Count(), 5);
    // Hysteresis and repeatability show two decimals, and linearity shows four.
    for (int edit : { H::HysDeadAverageEdit, H::HysDeadMaximumEdit, H::RepeatAverageEdit, H::RepeatMaximumEdit })
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d\\d$")).match(text(edit)).hasMatch()) << edit;
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d{4}$")).match(text(H::LinearityEdit)).hasMatch());
    EXPECT_TRUE(enabled(H::StartButton));
    EXPECT_FALSE(enabled(H::StopButton));
    // The restore is the last write: no step follows it.
    EXPECT_EQ(device().requestsFor(203).size(), 26u);
}

TEST_F(HDRLTestPageTest, TheSimulatedValvesFrictionShowsAsHysteresis)
{
    // Each call runs a whole test on a fresh app and returns its average hysteresis.
    const auto hysteresis = [this](double friction) {
        showPage();
        setFriction(friction);
        startTest();
        runToCompletion();
        const double average = text(H::HysDeadAverageEdit).toDouble();
        m_app.reset();
        SimTestHooks::reset();
        return average;
    };
    const double defaultFriction = ValveModelParams {}.staticFrictionLbf;
    const double usual = hysteresis(defaultFriction);
    const double doubled = hysteresis(2 * defaultFriction);
    // The default friction alone already shows hysteresis above 0.1 %.
    EXPECT_GT(usual, 0.1);
    EXPECT_GT(doubled, usual);
}

TEST_F(HDRLTestPageTest, StopAndLeavingThePageRestoreModeAndCommandAtOnce)
{
    showPage();
    startTest();
    // 9 × 6 s plus half a second: point 9's write has been sent and its settling has begun.
    clock().advance(9 * 6000 + 500); // point 9 is settling
    ASSERT_EQ(hdrl().pointIndex(), 9);
    device().clearRequests();
    hdrl().OnStop();
    // Stop restores at once, with exactly one write.
    EXPECT_EQ(framesOf(203), QStringList { QStringLiteral("CB 03 00 13 88") });
    // The plot is cleared, so a stopped run draws no readings.
    EXPECT_EQ(channel("Position")->Count(), 0);
    clock().advance(20000);
    // 20 s later, no further step has been written.
    EXPECT_TRUE(framesOf(203).size() == 1u);
    EXPECT_TRUE(enabled(H::StartButton));

    // Start begins again at point 0 on a cleared plot.
    device().clearRequests();
    startTest();
    // A new Start begins again at point 0, with digital mode at command 0 as its only write.
    EXPECT_EQ(hdrl().pointIndex(), 0);
    ASSERT_EQ(framesOf(203).size(), 1);
    EXPECT_EQ(framesOf(203)[0], QStringLiteral("CB 03 40 00 00"));

    // Leaving mid-run restores before the next page shows.
    clock().advance(3 * 6000 + 500);
    device().clearRequests();
    // The leave question is answered Yes, so the page may go.
    prompts().answerMessage(Prompts::IdYes, DiagnosticTestPage::LeaveWhileRunning);
    select(DashboardCode);
    ASSERT_FALSE(framesOf(203).isEmpty());
    // The restore is the first write after leaving, sent before the next page shows.
    EXPECT_EQ(framesOf(203)[0], QStringLiteral("CB 03 00 13 88"));
    EXPECT_FALSE(hdrl().running());
}

TEST_F(HDRLTestPageTest, ALostStatusReplyIsAskedAgainAndAPointTheDeviceNeverGivesEndsTheRunWithoutAResult)
{
    // The fourth point, counted from 1 as the page's boxes count them.
    const QString ended
        = QStringLiteral("CHDRLTest TakeStepReading: status not read at point 4 of 25, the run ends without a result");
    for (int lost : { 1, 2 }) {
        SCOPED_TRACE(lost);
        showPage();
        startTest();
        clock().advance(21000); // readings 0, 1, 2 and the strip's own read taken
        ASSERT_EQ(hdrl().pointIndex(), 3);
        // Point 2 commanded 30 %: point 3's reading is never that one.
        const float before = 30.0f;
        device().clearRequests();
        // The status read (202) gets no reply `lost` times: one loss is recovered by asking again,
        // two end the run.
        SimTestHooks::faults(device()).inject(SimFault::NoResponse, lost, 202);
        // The user is told which point, as the log names it.
        if (lost == 2)
            prompts().answerMessage(Prompts::IdOk,
                QStringLiteral("Test ended without a result: the device did not answer the status read at point 4 of "
                               "25 (50 %)."));
        // Advances exactly to the settling timer, where the lost read is due.
        clock().advance(clock().dueIn(&hdrl(), CHDRLTest::SettlingTimerId));
        EXPECT_EQ(prompts().pendingAnswers(), 0);
        if (lost == 1) {
            // Asked again at once, the point is the device's own.
            EXPECT_EQ(device().requestsFor(202).size(), 2u);
            EXPECT_TRUE(hdrl().running());
            EXPECT_NE(hdrl().readings()[3], before);
            // Point 3 commands 50 %: the simulated valve, read as it settles
            // there, still 0.82 % over.
            EXPECT_NEAR(hdrl().readings()[3], 50.82f, 1e-4);
            runToCompletion();
            EXPECT_EQ(channel("Position")->Count(), 49);
            EXPECT_FALSE(logTexts().contains(ended));
        } else {
            EXPECT_FALSE(hdrl().running());
            EXPECT_TRUE(logTexts().contains(ended)) << logTexts().join('\n').toStdString();
            // The device is given back its own mode and command, and stays there.
            const QStringList writes = framesOf(203);
            ASSERT_FALSE(writes.isEmpty());
            EXPECT_EQ(writes.back(), QStringLiteral("CB 03 00 13 88"));
            clock().advance(60000);
            EXPECT_EQ(framesOf(203).size(), writes.size()) << "nothing moves the valve after";
            EXPECT_EQ(channel("Position")->Count(), 0);
            EXPECT_FALSE(enabled(CHDRLTest::StopButton));
            EXPECT_TRUE(enabled(CHDRLTest::StartButton));
            // The run's figures are cleared to "-".
            for (int id : { CHDRLTest::RepeatAverageEdit, CHDRLTest::LinearityEdit, CHDRLTest::HysDeadMaximumEdit })
                EXPECT_EQ(text(id), QStringLiteral("-")) << id;
            // Nothing to save, as before any run.
            prompts().answerMessage(
                Prompts::IdOk, QStringLiteral("There is no result to save. Run the test or load a file first."));
            hdrl().OnSave();
            EXPECT_EQ(prompts().pendingAnswers(), 0);
        }
        m_app.reset();
        SimTestHooks::reset();
    }
}

TEST_F(HDRLTestPageTest, MultiTestRunTakesTheHubsSettlingTimeStartsUnaskedAndHandsBack)
{
    enum End { Completed, Stopped, BrokenOff };
    for (End end : { Completed, Stopped, BrokenOff }) {
        SCOPED_TRACE(int(end));
        // Stopped and BrokenOff both count as ended early.
        const bool stop = end != Completed;
        start({ QStringLiteral("/dSim/K90/PV-101") });
        clock().advance(2000);
        MultiTestRun& run = app().multiTest();
        // The hub must offer a way to hand its settling time to the page.
        ASSERT_TRUE(run.SetHDRLSettlingTime);
        run.SetHDRLSettlingTime(QStringLiteral("9"));
        run.m_bMultiTestRunning = true;
        prompts().clearRecords();
        tickOnlyOnHub(page<CDiagnosticsMain>(), prompts(), CDiagnosticsMain::HDRLBox, !stop);
        select(HDRLCode);
        EXPECT_EQ(text(H::SettlingEdit), QStringLiteral("9"));
        // No question is asked: a multi-test run starts unasked.
        EXPECT_TRUE(prompts().messages().empty());
        EXPECT_TRUE(hdrl().running());
        EXPECT_EQ(hdrl().settlingMs(), 9000u);
        const MultiTestPage* offered = run.page(MultiTest::HDRL);
        ASSERT_NE(offered, nullptr);
        // The hub reports from the page's own plot object.
        EXPECT_EQ(offered->plot().get(), hdrl().plot().get());
        if (end == Stopped) {
            clock().advance(20000);
            hdrl().OnStop();
        } else if (end == BrokenOff) {
            // A point the device never gives ends the whole run, as a stop does.
            clock().advance(20000);
            // Every status read fails from here until the clear after the timer fires, so the run
            // ends at the next point.
            SimTestHooks::faults(device()).inject(SimFault::NoResponse, SimFaults::UntilCleared, 202);
            clock().advance(clock().dueIn(&hdrl(), CHDRLTest::SettlingTimerId));
            SimTestHooks::faults(device()).clear();
        } else {
            runToCompletion();
        }
        processEvents();
        // A stop and a break both end the whole multi-test run, each with its own HDRL line.
        EXPECT_EQ(run.m_TestStatusList.lines(),
            end == Stopped         ? QStringList({ QStringLiteral("HDRL test stopped"), RunStoppedLine })
                : end == BrokenOff ? QStringList({ QStringLiteral("HDRL test not completed"), RunStoppedLine })
                                   : QStringList({ QStringLiteral("HDRL test completed"), RunFinishedLine }));
        EXPECT_EQ(prompts().pendingAnswers(), 0);
        EXPECT_FALSE(hdrl().running()) << "the test marked done is not started again";
        // After the run ends, the tree goes back to the diagnostics page.
        EXPECT_EQ(tree().selectedPageCode(), DiagnosticCode);
        if (!stop) {
            // Only a completed run hands its six report texts to the hub.
            EXPECT_EQ(offered->reportTexts().size(), 6);
        }
        m_app.reset();
        SimTestHooks::reset();
    }
}

TEST_F(HDRLTestPageTest, LeavingDuringAMultiTestRunRestoresTheValveAndEndsTheRunOnTheChosenPage)
{
    start({ QStringLiteral("/dSim/K90/PV-101") });
    clock().advance(2000);
    MultiTestRun& run = app().multiTest();
    run.m_bMultiTestRunning = true;
    tickOnlyOnHub(page<CDiagnosticsMain>(), prompts(), CDiagnosticsMain::HDRLBox, false);
    select(HDRLCode);
    clock().advance(8000);
    device().clearRequests();
    select(DashboardCode);
    // Leaving sends the single restore write.
    EXPECT_EQ(device().requestsFor(203).size(), 1u);
    EXPECT_EQ(run.m_TestStatusList.lines(), QStringList({ QStringLiteral("HDRL test stopped"), RunStoppedLine }));
    // A stopped test is not marked done, and the whole multi-test run ends.
    EXPECT_FALSE(run.m_bHDRLDone) << "a stopped test is not done";
    EXPECT_FALSE(run.m_bMultiTestRunning);
    processEvents();
    // The user's chosen page stays selected, rather than the run returning to diagnostics.
    EXPECT_EQ(tree().selectedPageCode(), DashboardCode);
}

TEST_F(HDRLTestPageTest, CompareGoesToTheHDRLComparePage)
{
    showPage();
    hdrl().OnCompare();
    processEvents();
    // The page code this test expects Compare to select.
    EXPECT_EQ(tree().selectedPageCode(), 431);
}

TEST_F(HDRLTestPageTest, AGrabbedPageAfterARunShowsThePositionTrace)
{
    showPage();
    startTest();
    runToCompletion();
    hdrl().resize(1200, 900);
    const QImage grabbed = hdrl().grab().toImage();
    bool found = false;
    // Scans the grabbed page for the colour this test takes as the position trace's, stopping at
    // the first pixel found.
    for (int y = 0; y < grabbed.height() && !found; ++y) {
        for (int x = 0; x < grabbed.width() && !found; ++x)
            found = grabbed.pixelColor(x, y) == QColor(255, 10, 10);
    }
    EXPECT_TRUE(found);
}

} // namespace
