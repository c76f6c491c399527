// One table over the writes the pages send (starts, stops, a reverse ramp's
// start, a counter reset, settings Apply, a mode switch, a calibration code,
// a configuration bit, a trend handshake) and the four ways a write goes
// unanswered: lost on its way (the device never took it), or taken with its
// reply garbled, cut short or for another command. Each row says what the
// page shows and judges, what it writes next, what Save gives and what the
// simulated device holds afterwards.
//
// Rows with tests of their own are not repeated here: the HDRL setpoints
// (HDRLPointsOnAnsweredSetpointsTest) and the starts through Save, Load and
// Print (RunStartsOnlyOnAnAnsweredStartTest). The page tests try more of
// some writes: the curve halves with their read back lost too
// (CharacterizationEditorTest), every zero supply word (ZeroSupplyTest),
// every step's codes refused (AnalogInputWizardTest).
#include "UnansweredWritePages.h"

#include "StripPage.h"

#include "calibration/CCalib_Actuator.h"
#include "calibration/CCalibrationActuatorIntro.h"
#include "calibration/CCalibrationAnalogIn.h"
#include "calibration/CCalibrationAnalogInSteps.h"
#include "calibration/CCalibrationMain.h"
#include "calibration/CCalibrationStroke.h"
#include "calibration/CCalibrationZeroSupply.h"
#include "calibration/CCustCharacterization.h"
#include "calibration/CCustCharacterization_Info.h"
#include "controls/LinearGauge.h"
#include "controls/SpinEditBox.h"
#include "controls/SwitchToggle.h"
#include "diagnostics/CPartialStrokeTest.h"
#include "diagnostics/CRampTest.h"
#include "diagnostics/CStepTest.h"
#include "diagnostics/CTrends.h"
#include "health/CActuatorHealth.h"
#include "health/CAdvDashboard.h"
#include "health/CAlarmConfig.h"
#include "health/CAlarmStatus.h"
#include "health/CControlHealth.h"
#include "health/CPositionerHealth.h"
#include "health/CValveHealth.h"
#include "health/CValveHealthToleranceSettings.h"
#include "report/GridControl.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

#include <functional>
#include <vector>

