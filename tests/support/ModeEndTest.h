#pragma once

#include "SimFaults.h"
#include "SimTestHooks.h"
#include "SimulatedPositioner.h"
#include "StripPage.h"

#include "calibration/CCalib_Actuator.h"
#include "calibration/CCalibrationStroke.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <gtest/gtest.h>

// What the tests of a mode that outlasts its page share (a calibration, a
// loop calibration, a test run): the ways the mode's end meets the line,
// what the strip of the page shown says, and the question closing the
// program asks while the mode may stand.

// What becomes of the end on the line: never heard, or heard with its reply
// lost, cut short or another command's.
enum class EndFate { NeverHeard, ReplyLost, CutShort, AnotherCommands };
struct Fate {
    const char* name;
    EndFate fate;
};
inline constexpr Fate EndFates[] = {
    { "never heard", EndFate::NeverHeard },
    { "reply lost", EndFate::ReplyLost },
    { "cut short", EndFate::CutShort },
    { "another command's", EndFate::AnotherCommands },
};

// The fault an end meets for `fate`, and how many ends meet it: every one
// until cleared for an end never heard, the first otherwise.
inline SimFault faultFor(EndFate fate)
{
    switch (fate) {
    case EndFate::NeverHeard:
        return SimFault::NoResponse;
    case EndFate::ReplyLost:
        return SimFault::CorruptChecksum;
    case EndFate::CutShort:
        return SimFault::ShortReply;
    case EndFate::AnotherCommands:
        break;
    }
    return SimFault::WrongEcho;
}
inline int timesFor(EndFate fate)
{
    return fate == EndFate::NeverHeard ? SimFaults::UntilCleared : 1;
}

// The box closing the program shows while the mode `notice` tells of may stand.
inline QString closeQuestion(const QString& notice)
{
    return notice + QStringLiteral("\n\nClose the program all the same?");
}

// Over any fixture that starts the whole program.
template <class Base> class ModeEndTest : public Base
{
protected:
    // What the strip of the page shown says of the modes that may stand.
    QString shownNotice()
    {
        auto* strip = qobject_cast<StripPage*>(this->app().shownPage());
        return strip ? strip->modeNotice() : QStringLiteral("(no strip)");
    }
    // The ends of `command` the device receives from now on meet `fate`.
    void aimAtTheEnd(SimulatedPositioner& device, int command, EndFate fate)
    {
        SimTestHooks::faults(device).inject(faultFor(fate), timesFor(fate), command);
    }
};

// The actuator and the stroke calibration pages: their controls, how often a
// run polls, the status the device raises while it calibrates, and what
// every other page's strip says while that calibration may stand.
struct CalibrationRunPageRow {
    const char* name;
    bool actuator;
    int state, start, abort, print, lastDate, lastBy;
    int pollMs;
    int modeStatus;
    const char* notice;
};
inline const CalibrationRunPageRow CalibrationRunPageRows[] = {
    { "actuator", true, CCalib_Actuator::StateEdit, CCalib_Actuator::StartButton, CCalib_Actuator::AbortButton,
        CCalib_Actuator::PrintButton, CCalib_Actuator::LastDateEdit, CCalib_Actuator::LastByEdit, 4000, 26,
        "The device may still be in its actuator calibration: the valve may move on its own. Open Actuator "
        "/Stroke /Friction to end it." },
    { "stroke", false, CCalibrationStroke::StateEdit, CCalibrationStroke::StartButton,
        CCalibrationStroke::AbortButton, CCalibrationStroke::PrintButton, CCalibrationStroke::LastDateEdit,
        CCalibrationStroke::LastByEdit, 2000, 24,
        "The device may still be in its stroke calibration: the valve may move on its own. Open Stroke to end it." },
};

// The actuator and the stroke calibration pages on a device whose last
// calibration is "11/29/2026 QRS", each state of a run held 20 s.
template <class Base> class CalibrationModeTest : public ModeEndTest<Base>
{
protected:
    static constexpr int StrokeCode = 52;
    static constexpr int DashboardCode = 1;

    // Start-up on `path` on 13 December 2026 at 09:41, past the first strip read.
    void startOn(const char* path)
    {
        this->clock().setLocalStart(QDateTime(QDate(2026, 12, 13), QTime(9, 41)));
        this->start({ QStringLiteral("/d") + QString::fromLatin1(path) });
        this->clock().advance(2000);
        this->device(path).setCalibrationText(QByteArrayLiteral("11/29/2026 QRS"));
        // Each state held 20 s: the run lasts minutes, as a slow valve's.
        this->device(path).setCalibrationStateMinimumMs(20000);
    }
    // The actuator calibration swapped in as its intro's Next does, or
    // Stroke through the tree.
    CalibrationRunPage& showRun(bool actuator)
    {
        if (!actuator) {
            this->select(StrokeCode);
            return this->template page<CCalibrationStroke>();
        }
        FormPage* shown = this->app().ReplaceView("CCalib_Actuator");
        EXPECT_NE(shown, nullptr);
        shown->ActivatePage();
        return this->template page<CCalib_Actuator>();
    }
    static bool enabled(FormPage& on, int id) { return on.control(id)->isEnabled(); }
};
