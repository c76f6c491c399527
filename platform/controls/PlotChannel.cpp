/*
 * Holds one plot channel: its points as parallel x and y vectors, an optional per-point mark
 * vector, its display settings, and a running extent of x and y so the min and max getters need no
 * scan. Each setter stores into m_data and calls changed(), which asks the owning Plot to repaint
 * when there is one. AddXY widens the extent point by point, while SetY and replaceData rebuild it
 * from every point, since a replaced value may have been the extreme. Every method taking a point
 * index goes through checkIndex and throws ComError InvalidArgument outside 0..Count()-1.
 */
#include "PlotChannel.h"

#include "Plot.h"
#include "automation/ComError.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

// A NaN sample neither becomes the extent nor keeps a later value from
// replacing it, so one bad sample (the first one included) does not poison
// the extent.
double lowerOf(double current, double value)
{
    // Example: current 3 and value NaN gives 3, because NaN < 3 is false; current NaN and value 3
    // gives 3.
    return std::isnan(current) || value < current ? value : current;
}

double higherOf(double current, double value)
{
    return std::isnan(current) || value > current ? value : current;
}

} // namespace

PlotChannel::PlotChannel(const QString& name, uint32_t color, Plot* owner)
    : QObject(owner)
    , m_owner(owner)
{
    m_data.name = name;
    m_data.color = color;
}

void PlotChannel::changed()
{
    if (m_owner)
        m_owner->scheduleRepaint();
}

void PlotChannel::checkIndex(int index) const
{
    // An empty channel rejects every index, 0 included.
    if (index < 0 || index >= Count())
        throw ComError(ComError::InvalidArgument,
            QStringLiteral("Point index %1 is out of range (%2 points)").arg(index).arg(Count()));
}

void PlotChannel::SetName(const QString& name)
{
    m_data.name = name;
    changed();
}

void PlotChannel::SetTitle(const QString& title)
{
    m_data.title = title;
    changed();
}

void PlotChannel::SetColor(uint32_t color)
{
    m_data.color = color;
    changed();
}

void PlotChannel::SetXAxisName(const QString& name)
{
    m_data.xAxisName = name;
    changed();
}

void PlotChannel::SetYAxisName(const QString& name)
{
    m_data.yAxisName = name;
    changed();
}

void PlotChannel::SetLineWidth(int width)
{
    m_data.lineWidth = width;
    changed();
}

void PlotChannel::SetVisible(bool visible)
{
    m_data.visible = visible;
    changed();
}

void PlotChannel::SetLegendVisible(bool visible)
{
    m_data.legendVisible = visible;
    changed();
}

void PlotChannel::SetMarkersVisible(bool visible)
{
    m_data.markersVisible = visible;
    changed();
}

void PlotChannel::SetMarkerStyle(int style)
{
    m_data.markerStyle = style;
    changed();
}

void PlotChannel::SetMarkerSize(int size)
{
    m_data.markerSize = size;
    changed();
}

void PlotChannel::SetIndividualMarking(bool on)
{
    m_data.individualMarking = on;
    changed();
}

void PlotChannel::MarkPoint(int index, bool marked)
{
    checkIndex(index);
    // The mark vector stays empty until the first point is marked, so unmarking a point on such a
    // channel returns without growing it or repainting.
    if (m_data.marked.empty()) {
        if (!marked)
            return;
        // Once created it is as long as the points; AddXY keeps it that way.
        m_data.marked.resize(m_data.xs.size(), false);
    }
    m_data.marked[static_cast<size_t>(index)] = marked;
    changed();
}

bool PlotChannel::GetPointMarked(int index) const
{
    checkIndex(index);
    // An empty mark vector means no point is marked.
    return !m_data.marked.empty() && m_data.marked[static_cast<size_t>(index)];
}

void PlotChannel::Clear()
{
    // Give the memory back: a cleared logger channel may have held millions of points.
    std::vector<double>().swap(m_data.xs);
    std::vector<double>().swap(m_data.ys);
    std::vector<bool>().swap(m_data.marked);
    m_extent = Extent();
    changed();
}

int PlotChannel::AddXY(double x, double y)
{
    // The cap keeps the index returned as Count() - 1 within int.
    if (m_data.xs.size() >= static_cast<size_t>(std::numeric_limits<int>::max()))
        throw ComError(ComError::Failure, QStringLiteral("The channel cannot hold more points"));
    m_data.xs.push_back(x);
    m_data.ys.push_back(y);
    // Only a channel that already has marks grows its mark vector, keeping it the same length as
    // the points.
    if (!m_data.marked.empty())
        m_data.marked.push_back(false);
    // The first point sets the extent outright instead of being compared against the
    // default-constructed one.
    if (m_data.xs.size() == 1)
        m_extent = Extent { x, x, y, y };
    else
        extend(x, y);
    changed();
    return Count() - 1;
}

double PlotChannel::GetX(int index) const
{
    checkIndex(index);
    return m_data.xs[static_cast<size_t>(index)];
}

double PlotChannel::GetY(int index) const
{
    checkIndex(index);
    return m_data.ys[static_cast<size_t>(index)];
}

void PlotChannel::SetY(int index, double y)
{
    checkIndex(index);
    m_data.ys[static_cast<size_t>(index)] = y;
    // The old y may have been the minimum or maximum, so the whole extent is rebuilt, at a cost
    // linear in the point count.
    recomputeExtent();
    changed();
}

double PlotChannel::GetXMin() const
{
    return m_extent.xMin;
}

double PlotChannel::GetXMax() const
{
    return m_extent.xMax;
}

double PlotChannel::GetYMin() const
{
    return m_extent.yMin;
}

double PlotChannel::GetYMax() const
{
    return m_extent.yMax;
}

void PlotChannel::replaceData(PlotChannelData&& data)
{
    // The channel takes the data by move; its extent is then rebuilt to match the new points.
    m_data = std::move(data);
    recomputeExtent();
    changed();
}

void PlotChannel::extend(double x, double y)
{
    m_extent.xMin = lowerOf(m_extent.xMin, x);
    m_extent.xMax = higherOf(m_extent.xMax, x);
    m_extent.yMin = lowerOf(m_extent.yMin, y);
    m_extent.yMax = higherOf(m_extent.yMax, y);
}

void PlotChannel::recomputeExtent()
{
    m_extent = Extent();
    if (m_data.xs.empty())
        return;
    // Seeded from point 0; the loop reads ys at every index of xs, so both vectors must have equal
    // length.
    m_extent = Extent { m_data.xs[0], m_data.xs[0], m_data.ys[0], m_data.ys[0] };
    for (size_t i = 1; i < m_data.xs.size(); ++i)
        extend(m_data.xs[i], m_data.ys[i]);
}

#include "moc_PlotChannel.cpp"
