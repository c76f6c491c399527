// The report control's object model: sections and fields by name, the
// failures a generator turns into its one message, and run-time fields.
#include "ReportTestSupport.h"

#include "report/GridControl.h"
#include "report/ReportLayout.h"
#include "report/ReportPainter.h"
#include "report/ReportPictureFolder.h"
#include "ui/ControlRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTemporaryFile>

#include <cmath>

using namespace ReportTestSupport;

namespace
{

// Section names are matched as exact strings, the same way field keys are; the case-sensitivity
// check below shows this.
const QString Detail = QStringLiteral("Detail");
const QString NewReport = QStringLiteral("New Report");

// Each test starts from a fresh control holding PSTestRept.xml's "New Report". Texts and pictures
// set in one test never reach another.
class ReportControlTest : public SwTest
{
protected:
    void SetUp() override
    {
        SwTest::SetUp();
        // The interface pointer wraps the member control rather than a new one. As a result,
        // m_control.definition() and m_report refer to the same loaded report.
        m_report = IReportPtr(&m_control);
        // Every test here relies on this load succeeding. The failure cases reload on purpose
        // afterwards.
        m_report->LoadReport(shippedDefinition(QStringLiteral("PSTestRept.xml")), NewReport);
    }

    // Walks report, Sections, "Detail" and Fields again on each call. After a reload it therefore
    // reaches the new definition, never a collection held from before.
    IReportFieldsPtr detail() { return m_report->Sections()->Section(Detail)->Fields(); }

    ReportControl m_control;
    // Declared after m_control, so it is destroyed first and never outlives the control it wraps.
    IReportPtr m_report;
};

} // namespace

// A lookup that misses raises ComError rather than returning null. The misses are an unknown key,
// a key differing only in case, an empty key, a key of another section, an absent section, and a
// section asked for by number.
TEST_F(ReportControlTest, AKeyOrSectionTheDefinitionLacksRaises)
{
    EXPECT_NO_THROW(detail()->Field(QStringLiteral("StartPosn1")));
    EXPECT_THROW(detail()->Field(QStringLiteral("StartPosn2")), ComError);
    EXPECT_THROW(detail()->Field(QStringLiteral("startposn1")), ComError); // keys are case-sensitive
    EXPECT_THROW(detail()->Field(QString()), ComError);
    // The page line lives in the page header, not in Detail.
    EXPECT_THROW(detail()->Field(QStringLiteral("PageLine1")), ComError);
    // This definition has no "Page Footer" section, so asking for one raises.
    EXPECT_THROW(m_report->Sections()->Section(QStringLiteral("Page Footer")), ComError);
    // Sections are looked up by name only. A numeric index is refused rather than taken as a
    // position.
    EXPECT_THROW(m_report->Sections()->Section(QVariant(1)), ComError);
}

TEST_F(ReportControlTest, AFailedLoadLeavesNoReportBehind)
{
    // Held across the failed load below to show that field pointers taken before it stop working.
    IReportFieldPtr title = detail()->Field(QStringLiteral("TitleLbl"));
    // After a missing file the control holds no report at all: old fields, Sections and rendering
    // all raise.
    EXPECT_THROW(m_report->LoadReport(shippedDefinition(QStringLiteral("NoSuchRept.xml")), NewReport), ComError);
    // Neither the old fields nor the old report can be printed by mistake.
    EXPECT_THROW(title->SetText(QStringLiteral("x")), ComError);
    EXPECT_THROW(m_report->Sections(), ComError);
    // Rendering raises and writes nothing, as the check that the file is absent shows.
    EXPECT_THROW(m_report->RenderToFile(tempPath(QStringLiteral("x.pdf")), ReportControl::FormatPdf), ComError);
    EXPECT_FALSE(QFileInfo::exists(tempPath(QStringLiteral("x.pdf"))));

    // The document ends inside an open section tag, so parsing fails instead of yielding a partial
    // report.
    QTemporaryFile malformed;
    ASSERT_TRUE(malformed.open());
    malformed.write("<reportDefinition version=\"1\"><report name=\"New Report\"><section");
    malformed.close();
    EXPECT_THROW(m_report->LoadReport(malformed.fileName(), NewReport), ComError);
    // A well-formed file still fails when the report name asked for, "Old", is not in it.
    EXPECT_THROW(
        m_report->LoadReport(shippedDefinition(QStringLiteral("PSTestRept.xml")), QStringLiteral("Old")), ComError);
}

