// A group of settings a health page reads when shown and writes back at
// Apply is the device's only when the device answered its read. A read lost,
// answered with no data, cut short or answered for another command leaves
// the device data block with the words an earlier read left: the group then
// shows no value, an Apply writes nothing of it and says so in the log, the
// page's other groups go on, and the next showing reads it again.
#include "HealthPageTest.h"
#include "RowName.h"

#include "health/CControlHealth.h"
#include "health/CPositionerHealth.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <vector>

namespace
{

using A = CActuatorHealth;
using C = CControlHealth;
using F = CValveHealthToleranceSettings;
using P = CPositionerHealth;
using V = CValveHealth;

constexpr int ValveHealthCode = 31;
constexpr int FrictionToleranceCode = 311;
constexpr int PositionerHealthCode = 32;
constexpr int ControlHealthCode = 34;

// The ways a read goes unanswered.
struct Loss {
    const char* name;
    SimFault fault;
    int argument;
};
constexpr Loss Losses[] = {
    { "no reply", SimFault::NoResponse, 0 },
    { "a reply of no data", SimFault::ShortReply, 4 },
    { "a reply cut short", SimFault::ShortReply, 7 },
    { "a reply for another command", SimFault::WrongEcho, 0 },
};

// A page's group of settings, and what the user changes on it: a step of
// one of the group's spins (the arrows, as on any field of the group).
struct Group {
    const char* name;
    int code; // the page's tree code
    const char* className;
    int applyButton;
    bool onK40;
    uint8_t read; // the group's read
    std::vector<int> shown; // the edits (or spins) that show its settings
    int spin; // a spin of the group the user steps
    uint8_t write; // the group's write
    const char* notSent; // the log line of an Apply that writes nothing of it
    int otherSpin; // a spin of another group of the page (0: none)
    uint8_t otherWrite;
};

const Group Groups[] = {
    { "Actuator Health's leak limits", 33, "CActuatorHealth", A::ApplyButton, false, 189,
        { A::LeakEdit, A::LeakWarningEdit, A::LeakAlarmEdit }, A::LeakWarningSpin, 190,
        "Write_Leak_Values not sent: no Read_Leak_Values reply", A::InitialWarningSpin, 178 },
    { "Actuator Health's supply limits", 33, "CActuatorHealth", A::ApplyButton, true, 195,
        { A::SupplyEdit, A::NominalSupplyEdit, A::LowAlarmEdit, A::LowWarningEdit, A::HighWarningEdit },
        A::HighWarningSpin, 196, "Write_Supply_Pressure not sent: no Read_Supply_Pressure reply", A::InitialWarningSpin,
        178 },
    // The leak and the supply limits are shown and written in the unit the
    // device answers: without it they are no value either.
    { "Actuator Health's leak limits, their unit unanswered", 33, "CActuatorHealth", A::ApplyButton, false, 220,
        { A::LeakEdit, A::LeakWarningEdit, A::LeakAlarmEdit }, A::LeakWarningSpin, 190,
        "Write_Leak_Values not sent: no Read_Units reply", A::InitialWarningSpin, 178 },
    { "Actuator Health's supply limits, their unit unanswered", 33, "CActuatorHealth", A::ApplyButton, true, 220,
        { A::SupplyEdit, A::NominalSupplyEdit, A::LowAlarmEdit, A::LowWarningEdit, A::HighWarningEdit },
        A::HighWarningSpin, 196, "Write_Supply_Pressure not sent: no Read_Units reply", A::InitialWarningSpin, 178 },
    { "Actuator Health's ratio limits", 33, "CActuatorHealth", A::ApplyButton, true, 177,
        { A::RatioEdit, A::InitialWarningEdit, A::FullWarningEdit }, A::InitialWarningSpin, 178,
        "Write_ActRatio_Info not sent: no Read_ActRatio_Info reply", A::LowAlarmSpin, 196 },
    { "Valve Health's friction limits", ValveHealthCode, "CValveHealth", V::ApplyButton, true, 197,
        { V::FrictionEdit, V::LowAlarmEdit, V::LowWarningEdit, V::HighWarningEdit, V::HighAlarmEdit }, V::LowAlarmSpin,
        198, "Write_Friction_Settings not sent: no Read_Friction_Settings reply", V::CyclesFullWarningSpin, 174 },
    { "Valve Health's counter settings", ValveHealthCode, "CValveHealth", V::ApplyButton, true, 173,
        { V::CycleCountEdit, V::CyclesFullWarningEdit, V::CyclesInitialWarningEdit, V::CycleDeadbandEdit, V::TravelEdit,
            V::TravelFullWarningEdit, V::TravelInitialWarningEdit, V::TravelDeadbandEdit, V::StrokeLengthEdit },
        V::CyclesFullWarningSpin, 174,
        "Write_Valve_Travel_Cycle_Counts not sent: no Read_Valve_Travel_Cycle_Count reply", V::LowAlarmSpin, 198 },
    { "Friction Tolerance Settings' limits", FrictionToleranceCode, "CValveHealthToleranceSettings", F::ApplyButton,
        true, 197, { F::CurrentValueEdit, F::LowAlarmEdit, F::LowWarningEdit, F::HighWarningEdit, F::HighAlarmEdit },
        F::LowAlarmSpin, 198, "Write_Friction_Settings not sent: no Read_Friction_Settings reply", 0, 0 },
    { "Positioner Health's response limits", PositionerHealthCode, "CPositionerHealth", P::ApplyButton, true, 187,
        { P::ResponseEdit, P::ResponseWarningEdit, P::ResponseAlarmEdit }, P::ResponseWarningSpin, 188,
        "Write_Stick_Values not sent: no Read_Stick_Values reply", P::CyclesFullWarningSpin, 180 },
    { "Positioner Health's counter limits", PositionerHealthCode, "CPositionerHealth", P::ApplyButton, true, 179,
        { P::CyclesEdit, P::CyclesInitialWarningEdit, P::CyclesFullWarningEdit, P::TravelEdit,
            P::TravelInitialWarningEdit, P::TravelFullWarningEdit },
        P::CyclesFullWarningSpin, 180, "Write_Spool_Info not sent: no Read_Spool_Info reply", P::ResponseWarningSpin,
        188 },
    { "Control Health's travel alerts", ControlHealthCode, "CControlHealth", C::ApplyButton, true, 218,
        { C::ToleranceSpin, C::TimeFrameSpin }, C::ToleranceSpin, 219,
        "Write_Position_Alrt_cmd not sent: no Read_Position_Alrt_cmd reply", 0, 0 },
};

// The gauges that show a group's limits, each with its limit pointers.
using LimitPointers = std::vector<std::pair<LinearGauge*, std::vector<int>>>;
LimitPointers limitPointers(const Group& group, FormPage& page)
{
    // By the group's write: a group may go without an answer for its own
    // read or for the unit it is shown in.
    switch (group.write) {
    case 190:
        return { { static_cast<A&>(page).gauge(A::Leak).get(), { 1, 2 } } };
    case 196:
        return { { static_cast<A&>(page).gauge(A::Supply).get(), { 1, 2, 3 } } };
    case 178:
        return { { static_cast<A&>(page).gauge(A::Ratio).get(), { 1, 2 } } };
    case 198:
        if (group.code == ValveHealthCode)
            return { { static_cast<V&>(page).frictionGauge().get(), { 1, 2, 3, 4 } } };
        return { { static_cast<F&>(page).gauge().get(), { 1, 2, 3, 4 } } };
    case 174:
        return { { static_cast<V&>(page).counterGauge(V::Cycles).get(), { 1, 2 } },
            { static_cast<V&>(page).counterGauge(V::Travel).get(), { 1, 2 } } };
    case 188:
        return { { static_cast<P&>(page).gauge(P::Response).get(), { 1, 2 } } };
    case 180:
        return { { static_cast<P&>(page).gauge(P::Cycles).get(), { 1, 2 } },
            { static_cast<P&>(page).gauge(P::Travel).get(), { 1, 2 } } };
    default:
        return {};
    }
}

class SettingsReadWithoutAnAnswerTest : public HealthPageTest
{
protected:
    void startOn(const char* path)
    {
        if (path == K40Path)
            start({ QStringLiteral("/dSim/K40/PV-102") });
        else
            startK90();
        clock().advance(2000);
    }
    // What a field shows: an edit's text, or the text in a spin's field.
    QString shown(FormPage& page, int id)
    {
        if (auto* spin = page.controlAs<SpinEditBox>(id))
            return spin->shownText();
        return page.windowText(id);
    }
    QStringList shownFields(FormPage& page, const Group& group)
    {
        QStringList out;
        for (int id : group.shown)
            out << shown(page, id);
        return out;
    }
    void step(FormPage& page, int spin) { page.controlAs<SpinEditBox>(spin)->stepBy(1); }
    void apply(FormPage& page, const Group& group) { page.controlAs<QAbstractButton>(group.applyButton)->click(); }
    // An Apply that sends nothing of a group for want of its read says so
    // in a box, naming the group, where the page tells it.
    void expectNotSentTold(const Group& group)
    {
        const QString className = QString::fromLatin1(group.className);
        const char* named = nullptr;
        if (className == QLatin1String("CPositionerHealth"))
            named = group.write == 188 ? "the response warning and alarm limits" : "the counter limits";
        else if (className == QLatin1String("CValveHealth"))
            named = group.write == 174 ? "the travel and cycle counter settings" : "the friction alarm and warning limits";
        else if (className == QLatin1String("CValveHealthToleranceSettings"))
            named = "the friction alarm and warning limits";
        else if (className == QLatin1String("CControlHealth"))
            named = "the tolerable error and time frame";
        else if (className == QLatin1String("CActuatorHealth"))
            named = group.write == 190 ? "the leak limits"
                : group.write == 196   ? "the supply pressure limits"
                                       : "the actuator ratio limits";
        if (!named)
            return;
        prompts().answerMessage(Prompts::IdOk,
            QStringLiteral("The device did not answer the read of %1 that the Apply needs, so they were not sent: the "
                           "device keeps its own. What you typed stays on the page, not applied: press Retrieve once "
                           "the device answers, then make the change again and Apply.")
                .arg(QString::fromLatin1(named)));
    }
    bool sends(uint8_t command, const char* path) { return !device(path).requestsFor(command).empty(); }
};

// A row for each group on each model that has it, and each way its read is lost.
struct GroupRow {
    const char* path;
    const Group* group;
    const Loss* loss;
};

std::vector<GroupRow> everyGroupAndLoss()
{
    std::vector<GroupRow> rows;
    for (const char* path : { "Sim/K90/PV-101", "Sim/K40/PV-102" })
        for (const Group& group : Groups)
            if (group.onK40 || modelOf(path) == "K90")
                for (const Loss& loss : Losses)
                    rows.push_back({ path, &group, &loss });
    return rows;
}

} // namespace

