// Leaving the step test page while its run goes on, or while its signature
// is still being read, asks first: Yes stops the test at once (the stop is
// the next exchange on the line) and keeps what was read as a stopped run,
// saved as such; No keeps the user on the page with the run going on.
#include "RowName.h"
#include "StepTestPageTest.h"

#include "controls/PlotDataFile.h"
#include "ui/Prompts.h"

#include <QAbstractButton>

namespace
{

const QString Running = QStringLiteral("The test is still running. Leave and stop it? Yes: the test is stopped and "
                                       "what was read is kept as a stopped run. No: you stay on this page.");
const QString Reading
    = QStringLiteral("The test's result is still being read. Leave and stop it? Yes: the test is stopped and what "
                     "was read is kept as a stopped run. No: you stay on this page.");

struct Moment {
    const char* name;
    bool readOut; // the signature being read; otherwise the run going on
    int answer;
};
const Moment Moments[] = {
    { "running, Yes", false, Prompts::IdYes },
    { "running, No", false, Prompts::IdNo },
    { "reading the result, Yes", true, Prompts::IdYes },
    { "reading the result, No", true, Prompts::IdNo },
};

class LeavingDuringARun : public StepTestPageTest, public ::testing::WithParamInterface<std::tuple<const char*, Moment>>
{
protected:
    int positions() { return channel("Position") ? channel("Position")->Count() : 0; }
};

// The tree click comes inside the first exchange of the page's next tick
// (a status poll of the run, or a block of the read-out), at the pace of a
// real HART link.
TEST_P(LeavingDuringARun, AsksFirstAndDoesWhatTheAnswerSays)
{
    const auto& [path, m] = GetParam();
    startAtHartPace({ QStringLiteral("/d") + QString::fromLatin1(path) });
    clock().advance(2000);
    select(StepTestCode);
    clock().advance(5000);
    typeSettings("40", "60", "10");
    startTest();
    clock().advance(2000);
    ASSERT_TRUE(step().testRunning());
    if (m.readOut) {
        for (int t = 0; t < 1200 && !text(CStepTest::StatusEdit).startsWith(QStringLiteral("Retrieving")); ++t)
            clock().advance(500);
        ASSERT_EQ(text(CStepTest::StatusEdit), QStringLiteral("Retrieving signature"));
        clock().advance(3000);
    }
    const int timer = m.readOut ? CStepTest::ReadOutTimerId : CStepTest::TestWatchTimerId;
    ASSERT_GT(clock().dueIn(&step(), timer), 0);
    clock().advance(clock().dueIn(&step(), timer) - 1);
    device(path).clearRequests();
    prompts().clearRecords();
    prompts().answerMessage(m.answer, m.readOut ? Reading : Running);
    clock().onWaitInTransaction([this](int wait) {
        if (wait == 1)
            select(DashboardCode);
    });
    clock().advance(1);
    clock().onWaitInTransaction({});
    clock().advance(0);

    const auto messages = prompts().messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front().defaultAnswer, std::optional<Prompts::Answer>(Prompts::IdNo))
        << "Enter alone keeps the run";
    if (m.answer == Prompts::IdNo) {
        EXPECT_TRUE(step().testRunning());
        EXPECT_EQ(tree().selectedPageCode(), StepTestCode) << "the user stays on the page";
        EXPECT_FALSE(sent(path).contains(QStringLiteral("201"))) << "no stop went out: " << joined(sent(path));
        EXPECT_TRUE(step().isVisible()) << "the page stays shown";
        runToCompletion();
        EXPECT_EQ(text(CStepTest::StatusEdit), QStringLiteral("Test completed"));
        return;
    }
    EXPECT_FALSE(step().testRunning());
    EXPECT_EQ(tree().selectedPageCode(), DashboardCode);
    ASSERT_GE(sent(path).size(), 2);
    if (m.readOut) {
        EXPECT_EQ(sent(path).at(1), QStringLiteral("201"))
            << "the stop comes right after the exchange on the line: " << joined(sent(path));
    } else {
        EXPECT_TRUE(sent(path).contains(QStringLiteral("201"))) << joined(sent(path));
    }
    // A step's samples come with its read-out: stopped while it runs, it
    // has read none, and is no result to save.
    const int kept = positions();
    if (!m.readOut) {
        clock().advance(600000);
        select(StepTestCode);
        clock().advance(1000);
        EXPECT_EQ(text(CStepTest::StatusEdit), QStringLiteral("Stopped"));
        return;
    }
    EXPECT_GT(kept, 0) << "what was read is kept";

    // Long past the run's own end, the run shown is still the stopped one,
    // with what was read, and Save writes that.
    clock().advance(600000);
    select(StepTestCode);
    clock().advance(1000);
    EXPECT_EQ(text(CStepTest::StatusEdit), QStringLiteral("Stopped"));
    EXPECT_EQ(positions(), kept);
    EXPECT_TRUE(enabled(CStepTest::SaveButton));
    EXPECT_TRUE(enabled(CStepTest::PrintButton));
    const QString file = tempPath(QStringLiteral("left.stp"));
    prompts().clearRecords();
    prompts().answerFile(file);
    step().controlAs<QAbstractButton>(CStepTest::SaveButton)->click();
    clock().advance(0);
    EXPECT_EQ(prompts().pendingAnswers(), 0);
    ASSERT_TRUE(QFile::exists(file));
    int saved = -1;
    for (const PlotChannelData& c : PlotDataFile::load(file))
        if (c.name == QStringLiteral("Position") && saved < 0)
            saved = int(c.xs.size());
    EXPECT_EQ(saved, kept) << "the file holds what the run read before it was stopped";
}

INSTANTIATE_TEST_SUITE_P(BothModels, LeavingDuringARun,
    ::testing::Combine(::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"), ::testing::ValuesIn(Moments)),
    [](const ::testing::TestParamInfo<std::tuple<const char*, Moment>>& info) {
        return rowName(modelOf(std::get<0>(info.param)) + " " + std::get<1>(info.param).name);
    });

} // namespace
