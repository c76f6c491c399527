/*
 * Tests the characterization plot setup and the builders that fill its CharCurve channel on a
 * 21-point grid from 0 to 100 % while setting the progress bar. It also tests saving and loading
 * that curve through CStrokeCharacterizationReport. Builders and loads all write into the one
 * fixture plot, so each later call replaces the curve left by the one before. Files are checked by
 * CharacterizationCurve::checkFile, whose refusal text is compared word for word and reaches the
 * user inside the file-open failure box. A refused or cancelled load, and a cancelled or failed
 * save, leave the drawn curve and any existing file as they were.
 */
#include "FileOpenFailureText.h"
#include "SwTest.h"

#include "automation/ComError.h"
#include "characterization/CStrokeCharacterizationReport.h"
#include "characterization/CharacterizationCurves.h"
#include "controls/Plot.h"
#include "trends/TrendsPlots.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>

#include <functional>

namespace
{

// The characterization plot as the pages set it up, and the page's progress bar.
class CharacterizationCurvesTest : public SwTest
{
protected:
    void SetUp() override
    {
        SwTest::SetUp();
        // Each test starts from a freshly configured plot. The test that removes every channel
        // shows the builders raise when CharCurve is missing.
        ConfigureCharInfoPlotControl(plot());
    }
    IPlotPtr plot() { return IPlotPtr(&m_plot); }
    // Looked up by name on each call, so it follows a channel that a setup or a load replaced. It
    // is null once the channel is gone, which tests assert before using it.
    IPlotChannelPtr curve() { return m_plot.ChannelByName(QStringLiteral("CharCurve")); }
    // A snapshot of (input, output) pairs. Comparing whole snapshots shows a refused load or a
    // ratio that changes nothing left the curve exactly as it was.
    std::vector<std::pair<double, double>> points()
    {
        std::vector<std::pair<double, double>> out;
        for (int i = 0; i < curve()->Count(); ++i)
            out.emplace_back(curve()->GetX(i), curve()->GetY(i));
        return out;
    }
    std::vector<double> xs()
    {
        std::vector<double> out;
        for (const auto& [x, y] : points())
            out.push_back(x);
        return out;
    }

    Plot m_plot;
    QProgressBar m_progress;
};

// The 21 inputs, in order, that every builder must draw and every accepted file must hold.
const std::vector<double> Grid { 0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 100 };

} // namespace

namespace
{
// A curve file's channel of the linear curve: 21 points, 0 to 100 % by 5.
PlotChannelData linearCurveChannel()
{
    PlotChannelData data;
    data.name = QStringLiteral("CharCurve");
    // Output equals input, so the curve starts at 0 and ends at 100 as checkFile requires. Each
    // case then changes one point to provoke a single refusal.
    for (int k = 0; k < 21; ++k) {
        data.xs.push_back(5.0 * k);
        data.ys.push_back(5.0 * k);
    }
    return data;
}
} // namespace

