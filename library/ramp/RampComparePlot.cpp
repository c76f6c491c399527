/*
 * Lays out the compare plot's channels and switches them for each view. Four tables of compared
 * signals, where each entry names a file-1 channel, a file-2 channel and their difference, feed
 * the channel rows laid out once on the destination plot and the span note for each view. Each
 * view method first clears every channel and axis with hideAll, then sets a title and shows its
 * own channels and axes. It then lets hideMissingSecondFile and hideSecondFileOfOtherUnit take
 * back file-2 and difference traces, and finally shows its view's span note. Order matters: each
 * call only sets one channel's checkbox state, so the last call for a channel decides whether it
 * shows.
 */
#include "RampCompare.h"
#include "RampTestChannels.h"

#include "automation/ComError.h"
#include "core/ModuleStateGuard.h"
#include "core/PlotChannelHelpers.h"
#include "core/PlotConfiguration.h"
#include "ramp/CRampCompareReport.h"

namespace RampCompare
{

namespace
{
// clang-format off
constexpr std::array<CompareSignal, 4> PressureSignals { {
    { "PvPPort1", "PvPPort12", "PvPPort1Diff", "Port 1 Pressure(opening) 1", "Port 1 Pressure(opening) 2",
        "Port 1 Delta Pressure(opening) (2 - 1)", 0x00FF00, "Position", "Pressure", 25 },
    { "PvPPort2", "PvPPort22", "PvPPort2Diff", "Port 2 Pressure(opening) 1", "Port 2 Pressure(opening) 2",
        "Port 2 Delta Pressure(opening) (2 - 1)", 0x000000, "Position", "Pressure", 20 },
    { "PvPPort1_2", "PvPPort1_2_2", "PvPPort1_2Diff", "Port 1 Pressure(closing) 1", "Port 1 Pressure(closing) 2",
        "Port 1 Delta Pressure(closing) (2 - 1)", 0xCC00CC, "Position", "Pressure", 22 },
    { "PvPPort2_2", "PvPPort2_2_2", "PvPPort2_2Diff", "Port 2 Pressure(closing) 1", "Port 2 Pressure(closing) 2",
        "Port 2 Delta Pressure(closing) (2 - 1)", 0x0A0AFF, "Position", "Pressure", 24 },
} };

// Ten signals plotted against command: position, both port pressures, and pilot relay command and
// position, once for opening and once for closing. Position-type entries use the Position y axis
// and pressures the Pressure y axis, which decides what hideOtherUnit takes back.
constexpr std::array<CompareSignal, 10> CommandSignals { {
    { "PosnvCmdOpen", "PosnvCmdOpen2", "PosnvCmdOpenDiff", "Position(opening) 1", "Position(opening) 2",
        "Position(opening) Delta (2 - 1)", 0x0A0AFF, "Command", "Position", 20 },
    { "Port1vCmdOpen", "Port1vCmdOpen2", "Port1vCmdOpenDiff", "Port 1 Pressure(opening) 1",
        "Port 1 Pressure(opening) 2", "Port 1 Delta Pressure(opening) (2 - 1)", 0x00FF00, "Command", "Pressure", 24 },
    { "Port2vCmdOpen", "Port2vCmdOpen2", "Port2vCmdOpenDiff", "Port 2 Pressure(opening) 1",
        "Port 2 Pressure(opening) 2", "Port 2 Delta Pressure(opening) (2 - 1)", 0x000000, "Command", "Pressure", 26 },
    { "ILCmdvCmdOpen", "ILCmdvCmdOpen2", "ILCmdvCmdOpenDiff", "Pilot Relay Command(opening) 1",
        "Pilot Relay Command(opening) 2", "Pilot Relay Command(opening) Delta (2 - 1)",
        0x990033, "Command", "Position", 30 },
    { "ILPosnvCmdOpen", "ILPosnvCmdOpen2", "ILPosnvCmdOpenDiff", "Pilot Relay Position(opening) 1",
        "Pilot Relay Position(opening) 2", "Pilot Relay Position(opening) Delta (2 - 1)",
        0xCC00FF, "Command", "Position", 18 },
    { "PosnvCmdClose", "PosnvCmdClose2", "PosnvCmdCloseDiff", "Position(closing) 1", "Position(closing) 2",
        "Position(closing) Delta (2 - 1)", 0xCC0099, "Command", "Position", 22 },
    { "Port1vCmdClose", "Port1vCmdClose2", "Port1vCmdCloseDiff", "Port 1 Pressure(closing) 1",
        "Port 1 Pressure(closing) 2", "Port 1 Delta Pressure(closing) (2 - 1)", 0x008B00, "Command", "Pressure", 25 },
    { "Port2vCmdClose", "Port2vCmdClose2", "Port2vCmdCloseDiff", "Port 2 Pressure(closing) 1",
        "Port 2 Pressure(closing) 2", "Port 2 Delta Pressure(closing) (2 - 1)", 0x000080, "Command", "Pressure", 28 },
    { "ILCmdvCmdClose", "ILCmdvCmdClose2", "ILCmdvCmdCloseDiff", "Pilot Relay Command(closing) 1",
        "Pilot Relay Command(closing) 2", "Pilot Relay Command(closing) Delta (2 - 1)",
        0x0066FF, "Command", "Position", 30 },
    { "ILPosnvCmdClose", "ILPosnvCmdClose2", "ILPosnvCmdCloseDiff", "Pilot Relay Position(closing) 1",
        "Pilot Relay Position(closing) 2", "Pilot Relay Position(closing) Delta (2 - 1)",
        0x808000, "Command", "Position", 32 },
} };

// All three friction entries use the FrictionY axis, so a unit mismatch between the files hides
// every file-2 and difference trace in this table.
constexpr std::array<CompareSignal, 3> FrictionSignals { {
    { "Friction", "Friction2", "FrictionDiff", "Friction 1", "Friction 2", "Friction Delta (2 - 1)",
        0x0A0AFF, "Position", "FrictionY", 30 },
    { "ThrustOpen", "ThrustOpen2", "ThrustOpenDiff", "Thrust (opening) 1", "Thrust (opening) 2",
        "Thrust (opening) Delta (2 - 1)", 0xC00000, "Position", "FrictionY", 18 },
    { "ThrustClose", "ThrustClose2", "ThrustCloseDiff", "Thrust (closing) 1", "Thrust (closing) 2",
        "Thrust (closing) Delta (2 - 1)", 0x00FF00, "Position", "FrictionY", 32 },
} };
} // namespace

// The rows are joined in the order time, pressure, command, friction, and the joined count has to
// match ChannelCount, the size of Rows.
const std::array<ChannelRow, ChannelCount> Rows = JoinedRows(
    JoinedRows(CompareChannelRows(CompareTimeSignals), CompareChannelRows(PressureSignals)),
    JoinedRows(CompareChannelRows(CommandSignals), CompareChannelRows(FrictionSignals)));

// clang-format off
const std::array<const char*, ChannelCount> HidingOrder {
    "Position", "Command", "Port1", "Port2", "ILCmd", "ILPOS",
    "Position2", "Command2", "Port1_2", "Port2_2", "ILCmd2", "ILPOS2",
    "PositionDiff", "CommandDiff", "Port1Diff", "Port2Diff", "ILCmdDiff", "ILPOSDiff",
    "PvPPort1", "PvPPort2", "PvPPort1_2", "PvPPort2_2",
    "PvPPort12", "PvPPort22", "PvPPort1_2_2", "PvPPort2_2_2",
    "PvPPort1Diff", "PvPPort2Diff", "PvPPort1_2Diff", "PvPPort2_2Diff",
    "PosnvCmdOpen", "PosnvCmdClose", "Port1vCmdOpen", "Port1vCmdClose", "Port2vCmdOpen", "Port2vCmdClose",
    "ILCmdvCmdOpen", "ILCmdvCmdClose", "ILPosnvCmdOpen", "ILPosnvCmdClose",
    "PosnvCmdOpen2", "PosnvCmdClose2", "Port1vCmdOpen2", "Port1vCmdClose2", "Port2vCmdOpen2", "Port2vCmdClose2",
    "ILCmdvCmdOpen2", "ILCmdvCmdClose2", "ILPosnvCmdOpen2", "ILPosnvCmdClose2",
    "PosnvCmdOpenDiff", "PosnvCmdCloseDiff", "Port1vCmdOpenDiff", "Port1vCmdCloseDiff", "Port2vCmdOpenDiff",
    "Port2vCmdCloseDiff", "ILCmdvCmdOpenDiff", "ILCmdvCmdCloseDiff", "ILPosnvCmdOpenDiff", "ILPosnvCmdCloseDiff",
    "Friction", "ThrustOpen", "ThrustClose",
    "Friction2", "ThrustOpen2", "ThrustClose2",
    "FrictionDiff", "ThrustOpenDiff", "ThrustCloseDiff",
};
// clang-format on

void ShowViewSpanNote(const IXYPlotPtr& plot, View view)
{
    // Each case passes its own table as a span, so a view's note covers only that view's signals;
    // a View value with no case shows no note.
    switch (view) {
    case View::Time:
        ShowSharedSpanNote(plot, std::span<const CompareSignal>(CompareTimeSignals));
        break;
    case View::PressureVsPosition:
        ShowSharedSpanNote(plot, std::span<const CompareSignal>(PressureSignals));
        break;
    case View::SignalsVsCommand:
        ShowSharedSpanNote(plot, std::span<const CompareSignal>(CommandSignals));
        break;
    case View::Friction:
        ShowSharedSpanNote(plot, std::span<const CompareSignal>(FrictionSignals));
        break;
    }
}

} // namespace RampCompare

