// A write the device refused (its own whole reply, with response code 16)
// on the test pages and the Dashboard, at first use and after the same write
// answered once: the box says the device refused it, with its code, never
// that it did not answer; a refused start leaves no run said to go on and
// the valve where it was; a refused stop leaves Stop offered to send again.
#include "UnansweredWritePages.h"

#include "controls/LinearGauge.h"
#include "controls/SwitchToggle.h"
#include "diagnostics/CPartialStrokeTest.h"
#include "diagnostics/CRampTest.h"
#include "diagnostics/CStepTest.h"
#include "health/CAdvDashboard.h"

#include <QAbstractButton>

#include <functional>
#include <vector>

namespace
{

class RefusedWriteTable;

struct RefusedCase {
    std::string name;
    SimModel model;
    int code;
    // The write the device refuses, how many of its exchanges in a row, and
    // how many of them it answers first (a command's only).
    UnansweredWritePages::Target target;
    int refusals;
    int answeredFirst;
    // Before each send: the page made ready for the write.
    std::function<void(RefusedWriteTable&)> ready;
    // What the user does that sends the write (n: 0 the first time, 1 the
    // next), and whether it asks the movement question first.
    std::function<void(RefusedWriteTable&, int n)> send;
    bool asksMovement;
    // After a send the device answered: the page back where it can send again.
    std::function<void(RefusedWriteTable&)> settle;
    // The writes the refused send makes, and the box it shows (n as for `send`).
    QStringList sent;
    std::function<QString(int n)> told;
    // What the page and the simulated device show after the refusal.
    std::function<void(RefusedWriteTable&, int n)> expect;
};

struct RefusedRow {
    size_t site;
    bool afterAnAnsweredOne;
};

const std::vector<RefusedCase>& refusedCases();

std::string refusedRowName(const RefusedRow& row)
{
    const RefusedCase& c = refusedCases()[row.site];
    return UnansweredWritePages::nameOf(std::string(c.model == SimModel::K90 ? "K90_" : "K40_") + c.name
        + (row.afterAnAnsweredOne ? "_after_an_answered_one" : "_at_first_use"));
}

void PrintTo(const RefusedRow& row, std::ostream* os)
{
    *os << refusedRowName(row);
}

class RefusedWriteTable : public UnansweredWritePages, public ::testing::WithParamInterface<RefusedRow>
{
public:
    using AppFrameTest::clock;
    using AppFrameTest::page;
    using AppFrameTest::processEvents;
    using UnansweredWritePages::countFrom;
    using UnansweredWritePages::inject;
    using UnansweredWritePages::mark;
    using UnansweredWritePages::positioner;
    using UnansweredWritePages::prompts;
    using UnansweredWritePages::sentFrom;
    using UnansweredWritePages::writesFrom;

