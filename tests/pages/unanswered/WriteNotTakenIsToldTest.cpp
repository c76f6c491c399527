// A write the device did not take is told on the screen, in the page's own
// words, whatever path the page takes to it: the step test's ends at the
// stop sent again, the continuous stroke bit whose byte could not be read, an
// Apply not sent for want of its read, a supply written by halves before an
// actuator calibration, a reset whose read back says more than its reply.
// Whatever a page leaves untold the page kit tells, and AppFrameTest fails
// the row that reached it.
#include "TestPageRuns.h"

#include "StripPage.h"
#include "calibration/CCalib_Actuator.h"
#include "calibration/CCalibrationActuatorIntro.h"
#include "calibration/CCustCharacterization_Info.h"
#include "controls/NumEdit.h"
#include "controls/SpinEditBox.h"
#include "controls/SwitchToggle.h"
#include "diagnostics/CPartialStrokeTest.h"
#include "health/CActuatorHealth.h"
#include "health/CAdvDashboard.h"
#include "health/CAlarmStatus.h"
#include "health/CControlHealth.h"
#include "health/CPositionerHealth.h"
#include "health/CValveHealth.h"
#include "health/CValveHealthToleranceSettings.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <functional>
#include <vector>

namespace
{

const QString StopTold
    = QStringLiteral("The device did not answer the stop and may still be running the test: Stop sends it again.");
const QString EndsTold = QStringLiteral(
    "The device did not answer the run's start and stop positions sent back with the stop, so it may not have taken "
    "it. The test has stopped; the settings the page reads when it is shown again are what the device holds.");

class StepStopAgain : public TestPageRuns, public ::testing::WithParamInterface<SimModel>
{
protected:
    Kind kind() const override { return Kind::Step; }
    // A short run started on the page, and going on.
    void startARun()
    {
        startOn(GetParam(), code());
        typeAShortRun(/*bothWays=*/false);
        prompts().answerMessage(Prompts::IdYes, QString::fromLatin1(Movement));
        startOnThePage();
        clock().advance(2000);
        ASSERT_TRUE(positioner().signatureRunning());
    }
    void pressStop()
    {
        ASSERT_TRUE(testPage().control(CStepTest::StopButton)->isEnabled());
        testPage().controlAs<QAbstractButton>(CStepTest::StopButton)->click();
        processEvents();
    }
};

// A stop not answered: the page follows the run the device may still make
// and sends the stop again on its own. There the status byte is answered,
// the run's ends it sends back are not: the page says "Stopped", and the box
// says the ends were not answered, with no Stop of the user's to tell them.
TEST_P(StepStopAgain, TheRunsEndsNotAnsweredAtTheStopSentAgainAreToldInABox)
{
    ASSERT_NO_FATAL_FAILURE(startARun());
    SimTestHooks::faults(positioner()).injectOnMiscByteWrite(SimFault::NoResponse, 2, 0x92);
    prompts().answerMessage(Prompts::IdOk, StopTold);
    pressStop();
    ASSERT_EQ(testPage().windowText(CStepTest::StatusEdit), QStringLiteral("Stop not answered"));

    SimTestHooks::faults(positioner()).injectOnMiscWordWrite(SimFault::NoResponse, 1, 0x8e);
    SimTestHooks::faults(positioner()).injectOnMiscWordWrite(SimFault::NoResponse, 1, 0x8f);
    prompts().answerMessage(Prompts::IdOk, EndsTold);
    const size_t from = mark();
    for (int k = 0; k < 60 && writesFrom(from).isEmpty(); ++k)
        clock().advance(500);
    processEvents();
    EXPECT_EQ(writesFrom(from), (QStringList { "201 word 0x8e", "201 word 0x8f", "201 byte 0x92" }));
    EXPECT_EQ(testPage().windowText(CStepTest::StatusEdit), QStringLiteral("Stopped"));
    EXPECT_EQ(prompts().pendingAnswers(), 0);
    EXPECT_FALSE(testPage().control(CStepTest::StopButton)->isEnabled());
}

// The run's two ends, one refused and one not answered: the box tells the
// first of them that was not taken, in either order.
TEST_P(StepStopAgain, TheFirstEndNotTakenIsWhatTheBoxTells)
{
    const QString refusedTold = QStringLiteral(
        "The device refused the run's start and stop positions sent back with the stop (response code 16): it keeps "
        "what it held. The test has stopped; the settings the page reads when it is shown again are what the device "
        "holds.");
    for (const bool startRefused : { true, false }) {
        SCOPED_TRACE(startRefused ? "start refused, stop lost" : "start lost, stop refused");
        ASSERT_NO_FATAL_FAILURE(startARun());
        SimFaults& faults = SimTestHooks::faults(positioner());
        faults.injectOnMiscWordWrite(startRefused ? SimFault::Refused : SimFault::NoResponse, 1, 0x8e);
        faults.injectOnMiscWordWrite(startRefused ? SimFault::NoResponse : SimFault::Refused, 1, 0x8f);
        prompts().answerMessage(Prompts::IdOk, startRefused ? refusedTold : EndsTold);
        const size_t from = mark();
        pressStop();
        EXPECT_EQ(writesFrom(from), (QStringList { "201 word 0x8e", "201 word 0x8f", "201 byte 0x92" }));
        EXPECT_EQ(testPage().windowText(CStepTest::StatusEdit), QStringLiteral("Stopped"));
        EXPECT_EQ(prompts().pendingAnswers(), 0);
        EXPECT_FALSE(positioner().signatureRunning());
        m_app.reset();
        SimTestHooks::reset();
    }
}

// A stop not answered, nor any the page sends again as it follows the run,
// ends included, until the device ends the run on its own: the page says
// "Stopped", and the box says the ends were not answered, told once.
TEST_P(StepStopAgain, TheRunsEndsNeverAnsweredBeforeTheDeviceEndedTheRunOnItsOwnAreToldInABox)
{
    ASSERT_NO_FATAL_FAILURE(startARun());
    SimTestHooks::faults(positioner()).injectOnMiscByteWrite(SimFault::NoResponse, 1000, 0x92);
    SimTestHooks::faults(positioner()).injectOnMiscWordWrite(SimFault::NoResponse, 1000, 0x8e);
    SimTestHooks::faults(positioner()).injectOnMiscWordWrite(SimFault::NoResponse, 1000, 0x8f);
    prompts().answerMessage(Prompts::IdOk, StopTold);
    pressStop();
    ASSERT_EQ(testPage().windowText(CStepTest::StatusEdit), QStringLiteral("Stop not answered"));

    prompts().answerMessage(Prompts::IdOk, EndsTold);
    const size_t from = mark();
    for (int k = 0; k < 240 && testPage().windowText(CStepTest::StatusEdit) != QStringLiteral("Stopped"); ++k)
        clock().advance(500);
    processEvents();
    ASSERT_FALSE(positioner().signatureRunning());
    // The strip shows the device out of its run at once, not a strip period later.
    EXPECT_EQ(static_cast<StripPage&>(testPage()).activeIndicator()->value(), QStringLiteral("System Nominal"));
    EXPECT_EQ(writesFrom(from).mid(0, 3), (QStringList { "201 word 0x8e", "201 word 0x8f", "201 byte 0x92" }))
        << "the stop sent again with the run's ends";
    EXPECT_EQ(testPage().windowText(CStepTest::StatusEdit), QStringLiteral("Stopped"));
    EXPECT_EQ(prompts().pendingAnswers(), 0);
    EXPECT_EQ(prompts().messageTexts().count(EndsTold), 1);
    EXPECT_FALSE(testPage().control(CStepTest::StopButton)->isEnabled());
}

// A start not answered, nor the stop sent after it: the page runs nothing,
// and Stop sends the stop again with the run's ends. The ends and the stop
// lost again, the device's status says it runs no test: the page says the
// test stopped, and the box says the ends were not answered.
TEST_P(StepStopAgain, TheRunsEndsNotAnsweredAtAStopPressedAfterAStartNotAnsweredAreToldInABox)
{
    startOn(GetParam(), code());
    typeAShortRun(/*bothWays=*/false);
    prompts().answerMessage(Prompts::IdYes, QString::fromLatin1(Movement));
    prompts().answerMessage(Prompts::IdOk,
        QStringLiteral("Test not started: the device did not answer the start, nor the stop sent after it, and may "
                       "be running the test: Stop sends it again."));
    // The start, the stop's two tries and each read of the test status lost.
    SimTestHooks::faults(positioner()).inject(SimFault::NoResponse, 1, 233);
    SimTestHooks::faults(positioner()).injectOnMiscByteWrite(SimFault::NoResponse, 2, 0x92);
    SimTestHooks::faults(positioner()).injectOnMiscByte(SimFault::NoResponse, 3, 0x92);
    startOnThePage();
    ASSERT_FALSE(running());

    SimTestHooks::faults(positioner()).injectOnMiscWordWrite(SimFault::NoResponse, 1, 0x8e);
    SimTestHooks::faults(positioner()).injectOnMiscWordWrite(SimFault::NoResponse, 1, 0x8f);
    SimTestHooks::faults(positioner()).injectOnMiscByteWrite(SimFault::NoResponse, 1, 0x92);
    prompts().answerMessage(Prompts::IdOk, EndsTold);
    const size_t from = mark();
    pressStop();
    EXPECT_EQ(writesFrom(from), (QStringList { "201 word 0x8e", "201 word 0x8f", "201 byte 0x92" }));
    EXPECT_TRUE(logged(QStringLiteral("CStepTest: the stop was not answered; the device runs no test")));
    EXPECT_EQ(prompts().pendingAnswers(), 0);
    EXPECT_FALSE(testPage().control(CStepTest::StopButton)->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(BothModels, StepStopAgain, ::testing::Values(SimModel::K90, SimModel::K40),
    [](const ::testing::TestParamInfo<SimModel>& info) { return info.param == SimModel::K90 ? "K90" : "K40"; });

class WriteNotTakenPages : public UnansweredWritePages
{
protected:
    SimFaults& faults() { return SimTestHooks::faults(positioner()); }
    FormPage& shown() { return *app().shownPage(); }
    void click(FormPage& page, int button)
    {
        page.controlAs<QAbstractButton>(button)->click();
        processEvents();
    }
};

class WriteNotTaken : public WriteNotTakenPages, public ::testing::WithParamInterface<SimModel>
{
};

// The pilot relay's limits and the valve's counters are the larger model's.
class WriteNotTakenOnTheLargerModel : public WriteNotTaken
{
};

// The continuous stroke bit goes out only over its byte as the device holds
// it now: the read not answered, nothing is sent and the user is told; the
// next Yes reads the byte again and sends the bit.
TEST_P(WriteNotTaken, ContinuousStrokeYesWhoseByteIsNotReadIsToldAndTheNextYesReadsItAgain)
{
    startOn(GetParam(), 46);
    CPartialStrokeTest& pst = page<CPartialStrokeTest>();
    faults().injectOnMiscByte(SimFault::NoResponse, 1, 0x28);
    pst.OnContinuousRadio(CPartialStrokeTest::EnableRadio);
    prompts().answerMessage(Prompts::IdOk,
        QStringLiteral("The continuous stroke test was not enabled: the device did not answer the read of its "
                       "setting, so nothing was sent. The choice shows none until the device answers: choose again "
                       "to send it once more."));
    size_t from = mark();
    click(pst, CPartialStrokeTest::YesButton);
    EXPECT_EQ(sentFrom(from), QStringList { "200 byte 0x28" });
    EXPECT_FALSE(pst.controlAs<QAbstractButton>(CPartialStrokeTest::EnableRadio)->isChecked());
    EXPECT_FALSE(pst.controlAs<QAbstractButton>(CPartialStrokeTest::DisableRadio)->isChecked());
    EXPECT_TRUE(logged(QStringLiteral("WriteMiscByte28 not sent: no Read_Misc 0x28 reply")));

    pst.OnContinuousRadio(CPartialStrokeTest::EnableRadio);
    from = mark();
    click(pst, CPartialStrokeTest::YesButton);
    EXPECT_EQ(sentFrom(from), (QStringList { "200 byte 0x28", "201 byte 0x28" }));
    EXPECT_TRUE(pst.controlAs<QAbstractButton>(CPartialStrokeTest::EnableRadio)->isChecked());
    EXPECT_NE(positioner().miscByte(0x28) & 0x02, 0);
    EXPECT_EQ(prompts().pendingAnswers(), 0);
}

// Positioner Health shown while its limits are not answered: a limit typed
// then is not sent at Apply, and the user is told it was not applied.
TEST_P(WriteNotTakenOnTheLargerModel, PositionerHealthApplyNotSentForWantOfItsReadIsTold)
{
    startOn(GetParam(), 1);
    faults().inject(SimFault::NoResponse, 1, 187);
    select(32);
    CPositionerHealth& health = page<CPositionerHealth>();
    typeInSpin(health.spin(CPositionerHealth::ResponseWarningSpin).get(), QStringLiteral("7"));
    prompts().answerMessage(Prompts::IdOk,
        QStringLiteral("The device did not answer the read of the response warning and alarm limits that the Apply "
                       "needs, so they were not sent: the device keeps its own. What you typed stays on the page, not "
                       "applied: press Retrieve once the device answers, then make the change again and Apply."));
    const size_t from = mark();
    click(health, CPositionerHealth::ApplyButton);
    EXPECT_EQ(writesFrom(from), QStringList()) << "nothing sent without the limits the device holds";
    EXPECT_TRUE(logged(QStringLiteral("Write_Stick_Values not sent: no Read_Stick_Values reply")));
    EXPECT_EQ(prompts().pendingAnswers(), 0);
}

// An Apply not answered whose own read back is lost too, while the page's
// other group answers: the box says the written group could not be read.
TEST_P(WriteNotTakenOnTheLargerModel, AnApplyWhoseReadBackIsLostSaysSoWhileTheOtherGroupAnswers)
{
    startOn(GetParam(), 32);
    CPositionerHealth& health = page<CPositionerHealth>();
    typeInSpin(health.spin(CPositionerHealth::ResponseWarningSpin).get(), QStringLiteral("7"));
    faults().inject(SimFault::NoResponse, 1, 188);
    faults().inject(SimFault::NoResponse, 1, 187);
    prompts().answerMessage(Prompts::IdOk,
        QStringLiteral("The device did not answer the Apply of the response warning and alarm limits, so it may not "
                       "have taken it. What the device holds could not be read either: the page shows none until the "
                       "device answers."));
    const size_t from = mark();
    click(health, CPositionerHealth::ApplyButton);
    EXPECT_EQ(writesFrom(from), QStringList { "188" });
    EXPECT_EQ(prompts().pendingAnswers(), 0);
}

// Another command's whole reply, with a response code of its own, to a
// reset: no refusal of the reset's, so not answered, and the box says what
// the count read back shows.
TEST_P(WriteNotTakenOnTheLargerModel, AnotherCommandsReplyWithACodeToAResetIsNotAnsweredNotRefused)
{
    startOn(GetParam(), 31);
    for (double command : { 80.0, 20.0, 80.0, 20.0 }) {
        positioner().setAnalogCommand(command);
        clock().advance(3000);
    }
    clock().advance(10000);
    // A whole reply of 173 with response code 5, to the 174 that resets.
    QByteArray other = positioner().respond(173, {});
    other[2] = 5;
    SimTestHooks::scriptReply(positioner(), 174, other);
    prompts().answerMessage(Prompts::IdOk,
        QStringLiteral("The device did not answer the reset of the cycle counter, so it may not have taken it. The "
                       "page now shows the count the device holds: press Reset again to clear it."));
    click(page<CValveHealth>(), CValveHealth::ResetCycleCounterButton);
    EXPECT_EQ(prompts().pendingAnswers(), 0);
    EXPECT_FALSE(logged(QStringLiteral("CValveHealth: Write_Valve_Travel_Cycle_Counts refused by the device, response "
                                       "code 5")));
}

// The Dashboard's command source switch reads the status first: that read
// not answered, the reply box says no "ACK STATUS", nothing is written, and
// the user is told the switch was not changed.
TEST_P(WriteNotTaken, DashboardSwitchWhoseStatusReadIsNotAnsweredSendsNothingAndSaysNoAck)
{
    startOn(GetParam(), 1);
    CAdvDashboard& dashboard = page<CAdvDashboard>();
    faults().inject(SimFault::NoResponse, 1, 202);
    prompts().answerMessage(Prompts::IdOk, CAdvDashboard::NoStatusForSwitch);
    const size_t from = mark();
    dashboard.modeSwitch()->setValue(true);
    emit dashboard.modeSwitch()->changed();
    processEvents();
    EXPECT_EQ(writesFrom(from), QStringList());
    EXPECT_EQ(dashboard.windowText(CAdvDashboard::ReplyEditId), QString());
    EXPECT_EQ(prompts().pendingAnswers(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothModels, WriteNotTaken, ::testing::Values(SimModel::K90, SimModel::K40),
    [](const ::testing::TestParamInfo<SimModel>& info) { return info.param == SimModel::K90 ? "K90" : "K40"; });
INSTANTIATE_TEST_SUITE_P(K90, WriteNotTakenOnTheLargerModel, ::testing::Values(SimModel::K90),
    [](const ::testing::TestParamInfo<SimModel>&) { return "K90"; });

// The supply an actuator calibration writes before it starts, half taken:
// one word lost alone, and the put-backs answered or lost. The state says
// the run did not start; a put-back not answered is told word by word, with
// what each holds now and what it means.
struct HalfSupplyCase {
    const char* name;
    // The Write_Misc exchanges, in order, that are lost after `answered` go
    // through: the run's 0x69 and 0x63, then each put-back twice.
    int answered;
    int lost;
    const char* told; // none: the put-backs were answered
};

void PrintTo(const HalfSupplyCase& c, std::ostream* os)
{
    *os << c.name;
}

const HalfSupplyCase HalfSupplyCases[] = {
    { "long_0x69_lost_put_back_answered", 0, 1, nullptr },
    { "long_0x63_lost_put_back_answered", 1, 1, nullptr },
    { "long_0x69_lost_put_backs_lost", -1, 0,
        "The device did not answer the supply pressure put back after the supply written for the calibration went "
        "unanswered (the calibration did not run), so it may not have taken it. Long 0x69, the supply pressure the "
        "gauges go by, now holds 30.00 psi; long 0x63, the supply pressure in psi, which also sets the pressure full "
        "scale, now holds 25.00 psi. Type the supply and start a calibration to set both." },
    { "long_0x63_lost_put_backs_lost", 1, 5,
        "The device did not answer the supply pressure put back after the supply written for the calibration went "
        "unanswered (the calibration did not run), so it may not have taken it. Long 0x69, the supply pressure the "
        "gauges go by, now holds 25.00 psi; long 0x63, the supply pressure in psi, which also sets the pressure full "
        "scale, now holds 30.00 psi. Type the supply and start a calibration to set both." },
};

class HalfTakenSupply : public WriteNotTakenPages, public ::testing::WithParamInterface<HalfSupplyCase>
{
};

TEST_P(HalfTakenSupply, EachSupplyWordIsNamedWithWhatItHoldsAndTheRunDoesNotStart)
{
    const HalfSupplyCase& c = GetParam();
    startOn(SimModel::K40, 51);
    positioner().setCalibrationText(QByteArrayLiteral("11/29/2026 ABC"));
    FormPage* view = app().ReplaceView("CCalib_Actuator");
    ASSERT_NE(view, nullptr);
    view->ActivatePage();
    CCalib_Actuator& on = page<CCalib_Actuator>();
    ASSERT_EQ(positioner().miscLong(0x69), 3000u);
    on.setWindowText(CCalib_Actuator::PressureEdit, QStringLiteral("25"));
    on.setWindowText(CCalib_Actuator::InitialsEdit, QStringLiteral("QRS"));
    if (c.answered < 0) {
        // The run's 0x69 lost, its 0x63 taken, every put-back lost.
        faults().inject(SimFault::NoResponse, 1, 201);
        faults().inject(SimFault::NoResponse, 4, 201, 0, SimFaults::Aim { 1 });
    } else {
        faults().inject(SimFault::NoResponse, c.lost, 201, 0, SimFaults::Aim { c.answered });
    }
    prompts().answerMessage(Prompts::IdYes, KitPage::MovementQuestion);
    if (c.told)
        prompts().answerMessage(Prompts::IdOk, QString::fromLatin1(c.told));
    const size_t from = mark();
    click(on, CCalib_Actuator::StartButton);
    EXPECT_EQ(on.windowText(CCalib_Actuator::StateEdit), QStringLiteral("Not started: supply write unanswered"));
    EXPECT_FALSE(on.calibrating());
    EXPECT_EQ(writesFrom(from).filter(QStringLiteral("225")), QStringList()) << "no calibration started";
    if (!c.told) {
        EXPECT_EQ(positioner().miscLong(0x69), 3000u) << "the supply held before is put back";
        EXPECT_EQ(positioner().miscLong(0x63), 3000u);
    }
    EXPECT_EQ(prompts().pendingAnswers(), 0);
}

INSTANTIATE_TEST_SUITE_P(EachWordLostAlone, HalfTakenSupply, ::testing::ValuesIn(HalfSupplyCases),
    [](const ::testing::TestParamInfo<HalfSupplyCase>& info) { return std::string(info.param.name); });

// An Apply or a reset not taken in the two ways the unanswered-write table
// does not try: refused with a response code of the device's own, and not
// answered with its read back lost too. Each at first use and after the
// same write answered once, so that nothing the first answer leaves behind
// (a group taken as shown, a reset taken as done) speaks for the second.
class ApplyOrResetNotTaken;

struct ToldSite {
    const char* name;
    SimModel model;
    int code;
    uint8_t write;
    uint8_t readBack;
    // Reads of `readBack` in the handler before its write (a reset reads its
    // group first, to send the rest of it back as the device holds it).
    int readsBefore;
    // Makes the change the write sends (`n`: 0 the first time, 1 the next),
    // then presses what sends it.
    std::function<void(ApplyOrResetNotTaken&, int n)> send;
    const char* what;
    // What the page says of what it shows once its read back is answered.
    const char* shownAgain;
    // What it says with its read back lost too (none: the kit's own words).
    const char* shownNotRead = nullptr;
};

enum class NotTakenWay { Refused, ReadBackNotRead };

struct ToldRow {
    size_t site;
    NotTakenWay way;
    bool afterAnAnsweredOne;
};

constexpr const char* ApplyAgain
    = "The page now shows what the device holds: make the change again and Apply to send it once more.";
constexpr const char* ResetAgain = "The page now shows the count the device holds: press Reset again to clear it.";

class ApplyOrResetNotTaken : public WriteNotTakenPages, public ::testing::WithParamInterface<ToldRow>
{
public:
    using WriteNotTakenPages::click;
    using WriteNotTakenPages::clock;
    using WriteNotTakenPages::page;
    using WriteNotTakenPages::positioner;
    using WriteNotTakenPages::typeInSpin;
};

const std::vector<ToldSite>& toldSites()
{
    using A = ApplyOrResetNotTaken;
    static const std::vector<ToldSite> sites = [] {
        std::vector<ToldSite> out;
        const SimModel k90 = SimModel::K90;
        out.push_back({ "valve health friction limits Apply", k90, 31, 198, 197, 0,
            [](A& a, int n) {
                a.page<CValveHealth>().frictionGauge()->setPointerPosition(1, 60 + 2 * n);
                a.click(a.page<CValveHealth>(), CValveHealth::ApplyButton);
            },
            "the Apply of the friction alarm and warning limits", ApplyAgain });
        out.push_back({ "valve health counter settings Apply", k90, 31, 174, 173, 1,
            [](A& a, int) {
                a.page<CValveHealth>().controlAs<SpinEditBox>(CValveHealth::CyclesFullWarningSpin)->stepBy(1);
                a.click(a.page<CValveHealth>(), CValveHealth::ApplyButton);
            },
            "the Apply of the travel and cycle counter settings", ApplyAgain });
        out.push_back({ "friction tolerance Apply", k90, 311, 198, 197, 0,
            [](A& a, int n) {
                a.page<CValveHealthToleranceSettings>().gauge()->setPointerPosition(1, 60 + 2 * n);
                a.click(a.page<CValveHealthToleranceSettings>(), CValveHealthToleranceSettings::ApplyButton);
            },
            "the Apply of the friction alarm and warning limits", ApplyAgain });
        out.push_back({ "positioner health response limits Apply", k90, 32, 188, 187, 0,
            [](A& a, int n) {
                A::typeInSpin(a.page<CPositionerHealth>().spin(CPositionerHealth::ResponseWarningSpin).get(),
                    QString::number(7 + n));
                a.click(a.page<CPositionerHealth>(), CPositionerHealth::ApplyButton);
            },
            "the Apply of the response warning and alarm limits", ApplyAgain });
        out.push_back({ "positioner health counter limits Apply", k90, 32, 180, 179, 0,
            [](A& a, int n) {
                A::typeInSpin(a.page<CPositionerHealth>().spin(CPositionerHealth::CyclesFullWarningSpin).get(),
                    QString::number(2500000 + 100000 * n));
                a.click(a.page<CPositionerHealth>(), CPositionerHealth::ApplyButton);
            },
            "the Apply of the counter limits", ApplyAgain });
        out.push_back({ "actuator health leak limits Apply", k90, 33, 190, 189, 0,
            [](A& a, int) {
                a.page<CActuatorHealth>().spin(CActuatorHealth::LeakWarningSpin)->stepBy(1);
                a.click(a.page<CActuatorHealth>(), CActuatorHealth::ApplyButton);
            },
            "the Apply of the leak limits", ApplyAgain });
        out.push_back({ "actuator health ratio limits Apply", k90, 33, 178, 177, 0,
            [](A& a, int n) {
                A::typeInSpin(
                    a.page<CActuatorHealth>().spin(CActuatorHealth::FullWarningSpin).get(), QString::number(77 - n));
                a.click(a.page<CActuatorHealth>(), CActuatorHealth::ApplyButton);
            },
            "the Apply of the actuator ratio limits", ApplyAgain });
        out.push_back({ "position alerts Apply", k90, 34, 219, 218, 0,
            [](A& a, int n) {
                A::typeInSpin(
                    a.page<CControlHealth>().spin(CControlHealth::ToleranceSpin).get(), QString::number(3 + n));
                a.click(a.page<CControlHealth>(), CControlHealth::ApplyButton);
            },
            "the Apply of the tolerable error and time frame", ApplyAgain });
        for (const SimModel model : { SimModel::K90, SimModel::K40 }) {
            out.push_back({ "actuator health supply limits Apply", model, 33, 196, 195, 0,
                [](A& a, int n) {
                    A::typeInSpin(
                        a.page<CActuatorHealth>().spin(CActuatorHealth::LowWarningSpin).get(), QString::number(45 - n));
                    a.click(a.page<CActuatorHealth>(), CActuatorHealth::ApplyButton);
                },
                "the Apply of the supply pressure limits", ApplyAgain });
            out.push_back({ "valve health cycle counter reset", model, 31, 174, 173, 1,
                [](A& a, int) { a.click(a.page<CValveHealth>(), CValveHealth::ResetCycleCounterButton); },
                "the reset of the cycle counter", ResetAgain });
            out.push_back({ "pilot relay cycle counter reset", model, 32, 180, 179, 1,
                [](A& a, int) { a.click(a.page<CPositionerHealth>(), CPositionerHealth::ResetCyclesButton); },
                "the reset of the pilot relay cycle counter", ResetAgain });
            out.push_back({ "alarm history reset", model, 21, 229, 228, 0,
                [](A& a, int) { a.click(a.page<CAlarmStatus>(), CAlarmStatus::ResetHistoryButton); },
                "the reset of the alarm history",
                "The page now shows the history the device holds: press Reset History again to clear it." });
            // The actuator chosen stays on the page whatever the device did
            // with it: Other, 30 in² (31 the second time).
            out.push_back({ "actuator intro Apply", model, 51, 231, 230, 0,
                [](A& a, int n) {
                    CCalibrationActuatorIntro& intro = a.page<CCalibrationActuatorIntro>();
                    auto* makers = intro.controlAs<QComboBox>(CCalibrationActuatorIntro::ManufacturerCombo);
                    makers->setCurrentIndex(makers->count() - 1);
                    emit makers->activated(makers->count() - 1);
                    intro.setWindowText(CCalibrationActuatorIntro::AreaEdit, QString::number(30 + n));
                    a.click(intro, CCalibrationActuatorIntro::ApplyButton);
                },
                "the Apply of the actuator",
                "It holds the actuator it had: the page keeps the one chosen, and Apply sends it again.",
                "What the device holds could not be read either: the page keeps the actuator chosen, and Apply "
                "sends it again." });
            // Equal percentage, then quick opening, over the device's linear
            // curve; the configuration is read just before it goes back.
            out.push_back({ "characterization setting Apply", model, 61, 247, 246, 1,
                [](A& a, int n) {
                    CCustCharacterization_Info& info = a.page<CCustCharacterization_Info>();
                    info.combo()->setCurrentIndex(1 + n);
                    emit info.combo()->activated(1 + n);
                    a.click(info, CCustCharacterization_Info::ApplyButton);
                },
                "the Apply of the characterization", ApplyAgain });
        }
        return out;
    }();
    return sites;
}

std::string toldRowName(const ToldRow& row)
{
    const ToldSite& site = toldSites()[row.site];
    return UnansweredWritePages::nameOf(std::string(site.model == SimModel::K90 ? "K90_" : "K40_") + site.name
        + (row.way == NotTakenWay::Refused ? "_refused" : "_read_back_not_read")
        + (row.afterAnAnsweredOne ? "_after_an_answered_one" : "_at_first_use"));
}

void PrintTo(const ToldRow& row, std::ostream* os)
{
    *os << toldRowName(row);
}

std::vector<ToldRow> everyToldRow()
{
    std::vector<ToldRow> rows;
    for (size_t k = 0; k < toldSites().size(); ++k)
        for (const NotTakenWay way : { NotTakenWay::Refused, NotTakenWay::ReadBackNotRead })
            for (const bool after : { false, true })
                rows.push_back({ k, way, after });
    return rows;
}

// The box names the write and what the page shows: the device's refusal
// with its code and the words it kept, or, with the read back lost too,
// that the page shows none of them.
TEST_P(ApplyOrResetNotTaken, TheBoxSaysHowItWasNotTakenAndWhatThePageShows)
{
    const ToldRow& row = GetParam();
    const ToldSite& site = toldSites()[row.site];
    startOn(site.model, site.code);
    if (row.afterAnAnsweredOne) {
        const size_t answered = mark();
        site.send(*this, 0);
        ASSERT_EQ(writesFrom(answered), QStringList { QString::number(site.write) });
        ASSERT_EQ(prompts().messages().size(), 0u) << "an answered write tells nothing";
    }
    const QString what = QString::fromLatin1(site.what);
    if (row.way == NotTakenWay::Refused) {
        // A whole reply of the write's own command with response code 16.
        const char refusal[] = { char(site.write), 2, 16, 0 };
        SimTestHooks::scriptReply(positioner(), site.write, QByteArray(refusal, 4));
        prompts().answerMessage(Prompts::IdOk,
            QStringLiteral("The device refused %1 (response code 16): it keeps what it held. %2")
                .arg(what, QString::fromLatin1(site.shownAgain)));
    } else {
        faults().inject(SimFault::NoResponse, 1, site.write);
        faults().inject(SimFault::NoResponse, 1, site.readBack, 0, SimFaults::Aim { site.readsBefore });
        prompts().answerMessage(Prompts::IdOk,
            QStringLiteral("The device did not answer %1, so it may not have taken it. %2")
                .arg(what,
                    site.shownNotRead ? QString::fromLatin1(site.shownNotRead)
                                      : QStringLiteral("What the device holds could not be read either: the page "
                                                       "shows none until the device answers.")));
    }
    const size_t from = mark();
    site.send(*this, row.afterAnAnsweredOne ? 1 : 0);
    EXPECT_EQ(writesFrom(from), QStringList { QString::number(site.write) });
    EXPECT_TRUE(faults().empty()) << "the faults reached the write and its read back";
    EXPECT_EQ(prompts().pendingAnswers(), 0);
}

INSTANTIATE_TEST_SUITE_P(EachApplyAndReset, ApplyOrResetNotTaken, ::testing::ValuesIn(everyToldRow()),
    [](const ::testing::TestParamInfo<ToldRow>& info) { return toldRowName(info.param); });

} // namespace
