/*
 * Compares two saved step test files in one plot, each on its own scale and also as differences.
 * loadFile hands a file to the shared compare record, which fills the scratch and shown plots.
 * showFile then copies that file's fields and flags to the edits and redraws the step view.
 * ShowStepView and ShowPressureView switch the plot between signals against time and port pressure
 * against position. Each view enables the boxes by which files are loaded, each file's sensor and
 * single-acting flags and, for file 2, whether both files share a pressure unit. m_PressureView,
 * set only by the two views, decides which channel of a BoxChannels row a box toggles.
 */
#include "CStepCompareView.h"

#include "PageHelpers.h"
#include "ReportDefinitionPath.h"
#include "ReportRecords.h"
#include "TellboxImports.h"
#include "TestPageControls.h"

#include "core/PlotChannelHelpers.h"
#include "step/StepCompare.h"
#include "step/StepCompareReport.h"

#include <span>

namespace
{
using namespace CompareBoxGrid;
using P = CStepCompareView;

// Each box and the channel it shows in the step view and, for the port rows,
// in the pressure-versus-position view.
struct BoxChannel {
    int box;
    const char* stepChannel;
    const char* pressureChannel; // nullptr: the box does nothing in the pressure view
};
// The 18 rows drive box wiring, channel toggling, hiding and clearing. A row whose pressureChannel
// is nullptr is left alone while the pressure view is shown.
constexpr BoxChannel BoxChannels[] = {
    { Position1, "Position", nullptr },
    { Position2, "Position2", nullptr },
    { PositionDiff, "PositionDiff", nullptr },
    { Command1, "Command", nullptr },
    { Command2, "Command2", nullptr },
    { CommandDiff, "CommandDiff", nullptr },
    { Port1First, "Port1", "PvPPort1" },
    { Port1Second, "Port1_2", "PvPPort1_2" },
    { Port1Diff, "Port1Diff", "PvPPort1Diff" },
    { Port2First, "Port2", "PvPPort2" },
    { Port2Second, "Port2_2", "PvPPort2_2" },
    { Port2Diff, "Port2Diff", "PvPPort2Diff" },
    { RelayCommand1, "ILCmd", nullptr },
    { RelayCommand2, "ILCmd2", nullptr },
    { RelayCommandDiff, "ILCmdDiff", nullptr },
    { RelayPosition1, "ILPOS", nullptr },
    { RelayPosition2, "ILPOS2", nullptr },
    { RelayPositionDiff, "ILPOSDiff", nullptr },
};

// The file 2 and difference boxes of the four rows without pressure.
constexpr int SignalBoxes2[] = { Position2, PositionDiff, Command2, CommandDiff, RelayCommand2, RelayCommandDiff,
    RelayPosition2, RelayPositionDiff };

// The fields each file fills, its identity first.
using R = CStepTestCompareReport;
// Each entry pairs an edit per file with the record member it shows. The unused third slot is -1
// and nullptr. showFileFields and readFileFields go through them in this order.
const ComparePageKit::FileField<R> Fields[] = {
    ComparePageKit::TagField<R>,
    ComparePageKit::DateField<R>,
    { { P::File1Edit, P::File2Edit, -1 }, { &R::m_strFile1, &R::m_strFile2, nullptr } },
    { { P::Start1Edit, P::Start2Edit, -1 }, { &R::m_strStartPosition1, &R::m_strStartPosition2, nullptr } },
    { { P::Stop1Edit, P::Stop2Edit, -1 }, { &R::m_strStopPosition1, &R::m_strStopPosition2, nullptr } },
    { { P::Hold1Edit, P::Hold2Edit, -1 }, { &R::m_strHoldTime1, &R::m_strHoldTime2, nullptr } },
};
// Holds the first three entries: tag, date and file names. OnPrintReport shows only these again
// from the record before reading every field back.
constexpr std::span<const ComparePageKit::FileField<R>> Identity(Fields, 3);
const ComparePageKit::FileFlag<R> Flags[] = {
    { { P::SingleActing1Edit, P::SingleActing2Edit }, { &R::m_bSingleActing1, &R::m_bSingleActing2 } },
    { { P::Sensors1Edit, P::Sensors2Edit }, { &R::m_bPressureSensor1, &R::m_bPressureSensor2 } },
};
// showFileFlags and readFileFlags turn the record's boolean flags into this pair of words and
// back.
constexpr ComparePageKit::YesNo Words { "YES", "NO" };

} // namespace

