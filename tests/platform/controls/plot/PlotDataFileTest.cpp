/*
 * Checks that plot data files round-trip exactly and that bad ones are refused without harming the
 * plot. Helpers fill a plot with twelve channels of doubles that are hard to store, and compare
 * channels field by field and doubles bit by bit. FileBytes assembles a file field by field, so a
 * test controls every byte it hands to PlotDataFile::read through a QBuffer. Byte-level tests read
 * a file and write it back expecting identical bytes, or expect a ComError. Plot-level tests go
 * through SaveDataFile and LoadDataFile on temporary paths and check three things: which channel
 * objects survive a load, that a failed load leaves the plot untouched, and that a failed save
 * leaves the previous file.
 */
#include "FileSizeLimit.h"
#include "SwTest.h"

#include "automation/ComError.h"
#include "controls/Plot.h"
#include "controls/PlotDataFile.h"
#include "controls/XYPlot.h"

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>

#include <bit>
#include <cmath>
#include <limits>

namespace
{

// How one channel of a saved plot is set up; layOut treats a style of 12 as no markers and applies
// any other value as the marker style.
struct ChannelSetup {
    const char* name;
    const char* title;
    uint32_t color;
    const char* xAxis;
    const char* yAxis;
    bool hidden;
    int style; // 12: no markers
};

// The channels of a saved partial stroke compare plot, hidden data channels included.
const ChannelSetup TwelveChannels[] = {
    { "Position", "Position", 0x0000FF, "Time", "Position", false, 12 },
    { "Port1", "Port1 Pressure", 0xFF0000, "Time", "Pressure", false, 12 },
    { "Port2", "Port2 Pressure", 0x008000, "Time", "Pressure", false, 12 },
    { "Command", "Pilot Relay Command", 0xFF00FF, "Time", "Position", false, 12 },
    { "Position2", "Position (2)", 0x0080FF, "Time", "Position", false, 0 },
    { "Port1_2", "Port1 Pressure (2)", 0x800000, "Time", "Pressure", false, 0 },
    { "PositionDiff", "Position Delta", 0x000000, "Time", "Position", false, 5 },
    { "Port1Diff", "Port1 Delta", 0x808080, "Time", "Pressure", false, 1 },
    { "TestSettings", "", 0, "None", "None", true, 12 },
    { "Results", "", 0, "None", "None", true, 12 },
    { "TagName", "", 0, "None", "None", true, 12 },
    { "Position", "Scratch position", 0x00FFFF, "PST Time[s]", "Position", false, 12 },
};

// Values whose bits a text format or a float would lose.
const double AwkwardValues[] = { 12.3000001907349, 1e-300, -0.0, 655.35, 0.1, -1e308, 5e-324,
    std::numeric_limits<double>::infinity(), 1.0 / 3.0 };

// Hidden channels lose both visibility and legend, and every channel gets line width 2. Only a
// style other than 12 turns on markers of size 3 with individual marking.
void layOut(PlotChannel& channel, const ChannelSetup& setup)
{
    channel.SetName(QString::fromLatin1(setup.name));
    channel.SetTitle(QString::fromLatin1(setup.title));
    channel.SetColor(setup.color);
    channel.SetVisible(!setup.hidden);
    channel.SetLegendVisible(!setup.hidden);
    channel.SetLineWidth(2);
    channel.SetXAxisName(QString::fromLatin1(setup.xAxis));
    channel.SetYAxisName(QString::fromLatin1(setup.yAxis));
    if (setup.style != 12) {
        channel.SetMarkersVisible(true);
        channel.SetMarkerSize(3);
        channel.SetMarkerStyle(setup.style);
        channel.SetIndividualMarking(true);
    }
}

// Adds one channel per setup in table order, so a channel's index in the plot equals its index in
// the table; channel n gets 40 + n points at x = i * 0.05.
void fillTwelveChannels(Plot& plot)
{
    int n = 0;
    for (const ChannelSetup& setup : TwelveChannels) {
        IPlotChannelPtr channel = plot.Channel(plot.AddChannel());
        layOut(*channel, setup);
        // The y values cycle through the nine awkward values, starting n places in, and are scaled
        // by n + 1. Channel 0 point 0 gets 12.3000001907349; channel 2 point 0 gets -0.0 * 3,
        // still negative zero.
        for (int i = 0; i < 40 + n; ++i)
            channel->AddXY(i * 0.05, AwkwardValues[(i + n) % std::size(AwkwardValues)] * (n + 1));
        // Channels with markers get every third point marked, so in PositionDiff (channel 6)
        // points 0, 3, 6 and so on are marked and point 4 is not.
        if (setup.style != 12)
            for (int i = 0; i < channel->Count(); i += 3)
                channel->MarkPoint(i, true);
        ++n;
    }
}

// Gives the raw bits, so comparisons tell -0.0 from 0.0 and see NaN payloads, which == on doubles
// would miss or always fail.
uint64_t bits(double value)
{
    return std::bit_cast<uint64_t>(value);
}

// Everything a channel holds, compared bit for bit.
void expectSameChannel(const PlotChannelData& a, const PlotChannelData& b)
{
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.title, b.title);
    EXPECT_EQ(a.color, b.color);
    EXPECT_EQ(a.xAxisName, b.xAxisName);
    EXPECT_EQ(a.yAxisName, b.yAxisName);
    EXPECT_EQ(a.lineWidth, b.lineWidth);
    EXPECT_EQ(a.visible, b.visible);
    EXPECT_EQ(a.legendVisible, b.legendVisible);
    EXPECT_EQ(a.markersVisible, b.markersVisible);
    EXPECT_EQ(a.individualMarking, b.individualMarking);
    EXPECT_EQ(a.markerStyle, b.markerStyle);
    EXPECT_EQ(a.markerSize, b.markerSize);
    EXPECT_EQ(a.marked, b.marked);
    // Fatal size checks keep the loop below from indexing past the shorter vector.
    ASSERT_EQ(a.xs.size(), b.xs.size());
    ASSERT_EQ(a.ys.size(), b.ys.size());
    for (size_t i = 0; i < a.xs.size(); ++i) {
        EXPECT_EQ(bits(a.xs[i]), bits(b.xs[i])) << a.name.toStdString() << " x " << i;
        EXPECT_EQ(bits(a.ys[i]), bits(b.ys[i])) << a.name.toStdString() << " y " << i;
    }
}

