// Saving the four trend plots into one trends file and loading it back.
#include "TrendsPlotsFixture.h"

#include "FileOpenFailureText.h"
#include "ReportTestSupport.h"
#include "core/GuardedExport.h"
#include "trends/TrendsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <limits>
#include <tuple>

using namespace TrendsChannels;

namespace
{
// The U+00BA sign that the expected temperature unit texts begin with; the load test checks that
// its UTF-8 form is the two bytes C2 BA.
const QString Degree = QString(QChar(0x00BA));
}

// Saves go through SaveTrends and loads through LoadTrends, with each file dialog answered in
// advance by the scripted prompts. Files that a real acquisition could not give are built directly
// as plot data files.
class TrendsFileTest : public TrendsPlotsFixture
{
protected:
    // Fills the hours plot as a whole acquisition would: 24 hours, and the
    // copies of the 30 days, 12 months and 25 years; the three other plots
    // get the same series.
    void fillAcquisition(double largest)
    {
        // Rows per period, indexed like plot(p): 0 is the 24 hours, 1 the 30 days, 2 the 12 months
        // and 3 the 25 years.
        const int counts[4] = { 24, 30, 12, 25 };
        for (int p = 0; p < 4; ++p) {
            for (int x = 1; x <= counts[p]; ++x) {
                for (int s = 0; s < SignalCount; ++s) {
                    // The hours' friction peaks at the fifth hour.
                    const double y = p == 0 && s == 3 && x == 5 ? largest : valueAt(p, s, x);
                    // Each point of a longer period goes twice: into that period's own plot and
                    // into its copy channel on the hours plot, which is what a load rebuilds the
                    // longer plots from.
                    channel(p, Signals[size_t(s)])->AddXY(x, y);
                    if (p > 0)
                        channel(0, copyName(p - 1, s))->AddXY(x, y);
                }
            }
        }
    }
    // A value unique to its period, signal and row, so a point put back on the wrong plot or row
    // fails the check. For example, valueAt(2, 1, 4) = 20 + 1 + 2 = 23.
    static double valueAt(int period, int signal, int x) { return 10.0 * period + signal + x * 0.5; }

    // The dialog answer is queued before SaveTrends because the save dialog consumes it; the path
    // is returned whether or not anything was written.
    QString save(const QString& name)
    {
        const QString path = tempPath(name);
        prompts().answerFile(path, QStringLiteral("Save Trends Results As"));
        m_record.SaveTrends(hours(), days(), months(), years());
        return path;
    }
    // The open dialog is answered with `path`, and LoadTrends' own result is returned so tests can
    // check refusals.
    bool load(const QString& path)
    {
        prompts().answerFile(path, QStringLiteral("Open Trends Results"));
        return m_record.LoadTrends(hours(), days(), months(), years());
    }
    // The file is read into a plot of its own, so the fixture's plots are not touched. Tests
    // expect three points: span, pressure unit code, temperature unit code.
    std::vector<double> buttonSetting(const QString& path)
    {
        Plot scratch;
        scratch.LoadDataFile(path);
        return scratch.ChannelByName(ButtonSetting)->data().ys;
    }
    // The value axes follow the values shown, not the span a file stores:
    // `hours` is the 24-hours plot's range, the three others show 0 to 100
    // (their values lie inside with room, or they have none).
    void expectValueAxes(double hoursMin, double hoursMax)
    {
        // Compares the hours plot's axis as doubles, because its range comes from arithmetic,
        // while the others are compared exactly.
        EXPECT_DOUBLE_EQ(plot(0).YAxis(0)->GetMin(), hoursMin);
        EXPECT_DOUBLE_EQ(plot(0).YAxis(0)->GetMax(), hoursMax);
        for (int p = 1; p < 4; ++p) {
            EXPECT_EQ(plot(p).YAxis(0)->GetMin(), 0.0) << "plot " << p;
            EXPECT_EQ(plot(p).YAxis(0)->GetMax(), 100.0) << "plot " << p;
        }
    }
    void clearPlots()
    {
        // Empties each plot; tests then fill them again and look channels up by name.
        for (int p = 0; p < 4; ++p)
            plot(p).ClearAllData();
    }
    // A file whose "ButtonSetting" holds exactly these points.
    QString fileWithSettings(const QString& name, const std::vector<double>& ys)
    {
        // Configured like the hours plot, so it holds every channel a trends file has, not only
        // "ButtonSetting".
        Plot maker;
        const IPlotPtr pointer(&maker);
        Plot others[3];
        // The three other plots exist only because the configuration calls need all four.
        ConfigureTrendsPlotControl(pointer, IPlotPtr(&others[0]), IPlotPtr(&others[1]), IPlotPtr(&others[2]));
        m_record.SetUpTrendsPlotChannels(pointer, IPlotPtr(&others[0]), IPlotPtr(&others[1]), IPlotPtr(&others[2]));
        // A single point on the days copy of signal 3; after a load it shows up as the first
        // Friction value of the days plot.
        maker.ChannelByName(copyName(0, 3))->AddXY(1, 42);
        // Point k of "ButtonSetting" sits at x = k, so ys[0] is read as the span, ys[1] as the
        // pressure code and ys[2] as the temperature code.
        for (size_t k = 0; k < ys.size(); ++k)
            maker.ChannelByName(ButtonSetting)->AddXY(double(k), ys[k]);
        const QString path = tempPath(name);
        maker.SaveDataFile(path);
        return path;
    }
};

