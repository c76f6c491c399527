// The run the data logger shows, finished or loaded, against the settings the
// user types for the next one: its report prints the run's own settings, and
// a new run is drawn as a strip chart over its own window.
#include "DataLoggerPageTest.h"
#include "ReportPictures.h"
#include "ReportTestSupport.h"
#include "RowName.h"

#include "ReportRecords.h"

#include "controls/PlotDataFile.h"

#include <QFile>
#include <QFileInfo>

#include <string>
#include <tuple>
#include <vector>

namespace
{

using L = CDataLogger;

class DataLoggerShownRunTest : public DataLoggerPageTest
{
protected:
    // A run of 3 s samples over one minute, run to its end.
    void runOneMinute()
    {
        choose("3", 1, "Minute(s)");
        click(L::StartButton);
        clock().advance(70000);
        ASSERT_FALSE(logger().logging());
        ASSERT_EQ(channel("Position").Count(), 21);
    }
    // The one-minute run saved, another run over it, then the file loaded back.
    // With `otherUnitsSaved` the run over it is in psi and ºC and saved, so
    // that the record holds other units than the file just before the Load;
    // the device is then set back to the units it had.
    void loadOneMinute(bool otherUnitsSaved = false)
    {
        runOneMinute();
        const QString file = tempPath("minute.lgr");
        prompts().answerFile(file, QStringLiteral("Save DataLogger Results As"));
        click(L::SaveButton);
        if (otherUnitsSaved) {
            const uint8_t temperature = data().Units.value().TemperatureUnit;
            const uint8_t pressure = data().Units.value().PressureUnit;
            ASSERT_NE(pressure, 6);
            ASSERT_NE(temperature, 32);
            writeUnits(32, 6);
            reenter();
            clock().advance(1000);
            choose("5", 2, "Minute(s)");
            click(L::StartButton);
            clock().advance(12000);
            click(L::StopButton);
            prompts().answerFile(tempPath("psi.lgr"), QStringLiteral("Save DataLogger Results As"));
            click(L::SaveButton);
            ASSERT_EQ(savedPoints(tempPath("psi.lgr"), "TestSettings").at(8), 6.0);
            writeUnits(temperature, pressure);
            reenter();
            clock().advance(1000);
        }
        choose("5", 2, "Minute(s)");
        click(L::StartButton);
        clock().advance(12000);
        click(L::StopButton);
        prompts().answerFile(file, QStringLiteral("Open DataLogger Results"));
        click(L::LoadButton);
        ASSERT_TRUE(logger().fileLoaded());
        ASSERT_EQ(channel("Position").Count(), 21);
    }
    QString print(const QString& pdf)
    {
        prompts().answerFile(pdf, QStringLiteral("Save Data Logger Report As"));
        prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
        click(L::PrintButton);
        return ReportTestSupport::pdfText(pdf).simplified();
    }
    // The clock's day and time from now on.
    void setNow(const QDateTime& now) { clock().setLocalStart(now.addMSecs(-clock().elapsedMs())); }
    // The points of a saved file's channel `name`.
    static std::vector<double> savedPoints(const QString& file, const char* name)
    {
        for (const PlotChannelData& channel : PlotDataFile::load(file)) {
            if (channel.name == QLatin1String(name))
                return channel.ys;
        }
        return {};
    }
    // The date the report printed last.
    QString printedDate()
    {
        const ReportDocument document = ReportPictures::reportOf(logger());
        const ReportPageItem* item = document.find(QStringLiteral("lblTestDateResult"));
        return item ? item->text : QStringLiteral("<no date field>");
    }
};

struct ShownRunCase {
    const char* what;
    const char* path;
    bool loaded;
    // Loaded over a record that holds other units than the file.
    bool overOtherUnits = false;
};
const ShownRunCase ShownRuns[] = {
    { "K90, a finished run", "Sim/K90/PV-101", false },
    { "K90, a loaded run", "Sim/K90/PV-101", true },
    { "K40, a finished run", "Sim/K40/PV-102", false },
    { "K40, a loaded run", "Sim/K40/PV-102", true },
};

TEST_F(DataLoggerShownRunTest, TheReportPrintsTheRunsOwnSettingsWhateverTheFieldsWereChangedToSince)
{
    for (const ShownRunCase& c : ShownRuns) {
        SCOPED_TRACE(c.what);
        showPage(c.path);
        if (c.loaded)
            loadOneMinute();
        else
            runOneMinute();
        // The next run's settings typed, and the page left and shown again,
        // which applies them.
        choose("10", 5, "Hour(s)");
        reenter();
        clock().advance(1000);

        const QString text = print(tempPath("shown.pdf"));
        const CDataLoggerReport& record = app().records().m_DataLoggerReport;
        EXPECT_EQ(record.m_strInterval.toQString(), QStringLiteral("3"));
        EXPECT_EQ(record.m_strDuration.toQString(), QStringLiteral("1"));
        EXPECT_EQ(record.m_strDurationUnit.toQString(), QStringLiteral("Minute(s)"));
        EXPECT_TRUE(text.contains(QStringLiteral("Duration: 1 Minute(s)"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Interval 3"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Hour(s)"))) << text.toStdString();
        EXPECT_TRUE(text.contains(
            QByteArray(c.path) == K40Path ? QStringLiteral("K40 positioner") : QStringLiteral("K90 positioner")))
            << text.toStdString();
        // The fields keep what was typed for the next run.
        EXPECT_EQ(logger().durationField()->value(), 5.0);
        EXPECT_EQ(combo(L::IntervalCombo).currentText(), QStringLiteral("10"));
        m_app.reset();
    }
}

enum class Change { DurationTyped, EveryFieldShownAgain, DeviceUnitsAndPorts };
struct ChangeCase {
    const char* what;
    Change change;
    // The next run's interval index, duration and unit index, the two
    // flags and unit codes; on the larger model, then on the smaller one,
    // which stays single-acting.
    std::vector<double> nextRun[2];
};
const ChangeCase Changes[] = {
    { "Duration 5 typed", Change::DurationTyped, { { 0, 5, 0, 1, 1, 7, 33 }, { 0, 5, 0, 1, 1, 7, 33 } } },
    { "every field changed, the page shown again", Change::EveryFieldShownAgain,
        { { 2, 5, 1, 1, 1, 7, 33 }, { 2, 5, 1, 1, 1, 7, 33 } } },
    { "the device in psi and ºC, double-acting, no sensors", Change::DeviceUnitsAndPorts,
        { { 0, 1, 0, 0, 0, 6, 32 }, { 0, 1, 0, 1, 0, 6, 32 } } },
};
// The runs on show, and a file loaded just after a run in psi and ºC was
// saved: the file's bar and ºF are what it keeps and is saved again with.
std::vector<ShownRunCase> shownRunsAndLoadsOverOtherUnits()
{
    std::vector<ShownRunCase> shownRuns(std::begin(ShownRuns), std::end(ShownRuns));
    shownRuns.push_back({ "K90, a loaded run over a record in other units", "Sim/K90/PV-101", true, true });
    shownRuns.push_back({ "K40, a loaded run over a record in other units", "Sim/K40/PV-102", true, true });
    return shownRuns;
}

class DataLoggerShownRunSavedAgain : public DataLoggerShownRunTest,
                                     public ::testing::WithParamInterface<std::tuple<ShownRunCase, ChangeCase>>
{
};

TEST_P(DataLoggerShownRunSavedAgain, ARunSavedAgainAfterItsFieldsOrTheDeviceChangedKeepsItsOwnRecordInFileAndReport)
{
    // A one-minute run at 3 s on 12/3/2024, in bar and ºF, single-acting
    // with pressure sensors; shown as it ended or loaded back from its file.
    // It is saved, something changes without a run, and it is saved again:
    // both files and both reports are the run's. A run started then takes
    // the fields and the device as they are.
    const ShownRunCase& c = std::get<0>(GetParam());
    const double model = QByteArray(c.path) == K40Path ? 6 : 5;
    const std::vector<double> recorded { 0, 1, 0, 12, 3, 2024, 1, 1, 7, 33, model };
    const ChangeCase& change = std::get<1>(GetParam());
    SCOPED_TRACE(std::string(c.what) + ", " + change.what);
    showPage(c.path);
    setNow(QDateTime(QDate(2024, 12, 3), QTime(10, 0)));
    setDoubleActing(false, c.path);
    setPressureSensor(true, c.path);
    writeUnits(33, 7);
    reenter();
    clock().advance(1000);
    QString first = tempPath("minute.lgr");
    if (c.loaded) {
        loadOneMinute(c.overOtherUnits);
    } else {
        runOneMinute();
        first = tempPath("first.lgr");
        prompts().answerFile(first, QStringLiteral("Save DataLogger Results As"));
        click(L::SaveButton);
    }
    const auto expectRunsReport = [this](const char* which) {
        DrawnPlotTexts drawn;
        const QString text = print(tempPath("report.pdf"));
        for (const char* printed : { "Interval 3", "Duration: 1 Minute(s)", "TestDate: 12/3/2024" })
            EXPECT_TRUE(text.contains(QString::fromUtf8(printed))) << which << ": " << text.toStdString();
        // The picture's pressures read in the run's bar, whatever unit
        // the device has been set to since.
        QStringList titles;
        for (const DrawnPlotTexts::Painting& painting : drawn.paintings())
            if (painting.texts.picture)
                for (const PlotPainter::DrawnText& title : painting.texts.axisTitles)
                    titles << title.text;
        EXPECT_TRUE(titles.contains(QStringLiteral("Pressure [bar]")))
            << which << ": " << titles.join(", ").toStdString();
        EXPECT_FALSE(titles.contains(QStringLiteral("Pressure [psi]"))) << which;
    };
    expectRunsReport("before the change");

    switch (change.change) {
    case Change::DurationTyped:
        logger().durationField()->setValue(5);
        break;
    case Change::EveryFieldShownAgain:
        choose("10", 5, "Hour(s)");
        reenter();
        clock().advance(1000);
        break;
    case Change::DeviceUnitsAndPorts:
        writeUnits(32, 6);
        setDoubleActing(true, c.path);
        setPressureSensor(false, c.path);
        reenter();
        clock().advance(1000);
        break;
    }
    const QString second = tempPath("second.lgr");
    ASSERT_TRUE(button(L::SaveButton).isEnabled());
    prompts().answerFile(second, QStringLiteral("Save DataLogger Results As"));
    click(L::SaveButton);
    EXPECT_EQ(savedPoints(first, "TestSettings"), recorded);
    EXPECT_EQ(savedPoints(second, "TestSettings"), recorded);
    EXPECT_EQ(savedPoints(second, "TagName"), savedPoints(first, "TagName"));
    EXPECT_EQ(savedPoints(second, "Position").size(), 21u);
    expectRunsReport("after the change");
    // The second file loads back as the run, in the run's units.
    prompts().answerFile(second, QStringLiteral("Open DataLogger Results"));
    click(L::LoadButton);
    ASSERT_TRUE(logger().fileLoaded());
    EXPECT_EQ(combo(L::IntervalCombo).currentText(), QStringLiteral("3"));
    EXPECT_EQ(combo(L::UnitsCombo).currentText(), QStringLiteral("Minute(s)"));
    EXPECT_EQ(logger().durationField()->value(), 1.0);
    EXPECT_EQ(yAxis("Pressure").GetTitle(), QStringLiteral("Pressure [bar]"));
    EXPECT_EQ(yAxis("Temperature").GetTitle(), QStringLiteral("Temperature [\u00BAF]"));
    expectRunsReport("the second file loaded");

    // The next run takes the fields and the device as they are now.
    if (change.change == Change::DurationTyped)
        logger().durationField()->setValue(5);
    if (change.change == Change::EveryFieldShownAgain)
        choose("10", 5, "Hour(s)");
    click(L::StartButton);
    clock().advance(25000);
    click(L::StopButton);
    const QString next = tempPath("next.lgr");
    prompts().answerFile(next, QStringLiteral("Save DataLogger Results As"));
    click(L::SaveButton);
    const std::vector<double> saved = savedPoints(next, "TestSettings");
    ASSERT_EQ(saved.size(), 11u);
    const std::vector<double>& n = change.nextRun[model == 6 ? 1 : 0];
    EXPECT_EQ((std::vector<double> { saved[0], saved[1], saved[2], saved[6], saved[7], saved[8], saved[9] }), n);
    EXPECT_EQ(prompts().pendingAnswers(), 0);
}

// "K40_loaded_over_other_units_every_field_shown_again"
std::string savedAgainName(const ::testing::TestParamInfo<std::tuple<ShownRunCase, ChangeCase>>& info)
{
    const auto& [c, change] = info.param;
    const char* const changes[] = { "duration typed", "every field shown again", "device units and ports" };
    return rowName(QString::fromLatin1(c.path).section(QLatin1Char('/'), 1, 1).toStdString()
        + (c.loaded ? " loaded" : " finished") + (c.overOtherUnits ? " over other units " : " ")
        + changes[int(change.change)]);
}

INSTANTIATE_TEST_SUITE_P(EachShownRun, DataLoggerShownRunSavedAgain,
    ::testing::Combine(::testing::ValuesIn(shownRunsAndLoadsOverOtherUnits()), ::testing::ValuesIn(Changes)),
    savedAgainName);

TEST_F(DataLoggerShownRunTest, TheReportIsDatedByTheDayItsRunStartedOrTheDateItsFileKeeps)
{
    for (const char* path : { K90Path, K40Path }) {
        SCOPED_TRACE(path);
        showPage(path);
        // Nothing shown yet: no report of it, not even an undated one.
        prompts().answerMessage(
            Prompts::IdOk, QStringLiteral("There is no result to print. Run the test or load a file first."));
        click(L::PrintButton);
        EXPECT_FALSE(QFileInfo::exists(tempPath("nothing.pdf")));

        // A one-minute run started half a minute before midnight: it ends on
        // 12/4/2024 and is printed a week later, and is still the run of 12/3/2024.
        setNow(QDateTime(QDate(2024, 12, 3), QTime(23, 59, 30)));
        runOneMinute();
        setNow(QDateTime(QDate(2024, 12, 11), QTime(9, 30)));
        QString text = print(tempPath("run.pdf"));
        EXPECT_EQ(printedDate(), QStringLiteral("12/3/2024"));
        EXPECT_TRUE(text.contains(QStringLiteral("TestDate: 12/3/2024"))) << text.toStdString();
        const QString file = tempPath("december.lgr");
        prompts().answerFile(file, QStringLiteral("Save DataLogger Results As"));
        click(L::SaveButton);

        // Another run on another day, then the file loaded: the file's date.
        setNow(QDateTime(QDate(2025, 6, 20), QTime(14, 0)));
        runOneMinute();
        print(tempPath("june.pdf"));
        EXPECT_EQ(printedDate(), QStringLiteral("6/20/2025"));
        prompts().answerFile(file, QStringLiteral("Open DataLogger Results"));
        click(L::LoadButton);
        ASSERT_TRUE(logger().fileLoaded());
        text = print(tempPath("file.pdf"));
        EXPECT_EQ(printedDate(), QStringLiteral("12/3/2024"));
        EXPECT_TRUE(text.contains(QStringLiteral("TestDate: 12/3/2024"))) << text.toStdString();
        EXPECT_EQ(prompts().pendingAnswers(), 0);
        m_app.reset();
        SimTestHooks::reset();
    }
}

TEST_F(DataLoggerShownRunTest, ARunStartedAfterAShownRunIsAStripChartOverItsOwnWindow)
{
    for (const ShownRunCase& c : ShownRuns) {
        SCOPED_TRACE(c.what);
        showPage(c.path);
        if (c.loaded)
            loadOneMinute();
        else
            runOneMinute();
        // The run shown fits its axes: from 0 past its last sample at 60 s to 70 s.
        ASSERT_EQ(logger().plot()->XAxis(0)->GetMax(), 70.0);

        choose("3", 2, "Minute(s)");
        click(L::StartButton);
        clock().advance(10000);
        ASSERT_TRUE(logger().logging());
        ASSERT_EQ(xs("Position"), (std::vector<double> { 0, 3, 6 }));
        // The window of two minutes, not the three samples in: the time axis
        // stands still while the samples walk across it.
        const PlotAxis& time = *logger().plot()->XAxis(0);
        EXPECT_EQ(time.GetMin(), 0.0);
        EXPECT_EQ(time.GetMax(), 120.0);
        EXPECT_EQ(yAxis("Percent").GetMin(), -15.0);
        EXPECT_EQ(yAxis("Percent").GetMax(), 115.0);
        clock().advance(30000);
        EXPECT_EQ(time.GetMin(), 0.0);
        EXPECT_EQ(time.GetMax(), 120.0);
        click(L::StopButton);
        m_app.reset();
    }
}

TEST_F(DataLoggerShownRunTest, WhetherAFileIsShownDecidesSavePrintAndTheAxesAlikeWhateverCameBefore)
{
    // Each model's page with a file the other model recorded under another
    // tag: shown after a run, and again once the page is left and shown
    // again, Save writes the file again as it came and the report is the
    // file's; a run started over it is a strip chart of the connected
    // device, saved and printed as its own.
    struct Model {
        const char* path;
        const char* ownTag;
        const char* fileFrom;
        const char* ownPositioner;
        const char* filePositioner;
        double ownModelCode;
    };
    const Model models[] = {
        { K90Path, "PV-101", "Sim/K40/PV-301", "K90 positioner", "K40 positioner", 5 },
        { K40Path, "PV-102", "Sim/K90/PV-301", "K40 positioner", "K90 positioner", 6 },
    };
    for (const Model& m : models) {
        SCOPED_TRACE(m.path);
        const QString file = tempPath("other.lgr");
        showPage(m.fileFrom);
        runOneMinute();
        prompts().answerFile(file, QStringLiteral("Save DataLogger Results As"));
        click(L::SaveButton);
        m_app.reset();
        SimTestHooks::reset();

        showPage(m.path);
        const QString ownTag = QString::fromLatin1(m.ownTag);
        choose("5", 1, "Minute(s)");
        click(L::StartButton);
        clock().advance(20000);
        click(L::StopButton);
        prompts().answerFile(file, QStringLiteral("Open DataLogger Results"));
        click(L::LoadButton);
        for (const char* when : { "after the Load", "the file shown again" }) {
            SCOPED_TRACE(when);
            EXPECT_TRUE(logger().fileLoaded());
            EXPECT_TRUE(button(L::SaveButton).isEnabled());
            const QString again = tempPath("again.lgr");
            prompts().answerFile(again, QStringLiteral("Save DataLogger Results As"));
            click(L::SaveButton);
            EXPECT_EQ(savedPoints(again, "TagName"), savedPoints(file, "TagName"));
            EXPECT_EQ(savedPoints(again, "TestSettings"), savedPoints(file, "TestSettings"));
            EXPECT_EQ(savedPoints(again, "TestSettings").back(), QByteArray(m.path) == K90Path ? 6.0 : 5.0);
            const QString text = print(tempPath("file.pdf"));
            EXPECT_TRUE(text.contains(QStringLiteral("DEVICE TAG ID: PV-301"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QString::fromLatin1(m.filePositioner))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("Interval 3"))) << text.toStdString();
            // Printing a file leaves the connected device's tag as it is.
            EXPECT_EQ(data().Identity.value().Tag.trimmed(), ownTag);
            // The samples set the axes: from 0 past the last one at 60 s to 70 s.
            EXPECT_EQ(logger().plot()->XAxis(0)->GetMax(), 70.0);
            reenter();
            clock().advance(1000);
        }

        // A run over the file: a strip chart over its two minutes.
        choose("3", 2, "Minute(s)");
        click(L::StartButton);
        EXPECT_FALSE(logger().fileLoaded());
        clock().advance(10000);
        EXPECT_EQ(xs("Position"), (std::vector<double> { 0, 3, 6 }));
        EXPECT_EQ(logger().plot()->XAxis(0)->GetMin(), 0.0);
        EXPECT_EQ(logger().plot()->XAxis(0)->GetMax(), 120.0);
        EXPECT_EQ(yAxis("Percent").GetMin(), -15.0);
        EXPECT_EQ(yAxis("Percent").GetMax(), 115.0);
        click(L::StopButton);
        EXPECT_TRUE(button(L::SaveButton).isEnabled());
        const QString saved = tempPath("own.lgr");
        prompts().answerFile(saved, QStringLiteral("Save DataLogger Results As"));
        click(L::SaveButton);
        EXPECT_TRUE(QFile::exists(saved));
        const std::vector<double> settings = ys("TestSettings");
        ASSERT_EQ(settings.size(), 11u);
        EXPECT_EQ(settings.front(), 0.0) << "interval index";
        EXPECT_EQ(settings[1], 2.0) << "duration";
        EXPECT_EQ(settings.back(), m.ownModelCode);
        QString tag;
        for (double code : ys("TagName"))
            tag += QChar(int(code));
        EXPECT_EQ(tag.trimmed(), ownTag);
        const QString text = print(tempPath("own.pdf"));
        EXPECT_TRUE(text.contains(QStringLiteral("DEVICE TAG ID: ") + ownTag)) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromLatin1(m.ownPositioner))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("PV-301"))) << text.toStdString();
        m_app.reset();
        SimTestHooks::reset();
    }
}

} // namespace
