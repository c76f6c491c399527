#include "CHDRLTest.h"

#include "AppLog.h"
#include "DeviceData.h"
#include "DiagnosticTestPage.h"
#include "HDRLTestRules.h"
#include "MultiTestRun.h"
#include "PageHelpers.h"
#include "ReportDefinitionPath.h"
#include "ReportHeaderFill.h"
#include "ReportRecords.h"
#include "RunActuator.h"
#include "TellboxImports.h"
#include "TestPageControls.h"
#include "TestPageHandBack.h"
#include "ValidityMark.h"

#include "core/DeviceTag.h"
#include "automation/NumberText.h"
#include "core/PlotChannelHelpers.h"
#include "hdrl/HDRLAnalysis.h"
#include "hdrl/HDRLTestChannels.h"
#include "hdrl/HDRLTestReport.h"
#include "ui/Prompts.h"
#include "ui/TimerService.h"

#include <QPointer>
#include <QProgressBar>

#include <optional>

namespace
{
using namespace HDRLTestRules;

const QString CalculationFailure = QStringLiteral("CLIPWELL encountered a problem in HDRL calculations");
// A figure no run measured shows "-", as the compare page and its report
// show it, so the page, its report and the multi-test report never print an
// empty figure before its unit.
const QString NoValue = QStringLiteral("-");
constexpr int ResultBoxes[] = { CHDRLTest::HysDeadAverageEdit, CHDRLTest::HysDeadMaximumEdit,
    CHDRLTest::RepeatAverageEdit, CHDRLTest::RepeatMaximumEdit, CHDRLTest::LinearityEdit };
constexpr int LastPoint = HDRLTestChannels::StepCount - 1;

struct ViewRow {
    int button;
    HDRLTestChannels::View view;
    const char* title;
};
constexpr ViewRow Views[] = {
    { CHDRLTest::ControlSignalButton, HDRLTestChannels::View::ControlSignal, "Position Vs Time" },
    { CHDRLTest::HDRButton, HDRLTestChannels::View::HDR, "Position Error Vs Position" },
    { CHDRLTest::LinearityButton, HDRLTestChannels::View::Linearity, "Position Error Vs Command" },
};
} // namespace

CHDRLTest::CHDRLTest(PageContext& context, QWidget* parent)
    : StripPage(context, QStringLiteral("CHDRLTest"), DialogId, StripTimer::OnActivation, parent)
{
    buildPage(Template);
}

// ---------------------------------------------------------------------------
// Initial update

void CHDRLTest::OnInitialUpdate()
{
    context().log().WriteLog(QStringLiteral("CHDRLTest enter"));
    StripPage::OnInitialUpdate();
    const TellboxImports& imports = context().imports();
    CreateTestPageControl(this, imports.CreatePlotControl, PlotHost, PlotId, m_pPlot, ControlWindow::Added);
    if (m_pPlot)
        guard("OnInitialUpdate", [this] { setUpPlot(m_pPlot); });
    CreateTestPageControl(this, imports.CreateReportControl, ReportHost, ReportId, m_pReport, ControlWindow::Hidden);
    CreateTestPageControl(this, imports.CreatePrintControl, PrinterHost, PrinterId, m_pPrinter, ControlWindow::Hidden);
    connectHandlers();
    if (m_pPlot)
        guard("OnControlSignalView", [this] { OnControlSignalView(); });
    // No run has measured anything yet: the result edits show no value.
    for (int id : ResultBoxes)
        setWindowText(id, NoValue);
    setWindowText(SettlingEdit, QStringLiteral("6"));
    if (auto* bar = controlAs<QProgressBar>(ProgressBar))
        bar->setRange(0, 100);
    if (m_pPlot)
        guard("OnInitialUpdate", [this] { setTimeAxis(settling()); });
    enableControl(StopButton, false);
    setToolTips(StripToolTips);
    setToolTips(ToolTips);
    registerWithMultiTest();
    context().log().WriteLog(QStringLiteral("CHDRLTest exit"));
}