// Checks the configured plot and that setting up again drops everything. Both axes run from 0 with
// a span of 100, and only CharCurve exists, visible, with the fixed title and colour.
TEST_F(CharacterizationCurvesTest, SetUpGivesOneVisibleCharCurveOnAxesFromZeroToHundred)
{
    EXPECT_EQ(m_plot.GetTitle(), QStringLiteral("Characterization Curve"));
    const IPlotAxisPtr input = m_plot.XAxis(0);
    const IPlotAxisPtr output = m_plot.YAxis(0);
    EXPECT_EQ(input->GetName(), QStringLiteral("Input Signal (%)"));
    EXPECT_EQ(input->GetTitle(), QStringLiteral("Input Signal (%)"));
    EXPECT_EQ(output->GetName(), QStringLiteral("Output Signal (%)"));
    EXPECT_EQ(output->GetTitle(), QStringLiteral("Output Signal (%)"));
    for (const IPlotAxisPtr& axis : { input, output }) {
        EXPECT_EQ(axis->GetMin(), 0.0);
        EXPECT_EQ(axis->GetSpan(), 100.0);
    }
    ASSERT_EQ(m_plot.ChannelCount(), 1);
    ASSERT_TRUE(curve());
    EXPECT_EQ(curve()->GetTitle(), QStringLiteral("Characterization"));
    EXPECT_EQ(curve()->GetColor(), 0xFF6633u);
    EXPECT_TRUE(curve()->GetVisible());
    EXPECT_FALSE(m_plot.ChannelByName(QStringLiteral("Channel 1")));

    // Setting up again drops whatever the plot held.
    OnLoadLinearGraph(plot(), m_progress);
    // An extra channel plus the linear builder's 21 points. Setting up again must leave one empty
    // CharCurve.
    m_plot.AddChannel();
    SetUpCharacterizationPlotChannels(plot());
    EXPECT_EQ(m_plot.ChannelCount(), 1);
    EXPECT_EQ(curve()->Count(), 0);
}

// Each builder's points and final progress bar state, run twice to show a second run replaces the
// first. The bar starts each run at 3 of 0..7, so every expected range and value is proof the
// builder overwrote it.
TEST_F(CharacterizationCurvesTest, EveryBuilderDrawsTwentyOnePointsAndLeavesTheProgressWhereItsTableSays)
{
    double custom[21] {};
    for (int i = 0; i < 21; ++i)
        custom[i] = 100.0 - i;
    custom[0] = 55; // never read
    custom[7] = 140; // drawn as it is
    struct Case {
        const char* name;
        std::function<void(IPlotPtr, QProgressBar&)> build;
        int maximum;
        int position;
        std::vector<std::pair<int, double>> somePoints; // index, output
    };
    // The custom table gives 21 values, but only indices 1 to 19 are drawn. Point 1 is 99 (100 −
    // 1), point 19 is 81, and point 7 is the unclamped 140. The ends stay 0 and 100, which matches
    // its progress of 19 of 19. Equal percentage stops at 95 of 100. With ratio 1 every inner
    // point is 0, while the last is still 100.
    const Case cases[] = {
        { "linear", [](IPlotPtr p, QProgressBar& b) { OnLoadLinearGraph(p, b); }, 100, 100,
            { { 0, 0 }, { 7, 35 }, { 20, 100 } } },
        { "equal 50", [](IPlotPtr p, QProgressBar& b) { OnLoadEqualGraph(p, 50, b); }, 100, 95,
            { { 0, 0 }, { 10, 12.142 }, { 19, 80.234 }, { 20, 100 } } },
        { "equal 30", [](IPlotPtr p, QProgressBar& b) { OnLoadEqualGraph(p, 30, b); }, 100, 95,
            { { 1, 0.6179 }, { 10, 14.9241 }, { 19, 81.0281 }, { 20, 100 } } },
        { "equal 1", [](IPlotPtr p, QProgressBar& b) { OnLoadEqualGraph(p, 1, b); }, 100, 95,
            { { 1, 0 }, { 10, 0 }, { 19, 0 }, { 20, 100 } } },
        { "quick opening", [](IPlotPtr p, QProgressBar& b) { OnLoadQuickOpenGraph(p, b); }, 21, 21,
            { { 1, 18.8 }, { 5, 84.3 }, { 19, 99.5 }, { 20, 100 } } },
        { "custom", [&custom](IPlotPtr p, QProgressBar& b) { OnLoadCustomGraph(p, custom, b); }, 19, 19,
            { { 0, 0 }, { 1, 99 }, { 7, 140 }, { 19, 81 }, { 20, 100 } } },
    };
    for (const Case& c : cases) {
        // Twice: the second run replaces the first.
        for (int run = 0; run < 2; ++run) {
            m_progress.setRange(0, 7);
            m_progress.setValue(3);
            c.build(plot(), m_progress);
            EXPECT_EQ(xs(), Grid) << c.name;
            EXPECT_EQ(m_progress.minimum(), 0) << c.name;
            EXPECT_EQ(m_progress.maximum(), c.maximum) << c.name;
            EXPECT_EQ(m_progress.value(), c.position) << c.name;
            for (const auto& [index, output] : c.somePoints)
                EXPECT_NEAR(curve()->GetY(index), output, 0.0005) << c.name << " point " << index;
        }
    }
}

