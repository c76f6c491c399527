// What the partial stroke pages decide from numbers and texts alone: how the
// device's results, the saved results and the compared results read.
#include "diagnostics/PartialStrokeRules.h"

#include "RangeCases.h"

#include <gtest/gtest.h>

namespace
{
using namespace PartialStrokeRules;

TEST(PartialStrokeRules, DeviceResultsReadAsTheDeviceMeantThem)
{
    const struct {
        uint16_t word;
        const char* time;
    } times[]
        = { { 200, "2.00" }, { 1234, "12.34" }, { 5, "0.05" }, { 240, "2.40" }, { 0xFFFE, "655.34" }, { 0xFFFF, "-" } };
    for (const auto& c : times)
        EXPECT_EQ(deviceTimeText(c.word), QString::fromLatin1(c.time)) << c.word;
    // The same text a loaded file of the run shows: no leading blank. The
    // pressure is the break-away's: none when the device measured no
    // break-away, whatever its own word holds, and none for its own mark.
    const struct {
        uint16_t breakAwayTime;
        uint16_t word;
        std::optional<float> fullScale;
        const char* pressure;
    } pressures[] = {
        { 200, 4000, 80.0f, "32.00" }, { 37, 585, 100.0f, "5.85" },
        { 0, 0, 100.0f, "0.00" }, // broke away at once, at no pressure: a figure
        { 0xFFFE, 4000, 80.0f, "32.00" }, { 0xFFFF, 0, 100.0f, "-" }, // never broke away: the device gives 0
        { 0xFFFF, 2228, 100.0f, "-" }, { 200, 0xFFFF, 100.0f, "-" },
        { 200, 4000, std::nullopt, "-" }, // no full scale answered
    };
    for (const auto& c : pressures)
        EXPECT_EQ(devicePressureText(c.breakAwayTime, c.word, c.fullScale), QString::fromLatin1(c.pressure))
            << c.breakAwayTime << " " << c.word;
    EXPECT_EQ(resultText(1), QStringLiteral("Pass"));
    EXPECT_EQ(resultText(0), QStringLiteral("Fail"));
    EXPECT_EQ(resultText(2), QStringLiteral("Fail"));
}

TEST(PartialStrokeRules, SavedAndLoadedTimesKeepTheNoValueMark)
{
    const std::pair<const char*, const char*> saved[]
        = { { " - ", "655.35" }, { "-", "655.35" }, { "2", " 2.00" }, { "12.345", "12.35" }, { "", "" }, { "  ", "" } };
    for (const auto& [shown, stored] : saved)
        EXPECT_EQ(savedTimeText(QString::fromLatin1(shown)), QString::fromLatin1(stored)) << shown;
    EXPECT_EQ(loadedTimeText(655.35), QStringLiteral("-"));
    EXPECT_EQ(loadedTimeText(655.34), QStringLiteral("655.34"));
    EXPECT_EQ(loadedTimeText(2.0), QStringLiteral("2.00"));
}

TEST(PartialStrokeRules, APressureWithoutValueIsSavedAsNoneAndLoadsAsItWasShown)
{
    const std::pair<const char*, const char*> saved[]
        = { { "-", "" }, { " - ", "" }, { "", "" }, { "22.28", "22.28" }, { "0", " 0.00" }, { "5.5", " 5.50" } };
    for (const auto& [shown, stored] : saved)
        EXPECT_EQ(savedPressureText(QString::fromLatin1(shown)), QString::fromLatin1(stored)) << shown;
    // The stored pressure, break-away time and result text as a load reads them.
    const struct {
        const char* pressure;
        const char* breakAwayTime;
        const char* result;
        const char* shown;
    } loaded[] = {
        { "22.28", "0.37", "Fail", "22.28" },
        { "0.00", "0.00", "Pass", "0.00" },
        { "", "655.35", "Pass", "-" }, // never broke away
        { "0.00", "655.35", "Pass", "-" }, // the same, from a file written before
        { "0.00", "655.35", "", "-" },
        { "", "0.37", "Pass", "-" }, // the device gave the break-away no pressure
        { "", "", "", "" }, // the run reached nothing
        { "22.28", "655.34", "Fail", "22.28" },
    };
    for (const auto& c : loaded)
        EXPECT_EQ(loadedPressureText(QString::fromLatin1(c.pressure), QString::fromLatin1(c.breakAwayTime),
                      QString::fromLatin1(c.result)),
            QString::fromLatin1(c.shown))
            << c.pressure << " " << c.breakAwayTime << " " << c.result;
}

TEST(PartialStrokeRules, ComparedPressuresAreNoValueOnlyWithoutANumber)
{
    // A compared pressure has no 655 mark: any number is a pressure.
    const std::pair<const char*, const char*> cases[]
        = { { "30", "30.00" }, { " 0.00", "0.00" }, { "655.35", "655.35" }, { "", "-" }, { "-", "-" }, { " - ", "-" } };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(comparePressureText(QString::fromLatin1(text)), QString::fromLatin1(shown)) << text;
}

TEST(PartialStrokeRules, ComparedResultsAtOrAbove655AreNoValue)
{
    const std::pair<const char*, const char*> cases[]
        = { { "655.35", "-" }, { "655.00", "-" }, { "654.99", "654.99" }, { " 1.25", "1.25" }, { "", "-" } };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(compareValueText(QString::fromLatin1(text)), QString::fromLatin1(shown)) << text;
}

TEST(PartialStrokeRules, SettingsRangesIncludeBothEnds)
{
    expectRangeCases(positionRangeCases(positionValid),
        {
            { positionValid, -5.2, false },
            { timeToTargetValid, -0.01, false },
            { timeToTargetValid, 0.0, true },
            { timeToTargetValid, 0.01, true },
            { timeToTargetValid, 654.99, true },
            { timeToTargetValid, 655.0, true },
            { timeToTargetValid, 655.01, false },
            { timeToTargetValid, 655.5, false },
            // The device keeps the time to target in hundredths, the duration in whole seconds.
            { timeToTargetValid, 5.55, true },
            { timeToTargetValid, 5.555, false },
            { durationValid, 1.9, false },
            { durationValid, 1.99, false },
            { durationValid, 2.0, true },
            { durationValid, 2.01, false },
            { durationValid, 3.5, false },
            { durationValid, 654.99, false },
            { durationValid, 654.0, true },
            { durationValid, 655.0, true },
            { durationValid, 655.01, false },
        });
    EXPECT_DOUBLE_EQ(sampleIntervalMs(testSpan(2.0)), 3000.0 / 208);
    EXPECT_EQ(positionAxisMinimum(100.0f, 90.0f), 80);
    EXPECT_EQ(positionAxisMinimum(-5.0f, 105.0f), -15);
}

} // namespace