void CHDRLTest::connectHandlers()
{
    onTextChanged(SettlingEdit, "OnSettlingTimeChange", [this] { OnSettlingTimeChange(); });
    onClicked(ControlSignalButton, "OnControlSignalView", [this] { OnControlSignalView(); });
    onClicked(HDRButton, "OnHDRView", [this] { OnHDRView(); });
    onClicked(LinearityButton, "OnLinearityView", [this] { OnLinearityView(); });
    onClicked(LoadButton, "OnLoad", [this] { OnLoad(); });
    onClicked(SaveButton, "OnSave", [this] { OnSave(); });
    onClicked(StartButton, "OnStart", [this] { OnStart(); });
    onClicked(StopButton, "OnStop", [this] { OnStop(); });
    onClicked(CompareButton, "OnCompare", [this] { OnCompare(); });
    onClicked(PrintButton, "OnPrintReport", [this] { OnPrintReport(); });
}

void CHDRLTest::registerWithMultiTest()
{
    MultiTestPage hand;
    hand.Save = [this] { guard("OnSave", [this] { OnSave(); }); };
    hand.plot = [this] { return m_pPlot; };
    hand.recordedNothing = [this] { return m_Result.fromRun() && !m_Result.holdsResult(); };
    hand.ResetView = [this] { guard("OnControlSignalView", [this] { OnControlSignalView(); }); };
    // The HDRL section of the multi-test report: the settling time and the five results.
    hand.reportTexts = [this] {
        return QStringList { settlingText(), windowText(HysDeadAverageEdit), windowText(HysDeadMaximumEdit),
            windowText(RepeatAverageEdit), windowText(RepeatMaximumEdit), windowText(LinearityEdit) };
    };
    hand.resultDevice = [this] {
        MultiTestResultDevice device;
        device.model = m_Result.model(data().DeviceType);
        if (m_Result.fromFile()) {
            device.fileTag = m_Result.fileTag();
            device.modelKnown = m_Result.modelToSave(0) != 0;
        } else {
            device.runTag = m_Result.runTag();
        }
        // The actuator the run ran with; a file keeps none, and goes by the
        // device's as it last gave it.
        const ResultActuator actuator = m_Result.actuator(RunActuator::lastGiven(data()));
        device.singleActing = actuator.singleActing;
        device.pressureSensor = actuator.pressureSensor;
        return device;
    };
    hand.resultDate = [this] { return m_Result.date(); };
    // The run's one tag question, as the HDRL page's own Print asks it.
    hand.runTagToPrint = [this](const std::optional<QString>& now) -> std::optional<QString> {
        if (!m_Result.fromRun())
            return std::nullopt;
        return runTagToName(ResultUse::Print, m_Result.runTag(), now, "PrintMultiTestReport")
            .value_or(DeviceTagText::NotRead);
    };
    MultiTestRun& multi = context().multiTest();
    multi.registerPage(MultiTest::HDRL, std::move(hand));
    multi.SetHDRLSettlingTime = [this](const QString& text) { setWindowText(SettlingEdit, text); };
}

void CHDRLTest::setUpPlot(const IPlotPtr& plot)
{
    const TellboxImports& imports = context().imports();
    if (imports.ConfigureHDRLPlotControl)
        imports.ConfigureHDRLPlotControl(plot);
    context().records().m_HDRLReport.SetupHDRLPlotChannels(plot);
}

// ---------------------------------------------------------------------------
// Page contract

void CHDRLTest::ActivatePage()
{
    StripPage::ActivatePage();
    // A device the page left holding its setpoint is given back its own
    // mode from here, again on each tick until it answers.
    if (m_PutBackPending && !m_Running)
        followPutBack();
    enableIdleButtons(true);
    enableControl(StopButton, m_PutBackPending);
    // The progress, start and elapsed time stay beside the run shown, as it
    // ended or was stopped; a file carries none of them.
    if (!m_Result.fromRun())
        clearRunTimes();
    if (m_pPlot)
        OnControlSignalView();
    MultiTestRun& multi = context().multiTest();
    if (multi.m_bMultiTestRunning) {
        OnStart();
        return;
    }
    ShowHeldSettings(*this, m_Result, multi.heldSettings(MultiTest::HDRL), { SettlingEdit });
}

