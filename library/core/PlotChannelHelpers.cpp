#include "core/PlotChannelHelpers.h"

#include "automation/ComError.h"
#include "core/ModuleStateGuard.h"

#include <QMetaObject>

#include <algorithm>
#include <cmath>
#include <optional>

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

// File 2's value at the x of each file-1 point in turn, read between file
// 2's neighbouring points, so that a difference compares the two files at
// the same time, command or position, whatever their lengths, starts and
// sampling.
//
// Where file 2's point at the same index lies at exactly that x, it is
// taken as it is: two files recorded at the same x point for point give
// file 2's own values, and duplicated x (a hold at one command) pair one to
// one. Elsewhere file 2 is followed along its points from where the last
// pairing was found: the first of its points at x, or of its segments
// between neighbouring points that spans x, from there on. On a curve whose
// x runs one way (time; a ramp branch against command) that is the one
// place where file 2 is at x; on one that turns (pressure against position
// over a step test) both curves are paired in the order they pass x, and a
// turn of file 1 that file 2 has already left behind finds no pairing. An x
// that file 2 does not reach from there on, and one that is no number,
// gives no difference point: a difference is drawn only over the span both
// files cover.
class SecondFileAtX
{
public:
    explicit SecondFileAtX(const PlotChannel& second)
        : m_second(second)
        , m_count(second.Count())
    {
    }

    std::optional<double> at(int index, double x)
    {
        if (index < m_count && m_second.GetX(index) == x) {
            m_from = std::max(m_from, index);
            return m_second.GetY(index);
        }
        for (int j = m_from; j < m_count; ++j) {
            const double x0 = m_second.GetX(j);
            if (x0 == x) {
                m_from = j;
                return m_second.GetY(j);
            }
            if (j + 1 == m_count)
                break;
            const double x1 = m_second.GetX(j + 1);
            if ((x0 < x && x < x1) || (x1 < x && x < x0)) {
                m_from = j;
                const double y0 = m_second.GetY(j);
                return y0 + (m_second.GetY(j + 1) - y0) * ((x - x0) / (x1 - x0));
            }
        }
        return std::nullopt;
    }

private:
    const PlotChannel& m_second;
    const int m_count;
    int m_from = 0; // where along file 2 the next pairing is looked for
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
    SecondFileAtX secondAt(second);
    for (int i = 0; i < first.Count(); ++i) {
        const double x = first.GetX(i);
        const std::optional<double> y2 = secondAt.at(i, x);
        if (!y2)
            continue;
        const int added = difference.AddXY(x, *y2 - first.GetY(i));
        if (added % spacing == 0)
            difference.MarkPoint(added, true);
    }
    difference.SetMarkersVisible(true);
    show(difference, visible);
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
