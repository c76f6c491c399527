// The ramp compare record: the 69 channels of the compare plot and the 26 of
// the scratch plot, the four compare views and their port 2 rule, the two
// loaders with their settings question, units and refusals.
#include "FileOpenFailureText.h"
#include "SwTest.h"

#include "core/PlotChannelHelpers.h"
#include "core/PlotConfiguration.h"
#include "ramp/CRampCompareReport.h"
#include "ramp/CRampReport.h"
#include "ramp/RampCompare.h"
#include "ramp/RampTestChannels.h"
#include "step/CStepTestReport.h"

#include <QFile>
#include <QWidget>

#include <functional>
#include <set>
#include <string>

namespace
{

// How a ramp test file to compare was recorded.
struct FileSpec {
    // Most tests use these defaults for file 1 and change only the fields they study, so a second
    // file differing in one field shows what that field does.
    const char* tag = "FV-9";
    const char* start = "10";
    const char* stop = "90";
    const char* hold = "3";
    const char* duration = "45";
    // Files saved with 0 load their three spring values as " - " and copy no friction or thrust.
    uint8_t biDirectional = 1;
    uint8_t singleActing = 0;
    uint8_t sensors = 1;
    // With 7 and 47, a loaded file shows bar, kg/in., in. and sq.in as its unit texts.
    uint8_t pressureUnit = 7;
    uint8_t lengthUnit = 47;
    const char* actuatorSize = "50";
    const char* strokeLength = "1.5";
    const char* springInitial = "3.25";
    const char* springFinal = "12.5";
    const char* springRate = "40";
    int points = 100; // of every signal
    double offset = 0.0; // added to every y
};

// m_compare gets the record's 69 compare channels and m_scratch the 26 channels of a single ramp
// file, and both are passed to the loaders. After file 2 loads, the scratch plot's pressure axis
// carries file 2's unit while the compare plot keeps file 1's.
class RampCompareTest : public SwTest
{
protected:
    void SetUp() override
    {
        SwTest::SetUp();
        // Files saved during the test carry this clock's date, which the loaders read back as the
        // test date; clock().pass moves it later.
        clock().setLocalStart(QDateTime(QDate(2025, 6, 7), QTime(14, 7, 0)));
        // Each plot is configured before the record adds its channels to it.
        ConfigureRampPlotControl(compare());
        m_record.SetupDestPlotChannels(compare());
        ConfigureRampPlotControl(scratch());
        m_record.SetupSrcPlotChannels(scratch());
    }

    IXYPlotPtr compare() { return IXYPlotPtr(&m_compare); }
    IXYPlotPtr scratch() { return IXYPlotPtr(&m_scratch); }

    // A ramp test file saved by the ramp record.
    QString rampFile(const QString& name, const FileSpec& spec)
    {
        XYPlot source;
        CRampReport record;
        ConfigureRampPlotControl(IXYPlotPtr(&source));
        record.SetupRampPlotChannels(IXYPlotPtr(&source));
        for (const char* channel : RampTestChannels::SignalsInHidingOrder)
            for (int k = 0; k < spec.points; ++k)
                source.ChannelByName(QString::fromLatin1(channel))->AddXY(k * 0.5, k * 1.0 + spec.offset);
        record.m_strTag = AutoString(spec.tag);
        record.m_strStartPosition = AutoString(spec.start);
        record.m_strStopPosition = AutoString(spec.stop);
        record.m_strHoldTime = AutoString(spec.hold);
        record.m_strTestDuration = AutoString(spec.duration);
        record.m_bBiDirectional = spec.biDirectional;
        record.m_bSingleActing = spec.singleActing;
        record.m_bPressureSensor = spec.sensors;
        record.m_nPressureUnit = spec.pressureUnit;
        record.m_nLengthUnit = spec.lengthUnit;
        record.m_strActuatorSize = AutoString(spec.actuatorSize);
        record.m_strStrokeLength = AutoString(spec.strokeLength);
        record.m_strSpringInitial = AutoString(spec.springInitial);
        record.m_strSpringFinal = AutoString(spec.springFinal);
        record.m_strSpringRate = AutoString(spec.springRate);
        const QString path = tempPath(name);
        prompts().answerFile(path, QStringLiteral("Save Ramp Test Results As"));
        record.SaveRamp(IXYPlotPtr(&source));
        return path;
    }

    // Answers the open dialog with path and, when box is given, queues OK for a message of that
    // text. LoadFile_1 is given no page, and its boxes have no owner.
    bool load1(const QString& path, std::optional<QString> box = std::nullopt)
    {
        prompts().answerFile(path, QStringLiteral("Open Ramp Test Results"));
        if (box)
            prompts().answerMessage(Prompts::IdOk, box);
        return m_record.LoadFile_1(scratch(), compare(), m_header);
    }
    // answer, when given, is queued for the next message with the optional text. It serves both
    // the settings question (OK or Cancel) and the refusal boxes; LoadFile_2 gets the page as
    // owner for its question.
    bool load2(const QString& path, std::optional<int> answer = std::nullopt, std::optional<QString> box = std::nullopt)
    {
        prompts().answerFile(path, QStringLiteral("Open Ramp Test Results"));
        if (answer)
            prompts().answerMessage(*answer, box);
        return m_record.LoadFile_2(scratch(), compare(), &m_page, m_header);
    }

    // Names of the visible compare channels, kept in a set so order does not count.
    std::set<std::string> shown() const
    {
        std::set<std::string> names;
        for (const PlotChannel* channel : m_compare.channels())
            if (channel->GetVisible())
                names.insert(channel->GetName().toStdString());
        return names;
    }
    // An axis counts only when both it and its title are visible; the x or y prefix keeps an x
    // axis named Position apart from the y axis of that name.
    std::set<std::string> shownAxes() const
    {
        std::set<std::string> names;
        for (const PlotAxis* axis : m_compare.xAxes())
            if (axis->GetVisible() && axis->GetTitleVisible())
                names.insert("x " + axis->GetName().toStdString());
        for (const PlotAxis* axis : m_compare.yAxes())
            if (axis->GetVisible() && axis->GetTitleVisible())
                names.insert("y " + axis->GetName().toStdString());
        return names;
    }
    IXYPlotChannelPtr channel(const char* name) { return m_compare.ChannelByName(QString::fromLatin1(name)); }

    // Every point of every channel of the compare plot.
    std::vector<std::pair<std::string, std::vector<double>>> content() const
    {
        // Name and y values of every compare channel in channel order, compared whole to show that
        // a refused load changed nothing.
        std::vector<std::pair<std::string, std::vector<double>>> all;
        for (const PlotChannel* c : m_compare.channels())
            all.emplace_back(c->GetName().toStdString(), c->data().ys);
        return all;
    }

