/*
 * Registers one factory under two names and implements a bold text box that paints either its
 * value on its background colour or, while the error flag is on, its error text on the error
 * colour. Setters store through assign; setting the value or the colour, or turning the error on,
 * also calls valueGiven. setColor records the first background colour it replaces so that
 * showNoValue can put it back and forget it. paintEvent fills the shown background, draws a frame
 * when frameStyle is non-zero, and draws the shown text in a font fitted to the inner width.
 */
#include "NumEdit.h"

#include "WinColor.h"

#include "ui/ControlRegistry.h"
#include "ui/FontToFit.h"

#include <QPainter>

#include <utility>

namespace
{
NumEdit* makeNumEdit(QWidget* parent)
{
    return new NumEdit(parent);
}
// Created by the factories, and placed directly by dialog templates.
const ControlRegistration byProgId(QString::fromLatin1(NumEdit::ProgId), makeNumEdit);
// The template name reaches the same factory as the ProgId, so both produce an identical NumEdit.
const ControlRegistration byTemplate(QStringLiteral("TiEdit"), makeNumEdit);
} // namespace

NumEdit::NumEdit(QWidget* parent)
    : InstrumentWidget(parent)
{
    setBackgroundColor(WinColor::ActiveBorder);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
}

void NumEdit::setValue(const QString& value)
{
    assign(m_value, value);
    valueGiven();
}

void NumEdit::setColor(uint32_t color)
{
    // The colour the box was made with is the one it goes back to at none.
    if (!m_neutralColour)
        m_neutralColour = backgroundColor();
    // Later calls leave m_neutralColour as first recorded; only showNoValue resets it.
    setBackgroundColor(color);
    valueGiven();
}

void NumEdit::setErrorActive(bool active)
{
    // Turning the error off calls no valueGiven, so the box goes back to its value without
    // counting as a new value.
    assign(m_errorActive, active);
    // The error text is what the box says; turned off, it says nothing yet.
    if (active)
        valueGiven();
}

void NumEdit::showNoValue()
{
    assign(m_value, QString());
    assign(m_errorActive, false);
    if (m_neutralColour)
        setBackgroundColor(*std::exchange(m_neutralColour, std::nullopt));
    InstrumentWidget::showNoValue();
}

void NumEdit::setErrorText(const QString& text)
{
    assign(m_errorText, text);
}

void NumEdit::setErrorBackGroundColor(uint32_t color)
{
    assign(m_errorBackGroundColor, color);
}

void NumEdit::setTextColor(uint32_t color)
{
    assign(m_textColor, color);
}

void NumEdit::setAlignment(int alignment)
{
    assign(m_alignment, alignment);
}

void NumEdit::setFrameStyle(int style)
{
    assign(m_frameStyle, style);
}

void NumEdit::applyFactoryDefaults()
{
    setFrameStyle(1);
}

QString NumEdit::shownText() const
{
    // While the error is on, the error text replaces the value even when that text is empty.
    return m_errorActive ? m_errorText : m_value;
}

QColor NumEdit::shownBackground() const
{
    return WinColor::toQColor(m_errorActive ? m_errorBackGroundColor : backgroundColor());
}

void NumEdit::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), shownBackground());
    // Dark top and left edges with light bottom and right edges give a sunken look.
    if (m_frameStyle != 0) {
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(0, 0, width() - 1, 0);
        painter.drawLine(0, 0, 0, height() - 1);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(1, height() - 1, width() - 1, height() - 1);
        painter.drawLine(width() - 1, 1, width() - 1, height() - 1);
    }
    // Any alignment other than Left or Right centres; 7, for example, centres.
    Qt::Alignment horizontal = Qt::AlignHCenter;
    if (m_alignment == Left)
        horizontal = Qt::AlignLeft;
    else if (m_alignment == Right)
        horizontal = Qt::AlignRight;
    painter.setPen(WinColor::toQColor(m_textColor));
    // A 100x20 box leaves a 94x18 area for the text.
    const QRect room = rect().adjusted(3, 1, -3, -1);
    // The font is fitted against the width only; the height of the room plays no part.
    painter.setFont(fittedFont(shownText(), room.width()));
    painter.drawText(room, horizontal | Qt::AlignVCenter, shownText());
}

QFont NumEdit::fittedFont(const QString& text, int room) const
{
    // The longest status names in the status strip are wider than the box.
    return fontToFit(font(), room, text);
}

#include "moc_NumEdit.cpp"
