/*
 * Compares two saved ramp test results on one plot and in two columns of edits. The Boxes table
 * maps each channel box to the channel names it drives in the ramp, pressure-against-position and
 * signals-against-command views. applyBoxView hides every channel and axis and then, for each
 * loaded file, applies the port rules and re-syncs its boxes before showing the view's axes; the
 * friction view has its own fixed channel sets. showFile(1) must come first: it clears file 2's
 * fields and only then enables Open File 2 and Print. Printing writes the shown texts back into
 * the shared compare record for rows whose units agree, then builds the report.
 */
#include "CRampTestCompare.h"

#include "PageHelpers.h"
#include "ReportDefinitionPath.h"
#include "ReportRecords.h"
#include "TellboxImports.h"
#include "TestPageControls.h"

#include "core/PlotChannelHelpers.h"
#include "ramp/RampCompare.h"
#include "ramp/RampCompareReport.h"

#include <algorithm>
#include <array>
#include <utility>

namespace
{
using namespace CompareBoxGrid;
using P = CRampTestCompare;

// Each box and the channels it shows in the three views the boxes drive.
// Null: the box does nothing in that view.
struct BoxChannels {
    // Matched against the clicked id in syncBox, which walks every row, so a box listed in two
    // rows would drive both rows' channels.
    int box;
    const char* ramp;
    // The open and close channels of pressure against position; only the six port rows have them,
    // so every other box does nothing in that view.
    const char* pressure[2];
    // The open and close channels against command; the command rows have none, and applyBoxView
    // also keeps those rows disabled in that view.
    const char* command[2];
};
// clang-format off
constexpr BoxChannels Boxes[] = {
    { Position1, "Position", { nullptr, nullptr }, { "PosnvCmdOpen", "PosnvCmdClose" } },
    { Position2, "Position2", { nullptr, nullptr }, { "PosnvCmdOpen2", "PosnvCmdClose2" } },
    { PositionDiff, "PositionDiff", { nullptr, nullptr }, { "PosnvCmdOpenDiff", "PosnvCmdCloseDiff" } },
    { Command1, "Command", { nullptr, nullptr }, { nullptr, nullptr } },
    { Command2, "Command2", { nullptr, nullptr }, { nullptr, nullptr } },
    { CommandDiff, "CommandDiff", { nullptr, nullptr }, { nullptr, nullptr } },
    { Port1First, "Port1", { "PvPPort1", "PvPPort1_2" }, { "Port1vCmdOpen", "Port1vCmdClose" } },
    { Port1Second, "Port1_2", { "PvPPort12", "PvPPort1_2_2" }, { "Port1vCmdOpen2", "Port1vCmdClose2" } },
    { Port1Diff, "Port1Diff", { "PvPPort1Diff", "PvPPort1_2Diff" }, { "Port1vCmdOpenDiff", "Port1vCmdCloseDiff" } },
    { Port2First, "Port2", { "PvPPort2", "PvPPort2_2" }, { "Port2vCmdOpen", "Port2vCmdClose" } },
    { Port2Second, "Port2_2", { "PvPPort22", "PvPPort2_2_2" }, { "Port2vCmdOpen2", "Port2vCmdClose2" } },
    { Port2Diff, "Port2Diff", { "PvPPort2Diff", "PvPPort2_2Diff" }, { "Port2vCmdOpenDiff", "Port2vCmdCloseDiff" } },
    { RelayCommand1, "ILCmd", { nullptr, nullptr }, { "ILCmdvCmdOpen", "ILCmdvCmdClose" } },
    { RelayCommand2, "ILCmd2", { nullptr, nullptr }, { "ILCmdvCmdOpen2", "ILCmdvCmdClose2" } },
    { RelayCommandDiff, "ILCmdDiff", { nullptr, nullptr }, { "ILCmdvCmdOpenDiff", "ILCmdvCmdCloseDiff" } },
    { RelayPosition1, "ILPOS", { nullptr, nullptr }, { "ILPosnvCmdOpen", "ILPosnvCmdClose" } },
    { RelayPosition2, "ILPOS2", { nullptr, nullptr }, { "ILPosnvCmdOpen2", "ILPosnvCmdClose2" } },
    { RelayPositionDiff, "ILPOSDiff", { nullptr, nullptr }, { "ILPosnvCmdOpenDiff", "ILPosnvCmdCloseDiff" } },
};
// clang-format on

constexpr int File1Boxes[] = { Position1, Command1, Port1First, Port2First, RelayCommand1, RelayPosition1 };
// One box per row for the second file, in File1Boxes' order; applyBoxView syncs these only after
// file 2's port rule and the difference rule have set their checks.
constexpr int File2Boxes[] = { Position2, Command2, Port1Second, Port2Second, RelayCommand2, RelayPosition2 };
// Synced last, after applyDifferenceRule has enabled or cleared the two port differences.
constexpr int DifferenceBoxes[]
    = { PositionDiff, CommandDiff, Port1Diff, Port2Diff, RelayCommandDiff, RelayPositionDiff };

// The boxes of the rows without pressure, of file 1 and of file 2 with the
// differences.
constexpr int SignalBoxes1[] = { Position1, Command1, RelayCommand1, RelayPosition1 };
// The port rows are not here: their boxes follow applyPortRule and applyDifferenceRule instead of
// the view alone.
constexpr int SignalBoxes2[] = { Position2, PositionDiff, Command2, CommandDiff, RelayCommand2, RelayCommandDiff,
    RelayPosition2, RelayPositionDiff };

// Indexed by the View value, as are SpanViews and ViewTitles, so all three arrays must keep the
// order of the View enumerators.
constexpr int ViewButtons[]
    = { P::RampTestButton, P::PressureVsPositionButton, P::SignalsVsCommandButton, P::FrictionButton };

// Each view's differences, in the library's words.
constexpr RampCompare::View SpanViews[] = { RampCompare::View::Time, RampCompare::View::PressureVsPosition,
    RampCompare::View::SignalsVsCommand, RampCompare::View::Friction };
const char* const ViewTitles[]
    = { "Ramp Test", "Pressure Vs Position", "Signals Vs Command", "Friction & Thrust Vs Position" };

// The fields each file fills, its identity first; the unit texts are those
// of file 1.
using R = CRampCompareReport;
// Each entry pairs up to three control ids with the record members they show; -1 and nullptr mark
// an unused slot, so unit texts have only a file-1 slot and spring initial and final share one
// pressure unit member.
const ComparePageKit::FileField<R> Fields[] = {
    ComparePageKit::TagField<R>,
    ComparePageKit::DateField<R>,
    ComparePageKit::FileNameField<R>,
    { { P::Start1Edit, P::Start2Edit, -1 }, { &R::m_strStartPosition1, &R::m_strStartPosition2, nullptr } },
    { { P::Stop1Edit, P::Stop2Edit, -1 }, { &R::m_strStopPosition1, &R::m_strStopPosition2, nullptr } },
    { { P::Hold1Edit, P::Hold2Edit, -1 }, { &R::m_strHoldTime1, &R::m_strHoldTime2, nullptr } },
    { { P::Duration1Edit, P::Duration2Edit, -1 }, { &R::m_strTestDuration1, &R::m_strTestDuration2, nullptr } },
    { { P::StrokeLength1Edit, P::StrokeLength2Edit, -1 }, { &R::m_strStrokeLength1, &R::m_strStrokeLength2, nullptr } },
    { { P::StrokeLengthUnit, -1, -1 }, { &R::m_strStrokeLengthUnit, nullptr, nullptr } },
    { { P::ActuatorSize1Edit, P::ActuatorSize2Edit, -1 }, { &R::m_strActuatorSize1, &R::m_strActuatorSize2, nullptr } },
    { { P::ActuatorSizeUnit, -1, -1 }, { &R::m_strActuatorSizeUnit, nullptr, nullptr } },
    { { P::SpringRate1Edit, P::SpringRate2Edit, -1 }, { &R::m_strSpringRate1, &R::m_strSpringRate2, nullptr } },
    { { P::SpringRateUnit, -1, -1 }, { &R::m_strSpringRateUnit, nullptr, nullptr } },
    { { P::SpringInitial1Edit, P::SpringInitial2Edit, -1 },
        { &R::m_strSpringInitial1, &R::m_strSpringInitial2, nullptr } },
    { { P::SpringInitialUnit, -1, -1 }, { &R::m_strSpringPressureUnit, nullptr, nullptr } },
    { { P::SpringFinal1Edit, P::SpringFinal2Edit, -1 }, { &R::m_strSpringFinal1, &R::m_strSpringFinal2, nullptr } },
    { { P::SpringFinalUnit, -1, -1 }, { &R::m_strSpringPressureUnit, nullptr, nullptr } },
};
// Flags are shown as one of the two Words, per file.
const ComparePageKit::FileFlag<R> Flags[] = {
    { { P::SingleActing1Edit, P::SingleActing2Edit }, { &R::m_bSingleActing1, &R::m_bSingleActing2 } },
    { { P::Sensors1Edit, P::Sensors2Edit }, { &R::m_bPressureSensor1, &R::m_bPressureSensor2 } },
    { { P::BiDirectional1Edit, P::BiDirectional2Edit }, { &R::m_bBiDirectional1, &R::m_bBiDirectional2 } },
};
constexpr ComparePageKit::YesNo Words { "Yes", "No" };

// The unit texts a file sets; before any file they are the dialog's.
constexpr int UnitTexts[]
    = { P::StrokeLengthUnit, P::ActuatorSizeUnit, P::SpringRateUnit, P::SpringInitialUnit, P::SpringFinalUnit };

} // namespace

