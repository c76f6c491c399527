// The ramp test page's Save, Load and Print Report: the files it writes and
// reads, the refused files, and the report read back from its PDF.
#include "FileOpenFailureText.h"
#include "RampTestPageTest.h"

#include "DrawnPlotTexts.h"
#include "ReportPictures.h"
#include "ReportTestSupport.h"
#include "RowName.h"

#include "core/PlotConfiguration.h"
#include "ramp/RampTestChannels.h"
#include "ramp/RampTestFile.h"
#include "report/PrintBackend.h"
#include "report/RecordingPrintBackend.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

namespace
{

using Ramp = CRampTest;

class RampTestFilesTest : public RampTestPageTest
{
protected:
    // Reports print from a program folder of the test's own (only while they
    // print: the rest of the program keeps its own), whose definitions a
    // test may change.
    void SetUp() override
    {
        RampTestPageTest::SetUp();
        PrintBackend::install(&m_printed);
        m_home = tempPath(QStringLiteral("home"));
        QDir().mkpath(m_home + QStringLiteral("/Dependencies"));
        for (const char* name : { "RampTestRept.xml", "RampTestRept_K40.xml" })
            QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/Dependencies/") + QLatin1String(name),
                dependencies() + QLatin1String(name));
    }
    QString dependencies() const { return m_home + QStringLiteral("/Dependencies/"); }
    void TearDown() override
    {
        PrintBackend::install(nullptr);
        qunsetenv("STROKEWISE_HOME");
        RampTestPageTest::TearDown();
    }

    // The local clock reads `when` now.
    void setLocalNow(const QDateTime& when) { clock().setLocalStart(when.addMSecs(-clock().elapsedMs())); }

    // `inches`: the device reads its travel in inches, its pressure in psi.
    void runRamp(bool bidirectional, const char* path = K90Path, bool inches = false)
    {
        if (inches) {
            start({ QStringLiteral("/d") + QString::fromLatin1(path) });
            useUnits(6, path);
            clock().advance(2000);
            select(RampTestCode);
            clock().advance(1000);
        } else {
            showRampPage(path);
        }
        typeRamp("20", "80", "2", "3", bidirectional);
        startRamp();
        runRampToCompletion();
        ASSERT_EQ(rampText(Ramp::StatusEdit), QStringLiteral("Test completed"));
    }

    // A ramp file of another device: kPa and millimetres, size 23.86.
    QString otherDevicesFile(bool bidirectional, int settingsPoints = 18)
    {
        CRampReport other;
        other.m_strStartPosition = AutoString("12.5");
        other.m_strStopPosition = AutoString("70");
        other.m_strHoldTime = AutoString("5");
        other.m_strTestDuration = AutoString("60");
        other.m_strTag = AutoString("TV-9");
        other.m_nPressureUnit = 12;
        other.m_nLengthUnit = 49;
        other.m_bBiDirectional = bidirectional ? 1 : 0;
        other.m_bSingleActing = 1;
        other.m_strActuatorSize = AutoString("23.86");
        other.m_strStrokeLength = AutoString("1.5");
        other.m_strSpringInitial = AutoString("40.125");
        other.m_strSpringFinal = AutoString(" - ");
        other.m_strSpringRate = AutoString("7");
        XYPlot source;
        const IXYPlotPtr plot(&source);
        ConfigureRampPlotControl(plot);
        other.SetupRampPlotChannels(plot);
        source.ChannelByName(QStringLiteral("Position"))->AddXY(0, 12.5);
        source.ChannelByName(QStringLiteral("Position"))->AddXY(10, 70);
        const QString file = tempPath(QStringLiteral("other%1.rmp").arg(settingsPoints));
        prompts().answerFile(file);
        other.SaveRamp(plot);
        if (settingsPoints < RampTestFile::SettingsPoints) {
            XYPlot cut;
            cut.LoadDataFile(file);
            const IXYPlotChannelPtr settings = cut.ChannelByName(QStringLiteral("TestSettings"));
            std::vector<double> ys;
            for (int k = 0; k < settingsPoints; ++k)
                ys.push_back(settings->GetY(k));
            settings->Clear();
            for (size_t k = 0; k < ys.size(); ++k)
                settings->AddXY(double(k), ys[k]);
            cut.SaveDataFile(file);
        }
        return file;
    }

    static std::vector<double> settingsOf(const QString& path)
    {
        XYPlot file;
        file.LoadDataFile(path);
        std::vector<double> ys;
        const IXYPlotChannelPtr settings = file.ChannelByName(QStringLiteral("TestSettings"));
        for (int k = 0; k < settings->Count(); ++k)
            ys.push_back(settings->GetY(k));
        return ys;
    }
    static QString tagOf(const QString& path)
    {
        XYPlot file;
        file.LoadDataFile(path);
        QString tag;
        const IXYPlotChannelPtr points = file.ChannelByName(QStringLiteral("TagName"));
        for (int k = 0; k < points->Count(); ++k)
            tag += QChar(int(points->GetY(k)));
        return tag;
    }

    QString print(const char* pdfName)
    {
        const QString pdf = tempPath(QString::fromLatin1(pdfName));
        QFile::remove(pdf);
        prompts().clearRecords();
        prompts().answerFile(pdf, QStringLiteral("Save Ramp ReportAs"));
        prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
        qputenv("STROKEWISE_HOME", m_home.toUtf8());
        ramp().PrintRampReport();
        qunsetenv("STROKEWISE_HOME");
        return ReportTestSupport::pdfText(pdf).simplified();
    }

    RecordingPrintBackend m_printed;
    QString m_home;
};

