// The HDRL family of the library: the plot's ten channels and three views,
// the five calculations on synthetic runs, and the HDRL file's checks and
// evaluation as a loader does them.
#include "SwTest.h"

#include "core/PlotConfiguration.h"
#include "core/ResultFile.h"
#include "hdrl/CHDRLReport.h"
#include "hdrl/HDRLAnalysis.h"
#include "hdrl/HDRLTestChannels.h"
#include "hdrl/HDRLTestFile.h"

#include <QStringList>

#include <cmath>
#include <functional>

namespace
{

using HDRLTestChannels::CommandPoints;

// A fixture holding one HDRL plot whose channels are set up by a CHDRLReport. Some tests call
// SetUp again to start a new case on the same plot.
class HDRLAnalysisTest : public SwTest
{
protected:
    void SetUp() override
    {
        SwTest::SetUp();
        ConfigureHDRLPlotControl(plot());
        m_record.SetupHDRLPlotChannels(plot());
    }

    IPlotPtr plot() { return IPlotPtr(&m_plot); }
    // Lookup by name; the first test shows it ignores letter case.
    IPlotChannelPtr channel(const char* name) { return m_plot.ChannelByName(QString::fromLatin1(name)); }

    // A run as the test page draws it: the readings of the 25 steps given by
    // `position(step)`, as steps 6 s long, and the cycle channels' errors.
    void fillRun(const std::function<double(int)>& position, int commandPoints = 49)
    {
        // Step k starts at t = 6k. A run of 25 steps therefore gives Position and Command 1 + 2 ×
        // 24 = 49 points each.
        for (int k = 0; k < 25; ++k) {
            const double t = 6.0 * k;
            // From the second step on, a point with the previous step's value is added at the new
            // step's time before the new value. This draws a vertical jump, so step 1 gives (0,
            // p0), (6, p0), (6, p1).
            if (k > 0) {
                channel("Position")->AddXY(t, position(k - 1));
                channel("Command")->AddXY(t, CommandPoints[size_t(k - 1)]);
            }
            channel("Position")->AddXY(t, position(k));
            channel("Command")->AddXY(t, CommandPoints[size_t(k)]);
            // Steps that CycleChannelOf assigns to a cycle channel add one point there, with the
            // command as x and command minus position as y; steps that get null add nothing.
            if (const char* cycle = HDRLTestChannels::CycleChannelOf(k))
                channel(cycle)->AddXY(CommandPoints[size_t(k)], CommandPoints[size_t(k)] - position(k));
        }
        // Each pass drops the last Command point until only commandPoints remain. The default of
        // 49 leaves the channel untouched.
        while (channel("Command")->Count() > commandPoints) {
            // A shorter command channel: the last points dropped.
            std::vector<double> xs, ys;
            const IPlotChannelPtr c = channel("Command");
            // The channel is rebuilt from a copy without its last point, because only Clear and
            // AddXY are used here to change it.
            for (int i = 0; i < c->Count() - 1; ++i) {
                xs.push_back(c->GetX(i));
                ys.push_back(c->GetY(i));
            }
            c->Clear();
            for (size_t i = 0; i < xs.size(); ++i)
                c->AddXY(xs[i], ys[i]);
        }
    }

    QStringList names(bool visible) const
    {
        QStringList out;
        for (const PlotChannel* c : m_plot.channels()) {
            // A channel is listed only when its visibility and its legend visibility both equal
            // `visible`; a channel whose two flags differ is in neither list.
            if (c->GetVisible() == visible && c->GetLegendVisible() == visible)
                out << c->GetName();
        }
        return out;
    }