// Setup gives the kit this page's template and layout; controls are made in setUpPage.
CRampTestCompare::CRampTestCompare(PageContext& context, QWidget* parent)
    : ComparePage(context, Setup, parent)
{
}

// ---------------------------------------------------------------------------
// Initial update

void CRampTestCompare::setUpPage()
{
    const TellboxImports& imports = context().imports();
    // The one compare record both files load into and the report prints from.
    CRampCompareReport& record = context().records().m_RampCompareReport;
    // The report and the printer are made once both plots are set up.
    createControls(
        { ReportHost, ReportId, PrinterHost, PrinterId, PlotHost, PlotId, ScratchHost, ScratchPlotId },
        imports.CreateRampPlotControl, imports.ConfigureRampPlotControl, [&] { record.SetupDestPlotChannels(m_pPlot); },
        [&] { record.SetupSrcPlotChannels(m_pScratchPlot); }, {}, CompareControlOrder::PlotsFirst);
    // Print and Open File 2 stay disabled until showFile(1) enables them, so file 2 cannot be
    // opened before file 1.
    enableControl(PrintButton, false);
    enableControl(OpenFile2Button, false);
    setAllBoxes(false);
    // With no file loaded, applyBoxView only hides every channel and axis, sets the title and
    // buttons, and shows the ramp view's axes.
    guard("OnInitialUpdate", [this] { ApplyRampTestView(); });
    // Port boxes start unchecked; applyPortRule checks them only for a file with pressure sensors.
    for (int box : { Port1First, Port1Second, Port1Diff, Port2First, Port2Second, Port2Diff })
        setChecked(box, false);
}

