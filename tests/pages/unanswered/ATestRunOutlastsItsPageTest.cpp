// A test run whose stop the device did not hear is the program's to keep
// until the device says it ended: every page's strip says the valve may move
// on its own, the test page follows the device on its timer (sending the
// stop again) and ends the run as the device ends it, and closing sends the
// stop and asks before the window closes, in the one box the user sees then.
// A stop the device heard ends it.
#include "ModeEndTest.h"
#include "TestPageRuns.h"

#include <QAbstractButton>

namespace
{

enum class Leave { Tree, Closing, ClosedYes, Staying };

struct RunCase {
    SimModel model;
    Kind kind;
    EndFate fate;
    Leave leave;
};

std::string caseName(const RunCase& c)
{
    static const char* const fates[] = { "stop_never_heard", "stop_reply_lost", "stop_cut_short",
        "stop_another_commands" };
    static const char* const leaves[] = { "left_by_the_tree", "left_by_closing", "closed_answering_Yes",
        "stayed_on" };
    return std::string(c.model == SimModel::K90 ? "K90_" : "K40_") + kindName(c.kind) + "_" + fates[int(c.fate)]
        + "_" + leaves[int(c.leave)];
}

void PrintTo(const RunCase& c, std::ostream* os)
{
    *os << caseName(c);
}

// Leaving by the tree while the run goes on is asked first; the user leaves.
const QString LeaveWhileRunning = QStringLiteral("The test is still running. Leave and stop it? Yes: the test is "
                                                 "stopped and what was read is kept as a stopped run. No: you stay "
                                                 "on this page.");
const QString StopTold
    = QStringLiteral("The device did not answer the stop and may still be running the test: Stop sends it again.");

QString noticeOf(Kind kind)
{
    switch (kind) {
    case Kind::Step:
        return QStringLiteral("The device may still be running a step test: the valve may move on its own. Open Step "
                              "Test to stop it.");
    case Kind::Ramp:
        return QStringLiteral("The device may still be running a ramp test: the valve may move on its own. Open Ramp "
                              "Test to stop it.");
    case Kind::PartialStroke:
        break;
    }
    return QStringLiteral("The device may still be running a partial stroke test: the valve may move on its own. Open "
                          "Partial Stroke Test to stop it.");
}

class TestRunOutlastsItsPage : public ModeEndTest<TestPageRuns>, public ::testing::WithParamInterface<RunCase>
{
protected:
    Kind kind() const override { return GetParam().kind; }
    int stopButton() const
    {
        return kind() == Kind::Step ? int(CStepTest::StopButton)
            : kind() == Kind::Ramp  ? int(CRampTest::StopButton)
                                    : int(CPartialStrokeTest::StopButton);
    }
    int startButton() const
    {
        return kind() == Kind::Step ? int(CStepTest::StartButton)
            : kind() == Kind::Ramp  ? int(CRampTest::StartButton)
                                    : int(CPartialStrokeTest::StartButton);
    }
    bool offered(int id) { return testPage().control(id)->isEnabled(); }
    QString status() { return testPage().windowText(statusEdit()); }
    // The stops the page sends from now on meet `fate`.
    void aimAtTheStop(EndFate fate)
    {
        if (kind() == Kind::Step)
            SimTestHooks::faults(positioner()).injectOnMiscByteWrite(faultFor(fate), timesFor(fate), 0x92);
        else
            aimAtTheEnd(positioner(), 233, fate);
    }
    int stopsSent()
    {
        int count = 0;
        for (const SimRequest& request : positioner().requests()) {
            if (kind() == Kind::Step)
                count += request.command == 201 && request.bytes.size() > 2 && uint8_t(request.bytes[2]) == 0x92;
            else
                count += request.command == 233 && request.bytes.size() > 2 && request.bytes[2] == '\0';
        }
        return count;
    }
    void startARun()
    {
        typeAShortRun(/*bothWays=*/false);
        prompts().answerMessage(Prompts::IdYes, QString::fromLatin1(Movement));
        startOnThePage();
        clock().advance(2000);
        ASSERT_TRUE(positioner().signatureRunning());
    }
};

TEST_P(TestRunOutlastsItsPage, StandsUntilTheDeviceSaysItEndedAndThePageFollowsIt)
{
    const RunCase& c = GetParam();
    startOn(c.model, code());
    startARun();
    const bool unheard = c.fate == EndFate::NeverHeard;
    aimAtTheStop(c.fate);
    switch (c.leave) {
    case Leave::Tree:
        prompts().answerMessage(Prompts::IdYes, LeaveWhileRunning);
        if (unheard)
            prompts().answerMessage(Prompts::IdOk, StopTold);
        select(1);
        EXPECT_EQ(shownNotice(), unheard ? noticeOf(c.kind) : QString());
        break;
    case Leave::Closing:
        // The one box: not the page's own, whose "Stop sends it again" no
        // closing program keeps.
        if (unheard)
            prompts().answerMessage(Prompts::IdNo, closeQuestion(noticeOf(c.kind)));
        frame().close();
        EXPECT_EQ(frame().isVisible(), unheard);
        if (unheard) {
            // The page goes on as it was: the run said unstopped, only Stop offered.
            EXPECT_EQ(app().shownPage(), &testPage());
            EXPECT_EQ(status(), QStringLiteral("Stop not answered"));
            EXPECT_TRUE(offered(stopButton()));
            EXPECT_FALSE(offered(startButton()));
        }
        break;
    case Leave::ClosedYes:
        prompts().answerMessage(Prompts::IdYes, closeQuestion(noticeOf(c.kind)));
        frame().close();
        EXPECT_FALSE(frame().isVisible());
        EXPECT_EQ(prompts().pendingAnswers(), 0);
        EXPECT_TRUE(positioner().signatureRunning()) << "the device runs on, as the question said";
        return;
    case Leave::Staying:
        if (unheard)
            prompts().answerMessage(Prompts::IdOk, StopTold);
        testPage().controlAs<QAbstractButton>(stopButton())->click();
        processEvents();
        EXPECT_EQ(status(), unheard ? QStringLiteral("Stop not answered") : QStringLiteral("Stopped"));
        EXPECT_EQ(offered(stopButton()), unheard);
        EXPECT_EQ(offered(startButton()), !unheard);
        break;
    }
    EXPECT_EQ(prompts().pendingAnswers(), 0);
    EXPECT_EQ(positioner().signatureRunning(), unheard);
    if (!unheard)
        return;

    // The device goes on to the end of its run and ends it by itself; the
    // page, shown or shown again, reads that and ends the run with it.
    for (qint64 t = 0; t < 300000 && positioner().signatureRunning(); t += 1000)
        clock().advance(1000);
    ASSERT_FALSE(positioner().signatureRunning());
    EXPECT_NEAR(positioner().valve().positionPercent(), positioner().valve().commandPercent(), 1.5)
        << "the valve follows its command again";
    if (c.leave == Leave::Closing) {
        // The window stayed: the page shown follows the device, and closing
        // now asks nothing.
        clock().advance(3000);
        frame().close();
        EXPECT_FALSE(frame().isVisible());
        EXPECT_EQ(prompts().pendingAnswers(), 0);
        return;
    }
    if (c.leave == Leave::Tree) {
        EXPECT_EQ(shownNotice(), noticeOf(c.kind)) << "nothing the device said has ended it yet";
        select(code());
    }
    clock().advance(3000);
    EXPECT_EQ(status(), QStringLiteral("Stopped"));
    EXPECT_FALSE(offered(stopButton()));
    EXPECT_TRUE(offered(startButton()));
    const int stops = stopsSent();
    clock().advance(20000);
    EXPECT_EQ(stopsSent(), stops) << "nothing more once the device ended it";
    select(1);
    EXPECT_EQ(shownNotice(), QString());
    EXPECT_EQ(prompts().pendingAnswers(), 0);
}

std::vector<RunCase> runCases()
{
    std::vector<RunCase> out;
    for (SimModel model : { SimModel::K90, SimModel::K40 })
        for (Kind kind : { Kind::Step, Kind::Ramp, Kind::PartialStroke })
            for (const Fate& fate : EndFates)
                for (Leave leave : { Leave::Tree, Leave::Closing, Leave::ClosedYes, Leave::Staying }) {
                    // Yes closes alike whatever became of the stop: asked only for one never heard.
                    if (leave != Leave::ClosedYes || fate.fate == EndFate::NeverHeard)
                        out.push_back({ model, kind, fate.fate, leave });
                }
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryTestOnBothModels, TestRunOutlastsItsPage, ::testing::ValuesIn(runCases()),
    [](const ::testing::TestParamInfo<RunCase>& info) { return caseName(info.param); });

} // namespace
