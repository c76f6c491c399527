#pragma once

#include <cstdint>
#include <optional>

// The loop calibrator a technician holds to the device's 4-20 mA input while
// the device calibrates its command loop: as each code of 227 moves the
// device's loop calibration on, the calibrator is set as that step asks.
// 4 mA while the device waits for its 4 mA reference and for its 0 % point,
// 20 mA while it waits for the 100 % point, and, once both points are taken
// or the calibration ends, back at the current the loop carried when the
// calibration began (the final step asks for the starting percentage again,
// so the valve does not move). A current set by hand takes over from it.
class LoopCalibrator
{
public:
    static constexpr double ZeroPointMa = 4.0;
    static constexpr double FullPointMa = 20.0;

    // Whether the calibrator follows the steps (as the device starts).
    bool follows() const { return m_follows; }
    void setFollows(bool follows) { m_follows = follows; }

    // The current to set once the device's loop calibration state went from
    // `before` to `after` with `currentMa` at the input; nothing: left as it is.
    std::optional<double> currentFor(uint8_t before, uint8_t after, double currentMa);

private:
    bool m_follows = true;
    double m_startMa = 0.0;
};
