#include "CStepTest.h"

#include "AppLog.h"
#include "CommandDispatch.h"
#include "DeviceData.h"
#include "MiscAccessors.h"
#include "MultiTestRun.h"
#include "PageHelpers.h"
#include "ReportDefinitionPath.h"
#include "ReportHeaderFill.h"
#include "ReportRecords.h"
#include "StepTestRules.h"
#include "TellboxImports.h"
#include "TestPageControls.h"
#include "TestPageHandBack.h"
#include "ValidityMark.h"

#include "automation/DeviceWords.h"
#include "automation/NumberText.h"
#include "core/PlotChannelHelpers.h"
#include "step/StepTestReport.h"
#include "ui/TransactionScope.h"

#include <cmath>
#include <utility>

namespace
{
using namespace StepTestRules;

constexpr uint8_t ReadOutCompleteBit = 0x20;
constexpr uint8_t TestStatusByte = 0x92;
constexpr uint8_t StepStartWord = 0x8E;
constexpr uint8_t StepStopWord = 0x8F;
// The device link sends the step test as a signature of this type.
constexpr uint16_t StepSignatureType = 99;

// The six signal channels against time and the box that shows each.
struct BoxChannel {
    int box;
    const char* stepChannel;
    const char* pressureChannel; // nullptr: the box does nothing in the pressure view
};
constexpr BoxChannel BoxChannels[] = {
    { CStepTest::PositionBox, "Position", nullptr },
    { CStepTest::CommandBox, "Command", nullptr },
    { CStepTest::Port1Box, "Port1", "PvPPort1" },
    { CStepTest::Port2Box, "Port2", "PvPPort2" },
    { CStepTest::RelayCommandBox, "ILCmd", nullptr },
    { CStepTest::RelayPositionBox, "ILPos", nullptr },
};
} // namespace

CStepTest::CStepTest(PageContext& context, QWidget* parent)
    : DiagnosticTestPage(context, QStringLiteral("CStepTest"), DialogId, CompareCode,
        runControls<CStepTest>(ElapsedEdit, ElapsedTimerId, &MultiTestRun::m_bStepDone,
            QStringLiteral("Step test completed"), QStringLiteral("Step test stopped"),
            QStringLiteral("Step test not started")),
        parent)
{
    buildPage(Template);
}

// ---------------------------------------------------------------------------
// Initial update

void CStepTest::OnInitialUpdate()
{
    StripPage::OnInitialUpdate();
    const TellboxImports& imports = context().imports();
    createReportControls(ReportHost, ReportId, PrinterHost, PrinterId);
    CreateTestPageControl(this, imports.CreatePlotControl, PlotHost, PlotId, m_pPlot, ControlWindow::Added);
    if (m_pPlot)
        guard("OnInitialUpdate", [this] { setUpPlot(m_pPlot); });
    setUpChannelBoxes(bool(m_pPlot), HiddenPort2::Unchecked);
    setToolTips(StripToolTips);
    setToolTips(ToolTips);
    connectHandlers();
    // Start waits for three valid settings, whatever the first read gives.
    CheckStartPosition();
    CheckStopPosition();
    CheckHoldTime();
    registerWithMultiTest();
    declareDeviceGroups();
    if (m_pPlot)
        guard("OnInitialUpdate", [this] { ShowStepView(port2Absent()); });
}

void CStepTest::declareDeviceGroups()
{
    // Neither group is read again while a run goes on: its polls and its
    // read-out are the device's only exchanges then.
    auto runGoesOn = [this] { return runOrMultiTestGoesOn(); };
    addDeviceGroup({ "the pressure full scale and unit", StripTimerId,
        [this] {
            readPressureFullScale();
            readUnitsOnShowing();
            if (!context().multiTest().m_bMultiTestRunning && !m_Result.fromFile())
                showPressureAxis();
        },
        [this] { return !pressureFullScale() || !unitsRead(); }, {}, {}, runGoesOn });
    addDeviceGroup({ "the test settings", StripTimerId, [this] { showTestSettings(); },
        [this] { return m_SettingsNotRead && !m_Result.fromFile() && !m_Result.fromRun(); },
        { StartEdit, StopEdit, HoldEdit }, {}, runGoesOn });
}

