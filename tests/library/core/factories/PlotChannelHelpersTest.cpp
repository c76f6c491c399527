#include "SwTest.h"

#include "core/ModuleStateGuard.h"
#include "core/PlotChannelHelpers.h"

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace
{

struct Point {
    double x;
    double y;
    // A point with no value (a lost sample, a break) equals another such.
    bool operator==(const Point& other) const { return same(x, other.x) && same(y, other.y); }
    static bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
};

void PrintTo(const Point& point, std::ostream* os)
{
    *os << "(" << point.x << ", " << point.y << ")";
}

constexpr double Gap = std::numeric_limits<double>::quiet_NaN();

std::vector<Point> pointsOf(const PlotChannel& channel)
{
    std::vector<Point> points;
    for (int i = 0; i < channel.Count(); ++i)
        points.push_back({ channel.GetX(i), channel.GetY(i) });
    return points;
}

std::vector<int> markedOf(const PlotChannel& channel)
{
    std::vector<int> marked;
    for (int i = 0; i < channel.Count(); ++i)
        if (channel.GetPointMarked(i))
            marked.push_back(i);
    return marked;
}

// Expects ComError with the invalid-pointer code from `call`, and the
// caller's module state back afterwards.
void expectInvalidPointer(const std::function<void()>& call)
{
    try {
        call();
        ADD_FAILURE() << "no error raised";
    } catch (const ComError& error) {
        EXPECT_EQ(error.code(), ComError::InvalidPointer);
    }
    EXPECT_EQ(ModuleStateGuard::current(), ModuleStateGuard::Module::Program);
}

// A scratch plot and a compare plot of each kind, with channels named as the
// compare loaders name them.
class PlotChannelHelpersTest : public SwTest
{
protected:
    void SetUp() override
    {
        SwTest::SetUp();
        for (Plot* plot : { static_cast<Plot*>(&m_scratch), static_cast<Plot*>(&m_compare),
                 static_cast<Plot*>(&m_xyScratch), static_cast<Plot*>(&m_xyCompare) }) {
            for (const char* name : { "Position", "Pressure", "Position2", "PositionDiff" }) {
                plot->AddChannel();
                plot->Channel(plot->ChannelCount() - 1)->SetName(QString::fromLatin1(name));
            }
        }
    }

    static void fill(Plot& plot, const char* name, const std::vector<Point>& points)
    {
        const IPlotChannelPtr channel = plot.ChannelByName(QString::fromLatin1(name));
        channel->Clear();
        for (const Point& point : points)
            channel->AddXY(point.x, point.y);
    }

    static std::vector<Point> ramp(int count, double offset = 0.0)
    {
        std::vector<Point> points;
        for (int i = 0; i < count; ++i)
            points.push_back({ i * 0.5, i * 2.0 + offset });
        return points;
    }

    static const PlotChannel& channel(const Plot& plot, const char* name)
    {
        return *plot.ChannelByName(QString::fromLatin1(name));
    }

    // The compare plots of both kinds.
    std::vector<Plot*> comparePlots() { return { &m_compare, &m_xyCompare }; }

    IPlotPtr scratch() { return IPlotPtr(&m_scratch); }
    IPlotPtr compare() { return IPlotPtr(&m_compare); }
    IXYPlotPtr xyScratch() { return IXYPlotPtr(&m_xyScratch); }
    IXYPlotPtr xyCompare() { return IXYPlotPtr(&m_xyCompare); }

    Plot m_scratch;
    Plot m_compare;
    XYPlot m_xyScratch;
    XYPlot m_xyCompare;
};

TEST_F(PlotChannelHelpersTest, LookupFindsTheChannelOrGivesNullForAnUnknownName)
{
    EXPECT_EQ(GetDispatchDriverIPlotXChannelByName(scratch(), "Pressure").get(), m_scratch.Channel(1).get());
    EXPECT_EQ(GetDispatchDriverIXYPlotXChannelByName(xyScratch(), "Pressure").get(), m_xyScratch.Channel(1).get());
    EXPECT_EQ(GetDispatchDriverIPlotXChannelByName(scratch(), "Port1"), nullptr);
    EXPECT_EQ(GetDispatchDriverIXYPlotXChannelByName(xyScratch(), AutoString()), nullptr);
    expectInvalidPointer([] { GetDispatchDriverIPlotXChannelByName(IPlotPtr(), "Position"); });
}

TEST_F(PlotChannelHelpersTest, ThePlotCopyReplacesAndTheXYCopyAppends)
{
    fill(m_scratch, "Position", ramp(4));
    fill(m_xyScratch, "Position", ramp(4));
    for (int copy = 0; copy < 2; ++copy) {
        LoadChannel("Position", "Position2", true, scratch(), compare());
        LoadChannel("Position", "Position2", true, xyScratch(), xyCompare());
    }
    EXPECT_EQ(pointsOf(channel(m_compare, "Position2")), ramp(4));
    std::vector<Point> twice = ramp(4);
    twice.insert(twice.end(), twice.begin(), twice.end());
    EXPECT_EQ(pointsOf(channel(m_xyCompare, "Position2")), twice);
    EXPECT_EQ(pointsOf(channel(m_scratch, "Position")), ramp(4));
    EXPECT_TRUE(markedOf(channel(m_compare, "Position2")).empty());
}

TEST_F(PlotChannelHelpersTest, TheVisibleFlagShowsOrHidesTraceAndLegendAlsoForAnEmptyCopy)
{
    for (bool visible : { false, true }) {
        SCOPED_TRACE(visible);
        fill(m_compare, "Position2", ramp(3));
        LoadChannel("Pressure", "Position2", visible, scratch(), compare());
        const PlotChannel& destination = channel(m_compare, "Position2");
        EXPECT_EQ(destination.Count(), 0);
        EXPECT_EQ(destination.GetVisible(), visible);
        EXPECT_EQ(destination.GetLegendVisible(), visible);
    }
}

TEST_F(PlotChannelHelpersTest, TheMarkedCopyMarksEveryNthPoint)
{
    struct Case {
        int spacing;
        std::vector<int> marked;
    } cases[] = {
        { 3, { 0, 3, 6, 9 } },
        { 1, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 } },
        { 25, { 0 } },
        // A spacing below 1 marks every point.
        { 0, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 } },
        { -4, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 } },
    };
    fill(m_scratch, "Position", ramp(10));
    fill(m_xyScratch, "Position", ramp(10));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spacing);
        fill(m_xyCompare, "Position2", ramp(2, 99.0));
        LoadChannel("Position", "Position2", c.spacing, true, scratch(), compare());
        LoadChannel("Position", "Position2", c.spacing, false, xyScratch(), xyCompare());
        for (const PlotChannel* destination :
            { &channel(m_compare, "Position2"), &channel(m_xyCompare, "Position2") }) {
            // Both forms replace what the destination held.
            EXPECT_EQ(pointsOf(*destination), ramp(10));
            EXPECT_EQ(markedOf(*destination), c.marked);
            EXPECT_TRUE(destination->GetMarkersVisible());
        }
        EXPECT_FALSE(channel(m_xyCompare, "Position2").GetVisible());
    }
}

