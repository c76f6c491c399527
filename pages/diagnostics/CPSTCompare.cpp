/*
 * Shows two saved partial stroke test files side by side and prints the comparison. BoxChannels
 * ties each check box to a plot channel name, and the box wiring, the hiding and OnChannelBox all
 * use it. Fields ties edit ids to record members, and the same table serves for showing file 1,
 * showing file 2 and reading the page back before printing. The page and a hidden scratch plot
 * share one compare record. File 1's view clears everything and enables the second file's button,
 * so file 2 is shown on top of it. showFile(2) also reads the "nothing measured" flags that file
 * 1's view set.
 */
#include "CPSTCompare.h"

#include "PageHelpers.h"
#include "PartialStrokeRules.h"
#include "ReportDefinitionPath.h"
#include "ReportRecords.h"
#include "TellboxImports.h"
#include "TestPageControls.h"

#include "core/PlotChannelHelpers.h"
#include "partial_stroke/PstReport.h"

#include <span>

namespace
{
using namespace CompareBoxGrid;
using P = CPSTCompare;
using PartialStrokeRules::compareHasValue;
using PartialStrokeRules::comparePressureHasValue;
using PartialStrokeRules::comparePressureText;
using PartialStrokeRules::compareValueText;

// Each box and the channel it shows.
struct BoxChannel {
    int box;
    const char* channel;
};
// In the order a reset hides them: file 1, file 2, the differences.
constexpr BoxChannel BoxChannels[] = {
    { Position1, "Position" },
    { Command1, "Command" },
    { Port1First, "Port1" },
    { Port2First, "Port2" },
    { RelayCommand1, "ILCmd" },
    { RelayPosition1, "ILPOS" },
    { Position2, "Position2" },
    { Command2, "Command2" },
    { Port1Second, "Port1_2" },
    { Port2Second, "Port2_2" },
    { RelayCommand2, "ILCmd2" },
    { RelayPosition2, "ILPOS2" },
    { PositionDiff, "PositionDiff" },
    { CommandDiff, "CommandDiff" },
    { Port1Diff, "Port1Diff" },
    { Port2Diff, "Port2Diff" },
    { RelayCommandDiff, "ILCmdDiff" },
    { RelayPositionDiff, "ILPOSDiff" },
};

// The fields each file fills, its identity first, and the differences the
// page shows beside the results.
using R = CPSTCompareReport;
// Each entry holds the edit ids for file 1, file 2 and the difference, with -1 for no edit, and
// the matching record members, with nullptr for none. The three result rows also carry a text
// helper that showFileFields is given.
const ComparePageKit::FileField<R> Fields[] = {
    ComparePageKit::TagField<R>,
    ComparePageKit::DateField<R>,
    ComparePageKit::FileNameField<R>,
    { { P::Start1Edit, P::Start2Edit, -1 }, { &R::m_strStartPosition1, &R::m_strStartPosition2, nullptr } },
    { { P::Stop1Edit, P::Stop2Edit, -1 }, { &R::m_strStopPosition1, &R::m_strStopPosition2, nullptr } },
    { { P::TimeToTarget1Edit, P::TimeToTarget2Edit, -1 }, { &R::m_strTimeToTarget1, &R::m_strTimeToTarget2, nullptr } },
    { { P::Duration1Edit, P::Duration2Edit, -1 }, { &R::m_strTestDuration1, &R::m_strTestDuration2, nullptr } },
    { { P::Time1Edit, P::Time2Edit, P::TimeDiffEdit },
        { &R::m_strBreakAwayTime1, &R::m_strBreakAwayTime2, &R::m_strBreakAwayTimeDiff }, compareValueText },
    { { P::Pressure1Edit, P::Pressure2Edit, P::PressureDiffEdit },
        { &R::m_strBreakAwayPressure1, &R::m_strBreakAwayPressure2, &R::m_strBreakAwayPressureDiff },
        comparePressureText },
    { { P::Target1Edit, P::Target2Edit, P::TargetDiffEdit },
        { &R::m_strTimeToTargetResult1, &R::m_strTimeToTargetResult2, &R::m_strTimeToTargetResultDiff },
        compareValueText },
    { { P::Result1Edit, P::Result2Edit, -1 }, { &R::m_strResult1, &R::m_strResult2, nullptr } },
};
// The first three entries, tag, date and file name, are the identity that OnPrintReport shows
// again.
constexpr std::span<const ComparePageKit::FileField<R>> Identity(Fields, 3);
} // namespace

