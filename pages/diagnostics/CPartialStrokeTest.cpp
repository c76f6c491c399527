#include "CPartialStrokeTest.h"

#include "AppLog.h"
#include "CommandDispatch.h"
#include "DeviceData.h"
#include "MiscAccessors.h"
#include "MultiTestRun.h"
#include "PageHelpers.h"
#include "PartialStrokeRules.h"
#include "ReportDefinitionPath.h"
#include "ReportHeaderFill.h"
#include "ReportRecords.h"
#include "TellboxImports.h"
#include "TestPageControls.h"
#include "TestPageHandBack.h"
#include "ValidityMark.h"

#include "automation/DeviceWords.h"
#include "automation/NumberText.h"
#include "core/PlotChannelHelpers.h"
#include "core/ResultFile.h"
#include "partial_stroke/PstReport.h"
#include "ui/TransactionScope.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace
{
using namespace PartialStrokeRules;
using P = CPartialStrokeTest;

constexpr uint8_t TestRunningBit = 0x01;
constexpr uint8_t SignatureCompleteBit = 0x20;
constexpr uint8_t ContinuousStrokeBit = 0x02;

// Each box and the channel it shows.
struct BoxChannel {
    int box;
    const char* channel;
};
constexpr BoxChannel BoxChannels[] = {
    { P::PositionBox, "Position" },
    { P::CommandBox, "Command" },
    { P::Port1Box, "Port1" },
    { P::Port2Box, "Port2" },
    { P::RelayCommandBox, "ILCmd" },
    { P::RelayPositionBox, "ILPOS" },
};

// The settings edits, their marks and what each accepts, in the order of
// the page's validity flags.
const DiagnosticTestPage::SettingField SettingRows[] = {
    { P::StartEdit, P::StartMark, PositionRange, &PositionTip },
    { P::StopEdit, P::StopMark, PositionRange, &PositionTip },
    { P::TimeToTargetEdit, P::TimeToTargetMark, TimeToTargetRange, &TimeToTargetTip },
    { P::DurationEdit, P::DurationMark, DurationRange, &DurationTip },
};

const QString PressureUnitPrinted = QStringLiteral("Kg/sq.cm");
const QString PressureUnitShown = QStringLiteral("Kg/cm²");
} // namespace

CPartialStrokeTest::CPartialStrokeTest(PageContext& context, QWidget* parent)
    : DiagnosticTestPage(context, QStringLiteral("CPartialStrokeTest"), DialogId, CompareCode,
        runControls<CPartialStrokeTest>(0, 0, &MultiTestRun::m_bPSTDone, QStringLiteral("PST completed"),
            QStringLiteral("PST stopped"), QStringLiteral("PST not started")),
        parent)
{
    buildPage(Template);
}

// ---------------------------------------------------------------------------
// Initial update

void CPartialStrokeTest::OnInitialUpdate()
{
    StripPage::OnInitialUpdate();
    const TellboxImports& imports = context().imports();
    createReportControls(ReportHost, ReportId, PrinterHost, PrinterId);
    CreateTestPageControl(this, imports.CreatePlotControl, PlotFrame, PlotId, m_pPlot, ControlWindow::Added);
    if (m_pPlot)
        guard("OnInitialUpdate", [this] { setUpPlot(m_pPlot); });
    showQuestion(false);
    setUpChannelBoxes(bool(m_pPlot), HiddenPort2::Unchecked);
    setToolTips(StripToolTips);
    setToolTips(ToolTips);
    connectHandlers();
    registerWithMultiTest();
    declareDeviceGroups();
}

void CPartialStrokeTest::declareDeviceGroups()
{
    // No group is read again while a run or its signature's retrieval goes
    // on: their polls and read-out are the device's only exchanges then.
    auto runGoesOn = [this] { return runOrMultiTestGoesOn() || m_Retrieving; };
    addDeviceGroup({ "the pressure unit and full scale", StripTimerId,
        [this] {
            readUnitsOnShowing();
            readPressureFullScale();
            if (!context().multiTest().m_bMultiTestRunning && !m_Result.fromFile())
                showPressureUnit();
        },
        [this] { return !unitsRead() || !pressureFullScale(); }, {}, {}, runGoesOn });
    // A choice the user is asked to confirm is left as it stands.
    addDeviceGroup({ "the continuous stroke test choice", StripTimerId, [this] { ReadContinuousStrokeState(); },
        [this] { return !m_ConfigByteRead; }, {}, [this] { return questionShown(); }, runGoesOn });
    addDeviceGroup({ "the test settings", StripTimerId, [this] { showTestSettings(); },
        [this] { return m_SettingsNotRead && !m_Result.fromFile() && !m_Result.fromRun(); },
        { StartEdit, StopEdit, TimeToTargetEdit, DurationEdit }, {}, runGoesOn });
}

