// At the pace of a real HART link a click, key or tree selection made while
// a page's reads are on the line is taken when the exchange on the line
// ends: the reads give way, the handler's first exchange is the next on the
// line, the page left draws nothing more, and what the reads did not get to
// keeps what the page showed until the next tick reads it.
#include "HealthPageTest.h"
#include "RowName.h"

#include "calibration/CCalib_Actuator.h"
#include "calibration/CCalibrationActuatorIntro.h"
#include "calibration/CCalibrationAnalogIn.h"
#include "calibration/CCalibrationAnalogInSteps.h"
#include "calibration/CCustCharacterization.h"
#include "calibration/CCustCharacterization_Info.h"
#include "controls/InstrumentWidget.h"
#include "controls/SpinEditBox.h"
#include "health/CAlarmAnnunciator.h"
#include "health/CControlHealth.h"
#include "health/CPositionerHealth.h"
#include "ui/Prompts.h"
#include "ui/TransactionScope.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <vector>

namespace
{

// The controls of a page that show none: instruments, spins, edits.
QStringList showingNone(const FormPage& shown)
{
    QStringList none;
    for (const InstrumentWidget* each : shown.findChildren<InstrumentWidget*>()) {
        if (each->showsNoValue())
            none << QStringLiteral("instrument ") + QString::number(FormPage::idOf(each));
    }
    for (const SpinEditBox* each : shown.findChildren<SpinEditBox*>()) {
        if (each->showsNoValue())
            none << QStringLiteral("spin ") + QString::number(FormPage::idOf(each));
    }
    for (const QLineEdit* each : shown.findChildren<QLineEdit*>()) {
        if (each->isVisible() && each->text().isEmpty() && FormPage::idOf(each) > 0)
            none << QStringLiteral("edit ") + QString::number(FormPage::idOf(each));
    }
    none.sort();
    return none;
}

// Buttons clicked in turn, each on the page shown then, up to the first 0.
using Walk = std::array<int, 7>;

// The program at HART pace, walked to a page through the buttons of the
// pages before it.
class WalkedToAPage : public HealthPageTest
{
protected:
    // Clicks `buttons` in turn, the device answering each.
    void clickInTurn(const Walk& buttons)
    {
        for (const int button : buttons) {
            if (!button)
                break;
            ASSERT_NE(app().shownPage(), nullptr);
            app().shownPage()->controlAs<QAbstractButton>(button)->click();
            clock().advance(3000);
        }
    }
};

} // namespace