void CHDRLTest::StopTimers()
{
    StripPage::StopTimers();
    for (int id : { ElapsedTimerId, StripTimerId, SettlingTimerId })
        killTimer(id);
    // Leaving the page mid-run puts the valve back under its previous mode
    // and command, as Stop does, rather than parking it at a test point.
    if (m_Running) {
        m_Leaving = true;
        guard("OnStop", [this] { stopRun(UserStop::LeavingPage); });
        m_Leaving = false;
    }
}

bool CHDRLTest::mayLeave()
{
    // A multi-test run belongs to its hub, which stops it as it is left.
    if (!m_Running || context().multiTest().m_bMultiTestRunning)
        return true;
    // No is the default: a slip of the mouse or Enter alone keeps the run.
    const bool leave = Prompts::show(DiagnosticTestPage::LeaveWhileRunning, context().MessageCaption(), Prompts::Buttons::YesNo,
                           Prompts::Icon::Question, this, Prompts::IdNo)
        == Prompts::IdYes;
    context().log().WriteLog(className()
        + (leave ? QStringLiteral(": left while the test ran, the test is stopped")
                 : QStringLiteral(": not left, the test goes on")));
    return leave;
}

float CHDRLTest::settling() const
{
    return float(WindowNumber(control(SettlingEdit)).value_or(0.0));
}

std::optional<double> CHDRLTest::settlingForRun() const
{
    return WindowNumberIn(control(SettlingEdit), SettlingRange);
}

bool CHDRLTest::settlingValid() const
{
    return settlingForRun().has_value();
}

QString CHDRLTest::settlingText() const
{
    return m_Result.text(*this, SettlingEdit);
}

float CHDRLTest::shownSettling() const
{
    return float(m_Result.number(*this, SettlingEdit));
}

// ---------------------------------------------------------------------------
// Settling time

void CHDRLTest::OnSettlingTimeChange()
{
    const bool valid
        = ValidityMark::checkField(this, SettlingEdit, SettlingMark, SettlingRange, SettlingTip).has_value();
    // No new run can start while one is on, nor while the device may still
    // hold a run's setpoint.
    enableControl(StartButton, valid && !m_Running && !m_PutBackPending);
}

// ---------------------------------------------------------------------------
// Views

void CHDRLTest::showView(int button)
{
    for (const ViewRow& row : Views) {
        if (row.button == button)
            HDRLTestChannels::ShowView(m_pPlot, row.view, QString::fromLatin1(row.title));
        enableControl(row.button, row.button != button);
    }
}

void CHDRLTest::OnControlSignalView()
{
    showView(ControlSignalButton);
}

void CHDRLTest::OnHDRView()
{
    showView(HDRButton);
}

void CHDRLTest::OnLinearityView()
{
    showView(LinearityButton);
}

void CHDRLTest::setProgress(int value)
{
    if (auto* bar = controlAs<QProgressBar>(ProgressBar))
        bar->setValue(value);
}

void CHDRLTest::clearRunTimes()
{
    setProgress(0);
    setWindowText(StartTimeEdit, QString());
    setWindowText(ElapsedEdit, QString());
}

void CHDRLTest::setTimeAxis(float seconds)
{
    const IPlotAxisPtr time = m_pPlot->XAxisByName(HDRLTestChannels::TimeAxis);
    time->SetMin(0.0);
    time->SetStartValue(0.0);
    time->SetSpan(double(seconds) * 24.0);
}

// ---------------------------------------------------------------------------
// The run