TEST_F(RampTestFilesTest, SaveProposesTagAndTimeAndWritesNineteenSettingsEachTime)
{
    // Run on 10/2/2027, saved a week later: the name is the time of saving,
    // the file's date the day of the run.
    clock().setLocalStart(QDateTime(QDate(2027, 10, 2), QTime(9, 0, 0)));
    runRamp(true);
    setLocalNow(QDateTime(QDate(2027, 10, 9), QTime(16, 20, 0)));
    const DeviceData& dd = data();
    for (const char* name : { "first.rmp", "second.rmp" }) {
        const QString path = tempPath(QString::fromLatin1(name));
        prompts().clearRecords();
        prompts().answerFile(path, QStringLiteral("Save Ramp Test Results As"));
        ramp().SaveRampResults();
        ASSERT_EQ(prompts().records().size(), 1u);
        EXPECT_EQ(prompts().records()[0].dialog.initialName, QStringLiteral("PV-101_2027_10_9_16h_20m.rmp")) << name;
        const std::vector<double> settings = settingsOf(path);
        ASSERT_EQ(settings.size(), 19u) << name;
        const std::vector<double> head(settings.begin(), settings.begin() + 12);
        EXPECT_EQ(head,
            (std::vector<double> { 20, 80, 2, 3, 1, double(dd.Config28Bit5 != 0), double(dd.PressureSensorFlag != 0),
                10, 2, 2027, double(dd.Units.value().PressureUnit), double(dd.Units.value().TravelUnit) }))
            << name;
        // The pressure data flag follows the pressure sensor flag.
        EXPECT_EQ(settings[14], settings[6]) << name;
        EXPECT_NEAR(settings[17], rampText(Ramp::SpringRateEdit).toDouble(), 0.01) << name;
        // Every spring field holds a value.
        EXPECT_EQ(settings[18], 0.0) << name;
        // The device's tag as the user gave it, without the padding it reads with.
        EXPECT_EQ(tagOf(path), QStringLiteral("PV-101")) << name;
        EXPECT_TRUE(tagOf(path).startsWith(QStringLiteral("PV-101"))) << name;
        EXPECT_EQ(xy("Position")->Count(), 416) << name;
    }
    keepAsFuzzSeed(tempPath(QStringLiteral("first.rmp")), QStringLiteral("ramp_test.rmp"));
}

TEST_F(RampTestFilesTest, SaveWritesAPaddedSettingAsTheRunSentItTheWholeTextRead)
{
    showRampPage();
    // Blanks around a number are no part of it, however many.
    const QString padded = QString(254, QLatin1Char(' ')) + QStringLiteral("25");
    typeRamp("20", "80", "2", "3", false);
    ramp().setWindowText(Ramp::StartEdit, padded);
    startRamp();
    runRampToCompletion();
    ASSERT_EQ(rampText(Ramp::StatusEdit), QStringLiteral("Test completed"));
    EXPECT_EQ(data().SigSettingsRequest.Floats[0], 25.0f);
    const QString path = tempPath(QStringLiteral("padded.rmp"));
    prompts().answerFile(path, QStringLiteral("Save Ramp Test Results As"));
    ramp().SaveRampResults();
    EXPECT_EQ(settingsOf(path).at(0), 25.0);
    EXPECT_EQ(app().records().m_RampReport.m_strStartPosition.toQString(), QStringLiteral("25.00"));
}

TEST_F(RampTestFilesTest, LoadShowsTheFileOffLineAndSaveKeepsItsTagAndCodes)
{
    runRamp(false);
    prompts().answerFile(otherDevicesFile(true), QStringLiteral("Open Ramp Test Results"));
    ramp().LoadRampResults();
    ASSERT_TRUE(ramp().offlineData());
    const std::pair<int, const char*> shown[] = {
        { Ramp::StartEdit, "12.5" },
        { Ramp::StopEdit, "70" },
        { Ramp::DurationEdit, "60" },
        { Ramp::ActuatorSizeEdit, "23.9" },
        { Ramp::StrokeLengthEdit, "1.50" },
        { Ramp::SpringInitialEdit, "40.12" },
        { Ramp::SpringFinalEdit, " - " },
        { Ramp::SpringRateEdit, "7.00" },
        { Ramp::SpringInitialUnit, "kPa" },
        { Ramp::StrokeLengthUnit, "mm" },
        // The area unit as a run in millimetres shows it.
        { Ramp::ActuatorSizeUnit, "cm²" },
        { Ramp::SpringRateUnit, "kg/mm" },
        { Ramp::StatusEdit, "Off line data" },
    };
    for (const auto& [id, text] : shown)
        EXPECT_EQ(rampText(id), QString::fromUtf8(text)) << id;
    EXPECT_EQ(ramp().plot()->YAxisByName(QStringLiteral("Pressure"))->GetTitle(), QStringLiteral("Pressure [kPa]"));
    EXPECT_TRUE(rampChecked(Ramp::BidirectionalBox));
    EXPECT_EQ(xy("Position")->Count(), 2);

    const QString again = tempPath(QStringLiteral("again.rmp"));
    prompts().answerFile(again);
    ramp().SaveRampResults();
    EXPECT_EQ(tagOf(again), QStringLiteral("TV-9"));
    const std::vector<double> settings = settingsOf(again);
    EXPECT_EQ(settings.at(10), 12.0);
    EXPECT_EQ(settings.at(11), 49.0);
    EXPECT_EQ(settings.at(5), 1.0);
    EXPECT_NEAR(settings.at(12), 23.9, 1e-5);

    // A one-way file shows no spring values.
    prompts().answerFile(otherDevicesFile(false));
    ramp().LoadRampResults();
    for (int id : { Ramp::SpringRateEdit, Ramp::SpringInitialEdit, Ramp::SpringFinalEdit })
        EXPECT_EQ(rampText(id), QStringLiteral(" - ")) << id;
    EXPECT_FALSE(rampChecked(Ramp::BidirectionalBox));
}

