/*
 * Registers the lever switch under its ProgId, draws it and turns a user's click or Space key into
 * a toggle. In this file, changed is emitted only from toggleByUser, never from setValue or
 * showNoValue. The position is m_on plus the no-value state kept by InstrumentWidget. m_onAtStart
 * swaps the end of the track where on stands, both for hit testing in onSide and for the lever in
 * paintEvent.
 */
#include "SwitchToggle.h"

#include "ui/ControlRegistry.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace
{
const ControlRegistration registration(
    QString::fromLatin1(SwitchToggle::ProgId), [](QWidget* parent) { return new SwitchToggle(parent); });
}

SwitchToggle::SwitchToggle(QWidget* parent)
    : InstrumentWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void SwitchToggle::setValue(bool on)
{
    assign(m_on, on);
    valueGiven();
}

void SwitchToggle::showNoValue()
{
    assign(m_on, false);
    InstrumentWidget::showNoValue();
}

void SwitchToggle::setOnAtStart(bool atStart)
{
    assign(m_onAtStart, atStart);
}

void SwitchToggle::applyFactoryDefaults()
{
    setActive(true);
}

void SwitchToggle::toggleByUser(std::optional<bool> towardsOn)
{
    // An inactive switch ignores the user entirely and emits nothing.
    if (!active())
        return;
    // From no value, the switch goes to the side asked for, or to on for the Space key; otherwise
    // it flips.
    setValue(showsNoValue() ? towardsOn.value_or(true) : !m_on);
    emit changed();
}

bool SwitchToggle::onSide(QPointF point) const
{
    const bool vertical = height() > width();
    // Up or right is the end of the track, where on stands unless it is at the start.
    const bool atEnd = vertical ? point.y() < height() / 2.0 : point.x() > width() / 2.0;
    // Horizontal and 100 wide, a click at x=70 is at the end: on side with on at the end, off side
    // once m_onAtStart is set.
    return atEnd != m_onAtStart;
}

void SwitchToggle::mousePressEvent(QMouseEvent* event)
{
    // A release toggles only after a left press began on this widget.
    m_pressed = event->button() == Qt::LeftButton;
}

void SwitchToggle::mouseReleaseEvent(QMouseEvent* event)
{
    // Dragging off the widget before release cancels the click.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        toggleByUser(onSide(event->position()));
}

void SwitchToggle::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space)
        toggleByUser();
    else
        InstrumentWidget::keyPressEvent(event);
}

void SwitchToggle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintBackground(painter);

    // The lever runs along the longer side: up or right is on, unless the
    // switch is on at its start.
    const bool vertical = height() > width();
    // A 40×100 widget is vertical, with thickness 24, length 90 and radius 12.
    const qreal thickness = qMin(width(), height()) * 0.6;
    const qreal length = qMax(width(), height()) * 0.9;
    QRectF track(0, 0, vertical ? thickness : length, vertical ? length : thickness);
    track.moveCenter(QRectF(rect()).center());
    const qreal radius = thickness / 2;

    painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
    // Without a position the track is filled by neither state: a pale grey.
    const QColor fill
        = showsNoValue() ? QColor(0xDC, 0xDC, 0xDC) : (m_on ? QColor(0x3C, 0xB3, 0x4A) : QColor(0x9A, 0x9A, 0x9A));
    painter.setBrush(shown(fill));
    painter.drawRoundedRect(track, radius, radius);

    // In that example the knob is 20, leaving 2 px of track around it.
    const qreal knob = thickness - 4;
    QRectF lever(0, 0, knob, knob);
    const bool atEnd = m_on != m_onAtStart;
    // Without a position, the lever sits in the middle of the track.
    if (showsNoValue())
        lever.moveCenter(track.center());
    else if (vertical)
        lever.moveCenter(QPointF(track.center().x(), atEnd ? track.top() + radius : track.bottom() - radius));
    else
        lever.moveCenter(QPointF(atEnd ? track.right() - radius : track.left() + radius, track.center().y()));
    painter.setBrush(shown(QColor(0xFA, 0xFA, 0xFA)));
    painter.drawEllipse(lever);

    // A dotted outline 2 px outside the track shows keyboard focus.
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(track.adjusted(-2, -2, 2, 2), radius + 2, radius + 2);
    }
}

#include "moc_SwitchToggle.cpp"