void CHDRLTest::OnStart()
{
    const std::optional<double> seconds
        = ValidityMark::checkField(this, SettlingEdit, SettlingMark, SettlingRange, SettlingTip);
    if (!seconds) {
        context().log().WriteLog(QStringLiteral("CHDRLTest HDRL test not started: ")
            + ValidityMark::refusal(windowText(SettlingEdit), SettlingRange));
        enableControl(StartButton, false);
        return;
    }
    MultiTestRun& multi = context().multiTest();
    if (!multi.m_bMultiTestRunning && !userAllowsMovement(context().MessageCaption()))
        return;
    const auto notStarted = [this, &multi](const QString& why, const QString& told = RunActuator::notStartedText(),
                                const QString& back = QString()) {
        context().log().WriteLog(QStringLiteral("CHDRLTest HDRL test not started: ") + why);
        if (multi.m_bMultiTestRunning) {
            EndMultiTestStoppedByUser(context(), &MultiTestRun::m_bHDRLDone, QStringLiteral("HDRL test not started"),
                DiagnosticCode, UserStop::StopButton, notGivenBack(back));
            tellThroughTheHub(told);
            return;
        }
        // The page has no status of its own: the user who pressed Start and
        // allowed the movement is told why nothing moves.
        tellBox(told);
    };
    // A device that may still hold the last run's setpoint is given back its
    // own mode first: a run started now would take that setpoint for the
    // mode to give back.
    if (m_PutBackPending) {
        const QString back = restoreDevice();
        if (m_PutBackPending) {
            notStarted(QStringLiteral("the device's own mode was not given back"), back, back);
            showPutBack();
            return;
        }
    }
    const std::optional<ResultActuator> actuator = RunActuator::readForRun(context().misc());
    if (!actuator) {
        notStarted(QStringLiteral("the actuator flags were not read"));
        return;
    }
    DeviceData& dd = data();
    // The run gives the device back its own control mode and command when it
    // ends: without an answer now they are unknown, and a mode or command an
    // earlier read left would be written in their place. The valve is not moved.
    if (!read(HartCommand::ReadStatus) || !dd.Status) {
        notStarted(QStringLiteral("the control mode was not read"));
        return;
    }
    m_SavedControlMode = dd.Status->ControlMode;
    m_SavedCommandWord = dd.Status->DigitalCommand;
    std::optional<QString> runTag = readRunTag("OnStart");
    // The run starts with the device on its first point: a setpoint it never
    // answered is no start, and the device, which may have taken it with its
    // reply lost, is given back what the run found. The page keeps the
    // result it shows.
    if (!sendSetpoint(0)) {
        const QString back = restoreDevice();
        showPutBack();
        notStarted(QStringLiteral("the first setpoint (Write_Status_cmd) was not answered"),
            QStringLiteral("Test not started: the device did not answer the first setpoint.")
                + (back.isEmpty() ? QString() : QLatin1Char(' ') + back),
            back);
        return;
    }
    m_Result.ran(*this, { SettlingEdit }, dd.DeviceType, {}, *actuator);
    m_Result.runTag() = std::move(runTag);
    PrepareRun(float(*seconds));
    m_pPlot->ClearAllData();
    setProgress(0);
    m_ElapsedSeconds = 0;
    m_PointIndex = 0;
    m_PositionReadings.fill(0.0f);
    m_Running = true;
    m_SettlingMs = HDRLTestRules::settlingMs(float(*seconds));
    once(SettlingTimerId, int(std::min<uint32_t>(m_SettlingMs, uint32_t(INT32_MAX))), "TakeStepReading",
        [this] { TakeStepReading(); });
    every(ElapsedTimerId, ElapsedMs, "OnTimer", [this] { onElapsed(); });
    RefreshStrip();
}