using namespace RampTestChannels;

namespace
{

// Goes through the same handler as a checkbox change, so passing false hides the channel by name
// rather than removing it.
void show(const IXYPlotPtr& plot, const char* name, bool shown)
{
    OnCheckBoxChanged(plot, AutoString(name), shown);
}

// Shows every named channel in the given order; an empty list changes nothing.
void showAll(const IXYPlotPtr& plot, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        show(plot, name, true);
}

// Both switches of the axes one step shows: the visibility switches first,
// then the title switches, in the same order.
void showAxes(const IXYPlotPtr& plot, const QString& x, const QString& y)
{
    const IPlotAxisPtr xAxis = plot->XAxisByName(x);
    const IPlotAxisPtr yAxis = plot->YAxisByName(y);
    xAxis->SetVisible(true);
    yAxis->SetVisible(true);
    xAxis->SetTitleVisible(true);
    yAxis->SetTitleVisible(true);
}

// A file's port 2 traces show only on the larger model with port 2 in use.
bool port2Shown(uint8_t singleActing, const CReportHeader& header)
{
    // Both conditions must hold: the flag byte must be 0 and the model must be 5. Any nonzero flag
    // byte, or any other model, hides port 2.
    return singleActing == 0 && header.m_byModel == 5;
}

// Without file 2 a view shows file 1 alone.
void hideMissingSecondFile(const CRampCompareReport& record, const IXYPlotPtr& plot)
{
    // Only the name decides: an empty file-2 name counts as no second file, and any nonempty name
    // leaves the view as it is.
    if (!record.m_strFileName2.toQString().isEmpty())
        return;
    // All four tables are handled whatever view is showing; channels of other views are already
    // hidden by hideAll, so hiding them again changes nothing.
    HideSecondFile(plot, CompareTimeSignals);
    HideSecondFile(plot, RampCompare::PressureSignals);
    HideSecondFile(plot, RampCompare::CommandSignals);
    HideSecondFile(plot, RampCompare::FrictionSignals);
}

// File 2's pressures, and the friction and thrust worked out from them, in
// another unit than file 1's: they are not drawn on file 1's scale, nor are
// their differences.
template <size_t N> void hideOtherUnit(const IXYPlotPtr& plot, const std::array<CompareSignal, N>& compared)
{
    for (const CompareSignal& s : compared) {
        // Only Pressure and FrictionY y axes match. For example, PosnvCmdOpen2 (Position axis)
        // stays shown, while Port1vCmdOpen2 and Port1vCmdOpenDiff are hidden.
        if (QLatin1String(s.yAxis) == QLatin1String("Pressure")
            || QLatin1String(s.yAxis) == QLatin1String("FrictionY")) {
            show(plot, s.second, false);
            show(plot, s.difference, false);
        }
    }
}

void hideSecondFileOfOtherUnit(const CRampCompareReport& record, const IXYPlotPtr& plot)
{
    // When both files share the pressure unit, nothing is hidden.
    if (record.PressuresShareUnit())
        return;
    hideOtherUnit(plot, CompareTimeSignals);
    hideOtherUnit(plot, RampCompare::PressureSignals);
    hideOtherUnit(plot, RampCompare::CommandSignals);
    hideOtherUnit(plot, RampCompare::FrictionSignals);
}

void hideAll(const IXYPlotPtr& plot)
{
    // Hides every channel, in HidingOrder's order, before any axis is touched.
    for (const char* name : RampCompare::HidingOrder)
        show(plot, name, false);
    // PositionAxis appears in both lists because it serves as an x axis in some views and a y axis
    // in others.
    const QString xAxes[] = { TimeAxis, PositionAxis, CommandAxis };
    const QString yAxes[] = { PositionAxis, PressureAxis, ForceAxis };
    for (const QString& name : xAxes)
        plot->XAxisByName(name)->SetVisible(false);
    for (const QString& name : yAxes)
        plot->YAxisByName(name)->SetVisible(false);
    // Every visibility switch goes before any title switch, the same order showAxes uses when
    // turning them on.
    for (const QString& name : xAxes)
        plot->XAxisByName(name)->SetTitleVisible(false);
    for (const QString& name : yAxes)
        plot->YAxisByName(name)->SetTitleVisible(false);
}

} // namespace

