// An HDRL test the hub runs, whose setpoints or return to the device's own
// mode go unanswered. No box interrupts a multi-test run: the hub's list
// says how the test ended and, when the device was not given back its own
// mode, that too. A setpoint never answered ends the whole run; a run whose
// every point was answered keeps its result, and the hub finishes it.
#include "DiagnosticsHubPageTest.h"
#include "HubHandBack.h"
#include "RowName.h"

#include "SimFaults.h"
#include "SimTestHooks.h"

#include <functional>
#include <string>
#include <vector>

namespace
{

const QString NotGivenBack = QStringLiteral("HDRL: the device did not answer the return to its own mode");

struct HubHDRLCase {
    const char* name;
    // The faults on the HDRL page's 203s, its 25 setpoints then its return.
    std::function<void(SimFaults&)> inject;
    QStringList lines; // after "HDRL started."
    bool finished; // the hub finished the run (and asks its save question)
    double commandAfter; // where the device's command stands then, in %
};

const HubHDRLCase Cases[] = {
    { "the return never answered",
        [](SimFaults& f) { f.inject(SimFault::NoResponse, 2, 203, 0, SimFaults::Aim { 25 }); },
        { "HDRL test completed", NotGivenBack, RunFinishedLine }, true, 0.0 },
    // Taken, its reply garbled: the device says it holds its own mode again.
    { "the return taken unanswered",
        [](SimFaults& f) { f.inject(SimFault::CorruptChecksum, 2, 203, 0, SimFaults::Aim { 25 }); },
        { "HDRL test completed", RunFinishedLine }, true, 50.0 },
    { "a setpoint mid-run never answered",
        [](SimFaults& f) { f.inject(SimFault::NoResponse, 2, 203, 0, SimFaults::Aim { 5 }); },
        { "HDRL test not completed", RunStoppedLine }, false, 50.0 },
    // Point 4 (the fifth, 70 %) was the last the device took.
    { "a setpoint mid-run and the return never answered",
        [](SimFaults& f) { f.inject(SimFault::NoResponse, 4, 203, 0, SimFaults::Aim { 5 }); },
        { "HDRL test not completed", NotGivenBack, RunStoppedLine }, false, 70.0 },
    // Never heard, the first setpoint left the device in its own mode.
    { "the first setpoint never answered", [](SimFaults& f) { f.inject(SimFault::NoResponse, 4, 203); },
        { "HDRL test not started", RunStoppedLine }, false, 50.0 },
    // Taken with its replies garbled, it left the device at 0 %.
    { "the first setpoint taken unanswered and the return never answered",
        [](SimFaults& f) {
            f.inject(SimFault::NoResponse, 2, 203, 0, SimFaults::Aim { 2 });
            f.inject(SimFault::CorruptChecksum, 2, 203);
        },
        { "HDRL test not started", NotGivenBack, RunStoppedLine }, false, 0.0 },
};

class MultiTestHDRLUnanswered : public DiagnosticsHubPageTest, public ::testing::WithParamInterface<HubHDRLCase>
{
};

TEST_P(MultiTestHDRLUnanswered, TheHubsListSaysHowTheTestEndedAndWhatItLeftOfTheDevice)
{
    const HubHDRLCase& c = GetParam();
    showHub(K90Path);
    tick(D::HDRLBox);
    fillParameters();
    c.inject(SimTestHooks::faults(device(K90Path)));
    prompts().answerMessage(Prompts::IdYes, Movement);
    // Finished, the hub asks whether to save the run, answered Cancel.
    if (c.finished)
        prompts().answerMessage(Prompts::IdCancel, SaveQuestion);
    click(D::StartButton);
    processEvents();
    runUntil([this] { return runEnded(); }, 600000);
    ASSERT_TRUE(runEnded());
    EXPECT_TRUE(SimTestHooks::faults(device(K90Path)).empty()) << "every fault reached its write";
    EXPECT_EQ(run().m_TestStatusList.lines(), QStringList { QStringLiteral("HDRL started.") } + c.lines);
    // A whole run keeps its result; one broken off has none.
    EXPECT_EQ(hdrl().windowText(CHDRLTest::LinearityEdit) != QStringLiteral("-"), c.finished);
    EXPECT_FALSE(hdrl().running());
    const size_t setpoints = device(K90Path).requestsFor(203).size();
    clock().advance(20000);
    EXPECT_EQ(device(K90Path).requestsFor(203).size(), setpoints) << "nothing moves the valve after";
    EXPECT_NEAR(device(K90Path).valve().commandPercent(), c.commandAfter, 0.01);
    EXPECT_EQ(prompts().pendingAnswers(), 0) << "no box during the run";
}

INSTANTIATE_TEST_SUITE_P(EachWay, MultiTestHDRLUnanswered, ::testing::ValuesIn(Cases),
    [](const ::testing::TestParamInfo<HubHDRLCase>& info) { return rowName(info.param.name); });

} // namespace
