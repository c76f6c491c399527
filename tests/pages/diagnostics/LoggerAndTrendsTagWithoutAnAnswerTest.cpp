// The data logger's and the trends page's Save name the tag the device
// answers with as they save. A tag read the device did not answer names no
// tag it did not give: not the tag an earlier read left in the device data,
// nor (trends) the tag of a file loaded before, which the trends record
// still holds. The user is told, and the file says "TAG NOT READ"; Cancel
// there saves nothing.
#include "DataLoggerPageTest.h"
#include "TrendsPageTest.h"

#include "ReportRecords.h"
#include "SimTestHooks.h"

#include <QFile>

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

const QString NotReadBox
    = QStringLiteral("The device's tag could not be read. The file will be saved with the tag \"TAG NOT READ\".");

// The answer given at the box ("" where no box is shown), and what the
// record's tag then is.
struct Outcome {
    bool saved;
    QString tag;
};
Outcome expected(Way way, int answer)
{
    if (way == Way::Answered)
        return { true, QStringLiteral("PV-9") };
    return answer == Prompts::IdOk ? Outcome { true, QStringLiteral("TAG NOT READ") } : Outcome { false, QString() };
}

} // namespace

TEST_F(DataLoggerPageTest, ARunSavedWithoutATagAnswerSaysSoAndIsSavedAsTagNotRead)
{
    const QString line
        = QStringLiteral("CDataLogger SaveLoggerResults: the run's tag is not known, it is named \"TAG NOT READ\"");
    for (const char* path : { K90Path, K40Path }) {
        for (const auto& way : Ways) {
            for (const int answer : { Prompts::IdOk, Prompts::IdCancel }) {
                if (way.way == Way::Answered && answer == Prompts::IdCancel)
                    continue;
                SCOPED_TRACE(std::string(path) + ", " + way.name + (answer == Prompts::IdOk ? ", OK" : ", Cancel"));
                showPage(path);
                choose("3", 1, "Minute(s)");
                click(CDataLogger::StartButton);
                nextSample();
                click(CDataLogger::StopButton);
                // The device data holds the tag read as the program started;
                // the device is PV-9 now.
                device(path).setTag("PV-9    ");
                lose13(device(path), way.way);
                const qsizetype logged = logTexts().count(line);
                const QString file = tempPath("run.lgr");
                QFile::remove(file);
                app().records().m_DataLoggerReport.m_strTag = AutoString("FV-7");
                prompts().clearRecords();
                const bool answered = way.way == Way::Answered;
                if (!answered)
                    prompts().answerMessage(answer, NotReadBox);
                const Outcome outcome = expected(way.way, answer);
                // Cancelled at the box, no file is asked for.
                if (outcome.saved)
                    prompts().answerFile(file, QStringLiteral("Save DataLogger Results As"));
                click(CDataLogger::SaveButton);
                EXPECT_EQ(prompts().pendingAnswers(), 0);
                EXPECT_EQ(prompts().messages().size(), answered ? 0u : 1u);
                EXPECT_EQ(logTexts().count(line) - logged, outcome.tag == QStringLiteral("TAG NOT READ") ? 1 : 0);
                EXPECT_EQ(QFile::exists(file), outcome.saved);
                // Cancelled, the record keeps what it held.
                EXPECT_EQ(app().records().m_DataLoggerReport.m_strTag.toQString(),
                    outcome.saved ? outcome.tag : QStringLiteral("FV-7"));
                EXPECT_EQ(ys("TagName").size(), outcome.saved ? size_t(outcome.tag.size()) : 0u);
                m_app.reset();
                SimTestHooks::reset();
            }
        }
    }
}

TEST_F(TrendsPageTest, RetrievedTrendsSavedWithoutATagAnswerNameNeitherAnEarlierTagNorALoadedFilesTag)
{
    const QString line = QStringLiteral("CTrends OnSave: the run's tag is not known, it is named \"TAG NOT READ\"");
    for (const char* path : { K90Path, K40Path }) {
        for (const auto& way : Ways) {
            for (const int answer : { Prompts::IdOk, Prompts::IdCancel }) {
                if (way.way == Way::Answered && answer == Prompts::IdCancel)
                    continue;
                SCOPED_TRACE(std::string(path) + ", " + way.name + (answer == Prompts::IdOk ? ", OK" : ", Cancel"));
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
                const QString file = tempPath(QStringLiteral("after.trd"));
                QFile::remove(file);
                const bool answered = way.way == Way::Answered;
                prompts().clearRecords();
                if (!answered)
                    prompts().answerMessage(answer, NotReadBox);
                const Outcome outcome = expected(way.way, answer);
                if (outcome.saved)
                    prompts().answerFile(file, QStringLiteral("Save Trends Results As"));
                click(CTrends::SaveButton);
                EXPECT_EQ(prompts().pendingAnswers(), 0);
                EXPECT_EQ(prompts().messages().size(), answered ? 0u : 1u);
                EXPECT_EQ(logTexts().count(line) - logged, outcome.tag == QStringLiteral("TAG NOT READ") ? 1 : 0);
                EXPECT_EQ(QFile::exists(file), outcome.saved);
                // Cancelled, the record keeps the loaded file's tag, and nothing is written.
                EXPECT_EQ(app().records().m_TrendsReport.Tag.toQString().trimmed(),
                    outcome.saved ? outcome.tag : QStringLiteral("FV-7"));
                m_app.reset();
                SimTestHooks::reset();
            }
        }
    }
}