void CHDRLTest::PrepareRun(float seconds)
{
    enableIdleButtons(false);
    enableControl(StopButton, true);
    // Until the run's last point every figure is unmeasured, and stays so if it is stopped.
    for (int id : ResultBoxes)
        setWindowText(id, NoValue);
    setWindowText(ElapsedEdit, QString());
    m_StartTime = TimerService::instance().localNow();
    setWindowText(StartTimeEdit, startTimeText(m_StartTime.time()));
    if (auto* bar = controlAs<QProgressBar>(ProgressBar))
        bar->setRange(0, progressMaximum(seconds));
    setTimeAxis(seconds);
}

void CHDRLTest::onElapsed()
{
    ++m_ElapsedSeconds;
    setWindowText(ElapsedEdit, QString::number(m_ElapsedSeconds));
}

void CHDRLTest::TakeStepReading()
{
    DeviceData& dd = data();
    const int i = int(m_PointIndex);
    // Every point enters the analysis, and none may stand in for another: a
    // lost reply is asked again, and a point the device does not give ends
    // the run without a result.
    const auto answered = [&] { return read(HartCommand::ReadStatus) && dd.Status; };
    if (!answered() && !answered()) {
        context().log().WriteLog(QStringLiteral(
            "CHDRLTest TakeStepReading: status not read at point %1 of 25, the run ends without a result")
                                     .arg(i + 1));
        endRunWithoutResult(QStringLiteral("Test ended without a result: the device did not answer the status read "
                                           "at point %1 of 25 (%2 %).")
                                .arg(i + 1)
                                .arg(HDRLTestChannels::CommandPoints[size_t(i)]));
        return;
    }
    m_PositionReadings[size_t(i)] = percentOf(dd.Status->Position);
    setProgress(progressAt(shownSettling(), i));
    if (i < LastPoint) {
        m_PointIndex = uint32_t(i + 1);
        // A point the device was never sent to is never read: the run ends
        // without a result.
        if (!sendSetpoint(i + 1)) {
            context().log().WriteLog(
                QStringLiteral("CHDRLTest: the setpoint of point %1 of 25 (Write_Status_cmd) was not answered, the "
                               "run ends without a result")
                    .arg(i + 2));
            endRunWithoutResult(
                QStringLiteral("Test ended without a result: the device did not answer the setpoint of point %1 of 25 "
                               "(%2 %).")
                    .arg(i + 2)
                    .arg(HDRLTestChannels::CommandPoints[size_t(i + 1)]));
            return;
        }
        once(SettlingTimerId, int(std::min<uint32_t>(m_SettlingMs, uint32_t(INT32_MAX))), "TakeStepReading",
            [this] { TakeStepReading(); });
        return;
    }
    m_Running = false;
    enableIdleButtons(true);
    enableControl(StopButton, false);
    killTimer(ElapsedTimerId);
    m_PointIndex = 0;
    PlotReadings();
    CalculateResults();
    const QString back = restoreDevice();
    showPutBack();
    tell(back);
    // The run's result is whole: it counts, and the hub's list says what the
    // device was left holding.
    if (context().multiTest().m_bMultiTestRunning)
        HandBackToMultiTest(context(), &MultiTestRun::m_bHDRLDone, QStringLiteral("HDRL test completed"),
            notGivenBack(back), DiagnosticCode);
}

void CHDRLTest::PlotReadings()
{
    const float seconds = shownSettling();
    const auto add = [this](const char* name, double x, double y) {
        GetDispatchDriverIPlotXChannelByName(m_pPlot, AutoString(name))->AddXY(x, y);
    };
    for (int k = 0; k <= LastPoint; ++k) {
        const double t = double(seconds) * k;
        const double c = HDRLTestChannels::CommandPoints[size_t(k)];
        const double p = m_PositionReadings[size_t(k)];
        if (k > 0) {
            add("Position", t, m_PositionReadings[size_t(k - 1)]);
            add("Command", t, HDRLTestChannels::CommandPoints[size_t(k - 1)]);
        }
        add("Position", t, p);
        add("Command", t, c);
        if (const char* cycle = HDRLTestChannels::CycleChannelOf(k))
            add(cycle, c, c - p);
    }
}