class SettingsGroupUnanswered : public SettingsReadWithoutAnAnswerTest, public ::testing::WithParamInterface<GroupRow>
{
};

TEST_P(SettingsGroupUnanswered, AGroupReadWithoutAnAnswerShowsNoValueAndIsNotWrittenUntilItIsReadAgain)
{
    const char* path = GetParam().path;
    const Group& group = *GetParam().group;
    const Loss& loss = *GetParam().loss;
    SCOPED_TRACE(std::string(path) + ", " + group.name + ", " + loss.name);
    startOn(path);
    // The unit's reply holds three bytes after its header: seven
    // is all of it, so it is cut a byte shorter.
    const bool cut = loss.fault == SimFault::ShortReply && loss.argument > 4;
    const int argument = cut && group.read == 220 ? 6 : loss.argument;
    SimTestHooks::faults(device(path)).inject(loss.fault, 1, group.read, argument);
    select(group.code);
    FormPage& page = HealthPageTest::page(group.className);
    const QStringList none(int(group.shown.size()), QString());
    EXPECT_EQ(shownFields(page, group), none);
    // No limit pointer, and the value in no zone.
    for (const auto& [gauge, pointers] : limitPointers(group, page)) {
        ASSERT_NE(gauge, nullptr);
        for (int pointer : pointers)
            EXPECT_FALSE(gauge->pointerVisible(pointer)) << pointer;
        EXPECT_EQ(gauge->pointerColor(0), IndicatorColour::Grey);
    }

    // The user changes the group and another one of the page, and
    // applies: only the other goes out.
    device(path).clearRequests();
    step(page, group.spin);
    if (group.otherSpin)
        step(page, group.otherSpin);
    expectNotSentTold(group);
    apply(page, group);
    EXPECT_EQ(prompts().pendingAnswers(), 0);
    EXPECT_FALSE(sends(group.write, path)) << joined(sent(path));
    EXPECT_TRUE(logTexts().contains(QString::fromLatin1(group.notSent)))
        << logTexts().join(QLatin1Char('\n')).toStdString();
    if (group.otherSpin) {
        EXPECT_TRUE(sends(group.otherWrite, path)) << "the page's other group goes on: " << joined(sent(path));
    }

    // Shown again, the group is read again: the device's settings,
    // and the user's change goes out.
    select(DashboardCode);
    select(group.code);
    for (const QString& text : shownFields(page, group))
        EXPECT_FALSE(text.trimmed().isEmpty()) << joined(shownFields(page, group));
    for (const auto& [gauge, pointers] : limitPointers(group, page)) {
        for (int pointer : pointers)
            EXPECT_TRUE(gauge->pointerVisible(pointer)) << pointer;
    }
    device(path).clearRequests();
    step(page, group.spin);
    apply(page, group);
    EXPECT_TRUE(sends(group.write, path)) << joined(sent(path));
}

