// The partial stroke test page runs a test on the simulated positioner: its
// settings, the start, the progress poll, the results, the signature
// retrieval, Stop, leaving the page and the multi-test hand-back.
#include "PstPageTest.h"

#include "HubHandBack.h"
#include "TypedSettingCases.h"

#include "ui/Pictures.h"

namespace
{

using P = CPartialStrokeTest;

// Each case starts from four valid settings, so the one edit under test alone decides whether
// Start is enabled. The mark beside it must show exactly the picture the page uses for a valid or
// a refused text.
TEST_F(PstPageTest, SettingsEditsMarkTheirValidityAndStartNeedsAllFour)
{
    showPst();
    // The tips state each field's range, and the cases sit on or just past those bounds. For
    // example, -5.2 is refused against the -5 to 105 position range, while 105 is accepted.
    const QString positionTip = QStringLiteral("Please enter values between -5 and 105");
    const QString targetTip = QStringLiteral("Please enter values between 0 and 655 in steps of 0.01");
    const QString durationTip = QStringLiteral("Please enter whole numbers between 2 and 655");
    const struct {
        int edit;
        int mark;
        const char* text;
        bool valid;
        // The tip is a reference to one of the three locals above, so the cases array must not
        // outlive them.
        const QString& tip;
    } cases[] = {
        { P::StartEdit, P::StartMark, "0", true, positionTip },
        { P::StopEdit, P::StopMark, "-5.2", false, positionTip },
        { P::StopEdit, P::StopMark, "105", true, positionTip },
        { P::TimeToTargetEdit, P::TimeToTargetMark, "", false, targetTip },
        { P::TimeToTargetEdit, P::TimeToTargetMark, "655", true, targetTip },
        { P::TimeToTargetEdit, P::TimeToTargetMark, "655.5", false, targetTip },
        { P::DurationEdit, P::DurationMark, "1.9", false, durationTip },
        { P::DurationEdit, P::DurationMark, "40.5", false, durationTip },
        { P::DurationEdit, P::DurationMark, "655.01", false, durationTip },
    };
    // The marks are compared as whole images, so these two pictures must be the very ones the page
    // loads for an accepted and a refused setting.
    const QImage validIcon = Pictures::load(139).toImage();
    const QImage invalidIcon = Pictures::load(138).toImage();
    for (const auto& c : cases) {
        // Typing all four valid values again undoes whatever the previous case left in its edit.
        // Without this step, an invalid row would leave Start disabled and fail the assertion
        // below on the next case.
        type("85", "70", "1", "7");
        ASSERT_TRUE(pstEnabled(P::StartButton)) << c.text;
        pst().setWindowText(c.edit, QString::fromLatin1(c.text));
        const QLabel* mark = pst().controlAs<QLabel>(c.mark);
        EXPECT_EQ(mark->pixmap().toImage(), c.valid ? validIcon : invalidIcon) << c.text;
        if (!c.valid) {
            // Only a refused text has its tooltip checked, in the form refusedTip builds from the
            // text and the field's range tip.
            EXPECT_EQ(mark->toolTip(), refusedTip(c.text, c.tip)) << c.text;
        }
        // With the other three settings valid, Start is enabled exactly when the edited text is
        // accepted.
        EXPECT_EQ(pstEnabled(P::StartButton), c.valid) << c.text;
    }
}

// Each row either expects a refusal (a null frame), meaning the mark is shown, Start stays
// disabled, nothing is sent and the log names the text, or expects exactly one frame on request
// 233 once the test starts.
TEST_F(PstPageTest, OnlyASettingWhoseWholeTextIsANumberInItsRangeStartsTheTest)
{
    const TypedSettingField start { P::StartEdit, P::StartMark, "Please enter values between -5 and 105" };
    const TypedSettingField stop { P::StopEdit, P::StopMark, "Please enter values between -5 and 105" };
    // The device keeps the time to target in hundredths and the duration in whole seconds.
    const TypedSettingField target { P::TimeToTargetEdit, P::TimeToTargetMark,
        "Please enter values between 0 and 655 in steps of 0.01" };
    // Both devices get the same rows. The refused rows include texts that would round into range,
    // so the check must be made on the whole typed text, not on a rounded value.
    const TypedSettingField duration { P::DurationEdit, P::DurationMark,
        "Please enter whole numbers between 2 and 655" };
    // Start 85 %, stop 70 %, time to target 0.29 s, duration 7 s unless the
    // row types another, key by key.
    const std::vector<TypedSettingCase> cases = typedSettingCases({ &start, &stop, &target, &duration },
        {
            { &stop, "90x", nullptr },
            { &start, "105.01", nullptr },
            { &start, "-5", "E9 14 01 0F C0 A0 00 00 42 8C 00 00 00 00 00 00 40 E0 00 00 00 1D" },
            { &start, "-1", "E9 14 01 0F BF 80 00 00 42 8C 00 00 00 00 00 00 40 E0 00 00 00 1D" },
            { &stop, "5.5", "E9 14 01 0F 42 AA 00 00 40 B0 00 00 00 00 00 00 40 E0 00 00 00 1D" },
            { &target, "-0.01", nullptr },
            { &target, "-0.001", nullptr }, // would be written as 0
            { &target, "-1", nullptr },
            { &target, "0.295", nullptr }, // finer than a hundredth
            { &target, "655.001", nullptr }, // would be written as 655
            { &target, "0", "E9 14 01 0F 42 AA 00 00 42 8C 00 00 00 00 00 00 40 E0 00 00 00 00" },
            { &target, "2.5", "E9 14 01 0F 42 AA 00 00 42 8C 00 00 00 00 00 00 40 E0 00 00 00 FA" },
            { &target, "5.5", "E9 14 01 0F 42 AA 00 00 42 8C 00 00 00 00 00 00 40 E0 00 00 02 26" },
            { &target, "5.55", "E9 14 01 0F 42 AA 00 00 42 8C 00 00 00 00 00 00 40 E0 00 00 02 2B" },
            { &target, "655", "E9 14 01 0F 42 AA 00 00 42 8C 00 00 00 00 00 00 40 E0 00 00 FF DC" },
            { &duration, "1.99", nullptr },
            { &duration, "-1", nullptr },
            { &duration, "2.5", nullptr }, // the device would run 2 s
            { &duration, "3.5", nullptr },
            { &duration, "5.5", nullptr },
            { &duration, "655.4", nullptr }, // would be written as 655
            { &duration, "2", "E9 14 01 0F 42 AA 00 00 42 8C 00 00 00 00 00 00 40 00 00 00 00 1D" },
            { &duration, "655", "E9 14 01 0F 42 AA 00 00 42 8C 00 00 00 00 00 00 44 23 C0 00 00 1D" },
        });
    // Every row is run against both device models. The app and the simulator hooks are reset after
    // each model, so the second model starts fresh.
    for (const char* path : { K90Path, K40Path }) {
        showPst(path);
        for (const TypedSettingCase& c : cases) {
            SCOPED_TRACE(std::string(path) + " \"" + c.text + "\"");
            // The defaults are typed whole, and then the row's text is typed key by key, so
            // validation sees each partial text. The edit must end up holding exactly what was
            // typed.
            type("85", "70", "0.29", "7");
            typeKeys(pst(), c.field->edit, c.text);
            EXPECT_EQ(pstText(c.field->edit), QString::fromLatin1(c.text)) << "shown as typed";
            EXPECT_EQ(showsRefusedMark(pst(), c.field->mark), !c.sent);
            EXPECT_EQ(pstEnabled(P::StartButton), bool(c.sent));
            // Requests and prompt records are cleared here, so the checks below count only what
            // this Start attempt sends, asks and logs.
            device(path).clearRequests();
            prompts().clearRecords();
            // On a refused row, no answer is queued, so a question asked by Start would be left
            // unanswered. The empty request list proves nothing went to the device.
            if (!c.sent) {
                EXPECT_EQ(pst().control(c.field->mark)->toolTip(), refusedTip(c.text, c.field->tip));
                // No question is queued: Start must ask none and send nothing.
                pst().StartPartialStrokeTest();
                EXPECT_TRUE(sent(path).isEmpty()) << joined(sent(path));
                EXPECT_FALSE(pst().testRunning());
                // The refusal must leave a log line naming both the typed text and the field's
                // range tip.
                EXPECT_TRUE(logNamesRefusedText(logTexts(), c.text, c.field->tip));
                continue;
            }
            // An accepted row must send exactly its one expected frame. Stopping afterwards ends
            // the run, so the next row can start again on the same page.
            startPst();
            EXPECT_EQ(framesOf(233, path), QStringList { QString::fromLatin1(c.sent) });
            pst().StopPartialStrokeTest();
        }
        // The device is chosen by path, so each model needs a fresh app and fresh simulator state
        // before its own rows.
        m_app.reset();
        SimTestHooks::reset();
    }
}

// Answering No to the movement question must leave the device untouched and the page idle. Exactly
// one message is asked, with the expected caption and a question icon.
TEST_F(PstPageTest, StartAsksThenSendsTheSettingsAndLaysTheAxesOut)
{
    showPst();
    type("85", "70", "0.29", "7");
    prompts().answerMessage(Prompts::IdNo, Movement);
    pst().StartPartialStrokeTest();
    EXPECT_TRUE(sent().isEmpty()) << joined(sent());
    EXPECT_FALSE(pst().testRunning());
    ASSERT_EQ(prompts().messages().size(), 1u);
    EXPECT_EQ(prompts().messages()[0].caption, QStringLiteral("PV-101 CLIPWELL"));
    EXPECT_EQ(prompts().messages()[0].icon, Prompts::Icon::Question);

    // Here the question is answered Yes, so the run starts.
    startPst();
    // 0.29 s goes as 29 hundredths, not 28; the duration as whole seconds.
    EXPECT_EQ(framesOf(233),
        QStringList { QStringLiteral("E9 14 01 0F 42 AA 00 00 42 8C 00 00 00 00 00 00 40 E0 00 00 00 1D") });
    EXPECT_EQ(pstText(P::StatusEdit), QStringLiteral("Test started"));
    // With a 7 s duration, the time axis spans 8000 ms, one second beyond the duration. The
    // position axis runs from 60 with a span of 50, so from 10 below the lower setting (70) up to
    // 110.
    const IPlotPtr plot = pst().plot();
    EXPECT_EQ(plot->XAxisByName(QStringLiteral("Time"))->GetTitle(), QStringLiteral("Time [ms]"));
    EXPECT_DOUBLE_EQ(plot->XAxisByName(QStringLiteral("Time"))->GetMin(), 0.0);
    EXPECT_DOUBLE_EQ(plot->XAxisByName(QStringLiteral("Time"))->GetSpan(), 8000.0);
    EXPECT_DOUBLE_EQ(plot->YAxisByName(QStringLiteral("Position"))->GetMin(), 60.0);
    EXPECT_DOUBLE_EQ(plot->YAxisByName(QStringLiteral("Position"))->GetSpan(), 50.0);
    // While the test runs, only Stop is enabled: a second Start and Retrieve are both unavailable.
    EXPECT_TRUE(pstEnabled(P::StopButton));
    EXPECT_FALSE(pstEnabled(P::StartButton));
    EXPECT_FALSE(pstEnabled(P::RetrieveButton));
}

TEST_F(PstPageTest, ProgressIsPolledUntilTheTestEndsThenTheResultsAreReadOnce)
{
    showPst();
    device().setMiscLong(0x69, 8000);
    type("85", "70", "1", "7");
    // Leaving and coming back before the run exercises the page's re-entry. The settings are typed
    // again afterwards, so the run does not depend on what the page kept across the round trip.
    select(DashboardCode);
    select(PstCode);
    type("85", "70", "1", "7");
    startPst();
    // Requests are cleared after the start, so the count of 175 requests below covers only what
    // the progress polling triggered.
    device().clearRequests();
    // The first poll is lost: no results are read, the poll comes again.
    SimTestHooks::faults(device()).inject(SimFault::NoResponse, 1, 200);
    // The poll at 3000 ms gets no reply. It must neither end the run nor lead to a results read,
    // and the next poll, at 6000 ms, still reports progress.
    clock().advance(3000);
    EXPECT_TRUE(device().requestsFor(175).empty());
    EXPECT_TRUE(pst().testRunning());
    clock().advance(3000);
    EXPECT_EQ(pstText(P::StatusEdit), QStringLiteral("Test in progress"));
    // The scripted reply's words 200, 4000 and 0xFFFF and the trailing zero byte come back on the
    // page as "2.00", "32.00", "-" and "Fail", as checked below.
    scriptData(175, words({ 200, 4000, 0xFFFF }) + QByteArray(1, '\0'));
    runUntil([this] { return !pst().testRunning(); });
    // At least three polls ran (the lost one, the one reporting progress and the final one), each
    // exactly 3000 ms after the previous.
    const std::vector<qint64> polls = timesOf(QStringLiteral("200 byte 0x92"));
    ASSERT_GE(polls.size(), 3u);
    for (size_t k = 1; k < polls.size(); ++k)
        EXPECT_EQ(polls[k] - polls[k - 1], 3000) << k;
    // However many polls ran, the results are requested only once, after the end.
    EXPECT_EQ(device().requestsFor(175).size(), 1u);
    EXPECT_EQ(pstText(P::BreakAwayTimeEdit), QStringLiteral("2.00"));
    EXPECT_EQ(pstText(P::BreakAwayPressureEdit), QStringLiteral("32.00"));
    EXPECT_EQ(pstText(P::TimeToTargetResultEdit), QStringLiteral("-"));
    EXPECT_EQ(pstText(P::ResultEdit), QStringLiteral("Fail"));
    EXPECT_EQ(pstText(P::StatusEdit), QStringLiteral("Test completed"));
    EXPECT_TRUE(pstEnabled(P::RetrieveButton));
    EXPECT_FALSE(pstEnabled(P::StopButton));
}

// When the results reply is lost, all four result fields stay empty rather than showing zeros. The
// run still counts as completed, with Retrieve enabled, so the signature can still be read.
TEST_F(PstPageTest, ALostResultsReplyLeavesTheResultsEmptyWithALogLine)
{
    showPst();
    type("85", "70", "1", "7");
    startPst();
    SimTestHooks::faults(device()).inject(SimFault::NoResponse, 1, 175);
    runUntil([this] { return !pst().testRunning(); });
    for (int id : { P::BreakAwayTimeEdit, P::BreakAwayPressureEdit, P::TimeToTargetResultEdit, P::ResultEdit })
        EXPECT_EQ(pstText(id), QString()) << id;
    // Exactly one log line records the missing reply, not one per retry or poll.
    EXPECT_EQ(logTexts().filter(QStringLiteral("no 175 reply")).size(), 1);
    EXPECT_EQ(pstText(P::StatusEdit), QStringLiteral("Test completed"));
    EXPECT_TRUE(pstEnabled(P::RetrieveButton));
}

// The first block arrives 10000 ms after the request and the rest every 3000 ms. The 104 blocks
// make 208 samples, two per block, spread over the 8000 ms axis. For example, sample 103 lies at
// 103 × 8000 / 208 ≈ 3961.5 ms.
TEST_F(PstPageTest, RetrievalReadsABlockEvery3000msAndEndsAfterTheLastBlock)
{
    showPst();
    type("85", "70", "0.29", "7");
    startPst();
    runUntil([this] { return !pst().testRunning(); });
    device().clearRequests();
    const qint64 asked = clock().elapsedMs();
    pst().StartSignatureRetrieval();
    EXPECT_EQ(pstText(P::StatusEdit), QStringLiteral("Retrieve started"));
    runUntil([this] { return !pst().retrieving(); });
    const std::vector<qint64> blocks = timesOf(QStringLiteral("252"));
    ASSERT_EQ(blocks.size(), 104u);
    EXPECT_EQ(blocks[0] - asked, 10000);
    for (size_t k = 1; k < blocks.size(); ++k)
        ASSERT_EQ(blocks[k] - blocks[k - 1], 3000) << k;
    EXPECT_EQ(pstText(P::StatusEdit), QStringLiteral("Signature retrieved"));
    for (const char* name : { "Position", "Command", "Port1", "Port2", "ILCmd", "ILPOS" }) {
        const IPlotChannelPtr c = pstChannel(name);
        ASSERT_EQ(c->Count(), 208) << name;
        for (int n : { 0, 1, 103, 207 })
            EXPECT_NEAR(c->GetX(n), n * 8000.0 / 208, 1e-9) << name << " " << n;
    }
    // Idle again.
    EXPECT_TRUE(pstEnabled(P::StartButton));
    EXPECT_FALSE(pstEnabled(P::StopButton));
    EXPECT_FALSE(pstEnabled(P::RetrieveButton));
}

// After 10000 + 3000 ms two blocks have arrived, holding four samples. The injected fault then
// drops the third block.
TEST_F(PstPageTest, ALostBlockLeavesTwoEmptyPlacesAndALogLine)
{
    showPst();
    type("85", "70", "1", "7");
    startPst();
    runUntil([this] { return !pst().testRunning(); });
    pst().StartSignatureRetrieval();
    clock().advance(10000 + 3000);
    ASSERT_EQ(pstChannel("Position")->Count(), 4);
    SimTestHooks::faults(device()).inject(SimFault::NoResponse, 1, 252);
    clock().advance(3000);
    // The two samples hold no value at their own times, and the page says so.
    ASSERT_EQ(pstChannel("Position")->Count(), 6);
    // The lost samples keep their places on the time axis, so sample 4 still sits at 4 × 8000 /
    // 208 ms and later samples are not shifted forward.
    EXPECT_NEAR(pstChannel("Position")->GetX(4), 4 * 8000.0 / 208, 1e-9);
    EXPECT_TRUE(std::isnan(pstChannel("Position")->GetY(4)) && std::isnan(pstChannel("Position")->GetY(5)));
    EXPECT_EQ(logTexts().filter(QStringLiteral("samples 4 and 5 left empty")).size(), 1);
    EXPECT_EQ(pstText(P::StatusEdit), QStringLiteral("Retrieving: 2 samples lost (gaps)"));
    // The next block arrives 3000 ms later, fills samples 6 and 7 with real values, and the status
    // still reports the two lost samples.
    clock().advance(3000);
    ASSERT_EQ(pstChannel("Position")->Count(), 8);
    EXPECT_NEAR(pstChannel("Position")->GetX(6), 6 * 8000.0 / 208, 1e-9);
    EXPECT_FALSE(std::isnan(pstChannel("Position")->GetY(6)));
    EXPECT_EQ(pstText(P::StatusEdit), QStringLiteral("Retrieving: 2 samples lost (gaps)"));
}

TEST_F(PstPageTest, MoreFrictionBreaksAwayLaterAtAPressureFurtherFromRest)
{
    // Port 1 fills to open the valve and vents to close it: with twice the
    // friction the stem waits longer, and the pressure at movement lies
    // further from where it rested, above it opening and below it closing.
    const struct {
        const char* start;
        const char* stop;
        bool closing;
    } cases[] = { { "85", "70", true }, { "70", "85", false } };
    for (const auto& c : cases) {
        // Each factor's first two PstInfo values are kept, so the two runs can be compared below
        // after both have finished.
        std::vector<std::pair<int, int>> results;
        for (double factor : { 1.0, 2.0 }) {
            showPst();
            // Friction is set before the settings are typed and the run starts, so the whole run
            // uses the scaled value.
            setFriction(device().physics().staticFrictionLbf * factor);
            type(c.start, c.stop, "5", "7");
            startPst();
            runUntil([this] { return !pst().testRunning(); });
            results.emplace_back(data().PstInfo.value().Values[0], data().PstInfo.value().Values[1]);
            pst().StartSignatureRetrieval();
            runUntil([this] { return !pst().retrieving(); });
            const IPlotChannelPtr position = pstChannel("Position");
            ASSERT_EQ(position->Count(), 208);
            // The settings are parsed from the same strings that were typed. The first sample must
            // lie within 2 of the start position, and the last within 5 of the stop position.
            const double start = QByteArray(c.start).toDouble();
            const double stop = QByteArray(c.stop).toDouble();
            EXPECT_NEAR(position->GetY(0), start, 2.0) << c.start << " x" << factor;
            EXPECT_LT(std::abs(position->GetY(207) - stop), 5.0) << c.start << " x" << factor;
            // Each friction factor runs in a fresh app, so the second run does not begin from the
            // first run's end state.
            m_app.reset();
        }
        // The stiffer valve breaks away later. Its pressure lies below the rested value when
        // closing (85 to 70) and above it when opening (70 to 85).
        EXPECT_GT(results[1].first, results[0].first) << c.start;
        if (c.closing) {
            EXPECT_LT(results[1].second, results[0].second) << c.start;
        } else {
            EXPECT_GT(results[1].second, results[0].second) << c.start;
        }
    }
}

// Stop and leaving the page must each send one 233 frame. Its head matches the start frame's
// except for 00 in place of 01.
TEST_F(PstPageTest, StopAndLeavingThePageEndTheTestOnTheDevice)
{
    for (bool leave : { false, true }) {
        showPst();
        type("85", "70", "1", "7");
        startPst();
        clock().advance(3000);
        device().clearRequests();
        if (leave) {
            prompts().answerMessage(Prompts::IdYes, DiagnosticTestPage::LeaveWhileRunning);
            select(DashboardCode);
        } else {
            pst().StopPartialStrokeTest();
        }
        ASSERT_EQ(framesOf(233).size(), 1u) << leave;
        EXPECT_TRUE(framesOf(233)[0].startsWith(QStringLiteral("E9 14 00 0F"))) << framesOf(233)[0].toStdString();
        EXPECT_EQ(pstText(P::StatusEdit), QStringLiteral("Stopped"));
        EXPECT_FALSE(pst().testRunning());
        device().clearRequests();
        // For 10 s after the end no progress poll follows, so no timer is left running after
        // either way of ending.
        clock().advance(10000);
        EXPECT_TRUE(timesOf(QStringLiteral("200 byte 0x92")).empty()) << leave;
        m_app.reset();
    }
}

// The multi-test flag is set directly, and the hub is left with only PST ticked. The device's
// stored settings, 80, 65, 0, 6 and word 250, are expected on the page as 80, 65, 2.5 and 6, so
// the time to target shown comes from the word in hundredths.
TEST_F(PstPageTest, MultiTestRunStartsUnaskedRetrievesAndHandsBack)
{
    const struct {
        const char* what;
        bool stop;
        const char* line;
    } cases[] = { { "completed", false, "PST completed" }, { "stopped", true, "PST stopped" } };
    for (const auto& c : cases) {
        start({ QStringLiteral("/dSim/K90/PV-101") });
        clock().advance(2000);
        MultiTestRun& run = app().multiTest();
        run.m_bMultiTestRunning = true;
        prompts().clearRecords();
        tickOnlyOnHub(page<CDiagnosticsMain>(), prompts(), CDiagnosticsMain::PSTBox, !c.stop);
        data().SigSettingsRequest.Floats = { 80.0f, 65.0f, 0.0f, 6.0f };
        data().SigSettingsRequest.Word = 250;
        device().clearRequests();
        select(PstCode);
        EXPECT_EQ(pstText(P::StartEdit), QStringLiteral("80")) << c.what;
        EXPECT_EQ(pstText(P::StopEdit), QStringLiteral("65")) << c.what;
        EXPECT_EQ(pstText(P::TimeToTargetEdit), QStringLiteral("2.5")) << c.what;
        EXPECT_EQ(pstText(P::DurationEdit), QStringLiteral("6")) << c.what;
        // In a multi-test run the page starts the test on arrival, with no question asked and no
        // 253 request sent.
        EXPECT_TRUE(prompts().messages().empty()) << c.what;
        EXPECT_TRUE(pst().testRunning()) << c.what;
        EXPECT_TRUE(device().requestsFor(253).empty()) << c.what;
        const MultiTestPage* offered = run.page(MultiTest::PartialStroke);
        ASSERT_NE(offered, nullptr);
        // The page offered to the multi-test run shares its plot with the PST page, so the hub
        // reports the same curves.
        EXPECT_EQ(offered->plot().get(), pst().plot().get());
        if (c.stop) {
            clock().advance(3000);
            pst().StopPartialStrokeTest();
        } else {
            // A completed run is followed by retrieval without any click, and it reads all 208
            // samples before handing back.
            runUntil([this] { return !pst().testRunning(); });
            // The retrieval follows by itself.
            EXPECT_TRUE(pst().retrieving()) << c.what;
            runUntil([this] { return !pst().retrieving(); });
            EXPECT_EQ(pstChannel("Position")->Count(), 208);
        }
        processEvents();
        // The status list gains the PST line, then the line marking the whole run finished or
        // stopped.
        EXPECT_EQ(run.m_TestStatusList.lines(),
            QStringList({ QString::fromLatin1(c.line), c.stop ? RunStoppedLine : RunFinishedLine }))
            << c.what;
        EXPECT_EQ(prompts().pendingAnswers(), 0) << c.what;
        // A completed run sends one 233 frame (its start), and a stopped run sends two (start and
        // stop). The test is not started again after it is marked done.
        EXPECT_EQ(device().requestsFor(233).size(), c.stop ? 2u : 1u) << "the test marked done is not started again";
        EXPECT_EQ(tree().selectedPageCode(), DiagnosticCode) << c.what;
        m_app.reset();
    }
}

TEST_F(PstPageTest, ARunLeftBeforeItsRetrievalIsRetrievedOnComingBack)
{
    // The device keeps a completed test's signature until it is read out or
    // another test starts: coming back to the page offers it again, unless
    // it has gone.
    enum class Meanwhile { Nothing, StepTest, RetrievalCutShort };
    const struct {
        const char* what;
        Meanwhile meanwhile;
        bool offered;
    } cases[] = {
        { "left before Retrieve", Meanwhile::Nothing, true },
        { "a step test ran meanwhile", Meanwhile::StepTest, false },
        { "its retrieval was cut short by leaving", Meanwhile::RetrievalCutShort, false },
    };
    for (const char* path : { K90Path, K40Path }) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(path) + ", " + c.what);
            showPst(path);
            type("85", "70", "0.29", "7");
            startPst();
            runUntil([this] { return !pst().testRunning(); });
            ASSERT_TRUE(pstEnabled(P::RetrieveButton));
            const QString result = pstText(P::ResultEdit);
            ASSERT_FALSE(result.isEmpty());
            // To cut the retrieval short, two blocks (four samples) are read before the page is
            // left. Leaving then asks the read-in-progress question, which is answered Yes.
            if (c.meanwhile == Meanwhile::RetrievalCutShort) {
                pst().controlAs<QAbstractButton>(P::RetrieveButton)->click();
                clock().advance(10000 + 3000);
                ASSERT_EQ(pstChannel("Position")->Count(), 4);
            }
            // A step test run in between replaces what the device holds, so the PST signature must
            // no longer be offered.
            if (c.meanwhile == Meanwhile::StepTest) {
                select(StepTestCode);
                typeSettings("30", "70", "6");
                startTest();
                runToCompletion();
            } else {
                if (c.meanwhile == Meanwhile::RetrievalCutShort)
                    prompts().answerMessage(Prompts::IdYes, DiagnosticTestPage::LeaveWhileResultRead);
                select(DashboardCode);
            }
            // Five seconds pass away from the page before coming back, in every case.
            clock().advance(5000);

