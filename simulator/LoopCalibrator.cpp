/*
 * Turns each change of the device's loop calibration state into the current the calibrator should
 * set, and keeps the input current from when a calibration left Idle so the last steps can return
 * to it.
 */
#include "LoopCalibrator.h"

namespace
{
// The device's loop calibration states the calibrator answers.
constexpr uint8_t Idle = 0;
constexpr uint8_t ReferenceSet = 3;
constexpr uint8_t WaitingForLowPoint = 11; // the 4 mA reference, then the 0 % point
constexpr uint8_t WaitingForFullPoint = 12;
constexpr uint8_t PointsTaken = 13;
} // namespace

std::optional<double> LoopCalibrator::currentFor(uint8_t before, uint8_t after, double currentMa)
{
    if (!m_follows)
        return std::nullopt;
    // Only a step out of Idle records the start; later steps between busy states keep the first
    // value.
    if (before == Idle && after != Idle)
        m_startMa = currentMa;
    switch (after) {
    case WaitingForLowPoint:
    case ReferenceSet:
        return ZeroPointMa;
    case WaitingForFullPoint:
        return FullPointMa;
    case PointsTaken:
        return m_startMa;
    case Idle:
        if (before != Idle)
            return m_startMa;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}
