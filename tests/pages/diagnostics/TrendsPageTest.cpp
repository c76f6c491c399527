// The trends page against the simulated positioner: the trend state
// handshake, the rows into four plots, the buttons, units, Clear Trends,
// the trends file and the trend report as the user meets them.
#include "TrendsPageTest.h"
#include "DrawnPlotTexts.h"
#include "FileOpenFailureText.h"
#include "PageTexts.h"
#include "RowName.h"

#include "core/GuardedExport.h"
#include "core/ReportFrame.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cmath>

using C = CTrends;

namespace
{
// The character U+00BA, which the temperature button texts put before the unit letter, as in
// "Temp(" + Ordinal + "F)".
const QString Ordinal = QString(QChar(0x00BA));
// The six signal channels of every plot, in the order the copy suffixes Posn, Cmd, Dev, Fric, Supp
// and Temp follow, so one index names both a signal and its copies. A name not found here gives
// index 6 from std::find_if, which the visibility checks read as "not a signal".
const char* const SignalNames[] = { "Position", "Command", "Deviation", "Friction", "Supply", "Temperature" };

// Arithmetic mean, 0 for an empty vector rather than a division by zero: {2, 4, 9} gives 15 / 3 =
// 5.
double mean(const std::vector<double>& values)
{
    double sum = 0;
    for (double v : values)
        sum += v;
    return values.empty() ? 0 : sum / double(values.size());
}
}

// Before any retrieval, each plot is laid out for its period with no points, and only the buttons
// that need data or a narrowed view are disabled.
TEST_F(TrendsPageTest, OpensWithTheFourPlotsLaidOutAndStopAndSelectAllDisabled)
{
    showPage();
    // The hours plot also carries the copy channels that
    // EachRowLandsInItsPeriodAtItsPlaceWithItsCopies reads with the prefixes 30, 12 and 25, hence
    // 25 channels there against 6 on the other plots.
    ASSERT_EQ(plot(0).ChannelCount(), 25);
    const char* titles[] = { "24 Hours", "30 Days", "12 Months", "25 Years" };
    const double xMax[] = { 24, 30, 12, 25 };
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE(titles[p]);
        if (p > 0) {
            EXPECT_EQ(plot(p).ChannelCount(), 6);
        }
        // Only six channels show on each plot, so on the hours plot the copy channels are hidden.
        int shown = 0;
        for (const PlotChannel* c : plot(p).channels())
            shown += c->GetVisible() ? 1 : 0;
        EXPECT_EQ(shown, 6);
        // No default channel is left behind by the plot's setup.
        EXPECT_FALSE(plot(p).ChannelByName(QStringLiteral("Channel 1")));
        EXPECT_EQ(plot(p).GetTitle(), QString::fromLatin1(titles[p]));
        // An empty plot's time axis runs from 1 to the length of its period: 24 hours, 30 days, 12
        // months or 25 years.
        EXPECT_EQ(plot(p).XAxis(0)->GetMin(), 1.0);
        EXPECT_EQ(plot(p).XAxis(0)->GetMax(), xMax[p]);
        EXPECT_EQ(plot(p).YAxis(0)->GetMin(), 0.0);
        EXPECT_EQ(span(p), 100.0);
        EXPECT_EQ(pointsIn(p), 0);
    }
    // Stop has nothing to stop, and Select All has nothing to widen while all six signals show.
    EXPECT_FALSE(enabled(C::StopButton));
    EXPECT_FALSE(enabled(C::SelectAllButton));
    for (int id : { C::PositionButton, C::SupplyButton, C::LoadButton, C::SaveButton, C::RetrieveButton,
             C::ClearTrendsButton, C::PrintReportButton })
        EXPECT_TRUE(enabled(id)) << id;
    EXPECT_EQ(text(C::RowCounter), QStringLiteral("0"));
    // The hours plot is placed over its host control's rectangle.
    EXPECT_EQ(trends().control(C::HoursPlotId)->geometry(), trends().controlRect(C::HoursPlotHost));
    // The tool tips are compared word for word, including the lowercase ones on Load, Save and
    // Print Report.
    expectToolTips(trends(),
        {
            { StripPage::LedId, "LED status" },
            { StripPage::ActiveId,
                "Active Indicator displays the highest priority active status indicator and its respective number." },
            { StripPage::SourceId,
                "Command Source shows if the positioner command is an analog (4-20) or digital (HART) signal." },
            { C::RowCounter, "Number of acquired trend data points." },
            { C::ProgressBar, "Progress of retrieving trends from the device." },
            { C::PositionButton, "Display only the Position trend on the graph." },
            { C::CommandButton, "Display only the Command trend on the graph." },
            { C::DeviationButton, "Display only the Deviation trend on the graph." },
            { C::FrictionButton, "Display only the Friction trend on the graph." },
            { C::SupplyButton, "Display only the Supply Pressure trend on the graph." },
            { C::TemperatureButton, "Display only the ambient Temperature trend on the graph." },
            { C::SelectAllButton, "Display All Channels on the graph." },
            { C::ClearTrendsButton, "Clear all trends from Device and graph." },
            { C::RetrieveButton, "Clear existing data and start a new trends acquisition from device." },
            { C::StopButton, "Stop retrieving trends from device." },
            { C::LoadButton, "load the already saved test results into the display." },
            { C::SaveButton, "save the test results into the local disc." },
            { C::PrintReportButton, "print the Trends Test result and Device Configuration to the default printer." },
        });
}