TEST_F(TrendsFileTest, SaveProposesTheTaggedNameAndStoresSpanAndUnitCodesOnceHoweverOftenSaved)
{
    // The start time fixes the date and time part of the proposed name, "2026_4_30_17h_45m".
    clock().setLocalStart(QDateTime(QDate(2026, 4, 30), QTime(17, 45)));
    // The blanks that pad a device tag to eight characters name no file.
    m_record.Tag = AutoString("PV-101  ");
    // The codes the record holds at save time are the ones written to "ButtonSetting" points 1 and
    // 2.
    m_record.PressureUnitCode = 12;
    m_record.TemperatureUnitCode = 33;
    fillAcquisition(150);

    const QString path = save(QStringLiteral("first.trd"));

    ASSERT_EQ(prompts().records().size(), 1u);
    const Prompts::FileDialog& dialog = prompts().records()[0].dialog;
    EXPECT_TRUE(dialog.save);
    EXPECT_EQ(dialog.initialName, QStringLiteral("PV-101_2026_4_30_17h_45m.trd"));
    EXPECT_EQ(dialog.filter, QStringLiteral("(*.trd)|*.trd|"));
    EXPECT_EQ(dialog.defaultExt, QStringLiteral("trd"));
    EXPECT_TRUE(dialog.confirmOverwrite);
    EXPECT_EQ(dialog.owner, nullptr);
    // 150 is the friction peak that fillAcquisition put in the fifth hour, the largest hours
    // signal.
    EXPECT_EQ(buttonSetting(path), (std::vector<double> { 150, 12, 33 }));
    // The hours hold 0.5 to 150: 4 % of room is more than twelve tenths.
    expectValueAxes(-20, 160);

    // A second save of the same acquisition still writes three settings, not six: the earlier
    // save's points are not added to.
    const QString second = save(QStringLiteral("second.trd"));
    EXPECT_EQ(buttonSetting(second), (std::vector<double> { 150, 12, 33 }));
}

