// The multi-test report on its shipped definitions: which pictures it takes
// under which flags, the views the plots are left in, the one reading of the
// clock, and its failures, read back from the PDF.
#include "ReportTestSupport.h"

#include "ClockThatMovesOnEveryReading.h"
#include "controls/PlotPainter.h"
#include "core/GuardedExport.h"
#include "core/PlotConfiguration.h"
#include "multi_test/MultiTestReport.h"
#include "report/RecordingPrintBackend.h"
#include "step/CStepTestReport.h"
#include "ui/HandlerGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

using namespace ReportTestSupport;

namespace
{

// Each picture of the report and the field it goes into.
const std::pair<const char*, const char*> FieldOfPicture[] = { { "RampTest.bmp", "RampGrph" },
    { "RampTest2.bmp", "RampGrph2" }, { "RampTest3.bmp", "RampGrph3" }, { "RampTest4.bmp", "RampGrph4" },
    { "StepTest.bmp", "StepRampGrph" }, { "StepTest2.bmp", "StepRampGrph2" }, { "PstComp.bmp", "PSTRampGrph" },
    { "HDRControl.bmp", "HDRLRampGrph" }, { "HDRHDR.bmp", "HDRLRampGrph2" }, { "HDRLin.bmp", "HDRLRampGrph3" } };

// A fixture with the four records and plots a multi-test report reads, filled with known values,
// plus a private program folder holding both shipped definitions. The tests change flags or views
// from this state before calling generate.
class MultiTestReportTest : public SwTest
{
protected:
    void SetUp() override
    {
        SwTest::SetUp();
        PrintBackend::install(&m_printed);
        m_header.m_strTag = AutoString("PV-101");
        // The parameterized cases change this model value; the other tests keep 5.
        m_header.m_byModel = 5;

        // Each plot is configured and then given its channels by its own record, since the
        // Position lookups below need those channels.
        ConfigureRampPlotControl(IXYPlotPtr(&m_rampPlot));
        m_ramp.SetupRampPlotChannels(IXYPlotPtr(&m_rampPlot));
        ConfigureStepTestPlotControl(IPlotPtr(&m_stepPlot));
        m_step.SetupStepTestPlotChannels(IPlotPtr(&m_stepPlot));
        ConfigurePSTPlotControl(IPlotPtr(&m_pstPlot));
        m_pst.SetupPSTPlotChannels(IPlotPtr(&m_pstPlot));
        ConfigureHDRLPlotControl(IPlotPtr(&m_hdrlPlot));
        m_hdrl.SetupHDRLPlotChannels(IPlotPtr(&m_hdrlPlot));
        // The ramp rises from 20 by 3 per point, the step jumps from 20 to 60 at x = 10, and the
        // partial-stroke trace falls from 80.
        for (int x = 0; x < 20; ++x) {
            m_rampPlot.ChannelByName(QStringLiteral("Position"))->AddXY(x, 20 + 3 * x);
            m_stepPlot.ChannelByName(QStringLiteral("Position"))->AddXY(x, x < 10 ? 20 : 60);
            m_pstPlot.ChannelByName(QStringLiteral("Position"))->AddXY(x, 80 - x);
        }

        m_ramp.m_strStartPosition = AutoString("10");
        m_ramp.m_strStopPosition = AutoString("90");
        m_ramp.m_strHoldTime = AutoString("5");
        m_ramp.m_strTestDuration = AutoString("60");
        m_ramp.m_strSpringRate = AutoString("41.5");
        m_ramp.m_strSpringRateUnit = AutoString("lbs/in.");
        m_ramp.m_strSpringInitial = AutoString("6.25");
        m_ramp.m_strSpringFinal = AutoString("18.75");
        m_ramp.m_strSpringPressureUnit = AutoString("psi");
        m_ramp.m_strStrokeLength = AutoString("1.5");
        m_ramp.m_strStrokeLengthUnit = AutoString("in.");
        m_ramp.m_strActuatorSize = AutoString("46");
        m_ramp.m_strActuatorSizeUnit = AutoString("sq.in");
        // All three ramp flags start at 1; the parameterized cases and some single tests lower
        // them.
        m_ramp.m_bBiDirectional = 1;
        m_ramp.m_bPressureSensor = 1;
        m_ramp.m_bPressureData = 1;
        m_step.m_strStartPosition = AutoString("20");
        m_step.m_strStopPosition = AutoString("60");
        m_step.m_strHoldTime = AutoString("7");
        // Each text pairs with the field at the same index in pstStrings, so both arrays must keep
        // the same order and length.
        const char* pst[] = { "80", "65", "4.99", "12", "1.27", "38.4", "kPa", "3.5", "Pass" };
        AutoString* pstStrings[] = { &m_pst.m_strStartPosition, &m_pst.m_strStopPosition, &m_pst.m_strTimeToTarget,
            &m_pst.m_strTestDuration, &m_pst.m_strBreakAwayTime, &m_pst.m_strBreakAwayPressure,
            &m_pst.m_strBreakAwayUnit, &m_pst.m_strTimeToTargetResult, &m_pst.m_strResult };
        for (size_t k = 0; k < std::size(pst); ++k)
            *pstStrings[k] = AutoString(pst[k]);
        m_hdrl.m_strPosSettlingTime = AutoString("6.5");
        m_hdrl.m_strRepeatAverage = AutoString("0.11");
        m_hdrl.m_strRepeatMaximum = AutoString("0.22");
        m_hdrl.m_strHysDeadAverage = AutoString("0.33");
        m_hdrl.m_strHysDeadMaximum = AutoString("0.44");
        m_hdrl.m_strLinearError = AutoString("0.55");

        // m_folder is joined to file names with no separator in between, so it is used as ending
        // in one.
        m_folder = ownProgramFolder({ "AllTestReport.xml", "AllTestReport_K40.xml" });
    }
    void TearDown() override
    {
        PrintBackend::install(nullptr);
        SwTest::TearDown();
    }