CStepCompareView::CStepCompareView(PageContext& context, QWidget* parent)
    : ComparePage(context, Setup, parent)
{
}

// ---------------------------------------------------------------------------
// Initial update

void CStepCompareView::setUpPage()
{
    const TellboxImports& imports = context().imports();
    CStepTestCompareReport& record = context().records().m_StepTestCompareReport;
    // The last two callbacks capture record by reference. They set up the shown plot's compare
    // channels and the scratch plot's source channels.
    createControls(
        { ReportHost, ReportId, PrinterHost, PrinterId, PlotFrame, PlotId, ScratchHost, ScratchPlotId },
        imports.CreatePlotControl, imports.ConfigureStepTestPlotControl, [&] { record.SetupDestPlotChannels(m_pPlot); },
        [&] { record.SetupSrcPlotChannels(m_pScratchPlot); });
    // Every box starts clear until a file is shown.
    setAllBoxes(false);
    guard("OnInitialUpdate", [this] {
        if (m_pScratchPlot)
            m_pScratchPlot->ClearAllData();
        // showEmptyView runs ShowStepView, which dereferences m_pPlot with no check, so it only
        // runs once the plot exists.
        if (m_pPlot) {
            m_pPlot->ClearAllData();
            showEmptyView();
        }
    });
    // Print and Open File 2 stay off until file 1 is shown; showFile enables them.
    m_PressureView = false;
    enableControl(StepViewButton, false);
    enableControl(PressureViewButton, true);
    enableControl(PrintButton, false);
    enableControl(OpenFile2Button, false);
}

void CStepCompareView::connectPageHandlers()
{
    ConnectChannelBoxes(*this, BoxChannels, [this](int box) { OnChannelBox(box); });
    onClicked(StepViewButton, "ShowStepView", [this] { ShowStepView(); });
    onClicked(PressureViewButton, "ShowPressureView", [this] { ShowPressureView(); });
}

// ---------------------------------------------------------------------------
// Boxes and views

void CStepCompareView::showAxis(bool xAxis, const char* name, bool shown)
{
    // The named axis must exist on the plot. The result is used without a check.
    const IPlotAxisPtr axis
        = xAxis ? m_pPlot->XAxisByName(QString::fromLatin1(name)) : m_pPlot->YAxisByName(QString::fromLatin1(name));
    axis->SetVisible(shown);
    axis->SetTitleVisible(shown);
}

// A port difference box can be used only when both file boxes of its row
// are checked; it then starts checked.
void CStepCompareView::setDifferenceBoxes()
{
    // For example, Port1First is checked and Port1Second clear: Port1Diff ends up disabled and
    // clear, so no difference trace of a half-shown row stays.
    const bool port1 = checked(Port1First) && checked(Port1Second);
    enableAndCheck(Port1Diff, port1);
    const bool port2 = checked(Port2First) && checked(Port2Second);
    enableAndCheck(Port2Diff, port2);
}

