// A calibration run on the actuator and the stroke calibration pages is
// judged only from what the device answered: polls lost at its start, in
// its middle or over its end judge nothing, the first answered poll decides,
// a run whose outcome is never answered writes nothing back, and the flag
// lamps show none when their read goes unanswered.
#include "ActuatorCalibrationPageTest.h"
#include "RowName.h"
#include "SimTestHooks.h"

#include "ReportTestSupport.h"
#include "calibration/CCalib_Actuator.h"
#include "calibration/CCalibrationStroke.h"
#include "core/ReportFrame.h"
#include "ui/Prompts.h"

#include <QFile>

#include <QProgressBar>

#include <functional>
#include <string>
#include <tuple>

namespace
{

using Act = CCalib_Actuator;
using Stroke = CCalibrationStroke;

constexpr const char* Completed = "Calibration completed successfully";
constexpr const char* NotTaken = "Not completed: last calibration kept";
constexpr const char* Unread = "Outcome not read: calibration unknown";

struct RunPage {
    const char* name;
    bool actuator;
    int state, start, abort, print, lastDate, lastBy, bar;
    int pollMs;
    int pollLimit;
    int modeStatus; // the status the device raises while it calibrates
    const char* lastState; // the state text of the run's last step
};
const RunPage RunPages[] = {
    { "actuator", true, Act::StateEdit, Act::StartButton, Act::AbortButton, Act::PrintButton, Act::LastDateEdit,
        Act::LastByEdit, Act::ProgressBar, Act::PollMs, 15, 26, "Friction calibration in progress..." },
    { "stroke", false, Stroke::StateEdit, Stroke::StartButton, Stroke::AbortButton, Stroke::PrintButton,
        Stroke::LastDateEdit, Stroke::LastByEdit, Stroke::ProgressBar, Stroke::PollMs, 30, 24, "Detecting IL Offset" },
};

// The four ways a read goes unanswered.
struct Loss {
    const char* name;
    SimFault fault;
    int argument;
};
const Loss Losses[] = {
    { "no reply", SimFault::NoResponse, 0 },
    { "a garbled reply", SimFault::CorruptChecksum, 0 },
    { "a reply cut short", SimFault::ShortReply, 6 },
    { "another command's reply", SimFault::WrongEcho, 0 },
};

class CalibrationJudgedOnAnsweredReads : public ActuatorCalibrationPageTest
{
protected:
    void startOn(const char* path)
    {
        clock().setLocalStart(QDateTime(QDate(2026, 12, 13), QTime(9, 41)));
        start({ QStringLiteral("/d") + QString::fromLatin1(path) });
        clock().advance(2000);
    }
    CalibrationRunPage& show(const RunPage& p) { return showRunPage(p.actuator); }
    // The user types the supply (actuator) and the initials and starts, letting the valve move.
    void startRun(CalibrationRunPage& on, const RunPage& p)
    {
        readyToStart(on, p.actuator);
        click(on, p.start);
    }
    // The commands the device received after the run's start code.
    QStringList afterStart(const char* path)
    {
        const QStringList all = sent(path);
        const qsizetype at = all.indexOf(QStringLiteral("225"));
        return at < 0 ? QStringList() : all.mid(at + 1);
    }
    // The Write_Misc frames the program's request log holds after the run's
    // start code (the start's own supply writes come before it), from the
    // log's line `from` on.
    QStringList loggedMiscWritesAfterStart(qsizetype from)
    {
        const QStringList log = logTexts();
        qsizetype at = -1;
        for (qsizetype k = from; k < log.size() && at < 0; ++k)
            if (log[k].contains(QStringLiteral("-> 17  225")))
                at = k;
        QStringList writes;
        for (qsizetype k = at + 1; at >= 0 && k < log.size(); ++k)
            if (log[k].contains(QStringLiteral("-> 12  201")))
                writes << log[k];
        return writes;
    }
    // Advances in poll periods until `done` holds or `limitMs` passes.
    bool advanceUntil(int pollMs, const std::function<bool()>& done, qint64 limitMs = 400000)
    {
        for (qint64 t = 0; t < limitMs && !done(); t += pollMs)
            clock().advance(pollMs);
        return done();
    }
    static int progress(FormPage& on, int id) { return on.controlAs<QProgressBar>(id)->value(); }
    static bool grey(const ILedRoundPtr& led)
    {
        return led && !led->lit() && led->showsNoValue() && led->lampColor() == QColor(0x80, 0x80, 0x80);
    }
    static bool green(const ILedRoundPtr& led)
    {
        return led && !led->lit() && !led->showsNoValue() && led->unlitColor() == CalibrationRunPage::FlagUnlitColour;
    }
    // The flag lamps a page shows: nine on the larger model's actuator page
    // (eight on the smaller's, which has no port 2 flag), six on the stroke page.
    std::vector<ILedRoundPtr> lamps(const RunPage& p)
    {
        std::vector<ILedRoundPtr> out;
        for (int row = 0; row < (p.actuator ? 9 : 6); ++row) {
            const ILedRoundPtr& led = p.actuator ? page<Act>().flagLed(row) : page<Stroke>().flagLed(row);
            if (led)
                out.push_back(led);
        }
        return out;
    }
    // The valve after the device's run has stopped: out of its calibration
    // mode, the spool no longer forced, the valve at its command again.
    void expectValveFollowsItsCommand(const char* path, const RunPage& p)
    {
        EXPECT_FALSE(device(path).statusActive(p.modeStatus));
        EXPECT_FALSE(device(path).valve().spoolOverride().has_value());
        clock().advance(20000);
        EXPECT_NEAR(device(path).valve().positionPercent(), device(path).valve().commandPercent(), 2.0);
    }
};

enum class When { AfterAnUntoldRun, Start, Middle, End, EndAfterAnotherMasterAborted };
struct PollLoss {
    const char* name;
    When when;
    const char* state;
    bool putBack; // the supply held before the start is written back
};
const PollLoss PollLosses[] = {
    // A run before it whose end the device did not tell leaves the
    // device's calibration unknown, with Start offered; seven polls of the
    // next run lost: its calibration before the start is not known either.
    { "a run whose end was not told before it and seven polls lost", When::AfterAnUntoldRun, Completed, false },
    { "polls lost at the start", When::Start, Completed, false },
    { "polls lost mid-run", When::Middle, Completed, false },
    { "polls lost over the run's end", When::End, Completed, false },
    { "polls lost while another master aborted the run", When::EndAfterAnotherMasterAborted, NotTaken, true },
};

} // namespace