TEST_F(PlotChannelHelpersTest, AChannelCopiedOntoItselfKeepsItsPointsAndEnds)
{
    fill(m_scratch, "Position", ramp(5));
    fill(m_xyScratch, "Position", ramp(5));
    LoadChannel("Position", "Position", true, scratch(), scratch());
    LoadChannel("Position", "Position", 2, true, scratch(), scratch());
    LoadChannel("Position", "Position", true, xyScratch(), xyScratch());
    EXPECT_EQ(pointsOf(channel(m_scratch, "Position")), ramp(5));
    EXPECT_EQ(markedOf(channel(m_scratch, "Position")), (std::vector<int> { 0, 2, 4 }));
    EXPECT_EQ(channel(m_xyScratch, "Position").Count(), 10);
}

TEST_F(PlotChannelHelpersTest, AnUnknownNameRaisesBeforeAnyChannelChanges)
{
    fill(m_scratch, "Position", ramp(3));
    fill(m_compare, "Position2", ramp(4));
    fill(m_compare, "PositionDiff", ramp(2));
    expectInvalidPointer([this] { LoadChannel("Port1", "Position2", true, scratch(), compare()); });
    expectInvalidPointer([this] { LoadChannel("Position", "Port1", 3, true, xyScratch(), xyCompare()); });
    expectInvalidPointer([this] { LoadDiffChannel("Position", "Port1", "PositionDiff", 3, true, compare()); });
    expectInvalidPointer([this] { OnCheckBoxChanged(compare(), "Port1", false); });
    expectInvalidPointer([] { LoadChannel("Position", "Position2", true, IPlotPtr(), IPlotPtr()); });
    EXPECT_EQ(pointsOf(channel(m_compare, "Position2")), ramp(4));
    EXPECT_EQ(pointsOf(channel(m_compare, "PositionDiff")), ramp(2));
}

