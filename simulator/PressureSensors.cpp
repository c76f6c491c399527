/*
 * Implements the sensor characteristic and the device's count-to-psi conversion. At a 100 psi full
 * scale there are 260 counts per psi, so 50 psi with no shift is raw count 16000, and
 * calibratedPsi(16000, 3000, 26000, 10000) gives 13000 / 26000 x 100 = 50 psi.
 */
#include "PressureSensors.h"

#include <algorithm>
#include <cmath>

PressureSensors::PressureSensors(double fullScalePsi)
    : m_countsPerPsi(FullScaleCounts / std::max(fullScalePsi, 0.1))
{
}

double PressureSensors::rawCount(int port, double psi) const
{
    return ZeroCount + zeroShift(port) + psi * m_countsPerPsi;
}

uint16_t PressureSensors::countWord(double count)
{
    if (!std::isfinite(count))
        return 0;
    // A non-finite count reads 0, and 40000 reads as the 32767 ceiling.
    return uint16_t(std::clamp(std::lround(count), 0L, CountCeiling));
}

double PressureSensors::calibratedPsi(double count, uint16_t low, uint16_t range, uint32_t calibrationHundredths)
{
    const int16_t signedRange = int16_t(range);
    // Taken as signed, a range word above 32767 is negative and gives 0.
    if (signedRange <= 0)
        return 0.0;
    return (count - double(low)) / double(signedRange) * (double(calibrationHundredths) / 100.0);
}

PressureSensors::Calibration PressureSensors::trueCalibration(int port, double calibrationPsi) const
{
    const uint16_t low = countWord(rawCount(port, 0.0));
    const uint16_t high = countWord(rawCount(port, calibrationPsi));
    return { low, high, uint16_t(high - low) };
}

void PressureSensors::setZeroShift(int port, double counts)
{
    // Any port other than 1 uses port 2's slot.
    m_zeroShift[port == 1 ? 0 : 1] = std::isfinite(counts) ? counts : 0.0;
}
