// Every way a trends retrieval ends, against what the page shows right after
// it (the four plots and the count of rows acquired), what Save writes, what
// a Load of that file shows and what the report pictures: a row or a value
// the retrieval did not get is no point, in its own place, never a value of
// another retrieval, of a full scale held from before, or 0.
#include "TrendsPageTest.h"

#include "ReportPictures.h"
#include "RowName.h"

#include "SimFaults.h"
#include "core/ReportFrame.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

using C = CTrends;

namespace
{

const char* const SignalNames[] = { "Position", "Command", "Deviation", "Friction", "Supply", "Temperature" };
const char* const PictureFields[] = { "RampGrph", "RampGrph2", "RampGrph3", "RampGrph4" };

// Equal point for point, a point with no value (NaN) equal to another such.
bool sameValues(const std::vector<double>& a, const std::vector<double>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
        [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); });
}

struct Points {
    std::vector<double> xs;
    std::vector<double> ys;
    bool operator==(const Points& other) const { return xs == other.xs && sameValues(ys, other.ys); }
};

class TrendsRetrievalEndsTest : public TrendsPageTest
{
protected:
    static constexpr int DashboardCode = 1;

    // Every signal of every plot, by period and name.
    std::map<std::pair<int, QString>, Points> shown()
    {
        std::map<std::pair<int, QString>, Points> points;
        for (int p = 0; p < 4; ++p)
            for (const char* name : SignalNames)
                points[{ p, QString::fromLatin1(name) }] = { xs(p, name), ys(p, name) };
        return points;
    }
    std::vector<QImage> printedPictures(const QString& pdf)
    {
        ownProgramFolder({ "TrendRept.xml", "TrendRept_K40.xml" });
        prompts().answerFile(pdf, QStringLiteral("Save Trend Report As"));
        prompts().answerMessage(Prompts::IdNo, ReportFrameText::PrintQuestion);
        click(C::PrintReportButton);
        const ReportDocument document = ReportPictures::reportOf(trends());
        std::vector<QImage> pictures;
        for (const char* field : PictureFields)
            pictures.push_back(ReportPictures::pictureIn(document, field));
        return pictures;
    }
    static std::vector<double> wholeNumbers(int from, int to, std::initializer_list<int> leftOut = {})
    {
        std::vector<double> out;
        for (int x = from; x <= to; ++x)
            if (std::find(leftOut.begin(), leftOut.end(), x) == leftOut.end())
                out.push_back(x);
        return out;
    }
};

enum class End {
    RetrievedToItsEnd,
    Stopped,
    PageLeft,
    DayRowsAnsweredWithoutData,
    RowsUnanswered,
    FullScaleUnanswered,
    DeviceNeverReadyAfterAnEarlierRetrieval,
};
struct EndCase {
    const char* what;
    End end;
    const char* counter;
    // The x of every point of each period's Position, and of its Supply.
    std::vector<double> positionXs[4];
    bool supply;
};

class TrendsRetrievalOfEachEnd : public TrendsRetrievalEndsTest, public ::testing::WithParamInterface<EndCase>
{
public:
    static std::vector<EndCase> cases()
    {
        return {
            { "retrieved to its end", End::RetrievedToItsEnd, "91",
                { wholeNumbers(1, 24), wholeNumbers(1, 30), wholeNumbers(1, 12), wholeNumbers(1, 25) }, true },
            { "stopped after 37 rows", End::Stopped, "37", { wholeNumbers(1, 24), wholeNumbers(1, 13), {}, {} }, true },
            { "the page left after 37 rows", End::PageLeft, "37", { wholeNumbers(1, 24), wholeNumbers(1, 13), {}, {} },
                true },
            // The device gave rows 30 and 31 (days 7 and 8) without their data:
            // the days after them stay on their own days, and days 7 and 8 hold
            // no value.
            { "two day rows answered without data", End::DayRowsAnsweredWithoutData, "89",
                { wholeNumbers(1, 24), wholeNumbers(1, 30), wholeNumbers(1, 12), wholeNumbers(1, 25) }, true },
            // Two requests unanswered: the device moved on past rows 30 and 31
            // all the same, and the last years are read as before.
            { "two rows unanswered", End::RowsUnanswered, "89",
                { wholeNumbers(1, 24), wholeNumbers(1, 30), wholeNumbers(1, 12), wholeNumbers(1, 25) }, true },
            // The full scale changed since another page read it, and the read
            // at Retrieve went unanswered.
            { "the full scale unanswered", End::FullScaleUnanswered, "91",
                { wholeNumbers(1, 24), wholeNumbers(1, 30), wholeNumbers(1, 12), wholeNumbers(1, 25) }, false },
            // A retrieval whose device never got ready, after a whole one.
            { "the device never ready", End::DeviceNeverReadyAfterAnEarlierRetrieval, "0", { {}, {}, {}, {} }, true },
        };
    }
};

