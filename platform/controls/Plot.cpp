/*
 * Registers the plot under "PlotLib.Plot" and implements it. The plot owns the axes and channels
 * it creates in raw-pointer vectors and deletes them when it shrinks or replaces them. Every
 * visible change goes through scheduleRepaint, which calls update once until paintEvent or
 * showEvent clears the pending flag. Loads and copies go through adoptChannels, which reuses
 * channel objects whose names match, case ignored. Pictures are laid out at the plot's own width
 * by PictureLayout and scaled up, and PlotPainter does the layout and drawing for both the screen
 * and pictures.
 */
#include "Plot.h"

#include "PlotPainter.h"
#include "PlotSaveFile.h"
#include "WinColor.h"
#include "automation/ComError.h"
#include "automation/FileError.h"
#include "report/PictureMemory.h"
#include "report/WrittenPictures.h"
#include "ui/ControlRegistry.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{

constexpr int DefaultAxisCount = 3;
constexpr double PictureDotsPerMeter = 3780.0; // 96 dpi, as on screen

const ControlRegistration registerPlot(
    QStringLiteral("PlotLib.Plot"), [](QWidget* parent) { return new Plot(parent); });

// Colours of new channels, in order of adding, until a page sets its own.
const uint32_t DefaultColors[] = {
    WinColor::rgb(255, 0, 0),
    WinColor::rgb(0, 0, 255),
    WinColor::rgb(0, 128, 0),
    WinColor::rgb(255, 0, 255),
    WinColor::rgb(0, 128, 128),
    WinColor::rgb(255, 128, 0),
    WinColor::rgb(128, 0, 128),
    WinColor::rgb(0, 0, 0),
};

// Index 0 on X gives "X Axis 1".
QString defaultAxisName(PlotAxis::Orientation orientation, int index)
{
    return QStringLiteral("%1 Axis %2").arg(orientation == PlotAxis::Orientation::X ? 'X' : 'Y').arg(index + 1);
}

void checkAxisCount(int count)
{
    // Only 1 to MaxAxes (8) axes are accepted; 0 or 9 throws.
    if (count < 1 || count > Plot::MaxAxes)
        throw ComError(ComError::InvalidArgument, QStringLiteral("A plot has 1 to %1 axes").arg(Plot::MaxAxes));
}

// Widens lo and hi to cover [low, high]. The first finite pair sets them outright; for example,
// [2,5] then [0,3] gives lo 0 and hi 5.
void includeRange(double low, double high, bool& found, double& lo, double& hi)
{
    // A pair with a NaN or infinite end contributes nothing and leaves found unchanged.
    if (!std::isfinite(low) || !std::isfinite(high))
        return;
    lo = found ? std::min(lo, low) : low;
    hi = found ? std::max(hi, high) : high;
    found = true;
}

} // namespace