TEST_F(ReportControlTest, ReloadingStartsAgainFromTheDefinitionsTexts)
{
    // Edits live only in the loaded report. The second load drops "changed" and brings back the
    // definition's own "Start Position:".
    setText(m_report, Detail, QStringLiteral("StartPosLbl"), QStringLiteral("changed"));
    m_report->LoadReport(shippedDefinition(QStringLiteral("PSTestRept.xml")), NewReport);
    EXPECT_EQ(detail()->Field(QStringLiteral("StartPosLbl"))->Text(), QStringLiteral("Start Position:"));
}

TEST_F(ReportControlTest, PicturesMustBeReadableImagesInPictureFields)
{
    const QString picture = tempPath(QStringLiteral("PstComp.bmp"));
    writeSamplePicture(picture, QSize(200, 100));
    IReportFieldPtr graph = detail()->Field(QStringLiteral("RampGrph"));
    // Only a path to a decodable image, set on a picture field, is accepted. A missing file, an
    // empty variant, text on a picture field and a picture on a text field all raise.
    EXPECT_NO_THROW(graph->SetPicture(picture));
    EXPECT_THROW(graph->SetPicture(tempPath(QStringLiteral("Missing.bmp"))), ComError);
    EXPECT_THROW(graph->SetPicture(QVariant()), ComError);
    EXPECT_THROW(graph->SetText(QStringLiteral("text")), ComError);
    EXPECT_THROW(detail()->Field(QStringLiteral("StartPosn"))->SetPicture(picture), ComError);

    // The file starts with the bitmap "BM" signature but holds no image, so acceptance depends on
    // a real decode, not on the name or the first bytes.
    QFile notAnImage(tempPath(QStringLiteral("Broken.bmp")));
    ASSERT_TRUE(notAnImage.open(QIODevice::WriteOnly));
    notAnImage.write("BM this is no picture");
    notAnImage.close();
    EXPECT_THROW(graph->SetPicture(notAnImage.fileName()), ComError);
}

