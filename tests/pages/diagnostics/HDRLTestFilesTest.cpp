// The HDRL test page's Save, Load and Print Report: the files it writes and
// reads, the files it refuses, and the report it prints, read back from the PDF.
#include "FileOpenFailureText.h"
#include "HDRLTestPageTest.h"

#include "DrawnPlotTexts.h"
#include "ReportPictures.h"
#include "ReportTestSupport.h"

#include "core/PlotConfiguration.h"
#include "diagnostics/CHDRLCompareView.h"
#include "hdrl/HDRLTestChannels.h"
#include "report/PrintBackend.h"
#include "report/RecordingPrintBackend.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <functional>

namespace
{

using H = CHDRLTest;

// Adds to the HDRL page fixture a recording print backend, helpers that write HDRL files the way
// another device or a stopped run would, and readers that pull the settings and the tag back out
// of a saved file.
class HDRLTestFilesTest : public HDRLTestPageTest
{
protected:
    void SetUp() override
    {
        HDRLTestPageTest::SetUp();
        // Every print in every test goes to m_printed, so OnPrintReport records what it prints
        // instead of reaching a real printer. TearDown takes the backend out again.
        PrintBackend::install(&m_printed);
    }
    void TearDown() override
    {
        // Uninstalled first, so no print after this test reaches m_printed, which lives and dies
        // with the fixture.
        PrintBackend::install(nullptr);
        // Unset here as well as in each looped case before m_app.reset, so the next start finds no
        // value of it left from this test.
        qunsetenv("STROKEWISE_HOME");
        HDRLTestPageTest::TearDown();
    }

