#include "CCalibrationAnalogInSteps.h"

#include "CCalibrationStorage.h"
#include "CalibrationRunPage.h"
#include "DeviceData.h"
#include "DeviceText.h"
#include "MiscAccessors.h"
#include "PageHelpers.h"
#include "ReportDefinitionPath.h"
#include "ReportHeaderFill.h"
#include "ReportRecords.h"
#include "TellboxImports.h"
#include "ValidityMark.h"

#include "core/Tellbox.h"
#include "ui/TimerService.h"
#include "ui/TransactionScope.h"

#include <QDateTime>

#include <cmath>
#include <limits>

using namespace AnalogInputWizardRules;

// ---------------------------------------------------------------------------
// Step 1

CCalibrationAnalogIn1::CCalibrationAnalogIn1(PageContext& context, QWidget* parent)
    : AnalogInputWizardPage(context, QStringLiteral("CCalibrationAnalogIn1"), DialogId, WizardPage::Step1, Controls,
        Template, ToolTips, StripTimer::None, parent)
{
}

void CCalibrationAnalogIn1::OnInitialUpdate()
{
    AnalogInputWizardPage::OnInitialUpdate();
    enableControl(NextButton, false);
    onClicked(PreviousButton, "OnPrevious", [this] { OnPrevious(); });
    onClicked(NextButton, "OnNext", [this] { OnNext(); });
    setPageToolTips();
    // Read as the step is shown (below); brought back on the live timer
    // once the device answers.
    addDeviceGroup({ "the last loop calibration", LiveTimerId, [this] { showLastCalibration(); },
        [this] { return !m_bLastCalibrationRead; }, {} });
}

void CCalibrationAnalogIn1::ActivatePage()
{
    EvaluateStrip();
    // Starting again from here: nothing of a pass before is offered, sent
    // or printed as the next pass's own.
    CCalibrationStorage& shared = storage();
    shared.m_bPassEnded = false;
    shared.m_strPassDate.clear();
    shared.m_strPassInitials.clear();
    showToday();
    // The command the final step shows as the starting one is this one's,
    // none when it goes unanswered or the reads gave way before it.
    shared.m_dStartPercent = std::numeric_limits<double>::quiet_NaN();
    // The step's reads give way to the user as a showing's do: what they did
    // not get to keeps what the step shows, and Next is offered either way.
    GiveWay::run([this] {
        // The command and current a visit before left are not the loop's now.
        ShowLiveValues();
        showLastCalibration();
        storage().m_dStartPercent = read(HartCommand::ReadStatus) && data().Status
            ? commandPercent(data().Status->Command)
            : std::numeric_limits<double>::quiet_NaN();
        ShowLoopCalFlags();
        ShowLoopCalState();
    });
    enableControl(NextButton, true);
    armLiveValues(LiveTimerId, LiveMs, FirstLiveMs);
}

void CCalibrationAnalogIn1::showLastCalibration()
{
    // Without an answer the loop's last calibration is not known: the text
    // an earlier read left may be of another pass, and a blank would say
    // the loop was never calibrated.
    const std::optional<QString> held = read(HartCommand::ReadCalLoop) ? data().LoopCalText : std::nullopt;
    m_bLastCalibrationRead = held.has_value();
    setWindowText(LastDateEdit, held ? lastCalibrationDate(*held) : CalibrationRunPage::NotReadMark);
    setWindowText(LastByEdit, held ? shownInitials(*held) : CalibrationRunPage::NotReadMark);
}

void CCalibrationAnalogIn1::showToday()
{
    // The field shows the day as it changes, also while the step stays
    // shown past midnight; the final step dates the pass by its Finish.
    const QDateTime now = context().timers().localNow();
    setWindowText(TodayEdit, dateText(now.date()));
    once(TodayTimerId, msToNextDay(now), "OnNewDay", [this] { showToday(); });
}

void CCalibrationAnalogIn1::OnPrevious()
{
    goToStep(0);
}

void CCalibrationAnalogIn1::OnNext()
{
    // The pass begins only on a code the device took: otherwise step 1 stays,
    // and Next sends the code again (taken twice, it only begins the pass anew).
    writeLoopCode(NextCode);
    if (!codeTaken()) {
        tellCodeNotTaken("OnNext", QStringLiteral("the start of the loop calibration"), StayText);
        return;
    }
    goToStep(2);
}

// ---------------------------------------------------------------------------
// Steps 2 to 4