void CHDRLTest::CalculateResults()
{
    try {
        CalculateRepeatError(m_pPlot, 0, 0, &m_RepeatAverage, &m_RepeatMaximum, 1);
        setWindowText(RepeatAverageEdit, NumberText::format("%1.2f", m_RepeatAverage));
        setWindowText(RepeatMaximumEdit, NumberText::format("%1.2f", m_RepeatMaximum));
        CalculateAverageError(m_pPlot);
        CalculateSum(m_pPlot, 0, 0, &m_LinearityError, 1);
        setWindowText(LinearityEdit, NumberText::format("%1.4f", m_LinearityError));
        CalculateHD_Error(m_pPlot, 0, 0, &m_HDAverage, &m_HDMaximum, 1);
        setWindowText(HysDeadAverageEdit, NumberText::format("%1.2f", m_HDAverage));
        setWindowText(HysDeadMaximumEdit, NumberText::format("%1.2f", m_HDMaximum));
    } catch (...) {
        Prompts::show(CalculationFailure, context().MessageCaption(), Prompts::Buttons::Ok, Prompts::Icon::None, this);
    }
}

void CHDRLTest::followPutBack()
{
    giveBackOnItsOwn();
    showPutBack();
}

void CHDRLTest::armPutBack()
{
    if (!m_PutBackPending)
        return;
    every(PutBackTimerId, PutBackMs, "GiveBackOwnMode", [this] {
        if (m_Running || !m_PutBackPending) {
            killTimer(PutBackTimerId);
            return;
        }
        giveBackOnItsOwn();
        enableIdleButtons(true);
        enableControl(StopButton, m_PutBackPending);
    });
}

void CHDRLTest::giveBackOnItsOwn()
{
    // Unanswered, the return goes again on the timer, and the strip says the
    // device may still be in the digital mode: no box at each try.
    if (!restoreDevice().isEmpty())
        writeToBeSentAgain(HartCommand::WriteStatus);
}

bool CHDRLTest::sendSetpoint(int point)
{
    DeviceData& dd = data();
    // Taken with its reply lost, a setpoint leaves the device in the digital
    // mode all the same.
    context().modes().begun(DeviceModes::Mode::HdrlDigital, [this] {
        static_cast<void>(restoreDevice());
        return !m_PutBackPending;
    });
    for (int attempt = 0; attempt < 2; ++attempt) {
        dd.StatusRequest.ControlMode = DigitalMode;
        dd.StatusRequest.DigitalCommand = commandWord(HDRLTestChannels::CommandPoints[size_t(point)]);
        if (write(HartCommand::WriteStatus))
            return true;
    }
    return false;
}

QString CHDRLTest::restoreDevice()
{
    DeviceData& dd = data();
    bool answered = false;
    for (int attempt = 0; attempt < 2 && !answered; ++attempt) {
        dd.StatusRequest.ControlMode = m_SavedControlMode;
        dd.StatusRequest.DigitalCommand = m_SavedCommandWord;
        answered = write(HartCommand::WriteStatus);
    }
    // The strip shows the device back in its own control mode at once, not
    // one strip period later, whether the run was stopped or ended by itself.
    // Its read is also what the device holds now.
    RefreshStrip();
    m_PutBackPending = false;
    if (answered) {
        context().modes().ended(DeviceModes::Mode::HdrlDigital);
        return QString();
    }
    // A return whose reply was lost may have been taken: the device says.
    const bool read202 = read(HartCommand::ReadStatus) && dd.Status;
    const bool digital = read202 && dd.Status->ControlMode == DigitalMode;
    if (read202 && dd.Status->ControlMode == m_SavedControlMode
        && (!digital || dd.Status->DigitalCommand == m_SavedCommandWord)) {
        context().log().WriteLog(
            QStringLiteral("CHDRLTest: the return to the device's own mode was not answered; the device holds it"));
        context().modes().ended(DeviceModes::Mode::HdrlDigital);
        // The strip and the page show the device back in its own mode.
        writeShownTaken(HartCommand::WriteStatus);
        return QString();
    }
    context().modes().endNotAnswered(DeviceModes::Mode::HdrlDigital);
    context().log().WriteLog(QStringLiteral("CHDRLTest: the return to the device's own mode and command "
                                            "(Write_Status_cmd) was not answered"));
    m_PutBackPending = true;
    const QString notAnswered
        = QStringLiteral("The device did not answer the return to its own control mode and command");
    if (!read202)
        return notAnswered + QStringLiteral(": what it holds could not be read.");
    if (!digital)
        return notAnswered + QStringLiteral(": it follows its analog command.");
    return notAnswered
        + QStringLiteral(": it holds the digital command %1 %.")
              .arg(NumberText::format("%1.2f", double(percentOf(dd.Status->DigitalCommand))));
}

