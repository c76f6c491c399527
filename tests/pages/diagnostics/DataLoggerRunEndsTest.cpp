// Every way a data logger run ends, against what the page shows right after
// it, what Save writes, what a Load of that file shows and what the report
// pictures: a sample the run did not read is a point with no value
// everywhere, never the value of an earlier reply, of a full scale held from
// before, or 0.
#include "DataLoggerPageTest.h"
#include "ReportPictures.h"
#include "ReportTestSupport.h"
#include "RowName.h"

#include "SimFaults.h"
#include "controls/PlotDataFile.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace
{

using L = CDataLogger;

// A channel's points; a point with no value matches only one with none.
struct Points {
    std::vector<double> xs;
    std::vector<double> ys;
    bool operator==(const Points& other) const
    {
        const auto same = [](const std::vector<double>& a, const std::vector<double>& b) {
            return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); });
        };
        return same(xs, other.xs) && same(ys, other.ys);
    }
};

class DataLoggerRunEndsTest : public DataLoggerPageTest
{
protected:
    // The sample channels' points as the plot holds them.
    std::map<QString, Points> shown()
    {
        std::map<QString, Points> points;
        for (const char* name : DataLoggerChannel::Samples)
            points[QString::fromLatin1(name)] = { xs(name), ys(name) };
        return points;
    }
    // The sample channels' points as a saved file holds them.
    static std::map<QString, Points> saved(const QString& file)
    {
        std::map<QString, Points> points;
        for (const PlotChannelData& channel : PlotDataFile::load(file)) {
            for (const char* name : DataLoggerChannel::Samples)
                if (channel.name == QLatin1String(name))
                    points[channel.name] = { channel.xs, channel.ys };
        }
        return points;
    }
    // The report's picture of the plot.
    QImage printedPicture(const QString& pdf)
    {
        prompts().answerFile(pdf, QStringLiteral("Save Data Logger Report As"));
        prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
        click(L::PrintButton);
        return ReportPictures::pictureIn(ReportPictures::reportOf(logger()), "DataLogGrph");
    }
};

// A run of 3 s samples over one minute, sampled at 0, 3, 6, ... s.
enum class End {
    RanToItsEnd,
    Stopped,
    StoppedBeforeAnySample,
    PageLeft,
    StatusUnanswered,
    StatusAnsweredWithoutData,
    PressureAnsweredWithoutData,
    FullScaleUnanswered,
    FullScaleAnsweredAtStart,
};
struct RunEndCase {
    const char* what;
    End end;
    // The points of every channel on the percent and temperature axes,
    // and of the two ports.
    std::vector<double> valueXs;
    std::vector<double> portXs;
    // The sample the run did not read, which holds no value, if any.
    int lost = -1;
    // What every other point of port 1 holds: 30 % of the full scale the
    // run read (60 psi, or 150 once the device changed it).
    double port1 = 18.0;
};
std::vector<RunEndCase> runEndCases()
{
    std::vector<double> everySample;
    for (int x = 0; x <= 60; x += 3)
        everySample.push_back(x);
    return {
        { "ran to its end", End::RanToItsEnd, everySample, everySample },
        { "stopped after three samples", End::Stopped, { 0, 3, 6 }, { 0, 3, 6 } },
        { "stopped before its first sample", End::StoppedBeforeAnySample, {}, {} },
        { "the page left after three samples", End::PageLeft, { 0, 3, 6 }, { 0, 3, 6 } },
        { "the second status read unanswered", End::StatusUnanswered, { 0, 3, 6 }, { 0, 3, 6 }, 1 },
        // A device that answers with an error and no data: the reply's
        // values are those of the sample before.
        { "the second status read answered without data", End::StatusAnsweredWithoutData, { 0, 3, 6 }, { 0, 3, 6 }, 1 },
        { "the second pressure read answered without data", End::PressureAnsweredWithoutData, { 0, 3, 6 }, { 0, 3, 6 },
            1 },
        // The device's full scale changed since another page read it; the
        // logger's reads of it go unanswered: ports scaled by the old one
        // would be wrong, so they have none.
        { "the full scale unanswered on showing and at Start", End::FullScaleUnanswered, { 0, 3, 6 }, {} },
        { "the full scale unanswered on showing, read at Start", End::FullScaleAnsweredAtStart, { 0, 3, 6 },
            { 0, 3, 6 }, -1, 45.0 },
    };
}

class DataLoggerRunEndsEachWay : public DataLoggerRunEndsTest, public ::testing::WithParamInterface<RunEndCase>
{
};