// Hands the plot to Setup while the guard lives for the rest of the call.
void CRampCompareReport::SetupSrcPlotChannels(IXYPlotPtr plot)
{
    ModuleStateGuard moduleState;
    Setup(plot);
}

void CRampCompareReport::SetupDestPlotChannels(IXYPlotPtr plot)
{
    ModuleStateGuard moduleState;
    // A null plot throws ComError with InvalidPointer before anything is laid out.
    if (!plot)
        throw ComError(ComError::InvalidPointer, QStringLiteral("No compare plot"));
    // Lays out every row once, then hides them all, so the plot stays empty until a view method
    // runs.
    LayOutChannels(plot, RampCompare::Rows.data(), RampCompare::Rows.size());
    hideAll(plot);
}

void CRampCompareReport::ResetRampComparePlot(IXYPlotPtr plot)
{
    ModuleStateGuard moduleState;
    hideAll(plot);
}

void CRampCompareReport::SetRampView(IXYPlotPtr plot, CReportHeader header)
{
    ModuleStateGuard moduleState;
    hideAll(plot);
    plot->SetTitle(QStringLiteral("Ramp Test"));
    showAll(plot,
        { "Position", "Command", "ILCmd", "ILPOS", "Position2", "Command2", "ILCmd2", "ILPOS2", "PositionDiff",
            "CommandDiff", "ILCmdDiff", "ILPOSDiff" });
    showAxes(plot, TimeAxis, PositionAxis);
    show(plot, "Port1", true);
    // File 1's flag decides Port2 and, for now, Port2Diff.
    const bool port2First = port2Shown(m_bSingleActing1, header);
    show(plot, "Port2", port2First);
    show(plot, "Port2Diff", port2First);
    show(plot, "Port1_2", true);
    // The check on file 2 can only turn the difference off, so Port2Diff stays shown only when
    // both files show port 2. For example, with model 5 and flags 0 and 1, Port2 shows while
    // Port2_2 and Port2Diff are hidden.
    if (port2Shown(m_bSingleActing2, header)) {
        show(plot, "Port2_2", true);
    } else {
        show(plot, "Port2_2", false);
        show(plot, "Port2Diff", false);
    }
    show(plot, "Port1Diff", true);
    // Runs after every show call so that its hides win; the unit check after it can hide still
    // more.
    hideMissingSecondFile(*this, plot);
    hideSecondFileOfOtherUnit(*this, plot);
    // The pressure axis is turned on after the hides, so it stays visible next to the position
    // axis even when file 2's pressures are hidden.
    ShowYAxis(plot, PressureAxis, true);
    RampCompare::ShowViewSpanNote(plot, RampCompare::View::Time);
}

