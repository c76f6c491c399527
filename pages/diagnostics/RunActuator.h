#pragma once

#include "ShownResult.h"

#include <QString>

#include <optional>

struct DeviceData;
class MiscAccessors;

// The actuator flags a run records: single acting (port 2 unused) and
// pressure sensors fitted. A run asks the device for both as it starts and
// keeps the pair for everything it shows, saves and prints; a flag another
// page read earlier may no longer be what the device is set to, and a flag
// whose read went unanswered is no "no" the device gave.
namespace RunActuator
{
// Both flags as the device answers now; nothing when either read goes
// unanswered (no reply, one cut short, one for another variable).
std::optional<ResultActuator> readForRun(MiscAccessors& misc);

// The flags as the device last gave them to anyone, for a page that shows
// nothing recorded: what the device never said is not claimed.
ResultActuator lastGiven(const DeviceData& data);

// What the user is told of a run the device's silence kept from starting.
inline QString notStartedText()
{
    return QStringLiteral("Test not started: the device did not answer");
}

// The same as a page's status edit says it, in its width.
inline QString notStartedShort()
{
    return QStringLiteral("Test not started: no answer");
}

// The log line of it: "CStepTest step test not started: the actuator flags were not read".
inline QString notStartedLog(const QString& className, const QString& test)
{
    return QStringLiteral("%1 %2 not started: the actuator flags were not read").arg(className, test);
}
} // namespace RunActuator
