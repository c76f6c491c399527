/*
 * Checks how DeviceWords turns floating-point readings into integer device words: scaled
 * truncation, saturation into signed and unsigned widths, a checked 16-bit fit that yields no word
 * when out of range, and rounding to the nearest word. Each test walks a table of cases and
 * streams the input into the failure message, so a failing row names itself.
 */
#include "automation/DeviceWords.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

TEST(DeviceWords, TruncationKeepsUnitsThatBinaryErrorWouldDrop)
{
    struct Case {
        double value;
        double scale;
        double expected;
    } cases[] = {
        { 0.29, 100, 29 },
        { 12.345, 100, 1234 },
        { 70.65, 1, 70 },
        { 5.99, 100, 599 },
        { static_cast<double>(5.99f), 100, 599 },
        { 2.9, 1, 2 },
        { 1.4, 45, 63 },
        { 16.24, 100, 1624 },
        { -0.29, 100, -29 },
        { -12.345, 100, -1234 },
        { 0, 100, 0 },
        { 0.0099, 100, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeviceWords::truncScaled(c.value, c.scale), c.expected) << c.value << " x " << c.scale;
}

// NaN becomes 0 in both widths, and infinities go to each width's ends. Negatives become 0 for the
// unsigned field. 65535.7 gives 65535, so the fraction is dropped, not rounded.
TEST(DeviceWords, SaturationClampsInsteadOfWrapping)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double value;
        int16_t s16;
        uint32_t u32;
    } cases[] = {
        { 200, 200, 200 },
        { 70000, 32767, 70000 },
        { -5, -5, 0 },
        { -40000, -32768, 0 },
        { 5e10, 32767, 4294967295u },
        { inf, 32767, 4294967295u },
        { -inf, -32768, 0 },
        { nan, 0, 0 },
        { 65535.7, 32767, 65535 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeviceWords::saturateS16(c.value), c.s16) << c.value;
        EXPECT_EQ(DeviceWords::saturateU32(c.value), c.u32) << c.value;
    }
    // The table has no signed 32-bit column, so the lower end of saturateS32 is checked here
    // alone.
    EXPECT_EQ(DeviceWords::saturateS32(-inf), std::numeric_limits<int32_t>::min());
}

// The whole part is taken before the range check. So -0.5 fits as 0 while -1 does not, and 65535 +
// 1/1024 fits while 65536 does not.
TEST(DeviceWords, ASixteenBitWordHoldsOnlyTheValuesBetweenItsEndsAndSaysSoOfAnyOther)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double value;
        std::optional<uint16_t> word;
    } cases[] = {
        { 0, 0 },
        { 200, 200 },
        { 65535, 65535 },
        { 65535.7, 65535 }, // its whole part
        { 65536, std::nullopt },
        { 65535.0 + 1.0 / 1024, 65535 },
        { 70000, std::nullopt },
        { -0.5, 0 }, // its whole part is 0
        { -1, std::nullopt },
        { -40000, std::nullopt },
        { 5e10, std::nullopt },
        { inf, std::nullopt },
        { -inf, std::nullopt },
        { nan, std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeviceWords::fitU16(c.value), c.word) << c.value;
}

TEST(DeviceWords, PercentBeyondTheWordIsNoWord)
{
    // 700 % in hundredths would wrap to 44.64 % in 16 bits, or be cut to
    // 655.35 %: neither is the value.
    EXPECT_EQ(DeviceWords::toU16(700, 100), std::nullopt);
    // 655.35 x 100 = 65535 is the last word, and one hundredth more is past it.
    EXPECT_EQ(DeviceWords::toU16(655.35, 100), 65535);
    EXPECT_EQ(DeviceWords::toU16(655.36, 100), std::nullopt);
    EXPECT_EQ(DeviceWords::toU16(-5, 100), std::nullopt);
    // -0.001 x 100 = -0.1, whose whole part is 0.
    EXPECT_EQ(DeviceWords::toU16(-0.001, 100), 0) << "less than a hundredth below zero is the word 0";
    EXPECT_EQ(DeviceWords::toU16(0.29, 100), 29);
}

// 40 x 10000/60 = 6666.67 rounds to 6667. 655.356 x 100 = 65535.6 rounds to 65536, which only the
// 32-bit field holds. NaN gives no 16-bit word and 0 for 32 bits.
TEST(DeviceWords, AValueFromAnotherUnitGoesToTheNearestWord)
{
    // Supply limits of a 60 psi scale (x 10000 / 60), a full scale of 4.137
    // bar, and the half and the fields' ends: a 16-bit word gives nothing
    // past its end, a 32-bit field saturates.
    struct Case {
        double value;
        double scale;
        std::optional<uint16_t> u16;
        uint32_t u32;
    } cases[] = {
        { 40.0, 10000.0 / 60.0, 6667, 6667 },
        { 70.0, 10000.0 / 60.0, 11667, 11667 },
        { 10.0, 10000.0 / 60.0, 1667, 1667 },
        { 4.137, 100, 414, 414 },
        { 4.1349, 100, 413, 413 },
        { 0.125, 100, 13, 13 }, // a half goes up, not to the even word
        { 0.0049, 100, 0, 0 },
        { -3.0, 100, std::nullopt, 0 },
        { 655.354, 100, 65535, 65535 },
        { 655.356, 100, std::nullopt, 65536 }, // the nearest word is past the end
        { 131.07, 10000.0 / 20.0, 65535, 65535 }, // a 20 psi scale's end
        { 131.1, 10000.0 / 20.0, std::nullopt, 65550 },
        { 700.0, 100, std::nullopt, 70000 },
        { 5e10, 1, std::nullopt, 4294967295u },
        { std::numeric_limits<double>::quiet_NaN(), 1, std::nullopt, 0 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeviceWords::nearestU16(c.value, c.scale), c.u16) << c.value << " x " << c.scale;
        EXPECT_EQ(DeviceWords::nearestU32(c.value, c.scale), c.u32) << c.value << " x " << c.scale;
    }
    // The signed form rounds -2.5 to -3.
    EXPECT_EQ(DeviceWords::nearestScaled(-2.5, 1), -3) << "halves away from zero below it too";
}
