#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// What the data logger page decides without its controls: the interval and
// duration tables, the sample limit, when the next sample is read and how far
// apart a run's samples really are, the scales of the sampled values and the
// temperature axis by unit.
namespace DataLoggerRules
{

// Interval combo index to milliseconds between samples ("3" ... "60" s);
// none for an index outside the table.
std::optional<int> PeriodForIndex(int index);

// Duration units combo index: seconds per unit and the unit's text; none for
// an index outside the table.
struct DurationUnit {
    int seconds;
    const char* text;
};
std::optional<DurationUnit> UnitForIndex(int index);

// The duration in seconds: the duration field's whole number held to what a
// run takes (1 ... 60, as Start writes it back) times the unit's seconds, so
// neither a loaded -7 nor a huge value gives a negative or wrapped duration.
int DurationSeconds(int fieldValue, const DurationUnit& unit);

// The duration in whole periods, rounded half up: the index of a run's last
// sample. 0 when the period is below one second.
int SampleLimit(int durationSeconds, int periodMs);

// When the sample after the one read for beat `beat` is read, on a run
// whose beats fall `periodMs` apart from its first, now `sinceFirstBeatMs`
// after that first beat: at its own beat while that is still ahead, else at
// once, standing for the last beat that passed, so that the beats a slow read
// ran over make one sample, never a queue of them. Beats are counted on the
// clock from the first, so the time the reads take never shifts later ones.
struct NextSample {
    int64_t beat;
    int64_t inMs;
};
NextSample NextSampleAfter(int64_t beat, int64_t sinceFirstBeatMs, int periodMs);

// The gaps between a run's samples, each to a tenth of a second, taken as
// they come, so that a run of weeks can be asked after every sample.
class SampleGaps
{
public:
    // Gaps that are no number (a file's own times may hold anything) do not count.
    void add(double gapSeconds);
    // How far apart the samples really are, to a tenth of a second, when
    // that is longer than the interval they were taken at: the lower middle
    // of the gaps, so that a single late read does not count. None without
    // a gap, or when the interval was kept.
    std::optional<double> spacingNotKept(int periodMs) const;

private:
    std::map<int64_t, int64_t> m_countByTenths;
    int64_t m_count = 0;
};

// The same of the samples at the times `xs` (in seconds), one after the other.
std::optional<double> SpacingNotKept(const std::vector<double>& xs, int periodMs);

// The duration as Start writes it back: the whole part, held to 1 ... 60.
double ClampedDuration(double typed);

// A status word (hundredths of a percent, signed).
double StatusPercent(uint16_t word);
// A port word: hundredths of a percent of the pressure full scale, in the
// device's pressure unit.
double PortPressure(uint16_t word, double fullScale);

// The temperature axis by the device's temperature unit code: "ºC" from -40
// to 105 for 32, "ºF" from -40 to 205 for any other.
struct TemperatureScale {
    QString unit;
    double span;
};
TemperatureScale TemperatureScaleFor(uint8_t unitCode);

// The combos' selections as a loaded file gives them: the interval index
// when it is in the table, else 0; units 1 and 2 as they are, else 0.
int LoadedIntervalIndex(const QString& text);
int LoadedUnitIndex(const QString& text);

} // namespace DataLoggerRules
