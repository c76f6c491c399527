// A calibration page left with its abort unheard sends the abort again when
// it is shown. What the page then says of the run comes from what the device
// holds, as for an abort on the page: a device that completed the run on its
// own while the page was away holds the run's calibration, and the page says
// that, never "Calibration Aborted"; the date and initials show the device's
// at once, also where the read as the page was shown went unanswered.
#include "ActuatorCalibrationPageTest.h"
#include "ModeEndTest.h"
#include "RowName.h"
#include "SimTestHooks.h"

#include "calibration/CCalib_Actuator.h"
#include "calibration/CCalibrationStroke.h"
#include "ui/Prompts.h"

#include <QDate>
#include <QDateTime>

#include <tuple>

namespace
{

using Act = CCalib_Actuator;
using Stroke = CCalibrationStroke;

using RunPage = CalibrationRunPageRow;
const auto& RunPages = CalibrationRunPageRows;
// The abort: Write_Calibration_cmd with code 51.
constexpr const char* AbortCode = "11 E1 0F 33";

class AbortSentAgain : public CalibrationModeTest<ActuatorCalibrationPageTest>,
                       public ::testing::WithParamInterface<std::tuple<const char*, RunPage>>
{
protected:
    const char* path() const { return std::get<0>(GetParam()); }
    const RunPage& p() const { return std::get<1>(GetParam()); }
    SimulatedPositioner& positioner() { return device(path()); }
    CalibrationRunPage& show() { return showRun(p().actuator); }
    int abortsSent()
    {
        int count = 0;
        for (const std::string& frame : hexOf(225, path()))
            count += frame.rfind(AbortCode, 0) == 0 ? 1 : 0;
        return count;
    }
    // Today 12/13/2026, the device calibrated 11/29/2026 by QRS; a run by
    // ABC whose abort the device does not hear, and the page left.
    void leaveARunWithItsAbortUnheard()
    {
        startOn(path());
        CalibrationRunPage& on = show();
        if (p().actuator)
            on.setWindowText(Act::PressureEdit, QStringLiteral("20"));
        on.setWindowText(p().actuator ? int(Act::InitialsEdit) : int(Stroke::InitialsEdit), QStringLiteral("ABC"));
        prompts().answerMessage(Prompts::IdYes, Act::MovementQuestion);
        click(on, p().start);
        clock().advance(2 * p().pollMs);
        ASSERT_TRUE(on.calibrating());
        SimTestHooks::faults(positioner()).inject(SimFault::NoResponse, SimFaults::UntilCleared, 225);
        prompts().answerMessage(Prompts::IdOk);
        select(DashboardCode);
        ASSERT_EQ(abortsSent(), 1);
        ASSERT_TRUE(positioner().calibrationRunning());
    }
};

TEST_P(AbortSentAgain, ARunTheDeviceCompletedWhileAwayIsShownCompletedWithItsDateNotAborted)
{
    leaveARunWithItsAbortUnheard();
    for (qint64 t = 0; t < 900000 && positioner().calibrationRunning(); t += 1000)
        clock().advance(1000);
    ASSERT_FALSE(positioner().calibrationRunning());
    SimTestHooks::faults(positioner()).clear();
    // The read of the calibration as the page is shown goes unanswered.
    SimTestHooks::faults(positioner()).inject(SimFault::NoResponse, 1, 224);
    CalibrationRunPage& back = show();
    EXPECT_EQ(abortsSent(), 2) << "the abort owed goes as the page is shown";
    EXPECT_EQ(back.windowText(p().state), QStringLiteral("Calibration completed successfully"));
    EXPECT_EQ(back.windowText(p().lastDate), QStringLiteral("12/13/2026"));
    EXPECT_EQ(back.windowText(p().lastBy), QStringLiteral("ABC"));
    EXPECT_FALSE(back.control(p().abort)->isEnabled());
    EXPECT_TRUE(back.control(p().start)->isEnabled());
    EXPECT_FALSE(positioner().statusActive(p().modeStatus));
    EXPECT_EQ(prompts().pendingAnswers(), 0);
}

TEST_P(AbortSentAgain, ARunStillGoingIsAbortedAndTheKeptCalibrationShownAtOnce)
{
    leaveARunWithItsAbortUnheard();
    SimTestHooks::faults(positioner()).clear();
    SimTestHooks::faults(positioner()).inject(SimFault::NoResponse, 1, 224);
    CalibrationRunPage& back = show();
    EXPECT_EQ(abortsSent(), 2);
    EXPECT_EQ(back.windowText(p().state), QStringLiteral("Calibration Aborted"));
    EXPECT_EQ(back.windowText(p().lastDate), QStringLiteral("11/29/2026")) << "not blank until the next tick";
    EXPECT_EQ(back.windowText(p().lastBy), QStringLiteral("QRS"));
    EXPECT_FALSE(positioner().calibrationRunning());
    EXPECT_FALSE(positioner().valve().spoolOverride().has_value()) << "the valve follows its command again";
    EXPECT_EQ(prompts().pendingAnswers(), 0);
}

TEST_P(AbortSentAgain, AnAbortUnheardAgainShowsTheDevicesStateAndItsCalibrationNotABlank)
{
    leaveARunWithItsAbortUnheard();
    // The abort still unheard; the read as the page is shown lost, the one
    // after the abort answered.
    SimTestHooks::faults(positioner()).inject(SimFault::NoResponse, 1, 224);
    CalibrationRunPage& back = show();
    EXPECT_EQ(abortsSent(), 2);
    EXPECT_TRUE(back.control(p().abort)->isEnabled());
    EXPECT_FALSE(back.control(p().start)->isEnabled());
    EXPECT_NE(back.windowText(p().state), QString());
    EXPECT_EQ(back.windowText(p().lastDate), QStringLiteral("11/29/2026"));
    EXPECT_EQ(back.windowText(p().lastBy), QStringLiteral("QRS"));
    EXPECT_TRUE(positioner().calibrationRunning());
}

INSTANTIATE_TEST_SUITE_P(BothModels, AbortSentAgain,
    ::testing::Combine(::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"), ::testing::ValuesIn(RunPages)),
    [](const ::testing::TestParamInfo<std::tuple<const char*, RunPage>>& info) {
        return rowName(modelOf(std::get<0>(info.param)) + " " + std::get<1>(info.param).name);
    });

} // namespace
