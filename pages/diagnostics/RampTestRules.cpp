/*
 * Checks ramp settings and derives what its page plots: the sampling time base, the thrust from
 * one or two port pressures within a window of the stroke, the friction between the opening and
 * closing curves, and a spring set fitted to one of them. Curves carry NaN points as breaks.
 * readingsOf strips them and counts the runs between them, and the curve builders put a
 * noValuePoint back wherever a break must show. The unit helpers turn device unit codes into the
 * texts the page and its printout use.
 */
#include "RampTestRules.h"

#include "automation/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace RampTestRules
{

bool holdTimeValid(double seconds)
{
    return HoldTimeRange.contains(seconds);
}

bool durationValid(double seconds)
{
    return DurationRange.contains(seconds);
}

uint8_t directionCode(double start, double stop)
{
    // Equal start and stop count as closing.
    return stop > start ? Opening : Closing;
}

// The room below the lower position, in %.
constexpr int PositionAxisRoom = 10;

int positionAxisMinimum(float start, float stop)
{
    const float lower = std::min(start, stop);
    if (!std::isfinite(lower))
        return 0;
    return static_cast<int>(std::trunc(std::clamp(lower, -1.0e6f, 1.0e6f))) - PositionAxisRoom;
}

TimeBase timeBase(double duration, double hold, bool bidirectional)
{
    TimeBase base;
    // One second is added to duration plus hold. A bidirectional run doubles both the time and the
    // sample count, so the interval stays the same; for example, a 10 s ramp with a 2 s hold takes
    // 13 s each way.
    base.totalTime = duration + hold + 1.0;
    int samples = SamplesPerDirection;
    if (bidirectional) {
        base.totalTime *= 2.0;
        samples *= 2;
    }
    base.sampleInterval = base.totalTime / samples;
    base.lastProgress = samples - 1;
    return base;
}

ThrustWindow thrustWindow(float start, float stop)
{
    const float lo = std::min(start, stop);
    const float hi = std::max(start, stop);
    ThrustWindow window;
    // For a start of 0 and a stop of 100 the window runs from 10 to 100 - 0.1 * 90 = 91.
    window.lower = double(lo) + 0.1 * (double(hi) - double(lo));
    window.upper = double(hi) - 0.1 * (double(hi) - window.lower);
    return window;
}

double toPsi(double pressure, uint8_t pressureUnit)
{
    switch (pressureUnit) {
    case 7:
        return pressure * 14.5038;
    case 10:
        return pressure * 14.22;
    case 12:
        return pressure * 0.145038;
    default:
        // Any other unit code returns the pressure unchanged.
        return pressure;
    }
}

Point noValuePoint()
{
    const double none = std::numeric_limits<double>::quiet_NaN();
    return { none, none };
}

bool hasValue(const Point& p)
{
    return !std::isnan(p.x) && !std::isnan(p.y);
}

namespace
{

// A point with a value, and how many breaks (runs of points of no value)
// come before it along its curve.
struct Reading {
    Point point;
    int run = 0;
};

std::vector<Reading> readingsOf(const Curve& curve)
{
    std::vector<Reading> readings;
    readings.reserve(curve.size());
    int run = 0;
    bool broken = false;
    for (const Point& p : curve) {
        if (!hasValue(p)) {
            // A gap before the first reading starts no run, so the first reading always has run 0.
            broken = !readings.empty();
            continue;
        }
        if (broken)
            ++run;
        broken = false;
        readings.push_back({ p, run });
    }
    return readings;
}

bool risingReadings(const std::vector<Reading>& readings)
{
    return !readings.empty() && readings.back().point.x > readings.front().point.x;
}

} // namespace

Curve thrustCurve(
    const Curve& port1, const Curve* port2, uint8_t pressureUnit, uint16_t areaWord, const ThrustWindow& window)
{
    Curve thrust;
    // A sample with no value has passed since the last thrust point.
    bool broken = false;
    // With two ports, samples are paired by index only up to the shorter curve's length.
    const size_t n = port2 ? std::min(port1.size(), port2->size()) : port1.size();
    for (size_t i = 0; i < n; ++i) {
        if (!hasValue(port1[i]) || (port2 && !hasValue((*port2)[i]))) {
            broken = !thrust.empty();
            continue;
        }
        const double x = port1[i].x;
        const double d = toPsi(port1[i].y - (port2 ? (*port2)[i].y : 0.0), pressureUnit);
        const double force = areaWord * d * 0.1;
        // A point outside the window is dropped without marking a break, so only samples with no
        // value split the curve, and a break is marked only between two kept points.
        if (!window.contains(x))
            continue;
        if (broken)
            thrust.push_back(noValuePoint());
        broken = false;
        thrust.push_back({ x, force });
    }
    return thrust;
}

bool rising(const Curve& curve)
{
    return risingReadings(readingsOf(curve));
}

Curve frictionCurve(const Curve& open, const Curve& close)
{
    Curve friction;
    const std::vector<Reading> opening = readingsOf(open);
    const std::vector<Reading> closing = readingsOf(close);
    // The curve with fewer readings drives the pairing; on a tie the closing curve is the short
    // one.
    const std::vector<Reading>& shortCurve = opening.size() < closing.size() ? opening : closing;
    const std::vector<Reading>& longCurve = opening.size() < closing.size() ? closing : opening;
    if (shortCurve.empty() || longCurve.size() < 2)
        return friction;
    const bool shortRising = risingReadings(shortCurve);
    const bool longRising = risingReadings(longCurve);
    const int ns = int(shortCurve.size());
    const int m = int(longCurve.size()) - 1;
    int lastRun = 0;
    for (int k = 0; k < ns; ++k) {
        // Both curves are walked from their lower-x end, as judged by their first and last
        // readings. Each short reading pairs with the first long reading whose x is at or beyond
        // its own, and a short reading with no such match adds no point.
        const Reading& s = shortCurve[size_t(shortRising ? k : ns - 1 - k)];
        // The last point of a rising long curve, and the first of a falling
        // one, is never a candidate.
        for (int j = 0; j < m; ++j) {
            const Point& l = longCurve[size_t(longRising ? j : m - j)].point;
            if (l.x >= s.point.x) {
                // A break goes in when the short reading's run differs from the last one kept, so
                // gaps in the short curve show as gaps in the friction curve.
                if (!friction.empty() && s.run != lastRun)
                    friction.push_back(noValuePoint());
                lastRun = s.run;
                // The point sits midway between the two x values at half the force gap, so (40,
                // 300) and (42, 200) give (41, 50).
                friction.push_back({ (s.point.x + l.x) * 0.5, std::abs(s.point.y - l.y) * 0.5 });
                break;
            }
        }
    }
    return friction;
}

Extent extentOf(const Curve& curve)
{
    // A curve with no point of value returns e as default-constructed.
    Extent e;
    bool first = true;
    for (const Point& p : curve) {
        if (!hasValue(p))
            continue;
        if (first) {
            e = Extent { p.x, p.x, p.y, p.y };
            first = false;
            continue;
        }
        e.xmin = std::min(e.xmin, p.x);
        e.xmax = std::max(e.xmax, p.x);
        e.ymin = std::min(e.ymin, p.y);
        e.ymax = std::max(e.ymax, p.y);
    }
    return e;
}

std::optional<SpringSet> springSet(
    uint8_t pressureUnit, double area, double strokeLength, const Curve& open, const Curve& close)
{
    const auto anyValue = [](const Curve& curve) { return std::any_of(curve.begin(), curve.end(), hasValue); };
    if (!anyValue(open) || !anyValue(close))
        return std::nullopt;
    double fu = 1.0;
    switch (pressureUnit) {
    case 7:
        fu = 0.069;
        break;
    case 10:
        fu = 0.07;
        break;
    case 12:
        fu = 6.895;
        break;
    default:
        break;
    }
    // The factor is 1.0 for unit code 6, the code springRateUnitText labels lbs, and 0.454
    // otherwise.
    const double mass = pressureUnit == 6 ? 1.0 : 0.454;
    const Extent first = extentOf(open);
    const Extent second = extentOf(close);
    // The curve reaching the higher force is fitted; on a tie the closing curve is used.
    const bool openChosen = first.ymax > second.ymax;
    const Extent& chosen = openChosen ? first : second;
    const double xspan = chosen.xmax - chosen.xmin;
    // An area or stroke length the device did not give (not a number) makes no spring either.
    if (area == 0.0 || strokeLength == 0.0 || xspan == 0.0 || std::isnan(area) || std::isnan(strokeLength))
        return std::nullopt;
    const double ystart = openChosen ? chosen.ymin : chosen.ymax;
    const double yend = openChosen ? chosen.ymax : chosen.ymin;
    const double slope = (yend - ystart) / xspan;
    // A straight line through the chosen curve's extremes is extended to 0 and 100 % travel: xmin
    // 10, xmax 90, ymin 100 and ymax 500 on the opening curve give a slope of 5, t0 = 50 and t100
    // = 550.
    const double t0 = ystart - chosen.xmin * slope;
    const double t100 = yend + (100.0 - chosen.xmax) * slope;
    SpringSet set;
    set.initial = std::abs(t0) / area * fu;
    set.final = std::abs(t100) / area * fu;
    set.rate = std::abs(slope * mass * 100.0) / strokeLength;
    return set;
}

QString springText(double value)
{
    return NumberText::format("%3.2f", value);
}

QString areaUnitText(uint8_t travelUnit)
{
    return travelUnit == 49 ? QStringLiteral("cm²") : QStringLiteral("in²");
}

double shownArea(double areaSquareInches, uint8_t travelUnit)
{
    // For travel unit code 49, the code areaUnitText labels cm², square inches become square
    // centimetres at 6.4516 per square inch.
    return travelUnit == 49 ? areaSquareInches * 6.4516 : areaSquareInches;
}

QString printedAreaUnit(const QString& shown)
{
    if (shown == QStringLiteral("cm²"))
        return QStringLiteral("sq.cm");
    if (shown == QStringLiteral("in²"))
        return QStringLiteral("sq.in");
    return shown;
}

QString printedPressureUnit(const QString& shown)
{
    return shown == QStringLiteral("Kg/cm²") ? QStringLiteral("Kg/sq.cm") : shown;
}

QString springRateUnitText(uint8_t pressureUnit, const QString& travelUnitText)
{
    return (pressureUnit == 6 ? QStringLiteral("lbs") : QStringLiteral("kg")) + QStringLiteral("/") + travelUnitText;
}

} // namespace RampTestRules