void CPartialStrokeTest::connectHandlers()
{
    for (const SettingField& row : SettingRows) {
        const int edit = row.edit;
        onTextChanged(edit, "CheckSetting", [this, edit] { CheckSetting(edit); });
    }
    onClicked(StartButton, "StartPartialStrokeTest", [this] { StartPartialStrokeTest(); });
    onClicked(StopButton, "StopPartialStrokeTest", [this] { StopPartialStrokeTest(); });
    onClicked(RetrieveButton, "StartSignatureRetrieval", [this] { StartSignatureRetrieval(); });
    onClicked(LoadButton, "OnLoad", [this] { OnLoad(); });
    onClicked(SaveButton, "SavePstFile", [this] { SavePstFile(); });
    onClicked(PrintButton, "OnPrintReport", [this] { OnPrintReport(); });
    onClicked(CompareButton, "OnCompare", [this] { OnCompare(); });
    onClicked(EnableRadio, "OnContinuousRadio", [this] { OnContinuousRadio(EnableRadio); });
    onClicked(DisableRadio, "OnContinuousRadio", [this] { OnContinuousRadio(DisableRadio); });
    onClicked(YesButton, "OnContinuousYes", [this] { OnContinuousYes(); });
    onClicked(NoButton, "OnContinuousNo", [this] { OnContinuousNo(); });
    for (const BoxChannel& row : BoxChannels) {
        const int box = row.box;
        onClicked(box, "OnCheckBox", [this, box] { OnCheckBox(box); });
    }
}

void CPartialStrokeTest::registerWithMultiTest()
{
    MultiTestPage hand;
    hand.Save = [this] { guard("SavePstFile", [this] { SavePstFile(); }); };
    hand.plot = [this] { return m_pPlot; };
    hand.recordedNothing = [this] { return m_Result.fromRun() && !m_Result.holdsResult(); };
    hand.ResetView = [this] { guard("ShowChannels", [this] { showChannelsAsBoxes(); }); };
    // The unit as the page's own report prints it.
    hand.reportTexts = [this] {
        const QString unit = windowText(PressureUnitLabel);
        return QStringList { settingText(StartEdit), settingText(StopEdit), settingText(TimeToTargetEdit),
            settingText(DurationEdit), windowText(BreakAwayTimeEdit), windowText(BreakAwayPressureEdit),
            unit == PressureUnitShown ? PressureUnitPrinted : unit, windowText(TimeToTargetResultEdit),
            windowText(ResultEdit) };
    };
    hand.resultDevice = [this] { return resultDevice(); };
    hand.resultDate = [this] { return m_Result.date(); };
    hand.runTagToPrint = [this](const std::optional<QString>& now) { return runTagForHub(now); };
    context().multiTest().registerPage(MultiTest::PartialStroke, std::move(hand));
}

void CPartialStrokeTest::setUpPlot(const IPlotPtr& plot)
{
    const TellboxImports& imports = context().imports();
    if (imports.ConfigurePSTPlotControl)
        imports.ConfigurePSTPlotControl(plot);
    plot->XAxisByName(QStringLiteral("Time"))->SetTitle(QStringLiteral("Time [ms]"));
    context().records().m_PSTReport.SetupPSTPlotChannels(plot);
    plot->ClearAllData();
}

// ---------------------------------------------------------------------------
// Page contract

void CPartialStrokeTest::ActivatePage()
{
    StripPage::ActivatePage();
    setButtons(Buttons::Idle);
    if (!context().multiTest().m_bMultiTestRunning && !m_Result.fromFile())
        setWindowText(StatusEdit, QStringLiteral("Reading test settings"));
    showDeviceGroups();
    if (context().multiTest().m_bMultiTestRunning) {
        // The hub laid the settings this run sends before it showed the page.
        const DeviceData::SigSettingsRequestWords& laid = data().SigSettingsRequest;
        ShowSignatureSettings(laid.Floats, laid.Word);
        StartPartialStrokeTest();
    } else if (m_Result.fromFile()) {
        showResultStatus();
    } else {
        PreparePlot();
        showResultStatus();
        // Its read gives way with the groups': the next showing offers it.
        GiveWay::run([this] { offerUnreadSignature(); });
    }
}