TEST_F(PlotChannelHelpersTest, TheDifferenceOfEqualChannelsIsZeroAtEveryXOfTheFirst)
{
    fill(m_compare, "Position", ramp(7));
    fill(m_compare, "Position2", ramp(7));
    fill(m_compare, "PositionDiff", ramp(3, 50.0));
    LoadDiffChannel("Position", "Position2", "PositionDiff", 3, true, compare());
    const PlotChannel& difference = channel(m_compare, "PositionDiff");
    std::vector<Point> zeros;
    for (const Point& point : ramp(7))
        zeros.push_back({ point.x, 0.0 });
    EXPECT_EQ(pointsOf(difference), zeros);
    EXPECT_EQ(markedOf(difference), (std::vector<int> { 0, 3, 6 }));
    EXPECT_TRUE(difference.GetMarkersVisible());
    EXPECT_TRUE(difference.GetVisible());
    EXPECT_TRUE(difference.GetLegendVisible());
}

// Two files of different lengths compare over the points both hold, whichever
// is shorter and in both plot kinds.
TEST_F(PlotChannelHelpersTest, TheDifferenceOfChannelsOfDifferentLengthsStopsAtTheShorter)
{
    // File 2 lies 1 above file 1: its difference, file 2 less file 1, is 1.
    const std::vector<Point> expected = { { 0.0, 1.0 }, { 0.5, 1.0 }, { 1.0, 1.0 } };
    for (bool secondShorter : { true, false }) {
        SCOPED_TRACE(secondShorter);
        for (Plot* plot : comparePlots()) {
            fill(*plot, "Position", ramp(secondShorter ? 5 : 3));
            fill(*plot, "Position2", ramp(secondShorter ? 3 : 5, 1.0));
        }
        LoadDiffChannel("Position", "Position2", "PositionDiff", 1, false, compare());
        LoadDiffChannel("Position", "Position2", "PositionDiff", 1, false, xyCompare());
        for (const Plot* plot : comparePlots()) {
            EXPECT_EQ(pointsOf(channel(*plot, "PositionDiff")), expected);
            EXPECT_FALSE(channel(*plot, "PositionDiff").GetVisible());
        }
    }
}