class CalibrationJudgedOnEachPoll
    : public CalibrationJudgedOnAnsweredReads,
      public ::testing::WithParamInterface<std::tuple<const char*, RunPage, PollLoss, Loss>>
{
};

TEST_P(CalibrationJudgedOnEachPoll, PollsLostAtTheStartMidRunOrOverTheEndJudgeNothingAndTheFirstAnsweredPollDecides)
{
    const char* path = std::get<0>(GetParam());
    const RunPage& p = std::get<1>(GetParam());
    const PollLoss& c = std::get<2>(GetParam());
    const Loss& loss = std::get<3>(GetParam());
    SCOPED_TRACE(std::string(path) + ", " + p.name + ", " + c.name + ", " + loss.name);
    startOn(path);
    device(path).setCalibrationText(QByteArrayLiteral("11/29/2026 QRS"));
    const uint32_t heldSupply = device(path).miscLong(0x69);
    auto lose = [&](int times) { SimTestHooks::faults(device(path)).inject(loss.fault, times, 224, loss.argument); };
    // The device holds the text the runs send (the same day, the same
    // operator): only its answers can tell a run it took.
    if (c.when == When::AfterAnUntoldRun)
        device(path).setCalibrationText(QByteArrayLiteral("12/13/2026 ABC"));
    CalibrationRunPage& on = show(p);
    if (c.when == When::AfterAnUntoldRun) {
        // Its start taken with the reply lost and every poll lost until the
        // device has completed it: back at state 0 with the run's text, it
        // never said whether it took the run.
        SimTestHooks::faults(device(path)).inject(SimFault::CorruptChecksum, 1, 225);
        lose(SimFaults::UntilCleared);
        startRun(on, p);
        ASSERT_TRUE(advanceUntil(p.pollMs, [&] { return !device(path).statusActive(p.modeStatus); }));
        ASSERT_TRUE(on.calibrating());
        SimTestHooks::faults(device(path)).clear();
        clock().advance(p.pollMs);
        ASSERT_EQ(on.windowText(p.state).toStdString(), Unread);
        ASSERT_TRUE(on.control(p.start)->isEnabled());
        lose(7);
    }
    device(path).clearRequests();
    const qsizetype logFrom = logTexts().size();
    if (c.when == When::Start)
        lose(5);
    startRun(on, p);
    ASSERT_TRUE(on.calibrating());
    if (c.when == When::Middle) {
        clock().advance(3 * p.pollMs);
        ASSERT_FALSE(on.windowText(p.state).isEmpty());
        lose(6);
        clock().advance(p.pollMs);
        EXPECT_EQ(on.windowText(p.state), QString()) << "a lost poll shows no state";
        EXPECT_TRUE(on.calibrating());
    }
    if (c.when == When::End || c.when == When::EndAfterAnotherMasterAborted) {
        ASSERT_TRUE(advanceUntil(p.pollMs, [&] { return on.windowText(p.state) == p.lastState; }));
        lose(SimFaults::UntilCleared);
        if (c.when == When::EndAfterAnotherMasterAborted)
            device(path).abortCalibrationFromAnotherMaster();
        ASSERT_TRUE(advanceUntil(p.pollMs, [&] { return !device(path).statusActive(p.modeStatus); }));
        clock().advance(2 * p.pollMs);
        ASSERT_TRUE(on.calibrating()) << "nothing answered yet: nothing judged";
        EXPECT_EQ(on.windowText(p.state), QString());
        SimTestHooks::faults(device(path)).clear();
    }
    ASSERT_TRUE(advanceUntil(p.pollMs, [&] { return !on.calibrating(); }));

    EXPECT_EQ(on.windowText(p.state).toStdString(), c.state);
    EXPECT_EQ(on.shownCalibration().state.toStdString(), c.state);
    EXPECT_EQ(on.windowText(p.lastDate), c.putBack ? QStringLiteral("11/29/2026") : QStringLiteral("12/13/2026"));
    EXPECT_EQ(on.windowText(p.lastBy), c.putBack ? QStringLiteral("QRS") : QStringLiteral("ABC"));
    EXPECT_EQ(progress(on, p.bar), c.putBack ? 0 : 27);
    const QStringList after = afterStart(path);
    EXPECT_EQ(after.contains(QStringLiteral("225")), false) << "no abort: " << joined(after);
    if (p.actuator) {
        const bool written = after.contains(QStringLiteral("201 long 0x69"));
        EXPECT_EQ(written, c.putBack) << joined(after);
        EXPECT_EQ(after.contains(QStringLiteral("201 long 0x63")), c.putBack) << joined(after);
        EXPECT_EQ(device(path).miscLong(0x69), c.putBack ? heldSupply : 2000u);
        EXPECT_EQ(loggedMiscWritesAfterStart(logFrom).size(), c.putBack ? 2 : 0);
    }
    expectValveFollowsItsCommand(path, p);
}

