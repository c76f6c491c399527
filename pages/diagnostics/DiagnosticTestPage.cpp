#include "DiagnosticTestPage.h"

#include "AppLog.h"
#include "ComparePageKit.h"
#include "DeviceData.h"
#include "DiagnosticTestRules.h"
#include "MiscAccessors.h"
#include "PageControls.h"
#include "PageHelpers.h"
#include "ReplyBytes.h"
#include "ReportHeaderFill.h"
#include "ReportRecords.h"
#include "TellboxImports.h"
#include "TestPageBoxes.h"
#include "TestPageControls.h"
#include "ValidityMark.h"

#include "core/DeviceTag.h"
#include "core/LostSamples.h"
#include "ui/Prompts.h"

#include <QProgressBar>

#include <algorithm>
#include <cmath>

namespace
{
// A 252 reply holds its four header bytes and twelve words before the status byte.
constexpr int SignatureBlockBytes = 4 + 24;
constexpr uint8_t TestRunningBit = 0x01;
// What the page says of a stop the device did not answer: in the status
// edit's width, and whole.
const QString StopNotAnswered = QStringLiteral("Stop not answered");
const QString StopNotAnsweredTold
    = QStringLiteral("The device did not answer the stop and may still be running the test: Stop sends it again.");
const QString StopRefused = QStringLiteral("Stop refused");
} // namespace

QString DiagnosticTestPage::stopNotTakenTold() const
{
    if (const std::optional<uint8_t> code = refusalOf(stopWrite()))
        return QStringLiteral("The device refused the stop (response code %1) and may still be running the test: "
                              "Stop sends it again.")
            .arg(*code);
    return StopNotAnsweredTold;
}

DiagnosticTestPage::DiagnosticTestPage(
    PageContext& context, const QString& name, int dialogId, int compareCode, RunControls run, QWidget* parent)
    : StripPage(context, name, dialogId, StripTimer::OnActivation, parent)
    , m_compareCode(compareCode)
    , m_run(std::move(run))
{
}

void DiagnosticTestPage::OnCompare()
{
    context().SelectPageCode(m_compareCode);
}

void DiagnosticTestPage::createReportControls(int reportHost, int reportId, int printerHost, int printerId)
{
    const TellboxImports& imports = context().imports();
    CreateTestPageControl(this, imports.CreateReportControl, reportHost, reportId, m_pReport, ControlWindow::Hidden);
    CreateTestPageControl(this, imports.CreatePrintControl, printerHost, printerId, m_pPrinter, ControlWindow::Hidden);
}

std::optional<uint8_t> DiagnosticTestPage::readTestStatus()
{
    const std::optional<uint8_t> status = context().misc().ReadMiscByte92();
    // A lost or misaddressed reply says nothing about the test: ask again at
    // the next tick.
    if (!status)
        return std::nullopt;
    data().TestStatus() = *status;
    // The device runs no test: none the program kept stands.
    if (!(*status & TestRunningBit)) {
        for (DeviceModes::Mode mode : { DeviceModes::Mode::StepTest, DeviceModes::Mode::RampTest,
                 DeviceModes::Mode::PartialStrokeTest })
            context().modes().ended(mode);
    }
    return status;
}

DeviceModes::Mode DiagnosticTestPage::testMode() const
{
    if (className() == QLatin1String("CStepTest"))
        return DeviceModes::Mode::StepTest;
    if (className() == QLatin1String("CRampTest"))
        return DeviceModes::Mode::RampTest;
    return DeviceModes::Mode::PartialStrokeTest;
}

std::optional<DeviceModes::Mode> DiagnosticTestPage::modeFollowedHere() const
{
    return m_TestRunning || m_DeviceMayRunTest ? std::optional(testMode()) : std::nullopt;
}

void DiagnosticTestPage::followTestLeftRunning(bool readNow)
{
    if (!m_DeviceMayRunTest || m_TestRunning) {
        killTimer(FollowTimerId);
        return;
    }
    // A stop the device did not answer leaves its test to end on the
    // device's own timer: the page reads its status until it says so.
    if (readNow && !followDeviceTest())
        return;
    every(FollowTimerId, FollowMs, "OnFollowDeviceTest", [this] { static_cast<void>(followDeviceTest()); });
}

