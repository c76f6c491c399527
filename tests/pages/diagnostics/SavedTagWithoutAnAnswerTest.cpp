// A run's file is saved under the tag the device answers with as it is
// saved. A tag read the device did not answer names no tag: never the tag an
// earlier read left (the device may have been given another since), nor part
// of a reply cut short.
#include "TestPageResultTest.h"

#include "SimTestHooks.h"

#include <QFile>

#include <string>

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

} // namespace

TEST_F(TestPageResultTest, ARunSavedWithoutATagAnswerNamesNoTag)
{
    const struct {
        const char* name;
        int code;
        const char* handler;
        const char* file;
    } pages[] = {
        { "step", StepTestCode, "CStepTest OnSaveResults", "run.stp" },
        { "ramp", RampTestCode, "CRampTest SaveRampResults", "run.rmp" },
        { "partial stroke", PstCode, "CPartialStrokeTest SavePstFile", "run.pst" },
        { "HDRL", HDRLCode, "CHDRLTest OnSave", "run.hdr" },
    };
    enum class Way { Answered, Lost, NoData, CutShort, OtherCommand };
    const struct {
        const char* name;
        Way way;
    } ways[] = {
        { "answered", Way::Answered },
        { "lost", Way::Lost },
        { "a reply of no data", Way::NoData },
        { "a reply cut in the tag", Way::CutShort },
        { "a reply for another command", Way::OtherCommand },
    };
    for (const char* path : { K90Path, K40Path }) {
        for (const auto& page : pages) {
            for (const auto& way : ways) {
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
                const QString line = QString::fromLatin1(page.handler)
                    + QStringLiteral(": the device's tag was not read, no tag is named");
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
                m_app.reset();
                SimTestHooks::reset();
            }
        }
    }
}