void CStepTest::connectHandlers()
{
    onTextChanged(StartEdit, "CheckStartPosition", [this] { CheckStartPosition(); });
    onTextChanged(StopEdit, "CheckStopPosition", [this] { CheckStopPosition(); });
    onTextChanged(HoldEdit, "CheckHoldTime", [this] { CheckHoldTime(); });
    onClicked(StartButton, "OnStartTest", [this] { OnStartTest(); });
    onClicked(StopButton, "OnStopTest", [this] { OnStopTest(); });
    onClicked(SaveButton, "OnSaveResults", [this] { OnSaveResults(); });
    onClicked(LoadButton, "OnLoadResults", [this] { OnLoadResults(); });
    onClicked(PrintButton, "OnPrintReport", [this] { OnPrintReport(); });
    onClicked(CompareButton, "OnCompare", [this] { OnCompare(); });
    onClicked(StepViewButton, "ShowStepView", [this] { ShowStepView(port2Absent()); });
    onClicked(PressureViewButton, "ShowPressureView", [this] { ShowPressureView(port2Absent()); });
    for (const BoxChannel& row : BoxChannels) {
        const int box = row.box;
        onClicked(box, "OnCheckBox", [this, box] { OnCheckBox(box); });
    }
}

void CStepTest::registerWithMultiTest()
{
    MultiTestPage hand;
    hand.Save = [this] { guard("OnSaveResults", [this] { OnSaveResults(); }); };
    hand.plot = [this] { return m_pPlot; };
    hand.recordedNothing = [this] { return m_Result.fromRun() && !m_Result.holdsResult(); };
    hand.ResetView = [this] { guard("ShowStepView", [this] { ShowStepView(port2Absent()); }); };
    hand.reportTexts = [this] {
        return QStringList { settingText(StartEdit), settingText(StopEdit), settingText(HoldEdit) };
    };
    hand.resultDevice = [this] { return resultDevice(); };
    hand.resultDate = [this] { return m_Result.date(); };
    hand.runTagToPrint = [this](const std::optional<QString>& now) { return runTagForHub(now); };
    context().multiTest().registerPage(MultiTest::Step, std::move(hand));
}

void CStepTest::setUpPlot(const IPlotPtr& plot)
{
    const TellboxImports& imports = context().imports();
    if (imports.ConfigureStepTestPlotControl)
        imports.ConfigureStepTestPlotControl(plot);
    context().records().m_StepTestReport.SetupStepTestPlotChannels(plot);
    plot->ClearAllData();
}

// ---------------------------------------------------------------------------
// Page contract

void CStepTest::ActivatePage()
{
    StripPage::ActivatePage();
    const bool multi = context().multiTest().m_bMultiTestRunning;
    if (multi || !m_Result.fromFile())
        setWindowText(StatusEdit, QStringLiteral("Reading test settings"));
    showDeviceGroups();
    if (multi) {
        // The hub laid the start, stop and hold time this run sends before it
        // showed the page.
        const auto& f = data().SigSettingsRequest.Floats;
        showSettings(f[0], f[1], f[3]);
        OnStartTest();
    } else if (!m_Result.fromFile()) {
        PreparePlot();
        enableControl(StopButton, deviceMayRunTest());
        showResultStatus();
    } else {
        showResultStatus();
        ShowStepView(port2Absent());
        enableControl(StopButton, deviceMayRunTest());
    }
}

void CStepTest::StopTimers()
{
    StripPage::StopTimers();
    for (int id : { TestWatchTimerId, ReadOutTimerId, ElapsedTimerId, StripTimerId })
        killTimer(id);
    // Leaving the page ends a running test on the device too, and one the
    // device may still run after a stop it did not answer.
    if (m_TestRunning || deviceMayRunTest())
        guard("OnStopTest", [this] { stopTest(UserStop::LeavingPage); });
}

