// Reports rendered to real PDF files and read back with poppler.
#include "ReportTestSupport.h"
#include "RowName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <sys/resource.h>

using namespace ReportTestSupport;

namespace
{

// The page header's expression. On page k of n it prints " Page k/n", which the checks below look
// for.
const QString PageExpression = QStringLiteral("\" Page \" & [Page] & \"/\" & [Pages]");
const QString Detail = QStringLiteral("Detail");

class ReportPdfTest : public SwTest
{
protected:
    // Loads into the member control on each call, so the returned pointer and m_report always
    // refer to the same single report.
    IReportPtr load(const QString& file)
    {
        m_report = IReportPtr(&m_control);
        m_report->LoadReport(shippedDefinition(file), QStringLiteral("New Report"));
        return m_report;
    }

    // The picture is written on the first call for this path; later calls in the same test reuse
    // the file.
    QString samplePicture()
    {
        const QString path = tempPath(QStringLiteral("Sample.bmp"));
        if (!QFileInfo::exists(path))
            writeSamplePicture(path);
        return path;
    }

    ReportControl m_control;
    // Declared after m_control, so it is destroyed first.
    IReportPtr m_report;
};

// One row per shipped definition. The field keys differ between files, so each row names its own
// page line, title, value and picture fields.
struct KindCase {
    const char* file;
    const char* pageKey;
    const char* titleKey;
    const char* title;
    const char* valueKey;
    const char* pictureKey; // nullptr: the report has no picture
    int pages; // of the filled definition
};

} // namespace

namespace
{

// The page counts hold for the fields as the test below fills them, including the sample picture
// where a row has one.
const KindCase Kinds[] = {
    { "PSTestRept.xml", "PageLine1", "TitleLbl", "Partial Stroke Test Report", "StartPosn", "RampGrph", 1 },
    { "PSTTestCmpRept_K40.xml", "PageLine1", "TitleLbl", "Partial Stroke Test Comparison Report", "Tag1Value",
        "CntrolGrph", 1 },
    { "TrendRept_K40.xml", "PageLine1", "TitleLbl", "Trend Report", "lblPosActive", "RampGrph", 1 },
    { "StrokeCalRept.xml", "PageLine", "StrokeTitleLbl", "Stroke Calibration Report", "NewCalBy", nullptr, 1 },
    { "AnaInputCalRept_K40.xml", "PageLine", "TitleLbl", "Analog Input Calibration Report", "NewCalBy", nullptr, 1 },
    { "AlarmStatReport-K90.xml", "PageLine", "TitleLbl", "Alarm Status Report", "IEDesc3", nullptr, 1 },
    // The longer reports run over several pages; each page is numbered.
    { "AlarmReport-K90.xml", "PageLine", "TitleLbl", "Alarm / Alerts Report", "SupplyPressureLowValue", nullptr, 2 },
    { "AllTestReport_K40.xml", "PageLine1", "TitleLbl", "MULTI-TEST REPORT", "PSTResultValue", "HDRLRampGrph", 3 },
};

} // namespace

class ReportPdfOfEachKind : public ReportPdfTest, public ::testing::WithParamInterface<KindCase>
{
};

TEST_P(ReportPdfOfEachKind, FilledReportsOfEveryKindPrintTheirTextsPageLineAndLiteralTags)
{
    const KindCase& c = GetParam();
    SCOPED_TRACE(c.file);
    const IReportPtr report = load(QString::fromLatin1(c.file));
    setText(report, QStringLiteral("Page Header"), QString::fromLatin1(c.pageKey), PageExpression);
    setText(report, Detail, QString::fromLatin1(c.titleKey), QString::fromLatin1(c.title));
    // A device tag that looks like the page counter must print as typed.
    setText(report, Detail, QString::fromLatin1(c.valueKey), QStringLiteral("PV-[Page] & \"x\""));
    // Rows whose pictureKey is nullptr have no picture field, so this step is skipped for them.
    if (c.pictureKey)
        setPicture(report, QString::fromLatin1(c.pictureKey), samplePicture());
    const QString pdf = tempPath(QStringLiteral("kind.pdf"));
    report->RenderToFile(pdf, ReportControl::FormatPdf);

    // The page count must match the row, and each page must carry its own "Page k/n" line.
    ASSERT_EQ(pdfPages(pdf), c.pages);
    EXPECT_TRUE(pdfPageSize(pdf).endsWith(QStringLiteral("(A4)"))) << pdfPageSize(pdf).toStdString();
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QString::fromLatin1(c.title))) << text.toStdString();
    // The tag appears as typed, so neither [Page] nor & in the value field was evaluated.
    EXPECT_TRUE(text.contains(QStringLiteral("PV-[Page] & \"x\""))) << text.toStdString();
    for (int k = 1; k <= c.pages; ++k)
        EXPECT_TRUE(pdfText(pdf, k).contains(QStringLiteral("Page %1/%2").arg(k).arg(c.pages))) << k;
}

