// A ramp run there and back starts the way back with a start of its own:
// while the valve ramps back the program keeps that test as it keeps the
// way forward, so a stop the device does not hear on the way back leaves
// the strip of every page saying it, and closing asks before the window goes.
#include "TestPageRuns.h"

#include "StripPage.h"

namespace
{

enum class Leave { Tree, Closing };

struct WayBackCase {
    SimModel model;
    Leave leave;
};

std::string caseName(const WayBackCase& c)
{
    return std::string(c.model == SimModel::K90 ? "K90_" : "K40_")
        + (c.leave == Leave::Tree ? "left_by_the_tree" : "left_by_closing");
}

void PrintTo(const WayBackCase& c, std::ostream* os)
{
    *os << caseName(c);
}

const QString RampNotice = QStringLiteral("The device may still be running a ramp test: the valve may move on its "
                                          "own. Open Ramp Test to stop it.");

class RampsWayBackOutlastsItsPage : public TestPageRuns, public ::testing::WithParamInterface<WayBackCase>
{
protected:
    Kind kind() const override { return Kind::Ramp; }
    QString shownNotice()
    {
        auto* strip = qobject_cast<StripPage*>(app().shownPage());
        return strip ? strip->modeNotice() : QStringLiteral("(no strip)");
    }
    // A run there and back, on until the valve ramps back.
    void rampUntilTheWayBack()
    {
        typeAShortRun(/*bothWays=*/true);
        prompts().answerMessage(Prompts::IdYes, QString::fromLatin1(Movement));
        startOnThePage();
        qint64 t = 0;
        for (; t < 120000 && positioner().signatureRunning(); t += 500)
            clock().advance(500);
        for (; t < 240000 && !positioner().signatureRunning(); t += 500)
            clock().advance(500);
        clock().advance(1000);
        ASSERT_TRUE(positioner().signatureRunning());
        ASSERT_EQ(countFrom(0, QStringLiteral("233 start")), 2) << "the way there, then the way back";
        ASSERT_TRUE(running());
    }
};

TEST_P(RampsWayBackOutlastsItsPage, AStopUnheardOnTheWayBackLeavesTheRampSaidOnEveryPageUntilTheDeviceEndsIt)
{
    const WayBackCase& c = GetParam();
    startOn(c.model, code());
    rampUntilTheWayBack();
    SimTestHooks::faults(positioner()).inject(SimFault::NoResponse, SimFaults::UntilCleared, 233);
    const size_t before = mark();
    if (c.leave == Leave::Tree) {
        prompts().answerMessage(Prompts::IdYes, DiagnosticTestPage::LeaveWhileRunning);
        prompts().answerMessage(Prompts::IdOk);
        select(1);
        EXPECT_EQ(shownNotice(), RampNotice);
    } else {
        // The one box: the question, not the page's own as it is left.
        prompts().answerMessage(Prompts::IdNo, RampNotice + QStringLiteral("\n\nClose the program all the same?"));
        frame().close();
        EXPECT_TRUE(frame().isVisible()) << "the user said No";
    }
    EXPECT_EQ(prompts().pendingAnswers(), 0);
    EXPECT_GE(countFrom(before, QStringLiteral("233 stop")), 1);
    EXPECT_TRUE(positioner().signatureRunning()) << "the valve still ramps back";

    // The device hears again: the stop goes from the ramp page shown, and
    // the strip says nothing more.
    SimTestHooks::faults(positioner()).clear();
    if (c.leave == Leave::Tree)
        select(code());
    clock().advance(3000);
    EXPECT_FALSE(positioner().signatureRunning());
    EXPECT_EQ(testPage().windowText(CRampTest::StatusEdit), QStringLiteral("Stopped"));
    EXPECT_TRUE(testPage().control(CRampTest::StartButton)->isEnabled());
    clock().advance(10000);
    EXPECT_NEAR(positioner().valve().positionPercent(), positioner().valve().commandPercent(), 1.5)
        << "the valve follows its command again";
    select(1);
    EXPECT_EQ(shownNotice(), QString());
    EXPECT_EQ(prompts().pendingAnswers(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothModels, RampsWayBackOutlastsItsPage,
    ::testing::Values(WayBackCase { SimModel::K90, Leave::Tree }, WayBackCase { SimModel::K90, Leave::Closing },
        WayBackCase { SimModel::K40, Leave::Tree }, WayBackCase { SimModel::K40, Leave::Closing }),
    [](const ::testing::TestParamInfo<WayBackCase>& info) { return caseName(info.param); });

} // namespace