void CStepTest::showTestSettings()
{
    m_SettingsNotRead = false;
    if (context().multiTest().m_bMultiTestRunning || m_Result.fromFile())
        return;
    // Settings another kind of test wrote since are not offered as the
    // step test's own: the edits keep what they held.
    if (const auto settings = readOwnSettings(StepSignatureType, { StartEdit, StopEdit, HoldEdit }))
        showSettings(settings->Floats[0], settings->Floats[1], settings->Floats[3]);
    // The run shown keeps its own settings beside it: the device's are
    // those of whatever test ran last (another page's, in a multi-test run).
    bool othersShown = true;
    if (m_Result.fromRun())
        ShowResultSettings();
    else
        othersShown = showHeldSettings(MultiTest::Step, { StartEdit, StopEdit, HoldEdit });
    m_SettingsNotRead = ownSettingsNotAnswered() && !othersShown;
    // A setting shown as none is no bad entry of the user's: its field
    // stands empty and plain, as on the other test pages, and Start waits
    // for a value.
    for (const SettingField* field : { &StartField, &StopField, &HoldField }) {
        if (windowText(field->edit).isEmpty())
            ValidityMark::show(this, field->mark, true, QString());
    }
    SetPlotScales();
}

void CStepTest::showSettings(float start, float stop, float hold)
{
    setWindowText(StartEdit, NumberText::fromFloat(start));
    setWindowText(StopEdit, NumberText::fromFloat(stop));
    setWindowText(HoldEdit, NumberText::fromFloat(hold));
}

// ---------------------------------------------------------------------------
// Settings edits

const CStepTest::SettingField CStepTest::StartField { StartEdit, StartMark, PositionRange, &PositionTip };
const CStepTest::SettingField CStepTest::StopField { StopEdit, StopMark, PositionRange, &PositionTip };
const CStepTest::SettingField CStepTest::HoldField { HoldEdit, HoldMark, HoldTimeRange, &HoldTimeTip };

void CStepTest::CheckStartPosition()
{
    m_StartValid = checkSetting(StartField).has_value();
    updateStartButton();
}

void CStepTest::CheckStopPosition()
{
    m_StopValid = checkSetting(StopField).has_value();
    updateStartButton();
}

void CStepTest::CheckHoldTime()
{
    m_HoldValid = checkSetting(HoldField).has_value();
    updateStartButton();
}

bool CStepTest::settingsAllowStart() const
{
    return m_StartValid && m_StopValid && m_HoldValid;
}

// ---------------------------------------------------------------------------
// Start, watch, read-out, completion and Stop

void CStepTest::OnStartTest()
{
    MultiTestRun& multi = context().multiTest();
    const std::optional<std::vector<double>> settings
        = settingsForRun({ StartField, StopField, HoldField }, QStringLiteral("step test"));
    if (!settings)
        return;
    if (!multi.m_bMultiTestRunning && !userAllowsMovement(context().MessageCaption()))
        return;
    const std::optional<ResultActuator> actuator = actuatorForRun(QStringLiteral("step test"));
    if (!actuator)
        return;
    // The device takes the positions and the hold time in single precision.
    const float start = float((*settings)[0]);
    const float stop = float((*settings)[1]);
    const float hold = float((*settings)[2]);
    readUnitsAgain();
    const std::optional<double> fullScale = pressureFullScaleForRun(QStringLiteral("CStepTest OnStartTest"));
    std::optional<QString> runTag = readRunTag("OnStartTest");
    DeviceData& dd = data();
    dd.SignatureType = StepSignatureType;
    if (!multi.m_bMultiTestRunning) {
        dd.SigSettingsRequest.Floats[0] = start;
        dd.SigSettingsRequest.Floats[1] = stop;
        dd.SigSettingsRequest.Floats[3] = hold;
        dd.SigSettingsRequest.Word = 0;
    }
    m_StartAtStart = start;
    m_StopAtStart = stop;
    // Only a start the device answered is a run: without one the page keeps
    // the result it shows and says so.
    if (!sendStart(QStringLiteral("step test")))
        return;
    // Nothing of a run before goes on beside this one.
    killTimer(ReadOutTimerId);
    m_Result.ran(*this, { StartEdit, StopEdit, HoldEdit }, data().DeviceType, deviceUnits(), *actuator);
    startRunRecord(fullScale, std::move(runTag));
    enableIdleButtons(false);
    setWindowText(ElapsedEdit, QString());
    PreparePlot();
    setProgress(0);
    m_SampleCount = 0;
    m_TestRunning = true;
    setWindowText(StatusEdit, QStringLiteral("Test started"));
    ShowStepView(port2Absent());
    m_pPlot->ClearAllData();
    SeedStartPoint(start);
    watchSilence(totalTime(hold), PollMs);
    every(
        TestWatchTimerId, PollMs, "OnTestWatch", [this] { onTestWatch(); }, FirstWatchMs);
    countElapsedSeconds(ElapsedMs);
    RefreshStrip();
}