// Each row becomes its own test, named by rowName from the row's file.
INSTANTIATE_TEST_SUITE_P(FilledReports, ReportPdfOfEachKind, ::testing::ValuesIn(Kinds),
    [](const ::testing::TestParamInfo<KindCase>& info) { return rowName(info.param.file); });

TEST_F(ReportPdfTest, UnsetFieldsKeepTheDefinitionsTextAndSetOnesReplaceIt)
{
    const IReportPtr report = load(QStringLiteral("StepTestRept.xml"));
    setText(report, Detail, QStringLiteral("StartPosn"), QStringLiteral("12.5"));
    setText(report, Detail, QStringLiteral("StopPosLbl"), QStringLiteral("Ende:"));
    const QString pdf = tempPath(QStringLiteral("defaults.pdf"));
    report->RenderToFile(pdf, ReportControl::FormatPdf);

    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Start Position:")));
    EXPECT_TRUE(text.contains(QStringLiteral("12.5")));
    EXPECT_TRUE(text.contains(QStringLiteral("Ende:")));
    // A set text replaces the definition's text, so "Stop Position:" is gone, while the unset
    // "Start Position:" remains.
    EXPECT_FALSE(text.contains(QStringLiteral("Stop Position:")));
    // The definition's own page line is the page expression too.
    EXPECT_TRUE(text.contains(QStringLiteral("Page 1/1")));
}

TEST_F(ReportPdfTest, AlarmLogFlowsOntoNumberedPagesInOrder)
{
    const IReportPtr report = load(QStringLiteral("AlarmStatReport-K90.xml"));
    setText(report, QStringLiteral("Page Header"), QStringLiteral("PageLine"), PageExpression);
    setText(report, Detail, QStringLiteral("ErrLogLbl"), QStringLiteral("Alarm Log(While Connected to Device)"));
    const IReportFieldsPtr fields = report->Sections()->Section(Detail)->Fields();
    // 120 one-line fields, 300 twips apart from 7605 twips down, are more than two pages hold. The
    // layout must therefore carry them onto later pages.
    constexpr int Lines = 120;
    for (int r = 0; r < Lines; ++r) {
        IReportFieldPtr field = fields->AddField(QString(), QString(), 150, 7605 + 300 * r, 11115, 285);
        field->SetFieldAttribute(ReportField::SingleLineClipped);
        field->SetText(QStringLiteral("log line %1 [Page] End").arg(r, 3, 10, QLatin1Char('0')));
    }
    const QString pdf = tempPath(QStringLiteral("alarmlog.pdf"));
    report->RenderToFile(pdf, ReportControl::FormatPdf);

    const int pages = pdfPages(pdf);
    // 120 lines of 300 twips are 36 000 twips: more than two A4 pages.
    ASSERT_GE(pages, 3);
    // The PDF's page count must agree with the control's own layout.
    EXPECT_EQ(pages, report->layoutDocument().pageCount());
    // nextLine carries over from page to page, so each page must continue where the last one
    // stopped. Within a page, `from` moves past each match, so the lines must appear in order.
    int nextLine = 0;
    for (int k = 1; k <= pages; ++k) {
        SCOPED_TRACE(k);
        const QString text = pdfText(pdf, k);
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1/%2").arg(k).arg(pages))) << text.toStdString();
        // Each page carries the next lines, in order, none lost or repeated.
        int onPage = 0;
        qsizetype from = 0;
        while (nextLine < Lines) {
            const QString line = QStringLiteral("log line %1 [Page] End").arg(nextLine, 3, 10, QLatin1Char('0'));
            const qsizetype at = text.indexOf(line, from);
            if (at < 0)
                break;
            from = at + line.size();
            ++nextLine;
            ++onPage;
        }
        // Every page must hold at least one log line.
        EXPECT_GT(onPage, 0);
    }
    // All 120 lines were found, so none were lost.
    EXPECT_EQ(nextLine, Lines);
}