TEST_P(DataLoggerRunEndsEachWay, ASampleTheRunDidNotReadIsNoPointOnThePageInTheFileAfterALoadAndOnPaper)
{
    const RunEndCase& c = GetParam();
    SCOPED_TRACE(c.what);
    showPage();
    const QString noPortsLine
        = QStringLiteral("CDataLogger StartDataLogging: pressure full scale not read, no port pressures logged");
    const qsizetype noPortsLinesBefore = logTexts().filter(noPortsLine).size();
    SimFaults& faults = SimTestHooks::faults(device());
    if (c.end == End::FullScaleUnanswered || c.end == End::FullScaleAnsweredAtStart) {
        device().setMiscLong(0x69, 15000);
        faults.injectOnMiscLong(SimFault::NoResponse, SimFaults::UntilCleared, 0x69);
        reenter();
        clock().advance(1000);
        if (c.end == End::FullScaleAnsweredAtStart)
            faults.clear();
    }
    choose("3", 1, "Minute(s)");
    device().clearRequests();
    click(L::StartButton);
    const QStringList atStart = sent();
    faults.clear();
    switch (c.end) {
    case End::RanToItsEnd:
        clock().advance(70000);
        ASSERT_FALSE(logger().logging());
        break;
    case End::StoppedBeforeAnySample:
        clock().advance(1000);
        click(L::StopButton);
        break;
    case End::PageLeft:
        clock().advance(10000);
        select(DashboardCode);
        clock().advance(30000);
        select(DataLoggerCode);
        break;
    case End::StatusUnanswered:
    case End::StatusAnsweredWithoutData:
    case End::PressureAnsweredWithoutData:
        nextSample();
        // A reply of its four header bytes alone.
        faults.inject(c.end == End::StatusUnanswered ? SimFault::NoResponse : SimFault::ShortReply, 1,
            c.end == End::PressureAnsweredWithoutData ? 204 : 202, 4);
        clock().advance(7000);
        click(L::StopButton);
        break;
    case End::Stopped:
    case End::FullScaleUnanswered:
    case End::FullScaleAnsweredAtStart:
        clock().advance(10000);
        click(L::StopButton);
        break;
    }
    EXPECT_FALSE(logger().logging());
    // The full scale is read again at Start only when this showing did not get it.
    EXPECT_EQ(atStart.count(QStringLiteral("200 long 0x69")), c.end >= End::FullScaleUnanswered ? 1 : 0);
    EXPECT_EQ(logTexts().filter(noPortsLine).size() - noPortsLinesBefore, c.end == End::FullScaleUnanswered ? 1 : 0);

    const std::map<QString, Points> run = shown();
    for (const auto& [name, points] : run) {
        const bool port = name == QLatin1String("Port1") || name == QLatin1String("Port2");
        EXPECT_EQ(points.xs, port ? c.portXs : c.valueXs) << name.toStdString();
        for (size_t k = 0; k < points.ys.size(); ++k)
            EXPECT_EQ(std::isnan(points.ys[k]), int(k) == c.lost) << name.toStdString() << " " << k;
        if (name == QLatin1String("Port1")) {
            // The valve at rest holds 30 % of the device's full scale in port 1.
            for (size_t k = 0; k < points.ys.size(); ++k)
                if (int(k) != c.lost) {
                    EXPECT_EQ(points.ys[k], c.port1) << "Port1 " << k;
                }
        }
    }
    if (c.end == End::StoppedBeforeAnySample) {
        // A run that recorded nothing is no result, as before any run.
        QFile::remove(tempPath("ended.lgr"));
        prompts().answerMessage(
            Prompts::IdOk, QStringLiteral("There is no result to print. Run the test or load a file first."));
        click(L::PrintButton);
        prompts().answerMessage(
            Prompts::IdOk, QStringLiteral("There is no result to save. Run the test or load a file first."));
        click(L::SaveButton);
        EXPECT_EQ(prompts().pendingAnswers(), 0);
        EXPECT_FALSE(QFile::exists(tempPath("ended.lgr")));
        return;
    }
    const QImage runPicture = printedPicture(tempPath("run.pdf"));
    ASSERT_FALSE(runPicture.isNull());
    const QString file = tempPath("ended.lgr");
    prompts().answerFile(file, QStringLiteral("Save DataLogger Results As"));
    click(L::SaveButton);
    EXPECT_EQ(saved(file), run);

    // Another run over it, then the file: the run as it ended, on the
    // page and on paper.
    choose("3", 1, "Minute(s)");
    click(L::StartButton);
    clock().advance(13000);
    click(L::StopButton);
    prompts().answerFile(file, QStringLiteral("Open DataLogger Results"));
    click(L::LoadButton);
    ASSERT_TRUE(logger().fileLoaded());
    EXPECT_EQ(shown(), run);
    EXPECT_EQ(ReportPictures::distance(printedPicture(tempPath("loaded.pdf")), runPicture), 0.0);
    EXPECT_EQ(prompts().pendingAnswers(), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryEnd, DataLoggerRunEndsEachWay, ::testing::ValuesIn(runEndCases()),
    [](const ::testing::TestParamInfo<RunEndCase>& info) { return rowName(info.param.what); });

} // namespace