bool DiagnosticTestPage::followDeviceTest()
{
    if (!m_DeviceMayRunTest || m_TestRunning) {
        killTimer(FollowTimerId);
        return false;
    }
    const std::optional<uint8_t> status = readTestStatus();
    if (!status || (*status & TestRunningBit)) {
        // The stop the device did not answer goes again until it does;
        // the page says the device may still run the test, told once.
        if (!context().modes().endOwed(testMode()))
            return true;
        if (!stopDeviceTest(m_LeftTest)) {
            for (const QString& write : stopWrites())
                writeShownTaken(write);
            return true;
        }
    }
    killTimer(FollowTimerId);
    m_DeviceMayRunTest = false;
    context().log().WriteLog(className() + QStringLiteral(": the device has ended the test it was still running"));
    RefreshStrip();
    showTestLeftRunningEnded();
    testLeftRunningEndedOnItsOwn();
    return false;
}

void DiagnosticTestPage::showTestLeftRunningEnded()
{
    // The run's own state, while it is the result shown (not a file loaded since).
    if (m_LeftTest == LeftTest::ShownRun && m_Result.fromRun())
        showRunState(withLostSamples(QStringLiteral("Stopped")));
    else
        setWindowText(m_run.statusEdit, QStringLiteral("Stopped"));
    showIdleButtons();
}

const QString DiagnosticTestPage::SilentStatus = QStringLiteral("No answer: test may still run");
const QString DiagnosticTestPage::SilentTold
    = QStringLiteral("The device does not answer and may still be running the test. Stop stays offered; the page "
                     "goes on with the run when the device answers again.");

const QString DiagnosticTestPage::LeaveWhileRunning
    = QStringLiteral("The test is still running. Leave and stop it? Yes: the test is stopped and what was read is "
                     "kept as a stopped run. No: you stay on this page.");
const QString DiagnosticTestPage::LeaveWhileResultRead
    = QStringLiteral("The test's result is still being read. Leave and stop it? Yes: the test is stopped and what "
                     "was read is kept as a stopped run. No: you stay on this page.");

bool DiagnosticTestPage::resultBeingRead() const
{
    // The read-out is what the status says while the blocks come in.
    return m_TestRunning && windowText(m_run.statusEdit).startsWith(QStringLiteral("Retrieving signature"));
}

bool DiagnosticTestPage::mayLeave()
{
    const bool reading = resultBeingRead();
    // A multi-test run belongs to its hub, which stops it as it is left.
    if ((!m_TestRunning && !reading) || context().multiTest().m_bMultiTestRunning)
        return true;
    // No is the default: a slip of the mouse or Enter alone keeps the run.
    const bool leave = Prompts::show(reading ? LeaveWhileResultRead : LeaveWhileRunning, context().MessageCaption(),
                           Prompts::Buttons::YesNo, Prompts::Icon::Question, this, Prompts::IdNo)
        == Prompts::IdYes;
    context().log().WriteLog(className()
        + (leave ? QStringLiteral(": left while the test ran, the test is stopped")
                 : QStringLiteral(": not left, the test goes on")));
    return leave;
}

void DiagnosticTestPage::watchSilence(double runSeconds, int pollMs)
{
    m_SilentPolls = 0;
    m_SilenceTold = false;
    const double silentMs = (std::max(runSeconds, 0.0) + SilenceMarginSeconds) * 1000.0;
    m_SilentPollLimit = std::max(1, int(std::ceil(silentMs / std::max(pollMs, 1))));
}

void DiagnosticTestPage::noteSilentPoll(int statusEdit)
{
    // Counted by polls, not by the clock: a poll that waits for its reply
    // only makes the silence longer before it is said.
    if (m_SilentPollLimit > 0 && ++m_SilentPolls >= m_SilentPollLimit) {
        setWindowText(statusEdit, SilentStatus);
        if (!m_SilenceTold) {
            m_SilenceTold = true;
            tell(SilentTold);
        }
    }
}

void DiagnosticTestPage::noteAnsweredPoll()
{
    if (m_SilentPollLimit > 0 && m_SilentPolls >= m_SilentPollLimit)
        context().log().WriteLog(className() + QStringLiteral(": the device answers again; the run goes on"));
    m_SilentPolls = 0;
}

std::optional<uint8_t> DiagnosticTestPage::endedTestStatus(int statusEdit, const QString& runningText)
{
    const std::optional<uint8_t> status = readTestStatus();
    if (!status) {
        noteSilentPoll(statusEdit);
        return std::nullopt;
    }
    noteAnsweredPoll();
    if (*status & TestRunningBit) {
        setWindowText(statusEdit, runningText);
        return std::nullopt;
    }
    return status;
}

