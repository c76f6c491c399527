// A plot's picture written for a report and put in its field at once: the
// field shows what the file holds, whether the picture is handed over as
// written or read again because the file is no longer the one written.
#include "ReportTestSupport.h"

#include "controls/Plot.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>

using namespace ReportTestSupport;

namespace
{

class WrittenPictureHandOver : public SwTest
{
protected:
    void SetUp() override
    {
        SwTest::SetUp();
        m_report = IReportPtr(&m_control);
        m_report->LoadReport(shippedDefinition(QStringLiteral("PSTestRept.xml")), QStringLiteral("New Report"));
        m_plot.resize(600, 300);
        const IPlotChannelPtr channel = m_plot.Channel(m_plot.AddChannel());
        channel->AddXY(0, 10);
        channel->AddXY(10, 90);
    }

    QImage shown(const QString& file)
    {
        m_report->Sections()
            ->Section(QStringLiteral("Detail"))
            ->Fields()
            ->Field(QStringLiteral("RampGrph"))
            ->SetPicture(file);
        const ReportDocument document = m_report->layoutDocument();
        return document.find(QStringLiteral("RampGrph"))->picture.image();
    }

    static QImage decoded(const QString& file) { return QImageReader(file).read(); }

    ReportControl m_control;
    IReportPtr m_report;
    Plot m_plot;
};

struct Change {
    const char* name;
    const char* file;
    // What happens to the file between its writing and the report's reading.
    void (*apply)(const QString& file);
};

// Another file of the same size and time put in its place, as a copy that
// keeps its times would be.
void replacedByAnotherOfTheSameSizeAndTime(const QString& file)
{
    struct stat written {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &written), 0);
    QImage other(QImageReader(file).read());
    other.fill(Qt::red);
    QSaveFile replacement(file);
    ASSERT_TRUE(replacement.open(QIODevice::WriteOnly));
    ASSERT_TRUE(other.save(&replacement, "BMP"));
    ASSERT_TRUE(replacement.commit());
    const timespec times[2] = { written.st_atim, written.st_mtim };
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
    struct stat now {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &now), 0);
    ASSERT_EQ(now.st_size, written.st_size);
}

// Writes the picture over the file in place (the same file, truncated), then
// sets its modification time to the written picture's and `seconds` more.
void writeOverInPlace(const QString& file, const QImage& picture, int seconds, struct stat& before, struct stat& after)
{
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &before), 0);
    QFile same(file);
    ASSERT_TRUE(same.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_TRUE(picture.save(&same, "BMP"));
    same.close();
    timespec modified = before.st_mtim;
    modified.tv_sec += seconds;
    const timespec times[2] = { before.st_atim, modified };
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &after), 0);
    ASSERT_EQ(after.st_ino, before.st_ino) << "the same file, written over";
}

// Written over in place, its times then set back as a tool that keeps them
// would: only the size tells it from the picture written.
void rewrittenInPlaceSmallerTimesKept(const QString& file)
{
    QImage other(200, 100, QImage::Format_RGB32);
    other.fill(Qt::blue);
    struct stat before {}, after {};
    writeOverInPlace(file, other, 0, before, after);
    ASSERT_NE(after.st_size, before.st_size);
}

// Written over in place with a picture of the same size a second later: only
// the time tells it from the picture written.
void rewrittenInPlaceSameSizeLater(const QString& file)
{
    QImage other(QImageReader(file).read());
    other.fill(Qt::green);
    struct stat before {}, after {};
    writeOverInPlace(file, other, 1, before, after);
    ASSERT_EQ(after.st_size, before.st_size);
}

void leftAsWritten(const QString&) { }

} // namespace

TEST_F(WrittenPictureHandOver, TheFieldShowsWhatTheFileHoldsAsWrittenOrChangedSince)
{
    const Change changes[] = {
        { "left as written, a bitmap", "Plot.bmp", leftAsWritten },
        { "left as written, a PNG", "Plot.png", leftAsWritten },
        // JPEG does not keep every pixel: what prints is what the file holds.
        { "left as written, a JPEG", "Plot.jpg", leftAsWritten },
        { "replaced by another file of the same size and time", "Plot.bmp", replacedByAnotherOfTheSameSizeAndTime },
        { "written over in place with a smaller picture, its times kept", "Plot.bmp", rewrittenInPlaceSmallerTimesKept },
        { "written over in place with a picture of the same size, a second later", "Plot.bmp",
            rewrittenInPlaceSameSizeLater },
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        const QString file = tempPath(QString::fromLatin1(change.file));
        m_plot.SaveImage(file, QSize(900, 450));
        change.apply(file);
        const QImage expected = decoded(file);
        ASSERT_FALSE(expected.isNull());
        const QImage picture = shown(file);
        EXPECT_EQ(picture.size(), expected.size());
        EXPECT_TRUE(picture.convertToFormat(QImage::Format_RGB32) == expected.convertToFormat(QImage::Format_RGB32))
            << "the field shows the file's pixels";
        // Put in a field again, the same file reads the same.
        EXPECT_TRUE(shown(file).convertToFormat(QImage::Format_RGB32) == expected.convertToFormat(QImage::Format_RGB32));
        QFile::remove(file);
    }
}

TEST_F(WrittenPictureHandOver, AFileGoneSinceItWasWrittenIsNotShown)
{
    const QString file = tempPath(QStringLiteral("Plot.bmp"));
    m_plot.SaveImage(file, QSize(900, 450));
    ASSERT_TRUE(QFile::remove(file));
    IReportFieldPtr graph
        = m_report->Sections()->Section(QStringLiteral("Detail"))->Fields()->Field(QStringLiteral("RampGrph"));
    EXPECT_THROW(graph->SetPicture(file), ComError);
}