void CPartialStrokeTest::offerUnreadSignature()
{
    if (!m_SignatureUnread)
        return;
    // Another test started or stopped since (every start and stop goes out
    // with its type) has taken the device's signature.
    if (data().SignatureType != PartialStrokeType) {
        dropUnreadSignature();
        return;
    }
    // The device still holds it: its test is over and its signature not yet
    // read out to the end. A lost reply offers nothing this time.
    const std::optional<uint8_t> status = readTestStatus();
    if (!status)
        return;
    if (*status & (TestRunningBit | SignatureCompleteBit)) {
        dropUnreadSignature();
        return;
    }
    // The plot laid out for the run's signature, whatever the edits hold.
    scalePlot(settingNumber(DurationEdit), float(settingNumber(StartEdit)), float(settingNumber(StopEdit)));
    setWindowText(StatusEdit, QStringLiteral("Test completed"));
    setButtons(Buttons::Completed);
}

void CPartialStrokeTest::dropUnreadSignature()
{
    m_SignatureUnread = false;
    m_RunResults.reset();
    // The run's figures go with its signature: beside a plot that will never
    // hold the run they would judge nothing the page shows. Its settings stay,
    // as the page's last run.
    for (int id : { BreakAwayTimeEdit, BreakAwayPressureEdit, TimeToTargetResultEdit, ResultEdit })
        setWindowText(id, QString());
    // Nor does the status line still call it completed.
    showRunState(QString());
    // A run left with neither figures nor samples recorded nothing.
    if (m_Result.fromRun() && !runRecordedAnything())
        m_Result.recordedNothing();
}

void CPartialStrokeTest::startMayHaveBeenTaken()
{
    if (!m_SignatureUnread)
        return;
    dropUnreadSignature();
    enableControl(RetrieveButton, false);
}

void CPartialStrokeTest::showResultSettings()
{
    for (int edit : { StartEdit, StopEdit, TimeToTargetEdit, DurationEdit })
        setWindowText(edit, settingText(edit));
}

void CPartialStrokeTest::StopTimers()
{
    StripPage::StopTimers();
    for (int id : { StripTimerId, ProgressTimerId, RetrievalTimerId })
        killTimer(id);
    // Leaving the page ends a running test or retrieval on the device too.
    if (m_TestRunning || m_Retrieving || deviceMayRunTest())
        guard("StopPartialStrokeTest", [this] { stopTest(UserStop::LeavingPage); });
    // A loaded file stays on the page until a run or another load replaces it.
}

void CPartialStrokeTest::showTestSettings()
{
    m_SettingsNotRead = false;
    if (context().multiTest().m_bMultiTestRunning || m_Result.fromFile())
        return;
    ReadSignatureSettings();
    // The run shown keeps its own settings beside it: the device's are
    // those of whatever test ran last (another page's, in a multi-test run).
    bool othersShown = true;
    if (m_Result.fromRun())
        showResultSettings();
    else
        othersShown
            = showHeldSettings(MultiTest::PartialStroke, { StartEdit, StopEdit, TimeToTargetEdit, DurationEdit });
    m_SettingsNotRead = ownSettingsNotAnswered() && !othersShown;
    SetPstPlotAxes();
}

void CPartialStrokeTest::ReadSignatureSettings()
{
    // Settings another kind of test wrote since leave the edits as they
    // were: the page never offers them as its own.
    if (const auto settings
        = readOwnSettings(PartialStrokeType, { StartEdit, StopEdit, TimeToTargetEdit, DurationEdit }))
        ShowSignatureSettings(settings->Floats, settings->Word);
}

void CPartialStrokeTest::ShowSignatureSettings(const std::array<float, 4>& floats, uint16_t timeToTarget)
{
    setWindowText(StartEdit, NumberText::fromFloat(floats[0]));
    setWindowText(StopEdit, NumberText::fromFloat(floats[1]));
    setWindowText(DurationEdit, NumberText::fromFloat(floats[3]));
    setWindowText(TimeToTargetEdit, NumberText::fromDouble(timeToTarget * 0.01));
}

// ---------------------------------------------------------------------------
// Settings edits and buttons

void CPartialStrokeTest::CheckSetting(int editId)
{
    for (size_t k = 0; k < std::size(SettingRows); ++k) {
        if (SettingRows[k].edit == editId)
            m_SettingValid[k] = checkSetting(SettingRows[k]).has_value();
    }
    updateStartButton();
}

bool CPartialStrokeTest::settingsAllowStart() const
{
    bool all = true;
    for (bool valid : m_SettingValid)
        all = all && valid;
    // The signature retrieval is part of the run.
    return all && !m_Retrieving;
}

void CPartialStrokeTest::setButtons(Buttons group)
{
    enableIdleButtons(group == Buttons::Idle || group == Buttons::Completed);
    enableControl(RetrieveButton, group == Buttons::Completed);
}

void CPartialStrokeTest::showIdleButtons()
{
    setButtons(Buttons::Idle);
}

// ---------------------------------------------------------------------------
// Test run