void expectSamePlot(const Plot& a, const Plot& b)
{
    ASSERT_EQ(a.ChannelCount(), b.ChannelCount());
    for (int i = 0; i < a.ChannelCount(); ++i)
        expectSameChannel(a.channels()[i]->data(), b.channels()[i]->data());
}

// Uses a non-fatal check because gtest's fatal assertions cannot be used in a function that
// returns a value.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A plot data file put together field by field, little-endian as the reader
// takes it, so a test can say exactly which bytes it hands over.
class FileBytes
{
public:
    // Writes the low sizeof(T) bytes of the value, lowest first. A negative signed value converted
    // to uint64_t keeps its two's-complement low bytes, so int32_t -1 becomes four 0xFF bytes.
    template <class T> FileBytes& number(T value)
    {
        for (size_t i = 0; i < sizeof value; ++i)
            m_bytes.append(static_cast<char>((static_cast<uint64_t>(value) >> (8 * i)) & 0xFF));
        return *this;
    }
    FileBytes& real(double value) { return number(std::bit_cast<uint64_t>(value)); }
    // A string is a 32-bit byte count followed by the UTF-8 bytes as given, with no terminator, so
    // tests can hand over invalid or unusual byte sequences.
    FileBytes& text(const QByteArray& utf8)
    {
        number<uint32_t>(static_cast<uint32_t>(utf8.size()));
        m_bytes.append(utf8);
        return *this;
    }
    FileBytes& raw(const QByteArray& bytes)
    {
        m_bytes.append(bytes);
        return *this;
    }

