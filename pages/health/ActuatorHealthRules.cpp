/*
 * Holds the actuator health page's limit logic as plain tables and functions. The limit tables are
 * searched by edit, spin or gauge pointer. The push table drives how one dragged pointer moves its
 * neighbours. The pressure unit picks one of three scale sets. The colour functions and word
 * converters turn typed or live values into indicator colours and device words.
 */
#include "ActuatorHealthRules.h"

#include "IndicatorColours.h"

#include "automation/DeviceWords.h"

#include <algorithm>
#include <cmath>

namespace ActuatorHealthRules
{
namespace
{
// Per group, which neighbour a moving pointer pushes and by how much. A positive offset pushes the
// neighbour above it up, a negative one pushes it down. For example, supply pointer 1 reaching
// pointer 3 sets 3 two units above it, and ratio pointer 1 reaching 2 sets 2 one unit below it.
constexpr Push Pushes[] = {
    { Leak, 1, 2, 0.01 },
    { Leak, 2, 1, -0.01 },
    { Supply, 1, 2, 1.0 },
    { Supply, 1, 3, 2.0 },
    { Supply, 2, 1, -1.0 },
    { Supply, 2, 3, 1.0 },
    { Supply, 3, 2, -1.0 },
    { Supply, 3, 1, -2.0 },
    { Ratio, 1, 2, -1.0 },
    { Ratio, 2, 1, 1.0 },
};

// Unit 7 and unit 10 share one set; kPa differs from it only in the supply maximum and the supply
// spin maxima.
constexpr UnitScales PsiScales { 1.0, "0.1", 1.0, { 1.0, 1.0 }, 150.0, { 1480, 1490, 1500 },
    "Actuator Pneumatic Leak(scfm)" };
constexpr UnitScales BarScales { 28.3, "2.83", 28.3, { 28.2, 28.3 }, 12.0, { 100, 110, 120 },
    "Actuator Pneumatic Leak(slm)" };
constexpr UnitScales KPaScales { 28.3, "2.83", 28.3, { 28.2, 28.3 }, 1050.0, { 10480, 10490, 10500 },
    "Actuator Pneumatic Leak(slm)" };
}

// Linear search, first match wins; an id is matched against both the edit and the spin of each
// limit.
const Limit* limitOf(std::span<const Limit> limits, int editOrSpinId)
{
    for (const Limit& limit : limits)
        if (limit.edit == editOrSpinId || limit.spin == editOrSpinId)
            return &limit;
    return nullptr;
}

const Limit* limitAt(std::span<const Limit> limits, Group group, int pointer)
{
    for (const Limit& limit : limits)
        if (limit.group == group && limit.pointer == pointer)
            return &limit;
    return nullptr;
}

std::span<const Push> pushes()
{
    return Pushes;
}

std::optional<double> pushedTo(const Push& push, double position, double neighbour)
{
    // Touching counts as reached. With the leak push of 0.01, a moved pointer at 3.0 and a
    // neighbour at 3.0 gives 3.01; a neighbour at 3.5 is untouched.
    const bool reached = push.offset > 0 ? position >= neighbour : position <= neighbour;
    if (!reached)
        return std::nullopt;
    return position + push.offset;
}

const UnitScales* unitScales(int pressureUnit)
{
    switch (pressureUnit) {
    case 6:
        return &PsiScales;
    case 7:
    case 10:
        return &BarScales;
    case 12:
        return &KPaScales;
    default:
        return nullptr;
    }
}

uint32_t leakColour(double value, double warning, double alarm)
{
    // Bounds belong to the worse colour: a value equal to `warning` is yellow, and one equal to
    // `alarm` is red.
    return value < warning ? IndicatorColour::Green : value < alarm ? IndicatorColour::Yellow : IndicatorColour::Red;
}

uint32_t ratioColour(double value, double initialWarning, double fullWarning)
{
    return value < initialWarning ? IndicatorColour::Green
        : value < fullWarning     ? IndicatorColour::Yellow
                                  : IndicatorColour::Red;
}

std::optional<uint32_t> supplyColour(double value, double lowAlarm, double lowWarning, double highWarning)
{
    // The bands are checked in order of preference. A NaN value matches none of them and gets
    // nothing as well.
    if (lowWarning <= value && value < highWarning)
        return IndicatorColour::Green;
    if (value >= highWarning || (lowAlarm < value && value < lowWarning))
        return IndicatorColour::Yellow;
    if (value < lowAlarm)
        return IndicatorColour::Red;
    return std::nullopt;
}

std::optional<uint16_t> leakWord(double value, double leakFactor)
{
    // The factor turns the display unit back to scfm: the scale is 1000 for psi and about 35.34
    // for the 28.3 sets.
    return DeviceWords::toU16(value, 1000.0 / leakFactor);
}

std::optional<uint16_t> supplyWord(double value, double pressureScale)
{
    // A share of the scale is no whole step of the unit typed: 40 psi of 60 is
    // 6666.67, and the device holds 6667.
    return DeviceWords::nearestU16(value, 10000.0 / pressureScale);
}

std::optional<uint16_t> ratioWord(double value)
{
    return DeviceWords::toU16(value, 100.0);
}

double supplyMost(double gaugeMaximum, double pressureScale)
{
    // A zero, negative, NaN or infinite scale would make the bound meaningless, so the gauge
    // decides alone.
    if (!(pressureScale > 0.0) || !std::isfinite(pressureScale))
        return gaugeMaximum;
    // The last tenth whose word the device holds: the word's end in the unit,
    // cut to the tenth. Cut, not rounded, so its nearest word is never past
    // the end.
    const double most = std::floor(65535.0 * pressureScale / 10000.0 * 10.0) / 10.0;
    // On a scale of 100: 655.35 becomes 655.3 after cutting, so a 150 gauge still wins.
    return std::min(gaugeMaximum, most);
}

} // namespace ActuatorHealthRules
