/*
 * Registers a round lamp that paints one of two stored colours according to its lit flag, or a
 * fixed grey while it shows none. It draws a circle with a rim and an optional highlight, all
 * scaled from the widget's smaller side. Each colour setter and the lit setter call valueGiven, so
 * any of them brings the lamp back from none.
 */
#include "LedRound.h"

#include "ui/ControlRegistry.h"

#include <QPainter>

namespace
{
const ControlRegistration registration(
    QString::fromLatin1(LedRound::ProgId), [](QWidget* parent) { return new LedRound(parent); });
}

LedRound::LedRound(QWidget* parent)
    : InstrumentWidget(parent)
{
}

void LedRound::setLitColor(uint32_t color)
{
    assign(m_litColor, color);
    // assign may already have repainted; valueGiven repaints again only if the no-value flag was
    // actually set.
    valueGiven();
}

void LedRound::setUnlitColor(uint32_t color)
{
    assign(m_unlitColor, color);
    valueGiven();
}

void LedRound::setLit(bool lit)
{
    assign(m_lit, lit);
    valueGiven();
}

void LedRound::showNoValue()
{
    // Dropping the lit state means no earlier on state stays hidden behind the grey.
    assign(m_lit, false);
    InstrumentWidget::showNoValue();
}

void LedRound::setBorderStyle(int style)
{
    assign(m_borderStyle, style);
}

void LedRound::setReflection(bool reflection)
{
    assign(m_reflection, reflection);
}

void LedRound::applyFactoryDefaults()
{
    setReflection(true);
    setBorderStyle(0);
}

QColor LedRound::lampColor() const
{
    // The grey skips shown(), so it looks the same whether or not the instrument is active.
    if (showsNoValue())
        return QColor(0x80, 0x80, 0x80);
    return shown(m_lit ? m_litColor : m_unlitColor);
}

void LedRound::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintBackground(painter);

    // One pixel is kept free on each side; a lamp of 2 pixels or less is not drawn at all.
    const qreal side = qMin(width(), height()) - 2.0;
    if (side <= 2)
        return;
    const QRectF lamp(QPointF((width() - side) / 2.0, (height() - side) / 2.0), QSizeF(side, side));
    const QColor color = lampColor();
    // Example: side 28 gives a 2-pixel rim for style 0 and 3.5 for any other style, never under 1.
    const qreal rim = qMax(1.0, side / (m_borderStyle ? 8.0 : 14.0));

    painter.setPen(QPen(color.darker(m_borderStyle ? 220 : 170), rim));
    painter.setBrush(color);
    // The pen is centred on the outline, so insetting by half the rim keeps the whole stroke
    // inside the square.
    painter.drawEllipse(lamp.adjusted(rim / 2, rim / 2, -rim / 2, -rim / 2));

    if (m_reflection) {
        // The highlight sits in the upper left quarter so the lamp's centre
        // keeps its true colour.
        const qreal spot = side / 4.0;
        // The highlight is placed relative to the lamp's top-left corner, so it scales with the
        // lamp.
        const QPointF at = lamp.topLeft() + QPointF(side * 0.22, side * 0.18);
        QRadialGradient glow(at + QPointF(spot / 2, spot / 2), spot / 2);
        glow.setColorAt(0, QColor(255, 255, 255, 200));
        glow.setColorAt(1, QColor(255, 255, 255, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawEllipse(QRectF(at, QSizeF(spot, spot)));
    }
}

#include "moc_LedRound.cpp"