TEST_P(SettingsGroupUnanswered, AGroupAnsweredOnOneShowingAndUnansweredOnTheNextShowsAndWritesNothingOfIt)
{
    // What the last showing read is no setting of now: the device may have
    // been changed since, on another page or by another master.
    const char* path = GetParam().path;
    const Group& group = *GetParam().group;
    const Loss& loss = *GetParam().loss;
    SCOPED_TRACE(std::string(path) + ", " + group.name + ", " + loss.name);
    startOn(path);
    select(group.code);
    FormPage& page = HealthPageTest::page(group.className);
    for (const QString& text : shownFields(page, group))
        ASSERT_FALSE(text.trimmed().isEmpty()) << joined(shownFields(page, group));
    select(DashboardCode);
    const bool cut = loss.fault == SimFault::ShortReply && loss.argument > 4;
    const int argument = cut && group.read == 220 ? 6 : loss.argument;
    SimTestHooks::faults(device(path)).inject(loss.fault, 1, group.read, argument);
    select(group.code);
    EXPECT_EQ(shownFields(page, group), QStringList(int(group.shown.size()), QString()));
    // The group's spin holds none either: no arrow steps on from the last showing's limit.
    EXPECT_TRUE(page.controlAs<SpinEditBox>(group.spin)->showsNoValue());
    device(path).clearRequests();
    step(page, group.spin);
    expectNotSentTold(group);
    apply(page, group);
    EXPECT_EQ(prompts().pendingAnswers(), 0);
    EXPECT_FALSE(sends(group.write, path)) << joined(sent(path));
    EXPECT_TRUE(logTexts().contains(QString::fromLatin1(group.notSent)))
        << logTexts().join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EachModel, SettingsGroupUnanswered, ::testing::ValuesIn(everyGroupAndLoss()),
    [](const ::testing::TestParamInfo<GroupRow>& info) {
        return rowName(modelOf(info.param.path) + " " + info.param.group->name + " " + info.param.loss->name);
    });