    // Magic, version, one kind byte and a 32-bit channel count; the tests rely on the version
    // starting at byte 4 and the kind sitting at byte 6.
    FileBytes& header(PlotDataFile::Kind kind, uint32_t channels)
    {
        return number(PlotDataFile::Magic)
            .number(PlotDataFile::Version)
            .number(static_cast<uint8_t>(kind))
            .number(channels);
    }
    // Everything of a channel up to and including its point count.
    FileBytes& channelUpToCount(const QByteArray& name, uint8_t switches, uint64_t count)
    {
        return text(name)
            .text("Title")
            .number<uint32_t>(0x0080FF)
            .text("Time")
            .text("Position")
            .number<int32_t>(2)
            .number(switches)
            .number<int32_t>(12)
            .number<int32_t>(3)
            .number(count);
    }
    // The point-count test counts this trailer as four bytes.
    FileBytes& trailer() { return number(PlotDataFile::TrailerMagic); }

    qsizetype size() const { return m_bytes.size(); }
    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// One channel with the given points (x values, then y values) and mark bytes
// (the marks flag first), in a file of one channel.
QByteArray oneChannelFile(const QByteArray& name, uint8_t switches, const std::vector<double>& xs,
    const std::vector<double>& ys, const QByteArray& marks)
{
    FileBytes file;
    // The point count written is xs.size(); every caller passes as many y values.
    file.header(PlotDataFile::Kind::TimePlot, 1).channelUpToCount(name, switches, xs.size());
    for (double x : xs)
        file.real(x);
    for (double y : ys)
        file.real(y);
    // Mark bytes go between the y values and the trailer. Their first byte is the marks flag, and
    // each following byte holds one bit per point, lowest bit first, as the one-marked-point case
    // "\1\1" shows.
    return file.raw(marks).trailer().bytes();
}

} // namespace

using PlotDataFiles = SwTest;

TEST_F(PlotDataFiles, EveryFileThatLoadsSavesBackToTheSameBytes)
{
    // A quiet NaN with a nonzero payload, which a byte-exact write must carry through unchanged.
    const double nanWithPayload = std::bit_cast<double>(uint64_t(0x7FF8000000C0FFEEu));
    // A lone zero byte: the marks flag cleared, with no mark bytes after it.
    const QByteArray noMarks = QByteArray(1, '\0');

    struct Case {
        const char* what;
        QByteArray content;
        bool loads;
    } cases[] = {
        { "no channel", FileBytes().header(PlotDataFile::Kind::TimePlot, 0).trailer().bytes(), true },
        { "no channel, XY plot", FileBytes().header(PlotDataFile::Kind::XYPlot, 0).trailer().bytes(), true },
        { "a channel without points", oneChannelFile("Empty", 0x03, {}, {}, noMarks), true },
        { "a channel without points but with point marks", oneChannelFile("Empty", 0x03, {}, {}, QByteArray(1, '\1')),
            false },
        { "one marked point", oneChannelFile("Position", 0x0F, { 0.5 }, { 50.0 }, QByteArray("\1\1", 2)), true },
        { "point marks present, none set", oneChannelFile("Position", 0x0F, { 0.5 }, { 50.0 }, QByteArray("\1\0", 2)),
            true },
        { "nine points, the last one marked",
            oneChannelFile(
                "Port1", 0x0D, { 0, 1, 2, 3, 4, 5, 6, 7, 8 }, { 8, 7, 6, 5, 4, 3, 2, 1, 0 }, QByteArray("\1\x81\1", 3)),
            true },
        { "values a text would lose", oneChannelFile("Port2", 0, { -0.0, nanWithPayload }, { 5e-324, -1e308 }, noMarks),
            true },
        { "a name that begins with a byte order mark", oneChannelFile("\xEF\xBB\xBFPosition", 0x03, {}, {}, noMarks),
            true },
        { "a name of a NUL, a noncharacter and the last code point",
            oneChannelFile(QByteArray("a\0\xEF\xBF\xBF\xF4\x8F\xBF\xBF", 9), 0x03, {}, {}, noMarks), true },
        { "a second channel without points after one with marks",
            FileBytes()
                .header(PlotDataFile::Kind::XYPlot, 2)
                .channelUpToCount("Position", 0x0F, 1)
                .real(1.0)
                .real(2.0)
                .raw(QByteArray("\1\1", 2))
                .channelUpToCount("Empty", 0x03, 0)
                .raw(noMarks)
                .trailer()
                .bytes(),
            true },
    };

    // Each case is read from memory; a case that should load must come back out of write as the
    // very bytes that went in.
    for (const Case& c : cases) {
        QByteArray input = c.content;
        QBuffer in(&input);
        in.open(QIODevice::ReadOnly);
        if (!c.loads) {
            // Here the marks flag is set but there are no points to mark, so read must throw a
            // ComError.
            EXPECT_THROW(PlotDataFile::read(in), ComError) << c.what;
            continue;
        }
        std::vector<PlotChannelData> channels;
        ASSERT_NO_THROW(channels = PlotDataFile::read(in)) << c.what;
        std::vector<const PlotChannelData*> pointers;
        for (const PlotChannelData& channel : channels)
            pointers.push_back(&channel);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        // The kind is taken back from byte 6 of the input, right after the magic and version,
        // since read returns only the channels.
        PlotDataFile::write(out, static_cast<PlotDataFile::Kind>(input.at(6)), pointers);
        // Hex strings with spaces make a mismatch readable byte by byte in the failure message.
        EXPECT_EQ(out.data().toHex(' ').toStdString(), input.toHex(' ').toStdString()) << c.what;
    }
}

