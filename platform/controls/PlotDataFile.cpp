/*
 * Writes plot channels to a little-endian binary file and reads them back, refusing any file it
 * cannot reproduce exactly. The layout is Magic, Version, a kind byte and a channel count, then
 * for each channel four texts, colour, line width, a switch byte, marker style and size, a 64-bit
 * point count, all xs, all ys and a mark bitset, then TrailerMagic. Writer and Reader wrap a
 * QIODevice; each short write or read throws ComError, and every refusal carries a sentence shown
 * to the user. save hands the writing to PlotSaveFile::write, and load opens the path read-only
 * and parses it with read.
 */
#include "PlotDataFile.h"

#include "PlotSaveFile.h"
#include "automation/ComError.h"

#include <QFile>
#include <QStringDecoder>
#include <QtEndian>

#include <bit>
#include <limits>

namespace
{

constexpr uint8_t SwitchVisible = 0x01;
constexpr uint8_t SwitchLegend = 0x02;
constexpr uint8_t SwitchMarkers = 0x04;
constexpr uint8_t SwitchIndividualMarking = 0x08;
// The union of the four switch bits; readChannel refuses a byte with any other bit set.
constexpr uint8_t KnownSwitches = 0x0F;

// `why` is a sentence of its own: the load's box shows it under the file's name.
[[noreturn]] void refuse(const QString& why)
{
    throw ComError(ComError::Failure, why);
}

class Writer
{
public:
    explicit Writer(QIODevice& device)
        : m_device(device)
    {
    }

    void bytes(const void* data, qint64 size)
    {
        // A short write throws, so a partly written stream ends in an exception rather than a
        // silent truncation.
        if (size > 0 && m_device.write(static_cast<const char*>(data), size) != size)
            throw ComError(ComError::Failure, QStringLiteral("The plot data file could not be written"));
    }

    template <class T> void number(T value)
    {
        const T le = qToLittleEndian(value);
        bytes(&le, sizeof le);
    }

    // The double's bit pattern is written as a 64-bit integer, so NaNs and negative zero come back
    // bit for bit.
    void real(double value) { number(std::bit_cast<uint64_t>(value)); }

    void text(const QString& value)
    {
        const QByteArray utf8 = value.toUtf8();
        // The length prefix counts UTF-8 bytes, not characters: "é" is stored as length 2.
        number(static_cast<uint32_t>(utf8.size()));
        bytes(utf8.constData(), utf8.size());
    }

    void reals(const std::vector<double>& values)
    {
        if constexpr (std::endian::native == std::endian::little) {
            // On a little-endian host the vector's memory already has the file's layout, so all
            // values go out in one write.
            bytes(values.data(), static_cast<qint64>(values.size() * sizeof(double)));
        } else {
            for (double v : values)
                real(v);
        }
    }

private:
    QIODevice& m_device;
};

class Reader
{
public:
    explicit Reader(QIODevice& device)
        : m_device(device)
    {
    }

    qint64 remaining() const
    {
        // For a sequential device this is only what is available now, not the rest of the stream.
        return m_device.isSequential() ? m_device.bytesAvailable() : m_device.size() - m_device.pos();
    }

    void bytes(void* data, qint64 size)
    {
        if (size > 0 && m_device.read(static_cast<char*>(data), size) != size)
            refuse(QStringLiteral("It ends too early."));
    }

    template <class T> T number()
    {
        T le;
        bytes(&le, sizeof le);
        return qFromLittleEndian(le);
    }