void CStepCompareView::ShowStepView()
{
    CStepTestCompareReport& record = context().records().m_StepTestCompareReport;
    m_PressureView = false;
    m_pPlot->SetTitle(QStringLiteral("Step Test"));
    ShowSharedSpanNote(m_pPlot, std::span<const CompareSignal>(CompareTimeSignals));
    enableControl(StepViewButton, false);
    enableControl(PressureViewButton, true);
    // The grid is reset before the axes are shown again, so both views start from the same grid.
    record.ResetGridView(m_pPlot);
    // The pressure axis stays whatever the port boxes say, now or later: the
    // plot leaves it out while no pressure trace is shown, and a port trace
    // drawn without it would read on the position scale.
    showAxis(true, "Time", true);
    showAxis(false, "Position", true);
    showAxis(false, "Pressure", true);
    // Each file's block runs only for a loaded file. With neither loaded, only the title, buttons
    // and axes change.
    if (m_File1Loaded) {
        for (int box : { Position1, Command1, RelayCommand1, RelayPosition1 })
            enableControl(box, true);
        if (record.m_bPressureSensor1) {
            enableControl(Port1First, true);
            enableControl(PressureViewButton, true);
            // A port 2 the actuator cannot have is also cleared, not just disabled, so its trace
            // is hidden by the sync below.
            if (port2Possible(1, record.m_bSingleActing1))
                enableControl(Port2First, true);
            else
                enableAndCheck(Port2First, false);
        } else {
            enableAndCheck(Port1First, false);
            enableAndCheck(Port2First, false);
            enableControl(PressureViewButton, false);
        }
        // Each sync brings a channel in line with its box. Boxes cleared above therefore hide
        // their traces too.
        sync("Position", Position1);
        sync("Command", Command1);
        sync("Port1", Port1First);
        sync("Port2", Port2First);
        sync("ILCmd", RelayCommand1);
        sync("ILPOS", RelayPosition1);
    }
    if (m_File2Loaded) {
        for (int box : SignalBoxes2)
            enableControl(box, true);
        // File 2's pressures in another unit are not drawn on file 1's scale.
        if (record.m_bPressureSensor2 && record.PressuresShareUnit()) {
            enableControl(Port1Second, true);
            if (port2Possible(2, record.m_bSingleActing2))
                enableControl(Port2Second, true);
            else
                enableAndCheck(Port2Second, false);
        } else {
            enableAndCheck(Port1Second, false);
            enableAndCheck(Port2Second, false);
        }
        // Runs after file 2's port boxes are settled, because it reads both files' port boxes of
        // each row.
        setDifferenceBoxes();
        sync("Position2", Position2);
        sync("PositionDiff", PositionDiff);
        sync("Command2", Command2);
        sync("CommandDiff", CommandDiff);
        sync("Port1_2", Port1Second);
        sync("Port1Diff", Port1Diff);
        sync("Port2_2", Port2Second);
        sync("Port2Diff", Port2Diff);
        sync("ILCmd2", RelayCommand2);
        sync("ILCmdDiff", RelayCommandDiff);
        sync("ILPOS2", RelayPosition2);
        sync("ILPOSDiff", RelayPositionDiff);
    }
}

void CStepCompareView::ShowPressureView()
{
    CStepTestCompareReport& record = context().records().m_StepTestCompareReport;
    m_PressureView = true;
    m_pPlot->SetTitle(QStringLiteral("Pressure Vs Position"));
    ShowSharedSpanNote(m_pPlot, std::span<const CompareSignal>(StepCompare::PressureSignals));
    enableControl(StepViewButton, true);
    enableControl(PressureViewButton, false);
    record.ResetGridView(m_pPlot);
    showAxis(true, "Position", true);
    showAxis(false, "Pressure", true);
    if (m_File1Loaded) {
        // The four signal rows have no pressure channel, so their boxes are disabled, not cleared.
        // They keep their state for the return to the step view.
        for (int box : { Position1, Command1, RelayCommand1, RelayPosition1 })
            enableControl(box, false);
        if (record.m_bPressureSensor1) {
            // Entering the pressure view checks each possible port box, so its pressure trace is
            // shown at once.
            enableAndCheck(Port1First, true);
            const bool port2 = port2Possible(1, record.m_bSingleActing1);
            enableAndCheck(Port2First, port2);
        } else {
            enableAndCheck(Port1First, false);
            enableAndCheck(Port2First, false);
        }
        sync("PvPPort1", Port1First);
        sync("PvPPort2", Port2First);
        showAxis(true, "Position", true);
        showAxis(false, "Pressure", true);
    }
    if (m_File2Loaded) {
        for (int box : SignalBoxes2)
            enableControl(box, false);
        // Without sensors the boxes keep what the step view, which always
        // ran before, gave them: disabled and clear.
        if (record.m_bPressureSensor2 && record.PressuresShareUnit()) {
            enableAndCheck(Port1Second, true);
            if (port2Possible(2, record.m_bSingleActing2))
                enableAndCheck(Port2Second, true);
        }
        // A port row with both files checked gets its difference box enabled and checked, and its
        // difference trace synced below.
        setDifferenceBoxes();
        sync("PvPPort1_2", Port1Second);
        sync("PvPPort1Diff", Port1Diff);
        sync("PvPPort2_2", Port2Second);
        sync("PvPPort2Diff", Port2Diff);
    }
}

void CStepCompareView::OnChannelBox(int boxId)
{
    // For example, Port1Diff in the pressure view syncs "PvPPort1Diff", while Position1 there has
    // no pressure channel and does nothing. A box id not in the table does nothing.
    for (const BoxChannel& row : BoxChannels) {
        if (row.box != boxId)
            continue;
        if (!m_PressureView)
            sync(row.stepChannel, boxId);
        else if (row.pressureChannel)
            sync(row.pressureChannel, boxId);
    }
}

// ---------------------------------------------------------------------------
// Files