void CRampTestCompare::connectPageHandlers()
{
    // The view buttons each re-run the whole view logic, so box enabling and port checks are
    // rebuilt on every view change.
    onClicked(RampTestButton, "ApplyRampTestView", [this] { ApplyRampTestView(); });
    onClicked(PressureVsPositionButton, "ApplyPressureVsPositionView", [this] { ApplyPressureVsPositionView(); });
    onClicked(SignalsVsCommandButton, "ApplySignalsVsCommandView", [this] { ApplySignalsVsCommandView(); });
    onClicked(FrictionButton, "ApplyFrictionView", [this] { ApplyFrictionView(); });
    // A click re-syncs only the clicked box's channels in the current view.
    ConnectChannelBoxes(*this, Boxes, [this](int box) { OnChannelBox(box); });
}

// ---------------------------------------------------------------------------
// Boxes, channels and axes

void CRampTestCompare::SetChannelVisible(const QString& name, bool visible)
{
    const IXYPlotChannelPtr channel = GetDispatchDriverIXYPlotXChannelByName(m_pPlot, AutoString(name));
    channel->SetVisible(visible);
    // The legend follows the channel, so a hidden trace leaves no legend entry.
    channel->SetLegendVisible(visible);
}

void CRampTestCompare::EnableAllChannelBoxes()
{
    for (int box : allBoxes())
        enableControl(box, true);
}

void CRampTestCompare::CheckFile1ChannelBoxes()
{
    // All six file-1 boxes, ports included; the port rule then clears the port boxes of a file
    // without sensors.
    for (int box : File1Boxes)
        setChecked(box, true);
}

