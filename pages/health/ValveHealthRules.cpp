#include "ValveHealthRules.h"

#include "automation/DeviceWords.h"

#include <algorithm>
#include <cmath>

namespace ValveHealthRules
{
namespace
{
double counterFullScale(double v, double top, double spinMaximum)
{
    if (v < 1000000.0)
        return 1100000.0;
    if (v < 10000000.0)
        return std::trunc((v + 1000000.0) / 1000000.0) * 1000000.0;
    // A device limit above the fixed top must not be shown, and then
    // written back, as the top.
    if (v == 10000000.0)
        return top;
    const double next = std::trunc((v + 10000000.0) / 10000000.0) * 10000000.0;
    return std::max(std::min(next, spinMaximum), v);
}
}

double cyclesFullScale(double v)
{
    return counterFullScale(v, 60000000.0, CyclesSpinMaximum);
}

double travelFullScale(double v)
{
    return counterFullScale(v, 21000000.0, TravelSpinMaximum);
}

uint16_t strokeHundredths(double typed, double spinMin, double spinMax)
{
    double held = typed;
    if (held >= spinMax)
        held = std::trunc(spinMax);
    else if (!(held >= spinMin))
        held = std::ceil(spinMin);
    // Held to the spin, whose range lies inside the word's (0 to 655.35).
    return DeviceWords::toU16(std::clamp(held, 0.0, 655.35), 100.0).value_or(0);
}

uint16_t deadbandTenths(double percent)
{
    // The tenths the spin steps in, from 0 to the word's 6553.5 %: a device
    // word past them is shown at that end, a typed one is kept inside by the
    // field's range (0 to 99).
    if (std::isnan(percent))
        return 0;
    return DeviceWords::toU16(std::clamp(percent, 0.0, 6553.5), 10.0).value_or(0);
}
} // namespace ValveHealthRules