namespace
{

class UnansweredWriteTable;

struct WriteCase {
    const char* name;
    SimModel model;
    int code;
    UnansweredWritePages::Target target;
    // The page made ready for the write (a run started, a value typed).
    std::function<void(UnansweredWriteTable&)> prepare;
    // What the user does that sends it (prompts queued by the row).
    std::function<void(UnansweredWriteTable&, const UnansweredWritePages::Way&)> act;
    // What follows, from the request record's `from` on.
    std::function<void(UnansweredWriteTable&, const UnansweredWritePages::Way&, size_t from)> expect;
};

struct Row {
    size_t write;
    int way;
};

const std::vector<WriteCase>& writeCases();

// What a health page's box says of a write the device did not answer:
// what was not answered, then what the page shows of the device now.
QString notAnswered(const char* what, const char* shown)
{
    return QStringLiteral("The device did not answer %1, so it may not have taken it. %2")
        .arg(QString::fromLatin1(what), QString::fromLatin1(shown));
}
constexpr const char* ApplyAgain
    = "The page now shows what the device holds: make the change again and Apply to send it once more.";
constexpr const char* ResetAgain = "The page now shows the count the device holds: press Reset again to clear it.";
// A reset not answered that the read back shows taken (`now`: "counts 0").
QString resetShownTaken(const char* now)
{
    return QStringLiteral("The device did not confirm the reset, but it now %1: the reset was taken.")
        .arg(QString::fromLatin1(now));
}

// The words the simulated device holds for a read command, past the reply's
// status bytes: taken before the write, compared after it.
QByteArray g_heldBefore;

std::string rowName(const Row& row)
{
    const WriteCase& c = writeCases()[row.write];
    return UnansweredWritePages::nameOf(std::string(c.model == SimModel::K90 ? "K90_" : "K40_") + c.name + "_"
        + UnansweredWritePages::Ways[row.way].name);
}

void PrintTo(const Row& row, std::ostream* os)
{
    *os << rowName(row);
}

class UnansweredWriteTable : public UnansweredWritePages, public ::testing::WithParamInterface<Row>
{
public:
    using AppFrameTest::app;
    using AppFrameTest::clock;
    using AppFrameTest::page;
    using AppFrameTest::processEvents;
    using AppFrameTest::tempPath;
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
    void movementYes() { prompts().answerMessage(Prompts::IdYes, QString::fromLatin1(Movement)); }
    void advanceWhile(const std::function<bool()>& going, qint64 limitMs = 900000)
    {
        for (qint64 passed = 0; passed < limitMs && going(); passed += 500)
            clock().advance(500);
    }
    // The valve at rest at its command, no signature test running.
    void expectNothingMoving()
    {
        clock().advance(20000);
        EXPECT_FALSE(positioner().signatureRunning());
        EXPECT_NEAR(positioner().valve().positionPercent(), positioner().valve().commandPercent(), 1.5);
    }
    void expectNoResultToSave(const std::function<void()>& save)
    {
        prompts().answerMessage(Prompts::IdOk, QString::fromLatin1(NoResultToSave));
        save();
    }
};

const QString NotStarted = QStringLiteral("Start not answered");
const QString NotStartedStopped = QStringLiteral("Start not answered; stopped");

// The box a start the device did not answer shows: none for one whose reply
// kept its first byte, which is answered.
void toldOfStart(UnansweredWriteTable& t, const UnansweredWritePages::Way& way)
{
    if (way.fault == SimFault::ShortReply)
        return;
    t.prompts().answerMessage(Prompts::IdOk,
        way.taken ? QStringLiteral("Test not started: the device did not answer the start. The test it may have "
                                   "begun was stopped.")
                  : QStringLiteral("Test not started: the device did not answer the start."));
}

// A start: never heard, no run; garbled or for another command, taken and
// stopped at once; cut short after its first byte, the device's answer says
// what a start's must, and the run goes on.
void expectStart(UnansweredWriteTable& t, const UnansweredWritePages::Way& way, size_t from, int statusEdit,
    const QStringList& stop, const std::function<bool()>& running, const std::function<void()>& save)
{
    const bool answered = way.fault == SimFault::ShortReply;
    if (answered) {
        EXPECT_TRUE(running()) << "a start whose reply kept its first byte is answered";
        EXPECT_EQ(t.shown().windowText(statusEdit), QStringLiteral("Test started"));
        EXPECT_TRUE(t.positioner().signatureRunning());
        return;
    }
    EXPECT_FALSE(running());
    EXPECT_EQ(t.shown().windowText(statusEdit), way.taken ? NotStartedStopped : NotStarted);
    EXPECT_EQ(t.writesFrom(from), QStringList { "233 start" } + (way.taken ? stop : QStringList()));
    const size_t after = t.mark();
    t.clock().advance(60000);
    EXPECT_EQ(t.writesFrom(after), QStringList()) << "nothing follows the start";
    EXPECT_EQ(t.countFrom(after, QStringLiteral("252")), 0) << "no signature read";
    t.expectNothingMoving();
    t.expectNoResultToSave(save);
}

// A stop: never heard, the device says it still runs, and the stop goes
// again; taken, the device says it runs nothing. Either way the run is
// stopped and nothing moves.
void expectStop(UnansweredWriteTable& t, const UnansweredWritePages::Way& way, size_t from, int statusEdit,
    const QStringList& stop, const std::function<bool()>& running)
{
    EXPECT_FALSE(running());
    EXPECT_EQ(t.shown().windowText(statusEdit), QStringLiteral("Stopped"));
    // A stop whose reply kept what a start's must say (its first byte) is answered.
    const bool answered = way.fault == SimFault::ShortReply && stop == QStringList { "233 stop" };
    EXPECT_EQ(t.writesFrom(from), way.taken ? stop : stop + stop);
    EXPECT_EQ(t.countFrom(from, QStringLiteral("200 byte 0x92")), answered ? 0 : 1) << "the test status read back";
    // A stop taken with its reply lost: the device's status says it runs no test.
    EXPECT_EQ(t.logged(t.shown().className() + QStringLiteral(": the stop was not answered; the device runs no test")),
        way.taken && !answered);
    t.expectNothingMoving();
}

// The trend state the device holds (184): 0 idle, 1 read mode.
int trendState(UnansweredWriteTable& t)
{
    return uint8_t(t.positioner().respond(184, {}).at(4));
}

// Whether the device's trend memory was cleared: its rows hold nothing.
bool trendsCleared(UnansweredWriteTable& t)
{
    return t.positioner().respond(181, {}).mid(11) == QByteArray(10, '\0');
}

// The diagnostics pages' writes that their own tables do not cover: the
// step's run ends carried back with its stop, the trends' hand-shakes into
// and out of the read mode, and the clear of the trend memory.
void addDiagnosticsCases(std::vector<WriteCase>& cases)
{
    using T = UnansweredWriteTable;
    using Way = UnansweredWritePages::Way;
    using Target = UnansweredWritePages::Target;
    for (SimModel model : { SimModel::K90, SimModel::K40 }) {
        cases.push_back({ "step stop's start position", model, 42, Target::miscWord(0x8e),
            [](T& t) {
                t.page<CStepTest>().setWindowText(CStepTest::StartEdit, QStringLiteral("30"));
                t.page<CStepTest>().setWindowText(CStepTest::StopEdit, QStringLiteral("70"));
                t.page<CStepTest>().setWindowText(CStepTest::HoldEdit, QStringLiteral("6"));
                t.movementYes();
                t.page<CStepTest>().OnStartTest();
                t.clock().advance(2000);
            },
            [](T& t, const Way&) {
                t.prompts().answerMessage(Prompts::IdOk,
                    QStringLiteral("The device did not answer the run's start and stop positions sent back with the "
                                   "stop, so it may not have taken it. The test has stopped; the settings the page "
                                   "reads when it is shown again are what the device holds."));
                t.page<CStepTest>().OnStopTest();
            },
            [](T& t, const Way& way, size_t from) {
                // The stop itself was answered: the run is stopped, nothing sent again.
                EXPECT_EQ(t.shown().windowText(CStepTest::StatusEdit), QStringLiteral("Stopped"));
                EXPECT_EQ(t.writesFrom(from), (QStringList { "201 word 0x8e", "201 word 0x8f", "201 byte 0x92" }));
                EXPECT_TRUE(t.logged(QStringLiteral("CStepTest: Write_Misc_cmd of word 0x8e not answered")));
                // 30 % in hundredths when the device took it.
                if (way.taken)
                    EXPECT_EQ(t.positioner().miscWord(0x8e), 3000);
                else
                    EXPECT_NE(t.positioner().miscWord(0x8e), 3000);
                EXPECT_EQ(t.positioner().miscWord(0x8f), 7000);
                EXPECT_TRUE(t.page<CStepTest>().control(CStepTest::StartButton)->isEnabled());
                t.expectNothingMoving();
            } });
    }

    const SimModel k90 = SimModel::K90;
    // Into the read mode on an idle device: never heard, the state read again
    // says idle and the request goes once more; taken, the device is in its
    // read mode because of the page, and the rows start.
    cases.push_back({ "trend read mode request", k90, 45, Target::of(182), [](T&) {},
        [](T& t, const Way&) {
            t.page<CTrends>().OnRetrieve();
            t.processEvents();
            t.advanceWhile([&] { return t.page<CTrends>().RowsRead == 0; }, 30000);
        },
        [](T& t, const Way& way, size_t from) {
            const QStringList trendFrames = t.sentFrom(from).filter(QRegularExpression(QStringLiteral("^18[24]$")));
            // Cut short after its state byte, the reply is whole: answered.
            const bool answered = way.fault == SimFault::ShortReply;
            EXPECT_EQ(trendFrames,
                answered           ? (QStringList { "184", "182" })
                    : way.taken    ? (QStringList { "184", "182", "184" })
                                   : (QStringList { "184", "182", "184", "182" }));
            EXPECT_EQ(t.page<CTrends>().RowsRead, 1) << "the rows are read";
            EXPECT_EQ(trendState(t), 1);
            EXPECT_EQ(t.page<CTrends>().windowText(CTrends::LostRowsText), QString());
            EXPECT_EQ(t.prompts().messages().size(), 0u) << "nothing to tell: the retrieval goes on";
        } });
    // The reset of a device an earlier retrieval left in read mode.
    cases.push_back({ "trend reset before a retrieval", k90, 45, Target::of(182),
        [](T& t) { t.positioner().respond(182, QByteArray(1, '\x02')); },
        [](T& t, const Way&) {
            t.page<CTrends>().OnRetrieve();
            t.processEvents();
            t.advanceWhile([&] { return t.page<CTrends>().RowsRead == 0; }, 30000);
        },
        [](T& t, const Way& way, size_t from) {
            const QStringList trendFrames = t.sentFrom(from).filter(QRegularExpression(QStringLiteral("^18[24]$")));
            const bool answered = way.fault == SimFault::ShortReply;
            EXPECT_EQ(trendFrames,
                answered           ? (QStringList { "184", "182", "182" })
                    : way.taken    ? (QStringList { "184", "182", "184", "182" })
                                   : (QStringList { "184", "182", "184", "182", "182" }));
            EXPECT_EQ(t.page<CTrends>().RowsRead, 1);
            EXPECT_EQ(trendState(t), 1);
            EXPECT_EQ(t.prompts().messages().size(), 0u);
        } });
    // The clear of the device's trend memory, after a retrieval of 30 rows.
    cases.push_back({ "trend clear", k90, 45, Target::of(182),
        [](T& t) {
            t.page<CTrends>().OnRetrieve();
            t.processEvents();
            t.advanceWhile([&] { return t.page<CTrends>().RowsRead < 30; }, 200000);
            t.page<CTrends>().OnStop();
            t.clock().advance(3000);
        },
        [](T& t, const Way& way) {
            t.prompts().answerMessage(Prompts::IdOk, CTrends::ClearQuestion);
            if (way.fault != SimFault::ShortReply)
                t.prompts().answerMessage(Prompts::IdOk,
                    QStringLiteral("The device did not answer the clear of its trend memory, so it may not have "
                                   "taken it. The plots keep what they showed, and the device may have cleared its "
                                   "trends all the same: press Retrieve to see what it holds."));
            t.page<CTrends>().OnClearTrends();
        },
        [](T& t, const Way& way, size_t from) {
            EXPECT_EQ(t.writesFrom(from), QStringList { "182" });
            const bool answered = way.fault == SimFault::ShortReply;
            EXPECT_EQ(trendsCleared(t), way.taken);
            // The plots are emptied only for a clear the device answered.
            EXPECT_EQ(t.page<CTrends>().windowText(CTrends::RowCounter),
                answered ? QStringLiteral("0") : QStringLiteral("30"));
            EXPECT_EQ(t.logged(QStringLiteral("CTrends clear trends: no reply from the device, plots kept")), !answered);
        } });
}

// The calibration pages' writes of settings and steps: the pressure unit
// and its full scale, the zero supply words, the custom curve and its
// stroke, and the loop calibration wizard's step codes.
void addCalibrationSettingCases(std::vector<WriteCase>& cases)
{
    using T = UnansweredWriteTable;
    using Way = UnansweredWritePages::Way;
    using Target = UnansweredWritePages::Target;
    using Intro = CCalibrationActuatorIntro;
    const QString bar = QStringLiteral("100 kPa (bar)");
    // The pressure unit the device holds (220's third byte) and its full scale.
    const auto unitHeld = [](T& t) { return int(uint8_t(t.positioner().respond(220, {}).at(6))); };
    const auto pickBar = [](T& t) {
        QComboBox* units = t.page<Intro>().combo(Intro::PressureUnitCombo);
        units->setCurrentIndex(1);
        emit units->activated(1);
    };
    const auto apply = [](T& t) { t.page<Intro>().controlAs<QAbstractButton>(Intro::ApplyButton)->click(); };
    for (const SimModel model : { SimModel::K90, SimModel::K40 }) {
        // psi -> bar: 60.00 psi (K90) or 30.00 psi (K40) full scale becomes
        // 4.14 or 2.07 bar.
        const uint32_t psiWord = model == SimModel::K90 ? 6000u : 3000u;
        const uint32_t barWord = model == SimModel::K90 ? 414u : 207u;
        // The full scale goes first; a unit goes only over a full scale the
        // device holds, as its read back says.
        cases.push_back({ "pressure unit's full scale", model, 51, Target::miscLong(0x69), pickBar,
            [bar, apply](T& t, const Way& way) {
                if (!way.taken)
                    t.prompts().answerMessage(Prompts::IdOk,
                        QStringLiteral("The device did not answer the full scale for the pressure unit %1, so it may "
                                       "not have taken it. Its pressure unit was not changed: Apply sends %1 again.")
                            .arg(bar));
                apply(t);
            },
            [=](T& t, const Way& way, size_t from) {
                EXPECT_EQ(t.writesFrom(from), way.taken ? (QStringList { "201 long 0x69", "221" })
                                                        : QStringList { "201 long 0x69" });
                EXPECT_EQ(t.positioner().miscLong(0x69), way.taken ? barWord : psiWord);
                EXPECT_EQ(unitHeld(t), way.taken ? 7 : 6) << "bar only over the full scale in bar";
                EXPECT_EQ(t.prompts().pendingAnswers(), 0);
                // Apply again: only what the device does not hold yet.
                const size_t again = t.mark();
                apply(t);
                EXPECT_EQ(t.writesFrom(again),
                    way.taken ? QStringList() : (QStringList { "201 long 0x69", "221" }));
                EXPECT_EQ(t.positioner().miscLong(0x69), barWord);
                EXPECT_EQ(unitHeld(t), 7);
            } });
        // The unit after its full scale: one the device says it did not take
        // has the old full scale put back, so the two never disagree.
        cases.push_back({ "pressure unit", model, 51, Target::of(221), pickBar,
            [bar, apply](T& t, const Way& way) {
                if (!way.taken)
                    t.prompts().answerMessage(Prompts::IdOk,
                        QStringLiteral("The device did not take the pressure unit %1: it keeps its unit and its full "
                                       "scale. Apply sends %1 again.")
                            .arg(bar));
                apply(t);
            },
            [=](T& t, const Way& way, size_t from) {
                EXPECT_EQ(t.sentFrom(from).mid(t.sentFrom(from).indexOf(QStringLiteral("221")), 2),
                    (QStringList { "221", "220" }))
                    << "the unit read back at once";
                EXPECT_EQ(t.writesFrom(from), way.taken ? (QStringList { "201 long 0x69", "221" })
                                                        : (QStringList { "201 long 0x69", "221", "201 long 0x69" }));
                EXPECT_EQ(t.positioner().miscLong(0x69), way.taken ? barWord : psiWord);
                EXPECT_EQ(unitHeld(t), way.taken ? 7 : 6);
                EXPECT_EQ(t.logged(QStringLiteral("Write_Units not answered: the device holds the unit written")),
                    way.taken);
                EXPECT_EQ(t.prompts().pendingAnswers(), 0);
                const size_t again = t.mark();
                apply(t);
                EXPECT_EQ(t.writesFrom(again),
                    way.taken ? QStringList() : (QStringList { "201 long 0x69", "221" }));
                EXPECT_EQ(unitHeld(t), 7);
            } });
    }

    // The zero supply capture (K40): span 17500, full 20000 and zero 2500
    // from the counts this visit read; its first write, the span, not
    // answered ends the capture there and the device's words are read back.
    cases.push_back({ "zero supply capture", SimModel::K40, 5, Target::miscWord(0x66),
        [](T& t) {
            t.showZeroSupplyAtACount();
            ASSERT_EQ(t.page<CCalibrationZeroSupply>().windowText(CCalibrationZeroSupply::CountEdit),
                QStringLiteral("2500"));
        },
        [](T& t, const Way&) {
            t.prompts().answerMessage(Prompts::IdOk,
                QStringLiteral("Zero not captured: the device did not answer the span written, so it may hold only "
                               "part of the new zero. Keep the air supply removed and click Capture Zero again, or "
                               "click Back to return to the calibration."));
            t.page<CCalibrationZeroSupply>()
                .controlAs<QAbstractButton>(CCalibrationZeroSupply::CaptureButton)
                ->click();
        },
        [](T& t, const Way& way, size_t from) {
            EXPECT_EQ(t.writesFrom(from), QStringList { "201 word 0x66" }) << "nothing after the span";
            // The span taken: the highest count of the visit (29000, as the
            // device gave it when the page was shown) less the zero, 2500.
            EXPECT_EQ(t.positioner().miscWord(0x66), way.taken ? 26500 : 26000);
            EXPECT_EQ(t.positioner().miscWord(0x65), 29000);
            EXPECT_EQ(t.positioner().miscWord(0x64), 3000);
            CCalibrationZeroSupply& zero = t.page<CCalibrationZeroSupply>();
            EXPECT_EQ(zero.span(), std::optional<uint16_t>(way.taken ? 26500 : 26000)) << "as read back";
            EXPECT_FALSE(zero.control(CCalibrationZeroSupply::FinishButton)->isEnabled());
            EXPECT_TRUE(zero.control(CCalibrationZeroSupply::CaptureButton)->isEnabled());
            EXPECT_EQ(t.prompts().pendingAnswers(), 0);
            const size_t later = t.mark();
            t.clock().advance(20000);
            EXPECT_EQ(t.writesFrom(later), QStringList()) << "nothing written of its own accord";
        } });

    // The custom curve: rows 2 and 12 (inputs 10 and 60 %) typed as 8.29
    // and 100 over the device's 0, 5, ..., 100 % and applied. The curve is
    // read back after a half not answered, and the note under the buttons
    // says where the device's differs.
    using Editor = CCustCharacterization;
    const auto openEditor = [](T& t) {
        t.page<CCustCharacterization_Info>()
            .controlAs<QAbstractButton>(CCustCharacterization_Info::CustomizeButton)
            ->click();
        Editor& editor = t.page<Editor>();
        ASSERT_EQ(editor.windowText(Editor::PointEdits[1]), QStringLiteral("10.00"));
        editor.setWindowText(Editor::PointEdits[1], QStringLiteral("8.29"));
        editor.setWindowText(Editor::PointEdits[11], QStringLiteral("100"));
    };
    const auto applyCurve = [](T& t, const Way&) {
        t.page<Editor>().controlAs<QAbstractButton>(Editor::ApplyButton)->click();
    };
    // The device's point k, as 212 and 244 give their halves.
    const auto pointHeld = [](T& t, int k) {
        const QByteArray reply = t.positioner().respond(k < 10 ? 212 : 244, {});
        const int at = 4 + 2 * (k % 10);
        return int((uint8_t(reply.at(at)) << 8) | uint8_t(reply.at(at + 1)));
    };
    const QString differs60 = QStringLiteral("The curve it holds is not the one shown: it differs at input 60 %. Apply "
                                             "sends the curve shown again; Reset shows the device's.");
    const QString differs10and60
        = QStringLiteral("The curve it holds is not the one shown: it differs at inputs 10 % and 60 %. Apply sends "
                         "the curve shown again; Reset shows the device's.");
    const auto appliedAgain = [pointHeld](T& t) {
        const size_t again = t.mark();
        t.page<Editor>().controlAs<QAbstractButton>(Editor::ApplyButton)->click();
        EXPECT_EQ(t.writesFrom(again), (QStringList { "201 word 0x74", "213", "245" }));
        EXPECT_EQ(t.page<Editor>().windowText(Editor::ApplyNoteText), QString()) << "answered, the note goes";
        EXPECT_EQ(pointHeld(t, 2), 829);
        EXPECT_EQ(pointHeld(t, 12), 10000);
    };
    cases.push_back({ "custom curve's first half", SimModel::K90, 61, Target::of(213), openEditor, applyCurve,
        [=](T& t, const Way& way, size_t from) {
            EXPECT_EQ(t.writesFrom(from), (QStringList { "201 word 0x74", "213" })) << "no second half after it";
            EXPECT_EQ(t.page<Editor>().windowText(Editor::ApplyNoteText),
                QStringLiteral("The device did not answer the first half of the curve. ")
                    + (way.taken ? differs60 : differs10and60));
            EXPECT_EQ(pointHeld(t, 2), way.taken ? 829 : 1000);
            EXPECT_EQ(pointHeld(t, 12), 6000);
            EXPECT_EQ(t.page<Editor>().windowText(Editor::PointEdits[1]), QStringLiteral("8.29")) << "kept as typed";
            appliedAgain(t);
        } });
    cases.push_back({ "custom curve's second half", SimModel::K90, 61, Target::of(245), openEditor, applyCurve,
        [=](T& t, const Way& way, size_t from) {
            EXPECT_EQ(t.writesFrom(from), (QStringList { "201 word 0x74", "213", "245" }));
            // Read back, a half the device took is the curve shown: nothing to say.
            EXPECT_EQ(t.page<Editor>().windowText(Editor::ApplyNoteText),
                way.taken ? QString() : QStringLiteral("The device did not answer the second half of the curve. ") + differs60);
            EXPECT_EQ(pointHeld(t, 2), 829);
            EXPECT_EQ(pointHeld(t, 12), way.taken ? 10000 : 6000);
            if (!way.taken)
                appliedAgain(t);
        } });
    cases.push_back({ "custom curve's stroke length", SimModel::K90, 61, Target::miscWord(0x74), openEditor,
        applyCurve,
        [=](T& t, const Way&, size_t from) {
            EXPECT_EQ(t.writesFrom(from), (QStringList { "201 word 0x74", "213", "245" })) << "the curve goes on";
            EXPECT_EQ(t.page<Editor>().windowText(Editor::ApplyNoteText),
                QStringLiteral("The device did not answer the stroke length: Apply sends it again."));
            EXPECT_EQ(pointHeld(t, 12), 10000);
            appliedAgain(t);
        } });

    // The loop calibration wizard's step codes (Write_Cal_Loop_cmd): a code
    // the device did not answer is told, the wizard stays where it is, and
    // the same button sends it again.
    const auto loopState = [](T& t) { return int(uint8_t(t.positioner().respond(226, {}).at(4))); };
    const auto clickOn = [](T& t, int button) {
        t.shown().controlAs<QAbstractButton>(button)->click();
        t.processEvents();
    };
    const QString stays
        = QStringLiteral("The wizard stays on this step: press the button again to send it once more.");
    for (const SimModel model : { SimModel::K90, SimModel::K40 }) {
        cases.push_back({ "loop calibration start", model, 53, Target::of(227),
            [clickOn](T& t) {
                clickOn(t, CCalibrationAnalogIn::NextButton);
                ASSERT_EQ(t.shown().className(), QStringLiteral("CCalibrationAnalogIn1"));
            },
            [=](T& t, const Way&) {
                t.prompts().answerMessage(Prompts::IdOk,
                    QStringLiteral("The device did not answer the start of the loop calibration, so it may not have "
                                   "taken it. ")
                        + stays);
                clickOn(t, CCalibrationAnalogIn1::NextButton);
            },
            [=](T& t, const Way& way, size_t from) {
                EXPECT_EQ(t.writesFrom(from), QStringList { "227" });
                EXPECT_EQ(t.shown().className(), QStringLiteral("CCalibrationAnalogIn1")) << "step 1 stays";
                EXPECT_EQ(loopState(t), way.taken ? 11 : 0);
                EXPECT_EQ(t.prompts().pendingAnswers(), 0);
                const size_t again = t.mark();
                clickOn(t, CCalibrationAnalogIn1::NextButton);
                EXPECT_EQ(t.writesFrom(again), QStringList { "227" });
                EXPECT_EQ(t.shown().className(), QStringLiteral("CCalibrationAnalogIn2"));
                EXPECT_EQ(loopState(t), 11) << "waiting for 4 mA";
                t.select(1);
                t.clock().advance(10000);
                EXPECT_EQ(loopState(t), 0) << "left, the loop calibration ended";
            } });
        cases.push_back({ "loop calibration step 2 Accept", model, 53, Target::of(227),
            [clickOn](T& t) {
                clickOn(t, CCalibrationAnalogIn::NextButton);
                clickOn(t, CCalibrationAnalogIn1::NextButton);
                t.clock().advance(2000);
                ASSERT_EQ(t.shown().className(), QStringLiteral("CCalibrationAnalogIn2"));
            },
            [clickOn](T& t, const Way&) {
                t.prompts().answerMessage(Prompts::IdOk,
                    QStringLiteral("The device did not answer the Accept of step 2, so it may not have taken it. The "
                                   "step is not done: Accept sends it again, or Previous steps back."));
                clickOn(t, CCalibrationAnalogIn2::AcceptButton);
            },
            [=](T& t, const Way& way, size_t from) {
                EXPECT_EQ(t.writesFrom(from), QStringList { "227" }) << "no code after one not answered";
                EXPECT_EQ(loopState(t), way.taken ? 3 : 11);
                EXPECT_TRUE(t.shown().control(CCalibrationAnalogIn2::AcceptButton)->isEnabled());
                EXPECT_FALSE(t.shown().control(CCalibrationAnalogIn2::NextButton)->isEnabled());
                EXPECT_EQ(t.prompts().pendingAnswers(), 0);
                const size_t again = t.mark();
                clickOn(t, CCalibrationAnalogIn2::AcceptButton);
                EXPECT_EQ(t.writesFrom(again), (QStringList { "227", "227" }));
                EXPECT_TRUE(t.shown().control(CCalibrationAnalogIn2::NextButton)->isEnabled());
                EXPECT_EQ(loopState(t), 11) << "the reference set, waiting for 0 %";
                t.select(1);
                t.clock().advance(10000);
                EXPECT_EQ(loopState(t), 0);
            } });
        // Previous on step 4 sends 11: the device, waiting for 100 % (12),
        // goes back to waiting for 0 %.
        cases.push_back({ "loop calibration step back", model, 53, Target::of(227),
            [clickOn, loopState](T& t) {
                clickOn(t, CCalibrationAnalogIn::NextButton);
                clickOn(t, CCalibrationAnalogIn1::NextButton);
                t.clock().advance(2000);
                clickOn(t, CCalibrationAnalogIn2::AcceptButton);
                clickOn(t, CCalibrationAnalogIn2::NextButton);
                t.clock().advance(2000);
                clickOn(t, CCalibrationAnalogIn3::AcceptButton);
                clickOn(t, CCalibrationAnalogIn3::NextButton);
                t.clock().advance(2000);
                ASSERT_EQ(t.shown().className(), QStringLiteral("CCalibrationAnalogIn4"));
                ASSERT_EQ(loopState(t), 12);
            },
            [=](T& t, const Way&) {
                t.prompts().answerMessage(Prompts::IdOk,
                    QStringLiteral("The device did not answer the step back, so it may not have taken it. ") + stays);
                clickOn(t, CCalibrationAnalogIn4::PreviousButton);
            },
            [=](T& t, const Way& way, size_t from) {
                EXPECT_EQ(t.writesFrom(from), QStringList { "227" });
                EXPECT_EQ(t.shown().className(), QStringLiteral("CCalibrationAnalogIn4")) << "step 4 stays";
                EXPECT_EQ(loopState(t), way.taken ? 11 : 12);
                EXPECT_EQ(t.prompts().pendingAnswers(), 0);
                const size_t again = t.mark();
                clickOn(t, CCalibrationAnalogIn4::PreviousButton);
                EXPECT_EQ(t.writesFrom(again), QStringList { "227" });
                EXPECT_EQ(t.shown().className(), QStringLiteral("CCalibrationAnalogIn3"));
                EXPECT_EQ(loopState(t), 11);
                t.select(1);
                t.clock().advance(10000);
                EXPECT_EQ(loopState(t), 0);
            } });
    }
}

std::vector<WriteCase> makeWriteCases()
{
    using T = UnansweredWriteTable;
    using Way = UnansweredWritePages::Way;
    using Target = UnansweredWritePages::Target;
    std::vector<WriteCase> cases;
    for (SimModel model : { SimModel::K90, SimModel::K40 }) {
        const QStringList stepStop { "201 word 0x8e", "201 word 0x8f", "201 byte 0x92" };
        const QStringList signatureStop { "233 stop" };
        const auto step = [](T& t) -> CStepTest& { return t.page<CStepTest>(); };
        const auto ramp = [](T& t) -> CRampTest& { return t.page<CRampTest>(); };
        const auto pst = [](T& t) -> CPartialStrokeTest& { return t.page<CPartialStrokeTest>(); };
        const auto typeStep = [step](T& t) {
            step(t).setWindowText(CStepTest::StartEdit, QStringLiteral("30"));
            step(t).setWindowText(CStepTest::StopEdit, QStringLiteral("70"));
            step(t).setWindowText(CStepTest::HoldEdit, QStringLiteral("6"));
        };
        const auto typeRamp = [ramp](T& t, bool bidirectional) {
            ramp(t).setWindowText(CRampTest::StartEdit, QStringLiteral("15"));
            ramp(t).setWindowText(CRampTest::StopEdit, QStringLiteral("85"));
            ramp(t).setWindowText(CRampTest::HoldEdit, QStringLiteral("2"));
            ramp(t).setWindowText(CRampTest::DurationEdit, QStringLiteral("10"));
            ramp(t).controlAs<QAbstractButton>(CRampTest::BidirectionalBox)->setChecked(bidirectional);
        };
        const auto typePst = [pst](T& t) {
            pst(t).setWindowText(CPartialStrokeTest::StartEdit, QStringLiteral("85"));
            pst(t).setWindowText(CPartialStrokeTest::StopEdit, QStringLiteral("70"));
            pst(t).setWindowText(CPartialStrokeTest::TimeToTargetEdit, QStringLiteral("3"));
            pst(t).setWindowText(CPartialStrokeTest::DurationEdit, QStringLiteral("7"));
        };

        cases.push_back({ "step start", model, 42, Target::of(233), typeStep,
            [step](T& t, const Way& way) {
                t.movementYes();
                toldOfStart(t, way);
                step(t).OnStartTest();
            },
            [step, stepStop](T& t, const Way& way, size_t from) {
                expectStart(
                    t, way, from, CStepTest::StatusEdit, stepStop, [&] { return step(t).testRunning(); },
                    [&] { step(t).OnSaveResults(); });
            } });
        cases.push_back({ "ramp start", model, 41, Target::of(233), [typeRamp](T& t) { typeRamp(t, false); },
            [ramp](T& t, const Way& way) {
                t.movementYes();
                toldOfStart(t, way);
                ramp(t).StartRampTest();
            },
            [ramp, signatureStop](T& t, const Way& way, size_t from) {
                expectStart(
                    t, way, from, CRampTest::StatusEdit, signatureStop, [&] { return ramp(t).testRunning(); },
                    [&] { ramp(t).SaveRampResults(); });
            } });
        cases.push_back({ "partial stroke start", model, 46, Target::of(233), typePst,
            [pst](T& t, const Way& way) {
                t.movementYes();
                toldOfStart(t, way);
                pst(t).StartPartialStrokeTest();
            },
            [pst, signatureStop](T& t, const Way& way, size_t from) {
                expectStart(
                    t, way, from, CPartialStrokeTest::StatusEdit, signatureStop, [&] { return pst(t).testRunning(); },
                    [&] { pst(t).SavePstFile(); });
            } });

        cases.push_back({ "step stop", model, 42, Target::miscByte(0x92),
            [typeStep, step](T& t) {
                typeStep(t);
                t.movementYes();
                step(t).OnStartTest();
                t.clock().advance(2000);
            },
            [step](T& t, const Way&) { step(t).OnStopTest(); },
            [step, stepStop](T& t, const Way& way, size_t from) {
                expectStop(t, way, from, CStepTest::StatusEdit, stepStop, [&] { return step(t).testRunning(); });
                // Stopped before its first reading: no result.
                t.expectNoResultToSave([&] { step(t).OnSaveResults(); });
            } });
        cases.push_back({ "ramp stop", model, 41, Target::of(233),
            [typeRamp, ramp](T& t) {
                typeRamp(t, false);
                t.movementYes();
                ramp(t).StartRampTest();
                t.clock().advance(2000);
            },
            [ramp](T& t, const Way&) { ramp(t).StopRampTest(); },
            [ramp, signatureStop](T& t, const Way& way, size_t from) {
                expectStop(t, way, from, CRampTest::StatusEdit, signatureStop, [&] { return ramp(t).testRunning(); });
                t.expectNoResultToSave([&] { ramp(t).SaveRampResults(); });
            } });
        cases.push_back({ "partial stroke stop", model, 46, Target::of(233),
            [typePst, pst](T& t) {
                typePst(t);
                t.movementYes();
                pst(t).StartPartialStrokeTest();
                t.clock().advance(2000);
            },
            [pst](T& t, const Way&) { pst(t).StopPartialStrokeTest(); },
            [pst, signatureStop](T& t, const Way& way, size_t from) {
                expectStop(
                    t, way, from, CPartialStrokeTest::StatusEdit, signatureStop, [&] { return pst(t).testRunning(); });
                t.expectNoResultToSave([&] { pst(t).SavePstFile(); });
            } });

        // The reverse ramp's start, once the forward ramp was read back.
        cases.push_back({ "ramp reverse start", model, 41, Target::of(233),
            [typeRamp, ramp](T& t) {
                typeRamp(t, true);
                t.movementYes();
                ramp(t).StartRampTest();
            },
            [ramp](T& t, const Way& way) {
                // The ramp the device recorded one way stays the result.
                if (way.fault != SimFault::ShortReply)
                    t.prompts().answerMessage(Prompts::IdOk,
                        QStringLiteral("Reverse ramp not started: the device did not answer its start.")
                            + (way.taken ? QStringLiteral(" The ramp it may have begun was stopped.") : QString()));
                t.advanceWhile([&] { return ramp(t).testRunning(); });
            },
            [ramp](T& t, const Way& way, size_t from) {
                EXPECT_FALSE(ramp(t).testRunning());
                const QStringList writes = t.writesFrom(from);
                if (way.fault == SimFault::ShortReply) {
                    // Its first byte came: the reverse ramp ran, and the run completed.
                    EXPECT_EQ(t.shown().windowText(CRampTest::StatusEdit), QStringLiteral("Test completed"));
                    EXPECT_EQ(writes, (QStringList { "233 start", "233 stop" }))
                        << "the reverse start, the ends put back";
                    return;
                }
                EXPECT_EQ(t.shown().windowText(CRampTest::StatusEdit), QStringLiteral("Reverse not answered"));
                EXPECT_TRUE(t.logged(QStringLiteral("CRampTest reverse ramp not started: SendSigStart not answered")));
                // The reverse ramp's start, and the stop of a ramp the device took.
                EXPECT_EQ(writes, way.taken ? (QStringList { "233 start", "233 stop" }) : QStringList { "233 start" });
                // No spring one way; the forward ramp read back is the result.
                EXPECT_EQ(t.shown().windowText(CRampTest::SpringRateEdit), QStringLiteral(" - "));
                const QString file = t.tempPath(QStringLiteral("forward.dat"));
                t.prompts().answerFile(file);
                ramp(t).SaveRampResults();
                EXPECT_TRUE(QFile::exists(file));
                t.expectNothingMoving();
            } });

        // The continuous stroke test's bit in configuration byte 0x28.
        cases.push_back({ "continuous stroke bit", model, 46, Target::miscByte(0x28),
            [pst](T& t) { pst(t).OnContinuousRadio(CPartialStrokeTest::EnableRadio); },
            [pst](T& t, const Way&) {
                t.prompts().answerMessage(Prompts::IdOk,
                    QStringLiteral("The device did not answer the enabling of the continuous stroke test, so it may "
                                   "not have taken it. The choice now shows what the device holds: choose again to "
                                   "send it once more."));
                pst(t).OnContinuousYes();
            },
            [pst](T& t, const Way& way, size_t from) {
                const auto checked = [&](int id) { return pst(t).controlAs<QAbstractButton>(id)->isChecked(); };
                const bool held = (t.positioner().miscByte(0x28) & 0x02) != 0;
                EXPECT_EQ(held, way.taken) << "the device holds the bit only when it took the write";
                // The radios show what the device says it holds, read back.
                EXPECT_EQ(checked(CPartialStrokeTest::EnableRadio), held);
                EXPECT_EQ(checked(CPartialStrokeTest::DisableRadio), !held);
                EXPECT_EQ(t.sentFrom(from), (QStringList { "200 byte 0x28", "201 byte 0x28", "200 byte 0x28" }));
            } });
    }

    // A calibration's Abort, a few seconds into the run. Never heard, the
    // device says it still calibrates: the run stays live, the state says
    // the abort goes again, and the next poll sends it; taken, the device
    // stopped. Either way it ends aborted, keeping the calibration it held,
    // and the actuator's supply goes back.
    for (SimModel model : { SimModel::K90, SimModel::K40 }) {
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
            const auto showRun = [=](T& t) {
                if (actuator) {
                    FormPage* shown = t.app().ReplaceView("CCalib_Actuator");
                    ASSERT_NE(shown, nullptr);
                    shown->ActivatePage();
                    run(t).setWindowText(CCalib_Actuator::PressureEdit, QStringLiteral("20"));
                } else {
                    t.select(52);
                    t.processEvents();
                }
                run(t).setWindowText(
                    actuator ? int(CCalib_Actuator::InitialsEdit) : int(CCalibrationStroke::InitialsEdit),
                    QStringLiteral("ABC"));
            };
            const auto startRun = [=](T& t) {
                t.positioner().setCalibrationText(QByteArrayLiteral("11/29/2026 QRS"));
                showRun(t);
                t.prompts().answerMessage(Prompts::IdYes, KitPage::MovementQuestion);
                run(t).controlAs<QAbstractButton>(startButton)->click();
                t.clock().advance(2 * pollMs);
                ASSERT_TRUE(run(t).calibrating());
            };
            cases.push_back({ actuator ? "actuator calibration abort" : "stroke calibration abort", model,
                actuator ? 51 : 52, Target::of(225), startRun,
                [=](T& t, const Way&) { run(t).controlAs<QAbstractButton>(abortButton)->click(); },
                [=](T& t, const Way& way, size_t from) {
                    CalibrationRunPage& on = run(t);
                    const QStringList putBack
                        = actuator ? QStringList { "201 long 0x69", "201 long 0x63" } : QStringList();
                    if (!way.taken) {
                        EXPECT_TRUE(on.calibrating());
                        EXPECT_EQ(on.windowText(stateEdit), QStringLiteral("Abort not answered: sending again"));
                        EXPECT_TRUE(on.control(abortButton)->isEnabled());
                        EXPECT_FALSE(on.control(startButton)->isEnabled());
                        EXPECT_EQ(t.writesFrom(from), QStringList { "225" });
                        EXPECT_TRUE(t.positioner().calibrationRunning());
                        t.clock().advance(pollMs);
                    }
                    EXPECT_FALSE(on.calibrating());
                    EXPECT_EQ(on.windowText(stateEdit), QStringLiteral("Calibration Aborted"));
                    EXPECT_FALSE(on.control(abortButton)->isEnabled());
                    EXPECT_TRUE(on.control(startButton)->isEnabled());
                    EXPECT_EQ(t.writesFrom(from),
                        (way.taken ? QStringList { "225" } : QStringList { "225", "225" }) + putBack);
                    EXPECT_FALSE(t.positioner().calibrationRunning());
                    EXPECT_EQ(t.positioner().respond(224, {}).mid(4), QByteArray(1, '\0') + "11/29/2026 QRS");
                    if (actuator)
                        EXPECT_EQ(t.positioner().miscLong(0x69), model == SimModel::K90 ? 6000u : 3000u)
                            << "the supply held before put back";
                    t.expectNothingMoving();
                } });
            // The abort sent again as the page is shown after it was left with
            // its abort unheard. Never heard, the device still calibrates: the
            // page offers only Abort, says the abort goes again and sends it
            // with the strip's tick; taken, the device stopped and the page
            // ends aborted. No box either way: the page is only shown.
            cases.push_back({ actuator ? "actuator calibration abort sent again"
                                       : "stroke calibration abort sent again",
                model, actuator ? 51 : 52, Target::of(225),
                [=](T& t) {
                    t.positioner().setCalibrationStateMinimumMs(20000);
                    startRun(t);
                    t.inject(Target::of(225), SimFault::NoResponse);
                    t.prompts().answerMessage(Prompts::IdOk);
                    t.select(1);
                    t.clock().advance(5000);
                    ASSERT_TRUE(t.positioner().calibrationRunning());
                    ASSERT_EQ(t.prompts().pendingAnswers(), 0);
                },
                [=](T& t, const Way&) { showRun(t); },
                [=](T& t, const Way& way, size_t from) {
                    CalibrationRunPage& on = run(t);
                    EXPECT_EQ(t.writesFrom(from), QStringList { "225" });
                    EXPECT_EQ(t.prompts().pendingAnswers(), 0);
                    if (!way.taken) {
                        EXPECT_TRUE(on.deviceRunsCalibration());
                        // The device's own state, read after the abort.
                        EXPECT_EQ(on.windowText(stateEdit),
                            actuator ? QStringLiteral("Calibrating pressure")
                                     : QStringLiteral("Waiting for valve to start closing"));
                        EXPECT_TRUE(on.control(abortButton)->isEnabled());
                        EXPECT_FALSE(on.control(startButton)->isEnabled());
                        EXPECT_TRUE(t.positioner().calibrationRunning());
                        EXPECT_EQ(on.modeNotice(),
                            actuator
                                ? QStringLiteral("The device may still be in its actuator calibration: the valve "
                                                 "may move on its own. Open Actuator /Stroke /Friction to end it.")
                                : QStringLiteral("The device may still be in its stroke calibration: the valve may "
                                                 "move on its own. Open Stroke to end it."));
                        t.clock().advance(20000);
                        EXPECT_EQ(t.writesFrom(from), (QStringList { "225", "225" })) << "again with the strip's tick";
                    }
                    EXPECT_FALSE(t.positioner().calibrationRunning());
                    EXPECT_FALSE(on.deviceRunsCalibration());
                    EXPECT_EQ(on.windowText(stateEdit), QStringLiteral("Calibration Aborted"));
                    EXPECT_FALSE(on.control(abortButton)->isEnabled());
                    EXPECT_TRUE(on.control(startButton)->isEnabled());
                    EXPECT_EQ(on.modeNotice(), QString());
                    EXPECT_EQ(t.positioner().respond(224, {}).mid(4), QByteArray(1, '\0') + "11/29/2026 QRS");
                    const size_t ended = t.mark();
                    t.clock().advance(60000);
                    EXPECT_EQ(t.writesFrom(ended), QStringList()) << "nothing more once the device answered";
                    t.expectNothingMoving();
                } });
        }
    }