void CStepTest::onTestWatch()
{
    const std::optional<uint8_t> status = endedTestStatus(StatusEdit, QStringLiteral("Test in progress"));
    if (!status)
        return;
    killTimer(TestWatchTimerId);
    if (!(*status & ReadOutCompleteBit)) {
        // The read-out waits on the device's answers too: half a minute of
        // silence in it is said, as in the run.
        watchSilence(0, PollMs);
        // A block's reads give way to the user; the next tick asks again.
        every(ReadOutTimerId, PollMs, "OnReadOut", givingWay([this] { onReadOut(); }));
        return;
    }
    // The signature was read out before this page asked for it: nothing is
    // left to read, so the test counts as complete.
    context().log().WriteLog(QStringLiteral("CStepTest: the signature was already read out; step test completed"));
    completeTest();
}

void CStepTest::onReadOut()
{
    const std::optional<uint8_t> status = readTestStatus();
    if (!status) {
        noteSilentPoll(StatusEdit);
        return;
    }
    noteAnsweredPoll();
    // The device holds no more blocks than its count: a read-out that never
    // hears "read out" ends there, whatever else the device says.
    if (!(*status & ReadOutCompleteBit) && !allBlocksRead()) {
        setWindowText(StatusEdit, QStringLiteral("Retrieving signature"));
        ReadSignatureBlock();
        // A block taken is the run's: what follows from it stands with it.
        GiveWay::holdRest();
        // Another master's test took the signature: the rest is lost, and
        // nothing more is asked of a device that serves none of the run.
        if (!signatureGone())
            return;
        killTimer(ReadOutTimerId);
        completeTest();
        return;
    }
    // The read-out's end stands with the status that told it.
    GiveWay::holdRest();
    if (!(*status & ReadOutCompleteBit))
        context().log().WriteLog(QStringLiteral("CStepTest: every block of the signature read, the device did not say "
                                                "it was read out; step test completed"));
    killTimer(ReadOutTimerId);
    completeTest();
}

void CStepTest::completeTest()
{
    setProgress(LastProgress);
    completeRun(QStringLiteral("Test completed"));
}

void CStepTest::OnStopTest()
{
    stopTest(UserStop::StopButton);
}

void CStepTest::stopTest(UserStop how)
{
    // A stop of a test the device may still run sends the run's ends back
    // too: told however the stop went.
    if (!m_TestRunning && stopTestLeftRunning()) {
        tellEndsNotAnswered(!deviceMayRunTest());
        return;
    }
    for (int id : { TestWatchTimerId, ReadOutTimerId, ElapsedTimerId })
        killTimer(id);
    m_EndsNotTaken.clear();
    const bool stopped = stopDeviceTest();
    // The strip shows the device out of its signature mode at once, not one
    // strip period later.
    RefreshStrip();
    endStoppedRun(how, stopped);
    tellEndsNotAnswered(stopped);
}

void CStepTest::tellEndsNotAnswered(bool stopped)
{
    // The test ended on the status byte; the run's ends it carries back are
    // what the device offers as the step test's settings next time. A stop
    // not answered has its own box, which says the run's state.
    if (!m_EndsNotTaken.isEmpty() && stopped && !context().multiTest().m_bMultiTestRunning)
        tellWriteNotTaken("OnStopTest", m_EndsNotTaken, EndsNotAnsweredWhat, EndsNotAnsweredShown);
    m_EndsNotTaken.clear();
}