void CRampTestCompare::ResetCompareView()
{
    // Hides every channel in the library's list, including second-file and difference channels,
    // before a view shows its own.
    for (const char* name : RampCompare::HidingOrder)
        SetChannelVisible(QString::fromLatin1(name), false);
    // Every axis is hidden; showAxis brings back only those the view needs.
    for (const char* name : { "Time", "Position", "Command" }) {
        const IPlotAxisPtr axis = m_pPlot->XAxisByName(QString::fromLatin1(name));
        axis->SetVisible(false);
        axis->SetTitleVisible(false);
    }
    for (const char* name : { "Position", "Pressure", "FrictionY" }) {
        const IPlotAxisPtr axis = m_pPlot->YAxisByName(QString::fromLatin1(name));
        axis->SetVisible(false);
        axis->SetTitleVisible(false);
    }
}

void CRampTestCompare::showAxis(bool xAxis, const char* name)
{
    const IPlotAxisPtr axis
        = xAxis ? m_pPlot->XAxisByName(QString::fromLatin1(name)) : m_pPlot->YAxisByName(QString::fromLatin1(name));
    axis->SetVisible(true);
    axis->SetTitleVisible(true);
}

void CRampTestCompare::syncBox(int boxId)
{
    // An id not in the table leaves every channel as it is.
    for (const BoxChannels& row : Boxes) {
        if (row.box != boxId)
            continue;
        const bool on = checked(boxId);
        // The view is kept in m_View, so a box click draws the channels of whichever view was
        // applied last.
        switch (m_View) {
        case RampTestView:
            SetChannelVisible(QString::fromLatin1(row.ramp), on);
            break;
        case PressureVsPositionView:
            // Null entries are skipped, so a signal row's box changes nothing in the pressure
            // view.
            for (const char* name : row.pressure)
                if (name)
                    SetChannelVisible(QString::fromLatin1(name), on);
            break;
        case SignalsVsCommandView:
            for (const char* name : row.command)
                if (name)
                    SetChannelVisible(QString::fromLatin1(name), on);
            break;
        // In the friction view ApplyFrictionView has disabled every box, and its channels are
        // shown independently of them.
        case FrictionView:
            break;
        }
    }
}

// ---------------------------------------------------------------------------
// Views

// A file's port boxes by its sensors and single-acting flags: without sensors
// both are cleared and disabled (and pressure against position cannot be
// viewed); port 2 needs a double-acting actuator on the larger model.
void CRampTestCompare::applyPortRule(View view, bool secondFile)
{
    const CRampCompareReport& record = context().records().m_RampCompareReport;
    const uint8_t sensors = secondFile ? record.m_bPressureSensor2 : record.m_bPressureSensor1;
    const uint8_t singleActing = secondFile ? record.m_bSingleActing2 : record.m_bSingleActing1;
    const int port1 = secondFile ? Port1Second : Port1First;
    const int port2 = secondFile ? Port2Second : Port2First;
    // File 2's pressures in another unit are not drawn on file 1's scale.
    if (secondFile && sensors && !record.PressuresShareUnit()) {
        enableAndCheck(port1, false);
        enableAndCheck(port2, false);
        return;
    }
    if (sensors) {
        // File 1's port boxes are ticked anew only in the pressure view; file 2's also in the ramp
        // view. In other views they are enabled but keep the user's earlier checks.
        const bool checkEnabled = view == PressureVsPositionView || (secondFile && view == RampTestView);
        enableControl(port1, true);
        if (checkEnabled)
            setChecked(port1, true);
        if (port2Possible(secondFile ? 2 : 1, singleActing)) {
            enableControl(port2, true);
            if (checkEnabled)
                setChecked(port2, true);
        } else {
            enableAndCheck(port2, false);
        }
    } else {
        enableAndCheck(port1, false);
        enableAndCheck(port2, false);
        // The view buttons were enabled earlier in applyBoxView, so this disabling holds unless
        // applyDifferenceRule later sets the button again.
        enableControl(PressureVsPositionButton, false);
        // In the pressure view the differences are left to applyDifferenceRule, which clears them
        // anyway once either port box is off.
        if (view == RampTestView || view == SignalsVsCommandView) {
            enableAndCheck(Port1Diff, false);
            enableAndCheck(Port2Diff, false);
        }
    }
}

