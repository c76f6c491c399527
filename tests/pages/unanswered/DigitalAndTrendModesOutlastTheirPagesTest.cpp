// The digital mode an HDRL run set and the trend read mode are the
// program's to keep until the device says they ended: left with their end
// unheard, every page's strip says what the device may still be doing, and
// their page shown again sends the end until the device answers it.
#include "UnansweredWritePages.h"

#include "StripPage.h"

#include "diagnostics/CHDRLTest.h"
#include "diagnostics/DiagnosticTestPage.h"
#include "diagnostics/CTrends.h"

#include <QAbstractButton>

namespace
{

// The tests drive the HDRL and Trends pages against a simulated positioner, make it stop answering
// chosen commands, and check what the program keeps telling and resending afterwards. The
// fixture's helpers bring each page to a point where the device is in its mode.
// hdrlOnItsThirdPoint runs HDRL to its third point, and retrieving presses Retrieve and lets 10 s
// pass. Each test scripts its message-box answers before the action that raises them. Each test
// then expects none of those answers left pending, and checks the strip's notice, the page's
// buttons, the writes the harness counted and the simulated device state. The suite runs once per
// simulated model.
constexpr int HDRLCode = 43;
constexpr int TrendsCode = 45;
constexpr int DashboardCode = 1;

// Both notices are compared word for word: with modeNotice() on the strip of whatever page is
// shown, with the page's own modeNotice(), and as the first part of the question asked when the
// program is closed.
const QString HdrlNotice = QStringLiteral("The device may still be in the digital mode HDRL set: the valve may not "
                                          "follow the loop signal. Open HDRL to end it.");
const QString TrendsNotice = QStringLiteral("The device may still be in its trend read mode: the valve follows its "
                                            "command, but the device may not record trends. Open Trends to end it.");

class ModeOutlastsItsPage : public UnansweredWritePages, public ::testing::WithParamInterface<SimModel>
{
protected:
    // Gives "(no strip)" when the shown page is not a StripPage, so a failing comparison prints a
    // readable value instead of dereferencing null.
    QString shownNotice()
    {
        auto* strip = qobject_cast<StripPage*>(app().shownPage());
        return strip ? strip->modeNotice() : QStringLiteral("(no strip)");
    }
    // Byte 4 of the device's answer to 184, read straight from the simulation; the tests expect 1
    // while the device serves its rows and 0 once the end has been answered.
    int trendState() { return uint8_t(positioner().respond(184, {}).at(4)); }
    // Start-up on `model`, Trends shown and its Retrieve pressed, its rows
    // read for 10 s.
    CTrends& retrieving(SimModel model)
    {
        startOn(model, TrendsCode);
        CTrends& trends = page<CTrends>();
        trends.controlAs<QAbstractButton>(CTrends::RetrieveButton)->click();
        // The events the click queued are handled before the simulated clock moves, so the
        // retrieval has started when the 10 s begin.
        processEvents();
        clock().advance(10000);
        return trends;
    }
    // Start-up on `model`, HDRL shown and its run started, on until its
    // third point (the device in its digital mode, holding a setpoint).
    CHDRLTest& hdrlOnItsThirdPoint(SimModel model)
    {
        startOn(model, HDRLCode);
        CHDRLTest& hdrl = page<CHDRLTest>();
        // The answer is queued before OnStart, which asks the Yes question that carries the
        // Movement text.
        prompts().answerMessage(Prompts::IdYes, QString::fromLatin1(Movement));
        hdrl.OnStart();
        // Moves in 500 ms steps until pointIndex() reaches 2, the third point counted from zero,
        // or 600000 ms (1200 steps) have passed; callers assert running() because the loop can end
        // on the cap.
        for (qint64 passed = 0; passed < 600000 && hdrl.pointIndex() < 2; passed += 500)
            clock().advance(500);
        return hdrl;
    }
};

TEST_P(ModeOutlastsItsPage, HdrlLeftWithItsReturnUnheardGivesTheDeviceBackItsModeWhenShownAgain)
{
    CHDRLTest& hdrl = hdrlOnItsThirdPoint(GetParam());
    ASSERT_TRUE(hdrl.running());
    // From here, 203 gets no answer until the faults are cleared, so the page's return of the
    // device's mode goes unheard.
    SimTestHooks::faults(positioner()).inject(SimFault::NoResponse, SimFaults::UntilCleared, 203);
    // Leaving a running test asks to confirm; the OK answers the box that follows it.
    prompts().answerMessage(Prompts::IdYes, DiagnosticTestPage::LeaveWhileRunning);
    prompts().answerMessage(Prompts::IdOk);
    select(DashboardCode);
    EXPECT_EQ(shownNotice(), HdrlNotice);
    clock().advance(20000);
    // Twenty seconds after leaving, the command still sits more than 1 point away from the 50 %
    // analog value.
    EXPECT_GT(std::abs(positioner().valve().commandPercent() - 50.0), 1.0) << "the device holds the run's setpoint, 30 %";

    // Cleared before HDRL is shown again, so the return the page resends on being shown is
    // answered.
    SimTestHooks::faults(positioner()).clear();
    select(HDRLCode);
    EXPECT_TRUE(hdrl.control(CHDRLTest::StartButton)->isEnabled()) << "the device answered its own mode back";
    EXPECT_FALSE(hdrl.control(CHDRLTest::StopButton)->isEnabled());
    EXPECT_EQ(hdrl.modeNotice(), QString());
    clock().advance(20000);
    EXPECT_NEAR(positioner().valve().commandPercent(), 50.0, 0.01) << "the analog command again";
    select(DashboardCode);
    EXPECT_EQ(shownNotice(), QString());
    EXPECT_EQ(prompts().pendingAnswers(), 0);
}

TEST_P(ModeOutlastsItsPage, TrendsStoppedWithTheEndHandshakeUnheardEndTheReadModeWhenShownAgain)
{
    CTrends& trends = retrieving(GetParam());
    ASSERT_EQ(trendState(), 1) << "the device serves its rows";
    // Every 182 goes unanswered until cleared, so the end sent by OnStop and each resend are lost.
    SimTestHooks::faults(positioner()).inject(SimFault::NoResponse, SimFaults::UntilCleared, 182);
    // Answers the box OnStop raises when the end is not answered.
    prompts().answerMessage(Prompts::IdOk);
    trends.OnStop();
    clock().advance(3000);
    EXPECT_EQ(prompts().pendingAnswers(), 0) << "the end not answered is told";
    EXPECT_EQ(trendState(), 1);
    select(DashboardCode);
    EXPECT_EQ(shownNotice(), TrendsNotice);

    select(TrendsCode);
    EXPECT_FALSE(trends.control(CTrends::RetrieveButton)->isEnabled()) << "not while the read mode may stand";
    // A baseline count of 182 writes taken from the start of the log, so the next check sees
    // exactly one resend per 3 s advance.
    const int tried = countFrom(0, QStringLiteral("182"));
    clock().advance(3000);
    EXPECT_EQ(countFrom(0, QStringLiteral("182")), tried + 1) << "the end goes again on its timer";

    SimTestHooks::faults(positioner()).clear();
    // With the fault gone, the next tick's 182 is answered, and the trend state drops to 0.
    clock().advance(3000);
    EXPECT_EQ(trendState(), 0);
    EXPECT_TRUE(trends.control(CTrends::RetrieveButton)->isEnabled());
    EXPECT_EQ(trends.modeNotice(), QString());
    // Once answered, 30 s more must add no 182: the resending stops.
    const int ended = countFrom(0, QStringLiteral("182"));
    clock().advance(30000);
    EXPECT_EQ(countFrom(0, QStringLiteral("182")), ended);
    select(DashboardCode);
    EXPECT_EQ(shownNotice(), QString());
}

TEST_P(ModeOutlastsItsPage, TrendsStoppedWithTheEndUnheardSendItAgainOnTheTimerWhileThePageStaysShown)
{
    // Stopped with the end unheard twice, the page left shown: the end goes
    // again with each tick of the page's timer until the device answers,
    // Retrieve and Clear wait for it, and nothing else is started.
    CTrends& trends = retrieving(GetParam());
    ASSERT_EQ(trendState(), 1) << "the device serves its rows";
    // Only two 182s go unanswered: the one OnStop sends and the first resend on the timer. The
    // second resend, 6 s after the stop, is answered.
    SimTestHooks::faults(positioner()).inject(SimFault::NoResponse, 2, 182);
    prompts().answerMessage(Prompts::IdOk,
        QStringLiteral("The device did not answer the end of the trend retrieval, so it may not have taken it. It may "
                       "still be in its trend read mode: the page sends the end again until the device answers it, "
                       "and Retrieve waits until then."));
    trends.OnStop();
    clock().advance(3000);
    EXPECT_EQ(prompts().pendingAnswers(), 0) << "the end not answered is told";
    // Marks the write log just after the stop, so writesFrom sees only what the timer sends from
    // here.
    const size_t stopped = mark();
    EXPECT_EQ(trendState(), 1);
    EXPECT_FALSE(trends.control(CTrends::RetrieveButton)->isEnabled()) << "not while the read mode may stand";
    EXPECT_FALSE(trends.control(CTrends::ClearTrendsButton)->isEnabled());
    EXPECT_EQ(trends.modeNotice(), TrendsNotice);

    clock().advance(3000);
    EXPECT_EQ(writesFrom(stopped), QStringList { "182" }) << "the end again on the timer";
    EXPECT_EQ(trendState(), 1);
    EXPECT_FALSE(trends.control(CTrends::RetrieveButton)->isEnabled());

    clock().advance(3000);
    EXPECT_EQ(writesFrom(stopped), (QStringList { "182", "182" })) << "answered the second time";
    EXPECT_EQ(trendState(), 0);
    EXPECT_TRUE(trends.control(CTrends::RetrieveButton)->isEnabled());
    EXPECT_TRUE(trends.control(CTrends::ClearTrendsButton)->isEnabled());
    EXPECT_EQ(trends.modeNotice(), QString());
    const size_t ended = mark();
    clock().advance(30000);
    EXPECT_EQ(writesFrom(ended), QStringList()) << "nothing more once the device answered";
    // After the end is answered, no 181 appears either: Retrieve is enabled again, but nothing
    // clicks it.
    EXPECT_EQ(countFrom(ended, QStringLiteral("181")), 0) << "no retrieval started by itself";
    EXPECT_EQ(trendState(), 0);
    select(DashboardCode);
    EXPECT_EQ(shownNotice(), QString());
    EXPECT_EQ(prompts().pendingAnswers(), 0);
}

TEST_P(ModeOutlastsItsPage, ClosingWithTheReadModeUnheardAsksOnceNoKeepsThePageYesCloses)
{
    CTrends& trends = retrieving(GetParam());
    SimTestHooks::faults(positioner()).inject(SimFault::NoResponse, SimFaults::UntilCleared, 182);
    const int before = countFrom(0, QStringLiteral("182"));
    // The answer's text is the strip's notice followed by the question, so it only matches if the
    // same notice is shown in the close box.
    prompts().answerMessage(Prompts::IdNo, TrendsNotice + QStringLiteral("\n\nClose the program all the same?"));
    frame().close();
    EXPECT_EQ(countFrom(0, QStringLiteral("182")), before + 2)
        << "the end sent as the program closes, and again by the page as it goes on being shown";
    EXPECT_EQ(prompts().pendingAnswers(), 0) << "the question, and no other box";
    EXPECT_TRUE(frame().isVisible());
    EXPECT_EQ(app().shownPage(), &trends);
    EXPECT_FALSE(trends.control(CTrends::RetrieveButton)->isEnabled()) << "not while the read mode may stand";
    EXPECT_EQ(trends.modeNotice(), TrendsNotice);

    // Closing again with Yes. The 182 fault is still in force, so the device is left in its read
    // mode.
    prompts().answerMessage(Prompts::IdYes, TrendsNotice + QStringLiteral("\n\nClose the program all the same?"));
    frame().close();
    EXPECT_FALSE(frame().isVisible());
    EXPECT_EQ(trendState(), 1) << "the device stays in its read mode, as the user was told";
    EXPECT_EQ(prompts().pendingAnswers(), 0);
}

TEST_P(ModeOutlastsItsPage, ClosingMidHdrlWithItsReturnUnheardAsksOnceNoKeepsThePageYesCloses)
{
    CHDRLTest& hdrl = hdrlOnItsThirdPoint(GetParam());
    ASSERT_TRUE(hdrl.running());
    // The return to the device's mode is unanswered from here, so a close mid-run finds the
    // digital mode still in force.
    SimTestHooks::faults(positioner()).inject(SimFault::NoResponse, SimFaults::UntilCleared, 203);
    // The page's own box of the return not answered is not shown as the
    // program closes: the question is the one box.
    prompts().answerMessage(Prompts::IdNo, HdrlNotice + QStringLiteral("\n\nClose the program all the same?"));
    frame().close();
    EXPECT_EQ(prompts().pendingAnswers(), 0);
    EXPECT_TRUE(frame().isVisible());
    EXPECT_EQ(app().shownPage(), &hdrl);
    // No keeps the run's page with Stop available, so the user can still return the device's mode.
    EXPECT_TRUE(hdrl.control(CHDRLTest::StopButton)->isEnabled()) << "Stop gives the device its mode back";
    EXPECT_FALSE(hdrl.control(CHDRLTest::StartButton)->isEnabled());
    EXPECT_EQ(hdrl.modeNotice(), HdrlNotice);

    prompts().answerMessage(Prompts::IdYes, HdrlNotice + QStringLiteral("\n\nClose the program all the same?"));
    frame().close();
    EXPECT_FALSE(frame().isVisible());
    // The program is closed with the return still unanswered, so the simulated device keeps its
    // status 2 set.
    EXPECT_TRUE(positioner().statusActive(2)) << "the device stays in its digital mode, as the user was told";
    EXPECT_EQ(prompts().pendingAnswers(), 0);
}

// Names each instance by the model it runs on, K90 or K40.
INSTANTIATE_TEST_SUITE_P(BothModels, ModeOutlastsItsPage, ::testing::Values(SimModel::K90, SimModel::K40),
    [](const ::testing::TestParamInfo<SimModel>& info) {
        return std::string(info.param == SimModel::K90 ? "K90" : "K40");
    });

} // namespace