bool CStepCompareView::loadFile(int file)
{
    CStepTestCompareReport& record = context().records().m_StepTestCompareReport;
    // File 2's load also receives the page itself. The record's result tells whether the file was
    // taken.
    return file == 1 ? record.LoadFile_1(m_pScratchPlot, m_pPlot) : record.LoadFile_2(m_pScratchPlot, m_pPlot, this);
}

void CStepCompareView::showFile(int file)
{
    CStepTestCompareReport& record = context().records().m_StepTestCompareReport;
    if (file == 2) {
        // Everything is enabled first. ShowStepView at the end narrows the port boxes again by
        // file 2's sensor and pressure unit.
        setAllBoxes(true);
        for (int box : SignalBoxes2)
            enableControl(box, true);
        enableControl(Port1Diff, true);
        enableControl(Port2Diff, true);
        ComparePageKit::showFileFields(*this, record, Fields, 2);
        ComparePageKit::showFileFlags(*this, record, Flags, 2, Words);
        ShowStepView();
        return;
    }
    // Before the boxes and traces are reset below.
    ShowStepView();
    // Clears every edit of the template, file 2's too, so nothing of an earlier comparison stays
    // beside the new file 1.
    for (int id : ComparePageKit::editIds(Template))
        setWindowText(id, QString());
    setAllBoxes(false);
    for (int box : { Position1, Command1, Port1First, Port2First, RelayCommand1, RelayPosition1 })
        setChecked(box, true);
    // Hides every channel of both views, including file 2's and the differences, before file 1's
    // traces are shown again.
    for (const BoxChannel& row : BoxChannels) {
        OnCheckBoxChanged(m_pPlot, AutoString(row.stepChannel), false);
        if (row.pressureChannel)
            OnCheckBoxChanged(m_pPlot, AutoString(row.pressureChannel), false);
    }
    const bool sensors = record.m_bPressureSensor1 != 0;
    for (const char* name : { "Position", "Command", "ILCmd", "ILPOS" })
        OnCheckBoxChanged(m_pPlot, AutoString(name), true);
    // The port traces are shown only when file 1 has a pressure sensor. Port 2 also needs
    // port2Possible for file 1's single-acting flag, matching what ShowStepView allows for the
    // boxes.
    OnCheckBoxChanged(m_pPlot, AutoString("Port1"), sensors);
    OnCheckBoxChanged(m_pPlot, AutoString("Port2"), sensors && port2Possible(1, record.m_bSingleActing1));
    // All boxes are enabled here. ShowStepView at the end disables or clears those the loaded
    // files do not support.
    for (int box : allBoxes())
        enableControl(box, true);
    ComparePageKit::showFileFields(*this, record, Fields, 1);
    ComparePageKit::showFileFlags(*this, record, Flags, 1, Words);
    enableControl(OpenFile2Button, true);
    enableControl(PressureViewButton, true);
    ShowStepView();
    enableControl(PrintButton, true);
}

// Before any file: the step view, every channel hidden.
void CStepCompareView::showEmptyView()
{
    ShowStepView();
    HideRowChannels(m_pPlot, BoxChannels, &BoxChannel::stepChannel, &BoxChannel::pressureChannel);
}

// ---------------------------------------------------------------------------
// Print and Back

void CStepCompareView::OnPrintReport()
{
    ReportRecords& records = context().records();
    const DeviceData& dd = data();
    // The model byte is written into the shared report header before this page's header is built.
    // Nothing is changed for other device types.
    if (dd.DeviceType == 6)
        records.m_ReportHeader.m_byModel = 6;
    CStepTestCompareReport& record = records.m_StepTestCompareReport;
    const CReportHeader header = reportHeader(record.m_strTag1);
    // File 1's identity is shown again as the record holds it, then every
    // field is read back into the record.
    ComparePageKit::showFileFields(*this, record, Identity, 1);
    ComparePageKit::readFileFields(*this, record, Fields);
    ComparePageKit::readFileFlags(*this, record, Flags, Words);
    // The page names the files again at once, each with its model where
    // they are of two: the tags shown do not change while the report is
    // saved and printed.
    showFileDevices();
    const QString definition
        = ReportDefinitionPath(context().helpers().GetAppFolder(), QStringLiteral("StepTestCmpRept"), header.m_byModel);
    GenerateStepTestCompareReport(
        printedRecord(record), m_pPlot, m_pReport, m_pPrinter, AutoString(definition), this, header, compareNames());
    // After printing, the page is always back in the step view, whichever view was shown before.
    ShowStepView();
}

#include "moc_CStepCompareView.cpp"