CPSTCompare::CPSTCompare(PageContext& context, QWidget* parent)
    : ComparePage(context, Setup, parent)
{
}

void CPSTCompare::setUpPage()
{
    const TellboxImports& imports = context().imports();
    CPSTCompareReport& record = context().records().m_PSTCompareReport;
    createControls(
        { ReportHost, ReportId, PrinterHost, PrinterId, PlotFrame, PlotId, ScratchHost, ScratchPlotId },
        imports.CreatePlotControl, imports.ConfigurePSTPlotControl,
        [&] {
            // The time axis is titled in milliseconds before the record lays out its destination
            // channels on the page's plot.
            m_pPlot->XAxisByName(QStringLiteral("Time"))->SetTitle(QStringLiteral("Time [ms]"));
            record.SetupDestPlotChannels(m_pPlot);
        },
        [&] { record.SetupSrcPlotChannels(m_pScratchPlot); });
    enableControl(PrintButton, false);
    setAllBoxes(false);
    // The plots may be null, so each is checked before its data is cleared.
    guard("OnInitialUpdate", [this] {
        if (m_pPlot) {
            hideAllChannels();
            m_pPlot->ClearAllData();
        }
        if (m_pScratchPlot)
            m_pScratchPlot->ClearAllData();
    });
}

void CPSTCompare::connectPageHandlers()
{
    ConnectChannelBoxes(*this, BoxChannels, [this](int box) { OnChannelBox(box); });
}

void CPSTCompare::hideAllChannels()
{
    HideRowChannels(m_pPlot, BoxChannels, &BoxChannel::channel);
}

void CPSTCompare::OnChannelBox(int boxId)
{
    for (const BoxChannel& row : BoxChannels) {
        // Each box id appears once in the table, so at most one channel is synced per click.
        if (row.box == boxId)
            sync(row.channel, boxId);
    }
}

bool CPSTCompare::loadFile(int file)
{
    CPSTCompareReport& record = context().records().m_PSTCompareReport;
    // File 1 and file 2 both load through the scratch plot into the page's plot, and file 2's
    // loader also gets this page. The result is whatever the record's loader returns.
    return file == 1 ? record.LoadFile_1(m_pScratchPlot, m_pPlot) : record.LoadFile_2(m_pScratchPlot, m_pPlot, this);
}