TEST_F(RampTestFilesTest, RefusedFilesLeavePlotEditsAndRecordAsTheyWere)
{
    runRamp(false);
    // A step test file renamed, a truncated ramp file, a bi-directional file
    // one settings point short.
    const QString renamed = tempPath(QStringLiteral("step.rmp"));
    {
        CStepTestReport step;
        Plot source;
        ConfigureStepTestPlotControl(IPlotPtr(&source));
        step.SetupStepTestPlotChannels(IPlotPtr(&source));
        prompts().answerFile(renamed);
        step.SaveStepTest(IPlotPtr(&source));
    }
    const QString whole = otherDevicesFile(true);
    QFile in(whole);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    in.close();
    const QString truncated = tempPath(QStringLiteral("truncated.rmp"));
    QFile out(truncated);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes.left(bytes.size() * 2 / 3));
    out.close();
    const QString shortSettings = otherDevicesFile(true, 17);

    const CRampReport before = app().records().m_RampReport;
    const std::pair<QString, const char*> files[] = {
        { renamed, "This file holds a step test result, not a ramp test result." },
        { truncated, "It ends too early for the length of a text in it." },
        { shortSettings, "Its channel \"TestSettings\" ends before point 17." },
    };
    for (const auto& [file, reason] : files) {
        const QString box = FileOpenFailureText(file, QString::fromUtf8(reason));
        prompts().clearRecords();
        prompts().answerFile(file);
        prompts().answerMessage(Prompts::IdOk, box);
        ramp().LoadRampResults();
        ASSERT_EQ(prompts().messages().size(), 1u) << file.toStdString();
        EXPECT_EQ(prompts().messages()[0].text, box);
        EXPECT_FALSE(ramp().offlineData()) << file.toStdString();
        EXPECT_EQ(xy("Position")->Count(), 208) << file.toStdString();
        EXPECT_EQ(rampText(Ramp::StartEdit), QStringLiteral("20"));
        EXPECT_EQ(rampText(Ramp::StatusEdit), QStringLiteral("Test completed"));
        EXPECT_EQ(app().records().m_RampReport.m_strTag, before.m_strTag);
        EXPECT_EQ(app().records().m_RampReport.m_strStartPosition, before.m_strStartPosition);
    }
}

struct PrintCase {
    const char* path;
    bool bidirectional;
    const char* model;
    bool frictionPicture;
};
const PrintCase PrintCases[] = {
    { "Sim/K90/PV-101", true, "K90 positioner", true },
    { "Sim/K40/PV-102", true, "K40 positioner", true },
    { "Sim/K90/PV-101", false, "K90 positioner", false },
};

class RampTestFilesPrintOfEachRun : public RampTestFilesTest, public ::testing::WithParamInterface<PrintCase>
{
};

TEST_P(RampTestFilesPrintOfEachRun, PrintWritesThePicturesOfTheRunAndThePdfOfTheModelsDefinition)
{
    const PrintCase& c = GetParam();
    const std::string label = std::string(c.path) + (c.bidirectional ? " both ways" : " one way");
    runRamp(c.bidirectional, c.path, true);
    const QString text = print("report.pdf");
    const QString tag = std::string_view(c.path) == K90Path ? QStringLiteral("PV-101") : QStringLiteral("PV-102");
    ASSERT_FALSE(prompts().records().empty()) << label;
    EXPECT_TRUE(prompts().records()[0].dialog.initialName.startsWith(tag + QStringLiteral("_RampReport_"))) << label;
    for (const QString& expected : { QStringLiteral("Ramp Test Report"), QStringLiteral("Test Date:"),
             QStringLiteral("Bi-Directional:"), QStringLiteral("Start Position: 20"),
             QStringLiteral("Test Duration: 3"), QStringLiteral("psi"), QString::fromLatin1(c.model) })
        EXPECT_TRUE(text.contains(expected)) << label << ": " << expected.toStdString() << "\n" << text.toStdString();
    if (c.bidirectional) {
        EXPECT_TRUE(text.contains(QStringLiteral("Bi-Directional: Yes"))) << label;
        EXPECT_TRUE(text.contains(QStringLiteral("lbs/in."))) << label;
        EXPECT_TRUE(text.contains(
            QStringLiteral("Stroke Length: ") + rampText(Ramp::StrokeLengthEdit) + QStringLiteral(" in.")))
            << label;
    } else {
        EXPECT_TRUE(text.contains(QStringLiteral("Bi-Directional: No"))) << label;
        EXPECT_TRUE(text.contains(QStringLiteral("Spring Rate: -"))) << label;
    }
    QStringList pictures { "RampGrph", "RampGrph2", "RampGrph3" };
    if (c.frictionPicture)
        pictures << QStringLiteral("RampGrph4");
    EXPECT_EQ(ReportPictures::picturedFields(
                  ReportPictures::reportOf(ramp()), { "RampGrph", "RampGrph2", "RampGrph3", "RampGrph4" }),
        pictures)
        << label;
    EXPECT_EQ(ramp().plot()->GetTitle(), QStringLiteral("Ramp Test")) << label;
    EXPECT_EQ(ramp().currentView(), Ramp::View::Ramp) << label;
}

INSTANTIATE_TEST_SUITE_P(EachModelAndWay, RampTestFilesPrintOfEachRun, ::testing::ValuesIn(PrintCases),
    [](const ::testing::TestParamInfo<PrintCase>& info) {
        return modelOf(info.param.path) + (info.param.bidirectional ? "_both_ways" : "_one_way");
    });

TEST_F(RampTestFilesTest, EachViewsPictureGoesIntoItsOwnFieldOfTheReport)
{
    runRamp(true);
    print("pictures.pdf");
    const ReportControl* report = ramp().findChild<ReportControl*>();
    ASSERT_TRUE(report);
    const ReportDocument document = report->layoutDocument();
    const auto view
        = [this](int button) { return [this, button] { ramp().controlAs<QAbstractButton>(button)->click(); }; };
    EXPECT_EQ(
        ReportPictures::viewsInFields(document, *ramp().plot().get(),
            { { "RampGrph", view(Ramp::RampViewButton) }, { "RampGrph2", view(Ramp::PressureViewButton) },
                { "RampGrph3", view(Ramp::SignalsViewButton) }, { "RampGrph4", view(Ramp::FrictionViewButton) } }),
        ReportPictures::inOrder(4));
}