TEST_F(ReportControlTest, PicturesKeepTheirAspectInsideTheirField)
{
    const QString picture = tempPath(QStringLiteral("Wide.bmp"));
    writeSamplePicture(picture, QSize(400, 100));
    detail()->Field(QStringLiteral("RampGrph"))->SetPicture(picture);
    // The laid-out item still holds the picture at its read size of 400 x 100. Fitting it into the
    // field happens when painting, tested next.
    const ReportDocument document = m_report->layoutDocument();
    const ReportPageItem* item = document.find(QStringLiteral("RampGrph"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->picture.size(), QSize(400, 100));
}

TEST(ReportPainter, PicturesAreScaledToFitTheirFieldWithTheirAspectKeptAndCentred)
{
    // Each case paints one black picture into the field and compares the bounding box of dark
    // pixels with the expected rectangle.
    struct Case {
        const char* what;
        QSize picture;
        QRect expected; // pixels on the canvas below
    };
    // The field is 2000 x 1000 twips at (1000, 1000); the canvas has 10 twips to the pixel.
    const Case cases[] = {
        { "wider than the field: full width, centred vertically", QSize(400, 100), QRect(100, 125, 200, 50) },
        { "taller than the field: full height, centred across", QSize(100, 400), QRect(188, 100, 25, 100) },
        { "the field's own shape fills it", QSize(300, 150), QRect(100, 100, 200, 100) },
        { "a small picture is enlarged", QSize(4, 2), QRect(100, 100, 200, 100) },
    };
    // The field maps to pixels (100, 100, 200, 100), a 2:1 shape. A 400 x 100 picture (4:1) is
    // limited by width: 200 wide, 50 high, top 100 + (100 - 50) / 2 = 125. A 100 x 400 picture is
    // limited by height: 100 high, 25 wide, left 100 + (200 - 25) / 2 = 187.5, expected as 188.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QImage picture(c.picture, QImage::Format_RGB32);
        picture.fill(Qt::black);
        ReportPage page;
        ReportPageItem item;
        item.kind = ReportItemKind::Picture;
        item.rect = QRect(1000, 1000, 2000, 1000);
        item.picture = picture;
        page.items.push_back(item);

        QImage canvas(400, 300, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        // Scales the painter's twips to pixels at 10 twips each, so twip rect (1000, 1000, 2000,
        // 1000) lands at pixels (100, 100, 200, 100).
        painter.scale(0.1, 0.1);
        ReportPainter::paintPage(page, painter);
        painter.end();

        // The canvas starts white, so the union of all pixels darker than mid-grey gives the
        // painted picture's bounds.
        QRect drawn;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                if (qGray(canvas.pixel(x, y)) < 128)
                    drawn |= QRect(x, y, 1, 1);
        // Within a pixel: the edges are smoothed.
        EXPECT_LE(std::abs(drawn.left() - c.expected.left()), 1) << drawn.left();
        EXPECT_LE(std::abs(drawn.top() - c.expected.top()), 1) << drawn.top();
        EXPECT_LE(std::abs(drawn.right() - c.expected.right()), 1) << drawn.right();
        EXPECT_LE(std::abs(drawn.bottom() - c.expected.bottom()), 1) << drawn.bottom();
    }
}

TEST(ReportPainter, ANoteOnItsWhiteGroundIsDrawnSmallerRatherThanCut)
{
    const QString note = QStringLiteral("The two files share no span: no difference is drawn.");
    ReportPageItem item;
    item.kind = ReportItemKind::Field;
    item.text = note;
    item.singleLine = true;
    item.align = ReportAlign::Center;
    // The natural size and width come from the painter's own font for the item. The case widths
    // are fractions of that width, so the test treats the field's twips and the font's measures as
    // the same units.
    const int natural = ReportPainter::textFont(item.font).pixelSize();
    const double naturalWidth = QFontMetricsF(ReportPainter::textFont(item.font)).horizontalAdvance(note);
    const struct {
        const char* what;
        bool opaque;
        int width; // twips
        int pixelSize; // 0: smaller than the natural size, and fitting
    } cases[] = {
        { "a note in three quarters of the room it needs", true, int(naturalWidth * 3 / 4), 0 },
        { "a note with room", true, int(naturalWidth) + 400, natural },
        // Six points at the least: smaller still, it would not be read.
        { "a note in a quarter of the room", true, int(naturalWidth / 4), 120 },
        // Any other one-line field stays clipped at its size.
        { "a plain field in half the room", false, int(naturalWidth / 2), natural },
    };
    // The same item is reused for every case, with only its opacity and width changed. For a
    // quarter of the room, the fitting size would fall under the floor, so exactly 120 is
    // expected: six points at 20 twips a point.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        item.opaque = c.opaque;
        // The height is 300 in every case, so only the width decides the font.
        item.rect = QRect(0, 0, c.width, 300);
        const QFont drawn = ReportPainter::drawnFont(item);
        // Zero marks a case checked by bounds, not by an exact size. The size must be below
        // natural and not under 120, and the text must fit in the width less 2 x 80 twips of
        // margin.
        if (c.pixelSize == 0) {
            EXPECT_LT(drawn.pixelSize(), natural);
            EXPECT_GE(drawn.pixelSize(), 120);
            // The letters and their ground's margin of 80 twips each side.
            EXPECT_LE(QFontMetricsF(drawn).horizontalAdvance(note), c.width - 160.0);
        } else {
            EXPECT_EQ(drawn.pixelSize(), c.pixelSize);
        }
    }
}