    Plot m_plot;
    CHDRLReport m_record;
};

TEST_F(HDRLAnalysisTest, SetUpGivesTenChannelsWithTheirAxesAndHidesTheFileChannels)
{
    const QStringList expected { "Position", "Command", "1stCycle-Incr", "1stCycle-Decr", "2ndCycle-Incr",
        "2ndCycle-Decr", "AverageError", "LeastSquareLine", "TestSettings", "TagName" };
    QStringList got;
    for (const PlotChannel* c : m_plot.channels())
        got << c->GetName();
    // The order matters too: channels must come in exactly this sequence.
    EXPECT_EQ(got, expected);
    EXPECT_EQ(channel("Position")->GetColor(), 0x0A0AFFu);
    EXPECT_EQ(channel("2ndCycle-Decr")->GetTitle(), QStringLiteral("2nd Cycle-Decr"));
    EXPECT_EQ(channel("2ndCycle-decr")->GetName(), QStringLiteral("2ndCycle-Decr")); // case-free lookup
    EXPECT_EQ(channel("LeastSquareLine")->GetTitle(), QStringLiteral("Least SquareLine"));
    EXPECT_EQ(channel("AverageError")->GetXAxisName(), QStringLiteral("Command"));
    EXPECT_EQ(channel("AverageError")->GetYAxisName(), QStringLiteral("PositionError"));
    EXPECT_EQ(channel("TagName")->GetXAxisName(), QStringLiteral("None"));
    // Only the two channels read from a stored file start hidden, with their legends hidden as
    // well.
    EXPECT_EQ(names(false), QStringList({ "TestSettings", "TagName" }));
}

TEST_F(HDRLAnalysisTest, EachViewShowsItsChannelsAndAxesOnly)
{
    const struct {
        std::function<void()> view;
        const char* title;
        QStringList channels;
        const char* xAxis;
        const char* yAxis;
    } views[] = {
        { [&] { m_record.ControlClick(plot()); }, "Position vs. Time", { "Position", "Command" }, "Time", "Position" },
        { [&] { m_record.HDRClicked(plot()); }, "Position Error vs. Position",
            { "1stCycle-Incr", "1stCycle-Decr", "2ndCycle-Incr", "2ndCycle-Decr" }, "Command", "PositionError" },
        { [&] { m_record.LinearityClicked(plot()); }, "Position Error vs. Command",
            { "AverageError", "LeastSquareLine" }, "Command", "PositionError" },
    };
    // The views are applied one after another on the same plot, so each view must also hide what
    // the previous one showed.
    for (const auto& v : views) {
        v.view();
        EXPECT_EQ(m_plot.GetTitle(), QString::fromLatin1(v.title));
        EXPECT_EQ(names(true), v.channels) << v.title;
        // On each axis list, exactly the axis named for the view is visible and every other one is
        // hidden.
        for (const PlotAxis* axis : m_plot.xAxes())
            EXPECT_EQ(axis->GetVisible(), axis->GetName() == QLatin1String(v.xAxis)) << v.title;
        for (const PlotAxis* axis : m_plot.yAxes())
            EXPECT_EQ(axis->GetVisible(), axis->GetName() == QLatin1String(v.yAxis)) << v.title;
    }
}

TEST_F(HDRLAnalysisTest, RepeatabilityAndHysteresisFromSyntheticRuns)
{
    // The readings follow the command; the second cycle (steps 13 to 24)
    // lies 0.3 above the first, or the first cycle's falling readings
    // (steps 7 to 11) 0.4 below.
    const struct {
        const char* what;
        std::function<double(int)> position;
        double repeatAverage, repeatMaximum, hysAverage, hysMaximum;
    } cases[] = {
        { "second cycle 0.3 above", [](int k) { return CommandPoints[size_t(k)] + (k >= 13 ? 0.3 : 0.0); },
            0.3 * 12 / 13, 0.3, 0.0, 0.0 },
        { "first cycle falling 0.4 below",
            [](int k) { return CommandPoints[size_t(k)] - (k >= 7 && k <= 11 ? 0.4 : 0.0); }, 0.4 * 5 / 13, 0.4, 0.4,
            0.4 },
    };
    // SetUp runs again for each case, and the expectations only hold if the previous case's points
    // are gone.
    for (const auto& c : cases) {
        SetUp();
        fillRun(c.position);
        // Starting the outputs at -1 makes an output that was never written fail the check.
        double average = -1, maximum = -1;
        CalculateRepeatError(plot(), 0, 0, &average, &maximum, 1);
        // For example, in the first case 12 of the 13 compared steps differ by 0.3, so the
        // expected average is 3.6 / 13 ≈ 0.2769 and the maximum is 0.3.
        EXPECT_NEAR(average, c.repeatAverage, 1e-9) << c.what;
        EXPECT_NEAR(maximum, c.repeatMaximum, 1e-9) << c.what;
        // In the first case the hysteresis outputs are expected to be 0, because both cycles are
        // offset only against each other. In the second case the 0.4 drop on the falling readings
        // gives 0.4 for both.
        CalculateHD_Error(plot(), 0, 0, &average, &maximum, 1);
        EXPECT_NEAR(average, c.hysAverage, 1e-9) << c.what;
        EXPECT_NEAR(maximum, c.hysMaximum, 1e-9) << c.what;
    }
    // As the page shows them.
    EXPECT_EQ(NumberText::format("%1.2f", 0.3 * 12 / 13), QStringLiteral("0.28"));
}

TEST_F(HDRLAnalysisTest, AShortCommandChannelOrAnotherSetLeavesTheOutputsUntouched)
{
    // Command channels of 48 and 30 points are both shorter than a full run's 49.
    for (int points : { 48, 30 }) {
        SetUp();
        fillRun([](int k) { return CommandPoints[size_t(k)] + (k >= 13 ? 0.3 : 0.0); }, points);
        // 7 and 8 are sentinels: the check shows that neither calculation wrote its outputs.
        double average = 7, maximum = 8;
        CalculateRepeatError(plot(), 0, 0, &average, &maximum, 1);
        CalculateHD_Error(plot(), 0, 0, &average, &maximum, 1);
        EXPECT_EQ(average, 7) << points;
        EXPECT_EQ(maximum, 8) << points;
    }
    SetUp();
    fillRun([](int k) { return double(CommandPoints[size_t(k)]); });
    double average = 7, maximum = 8, linearity = 9;
    // With 3 as the last argument, the repeatability and hysteresis outputs stay at their
    // sentinels, while the linearity calls below are expected to write 0.0.
    CalculateRepeatError(plot(), 0, 0, &average, &maximum, 3);
    CalculateHD_Error(plot(), 0, 0, &average, &maximum, 3);
    EXPECT_EQ(average, 7);
    EXPECT_EQ(maximum, 8);
    CalculateSum(plot(), 0, 0, &linearity, 3);
    EXPECT_EQ(linearity, 0.0);
    // Reset so that the next check shows CalculateLinError writes the 0.0 itself rather than it
    // being left over from CalculateSum.
    linearity = 9;
    CalculateLinError(plot(), 0, 0, &linearity, 3);
    EXPECT_EQ(linearity, 0.0);
    // The second file's channels are not on a test plot.
    EXPECT_THROW(CalculateRepeatError(plot(), 0, 0, &average, &maximum, 2), ComError);
}

TEST_F(HDRLAnalysisTest, AverageErrorLineAndLinearity)
{
    // Errors at 10 ... 90 chosen so that every cycle channel holds them.
    const double errors[] = { 0.1, -0.1, 0.3, 0.1, 0.1 };
    // Maps the commands 10, 30, 50, 70 and 90 to indexes 0 to 4; for example, 50 maps to (50 − 10)
    // / 20 = 2, which is an error of 0.3.
    const auto errorAt = [&](int command) { return errors[(command - 10) / 20]; };
    fillRun([&](int k) {
        const int c = CommandPoints[size_t(k)];
        // At commands 0 and 100 the reading equals the command. Elsewhere it lies below by the
        // chosen error, so command minus position gives back exactly that error.
        return c == 0 || c == 100 ? double(c) : c - errorAt(c);
    });
    // Each cycle channel holds the same error at each command, so every averaged point equals that
    // error.
    CalculateAverageError(plot());
    const IPlotChannelPtr average = channel("AverageError");
    ASSERT_EQ(average->Count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(average->GetX(i), 10 + 20 * i);
        EXPECT_NEAR(average->GetY(i), errors[i], 1e-12) << i;
    }
    double linearity = -1;
    CalculateSum(plot(), 0, 0, &linearity, 1);
    const IPlotChannelPtr line = channel("LeastSquareLine");
    ASSERT_EQ(line->Count(), 5);
    // A least-squares fit through (10, 0.1), (30, −0.1), (50, 0.3), (70, 0.1) and (90, 0.1) has
    // mean x 50 and mean y 0.1. The slope is 4 / 4000 = 0.001, so the line runs from 0.06 at 10 to
    // 0.14 at 90.
    const double expectedLine[] = { 0.06, 0.08, 0.10, 0.12, 0.14 };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(line->GetX(i), 10 + 20 * i);
        EXPECT_NEAR(line->GetY(i), expectedLine[i], 1e-12) << i;
    }
    // The largest distance from the line is at command 50: 0.3 − 0.10 = 0.2. Command 30 gives 0.18
    // and the other points less.
    EXPECT_NEAR(linearity, 0.2, 1e-12);
    EXPECT_EQ(NumberText::format("%1.4f", linearity), QStringLiteral("0.2000"));
    double alone = -1;
    // CalculateLinError on its own is expected to give the same 0.2 as CalculateSum.
    CalculateLinError(plot(), 0, 0, &alone, 1);
    EXPECT_NEAR(alone, 0.2, 1e-12);