// A port difference box can be used only while both file boxes of its row
// are checked; it then is checked.
void CRampTestCompare::applyDifferenceRule(View view)
{
    // Example: Port1First ticked, Port1Second cleared gives Port1Diff disabled and cleared; both
    // ticked gives it enabled and ticked, overriding an earlier user clearing.
    const bool port1 = checked(Port1First) && checked(Port1Second);
    enableControl(Port1Diff, port1);
    setChecked(Port1Diff, port1);
    const bool port2 = checked(Port2First) && checked(Port2Second);
    enableControl(Port2Diff, port2);
    setChecked(Port2Diff, port2);
    // In these two views the pressure and friction buttons follow whether either file's port 1 box
    // is ticked, since both views need a port 1 pressure.
    if (view == RampTestView || view == SignalsVsCommandView) {
        const bool pressures = checked(Port1First) || checked(Port1Second);
        enableControl(PressureVsPositionButton, pressures);
        enableControl(FrictionButton, pressures);
    }
}

void CRampTestCompare::applyBoxView(View view)
{
    // Set first: syncBox, called below, picks channel names by m_View.
    m_View = view;
    m_pPlot->SetTitle(QString::fromLatin1(ViewTitles[view]));
    RampCompare::ShowViewSpanNote(m_pPlot, SpanViews[view]);
    for (int k = 0; k < 4; ++k)
        enableControl(ViewButtons[k], k != view);
    // All boxes are enabled here and then narrowed per loaded file; boxes of a file not loaded
    // stay enabled but draw nothing.
    EnableAllChannelBoxes();
    ResetCompareView();
    // The pressure view has no signal rows; the signals view drops only the command rows.
    const auto signalRowsOn = [view](int box) {
        if (view == PressureVsPositionView)
            return false;
        if (view == SignalsVsCommandView)
            return box != Command1 && box != Command2 && box != CommandDiff;
        return true;
    };
    if (m_File1Loaded) {
        for (int box : SignalBoxes1)
            enableControl(box, signalRowsOn(box));
        // File 1's rule runs before file 2's, so the difference rule sees both files' final port
        // checks.
        applyPortRule(view, false);
        for (int box : File1Boxes)
            syncBox(box);
    }
    if (m_File2Loaded) {
        for (int box : SignalBoxes2)
            enableControl(box, signalRowsOn(box));
        applyPortRule(view, true);
        applyDifferenceRule(view);
        for (int box : File2Boxes)
            syncBox(box);
        for (int box : DifferenceBoxes)
            syncBox(box);
    }
    // The pressure axis stands in every view that can draw a pressure, with
    // one file or two, whichever boxes are ticked now or later: the plot
    // leaves it out while no pressure trace is shown, and a trace drawn
    // without it would read on the position scale.
    switch (view) {
    // Time against position and pressure, both on the left axes.
    case RampTestView:
        showAxis(true, "Time");
        showAxis(false, "Position");
        showAxis(false, "Pressure");
        break;
    case PressureVsPositionView:
        showAxis(true, "Position");
        showAxis(false, "Pressure");
        break;
    case SignalsVsCommandView:
        showAxis(true, "Command");
        showAxis(false, "Position");
        showAxis(false, "Pressure");
        break;
    // Not reached from these handlers: ApplyFrictionView sets its own axes.
    case FrictionView:
        break;
    }
}

void CRampTestCompare::ApplyRampTestView()
{
    applyBoxView(RampTestView);
}

void CRampTestCompare::ApplyPressureVsPositionView()
{
    applyBoxView(PressureVsPositionView);
}

void CRampTestCompare::ApplySignalsVsCommandView()
{
    applyBoxView(SignalsVsCommandView);
}