void CRampCompareReport::SetPressureVPosView(IXYPlotPtr plot, CReportHeader header)
{
    ModuleStateGuard moduleState;
    hideAll(plot);
    plot->SetTitle(QStringLiteral("Pressure Vs Position"));
    showAll(plot, { "PvPPort1", "PvPPort1_2" });
    // File 1's opening and closing port-2 traces, together with the opening difference, follow
    // file 1's flag.
    const bool port2First = port2Shown(m_bSingleActing1, header);
    for (const char* name : { "PvPPort2", "PvPPort2_2", "PvPPort2Diff" })
        show(plot, name, port2First);
    showAll(plot, { "PvPPort12", "PvPPort1_2_2" });
    // File 2's opening and closing port-2 traces, together with the closing difference, follow
    // file 2's flag.
    const bool port2Second = port2Shown(m_bSingleActing2, header);
    for (const char* name : { "PvPPort22", "PvPPort2_2_2", "PvPPort2_2Diff" })
        show(plot, name, port2Second);
    showAll(plot, { "PvPPort1Diff", "PvPPort1_2Diff" });
    hideMissingSecondFile(*this, plot);
    hideSecondFileOfOtherUnit(*this, plot);
    // The axes are shown only after every channel switch is done.
    showAxes(plot, PositionAxis, PressureAxis);
    RampCompare::ShowViewSpanNote(plot, RampCompare::View::PressureVsPosition);
}