AnalogInputAcceptStep::AnalogInputAcceptStep(PageContext& context, const QString& className, int dialogId,
    const Monitor& monitor, const Setup& setup, const PageTemplate& pageTemplate, const ToolTipTable& toolTips,
    QWidget* parent)
    : AnalogInputWizardPage(context, className, dialogId, WizardPage(int(WizardPage::Start) + setup.step), monitor,
        pageTemplate, toolTips, StripTimer::None, parent)
    , m_setup(setup)
{
}

void AnalogInputAcceptStep::OnInitialUpdate()
{
    AnalogInputWizardPage::OnInitialUpdate();
    onClicked(m_setup.acceptButton, "OnAccept", [this] { OnAccept(); });
    onClicked(m_setup.previousButton, "OnPrevious", [this] { OnPrevious(); });
    onClicked(m_setup.nextButton, "OnNext", [this] { OnNext(); });
    setPageToolTips();
}

void AnalogInputAcceptStep::armLiveTimer(int firstMs)
{
    armLiveValues(m_setup.liveTimerId, m_setup.liveMs, firstMs, LiveFlags::EveryTick);
}

void AnalogInputAcceptStep::showStep()
{
    // The step's reads give way to the user as a showing's do: what they did
    // not get to keeps what the step shows, the live values and flags are
    // read again on the live timer's tick, and Accept is offered either way.
    GiveWay::run([this] {
        // The command and current a visit before left are not the loop's now.
        ShowLiveValues();
        // Step 2 reads its flags before the state, the later steps after it.
        if (m_setup.step == 2)
            ShowLoopCalFlags();
        ShowLoopCalState();
        if (m_setup.step != 2)
            ShowLoopCalFlags();
    });
}

void AnalogInputAcceptStep::armStateTimer()
{
    // Each state read re-arms the first timer too; with the first timer's
    // delay longer than this period, the live values rest after Accept.
    every(m_setup.stateTimerId, StateMs, "OnTimer", [this] {
        killTimer(m_setup.liveTimerId);
        killTimer(m_setup.stateTimerId);
        ShowLoopCalState();
        armLiveTimer(m_setup.liveAfterStateMs);
        // A pass the device has ended has no state left to follow.
        if (!passEnded())
            armStateTimer();
    });
}

void AnalogInputAcceptStep::offerOnlyRestart()
{
    killTimer(m_setup.stateTimerId);
    enableControl(m_setup.acceptButton, false);
    enableControl(m_setup.nextButton, false);
    enableControl(m_setup.previousButton, true);
}

bool AnalogInputAcceptStep::acceptWithCodes(std::initializer_list<uint8_t> codes)
{
    enableControl(m_setup.acceptButton, false);
    if (passEnded() || !stillCalibrating())
        return false;
    // The state shown after each code is the one the device answered it
    // with, not read back. A device that takes a code echoes it; one that
    // refuses it answers with an error and the state it stays in. The step is done only
    // when the device took every code: a code it refused or did not answer
    // ends the step there, sends none after it, and leaves Next off and
    // Accept on, so the user may accept again or step back.
    bool taken = true;
    for (const uint8_t code : codes) {
        const bool answered = writeLoopCode(code);
        showStateAsHeld();
        if (!codeTaken()) {
            context().log().WriteLog(QStringLiteral("Write_Cal_Loop_cmd code %1 not taken: %2")
                                         .arg(int(code))
                                         .arg(answered ? QStringLiteral("the device answered at state %1, response "
                                                                        "code %2")
                                                             .arg(int(heldState().value_or(0)))
                                                             .arg(int(lastResponseCode().value_or(0)))
                                                       : QStringLiteral("no reply")));
            taken = false;
            break;
        }
    }
    enableControl(m_setup.nextButton, taken);
    enableControl(m_setup.acceptButton, !taken);
    armStateTimer();
    if (!taken)
        tellCodeNotTaken("OnAccept", QStringLiteral("the Accept of step %1").arg(m_setup.step),
            QStringLiteral("The step is not done: Accept sends it again, or Previous steps back."));
    return taken;
}

void AnalogInputAcceptStep::OnPrevious()
{
    // Once the device has ended the pass, Previous starts again from the
    // first step and sends nothing: a step back would be a code to a device
    // that is not calibrating.
    if (passEnded() || !stillCalibrating()) {
        stopPageTimers();
        storage().ResetFlags();
        goToStep(1);
        return;
    }
    if (m_setup.previousCode == AbortCode) {
        abortLoopCalibration(StateRead::JustCalibrating);
    } else if (!stepBack(m_setup.previousCode)) {
        return;
    }
    stopPageTimers();
    if (m_setup.step == 2)
        storage().m_bFourMilliampSet = false;
    else
        storage().ResetFlags();
    goToStep(m_setup.step - 1);
}