TEST(ReportPainter, ANoteTooWideForItsFieldIsPaintedWholeInsideItsGround)
{
    // A dense line in three quarters of its room, painted at 10 twips a
    // pixel: the letters stop short of the field's ends, where a cut line
    // would run into them.
    ReportPageItem item;
    item.kind = ReportItemKind::Field;
    item.text = QString(40, QLatin1Char('W'));
    item.singleLine = true;
    item.align = ReportAlign::Center;
    item.opaque = true;
    const double naturalWidth = QFontMetricsF(ReportPainter::textFont(item.font)).horizontalAdvance(item.text);
    // Rounds down to a multiple of 10 twips so the field covers whole pixels at 10 twips each.
    const int width = int(naturalWidth * 3 / 4) / 10 * 10;
    // At 500 and 100 twips, the field starts at pixel column 50 and row 10, and its 300 twips of
    // height span rows 10 to 39.
    item.rect = QRect(500, 100, width, 300);
    ReportPage page;
    page.items.push_back(item);
    // The 100 extra columns leave 50 clear on the right, matching the 50 on the left.
    QImage canvas(width / 10 + 100, 60, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.scale(0.1, 0.1);
    ReportPainter::paintPage(page, painter);
    painter.end();

    // The first and last pixel columns of the field. A width of w twips ends at column 50 + w / 10
    // - 1.
    const int left = 50;
    const int right = 50 + width / 10 - 1;
    // The rows of the letters, clear of the ground's top and bottom frame.
    const auto inkIn = [&canvas](int x) {
        // Rows 15 to 35 lie within the field's rows 10 to 39, away from its top and bottom frame.
        for (int y = 15; y <= 35; ++y)
            if (qGray(canvas.pixel(x, y)) < 128)
                return true;
        return false;
    };
    int inkColumns = 0;
    for (int x = left; x <= right; ++x)
        inkColumns += inkIn(x) ? 1 : 0;
    // More than half of the columns must hold ink, which shows the shrunk text is drawn rather
    // than dropped.
    EXPECT_GT(inkColumns, width / 10 / 2) << "the letters are painted";
    // Past the ground's frame (a pixel or two) the margin before the letters
    // is white at both ends.
    for (int x = left + 3; x <= left + 6; ++x)
        EXPECT_FALSE(inkIn(x)) << x;
    for (int x = right - 6; x <= right - 3; ++x)
        EXPECT_FALSE(inkIn(x)) << x;
    // The ground is framed in black, half a point wide: a pixel here.
    int framed = 0;
    // Four columns around the left edge, 21 rows each, give 84 pixels; at least 15 must be dark
    // for a frame line to be present.
    for (int x = left - 1; x <= left + 2; ++x)
        for (int y = 15; y <= 35; ++y)
            framed += qGray(canvas.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GE(framed, 15) << "the ground's left frame";
}

TEST_F(ReportControlTest, AddedFieldsTakeTheirPlaceAndAttributeSixMakesThemOneClippedLine)
{
    // The arguments are key, text, left, top, width and height, in twips. An empty key is
    // accepted, but the field cannot be found by Field afterwards.
    IReportFieldPtr added = detail()->AddField(QString(), QStringLiteral("first"), 150, 7605, 11115, 285);
    EXPECT_EQ(added->Text(), QStringLiteral("first"));
    added->SetFieldAttribute(ReportField::SingleLineClipped);
    // Attribute value 3 is refused.
    EXPECT_THROW(added->SetFieldAttribute(3), ComError);
    // Unnamed fields cannot be looked up, and need not be.
    EXPECT_THROW(detail()->Field(QString()), ComError);
    IReportFieldPtr named = detail()->AddField(QStringLiteral("Extra"), QString(), 150, 7905, 11115, 285);
    // The named field found by lookup is the same object AddField returned.
    EXPECT_EQ(detail()->Field(QStringLiteral("Extra")).get(), named.get());

    const ReportDefinition& definition = m_control.definition();
    // The first added field is second from last because "Extra" was appended after it. Its stored
    // rect and singleLine flag show that the add and the attribute reached the definition.
    const ReportItem& item = definition.section(Detail)->items[definition.section(Detail)->items.size() - 2];
    EXPECT_EQ(item.rect, QRect(150, 7605, 11115, 285));
    EXPECT_TRUE(item.singleLine);

    // A negative, NaN or huge left coordinate is refused, and so is a zero width on the next line.
    for (double bad : { -1.0, std::nan(""), 1e12 })
        EXPECT_THROW(detail()->AddField(QString(), QString(), bad, 0, 100, 100), ComError);
    EXPECT_THROW(detail()->AddField(QString(), QString(), 0, 0, 0, 100), ComError);
}

TEST_F(ReportControlTest, TheThreeControlsAreCreatedByTheirProgIds)
{
    QWidget parent;
    auto& registry = ControlRegistry::instance();
    // Each id yields a widget parented to the given one. Its object answers only its own
    // interface: asking the report widget for the grid interface raises.
    QWidget* report = registry.create(QStringLiteral("ReportLib.Report.1"), &parent);
    QWidget* printer = registry.create(QStringLiteral("ReportLib.Printer.1"), &parent);
    QWidget* grid = registry.create(QStringLiteral("ReportLib.Grid.1"), &parent);
    EXPECT_NO_THROW(IReportPtr::fromObject(report).checked());
    EXPECT_NO_THROW(IPrinterPtr::fromObject(printer).checked());
    EXPECT_NO_THROW(IGridPtr::fromObject(grid).checked());
    EXPECT_THROW(IGridPtr::fromObject(report), ComError);
    // The report widget takes the given parent, so Qt deletes it with `parent` when the test ends.
    EXPECT_EQ(report->parent(), &parent);
}

TEST(ReportLayout, FlowingContentBreaksBeforeTheItemThatWouldOverflowAndKeepsItsSpacing)
{
    // A page of 3000 twips room: header 500, body 2000, footer 500.
    ReportDefinition definition = ReportDefinition::parse(
        "<reportDefinition version=\"1\"><report name=\"New Report\">"
        "<page marginTop=\"0\" marginBottom=\"13838\" marginLeft=\"0\" marginRight=\"0\"/>"
        "<section name=\"Page Header\" height=\"500\"><field key=\"P\" left=\"0\" top=\"0\" width=\"900\" "
        "height=\"200\" expression=\"true\">[Page] &amp; \"/\" &amp; [Pages]</field></section>"
        "<section name=\"Detail\" height=\"100\">"
        "<field key=\"A\" left=\"0\" top=\"0\" width=\"900\" height=\"1500\"/>"
        "<field key=\"B\" left=\"0\" top=\"1400\" width=\"900\" height=\"300\"/>"
        "<field key=\"C\" left=\"0\" top=\"1800\" width=\"900\" height=\"300\"/>"
        "<field key=\"D\" left=\"0\" top=\"2000\" width=\"900\" height=\"300\"/>"
        "</section>"
        "<section name=\"Page Footer\" height=\"500\">"
        "<text left=\"0\" top=\"100\" width=\"900\" height=\"200\">foot</text></section>"
        "</report></reportDefinition>",
        QStringLiteral("New Report"));
    // Detail's items keep their own offsets below the header. An item whose bottom would pass the
    // body's end moves to the next page, and the items after it keep their distance from it.
    const ReportDocument document = ReportLayout::layout(definition);
    ASSERT_EQ(document.pageCount(), 2);
    int page = -1;
    // B runs from 1400 to 1700, inside the body of 2000, so it stays on page one at 500 + 1400.
    EXPECT_EQ(document.find(QStringLiteral("B"), &page)->rect.top(), 500 + 1400);
    EXPECT_EQ(page, 0);
    // C would end at 2100 > 2000: it opens page 2 at the body's top, D stays 200 below it.
    EXPECT_EQ(document.find(QStringLiteral("C"), &page)->rect.top(), 500);
    EXPECT_EQ(page, 1);
    EXPECT_EQ(document.find(QStringLiteral("D"), &page)->rect.top(), 700);
    EXPECT_EQ(page, 1);
    // On each page, the header's expression field gives "page/pages" as the first text and the
    // footer's text comes last.
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(document.texts(k).first(), QStringLiteral("%1/2").arg(k + 1));
        EXPECT_EQ(document.texts(k).last(), QStringLiteral("foot"));
    }
}

TEST(ReportLayout, AnItemEndingAtTheBodysBottomStaysOnItsPage)
{
    // A page of 3000 twips room: header 500, body 2000, footer 500. A fills
    // the body down to 1700; B starts there and ends a little above, exactly
    // at, or a little below the body's bottom.
    struct Case {
        int height;
        int page;
        int top; // on its page, from the paper's top
    } cases[] = {
        { 299, 0, 500 + 1700 },
        { 300, 0, 500 + 1700 },
        { 301, 1, 500 },
    };
    // B ends at 1700 + height. With 300 it ends at 2000, exactly the body's bottom, and stays.
    // With 301 it crosses by one twip and opens page 2 at the body's top, 500.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        const QByteArray bytes
            = QStringLiteral("<reportDefinition version=\"1\"><report name=\"New Report\">"
                             "<page marginTop=\"0\" marginBottom=\"13838\" marginLeft=\"0\" marginRight=\"0\"/>"
                             "<section name=\"Page Header\" height=\"500\"/>"
                             "<section name=\"Detail\">"
                             "<field key=\"A\" left=\"0\" top=\"0\" width=\"900\" height=\"1700\"/>"
                             "<field key=\"B\" left=\"0\" top=\"1700\" width=\"900\" height=\"%1\"/>"
                             "</section>"
                             "<section name=\"Page Footer\" height=\"500\"/>"
                             "</report></reportDefinition>")
                  .arg(c.height)
                  .toUtf8();
        const ReportDocument document
            = ReportLayout::layout(ReportDefinition::parse(bytes, QStringLiteral("New Report")));
        ASSERT_EQ(document.pageCount(), c.page + 1);
        int page = -1;
        const ReportPageItem* b = document.find(QStringLiteral("B"), &page);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(page, c.page);
        EXPECT_EQ(b->rect.top(), c.top);
        // The item moves whole, with its height intact, rather than being split across pages.
        EXPECT_EQ(b->rect.height(), c.height);
    }
}

