#include "CRampTest.h"
#include "CRampTestTables.h"

#include "AppLog.h"
#include "CSigDataStorage.h"
#include "DeviceData.h"
#include "MultiTestRun.h"
#include "PageHelpers.h"
#include "TestPageHandBack.h"

#include "automation/NumberText.h"

#include <cmath>
#include <limits>

using namespace RampTestRules;
using namespace RampTestPage;

namespace
{
using SignalSample = DiagnosticTestPage::SignalSample;

// The channels that take one sample in each direction: opening, closing.
struct DirectionChannel {
    const char* opening;
    const char* closing;
};
} // namespace

// ---------------------------------------------------------------------------
// Start, poll, retrieval, reverse, completion and Stop

void CRampTest::setRampButtonsRunning()
{
    enableIdleButtons(false);
    for (int id : { StatusEdit, ElapsedEdit, SpringRateEdit, SpringInitialEdit, SpringFinalEdit })
        setWindowText(id, QString());
}

void CRampTest::StartRampTest()
{
    MultiTestRun& multi = context().multiTest();
    const std::optional<std::vector<double>> settings = settingsForRun(
        { SettingFields[0], SettingFields[1], SettingFields[2], SettingFields[3] }, QStringLiteral("ramp test"));
    if (!settings)
        return;
    if (!multi.m_bMultiTestRunning && !userAllowsMovement(context().MessageCaption()))
        return;
    const std::optional<ResultActuator> actuator = actuatorForRun(QStringLiteral("ramp test"));
    if (!actuator)
        return;
    const std::optional<double> fullScale = pressureFullScaleForRun(QStringLiteral("CRampTest StartRampTest"));
    std::optional<QString> runTag = readRunTag("StartRampTest");
    DeviceData& dd = data();
    const double start = (*settings)[0];
    const double stop = (*settings)[1];
    const double hold = (*settings)[2];
    const double duration = (*settings)[3];
    auto& f = dd.SigSettingsRequest.Floats;
    f[0] = float(start);
    f[1] = float(stop);
    f[2] = float(duration);
    f[3] = float(hold);
    dd.SigSettingsRequest.Word = 0;
    dd.SignatureType = RampSignatureType;
    // The run's own ends, which a stop carries back.
    m_RunStart = f[0];
    m_RunStop = f[1];
    // Only a start the device answered is a run: without one the page keeps
    // the result it shows and says so.
    if (!sendStart(QStringLiteral("ramp test")))
        return;
    setRampButtonsRunning();
    // Nothing of a run before goes on beside this one.
    killTimer(RetrievalTimerId);
    m_Result.ran(*this, { StartEdit, StopEdit, HoldEdit, DurationEdit }, data().DeviceType, deviceUnits(), *actuator);
    startRunRecord(fullScale, std::move(runTag));
    m_RunBidirectional = checked(BidirectionalBox);
    m_Bidirectional = checked(BidirectionalBox);
    dd.RampBidirectional = m_Bidirectional ? 1 : 0;
    PrepareRampPlot();
    ShowRampTestView(viewFlag());
    m_pPlot->ClearAllData();
    context().sigData().Clear();
    m_TestRunning = true;
    m_Reverse = false;
    setProgress(0);
    setWindowText(StatusEdit, QStringLiteral("Test started"));
    // One way of the ramp lasts its hold, its duration and a second more.
    watchSilence(hold + duration + 1.0, StepMs);
    every(PollTimerId, StepMs, "PollRampStatus", [this] { pollRampStatus(); });
    countElapsedSeconds(StepMs);
    seedRampChannels(start);
    RefreshStrip();
}

namespace
{
// The channels of one sample in each direction, X as each row says.
enum class XOf { Position, Command };
struct DirectionRow {
    DirectionChannel names;
    XOf x;
    double SignalSample::*y;
};
const DirectionRow DirectionRows[] = {
    { { "PvPPort1", "PvPPort1_2" }, XOf::Position, &SignalSample::port1 },
    { { "PvPPort2", "PvPPort2_2" }, XOf::Position, &SignalSample::port2 },
    { { "PosnvCmdOpen", "PosnvCmdClose" }, XOf::Command, &SignalSample::position },
    { { "Port1vCmdOpen", "Port1vCmdClose" }, XOf::Command, &SignalSample::port1 },
    { { "Port2vCmdOpen", "Port2vCmdClose" }, XOf::Command, &SignalSample::port2 },
    { { "ILCmdvCmdOpen", "ILCmdvCmdClose" }, XOf::Command, &SignalSample::relayCommand },
    { { "ILPosnvCmdOpen", "ILPosnvCmdClose" }, XOf::Command, &SignalSample::relayPosition },
};
} // namespace

