#include "RunActuator.h"

#include "DeviceData.h"
#include "MiscAccessors.h"

namespace RunActuator
{

std::optional<ResultActuator> readForRun(MiscAccessors& misc)
{
    const std::optional<uint8_t> singleActing = misc.ReadMiscByte28Bit5();
    // Without the first there is no pair to keep: the second is not asked.
    if (!singleActing)
        return std::nullopt;
    const std::optional<uint8_t> pressureSensor = misc.ReadMiscByte82Bit0();
    if (!pressureSensor)
        return std::nullopt;
    return ResultActuator { *singleActing != 0, *pressureSensor != 0 };
}

ResultActuator lastGiven(const DeviceData& data)
{
    return { data.Config28Bit5.value_or(0) != 0, data.PressureSensorFlag.value_or(0) != 0 };
}

} // namespace RunActuator
