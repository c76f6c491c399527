/*
 * Draws a round gauge whose setters store each property through assign. A paint event draws the
 * background, then the rim and face, the scale, the unit and value texts, and the needle last. The
 * scale labels are computed once per paint, and their boxes are passed on so the unit and value
 * texts can be moved clear of them. A value maps to an angle from its fraction of the scale,
 * starting at 225 degrees and sweeping 270 clockwise. Setting a value, or a non-empty value text,
 * calls valueGiven. showNoValue clears both, reactivates the dial and then defers to the base
 * class.
 */
#include "AngularGauge.h"

#include "OleFont.h"
#include "ScaleTicks.h"
#include "WinColor.h"

#include "ui/ControlRegistry.h"

#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Built during static initialisation, so the control registry can create an AngularGauge from its
// ProgId.
const ControlRegistration registration(
    QString::fromLatin1(AngularGauge::ProgId), [](QWidget* parent) { return new AngularGauge(parent); });

// 225 degrees counter-clockwise from three o'clock is the lower left; subtracting the full 270
// ends at -45, the lower right.
constexpr double kMinAngle = 225.0;
constexpr double kSweep = 270.0;
// With the default 6 major ticks this gives 5 x 4 = 20 minor intervals, so 21 tick marks.
constexpr int kMinorPerMajor = 4;
} // namespace

AngularGauge::AngularGauge(QWidget* parent)
    : InstrumentWidget(parent)
{
}

void AngularGauge::setScaleMin(double value)
{
    assign(m_scaleMin, value);
}

void AngularGauge::setScaleMax(double value)
{
    assign(m_scaleMax, value);
}

void AngularGauge::setMajorTicks(int count)
{
    // At least 2, so paintScale's minorCount is at least 4 and its division by minorCount always
    // has a non-zero divisor.
    assign(m_majorTicks, std::clamp(count, 2, 50));
}

void AngularGauge::setValue(double value)
{
    // A NaN is ignored, leaving the held value and the valueGiven call untouched.
    if (std::isnan(value))
        return;
    assign(m_value, value);
    valueGiven();
}

void AngularGauge::setValueText(const QString& text)
{
    assign(m_valueText, text);
    // A text of its own ("Disabled") is a value the dial shows.
    if (!text.isEmpty())
        valueGiven();
}

void AngularGauge::showNoValue()
{
    // The value becomes NaN and the text empty; setActive(true) makes paintEvent use m_faceColor
    // rather than the disabled face before the base class runs.
    m_value = std::numeric_limits<double>::quiet_NaN();
    assign(m_valueText, QString());
    setActive(true);
    InstrumentWidget::showNoValue();
}

void AngularGauge::setUnitText(const QString& text)
{
    assign(m_unitText, text);
}

void AngularGauge::setIndicatorColor(uint32_t color)
{
    assign(m_indicatorColor, color);
}

void AngularGauge::setNeedleColor(uint32_t color)
{
    assign(m_needleColor, color);
}

void AngularGauge::setFaceColor(uint32_t color)
{
    assign(m_faceColor, color);
}

void AngularGauge::setDisabledFaceColor(uint32_t color)
{
    assign(m_disabledFaceColor, color);
}

void AngularGauge::setAlarmColor(uint32_t color)
{
    assign(m_alarmColor, color);
}

void AngularGauge::applyFactoryDefaults()
{
    setBackgroundColor(WinColor::ButtonFace);
    setFaceColor(0xF5F5F5);
    setFont(OleFont::toQFont(QStringLiteral("Lucida Sans Unicode"), 110000, true));
}

QRectF AngularGauge::dialRect() const
{
    // The dial is a square of the shorter side less 4 pixels, never negative, centred in the
    // widget: a 200x120 widget gives a 116-pixel dial.
    const double side = std::max(0, std::min(width(), height()) - 4);
    QRectF dial(0, 0, side, side);
    dial.moveCenter(QRectF(rect()).center());
    return dial;
}