    // A program folder of this test's own with the shipped HDRL report
    // definitions (one with `withoutKey`'s line left out, when given), so the
    // pictures a print writes are this test's alone. Returns its Dependencies folder.
    QString ownProgramFolder(const char* withoutKey = nullptr)
    {
        // Both models' definitions land in the one Dependencies folder. The result is used as a
        // prefix for a file name, so it ends in a separator.
        const QString dependencies = SwTest::ownProgramFolder({ "HDRLTestRept.xml", "HDRLTestRept_K40.xml" });
        if (withoutKey) {
            for (const char* name : { "HDRLTestRept.xml", "HDRLTestRept_K40.xml" }) {
                QFile copy(dependencies + QString::fromLatin1(name));
                EXPECT_TRUE(copy.open(QIODevice::ReadOnly)) << name;
                QByteArrayList kept;
                // Splits on '\n' and joins with it again, so every kept line comes back byte for
                // byte. A key that appears on several lines removes each of those lines.
                for (const QByteArray& line : copy.readAll().split('\n')) {
                    if (!line.contains(withoutKey))
                        kept << line;
                }
                copy.close();
                // Reopened with Truncate so the shorter text leaves none of the old file's tail
                // behind.
                EXPECT_TRUE(copy.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name;
                copy.write(kept.join('\n'));
            }
        }
        return dependencies;
    }

    void runTest(const char* path = K90Path, const char* settling = "7")
    {
        showPage(path);
        // Set after showPage, so the run uses this text and not what the page started with.
        hdrl().setWindowText(H::SettlingEdit, QString::fromLatin1(settling));
        startTest();
        runToCompletion();
        // ASSERT inside a helper only ends the helper, but it records a fatal failure when the run
        // outlasts runToCompletion's limit.
        ASSERT_FALSE(hdrl().running());
    }

    // An HDRL file of another device: "Command" and "Position" with
    // `points` points (25: one per step), the second cycle `offset` above the first.
    QString otherDevicesFile(int points, const char* name, double offset = 0.3)
    {
        // The report object writes the file, not the page. Its settling time 8 and tag TV-9 become
        // the file's, and the load test later finds them in the edit and in a second save.
        CHDRLReport other;
        other.m_strPosSettlingTime = AutoString("8");
        other.m_strTag = AutoString("TV-9");
        Plot source;
        ConfigureHDRLPlotControl(IPlotPtr(&source));
        other.SetupHDRLPlotChannels(IPlotPtr(&source));
        // 49 points: the staircase a run draws; otherwise one point per step.
        for (int i = 0; i < points; ++i) {
            // Worked through for 49 points: i 0,1,2,3 give k 0,1,1,2 and step 0,0,1,1. Each step
            // is held until the next x and then rises, and i 48 ends at k 24, step 24. For 25 or
            // 30 points, k is i, and steps past 24 repeat step 24.
            const int k = points == 49 ? (i + 1) / 2 : i;
            const int step = points == 49 ? i / 2 : std::min(i, 24);
            const double c = HDRLTestChannels::CommandPoints[size_t(step)];
            source.ChannelByName(QStringLiteral("Command"))->AddXY(8.0 * k, c);
            // Steps 13 to 24 follow index 12's return to 0, so only the second cycle is raised by
            // `offset`.
            source.ChannelByName(QStringLiteral("Position"))->AddXY(8.0 * k, c + (step >= 13 ? offset : 0.0));
        }
        const QString file = tempPath(QString::fromLatin1(name));
        // Queued before SaveHDRL, which asks for the file name through the prompts.
        prompts().answerFile(file);
        other.SaveHDRL(IPlotPtr(&source));
        return file;
    }

    // A file of a run stopped before its last reading, as the program once
    // saved one: every channel without a point.
    QString fileWithoutReadings(const char* name, const char* tag)
    {
        // No AddXY follows SetupHDRLPlotChannels, so every channel the file holds, readings and
        // results alike, has no point.
        CHDRLReport stopped;
        stopped.m_strPosSettlingTime = AutoString("6");
        stopped.m_strTag = AutoString(tag);
        Plot source;
        ConfigureHDRLPlotControl(IPlotPtr(&source));
        stopped.SetupHDRLPlotChannels(IPlotPtr(&source));
        const QString file = tempPath(QString::fromLatin1(name));
        prompts().answerFile(file);
        stopped.SaveHDRL(IPlotPtr(&source));
        return file;
    }

    // Collects each Y of the file's TestSettings channel in point order. The save test reads them
    // as month, day, year and settling seconds.
    static std::vector<double> settingsOf(const QString& path)
    {
        Plot file;
        file.LoadDataFile(path);
        std::vector<double> ys;
        const IPlotChannelPtr settings = file.ChannelByName(QStringLiteral("TestSettings"));
        for (int k = 0; k < settings->Count(); ++k)
            ys.push_back(settings->GetY(k));
        return ys;
    }
    // The tag is stored one character per point, with each Y the character's code.
    static QString tagOf(const QString& path)
    {
        Plot file;
        file.LoadDataFile(path);
        QString tag;
        const IPlotChannelPtr points = file.ChannelByName(QStringLiteral("TagName"));
        for (int k = 0; k < points->Count(); ++k)
            tag += QChar(int(points->GetY(k)));
        return tag;
    }

    void expectControlSignalView()
    {
        // After a load or a print, the page must be back on the control signal view: its title
        // shows, and of the three view buttons only its own is disabled.
        EXPECT_EQ(hdrl().plot()->GetTitle(), QStringLiteral("Position Vs Time"));
        EXPECT_FALSE(enabled(H::ControlSignalButton));
        EXPECT_TRUE(enabled(H::HDRButton));
        EXPECT_TRUE(enabled(H::LinearityButton));
    }

    QStringList results()
    {
        // Gathers the five result edits in one list, so a test can compare every figure before and
        // after, or against five "-".
        return { text(H::HysDeadAverageEdit), text(H::HysDeadMaximumEdit), text(H::RepeatAverageEdit),
            text(H::RepeatMaximumEdit), text(H::LinearityEdit) };
    }

    RecordingPrintBackend m_printed;
};

TEST_F(HDRLTestFilesTest, SaveProposesTagAndTimeAndWritesTheSettingsEachTime)
{
    // Run on 2/24/2027, saved a week later: the name is the time of saving,
    // the file's date the day of the run.
    clock().setLocalStart(QDateTime(QDate(2027, 2, 24), QTime(9, 0, 0)));
    runTest();
    // Subtracting the elapsed time makes the local clock read exactly 3/3/2027 10:41 now, while
    // the run keeps its 2/24/2027 date.
    clock().setLocalStart(QDateTime(QDate(2027, 3, 3), QTime(10, 41, 0)).addMSecs(-clock().elapsedMs()));
    // Saved twice, to show that neither the proposed name nor the settings depend on an earlier
    // save.
    for (const char* name : { "first.hdrl", "second.hdrl" }) {
        const QString path = tempPath(QString::fromLatin1(name));
        // Cleared so that records()[0] is this save's own dialog.
        prompts().clearRecords();
        prompts().answerFile(path, QStringLiteral("Save HDRL Test Results As"));
        hdrl().OnSave();
        ASSERT_EQ(prompts().records().size(), 1u);
        EXPECT_EQ(prompts().records()[0].dialog.initialName, QStringLiteral("PV-101_2027_3_3_10h_41m.hdrl")) << name;
        // The run's month, day and year, then the 7 s settling time.
        EXPECT_EQ(settingsOf(path), (std::vector<double> { 2, 24, 2027, 7 })) << name;
        EXPECT_TRUE(tagOf(path).startsWith(QStringLiteral("PV-101"))) << name;
    }
    // The readings of a 7 s settling time end at 168 s: the time axis runs on
    // to the next label of 20 s past them.
    EXPECT_EQ(hdrl().plot()->XAxisByName(QStringLiteral("Time"))->GetSpan(), 180.0);
    // The saved file is a seed of the plot data file fuzzer's corpus.
    keepAsFuzzSeed(tempPath(QStringLiteral("first.hdrl")), QStringLiteral("hdrl_test.hdrl"));
}

TEST_F(HDRLTestFilesTest, ARunIsDrawnSavedAndPrintedWithTheSettlingTimeItRanWith)
{
    for (const char* path : { K40Path, K90Path }) {
        SCOPED_TRACE(path);
        showPage(path);
        hdrl().setWindowText(H::SettlingEdit, QStringLiteral("6"));
        startTest();
        // After the first reading the user types a settling time for the next run.
        clock().advance(6500);
        ASSERT_TRUE(hdrl().running());
        hdrl().setWindowText(H::SettlingEdit, QStringLiteral("9"));
        runToCompletion();
        ASSERT_FALSE(hdrl().running());
        // The run keeps the 6000 ms it started with.
        EXPECT_EQ(hdrl().settlingMs(), 6000u);
        // The readings stand 6 s apart: the last at 24 x 6 s.
        const IPlotChannelPtr position = channel("Position");
        ASSERT_EQ(position->Count(), 49);
        // 24 steps after the first at x 0, each 6 s apart: 144. The progress bar ends on the same
        // number.
        EXPECT_EQ(position->GetX(48), 144.0);
        EXPECT_EQ(bar()->value(), 144);

        const QString file = tempPath(QStringLiteral("ran.hdrl"));
        prompts().answerFile(file, QStringLiteral("Save HDRL Test Results As"));
        hdrl().OnSave();
        EXPECT_EQ(settingsOf(file).back(), 6.0);
        // The program's record of the HDRL report also holds 6, not the 9 typed later.
        EXPECT_EQ(app().records().m_HDRLReport.m_strPosSettlingTime.toQString(), QStringLiteral("6"));
        // To the next label of 20 s past the last reading.
        EXPECT_EQ(hdrl().plot()->XAxisByName(QStringLiteral("Time"))->GetSpan(), 160.0);
        // The multi-test report's HDRL section takes the same.
        const MultiTestPage* offered = app().multiTest().page(MultiTest::HDRL);
        ASSERT_NE(offered, nullptr);
        EXPECT_EQ(offered->reportTexts().value(0), QStringLiteral("6"));

        // Only the definitions the folder holds are needed, not the path returned.
        ownProgramFolder();
        const QString pdf = tempPath(QStringLiteral("ran.pdf"));
        prompts().answerFile(pdf, QStringLiteral("Save HDRL Test Report As"));
        // Answering No leaves only the PDF written, which pdfText then reads back.
        prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
        hdrl().OnPrintReport();
        const QString printed = ReportTestSupport::pdfText(pdf).simplified();
        EXPECT_TRUE(printed.contains(QStringLiteral("Position Settling Time: 6 sec"))) << printed.toStdString();
        // The edit keeps what was typed, for the next run.
        EXPECT_EQ(text(H::SettlingEdit), QStringLiteral("9"));
        // Every queued answer must have been used. The app is reset so the next model starts
        // afresh.
        EXPECT_EQ(prompts().pendingAnswers(), 0);
        qunsetenv("STROKEWISE_HOME");
        m_app.reset();
    }
}

TEST_F(HDRLTestFilesTest, LoadShowsTheRecomputedResultsAndSaveKeepsTheFilesTag)
{
    runTest();
    const QStringList shown = results();
    const QString path = tempPath(QStringLiteral("run.hdrl"));
    prompts().answerFile(path);
    hdrl().OnSave();
    // The view is switched and the edits changed or emptied, so the load must put each one back.
    hdrl().OnHDRView();
    hdrl().setWindowText(H::SettlingEdit, QStringLiteral("12"));
    for (int edit : { H::HysDeadAverageEdit, H::RepeatAverageEdit, H::LinearityEdit })
        hdrl().setWindowText(edit, QString());
    prompts().answerFile(path, QStringLiteral("Open HDRL Test Results"));
    hdrl().OnLoad();
    EXPECT_EQ(results(), shown);
    // The file's settling time 7 replaces the 12 typed above.
    EXPECT_EQ(text(H::SettlingEdit), QStringLiteral("7"));
    expectControlSignalView();
    // The line fitted again in place of the saved one, not drawn after it.
    EXPECT_EQ(channel("LeastSquareLine")->Count(), 5);

    // A file of another device: Save keeps its tag although the device's differs.
    prompts().answerFile(otherDevicesFile(49, "other.hdrl"));
    // 49 points with the second cycle 0.3 higher. The file's settling time 8 shows in the edit.
    hdrl().OnLoad();
    EXPECT_TRUE(hdrl().offlineData());
    EXPECT_EQ(text(H::RepeatAverageEdit), QStringLiteral("0.28"));
    EXPECT_EQ(text(H::RepeatMaximumEdit), QStringLiteral("0.30"));
    EXPECT_EQ(text(H::SettlingEdit), QStringLiteral("8"));
    const QString again = tempPath(QStringLiteral("again.hdrl"));
    prompts().answerFile(again);
    hdrl().OnSave();
    // The tag comes from the loaded file, TV-9, not from the device shown.
    EXPECT_EQ(tagOf(again), QStringLiteral("TV-9"));
}

TEST_F(HDRLTestFilesTest, AStoredRunOfOnePointPerStepIsDrawnAsStepsAndEvaluated)
{
    showPage();
    prompts().answerFile(otherDevicesFile(25, "steps.hdrl"));
    hdrl().OnLoad();
    // 25 stored points are redrawn as the 49-point staircase a run draws, the last at 24 × 8 s =
    // 192 s.
    EXPECT_EQ(channel("Command")->Count(), 49);
    EXPECT_EQ(channel("Position")->Count(), 49);
    EXPECT_EQ(channel("Command")->GetX(48), 192.0);
    EXPECT_EQ(text(H::RepeatAverageEdit), QStringLiteral("0.28"));
    EXPECT_EQ(text(H::HysDeadAverageEdit), QStringLiteral("0.00"));
    // The file holds no average error to fit a line to: no linearity was measured.
    EXPECT_EQ(text(H::LinearityEdit), QStringLiteral("-"));

    // Neither 25 nor 49 points, a run stopped before its end: no results,
    // neither those of the file before nor 0.00.
    prompts().answerFile(otherDevicesFile(30, "thirty.hdrl"));
    // The file before had figures, and still every edit shows "-".
    hdrl().OnLoad();
    EXPECT_EQ(results(), QStringList({ "-", "-", "-", "-", "-" }));
}

TEST_F(HDRLTestFilesTest, ARefusedFileLeavesPlotEditsAndRecordAsTheyWere)
{
    runTest();
    const QStringList shown = results();
    const CHDRLReport before = app().records().m_HDRLReport;

    // A file of another test renamed, a cut-off file, one of three settings points.
    const QString renamed = tempPath(QStringLiteral("step.hdrl"));
    {
        // A step test's plot with one TestSettings point, saved under an .hdrl name.
        Plot other;
        ConfigureStepTestPlotControl(IPlotPtr(&other));
        CStepTestReport step;
        step.SetupStepTestPlotChannels(IPlotPtr(&other));
        other.ChannelByName(QStringLiteral("TestSettings"))->AddXY(0, 1);
        other.SaveDataFile(renamed);
    }
    const QString truncated = tempPath(QStringLiteral("cut.hdrl"));
    const QString threePoints = tempPath(QStringLiteral("three.hdrl"));
    {
        const QString whole = otherDevicesFile(49, "whole.hdrl");
        QFile in(whole);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray bytes = in.readAll();
        QFile out(truncated);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // Only the first half of the bytes is written, so the file stops partway through a
        // channel.
        out.write(bytes.left(bytes.size() / 2));
        Plot three;
        three.LoadDataFile(whole);
        const IPlotChannelPtr settings = three.ChannelByName(QStringLiteral("TestSettings"));
        // Keeps three of the four TestSettings points, month, day and year, and drops the settling
        // time.
        const double kept[] = { settings->GetY(0), settings->GetY(1), settings->GetY(2) };
        settings->Clear();
        for (int k = 0; k < 3; ++k)
            settings->AddXY(k, kept[k]);
        three.SaveDataFile(threePoints);
    }
    // A saved partial stroke file renamed.
    const QString pst = tempPath(QStringLiteral("pst.hdrl"));
    // A partial stroke file from the fuzz corpus in the source tree, copied under an .hdrl name.
    ASSERT_TRUE(QFile::copy(
        QStringLiteral(SW_TEST_SOURCE_DIR "/../../../fuzz/corpus/fuzz_plot_data_file/partial_stroke.pst"), pst));
    const std::pair<QString, const char*> files[] = {
        { renamed, "This file holds a step test result, not an HDRL test result." },
        { pst, "This file holds a partial stroke test result, not an HDRL test result." },
        { truncated, "It ends too early for the point count of a channel." },
        { threePoints, "Its channel \"TestSettings\" ends before point 3." },
    };
    for (const auto& [file, reason] : files) {
        prompts().clearRecords();
        prompts().answerFile(file);
        // The IdOk answer matches only the exact text FileOpenFailureText builds from the path and
        // its reason, so a wrong reason leaves an answer pending.
        prompts().answerMessage(Prompts::IdOk, FileOpenFailureText(file, QString::fromUtf8(reason)));
        hdrl().OnLoad();
        // Two prompts for each file: the file dialog, then the failure message.
        ASSERT_EQ(prompts().records().size(), 2u) << file.toStdString();
        // The caption is an empty string, which differs from a message with no caption given.
        EXPECT_EQ(prompts().records()[1].message.caption, std::optional<QString>(QString())) << file.toStdString();
        // The run's 49 readings, its 5 averages, its figures, its settling time and the record's
        // tag all stand as before the load.
        EXPECT_EQ(channel("Position")->Count(), 49) << file.toStdString();
        EXPECT_EQ(channel("AverageError")->Count(), 5) << file.toStdString();
        EXPECT_EQ(results(), shown) << file.toStdString();
        EXPECT_EQ(text(H::SettlingEdit), QStringLiteral("7")) << file.toStdString();
        EXPECT_FALSE(hdrl().offlineData());
        EXPECT_EQ(app().records().m_HDRLReport.m_strTag, before.m_strTag);
        EXPECT_EQ(app().records().m_HDRLReport.m_strPosSettlingTime, before.m_strPosSettlingTime);
    }
}

TEST_F(HDRLTestFilesTest, PrintReportWritesThreePicturesAndThePdfOfTheModelsDefinition)
{
    const struct {
        const char* path;
        const char* model;
    } cases[] = { { K90Path, "K90 positioner" }, { K40Path, "K40 positioner" } };
    for (const auto& c : cases) {
        runTest(c.path);
        ownProgramFolder();
        const QString pdf = tempPath(QStringLiteral("report.pdf"));
        // Removed first, so pdfText reads this model's PDF and not the previous one's.
        QFile::remove(pdf);
        prompts().clearRecords();
        prompts().answerFile(pdf, QStringLiteral("Save HDRL Test Report As"));
        prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
        // Created before the print, so it sees every picture the print draws.
        DrawnPlotTexts drawn;
        hdrl().OnPrintReport();
        // Each picture draws its traces on axes shown and tells its entries apart.
        EXPECT_GE(drawn.paintings().size(), 3u) << c.model;
        EXPECT_EQ(drawn.faults(), QStringList()) << c.model;
        // K90Path starts as PV-101 and K40Path as PV-102, and the proposed PDF name begins with
        // that tag.
        const QString tag = c.path == K90Path ? QStringLiteral("PV-101") : QStringLiteral("PV-102");
        EXPECT_TRUE(prompts().records()[0].dialog.initialName.startsWith(tag + QStringLiteral("_HDRLTestReport_")))
            << c.model;
        const QString text = ReportTestSupport::pdfText(pdf).simplified();
        // QString::arg writes plain ints, so the expected date is month/day/year without leading
        // zeros.
        const QDate today = clock().localNow().date();
        for (const QString& expected : { QStringLiteral("HDRL Test Report"), QStringLiteral("DEVICE TAG ID: ") + tag,
                 QStringLiteral("Position Settling Time:"), QStringLiteral("Test Date"),
                 QStringLiteral("%1/%2/%3").arg(today.month()).arg(today.day()).arg(today.year()),
                 QString::fromLatin1(c.model) })
            EXPECT_TRUE(text.contains(expected)) << c.model << ": " << expected.toStdString();
        for (const QString& result : results())
            EXPECT_TRUE(text.contains(result)) << c.model << ": " << result.toStdString();
        // Each of the three picture fields must hold a picture.
        EXPECT_EQ(
            ReportPictures::picturedFields(ReportPictures::reportOf(hdrl()), { "RampGrph", "RampGrph2", "RampGrph3" }),
            QStringList({ "RampGrph", "RampGrph2", "RampGrph3" }))
            << c.model;
        expectControlSignalView();
        // Screen bar 0 is visible again once the print has put the view back.
        EXPECT_TRUE(hdrl().plot()->ScreenBar(0)->GetVisible());
        qunsetenv("STROKEWISE_HOME");
        m_app.reset();
    }
}

// A run whose second cycle lies 2.5 % above the first reaches past the fixed
// 0-100 % position axis and the +-1.5 % error axis that a load puts back: each
// view and each picture still holds every point.
TEST_F(HDRLTestFilesTest, ALoadedRunBeyondTheFixedAxesIsDrawnAndPrintedInsideThem)
{
    for (const char* path : { K90Path, K40Path }) {
        showPage(path);
        // An offset of 2.5 lifts the second cycle's position above 100 % wherever the command is
        // 100.
        prompts().answerFile(otherDevicesFile(49, "wide.hdrl", 2.5));
        hdrl().OnLoad();
        ASSERT_TRUE(hdrl().offlineData()) << path;
        DrawnPlotTexts drawn;
        // Each view is shown and grabbed so it is painted under `drawn`. With the three report
        // pictures, that makes at least 6 paintings.
        for (int view : { H::HDRButton, H::LinearityButton, H::ControlSignalButton }) {
            hdrl().controlAs<QAbstractButton>(view)->click();
            hdrl().grab();
        }
        ownProgramFolder();
        const QString pdf = tempPath(QStringLiteral("wide.pdf"));
        prompts().answerFile(pdf, QStringLiteral("Save HDRL Test Report As"));
        prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
        hdrl().OnPrintReport();
        ASSERT_TRUE(QFileInfo::exists(pdf)) << path;
        EXPECT_GE(drawn.paintings().size(), 6u) << path;
        // No painting may draw a trace off its axes or leave entries it cannot tell apart.
        EXPECT_EQ(drawn.faults(), QStringList()) << path;
        qunsetenv("STROKEWISE_HOME");
        m_app.reset();
    }
}

TEST_F(HDRLTestFilesTest, EachViewsPictureGoesIntoItsOwnFieldOfTheReport)
{
    runTest();
    ownProgramFolder();
    prompts().answerFile(tempPath(QStringLiteral("pictures.pdf")));
    prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
    hdrl().OnPrintReport();
    // The report control that the print left as a child of the page.
    const ReportControl* report = hdrl().findChild<ReportControl*>();
    ASSERT_TRUE(report);
    const ReportDocument document = report->layoutDocument();
    // Each field is paired with the handler that shows its view: RampGrph the control signal,
    // RampGrph2 HDR and RampGrph3 linearity. The result must equal ReportPictures::inOrder(3).
    EXPECT_EQ(
        ReportPictures::viewsInFields(document, *hdrl().plot().get(),
            { { "RampGrph", [this] { hdrl().OnControlSignalView(); } }, { "RampGrph2", [this] { hdrl().OnHDRView(); } },
                { "RampGrph3", [this] { hdrl().OnLinearityView(); } } }),
        ReportPictures::inOrder(3));
}

TEST_F(HDRLTestFilesTest, AFigureNoRunMeasuredShowsSavesLoadsPrintsAndComparesAsNoValue)
{
    const QStringList none { "-", "-", "-", "-", "-" };
    // The report's result lines with no value in place of each figure, before its unit.
    const QStringList printedNoValue { "Hysteresis And Deadband Average: - % Maximum: - %",
        "Repeatability Average: - % Maximum: - %", "Linearity Error - %" };
    for (const char* path : { K90Path, K40Path }) {
        SCOPED_TRACE(path);
        showPage(path);
        // Before any run nothing was measured.
        EXPECT_EQ(results(), none);

        // A whole run, file 1 of the comparison below.
        hdrl().setWindowText(H::SettlingEdit, QStringLiteral("6"));
        startTest();
        runToCompletion();
        ASSERT_FALSE(hdrl().running());
        // A whole run gives a number in every edit, so the "-" shown later comes from what
        // follows, not from an unrun page.
        for (const QString& figure : results())
            ASSERT_TRUE(QRegularExpression(QStringLiteral("^-?\\d+\\.\\d+$")).match(figure).hasMatch())
                << figure.toStdString();
        const QString whole = tempPath(QStringLiteral("whole.hdrl"));
        prompts().answerFile(whole, QStringLiteral("Save HDRL Test Results As"));
        hdrl().OnSave();

        // A run stopped after 20 s reached no figure; the file of such a run
        // an earlier version saved holds none.
        startTest();
        // This stopped run is the first row's state. The stopped file comes from
        // fileWithoutReadings, not from this run.
        clock().advance(20000);
        hdrl().OnStop();
        const QString stopped = fileWithoutReadings("stopped.hdrl", std::string(path) == K90Path ? "PV-101" : "PV-102");
        const QString thirty = otherDevicesFile(30, "thirty.hdrl");

        ownProgramFolder();
        const struct {
            const char* how;
            std::function<void()> show;
            bool result; // false: the page holds none, and Print says so
        } missing[] = {
            { "stopped after 20 s", [] {}, false },
            { "its file loaded after a whole one",
                [&] {
                    prompts().answerFile(whole, QStringLiteral("Open HDRL Test Results"));
                    hdrl().OnLoad();
                    ASSERT_NE(results(), none);
                    prompts().answerFile(stopped, QStringLiteral("Open HDRL Test Results"));
                    hdrl().OnLoad();
                    ASSERT_TRUE(hdrl().offlineData());
                },
                true },
            { "a file of a run cut short",
                [&] {
                    prompts().answerFile(thirty, QStringLiteral("Open HDRL Test Results"));
                    hdrl().OnLoad();
                    ASSERT_TRUE(hdrl().offlineData());
                },
                true },
        };
        // The rows run in order on one page: the first sees the stopped run itself, and the next
        // two load files over it.
        for (const auto& row : missing) {
            SCOPED_TRACE(row.how);
            row.show();
            EXPECT_EQ(results(), none);
            // With no figures on the page, Save and Print each show only their message and write
            // nothing.
            if (!row.result) {
                prompts().answerMessage(
                    Prompts::IdOk, QStringLiteral("There is no result to save. Run the test or load a file first."));
                hdrl().OnSave();
                prompts().answerMessage(
                    Prompts::IdOk, QStringLiteral("There is no result to print. Run the test or load a file first."));
                hdrl().OnPrintReport();
                EXPECT_EQ(prompts().pendingAnswers(), 0);
                continue;
            }
            const QString pdf = tempPath(QStringLiteral("missing.pdf"));
            // Removed so that a print writing no PDF cannot pass on the previous row's file.
            QFile::remove(pdf);
            prompts().answerFile(pdf, QStringLiteral("Save HDRL Test Report As"));
            prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
            hdrl().OnPrintReport();
            const QString printed = ReportTestSupport::pdfText(pdf).simplified();
            for (const QString& line : printedNoValue)
                EXPECT_TRUE(printed.contains(line)) << line.toStdString() << "\n" << printed.toStdString();
            EXPECT_EQ(prompts().pendingAnswers(), 0);
        }

        // On the compare page: file 2's figures and every difference are no value.
        tree().SelectItem(tree().itemForCode(H::CompareCode));
        // One second passes after selecting the compare page, before its buttons are pressed.
        clock().advance(1000);
        CHDRLCompareView& compare = page<CHDRLCompareView>();
        using V = CHDRLCompareView;
        prompts().answerFile(whole, QStringLiteral("Open HDRL Test Results"));
        compare.OnOpenFile1();
        ASSERT_TRUE(compare.file1Loaded());
        prompts().answerFile(stopped, QStringLiteral("Open HDRL Test Results"));
        compare.OnOpenFile2();
        ASSERT_TRUE(compare.file2Loaded());
        // File 2 is the stopped file, so its five figures and each of the five differences show
        // "-".
        for (int id : { V::HysDeadAverage2Edit, V::HysDeadMaximum2Edit, V::RepeatAverage2Edit, V::RepeatMaximum2Edit,
                 V::Linearity2Edit, V::HysDeadAverageDiffEdit, V::HysDeadMaximumDiffEdit, V::RepeatAverageDiffEdit,
                 V::RepeatMaximumDiffEdit, V::LinearityDiffEdit })
            EXPECT_EQ(compare.windowText(id), QStringLiteral("-")) << id;
        // File 1 keeps its own figure, so a "-" on the file 2 side does not wipe file 1.
        EXPECT_NE(compare.windowText(V::Linearity1Edit), QStringLiteral("-"));
        qunsetenv("STROKEWISE_HOME");
        m_app.reset();
    }
}

TEST_F(HDRLTestFilesTest, ALoadedRunDrawsEachTraceOnceAsItsRunDid)
{
    for (const char* path : { K90Path, K40Path }) {
        SCOPED_TRACE(path);
        runTest(path);
        const QString file = tempPath(QStringLiteral("once.hdrl"));
        prompts().answerFile(file);
        hdrl().OnSave();
        // The least squares line as the run fitted it, for comparison with each load.
        const std::vector<double> line = channel("LeastSquareLine")->data().ys;
        // Loaded twice over, as a user opens the same file again.
        for (int load = 0; load < 2; ++load) {
            prompts().answerFile(file, QStringLiteral("Open HDRL Test Results"));
            hdrl().OnLoad();
            ASSERT_TRUE(hdrl().offlineData());
            const struct {
                const char* channel;
                int points;
            } traces[] = {
                { "Command", 49 },
                { "Position", 49 },
                { "1stCycle-Incr", 5 },
                { "1stCycle-Decr", 5 },
                { "2ndCycle-Incr", 5 },
                { "2ndCycle-Decr", 5 },
                { "AverageError", 5 },
                { "LeastSquareLine", 5 },
            };
            // The counts are the same after the second load, so a load replaces each trace rather
            // than adding to it.
            for (const auto& trace : traces)
                EXPECT_EQ(channel(trace.channel)->Count(), trace.points) << trace.channel << ", load " << load;
            // The fitted line sits at the five command levels 10 to 90.
            EXPECT_EQ(channel("LeastSquareLine")->data().xs, (std::vector<double> { 10, 30, 50, 70, 90 }));
            EXPECT_EQ(channel("LeastSquareLine")->data().ys, line);
        }
        m_app.reset();
    }
}

TEST_F(HDRLTestFilesTest, ADefinitionWithoutAKeyGivesOnlyItsMessageAndTheViewComesBack)
{
    runTest();
    // The quotes are part of the key, so only lines naming that field in quotes are removed.
    ownProgramFolder("\"lblPosSettlingTimeValue\"");
    prompts().clearRecords();
    // The message names the definition file in this test's folder and the field its Detail section
    // lacks.
    prompts().answerMessage(Prompts::IdOk,
        QStringLiteral("Report Definition file could not be found/matched.\n\n")
            + tempPath(QStringLiteral("program/Dependencies/HDRLTestRept.xml"))
            + QStringLiteral("\nNo field \"lblPosSettlingTimeValue\" in section \"Detail\""));
    hdrl().OnPrintReport();
    // This one message is the only prompt: no save dialog is asked before it.
    ASSERT_EQ(prompts().records().size(), 1u);
    EXPECT_EQ(prompts().records()[0].kind, ScriptedPrompts::Kind::Message);
    expectControlSignalView();
    EXPECT_TRUE(hdrl().plot()->ScreenBar(0)->GetVisible());
}

TEST_F(HDRLTestFilesTest, AFileWithoutReadingsLoadsOnTheTimeAxisOfItsOwnSettlingTime)
{
    // Stopped before its first reading: 6 s settling, 24 readings, 144 s.
    showPage(K90Path);
    hdrl().setWindowText(H::SettlingEdit, QStringLiteral("6"));
    startTest();
    // Stopped at once, then 2 s pass with nothing read.
    hdrl().OnStop();
    clock().advance(2000);
    ASSERT_EQ(channel("Position")->Count(), 0);
    const IPlotAxisPtr time = hdrl().plot()->XAxisByName(QStringLiteral("Time"));
    // 24 × 6 s: with no reading, the axis keeps the run's own length.
    ASSERT_EQ(time->GetSpan(), 144.0);
    // Such a run is no result; the file of one an earlier version saved.
    const QString file = fileWithoutReadings("stopped.hdrl", "PV-101");

    // Another run of 10 s, stopped as well, then the file.
    hdrl().setWindowText(H::SettlingEdit, QStringLiteral("10"));
    startTest();
    hdrl().OnStop();
    clock().advance(2000);
    // 24 × 10 s for the second stopped run.
    ASSERT_EQ(time->GetSpan(), 240.0);
    prompts().answerFile(file, QStringLiteral("Open HDRL Test Results"));
    // The load replaces the 10 s axis with the file's own 6 s one, running from 0 to 144.
    hdrl().OnLoad();
    EXPECT_EQ(hdrl().windowText(H::SettlingEdit), QStringLiteral("6"));
    EXPECT_EQ(time->GetMin(), 0.0);
    EXPECT_EQ(time->GetSpan(), 144.0);
}

} // namespace