// A ratio of 0 or below returns before touching anything: the quick opening curve stays, and so
// does its progress of 21 of 21.
TEST_F(CharacterizationCurvesTest, EqualPercentageWithoutAPositiveRatioChangesNothing)
{
    OnLoadQuickOpenGraph(plot(), m_progress);
    const auto before = points();
    for (int ratio : { 0, -3 }) {
        OnLoadEqualGraph(plot(), ratio, m_progress);
        EXPECT_EQ(points(), before) << ratio;
        EXPECT_EQ(m_progress.maximum(), 21) << ratio;
        EXPECT_EQ(m_progress.value(), 21) << ratio;
    }
}

TEST_F(CharacterizationCurvesTest, BuilderOnAPlotWithoutCharCurveRaisesAndKeepsTheProgress)
{
    m_plot.RemoveAllChannels();
    m_progress.setRange(0, 7);
    m_progress.setValue(3);
    // The throw comes before the progress bar is touched, so it keeps 3.
    EXPECT_THROW(OnLoadLinearGraph(plot(), m_progress), ComError);
    EXPECT_EQ(m_progress.value(), 3);
    // Grid.data() only supplies 21 readable values. A null plot is refused with ComError as well.
    EXPECT_THROW(OnLoadCustomGraph(IPlotPtr(), Grid.data(), m_progress), ComError);
}

// ---------------------------------------------------------------------------
// The curve file

namespace
{
// Adds a curve record and helpers that script the file dialog before saving or loading through it.
// A null path cancels the dialog.
class CurveFileTest : public CharacterizationCurvesTest
{
protected:
    void save(const QString& path)
    {
        prompts().answerFile(path, QStringLiteral("Save Stroke Characterization As"));
        // The saved points are read from the plot passed in, not from the record.
        m_record.SaveStrokeCustom(plot());
    }
    void load(const std::optional<QString>& path)
    {
        prompts().answerFile(path, QStringLiteral("Open Stroke Characterization"));
        m_record.LoadStrokeCustom(plot());
    }
    // Its tag drives the suggested file name.
    CStrokeCharacterizationReport m_record;
};
} // namespace

