#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>

// The picture of a report's picture field. A report holds its pictures for as
// long as it stays loaded, which is until the next report of its page: whole
// pictures of plots at print size are megabytes each. So the picture is kept
// as it was read while the report is filled and printed, and once the report
// is done only its pixels compressed without loss; a later layout gets the
// same picture back.
class ReportPicture
{
public:
    ReportPicture() = default;
    ReportPicture(QImage image); // NOLINT: a picture is set from an image

    bool isNull() const { return m_size.isEmpty(); }
    QSize size() const { return m_size; }
    // The picture as it was read.
    QImage image() const;
    // Keeps only the compressed pixels (nothing happens to a null or packed one).
    void pack();
    bool isPacked() const { return !m_packed.isEmpty(); }
    // The bytes it holds: the whole image, or its compressed pixels.
    qsizetype heldBytes() const { return isPacked() ? m_packed.size() : m_image.sizeInBytes(); }

private:
    QImage m_image;
    QSize m_size;
    // The pixels folded into runs and compressed, and what else the image
    // needs to be the same again.
    QByteArray m_packed;
    QImage::Format m_format = QImage::Format_Invalid;
    QList<QRgb> m_colours;
    int m_dotsPerMeterX = 0;
    int m_dotsPerMeterY = 0;
};
