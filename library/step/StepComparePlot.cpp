/*
 * Lays out the step compare plot and switches it between its two views, signals against time and
 * port pressures against position. Each view starts from hideAll, which hides every channel and
 * axis, then shows file 1, file 2 and difference channels by the record's pressure sensor and
 * single-acting flags and the header's model code. After the shows, an empty file 2 path goes to
 * HideSecondFile and a file 2 in another pressure unit loses its pressure channels; last come the
 * grid axes and the shared-span note for the view's signals.
 */
#include "StepCompare.h"
#include "StepTestChannels.h"

#include "core/ModuleStateGuard.h"
#include "core/PlotChannelHelpers.h"
#include "core/PlotConfiguration.h"
#include "step/CStepTestCompareReport.h"

using StepTestChannels::PositionAxis;
using StepTestChannels::PressureAxis;
using StepTestChannels::ShowXAxis;
using StepTestChannels::ShowYAxis;
using StepTestChannels::TimeAxis;

namespace
{

// Every compare channel in the order a reset hides them.
constexpr const char* HidingOrder[] = { "PvPPort1", "PvPPort2", "PvPPort1_2", "PvPPort2_2", "PvPPort1Diff",
    "PvPPort2Diff", "Position", "Position2", "PositionDiff", "Command", "Command2", "CommandDiff", "Port1", "Port1_2",
    "Port1Diff", "Port2", "Port2_2", "Port2Diff", "ILCmd", "ILCmd2", "ILCmdDiff", "ILPOS", "ILPOS2", "ILPOSDiff" };

void show(const IPlotPtr& plot, const char* name, bool shown)
{
    OnCheckBoxChanged(plot, AutoString(name), shown);
}

void hideAll(const IPlotPtr& plot)
{
    // Hiding everything first means any channel a view does not name stays hidden, whatever the
    // previous view showed.
    for (const char* name : HidingOrder)
        show(plot, name, false);
    ShowXAxis(plot, TimeAxis, false);
    ShowXAxis(plot, PositionAxis, false);
    ShowYAxis(plot, PositionAxis, false);
    ShowYAxis(plot, PressureAxis, false);
}

} // namespace

void CStepTestCompareReport::SetupDestPlotChannels(IPlotPtr plot)
{
    ModuleStateGuard moduleState;
    LayOutChannels(plot, StepCompare::Rows.data(), StepCompare::Rows.size());
}

void CStepTestCompareReport::ResetGridView(IPlotPtr plot)
{
    ModuleStateGuard moduleState;
    hideAll(plot);
}

namespace
{
// File 2's pressures in another unit than file 1's are not drawn on file 1's
// scale, nor are their differences.
void hideSecondFileOfOtherUnit(const CStepTestCompareReport& record, const IPlotPtr& plot)
{
    // The unit texts are compared as they stand: file 1 in "bar" and file 2 in "psi" hides all
    // eight channels below, while an empty file 2 path hides none here.
    if (record.PressuresShareUnit())
        return;
    for (const char* name :
        { "Port1_2", "Port2_2", "Port1Diff", "Port2Diff", "PvPPort1_2", "PvPPort2_2", "PvPPort1Diff", "PvPPort2Diff" })
        OnCheckBoxChanged(plot, AutoString(name), false);
}
} // namespace

void CStepTestCompareReport::SetStepView(IPlotPtr plot, CReportHeader header)
{
    ModuleStateGuard moduleState;
    hideAll(plot);
    plot->SetTitle(QStringLiteral("Step Test"));
    const bool pressure1 = m_bPressureSensor1 != 0;
    const bool pressure2 = m_bPressureSensor2 != 0;
    for (const char* name : { "Position", "Position2", "PositionDiff", "Command", "Command2", "CommandDiff" })
        show(plot, name, true);
    show(plot, "Port1", pressure1);
    show(plot, "Port1_2", pressure2);
    // A difference needs both files' pressures: with only file 1's, Port1 shows and Port1Diff
    // stays hidden.
    show(plot, "Port1Diff", pressure1 && pressure2);
    // The smaller model has no port 2: its channels keep the hidden state.
    if (header.m_byModel == 5) {
        // Port 2 also needs a double-acting file, so a single-acting file with pressures still
        // shows only port 1.
        const bool port2First = pressure1 && m_bSingleActing1 == 0;
        const bool port2Second = pressure2 && m_bSingleActing2 == 0;
        show(plot, "Port2", port2First);
        show(plot, "Port2_2", port2Second);
        show(plot, "Port2Diff", port2First && port2Second);
    }
    for (const char* name : { "ILCmd", "ILCmd2", "ILCmdDiff", "ILPOS", "ILPOS2", "ILPOSDiff" })
        show(plot, name, true);
    ShowXAxis(plot, TimeAxis, true);
    ShowYAxis(plot, PositionAxis, true);
    // Either file's pressure needs its own scale: drawn without it, a port
    // trace would read on the position axis.
    if (pressure1 || pressure2)
        ShowYAxis(plot, PressureAxis, true);
    // Runs after the shows above so that an absent file 2 ends with its channels hidden.
    if (m_strFile2.toQString().isEmpty())
        HideSecondFile(plot, StepCompare::Signals);
    hideSecondFileOfOtherUnit(*this, plot);
    plot->SetGridAxes(TimeAxis, PressureAxis);
    ShowSharedSpanNote(plot, std::span<const CompareSignal>(CompareTimeSignals));
}

void CStepTestCompareReport::OnPvPView(IPlotPtr plot, CReportHeader header)
{
    ModuleStateGuard moduleState;
    hideAll(plot);
    plot->SetTitle(QStringLiteral("Pressure Vs Position"));
    // Port 1 against position is drawn whatever the pressure sensor flags say.
    for (const char* name : { "PvPPort1", "PvPPort1_2", "PvPPort1Diff" })
        show(plot, name, true);
    if (header.m_byModel == 5) {
        // Here too port 2 needs both the pressure flag and a double-acting file, unlike port 1
        // above.
        const bool port2First = m_bPressureSensor1 != 0 && m_bSingleActing1 == 0;
        const bool port2Second = m_bPressureSensor2 != 0 && m_bSingleActing2 == 0;
        show(plot, "PvPPort2", port2First);
        show(plot, "PvPPort2_2", port2Second);
        show(plot, "PvPPort2Diff", port2First && port2Second);
    }
    if (m_strFile2.toQString().isEmpty())
        HideSecondFile(plot, StepCompare::Signals);
    // Comes after the shows, so a file 2 in another unit ends hidden even though the loop above
    // showed PvPPort1_2.
    hideSecondFileOfOtherUnit(*this, plot);
    ShowXAxis(plot, PositionAxis, true);
    ShowYAxis(plot, PressureAxis, true);
    plot->SetGridAxes(PositionAxis, PressureAxis);
    ShowSharedSpanNote(plot, std::span<const CompareSignal>(StepCompare::PressureSignals));
}