std::optional<double> DiagnosticTestPage::checkSetting(const SettingField& field)
{
    return ValidityMark::checkField(this, field.edit, field.mark, field.range, *field.tip);
}

std::optional<std::vector<double>> DiagnosticTestPage::settingsForRun(
    std::initializer_list<SettingField> fields, const QString& test)
{
    std::vector<double> values;
    QStringList refused;
    // Every field is checked, so that each one that holds the run back shows
    // its mark, and the log names what each of them takes.
    for (const SettingField& field : fields) {
        const std::optional<double> value = checkSetting(field);
        if (!value)
            refused << ValidityMark::refusal(windowText(field.edit), field.range);
        values.push_back(value.value_or(0.0));
    }
    if (refused.isEmpty())
        return values;
    context().log().WriteLog(
        QStringLiteral("%1 %2 not started: %3").arg(className(), test, refused.join(QStringLiteral("; "))));
    updateStartButton();
    return std::nullopt;
}

double DiagnosticTestPage::layoutNumber(int edit) const
{
    return WindowNumber(control(edit)).value_or(0.0);
}

bool DiagnosticTestPage::checked(int boxId) const
{
    return ComparePageKit::isChecked(*this, boxId);
}

void DiagnosticTestPage::setChecked(int boxId, bool on)
{
    ComparePageKit::setChecked(*this, boxId, on);
}

QString DiagnosticTestPage::settingText(int editId) const
{
    return m_Result.text(*this, editId);
}

bool DiagnosticTestPage::showHeldSettings(MultiTest test, std::initializer_list<int> edits)
{
    return ShowHeldSettings(*this, m_Result, context().multiTest().heldSettings(test), edits);
}

bool DiagnosticTestPage::deviceSettingsAreOwn(uint8_t answeredType, uint16_t ownType) const
{
    const uint16_t startedHere = data().SettingsTestType;
    // A device that never ran a test keeps its block under 0: every test's,
    // until a start from here names the test that wrote it.
    if (answeredType == 0)
        return startedHere == 0 || startedHere == ownType;
    if (answeredType != DeviceSignatureType(ownType))
        return false;
    // The step and the partial stroke share a type: the last start from here
    // of either tells which wrote the block; a start of another test since
    // (a handheld's) leaves none to tell by, and the block is taken as it is.
    if (startedHere != 0 && DeviceSignatureType(startedHere) == answeredType)
        return startedHere == ownType;
    return true;
}

std::optional<DeviceData::SigSettingsBlock> DiagnosticTestPage::readOwnSettings(
    uint16_t ownType, std::initializer_list<int> edits)
{
    const auto settings = readWords(HartCommand::ReadSigSettings, &DeviceData::SigSettings);
    // The type comes with the block, from the same whole reply.
    const std::optional<uint8_t> answeredType = settings ? data().SigStatus : std::nullopt;
    m_OwnSettingsNotAnswered = !settings || !answeredType;
    if (settings && answeredType && deviceSettingsAreOwn(*answeredType, ownType))
        return *settings;
    for (int edit : edits)
        setWindowText(edit, QString());
    context().log().WriteLog(className()
        + (settings && answeredType ? QStringLiteral(" test settings are another test's: the settings are left empty")
                                    : QStringLiteral(" test settings not read: the settings are left empty")));
    return std::nullopt;
}

uint8_t DiagnosticTestPage::resultModel() const
{
    return m_Result.model(data().DeviceType);
}

ResultUnits DiagnosticTestPage::deviceUnits() const
{
    return m_Units.value_or(ResultUnits {});
}

void DiagnosticTestPage::readUnitsOnShowing()
{
    m_Units.reset();
    readUnitsAgain();
}

void DiagnosticTestPage::readUnitsAgain()
{
    if (!read(HartCommand::ReadUnits) || !data().Units)
        return;
    const DeviceData::UnitWords& given = *data().Units;
    ResultUnits units;
    units.pressure = given.PressureUnit;
    units.pressureLabel = given.PressureUnitLabel;
    units.travel = given.TravelUnit;
    units.travelLabel = given.TravelUnitLabel;
    m_Units = units;
}