    // The program folder's definition with the field `without` renamed away.
    QString definitionWithout(const QString& without)
    {
        const QString path = m_folder + QStringLiteral("AllTestReport.xml");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray xml = file.readAll();
        file.close();
        // The key must be present, otherwise the replace below would change nothing and the test
        // would not exercise a missing field.
        EXPECT_TRUE(xml.contains(QByteArray("key=\"") + without.toLatin1() + "\""));
        // Every occurrence of the key is renamed, so the definition no longer holds that field
        // under any name.
        xml.replace(QByteArray("key=\"") + without.toLatin1() + "\"", "key=\"Other\"");
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(xml);
        // The QFile is closed by its destructor when the function returns, so the written file is
        // complete before generate reads it.
        return path;
    }

    // Takes the ramp plot separately so a test can pass an empty pointer.
    void generate(const QString& definition, IXYPlotPtr rampPlot)
    {
        GenerateMultiTestReport(m_header, m_ramp, m_step, m_pst, m_hdrl, IPlotPtr(&m_stepPlot), IPlotPtr(&m_pstPlot),
            IPlotPtr(&m_hdrlPlot), rampPlot, IReportPtr(&m_report), IPrinterPtr(&m_printer), AutoString(definition),
            &m_page);
    }
    void generate(const QString& definition = QString())
    {
        // An empty definition means the program folder's AllTestReport.xml.
        generate(definition.isEmpty() ? m_folder + QStringLiteral("AllTestReport.xml") : definition,
            IXYPlotPtr(&m_rampPlot));
    }

    const ReportPageItem* field(const QString& key) const
    {
        // The document is laid out again on every lookup and kept in m_document, because the
        // returned pointer points into it; a pointer is valid only until the next call.
        m_document = m_report.layoutDocument();
        return m_document.find(key);
    }
    QString fieldText(const char* key) const
    {
        const ReportPageItem* item = field(QString::fromLatin1(key));
        // A missing field gives a marker text, so EXPECT_EQ shows the absence instead of comparing
        // against an empty string.
        return item ? item->text : QStringLiteral("<no such field>");
    }
    bool pictured(const char* key) const
    {
        const ReportPageItem* item = field(QString::fromLatin1(key));
        return item && !item->picture.isNull();
    }
    // The pictures the report holds, by the names they were taken under.
    QStringList picturesPlaced() const
    {
        QStringList placed;
        // Walks FieldOfPicture in its own order, so expected lists must be written in that order
        // too.
        for (const auto& [file, key] : FieldOfPicture)
            if (pictured(key))
                placed << QString::fromLatin1(file);
        return placed;
    }
    std::vector<Prompts::FileDialog> fileDialogs()
    {
        std::vector<Prompts::FileDialog> dialogs;
        // Keeps only file-dialog records; message boxes are ignored here.
        for (const ScriptedPrompts::Record& record : prompts().records())
            if (record.kind == ScriptedPrompts::Kind::File)
                dialogs.push_back(record.dialog);
        return dialogs;
    }
    // Checks only that no file dialog was recorded; message boxes are counted separately by each
    // test.
    void expectNoMorePrompts() { EXPECT_TRUE(fileDialogs().empty()); }

