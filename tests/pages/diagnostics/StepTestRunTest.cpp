// The step test page runs a step test on the simulated positioner: its
// settings, the start, the watch of the test status, the read-out, Stop,
// leaving the page, the multi-test hand-back and the device's faults.
#include "StepTestPageTest.h"

#include "HubHandBack.h"
#include "PageTexts.h"
#include "TypedSettingCases.h"

#include "ui/Pictures.h"

namespace
{

using Step = CStepTest;

// Each case starts from the valid 30, 70 and 6, so only the one edit under test can be wrong, and
// Start must follow its validity alone. The bounds are inclusive: -4.99 and 105 pass, -5.01 and
// 105.2 fail; the hold takes 2 and 299.9 but refuses 1.5 and 300.01.
TEST_F(StepTestPageTest, SettingsEditsMarkTheirValidityAndStartNeedsAllThree)
{
    showPage();
    const QString positionTip = QStringLiteral("Please enter values between -5 and 105");
    const QString holdTip = QStringLiteral("Please enter values between 2 and 300");
    const struct {
        int edit;
        int mark;
        const char* text;
        bool valid;
        const QString& tip;
    } cases[] = {
        { Step::StartEdit, Step::StartMark, "-4.99", true, positionTip },
        { Step::StartEdit, Step::StartMark, "105.2", false, positionTip },
        { Step::StartEdit, Step::StartMark, "", false, positionTip },
        { Step::StartEdit, Step::StartMark, "-5.01", false, positionTip },
        { Step::StopEdit, Step::StopMark, "7abc", false, positionTip },
        { Step::StopEdit, Step::StopMark, "105", true, positionTip },
        { Step::HoldEdit, Step::HoldMark, "1.5", false, holdTip },
        { Step::HoldEdit, Step::HoldMark, "300.01", false, holdTip },
        { Step::HoldEdit, Step::HoldMark, "299.9", true, holdTip },
        { Step::HoldEdit, Step::HoldMark, "2", true, holdTip },
        { Step::HoldEdit, Step::HoldMark, "", false, holdTip },
    };
    const QImage validIcon = Pictures::load(139).toImage();
    const QImage invalidIcon = Pictures::load(138).toImage();
    for (const auto& c : cases) {
        // Setting all three edits again undoes the previous row's bad text; the assert then shows
        // that Start is enabled before the edit changes, so any later disabling comes from this
        // row.
        typeSettings("30", "70", "6");
        ASSERT_TRUE(enabled(Step::StartButton)) << c.text;
        // The text is set in one call rather than typed key by key, as the next test does.
        step().setWindowText(c.edit, QString::fromLatin1(c.text));
        const QLabel* mark = step().controlAs<QLabel>(c.mark);
        // Both sides are turned into QImage because QImage compares pixel contents, which QPixmap
        // cannot do.
        EXPECT_EQ(mark->pixmap().toImage(), c.valid ? validIcon : invalidIcon) << c.text;
        if (!c.valid) {
            // Only a refused text gets a tip to check; refusedTip builds the expected one from the
            // typed text and the field's range message.
            EXPECT_EQ(mark->toolTip(), refusedTip(c.text, c.tip)) << c.text;
        }
        EXPECT_EQ(enabled(Step::StartButton), c.valid) << c.text;
    }
}

// Each row names a field, the text typed into it and either the single 233 frame that Start must
// send or nullptr for a refusal. The same rows run on both model paths.
TEST_F(StepTestPageTest, OnlyASettingWhoseWholeTextIsANumberInItsRangeStartsTheStep)
{
    const TypedSettingField start { Step::StartEdit, Step::StartMark, "Please enter values between -5 and 105" };
    const TypedSettingField stop { Step::StopEdit, Step::StopMark, "Please enter values between -5 and 105" };
    // The device keeps the hold as a float: fractions are taken.
    const TypedSettingField hold { Step::HoldEdit, Step::HoldMark, "Please enter values between 2 and 300" };
    // Start 30 %, stop 70 %, hold 6 s unless the row types another, key by key.
    const std::vector<TypedSettingCase> cases = typedSettingCases({ &start, &stop, &hold },
        {
            { &start, "-5.01", nullptr },
            { &start, "-5.0000001", nullptr }, // -5 in single precision
            { &start, "-5", "E9 14 01 0F C0 A0 00 00 42 8C 00 00 00 00 00 00 40 C0 00 00 00 00" },
            { &start, "-1", "E9 14 01 0F BF 80 00 00 42 8C 00 00 00 00 00 00 40 C0 00 00 00 00" },
            { &start, "2.5", "E9 14 01 0F 40 20 00 00 42 8C 00 00 00 00 00 00 40 C0 00 00 00 00" },
            { &stop, "105.01", nullptr },
            { &stop, " 105 ", "E9 14 01 0F 41 F0 00 00 42 D2 00 00 00 00 00 00 40 C0 00 00 00 00" },
            { &stop, "5.5", "E9 14 01 0F 41 F0 00 00 40 B0 00 00 00 00 00 00 40 C0 00 00 00 00" },
            { &hold, "1.99", nullptr },
            { &hold, "1.99999999", nullptr }, // 2 in single precision
            { &hold, "-1", nullptr },
            { &hold, "5keyTab", nullptr },
            { &hold, "300.01", nullptr },
            { &hold, "2", "E9 14 01 0F 41 F0 00 00 42 8C 00 00 00 00 00 00 40 00 00 00 00 00" },
            { &hold, "2.5", "E9 14 01 0F 41 F0 00 00 42 8C 00 00 00 00 00 00 40 20 00 00 00 00" },
            { &hold, "5.5", "E9 14 01 0F 41 F0 00 00 42 8C 00 00 00 00 00 00 40 B0 00 00 00 00" },
            { &hold, "300", "E9 14 01 0F 41 F0 00 00 42 8C 00 00 00 00 00 00 43 96 00 00 00 00" },
        });
    // Between models the application and the simulator hooks are both reset, so nothing carries
    // over from the first device to the second.
    for (const char* path : { K90Path, K40Path }) {
        showPage(path);
        for (const TypedSettingCase& c : cases) {
            SCOPED_TRACE(std::string(path) + " \"" + c.text + "\"");
            typeSettings("30", "70", "6");
            // The typed keys replace the value that typeSettings just set, so the other two fields
            // keep 30, 70 or 6.
            typeKeys(step(), c.field->edit, c.text);
            // The edit keeps the text as typed, spaces included, even when the value is taken, as
            // with " 105 ".
            EXPECT_EQ(step().windowText(c.field->edit), QString::fromLatin1(c.text)) << "shown as typed";
            EXPECT_EQ(showsRefusedMark(step(), c.field->mark), !c.sent);
            EXPECT_EQ(enabled(Step::StartButton), bool(c.sent));
            // Clearing the requests and the prompt records first means sent() and the prompts
            // cover only this row.
            device(path).clearRequests();
            prompts().clearRecords();
            if (!c.sent) {
                EXPECT_EQ(step().control(c.field->mark)->toolTip(), refusedTip(c.text, c.field->tip));
                // No question is queued: Start must ask none and send nothing.
                step().OnStartTest();
                EXPECT_TRUE(sent(path).isEmpty()) << joined(sent(path));
                EXPECT_FALSE(step().testRunning());
                // The refusal is also logged, naming the text that was refused.
                EXPECT_TRUE(logNamesRefusedText(logTexts(), c.text, c.field->tip));
                continue;
            }
            // A taken value has to produce exactly one 233 frame. Stopping afterwards leaves the
            // page idle for the next row.
            startTest();
            EXPECT_EQ(framesOf(233, path), QStringList { QString::fromLatin1(c.sent) });
            step().OnStopTest();
        }
        // Resetting here, after every row has run, gives the second model a new application.
        m_app.reset();
        SimTestHooks::reset();
    }
}

// The mark and its tip must follow the current text. An empty field, a text that is not a number
// and a number out of range each get their own message, and the log cuts a very long text short
// with an ellipsis.
TEST_F(StepTestPageTest, TheStartPositionsMarkAndTipFollowItsTextAsItStands)
{
    showPage();
    const QString how = QStringLiteral("Write numbers with a point as the decimal mark, for example 2.5.");
    const QString range = QStringLiteral("Please enter values between -5 and 105");
    // A number of 10,000 digits, too large for any field.
    const QString longNumber = QStringLiteral("1") + QString(9999, QLatin1Char('0'));
    const struct {
        QString text;
        QString tip; // empty: taken, no mark, no tip
        QString log; // what the refused Start says of the field
        const char* sent; // the start's request when taken
    } cases[] = {
        { QString(), QStringLiteral("No number is entered. ") + how, QStringLiteral("No number is entered. ") + how,
            nullptr },
        { QStringLiteral("5"), QString(), QString(),
            "E9 14 01 0F 40 A0 00 00 42 8C 00 00 00 00 00 00 40 C0 00 00 00 00" },
        { QStringLiteral("1e999"), range, QStringLiteral("\"1e999\" is not one of the values between -5 and 105"),
            nullptr },
        { QStringLiteral("2.5"), QString(), QString(),
            "E9 14 01 0F 40 20 00 00 42 8C 00 00 00 00 00 00 40 C0 00 00 00 00" },
        { longNumber, range,
            QStringLiteral("\"100000000000000000000000000000000000000\u2026\" is not one of the values between -5 and "
                           "105"),
            nullptr },
        { QStringLiteral("2,5"), QStringLiteral("\u201C2,5\u201D is not a number. ") + how,
            QStringLiteral("\u201C2,5\u201D is not a number. ") + how, nullptr },
        { QStringLiteral("-1e999"), range, QStringLiteral("\"-1e999\" is not one of the values between -5 and 105"),
            nullptr },
        { QStringLiteral("-5"), QString(), QString(),
            "E9 14 01 0F C0 A0 00 00 42 8C 00 00 00 00 00 00 40 C0 00 00 00 00" },
    };
    // The settings are set once only: each case changes just the start edit, while the stop stays
    // 70 and the hold 6.
    typeSettings("30", "70", "6");
    for (const auto& c : cases) {
        // The trace keeps only the first 12 characters, so the 10,000-digit case does not fill the
        // output.
        SCOPED_TRACE("\"" + c.text.left(12).toStdString() + "\"");
        step().setWindowText(Step::StartEdit, c.text);
        // A mark is expected exactly when the row has a tip, and the next check requires the tip
        // text to match.
        EXPECT_EQ(showsRefusedMark(step(), Step::StartMark), !c.tip.isEmpty());
        EXPECT_EQ(step().control(Step::StartMark)->toolTip(), c.tip) << "the tip goes with the mark";
        device().clearRequests();
        if (!c.sent) {
            // The line may already be in the log from an earlier refusal, so the count before and
            // after must differ by exactly one.
            const QString line = QStringLiteral("CStepTest step test not started: ") + c.log;
            const qsizetype before = logTexts().count(line);
            step().OnStartTest();
            EXPECT_TRUE(sent().isEmpty()) << joined(sent());
            EXPECT_EQ(logTexts().count(line), before + 1) << line.toStdString();
            continue;
        }
        startTest();
        EXPECT_EQ(framesOf(233), QStringList { QString::fromLatin1(c.sent) });
        step().OnStopTest();
        clock().advance(1000);
    }
}

// Each listed control must carry the tip given with it. The three marks are passed in a list of
// their own, and their tips follow the edits' text, as the tests above show.
TEST_F(StepTestPageTest, EveryControlCarriesItsToolTip)
{
    showPage();
    expectToolTips(step(),
        {
            { Step::LedId, "LED status" },
            { Step::ActiveId,
                "Active Indicator displays the highest priority active status indicator and its respective number." },
            { Step::SourceId,
                "Command Source shows if the positioner command is an analog (4-20) or digital (HART) signal." },
            { Step::StartEdit, "Start Position" },
            { Step::StopEdit, "Stop Position" },
            { Step::HoldEdit, "Time for data collection after step is finished." },
            { Step::PositionBox, "Check box to display Position in graph." },
            { Step::CommandBox, "Check box to display Control Command in graph." },
            { Step::Port1Box, "Check box to display Port 1 in graph." },
            { Step::Port2Box, "Check box to display Port 2 in graph." },
            { Step::RelayCommandBox, "Check box to display Spool Command in graph." },
            { Step::RelayPositionBox, "Check box to display Spool Position in graph." },
            { Step::StatusEdit, "Displays the current status of the Step Test." },
            { Step::ElapsedEdit, "Displays the elapsed time since the start of the Step Test." },
            { Step::ProgressBar, "Progress bar of the Step Test." },
            { Step::StepViewButton, "Click this button to display all the actual data taken during the Step Test." },
            { Step::PressureViewButton, "Click this button to display the Pressure vs Position data on the graph." },
            { Step::PlotId, "Plot" },
            { Step::StartButton, "Clear existing data and start a new Step test." },
            { Step::StopButton, "Stop in progress Step test." },
            { Step::LoadButton, "load the already saved test results into the display." },
            { Step::SaveButton, "save the test results into the local disc." },
            { Step::CompareButton, "Go the the Step Compare page." },
            { Step::PrintButton, "print the STEP Test result and Device Configuration to the default printer" },
        },
        { Step::StartMark, Step::StopMark, Step::HoldMark });
}

// The settings read that the page sends on opening gets no reply, so the hold edit stays empty and
// Start stays disabled until valid values are typed.
TEST_F(StepTestPageTest, StartWaitsForValidSettingsWhenTheDeviceGivesNone)
{
    start({ QStringLiteral("/dSim/K90/PV-101") });
    clock().advance(2000);
    // The fault is set before the page is selected, so it hits that page's first read of request
    // 253.
    SimTestHooks::faults(device()).inject(SimFault::NoResponse, 1, 253);
    select(StepTestCode);
    EXPECT_EQ(text(Step::HoldEdit), QString());
    EXPECT_FALSE(enabled(Step::StartButton));
}

// After a No answer nothing reaches the device and no test runs; the later startTest then sends
// the reads and the start frame.
TEST_F(StepTestPageTest, StartAsksFirstAndSendsTheStepTestToTheDevice)
{
    showPage();
    typeSettings("30", "70", "6");
    // The No answer is queued before Start is pressed, so the question is answered as soon as it
    // is shown.
    prompts().answerMessage(Prompts::IdNo);
    step().OnStartTest();
    ASSERT_EQ(prompts().messages().size(), 1u);
    const Prompts::Message question = prompts().messages()[0];
    EXPECT_EQ(question.text,
        QStringLiteral("The following procedure will cause closure member movement. Do you wish to continue?"));
    EXPECT_EQ(question.caption, QStringLiteral("PV-101 CLIPWELL"));
    EXPECT_EQ(question.buttons, Prompts::Buttons::YesNo);
    EXPECT_EQ(question.icon, Prompts::Icon::Question);
    EXPECT_TRUE(sent().isEmpty()) << joined(sent());
    EXPECT_FALSE(step().testRunning());

    startTest();
    // The run's own readings, its tag among them (13), then the start.
    EXPECT_EQ(joined(sent()), "200 byte 0x28, 200 byte 0x82, 220, 13, 233, 204, 200 word 0x12, 200 word 0x34, 202");
    EXPECT_EQ(
        framesOf(233).value(0), QStringLiteral("E9 14 01 0F 41 F0 00 00 42 8C 00 00 00 00 00 00 40 C0 00 00 00 00"));
    EXPECT_EQ(text(Step::StatusEdit), QStringLiteral("Test started"));
    // While the test runs, Stop is the only one of these buttons that stays enabled.
    for (int id : { Step::LoadButton, Step::SaveButton, Step::StartButton, Step::CompareButton, Step::PrintButton })
        EXPECT_FALSE(enabled(id)) << id;
    EXPECT_TRUE(enabled(Step::StopButton));
    EXPECT_TRUE(device().signatureRunning());
}

// A worked timing: the first status poll comes 4015 ms after the last start request, then one
// every 3000 ms. The 7 s test is over by the second poll at 7015 ms, and the first block read
// follows at 10015 ms.
TEST_F(StepTestPageTest, StatusIsPolledEvery3000msAndTheReadOutEndsOnTheReadOutBit)
{
    showPage();
    typeSettings("30", "70", "6");
    startTest();
    const qint64 t0 = device().requests().back().timeMs;
    // Advancing 4014 ms and then 1 ms pins the first poll to exactly 4015 ms.
    clock().advance(4014);
    EXPECT_TRUE(timesOf(QStringLiteral("200 byte 0x92")).empty());
    clock().advance(1);
    EXPECT_EQ(text(Step::StatusEdit), QStringLiteral("Test in progress"));
    clock().advance(9000);
    const std::vector<qint64> polls = timesOf(QStringLiteral("200 byte 0x92"));
    ASSERT_GE(polls.size(), 3u);
    EXPECT_EQ(polls[0] - t0, 4015);
    EXPECT_EQ(polls[1] - polls[0], 3000);
    EXPECT_EQ(polls[2] - polls[1], 3000);
    // The 7 s test ends before the second poll, which finds both bits clear.
    const std::vector<qint64> reads = timesOf(QStringLiteral("252"));
    ASSERT_FALSE(reads.empty());
    EXPECT_EQ(reads[0] - polls[1], 3000);

    runToCompletion();
    EXPECT_EQ(text(Step::StatusEdit), QStringLiteral("Test completed"));
    EXPECT_EQ(progress(), 207);
    // The 208 samples come two to a block, so the read-out takes 104 block reads.
    EXPECT_EQ(timesOf(QStringLiteral("252")).size(), 104u);
    for (int id : { Step::LoadButton, Step::SaveButton, Step::StartButton, Step::CompareButton, Step::PrintButton })
        EXPECT_TRUE(enabled(id)) << id;
    EXPECT_FALSE(enabled(Step::StopButton));
    EXPECT_EQ(device().miscByte(TestStatusByte), 0x20);
}

// Pressing Stop and leaving the page (with the leave prompt answered Yes) must both send the same
// three 201 frames and leave the page idle.
TEST_F(StepTestPageTest, StopAndLeavingThePageEndTheTestOnTheDevice)
{
    for (bool leave : { false, true }) {
        showPage();
        typeSettings("-2.5", "16.24", "6");
        startTest();
        clock().advance(2000);
        device().clearRequests();
        if (leave) {
            prompts().answerMessage(Prompts::IdYes, DiagnosticTestPage::LeaveWhileRunning);
            select(DashboardCode);
        } else {
            step().OnStopTest();
        }
        EXPECT_EQ(framesOf(201),
            QStringList({ QStringLiteral("C9 0A EE 00 8E FF 06 FE 00 00 00 00"),
                QStringLiteral("C9 0A EE 00 8F 06 58 FE 00 00 00 00"),
                QStringLiteral("C9 0A 92 00 F6 00 00 FE 00 00 00 00") }))
            << "leaving: " << leave;
        EXPECT_EQ(text(Step::StatusEdit), QStringLiteral("Stopped"));
        EXPECT_FALSE(device().signatureRunning());
        EXPECT_FALSE(step().testRunning());
        EXPECT_FALSE(enabled(Step::StopButton));
        EXPECT_TRUE(enabled(Step::StartButton));
        // Advancing 20 s with no status poll shows that no timer of the test is still running.
        clock().advance(20000);
        EXPECT_TRUE(timesOf(QStringLiteral("200 byte 0x92")).empty()) << "no timer of the test runs on";
        m_app.reset();
    }
}

// In a multi-test run the page takes its start, stop and hold from the device's first, second and
// fourth floats and starts without asking. When the test completes, the run logs it, finishes and
// returns to the diagnostics page.
TEST_F(StepTestPageTest, MultiTestRunStartsUnaskedAndHandsBackWhenComplete)
{
    start({ QStringLiteral("/dSim/K90/PV-101") });
    clock().advance(2000);
    MultiTestRun& run = app().multiTest();
    run.m_bMultiTestRunning = true;
    tickOnlyOnHub(page<CDiagnosticsMain>(), prompts(), CDiagnosticsMain::StepBox);
    data().SigSettingsRequest.Floats = { 20.0f, 45.0f, 0.0f, 4.0f };
    // Clearing first means framesOf(233) counts only the start that this page sends.
    device().clearRequests();
    select(StepTestCode);
    EXPECT_EQ(text(Step::StartEdit), QStringLiteral("20"));
    EXPECT_EQ(text(Step::StopEdit), QStringLiteral("45"));
    EXPECT_EQ(text(Step::HoldEdit), QStringLiteral("4"));
    EXPECT_TRUE(prompts().messages().empty());
    EXPECT_TRUE(step().testRunning());
    ASSERT_EQ(framesOf(233).size(), 1u);
    const QString stepStart = framesOf(233)[0];
    EXPECT_TRUE(framesOf(233)[0].startsWith(QStringLiteral("E9 14 01 0F 41 A0 00 00 42 34 00 00 00 00 00 00 40 80")))
        << framesOf(233)[0].toStdString();

    // What the hub takes from the page for its save and its report.
    const MultiTestPage* offered = run.page(MultiTest::Step);
    ASSERT_NE(offered, nullptr);
    // The hub is given the page's own plot object, compared by pointer, not another one.
    EXPECT_EQ(offered->plot().get(), step().plot().get());
    EXPECT_EQ(offered->reportTexts(), QStringList({ QStringLiteral("20"), QStringLiteral("45"), QStringLiteral("4") }));

    runToCompletion();
    processEvents();
    EXPECT_EQ(run.m_TestStatusList.lines(), QStringList({ QStringLiteral("Step test completed"), RunFinishedLine }));
    EXPECT_EQ(prompts().pendingAnswers(), 0);
    EXPECT_EQ(framesOf(233), QStringList { stepStart }) << "the test marked done is not started again";
    EXPECT_EQ(tree().selectedPageCode(), DiagnosticCode);
}

TEST_F(StepTestPageTest, LeavingDuringAMultiTestRunEndsTheRunOnTheChosenPage)
{
    start({ QStringLiteral("/dSim/K90/PV-101") });
    clock().advance(2000);
    MultiTestRun& run = app().multiTest();
    run.m_bMultiTestRunning = true;
    tickOnlyOnHub(page<CDiagnosticsMain>(), prompts(), CDiagnosticsMain::StepBox, false);
    data().SigSettingsRequest.Floats = { 30.0f, 60.0f, 0.0f, 6.0f };
    select(StepTestCode);
    clock().advance(2000);
    device().clearRequests();
    select(DashboardCode);
    // Leaving here sends one 201 frame, where the single-test Stop above sent three.
    EXPECT_EQ(framesOf(201), QStringList { QStringLiteral("C9 0A 92 00 F6 00 00 FE 00 00 00 00") });
    EXPECT_EQ(run.m_TestStatusList.lines(), QStringList({ QStringLiteral("Step test stopped"), RunStoppedLine }));
    EXPECT_FALSE(run.m_bStepDone) << "a stopped test is not done";
    EXPECT_FALSE(run.m_bMultiTestRunning);
    processEvents();
    EXPECT_EQ(tree().selectedPageCode(), DashboardCode);
}

// A worked timing: the 7015 ms poll fails and the 10015 ms poll succeeds, so the read-out that
// would have come at 10015 ms moves to 13015 ms.
TEST_F(StepTestPageTest, FailedReadsAreNotActedOn)
{
    // The first status poll gets no reply, or one for another variable: no
    // read-out starts, and the poll comes again 3000 ms later.
    for (SimFault fault : { SimFault::NoResponse, SimFault::MiscOtherAddress }) {
        showPage();
        typeSettings("30", "70", "6");
        startTest();
        clock().advance(7000); // the test is over on the device, not yet polled
        device().clearRequests();
        SimTestHooks::faults(device()).inject(fault, 1, 200);
        clock().advance(3000); // the poll at 7015 ms fails
        // The failed poll is the only one counted so far, because the requests were cleared at
        // 7000 ms.
        EXPECT_EQ(sent().filter(QStringLiteral("0x92")).size(), 1) << int(fault);
        EXPECT_TRUE(timesOf(QStringLiteral("252")).empty()) << int(fault);
        // At 13000 ms the second poll has gone out, but the block read it leads to is 15 ms away.
        clock().advance(3000);
        EXPECT_EQ(sent().filter(QStringLiteral("0x92")).size(), 2) << int(fault);
        EXPECT_TRUE(timesOf(QStringLiteral("252")).empty()) << int(fault);
        clock().advance(3000);
        EXPECT_EQ(timesOf(QStringLiteral("252")).size(), 1u) << int(fault);
        m_app.reset();
    }
}

// After 10020 ms the page holds the start point and the first block's two samples. The next block
// read then fails, so samples 3 and 4 are left empty while the run still ends with all 208
// position points.
TEST_F(StepTestPageTest, ABlockThatIsLostOrShortLeavesAGapAndALogLine)
{
    // A block read names no block: a reply that never came, like a short
    // one, uses its block up, and the test ends with the device's last block.
    const struct {
        bool shortReply;
        int points;
    } cases[] = { { false, 208 }, { true, 208 } };
    for (const auto& c : cases) {
        showPage();
        typeSettings("30", "70", "6");
        startTest();
        clock().advance(10020); // the first block has been read
        ASSERT_EQ(step().sampleCount(), 3) << c.shortReply;
        const QString gapLine = QStringLiteral("samples 3 and 4 left empty");
        const qsizetype before = logTexts().filter(gapLine).size();
        if (c.shortReply)
            SimTestHooks::faults(device()).inject(SimFault::ShortReply, 1, 252, 12);
        else
            SimTestHooks::faults(device()).inject(SimFault::NoResponse, 1, 252);
        runToCompletion();
        EXPECT_EQ(text(Step::StatusEdit), QStringLiteral("Completed: 2 samples lost (gaps)")) << c.shortReply;
        const IPlotChannelPtr position = channel("Position");
        EXPECT_EQ(position->Count(), c.points) << c.shortReply;
        // The device's samples 3 and 4 (the position's points begin with its
        // sample 1) hold no value at their own times; no x is used twice.
        EXPECT_NEAR(position->GetX(0), 0.0336538, 1e-7) << c.shortReply;
        EXPECT_NEAR(position->GetX(2) / position->GetX(0), 3.0, 1e-9) << c.shortReply;
        EXPECT_NEAR(position->GetX(4) / position->GetX(0), 5.0, 1e-9) << c.shortReply;
        // The lost samples keep their x but have a NaN y, leaving a gap in the trace rather than
        // points joined across it.
        EXPECT_TRUE(std::isnan(position->GetY(2)) && std::isnan(position->GetY(3))) << c.shortReply;
        EXPECT_FALSE(std::isnan(position->GetY(1)) || std::isnan(position->GetY(4))) << c.shortReply;
        for (int k = 1; k < position->Count(); ++k)
            ASSERT_GT(position->GetX(k), position->GetX(k - 1)) << c.shortReply << " at " << k;
        EXPECT_EQ(logTexts().filter(gapLine).size(), before + 1) << c.shortReply;
        m_app.reset();
    }
}

// The status is scripted before the first poll at 4015 ms, so that poll finds the signature
// already read out. The page completes straight away, logs this once and reads no blocks
// afterwards.
TEST_F(StepTestPageTest, ASignatureAlreadyReadOutAtTheFirstPollCompletesTheTest)
{
    showPage();
    typeSettings("30", "70", "6");
    startTest();
    clock().advance(4000);
    scriptTestStatus(0x20);
    clock().advance(15);
    EXPECT_EQ(text(Step::StatusEdit), QStringLiteral("Test completed"));
    EXPECT_FALSE(step().testRunning());
    EXPECT_TRUE(enabled(Step::StartButton));
    EXPECT_FALSE(enabled(Step::StopButton));
    EXPECT_EQ(logTexts().filter(QStringLiteral("already read out")).size(), 1);
    clock().advance(10000);
    EXPECT_TRUE(timesOf(QStringLiteral("252")).empty());
}

} // namespace

namespace
{

// Compare switches the tree to page code 421.
TEST_F(StepTestPageTest, CompareGoesToTheStepComparePage)
{
    showPage();
    step().controlAs<QAbstractButton>(CStepTest::CompareButton)->click();
    EXPECT_EQ(tree().selectedPageCode(), 421);
}

} // namespace
