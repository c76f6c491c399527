// A write the device refused (its own whole reply, with response code 16)
// on the test pages, the Dashboard, the calibration pages and the trends, at
// first use and after the same write answered once: the box (or the page's
// status or note) says the device refused it, with its code, never that it
// did not answer; a refused start leaves no run said to go on and the valve
// where it was; a refused stop, abort or hand-shake leaves the device's mode
// known as still standing and the end offered or sent again.
#include "UnansweredWritePages.h"

#include "DeviceModes.h"

#include "calibration/CCalib_Actuator.h"
#include "calibration/CCalibrationActuatorIntro.h"
#include "calibration/CCalibrationMain.h"
#include "calibration/CCalibrationStroke.h"
#include "calibration/CCalibrationZeroSupply.h"
#include "calibration/CCustCharacterization.h"
#include "calibration/CCustCharacterization_Info.h"
#include "controls/LinearGauge.h"
#include "controls/SwitchToggle.h"
#include "diagnostics/CPartialStrokeTest.h"
#include "diagnostics/CRampTest.h"
#include "diagnostics/CStepTest.h"
#include "diagnostics/CTrends.h"
#include "health/CAdvDashboard.h"
#include "health/CControlHealth.h"

#include <QAbstractButton>
#include <QComboBox>

#include <algorithm>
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
    // The writes the refused send makes, and the box it shows (n as for
    // `send`); none where the page's status or note tells it.
    QStringList sent;
    std::function<QString(int n)> told;
    // What the page and the simulated device show after the refusal.
    std::function<void(RefusedWriteTable&, int n)> expect;
    // Whether the write can be sent again after an answered one.
    bool sentTwice = true;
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
    using AppFrameTest::app;
    using AppFrameTest::clock;
    using AppFrameTest::logTexts;
    using AppFrameTest::page;
    using AppFrameTest::processEvents;
    using UnansweredWritePages::countFrom;
    using UnansweredWritePages::inject;
    using UnansweredWritePages::logged;
    using UnansweredWritePages::mark;
    using UnansweredWritePages::positioner;
    using UnansweredWritePages::prompts;
    using UnansweredWritePages::select;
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

using T = RefusedWriteTable;
using Target = UnansweredWritePages::Target;

// The trend state the device holds (184): 0 idle, 1 read mode.
int trendState(T& t)
{
    return uint8_t(t.positioner().respond(184, {}).at(4));
}