// Rows start only when the trend state handshake reaches its start, and a handshake that stalls
// waits without being counted as a failure.
TEST_F(TrendsPageTest, HandshakeStartsRowsOnlyFromStateZeroOrOneAndCountsNoFailure)
{
    struct Case {
        const char* what;
        int heldState; // -1: the device's own handshake
        int initialState;
        QStringList before; // the trend frames before the first row
        bool rows;
    };
    // The frames before the first row: an idle device gets the read of the state and then the 01
    // 02 write; a device left in read mode gets an 01 01 write first; a held or stuck state never
    // gets to the 01 02 write.
    const Case cases[] = {
        { "idle device", -1, 0, { "01 B8", "03 B6 01 02" }, true },
        { "device left in read mode", -1, 1, { "01 B8", "03 B6 01 01", "03 B6 01 02" }, true },
        { "state held at 5", 5, 5, { "01 B8" }, false },
        { "state stuck at 1", 1, 1, { "01 B8", "03 B6 01 01" }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showPage();
        // Scripting the 182 answer leaves the device in read mode, which the retrieval must end
        // before it starts again.
        if (c.initialState == 1)
            device().respond(182, QByteArray(1, '\x02'));
        // A held state never moves, so the handshake never reaches the point where rows are read.
        if (c.heldState >= 0)
            device().holdTrendState(c.heldState);
        // Cleared so that frames() lists only what the retrieval sends.
        device().clearRequests();

        retrieve();
        EXPECT_EQ(frames(), c.before);
        EXPECT_EQ(data().FailureCount, 0);
        EXPECT_TRUE(enabled(C::StopButton));
        EXPECT_FALSE(enabled(C::RetrieveButton));
        // While acquiring, the strip timer is stopped (-1 means not due), and the row timer is due
        // one row period later only when rows will follow.
        EXPECT_EQ(dueIn(StripPage::StripTimerId), -1);
        EXPECT_EQ(dueIn(C::RowTimerId), c.rows ? C::RowMs : -1);

        // A whole minute passes, many row periods, yet the stalled cases read no row at all.
        clock().advance(60000);
        EXPECT_EQ(count(181) > 0, c.rows);
        // From a stalled handshake, Stop is the only way back; the strip stays stopped and reads
        // nothing (no 202) until the page is activated again.
        if (!c.rows) {
            // Waiting: only Stop leads back, and the strip stays still until the next visit.
            click(C::StopButton);
            EXPECT_TRUE(enabled(C::RetrieveButton));
            EXPECT_FALSE(enabled(C::StopButton));
            clock().advance(60000);
            EXPECT_EQ(dueIn(StripPage::StripTimerId), -1);
            EXPECT_EQ(count(202), 0);
            // Showing the page again arms the strip's first read.
            trends().ActivatePage();
            EXPECT_EQ(dueIn(StripPage::StripTimerId), StripPage::FirstReadMs);
        }
        // Resetting the application gives each case a fresh device and page.
        m_app.reset();
    }
}

// Leaving the page mid-acquisition stops the rows without writing the trend state; coming back
// writes the 01 01 that ends read mode, once.
TEST_F(TrendsPageTest, LeavingMidAcquisitionWritesNoStateAndShowingItAgainEndsTheReadModeFirst)
{
    showPage();
    retrieve(12);
    ASSERT_EQ(count(181), 12);
    device().clearRequests();

    // Code 1 is another page of the tree, so the trends page is left while rows are still due.
    tree().SelectItem(tree().itemForCode(1));
    clock().advance(10000);
    EXPECT_EQ(count(182), 0);
    EXPECT_EQ(count(181), 0);
    tree().SelectItem(tree().itemForCode(TrendsCode));
    EXPECT_EQ(frames({ 182 }), QStringList { "03 B6 01 01" }) << "the read mode ended as the page is shown";
    EXPECT_TRUE(enabled(C::RetrieveButton));
    EXPECT_FALSE(enabled(C::StopButton));
    device().clearRequests();

    // Read mode is already ended, so the next retrieval needs only the state read, the 01 02 write
    // and its single row (01 B5, the 181 read).
    retrieve(1);
    EXPECT_EQ(frames(), (QStringList { "01 B8", "03 B6 01 02", "01 B5" }));
    EXPECT_EQ(data().FailureCount, 0);
}

// The four periods hold 24 + 30 + 12 + 25 = 91 rows. Rows are asked for one row period apart, the
// first one period after Retrieve.
TEST_F(TrendsPageTest, ReadsNinetyOneRowsThreeSecondsApartThenWritesStateOneAndResumesTheStrip)
{
    showPage();
    const qint64 start = clock().elapsedMs();
    retrieve();
    clock().advance(91 * C::RowMs);

    const auto rows = device().requestsFor(181);
    ASSERT_EQ(rows.size(), 91u);
    for (size_t k = 0; k < rows.size(); ++k)
        EXPECT_EQ(rows[k].timeMs - start, qint64(k + 1) * C::RowMs) << k;
    EXPECT_EQ(count(202), 0);
    // The counter trails the requests by one tick: after 91 requests it shows 90.
    EXPECT_EQ(text(C::RowCounter), QStringLiteral("90"));

    // This tick counts the 91st row, sends no further 181, writes 01 01 once, brings the strip
    // back at its refresh period and enables Retrieve again.
    clock().advance(C::RowMs);
    EXPECT_EQ(count(181), 91);
    EXPECT_EQ(text(C::RowCounter), QStringLiteral("91"));
    EXPECT_EQ(progress(), 0);
    EXPECT_EQ(frames({ 182 }).last(), QStringLiteral("03 B6 01 01"));
    EXPECT_EQ(frames({ 182 }).count(QStringLiteral("03 B6 01 01")), 1);
    EXPECT_EQ(dueIn(StripPage::StripTimerId), StripPage::RefreshMs);
    EXPECT_EQ(dueIn(C::RowTimerId), -1);
    EXPECT_TRUE(enabled(C::RetrieveButton));
    EXPECT_FALSE(enabled(C::StopButton));
    // Every period got its rows.
    EXPECT_EQ(ys(0, "Position").size(), 24u);
    EXPECT_EQ(ys(1, "Position").size(), 30u);
    EXPECT_EQ(ys(2, "Supply").size(), 12u);
    EXPECT_EQ(ys(3, "Temperature").size(), 25u);
    // The 25Temp copy channel on the hours plot holds as many points as the years period.
    EXPECT_EQ(ys(0, "25Temp").size(), 25u);
    EXPECT_EQ(data().FailureCount, 0);
}

TEST_F(TrendsPageTest, StopEndsTheAcquisitionAtTheNextTick)
{
    showPage();
    retrieve(37);
    click(C::StopButton);
    EXPECT_EQ(progress(), 0);
    EXPECT_TRUE(enabled(C::RetrieveButton));
    device().clearRequests();

    clock().advance(C::RowMs);
    EXPECT_EQ(text(C::RowCounter), QStringLiteral("37"));
    EXPECT_EQ(progress(), 0);
    EXPECT_EQ(frames(), QStringList { "03 B6 01 01" });
    EXPECT_EQ(dueIn(StripPage::StripTimerId), StripPage::RefreshMs);
    clock().advance(30000);
    EXPECT_EQ(count(181), 0);
}

// Device rows map to periods by index. Rows 0 to 23 are hours at x = row + 1; rows 24 to 53 are
// days at x = row - 23 (30 gives 7, 53 gives 30); rows 54 to 65 are months (60 gives 7); rows 66
// to 90 are years (70 gives 5, 90 gives 25); row 96 lands nowhere.
TEST_F(TrendsPageTest, EachRowLandsInItsPeriodAtItsPlaceWithItsCopies)
{
    struct Case {
        const char* what;
        uint8_t row;
        std::array<int16_t, 5> words; // command, position, friction, supply, temperature
        int period; // -1: nowhere
        double x;
        double position, command, deviation;
        const char* copyPrefix;
    };
    // The words are in hundredths: position 6000 gives 60, command 6250 gives 62.5, and
    // temperature 2400 gives 24, while friction 40 stays 40. Deviation is the distance between
    // command and position: 62.5 - 60 = 2.5, 1 - (-2.5) = 3.5, and 60 - 50 = 10.
    const Case cases[] = {
        { "an hour", 7, { 6250, 6000, 40, 5000, 2400 }, 0, 8, 60, 62.5, 2.5, nullptr },
        { "the first hour", 0, { 5000, 4900, 40, 5000, 2400 }, 0, 1, 49, 50, 1, nullptr },
        { "a day", 30, { 6250, 6000, 40, 5000, 2400 }, 1, 7, 60, 62.5, 2.5, "30" },
        { "the last day", 53, { 6250, 6000, 40, 5000, 2400 }, 1, 30, 60, 62.5, 2.5, "30" },
        { "a month", 60, { 6250, 6000, 40, 5000, 2400 }, 2, 7, 60, 62.5, 2.5, "12" },
        { "a year", 70, { 6250, 6000, 40, 5000, 2400 }, 3, 5, 60, 62.5, 2.5, "25" },
        { "the last year", 90, { 6250, 6000, 40, 5000, 2400 }, 3, 25, 60, 62.5, 2.5, "25" },
        { "a negative position", 2, { 100, -250, 40, 5000, 2400 }, 0, 3, -2.5, 1, 3.5, nullptr },
        { "command below position", 2, { 5000, 6000, 40, 5000, 2400 }, 0, 3, 60, 50, 10, nullptr },
        { "past the table", 96, { 6250, 6000, 40, 5000, 2400 }, -1, 0, 0, 0, 0, nullptr },
    };
    showPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The scripted row is the next reply to 181, so the single row retrieve(1) reads is this
        // case's row.
        scriptRow(c.row, c.words);
        // Each retrieval starts from empty plots, since each case expects exactly one point.
        retrieve(1);
        // The counter has not caught up yet, by the same one-tick lag as in the 91-row test.
        EXPECT_EQ(text(C::RowCounter), QStringLiteral("0"));
        EXPECT_EQ(trends().RowsRead, 1);
        EXPECT_EQ(trends().DeviceRow, c.row);
        for (int p = 0; p < 4; ++p) {
            // The hours plot is skipped here because it carries the copies of the longer periods.
            if (p != c.period && p != 0) {
                EXPECT_EQ(pointsIn(p), 0) << "plot " << p;
            }
        }
        // Row 96 lies past the 91-row table, so no plot gets a point.
        if (c.period < 0) {
            // Nothing shown: the value axis shows its range of an empty plot.
            EXPECT_EQ(pointsIn(0), 0);
            EXPECT_EQ(plot(0).YAxis(0)->GetMin(), 0.0);
            EXPECT_EQ(span(0), 100.0);
        } else {
            EXPECT_EQ(xs(c.period, "Position"), std::vector<double> { c.x });
            EXPECT_EQ(ys(c.period, "Position"), std::vector<double> { c.position });
            EXPECT_EQ(ys(c.period, "Command"), std::vector<double> { c.command });
            EXPECT_EQ(ys(c.period, "Deviation"), std::vector<double> { c.deviation });
            EXPECT_EQ(ys(c.period, "Friction"), std::vector<double> { 40 });
            EXPECT_EQ(ys(c.period, "Temperature"), std::vector<double> { 24 });
            // Day, month and year rows are also copied into the six hours-plot channels with their
            // period's prefix, at the same x and the same value. Hour rows get no copy, so the
            // total is 6 or 0.
            int copies = 0;
            for (int s = 0; s < 6; ++s) {
                for (const char* prefix : { "30", "12", "25" }) {
                    const QString name
                        = QString::fromLatin1(prefix) + QStringList { "Posn", "Cmd", "Dev", "Fric", "Supp", "Temp" }[s];
                    const PlotChannelData& d = channel(0, name).data();
                    copies += int(d.ys.size());
                    if (c.copyPrefix && QLatin1String(prefix) == QLatin1String(c.copyPrefix)) {
                        ASSERT_EQ(d.xs.size(), 1u) << name.toStdString();
                        EXPECT_EQ(d.xs[0], c.x);
                        EXPECT_EQ(d.ys[0], channel(c.period, QString::fromLatin1(SignalNames[s])).GetY(0));
                    }
                }
            }
            EXPECT_EQ(copies, c.copyPrefix ? 6 : 0);
        }
        clock().advance(C::RowMs); // the next row is read as the device gives it
        // The counter tells the rows drawn: a row past the table is not one.
        EXPECT_EQ(text(C::RowCounter), c.period < 0 ? QStringLiteral("0") : QStringLiteral("1"));
        // Stopping, then letting one row period pass, leaves the next case to retrieve from an
        // idle page.
        click(C::StopButton);
        clock().advance(C::RowMs);
    }
}