// A group shown as none that the user types into: the read on the page's
// timer that answers again brings the group back, but not over what the user
// types, whether still in the field or left.
namespace
{

struct TypedRow {
    const Group* group;
    int field; // the edit, or the spin, the user types into
    const char* typed;
    bool left; // left the field; else still typing in it
    uint8_t timerRead; // a read of the page's timer that is answered meanwhile
    const char* kept; // what the field shows after: as typed, or as a spin shows the value once left
};

std::string typedRowName(const TypedRow& row)
{
    return std::string(row.group->name) + (row.left ? " typed and left" : " still typing");
}

void PrintTo(const TypedRow& row, std::ostream* os)
{
    *os << typedRowName(row);
}

const Group& groupNamed(const char* name)
{
    return *std::find_if(
        std::begin(Groups), std::end(Groups), [name](const Group& group) { return std::string(group.name) == name; });
}

std::vector<TypedRow> everyTypedRow()
{
    const struct {
        const char* group;
        int field;
        const char* typed;
        uint8_t timerRead = 0; // 0: the group's own read, sent on the timer whatever
        const char* shownLeft = nullptr; // nullptr: as typed
    } fields[] = {
        { "Valve Health's friction limits", V::LowAlarmEdit, "40" },
        { "Valve Health's counter settings", V::CyclesFullWarningEdit, "7000" },
        { "Friction Tolerance Settings' limits", F::LowAlarmEdit, "40" },
        { "Positioner Health's response limits", P::ResponseWarningEdit, "3" },
        { "Positioner Health's counter limits", P::CyclesFullWarningEdit, "7000" },
        { "Actuator Health's leak limits", A::LeakWarningEdit, "4" },
        { "Actuator Health's supply limits", A::LowAlarmEdit, "20" },
        { "Actuator Health's ratio limits", A::InitialWarningEdit, "3" },
        // The alerts are read only on showing and while they show none: with
        // the user typing they are not asked, the deviation's status read is.
        { "Control Health's travel alerts", C::ToleranceSpin, "7", 202, "7.00" },
    };
    std::vector<TypedRow> rows;
    for (const auto& f : fields) {
        const Group& group = groupNamed(f.group);
        for (bool left : { false, true })
            rows.push_back({ &group, f.field, f.typed, left, f.timerRead ? f.timerRead : group.read,
                left && f.shownLeft ? f.shownLeft : f.typed });
    }
    return rows;
}

} // namespace

