/*
 * Turns scaled decimal values into device field words. truncScaled and nearestScaled scale a value
 * and make it whole. fitU16 then refuses anything a 16-bit word cannot hold, while the saturate
 * template clamps signed and 32-bit fields to their limits.
 */
#include "DeviceWords.h"

#include <cmath>
#include <limits>
#include <optional>

namespace
{
constexpr double kTolerance = 0.001;

template <class Int> Int saturate(double value)
{
    if (std::isnan(value))
        return 0;
    const double truncated = std::trunc(value);
    // The limits are compared on the double before the cast, because casting an out-of-range
    // double to an integer is undefined behaviour.
    if (truncated >= static_cast<double>(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    if (truncated <= static_cast<double>(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    return static_cast<Int>(truncated);
}
}

namespace DeviceWords
{

double truncScaled(double value, double scale)
{
    const double scaled = value * scale;
    if (!std::isfinite(scaled))
        return scaled;
    if (scaled >= 0)
        return std::trunc(scaled + kTolerance);
    // Negative values truncate their magnitude with the same tolerance, so -0.29 x 100 gives -29
    // rather than -28.
    return -std::trunc(-scaled + kTolerance);
}

double nearestScaled(double value, double scale)
{
    const double scaled = value * scale;
    if (!std::isfinite(scaled))
        return scaled;
    return std::round(scaled);
}

std::optional<uint16_t> fitU16(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double whole = std::trunc(value);
    // Judged on the whole part, so 65535.9 gives 65535 and -0.5 truncates to -0.0, which passes as
    // 0.
    if (whole < 0.0 || whole > 65535.0)
        return std::nullopt;
    return static_cast<uint16_t>(whole);
}
int16_t saturateS16(double value)
{
    return saturate<int16_t>(value);
}
uint32_t saturateU32(double value)
{
    return saturate<uint32_t>(value);
}
int32_t saturateS32(double value)
{
    return saturate<int32_t>(value);
}

} // namespace DeviceWords