// A reply too short for a row, or one that is lost, adds no point and leaves DeviceRow unchanged.
// It still counts in RowsRead as a row asked for, while the counter and RowsAcquired count only
// rows that came whole.
TEST_F(TrendsPageTest, ARowThatDidNotComeWholeAddsNoPointsAndIsNotCountedButTheRowsGoOn)
{
    showPage();
    retrieve(2);
    const size_t before = ys(0, "Position").size();
    ASSERT_EQ(before, 2u);
    const int deviceRow = trends().DeviceRow;

    // A reply too short for its row, then a lost reply.
    scriptReply(181, QByteArray("\x05\x00\x00", 3));
    clock().advance(C::RowMs);
    // Only the next 181 request goes unanswered; the fault clears itself after one use.
    SimTestHooks::faults(device()).inject(SimFault::NoResponse, 1, 181);
    clock().advance(C::RowMs);
    EXPECT_EQ(ys(0, "Position").size(), before);
    EXPECT_EQ(trends().RowsRead, 4);
    EXPECT_EQ(text(C::RowCounter), QStringLiteral("2"));
    EXPECT_EQ(trends().DeviceRow, deviceRow);
    EXPECT_TRUE(logTexts().contains(QStringLiteral("CTrends trend row 3 not read: no points added")));
    EXPECT_TRUE(logTexts().contains(QStringLiteral("CTrends trend row 4 not read: no points added")));
    // The scripted reply was none of the device's rows; the lost one was its
    // row 2, which the next answer (row 3) shows as no value at hour 3.
    clock().advance(C::RowMs);
    // Two points are added by the answer after the gap: hour 3 as NaN, for the lost row, and hour
    // 4 as the row read. So 2 + 2 = 4 points, but only 3 rows acquired.
    EXPECT_EQ(xs(0, "Position"), (std::vector<double> { 1, 2, 3, 4 }));
    const std::vector<double> positions = ys(0, "Position");
    ASSERT_EQ(positions.size(), before + 2);
    EXPECT_TRUE(std::isnan(positions[2]));
    EXPECT_FALSE(std::isnan(positions[3]));
    EXPECT_EQ(trends().RowsAcquired, 3);
}

