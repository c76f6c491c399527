#include "ReportPicture.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// The fastest compression: the runs are already folded, what is left is
// small.
constexpr int PackLevel = 1;

// A plot's picture is mostly long runs of one colour (the white ground, the
// grid, the axes), so its pixels are first folded into runs, each a count and
// the 32-bit word repeated; the compressor then sees a tenth of the bytes.
// Every image's lines are whole 32-bit words, whatever its format.
using Word = quint32;

std::vector<Word> runsOf(const QImage& image)
{
    const auto* words = reinterpret_cast<const Word*>(image.constBits());
    const size_t count = size_t(image.sizeInBytes()) / sizeof(Word);
    std::vector<Word> runs;
    for (size_t at = 0; at < count;) {
        size_t end = at + 1;
        while (end < count && words[end] == words[at] && end - at < 0xFFFFFFFFu)
            ++end;
        runs.push_back(Word(end - at));
        runs.push_back(words[at]);
        at = end;
    }
    return runs;
}

// Lays the runs back into `image`'s pixels; false when they do not fill it
// exactly.
bool unfold(const QByteArray& runs, QImage& image)
{
    auto* words = reinterpret_cast<Word*>(image.bits());
    const size_t count = size_t(image.sizeInBytes()) / sizeof(Word);
    const size_t pairs = size_t(runs.size()) / (2 * sizeof(Word));
    if (size_t(runs.size()) != pairs * 2 * sizeof(Word))
        return false;
    size_t at = 0;
    for (size_t k = 0; k < pairs; ++k) {
        Word run[2];
        std::memcpy(run, runs.constData() + k * sizeof(run), sizeof(run));
        if (run[0] > count - at)
            return false;
        std::fill(words + at, words + at + run[0], run[1]);
        at += run[0];
    }
    return at == count;
}
} // namespace

ReportPicture::ReportPicture(QImage image)
    : m_image(std::move(image))
    , m_size(m_image.size())
{
}

QImage ReportPicture::image() const
{
    if (!isPacked())
        return m_image;
    QImage image(m_size, m_format);
    if (image.isNull() || !unfold(qUncompress(m_packed), image))
        return QImage();
    image.setColorTable(m_colours);
    image.setDotsPerMeterX(m_dotsPerMeterX);
    image.setDotsPerMeterY(m_dotsPerMeterY);
    return image;
}

void ReportPicture::pack()
{
    if (isPacked() || m_image.isNull())
        return;
    const std::vector<Word> runs = runsOf(m_image);
    m_packed = qCompress(reinterpret_cast<const uchar*>(runs.data()), qsizetype(runs.size() * sizeof(Word)), PackLevel);
    // A picture that could not be compressed stays as it is.
    if (m_packed.isEmpty())
        return;
    m_format = m_image.format();
    m_colours = m_image.colorTable();
    m_dotsPerMeterX = m_image.dotsPerMeterX();
    m_dotsPerMeterY = m_image.dotsPerMeterY();
    m_image = QImage();
}