TEST_F(ReportControlTest, EveryReportWritesItsPicturesIntoAFolderOfItsOwnThatGoesWithIt)
{
    // ownTemporaryFolder and leftInTemporaryFolder come from the support header. Folders must be
    // made under the first and be gone according to the second.
    const QString temporary = ownTemporaryFolder();
    QString first;
    QString second;
    {
        // Two folders alive at once must differ, lie under the temporary folder and end in '/'.
        // The trailing '/' lets a file name be appended directly, as with "RampTest.bmp" below.
        const ReportPictureFolder one;
        const ReportPictureFolder other;
        ASSERT_TRUE(one.isValid());
        ASSERT_TRUE(other.isValid());
        first = one.path();
        second = other.path();
        EXPECT_NE(first, second);
        for (const QString& folder : { first, second }) {
            EXPECT_TRUE(folder.startsWith(temporary + QLatin1Char('/'))) << folder.toStdString();
            EXPECT_TRUE(folder.endsWith(QLatin1Char('/'))) << folder.toStdString();
            EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
        }
        QImage picture(20, 10, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(first + QStringLiteral("RampTest.bmp")));
        // A file written into one folder does not show up in the other.
        EXPECT_FALSE(QFileInfo::exists(second + QStringLiteral("RampTest.bmp")));
    }
    // Let go, each folder is gone with what it held.
    EXPECT_EQ(leftInTemporaryFolder(), QStringList());

    // No temporary folder to make one in: the folder says so and names no path.
    qputenv("TMPDIR", tempPath(QStringLiteral("no such folder")).toLocal8Bit());
    // TMPDIR now names a folder that does not exist, so no folder can be made. The object reports
    // invalid with an empty path rather than raising.
    const ReportPictureFolder none;
    EXPECT_FALSE(none.isValid());
    EXPECT_EQ(none.path(), QString());
}