TEST_F(TrendsFileTest, SpanIsTheLargestSignalOfTheHoursPlotAndNeverBelowOneHundred)
{
    struct Case {
        const char* what;
        double hoursValue;
        double copyValue;
        double span;
        // Before saving, each case clears all four plots and adds only the values below.
        double hoursMax; // the hours' value axis from 0
    };
    // A NaN hoursValue means no points are added at all. "25Supp" is an hours-plot copy channel
    // and must not raise the span, while "Supply" is a signal and does. A span of 100 gives an
    // axis to 100 in one case and 110 in another, so the axis follows the values, not the span.
    const Case cases[] = {
        { "nothing retrieved yet", std::nan(""), std::nan(""), 100, 100 },
        { "every value at most 100", 100, 0, 100, 110 },
        { "a copy larger than every signal does not count", 20, 900, 100, 100 },
        { "a signal of 150", 150, 0, 150, 160 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearPlots();
        // std::isnan tells the empty case apart, since NaN compares unequal to everything.
        if (!std::isnan(c.hoursValue)) {
            channel(0, QStringLiteral("Supply"))->AddXY(1, c.hoursValue);
            channel(0, QStringLiteral("25Supp"))->AddXY(1, c.copyValue);
        }
        const QString path = save(QStringLiteral("span.trd"));
        EXPECT_EQ(buttonSetting(path)[0], c.span);
        expectValueAxes(0, c.hoursMax);
    }
}

TEST_F(TrendsFileTest, SaveWithoutASignalChannelShowsFileSaveErrorAndWritesNothing)
{
    // Renaming the channel makes SaveTrends fail to find it by name; the expected message quotes
    // the missing name.
    plot(0).ChannelByName(QStringLiteral("Deviation"))->SetName(QStringLiteral("Gone"));
    const QString path = tempPath(QStringLiteral("none.trd"));
    prompts().answerFile(path, QStringLiteral("Save Trends Results As"));
    prompts().answerMessage(
        Prompts::IdOk, QStringLiteral("File save error.\n\n") + path + QStringLiteral("\nNo channel \"Deviation\""));

    m_record.SaveTrends(hours(), days(), months(), years());

    // A failed save leaves no file and leaves the hours plot's "ButtonSetting" empty.
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(prompts().messages().back().caption, QString());
    EXPECT_TRUE(channel(0, ButtonSetting)->data().ys.empty());
}

TEST_F(TrendsFileTest, AFileThatCannotBeWrittenShowsFileSaveErrorWithTheFileAndWhy)
{
    fillAcquisition(150);
    // The folder does not exist, so the write fails and the system's reason, "No such file or
    // directory", ends the message.
    const QString path = tempPath(QStringLiteral("no such folder/trends.trd"));
    prompts().answerFile(path, QStringLiteral("Save Trends Results As"));
    const QString box = QStringLiteral("File save error.\n\n") + path
        + QStringLiteral("\nThe file could not be written: No such file or directory.");
    prompts().answerMessage(Prompts::IdOk, box);

    m_record.SaveTrends(hours(), days(), months(), years());

    EXPECT_FALSE(QFileInfo::exists(path));
    // Exactly one message, with no caption and no owner window.
    ASSERT_EQ(prompts().messages().size(), 1u);
    EXPECT_EQ(prompts().messages().back().text, box);
    EXPECT_EQ(prompts().messages().back().caption, QString());
    EXPECT_EQ(prompts().messages().back().owner, nullptr);
}

TEST_F(TrendsFileTest, LoadRebuildsTheLongerPeriodsFromTheCopiesWithTheFileUnitsAndSpan)
{
    m_record.PressureUnitCode = 12;
    m_record.TemperatureUnitCode = 33;
    fillAcquisition(180);
    const QString path = save(QStringLiteral("full.trd"));
    // The plots are set up again and the record reset to a default CTrendsReport, so the unit
    // codes and texts checked below can only come from the file.
    ConfigureTrendsPlotControl(hours(), days(), months(), years());
    m_record.SetUpTrendsPlotChannels(hours(), days(), months(), years());
    m_record = CTrendsReport();

    ASSERT_TRUE(load(path));

    const int counts[4] = { 24, 30, 12, 25 };
    // Only the days, months and years are checked here: their points are rebuilt from the hours
    // plot's copy channels, and each row x must hold valueAt(p, s, x).
    for (int p = 1; p < 4; ++p) {
        for (int s = 0; s < SignalCount; ++s) {
            const PlotChannelData& d = channel(p, Signals[size_t(s)])->data();
            ASSERT_EQ(d.xs.size(), size_t(counts[p])) << p << " " << s;
            for (int i = 0; i < counts[p]; ++i) {
                EXPECT_EQ(d.xs[size_t(i)], i + 1.0);
                EXPECT_EQ(d.ys[size_t(i)], valueAt(p, s, i + 1));
            }
        }
    }
    EXPECT_EQ(channel(0, QStringLiteral("Position"))->Count(), 24);
    // Copy channels and "ButtonSetting" are hidden after a load; their data stays on the hours
    // plot.
    EXPECT_FALSE(channel(0, QStringLiteral("30Posn"))->GetVisible());
    EXPECT_FALSE(channel(0, ButtonSetting)->GetVisible());
    EXPECT_EQ(m_record.PressureUnitCode, 12);
    // Code 12 reads as "kPa" and code 33 as the degree sign followed by "F".
    EXPECT_EQ(m_record.PressureUnitText.toQString(), QStringLiteral("kPa"));
    EXPECT_EQ(m_record.TemperatureUnitCode, 33);
    EXPECT_EQ(m_record.TemperatureUnitText.toQString(), Degree + QStringLiteral("F"));
    EXPECT_EQ(m_record.TemperatureUnitText.toQString().toUtf8(),
        QByteArray("\xC2\xBA"
                   "F"));
    // The hours hold 0.5 to 180, -6.7 to 187.2 with room, in steps of 20;
    // each period's time axis runs from 0 to the label past its last point.
    expectValueAxes(-20, 200);
    // Axis ends per period: 24 hours to 30, 30 days to 35, 12 months to 14, 25 years to 30.
    const double xMax[] = { 30, 35, 14, 30 };
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(plot(p).XAxis(0)->GetMin(), 0.0);
        EXPECT_EQ(plot(p).XAxis(0)->GetMax(), xMax[p]);
    }
}

