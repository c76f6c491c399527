/*
 * Turns the device's raw status words into dashboard values (commanded percent, lamp levels,
 * colours, temperature scales and pressures) as pure functions that keep no state and touch no
 * widget.
 */
#include "DashboardRules.h"

#include "IndicatorColours.h"

#include <cmath>

namespace DashboardRules
{

uint16_t commandWordFollowed(uint8_t controlMode, uint16_t digitalCommand, uint16_t analogCommand)
{
    return controlMode == AnalogMode ? analogCommand : digitalCommand;
}

double commandFollowed(uint8_t controlMode, uint16_t digitalCommand, uint16_t analogCommand)
{
    // The word is read as signed, so 0xFFF6 becomes -10 and then -0.10 %.
    return static_cast<int16_t>(commandWordFollowed(controlMode, digitalCommand, analogCommand)) * 0.01;
}

int worstCaseWordOfRow(int row)
{
    // Row 1 takes word 2 and row 2 takes word 1; out-of-range rows fall back to word 0.
    constexpr int Words[4] = { 0, 2, 1, 3 };
    return row >= 0 && row < 4 ? Words[row] : 0;
}

HealthLamps healthLamps(uint16_t word)
{
    // The alarm lamp is full only for the word 10000.
    return { 100.0, static_cast<double>(word), word * 0.01 == 100.0 ? 100.0 : 0.0 };
}

uint32_t commandColour(double command, double bandLow, double bandHigh)
{
    // Soft limits the device did not give judge nothing: the command is
    // called neither outside nor within limits no one knows.
    if (std::isnan(bandLow) || std::isnan(bandHigh))
        return IndicatorColour::Grey;
    // The band is widened by one on each side: limits 10 to 90 accept commands from 9 to 91.
    const bool within = bandLow - 1.0 <= command && command <= bandHigh + 1.0;
    return within ? IndicatorColour::Green : IndicatorColour::Yellow;
}

uint32_t supplyAlarmColour(uint8_t historyByte5, uint8_t maskByte5)
{
    const uint8_t supply = historyByte5 & maskByte5;
    // The mask gates each bit, and red wins when both bits are set.
    if (supply & 0x01)
        return IndicatorColour::Red;
    if (supply & 0x04)
        return IndicatorColour::Yellow;
    return IndicatorColour::Black;
}

TemperatureScale temperatureScale(uint8_t temperatureUnit)
{
    constexpr uint8_t Fahrenheit = 33;
    if (temperatureUnit == Fahrenheit)
        return { "degF", -55.0, 185.0 };
    return { "degC", -45.0, 85.0 };
}

double pressureInUnit(double raw, double fullScale)
{
    // For example, raw 5000 with full scale 200 gives 5000 × 0.02 = 100.
    return raw * (0.01 * fullScale * 0.01);
}

} // namespace DashboardRules