TEST_F(ReportControlTest, OnlyTheExpressionFieldEvaluatesThePageExpression)
{
    const QString expression = QStringLiteral("\" Page \" & [Page] & \"/\" & [Pages]");
    // The same text goes into the page header's expression field and into a Detail value field.
    // Only the first is evaluated, giving " Page 1/1" on this one-page report.
    setText(m_report, QStringLiteral("Page Header"), QStringLiteral("PageLine1"), expression);
    // Tags and names come from the user: even a well-formed expression stays text there.
    setText(m_report, Detail, QStringLiteral("ResultValue"), expression);
    // texts(0) is the list of texts laid out on the first page.
    const QStringList texts = m_report->layoutDocument().texts(0);
    EXPECT_TRUE(texts.contains(QStringLiteral(" Page 1/1")));
    EXPECT_TRUE(texts.contains(expression));
}

TEST(ReportDocument, ThePaperIsTheDefinitionsPageWithItsOrientationAndNoMarginsOfItsOwn)
{
    struct Case {
        const char* page;
        QPageSize::PageSizeId paper;
        QPageLayout::Orientation orientation;
    };
    const Case cases[] = {
        { "<page/>", QPageSize::A4, QPageLayout::Portrait },
        { "<page orientation=\"landscape\"/>", QPageSize::A4, QPageLayout::Landscape },
        { "<page paper=\"Letter\"/>", QPageSize::Letter, QPageLayout::Portrait },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // Each case changes only the page element: an empty one gives A4 portrait, and the
        // orientation and paper attributes each change one thing.
        const ReportDefinition definition
            = ReportDefinition::parse(QByteArray("<reportDefinition version=\"1\"><report name=\"New Report\">")
                    + c.page + "<section name=\"Detail\"/></report></reportDefinition>",
                NewReport);
        const QPageLayout layout = ReportLayout::layout(definition).pageLayout();
        EXPECT_EQ(layout.pageSize().id(), c.paper);
        EXPECT_EQ(layout.orientation(), c.orientation);
        // The page layout has zero margins, so the paper passes none of its own.
        EXPECT_EQ(layout.margins(), QMarginsF());
    }
}

