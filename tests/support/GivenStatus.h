#pragma once

#include "DeviceData.h"

// The device's state a test lays in the data block as if a whole status reply
// had given it: the block holds none until then.
inline DeviceData::StatusWords& givenStatus(DeviceData& data)
{
    if (!data.Status)
        data.Status = DeviceData::StatusWords{};
    return *data.Status;
}
