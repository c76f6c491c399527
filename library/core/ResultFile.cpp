/*
 * Holds the helpers shared by every test family's result file: turning a device tag into hidden
 * "TagName" points and back, the date and proposed name a save writes, pressure unit text, and the
 * ResultFileFrame steps that find, replace and check hidden channels. A save resolves each channel
 * first and then replaces its points. A load looks channels up by name, reads points by index
 * through valueAt, and refuses a bad file by throwing ComError with a sentence naming the point.
 * refusedCompareFiles is a counter for the whole process, shared by NoteCompareFileRefused and
 * CompareFilesRefused.
 */
#include "core/ResultFile.h"

#include "core/CompareNames.h"
#include "core/DeviceTag.h"

#include "ui/Prompts.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

int HiddenChannelInteger(double value)
{
    // Truncation first: -2^31 - 0.5 still names -2^31, 2^31 - 0.5 names 2^31 - 1.
    const double whole = std::trunc(value);
    // NaN and infinities fail isfinite; 3e9 truncates to 3e9, which lies above 2147483647, so it
    // gives 0; -7.9 gives -7.
    if (!std::isfinite(whole) || whole < -2147483648.0 || whole > 2147483647.0)
        return 0;
    return static_cast<int>(whole);
}

ResultDate ResultDateToSave(const AutoString& date, const QDateTime& now)
{
    // "12/3/2024" splits into three parts and gives {12, 3, 2024}; "12/3" has two parts and falls
    // through to the clock.
    const QStringList parts = date.toQString().split(QLatin1Char('/'));
    if (parts.size() == 3) {
        int values[3] = {};
        bool whole = true;
        for (int k = 0; k < 3 && whole; ++k) {
            // A part as a file keeps it: digits only, within the word a load accepts.
            const QString& part = parts[k];
            // Only ASCII digits reach toUInt, so an empty part or a part with a blank (" 3") makes
            // the whole date fall back to the clock.
            bool ok = !part.isEmpty() && std::all_of(part.begin(), part.end(), [](QChar c) {
                return c >= QLatin1Char('0') && c <= QLatin1Char('9');
            });
            const uint value = ok ? part.toUInt(&ok) : 0;
            // toUInt clears ok on overflow, and 70000 fails the word bound, so either drops the
            // date.
            whole = ok && value <= 65535;
            values[k] = static_cast<int>(value);
        }
        // One bad part drops all three, and the loop stops at the first bad one; values of later
        // parts are never used then.
        if (whole)
            return { values[0], values[1], values[2] };
    }
    const QDate today = now.date();
    // Month, day, year, in the order ResultDate's fields take them.
    return { today.month(), today.day(), today.year() };
}

QString ProposedNameTag(const QString& tag)
{
    // Result files are named by the rule reports are named by, so a device
    // without a tag proposes "NO-TAG_..." and never a name that begins with
    // a separator (a file named "_2024_..." sorts apart from every other and
    // reads as a name with its first part lost).
    const QString named = WithoutLeadingSeparators(ReportNameTag(tag));
    return named.isEmpty() ? ReportNameTag(ResultFileText::NoTag) : named;
}

QString ProposedResultFileName(const AutoString& tag, const QDateTime& now, const QString& extension)
{
    const QString safeTag = ProposedNameTag(tag.toQString());
    const QDate date = now.date();
    const QTime time = now.time();
    // Each number goes through arg(int) without a width, so minute 7 gives "7m", not "07m".
    return QStringLiteral("%1_%2_%3_%4_%5h_%6m.%7")
        .arg(safeTag)
        .arg(date.year())
        .arg(date.month())
        .arg(date.day())
        .arg(time.hour())
        .arg(time.minute())
        .arg(extension);
}

QString ResultPressureUnitText(int unitCode, const QString& kgPerSquareCentimetre)
{
    switch (unitCode) {
    case 7:
        return QStringLiteral("bar");
    case 10:
        return kgPerSquareCentimetre;
    case 12:
        return QStringLiteral("kPa");
    case 57:
        return QStringLiteral("%");
    default:
        return QStringLiteral("psi");
    }
}

QString DevicePressureUnitLabel(int unitCode)
{
    // The device spells percent out where a file's unit text has "%".
    return unitCode == 57 ? QStringLiteral("Percent")
                          : ResultPressureUnitText(unitCode, PressureUnitSpelling::KgPerCm2);
}

QString ResultPressureAxisTitle(int unitCode)
{
    return QStringLiteral("Pressure [") + DevicePressureUnitLabel(unitCode) + QLatin1Char(']');
}

std::vector<double> TagNamePoints(const AutoString& tag)
{
    // The file keeps the tag as it is read back and compared: blanks a
    // device or a typist put around it would only make another device of it.
    const QString kept = TrimmedTag(tag.toQString());
    std::vector<double> points;
    points.reserve(static_cast<size_t>(kept.size()));
    for (const QChar c : kept)
        points.push_back(static_cast<int8_t>(static_cast<uint8_t>(c.unicode() & 0xFF)));
    return points;
}

