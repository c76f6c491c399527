// One table over the writes the pages send (starts, stops, a reverse ramp's
// start, a counter reset, settings Apply, a mode switch, a calibration code,
// a configuration bit, a trend handshake) and the four ways a write goes
// unanswered: lost on its way (the device never took it), or taken with its
// reply garbled, cut short or for another command. Each row says what the
// page shows and judges, what it writes next, what Save gives and what the
// simulated device holds afterwards.
//
// Rows with tests of their own are not repeated here: the HDRL setpoints
// (HDRLPointsOnAnsweredSetpointsTest), the curve halves
// (CharacterizationEditorTest), the alarm history reset (AlarmStatusTest),
// the pressure unit (ActuatorIntroTest), the zero supply words
// (ZeroSupplyTest), the health pages' settings writes (their page tests)
// and the starts through Save, Load and Print (RunStartsOnlyOnAnAnsweredStartTest).
#include "UnansweredWritePages.h"

#include "calibration/CCalibrationStroke.h"
#include "calibration/CCustCharacterization_Info.h"
#include "controls/SpinEditBox.h"
#include "controls/SwitchToggle.h"
#include "diagnostics/CPartialStrokeTest.h"
#include "diagnostics/CRampTest.h"
#include "diagnostics/CStepTest.h"
#include "diagnostics/CTrends.h"
#include "health/CAdvDashboard.h"
#include "health/CControlHealth.h"
#include "health/CPositionerHealth.h"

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
    using AppFrameTest::clock;
    using AppFrameTest::page;
    using AppFrameTest::processEvents;
    using AppFrameTest::tempPath;
    using UnansweredWritePages::countFrom;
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
    // Types into a spin's field and leaves it, as the user does.
    static void typeInSpin(SpinEditBox* spin, const QString& typed)
    {
        auto* field = spin->findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        field->selectAll();
        for (const QChar c : typed) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(field, &key);
        }
        emit field->editingFinished();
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
            t.clock().advance(CTrends::RowMs);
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

    // The larger model's pages and groups: the same code on both models.
    const SimModel k90 = SimModel::K90;
    cases.push_back({ "position alerts Apply", k90, 34, Target::of(219),
        [](T& t) {
            T::typeInSpin(t.page<CControlHealth>().spin(CControlHealth::ToleranceSpin).get(), QStringLiteral("7"));
        },
        [](T& t, const Way&) {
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
        [](T& t, const Way&) {
            t.page<CPositionerHealth>().controlAs<QAbstractButton>(CPositionerHealth::ResetCyclesButton)->click();
        },
        [](T& t, const Way& way, size_t from) {
            EXPECT_EQ(t.sentFrom(from), (QStringList { "179", "180", "179" }));
            EXPECT_TRUE(t.logged(QStringLiteral("Write_Spool_Info (reset) not answered: the counters are read again")));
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
                          : QStringLiteral("Not completed: last calibration kept"));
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
                                   "taken it. It may still be in its trend read mode: the next Retrieve puts it back "
                                   "first."));
            t.advanceWhile([&] { return t.clock().dueIn(&t.page<CTrends>(), CTrends::RowTimerId) >= 0; });
        },
        [](T& t, const Way& way, size_t) {
            // The handshake's reply carries the new state in its first byte:
            // cut after it, it still says all it must.
            EXPECT_EQ(t.logged(QStringLiteral("CTrends: Write_Trend_State1 not answered at the end of the retrieval")),
                way.fault != SimFault::ShortReply);
            // What the next retrieval writes: a device left in read mode is
            // reset first; one that took the handshake is not.
            const size_t next = t.mark();
            t.page<CTrends>().OnRetrieve();
            t.processEvents();
            EXPECT_EQ(t.writesFrom(next), way.taken ? QStringList { "182" } : (QStringList { "182", "182" }));
            EXPECT_GE(t.clock().dueIn(&t.page<CTrends>(), CTrends::RowTimerId), 0) << "the rows are read";
        } });
    addDiagnosticsCases(cases);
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
    c.act(*this, way);
    processEvents();
    const int after = int(std::count_if(positioner().requests().begin(), positioner().requests().end(),
        [&](const SimRequest& r) { return r.command == c.target.command; }));
    ASSERT_GT(after, before) << "the write was sent";
    EXPECT_TRUE(SimTestHooks::faults(positioner()).empty()) << "the fault reached the write";
    c.expect(*this, way, from);
}

INSTANTIATE_TEST_SUITE_P(EveryWrite, UnansweredWriteTable, ::testing::ValuesIn(everyRow()),
    [](const ::testing::TestParamInfo<Row>& info) { return rowName(info.param); });

} // namespace