// The suggested name is the tag with "/" turned into "_" and trailing spaces dropped, then the
// fixed clock's timestamp and .curve. For example, "LV/7    " becomes "LV_7_…". The record's own
// tag keeps its bytes. The save and open filters differ and both are pinned exactly.
TEST_F(CurveFileTest, SavedCurveLoadsBackWithItsPointsAndTheDialogsAreTheCurveFilesOwn)
{
    clock().setLocalStart(QDateTime(QDate(2032, 1, 9), QTime(6, 7, 0)));
    m_record.m_strTag = AutoString(QStringLiteral("LV/7    "));
    OnLoadQuickOpenGraph(plot(), m_progress);
    const auto drawn = points();
    const QString path = tempPath(QStringLiteral("quick.curve"));
    save(path);
    const Prompts::FileDialog saveDialog = prompts().records().back().dialog;
    EXPECT_TRUE(saveDialog.save);
    EXPECT_EQ(saveDialog.initialName, QStringLiteral("LV_7_2032_1_9_6h_7m.curve"));
    EXPECT_EQ(saveDialog.filter, QStringLiteral("(*.curve)|*.curve|"));
    EXPECT_EQ(saveDialog.defaultExt, QStringLiteral("curve"));
    EXPECT_TRUE(saveDialog.confirmOverwrite);
    EXPECT_EQ(m_record.m_strTag.toQString(), QStringLiteral("LV/7    ")) << "the record keeps the device's bytes";

    Plot written;
    // A separate Plot reads the file, to count what was actually written.
    written.LoadDataFile(path);
    EXPECT_EQ(written.ChannelCount(), 1) << "no hidden channels";

    OnLoadLinearGraph(plot(), m_progress);
    // The linear builder runs first, so a match proves the file's quick opening points were drawn.
    load(path);
    EXPECT_EQ(points(), drawn);
    const Prompts::FileDialog openDialog = prompts().records().back().dialog;
    EXPECT_FALSE(openDialog.save);
    EXPECT_EQ(openDialog.filter, QStringLiteral("*.curve|*.curve|"));
    EXPECT_EQ(openDialog.defaultExt, QStringLiteral("curve"));
    EXPECT_TRUE(prompts().messages().empty());

    // An empty tag is named as such, never a name that starts with "_".
    m_record.m_strTag = AutoString(QStringLiteral(""));
    prompts().answerFile(std::nullopt);
    m_record.SaveStrokeCustom(plot());
    EXPECT_EQ(prompts().records().back().dialog.initialName, QStringLiteral("NO-TAG_2032_1_9_6h_7m.curve"));
}

// Both dialogs are cancelled. The curve stays linear (100 at the last point), no box appears, and
// no .curve file lands in the state directory.
TEST_F(CurveFileTest, CancelWritesAndChangesNothing)
{
    OnLoadLinearGraph(plot(), m_progress);
    prompts().answerFile(std::nullopt);
    m_record.SaveStrokeCustom(plot());
    load(std::nullopt);
    EXPECT_EQ(xs(), Grid);
    EXPECT_EQ(curve()->GetY(20), 100.0);
    EXPECT_TRUE(prompts().messages().empty());
    EXPECT_TRUE(QDir(stateDir()).entryList({ QStringLiteral("*.curve") }).isEmpty());
}

