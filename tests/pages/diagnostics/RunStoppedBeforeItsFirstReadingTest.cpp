// A run stopped before it recorded anything is no result: Save and Print
// after it say there is no result, exactly as before any run, and make no
// file and no report; the multi-test hub finds nothing of it either. A run
// stopped once it has recorded something keeps what it recorded: Save writes
// those points and Print makes its report.
#include "DiagnosticsHubPageTest.h"
#include "RowName.h"

#include "controls/PlotDataFile.h"
#include "diagnostics/CDataLogger.h"
#include "diagnostics/CTrends.h"

#include <QDir>
#include <QFileInfo>

#include <string>
#include <vector>

namespace
{

enum class Kind { Ramp, Step, PartialStroke, HDRL, DataLogger, Trends };

using Settings = std::vector<std::pair<int, const char*>>;

struct ResultPage {
    const char* name;
    Kind kind;
    int pageCode;
    const char* pageClass;
    Settings settings;
    int startButton; // Retrieve on the trends page
    int stopButton;
    int saveButton;
    int printButton;
    const char* saveHandler;
    const char* printHandler;
    bool asksMovement;
};

const ResultPage Pages[] = {
    { "ramp", Kind::Ramp, 41, "CRampTest",
        { { CRampTest::StartEdit, "15" }, { CRampTest::StopEdit, "85" }, { CRampTest::HoldEdit, "3" },
            { CRampTest::DurationEdit, "40" } },
        CRampTest::StartButton, CRampTest::StopButton, CRampTest::SaveButton, CRampTest::PrintButton, "SaveRampResults",
        "PrintRampReport", true },
    { "step", Kind::Step, 42, "CStepTest",
        { { CStepTest::StartEdit, "20" }, { CStepTest::StopEdit, "40" }, { CStepTest::HoldEdit, "6" } },
        CStepTest::StartButton, CStepTest::StopButton, CStepTest::SaveButton, CStepTest::PrintButton, "OnSaveResults",
        "OnPrintReport", true },
    { "partial stroke", Kind::PartialStroke, 46, "CPartialStrokeTest",
        { { CPartialStrokeTest::StartEdit, "85" }, { CPartialStrokeTest::StopEdit, "70" },
            { CPartialStrokeTest::TimeToTargetEdit, "1" }, { CPartialStrokeTest::DurationEdit, "7" } },
        CPartialStrokeTest::StartButton, CPartialStrokeTest::StopButton, CPartialStrokeTest::SaveButton,
        CPartialStrokeTest::PrintButton, "SavePstFile", "OnPrintReport", true },
    { "HDRL", Kind::HDRL, 43, "CHDRLTest", { { CHDRLTest::SettlingEdit, "6" } }, CHDRLTest::StartButton,
        CHDRLTest::StopButton, CHDRLTest::SaveButton, CHDRLTest::PrintButton, "OnSave", "OnPrintReport", true },
    { "data logger", Kind::DataLogger, 44, "CDataLogger", {}, CDataLogger::StartButton, CDataLogger::StopButton,
        CDataLogger::SaveButton, CDataLogger::PrintButton, "SaveLoggerResults", "PrintLoggerReport", false },
    { "trends", Kind::Trends, 45, "CTrends", {}, CTrends::RetrieveButton, CTrends::StopButton, CTrends::SaveButton,
        CTrends::PrintReportButton, "OnSave", "OnPrintReport", false },
};

const QString NoResultToSave = QStringLiteral("There is no result to save. Run the test or load a file first.");
const QString NoResultToPrint = QStringLiteral("There is no result to print. Run the test or load a file first.");
// The trends page retrieves: it runs no test.
const QString NoTrendsToSave = QStringLiteral("There is no result to save. Retrieve the trends or load a file first.");
const QString NoTrendsToPrint
    = QStringLiteral("There is no result to print. Retrieve the trends or load a file first.");
const QString PrintQuestion = QStringLiteral("Do you want to print the Report?");

class RunStoppedBeforeItsFirstReadingTest : public DiagnosticsHubPageTest
{
protected:
    FormPage& shown(const ResultPage& row) { return page(row.pageClass); }
    void press(const ResultPage& row, int button) { shown(row).controlAs<QAbstractButton>(button)->click(); }

