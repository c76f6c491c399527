/*
 * Registers a gauge that draws one of three styles from the same state: a Bar scale with value
 * bar, band, markers and pointers; a single lamp; or a segmented fill. Bar geometry is worked out
 * as if the gauge were horizontal, with `a` along the scale and `c` across it, and at() maps that
 * to widget pixels, flipping a vertical gauge so values rise upwards. layout() is rebuilt on each
 * paint and hit test from the size, font and ticks. In Bar style a left-button drag moves the
 * nearest visible draggable pointer through setPointerPosition, and each release after an accepted
 * press emits mouseReleased.
 */
#include "LinearGauge.h"

#include "ScaleTicks.h"
#include "WinColor.h"

#include "automation/ComError.h"
#include "ui/ControlRegistry.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
const ControlRegistration registration(
    QString::fromLatin1(LinearGauge::ProgId), [](QWidget* parent) { return new LinearGauge(parent); });

// A press grabs a pointer only when it is strictly closer than this many pixels along the scale.
constexpr double kGrabDistance = 6.0;
const QColor kBandColor(143, 143, 188);
const QColor kMarkerColor(200, 0, 0);

// Buttons other than these three map to 0.
short buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

// The flags combine bitwise; for example Shift+Alt gives 5.
short shiftCode(Qt::KeyboardModifiers modifiers)
{
    return static_cast<short>((modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
        | (modifiers & Qt::AltModifier ? 4 : 0));
}
} // namespace

// Pointer 0 exists from construction and nothing here removes pointers, so value() and showNoValue
// index it without a check. NaN markers stay undrawn until set.
LinearGauge::LinearGauge(QWidget* parent)
    : InstrumentWidget(parent)
    , m_pointers(1)
    , m_upperMarker(std::nan(""))
    , m_lowerMarker(std::nan(""))
{
}

void LinearGauge::setScaleMin(double value)
{
    assign(m_scaleMin, value);
}

void LinearGauge::setScaleMax(double value)
{
    assign(m_scaleMax, value);
}

int LinearGauge::addPointer()
{
    Pointer added;
    // A new pointer starts at the minimum the scale has now; a later scale change does not move
    // it.
    added.position = m_scaleMin;
    m_pointers.push_back(added);
    update();
    // The first added pointer gets index 1.
    return pointerCount() - 1;
}

LinearGauge::Pointer& LinearGauge::pointer(int index)
{
    // Reuses the const overload's range check; casting const away is valid because *this is not
    // const here.
    return const_cast<Pointer&>(std::as_const(*this).pointer(index));
}

const LinearGauge::Pointer& LinearGauge::pointer(int index) const
{
    if (index < 0 || index >= pointerCount())
        throw ComError(ComError::InvalidArgument, QStringLiteral("The gauge has no pointer %1").arg(index));
    return m_pointers[static_cast<size_t>(index)];
}

double LinearGauge::pointerPosition(int index) const
{
    return pointer(index).position;
}

bool LinearGauge::movePointer(int index, double position)
{
    // A NaN position is ignored and reports no change, so none can be shown only through
    // showNoValue.
    if (std::isnan(position))
        return false;
    // Pointer 0 standing somewhere is a live value again.
    const bool wasNone = index == 0 && valueGiven();
    // After showNoValue the stored NaN never equals the new position, so assign reports a change
    // as well.
    return assign(pointer(index).position, position) || wasNone;
}

void LinearGauge::setPointerPosition(int index, double position)
{
    // Pointer 0 never raises pointerMoved, even when its position changes.
    if (movePointer(index, position) && index != 0)
        emit pointerMoved(index);
}

void LinearGauge::setPointerPositionSilent(int index, double position)
{
    movePointer(index, position);
}

void LinearGauge::showNoValue()
{
    // Written directly, without assign; the base call then raises the flag and repaints if the
    // flag changed.
    m_pointers[0].position = std::numeric_limits<double>::quiet_NaN();
    InstrumentWidget::showNoValue();
}

uint32_t LinearGauge::pointerColor(int index) const
{
    return pointer(index).color;
}