// Each plot's value axis holds the values it shows with room at both ends,
// on round labels, from 0 to 100 while they lie inside with room; a plot
// without values shows 0 to 100. Worked out: values 0 to 120 (supply 8000
// hundredths x 150 %) give -4.8 to 124.8, more than twelve tenths, so steps
// of 20; a friction of 260 gives -10.4 to 270.4 in steps of 50; values 0 to
// 50 give -4 and the kept 100.
TEST_F(TrendsPageTest, EachValueAxisHoldsItsPlotsValuesWithRoomAndStartsAgainWithTheNextRetrieval)
{
    // Only the hours plot gets values here; the other three keep an empty plot's 0 to 100.
    const auto expectRange = [this](double min, double max, const std::string& what) {
        EXPECT_DOUBLE_EQ(plot(0).YAxis(0)->GetMin(), min) << what;
        EXPECT_DOUBLE_EQ(plot(0).YAxis(0)->GetMax(), max) << what;
        for (int p = 1; p < 4; ++p) {
            EXPECT_EQ(plot(p).YAxis(0)->GetMin(), 0.0) << what << ", plot " << p;
            EXPECT_EQ(span(p), 100.0) << what << ", plot " << p;
        }
    };
    showPage();
    // With this setting, a supply word of 8000 reads as 120, as the next check shows.
    device().setMiscLong(0x69, 15000);
    scriptRow(0, { 5000, 5000, 40, 8000, 2400 });
    retrieve(1);
    EXPECT_DOUBLE_EQ(ys(0, "Supply").at(0), 120.0);
    expectRange(-20, 140, "supply 120");

    // The low friction of the following row does not shrink the range, since the plot still holds
    // the 260.
    scriptRow(1, { 5000, 5000, 260, 100, 2400 });
    clock().advance(C::RowMs);
    scriptRow(2, { 5000, 5000, 30, 100, 2400 });
    clock().advance(C::RowMs);
    expectRange(-50, 300, "friction 260");

    click(C::StopButton);
    clock().advance(C::RowMs);
    scriptRow(0, { 5000, 5000, 30, 100, 2400 });
    // A new retrieval clears the points, so the range is worked out again from the new values
    // instead of keeping -50 to 300.
    retrieve(1);
    expectRange(-10, 100, "the next retrieval");
}

// The trends of the simulated valve (a deviation at or near 0) stand clear
// of every border of all four plots, on the page and in the report's
// pictures, after a retrieval and after they are saved and loaded again; the
// Load shows the axes the retrieval showed.
TEST_F(TrendsPageTest, TheTrendsStandClearOfTheBordersAfterARetrievalAndAfterALoad)
{
    // 92 rows: the 91 of the table and one past it, which adds no point.
    showPage();
    retrieve(92);
    ASSERT_EQ(ys(3, "Deviation").size(), 25u);
    const auto ranges = [this] {
        std::vector<double> all;
        for (int p = 0; p < 4; ++p)
            for (const PlotAxis* axis : { plot(p).XAxis(0).get(), plot(p).YAxis(0).get() })
                all.insert(all.end(), { axis->GetMin(), axis->GetMax() });
        return all;
    };
    // The plots are grabbed on the page and printed into a report saved as PDF (No to the print
    // question). Each title must be drawn at least twice, on the page and in the report's picture,
    // and no drawn text may touch a border.
    const auto expectPageAndPicturesClear = [&](const std::string& what) {
        DrawnPlotTexts drawn;
        trends().grab();
        ownProgramFolder({ "TrendRept.xml", "TrendRept_K40.xml" });
        prompts().answerFile(tempPath(QStringLiteral("trends.pdf")), QStringLiteral("Save Trend Report As"));
        prompts().answerMessage(Prompts::IdNo, ReportFrameText::PrintQuestion);
        click(C::PrintReportButton);
        for (const char* title : { "24 Hours", "30 Days", "12 Months", "25 Years" })
            EXPECT_GE(drawn.titled(QString::fromLatin1(title)).size(), 2u) << what << ", " << title;
        EXPECT_EQ(drawn.faults(), QStringList()) << what;
    };
    const std::vector<double> retrieved = ranges();
    // Each period's time axis from 0 to the label past its last point.
    const double xMax[] = { 30, 35, 14, 30 };
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(plot(p).XAxis(0)->GetMin(), 0.0) << p;
        EXPECT_EQ(plot(p).XAxis(0)->GetMax(), xMax[p]) << p;
        EXPECT_LT(plot(p).YAxis(0)->GetMin(), 0.0) << p << ": a deviation of 0 needs room below it";
    }
    expectPageAndPicturesClear("retrieved");

    const QString path = tempPath(QStringLiteral("trends.trd"));
    prompts().answerFile(path, QStringLiteral("Save Trends Results As"));
    click(C::SaveButton);
    // The plots are emptied before the load, so the ranges compared afterwards can only come from
    // the file.
    for (int p = 0; p < 4; ++p)
        plot(p).ClearAllData();
    prompts().answerFile(path, QStringLiteral("Open Trends Results"));
    click(C::LoadButton);
    ASSERT_TRUE(trends().FileLoaded);
    EXPECT_EQ(ranges(), retrieved);
    expectPageAndPicturesClear("loaded");
}

TEST_F(TrendsPageTest, OneSignalButtonShowsOnlyItsSignalAndSelectAllShowsAllSixAgain)
{
    showPage();
    retrieve(91);
    // A signal button hides every other channel on all four plots, the copies included, and
    // disables itself.
    click(C::SupplyButton);
    for (int p = 0; p < 4; ++p)
        for (const PlotChannel* c : plot(p).channels())
            EXPECT_EQ(c->GetVisible(), c->GetName() == QStringLiteral("Supply")) << c->GetName().toStdString();
    EXPECT_TRUE(enabled(C::SelectAllButton));
    EXPECT_FALSE(enabled(C::SupplyButton));
    EXPECT_TRUE(enabled(C::PositionButton));

    click(C::SelectAllButton);
    for (int p = 0; p < 4; ++p) {
        // Select All shows the first six channels of each plot, the six signals, while the copies
        // after them stay hidden.
        for (int k = 0; k < plot(p).ChannelCount(); ++k)
            EXPECT_EQ(plot(p).channels()[size_t(k)]->GetVisible(), k < 6) << p << " " << k;
    }
    EXPECT_FALSE(enabled(C::SelectAllButton));
}

// The visibility saved in a file is not restored; on load, the channels follow whichever button is
// selected on the page.
TEST_F(TrendsPageTest, ALoadedFileIsShownAsTheChannelButtonsStandNotAsItWasSaved)
{
    showPage();
    retrieve(91);
    clock().advance(C::RowMs);
    // Saved while only Supply was shown.
    click(C::SupplyButton);
    const QString path = tempPath(QStringLiteral("supply.trd"));
    prompts().answerFile(path, QStringLiteral("Save Trends Results As"));
    click(C::SaveButton);
    ASSERT_TRUE(QFileInfo::exists(path));

    const auto expectShown = [this](const QString& only, const std::string& what) {
        for (int p = 0; p < 4; ++p) {
            for (const PlotChannel* c : plot(p).channels()) {
                // The index is 6 for a copy channel, which is never expected to show.
                const int signal
                    = int(std::find_if(std::begin(SignalNames), std::end(SignalNames), [c](const char* name) {
                          return c->GetName() == QLatin1String(name);
                      }) - std::begin(SignalNames));
                const bool shown = signal < 6 && (only.isEmpty() || c->GetName() == only);
                EXPECT_EQ(c->GetVisible(), shown) << what << ", plot " << p << " " << c->GetName().toStdString();
            }
        }
    };
    click(C::SelectAllButton);
    prompts().answerFile(path, QStringLiteral("Open Trends Results"));
    click(C::LoadButton);
    ASSERT_TRUE(trends().FileLoaded);
    EXPECT_FALSE(enabled(C::SelectAllButton));
    expectShown(QString(), "all six selected");

    click(C::PositionButton);
    prompts().answerFile(path, QStringLiteral("Open Trends Results"));
    click(C::LoadButton);
    EXPECT_FALSE(enabled(C::PositionButton));
    expectShown(QStringLiteral("Position"), "Position selected");
}