void CPartialStrokeTest::StartPartialStrokeTest()
{
    const std::optional<std::vector<double>> settings = settingsForRun(
        { SettingRows[0], SettingRows[1], SettingRows[2], SettingRows[3] }, QStringLiteral("partial stroke test"));
    if (!settings)
        return;
    const double start = (*settings)[0];
    const double stop = (*settings)[1];
    const double timeToTarget = (*settings)[2];
    const double duration = (*settings)[3];
    // Its range keeps the time to target inside its word of hundredths.
    const std::optional<uint16_t> timeToTargetWord = DeviceWords::toU16(timeToTarget, 100);
    if (!timeToTargetWord) {
        context().log().WriteLog(QStringLiteral(
            "CPartialStrokeTest StartPartialStrokeTest not started: the time to target is past its word"));
        return;
    }
    MultiTestRun& multi = context().multiTest();
    // A loaded file stays the page's result until a run really starts.
    if (!multi.m_bMultiTestRunning && !userAllowsMovement(context().MessageCaption()))
        return;
    const std::optional<ResultActuator> actuator = actuatorForRun(QStringLiteral("partial stroke test"));
    if (!actuator)
        return;
    const std::optional<double> fullScale
        = pressureFullScaleForRun(QStringLiteral("CPartialStrokeTest StartPartialStrokeTest"));
    std::optional<QString> runTag = readRunTag("StartPartialStrokeTest");
    DeviceData& dd = data();
    dd.SigSettingsRequest.Floats[0] = float(start);
    dd.SigSettingsRequest.Floats[1] = float(stop);
    // The duration goes as whole seconds, the time to target in hundredths.
    dd.SigSettingsRequest.Floats[3] = static_cast<float>(std::trunc(float(duration)));
    dd.SigSettingsRequest.Word = *timeToTargetWord;
    dd.SignatureType = PartialStrokeType;
    // Only a start the device answered is a run: without one the page keeps
    // the result it shows (a loaded file, or a signature still to retrieve)
    // and says so.
    if (!sendStart(QStringLiteral("partial stroke test")))
        return;
    // Nothing of a run before goes on beside this one.
    killTimer(RetrievalTimerId);
    m_Retrieving = false;
    m_SignatureUnread = false;
    m_Result.ran(
        *this, { StartEdit, StopEdit, TimeToTargetEdit, DurationEdit }, data().DeviceType, deviceUnits(), *actuator);
    startRunRecord(fullScale, std::move(runTag));
    // The run's record starts empty: the device's last results are another run's.
    m_RunResults.reset();
    setButtons(Buttons::Running);
    for (int id : { StatusEdit, BreakAwayTimeEdit, BreakAwayPressureEdit, TimeToTargetResultEdit, ResultEdit })
        setWindowText(id, QString());
    PreparePlot();
    m_pPlot->ClearAllData();
    m_TestRunning = true;
    m_SampleIndex = 0;
    setProgressRange(LastProgress);
    setProgress(0);
    setWindowText(StatusEdit, QStringLiteral("Test started"));
    watchSilence(testSpan(duration), PollMs);
    every(ProgressTimerId, PollMs, "PollPstProgress", [this] { PollPstProgress(); });
    RefreshStrip();
}

void CPartialStrokeTest::PollPstProgress()
{
    const std::optional<uint8_t> ended = endedTestStatus(StatusEdit, QStringLiteral("Test in progress"));
    RefreshStrip();
    if (!ended)
        return;
    killTimer(ProgressTimerId);
    ReadPstResults();
    showRunState(QStringLiteral("Test completed"));
    m_TestRunning = false;
    m_SignatureUnread = true;
    setButtons(Buttons::Completed);
    if (context().multiTest().m_bMultiTestRunning)
        StartSignatureRetrieval();
}

void CPartialStrokeTest::ReadPstResults()
{
    const auto& pst = readWords(HartCommand::ReadPstInfo, &DeviceData::PstInfo);
    if (!pst) {
        context().log().WriteLog(QStringLiteral("CPartialStrokeTest ReadPstResults: no 175 reply, results not shown"));
        return;
    }
    // The run's results as the device gave them at its end: Save keeps these,
    // whatever the device reads later.
    m_RunResults = RunResults { pst->Result, pst->Values[2] };
    setWindowText(BreakAwayTimeEdit, deviceTimeText(pst->Values[0]));
    // Its pressure is a count of the full scale the device answered with for
    // this run, none without an answer.
    const std::optional<double>& fullScale = runFullScale();
    setWindowText(BreakAwayPressureEdit,
        devicePressureText(
            pst->Values[0], pst->Values[1], fullScale ? std::optional<float>(float(*fullScale)) : std::nullopt));
    setWindowText(TimeToTargetResultEdit, deviceTimeText(pst->Values[2]));
    setWindowText(ResultEdit, resultText(pst->Result));
}

