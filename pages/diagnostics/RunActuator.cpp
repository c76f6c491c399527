#include "RunActuator.h"

#include "DeviceData.h"
#include "MiscAccessors.h"

namespace RunActuator
{

std::optional<ResultActuator> readForRun(MiscAccessors& misc)
{
    bool answered = false;
    const bool singleActing = misc.ReadMiscByte28Bit5(&answered) != 0;
    // Without the first there is no pair to keep: the second is not asked.
    if (!answered)
        return std::nullopt;
    const bool pressureSensor = misc.ReadMiscByte82Bit0(&answered) != 0;
    if (!answered)
        return std::nullopt;
    return ResultActuator { singleActing, pressureSensor };
}

ResultActuator lastGiven(const DeviceData& data)
{
    return { data.Config28Bit5.value_or(0) != 0, data.PressureSensorFlag.value_or(0) != 0 };
}

} // namespace RunActuator
