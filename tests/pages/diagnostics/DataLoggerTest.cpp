// The data logger page against the simulated positioner on the test clock:
// set-up, the run, the values drawn, the boxes, files and the report.
#include "DataLoggerPageTest.h"
#include "DrawnPlotTexts.h"
#include "FileOpenFailureText.h"
#include "PageTexts.h"
#include "ReportPictures.h"

#include "ReportRecords.h"
#include "ReportTestSupport.h"
#include "SimFaults.h"
#include "controls/PlotDataFile.h"
#include "report/ReportControl.h"
#include "ui/DialogUnits.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{

using L = CDataLogger;

const int AllBoxes[] = { L::PositionBox, L::AnalogCommandBox, L::CommandBox, L::TemperatureBox, L::Port1Box,
    L::Port2Box, L::SpoolCommandBox, L::SpoolPositionBox };

// Builds count evenly spaced values starting at from, so steps(0, 5, 13) gives 0, 5, 10, ..., 60,
// the sample times of a 5 s run over one minute. A count of zero or less returns an empty vector.
std::vector<double> steps(double from, double step, int count)
{
    std::vector<double> out;
    for (int k = 0; k < count; ++k)
        out.push_back(from + step * k);
    return out;
}

// Checks the page as set up before it is ever selected, then again once it has been shown after
// 2000 ms on the test clock. Only the selection applies the first interval and the one-minute
// duration to the period, the sample limit and the axes.
TEST_F(DataLoggerPageTest, SetUpLeavesEveryBoxCheckedAndThePercentAxisAtItsRangeOnceShown)
{
    startK90();
    // Only the page's own log lines, joined in order. Set-up must enter, create once and exit, so
    // a second creation would appear as an extra entry and fail the comparison.
    const QStringList lines = logTexts().filter(QStringLiteral("DataLogger "));
    EXPECT_EQ(lines.join('|'), QStringLiteral("DataLogger Entered|DataLogger created0|DataLogger exit"));
    for (int box : AllBoxes)
        EXPECT_TRUE(button(box).isChecked()) << box;
    EXPECT_FALSE(button(L::SelectAllButton).isEnabled());
    EXPECT_TRUE(button(L::UnselectAllButton).isEnabled());
    EXPECT_FALSE(button(L::StopButton).isEnabled());
    EXPECT_TRUE(button(L::StartButton).isEnabled());
    // Collects every item text of the interval combo so the whole list and its order are checked
    // at once.
    QStringList intervals;
    for (int k = 0; k < combo(L::IntervalCombo).count(); ++k)
        intervals << combo(L::IntervalCombo).itemText(k);
    EXPECT_EQ(intervals.join(' '), QStringLiteral("3 5 10 15 20 30 60"));
    QStringList units;
    for (int k = 0; k < combo(L::UnitsCombo).count(); ++k)
        units << combo(L::UnitsCombo).itemText(k);
    EXPECT_EQ(units.join(' '), QStringLiteral("Minute(s) Hour(s) Day(s)"));
    EXPECT_EQ(combo(L::IntervalCombo).currentIndex(), 0);
    EXPECT_EQ(combo(L::UnitsCombo).currentIndex(), 0);
    // Before the first selection the period is still 2000 ms. Showing the page with the first
    // interval, 3 s, turns it into 3000 ms, as checked further down.
    EXPECT_EQ(logger().durationField()->value(), 1.0);
    EXPECT_EQ(logger().loggerPeriod(), 2000);
    EXPECT_EQ(logger().plot()->GetTitle(), QStringLiteral("Data Logger"));
    // Ten channels with no leftover default-named channel. The TestSettings and TagName channels
    // exist but must stay out of both the plot and its legend.
    EXPECT_EQ(logger().plot()->ChannelCount(), 10);
    EXPECT_FALSE(logger().plot()->ChannelByName(QStringLiteral("Channel 1")));
    EXPECT_EQ(channel("AnalogCommand").GetTitle(), QStringLiteral("4 - 20 Command"));
    EXPECT_EQ(channel("AnalogCommand").GetColor(), 0x5096FFu);
    for (const char* hidden : { "TestSettings", "TagName" }) {
        EXPECT_FALSE(channel(hidden).GetVisible()) << hidden;
        EXPECT_FALSE(channel(hidden).GetLegendVisible()) << hidden;
    }
    EXPECT_TRUE(yAxis("Percent").GetLimitsEnabled());

    // The page is selected only after 2000 ms have passed on the test clock.
    clock().advance(2000);
    select(DataLoggerCode);
    // The limit pair (-10, 110) does not clip the range the page sets.
    EXPECT_EQ(yAxis("Percent").GetMin(), -15.0);
    EXPECT_EQ(yAxis("Percent").GetMax(), 115.0);
    // The time axis covers the default one minute: from 0 to 60 s.
    EXPECT_EQ(logger().plot()->XAxis(0)->GetMin(), 0.0);
    EXPECT_EQ(logger().plot()->XAxis(0)->GetMax(), 60.0);
    EXPECT_EQ(logger().loggerPeriod(), 3000);
    // The sample limit is the duration divided by the interval: 60 s / 3 s = 20.
    EXPECT_EQ(logger().sampleLimit(), 20);
    EXPECT_EQ(logger().unitText(), QStringLiteral("Minute(s)"));
}

// Each control, including the shared status strip's LED, active indicator and command source, must
// carry exactly the listed tool tip text.
TEST_F(DataLoggerPageTest, EveryControlCarriesItsToolTip)
{
    startK90();
    expectToolTips(logger(),
        {
            { CDataLogger::LedId, "LED status" },
            { StripPage::ActiveId,
                "Active Indicator displays the highest priority active status indicator and its respective number." },
            { StripPage::SourceId,
                "Command Source shows if the positioner command is an analog (4-20) or digital (HART) signal." },
            { L::PositionBox, "Check box to display Position in graph." },
            { L::AnalogCommandBox, "Check box to display 4-20 Command in graph." },
            { L::CommandBox, "Check box to display Control Command in graph." },
            { L::TemperatureBox, "Check box to display Ambient Temperature in graph." },
            { L::Port1Box, "Check box to display Port 1 in graph." },
            { L::Port2Box, "Check box to display Port 2 in graph." },
            { L::SpoolCommandBox, "Check box to display Spool Command in graph." },
            { L::SpoolPositionBox, "Check box to display Spool Position in graph." },
            { L::SelectAllButton, "Click this button to check all checked boxes." },
            { L::UnselectAllButton, "Click this button to clear all checked boxes." },
            { L::IntervalCombo, "Sets how long to wait before the next data retrieval." },
            { L::DurationField, "How long to collect data." },
            { L::UnitsCombo, "Units of the duration." },
            { L::PlotId, "Plot" },
            { L::StartButton, "Clear existing data and start a new Data Logger test." },
            { L::StopButton, "Stop in progress Data Logger test." },
            { L::LoadButton, "load the already saved test results into the display." },
            { L::SaveButton, "save the test results into the local disc." },
            { L::PrintButton, "Print report to the default printer" },
        });
}

TEST_F(DataLoggerPageTest, ActivationReadsUnitsAndFullScaleAndNothingIsEverWritten)
{
    // Shows the page, records what selecting it sends, then runs for a full minute and checks that
    // no request in the whole session is one of the commands listed as writes.
    startK90();
    clock().advance(2000);
    // Clears the request log so that sent() holds only what the selection itself sends.
    device().clearRequests();
    select(DataLoggerCode);
    // Selecting the page reads command 220 and the Misc long at 0x69, and nothing else. The port
    // test below shows 0x69 serves as the pressure full scale.
    EXPECT_EQ(sent().join(','), QStringLiteral("220,200 long 0x69"));
    choose("3", 1, "Minute(s)");
    click(L::StartButton);
    clock().advance(70000);
    // The command numbers this test treats as writes. Each request is counted against the list,
    // and any match fails with that command number in the message.
    const int writes[] = { 18, 167, 174, 178, 180, 182, 188, 190, 196, 198, 201, 203, 213, 219, 221, 225, 227, 229, 231,
        233, 235, 237, 245, 247 };
    for (const SimRequest& request : device().requests())
        EXPECT_EQ(std::count(std::begin(writes), std::end(writes), int(request.command)), 0) << int(request.command);
    // A 3 s run over one minute takes 21 samples (limit 20 plus one), and each sample reads 202,
    // so there are at least 21 such requests.
    EXPECT_GE(device().requestsFor(202).size(), 21u);
    // Neither the selection nor the run brought up any prompt.
    EXPECT_TRUE(prompts().records().empty());
}

TEST_F(DataLoggerPageTest, TheLimitFollowsIntervalDurationAndUnit)
{
    showPage();
    struct Case {
        const char* interval;
        double duration;
        const char* unit;
        int limit;
        double span;
    };
    // Each case gives limit = duration in seconds / interval and span = duration in seconds. For
    // example, 10 s over 1 hour gives 3600 / 10 = 360. The last case, 60 days, is 5184000 s;
    // divided by 3 s that is 1728000.
    const Case cases[] = {
        { "5", 1, "Minute(s)", 12, 60 },
        { "15", 2, "Minute(s)", 8, 120 },
        { "10", 1, "Hour(s)", 360, 3600 },
        { "60", 1, "Day(s)", 1440, 86400 },
        { "3", 60, "Day(s)", 1728000, 5184000 },
    };
    // Start alone must set the limit, the time axis and the unit text, before any sample is taken.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        choose(c.interval, c.duration, c.unit);
        click(L::StartButton);
        EXPECT_EQ(logger().sampleLimit(), c.limit);
        EXPECT_EQ(logger().plot()->XAxis(0)->GetMin(), 0.0);
        EXPECT_EQ(logger().plot()->XAxis(0)->GetSpan(), c.span);
        EXPECT_EQ(logger().unitText(), QString::fromLatin1(c.unit));
        // Stops before the next case so that every Start begins from a stopped page.
        click(L::StopButton);
    }
}

