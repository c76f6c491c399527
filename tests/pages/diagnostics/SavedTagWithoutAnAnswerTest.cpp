// A run's file is saved under the tag the device answered with as the run
// started, whatever tag the device has been given since. A tag read the
// device did not answer there (lost, of no data, cut short, for another
// command) is no tag: never the tag an earlier read left, nor part of a
// reply cut short. The run stays the device's own, its tag not read: the
// tag the device gives at the Save is offered, and refused the file is
// saved as "TAG NOT READ".
#include "TestPageResultTest.h"

#include "RowName.h"
#include "SimTestHooks.h"

#include <QFile>

#include <string>
#include <tuple>

namespace
{

MultiTest testOf(int pageCode)
{
    switch (pageCode) {
    case 41:
        return MultiTest::Ramp;
    case 42:
        return MultiTest::Step;
    case 43:
        return MultiTest::HDRL;
    default:
        return MultiTest::PartialStroke;
    }
}

struct SavedPage {
    const char* name;
    int code;
    const char* startHandler;
    const char* file;
};
const SavedPage SavedPages[] = {
    { "step", 42, "CStepTest OnStartTest", "run.stp" },
    { "ramp", 41, "CRampTest StartRampTest", "run.rmp" },
    { "partial stroke", 46, "CPartialStrokeTest StartPartialStrokeTest", "run.pst" },
    { "HDRL", 43, "CHDRLTest OnStart", "run.hdr" },
};
enum class Way { Answered, Lost, NoData, CutShort, OtherCommand };
struct TagWay {
    const char* name;
    Way way;
};
const TagWay TagWays[] = {
    { "answered", Way::Answered },
    { "lost", Way::Lost },
    { "a reply of no data", Way::NoData },
    { "a reply cut in the tag", Way::CutShort },
    { "a reply for another command", Way::OtherCommand },
};

} // namespace

class SavedTagOfEachRun : public TestPageResultTest,
                          public ::testing::WithParamInterface<std::tuple<const char*, SavedPage, TagWay>>
{
};

TEST_P(SavedTagOfEachRun, ARunIsSavedUnderTheTagItRanWithAndWithoutAnAnswerAsTagNotRead)
{
    const char* path = std::get<0>(GetParam());
    const SavedPage& page = std::get<1>(GetParam());
    const TagWay& way = std::get<2>(GetParam());
    SCOPED_TRACE(std::string(path) + " " + page.name + ", " + way.name);
    showOn(path, page.code);
    device(path).setTag("FV-7    ");
    SimFaults& faults = SimTestHooks::faults(device(path));
    switch (way.way) {
    case Way::Answered:
        break;
    case Way::Lost:
        faults.inject(SimFault::NoResponse, 1, 13);
        break;
    case Way::NoData:
        faults.inject(SimFault::ShortReply, 1, 13, 4);
        break;
    case Way::CutShort:
        // The tag's first three bytes (four characters) alone.
        faults.inject(SimFault::ShortReply, 1, 13, 4 + 3);
        break;
    case Way::OtherCommand:
        faults.inject(SimFault::WrongEcho, 1, 13);
        break;
    }
    const QString line = QString::fromLatin1(page.startHandler)
        + QStringLiteral(": the device's tag was not read, the run is the device's with its tag not read");
    const qsizetype logged = logTexts().count(line);
    runResult(page.code);
    if (HasFatalFailure())
        return;
    const bool answered = way.way == Way::Answered;
    EXPECT_EQ(logTexts().count(line) - logged, answered ? 0 : 1);
    // The device is given another tag after the run.
    device(path).setTag("PV-9    ");
    const QString file = tempPath(QString::fromLatin1(page.file));
    QFile::remove(file);
    prompts().clearRecords();
    if (!answered) {
        // The device answers now, but nothing says it is the device that
        // ran: refused, the run is saved as one whose tag was not read,
        // with no second box.
        prompts().answerMessage(Prompts::IdNo, TagOfferedToSave.arg(QStringLiteral("PV-9")));
    }
    saveResult(page.code, file);
    EXPECT_EQ(prompts().pendingAnswers(), 0);
    EXPECT_EQ(prompts().messages().size(), answered ? 0u : 1u);
    EXPECT_EQ(savedTag(file), answered ? QStringLiteral("FV-7") : QStringLiteral("TAG NOT READ"));
    loadResult(page.code, file);
    const MultiTestPage* offered = run().page(testOf(page.code));
    ASSERT_NE(offered, nullptr);
    const std::optional<QString> tag = offered->resultDevice().fileTag;
    ASSERT_TRUE(tag.has_value());
    // Never the tag an earlier read left, nor part of a reply cut short.
    EXPECT_EQ(*tag, answered ? QStringLiteral("FV-7") : QStringLiteral("TAG NOT READ"));
}

INSTANTIATE_TEST_SUITE_P(BothModels, SavedTagOfEachRun,
    ::testing::Combine(::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"), ::testing::ValuesIn(SavedPages),
        ::testing::ValuesIn(TagWays)),
    [](const ::testing::TestParamInfo<std::tuple<const char*, SavedPage, TagWay>>& info) {
        return rowName(
            modelOf(std::get<0>(info.param)) + " " + std::get<1>(info.param).name + " " + std::get<2>(info.param).name);
    });

TEST_F(TestPageResultTest, TheTagOfferedForARunWhoseTagWasNotReadIsNamedAsTheFileWillShowIt)
{
    // The device answers now that it has no tag: the offer names it as the
    // saved file will show it, never an empty pair of quotes.
    const char* path = "Sim/K90/PV-101";
    showOn(path, 42);
    SimTestHooks::faults(device(path)).inject(SimFault::NoResponse, SimFaults::UntilCleared, 13);
    runResult(42);
    if (HasFatalFailure())
        return;
    SimTestHooks::faults(device(path)).clear();
    device(path).setTag("        ");
    const QString file = tempPath(QStringLiteral("blank.stp"));
    QFile::remove(file);
    prompts().clearRecords();
    prompts().answerMessage(Prompts::IdYes, TagOfferedToSave.arg(QStringLiteral("NO TAG")));
    saveResult(42, file);
    EXPECT_EQ(prompts().pendingAnswers(), 0);
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(savedTag(file), QString());
}