class TypedIntoAGroupShownAsNone : public SettingsReadWithoutAnAnswerTest,
                                   public ::testing::WithParamInterface<TypedRow>
{
};

TEST_P(TypedIntoAGroupShownAsNone, TheTimersAnsweredReadBringsTheGroupBackButNotOverWhatTheUserTypes)
{
    const TypedRow& row = GetParam();
    const Group& group = *row.group;
    startOn(K90Path);
    SimTestHooks::faults(device()).inject(SimFault::NoResponse, 1, group.read);
    select(group.code);
    FormPage& page = HealthPageTest::page(group.className);
    ASSERT_EQ(shownFields(page, group), QStringList(int(group.shown.size()), QString()));

    // Typed key by key, as the keyboard gives it, into the edit or the spin's field.
    auto* field = page.controlAs<QLineEdit>(row.field);
    if (!field) {
        if (auto* spin = page.controlAs<SpinEditBox>(row.field))
            field = spin->findChild<QLineEdit*>();
    }
    ASSERT_NE(field, nullptr);
    for (const char* c = row.typed; *c; ++c) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QLatin1Char(*c)));
        QCoreApplication::sendEvent(field, &key);
    }
    if (row.left) {
        QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(field, &focusOut);
    }
    const size_t reads = device().requestsFor(row.timerRead).size();
    clock().advance(31000);
    ASSERT_GT(device().requestsFor(row.timerRead).size(), reads) << "the timer's read came, answered";
    EXPECT_EQ(shown(page, row.field), QString::fromLatin1(row.kept));
}

INSTANTIATE_TEST_SUITE_P(EachGroupReadOnTheTimer, TypedIntoAGroupShownAsNone, ::testing::ValuesIn(everyTypedRow()),
    [](const ::testing::TestParamInfo<TypedRow>& info) { return rowName(typedRowName(info.param)); });