TEST_F(PlotDataFiles, MarksThatOutlivedTheirPointsAreNotWritten)
{
    PlotChannelData channel;
    channel.name = QStringLiteral("Cleared");
    // Two marks with no points: write must leave them out, so reading back gives an empty marks
    // vector.
    channel.marked = { true, false };
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    PlotDataFile::write(buffer, PlotDataFile::Kind::TimePlot, { &channel });
    buffer.seek(0);
    const std::vector<PlotChannelData> loaded = PlotDataFile::read(buffer);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].name, QStringLiteral("Cleared"));
    EXPECT_TRUE(loaded[0].marked.empty());
}

TEST_F(PlotDataFiles, APointCountBeyondTheBytesLeftIsRefusedBeforeAnyPointIsRead)
{
    struct Case {
        const char* what;
        uint64_t count;
        qsizetype bytesAfterCount; // all of the file after the count, trailer included
    } cases[] = {
        { "fits the x values but not the y values", 4, 4 * 8 + 2 * 8 + 1 + 4 },
        { "one byte short of the y values", 4, 4 * 16 - 1 },
        { "beyond the largest channel", uint64_t(1) << 31, 64 },
        { "whose bytes wrap around to none", uint64_t(1) << 60, 64 },
        { "whose bytes wrap around to one point's", (uint64_t(1) << 63) + 1, 64 },
    };
    // Each count needs more bytes than remain. With 4 points the x and y values need 64 bytes, but
    // the first case gives 32 + 16 bytes of values, 1 flag byte and 4 trailer bytes. At 16 bytes a
    // point, 2^60 points need 2^64 bytes, which wraps to 0 in 64 bits. Likewise 2^63 + 1 points
    // wrap to 16, one point's worth, so a check done on the wrapped product would pass.
    for (const Case& c : cases) {
        FileBytes file;
        file.header(PlotDataFile::Kind::TimePlot, 1).channelUpToCount("Position", 0x03, c.count);
        const qsizetype countEnd = file.size();
        // bytesAfterCount includes the 4 trailer bytes, so the filler is 4 bytes shorter.
        QByteArray input = file.raw(QByteArray(c.bytesAfterCount - 4, '\0')).trailer().bytes();
        QBuffer in(&input);
        in.open(QIODevice::ReadOnly);
        try {
            PlotDataFile::read(in);
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const ComError& error) {
            // The refusal must name the point count, not some later field.
            EXPECT_TRUE(error.text().contains(QStringLiteral("point count"))) << c.what << ": " << error.what();
            // Nothing of the points was read, so nothing was made room for.
            EXPECT_EQ(in.pos(), countEnd) << c.what;
        } catch (const std::exception& error) {
            ADD_FAILURE() << c.what << ": " << error.what();
        }
    }
}

