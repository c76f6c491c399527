// An Abort the device did not answer aborts nothing: the actuator and the
// stroke calibration stay live on the page (polled, Abort offered, Start
// not), the state says the abort goes again, and the abort is sent with
// each poll until the device answers one or says its run has ended. The page
// ends as the device ends: aborted when it answers an abort, completed with
// the run's date and initials when it finished the run first. Leaving the
// page while the device still calibrates tells the user in a box.
#include "ActuatorCalibrationPageTest.h"
#include "ModeEndTest.h"
#include "RowName.h"

#include "ui/Prompts.h"

#include <QProgressBar>

#include <string>
#include <tuple>

namespace
{

using Act = CCalib_Actuator;
using Stroke = CCalibrationStroke;

struct RunPage {
    const char* name;
    bool actuator;
    int state, start, abort, print, lastDate, lastBy, bar;
    int pollMs;
    int pollsBeforeAbort; // into the run's second state, each held 20 s
    int barAtAbort; // the progress the run reached then
    // The aborts sent, one with each poll, when the device hears none and
    // completes its run.
    int abortsUntilTheDeviceCompletes;
    int modeStatus; // the status the device raises while it calibrates
    const char* startFrame; // the run's start as sent, "12/13/2026 ABC"
};
const RunPage RunPages[] = {
    { "actuator", true, Act::StateEdit, Act::StartButton, Act::AbortButton, Act::PrintButton, Act::LastDateEdit,
        Act::LastByEdit, Act::ProgressBar, 4000, 6, 1, 85, 26,
        "11 E1 0F 02 31 32 2F 31 33 2F 32 30 32 36 20 41 42 43" },
    { "stroke", false, Stroke::StateEdit, Stroke::StartButton, Stroke::AbortButton, Stroke::PrintButton,
        Stroke::LastDateEdit, Stroke::LastByEdit, Stroke::ProgressBar, 2000, 11, 3, 69, 24,
        "11 E1 0F 01 31 32 2F 31 33 2F 32 30 32 36 20 41 42 43" },
};
// The abort carries the calibration text the device gave: "11/29/2026 QRS".
constexpr const char* AbortFrame = "11 E1 0F 33 31 31 2F 32 39 2F 32 30 32 36 20 51 52 53";

// How many of the aborts the device does not hear: the first, the first two,
// or every one until its run has ended on its own.
struct Unheard {
    const char* name;
    int lost; // 0: every one
    // The aborts the device received in all, the last the one it answered.
    int aborts;
};
const Unheard Unhearings[] = {
    { "once", 1, 2 },
    { "twice", 2, 3 },
    { "always", 0, 0 },
};

class AnAbortNotAnsweredLeavesTheRunLive : public CalibrationModeTest<ActuatorCalibrationPageTest>
{
protected:
    CalibrationRunPage& show(const RunPage& p) { return showRun(p.actuator); }
    void startRun(CalibrationRunPage& on, const RunPage& p)
    {
        if (p.actuator)
            on.setWindowText(Act::PressureEdit, QStringLiteral("20"));
        on.setWindowText(p.actuator ? int(Act::InitialsEdit) : int(Stroke::InitialsEdit), QStringLiteral("ABC"));
        prompts().answerMessage(Prompts::IdYes, Act::MovementQuestion);
        click(on, p.start);
    }
    static int progress(FormPage& on, int id) { return on.controlAs<QProgressBar>(id)->value(); }
    QByteArray heldText(const char* path) { return device(path).respond(224, {}).mid(5, 14); }
    int abortsSent(const char* path)
    {
        int count = 0;
        for (const std::string& frame : hexOf(225, path))
            count += frame == AbortFrame ? 1 : 0;
        return count;
    }
    int logged(const QString& line) const { return int(logTexts().count(line)); }
};

class AnAbortUnheard : public AnAbortNotAnsweredLeavesTheRunLive,
                       public ::testing::WithParamInterface<std::tuple<const char*, RunPage, Unheard>>
{
};

TEST_P(AnAbortUnheard, TheRunGoesOnUntilTheDeviceEndsItAndThePageEndsAsTheDeviceDid)
{
    const auto& [path, p, u] = GetParam();
    startOn(path);
    CalibrationRunPage& on = show(p);
    startRun(on, p);
    clock().advance(p.pollsBeforeAbort * p.pollMs);
    ASSERT_TRUE(on.calibrating());
    ASSERT_TRUE(device(path).statusActive(p.modeStatus));
    SimTestHooks::faults(device(path))
        .inject(SimFault::NoResponse, u.lost == 0 ? SimFaults::UntilCleared : u.lost, 225);
    click(on, p.abort);

    // Nothing answered the abort and the device says it still calibrates:
    // the run is live on the page.
    EXPECT_TRUE(on.calibrating());
    EXPECT_EQ(on.windowText(p.state), QStringLiteral("Abort not answered: sending again"));
    EXPECT_TRUE(enabled(on, p.abort));
    EXPECT_FALSE(enabled(on, p.start));
    EXPECT_FALSE(enabled(on, p.print));
    EXPECT_EQ(progress(on, p.bar), p.barAtAbort) << "the bar keeps what the run reached";
    if (p.actuator) {
        EXPECT_FALSE(enabled(on, Act::BackButton));
        EXPECT_FALSE(enabled(on, Act::FrictionButton));
    }
    EXPECT_EQ(hexOf(225, path), (std::vector<std::string> { p.startFrame, AbortFrame }));
    EXPECT_TRUE(device(path).statusActive(p.modeStatus));
    EXPECT_EQ(logged(on.className()
                  + QStringLiteral(": Write_Calibration_cmd (abort) not answered; the device is still calibrating "
                                   "(state %1), so the run goes on and the abort is sent again with each reading of "
                                   "its state")
                        .arg(p.actuator ? 21 : 23)),
        1);

    for (qint64 t = 0; t < 900000 && on.calibrating(); t += p.pollMs)
        clock().advance(p.pollMs);
    ASSERT_FALSE(on.calibrating());
    EXPECT_FALSE(logTexts().join('\n').contains(QStringLiteral("Read_Calibration_cmd not answered")))
        << "every read was answered";
    EXPECT_FALSE(enabled(on, p.abort));
    EXPECT_TRUE(enabled(on, p.start));
    EXPECT_TRUE(enabled(on, p.print));
    EXPECT_FALSE(device(path).statusActive(p.modeStatus));
    EXPECT_FALSE(device(path).valve().spoolOverride().has_value()) << "the valve follows its command again";
    if (u.lost == 0) {
        // The device never heard an abort: it completed the run, and the
        // page shows the calibration it holds.
        SimTestHooks::faults(device(path)).clear();
        EXPECT_EQ(abortsSent(path), p.abortsUntilTheDeviceCompletes);
        EXPECT_EQ(on.windowText(p.state), QStringLiteral("Calibration completed successfully"));
        EXPECT_EQ(on.windowText(p.lastDate), QStringLiteral("12/13/2026"));
        EXPECT_EQ(on.windowText(p.lastBy), QStringLiteral("ABC"));
        EXPECT_EQ(progress(on, p.bar), 27);
        EXPECT_EQ(heldText(path), QByteArrayLiteral("12/13/2026 ABC"));
        if (p.actuator)
            EXPECT_EQ(device(path).miscLong(0x69), 2000u) << "the run's supply kept with its calibration";
        return;
    }
    // The device answered an abort: it stopped and kept its calibration.
    EXPECT_EQ(abortsSent(path), u.aborts);
    EXPECT_EQ(on.windowText(p.state), QStringLiteral("Calibration Aborted"));
    EXPECT_EQ(on.windowText(p.lastDate), QStringLiteral("11/29/2026"));
    EXPECT_EQ(on.windowText(p.lastBy), QStringLiteral("QRS"));
    EXPECT_EQ(progress(on, p.bar), 0);
    EXPECT_EQ(heldText(path), QByteArrayLiteral("11/29/2026 QRS"));
    if (p.actuator)
        EXPECT_EQ(device(path).miscLong(0x69), modelOf(path) == "K90" ? 6000u : 3000u)
            << "the supply held before the run put back";
    clock().advance(60000);
    EXPECT_EQ(abortsSent(path), u.aborts) << "nothing follows the answered abort";
}

INSTANTIATE_TEST_SUITE_P(BothModels, AnAbortUnheard,
    ::testing::Combine(::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"), ::testing::ValuesIn(RunPages),
        ::testing::ValuesIn(Unhearings)),
    [](const ::testing::TestParamInfo<std::tuple<const char*, RunPage, Unheard>>& info) {
        return rowName(modelOf(std::get<0>(info.param)) + " " + std::get<1>(info.param).name + " abort unheard "
            + std::get<2>(info.param).name);
    });

class LeftWithAnAbortUnheard : public AnAbortNotAnsweredLeavesTheRunLive,
                               public ::testing::WithParamInterface<std::tuple<const char*, RunPage>>
{
};

TEST_P(LeftWithAnAbortUnheard, TheUserIsToldTheRunMayGoOnAndNothingIsWrittenBack)
{
    const auto& [path, p] = GetParam();
    startOn(path);
    const uint32_t heldSupply = device(path).miscLong(0x69);
    CalibrationRunPage& on = show(p);
    startRun(on, p);
    clock().advance(2 * p.pollMs);
    ASSERT_TRUE(on.calibrating());
    SimTestHooks::faults(device(path)).inject(SimFault::NoResponse, 1, 225);
    const QString told = QStringLiteral(
        "The device did not answer the abort of the calibration, so it may not have taken it. The calibration may "
        "still be running on the device and moving the valve. When it ends, the device holds either its last "
        "calibration or this run's: show the calibration page again to see which.");
    prompts().answerMessage(Prompts::IdOk, told);
    select(CalibrationCode);

    EXPECT_FALSE(on.calibrating());
    EXPECT_EQ(hexOf(225, path), (std::vector<std::string> { p.startFrame, AbortFrame }));
    EXPECT_EQ(logged(on.className() + QStringLiteral(" StopTimers: ") + told), 1);
    EXPECT_EQ(logged(on.className()
                  + QStringLiteral(": the page was left while the device, not having answered the abort, was still "
                                   "calibrating; the calibration's outcome could not be read; nothing was written "
                                   "back")),
        1);
    EXPECT_NE(on.windowText(p.state), QStringLiteral("Calibration Aborted"));
    // The device went on: it completes the run and keeps it, with the
    // supply the run gave it.
    for (qint64 t = 0; t < 900000 && device(path).statusActive(p.modeStatus); t += 1000)
        clock().advance(1000);
    EXPECT_FALSE(device(path).statusActive(p.modeStatus));
    EXPECT_EQ(heldText(path), QByteArrayLiteral("12/13/2026 ABC"));
    if (p.actuator)
        EXPECT_EQ(device(path).miscLong(0x69), 2000u) << "held before: " << heldSupply;
    EXPECT_EQ(hexOf(225, path).size(), 2u) << "nothing sent after leaving";
}

TEST_P(LeftWithAnAbortUnheard, ComingBackWhileTheDeviceStillCalibratesOffersAbortAndNoStartUntilItEnds)
{
    // Left with the abort unheard and shown again while the device still
    // calibrates and hears no abort: the page shows the device's state,
    // offers Abort and no Start, and sends the abort again. Then either the
    // user's Abort, heard, ends the run (the device keeps its last
    // calibration), or the device completes the run and the strip's next
    // tick offers Start with the run's calibration shown.
    const auto& [path, p] = GetParam();
    for (const bool abortOnReturn : { true, false }) {
        SCOPED_TRACE(abortOnReturn ? "aborted on coming back" : "left to end");
        startOn(path);
        CalibrationRunPage& on = show(p);
        startRun(on, p);
        clock().advance(2 * p.pollMs);
        SimTestHooks::faults(device(path)).inject(SimFault::NoResponse, SimFaults::UntilCleared, 225);
        prompts().answerMessage(Prompts::IdOk);
        select(CalibrationCode);
        ASSERT_TRUE(device(path).statusActive(p.modeStatus));

        clock().advance(5000);
        CalibrationRunPage& back = show(p);
        ASSERT_EQ(&back, &on);
        EXPECT_FALSE(on.calibrating());
        EXPECT_TRUE(on.deviceRunsCalibration());
        EXPECT_FALSE(on.windowText(p.state).isEmpty()) << "the device's state";
        EXPECT_NE(on.windowText(p.state), QStringLiteral("Outcome not read: calibration unknown"));
        EXPECT_FALSE(enabled(on, p.start)) << "no Start beside a calibration the device runs";
        EXPECT_TRUE(enabled(on, p.abort));
        // The initials and supply typed again would offer Start on a device at rest.
        on.setWindowText(p.actuator ? int(Act::InitialsEdit) : int(Stroke::InitialsEdit), QStringLiteral("DEF"));
        if (p.actuator)
            on.setWindowText(Act::PressureEdit, QStringLiteral("20"));
        EXPECT_FALSE(enabled(on, p.start));
        clock().advance(20000);
        EXPECT_FALSE(enabled(on, p.start)) << "still calibrating at the strip's tick";

        if (abortOnReturn) {
            SimTestHooks::faults(device(path)).clear();
            const size_t aborts = size_t(abortsSent(path));
            click(on, p.abort);
            EXPECT_EQ(abortsSent(path), int(aborts) + 1);
            EXPECT_FALSE(device(path).statusActive(p.modeStatus)) << "the valve no longer calibrates";
            EXPECT_EQ(on.windowText(p.state), QStringLiteral("Calibration Aborted"));
            EXPECT_EQ(heldText(path), QByteArrayLiteral("11/29/2026 QRS")) << "the last calibration kept";
            EXPECT_EQ(on.windowText(p.lastBy), QStringLiteral("QRS"));
        } else {
            for (qint64 t = 0; t < 900000 && device(path).statusActive(p.modeStatus); t += 1000)
                clock().advance(1000);
            ASSERT_EQ(heldText(path), QByteArrayLiteral("12/13/2026 ABC"));
            EXPECT_FALSE(enabled(on, p.start)) << "not before the page has read the device's end";
            clock().advance(20000);
            EXPECT_EQ(on.windowText(p.state), QString());
            EXPECT_EQ(on.windowText(p.lastBy), QStringLiteral("ABC"));
        }
        EXPECT_FALSE(on.deviceRunsCalibration());
        EXPECT_TRUE(enabled(on, p.start));
        EXPECT_FALSE(enabled(on, p.abort));
        EXPECT_EQ(prompts().pendingAnswers(), 0);
        on.StopTimers();
        m_app.reset();
        SimTestHooks::reset();
    }
}

TEST_P(LeftWithAnAbortUnheard, AnAbortAnsweredWhileTheDeviceStillCalibratesIsNotCalledUnanswered)
{
    // The device answers the abort, and the read just after it still says
    // it calibrates (state 21): the page says so, not that the abort went
    // unanswered, keeps the run live and sends the abort again; the next
    // poll finds the device stopped and the run ends aborted.
    const auto& [path, p] = GetParam();
    startOn(path);
    CalibrationRunPage& on = show(p);
    startRun(on, p);
    clock().advance(2 * p.pollMs);
    ASSERT_TRUE(on.calibrating());
    QByteArray running(1, char(21));
    running += QByteArrayLiteral("11/29/2026 QRS");
    QByteArray reply;
    reply.append(char(224)).append(char(running.size() + 2)).append('\0').append('\0').append(running);
    SimTestHooks::scriptReply(device(path), 224, reply, 2); // before the abort and after it
    click(on, p.abort);
    EXPECT_TRUE(on.calibrating());
    EXPECT_EQ(on.windowText(p.state), QStringLiteral("Still running: abort sent again"));
    EXPECT_TRUE(enabled(on, p.abort));
    EXPECT_FALSE(enabled(on, p.start));
    EXPECT_EQ(logged(on.className()
                  + QStringLiteral(": Write_Calibration_cmd (abort) answered; the device is still calibrating (state "
                                   "21), so the run goes on and the abort is sent again with each reading of its "
                                   "state")),
        1);
    EXPECT_EQ(logTexts().filter(QStringLiteral("(abort) not answered")).size(), 0);
    clock().advance(p.pollMs);
    EXPECT_FALSE(on.calibrating());
    EXPECT_EQ(on.windowText(p.state), QStringLiteral("Calibration Aborted"));
    EXPECT_EQ(heldText(path), QByteArrayLiteral("11/29/2026 QRS"));
    EXPECT_FALSE(device(path).statusActive(p.modeStatus));
}

INSTANTIATE_TEST_SUITE_P(BothModels, LeftWithAnAbortUnheard,
    ::testing::Combine(::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"), ::testing::ValuesIn(RunPages)),
    [](const ::testing::TestParamInfo<std::tuple<const char*, RunPage>>& info) {
        return rowName(modelOf(std::get<0>(info.param)) + " " + std::get<1>(info.param).name);
    });

class ASecondRunAfterAnUnreadOne : public AnAbortNotAnsweredLeavesTheRunLive,
                                   public ::testing::WithParamInterface<std::tuple<const char*, RunPage>>
{
};

TEST_P(ASecondRunAfterAnUnreadOne, LosesOnlyItsFirstPollAndGoesOnToTheDevicesEnd)
{
    // The first run's every poll is lost until the page gives it up; the
    // second, on the same page, loses only its first poll. The count of
    // lost polls starts again with each run.
    const auto& [path, p] = GetParam();
    startOn(path);
    CalibrationRunPage& on = show(p);
    startRun(on, p);
    SimTestHooks::faults(device(path)).inject(SimFault::NoResponse, SimFaults::UntilCleared, 224);
    for (qint64 t = 0; t < 900000 && on.calibrating(); t += p.pollMs)
        clock().advance(p.pollMs);
    ASSERT_EQ(on.windowText(p.state), QStringLiteral("Outcome not read: calibration unknown"));
    SimTestHooks::faults(device(path)).clear();
    for (qint64 t = 0; t < 900000 && device(path).statusActive(p.modeStatus); t += 1000)
        clock().advance(1000);
    ASSERT_EQ(heldText(path), QByteArrayLiteral("12/13/2026 ABC")) << "the first run completed unseen";

    clock().advance(60000);
    on.setWindowText(p.actuator ? int(Act::InitialsEdit) : int(Stroke::InitialsEdit), QStringLiteral("DEF"));
    if (p.actuator)
        on.setWindowText(Act::PressureEdit, QStringLiteral("20"));
    SimTestHooks::faults(device(path)).inject(SimFault::NoResponse, 1, 224);
    prompts().answerMessage(Prompts::IdYes, Act::MovementQuestion);
    click(on, p.start);
    ASSERT_TRUE(on.calibrating());
    clock().advance(p.pollMs);
    EXPECT_TRUE(on.calibrating()) << "one poll lost gives nothing up";
    for (qint64 t = 0; t < 900000 && on.calibrating(); t += p.pollMs)
        clock().advance(p.pollMs);
    EXPECT_EQ(on.windowText(p.state), QStringLiteral("Calibration completed successfully"));
    EXPECT_EQ(on.windowText(p.lastBy), QStringLiteral("DEF"));
    EXPECT_EQ(heldText(path), QByteArrayLiteral("12/13/2026 DEF"));
    EXPECT_FALSE(device(path).statusActive(p.modeStatus));
}

INSTANTIATE_TEST_SUITE_P(BothModels, ASecondRunAfterAnUnreadOne,
    ::testing::Combine(::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"), ::testing::ValuesIn(RunPages)),
    [](const ::testing::TestParamInfo<std::tuple<const char*, RunPage>>& info) {
        return rowName(modelOf(std::get<0>(info.param)) + " " + std::get<1>(info.param).name);
    });

} // namespace