    RecordingPrintBackend m_printed;
    ReportControl m_report;
    PrinterControl m_printer;
    QWidget m_page;
    CReportHeader m_header;
    CRampReport m_ramp;
    CStepTestReport m_step;
    CPSTReport m_pst;
    CHDRLReport m_hdrl;
    XYPlot m_rampPlot;
    Plot m_stepPlot;
    Plot m_pstPlot;
    Plot m_hdrlPlot;
    QString m_folder;
    // mutable so the const lookup helpers can store the latest layout.
    mutable ReportDocument m_document;
};

} // namespace

TEST_F(MultiTestReportTest, PrintsEveryRecordAsPassedEachUnderItsOwnDateAndNamesThePdfFromOneReading)
{
    // Each section is dated by its record, whenever the report is printed;
    // a record without a date prints none.
    m_ramp.m_strTestDate = AutoString("1/30/2031");
    m_step.m_strTestDate = AutoString("12/3/2024");
    m_hdrl.m_strTestDate = AutoString("11/22/2030");
    // A clock that changes on every reading, so a second reading would give a name that differs
    // from the first.
    ClockThatMovesOnEveryReading movingClock(QDateTime(QDate(2031, 12, 31), QTime(23, 59)));
    // The moving clock is installed only around generate, and the fixture's clock is put back
    // before any assertion.
    TimerService::install(&movingClock);
    const QString pdf = tempPath(QStringLiteral("Multi.pdf"));
    prompts().answerFile(pdf, QStringLiteral("Save MultiTest Report As"));
    prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));

    generate();
    TimerService::install(&clock());

    ASSERT_EQ(fileDialogs().size(), 1u);
    // The name carries the first reading's hour and minute.
    EXPECT_EQ(fileDialogs()[0].initialName, QStringLiteral("PV-101_MultiTestReport_2031_12_31_23h_59m"));
    // Exactly one reading: any second use of the clock would show up here.
    EXPECT_EQ(movingClock.m_readings, 1);
    // No partial-stroke date was set, so its field is expected to be empty.
    const std::pair<const char*, const char*> dates[]
        = { { "lblTestDateResult", "1/30/2031" }, { "SteplblTestDateResult", "12/3/2024" },
              { "PSTlblTestDateResult", "" }, { "HDRLlblTestDateResult", "11/22/2030" } };
    for (const auto& [key, date] : dates)
        EXPECT_EQ(fieldText(key), QString::fromLatin1(date)) << key;
    // BiDirValue prints "Yes" for the flag 1. The lblAverageValue and lblMaximumValue fields carry
    // the hysteresis texts, the Reapt fields carry the repeatability texts, and PSTStartPosn1
    // carries the breakaway time.
    const std::pair<const char*, const char*> fields[] = { { "TitleLbl", "MULTI-TEST REPORT" },
        { "TestSettingsLbl", "Ramp Test Settings" }, { "lblTestDate", "Test Date:" }, { "StartPosn", "10" },
        { "StopPosn", "90" }, { "HoldTime", "5" }, { "TestDuration", "60" }, { "BiDirValue", "Yes" },
        { "SpRateValue", "41.5" }, { "SpRateUnit", "lbs/in." }, { "SpInitValue", "6.25" }, { "SpInitUnit", "psi" },
        { "SpFinValue", "18.75" }, { "SpFinUnit", "psi" }, { "StLenValue", "1.5" }, { "StLenUnit", "in." },
        { "ActSizeValue", "46" }, { "ActSizeUnit", "sq.in" }, { "StepStartPosn", "20" }, { "StepStopPosn", "60" },
        { "StepHoldTime", "7" }, { "PSTStartPosn", "80" }, { "PSTStopPosn", "65" }, { "PSTTimeTargetValue", "4.99" },
        { "PSTTestDuration", "12" }, { "PSTStartPosn1", "1.27" }, { "PSTPressureValue", "38.4" }, { "BwUnits", "kPa" },
        { "TimeTargetValueInfo", "3.5" }, { "PSTResultValue", "Pass" }, { "lblAverageValue", "0.33" },
        { "lblMaximumValue", "0.44" }, { "lblAverageValueReapt", "0.11" }, { "lblMaximumValueReapt", "0.22" },
        { "lblLinearErrorValue", "0.55" }, { "lblPosSettlingTimeValue", "6.5" } };
    for (const auto& [key, text] : fields)
        EXPECT_EQ(fieldText(key), QString::fromLatin1(text)) << key;
    // Kept for people to look at.
    QFile::remove(artifactPath(QStringLiteral("multi_test_report.pdf")));
    QFile::copy(pdf, artifactPath(QStringLiteral("multi_test_report.pdf")));
    // The step section's date is the one checked in the PDF text.
    const QString text = pdfText(pdf).simplified();
    for (const char* expected :
        { "MULTI-TEST REPORT", "DEVICE TAG ID: PV-101", "Ramp Test Settings", "Test Date: 12/3/2024" })
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
}