TEST_F(PlotDataFiles, LoadGivesBackEverySavedChannelBitForBit)
{
    Plot saved;
    // Twelve channels, two of them named Position, with 40 to 51 points each; the TestSettings
    // value is then overwritten with a value that a float would alter.
    fillTwelveChannels(saved);
    // The first setting of a saved test must survive exactly.
    saved.ChannelByName(QStringLiteral("TestSettings"))->SetY(0, 12.3000001907349);
    const QString path = tempPath(QStringLiteral("compare.pst"));
    saved.SaveDataFile(path);

    Plot loaded;
    loaded.LoadDataFile(path);
    expectSamePlot(saved, loaded);
    EXPECT_EQ(loaded.ChannelByName(QStringLiteral("TestSettings"))->GetY(0), 12.3000001907349);
    EXPECT_EQ(loaded.ChannelByName(QStringLiteral("TagName"))->GetXAxisName(), QStringLiteral("None"));
    // Looked up by index because channel 0 is also named Position.
    EXPECT_EQ(loaded.Channel(11)->GetXAxisName(), QStringLiteral("PST Time[s]"));
    // Point 3 of PositionDiff falls on the every-third marking from fillTwelveChannels, and point
    // 4 does not.
    EXPECT_TRUE(loaded.ChannelByName(QStringLiteral("PositionDiff"))->GetPointMarked(3));
    EXPECT_FALSE(loaded.ChannelByName(QStringLiteral("PositionDiff"))->GetPointMarked(4));

    // Saving what was loaded writes the same bytes again.
    const QString again = tempPath(QStringLiteral("again.pst"));
    loaded.SaveDataFile(again);
    EXPECT_EQ(readAll(path), readAll(again));
}

TEST_F(PlotDataFiles, AnyTextThatWasSavedLoadsAgain)
{
    Plot saved;
    IPlotChannelPtr channel = saved.Channel(saved.AddChannel());
    // 1,200,000 characters of two UTF-8 bytes each make a title of 2,400,000 bytes, saved beside
    // an empty axis name and a non-ASCII one.
    channel->SetTitle(QString(1200000, QChar(0x00E9))); // two UTF-8 bytes each
    channel->SetXAxisName(QString());
    channel->SetYAxisName(QStringLiteral("Temp\u00e9rature \u00b0C"));
    const QString path = tempPath(QStringLiteral("long_title.lgr"));
    saved.SaveDataFile(path);

    Plot loaded;
    loaded.LoadDataFile(path);
    expectSamePlot(saved, loaded);
}

