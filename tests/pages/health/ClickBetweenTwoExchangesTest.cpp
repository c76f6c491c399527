// At the pace of a real HART link a click, key or tree selection made while
// a page's reads are on the line is taken when the exchange on the line
// ends: the reads give way, the handler's first exchange is the next on the
// line, the page left draws nothing more, and what the reads did not get to
// keeps what the page showed until the next tick reads it.
#include "HealthPageTest.h"
#include "RowName.h"

#include "ui/TransactionScope.h"

#include <QAbstractButton>
#include <QTest>

#include <string>
#include <tuple>

namespace
{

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
};

class AClickBetweenTwoExchanges : public HealthPageTest,
                                  public ::testing::WithParamInterface<std::tuple<const char*, Row>>
{
protected:
    // The reads of the sequence alone, with nothing clicked.
    QStringList undisturbed(const char* path, const Row& s)
    {
        prepare(path, s);
        return runSequence(path, s, 0, [] {});
    }

    void prepare(const char* path, const Row& s)
    {
        m_app.reset();
        SimTestHooks::reset();
        startAtHartPace({ QStringLiteral("/d") + QString::fromLatin1(path) });
        clock().advance(2000);
        // The refresh ticks come on the page the user stays on.
        select(s.showing ? (s.page == DashboardCode ? ActuatorHealthCode : DashboardCode) : s.page);
        clock().advance(s.showing ? 3000 : 2500);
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