std::string pollLossName(const ::testing::TestParamInfo<std::tuple<const char*, RunPage, PollLoss, Loss>>& info)
{
    const auto& [path, page, c, loss] = info.param;
    return rowName(modelOf(path) + " " + page.name + " " + c.name + " " + loss.name);
}

INSTANTIATE_TEST_SUITE_P(BothModels, CalibrationJudgedOnEachPoll,
    ::testing::Combine(::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"), ::testing::ValuesIn(RunPages),
        ::testing::ValuesIn(PollLosses), ::testing::ValuesIn(Losses)),
    pollLossName);

TEST_F(CalibrationJudgedOnAnsweredReads, ARunWhoseOutcomeIsNeverAnsweredSaysSoAndWritesNothingBack)
{
    enum class How { PollsToTheLimit, AbortAndItsReadUnanswered, LeftWithAbortAndReadUnanswered };
    const struct {
        const char* name;
        How how;
    } cases[] = {
        { "every poll lost up to the page's limit", How::PollsToTheLimit },
        // An abort with every read after it unanswered keeps the run live
        // past the limit: ACalibrationOutlastsItsPageTest shows it.
        { "the page left, the abort and the read after it unanswered", How::LeftWithAbortAndReadUnanswered },
    };
    for (const char* path : { K90Path, K40Path }) {
        for (const RunPage& p : RunPages) {
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(path) + ", " + p.name + ", " + c.name);
                startOn(path);
                device(path).setCalibrationText(QByteArrayLiteral("11/29/2026 QRS"));
                const uint32_t heldSupply = device(path).miscLong(0x69);
                CalibrationRunPage& on = show(p);
                ASSERT_EQ(on.windowText(p.lastBy), QStringLiteral("QRS"));
                device(path).clearRequests();
                const qsizetype logFrom = logTexts().size();
                startRun(on, p);
                clock().advance(2 * p.pollMs);
                ASSERT_TRUE(on.calibrating());
                ASSERT_FALSE(on.windowText(p.state).isEmpty());
                SimTestHooks::faults(device(path)).inject(SimFault::NoResponse, SimFaults::UntilCleared, 224);

                if (c.how == How::PollsToTheLimit) {
                    clock().advance(qint64(p.pollLimit - 1) * p.pollMs);
                    EXPECT_TRUE(on.calibrating()) << "one poll short of the limit";
                    EXPECT_EQ(on.windowText(p.state), QString());
                    clock().advance(p.pollMs);
                } else if (c.how == How::AbortAndItsReadUnanswered) {
                    // No abort is answered: each poll sends it again, until
                    // the polls lost reach the page's limit.
                    SimTestHooks::faults(device(path)).inject(SimFault::NoResponse, SimFaults::UntilCleared, 225);
                    click(on, p.abort);
                    EXPECT_TRUE(on.calibrating()) << "an abort not answered stops nothing";
                    EXPECT_EQ(on.windowText(p.state), QStringLiteral("Abort not answered: sending again"));
                    EXPECT_TRUE(on.control(p.abort)->isEnabled());
                    EXPECT_FALSE(on.control(p.start)->isEnabled());
                    clock().advance(qint64(p.pollLimit - 1) * p.pollMs);
                    EXPECT_TRUE(on.calibrating()) << "one poll short of the limit";
                    EXPECT_EQ(on.windowText(p.state), QStringLiteral("Abort not answered: sending again"));
                    clock().advance(p.pollMs);
                } else {
                    SimTestHooks::faults(device(path)).inject(SimFault::NoResponse, 1, 225);
                    prompts().answerMessage(Prompts::IdOk,
                        QStringLiteral("The device did not answer the abort of the calibration, so it may not have "
                                       "taken it. The calibration may still be running on the device and moving the "
                                       "valve. When it ends, the device holds either its last calibration or this "
                                       "run's: show the calibration page again to see which."));
                    select(CalibrationCode);
                }
                EXPECT_FALSE(on.calibrating());
                const QStringList after = afterStart(path);
                EXPECT_FALSE(after.contains(QStringLiteral("201 long 0x69"))) << joined(after);
                EXPECT_FALSE(after.contains(QStringLiteral("201 long 0x63"))) << joined(after);
                EXPECT_EQ(std::count(after.begin(), after.end(), QStringLiteral("225")),
                    c.how == How::PollsToTheLimit                 ? 0
                        : c.how == How::AbortAndItsReadUnanswered ? p.pollLimit
                                                                  : 1)
                    << "no abort after the limit, the user's one sent with each poll, or once as the page is left";
                EXPECT_TRUE(logTexts().join('\n').contains(
                    QStringLiteral("Read_Calibration_cmd not answered, the calibration's outcome could not be read")));
                if (c.how != How::LeftWithAbortAndReadUnanswered) {
                    EXPECT_EQ(on.windowText(p.state).toStdString(), Unread);
                    EXPECT_EQ(progress(on, p.bar), 0);
                    // Which calibration the device holds now is not known.
                    EXPECT_EQ(on.windowText(p.lastDate), QStringLiteral("Not read"));
                    EXPECT_EQ(on.windowText(p.lastBy), QStringLiteral("Not read"));
                    // The device may still calibrate: no Start beside it,
                    // and Abort offered to end it.
                    EXPECT_FALSE(on.control(p.start)->isEnabled());
                    EXPECT_TRUE(on.control(p.abort)->isEnabled());
                    EXPECT_TRUE(on.control(p.print)->isEnabled());
                    if (p.actuator) {
                        EXPECT_EQ(on.windowText(Act::PrintNoteLabel),
                            QStringLiteral(" NOTE: The report shows the calibration the device holds when printed and "
                                           "this attempt."));
                    }
                }
                SimTestHooks::faults(device(path)).clear();
                // The device never heard an abort: it went on and completed, and
                // keeps the run and the supply it was given.
                ASSERT_TRUE(advanceUntil(1000, [&] { return !device(path).statusActive(p.modeStatus); }));
                if (p.actuator) {
                    EXPECT_EQ(device(path).miscLong(0x69), 2000u) << "held before: " << heldSupply;
                }
                clock().advance(60000);
                EXPECT_FALSE(afterStart(path).contains(QStringLiteral("201 long 0x69"))) << "nor later";
                if (c.how != How::LeftWithAbortAndReadUnanswered) {
                    // Read on the strip's tick once it answers: the device has
                    // ended, holding the run, and Start is offered.
                    EXPECT_TRUE(on.control(p.start)->isEnabled());
                    EXPECT_FALSE(on.control(p.abort)->isEnabled());
                    EXPECT_EQ(on.windowText(p.lastBy), QStringLiteral("ABC"));
                    EXPECT_EQ(on.windowText(p.state).toStdString(), Unread) << "the run's own end stays said";
                }
                EXPECT_EQ(loggedMiscWritesAfterStart(logFrom).join('\n').toStdString(), "")
                    << "the request log holds none either";
                expectValveFollowsItsCommand(path, p);
                m_app.reset();
            }
        }
    }
}

