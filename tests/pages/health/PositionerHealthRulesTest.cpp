/*
 * Checks the positioner health page's number rules on their own, with no device, page or clock.
 * The rules cover zone colours, initial warnings, dragged response limits, conversion to device
 * words and counter gauge scales. Each test feeds a table of inputs through one rule and compares
 * the exact result. A failure here points at the rule itself, not at the page that calls it.
 */
#include "health/PositionerHealthRules.h"
#include "IndicatorColours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace
{
using namespace IndicatorColour;
using namespace PositionerHealthRules;

// Against warning 200 and alarm 300: at or below the warning is green, above it and below the
// alarm yellow, above the alarm red. Exactly on the alarm the rule gives no colour, so the caller
// keeps whatever it last painted.
TEST(PositionerHealthRules, ResponseTimeColourAgainstWarningAndAlarm)
{
    struct Case {
        double value;
        // std::nullopt means the rule picks no colour at all, which is different from any of the
        // zone colours.
        std::optional<uint32_t> colour;
    };
    // warning 200, alarm 300
    const Case cases[] = {
        { 0, Green },
        { 200, Green },
        { 200.5, Yellow },
        { 250, Yellow },
        { 299, Yellow },
        { 300, std::nullopt }, // on the alarm itself the colour stays
        { 301, Red },
        { 350, Red },
        { 65535, Red },
    };
    for (const Case& c : cases)
        EXPECT_EQ(responseColour(c.value, 200, 300), c.colour) << c.value;
    // With the warning equal to the alarm, a value on both counts as at the warning: green rather
    // than no colour.
    EXPECT_EQ(responseColour(500, 500, 500), Green) << "a warning on the alarm: at it is green";
}

// A counter turns yellow only strictly above its initial warning; a count equal to it stays green.
// Even the largest 32-bit count is yellow, never red.
TEST(PositionerHealthRules, CounterColourIsYellowOnlyAboveTheInitialWarning)
{
    struct Case {
        double value;
        double initial;
        uint32_t colour;
    };
    const Case cases[] = {
        { 0, 0, Green },
        { 900000, 900000, Green },
        { 900001, 900000, Yellow },
        { 2250001, 2250000, Yellow },
        { 4294967295.0, 360000000, Yellow },
    };
    for (const Case& c : cases)
        EXPECT_EQ(counterColour(c.value, c.initial), c.colour) << c.value;
    // initialWarning is 90 % of the full warning: 2 500 000 gives 2 250 000 and 1 000 000 gives
    // 900 000.
    EXPECT_DOUBLE_EQ(initialWarning(2500000), 2250000);
    EXPECT_DOUBLE_EQ(initialWarning(1000000), 900000);
    // Beside the device's own full warning, the device's initial warning;
    // beside any other, even one count off, 90 % of it.
    EXPECT_DOUBLE_EQ(shownInitialWarning(2000000, 2000000, 1000000), 1000000);
    // One count off the device's full warning already switches to 90 %: 1 999 999 × 0.9 = 1 799
    // 999.1, kept with its fraction.
    EXPECT_DOUBLE_EQ(shownInitialWarning(1999999, 2000000, 1000000), 1799999.1);
    EXPECT_DOUBLE_EQ(shownInitialWarning(2000001, 2000000, 1000000), 1800000.9);
    // A full warning of 0 equal to the device's 0 keeps the device's initial warning 5, even
    // though that is above the full warning.
    EXPECT_DOUBLE_EQ(shownInitialWarning(0, 0, 5), 5);
}

// On a 0 to 1000 scale the dragged marker may push the other so the warning stays at least one
// below the alarm; pushed tells whether the other one moved.
TEST(PositionerHealthRules, DraggedResponseLimitsStayOneApartOnTheScale)
{
    struct Case {
        bool alarmMoved;
        double position;
        double other;
        ResponseLimits expected;
    };
    // Alarm to 350 against warning 600 pushes the warning to 349. Alarm to 0 leaves no room below,
    // so it becomes 1 over warning 0. Alarm to 1500 is clamped to 1000 and leaves the warning
    // alone. A warning dragged past the alarm stops at 999.
    const Case cases[] = {
        { true, 350, 600, { 349, 350, true } },
        { true, 200, 300, { 199, 200, true } },
        { true, 0, 600, { 0, 1, true } },
        { true, 600, 600, { 599, 600, true } }, // reaching the warning pushes it
        { true, 800, 600, { 600, 800, false } },
        { true, 1500, 600, { 600, 1000, false } },
        { false, 1000, 1000, { 999, 1000, true } },
        { false, 1200, 1000, { 999, 1000, true } },
        { false, 400, 1000, { 400, 1000, false } },
        { false, -5, 1000, { 0, 1000, false } },
    };
    for (const Case& c : cases) {
        const ResponseLimits got
            = c.alarmMoved ? draggedAlarm(c.position, c.other, 0, 1000) : draggedWarning(c.position, c.other, 0, 1000);
        EXPECT_EQ(got.warning, c.expected.warning) << c.alarmMoved << ' ' << c.position;
        EXPECT_EQ(got.alarm, c.expected.alarm) << c.alarmMoved << ' ' << c.position;
        EXPECT_EQ(got.pushed, c.expected.pushed) << c.alarmMoved << ' ' << c.position;
    }
}

// wholeWord cuts toward zero and saturates: negatives and NaN give 0, and anything beyond 4 294
// 967 295, infinity included, gives that maximum instead of wrapping.
TEST(PositionerHealthRules, ShownNumbersBecomeDeviceWordsWithoutWrapping)
{
    struct Case {
        double value;
        uint32_t word;
    };
    const Case cases[] = {
        { 0, 0 },
        { 1234567.9, 1234567 },
        { 400000000, 400000000 },
        { -3, 0 },
        { std::numeric_limits<double>::quiet_NaN(), 0 },
        { 5e9, 4294967295u },
        { std::numeric_limits<double>::infinity(), 4294967295u },
    };
    for (const Case& c : cases)
        EXPECT_EQ(wholeWord(c.value), c.word) << c.value;
    // thresholdWord is the 16-bit counterpart, clamped to 0 through 65535.
    EXPECT_EQ(thresholdWord(999), 999);
    EXPECT_EQ(thresholdWord(70000), 65535) << "never the low 16 bits (4464)";
    EXPECT_EQ(thresholdWord(-5), 0);
}

// counterFullScale never drops below 400 000 000 and follows a higher full warning up to the
// largest 32-bit value.
TEST(PositionerHealthRules, CounterFullScaleIsNeverBelowTheDevicesLimit)
{
    struct Case {
        double full;
        double scale;
    };
    const Case cases[] = { { 0, 400000000 }, { 100000000, 400000000 }, { 400000000, 400000000 },
        { 900000000, 900000000 }, { 4294967295.0, 4294967295.0 } };
    for (const Case& c : cases)
        EXPECT_EQ(counterFullScale(c.full), c.scale) << c.full;
}

} // namespace
