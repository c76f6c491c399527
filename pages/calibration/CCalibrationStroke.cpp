#include "CCalibrationStroke.h"

#include "DeviceData.h"
#include "MiscAccessors.h"
#include "ReportRecords.h"
#include "ValidityMark.h"

#include "automation/NumberText.h"
#include "core/Tellbox.h"
#include "ui/TransactionScope.h"

using namespace StrokeCalibrationRules;

CCalibrationStroke::CCalibrationStroke(PageContext& context, QWidget* parent)
    : CalibrationRunPage(context, QStringLiteral("CCalibrationStroke"), DialogId, Run, Template, parent)
{
    // A position shown as none comes back with the next whole status reply,
    // whichever page asked (the strip's).
    context.followStatusReplies(this, [this] {
        if (isVisible() && windowText(PositionEdit).isEmpty())
            guard("FollowStatus", [this] { showPosition(true); });
    });
}

void CCalibrationStroke::OnInitialUpdate()
{
    StripPage::OnInitialUpdate();
    for (int k = 0; k < 6; ++k)
        m_pFlagLeds[size_t(k)] = createFlagLed(FirstFlagHost + k, FirstFlagLed + k);
    createReportControls();
    connectRunControls();

    setToolTips(StripToolTips);
    setToolTips(ToolTips);
    setToolTips(strokeFlagTips(FirstFlagLed));
    setToolTips(TrailingToolTips);
}

void CCalibrationStroke::ActivatePage()
{
    ValidityMark::show(this, InitialsMark, true, InitialsTip);
    enableControl(PrintButton, false);
    // The page reads no flag as it is shown: the lamps show none until a
    // run's read of them is answered, not what a visit before saw.
    for (const ILedRoundPtr& led : m_pFlagLeds)
        showFlag(led, std::nullopt);
    activateRun();
    // Read after the groups and giving way with them: a position not read
    // keeps what the page shows.
    GiveWay::run([this] { showPosition(read(HartCommand::ReadStatus)); });
}

void CCalibrationStroke::showPosition(bool answered)
{
    // A position an earlier read left may be from before the valve moved.
    const auto& status = data().Status;
    setWindowText(
        PositionEdit, answered && status ? NumberText::fromDouble(int16_t(status->Position) * 0.01) : QString());
}

void CCalibrationStroke::OnChangeNewCalibrationBy()
{
    // The initials the device reported are taken as they are.
    if (takeDeviceInitials()) {
        offerStart(true);
        return;
    }
    offerStart(markInitials());
}

void CCalibrationStroke::OnStartCalibration()
{
    if (!mayStartRun())
        return;
    // A new run starts with its flags clear; within the run they stay once
    // seen. Until the device answers the run's first read of them, the
    // lamps show none.
    clearStrokeFlags(context().records().m_StrokeCalibReport);
    for (const ILedRoundPtr& led : m_pFlagLeds)
        showFlag(led, std::nullopt);
    startRun([this] {
        PollCalibrationState();
        PollCalibrationFlags();
    });
}

void CCalibrationStroke::PollCalibrationState()
{
    pollRunState();
}

void CCalibrationStroke::PollCalibrationFlags()
{
    // Flags an earlier read left are not this run's: an unanswered read
    // lights and marks nothing, and the lamps not lit in this run show none.
    const auto& history = readWords(HartCommand::ReadErrorHist, &DeviceData::ErrorHistory);
    const bool answered = history.has_value();
    const uint8_t byte7 = history ? (*history)[7] : 0;
    // A flag once seen stays lit through the run; a clear bit does not put it out.
    for (int k = 0; k < 6; ++k) {
        const ILedRoundPtr& led = m_pFlagLeds[size_t(k)];
        if (!led || led->lit())
            continue;
        showFlag(led, answered ? std::optional<bool>((byte7 & StrokeFlags[k].bit) != 0) : std::nullopt);
    }
    if (answered)
        markStrokeFlags(context().records().m_StrokeCalibReport, byte7);
    showPosition(read(HartCommand::ReadStatus));
    RefreshStrip();
}

void CCalibrationStroke::showDeviceNow()
{
    PollCalibrationFlags();
}

void CCalibrationStroke::OnAbortCalibration()
{
    abortRun();
}

void CCalibrationStroke::FillStrokeCalibResults()
{
    CStrokeCalibReport& record = context().records().m_StrokeCalibReport;
    MiscAccessors& misc = context().misc();
    // A figure whose read goes unanswered prints no value: what an earlier
    // read left may be from before this run.
    const auto figure
        = [](const auto& value) { return AutoString(value ? QString::number(*value) : QStringLiteral("-")); };
    record.m_strILO = figure(misc.ReadMiscWord11());
    record.m_strLoADVal = figure(misc.ReadMiscWord50());
    const std::optional<uint16_t> low = misc.ReadMiscWord50();
    record.m_strHiADVal = figure(misc.ReadMiscWord51());
    const std::optional<uint16_t> high = misc.ReadMiscWord51();
    record.m_strADRange = figure(low && high ? std::optional<int>(countSpan(*low, *high)) : std::nullopt);
}

void CCalibrationStroke::OnPrintReport()
{
    printRunReport(
        context().records().m_StrokeCalibReport, QStringLiteral("StrokeCalRept"), [this] { FillStrokeCalibResults(); },
        GenerateStrokeCalibTestReport);
}

#include "moc_CCalibrationStroke.cpp"
