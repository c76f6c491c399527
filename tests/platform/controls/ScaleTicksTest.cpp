/*
 * Tests ScaleTicks' free functions and how the gauges use them. nice picks round tick values
 * inside a range, even divides a range into a fixed count, labels formats each tick with the
 * precision its spacing needs, and axisLabels gives all ticks one shared decimal count. fractionOf
 * maps a value onto the scale, clamped to 0..1. Widgets with a scale far from zero must paint and
 * return, and an AngularGauge given NaN must rest its needle at the minimum.
 */
#include "Grab.h"
#include "SwTest.h"

#include "controls/AngularGauge.h"
#include "controls/LinearGauge.h"
#include "controls/ScaleTicks.h"
#include "controls/Thermometer.h"

#include <limits>

#include <cmath>
#include <vector>

using ScaleTicksTest = SwTest;

// nice returns multiples of one round step lying inside min..max, within maxCount in every case
// here. A reversed, empty, NaN or infinite range gives no ticks.
TEST_F(ScaleTicksTest, TicksAreRoundNumbersWithinTheScale)
{
    struct Case {
        double min;
        double max;
        int maxCount;
        std::vector<double> ticks;
    } cases[] = {
        { 0, 100, 6, { 0, 20, 40, 60, 80, 100 } },
        { -10, 110, 7, { 0, 20, 40, 60, 80, 100 } },
        { -45, 85, 8, { -40, -20, 0, 20, 40, 60, 80 } },
        { 0, 1, 3, { 0, 0.5, 1 } },
        { 100, 0, 6, {} },
        { 5, 5, 6, {} },
        { 0, NAN, 6, {} },
        { 0, INFINITY, 6, {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaleTicks::nice(c.min, c.max, c.maxCount), c.ticks) << c.min << ".." << c.max;
}

// Unlike axisLabels, each label drops its own trailing zeros. A spacing of 100 / 6, about 16.7,
// needs whole numbers; 10 / 6, about 1.67, needs one decimal, yet 5 and 10 still read "5" and
// "10". Sums that come out inexact, like the even tenths of 0.3, still read as 0.1 and 0.2.
TEST_F(ScaleTicksTest, LabelsShowThePrecisionTheirSpacingNeeds)
{
    using Texts = std::vector<QString>;
    struct Case {
        const char* scale;
        std::vector<double> ticks;
        Texts labels;
    } cases[] = {
        { "0 to 100 in six steps", ScaleTicks::even(0, 100, 7), { "0", "17", "33", "50", "67", "83", "100" } },
        { "0 to 10 in six steps", ScaleTicks::even(0, 10, 7), { "0", "1.7", "3.3", "5", "6.7", "8.3", "10" } },
        { "-1 to 1 in three steps", ScaleTicks::even(-1, 1, 4), { "-1", "-0.33", "0.33", "1" } },
        { "quarters", ScaleTicks::even(0, 1, 5), { "0", "0.25", "0.5", "0.75", "1" } },
        { "tenths that add up inexactly", ScaleTicks::even(0, 0.3, 4), { "0", "0.1", "0.2", "0.3" } },
        { "a middle tick a rounding away from zero", ScaleTicks::even(-0.3, 0.3, 3), { "-0.3", "0", "0.3" } },
        { "round steps", ScaleTicks::nice(-45, 85, 8), { "-40", "-20", "0", "20", "40", "60", "80" } },
        { "half steps beyond a million", ScaleTicks::nice(1e6, 1e6 + 2, 5),
            { "1000000", "1000000.5", "1000001", "1000001.5", "1000002" } },
        { "millionths", ScaleTicks::even(0, 1e-6, 3), { "0", "0.0000005", "0.000001" } },
        { "more digits than a double holds", { 1e18, 2e18 }, { "1e+18", "2e+18" } },
        { "one tick", { 12.5 }, { "12.5" } },
        { "no ticks", {}, {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaleTicks::labels(c.ticks), c.labels) << c.scale;
}

// axisLabels gives every label the same decimal count, the fewest that keeps neighbouring ticks
// distinct. A 0.0005 step takes four decimals, so "25.4440" keeps its zero. Half steps read "0.0",
// but ticks 0, 1, 2 need none.
TEST_F(ScaleTicksTest, AxisLabelsAllHaveTheFewestDecimalsThatTellTheirTicksApart)
{
    using Texts = std::vector<QString>;
    // Each tick is computed from its index rather than by repeated adding, so rounding error does
    // not build up along the axis.
    const auto steps = [](double first, double step, int count) {
        std::vector<double> ticks;
        for (int k = 0; k < count; ++k)
            ticks.push_back(first + k * step);
        return ticks;
    };
    struct Case {
        const char* axis;
        std::vector<double> ticks;
        Texts labels;
    } cases[] = {
        { "a temperature 0.0005 apart", steps(25.4435, 0.0005, 6),
            { "25.4435", "25.4440", "25.4445", "25.4450", "25.4455", "25.4460" } },
        { "the same labelled every other tick", { 25.4435, 25.4445, 25.4455 }, { "25.4435", "25.4445", "25.4455" } },
        { "tenths of a degree", steps(25.2, 0.1, 4), { "25.2", "25.3", "25.4", "25.5" } },
        { "half steps", steps(0, 0.5, 4), { "0.0", "0.5", "1.0", "1.5" } },
        { "halves labelled every other tick", { 0, 1, 2 }, { "0", "1", "2" } },
        { "whole steps", steps(-10, 10, 13),
            { "-10", "0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100", "110" } },
        { "pressure in hundredths", steps(-0.02, 0.02, 3), { "-0.02", "0.00", "0.02" } },
        { "a tick a rounding away from zero", { -0.1, 0.1 - 0.1 - 1e-17, 0.1 }, { "-0.1", "0.0", "0.1" } },
        { "milliseconds", steps(0, 5000, 5), { "0", "5000", "10000", "15000", "20000" } },
        { "a million and halves", steps(1e6, 0.5, 3), { "1000000.0", "1000000.5", "1000001.0" } },
        { "one label alone", { 25.4435 }, { "25.4435" } },
        { "more digits than a double holds", { 1e18, 2e18 }, { "1e+18", "2e+18" } },
        // Every tick keeps a label, even on an axis with no finite end.
        { "an axis with no finite end", { 0, std::numeric_limits<double>::infinity() }, { "0", "inf" } },
        { "no ticks", {}, {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaleTicks::axisLabels(c.ticks), c.labels) << c.axis;
}

TEST_F(ScaleTicksTest, ScaleFarFromZeroGivesAFewTicksAndNoHang)
{
    // Step numbers beyond 2^53 no longer change by adding one.
    const std::vector<double> ticks = ScaleTicks::nice(1e18, 1e18 + 256, 5);
    // At 1e18 adjacent doubles are 128 apart, so a 256 span holds only a few representable values;
    // tick search must still end with a handful of ticks.
    EXPECT_LE(ticks.size(), 6u);

    LinearGauge gauge;
    gauge.resize(300, 60);
    gauge.setScaleMin(1e18);
    gauge.setScaleMax(1e18 + 256);
    Thermometer thermometer;
    thermometer.resize(60, 140);
    thermometer.setScaleMin(1e18);
    thermometer.setScaleMax(1e18 + 256);
    // Grabbing forces each widget to paint its far-off scale; the test passes simply by returning.
    Grab(gauge, QStringLiteral("linear_gauge_far_scale"));
    Grab(thermometer, QStringLiteral("thermometer_far_scale"));
}

// fractionOf computes (value - min) / (max - min) clamped to 0..1, e.g. 80 on 100..0 gives -20 /
// -100 = 0.2. A NaN value, a NaN bound or a zero span gives 0.
TEST_F(ScaleTicksTest, ValuesOutsideTheScaleStopAtItsEnds)
{
    struct Case {
        double value;
        double min;
        double max;
        double fraction;
    } cases[] = {
        { 25, 0, 100, 0.25 },
        { 150, 0, 100, 1 },
        { -5, 0, 100, 0 },
        { INFINITY, 0, 100, 1 },
        { -INFINITY, 0, 100, 0 },
        { NAN, 0, 100, 0 },
        { 80, 100, 0, 0.2 }, // a scale that runs downwards
        { 70, 50, 50, 0 }, // a scale that spans nothing
        { 10, 0, NAN, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaleTicks::fractionOf(c.value, c.min, c.max), c.fraction)
            << c.value << " on " << c.min << ".." << c.max;

    AngularGauge dial;
    dial.setScaleMax(150);
    dial.setValue(NAN);
    // 225 degrees is where the dial puts its minimum.
    EXPECT_EQ(dial.needleAngle(), 225.0) << "a value that is not a number rests at the minimum";
}