void CRampTestCompare::ApplyFrictionView()
{
    m_View = FrictionView;
    m_pPlot->SetTitle(QString::fromLatin1(ViewTitles[FrictionView]));
    RampCompare::ShowViewSpanNote(m_pPlot, SpanViews[FrictionView]);
    for (int k = 0; k < 4; ++k)
        enableControl(ViewButtons[k], k != FrictionView);
    // Boxes are disabled but keep their checks, so leaving the friction view restores what they
    // had ticked.
    for (int box : allBoxes())
        enableControl(box, false);
    ResetCompareView();
    const auto showAll = [this](std::initializer_list<const char*> names) {
        for (const char* name : names)
            SetChannelVisible(QString::fromLatin1(name), true);
    };
    // File 1's friction and thrust channels are shown whatever the boxes say.
    if (m_File1Loaded)
        showAll({ "Friction", "ThrustOpen", "ThrustClose" });
    // Friction and thrust are worked out from the pressures: file 2's in
    // another unit are not drawn on file 1's scale.
    if (m_File2Loaded && context().records().m_RampCompareReport.PressuresShareUnit()) {
        // Second-file channels and their differences are shown or withheld together.
        showAll({ "Friction2", "ThrustOpen2", "ThrustClose2" });
        showAll({ "FrictionDiff", "ThrustOpenDiff", "ThrustCloseDiff" });
    }
    showAxis(true, "Position");
    // Friction and thrust share one force axis against position.
    showAxis(false, "FrictionY");
}

void CRampTestCompare::OnChannelBox(int boxId)
{
    // Ticking a port box does not re-run applyDifferenceRule; the difference boxes update only at
    // the next view change.
    syncBox(boxId);
}

// ---------------------------------------------------------------------------
// Files

bool CRampTestCompare::loadFile(int file)
{
    ReportRecords& records = context().records();
    CRampCompareReport& record = records.m_RampCompareReport;
    // Any number but 1 loads file 2; both fill the scratch plot, the shown plot and the report
    // header, and file 2 also gets this page.
    return file == 1 ? record.LoadFile_1(m_pScratchPlot, m_pPlot, records.m_ReportHeader)
                     : record.LoadFile_2(m_pScratchPlot, m_pPlot, this, records.m_ReportHeader);
}

void CRampTestCompare::showFile(int file)
{
    const CRampCompareReport& record = context().records().m_RampCompareReport;
    if (file == 2) {
        // Only file 2's column is written; file 1's fields stay as shown.
        ComparePageKit::showFileFields(*this, record, Fields, 2);
        ComparePageKit::showFileFlags(*this, record, Flags, 2, Words);
        // Runs after the fields, so the unit rows' own texts replace what showFileFields put in
        // those edits.
        showUnits();
        setAllBoxes(true);
        ApplyRampTestView();
        return;
    }
    setAllBoxes(false);
    ComparePageKit::showFileFields(*this, record, Fields, 1);
    ComparePageKit::showFileFlags(*this, record, Flags, 1, Words);
    // A new file 1 empties file 2's column, so no earlier file 2 figures stay beside it.
    ComparePageKit::clearFileFields<R>(*this, Fields, 2);
    ComparePageKit::clearFileFlags<R>(*this, Flags, 2);
    showUnits();
    // Ticked before the view is applied, so the ramp view syncs them as on.
    CheckFile1ChannelBoxes();
    EnableAllChannelBoxes();
    for (const char* name : RampCompare::HidingOrder)
        SetChannelVisible(QString::fromLatin1(name), false);
    ApplyRampTestView();
    // Enabled only now, after a file 1 has been shown.
    enableControl(OpenFile2Button, true);
    enableControl(PrintButton, true);
}

// Each figure with a unit in its own file's unit.
void CRampTestCompare::showUnits()
{
    const RampCompare::UnitRows units = RampCompare::unitRows(context().records().m_RampCompareReport);
    // Each row pairs a unit row with its file-1 edit, file-2 edit and unit text.
    const std::pair<const RampCompare::UnitRow*, std::array<int, 3>> rows[] = {
        { &units.strokeLength, { StrokeLength1Edit, StrokeLength2Edit, StrokeLengthUnit } },
        { &units.actuatorSize, { ActuatorSize1Edit, ActuatorSize2Edit, ActuatorSizeUnit } },
        { &units.springRate, { SpringRate1Edit, SpringRate2Edit, SpringRateUnit } },
        { &units.springInitial, { SpringInitial1Edit, SpringInitial2Edit, SpringInitialUnit } },
        { &units.springFinal, { SpringFinal1Edit, SpringFinal2Edit, SpringFinalUnit } },
    };
    for (const auto& [row, ids] : rows) {
        setWindowText(ids[0], row->value1);
        // File 2's edit is left as cleared while only file 1 is loaded.
        if (m_File2Loaded)
            setWindowText(ids[1], row->value2);
        setWindowText(ids[2], row->unit);
    }
}