TEST_F(RampTestFilesTest, TheKilogramUnitPrintsAsKgPerSqCmOnlyForABidirectionalTest)
{
    for (bool bidirectional : { true, false }) {
        runRamp(bidirectional);
        ramp().setWindowText(Ramp::SpringInitialUnit, QStringLiteral("Kg/cm²"));
        ramp().setWindowText(Ramp::ActuatorSizeUnit, QStringLiteral("cm²"));
        print("kg.pdf");
        const CRampReport& record = app().records().m_RampReport;
        EXPECT_EQ(record.m_strSpringPressureUnit.toQString(),
            bidirectional ? QStringLiteral("Kg/sq.cm") : QStringLiteral("Kg/cm²"))
            << bidirectional;
        EXPECT_EQ(record.m_strActuatorSizeUnit.toQString(), QStringLiteral("sq.cm")) << bidirectional;
        m_app.reset();
    }
}

TEST_F(RampTestFilesTest, ADefinitionWithoutAKeyGivesOnlyItsMessageAndTheViewComesBack)
{
    QFile shipped(QCoreApplication::applicationDirPath() + QStringLiteral("/Dependencies/RampTestRept.xml"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QByteArrayList kept;
    for (const QByteArray& line : shipped.readAll().split('\n')) {
        if (!line.contains("\"SpFinUnit\""))
            kept << line;
    }
    QFile broken(dependencies() + QStringLiteral("RampTestRept.xml"));
    broken.remove();
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(kept.join('\n'));
    broken.close();

    runRamp(true);
    ramp().controlAs<QAbstractButton>(Ramp::FrictionViewButton)->click();
    prompts().clearRecords();
    prompts().answerMessage(Prompts::IdOk,
        QStringLiteral("Report Definition file could not be found/matched.\n\n")
            + tempPath(QStringLiteral("home/Dependencies/RampTestRept.xml"))
            + QStringLiteral("\nNo field \"SpFinUnit\" in section \"Detail\""));
    qputenv("STROKEWISE_HOME", m_home.toUtf8());
    ramp().PrintRampReport();
    ASSERT_EQ(prompts().records().size(), 1u);
    EXPECT_EQ(prompts().records()[0].kind, ScriptedPrompts::Kind::Message);
    EXPECT_EQ(ramp().plot()->GetTitle(), QStringLiteral("Ramp Test"));
    EXPECT_TRUE(ramp().plot()->ScreenBar(0)->GetVisible());
}

// A ramp from 15 % to 85 % over 40 s held 3 s: 209 samples over 44 s, two
// a block. Blocks 11 and 12 go unanswered: samples 21 to 24 hold no value
// against time on the page, in the file, loaded into a fresh program and in
// the printed picture, where 0 or the sample before would be a reading; the
// samples after the gap keep their own times. The curves against position
// and command hold a point of no value for each of the four as well, so
// they break there instead of drawing a line from sample 20 to sample 25
// that the valve was never recorded on. The start point (sample 0) holds no
// position: the position and the curves of it begin with sample 1, one point
// fewer than the port pressure and the command, in every place alike.
TEST_F(RampTestFilesTest, SamplesOfLostBlocksAreSavedLoadedAndPrintedAsNoValueAtTheirOwnTimes)
{
    showRampPage();
    typeRamp("15", "85", "3", "40", false);
    startRamp();
    for (int k = 0; k < 60 && timesOf(QStringLiteral("252")).size() < 10; ++k)
        clock().advance(1000);
    SimTestHooks::faults(device()).inject(SimFault::NoResponse, 2, 252);
    runRampToCompletion();
    EXPECT_EQ(rampText(Ramp::StatusEdit), QStringLiteral("Completed: 4 samples lost (gaps)"));

    // A curve's points as one place holds them, looked up by the channel's
    // name, its legend text and the view that draws it.
    using Points = std::pair<std::vector<double>, std::vector<double>>;
    using PointsOf = std::function<Points(const char* name, const char* title, const char* view)>;

    // Sample, time, position, port 1 pressure; no value at the lost ones.
    const struct {
        int sample;
        double time, position, port1;
    } expected[] = {
        { 20, 4.230769, 20.67, 13.398 },
        { 21, 4.442308, NAN, NAN },
        { 24, 5.076923, NAN, NAN },
        { 25, 5.288462, 22.43, 13.998 },
        { 26, 5.5, 23.33, 13.662 },
        { 208, 44.0, NAN, NAN }, // the last sample: its time alone
    };
    // Each channel's sample at its point 0, its points and where its lost
    // samples lie.
    const struct {
        const char* name;
        const char* title;
        int firstSample;
        size_t points;
        std::vector<int> noValue;
    } againstTime[] = { { "Position", "Position", 1, 208, { 20, 21, 22, 23 } },
        { "Port1", "Port1 Pressure", 0, 209, { 21, 22, 23, 24 } } };
    // Against position and command: sample 20 and sample 25 (x, y) either side
    // of the gap.
    const struct {
        const char* name;
        const char* title;
        const char* view;
        int firstSample;
        size_t points;
        std::vector<int> noValue;
        double before[2], after[2];
    } againstPositionAndCommand[] = {
        { "PvPPort1", "Port 1 Pressure (opening)", "Pressure Vs Position", 1, 208, { 20, 21, 22, 23 },
            { 20.67, 13.398 }, { 22.43, 13.998 } },
        { "PosnvCmdOpen", "Position (opening)", "Signals Vs Command", 1, 208, { 20, 21, 22, 23 }, { 22.03, 20.67 },
            { 23.88, 22.43 } },
        { "Port1vCmdOpen", "Port 1 Pressure (opening)", "Signals Vs Command", 0, 209, { 21, 22, 23, 24 },
            { 22.03, 13.398 }, { 23.88, 13.998 } },
    };
    const auto expectGaps = [&](const PointsOf& points, const char* where) {
        for (const auto& c : againstTime) {
            SCOPED_TRACE(std::string(where) + ", " + c.name);
            const auto [xs, ys] = points(c.name, c.title, "Ramp Test");
            ASSERT_EQ(xs.size(), c.points);
            ASSERT_EQ(ys.size(), c.points);
            for (const auto& e : expected) {
                SCOPED_TRACE(e.sample);
                const size_t k = size_t(e.sample - c.firstSample);
                EXPECT_NEAR(xs[k], e.time, 1e-6);
                const double value = std::string(c.name) == "Position" ? e.position : e.port1;
                if (e.sample == 208)
                    continue;
                if (std::isnan(value))
                    EXPECT_TRUE(std::isnan(ys[k])) << ys[k];
                else
                    EXPECT_NEAR(ys[k], value, 1e-4);
            }
            std::vector<int> noValue;
            for (size_t k = 0; k < ys.size(); ++k)
                if (std::isnan(ys[k]))
                    noValue.push_back(int(k));
            EXPECT_EQ(noValue, c.noValue);
        }
        // Each lost sample is a point of no value in x and y alike: the
        // curve breaks at the gap rather than joining sample 20 to 25.
        for (const auto& c : againstPositionAndCommand) {
            SCOPED_TRACE(std::string(where) + ", " + c.name);
            const auto [xs, ys] = points(c.name, c.title, c.view);
            ASSERT_EQ(xs.size(), c.points);
            ASSERT_EQ(ys.size(), c.points);
            std::vector<int> noValue;
            for (size_t k = 0; k < xs.size(); ++k) {
                if (std::isnan(xs[k]) || std::isnan(ys[k])) {
                    EXPECT_TRUE(std::isnan(xs[k]) && std::isnan(ys[k])) << k << ": " << xs[k] << ", " << ys[k];
                    noValue.push_back(int(k));
                }
            }
            EXPECT_EQ(noValue, c.noValue);
            const size_t before = size_t(20 - c.firstSample);
            const size_t after = size_t(25 - c.firstSample);
            EXPECT_NEAR(xs[before], c.before[0], 1e-4);
            EXPECT_NEAR(ys[before], c.before[1], 1e-4);
            EXPECT_NEAR(xs[after], c.after[0], 1e-4);
            EXPECT_NEAR(ys[after], c.after[1], 1e-4);
        }
    };
    const auto pointsOf = [](const IXYPlotChannelPtr& c) {
        Points points;
        for (int k = 0; c && k < c->Count(); ++k) {
            points.first.push_back(c->GetX(k));
            points.second.push_back(c->GetY(k));
        }
        return points;
    };
    const PointsOf onPage = [&](const char* name, const char*, const char*) { return pointsOf(xy(name)); };
    expectGaps(onPage, "on the page");

    const QString file = tempPath(QStringLiteral("gaps.rmp"));
    prompts().answerFile(file, QStringLiteral("Save Ramp Test Results As"));
    ramp().SaveRampResults();
    {
        XYPlot saved;
        saved.LoadDataFile(file);
        expectGaps([&](const char* name, const char*,
                       const char*) { return pointsOf(saved.ChannelByName(QString::fromLatin1(name))); },
            "in the file");
    }

    m_app.reset();
    showRampPage();
    prompts().answerFile(file, QStringLiteral("Open Ramp Test Results"));
    ramp().LoadRampResults();
    expectGaps(onPage, "loaded");

    DrawnPlotTexts drawn;
    const QString text = print("gaps.pdf");
    EXPECT_TRUE(text.contains(QStringLiteral("Ramp Test Report"))) << text.toStdString();
    expectGaps(
        [&drawn](const char*, const char* title, const char* view) {
            const DrawnPlotTexts::Painting* painting = drawn.lastPicture(QString::fromLatin1(view));
            const DrawnPlotTexts::DrawnTrace* trace
                = painting ? DrawnPlotTexts::traceOf(*painting, QString::fromLatin1(title)) : nullptr;
            return trace ? std::make_pair(trace->xs, trace->ys) : Points();
        },
        "printed");
}

// A bi-directional run that lost a block on its way there or on its way
// back says so on its printed report, and so does its file, loaded (from what
// the file holds) and printed: the same count each time. Its closing curves
// are the run's own, not a second file's. A run that lost none says nothing.
TEST_F(RampTestFilesTest, LostSamplesAreSaidOnTheReportOfTheRunAndOfItsFile)
{
    const struct {
        const char* name;
        int blocks; // lost after the run's tenth read of a block
        bool wayBack;
        const char* ran; // the status once the run has ended
        const char* loaded; // once its file is loaded
        const char* note; // nullptr: none printed
    } rows[] = {
        { "none lost", 0, false, "Test completed", "Off line data", nullptr },
        { "one block on the way there", 1, false, "Completed: 2 samples lost (gaps)", "File: 2 samples lost (gaps)",
            "2 samples lost: the gaps in the plot are missing readings, not valve movement." },
        { "two blocks on the way back", 2, true, "Completed: 4 samples lost (gaps)", "File: 4 samples lost (gaps)",
            "4 samples lost: the gaps in the plot are missing readings, not valve movement." },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        showRampPage();
        typeRamp("20", "80", "2", "3", true);
        startRamp();
        const QString wayBack = QStringLiteral("Reverse ramp started");
        for (int k = 0; k < 600 && row.wayBack && !logTexts().contains(wayBack); ++k)
            clock().advance(1000);
        const size_t readsBefore = timesOf(QStringLiteral("252")).size();
        for (int k = 0; k < 600 && timesOf(QStringLiteral("252")).size() < readsBefore + 10; ++k)
            clock().advance(1000);
        if (row.blocks > 0)
            SimTestHooks::faults(device()).inject(SimFault::NoResponse, row.blocks, 252);
        runRampToCompletion();
        ASSERT_TRUE(logTexts().contains(wayBack));
        EXPECT_EQ(rampText(Ramp::StatusEdit), QString::fromLatin1(row.ran));
        const QString ofRun = print("run.pdf");
        const QString ofFile = [&] {
            const QString file = tempPath(QStringLiteral("gaps.rmp"));
            prompts().answerFile(file, QStringLiteral("Save Ramp Test Results As"));
            ramp().SaveRampResults();
            prompts().answerFile(file, QStringLiteral("Open Ramp Test Results"));
            ramp().LoadRampResults();
            EXPECT_EQ(rampText(Ramp::StatusEdit), QString::fromLatin1(row.loaded));
            return print("file.pdf");
        }();
        for (const QString& printed : { ofRun, ofFile }) {
            ASSERT_TRUE(printed.contains(QStringLiteral("Ramp Test Report"))) << printed.toStdString();
            if (row.note) {
                EXPECT_TRUE(printed.contains(QString::fromLatin1(row.note))) << printed.toStdString();
            } else {
                EXPECT_FALSE(printed.contains(QStringLiteral("lost"))) << printed.toStdString();
            }
            EXPECT_FALSE(printed.contains(QStringLiteral("File 2"))) << printed.toStdString();
        }
        m_app.reset();
        SimTestHooks::reset();
    }
}

TEST_F(RampTestFilesTest, AnOffLinePrintReportsUnderTheFilesTag)
{
    runRamp(false);
    prompts().answerFile(otherDevicesFile(true));
    ramp().LoadRampResults();
    const QString text = print("offline.pdf");
    // The connected device keeps its own tag: printing a file names it in the report alone.
    EXPECT_EQ(data().Identity.value().Tag, QStringLiteral("PV-101  "));
    // The report and its proposed name carry the loaded file's tag, not the
    // connected device's.
    ASSERT_FALSE(prompts().records().empty());
    EXPECT_TRUE(prompts().records()[0].dialog.initialName.startsWith(QStringLiteral("TV-9_RampReport_")))
        << prompts().records()[0].dialog.initialName.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("TV-9"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("PV-101"))) << text.toStdString();
}

TEST_F(RampTestFilesTest, ALoadedResultsPressureBoxesComeBackWithTheRampViewAfterTheFrictionViewAndAPrint)
{
    // The friction view takes every box away; the views that draw pressures
    // must give the loaded result's pressure boxes back, as they do for a run.
    struct Case {
        const char* path;
        bool portTwo;
    };
    for (const Case& c : { Case { K90Path, true }, Case { K40Path, false } }) {
        const std::string label = c.path;
        showRampPage(c.path);
        // Double acting, as the run will find the device set when it asks.
        data().Config28Bit5 = 0;
        device(c.path).setMiscByte(0x28, 0x00);
        typeRamp("20", "80", "2", "3", true);
        startRamp();
        runRampToCompletion();
        ASSERT_EQ(rampText(Ramp::StatusEdit), QStringLiteral("Test completed")) << label;
        const QString file = tempPath(QStringLiteral("boxes.rmp"));
        prompts().answerFile(file, QStringLiteral("Save Ramp Test Results As"));
        ramp().SaveRampResults();
        prompts().answerFile(file, QStringLiteral("Open Ramp Test Results"));
        ramp().LoadRampResults();
        ASSERT_EQ(rampText(Ramp::StatusEdit), QStringLiteral("Off line data")) << label;
        const auto boxesOn = [&](const char* when) {
            EXPECT_TRUE(rampEnabled(Ramp::Port1Box)) << label << " " << when;
            EXPECT_EQ(rampEnabled(Ramp::Port2Box), c.portTwo) << label << " " << when;
        };
        boxesOn("after its Load");
        for (int view : { Ramp::RampViewButton, Ramp::PressureViewButton, Ramp::SignalsViewButton }) {
            if (!rampEnabled(Ramp::FrictionViewButton))
                break;
            ramp().controlAs<QAbstractButton>(Ramp::FrictionViewButton)->click();
            EXPECT_FALSE(rampEnabled(Ramp::Port1Box)) << label;
            ramp().controlAs<QAbstractButton>(view)->click();
            boxesOn(("back to view " + std::to_string(view)).c_str());
        }
        if (rampEnabled(Ramp::FrictionViewButton)) {
            ramp().controlAs<QAbstractButton>(Ramp::FrictionViewButton)->click();
            print("boxes.pdf");
            EXPECT_EQ(ramp().currentView(), Ramp::View::Ramp) << label;
            boxesOn("after a print from the friction view");
            // The box still switches its trace.
            ramp().controlAs<QAbstractButton>(Ramp::Port1Box)->click();
            EXPECT_FALSE(shownChannels().contains(QStringLiteral("Port1"))) << label;
        }
        m_app.reset();
    }
}

struct ReadableCase {
    const char* path;
    const char* duration;
};
const ReadableCase ReadableCases[]
    = { { "Sim/K90/PV-101", "60" }, { "Sim/K40/PV-102", "60" }, { "Sim/K90/PV-101", "3" } };

class RampTestFilesReadablePictures : public RampTestFilesTest, public ::testing::WithParamInterface<ReadableCase>
{
};

TEST_P(RampTestFilesReadablePictures, TheReportsPicturesKeepTheirLabelsApartAndTheirLegendEntriesWhole)
{
    // Both ways over most of the stroke and a long duration: the friction
    // picture spans thousands of pounds and the time axis over a minute.
    const ReadableCase& c = GetParam();
    const std::string label = std::string(c.path) + " " + c.duration + " s";
    start({ QStringLiteral("/d") + QString::fromLatin1(c.path) });
    useUnits(6, c.path);
    clock().advance(2000);
    select(RampTestCode);
    clock().advance(1000);
    typeRamp("5", "95", "2", c.duration, true);
    startRamp();
    runRampToCompletion();
    ASSERT_EQ(rampText(Ramp::StatusEdit), QStringLiteral("Test completed")) << label;
    DrawnPlotTexts drawn;
    print("readable.pdf");
    // Spring return on either model: the friction picture is printed.
    const bool frictionPicture = true;
    const std::vector<DrawnPlotTexts::Painting> friction
        = drawn.titled(QStringLiteral("Friction & Thrust Vs Position"));
    EXPECT_EQ(friction.empty(), !frictionPicture) << label;
    // The force labels (the one Y axis shown) read whole hundreds of pounds.
    for (const DrawnPlotTexts::Painting& picture : friction) {
        ASSERT_EQ(picture.texts.axisLabels.size(), 2u) << label;
        EXPECT_GE(picture.texts.axisLabels[1].size(), 2u) << label;
        for (const PlotPainter::DrawnText& force : picture.texts.axisLabels[1])
            EXPECT_EQ(std::fmod(force.text.toDouble(), 100.0), 0.0) << label << " " << force.text.toStdString();
    }
    EXPECT_FALSE(drawn.titled(QStringLiteral("Signals Vs Command")).empty()) << label;
    EXPECT_EQ(drawn.faults(), QStringList()) << label;
}

INSTANTIATE_TEST_SUITE_P(EachModelAndDuration, RampTestFilesReadablePictures, ::testing::ValuesIn(ReadableCases),
    [](const ::testing::TestParamInfo<ReadableCase>& info) {
        return modelOf(info.param.path) + "_" + info.param.duration + "_s";
    });

// Every view on the page and every report picture after a run both ways,
// after its Save, and after its file is loaded back onto a page that a
// one-way run from 70 to 50 % showed last: each shown trace inside its axes
// and off their borders (the pilot relay below the position scale, the
// thrust above 1000 lbs), the same axes at every step, no legend entry
// without its trace, the legends read on paper and no frame printed round a
// picture the report leaves out.
// The second ramp runs past both ends of the fixed 0-100 % position and
// command axes that a load puts back.
const std::pair<const char*, const char*> Ramps[] = { { "10", "90" }, { "-5", "105" } };

class RampTestFilesTracesOfEachRamp
    : public RampTestFilesTest,
      public ::testing::WithParamInterface<std::tuple<std::pair<const char*, const char*>, const char*>>
{
};

// "minus_5_to_105_K40"
std::string rampName(const ::testing::TestParamInfo<std::tuple<std::pair<const char*, const char*>, const char*>>& info)
{
    const auto& [ramp, path] = info.param;
    return (ramp.first[0] == '-' ? "minus_" : "")
        + rowName(std::string(ramp.first) + " to " + ramp.second + " " + modelOf(path));
}

TEST_P(RampTestFilesTracesOfEachRamp, EveryViewAndPictureHoldsItsTracesAfterARunItsSaveAndItsLoad)
{
    const auto& [start, stop] = std::get<0>(GetParam());
    const char* path = std::get<1>(GetParam());
    runRamp(true, path, true);
    typeRamp(start, stop, "3", "12", true);
    startRamp();
    runRampToCompletion();
    ASSERT_EQ(rampText(Ramp::StatusEdit), QStringLiteral("Test completed")) << path;
    const QString file = tempPath(QStringLiteral("held.rmp"));
    QStringList ranAxes;
    const auto check = [&, start = start, stop = stop](const char* when) {
        const std::string label = std::string(path) + " " + start + " to " + stop + " " + when;
        DrawnPlotTexts drawn;
        const bool flag = data().Config28Bit5 != 0;
        ramp().ShowPressureVsPositionView(flag);
        ramp().grab();
        ramp().ShowSignalsVsCommandView(flag);
        ramp().grab();
        if (rampEnabled(Ramp::FrictionViewButton)) {
            ramp().ShowFrictionThrustView();
            ramp().grab();
        }
        ramp().ShowRampTestView(flag);
        ramp().grab();
        print("held.pdf");
        EXPECT_EQ(drawn.faults(), QStringList()) << label;
        const ReportControl* report = ramp().findChild<ReportControl*>();
        ASSERT_TRUE(report) << label;
        const ReportDocument document = report->layoutDocument();
        EXPECT_EQ(ReportPictures::legendsPrintedTooSmall(document, drawn.paintings()), QStringList()) << label;
        EXPECT_EQ(ReportPictures::emptyFrames(document), QStringList()) << label;
        QStringList axes;
        for (const DrawnPlotTexts::Painting& painting : drawn.paintings())
            axes << painting.plotTitle + QStringLiteral(": ") + painting.axes;
        axes.removeDuplicates();
        axes.sort();
        if (ranAxes.isEmpty())
            ranAxes = axes;
        // Every view and picture on the axes it had after the run.
        EXPECT_EQ(axes, ranAxes) << label;
    };
    check("after the run");
    prompts().answerFile(file, QStringLiteral("Save Ramp Test Results As"));
    ramp().SaveRampResults();
    check("after its Save");
    typeRamp("70", "50", "3", "2", false);
    startRamp();
    runRampToCompletion();
    prompts().answerFile(file, QStringLiteral("Open Ramp Test Results"));
    ramp().LoadRampResults();
    ASSERT_TRUE(ramp().offlineData()) << path;
    check("after its Load");
    // The pressure axis keeps the highest pressure clear of its top
    // border; with a port at 0 psi its zero goes below the floor.
    const XYPlot& plot = *ramp().plot().get();
    const PlotAxis* pressure = plot.YAxisByName(QStringLiteral("Pressure")).get();
    ASSERT_TRUE(pressure) << path;
    EXPECT_EQ(pressure->GetMin() < 0.0, std::string(start) == "-5") << path;
    for (const PlotChannel* channel : plot.channels()) {
        const PlotChannelData& data = channel->data();
        if (!data.visible || data.ys.empty() || data.yAxisName != QStringLiteral("Pressure"))
            continue;
        EXPECT_LT(*std::max_element(data.ys.begin(), data.ys.end()), 0.98 * pressure->GetMax())
            << path << " " << data.title.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(BothWays, RampTestFilesTracesOfEachRamp,
    ::testing::Combine(::testing::ValuesIn(Ramps), ::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102")), rampName);

} // namespace

namespace
{

struct FigureRow {
    const char* name;
    int command;
    int edit;
    size_t point;
    int bit;
    const char* field;
};
const FigureRow FigureRows[] = {
    { "the actuator area", 230, Ramp::ActuatorSizeEdit, 12, 8, "ActSizeValue" },
    { "the stroke length", 173, Ramp::StrokeLengthEdit, 13, 16, "StLenValue" },
};

} // namespace

class RampTestFilesFigureNotGiven : public RampTestFilesTest,
                                    public ::testing::WithParamInterface<std::tuple<const char*, FigureRow>>
{
};

TEST_P(RampTestFilesFigureNotGiven, AnActuatorFigureTheDeviceDidNotGiveIsSavedLoadedAndPrintedAsNoValue)
{
    const char* path = std::get<0>(GetParam());
    const FigureRow& row = std::get<1>(GetParam());
    SCOPED_TRACE(std::string(path) + ", " + row.name + " not answered");
    const int other = row.edit == Ramp::ActuatorSizeEdit ? Ramp::StrokeLengthEdit : Ramp::ActuatorSizeEdit;
    start({ QStringLiteral("/d") + QString::fromLatin1(path) });
    clock().advance(2000);
    // Lost as the page is shown and at the strip's first refresh, which asks
    // again while the figure shows none: the run starts without it.
    SimTestHooks::faults(device(path)).inject(SimFault::NoResponse, 2, row.command);
    select(RampTestCode);
    clock().advance(1000);
    typeRamp("20", "80", "2", "3", true);
    startRamp();
    runRampToCompletion();
    ASSERT_EQ(rampText(Ramp::StatusEdit), QStringLiteral("Test completed"));
    ASSERT_EQ(rampText(row.edit), QStringLiteral(" - "));
    const QString given = rampText(other);
    ASSERT_NE(given, QStringLiteral(" - "));

    const QString file = tempPath(QStringLiteral("unanswered.rmp"));
    prompts().answerFile(file, QStringLiteral("Save Ramp Test Results As"));
    ramp().SaveRampResults();
    const std::vector<double> saved = settingsOf(file);
    ASSERT_EQ(saved.size(), 19u);
    EXPECT_EQ(saved.at(row.point), 0.0);
    EXPECT_EQ(int(saved.at(18)) & (8 | 16), row.bit) << "only the figure not given is marked";
    EXPECT_NE(saved.at(row.point == 12 ? 13 : 12), 0.0);

    // Shown with the figure again, then the file loaded over it.
    ramp().setWindowText(row.edit, QStringLiteral("9.99"));
    prompts().answerFile(file, QStringLiteral("Open Ramp Test Results"));
    ramp().LoadRampResults();
    ASSERT_TRUE(ramp().offlineData());
    EXPECT_EQ(rampText(row.edit), QStringLiteral(" - "));
    EXPECT_EQ(rampText(other), given);

    print("unanswered.pdf");
    const ReportDocument report = ReportPictures::reportOf(ramp());
    const ReportPageItem* field = report.find(QString::fromLatin1(row.field));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text, QStringLiteral(" - "));

    // Saved again from the loaded page, it stays no value.
    const QString again = tempPath(QStringLiteral("unanswered-again.rmp"));
    prompts().answerFile(again, QStringLiteral("Save Ramp Test Results As"));
    ramp().SaveRampResults();
    EXPECT_EQ(int(settingsOf(again).at(18)) & (8 | 16), row.bit);
}

INSTANTIATE_TEST_SUITE_P(BothModels, RampTestFilesFigureNotGiven,
    ::testing::Combine(::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"), ::testing::ValuesIn(FigureRows)),
    [](const ::testing::TestParamInfo<std::tuple<const char*, FigureRow>>& info) {
        return rowName(modelOf(std::get<0>(info.param)) + " " + std::get<1>(info.param).name);
    });

TEST_F(RampTestFilesTest, AnOlderFileWithoutTheNoValueMarksShowsItsActuatorFiguresAsNumbers)
{
    runRamp(false);
    // Saved before the marks were kept: 18 settings, a size of 0 as a number.
    const QString file = otherDevicesFile(true);
    XYPlot cut;
    cut.LoadDataFile(file);
    const IXYPlotChannelPtr settings = cut.ChannelByName(QStringLiteral("TestSettings"));
    std::vector<double> ys;
    for (int k = 0; k < RampTestFile::SettingsPoints; ++k)
        ys.push_back(k == 12 ? 0.0 : settings->GetY(k));
    settings->Clear();
    for (size_t k = 0; k < ys.size(); ++k)
        settings->AddXY(double(k), ys[k]);
    cut.SaveDataFile(file);

    prompts().answerFile(file, QStringLiteral("Open Ramp Test Results"));
    ramp().LoadRampResults();
    ASSERT_TRUE(ramp().offlineData());
    EXPECT_EQ(rampText(Ramp::ActuatorSizeEdit), QStringLiteral("0.0"));
    EXPECT_EQ(rampText(Ramp::StrokeLengthEdit), QStringLiteral("1.50"));
    EXPECT_EQ(rampText(Ramp::SpringFinalEdit), QStringLiteral("0.00")) << "every spring a number, as before";
}