namespace
{

// One ramp-flag combination and its expected outcome. `written` lists the pictures expected in the
// report, in FieldOfPicture order, and `biDirValue` is the expected BiDirValue text; singleActing
// defaults to 0 for cases that omit it.
struct RampFlags {
    uint8_t pressureData;
    uint8_t bidirectional;
    uint8_t model;
    QStringList written;
    const char* biDirValue;
    uint8_t singleActing = 0;
};
// Read the cases this way. Pressure data 0 drops RampTest2, RampTest4 and StepTest2. Bidirectional
// 0 drops only RampTest4. On model 6, RampTest4 also needs single acting 1. Bidirectional 2 keeps
// RampTest4 while printing "No".
const RampFlags RampFlagCases[] = {
    { 0, 1, 5,
        { "RampTest.bmp", "RampTest3.bmp", "StepTest.bmp", "PstComp.bmp", "HDRControl.bmp", "HDRHDR.bmp",
            "HDRLin.bmp" },
        "Yes" },
    { 1, 0, 5,
        { "RampTest.bmp", "RampTest2.bmp", "RampTest3.bmp", "StepTest.bmp", "StepTest2.bmp", "PstComp.bmp",
            "HDRControl.bmp", "HDRHDR.bmp", "HDRLin.bmp" },
        "No" },
    // The friction picture is taken on the smaller model too, for a
    // spring-return valve; its double-acting valve's port 2 is the supply,
    // which leaves the thrust unknown, and its page shows no such view.
    { 1, 1, 6,
        { "RampTest.bmp", "RampTest2.bmp", "RampTest3.bmp", "RampTest4.bmp", "StepTest.bmp", "StepTest2.bmp",
            "PstComp.bmp", "HDRControl.bmp", "HDRHDR.bmp", "HDRLin.bmp" },
        "Yes", 1 },
    { 1, 1, 6,
        { "RampTest.bmp", "RampTest2.bmp", "RampTest3.bmp", "StepTest.bmp", "StepTest2.bmp", "PstComp.bmp",
            "HDRControl.bmp", "HDRHDR.bmp", "HDRLin.bmp" },
        "Yes", 0 },
    // Only the value 1 prints as bi-directional; the friction picture asks for "not 0".
    { 1, 2, 5,
        { "RampTest.bmp", "RampTest2.bmp", "RampTest3.bmp", "RampTest4.bmp", "StepTest.bmp", "StepTest2.bmp",
            "PstComp.bmp", "HDRControl.bmp", "HDRHDR.bmp", "HDRLin.bmp" },
        "No" },
};

} // namespace

class MultiTestReportOfEachRampFlags : public MultiTestReportTest, public ::testing::WithParamInterface<RampFlags>
{
};

