// The trends page waits on the device's hand-shake before its rows: a state
// read or a state write the device does not answer is tried again a few
// times, one row period apart, and then the retrieval ends with a word and
// the page is as after any retrieval. Stop during the hand-shake ends it
// there. A clear is judged by a whole reply of its own with a response code
// that takes it; a code that refuses it keeps the trends and says so.
#include "UnansweredWritePages.h"

#include "diagnostics/CTrends.h"

#include <QAbstractButton>

namespace
{

constexpr int TrendsCode = 45;
const QString HandshakeTold = QStringLiteral(
    "The device did not answer the request to give its trends: nothing was retrieved. Press Retrieve to try again.");

class TrendsHandshake : public UnansweredWritePages, public ::testing::WithParamInterface<std::tuple<SimModel, int>>
{
protected:
    CTrends& trends() { return page<CTrends>(); }
    bool offered(int id) { return trends().control(id)->isEnabled(); }
    int trendState() { return uint8_t(positioner().respond(184, {}).at(4)); }
    void show() { startOn(std::get<0>(GetParam()), TrendsCode); }
    void retrieve()
    {
        trends().controlAs<QAbstractButton>(CTrends::RetrieveButton)->click();
        processEvents();
    }
};

// Which exchange of the hand-shake the device never answers: the state read,
// the request for the read mode, or the reset of a device left in it.
struct Unanswered {
    const char* name;
    int command;
    bool leftInReadMode;
    QStringList sent; // the hand-shake's exchanges, three tries
    int stateAfter;
};
const Unanswered Exchanges[] = {
    { "state_read", 184, false, { "184", "184", "184" }, 0 },
    { "read_mode_request", 182, false, { "184", "182", "184", "182", "184", "182" }, 0 },
    { "reset_of_a_device_left_in_read_mode", 182, true, { "184", "182", "184", "182", "184", "182" }, 1 },
};

TEST_P(TrendsHandshake, AHandshakeNeverAnsweredEndsTheRetrievalWithAWordAndThePageUsable)
{
    const Unanswered& u = Exchanges[std::get<1>(GetParam())];
    show();
    if (u.leftInReadMode)
        positioner().respond(182, QByteArray(1, '\x02'));
    SimTestHooks::faults(positioner()).inject(SimFault::NoResponse, SimFaults::UntilCleared, u.command);
    const size_t from = mark();
    retrieve();
    EXPECT_TRUE(offered(CTrends::StopButton)) << "the hand-shake is still tried";
    EXPECT_EQ(trends().windowText(CTrends::LostRowsText), QString());
    prompts().answerMessage(Prompts::IdOk, HandshakeTold);
    clock().advance(2 * CTrends::RowMs);
    SimTestHooks::faults(positioner()).clear();

    EXPECT_EQ(sentFrom(from).filter(QRegularExpression(QStringLiteral("^18[124]$"))), u.sent);
    EXPECT_EQ(trends().windowText(CTrends::LostRowsText), QStringLiteral("Not retrieved: no answer"));
    EXPECT_EQ(trends().windowText(CTrends::RowCounter), QStringLiteral("0"));
    EXPECT_EQ(prompts().pendingAnswers(), 0);
    for (int id : { CTrends::RetrieveButton, CTrends::ClearTrendsButton, CTrends::LoadButton })
        EXPECT_TRUE(offered(id)) << id;
    EXPECT_FALSE(offered(CTrends::StopButton));
    EXPECT_EQ(clock().dueIn(&trends(), StripPage::StripTimerId), StripPage::RefreshMs) << "the strip goes on";
    EXPECT_EQ(trendState(), u.stateAfter);
    const size_t after = mark();
    clock().advance(30000);
    EXPECT_EQ(countFrom(after, QStringLiteral("181")), 0) << "no row read";
    EXPECT_EQ(countFrom(after, QStringLiteral("182")), 0) << "nothing more sent";
    // The trends page retrieves: it runs no test.
    prompts().answerMessage(
        Prompts::IdOk, QStringLiteral("There is no result to save. Retrieve the trends or load a file first."));
    trends().OnSave();

    // Retrieve again with the device answering: the rows come.
    retrieve();
    clock().advance(3 * CTrends::RowMs);
    EXPECT_EQ(trends().windowText(CTrends::LostRowsText), QString());
    EXPECT_EQ(trends().RowsAcquired, 3);
}

TEST_P(TrendsHandshake, StopWhileTheHandshakeIsTriedAgainEndsTheRetrievalThere)
{
    show();
    SimTestHooks::faults(positioner()).inject(SimFault::NoResponse, 1, 182);
    retrieve();
    ASSERT_GE(clock().dueIn(&trends(), CTrends::RowTimerId), 0) << "the hand-shake is to be tried again";
    const size_t from = mark();
    trends().controlAs<QAbstractButton>(CTrends::StopButton)->click();
    processEvents();
    EXPECT_EQ(clock().dueIn(&trends(), CTrends::RowTimerId), -1);
    clock().advance(30000);
    EXPECT_EQ(countFrom(from, QStringLiteral("182")) + countFrom(from, QStringLiteral("181")), 0);
    EXPECT_TRUE(offered(CTrends::RetrieveButton));
    EXPECT_FALSE(offered(CTrends::StopButton));
    EXPECT_EQ(prompts().messages().size(), 0u);
    EXPECT_EQ(trendState(), 0) << "the request never reached the device";
}

INSTANTIATE_TEST_SUITE_P(BothModelsEachExchange, TrendsHandshake,
    ::testing::Combine(::testing::Values(SimModel::K90, SimModel::K40), ::testing::Range(0, 3)),
    [](const ::testing::TestParamInfo<std::tuple<SimModel, int>>& info) {
        return std::string(std::get<0>(info.param) == SimModel::K90 ? "K90_" : "K40_")
            + Exchanges[std::get<1>(info.param)].name;
    });

// A clear answered whole by the device, with the response code it gives:
// 0 takes it; another refuses it (7: in write protect mode; 16: access
// restricted), and the trends stay, on the device and on the plots.
struct ClearAnswer {
    const char* name;
    uint8_t code;
    QString told; // empty: nothing told
    bool cleared;
};

class TrendsClearAnswered : public UnansweredWritePages, public ::testing::WithParamInterface<ClearAnswer>
{
};

TEST_P(TrendsClearAnswered, TheClearIsJudgedByItsResponseCode)
{
    const ClearAnswer& c = GetParam();
    startOn(SimModel::K90, TrendsCode);
    CTrends& trends = page<CTrends>();
    trends.OnRetrieve();
    processEvents();
    clock().advance(30 * CTrends::RowMs);
    trends.OnStop();
    clock().advance(CTrends::RowMs);
    ASSERT_EQ(trends.windowText(CTrends::RowCounter), QStringLiteral("30"));
    // A refusing device answers and keeps its memory as it was.
    if (c.code != 0)
        SimTestHooks::scriptReply(positioner(), 182, QByteArray("\xB6\x03", 2) + char(c.code) + QByteArray("\x00\x00", 2));
    prompts().answerMessage(Prompts::IdOk, CTrends::ClearQuestion);
    if (!c.told.isEmpty())
        prompts().answerMessage(Prompts::IdOk, c.told);
    trends.OnClearTrends();
    EXPECT_EQ(prompts().pendingAnswers(), 0);
    EXPECT_EQ(trends.windowText(CTrends::RowCounter), c.cleared ? QStringLiteral("0") : QStringLiteral("30"));
    EXPECT_EQ(positioner().respond(181, {}).mid(11) == QByteArray(10, '\0'), c.cleared) << "the device's trends";
    EXPECT_EQ(logged(QStringLiteral("CTrends clear trends: refused by the device (response code %1), plots kept")
                         .arg(c.code)),
        c.code != 0);
}

INSTANTIATE_TEST_SUITE_P(ResponseCodes, TrendsClearAnswered,
    ::testing::Values(ClearAnswer { "taken", 0, QString(), true },
        ClearAnswer { "write_protected", 7,
            QStringLiteral("The device refused the clear of its trend memory (response code 7): it keeps its trends, "
                           "and so do the plots."),
            false },
        ClearAnswer { "access_restricted", 16,
            QStringLiteral("The device refused the clear of its trend memory (response code 16): it keeps its "
                           "trends, and so do the plots."),
            false }),
    [](const ::testing::TestParamInfo<ClearAnswer>& info) { return std::string(info.param.name); });

} // namespace