TEST_F(CalibrationJudgedOnAnsweredReads,
    AReportAfterAnUnreadOutcomePrintsTheDevicesCalibrationAndTheAttemptWithoutClaimingItWasKept)
{
    for (const RunPage& p : RunPages) {
        SCOPED_TRACE(p.name);
        startOn(K90Path);
        CalibrationRunPage& on = show(p);
        startRun(on, p);
        clock().advance(p.pollMs);
        SimTestHooks::faults(device()).inject(SimFault::NoResponse, SimFaults::UntilCleared, 224);
        clock().advance(qint64(p.pollLimit) * p.pollMs);
        ASSERT_EQ(on.windowText(p.state).toStdString(), Unread);
        SimTestHooks::faults(device()).clear();
        ASSERT_TRUE(advanceUntil(1000, [&] { return !device().statusActive(p.modeStatus); }));

        const QString pdf = tempPath(QStringLiteral("Unread.pdf"));
        QFile::remove(pdf);
        prompts().answerFile(pdf);
        prompts().answerMessage(Prompts::IdNo, ReportFrameText::PrintQuestion);
        click(on, p.print);
        const auto field = [&](const char* key) {
            const auto document = on.reportControl()->layoutDocument();
            const ReportPageItem* item = document.find(QString::fromLatin1(key));
            return item ? item->text.toStdString() : std::string("<no such field>");
        };
        // The device completed the run after the page gave up reading it: the
        // calibration it holds at Print is the run's, and the report does not
        // call it a calibration kept from before.
        EXPECT_EQ(field("LastCalDate"), "12/13/2026");
        EXPECT_EQ(field("NewCalBy"), "ABC");
        EXPECT_EQ(field("StrkCalState"), Unread);
        EXPECT_EQ(field("CalAttempt"),
            std::string("12/13/2026 by ABC") + (p.actuator ? ", supply 20.00 psi" : "")
                + ": outcome not read from the device");
        const QString text = ReportTestSupport::pdfText(pdf).simplified();
        EXPECT_TRUE(text.contains(QString::fromLatin1(Unread))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Last calibration kept"))) << text.toStdString();
        m_app.reset();
    }
}

TEST_F(CalibrationJudgedOnAnsweredReads, FlagLampsShowNoneWhenTheirReadGoesUnanswered)
{
    for (const char* path : { K90Path, K40Path }) {
        for (const RunPage& p : RunPages) {
            for (const Loss& loss : Losses) {
                SCOPED_TRACE(std::string(path) + ", " + p.name + ", " + loss.name);
                startOn(path);
                // A double-acting valve on the larger model: its port 2 flag is a flag too.
                ValveModelParams physics = device(path).physics();
                physics.doubleActing = path == K90Path;
                device(path).setPhysics(physics);
                const size_t count = p.actuator ? (path == K90Path ? 9u : 8u) : 6u;
                // Shown with the flags' read lost (the stroke page reads none as it is shown).
                if (p.actuator)
                    SimTestHooks::faults(device(path)).inject(loss.fault, 1, 228, loss.argument);
                CalibrationRunPage& on = show(p);
                ASSERT_EQ(lamps(p).size(), count);
                for (const ILedRoundPtr& led : lamps(p))
                    EXPECT_TRUE(grey(led)) << "shown";

                // A run's answered read shows them clear; a lost one shows none again.
                startRun(on, p);
                clock().advance(p.pollMs);
                for (const ILedRoundPtr& led : lamps(p))
                    EXPECT_TRUE(green(led)) << "answered";
                SimTestHooks::faults(device(path)).inject(loss.fault, 1, 228, loss.argument);
                clock().advance(p.pollMs);
                for (const ILedRoundPtr& led : lamps(p))
                    EXPECT_TRUE(grey(led)) << "lost mid-run";
                clock().advance(p.pollMs);
                for (const ILedRoundPtr& led : lamps(p))
                    EXPECT_TRUE(green(led)) << "answered again";
                click(on, p.abort);
                m_app.reset();
            }
        }
    }
}

TEST_F(CalibrationJudgedOnAnsweredReads, AStrokeFlagRaisedInTheRunStaysLitThroughALostReadWhileTheOthersShowNone)
{
    startOn(K90Path);
    CalibrationRunPage& on = show(RunPages[1]);
    startRun(on, RunPages[1]);
    // The device reports the feedback range too small (bit 0x01 of byte 7): the third lamp.
    QByteArray history(20, '\0');
    history[7] = char(0x01);
    QByteArray reply;
    reply.append(char(228)).append(char(history.size() + 2)).append('\0').append('\0').append(history);
    SimTestHooks::scriptReply(device(), 228, reply);
    clock().advance(Stroke::PollMs);
    ASSERT_TRUE(page<Stroke>().flagLed(2)->lit());
    SimTestHooks::faults(device()).inject(SimFault::NoResponse, 1, 228);
    clock().advance(Stroke::PollMs);
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE(row);
        if (row == 2)
            EXPECT_TRUE(page<Stroke>().flagLed(row)->lit());
        else
            EXPECT_TRUE(grey(page<Stroke>().flagLed(row)));
    }
    click(on, Stroke::AbortButton);
}

