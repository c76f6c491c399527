// A limit the page shows as none (the device did not give it) is no limit
// another one moves: typing or dragging the warning past where an alarm
// would stand leaves the alarm none, and so the other way. Apply then
// writes nothing of the group and says so in a box, what was typed staying
// on the page. With both limits given, the same moves push the other limit
// as before.
#include "PositionerHealthPageTest.h"

#include "SimTestHooks.h"

#include "controls/SpinEditBox.h"

namespace
{

struct NoneRow {
    const char* name;
    // What the user does while the response limits show none.
    enum class Move { TypeWarning, TypeAlarm, DragWarning, DragAlarm } move;
    double value;
    // The limits the page then shows, "" for none.
    const char* warning;
    const char* alarm;
};

void PrintTo(const NoneRow& row, std::ostream* os)
{
    *os << row.name;
}

const QString ResponseNotGiven
    = QStringLiteral("The device did not answer the read of the response warning and alarm limits that the Apply "
                     "needs, so they were not sent: the device keeps its own. What you typed stays on the page, not "
                     "applied: press Retrieve once the device answers, then make the change again and Apply.");

} // namespace

class LimitShownAsNone : public PositionerHealthPageTest, public ::testing::WithParamInterface<NoneRow>
{
protected:
    void act(const NoneRow& row)
    {
        switch (row.move) {
        case NoneRow::Move::TypeWarning:
            type(P::ResponseWarningEdit, QByteArray::number(row.value).constData());
            break;
        case NoneRow::Move::TypeAlarm:
            type(P::ResponseAlarmEdit, QByteArray::number(row.value).constData());
            break;
        case NoneRow::Move::DragWarning:
            drag(P::Response, 1, row.value);
            break;
        case NoneRow::Move::DragAlarm:
            drag(P::Response, 2, row.value);
            break;
        }
    }
};

TEST_P(LimitShownAsNone, StaysNoneWhenTheOtherLimitMovesAndApplyWritesNothingSayingSo)
{
    const NoneRow& row = GetParam();
    // The response and counter limits go unanswered from before the page is
    // shown: both groups show none.
    showPage(K90Path, [this] {
        SimTestHooks::faults(device()).inject(SimFault::NoResponse, SimFaults::UntilCleared, 187);
        SimTestHooks::faults(device()).inject(SimFault::NoResponse, SimFaults::UntilCleared, 179);
    });
    ASSERT_EQ(text(P::ResponseWarningEdit), QString());
    ASSERT_EQ(text(P::ResponseAlarmEdit), QString());
    act(row);
    EXPECT_EQ(text(P::ResponseWarningEdit), QString::fromLatin1(row.warning));
    EXPECT_EQ(text(P::ResponseAlarmEdit), QString::fromLatin1(row.alarm));
    // The limit left none still shows none in its spin: nothing stands
    // there for an arrow to step from.
    const int noneSpin = *row.warning ? P::ResponseAlarmSpin : P::ResponseWarningSpin;
    EXPECT_TRUE(page().controlAs<SpinEditBox>(noneSpin)->showsNoValue());

    prompts().answerMessage(Prompts::IdOk, ResponseNotGiven);
    page().OnApply();
    EXPECT_EQ(prompts().pendingAnswers(), 0) << "Apply says what it did not write";
    EXPECT_EQ(writes(), QStringList()) << "nothing of a group the device has not given is written";
    EXPECT_EQ(text(P::ResponseWarningEdit), QString::fromLatin1(row.warning)) << "what was typed stays";
    EXPECT_EQ(text(P::ResponseAlarmEdit), QString::fromLatin1(row.alarm));
}

INSTANTIATE_TEST_SUITE_P(PositionerHealthResponse, LimitShownAsNone,
    ::testing::Values(NoneRow { "warning_typed_alarm_none", NoneRow::Move::TypeWarning, 450, "450", "" },
        NoneRow { "alarm_typed_warning_none", NoneRow::Move::TypeAlarm, 20, "", "20" },
        NoneRow { "warning_dragged_alarm_none", NoneRow::Move::DragWarning, 900, "900", "" },
        NoneRow { "alarm_dragged_warning_none", NoneRow::Move::DragAlarm, 5, "", "5" }),
    [](const ::testing::TestParamInfo<NoneRow>& info) { return std::string(info.param.name); });

// Given, the other limit is pushed as the drag rule says: an alarm below
// the warning takes the warning one below it.
class LimitsGiven : public PositionerHealthPageTest
{
};

TEST_F(LimitsGiven, AnAlarmBelowTheWarningPushesTheWarningBelowIt)
{
    showPage();
    type(P::ResponseWarningEdit, "450");
    type(P::ResponseAlarmEdit, "400");
    EXPECT_EQ(text(P::ResponseWarningEdit), QStringLiteral("399"));
    EXPECT_EQ(text(P::ResponseAlarmEdit), QStringLiteral("400"));
}
