// The printed step compare report: the shipped definitions filled from the
// compare record, rendered to PDF and read back with poppler.
#include "ReportTestSupport.h"
#include "StepPlotFixture.h"

#include "report/PrintBackend.h"
#include "report/RecordingPrintBackend.h"
#include "report/ReportDocument.h"
#include "step/StepCompareReport.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QWidget>

using namespace ReportTestSupport;

namespace
{

// Fixture for the report tests. It installs a recording print backend and fixes the clock start so
// the suggested file name can be predicted. It also fills a two-file compare record in which every
// file-1 value differs from its file-2 value.
class StepCompareReportTest : public StepPlotFixture
{
protected:
    void SetUp() override
    {
        StepPlotFixture::SetUp();
        // Installed here and removed in TearDown, because m_printed is destroyed with the fixture
        // and must not stay installed after it.
        PrintBackend::install(&m_printed);
        // This clock start is what appears in the suggested save name checked in the first test.
        clock().setLocalStart(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 0)));
        ConfigureStepTestPlotControl(IPlotPtr(&m_compare));
        m_record.SetupDestPlotChannels(IPlotPtr(&m_compare));
        m_record.m_strTag1 = AutoString("FV-7");
        m_record.m_strTag2 = AutoString("FV-8");
        m_record.m_strTestDate1 = AutoString("3/5/2025");
        m_record.m_strTestDate2 = AutoString("11/12/2025");
        m_record.m_strFile1 = AutoString("/data/valves/one.stp");
        m_record.m_strFile2 = AutoString("/data/valves/two.stp");
        m_record.m_strStartPosition1 = AutoString("25");
        m_record.m_strStartPosition2 = AutoString("26");
        m_record.m_strStopPosition1 = AutoString("60");
        m_record.m_strStopPosition2 = AutoString("61");
        m_record.m_strHoldTime1 = AutoString("5");
        m_record.m_strHoldTime2 = AutoString("7");
        m_record.m_bSingleActing1 = 0;
        m_record.m_bPressureSensor1 = 1;
        m_record.m_bSingleActing2 = 2; // not 1: printed as "NO"
        m_record.m_bPressureSensor2 = 1;
    }
    void TearDown() override
    {
        PrintBackend::install(nullptr);
        StepPlotFixture::TearDown();
    }

    // Copies a shipped definition to a temporary file, dropping every line that contains
    // withoutLine; when withoutLine is empty, nothing is dropped. Tests can then break a
    // definition without touching the shipped one.
    QString definitionCopy(const QString& file, const QByteArray& withoutLine = QByteArray())
    {
        QFile shipped(shippedDefinition(file));
        EXPECT_TRUE(shipped.open(QIODevice::ReadOnly));
        QByteArrayList kept;
        for (const QByteArray& line : shipped.readAll().split('\n')) {
            if (withoutLine.isEmpty() || !line.contains(withoutLine))
                kept << line;
        }
        // The kept lines are rejoined with '\n', so any other line ending the shipped file uses is
        // not restored.
        const QString copy = tempPath(file);
        QFile out(copy);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(kept.join('\n'));
        return copy;
    }

    // Builds the report for the fixture's record. NameCompare gets file 1's tag with the header's
    // model, and gets a second ComparedFile only when m_strFile2 is non-empty.
    void generate(const QString& definition)
    {
        GenerateStepTestCompareReport(m_record, IPlotPtr(&m_compare), IReportPtr(&m_report), IPrinterPtr(&m_printer),
            AutoString(definition), &m_page, m_header,
            NameCompare({ m_record.m_strTag1.toQString(), m_header.m_byModel },
                m_record.m_strFile2.toQString().isEmpty()
                    ? std::nullopt
                    : std::optional<ComparedFile>(ComparedFile { m_record.m_strTag2.toQString(), m_header.m_byModel })));
    }

    Plot m_compare;
    CStepTestCompareReport m_record;
    CReportHeader m_header;
    ReportControl m_report;
    PrinterControl m_printer;
    RecordingPrintBackend m_printed;
    QWidget m_page;
};