// Each kind of unusable file is offered in turn: a foreign channel name, a one-point curve, a file
// with its tail cut off, a missing file, and results saved by other pages. Every one gives exactly
// one box with its reason, and the quick opening curve stays drawn.
TEST_F(CurveFileTest, ForeignDamagedOrShortFilesAreRefusedAndLeaveTheCurveAsItWas)
{
    const QString good = tempPath(QStringLiteral("good.curve"));
    OnLoadLinearGraph(plot(), m_progress);
    save(good);

    Plot other;
    other.AddChannel();
    other.Channel(0)->SetName(QStringLiteral("Position"));
    for (int k = 0; k < 21; ++k)
        other.Channel(0)->AddXY(k, k);
    const QString foreign = tempPath(QStringLiteral("foreign.curve"));
    other.SaveDataFile(foreign);

    Plot shortCurve;
    ConfigureCharInfoPlotControl(IPlotPtr(&shortCurve));
    shortCurve.ChannelByName(QStringLiteral("CharCurve"))->AddXY(0, 0);
    const QString twenty = tempPath(QStringLiteral("short.curve"));
    shortCurve.SaveDataFile(twenty);
    // A curve one point short is a seed of the plot data file fuzzer's corpus.
    keepAsFuzzSeed(twenty, QStringLiteral("short_curve.curve"));

    QFile whole(good);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    const QString truncated = tempPath(QStringLiteral("truncated.curve"));
    QFile cut(truncated);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // Dropping the last 9 bytes leaves a file whose expected reason is that it ends before a
    // channel's point count is met.
    cut.write(bytes.left(bytes.size() - 9));
    cut.close();

    const std::pair<QString, const char*> files[] = {
        { foreign, "It has no channel \"CharCurve\"." },
        { twenty, "Its curve does not hold 21 points: it holds 1." },
        { truncated, "It ends too early for the point count of a channel." },
        { tempPath(QStringLiteral("missing.curve")), "It cannot be read: No such file or directory." },
        // Results of other kinds, as their pages saved them.
        { QStringLiteral(SW_TEST_SOURCE_DIR "/../../../fuzz/corpus/fuzz_plot_data_file/step_test.stp"),
            "This file holds a step test result, not a characterization curve." },
        { QStringLiteral(SW_TEST_SOURCE_DIR "/../../../fuzz/corpus/fuzz_plot_data_file/trends_acquisition.trd"),
            "This file holds a trends record, not a characterization curve." },
    };
    for (const auto& [path, reason] : files) {
        // Redrawn before every attempt, because the pass ends with the linear builder. The checks
        // after a refusal must see quick opening points.
        OnLoadQuickOpenGraph(plot(), m_progress);
        prompts().clearRecords();
        prompts().answerFile(path);
        // The scripted answer only fits this exact box, built from the path and the reason.
        const QString box = FileOpenFailureText(path, QString::fromUtf8(reason));
        prompts().answerMessage(Prompts::IdOk, box);
        m_record.LoadStrokeCustom(plot());
        ASSERT_EQ(prompts().messages().size(), 1u) << path.toStdString();
        EXPECT_EQ(prompts().messages()[0].text, box);
        EXPECT_EQ(prompts().messages()[0].caption, QString());
        EXPECT_EQ(m_plot.ChannelCount(), 1) << path.toStdString();
        ASSERT_TRUE(curve()) << path.toStdString();
        EXPECT_EQ(xs(), Grid) << path.toStdString();
        // The quick opening curve is still drawn: 18.8 at 5 %, 94.8 at 50 %.
        EXPECT_EQ(curve()->GetY(1), 18.8) << path.toStdString();
        EXPECT_EQ(curve()->GetY(10), 94.8) << "the quick opening curve stays";
        // The builders still work on the plot.
        OnLoadLinearGraph(plot(), m_progress);
        EXPECT_EQ(xs(), Grid);
    }
}

// Two failed saves, each showing one box. The file saved first keeps its old bytes, and a target
// below a file is never created.
TEST_F(CurveFileTest, FailedSaveShowsTheBoxAndLeavesTheOldFile)
{
    const QString path = tempPath(QStringLiteral("kept.curve"));
    OnLoadLinearGraph(plot(), m_progress);
    save(path);
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray old = before.readAll();
    before.close();

    // A plot that cannot give its data: the old file stays whole.
    prompts().answerFile(path);
    const QString noPlot = QStringLiteral("File save error.\n\n") + path + QStringLiteral("\nInvalid pointer");
    prompts().answerMessage(Prompts::IdOk, noPlot);
    // A null plot gives "Invalid pointer" and the existing file is compared byte for byte, so the
    // failed save did not truncate it.
    m_record.SaveStrokeCustom(IPlotPtr());
    ASSERT_EQ(prompts().messages().size(), 1u);
    EXPECT_EQ(prompts().messages()[0].text, noPlot);
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), old);

    // A folder that cannot be made: the box again, and no file.
    prompts().clearRecords();
    // The parent of this path is a file, so its folder cannot be made.
    const QString below = path + QStringLiteral("/below.curve");
    prompts().answerFile(below);
    const QString notAFolder = QStringLiteral("File save error.\n\n") + below
        + QStringLiteral("\nThe file could not be written: Not a directory.");
    prompts().answerMessage(Prompts::IdOk, notAFolder);
    m_record.SaveStrokeCustom(plot());
    ASSERT_EQ(prompts().messages().size(), 1u);
    EXPECT_EQ(prompts().messages()[0].text, notAFolder);
    EXPECT_FALSE(QFileInfo::exists(below));
}