std::optional<ResultActuator> DiagnosticTestPage::actuatorForRun(const QString& test)
{
    std::optional<ResultActuator> actuator = RunActuator::readForRun(context().misc());
    if (actuator)
        return actuator;
    setWindowText(m_run.statusEdit, RunActuator::notStartedShort());
    context().log().WriteLog(RunActuator::notStartedLog(className(), test));
    tell(RunActuator::notStartedText());
    if (context().multiTest().m_bMultiTestRunning)
        EndMultiTestStoppedByUser(context(), m_run.done, m_run.notStartedLine, DiagnosticCode, UserStop::StopButton);
    return std::nullopt;
}

ResultActuator DiagnosticTestPage::shownActuator() const
{
    return m_Result.actuator(RunActuator::lastGiven(data()));
}

MultiTestResultDevice DiagnosticTestPage::resultDevice() const
{
    MultiTestResultDevice device;
    device.model = resultModel();
    if (m_Result.fromFile()) {
        device.fileTag = m_Result.fileTag();
        device.modelKnown = m_Result.modelToSave(0) != 0;
    } else {
        device.runTag = m_Result.runTag();
    }
    const ResultActuator actuator = shownActuator();
    device.singleActing = actuator.singleActing;
    device.pressureSensor = actuator.pressureSensor;
    return device;
}

std::optional<QString> DiagnosticTestPage::runTagForHub(const std::optional<QString>& now)
{
    if (!m_Result.fromRun())
        return std::nullopt;
    return runTagToName(ResultUse::Print, m_Result.runTag(), now, "PrintMultiTestReport")
        .value_or(DeviceTagText::NotRead);
}

ResultUnits DiagnosticTestPage::shownUnits() const
{
    const ResultUnits* run = m_Result.runUnits();
    return run ? *run : deviceUnits();
}

CReportHeader DiagnosticTestPage::resultHeader(const char* handler)
{
    ReportRecords& records = context().records();
    FillReportHeader(records.m_ReportHeader, data(), context().dispatch());
    CReportHeader header = ShownResultHeader(m_Result, records.m_ReportHeader, data().DeviceType);
    if (m_Result.fromRun())
        header.m_strTag = AutoString(runTagToPrint(m_Result.runTag(), handler));
    return header;
}

// ---------------------------------------------------------------------------
// Channel boxes and the plot's axes

void DiagnosticTestPage::setUpChannelBoxes(bool plotMade, HiddenPort2 hidden)
{
    const ChannelBoxes& b = m_run.boxes;
    const auto checkAll = [this, &b] {
        for (int box : { b.position, b.command, b.relayCommand, b.relayPosition, b.port1, b.port2 })
            setChecked(box, true);
        enableControl(b.port1, true);
        enableControl(b.port2, true);
    };
    if (hidden == HiddenPort2::Unchecked)
        checkAll();
    if (data().IsK40()) {
        HideBoxAndCloseUp(this, b.port2, { b.relayCommand, b.relayPosition });
        if (plotMade)
            guard("OnInitialUpdate", [this] { showTrace("Port2", false); });
    }
    if (hidden == HiddenPort2::Checked)
        checkAll();
}

void DiagnosticTestPage::showPortTraces()
{
    const ChannelBoxes& b = m_run.boxes;
    enableControl(b.port1, true);
    showTrace("Port1", checked(b.port1));
    // The result's own actuator: a run keeps the port 2 it ran with. A box
    // the page took away for a valve without port 2 comes back ticked, as a
    // fresh page shows it, once a run has one; one the user unticked, or a
    // loaded file's, stays so.
    const bool port2 = resultModel() == 5 && !shownActuator().singleActing;
    const QWidget* box = control(b.port2);
    const bool wasOffered = box && box->isEnabled();
    enableControl(b.port2, port2);
    setChecked(b.port2, port2 && (checked(b.port2) || (!wasOffered && m_Result.fromRun())));
    showTrace("Port2", checked(b.port2));
}

void DiagnosticTestPage::scaleSignalAxes(
    const IPlotPtr& plot, double timeSpan, double positionMin, double positionSpan, double pressureSpan)
{
    const IPlotAxisPtr time = plot->XAxisByName(QStringLiteral("Time"));
    time->SetMin(0.0);
    time->SetSpan(timeSpan);
    const IPlotAxisPtr position = plot->YAxisByName(QStringLiteral("Position"));
    position->SetMin(positionMin);
    position->SetSpan(positionSpan);
    const IPlotAxisPtr pressure = plot->YAxisByName(QStringLiteral("Pressure"));
    pressure->SetMin(0.0);
    pressure->SetSpan(pressureSpan);
}

// ---------------------------------------------------------------------------
// Buttons, progress and elapsed time