TEST_F(StepCompareReportTest, PrintsBothFilesSettingsFlagsAndPicturesWithoutHeaderOrDate)
{
    // Both shipped definitions, the standard one and the K40 one, must render the same fields.
    for (const char* file : { "StepTestCmpRept.xml", "StepTestCmpRept_K40.xml" }) {
        const QString definition = definitionCopy(QString::fromLatin1(file));
        const QString pdf = tempPath(QStringLiteral("compare.pdf"));
        // Removing any earlier PDF makes sure pdfText reads this run's output.
        QFile::remove(pdf);
        m_compare.SetTitle(QStringLiteral("Step Test"));
        // Records are cleared before the answers are scripted. The save dialog then gets the PDF
        // path, and the print question gets No, so nothing is sent to the printer.
        prompts().clearRecords();
        prompts().answerFile(pdf, QStringLiteral("Save Step Test Compare Report As"));
        prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
        generate(definition);

        ASSERT_FALSE(prompts().records().empty()) << file;
        // The first prompt recorded is the save dialog. Its suggested name is built from both tags
        // and the fixed clock start.
        EXPECT_EQ(prompts().records().front().dialog.initialName,
            QStringLiteral("FV-7_FV-8_StepTestCompareReport_2026_3_7_9h_5m"))
            << file;
        // simplified() folds line breaks and runs of spaces, so text that wraps in the PDF still
        // matches.
        const QString text = pdfText(pdf).simplified();
        for (const char* expected : { "Step Test Comparison Report", "File Information", "File #1", "File #2", "FV-7",
                 "FV-8", "3/5/2025", "11/12/2025", "/data/valves/one.stp", "/data/valves/two.stp", "Start Position: 25",
                 "Start Position: 26", "Stop Position: 60", "Stop Position: 61", "Hold Time: 5", "Hold Time: 7",
                 "Single Acting:", "Sensors Available:", "YES" })
            EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << file << ": " << expected;
        EXPECT_FALSE(text.contains(QStringLiteral("DEVICE TAG ID"))) << file;
        EXPECT_FALSE(text.contains(QStringLiteral("TestDate"))) << file;
        // File 1's byte of 0 and file 2's byte of 2 both print "NO", which gives exactly two
        // occurrences.
        EXPECT_EQ(text.count(QStringLiteral("Single Acting: NO")), 2) << file << ": " << text.toStdString();
        // The laid-out document is searched by field key, and both picture fields must hold a
        // non-null picture.
        const ReportDocument document = m_report.layoutDocument();
        for (const char* key : { "StepGrph", "StepGrph2" }) {
            const ReportPageItem* picture = document.find(QString::fromLatin1(key));
            EXPECT_TRUE(picture && !picture->picture.isNull()) << file << " " << key;
        }
        // The plot's title was set to "Step Test" before generating. Afterwards it is left on the
        // pressure-vs-position view, with screen bar 0 still visible.
        EXPECT_EQ(m_compare.GetTitle(), QStringLiteral("Pressure Vs Position")) << file;
        EXPECT_TRUE(m_compare.ScreenBar(0)->GetVisible()) << file;
    }
}

TEST_F(StepCompareReportTest, ADefinitionWithoutAKeyGivesOnlyTheDefinitionMessage)
{
    // Drops the one definition line that carries the SensorsAvail2Lbl key.
    const QString definition = definitionCopy(QStringLiteral("StepTestCmpRept.xml"), "\"SensorsAvail2Lbl\"");
    prompts().clearRecords();
    // The expected message names the copied definition's path, the missing field and its section.
    prompts().answerMessage(Prompts::IdOk,
        QStringLiteral("Report Definition file could not be found/matched.\n\n") + definition
            + QStringLiteral("\nNo field \"SensorsAvail2Lbl\" in section \"Detail\""));
    generate(definition);
    // Exactly one prompt appears: no save dialog and no print question follow the definition
    // message.
    ASSERT_EQ(prompts().records().size(), 1u);
    EXPECT_EQ(prompts().records()[0].kind, ScriptedPrompts::Kind::Message);
    EXPECT_EQ(prompts().records()[0].message.caption, QString());
    // The failure leaves screen bar 0 visible on the compare plot.
    EXPECT_TRUE(m_compare.ScreenBar(0)->GetVisible());
}

} // namespace

