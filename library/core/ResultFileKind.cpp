/*
 * Names the kind of result a data file holds from which channels its lookup finds, and refuses a
 * file of a different kind. IdentifyResultFile probes fixed channel names through holdsAny in a
 * fixed order and returns the first kind that matches. ResultFileKindText turns a kind into the
 * phrase used in messages. RefuseOtherResultKind joins the two and throws ComError when the
 * identified kind differs from the expected one. No state is kept between calls.
 */
#include "core/ResultFileKind.h"

#include "automation/ComError.h"

#include <initializer_list>

namespace
{

using Lookup = std::function<const PlotChannelData*(const QString& name)>;

// Returns true as soon as the lookup gives non-null for one name, so later names are not looked
// up; an empty list yields false. The names are ASCII literals, converted with fromLatin1.
bool holdsAny(const Lookup& lookup, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (lookup(QString::fromLatin1(name)))
            return true;
    return false;
}

} // namespace

QString ResultFileKindText(ResultFileKind kind)
{
    switch (kind) {
    case ResultFileKind::StepTest:
        return QStringLiteral("a step test result");
    case ResultFileKind::RampTest:
        return QStringLiteral("a ramp test result");
    case ResultFileKind::PartialStrokeTest:
        return QStringLiteral("a partial stroke test result");
    case ResultFileKind::HDRLTest:
        return QStringLiteral("an HDRL test result");
    case ResultFileKind::DataLogger:
        return QStringLiteral("a data logger run");
    case ResultFileKind::Trends:
        return QStringLiteral("a trends record");
    case ResultFileKind::StrokeCurve:
        return QStringLiteral("a characterization curve");
    case ResultFileKind::Unknown:
        break;
    }
    // Reached for Unknown and for any value outside the listed enumerators, so the message still
    // gets a phrase.
    return QStringLiteral("no result of a known kind");
}

ResultFileKind IdentifyResultFile(const Lookup& lookup)
{
    // Channels that no other kind of file carries. "Friction" and
    // "Temperature" are left out: a ramp file and a trends file share the
    // one, a data logger run and a trends file the other.
    if (holdsAny(lookup, { "CharCurve" }))
        return ResultFileKind::StrokeCurve;
    if (holdsAny(lookup,
            { "ButtonSetting", "Deviation", "Supply", "30Posn", "30Cmd", "30Dev", "30Fric", "30Supp", "30Temp",
                "12Posn", "12Cmd", "12Dev", "12Fric", "12Supp", "12Temp", "25Posn", "25Cmd", "25Dev", "25Fric",
                "25Supp", "25Temp" }))
        return ResultFileKind::Trends;
    if (holdsAny(lookup, { "AnalogCommand", "Spool_CMD", "Spool_Pos" }))
        return ResultFileKind::DataLogger;
    if (holdsAny(lookup,
            { "1stCycle-Incr", "1stCycle-Decr", "2ndCycle-Incr", "2ndCycle-Decr", "AverageError", "LeastSquareLine" }))
        return ResultFileKind::HDRLTest;
    if (holdsAny(lookup,
            { "PvPPort1_2", "PvPPort2_2", "PosnvCmdOpen", "PosnvCmdClose", "Port1vCmdOpen", "Port1vCmdClose",
                "Port2vCmdOpen", "Port2vCmdClose", "ILCmdvCmdOpen", "ILCmdvCmdClose", "ILPosnvCmdOpen",
                "ILPosnvCmdClose", "ThrustOpen", "ThrustClose" }))
        return ResultFileKind::RampTest;
    // Tested after the ramp marks, so a file holding PvPPort1 along with, say, ThrustOpen is
    // returned as RampTest, not StepTest.
    if (holdsAny(lookup, { "PvPPort1", "PvPPort2" }))
        return ResultFileKind::StepTest;
    // Results kept beside the signals a partial stroke test records: a step
    // file keeps none, and a ramp file was told apart above.
    if (holdsAny(lookup, { "Results" })
        && holdsAny(lookup, { "Position", "Command", "Port1", "Port2", "ILCmd", "ILPOS" }))
        return ResultFileKind::PartialStrokeTest;
    return ResultFileKind::Unknown;
}

void RefuseOtherResultKind(ResultFileKind expected, const Lookup& lookup)
{
    // An Unknown expectation skips identification, so the lookup is never called.
    if (expected == ResultFileKind::Unknown)
        return;
    const ResultFileKind held = IdentifyResultFile(lookup);
    // Only a recognised kind that differs throws; the full identification runs again on each call.
    if (held == ResultFileKind::Unknown || held == expected)
        return;
    throw ComError(ComError::Failure,
        QStringLiteral("This file holds %1, not %2.").arg(ResultFileKindText(held), ResultFileKindText(expected)));
}