TEST_F(CalibrationJudgedOnAnsweredReads, AStartTheDeviceRefusedIsNotCompletedWhateverTextItHolds)
{
    // The device answers every start. It refuses some: it stays at state 0
    // and keeps its calibration, which may carry the run's own text (a run
    // earlier today by the same operator). Only the state it answered the
    // start with tells a refused start from one whose polls were all lost
    // until the run had ended.
    enum class Polls { Answered, LostOverTheEnd };
    const struct {
        const char* name;
        const char* held; // the device's calibration before the start
        bool refused;
        Polls polls;
        bool completed;
    } cases[] = {
        { "refused start, the device holding the run's text", "12/13/2026 ABC", true, Polls::Answered, false },
        { "refused start, the device holding another text", "11/29/2026 QRS", true, Polls::Answered, false },
        { "taken start, every poll answered", "12/13/2026 ABC", false, Polls::Answered, true },
        { "taken start, polls lost until it ended, then answered", "12/13/2026 ABC", false, Polls::LostOverTheEnd,
            true },
    };
    for (const char* path : { K90Path, K40Path }) {
        for (const RunPage& p : RunPages) {
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(path) + ", " + p.name + ", " + c.name);
                startOn(path);
                device(path).setCalibrationText(QByteArray(c.held));
                const uint32_t heldSupply = device(path).miscLong(0x69);
                CalibrationRunPage& on = show(p);
                ASSERT_EQ(on.windowText(p.lastBy), QString::fromLatin1(c.held).mid(11));
                device(path).setCalibrationStartsRefused(c.refused);
                device(path).clearRequests();
                const qsizetype logFrom = logTexts().size();
                if (c.polls == Polls::LostOverTheEnd)
                    SimTestHooks::faults(device(path)).inject(SimFault::NoResponse, SimFaults::UntilCleared, 224);
                startRun(on, p);

                // The start went out once, with the run's code and text.
                const std::string text = " 31 32 2F 31 33 2F 32 30 32 36 20 41 42 43"; // "12/13/2026 ABC"
                EXPECT_EQ(hexOf(225, path),
                    std::vector<std::string>({ std::string(p.actuator ? "11 E1 0F 02" : "11 E1 0F 01") + text }));
                const QStringList log = logTexts().mid(logFrom);
                const QString logged = QStringLiteral("   49   50   47   49   51   47   50   48   50   54   32   65   "
                                                      "66   67    0    0    0    0    0    0    0 ");
                EXPECT_EQ(log.filter(QStringLiteral("-> 17  225")),
                    QStringList({ (p.actuator ? QStringLiteral("-> 17  225  -   15    2")
                                              : QStringLiteral("-> 17  225  -   15    1"))
                        + logged
                        // A refusal is the device's answer, with its code.
                        + (c.refused ? QStringLiteral("| answered, response code 16") : QStringLiteral("| answered")) }));
                if (c.refused) {
                    // The device never moved the valve for a run.
                    EXPECT_FALSE(device(path).statusActive(p.modeStatus));
                    EXPECT_FALSE(device(path).valve().spoolOverride().has_value());
                }
                if (c.polls == Polls::LostOverTheEnd) {
                    ASSERT_TRUE(advanceUntil(p.pollMs, [&] { return device(path).statusActive(p.modeStatus); }));
                    ASSERT_TRUE(advanceUntil(p.pollMs, [&] { return !device(path).statusActive(p.modeStatus); }));
                    ASSERT_TRUE(on.calibrating()) << "nothing answered yet: nothing judged";
                    SimTestHooks::faults(device(path)).clear();
                }
                ASSERT_TRUE(advanceUntil(p.pollMs, [&] { return !on.calibrating(); }));

                const QString held = QString::fromLatin1(c.held);
                EXPECT_EQ(on.windowText(p.state).toStdString(), c.completed ? Completed : NotTaken);
                EXPECT_EQ(on.windowText(p.lastDate), c.completed ? QStringLiteral("12/13/2026") : held.left(10));
                EXPECT_EQ(on.windowText(p.lastBy), c.completed ? QStringLiteral("ABC") : held.mid(11));
                EXPECT_EQ(progress(on, p.bar), c.completed ? 27 : 0);
                const QStringList after = afterStart(path);
                EXPECT_FALSE(after.contains(QStringLiteral("225"))) << "no abort: " << joined(after);
                if (p.actuator) {
                    // The supply the start wrote goes back only after a run the
                    // device did not complete.
                    EXPECT_EQ(after.contains(QStringLiteral("201 long 0x69")), !c.completed) << joined(after);
                    EXPECT_EQ(after.contains(QStringLiteral("201 long 0x63")), !c.completed) << joined(after);
                    EXPECT_EQ(device(path).miscLong(0x69), c.completed ? 2000u : heldSupply);
                    EXPECT_EQ(loggedMiscWritesAfterStart(logFrom).size(), c.completed ? 0 : 2);
                }

                const QString pdf = tempPath(QStringLiteral("Refused.pdf"));
                QFile::remove(pdf);
                prompts().answerFile(pdf);
                prompts().answerMessage(Prompts::IdNo, ReportFrameText::PrintQuestion);
                click(on, p.print);
                const auto document = on.reportControl()->layoutDocument();
                const ReportPageItem* attempt = document.find(QStringLiteral("CalAttempt"));
                ASSERT_NE(attempt, nullptr);
                EXPECT_EQ(attempt->text.toStdString(),
                    c.completed ? std::string()
                                : std::string("12/13/2026 by ABC") + (p.actuator ? ", supply 20.00 psi" : "")
                            + ": ended without the device taking it");

                // The device keeps the calibration it holds unless it ran.
                const QByteArray reply = device(path).respond(224, QByteArray());
                EXPECT_EQ(reply.mid(4, 1), QByteArray(1, '\0'));
                EXPECT_EQ(reply.mid(5).toStdString(), c.completed ? "12/13/2026 ABC" : c.held);
                expectValveFollowsItsCommand(path, p);
                m_app.reset();
            }
        }
    }
}