void DiagnosticTestPage::updateStartButton()
{
    // A run, its read-out included, ends before another can start; nor does
    // one start beside a test the device may still run after a stop it did
    // not answer.
    enableControl(m_run.startButton, settingsAllowStart() && !m_TestRunning && !m_DeviceMayRunTest);
}

void DiagnosticTestPage::enableIdleButtons(bool enable)
{
    for (int id : m_run.idleButtons)
        enableControl(id, enable);
    // Start also waits for valid settings: a value typed during the run may
    // not be.
    if (enable)
        updateStartButton();
    else
        enableControl(m_run.startButton, false);
    // A test the device may still run is stopped from here too.
    enableControl(m_run.stopButton, !enable || m_DeviceMayRunTest);
}

void DiagnosticTestPage::showIdleButtons()
{
    enableIdleButtons(true);
}

void DiagnosticTestPage::setProgressRange(int last)
{
    if (auto* bar = controlAs<QProgressBar>(m_run.progressBar))
        bar->setRange(0, last);
}

void DiagnosticTestPage::setProgress(int value)
{
    if (auto* bar = controlAs<QProgressBar>(m_run.progressBar))
        bar->setValue(value);
}

void DiagnosticTestPage::countElapsedSeconds(int ms)
{
    m_ElapsedSeconds = 0;
    every(m_run.elapsedTimer, ms, "OnElapsedTime", [this] { onElapsed(); });
}

void DiagnosticTestPage::onElapsed()
{
    ++m_ElapsedSeconds;
    setWindowText(m_run.elapsedEdit, QString::number(m_ElapsedSeconds));
    if (!m_TestRunning)
        killTimer(m_run.elapsedTimer);
}

// ---------------------------------------------------------------------------
// Samples

void DiagnosticTestPage::plotAgainstTime(double t, const SignalSample& sample)
{
    // In the order each sample has always added to them.
    const std::pair<const char*, double SignalSample::*> channels[] = {
        { "Command", &SignalSample::command },
        { "Position", &SignalSample::position },
        { "Port1", &SignalSample::port1 },
        { "Port2", &SignalSample::port2 },
        { "ILCmd", &SignalSample::relayCommand },
        { "ILPOS", &SignalSample::relayPosition },
    };
    for (const auto& [name, value] : channels) {
        const bool port = value == &SignalSample::port1 || value == &SignalSample::port2;
        if ((!port || m_RunFullScale) && !std::isnan(sample.*value))
            addPoint(name, t, sample.*value);
    }
}

void DiagnosticTestPage::readPressureFullScale()
{
    const std::optional<float> fullScale = context().misc().ReadMiscLong69();
    m_PressureFullScale = fullScale ? std::optional<double>(*fullScale) : std::nullopt;
}

std::optional<double> DiagnosticTestPage::pressureFullScaleForRun(const QString& where)
{
    if (!m_PressureFullScale)
        readPressureFullScale();
    if (!m_PressureFullScale) {
        context().log().WriteLog(where + QStringLiteral(": pressure full scale not read, no port pressures plotted"));
        showPressuresNotPlotted(DiagnosticTestRules::PressuresNotLoggedFullScale);
        return std::nullopt;
    }
    // The full scale is in the device's pressure unit: a pressure of a unit
    // the device did not name is no value the run could show or save.
    if (!m_Units)
        readUnitsAgain();
    if (!m_Units) {
        context().log().WriteLog(where + QStringLiteral(": pressure unit not read, no port pressures plotted"));
        showPressuresNotPlotted(DiagnosticTestRules::PressuresNotLoggedUnit);
        return std::nullopt;
    }
    showPressuresNotPlotted(QString());
    return m_PressureFullScale;
}

void DiagnosticTestPage::showPressuresNotPlotted(const QString& why)
{
    // The run's pressures are read out after its end in the full scale and
    // unit of its start: without them the run has none, and the page says
    // so rather than leave the port boxes ticked over no trace.
    PageControls::setCaption(this, m_run.notPlottedText, why);
    if (why.isEmpty())
        return;
    for (int box : { m_run.boxes.port1, m_run.boxes.port2 })
        setChecked(box, false);
}

double DiagnosticTestPage::pressureAxisSpan() const
{
    return m_PressureFullScale.value_or(100.0);
}