// A difference compares the two files at the same x: file 2 is read between
// its neighbouring points at each x of file 1 that it reaches, in both plot
// kinds, and the difference's own points are marked every N-th.
TEST_F(PlotChannelHelpersTest, TheDifferenceReadsTheSecondAtEachXOfTheFirstBetweenItsNeighbouringPoints)
{
    const struct {
        const char* what;
        std::vector<Point> first;
        std::vector<Point> second;
        int markerSpacing;
        std::vector<Point> difference;
        std::vector<int> marked;
    } cases[] = {
        // Time: file 2 sampled half a second later and ending a second
        // earlier; y = 10 t in file 1, 10 t + 5 in file 2.
        { "sampled at other times, starting later and ending earlier",
            { { 0, 0 }, { 1, 10 }, { 2, 20 }, { 3, 30 }, { 4, 40 } },
            { { 0.5, 10 }, { 1.5, 20 }, { 2.5, 30 }, { 3.5, 40 } }, 2, { { 1, 5 }, { 2, 5 }, { 3, 5 } }, { 0, 2 } },
        // A closing branch: x falls. 65 lies a quarter of the way from 70
        // to 50, 35 three quarters of the way from 50 to 30.
        { "x falling, read between and on file 2's points", { { 65, 0 }, { 50, 0 }, { 35, 1 }, { 25, 0 } },
            { { 70, 0 }, { 50, 10 }, { 30, 30 } }, 1, { { 65, 2.5 }, { 50, 10 }, { 35, 24 } }, { 0, 1, 2 } },
        // Out to 20 and back: the way back is read on file 2's way back,
        // not where file 2 passed 10 on its way out.
        { "a curve that turns", { { 0, 0 }, { 10, 0 }, { 20, 0 }, { 10, 0 }, { 0, 0 } },
            { { 5, 1 }, { 15, 2 }, { 25, 3 }, { 15, 4 }, { 5, 5 } }, 1, { { 10, 1.5 }, { 20, 2.5 }, { 10, 4.5 } },
            { 0, 1, 2 } },
        // A hold: both files stand at x = 1 for three points, each paired
        // with file 2's own.
        { "the same x point for point, held", { { 0, 0 }, { 1, 1 }, { 1, 2 }, { 1, 3 }, { 2, 4 } },
            { { 0, 10 }, { 1, 12 }, { 1, 14 }, { 1, 16 }, { 2, 18 } }, 3,
            { { 0, 10 }, { 1, 11 }, { 1, 12 }, { 1, 13 }, { 2, 14 } }, { 0, 3 } },
        // File 1 out from 0 to 20 and back, file 2 out from 5 to 25 and back
        // to -5, its y telling its passes apart (1 to 3 out, 4 to 6 back).
        // File 1's way out pairs with file 2's way out, its way back with
        // file 2's way back; its start, short of file 2's way out, pairs with
        // nothing, though file 2's way back passes it. At its turn (20) file
        // 1 is halfway along, as file 2 is on its way back at 20.
        { "a curve that turns where file 2 comes back further than it started",
            { { 0, 0 }, { 5, 0 }, { 10, 0 }, { 15, 0 }, { 20, 0 }, { 15, 0 }, { 10, 0 }, { 5, 0 }, { 0, 0 } },
            { { 5, 1 }, { 15, 2 }, { 25, 3 }, { 15, 4 }, { 5, 5 }, { -5, 6 } }, 1,
            { { 5, 1 }, { 10, 1.5 }, { 15, 2 }, { 20, 3.5 }, { 15, 4 }, { 10, 4.5 }, { 5, 5 }, { 0, 5.5 } },
            { 0, 1, 2, 3, 4, 5, 6, 7 } },
        // Positions in half steps that step back on the way out and forward
        // on the way back; file 2 starts above file 1 and comes back below
        // it. Out, file 2's y is its x; back, it is 20 less its x. File 1's
        // turn (5) lies nearer file 2's way back.
        { "a noisy curve that turns",
            { { 0, 0 }, { 2, 0 }, { 1.5, 0 }, { 4, 0 }, { 5, 0 }, { 4, 0 }, { 4.5, 0 }, { 2, 0 }, { 0, 0 } },
            { { 0.5, 0.5 }, { 3, 3 }, { 5.5, 5.5 }, { 8.5, 8.5 }, { 5.5, 14.5 }, { 3, 17 }, { 0.5, 19.5 }, { -1, 21 } },
            1, { { 2, 2 }, { 1.5, 1.5 }, { 4, 4 }, { 5, 15 }, { 4, 16 }, { 4.5, 15.5 }, { 2, 18 }, { 0, 20 } },
            { 0, 1, 2, 3, 4, 5, 6, 7 } },
        // A sample lost in file 1, then one lost in file 2 (as a run keeps
        // a lost sample against position: no x, no y): the difference breaks
        // there rather than joining its neighbours; the break is not marked.
        { "a sample lost in file 1", { { 0, 0 }, { 1, 0 }, { Gap, Gap }, { 3, 0 }, { 4, 0 } },
            { { 0, 7 }, { 1, 7 }, { 2, 7 }, { 3, 7 }, { 4, 7 } }, 2, { { 0, 7 }, { 1, 7 }, { Gap, Gap }, { 3, 7 }, { 4, 7 } },
            { 0, 3 } },
        { "a sample lost in file 2", { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 0 }, { 4, 0 } },
            { { 0, 7 }, { 1, 7 }, { Gap, Gap }, { 3, 7 }, { 4, 7 } }, 1, { { 0, 7 }, { 1, 7 }, { Gap, Gap }, { 3, 7 }, { 4, 7 } },
            { 0, 1, 3, 4 } },
        // Out to 4 and back, file 2 out only to 2, where it turns: its turn
        // pairs with file 1's way out, and nothing of file 2 lies where file
        // 1 goes beyond 2 and comes back to it. The way out's last pair is
        // not joined to the way back's first.
        { "file 2 turning short of file 1", { { 0, 0 }, { 2, 0 }, { 4, 0 }, { 2, 0 }, { 0, 0 } },
            { { 0, 1 }, { 2, 2 }, { 0, 3 } }, 1, { { 0, 1 }, { 2, 2 }, { Gap, Gap }, { 0, 3 } }, { 0, 1, 3 } },
        { "file 2 never reaching file 1", { { 0, 0 }, { 1, 0 } }, { { 2, 0 }, { 3, 0 } }, 1, {}, {} },
        { "file 2 empty", { { 0, 0 }, { 1, 0 } }, {}, 1, {}, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (Plot* plot : comparePlots()) {
            fill(*plot, "Position", c.first);
            fill(*plot, "Position2", c.second);
            fill(*plot, "PositionDiff", ramp(9));
        }
        LoadDiffChannel("Position", "Position2", "PositionDiff", c.markerSpacing, true, compare());
        LoadDiffChannel("Position", "Position2", "PositionDiff", c.markerSpacing, true, xyCompare());
        for (const Plot* plot : comparePlots()) {
            EXPECT_EQ(pointsOf(channel(*plot, "PositionDiff")), c.difference);
            EXPECT_EQ(markedOf(channel(*plot, "PositionDiff")), c.marked);
        }
    }
}