double AngularGauge::angleOf(double value) const
{
    // A fraction of 0.5 gives 225 - 135 = 90 degrees, straight up.
    return kMinAngle - kSweep * ScaleTicks::fractionOf(value, m_scaleMin, m_scaleMax);
}

double AngularGauge::needleAngle() const
{
    return angleOf(m_value);
}

QPointF AngularGauge::onDial(double angle, double radius) const
{
    const double radians = qDegreesToRadians(angle);
    // The y term is negated because widget y grows downward while the angles count
    // counter-clockwise.
    return dialRect().center() + QPointF(radius * std::cos(radians), -radius * std::sin(radians));
}

void AngularGauge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintBackground(painter);
    const QRectF dial = dialRect();
    // A dial under 8 pixels gets only its background.
    if (dial.width() < 8)
        return;
    // The rim is a fortieth of the dial width, at least 1.5 pixels, and the ellipse is inset by
    // half of it so the stroke stays inside dialRect.
    const double rim = std::max(1.5, dial.width() / 40);
    painter.setPen(QPen(ink(), rim));
    painter.setBrush(active() ? WinColor::toQColor(m_faceColor) : WinColor::toQColor(m_disabledFaceColor));
    painter.drawEllipse(dial.adjusted(rim / 2, rim / 2, -rim / 2, -rim / 2));
    // The scale numbers are placed once a painting: the texts keep clear of them.
    const std::vector<ScaleLabel> labels = scaleLabels();
    paintScale(painter, labels);
    paintTexts(painter, boxesOf(labels));
    // A switched-off dial has no reading: no needle across its text; nor
    // has a dial that shows none.
    if (active() && !showsNoValue())
        paintNeedle(painter);
}

QColor AngularGauge::ink() const
{
    // A dial that shows none judges nothing: its rim and scale are the same
    // pale grey on every dial, whatever alarm colour an earlier reading (or
    // none) left it.
    if (active() && showsNoValue())
        return WinColor::toQColor(NoValueInk);
    // Otherwise the rim and scale use the alarm colour as shown reports it.
    return shown(m_alarmColor);
}

QFont AngularGauge::labelFont() const
{
    QFont small = font();
    // A fourteenth of the dial width, between 5 points and the widget font's size: a 140-pixel
    // dial gives 10-point labels.
    small.setPointSizeF(std::clamp(dialRect().width() / 2 / 7, 5.0, font().pointSizeF()));
    small.setBold(false);
    return small;
}

std::vector<AngularGauge::ScaleLabel> AngularGauge::scaleLabels() const
{
    const double radius = dialRect().width() / 2;
    // The outer end of every tick; labels sit inside the major ticks' inner end.
    const double outer = radius * 0.88;
    const QFontMetricsF metrics(labelFont());
    const std::vector<double> ticks = ScaleTicks::even(m_scaleMin, m_scaleMax, m_majorTicks);
    const auto labelled = [&](size_t every) {
        std::vector<double> kept;
        for (size_t i = 0; i < ticks.size(); i += every)
            kept.push_back(ticks[i]);
        // The labels shown set the precision: wider apart, fewer decimals.
        const std::vector<QString> texts = ScaleTicks::labels(kept);
        std::vector<ScaleLabel> labels;
        for (size_t i = 0; i < kept.size(); ++i) {
            QRectF box(0, 0, metrics.horizontalAdvance(texts[i]) + 2, metrics.height());
            // Each label is centred three quarters of a line height inside the major tick's inner
            // end, at its own value's angle.
            box.moveCenter(onDial(angleOf(kept[i]), outer - radius * 0.12 - metrics.height() * 0.75));
            labels.push_back({ texts[i], box });
        }
        return labels;
    };
    const auto apart = [](const std::vector<ScaleLabel>& labels) {
        for (size_t i = 0; i < labels.size(); ++i)
            for (size_t j = i + 1; j < labels.size(); ++j)
                if (labels[i].box.intersects(labels[j].box))
                    return false;
        return true;
    };
    // Tries every tick, then every second, every third and so on, returning the first set in which
    // no two boxes meet; with 6 ticks and a step of 2, ticks 0, 2 and 4 are labelled.
    for (size_t every = 1; every < ticks.size(); ++every) {
        std::vector<ScaleLabel> labels = labelled(every);
        if (apart(labels))
            return labels;
    }
    // No two labels fit: the minimum alone.
    return labelled(std::max<size_t>(ticks.size(), 1));
}