// A limit dragged in a group shown as none moves none of the others: the
// rules that keep the limits apart (the friction limits' order, the
// actuator limits' pushes) have no none to move, so what the device did not
// give stays none, and Apply writes nothing of the group.
namespace
{

struct DraggedRow {
    const char* group;
    int pointer; // the limit pointer dragged
    bool toTop; // to the top of its scale, else to its bottom
    std::vector<int> others; // the group's other limit edits, that stay none
    // Whether Apply has a change to tell as not sent: a pointer dragged to
    // where the none already rests changes nothing.
    bool told = true;
};

std::string draggedRowName(const DraggedRow& row)
{
    return std::string(row.group) + " pointer " + std::to_string(row.pointer) + (row.toTop ? " to the top" : " to the bottom");
}

void PrintTo(const DraggedRow& row, std::ostream* os)
{
    *os << draggedRowName(row);
}

const DraggedRow DraggedRows[] = {
    { "Valve Health's friction limits", 1, true, { V::LowWarningEdit, V::HighWarningEdit, V::HighAlarmEdit } },
    { "Valve Health's friction limits", 4, false, { V::LowAlarmEdit, V::LowWarningEdit, V::HighWarningEdit } },
    { "Friction Tolerance Settings' limits", 1, true, { F::LowWarningEdit, F::HighWarningEdit, F::HighAlarmEdit } },
    { "Friction Tolerance Settings' limits", 4, false, { F::LowAlarmEdit, F::LowWarningEdit, F::HighWarningEdit },
        false },
    { "Actuator Health's leak limits", 1, true, { A::LeakAlarmEdit } },
    { "Actuator Health's leak limits", 2, false, { A::LeakWarningEdit }, false },
    { "Actuator Health's supply limits", 1, true, { A::LowWarningEdit, A::HighWarningEdit } },
    { "Actuator Health's supply limits", 3, false, { A::LowAlarmEdit, A::LowWarningEdit }, false },
    { "Actuator Health's ratio limits", 1, false, { A::FullWarningEdit }, false },
};

} // namespace

class DraggedInAGroupShownAsNone : public SettingsReadWithoutAnAnswerTest,
                                   public ::testing::WithParamInterface<DraggedRow>
{
};

TEST_P(DraggedInAGroupShownAsNone, TheOtherLimitsStayNoneAndApplyWritesNothingOfTheGroup)
{
    const DraggedRow& row = GetParam();
    const Group& group = groupNamed(row.group);
    startOn(K90Path);
    SimTestHooks::faults(device()).inject(SimFault::NoResponse, SimFaults::UntilCleared, group.read);
    select(group.code);
    FormPage& page = HealthPageTest::page(group.className);
    ASSERT_EQ(shownFields(page, group), QStringList(int(group.shown.size()), QString()));
    LinearGauge* gauge = limitPointers(group, page).front().first;
    gauge->setPointerPosition(row.pointer, row.toTop ? gauge->scaleMax() : gauge->scaleMin());
    for (int other : row.others)
        EXPECT_EQ(shown(page, other), QString()) << other;
    device().clearRequests();
    if (row.told)
        expectNotSentTold(group);
    apply(page, group);
    EXPECT_FALSE(sends(group.write, K90Path)) << joined(sent());
    SimTestHooks::faults(device()).clear();
}

INSTANTIATE_TEST_SUITE_P(EachRule, DraggedInAGroupShownAsNone, ::testing::ValuesIn(DraggedRows),
    [](const ::testing::TestParamInfo<DraggedRow>& info) { return rowName(draggedRowName(info.param)); });