TEST_P(MultiTestReportOfEachRampFlags, TheRampFlagsDecideWhichPicturesAreTakenAndPlacedOnEitherModel)
{
    const RampFlags& c = GetParam();
    ownTemporaryFolder();
    m_ramp.m_bPressureData = c.pressureData;
    m_ramp.m_bBiDirectional = c.bidirectional;
    m_ramp.m_bSingleActing = c.singleActing;
    // The step record's own flags are not asked.
    m_step.m_bPressureSensor = 0;
    m_step.m_bPressureData = 0;
    m_header.m_byModel = c.model;
    // The save dialog is cancelled and the print question declined, so no PDF is written; only the
    // laid-out document is checked.
    prompts().answerFile(std::nullopt);
    prompts().answerMessage(Prompts::IdNo);

    generate();

    const std::string label = "pressure " + std::to_string(c.pressureData) + " bidirectional "
        + std::to_string(c.bidirectional) + " model " + std::to_string(c.model) + " single acting "
        + std::to_string(c.singleActing);
    EXPECT_EQ(picturesPlaced(), c.written) << label;
    // Every picture taken went again with the report's own folder.
    EXPECT_EQ(leftInTemporaryFolder(), QStringList()) << label;
    EXPECT_EQ(fieldText("BiDirValue"), QString::fromLatin1(c.biDirValue)) << label;
    // No failure box.
    for (const auto& message : prompts().messages())
        EXPECT_FALSE(message.text.startsWith(ExportFailureText::ReportDefinition));
}

INSTANTIATE_TEST_SUITE_P(EachModel, MultiTestReportOfEachRampFlags, ::testing::ValuesIn(RampFlagCases),
    [](const ::testing::TestParamInfo<RampFlags>& info) {
        const RampFlags& c = info.param;
        // Test names may hold only letters, digits and underscores, hence the underscores. Every
        // case has a different combination, so the names are unique.
        return "pressure_" + std::to_string(c.pressureData) + "_bidirectional_" + std::to_string(c.bidirectional)
            + "_model_" + std::to_string(c.model) + "_single_acting_" + std::to_string(c.singleActing);
    });

TEST_F(MultiTestReportTest, APictureOfThatNameBesideTheDefinitionIsNeitherReadNorTouched)
{
    // A picture another print left beside the definition, as pictures once
    // were written there: the report neither puts it in nor changes it.
    m_ramp.m_bPressureData = 0;
    // Bytes that are no image at all stand under the picture's name beside the definition.
    QFile old(m_folder + QStringLiteral("RampTest2.bmp"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("from an earlier print");
    old.close();
    // A fully black image stands under the ramp picture's name.
    QImage stale(2000, 1060, QImage::Format_RGB32);
    stale.fill(Qt::black);
    ASSERT_TRUE(stale.save(m_folder + QStringLiteral("RampTest.bmp")));
    prompts().answerFile(std::nullopt);
    prompts().answerMessage(Prompts::IdNo);

    generate();

    QFile after(m_folder + QStringLiteral("RampTest2.bmp"));
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), QByteArray("from an earlier print"));
    EXPECT_FALSE(pictured("RampGrph2"));
    // The ramp picture is the plot's, not the black one beside the definition.
    const ReportPageItem* ramp = field(QStringLiteral("RampGrph"));
    ASSERT_TRUE(ramp && !ramp->picture.isNull());
    const QImage placed = ramp->picture.image().convertToFormat(QImage::Format_RGB32);
    int black = 0;
    // Samples every tenth row and column; fewer than half of the samples may be black, so the
    // placed picture cannot be the black file.
    for (int y = 0; y < placed.height(); y += 10)
        for (int x = 0; x < placed.width(); x += 10)
            black += placed.pixel(x, y) == qRgb(0, 0, 0) ? 1 : 0;
    EXPECT_LT(black, (placed.width() / 10) * (placed.height() / 10) / 2);
    // The black file beside the definition is still unchanged after the run.
    EXPECT_EQ(QImage(m_folder + QStringLiteral("RampTest.bmp")).pixel(10, 10), qRgb(0, 0, 0));
}