TEST_F(TrendsFileTest, ARowTheDeviceGaveTwiceLoadsAsItWasSaved)
{
    // The fifth hour came twice, the second time with another friction.
    fillAcquisition(120);
    // Friction now has 25 points, two of them at x = 5, with 120 and then 130.
    channel(0, QStringLiteral("Friction"))->AddXY(5, 130);
    const QString path = save(QStringLiteral("twice.trd"));
    clearPlots();

    ASSERT_TRUE(load(path));

    const PlotChannelData& friction = channel(0, QStringLiteral("Friction"))->data();
    // The repeated row is neither merged nor dropped: all 25 points come back in order, the last
    // being (5, 130).
    ASSERT_EQ(friction.xs.size(), 25u);
    EXPECT_EQ(friction.xs.back(), 5.0);
    EXPECT_EQ(friction.ys.back(), 130.0);
}

TEST_F(TrendsFileTest, StoredCodesAndSpanReadAsTheirUnitsOrAsUnknown)
{
    struct Case {
        const char* what;
        std::vector<double> ys;
        uint8_t pressure;
        const char* pressureText;
        uint8_t temperature;
        const char* temperatureText;
    };
    const Case cases[] = {
        { "bar and Celsius", { 120, 7, 32 }, 7, "bar", 32, "\u00BAC" },
        { "kg/sq.cm", { 100, 10, 33 }, 10, "kg/sq.cm", 33, "\u00BAF" },
        { "percent", { 100, 57, 33 }, 57, "%", 33, "\u00BAF" },
        { "psi and any other temperature", { 100, 6, 40 }, 6, "psi", 40, "\u00BAF" },
        { "the largest code and the least span", { 1, 255, 32 }, 255, "psi", 32, "\u00BAC" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = fileWithSettings(QStringLiteral("codes.trd"), c.ys);
        ASSERT_TRUE(load(path));
        EXPECT_EQ(m_record.PressureUnitCode, c.pressure);
        EXPECT_EQ(m_record.PressureUnitText.toQString(), QString::fromUtf8(c.pressureText));
        EXPECT_EQ(m_record.TemperatureUnitCode, c.temperature);
        EXPECT_EQ(m_record.TemperatureUnitText.toQString(), QString::fromUtf8(c.temperatureText));
        // The one value, 42, lies inside 0 to 100 with room: the stored span does not count.
        expectValueAxes(0, 100);
        // 42 is the one point fileWithSettings puts on the days copy of friction.
        EXPECT_EQ(channel(1, QStringLiteral("Friction"))->GetY(0), 42.0);
    }
}

TEST_F(TrendsFileTest, SettingsThatAreNoNumberOrThatNoPlotOrUnitCanHoldRefuseTheFile)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<double> ys;
        const char* reason;
    };
    // Codes must fit a byte (0 to 255), and the span must be a whole unit that is not negative.
    // NaN and infinity are both called "not a number", while 1e300 and 2^31 lie beyond the
    // integers a page holds. Points are numbered from 0, as in fileWithSettings.
    const Case files[] = {
        { "pressure code beyond the byte", { 100, 268.9, 32 },
            "Point 1 of its channel \"ButtonSetting\" (268.9) is no value the page can hold." },
        { "temperature code beyond the byte", { 100, 7, 288 },
            "Point 2 of its channel \"ButtonSetting\" (288) is no value the page can hold." },
        { "a negative code", { 100, -250, 32 },
            "Point 1 of its channel \"ButtonSetting\" (-250) is no value the page can hold." },
        { "span below zero", { -5, 7, 32 },
            "Point 0 of its channel \"ButtonSetting\" (-5) is no value the page can hold." },
        { "span of no whole unit", { 5e-307, 7, 32 },
            "Point 0 of its channel \"ButtonSetting\" (5e-307) is no value the page can hold." },
        { "pressure code not a number", { 100, nan, 32 }, "Point 1 of its channel \"ButtonSetting\" is not a number." },
        { "temperature code beyond the integers", { 100, 7, 1e300 },
            "Point 2 of its channel \"ButtonSetting\" (1e+300) is beyond any value a page can hold." },
        { "pressure code of 2^31", { 100, 2147483648.0, 32 },
            "Point 1 of its channel \"ButtonSetting\" (2147483648) is beyond any value a page can hold." },
        { "span not a number", { nan, 7, 32 }, "Point 0 of its channel \"ButtonSetting\" is not a number." },
        { "span infinite", { std::numeric_limits<double>::infinity(), 7, 32 },
            "Point 0 of its channel \"ButtonSetting\" is not a number." },
    };
    for (const Case& c : files) {
        SCOPED_TRACE(c.what);
        const QString path = fileWithSettings(QStringLiteral("odd.trd"), c.ys);
        // Before each refusal the plots hold a full acquisition and the record holds code 12, so
        // the checks after it show the load changed neither.
        clearPlots();
        fillAcquisition(120);
        m_record.PressureUnitCode = 12;
        prompts().answerFile(path, QStringLiteral("Open Trends Results"));
        prompts().answerMessage(Prompts::IdOk, FileOpenFailureText(path, QString::fromUtf8(c.reason)));

        EXPECT_FALSE(m_record.LoadTrends(hours(), days(), months(), years()));

        EXPECT_EQ(m_record.PressureUnitCode, 12);
        EXPECT_EQ(channel(1, QStringLiteral("Position"))->Count(), 30);
        EXPECT_EQ(channel(0, QStringLiteral("Friction"))->GetYMax(), 120.0);
    }
}