TEST_F(PlotDataFiles, LoadKeepsTheChannelObjectsWhoseNamesMatch)
{
    XYPlot source;
    fillTwelveChannels(source);
    const QString path = tempPath(QStringLiteral("ramp.rmp"));
    source.SaveDataFile(path);

    XYPlot page;
    for (const char* name : { "position", "Port1", "OnlyHere" })
        page.Channel(page.AddChannel())->SetName(QString::fromLatin1(name));
    // The page holds "position" in lower case; the test expects this lookup of "Position" to find
    // it and, after the load, to be channel 0.
    IXYPlotChannelPtr position = page.ChannelByName(QStringLiteral("Position"));
    IXYPlotChannelPtr port1 = page.ChannelByName(QStringLiteral("Port1"));
    IXYPlotChannelPtr onlyHere = page.ChannelByName(QStringLiteral("OnlyHere"));
    page.ClearAllData();
    page.LoadDataFile(path);

    expectSamePlot(source, page);
    // The pointers a page looked up once stay valid and see the loaded points.
    EXPECT_EQ(page.ChannelByName(QStringLiteral("Port1")).get(), port1.get());
    EXPECT_EQ(page.Channel(0).get(), position.get());
    EXPECT_EQ(port1->Count(), source.ChannelByName(QStringLiteral("Port1"))->Count());
    // The channel set is the file's: a channel the file lacks is gone.
    EXPECT_FALSE(onlyHere);
    EXPECT_FALSE(page.ChannelByName(QStringLiteral("OnlyHere")));

    // A second load of the same file into the filled plot keeps every object.
    std::vector<PlotChannel*> before = page.channels();
    page.LoadDataFile(path);
    EXPECT_EQ(page.channels(), before);
    expectSamePlot(source, page);

    // Appending after a load goes on from the loaded points.
    port1->AddXY(99.0, 1.0);
    EXPECT_EQ(port1->GetX(port1->Count() - 1), 99.0);
    page.AddChannel();
    // Twelve loaded channels put the next default name at Channel 13, numbered from one.
    EXPECT_EQ(page.Channel(12)->GetName(), QStringLiteral("Channel 13"));
}

TEST_F(PlotDataFiles, ABadFileRaisesAndLeavesThePlotAsItWas)
{
    Plot good;
    fillTwelveChannels(good);
    const QString goodPath = tempPath(QStringLiteral("good.lgr"));
    good.SaveDataFile(goodPath);
    const QByteArray bytes = readAll(goodPath);

    QByteArray randomBytes(4096, '\0');
    // A fixed seed gives the same 4096 random bytes on every run.
    QRandomGenerator generator(7);
    for (char& c : randomBytes)
        c = static_cast<char>(generator.bounded(256));
    QByteArray newerVersion = bytes;
    // Byte 4 is the first byte of the version field, so this declares a version the reader must
    // refuse.
    newerVersion[4] = 2;
    QByteArray hugeCount = bytes;
    hugeCount.replace(10, 4, QByteArray("\xff\xff\xff\x7f", 4));
    // One byte after the trailer must fail too, so reading cannot stop at the trailer without
    // checking for more.
    QByteArray trailingBytes = bytes + QByteArray("x");

    struct Case {
        const char* what;
        QByteArray content;
    } cases[] = {
        { "truncated", bytes.left(bytes.size() / 2) },
        { "random bytes", randomBytes },
        { "a picture", QByteArray("BM\x36\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00", 14) + QByteArray(40, '\0') },
        { "text", QByteArray("Position,Pressure\n0,1\n") },
        { "empty", QByteArray() },
        { "a newer version", newerVersion },
        { "a channel count beyond the file", hugeCount },
        { "bytes after the end", trailingBytes },
    };

    // A plot with one named channel and one point; every failed load must leave its object, name
    // and point count as they were.
    Plot plot;
    plot.Channel(plot.AddChannel())->SetName(QStringLiteral("DataLogger"));
    plot.Channel(0)->AddXY(1.0, 2.0);
    IPlotChannelPtr held = plot.Channel(0);
    for (const Case& c : cases) {
        const QString path = tempPath(QStringLiteral("bad.lgr"));
        writeAll(path, c.content);
        EXPECT_THROW(plot.LoadDataFile(path), ComError) << c.what;
        ASSERT_EQ(plot.ChannelCount(), 1) << c.what;
        EXPECT_EQ(plot.Channel(0).get(), held.get()) << c.what;
        EXPECT_EQ(held->GetName(), QStringLiteral("DataLogger")) << c.what;
        EXPECT_EQ(held->Count(), 1) << c.what;
    }
    // A path with no file also raises, and the plot keeps its channel.
    EXPECT_THROW(plot.LoadDataFile(tempPath(QStringLiteral("missing.lgr"))), ComError);
    EXPECT_EQ(plot.ChannelCount(), 1);
}