void AnalogInputAcceptStep::OnNext()
{
    goToStep(m_setup.step + 1);
}

// Step 2

CCalibrationAnalogIn2::CCalibrationAnalogIn2(PageContext& context, QWidget* parent)
    : AnalogInputAcceptStep(
        context, QStringLiteral("CCalibrationAnalogIn2"), DialogId, Controls, Steps, Template, ToolTips, parent)
{
}

void CCalibrationAnalogIn2::ActivatePage()
{
    EvaluateStrip();
    enableControl(NextButton, false);
    showStep();
    enableControl(AcceptButton, true);
    armLiveTimer(FirstLiveMs);
    if (passEnded())
        offerOnlyRestart();
}

void CCalibrationAnalogIn2::OnAccept()
{
    // The device waits for the 0 % point from here on, as the state display says.
    if (acceptWithCodes({ ReferenceCode, ReferenceSetCode }))
        storage().m_bFourMilliampSet = true;
}

// Step 3

CCalibrationAnalogIn3::CCalibrationAnalogIn3(PageContext& context, QWidget* parent)
    : AnalogInputAcceptStep(
        context, QStringLiteral("CCalibrationAnalogIn3"), DialogId, Controls, Steps, Template, ToolTips, parent)
{
}

void CCalibrationAnalogIn3::ActivatePage()
{
    EvaluateStrip();
    enableControl(NextButton, false);
    enableControl(AcceptButton, false);
    showStep();
    storage().m_bFourMilliampSet = false;
    enableControl(AcceptButton, true);
    armLiveTimer(FirstLiveMs);
    if (passEnded())
        offerOnlyRestart();
}

void CCalibrationAnalogIn3::OnAccept()
{
    acceptWithCodes({ AcceptCode });
}

// Step 4

CCalibrationAnalogIn4::CCalibrationAnalogIn4(PageContext& context, QWidget* parent)
    : AnalogInputAcceptStep(
        context, QStringLiteral("CCalibrationAnalogIn4"), DialogId, Controls, Steps, Template, ToolTips, parent)
{
}

void CCalibrationAnalogIn4::ActivatePage()
{
    EvaluateStrip();
    storage().m_bKeepState12Text = false;
    enableControl(NextButton, false);
    enableControl(AcceptButton, false);
    showStep();
    enableControl(AcceptButton, true);
    armLiveTimer(FirstLiveMs);
    if (passEnded())
        offerOnlyRestart();
}

void CCalibrationAnalogIn4::OnAccept()
{
    acceptWithCodes({ AcceptCode });
}

// ---------------------------------------------------------------------------
// Step 5

CCalibrationAnalogIn5::CCalibrationAnalogIn5(PageContext& context, QWidget* parent)
    : AnalogInputWizardPage(context, QStringLiteral("CCalibrationAnalogIn5"), DialogId, WizardPage::Step5, Controls,
        Template, ToolTips, StripTimer::Slow, parent)
{
}

void CCalibrationAnalogIn5::OnInitialUpdate()
{
    AnalogInputWizardPage::OnInitialUpdate();
    const TellboxImports& imports = context().imports();
    if (imports.CreateReportControl)
        m_pReport = imports.CreateReportControl(this, m_reportWindow, controlScreenRect(ReportHost), ReportId);
    if (imports.CreatePrintControl)
        m_pPrinter = imports.CreatePrintControl(this, m_printerWindow, controlScreenRect(PrinterHost), PrinterId);
    onClicked(PreviousButton, "OnPrevious", [this] { OnPrevious(); });
    onClicked(BackButton, "OnBack", [this] { OnBack(); });
    onClicked(FinishButton, "OnFinish", [this] { OnFinish(); });
    onClicked(PrintButton, "OnPrintReport", [this] { OnPrintReport(); });
    onTextChanged(InitialsEdit, "OnChangeNewCalibrationBy", [this] { OnChangeNewCalibrationBy(); });
    setPageToolTips();
}

