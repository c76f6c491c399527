// A test run whose stop the device did not hear is the program's to keep
// until the device says it ended: every page's strip says the valve may move
// on its own, the test page follows the device on its timer (sending the
// stop again) and ends the run as the device ends it, and closing sends the
// stop and asks before the window closes. A stop the device heard ends it.
#include "TestPageRuns.h"

#include "StripPage.h"

#include <QAbstractButton>

namespace
{

enum class StopFate { NeverHeard, ReplyLost, CutShort, AnotherCommands };
enum class Leave { Tree, Closing, Staying };

struct RunCase {
    SimModel model;
    Kind kind;
    StopFate fate;
    Leave leave;
};

std::string caseName(const RunCase& c)
{
    static const char* const fates[] = { "stop_never_heard", "stop_reply_lost", "stop_cut_short",
        "stop_another_commands" };
    static const char* const leaves[] = { "left_by_the_tree", "left_by_closing", "stayed_on" };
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

class TestRunOutlastsItsPage : public TestPageRuns, public ::testing::WithParamInterface<RunCase>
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
    QString shownNotice()
    {
        auto* strip = qobject_cast<StripPage*>(app().shownPage());
        return strip ? strip->modeNotice() : QStringLiteral("(no strip)");
    }
    // Every stop the page sends meets `fault`, `times` times.
    void aimAtTheStop(SimFault fault, int times)
    {
        SimFaults& faults = SimTestHooks::faults(positioner());
        if (kind() == Kind::Step)
            faults.injectOnMiscByteWrite(fault, times, 0x92);
        else
            faults.inject(fault, times, 233);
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
    const bool unheard = c.fate == StopFate::NeverHeard;
    const SimFault fault = c.fate == StopFate::NeverHeard ? SimFault::NoResponse
        : c.fate == StopFate::ReplyLost                   ? SimFault::CorruptChecksum
        : c.fate == StopFate::CutShort                    ? SimFault::ShortReply
                                                          : SimFault::WrongEcho;
    aimAtTheStop(fault, unheard ? SimFaults::UntilCleared : 1);
    switch (c.leave) {
    case Leave::Tree:
        prompts().answerMessage(Prompts::IdYes, LeaveWhileRunning);
        if (unheard)
            prompts().answerMessage(Prompts::IdOk, StopTold);
        select(1);
        EXPECT_EQ(shownNotice(), unheard ? noticeOf(c.kind) : QString());
        break;
    case Leave::Closing:
        if (unheard) {
            prompts().answerMessage(Prompts::IdOk, StopTold);
            prompts().answerMessage(
                Prompts::IdNo, noticeOf(c.kind) + QStringLiteral("\n\nClose the program all the same?"));
        }
        frame().close();
        EXPECT_EQ(frame().isVisible(), unheard);
        break;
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
            for (StopFate fate :
                { StopFate::NeverHeard, StopFate::ReplyLost, StopFate::CutShort, StopFate::AnotherCommands })
                for (Leave leave : { Leave::Tree, Leave::Closing, Leave::Staying })
                    out.push_back({ model, kind, fate, leave });
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryTestOnBothModels, TestRunOutlastsItsPage, ::testing::ValuesIn(runCases()),
    [](const ::testing::TestParamInfo<RunCase>& info) { return caseName(info.param); });

} // namespace
