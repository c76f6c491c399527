// An HDRL run gives the device back the control mode and command it found
// at Start. A status read the device did not answer leaves them unknown: the
// run does not start and writes nothing, rather than put back a mode or
// command an earlier read left when it ends.
#include "HDRLTestPageTest.h"

#include "HubHandBack.h"
#include "SimTestHooks.h"
#include "GivenStatus.h"

#include <string>

namespace
{

enum class Way { Lost, NoData, CutShort, OtherCommand };
const struct {
    const char* name;
    Way way;
} Ways[] = {
    { "lost", Way::Lost },
    { "a reply of no data", Way::NoData },
    { "a reply cut after the command words", Way::CutShort },
    { "a reply for another command", Way::OtherCommand },
};

void lose202(SimulatedPositioner& device, Way way)
{
    SimFaults& faults = SimTestHooks::faults(device);
    switch (way) {
    case Way::Lost:
        faults.inject(SimFault::NoResponse, 1, 202);
        break;
    case Way::NoData:
        faults.inject(SimFault::ShortReply, 1, 202, 4);
        break;
    case Way::CutShort:
        // Mode, digital command and command whole; the rest cut off.
        faults.inject(SimFault::ShortReply, 1, 202, 4 + 5);
        break;
    case Way::OtherCommand:
        faults.inject(SimFault::WrongEcho, 1, 202);
        break;
    }
}

const QString NotStartedLine = QStringLiteral("CHDRLTest HDRL test not started: the control mode was not read");

} // namespace

TEST_F(HDRLTestPageTest, AStatusNotAnsweredAtStartStartsNoRunAndWritesNothing)
{
    for (const char* path : { K90Path, K40Path }) {
        for (const auto& way : Ways) {
            SCOPED_TRACE(std::string(path) + ", " + way.name);
            showPage(path);
            // The device under digital command at 62.5 %, read so by the strip.
            driveDigitally(6250);
            clock().advance(2000);
            // Then at 40 %: the data block still holds 62.5 % from the read before.
            data().StatusRequest.ControlMode = 0x40;
            data().StatusRequest.DigitalCommand = 4000;
            EXPECT_TRUE(app().dispatch().DispatchWrite(HartCommand::WriteStatus));
            givenStatus(data()).DigitalCommand = 6250;
            device(path).clearRequests();
            lose202(device(path), way.way);
            const qsizetype logged = logTexts().count(NotStartedLine);
            hdrl().setWindowText(CHDRLTest::SettlingEdit, QStringLiteral("6"));
            prompts().answerMessage(Prompts::IdYes,
                QStringLiteral("The following procedure will cause closure member movement. Do you wish to continue?"));
            // The page has no status of its own: a box says why nothing moves.
            prompts().answerMessage(Prompts::IdOk, QStringLiteral("Test not started: the device did not answer"));
            hdrl().OnStart();
            EXPECT_EQ(prompts().pendingAnswers(), 0);
            EXPECT_FALSE(hdrl().running());
            EXPECT_TRUE(framesOf(203, path).isEmpty()) << framesOf(203, path).join(", ").toStdString();
            EXPECT_EQ(logTexts().count(NotStartedLine) - logged, 1);
            EXPECT_EQ(channel("Position")->Count(), 0);
            EXPECT_TRUE(enabled(CHDRLTest::StartButton));
            clock().advance(20000);
            EXPECT_TRUE(framesOf(203, path).isEmpty()) << "nothing started later either";

            // Answered, the run starts and ends by giving back the 40 % it found.
            startTest();
            ASSERT_TRUE(hdrl().running());
            runToCompletion();
            const QStringList writes = framesOf(203, path);
            ASSERT_EQ(writes.size(), 26);
            EXPECT_EQ(writes.back(), QStringLiteral("CB 03 40 0F A0"));
            m_app.reset();
            SimTestHooks::reset();
        }
    }
}

TEST_F(HDRLTestPageTest, AStatusNotAnsweredInAMultiTestRunEndsTheRunWithoutMovingTheValve)
{
    for (const char* path : { K90Path, K40Path }) {
        for (const auto& way : Ways) {
            SCOPED_TRACE(std::string(path) + ", " + way.name);
            start({ QStringLiteral("/d") + QString::fromLatin1(path) });
            clock().advance(2000);
            MultiTestRun& run = app().multiTest();
            run.SetHDRLSettlingTime(QStringLiteral("9"));
            run.m_bMultiTestRunning = true;
            tickOnlyOnHub(page<CDiagnosticsMain>(), prompts(), CDiagnosticsMain::HDRLBox, false);
            device(path).clearRequests();
            lose202(device(path), way.way);
            select(HDRLCode);
            processEvents();
            EXPECT_FALSE(hdrl().running());
            EXPECT_TRUE(framesOf(203, path).isEmpty());
            EXPECT_EQ(
                run.m_TestStatusList.lines(), QStringList({ QStringLiteral("HDRL test not started"), RunStoppedLine }));
            EXPECT_FALSE(run.m_bMultiTestRunning);
            EXPECT_FALSE(run.m_bHDRLDone);
            EXPECT_EQ(tree().selectedPageCode(), DiagnosticCode);
            m_app.reset();
            SimTestHooks::reset();
        }
    }
}