// The calibration pages' writes: a run's abort, the supply an actuator
// calibration writes before its start, the pressure unit and its full
// scale, the zero supply capture and the custom curve's halves.
void addCalibrationCases(std::vector<RefusedCase>& cases)
{
    using Intro = CCalibrationActuatorIntro;
    using Editor = CCustCharacterization;
    for (const SimModel model : { SimModel::K90, SimModel::K40 }) {
        // An Abort a few seconds into the run, refused: the device goes on
        // calibrating, its mode stands, and the abort goes again with the
        // next reading of its state, which ends the run aborted.
        for (const bool actuator : { true, false }) {
            const auto run = [actuator](T& t) -> CalibrationRunPage& {
                if (actuator)
                    return t.page<CCalib_Actuator>();
                return t.page<CCalibrationStroke>();
            };
            const int stateEdit = actuator ? int(CCalib_Actuator::StateEdit) : int(CCalibrationStroke::StateEdit);
            const int startButton = actuator ? int(CCalib_Actuator::StartButton) : int(CCalibrationStroke::StartButton);
            const int abortButton = actuator ? int(CCalib_Actuator::AbortButton) : int(CCalibrationStroke::AbortButton);
            const int pollMs = actuator ? 4000 : 2000;
            const DeviceModes::Mode mode
                = actuator ? DeviceModes::Mode::ActuatorCalibration : DeviceModes::Mode::StrokeCalibration;
            const QStringList putBack = actuator ? QStringList { "201 long 0x69", "201 long 0x63" } : QStringList();
            cases.push_back({ actuator ? "actuator calibration abort" : "stroke calibration abort", model,
                actuator ? 51 : 52, Target::of(225), 1, 0,
                [=](T& t) {
                    if (actuator) {
                        FormPage* shown = t.app().ReplaceView("CCalib_Actuator");
                        ASSERT_NE(shown, nullptr);
                        shown->ActivatePage();
                        run(t).setWindowText(CCalib_Actuator::PressureEdit, QStringLiteral("20"));
                    }
                    run(t).setWindowText(
                        actuator ? int(CCalib_Actuator::InitialsEdit) : int(CCalibrationStroke::InitialsEdit),
                        QStringLiteral("ABC"));
                    t.movementYes();
                    run(t).controlAs<QAbstractButton>(startButton)->click();
                    t.clock().advance(2 * pollMs);
                    ASSERT_TRUE(run(t).calibrating());
                },
                [=](T& t, int) { run(t).controlAs<QAbstractButton>(abortButton)->click(); }, false,
                [](T& t) { t.clock().advance(5000); }, { "225" }, [](int) { return QString(); },
                [=](T& t, int) {
                    CalibrationRunPage& on = run(t);
                    EXPECT_TRUE(on.calibrating());
                    EXPECT_EQ(on.windowText(stateEdit), QStringLiteral("Abort refused: sending again"));
                    EXPECT_TRUE(on.control(abortButton)->isEnabled());
                    EXPECT_FALSE(on.control(startButton)->isEnabled());
                    EXPECT_TRUE(t.positioner().calibrationRunning());
                    EXPECT_TRUE(t.app().modes().mayStand(mode)) << "the calibration known as still standing";
                    const QString logged = on.className()
                        + QStringLiteral(": Write_Calibration_cmd (abort) refused (response code 16); the device is "
                                         "still calibrating (state ");
                    const QStringList lines = t.logTexts();
                    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                        [&](const QString& line) { return line.startsWith(logged); }))
                        << logged.toStdString();
                    const size_t again = t.mark();
                    t.clock().advance(pollMs);
                    EXPECT_EQ(t.writesFrom(again), QStringList { "225" } + putBack);
                    EXPECT_FALSE(on.calibrating());
                    EXPECT_EQ(on.windowText(stateEdit), QStringLiteral("Calibration Aborted"));
                    EXPECT_FALSE(t.positioner().calibrationRunning());
                    EXPECT_FALSE(t.app().modes().mayStand(mode));
                } });
        }

        // The supply written before an actuator calibration's start, each
        // word refused alone: the run does not start, the supply held before
        // goes back and the state says the write was refused.
        for (const uint8_t word : { uint8_t(0x69), uint8_t(0x63) }) {
            const uint32_t heldSupply = model == SimModel::K90 ? 6000u : 3000u;
            cases.push_back({ word == 0x69 ? "actuator calibration supply" : "actuator calibration supply in psi",
                model, 51, Target::miscLong(word), 1, 0,
                [](T& t) {
                    FormPage* shown = t.app().ReplaceView("CCalib_Actuator");
                    ASSERT_NE(shown, nullptr);
                    shown->ActivatePage();
                    t.page<CCalib_Actuator>().setWindowText(CCalib_Actuator::PressureEdit, QStringLiteral("20"));
                    t.page<CCalib_Actuator>().setWindowText(CCalib_Actuator::InitialsEdit, QStringLiteral("ABC"));
                },
                [](T& t, int) {
                    t.page<CCalib_Actuator>().controlAs<QAbstractButton>(CCalib_Actuator::StartButton)->click();
                },
                true, [](T& t) { t.advanceWhile([&] { return t.page<CCalib_Actuator>().calibrating(); }); },
                { "201 long 0x69", "201 long 0x63", "201 long 0x69", "201 long 0x63" }, [](int) { return QString(); },
                [heldSupply](T& t, int n) {
                    CCalib_Actuator& on = t.page<CCalib_Actuator>();
                    EXPECT_FALSE(on.calibrating());
                    EXPECT_EQ(on.windowText(CCalib_Actuator::StateEdit), QStringLiteral("Not started: supply write refused"));
                    EXPECT_FALSE(t.positioner().calibrationRunning());
                    // The supply held before, put back: the answered run's 20 psi the second time.
                    const uint32_t held = n == 0 ? heldSupply : 2000u;
                    EXPECT_EQ(t.positioner().miscLong(0x69), held);
                    EXPECT_EQ(t.positioner().miscLong(0x63), held);
                    EXPECT_TRUE(on.control(CCalib_Actuator::StartButton)->isEnabled());
                    t.clock().advance(20000);
                    EXPECT_NEAR(t.positioner().valve().positionPercent(), t.positioner().valve().commandPercent(), 1.5);
                } });
        }

        // The pressure unit picked on the intro and applied: bar the first
        // time, psi again the next. Its full scale goes first, then the unit.
        const uint32_t psiWord = model == SimModel::K90 ? 6000u : 3000u;
        const uint32_t barWord = model == SimModel::K90 ? 414u : 207u;
        const auto unitHeld = [](T& t) { return int(uint8_t(t.positioner().respond(220, {}).at(6))); };
        const auto pickAndApply = [](T& t, int n) {
            QComboBox* units = t.page<Intro>().combo(Intro::PressureUnitCombo);
            units->setCurrentIndex(n == 0 ? 1 : 0);
            emit units->activated(n == 0 ? 1 : 0);
            t.page<Intro>().controlAs<QAbstractButton>(Intro::ApplyButton)->click();
        };
        const auto unitName = [](int n) { return n == 0 ? QStringLiteral("100 kPa (bar)") : QStringLiteral("lbs/in² (psi)"); };
        cases.push_back({ "pressure unit's full scale", model, 51, Target::miscLong(0x69), 1, 0, [](T&) {}, pickAndApply,
            false, [](T&) {}, { "201 long 0x69" },
            [unitName](int n) {
                return QStringLiteral("The device refused the full scale for the pressure unit %1 (response code 16): "
                                      "it keeps its full scale, and its pressure unit was not changed. Apply sends %1 "
                                      "again.")
                    .arg(unitName(n));
            },
            [=](T& t, int n) {
                EXPECT_EQ(t.positioner().miscLong(0x69), n == 0 ? psiWord : barWord);
                EXPECT_EQ(unitHeld(t), n == 0 ? 6 : 7);
            } });
        cases.push_back({ "pressure unit", model, 51, Target::of(221), 1, 0, [](T&) {}, pickAndApply, false,
            [](T&) {}, { "201 long 0x69", "221", "201 long 0x69" },
            [unitName](int n) {
                return QStringLiteral("The device refused the pressure unit %1 (response code 16): it keeps its unit "
                                      "and its full scale. Apply sends %1 again.")
                    .arg(unitName(n));
            },
            [=](T& t, int n) {
                EXPECT_EQ(t.positioner().miscLong(0x69), n == 0 ? psiWord : barWord);
                EXPECT_EQ(unitHeld(t), n == 0 ? 6 : 7);
                EXPECT_TRUE(t.logged(QStringLiteral("Write_Units refused (response code 16): the full scale goes back")));
            } });
    }

    // The zero supply capture (K40), its span refused: nothing after it is
    // written, and the device keeps its words. A capture is made once a visit.
    RefusedCase zero { "zero supply capture", SimModel::K40, 5, Target::miscWord(0x66), 1, 0,
        [](T& t) {
            t.showZeroSupplyAtACount();
        },
        [](T& t, int) {
            t.page<CCalibrationZeroSupply>().controlAs<QAbstractButton>(CCalibrationZeroSupply::CaptureButton)->click();
        },
        false, [](T&) {}, { "201 word 0x66" },
        [](int) {
            return QStringLiteral("Zero not captured: the device refused the span written (response code 16), and "
                                  "holds only the words written before it. Keep the air supply removed and click "
                                  "Capture Zero again, or click Back to return to the calibration.");
        },
        [](T& t, int) {
            EXPECT_EQ(t.positioner().miscWord(0x66), 26000);
            EXPECT_EQ(t.positioner().miscWord(0x65), 29000);
            EXPECT_EQ(t.positioner().miscWord(0x64), 3000);
            CCalibrationZeroSupply& zero = t.page<CCalibrationZeroSupply>();
            EXPECT_FALSE(zero.control(CCalibrationZeroSupply::FinishButton)->isEnabled());
            EXPECT_TRUE(zero.control(CCalibrationZeroSupply::CaptureButton)->isEnabled());
        } };
    zero.sentTwice = false;
    cases.push_back(zero);

    // The custom curve (K90): rows 2 and 12 typed and applied, 8.29 and 100
    // the first time, 7.5 and 90 the next. A half refused, the curve is
    // read back and the note under the buttons says where it differs.
    const auto openEditor = [](T& t) {
        t.page<CCustCharacterization_Info>()
            .controlAs<QAbstractButton>(CCustCharacterization_Info::CustomizeButton)
            ->click();
    };
    const auto typeAndApply = [](T& t, int n) {
        Editor& editor = t.page<Editor>();
        editor.setWindowText(Editor::PointEdits[1], n == 0 ? QStringLiteral("8.29") : QStringLiteral("7.5"));
        editor.setWindowText(Editor::PointEdits[11], n == 0 ? QStringLiteral("100") : QStringLiteral("90"));
        editor.controlAs<QAbstractButton>(Editor::ApplyButton)->click();
    };
    const QString read = QStringLiteral("Apply sends the curve shown again; Reset shows the device's.");
    cases.push_back({ "custom curve's first half", SimModel::K90, 61, Target::of(213), 1, 0, openEditor, typeAndApply,
        false, [](T&) {}, { "201 word 0x74", "213" }, [](int) { return QString(); },
        [read](T& t, int) {
            EXPECT_EQ(t.page<Editor>().windowText(Editor::ApplyNoteText),
                QStringLiteral("The device refused the first half of the curve (response code 16). The curve it "
                               "holds is not the one shown: it differs at inputs 10 % and 60 %. ")
                    + read);
        } });
    cases.push_back({ "custom curve's second half", SimModel::K90, 61, Target::of(245), 1, 0, openEditor,
        typeAndApply, false, [](T&) {}, { "201 word 0x74", "213", "245" }, [](int) { return QString(); },
        [read](T& t, int) {
            EXPECT_EQ(t.page<Editor>().windowText(Editor::ApplyNoteText),
                QStringLiteral("The device refused the second half of the curve (response code 16). The curve it "
                               "holds is not the one shown: it differs at input 60 %. ")
                    + read);
        } });
}

