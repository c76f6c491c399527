// The data logger's and the trends page's Save name the tag the device
// answers with as they save. A tag read the device did not answer names no
// tag: not the tag an earlier read left in the device data, nor (trends) the
// tag of a file loaded before, which the trends record still holds.
#include "DataLoggerPageTest.h"
#include "TrendsPageTest.h"

#include "ReportRecords.h"
#include "SimTestHooks.h"

#include <string>

namespace
{

enum class Way { Answered, Lost, NoData, OtherCommand };
const struct {
    const char* name;
    Way way;
} Ways[] = {
    { "answered", Way::Answered },
    { "lost", Way::Lost },
    { "a reply of no data", Way::NoData },
    { "a reply for another command", Way::OtherCommand },
};

void lose13(SimulatedPositioner& device, Way way)
{
    SimFaults& faults = SimTestHooks::faults(device);
    switch (way) {
    case Way::Answered:
        break;
    case Way::Lost:
        faults.inject(SimFault::NoResponse, 1, 13);
        break;
    case Way::NoData:
        faults.inject(SimFault::ShortReply, 1, 13, 4);
        break;
    case Way::OtherCommand:
        faults.inject(SimFault::WrongEcho, 1, 13);
        break;
    }
}

} // namespace

TEST_F(DataLoggerPageTest, ARunSavedWithoutATagAnswerNamesNoTag)
{
    const QString line
        = QStringLiteral("CDataLogger SaveLoggerResults: the device's tag was not read, no tag is named");
    for (const char* path : { K90Path, K40Path }) {
        for (const auto& way : Ways) {
            SCOPED_TRACE(std::string(path) + ", " + way.name);
            showPage(path);
            choose("3", 1, "Minute(s)");
            click(CDataLogger::StartButton);
            nextSample();
            click(CDataLogger::StopButton);
            // The device data holds the tag read as the program started; the
            // device is PV-9 now.
            device(path).setTag("PV-9    ");
            lose13(device(path), way.way);
            const qsizetype logged = logTexts().count(line);
            prompts().answerFile(tempPath("run.lgr"), QStringLiteral("Save DataLogger Results As"));
            click(CDataLogger::SaveButton);
            const bool answered = way.way == Way::Answered;
            EXPECT_EQ(logTexts().count(line) - logged, answered ? 0 : 1);
            EXPECT_EQ(app().records().m_DataLoggerReport.m_strTag.toQString(),
                answered ? QStringLiteral("PV-9") : QString());
            EXPECT_EQ(ys("TagName").size(), answered ? 4u : 0u);
            m_app.reset();
            SimTestHooks::reset();
        }
    }
}

TEST_F(TrendsPageTest, RetrievedTrendsSavedWithoutATagAnswerNameNeitherAnEarlierTagNorALoadedFilesTag)
{
    const QString line = QStringLiteral("CTrends OnSave: the device's tag was not read, no tag is named");
    for (const char* path : { K90Path, K40Path }) {
        for (const auto& way : Ways) {
            SCOPED_TRACE(std::string(path) + ", " + way.name);
            m_path = path;
            showPage(path);
            // Trends of FV-7 saved and loaded back: the record holds FV-7.
            device().setTag("FV-7    ");
            retrieve(92);
            prompts().answerFile(tempPath(QStringLiteral("before.trd")), QStringLiteral("Save Trends Results As"));
            click(CTrends::SaveButton);
            prompts().answerFile(tempPath(QStringLiteral("before.trd")), QStringLiteral("Open Trends Results"));
            click(CTrends::LoadButton);
            ASSERT_TRUE(trends().FileLoaded);
            ASSERT_EQ(app().records().m_TrendsReport.Tag.toQString().trimmed(), QStringLiteral("FV-7"));

            // The device is PV-9 now; its trends retrieved and saved.
            device().setTag("PV-9    ");
            retrieve(92);
            ASSERT_FALSE(trends().FileLoaded);
            lose13(device(), way.way);
            const qsizetype logged = logTexts().count(line);
            prompts().answerFile(tempPath(QStringLiteral("after.trd")), QStringLiteral("Save Trends Results As"));
            click(CTrends::SaveButton);
            const bool answered = way.way == Way::Answered;
            EXPECT_EQ(logTexts().count(line) - logged, answered ? 0 : 1);
            EXPECT_EQ(app().records().m_TrendsReport.Tag.toQString().trimmed(),
                answered ? QStringLiteral("PV-9") : QString());
            m_app.reset();
            SimTestHooks::reset();
        }
    }
}