    FormPage& shown() { return *app().shownPage(); }
    // Closes the program; true when it closed without a question and sent
    // nothing to end what the device runs.
    bool closedUnasked()
    {
        const size_t asked = prompts().messages().size();
        const size_t sent = mark();
        frame().close();
        return prompts().messages().size() == asked && !frame().isVisible() && writesFrom(sent).isEmpty();
    }
    void movementYes() { prompts().answerMessage(Prompts::IdYes, QString::fromLatin1(Movement)); }
    void advanceWhile(const std::function<bool()>& going, qint64 limitMs = 900000)
    {
        for (qint64 passed = 0; passed < limitMs && going(); passed += 500)
            clock().advance(500);
    }
};

const QString StartRefused = QStringLiteral("Test not started: the device refused the start (response code 16).");
const QString StopRefused = QStringLiteral(
    "The device refused the stop (response code 16) and may still be running the test: Stop sends it again.");
const QString StatusShown = QStringLiteral(
    "The page now shows the command source and command the device holds: make the change again to send it once "
    "more.");

// A test page's run, its controls and how the rows type a short run on it.
struct TestPageOf {
    const char* name;
    int code;
    std::function<DiagnosticTestPage&(RefusedWriteTable&)> page;
    int statusEdit;
    int stopButton;
    std::function<void(RefusedWriteTable&)> type;
    std::function<void(RefusedWriteTable&)> start;
    std::function<void(RefusedWriteTable&)> stop;
    std::function<bool(RefusedWriteTable&)> running;
    // The write that stops the run, and all a stop sends.
    UnansweredWritePages::Target stopWrite;
    QStringList stopSent;
};

std::vector<TestPageOf> testPages()
{
    using T = RefusedWriteTable;
    return {
        { "step", 42, [](T& t) -> DiagnosticTestPage& { return t.page<CStepTest>(); }, CStepTest::StatusEdit,
            CStepTest::StopButton,
            [](T& t) {
                t.page<CStepTest>().setWindowText(CStepTest::StartEdit, QStringLiteral("30"));
                t.page<CStepTest>().setWindowText(CStepTest::StopEdit, QStringLiteral("70"));
                t.page<CStepTest>().setWindowText(CStepTest::HoldEdit, QStringLiteral("6"));
            },
            [](T& t) { t.page<CStepTest>().OnStartTest(); }, [](T& t) { t.page<CStepTest>().OnStopTest(); },
            [](T& t) { return t.page<CStepTest>().testRunning(); }, UnansweredWritePages::Target::miscByte(0x92),
            { "201 word 0x8e", "201 word 0x8f", "201 byte 0x92" } },
        { "ramp", 41, [](T& t) -> DiagnosticTestPage& { return t.page<CRampTest>(); }, CRampTest::StatusEdit,
            CRampTest::StopButton,
            [](T& t) {
                CRampTest& ramp = t.page<CRampTest>();
                ramp.setWindowText(CRampTest::StartEdit, QStringLiteral("15"));
                ramp.setWindowText(CRampTest::StopEdit, QStringLiteral("85"));
                ramp.setWindowText(CRampTest::HoldEdit, QStringLiteral("2"));
                ramp.setWindowText(CRampTest::DurationEdit, QStringLiteral("10"));
                ramp.controlAs<QAbstractButton>(CRampTest::BidirectionalBox)->setChecked(false);
            },
            [](T& t) { t.page<CRampTest>().StartRampTest(); }, [](T& t) { t.page<CRampTest>().StopRampTest(); },
            [](T& t) { return t.page<CRampTest>().testRunning(); }, UnansweredWritePages::Target::of(233),
            { "233 stop" } },
        { "partial stroke", 46, [](T& t) -> DiagnosticTestPage& { return t.page<CPartialStrokeTest>(); },
            CPartialStrokeTest::StatusEdit, CPartialStrokeTest::StopButton,
            [](T& t) {
                CPartialStrokeTest& pst = t.page<CPartialStrokeTest>();
                pst.setWindowText(CPartialStrokeTest::StartEdit, QStringLiteral("85"));
                pst.setWindowText(CPartialStrokeTest::StopEdit, QStringLiteral("70"));
                pst.setWindowText(CPartialStrokeTest::TimeToTargetEdit, QStringLiteral("3"));
                pst.setWindowText(CPartialStrokeTest::DurationEdit, QStringLiteral("7"));
            },
            [](T& t) { t.page<CPartialStrokeTest>().StartPartialStrokeTest(); },
            [](T& t) { t.page<CPartialStrokeTest>().StopPartialStrokeTest(); },
            [](T& t) { return t.page<CPartialStrokeTest>().testRunning(); }, UnansweredWritePages::Target::of(233),
            { "233 stop" } },
    };
}

std::vector<RefusedCase> makeRefusedCases()
{
    using T = RefusedWriteTable;
    using Target = UnansweredWritePages::Target;
    std::vector<RefusedCase> cases;
    for (const SimModel model : { SimModel::K90, SimModel::K40 }) {
        for (const TestPageOf& test : testPages()) {
            // The start refused: the device began nothing, so nothing is
            // stopped and nothing read of a run; the valve stays where it was.
            cases.push_back({ std::string(test.name) + " start", model, test.code, Target::of(233), 1, 0, test.type,
                [test](T& t, int) { test.start(t); }, true,
                [test](T& t) {
                    t.advanceWhile([&] { return test.running(t); });
                    t.clock().advance(20000); // the valve back at rest at its command
                },
                { "233 start" }, [](int) { return StartRefused; },
                [test](T& t, int) {
                    EXPECT_FALSE(test.running(t));
                    EXPECT_EQ(t.shown().windowText(test.statusEdit), QStringLiteral("Start refused"));
                    EXPECT_FALSE(test.page(t).control(test.stopButton)->isEnabled()) << "nothing to stop";
                    const size_t after = t.mark();
                    const double held = t.positioner().valve().positionPercent();
                    t.clock().advance(20000);
                    EXPECT_EQ(t.writesFrom(after), QStringList()) << "nothing follows the refused start";
                    EXPECT_EQ(t.countFrom(after, QStringLiteral("252")), 0) << "no signature read";
                    EXPECT_FALSE(t.positioner().signatureRunning());
                    EXPECT_NEAR(t.positioner().valve().positionPercent(), held, 0.5) << "the valve did not move";
                    EXPECT_TRUE(t.closedUnasked()) << "no test is said to stand in the device as the program closes, and no stop is sent";
                } });
            // The stop refused, and again when sent once more: the device runs
            // its test on, the page says so and offers Stop, which ends it.
            cases.push_back({ std::string(test.name) + " stop", model, test.code, test.stopWrite, 2, 0,
                [test](T& t) {
                    test.type(t);
                    t.movementYes();
                    test.start(t);
                    t.clock().advance(2000);
                    ASSERT_TRUE(t.positioner().signatureRunning());
                },
                [test](T& t, int) { test.stop(t); }, false, [](T& t) { t.clock().advance(3000); },
                test.stopSent + test.stopSent, [](int) { return StopRefused; },
                [test](T& t, int) {
                    EXPECT_FALSE(test.running(t));
                    EXPECT_EQ(t.shown().windowText(test.statusEdit), QStringLiteral("Stop refused"));
                    EXPECT_TRUE(t.positioner().signatureRunning()) << "the device runs its test on";
                    ASSERT_TRUE(test.page(t).control(test.stopButton)->isEnabled());
                    const size_t again = t.mark();
                    test.page(t).controlAs<QAbstractButton>(test.stopButton)->click();
                    t.processEvents();
                    EXPECT_EQ(t.writesFrom(again), test.stopSent);
                    EXPECT_FALSE(t.positioner().signatureRunning());
                    EXPECT_FALSE(test.page(t).control(test.stopButton)->isEnabled());
                    EXPECT_EQ(t.prompts().pendingAnswers(), 0);
                } });
        }

        // The ramp's way back refused after the way forward was answered:
        // the run ends with the ramp recorded one way, nothing left to stop.
        cases.push_back({ "ramp reverse start", model, 41, Target::of(233), 1, 1,
            [](T& t) {
                testPages()[1].type(t);
                t.page<CRampTest>().controlAs<QAbstractButton>(CRampTest::BidirectionalBox)->setChecked(true);
            },
            [](T& t, int) {
                t.page<CRampTest>().StartRampTest();
                t.advanceWhile([&] { return t.page<CRampTest>().testRunning(); });
            },
            true, [](T& t) { t.clock().advance(20000); }, { "233 start", "233 start" },
            [](int) {
                return QStringLiteral("Reverse ramp not started: the device refused its start (response code 16).");
            },
            [](T& t, int) {
                EXPECT_FALSE(t.page<CRampTest>().testRunning());
                EXPECT_EQ(t.shown().windowText(CRampTest::StatusEdit), QStringLiteral("Reverse refused"));
                EXPECT_FALSE(t.page<CRampTest>().control(CRampTest::StopButton)->isEnabled()) << "nothing to stop";
                const size_t after = t.mark();
                t.clock().advance(20000);
                EXPECT_EQ(t.writesFrom(after), QStringList()) << "nothing follows the refused way back";
                EXPECT_FALSE(t.positioner().signatureRunning());
            } });
        // The continuous stroke test enabled, then disabled: refused, the
        // choice shows what the device holds, read back.
        cases.push_back({ "continuous stroke bit", model, 46, Target::miscByte(0x28), 1, 0, [](T&) {},
            [](T& t, int n) {
                CPartialStrokeTest& pst = t.page<CPartialStrokeTest>();
                pst.OnContinuousRadio(n == 0 ? CPartialStrokeTest::EnableRadio : CPartialStrokeTest::DisableRadio);
                pst.OnContinuousYes();
            },
            false, [](T&) {}, { "201 byte 0x28" },
            [](int n) {
                return QStringLiteral("The device refused the %1 of the continuous stroke test (response code 16): it "
                                      "keeps what it held. The choice now shows what the device holds: choose again "
                                      "to send it once more.")
                    .arg(n == 0 ? QStringLiteral("enabling") : QStringLiteral("disabling"));
            },
            [](T& t, int n) {
                CPartialStrokeTest& pst = t.page<CPartialStrokeTest>();
                // Enabled only by the answered first Yes.
                const bool held = n != 0;
                EXPECT_EQ((t.positioner().miscByte(0x28) & 0x02) != 0, held);
                EXPECT_EQ(pst.controlAs<QAbstractButton>(CPartialStrokeTest::EnableRadio)->isChecked(), held);
                EXPECT_EQ(pst.controlAs<QAbstractButton>(CPartialStrokeTest::DisableRadio)->isChecked(), !held);
            } });

        // The Dashboard's command source: Digital the first time, back to
        // Analog the next. Refused, the switch shows the source the device kept.
        cases.push_back({ "command source switch", model, 1, Target::of(203), 1, 0, [](T&) {},
            [](T& t, int n) {
                CAdvDashboard& dashboard = t.page<CAdvDashboard>();
                dashboard.modeSwitch()->setValue(n == 0);
                emit dashboard.modeSwitch()->changed();
                t.processEvents();
            },
            false, [](T& t) { t.clock().advance(2000); }, { "203" },
            [](int n) {
                return QStringLiteral("The device refused the change of the command source to %1 (response code 16): "
                                      "it keeps what it held. ")
                           .arg(n == 0 ? QStringLiteral("Digital") : QStringLiteral("Analog"))
                    + StatusShown;
            },
            [](T& t, int n) {
                EXPECT_EQ(t.page<CAdvDashboard>().modeSwitch()->value(), n != 0) << "the source the device kept";
            } });
        // A digital command of 30 %, then 40 %, over the device's Digital
        // source: refused, the valve does not go there.
        cases.push_back({ "digital command", model, 1, Target::of(203), 1, 0,
            [](T& t) {
                CAdvDashboard& dashboard = t.page<CAdvDashboard>();
                if (dashboard.modeSwitch()->value())
                    return;
                dashboard.modeSwitch()->setValue(true);
                emit dashboard.modeSwitch()->changed();
                t.clock().advance(2000);
            },
            [](T& t, int n) {
                CAdvDashboard& dashboard = t.page<CAdvDashboard>();
                dashboard.commandGauge()->setPointerPosition(0, 30 + 10 * n);
                emit dashboard.commandGauge()->mouseReleased(1, 0, 0, 0);
                t.processEvents();
            },
            false, [](T& t) { t.clock().advance(15000); }, { "203" },
            [](int n) {
                return QStringLiteral("The device refused the digital command of %1 % (response code 16): it keeps "
                                      "what it held. ")
                           .arg(n == 0 ? QStringLiteral("30.00") : QStringLiteral("40.00"))
                    + StatusShown;
            },
            [](T& t, int n) {
                t.clock().advance(15000);
                EXPECT_GT(std::abs(t.positioner().valve().commandPercent() - (30 + 10 * n)), 0.5);
                EXPECT_EQ(t.page<CAdvDashboard>().modeSwitch()->value(), true);
            } });
    }
    return cases;
}

const std::vector<RefusedCase>& refusedCases()
{
    static const std::vector<RefusedCase> cases = makeRefusedCases();
    return cases;
}

std::vector<RefusedRow> everyRefusedRow()
{
    std::vector<RefusedRow> rows;
    for (size_t k = 0; k < refusedCases().size(); ++k)
        for (const bool after : { false, true })
            rows.push_back({ k, after });
    return rows;
}

TEST_P(RefusedWriteTable, TheBoxSaysTheDeviceRefusedItAndNothingGoesOnAsIfTaken)
{
    const RefusedRow& row = GetParam();
    const RefusedCase& c = refusedCases()[row.site];
    startOn(c.model, c.code);
    if (row.afterAnAnsweredOne) {
        c.ready(*this);
        const size_t asked = prompts().messages().size();
        if (c.asksMovement)
            movementYes();
        const size_t answered = mark();
        c.send(*this, 0);
        ASSERT_EQ(writesFrom(answered).mid(0, 1), c.sent.mid(0, 1)) << "the same write, answered";
        ASSERT_EQ(prompts().messages().size(), asked + (c.asksMovement ? 1 : 0)) << "an answered write tells nothing";
        c.settle(*this);
    }
    const int n = row.afterAnAnsweredOne ? 1 : 0;
    c.ready(*this);
    if (c.answeredFirst > 0)
        SimTestHooks::faults(positioner())
            .inject(SimFault::Refused, c.refusals, c.target.command, 0, SimFaults::Aim { c.answeredFirst });
    else
        inject(c.target, SimFault::Refused, c.refusals);
    if (c.asksMovement)
        movementYes();
    prompts().answerMessage(Prompts::IdOk, c.told(n));
    const size_t from = mark();
    c.send(*this, n);
    processEvents();
    EXPECT_EQ(writesFrom(from), c.sent);
    EXPECT_EQ(prompts().pendingAnswers(), 0) << "the box was shown";
    c.expect(*this, n);
}

INSTANTIATE_TEST_SUITE_P(TestPagesAndDashboard, RefusedWriteTable, ::testing::ValuesIn(everyRefusedRow()),
    [](const ::testing::TestParamInfo<RefusedRow>& info) { return refusedRowName(info.param); });

} // namespace
