// At the pace of a real HART link a click, key or tree selection made while
// a page's reads are on the line is taken when the exchange on the line
// ends: the reads give way, the handler's first exchange is the next on the
// line, the page left draws nothing more, and what the reads did not get to
// keeps what the page showed until the next tick reads it.
#include "HealthPageTest.h"
#include "RowName.h"

#include "controls/InstrumentWidget.h"
#include "health/CAlarmAnnunciator.h"
#include "ui/TransactionScope.h"

#include <QAbstractButton>
#include <QTest>

#include <string>
#include <tuple>

namespace
{

constexpr int AlarmAnnunciatorsCode = 22;

// A sequence of reads the user's input comes into, and the input.
enum class Input { TreeClick, RetrieveClick, RetrieveKey };
struct Row {
    const char* name;
    int page; // the tree code of the page whose reads they are
    bool showing; // the page's showing; otherwise its refresh tick
    Input input;
};
const Row Rows[] = {
    { "dashboard showing, tree click", 1, true, Input::TreeClick },
    { "actuator health showing, tree click", 33, true, Input::TreeClick },
    { "actuator health showing, Retrieve clicked", 33, true, Input::RetrieveClick },
    { "actuator health showing, Retrieve by its key", 33, true, Input::RetrieveKey },
    { "dashboard refresh tick, tree click", 1, false, Input::TreeClick },
    { "actuator health refresh tick, tree click", 33, false, Input::TreeClick },
    { "actuator health refresh tick, Retrieve clicked", 33, false, Input::RetrieveClick },
    { "alarm annunciators showing, tree click", 22, true, Input::TreeClick },
    { "alarm annunciators refresh tick, tree click", 22, false, Input::TreeClick },
};

class AClickBetweenTwoExchanges : public HealthPageTest,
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
        while (!s.showing && alone.size() < 2 && m_ticksBefore < 20) {
            ++m_ticksBefore;
            alone = runSequence(path, s, 0, [] {});
        }
        return alone;
    }
    int m_ticksBefore = 0;

    void prepare(const char* path, const Row& s)
    {
        m_app.reset();
        SimTestHooks::reset();
        startAtHartPace({ QStringLiteral("/d") + QString::fromLatin1(path) });
        clock().advance(2000);
        // The refresh ticks come on the page the user stays on.
        select(s.showing ? (s.page == DashboardCode ? ActuatorHealthCode : DashboardCode) : s.page);
        clock().advance(s.showing ? 3000 : 2500);
        for (int tick = 0; tick < m_ticksBefore; ++tick)
            clock().advance(refreshDueIn(s));
    }

    // Runs the sequence with the user's input made inside the exchange
    // `atExchange` (0: none), and what the input brought about after it.
    QStringList runSequence(const char* path, const Row& s, int atExchange, const std::function<void()>& input)
    {
        device(path).clearRequests();
        clock().onWaitInTransaction([atExchange, input](int wait) {
            if (wait == atExchange)
                input();
        });
        if (s.showing)
            select(s.page);
        else
            clock().advance(refreshDueIn(s));
        clock().advance(0);
        clock().onWaitInTransaction({});
        return sent(path);
    }

    qint64 refreshDueIn(const Row& s)
    {
        if (s.page == DashboardCode)
            return clock().dueIn(&dashboard(), CAdvDashboard::RefreshTimerId);
        if (s.page == AlarmAnnunciatorsCode)
            return clock().dueIn(&page<CAlarmAnnunciator>(), CAlarmAnnunciator::RefreshTimerId);
        return clock().dueIn(&actuatorHealth(), CActuatorHealth::LiveTimerId);
    }

    void inputFor(const Row& s)
    {
        if (s.input == Input::TreeClick) {
            select(s.page == DashboardCode ? ActuatorHealthCode : DashboardCode);
            return;
        }
        auto* retrieve = actuatorHealth().controlAs<QAbstractButton>(CActuatorHealth::RetrieveButton);
        if (s.input == Input::RetrieveClick) {
            retrieve->click();
            return;
        }
        retrieve->setFocus();
        QTest::keyClick(retrieve, Qt::Key_Space);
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
    if (s.input != Input::TreeClick) {
        select(s.page);
        clock().advance(3000);
    }
    device(path).clearRequests();
    inputFor(s);
    const QStringList handlerAlone = sent(path);
    ASSERT_FALSE(handlerAlone.isEmpty());

    for (int k = 1; k < alone.size(); ++k) {
        SCOPED_TRACE("the input made during exchange " + std::to_string(k) + " of " + joined(alone));
        prepare(path, s);
        const QStringList seen = runSequence(path, s, k, [&] { inputFor(s); });
        ASSERT_GT(seen.size(), k);
        EXPECT_EQ(joined(seen.mid(0, k)), joined(alone.mid(0, k))) << "the reads up to the input";
        EXPECT_EQ(joined(seen.mid(k, handlerAlone.size())), joined(handlerAlone))
            << "the handler's exchanges come next, each page reading its own: " << joined(seen);
    }
}

INSTANTIATE_TEST_SUITE_P(BothModels, AClickBetweenTwoExchanges,
    ::testing::Combine(::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"), ::testing::ValuesIn(Rows)),
    [](const ::testing::TestParamInfo<std::tuple<const char*, Row>>& info) {
        return rowName(modelOf(std::get<0>(info.param)) + " " + std::get<1>(info.param).name);
    });

} // namespace

namespace
{

// A handler of the user's that sends nothing: what the dashboard's showing
// does when it gives way to it, and on its next tick.
class AShowingThatGaveWay : public HealthPageTest, public ::testing::WithParamInterface<const char*>
{
protected:
    // The dashboard shown again from the actuator health page, the user's
    // handler made inside exchange `atExchange` (0: none); what the showing
    // sent.
    QStringList showDashboard(const char* path, int atExchange)
    {
        m_app.reset();
        SimTestHooks::reset();
        startAtHartPace({ QStringLiteral("/d") + QString::fromLatin1(path) });
        clock().advance(2000);
        select(ActuatorHealthCode);
        clock().advance(3000);
        device(path).clearRequests();
        clock().onWaitInTransaction([this, atExchange](int wait) {
            if (wait == atExchange)
                TransactionScope::runOutside(&dashboard(), [] { }, TransactionScope::Origin::User);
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