namespace
{

// Each field of the report holds its own member: file 1's and file 2's
// values all differ, so a value put under the other file's key shows. The
// flags print "YES" only for a byte of 1.
TEST_F(StepCompareReportTest, EveryFieldHoldsItsOwnFilesValue)
{
    // Each of the four flags is set to differ from the other file's matching flag, so a field
    // filled from the wrong file would show the wrong value.
    m_record.m_bSingleActing1 = 1;
    m_record.m_bSingleActing2 = 2;
    m_record.m_bPressureSensor1 = 0;
    m_record.m_bPressureSensor2 = 1;
    const QString pdf = tempPath(QStringLiteral("fields.pdf"));
    prompts().answerFile(pdf, QStringLiteral("Save Step Test Compare Report As"));
    prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
    generate(definitionCopy(QStringLiteral("StepTestCmpRept.xml")));

    const ReportDocument document = m_report.layoutDocument();
    // A missing key returns a placeholder text, so the failure message shows which field was
    // absent.
    const auto text = [&document](const char* key) {
        const ReportPageItem* item = document.find(QString::fromLatin1(key));
        return item ? item->text : QStringLiteral("<no such field>");
    };
    // The keys are written exactly as the definition spells them, "FIleSettingsLbl" included.
    const struct {
        const char* key;
        const char* text;
    } fields[] = {
        { "TitleLbl", "Step Test Comparison Report" },
        { "FIleSettingsLbl", "File Information" },
        { "File1TagLbl", "Tag:" },
        { "File1DateLbl", "File Date:" },
        { "File1NameLbl", "File Name:" },
        { "File1Lbl", "File #1" },
        { "File2Lbl", "File #2" },
        { "Tag1Value", "FV-7" },
        { "Tag2Value", "FV-8" },
        { "TestDate1Value", "3/5/2025" },
        { "TestDate2Value", "11/12/2025" },
        { "FileName1Value", "/data/valves/one.stp" },
        { "FileName2Value", "/data/valves/two.stp" },
        { "StartPos1Lbl", "Start Position:" },
        { "StartPosn", "25" },
        { "StopPos1Lbl", "Stop Position:" },
        { "StopPosn", "60" },
        { "StartPos2Lbl", "Start Position:" },
        { "StartPosn2", "26" },
        { "StopPos2Lbl", "Stop Position:" },
        { "StopPosn2", "61" },
        { "HoldTime1Lbl", "Hold Time:" },
        { "HoldTime", "5" },
        { "HoldTime2Lbl", "Hold Time:" },
        { "HoldTime2", "7" },
        { "SingleActing1Lbl", "Single Acting:" },
        { "SingleAct1Value", "YES" },
        { "SingleActing2Lbl", "Single Acting:" },
        { "SingleAct2Value", "NO" },
        { "SensorsAvail1Lbl", "Sensors Available:" },
        { "SensorsAvail1Value", "NO" },
        { "SensorsAvail2Lbl", "Sensors Available:" },
        { "SensorsAvail2Value", "YES" },
    };
    for (const auto& f : fields)
        EXPECT_EQ(text(f.key), QString::fromLatin1(f.text)) << f.key;
}

// The first picture is the signals against time, the second the port
// pressures against position: only the first shows the red position trace.
TEST_F(StepCompareReportTest, TheFirstPictureIsTheStepViewAndTheSecondThePressureView)
{
    // Forty points: Position runs from 25 to 64 over times 0 to 9.75, and PvPPort1 runs over
    // positions 25 to 64.
    for (int k = 0; k < 40; ++k) {
        m_compare.ChannelByName(QStringLiteral("Position"))->AddXY(k * 0.25, 25.0 + k);
        m_compare.ChannelByName(QStringLiteral("PvPPort1"))->AddXY(25.0 + k, 10.0 + k * 0.5);
    }
    const QString pdf = tempPath(QStringLiteral("pictures.pdf"));
    prompts().answerFile(pdf, QStringLiteral("Save Step Test Compare Report As"));
    prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
    generate(definitionCopy(QStringLiteral("StepTestCmpRept.xml")));

    const ReportDocument document = m_report.layoutDocument();
    // Counts the near-pure red pixels in a picture, or returns -1 when the field or its picture is
    // missing. A missing picture therefore fails both expectations below.
    const auto redPixels = [&document](const char* key) {
        const ReportPageItem* item = document.find(QString::fromLatin1(key));
        if (!item || item->picture.isNull())
            return -1;
        const QImage picture = item->picture.image();
        int n = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c(picture.pixel(x, y));
                n += c.red() > 230 && c.green() < 40 && c.blue() < 40 ? 1 : 0;
            }
        return n;
    };
    // More than 50 red pixels in the first picture shows the position trace was drawn; the second
    // picture has none.
    EXPECT_GT(redPixels("StepGrph"), 50);
    EXPECT_EQ(redPixels("StepGrph2"), 0);
}

} // namespace