void CPartialStrokeTest::StopPartialStrokeTest()
{
    stopTest(UserStop::StopButton);
}

void CPartialStrokeTest::stopTest(UserStop how)
{
    if (!m_TestRunning && !m_Retrieving && stopTestLeftRunning())
        return;
    killTimer(ProgressTimerId);
    m_TestRunning = false;
    const bool stopped = stopDeviceTest();
    killTimer(RetrievalTimerId);
    m_Retrieving = false;
    m_SignatureUnread = false;
    // The strip shows the device out of its signature mode at once, not one
    // strip period later.
    RefreshStrip();
    endStoppedRun(how, stopped);
}

bool CPartialStrokeTest::endTestOnDevice()
{
    // The stop goes out without a time to target, yet the device keeps the
    // one the test started with: the run's own settings stay laid as they
    // were sent, for the hub to know what a stopped run left.
    const uint16_t timeToTarget = data().SigSettingsRequest.Word;
    const bool answered = sendSignatureStop();
    data().SigSettingsRequest.Word = timeToTarget;
    return answered;
}

void CPartialStrokeTest::StartSignatureRetrieval()
{
    killTimer(ProgressTimerId);
    killTimer(RetrievalTimerId);
    m_Retrieving = true;
    // The device serves the signature once, block after block: a retrieval
    // cut short cannot be begun again.
    m_SignatureUnread = false;
    m_SampleIndex = 0;
    beginReadOut();
    setProgress(0);
    setWindowText(StatusEdit, QString());
    setButtons(Buttons::Retrieving);
    setWindowText(StatusEdit, QStringLiteral("Retrieve started"));
    every(
        RetrievalTimerId, PollMs, "RetrievalStep", [this] { RetrievalStep(); }, FirstBlockMs);
}

void CPartialStrokeTest::RetrievalStep()
{
    // The status the last reply left: every block carries its own, so the
    // read-out ends on the tick after the block that says it was the last.
    // A block unanswered says nothing: the read-out goes on.
    const std::optional<uint8_t> status = data().SignatureStatus();
    // The device holds no more blocks than its count: a read-out whose last
    // block never says so (every one lost, or none of a run) ends there.
    const bool last = status && (*status & SignatureCompleteBit);
    if (!last && !allBlocksRead()) {
        if (!m_Retrieving) {
            killTimer(RetrievalTimerId);
            return;
        }
        setWindowText(StatusEdit, QStringLiteral("Retrieving signature"));
        ReadPstSignatureBlock();
        // Another master's test took the signature: the rest is lost, and
        // the retrieval ends without another read.
        if (!signatureGone())
            return;
    } else if (!last)
        context().log().WriteLog(QStringLiteral(
            "CPartialStrokeTest: every block of the signature read, none said it was the last; retrieval ended"));
    killTimer(RetrievalTimerId);
    m_Retrieving = false;
    // A read-out that took no sample leaves the plot as it was before it:
    // the run's figures without a signature, which Save keeps and Load takes
    // back, rather than channels of nothing but gaps, which no Load takes.
    // Nor does it say it retrieved a signature.
    if (samplesTaken() == 0)
        m_pPlot->ClearAllData();
    completeRun(samplesTaken() == 0 ? QStringLiteral("Signature not retrieved") : QStringLiteral("Signature retrieved"));
}

void CPartialStrokeTest::addPoint(const char* channel, double x, double y)
{
    GetDispatchDriverIPlotXChannelByName(m_pPlot, AutoString(channel))->AddXY(x, y);
}

void CPartialStrokeTest::ReadPstSignatureBlock()
{
    takeSamples(
        readSignatureBlock(), QStringLiteral("CPartialStrokeTest ReadPstSignatureBlock"), m_SampleIndex,
        [this](int sample, const SignatureWords& words) {
            const double fullScale = runFullScale().value_or(0.0);
            // Its pressures scale in one product, as the partial stroke page always has.
            const auto percent = [](int16_t word) { return DiagnosticTestRules::percentOf(word); };
            const auto pressure = [fullScale](int16_t word) { return word * fullScale * 0.0001; };
            plotAgainstTime(sample * m_SampleInterval, scaled(words, percent, pressure));
        },
        [this](int sample) { plotLostSample(sample * m_SampleInterval); });
    m_SampleIndex += 2;
    setProgress(std::min(m_SampleIndex, LastProgress));
}

// ---------------------------------------------------------------------------
// The plot

void CPartialStrokeTest::showTrace(const char* name, bool shown)
{
    OnCheckBoxChanged(m_pPlot, AutoString(name), shown);
}

void CPartialStrokeTest::showChannelsAsBoxes()
{
    for (const BoxChannel& row : BoxChannels)
        showTrace(row.channel, checked(row.box));
}