TEST_F(DataLoggerPageTest, ARunTakesLimitPlusOneSamplesOnePeriodApartAndStopsItself)
{
    showPage();
    // A 5 s interval over one minute gives a limit of 12.
    choose("5", 1, "Minute(s)");
    click(L::StartButton);
    EXPECT_TRUE(logger().logging());
    // The first sample falls at 5 s and the thirteenth at 65 s. After 70000 ms the run must have
    // ended on its own, with no Stop click.
    clock().advance(70000);
    EXPECT_FALSE(logger().logging());
    // x is seconds since the first sample, so every sample channel holds 0, 5, ..., 60: the limit
    // plus one points.
    for (const char* name : DataLoggerChannel::Samples)
        EXPECT_EQ(xs(name), steps(0, 5, 13)) << name;
    // Once the run ends by itself, every button but Stop is usable again, and so are the interval,
    // unit and duration controls.
    for (int id : { L::StartButton, L::SaveButton, L::LoadButton, L::PrintButton })
        EXPECT_TRUE(button(id).isEnabled()) << id;
    EXPECT_FALSE(button(L::StopButton).isEnabled());
    for (int id : { L::IntervalCombo, L::UnitsCombo, L::DurationField })
        EXPECT_TRUE(logger().control(id)->isEnabled()) << id;
}

TEST_F(DataLoggerPageTest, StartWritesTheDurationBackAsAWholeNumberFromOneToSixty)
{
    showPage();
    // Each case pairs the typed number with the number Start writes back. 0 is raised to 1, 12.7
    // is cut to 12 (not rounded to 13), and 75 is capped at 60.
    const std::pair<double, double> cases[] = { { 0, 1 }, { 12.7, 12 }, { 75, 60 } };
    for (const auto& [typed, written] : cases) {
        choose("3", typed, "Minute(s)");
        click(L::StartButton);
        EXPECT_EQ(logger().durationField()->value(), written) << typed;
        EXPECT_EQ(logger().durationField()->text(), QString::number(written)) << typed;
        // The run length is the whole number of minutes times 60: for example, 12 gives 720 s.
        EXPECT_EQ(logger().durationSeconds(), int(written) * 60) << typed;
        click(L::StopButton);
    }

    // Typed key by key, the field marks at once what it does not take; a
    // marked text starts no run at all, whatever its number (held == 0): it
    // stays as typed and marked. What the field takes is run as typed.
    const struct {
        const char* typed;
        bool marked;
        int held;
    } typed[] = {
        { "30", false, 30 },
        { "1", false, 1 },
        { "60", false, 60 },
        { "0", true, 0 },
        { "61", true, 0 },
        { "-5", true, 0 },
        { "-1", true, 0 },
        { "1e300", true, 0 },
        { "60.9", true, 0 },
        { ".5", true, 0 },
        { "2.5", true, 0 },
        { "5.5", true, 0 },
        { "30.5", true, 0 },
        { "12abc", true, 0 },
        { "abc", true, 0 },
    };
    // The line edit inside the duration field, which receives the key events directly.
    auto* field = logger().durationField()->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    for (const auto& c : typed) {
        SCOPED_TRACE(c.typed);
        // Every case starts from a held value of 12 minutes. A refused Start can then be seen to
        // leave 12 in place.
        choose("3", 12, "Minute(s)");
        field->clear();
        // Sends one key press per character, carrying the character as text and no key code, the
        // way typing would deliver it.
        for (const char* key = c.typed; *key; ++key) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QLatin1Char(*key)));
            QCoreApplication::sendEvent(field, &press);
        }
        EXPECT_EQ(field->text(), QString::fromLatin1(c.typed)) << "shown as typed";
        EXPECT_EQ(logger().durationField()->typedTextMarked(), c.marked);
        // Cleared here so the later check that no 204 was sent covers only this Start.
        device().clearRequests();
        click(L::StartButton);
        if (c.held == 0) {
            EXPECT_EQ(field->text(), QString::fromLatin1(c.typed)) << "kept as typed";
            EXPECT_TRUE(logger().durationField()->typedTextMarked());
            EXPECT_FALSE(button(L::StopButton).isEnabled()) << "no run started";
            EXPECT_TRUE(button(L::StartButton).isEnabled());
            EXPECT_EQ(logger().durationField()->value(), 12.0);
            // Had a run started with the 3 s interval, its first sample would have been read by
            // now.
            clock().advance(3000);
            EXPECT_FALSE(sent().join(QLatin1Char(',')).contains(QStringLiteral("204"))) << "no sample read";
            const QString typedText = QString::fromLatin1(c.typed);
            // Text containing letters gets the not-a-number reason, quoted with curly marks.
            // Anything else refused gets the range reason, quoted with straight marks.
            const QString why = typedText.contains(QLatin1String("abc"))
                ? QStringLiteral("\u201C%1\u201D is not a number. Write numbers with a point as the decimal mark, "
                                 "for example 2.5.")
                      .arg(typedText)
                : QStringLiteral("\"%1\" is not one of the whole numbers between 1 and 60").arg(typedText);
            // The refusal is logged as a fixed prefix followed by that reason. The whole log is
            // printed if the line is missing.
            EXPECT_TRUE(logTexts().contains(QStringLiteral("CDataLogger data logging not started: ") + why))
                << logTexts().join(QLatin1Char('\n')).toStdString();
            continue;
        }
        // Accepted text runs as typed and is written back as the plain number: for example, "30"
        // runs 30 minutes, or 1800 s.
        EXPECT_EQ(logger().durationField()->value(), c.held);
        EXPECT_EQ(field->text(), QString::number(c.held));
        EXPECT_EQ(logger().durationSeconds(), c.held * 60);
        // Stops so that the next case starts from a stopped page.
        click(L::StopButton);
    }
}

TEST_F(DataLoggerPageTest, TheFirstSampleComesOneIntervalAfterStartAndTheNextKeepTheirBeatWhateverTheReadsTake)
{
    showPage();
    // Uses the 10 s interval, so the sample beat is every 10000 ms.
    choose("10", 1, "Minute(s)");
    click(L::StartButton);
    // The run's own actuator flags and its tag, nothing else until the first sample.
    EXPECT_EQ(sent().join(','), QStringLiteral("200 byte 0x28,200 byte 0x82,13"));
    EXPECT_EQ(channel("Position").Count(), 0);
    // Only Stop is usable during a run.
    for (int id : { L::StartButton, L::SaveButton, L::LoadButton, L::PrintButton })
        EXPECT_FALSE(button(id).isEnabled()) << id;
    EXPECT_TRUE(button(L::StopButton).isEnabled());

    // At 9999 ms there is still no point. The one-millisecond step to 10000 ms takes the first
    // sample, at x = 0.
    clock().advance(9999);
    EXPECT_EQ(channel("Position").Count(), 0);
    clock().advance(1);
    EXPECT_EQ(xs("Position"), std::vector<double> { 0 });
    // Each sample reads 202, then 204, then the Misc words 0x12 and 0x34, appended in that order
    // after Start's three requests.
    EXPECT_EQ(sent().join(','), QStringLiteral("200 byte 0x28,200 byte 0x82,13,202,204,200 word 0x12,200 word 0x34"));

    // The status strip's read falls due with the second sample, before it,
    // and its reply keeps the program waiting 400 ms: the sample is read
    // then and stands there, and the third keeps its beat.
    SimTestHooks::faults(device()).inject(SimFault::DelayedReply, 1, 202, 400);
    const qint64 before = clock().elapsedMs();
    nextSample();
    // The second sample comes 10400 ms after the first instead of 10000 ms.
    EXPECT_EQ(clock().elapsedMs() - before, 10400);
    // Two 202 requests in a row: the strip's delayed read, then the sample's own.
    EXPECT_TRUE(sent().join(',').endsWith(QStringLiteral("200 word 0x34,202,202,204,200 word 0x12,200 word 0x34")))
        << sent().join(',').toStdString();
    // The next tick keeps the original grid: 20000 − 10400 = 9600 ms. The third x is therefore 20,
    // not 20.4.
    EXPECT_EQ(nextSampleIn(), 9600);
    nextSample();
    EXPECT_EQ(xs("Position"), (std::vector<double> { 0, 10.4, 20 }));
}

TEST_F(DataLoggerPageTest, EachIntervalReadsAtItsOwnMilliseconds)
{
    showPage();
    // Each interval text paired with its period in milliseconds.
    const std::pair<const char*, qint64> intervals[] = { { "3", 3000 }, { "5", 5000 }, { "10", 10000 }, { "15", 15000 },
        { "20", 20000 }, { "30", 30000 }, { "60", 60000 } };
    for (const auto& [interval, ms] : intervals) {
        SCOPED_TRACE(interval);
        // One hour is long enough that no run ends within three of its intervals, even the 60 s
        // one.
        choose(interval, 1, "Hour(s)");
        device().clearRequests();
        const qint64 started = clock().elapsedMs();
        click(L::StartButton);
        clock().advance(3 * ms);
        click(L::StopButton);
        // The 204 requests within three intervals after Start come exactly at one, two and three
        // intervals. There is no read at Start itself, and the beat does not drift.
        EXPECT_EQ(requestTimes(device(), QStringLiteral("204"), started, 3 * ms),
            (std::vector<qint64> { ms, 2 * ms, 3 * ms }));
    }
}

TEST_F(DataLoggerPageTest, StopAndLeavingThePageEndTheRunAndKeepItsPoints)
{
    showPage();
    choose("3", 1, "Minute(s)");
    click(L::StartButton);
    // At a 3 s interval, 9500 ms holds samples at 3000, 6000 and 9000 ms, so there are 3 points.
    clock().advance(9500);
    ASSERT_EQ(channel("Position").Count(), 3);
    // Switching to another page ends the run. The 30000 ms spent away adds no points, so x stays
    // 0, 3, 6 once the page is shown again.
    select(DashboardCode);
    EXPECT_FALSE(logger().logging());
    clock().advance(30000);
    select(DataLoggerCode);
    EXPECT_EQ(xs("Position"), (std::vector<double> { 0, 3, 6 }));
    EXPECT_TRUE(button(L::StartButton).isEnabled());
    EXPECT_FALSE(button(L::StopButton).isEnabled());

    click(L::StartButton);
    // Start discards the previous run's points before sampling again.
    EXPECT_EQ(channel("Position").Count(), 0);
    // 6000 ms holds samples at 3000 and 6000 ms, so there are 2 points.
    clock().advance(6000);
    click(L::StopButton);
    EXPECT_FALSE(logger().logging());
    // Stop ends the sampling; the status strip goes on being read, as on
    // every page shown, every 20000 ms.
    device().clearRequests();
    // Over 60000 ms after Stop only the strip reads, one 202 every 20000 ms: three reads, with no
    // 204 or Misc reads.
    clock().advance(60000);
    EXPECT_EQ(sent().join(','), QStringLiteral("202,202,202"));
    // The stopped run keeps its two points.
    EXPECT_EQ(channel("Position").Count(), 2);
}

