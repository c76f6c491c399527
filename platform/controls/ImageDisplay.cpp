/*
 * Shows one pixmap centred over the inherited instrument background. The pixmap is either loaded
 * by resource id or cleared. The resource id is remembered only while a load actually produced a
 * picture. Every change of picture schedules a repaint.
 */
#include "ImageDisplay.h"

#include "ui/ControlRegistry.h"
#include "ui/Pictures.h"

#include <QPainter>

namespace
{
const ControlRegistration registration(
    QString::fromLatin1(ImageDisplay::ProgId), [](QWidget* parent) { return new ImageDisplay(parent); });
}

ImageDisplay::ImageDisplay(QWidget* parent)
    : InstrumentWidget(parent)
{
}

void ImageDisplay::clear()
{
    m_resourceId = 0;
    setPicture(QPixmap());
}

bool ImageDisplay::loadImageResource(int resourceId)
{
    setPicture(Pictures::load(resourceId));
    // A failed load leaves a null pixmap, so the id drops to 0; 0 therefore always means no
    // resource picture is shown.
    m_resourceId = hasPicture() ? resourceId : 0;
    return hasPicture();
}

void ImageDisplay::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    update();
}

void ImageDisplay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintBackground(painter);
    if (m_picture.isNull())
        return;
    // A picture that fits is drawn at its own size; a larger one shrinks to
    // fit, keeping its proportions. Either way it is centred.
    const QSizeF own = m_picture.deviceIndependentSize();
    QSizeF drawn = own;
    if (own.width() > width() || own.height() > height())
        drawn = own.scaled(size(), Qt::KeepAspectRatio);
    // Example: a 200x100 widget with a 400x100 picture scales it to 200x50 and draws it at (0,
    // 25).
    const QRectF target(QPointF((width() - drawn.width()) / 2.0, (height() - drawn.height()) / 2.0), drawn);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The source is the full pixmap in device pixels while the target uses the device-independent
    // size, so a high-DPI pixmap is drawn whole, not cropped.
    painter.drawPixmap(target, m_picture, QRectF(QPointF(0, 0), m_picture.size()));
}

#include "moc_ImageDisplay.cpp"
