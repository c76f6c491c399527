// A page shown while the device does not answer what it reads on showing
// shows none, and once the device answers again it comes back whole on its
// own timer, without being left: Actuator Health's leak and supply with
// their units and full scale, the alarm annunciators' boxes with the boards,
// the configuration and the mask. A group the user is typing in stays as
// typed, and so does one whose spin the user stepped from none.
#include "AlarmPageTest.h"

#include "SimTestHooks.h"

#include "health/CControlHealth.h"

#include "controls/LinearGauge.h"
#include "controls/NumEdit.h"
#include "controls/SpinEditBox.h"
#include "controls/WinColor.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace
{
using A = CActuatorHealth;
using C = CControlHealth;
using P = CAlarmAnnunciator;

constexpr int ControlHealthCode = 34;

struct LossCase {
    const char* name;
    SimModel model;
    SimFault fault;
};

std::string lossName(const ::testing::TestParamInfo<LossCase>& info)
{
    return std::string(info.param.name);
}

const auto BothModelsEveryWay = ::testing::Values(LossCase { "K90_no_reply", SimModel::K90, SimFault::NoResponse },
    LossCase { "K90_garbled", SimModel::K90, SimFault::CorruptChecksum },
    LossCase { "K90_cut_short", SimModel::K90, SimFault::ShortReply },
    LossCase { "K90_for_another_command", SimModel::K90, SimFault::WrongEcho },
    LossCase { "K40_no_reply", SimModel::K40, SimFault::NoResponse },
    LossCase { "K40_for_another_command", SimModel::K40, SimFault::WrongEcho });
} // namespace

class OpenedDuringALoss : public AlarmPageTest, public ::testing::WithParamInterface<LossCase>
{
protected:
    bool k40() const { return GetParam().model == SimModel::K40; }
    const char* path() const { return k40() ? K40Path : K90Path; }
    SimulatedPositioner& positioner() { return device(path()); }

    void startOnTheModel()
    {
        if (k40()) {
            start({ QStringLiteral("/dSim/K40/PV-102") });
            positioner().setMiscByte(0x28, 0x20);
            tree().OnInitialUpdate();
        } else {
            startK90();
        }
        clock().advance(2000);
        select(DashboardCode);
        clock().advance(1000);
    }

    // Every read the page makes on showing goes unanswered in the row's way
    // until the faults are cleared.
    void loseOnShowing(std::initializer_list<int> commands, std::initializer_list<uint8_t> bytes,
        std::initializer_list<uint8_t> longs)
    {
        SimFaults& faults = SimTestHooks::faults(positioner());
        const SimFault fault = GetParam().fault;
        for (int command : commands)
            faults.inject(fault, SimFaults::UntilCleared, command);
        for (uint8_t variable : bytes)
            faults.injectOnMiscByte(fault, SimFaults::UntilCleared, variable);
        for (uint8_t variable : longs)
            faults.injectOnMiscLong(fault, SimFaults::UntilCleared, variable);
    }
    void answerAgain() { SimTestHooks::faults(positioner()).clear(); }

    QString text(int id) { return page<A>().windowText(id); }
    QStringList supplyTexts()
    {
        return { text(A::NominalSupplyEdit), text(A::LowAlarmEdit), text(A::LowWarningEdit), text(A::HighWarningEdit) };
    }
};

using ActuatorHealthOpenedDuringALoss = OpenedDuringALoss;