    void showResultPage(const char* path, const ResultPage& row)
    {
        start({ QStringLiteral("/d") + QString::fromLatin1(path) });
        clock().advance(2000);
        select(row.pageCode);
        clock().advance(3000);
        for (const auto& [edit, text] : row.settings)
            shown(row).setWindowText(edit, QString::fromLatin1(text));
    }
    void startRun(const ResultPage& row)
    {
        if (row.asksMovement)
            prompts().answerMessage(Prompts::IdYes, Movement);
        press(row, row.startButton);
    }
    // The user ends the run: Stop, or the tree to the hub and back.
    void endRun(const ResultPage& row, bool leave)
    {
        if (leave) {
            // Leaving a test page during its run is asked first: the user
            // leaves. The data logger and trends pages ask nothing.
            if (row.kind != Kind::DataLogger && row.kind != Kind::Trends)
                prompts().answerMessage(Prompts::IdYes);
            select(DiagnosticCode);
            clock().advance(1000);
            select(row.pageCode);
            clock().advance(3000);
        } else {
            press(row, row.stopButton);
            clock().advance(1000);
        }
    }

    // The points of the trace each page records first, as the page shows them.
    int recordedPoints(const ResultPage& row)
    {
        switch (row.kind) {
        case Kind::Ramp:
            return ramp().plot()->ChannelByName(QStringLiteral("Position"))->Count();
        case Kind::Step:
            return step().plot()->ChannelByName(QStringLiteral("Position"))->Count();
        case Kind::PartialStroke:
            return pst().plot()->ChannelByName(QStringLiteral("Position"))->Count();
        case Kind::HDRL:
            return hdrl().plot()->ChannelByName(QStringLiteral("Position"))->Count();
        case Kind::DataLogger:
            return page<CDataLogger>().plot()->ChannelByName(QStringLiteral("Position"))->Count();
        case Kind::Trends:
            return page<CTrends>().plots()[0]->ChannelByName(QStringLiteral("Position"))->Count();
        }
        return 0;
    }

    // The ramp and step pages draw a start point of their own as a run
    // starts: the command at the start position, with no position (nothing
    // read it there). The points of their command, as the page shows them.
    int commandPoints(const ResultPage& row)
    {
        const QString name = QStringLiteral("Command");
        return row.kind == Kind::Ramp ? ramp().plot()->ChannelByName(name)->Count()
                                      : step().plot()->ChannelByName(name)->Count();
    }

