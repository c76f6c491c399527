#include "core/LostSamples.h"

#include "core/ResultFile.h"

#include "controls/PlotChannel.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace
{

int lostOn(const PlotChannelData& channel)
{
    int lost = 0;
    const size_t count = std::min(channel.xs.size(), channel.ys.size());
    for (size_t k = 0; k < count; ++k) {
        if (std::isfinite(channel.xs[k]) && std::isnan(channel.ys[k]))
            ++lost;
    }
    return lost;
}

// The channels a result file keeps its record in (settings, figures, tag,
// model): a figure the run did not give is no value there, not a lost
// reading.
bool recordChannel(const QString& name)
{
    for (const QString& record : { ResultChannelName::TestSettings, ResultChannelName::Results,
             ResultChannelName::TagName, QStringLiteral("DeviceModel") }) {
        if (name == record || name == record + QLatin1Char('2') || name == record + QStringLiteral("_2"))
            return true;
    }
    return false;
}

bool holds(const IPlotPtr& plot, const QString& name)
{
    return static_cast<bool>(plot->ChannelByName(name));
}

// The ramp's closing pressures against position, beside its opening ones
// ("PvPPort1"): its own, on its plot and as file 1 of its compare.
bool rampClosingPressure(const QString& name)
{
    return name.compare(QStringLiteral("PvPPort1_2"), Qt::CaseInsensitive) == 0
        || name.compare(QStringLiteral("PvPPort2_2"), Qt::CaseInsensitive) == 0;
}

// A compare's file 2 channel is its file 1 channel's name with "_2" or "2"
// after it. A channel the compare draws a difference of is file 1's (the
// ramp compare's "PvPPort1_2", whose file 2 is "PvPPort1_2_2"); a ramp's
// closing pressure is file 2's only where the compare draws the difference
// of the channel it follows (the step compare's "PvPPort1_2" of "PvPPort1").
bool secondFileChannel(const IPlotPtr& plot, const QString& name)
{
    if (holds(plot, name + QStringLiteral("Diff")))
        return false;
    if (name.endsWith(QStringLiteral("_2")))
        return !rampClosingPressure(name) || holds(plot, name.chopped(2) + QStringLiteral("Diff"));
    return name.endsWith(QLatin1Char('2')) && holds(plot, name.chopped(1));
}

QString samples(int lost)
{
    return lost == 1 ? QStringLiteral("1 sample lost") : QStringLiteral("%1 samples lost").arg(lost);
}

} // namespace

LostSamples LostSamplesIn(const IPlotPtr& plot)
{
    LostSamples lost;
    if (!plot)
        return lost;
    for (int k = 0; k < plot->ChannelCount(); ++k) {
        const IPlotChannelPtr channel = plot->Channel(k);
        if (!channel)
            continue;
        const QString name = channel->GetName();
        if (name.contains(QStringLiteral("Diff"), Qt::CaseInsensitive) || recordChannel(name))
            continue;
        const bool second = secondFileChannel(plot, name);
        if (second && channel->Count() > 0)
            lost.compare = true;
        int& count = second ? lost.file2 : lost.file1;
        count = std::max(count, lostOn(channel->data()));
    }
    return lost;
}

QString LostSamplesNote(const LostSamples& lost)
{
    if (!lost.any())
        return QString();
    if (!lost.compare) {
        return lost.file1 == 1
            ? QStringLiteral("1 sample lost: the gap in the plot is a missing reading, not valve movement.")
            : QStringLiteral("%1 samples lost: the gaps in the plot are missing readings, not valve movement.")
                  .arg(lost.file1);
    }
    QStringList files;
    if (lost.file1 > 0)
        files << QStringLiteral("File 1: %1.").arg(samples(lost.file1));
    if (lost.file2 > 0)
        files << QStringLiteral("File 2: %1.").arg(samples(lost.file2));
    return files.join(QLatin1Char(' '))
        + QStringLiteral(" The gaps in the plot are missing readings, not valve movement.");
}