void CCalibrationAnalogIn5::ActivatePage()
{
    // The strip from the last known status and timer 100, first after 20000 ms.
    StripPage::ActivatePage();
    enableControl(FinishButton, false);
    enableControl(InitialsEdit, true);
    enableControl(PreviousButton, true);
    const double startPercent = storage().m_dStartPercent;
    setWindowText(StartPercentEdit, std::isnan(startPercent) ? QString() : percentText(startPercent));
    // The step's reads give way to the user as a showing's do: what they did
    // not get to keeps what the step shows, and the step is offered either way.
    GiveWay::run([this] {
        ShowLiveValues();
        // The initials of the device's last calibration, none when the read
        // of it goes unanswered: the user types them.
        const std::optional<QString> held = read(HartCommand::ReadCalLoop) ? data().LoopCalText : std::nullopt;
        setWindowText(InitialsEdit, held ? shownInitials(*held) : QString());
        ValidityMark::show(this, InitialsMark, true, QString());
        ShowLoopCalState();
        showFlagsAndRecord();
        setWindowText(ActualPercentEdit,
            read(HartCommand::ReadStatus) && data().Status ? percentText(commandPercent(data().Status->Command))
                                                           : QString());
    });
    enableControl(PrintButton, true);
    // Finish is offered only with initials it would take; without them the
    // mark says what is missing.
    OnChangeNewCalibrationBy();
    if (passEnded())
        offerOnlyRestart();
}

void CCalibrationAnalogIn5::offerOnlyRestart()
{
    enableControl(FinishButton, false);
    enableControl(PreviousButton, false);
    enableControl(InitialsEdit, false);
    enableControl(PrintButton, true);
    enableControl(BackButton, true);
}

std::optional<uint8_t> CCalibrationAnalogIn5::showFlagsAndRecord()
{
    const std::optional<uint8_t> byte8 = ShowLoopCalFlags();
    // An ended pass keeps the flags the device reported back on it.
    if (!byte8 || passEnded())
        return byte8;
    CAICalibReport& record = context().records().m_AICalibReport;
    record.m_b0SignalOut = (*byte8 & FlagMasks[0]) ? 1 : 0;
    record.m_b100SignalOut = (*byte8 & FlagMasks[1]) ? 1 : 0;
    record.m_bCommSmall = (*byte8 & FlagMasks[2]) ? 1 : 0;
    return byte8;
}

void CCalibrationAnalogIn5::OnPrevious()
{
    if (passEnded() || !stillCalibrating())
        return;
    if (!stepBack(PreviousCode))
        return;
    stopPageTimers();
    storage().m_bKeepState12Text = false;
    goToStep(4);
}

void CCalibrationAnalogIn5::OnBack()
{
    goToStep(0);
}

void CCalibrationAnalogIn5::OnChangeNewCalibrationBy()
{
    const QString initials = windowText(InitialsEdit);
    const bool acceptable = initialsAcceptable(initials);
    ValidityMark::show(this, InitialsMark, acceptable, initialsTip(initials, InitialsTip));
    enableControl(FinishButton, acceptable && !passEnded());
}

void CCalibrationAnalogIn5::OnFinish()
{
    // The device has ended this pass: a second Finish would reach a device
    // that is not calibrating.
    if (passEnded())
        return;
    // A Finish the initials refuse is refused before anything of the step
    // changes: the state byte stays as the device gave it, and the mark says
    // why. Previous and Back stay on.
    const QString initials = windowText(InitialsEdit);
    if (!initialsAcceptable(initials)) {
        ValidityMark::show(this, InitialsMark, false, initialsTip(initials, InitialsTip));
        context().log().WriteLog(initialsRefusal(QStringLiteral("Write_Cal_Loop_cmd"), initials, InitialsTip));
        return;
    }
    ValidityMark::show(this, InitialsMark, true, InitialsTip);
    if (!stillCalibrating())
        return;
    // The pass is dated the day of its Finish, whenever its steps began.
    const QString today = dateText(context().timers().localNow().date());
    // The pass's own record: its report names the date and the initials
    // this Finish sent, as the device holds them, whatever the fields hold
    // when it is printed.
    storage().m_strPassDate = today;
    storage().m_strPassInitials = DeviceText::held(initials.left(3));
    const FinishAnswer answer = writeFinishCode(FinishCode, loopCalText(today, initials));
    // What the device made of the Finish: a range it finds too small raises
    // its flag, and it keeps the zero and span it had.
    const std::optional<uint8_t> byte8 = showFlagsAndRecord();
    const LoopPass pass = finishOutcome(answer, byte8);
    setLoopPass(pass);
    // Whatever the Finish's reply, the page shows below what the device
    // made of it, as its state read after it says, or that it could not be read.
    writeShownTaken(HartCommand::WriteCalLoop);
    if (pass == LoopPass::NotFinished) {
        // Not taken: the state is the one the device reported, not the final
        // code's, and its calibration is still open.
        showStateAsHeld();
    } else if (pass == LoopPass::OutcomeUnread) {
        // Neither taken nor refused as far as anyone can tell: the page says
        // so, and Finish may be sent again; nothing else is written.
        showPassEnd(pass);
        context().log().WriteLog(QStringLiteral("Write_Cal_Loop_cmd code 14 and Read_Cal_Loop_cmd not answered, "
                                                "the calibration's outcome could not be read"));
    } else {
        // The device took the final code: the pass has ended there.
        storage().m_bPassEnded = true;
        showStateAfterFinish(pass);
        offerOnlyRestart();
    }
    enableControl(PrintButton, true);
    RefreshStrip();
}