void CPartialStrokeTest::PreparePlot()
{
    showPortTraces();
    SetPstPlotAxes();
    showPressureUnit();
}

void CPartialStrokeTest::showPressureUnit()
{
    // The run shown keeps the unit its pressures were recorded in.
    const QString unit = shownUnits().pressureLabel;
    const IPlotAxisPtr pressure = m_pPlot->YAxisByName(QStringLiteral("Pressure"));
    pressure->SetTitle(pressureAxisTitle(unit));
    pressure->SetSpan(pressureAxisSpan());
    setWindowText(PressureUnitLabel, unit);
}

void CPartialStrokeTest::SetPstPlotAxes()
{
    scalePlot(layoutNumber(DurationEdit), float(layoutNumber(StartEdit)), float(layoutNumber(StopEdit)));
}

void CPartialStrokeTest::scalePlot(double duration, float start, float stop)
{
    m_TestSpan = testSpan(duration);
    m_SampleInterval = sampleIntervalMs(m_TestSpan);
    m_PositionAxisMin = positionAxisMinimum(start, stop);
    scaleSignalAxes(m_pPlot, m_TestSpan * 1000.0, m_PositionAxisMin, 110.0 - m_PositionAxisMin, pressureAxisSpan());
}

void CPartialStrokeTest::OnCheckBox(int boxId)
{
    for (const BoxChannel& row : BoxChannels) {
        if (row.box == boxId)
            showTrace(row.channel, checked(boxId));
    }
}

// ---------------------------------------------------------------------------
// Continuous stroke test

void CPartialStrokeTest::showQuestion(bool shown)
{
    for (int id : { QuestionText, YesButton, NoButton })
        showControl(id, shown);
}

bool CPartialStrokeTest::questionShown() const
{
    const QWidget* question = control(QuestionText);
    return question && !question->isHidden();
}

void CPartialStrokeTest::setRadios(bool enabled)
{
    setChecked(enabled ? EnableRadio : DisableRadio, true);
    setChecked(enabled ? DisableRadio : EnableRadio, false);
}

void CPartialStrokeTest::clearRadios()
{
    // Radios of one group never leave both unchecked on their own.
    for (int id : { EnableRadio, DisableRadio }) {
        auto* radio = controlAs<QAbstractButton>(id);
        if (!radio)
            continue;
        QButtonGroup* group = radio->group();
        const bool exclusive = group ? group->exclusive() : radio->autoExclusive();
        if (group)
            group->setExclusive(false);
        else
            radio->setAutoExclusive(false);
        radio->setChecked(false);
        if (group)
            group->setExclusive(exclusive);
        else
            radio->setAutoExclusive(exclusive);
    }
}

void CPartialStrokeTest::ReadContinuousStrokeState()
{
    const std::optional<uint8_t> byte = context().misc().ReadMiscByte28();
    m_ConfigByteRead = byte.has_value();
    // Without the device's answer neither choice is the device's: the one an
    // earlier showing left may since have been changed elsewhere.
    if (byte) {
        data().ConfigByte28 = *byte;
        setRadios((*byte & ContinuousStrokeBit) != 0);
    } else {
        clearRadios();
    }
    showQuestion(false);
}

void CPartialStrokeTest::OnContinuousRadio(int radioId)
{
    m_PendingCstAnswer = radioId;
    setWindowText(QuestionText,
        radioId == EnableRadio ? QStringLiteral("Do you want to Enable?") : QStringLiteral("Do you want to Disable?"));
    showQuestion(true);
}

void CPartialStrokeTest::OnContinuousYes()
{
    if (m_PendingCstAnswer != EnableRadio && m_PendingCstAnswer != DisableRadio)
        return;
    const bool enable = m_PendingCstAnswer == EnableRadio;
    showQuestion(false);
    // The byte read on showing may have been changed elsewhere since (its
    // other bits by another page or master): only this bit is the user's.
    // Without the byte as the device holds it now the write would change its
    // other bits too, so it is read again at each Yes, and nothing is sent
    // without its answer.
    const std::optional<uint8_t> held = context().misc().ReadMiscByte28();
    if (!held) {
        m_ConfigByteRead = false;
        writeNotSent(QStringLiteral("WriteMiscByte28"), QStringLiteral("no Read_Misc 0x28 reply"));
        clearRadios();
        tellBox(ContinuousStrokeNotSent.arg(enable ? QStringLiteral("enabled") : QStringLiteral("disabled")));
        return;
    }
    DeviceData& dd = data();
    dd.ConfigByte28 = enable ? uint8_t(*held | ContinuousStrokeBit) : uint8_t(*held & ~ContinuousStrokeBit);
    if (context().misc().WriteMiscByte28(dd.ConfigByte28)) {
        setRadios(enable);
        return;
    }
    // Whether the device took it is not known, unless it refused it: the
    // radios show what it says it holds, or no choice, and the user is told.
    ReadContinuousStrokeState();
    tellWriteNotTaken("OnContinuousYes", QStringLiteral("Write_Misc_cmd of byte 0x28"),
        enable ? QStringLiteral("the enabling of the continuous stroke test")
               : QStringLiteral("the disabling of the continuous stroke test"),
        m_ConfigByteRead ? ContinuousStrokeShown : DeviceHoldsNotRead);
}

