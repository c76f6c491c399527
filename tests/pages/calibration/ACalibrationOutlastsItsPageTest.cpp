// A calibration the device was put in is the program's to keep until the
// device says it ended: whichever way its page is left (the tree, closing
// the program) or stayed on, an abort the device did not hear leaves the
// calibration standing, the strip of every page says so, the page shown
// again offers only Abort and sends it again, and closing asks first, in the
// one box the user sees as the program closes. An
// abort the device heard, its reply lost, cut short or another command's,
// ends it as the state read after it shows.
#include "ActuatorCalibrationPageTest.h"
#include "ModeEndTest.h"
#include "RowName.h"

#include "ui/Prompts.h"

#include <string>
#include <tuple>

namespace
{

using Act = CCalib_Actuator;
using Stroke = CCalibrationStroke;

using RunPage = CalibrationRunPageRow;
const auto& RunPages = CalibrationRunPageRows;
// The abort: Write_Calibration_cmd with code 51.
constexpr const char* AbortCode = "11 E1 0F 33";

enum class Leave { Tree, Closing, ClosedYes, Staying };
struct Leaving {
    const char* name;
    Leave how;
};
const Leaving Leavings[] = {
    { "left by the tree", Leave::Tree },
    { "left by closing", Leave::Closing },
    { "stayed on", Leave::Staying },
};
// Closing answered Yes: the window goes, the device left as the question said.
const Leaving ClosedAnsweringYes = { "closed answering Yes", Leave::ClosedYes };

class CalibrationOutlastsItsPage : public CalibrationModeTest<ActuatorCalibrationPageTest>
{
protected:
    CalibrationRunPage& show(const RunPage& p) { return showRun(p.actuator); }
    // What a run needs typed: the supply (the actuator's) and the initials.
    static void typeRunSettings(CalibrationRunPage& on, const RunPage& p, const QString& initials)
    {
        if (p.actuator)
            on.setWindowText(Act::PressureEdit, QStringLiteral("20"));
        on.setWindowText(p.actuator ? int(Act::InitialsEdit) : int(Stroke::InitialsEdit), initials);
    }
    void startRun(CalibrationRunPage& on, const RunPage& p)
    {
        typeRunSettings(on, p, QStringLiteral("ABC"));
        prompts().answerMessage(Prompts::IdYes, Act::MovementQuestion);
        click(on, p.start);
    }
    // Start-up on `path`, the page shown and a run started on it, two polls in.
    CalibrationRunPage& runningOn(const char* path, const RunPage& p)
    {
        startOn(path);
        CalibrationRunPage& on = show(p);
        startRun(on, p);
        clock().advance(2 * p.pollMs);
        return on;
    }
    // The aborts sent, whatever text they carry (none the device answered
    // while every read of it is lost).
    int abortsSent(const char* path)
    {
        int count = 0;
        for (const std::string& frame : hexOf(225, path))
            count += frame.rfind(AbortCode, 0) == 0 ? 1 : 0;
        return count;
    }
};

class CalibrationEnd : public CalibrationOutlastsItsPage,
                       public ::testing::WithParamInterface<std::tuple<const char*, RunPage, Fate, Leaving>>
{
};

std::string endRowName(const ::testing::TestParamInfo<CalibrationEnd::ParamType>& info)
{
    return rowName(modelOf(std::get<0>(info.param)) + " " + std::get<1>(info.param).name + " abort "
        + std::get<2>(info.param).name + " " + std::get<3>(info.param).name);
}

TEST_P(CalibrationEnd, StandsUntilTheDeviceSaysItEndedAndIsEndedFromItsPage)
{
    const auto& [path, p, f, l] = GetParam();
    CalibrationRunPage& on = runningOn(path, p);
    ASSERT_TRUE(on.calibrating());
    ASSERT_TRUE(device(path).statusActive(p.modeStatus));
    aimAtTheEnd(device(path), 225, f.fate);
    const bool unheard = f.fate == EndFate::NeverHeard;
    const QString notice = QString::fromLatin1(p.notice);

    switch (l.how) {
    case Leave::Tree:
        if (unheard)
            prompts().answerMessage(Prompts::IdOk);
        select(DashboardCode);
        EXPECT_EQ(shownNotice(), unheard ? notice : QString());
        break;
    case Leave::Closing:
        // The one box: no page's own as it is left.
        if (unheard)
            prompts().answerMessage(Prompts::IdNo, closeQuestion(notice));
        frame().close();
        EXPECT_EQ(frame().isVisible(), unheard) << "the window stays only where the user said No";
        if (unheard) {
            EXPECT_EQ(abortsSent(path), 3) << "the page's abort as it was left, the program's as it closed, and "
                                              "the page's again as it goes on being shown";
            // The page goes on as it was: the run live, only Abort offered.
            EXPECT_EQ(app().shownPage(), &on);
            EXPECT_TRUE(enabled(on, p.abort));
            EXPECT_FALSE(enabled(on, p.start));
            EXPECT_EQ(on.modeNotice(), notice);
        }
        break;
    case Leave::ClosedYes:
        if (unheard)
            prompts().answerMessage(Prompts::IdYes, closeQuestion(notice));
        frame().close();
        EXPECT_FALSE(frame().isVisible());
        if (unheard)
            EXPECT_EQ(abortsSent(path), 2) << "the page's abort as it was left, the program's as it closed";
        break;
    case Leave::Staying:
        click(on, p.abort);
        EXPECT_EQ(on.calibrating(), unheard);
        EXPECT_EQ(on.windowText(p.state),
            unheard ? QStringLiteral("Abort not answered: sending again") : QStringLiteral("Calibration Aborted"));
        break;
    }
    EXPECT_EQ(prompts().pendingAnswers(), 0);
    // The device keeps calibrating only when it heard no abort.
    EXPECT_EQ(device(path).statusActive(p.modeStatus), unheard);
    EXPECT_EQ(device(path).calibrationRunning(), unheard);
    EXPECT_EQ(device(path).valve().spoolOverride().has_value(), unheard);
    if (!unheard) {
        EXPECT_EQ(abortsSent(path), 1) << "an abort heard goes once";
        if (l.how != Leave::Closing && l.how != Leave::ClosedYes) {
            select(DashboardCode);
            EXPECT_EQ(shownNotice(), QString());
        }
        return;
    }
    if (l.how == Leave::ClosedYes)
        return;

    // The device hears again: the calibration is ended from its page.
    SimTestHooks::faults(device(path)).clear();
    const int before = abortsSent(path);
    if (l.how == Leave::Closing) {
        // Closing again sends the end once more, and the device answers it.
        frame().close();
        EXPECT_FALSE(frame().isVisible());
        EXPECT_EQ(abortsSent(path), before + 1);
    } else if (l.how == Leave::Tree) {
        CalibrationRunPage& back = show(p);
        EXPECT_EQ(abortsSent(path), before + 1) << "the abort goes again as the page is shown";
        EXPECT_EQ(back.windowText(p.state), QStringLiteral("Calibration Aborted"));
        EXPECT_FALSE(enabled(back, p.abort));
        EXPECT_EQ(back.windowText(p.lastBy), QStringLiteral("QRS")) << "the last calibration kept";
        typeRunSettings(back, p, QStringLiteral("DEF"));
        EXPECT_TRUE(enabled(back, p.start));
        select(DashboardCode);
        EXPECT_EQ(shownNotice(), QString());
    } else {
        clock().advance(p.pollMs);
        EXPECT_EQ(abortsSent(path), before + 1) << "the abort goes with the next poll";
        EXPECT_FALSE(on.calibrating());
        EXPECT_EQ(on.windowText(p.state), QStringLiteral("Calibration Aborted"));
    }
    EXPECT_FALSE(device(path).statusActive(p.modeStatus));
    EXPECT_FALSE(device(path).valve().spoolOverride().has_value()) << "the valve follows its command again";
    EXPECT_EQ(prompts().pendingAnswers(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothModels, CalibrationEnd,
    ::testing::Combine(::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"), ::testing::ValuesIn(RunPages),
        ::testing::ValuesIn(EndFates), ::testing::ValuesIn(Leavings)),
    endRowName);

INSTANTIATE_TEST_SUITE_P(BothModelsClosedAnsweringYes, CalibrationEnd,
    ::testing::Combine(::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"), ::testing::ValuesIn(RunPages),
        ::testing::Values(EndFates[0]), ::testing::Values(ClosedAnsweringYes)),
    endRowName);

class CalibrationLeft : public CalibrationOutlastsItsPage,
                        public ::testing::WithParamInterface<std::tuple<const char*, RunPage>>
{
};

TEST_P(CalibrationLeft, ThePageShownAgainOffersOnlyAbortAndSendsItOnEachTickUntilTheDeviceEndsTheRun)
{
    // Left with its abort unheard, and the device hears nothing more: the
    // page shown again offers Abort and no Start, sends the abort at once
    // and with each strip tick; the device completes the run on its own,
    // and the page then shows the run's calibration and offers Start.
    const auto& [path, p] = GetParam();
    CalibrationRunPage& on = runningOn(path, p);
    SimTestHooks::faults(device(path)).inject(SimFault::NoResponse, SimFaults::UntilCleared, 225);
    prompts().answerMessage(Prompts::IdOk);
    select(DashboardCode);
    ASSERT_EQ(abortsSent(path), 1);

    CalibrationRunPage& back = show(p);
    EXPECT_EQ(abortsSent(path), 2) << "sent again as the page is shown";
    EXPECT_FALSE(enabled(back, p.start));
    EXPECT_TRUE(enabled(back, p.abort));
    EXPECT_TRUE(back.deviceRunsCalibration());
    // The state read after the abort answered: the device's own, not the
    // abort's fate, which is for a device that answered nothing.
    EXPECT_FALSE(back.windowText(p.state).isEmpty()) << "the device's state";
    EXPECT_NE(back.windowText(p.state), QStringLiteral("Abort not answered: sending again"));
    EXPECT_EQ(back.modeNotice(), QString::fromLatin1(p.notice)) << "the page says it too until it ends";
    clock().advance(20000);
    EXPECT_EQ(abortsSent(path), 3) << "and with the strip's tick";
    EXPECT_FALSE(enabled(back, p.start));

    for (qint64 t = 0; t < 900000 && device(path).statusActive(p.modeStatus); t += 1000)
        clock().advance(1000);
    ASSERT_FALSE(device(path).calibrationRunning());
    clock().advance(20000);
    const int sent = abortsSent(path);
    typeRunSettings(back, p, QStringLiteral("DEF"));
    EXPECT_TRUE(enabled(back, p.start)) << "once the device says the run ended";
    EXPECT_FALSE(enabled(back, p.abort));
    EXPECT_EQ(back.windowText(p.lastDate), QStringLiteral("12/13/2026"));
    EXPECT_EQ(back.windowText(p.lastBy), QStringLiteral("ABC"));
    EXPECT_EQ(back.modeNotice(), QString());
    clock().advance(60000);
    EXPECT_EQ(abortsSent(path), sent) << "nothing more once it ended";
    select(DashboardCode);
    EXPECT_EQ(shownNotice(), QString());
    EXPECT_EQ(prompts().pendingAnswers(), 0);
}

TEST_P(CalibrationLeft, ASecondRunStartsOnlyOnceTheFirstOnesEndIsAnswered)
{
    // A second run on the page after one whose abort was never heard: Start
    // waits for the device to end the first; the second's Abort, heard,
    // ends both.
    const auto& [path, p] = GetParam();
    CalibrationRunPage& on = runningOn(path, p);
    SimTestHooks::faults(device(path)).inject(SimFault::NoResponse, 2, 225);
    prompts().answerMessage(Prompts::IdOk);
    select(DashboardCode);
    CalibrationRunPage& back = show(p); // the abort goes again, unheard
    typeRunSettings(back, p, QStringLiteral("DEF"));
    EXPECT_FALSE(enabled(back, p.start));
    clock().advance(20000); // and once more with the strip's tick, heard
    EXPECT_FALSE(device(path).calibrationRunning());
    typeRunSettings(back, p, QStringLiteral("DEF"));
    EXPECT_TRUE(enabled(back, p.start));
    startRun(back, p);
    clock().advance(2 * p.pollMs);
    ASSERT_TRUE(back.calibrating());
    EXPECT_EQ(shownNotice(), QString()) << "the run the page follows is not said twice";
    click(back, p.abort);
    EXPECT_FALSE(back.calibrating());
    EXPECT_FALSE(device(path).calibrationRunning());
    select(DashboardCode);
    EXPECT_EQ(shownNotice(), QString());
    EXPECT_EQ(prompts().pendingAnswers(), 0);
}

TEST_P(CalibrationLeft, TheAbortSentAgainUnansweredWithTheReadAfterItLostKeepsTheCalibrationStanding)
{
    // Left with its abort unheard; shown again, the abort sent again goes
    // unheard and the read of the state after it is lost too: nothing says
    // the calibration ended, so the page offers only Abort, says it may
    // stand, and the abort goes with the strip's tick, heard then.
    const auto& [path, p] = GetParam();
    CalibrationRunPage& on = runningOn(path, p);
    SimFaults& faults = SimTestHooks::faults(device(path));
    faults.inject(SimFault::NoResponse, 1, 225);
    prompts().answerMessage(Prompts::IdOk);
    select(DashboardCode);
    ASSERT_EQ(abortsSent(path), 1);

    faults.inject(SimFault::NoResponse, 1, 225);
    // The read as the page is shown is answered, the one after the abort is not.
    faults.inject(SimFault::NoResponse, 1, 224, 0, SimFaultAim { 1 });
    CalibrationRunPage& back = show(p);
    EXPECT_EQ(abortsSent(path), 2);
    EXPECT_TRUE(device(path).calibrationRunning());
    EXPECT_TRUE(back.deviceRunsCalibration());
    EXPECT_TRUE(enabled(back, p.abort));
    typeRunSettings(back, p, QStringLiteral("DEF"));
    EXPECT_FALSE(enabled(back, p.start));
    EXPECT_EQ(back.modeNotice(), QString::fromLatin1(p.notice));
    EXPECT_EQ(back.windowText(p.state), QStringLiteral("Abort not answered: sending again"));

    clock().advance(20000);
    EXPECT_EQ(abortsSent(path), 3) << "again with the strip's tick";
    EXPECT_FALSE(device(path).calibrationRunning());
    EXPECT_EQ(back.windowText(p.state), QStringLiteral("Calibration Aborted"));
    EXPECT_FALSE(enabled(back, p.abort));
    EXPECT_EQ(back.modeNotice(), QString());
    EXPECT_EQ(prompts().pendingAnswers(), 0);
}

TEST_P(CalibrationLeft, StateAndDateNotReadAsThePageIsShownOfferNoStartAndComeBackByThemselves)
{
    const auto& [path, p] = GetParam();
    startOn(path);
    SimTestHooks::faults(device(path)).inject(SimFault::NoResponse, 2, 224);
    CalibrationRunPage& on = show(p);
    EXPECT_EQ(on.windowText(p.lastDate), QStringLiteral("Not read"));
    EXPECT_EQ(on.windowText(p.lastBy), QStringLiteral("Not read"));
    // The supply typed; the initials come with the calibration's answer.
    if (p.actuator)
        on.setWindowText(Act::PressureEdit, QStringLiteral("20"));
    EXPECT_FALSE(enabled(on, p.start)) << "the device's calibration state was not read";
    clock().advance(1000);
    EXPECT_EQ(on.windowText(p.lastDate), QStringLiteral("Not read")) << "the first tick's read lost too";
    EXPECT_FALSE(enabled(on, p.start));
    clock().advance(20000);
    EXPECT_EQ(on.windowText(p.lastDate), QStringLiteral("11/29/2026"));
    EXPECT_EQ(on.windowText(p.lastBy), QStringLiteral("QRS"));
    EXPECT_TRUE(enabled(on, p.start));
    EXPECT_EQ(prompts().pendingAnswers(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothModels, CalibrationLeft,
    ::testing::Combine(::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"), ::testing::ValuesIn(RunPages)),
    [](const ::testing::TestParamInfo<std::tuple<const char*, RunPage>>& info) {
        return rowName(modelOf(std::get<0>(info.param)) + " " + std::get<1>(info.param).name);
    });

class AbortUnansweredWithItsReads : public CalibrationOutlastsItsPage,
                                    public ::testing::WithParamInterface<std::tuple<const char*, RunPage>>
{
};

TEST_P(AbortUnansweredWithItsReads, TheReadAfterAnUnansweredAbortLostTooKeepsTheRunLiveAndTheAbortGoesAgain)
{
    const auto& [path, p] = GetParam();
    CalibrationRunPage& on = runningOn(path, p);
    SimFaults& faults = SimTestHooks::faults(device(path));
    faults.inject(SimFault::NoResponse, 1, 225);
    // The abort goes out next, with no read before it; the read after it
    // is not answered.
    faults.inject(SimFault::NoResponse, 1, 224);
    const size_t before = device(path).requests().size();
    click(on, p.abort);
    ASSERT_GT(device(path).requests().size(), before);
    EXPECT_EQ(device(path).requests()[before].command, 225) << "the abort is the first exchange after the click";
    EXPECT_TRUE(on.calibrating());
    EXPECT_EQ(on.windowText(p.state), QStringLiteral("Abort not answered: sending again"));
    EXPECT_TRUE(enabled(on, p.abort));
    EXPECT_FALSE(enabled(on, p.start));
    EXPECT_EQ(abortsSent(path), 1);
    clock().advance(p.pollMs);
    EXPECT_EQ(abortsSent(path), 2);
    EXPECT_FALSE(on.calibrating());
    EXPECT_EQ(on.windowText(p.state), QStringLiteral("Calibration Aborted"));
    EXPECT_FALSE(device(path).calibrationRunning());
}

TEST_P(AbortUnansweredWithItsReads, EveryPollUnansweredAfterItSendsTheAbortWithEachUntilTheDeviceAnswersAgain)
{
    // The device hears the abort and ends its run, but nothing it says is
    // heard: the run stays live, never "Outcome not read", and the abort
    // goes with each poll until an answer comes.
    const auto& [path, p] = GetParam();
    CalibrationRunPage& on = runningOn(path, p);
    SimFaults& faults = SimTestHooks::faults(device(path));
    faults.inject(SimFault::CorruptChecksum, SimFaults::UntilCleared, 225);
    // The abort goes out next; every read of the state from then on is lost.
    faults.inject(SimFault::NoResponse, SimFaults::UntilCleared, 224);
    const size_t before = device(path).requests().size();
    click(on, p.abort);
    ASSERT_GT(device(path).requests().size(), before);
    EXPECT_EQ(device(path).requests()[before].command, 225) << "the abort is the first exchange after the click";
    EXPECT_FALSE(device(path).calibrationRunning()) << "the device heard it";
    for (int poll = 1; poll <= 40; ++poll) {
        clock().advance(p.pollMs);
        ASSERT_TRUE(on.calibrating()) << poll;
        ASSERT_EQ(abortsSent(path), 1 + poll) << poll;
    }
    EXPECT_EQ(on.windowText(p.state), QStringLiteral("Abort not answered: sending again"));
    faults.clear();
    clock().advance(p.pollMs);
    EXPECT_FALSE(on.calibrating());
    EXPECT_EQ(on.windowText(p.state), QStringLiteral("Calibration Aborted"));
    EXPECT_FALSE(device(path).valve().spoolOverride().has_value());
}

INSTANTIATE_TEST_SUITE_P(BothModels, AbortUnansweredWithItsReads,
    ::testing::Combine(::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"), ::testing::ValuesIn(RunPages)),
    [](const ::testing::TestParamInfo<std::tuple<const char*, RunPage>>& info) {
        return rowName(modelOf(std::get<0>(info.param)) + " " + std::get<1>(info.param).name);
    });

} // namespace
