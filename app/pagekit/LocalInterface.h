#pragma once

#include "DeviceData.h"

// Configuration byte 0 (246/247) is the positioner's local interface, its
// Tapset button: 0 leaves it enabled, as a device comes from the factory;
// any other value is the PC's disabling of it. Every page reads and writes
// the byte through these two, so no two pages tell it apart.
namespace LocalInterface
{
// None when the device gave no configuration.
inline std::optional<bool> enabled(const DeviceData& dd)
{
    if (!dd.Config)
        return std::nullopt;
    return (*dd.Config)[0] == 0;
}

// A byte that already says so is kept as the device gave it; without a
// configuration from the device there is no block to lay it into.
inline void setEnabled(DeviceData& dd, bool on)
{
    if (!dd.Config)
        return;
    uint8_t& byte = (*dd.Config)[0];
    if (on)
        byte = 0;
    else if (byte == 0)
        byte = 1;
}
} // namespace LocalInterface