// The step test's run ends carried back with its stop, and the trends'
// hand-shakes into and out of the read mode.
void addStepEndsAndTrendsCases(std::vector<RefusedCase>& cases)
{
    for (const SimModel model : { SimModel::K90, SimModel::K40 }) {
        // The stop answered, the run's start position it carries back refused:
        // the test has stopped, and the device keeps the start it held.
        cases.push_back({ "step stop's start position", model, 42, Target::miscWord(0x8e), 1, 0,
            [](T& t) {
                testPages()[0].type(t);
                t.movementYes();
                t.page<CStepTest>().OnStartTest();
                t.clock().advance(2000);
            },
            [](T& t, int) { t.page<CStepTest>().OnStopTest(); }, false, [](T& t) { t.clock().advance(3000); },
            { "201 word 0x8e", "201 word 0x8f", "201 byte 0x92" },
            [](int) {
                return QStringLiteral("The device refused the run's start and stop positions sent back with the stop "
                                      "(response code 16): it keeps what it held. The test has stopped; the settings "
                                      "the page reads when it is shown again are what the device holds.");
            },
            [](T& t, int n) {
                EXPECT_EQ(t.shown().windowText(CStepTest::StatusEdit), QStringLiteral("Stopped"));
                EXPECT_TRUE(t.logged(QStringLiteral("CStepTest: Write_Misc_cmd of word 0x8e refused (response code 16)")));
                // 30 % in hundredths only from the answered run before.
                EXPECT_EQ(t.positioner().miscWord(0x8e) == 3000, n == 1);
                EXPECT_EQ(t.positioner().miscWord(0x8f), 7000);
                EXPECT_FALSE(t.positioner().signatureRunning());
                EXPECT_TRUE(t.page<CStepTest>().control(CStepTest::StartButton)->isEnabled());
            } });

        // Into the read mode: refused, the device is idle, the state read
        // again says so, and the request goes once more; no box, the
        // retrieval goes on.
        cases.push_back({ "trend read mode request", model, 45, Target::of(182), 1, 0, [](T&) {},
            [](T& t, int) {
                t.page<CTrends>().OnRetrieve();
                t.processEvents();
                t.clock().advance(15000);
            },
            false,
            [](T& t) {
                t.page<CTrends>().OnStop();
                t.advanceWhile([&] { return t.clock().dueIn(&t.page<CTrends>(), CTrends::RowTimerId) >= 0; });
            },
            { "182", "182" }, [](int) { return QString(); },
            [](T& t, int) {
                EXPECT_GE(t.page<CTrends>().RowsRead, 1) << "the rows are read";
                EXPECT_EQ(trendState(t), 1);
                EXPECT_TRUE(t.app().modes().mayStand(DeviceModes::Mode::TrendsRead));
            } });
        // The end of the read mode after a retrieval, refused: the device
        // stays in its read mode, the mode is known to stand, Retrieve waits
        // and the end goes again on the page's timer.
        cases.push_back({ "trend retrieval's end", model, 45, Target::of(182), 1, 0,
            [](T& t) {
                t.page<CTrends>().OnRetrieve();
                t.processEvents();
            },
            [](T& t, int) {
                t.advanceWhile([&] { return t.clock().dueIn(&t.page<CTrends>(), CTrends::RowTimerId) >= 0; });
            },
            false, [](T& t) { t.clock().advance(3000); }, { "182" },
            [](int) {
                return QStringLiteral("The device refused the end of the trend retrieval (response code 16): it keeps "
                                      "what it held. It may still be in its trend read mode: the page sends the end "
                                      "again until the device answers it, and Retrieve waits until then.");
            },
            [](T& t, int) {
                CTrends& trends = t.page<CTrends>();
                EXPECT_EQ(trendState(t), 1);
                EXPECT_TRUE(t.app().modes().mayStand(DeviceModes::Mode::TrendsRead));
                EXPECT_TRUE(t.app().modes().endOwed(DeviceModes::Mode::TrendsRead));
                EXPECT_FALSE(trends.control(CTrends::RetrieveButton)->isEnabled()) << "Retrieve waits for the end";
                EXPECT_TRUE(t.logged(QStringLiteral(
                    "CTrends: Write_Trend_State1 refused (response code 16) at the end of the retrieval")));
                const size_t next = t.mark();
                t.clock().advance(3000);
                EXPECT_EQ(t.writesFrom(next), QStringList { "182" });
                EXPECT_EQ(trendState(t), 0);
                EXPECT_FALSE(t.app().modes().mayStand(DeviceModes::Mode::TrendsRead));
                EXPECT_TRUE(trends.control(CTrends::RetrieveButton)->isEnabled());
            } });
    }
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
                EXPECT_TRUE(t.logged(QStringLiteral("Write_Status_cmd refused (response code 16): the status is read "
                                                    "again")));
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
                EXPECT_TRUE(t.logged(QStringLiteral("Write_Status_cmd refused (response code 16): the status is read "
                                                    "again")));
            } });
    }
    // The position alerts' band (K90): 7 % the first time, 8 % the next.
    // Refused, the spin shows the band the device kept, read back.
    cases.push_back({ "position alerts Apply", SimModel::K90, 34, Target::of(219), 1, 0, [](T&) {},
        [](T& t, int n) {
            T::typeInSpin(t.page<CControlHealth>().spin(CControlHealth::ToleranceSpin).get(),
                n == 0 ? QStringLiteral("7") : QStringLiteral("8"));
            t.page<CControlHealth>().controlAs<QAbstractButton>(CControlHealth::ApplyButton)->click();
        },
        false, [](T&) {}, { "219" },
        [](int) {
            return QStringLiteral("The device refused the Apply of the tolerable error and time frame (response code "
                                  "16): it keeps what it held. The page now shows what the device holds: make the "
                                  "change again and Apply to send it once more.");
        },
        [](T& t, int n) {
            EXPECT_EQ(t.page<CControlHealth>().spin(CControlHealth::ToleranceSpin)->value(), n == 0 ? 5.0 : 7.0);
            EXPECT_TRUE(t.logged(
                QStringLiteral("Write_Position_Alrt_cmd refused (response code 16): the alerts are read again")));
        } });
    addCalibrationCases(cases);
    addStepEndsAndTrendsCases(cases);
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
            if (!after || refusedCases()[k].sentTwice)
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
    const QString told = c.told(n);
    if (!told.isEmpty())
        prompts().answerMessage(Prompts::IdOk, told);
    const size_t boxes = prompts().messages().size();
    const size_t from = mark();
    c.send(*this, n);
    processEvents();
    EXPECT_EQ(writesFrom(from), c.sent);
    EXPECT_EQ(prompts().pendingAnswers(), 0) << "the box was shown";
    if (told.isEmpty())
        EXPECT_EQ(prompts().messages().size(), boxes + (c.asksMovement ? 1 : 0)) << "told on the page, not in a box";
    c.expect(*this, n);
}

INSTANTIATE_TEST_SUITE_P(TestPagesAndDashboard, RefusedWriteTable, ::testing::ValuesIn(everyRefusedRow()),
    [](const ::testing::TestParamInfo<RefusedRow>& info) { return refusedRowName(info.param); });

} // namespace