            select(PstCode);
            // Retrieve is enabled on return only when nothing happened in between. The other two
            // cases stop here with a fresh app.
            EXPECT_EQ(pstEnabled(P::RetrieveButton), c.offered);
            if (!c.offered) {
                m_app.reset();
                continue;
            }
            EXPECT_EQ(pstText(P::StatusEdit), QStringLiteral("Test completed"));
            EXPECT_EQ(pstText(P::ResultEdit), result) << "the run's results stay";
            // The run's results are still shown, but the plot is empty until the signature is
            // retrieved again.
            EXPECT_EQ(pstChannel("Position")->Count(), 0);

            device(path).clearRequests();
            const qint64 asked = clock().elapsedMs();
            pst().controlAs<QAbstractButton>(P::RetrieveButton)->click();
            runUntil([this] { return !pst().retrieving(); });
            // The retrieval after return keeps the usual timing: 104 blocks, the first 10000 ms
            // after the click.
            const std::vector<qint64> blocks = timesOf(QStringLiteral("252"), path);
            ASSERT_EQ(blocks.size(), 104u);
            EXPECT_EQ(blocks[0] - asked, 10000);
            EXPECT_EQ(pstText(P::StatusEdit), QStringLiteral("Signature retrieved"));
            for (const char* name : { "Position", "Command", "Port1", "ILCmd", "ILPOS" }) {
                const IPlotChannelPtr channel = pstChannel(name);
                ASSERT_EQ(channel->Count(), 208) << name;
                for (int n : { 0, 1, 103, 207 })
                    EXPECT_NEAR(channel->GetX(n), n * 8000.0 / 208, 1e-9) << name << " " << n;
            }
            const IPlotChannelPtr position = pstChannel("Position");
            // The curve runs from near 85 to within 5 of 70, matching the settings of the run left
            // earlier.
            EXPECT_NEAR(position->GetY(0), 85.0, 2.0);
            EXPECT_LT(std::abs(position->GetY(207) - 70.0), 5.0);
            EXPECT_FALSE(pstEnabled(P::RetrieveButton)) << "a signature is read back once";
            m_app.reset();
        }
    }
}

} // namespace