std::vector<QRectF> AngularGauge::boxesOf(const std::vector<ScaleLabel>& labels)
{
    std::vector<QRectF> boxes;
    for (const ScaleLabel& label : labels)
        boxes.push_back(label.box);
    return boxes;
}

// Recomputes the labels on each call; paintEvent computes them once and passes the boxes on
// instead.
std::vector<QRectF> AngularGauge::scaleLabelRects() const
{
    return boxesOf(scaleLabels());
}

void AngularGauge::paintScale(QPainter& painter, const std::vector<ScaleLabel>& labels) const
{
    const double radius = dialRect().width() / 2;
    const double outer = radius * 0.88;
    const QColor ink = this->ink();

    painter.setPen(QPen(ink, std::max(1.0, radius / 50)));
    // The ticks are spread evenly over the sweep whatever the scale values are, and every fourth
    // one is a major tick, 0.12 of the radius long against 0.06.
    const int minorCount = (m_majorTicks - 1) * kMinorPerMajor;
    for (int i = 0; i <= minorCount; ++i) {
        const double angle = kMinAngle - kSweep * i / minorCount;
        const double inner = i % kMinorPerMajor == 0 ? outer - radius * 0.12 : outer - radius * 0.06;
        painter.drawLine(onDial(angle, inner), onDial(angle, outer));
    }

    painter.setFont(labelFont());
    for (const ScaleLabel& label : labels)
        painter.drawText(label.box, Qt::AlignCenter, label.text);
}

AngularGauge::ValueTextPlace AngularGauge::placeValueText(const std::vector<QRectF>& labels) const
{
    const QRectF dial = dialRect();
    const double radius = dial.width() / 2;
    // The value text's first place is centred 0.55 of the radius below the hub.
    const QPointF home(dial.center().x(), dial.center().y() + radius * 0.55);
    QFont text = font();
    // Starts at a sixth of the radius, between 5 points and the widget font's size.
    const double largest = std::clamp(radius / 6, 5.0, font().pointSizeF());
    text.setPointSizeF(largest);
    const auto boxAt = [&home](const QFont& font, const QString& value) {
        const QFontMetricsF metrics(font);
        QRectF box(0, 0, metrics.horizontalAdvance(value), metrics.height());
        box.moveCenter(home);
        return box;
    };
    // An empty text needs no search and keeps its home place at full size.
    if (m_valueText.isEmpty())
        return { text, boxAt(text, m_valueText) };

    const auto clearOfLabels = [&labels](const QRectF& box) {
        return std::none_of(
            labels.begin(), labels.end(), [&box](const QRectF& label) { return label.intersects(box); });
    };
    // Inside the rim, so a moved text is not cut by the dial's edge.
    const double inside = radius - std::max(1.5, dial.width() / 40) - 1;
    // A box is on the face only when all four of its corners lie within the rim's inner edge.
    const auto onFace = [&dial, inside](const QRectF& box) {
        for (const QPointF& corner : { box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight() })
            if (std::hypot(corner.x() - dial.center().x(), corner.y() - dial.center().y()) > inside)
                return false;
        return true;
    };

    // The reading keeps its place and size while the scale numbers leave it
    // room. Otherwise it goes below the numbers it meets, into the open
    // bottom of the dial, and only when even there it does not fit does its
    // font shrink, a step at a time.
    constexpr double kSmallest = 5.0;
    constexpr double kStep = 0.5;
    // Steps down half a point at a time; the small epsilon lets 5.0 itself be tried despite
    // rounding in the repeated subtraction.
    for (double points = largest; points >= kSmallest - 1e-9; points -= kStep) {
        text.setPointSizeF(points);
        QRectF box = boxAt(text, m_valueText);
        if (clearOfLabels(box))
            return { text, box };
        // The box's top drops to the lowest bottom among the labels it meets, and the moved box
        // must then clear every label and stay on the face.
        double below = box.top();
        for (const QRectF& label : labels)
            if (label.intersects(box))
                below = std::max(below, label.bottom());
        box.moveTop(below);
        if (clearOfLabels(box) && onFace(box))
            return { text, box };
    }
    // A dial too small for any of that: the smallest text, where it overlaps least.
    text.setPointSizeF(std::min(largest, kSmallest));
    // No size gave a clear place, so the text stays centred at home and may overlap labels.
    return { text, boxAt(text, m_valueText) };
}

