#include "characterization/CharacterizationCurves.h"

#include "automation/ComError.h"
#include "automation/NumberText.h"
#include "core/ModuleStateGuard.h"
#include "core/PlotChannelHelpers.h"
#include "trends/TrendsPlots.h"

#include <QFont>
#include <QLocale>
#include <QProgressBar>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{

using namespace CharacterizationCurve;

const QString InputAxis = QStringLiteral("Input Signal (%)");
const QString OutputAxis = QStringLiteral("Output Signal (%)");

constexpr double QuickOpening[PointCount] = { 0, 18.8, 37.6, 56.4, 74.0, 84.3, 90.0, 92.0, 93.4, 94.2, 94.8, 95.5, 96.0,
    96.5, 97.0, 97.5, 98.0, 98.5, 99.0, 99.5, 100.0 };

// The channel is looked up anew for every operation, so a plot whose channel
// went away fails at the first operation after.
IPlotChannelPtr curve(const IPlotPtr& plot)
{
    return GetDispatchDriverIPlotXChannelByName(plot, AutoString(ChannelName));
}

void clearCurve(const IPlotPtr& plot)
{
    curve(plot)->Clear();
}

void add(const IPlotPtr& plot, double x, double y)
{
    curve(plot)->AddXY(x, y);
}

// A percentage of a curve file as a refusal names it: "130.5 %", or
// "infinity". A single-precision value shows its short digits (16.24); any
// other shows every digit that sets it apart, so an input a hair off the
// grid never reads as the grid's own.
QString valueText(double value)
{
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("infinity") : QStringLiteral("minus infinity");
    const bool single = std::fabs(value) <= double(FLT_MAX) && NumberText::roundToSingle(value) == value;
    const QString digits = single
        ? NumberText::fromSingle(value)
        : QString::number(value, 'g', QLocale::FloatingPointShortest);
    return digits + QStringLiteral(" %");
}

void prepare(QProgressBar& progress, int maximum)
{
    progress.setValue(0);
    progress.setRange(0, maximum);
}

} // namespace

namespace CharacterizationCurve
{

const PlotChannelData& checkFile(const ResultFileFrame::ChannelLookup& lookup)
{
    RefuseOtherResultKind(ResultFileKind::StrokeCurve, lookup);
    const PlotChannelData& points = ResultFileFrame::required(lookup, ChannelName);
    if (points.xs.size() != PointCount || points.ys.size() != PointCount)
        throw ComError(ComError::InvalidPointer,
            QStringLiteral("Its curve does not hold 21 points: it holds %1.")
                .arg(std::min(points.xs.size(), points.ys.size())));
    for (int k = 0; k < PointCount; ++k) {
        const double input = points.xs[static_cast<size_t>(k)];
        const double output = points.ys[static_cast<size_t>(k)];
        // Named as the editor numbers its rows, 1 at input 0 % to 21 at
        // 100 %, so the user finds the row the message speaks of.
        const QString row = QStringLiteral("Row %1 of its curve").arg(k + 1);
        // The editor holds one row per input of the 5 % grid: a point
        // elsewhere would be drawn but never reach a row, nor the device.
        const double gridInput = 5.0 * k;
        const QString gridText = NumberText::fromDouble(gridInput) + QStringLiteral(" %");
        if (std::isnan(input))
            throw ComError(ComError::InvalidPointer, row + QStringLiteral(" has no number as its input, not ") + gridText
                    + QStringLiteral("."));
        if (input != gridInput)
            throw ComError(ComError::InvalidPointer,
                row + QStringLiteral(" lies at input %1, not %2.").arg(valueText(input), gridText));
        const QString at = row + QStringLiteral(", at input ") + gridText;
        if (std::isnan(output))
            throw ComError(ComError::InvalidPointer, at + QStringLiteral(", holds no number."));
        // An output beyond 0..100 % is no point the device takes.
        if (!(output >= 0.0 && output <= 100.0))
            throw ComError(ComError::InvalidPointer,
                at + QStringLiteral(", holds %1, outside 0 to 100 %.").arg(valueText(output)));
        // The ends are fixed rows of the editor, written as 0 and 100 %: a
        // file's other end would be drawn but not written.
        const bool end = k == 0 || k == PointCount - 1;
        const double endOutput = k == 0 ? 0.0 : 100.0;
        if (end && output != endOutput)
            throw ComError(ComError::InvalidPointer,
                at + QStringLiteral(", holds %1, not %2 %.").arg(valueText(output), NumberText::fromDouble(endOutput)));
    }
    return points;
}

} // namespace CharacterizationCurve

