/*
 * Turns positioner health values into colours, dragged response limits into warning and alarm
 * pairs one apart, and shown numbers into 16- and 32-bit device words.
 */
#include "PositionerHealthRules.h"

#include "IndicatorColours.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace PositionerHealthRules
{

std::optional<uint32_t> responseColour(double value, double warning, double alarm)
{
    // With the warning at or above the alarm, a value on the alarm is still green, since this test
    // comes first.
    if (value <= warning)
        return IndicatorColour::Green;
    if (value < alarm)
        return IndicatorColour::Yellow;
    if (value > alarm)
        return IndicatorColour::Red;
    return std::nullopt;
}

uint32_t counterColour(double value, double initialWarning)
{
    return value > initialWarning ? IndicatorColour::Yellow : IndicatorColour::Green;
}

ResponseLimits draggedAlarm(double position, double warning, double minimum, double maximum)
{
    // A warning shown as none (not a number) is no limit to push.
    if (!std::isnan(warning) && warning >= position) {
        // Example on a scale from 0: an alarm dragged to 5 onto a warning of 7 gives warning 4 and
        // alarm 5. Dragged to 0, it stops at 1 with the warning at 0.
        const double alarm = std::max(position, minimum + 1.0);
        return { alarm - 1.0, alarm, true };
    }
    return { warning, std::min(position, maximum), false };
}

ResponseLimits draggedWarning(double position, double alarm, double minimum, double maximum)
{
    if (!std::isnan(alarm) && alarm <= position) {
        const double warning = std::min(position, maximum - 1.0);
        return { warning, warning + 1.0, true };
    }
    return { std::max(position, minimum), alarm, false };
}

double counterFullScale(double fullWarning)
{
    return std::max(400000000.0, fullWarning);
}

uint32_t wholeWord(double value)
{
    if (std::isnan(value) || value <= 0.0)
        return 0;
    if (value >= double(std::numeric_limits<uint32_t>::max()))
        return std::numeric_limits<uint32_t>::max();
    // 3.9 becomes 3.
    return static_cast<uint32_t>(std::trunc(value));
}

uint16_t thresholdWord(long long value)
{
    // -5 becomes 0 and 70000 becomes 65535.
    return static_cast<uint16_t>(std::clamp<long long>(value, 0, std::numeric_limits<uint16_t>::max()));
}

} // namespace PositionerHealthRules