TEST_F(DataLoggerPageTest, PortWordsArePercentagesOfTheFullScaleAndTheUnitsTitleTheAxes)
{
    startK90();
    clock().advance(2000);
    // The full-scale long 15000 is read as 150.0, a hundredth of the raw value.
    device().setMiscLong(0x69, 15000);
    // Temperature code 33 and pressure code 12; the titles below show these as ºF and kPa.
    writeUnits(33, 12);
    select(DataLoggerCode);
    EXPECT_EQ(data().MiscLong69Value, std::optional<float>(150.0f));
    EXPECT_EQ(yAxis("Pressure").GetTitle(), QStringLiteral("Pressure [kPa]"));
    EXPECT_EQ(yAxis("Pressure").GetMin(), 0.0);
    // The pressure axis runs from 0 to the full scale of 150.
    EXPECT_EQ(yAxis("Pressure").GetSpan(), 150.0);
    EXPECT_EQ(yAxis("Temperature").GetTitle().toUtf8(),
        QByteArray("Temperature [\xC2\xBA"
                   "F]"));
    // The temperature axis in ºF runs from −40 to 205, and its reset minimum is −40 as well.
    EXPECT_EQ(yAxis("Temperature").GetMin(), -40.0);
    EXPECT_EQ(yAxis("Temperature").GetMax(), 205.0);
    EXPECT_EQ(yAxis("Temperature").GetResetMin(), -40.0);

    choose("3", 1, "Minute(s)");
    click(L::StartButton);
    // Port 1 2500, port 2 the largest word, supply 0.
    QByteArray pressures;
    // Port 1 word 0x09C4 (2500) and port 2 word 0xFFFF (65535), both high byte first, then four
    // zero bytes for the supply.
    pressures.append(char(0x09)).append(char(0xC4)).append(char(0xFF)).append(char(0xFF));
    pressures.append(4, '\0');
    QByteArray reply;
    // Reply frame: command byte 204, a count of the 8 data bytes plus 2, two zero bytes, then the
    // data. It is scripted as the answer to the next 204.
    reply.append(char(204)).append(char(pressures.size() + 2)).append('\0').append('\0').append(pressures);
    SimTestHooks::scriptReply(device(), 204, reply);
    nextSample();
    // Words are hundredths of a percent of full scale. 2500 is 25 % of 150, giving 37.5. 65535 is
    // 655.35 % of 150, giving 983.025, with no clamp at 100 %.
    EXPECT_DOUBLE_EQ(ys("Port1")[0], 37.5);
    EXPECT_DOUBLE_EQ(ys("Port2")[0], 983.025);
    // The temperature comes in the device's unit: the simulated 24 degC
    // ambient, in Fahrenheit now.
    EXPECT_NEAR(ys("Temperature")[0], 75.2, 0.05);
    // The valve at rest at its 50 % command, in hundredths of a percent.
    EXPECT_DOUBLE_EQ(ys("Position")[0], 50.0);
    EXPECT_DOUBLE_EQ(ys("Command")[0], 50.0);
    EXPECT_DOUBLE_EQ(ys("AnalogCommand")[0], 50.0);
}

TEST_F(DataLoggerPageTest, TheSampledValuesFollowTheSimulatedValve)
{
    showPage();
    // Sets the simulated analog command to 30 %, then waits 60000 ms so the valve settles before
    // the run starts.
    device().setAnalogCommand(30);
    clock().advance(60000);
    choose("3", 1, "Minute(s)");
    click(L::StartButton);
    nextSample();
    nextSample();
    // Two samples are taken; index 1 is read, after the second 3 s tick.
    ASSERT_EQ(channel("Position").Count(), 2);
    EXPECT_NEAR(ys("AnalogCommand")[1], 30.0, 0.01);
    EXPECT_NEAR(ys("Position")[1], 30.0, 1.0);
    // Port 1 is kept so its pressure can be seen rising with the larger command.
    const double port1Before = ys("Port1")[1];
    device().setAnalogCommand(70);
    nextSample();
    // The analog command channel follows the new 70 % at the next sample.
    EXPECT_NEAR(ys("AnalogCommand")[2], 70.0, 0.01);
    nextSample();
    nextSample();
    // Two samples later, 6 s on, the position is within 1 % of 70.
    EXPECT_NEAR(ys("Position")[4], 70.0, 1.0);
    EXPECT_GT(ys("Port1")[4], port1Before);
    // The spool position channel is the device's Misc word 0x34 in hundredths, within 5.
    EXPECT_NEAR(ys("Spool_Pos")[4], double(device().miscWord(0x34)) * 0.01, 5.0);
}