void ConfigureCharInfoPlotControl(IPlotPtr plot)
{
    ModuleStateGuard moduleState;
    Plot& p = *plot;
    p.applyFactoryDefaults();
    p.SetTitle(QStringLiteral("Characterization Curve"));
    p.SetBackColor(0xFFFFFF);
    p.SetXAxisCount(1);
    p.SetYAxisCount(1);
    p.ScreenBar(0)->SetVisible(false);
    const IPlotAxisPtr input = p.XAxis(0);
    input->SetMin(0);
    input->SetSpan(100);
    input->SetTitle(InputAxis);
    input->SetName(InputAxis);
    const IPlotAxisPtr output = p.YAxis(0);
    output->SetMin(0);
    output->SetSpan(100);
    output->SetName(OutputAxis);
    output->SetTitle(OutputAxis);
    for (const IPlotAxisPtr& axis : { input, output }) {
        axis->SetFontBold(true);
        axis->SetFontSize(8);
    }
    SetUpCharacterizationPlotChannels(plot);
}

void SetUpCharacterizationPlotChannels(IPlotPtr plot)
{
    ModuleStateGuard moduleState;
    plot->RemoveAllChannels();
    plot->AddChannel();
    CreateCharacterizationChannels(plot, AutoString(QStringLiteral("Channel 1")), AutoString(ChannelName),
        AutoString(QStringLiteral("Characterization")), static_cast<int32_t>(Colour));
}

void OnLoadLinearGraph(IPlotPtr plot, QProgressBar& progress)
{
    ModuleStateGuard moduleState;
    clearCurve(plot);
    prepare(progress, 100);
    for (int x = 0; x <= 100; x += 5) {
        add(plot, x, x);
        progress.setValue(x);
    }
}

void OnLoadEqualGraph(IPlotPtr plot, int rangeability, QProgressBar& progress)
{
    ModuleStateGuard moduleState;
    // The formula has no curve for such a ratio: the plot keeps the one it shows.
    if (rangeability <= 0)
        return;
    const float b = static_cast<float>(rangeability);
    const float q = static_cast<float>(std::pow(static_cast<double>(b), -1.0));
    clearCurve(plot);
    add(plot, 0, 0);
    prepare(progress, 100);
    // Not divided by (1 - 1/R): the last point is fixed at (100, 100).
    for (double x = 5.0; x < 100.0; x += 5.0) {
        const float e = static_cast<float>((x - 100.0) * 0.01);
        const float p = static_cast<float>(std::pow(static_cast<double>(b), static_cast<double>(e)));
        add(plot, x, (static_cast<double>(p) - static_cast<double>(q)) * 100.0);
        progress.setValue(static_cast<int>(x));
    }
    add(plot, 100, 100);
}

void OnLoadQuickOpenGraph(IPlotPtr plot, QProgressBar& progress)
{
    ModuleStateGuard moduleState;
    clearCurve(plot);
    prepare(progress, PointCount);
    for (int k = 0; k < PointCount; ++k)
        add(plot, 5.0 * k, QuickOpening[k]);
    progress.setValue(PointCount);
}

void OnLoadCustomGraph(IPlotPtr plot, const double* values, QProgressBar& progress)
{
    ModuleStateGuard moduleState;
    clearCurve(plot);
    add(plot, 0, 0);
    prepare(progress, 19);
    for (int i = 1; i <= 19; ++i) {
        add(plot, 5.0 * i, values[i]);
        progress.setValue(i);
    }
    add(plot, 100, 100);
}