DiagnosticTestPage::StartReadings DiagnosticTestPage::readStartReadings()
{
    StartReadings now;
    // The ports' first point only from a whole reply: one cut short, even
    // after the port words, is no answer, and the ports start with none
    // rather than with the pressures of an earlier read.
    if (const auto& pressures = readWords(HartCommand::ReadPressure, &DeviceData::Pressures)) {
        now.port1 = pressures->Port1Pressure;
        now.port2 = pressures->Port2Pressure;
    }
    MiscAccessors& misc = context().misc();
    if (const std::optional<float> relayCommand = misc.ReadMiscWord12())
        now.relayCommand = *relayCommand;
    if (const std::optional<float> relayPosition = misc.ReadMiscWord34())
        now.relayPosition = *relayPosition;
    return now;
}

std::optional<DiagnosticTestPage::SignatureBlock> DiagnosticTestPage::readSignatureBlock()
{
    const bool read252 = read(HartCommand::ReadSigData);
    const DeviceData& dd = data();
    if (!read252 || !dd.Reply || dd.Reply->size() < SignatureBlockBytes || !dd.SigData)
        return std::nullopt;
    // A block of a device that says a test is running holds no recorded
    // sample: the run read back has ended, and this is another's.
    if (dd.Reply->size() > SignatureBlockBytes && (uint8_t(dd.Reply->at(SignatureBlockBytes)) & TestRunningBit)) {
        m_SignatureGone = true;
        return std::nullopt;
    }
    const std::array<uint16_t, 12>& words = *dd.SigData;
    SignatureBlock block;
    for (size_t sample = 0; sample < block.size(); ++sample) {
        const auto word = [&](size_t k) { return int16_t(words[sample * 6 + k]); };
        block[sample] = { word(0), word(1), word(2), word(3), word(4), word(5) };
    }
    return block;
}

void DiagnosticTestPage::takeSamples(const std::optional<SignatureBlock>& block, const QString& where, int firstSample,
    const std::function<void(int sample, const SignatureWords& words)>& take,
    const std::function<void(int sample)>& lose)
{
    if (m_SignatureGone) {
        // This block and every one the device would still have served.
        const int blocksLeft = std::max(SignatureBlocks - m_BlocksRead, 1);
        const int samples = blocksLeft * int(std::tuple_size_v<SignatureBlock>);
        context().log().WriteLog(QStringLiteral("%1: the device runs a test another master started; the run's "
                                                "signature is gone, samples %2 to %3 left empty")
                                     .arg(where)
                                     .arg(firstSample)
                                     .arg(firstSample + samples - 1));
        m_BlocksRead = SignatureBlocks;
        m_SamplesLost += samples;
        for (int k = 0; k < samples; ++k)
            lose(firstSample + k);
        setWindowText(m_run.statusEdit, withLostSamples(QStringLiteral("Retrieving signature")));
        return;
    }
    ++m_BlocksRead;
    if (!block) {
        context().log().WriteLog(QStringLiteral("%1: block not read, samples %2 and %3 left empty")
                                     .arg(where)
                                     .arg(firstSample)
                                     .arg(firstSample + 1));
        const int samples = int(std::tuple_size_v<SignatureBlock>);
        m_SamplesLost += samples;
        for (int k = 0; k < samples; ++k)
            lose(firstSample + k);
        // The user sees the loss as it happens, not only in the log.
        setWindowText(m_run.statusEdit, withLostSamples(QStringLiteral("Retrieving signature")));
        return;
    }
    m_SamplesTaken += int(block->size());
    for (size_t k = 0; k < block->size(); ++k)
        take(firstSample + int(k), (*block)[k]);
    if (m_SamplesLost > 0)
        setWindowText(m_run.statusEdit, withLostSamples(QStringLiteral("Retrieving signature")));
}

void DiagnosticTestPage::plotLostSample(double t)
{
    const double none = std::numeric_limits<double>::quiet_NaN();
    // The channels a sample feeds, in plotAgainstTime's order; the ports only
    // where the run plots them at all.
    const std::pair<const char*, bool> channels[] = { { "Command", false }, { "Position", false }, { "Port1", true },
        { "Port2", true }, { "ILCmd", false }, { "ILPOS", false } };
    for (const auto& [name, port] : channels) {
        if (!port || m_RunFullScale)
            addPoint(name, t, none);
    }
}

QString DiagnosticTestPage::withLostSamples(const QString& text) const
{
    if (m_SamplesLost == 0)
        return text;
    return DiagnosticTestRules::lostSamplesStatus(text, m_SamplesLost);
}

// ---------------------------------------------------------------------------
// Completion and Stop

