// The data logger page's decisions without its controls.
#include "diagnostics/DataLoggerRules.h"

#include "RowName.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

using namespace DataLoggerRules;

// The interval combo's seven indexes map to periods in milliseconds, and the unit combo's three
// map to seconds per unit. An index outside either range gives no value, which EXPECT_FALSE
// checks, so a stored index of 255 cannot select an entry.
TEST(DataLoggerRules, IntervalsAndDurationUnits)
{
    const int periods[] = { 3000, 5000, 10000, 15000, 20000, 30000, 60000 };
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(PeriodForIndex(k), periods[k]) << k;
    EXPECT_FALSE(PeriodForIndex(-1));
    EXPECT_FALSE(PeriodForIndex(7));
    EXPECT_FALSE(PeriodForIndex(255));
    const std::pair<int, const char*> units[] = { { 60, "Minute(s)" }, { 3600, "Hour(s)" }, { 86400, "Day(s)" } };
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(UnitForIndex(k));
        EXPECT_EQ(UnitForIndex(k)->seconds, units[k].first);
        EXPECT_STREQ(UnitForIndex(k)->text, units[k].second);
    }
    EXPECT_FALSE(UnitForIndex(-1));
    EXPECT_FALSE(UnitForIndex(3));
}

// The limit is the duration divided by the period, rounded half up. A period under a second, such
// as 999 ms, gives no samples at all, while 2000 ms still divides as usual to 30. Sixty days at 3
// s needs 1728000 samples, which fits in an int.
TEST(DataLoggerRules, TheSampleLimitIsTheDurationInWholePeriodsRoundedHalfUp)
{
    struct Case {
        int seconds;
        int periodMs;
        int limit;
    };
    const Case cases[] = {
        { 60, 3000, 20 },
        { 60, 5000, 12 },
        { 60, 60000, 1 },
        { 60, 20000, 3 },
        { 60, 30000, 2 },
        { 120, 15000, 8 },
        { 3600, 10000, 360 },
        { 86400, 60000, 1440 },
        { 60 * 86400, 3000, 1728000 },
        { 60, 2000, 30 },
        { 0, 3000, 0 },
        { 60, 999, 0 },
        // 7 periods of 15 s do not fill 100 s; 7.5 are rounded up.
        { 100, 15000, 7 },
        { 105, 15000, 7 },
        { 112, 15000, 7 },
        { 113, 15000, 8 },
    };
    // Worked example: 113 s at 15000 ms is about 7.53 periods and rounds up to 8. At 112 s it is
    // about 7.47 periods and stays at 7.
    for (const Case& c : cases)
        EXPECT_EQ(SampleLimit(c.seconds, c.periodMs), c.limit) << c.seconds << " s at " << c.periodMs << " ms";
}

// The beat numbers the sample just read, counted from the run's first beat, and sinceFirstBeatMs
// is when that read ended. These are 64-bit because sixty days of milliseconds, 5184001700,
// overflow an int.
struct NextSampleCase {
    const char* what;
    int64_t beat;
    int64_t sinceFirstBeatMs;
    int periodMs;
    int64_t nextBeat;
    int64_t inMs;
};

class NextSampleOfARun : public ::testing::TestWithParam<NextSampleCase>
{
};

TEST_P(NextSampleOfARun, KeepsItsBeatOrComesAtOnceForEveryBeatASlowReadRanOver)
{
    const NextSampleCase& c = GetParam();
    const NextSample next = NextSampleAfter(c.beat, c.sinceFirstBeatMs, c.periodMs);
    EXPECT_EQ(next.beat, c.nextBeat);
    EXPECT_EQ(next.inMs, c.inMs);
}