namespace
{

// A sequence of reads the user's input comes into, and the input.
enum class Input { TreeClick, ButtonClick, ButtonKey };
struct Row {
    const char* name;
    int page; // the tree code of the page whose reads they are
    const char* pageClass;
    int timer; // the timer whose tick reads; 0: the page's showing
    Input input;
    int button = 0; // the page's button the user clicks or presses
    // The button of the tree's page that shows the page (Next, Customize);
    // 0: the tree's page is the one shown.
    int via = 0;
    // The buttons clicked in turn from the tree's page before, each on the
    // page shown then, to reach the one with `via`.
    Walk before {};
    // The question `via` asks first, answered OK.
    const QString* asks = nullptr;
};
using Intro = CCalibrationActuatorIntro;
using Editor = CCustCharacterization;
using LoopStart = CCalibrationAnalogIn;
using Loop1 = CCalibrationAnalogIn1;
using Loop2 = CCalibrationAnalogIn2;
using Loop3 = CCalibrationAnalogIn3;
using Loop4 = CCalibrationAnalogIn4;
using Loop5 = CCalibrationAnalogIn5;
// The analog input wizard walked from its start page: each step's Accept
// taken, then its Next shows the next step.
constexpr Walk ToStep2 { LoopStart::NextButton, Loop1::NextButton };
constexpr Walk ToStep3Next { LoopStart::NextButton, Loop1::NextButton, Loop2::AcceptButton };
constexpr Walk ToStep4Next { LoopStart::NextButton, Loop1::NextButton, Loop2::AcceptButton,
    Loop2::NextButton, Loop3::AcceptButton };
constexpr Walk ToStep5Next { LoopStart::NextButton, Loop1::NextButton, Loop2::AcceptButton,
    Loop2::NextButton, Loop3::AcceptButton, Loop3::NextButton, Loop4::AcceptButton };
// Step 2's live values timer.
constexpr int Step2LiveTimerId = 5004;
const Row Rows[] = {
    { "dashboard showing, tree click", 1, "CAdvDashboard", 0, Input::TreeClick },
    { "actuator health showing, tree click", 33, "CActuatorHealth", 0, Input::TreeClick },
    { "actuator health showing, Retrieve clicked", 33, "CActuatorHealth", 0, Input::ButtonClick,
        CActuatorHealth::RetrieveButton },
    { "actuator health showing, Retrieve by its key", 33, "CActuatorHealth", 0, Input::ButtonKey,
        CActuatorHealth::RetrieveButton },
    { "dashboard refresh tick, tree click", 1, "CAdvDashboard", CAdvDashboard::RefreshTimerId, Input::TreeClick },
    { "actuator health refresh tick, tree click", 33, "CActuatorHealth", CActuatorHealth::LiveTimerId,
        Input::TreeClick },
    { "actuator health refresh tick, Retrieve clicked", 33, "CActuatorHealth", CActuatorHealth::LiveTimerId,
        Input::ButtonClick, CActuatorHealth::RetrieveButton },
    { "alarm annunciators showing, tree click", 22, "CAlarmAnnunciator", 0, Input::TreeClick },
    { "alarm annunciators refresh tick, tree click", 22, "CAlarmAnnunciator", CAlarmAnnunciator::RefreshTimerId,
        Input::TreeClick },
    { "positioner health showing, tree click", 32, "CPositionerHealth", 0, Input::TreeClick },
    { "positioner health showing, Retrieve clicked", 32, "CPositionerHealth", 0, Input::ButtonClick,
        CPositionerHealth::RetrieveButton },
    { "positioner health temperature tick, tree click", 32, "CPositionerHealth", CPositionerHealth::TemperatureTimerId,
        Input::TreeClick },
    { "positioner health live values tick, tree click", 32, "CPositionerHealth", CPositionerHealth::LiveTimerId,
        Input::TreeClick },
    { "positioner health live values tick, Retrieve by its key", 32, "CPositionerHealth",
        CPositionerHealth::LiveTimerId, Input::ButtonKey, CPositionerHealth::RetrieveButton },
    { "valve health showing, tree click", 31, "CValveHealth", 0, Input::TreeClick },
    { "valve health live values tick, tree click", 31, "CValveHealth", CValveHealth::ValuesTimerId, Input::TreeClick },
    { "valve health live values tick, Retrieve clicked", 31, "CValveHealth", CValveHealth::ValuesTimerId,
        Input::ButtonClick, CValveHealth::RetrieveButton },
    { "control health showing, tree click", 34, "CControlHealth", 0, Input::TreeClick },
    { "control health showing, Retrieve clicked", 34, "CControlHealth", 0, Input::ButtonClick,
        CControlHealth::RetrieveButton },
    { "friction tolerance settings showing, tree click", 311, "CValveHealthToleranceSettings", 0, Input::TreeClick },
    { "ramp test showing, tree click", 41, "CRampTest", 0, Input::TreeClick },
    { "step test showing, tree click", 42, "CStepTest", 0, Input::TreeClick },
    { "data logger showing, tree click", 44, "CDataLogger", 0, Input::TreeClick },
    { "partial stroke test showing, tree click", 46, "CPartialStrokeTest", 0, Input::TreeClick },
    { "actuator calibration start page showing, tree click", 51, "CCalibrationActuatorIntro", 0, Input::TreeClick },
    { "analog input showing, tree click", 53, "CCalibrationAnalogIn", 0, Input::TreeClick },
    { "analog input live values tick, tree click", 53, "CCalibrationAnalogIn", CCalibrationAnalogIn::LiveTimerId,
        Input::TreeClick },
    { "actuator calibration showing, tree click", 51, "CCalib_Actuator", 0, Input::TreeClick, 0, Intro::NextButton },
    { "actuator calibration showing, Back clicked", 51, "CCalib_Actuator", 0, Input::ButtonClick,
        CCalib_Actuator::BackButton, Intro::NextButton },
    { "stroke calibration showing, tree click", 52, "CCalibrationStroke", 0, Input::TreeClick },
    { "characterization editor showing, tree click", 61, "CCustCharacterization", 0, Input::TreeClick, 0,
        CCustCharacterization_Info::CustomizeButton },
    { "characterization editor showing, Retrieve clicked", 61, "CCustCharacterization", 0, Input::ButtonClick,
        Editor::RetrieveButton, CCustCharacterization_Info::CustomizeButton },
    { "characterization editor showing, Retrieve by its key", 61, "CCustCharacterization", 0, Input::ButtonKey,
        Editor::RetrieveButton, CCustCharacterization_Info::CustomizeButton },
    { "analog input step 1 showing, tree click", 53, "CCalibrationAnalogIn1", 0, Input::TreeClick, 0,
        CCalibrationAnalogIn::NextButton },
    { "analog input step 2 live values tick, tree click", 53, "CCalibrationAnalogIn2", Step2LiveTimerId,
        Input::TreeClick, 0, 0, ToStep2 },
    { "analog input step 2 live values tick, Previous clicked", 53, "CCalibrationAnalogIn2", Step2LiveTimerId,
        Input::ButtonClick, Loop2::PreviousButton, 0, ToStep2 },
    { "analog input step 3 showing, tree click", 53, "CCalibrationAnalogIn3", 0, Input::TreeClick, 0,
        Loop2::NextButton, ToStep3Next },
    { "analog input step 3 showing, Previous clicked", 53, "CCalibrationAnalogIn3", 0, Input::ButtonClick,
        Loop3::PreviousButton, Loop2::NextButton, ToStep3Next },
    { "analog input step 3 showing, Previous by its key", 53, "CCalibrationAnalogIn3", 0, Input::ButtonKey,
        Loop3::PreviousButton, Loop2::NextButton, ToStep3Next },
    { "analog input step 4 showing, tree click", 53, "CCalibrationAnalogIn4", 0, Input::TreeClick, 0,
        Loop3::NextButton, ToStep4Next },
    { "analog input step 4 showing, Previous clicked", 53, "CCalibrationAnalogIn4", 0, Input::ButtonClick,
        Loop4::PreviousButton, Loop3::NextButton, ToStep4Next },
    { "analog input step 4 showing, Previous by its key", 53, "CCalibrationAnalogIn4", 0, Input::ButtonKey,
        Loop4::PreviousButton, Loop3::NextButton, ToStep4Next },
    { "analog input step 5 showing, tree click", 53, "CCalibrationAnalogIn5", 0, Input::TreeClick, 0,
        Loop4::NextButton, ToStep5Next },
    { "analog input step 5 showing, Back clicked", 53, "CCalibrationAnalogIn5", 0, Input::ButtonClick,
        Loop5::BackButton, Loop4::NextButton, ToStep5Next },
    { "analog input step 5 showing, Previous by its key", 53, "CCalibrationAnalogIn5", 0, Input::ButtonKey,
        Loop5::PreviousButton, Loop4::NextButton, ToStep5Next },
};
// The zero supply capture is reached from the actuator calibration page of
// the smaller model only.
const Row SmallerModelRows[] = {
    { "zero supply showing, tree click", 51, "CCalibrationZeroSupply", 0, Input::TreeClick, 0,
        CCalib_Actuator::ZeroSupplyButton, { Intro::NextButton }, &CCalib_Actuator::ZeroSupplyQuestion },
};

class AClickBetweenTwoExchanges : public WalkedToAPage,
                                  public ::testing::WithParamInterface<std::tuple<const char*, Row>>
{
protected:
    // The reads of the sequence alone, with nothing clicked.
    // A refresh tick is the first that reads more than once (the dashboard
    // reads its status alone on most ticks).
    QStringList undisturbed(const char* path, const Row& s)
    {
        prepare(path, s);
        QStringList alone = runSequence(path, s, 0, [] {});
        while (s.timer && alone.size() < 2 && m_ticksBefore < 20) {
            ++m_ticksBefore;
            alone = runSequence(path, s, 0, [] {});
        }
        return alone;
    }
    int m_ticksBefore = 0;

    void prepare(const char* path, const Row& s)
    {
        startAfresh(path);
        // The refresh ticks come on the page the user stays on; a page
        // reached by a button is shown from the tree's page.
        select(s.timer || s.via ? s.page : otherPage(s));
        clock().advance(s.timer ? 2500 : 3000);
        clickInTurn(s.before);
        for (int tick = 0; tick < m_ticksBefore; ++tick)
            clock().advance(refreshDueIn(s));
    }

    // Where the tree click goes; the page the showing comes from.
    static int otherPage(const Row& s) { return s.page == DashboardCode ? ActuatorHealthCode : DashboardCode; }

    // Runs the sequence with the user's input made inside the exchange
    // `atExchange` (0: none), and what the input brought about after it.
    QStringList runSequence(const char* path, const Row& s, int atExchange, const std::function<void()>& input)
    {
        // Up to the tick: another timer's reads on the way are not its.
        if (s.timer)
            clock().advance(refreshDueIn(s) - 1);
        device(path).clearRequests();
        clock().onWaitInTransaction([atExchange, input](int wait) {
            if (wait == atExchange)
                input();
        });
        if (s.timer)
            clock().advance(1);
        else
            show(s);
        clock().advance(0);
        clock().onWaitInTransaction({});
        return sent(path);
    }

    // The page's showing: its tree item selected, or its button clicked.
    void show(const Row& s)
    {
        if (!s.via) {
            select(s.page);
            return;
        }
        ASSERT_NE(app().shownPage(), nullptr);
        if (s.asks)
            prompts().answerMessage(Prompts::IdOk, *s.asks);
        app().shownPage()->controlAs<QAbstractButton>(s.via)->click();
    }

    qint64 refreshDueIn(const Row& s) { return clock().dueIn(&page(s.pageClass), s.timer); }

    void inputFor(const Row& s)
    {
        if (s.input == Input::TreeClick) {
            select(otherPage(s));
            return;
        }
        auto* button = page(s.pageClass).controlAs<QAbstractButton>(s.button);
        if (s.input == Input::ButtonClick) {
            button->click();
            return;
        }
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
    }
};

TEST_P(AClickBetweenTwoExchanges, IsTakenWhenTheExchangeOnTheLineEndsAndItsHandlerSendsNext)
{
    const auto& [path, s] = GetParam();
    const QStringList alone = undisturbed(path, s);
    ASSERT_GE(alone.size(), 2) << joined(alone);
    // What the input brings about when it is made with no reads on the
    // line: another page's showing, or the Retrieve of the page shown.
    prepare(path, s);
    if (s.input != Input::TreeClick || s.via) {
        // A tick's page is the one prepared: selected again, a step of a
        // wizard would be left.
        if (!s.timer)
            show(s);
        clock().advance(3000);
    }
    device(path).clearRequests();
    inputFor(s);
    const QStringList handlerAlone = sent(path);
    ASSERT_FALSE(handlerAlone.isEmpty());

    for (int k = 1; k < alone.size(); ++k) {
        SCOPED_TRACE("the input made during exchange " + std::to_string(k) + " of " + joined(alone));
        prepare(path, s);
        const QStringList seen = runSequence(path, s, k, [&, &s = s] { inputFor(s); });
        ASSERT_GT(seen.size(), k);
        EXPECT_EQ(joined(seen.mid(0, k)), joined(alone.mid(0, k))) << "the reads up to the input";
        EXPECT_EQ(joined(seen.mid(k, handlerAlone.size())), joined(handlerAlone))
            << "the handler's exchanges come next, each page reading its own: " << joined(seen);
        // Only the strip of the page shown may read after it, its first
        // status read falling due meanwhile.
        const QStringList after = seen.mid(k + handlerAlone.size());
        EXPECT_EQ(after.count(QStringLiteral("202")), after.size())
            << "the reads that gave way are not sent after the handler's: " << joined(seen);
    }
}

std::string clickRowName(const ::testing::TestParamInfo<std::tuple<const char*, Row>>& info)
{
    return rowName(modelOf(std::get<0>(info.param)) + " " + std::get<1>(info.param).name);
}

INSTANTIATE_TEST_SUITE_P(BothModels, AClickBetweenTwoExchanges,
    ::testing::Combine(::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"), ::testing::ValuesIn(Rows)), clickRowName);
INSTANTIATE_TEST_SUITE_P(SmallerModel, AClickBetweenTwoExchanges,
    ::testing::Combine(::testing::Values("Sim/K40/PV-102"), ::testing::ValuesIn(SmallerModelRows)), clickRowName);

} // namespace

namespace
{

// The program started afresh at HART pace, the actuator health page shown
// and past its showing.
class OnActuatorHealthAtHartPace : public HealthPageTest, public ::testing::WithParamInterface<const char*>
{
protected:
    void startOnActuatorHealth(const char* path)
    {
        startAfresh(path);
        select(ActuatorHealthCode);
        clock().advance(3000);
    }
};

// A handler of the user's that sends nothing: what the dashboard's showing
// does when it gives way to it, and on its next tick.
class AShowingThatGaveWay : public OnActuatorHealthAtHartPace
{
protected:
    // The dashboard shown again from the actuator health page, the user's
    // handler made inside exchange `atExchange` (0: none); what the showing
    // sent.
    QStringList showDashboard(const char* path, int atExchange)
    {
        startOnActuatorHealth(path);
        device(path).clearRequests();
        clock().onWaitInTransaction([this, atExchange](int wait) {
            if (wait == atExchange)
                TransactionScope::runOutside(
                    &dashboard(), [] {}, TransactionScope::Origin::User);
        });
        select(DashboardCode);
        clock().onWaitInTransaction({});
        return sent(path);
    }
    // The dashboard's instruments that show none.
    QStringList showingNone()
    {
        QStringList none;
        for (const InstrumentWidget* instrument : dashboard().findChildren<InstrumentWidget*>()) {
            if (instrument->showsNoValue())
                none << QString::number(FormPage::idOf(instrument));
        }
        return none;
    }
    static bool inOrderWithin(const QStringList& part, const QStringList& whole)
    {
        qsizetype at = 0;
        for (const QString& item : part) {
            at = whole.indexOf(item, at);
            if (at < 0)
                return false;
            ++at;
        }
        return true;
    }
};

TEST_P(AShowingThatGaveWay, KeepsWhatItShowedAndReadsTheRestOnItsNextTick)
{
    const char* path = GetParam();
    const QStringList alone = showDashboard(path, 0);
    const QStringList noneAlone = showingNone();
    ASSERT_GE(alone.size(), 4);
    for (int k = 1; k < alone.size(); ++k) {
        SCOPED_TRACE("gave way after exchange " + std::to_string(k) + " of " + joined(alone));
        const QStringList seen = showDashboard(path, k);
        EXPECT_EQ(joined(seen), joined(alone.mid(0, k))) << "the showing reads nothing after giving way";
        // The temperature alone goes to none while its unit is not read
        // again: its figure would stand under the last visit's unit.
        QStringList none = showingNone();
        none.removeAll(QString::number(CAdvDashboard::TemperatureReadoutId));
        none.removeAll(QString::number(CAdvDashboard::ThermometerId));
        EXPECT_EQ(none, noneAlone) << "what was not read keeps what it showed, never none";
        device(path).clearRequests();
        clock().advance(clock().dueIn(&dashboard(), CAdvDashboard::RefreshTimerId));
        EXPECT_TRUE(inOrderWithin(alone.mid(k), sent(path)))
            << "the next tick reads what the showing did not: " << joined(sent(path));
        EXPECT_EQ(showingNone(), noneAlone) << "the whole page drawn from the next tick's answers";
    }
}

INSTANTIATE_TEST_SUITE_P(BothModels, AShowingThatGaveWay, ::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"),
    [](const ::testing::TestParamInfo<const char*>& info) { return rowName(modelOf(info.param)); });

} // namespace

namespace
{

// An Apply writes, and the reads after the write judge it: a click made
// while they are on the line waits for the last of them, whichever
// exchange it came in.
class AClickDuringAnApply : public OnActuatorHealthAtHartPace
{
protected:
    // The actuator health page shown with an initial warning typed; the
    // Apply clicked with a tree click made inside exchange `atExchange` of
    // it (0: none); what went out on the line.
    QStringList apply(const char* path, int atExchange)
    {
        startOnActuatorHealth(path);
        actuatorHealth().setWindowText(CActuatorHealth::InitialWarningEdit, QStringLiteral("0.29"));
        actuatorHealth().OnLimitEditKillFocus(CActuatorHealth::InitialWarningEdit);
        device(path).clearRequests();
        clock().onWaitInTransaction([this, atExchange](int wait) {
            if (wait == atExchange)
                select(DashboardCode);
        });
        actuatorHealth().controlAs<QAbstractButton>(CActuatorHealth::ApplyButton)->click();
        clock().advance(0);
        clock().onWaitInTransaction({});
        return sent(path);
    }
    // The dashboard's showing from the actuator health page, alone.
    QStringList dashboardShowing(const char* path)
    {
        startOnActuatorHealth(path);
        device(path).clearRequests();
        select(DashboardCode);
        clock().advance(0);
        return sent(path);
    }
};

TEST_P(AClickDuringAnApply, IsTakenOnlyAfterTheReadsThatJudgeTheWrite)
{
    const char* path = GetParam();
    const QStringList alone = apply(path, 0);
    // The write of the actuator ratio limits goes first, read back after it.
    ASSERT_GE(alone.size(), 2) << joined(alone);
    ASSERT_EQ(alone.first(), QStringLiteral("178")) << joined(alone);
    const QStringList showing = dashboardShowing(path);
    ASSERT_FALSE(showing.isEmpty());
    for (int k = 1; k <= alone.size(); ++k) {
        SCOPED_TRACE("the tree click made during exchange " + std::to_string(k) + " of " + joined(alone));
        const QStringList seen = apply(path, k);
        EXPECT_EQ(joined(seen.mid(0, alone.size())), joined(alone)) << "the Apply's exchanges stay together";
        EXPECT_EQ(joined(seen.mid(alone.size(), showing.size())), joined(showing))
            << "the dashboard's showing comes after them: " << joined(seen);
    }
}

INSTANTIATE_TEST_SUITE_P(BothModels, AClickDuringAnApply, ::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"),
    [](const ::testing::TestParamInfo<const char*>& info) { return rowName(modelOf(info.param)); });

} // namespace

namespace
{

// A refresh tick of the page shown, given way to a handler of the user's
// that sends nothing.
struct Tick {
    const char* name;
    int page;
    const char* pageClass;
    int timer;
};
const Tick Ticks[] = {
    { "positioner health live values", 32, "CPositionerHealth", CPositionerHealth::LiveTimerId },
    { "positioner health temperature", 32, "CPositionerHealth", CPositionerHealth::TemperatureTimerId },
    { "valve health live values", 31, "CValveHealth", CValveHealth::ValuesTimerId },
    { "actuator health live values", 33, "CActuatorHealth", CActuatorHealth::LiveTimerId },
};

class ATickThatGaveWay : public HealthPageTest, public ::testing::WithParamInterface<std::tuple<const char*, Tick>>
{
protected:
    // The page shown and past its first ticks; the tick run with the user's
    // handler made inside exchange `atExchange` (0: none); what it sent.
    QStringList tick(const char* path, const Tick& t, int atExchange)
    {
        startAfresh(path);
        select(t.page);
        clock().advance(2500);
        FormPage& shown = page(t.pageClass);
        clock().advance(clock().dueIn(&shown, t.timer) - 1);
        m_before = showingNone(shown);
        device(path).clearRequests();
        clock().onWaitInTransaction([&shown, atExchange](int wait) {
            if (wait == atExchange)
                TransactionScope::runOutside(
                    &shown, [] {}, TransactionScope::Origin::User);
        });
        clock().advance(1);
        clock().onWaitInTransaction({});
        return sent(path);
    }
    QStringList m_before;
};

TEST_P(ATickThatGaveWay, KeepsWhatThePageShowedAndDrawsNoneOfWhatItDidNotRead)
{
    const auto& [path, t] = GetParam();
    const QStringList alone = tick(path, t, 0);
    ASSERT_GE(alone.size(), 2) << joined(alone);
    ASSERT_EQ(showingNone(page(t.pageClass)), m_before) << "the tick alone draws every value";
    for (int k = 1; k < alone.size(); ++k) {
        SCOPED_TRACE("gave way after exchange " + std::to_string(k) + " of " + joined(alone));
        const QStringList seen = tick(path, t, k);
        EXPECT_EQ(joined(seen), joined(alone.mid(0, k))) << "the tick reads nothing after giving way";
        EXPECT_EQ(showingNone(page(t.pageClass)), m_before) << "what was not read keeps what it showed, never none";
    }
}

INSTANTIATE_TEST_SUITE_P(BothModels, ATickThatGaveWay,
    ::testing::Combine(::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"), ::testing::ValuesIn(Ticks)),
    [](const ::testing::TestParamInfo<std::tuple<const char*, Tick>>& info) {
        return rowName(modelOf(std::get<0>(info.param)) + " " + std::get<1>(info.param).name);
    });

} // namespace

namespace
{

// A page reached by a button shown again, its showing given way to a
// handler of the user's that sends nothing.
struct Showing {
    const char* name;
    int page; // the tree code of the page whose button shows it
    const char* pageClass;
    int via;
    // The buttons clicked in turn before `via`, each on the page shown then.
    Walk before {};
};
const Showing Showings[] = {
    { "actuator calibration", 51, "CCalib_Actuator", Intro::NextButton },
    { "characterization editor", 61, "CCustCharacterization", CCustCharacterization_Info::CustomizeButton },
    { "analog input step 3", 53, "CCalibrationAnalogIn3", Loop2::NextButton, ToStep3Next },
    { "analog input step 4", 53, "CCalibrationAnalogIn4", Loop3::NextButton, ToStep4Next },
    { "analog input step 5", 53, "CCalibrationAnalogIn5", Loop4::NextButton, ToStep5Next },
};

class AButtonShowingThatGaveWay : public WalkedToAPage,
                                  public ::testing::WithParamInterface<std::tuple<const char*, Showing>>
{
protected:
    // The page shown once and left; shown again with the user's handler made
    // inside exchange `atExchange` (0: none); what the second showing sent.
    QStringList showAgain(const char* path, const Showing& v, int atExchange)
    {
        startAfresh(path);
        select(v.page);
        clock().advance(3000);
        clickInTurn(v.before);
        app().shownPage()->controlAs<QAbstractButton>(v.via)->click();
        clock().advance(3000);
        select(DashboardCode);
        clock().advance(3000);
        select(v.page);
        clock().advance(3000);
        clickInTurn(v.before);
        FormPage& shown = page(v.pageClass);
        device(path).clearRequests();
        clock().onWaitInTransaction([&shown, atExchange](int wait) {
            if (wait == atExchange)
                TransactionScope::runOutside(
                    &shown, [] {}, TransactionScope::Origin::User);
        });
        app().shownPage()->controlAs<QAbstractButton>(v.via)->click();
        clock().advance(0);
        clock().onWaitInTransaction({});
        return sent(path);
    }
};

TEST_P(AButtonShowingThatGaveWay, KeepsWhatThePageShowedAndDrawsNoneOfWhatItDidNotRead)
{
    const auto& [path, v] = GetParam();
    // Shown again undisturbed, the page draws what its first visit drew:
    // the device answers the same.
    const QStringList alone = showAgain(path, v, 0);
    const QStringList noneAlone = showingNone(page(v.pageClass));
    ASSERT_GE(alone.size(), 4) << joined(alone);
    for (int k = 1; k < alone.size(); ++k) {
        SCOPED_TRACE("gave way after exchange " + std::to_string(k) + " of " + joined(alone));
        QStringList seen = showAgain(path, v, k);
        // Only the strip may read after it, its first status read falling
        // due meanwhile.
        while (seen.size() > k && seen.last() == QStringLiteral("202"))
            seen.removeLast();
        EXPECT_EQ(joined(seen), joined(alone.mid(0, k))) << "the showing reads nothing after giving way";
        // What the showing read before it gave way is drawn from its answer
        // (a count the whole showing clears later may stand).
        for (const QString& none : showingNone(page(v.pageClass)))
            EXPECT_TRUE(noneAlone.contains(none))
                << none.toStdString() << ": what was not read keeps what it showed, never none";
    }
}

INSTANTIATE_TEST_SUITE_P(BothModels, AButtonShowingThatGaveWay,
    ::testing::Combine(::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"), ::testing::ValuesIn(Showings)),
    [](const ::testing::TestParamInfo<std::tuple<const char*, Showing>>& info) {
        return rowName(modelOf(std::get<0>(info.param)) + " " + std::get<1>(info.param).name);
    });

} // namespace

namespace
{

// The analog input wizard's first step offers Next once its reads are done:
// on its first showing a click between them finds Next not yet offered.
class AnalogInputFirstStep : public WalkedToAPage, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(AnalogInputFirstStep, OffersNextOnlyAfterTheReadsOfItsFirstShowing)
{
    startAfresh(GetParam());
    select(53);
    clock().advance(3000);
    std::vector<bool> offered;
    clock().onWaitInTransaction([&](int) {
        if (auto* step = dynamic_cast<CCalibrationAnalogIn1*>(app().shownPage()))
            offered.push_back(step->control(CCalibrationAnalogIn1::NextButton)->isEnabled());
    });
    app().shownPage()->controlAs<QAbstractButton>(CCalibrationAnalogIn::NextButton)->click();
    clock().advance(0);
    clock().onWaitInTransaction({});
    ASSERT_GE(offered.size(), 2u) << "the step's reads";
    EXPECT_EQ(std::count(offered.begin(), offered.end(), true), 0) << "Next offered during the reads";
    EXPECT_TRUE(page<CCalibrationAnalogIn1>().control(CCalibrationAnalogIn1::NextButton)->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(BothModels, AnalogInputFirstStep, ::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"),
    [](const ::testing::TestParamInfo<const char*>& info) { return rowName(modelOf(info.param)); });

} // namespace