TEST_F(DataLoggerPageTest, ATickWhoseReadFailedAddsAPointWithNoValueAndTimeGoesOn)
{
    struct Case {
        const char* what;
        SimFault fault;
        int command;
        int times;
        // When non-zero, the device stops answering from that exchange of the tick onward, instead
        // of failing one command.
        int silentFromExchange = 0;
    };
    // Every case spoils only the third tick, sample 2 at 6 s, in a freshly started program.
    const Case cases[] = {
        { "no pressure reply", SimFault::NoResponse, 204, 20 },
        { "no status reply", SimFault::NoResponse, 202, 20 },
        { "both pilot relay words of another slot", SimFault::MiscOtherAddress, 200, 20 },
        // The tick's first Misc read is the pilot relay command; the position is read fine.
        { "no pilot relay command reply", SimFault::NoResponse, 200, 1 },
        // Status, pressure and relay command read fine; the relay position, the tick's last read, goes unanswered.
        { "no pilot relay position reply", SimFault::NoResponse, 200, 0, 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showPage();
        // Counts matching lines already logged. One more line per case is then required even if
        // earlier lines remain.
        const qsizetype linesBefore
            = logTexts().filter(QStringLiteral("CDataLogger OnDataLoggerTimer: sample 2 not read")).size();
        choose("3", 1, "Minute(s)");
        click(L::StartButton);
        nextSample();
        nextSample();
        // The fault is armed after two good samples, so it hits the third tick.
        if (c.silentFromExchange)
            SimTestHooks::faults(device()).goSilent(c.silentFromExchange);
        else
            SimTestHooks::faults(device()).inject(c.fault, c.times, c.command);
        nextSample();
        // Cleared right after the spoilt tick so the fourth sample reads normally.
        SimTestHooks::faults(device()).clear();
        // A failed tick still counts as a sample.
        EXPECT_EQ(logger().sampleCount(), 3);
        nextSample();
        for (const char* name : DataLoggerChannel::Samples) {
            // The time keeps its 3 s beat. Every channel has a NaN at index 2 and valid
            // neighbours, so one failed read voids the whole tick for all channels, not just the
            // channel it fed.
            EXPECT_EQ(xs(name), (std::vector<double> { 0, 3, 6, 9 })) << name;
            ASSERT_EQ(ys(name).size(), 4u) << name;
            EXPECT_TRUE(std::isnan(ys(name)[2])) << name << " holds " << ys(name)[2];
            EXPECT_FALSE(std::isnan(ys(name)[1]) || std::isnan(ys(name)[3])) << name;
        }
        // The lost-sample label counts the one gap.
        EXPECT_EQ(logger().windowText(L::LostSamplesText), QStringLiteral("1 sample lost (gaps)"));
        const QStringList log = logTexts();
        // The log names sample 2 and its time, 6 s, with one new line for this case.
        EXPECT_EQ(
            log.filter(QStringLiteral("CDataLogger OnDataLoggerTimer: sample 2 not read, no value at 6 s")).size(),
            linesBefore + 1);
        // Drops the program so the next case starts fresh.
        m_app.reset();
    }
}

// Which samples of a channel hold no value, as their indexes.
std::vector<int> noValueAt(const std::vector<double>& ys)
{
    std::vector<int> at;
    // Checks every sample in order; an empty vector gives no indexes.
    for (size_t k = 0; k < ys.size(); ++k) {
        if (std::isnan(ys[k]))
            at.push_back(int(k));
    }
    return at;
}

TEST_F(DataLoggerPageTest, SamplesNotReadAreShownAsTheyGoSavedLoadedAndPrintedAsNoValue)
{
    showPage();
    // Before any run the label is empty rather than reading zero lost.
    EXPECT_EQ(logger().windowText(L::LostSamplesText), QString());
    choose("3", 1, "Minute(s)");
    click(L::StartButton);
    nextSample();
    nextSample();
    EXPECT_EQ(logger().windowText(L::LostSamplesText), QString()) << "nothing lost yet";
    // The status read of the next two ticks goes unanswered: samples 2 and 3, at 6 and 9 s.
    for (const char* expected : { "1 sample lost (gaps)", "2 samples lost (gaps)" }) {
        // Arms the fault one millisecond before the tick and clears it one millisecond after, so
        // only that tick's status read fails. Two passes spoil samples 2 and 3.
        clock().advance(nextSampleIn() - 1);
        SimTestHooks::faults(device()).inject(SimFault::NoResponse, 20, 202);
        clock().advance(1);
        SimTestHooks::faults(device()).clear();
        EXPECT_EQ(logger().windowText(L::LostSamplesText), QLatin1String(expected));
    }
    // A good sample after the gaps leaves the count at two.
    nextSample();
    EXPECT_EQ(logger().windowText(L::LostSamplesText), QStringLiteral("2 samples lost (gaps)"));
    // The run ends by itself with 21 samples (limit 20 plus one).
    clock().advance(60000);
    ASSERT_FALSE(logger().logging());
    EXPECT_EQ(logger().windowText(L::LostSamplesText), QStringLiteral("2 samples lost (gaps)"));

    // Samples 2 and 3, at 6 and 9 s, are the ones lost.
    const std::vector<int> lost { 2, 3 };
    ASSERT_EQ(xs("Position").size(), 21u);
    EXPECT_EQ(xs("Position")[2], 6.0);
    EXPECT_EQ(xs("Position")[3], 9.0);
    for (const char* name : DataLoggerChannel::Samples)
        EXPECT_EQ(noValueAt(ys(name)), lost) << name;

    // Printed, the run says how many readings it lost, once, over its plot.
    const QString note
        = QStringLiteral("2 samples lost: the gaps in the plot are missing readings, not valve movement.");
    // Prints to a PDF: answers the report save dialog with a path, and declines sending it to the
    // printer.
    const QString runPdf = tempPath("run.pdf");
    prompts().answerFile(runPdf, QStringLiteral("Save Data Logger Report As"));
    prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
    click(L::PrintButton);
    // The note about lost readings appears exactly once in the report's text.
    EXPECT_EQ(ReportTestSupport::pdfText(runPdf).simplified().count(note), 1)
        << ReportTestSupport::pdfText(runPdf).toStdString();

    // Saved: the file holds the same gaps at the same times.
    const QString file = tempPath("gaps.lgr");
    prompts().answerFile(file, QStringLiteral("Save DataLogger Results As"));
    click(L::SaveButton);
    {
        // A plot of its own reads the file, independent of the page.
        Plot saved;
        saved.LoadDataFile(file);
        for (const char* name : DataLoggerChannel::Samples) {
            const IPlotChannelPtr c = saved.ChannelByName(QString::fromLatin1(name));
            ASSERT_TRUE(c) << name;
            EXPECT_EQ(noValueAt(c->data().ys), lost) << name;
            // x at index 3 is still 9 s, so the gaps are kept as points rather than dropped.
            EXPECT_EQ(c->data().xs.at(3), 9.0) << name;
        }
    }

    // Loaded into a fresh program: the same gaps, nothing filled in, and
    // the page says how many readings the file's run lost, from the file.
    m_app.reset();
    showPage();
    prompts().answerFile(file, QStringLiteral("Open DataLogger Results"));
    click(L::LoadButton);
    ASSERT_TRUE(logger().fileLoaded());
    EXPECT_EQ(logger().windowText(L::LostSamplesText), QStringLiteral("2 samples lost (gaps)"));
    ASSERT_EQ(xs("Position").size(), 21u);
    for (const char* name : DataLoggerChannel::Samples)
        EXPECT_EQ(noValueAt(ys(name)), lost) << name;

    // Printed from the loaded run: the picture is broken at the gap. Drawn
    // straight across it, or with the lost samples as 0, it prints otherwise.
    const auto printed = [this](const char* name) {
        const QString pdf = tempPath(name);
        prompts().answerFile(pdf, QStringLiteral("Save Data Logger Report As"));
        prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
        click(L::PrintButton);
        EXPECT_TRUE(QFile::exists(pdf)) << name;
        return ReportPictures::pictureIn(ReportPictures::reportOf(logger()), "DataLogGrph");
    };
    // The reference picture, drawn from the loaded data with its gaps.
    const QImage withGaps = printed("gaps.pdf");
    ASSERT_FALSE(withGaps.isNull());
    // The file's report says so from what the file holds.
    EXPECT_EQ(ReportTestSupport::pdfText(tempPath("gaps.pdf")).simplified().count(note), 1);
    for (const char* name : DataLoggerChannel::Samples)
        EXPECT_EQ(noValueAt(ys(name)), lost) << name;
    // Every channel redrawn from (time, value) points, and printed.
    const auto printWith = [&](const std::function<bool(double&)>& keep, const char* name) {
        for (const char* channel : DataLoggerChannel::Samples) {
            const IPlotChannelPtr c = logger().plot()->ChannelByName(QString::fromLatin1(channel));
            const std::vector<double> cxs = c->data().xs;
            const std::vector<double> cys = c->data().ys;
            c->Clear();
            for (size_t k = 0; k < cxs.size(); ++k) {
                double y = cys[k];
                if (keep(y))
                    c->AddXY(cxs[k], y);
            }
        }
        return printed(name);
    };
    // Keeping every point unchanged gives an identical picture (distance 0). Rebuilding from
    // points alone therefore changes nothing, and the two comparisons that follow are fair.
    const QImage again = printWith([](double&) { return true; }, "again.pdf");
    EXPECT_EQ(ReportPictures::distance(withGaps, again), 0.0);
    // Turning NaN into 0 draws the traces down to zero at the gaps, which must differ.
    const QImage filled = printWith(
        [](double& y) {
            if (std::isnan(y))
                y = 0.0;
            return true;
        },
        "filled.pdf");
    EXPECT_GT(ReportPictures::distance(withGaps, filled), 0.0);
    // Reloads the file, since the filled run replaced the NaNs with zeros.
    prompts().answerFile(file, QStringLiteral("Open DataLogger Results"));
    click(L::LoadButton);
    ASSERT_EQ(noValueAt(ys("Position")), lost) << "loaded again";
    // Dropping NaN points joins the trace across the gap, which must differ too. The page's
    // picture therefore breaks at each gap.
    const QImage across = printWith([](double& y) { return !std::isnan(y); }, "across.pdf");
    EXPECT_GT(ReportPictures::distance(withGaps, across), 0.0);
}

TEST_F(DataLoggerPageTest, ARunStoppedWithSamplesLostSaysSoAndOneWithNoneReadRecordedNothing)
{
    showPage();
    choose("3", 1, "Minute(s)");
    click(L::StartButton);
    // Only the first tick's 204 fails, and the run is stopped right after it.
    clock().advance(nextSampleIn() - 1);
    SimTestHooks::faults(device()).inject(SimFault::NoResponse, 20, 204);
    clock().advance(1);
    SimTestHooks::faults(device()).clear();
    click(L::StopButton);
    EXPECT_EQ(logger().windowText(L::LostSamplesText), QStringLiteral("1 sample lost (gaps)"));
    // Its one sample was not read: there is nothing to save, as before any run.
    prompts().answerMessage(
        Prompts::IdOk, QStringLiteral("There is no result to save. Run the test or load a file first."));
    click(L::SaveButton);
    EXPECT_EQ(prompts().pendingAnswers(), 0);
    // A new run starts without the notice.
    click(L::StartButton);
    EXPECT_EQ(logger().windowText(L::LostSamplesText), QString());
    click(L::StopButton);
    EXPECT_EQ(logger().windowText(L::LostSamplesText), QString());
}

TEST_F(DataLoggerPageTest, ThePortBoxesFollowTheDevice)
{
    // No pressure sensors: port 1 off until Select All.
    showPage();
    // Sensor off, then the page is entered again so the change is read on show.
    setPressureSensor(false);
    reenter();
    EXPECT_FALSE(button(L::Port1Box).isChecked());
    EXPECT_FALSE(button(L::Port1Box).isEnabled());
    EXPECT_FALSE(channel("Port1").GetVisible());
    EXPECT_FALSE(channel("Port1").GetLegendVisible());
    // Select All is offered at once, not only after some box was clicked.
    EXPECT_TRUE(button(L::SelectAllButton).isEnabled());
    // Select All ticks and enables Port 1 even without a sensor, and its channel is drawn.
    click(L::SelectAllButton);
    EXPECT_TRUE(button(L::Port1Box).isChecked());
    EXPECT_TRUE(button(L::Port1Box).isEnabled());
    EXPECT_TRUE(channel("Port1").GetVisible());

    // Single-acting: port 2 is disabled; double-acting: offered again, unchecked until chosen.
    EXPECT_FALSE(button(L::Port2Box).isEnabled());
    EXPECT_FALSE(channel("Port2").GetVisible());
    // With a sensor and a double-acting valve, Port 2 is enabled but stays unticked until Select
    // All.
    setPressureSensor(true);
    setDoubleActing(true);
    reenter();
    EXPECT_TRUE(button(L::Port2Box).isEnabled());
    click(L::SelectAllButton);
    EXPECT_TRUE(button(L::Port2Box).isChecked());
    EXPECT_TRUE(channel("Port2").GetVisible());
    // Everything is ticked now, so only UnSelect All is offered.
    EXPECT_TRUE(button(L::UnselectAllButton).isEnabled());
    EXPECT_FALSE(button(L::SelectAllButton).isEnabled());
}

TEST_F(DataLoggerPageTest, OnTheSmallerModelPort2IsNeverOfferedAndThePilotBoxesMoveUp)
{
    showPage(K40Path);
    // Device type 6 is the smaller model's, as the print test's label choice shows.
    EXPECT_EQ(data().DeviceType, 6);
    EXPECT_TRUE(button(L::Port2Box).isHidden());
    EXPECT_FALSE(button(L::Port2Box).isChecked());
    // The Port 2 box is hidden, and the spool command box takes over its exact geometry.
    const QRect port2 = button(L::Port2Box).geometry();
    EXPECT_EQ(button(L::SpoolCommandBox).geometry(), port2);
    // The pilot relay position box stands where the command box stands on the larger model.
    EXPECT_EQ(button(L::SpoolPositionBox).geometry().topLeft(), DialogUnits::toPx(112, 338, 95, 10).topLeft());
    // Select All never ticks the hidden Port 2, nor draws its channel.
    click(L::SelectAllButton);
    EXPECT_FALSE(button(L::Port2Box).isChecked());
    EXPECT_FALSE(channel("Port2").GetVisible());
}

TEST_F(DataLoggerPageTest, TheBoxesShowAndHideChannelsAndAxes)
{
    showPage();
    // Unticking everything hides all sample channels, their legend entries and all three axes.
    click(L::UnselectAllButton);
    for (int box : AllBoxes)
        EXPECT_FALSE(button(box).isChecked()) << box;
    for (const char* name : DataLoggerChannel::Samples) {
        EXPECT_FALSE(channel(name).GetVisible()) << name;
        EXPECT_FALSE(channel(name).GetLegendVisible()) << name;
    }
    for (const char* axis : { "Percent", "Temperature", "Pressure" })
        EXPECT_FALSE(yAxis(axis).GetVisible()) << axis;
    EXPECT_FALSE(button(L::UnselectAllButton).isEnabled());
    EXPECT_TRUE(button(L::SelectAllButton).isEnabled());

    click(L::SelectAllButton);
    for (const char* axis : { "Percent", "Temperature", "Pressure" })
        EXPECT_TRUE(yAxis(axis).GetVisible()) << axis;

    struct Case {
        int box;
        const char* channel;
        bool percent, temperature, pressure;
    };
    // Each case unticks one box after Select All, and lists which axes must remain. Temperature is
    // the only channel on its axis. Port 1 is the only pressure channel ticked here. Position
    // shares the percent axis with other ticked boxes.
    const Case cases[] = {
        { L::TemperatureBox, "Temperature", true, false, true },
        { L::Port1Box, "Port1", true, true, false }, // port 2 is off on this single-acting valve
        { L::PositionBox, "Position", true, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        click(L::SelectAllButton);
        click(c.box);
        EXPECT_FALSE(channel(c.channel).GetVisible());
        EXPECT_FALSE(channel(c.channel).GetLegendVisible());
        EXPECT_EQ(yAxis("Percent").GetVisible(), c.percent);
        EXPECT_EQ(yAxis("Temperature").GetVisible(), c.temperature);
        EXPECT_EQ(yAxis("Pressure").GetVisible(), c.pressure);
        // One unticked box offers Select All and withdraws UnSelect All.
        EXPECT_TRUE(button(L::SelectAllButton).isEnabled());
        EXPECT_FALSE(button(L::UnselectAllButton).isEnabled());
    }
    // The percent axis goes with the last of its five boxes.
    click(L::SelectAllButton);
    click(L::UnselectAllButton);
    click(L::SpoolPositionBox);
    EXPECT_TRUE(yAxis("Percent").GetVisible());
    click(L::SpoolPositionBox);
    EXPECT_FALSE(yAxis("Percent").GetVisible());
}

TEST_F(DataLoggerPageTest, SaveWritesTheRunWithItsSettingsAndLoadTakesItBack)
{
    // A fixed local start, so the suggested file name is known.
    clock().setLocalStart(QDateTime(QDate(2028, 7, 4), QTime(7, 5, 0)));
    showPage();
    choose("10", 1, "Minute(s)");
    click(L::StartButton);
    // 35000 ms at a 10 s interval holds samples at 10, 20 and 30 s, so there are 3 points.
    clock().advance(35000);
    click(L::StopButton);
    const QString path = tempPath("run.lgr");
    prompts().answerFile(path, QStringLiteral("Save DataLogger Results As"));
    click(L::SaveButton);
    // The suggested name is the tag, then the run's start year, month, day, hour and minute,
    // without zero padding.
    EXPECT_EQ(prompts().records().at(0).dialog.initialName, QStringLiteral("PV-101_2028_7_4_7h_5m.lgr"));
    // The tag (13) is read only once, at Start; saving does not read it again.
    EXPECT_EQ(sent().filter(QStringLiteral("13")).size(), 1);
    // The file keeps the tag as the user gave it, without the blanks the
    // device pads it with, as every result file does.
    ASSERT_EQ(data().Identity.value().Tag, QStringLiteral("PV-101  "));
    // The tag is stored one character code per point, with the device's trailing blanks dropped.
    EXPECT_EQ(ys("TagName"), (std::vector<double> { 'P', 'V', '-', '1', '0', '1' }));
    EXPECT_EQ(app().records().m_DataLoggerReport.m_strTag.toQString(), QStringLiteral("PV-101"));
    // Interval index, duration, unit index, the day the run started, then
    // the simulated K90's flags: single acting (1), a pressure sensor (1),
    // psi (6) and degC (32); the last point names the model that recorded
    // the run: 5, the K90.
    const std::vector<double> settings { 2, 1, 0, 7, 4, 2028, 1, 1, 6, 32, 5 };
    EXPECT_EQ(ys("TestSettings"), settings);
    const std::vector<double> run = ys("Position");
    ASSERT_EQ(run.size(), 3u);

    // Another run, then the file: the file's points, settings and combos come back.
    choose("3", 5, "Hour(s)");
    click(L::StartButton);
    clock().advance(7000);
    click(L::StopButton);
    prompts().answerFile(path, QStringLiteral("Open DataLogger Results"));
    click(L::LoadButton);
    EXPECT_TRUE(logger().fileLoaded());
    EXPECT_EQ(ys("Position"), run);
    // The loaded times are 0, 10 and 20 s.
    EXPECT_EQ(xs("Port1"), (std::vector<double> { 0, 10, 20 }));
    EXPECT_EQ(combo(L::IntervalCombo).currentText(), QStringLiteral("10"));
    EXPECT_EQ(combo(L::UnitsCombo).currentText(), QStringLiteral("Minute(s)"));
    EXPECT_EQ(logger().durationField()->value(), 1.0);
    // The loaded samples set the time axis, not the window: from 0 past the
    // last sample at 20 s by 4 %, to the next 5 s.
    EXPECT_EQ(logger().plot()->XAxis(0)->GetMin(), 0.0);
    // The last sample is at 20 s; 20 × 1.04 = 20.8, which rounds up to the next 5, giving 25. The
    // one-minute window would have given 60.
    EXPECT_EQ(logger().plot()->XAxis(0)->GetMax(), 25.0);
    // The axis titles are the file's units, here the device's as well.
    EXPECT_EQ(
        yAxis("Pressure").GetTitle(), QStringLiteral("Pressure [") + data().Units.value().PressureUnitLabel + "]");

    // Saved right after the load, the file is written again as it came,
    // its date and all; a new run can be saved.
    prompts().answerFile(tempPath("again.lgr"));
    click(L::SaveButton);
    EXPECT_TRUE(QFile::exists(tempPath("again.lgr")));
    // The settings are unchanged by the save, so the file is written as loaded rather than from
    // the current clock or device.
    EXPECT_EQ(ys("TestSettings"), settings);
    click(L::StartButton);
    // Start clears the loaded state, and the new run saves to its own file.
    EXPECT_FALSE(logger().fileLoaded());
    clock().advance(10000);
    click(L::StopButton);
    prompts().answerFile(tempPath("second.lgr"));
    click(L::SaveButton);
    EXPECT_TRUE(QFile::exists(tempPath("second.lgr")));
}

TEST_F(DataLoggerPageTest, ASavedRunKeepsTheDayItStartedHoweverLaterItIsSaved)
{
    struct Case {
        const char* what;
        QDateTime started;
        QDateTime saved;
        std::vector<double> date; // month, day, year as the file keeps them
    };
    const Case cases[] = {
        { "saved weeks later", QDateTime(QDate(2024, 12, 3), QTime(9, 30)), QDateTime(QDate(2025, 1, 15), QTime(8, 0)),
            { 12, 3, 2024 } },
        { "run past midnight into a new year", QDateTime(QDate(2024, 12, 31), QTime(23, 59, 50)),
            QDateTime(QDate(2025, 1, 1), QTime(0, 1)), { 12, 31, 2024 } },
    };
    for (const char* path : { K90Path, K40Path }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(path) + " " + c.what);
            showPage(path);
            // Shifts the local start so that "now", at the current elapsed time, equals the case's
            // start. The later shift makes "now" equal its save time.
            clock().setLocalStart(c.started.addMSecs(-clock().elapsedMs()));
            choose("3", 1, "Minute(s)");
            click(L::StartButton);
            // A 3 s run stopped after 20000 ms.
            clock().advance(20000);
            click(L::StopButton);
            clock().setLocalStart(c.saved.addMSecs(-clock().elapsedMs()));
            const QString file = tempPath("dated.lgr");
            prompts().answerFile(file);
            click(L::SaveButton);
            std::vector<double> kept;
            // Reads the saved file directly and takes the TestSettings points 3 to 5: month, day
            // and year.
            for (const PlotChannelData& channel : PlotDataFile::load(file)) {
                if (channel.name == QStringLiteral("TestSettings") && channel.ys.size() >= 6)
                    kept.assign(channel.ys.begin() + 3, channel.ys.begin() + 6);
            }
            EXPECT_EQ(kept, c.date);
            // Each save used its one queued file answer, with no dialog left unanswered.
            EXPECT_EQ(prompts().pendingAnswers(), 0);
        }
    }
}