TEST(ReportPicture, APackedPictureComesBackAsItWasRead)
{
    // Each row a picture the reports hold: a plot's picture as read from its
    // file, one with alpha, one of a colour table, and rows whose bytes are
    // padded past their pixels.
    struct Case {
        const char* what;
        QImage::Format format;
        QSize size;
    };
    const Case cases[] = {
        { "a plot's picture", QImage::Format_RGB32, QSize(2000, 1060) },
        { "with alpha", QImage::Format_ARGB32, QSize(37, 21) },
        { "a colour table", QImage::Format_Indexed8, QSize(33, 17) },
        { "padded rows", QImage::Format_RGB888, QSize(5, 9) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The formats cover 32-bit with and without alpha, an indexed image with a three-colour
        // table, and 24-bit rows of 5 pixels. Those rows take 15 bytes, which QImage pads to 16.
        QImage image(c.size, c.format);
        if (c.format == QImage::Format_Indexed8) {
            image.setColorTable({ qRgb(255, 255, 255), qRgb(200, 0, 0), qRgb(0, 0, 160) });
            for (int y = 0; y < c.size.height(); ++y)
                for (int x = 0; x < c.size.width(); ++x)
                    image.setPixel(x, y, uint((x * 7 + y) % 3));
        } else {
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            // Antialiased, semi-transparent strokes give blended pixel values rather than flat
            // colour, so a lossy round trip would not compare equal.
            painter.setPen(QPen(QColor(200, 30, 30, 180), 3));
            for (int x = 0; x + 4 < c.size.width(); x += 4)
                painter.drawLine(x, int(c.size.height() / 2 + c.size.height() / 3 * std::sin(x / 60.0)), x + 4,
                    int(c.size.height() / 2 + c.size.height() / 3 * std::sin((x + 4) / 60.0)));
        }
        // X and Y get different resolutions, so losing or swapping either fails the checks below.
        image.setDotsPerMeterX(5906);
        image.setDotsPerMeterY(2953);

        ReportPicture picture(image);
        picture.pack();
        ASSERT_TRUE(picture.isPacked());
        EXPECT_EQ(picture.size(), c.size);
        const QImage back = picture.image();
        EXPECT_EQ(back.format(), c.format);
        EXPECT_EQ(back.colorTable(), image.colorTable());
        EXPECT_EQ(back.dotsPerMeterX(), 5906);
        EXPECT_EQ(back.dotsPerMeterY(), 2953);
        EXPECT_TRUE(back == image);
        // Packing a picture that is already packed must leave its image unchanged.
        picture.pack();
        EXPECT_TRUE(picture.image() == image) << "packed twice";
    }
    // A default picture stays null and unpacked after pack, and gives a null image.
    ReportPicture none;
    none.pack();
    EXPECT_TRUE(none.isNull());
    EXPECT_FALSE(none.isPacked());
    EXPECT_TRUE(none.image().isNull());
}

TEST_F(ReportControlTest, AReportDoneKeepsItsPicturesCompressedAndLaysOutTheSame)
{
    const QString file = tempPath(QStringLiteral("Plot.bmp"));
    // At 32 bits a pixel, 2000 x 1060 is 2000 x 1060 x 4 = 8 480 000 bytes, the 8 MB the comment
    // below means.
    writeSamplePicture(file, QSize(2000, 1060));
    detail()->Field(QStringLiteral("RampGrph"))->SetPicture(file);
    const ReportDocument first = m_report->layoutDocument();
    const QImage before = first.find(QStringLiteral("RampGrph"))->picture.image();
    ASSERT_EQ(before.size(), QSize(2000, 1060));

    // PackPictures compresses the pictures held in the definition. Layout and rendering afterwards
    // must still get the same pixels.
    m_report->PackPictures();
    const ReportItem* item = nullptr;
    // Takes the last Detail item keyed "RampGrph". Its held bytes must stay under 8 480 000 / 20 =
    // 424 000.
    for (const ReportItem& candidate : m_report->definition().section(Detail)->items)
        if (candidate.key == QLatin1String("RampGrph"))
            item = &candidate;
    ASSERT_NE(item, nullptr);
    // The picture at print size is 8 MB; what the report holds of it once
    // done is a small part of that.
    EXPECT_LT(item->picture.heldBytes(), before.sizeInBytes() / 20);
    const ReportDocument again = m_report->layoutDocument();
    EXPECT_TRUE(again.find(QStringLiteral("RampGrph"))->picture.image() == before);
    // Rendering must still work from the packed picture.
    EXPECT_NO_THROW(m_report->RenderToFile(tempPath(QStringLiteral("packed.pdf")), ReportControl::FormatPdf));
}