void LinearGauge::setPointerColor(int index, uint32_t color)
{
    assign(pointer(index).color, color);
}

bool LinearGauge::pointerVisible(int index) const
{
    return pointer(index).visible;
}

void LinearGauge::setPointerVisible(int index, bool visible)
{
    assign(pointer(index).visible, visible);
}

bool LinearGauge::pointerDraggable(int index) const
{
    return pointer(index).draggable;
}

void LinearGauge::setPointerDraggable(int index, bool draggable)
{
    assign(pointer(index).draggable, draggable);
}

void LinearGauge::setIndicatorColor(uint32_t color)
{
    assign(m_indicatorColor, color);
}

void LinearGauge::setBandLow(double value)
{
    assign(m_bandLow, value);
}

void LinearGauge::setBandHigh(double value)
{
    assign(m_bandHigh, value);
}

void LinearGauge::setUpperMarker(double value)
{
    assign(m_upperMarker, value);
}

void LinearGauge::setLowerMarker(double value)
{
    assign(m_lowerMarker, value);
}

void LinearGauge::setStyle(Style style)
{
    assign(m_style, style);
}

void LinearGauge::setSegmentCount(int count)
{
    // A count of 0 or below becomes 1, which draws no dividing lines.
    assign(m_segmentCount, std::max(count, 1));
}

void LinearGauge::applyFactoryDefaults()
{
    setBackgroundColor(WinColor::ButtonFace);
}

LinearGauge::Layout LinearGauge::layout() const
{
    const double length = vertical() ? height() : width();
    const double thickness = vertical() ? width() : height();
    const QFontMetricsF metrics(font());
    double widest = 0;
    for (const QString& label : ScaleTicks::labels(scaleTicks(length)))
        widest = std::max(widest, metrics.horizontalAdvance(label));
    // Labels beside a vertical track need the widest label's width; labels under a horizontal one
    // need a line height.
    const double labelRoom = vertical() ? widest : metrics.height();

    Layout l {};
    l.laneTop = 1;
    // Example: thickness 60 gives trackTop 15 and trackBottom 27, so labels are shown when
    // labelRoom is at most 24.
    l.trackTop = l.laneTop + std::clamp(thickness * 0.3, 6.0, 14.0);
    l.trackBottom = l.trackTop + std::clamp(thickness * 0.25, 4.0, 12.0);
    l.labels = thickness - l.trackBottom - 9 >= labelRoom;
    const double endRoom = l.labels ? (vertical() ? metrics.height() : widest) / 2 + 2 : 0;
    // The ends keep room for half an end label plus 2, or for half a pointer arrow plus 2,
    // whichever is larger.
    const double pad = std::max(endRoom, (l.trackTop - l.laneTop) * 0.6 + 2);
    l.start = pad;
    // A tiny widget still gets a scale at least one pixel long, so positions never divide by zero
    // length.
    l.end = std::max(pad + 1, length - pad);
    return l;
}

QPointF LinearGauge::at(double a, double c) const
{
    return vertical() ? QPointF(c, height() - a) : QPointF(a, c);
}

QRectF LinearGauge::area(double a0, double a1, double c0, double c1) const
{
    // Flipping a vertical gauge turns rectangles upside down; normalizing gives them positive
    // height.
    return QRectF(at(a0, c0), at(a1, c1)).normalized();
}

double LinearGauge::axisOf(double value, const Layout& l) const
{
    return l.start + ScaleTicks::fractionOf(value, m_scaleMin, m_scaleMax) * (l.end - l.start);
}

QPointF LinearGauge::scalePoint(double value) const
{
    const Layout l = layout();
    return at(axisOf(value, l), (l.trackTop + l.trackBottom) / 2);
}

double LinearGauge::axisAt(QPointF point) const
{
    return vertical() ? height() - point.y() : point.x();
}

double LinearGauge::valueAt(double a) const
{
    const Layout l = layout();
    // The inverse of axisOf: a pixel position along the scale back to a scale value.
    return m_scaleMin + ScaleTicks::fractionOf(a, l.start, l.end) * (m_scaleMax - m_scaleMin);
}