TEST_F(DataLoggerPageTest, SaveStoresEachDeviceFlagAndUnitInItsOwnPoint)
{
    clock().setLocalStart(QDateTime(QDate(2028, 7, 4), QTime(7, 5, 0)));
    showPage();
    // A double-acting valve with pressure sensors: the two flags differ.
    setDoubleActing(true);
    writeUnits(33, 12);
    reenter();
    ASSERT_EQ(data().Config28Bit5, 0);
    ASSERT_EQ(data().PressureSensorFlag, 1);
    // "15" is interval index 3, and Day(s) is unit index 2, with a duration of 3.
    choose("15", 3, "Day(s)");
    // A run stopped after a minute: the file keeps what it ran with.
    click(L::StartButton);
    // One minute at 15 s gives four samples, and the run is stopped long before its three days.
    clock().advance(60000);
    click(L::StopButton);
    prompts().answerFile(tempPath("flags.lgr"));
    click(L::SaveButton);
    const std::vector<double> settings = ys("TestSettings");
    // Interval index, duration, unit index; date; the flags and unit codes;
    // the model, the K90.
    EXPECT_EQ(settings, (std::vector<double> { 3, 3, 2, 7, 4, 2028, 0, 1, 12, 33, 5 }));
}

TEST_F(DataLoggerPageTest, ALoadedFileSetsTheCombosAndTheDeviceLimitsThePortBoxes)
{
    clock().setLocalStart(QDateTime(QDate(2028, 7, 4), QTime(7, 5, 0)));
    showPage();
    setDoubleActing(true);
    reenter();
    // Port 2 is ticked before each load, so any unticking must come from the file.
    click(L::SelectAllButton);
    ASSERT_TRUE(button(L::Port2Box).isChecked());
    struct Case {
        const char* interval;
        const char* duration;
        const char* unit;
        uint8_t sensor;
        uint8_t singleActing;
        const char* intervalShown;
        const char* unitShown;
        bool port1, port2;
        std::vector<double> savedAgain; // interval index, duration, unit index, the two flags
    };
    // File values are written as text. Interval index 4 shows "20" and 6 shows "60". An
    // out-of-range interval 9 and unit 9 fall back to the first items, "3" and Minute(s). The port
    // boxes follow the file's flags, not the double-acting device with its sensors.
    const Case cases[] = {
        { "4", "3", "1", 1, 0, "20", "Hour(s)", true, true, { 4, 3, 1, 0, 1 } },
        { "6", "2", "2", 1, 1, "60", "Day(s)", true, false, { 6, 2, 2, 1, 1 } },
        { "9", "5", "9", 0, 0, "3", "Minute(s)", false, false, { 0, 5, 0, 0, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        click(L::SelectAllButton);
        // Writes a report record straight to a file with the page's plot, without a run, so only
        // the listed settings differ.
        CDataLoggerReport written;
        written.m_strTag = AutoString("PV-101");
        written.m_strInterval = AutoString(c.interval);
        written.m_strDuration = AutoString(c.duration);
        written.m_strDurationUnit = AutoString(c.unit);
        written.m_bPressureSensor = c.sensor;
        written.m_bSingleActing = c.singleActing;
        const QString path = tempPath(QStringLiteral("case%1.lgr").arg(c.interval));
        prompts().answerFile(path);
        written.SaveDataLogger(logger().plot());
        prompts().answerFile(path);
        click(L::LoadButton);
        EXPECT_EQ(combo(L::IntervalCombo).currentText(), QString::fromLatin1(c.intervalShown));
        EXPECT_EQ(combo(L::UnitsCombo).currentText(), QString::fromLatin1(c.unitShown));
        // The duration shows the file's number, 3, 2 or 5.
        EXPECT_EQ(logger().durationField()->value(), QString::fromLatin1(c.duration).toDouble());
        EXPECT_EQ(button(L::Port1Box).isChecked(), c.port1);
        EXPECT_EQ(button(L::Port2Box).isChecked(), c.port2);
        EXPECT_EQ(channel("Port1").GetVisible(), c.port1);
        EXPECT_EQ(channel("Port2").GetVisible(), c.port2);
        // Saved again, also once the page is shown again, the file keeps the
        // settings as shown and its own flags, whatever the device's are.
        for (const char* when : { "after the load", "shown again" }) {
            SCOPED_TRACE(when);
            EXPECT_TRUE(logger().fileLoaded());
            EXPECT_TRUE(button(L::SaveButton).isEnabled());
            prompts().answerFile(tempPath("again.lgr"));
            click(L::SaveButton);
            const std::vector<double> saved = ys("TestSettings");
            ASSERT_EQ(saved.size(), 11u);
            // Takes the interval, duration and unit indexes and the two flags (points 6 and 7).
            // The third case saves interval 0, the index of the "3" now shown.
            EXPECT_EQ((std::vector<double> { saved[0], saved[1], saved[2], saved[6], saved[7] }), c.savedAgain);
            // Re-entered, so the second pass checks the save after the page is shown again.
            reenter();
        }
    }
}

TEST_F(DataLoggerPageTest, AfterALoadTheBoxesShowExactlyTheChannelsDrawnAlsoInTheNextRun)
{
    for (const char* path : { K90Path, K40Path }) {
        SCOPED_TRACE(path);
        showPage(path);
        choose("3", 1, "Minute(s)");
        click(L::StartButton);
        clock().advance(7000);
        click(L::StopButton);
        // Saved with Position and Ambient Temperature left out.
        click(L::PositionBox);
        click(L::TemperatureBox);
        const QString file = tempPath("fewer.lgr");
        prompts().answerFile(file);
        click(L::SaveButton);
        // Select All before the load, so the load must untick the two boxes again.
        click(L::SelectAllButton);
        ASSERT_TRUE(button(L::PositionBox).isChecked());

        prompts().answerFile(file);
        click(L::LoadButton);
        ASSERT_TRUE(logger().fileLoaded());

        // The saved box state: each box's channel and legend entry follow the box, and only the
        // temperature axis is hidden.
        const auto expectAsSaved = [this] {
            for (int box : { L::PositionBox, L::TemperatureBox, L::Port2Box })
                EXPECT_FALSE(button(box).isChecked()) << box;
            for (int box : { L::AnalogCommandBox, L::CommandBox, L::Port1Box, L::SpoolCommandBox, L::SpoolPositionBox })
                EXPECT_TRUE(button(box).isChecked()) << box;
            const std::pair<int, const char*> boxes[] = { { L::PositionBox, "Position" },
                { L::AnalogCommandBox, "AnalogCommand" }, { L::CommandBox, "Command" },
                { L::TemperatureBox, "Temperature" }, { L::Port1Box, "Port1" }, { L::Port2Box, "Port2" },
                { L::SpoolCommandBox, "Spool_CMD" }, { L::SpoolPositionBox, "Spool_Pos" } };
            for (const auto& [box, name] : boxes) {
                EXPECT_EQ(channel(name).GetVisible(), button(box).isChecked()) << name;
                EXPECT_EQ(channel(name).GetLegendVisible(), button(box).isChecked()) << name;
            }
            EXPECT_FALSE(yAxis("Temperature").GetVisible());
            EXPECT_TRUE(yAxis("Percent").GetVisible());
            EXPECT_TRUE(yAxis("Pressure").GetVisible());
            EXPECT_TRUE(button(L::SelectAllButton).isEnabled());
            EXPECT_FALSE(button(L::UnselectAllButton).isEnabled());
        };
        // Checked after the load and again after a new run, which must not reset the boxes.
        expectAsSaved();
        click(L::StartButton);
        clock().advance(4000);
        click(L::StopButton);
        // 4000 ms at a 3 s interval gives one sample.
        EXPECT_EQ(channel("Command").Count(), 1);
        expectAsSaved();
    }
}

TEST_F(DataLoggerPageTest, OnTheSmallerModelTheHiddenPort2BoxDoesNotCountAsUnticked)
{
    showPage(K40Path);
    // A sensor is present, so Port 1 is among the boxes Select All would tick.
    ASSERT_EQ(data().PressureSensorFlag, 1);
    // Every box it shows is ticked: nothing is left for Select All.
    EXPECT_FALSE(button(L::SelectAllButton).isEnabled());
    EXPECT_TRUE(button(L::UnselectAllButton).isEnabled());
    click(L::SpoolPositionBox);
    EXPECT_TRUE(button(L::SelectAllButton).isEnabled());
    EXPECT_FALSE(button(L::UnselectAllButton).isEnabled());
    click(L::SpoolPositionBox);
    EXPECT_FALSE(button(L::SelectAllButton).isEnabled());
    EXPECT_TRUE(button(L::UnselectAllButton).isEnabled());
    // UnSelect All, then Select All, leaves Port 2 unticked and Select All withdrawn.
    click(L::UnselectAllButton);
    click(L::SelectAllButton);
    EXPECT_FALSE(button(L::SelectAllButton).isEnabled());
    EXPECT_TRUE(button(L::UnselectAllButton).isEnabled());
    EXPECT_FALSE(button(L::Port2Box).isChecked());

    // The larger model's Port 2 box counts only where Select All ticks it:
    // not on a single-acting valve, on a double-acting one.
    showPage(K90Path);
    // The larger model starts single-acting, with Config28Bit5 at 1.
    ASSERT_EQ(data().Config28Bit5, 1);
    // Toggling a box off and on leaves the unticked, disabled Port 2 out of the count.
    click(L::SpoolPositionBox);
    click(L::SpoolPositionBox);
    EXPECT_FALSE(button(L::Port2Box).isChecked());
    EXPECT_FALSE(button(L::SelectAllButton).isEnabled());
    EXPECT_TRUE(button(L::UnselectAllButton).isEnabled());
    // On a double-acting valve Port 2 is enabled but unticked, so Select All is offered until it
    // is ticked.
    setDoubleActing(true);
    reenter();
    EXPECT_FALSE(button(L::Port2Box).isChecked());
    EXPECT_TRUE(button(L::SelectAllButton).isEnabled());
    EXPECT_FALSE(button(L::UnselectAllButton).isEnabled());
    click(L::Port2Box);
    EXPECT_FALSE(button(L::SelectAllButton).isEnabled());
    EXPECT_TRUE(button(L::UnselectAllButton).isEnabled());
}

TEST_F(DataLoggerPageTest, SelectAllOffersNoPort2OnAValveWhoseActuatorBitWentUnanswered)
{
    // A double-acting valve without pressure sensors: the page offers no
    // port on show. Select All ticks Port 2 only where the device said the
    // valve is double-acting, not where its answer was lost.
    showPage(K90Path);
    setDoubleActing(true);
    setPressureSensor(false);
    // Every read of Misc byte 0x28 goes unanswered until cleared, so re-reading leaves
    // Config28Bit5 false.
    SimTestHooks::faults(device()).injectOnMiscByte(SimFault::NoResponse, SimFaults::UntilCleared, 0x28);
    app().misc().ReadMiscByte28Bit5();
    ASSERT_FALSE(data().Config28Bit5);
    reenter();
    // With no sensor, Port 2 is disabled on show.
    ASSERT_FALSE(button(L::Port2Box).isEnabled());
    // Unticks only when something is ticked, so that Select All is usable.
    if (button(L::UnselectAllButton).isEnabled())
        click(L::UnselectAllButton);
    click(L::SelectAllButton);
    EXPECT_FALSE(button(L::Port2Box).isChecked());
    EXPECT_FALSE(button(L::Port2Box).isEnabled());
    EXPECT_FALSE(button(L::SelectAllButton).isEnabled()) << "nothing left for Select All to tick";
}

TEST_F(DataLoggerPageTest, SelectAllAndUnselectAllFollowTheBoxesAsTheyStandWhenShownAfterARunAndAfterALoad)
{
    // Select All is offered while a box it would tick is unticked; UnSelect
    // All only while every box it would tick is ticked.
    enum class Then { Shown, Ran, LoadedAsSaved, LoadedWithoutPosition, LoadedDoubleActing, LoadedSingleActing };
    struct Case {
        const char* what;
        const char* path;
        bool doubleActing;
        bool sensors;
        Then then;
        bool selectAll;
        bool unselectAll;
    };
    const Case cases[] = {
        { "K90 single-acting, shown", K90Path, false, true, Then::Shown, false, true },
        { "K90 single-acting, after a run", K90Path, false, true, Then::Ran, false, true },
        { "K90 single-acting, a file saved with every box", K90Path, false, true, Then::LoadedAsSaved, false, true },
        { "K90 single-acting, a file without Position", K90Path, false, true, Then::LoadedWithoutPosition, true,
            false },
        // Port 2 offered again, unticked until chosen.
        { "K90 double-acting, shown", K90Path, true, true, Then::Shown, true, false },
        { "K90 double-acting, a file saved with every box", K90Path, true, true, Then::LoadedAsSaved, false, true },
        { "K90 without pressure sensors, shown", K90Path, false, false, Then::Shown, true, false },
        { "K90 without pressure sensors, after a run", K90Path, false, false, Then::Ran, true, false },
        { "K90 single-acting, a double-acting file", K90Path, false, true, Then::LoadedDoubleActing, false, true },
        { "K90 double-acting, a single-acting file", K90Path, true, true, Then::LoadedSingleActing, true, false },
        { "K40, shown", K40Path, false, true, Then::Shown, false, true },
        // The smaller model has no Port 2, whatever the valve.
        { "K40 double-acting, shown", K40Path, true, true, Then::Shown, false, true },
        { "K40, a file saved with every box", K40Path, false, true, Then::LoadedAsSaved, false, true },
        { "K40, a file without Position", K40Path, false, true, Then::LoadedWithoutPosition, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showPage(c.path);
        // Runs for 7 s at a 3 s interval, unticks Position when asked, and saves. It then ticks
        // everything, so a later load must restore the saved boxes.
        const auto saveRun = [this](const QString& file, bool withPosition) {
            if (button(L::SelectAllButton).isEnabled())
                click(L::SelectAllButton);
            choose("3", 1, "Minute(s)");
            click(L::StartButton);
            clock().advance(7000);
            click(L::StopButton);
            if (!withPosition)
                click(L::PositionBox);
            prompts().answerFile(file, QStringLiteral("Save DataLogger Results As"));
            click(L::SaveButton);
            click(L::SelectAllButton);
        };
        const QString file = tempPath("boxes.lgr");
        // For the cross-valve cases, the file is first made on a valve of that kind, then the
        // device is changed.
        if (c.then == Then::LoadedDoubleActing || c.then == Then::LoadedSingleActing) {
            setDoubleActing(c.then == Then::LoadedDoubleActing, c.path);
            reenter();
            saveRun(file, true);
        }
        setDoubleActing(c.doubleActing, c.path);
        setPressureSensor(c.sensors, c.path);
        reenter();
        switch (c.then) {
        case Then::Shown:
            break;
        case Then::Ran:
            choose("3", 1, "Minute(s)");
            click(L::StartButton);
            clock().advance(7000);
            click(L::StopButton);
            break;
        case Then::LoadedAsSaved:
        case Then::LoadedWithoutPosition:
            // The saved-then-loaded modes fall through into the shared load.
            saveRun(file, c.then == Then::LoadedAsSaved);
            [[fallthrough]];
        case Then::LoadedDoubleActing:
        case Then::LoadedSingleActing:
            prompts().answerFile(file, QStringLiteral("Open DataLogger Results"));
            click(L::LoadButton);
            ASSERT_TRUE(logger().fileLoaded());
            break;
        }
        EXPECT_EQ(button(L::SelectAllButton).isEnabled(), c.selectAll);
        EXPECT_EQ(button(L::UnselectAllButton).isEnabled(), c.unselectAll);

        // Select All ticks what it offers, then has nothing left to tick;
        // every box ticked is drawn.
        if (c.selectAll) {
            click(L::SelectAllButton);
            EXPECT_FALSE(button(L::SelectAllButton).isEnabled());
            EXPECT_TRUE(button(L::UnselectAllButton).isEnabled());
        }
        // The double-acting file's Port 2 is offered on the single-acting
        // valve: unticked, Select All ticks it again.
        if (c.then == Then::LoadedDoubleActing) {
            ASSERT_TRUE(button(L::Port2Box).isEnabled());
            EXPECT_TRUE(button(L::Port2Box).isChecked());
            click(L::Port2Box);
            EXPECT_TRUE(button(L::SelectAllButton).isEnabled());
            EXPECT_FALSE(button(L::UnselectAllButton).isEnabled());
            click(L::SelectAllButton);
            EXPECT_TRUE(button(L::Port2Box).isChecked());
            EXPECT_TRUE(channel("Port2").GetVisible());
            EXPECT_FALSE(button(L::SelectAllButton).isEnabled());
            EXPECT_TRUE(button(L::UnselectAllButton).isEnabled());
        }
        // Looks up each box's channel name in L::Channels and checks that the channel is drawn
        // exactly when its box is ticked.
        for (int box : AllBoxes) {
            const char* name = nullptr;
            for (const L::SampleChannel& sample : L::Channels)
                if (sample.box == box)
                    name = sample.name;
            EXPECT_EQ(channel(name).GetVisible(), button(box).isChecked()) << name;
        }
        // UnSelect All leaves nothing ticked and offers Select All alone.
        click(L::UnselectAllButton);
        EXPECT_TRUE(button(L::SelectAllButton).isEnabled());
        EXPECT_FALSE(button(L::UnselectAllButton).isEnabled());
        // Resets the program and the simulator so each case starts on a fresh device.
        m_app.reset();
        SimTestHooks::reset();
    }
}

TEST_F(DataLoggerPageTest, ALoadedDurationOutsideTheFieldIsRefusedAndTheFieldAndTimeAxisStay)
{
    showPage();
    const struct {
        const char* duration;
        const char* unit;
        bool taken;
        double field;
        double span; // seconds
    } cases[] = {
        { "12", "1", true, 12, 12 * 3600.0 }, // as the file says
        { "-7", "0", false, 12, 12 * 3600.0 },
        { "0", "0", false, 12, 12 * 3600.0 },
        { "61", "0", false, 12, 12 * 3600.0 },
        { "2147483520", "2", false, 12, 12 * 3600.0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duration);
        CDataLoggerReport written;
        written.m_strTag = AutoString("PV-101");
        // Interval index 0, the first item.
        written.m_strInterval = AutoString("0");
        written.m_strDuration = AutoString(c.duration);
        written.m_strDurationUnit = AutoString(c.unit);
        const QString path = tempPath("duration.lgr");
        prompts().answerFile(path);
        written.SaveDataLogger(logger().plot());
        // Clears the records so messageTexts holds only this load's message.
        prompts().clearRecords();
        prompts().answerFile(path);
        // The duration is setting 1 of the file.
        const QString box = FileOpenFailureText(path,
            QStringLiteral("Its setting 1 (%1) is no value the page can hold.").arg(QString::fromLatin1(c.duration)));
        // An answer is queued only when a refusal is expected; the taken case must show no
        // message.
        if (!c.taken)
            prompts().answerMessage(Prompts::IdOk, box);
        click(L::LoadButton);
        EXPECT_EQ(prompts().messageTexts(), c.taken ? QStringList() : QStringList { box });
        EXPECT_EQ(logger().durationField()->value(), c.field);
        EXPECT_EQ(logger().plot()->XAxis(0)->GetMin(), 0.0);
        EXPECT_EQ(logger().plot()->XAxis(0)->GetSpan(), c.span);
    }
}

TEST_F(DataLoggerPageTest, AFileThatSaysOtherwiseOfItsChannelsLoadsInTheLoggersOwnLookWithABoxForEveryChannelDrawn)
{
    for (const char* path : { K90Path, K40Path }) {
        SCOPED_TRACE(path);
        showPage(path);
        choose("3", 1, "Minute(s)");
        click(L::StartButton);
        clock().advance(7000);
        click(L::StopButton);
        const QString file = tempPath("odd.lgr");
        prompts().answerFile(file);
        click(L::SaveButton);
        // The same run, with a file that says other things of its channels.
        std::vector<PlotChannelData> channels = PlotDataFile::load(file);
        PlotChannelData extra;
        for (PlotChannelData& c : channels) {
            if (c.name == QStringLiteral("Position")) {
                // Moves Position to an axis the plot lacks and copies it as an extra channel.
                c.yAxisName = QStringLiteral("Elsewhere");
                extra = c;
            }
            if (c.name == QStringLiteral("AnalogCommand")) {
                c.title = QStringLiteral("Someone else's");
                c.color = 0x00FF00;
            }
            if (c.name == QStringLiteral("Spool_Pos")) {
                c.visible = false;
                c.legendVisible = true;
            }
            // The settings and tag channels are marked visible in the file.
            if (c.name == QStringLiteral("TagName") || c.name == QStringLiteral("TestSettings"))
                c.visible = c.legendVisible = true;
        }
        extra.name = QStringLiteral("Extra");
        channels.push_back(extra);
        std::vector<const PlotChannelData*> written;
        for (const PlotChannelData& c : channels)
            written.push_back(&c);
        PlotDataFile::save(file, PlotDataFile::Kind::TimePlot, written);
        // The first channel's points, which must match Position after the load.
        const std::vector<double> positions = channels[0].ys;
        ASSERT_FALSE(positions.empty());

        prompts().answerFile(file);
        click(L::LoadButton);
        ASSERT_TRUE(logger().fileLoaded());

        // Still ten channels, with the extra one dropped. Position goes back on Percent, and the
        // title, colour and hidden channels are the logger's own.
        EXPECT_EQ(logger().plot()->ChannelCount(), 10);
        EXPECT_FALSE(logger().plot()->ChannelByName(QStringLiteral("Extra")));
        EXPECT_EQ(channel("Position").data().yAxisName, QStringLiteral("Percent"));
        EXPECT_EQ(channel("Position").data().ys, positions);
        EXPECT_EQ(channel("AnalogCommand").GetTitle(), QStringLiteral("4 - 20 Command"));
        EXPECT_EQ(channel("AnalogCommand").GetColor(), 0x5096FFu);
        for (const char* hidden : { "TestSettings", "TagName" }) {
            EXPECT_FALSE(channel(hidden).GetVisible()) << hidden;
            EXPECT_FALSE(channel(hidden).GetLegendVisible()) << hidden;
        }
        EXPECT_TRUE(button(L::PositionBox).isChecked());
        // Spool_Pos's box follows the file's hidden flag, and its legend follows the box rather
        // than the file's legend flag.
        EXPECT_FALSE(button(L::SpoolPositionBox).isChecked());
        EXPECT_FALSE(channel("Spool_Pos").GetLegendVisible());
        // Every channel drawn, on an axis the plot has, is one whose box is ticked.
        const std::pair<int, const char*> boxes[]
            = { { L::PositionBox, "Position" }, { L::AnalogCommandBox, "AnalogCommand" }, { L::CommandBox, "Command" },
                  { L::TemperatureBox, "Temperature" }, { L::Port1Box, "Port1" }, { L::Port2Box, "Port2" },
                  { L::SpoolCommandBox, "Spool_CMD" }, { L::SpoolPositionBox, "Spool_Pos" } };
        for (const auto& [box, name] : boxes) {
            EXPECT_EQ(channel(name).GetVisible(), button(box).isChecked()) << name;
            EXPECT_TRUE(logger().plot()->YAxisByName(channel(name).data().yAxisName)) << name;
        }
    }
}

TEST_F(DataLoggerPageTest, ARefusedFileLeavesTheRunAndTheSettingsAndTheNextRunUsesTheSameChannels)
{
    showPage();
    // 10 s over 2 hours; 25000 ms gives samples at 10 and 20 s.
    choose("10", 2, "Hour(s)");
    click(L::StartButton);
    clock().advance(25000);
    click(L::StopButton);
    const std::vector<double> run = ys("Position");
    // Keeps the channel object, to check that refused loads do not replace it.
    PlotChannel* position = &channel("Position");

    // A whole run saved by the page, then spoilt in three ways.
    const QString good = tempPath("good.lgr");
    prompts().answerFile(good);
    click(L::SaveButton);
    QFile goodFile(good);
    ASSERT_TRUE(goodFile.open(QIODevice::ReadOnly));
    const QByteArray bytes = goodFile.readAll();
    const QString truncated = tempPath("truncated.lgr");
    {
        QFile file(truncated);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Keeps only the first half of the bytes.
        file.write(bytes.left(bytes.size() / 2));
    }
    Plot tenSettings;
    tenSettings.LoadDataFile(good);
    {
        const IPlotChannelPtr settings = tenSettings.ChannelByName(QStringLiteral("TestSettings"));
        const std::vector<double> values = settings->data().ys;
        settings->Clear();
        // Rewrites TestSettings with only the first 10 of its 11 points.
        for (int k = 0; k < 10; ++k)
            settings->AddXY(k, values[size_t(k)]);
    }
    const QString ten = tempPath("ten.lgr");
    tenSettings.SaveDataFile(ten);
    // A file of the step test family, renamed.
    Plot stepTest;
    // Builds a plot of four channels with 11 points each, with no Command channel.
    stepTest.RemoveAllChannels();
    for (const char* name : { "Position", "Pressure", "TestSettings", "TagName" }) {
        IPlotChannelPtr added = stepTest.Channel(stepTest.AddChannel());
        added->SetName(QString::fromLatin1(name));
        for (int k = 0; k < 11; ++k)
            added->AddXY(k, k);
    }
    const QString step = tempPath("step.lgr");
    stepTest.SaveDataFile(step);

    const std::pair<QString, const char*> files[] = {
        // Channels of no kind of file of their own, and not a data logger run.
        { step, "It has no channel \"Command\"." },
        { truncated, "It ends too early for the point count of a channel." },
        { ten, "Its channel \"TestSettings\" ends before point 10." },
    };
    // Each file is refused with its reason. The run, the channel object, the combos and the
    // duration all stay as they were.
    for (const auto& [path, reason] : files) {
        SCOPED_TRACE(path.toStdString());
        prompts().answerFile(path);
        prompts().answerMessage(Prompts::IdOk, FileOpenFailureText(path, QString::fromUtf8(reason)));
        click(L::LoadButton);
        EXPECT_FALSE(logger().fileLoaded());
        EXPECT_EQ(ys("Position"), run);
        EXPECT_EQ(&channel("Position"), position);
        EXPECT_EQ(combo(L::IntervalCombo).currentText(), QStringLiteral("10"));
        EXPECT_EQ(combo(L::UnitsCombo).currentText(), QStringLiteral("Hour(s)"));
        EXPECT_EQ(logger().durationField()->value(), 2.0);
    }
    // The next run puts its sample at 10 s into the same channel object.
    click(L::StartButton);
    clock().advance(10000);
    EXPECT_EQ(position->Count(), 1);
}

TEST_F(DataLoggerPageTest, PrintGivesTheDataLoggerReportOfTheRunOnBothModels)
{
    for (const char* path : { K90Path, K40Path }) {
        SCOPED_TRACE(path);
        showPage(path);
        choose("10", 1, "Hour(s)");
        click(L::StartButton);
        // 10 s over 1 hour gives a limit of 360, so 361 samples, the last at 3610 s; 3700000 ms
        // passes it.
        clock().advance(3700000);
        ASSERT_FALSE(logger().logging());
        ASSERT_EQ(channel("Position").Count(), 361);
        // The PDF name carries the device type, so the two models write different files.
        const QString pdf = tempPath(QStringLiteral("report_%1.pdf").arg(data().DeviceType));
        prompts().clearRecords();
        prompts().answerFile(pdf, QStringLiteral("Save Data Logger Report As"));
        prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
        // Records the plot texts painted while the report is printed.
        DrawnPlotTexts drawn;
        click(L::PrintButton);
        // The picture draws its traces on axes shown and tells its entries apart.
        EXPECT_FALSE(drawn.paintings().empty());
        EXPECT_EQ(drawn.faults(), QStringList());
        const QString tag = data().Identity.value().Tag.trimmed();
        EXPECT_TRUE(tag == QStringLiteral("PV-101") || tag == QStringLiteral("PV-102"));
        EXPECT_TRUE(
            prompts().records().at(0).dialog.initialName.startsWith(tag + QStringLiteral("_DataLoggerReport_")));
        // The header block prints the tag without the blanks the device pads it with.
        const ReportControl* report = logger().findChild<ReportControl*>();
        ASSERT_TRUE(report);
        const auto document = report->layoutDocument();
        const ReportPageItem* deviceLine = document.find(QStringLiteral("DeviceLine"));
        ASSERT_TRUE(deviceLine);
        // The tag, eleven spaces, then "DEVICE", with no padding blanks from the device.
        EXPECT_TRUE(deviceLine->text.startsWith(
            QStringLiteral("DEVICE TAG ID: ") + tag + QString(11, QLatin1Char(' ')) + QStringLiteral("DEVICE")))
            << deviceLine->text.toStdString();
        const CDataLoggerReport& record = app().records().m_DataLoggerReport;
        EXPECT_EQ(record.m_strInterval.toQString(), QStringLiteral("10"));
        EXPECT_EQ(record.m_strDuration.toQString(), QStringLiteral("1"));
        EXPECT_EQ(record.m_strDurationUnit.toQString(), QStringLiteral("Hour(s)"));
        QProcess text;
        // Extracts the PDF's text with pdftotext, in layout mode, to standard output, waiting up
        // to 30 s.
        text.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") });
        ASSERT_TRUE(text.waitForFinished(30000));
        const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified();
        for (const QString& expected :
            { QStringLiteral("Data Logger Report"), QStringLiteral("DEVICE TAG ID: ") + tag, QStringLiteral("Interval"),
                QStringLiteral("10"), QStringLiteral("Duration:"), QStringLiteral("Hour(s)"),
                data().DeviceType == 6 ? QStringLiteral("K40 positioner") : QStringLiteral("K90 positioner") })
            EXPECT_TRUE(printed.contains(expected)) << expected.toStdString() << "\n" << printed.toStdString();
        // After printing, screen bar 0 is visible.
        EXPECT_TRUE(logger().plot()->ScreenBar(0)->GetVisible());
        m_app.reset();
    }
}

TEST_F(DataLoggerPageTest, TheGrabbedPageShowsThePositionTrace)
{
    showPage();
    choose("3", 1, "Minute(s)");
    click(L::StartButton);
    clock().advance(70000);
    // Resized before the grab so the plot has room to draw.
    logger().resize(1200, 900);
    const QImage image = logger().grab().toImage();
    int red = 0;
    // Counts the pixels of exactly colour (255, 10, 10); the trace must cover more than 20.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            red += image.pixelColor(x, y) == QColor(255, 10, 10);
    EXPECT_GT(red, 20);
}

TEST_F(DataLoggerPageTest, SamplesOnShowKeepTheUnitsAndPortsTheyWereRecordedWithWhateverTheDeviceChangesTo)
{
    clock().setLocalStart(QDateTime(QDate(2028, 7, 4), QTime(7, 5, 0)));
    showPage();
    writeUnits(33, 7); // ºF, bar
    reenter();
    choose("10", 1, "Minute(s)");
    click(L::StartButton);
    clock().advance(35000);
    click(L::StopButton);
    const auto expectTitles = [this](const char* pressure, const char* temperature, const char* when) {
        EXPECT_EQ(yAxis("Pressure").GetTitle(), QString::fromUtf8(pressure)) << when;
        EXPECT_EQ(yAxis("Temperature").GetTitle(), QString::fromUtf8(temperature)) << when;
    };
    expectTitles("Pressure [bar]", "Temperature [\u00BAF]", "after the run");
    const QString path = tempPath("bar.lgr");
    prompts().answerFile(path);
    click(L::SaveButton);

    // The device now in psi and ºC, without pressure sensors.
    writeUnits(32, 6);
    setPressureSensor(false);
    reenter();
    // The recorded run keeps its titles after the device changes units.
    expectTitles("Pressure [bar]", "Temperature [\u00BAF]", "the run, shown again");
    prompts().answerFile(path);
    click(L::LoadButton);
    ASSERT_TRUE(logger().fileLoaded());
    for (const char* when : { "after the Load", "the file, shown again" }) {
        expectTitles("Pressure [bar]", "Temperature [\u00BAF]", when);
        // The file's Port 1 stays enabled and ticked, and its channel drawn, though the device now
        // has no sensor.
        EXPECT_TRUE(button(L::Port1Box).isEnabled() && button(L::Port1Box).isChecked()) << when;
        EXPECT_TRUE(channel("Port1").GetVisible()) << when;
        reenter();
    }

    // A new run is in the device's units and ports.
    click(L::StartButton);
    clock().advance(15000);
    click(L::StopButton);
    expectTitles("Pressure [psi]", "Temperature [\u00BAC]", "a new run");
    EXPECT_FALSE(button(L::Port1Box).isEnabled() || button(L::Port1Box).isChecked());
}

} // namespace