QStringList CHDRLTest::notGivenBack(const QString& back)
{
    if (back.isEmpty())
        return {};
    return { QStringLiteral("HDRL: the device did not answer the return to its own mode") };
}

void CHDRLTest::tell(const QString& text)
{
    if (text.isEmpty())
        return;
    // A multi-test run lists how each test ended in its hub.
    if (context().multiTest().m_bMultiTestRunning) {
        tellThroughTheHub(text);
        return;
    }
    tellBox(text);
}

void CHDRLTest::OnStop()
{
    // With no run on, Stop gives the device back its own mode once more.
    if (!m_Running && m_PutBackPending) {
        const QString back = restoreDevice();
        showPutBack();
        tell(back);
        return;
    }
    stopRun(UserStop::StopButton);
}

void CHDRLTest::showPutBack()
{
    enableIdleButtons(true);
    enableControl(StopButton, m_PutBackPending);
    // Staying on the page, the return goes again on its timer until the
    // device answers it; a page left sends it when it is shown again.
    if (!m_Leaving)
        armPutBack();
}

void CHDRLTest::stopRun(UserStop how)
{
    killTimer(SettlingTimerId);
    killTimer(ElapsedTimerId);
    // The readings are plotted only once the last one is taken: a run
    // stopped before then has recorded nothing to save or print.
    if (m_Running)
        m_Result.recordedNothing();
    m_Running = false;
    enableControl(StopButton, false);
    enableIdleButtons(true);
    const QString back = restoreDevice();
    showPutBack();
    tell(back);
    if (context().multiTest().m_bMultiTestRunning)
        EndMultiTestStoppedByUser(context(), &MultiTestRun::m_bHDRLDone, QStringLiteral("HDRL test stopped"),
            DiagnosticCode, how, notGivenBack(back));
}

void CHDRLTest::endRunWithoutResult(const QString& why)
{
    killTimer(SettlingTimerId);
    killTimer(ElapsedTimerId);
    m_Result.recordedNothing();
    m_Running = false;
    m_PointIndex = 0;
    enableControl(StopButton, false);
    enableIdleButtons(true);
    const QString back = restoreDevice();
    showPutBack();
    tell(why.isEmpty() ? back : back.isEmpty() ? why : why + QLatin1Char(' ') + back);
    // Nothing moves on unasked after a run the device broke off.
    if (context().multiTest().m_bMultiTestRunning)
        EndMultiTestStoppedByUser(context(), &MultiTestRun::m_bHDRLDone, QStringLiteral("HDRL test not completed"),
            DiagnosticCode, UserStop::StopButton, notGivenBack(back));
}

void CHDRLTest::enableIdleButtons(bool enable)
{
    for (int id : { LoadButton, SaveButton, CompareButton, PrintButton })
        enableControl(id, enable);
    // Start also waits for a valid settling time, and for a device given
    // back its own mode.
    enableControl(StartButton, enable && settlingValid() && !m_PutBackPending);
}