    QStringList filesIn(const QString& folder)
    {
        return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    }
};

// How long each run goes on before the user ends it: the ramp, step and
// partial stroke tests still running on the device (nothing read back),
// the HDRL run at its first reading (6 s) and after three (18 s), whose
// readings are plotted only once the last one is taken; the data logger
// and the trends before their first sample and row.
std::vector<qint64> runFor(const ResultPage& row)
{
    switch (row.kind) {
    case Kind::Ramp:
        return { 10000 };
    case Kind::Step:
        return { 2000 };
    case Kind::PartialStroke:
        return { 4000 };
    case Kind::HDRL:
        return { 6000 + 500, 18000 + 500 };
    case Kind::DataLogger:
        return { 100 };
    case Kind::Trends:
        return { 1000 };
    }
    return {};
}

// A run on a page and model, ended after `ms` by Stop or by leaving the page.
struct EndedRun {
    const char* path;
    const ResultPage* page;
    qint64 ms;
    bool leave;
};

std::vector<EndedRun> runsEndedBeforeTheirFirstReading()
{
    std::vector<EndedRun> runs;
    for (const char* path : { "Sim/K90/PV-101", "Sim/K40/PV-102" })
        for (const ResultPage& row : Pages)
            for (qint64 ms : runFor(row))
                for (bool leave : { false, true })
                    runs.push_back({ path, &row, ms, leave });
    return runs;
}

// Every HDRL reading waits for the run's last to be plotted: no HDRL run
// has a first reading before it ends.
std::vector<EndedRun> runsEndedAfterTheirFirstReading()
{
    std::vector<EndedRun> runs;
    for (const char* path : { "Sim/K90/PV-101", "Sim/K40/PV-102" })
        for (const ResultPage& row : Pages)
            if (row.kind != Kind::HDRL)
                for (bool leave : { false, true })
                    runs.push_back({ path, &row, 0, leave });
    return runs;
}

std::string endedRunName(const ::testing::TestParamInfo<EndedRun>& info)
{
    const EndedRun& r = info.param;
    return rowName(modelOf(r.path) + " " + r.page->name + (r.ms ? " " + std::to_string(r.ms) + " ms" : std::string())
        + (r.leave ? " the page left" : " Stop"));
}

class RunEndedBeforeItsFirstReading : public RunStoppedBeforeItsFirstReadingTest,
                                      public ::testing::WithParamInterface<EndedRun>
{
};

TEST_P(RunEndedBeforeItsFirstReading, SaveAndPrintSayThereIsNoResultAsBeforeAnyRunAndMakeNothing)
{
    const char* path = GetParam().path;
    const ResultPage& row = *GetParam().page;
    const qint64 ms = GetParam().ms;
    const bool leave = GetParam().leave;
    SCOPED_TRACE(
        std::string(path) + ", " + row.name + ", " + std::to_string(ms) + " ms, " + (leave ? "the page left" : "Stop"));
    showResultPage(path, row);
    startRun(row);
    clock().advance(ms);
    ASSERT_TRUE(shown(row).control(row.stopButton)->isEnabled()) << "the run goes on";
    endRun(row, leave);
    ASSERT_EQ(recordedPoints(row), 0);
    // The plot is not empty, and still no result.
    if (row.kind == Kind::Ramp || row.kind == Kind::Step) {
        ASSERT_EQ(commandPoints(row), 1) << "only the start point the page seeds";
    }
    ASSERT_TRUE(shown(row).control(row.saveButton)->isEnabled());

    const QStringList filesBefore = filesIn(tempPath(QString()));
    for (bool save : { true, false }) {
        const qsizetype logBefore = logTexts().size();
        device(path).clearRequests();
        prompts().clearRecords();
        const bool trends = row.kind == Kind::Trends;
        prompts().answerMessage(
            Prompts::IdOk, save ? (trends ? NoTrendsToSave : NoResultToSave) : (trends ? NoTrendsToPrint : NoResultToPrint));
        press(row, save ? row.saveButton : row.printButton);
        ASSERT_EQ(prompts().records().size(), 1u) << "no file dialog, no print question";
        EXPECT_EQ(prompts().records()[0].message.icon, Prompts::Icon::Information);
        EXPECT_EQ(prompts().pendingAnswers(), 0);
        EXPECT_TRUE(device(path).requests().empty()) << "nothing read for a report or a file";
        const QString line = QString::fromLatin1(row.pageClass) + QLatin1Char(' ')
            + QString::fromLatin1(save ? row.saveHandler : row.printHandler)
            + (save ? QStringLiteral(": no result to save") : QStringLiteral(": no result to print"));
        EXPECT_EQ(logTexts().mid(logBefore), QStringList { line });
    }
    EXPECT_EQ(filesIn(tempPath(QString())), filesBefore);
}

INSTANTIATE_TEST_SUITE_P(EachPageAndModel, RunEndedBeforeItsFirstReading,
    ::testing::ValuesIn(runsEndedBeforeTheirFirstReading()), endedRunName);

class RunEndedAfterItsFirstReading : public RunStoppedBeforeItsFirstReadingTest,
                                     public ::testing::WithParamInterface<EndedRun>
{
};

TEST_P(RunEndedAfterItsFirstReading, ARunStoppedAfterItsFirstReadingSavesAndPrintsWhatItRecorded)
{
    const char* path = GetParam().path;
    const ResultPage& row = *GetParam().page;
    const bool leave = GetParam().leave;
    SCOPED_TRACE(std::string(path) + ", " + row.name + ", " + (leave ? "the page left" : "Stop"));
    showResultPage(path, row);
    startRun(row);
    if (row.kind == Kind::PartialStroke) {
        // The signature is read back once the user asks for it.
        runUntil([this] { return !pst().testRunning(); }, 120000);
        press(row, CPartialStrokeTest::RetrieveButton);
    }
    runUntil([&] { return recordedPoints(row) > 0; }, 600000);
    const int points = recordedPoints(row);
    ASSERT_GT(points, 0);
    ASSERT_TRUE(shown(row).control(row.stopButton)->isEnabled()) << "the run goes on";
    endRun(row, leave);
    ASSERT_GE(recordedPoints(row), points);
    const int kept = recordedPoints(row);

    const QString file = tempPath(QStringLiteral("stopped.result"));
    QFile::remove(file);
    prompts().clearRecords();
    prompts().answerFile(file);
    press(row, row.saveButton);
    EXPECT_EQ(prompts().pendingAnswers(), 0);
    ASSERT_TRUE(QFileInfo::exists(file));
    int saved = -1;
    for (const PlotChannelData& channel : PlotDataFile::load(file))
        if (channel.name == QStringLiteral("Position") && saved < 0)
            saved = int(channel.xs.size());
    EXPECT_EQ(saved, kept) << "the file holds what the run recorded";

    const QString pdf = tempPath(QStringLiteral("stopped.pdf"));
    QFile::remove(pdf);
    prompts().answerFile(pdf);
    prompts().answerMessage(Prompts::IdNo, PrintQuestion);
    press(row, row.printButton);
    EXPECT_EQ(prompts().pendingAnswers(), 0);
    EXPECT_TRUE(QFileInfo::exists(pdf)) << "the run's report";
}

INSTANTIATE_TEST_SUITE_P(EachPageAndModel, RunEndedAfterItsFirstReading,
    ::testing::ValuesIn(runsEndedAfterTheirFirstReading()), endedRunName);

} // namespace