TEST_P(ActuatorHealthOpenedDuringALoss, ComesBackWholeWithinOneLiveRefreshWithoutLeavingThePage)
{
    startOnTheModel();
    loseOnShowing({ 220, 189, 195, 177, 228, 202 }, {}, { 0x69 });
    select(ActuatorHealthCode);
    clock().advance(3000);
    EXPECT_EQ(supplyTexts(), QStringList({ "", "", "", "" })) << "silent";
    EXPECT_TRUE(page<A>().gauge(A::Supply)->showsNoValue());
    EXPECT_EQ(page<A>().gauge(A::Supply)->scaleMax(), 100.0) << "no unit answered, no unit's scale";
    for (int pointer = 1; pointer <= 3; ++pointer)
        EXPECT_FALSE(page<A>().gauge(A::Supply)->pointerVisible(pointer)) << pointer;

    answerAgain();
    clock().advance(A::LiveMs);
    // The device's nominal supply on a 0-150 psi scale, its limits as it holds them.
    EXPECT_EQ(page<A>().gauge(A::Supply)->scaleMax(), 150.0);
    EXPECT_EQ(supplyTexts(),
        k40() ? QStringList({ "30", " 20.0", " 25.0", " 33.0" }) : QStringList({ "60", " 40.0", " 50.0", " 66.0" }));
    EXPECT_FALSE(page<A>().gauge(A::Supply)->showsNoValue());
    for (int pointer = 1; pointer <= 3; ++pointer)
        EXPECT_TRUE(page<A>().gauge(A::Supply)->pointerVisible(pointer)) << pointer;
    EXPECT_EQ(text(A::InitialWarningEdit), QStringLiteral(" 80.0"));
    if (k40()) {
        // The smaller model has no leak group: no figure, no pointer.
        EXPECT_EQ(text(A::NominalLeakEdit), QString());
        EXPECT_EQ(text(A::LeakEdit), QString());
        EXPECT_TRUE(page<A>().gauge(A::Leak)->showsNoValue()) << "no bar, no value pointer";
        for (int pointer = 1; pointer < page<A>().gauge(A::Leak)->pointerCount(); ++pointer)
            EXPECT_FALSE(page<A>().gauge(A::Leak)->pointerVisible(pointer)) << pointer;
    } else {
        EXPECT_EQ(text(A::LeakGroupId), QStringLiteral("Actuator Pneumatic Leak(scfm)"));
        EXPECT_EQ(text(A::NominalLeakEdit), QStringLiteral("0.1"));
        EXPECT_EQ(text(A::LeakWarningEdit), QStringLiteral("0.5"));
        EXPECT_FALSE(page<A>().gauge(A::Leak)->showsNoValue());
    }
}

// The user types into the field of a spin (not an edit) of the supply group
// shown as none; the live refresh's answered read comes while the text is
// still there: the group is not brought back around it.
TEST_P(ActuatorHealthOpenedDuringALoss, ASpinTypedInIsLeftAsTypedWhenTheDeviceAnswersAgain)
{
    startOnTheModel();
    loseOnShowing({ 220 }, {}, { 0x69 });
    select(ActuatorHealthCode);
    clock().advance(3000);
    ASSERT_EQ(supplyTexts(), QStringList({ "", "", "", "" }));
    auto* spin = page<A>().controlAs<SpinEditBox>(A::LowWarningSpin);
    ASSERT_NE(spin, nullptr);
    auto* field = spin->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    field->setFocus();
    // Typed key by key, as the user does: the field is modified, not set.
    for (const QChar key : QStringLiteral("45")) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + key.digitValue(), Qt::NoModifier, QString(key));
        QCoreApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_0 + key.digitValue(), Qt::NoModifier, QString(key));
        QCoreApplication::sendEvent(field, &release);
    }
    ASSERT_TRUE(field->isModified());

    answerAgain();
    clock().advance(A::LiveMs);
    EXPECT_EQ(field->text(), QStringLiteral("45")) << "as typed";
    EXPECT_EQ(text(A::LowAlarmEdit), QString()) << "the group not brought back around the typed text";
    EXPECT_EQ(text(A::HighWarningEdit), QString());
    // The ratio, which nobody types in, is back.
    EXPECT_EQ(text(A::InitialWarningEdit), QStringLiteral(" 80.0"));
}

INSTANTIATE_TEST_SUITE_P(BothModels, ActuatorHealthOpenedDuringALoss, BothModelsEveryWay, lossName);