void CHDRLTest::OnCompare()
{
    context().SelectPageCode(CompareCode);
}

// ---------------------------------------------------------------------------
// Save, Load, Print

void CHDRLTest::OnSave()
{
    if (!hasResultFor(ResultUse::Save, m_Result.holdsResult(), "OnSave"))
        return;
    CHDRLReport& record = context().records().m_HDRLReport;
    // A loaded result is saved again under its own tag.
    if (!m_Result.fromFile()) {
        const std::optional<QString> tag = runTagToSave(m_Result.runTag(), "OnSave");
        if (!tag)
            return;
        record.m_strTag = AutoString(*tag);
    }
    record.m_strPosSettlingTime = AutoString(settlingText());
    // The file keeps the day the result was recorded, however much later it is saved.
    record.m_strTestDate = AutoString(m_Result.date());
    ResultModelChannel::write(m_pPlot, m_Result.modelToSave(data().DeviceType));
    record.SaveHDRL(m_pPlot);
}

void CHDRLTest::OnLoad()
{
    CHDRLReport& record = context().records().m_HDRLReport;
    if (!record.LoadHDRL(m_pPlot))
        return;
    // A figure the file's run did not reach shows no value, as after the run.
    const auto shown = [](const AutoString& text, const char* format) {
        const std::optional<double> value = NumberText::toNumber(text.toQString());
        return value ? NumberText::format(format, *value) : NoValue;
    };
    setWindowText(HysDeadAverageEdit, shown(record.m_strHysDeadAverage, "%1.2f"));
    setWindowText(HysDeadMaximumEdit, shown(record.m_strHysDeadMaximum, "%1.2f"));
    setWindowText(RepeatAverageEdit, shown(record.m_strRepeatAverage, "%1.2f"));
    setWindowText(RepeatMaximumEdit, shown(record.m_strRepeatMaximum, "%1.2f"));
    setWindowText(LinearityEdit, shown(record.m_strLinearError, "%1.4f"));
    setWindowText(SettlingEdit, record.m_strPosSettlingTime.toQString());
    m_Result.loaded(*this, { SettlingEdit }, ResultModelChannel::read(m_pPlot), record.m_strTag.toQString(),
        record.m_strTestDate.toQString());
    clearRunTimes();
    OnControlSignalView();
}

void CHDRLTest::OnPrintReport()
{
    if (!hasResultFor(ResultUse::Print, m_Result.holdsResult(), "OnPrintReport"))
        return;
    ReportRecords& records = context().records();
    const QString folder = context().helpers().GetAppFolder();
    FillReportHeader(records.m_ReportHeader, data(), context().dispatch());
    CHDRLReport& record = records.m_HDRLReport;
    record.m_strHysDeadAverage = AutoString(windowText(HysDeadAverageEdit));
    record.m_strHysDeadMaximum = AutoString(windowText(HysDeadMaximumEdit));
    record.m_strRepeatAverage = AutoString(windowText(RepeatAverageEdit));
    record.m_strRepeatMaximum = AutoString(windowText(RepeatMaximumEdit));
    record.m_strLinearError = AutoString(windowText(LinearityEdit));
    record.m_strPosSettlingTime = AutoString(settlingText());
    record.m_strTestDate = AutoString(m_Result.date());
    // A loaded result prints under the file's tag and model, a run under the
    // tag its Save names.
    CReportHeader header = ShownResultHeader(m_Result, records.m_ReportHeader, data().DeviceType);
    if (m_Result.fromRun())
        header.m_strTag = AutoString(runTagToPrint(m_Result.runTag(), "OnPrintReport"));
    const QString definition
        = ReportDefinitionPath(folder, QStringLiteral("HDRLTestRept"), m_Result.model(data().DeviceType));
    GenerateHDRLTestReport(header, record, m_pPlot, m_pReport, m_pPrinter, AutoString(definition), this);
    OnControlSignalView();
}

#include "moc_CHDRLTest.cpp"