TEST_P(TrendsRetrievalOfEachEnd, ARowOrValueTheRetrievalDidNotGetIsNoPointOnThePageInTheFileAfterALoadAndOnPaper)
{
    const EndCase& c = GetParam();
    SCOPED_TRACE(c.what);
    showPage();
    const QString noSupplyLine
        = QStringLiteral("CTrends pressure full scale not read: the supply trend gets no points");
    const qsizetype noSupplyLinesBefore = logTexts().filter(noSupplyLine).size();
    SimFaults& faults = SimTestHooks::faults(device());
    switch (c.end) {
    case End::RetrievedToItsEnd:
        retrieve(92);
        break;
    case End::Stopped:
        retrieve(37);
        click(C::StopButton);
        clock().advance(C::RowMs);
        break;
    case End::PageLeft:
        retrieve(37);
        tree().SelectItem(tree().itemForCode(DashboardCode));
        clock().advance(10000);
        tree().SelectItem(tree().itemForCode(TrendsCode));
        clock().advance(1000);
        break;
    case End::DayRowsAnsweredWithoutData:
    case End::RowsUnanswered:
        retrieve(30);
        // A reply of its header and the row index alone.
        faults.inject(c.end == End::RowsUnanswered ? SimFault::NoResponse : SimFault::ShortReply, 2, 181, 5);
        clock().advance(62 * C::RowMs);
        break;
    case End::FullScaleUnanswered:
        device().setMiscLong(0x69, 15000);
        faults.injectOnMiscLong(SimFault::NoResponse, 1, 0x69);
        retrieve(92);
        break;
    case End::DeviceNeverReadyAfterAnEarlierRetrieval:
        retrieve(92);
        ASSERT_EQ(text(C::RowCounter), QStringLiteral("91"));
        device().holdTrendState(5);
        retrieve();
        clock().advance(10000);
        click(C::StopButton);
        break;
    }
    faults.clear();
    ASSERT_FALSE(enabled(C::StopButton));
    EXPECT_EQ(text(C::RowCounter), QString::fromLatin1(c.counter));
    const std::map<std::pair<int, QString>, Points> retrieved = shown();
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(xs(p, "Position"), c.positionXs[p]) << "plot " << p;
        EXPECT_EQ(xs(p, "Supply"), c.supply ? c.positionXs[p] : std::vector<double> {}) << "plot " << p;
        // Only the rows lost hold no value: days 7 and 8.
        const bool gap = c.end == End::DayRowsAnsweredWithoutData || c.end == End::RowsUnanswered;
        const std::vector<double> positions = ys(p, "Position");
        for (size_t k = 0; k < positions.size(); ++k)
            EXPECT_EQ(std::isnan(positions[k]), gap && p == 1 && (k == 6 || k == 7)) << "plot " << p << " point " << k;
    }
    EXPECT_EQ(logTexts().filter(noSupplyLine).size() - noSupplyLinesBefore, c.end == End::FullScaleUnanswered ? 1 : 0);
    if (c.end == End::DeviceNeverReadyAfterAnEarlierRetrieval) {
        // A retrieval that drew no row is no result, as before any.
        prompts().answerMessage(
            Prompts::IdOk, QStringLiteral("There is no result to print. Retrieve the trends or load a file first."));
        click(C::PrintReportButton);
        prompts().answerMessage(
            Prompts::IdOk, QStringLiteral("There is no result to save. Retrieve the trends or load a file first."));
        click(C::SaveButton);
        EXPECT_EQ(prompts().pendingAnswers(), 0);
        return;
    }
    const std::vector<QImage> retrievedPictures = printedPictures(tempPath(QStringLiteral("retrieved.pdf")));
    const QString file = tempPath(QStringLiteral("ended.trd"));
    prompts().answerFile(file, QStringLiteral("Save Trends Results As"));
    click(C::SaveButton);

    // Another retrieval over it, then the file.
    device().releaseTrendState();
    retrieve(5);
    click(C::StopButton);
    clock().advance(C::RowMs);
    prompts().answerFile(file, QStringLiteral("Open Trends Results"));
    click(C::LoadButton);
    ASSERT_TRUE(trends().FileLoaded);
    EXPECT_EQ(text(C::RowCounter), QString::fromLatin1(c.counter));
    EXPECT_EQ(shown(), retrieved);
    const std::vector<QImage> loadedPictures = printedPictures(tempPath(QStringLiteral("loaded.pdf")));
    for (size_t p = 0; p < 4; ++p) {
        ASSERT_FALSE(retrievedPictures[p].isNull()) << p;
        EXPECT_EQ(ReportPictures::distance(loadedPictures[p], retrievedPictures[p]), 0.0) << "picture " << p;
    }
    EXPECT_EQ(prompts().pendingAnswers(), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryEnd, TrendsRetrievalOfEachEnd, ::testing::ValuesIn(TrendsRetrievalOfEachEnd::cases()),
    [](const ::testing::TestParamInfo<EndCase>& info) { return rowName(info.param.what); });

} // namespace

