// The printed data logger report, filled into the shipped definitions,
// rendered to PDF and read back.
#include "data_logger/DataLoggerReport.h"
#include "ReportPictures.h"
#include "ReportTestSupport.h"
#include "core/GuardedExport.h"
#include "data_logger/DataLoggerPlot.h"
#include "report/RecordingPrintBackend.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

using namespace ReportTestSupport;

namespace
{

class DataLoggerReportTest : public SwTest
{
protected:
    void SetUp() override
    {
        SwTest::SetUp();
        // PrintBackend::install points printing at m_printed for the whole test; TearDown installs
        // nullptr again before m_printed is destroyed with the fixture.
        PrintBackend::install(&m_printed);
        // This fixed start is the one reading the first test expects in the suggested file name:
        // year, month, day, hour and minute, joined without zero padding.
        clock().setLocalStart(QDateTime(QDate(2028, 7, 4), QTime(7, 5, 0)));
        m_header.m_strTag = AutoString("PV-101");
        m_header.m_strDeviceVersion = AutoString("3");
        m_record.m_strInterval = AutoString("10");
        m_record.m_strDuration = AutoString("1");
        m_record.m_strDurationUnit = AutoString("Hour(s)");
        // The Position lookup below needs the channels these two calls set up, so the plot is
        // configured and given its channels before any data is added.
        ConfigureDataLoggerPlotControl(IPlotPtr(&m_plot));
        SetupDataLoggerPlotChannels(IPlotPtr(&m_plot));
        m_plot.resize(800, 400);
        const IPlotChannelPtr position = m_plot.ChannelByName(QStringLiteral("Position"));
        // Adds 361 points with x from 0 to 3600 in steps of 10 and y = 50 + 30 sin(k/20), so y
        // stays between 20 and 80; for example, k = 20 gives x 200 and y about 75.2.
        for (int k = 0; k <= 360; ++k)
            position->AddXY(k * 10, 50 + 30 * std::sin(k / 20.0));
        // The x axis spans exactly the points' range of 0 to 3600, so the whole curve is in view
        // when the picture is taken.
        m_plot.XAxis(0)->SetMin(0);
        m_plot.XAxis(0)->SetSpan(3600);
    }
    void TearDown() override
    {
        PrintBackend::install(nullptr);
        SwTest::TearDown();
    }

    // A shipped definition copied where its picture may be written.
    QString definitionCopy(const QString& file)
    {
        // QFile::copy does not overwrite an existing file, so any copy left by an earlier run is
        // removed first.
        const QString copy = tempPath(file);
        QFile::remove(copy);
        EXPECT_TRUE(QFile::copy(shippedDefinition(file), copy));
        // Makes the copy owner-writable whatever the shipped file's permissions were.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        return copy;
    }

    void generate(const QString& definition)
    {
        // Each argument wraps a fixture member, so the plot, report and record the tests inspect
        // afterwards are the very objects the report used.
        GenerateDataLoggerReport(m_header, m_record, IPlotPtr(&m_plot), IReportPtr(&m_report), IPrinterPtr(&m_printer),
            AutoString(definition), &m_page);
    }

    RecordingPrintBackend m_printed;
    ReportControl m_report;
    PrinterControl m_printer;
    QWidget m_page;
    Plot m_plot;
    CReportHeader m_header;
    CDataLoggerReport m_record;
};

TEST_F(DataLoggerReportTest, PrintsTheSettingsAndThePlotAsShownOnBothModels)
{
    // Recorded long before it is printed: the report is dated by the run.
    m_record.m_strTestDate = AutoString("12/3/2024");
    // Both shipped definitions go through the same run; SCOPED_TRACE names the file on any
    // failure.
    for (const QString& file : { QStringLiteral("DataLogRept.xml"), QStringLiteral("DataLogRept_K40.xml") }) {
        SCOPED_TRACE(file.toStdString());
        // Clears the records so that the size check below counts only this definition's prompts.
        prompts().clearRecords();
        const QString definition = definitionCopy(file);
        const QString pdf = artifactPath(QStringLiteral("datalogger_") + QFileInfo(file).baseName() + ".pdf");
        prompts().answerFile(pdf, QStringLiteral("Save Data Logger Report As"));
        prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));

        generate(definition);