// The three losses cover the showing and the two refreshes the next two advances bring. The fourth
// ask, after the faults are cleared, is answered.
TEST_F(TrendsPageTest, UnitTextsNotAnsweredAsThePageIsShownComeBackOnTheStripsRefresh)
{
    // The device in kPa and degF; its units lost as the page is shown: the
    // buttons name no unit, then the strip's next refresh asks again and
    // names the device's, without the page being left.
    showPage();
    // The bytes give kPa and ºF, as the cases of UnitTextsFollowTheDeviceUntilAFileIsLoaded show.
    device().respond(221, QByteArray("\x39\x21\x0C", 3));
    SimTestHooks::faults(device()).inject(SimFault::NoResponse, 3, 220);
    trends().ActivatePage();
    EXPECT_EQ(text(C::SupplyButton), QStringLiteral("Supply"));
    EXPECT_EQ(text(C::TemperatureButton), QStringLiteral("Temp"));
    clock().advance(1000);
    clock().advance(20000);
    EXPECT_EQ(text(C::SupplyButton), QStringLiteral("Supply")) << "still lost on the first two refreshes";
    SimTestHooks::faults(device()).clear();
    device().clearRequests();
    clock().advance(20000);
    EXPECT_EQ(text(C::SupplyButton), QStringLiteral("Supply (kPa)"));
    EXPECT_EQ(text(C::TemperatureButton), QStringLiteral("Temp(") + Ordinal + QStringLiteral("F)"));
    EXPECT_EQ(record().PressureUnitText.toQString(), QStringLiteral("kPa"));
    // Answered, the units are not asked again on each refresh.
    device().clearRequests();
    // Once the units are answered, later refreshes do not ask for them again.
    clock().advance(40000);
    EXPECT_EQ(count(220), 0);
}

TEST_F(TrendsPageTest, UnitTextsFollowTheDeviceUntilAFileIsLoaded)
{
    struct Case {
        const char* units; // travel, temperature, pressure
        const char* supplyButton;
        const char* recordPressure;
        const char* temperatureButton;
        const char* recordTemperature;
    };
    // The three bytes are travel, temperature and pressure. The third case leaves the supply
    // button text unchecked and checks only the record's pressure unit.
    const Case cases[] = {
        { "\x39\x21\x0C", "Supply (kPa)", "kPa", "Temp(\u00BAF)", "degF" },
        { "\x39\x20\x06", "Supply (psi)", "psi", "Temp(\u00BAC)", "degC" },
        { "\x39\x20\x0A", nullptr, "kg/sq.cm", "Temp(\u00BAC)", "degC" },
    };
    showPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recordPressure);
        device().respond(221, QByteArray(c.units, 3));
        trends().ActivatePage();
        if (c.supplyButton) {
            EXPECT_EQ(text(C::SupplyButton), QString::fromUtf8(c.supplyButton));
        }
        EXPECT_EQ(record().PressureUnitText.toQString(), QString::fromUtf8(c.recordPressure));
        EXPECT_EQ(text(C::TemperatureButton), QString::fromUtf8(c.temperatureButton));
        EXPECT_EQ(record().TemperatureUnitText.toQString(), QString::fromUtf8(c.recordTemperature));
    }
    // U+00BA encodes in UTF-8 as C2 BA, so this checks that the button holds the ordinal character
    // and not a single Latin-1 byte.
    EXPECT_EQ(text(C::TemperatureButton).toUtf8(),
        QByteArray("Temp(\xC2\xBA"
                   "C)"));

    // A file of codes 7 and 32: its units stay on show, the device is not asked.
    record().PressureUnitCode = 7;
    record().TemperatureUnitCode = 32;
    record().Tag = AutoString("PV-101");
    const QString path = tempPath(QStringLiteral("bar.trd"));
    prompts().answerFile(path);
    record().SaveTrends(trends().HoursPlot, trends().DaysPlot, trends().MonthsPlot, trends().YearsPlot);
    prompts().answerFile(path, QStringLiteral("Open Trends Results"));
    click(C::LoadButton);
    EXPECT_TRUE(trends().FileLoaded);
    EXPECT_EQ(text(C::SupplyButton), QStringLiteral("Supply (bar)"));
    EXPECT_EQ(text(C::TemperatureButton), QStringLiteral("Temp(") + Ordinal + QStringLiteral("C)"));
    device().clearRequests();
    // Timers are stopped before the showing so that only a read made by the showing itself would
    // be counted, and with a file loaded there is none.
    trends().StopTimers();
    trends().ActivatePage();
    EXPECT_EQ(count(220), 0);
    // Retrieve returns to the device's units.
    retrieve();
    EXPECT_EQ(count(220), 1);
    EXPECT_FALSE(trends().FileLoaded);
}

// 30 rows fill all 24 hours and 6 days, so the days plot holds 6 rows x 6 signals = 36 points.
TEST_F(TrendsPageTest, ClearTrendsAsksThenClearsTheDeviceAndThePlotsOnlyWhenTheDeviceAnswered)
{
    showPage();
    retrieve(30);
    click(C::StopButton);
    clock().advance(C::RowMs);
    device().clearRequests();
    // The identity strip keeps the tag padded to eight characters; simplified() collapses that
    // padding before the comparison.
    const QString caption = app().documentTitle().toQString();
    // The identity strip keeps the tag padded to eight characters: "PV-101   CLIPWELL".
    EXPECT_EQ(caption.simplified(), QStringLiteral("PV-101 CLIPWELL"));

    // Cancel sends nothing to the device and keeps the points.
    prompts().answerMessage(Prompts::IdCancel, C::ClearQuestion);
    click(C::ClearTrendsButton);
    // The question's caption shows the tag without its padding.
    EXPECT_EQ(prompts().messages().back().caption, QStringLiteral("PV-101 CLIPWELL"));
    EXPECT_EQ(prompts().messages().back().buttons, Prompts::Buttons::OkCancel);
    EXPECT_EQ(prompts().messages().back().owner, &trends());
    EXPECT_TRUE(device().requests().empty());
    EXPECT_EQ(pointsIn(1), 6 * 6);

    // The answer is lost: the plots keep their points.
    SimTestHooks::faults(device()).inject(SimFault::NoResponse, 1, 182);
    prompts().answerMessage(Prompts::IdOk, C::ClearQuestion);
    prompts().answerMessage(Prompts::IdOk,
        QStringLiteral("The device did not answer the clear of its trend memory, so it may not have taken it. The "
                       "plots keep what they showed, and the device may have cleared its trends all the same: press "
                       "Retrieve to see what it holds."));
    click(C::ClearTrendsButton);
    EXPECT_EQ(prompts().pendingAnswers(), 0);
    EXPECT_EQ(pointsIn(1), 6 * 6);
    EXPECT_EQ(text(C::RowCounter), QStringLiteral("30"));
    EXPECT_TRUE(logTexts().contains(QStringLiteral("CTrends clear trends: no reply from the device, plots kept")));
    device().clearRequests();

    prompts().answerMessage(Prompts::IdOk, C::ClearQuestion);
    click(C::ClearTrendsButton);
    // Only the clear write (01 04) is sent, and only after the device answers are the plots and
    // the counter emptied.
    EXPECT_EQ(frames({ 182 }), QStringList { "03 B6 01 04" });
    EXPECT_EQ(device().requests().size(), 1u);
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(pointsIn(p), 0) << p;
    EXPECT_EQ(text(C::RowCounter), QStringLiteral("0"));
    EXPECT_EQ(data().FailureCount, 0);

    // The device's memory was cleared, so the next rows read back as zeros on every signal.
    retrieve(3);
    for (const char* name : SignalNames)
        EXPECT_EQ(ys(0, name), (std::vector<double> { 0, 0, 0 })) << name;
}