    // The Abort of a calibration the device runs as the page is shown again:
    // the stroke calibration left with its abort unheard. Never heard, the
    // device still calibrates, the box says so and Abort stays; taken, the
    // device stopped and keeps its last calibration.
    for (SimModel model : { SimModel::K90, SimModel::K40 }) {
        using Stroke = CCalibrationStroke;
        cases.push_back({ "abort of a calibration the device runs", model, 52, Target::of(225),
            [](T& t) {
                t.positioner().setCalibrationText(QByteArrayLiteral("11/29/2026 QRS"));
                t.positioner().setCalibrationStateMinimumMs(20000);
                t.page<Stroke>().setWindowText(Stroke::InitialsEdit, QStringLiteral("ABC"));
                t.prompts().answerMessage(Prompts::IdYes, KitPage::MovementQuestion);
                t.page<Stroke>().controlAs<QAbstractButton>(Stroke::StartButton)->click();
                t.clock().advance(4000);
                // Unheard as the page is left and as it is shown again.
                t.inject(Target::of(225), SimFault::NoResponse, 2);
                t.prompts().answerMessage(Prompts::IdOk);
                t.select(5);
                t.clock().advance(5000);
                t.select(52);
                t.processEvents();
                ASSERT_TRUE(t.page<Stroke>().deviceRunsCalibration());
                ASSERT_FALSE(t.page<Stroke>().control(Stroke::StartButton)->isEnabled());
            },
            [](T& t, const Way& way) {
                if (!way.taken)
                    t.prompts().answerMessage(Prompts::IdOk,
                        QStringLiteral("The device did not answer the abort of the calibration, so it may not have "
                                       "taken it. The calibration may still be running on the device and moving the "
                                       "valve: Abort sends the abort again. Start is offered once the device says "
                                       "the calibration has ended."));
                t.page<Stroke>().controlAs<QAbstractButton>(Stroke::AbortButton)->click();
            },
            [](T& t, const Way& way, size_t from) {
                Stroke& on = t.page<Stroke>();
                EXPECT_EQ(t.writesFrom(from), QStringList { "225" });
                EXPECT_EQ(t.positioner().calibrationRunning(), !way.taken);
                EXPECT_EQ(on.control(Stroke::StartButton)->isEnabled(), way.taken);
                EXPECT_EQ(on.control(Stroke::AbortButton)->isEnabled(), !way.taken);
                EXPECT_EQ(t.prompts().pendingAnswers(), 0);
                if (!way.taken) {
                    const size_t again = t.mark();
                    on.controlAs<QAbstractButton>(Stroke::AbortButton)->click();
                    EXPECT_EQ(t.writesFrom(again), QStringList { "225" });
                }
                EXPECT_EQ(on.windowText(Stroke::StateEdit), QStringLiteral("Calibration Aborted"));
                EXPECT_TRUE(on.control(Stroke::StartButton)->isEnabled());
                EXPECT_EQ(t.positioner().respond(224, {}).mid(4), QByteArray(1, '\0') + "11/29/2026 QRS");
                t.expectNothingMoving();
            } });
    }