void CCalibrationAnalogIn5::showStateAfterFinish(LoopPass pass)
{
    if (readLoopState() && *heldState() != 0) {
        // Still at work on the Finish (or in a state of its own): as it
        // says, until it reports Ready.
        showStateAsHeld();
        followSaving();
        return;
    }
    showPassEnd(pass);
}

void CCalibrationAnalogIn5::showPassEnd(LoopPass pass)
{
    const StateDisplay shown = pass == LoopPass::Completed ? completedFinishDisplay()
        : pass == LoopPass::RangeTooSmall                  ? refusedRangeDisplay()
        : pass == LoopPass::OutcomeUnread                  ? unreadFinishDisplay()
                                                           : unconfirmedFinishDisplay();
    if (const INumEditPtr& indicator = stateIndicator()) {
        indicator->setValue(shown.text);
        indicator->setColor(shown.colour);
    }
}

void CCalibrationAnalogIn5::followSaving()
{
    every(StateTimerId, StateMs, "OnTimer", [this] {
        // A read without a reply tells nothing: the status shows none, and
        // the next read is due as before.
        if (!readLoopState()) {
            showStateAsHeld();
            return;
        }
        if (*heldState() != 0) {
            showStateAsHeld();
            return;
        }
        killTimer(StateTimerId);
        showPassEnd(storage().m_loopPass);
        RefreshStrip();
        offerOnlyRestart();
    });
}

void CCalibrationAnalogIn5::OnPrintReport()
{
    ReportRecords& records = context().records();
    FillReportHeader(records.m_ReportHeader, data(), context().dispatch());
    CAICalibReport& record = records.m_AICalibReport;
    // When and by whom: a pass that sent its Finish is named by the date and
    // initials that Finish sent, whatever it came to and whatever the fields
    // hold now; before any Finish, the calibration the device holds.
    const CCalibrationStorage& shared = storage();
    if (!shared.m_strPassInitials.isEmpty()) {
        record.m_strLastCalDate = AutoString(shared.m_strPassDate);
        record.m_strNewCalBy = AutoString(shared.m_strPassInitials);
    } else {
        // The text of the last read of the loop calibration, only when the
        // device answered it: otherwise it is an earlier reply's.
        const QString held = data().LoopCalText.value_or(QString());
        record.m_strLastCalDate = AutoString(held.isEmpty() ? QString() : lastCalibrationDate(held));
        record.m_strNewCalBy = AutoString(held.isEmpty() ? QString() : lastCalibrationInitials(held));
    }
    // The state of this pass, and the device's counts: new ones only after
    // a completed pass, otherwise the ones it still holds, named as such.
    const LoopPass pass = storage().m_loopPass;
    record.m_strState = AutoString(passStateText(pass));
    // A count the device does not answer now is printed as none: one an
    // earlier read gave may be from before this pass changed it.
    MiscAccessors& misc = context().misc();
    const auto count
        = [](const std::optional<uint16_t>& word) { return word ? std::optional<int>(*word) : std::nullopt; };
    // The 4 mA point is the one the device keeps, not the count at the input now.
    record.m_strAD4mA = AutoString(keptCountText(count(misc.ReadMiscWord57())));
    record.m_strAD0 = AutoString(reportCountText(count(misc.ReadMiscWord55()), pass));
    const std::optional<uint16_t> zero = misc.ReadMiscWord55();
    record.m_strAD100 = AutoString(reportCountText(count(misc.ReadMiscWord56()), pass));
    const std::optional<uint16_t> full = misc.ReadMiscWord56();
    record.m_strADRange
        = AutoString(reportCountText(zero && full ? std::optional<int>(countSpan(*zero, *full)) : std::nullopt, pass));
    const QString definition = ReportDefinitionPath(
        context().helpers().GetAppFolder(), QStringLiteral("AnaInputCalRept"), data().DeviceType);
    GenerateAICalibTestReport(records.m_ReportHeader, record, m_pReport, m_pPrinter, AutoString(definition), this);
}

#include "moc_CCalibrationAnalogInSteps.cpp"
