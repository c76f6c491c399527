// A test page left at "Stop not answered" reads the device as soon as it is
// shown again, not a period later: a test the device ended while the page
// was away is shown ended at once, and one still running is sent the stop
// at once, where the device did not hear the tree's own stop as it switched.
#include "TestPageRuns.h"

#include "StripPage.h"

namespace
{

struct ShownAgainCase {
    SimModel model;
    Kind kind;
    bool endedWhileAway;
};

std::string caseName(const ShownAgainCase& c)
{
    return std::string(c.model == SimModel::K90 ? "K90_" : "K40_") + kindName(c.kind)
        + (c.endedWhileAway ? "_ended_while_away" : "_still_running");
}

void PrintTo(const ShownAgainCase& c, std::ostream* os)
{
    *os << caseName(c);
}

const QString StopTold
    = QStringLiteral("The device did not answer the stop and may still be running the test: Stop sends it again.");

class TestPageShownAgain : public TestPageRuns, public ::testing::WithParamInterface<ShownAgainCase>
{
protected:
    Kind kind() const override { return GetParam().kind; }
    int startButton() const
    {
        return kind() == Kind::Step ? int(CStepTest::StartButton)
            : kind() == Kind::Ramp  ? int(CRampTest::StartButton)
                                    : int(CPartialStrokeTest::StartButton);
    }
    int stopButton() const
    {
        return kind() == Kind::Step ? int(CStepTest::StopButton)
            : kind() == Kind::Ramp  ? int(CRampTest::StopButton)
                                    : int(CPartialStrokeTest::StopButton);
    }
    void aimAtTheStop(int times)
    {
        SimFaults& faults = SimTestHooks::faults(positioner());
        if (kind() == Kind::Step)
            faults.injectOnMiscByteWrite(SimFault::NoResponse, times, 0x92);
        else
            faults.inject(SimFault::NoResponse, times, 233);
    }
    QStringList stopsFrom(size_t from)
    {
        QStringList out;
        for (const QString& write : writesFrom(from))
            if (write == QStringLiteral("233 stop") || write == QStringLiteral("201 byte 0x92"))
                out << write;
        return out;
    }
};

TEST_P(TestPageShownAgain, ReadsTheDeviceAtOnceAndShowsTheTestEndedOrSendsTheStop)
{
    const ShownAgainCase& c = GetParam();
    startOn(c.model, code());
    typeAShortRun(/*bothWays=*/false);
    prompts().answerMessage(Prompts::IdYes, QString::fromLatin1(Movement));
    startOnThePage();
    clock().advance(2000);
    ASSERT_TRUE(positioner().signatureRunning());
    aimAtTheStop(SimFaults::UntilCleared);
    prompts().answerMessage(Prompts::IdYes, DiagnosticTestPage::LeaveWhileRunning);
    prompts().answerMessage(Prompts::IdOk, StopTold);
    select(1);
    ASSERT_TRUE(positioner().signatureRunning());
    if (c.endedWhileAway) {
        for (qint64 t = 0; t < 300000 && positioner().signatureRunning(); t += 1000)
            clock().advance(1000);
        ASSERT_FALSE(positioner().signatureRunning());
    }
    SimTestHooks::faults(positioner()).clear();

    const size_t back = mark();
    // The tree stops every page as it switches: the stop and the status
    // read it sends then, twice each, go unheard; the device hears again
    // as the page is shown.
    aimAtTheStop(2);
    SimTestHooks::faults(positioner()).injectOnMiscByte(SimFault::NoResponse, 2, 0x92);
    prompts().answerMessage(Prompts::IdOk, StopTold);
    select(code());
    EXPECT_EQ(testPage().windowText(statusEdit()), QStringLiteral("Stopped"));
    EXPECT_TRUE(testPage().control(startButton())->isEnabled());
    EXPECT_FALSE(testPage().control(stopButton())->isEnabled());
    EXPECT_EQ(stopsFrom(back).size(), c.endedWhileAway ? 2 : 3) << sentFrom(back).join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(positioner().signatureRunning());
    EXPECT_EQ(qobject_cast<StripPage*>(&testPage())->modeNotice(), QString());
    EXPECT_EQ(prompts().pendingAnswers(), 0);
}

std::vector<ShownAgainCase> shownAgainCases()
{
    std::vector<ShownAgainCase> out;
    for (SimModel model : { SimModel::K90, SimModel::K40 })
        for (Kind kind : { Kind::Step, Kind::Ramp, Kind::PartialStroke })
            for (bool ended : { true, false })
                out.push_back({ model, kind, ended });
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryTestOnBothModels, TestPageShownAgain, ::testing::ValuesIn(shownAgainCases()),
    [](const ::testing::TestParamInfo<ShownAgainCase>& info) { return caseName(info.param); });

} // namespace