int LinearGauge::pointerAt(QPointF point) const
{
    const Layout l = layout();
    const double a = axisAt(point);
    int nearest = -1;
    // Starting at the grab distance means only pointers strictly closer qualify; -1 means none was
    // hit.
    double best = kGrabDistance;
    // Later pointers are drawn on top, so they win a tie.
    for (int i = pointerCount() - 1; i >= 0; --i) {
        const Pointer& p = m_pointers[static_cast<size_t>(i)];
        const double distance = std::fabs(axisOf(p.position, l) - a);
        if (p.visible && p.draggable && distance < best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

void LinearGauge::dragTo(QPointF point)
{
    const double a = axisAt(point);
    // A click without a move leaves the limit exactly as it was.
    if (!m_dragMoved && a == m_dragFrom)
        return;
    m_dragMoved = true;
    // Example: pointer at a=100, press at 104 gives offset -4; moving to 120 sets the value found
    // at 116.
    setPointerPosition(m_dragged, valueAt(a + m_grabOffset));
}

void LinearGauge::mousePressEvent(QMouseEvent* event)
{
    // Rejected presses leave m_pressed false, so their releases emit nothing.
    if (!active() || m_style != Style::Bar)
        return;
    // Set for any button, so right and middle releases are reported too.
    m_pressed = true;
    if (event->button() == Qt::LeftButton) {
        m_dragged = pointerAt(event->position());
        if (m_dragged >= 0) {
            m_dragFrom = axisAt(event->position());
            // The offset is measured in pixels along the scale.
            m_grabOffset = axisOf(pointerPosition(m_dragged), layout()) - m_dragFrom;
            m_dragMoved = false;
        }
    }
}

void LinearGauge::mouseMoveEvent(QMouseEvent* event)
{
    // Only a grabbed pointer, and only while the left button is held, follows the mouse.
    if (m_dragged >= 0 && (event->buttons() & Qt::LeftButton))
        dragTo(event->position());
}

void LinearGauge::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pressed)
        return;
    if (m_dragged >= 0 && event->button() == Qt::LeftButton) {
        // The last step happens at the release point, so its pointerMoved comes before
        // mouseReleased.
        dragTo(event->position());
        m_dragged = -1;
    }
    // While another button is still held, the next release is still reported.
    if (event->buttons() == Qt::NoButton)
        m_pressed = false;
    const QPoint at = event->position().toPoint();
    emit mouseReleased(buttonCode(event->button()), shiftCode(event->modifiers()), at.x(), at.y());
}

void LinearGauge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintBackground(painter);
    // Lamp and Fill ignore the Bar layout completely.
    if (m_style == Style::Lamp) {
        paintLamp(painter);
        return;
    }
    if (m_style == Style::Fill) {
        paintFill(painter);
        return;
    }
    const Layout l = layout();
    paintTrack(painter, l);
    paintScale(painter, l);
    // Markers are drawn before the pointers, so pointers sit on top of them.
    paintMarker(painter, l, m_lowerMarker);
    paintMarker(painter, l, m_upperMarker);
    // Without a value the first pointer (the present value) is not drawn.
    for (auto pointer = m_pointers.begin() + (showsNoValue() && !m_pointers.empty() ? 1 : 0);
         pointer != m_pointers.end(); ++pointer)
        paintPointer(painter, l, *pointer);
}

void LinearGauge::paintLamp(QPainter& painter) const
{
    // Without a value the lamp is neither lit nor dark in its own colour,
    // which would say the state is off: it is a plain grey.
    const bool lit = !showsNoValue() && value() >= (m_scaleMin + m_scaleMax) / 2;
    const QColor color = showsNoValue() ? QColor(0x80, 0x80, 0x80) : shown(m_indicatorColor);
    painter.setPen(QPen(color.darker(200), 1));
    // Lit uses the plain colour, no value a paler grey, and off a much darker shade.
    painter.setBrush(lit ? color : (showsNoValue() ? color.lighter(125) : color.darker(350)));
    const QRectF lamp = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    painter.drawRoundedRect(lamp, 3, 3);
}