const QString CPartialStrokeTest::ContinuousStrokeNotSent
    = QStringLiteral("The continuous stroke test was not %1: the device did not answer the read of its setting, "
                     "so nothing was sent. The choice shows none until the device answers: choose again to send it "
                     "once more.");

const QString CPartialStrokeTest::ContinuousStrokeShown
    = QStringLiteral("The choice now shows what the device holds: choose again to send it once more.");

void CPartialStrokeTest::OnContinuousNo()
{
    if (m_PendingCstAnswer != EnableRadio && m_PendingCstAnswer != DisableRadio)
        return;
    // Back to what the device said, or to no choice when it said nothing.
    if (m_ConfigByteRead)
        setRadios((data().ConfigByte28 & ContinuousStrokeBit) != 0);
    else
        clearRadios();
    showQuestion(false);
}

// ---------------------------------------------------------------------------
// Load, Save, Print, Compare

void CPartialStrokeTest::OnLoad()
{
    CPSTReport& record = context().records().m_PSTReport;
    if (!record.LoadPST(m_pPlot))
        return;
    m_SignatureUnread = false;
    // The run whose signature was still on the device is no longer shown:
    // reading it back now would add it to the loaded file's curves.
    enableControl(RetrieveButton, false);
    // The settings as the file has them, so that saving the loaded test
    // again keeps them (Save stores what the edits show).
    setWindowText(StartEdit, record.m_strStartPosition.toQString());
    setWindowText(StopEdit, record.m_strStopPosition.toQString());
    setWindowText(TimeToTargetEdit, record.m_strTimeToTarget.toQString());
    setWindowText(DurationEdit, record.m_strTestDuration.toQString());
    // A figure the run did not reach shows as it did after the run: empty.
    const auto figure = [](const AutoString& stored, const auto& text) {
        return stored.toQString().trimmed().isEmpty() ? QString() : text(NumberText::toDouble(stored.toQString()));
    };
    setWindowText(BreakAwayTimeEdit, figure(record.m_strBreakAwayTime, loadedTimeText));
    setWindowText(BreakAwayPressureEdit,
        loadedPressureText(record.m_strBreakAwayPressure.toQString(), record.m_strBreakAwayTime.toQString(),
            record.m_strResult.toQString()));
    setWindowText(TimeToTargetResultEdit, figure(record.m_strTimeToTargetResult, loadedTimeText));
    setWindowText(ResultEdit, record.m_strResult.toQString());
    // The unit as the run that recorded the file showed it: the file keeps its code.
    setWindowText(PressureUnitLabel, DevicePressureUnitLabel(record.m_nPressureUnit));
    m_Result.loaded(*this, { StartEdit, StopEdit, TimeToTargetEdit, DurationEdit }, ResultModelChannel::read(m_pPlot),
        record.m_strTag.toQString(), record.m_strTestDate.toQString(),
        ResultActuator { record.m_bSingleActing != 0, record.m_bPressureSensor != 0 });
    // The port 2 box as the file's own device had a port 2: none for a file
    // of the smaller model or of a single-acting valve.
    showPortTraces();
    // The axes the file's own run was laid out on: a file without points
    // would otherwise show the last run's.
    scalePlot(settingNumber(DurationEdit), float(settingNumber(StartEdit)), float(settingNumber(StopEdit)));
    showChannelsAsBoxes();
    showResultStatus();
    setProgress(0);
}

