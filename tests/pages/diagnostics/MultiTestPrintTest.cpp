// The hub's Print Report: what it takes from the four test pages, what it
// leaves as it was (the pages' records and plots), the pictures it has
// written, the one date of the report, the definition of each model and a
// definition that lacks a key; read back from the PDF.
#include "DiagnosticsHubPageTest.h"

#include "DrawnPlotTexts.h"
#include "ReportPictures.h"
#include "ReportTestSupport.h"
#include "RowName.h"

#include "ClockThatMovesOnEveryReading.h"
#include "controls/XYPlot.h"
#include "core/PlotConfiguration.h"
#include "diagnostics/ShownResult.h"
#include "report/ReportDocument.h"
#include "ui/TestClock.h"
#include "ui/TimerService.h"

#include <QFile>
#include <QFileInfo>

#include <string>
#include <string_view>
#include <tuple>

namespace
{

// Each picture of the report and the field it goes into.
const std::pair<const char*, const char*> FieldOfPicture[] = { { "RampTest.bmp", "RampGrph" },
    { "RampTest2.bmp", "RampGrph2" }, { "RampTest3.bmp", "RampGrph3" }, { "RampTest4.bmp", "RampGrph4" },
    { "StepTest.bmp", "StepRampGrph" }, { "StepTest2.bmp", "StepRampGrph2" }, { "PstComp.bmp", "PSTRampGrph" },
    { "HDRControl.bmp", "HDRLRampGrph" }, { "HDRHDR.bmp", "HDRLRampGrph2" }, { "HDRLin.bmp", "HDRLRampGrph3" } };

// Turns each field into its text, writing a null field as "<null>", so a field that becomes null
// and one that becomes empty still compare as different in records().
QStringList texts(std::initializer_list<const AutoString*> strings)
{
    QStringList out;
    // Every caller passes the addresses of record members, so no pointer here is null.
    for (const AutoString* s : strings)
        out << (s->isNull() ? QStringLiteral("<null>") : s->toQString());
    return out;
}

// Fixture for the hub's Print Report. Its helpers show the hub with a program folder of its own,
// give the pages results, print to a PDF without printing, and read fields back from the laid-out
// report. m_document keeps the layout last read.
class MultiTestPrintTest : public DiagnosticsHubPrintTest
{
protected:
    // The hub shown, with a program folder of this test's own, whose
    // definitions a test may change.
    void showHubWithOwnFolder(const char* path = K90Path)
    {
        showHub(path);
        // m_folder keeps the folder's path so a test can rewrite a definition in it or remove one.
        m_folder = ownProgramFolder({ "AllTestReport.xml", "AllTestReport_K40.xml" });
    }

    // The four tests ticked, their parameters filled, and a whole
    // multi-test run to its end, its results not saved.
    void runAllFourTests()
    {
        showHubWithOwnFolder();
        for (int box : { D::RampBox, D::StepBox, D::PSTBox, D::HDRLBox })
            tick(box);
        fillParameters();
        // Both answers are queued before Start is clicked, since the prompts come during the run:
        // Yes to the movement warning, Cancel to the save question, so nothing is saved.
        prompts().answerMessage(Prompts::IdYes, Movement);
        prompts().answerMessage(Prompts::IdCancel, SaveQuestion);
        click(D::StartButton);
        processEvents();
        // Uses runUntil's own time limit; the HDRL tests elsewhere pass a longer one.
        runUntil([this] { return runEnded(); });
    }

    // What the four records hold, member by member.
    QStringList records()
    {
        // Reads the application's records afresh on each call, so a call before printing and one
        // after show whether the print wrote into them.
        const ReportRecords& r = app().records();
        const CRampReport& ramp = r.m_RampReport;
        const CStepTestReport& step = r.m_StepTestReport;
        const CPSTReport& pst = r.m_PSTReport;
        const CHDRLReport& hdrl = r.m_HDRLReport;
        // The text members in a fixed order, so two calls line up element by element and a changed
        // member shows at its own place.
        QStringList all = texts({ &ramp.m_strTag, &ramp.m_strStartPosition, &ramp.m_strStopPosition,
            &ramp.m_strHoldTime, &ramp.m_strTestDuration, &ramp.m_strSpare, &ramp.m_strSpringRate,
            &ramp.m_strSpringInitial, &ramp.m_strSpringFinal, &ramp.m_strStrokeLength, &ramp.m_strActuatorSize,
            &ramp.m_strActuatorSizeUnit, &ramp.m_strStrokeLengthUnit, &ramp.m_strSpringRateUnit,
            &ramp.m_strSpringPressureUnit, &step.m_strStartPosition, &step.m_strStopPosition, &step.m_strHoldTime,
            &step.m_strPressureAxisTitle, &step.m_strTag, &step.m_strSpare, &pst.m_strStartPosition,
            &pst.m_strStopPosition, &pst.m_strTimeToTarget, &pst.m_strTestDuration, &pst.m_strBreakAwayTime,
            &pst.m_strBreakAwayPressure, &pst.m_strBreakAwayUnit, &pst.m_strTimeToTargetResult, &pst.m_strResult,
            &pst.m_strTag, &pst.m_strSpare, &hdrl.m_strTag, &hdrl.m_strSpare, &hdrl.m_strPosSettlingTime,
            &hdrl.m_strRepeatAverage, &hdrl.m_strRepeatMaximum, &hdrl.m_strHysDeadAverage, &hdrl.m_strHysDeadMaximum,
            &hdrl.m_strLinearError });
        // The unit numbers and flags come after the texts, each written as a decimal number.
        for (int byte : { ramp.m_nPressureUnit, ramp.m_nLengthUnit, ramp.m_bBiDirectional, ramp.m_bSingleActing,
                 ramp.m_bPressureSensor, ramp.m_bPressureData, step.m_nPressureUnit, step.m_bSingleActing,
                 step.m_bPressureSensor, step.m_bPressureData, pst.m_nPressureUnit, pst.m_nResult, pst.m_bSingleActing,
                 pst.m_bPressureSensor })
            all << QString::number(byte);
        return all;
    }

