// Leaving the step test page while its run goes on, or while its signature
// is still being read, asks first: Yes stops the test and keeps what was
// read as a stopped run, No keeps the user on the page with the run going on.
#include "RowName.h"
#include "StepTestPageTest.h"

#include "ui/Prompts.h"

namespace
{

const QString Running = QStringLiteral("The test is still running. Leave and stop it?\n\nYes: the test is stopped and "
                                       "what was read is kept as a stopped run. No: you stay on this page.");
const QString Reading
    = QStringLiteral("The test's result is still being read. Leave and stop it?\n\nYes: the test is stopped and what "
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
};

TEST_P(LeavingDuringARun, AsksFirstAndDoesWhatTheAnswerSays)
{
    const auto& [path, m] = GetParam();
    showPage(path);
    typeSettings("40", "60", "10");
    startTest();
    clock().advance(2000);
    ASSERT_TRUE(step().testRunning());
    if (m.readOut) {
        for (int t = 0; t < 600 && !text(CStepTest::StatusEdit).startsWith(QStringLiteral("Retrieving")); ++t)
            clock().advance(500);
        ASSERT_EQ(text(CStepTest::StatusEdit), QStringLiteral("Retrieving signature"));
    }
    device(path).clearRequests();
    prompts().clearRecords();
    prompts().answerMessage(m.answer, m.readOut ? Reading : Running);
    select(DashboardCode);
    clock().advance(0);

    const auto messages = prompts().messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front().defaultAnswer, std::optional<Prompts::Answer>(Prompts::IdNo))
        << "Enter alone keeps the run";
    if (m.answer == Prompts::IdNo) {
        EXPECT_TRUE(step().testRunning());
        EXPECT_EQ(tree().selectedPageCode(), StepTestCode) << "the user stays on the page";
        EXPECT_TRUE(device(path).requestsFor(201).empty()) << "no stop went out";
        runToCompletion();
        EXPECT_EQ(text(CStepTest::StatusEdit), QStringLiteral("Test completed"));
        return;
    }
    EXPECT_FALSE(step().testRunning());
    EXPECT_EQ(tree().selectedPageCode(), DashboardCode);
    ASSERT_FALSE(sent(path).isEmpty());
    EXPECT_EQ(sent(path).front(), QStringLiteral("201")) << "the stop is the first exchange: " << joined(sent(path));
    EXPECT_EQ(text(CStepTest::StatusEdit), QStringLiteral("Stopped"));
}

INSTANTIATE_TEST_SUITE_P(BothModels, LeavingDuringARun,
    ::testing::Combine(::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"), ::testing::ValuesIn(Moments)),
    [](const ::testing::TestParamInfo<std::tuple<const char*, Moment>>& info) {
        return rowName(modelOf(std::get<0>(info.param)) + " " + std::get<1>(info.param).name);
    });

} // namespace