namespace
{

// The device moves on to its next row on every read it hears: a row whose
// reply is lost, cut short or taken by another command's echo is gone, and
// the next answer is the row after it. Rows 30 and 31 (days 7 and 8) go that
// way; the page shows them as no value at their own days, never as 0, as the
// day before or shifted by one, and so does the file, a Load of it and the
// printed picture. The valve stands at 50 %: row i's command is
// 50 + 8 sin(0.7 i) and its position 0.2 % below.
struct LostRowFault {
    const char* name;
    SimFault fault;
};
const LostRowFault LostRowFaults[] = { { "no reply", SimFault::NoResponse },
    { "a reply cut short", SimFault::ShortReply }, { "a reply naming another command", SimFault::WrongEcho } };

class TrendsRowsLostOnTheWay : public TrendsRetrievalEndsTest, public ::testing::WithParamInterface<LostRowFault>
{
};

TEST_P(TrendsRowsLostOnTheWay, RowsLostOnTheWayAreNoValueAtTheirOwnDaysThroughSaveLoadAndPrint)
{
    // Days 5 to 10: rows 28 to 33.
    const struct {
        int day;
        double command, position; // NaN: no value
    } expected[] = {
        { 5, 55.46, 55.26 },
        { 6, 57.94, 57.74 },
        { 7, NAN, NAN },
        { 8, NAN, NAN },
        { 9, 46.82, 46.62 },
        { 10, 42.84, 42.64 },
    };
    // A channel by name: the days plot's own signals ("Command"), or the
    // copies the 24-hours plot keeps of them ("30Cmd").
    using Lookup = std::function<IPlotChannelPtr(const QString&)>;
    const auto check = [&](const Lookup& channelOf, std::initializer_list<const char*> names, const char* where) {
        SCOPED_TRACE(where);
        for (const char* name : names) {
            const bool command = QLatin1String(name) == QLatin1String("Command") || QLatin1String(name) == QLatin1String("30Cmd");
            const IPlotChannelPtr c = channelOf(QString::fromLatin1(name));
            ASSERT_TRUE(c) << name;
            ASSERT_EQ(c->data().xs, wholeNumbers(1, 30)) << name;
            for (const auto& e : expected) {
                const double value = command ? e.command : e.position;
                const double shown = c->data().ys[size_t(e.day - 1)];
                if (std::isnan(value))
                    EXPECT_TRUE(std::isnan(shown)) << name << " day " << e.day << " holds " << shown;
                else
                    EXPECT_NEAR(shown, value, 1e-9) << name << " day " << e.day;
            }
        }
    };
    const std::initializer_list<const char*> all = { "Command", "Position", "30Cmd", "30Posn" };
    const LostRowFault& f = GetParam();
    SCOPED_TRACE(f.name);
    showPage();
    retrieve(30);
    SimTestHooks::faults(device()).inject(f.fault, 2, 181);
    clock().advance(62 * C::RowMs);
    ASSERT_FALSE(enabled(C::StopButton));
    EXPECT_EQ(text(C::RowCounter), QStringLiteral("89"));
    // The days plot for the signals, the 24-hours plot for the copies.
    const Lookup shownChannel = [this](const QString& name) {
        return plot(name.startsWith(QLatin1String("30")) ? 0 : 1).ChannelByName(name);
    };
    check(shownChannel, all, "on the page");

    // On paper: the days' Position alone, broken at days 7 and 8. Drawn
    // straight across them, or through the values the device had there,
    // it prints otherwise.
    if (f.fault == SimFault::NoResponse) {
        click(C::PositionButton);
        const QImage printed = printedPictures(tempPath(QStringLiteral("gap.pdf")))[1];
        ASSERT_FALSE(printed.isNull());
        PlotChannel& days = channel(1, QStringLiteral("Position"));
        const std::vector<double> daysXs = days.data().xs;
        const std::vector<double> daysYs = days.data().ys;
        // The days' Position redrawn from (day, value) points, and printed.
        const auto printWith = [&](const std::vector<std::pair<double, double>>& points, const char* name) {
            days.Clear();
            for (const auto& [x, y] : points)
                days.AddXY(x, y);
            return printedPictures(tempPath(QString::fromLatin1(name)))[1];
        };
        std::vector<std::pair<double, double>> kept, across, filled;
        for (size_t k = 0; k < daysXs.size(); ++k) {
            kept.emplace_back(daysXs[k], daysYs[k]);
            if (!std::isnan(daysYs[k]))
                across.emplace_back(daysXs[k], daysYs[k]);
            filled.emplace_back(daysXs[k], daysXs[k] == 7 ? 56.49 : daysXs[k] == 8 ? 52.10 : daysYs[k]);
        }
        const QImage acrossPicture = printWith(across, "across.pdf");
        const QImage filledPicture = printWith(filled, "filled.pdf");
        const QImage again = printWith(kept, "again.pdf");
        EXPECT_GT(ReportPictures::distance(printed, acrossPicture), 0.0);
        EXPECT_GT(ReportPictures::distance(printed, filledPicture), 0.0);
        EXPECT_EQ(ReportPictures::distance(printed, again), 0.0);
        click(C::SelectAllButton);
    }

    const QString file = tempPath(QStringLiteral("lostrows.trd"));
    prompts().answerFile(file, QStringLiteral("Save Trends Results As"));
    click(C::SaveButton);
    {
        // The file is the 24-hours plot's: its days are the copies.
        Plot saved;
        saved.LoadDataFile(file);
        check([&](const QString& name) { return saved.ChannelByName(name); }, { "30Cmd", "30Posn" }, "in the file");
    }

    m_app.reset();
    SimTestHooks::reset();
    showPage();
    prompts().answerFile(file, QStringLiteral("Open Trends Results"));
    click(C::LoadButton);
    ASSERT_TRUE(trends().FileLoaded);
    EXPECT_EQ(text(C::RowCounter), QStringLiteral("89"));
    check(shownChannel, all, "loaded");
}

INSTANTIATE_TEST_SUITE_P(EachWayLost, TrendsRowsLostOnTheWay, ::testing::ValuesIn(LostRowFaults),
    [](const ::testing::TestParamInfo<LostRowFault>& info) { return rowName(info.param.name); });

} // namespace