TEST_F(RunStoppedBeforeItsFirstReadingTest, TheHubPrintsNoReportOfAStepOrRampRunStoppedBeforeItsFirstReading)
{
    // The step and ramp pages draw the start point themselves as a run
    // starts (the command, with no position), so their plots are not empty
    // after a stop before the first reading; the hub still finds no result of
    // them, as their own Print does.
    const struct {
        const ResultPage& page;
        int box;
        qint64 runFor;
    } rows[] = { { Pages[0], D::RampBox, 10000 }, { Pages[1], D::StepBox, 2000 } };
    for (const char* path : { K90Path, K40Path }) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(path) + ", " + row.page.name);
            showResultPage(path, row.page);
            startRun(row.page);
            clock().advance(row.runFor);
            endRun(row.page, false);
            ASSERT_EQ(recordedPoints(row.page), 0);
            ASSERT_EQ(commandPoints(row.page), 1) << "the start point the page drew";
            select(DiagnosticCode);
            clock().advance(1000);
            tick(row.box);
            prompts().clearRecords();
            device(path).clearRequests();
            const qsizetype logBefore = logTexts().size();
            prompts().answerMessage(Prompts::IdOk, NoResultToPrint);
            click(D::PrintButton);
            EXPECT_EQ(prompts().records().size(), 1u) << "no other box, no file dialog";
            EXPECT_TRUE(device(path).requests().empty()) << "no header read for a report";
            EXPECT_EQ(logTexts().mid(logBefore).count(
                          QStringLiteral("CDiagnosticsMain PrintMultiTestReport: no result to print")),
                1);
            m_app.reset();
            SimTestHooks::reset();
        }
    }
}