void DiagnosticTestPage::showResultStatus()
{
    // A test the device may still run, begun by a start it did not answer,
    // is said before the result shown; a run's own stop not answered is its state.
    const bool unansweredStart = m_DeviceMayRunTest && m_LeftTest == LeftTest::UnansweredStart;
    QString status = unansweredStart ? StopNotAnswered : m_Result.statusText();
    // A file saved with gaps says so as it is loaded, from what it holds;
    // a note of the run it replaced is gone with it.
    if (m_Result.fromFile())
        PageControls::setCaption(this, m_run.notPlottedText, QString());
    if (!unansweredStart && m_Result.fromFile()) {
        if (const int lost = LostSamplesIn(resultPlot()).file1; lost > 0)
            status = DiagnosticTestRules::lostSamplesStatus(QStringLiteral("File"), lost);
    }
    setWindowText(m_run.statusEdit, status);
    // Shown again while the device may still run a test of the page's: the
    // page follows it, and Start waits for its end.
    if (m_DeviceMayRunTest && !m_TestRunning) {
        enableControl(m_run.stopButton, true);
        updateStartButton();
        // What the device does now is read at once, not a period later.
        followTestLeftRunning(/*readNow=*/true);
    }
}

void DiagnosticTestPage::showRunState(const QString& statusText)
{
    setWindowText(m_run.statusEdit, statusText);
    m_Result.ended(statusText);
}

void DiagnosticTestPage::completeRun(const QString& statusText)
{
    m_TestRunning = false;
    m_SilentPollLimit = 0;
    showRunState(withLostSamples(statusText));
    // A run whose every sample was lost recorded nothing of its own: its
    // start point is made of its settings, not read. It is no result, as a
    // run stopped before its first reading.
    if (m_Result.fromRun() && !runRecordedAnything())
        m_Result.recordedNothing();
    showIdleButtons();
    if (context().multiTest().m_bMultiTestRunning)
        HandBackToMultiTest(context(), m_run.done, m_run.completedLine, DiagnosticCode);
}

bool DiagnosticTestPage::sendSignatureStop()
{
    data().SignatureType = 0;
    return write(HartCommand::SendSigStart);
}

bool DiagnosticTestPage::stopDeviceTest()
{
    return stopDeviceTest(LeftTest::ShownRun);
}

bool DiagnosticTestPage::stopDeviceTest(LeftTest test)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (endTestOnDevice()) {
            m_DeviceMayRunTest = false;
            context().modes().ended(testMode());
            return true;
        }
        const std::optional<uint8_t> status = readTestStatus();
        if (status && !(*status & TestRunningBit)) {
            context().log().WriteLog(
                className() + QStringLiteral(": the stop was not answered; the device runs no test"));
            // The status shows the test stopped, as the device says it is.
            writeShownTaken(stopWrite());
            m_DeviceMayRunTest = false;
            return true;
        }
    }
    context().log().WriteLog(
        className() + QStringLiteral(": the stop was not answered; the device may still be running the test"));
    // A test left by an unanswered start stays that test when a later stop
    // goes unanswered too.
    if (!m_DeviceMayRunTest)
        m_LeftTest = test;
    m_DeviceMayRunTest = true;
    context().modes().endNotAnswered(testMode());
    return false;
}

bool DiagnosticTestPage::stopTestLeftRunning()
{
    if (!m_DeviceMayRunTest)
        return false;
    const bool stopped = stopDeviceTest(m_LeftTest);
    // The strip shows the device as it is now, in or out of a test.
    RefreshStrip();
    if (!stopped) {
        tell(stopNotTakenTold());
        return true;
    }
    showTestLeftRunningEnded();
    return true;
}