using AlarmAnnunciatorsOpenedDuringALoss = OpenedDuringALoss;

TEST_P(AlarmAnnunciatorsOpenedDuringALoss, EveryBoxIsPaintedAgainWithinOneRefreshWithoutLeavingThePage)
{
    startOnTheModel();
    loseOnShowing({ 246, 166, 202 }, { 0x82, 0x28, 0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E, 0x7F, 0x80, 0x81 }, {});
    select(AnnunciatorCode);
    clock().advance(3000);
    NumEdit& digital = *annunciator().box(P::DigitalCommSourceBox);
    NumEdit& board = *annunciator().box(P::PressBoardBox);
    NumEdit& squawk = *annunciator().box(P::SquawkModeBox);
    const QColor blank(0xF0, 0xF0, 0xF0); // a box not read: blank on the page's face
    EXPECT_EQ(digital.shownBackground(), blank) << "silent";
    EXPECT_EQ(digital.toolTip(), QStringLiteral("Not read"));
    EXPECT_EQ(board.value(), QStringLiteral("-"));
    EXPECT_EQ(squawk.value(), QStringLiteral("-"));

    answerAgain();
    clock().advance(P::RefreshMs);
    EXPECT_EQ(board.value(), QStringLiteral("Press Board Present"));
    EXPECT_EQ(squawk.value(), QStringLiteral("Squawk Mode Off"));
    // Lit green: the device is in digital command mode; an alarm it does
    // not report stands in its mask's green.
    EXPECT_EQ(digital.shownBackground(), QColor(0x00, 0xFF, 0x00));
    EXPECT_EQ(annunciator().box(P::NVRAMChecksumBox)->shownBackground(), QColor(0x00, 0xFF, 0x00));
}

INSTANTIATE_TEST_SUITE_P(BothModels, AlarmAnnunciatorsOpenedDuringALoss, BothModelsEveryWay, lossName);

using ControlHealthOpenedDuringALoss = OpenedDuringALoss;

// The alerts are read only on showing; shown as none they are asked again
// with each deviation read. The user steps the tolerable error from none
// with its arrow (no text typed): the answered reads that follow do not
// bring the group back over that step, and Retrieve, the user's own
// choice, does.
TEST_P(ControlHealthOpenedDuringALoss, ASpinSteppedFromNoneIsLeftAsSteppedWhenTheDeviceAnswersAgain)
{
    startOnTheModel();
    loseOnShowing({ 218 }, {}, {});
    select(ControlHealthCode);
    clock().advance(3000);
    C& health = page<C>();
    ASSERT_TRUE(health.spin(C::ToleranceSpin)->showsNoValue());
    ASSERT_TRUE(health.spin(C::TimeFrameSpin)->showsNoValue());
    health.spin(C::ToleranceSpin)->stepBy(1);
    ASSERT_EQ(health.spin(C::ToleranceSpin)->shownText(), QStringLiteral("0.00"));

    answerAgain();
    const size_t deviationReads = positioner().requestsFor(202).size();
    clock().advance(2 * C::DeviationMs);
    ASSERT_GT(positioner().requestsFor(202).size(), deviationReads) << "the deviation timer ran, answered";
    EXPECT_EQ(health.spin(C::ToleranceSpin)->shownText(), QStringLiteral("0.00")) << "as stepped";
    EXPECT_TRUE(health.spin(C::TimeFrameSpin)->showsNoValue()) << "the group not brought back around the step";

    health.controlAs<QAbstractButton>(C::RetrieveButton)->click();
    EXPECT_EQ(health.spin(C::ToleranceSpin)->value(), 5.0) << "the simulated device: 500";
    EXPECT_EQ(health.spin(C::TimeFrameSpin)->value(), 10.0);
}

INSTANTIATE_TEST_SUITE_P(BothModels, ControlHealthOpenedDuringALoss, BothModelsEveryWay, lossName);
