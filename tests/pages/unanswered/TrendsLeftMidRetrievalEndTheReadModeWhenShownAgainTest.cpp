// Trends left through the tree while the device serves its rows sends no
// hand-shake as it goes: the read mode stands, every other page says so, and
// Trends shown again ends it at once before it offers Retrieve.
#include "UnansweredWritePages.h"

#include "StripPage.h"

#include "diagnostics/CTrends.h"

#include <QAbstractButton>

namespace
{

// Trends is left to the dashboard while the device serves its rows, then shown again, on both
// models. The tests check that leaving sends no hand-shake, that the shown page carries the
// read-mode notice meanwhile, and that showing Trends again sends one end write before Retrieve
// and Clear are offered. When the device does not hear that end, both stay withheld and the notice
// stays up until an end is answered.
constexpr int TrendsCode = 45;
constexpr int DashboardCode = 1;

// Compared word for word, both with the strip of the page left to and with the Trends page's own
// notice.
const QString TrendsNotice = QStringLiteral("The device may still be in its trend read mode: the valve follows its "
                                            "command, but the device may not record trends. Open Trends to end it.");

class TrendsLeftMidRetrieval : public UnansweredWritePages, public ::testing::WithParamInterface<SimModel>
{
protected:
    // A page that is not a strip gives a text no notice equals, so it cannot pass as showing none.
    QString shownNotice()
    {
        auto* strip = qobject_cast<StripPage*>(app().shownPage());
        return strip ? strip->modeNotice() : QStringLiteral("(no strip)");
    }
    // Asked of the simulated device directly: 1 while it serves rows, 0 once the read mode is
    // ended.
    int trendState() { return uint8_t(positioner().respond(184, {}).at(4)); }
    bool offered(int id) { return page<CTrends>().control(id)->isEnabled(); }
    // Both assertions stop the test here if the retrieval never reached the rows, so that leaving
    // is known to happen mid-retrieval.
    void leaveMidRows()
    {
        page<CTrends>().controlAs<QAbstractButton>(CTrends::RetrieveButton)->click();
        processEvents();
        clock().advance(10000);
        ASSERT_EQ(trendState(), 1) << "the device serves its rows";
        ASSERT_GE(countFrom(0, QStringLiteral("181")), 1);
        select(DashboardCode);
    }
};

TEST_P(TrendsLeftMidRetrieval, ShownAgainEndsTheReadModeAtOnceAndThenOffersRetrieve)
{
    startOn(GetParam(), TrendsCode);
    leaveMidRows();
    EXPECT_EQ(trendState(), 1) << "leaving sends no hand-shake";
    EXPECT_EQ(shownNotice(), TrendsNotice);
    clock().advance(30000);
    EXPECT_EQ(trendState(), 1);

    // Marked before showing, so only what showing Trends sends is counted.
    const size_t back = mark();
    select(TrendsCode);
    EXPECT_EQ(writesFrom(back), QStringList { QStringLiteral("182") }) << "the end, sent as the page is shown";
    EXPECT_EQ(trendState(), 0);
    EXPECT_EQ(page<CTrends>().modeNotice(), QString());
    EXPECT_TRUE(offered(CTrends::RetrieveButton));
    EXPECT_TRUE(offered(CTrends::ClearTrendsButton));
    clock().advance(30000);
    EXPECT_EQ(writesFrom(back), QStringList { QStringLiteral("182") }) << "nothing more once the device answered";
    select(DashboardCode);
    EXPECT_EQ(shownNotice(), QString());
    EXPECT_EQ(prompts().pendingAnswers(), 0);
}

TEST_P(TrendsLeftMidRetrieval, ShownAgainToADeviceThatDoesNotHearWithholdsRetrieveUntilTheEndIsAnswered)
{
    startOn(GetParam(), TrendsCode);
    leaveMidRows();
    // The end sent on showing and the one a timer sends 3 s later are lost; the third is answered,
    // hence three by 6 s.
    SimTestHooks::faults(positioner()).inject(SimFault::NoResponse, 2, 182);
    const size_t back = mark();
    select(TrendsCode);
    EXPECT_FALSE(offered(CTrends::RetrieveButton));
    EXPECT_FALSE(offered(CTrends::ClearTrendsButton));
    EXPECT_EQ(page<CTrends>().modeNotice(), TrendsNotice);
    clock().advance(3000);
    EXPECT_FALSE(offered(CTrends::RetrieveButton)) << "the second end unheard too";
    clock().advance(3000);
    EXPECT_EQ(countFrom(back, QStringLiteral("182")), 3) << "the end goes on its timer until answered";
    EXPECT_EQ(trendState(), 0);
    EXPECT_TRUE(offered(CTrends::RetrieveButton));
    EXPECT_EQ(page<CTrends>().modeNotice(), QString());
    EXPECT_EQ(prompts().pendingAnswers(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothModels, TrendsLeftMidRetrieval, ::testing::Values(SimModel::K90, SimModel::K40),
    [](const ::testing::TestParamInfo<SimModel>& info) {
        return std::string(info.param == SimModel::K90 ? "K90" : "K40");
    });

} // namespace
