/*
 * A read-only readout that holds a double and paints it right-aligned as "%.2f" text, followed by
 * its unit, inside a dark one-pixel frame. setValue is virtual and forwards to the protected
 * storeValue. showNoValue stores NaN, so value() reads NaN, while text() returns an empty string
 * whenever showsNoValue is true.
 */
#include "NumericReadout.h"

#include "WinColor.h"

#include "automation/NumberText.h"

#include <QPainter>

#include <limits>

NumericReadout::NumericReadout(QWidget* parent)
    : InstrumentWidget(parent)
{
    setBackgroundColor(WinColor::ActiveBorder);
}

void NumericReadout::setValue(double value)
{
    // Subclasses that override setValue can still store through storeValue.
    storeValue(value);
}

void NumericReadout::setUnitText(const QString& text)
{
    assign(m_unitText, text);
}

void NumericReadout::setValueColor(uint32_t color)
{
    assign(m_valueColor, color);
}

void NumericReadout::applyFactoryDefaults()
{
    setBackgroundColor(WinColor::ActiveBorder);
}

void NumericReadout::storeValue(double value)
{
    valueGiven();
    assign(m_value, value);
}

void NumericReadout::showNoValue()
{
    // A page that reads the readout back (a command to send) finds no number.
    m_value = std::numeric_limits<double>::quiet_NaN();
    InstrumentWidget::showNoValue();
}

QString NumericReadout::text() const
{
    if (showsNoValue())
        return QString();
    const QString number = NumberText::format("%.2f", m_value);
    // 3.14159 with unit "V" gives "3.14 V"; with an empty unit, just "3.14".
    return m_unitText.isEmpty() ? number : number + QLatin1Char(' ') + m_unitText;
}

void NumericReadout::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintBackground(painter);
    painter.setPen(palette().color(QPalette::Dark));
    // Shrinking by one pixel keeps the right and bottom frame lines inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(shown(m_valueColor));
    painter.setFont(font());
    painter.drawText(rect().adjusted(3, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, text());
}

#include "moc_NumericReadout.cpp"