TEST_F(CalibrationJudgedOnAnsweredReads, AnAbortAfterARunTheDeviceEndedUnseenIsJudgedOnlyByATextThatTellsItApart)
{
    // Every poll of a taken run is lost until the device has ended it; the
    // read just before the Abort is lost too. The device then holds the run's
    // text. Held before the start as well (a run earlier today by the same
    // operator), that text cannot tell a run it completed from one the abort
    // stopped: nothing is judged. Another text before it can.
    const struct {
        const char* held;
        const char* outcome;
    } cases[] = { { "12/13/2026 ABC", Unread },
        { "11/29/2026 QRS",
            "The device completed the calibration before the abort reached it: it keeps this calibration." } };
    for (const char* path : { K90Path, K40Path }) {
        for (const RunPage& p : RunPages) {
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(path) + ", " + p.name + ", held " + c.held);
                startOn(path);
                device(path).setCalibrationText(QByteArray(c.held));
                CalibrationRunPage& on = show(p);
                device(path).clearRequests();
                SimTestHooks::faults(device(path)).inject(SimFault::NoResponse, SimFaults::UntilCleared, 224);
                startRun(on, p);
                ASSERT_TRUE(advanceUntil(p.pollMs, [&] { return device(path).statusActive(p.modeStatus); }));
                ASSERT_TRUE(advanceUntil(p.pollMs, [&] { return !device(path).statusActive(p.modeStatus); }));
                ASSERT_TRUE(on.calibrating());
                SimTestHooks::faults(device(path)).clear();
                SimTestHooks::faults(device(path)).inject(SimFault::NoResponse, 1, 224);
                // A completion the abort came after is told as such.
                if (std::string(c.outcome) != Unread)
                    prompts().answerMessage(Prompts::IdOk, QString::fromLatin1(c.outcome));
                click(on, p.abort);

                EXPECT_FALSE(on.calibrating());
                EXPECT_EQ(on.windowText(p.state).toStdString(), c.outcome);
                const QStringList after = afterStart(path);
                if (p.actuator) {
                    // Nothing is written over a calibration the device may have taken.
                    EXPECT_FALSE(after.contains(QStringLiteral("201 long 0x69"))) << joined(after);
                    EXPECT_FALSE(after.contains(QStringLiteral("201 long 0x63"))) << joined(after);
                }
                expectValveFollowsItsCommand(path, p);
                m_app.reset();
            }
        }
    }
}
