// A logged run and retrieved trends are named by the tag the device
// answered with as they started, whatever tag the device is given before
// they are saved. A tag read the device did not answer there (lost, of no
// data, for another command) names no tag it did not give: not the tag an
// earlier read left in the device data, nor (trends) the tag of a file
// loaded before, which the trends record still holds. The tag the device
// gives at the Save is offered once; without an answer there the user is
// told the file says "TAG NOT READ", and Cancel saves nothing.
#include "DataLoggerPageTest.h"
#include "TestPageResultTest.h"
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

// What the device does at the Save, and what the user answers at the box
// it brings.
enum class AtSave { Answers, Silent };
struct SaveWay {
    const char* name;
    AtSave atSave;
    int answer;
};
const SaveWay SaveWays[] = {
    { "the device answers, Yes", AtSave::Answers, Prompts::IdYes },
    { "the device answers, No", AtSave::Answers, Prompts::IdNo },
    { "the device silent, OK", AtSave::Silent, Prompts::IdOk },
    { "the device silent, Cancel", AtSave::Silent, Prompts::IdCancel },
};

// The box of a Save whose run's tag was not read, in the page's words;
// none for a run whose tag was answered.
QString boxOf(Way way, const SaveWay& save, bool logger)
{
    if (way == Way::Answered)
        return QString();
    return save.atSave == AtSave::Answers ? TagTextOf(TagOfferedToSave, logger).arg(QStringLiteral("PV-9"))
                                          : TagTextOf(TagNotReadSaved, logger);
}

// Whether the file is saved, and under what tag.
struct Outcome {
    bool saved;
    QString tag;
};
Outcome expected(Way way, const SaveWay& save)
{
    if (way == Way::Answered)
        return { true, QStringLiteral("FV-7") };
    switch (save.answer) {
    case Prompts::IdYes:
        return { true, QStringLiteral("PV-9") };
    case Prompts::IdCancel:
        return { false, QString() };
    default:
        return { true, QStringLiteral("TAG NOT READ") };
    }
}

} // namespace

TEST_F(DataLoggerPageTest, ARunIsSavedUnderTheTagItStartedWithAndWithoutAnAnswerAsTheUserSays)
{
    const QString line
        = QStringLiteral("CDataLogger SaveLoggerResults: the run's tag is not known, it is named \"TAG NOT READ\"");
    for (const char* path : { K90Path, K40Path }) {
        for (const auto& way : Ways) {
            for (const SaveWay& save : SaveWays) {
                // A run whose tag was answered asks nothing, whatever the
                // device does at the Save: one row with it answering, one silent.
                if (way.way == Way::Answered && save.answer != Prompts::IdYes && save.answer != Prompts::IdOk)
                    continue;
                SCOPED_TRACE(std::string(path) + ", " + way.name + ", " + save.name);
                showPage(path);
                choose("3", 1, "Minute(s)");
                device(path).setTag("FV-7    ");
                // The tag read as the run starts.
                lose13(device(path), way.way);
                click(CDataLogger::StartButton);
                nextSample();
                click(CDataLogger::StopButton);
                // The device data holds the tag read as the program started;
                // the device is PV-9 now.
                device(path).setTag("PV-9    ");
                if (save.atSave == AtSave::Silent)
                    SimTestHooks::faults(device(path)).inject(SimFault::NoResponse, SimFaults::UntilCleared, 13);
                const qsizetype logged = logTexts().count(line);
                const QString file = tempPath("run.lgr");
                QFile::remove(file);
                app().records().m_DataLoggerReport.m_strTag = AutoString("FV-8");
                prompts().clearRecords();
                const QString box = boxOf(way.way, save, true);
                if (!box.isNull())
                    prompts().answerMessage(save.answer, box);
                const Outcome outcome = expected(way.way, save);
                // Cancelled at the box, no file is asked for.
                if (outcome.saved)
                    prompts().answerFile(file, QStringLiteral("Save DataLogger Results As"));
                click(CDataLogger::SaveButton);
                EXPECT_EQ(prompts().pendingAnswers(), 0);
                // One box at most: after No at the offer nothing more is asked.
                EXPECT_EQ(prompts().messages().size(), box.isNull() ? 0u : 1u);
                EXPECT_EQ(logTexts().count(line) - logged,
                    save.atSave == AtSave::Silent && outcome.saved && way.way != Way::Answered ? 1 : 0);
                EXPECT_EQ(QFile::exists(file), outcome.saved);
                // Cancelled, the record keeps what it held.
                EXPECT_EQ(app().records().m_DataLoggerReport.m_strTag.toQString(),
                    outcome.saved ? outcome.tag : QStringLiteral("FV-8"));
                EXPECT_EQ(ys("TagName").size(), outcome.saved ? size_t(outcome.tag.size()) : 0u);
                m_app.reset();
                SimTestHooks::reset();
            }
        }
    }
}

