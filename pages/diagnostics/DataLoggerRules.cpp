/*
 * Pure rules for the data logger: table lookups, duration and sample arithmetic, beat scheduling
 * against a clock counted from the first beat, and the real sample spacing taken from a running
 * tally of gaps. SpacingNotKept feeds a whole series through the same SampleGaps that a live run
 * fills one gap at a time.
 */
#include "DataLoggerRules.h"

#include "automation/NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace DataLoggerRules
{

namespace
{
constexpr std::array<int, 7> PeriodsMs { 3000, 5000, 10000, 15000, 20000, 30000, 60000 };
constexpr std::array<DurationUnit, 3> Units { DurationUnit { 60, "Minute(s)" }, DurationUnit { 3600, "Hour(s)" },
    DurationUnit { 86400, "Day(s)" } };
}

std::optional<int> PeriodForIndex(int index)
{
    if (index < 0 || index >= static_cast<int>(PeriodsMs.size()))
        return std::nullopt;
    return PeriodsMs[static_cast<size_t>(index)];
}

std::optional<DurationUnit> UnitForIndex(int index)
{
    if (index < 0 || index >= static_cast<int>(Units.size()))
        return std::nullopt;
    return Units[static_cast<size_t>(index)];
}

int DurationSeconds(int fieldValue, const DurationUnit& unit)
{
    // After the clamp the product is at most 60 × 86400 = 5,184,000, well inside an int.
    return static_cast<int>(ClampedDuration(fieldValue)) * unit.seconds;
}

int SampleLimit(int durationSeconds, int periodMs)
{
    const int periodSeconds = periodMs / 1000;
    if (periodSeconds <= 0)
        return 0;
    // For example, 3600 s at 5000 ms gives 720; 10 s at 3000 ms gives 3.33 + 0.5, which truncates
    // to 3.
    return static_cast<int>(static_cast<double>(durationSeconds) / periodSeconds + 0.5);
}

NextSample NextSampleAfter(int64_t beat, int64_t sinceFirstBeatMs, int periodMs)
{
    const int64_t period = std::max(periodMs, 1);
    const int64_t due = (beat + 1) * period;
    if (due > sinceFirstBeatMs)
        return { beat + 1, due - sinceFirstBeatMs };
    // For example, at beat 2 with 5000 ms: 14000 ms in gives beat 3 in 1000 ms; 27000 ms in gives
    // beat 5 at once, and beats 3 and 4 are skipped.
    return { std::max(beat + 1, sinceFirstBeatMs / period), 0 };
}

void SampleGaps::add(double gapSeconds)
{
    // Held to what a count of tenths can hold; far beyond any run.
    constexpr double Widest = 1e15;
    if (!std::isfinite(gapSeconds))
        return;
    // Clamping keeps the cast to int64_t in range for huge gaps.
    const double tenths = std::clamp(std::round(gapSeconds * 10.0), -Widest, Widest);
    ++m_countByTenths[static_cast<int64_t>(tenths)];
    ++m_count;
}

std::optional<double> SampleGaps::spacingNotKept(int periodMs) const
{
    if (m_count == 0)
        return std::nullopt;
    // Rounding keeps the order of the gaps: the middle of the rounded gaps
    // is the middle gap rounded.
    int64_t before = (m_count - 1) / 2;
    // The map walks the tenths in ascending order; with 4 gaps, before is 1, so the second
    // smallest gap is taken.
    for (const auto& [tenths, count] : m_countByTenths) {
        if (before < count) {
            const double spacing = static_cast<double>(tenths) / 10.0;
            // A spacing equal to the interval counts as kept: gaps of 3.0 s at 3000 ms give none.
            if (!(spacing > periodMs / 1000.0))
                return std::nullopt;
            return spacing;
        }
        before -= count;
    }
    return std::nullopt;
}

std::optional<double> SpacingNotKept(const std::vector<double>& xs, int periodMs)
{
    SampleGaps gaps;
    for (size_t k = 1; k < xs.size(); ++k)
        gaps.add(xs[k] - xs[k - 1]);
    return gaps.spacingNotKept(periodMs);
}

double ClampedDuration(double typed)
{
    if (!std::isfinite(typed))
        return 1.0;
    return std::clamp(std::trunc(typed), 1.0, 60.0);
}

double StatusPercent(uint16_t word)
{
    // Words from 0x8000 up read as negative: 65535 gives -0.01.
    return static_cast<int16_t>(word) * 0.01;
}

double PortPressure(uint16_t word, double fullScale)
{
    return word * 0.01 * fullScale * 0.01;
}

TemperatureScale TemperatureScaleFor(uint8_t unitCode)
{
    // The unit texts begin with the masculine ordinal sign (U+00BA), not the
    // degree sign, as the result files' axis titles do.
    if (unitCode == 32)
        return { QStringLiteral("\u00BAC"), 145.0 };
    return { QStringLiteral("\u00BAF"), 245.0 };
}

int LoadedIntervalIndex(const QString& text)
{
    const int index = NumberText::toInt(text);
    // Any index outside the seven periods falls back to 0, the first.
    return PeriodForIndex(index) ? index : 0;
}

int LoadedUnitIndex(const QString& text)
{
    const int index = NumberText::toInt(text);
    return index == 1 || index == 2 ? index : 0;
}

} // namespace DataLoggerRules