// Before any file: the units as the dialog has them (none for the spring
// set, whose units are each file's own) and the ramp view.
void CRampTestCompare::showEmptyView()
{
    for (const ControlSpec& spec : Template.controls) {
        // Only the unit text controls get back the template's text; every other control keeps what
        // it shows.
        if (std::find(std::begin(UnitTexts), std::end(UnitTexts), spec.id) != std::end(UnitTexts))
            setWindowText(spec.id, spec.text);
    }
    // Also hides every channel, so a page shown again with no file draws nothing.
    ApplyRampTestView();
}

// ---------------------------------------------------------------------------
// Print and Back

void CRampTestCompare::OnPrintReport()
{
    const QString folder = context().helpers().GetAppFolder();
    ReportRecords& records = context().records();
    CRampCompareReport& record = records.m_RampCompareReport;
    if (data().DeviceType == 6)
        records.m_ReportHeader.m_byModel = 6;
    // What the fields show is what prints, file 2's emptied fields included,
    // for a row whose files share a unit; a row of two units shows each
    // figure with its own and prints from the record, each in its own unit.
    // The report is named after the files, not the connected device, whose
    // tag is not read for it.
    using Row = std::pair<std::array<AutoString R::*, 4>, std::array<int, 3>>;
    // Each row holds file 1's and file 2's value members and their two unit members, with the
    // three controls shown; the spring final row has no unit of its own.
    const Row rows[] = {
        { { &R::m_strStrokeLength1, &R::m_strStrokeLength2, &R::m_strStrokeLengthUnit, &R::m_strStrokeLengthUnit2 },
            { StrokeLength1Edit, StrokeLength2Edit, StrokeLengthUnit } },
        { { &R::m_strActuatorSize1, &R::m_strActuatorSize2, &R::m_strActuatorSizeUnit, &R::m_strActuatorSizeUnit2 },
            { ActuatorSize1Edit, ActuatorSize2Edit, ActuatorSizeUnit } },
        { { &R::m_strSpringRate1, &R::m_strSpringRate2, &R::m_strSpringRateUnit, &R::m_strSpringRateUnit2 },
            { SpringRate1Edit, SpringRate2Edit, SpringRateUnit } },
        { { &R::m_strSpringInitial1, &R::m_strSpringInitial2, &R::m_strSpringPressureUnit,
              &R::m_strSpringPressureUnit2 },
            { SpringInitial1Edit, SpringInitial2Edit, SpringInitialUnit } },
        { { &R::m_strSpringFinal1, &R::m_strSpringFinal2, nullptr, nullptr },
            { SpringFinal1Edit, SpringFinal2Edit, -1 } },
    };
    // True while file 2 has no spring pressure unit or the same one as file 1; spring final
    // follows it, as it prints under the shared pressure unit.
    const bool pressuresShared = record.m_strSpringPressureUnit2.toQString().isEmpty()
        || record.m_strSpringPressureUnit == record.m_strSpringPressureUnit2;
    for (const auto& [members, ids] : rows) {
        // Example: a stroke length whose two unit members differ is skipped, so the record keeps
        // each file's figure in its own unit for the report.
        const bool shared = members[2]
            ? record.*members[3] == AutoString("") || record.*members[2] == record.*members[3]
            : pressuresShared;
        if (!shared)
            continue;
        // Shown texts go into the record, so file 2's emptied edits print as empty.
        record.*members[0] = AutoString(windowText(ids[0]));
        record.*members[1] = AutoString(windowText(ids[1]));
        if (members[2]) {
            record.*members[2] = AutoString(windowText(ids[2]));
            // File 2's unit is set to file 1's only when a file 2 is loaded, leaving it empty
            // otherwise.
            if (m_File2Loaded)
                record.*members[3] = record.*members[2];
        }
    }
    // The header is built from file 1's tag, not the connected device.
    const CReportHeader header = reportHeader(record.m_strTag1);
    // The definition file is looked up under the application folder by name and by the header's
    // model.
    const QString definition = ReportDefinitionPath(folder, QStringLiteral("RampTestCmpRept"), header.m_byModel);
    GenerateRampCompareReport(
        printedRecord(record), m_pPlot, m_pReport, m_pPrinter, AutoString(definition), this, header, compareNames());
    // Printing leaves the page in the ramp view with boxes and channels rebuilt.
    ApplyRampTestView();
}

#include "moc_CRampTestCompare.cpp"