void CRampTest::plotSample(double t, const SignalSample& sample)
{
    plotAgainstTime(t, sample);
    const bool opening = m_Direction == Opening;
    for (const DirectionRow& row : DirectionRows) {
        const bool port = row.y == &SignalSample::port1 || row.y == &SignalSample::port2;
        const double x = row.x == XOf::Position ? sample.position : sample.command;
        // The first sample has no position: no point against it either.
        if ((port && !runFullScale()) || std::isnan(sample.*row.y) || std::isnan(x))
            continue;
        addPoint(opening ? row.names.opening : row.names.closing, x, sample.*row.y);
    }
}

void CRampTest::plotLostRampSample(double t)
{
    plotLostSample(t);
    // Against command and position the curve breaks there too, each on the
    // channels a sample feeds: a line across the gap would show a path the
    // valve was never recorded on.
    const double none = std::numeric_limits<double>::quiet_NaN();
    const bool opening = m_Direction == Opening;
    for (const DirectionRow& row : DirectionRows) {
        const bool port = row.y == &SignalSample::port1 || row.y == &SignalSample::port2;
        if (port && !runFullScale())
            continue;
        addPoint(opening ? row.names.opening : row.names.closing, none, none);
    }
}

void CRampTest::seedRampChannels(double start)
{
    plotSample(0.0, startSampleOfFullScale(start));
    m_SampleIndex = 1;
    setProgress(0);
}

void CRampTest::pollRampStatus()
{
    if (!endedTestStatus(StatusEdit, QStringLiteral("Signature in progress")))
        return;
    killTimer(PollTimerId);
    // The device has left its signature mode: the strip says so now, not at
    // its next period while the signature is read.
    RefreshStrip();
    m_SampleIndex = 1;
    every(RetrievalTimerId, StepMs, "ReadRampSignatureBlock", [this] { retrievalStep(); });
}

void CRampTest::retrievalStep()
{
    if (m_SampleIndex < SamplesPerDirection) {
        readRampSignatureBlock();
        if (!signatureGone())
            return;
    }
    killTimer(RetrievalTimerId);
    // Another master's test took the signature: the rest of it is lost, and
    // no way back starts, whose start would stop that test.
    if (m_Bidirectional && !signatureGone()) {
        m_Bidirectional = false;
        context().log().WriteLog(QStringLiteral("Reverse ramp started"));
        startReverseRamp();
        return;
    }
    completeRampRun();
}

void CRampTest::readRampSignatureBlock()
{
    const int block = m_SampleIndex + (m_Reverse ? SamplesPerDirection : 0);
    const std::optional<SignatureBlock> samples = readSignatureBlock();
    context().log().WriteLog(className() + QStringLiteral(": retrieving signature block ") + QString::number(block));
    setWindowText(StatusEdit, QStringLiteral("Retrieving signature"));
    takeSamples(
        samples, QStringLiteral("CRampTest ReadRampSignatureBlock"), block,
        [this](int sample, const SignatureWords& words) {
            const SignalSample values = scaledOfFullScale(words);
            plotSample(sample * m_Base.sampleInterval, values);
            // Nothing reads the rows back; their values are kept at zero.
            int status = 0;
            if (m_Direction == Opening)
                context().sigData().AddOpenDataRow(values.position, 0.0, 0.0, status);
            else
                context().sigData().AddCloseDataRow(values.position, 0.0, 0.0, status);
        },
        // Every curve breaks where the sample is none.
        [this](int sample) { plotLostRampSample(sample * m_Base.sampleInterval); });
    m_SampleIndex += 2;
    setProgress(block);
}

void CRampTest::startReverseRamp()
{
    m_Reverse = true;
    beginReadOut();
    DeviceData& dd = data();
    dd.SigSettingsRequest.Floats[0] = m_RunStop;
    dd.SigSettingsRequest.Floats[1] = m_RunStart;
    dd.SigSettingsRequest.Word = 0;
    dd.SignatureType = RampSignatureType;
    // The way forward ended the test the program kept; the valve ramps back
    // under a test of its own.
    beginTestMode();
    if (!write(HartCommand::SendSigStart)) {
        // The reverse ramp did not start: the run ends with the ramp it
        // recorded one way, as a run stopped there, and finds no spring.
        context().log().WriteLog(QStringLiteral("CRampTest reverse ramp not started: SendSigStart %1")
                                     .arg(notTakenWord(HartCommand::SendSigStart)));
        const NotAnswered said = startNotAnswered(StartOf::ReverseRamp);
        killTimer(ElapsedTimerId);
        for (int id : { SpringRateEdit, SpringInitialEdit, SpringFinalEdit })
            setWindowText(id, NoSpringValue);
        RefreshStrip();
        // The status first: the box must not stand beside a run still said to go on.
        const bool inMultiTest = context().multiTest().m_bMultiTestRunning;
        stopRun(UserStop::StopButton, said.status);
        tellUnlessInMultiTest(said.told, inMultiTest);
        return;
    }
    m_Direction = m_Direction == Opening ? Closing : Opening;
    setWindowText(StatusEdit, QStringLiteral("Reverse ramp started"));
    watchSilenceAgain();
    m_TestRunning = true;
    m_SampleIndex = 0;
    every(PollTimerId, StepMs, "PollRampStatus", [this] { pollRampStatus(); });
    // The valve ramps back under the signature mode again, as the strip shows.
    RefreshStrip();
}