// The leak and the supply limits are shown in the unit the device answers:
// their own reads answered on the timer bring them back only with it.
TEST_F(SettingsReadWithoutAnAnswerTest, LimitsWhoseUnitGoesUnansweredStayNoneThoughTheirOwnReadsAnswer)
{
    startOn(K90Path);
    SimTestHooks::faults(device()).inject(SimFault::NoResponse, SimFaults::UntilCleared, 220);
    select(ActuatorHealthCode);
    const std::vector<int> limits { A::LeakWarningEdit, A::LeakAlarmEdit, A::NominalSupplyEdit, A::LowAlarmEdit,
        A::LowWarningEdit, A::HighWarningEdit };
    const auto shownLimits = [&] {
        QStringList out;
        for (int id : limits)
            out << actuatorHealth().windowText(id);
        return out;
    };
    const QStringList none(int(limits.size()), QString());
    ASSERT_EQ(shownLimits(), none);
    const size_t leakReads = device().requestsFor(189).size();
    const size_t supplyReads = device().requestsFor(195).size();
    clock().advance(31000);
    ASSERT_GT(device().requestsFor(189).size(), leakReads);
    ASSERT_GT(device().requestsFor(195).size(), supplyReads);
    EXPECT_EQ(shownLimits(), none);

    // The unit answered on the next showing: the limits with it.
    SimTestHooks::faults(device()).clear();
    select(DashboardCode);
    select(ActuatorHealthCode);
    for (const QString& text : shownLimits())
        EXPECT_FALSE(text.trimmed().isEmpty()) << joined(shownLimits());
}

namespace
{
// What the user is told of a lost write of a group, its read back answered.
QString toldOfLostWrite(int write)
{
    const char* what = write == 190 ? "the Apply of the leak limits"
        : write == 196              ? "the Apply of the supply pressure limits"
        : write == 178              ? "the Apply of the actuator ratio limits"
        : write == 198              ? "the Apply of the friction alarm and warning limits"
        : write == 174              ? "the Apply of the travel and cycle counter settings"
        : write == 188              ? "the Apply of the response warning and alarm limits"
        : write == 180              ? "the Apply of the counter limits"
                                    : "the Apply of the tolerable error and time frame";
    return QStringLiteral("The device did not answer %1, so it may not have taken it. The page now shows what the "
                          "device holds: make the change again and Apply to send it once more.")
        .arg(QString::fromLatin1(what));
}
} // namespace

TEST_F(SettingsReadWithoutAnAnswerTest, AGroupWhoseWriteGoesUnansweredIsReadAgainNotShownAsWritten)
{
    // The device may or may not have taken a write whose reply was lost: the
    // page reads the group again at once rather than keeping the words it
    // sent as the device's.
    for (const char* path : { K90Path, K40Path }) {
        for (const Group& group : Groups) {
            // The unit is not written: a lost write of the leak or the
            // supply is their own rows'.
            if ((path == K40Path && !group.onK40) || group.read == 218 || group.read == 220)
                continue;
            SCOPED_TRACE(std::string(path) + ", " + group.name);
            startOn(path);
            select(group.code);
            FormPage& page = HealthPageTest::page(group.className);
            step(page, group.spin);
            device(path).clearRequests();
            SimTestHooks::faults(device(path)).inject(SimFault::NoResponse, 1, group.write);
            // The user is told, never only the log.
            prompts().answerMessage(Prompts::IdOk, toldOfLostWrite(group.write));
            apply(page, group);
            EXPECT_EQ(prompts().pendingAnswers(), 0);
            const QStringList commands = sent(path);
            const QString read = QString::number(group.read);
            const auto written = std::find(commands.begin(), commands.end(), QString::number(group.write));
            ASSERT_NE(written, commands.end()) << joined(commands);
            EXPECT_NE(std::find(written + 1, commands.end(), read), commands.end())
                << "read again after the lost write: " << joined(commands);

            // An answered write is shown as written, without a read.
            device(path).clearRequests();
            step(page, group.spin);
            apply(page, group);
            const QStringList again = sent(path);
            const auto writtenAgain = std::find(again.begin(), again.end(), QString::number(group.write));
            ASSERT_NE(writtenAgain, again.end()) << joined(again);
            if (group.read != 173) { // the counters are read before they are written
                EXPECT_EQ(std::find(writtenAgain + 1, again.end(), read), again.end()) << joined(again);
            }
            m_app.reset();
        }
    }
}
