/*
 * Provides helpers for the report tests: paths to shipped and fixture definitions, setting a
 * field's text or picture, drawing a sample picture, and reading a written PDF back through the
 * poppler command-line tools. Every PDF reader goes through the anonymous run helper, which
 * returns the tool's standard output. When a tool fails, run records a non-fatal gtest failure and
 * returns an empty string. Callers then see empty text, -1 pages or zero pictures rather than
 * stopping the test. pdfPages and pdfPageSize share pdfInfoLine, which picks one named line out of
 * pdfinfo's output.
 */
#include "ReportTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>

#include <cmath>
#include <utility>

namespace ReportTestSupport
{

namespace
{
// ADD_FAILURE rather than an assertion lets the caller go on, and the empty QString signals the
// failure. A program that cannot start also lands in the failure branch, because waitForFinished
// then returns false.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}
}

QString dependenciesDir()
{
    // Shipped definitions are looked up in a Dependencies folder beside the test executable, not
    // in the source tree.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Dependencies");
}

QString shippedDefinition(const QString& fileName)
{
    return dependenciesDir() + QLatin1Char('/') + fileName;
}

QString fixtureDefinition(const QString& fileName)
{
    // SW_TEST_SOURCE_DIR is a string-literal macro joined to the literal at compile time, so the
    // fixture folder is fixed by the build and not by where the tests run.
    return QStringLiteral(SW_TEST_SOURCE_DIR "/definitions/") + fileName;
}

void setText(const IReportPtr& report, const QString& section, const QString& key, const QString& text)
{
    // The section, fields and field are looked up afresh on each call; a key the definition lacks
    // makes Field throw ComError, as missingKeys in the definitions test relies on.
    report->Sections()->Section(section)->Fields()->Field(key)->SetText(text);
}

void setPicture(const IReportPtr& report, const QString& key, const QString& path)
{
    // Pictures are set only in the Detail section; text can go to any section.
    report->Sections()->Section(QStringLiteral("Detail"))->Fields()->Field(key)->SetPicture(path);
}

void writeSamplePicture(const QString& path, QSize size)
{
    // With the default 2000 x 1060, the frame is inset 40 pixels on each side and the red block
    // sits at 666,353 and measures 500 x 265.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 6));
    painter.drawRect(image.rect().adjusted(40, 40, -40, -40));
    painter.setPen(QPen(Qt::darkBlue, 8));
    // Dots every 8 pixels from x = 40 to 1952 swing up to 353 pixels (1060 / 3, truncated) about
    // the middle row, 530.
    for (int x = 40; x < size.width() - 40; x += 8)
        painter.drawPoint(x, size.height() / 2 + static_cast<int>((size.height() / 3) * std::sin(x / 90.0)));
    painter.fillRect(QRect(QPoint(size.width() / 3, size.height() / 3), size / 4), Qt::darkRed);
    painter.end();
    // ASSERT_TRUE returns only from this void helper, so a caller that must stop on a failed save
    // has to check for a fatal failure itself.
    ASSERT_TRUE(image.save(path));
}

QString pdfText(const QString& pdf, int page)
{
    // -layout keeps columns where they sit on the page; with page 0 no -f/-l range is passed, so
    // every page is read; the final "-" sends the text to stdout, which run returns.
    QStringList arguments { QStringLiteral("-layout") };
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    arguments << pdf << QStringLiteral("-");
    // The PDF's font may join letters such as "fi" into one ligature glyph,
    // which pdftotext gives back as U+FB01; tests compare plain letters (a
    // temporary folder's random name can hold "fi").
    QString text = run(QStringLiteral("pdftotext"), arguments);
    // Each ligature is a separate code point, so replacing them one by one in any order gives the
    // same text.
    static const std::pair<QChar, QLatin1String> Ligatures[] = { { QChar(0xFB00), QLatin1String("ff") },
        { QChar(0xFB01), QLatin1String("fi") }, { QChar(0xFB02), QLatin1String("fl") },
        { QChar(0xFB03), QLatin1String("ffi") }, { QChar(0xFB04), QLatin1String("ffl") } };
    for (const auto& [ligature, letters] : Ligatures)
        text.replace(ligature, letters);
    return text;
}

namespace
{
QString pdfInfoLine(const QString& pdf, const QString& name)
{
    const QString info = run(QStringLiteral("pdfinfo"), { pdf });
    // MultilineOption lets ^ and $ match at each line of pdfinfo's output, and the first matching
    // line wins; for example "Pages:          3" yields "3" once trimmed.
    const QRegularExpression line(QStringLiteral("^%1:\\s+(.*)$").arg(name), QRegularExpression::MultilineOption);
    const auto match = line.match(info);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}
}

int pdfPages(const QString& pdf)
{
    bool ok = false;
    const int pages = pdfInfoLine(pdf, QStringLiteral("Pages")).toInt(&ok);
    // Returns -1 when pdfinfo failed or printed no parsable Pages line.
    return ok ? pages : -1;
}

int pdfPictures(const QString& pdf)
{
    // Two heading lines, then one line per image: page, number, type, ...
    const QStringList lines = run(QStringLiteral("pdfimages"), { QStringLiteral("-list"), pdf })
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    int pictures = 0;
    // section(' ', 2, 2) takes the third word of the whitespace-collapsed row, the type column, so
    // only rows of type "image" count and soft-mask rows are left out.
    for (const QString& line : lines.mid(2))
        if (line.simplified().section(QLatin1Char(' '), 2, 2) == QLatin1String("image"))
            ++pictures;
    return pictures;
}

QString pdfPageSize(const QString& pdf)
{
    return pdfInfoLine(pdf, QStringLiteral("Page size"));
}

QImage pdfFirstPageImage(const QString& pdf, const QString& pngPath, int dpi)
{
    QString prefix = pngPath;
    // Assumes a four-character extension; with -singlefile, pdftoppm writes exactly prefix +
    // ".png", so "/tmp/p.png" is passed as "/tmp/p".
    prefix.chop(4); // pdftoppm adds ".png"
    run(QStringLiteral("pdftoppm"),
        { QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-r"), QString::number(dpi),
            QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf, prefix });
    // The image is read back from whatever file is at pngPath; pdftoppm's text output is not used.
    return QImage(pngPath);
}

QString artifactPath(const QString& fileName)
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts/report");
    // mkpath also succeeds when the folder already exists, so each call can create it on demand.
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + fileName;
}

} // namespace ReportTestSupport