DiagnosticTestPage::NotAnswered DiagnosticTestPage::startNotAnswered(StartOf start)
{
    const bool reverse = start == StartOf::ReverseRamp;
    const QString notAnswered = reverse
        ? QStringLiteral("Reverse ramp not started: the device did not answer its start")
        : QStringLiteral("Test not started: the device did not answer the start");
    const QString status = reverse ? QStringLiteral("Reverse not answered") : QStringLiteral("Start not answered");
    // A device that refused the start answered it: it began nothing, and
    // there is nothing to stop.
    if (const std::optional<uint8_t> code = refusalOf(HartCommand::SendSigStart)) {
        context().modes().ended(testMode());
        return { reverse ? QStringLiteral("Reverse refused") : QStringLiteral("Start refused"),
            (reverse ? QStringLiteral("Reverse ramp not started: the device refused its start (response code %1).")
                     : QStringLiteral("Test not started: the device refused the start (response code %1)."))
                .arg(*code) };
    }
    // A device that says it runs no test never took the start.
    const std::optional<uint8_t> testStatus = readTestStatus();
    if (testStatus && !(*testStatus & TestRunningBit))
        return { status, notAnswered + QLatin1Char('.') };
    // One that runs a test, or does not say, may have taken it with its
    // reply lost: the test is ended, as no run of the page's follows it.
    startMayHaveBeenTaken();
    const QString test = reverse ? QStringLiteral("ramp") : QStringLiteral("test");
    // A ramp's way back is part of the run shown; a start of the run's own
    // left the result shown as it was.
    if (stopDeviceTest(reverse ? LeftTest::ShownRun : LeftTest::UnansweredStart)) {
        // A ramp's way back ends its run with the way recorded: a count of
        // its lost samples follows the status, which leaves no room to say
        // more than which start went unanswered.
        return { reverse ? status : status + QStringLiteral("; stopped"),
            notAnswered + QStringLiteral(". The %1 it may have begun was stopped.").arg(test) };
    }
    return {
        StopNotAnswered,
        notAnswered
            + QStringLiteral(", nor the stop sent after it, and may be running the %1: Stop sends it again.").arg(test)
    };
}

void DiagnosticTestPage::tell(const QString& told)
{
    // A multi-test run lists how each test ended in its hub.
    if (context().multiTest().m_bMultiTestRunning) {
        tellThroughTheHub(told);
        return;
    }
    context().log().WriteLog(className() + QStringLiteral(": ") + told);
    tellBox(told);
}

void DiagnosticTestPage::beginTestMode()
{
    // Taken with its reply lost, a start runs the test all the same.
    context().modes().begun(testMode(), [this] { return stopDeviceTest(m_LeftTest); });
}

bool DiagnosticTestPage::sendStart(const QString& test)
{
    beginTestMode();
    if (write(HartCommand::SendSigStart)) {
        // The device runs this start's test, whatever it ran before.
        m_DeviceMayRunTest = false;
        return true;
    }
    context().log().WriteLog(QStringLiteral("%1 %2 not started: SendSigStart %3")
                                 .arg(className(), test, notTakenWord(HartCommand::SendSigStart)));
    const NotAnswered said = startNotAnswered(StartOf::Run);
    setWindowText(m_run.statusEdit, said.status);
    // A test the start may have begun, which did not answer its stop either,
    // is stopped from here, and no other starts beside it.
    enableControl(m_run.stopButton, m_DeviceMayRunTest);
    updateStartButton();
    followTestLeftRunning();
    // The strip shows the device as it is now, in or out of a test.
    RefreshStrip();
    tell(said.told);
    if (context().multiTest().m_bMultiTestRunning)
        EndMultiTestStoppedByUser(context(), m_run.done, m_run.notStartedLine, DiagnosticCode, UserStop::StopButton);
    return false;
}

void DiagnosticTestPage::endStoppedRun(UserStop how, bool deviceStopped)
{
    if (deviceStopped) {
        stopRun(how);
        return;
    }
    // The status says it first: while the box is open the page must not
    // still call the run in progress. A multi-test run, which the stop ends,
    // lists it in the hub rather than in a box.
    const bool inMultiTest = context().multiTest().m_bMultiTestRunning;
    const bool refused = refusalOf(stopWrite()).has_value();
    const QString told = stopNotTakenTold();
    stopRun(how, refused ? StopRefused : StopNotAnswered);
    if (how != UserStop::LeavingPage)
        followTestLeftRunning();
    tellUnlessInMultiTest(told, inMultiTest);
}

void DiagnosticTestPage::tellUnlessInMultiTest(const QString& told, bool inMultiTest)
{
    if (inMultiTest)
        tellThroughTheHub(told);
    else
        tell(told);
}

void DiagnosticTestPage::stopRun(UserStop how, const QString& statusText)
{
    m_TestRunning = false;
    m_SilentPollLimit = 0;
    showRunState(withLostSamples(statusText));
    if (m_Result.fromRun() && !runRecordedAnything())
        m_Result.recordedNothing();
    showIdleButtons();
    if (context().multiTest().m_bMultiTestRunning)
        EndMultiTestStoppedByUser(context(), m_run.done, m_run.stoppedLine, DiagnosticCode, how);
}

#include "moc_DiagnosticTestPage.cpp"