    // Run twice: five more average points, and the line fitted over all ten
    // takes the place of the first line, compared index by index.
    CalculateAverageError(plot());
    EXPECT_EQ(average->Count(), 10);
    // The ten points are the five repeated, so the mean and slope are unchanged and the linearity
    // is 0.2 again.
    CalculateSum(plot(), 0, 0, &linearity, 1);
    EXPECT_EQ(line->Count(), 5);
    EXPECT_NEAR(linearity, 0.2, 1e-12);
}

TEST_F(HDRLAnalysisTest, DegenerateAverageErrorsGiveNoLineAndNoNumberThatIsNotOne)
{
    const struct {
        const char* what;
        std::vector<std::pair<double, double>> points;
        double linearity;
    } cases[] = {
        { "empty", {}, 0.0 },
        { "one point", { { 50, 0.4 } }, 0.0 },
        { "all at one command", { { 30, 0.4 }, { 30, -0.2 } }, 0.0 },
    };
    for (const auto& c : cases) {
        SetUp();
        for (const auto& [x, y] : c.points)
            channel("AverageError")->AddXY(x, y);
        // -1 makes it visible that 0.0 was written rather than left untouched.
        double linearity = -1;
        CalculateSum(plot(), 0, 0, &linearity, 1);
        EXPECT_EQ(channel("LeastSquareLine")->Count(), 0) << c.what;
        EXPECT_EQ(linearity, c.linearity) << c.what;
    }
    // A cycle point whose command is not exactly one of the five adds nothing.
    SetUp();
    for (const char* name : { "1stCycle-Incr", "1stCycle-Decr", "2ndCycle-Incr", "2ndCycle-Decr" }) {
        for (int c : { 10, 30, 50, 70, 90 })
            channel(name)->AddXY(c == 10 ? 10.0001 : c, 1.0);
    }
    CalculateAverageError(plot());
    // The first averaged point is still read, and holds 0.0 since nothing matched 10; the point at
    // 30 averages four 1.0 values to 1.0.
    EXPECT_EQ(channel("AverageError")->GetY(0), 0.0);
    EXPECT_EQ(channel("AverageError")->GetY(1), 1.0);
}