QRectF LinearGauge::fillTrack() const
{
    // One pixel is kept clear for the frame drawn at the end of paintFill.
    return QRectF(rect()).adjusted(1, 1, -1, -1);
}

void LinearGauge::paintFill(QPainter& painter) const
{
    const QRectF track = fillTrack();
    painter.setPen(Qt::NoPen);
    // Without a value the bar is a pale grey, not the track of an empty
    // bar, which would say the value is at the scale's start.
    painter.setBrush(showsNoValue() ? QColor(0xE4, 0xE4, 0xE4) : shown(QColor(0xC0, 0xC0, 0xC0)));
    painter.drawRect(track);
    // A value beyond the scale fills the whole bar, never more.
    const double share
        = showsNoValue() ? 0.0 : std::clamp(ScaleTicks::fractionOf(value(), m_scaleMin, m_scaleMax), 0.0, 1.0);
    if (share > 0) {
        painter.setBrush(shown(m_indicatorColor));
        if (vertical())
            painter.drawRect(
                QRectF(track.left(), track.bottom() - share * track.height(), track.width(), share * track.height()));
        else
            painter.drawRect(QRectF(track.left(), track.top(), share * track.width(), track.height()));
    }
    painter.setPen(QPen(shown(QColor(0x80, 0x80, 0x80)), 1));
    painter.setBrush(Qt::NoBrush);
    // Example: 4 segments draw lines at a quarter, a half and three quarters.
    for (int k = 1; k < m_segmentCount; ++k) {
        const double f = double(k) / m_segmentCount;
        if (vertical()) {
            // Rounding and then adding half a pixel puts each 1-pixel line on a pixel centre, so
            // it stays sharp.
            const double y = std::round(track.bottom() - f * track.height()) + 0.5;
            painter.drawLine(QPointF(track.left(), y), QPointF(track.right(), y));
        } else {
            const double x = std::round(track.left() + f * track.width()) + 0.5;
            painter.drawLine(QPointF(x, track.top()), QPointF(x, track.bottom()));
        }
    }
    // The frame is drawn last, over the fill and the segment lines.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

void LinearGauge::paintTrack(QPainter& painter, const Layout& l) const
{
    const QRectF track = area(l.start, l.end, l.trackTop, l.trackBottom);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(track);

    // The band is drawn only for a positive span, as a 3-pixel strip just below the track.
    if (m_bandHigh > m_bandLow) {
        painter.setBrush(shown(kBandColor));
        painter.drawRect(area(axisOf(m_bandLow, l), axisOf(m_bandHigh, l), l.trackBottom, l.trackBottom + 3));
    }
    // The value bar runs from the scale's start to the value, hidden with pointer 0 or while there
    // is none.
    if (m_pointers[0].visible && !showsNoValue()) {
        painter.setBrush(shown(m_indicatorColor));
        painter.drawRect(area(l.start, axisOf(value(), l), l.trackTop, l.trackBottom));
    }
    painter.setPen(QPen(shown(QColor(0x50, 0x50, 0x50)), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(track);
}

std::vector<double> LinearGauge::scaleTicks(double length) const
{
    // Ordering the ends gives ascending ticks even on a reversed scale.
    const double from = std::min(m_scaleMin, m_scaleMax);
    const double to = std::max(m_scaleMin, m_scaleMax);
    // One tick per 40 pixels to start with, never fewer than 2: a length of 200 asks for 5.
    int count = std::max(2, static_cast<int>(length / 40));
    std::vector<double> ticks = ScaleTicks::nice(from, to, count);
    // An empty, reversed-equal or NaN range keeps the first attempt without checking the spacing.
    if (!(to > from))
        return ticks;
    // Long labels (counts in the millions) take the next round step, until
    // neighbouring labels stand a character apart where they are drawn.
    const QFontMetricsF metrics(font());
    const double gap = metrics.horizontalAdvance(QLatin1Char('0'));
    const double thickness = vertical() ? width() : height();
    // The same arrow padding that layout() uses, so the trial boxes lie where drawn labels would.
    const double pointerRoom = std::clamp(thickness * 0.3, 6.0, 14.0) * 0.6 + 2;
    // Each pass asks for one tick fewer and stops at 2 ticks, at a single tick, or when the labels
    // fit.
    while (count > 2 && ticks.size() > 1) {
        double widest = 0;
        for (const QString& label : ScaleTicks::labels(ticks))
            widest = std::max(widest, metrics.horizontalAdvance(label));
        const double pad = std::max((vertical() ? metrics.height() : widest) / 2 + 2, pointerRoom);
        // The trial treats labels as shown, using layout's end padding.
        if (ScaleTicks::apart(labelBoxes(ticks, pad, std::max(pad + 1, length - pad), 0), gap))
            break;
        ticks = ScaleTicks::nice(from, to, --count);
    }
    return ticks;
}

std::vector<QRectF> LinearGauge::labelBoxes(
    const std::vector<double>& ticks, double start, double end, double tickTop) const
{
    const QFontMetricsF metrics(font());
    const std::vector<QString> labels = ScaleTicks::labels(ticks);
    std::vector<QRectF> boxes;
    for (size_t i = 0; i < ticks.size(); ++i) {
        // Each label is anchored 6 pixels past tickTop at its tick's position along the scale.
        const double a = start + ScaleTicks::fractionOf(ticks[i], m_scaleMin, m_scaleMax) * (end - start);
        const QPointF anchor = at(a, tickTop + 6);
        const double width = metrics.horizontalAdvance(labels[i]);
        if (vertical())
            boxes.emplace_back(anchor.x(), anchor.y() - metrics.height() / 2, width, metrics.height());
        else
            boxes.emplace_back(anchor.x() - width / 2, anchor.y(), width, metrics.height());
    }
    return boxes;
}

std::vector<QRectF> LinearGauge::scaleLabelRects() const
{
    const Layout l = layout();
    // No boxes when the gauge is too thin for labels or is not drawn as a Bar.
    if (!l.labels || m_style != Style::Bar)
        return {};
    return labelBoxes(scaleTicks(vertical() ? height() : width()), l.start, l.end, l.trackBottom + 4);
}

void LinearGauge::paintScale(QPainter& painter, const Layout& l) const
{
    // Ticks start 4 pixels below the track and are 4 pixels long; labels begin 2 pixels below
    // them.
    const double tickTop = l.trackBottom + 4;
    painter.setPen(QPen(shown(QColor(0x30, 0x30, 0x30)), 1));
    painter.setFont(font());
    const std::vector<double> ticks = scaleTicks(vertical() ? height() : width());
    const std::vector<QString> labels = ScaleTicks::labels(ticks);
    const std::vector<QRectF> boxes = labelBoxes(ticks, l.start, l.end, tickTop);
    for (size_t i = 0; i < ticks.size(); ++i) {
        const double a = axisOf(ticks[i], l);
        painter.drawLine(at(a, tickTop), at(a, tickTop + 4));
        if (l.labels)
            painter.drawText(boxes[i].adjusted(-1, 0, 1, 0), Qt::AlignCenter, labels[i]);
    }
}

void LinearGauge::paintMarker(QPainter& painter, const Layout& l, double value) const
{
    // NaN marks an unset marker.
    if (std::isnan(value))
        return;
    const double a = axisOf(value, l);
    painter.setPen(QPen(shown(kMarkerColor), 2));
    // The line extends 2 pixels past both edges of the track.
    painter.drawLine(at(a, l.trackTop - 2), at(a, l.trackBottom + 2));
}

void LinearGauge::paintPointer(QPainter& painter, const Layout& l, const Pointer& p) const
{
    if (!p.visible)
        return;
    const double a = axisOf(p.position, l);
    // Half the arrow's base is 0.6 of the lane depth; its tip touches the track at the pointer's
    // position.
    const double half = (l.trackTop - l.laneTop) * 0.6;
    QPainterPath arrow;
    arrow.moveTo(at(a - half, l.laneTop));
    arrow.lineTo(at(a + half, l.laneTop));
    arrow.lineTo(at(a, l.trackTop));
    arrow.closeSubpath();
    painter.fillPath(arrow, shown(p.color));
}

#include "moc_LinearGauge.cpp"