    for (SimModel model : { SimModel::K90, SimModel::K40 }) {
        // The actuator calibration's start, after the supply it runs with:
        // lost on its way, the state says so and the supply held before goes
        // back; taken, the run goes on to the device's end.
        const uint32_t heldSupply = model == SimModel::K90 ? 6000u : 3000u;
        cases.push_back({ "actuator calibration start", model, 51, Target::of(225),
            [](T& t) {
                t.positioner().setCalibrationText(QByteArrayLiteral("11/29/2026 QRS"));
                FormPage* shown = t.app().ReplaceView("CCalib_Actuator");
                ASSERT_NE(shown, nullptr);
                shown->ActivatePage();
                t.page<CCalib_Actuator>().setWindowText(CCalib_Actuator::PressureEdit, QStringLiteral("20"));
                t.page<CCalib_Actuator>().setWindowText(CCalib_Actuator::InitialsEdit, QStringLiteral("ABC"));
            },
            [](T& t, const Way&) {
                t.prompts().answerMessage(Prompts::IdYes, KitPage::MovementQuestion);
                t.page<CCalib_Actuator>().controlAs<QAbstractButton>(CCalib_Actuator::StartButton)->click();
            },
            [heldSupply](T& t, const Way& way, size_t from) {
                CCalib_Actuator& on = t.page<CCalib_Actuator>();
                t.advanceWhile([&] { return on.calibrating(); });
                EXPECT_FALSE(on.calibrating());
                const QStringList supply { "201 long 0x69", "201 long 0x63" };
                EXPECT_EQ(t.writesFrom(from),
                    way.taken ? supply + QStringList { "225" } : supply + QStringList { "225" } + supply);
                EXPECT_EQ(on.windowText(CCalib_Actuator::StateEdit),
                    way.taken ? QStringLiteral("Calibration completed successfully")
                              : QStringLiteral("Start not answered: calibration kept"));
                EXPECT_EQ(on.windowText(CCalib_Actuator::LastByEdit),
                    way.taken ? QStringLiteral("ABC") : QStringLiteral("QRS"));
                EXPECT_EQ(
                    t.positioner().respond(224, {}).mid(16, 3), way.taken ? QByteArray("ABC") : QByteArray("QRS"));
                EXPECT_EQ(t.positioner().miscLong(0x69), way.taken ? 2000u : heldSupply);
                EXPECT_TRUE(on.control(CCalib_Actuator::StartButton)->isEnabled());
                EXPECT_FALSE(on.control(CCalib_Actuator::AbortButton)->isEnabled());
                t.expectNothingMoving();
            } });

        // The supply an aborted actuator calibration puts back: a word the
        // device did not answer goes once more, so the device's two supply
        // words agree again and nothing is left to tell.
        cases.push_back({ "actuator calibration supply put back", model, 51, Target::miscLong(0x69),
            [](T& t) {
                t.positioner().setCalibrationText(QByteArrayLiteral("11/29/2026 QRS"));
                FormPage* shown = t.app().ReplaceView("CCalib_Actuator");
                ASSERT_NE(shown, nullptr);
                shown->ActivatePage();
                CCalib_Actuator& on = t.page<CCalib_Actuator>();
                on.setWindowText(CCalib_Actuator::PressureEdit, QStringLiteral("20"));
                on.setWindowText(CCalib_Actuator::InitialsEdit, QStringLiteral("ABC"));
                t.prompts().answerMessage(Prompts::IdYes, KitPage::MovementQuestion);
                on.controlAs<QAbstractButton>(CCalib_Actuator::StartButton)->click();
                t.clock().advance(8000);
                ASSERT_TRUE(on.calibrating());
            },
            [](T& t, const Way&) {
                t.page<CCalib_Actuator>().controlAs<QAbstractButton>(CCalib_Actuator::AbortButton)->click();
            },
            [heldSupply](T& t, const Way&, size_t from) {
                CCalib_Actuator& on = t.page<CCalib_Actuator>();
                EXPECT_FALSE(on.calibrating());
                EXPECT_EQ(on.windowText(CCalib_Actuator::StateEdit), QStringLiteral("Calibration Aborted"));
                EXPECT_EQ(
                    t.writesFrom(from), (QStringList { "225", "201 long 0x69", "201 long 0x69", "201 long 0x63" }));
                EXPECT_EQ(t.positioner().miscLong(0x69), heldSupply);
                EXPECT_EQ(t.positioner().miscLong(0x63), heldSupply);
                EXPECT_EQ(t.prompts().pendingAnswers(), 0);
                t.expectNothingMoving();
            } });

        // The actuator the intro's Apply writes: Other, 30 in². Lost on its
        // way, the device says it holds the one it had, and the user is told;
        // the actuator chosen stays for Apply to send again.
        cases.push_back({ "actuator intro Apply", model, 51, Target::of(231),
            [](T& t) {
                CCalibrationActuatorIntro& intro = t.page<CCalibrationActuatorIntro>();
                auto* makers = intro.controlAs<QComboBox>(CCalibrationActuatorIntro::ManufacturerCombo);
                makers->setCurrentIndex(makers->count() - 1);
                emit makers->activated(makers->count() - 1);
                intro.setWindowText(CCalibrationActuatorIntro::AreaEdit, QStringLiteral("30"));
            },
            [](T& t, const Way& way) {
                if (!way.taken)
                    t.prompts().answerMessage(Prompts::IdOk,
                        QStringLiteral("The device did not answer the Apply of the actuator, so it may not have taken "
                                       "it. It holds the actuator it had: the page keeps the one chosen, and Apply "
                                       "sends it again."));
                t.page<CCalibrationActuatorIntro>()
                    .controlAs<QAbstractButton>(CCalibrationActuatorIntro::ApplyButton)
                    ->click();
            },
            [](T& t, const Way& way, size_t from) {
                EXPECT_EQ(t.writesFrom(from), QStringList { "231" });
                EXPECT_EQ(t.sentFrom(from).mid(t.sentFrom(from).indexOf(QStringLiteral("231")), 2),
                    (QStringList { "231", "230" }))
                    << "the actuator read back at once";
                // What the device holds: Other with 30.0 in² only when it took the write.
                const QByteArray held = t.positioner().respond(230, {});
                EXPECT_EQ(held.mid(4, 1) == QByteArray(1, char(0x63)), way.taken);
                EXPECT_EQ(t.logged(QStringLiteral("Write_Actuator_cmd not answered: the device holds the actuator "
                                                  "written")),
                    way.taken);
                // Apply again: the device that took it gets nothing more.
                const size_t again = t.mark();
                t.page<CCalibrationActuatorIntro>()
                    .controlAs<QAbstractButton>(CCalibrationActuatorIntro::ApplyButton)
                    ->click();
                EXPECT_EQ(t.writesFrom(again), way.taken ? QStringList() : QStringList { "231" });
                EXPECT_EQ(t.positioner().respond(230, {}).mid(4, 1), QByteArray(1, char(0x63)));
            } });

        // The loop calibration's abort as the wizard is left by the tree:
        // lost on its way, the device says it is still in its loop
        // calibration and the abort goes once more; taken, its state read
        // back says Ready. Either way the device leaves its loop calibration.
        cases.push_back({ "loop calibration abort on leaving", model, 53, Target::of(227),
            [](T& t) {
                t.page<CCalibrationAnalogIn>().controlAs<QAbstractButton>(CCalibrationAnalogIn::NextButton)->click();
                t.page<CCalibrationAnalogIn1>().controlAs<QAbstractButton>(CCalibrationAnalogIn1::NextButton)->click();
                t.clock().advance(2000);
                ASSERT_TRUE(t.positioner().statusActive(25)) << "Command Loop Calibration Mode";
            },
            [](T& t, const Way&) {
                t.select(1);
                t.processEvents();
            },
            [](T& t, const Way& way, size_t from) {
                EXPECT_EQ(t.writesFrom(from), way.taken ? QStringList { "227" } : (QStringList { "227", "227" }));
                t.clock().advance(10000);
                EXPECT_FALSE(t.positioner().statusActive(25)) << "out of its loop calibration";
                EXPECT_EQ(t.prompts().pendingAnswers(), 0);
            } });
    }