// If a read ends before the next beat, the next sample is the following beat, after the time left:
// beat 0 ending at 1700 ms gives beat 1 in 1300 ms. If it ends on or past that beat, the next
// sample takes the last beat already reached and comes at once. For example, beat 2 ending at
// 16500 ms gives beat 5, whose time of 15000 ms has passed, in 0 ms.
const NextSampleCase NextSampleCases[] = {
    { "the first sample read in 1.7 s", 0, 1700, 3000, 1, 1300 },
    { "a read ending a millisecond before the next beat", 4, 14999, 3000, 5, 1 },
    { "a read ending on the next beat", 0, 3000, 3000, 1, 0 },
    { "a read running over the next beat", 0, 3700, 3000, 1, 0 },
    { "a read running over three beats", 2, 16500, 3000, 5, 0 },
    { "the sample after that back on its beat", 5, 15100, 3000, 6, 2900 },
    { "a minute's interval", 0, 500, 60000, 1, 59500 },
    { "sixty days into a run at 3 s", 1728000, 5184001700, 3000, 1728001, 1300 },
    { "sixty days into a run at 3 s, over a beat", 1728000, 5184003700, 3000, 1728001, 0 },
};

// rowName turns each case's description into the test's name.
INSTANTIATE_TEST_SUITE_P(DataLoggerRules, NextSampleOfARun, ::testing::ValuesIn(NextSampleCases),
    [](const ::testing::TestParamInfo<NextSampleCase>& info) { return rowName(info.param.what); });

// A sample time that is not a number, as a loaded file may hold.
const double NoNumber = std::numeric_limits<double>::quiet_NaN();

struct SpacingCase {
    const char* what;
    std::vector<double> xs;
    int periodMs;
    std::optional<double> spacing;
};

class SpacingOfARun : public ::testing::TestWithParam<SpacingCase>
{
};

TEST_P(SpacingOfARun, IsNamedOnlyWhereTheIntervalWasNotKept)
{
    const SpacingCase& c = GetParam();
    EXPECT_EQ(SpacingNotKept(c.xs, c.periodMs), c.spacing);
}

// A spacing is named only when samples drift steadily off the interval, judged to a tenth of a
// second. Samples 3.04 s apart round to 3.0 and count as kept, while 3.06 s rounds to 3.1 and is
// named. One late or overrun read among kept beats names nothing. Times that are not numbers are
// passed over, so the 3.7 case still gives 3.7.
const SpacingCase SpacingCases[] = {
    { "no sample", {}, 3000, std::nullopt },
    { "one sample", { 0 }, 3000, std::nullopt },
    { "every beat kept", { 0, 3, 6, 9 }, 3000, std::nullopt },
    { "one late read among kept beats", { 0, 3, 6.5, 9, 12 }, 3000, std::nullopt },
    { "one read over a beat, then kept", { 0, 3, 7.001, 9, 12 }, 3000, std::nullopt },
    { "3.04 s apart, a 3 s interval to a tenth", { 0, 3.04, 6.08, 9.12 }, 3000, std::nullopt },
    { "3.06 s apart", { 0, 3.06, 6.12, 9.18 }, 3000, 3.1 },
    { "3.7 s apart", { 0, 3.7, 7.4, 11.1 }, 3000, 3.7 },
    { "4 s apart and a millisecond", { 0, 4.001, 8.002, 12.003 }, 3000, 4.0 },
    { "two samples 3.5 s apart", { 0, 3.5 }, 3000, 3.5 },
    { "a minute's interval kept", { 0, 60, 120 }, 60000, std::nullopt },
    { "a minute's interval at 61 s", { 0, 61, 122 }, 60000, 61.0 },
    { "a file with a time that is no number", { 0, NoNumber, 7.4, 11.1, 14.8 }, 3000, 3.7 },
    { "a file whose times are all no number", { NoNumber, NoNumber }, 3000, std::nullopt },
    { "a file with a time far beyond any run", { 0, 1e300, 2e300 }, 3000, 1e14 },
};

INSTANTIATE_TEST_SUITE_P(DataLoggerRules, SpacingOfARun, ::testing::ValuesIn(SpacingCases),
    [](const ::testing::TestParamInfo<SpacingCase>& info) { return rowName(info.param.what); });

