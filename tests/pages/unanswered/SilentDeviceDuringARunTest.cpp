// A device that stops answering while a test page's run goes on: the page
// keeps the run live as long as the run itself and half a minute more could
// explain the silence, then says the device does not answer and that the
// test may still run on it, with Stop offered and no other run offered.
// When the device answers again the run goes on to the device's own end.
// And a stop the device did not answer is said before its box, with no
// Start beside it.
#include "TestPageRuns.h"

#include <QAbstractButton>

namespace
{

enum class Silence { ThenAnswers, NeverAgain };

struct SilentCase {
    SimModel model;
    Kind kind;
    Silence silence;
};

std::string silentName(const SilentCase& c)
{
    return std::string(c.model == SimModel::K90 ? "K90_" : "K40_") + kindName(c.kind)
        + (c.silence == Silence::ThenAnswers ? "_silent_longer_than_the_run_then_answers" : "_silent_for_good");
}

void PrintTo(const SilentCase& c, std::ostream* os)
{
    *os << silentName(c);
}

const QString SilentStatus = QStringLiteral("No answer: test may still run");
const QString SilentTold = QStringLiteral("The device does not answer and may still be running the test. Stop stays "
                                          "offered; the page goes on with the run when the device answers again.");

class SilentDeviceDuringARun : public TestPageRuns, public ::testing::WithParamInterface<SilentCase>
{
protected:
    Kind kind() const override { return GetParam().kind; }
    int button(bool start) const
    {
        switch (kind()) {
        case Kind::Step:
            return start ? int(CStepTest::StartButton) : int(CStepTest::StopButton);
        case Kind::Ramp:
            return start ? int(CRampTest::StartButton) : int(CRampTest::StopButton);
        case Kind::PartialStroke:
            return start ? int(CPartialStrokeTest::StartButton) : int(CPartialStrokeTest::StopButton);
        }
        return 0;
    }
    bool offered(int id) { return testPage().control(id)->isEnabled(); }
    QString status() { return testPage().windowText(statusEdit()); }
    SimFaults& faults() { return SimTestHooks::faults(positioner()); }
};

// The runs: a step of 6 s hold (7 s on the device), a ramp of 2 s hold and
// 10 s one way (13 s), a partial stroke of 7 s (8 s). Each is silent from
// 2 s after its start: 30 s of silence is inside every run's bound, 80 s
// past every one.
TEST_P(SilentDeviceDuringARun, TheRunIsKeptLiveSaidSilentAndGoesOnWhenTheDeviceAnswers)
{
    const SilentCase& c = GetParam();
    startOn(c.model, code());
    typeAShortRun(/*bothWays=*/false);
    prompts().answerMessage(Prompts::IdYes, QString::fromLatin1(Movement));
    startOnThePage();
    ASSERT_TRUE(running());
    clock().advance(2000);
    faults().goSilent();

    clock().advance(30000);
    EXPECT_TRUE(running());
    EXPECT_NE(status(), SilentStatus) << "the silence is still within the run and its margin";
    EXPECT_TRUE(prompts().messages().size() == 1u) << "nothing told yet";

    prompts().answerMessage(Prompts::IdOk, SilentTold);
    clock().advance(50000);
    EXPECT_TRUE(running()) << "the run stays live: the device may still run it";
    EXPECT_EQ(status(), SilentStatus);
    EXPECT_TRUE(offered(button(false))) << "Stop";
    EXPECT_FALSE(offered(button(true))) << "Start";
    EXPECT_EQ(prompts().pendingAnswers(), 0);
    // Told once, however long the silence lasts.
    clock().advance(60000);
    EXPECT_EQ(prompts().messageTexts().count(SilentTold), 1);
    EXPECT_EQ(status(), SilentStatus);
    // The device ended its test on its own meanwhile: nothing moves.
    EXPECT_FALSE(positioner().signatureRunning());
    EXPECT_NEAR(positioner().valve().positionPercent(), positioner().valve().commandPercent(), 1.5);

    if (c.silence == Silence::NeverAgain) {
        clock().advance(300000);
        EXPECT_TRUE(running());
        EXPECT_EQ(status(), SilentStatus);
        EXPECT_TRUE(offered(button(false)));
        EXPECT_FALSE(offered(button(true)));
        EXPECT_EQ(prompts().messageTexts().count(SilentTold), 1);
        // Nothing judged or saved: the run is not over for the page.
        EXPECT_FALSE(offered(433)) << "Save";
        EXPECT_EQ(countFrom(0, QStringLiteral("252")), 0) << "no signature read";
        return;
    }

    faults().comeBack();
    const size_t from = mark();
    for (int k = 0; k < 600 && running(); ++k)
        clock().advance(1000);
    EXPECT_FALSE(running()) << "the run ended as the device ended it";
    EXPECT_TRUE(logged(testPage().className() + QStringLiteral(": the device answers again; the run goes on")));
    EXPECT_EQ(writesFrom(from), QStringList()) << "no stop: the device ended its test";
    EXPECT_EQ(status(), QStringLiteral("Test completed"));
    EXPECT_TRUE(offered(button(true))) << "Start once the run has ended";
    if (kind() == Kind::PartialStroke) {
        // Its figures as the device gave them at its end; its signature is
        // offered for retrieval.
        EXPECT_EQ(testPage().windowText(CPartialStrokeTest::ResultEdit), QStringLiteral("Pass"));
        EXPECT_TRUE(offered(CPartialStrokeTest::RetrieveButton));
        EXPECT_EQ(countFrom(from, QStringLiteral("252")), 0);
    } else {
        EXPECT_EQ(countFrom(from, QStringLiteral("252")), 104) << "its whole signature read back";
    }
    EXPECT_FALSE(positioner().signatureRunning());
}

std::vector<SilentCase> silentCases()
{
    std::vector<SilentCase> out;
    for (SimModel model : { SimModel::K90, SimModel::K40 })
        for (Kind kind : { Kind::Step, Kind::Ramp, Kind::PartialStroke })
            for (Silence silence : { Silence::ThenAnswers, Silence::NeverAgain })
                out.push_back({ model, kind, silence });
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryTestOnBothModels, SilentDeviceDuringARun, ::testing::ValuesIn(silentCases()),
    [](const ::testing::TestParamInfo<SilentCase>& info) { return silentName(info.param); });

// The step test's read-out of its signature after the run waits on the
// device's answers as the run does: a device silent in it for longer than
// the margin is said silent and told once, Stop stays offered, and the
// read-out goes on to the whole signature when the device answers again.
class SilentDuringTheStepReadOut : public SilentDeviceDuringARun
{
protected:
    Kind kind() const override { return Kind::Step; }
};

TEST_P(SilentDuringTheStepReadOut, IsSaidSilentAndGoesOnToTheWholeSignatureWhenTheDeviceAnswers)
{
    startOn(GetParam().model, code());
    typeAShortRun(/*bothWays=*/false);
    prompts().answerMessage(Prompts::IdYes, QString::fromLatin1(Movement));
    startOnThePage();
    for (int k = 0; k < 120 && status() != QStringLiteral("Retrieving signature"); ++k)
        clock().advance(500);
    ASSERT_EQ(status(), QStringLiteral("Retrieving signature"));
    const int readBefore = countFrom(0, QStringLiteral("252"));
    ASSERT_LT(readBefore, 104);
    faults().goSilent();

    clock().advance(20000);
    EXPECT_EQ(status(), QStringLiteral("Retrieving signature")) << "within the margin";
    // Half a minute of the read-out's own, not the run's length as well.
    prompts().answerMessage(Prompts::IdOk, SilentTold);
    clock().advance(13000);
    EXPECT_EQ(status(), SilentStatus);
    EXPECT_TRUE(running());
    EXPECT_TRUE(offered(CStepTest::StopButton));
    EXPECT_FALSE(offered(CStepTest::StartButton));
    clock().advance(60000);
    EXPECT_EQ(prompts().messageTexts().count(SilentTold), 1) << "told once";

    faults().comeBack();
    for (int k = 0; k < 600 && running(); ++k)
        clock().advance(1000);
    EXPECT_FALSE(running());
    EXPECT_EQ(status(), QStringLiteral("Test completed"));
    EXPECT_EQ(countFrom(0, QStringLiteral("252")), 104) << "the whole signature, none lost to the silence";
    EXPECT_TRUE(offered(CStepTest::StartButton));
}

INSTANTIATE_TEST_SUITE_P(BothModels, SilentDuringTheStepReadOut,
    ::testing::Values(SilentCase { SimModel::K90, Kind::Step, Silence::ThenAnswers },
        SilentCase { SimModel::K40, Kind::Step, Silence::ThenAnswers }),
    [](const ::testing::TestParamInfo<SilentCase>& info) {
        return std::string(info.param.model == SimModel::K90 ? "K90" : "K40");
    });

// Two silences in one run with answers between them: each is counted from
// its own start, never summed. A step of 120 s hold (121 s on the device)
// is said silent after 151 s of silence; two of 90 s are not.
class TwoSilencesInOneRun : public SilentDeviceDuringARun
{
protected:
    Kind kind() const override { return Kind::Step; }
};

TEST_P(TwoSilencesInOneRun, AreEachCountedFromTheirOwnStart)
{
    startOn(GetParam().model, code());
    typeAShortRun(/*bothWays=*/false);
    testPage().setWindowText(CStepTest::HoldEdit, QStringLiteral("120"));
    prompts().answerMessage(Prompts::IdYes, QString::fromLatin1(Movement));
    startOnThePage();
    ASSERT_TRUE(running());
    clock().advance(2000);
    for (int silence = 1; silence <= 2; ++silence) {
        faults().goSilent();
        clock().advance(90000);
        EXPECT_NE(status(), SilentStatus) << "silence " << silence;
        faults().comeBack();
        clock().advance(3000);
        EXPECT_TRUE(running()) << "answered after silence " << silence;
        if (silence == 1)
            EXPECT_EQ(status(), QStringLiteral("Test in progress"));
    }
    EXPECT_EQ(prompts().messageTexts().count(SilentTold), 0) << "nothing told";
    for (int k = 0; k < 600 && running(); ++k)
        clock().advance(1000);
    EXPECT_EQ(status(), QStringLiteral("Test completed"));
}

INSTANTIATE_TEST_SUITE_P(BothModels, TwoSilencesInOneRun,
    ::testing::Values(SilentCase { SimModel::K90, Kind::Step, Silence::ThenAnswers },
        SilentCase { SimModel::K40, Kind::Step, Silence::ThenAnswers }),
    [](const ::testing::TestParamInfo<SilentCase>& info) {
        return std::string(info.param.model == SimModel::K90 ? "K90" : "K40");
    });

} // namespace