TEST_F(MultiTestReportTest, TheRampStepAndHDRLPlotsAreLeftInTheirFirstViewsThePartialStrokePlotAsItWas)
{
    // Every plot is moved out of its first view before generate: the ramp, step and HDRL plots by
    // their records' own view calls, and the partial-stroke plot by a new title and a hidden
    // Position channel.
    m_ramp.SetSigVCommandView(IXYPlotPtr(&m_rampPlot), m_header);
    m_step.OnPvPClick(IPlotPtr(&m_stepPlot), m_header);
    m_hdrl.LinearityClicked(IPlotPtr(&m_hdrlPlot));
    m_pstPlot.SetTitle(QStringLiteral("As the page shows it"));
    m_pstPlot.ChannelByName(QStringLiteral("Position"))->SetVisible(false);
    prompts().answerFile(std::nullopt);
    prompts().answerMessage(Prompts::IdNo);

    generate();

    // The ramp, step and HDRL plots end in their first views, whatever view they were in before.
    EXPECT_EQ(m_rampPlot.GetTitle(), QStringLiteral("Ramp Test"));
    EXPECT_EQ(m_stepPlot.GetTitle(), QStringLiteral("Step Test"));
    EXPECT_EQ(m_hdrlPlot.GetTitle(), QStringLiteral("Position vs. Time"));
    EXPECT_EQ(m_pstPlot.GetTitle(), QStringLiteral("As the page shows it"));
    EXPECT_FALSE(m_pstPlot.ChannelByName(QStringLiteral("Position"))->GetVisible());
    // The partial-stroke plot keeps its title, hidden channel and all 20 points.
    EXPECT_EQ(m_pstPlot.ChannelByName(QStringLiteral("Position"))->Count(), 20);
    EXPECT_TRUE(m_rampPlot.ScreenBar(0)->GetVisible());
    for (const Plot* plot : { &m_stepPlot, &m_pstPlot, &m_hdrlPlot })
        EXPECT_TRUE(plot->ScreenBar(0)->GetVisible()) << plot->GetTitle().toStdString();
}

TEST_F(MultiTestReportTest, ADefinitionWithoutAPictureFieldShowsOnlyTheFailureAndLeavesTheHDRLPlotInItsFirstView)
{
    // HDRClicked leaves the HDRL plot in its second view; after the failure the plot is expected
    // back in its first view.
    m_hdrl.HDRClicked(IPlotPtr(&m_hdrlPlot));
    const QString definition = definitionWithout(QStringLiteral("HDRLRampGrph3"));
    const QString box = QStringLiteral("Report Definition file could not be found/matched.\n\n") + definition
        + QStringLiteral("\nNo field \"HDRLRampGrph3\" in section \"Detail\"");
    prompts().answerMessage(Prompts::IdOk, box);

    generate(definition);

    ASSERT_EQ(prompts().messages().size(), 1u);
    EXPECT_EQ(prompts().messages()[0].text, box);
    // Here the failure box carries the report's title as caption.
    EXPECT_EQ(prompts().messages()[0].caption, QStringLiteral("MULTI-TEST REPORT"));
    expectNoMorePrompts();
    EXPECT_EQ(m_hdrlPlot.GetTitle(), QStringLiteral("Position vs. Time"));
    EXPECT_TRUE(m_hdrlPlot.ScreenBar(0)->GetVisible());
}