const QString CStepTest::EndsNotAnsweredWhat
    = QStringLiteral("the run's start and stop positions sent back with the stop");
const QString CStepTest::EndsNotAnsweredShown = QStringLiteral(
    "The test has stopped; the settings the page reads when it is shown again are what the device holds.");

bool CStepTest::endTestOnDevice()
{
    MiscAccessors& misc = context().misc();
    if (!context().multiTest().m_bMultiTestRunning) {
        // Negative positions go as 16-bit two's complement. The run's start
        // and stop go back for the device's next settings read; a word not
        // answered is logged, as the test ends on the status byte alone.
        m_EndsNotTaken.clear();
        const auto word = [&](uint8_t address, float percent) {
            if (misc.WriteMiscWord(address, uint16_t(DeviceWords::toS16(percent, 100))))
                return;
            const QString write = QStringLiteral("Write_Misc_cmd of word 0x%1").arg(address, 2, 16, QLatin1Char('0'));
            if (m_EndsNotTaken.isEmpty())
                m_EndsNotTaken = write;
            context().log().WriteLog(
                QStringLiteral("CStepTest: %1 %2").arg(write, notTakenWord(write, RefusalCode::Named)));
        };
        word(StepStartWord, m_StartAtStart);
        word(StepStopWord, m_StopAtStart);
    }
    const bool stopped = misc.WriteMiscByte(TestStatusByte, 0);
    // The stop of a run left on the device (Stop pressed again, or the stop
    // the page sends again as it follows the run) tells its ends here: the
    // page's follow ends the run without a Stop of the user's to tell them.
    if (stopped && !m_TestRunning && deviceMayRunTest())
        tellEndsNotAnswered(true);
    return stopped;
}

// ---------------------------------------------------------------------------
// The plot

bool CStepTest::port2Absent() const
{
    return shownActuator().singleActing;
}

void CStepTest::addPoint(const char* channel, double x, double y)
{
    GetDispatchDriverIPlotXChannelByName(m_pPlot, AutoString(channel))->AddXY(x, y);
}

void CStepTest::PreparePlot()
{
    showPortTraces();
    showPressureAxis();
    // The progress and the elapsed time stay with the run shown; a new run starts them afresh.
    setProgressRange(LastProgress);
    ShowStepView(port2Absent());
    SetPlotScales();
}

void CStepTest::showPressureAxis()
{
    const IPlotAxisPtr pressure = m_pPlot->YAxisByName(QStringLiteral("Pressure"));
    // The run shown keeps the unit its pressures were recorded in.
    pressure->SetTitle(pressureAxisTitle(shownUnits().pressureLabel));
    pressure->SetSpan(pressureAxisSpan());
}

void CStepTest::SetPlotScales()
{
    scalePlot(float(layoutNumber(StartEdit)), float(layoutNumber(StopEdit)), float(layoutNumber(HoldEdit)));
}

void CStepTest::scalePlot(float start, float stop, float hold)
{
    m_TotalTime = totalTime(hold);
    m_SampleInterval = sampleInterval(hold);
    const int minimum = positionAxisMinimum(start, stop);
    scaleSignalAxes(m_pPlot, m_TotalTime, minimum, positionAxisSpan(minimum), pressureAxisSpan());
}

void CStepTest::plotSample(double t, const SignalSample& sample)
{
    plotAgainstTime(t, sample);
    // Against position only where the sample has one: the first has none.
    if (runFullScale() && !std::isnan(sample.position)) {
        for (const auto& [name, y] : { std::pair { "PvPPort1", sample.port1 }, std::pair { "PvPPort2", sample.port2 } })
            if (!std::isnan(y))
                addPoint(name, sample.position, y);
    }
}

void CStepTest::SeedStartPoint(float start)
{
    plotSample(0.0, startSampleOfFullScale(start));
    ++m_SampleCount;
    setProgress(std::min(m_SampleCount, LastProgress));
}