AutoString ResultFileTag(const std::vector<double>& ys)
{
    QString tag;
    tag.reserve(static_cast<qsizetype>(ys.size()));
    for (const double y : ys)
        tag.append(QChar(static_cast<char16_t>(HiddenChannelInteger(y) & 0xFF)));
    return AutoString(TrimmedTag(tag));
}

QString ShownFileTag(const QString& tag)
{
    const QString trimmed = TrimmedTag(tag);
    return trimmed.isEmpty() ? ResultFileText::NoTag : trimmed;
}

AutoString TagFromPoints(const std::vector<double>& ys)
{
    return AutoString(ShownFileTag(ResultFileTag(ys).toQString()));
}

bool ContinueDespiteOtherSettings(QWidget* page)
{
    // Any answer other than OK, including a closed box, counts as declining.
    return Prompts::show(ResultFileText::SettingsDoNotMatch, ResultFileText::CompareCaption, Prompts::Buttons::OkCancel,
               Prompts::Icon::None, page)
        == Prompts::IdOk;
}

namespace
{
// Only the two functions below touch it, so it only grows, counting up from 0 for the life of the
// process.
unsigned refusedCompareFiles = 0;
}

unsigned CompareFilesRefused()
{
    return refusedCompareFiles;
}

void NoteCompareFileRefused()
{
    ++refusedCompareFiles;
}