TEST_F(TrendsFileTest, DamagedTruncatedOrForeignFilesAreRefusedWithThePlotsAndTheRecordAsTheyWere)
{
    fillAcquisition(120);
    const QString good = save(QStringLiteral("good.trd"));
    QFile goodFile(good);
    ASSERT_TRUE(goodFile.open(QIODevice::ReadOnly));
    const QByteArray bytes = goodFile.readAll();

    // A file without "12Fric".
    Plot lacking;
    lacking.LoadDataFile(good);
    // Saving under another name leaves a file that is whole except for the missing "12Fric".
    lacking.ChannelByName(QStringLiteral("12Fric"))->SetName(QStringLiteral("12Frc"));
    const QString withoutChannel = tempPath(QStringLiteral("lacking.trd"));
    lacking.SaveDataFile(withoutChannel);
    // A step test file: the plot's data file with other channels.
    Plot step;
    // A plot with a single "Position" channel; the expected reason names "Command", the first
    // trends channel the load finds missing.
    step.AddChannel();
    step.Channel(0)->SetName(QStringLiteral("Position"));
    step.Channel(0)->AddXY(0, 1);
    const QString stepFile = tempPath(QStringLiteral("test.stp"));
    step.SaveDataFile(stepFile);
    // Files whose points lie where their period has no row, or two on one row.
    const auto withPoints = [&good, this](const QString& name, const QString& channelName, double x) {
        Plot moved;
        moved.LoadDataFile(good);
        const IPlotChannelPtr target = moved.ChannelByName(channelName);
        const PlotChannelData before = target->data();
        target->Clear();
        for (size_t k = 0; k < before.xs.size(); ++k)
            target->AddXY(k == 2 ? x : before.xs[k], before.ys[k]);
        const QString path = tempPath(name);
        moved.SaveDataFile(path);
        return path;
    };
    // "ButtonSetting" with two points only.
    const QString shortSettings = fileWithSettings(QStringLiteral("short.trd"), { 100, 7 });
    ConfigureTrendsPlotControl(hours(), days(), months(), years());
    m_record.SetUpTrendsPlotChannels(hours(), days(), months(), years());

    const auto writeBytes = [this](const QString& name, const QByteArray& content) {
        QFile file(tempPath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    };
    // Each entry holds what is being tested, the file to open, and the reason expected after the
    // "could not open" text that FileOpenFailureText builds.
    const std::tuple<const char*, QString, const char*> files[] = {
        { "without 12Fric", withoutChannel, "It has no channel \"12Fric\"." },
        { "truncated", writeBytes(QStringLiteral("truncated.trd"), bytes.left(bytes.size() / 2)),
            "It ends too early for the point count of a channel." },
        // One channel of a step file's: no kind of its own, and not a trends record.
        { "a step test file", stepFile, "It has no channel \"Command\"." },
        { "not a plot file", writeBytes(QStringLiteral("text.trd"), QByteArray("just some text\n")),
            "It is not a plot data file." },
        { "settings of two points", shortSettings, "Its channel \"ButtonSetting\" ends before point 2." },
        { "an hour past the 24th", withPoints(QStringLiteral("hour25.trd"), QStringLiteral("Temperature"), 25),
            "Point 2 of its channel \"Temperature\" lies at 25, where its plot has no row (1 to 24)." },
        { "a day before the first", withPoints(QStringLiteral("day0.trd"), QStringLiteral("30Posn"), 0),
            "Point 2 of its channel \"30Posn\" lies at 0, where its plot has no row (1 to 30)." },
        { "the 31st day", withPoints(QStringLiteral("day31.trd"), QStringLiteral("30Dev"), 31),
            "Point 2 of its channel \"30Dev\" lies at 31, where its plot has no row (1 to 30)." },
        { "the 13th month", withPoints(QStringLiteral("month13.trd"), QStringLiteral("12Fric"), 13),
            "Point 2 of its channel \"12Fric\" lies at 13, where its plot has no row (1 to 12)." },
        { "between two months", withPoints(QStringLiteral("month2.5.trd"), QStringLiteral("12Supp"), 2.5),
            "Point 2 of its channel \"12Supp\" lies at 2.5, where its plot has no row (1 to 12)." },
        { "the 26th year", withPoints(QStringLiteral("year26.trd"), QStringLiteral("25Temp"), 26),
            "Point 2 of its channel \"25Temp\" lies at 26, where its plot has no row (1 to 25)." },
    };
    // Every case starts from the same unsaved acquisition and record, so any partial load would
    // show in the checks below.
    for (const auto& [what, path, reason] : files) {
        SCOPED_TRACE(what);
        // An acquisition not saved yet.
        for (int p = 0; p < 4; ++p)
            plot(p).ClearAllData();
        fillAcquisition(120);
        m_record.PressureUnitCode = 12;
        m_record.PressureUnitText = AutoString("kPa");
        prompts().answerFile(path, QStringLiteral("Open Trends Results"));
        prompts().answerMessage(Prompts::IdOk, FileOpenFailureText(path, QString::fromUtf8(reason)));

        EXPECT_FALSE(m_record.LoadTrends(hours(), days(), months(), years()));

        EXPECT_EQ(prompts().messages().back().caption, QString());
        EXPECT_EQ(prompts().messages().back().owner, nullptr);
        const int counts[4] = { 24, 30, 12, 25 };
        for (int p = 0; p < 4; ++p) {
            const PlotChannelData& position = channel(p, QStringLiteral("Position"))->data();
            ASSERT_EQ(position.ys.size(), size_t(counts[p])) << "plot " << p;
            EXPECT_EQ(position.ys.back(), valueAt(p, 0, counts[p])) << "plot " << p;
        }
        EXPECT_EQ(channel(0, QStringLiteral("Friction"))->GetYMax(), 120.0);
        // The hours plot keeps its own 12 points on "12Fric" and still has 25 channels: a refused
        // file adds, renames and drops none.
        EXPECT_EQ(channel(0, QStringLiteral("12Fric"))->Count(), 12);
        EXPECT_EQ(plot(0).ChannelCount(), 25);
        EXPECT_EQ(m_record.PressureUnitCode, 12);
        EXPECT_EQ(m_record.PressureUnitText.toQString(), QStringLiteral("kPa"));
    }
}

TEST_F(TrendsFileTest, CancelInEitherDialogChangesNothing)
{
    fillAcquisition(120);
    // std::nullopt is a cancelled dialog.
    prompts().answerFile(std::nullopt, QStringLiteral("Save Trends Results As"));
    m_record.SaveTrends(hours(), days(), months(), years());
    // A cancelled save writes no settings into the hours plot.
    EXPECT_TRUE(channel(0, ButtonSetting)->data().ys.empty());
    // The axes are those of fillAcquisition(120): the hours plot's span goes to 140 with room, and
    // the others to 0 to 100.
    expectValueAxes(-20, 140);

    prompts().answerFile(std::nullopt, QStringLiteral("Open Trends Results"));
    // A cancelled open returns false and leaves both the plots and the record as they were.
    EXPECT_FALSE(m_record.LoadTrends(hours(), days(), months(), years()));
    EXPECT_EQ(channel(1, QStringLiteral("Position"))->Count(), 30);
    EXPECT_EQ(m_record.PressureUnitText.toQString(), QString());
    const auto& dialog = prompts().records().back().dialog;
    EXPECT_FALSE(dialog.save);
    // The open dialog's filter differs from the save dialog's "(*.trd)|*.trd|".
    EXPECT_EQ(dialog.filter, QStringLiteral("*.trd|*.trd|"));
    EXPECT_EQ(dialog.defaultExt, QStringLiteral("trd"));
}

// Trends files as the fuzzer's seeds: a whole acquisition, one without
// "25Temp", and one whose settings give no unit and no span. They are kept
// with the test artifacts and copied into the corpus.
TEST_F(TrendsFileTest, WritesTrendsFilesForTheFuzzCorpus)
{
    // A friction peak of 130 gives the whole-acquisition seed a span above 100.
    fillAcquisition(130);
    const QString whole = save(QStringLiteral("seed.trd"));
    Plot lacking;
    lacking.LoadDataFile(whole);
    lacking.ChannelByName(QStringLiteral("25Temp"))->SetName(QStringLiteral("25Tmp"));
    const QString dir = ReportTestSupport::artifactPath(QStringLiteral("trends_seeds"));
    QDir().mkpath(dir);
    // Any earlier seed is removed first, since QFile::copy does not overwrite an existing file.
    QFile::remove(dir + QStringLiteral("/trends_acquisition.trd"));
    ASSERT_TRUE(QFile::copy(whole, dir + QStringLiteral("/trends_acquisition.trd")));
    lacking.SaveDataFile(dir + QStringLiteral("/trends_without_25temp.trd"));
    EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("/trends_without_25temp.trd")));
    // A negative span, a NaN pressure code and a temperature code beyond the integers: each of
    // these alone is refused on load.
    const QString odd = fileWithSettings(QStringLiteral("odd.trd"), { -5, std::nan(""), 1e300 });
    QFile::remove(dir + QStringLiteral("/trends_odd_settings.trd"));
    ASSERT_TRUE(QFile::copy(odd, dir + QStringLiteral("/trends_odd_settings.trd")));
}