    XYPlot m_compare;
    XYPlot m_scratch;
    QWidget m_page;
    CRampCompareReport m_record;
    CReportHeader m_header; // model code 5
};

TEST_F(RampCompareTest, SetupMakesTheSixtyNineChannelsEmptyAndHiddenAlsoTheSecondTime)
{
    // A point added before the second setup must be gone afterwards.
    m_compare.ChannelByName(QStringLiteral("Position"))->AddXY(1, 2);
    m_record.SetupDestPlotChannels(compare());
    // Each of the 69 channels takes its name from RampCompare::Rows in row order and must be
    // empty, hidden and out of the legend; no default Channel name may be left.
    ASSERT_EQ(m_compare.ChannelCount(), 69);
    std::set<std::string> names;
    for (int k = 0; k < 69; ++k) {
        const RampCompare::ChannelRow& row = RampCompare::Rows[size_t(k)];
        const IXYPlotChannelPtr c = m_compare.Channel(k);
        EXPECT_EQ(c->GetName(), QString::fromLatin1(row.name)) << k;
        EXPECT_FALSE(c->GetName().startsWith(QStringLiteral("Channel"))) << k;
        EXPECT_EQ(c->Count(), 0) << k;
        EXPECT_FALSE(c->GetVisible()) << k;
        EXPECT_FALSE(c->GetLegendVisible()) << k;
        names.insert(row.name);
    }
    // The names are distinct, and HidingOrder must hold exactly the same set, so hiding in that
    // order reaches every channel.
    EXPECT_EQ(names.size(), 69u);
    std::set<std::string> hidingOrder(RampCompare::HidingOrder.begin(), RampCompare::HidingOrder.end());
    EXPECT_EQ(hidingOrder, names);
    // One row checked in full: title, colour, both axis names and marker style.
    const IXYPlotChannelPtr close2 = channel("Port2vCmdClose2");
    EXPECT_EQ(close2->GetTitle(), QStringLiteral("Port 2 Pressure(closing) 2"));
    EXPECT_EQ(close2->GetColor(), 0x000080u);
    EXPECT_EQ(close2->GetXAxisName(), QStringLiteral("Command"));
    EXPECT_EQ(close2->GetYAxisName(), QStringLiteral("Pressure"));
    EXPECT_EQ(close2->GetMarkerStyle(), ChannelStyle::Square);
    const IXYPlotChannelPtr relay = channel("ILPOSDiff");
    EXPECT_EQ(relay->GetTitle(), QStringLiteral("Pilot Relay Position Delta (2 - 1)"));
    EXPECT_EQ(relay->GetMarkerStyle(), ChannelStyle::Triangle);
    // Two similar names with different titles, so a swapped row shows.
    EXPECT_EQ(channel("PvPPort1_2_2")->GetTitle(), QStringLiteral("Port 1 Pressure(closing) 2"));
    EXPECT_EQ(channel("PvPPort12")->GetTitle(), QStringLiteral("Port 1 Pressure(opening) 2"));
    EXPECT_EQ(channel("ThrustOpenDiff")->GetTitle(), QStringLiteral("Thrust (opening) Delta (2 - 1)"));
    EXPECT_FALSE(channel("Position")->GetMarkersVisible());
    // After setup, no axis shows a title.
    EXPECT_TRUE(shownAxes().empty());
    // The scratch plot has the ramp file's channels, also when set up twice.
    m_record.SetupSrcPlotChannels(scratch());
    EXPECT_EQ(m_scratch.ChannelCount(), 26);
    // The scratch plot includes TagName, the channel a ramp file keeps its tag in.
    EXPECT_TRUE(m_scratch.ChannelByName(QStringLiteral("TagName")));
}

TEST_F(RampCompareTest, ViewsShowBothFilesAndThePortTwoChannelsTheModelAndFlagsAllow)
{
    // Picks the names containing Port2, the names the cases expect to differ.
    const auto port2Names = [](const std::set<std::string>& names) {
        std::set<std::string> port2;
        for (const std::string& name : names)
            if (name.find("Port2") != std::string::npos)
                port2.insert(name);
        return port2;
    };
    struct Case {
        const char* what;
        int model;
        uint8_t single1, single2;
        std::set<std::string> rampPort2;
    };
    // Model 5 with two double acting files shows each file's port 2 and their difference. A single
    // acting file hides its own port 2 and the difference, and model 6 shows none.
    const Case cases[] = {
        { "both double acting, larger model", 5, 0, 0, { "Port2", "Port2_2", "Port2Diff" } },
        { "file 1 single acting", 5, 1, 0, { "Port2_2" } },
        { "file 2 single acting", 5, 0, 1, { "Port2" } },
        { "both single acting", 5, 1, 1, {} },
        { "smaller model", 6, 0, 0, {} },
    };
    // Both files loaded: without file 2 only file 1's channels show.
    m_record.m_strFileName2 = AutoString("/data/two.rmp");
    for (const Case& c : cases) {
        // The header's model code, together with the single acting flags, decides which port 2
        // channels show.
        m_header.m_byModel = uint8_t(c.model);
        m_record.m_bSingleActing1 = c.single1;
        m_record.m_bSingleActing2 = c.single2;
        // The direction flags play no part in the compare views.
        m_record.m_bBiDirectional1 = 0;
        m_record.m_bBiDirectional2 = 0;
        m_record.SetRampView(compare(), m_header);
        const std::set<std::string> ramp = shown();
        EXPECT_EQ(port2Names(ramp), c.rampPort2) << c.what;
        // The ramp view shows 15 channels besides the port 2 ones, e.g. 18 in the first case.
        EXPECT_EQ(ramp.size(), 15 + c.rampPort2.size()) << c.what;
        EXPECT_TRUE(ramp.count("Port1_2") && ramp.count("Port1Diff") && ramp.count("ILPOSDiff")) << c.what;
        EXPECT_EQ(shownAxes(), (std::set<std::string> { "x Time", "y Position", "y Pressure" })) << c.what;
        EXPECT_EQ(m_compare.GetTitle(), QStringLiteral("Ramp Test"));

        m_record.SetPressureVPosView(compare(), m_header);
        const std::set<std::string> pressure = shown();
        // Six channels besides any port 2 ones; each file's port 2 pressure against position shows
        // only when that file is double acting on model 5.
        EXPECT_EQ(pressure.size(), 6 + port2Names(pressure).size()) << c.what;
        EXPECT_EQ(port2Names(pressure).count("PvPPort2"), c.single1 == 0 && c.model == 5 ? 1u : 0u) << c.what;
        EXPECT_EQ(port2Names(pressure).count("PvPPort2_2_2"), c.single2 == 0 && c.model == 5 ? 1u : 0u) << c.what;
        EXPECT_EQ(shownAxes(), (std::set<std::string> { "x Position", "y Pressure" })) << c.what;

        m_record.SetSigVCommandView(compare(), m_header);
        const std::set<std::string> command = shown();
        EXPECT_TRUE(command.count("PosnvCmdClose2") && command.count("Port1vCmdCloseDiff")) << c.what;
        // In the command view, the opening port 2 difference follows file 2's flag alone, while
        // the ramp view's Port2Diff needs both files double acting.
        EXPECT_EQ(port2Names(command).count("Port2vCmdOpen"), c.single1 == 0 && c.model == 5 ? 1u : 0u) << c.what;
        EXPECT_EQ(port2Names(command).count("Port2vCmdOpen2"), c.single2 == 0 && c.model == 5 ? 1u : 0u) << c.what;
        EXPECT_EQ(port2Names(command).count("Port2vCmdOpenDiff"), c.single2 == 0 && c.model == 5 ? 1u : 0u) << c.what;
        EXPECT_EQ(shownAxes(), (std::set<std::string> { "x Command", "y Position", "y Pressure" })) << c.what;

        // The friction view takes no header, so it shows the same nine channels in every case.
        m_record.SetFrictionView(compare());
        EXPECT_EQ(shown(),
            (std::set<std::string> { "Friction", "ThrustOpen", "ThrustClose", "Friction2", "ThrustOpen2",
                "ThrustClose2", "FrictionDiff", "ThrustOpenDiff", "ThrustCloseDiff" }))
            << c.what;
        EXPECT_EQ(shownAxes(), (std::set<std::string> { "x Position", "y FrictionY" })) << c.what;
        EXPECT_EQ(m_compare.GetTitle(), QStringLiteral("Friction & Thrust Vs Position"));
    }
    // Reset hides every channel and every axis title.
    m_record.ResetRampComparePlot(compare());
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(shownAxes().empty());
}

TEST_F(RampCompareTest, FileOneStartsANewComparisonWithItsSettingsSpringsAndSignals)
{
    // Values of an earlier comparison's file 2, which loading file 1 must clear.
    m_record.m_strTag2 = AutoString("OLD");
    m_record.m_strSpringRate2 = AutoString("9.00");
    m_record.m_strFileName2 = AutoString("/old.rmp");
    const QString path = rampFile(QStringLiteral("one.rmp"), FileSpec {});
    ASSERT_TRUE(load1(path));
    // The last prompt is this load's dialog: an open, not a save, filtered to .rmp files.
    const auto& dialog = prompts().records().back().dialog;
    EXPECT_EQ(dialog.filter, QStringLiteral("(*.rmp)|*.rmp|"));
    EXPECT_FALSE(dialog.save);
    EXPECT_EQ(m_record.m_strTag1.toQString(), QStringLiteral("FV-9"));
    EXPECT_EQ(m_record.m_strTestDate1.toQString(), QStringLiteral("6/7/2025"));
    EXPECT_EQ(m_record.m_strFileName1.toQString(), path);
    EXPECT_EQ(m_record.m_strStartPosition1.toQString(), QStringLiteral("10"));
    EXPECT_EQ(m_record.m_strStopPosition1.toQString(), QStringLiteral("90"));
    EXPECT_EQ(m_record.m_strHoldTime1.toQString(), QStringLiteral("3"));
    EXPECT_EQ(m_record.m_strTestDuration1.toQString(), QStringLiteral("45"));
    // Sizes and springs read back with two decimals, e.g. a saved 50 reads 50.00 and 1.5 reads
    // 1.50, while positions and times keep their short text.
    EXPECT_EQ(m_record.m_strActuatorSize1.toQString(), QStringLiteral("50.00"));
    EXPECT_EQ(m_record.m_strStrokeLength1.toQString(), QStringLiteral("1.50"));
    EXPECT_EQ(m_record.m_strSpringInitial1.toQString(), QStringLiteral("3.25"));
    EXPECT_EQ(m_record.m_strSpringFinal1.toQString(), QStringLiteral("12.50"));
    EXPECT_EQ(m_record.m_strSpringRate1.toQString(), QStringLiteral("40.00"));
    EXPECT_EQ(m_record.m_strSpringPressureUnit.toQString(), QStringLiteral("bar"));
    EXPECT_EQ(m_record.m_strSpringRateUnit.toQString(), QStringLiteral("kg/in."));
    EXPECT_EQ(m_record.m_strActuatorSizeUnit.toQString(), QStringLiteral("sq.in"));
    EXPECT_EQ(m_record.m_bShowPressure1, 1);
    // File 2's values of an earlier comparison are gone.
    EXPECT_EQ(m_record.m_strTag2.toQString(), QString());
    EXPECT_EQ(m_record.m_strFileName2.toQString(), QString());
    EXPECT_EQ(m_record.m_strSpringRate2.toQString(), QString());
    // After clearing, file 2's start position reads 0.0 rather than an empty text.
    EXPECT_EQ(m_record.m_strStartPosition2.toQString(), QStringLiteral("0.0"));
    EXPECT_EQ(channel("Position")->Count(), 100);
    EXPECT_EQ(channel("Friction")->Count(), 100);
    EXPECT_EQ(channel("Position2")->Count(), 0);
    // The pressure axis title carries file 1's unit text followed by a space.
    EXPECT_EQ(m_compare.YAxisByName(QStringLiteral("Pressure"))->GetTitle(), QStringLiteral("Pressure [bar ]"));
    EXPECT_EQ(m_compare.GetTitle(), QStringLiteral("Ramp Test"));
    EXPECT_TRUE(shown().count("Position") && shown().count("Port2"));

    // A one-way file: no spring values, no friction or thrust copied.
    FileSpec oneWay;
    // Only the direction flag differs from the defaults.
    oneWay.biDirectional = 0;
    ASSERT_TRUE(load1(rampFile(QStringLiteral("oneway.rmp"), oneWay)));
    for (const AutoString* spring :
        { &m_record.m_strSpringInitial1, &m_record.m_strSpringFinal1, &m_record.m_strSpringRate1 })
        EXPECT_EQ(spring->toQString(), QStringLiteral(" - "));
    // Friction and thrust stay empty while Position still gets its 100 points.
    EXPECT_EQ(channel("Friction")->Count(), 0);
    EXPECT_EQ(channel("ThrustOpen")->Count(), 0);
    EXPECT_EQ(channel("Position")->Count(), 100);
}

TEST_F(RampCompareTest, ASpringSavedWithoutAValueComparesWithoutOneAndAnOlderFilesZeroAsZero)
{
    // Saved both ways with no spring found: each field as it was shown.
    FileSpec none;
    // Three ways a missing spring may have been saved: " - ", empty and "-"; all three load as " -
    // ".
    none.springInitial = " - ";
    none.springFinal = "";
    none.springRate = "-";
    // Nor an actuator size or stroke length the device gave the run.
    none.actuatorSize = " - ";
    none.strokeLength = " - ";
    ASSERT_TRUE(load1(rampFile(QStringLiteral("nospring.rmp"), none)));
    for (const AutoString* spring : { &m_record.m_strSpringInitial1, &m_record.m_strSpringFinal1,
             &m_record.m_strSpringRate1, &m_record.m_strActuatorSize1, &m_record.m_strStrokeLength1 })
        EXPECT_EQ(spring->toQString(), QStringLiteral(" - "));

    // A file of the eighteen settings kept before: its 0 is a measured 0.
    FileSpec zero;
    zero.springInitial = "0";
    zero.actuatorSize = "0";
    // The file is saved in the current layout and then rewritten in the older one.
    const QString older = rampFile(QStringLiteral("older.rmp"), zero);
    {
        XYPlot file;
        file.LoadDataFile(older);
        const IXYPlotChannelPtr settings = file.ChannelByName(QStringLiteral("TestSettings"));
        // A current file keeps 19 settings, the last one 0 here.
        ASSERT_EQ(settings->Count(), 19);
        EXPECT_EQ(settings->GetY(18), 0.0);
        std::vector<double> ys;
        // Only the first 18 settings are put back, with x re-indexed 0 to 17, and the file is
        // saved over itself.
        for (int k = 0; k < 18; ++k)
            ys.push_back(settings->GetY(k));
        settings->Clear();
        for (size_t k = 0; k < ys.size(); ++k)
            settings->AddXY(double(k), ys[k]);
        file.SaveDataFile(older);
    }
    ASSERT_TRUE(load1(older));
    // In the older file a saved 0 reads 0.00, not " - ", and the other values read as usual.
    EXPECT_EQ(m_record.m_strSpringInitial1.toQString(), QStringLiteral("0.00"));
    EXPECT_EQ(m_record.m_strSpringRate1.toQString(), QStringLiteral("40.00"));
    EXPECT_EQ(m_record.m_strActuatorSize1.toQString(), QStringLiteral("0.00"));
    EXPECT_EQ(m_record.m_strStrokeLength1.toQString(), QStringLiteral("1.50"));
}

// Each axis of a view holds the points it shows with room at both ends and
// ends on a round label, whatever range it had. File 1's signals run from 10
// to 109 over 0 to 49.5 (time, position or command); file 2's lie 5 higher,
// their differences, file 2 less file 1, at 5. Worked out: time from 0 to 49.5 + 4 % to the next
// 10 s; percent axes keep the stroke, 0 to 100, at each end the points lie
// inside with room (4 % of what they hold), else go beyond that room to the
// next tenth (two files: 128.5 over 10 is more than twelve labels, so steps
// of 20); a command or position from 0 to 49.5 goes from -10 to the kept 100;
// pressure and force from their kept zero while they lie above it with room,
// else, like their tops, to the round step beyond (force 10 to 109: steps of
// 20 to 120; the differences at 5 still lie above zero with room).
TEST_F(RampCompareTest, EachAxisHoldsTheShownPointsWithRoomOnRoundLabels)
{
    // The three views whose axes are checked; the pressure view is left out.
    enum View { Ramp, Command, Friction };
    struct Case {
        int files;
        View view;
        bool x;
        const char* axis;
        double min;
        double max;
    };
    // Worked example: time runs 0 to 49.5, plus 4 % is 51.48, so the top is the next 10 s, 60.
    // Force of one file runs 10 to 109, plus 4 % of its 99 span is 112.96, which on steps of 20
    // gives 120.
    const Case cases[] = {
        { 1, Ramp, true, "Time", 0, 60 },
        { 1, Ramp, false, "Position", 0, 120 },
        { 1, Ramp, false, "Pressure", 0, 120 },
        { 1, Command, true, "Command", -10, 100 },
        { 1, Command, false, "Position", 0, 120 },
        { 1, Command, false, "Pressure", 0, 120 },
        { 1, Friction, true, "Position", -10, 100 },
        { 1, Friction, false, "FrictionY", 0, 120 },
        { 2, Ramp, true, "Time", 0, 60 },
        { 2, Ramp, false, "Position", 0, 120 },
        { 2, Ramp, false, "Pressure", 0, 120 },
        { 2, Command, true, "Command", -10, 100 },
        { 2, Friction, false, "FrictionY", 0, 120 },
    };
    FileSpec first;
    first.offset = 10.0;
    FileSpec second = first;
    second.offset = 15.0;
    // load1 starts a new comparison on each pass, clearing any file 2 left from before.
    for (int files : { 1, 2 }) {
        ASSERT_TRUE(load1(rampFile(QStringLiteral("one.rmp"), first)));
        if (files == 2) {
            ASSERT_TRUE(load2(rampFile(QStringLiteral("two.rmp"), second)));
        }
        for (View view : { Ramp, Command, Friction }) {
            // Every x axis is set to -50 first, so a view must set the minimum itself rather than
            // keep an earlier one.
            for (PlotAxis* axis : m_compare.xAxes())
                axis->SetMin(-50);
            if (view == Ramp)
                m_record.SetRampView(compare(), m_header);
            else if (view == Command)
                m_record.SetSigVCommandView(compare(), m_header);
            else
                m_record.SetFrictionView(compare());
            // Only the cases for this file count and view are checked.
            for (const Case& c : cases) {
                if (c.files != files || c.view != view)
                    continue;
                const QString name = QString::fromLatin1(c.axis);
                const IPlotAxisPtr axis = c.x ? m_compare.XAxisByName(name) : m_compare.YAxisByName(name);
                EXPECT_DOUBLE_EQ(axis->GetMin(), c.min) << files << " files, view " << view << ", " << c.axis;
                EXPECT_DOUBLE_EQ(axis->GetMax(), c.max) << files << " files, view " << view << ", " << c.axis;
            }
        }
    }
}

TEST_F(RampCompareTest, FileTwoCopiesWithMarkersAndTheDifferencesAtFileOnesPositions)
{
    ASSERT_TRUE(load1(rampFile(QStringLiteral("one.rmp"), FileSpec {})));
    FileSpec second;
    // File 2 lies 2.5 above file 1 at every point, so every difference is 2.5.
    second.offset = 2.5;
    second.tag = "FV-10";
    ASSERT_TRUE(load2(rampFile(QStringLiteral("two.rmp"), second)));
    // Same settings, so no question and no box.
    EXPECT_TRUE(prompts().messages().empty());
    EXPECT_EQ(m_record.m_strTag2.toQString(), QStringLiteral("FV-10"));
    struct Marked {
        const char* name;
        int spacing;
    };
    // File 2 and difference channels mark every n-th point from point 0, with n given per channel;
    // e.g. Position2 marks points 0, 25, 50 and 75 of its 100.
    for (const Marked& m : { Marked { "Position2", 25 }, Marked { "PvPPort22", 20 }, Marked { "ILPosnvCmdClose2", 32 },
             Marked { "ThrustOpen2", 18 }, Marked { "PositionDiff", 25 }, Marked { "Port2vCmdCloseDiff", 28 } }) {
        const IXYPlotChannelPtr c = channel(m.name);
        ASSERT_EQ(c->Count(), 100) << m.name;
        for (int k = 0; k < 100; ++k)
            EXPECT_EQ(c->GetPointMarked(k), k % m.spacing == 0) << m.name << " " << k;
        EXPECT_TRUE(c->GetMarkersVisible()) << m.name;
    }
    const IXYPlotChannelPtr difference = channel("PositionDiff");
    // Differences take file 1's x: point k sits at k × 0.5, e.g. 49.5 for point 99.
    for (int k : { 0, 1, 50, 99 }) {
        EXPECT_DOUBLE_EQ(difference->GetX(k), k * 0.5) << k;
        EXPECT_DOUBLE_EQ(difference->GetY(k), 2.5) << k;
    }
    // Both files are bi-directional by default, so friction is copied and its difference holds the
    // same 2.5.
    EXPECT_DOUBLE_EQ(channel("FrictionDiff")->GetY(10), 2.5);
    // File 1's channels were not touched, and the plot is back in the ramp view.
    EXPECT_EQ(channel("Position")->Count(), 100);
    EXPECT_EQ(channel("Position")->GetY(3), 3.0);
    EXPECT_EQ(m_compare.GetTitle(), QStringLiteral("Ramp Test"));
    EXPECT_TRUE(shown().count("Position2") && shown().count("PositionDiff"));

    // A shorter file 2: the differences are as long as it.
    FileSpec shorter;
    // 40 points against file 1's 100.
    shorter.points = 40;
    ASSERT_TRUE(load2(rampFile(QStringLiteral("short.rmp"), shorter)));
    EXPECT_EQ(channel("Position2")->Count(), 40);
    EXPECT_EQ(channel("PositionDiff")->Count(), 40);
    EXPECT_EQ(channel("ILPosnvCmdCloseDiff")->Count(), 40);
}

TEST_F(RampCompareTest, AFileTwoNotAllCopiedSaysSoAndAViewThatThenFailsPutsFileTwoBack)
{
    // File 1 and an earlier file 2 of the same offset are shown before the third file is tried.
    ASSERT_TRUE(load1(rampFile(QStringLiteral("one.rmp"), FileSpec {})));
    const QString two = rampFile(QStringLiteral("two.rmp"), FileSpec {});
    ASSERT_TRUE(load2(two));
    // The compare plot has lost file 2's opening port 1 pressure channel: the
    // copies stop there, and the view cannot hide it afterwards.
    channel("PvPPort12")->SetName(QStringLiteral("Elsewhere"));
    // The third file lies 1 above file 1 and has its own tag.
    FileSpec third;
    third.offset = 1.0;
    third.tag = "FV-11";
    const QString path = rampFile(QStringLiteral("three.rmp"), third);
    prompts().clearRecords();
    prompts().answerFile(path, QStringLiteral("Open Ramp Test Results"));
    // Two boxes in order: the mismatched-settings message, then the open failure saying the page
    // could not show the file; both are captioned LOAD and have no owner.
    prompts().answerMessage(Prompts::IdOk,
        QStringLiteral("Failed to Load Channels due to mismatched settings.\n\n") + path
            + QStringLiteral("\nNot all of its channels could be drawn."));
    prompts().answerMessage(
        Prompts::IdOk, FileOpenFailureText(path, QStringLiteral("The compare page could not show it.")));
    EXPECT_FALSE(m_record.LoadFile_2(scratch(), compare(), &m_page, m_header));
    ASSERT_EQ(prompts().messages().size(), 2u);
    for (const auto& message : prompts().messages()) {
        EXPECT_EQ(message.caption, QStringLiteral("LOAD")) << message.text.toStdString();
        EXPECT_EQ(message.owner, nullptr) << message.text.toStdString();
    }
    // What was copied before the missing channel holds the new file 2, the
    // port differences of the time signals included; what follows it still
    // holds the file 2 shown before.
    struct Point {
        const char* name;
        double y3;
    };
    // At point 3 file 1 holds 3. Copied channels hold 3 + 1 = 4 and their port differences 1,
    // while PvPPort22 and what follows keep the earlier file 2's 3 and a difference of 0.
    for (const Point& p : { Point { "Position2", 4.0 }, Point { "Port2_2", 4.0 }, Point { "Port2Diff", 1.0 },
             Point { "ILPOSDiff", 1.0 }, Point { "PvPPort22", 3.0 }, Point { "PvPPort2Diff", 0.0 },
             Point { "PosnvCmdOpen2", 3.0 }, Point { "ThrustClose2", 3.0 } })
        EXPECT_DOUBLE_EQ(channel(p.name)->GetY(3), p.y3) << p.name;
    // The record still names the earlier file 2 and its tag, the default FV-9.
    EXPECT_EQ(m_record.m_strFileName2.toQString(), two);
    EXPECT_EQ(m_record.m_strTag2.toQString(), QStringLiteral("FV-9"));
}

TEST_F(RampCompareTest, OnlyOtherRecordedSettingsAskAndCancelKeepsTheComparisonOfFileOne)
{
    struct Case {
        const char* what;
        FileSpec spec;
        bool asks;
        int daysLater = 0; // file 2 saved that many days after file 1
    };
    std::vector<Case> cases;
    // Same settings, and a file differing only in tag and springs, load without a question.
    cases.push_back({ "same settings", FileSpec {}, false });
    {
        FileSpec s;
        s.tag = "XV-1";
        s.springRate = "77";
        s.springInitial = "1";
        s.springFinal = "2";
        cases.push_back({ "other tag and springs", s, false });
    }
    {
        // Figures in another unit cannot be read on file 1's scale.
        FileSpec s;
        s.pressureUnit = 12;
        cases.push_back({ "other pressure unit", s, true });
    }
    {
        FileSpec s;
        s.lengthUnit = 49;
        cases.push_back({ "other length unit", s, true });
    }
    // A later save date does not ask either.
    cases.push_back({ "saved two days later", FileSpec {}, false, 2 });
    {
        FileSpec s;
        // A different actuator size, duration or sensor flag asks.
        s.actuatorSize = "51";
        cases.push_back({ "other actuator size", s, true });
    }
    {
        FileSpec s;
        s.duration = "46";
        cases.push_back({ "other duration", s, true });
    }
    {
        FileSpec s;
        s.sensors = 0;
        cases.push_back({ "no sensors", s, true });
    }
    for (const Case& c : cases) {
        // Each case starts a new comparison from a default file 1.
        ASSERT_TRUE(load1(rampFile(QStringLiteral("one.rmp"), FileSpec {}))) << c.what;
        // Moves the clock before file 2 is saved, so its test date differs from file 1's.
        clock().pass(qint64(c.daysLater) * 24 * 3600 * 1000);
        const QString second = rampFile(QStringLiteral("two.rmp"), c.spec);
        prompts().clearRecords();
        if (c.asks) {
            // Cancel makes the load return false.
            EXPECT_FALSE(load2(second, Prompts::IdCancel,
                QStringLiteral("Settings do not Match. Comparision may be Invalid. Do you wish to continue")))
                << c.what;
            ASSERT_EQ(prompts().messages().size(), 1u) << c.what;
            // The question is captioned Compare, offers OK and Cancel, and is owned by the page.
            EXPECT_EQ(prompts().messages()[0].caption, QStringLiteral("Compare")) << c.what;
            EXPECT_EQ(prompts().messages()[0].buttons, Prompts::Buttons::OkCancel) << c.what;
            EXPECT_EQ(prompts().messages()[0].owner, &m_page) << c.what;
            // The plot holds file 1 alone, still in its ramp view.
            for (const char* name : { "Position2", "PositionDiff", "PvPPort12", "ILPosnvCmdClose2", "Friction2" })
                EXPECT_EQ(channel(name)->Count(), 0) << c.what << " " << name;
            EXPECT_EQ(channel("Position")->Count(), 100) << c.what;
            EXPECT_EQ(m_compare.GetTitle(), QStringLiteral("Ramp Test")) << c.what;
            // OK goes on.
            EXPECT_TRUE(load2(second, Prompts::IdOk)) << c.what;
        } else {
            EXPECT_TRUE(load2(second)) << c.what;
            EXPECT_TRUE(prompts().messages().empty()) << c.what;
        }
        // After OK, or with no question, file 2's Position holds all 100 points.
        EXPECT_EQ(channel("Position2")->Count(), 100) << c.what;
        if (c.daysLater) {
            // A file saved days later keeps its own test date.
            EXPECT_NE(m_record.m_strTestDate2, m_record.m_strTestDate1) << c.what;
        }
    }
}

TEST_F(RampCompareTest, SettingsReadAsTheShortestTextOfTheirSinglePrecisionValue)
{
    FileSpec spec;
    // Values such as 0.29 are not exact in single precision, where 0.29 is stored as about
    // 0.28999999. The loader must give back the shortest text that reads as the same float, not
    // the full digits.
    spec.start = "10.1";
    spec.hold = "0.29";
    spec.duration = "12.345";
    const QString file = rampFile(QStringLiteral("one.rmp"), spec);
    ASSERT_TRUE(load1(file));
    // The same file again as file 2, so no question is asked.
    ASSERT_TRUE(load2(file));
    EXPECT_EQ(m_record.m_strStartPosition1.toQString(), QStringLiteral("10.1"));
    EXPECT_EQ(m_record.m_strHoldTime1.toQString(), QStringLiteral("0.29"));
    EXPECT_EQ(m_record.m_strTestDuration1.toQString(), QStringLiteral("12.345"));
    // 90 keeps its short text with no decimals, unlike the sizes and springs.
    EXPECT_EQ(m_record.m_strStopPosition1.toQString(), QStringLiteral("90"));
    EXPECT_EQ(m_record.m_strHoldTime2.toQString(), QStringLiteral("0.29"));
    EXPECT_EQ(m_record.m_strTestDuration2.toQString(), QStringLiteral("12.345"));
    // The ramp page's own loader reads them alike.
    CRampReport single;
    // The ramp page's own loader reads the same file.
    XYPlot page;
    ConfigureRampPlotControl(IXYPlotPtr(&page));
    single.SetupRampPlotChannels(IXYPlotPtr(&page));
    prompts().answerFile(file, QStringLiteral("Open Ramp Test Results"));
    ASSERT_TRUE(single.LoadRamp(IXYPlotPtr(&page)));
    EXPECT_EQ(single.m_strHoldTime.toQString(), QStringLiteral("0.29"));
    EXPECT_EQ(single.m_strTestDuration.toQString(), QStringLiteral("12.345"));
}

TEST_F(RampCompareTest, ASpringBeyondTheIntegersIsShownAsSavedAndOneThatIsNoNumberIsRefused)
{
    // A steep thrust over a short travel gives a spring rate far beyond the
    // 32-bit integers; the file the ramp page saved must open again. These
    // values are exact in single precision.
    FileSpec spec;
    // These are 2^32, 2^33 and 2^34, which read back with the usual two decimals.
    spec.springInitial = "4294967296";
    spec.springFinal = "8589934592";
    spec.springRate = "17179869184";
    const QString file = rampFile(QStringLiteral("steep.rmp"), spec);
    ASSERT_TRUE(load1(file));
    ASSERT_TRUE(load2(file));
    for (const auto& [shown, expected] : { std::pair { &m_record.m_strSpringInitial1, "4294967296.00" },
             std::pair { &m_record.m_strSpringFinal1, "8589934592.00" },
             std::pair { &m_record.m_strSpringRate1, "17179869184.00" },
             std::pair { &m_record.m_strSpringRate2, "17179869184.00" } })
        EXPECT_EQ(shown->toQString(), QString::fromLatin1(expected));
    CRampReport single;
    XYPlot page;
    ConfigureRampPlotControl(IXYPlotPtr(&page));
    single.SetupRampPlotChannels(IXYPlotPtr(&page));
    prompts().answerFile(file, QStringLiteral("Open Ramp Test Results"));
    ASSERT_TRUE(single.LoadRamp(IXYPlotPtr(&page)));
    EXPECT_EQ(single.m_strSpringInitial.toQString(), QStringLiteral("4294967296.00"));
    EXPECT_EQ(single.m_strSpringFinal.toQString(), QStringLiteral("8589934592.00"));
    EXPECT_EQ(single.m_strSpringRate.toQString(), QStringLiteral("17179869184.00"));

    // Not a number, or beyond what single precision holds: a damaged file.
    for (const char* rate : { "nan", "inf", "1e39" }) {
        // The rate under test is named in any failure.
        SCOPED_TRACE(rate);
        spec.springRate = rate;
        const QString damaged = rampFile(QStringLiteral("damaged.rmp"), spec);
        // The refusal names the setting's index, 17 for the spring rate.
        const QString box = FileOpenFailureText(damaged, QStringLiteral("Its setting 17 is not a number."));
        // The compare loader refuses; then the single loader gets the same file and the same box.
        EXPECT_FALSE(load1(damaged, box));
        prompts().answerFile(damaged, QStringLiteral("Open Ramp Test Results"));
        prompts().answerMessage(Prompts::IdOk, box);
        EXPECT_FALSE(single.LoadRamp(IXYPlotPtr(&page)));
        // The refused load leaves the single record's spring rate as the earlier good file gave
        // it.
        EXPECT_EQ(single.m_strSpringRate.toQString(), QStringLiteral("17179869184.00"));
    }
}

TEST_F(RampCompareTest, UnitCodesGiveEachFileItsOwnUnitTextsAndThePressureScaleIsFileOnes)
{
    struct Case {
        uint8_t pressure, length;
        const char* pressureText;
        const char* rateText;
        const char* lengthText;
        const char* areaText;
    };
    // Every row differs from file 1's 7 and 47 in at least one code, so each load asks and OK is
    // queued; e.g. codes 6 and 49 give psi, lbs/mm, mm and sq.cm.
    const Case cases[] = {
        { 10, 47, "Kg/cm²", "kg/in.", "in.", "sq.in" },
        { 8, 47, "psi", "kg/in.", "in.", "sq.in" },
        { 6, 49, "psi", "lbs/mm", "mm", "sq.cm" },
        { 12, 57, "kPa", "kg/%", "%", "sq.in" },
        { 57, 143, "%", "kg/deg", "deg", "sq.in" },
    };
    // File 1 keeps the default codes throughout.
    ASSERT_TRUE(load1(rampFile(QStringLiteral("one.rmp"), FileSpec {})));
    for (const Case& c : cases) {
        FileSpec spec;
        spec.pressureUnit = c.pressure;
        spec.lengthUnit = c.length;
        // Files of other units ask first.
        ASSERT_TRUE(load2(rampFile(QStringLiteral("two.rmp"), spec), Prompts::IdOk)) << int(c.pressure);
        // File 2's codes are kept as saved.
        EXPECT_EQ(m_record.m_nPressureUnit2, c.pressure);
        EXPECT_EQ(m_record.m_nLengthUnit2, c.length);
        EXPECT_EQ(m_record.m_strSpringPressureUnit2.toQString(), QString::fromUtf8(c.pressureText));
        EXPECT_EQ(m_record.m_strSpringRateUnit2.toQString(), QString::fromUtf8(c.rateText));
        EXPECT_EQ(m_record.m_strStrokeLengthUnit2.toQString(), QString::fromUtf8(c.lengthText));
        EXPECT_EQ(m_record.m_strActuatorSizeUnit2.toQString(), QString::fromUtf8(c.areaText));
        // File 1's units stay its own, and so does the pressure scale.
        EXPECT_EQ(m_record.m_nPressureUnit, 7);
        EXPECT_EQ(m_record.m_nLengthUnit, 47);
        EXPECT_EQ(m_record.m_strSpringPressureUnit.toQString(), QStringLiteral("bar"));
        EXPECT_EQ(m_record.m_strStrokeLengthUnit.toQString(), QStringLiteral("in."));
        // The compare plot's pressure axis keeps file 1's unit, while the scratch plot's, where
        // file 2 was read, shows file 2's.
        EXPECT_EQ(m_compare.YAxisByName(QStringLiteral("Pressure"))->GetTitle(), QStringLiteral("Pressure [bar ]"));
        EXPECT_EQ(m_scratch.YAxisByName(QStringLiteral("Pressure"))->GetTitle(),
            QStringLiteral("Pressure [") + QString::fromUtf8(c.pressureText) + QStringLiteral(" ]"));
    }
}

// A psi file 1 beside a bar file 2: every view the report pictures leaves
// file 2's pressures, their differences and the friction and thrust worked
// out from them off file 1's scale, and draws the rest of both files.
TEST_F(RampCompareTest, EveryViewDrawsNoPressureOfTheOtherUnitOnFileOnesScale)
{
    FileSpec psi;
    // Code 6 loads as psi and file 2 keeps the default bar, so the units differ and load2 needs
    // OK.
    psi.pressureUnit = 6;
    ASSERT_TRUE(load1(rampFile(QStringLiteral("psi.rmp"), psi)));
    ASSERT_TRUE(load2(rampFile(QStringLiteral("bar.rmp"), FileSpec {}), Prompts::IdOk));
    // The compare pressure axis is on file 1's psi scale.
    EXPECT_EQ(m_compare.YAxisByName(QStringLiteral("Pressure"))->GetTitle(), QStringLiteral("Pressure [psi ]"));
    // For each view, the kept channels must show and the left ones must not.
    const struct {
        const char* view;
        std::function<void()> show;
        std::vector<const char*> kept;
        std::vector<const char*> left;
    } views[] = {
        { "ramp", [&] { m_record.SetRampView(compare(), m_header); }, { "Port1", "Position2", "PositionDiff" },
            { "Port1_2", "Port2_2", "Port1Diff", "Port2Diff" } },
        { "pressure", [&] { m_record.SetPressureVPosView(compare(), m_header); }, { "PvPPort1", "PvPPort1_2" },
            { "PvPPort12", "PvPPort1_2_2", "PvPPort1Diff", "PvPPort1_2Diff", "PvPPort22", "PvPPort2Diff" } },
        { "command", [&] { m_record.SetSigVCommandView(compare(), m_header); },
            { "Port1vCmdOpen", "PosnvCmdOpen2", "PosnvCmdOpenDiff" },
            { "Port1vCmdOpen2", "Port1vCmdClose2", "Port1vCmdOpenDiff", "Port2vCmdOpen2" } },
        { "friction", [&] { m_record.SetFrictionView(compare()); }, { "Friction", "ThrustOpen" },
            { "Friction2", "ThrustOpen2", "FrictionDiff", "ThrustCloseDiff" } },
    };
    for (const auto& v : views) {
        v.show();
        const std::set<std::string> now = shown();
        for (const char* name : v.kept)
            EXPECT_TRUE(now.count(name)) << v.view << ": " << name;
        for (const char* name : v.left)
            EXPECT_FALSE(now.count(name)) << v.view << ": " << name;
    }
}

TEST_F(RampCompareTest, RefusedFilesLeaveRecordAndBothPlotsAsTheyWere)
{
    // An earlier comparison is loaded so that each refusal can be seen to keep it.
    ASSERT_TRUE(load1(rampFile(QStringLiteral("one.rmp"), FileSpec {})));
    ASSERT_TRUE(load2(rampFile(QStringLiteral("two.rmp"), FileSpec {})));
    const QString good = rampFile(QStringLiteral("good.rmp"), FileSpec {});

    // Files the compare loaders must refuse.
    const QString foreign = tempPath(QStringLiteral("foreign.rmp"));
    {
        // A plot file whose single channel has a name other than Position.
        XYPlot other;
        other.AddChannel();
        other.Channel(0)->SetName(QStringLiteral("HDRLPosition"));
        other.Channel(0)->AddXY(1, 2);
        other.SaveDataFile(foreign);
    }
    const QString truncated = tempPath(QStringLiteral("truncated.rmp"));
    {
        // The first half of a good file's bytes.
        QFile in(good);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray bytes = in.readAll();
        QFile out(truncated);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes.left(bytes.size() / 2));
    }
    // A step test file renamed: its hidden settings and tag are there, and
    // so are the time signals the ramp shares, but nothing else of a ramp.
    const QString stepFile = tempPath(QStringLiteral("step.rmp"));
    {
        Plot source;
        CStepTestReport record;
        ConfigureStepTestPlotControl(IPlotPtr(&source));
        record.SetupStepTestPlotChannels(IPlotPtr(&source));
        for (const char* name : { "Position", "Command", "Port1", "Port2", "ILCmd", "ILPOS", "PvPPort1", "PvPPort2" })
            for (int k = 0; k < 30; ++k)
                source.ChannelByName(QString::fromLatin1(name))->AddXY(k * 0.5, k * 1.0);
        record.m_strTag = AutoString("FV-9");
        prompts().answerFile(stepFile, QStringLiteral("Save Step Test Results As"));
        record.SaveStepTest(IPlotPtr(&source));
        ASSERT_TRUE(QFile::exists(stepFile));
    }
    // Rewrites a good file with only the first keep points of one channel, re-indexed from 0; 17
    // settings end before point 17.
    const auto withoutChannelPoints = [this, &good](const char* name, const char* channelName, int keep) {
        XYPlot file;
        file.LoadDataFile(good);
        const IXYPlotChannelPtr c = file.ChannelByName(QString::fromLatin1(channelName));
        std::vector<double> ys;
        for (int k = 0; k < std::min(keep, c->Count()); ++k)
            ys.push_back(c->GetY(k));
        c->Clear();
        for (size_t k = 0; k < ys.size(); ++k)
            c->AddXY(double(k), ys[k]);
        const QString path = tempPath(QString::fromLatin1(name));
        file.SaveDataFile(path);
        return path;
    };
    // Renames one channel so the file lacks it by name.
    const auto withoutChannel = [this, &good](const char* name, const char* channelName) {
        XYPlot file;
        file.LoadDataFile(good);
        file.ChannelByName(QString::fromLatin1(channelName))->SetName(QStringLiteral("Something"));
        const QString path = tempPath(QString::fromLatin1(name));
        file.SaveDataFile(path);
        return path;
    };
    struct Case {
        const char* what;
        QString path;
        const char* reason;
    };
    const Case cases[] = {
        { "another test's file", foreign, "It has no channel \"Position\"." },
        { "a step test file", stepFile, "This file holds a step test result, not a ramp test result." },
        { "truncated", truncated, "It ends too early for the point count of a channel." },
        { "no TagName", withoutChannel("notag.rmp", "TagName"), "It has no channel \"TagName\"." },
        { "no ILPosnvCmdClose", withoutChannel("nosignal.rmp", "ILPosnvCmdClose"),
            "It has no channel \"ILPosnvCmdClose\"." },
        { "seventeen settings", withoutChannelPoints("short.rmp", "TestSettings", 17),
            "Its channel \"TestSettings\" ends before point 17." },
    };
    // Snapshot of the record, the compare plot, the pressure axis title and the scratch point
    // count; each must be unchanged after every refusal.
    const CRampCompareReport before = m_record;
    const auto plotBefore = content();
    const QString titleBefore = m_compare.YAxisByName(QStringLiteral("Pressure"))->GetTitle();
    const int scratchPoints = m_scratch.ChannelByName(QStringLiteral("Position"))->Count();
    for (const Case& c : cases) {
        // Each bad file is tried as file 1 and as file 2; file 2 gets OK for its box.
        for (int file : { 1, 2 }) {
            prompts().clearRecords();
            const QString box = FileOpenFailureText(c.path, QString::fromUtf8(c.reason));
            const bool loaded = file == 1 ? load1(c.path, box) : load2(c.path, Prompts::IdOk, box);
            EXPECT_FALSE(loaded) << c.what << " " << file;
            ASSERT_EQ(prompts().messages().size(), 1u) << c.what << " " << file;
            // File 1's box has no caption and file 2's is captioned LOAD; neither has an owner.
            EXPECT_EQ(prompts().messages()[0].caption, file == 1 ? QString() : QStringLiteral("LOAD")) << c.what;
            EXPECT_EQ(prompts().messages()[0].owner, nullptr) << c.what;
            EXPECT_EQ(m_record.m_strFileName1, before.m_strFileName1) << c.what;
            EXPECT_EQ(m_record.m_strFileName2, before.m_strFileName2) << c.what;
            EXPECT_EQ(m_record.m_strTag2, before.m_strTag2) << c.what;
            EXPECT_EQ(m_record.m_strSpringRateUnit, before.m_strSpringRateUnit) << c.what;
            EXPECT_EQ(content(), plotBefore) << c.what << " " << file;
            EXPECT_EQ(m_compare.YAxisByName(QStringLiteral("Pressure"))->GetTitle(), titleBefore) << c.what;
            EXPECT_EQ(m_scratch.ChannelByName(QStringLiteral("Position"))->Count(), scratchPoints) << c.what;
        }
    }
    // Cancel in the dialog: false, no box.
    prompts().clearRecords();
    prompts().answerFile(std::nullopt);
    EXPECT_FALSE(m_record.LoadFile_1(scratch(), compare(), m_header));
    EXPECT_TRUE(prompts().messages().empty());
    EXPECT_EQ(content(), plotBefore);
}

TEST_F(RampCompareTest, AnEmptyTagNameReadsNoTag)
{
    // FileSpec { "" } sets only the first member, the tag, to an empty text; the others keep their
    // defaults.
    ASSERT_TRUE(load1(rampFile(QStringLiteral("notag.rmp"), FileSpec { "" })));
    EXPECT_EQ(m_record.m_strTag1.toQString(), QStringLiteral("NO TAG"));
}

} // namespace
