#include "core/PlotChannelHelpers.h"

#include "automation/ComError.h"
#include "core/ModuleStateGuard.h"

#include <QMetaObject>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace
{

enum class Copy { Replace, Append };

template <class Channel, class PlotPtr> InterfacePtr<Channel> channelByName(const PlotPtr& plot, const AutoString& name)
{
    ModuleStateGuard moduleState;
    QObject* found = nullptr;
    if (!QMetaObject::invokeMethod(plot.checked(), "GetChannelByName", Qt::DirectConnection,
            Q_RETURN_ARG(QObject*, found), Q_ARG(QString, name.toQString())))
        throw ComError(ComError::Failure, QStringLiteral("The plot cannot look up channels by name"));
    return InterfacePtr<Channel>(qobject_cast<Channel*>(found));
}

IPlotChannelPtr lookUp(const IPlotPtr& plot, const AutoString& name)
{
    return GetDispatchDriverIPlotXChannelByName(plot, name);
}

IXYPlotChannelPtr lookUp(const IXYPlotPtr& plot, const AutoString& name)
{
    return GetDispatchDriverIXYPlotXChannelByName(plot, name);
}

// A spacing below 1 would divide by zero; it marks every point instead.
int spacingOf(int markerSpacing)
{
    return std::max(markerSpacing, 1);
}

// Trace and legend entry go together.
void show(PlotChannel& channel, bool visible)
{
    channel.SetVisible(visible);
    channel.SetLegendVisible(visible);
}

// Adds the source's points to the destination; with a spacing, marks every
// point whose index is a multiple of it.
void appendPoints(const PlotChannel& source, PlotChannel& destination, int markerSpacing)
{
    for (int i = 0; i < source.Count(); ++i) {
        const int added = destination.AddXY(source.GetX(i), source.GetY(i));
        if (markerSpacing > 0 && i % markerSpacing == 0)
            destination.MarkPoint(added, true);
    }
}

void copyPoints(const PlotChannel& source, PlotChannel& destination, Copy copy, int markerSpacing)
{
    if (&source == &destination) {
        // A channel copied onto itself: its points are taken first, because
        // clearing would lose them and appending while reading never ends.
        PlotChannel snapshot(QString(), 0, nullptr);
        snapshot.replaceData(PlotChannelData(source.data()));
        copyPoints(snapshot, destination, copy, markerSpacing);
        return;
    }
    if (copy == Copy::Replace)
        destination.Clear();
    appendPoints(source, destination, markerSpacing);
}

// Both channels are looked up before either is touched, so a name that finds
// nothing fails without emptying the other channel.
template <class PlotPtr>
void loadChannel(const AutoString& sourceName, const AutoString& destinationName, Copy copy, int markerSpacing,
    bool visible, const PlotPtr& sourcePlot, const PlotPtr& destinationPlot)
{
    ModuleStateGuard moduleState;
    const auto source = lookUp(sourcePlot, sourceName);
    const auto destination = lookUp(destinationPlot, destinationName);
    PlotChannel& from = *source;
    PlotChannel& to = *destination;
    if (markerSpacing > 0) {
        to.SetMarkersVisible(false);
        copyPoints(from, to, copy, markerSpacing);
        to.SetMarkersVisible(true);
    } else {
        copyPoints(from, to, copy, 0);
    }
    show(to, visible);
}

// Where along its file each point lies: the x travelled to it over the x
// travelled in all, 0 at the first point and 1 at the last. A file whose x
// never moves lies all at 0. A step that is no number adds nothing.
std::vector<double> placesAlong(const PlotChannel& channel)
{
    const int count = channel.Count();
    std::vector<double> places(static_cast<size_t>(std::max(count, 0)), 0.0);
    double travelled = 0.0;
    for (int i = 1; i < count; ++i) {
        const double step = std::abs(channel.GetX(i) - channel.GetX(i - 1));
        if (std::isfinite(step))
            travelled += step;
        places[static_cast<size_t>(i)] = travelled;
    }
    if (travelled > 0.0) {
        for (double& place : places)
            place /= travelled;
    }
    return places;
}

// The places where one file's curve is at a given x, and of those the one
// nearest a given place along the file.
//
// Each segment between neighbouring points holds every x between its ends,
// and a run of neighbouring segments every x between the least and the
// greatest of its points, so a tree of runs holding their least and greatest
// x finds the segment at x next to any place in a few steps, however many
// times the curve passes x and however far off the next pass lies. Places
// only grow along the file, so the nearest pass is the last one before the
// place or one of the first two from there on.
class PassesAtX
{
public:
    struct Pass {
        double y;
        double place;
    };

    explicit PassesAtX(const PlotChannel& channel)
        : m_channel(channel)
        , m_places(placesAlong(channel))
        , m_count(channel.Count())
        , m_segments(std::max(m_count - 1, 0))
    {
        if (m_segments > 0) {
            m_low.assign(static_cast<size_t>(4 * m_segments), 0.0);
            m_high.assign(static_cast<size_t>(4 * m_segments), 0.0);
            build(1, 0, m_segments);
        }
    }

    double placeOf(int index) const { return m_places[static_cast<size_t>(index)]; }

    // The pass at x nearest `place`; of two as near, the earlier.
    std::optional<Pass> nearest(double x, double place) const
    {
        if (m_count == 1 && m_channel.GetX(0) == x)
            return Pass { m_channel.GetY(0), 0.0 };
        if (m_segments == 0)
            return std::nullopt;
        // The segment the place falls in: the last point before it starts it.
        const auto after = std::lower_bound(m_places.begin(), m_places.end(), place);
        const int at = std::clamp(static_cast<int>(after - m_places.begin()) - 1, 0, m_segments - 1);
        const int before = lastBefore(1, 0, m_segments, at, x);
        const int from = firstFrom(1, 0, m_segments, at, x);
        const int next = from == at ? firstFrom(1, 0, m_segments, at + 1, x) : -1;
        std::optional<Pass> best;
        for (const int segment : { before, from, next }) {
            if (segment < 0)
                continue;
            const Pass pass = passOn(segment, x);
            if (!best || std::abs(pass.place - place) < std::abs(best->place - place))
                best = pass;
        }
        return best;
    }

private:
    // A point at x is taken as it is; between two, y and place are read in
    // proportion.
    Pass passOn(int segment, double x) const
    {
        const double x0 = m_channel.GetX(segment);
        const double x1 = m_channel.GetX(segment + 1);
        if (x0 == x)
            return { m_channel.GetY(segment), placeOf(segment) };
        if (x1 == x)
            return { m_channel.GetY(segment + 1), placeOf(segment + 1) };
        const double share = (x - x0) / (x1 - x0);
        const double y0 = m_channel.GetY(segment);
        const double place0 = placeOf(segment);
        return { y0 + (m_channel.GetY(segment + 1) - y0) * share, place0 + (placeOf(segment + 1) - place0) * share };
    }

    // A segment with an end that is no number holds no x.
    void build(int node, int from, int to)
    {
        if (to - from == 1) {
            const double x0 = m_channel.GetX(from);
            const double x1 = m_channel.GetX(from + 1);
            const bool numbers = !std::isnan(x0) && !std::isnan(x1);
            m_low[static_cast<size_t>(node)] = numbers ? std::min(x0, x1) : std::numeric_limits<double>::infinity();
            m_high[static_cast<size_t>(node)] = numbers ? std::max(x0, x1) : -std::numeric_limits<double>::infinity();
            return;
        }
        const int middle = from + (to - from) / 2;
        build(2 * node, from, middle);
        build(2 * node + 1, middle, to);
        m_low[static_cast<size_t>(node)]
            = std::min(m_low[static_cast<size_t>(2 * node)], m_low[static_cast<size_t>(2 * node + 1)]);
        m_high[static_cast<size_t>(node)]
            = std::max(m_high[static_cast<size_t>(2 * node)], m_high[static_cast<size_t>(2 * node + 1)]);
    }

    bool holds(int node, double x) const
    {
        return m_low[static_cast<size_t>(node)] <= x && x <= m_high[static_cast<size_t>(node)];
    }

    // The first segment at or after `start` that holds x, or -1.
    int firstFrom(int node, int from, int to, int start, double x) const
    {
        if (to <= start || !holds(node, x))
            return -1;
        if (to - from == 1)
            return from;
        const int middle = from + (to - from) / 2;
        const int found = firstFrom(2 * node, from, middle, start, x);
        return found >= 0 ? found : firstFrom(2 * node + 1, middle, to, start, x);
    }

    // The last segment before `end` that holds x, or -1.
    int lastBefore(int node, int from, int to, int end, double x) const
    {
        if (from >= end || !holds(node, x))
            return -1;
        if (to - from == 1)
            return from;
        const int middle = from + (to - from) / 2;
        const int found = lastBefore(2 * node + 1, middle, to, end, x);
        return found >= 0 ? found : lastBefore(2 * node, from, middle, end, x);
    }

    const PlotChannel& m_channel;
    const std::vector<double> m_places;
    const int m_count;
    const int m_segments;
    std::vector<double> m_low; // per run of segments, its least x
    std::vector<double> m_high; // and its greatest
};

// File 2's value at the x of each file-1 point, read between file 2's
// neighbouring points, so that a difference compares the two files at the
// same time, command or position, whatever their lengths, starts and
// sampling.
//
// Where file 2's point at the same index lies at exactly that x, on the
// same pass (below), it is taken as it is: two files recorded at the same x
// point for point give file 2's own values, and duplicated x (a hold at one
// command) pair one to one.
//
// Elsewhere a curve may pass x more than once (pressure against position
// over a step test goes out and comes back), and the pass of file 2 taken is
// the one whose place along file 2 is nearest the point's place along file
// 1, each place being the x travelled so far over the x travelled in all.
// The way out thus pairs with the way out and the way back with the way
// back, whatever each file's length, sampling and holds, and without
// looking for turns: noise and quantized steps move a place a little, never
// from one pass to another. A pass of file 2 that lies beyond another pass
// of file 1 at x, nearer to it, belongs to that pass: a file-1 start that
// file 2's way out never reached is not paired with file 2's way back. On a
// curve whose x runs one way (time; a ramp branch against command) each
// file passes x once and this is simply where file 2 is at x. An x that file
// 2 does not reach, and one that is no number, gives no difference point: a
// difference is drawn only over the span both files cover.
class SecondFileAtX
{
public:
    SecondFileAtX(const PlotChannel& first, const PlotChannel& second)
        : m_second(second)
        , m_firstPasses(first)
        , m_secondPasses(second)
    {
    }

    std::optional<double> at(int index, double x) const
    {
        const double place = m_firstPasses.placeOf(index);
        if (index < m_second.Count() && m_second.GetX(index) == x
            && !claimedElsewhere(x, m_secondPasses.placeOf(index), place))
            return m_second.GetY(index);
        const std::optional<PassesAtX::Pass> pass = m_secondPasses.nearest(x, place);
        if (!pass || claimedElsewhere(x, pass->place, place))
            return std::nullopt;
        return pass->y;
    }

private:
    // Whether file 1 passes x at another place, beyond file 2's and nearer
    // to it than the file-1 point is.
    bool claimedElsewhere(double x, double secondPlace, double firstPlace) const
    {
        const std::optional<PassesAtX::Pass> claimant = m_firstPasses.nearest(x, secondPlace);
        return claimant && std::abs(claimant->place - firstPlace) > std::abs(secondPlace - firstPlace);
    }

    const PlotChannel& m_second;
    const PassesAtX m_firstPasses;
    const PassesAtX m_secondPasses;
};

template <class PlotPtr>
void loadDiffChannel(const AutoString& firstName, const AutoString& secondName, const AutoString& differenceName,
    int markerSpacing, bool visible, const PlotPtr& plot)
{
    ModuleStateGuard moduleState;
    const auto firstChannel = lookUp(plot, firstName);
    const auto secondChannel = lookUp(plot, secondName);
    const auto differenceChannel = lookUp(plot, differenceName);
    const PlotChannel& first = *firstChannel;
    const PlotChannel& second = *secondChannel;
    PlotChannel& difference = *differenceChannel;
    const int spacing = spacingOf(markerSpacing);

    difference.Clear();
    difference.SetMarkersVisible(false);
    // A signal that rose from file 1 to file 2 shows a positive difference
    // at the x of each file-1 point that file 2 covers.
    const SecondFileAtX secondAt(first, second);
    // A file-1 point that gives no difference (a sample lost in either file,
    // a stretch file 2 does not reach) between two that do breaks the line:
    // drawn across, it would show a difference neither file recorded there.
    bool broken = false;
    int drawn = 0;
    for (int i = 0; i < first.Count(); ++i) {
        const double x = first.GetX(i);
        const std::optional<double> y2 = secondAt.at(i, x);
        if (!y2) {
            broken = difference.Count() > 0;
            continue;
        }
        if (broken)
            difference.AddXY(std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN());
        broken = false;
        const int added = difference.AddXY(x, *y2 - first.GetY(i));
        if (drawn++ % spacing == 0)
            difference.MarkPoint(added, true);
    }
    difference.SetMarkersVisible(true);
    show(difference, visible);
}

template <class PlotPtr>
DifferenceSpan differenceSpan(
    const AutoString& firstName, const AutoString& secondName, const AutoString& differenceName, const PlotPtr& plot)
{
    ModuleStateGuard moduleState;
    if (lookUp(plot, firstName)->Count() == 0 || lookUp(plot, secondName)->Count() == 0)
        return DifferenceSpan::NoSignal;
    return lookUp(plot, differenceName)->Count() > 0 ? DifferenceSpan::Drawn : DifferenceSpan::NoSharedSpan;
}

template <class PlotPtr> void showChannel(const PlotPtr& plot, const AutoString& name, bool visible)
{
    ModuleStateGuard moduleState;
    show(*lookUp(plot, name), visible);
}

bool shownRow(const CompareCopyRow& row, bool pressure, bool port2)
{
    const QString source = QString::fromLatin1(row.source);
    if (source.endsWith(QLatin1String("Port1")))
        return pressure;
    if (source.endsWith(QLatin1String("Port2")))
        return port2;
    return true;
}

template <class PlotPtr>
void loadCompareRows(
    const CompareCopyRow* rows, size_t count, bool pressure, bool port2, const PlotPtr& scratch, const PlotPtr& visible)
{
    const auto shown = [pressure, port2](const CompareCopyRow& row) { return shownRow(row, pressure, port2); };
    const auto difference = [&](const CompareCopyRow& row) {
        loadDiffChannel(AutoString(row.source), AutoString(row.second), AutoString(row.difference), row.markerSpacing,
            shown(row), visible);
    };
    for (size_t k = 0; k < count; ++k) {
        LoadChannel(AutoString(rows[k].source), AutoString(rows[k].second), rows[k].markerSpacing, shown(rows[k]),
            scratch, visible);
        if (!rows[k].lateDifference)
            difference(rows[k]);
    }
    for (size_t k = 0; k < count; ++k) {
        if (rows[k].lateDifference)
            difference(rows[k]);
    }
}

} // namespace