TEST_F(TrendsPageTest, RetrievedTrendsAreSavedUnderTheTagTheRetrievalStartedWithNeverAnEarlierTagNorALoadedFilesTag)
{
    const QString line = QStringLiteral("CTrends OnSave: the run's tag is not known, it is named \"TAG NOT READ\"");
    for (const char* path : { K90Path, K40Path }) {
        for (const auto& way : Ways) {
            for (const SaveWay& save : SaveWays) {
                // A run whose tag was answered asks nothing, whatever the
                // device does at the Save: one row with it answering, one silent.
                if (way.way == Way::Answered && save.answer != Prompts::IdYes && save.answer != Prompts::IdOk)
                    continue;
                SCOPED_TRACE(std::string(path) + ", " + way.name + ", " + save.name);
                m_path = path;
                showPage(path);
                // Trends of FV-8 saved and loaded back: the record holds FV-8.
                device().setTag("FV-8    ");
                retrieve(92);
                prompts().answerFile(tempPath(QStringLiteral("before.trd")), QStringLiteral("Save Trends Results As"));
                click(CTrends::SaveButton);
                prompts().answerFile(tempPath(QStringLiteral("before.trd")), QStringLiteral("Open Trends Results"));
                click(CTrends::LoadButton);
                ASSERT_TRUE(trends().FileLoaded);
                ASSERT_EQ(app().records().m_TrendsReport.Tag.toQString().trimmed(), QStringLiteral("FV-8"));

                // The device is FV-7 as its trends are retrieved, PV-9 when they are saved.
                device().setTag("FV-7    ");
                lose13(device(), way.way);
                retrieve(92);
                ASSERT_FALSE(trends().FileLoaded);
                device().setTag("PV-9    ");
                if (save.atSave == AtSave::Silent)
                    SimTestHooks::faults(device()).inject(SimFault::NoResponse, SimFaults::UntilCleared, 13);
                const qsizetype logged = logTexts().count(line);
                const QString file = tempPath(QStringLiteral("after.trd"));
                QFile::remove(file);
                prompts().clearRecords();
                const QString box = boxOf(way.way, save, false);
                if (!box.isNull())
                    prompts().answerMessage(save.answer, box);
                const Outcome outcome = expected(way.way, save);
                if (outcome.saved)
                    prompts().answerFile(file, QStringLiteral("Save Trends Results As"));
                click(CTrends::SaveButton);
                EXPECT_EQ(prompts().pendingAnswers(), 0);
                EXPECT_EQ(prompts().messages().size(), box.isNull() ? 0u : 1u);
                EXPECT_EQ(logTexts().count(line) - logged,
                    save.atSave == AtSave::Silent && outcome.saved && way.way != Way::Answered ? 1 : 0);
                EXPECT_EQ(QFile::exists(file), outcome.saved);
                // Cancelled, the record keeps the loaded file's tag, and nothing is written.
                EXPECT_EQ(app().records().m_TrendsReport.Tag.toQString().trimmed(),
                    outcome.saved ? outcome.tag : QStringLiteral("FV-8"));
                m_app.reset();
                SimTestHooks::reset();
            }
        }
    }
}