    // The larger model's pages and groups: the same code on both models.
    const SimModel k90 = SimModel::K90;
    const auto held = [](T& t, uint8_t read) { return t.positioner().respond(read, {}).mid(4); };
    // A health page's Apply or reset: the box says it was not answered, and
    // the device holds the change only when it took the write.
    const auto toldAndHeld = [held](uint8_t read) {
        return [held, read](T& t, const Way& way, size_t) {
            EXPECT_EQ(t.prompts().pendingAnswers(), 0) << "the box was shown";
            EXPECT_EQ(held(t, read) != g_heldBefore, way.taken) << "the device holds the change only when it took it";
        };
    };
    cases.push_back({ "valve health friction limits Apply", k90, 31, Target::of(198),
        [held](T& t) {
            g_heldBefore = held(t, 197);
            // The low alarm from 50 to 60.
            t.page<CValveHealth>().frictionGauge()->setPointerPosition(1, 60);
        },
        [](T& t, const Way&) {
            t.prompts().answerMessage(
                Prompts::IdOk, notAnswered("the Apply of the friction alarm and warning limits", ApplyAgain));
            t.page<CValveHealth>().controlAs<QAbstractButton>(CValveHealth::ApplyButton)->click();
        },
        [toldAndHeld](T& t, const Way& way, size_t from) {
            toldAndHeld(197)(t, way, from);
            EXPECT_EQ(t.writesFrom(from), QStringList { "198" });
            // The page shows the device's low alarm again, not the one typed.
            EXPECT_EQ(t.page<CValveHealth>().frictionGauge()->pointerPosition(1), way.taken ? 60.0 : 50.0);
        } });
    cases.push_back({ "valve health counter settings Apply", k90, 31, Target::of(174),
        [held](T& t) {
            g_heldBefore = held(t, 173);
            t.page<CValveHealth>().controlAs<SpinEditBox>(CValveHealth::CyclesFullWarningSpin)->stepBy(1);
        },
        [](T& t, const Way&) {
            t.prompts().answerMessage(
                Prompts::IdOk, notAnswered("the Apply of the travel and cycle counter settings", ApplyAgain));
            t.page<CValveHealth>().controlAs<QAbstractButton>(CValveHealth::ApplyButton)->click();
        },
        [toldAndHeld](T& t, const Way& way, size_t from) {
            toldAndHeld(173)(t, way, from);
            EXPECT_EQ(t.writesFrom(from), QStringList { "174" });
        } });
    cases.push_back({ "friction tolerance Apply", k90, 311, Target::of(198),
        [held](T& t) {
            g_heldBefore = held(t, 197);
            t.page<CValveHealthToleranceSettings>().gauge()->setPointerPosition(1, 60);
        },
        [](T& t, const Way&) {
            t.prompts().answerMessage(
                Prompts::IdOk, notAnswered("the Apply of the friction alarm and warning limits", ApplyAgain));
            t.page<CValveHealthToleranceSettings>()
                .controlAs<QAbstractButton>(CValveHealthToleranceSettings::ApplyButton)
                ->click();
        },
        [toldAndHeld](T& t, const Way& way, size_t from) {
            toldAndHeld(197)(t, way, from);
            EXPECT_EQ(t.writesFrom(from), QStringList { "198" });
            EXPECT_EQ(t.page<CValveHealthToleranceSettings>().gauge()->pointerPosition(1), way.taken ? 60.0 : 50.0);
        } });
    cases.push_back({ "valve health cycle counter reset", k90, 31, Target::of(174),
        [held](T& t) {
            for (double command : { 80.0, 20.0, 80.0, 20.0 }) {
                t.positioner().setAnalogCommand(command);
                t.clock().advance(3000);
            }
            t.clock().advance(10000);
            g_heldBefore = held(t, 173);
        },
        [](T& t, const Way& way) {
            t.prompts().answerMessage(Prompts::IdOk,
                way.taken ? resetShownTaken("counts 0") : notAnswered("the reset of the cycle counter", ResetAgain));
            t.page<CValveHealth>().controlAs<QAbstractButton>(CValveHealth::ResetCycleCounterButton)->click();
        },
        [toldAndHeld](T& t, const Way& way, size_t from) {
            toldAndHeld(173)(t, way, from);
            // (The last read is the table's own look at what the device holds.)
            EXPECT_EQ(t.sentFrom(from).mid(0, 3), (QStringList { "173", "174", "173" })) << "read back at once";
        } });
    cases.push_back({ "alarm configuration Apply", k90, 23, Target::of(167),
        [held](T& t) {
            g_heldBefore = held(t, 166);
            CAlarmConfig& config = t.page<CAlarmConfig>();
            GridControl& grid = *config.grid();
            int row = -1;
            for (int r = 1; r < grid.Rows(); ++r)
                if (grid.TextMatrix(r, 0) == QStringLiteral("21"))
                    row = r;
            ASSERT_GT(row, 0);
            grid.clickCell(row, 1);
            config.controlAs<QAbstractButton>(CAlarmConfig::DisableButton)->click();
        },
        [](T& t, const Way&) {
            t.prompts().answerMessage(Prompts::IdOk, notAnswered("the Apply of the alarm configuration", ApplyAgain));
            t.page<CAlarmConfig>().controlAs<QAbstractButton>(CAlarmConfig::ApplyButton)->click();
        },
        [toldAndHeld](T& t, const Way& way, size_t from) {
            toldAndHeld(166)(t, way, from);
            EXPECT_EQ(t.sentFrom(from).mid(0, 2), (QStringList { "167", "166" })) << "the mask read back";
        } });
    cases.push_back({ "alarm history reset", k90, 21, Target::of(229),
        [held](T& t) {
            // A status raised: the history holds an entry for the reset to clear.
            t.positioner().setStatus(40, true);
            t.clock().advance(2000);
            g_heldBefore = held(t, 228);
            ASSERT_NE(g_heldBefore.left(1), QByteArray("\xff", 1));
        },
        [](T& t, const Way& way) {
            t.prompts().answerMessage(Prompts::IdOk,
                way.taken ? resetShownTaken("holds no alarm history")
                          : notAnswered("the reset of the alarm history",
                              "The page now shows the history the device holds: press Reset History again to clear "
                              "it."));
            t.page<CAlarmStatus>().controlAs<QAbstractButton>(CAlarmStatus::ResetHistoryButton)->click();
        },
        [toldAndHeld](T& t, const Way& way, size_t from) {
            toldAndHeld(228)(t, way, from);
            EXPECT_EQ(t.sentFrom(from).mid(0, 2), (QStringList { "229", "228" })) << "the history read back";
        } });
    cases.push_back({ "positioner health response limits Apply", k90, 32, Target::of(188),
        [held](T& t) {
            g_heldBefore = held(t, 187);
            T::typeInSpin(
                t.page<CPositionerHealth>().spin(CPositionerHealth::ResponseWarningSpin).get(), QStringLiteral("7"));
        },
        [](T& t, const Way&) {
            t.prompts().answerMessage(
                Prompts::IdOk, notAnswered("the Apply of the response warning and alarm limits", ApplyAgain));
            t.page<CPositionerHealth>().controlAs<QAbstractButton>(CPositionerHealth::ApplyButton)->click();
        },
        [toldAndHeld](T& t, const Way& way, size_t from) {
            toldAndHeld(187)(t, way, from);
            EXPECT_EQ(t.writesFrom(from), QStringList { "188" });
        } });
    cases.push_back({ "positioner health counter limits Apply", k90, 32, Target::of(180),
        [held](T& t) {
            g_heldBefore = held(t, 179);
            T::typeInSpin(t.page<CPositionerHealth>().spin(CPositionerHealth::CyclesFullWarningSpin).get(),
                QStringLiteral("2500000"));
        },
        [](T& t, const Way&) {
            t.prompts().answerMessage(Prompts::IdOk, notAnswered("the Apply of the counter limits", ApplyAgain));
            t.page<CPositionerHealth>().controlAs<QAbstractButton>(CPositionerHealth::ApplyButton)->click();
        },
        [toldAndHeld](T& t, const Way& way, size_t from) {
            toldAndHeld(179)(t, way, from);
            EXPECT_EQ(t.writesFrom(from), QStringList { "180" });
        } });
    cases.push_back({ "actuator health leak limits Apply", k90, 33, Target::of(190),
        [held](T& t) {
            g_heldBefore = held(t, 189);
            // One step of the warning's arrow.
            t.page<CActuatorHealth>().spin(CActuatorHealth::LeakWarningSpin)->stepBy(1);
        },
        [](T& t, const Way&) {
            t.prompts().answerMessage(Prompts::IdOk, notAnswered("the Apply of the leak limits", ApplyAgain));
            t.page<CActuatorHealth>().controlAs<QAbstractButton>(CActuatorHealth::ApplyButton)->click();
        },
        [toldAndHeld](T& t, const Way& way, size_t from) {
            toldAndHeld(189)(t, way, from);
            EXPECT_EQ(t.writesFrom(from), QStringList { "190" });
        } });
    for (const SimModel model : { SimModel::K90, SimModel::K40 }) {
        cases.push_back({ "actuator health supply limits Apply", model, 33, Target::of(196),
            [held](T& t) {
                g_heldBefore = held(t, 195);
                T::typeInSpin(
                    t.page<CActuatorHealth>().spin(CActuatorHealth::LowWarningSpin).get(), QStringLiteral("45"));
            },
            [](T& t, const Way&) {
                t.prompts().answerMessage(
                    Prompts::IdOk, notAnswered("the Apply of the supply pressure limits", ApplyAgain));
                t.page<CActuatorHealth>().controlAs<QAbstractButton>(CActuatorHealth::ApplyButton)->click();
            },
            [toldAndHeld](T& t, const Way& way, size_t from) {
                toldAndHeld(195)(t, way, from);
                EXPECT_EQ(t.writesFrom(from), QStringList { "196" });
            } });
    }
    cases.push_back({ "actuator health ratio limits Apply", k90, 33, Target::of(178),
        [held](T& t) {
            g_heldBefore = held(t, 177);
            T::typeInSpin(t.page<CActuatorHealth>().spin(CActuatorHealth::FullWarningSpin).get(), QStringLiteral("77"));
        },
        [](T& t, const Way&) {
            t.prompts().answerMessage(Prompts::IdOk, notAnswered("the Apply of the actuator ratio limits", ApplyAgain));
            t.page<CActuatorHealth>().controlAs<QAbstractButton>(CActuatorHealth::ApplyButton)->click();
        },
        [toldAndHeld](T& t, const Way& way, size_t from) {
            toldAndHeld(177)(t, way, from);
            EXPECT_EQ(t.writesFrom(from), QStringList { "178" });
        } });
    cases.push_back({ "digital command", k90, 1, Target::of(203),
        [held](T& t) {
            CAdvDashboard& dashboard = t.page<CAdvDashboard>();
            dashboard.modeSwitch()->setValue(true);
            emit dashboard.modeSwitch()->changed();
            t.clock().advance(2000);
            g_heldBefore = held(t, 202).mid(0, 0);
        },
        [](T& t, const Way&) {
            t.prompts().answerMessage(Prompts::IdOk,
                notAnswered("the digital command of 30.00 %",
                    "The page now shows the command source and command the device holds: make the change again to "
                    "send it once more."));
            CAdvDashboard& dashboard = t.page<CAdvDashboard>();
            dashboard.commandGauge()->setPointerPosition(0, 30);
            emit dashboard.commandGauge()->mouseReleased(1, 0, 0, 0);
        },
        [](T& t, const Way& way, size_t from) {
            EXPECT_EQ(t.prompts().pendingAnswers(), 0) << "the box was shown";
            EXPECT_EQ(t.writesFrom(from), QStringList { "203" });
            // The valve goes to the command only when the device took it.
            t.clock().advance(15000);
            EXPECT_EQ(std::abs(t.positioner().valve().commandPercent() - 30.0) < 0.5, way.taken);
        } });
    cases.push_back({ "position alerts Apply", k90, 34, Target::of(219),
        [](T& t) {
            T::typeInSpin(t.page<CControlHealth>().spin(CControlHealth::ToleranceSpin).get(), QStringLiteral("7"));
        },
        [](T& t, const Way&) {
            t.prompts().answerMessage(
                Prompts::IdOk, notAnswered("the Apply of the tolerable error and time frame", ApplyAgain));
            t.page<CControlHealth>().controlAs<QAbstractButton>(CControlHealth::ApplyButton)->click();
        },
        [](T& t, const Way& way, size_t from) {
            EXPECT_EQ(t.sentFrom(from), (QStringList { "219", "218" })) << "the alerts read back";
            EXPECT_TRUE(t.logged(QStringLiteral("Write_Position_Alrt_cmd not answered: the alerts are read again")));
            // The spin shows the device's band: 5 % as it was, or 7 % taken.
            EXPECT_EQ(t.page<CControlHealth>().spin(CControlHealth::ToleranceSpin)->value(), way.taken ? 7.0 : 5.0);
        } });
    cases.push_back({ "characterization setting Apply", k90, 61, Target::of(247),
        [](T& t) {
            QComboBox* combo = t.page<CCustCharacterization_Info>().combo();
            ASSERT_EQ(combo->currentIndex(), 0) << "the device's linear curve";
            combo->setCurrentIndex(1);
            emit combo->activated(1);
        },
        [](T& t, const Way&) {
            t.prompts().answerMessage(Prompts::IdOk,
                QStringLiteral("The device did not answer the Apply of the characterization, so it may not have "
                               "taken it. The page now shows what the device holds: make the change again and Apply "
                               "to send it once more."));
            t.page<CCustCharacterization_Info>()
                .controlAs<QAbstractButton>(CCustCharacterization_Info::ApplyButton)
                ->click();
        },
        [](T& t, const Way& way, size_t from) {
            EXPECT_EQ(t.sentFrom(from).mid(0, 3), (QStringList { "246", "247", "246" })) << "read back at once";
            EXPECT_TRUE(t.logged(QStringLiteral("Write_Config_cmd not answered: the configuration is read again")));
            // The curve the device holds: linear as it was, or equal % taken.
            EXPECT_EQ(t.page<CCustCharacterization_Info>().combo()->currentIndex(), way.taken ? 1 : 0);
        } });
    cases.push_back({ "command source switch", k90, 1, Target::of(203), [](T&) {},
        [](T& t, const Way&) {
            t.prompts().answerMessage(Prompts::IdOk,
                notAnswered("the change of the command source to Digital",
                    "The page now shows the command source and command the device holds: make the change again to "
                    "send it once more."));
            CAdvDashboard& dashboard = t.page<CAdvDashboard>();
            dashboard.modeSwitch()->setValue(true);
            emit dashboard.modeSwitch()->changed();
        },
        [](T& t, const Way&, size_t from) {
            const QStringList sent = t.sentFrom(from);
            const qsizetype at = sent.indexOf(QStringLiteral("203"));
            ASSERT_GE(at, 0);
            EXPECT_EQ(sent.mid(at, 2), (QStringList { "203", "202" })) << "the status read back at once";
            EXPECT_TRUE(t.logged(QStringLiteral("Write_Status_cmd not answered: the status is read again")));
        } });
    cases.push_back({ "cycle counter reset", k90, 32, Target::of(180),
        [](T& t) {
            for (double command : { 80.0, 20.0, 80.0, 20.0 }) {
                t.positioner().setAnalogCommand(command);
                t.clock().advance(3000);
            }
            t.clock().advance(10000);
        },
        [](T& t, const Way& way) {
            t.prompts().answerMessage(Prompts::IdOk,
                way.taken ? resetShownTaken("counts 0")
                          : notAnswered("the reset of the pilot relay cycle counter", ResetAgain));
            t.page<CPositionerHealth>().controlAs<QAbstractButton>(CPositionerHealth::ResetCyclesButton)->click();
        },
        [](T& t, const Way& way, size_t from) {
            EXPECT_EQ(t.sentFrom(from), (QStringList { "179", "180", "179" }));
            EXPECT_TRUE(t.logged(QStringLiteral("Write_Spool_Info (reset) not taken: the counters are read again")));
            // The count the device holds: cleared when it took the reset.
            const QByteArray reply = t.positioner().respond(179, {});
            const uint32_t count = (uint32_t(uint8_t(reply[4])) << 24) | (uint32_t(uint8_t(reply[5])) << 16)
                | (uint32_t(uint8_t(reply[6])) << 8) | uint8_t(reply[7]);
            EXPECT_EQ(count == 0, way.taken);
            EXPECT_EQ(t.page<CPositionerHealth>().windowText(CPositionerHealth::CyclesEdit), QString::number(count));
        } });
    cases.push_back({ "stroke calibration start", k90, 52, Target::of(225),
        [](T& t) {
            t.page<CCalibrationStroke>().setWindowText(CCalibrationStroke::InitialsEdit, QStringLiteral("ABC"));
        },
        [](T& t, const Way&) {
            t.prompts().answerMessage(Prompts::IdYes, KitPage::MovementQuestion);
            t.page<CCalibrationStroke>().controlAs<QAbstractButton>(CCalibrationStroke::StartButton)->click();
        },
        [](T& t, const Way& way, size_t) {
            CCalibrationStroke& stroke = t.page<CCalibrationStroke>();
            t.advanceWhile([&] { return stroke.calibrating(); });
            EXPECT_FALSE(stroke.calibrating());
            // Lost on its way, the start never ran, and the device keeps its
            // calibration; taken, the run went on and the device says so.
            EXPECT_EQ(stroke.windowText(CCalibrationStroke::StateEdit),
                way.taken ? QStringLiteral("Calibration completed successfully")
                          : QStringLiteral("Start not answered: calibration kept"));
            t.expectNothingMoving();
        } });
    cases.push_back({ "trend retrieval's end", k90, 45, Target::of(182),
        [](T& t) {
            t.page<CTrends>().OnRetrieve();
            t.processEvents();
        },
        [](T& t, const Way& way) {
            if (way.fault != SimFault::ShortReply)
                t.prompts().answerMessage(Prompts::IdOk,
                    QStringLiteral("The device did not answer the end of the trend retrieval, so it may not have "
                                   "taken it. It may still be in its trend read mode: the page sends the end again "
                                   "until the device answers it, and Retrieve waits until then."));
            t.advanceWhile([&] { return t.clock().dueIn(&t.page<CTrends>(), CTrends::RowTimerId) >= 0; });
        },
        [](T& t, const Way& way, size_t) {
            // The handshake's reply carries the new state in its first byte:
            // cut after it, it still says all it must.
            const bool unanswered = way.fault != SimFault::ShortReply;
            EXPECT_EQ(t.logged(QStringLiteral("CTrends: Write_Trend_State1 not answered at the end of the retrieval")),
                unanswered);
            CTrends& trends = t.page<CTrends>();
            EXPECT_EQ(trends.control(CTrends::RetrieveButton)->isEnabled(), !unanswered)
                << "Retrieve waits for an end not answered";
            EXPECT_EQ(trendState(t), way.taken ? 0 : 1);
            // The user stays on the page: the end goes again on its timer.
            const size_t next = t.mark();
            t.clock().advance(3000);
            EXPECT_EQ(t.writesFrom(next), unanswered ? QStringList { "182" } : QStringList());
            EXPECT_EQ(trendState(t), 0);
            EXPECT_TRUE(trends.control(CTrends::RetrieveButton)->isEnabled());
            // The next retrieval finds the device out of its read mode: no reset first.
            const size_t retrieve = t.mark();
            trends.OnRetrieve();
            t.processEvents();
            EXPECT_EQ(t.writesFrom(retrieve), QStringList { "182" });
            EXPECT_GE(t.clock().dueIn(&trends, CTrends::RowTimerId), 0) << "the rows are read";
        } });
    // The end of the read mode sent again on the page's timer, the page
    // left shown after the retrieval's end went unheard. Never heard, the
    // device stays in its read mode, Retrieve waits and the end goes with
    // the next tick; taken, the device is out of it and Retrieve is offered.
    // Nothing else is started, and no box: the user asked for nothing.
    for (SimModel model : { SimModel::K90, SimModel::K40 }) {
        cases.push_back({ "trend read mode's end sent again", model, 45, Target::of(182),
            [](T& t) {
                t.page<CTrends>().OnRetrieve();
                t.processEvents();
                t.clock().advance(10000);
                ASSERT_EQ(trendState(t), 1);
                t.inject(Target::of(182), SimFault::NoResponse);
                t.prompts().answerMessage(Prompts::IdOk);
                t.page<CTrends>().OnStop();
                t.advanceWhile([&] { return t.clock().dueIn(&t.page<CTrends>(), CTrends::RowTimerId) >= 0; });
                ASSERT_EQ(t.prompts().pendingAnswers(), 0);
                ASSERT_EQ(trendState(t), 1);
            },
            [](T& t, const Way&) { t.clock().advance(3000); },
            [](T& t, const Way& way, size_t from) {
                CTrends& trends = t.page<CTrends>();
                EXPECT_EQ(t.writesFrom(from), QStringList { "182" });
                EXPECT_EQ(t.prompts().pendingAnswers(), 0);
                EXPECT_EQ(trendState(t), way.taken ? 0 : 1);
                EXPECT_EQ(trends.control(CTrends::RetrieveButton)->isEnabled(), way.taken);
                EXPECT_EQ(trends.control(CTrends::ClearTrendsButton)->isEnabled(), way.taken);
                if (!way.taken) {
                    t.clock().advance(3000);
                    EXPECT_EQ(t.writesFrom(from), (QStringList { "182", "182" })) << "again with the next tick";
                    EXPECT_EQ(trendState(t), 0);
                    EXPECT_TRUE(trends.control(CTrends::RetrieveButton)->isEnabled());
                }
                EXPECT_EQ(trends.modeNotice(), QString());
                const size_t ended = t.mark();
                t.clock().advance(30000);
                EXPECT_EQ(t.writesFrom(ended), QStringList()) << "nothing more once the device answered";
                EXPECT_EQ(t.countFrom(ended, QStringLiteral("181")), 0) << "no retrieval started by itself";
            } });
    }
    addDiagnosticsCases(cases);
    addCalibrationSettingCases(cases);
    return cases;
}