IPlotChannelPtr GetDispatchDriverIPlotXChannelByName(const IPlotPtr& plot, AutoString name)
{
    return channelByName<PlotChannel>(plot, name);
}

IXYPlotChannelPtr GetDispatchDriverIXYPlotXChannelByName(const IXYPlotPtr& plot, AutoString name)
{
    return channelByName<XYPlotChannel>(plot, name);
}

void LoadChannel(
    AutoString sourceName, AutoString destinationName, bool visible, IPlotPtr sourcePlot, IPlotPtr destinationPlot)
{
    loadChannel(sourceName, destinationName, Copy::Replace, 0, visible, sourcePlot, destinationPlot);
}

void LoadChannel(
    AutoString sourceName, AutoString destinationName, bool visible, IXYPlotPtr sourcePlot, IXYPlotPtr destinationPlot)
{
    loadChannel(sourceName, destinationName, Copy::Append, 0, visible, sourcePlot, destinationPlot);
}

void LoadChannel(AutoString sourceName, AutoString destinationName, int markerSpacing, bool visible,
    IPlotPtr sourcePlot, IPlotPtr destinationPlot)
{
    loadChannel(
        sourceName, destinationName, Copy::Replace, spacingOf(markerSpacing), visible, sourcePlot, destinationPlot);
}