void CRampTest::restoreRampSettings()
{
    if (data().RampBidirectional != 1)
        return;
    // The device has ended its ramp: what the stop carries is the run's ends
    // for its next settings read, which shows what it holds. A stop not
    // answered is sent again, as every stop is.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (endTestOnDevice())
            return;
    }
    // Taken with its reply lost, it put the ends back all the same: the
    // device's settings say.
    const auto& held = readWords(HartCommand::ReadSigSettings, &DeviceData::SigSettings);
    if (held && held->Floats[0] == m_RunStart && held->Floats[1] == m_RunStop) {
        context().log().WriteLog(
            QStringLiteral("CRampTest: SendSigStart (stop) not answered; the device holds the run's ends"));
        writeShownTaken(HartCommand::SendSigStart);
        return;
    }
    context().log().WriteLog(
        QStringLiteral("CRampTest: SendSigStart (stop) not answered; the device may keep the reverse ramp's ends"));
    // The next showing offers the device's settings as the ramp's: the user
    // is told they are not the ends the run was started with.
    const QString notAnswered
        = QStringLiteral("The device did not answer the stop that puts the ramp's start and stop back: ");
    tell(held ? notAnswered
                + QStringLiteral("its test settings hold start %1 % and stop %2 %.")
                      .arg(NumberText::fromFloat(held->Floats[0]), NumberText::fromFloat(held->Floats[1]))
              : notAnswered + QStringLiteral("its test settings may keep the way back's."));
}

bool CRampTest::endTestOnDevice()
{
    // The run's own ends go with the stop: after a reverse ramp swapped them,
    // the device keeps the forward ones for the next settings read.
    DeviceData& dd = data();
    dd.SigSettingsRequest.Floats[0] = m_RunStart;
    dd.SigSettingsRequest.Floats[1] = m_RunStop;
    dd.SigSettingsRequest.Word = 0;
    return sendSignatureStop();
}

void CRampTest::completeRampRun()
{
    killTimer(RetrievalTimerId);
    killTimer(PollTimerId);
    const AppLog& log = context().log();
    if (m_Reverse) {
        m_Reverse = false;
        log.WriteLog(QStringLiteral("Bi-directional signature is completed."));
        RunRampAnalysis();
        // A stop now would end another master's test, which has replaced the
        // settings the way back left.
        if (!signatureGone())
            restoreRampSettings();
        setWindowText(StatusEdit, QStringLiteral("Bi-directional signature is completed"));
    } else {
        // One way finds no spring: the fields show it as its file and its
        // report do.
        for (int id : { SpringRateEdit, SpringInitialEdit, SpringFinalEdit })
            setWindowText(id, NoSpringValue);
    }
    log.WriteLog(QStringLiteral("signature is completed"));
    killTimer(ElapsedTimerId);
    // The whole signature is read: the bar stays full beside the elapsed
    // time the run took.
    setProgress(m_Base.lastProgress);
    completeRun(QStringLiteral("Test completed"));
}

void CRampTest::StopRampTest()
{
    stopRampRun(UserStop::StopButton);
}

void CRampTest::stopRampRun(UserStop how)
{
    if (!m_TestRunning && stopTestLeftRunning())
        return;
    // The device ends its ramp, so the valve follows its command again; the
    // signature is not read. The elapsed time counts once more and then ends
    // itself.
    for (int id : { RetrievalTimerId, PollTimerId, StripTimerId })
        killTimer(id);
    const bool stopped = stopDeviceTest();
    // The strip shows the device out of its signature mode at once, not one
    // strip period later; the page stays shown after its Stop, so its strip
    // goes on from there.
    RefreshStrip();
    if (how == UserStop::StopButton)
        armStripTimer(RefreshMs);
    // A run ended before its analysis found no spring: the fields say so as
    // its file, its Load and its report do.
    for (int id : { SpringRateEdit, SpringInitialEdit, SpringFinalEdit })
        setWindowText(id, NoSpringValue);
    endStoppedRun(how, stopped);
}