const std::vector<WriteCase>& writeCases()
{
    static const std::vector<WriteCase> cases = makeWriteCases();
    return cases;
}

std::vector<Row> everyRow()
{
    std::vector<Row> rows;
    for (size_t k = 0; k < writeCases().size(); ++k)
        for (int way = 0; way < 4; ++way)
            rows.push_back({ k, way });
    return rows;
}

TEST_P(UnansweredWriteTable, WhatFollowsIsWhatTheDeviceAnswered)
{
    const WriteCase& c = writeCases()[GetParam().write];
    const Way& way = Ways[GetParam().way];
    startOn(c.model, c.code);
    c.prepare(*this);
    const size_t from = mark();
    const int before = int(std::count_if(positioner().requests().begin(), positioner().requests().end(),
        [&](const SimRequest& r) { return r.command == c.target.command; }));
    inject(c.target, way.fault);
    const qsizetype logFrom = logTexts().size();
    c.act(*this, way);
    processEvents();
    // The service log says how the write went unanswered: a reply lost, or
    // one garbled, which the link drops whole before anything reads it.
    if (way.fault == SimFault::NoResponse || way.fault == SimFault::CorruptChecksum) {
        const QString command = QStringLiteral(" %1 ").arg(c.target.command);
        const QString end
            = way.fault == SimFault::NoResponse ? QStringLiteral(" | not answered") : QStringLiteral(" | garbled");
        const QStringList lines = logTexts().mid(logFrom);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
            return (line.startsWith(QStringLiteral("-> ")) || line.startsWith(QStringLiteral("?-> ")))
                && line.contains(command) && line.endsWith(end);
        })) << "no line of the write ending \"" << end.toStdString() << "\"";
    }
    const int after = int(std::count_if(positioner().requests().begin(), positioner().requests().end(),
        [&](const SimRequest& r) { return r.command == c.target.command; }));
    ASSERT_GT(after, before) << "the write was sent";
    EXPECT_TRUE(SimTestHooks::faults(positioner()).empty()) << "the fault reached the write";
    c.expect(*this, way, from);
}

INSTANTIATE_TEST_SUITE_P(EveryWrite, UnansweredWriteTable, ::testing::ValuesIn(everyRow()),
    [](const ::testing::TestParamInfo<Row>& info) { return rowName(info.param); });

} // namespace
