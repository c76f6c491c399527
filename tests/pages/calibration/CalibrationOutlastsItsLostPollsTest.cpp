// A calibration that takes its time (a slow valve's, minutes long) on a link
// that loses a poll now and then, with answered polls between: the page goes
// on until the device ends the run, however many polls were lost over the
// whole run. Only polls lost in a row, past the page's limit, end it unread.
#include "ActuatorCalibrationPageTest.h"
#include "SimTestHooks.h"

#include "calibration/CCalib_Actuator.h"
#include "calibration/CCalibrationStroke.h"
#include "ui/Prompts.h"

#include <string>

namespace
{

using Act = CCalib_Actuator;
using Stroke = CCalibrationStroke;

struct SlowRun {
    const char* name;
    const char* path;
    bool actuator;
    int pollMs;
    int unansweredPollLimit;
};

void PrintTo(const SlowRun& r, std::ostream* os)
{
    *os << r.name;
}

class CalibrationOutlastsItsLostPolls : public ActuatorCalibrationPageTest,
                                        public ::testing::WithParamInterface<SlowRun>
{
protected:
    CalibrationRunPage& show() { return showRunPage(GetParam().actuator); }
};

TEST_P(CalibrationOutlastsItsLostPolls, EveryOtherPollLostTheRunGoesOnUntilTheDeviceEndsIt)
{
    const SlowRun& r = GetParam();
    clock().setLocalStart(QDateTime(QDate(2026, 12, 13), QTime(9, 41)));
    start({ QStringLiteral("/d") + QString::fromLatin1(r.path) });
    clock().advance(2000);
    SimulatedPositioner& positioner = device(r.path);
    // Each state held 20 s: the run lasts minutes.
    positioner.setCalibrationStateMinimumMs(20000);
    CalibrationRunPage& on = show();
    if (r.actuator)
        on.setWindowText(Act::PressureEdit, QStringLiteral("20"));
    on.setWindowText(r.actuator ? int(Act::InitialsEdit) : int(Stroke::InitialsEdit), QStringLiteral("ABC"));
    prompts().answerMessage(Prompts::IdYes, Act::MovementQuestion);
    on.controlAs<QAbstractButton>(r.actuator ? int(Act::StartButton) : int(Stroke::StartButton))->click();
    ASSERT_TRUE(on.calibrating());
    int lost = 0;
    bool lose = true;
    qint64 passed = 0;
    for (; passed < 3600000 && on.calibrating(); passed += r.pollMs) {
        // Every other poll of the device's state goes unanswered.
        if (lose) {
            SimTestHooks::faults(positioner).inject(SimFault::NoResponse, 1, 224);
            ++lost;
        }
        lose = !lose;
        clock().advance(r.pollMs);
    }
    ASSERT_FALSE(on.calibrating()) << "the run ended";
    // More polls lost over the run than the page's limit of polls lost in a row.
    EXPECT_GT(lost, r.unansweredPollLimit);
    EXPECT_EQ(on.windowText(r.actuator ? int(Act::StateEdit) : int(Stroke::StateEdit)),
        QStringLiteral("Calibration completed successfully"));
    EXPECT_FALSE(logTexts().contains(on.className()
        + QStringLiteral(": Read_Calibration_cmd not answered, the calibration's outcome could not be read; "
                         "nothing was written back")));
    // The device holds the run's calibration.
    const QByteArray held = positioner.respond(224, {}).mid(5, 14);
    EXPECT_EQ(held, QByteArrayLiteral("12/13/2026 ABC"));
}

INSTANTIATE_TEST_SUITE_P(SlowRuns, CalibrationOutlastsItsLostPolls,
    ::testing::Values(SlowRun { "K90_actuator", "Sim/K90/PV-101", true, Act::PollMs, Act::UnansweredPollLimit },
        SlowRun { "K40_actuator", "Sim/K40/PV-102", true, Act::PollMs, Act::UnansweredPollLimit },
        SlowRun { "K90_stroke", "Sim/K90/PV-101", false, Stroke::PollMs, Stroke::UnansweredPollLimit },
        SlowRun { "K40_stroke", "Sim/K40/PV-102", false, Stroke::PollMs, Stroke::UnansweredPollLimit }),
    [](const ::testing::TestParamInfo<SlowRun>& info) { return std::string(info.param.name); });

} // namespace