void CPartialStrokeTest::fillRecordFromPage()
{
    CPSTReport& record = context().records().m_PSTReport;
    record.m_strStartPosition = AutoString(settingText(StartEdit));
    record.m_strStopPosition = AutoString(settingText(StopEdit));
    record.m_strTimeToTarget = AutoString(settingText(TimeToTargetEdit));
    record.m_strTestDuration = AutoString(settingText(DurationEdit));
    // The file keeps the day the result was recorded, however much later it is saved.
    record.m_strTestDate = AutoString(m_Result.date());
    // A pressure the page shows empty (the run did not reach it) or as a dash
    // (the device measured none) is saved as no value, not as 0.00.
    record.m_strBreakAwayPressure = AutoString(savedPressureText(windowText(BreakAwayPressureEdit)));
    record.m_strBreakAwayTime = AutoString(savedTimeText(windowText(BreakAwayTimeEdit)));
    record.m_strResult = AutoString(windowText(ResultEdit).trimmed());
    const QString targetShown = windowText(TimeToTargetResultEdit);
    const bool targetEmpty = targetShown.trimmed().isEmpty();
    // The actuator the result was recorded with: a run's as it started, a
    // loaded file's own, however the device is set since.
    const ResultActuator actuator = shownActuator();
    record.m_bSingleActing = actuator.singleActing ? 1 : 0;
    record.m_bPressureSensor = actuator.pressureSensor ? 1 : 0;
    if (m_Result.fromFile()) {
        // A loaded result is saved again under its own tag, unit and result
        // code; its time to target is the one the file brought.
        if (showsNoValue(targetShown))
            record.m_strTimeToTargetResult = AutoString(QStringLiteral("655.35"));
        else if (targetEmpty)
            record.m_strTimeToTargetResult = AutoString(QString());
        return;
    }
    record.m_nPressureUnit = shownUnits().pressure;
    // The result code and time to target the run ended with; none when it
    // reported none.
    record.m_nResult = m_RunResults ? m_RunResults->code : 0;
    if (!m_RunResults || targetEmpty) {
        record.m_strTimeToTargetResult = AutoString(QString());
        record.m_strResult = AutoString(QString());
    } else {
        record.m_strTimeToTargetResult
            = AutoString(showsNoValue(targetShown) ? QStringLiteral("655.35")
                                                   : NumberText::format("%5.2f", m_RunResults->timeToTarget * 0.01));
    }
}

void CPartialStrokeTest::SavePstFile()
{
    if (!hasResultFor(ResultUse::Save, m_Result.holdsResult(), "SavePstFile"))
        return;
    if (m_Result.fromRun()) {
        const std::optional<QString> tag = runTagToSave(m_Result.runTag(), "SavePstFile");
        if (!tag)
            return;
        context().records().m_PSTReport.m_strTag = AutoString(*tag);
    }
    fillRecordFromPage();
    ResultModelChannel::write(m_pPlot, m_Result.modelToSave(data().DeviceType));
    context().records().m_PSTReport.SavePST(m_pPlot);
    // The signature of the result shown may still be read back, at the run's
    // own sample interval.
    scalePlot(settingNumber(DurationEdit), float(settingNumber(StartEdit)), float(settingNumber(StopEdit)));
}

void CPartialStrokeTest::OnPrintReport()
{
    if (!hasResultFor(ResultUse::Print, m_Result.holdsResult(), "OnPrintReport"))
        return;
    ReportRecords& records = context().records();
    const QString folder = context().helpers().GetAppFolder();
    // A loaded result prints under the file's tag, a run under the tag its
    // Save names: the header carries it.
    const CReportHeader header = resultHeader("OnPrintReport");
    CPSTReport& record = records.m_PSTReport;
    record.m_strTestDate = AutoString(m_Result.date());
    const std::pair<AutoString*, int> shown[] = { { &record.m_strStartPosition, StartEdit },
        { &record.m_strStopPosition, StopEdit }, { &record.m_strTimeToTarget, TimeToTargetEdit },
        { &record.m_strTestDuration, DurationEdit }, { &record.m_strBreakAwayTime, BreakAwayTimeEdit },
        { &record.m_strBreakAwayPressure, BreakAwayPressureEdit },
        { &record.m_strTimeToTargetResult, TimeToTargetResultEdit }, { &record.m_strResult, ResultEdit } };
    for (const auto& [member, id] : shown)
        *member = AutoString(settingText(id));
    const QString unit = windowText(PressureUnitLabel);
    record.m_strBreakAwayUnit = AutoString(unit == PressureUnitShown ? PressureUnitPrinted : unit);
    const QString definition = ReportDefinitionPath(folder, QStringLiteral("PSTestRept"), resultModel());
    // Every channel the test can have goes into the picture.
    showTrace("Port1", true);
    // Port 2 as the result was recorded: a single-acting actuator has none.
    const bool port2 = resultModel() == 5 && !shownActuator().singleActing;
    if (port2)
        showTrace("Port2", true);
    for (const char* name : { "Position", "Command", "ILPOS", "ILCmd" })
        showTrace(name, true);
    GeneratePSTReport(header, record, m_pPlot, m_pReport, m_pPrinter, AutoString(definition), this);
    // Printing changes nothing on the page: the status, the settings typed
    // and a loaded file stay as they were; only the channels go back to the boxes.
    showChannelsAsBoxes();
}

#include "moc_CPartialStrokeTest.cpp"