        // Exactly two prompts are expected: the save dialog and the print question.
        ASSERT_EQ(prompts().records().size(), 2u);
        EXPECT_EQ(prompts().records()[0].dialog.initialName, QStringLiteral("PV-101_DataLoggerReport_2028_7_4_7h_5m"));
        // simplified() folds line breaks and runs of spaces, so phrases split across lines in the
        // PDF still match.
        const QString text = pdfText(pdf).simplified();
        for (const char* expected : { "Data Logger Report", "DEVICE TAG ID: PV-101", "TestDate: 12/3/2024",
                 "Data Logger Settings", "Interval", "10", "Duration:", "Hour(s)" })
            EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
        // The picture is the plot as it is shown, without its tool strip.
        const ReportDocument document = m_report.layoutDocument();
        const ReportPageItem* field = document.find(QStringLiteral("DataLogGrph"));
        ASSERT_TRUE(field);
        // Converted to RGB32 so that the exact comparison below is made in the same pixel format
        // as the expected view.
        const QImage image = field->picture.image().convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(image.isNull());
        // The comparison is pixel-exact: the placed picture must equal the view ReportPictures
        // rebuilds from the same plot at the field's printed size.
        EXPECT_EQ(
            image, ReportPictures::viewOf(m_plot, image, 1.0, ReportPictures::printedSize(*field).width() / 20.0));
        // The tool strip hidden for the picture must be visible again on the plot afterwards.
        EXPECT_TRUE(m_plot.ScreenBar(0)->GetVisible());
        // Samples every second row and column and counts pixels of exactly the colour (255, 10,
        // 10); more than 50 such samples show the picture is not an empty frame.
        int red = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                red += image.pixelColor(x, y) == QColor(255, 10, 10);
        EXPECT_GT(red, 50);
    }
}

TEST_F(DataLoggerReportTest, ADefinitionWithoutTheUnitFieldGivesOnlyTheFailureBox)
{
    ownTemporaryFolder();
    const QString definition = definitionCopy(QStringLiteral("DataLogRept.xml"));
    QFile file(definition);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray xml = file.readAll();
    file.close();
    // Renaming the key leaves the definition without a DurationUnitValue field, so the fill is
    // expected to fail and name that field in the message.
    xml.replace("key=\"DurationUnitValue\"", "key=\"SomethingElse\"");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(xml);
    file.close();
    prompts().answerMessage(Prompts::IdOk,
        QStringLiteral("Report Definition file could not be found/matched.\n\n") + definition
            + QStringLiteral("\nNo field \"DurationUnitValue\" in section \"Detail\""));

    generate(definition);

    // Only the failure box appears: no save dialog and no print question.
    ASSERT_EQ(prompts().records().size(), 1u);
    // For this report the failure box has an empty caption, unlike the multi-test report.
    EXPECT_EQ(prompts().messages()[0].caption, QString());
    EXPECT_TRUE(m_plot.ScreenBar(0)->GetVisible());
    // The picture comes before the fields, so it was taken: into the report's
    // own folder, which is gone again with it.
    EXPECT_EQ(leftInTemporaryFolder(), QStringList());
}

TEST_F(DataLoggerReportTest, EmptySettingsPrintAsEmptyFieldsWithTheirLabels)
{
    // A default-constructed record leaves every setting empty.
    m_record = CDataLoggerReport();
    const QString pdf = artifactPath(QStringLiteral("datalogger_empty.pdf"));
    // Cancels the save dialog; the laid-out document is still read from m_report afterwards.
    prompts().answerFile(std::nullopt);
    prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
    generate(definitionCopy(QStringLiteral("DataLogRept.xml")));
    const auto document = m_report.layoutDocument();
    // The keys are spelled as they appear in the definition, including IntrvalValue.
    for (const char* key : { "IntrvalValue", "DurationValue", "DurationUnitValue" }) {
        const ReportPageItem* item = document.find(QString::fromLatin1(key));
        ASSERT_TRUE(item) << key;
        EXPECT_EQ(item->text, QString()) << key;
    }
    // Labels come from the definition itself, so they print even when their values are empty.
    EXPECT_EQ(document.find(QStringLiteral("IntrvalLbl"))->text, QStringLiteral("Interval"));
}

} // namespace