TEST_F(MultiTestReportTest, APictureThatCannotBeTakenPutsItsPlotBackAndLeavesTheLaterPlotsAlone)
{
    ownTemporaryFolder();
    // The signals picture cannot be drawn: its painting fails.
    std::function<void(const Plot&, const PlotPainter::DrawnTexts&)>& observer = PlotPainter::drawnTextsObserver();
    const auto before = observer;
    // Throws only when the picture of the plot titled "Signals Vs Command" is drawn; painting for
    // other plots and on screen goes on as normal.
    observer = [](const Plot& plot, const PlotPainter::DrawnTexts& drawn) {
        if (drawn.picture && plot.GetTitle() == QStringLiteral("Signals Vs Command"))
            throw ComError(ComError::Failure, QStringLiteral("picture not drawn"));
    };
    m_step.OnPvPClick(IPlotPtr(&m_stepPlot), m_header);
    // The box ends with the message of the thrown error.
    const QString box = QStringLiteral("Report Definition file could not be found/matched.\n\n") + m_folder
        + QStringLiteral("AllTestReport.xml\npicture not drawn");
    prompts().answerMessage(Prompts::IdOk, box);

    generate();
    observer = before;

    ASSERT_EQ(prompts().messages().size(), 1u);
    EXPECT_EQ(prompts().messages()[0].text, box);
    EXPECT_EQ(prompts().messages()[0].caption, QStringLiteral("MULTI-TEST REPORT"));
    expectNoMorePrompts();
    // The ramp plot, pictured before the step plot failed, is expected back in its first view with
    // its strip shown.
    EXPECT_EQ(m_rampPlot.GetTitle(), QStringLiteral("Ramp Test"));
    EXPECT_TRUE(m_rampPlot.ScreenBar(0)->GetVisible());
    // The step plot is expected back in the view OnPvPClick set before generate.
    EXPECT_EQ(m_stepPlot.GetTitle(), QStringLiteral("Pressure Vs Position"));
    EXPECT_TRUE(m_stepPlot.ScreenBar(0)->GetVisible());
    // The pictures taken before the failure went with the report's folder.
    EXPECT_EQ(leftInTemporaryFolder(), QStringList());
}

TEST_F(MultiTestReportTest, WithoutARampPlotOrItsDefinitionTheReportEndsWithOneBoxAndOneLogLineNamingTheFile)
{
    const struct {
        const char* what;
        QString definition;
        bool rampPlot;
        const char* reason;
    } cases[] = {
        { "no ramp plot", m_folder + QStringLiteral("AllTestReport.xml"), false, "Invalid pointer" },
        { "no definition", tempPath(QStringLiteral("Missing/AllTestReport.xml")), true, "There is no such file." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList logged;
        // Collects every log line during generate; the hook is removed right after, before any
        // assertion.
        HandlerGuard::setLogHook([&logged](const QString& line) { logged << line; });
        prompts().clearRecords();
        prompts().answerMessage(Prompts::IdOk,
            QStringLiteral("Report Definition file could not be found/matched.\n\n") + c.definition + QLatin1Char('\n')
                + QString::fromLatin1(c.reason));
        // IXYPlotPtr() is an empty pointer, which gives the "Invalid pointer" reason.
        generate(c.definition, c.rampPlot ? IXYPlotPtr(&m_rampPlot) : IXYPlotPtr());
        HandlerGuard::setLogHook(nullptr);

        ASSERT_EQ(prompts().messages().size(), 1u);
        EXPECT_EQ(prompts().messages()[0].caption, QStringLiteral("MULTI-TEST REPORT"));
        expectNoMorePrompts();
        EXPECT_TRUE(m_stepPlot.ScreenBar(0)->GetVisible());
        // Exactly one log line is expected: the box's blank lines become a single space, and the
        // reason follows the path after ": ".
        EXPECT_EQ(logged,
            QStringList { QStringLiteral("Report Definition file could not be found/matched. ") + c.definition
                + QStringLiteral(": ") + QString::fromLatin1(c.reason) });
    }
}

TEST_F(MultiTestReportTest, TheSmallerModelsDefinitionHoldsEveryKeyTheReportFills)
{
    // Both ramp flags set, so RampTest4 is taken and must have its RampGrph4 field in the smaller
    // model's definition.
    m_ramp.m_bPressureData = 1;
    m_ramp.m_bBiDirectional = 1;
    const QString pdf = tempPath(QStringLiteral("K40.pdf"));
    prompts().answerFile(pdf);
    prompts().answerMessage(Prompts::IdNo);

    generate(m_folder + QStringLiteral("AllTestReport_K40.xml"));

    // No box may start with the report definition failure text, so every field the report fills is
    // present in this definition.
    for (const auto& message : prompts().messages())
        EXPECT_FALSE(message.text.startsWith(ExportFailureText::ReportDefinition));
    // RampGrph4 is pictured even though the header's model stays 5.
    EXPECT_TRUE(pictured("RampGrph4"));
    EXPECT_TRUE(pdfText(pdf).simplified().contains(QStringLiteral("Ramp Test Settings")));
}