void CPSTCompare::showFile(int file)
{
    CPSTCompareReport& record = context().records().m_PSTCompareReport;
    if (file == 2) {
        // Once file 2 is in, the position, command and relay rows are checked for file 2 and for
        // the differences as well. The port boxes depend on pressure sensors.
        for (int box : { Position1, Position2, PositionDiff, Command1, Command2, CommandDiff, RelayCommand1,
                 RelayCommand2, RelayCommandDiff, RelayPosition1, RelayPosition2, RelayPositionDiff })
            setChecked(box, true);
        // File 2's port 1 needs its own sensor and the same unit as file 1. Its difference needs
        // both files' sensors.
        const bool sensors1 = record.m_bPressureSensor1 != 0;
        // File 2's pressures in another unit are not drawn on file 1's scale.
        const bool sensors2
            = record.m_bPressureSensor2 != 0 && record.m_strBreakAwayUnit1 == record.m_strBreakAwayUnit2;
        enableAndCheck(Port1Second, sensors2);
        enableAndCheck(Port1Diff, sensors1 && sensors2);
        // Only for device type 5 are the port 2 boxes of file 2 and the differences enabled, and
        // only when both files allow port 2.
        if (data().DeviceType == 5) {
            const bool port2 = sensors2 && port2Possible(2, record.m_bSingleActing2);
            const bool difference = sensors1 && port2Possible(1, record.m_bSingleActing1) && port2;
            enableAndCheck(Port2Second, port2);
            enableAndCheck(Port2Diff, difference);
        }
        // All four port channels are synced with their boxes, whether or not the boxes changed
        // above.
        sync("Port1_2", Port1Second);
        sync("Port1Diff", Port1Diff);
        sync("Port2_2", Port2Second);
        sync("Port2Diff", Port2Diff);

        // File 1's flags come from showFile(1). The difference edits below use both files' flags.
        m_NoTime2 = !compareHasValue(record.m_strBreakAwayTime2.toQString());
        m_NoTarget2 = !compareHasValue(record.m_strTimeToTargetResult2.toQString());
        // The three difference edits are written after showFileFields. This lets a dash replace a
        // difference that involves a value that was not measured.
        ComparePageKit::showFileFields(*this, record, Fields, 2);
        // A difference that involves "nothing measured" is no difference.
        setWindowText(
            TimeDiffEdit, m_NoTime1 || m_NoTime2 ? QStringLiteral("-") : record.m_strBreakAwayTimeDiff.toQString());
        // The pressure difference uses its own check. For example, with file 1 measured and file 2
        // not, the edit shows "-".
        setWindowText(PressureDiffEdit,
            comparePressureHasValue(record.m_strBreakAwayPressure1.toQString())
                    && comparePressureHasValue(record.m_strBreakAwayPressure2.toQString())
                ? record.m_strBreakAwayPressureDiff.toQString()
                : QStringLiteral("-"));
        setWindowText(TargetDiffEdit,
            m_NoTarget1 || m_NoTarget2 ? QStringLiteral("-") : record.m_strTimeToTargetResultDiff.toQString());
        // Files of two units each name their own, in the order of the columns.
        const QString unit1 = record.m_strBreakAwayUnit1.toQString();
        const QString unit2 = record.m_strBreakAwayUnit2.toQString();
        // For example, units "bar" and "psi" give "bar / psi". Equal units are shown once.
        setWindowText(UnitLabel, unit1 == unit2 ? unit1 : unit1 + QStringLiteral(" / ") + unit2);
        return;
    }
    // Every edit of the template is emptied, and all boxes and channels are reset. This way a new
    // file 1 leaves nothing of the previous pair.
    for (int id : ComparePageKit::editIds(Template))
        setWindowText(id, QString());
    setAllBoxes(false);
    hideAllChannels();
    // Port 2 is only offered on device type 5, and only when file 1 has a sensor and allows port
    // 2.
    const bool large = data().DeviceType == 5;
    const bool sensors = record.m_bPressureSensor1 != 0;
    setChecked(Position1, true);
    setChecked(Command1, true);
    enableAndCheck(Port1First, sensors);
    if (large) {
        const bool port2 = sensors && port2Possible(1, record.m_bSingleActing1);
        enableAndCheck(Port2First, port2);
    }
    setChecked(RelayCommand1, true);
    setChecked(RelayPosition1, true);
    // The four channels every file has are shown at once. Port 1 and port 2 follow their boxes
    // through sync, since those boxes may be disabled.
    for (const char* name : { "Position", "Command", "ILCmd", "ILPOS" })
        OnCheckBoxChanged(m_pPlot, AutoString(name), true);
    sync("Port1", Port1First);
    sync("Port2", Port2First);

    // These flags are kept so that showFile(2) can dash out any difference involving file 1's
    // missing result.
    m_NoTime1 = !compareHasValue(record.m_strBreakAwayTime1.toQString());
    m_NoTarget1 = !compareHasValue(record.m_strTimeToTargetResult1.toQString());
    ComparePageKit::showFileFields(*this, record, Fields, 1);
    setWindowText(UnitLabel, record.m_strBreakAwayUnit1.toQString());
    // File 2 can only be opened, and the comparison printed, once file 1 is shown.
    enableControl(OpenFile2Button, true);
    enableControl(PrintButton, true);
}

// Before any file: no unit, every channel hidden, nothing "not measured".
void CPSTCompare::showEmptyView()
{
    setWindowText(UnitLabel, QString());
    hideAllChannels();
    // All four flags are cleared, so no difference is dashed out before any file is loaded.
    m_NoTime1 = m_NoTime2 = m_NoTarget1 = m_NoTarget2 = false;
}

void CPSTCompare::OnPrintReport()
{
    ReportRecords& records = context().records();
    CPSTCompareReport& record = records.m_PSTCompareReport;
    // File 1's identity is shown again as the record holds it, then the
    // record takes what the page shows, dashes included.
    ComparePageKit::showFileFields(*this, record, Identity, 1);
    ComparePageKit::readFileFields(*this, record, Fields);
    // The page names the files again at once, each with its model where
    // they are of two: the tags shown do not change while the report is
    // saved and printed.
    showFileDevices();
    // Printed for file 1's device, whatever is connected.
    const QString definition
        = ReportDefinitionPath(context().helpers().GetAppFolder(), QStringLiteral("PSTTestCmpRept"), reportModel());
    // The report takes the record as the page left it, the plot as shown, and the page's report
    // and printer controls.
    GeneratePSTCompareReport(
        printedRecord(record), m_pPlot, m_pReport, m_pPrinter, AutoString(definition), this, compareNames());
}

#include "moc_CPSTCompare.cpp"