QRectF AngularGauge::valueTextRect() const
{
    // Recomputes the scale labels on each call.
    return placeValueText(scaleLabelRects()).box;
}

QRectF AngularGauge::unitTextRect() const
{
    return unitTextRect(scaleLabelRects());
}

QRectF AngularGauge::unitTextRect(const std::vector<QRectF>& labels) const
{
    const QRectF dial = dialRect();
    const double radius = dial.width() / 2;
    QFont text = font();
    text.setPointSizeF(std::clamp(radius / 6, 5.0, font().pointSizeF()));
    const QFontMetricsF metrics(text);
    QRectF box(0, 0, metrics.horizontalAdvance(m_unitText), metrics.height());
    // The unit's first place is centred 0.35 of the radius above the hub.
    box.moveCenter(QPointF(dial.center().x(), dial.center().y() - radius * 0.35));
    // The unit keeps its place while it leaves the scale numbers a pixel;
    // otherwise it goes down towards the hub, as far as it must, so that it
    // never reads as one word with the number above it.
    const auto clear = [&labels](const QRectF& place) {
        return std::none_of(labels.begin(), labels.end(),
            [&place](const QRectF& label) { return label.adjusted(-1, -1, 1, 1).intersects(place); });
    };
    // The hub's radius as paintNeedle draws it, plus a pixel: the unit slides down one pixel at a
    // time only while its bottom stays above this line.
    const double hubTop = dial.center().y() - std::max(3.0, radius / 10) - 1;
    for (QRectF moved = box; moved.bottom() <= hubTop; moved.translate(0, 1))
        if (clear(moved))
            return moved;
    // When no clear place exists above the hub, the unit keeps its first place and may touch a
    // label.
    return box;
}

void AngularGauge::paintTexts(QPainter& painter, const std::vector<QRectF>& labels) const
{
    const QRectF dial = dialRect();
    const double radius = dial.width() / 2;
    QFont text = font();
    text.setPointSizeF(std::clamp(radius / 6, 5.0, font().pointSizeF()));
    painter.setFont(text);
    painter.setPen(ink());
    // Widened a pixel on each side and drawn without clipping, so glyphs that reach past their
    // advance are not cut off.
    painter.drawText(unitTextRect(labels).adjusted(-1, 0, 1, 0), Qt::AlignCenter | Qt::TextDontClip, m_unitText);

    const ValueTextPlace value = placeValueText(labels);
    painter.setFont(value.font);
    // The unit is drawn in the rim's ink, the value text in the indicator colour.
    painter.setPen(shown(m_indicatorColor));
    painter.drawText(value.box, Qt::AlignCenter | Qt::TextDontClip, m_valueText);
}

void AngularGauge::paintNeedle(QPainter& painter) const
{
    const double radius = dialRect().width() / 2;
    const QColor color = shown(m_needleColor);
    // The needle runs from the hub to 0.8 of the radius, a twentieth of the radius wide but at
    // least 3 pixels, with round ends.
    painter.setPen(QPen(color, std::max(3.0, radius / 20), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(onDial(needleAngle(), 0), onDial(needleAngle(), radius * 0.8));
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    const double hub = std::max(3.0, radius / 10);
    // The hub covers the needle's base with the same radius that unitTextRect keeps the unit
    // above.
    painter.drawEllipse(dialRect().center(), hub, hub);
}

#include "moc_AngularGauge.cpp"
