// A compare page's difference of two files of 100 000 points each: file 2
// read at every x of file 1. Time runs one way; pressure against position
// goes out and comes back, with a little noise, as a step test's curve does.
#include "BenchApplication.h"

#include "controls/Plot.h"
#include "core/PlotChannelHelpers.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{

constexpr int PointCount = 100000;

enum class Shape { OneWay, OutAndBack };

void fill(Plot& plot, const char* name, Shape shape, double offset)
{
    const IPlotChannelPtr channel = plot.ChannelByName(QString::fromLatin1(name));
    channel->Clear();
    for (int i = 0; i < PointCount; ++i) {
        const double t = static_cast<double>(i) / PointCount;
        double x = 100.0 * t + offset;
        if (shape == Shape::OutAndBack)
            x = 100.0 * (1.0 - std::abs(2.0 * t - 1.0)) + offset + 0.05 * std::sin(i * 0.37);
        channel->AddXY(x, 30.0 + 20.0 * std::sin(t * 6.0) + offset);
    }
}

void difference(benchmark::State& state, Shape shape)
{
    BenchApplication::ensure("bench_compare_delta");
    Plot plot;
    for (const char* name : { "Position", "Position2", "PositionDiff" }) {
        plot.AddChannel();
        plot.Channel(plot.ChannelCount() - 1)->SetName(QString::fromLatin1(name));
    }
    // File 2 starts later and ends earlier, sampled alike: every x is read
    // between its neighbouring points.
    fill(plot, "Position", shape, 0.0);
    fill(plot, "Position2", shape, 0.37);
    for (auto _ : state)
        LoadDiffChannel("Position", "Position2", "PositionDiff", 100, true, IPlotPtr(&plot));
    state.counters["points"] = plot.ChannelByName(QStringLiteral("PositionDiff"))->Count();
}

void DifferenceAgainstTime(benchmark::State& state)
{
    difference(state, Shape::OneWay);
}
void DifferenceOfACurveThatTurns(benchmark::State& state)
{
    difference(state, Shape::OutAndBack);
}

} // namespace

BENCHMARK(DifferenceAgainstTime)->Unit(benchmark::kMillisecond);
BENCHMARK(DifferenceOfACurveThatTurns)->Unit(benchmark::kMillisecond);