void CRampCompareReport::SetSigVCommandView(IXYPlotPtr plot, CReportHeader header)
{
    ModuleStateGuard moduleState;
    hideAll(plot);
    plot->SetTitle(QStringLiteral("Signals Vs Command"));
    showAll(plot,
        { "PosnvCmdOpen", "PosnvCmdClose", "ILCmdvCmdOpen", "ILCmdvCmdClose", "ILPosnvCmdOpen", "ILPosnvCmdClose",
            "PosnvCmdOpen2", "PosnvCmdClose2", "ILCmdvCmdOpen2", "ILCmdvCmdClose2", "ILPosnvCmdOpen2",
            "ILPosnvCmdClose2", "PosnvCmdOpenDiff", "PosnvCmdCloseDiff", "ILCmdvCmdOpenDiff", "ILCmdvCmdCloseDiff",
            "ILPosnvCmdOpenDiff", "ILPosnvCmdCloseDiff" });
    // The position axis serves the position and pilot relay channels; the pressure axis is added
    // at the end for the port channels.
    showAxes(plot, CommandAxis, PositionAxis);
    showAll(plot, { "Port1vCmdOpen", "Port1vCmdClose" });
    // File 1's port-2 traces against command, for opening and closing, follow file 1's flag.
    const bool port2First = port2Shown(m_bSingleActing1, header);
    for (const char* name : { "Port2vCmdOpen", "Port2vCmdClose", "Port2vCmdOpenDiff", "Port2vCmdCloseDiff" })
        show(plot, name, port2First);
    showAll(plot, { "Port1vCmdOpen2", "Port1vCmdClose2" });
    const bool port2Second = port2Shown(m_bSingleActing2, header);
    for (const char* name : { "Port2vCmdOpen2", "Port2vCmdClose2", "Port2vCmdOpenDiff", "Port2vCmdCloseDiff" })
        show(plot, name, port2Second);
    showAll(plot, { "Port1vCmdOpenDiff", "Port1vCmdCloseDiff" });
    hideMissingSecondFile(*this, plot);
    hideSecondFileOfOtherUnit(*this, plot);
    // Turned on after the hides, like the time view's pressure axis.
    ShowYAxis(plot, PressureAxis, true);
    RampCompare::ShowViewSpanNote(plot, RampCompare::View::SignalsVsCommand);
}

void CRampCompareReport::SetFrictionView(IXYPlotPtr plot)
{
    ModuleStateGuard moduleState;
    hideAll(plot);
    plot->SetTitle(QStringLiteral("Friction & Thrust Vs Position"));
    // All nine friction channels are shown before the two hiding steps decide which of them stay.
    showAll(plot,
        { "Friction", "ThrustOpen", "ThrustClose", "Friction2", "ThrustOpen2", "ThrustClose2", "FrictionDiff",
            "ThrustOpenDiff", "ThrustCloseDiff" });
    hideMissingSecondFile(*this, plot);
    // Every friction signal uses FrictionY, so with different pressure units this hides all of
    // file 2 and every difference, leaving file 1's three traces.
    hideSecondFileOfOtherUnit(*this, plot);
    // Force is the y axis here, unlike the other views.
    showAxes(plot, PositionAxis, ForceAxis);
    RampCompare::ShowViewSpanNote(plot, RampCompare::View::Friction);
}