TEST_F(PlotDataFiles, EveryTruncationAndDamagedFieldIsRefused)
{
    Plot plot;
    IPlotChannelPtr channel = plot.Channel(plot.AddChannel());
    channel->SetName(QStringLiteral("CharCurve"));
    channel->SetTitle(QStringLiteral("Characterization"));
    for (int i = 0; i <= 20; ++i)
        channel->AddXY(i * 5.0, i * 5.0);
    channel->MarkPoint(4, true);
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    PlotDataFile::write(buffer, PlotDataFile::Kind::TimePlot, { &channel->data() });
    const QByteArray whole = buffer.data();

    // Every proper prefix, from empty to one byte short, must throw, so no field may be read past
    // the end or defaulted.
    for (qsizetype length = 0; length < whole.size(); ++length) {
        QByteArray part = whole.left(length);
        QBuffer cut(&part);
        cut.open(QIODevice::ReadOnly);
        EXPECT_THROW(PlotDataFile::read(cut), ComError) << "cut at " << length;
    }
    QByteArray copy = whole;
    QBuffer complete(&copy);
    complete.open(QIODevice::ReadOnly);
    EXPECT_EQ(PlotDataFile::read(complete).size(), 1u);

    // Damage that keeps the length: both would load as something else than was saved.
    QByteArray badName = whole;
    // Offset 15 follows the 11 header bytes and the name's 4-byte length; 0xFF never occurs in
    // valid UTF-8, so the name must be refused rather than decoded with replacements.
    badName[15] = '\xff'; // first byte of the name "CharCurve"
    QByteArray markPastTheEnd = whole;
    markPastTheEnd[whole.size() - 5] = '\x80'; // 21 points: bit 7 of the last mark byte is past them
    for (QByteArray* damaged : { &badName, &markPastTheEnd }) {
        QBuffer in(damaged);
        in.open(QIODevice::ReadOnly);
        EXPECT_THROW(PlotDataFile::read(in), ComError);
    }
}

TEST_F(PlotDataFiles, AFailedSaveLeavesTheOldFile)
{
    Plot plot;
    fillTwelveChannels(plot);
    const QString path = tempPath(QStringLiteral("kept.trd"));
    writeAll(path, QByteArray("the previous result"));

    // A folder in the path that is a regular file cannot be written, even by root.
    const QString blocker = tempPath(QStringLiteral("blocker"));
    writeAll(blocker, QByteArray("a file"));
    // Both a data file and a picture under a path whose parent is a regular file must raise.
    EXPECT_THROW(plot.SaveDataFile(blocker + QStringLiteral("/result.trd")), ComError);
    EXPECT_THROW(plot.SaveImage(blocker + QStringLiteral("/picture.bmp")), ComError);

    // Saving over a folder fails too, and leaves the folder's neighbour alone.
    EXPECT_THROW(plot.SaveDataFile(stateDir()), ComError);
    // The file written at the start is still intact after the failed saves.
    EXPECT_EQ(readAll(path), QByteArray("the previous result"));

    // A write that fails halfway (the disk is full) leaves the previous file.
    {
        // The twelve channels hold 40 + 41 + ... + 51 = 546 points, 8736 bytes of x and y values
        // alone, so the save cannot finish within the 4096-byte limit. The old file must survive,
        // and no picture file may appear.
        FileSizeLimit limit(4096);
        EXPECT_THROW(plot.SaveDataFile(path), ComError);
        EXPECT_THROW(plot.SaveImage(tempPath(QStringLiteral("kept.bmp"))), ComError);
    }
    EXPECT_EQ(readAll(path), QByteArray("the previous result"));
    EXPECT_FALSE(QFile::exists(tempPath(QStringLiteral("kept.bmp"))));

    // Once the limit is gone, the same save succeeds and loads back equal.
    plot.SaveDataFile(path);
    Plot loaded;
    loaded.LoadDataFile(path);
    expectSamePlot(plot, loaded);
}