TEST_F(PlotChannelHelpersTest, TheCheckBoxShowsAndHidesTraceAndLegend)
{
    for (bool show : { false, true }) {
        OnCheckBoxChanged(compare(), "Pressure", show);
        OnCheckBoxChanged(xyCompare(), "Pressure", show);
        for (const Plot* plot : comparePlots()) {
            EXPECT_EQ(channel(*plot, "Pressure").GetVisible(), show);
            EXPECT_EQ(channel(*plot, "Pressure").GetLegendVisible(), show);
        }
    }
    EXPECT_EQ(ModuleStateGuard::current(), ModuleStateGuard::Module::Program);
}

} // namespace

namespace
{

TEST_F(PlotChannelHelpersTest, ADifferenceIsNoMatterOfSpanWhenEitherFileHoldsNoPointOfTheSignal)
{
    const struct {
        const char* what;
        std::vector<Point> first, second, difference;
        DifferenceSpan span;
    } cases[] = {
        { "both files, a difference drawn", ramp(3), ramp(3), ramp(3), DifferenceSpan::Drawn },
        { "both files, no difference", ramp(3), ramp(3), {}, DifferenceSpan::NoSharedSpan },
        { "file 2 without the signal", ramp(3), {}, {}, DifferenceSpan::NoSignal },
        { "file 1 without the signal", {}, ramp(3), {}, DifferenceSpan::NoSignal },
    };
    for (Plot* plot : comparePlots()) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            fill(*plot, "Position", c.first);
            fill(*plot, "Position2", c.second);
            fill(*plot, "PositionDiff", c.difference);
            const DifferenceSpan span = plot == &m_compare
                ? DifferenceSpanOf(AutoString("Position"), AutoString("Position2"), AutoString("PositionDiff"), compare())
                : DifferenceSpanOf(
                      AutoString("Position"), AutoString("Position2"), AutoString("PositionDiff"), xyCompare());
            EXPECT_EQ(span, c.span);
        }
    }
}

} // namespace
