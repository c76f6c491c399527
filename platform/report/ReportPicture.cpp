#include "ReportPicture.h"

#include <algorithm>
#include <cstring>

namespace
{
// The fastest compression: a plot's picture is mostly runs of the same
// colour, which even this level packs to a few percent of its size.
constexpr int PackLevel = 1;
}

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
    const QByteArray pixels = qUncompress(m_packed);
    const qsizetype line = pixels.size() / std::max(1, m_size.height());
    if (image.isNull() || line <= 0)
        return QImage();
    for (int y = 0; y < m_size.height(); ++y)
        std::memcpy(image.scanLine(y), pixels.constData() + y * line, size_t(std::min(line, image.bytesPerLine())));
    image.setColorTable(m_colours);
    image.setDotsPerMeterX(m_dotsPerMeterX);
    image.setDotsPerMeterY(m_dotsPerMeterY);
    return image;
}

void ReportPicture::pack()
{
    if (isPacked() || m_image.isNull())
        return;
    m_packed = qCompress(m_image.constBits(), m_image.sizeInBytes(), PackLevel);
    // A picture that could not be compressed stays as it is.
    if (m_packed.isEmpty())
        return;
    m_format = m_image.format();
    m_colours = m_image.colorTable();
    m_dotsPerMeterX = m_image.dotsPerMeterX();
    m_dotsPerMeterY = m_image.dotsPerMeterY();
    m_image = QImage();
}