TEST_F(TrendsPageTest, EnterAloneOnClearTrendsKeepsTheDevicesTrendsAndOkStillClearsThem)
{
    for (const char* path : { K90Path, K40Path }) {
        SCOPED_TRACE(path);
        showPage(path);
        retrieve(30);
        click(C::StopButton);
        clock().advance(C::RowMs);
        device().clearRequests();

        // The question's default answer is Cancel, so Enter alone clears nothing, on both models.
        prompts().pressEnter(C::ClearQuestion);
        click(C::ClearTrendsButton);
        ASSERT_EQ(prompts().messages().size(), 1u);
        EXPECT_EQ(prompts().messages().back().buttons, Prompts::Buttons::OkCancel);
        EXPECT_EQ(prompts().messages().back().defaultAnswer, std::optional<Prompts::Answer>(Prompts::IdCancel));
        EXPECT_TRUE(device().requests().empty()) << "Enter sent nothing";
        EXPECT_EQ(pointsIn(1), 6 * 6);
        EXPECT_EQ(text(C::RowCounter), QStringLiteral("30"));

        prompts().answerMessage(Prompts::IdOk, C::ClearQuestion);
        click(C::ClearTrendsButton);
        EXPECT_EQ(frames({ 182 }), QStringList { "03 B6 01 04" });
        EXPECT_EQ(pointsIn(1), 0);
        EXPECT_EQ(text(C::RowCounter), QStringLiteral("0"));
        EXPECT_EQ(prompts().pendingAnswers(), 0);
        // Records are cleared so that the message count starts from zero on the next model.
        prompts().clearRecords();
        m_app.reset();
    }
}

