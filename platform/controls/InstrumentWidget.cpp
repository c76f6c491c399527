/*
 * Implements the shared instrument base. Every setter goes through assign, so a repaint happens
 * only on a real change. The no-value flag is raised by showNoValue and dropped by valueGiven.
 * shown() turns colours grey while the instrument is inactive.
 */
#include "InstrumentWidget.h"

#include "WinColor.h"

#include <QPainter>

InstrumentWidget::InstrumentWidget(QWidget* parent)
    : QWidget(parent)
    , m_backgroundColor(WinColor::ButtonFace)
{
}

void InstrumentWidget::setWidth(int width)
{
    resize(width, height());
}

void InstrumentWidget::setHeight(int height)
{
    resize(width(), height);
}

void InstrumentWidget::setBackgroundColor(uint32_t color)
{
    assign(m_backgroundColor, color);
}

void InstrumentWidget::setActive(bool active)
{
    assign(m_active, active);
}

void InstrumentWidget::showNoValue()
{
    assign(m_noValue, true);
}

bool InstrumentWidget::valueGiven()
{
    // True only when the instrument had been showing none, so callers can count that as a change.
    return assign(m_noValue, false);
}

QColor InstrumentWidget::shown(uint32_t color) const
{
    return shown(WinColor::toQColor(color));
}

QColor InstrumentWidget::shown(const QColor& color) const
{
    if (m_active)
        return color;
    // Keep the lightness so an inactive instrument still shows its parts.
    const int grey = qGray(color.rgb());
    // Example: pure red gives qGray 87, lightened by 15% to about 100.
    return QColor(grey, grey, grey).lighter(115);
}

void InstrumentWidget::paintBackground(QPainter& painter) const
{
    painter.fillRect(rect(), WinColor::toQColor(m_backgroundColor));
}

#include "moc_InstrumentWidget.cpp"