namespace ResultFileFrame
{

namespace
{
std::optional<QString> askPath(
    bool save, const QString& title, const QString& filter, const QString& extension, const QString& initialName)
{
    Prompts::FileDialog dialog;
    dialog.save = save;
    dialog.title = title;
    dialog.filter = filter;
    dialog.defaultExt = extension;
    dialog.initialName = initialName;
    // Set for the open dialog too; only the save flag tells the two apart.
    dialog.confirmOverwrite = true;
    // No owner widget: the box is not tied to any page.
    dialog.owner = nullptr;
    return Prompts::instance().file(dialog);
}

IPlotChannelPtr requiredChannel(const IPlotPtr& plot, const QString& name)
{
    IPlotChannelPtr channel = plot->ChannelByName(name);
    if (!channel)
        throw ComError(ComError::InvalidPointer, QStringLiteral("No channel \"%1\"").arg(name));
    return channel;
}

void replacePoints(const IPlotChannelPtr& channel, const std::vector<double>& values)
{
    // The old points are cleared first, so a channel holds exactly `values`.
    channel->Clear();
    for (size_t k = 0; k < values.size(); ++k)
        channel->AddXY(static_cast<double>(k), values[k]);
}
} // namespace

std::optional<QString> askSavePath(
    const QString& title, const QString& filter, const QString& extension, const QString& initialName)
{
    return askPath(true, title, filter, extension, initialName);
}

std::optional<QString> askOpenPath(const QString& title, const QString& filter, const QString& extension)
{
    return askPath(false, title, filter, extension, QString());
}

void writeHiddenChannels(const IPlotPtr& plot, const std::vector<double>& settings,
    const std::optional<std::vector<double>>& results, const AutoString& tag)
{
    // Every channel is found before any changes, so a plot lacking one keeps its points.
    const IPlotChannelPtr settingsChannel = requiredChannel(plot, ResultChannelName::TestSettings);
    const IPlotChannelPtr tagChannel = requiredChannel(plot, ResultChannelName::TagName);
    IPlotChannelPtr resultsChannel;
    // Results is required only when there are results to write, so a family without them can save
    // into a plot that lacks that channel.
    if (results)
        resultsChannel = requiredChannel(plot, ResultChannelName::Results);
    // Replaced, not appended: a plot saved twice, or saved after a load,
    // would otherwise carry the older set in front, and the readers take that.
    replacePoints(settingsChannel, settings);
    if (results)
        replacePoints(resultsChannel, *results);
    replacePoints(tagChannel, TagNamePoints(tag));
}

ChannelLookup lookupIn(const Plot& plot)
{
    // The lookup keeps a reference to `plot`, so it must not be used after that plot is gone.
    return [&plot](const QString& name) -> const PlotChannelData* {
        const IPlotChannelPtr channel = plot.ChannelByName(name);
        return channel ? &channel->data() : nullptr;
    };
}

ChannelLookup lookupIn(const std::vector<PlotChannelData>& channels)
{
    return [&channels](const QString& name) -> const PlotChannelData* {
        // With two channels whose names differ only in case, the first in the vector wins.
        for (const PlotChannelData& channel : channels)
            if (channel.name.compare(name, Qt::CaseInsensitive) == 0)
                return &channel;
        return nullptr;
    };
}

const PlotChannelData& required(const ChannelLookup& lookup, const QString& name)
{
    const PlotChannelData* channel = lookup(name);
    if (!channel)
        throw ComError(ComError::InvalidPointer, QStringLiteral("It has no channel \"%1\".").arg(name));
    return *channel;
}

double valueAt(const PlotChannelData& channel, int index)
{
    // A negative index is refused before the cast, which would otherwise turn it into a huge
    // size_t.
    if (index < 0 || static_cast<size_t>(index) >= channel.ys.size())
        throw ComError(ComError::InvalidArgument,
            QStringLiteral("Its channel \"%1\" ends before point %2.").arg(channel.name).arg(index));
    return channel.ys[static_cast<size_t>(index)];
}

namespace
{
// A point of a hidden channel as a refusal names it: "Its setting 3" for
// the settings, 'Point 2 of its channel "Results"' for any other.
QString pointName(const PlotChannelData& channel, size_t point)
{
    if (channel.name.compare(ResultChannelName::TestSettings, Qt::CaseInsensitive) == 0)
        return QStringLiteral("Its setting %1").arg(point);
    return QStringLiteral("Point %1 of its channel \"%2\"").arg(point).arg(channel.name);
}

[[noreturn]] void refusePoint(const PlotChannelData& channel, size_t point, const QString& what)
{
    const double value = channel.ys[point];
    // A NaN or infinite point gets "is not a number." and `what` is dropped, so callers may pass
    // an empty `what` for that case.
    if (!std::isfinite(value))
        throw ComError(ComError::Failure, pointName(channel, point) + QStringLiteral(" is not a number."));
    throw ComError(ComError::Failure,
        QStringLiteral("%1 (%2) %3").arg(pointName(channel, point), NumberText::fromDouble(value), what));
}
} // namespace

void checkSettings(
    const PlotChannelData& settings, const std::vector<int>& datePoints, const std::vector<int>& measuredPoints)
{
    for (size_t k = 0; k < settings.ys.size(); ++k) {
        const double whole = std::trunc(settings.ys[k]);
        // Every point must be finite, measured or not; here `what` is never shown.
        if (!std::isfinite(whole))
            refusePoint(settings, k, QString());
        const bool measured
            = std::find(measuredPoints.begin(), measuredPoints.end(), static_cast<int>(k)) != measuredPoints.end();
        // Measured points skip only the 32-bit bound: 3e12 passes there but is refused anywhere
        // else.
        if (!measured && (whole < -2147483648.0 || whole > 2147483647.0))
            refusePoint(settings, k, QStringLiteral("is beyond any value a page can hold."));
    }
    for (int k : datePoints) {
        // A date point past the channel's end is skipped here; RequireResultPoints demands it
        // later.
        if (k < 0 || static_cast<size_t>(k) >= settings.ys.size())
            continue;
        const double whole = std::trunc(settings.ys[static_cast<size_t>(k)]);
        // The bound is checked after truncation, so 65535.9 passes as 65535, and -0.5 truncates to
        // -0.0, which is not below 0.0, so it passes too.
        if (whole < 0.0 || whole > 65535.0)
            refusePoint(settings, static_cast<size_t>(k), QStringLiteral("is no day, month or year."));
    }
}

void checkRange(const PlotChannelData& channel, int point, const ResultRange& range)
{
    if (point < 0 || static_cast<size_t>(point) >= channel.ys.size())
        return;
    const double value = channel.ys[static_cast<size_t>(point)];
    // 7.5 fails a whole range because trunc gives 7, which differs from 7.5; NaN fails isfinite
    // before any comparison.
    const bool held = std::isfinite(value) && value >= range.least && value <= range.most
        && (!range.whole || std::trunc(value) == value);
    if (!held)
        refusePoint(channel, static_cast<size_t>(point), QStringLiteral("is no value the page can hold."));
}

void checkSignalsDrawable(
    const std::vector<const PlotChannelData*>& shown, const std::vector<const PlotChannelData*>& recorded)
{
    for (const PlotChannelData* channel : shown) {
        // x and y may differ in count; only the indices both hold are checked.
        const size_t count = std::min(channel->xs.size(), channel->ys.size());
        for (size_t k = 0; k < count; ++k) {
            // A single point with finite x and y in any shown channel accepts the file.
            if (std::isfinite(channel->xs[k]) && std::isfinite(channel->ys[k]))
                return;
        }
    }
    // Reached only when nothing is drawable: the file is refused if any channel, shown or only
    // recorded, holds an x or a y, so an all-empty file passes.
    for (const std::vector<const PlotChannelData*>* channels : { &shown, &recorded })
        for (const PlotChannelData* channel : *channels)
            if (!channel->xs.empty() || !channel->ys.empty())
                throw ComError(ComError::Failure, NothingToDraw);
}

void showFailure(const QString& text, const std::optional<QString>& caption)
{
    // Without a caption the box has an empty one; it has no owner.
    Prompts::show(text, caption.value_or(QString()), Prompts::Buttons::Ok, Prompts::Icon::None, nullptr);
}

} // namespace ResultFileFrame