TEST_F(TrendsPageTest, SaveProposesTheTaggedNameAndAFileSavedAfterLoadingKeepsItsTagAndUnits)
{
    showPage();
    // The trends are retrieved, and saved, in the units the device is set to then.
    device().respond(221, QByteArray("\x39\x21\x0C", 3));
    trends().ActivatePage();
    retrieve(91);
    clock().advance(C::RowMs);
    device().clearRequests();
    // Pins the local clock so that the date and time part of the proposed file name is known.
    clock().setLocalStart(QDateTime(QDate(2026, 4, 30), QTime(17, 45)).addMSecs(-clock().elapsedMs()));
    const QString path = tempPath(QStringLiteral("PV-101.trd"));
    prompts().answerFile(path, QStringLiteral("Save Trends Results As"));
    click(C::SaveButton);

    // The tag the retrieval started with: the device is not asked again.
    EXPECT_EQ(count(13), 0);
    EXPECT_EQ(prompts().records().back().dialog.initialName, QStringLiteral("PV-101_2026_4_30_17h_45m.trd"));
    // The record keeps the tag as the user gave it, without the device's padding.
    EXPECT_EQ(record().Tag.toQString(), QStringLiteral("PV-101"));
    ASSERT_TRUE(QFileInfo::exists(path));
    Plot saved;
    saved.LoadDataFile(path);
    // The file's ButtonSetting channel holds three values; the second and third are the pressure
    // and temperature unit codes, 12 and 33 for the kPa / ºF answer.
    EXPECT_EQ(saved.ChannelByName(QStringLiteral("ButtonSetting"))->data().ys.size(), 3u);
    EXPECT_EQ(saved.ChannelByName(QStringLiteral("ButtonSetting"))->GetY(1), 12.0);
    EXPECT_EQ(saved.ChannelByName(QStringLiteral("ButtonSetting"))->GetY(2), 33.0);

    prompts().answerFile(path, QStringLiteral("Open Trends Results"));
    click(C::LoadButton);
    // The counter tells the rows the file brought.
    EXPECT_EQ(text(C::RowCounter), QStringLiteral("91"));
    EXPECT_EQ(ys(1, "Position").size(), 30u);
    // The device is switched to other units after the load; the resave must still write the codes
    // the file brought.
    device().respond(221, QByteArray("\x39\x20\x07", 3));
    device().clearRequests();
    const QString again = tempPath(QStringLiteral("again.trd"));
    prompts().answerFile(again, QStringLiteral("Save Trends Results As"));
    click(C::SaveButton);
    EXPECT_EQ(count(13), 0);
    Plot resaved;
    resaved.LoadDataFile(again);
    EXPECT_EQ(resaved.ChannelByName(QStringLiteral("ButtonSetting"))->data().ys,
        (std::vector<double> { saved.ChannelByName(QStringLiteral("ButtonSetting"))->GetY(0), 12, 33 }));

    // A refused file keeps the file's state; the rows retrieved stay on
    // show, and the counter with them.
    retrieve(3);
    click(C::StopButton);
    clock().advance(C::RowMs);
    const int retrieved = pointsIn(0);
    const int retrievedLonger[3] = { pointsIn(1), pointsIn(2), pointsIn(3) };
    ASSERT_GT(retrieved, 0);
    // A file that is not plot data is refused with a message, and the page keeps the retrieved
    // rows, counter and file state it had.
    const QString broken = tempPath(QStringLiteral("broken.trd"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a trends file");
    file.close();
    prompts().answerFile(broken);
    prompts().answerMessage(Prompts::IdOk, FileOpenFailureText(broken, QStringLiteral("It is not a plot data file.")));
    click(C::LoadButton);
    EXPECT_EQ(text(C::RowCounter), QStringLiteral("3"));
    EXPECT_FALSE(trends().FileLoaded);
    EXPECT_EQ(pointsIn(0), retrieved);
    for (int p = 1; p < 4; ++p)
        EXPECT_EQ(pointsIn(p), retrievedLonger[p - 1]) << p;
}

// Units are fixed at retrieval time: later changes on the device affect neither the buttons, nor
// the save, nor the report, until the next retrieval.
TEST_F(TrendsPageTest, RetrievedTrendsAreSavedAndPrintedInTheUnitsTheyWereReadInWhateverTheDeviceIsSetToSince)
{
    showPage();
    device().respond(221, QByteArray("\x39\x21\x0C", 3)); // kPa, ºF
    trends().ActivatePage();
    retrieve(30);
    click(C::StopButton);
    clock().advance(C::RowMs);
    // The device now in psi and ºC, the page shown again.
    device().respond(221, QByteArray("\x39\x20\x06", 3));
    trends().StopTimers();
    trends().ActivatePage();
    // The page is shown again after the device changed to psi and ºC, yet the buttons keep the
    // units the trends were read in.
    EXPECT_EQ(text(C::SupplyButton), QStringLiteral("Supply (kPa)"));

    const QString path = tempPath(QStringLiteral("retrieved.trd"));
    prompts().answerFile(path, QStringLiteral("Save Trends Results As"));
    click(C::SaveButton);
    Plot saved;
    saved.LoadDataFile(path);
    const IPlotChannelPtr units = saved.ChannelByName(QStringLiteral("ButtonSetting"));
    ASSERT_TRUE(units && units->Count() == 3);
    EXPECT_EQ(units->GetY(1), 12.0);
    EXPECT_EQ(units->GetY(2), 33.0);

    const QString printed = printedReport(QStringLiteral("retrieved.pdf"));
    for (const char* expected : { "Supply Pressure(kPa)", "Temperature(degF)" })
        EXPECT_TRUE(printed.contains(QString::fromLatin1(expected))) << expected << "\n" << printed.toStdString();
    EXPECT_EQ(prompts().pendingAnswers(), 0);
}

class TrendsReportOnEachModel : public TrendsPageTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(TrendsReportOnEachModel, PrintReportUsesTheModelsDefinitionAndPrintsTheShownSignalAndUnits)
{
    const char* path = GetParam();
    SCOPED_TRACE(path);
    // The two models differ in tag (PV-101 / PV-102) and in the report definition's model text.
    const bool k40 = QLatin1String(path) == QLatin1String(K40Path);
    showPage(path);
    device().respond(221, QByteArray("\x39\x21\x0C", 3));
    trends().ActivatePage();
    retrieve(30);
    click(C::StopButton);
    clock().advance(C::RowMs);
    // Only Friction is shown, so the report marks Friction active and the five other signals not.
    click(C::FrictionButton);
    ownProgramFolder({ "TrendRept.xml", "TrendRept_K40.xml" });
    const QString pdf = tempPath(QStringLiteral("trends.pdf"));
    prompts().answerFile(pdf, QStringLiteral("Save Trend Report As"));
    prompts().answerMessage(Prompts::IdNo, ReportFrameText::PrintQuestion);

    click(C::PrintReportButton);

    // When the last record is the print question, the save dialog that proposed the name is the
    // record just before it.
    const QString proposed = prompts().records().back().kind == ScriptedPrompts::Kind::Message
        ? prompts().records()[prompts().records().size() - 2].dialog.initialName
        : QString();
    EXPECT_TRUE(proposed.startsWith(QString::fromLatin1(k40 ? "PV-102" : "PV-101") + "_TrendReport_"))
        << proposed.toStdString();
    const auto document = trends().ReportControl->layoutDocument();
    for (const char* key : { "RampGrph", "RampGrph2", "RampGrph3", "RampGrph4" }) {
        const ReportPageItem* picture = document.find(QString::fromLatin1(key));
        EXPECT_TRUE(picture && !picture->picture.isNull()) << key;
    }
    for (const char* key : { "lblPosActive", "lblCommActive", "lblDevActive", "lblSupActive", "lblPTempActive" }) {
        ASSERT_TRUE(document.find(QString::fromLatin1(key))) << key;
        EXPECT_EQ(document.find(QString::fromLatin1(key))->text, QStringLiteral("No")) << key;
    }
    EXPECT_EQ(document.find(QStringLiteral("lblFricActive"))->text, QStringLiteral("Yes"));
    // The header and the proposed name both print the tag without the blanks the device pads it with.
    ASSERT_TRUE(document.find(QStringLiteral("DeviceLine")));
    EXPECT_TRUE(document.find(QStringLiteral("DeviceLine"))
                    ->text.startsWith(QStringLiteral("DEVICE TAG ID: ") + QString::fromLatin1(k40 ? "PV-102" : "PV-101")
                        + QStringLiteral("           DEVICE VERSION: ")))
        << document.find(QStringLiteral("DeviceLine"))->text.toStdString();
    EXPECT_FALSE(proposed.contains(QLatin1Char(' '))) << proposed.toStdString();
    // The external pdftotext tool extracts the saved PDF's text to standard output, with up to 30
    // s to finish.
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") });
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
    for (const QString& expected : { QStringLiteral("Trend Report"),
             QStringLiteral("DEVICE TAG ID: ") + QString::fromLatin1(k40 ? "PV-102" : "PV-101"),
             QStringLiteral("Supply Pressure(kPa)"), QStringLiteral("Temperature(degF)"),
             QStringLiteral("Friction(lbs)"), QString::fromLatin1(k40 ? "K40 positioner" : "K90 positioner") })
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    // Each plot's screen bar is visible after the report is printed.
    for (int p = 0; p < 4; ++p)
        EXPECT_TRUE(plot(p).ScreenBar(0)->GetVisible());
}

// The test names come from modelOf on each path.
INSTANTIATE_TEST_SUITE_P(BothModels, TrendsReportOnEachModel, ::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"),
    [](const ::testing::TestParamInfo<const char*>& info) { return modelOf(info.param); });

// A picture counts pixels of a signal's exact colour: over 100 of its own signal, and none of any
// other, shows it came from its own plot and not a neighbour's.
TEST_F(TrendsPageTest, EachPlotsPictureGoesIntoItsOwnFieldOfTheReport)
{
    showPage();
    retrieve(92);
    // Each plot shows one signal of its own, so each picture carries one
    // colour of the six.
    const struct {
        const char* field;
        const char* signal;
        QColor colour;
    } plots[] = {
        { "RampGrph", "Position", QColor(255, 10, 10) },
        { "RampGrph2", "Command", QColor(0, 192, 0) },
        { "RampGrph3", "Friction", QColor(153, 0, 204) },
        { "RampGrph4", "Temperature", QColor(0, 128, 128) },
    };
    // Each plot is narrowed to a different signal so that the pictures can be told apart by
    // colour.
    for (int p = 0; p < 4; ++p) {
        ASSERT_GT(pointsIn(p), 0) << p;
        for (const char* signal : SignalNames)
            channel(p, QString::fromLatin1(signal)).SetVisible(QLatin1String(signal) == QLatin1String(plots[p].signal));
    }
    ownProgramFolder({ "TrendRept.xml", "TrendRept_K40.xml" });
    prompts().answerFile(tempPath(QStringLiteral("pictures.pdf")), QStringLiteral("Save Trend Report As"));
    prompts().answerMessage(Prompts::IdNo, ReportFrameText::PrintQuestion);
    click(C::PrintReportButton);
    const ReportDocument document = trends().ReportControl->layoutDocument();
    for (const auto& field : plots) {
        const ReportPageItem* item = document.find(QString::fromLatin1(field.field));
        ASSERT_TRUE(item && !item->picture.isNull()) << field.field;
        const QImage picture = item->picture.image();
        for (const auto& other : plots) {
            int pixels = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    pixels += picture.pixelColor(x, y) == other.colour ? 1 : 0;
            if (&other == &field) {
                EXPECT_GT(pixels, 100) << field.field << " shows " << other.signal;
            } else {
                EXPECT_EQ(pixels, 0) << field.field << " shows " << other.signal;
            }
        }
    }
}

// The rows come from the simulated valve's physics: doubled friction raises the friction mean
// above 1.5 times, and a supply cut to 80 % lowers its mean below 0.9 times.
TEST_F(TrendsPageTest, TrendRowsFollowTheSimulatedValve)
{
    // One hours acquisition of 24 rows, stopped there.
    const auto acquire = [this] {
        retrieve(24);
        click(C::StopButton);
        clock().advance(C::RowMs);
    };
    showPage();
    acquire();
    const double friction = mean(ys(0, "Friction"));
    const double supply = mean(ys(0, "Supply"));
    const double temperature = mean(ys(0, "Temperature"));
    ASSERT_GT(friction, 0);
    ASSERT_GT(supply, 0);

    ValveModelParams physics = device().physics();
    physics.dynamicFrictionLbf *= 2;
    physics.staticFrictionLbf *= 2;
    device().setPhysics(physics);
    device().setSupplyPsi(physics.supplyPsi * 0.8);
    // By the cases of UnitTextsFollowTheDeviceUntilAFileIsLoaded, this answer is psi and ºF. So
    // the temperatures of the second run lie between 50 and 100, while the first run's mean lay
    // below 50.
    device().respond(221, QByteArray("\x39\x21\x06", 3));
    trends().ActivatePage();
    acquire();

    EXPECT_GT(mean(ys(0, "Friction")), friction * 1.5);
    EXPECT_LT(mean(ys(0, "Supply")), supply * 0.9);
    for (double t : ys(0, "Temperature")) {
        EXPECT_GT(t, 50.0);
        EXPECT_LT(t, 100.0);
    }
    EXPECT_LT(temperature, 50.0);
}

// unitReadsAtRetrieve counts the 220 reads the retrieval sends. The saved codes are 0 when no
// units were read.
struct UnitsCase {
    const char* name;
    int unitsLost; // the units replies lost from the page's showing on
    int unitReadsAtRetrieve;
    const char* supplyButton;
    const char* temperatureButton;
    bool supplyAndTemperaturePlotted;
    double savedPressureCode;
    double savedTemperatureCode;
};
// With one loss, the showing misses the units and the retrieval reads them. With two, both miss
// them, and the supply and temperature trends get no points and no unit.
const UnitsCase UnitsCases[] = {
    { "answered when shown", 0, 0, "Supply (kPa)", "Temp(\u00BAF)", true, 12, 33 },
    { "lost when shown, answered at Retrieve", 1, 1, "Supply (kPa)", "Temp(\u00BAF)", true, 12, 33 },
    { "lost when shown and at Retrieve", 2, 1, "Supply", "Temp", false, 0, 0 },
};

class TrendsUnitsAnswered : public TrendsPageTest, public ::testing::WithParamInterface<UnitsCase>
{
};

TEST_P(TrendsUnitsAnswered, TrendsRetrievedWithoutTheDevicesUnitsPlotNoSupplyOrTemperatureAndSaveNoUnit)
{
    const UnitsCase& c = GetParam();
    SCOPED_TRACE(c.name);
    showPage();
    device().respond(221, QByteArray("\x39\x21\x0C", 3)); // kPa, ºF
    SimTestHooks::faults(device()).inject(SimFault::NoResponse, c.unitsLost, 220);
    // Timers are stopped so that only the showing and the retrieval ask for the units, which the
    // fault count relies on.
    trends().StopTimers();
    trends().ActivatePage();
    if (c.unitsLost > 0) {
        // Shown without an answer: no unit at all, not the one an earlier read left.
        EXPECT_EQ(text(C::SupplyButton), QStringLiteral("Supply"));
        EXPECT_EQ(text(C::TemperatureButton), QStringLiteral("Temp"));
    }
    device().clearRequests();
    retrieve(30);
    click(C::StopButton);
    clock().advance(C::RowMs);
    EXPECT_EQ(count(220), c.unitReadsAtRetrieve);
    EXPECT_EQ(text(C::SupplyButton), QString::fromUtf8(c.supplyButton));
    EXPECT_EQ(text(C::TemperatureButton), QString::fromUtf8(c.temperatureButton));
    ASSERT_GT(channel(0, QStringLiteral("Position")).Count(), 0);
    EXPECT_EQ(channel(0, QStringLiteral("Supply")).Count() > 0, c.supplyAndTemperaturePlotted);
    EXPECT_EQ(channel(0, QStringLiteral("Temperature")).Count() > 0, c.supplyAndTemperaturePlotted);
    EXPECT_EQ(
        logTexts().contains(QStringLiteral("CTrends units not read: the supply and temperature trends get no points")),
        !c.supplyAndTemperaturePlotted);

    const QString path = tempPath(QStringLiteral("units.trd"));
    prompts().answerFile(path, QStringLiteral("Save Trends Results As"));
    click(C::SaveButton);
    Plot saved;
    saved.LoadDataFile(path);
    const IPlotChannelPtr units = saved.ChannelByName(QStringLiteral("ButtonSetting"));
    ASSERT_TRUE(units && units->Count() == 3);
    EXPECT_EQ(units->GetY(1), c.savedPressureCode);
    EXPECT_EQ(units->GetY(2), c.savedTemperatureCode);

    // Loaded again, the file says the same.
    prompts().answerFile(path, QStringLiteral("Open Trends Results"));
    click(C::LoadButton);
    EXPECT_EQ(text(C::SupplyButton), QString::fromUtf8(c.supplyButton));
    EXPECT_EQ(text(C::TemperatureButton), QString::fromUtf8(c.temperatureButton));

    const QString printed = printedReport(QStringLiteral("units.pdf"));
    EXPECT_TRUE(printed.contains(QStringLiteral("Supply Pressure"))) << printed.toStdString();
    // A report without units still prints the Supply Pressure label, but with no unit in brackets
    // after it.
    EXPECT_EQ(printed.contains(QStringLiteral("Supply Pressure(kPa)")), c.supplyAndTemperaturePlotted);
    EXPECT_EQ(printed.contains(QStringLiteral("Temperature(degF)")), c.supplyAndTemperaturePlotted);
    EXPECT_EQ(printed.contains(QStringLiteral("Supply Pressure(")), c.supplyAndTemperaturePlotted);
    // Faults and the file are cleared so that the next parameter starts unaffected.
    SimTestHooks::faults(device()).clear();
    QFile::remove(path);
}

// rowName turns each case's description into the test's name.
INSTANTIATE_TEST_SUITE_P(EachAnswer, TrendsUnitsAnswered, ::testing::ValuesIn(UnitsCases),
    [](const ::testing::TestParamInfo<UnitsCase>& info) { return rowName(info.param.name); });
