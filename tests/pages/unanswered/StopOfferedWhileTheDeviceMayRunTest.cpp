// A stop the device did not answer, asked twice, leaves a test the device may
// still be running: that of a run the user stopped, or one a start it did
// not answer began. The page says so, and Stop stays offered: pressed, it
// sends the stop again until the device answers it, and leaving the page
// sends it too. Nothing is left moving that the user cannot stop.
#include "TestPageRuns.h"

#include "diagnostics/CPartialStrokeTest.h"
#include "diagnostics/CRampTest.h"
#include "diagnostics/CStepTest.h"

#include <QAbstractButton>

namespace
{

// What left the test running: the run's own stop, or a start taken without
// an answer and the stop sent after it.
enum class LeftBy { Stop, Start };
// What the user does next.
enum class Then { PressesStop, LeavesThePage };

struct LeftCase {
    SimModel model;
    Kind kind;
    LeftBy by;
    Then then;
};

std::string leftName(const LeftCase& c)
{
    const char* kind = kindName(c.kind);
    return std::string(c.model == SimModel::K90 ? "K90_" : "K40_") + kind
        + (c.by == LeftBy::Stop ? "_stop_not_answered" : "_start_and_its_stop_not_answered")
        + (c.then == Then::PressesStop ? "_then_Stop" : "_then_another_page");
}

void PrintTo(const LeftCase& c, std::ostream* os)
{
    *os << leftName(c);
}

const QString StopTold
    = QStringLiteral("The device did not answer the stop and may still be running the test: Stop sends it again.");
const QString StartTold = QStringLiteral("Test not started: the device did not answer the start, nor the stop sent "
                                         "after it, and may be running the test: Stop sends it again.");

class TestLeftRunning : public TestPageRuns, public ::testing::WithParamInterface<LeftCase>
{
protected:
    Kind kind() const override { return GetParam().kind; }
    int stopButton() const
    {
        return kind() == Kind::Step ? int(CStepTest::StopButton)
            : kind() == Kind::Ramp  ? int(CRampTest::StopButton)
                                    : int(CPartialStrokeTest::StopButton);
    }
    QString status() { return testPage().windowText(statusEdit()); }
    bool stopOffered() { return testPage().control(stopButton())->isEnabled(); }
    bool startOffered()
    {
        const int start = kind() == Kind::Step ? int(CStepTest::StartButton)
            : kind() == Kind::Ramp             ? int(CRampTest::StartButton)
                                               : int(CPartialStrokeTest::StartButton);
        return testPage().control(start)->isEnabled();
    }
    SimFaults& faults() { return SimTestHooks::faults(positioner()); }
    QStringList stopWrites() const
    {
        if (kind() == Kind::Step)
            return { "201 word 0x8e", "201 word 0x8f", "201 byte 0x92" };
        return { "233 stop" };
    }
    // The page's stop, sent twice, lost both times; the ramp and the partial
    // stroke stop with a start, after `starts` starts still to come.
    void loseStops(int starts)
    {
        if (kind() == Kind::Step)
            faults().injectOnMiscByteWrite(SimFault::NoResponse, 2, 0x92);
        else
            faults().inject(SimFault::NoResponse, 2, 233, 0, SimFaults::Aim { starts });
    }
    // `thenTold`: the box the page shows after the movement's question.
    void pressStart(const std::optional<QString>& thenTold = std::nullopt)
    {
        typeAShortRun(/*bothWays=*/false);
        prompts().answerMessage(Prompts::IdYes, QString::fromLatin1(Movement));
        if (thenTold)
            prompts().answerMessage(Prompts::IdOk, *thenTold);
        startOnThePage();
    }
    // Stop as the user presses it: only while it is offered.
    void pressStop()
    {
        ASSERT_TRUE(stopOffered());
        testPage().controlAs<QAbstractButton>(stopButton())->click();
        processEvents();
    }
    // A line the page wrote into the log.
    bool pageLogged(const QString& line) const
    {
        const char* page = kind() == Kind::Step ? "CStepTest"
            : kind() == Kind::Ramp              ? "CRampTest"
                                                : "CPartialStrokeTest";
        return logged(QString::fromLatin1(page) + line);
    }
};

TEST_P(TestLeftRunning, StopStaysOfferedAndTheStopGoesAgainUntilTheDeviceAnswersIt)
{
    const LeftCase& c = GetParam();
    startOn(c.model, code());
    // What the status says while the box is open: the user reads both together.
    QStringList statusWhileTold;
    prompts().whileMessageOpen([&](const Prompts::Message& box) {
        if (box.text == StopTold || box.text == StartTold)
            statusWhileTold << status();
    });
    if (c.by == LeftBy::Stop) {
        pressStart();
        clock().advance(2000);
        ASSERT_TRUE(positioner().signatureRunning());
        loseStops(0);
        prompts().answerMessage(Prompts::IdOk, StopTold);
        pressStop();
    } else {
        faults().inject(SimFault::CorruptChecksum, 1, 233);
        loseStops(1);
        pressStart(StartTold);
        EXPECT_TRUE(pageLogged(QStringLiteral(": ") + StartTold));
    }
    EXPECT_TRUE(pageLogged(QStringLiteral(": the stop was not answered; the device may still be running the test")));
    EXPECT_EQ(status(), QStringLiteral("Stop not answered"));
    EXPECT_EQ(statusWhileTold, QStringList { "Stop not answered" });
    EXPECT_TRUE(positioner().signatureRunning()) << "the device goes on with its test";
    EXPECT_TRUE(stopOffered());
    EXPECT_FALSE(startOffered()) << "no second test beside one the device may still run";

    if (c.then == Then::PressesStop) {
        // Unanswered again: told again, and still offered.
        loseStops(0);
        prompts().answerMessage(Prompts::IdOk, StopTold);
        pressStop();
        EXPECT_EQ(status(), QStringLiteral("Stop not answered"));
        EXPECT_TRUE(positioner().signatureRunning());
        EXPECT_TRUE(stopOffered());
        EXPECT_FALSE(startOffered());
        // Answered: the device runs nothing, and there is nothing left to stop.
        const size_t from = mark();
        pressStop();
        EXPECT_EQ(writesFrom(from), stopWrites());
        EXPECT_EQ(status(), QStringLiteral("Stopped"));
        EXPECT_FALSE(stopOffered());
        EXPECT_TRUE(startOffered()) << "the device runs nothing now";
    } else {
        const size_t from = mark();
        select(1);
        EXPECT_EQ(writesFrom(from), stopWrites()) << "leaving the page sends the stop";
        select(code());
        clock().advance(1000);
        EXPECT_FALSE(stopOffered());
    }
    EXPECT_FALSE(positioner().signatureRunning());
    const size_t after = mark();
    clock().advance(20000);
    EXPECT_EQ(writesFrom(after), QStringList()) << "nothing is sent again once the device answered";
    EXPECT_NEAR(positioner().valve().positionPercent(), positioner().valve().commandPercent(), 1.5);
}

std::vector<LeftCase> leftCases()
{
    std::vector<LeftCase> out;
    for (SimModel model : { SimModel::K90, SimModel::K40 })
        for (Kind kind : { Kind::Step, Kind::Ramp, Kind::PartialStroke })
            for (LeftBy by : { LeftBy::Stop, LeftBy::Start })
                for (Then then : { Then::PressesStop, Then::LeavesThePage })
                    out.push_back({ model, kind, by, then });
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryTestOnBothModels, TestLeftRunning, ::testing::ValuesIn(leftCases()),
    [](const ::testing::TestParamInfo<LeftCase>& info) { return leftName(info.param); });

} // namespace