// StatusPercent reads the word as a signed count of hundredths: 0xFE0C is −500 and gives −5.0.
// PortPressure scales the unsigned word by the full scale over 10000: 0xFFFF gives 65535 × 150 /
// 10000 = 983.025.
TEST(DataLoggerRules, SampledValuesAndTheirScales)
{
    EXPECT_DOUBLE_EQ(StatusPercent(5000), 50.0);
    EXPECT_DOUBLE_EQ(StatusPercent(0xFE0C), -5.0);
    EXPECT_DOUBLE_EQ(StatusPercent(0x7FFF), 327.67);
    EXPECT_DOUBLE_EQ(PortPressure(2500, 150.0), 37.5);
    // The largest word is a value like any other.
    EXPECT_DOUBLE_EQ(PortPressure(0xFFFF, 150.0), 983.025);
    EXPECT_DOUBLE_EQ(PortPressure(10000, 60.0), 60.0);
    EXPECT_DOUBLE_EQ(PortPressure(1234, 0.0), 0.0);

    // Code 32 gives º followed by C and a span of 145. Every other code tried gives º followed by
    // F and 245.
    const TemperatureScale celsius = TemperatureScaleFor(32);
    EXPECT_EQ(celsius.unit.toUtf8(),
        QByteArray("\xC2\xBA"
                   "C"));
    EXPECT_EQ(celsius.span, 145.0);
    for (uint8_t code : { 33, 0, 57 }) {
        const TemperatureScale other = TemperatureScaleFor(code);
        EXPECT_EQ(other.unit.toUtf8(),
            QByteArray("\xC2\xBA"
                       "F"));
        EXPECT_EQ(other.span, 245.0);
    }
}

TEST(DataLoggerRules, StartHoldsTheDurationToWholeNumbersFromOneToSixty)
{
    const std::pair<double, double> cases[] = { { 0, 1 }, { -3, 1 }, { 0.9, 1 }, { 1, 1 }, { 12.7, 12 }, { 60, 60 },
        { 60.5, 60 }, { 61, 60 }, { 1e9, 60 }, { std::numeric_limits<double>::quiet_NaN(), 1 } };
    for (const auto& [typed, written] : cases)
        EXPECT_EQ(ClampedDuration(typed), written) << typed;
}

// The field is held to 1–60 before it is multiplied, so the extremes of int cannot overflow.
// INT_MAX days gives 60 × 86400 = 5184000, and INT_MIN gives one day.
TEST(DataLoggerRules, TheDurationInSecondsIsThatOfARunFromOneToSixtyUnits)
{
    const DurationUnit minutes { 60, "Minute(s)" };
    const DurationUnit days { 86400, "Day(s)" };
    const struct {
        int field;
        DurationUnit unit;
        int seconds;
    } cases[] = {
        { 1, minutes, 60 },
        { 12, minutes, 720 },
        { 60, days, 5184000 },
        { 0, minutes, 60 },
        { -7, minutes, 60 },
        { 61, days, 5184000 },
        { 2147483647, days, 5184000 },
        { -2147483647 - 1, days, 86400 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(DurationSeconds(c.field, c.unit), c.seconds) << c.field;
}

// The file's text is taken as a number and its fraction is dropped, so "4.9" gives 4. Text that is
// empty, not a number, or out of range gives index 0. Intervals run from 0 to 6 and units from 0
// to 2.
TEST(DataLoggerRules, ALoadedFileChoosesTheCombos)
{
    const std::pair<const char*, int> intervals[]
        = { { "0", 0 }, { "4", 4 }, { "6", 6 }, { "7", 0 }, { "-1", 0 }, { "abc", 0 }, { "", 0 }, { "4.9", 4 } };
    for (const auto& [text, index] : intervals)
        EXPECT_EQ(LoadedIntervalIndex(QString::fromLatin1(text)), index) << text;
    const std::pair<const char*, int> units[]
        = { { "0", 0 }, { "1", 1 }, { "2", 2 }, { "3", 0 }, { "7", 0 }, { "9", 0 }, { "x", 0 } };
    for (const auto& [text, index] : units)
        EXPECT_EQ(LoadedUnitIndex(QString::fromLatin1(text)), index) << text;
}
