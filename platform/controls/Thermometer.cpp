/*
 * Registers the thermometer, stores its scale, value and liquid colour, and paints it. layout() is
 * recomputed from the widget size and font on every call. levelOf maps a value to a y between the
 * layout's bottom and top through ScaleTicks::fractionOf, and paintEvent uses it for both the
 * column and the ticks. showNoValue stores NaN, and painting then skips the column and leaves the
 * bulb white.
 */
#include "Thermometer.h"

#include "ScaleTicks.h"
#include "WinColor.h"

#include "ui/ControlRegistry.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
const ControlRegistration registration(
    QString::fromLatin1(Thermometer::ProgId), [](QWidget* parent) { return new Thermometer(parent); });
}

Thermometer::Thermometer(QWidget* parent)
    : InstrumentWidget(parent)
{
}

void Thermometer::setScaleMin(double value)
{
    assign(m_scaleMin, value);
}

void Thermometer::setScaleMax(double value)
{
    assign(m_scaleMax, value);
}

void Thermometer::setValue(double value)
{
    assign(m_value, value);
    valueGiven();
}

void Thermometer::showNoValue()
{
    m_value = std::numeric_limits<double>::quiet_NaN();
    InstrumentWidget::showNoValue();
}

void Thermometer::setLiquidColor(uint32_t color)
{
    assign(m_liquidColor, color);
}

void Thermometer::applyFactoryDefaults()
{
    setBackgroundColor(WinColor::ButtonFace);
}

Thermometer::Layout Thermometer::layout() const
{
    // At width 50 the tube is 9 wide and the bulb 17.1, and left = 6.05 centres the tube over the
    // bulb.
    const double tubeWidth = std::clamp(width() * 0.18, 4.0, 12.0);
    const double bulbSide = tubeWidth * 1.9;
    const double left = 2 + (bulbSide - tubeWidth) / 2;
    const QFontMetricsF metrics(font());
    Layout l;
    l.bulb = QRectF(2, height() - 2 - bulbSide, bulbSide, bulbSide);
    // Half a font line at the top keeps the top label from being cut off.
    l.top = 2 + metrics.height() / 2;
    // Keeps the scale span at least 1 px on a short widget.
    l.bottom = std::max(l.top + 1, l.bulb.top() - 2);
    // The tube reaches down to the bulb's centre, so the bulb covers its end.
    l.tube = QRectF(left, 2, tubeWidth, l.bulb.center().y() - 2);
    return l;
}

double Thermometer::levelOf(double value) const
{
    const Layout l = layout();
    // Fraction 0 lands on bottom and 1 on top; with bottom 100, top 10, a fraction of 0.5 gives
    // 55.
    return l.bottom - ScaleTicks::fractionOf(value, m_scaleMin, m_scaleMax) * (l.bottom - l.top);
}

void Thermometer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintBackground(painter);
    const Layout l = layout();
    const QColor liquid = shown(m_liquidColor);
    const QColor glass = shown(QColor(0x50, 0x50, 0x50));

    painter.setPen(QPen(glass, 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(l.tube, l.tube.width() / 2, l.tube.width() / 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(liquid);
    if (!showsNoValue()) {
        const double level = levelOf(m_value);
        // Inset 1.5 px inside the glass, the column runs down to the bulb centre.
        painter.drawRect(QRectF(l.tube.left() + 1.5, level, l.tube.width() - 3, l.bulb.center().y() - level));
    } else {
        // With no value, the bulb is painted empty like the tube.
        painter.setBrush(Qt::white);
    }
    painter.setPen(QPen(glass, 1));
    painter.drawEllipse(l.bulb);

    const double tickLeft = l.bulb.right() + 2;
    painter.setFont(font());
    const QFontMetricsF metrics(font());
    // Asks for one tick per 1.5 text lines, but never fewer than 2.
    const int count = std::max(2, static_cast<int>((l.bottom - l.top) / (metrics.height() * 1.5)));
    const std::vector<double> ticks = ScaleTicks::nice(m_scaleMin, m_scaleMax, count);
    const std::vector<QString> labels = ScaleTicks::labels(ticks);
    for (size_t i = 0; i < ticks.size(); ++i) {
        const double y = levelOf(ticks[i]);
        painter.drawLine(QPointF(tickLeft, y), QPointF(tickLeft + 4, y));
        // Each label box spans from beside its tick to the widget's right edge.
        const QRectF box(tickLeft + 6, y - metrics.height() / 2, width() - tickLeft - 6, metrics.height());
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, labels[i]);
    }
}

#include "moc_Thermometer.cpp"