void CStepTest::ReadSignatureBlock()
{
    takeSamples(
        readSignatureBlock(), QStringLiteral("CStepTest ReadSignatureBlock"), m_SampleCount,
        [this](int sample, const SignatureWords& words) {
            plotSample(sample * m_SampleInterval, scaledOfFullScale(words));
        },
        [this](int sample) {
            plotLostSample(sample * m_SampleInterval);
            // Pressure against position breaks there too: the position is none.
            if (runFullScale()) {
                const double none = std::numeric_limits<double>::quiet_NaN();
                for (const char* name : { "PvPPort1", "PvPPort2" })
                    addPoint(name, none, none);
            }
        });
    m_SampleCount += 2;
    setProgress(std::min(m_SampleCount, LastProgress));
}

void CStepTest::showTrace(const char* name, bool shown)
{
    OnCheckBoxChanged(m_pPlot, AutoString(name), shown);
}

void CStepTest::HideAllTraces()
{
    for (const char* name : { "PvPPort1", "PvPPort2", "Position", "Command", "Port1", "Port2", "ILCmd", "ILPos" })
        showTrace(name, false);
    for (const char* axis : { "Time", "Position" }) {
        const IPlotAxisPtr x = m_pPlot->XAxisByName(QString::fromLatin1(axis));
        x->SetVisible(false);
        x->SetTitleVisible(false);
    }
    for (const char* axis : { "Position", "Pressure" }) {
        const IPlotAxisPtr y = m_pPlot->YAxisByName(QString::fromLatin1(axis));
        y->SetVisible(false);
        y->SetTitleVisible(false);
    }
}

namespace
{
void showAxis(const IPlotAxisPtr& axis, bool shown)
{
    axis->SetVisible(shown);
    axis->SetTitleVisible(shown);
}
} // namespace

void CStepTest::enterView(bool pressureView, const QString& title, bool port2AbsentFlag)
{
    m_PressureView = pressureView;
    m_pPlot->SetTitle(title);
    enableControl(StepViewButton, pressureView);
    enableControl(PressureViewButton, !pressureView);
    // Position, command and the relay's signals have no pressure view.
    for (int box : { PositionBox, CommandBox, RelayCommandBox, RelayPositionBox })
        enableControl(box, !pressureView);
    const bool port2 = resultModel() == 5 && !port2AbsentFlag;
    if (!m_Result.fromFile()) {
        enableControl(Port1Box, true);
        enableControl(Port2Box, port2);
    }
    setChecked(Port2Box, checked(Port2Box) && port2);
    HideAllTraces();
}

void CStepTest::ShowStepView(bool port2AbsentFlag)
{
    enterView(false, QStringLiteral("Step Test"), port2AbsentFlag);
    for (const BoxChannel& row : BoxChannels)
        showTrace(row.stepChannel, checked(row.box));
    showAxis(m_pPlot->XAxisByName(QStringLiteral("Time")), true);
    showAxis(m_pPlot->YAxisByName(QStringLiteral("Position")), true);
    showAxis(m_pPlot->YAxisByName(QStringLiteral("Pressure")), true);
}

void CStepTest::ShowPressureView(bool port2AbsentFlag)
{
    enterView(true, QStringLiteral("Pressure Vs Position"), port2AbsentFlag);
    showTrace("PvPPort1", checked(Port1Box));
    showTrace("PvPPort2", checked(Port2Box));
    showAxis(m_pPlot->XAxisByName(QStringLiteral("Position")), true);
    showAxis(m_pPlot->YAxisByName(QStringLiteral("Pressure")), true);
    showAxis(m_pPlot->XAxisByName(QStringLiteral("Time")), false);
    showAxis(m_pPlot->YAxisByName(QStringLiteral("Position")), false);
}

void CStepTest::OnCheckBox(int boxId)
{
    for (const BoxChannel& row : BoxChannels) {
        if (row.box != boxId)
            continue;
        const char* channel = m_PressureView ? row.pressureChannel : row.stepChannel;
        if (channel)
            OnCheckBoxChanged(m_pPlot, AutoString(channel), checked(boxId));
    }
}

// ---------------------------------------------------------------------------
// Save, Load, Print