TEST_F(ReportPdfTest, PicturesPrintScaledIntoTheirFieldsOnTheFirstPage)
{
    struct PictureCase {
        const char* file;
        const char* artifact;
        std::vector<const char*> pictures;
    };
    const PictureCase cases[] = {
        { "PSTestRept.xml", "PSTestRept-page1.png", { "RampGrph" } },
        { "RampTestRept_K40.xml", "RampTestRept_K40-page1.png", { "RampGrph", "RampGrph2" } },
    };
    // At 72 dpi a twip is 72 / 1440 = 1/20 of a pixel. This factor turns each field's twip rect
    // into a pixel area on the first page's image.
    constexpr int Dpi = 72;
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.file);
        const IReportPtr report = load(QString::fromLatin1(c.file));
        for (const char* key : c.pictures)
            setPicture(report, QString::fromLatin1(key), samplePicture());
        const QString pdf = tempPath(QStringLiteral("pictures.pdf"));
        report->RenderToFile(pdf, ReportControl::FormatPdf);
        const QImage page = pdfFirstPageImage(pdf, artifactPath(QString::fromLatin1(c.artifact)), Dpi);
        ASSERT_FALSE(page.isNull());

        const ReportDocument document = report->layoutDocument();
        for (const char* key : c.pictures) {
            int onPage = -1;
            const ReportPageItem* item = document.find(QString::fromLatin1(key), &onPage);
            ASSERT_NE(item, nullptr);
            // Each picture must be laid out on page one, the only page rasterised.
            ASSERT_EQ(onPage, 0) << key;
            const QRect area(item->rect.x() * Dpi / 1440, item->rect.y() * Dpi / 1440, item->rect.width() * Dpi / 1440,
                item->rect.height() * Dpi / 1440);
            int dark = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
            // At least one pixel in fifty across the field's area must be dark, which shows a
            // picture was drawn there.
            EXPECT_GT(dark, area.width() * area.height() / 50) << key;
        }
    }
}

TEST_F(ReportPdfTest, AFailedRenderLeavesTheOldFileAndRaises)
{
    const IReportPtr report = load(QStringLiteral("PSTestRept.xml"));
    setPicture(report, QStringLiteral("RampGrph"), samplePicture());

    // A target under a regular file cannot be written.
    QFile plain(tempPath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // "plain" is a regular file, so a path below it cannot be created and the render raises.
    EXPECT_THROW(
        report->RenderToFile(tempPath(QStringLiteral("plain/report.pdf")), ReportControl::FormatPdf), ComError);

    // A render that fails while writing keeps the report already there.
    const QString pdf = tempPath(QStringLiteral("report.pdf"));
    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("%PDF-1.4 the earlier report");
    old.close();
    rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    // With SIGXFSZ ignored, a write past the size limit fails with an error instead of ending the
    // process, so the render can raise.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    // The process may not grow any file past 4096 bytes, so writing the report fails partway.
    setrlimit(RLIMIT_FSIZE, &small);
    bool raised = false;
    try {
        report->RenderToFile(pdf, ReportControl::FormatPdf);
    } catch (const ComError&) {
        raised = true;
    }
    // The limit and the handler are restored before the checks, so a failing expectation cannot
    // leave them in place.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(raised);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // The earlier file is untouched, so a failed render does not replace it with a partial report.
    EXPECT_EQ(old.readAll(), QByteArray("%PDF-1.4 the earlier report"));

    // Format 5 is not a format the control renders, so it raises.
    EXPECT_THROW(report->RenderToFile(pdf, 5), ComError);
}

TEST_F(ReportPdfTest, ARelativeNameLandsInTheCurrentFolder)
{
    const IReportPtr report = load(QStringLiteral("DataLogRept.xml"));
    const QString before = QDir::currentPath();
    // The relative name resolves against the current folder. The test then looks for the file
    // through tempPath, expecting stateDir and tempPath to name the same folder.
    ASSERT_TRUE(QDir::setCurrent(stateDir()));
    report->RenderToFile(QStringLiteral("chosen.pdf"), ReportControl::FormatPdf);
    // The previous folder is restored before the check, so later tests do not run in stateDir.
    QDir::setCurrent(before);
    EXPECT_TRUE(QFileInfo::exists(tempPath(QStringLiteral("chosen.pdf"))));
}