    // Results the pages and their records hold from earlier tests.
    void givePagesResults()
    {
        // Twelve points on each page's Position channel: the ramp rises from 20 to 31, the step
        // holds 20 for x 0 to 5 and then 60, the partial stroke falls from 80 to 69, and the HDRL
        // goes 0, 4, ... 44. points() expects 12 after printing, so a print that adds or clears
        // points fails.
        for (int x = 0; x < 12; ++x) {
            ramp().plot()->ChannelByName(QStringLiteral("Position"))->AddXY(x, 20 + x);
            step().plot()->ChannelByName(QStringLiteral("Position"))->AddXY(x, x < 6 ? 20 : 60);
            pst().plot()->ChannelByName(QStringLiteral("Position"))->AddXY(x, 80 - x);
            hdrl().plot()->ChannelByName(QStringLiteral("Position"))->AddXY(x, x * 4);
        }
        // The records get values other than their defaults, so a print that overwrote them would
        // change what records() returns.
        ReportRecords& r = app().records();
        r.m_RampReport.m_strStartPosition = AutoString("33");
        r.m_RampReport.m_strSpringRate = AutoString("12.5");
        r.m_RampReport.m_bPressureData = 1;
        r.m_RampReport.m_bSingleActing = 1;
        r.m_StepTestReport.m_strHoldTime = AutoString("9");
        r.m_StepTestReport.m_bPressureSensor = 1;
        r.m_PSTReport.m_strResult = AutoString("Pass");
        r.m_PSTReport.m_strBreakAwayUnit = AutoString("psi");
        r.m_HDRLReport.m_strLinearError = AutoString("0.75");
        // The ramp page's spring figures; 41.5 is the spring rate the K40 case expects to see
        // printed.
        ramp().setWindowText(CRampTest::SpringRateEdit, QStringLiteral("41.5"));
        ramp().setWindowText(CRampTest::SpringInitialEdit, QStringLiteral("6.25"));
        ramp().setWindowText(CRampTest::SpringFinalEdit, QStringLiteral("18.75"));
    }
    // How many points the page's Position channel holds.
    int points(const IPlotPtr& plot) { return plot->ChannelByName(QStringLiteral("Position"))->Count(); }

    // Print Report pressed, the PDF saved as `pdf`, no printing.
    void print(const QString& pdf)
    {
        // The file answer is matched by the dialog's title; the No that follows asks for the PDF
        // only, with no printing.
        prompts().answerFile(pdf, QStringLiteral("Save MultiTest Report As"));
        prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
        click(D::PrintButton);
    }

    QString fieldText(const char* key)
    {
        // The layout is fetched again on each call, so the field is read from the report as last
        // laid out. A missing key gives "<no such field>", which matches neither "NA" nor an empty
        // text.
        m_document = hub().report()->layoutDocument();
        const ReportPageItem* item = m_document.find(QString::fromLatin1(key));
        return item ? item->text : QStringLiteral("<no such field>");
    }
    bool pictured(const char* key)
    {
        // True only when the field exists and holds a picture that is not null.
        m_document = hub().report()->layoutDocument();
        const ReportPageItem* item = m_document.find(QString::fromLatin1(key));
        return item && !item->picture.isNull();
    }
    // The pictures the report holds, by the names they were taken under.
    QStringList picturesWritten()
    {
        QStringList placed;
        // Walks FieldOfPicture in table order, so the list comes out in that order and can be
        // compared with a list in the same order.
        for (const auto& [file, key] : FieldOfPicture) {
            if (pictured(key))
                placed << QString::fromLatin1(file);
        }
        return placed;
    }
    std::vector<Prompts::FileDialog> fileDialogs()
    {
        std::vector<Prompts::FileDialog> dialogs;
        // Keeps only the file-dialog records; an empty result means no save dialog was offered.
        for (const ScriptedPrompts::Record& record : prompts().records()) {
            if (record.kind == ScriptedPrompts::Kind::File)
                dialogs.push_back(record.dialog);
        }
        return dialogs;
    }
    // The plots' titles (their views) and whether each screen bar shows:
    // ramp, step, partial stroke, HDRL.
    QStringList views()
    {
        QStringList out;
        // The ramp page's plot is reached through query<Plot>(), the other three directly. Each
        // entry is the plot's title, with " (no bar)" added when screen bar 0 is hidden.
        for (const IPlotPtr& plot : { ramp().plot().query<Plot>(), step().plot(), pst().plot(), hdrl().plot() })
            out << plot->GetTitle() + (plot->ScreenBar(0)->GetVisible() ? QString() : QStringLiteral(" (no bar)"));
        return out;
    }

