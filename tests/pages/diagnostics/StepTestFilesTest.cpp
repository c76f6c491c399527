// The step test page's Save, Load and Print Report: the files it writes and
// reads and the report it prints, read back from the PDF.
#include "FileOpenFailureText.h"
#include "StepTestPageTest.h"

#include "SimTestHooks.h"

#include "DrawnPlotTexts.h"
#include "ReportPictures.h"
#include "ReportTestSupport.h"

#include "report/PrintBackend.h"
#include "report/RecordingPrintBackend.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace
{

using Step = CStepTest;

class StepTestFilesTest : public StepTestPageTest
{
protected:
    void SetUp() override
    {
        StepTestPageTest::SetUp();
        PrintBackend::install(&m_printed);
    }
    void TearDown() override
    {
        PrintBackend::install(nullptr);
        qunsetenv("STROKEWISE_HOME");
        StepTestPageTest::TearDown();
    }

    // A program folder of this test's own, holding the shipped report
    // definitions (one with `withoutKey`'s line left out, when given).
    // Returns its Dependencies folder.
    QString ownProgramFolder(const char* withoutKey = nullptr)
    {
        const QString home = tempPath(QStringLiteral("home"));
        const QString dependencies = home + QStringLiteral("/Dependencies/");
        QDir().mkpath(dependencies);
        for (const char* name : { "StepTestRept.xml", "StepTestRept_K40.xml" }) {
            QFile shipped(
                QCoreApplication::applicationDirPath() + QStringLiteral("/Dependencies/") + QString::fromLatin1(name));
            EXPECT_TRUE(shipped.open(QIODevice::ReadOnly)) << name;
            QByteArrayList kept;
            for (const QByteArray& line : shipped.readAll().split('\n')) {
                if (!withoutKey || !line.contains(withoutKey))
                    kept << line;
            }
            QFile copy(dependencies + QString::fromLatin1(name));
            EXPECT_TRUE(copy.open(QIODevice::WriteOnly)) << name;
            copy.write(kept.join('\n'));
        }
        qputenv("STROKEWISE_HOME", home.toUtf8());
        return dependencies;
    }

    // The local clock reads `when` now.
    void setLocalNow(const QDateTime& when)
    {
        const qint64 elapsed = m_clockStart.msecsTo(clock().localNow());
        m_clockStart = when.addMSecs(-elapsed);
        clock().setLocalStart(m_clockStart);
    }

    void runTest(const char* path = K90Path)
    {
        showPage(path);
        typeSettings("30", "70", "6");
        startTest();
        runToCompletion();
        ASSERT_EQ(text(Step::StatusEdit), QStringLiteral("Test completed"));
    }

    // A step test file of another device, in kPa, with a start of 12.7.
    QString otherDevicesFile()
    {
        CStepTestReport other;
        other.m_strStartPosition = AutoString("12.7");
        other.m_strStopPosition = AutoString("80");
        other.m_strHoldTime = AutoString("9");
        other.m_strTag = AutoString("TV-9");
        other.m_nPressureUnit = 12;
        other.m_bPressureSensor = 1;
        Plot source;
        ConfigureStepTestPlotControl(IPlotPtr(&source));
        other.SetupStepTestPlotChannels(IPlotPtr(&source));
        source.ChannelByName(QStringLiteral("Position"))->AddXY(0, 12.7);
        source.ChannelByName(QStringLiteral("Position"))->AddXY(10, 80);
        const QString file = tempPath(QStringLiteral("other.stp"));
        prompts().answerFile(file);
        other.SaveStepTest(IPlotPtr(&source));
        return file;
    }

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

    QDateTime m_clockStart { QDate(2024, 2, 3), QTime(9, 5, 0) };
    RecordingPrintBackend m_printed;
};

TEST_F(StepTestFilesTest, SaveProposesTagAndTimeAndWritesTheSettingsEachTime)
{
    // Run on 11/4/2025, saved a week later: the name is the time of saving,
    // the file's date the day of the run.
    setLocalNow(QDateTime(QDate(2025, 11, 4), QTime(9, 0, 0)));
    runTest();
    setLocalNow(QDateTime(QDate(2025, 11, 11), QTime(14, 7, 0)));
    const DeviceData& dd = data();
    const std::vector<double> expected { 30, 70, 6, 11, 4, 2025, double(dd.Config28Bit5 == 1),
        double(dd.PressureSensorFlag == 1), double(dd.Units.value().PressureUnit), 0 };
    for (const char* name : { "first.stp", "second.stp" }) {
        const QString path = tempPath(QString::fromLatin1(name));
        prompts().clearRecords();
        prompts().answerFile(path, QStringLiteral("Save Step Test Results As"));
        step().OnSaveResults();
        ASSERT_EQ(prompts().records().size(), 1u);
        EXPECT_EQ(prompts().records()[0].dialog.initialName, QStringLiteral("PV-101_2025_11_11_14h_7m.stp")) << name;
        EXPECT_EQ(settingsOf(path), expected) << name;
        EXPECT_EQ(tagOf(path), QStringLiteral("PV-101")) << name;
    }
    // The saved file is a seed of the plot data file fuzzer's corpus.
    keepAsFuzzSeed(tempPath(QStringLiteral("first.stp")), QStringLiteral("step_test.stp"));
}

TEST_F(StepTestFilesTest, ARunKeepsTheTagItRanWithWhenTheTagReadIsLostAtTheSave)
{
    runTest();
    setLocalNow(QDateTime(QDate(2025, 11, 11), QTime(14, 7, 0)));
    SimTestHooks::faults(device()).inject(SimFault::NoResponse, SimFaults::UntilCleared, 13);
    device().clearRequests();
    const QString path = tempPath(QStringLiteral("lost.stp"));
    prompts().clearRecords();
    prompts().answerFile(path, QStringLiteral("Save Step Test Results As"));
    step().OnSaveResults();
    SimTestHooks::faults(device()).clear();
    ASSERT_EQ(prompts().records().size(), 1u) << "no box: the run's tag was read as it started";
    EXPECT_EQ(prompts().records()[0].dialog.initialName, QStringLiteral("PV-101_2025_11_11_14h_7m.stp"));
    EXPECT_EQ(tagOf(path), QStringLiteral("PV-101"));
    for (const auto& request : device().requests())
        EXPECT_NE(request.command, 13) << "the device is not asked again";
}

TEST_F(StepTestFilesTest, ARunWhoseTagWasNotReadIsSavedAndPrintedByOneName)
{
    // The tag read lost as the run starts and still at the Save and Print:
    // the file, the report's head and both proposed names say so alike.
    showPage();
    typeSettings("30", "70", "6");
    SimTestHooks::faults(device()).inject(SimFault::NoResponse, SimFaults::UntilCleared, 13);
    startTest();
    runToCompletion();
    ASSERT_EQ(text(Step::StatusEdit), QStringLiteral("Test completed"));
    setLocalNow(QDateTime(QDate(2025, 11, 11), QTime(14, 7, 0)));
    const QString path = tempPath(QStringLiteral("notread.stp"));
    prompts().clearRecords();
    prompts().answerMessage(Prompts::IdOk,
        QStringLiteral("The device's tag could not be read when the test ran, and the device does not give it now. "
                       "The file will be saved with the tag \"TAG NOT READ\".\n\nOK: the file is saved so. Cancel: "
                       "nothing is saved."));
    prompts().answerFile(path, QStringLiteral("Save Step Test Results As"));
    step().OnSaveResults();
    EXPECT_EQ(prompts().pendingAnswers(), 0);
    ASSERT_EQ(prompts().records().size(), 2u);
    EXPECT_EQ(prompts().records()[0].message.icon, Prompts::Icon::Warning);
    EXPECT_EQ(prompts().records()[1].dialog.initialName, QStringLiteral("TAG-NOT-READ_2025_11_11_14h_7m.stp"));
    EXPECT_EQ(tagOf(path), QStringLiteral("TAG NOT READ"));
    ownProgramFolder();
    prompts().clearRecords();
    prompts().answerFile(std::nullopt);
    prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
    step().OnPrintReport();
    EXPECT_EQ(prompts().pendingAnswers(), 0);
    ASSERT_EQ(prompts().records().size(), 2u) << "no box before the report's own";
    EXPECT_EQ(
        prompts().records()[0].dialog.initialName, QStringLiteral("TAG-NOT-READ_StepTestReport_2025_11_11_14h_7m"));
    SimTestHooks::faults(device()).clear();
}

TEST_F(StepTestFilesTest, LoadShowsTheFileOffLineAndSaveKeepsItsTagAndUnit)
{
    runTest();
    const QString file = otherDevicesFile();
    prompts().answerFile(file, QStringLiteral("Open Step Test Results"));
    step().OnLoadResults();
    EXPECT_TRUE(step().offlineData());
    EXPECT_EQ(text(Step::StartEdit), QStringLiteral("12.7"));
    EXPECT_EQ(text(Step::StopEdit), QStringLiteral("80"));
    EXPECT_EQ(text(Step::HoldEdit), QStringLiteral("9"));
    EXPECT_EQ(step().plot()->YAxisByName(QStringLiteral("Pressure"))->GetTitle(), QStringLiteral("Pressure [kPa]"));
    EXPECT_EQ(text(Step::StatusEdit), QStringLiteral("Off line data"));
    EXPECT_EQ(text(Step::ElapsedEdit), QString());
    EXPECT_EQ(progress(), 0);
    EXPECT_EQ(channel("Position")->Count(), 2);

    const QString again = tempPath(QStringLiteral("again.stp"));
    prompts().answerFile(again);
    step().OnSaveResults();
    EXPECT_EQ(tagOf(again), QStringLiteral("TV-9"));
    EXPECT_EQ(settingsOf(again).at(8), 12.0);
    EXPECT_NEAR(settingsOf(again).at(0), 12.7, 1e-6);
}

TEST_F(StepTestFilesTest, ALoadedFilePrintsUnderItsOwnTag)
{
    runTest();
    prompts().answerFile(otherDevicesFile());
    step().OnLoadResults();
    ASSERT_TRUE(step().offlineData());
    ownProgramFolder();
    const QString pdf = tempPath(QStringLiteral("offline.pdf"));
    prompts().clearRecords();
    prompts().answerFile(pdf, QStringLiteral("Save Step Test Report As"));
    prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
    step().OnPrintReport();
    // The connected device keeps its own tag: printing a file names it in the report alone.
    EXPECT_EQ(data().Identity.value().Tag, QStringLiteral("PV-101  "));
    EXPECT_TRUE(prompts().records()[0].dialog.initialName.startsWith(QStringLiteral("TV-9_StepTestReport_")));
    const QString text = ReportTestSupport::pdfText(pdf).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("DEVICE TAG ID: TV-9"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Start Position: 12.7 "))) << text.toStdString();
}

TEST_F(StepTestFilesTest, ARefusedFileLeavesPlotEditsAndRecordAsTheyWere)
{
    runTest();
    const QString file = tempPath(QStringLiteral("junk.stp"));
    QFile junk(file);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("PST, not a step test");
    junk.close();
    const CStepTestReport before = app().records().m_StepTestReport;
    prompts().answerFile(file);
    prompts().answerMessage(Prompts::IdOk, FileOpenFailureText(file, QStringLiteral("It is not a plot data file.")));
    step().OnLoadResults();
    EXPECT_FALSE(step().offlineData());
    EXPECT_EQ(channel("Position")->Count(), 208);
    EXPECT_EQ(text(Step::StartEdit), QStringLiteral("30"));
    EXPECT_EQ(text(Step::StatusEdit), QStringLiteral("Test completed"));
    EXPECT_EQ(app().records().m_StepTestReport.m_strTag, before.m_strTag);
    EXPECT_EQ(app().records().m_StepTestReport.m_strStartPosition, before.m_strStartPosition);
}

// A point of a trace as a picture drew it: the sample, its time or position,
// and its value.
struct DrawnPoint {
    const char* trace;
    size_t sample;
    double x;
    double y;
};

// The run's own figures and pictures: a step from 23 % to 81 % held 4 s on
// a 47 psi supply on each model, whose valves answer with figures of their
// own, so a report
// that printed the other model's run, the typed fields of another run or one
// view in place of the other would print other texts or draw other points.
TEST_F(StepTestFilesTest, PrintReportWritesTheRunsFiguresAndBothOfItsPicturesOnTheModelsDefinition)
{
    const struct {
        const char* path;
        const char* pdfName;
        std::vector<const char*> texts;
        const char* notPrinted;
        const char* stepAxes;
        const char* pressureAxes;
        std::vector<DrawnPoint> stepView;
        std::vector<DrawnPoint> pressureView;
    } cases[] = {
        { K90Path, "PV-101_StepTestReport_2026_3_14_10h_25m",
            { "Strokewise \u00B7 K90 positioner", "Step Test Report",
                "DEVICE TAG ID: PV-101 DEVICE VERSION: Rev 1, Software 3, Hardware 1",
                "ACTUATOR INFO --> Size: P-100, Manufacturer: Tevo, Type: Linear (piston), Spring Type: Heavy duty",
                "TestDate: 3/14/2026", "Start Position: 23 Stop Position: 81 Hold Time: 4" },
            "K40", "Time 0..6, Position 0..100, Pressure 0..30", "Position 0..100, Pressure 0..30",
            { { "Position", 10, 0.240385, 28.74 }, { "Position", 60, 1.44231, 69.03 }, { "Position", 208, 5.0, 80.98 },
                { "Command", 0, 0.0, 23.0 }, { "Command", 1, 0.0240385, 81.0 },
                { "Port1 Pressure", 40, 0.961538, 22.638 }, { "Port1 Pressure", 208, 5.0, 27.282 },
                { "Pilot Relay Command", 10, 0.240385, 77.05 }, { "Pilot Relay Position", 10, 0.240385, 67.23 } },
            { { "Port 1 Pressure", 10, 28.74, 15.48 }, { "Port 1 Pressure", 100, 76.66, 26.592 },
                { "Port 1 Pressure", 208, 80.98, 27.282 } } },
        { K40Path, "PV-102_StepTestReport_2026_3_14_10h_25m",
            { "Strokewise \u00B7 K40 positioner", "Step Test Report",
                "DEVICE TAG ID: PV-102 DEVICE VERSION: Rev 2, Software 12, Hardware 4",
                "ACTUATOR INFO --> Size: T-6, Manufacturer: Ostelm, Type: Linear (piston), Spring Type: Heavy duty",
                "TestDate: 3/14/2026", "Start Position: 23 Stop Position: 81 Hold Time: 4" },
            "K90", "Time 0..6, Position 0..100, Pressure 0..16", "Position 0..100, Pressure 0..16",
            { { "Position", 10, 0.240385, 38.29 }, { "Position", 60, 1.44231, 75.41 }, { "Position", 208, 5.0, 81.2 },
                { "Command", 0, 0.0, 23.0 }, { "Command", 1, 0.0240385, 81.0 },
                { "Port1 Pressure", 40, 0.961538, 12.522 }, { "Port1 Pressure", 208, 5.0, 13.881 },
                { "Pilot Relay Command", 10, 0.240385, 49.85 }, { "Pilot Relay Position", 10, 0.240385, 57.91 } },
            { { "Port 1 Pressure", 10, 38.29, 9.201 }, { "Port 1 Pressure", 100, 80.27, 13.866 },
                { "Port 1 Pressure", 208, 81.2, 13.881 } } },
    };
    // The start point (sample 0) and the device's 208 samples; the position
    // and the traces against it have no start point: their first point is
    // sample 1.
    const auto expectPoints = [](const DrawnPlotTexts::Painting* picture, const std::vector<DrawnPoint>& points,
                                  const std::vector<std::string>& fromSampleOne) {
        ASSERT_TRUE(picture);
        for (const DrawnPoint& point : points) {
            SCOPED_TRACE(std::string(point.trace) + " " + std::to_string(point.sample));
            const DrawnPlotTexts::DrawnTrace* trace
                = DrawnPlotTexts::traceOf(*picture, QString::fromLatin1(point.trace));
            ASSERT_TRUE(trace);
            const bool noStartPoint
                = std::find(fromSampleOne.begin(), fromSampleOne.end(), point.trace) != fromSampleOne.end();
            ASSERT_EQ(trace->xs.size(), noStartPoint ? 208u : 209u);
            const size_t k = point.sample - (noStartPoint ? 1 : 0);
            EXPECT_NEAR(trace->xs[k], point.x, 1e-5);
            EXPECT_NEAR(trace->ys[k], point.y, 1e-4);
        }
    };
    const auto traceNames = [](const DrawnPlotTexts::Painting* picture) {
        QStringList names;
        if (picture)
            for (const DrawnPlotTexts::DrawnTrace& trace : picture->traces)
                names << trace.text;
        return names;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        showPage(c.path);
        device(c.path).setSupplyPsi(47);
        setLocalNow(QDateTime(QDate(2026, 3, 14), QTime(10, 20, 0)));
        typeSettings("23", "81", "4");
        startTest();
        runToCompletion();
        ASSERT_EQ(text(Step::StatusEdit), QStringLiteral("Test completed"));
        // The next run's settings typed: the report is of the run shown.
        typeSettings("35", "65", "9");
        ownProgramFolder();
        const QString pdf = tempPath(QStringLiteral("report.pdf"));
        QFile::remove(pdf);
        prompts().clearRecords();
        prompts().answerFile(pdf, QStringLiteral("Save Step Test Report As"));
        prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
        DrawnPlotTexts drawn;
        step().OnPrintReport();
        EXPECT_EQ(prompts().records()[0].dialog.initialName, QString::fromLatin1(c.pdfName));
        const QString text = ReportTestSupport::pdfText(pdf).simplified();
        for (const char* expected : c.texts)
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
        EXPECT_FALSE(text.contains(QString::fromLatin1(c.notPrinted))) << text.toStdString();
        for (const char* typed : { "Start Position: 35", "Stop Position: 65", "Hold Time: 9" })
            EXPECT_FALSE(text.contains(QString::fromLatin1(typed))) << typed;
        EXPECT_EQ(ReportPictures::picturedFields(ReportPictures::reportOf(step()), { "RampGrph", "RampGrph2" }),
            QStringList({ "RampGrph", "RampGrph2" }));

        // The step view against time, then pressure against position, each
        // with the run's own points.
        const DrawnPlotTexts::Painting* stepView = drawn.lastPicture(QStringLiteral("Step Test"));
        const DrawnPlotTexts::Painting* pressureView = drawn.lastPicture(QStringLiteral("Pressure Vs Position"));
        ASSERT_TRUE(stepView && pressureView);
        EXPECT_EQ(stepView->axes, QString::fromLatin1(c.stepAxes));
        EXPECT_EQ(pressureView->axes, QString::fromLatin1(c.pressureAxes));
        EXPECT_EQ(traceNames(stepView),
            QStringList({ "Position", "Command", "Port1 Pressure", "Pilot Relay Command", "Pilot Relay Position" }));
        EXPECT_EQ(traceNames(pressureView), QStringList({ "Port 1 Pressure" }));
        expectPoints(stepView, c.stepView, { "Position" });
        expectPoints(pressureView, c.pressureView, { "Port 1 Pressure" });

        // The page's own view is back.
        EXPECT_EQ(step().plot()->GetTitle(), QStringLiteral("Step Test"));
        EXPECT_FALSE(step().pressureView());
        // The next start reads its tables from the program's own folder.
        qunsetenv("STROKEWISE_HOME");
        m_app.reset();
    }
}

TEST_F(StepTestFilesTest, EachViewsPictureGoesIntoItsOwnFieldOfTheReport)
{
    runTest();
    ownProgramFolder();
    prompts().answerFile(tempPath(QStringLiteral("pictures.pdf")));
    prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
    step().OnPrintReport();
    const ReportControl* report = step().findChild<ReportControl*>();
    ASSERT_TRUE(report);
    const ReportDocument document = report->layoutDocument();
    const auto view
        = [this](int button) { return [this, button] { step().controlAs<QAbstractButton>(button)->click(); }; };
    EXPECT_EQ(ReportPictures::viewsInFields(document, *step().plot().get(),
                  { { "RampGrph", view(Step::StepViewButton) }, { "RampGrph2", view(Step::PressureViewButton) } }),
        ReportPictures::inOrder(2));
}

TEST_F(StepTestFilesTest, ADefinitionWithoutAKeyGivesOnlyItsMessageAndTheViewComesBack)
{
    runTest();
    ownProgramFolder("\"StopPosLbl\"");
    prompts().clearRecords();
    prompts().answerMessage(Prompts::IdOk,
        QStringLiteral("Report Definition file could not be found/matched.\n\n")
            + tempPath(QStringLiteral("home/Dependencies/StepTestRept.xml"))
            + QStringLiteral("\nNo field \"StopPosLbl\" in section \"Detail\""));
    step().OnPrintReport();
    ASSERT_EQ(prompts().records().size(), 1u);
    EXPECT_EQ(prompts().records()[0].kind, ScriptedPrompts::Kind::Message);
    EXPECT_EQ(step().plot()->GetTitle(), QStringLiteral("Step Test"));
    EXPECT_TRUE(step().plot()->ScreenBar(0)->GetVisible());
}

// The pressure view draws against position with the time axis hidden: its
// grid stands on the position and pressure labels, on the page and in the
// report's picture, on both models.
TEST_F(StepTestFilesTest, BothViewsOnThePageAndInTheReportKeepTheirGridOnTheirLabels)
{
    for (const char* path : { K90Path, K40Path }) {
        runTest(path);
        DrawnPlotTexts drawn;
        for (int view : { Step::PressureViewButton, Step::StepViewButton }) {
            step().controlAs<QAbstractButton>(view)->click();
            step().grab();
        }
        ownProgramFolder();
        const QString pdf = tempPath(QStringLiteral("grid.pdf"));
        prompts().answerFile(pdf, QStringLiteral("Save Step Test Report As"));
        prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
        step().OnPrintReport();
        ASSERT_TRUE(QFileInfo::exists(pdf)) << path;
        EXPECT_GE(drawn.titled(QStringLiteral("Pressure Vs Position")).size(), 2u) << path;
        EXPECT_EQ(drawn.faults(), QStringList()) << path;
        qunsetenv("STROKEWISE_HOME");
        m_app.reset();
    }
}

} // namespace

namespace
{

// Which of a channel's points hold no value in y (and in x, when `inX`), as
// their indexes.
QList<int> noValueAt(const IPlotChannelPtr& channel, bool inX = false)
{
    QList<int> at;
    for (int k = 0; k < channel->Count(); ++k) {
        if (std::isnan(channel->GetY(k)) && (!inX || std::isnan(channel->GetX(k))))
            at << k;
    }
    return at;
}

TEST_F(StepTestFilesTest, SamplesNotReadAreShownAsTheyGoSavedLoadedAndPrintedAsNoValue)
{
    showPage();
    typeSettings("30", "70", "6");
    startTest();
    clock().advance(10020); // the first block (samples 1 and 2) has been read
    ASSERT_EQ(step().sampleCount(), 3);
    EXPECT_EQ(text(Step::StatusEdit), QStringLiteral("Retrieving signature"));

    // The next two blocks go unanswered: samples 3 to 6.
    SimTestHooks::faults(device()).inject(SimFault::NoResponse, 2, 252);
    const char* asItGoes[] = { "Retrieving: 2 samples lost (gaps)", "Retrieving: 4 samples lost (gaps)",
        "Retrieving: 4 samples lost (gaps)" };
    for (const char* expected : asItGoes) {
        clock().advance(3000);
        EXPECT_EQ(text(Step::StatusEdit), QLatin1String(expected));
    }
    runToCompletion();
    EXPECT_EQ(text(Step::StatusEdit), QStringLiteral("Completed: 4 samples lost (gaps)"));
    // The widest of these texts, with a count of three figures (a ramp's two
    // ways hold 416 samples), is read whole in the status edit: a cut one
    // would hide the count.
    {
        const QWidget* edit = step().control(Step::StatusEdit);
        const int room = edit->contentsRect().width() - 6; // the edit's own margins and cursor
        for (const char* widest : { "Retrieving: 416 samples lost (gaps)", "Completed: 416 samples lost (gaps)" })
            EXPECT_LE(QFontMetrics(edit->font()).horizontalAdvance(QLatin1String(widest)), room) << widest;
    }
    EXPECT_EQ(logTexts().filter(QStringLiteral("left empty")).size(), 2);

    // On the page: no value at samples 3 to 6 against time and in pressure
    // against position, where 0 or the sample before would be a reading.
    // Point k is sample k on the channels with the start point; the position
    // and the pressures against it have none (nothing read the position
    // there), so theirs begin with sample 1 and one point fewer.
    const QList<int> lost { 3, 4, 5, 6 };
    const QList<int> lostWithoutStart { 2, 3, 4, 5 };
    const struct {
        const char* name;
        int firstSample; // the sample at point 0
        int points;
        QList<int> noValue;
    } timeChannels[] = { { "Position", 1, 208, lostWithoutStart }, { "Command", 0, 209, lost },
        { "Port1", 0, 209, lost }, { "Port2", 0, 209, lost }, { "ILCmd", 0, 209, lost }, { "ILPOS", 0, 209, lost } };
    const double interval = channel("Command")->GetX(1);
    EXPECT_NEAR(interval, 7.0 / 208, 1e-12);
    for (const auto& c : timeChannels) {
        EXPECT_EQ(channel(c.name)->Count(), c.points) << c.name;
        EXPECT_EQ(noValueAt(channel(c.name)), c.noValue) << c.name;
        // Sample 4, at its own time.
        EXPECT_EQ(channel(c.name)->GetX(4 - c.firstSample), 4 * interval) << c.name;
    }
    for (const char* name : { "PvPPort1", "PvPPort2" }) {
        EXPECT_EQ(channel(name)->Count(), 208) << name;
        EXPECT_EQ(noValueAt(channel(name), true), lostWithoutStart) << name;
    }

    // Saved: the file holds the same gaps.
    const QString file = tempPath(QStringLiteral("gaps.stp"));
    prompts().answerFile(file, QStringLiteral("Save Step Test Results As"));
    step().OnSaveResults();
    {
        Plot saved;
        saved.LoadDataFile(file);
        for (const auto& t : timeChannels) {
            const IPlotChannelPtr c = saved.ChannelByName(QString::fromLatin1(t.name));
            EXPECT_EQ(c->Count(), t.points) << t.name;
            EXPECT_EQ(noValueAt(c), t.noValue) << t.name;
            // Sample 5, at its own time.
            EXPECT_EQ(c->GetX(5 - t.firstSample), 5 * interval) << t.name;
        }
        EXPECT_EQ(noValueAt(saved.ChannelByName(QStringLiteral("PvPPort1")), true), lostWithoutStart);
    }

    // Loaded into a fresh program: the same gaps, nothing filled in.
    m_app.reset();
    showPage();
    prompts().answerFile(file, QStringLiteral("Open Step Test Results"));
    step().OnLoadResults();
    ASSERT_TRUE(step().offlineData());
    for (const auto& c : timeChannels) {
        EXPECT_EQ(channel(c.name)->Count(), c.points) << c.name;
        EXPECT_EQ(noValueAt(channel(c.name)), c.noValue) << c.name;
    }
    EXPECT_EQ(noValueAt(channel("PvPPort2"), true), lostWithoutStart);

    // Printed: the report takes both pictures of the loaded result.
    ownProgramFolder();
    const QString pdf = tempPath(QStringLiteral("gaps.pdf"));
    prompts().answerFile(pdf, QStringLiteral("Save Step Test Report As"));
    prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
    step().OnPrintReport();
    EXPECT_TRUE(ReportTestSupport::pdfText(pdf).contains(QStringLiteral("Step Test Report")));
    EXPECT_EQ(ReportPictures::picturedFields(ReportPictures::reportOf(step()), { "RampGrph", "RampGrph2" }),
        QStringList({ "RampGrph", "RampGrph2" }));
    qunsetenv("STROKEWISE_HOME");
}

} // namespace

namespace
{

TEST_F(StepTestFilesTest, SamplesAfterALostBlockSitAtTheirOwnTimesThroughSaveAndLoad)
{
    // A step from 30 % to 70 % held 6 s: 208 samples over 7 s, one every
    // 7/208 s, read two a block. The fifth block (samples 9 and 10) is lost
    // while the valve is still travelling, so a block sitting one place late
    // would show other positions at the times after the gap.
    showPage();
    typeSettings("30", "70", "6");
    startTest();
    for (int k = 0; k < 400 && step().sampleCount() < 9; ++k)
        clock().advance(100);
    ASSERT_EQ(step().sampleCount(), 9);
    SimTestHooks::faults(device()).inject(SimFault::NoResponse, 1, 252);
    runToCompletion();
    ASSERT_EQ(text(Step::StatusEdit), QStringLiteral("Completed: 2 samples lost (gaps)"));

    const double interval = 7.0 / 208;
    const struct {
        int sample;
        double position, port1, relayCommand; // NaN: no value
    } expected[] = {
        { 8, 36.35, 17.25, 60.01 },
        { 9, NAN, NAN, NAN },
        { 10, NAN, NAN, NAN },
        { 11, 41.59, 18.408, 55.66 },
        { 12, 43.11, 18.744, 55.49 },
        { 13, 44.48, 19.044, 55.49 },
        { 208, 70.87, 25.164, 50.0 },
    };
    const auto check = [&](const std::function<IPlotChannelPtr(const char*)>& channelOf, const char* where) {
        for (const auto& e : expected) {
            SCOPED_TRACE(std::string(where) + ", sample " + std::to_string(e.sample));
            // The position has no start point: its point 0 is sample 1.
            const struct {
                const char* name;
                int firstSample;
                int points;
                double value;
            } values[] = { { "Position", 1, 208, e.position }, { "Port1", 0, 209, e.port1 },
                { "ILCmd", 0, 209, e.relayCommand } };
            for (const auto& [name, firstSample, points, value] : values) {
                const IPlotChannelPtr c = channelOf(name);
                ASSERT_TRUE(c) << name;
                ASSERT_EQ(c->Count(), points) << name;
                const int k = e.sample - firstSample;
                EXPECT_NEAR(c->GetX(k), e.sample * interval, 1e-9) << name;
                if (std::isnan(value))
                    EXPECT_TRUE(std::isnan(c->GetY(k))) << name << " holds " << c->GetY(k);
                else
                    EXPECT_NEAR(c->GetY(k), value, 1e-6) << name;
            }
        }
    };
    check([&](const char* name) { return channel(name); }, "on the page");

    const QString file = tempPath(QStringLiteral("lostblock.stp"));
    prompts().answerFile(file, QStringLiteral("Save Step Test Results As"));
    step().OnSaveResults();
    {
        Plot saved;
        saved.LoadDataFile(file);
        check([&](const char* name) { return saved.ChannelByName(QString::fromLatin1(name)); }, "in the file");
    }

    m_app.reset();
    showPage();
    prompts().answerFile(file, QStringLiteral("Open Step Test Results"));
    step().OnLoadResults();
    ASSERT_TRUE(step().offlineData());
    check([&](const char* name) { return channel(name); }, "loaded");
}

} // namespace

// A run that lost samples says so on its printed report, beside the plot
// whose gaps they are, and so does its file: when it is loaded (from what
// the file holds) and when that is printed. A run that lost none says
// nothing of it.
TEST_F(StepTestFilesTest, LostSamplesAreSaidOnTheReportOfTheRunAndOfItsFile)
{
    const QString note
        = QStringLiteral("2 samples lost: the gaps in the plot are missing readings, not valve movement.");
    for (const bool lose : { true, false }) {
        SCOPED_TRACE(lose ? "a block lost" : "none lost");
        showPage();
        ownProgramFolder();
        typeSettings("30", "70", "6");
        startTest();
        clock().advance(10020);
        if (lose)
            SimTestHooks::faults(device()).inject(SimFault::NoResponse, 1, 252);
        runToCompletion();
        ASSERT_EQ(text(Step::StatusEdit),
            lose ? QStringLiteral("Completed: 2 samples lost (gaps)") : QStringLiteral("Test completed"));
        const auto printed = [this](const char* name) {
            const QString pdf = tempPath(QString::fromLatin1(name));
            prompts().answerFile(pdf, QStringLiteral("Save Step Test Report As"));
            prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
            step().OnPrintReport();
            return ReportTestSupport::pdfText(pdf).simplified();
        };
        const QString ofRun = printed("run.pdf");
        EXPECT_EQ(ofRun.contains(note), lose) << ofRun.toStdString();
        EXPECT_EQ(ofRun.contains(QStringLiteral("samples lost")), lose);

        const QString file = tempPath(QStringLiteral("gaps.stp"));
        prompts().answerFile(file, QStringLiteral("Save Step Test Results As"));
        step().OnSaveResults();
        prompts().answerFile(file, QStringLiteral("Open Step Test Results"));
        step().OnLoadResults();
        ASSERT_TRUE(step().offlineData());
        EXPECT_EQ(text(Step::StatusEdit),
            lose ? QStringLiteral("File: 2 samples lost (gaps)") : QStringLiteral("Off line data"));
        const QString ofFile = printed("file.pdf");
        EXPECT_EQ(ofFile.contains(note), lose) << ofFile.toStdString();
        m_app.reset();
        SimTestHooks::reset();
        qunsetenv("STROKEWISE_HOME");
    }
}