Plot::Plot(QWidget* parent)
    : QWidget(parent)
    , m_screenBar(new PlotScreenBar(this))
    , m_plotFont(font())
{
    resizeAxes(m_xAxes, DefaultAxisCount, PlotAxis::Orientation::X, this);
    resizeAxes(m_yAxes, DefaultAxisCount, PlotAxis::Orientation::Y, this);
    // Qt then skips clearing the background before paintEvent, so the painting must cover the
    // whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Plot::RemoveAllChannels()
{
    for (PlotChannel* channel : m_channels)
        delete channel;
    m_channels.clear();
    // Numbering restarts, so the next channel is named "Channel 1".
    m_nextChannelNumber = 1;
    scheduleRepaint();
}

int Plot::AddChannel()
{
    // The colour follows the channel count modulo 8, so the ninth channel is red again. The name
    // follows m_nextChannelNumber, which is kept separately.
    const uint32_t color = DefaultColors[m_channels.size() % std::size(DefaultColors)];
    m_channels.push_back(newChannel(QStringLiteral("Channel %1").arg(m_nextChannelNumber++), color));
    scheduleRepaint();
    // The new channel is last, so its index is count - 1.
    return ChannelCount() - 1;
}

PlotChannel* Plot::newChannel(const QString& name, uint32_t color)
{
    return new PlotChannel(name, color, this);
}

IPlotChannelPtr Plot::Channel(int index) const
{
    if (index < 0 || index >= ChannelCount())
        throw ComError(ComError::InvalidArgument, QStringLiteral("No channel %1").arg(index));
    return IPlotChannelPtr(m_channels[static_cast<size_t>(index)]);
}

PlotChannel* Plot::findChannel(const QString& name) const
{
    // With duplicate names, the first channel in order wins.
    for (PlotChannel* channel : m_channels)
        if (channel->GetName().compare(name, Qt::CaseInsensitive) == 0)
            return channel;
    return nullptr;
}

QObject* Plot::GetChannelByName(const QString& name) const
{
    return findChannel(name);
}

IPlotChannelPtr Plot::ChannelByName(const QString& name) const
{
    return IPlotChannelPtr(findChannel(name));
}

void Plot::ClearAllData()
{
    for (PlotChannel* channel : m_channels)
        channel->Clear();
    // The note is dropped along with the data; a repaint is scheduled here only when a note was
    // actually removed.
    if (!m_note.isEmpty()) {
        m_note.clear();
        scheduleRepaint();
    }
}

void Plot::SaveDataFile(const QString& path) const
{
    std::vector<const PlotChannelData*> channels;
    channels.reserve(m_channels.size());
    // Hidden channels are included, in plot order.
    for (const PlotChannel* channel : m_channels)
        channels.push_back(&channel->data());
    PlotDataFile::save(path, dataFileKind(), channels);
}

void Plot::LoadDataFile(const QString& path)
{
    // The whole file is read before the plot changes, so a bad file leaves it as it was.
    adoptChannels(PlotDataFile::load(path));
}

void Plot::LoadDataFrom(const Plot& source)
{
    std::vector<PlotChannelData> copies;
    copies.reserve(source.m_channels.size());
    for (const PlotChannel* channel : source.m_channels)
        copies.push_back(channel->data());
    adoptChannels(std::move(copies));
}

void Plot::LoadDataFrom(std::vector<PlotChannelData>&& channels)
{
    adoptChannels(std::move(channels));
}

void Plot::adoptChannels(std::vector<PlotChannelData>&& loaded)
{
    // Each existing channel can match at most once; matched ones leave `unused`, and those left
    // over are deleted.
    std::vector<PlotChannel*> unused = m_channels;
    std::vector<PlotChannel*> adopted;
    adopted.reserve(loaded.size());
    for (PlotChannelData& data : loaded) {
        // For example, existing A, B, C and loaded "b", D: B is reused, D is new, A and C are
        // deleted, and the order becomes B, D.
        auto match = std::find_if(unused.begin(), unused.end(), [&](const PlotChannel* channel) {
            return channel->GetName().compare(data.name, Qt::CaseInsensitive) == 0;
        });
        PlotChannel* channel = nullptr;
        if (match != unused.end()) {
            channel = *match;
            unused.erase(match);
        } else {
            // A new channel takes the loaded name and colour; a reused object keeps its identity
            // and gets the moved data through replaceData.
            channel = newChannel(data.name, data.color);
        }
        channel->replaceData(std::move(data));
        adopted.push_back(channel);
    }
    for (PlotChannel* channel : unused)
        delete channel;
    m_channels = std::move(adopted);
    // After a load of two channels, AddChannel names the next one "Channel 3".
    m_nextChannelNumber = ChannelCount() + 1;
    scheduleRepaint();
}

QSize Plot::pictureSize() const
{
    // A plot that was never laid out (a scratch plot) still gives a sensible picture.
    const QSize own = size();
    // If either side is under 50 pixels, the picture is 800x424.
    return own.width() >= 50 && own.height() >= 50 ? own : QSize(800, 424);
}

namespace
{

// How a picture of a plot is laid out: at the plot's own width (times
// `widths`) and scaled up to the pixels asked for.
struct PictureLayout {
    // The picture's pixel size: the requested size if valid and non-empty, else the plot's own
    // size.
    QSize target;
    // Own width times `widths`; a non-finite or non-positive `widths` counts as 1.
    double logicalWidth;
    // With own width 400 and a 1600-pixel target, the scale is 4.
    double scale;
    // With a logical width of 400 and paperPoints 600, the paper scale is 600 / 300 = 2.
    double paperScale;

    PictureLayout(const QSize& pixels, const QSize& own, double widths, double paperPoints)
        : target(pixels.isValid() && !pixels.isEmpty() ? pixels : own)
        , logicalWidth(own.width() * (std::isfinite(widths) && widths > 0.0 ? widths : 1.0))
        , scale(target.width() / logicalWidth)
        // A point of the layout prints as this many points on paper (a pixel
        // of the layout is 3/4 of a point, at 96 dpi).
        , paperScale(std::isfinite(paperPoints) && paperPoints > 0.0 ? paperPoints / (logicalWidth * 0.75) : 1.0)
    {
    }

    // The height comes from the target, so a 1600x800 target at scale 4 lays out as 400x200.
    QSizeF logicalSize() const { return QSizeF(logicalWidth, target.height() / scale); }

    // Blank, at the picture's resolution; `size` (default: the picture's)
    // only for measuring texts.
    QImage blankImage(const QSize& size = QSize()) const
    {
        // A 1x1 size gives a device only for measuring text at the picture's dpi.
        QImage image(size.isEmpty() ? target : size, QImage::Format_RGB32);
        image.setDotsPerMeterX(static_cast<int>(PictureDotsPerMeter));
        image.setDotsPerMeterY(static_cast<int>(PictureDotsPerMeter));
        image.fill(Qt::white);
        return image;
    }
};

} // namespace

QImage Plot::renderImage(const QSize& pixels, double widths, double paperPoints) const
{
    // Lay the picture out at the plot's own width and scale it up, so a large
    // picture looks like the plot on screen, only sharper.
    const PictureLayout layout(pixels, pictureSize(), widths, paperPoints);
    PictureMemory::keepForReuse();
    QImage image = layout.blankImage();
    QPainter painter(&image);
    // Drawing happens in logical units; the scale maps them onto the target pixels.
    painter.scale(layout.scale, layout.scale);
    PlotPainter(*this, PlotPainter::Medium::Picture, layout.paperScale).paint(painter, layout.logicalSize());
    return image;
}

QRectF Plot::pictureTracesArea(const QSize& pixels, double widths, double paperPoints) const
{
    const PictureLayout layout(pixels, pictureSize(), widths, paperPoints);
    // Layout measures text against a tiny image with the same dpi as renderImage, so the area
    // matches without drawing the full picture.
    const QImage device = layout.blankImage(QSize(1, 1));
    const QSizeF size = layout.logicalSize();
    const QRectF area = PlotPainter(*this, PlotPainter::Medium::Picture, layout.paperScale).layout(size, &device).area;
    // An area from x 40 to 360 on a width of 400 gives left 0.1 and width 0.8.
    return QRectF(area.left() / size.width(), area.top() / size.height(), area.width() / size.width(),
        area.height() / size.height());
}

void Plot::SaveImage(const QString& path) const
{
    SaveImage(path, QSize());
}

void Plot::SaveImage(const QString& path, const QSize& pixels, double widths, double paperPoints) const
{
    // "Plot.PNG" yields "png"; an unknown suffix throws before anything is rendered.
    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    if (!QImageWriter::supportedImageFormats().contains(format))
        throw ComError(ComError::InvalidArgument, QStringLiteral("No picture format for %1").arg(path));
    const QImage image = renderImage(pixels, widths, paperPoints);
    PlotSaveFile::write(path, [&](QIODevice& device) {
        QImageWriter writer(&device, format);
        // A failed encode throws out of the callback, so WrittenPictures::written is not reached.
        if (!writer.write(image))
            throw FileError::notWritten(path, writer.errorString());
    });
    WrittenPictures::written(path, image);
}

void Plot::SetTitle(const QString& title)
{
    m_title = title;
    scheduleRepaint();
}

void Plot::SetNote(const QString& note)
{
    m_note = note;
    scheduleRepaint();
}

IPlotScreenBarPtr Plot::ScreenBar(int index) const
{
    if (index != 0)
        throw ComError(ComError::InvalidArgument, QStringLiteral("No display element %1").arg(index));
    return IPlotScreenBarPtr(m_screenBar);
}

void Plot::SetLegendVisible(bool visible)
{
    m_legendVisible = visible;
    scheduleRepaint();
}

void Plot::SetBackColor(uint32_t color)
{
    m_backColor = color;
    scheduleRepaint();
}

void Plot::SetPlotFont(const QFont& font)
{
    m_plotFont = font;
    scheduleRepaint();
}

void Plot::SetGridAxes(const QString& xAxisName, const QString& yAxisName)
{
    m_gridXAxis = xAxisName;
    m_gridYAxis = yAxisName;
    scheduleRepaint();
}

void Plot::SetGridVisible(bool visible)
{
    m_gridVisible = visible;
    scheduleRepaint();
}

// Title, note, font, channels and axes are left as they are.
void Plot::applyFactoryDefaults()
{
    m_backColor = 0xFFFFFF;
    m_legendVisible = true;
    m_gridVisible = true;
    m_gridXAxis.clear();
    m_gridYAxis.clear();
    m_screenBar->SetVisible(true);
    scheduleRepaint();
}

void Plot::resizeAxes(std::vector<PlotAxis*>& axes, int count, PlotAxis::Orientation orientation, Plot* owner)
{
    // The count is checked before any change, so a bad count leaves the axes untouched.
    checkAxisCount(count);
    // Shrinking deletes from the end; growing from 3 to 5 adds "X Axis 4" and "X Axis 5", and
    // existing names stay.
    while (static_cast<int>(axes.size()) > count) {
        delete axes.back();
        axes.pop_back();
    }
    while (static_cast<int>(axes.size()) < count)
        axes.push_back(new PlotAxis(orientation, defaultAxisName(orientation, static_cast<int>(axes.size())), owner));
}

void Plot::SetXAxisCount(int count)
{
    resizeAxes(m_xAxes, count, PlotAxis::Orientation::X, this);
    scheduleRepaint();
}

void Plot::SetYAxisCount(int count)
{
    resizeAxes(m_yAxes, count, PlotAxis::Orientation::Y, this);
    scheduleRepaint();
}

IPlotAxisPtr Plot::axisAt(const std::vector<PlotAxis*>& axes, int index)
{
    if (index < 0 || index >= static_cast<int>(axes.size()))
        throw ComError(ComError::InvalidArgument, QStringLiteral("No axis %1").arg(index));
    return IPlotAxisPtr(axes[static_cast<size_t>(index)]);
}

int Plot::axisIndex(const std::vector<PlotAxis*>& axes, const QString& name)
{
    for (size_t i = 0; i < axes.size(); ++i)
        if (axes[i]->GetName().compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

IPlotAxisPtr Plot::XAxis(int index) const
{
    return axisAt(m_xAxes, index);
}

IPlotAxisPtr Plot::YAxis(int index) const
{
    return axisAt(m_yAxes, index);
}

int Plot::XAxisIndex(const QString& name) const
{
    return axisIndex(m_xAxes, name);
}

int Plot::YAxisIndex(const QString& name) const
{
    return axisIndex(m_yAxes, name);
}

IPlotAxisPtr Plot::XAxisByName(const QString& name) const
{
    const int index = XAxisIndex(name);
    // An unknown name gives a null pointer rather than an exception.
    return index < 0 ? IPlotAxisPtr() : XAxis(index);
}

IPlotAxisPtr Plot::YAxisByName(const QString& name) const
{
    const int index = YAxisIndex(name);
    return index < 0 ? IPlotAxisPtr() : YAxis(index);
}

PlotAxis* Plot::resolveAxis(PlotAxis::Orientation orientation, const QString& name) const
{
    const std::vector<PlotAxis*>& axes = orientation == PlotAxis::Orientation::X ? m_xAxes : m_yAxes;
    if (name.isEmpty())
        return axes.front();
    const int index = axisIndex(axes, name);
    // A name no axis bears gives null, and the channel's points are not drawn.
    return index < 0 ? nullptr : axes[static_cast<size_t>(index)];
}

bool Plot::dataRangeOn(const PlotAxis* axis, double& lo, double& hi, bool shownOnly) const
{
    const bool isX = axis->orientation() == PlotAxis::Orientation::X;
    // lo and hi are written only once a finite range is found, so on false the caller's values are
    // unchanged.
    bool found = false;
    for (const PlotChannel* channel : m_channels) {
        if (channel->Count() == 0 || (shownOnly && !drawsSomething(*channel)))
            continue;
        const QString& name = isX ? channel->data().xAxisName : channel->data().yAxisName;
        // The channel's axis name is resolved the same way drawing does, and only channels landing
        // on this exact axis count.
        if (resolveAxis(axis->orientation(), name) != axis)
            continue;
        if (isX)
            includeRange(channel->GetXMin(), channel->GetXMax(), found, lo, hi);
        else
            includeRange(channel->GetYMin(), channel->GetYMax(), found, lo, hi);
    }
    return found;
}

bool Plot::drawsSomething(const PlotChannel& channel) const
{
    const PlotChannelData& data = channel.data();
    if (!data.visible || !resolveAxis(PlotAxis::Orientation::X, data.xAxisName)
        || !resolveAxis(PlotAxis::Orientation::Y, data.yAxisName))
        return false;
    // Pairs are walked up to the shorter of the two arrays, stopping at the first pair where both
    // values are finite.
    for (size_t i = 0; i < data.xs.size() && i < data.ys.size(); ++i)
        if (std::isfinite(data.xs[i]) && std::isfinite(data.ys[i]))
            return true;
    return false;
}

QRectF Plot::plotArea() const
{
    // Laid out against the widget itself, at the widget's current size.
    return PlotPainter(*this).layout(QSizeF(size()), this).area;
}

void Plot::scheduleRepaint()
{
    // While an update is pending, further changes add nothing; a burst of points causes one
    // repaint.
    if (m_repaintPending)
        return;
    m_repaintPending = true;
    update();
}

void Plot::paintEvent(QPaintEvent*)
{
    // The flag is cleared before painting, so a change made from now on schedules another update.
    m_repaintPending = false;
    QPainter painter(this);
    PlotPainter(*this).paint(painter, QSizeF(size()));
}

void Plot::showEvent(QShowEvent* event)
{
    // Clearing on show keeps a flag set while hidden from blocking every later update.
    m_repaintPending = false;
    QWidget::showEvent(event);
}

#include "moc_Plot.cpp"