    // Set by showHubWithOwnFolder.
    QString m_folder;
    // Filled by fieldText, pictured and the picture test.
    ReportDocument m_document;
    // `recorded` saved as a ramp file named `name`, saying it was recorded
    // on `model`, its position going from 20 % at 0 s to 80 % at `seconds`.
    QString savedRampFile(CRampReport recorded, double seconds, const char* name, uint8_t model)
    {
        // The plot lives on this function's stack and `plot` only wraps its address, so both are
        // gone when the file has been saved.
        XYPlot source;
        const IXYPlotPtr plot(&source);
        // The plot is configured and given the record's channels before any point is added to its
        // Position channel.
        ConfigureRampPlotControl(plot);
        recorded.SetupRampPlotChannels(plot);
        // Two points: 20 % at 0 s and 80 % at `seconds`.
        source.ChannelByName(QStringLiteral("Position"))->AddXY(0, 20);
        source.ChannelByName(QStringLiteral("Position"))->AddXY(seconds, 80);
        ResultModelChannel::write(plot.query<Plot>(), model);
        const QString file = tempPath(QString::fromLatin1(name));
        // The file name is queued before SaveRamp, which asks for it.
        prompts().answerFile(file);
        recorded.SaveRamp(plot);
        return file;
    }
};

TEST_F(MultiTestPrintTest, TestsLeftOutPrintNAAndKeepTheirPlotsAndRecords)
{
    // The program folder is the K90's, the default path.
    showHubWithOwnFolder();
    givePagesResults();
    tick(D::HDRLBox);
    // The HDRL page put in its HDR view and the step page in its pressure view, before going back
    // to the hub.
    select(HDRLCode);
    hdrl().OnHDRView();
    step().ShowPressureView(false);
    select(DiagnosticCode);
    // The views expected after printing: as now, except the HDRL plot, which printing takes
    // through its views and leaves in its first, titled "Position vs. Time" with its bar shown.
    QStringList viewsAfter = views();
    viewsAfter[3] = QStringLiteral("Position vs. Time");
    const QStringList before = records();
    const QString pdf = tempPath(QStringLiteral("multi.pdf"));
    // Only the HDRL box is ticked, so the ramp, step and partial stroke sections are left out.
    print(pdf);

    EXPECT_EQ(records(), before) << "the application's records are as they were";
    EXPECT_EQ(points(ramp().plot().query<Plot>()), 12);
    EXPECT_EQ(points(step().plot()), 12);
    EXPECT_EQ(points(pst().plot()), 12);
    EXPECT_EQ(points(hdrl().plot()), 12);
    // Every value field of the three sections left out prints "NA".
    for (const char* key :
        { "StartPosn", "StopPosn", "HoldTime", "TestDuration", "SpRateValue", "SpInitValue", "SpFinValue",
            "StepStartPosn", "StepStopPosn", "StepHoldTime", "PSTStartPosn", "PSTStopPosn", "PSTTimeTargetValue",
            "PSTTestDuration", "PSTStartPosn1", "PSTPressureValue", "TimeTargetValueInfo", "PSTResultValue" })
        EXPECT_EQ(fieldText(key), QStringLiteral("NA")) << key;
    // Their unit fields print nothing.
    for (const char* key : { "SpRateUnit", "SpInitUnit", "BwUnits" })
        EXPECT_EQ(fieldText(key), QString()) << key;
    // The HDRL section as the HDRL page shows it.
    EXPECT_EQ(fieldText("lblPosSettlingTimeValue"), hdrl().windowText(CHDRLTest::SettlingEdit));
    EXPECT_EQ(fieldText("lblAverageValue"), hdrl().windowText(CHDRLTest::HysDeadAverageEdit));
    EXPECT_EQ(fieldText("lblLinearErrorValue"), hdrl().windowText(CHDRLTest::LinearityEdit));
    const QString text = ReportTestSupport::pdfText(pdf).simplified();
    // simplified() turns the PDF's line breaks into single spaces, so each "NA" on its own shows
    // as " NA "; ten or more are expected.
    EXPECT_GE(text.count(QStringLiteral(" NA ")), 10) << text.toStdString();
    // No run measured the HDRL page's figures: each prints no value, as on the page.
    for (const char* key :
        { "lblAverageValue", "lblMaximumValue", "lblAverageValueReapt", "lblMaximumValueReapt", "lblLinearErrorValue" })
        EXPECT_EQ(fieldText(key), QStringLiteral("-")) << key;
    // Each figure prints "-" for its average and its maximum, so the label is followed by two
    // dashes.
    for (const char* line :
        { "Hysteresis + Deadband (%): - -", "Repeatability (%): - -", "Linearity Error (%): - Position Settling" })
        EXPECT_TRUE(text.contains(QString::fromLatin1(line))) << line << "\n" << text.toStdString();

    // Only the HDRL test's pictures: the tests left out print none.
    EXPECT_EQ(picturesWritten(), QStringList({ "HDRControl.bmp", "HDRHDR.bmp", "HDRLin.bmp" }));
    // The HDRL plot is back in its first view; the plots of the tests left
    // out were not touched.
    EXPECT_EQ(views(), viewsAfter);
    // Printing makes no Plot that stays behind as a child of the hub.
    EXPECT_TRUE(hub().findChildren<Plot*>().isEmpty()) << "no scratch plot is left behind";
}

TEST_F(MultiTestPrintTest, TickedTestsWithNothingRunOrLoadedPrintNoReport)
{
    // Every section would say "NA": there is no result to print, and no
    // report of one is made.
    showHubWithOwnFolder();
    // All four boxes ticked, but the pages were given no results and nothing was run or loaded.
    for (int box : { D::RampBox, D::StepBox, D::PSTBox, D::HDRLBox })
        tick(box);
    click(D::BidirectionalBox);
    // Prompt records and device requests are cleared so what is checked after the click comes only
    // from the print.
    prompts().clearRecords();
    device().clearRequests();
    prompts().answerMessage(
        Prompts::IdOk, QStringLiteral("There is no result to print. Run the test or load a file first."));
    click(D::PrintButton);
    // The one prompt is the message answered above.
    EXPECT_EQ(prompts().records().size(), 1u);
    EXPECT_TRUE(fileDialogs().empty());
    // The device was not read for the report's header.
    EXPECT_TRUE(device().requests().empty()) << "no header read for a report";
    // The log holds the line once.
    EXPECT_EQ(logTexts().count(QStringLiteral("CDiagnosticsMain PrintMultiTestReport: no result to print")), 1);
}

// A test's section of the report: its value, unit and date fields and its pictures.
struct Section {
    // Used in the row's trace and its name.
    const char* name;
    // The hub's box that ticks this test.
    int box;
    // Fields that print "NA" when the section has no result.
    std::vector<const char*> values;
    // Fields that print nothing when the section has no result.
    std::vector<const char*> units;
    // The section's date field.
    const char* date;
    // The section's picture fields; all four sections list ten, the ten of FieldOfPicture.
    std::vector<const char*> pictures;
};
// Ramp: ten values, five units, four pictures. Step: three values, no unit, two pictures. Partial
// stroke: eight values, one unit, one picture. HDRL: six values, no unit, three pictures.
const Section Sections[] = {
    { "ramp", CDiagnosticsMain::RampBox,
        { "StartPosn", "StopPosn", "HoldTime", "TestDuration", "BiDirValue", "SpRateValue", "SpInitValue", "SpFinValue",
            "StLenValue", "ActSizeValue" },
        { "SpRateUnit", "SpInitUnit", "SpFinUnit", "StLenUnit", "ActSizeUnit" }, "lblTestDateResult",
        { "RampGrph", "RampGrph2", "RampGrph3", "RampGrph4" } },
    { "step", CDiagnosticsMain::StepBox, { "StepStartPosn", "StepStopPosn", "StepHoldTime" }, {},
        "SteplblTestDateResult", { "StepRampGrph", "StepRampGrph2" } },
    { "partial stroke", CDiagnosticsMain::PSTBox,
        { "PSTStartPosn", "PSTStopPosn", "PSTTimeTargetValue", "PSTTestDuration", "PSTStartPosn1", "PSTPressureValue",
            "TimeTargetValueInfo", "PSTResultValue" },
        { "BwUnits" }, "PSTlblTestDateResult", { "PSTRampGrph" } },
    { "HDRL", CDiagnosticsMain::HDRLBox,
        { "lblAverageValue", "lblMaximumValue", "lblAverageValueReapt", "lblMaximumValueReapt", "lblLinearErrorValue",
            "lblPosSettlingTimeValue" },
        {}, "HDRLlblTestDateResult", { "HDRLRampGrph", "HDRLRampGrph2", "HDRLRampGrph3" } },
};

// Each row pairs a device path with the one section ticked.
class MultiTestPrintOfEachSection : public MultiTestPrintTest,
                                    public ::testing::WithParamInterface<std::tuple<const char*, Section>>
{
};

TEST_P(MultiTestPrintOfEachSection, ASectionWithoutAResultPrintsNoValueNoDateAndNoPicture)
{
    // One test printed, each in turn, on either model: every other section
    // prints "NA" for its values (the ramp's direction too, never "No"), no
    // unit, no date and no picture, not even an empty plot with its axes.
    const char* path = std::get<0>(GetParam());
    const Section& shown = std::get<1>(GetParam());
    // The trace names the path and section, so a failure says which row it came from.
    SCOPED_TRACE(std::string(path) + ", the " + shown.name + " test printed");
    showHubWithOwnFolder(path);
    givePagesResults();
    tick(shown.box);
    const QString pdf = tempPath(QStringLiteral("one test.pdf"));
    print(pdf);

    // Counts every picture field that holds a picture, the printed section's too, to compare with
    // the pictures in the PDF.
    int pictures = 0;
    for (const Section& other : Sections) {
        for (const char* key : other.pictures) {
            // Only the sections not ticked must hold no picture; the ticked one may hold all or
            // some of its pictures.
            if (other.box != shown.box) {
                EXPECT_FALSE(pictured(key)) << key;
            }
            pictures += pictured(key) ? 1 : 0;
        }
        // The ticked section's values, units and date are not checked here: it printed its page's
        // results.
        if (other.box == shown.box)
            continue;
        for (const char* key : other.values)
            EXPECT_EQ(fieldText(key), QStringLiteral("NA")) << key;
        for (const char* key : other.units)
            EXPECT_EQ(fieldText(key), QString()) << key;
        EXPECT_EQ(fieldText(other.date), QString()) << other.date;
    }
    // The first picture of the ticked section is always present.
    EXPECT_TRUE(pictured(shown.pictures.front())) << "the printed test's own picture";
    // The PDF holds the printed test's pictures and nothing in place of the others'.
    EXPECT_EQ(ReportTestSupport::pdfPictures(pdf), pictures);
    // No picture field of the laid-out report is an empty frame.
    EXPECT_EQ(ReportPictures::emptyFrames(hub().report()->layoutDocument()), QStringList());
    const QString text = ReportTestSupport::pdfText(pdf).simplified();
    // With the ramp left out, its direction prints "NA" and never "No".
    if (shown.box != D::RampBox) {
        EXPECT_TRUE(text.contains(QStringLiteral("Bi-Directional: NA"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Bi-Directional: No"))) << text.toStdString();
    }
    // The application is dropped and STROKEWISE_HOME cleared before the row ends.
    m_app.reset();
    qunsetenv("STROKEWISE_HOME");
}

INSTANTIATE_TEST_SUITE_P(BothModels, MultiTestPrintOfEachSection,
    ::testing::Combine(::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"), ::testing::ValuesIn(Sections)),
    [](const ::testing::TestParamInfo<std::tuple<const char*, Section>>& info) {
        // Named by the model of the path and the section printed.
        return rowName(modelOf(std::get<0>(info.param)) + " the " + std::get<1>(info.param).name + " test printed");
    });

TEST_F(MultiTestPrintTest, TheRampSectionComesFromTheRampPageAndTheHubsDirectionBox)
{
    // Each case: the device, whether the hub's direction box is ticked, the value given to both
    // the device and the application's flag, the spring rate expected in print, the number of
    // pictures, and the model named in the PDF.
    const struct {
        const char* path;
        bool bidirectional;
        uint8_t sensor;
        const char* springRate;
        int pictures;
        const char* model;
    } cases[] = {
        // The HDRL test is left out: no picture of it.
        { K90Path, false, 0, " - ", 4, "K90 positioner" },
        { K40Path, true, 1, "41.5", 7, "K40 positioner" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        showHubWithOwnFolder(c.path);
        givePagesResults();
        // The device byte and the application's flag get the same value, so the two agree.
        device(c.path).setMiscByte(0x82, c.sensor);
        data().PressureSensorFlag = c.sensor;
        tick(D::RampBox);
        tick(D::StepBox);
        tick(D::PSTBox);
        // The box starts unticked after showHub, so it is clicked only for the case that wants it
        // ticked.
        if (c.bidirectional)
            click(D::BidirectionalBox);
        // The ramp page shows its own settings; its own direction box does not count.
        ramp().setWindowText(CRampTest::StartEdit, QStringLiteral("15"));
        ramp().setWindowText(CRampTest::StopEdit, QStringLiteral("85"));
        // The ramp page's own box is set the other way from the hub's, so a direction taken from
        // the page prints wrong.
        ramp().controlAs<QAbstractButton>(CRampTest::BidirectionalBox)->setChecked(!c.bidirectional);
        step().setWindowText(CStepTest::HoldEdit, QStringLiteral("7"));
        pst().setWindowText(CPartialStrokeTest::TimeToTargetEdit, QStringLiteral("4.99"));
        // The step and ramp plots moved off their first views; after printing they are back at
        // "Ramp Test" and "Step Test".
        step().ShowPressureView(false);
        ramp().ShowSignalsVsCommandView(false);
        const QStringList viewsBefore = views();
        const QStringList before = records();
        // For the K40, AllTestReport.xml is removed from the folder, so its print must not need
        // that file.
        if (c.path == K40Path)
            QFile::remove(m_folder + QStringLiteral("AllTestReport.xml"));
        const QString pdf = tempPath(QStringLiteral("ramp.pdf"));
        print(pdf);
        EXPECT_EQ(records(), before);
        EXPECT_EQ(fieldText("StartPosn"), QStringLiteral("15"));
        EXPECT_EQ(fieldText("StopPosn"), QStringLiteral("85"));
        // The direction printed is the hub's box, not the page's.
        EXPECT_EQ(fieldText("BiDirValue"), c.bidirectional ? QStringLiteral("Yes") : QStringLiteral("No"));
        // The spring rate always prints the case's text. Initial and final match it only one way:
        // for the K90 all three print " - ", while for the K40 only the rate is 41.5, the others
        // 6.25 and 18.75.
        for (const char* key : { "SpRateValue", "SpInitValue", "SpFinValue" })
            EXPECT_EQ(fieldText(key) == QString::fromLatin1(c.springRate),
                key == std::string("SpRateValue") || !c.bidirectional)
                << key;
        EXPECT_EQ(fieldText("SpRateUnit"), ramp().windowText(CRampTest::SpringRateUnit));
        EXPECT_EQ(fieldText("SpInitUnit"), ramp().windowText(CRampTest::SpringInitialUnit));
        EXPECT_EQ(fieldText("StLenValue"), ramp().windowText(CRampTest::StrokeLengthEdit));
        EXPECT_EQ(fieldText("ActSizeUnit"), ramp().windowText(CRampTest::ActuatorSizeUnit));
        EXPECT_EQ(fieldText("StepHoldTime"), QStringLiteral("7"));
        EXPECT_EQ(fieldText("PSTTimeTargetValue"), QStringLiteral("4.99"));
        EXPECT_EQ(fieldText("PSTResultValue"), pst().windowText(CPartialStrokeTest::ResultEdit));
        EXPECT_EQ(fieldText("lblPosSettlingTimeValue"), QStringLiteral("NA"));
        // The names of the pictures are printed when the count is wrong.
        EXPECT_EQ(picturesWritten().size(), c.pictures) << picturesWritten().join(' ').toStdString();
        // The fourth ramp picture only when the flag is set and the run is both ways.
        EXPECT_EQ(picturesWritten().contains(QStringLiteral("RampTest4.bmp")), c.sensor && c.bidirectional);
        EXPECT_EQ(pictured("RampGrph2"), c.sensor != 0);
        EXPECT_EQ(pictured("StepRampGrph2"), c.sensor != 0);
        const QString text = ReportTestSupport::pdfText(pdf).simplified();
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.model))) << text.toStdString();
        // The ramp page keeps its twelve points.
        EXPECT_EQ(points(ramp().plot().query<Plot>()), 12);
        EXPECT_EQ(views(),
            QStringList({ QStringLiteral("Ramp Test"), QStringLiteral("Step Test"), viewsBefore[2], viewsBefore[3] }));
        // Dropped and cleared, so the next case's showHubWithOwnFolder starts from a new
        // application.
        m_app.reset();
        qunsetenv("STROKEWISE_HOME");
    }
}

// A file recorded one way with the hub's box ticked, and one recorded
// both ways with it unticked.
struct LoadedRampCase {
    // Whether the file was recorded both ways.
    bool fileBothWays;
    // How the hub's box stands when printing.
    bool hubBox;
    // The lines expected in the PDF text, in this order.
    const char* printed[4]; // direction, spring rate, initial and final
};
// One way with the box ticked prints "No" and a dash for each spring figure; both ways with the
// box unticked prints "Yes" and the file's figures, 6.5 written as 6.50.
const LoadedRampCase LoadedRampCases[] = {
    { false, true, { "Bi-Directional: No", "Spring Rate: - lbs/in.", "Spring Initial: - psi", "Spring Final: - psi" } },
    { true, false,
        { "Bi-Directional: Yes", "Spring Rate: 12.34 lbs/in.", "Spring Initial: 6.50 psi",
            "Spring Final: 18.75 psi" } },
};

class MultiTestPrintOfALoadedRamp : public MultiTestPrintTest,
                                    public ::testing::WithParamInterface<std::tuple<const char*, LoadedRampCase>>
{
};

TEST_P(MultiTestPrintOfALoadedRamp, AfterALoadTheRampSectionPrintsTheLoadedFilesDirectionWhateverTheHubsBox)
{
    const char* path = std::get<0>(GetParam());
    const LoadedRampCase& c = std::get<1>(GetParam());
    SCOPED_TRACE(std::string(path) + (c.fileBothWays ? ", both ways" : ", one way"));
    showHubWithOwnFolder(path);
    // The device's own file, recorded before.
    CRampReport recorded;
    // The tag of the device at the path.
    recorded.m_strTag = AutoString(std::string_view(path) == K90Path ? "PV-101" : "PV-102");
    recorded.m_strStartPosition = AutoString("20");
    recorded.m_strStopPosition = AutoString("80");
    recorded.m_strHoldTime = AutoString("2");
    recorded.m_strTestDuration = AutoString("30");
    recorded.m_bBiDirectional = c.fileBothWays ? 1 : 0;
    // A one-way file holds "0" for each spring figure.
    recorded.m_strSpringRate = AutoString(c.fileBothWays ? "12.34" : "0");
    recorded.m_strSpringInitial = AutoString(c.fileBothWays ? "6.5" : "0");
    recorded.m_strSpringFinal = AutoString(c.fileBothWays ? "18.75" : "0");
    // The model written into the file: 5 for the K90 path, 6 for the other.
    const QString file = savedRampFile(recorded, 30, "recorded.rmp", std::string_view(path) == K90Path ? 5 : 6);

    tick(D::RampBox);
    // Clicked only when the box does not already stand as the case wants.
    if (hubChecked(D::BidirectionalBox) != c.hubBox)
        click(D::BidirectionalBox);
    select(RampTestCode);
    prompts().answerFile(file, QStringLiteral("Open Ramp Test Results"));
    ramp().LoadRampResults();
    // The page's status shows the file was loaded.
    ASSERT_EQ(ramp().windowText(CRampTest::StatusEdit), QStringLiteral("Off line data"));
    select(DiagnosticCode);
    // Loading the file did not move the hub's box.
    ASSERT_EQ(hubChecked(D::BidirectionalBox), c.hubBox);
    const QString pdf = tempPath(QStringLiteral("loaded.pdf"));
    print(pdf);
    const QString text = ReportTestSupport::pdfText(pdf).simplified();
    for (const char* printed : c.printed)
        EXPECT_TRUE(text.contains(QString::fromLatin1(printed))) << printed << "\n" << text.toStdString();
    // Every queued answer was used.
    EXPECT_EQ(prompts().pendingAnswers(), 0);
    m_app.reset();
    qunsetenv("STROKEWISE_HOME");
}

INSTANTIATE_TEST_SUITE_P(BothModels, MultiTestPrintOfALoadedRamp,
    ::testing::Combine(::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"), ::testing::ValuesIn(LoadedRampCases)),
    [](const ::testing::TestParamInfo<std::tuple<const char*, LoadedRampCase>>& info) {
        // Named by model and by how the file was recorded.
        return modelOf(std::get<0>(info.param)) + (std::get<1>(info.param).fileBothWays ? "_both_ways" : "_one_way");
    });

TEST_F(MultiTestPrintTest, AfterAStopTheTestThatCompletedPrintsAsRunWithItsOwnDevicesValues)
{
    // The K40, whose ramp page showed another device's file before the run:
    // stroke 1.5 and size 100.
    showHubWithOwnFolder(K40Path);
    // Another device's file: tag PV-101, stroke 1.5, size 100.
    CRampReport recorded;
    recorded.m_strTag = AutoString("PV-101");
    recorded.m_strStartPosition = AutoString("20");
    recorded.m_strStopPosition = AutoString("80");
    recorded.m_strHoldTime = AutoString("2");
    recorded.m_strTestDuration = AutoString("3");
    recorded.m_strStrokeLength = AutoString("1.5");
    recorded.m_strActuatorSize = AutoString("100");
    const QString file = savedRampFile(recorded, 3, "earlier.rmp", 5);
    select(RampTestCode);
    prompts().answerFile(file, QStringLiteral("Open Ramp Test Results"));
    ramp().LoadRampResults();
    // The page shows the loaded stroke, written as 1.50.
    ASSERT_EQ(ramp().windowText(CRampTest::StrokeLengthEdit), QStringLiteral("1.50"));

    // A ramp one way from 30 to 60 completes; the HDRL test after it is stopped.
    select(DiagnosticCode);
    tick(D::RampBox);
    tick(D::HDRLBox);
    fillParameters();
    // The run's ramp goes from 30 to 60 one way.
    setText(D::RampStartEdit, "30");
    setText(D::RampStopEdit, "60");
    ASSERT_FALSE(hubChecked(D::BidirectionalBox));
    startRun();
    // Once the HDRL test runs, the ramp has ended.
    runUntil([this] { return hdrl().running(); });
    ASSERT_EQ(listed().value(1), QStringLiteral("Ramp test completed"));
    // The HDRL test stopped before it reads anything.
    hdrl().OnStop();
    processEvents();
    ASSERT_TRUE(runEnded());
    ASSERT_FALSE(hubChecked(D::RampBox)) << "the stop unticks every box";

    const QString pdf = tempPath(QStringLiteral("stopped.pdf"));
    print(pdf);
    // The ramp prints the run's positions and direction and this device's stroke and size, 0.75
    // and 50.0, not the loaded file's 1.5 and 100. The stopped HDRL test prints "NA".
    const std::pair<const char*, const char*> fields[] = { { "StartPosn", "30" }, { "StopPosn", "60" },
        { "BiDirValue", "No" }, { "StLenValue", "0.75" }, { "StLenUnit", "in." }, { "ActSizeValue", "50.0" },
        { "ActSizeUnit", "sq.in" }, { "lblPosSettlingTimeValue", "NA" }, { "lblAverageValue", "NA" } };
    for (const auto& [key, text] : fields)
        EXPECT_EQ(fieldText(key), QString::fromLatin1(text)) << key;
    EXPECT_TRUE(pictured("RampGrph"));
    const QString text = ReportTestSupport::pdfText(pdf).simplified();
    // The header names this device and the K40, not the loaded file's tag.
    for (const char* expected : { "DEVICE TAG ID: PV-102", "ACTUATOR INFO", "K40 positioner" })
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();

    // Ticked again by hand and unticked, the box says the ramp is left out:
    // with the HDRL test stopped before any reading no test is ticked to print.
    click(D::RampBox);
    click(D::RampBox);
    const QString leftOut = tempPath(QStringLiteral("left out.pdf"));
    prompts().clearRecords();
    // With no box ticked, a message and no save dialog.
    prompts().answerMessage(Prompts::IdOk, QStringLiteral("There is no result to print. Tick a test to print first."));
    click(D::PrintButton);
    EXPECT_TRUE(fileDialogs().empty());
    // No PDF was written under the name kept for the next print.
    EXPECT_FALSE(QFileInfo::exists(leftOut));
    // Ticked again, the ramp prints as it ran.
    click(D::RampBox);
    print(leftOut);
    // The ramp still prints the run's start, 30.
    EXPECT_EQ(fieldText("StartPosn"), QStringLiteral("30"));
}

TEST_F(MultiTestPrintTest, EachPagesViewGoesIntoItsOwnPictureField)
{
    showHubWithOwnFolder(K40Path);
    givePagesResults();
    // Flag set and both ways on the K40, so each of the ten picture fields is filled.
    device(K40Path).setMiscByte(0x82, 1);
    data().PressureSensorFlag = 1;
    for (int box : { D::RampBox, D::StepBox, D::PSTBox, D::HDRLBox })
        tick(box);
    click(D::BidirectionalBox);
    print(tempPath(QStringLiteral("pictures.pdf")));
    ASSERT_EQ(picturesWritten().size(), 10) << picturesWritten().join(' ').toStdString();
    m_document = hub().report()->layoutDocument();
    // The pages' plots, each checked in the views the calls below put it in.
    Plot& rampPlot = *ramp().plot().get();
    Plot& stepPlot = *step().plot().get();
    Plot& pstPlot = *pst().plot().get();
    Plot& hdrlPlot = *hdrl().plot().get();
    // Each entry pairs a field with a call that puts one page's plot in a view, and that plot. The
    // partial stroke page has one view, so its call does nothing. The result is expected to equal
    // ReportPictures::inOrder(10).
    EXPECT_EQ(ReportPictures::viewsInFields(m_document, rampPlot,
                  {
                      { "RampGrph", [this] { ramp().ShowRampTestView(false); }, &rampPlot },
                      { "RampGrph2", [this] { ramp().ShowPressureVsPositionView(false); }, &rampPlot },
                      { "RampGrph3", [this] { ramp().ShowSignalsVsCommandView(false); }, &rampPlot },
                      { "RampGrph4", [this] { ramp().ShowFrictionThrustView(); }, &rampPlot },
                      { "StepRampGrph", [this] { step().ShowStepView(false); }, &stepPlot },
                      { "StepRampGrph2", [this] { step().ShowPressureView(false); }, &stepPlot },
                      { "PSTRampGrph", [] {}, &pstPlot },
                      { "HDRLRampGrph", [this] { hdrl().OnControlSignalView(); }, &hdrlPlot },
                      { "HDRLRampGrph2", [this] { hdrl().OnHDRView(); }, &hdrlPlot },
                      { "HDRLRampGrph3", [this] { hdrl().OnLinearityView(); }, &hdrlPlot },
                  }),
        ReportPictures::inOrder(10));
}

TEST_F(MultiTestPrintTest, OneReadingOfTheClockNamesThePdfAndASectionWithoutAResultPrintsNoDate)
{
    // The step box ticked, but its page shows no result, and the HDRL page
    // shows points of no run it dated: no section is dated, not even by the
    // day of printing.
    showHubWithOwnFolder();
    tick(D::StepBox);
    tick(D::HDRLBox);
    // One point on the HDRL plot from no run, so that section has points but no date.
    hdrl().plot()->ChannelByName(QStringLiteral("Position"))->AddXY(0, 0);
    // A clock that steps on at each reading; a name and a date read from it at different times
    // would differ.
    ClockThatMovesOnEveryReading movingClock(QDateTime(QDate(2031, 12, 31), QTime(23, 59)));
    const QString pdf = tempPath(QStringLiteral("dated.pdf"));
    prompts().clearRecords();
    prompts().answerFile(pdf, QStringLiteral("Save MultiTest Report As"));
    prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
    // The moving clock is installed only around the print, and the fixture's clock is put back
    // after it.
    TimerService::install(&movingClock);
    hub().PrintMultiTestReport();
    TimerService::install(&clock());
    // The print read the clock at least once.
    ASSERT_GE(movingClock.m_readings, 1);
    ASSERT_EQ(fileDialogs().size(), 1u);
    const Prompts::FileDialog dialog = fileDialogs()[0];
    EXPECT_EQ(dialog.title, QStringLiteral("Save MultiTest Report As"));
    // Named from a reading of the moving clock, which steps on at every reading.
    EXPECT_TRUE(dialog.initialName.startsWith(QStringLiteral("PV-101_MultiTestReport_203")))
        << dialog.initialName.toStdString();
    // No section is dated, not even with the day of printing.
    for (const char* key :
        { "lblTestDateResult", "SteplblTestDateResult", "PSTlblTestDateResult", "HDRLlblTestDateResult" })
        EXPECT_EQ(fieldText(key), QString()) << key;
    // The label by the date fields is still printed.
    EXPECT_EQ(fieldText("lblTestDate"), QStringLiteral("Test Date:"));
    EXPECT_TRUE(QFileInfo::exists(pdf));
}

TEST_F(MultiTestPrintTest, ADefinitionWithoutAPictureFieldGivesOnlyItsMessage)
{
    showHubWithOwnFolder();
    givePagesResults();
    tick(D::HDRLBox);
    // The K90's definition in the test's own folder.
    const QString definition = m_folder + QStringLiteral("AllTestReport.xml");
    QFile file(definition);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray xml = file.readAll();
    file.close();
    // The key is checked first, so the replacement below does change the definition.
    ASSERT_TRUE(xml.contains("key=\"HDRLRampGrph3\""));
    // The linearity picture's field is renamed, so the definition lacks that field.
    xml.replace("key=\"HDRLRampGrph3\"", "key=\"Other\"");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(xml);
    file.close();
    // The HDRL plot put in its linearity view before printing.
    hdrl().OnLinearityView();
    const QStringList before = records();
    prompts().clearRecords();
    // The expected message names the definition's path and the field it lacks.
    prompts().answerMessage(Prompts::IdOk,
        QStringLiteral("Report Definition file could not be found/matched.\n\n")
            + tempPath(QStringLiteral("program/Dependencies/AllTestReport.xml"))
            + QStringLiteral("\nNo field \"HDRLRampGrph3\" in section \"Detail\""));
    click(D::PrintButton);
    // Only that message: no save dialog came before or after it.
    ASSERT_EQ(prompts().records().size(), 1u);
    EXPECT_EQ(prompts().records()[0].kind, ScriptedPrompts::Kind::Message);
    EXPECT_EQ(prompts().records()[0].message.caption, QStringLiteral("MULTI-TEST REPORT"));
    // After the failed print, the HDRL plot is back in its first view with its bar shown.
    EXPECT_EQ(hdrl().plot()->GetTitle(), QStringLiteral("Position vs. Time"));
    EXPECT_TRUE(hdrl().plot()->ScreenBar(0)->GetVisible());
    // The records are as they were, and no scratch plot is left behind.
    EXPECT_EQ(records(), before);
    EXPECT_TRUE(hub().findChildren<Plot*>().isEmpty());
}

TEST_F(MultiTestPrintTest, AfterAFullRunTheReportShowsWhatThePagesShow)
{
    runAllFourTests();
    // The run's list holds nine lines.
    ASSERT_EQ(listed().size(), 9) << listed().join(QLatin1Char('|')).toStdString();
    const QString pdf = tempPath(QStringLiteral("full.pdf"));
    print(pdf);
    const QString text = ReportTestSupport::pdfText(pdf).simplified();
    // The report's heading, the device's tag, the ramp heading, and the texts the step, partial
    // stroke and HDRL pages show.
    QStringList expected { QStringLiteral("MULTI-TEST REPORT"), QStringLiteral("DEVICE TAG ID: PV-101"),
        QStringLiteral("Ramp Test Settings") };
    for (int id : { CStepTest::StartEdit, CStepTest::StopEdit, CStepTest::HoldEdit })
        expected << step().windowText(id);
    for (int id : { CPartialStrokeTest::StartEdit, CPartialStrokeTest::StopEdit, CPartialStrokeTest::TimeToTargetEdit,
             CPartialStrokeTest::BreakAwayTimeEdit, CPartialStrokeTest::ResultEdit })
        expected << pst().windowText(id).trimmed();
    for (int id : { CHDRLTest::HysDeadAverageEdit, CHDRLTest::RepeatMaximumEdit, CHDRLTest::LinearityEdit,
             CHDRLTest::SettlingEdit })
        expected << hdrl().windowText(id).trimmed();
    for (const QString& e : expected) {
        // An empty expected text would always be contained, so each one must not be empty.
        EXPECT_FALSE(e.isEmpty());
        EXPECT_TRUE(text.contains(e)) << e.toStdString() << "\n" << text.toStdString();
    }
    // The values fillParameters set for the run.
    EXPECT_EQ(fieldText("PSTTimeTargetValue"), QStringLiteral("4.99"));
    EXPECT_EQ(fieldText("StepHoldTime"), QStringLiteral("5"));
    EXPECT_EQ(fieldText("HoldTime"), QStringLiteral("2"));
}

TEST_F(MultiTestPrintTest, AfterAFullRunTheReportKeepsTheSettingsEachTestRanWithWhateverIsTypedSince)
{
    runAllFourTests();
    ASSERT_EQ(listed().size(), 9) << listed().join(QLatin1Char('|')).toStdString();
    // The next run's settings typed into the hub and into every test page.
    const std::pair<int, const char*> hubTexts[] = { { D::RampStartEdit, "30" }, { D::RampStopEdit, "50" },
        { D::RampHoldEdit, "3" }, { D::RampDurationEdit, "15" }, { D::StepStartEdit, "25" }, { D::StepStopEdit, "55" },
        { D::StepHoldEdit, "7" }, { D::PSTStartEdit, "90" }, { D::PSTStopEdit, "70" }, { D::PSTTimeToTargetEdit, "3" },
        { D::PSTDurationEdit, "20" }, { D::SettlingEdit, "9" } };
    for (const auto& [edit, text] : hubTexts)
        setText(edit, text);
    const struct {
        FormPage* page;
        int edit;
    } pageEdits[] = { { &ramp(), CRampTest::StartEdit }, { &ramp(), CRampTest::StopEdit },
        { &ramp(), CRampTest::HoldEdit }, { &ramp(), CRampTest::DurationEdit }, { &step(), CStepTest::StartEdit },
        { &step(), CStepTest::StopEdit }, { &step(), CStepTest::HoldEdit }, { &pst(), CPartialStrokeTest::StartEdit },
        { &pst(), CPartialStrokeTest::StopEdit }, { &pst(), CPartialStrokeTest::TimeToTargetEdit },
        { &pst(), CPartialStrokeTest::DurationEdit }, { &hdrl(), CHDRLTest::SettlingEdit } };
    // Each page's edits typed over with "33".
    for (const auto& e : pageEdits)
        e.page->setWindowText(e.edit, QStringLiteral("33"));

    print(tempPath(QStringLiteral("typed.pdf")));
    // The fields print the settings the run used, not the texts typed since.
    const std::pair<const char*, const char*> ranWith[] = { { "StartPosn", "20" }, { "StopPosn", "40" },
        { "HoldTime", "2" }, { "TestDuration", "10" }, { "StepStartPosn", "20" }, { "StepStopPosn", "60" },
        { "StepHoldTime", "5" }, { "PSTStartPosn", "80" }, { "PSTStopPosn", "65" }, { "PSTTimeTargetValue", "4.99" },
        { "PSTTestDuration", "12" }, { "lblPosSettlingTimeValue", "6" } };
    for (const auto& [field, text] : ranWith)
        EXPECT_EQ(fieldText(field), QString::fromLatin1(text)) << field;
}

TEST_F(MultiTestPrintTest, EveryValueFieldTakesItsOwnPageText)
{
    showHubWithOwnFolder();
    for (int box : { D::RampBox, D::StepBox, D::PSTBox, D::HDRLBox })
        tick(box);
    click(D::BidirectionalBox);
    // Results given after the boxes are ticked, so every section prints its page's texts.
    givePagesResults();
    // Each shown text differs from every other, so a value taken from the
    // neighbouring edit or label shows in the wrong field.
    const struct {
        FormPage* page;
        int id;
        const char* field;
    } shown[] = {
        { &ramp(), CRampTest::StartEdit, "StartPosn" },
        { &ramp(), CRampTest::StopEdit, "StopPosn" },
        { &ramp(), CRampTest::HoldEdit, "HoldTime" },
        { &ramp(), CRampTest::DurationEdit, "TestDuration" },
        { &ramp(), CRampTest::SpringRateEdit, "SpRateValue" },
        { &ramp(), CRampTest::SpringRateUnit, "SpRateUnit" },
        { &ramp(), CRampTest::SpringInitialEdit, "SpInitValue" },
        { &ramp(), CRampTest::SpringInitialUnit, "SpInitUnit" },
        { &ramp(), CRampTest::SpringFinalEdit, "SpFinValue" },
        { &ramp(), CRampTest::StrokeLengthEdit, "StLenValue" },
        { &ramp(), CRampTest::StrokeLengthUnit, "StLenUnit" },
        { &ramp(), CRampTest::ActuatorSizeEdit, "ActSizeValue" },
        { &ramp(), CRampTest::ActuatorSizeUnit, "ActSizeUnit" },
        { &step(), CStepTest::StartEdit, "StepStartPosn" },
        { &step(), CStepTest::StopEdit, "StepStopPosn" },
        { &step(), CStepTest::HoldEdit, "StepHoldTime" },
        { &pst(), CPartialStrokeTest::StartEdit, "PSTStartPosn" },
        { &pst(), CPartialStrokeTest::StopEdit, "PSTStopPosn" },
        { &pst(), CPartialStrokeTest::TimeToTargetEdit, "PSTTimeTargetValue" },
        { &pst(), CPartialStrokeTest::DurationEdit, "PSTTestDuration" },
        { &pst(), CPartialStrokeTest::BreakAwayTimeEdit, "PSTStartPosn1" },
        { &pst(), CPartialStrokeTest::BreakAwayPressureEdit, "PSTPressureValue" },
        { &pst(), CPartialStrokeTest::PressureUnitLabel, "BwUnits" },
        { &pst(), CPartialStrokeTest::TimeToTargetResultEdit, "TimeTargetValueInfo" },
        { &pst(), CPartialStrokeTest::ResultEdit, "PSTResultValue" },
        { &hdrl(), CHDRLTest::HysDeadAverageEdit, "lblAverageValue" },
        { &hdrl(), CHDRLTest::HysDeadMaximumEdit, "lblMaximumValue" },
        { &hdrl(), CHDRLTest::RepeatAverageEdit, "lblAverageValueReapt" },
        { &hdrl(), CHDRLTest::RepeatMaximumEdit, "lblMaximumValueReapt" },
        { &hdrl(), CHDRLTest::LinearityEdit, "lblLinearErrorValue" },
        { &hdrl(), CHDRLTest::SettlingEdit, "lblPosSettlingTimeValue" },
    };
    // The 31 page texts become "v1" to "v31" in table order; the pre-increment starts the
    // numbering at 1.
    int k = 0;
    for (const auto& s : shown)
        s.page->setWindowText(s.id, QStringLiteral("v%1").arg(++k));
    // The final value shares the initial value's unit; the final unit label is not printed.
    ramp().setWindowText(CRampTest::SpringFinalUnit, QStringLiteral("not printed"));
    const QString pdf = tempPath(QStringLiteral("fields.pdf"));
    print(pdf);
    // Numbered again from 1, so each field is checked against the text given to its own page
    // control.
    k = 0;
    for (const auto& s : shown)
        EXPECT_EQ(fieldText(s.field), QStringLiteral("v%1").arg(++k)) << s.field;
    // The final spring unit prints the initial unit, which is "v8".
    EXPECT_EQ(fieldText("SpFinUnit"), ramp().windowText(CRampTest::SpringInitialUnit));
    // "Yes" from the hub's box clicked above.
    EXPECT_EQ(fieldText("BiDirValue"), QStringLiteral("Yes"));
}

class MultiTestPrintOnEachModel : public MultiTestPrintTest, public ::testing::WithParamInterface<const char*>
{
};

// Each model's full run, then a print; its drawn plot texts are checked for overlapping labels,
// traces outside their axes and legends printed too small.
TEST_P(MultiTestPrintOnEachModel,
    ThePicturesOfAFullRunKeepTheirLabelsApartAndTheirTracesInsideTheirAxesAndPrintTheirLegendsReadable)
{
    const char* path = GetParam();
    showHubWithOwnFolder(path);
    for (int box : { D::RampBox, D::StepBox, D::PSTBox, D::HDRLBox })
        tick(box);
    fillParameters();
    prompts().answerMessage(Prompts::IdYes, Movement);
    prompts().answerMessage(Prompts::IdCancel, SaveQuestion);
    click(D::StartButton);
    processEvents();
    runUntil([this] { return runEnded(); });
    // Made before the print and read after it.
    DrawnPlotTexts drawn;
    print(tempPath(QStringLiteral("readable.pdf")));
    // At least four plots were painted, each with legend entries.
    EXPECT_GE(drawn.paintings().size(), 4u) << path;
    for (const DrawnPlotTexts::Painting& painting : drawn.paintings())
        EXPECT_FALSE(painting.texts.legendEntries.empty()) << path << " " << painting.plotTitle.toStdString();
    EXPECT_EQ(drawn.faults(), QStringList()) << path;
    EXPECT_EQ(
        ReportPictures::legendsPrintedTooSmall(hub().report()->layoutDocument(), drawn.paintings()), QStringList())
        << path;
}

// One row for each device path, named by its model.
INSTANTIATE_TEST_SUITE_P(BothModels, MultiTestPrintOnEachModel, ::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"),
    [](const ::testing::TestParamInfo<const char*>& info) { return modelOf(info.param); });

} // namespace