namespace
{

// Rows lost at the start (rows 0 and 1: hours 1 and 2), on the way (rows 30
// and 31: days 7 and 8) and at the very end (rows 89 and 90: years 24 and
// 25, which no later row follows). The page says so as it goes and at the
// end, each lost row is a point with no value at its own place, and the file,
// a Load of it and the printed picture keep them so.
TEST_F(TrendsRetrievalEndsTest, RowsLostAtTheStartOnTheWayAndAtTheEndAreToldAndStandAsNoValueAtTheirPlaces)
{
    const QString PointsText = QStringLiteral("of 91 points acquired");
    showPage();
    SimFaults& faults = SimTestHooks::faults(device());
    retrieve();
    faults.inject(SimFault::NoResponse, 2, 181);
    clock().advance(C::RowMs);
    EXPECT_EQ(text(C::LostRowsText), QStringLiteral("Retrieving: 1 row lost (gaps)"));
    clock().advance(29 * C::RowMs);
    EXPECT_EQ(text(C::LostRowsText), QStringLiteral("Retrieving: 2 rows lost (gaps)"));
    faults.inject(SimFault::ShortReply, 2, 181, 5);
    clock().advance(59 * C::RowMs);
    EXPECT_EQ(text(C::LostRowsText), QStringLiteral("Retrieving: 4 rows lost (gaps)"));
    faults.inject(SimFault::WrongEcho, 2, 181);
    clock().advance(2 * C::RowMs);
    EXPECT_EQ(text(C::LostRowsText), QStringLiteral("Retrieving: 6 rows lost (gaps)"));
    ASSERT_TRUE(enabled(C::StopButton)) << "the 91 rows are asked for, the end comes on the next tick";
    clock().advance(C::RowMs);
    ASSERT_FALSE(enabled(C::StopButton));
    EXPECT_EQ(text(C::LostRowsText), QStringLiteral("Completed: 6 rows lost (gaps)"));
    EXPECT_EQ(text(C::PointsCaption), PointsText);
    EXPECT_EQ(text(C::RowCounter), QStringLiteral("85"));

    // Each plot's Position: every place there, the lost ones with no value.
    const std::vector<double> places[4] = { wholeNumbers(1, 24), wholeNumbers(1, 30), wholeNumbers(1, 12),
        wholeNumbers(1, 25) };
    const std::vector<int> lost[4] = { { 1, 2 }, { 7, 8 }, {}, { 24, 25 } };
    const auto checkLost = [&](const std::function<std::vector<double>(int)>& xsOf,
                               const std::function<std::vector<double>(int)>& ysOf, const char* where) {
        SCOPED_TRACE(where);
        for (int p = 0; p < 4; ++p) {
            ASSERT_EQ(xsOf(p), places[p]) << "plot " << p;
            const std::vector<double> values = ysOf(p);
            for (size_t k = 0; k < values.size(); ++k) {
                const bool gone = std::find(lost[p].begin(), lost[p].end(), int(k + 1)) != lost[p].end();
                EXPECT_EQ(std::isnan(values[k]), gone) << "plot " << p << " place " << k + 1;
            }
        }
    };
    checkLost([this](int p) { return xs(p, "Position"); }, [this](int p) { return ys(p, "Position"); }, "on the page");

    // On paper: the years' Position ends at year 23. Run on to year 25 with
    // the last value read, it prints otherwise.
    click(C::PositionButton);
    const QImage printed = printedPictures(tempPath(QStringLiteral("end_lost.pdf")))[3];
    ASSERT_FALSE(printed.isNull());
    {
        PlotChannel& years = channel(3, QStringLiteral("Position"));
        const std::vector<double> kept = years.data().ys;
        years.Clear();
        for (size_t k = 0; k < kept.size(); ++k)
            years.AddXY(double(k + 1), k >= 23 ? kept[22] : kept[k]);
        const QImage filled = printedPictures(tempPath(QStringLiteral("end_filled.pdf")))[3];
        EXPECT_GT(ReportPictures::distance(printed, filled), 0.0);
        years.Clear();
        for (size_t k = 0; k < kept.size(); ++k)
            years.AddXY(double(k + 1), kept[k]);
    }

    const QString file = tempPath(QStringLiteral("lost_at_the_ends.trd"));
    prompts().answerFile(file, QStringLiteral("Save Trends Results As"));
    click(C::SaveButton);
    {
        // The file is the 24-hours plot's: its longer periods are the copies.
        Plot saved;
        saved.LoadDataFile(file);
        const char* copies[4] = { "Position", "30Posn", "12Posn", "25Posn" };
        checkLost([&](int p) { return saved.ChannelByName(QString::fromLatin1(copies[p]))->data().xs; },
            [&](int p) { return saved.ChannelByName(QString::fromLatin1(copies[p]))->data().ys; }, "in the file");
    }

    m_app.reset();
    SimTestHooks::reset();
    showPage();
    prompts().answerFile(file, QStringLiteral("Open Trends Results"));
    click(C::LoadButton);
    ASSERT_TRUE(trends().FileLoaded);
    EXPECT_EQ(text(C::RowCounter), QStringLiteral("85"));
    EXPECT_EQ(text(C::LostRowsText), QString());
    checkLost([this](int p) { return xs(p, "Position"); }, [this](int p) { return ys(p, "Position"); }, "loaded");
    click(C::PositionButton);
    const QImage loaded = printedPictures(tempPath(QStringLiteral("end_loaded.pdf")))[3];
    EXPECT_EQ(ReportPictures::distance(loaded, printed), 0.0);
    EXPECT_EQ(prompts().pendingAnswers(), 0);
}

TEST_F(TrendsRetrievalEndsTest, AStoppedRetrievalTellsItsLossesAndMarksTheRowsItsLastReadsLostAndOneWithoutLossesSaysNothing)
{
    struct Case {
        const char* what;
        int lostReads; // the last reads before Stop
        const char* told;
        std::vector<double> hoursXs;
        std::vector<int> noValueAt;
    };
    const Case cases[] = {
        { "two last reads lost", 2, "Stopped: 2 rows lost (gaps)", wholeNumbers(1, 12), { 11, 12 } },
        { "the last read lost", 1, "Stopped: 1 row lost (gaps)", wholeNumbers(1, 12), { 12 } },
        { "none lost", 0, "", wholeNumbers(1, 12), {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showPage();
        retrieve(12 - c.lostReads);
        if (c.lostReads)
            SimTestHooks::faults(device()).inject(SimFault::NoResponse, c.lostReads, 181);
        clock().advance(c.lostReads * C::RowMs);
        click(C::StopButton);
        clock().advance(C::RowMs);
        ASSERT_FALSE(enabled(C::StopButton));
        EXPECT_EQ(text(C::LostRowsText), QString::fromLatin1(c.told));
        EXPECT_EQ(text(C::PointsCaption), QStringLiteral("of 91 points acquired"));
        EXPECT_EQ(text(C::ProgressCaption), QStringLiteral("Data Acquisition Progress:"));
        EXPECT_EQ(xs(0, "Position"), c.hoursXs);
        const std::vector<double> values = ys(0, "Position");
        for (size_t k = 0; k < values.size(); ++k) {
            const bool gone = std::find(c.noValueAt.begin(), c.noValueAt.end(), int(k + 1)) != c.noValueAt.end();
            EXPECT_EQ(std::isnan(values[k]), gone) << "hour " << k + 1;
        }
        // The next retrieval starts with nothing told.
        retrieve(1);
        EXPECT_EQ(text(C::LostRowsText), QString());
        click(C::StopButton);
        clock().advance(C::RowMs);
        m_app.reset();
        SimTestHooks::reset();
    }
}

} // namespace
