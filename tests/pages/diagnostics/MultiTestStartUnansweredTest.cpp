// A start the device does not answer in a multi-test run, the run's own or a
// ramp's way back, ends the whole run as a stop does: the hub's list says
// which test did not start or was stopped, the next test (the HDRL ticked
// after it) never starts, no box interrupts the run, and nothing is left
// moving.
#include "DiagnosticsHubPageTest.h"
#include "HubHandBack.h"
#include "RowName.h"

#include "SimFaults.h"
#include "SimTestHooks.h"

#include <QAbstractButton>

namespace
{

struct HubStartCase {
    const char* name;
    int box;
    bool bidirectional;
    SimFault fault;
    int startsAnswered; // the 233s the device answers before the one it does not
    QStringList lines;
};

const HubStartCase Cases[] = {
    { "ramp start never heard", CDiagnosticsMain::RampBox, false, SimFault::NoResponse, 0,
        { "Ramp test started", "Ramp test not started", RunStoppedLine } },
    { "step start taken unanswered", CDiagnosticsMain::StepBox, false, SimFault::CorruptChecksum, 0,
        { "Step test started", "Step test not started", RunStoppedLine } },
    { "partial stroke start never heard", CDiagnosticsMain::PSTBox, false, SimFault::NoResponse, 0,
        { "PST started", "PST not started", RunStoppedLine } },
    // The ramp recorded one way, then its way back did not start.
    { "reverse ramp start never heard", CDiagnosticsMain::RampBox, true, SimFault::NoResponse, 1,
        { "Ramp test started", "Ramp test stopped", RunStoppedLine } },
    { "reverse ramp start taken unanswered", CDiagnosticsMain::RampBox, true, SimFault::WrongEcho, 1,
        { "Ramp test started", "Ramp test stopped", RunStoppedLine } },
};

class MultiTestStartUnanswered : public DiagnosticsHubPageTest, public ::testing::WithParamInterface<HubStartCase>
{
};

TEST_P(MultiTestStartUnanswered, EndsTheRunAndTheHubsListSaysWhich)
{
    const HubStartCase& c = GetParam();
    showHub(K90Path);
    tick(c.box);
    tick(D::HDRLBox);
    if (c.bidirectional)
        tick(D::BidirectionalBox);
    fillParameters();
    SimTestHooks::faults(device(K90Path)).inject(c.fault, 1, 233, 0, SimFaults::Aim { c.startsAnswered });
    startRun();
    runUntil([this] { return runEnded(); }, 900000);
    ASSERT_TRUE(runEnded());
    EXPECT_TRUE(SimTestHooks::faults(device(K90Path)).empty()) << "the fault reached its start";
    EXPECT_EQ(run().m_TestStatusList.lines(), c.lines);
    EXPECT_TRUE(device(K90Path).requestsFor(203).empty()) << "the HDRL test did not start";
    clock().advance(20000);
    EXPECT_FALSE(device(K90Path).signatureRunning());
    EXPECT_NEAR(device(K90Path).valve().positionPercent(), device(K90Path).valve().commandPercent(), 1.5);
    EXPECT_EQ(prompts().pendingAnswers(), 0) << "no box during the run";
}

INSTANTIATE_TEST_SUITE_P(EachStart, MultiTestStartUnanswered, ::testing::ValuesIn(Cases),
    [](const ::testing::TestParamInfo<HubStartCase>& info) { return rowName(info.param.name); });

} // namespace