    QString text()
    {
        const uint32_t size = number<uint32_t>();
        // Bounded by the bytes that follow, not by a length of its own: any
        // text that a save wrote must load again.
        if (size > remaining())
            refuse(QStringLiteral("It ends too early for the length of a text in it."));
        QByteArray utf8(static_cast<qsizetype>(size), Qt::Uninitialized);
        bytes(utf8.data(), size);
        // A leading byte order mark is part of the text: dropping it would
        // load another text than was saved.
        QStringDecoder decoder(
            QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        QString value = decoder.decode(utf8);
        // Invalid UTF-8 is refused rather than loaded with replacement characters.
        if (decoder.hasError())
            refuse(QStringLiteral("A text in it is not UTF-8."));
        return value;
    }

    void reals(std::vector<double>& values, size_t count)
    {
        // The caller has checked count against the remaining bytes before this resize.
        values.resize(count);
        if constexpr (std::endian::native == std::endian::little) {
            bytes(values.data(), static_cast<qint64>(count * sizeof(double)));
        } else {
            for (double& v : values)
                v = std::bit_cast<double>(number<uint64_t>());
        }
    }

private:
    QIODevice& m_device;
};

uint8_t switchesOf(const PlotChannelData& channel)
{
    return (channel.visible ? SwitchVisible : 0) | (channel.legendVisible ? SwitchLegend : 0)
        | (channel.markersVisible ? SwitchMarkers : 0) | (channel.individualMarking ? SwitchIndividualMarking : 0);
}

void writeMarks(Writer& out, const PlotChannelData& channel)
{
    // The marks follow the point count, as the reader expects them: a channel
    // without points has none to mark.
    const std::vector<bool>& marked = channel.marked;
    const size_t count = channel.xs.size();
    // Marks are a flag byte, then for marks (count + 7) / 8 bytes holding point i in bit i % 8 of
    // byte i / 8. Example: 10 points with points 0 and 9 marked give flag 1, then bytes 0x01 and
    // 0x02.
    const bool hasMarks = count != 0 && !marked.empty();
    out.number<uint8_t>(hasMarks ? 1 : 0);
    if (!hasMarks)
        return;
    QByteArray bits(static_cast<qsizetype>((count + 7) / 8), '\0');
    // A mark vector shorter than the points leaves the rest of the bits zero.
    for (size_t i = 0; i < count && i < marked.size(); ++i)
        if (marked[i])
            bits[static_cast<qsizetype>(i / 8)]
                = static_cast<char>(bits[static_cast<qsizetype>(i / 8)] | (1 << (i % 8)));
    out.bytes(bits.constData(), bits.size());
}

void writeChannel(Writer& out, const PlotChannelData& channel)
{
    out.text(channel.name);
    out.text(channel.title);
    out.number<uint32_t>(channel.color);
    out.text(channel.xAxisName);
    out.text(channel.yAxisName);
    out.number<int32_t>(channel.lineWidth);
    out.number<uint8_t>(switchesOf(channel));
    out.number<int32_t>(channel.markerStyle);
    out.number<int32_t>(channel.markerSize);
    out.number<uint64_t>(channel.xs.size());
    out.reals(channel.xs);
    out.reals(channel.ys);
    writeMarks(out, channel);
}

void readMarks(Reader& in, PlotChannelData& channel)
{
    const uint8_t hasMarks = in.number<uint8_t>();
    if (hasMarks == 0)
        return;
    // Only flag values 0 and 1 are accepted.
    if (hasMarks != 1)
        refuse(QStringLiteral("It marks points in a way not known."));
    const size_t count = channel.xs.size();
    // Marks on a channel without points would load as no marks and save back
    // as such: the file would not be the one that was read.
    if (count == 0)
        refuse(QStringLiteral("It marks points on a channel without points."));
    const qint64 byteCount = static_cast<qint64>((count + 7) / 8);
    if (byteCount > in.remaining())
        refuse(QStringLiteral("It ends too early for the point marks of a channel."));
    QByteArray bits(byteCount, Qt::Uninitialized);
    in.bytes(bits.data(), byteCount);
    // The padding bits after the last point must be zero. Example: with 10 points the last byte
    // shifted right by 2 must be 0.
    if (count % 8 != 0 && (static_cast<uint8_t>(bits.back()) >> (count % 8)) != 0)
        refuse(QStringLiteral("A point mark lies beyond a channel's last point."));
    channel.marked.resize(count);
    for (size_t i = 0; i < count; ++i)
        channel.marked[i] = (static_cast<uint8_t>(bits[static_cast<qsizetype>(i / 8)]) >> (i % 8)) & 1;
}

PlotChannelData readChannel(Reader& in)
{
    PlotChannelData channel;
    channel.name = in.text();
    channel.title = in.text();
    channel.color = in.number<uint32_t>();
    channel.xAxisName = in.text();
    channel.yAxisName = in.text();
    channel.lineWidth = in.number<int32_t>();
    const uint8_t switches = in.number<uint8_t>();
    // Unknown bits are refused, since saving again would drop them and write another file.
    if (switches & ~KnownSwitches)
        refuse(QStringLiteral("A channel's switches are not known."));
    channel.visible = switches & SwitchVisible;
    channel.legendVisible = switches & SwitchLegend;
    channel.markersVisible = switches & SwitchMarkers;
    channel.individualMarking = switches & SwitchIndividualMarking;
    channel.markerStyle = in.number<int32_t>();
    channel.markerSize = in.number<int32_t>();
    const uint64_t count = in.number<uint64_t>();
    // Check the count against the bytes that follow before allocating anything.
    if (count > static_cast<uint64_t>(std::numeric_limits<int>::max())
        || count * 2 * sizeof(double) > static_cast<uint64_t>(in.remaining()))
        refuse(QStringLiteral("It ends too early for the point count of a channel."));
    in.reals(channel.xs, count);
    in.reals(channel.ys, count);
    readMarks(in, channel);
    return channel;
}

} // namespace

void PlotDataFile::write(QIODevice& device, Kind kind, const std::vector<const PlotChannelData*>& channels)
{
    Writer out(device);
    out.number<uint32_t>(Magic);
    out.number<uint16_t>(Version);
    out.number<uint8_t>(static_cast<uint8_t>(kind));
    out.number<uint32_t>(static_cast<uint32_t>(channels.size()));
    for (const PlotChannelData* channel : channels)
        writeChannel(out, *channel);
    // The trailer lets read tell a cut or damaged end from a complete file.
    out.number<uint32_t>(TrailerMagic);
}

std::vector<PlotChannelData> PlotDataFile::read(QIODevice& device)
{
    Reader in(device);
    // An empty file gets its own message instead of "ends too early".
    if (in.remaining() == 0)
        refuse(QStringLiteral("It is empty."));
    if (in.number<uint32_t>() != Magic)
        refuse(QStringLiteral("It is not a plot data file."));
    if (in.number<uint16_t>() != Version)
        refuse(QStringLiteral("Its version is not known."));
    // The kind is checked against the highest known value but is not part of what read returns.
    if (in.number<uint8_t>() > static_cast<uint8_t>(Kind::XYPlot))
        refuse(QStringLiteral("Its kind of plot is not known."));
    const uint32_t count = in.number<uint32_t>();
    std::vector<PlotChannelData> channels;
    // Channels are read in file order; the first refusal throws and discards those already read.
    for (uint32_t i = 0; i < count; ++i)
        channels.push_back(readChannel(in));
    if (in.number<uint32_t>() != TrailerMagic)
        refuse(QStringLiteral("Its end is damaged."));
    // Bytes after the trailer are refused, so the file is exactly what a save would write.
    if (in.remaining() != 0)
        refuse(QStringLiteral("Bytes follow its end."));
    return channels;
}

void PlotDataFile::save(const QString& path, Kind kind, const std::vector<const PlotChannelData*>& channels)
{
    // The channels are written through the callback handed to PlotSaveFile::write, into the device
    // it supplies.
    PlotSaveFile::write(path, [&](QIODevice& device) { write(device, kind, channels); });
}

std::vector<PlotChannelData> PlotDataFile::load(const QString& path)
{
    QFile file(path);
    // The message includes QFile's own reason for the failed open.
    if (!file.open(QIODevice::ReadOnly))
        throw ComError(ComError::Failure, QStringLiteral("It cannot be read: %1.").arg(file.errorString()));
    return read(file);
}