void LoadChannel(AutoString sourceName, AutoString destinationName, int markerSpacing, bool visible,
    IXYPlotPtr sourcePlot, IXYPlotPtr destinationPlot)
{
    loadChannel(
        sourceName, destinationName, Copy::Replace, spacingOf(markerSpacing), visible, sourcePlot, destinationPlot);
}

void LoadDiffChannel(AutoString firstName, AutoString secondName, AutoString differenceName, int markerSpacing,
    bool visible, IPlotPtr plot)
{
    loadDiffChannel(firstName, secondName, differenceName, markerSpacing, visible, plot);
}

void LoadDiffChannel(AutoString firstName, AutoString secondName, AutoString differenceName, int markerSpacing,
    bool visible, IXYPlotPtr plot)
{
    loadDiffChannel(firstName, secondName, differenceName, markerSpacing, visible, plot);
}

DifferenceSpan DifferenceSpanOf(AutoString firstName, AutoString secondName, AutoString differenceName, IPlotPtr plot)
{
    return differenceSpan(firstName, secondName, differenceName, plot);
}

DifferenceSpan DifferenceSpanOf(AutoString firstName, AutoString secondName, AutoString differenceName, IXYPlotPtr plot)
{
    return differenceSpan(firstName, secondName, differenceName, plot);
}

void LoadCompareRows(
    const CompareCopyRow* rows, size_t count, bool pressure, bool port2, IPlotPtr scratch, IPlotPtr visible)
{
    loadCompareRows(rows, count, pressure, port2, scratch, visible);
}

void LoadCompareRows(
    const CompareCopyRow* rows, size_t count, bool pressure, bool port2, IXYPlotPtr scratch, IXYPlotPtr visible)
{
    loadCompareRows(rows, count, pressure, port2, scratch, visible);
}

void LoadCompareSources(
    const CompareCopyRow* rows, size_t count, bool pressure, bool port2, IPlotPtr scratch, IPlotPtr visible)
{
    for (size_t k = 0; k < count; ++k)
        LoadChannel(AutoString(rows[k].source), AutoString(rows[k].source), shownRow(rows[k], pressure, port2), scratch,
            visible);
}

void OnCheckBoxChanged(IPlotPtr plot, AutoString name, bool show)
{
    showChannel(plot, name, show);
}

void OnCheckBoxChanged(IXYPlotPtr plot, AutoString name, bool show)
{
    showChannel(plot, name, show);
}