void CStepTest::FillStepRecord()
{
    CStepTestReport& record = context().records().m_StepTestReport;
    record.m_strStartPosition = AutoString(settingText(StartEdit));
    record.m_strStopPosition = AutoString(settingText(StopEdit));
    record.m_strHoldTime = AutoString(settingText(HoldEdit));
    // The file keeps the day the result was recorded, however much later it is saved.
    record.m_strTestDate = AutoString(m_Result.date());
    // The actuator the result was recorded with: a run's as it started, a
    // loaded file's own, however the device is set since.
    const ResultActuator actuator = shownActuator();
    record.m_bSingleActing = actuator.singleActing ? 1 : 0;
    record.m_bPressureSensor = actuator.pressureSensor ? 1 : 0;
    // A loaded result is saved again under its own tag and unit; a run's tag
    // is taken before (OnSaveResults).
    if (m_Result.fromFile())
        return;
    record.m_nPressureUnit = shownUnits().pressure;
}

void CStepTest::ShowRecordSettings()
{
    const CStepTestReport& record = context().records().m_StepTestReport;
    setWindowText(StartEdit, record.m_strStartPosition.toQString());
    setWindowText(StopEdit, record.m_strStopPosition.toQString());
    setWindowText(HoldEdit, record.m_strHoldTime.toQString());
}

void CStepTest::ShowResultSettings()
{
    for (int edit : { StartEdit, StopEdit, HoldEdit })
        setWindowText(edit, settingText(edit));
}

void CStepTest::OnSaveResults()
{
    if (!hasResultFor(ResultUse::Save, m_Result.holdsResult(), "OnSaveResults"))
        return;
    if (m_Result.fromRun()) {
        const std::optional<QString> tag = runTagToSave(m_Result.runTag(), "OnSaveResults");
        if (!tag)
            return;
        context().records().m_StepTestReport.m_strTag = AutoString(*tag);
    }
    FillStepRecord();
    ResultModelChannel::write(m_pPlot, m_Result.modelToSave(data().DeviceType));
    context().records().m_StepTestReport.SaveStepTest(m_pPlot);
    // The timing follows the result shown, not a value typed for the next run.
    const auto setting = [this](int editId) { return float(settingNumber(editId)); };
    scalePlot(setting(StartEdit), setting(StopEdit), setting(HoldEdit));
}

void CStepTest::OnLoadResults()
{
    const CStepTestReport& record = context().records().m_StepTestReport;
    if (!context().records().m_StepTestReport.LoadStepTest(m_pPlot))
        return;
    ShowRecordSettings();
    m_Result.loaded(*this, { StartEdit, StopEdit, HoldEdit }, ResultModelChannel::read(m_pPlot),
        record.m_strTag.toQString(), record.m_strTestDate.toQString(),
        ResultActuator { record.m_bSingleActing != 0, record.m_bPressureSensor != 0 });
    ShowStepView(port2Absent());
    showResultStatus();
    setWindowText(ElapsedEdit, QString());
    setProgress(0);
}

void CStepTest::OnPrintReport()
{
    if (!hasResultFor(ResultUse::Print, m_Result.holdsResult(), "OnPrintReport"))
        return;
    ReportRecords& records = context().records();
    const QString folder = context().helpers().GetAppFolder();
    // A loaded result prints under the file's tag, a run under the tag its
    // Save names: the header carries it.
    const CReportHeader header = resultHeader("OnPrintReport");
    CStepTestReport& record = records.m_StepTestReport;
    // The actuator the result was recorded with, however the device is set since.
    const ResultActuator actuator = shownActuator();
    record.m_bSingleActing = actuator.singleActing ? 1 : 0;
    record.m_bPressureSensor = actuator.pressureSensor ? 1 : 0;
    record.m_strTestDate = AutoString(m_Result.date());
    record.m_strStartPosition = AutoString(settingText(StartEdit));
    record.m_strStopPosition = AutoString(settingText(StopEdit));
    record.m_strHoldTime = AutoString(settingText(HoldEdit));
    const QString definition = ReportDefinitionPath(folder, QStringLiteral("StepTestRept"), resultModel());
    GenerateStepTestReport(header, record, m_pPlot, m_pReport, m_pPrinter, AutoString(definition), this);
    ShowStepView(port2Absent());
}

#include "moc_CStepTest.cpp"