// Each case saves a quick opening curve with one channel property spoiled. Loading must take only
// the points and keep the plot's own visibility, legend, title, colour and default axis, with no
// box.
TEST_F(CurveFileTest, ALoadedCurveIsDrawnInItsOwnLookWhateverTheFileSaysOfIt)
{
    struct Case {
        const char* what;
        std::function<void(PlotChannel&)> spoil;
    };
    const Case cases[] = {
        { "hidden", [](PlotChannel& c) { c.SetVisible(false); } },
        { "left out of the legend", [](PlotChannel& c) { c.SetLegendVisible(false); } },
        { "another title", [](PlotChannel& c) { c.SetTitle(QStringLiteral("Someone else's")); } },
        { "another colour", [](PlotChannel& c) { c.SetColor(0x00FF00); } },
        { "on an axis the plot does not have", [](PlotChannel& c) { c.SetYAxisName(QStringLiteral("Elsewhere")); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Plot maker;
        ConfigureCharInfoPlotControl(IPlotPtr(&maker));
        OnLoadQuickOpenGraph(IPlotPtr(&maker), m_progress);
        c.spoil(*maker.ChannelByName(QStringLiteral("CharCurve")));
        const QString path = tempPath(QStringLiteral("spoilt.curve"));
        maker.SaveDataFile(path);
        // Copied while maker still holds the points, to compare with what the load draws.
        const auto drawn = std::vector<double>(maker.ChannelByName(QStringLiteral("CharCurve"))->data().ys);

        OnLoadLinearGraph(plot(), m_progress);
        load(path);

        EXPECT_TRUE(prompts().messages().empty());
        ASSERT_EQ(m_plot.ChannelCount(), 1);
        ASSERT_TRUE(curve());
        EXPECT_EQ(xs(), Grid);
        EXPECT_EQ(curve()->data().ys, drawn);
        EXPECT_TRUE(curve()->GetVisible());
        EXPECT_TRUE(curve()->GetLegendVisible());
        EXPECT_EQ(curve()->GetTitle(), QStringLiteral("Characterization"));
        EXPECT_EQ(curve()->GetColor(), 0xFF6633u);
        EXPECT_EQ(curve()->data().yAxisName, QString());
    }
}

TEST_F(CurveFileTest, SaveOfACurveWithNoPointsShowsFileSaveErrorAndWritesNothing)
{
    // A plot whose curve has no points yet, which a refused file leaves so.
    prompts().answerFile(tempPath(QStringLiteral("missing.curve")));
    prompts().answerMessage(Prompts::IdOk,
        FileOpenFailureText(tempPath(QStringLiteral("missing.curve")),
            QStringLiteral("It cannot be read: No such file or directory.")));
    // The refused load leaves the curve empty, because SetUp drew no points.
    m_record.LoadStrokeCustom(plot());
    ASSERT_EQ(curve()->Count(), 0);

    const QString path = tempPath(QStringLiteral("empty.curve"));
    prompts().clearRecords();
    prompts().answerFile(path, QStringLiteral("Save Stroke Characterization As"));
    const QString box
        = QStringLiteral("File save error.\n\n") + path + QStringLiteral("\nThe curve holds no points to save.");
    prompts().answerMessage(Prompts::IdOk, box);
    m_record.SaveStrokeCustom(plot());

    ASSERT_EQ(prompts().messages().size(), 1u);
    EXPECT_EQ(prompts().messages()[0].text, box);
    EXPECT_EQ(prompts().messages()[0].caption, QString());
    EXPECT_EQ(prompts().messages()[0].owner, nullptr);
    // Refused before anything is written, so no file exists at the path.
    EXPECT_FALSE(QFileInfo::exists(path));
}

// The channel name matches without regard to case, and exactly 21 points are needed. Point 3
// (input 15 %) takes the bad value: NaN, infinity or anything outside 0 to 100 is refused, while
// both bounds are accepted, since the fixed-end rule covers only the first and last points.
TEST(CharacterizationCurveFile, CheckWantsTwentyOneFinitePointsInCharCurve)
{
    auto channel = [](const QString& name, int points, double bad) {
        PlotChannelData data;
        data.name = name;
        for (int k = 0; k < points; ++k) {
            data.xs.push_back(5.0 * k);
            data.ys.push_back(k == 3 ? bad : 5.0 * k);
        }
        return data;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        PlotChannelData data;
        bool accepted;
    };
    const Case cases[] = {
        { channel(QStringLiteral("CharCurve"), 21, 15), true },
        { channel(QStringLiteral("charcurve"), 21, 15), true },
        { channel(QStringLiteral("CharCurve"), 20, 15), false },
        { channel(QStringLiteral("CharCurve"), 22, 15), false },
        { channel(QStringLiteral("CharCurve"), 21, nan), false },
        { channel(QStringLiteral("CharCurve"), 21, std::numeric_limits<double>::infinity()), false },
        { channel(QStringLiteral("Position"), 21, 15), false },
        // An output the device takes lies from 0 to 100 %.
        { channel(QStringLiteral("CharCurve"), 21, 1e300), false },
        { channel(QStringLiteral("CharCurve"), 21, 100.01), false },
        { channel(QStringLiteral("CharCurve"), 21, -0.01), false },
        { channel(QStringLiteral("CharCurve"), 21, 0), true },
        { channel(QStringLiteral("CharCurve"), 21, 100), true },
    };
    for (const Case& c : cases) {
        const std::vector<PlotChannelData> channels { c.data };
        const auto lookup = ResultFileFrame::lookupIn(channels);
        if (c.accepted)
            EXPECT_NO_THROW(CharacterizationCurve::checkFile(lookup)) << c.data.name.toStdString();
        else
            EXPECT_THROW(CharacterizationCurve::checkFile(lookup), ComError) << c.data.name.toStdString();
    }
}

// Inputs must equal the grid exactly and in order, so 20.000001 or a swap is refused. Inner
// outputs may fall back, as 3.0 at 50 % is accepted. The first and last outputs must be exactly 0
// and 100.
TEST(CharacterizationCurveFile, CheckWantsThePointsAtTheEditorsInputsAndItsEnds)
{
    struct Case {
        const char* what;
        std::function<void(PlotChannelData&)> change;
        bool accepted;
    };
    const Case cases[] = {
        { "the editor's grid", [](PlotChannelData&) {}, true },
        { "falling between the ends", [](PlotChannelData& d) { d.ys[10] = 3.0; }, true },
        { "an input a hair off the grid", [](PlotChannelData& d) { d.xs[4] = 20.000001; }, false },
        { "the last input past 100", [](PlotChannelData& d) { d.xs[20] = 100.5; }, false },
        { "two inputs swapped", [](PlotChannelData& d) { std::swap(d.xs[3], d.xs[4]); }, false },
        { "0.01 at 0 %", [](PlotChannelData& d) { d.ys[0] = 0.01; }, false },
        { "99.99 at 100 %", [](PlotChannelData& d) { d.ys[20] = 99.99; }, false },
    };
    for (const Case& c : cases) {
        PlotChannelData data = linearCurveChannel();
        c.change(data);
        const std::vector<PlotChannelData> channels { data };
        const auto lookup = ResultFileFrame::lookupIn(channels);
        if (c.accepted)
            EXPECT_NO_THROW(CharacterizationCurve::checkFile(lookup)) << c.what;
        else
            EXPECT_THROW(CharacterizationCurve::checkFile(lookup), ComError) << c.what;
    }
}

// Each refusal names one row by the editor's numbering, with its input and what it holds.
// Out-of-range outputs are shown at their shortest digits, e.g. 1e300 as "1e+300" and the float
// 16.24 as "16.24". Infinities and NaN get words, and a short curve is reported by its count
// instead of a row.
TEST(CharacterizationCurveFile, ARefusalNamesTheRowAsTheEditorNumbersItItsInputAndWhatItHolds)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        std::function<void(PlotChannelData&)> change;
        const char* reason;
    };
    const Case cases[] = {
        // Point 5 of the file sits at input 25 %, the editor's row 6.
        { [](PlotChannelData& d) { d.ys[5] = 130.5; }, "Row 6 of its curve, at input 25 %, holds 130.5 %, outside 0 to 100 %." },
        { [](PlotChannelData& d) { d.ys[5] = 100.01; },
            "Row 6 of its curve, at input 25 %, holds 100.01 %, outside 0 to 100 %." },
        { [](PlotChannelData& d) { d.ys[3] = -0.01; },
            "Row 4 of its curve, at input 15 %, holds -0.01 %, outside 0 to 100 %." },
        { [](PlotChannelData& d) { d.ys[19] = 1e300; },
            "Row 20 of its curve, at input 95 %, holds 1e+300 %, outside 0 to 100 %." },
        { [inf](PlotChannelData& d) { d.ys[8] = inf; },
            "Row 9 of its curve, at input 40 %, holds infinity, outside 0 to 100 %." },
        { [inf](PlotChannelData& d) { d.ys[8] = -inf; },
            "Row 9 of its curve, at input 40 %, holds minus infinity, outside 0 to 100 %." },
        { [nan](PlotChannelData& d) { d.ys[6] = nan; }, "Row 7 of its curve, at input 30 %, holds no number." },
        { [nan](PlotChannelData& d) { d.xs[6] = nan; }, "Row 7 of its curve has no number as its input, not 30 %." },
        { [inf](PlotChannelData& d) { d.xs[6] = inf; }, "Row 7 of its curve lies at input infinity, not 30 %." },
        { [](PlotChannelData& d) { d.xs[7] = 35.5; }, "Row 8 of its curve lies at input 35.5 %, not 35 %." },
        // A hair off the grid shows every digit that tells it from the row's input.
        { [](PlotChannelData& d) { d.xs[4] = 20.000001; }, "Row 5 of its curve lies at input 20.000001 %, not 20 %." },
        { [](PlotChannelData& d) { d.xs[4] = 20.000000000000004; },
            "Row 5 of its curve lies at input 20.000000000000004 %, not 20 %." },
        // A single-precision output shows its short digits.
        { [](PlotChannelData& d) { d.ys[0] = double(16.24f); }, "Row 1 of its curve, at input 0 %, holds 16.24 %, not 0 %." },
        { [](PlotChannelData& d) { d.ys[0] = 0.01; }, "Row 1 of its curve, at input 0 %, holds 0.01 %, not 0 %." },
        { [](PlotChannelData& d) { d.ys[20] = 99.99; },
            "Row 21 of its curve, at input 100 %, holds 99.99 %, not 100 %." },
        // The first row that fails is named.
        { [](PlotChannelData& d) {
             d.ys[12] = 101.0;
             d.ys[2] = -1.0;
         },
            "Row 3 of its curve, at input 10 %, holds -1 %, outside 0 to 100 %." },
        { [](PlotChannelData& d) {
             d.xs.pop_back();
             d.ys.pop_back();
         },
            "Its curve does not hold 21 points: it holds 20." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // Each case starts from the passing linear curve, so the named row is the only fault or
        // the first one.
        PlotChannelData data = linearCurveChannel();
        c.change(data);
        const std::vector<PlotChannelData> channels { data };
        try {
            CharacterizationCurve::checkFile(ResultFileFrame::lookupIn(channels));
            // Reached only if checkFile accepted the changed curve.
            ADD_FAILURE() << "taken";
        } catch (const ComError& error) {
            // The text is the reason alone, the same form the file-open box appends after the
            // path.
            EXPECT_EQ(error.text(), QString::fromUtf8(c.reason));
        }
    }
}
