// Where a data logger run's samples stand: each at the time its first read
// (the status) was sent, on beats one interval apart counted from the run's
// first, however long the device takes to answer; at the pace of a real
// HART link as unpaced, and on a device too slow for the interval.
#include "DataLoggerPageTest.h"
#include "ReportTestSupport.h"
#include "RowName.h"

#include "SimFaults.h"
#include "controls/PlotDataFile.h"

namespace
{

using L = CDataLogger;

// The program's two simulated positioners.
constexpr const char* K90 = "Sim/K90/PV-101";
constexpr const char* K40 = "Sim/K40/PV-102";

// When the device received the status read of each sample, in milliseconds
// on the test clock: a status read followed by the pressure read. The status
// strip's own reads are followed by none.
std::vector<qint64> sampleReadTimes(const SimulatedPositioner& device)
{
    std::vector<qint64> times;
    const std::vector<SimRequest>& requests = device.requests();
    for (size_t k = 0; k + 1 < requests.size(); ++k) {
        if (requests[k].command == 202 && requests[k + 1].command == 204)
            times.push_back(requests[k].timeMs);
    }
    return times;
}

// The settings as the report prints them: the interval, then what the page
// said of the samples' spacing, if anything.
QString printedSettings(const char* spacing)
{
    return QStringLiteral("Interval 3 ") + (*spacing ? QString::fromLatin1(spacing) + QLatin1Char(' ') : QString())
        + QStringLiteral("Duration: 2 Minute(s)");
}

// ---------------------------------------------------------------------------
// A run of two minutes at 3 s

struct PaceCase {
    const char* what;
    const char* path;
    bool hartPace;
    // Every pressure reply comes this much later than the link's own time.
    int pressureLateMs;
    // How many samples the run holds, and what the page says beside the interval.
    size_t samples;
    const char* spacing;
};

std::string paceRowName(const ::testing::TestParamInfo<PaceCase>& info)
{
    return rowName(std::string(modelOf(info.param.path)) + " " + info.param.what);
}

class DataLoggerAtEachPace : public DataLoggerPageTest, public ::testing::WithParamInterface<PaceCase>
{
protected:
    // The printed report's text, its settings line among it.
    QString printedText(const QString& pdf)
    {
        prompts().answerFile(pdf, QStringLiteral("Save Data Logger Report As"));
        prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
        click(CDataLogger::PrintButton);
        return ReportTestSupport::pdfText(pdf).simplified();
    }
};

TEST_P(DataLoggerAtEachPace, EachSampleStandsAtTheTimeItsReadWasSentOnBeatsKeptFromTheRunsStart)
{
    const PaceCase& c = GetParam();
    showPage(c.path, c.hartPace);
    if (c.pressureLateMs > 0)
        SimTestHooks::faults(device(c.path)).inject(SimFault::DelayedReply, 1000, 204, c.pressureLateMs);
    choose("3", 2, "Minute(s)");
    click(L::StartButton);
    // The first sample is due one interval after Start; every time is counted from there.
    const qint64 firstBeatMs = clock().elapsedMs() + 3000;
    clock().advance(200000);
    EXPECT_FALSE(logger().logging()) << "the run ended by itself";

    const std::vector<qint64> sent = sampleReadTimes(device(c.path));
    const std::vector<double> times = xs("Position");
    ASSERT_EQ(sent.size(), c.samples);
    ASSERT_EQ(times.size(), c.samples);
    for (size_t k = 0; k < c.samples; ++k) {
        SCOPED_TRACE(k);
        EXPECT_DOUBLE_EQ(times[k], double(sent[k] - firstBeatMs) / 1000.0);
        for (const char* name : DataLoggerChannel::Samples)
            ASSERT_DOUBLE_EQ(xs(name).at(k), times[k]) << name;
    }
    EXPECT_EQ(times.front(), 0.0);
    if (*c.spacing == '\0') {
        // Kept: every sample within half a second of its beat, 0 to 120 s.
        for (size_t k = 0; k < c.samples; ++k)
            EXPECT_NEAR(times[k], 3.0 * double(k), 0.5) << k;
    } else {
        // Not kept: the samples as close as the device allows, the last at
        // or after the run's two minutes and the one before it within them.
        EXPECT_GE(times[c.samples - 1], 120.0);
        EXPECT_LT(times[c.samples - 2], 120.0);
    }
    EXPECT_EQ(logger().windowText(L::SampleSpacingText), QString::fromLatin1(c.spacing));
    // The report says it as the page does.
    QString text = printedText(tempPath(QStringLiteral("run.pdf")));
    EXPECT_TRUE(text.contains(printedSettings(c.spacing))) << text.toStdString();

    // The file keeps the times; loaded, it says again how far apart they are.
    const QString path = tempPath(QStringLiteral("run.lgr"));
    prompts().answerFile(path, QStringLiteral("Save DataLogger Results As"));
    click(L::SaveButton);
    click(L::StartButton);
    // Nothing of the run before is said while the new one has no sample yet.
    EXPECT_EQ(logger().windowText(L::SampleSpacingText), QString()) << "the run before's";
    clock().advance(3500);
    click(L::StopButton);
    EXPECT_EQ(logger().windowText(L::SampleSpacingText), QString()) << "a new run's own";
    prompts().answerFile(path, QStringLiteral("Open DataLogger Results"));
    click(L::LoadButton);
    ASSERT_TRUE(logger().fileLoaded());
    EXPECT_EQ(xs("Position"), times);
    EXPECT_EQ(logger().windowText(L::SampleSpacingText), QString::fromLatin1(c.spacing));
    text = printedText(tempPath(QStringLiteral("loaded.pdf")));
    EXPECT_TRUE(text.contains(printedSettings(c.spacing))) << text.toStdString();
}

// At HART's pace a sample's four exchanges take 1656 ms on the simulated
// link (460 ms the status, 368 the pressures, 414 each word): a 3 s interval
// is kept, the status strip's own 460 ms read every 20 s between samples.
// With each pressure reply 2 s late a sample takes 3656 ms, and the next is
// read at once, in the test clock's next millisecond: 34 samples, the strip's
// reads among them. Unpaced with it 4 s late, 4 s: 31 samples over two minutes.
const PaceCase PaceCases[] = {
    { "unpaced", K90, false, 0, 41, "" },
    { "unpaced", K40, false, 0, 41, "" },
    { "at HART pace", K90, true, 0, 41, "" },
    { "at HART pace", K40, true, 0, 41, "" },
    { "at HART pace, each pressure reply 2 s late", K90, true, 2000, 34, "Samples 3.7 s apart" },
    { "at HART pace, each pressure reply 2 s late", K40, true, 2000, 34, "Samples 3.7 s apart" },
    { "unpaced, each pressure reply 4 s late", K90, false, 4000, 31, "Samples 4 s apart" },
    { "unpaced, each pressure reply 4 s late", K40, false, 4000, 31, "Samples 4 s apart" },
};

INSTANTIATE_TEST_SUITE_P(EachPace, DataLoggerAtEachPace, ::testing::ValuesIn(PaceCases), paceRowName);

// ---------------------------------------------------------------------------
// One slow read in a run that otherwise keeps its interval

struct SlowReadCase {
    const char* what;
    // How late the second sample's status reply comes.
    int lateMs;
    // Where the first five samples stand.
    std::vector<double> xs;
    // What the page says beside the interval after them.
    const char* spacing;
};

class DataLoggerAfterASlowRead : public DataLoggerPageTest, public ::testing::WithParamInterface<SlowReadCase>
{
};

TEST_P(DataLoggerAfterASlowRead, TheNextSampleKeepsItsBeatOrComesAtOnceAndTheBeatsAfterItStay)
{
    const SlowReadCase& c = GetParam();
    showPage();
    choose("3", 1, "Minute(s)");
    click(L::StartButton);
    clock().advance(3000);
    ASSERT_EQ(xs("Position"), std::vector<double> { 0 });
    SimTestHooks::faults(device()).inject(SimFault::DelayedReply, 1, 202, c.lateMs);
    for (int k = 0; k < 4; ++k)
        nextSample();
    EXPECT_EQ(xs("Position"), c.xs);
    EXPECT_EQ(logger().windowText(L::SampleSpacingText), QString::fromLatin1(c.spacing));
    // The beat is kept: the sample after the fifth is due at 15 s.
    EXPECT_EQ(nextSampleIn(), 3000);
    EXPECT_EQ(logger().sampleCount(), 5);
}

// A read that runs over the next beat is followed at once (the test clock's
// next millisecond) by one sample for every beat it ran over, then the
// samples are back on their beats.
const SlowReadCase SlowReadCases[] = {
    { "none", 0, { 0, 3, 6, 9, 12 }, "" },
    { "400 ms", 400, { 0, 3, 6, 9, 12 }, "" },
    { "to a millisecond before the next beat", 2999, { 0, 3, 6, 9, 12 }, "" },
    { "over the next beat", 4000, { 0, 3, 7.001, 9, 12 }, "" },
    { "over the next two beats", 7000, { 0, 3, 10.001, 12, 15 }, "" },
};

INSTANTIATE_TEST_SUITE_P(EachDelay, DataLoggerAfterASlowRead, ::testing::ValuesIn(SlowReadCases),
    [](const ::testing::TestParamInfo<SlowReadCase>& info) { return rowName(info.param.what); });

} // namespace
