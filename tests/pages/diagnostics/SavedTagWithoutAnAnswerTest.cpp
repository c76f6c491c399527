// A run's file is saved under the tag the device answers with as it is
// saved. A tag read the device did not answer names no tag: never the tag an
// earlier read left (the device may have been given another since), nor part
// of a reply cut short.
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
    const char* handler;
    const char* file;
};
const SavedPage SavedPages[] = {
    { "step", 42, "CStepTest OnSaveResults", "run.stp" },
    { "ramp", 41, "CRampTest SaveRampResults", "run.rmp" },
    { "partial stroke", 46, "CPartialStrokeTest SavePstFile", "run.pst" },
    { "HDRL", 43, "CHDRLTest OnSave", "run.hdr" },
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

TEST_P(SavedTagOfEachRun, ARunSavedWithoutATagAnswerNamesNoTag)
{
    const char* path = std::get<0>(GetParam());
    const SavedPage& page = std::get<1>(GetParam());
    const TagWay& way = std::get<2>(GetParam());
    SCOPED_TRACE(std::string(path) + " " + page.name + ", " + way.name);
    showOn(path, page.code);
    // The device was FV-7 when a result was saved before; it is
    // PV-9 now.
    device(path).setTag("FV-7    ");
    runResult(page.code);
    if (HasFatalFailure())
        return;
    const QString before = tempPath(QStringLiteral("before_") + QString::fromLatin1(page.file));
    QFile::remove(before);
    saveResult(page.code, before);
    device(path).setTag("PV-9    ");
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
    const QString line
        = QString::fromLatin1(page.handler) + QStringLiteral(": the device's tag was not read, no tag is named");
    const qsizetype logged = logTexts().count(line);
    const QString file = tempPath(QString::fromLatin1(page.file));
    QFile::remove(file);
    saveResult(page.code, file);
    const bool answered = way.way == Way::Answered;
    EXPECT_EQ(logTexts().count(line) - logged, answered ? 0 : 1);
    loadResult(page.code, file);
    const MultiTestPage* offered = run().page(testOf(page.code));
    ASSERT_NE(offered, nullptr);
    const std::optional<QString> tag = offered->resultDevice().fileTag;
    ASSERT_TRUE(tag.has_value());
    // A file saved without a tag loads as one of no tag, never as
    // FV-7's; a tag keeps no padding on any page.
    EXPECT_EQ(*tag, answered ? QStringLiteral("PV-9") : QString());
}

INSTANTIATE_TEST_SUITE_P(BothModels, SavedTagOfEachRun,
    ::testing::Combine(::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"), ::testing::ValuesIn(SavedPages),
        ::testing::ValuesIn(TagWays)),
    [](const ::testing::TestParamInfo<std::tuple<const char*, SavedPage, TagWay>>& info) {
        return rowName(
            modelOf(std::get<0>(info.param)) + " " + std::get<1>(info.param).name + " " + std::get<2>(info.param).name);
    });