TEST_F(HDRLAnalysisTest, FileCheckRefusesWhatIsNoHDRLFileAndEvaluationRebuildsAStoredStaircase)
{
    // The lookup is rebuilt on each call so it sees the channels as they are at that moment.
    const auto lookup = [&] { return ResultFileFrame::lookupIn(m_plot); };
    // Without settings points.
    EXPECT_THROW(HDRLTestFile::checkFile(lookup()), ComError);
    // The x values come from Count, so the points land at 0, 1 and 2.
    for (double v : { 3.0, 3.0, 2027.0 })
        channel("TestSettings")->AddXY(channel("TestSettings")->Count(), v);
    EXPECT_THROW(HDRLTestFile::checkFile(lookup()), ComError); // three points
    // With a fourth point the check passes and returns that point's value, 7.0.
    channel("TestSettings")->AddXY(3, 7.0);
    EXPECT_EQ(HDRLTestFile::checkFile(lookup()), 7.0);

    // A run stored with one point per step: 25 points become the staircase.
    for (int k = 0; k < 25; ++k) {
        // A stored run has one point per step, 7 apart, rather than the test page's staircase.
        channel("Command")->AddXY(7.0 * k, CommandPoints[size_t(k)]);
        channel("Position")->AddXY(7.0 * k, CommandPoints[size_t(k)] + (k >= 13 ? 0.3 : 0.0));
    }
    for (const char* tagChar : { "P", "V" })
        channel("TagName")->AddXY(channel("TagName")->Count(), tagChar[0]);
    CHDRLReport record;
    HDRLTestFile::evaluate(plot(), record);
    // Evaluation rebuilds the 25 stored points into 49: index 1 repeats step 0's value at step 1's
    // time, and index 2 holds step 1's value at that same time.
    EXPECT_EQ(channel("Command")->Count(), 49);
    EXPECT_EQ(channel("Command")->GetX(1), 7.0);
    EXPECT_EQ(channel("Command")->GetY(1), 0.0);
    EXPECT_EQ(channel("Command")->GetX(2), 7.0);
    EXPECT_EQ(channel("Command")->GetY(2), 10.0);
    // The last point sits at step 24's time, 7 × 24 = 168.
    EXPECT_EQ(channel("Position")->GetX(48), 168.0);
    // The settling time text comes from the fourth settings value checked above.
    EXPECT_EQ(record.m_strPosSettlingTime.toQString(), QStringLiteral("7"));
    EXPECT_EQ(record.m_strTag.toQString(), QStringLiteral("PV"));
    // The same 0.3 offset on the second cycle gives the same 0.28 as the synthetic run.
    EXPECT_EQ(NumberText::format("%1.2f", NumberText::toDouble(record.m_strRepeatAverage.toQString())),
        QStringLiteral("0.28"));

    // A file of neither 25 nor 49 command points has no repeatability or
    // hysteresis texts, not those of the file before.
    SetUp();
    // Four settings points make the file pass the check, and 30 command points make a run of
    // neither stored length.
    for (double v : { 3.0, 3.0, 2027.0, 7.0 })
        channel("TestSettings")->AddXY(channel("TestSettings")->Count(), v);
    for (int k = 0; k < 30; ++k)
        channel("Command")->AddXY(k, k);
    // Texts left from an earlier evaluation are preset here; the checks below expect them to be
    // cleared.
    record.m_strRepeatAverage = AutoString("0.5");
    record.m_strHysDeadMaximum = AutoString("0.5");
    HDRLTestFile::evaluate(plot(), record);
    EXPECT_EQ(record.m_strRepeatAverage.toQString(), QString());
    EXPECT_EQ(record.m_strHysDeadMaximum.toQString(), QString());
    // Nor a linearity: a run stopped before its last step reached none.
    EXPECT_EQ(record.m_strLinearError.toQString(), QString());
}

} // namespace
