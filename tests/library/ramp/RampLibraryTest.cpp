// The ramp family of the library: the 26 channels of the ramp plot, the
// record's four views and their port 2 rule, the library's spring set, and
// the ramp file reader's checks.
#include "SwTest.h"

#include "core/PlotChannelHelpers.h"
#include "core/PlotConfiguration.h"
#include "ramp/CRampReport.h"
#include "ramp/RampSpringSet.h"
#include "ramp/RampTestChannels.h"
#include "ramp/RampTestFile.h"

#include <QStringList>

#include <cmath>

namespace
{

// Fixture for the ramp tests. Each test starts from a plot that has been configured for the ramp
// test and then filled with the record's channels, so every test can look channels up by name in
// m_plot.
class RampLibraryTest : public SwTest
{
protected:
    // Configuration comes first, then one extra channel holding one point is added before
    // SetupRampPlotChannels runs. The first test still finds exactly 26 channels, all empty, so
    // the setup replaces whatever channels and points the plot held rather than appending to them.
    void SetUp() override
    {
        SwTest::SetUp();
        ConfigureRampPlotControl(plot());
        m_plot.AddChannel();
        m_plot.Channel(0)->AddXY(1, 2);
        m_record.SetupRampPlotChannels(plot());
    }

    // Wraps the fixture's own plot, so changes made through the returned pointer show up in
    // m_plot, which shown() and shownAxes() read back.
    IXYPlotPtr plot() { return IXYPlotPtr(&m_plot); }

    // Lists the visible channels in channel order. The tests compare these lists with EXPECT_EQ,
    // so order counts, except in the versus-command view, where both lists are sorted first.
    QStringList shown() const
    {
        QStringList names;
        for (const PlotChannel* channel : m_plot.channels()) {
            if (channel->GetVisible())
                names << channel->GetName();
        }
        return names;
    }
    // An axis counts as shown only when both the axis and its title are visible. Each name gets an
    // "x " or "y " prefix so one name used on both sides stays distinct, and x axes are listed
    // before y axes.
    QStringList shownAxes() const
    {
        QStringList names;
        for (const PlotAxis* axis : m_plot.xAxes())
            if (axis->GetVisible() && axis->GetTitleVisible())
                names << QStringLiteral("x ") + axis->GetName();
        for (const PlotAxis* axis : m_plot.yAxes())
            if (axis->GetVisible() && axis->GetTitleVisible())
                names << QStringLiteral("y ") + axis->GetName();
        return names;
    }

    XYPlot m_plot;
    CRampReport m_record;
};

// Checks each channel's name against the RampTestChannels::Rows table, and checks that each one
// starts empty with neither trace nor legend visible.
TEST_F(RampLibraryTest, SetupLaysOutTwentySixEmptyHiddenChannels)
{
    ASSERT_EQ(m_plot.ChannelCount(), 26);
    for (int k = 0; k < 26; ++k) {
        const IXYPlotChannelPtr channel = m_plot.Channel(k);
        EXPECT_EQ(channel->GetName(), QString::fromLatin1(RampTestChannels::Rows[size_t(k)].name)) << k;
        EXPECT_EQ(channel->Count(), 0) << k;
        EXPECT_FALSE(channel->GetVisible()) << k;
        EXPECT_FALSE(channel->GetLegendVisible()) << k;
    }
    // Lookup by name ignores case ("ilcmd" finds "ILCmd"), and a default "Channel N" name no
    // longer finds anything once setup has renamed the channels.
    EXPECT_FALSE(GetDispatchDriverIXYPlotXChannelByName(plot(), AutoString("Channel 5")));
    const IXYPlotChannelPtr relay = GetDispatchDriverIXYPlotXChannelByName(plot(), AutoString("ilcmd"));
    ASSERT_TRUE(relay);
    EXPECT_EQ(relay->GetName(), QStringLiteral("ILCmd"));
    EXPECT_EQ(relay->GetTitle(), QStringLiteral("Pilot Relay Command"));
    const IXYPlotChannelPtr friction = m_plot.ChannelByName(QStringLiteral("Friction"));
    EXPECT_EQ(friction->GetColor(), 0x0A0AFFu);
    // Friction is drawn against the Position axis and its own FrictionY axis, while the
    // command-side channels use the Command axis.
    EXPECT_EQ(friction->GetXAxisName(), QStringLiteral("Position"));
    EXPECT_EQ(friction->GetYAxisName(), QStringLiteral("FrictionY"));
    EXPECT_EQ(m_plot.ChannelByName(QStringLiteral("Port1vCmdOpen"))->GetXAxisName(), QStringLiteral("Command"));
    // Right after setup, no axis shows its title; only the views below turn titles on.
    EXPECT_TRUE(shownAxes().isEmpty());
}

TEST_F(RampLibraryTest, ViewsShowTheirChannelsByDirectionAndPortTwoRule)
{
    // The two headers differ only in the model byte. In these cases Port2 shows only for model 5
    // on a test that is not single acting: model 6 drops it even on a bidirectional test.
    CReportHeader k90;
    k90.m_byModel = 5;
    CReportHeader k40;
    k40.m_byModel = 6;
    // start and stop pick the direction. Start below stop shows the Open channels with
    // PvPPort1/PvPPort2, start at or above stop shows the Close channels with the _2 pressures,
    // and a bidirectional byte of 1 shows both sets.
    const struct {
        const char* start;
        const char* stop;
        uint8_t bidirectional;
        uint8_t singleActing;
        const CReportHeader& header;
        QStringList ramp;
        QStringList pressure;
        QStringList versusCommand;
    } cases[] = {
        { "20", "80", 0, 0, k90, { "Position", "Command", "Port1", "Port2", "ILCmd", "ILPOS" },
            { "PvPPort1", "PvPPort2" },
            { "PosnvCmdOpen", "Port1vCmdOpen", "Port2vCmdOpen", "ILCmdvCmdOpen", "ILPosnvCmdOpen" } },
        // Equal ends count as closing.
        { "50", "50", 0, 0, k90, { "Position", "Command", "Port1", "Port2", "ILCmd", "ILPOS" },
            { "PvPPort1_2", "PvPPort2_2" },
            { "PosnvCmdClose", "Port1vCmdClose", "Port2vCmdClose", "ILCmdvCmdClose", "ILPosnvCmdClose" } },
        { "80", "20", 0, 1, k90, { "Position", "Command", "Port1", "ILCmd", "ILPOS" }, { "PvPPort1_2" },
            { "PosnvCmdClose", "Port1vCmdClose", "ILCmdvCmdClose", "ILPosnvCmdClose" } },
        { "80", "20", 1, 0, k40, { "Position", "Command", "Port1", "ILCmd", "ILPOS" }, { "PvPPort1", "PvPPort1_2" },
            { "PosnvCmdOpen", "Port1vCmdOpen", "ILCmdvCmdOpen", "ILPosnvCmdOpen", "PosnvCmdClose", "Port1vCmdClose",
                "ILCmdvCmdClose", "ILPosnvCmdClose" } },
    };
    // Each case sets the four record fields and then walks every view in turn, ending with
    // ResetRampPlot. Because of that reset, the next case starts from a plot with nothing shown.
    for (const auto& c : cases) {
        m_record.m_strStartPosition = AutoString(c.start);
        m_record.m_strStopPosition = AutoString(c.stop);
        m_record.m_bBiDirectional = c.bidirectional;
        m_record.m_bSingleActing = c.singleActing;
        // Label printed with each failure so the failing case can be told apart, for example
        // "80->20 model 6".
        const std::string label = std::string(c.start) + "->" + c.stop + " model " + std::to_string(c.header.m_byModel);
        m_record.SetRampView(plot(), c.header);
        EXPECT_EQ(m_plot.GetTitle(), QStringLiteral("Ramp Test"));
        EXPECT_EQ(shown(), c.ramp) << label;
        // The ramp view shows the Time x axis and both the Position and Pressure y axes, whatever
        // direction or model the case uses.
        EXPECT_EQ(shownAxes(), QStringList({ "x Time", "y Position", "y Pressure" })) << label;
        m_record.SetPressureVPosView(plot(), c.header);
        EXPECT_EQ(shown(), c.pressure) << label;
        EXPECT_EQ(shownAxes(), QStringList({ "x Position", "y Pressure" })) << label;
        m_record.SetSigVCommandView(plot(), c.header);
        // The versus-command view's channel order is not pinned, so both lists are sorted before
        // they are compared.
        QStringList drawn = shown();
        QStringList expected = c.versusCommand;
        drawn.sort();
        expected.sort();
        EXPECT_EQ(drawn, expected) << label;
        EXPECT_EQ(shownAxes(), QStringList({ "x Command", "y Position", "y Pressure" })) << label;
        // The friction view takes no header, and it shows the same three channels and axes in
        // every case.
        m_record.SetFrictionView(plot());
        EXPECT_EQ(shown(), QStringList({ "Friction", "ThrustOpen", "ThrustClose" })) << label;
        EXPECT_EQ(shownAxes(), QStringList({ "x Position", "y FrictionY" })) << label;
        // Reset hides every channel and every axis title, whatever the previous view showed.
        m_record.ResetRampPlot(plot());
        EXPECT_TRUE(shown().isEmpty()) << label;
        EXPECT_TRUE(shownAxes().isEmpty()) << label;
    }
}

TEST_F(RampLibraryTest, DoSpringSetTakesTheUnitFactorsAndTheLargerCurve)
{
    // Replaces a channel's points with the given (x, y) pairs in order. Clearing first keeps
    // earlier fills from adding to the curve.
    const auto fill = [this](const char* name, std::initializer_list<std::pair<double, double>> points) {
        const IXYPlotChannelPtr c = m_plot.ChannelByName(QString::fromLatin1(name));
        c->Clear();
        for (const auto& [x, y] : points)
            c->AddXY(x, y);
    };
    // ThrustOpen peaks at 1800, above ThrustClose's 1400, so ThrustOpen is the larger curve here.
    // Its rise of 800 over an x span of 80, times the 100.0 argument, gives the 1000 seen in the
    // expected rate.
    fill("ThrustOpen", { { 10, 1000 }, { 90, 1800 } });
    fill("ThrustClose", { { 10, 600 }, { 90, 1400 } });
    const struct {
        uint8_t unit;
        double g;
        double k;
    } cases[] = { { 6, 1.0, 1.0 }, { 10, 0.07, 0.454 }, { 7, 0.069, 0.454 }, { 12, 6.895, 0.454 }, { 57, 1.0, 0.454 } };
    for (const auto& c : cases) {
        // Starting values of -1 make an output that is never written fail the comparison.
        double rate = -1;
        double initial = -1;
        double final = -1;
        DoSpringSet(
            c.unit, 100.0, 1.5, AutoString("ThrustOpen"), AutoString("ThrustClose"), plot(), &rate, &initial, &final);
        EXPECT_NEAR(initial, 9.0 * c.g, 1e-9) << int(c.unit);
        EXPECT_NEAR(final, 19.0 * c.g, 1e-9) << int(c.unit);
        EXPECT_NEAR(rate, 1000.0 * c.k / 1.5, 1e-9) << int(c.unit);
    }
    // Equal maxima: the second curve, read from its smallest y.
    fill("ThrustClose", { { 10, 1800 }, { 90, 1000 } });
    double rate = 0;
    double initial = 0;
    double final = 0;
    DoSpringSet(6, 100.0, 1.5, AutoString("ThrustOpen"), AutoString("ThrustClose"), plot(), &rate, &initial, &final);
    EXPECT_NEAR(rate, 1000.0 / 1.5, 1e-9);
    // A zero x span is not guarded.
    fill("ThrustOpen", { { 50, 3000 } });
    DoSpringSet(6, 100.0, 1.5, AutoString("ThrustOpen"), AutoString("ThrustClose"), plot(), &rate, &initial, &final);
    EXPECT_FALSE(std::isfinite(rate));
    // A channel the plot lacks leaves the results unwritten.
    rate = 7;
    EXPECT_THROW(
        DoSpringSet(6, 100.0, 1.5, AutoString("Nothing"), AutoString("ThrustClose"), plot(), &rate, &initial, &final),
        ComError);
    EXPECT_EQ(rate, 7);
}

TEST_F(RampLibraryTest, TheFileReaderNeedsTheRampChannelsAndItsSettingsPoints)
{
    // Writes `points` settings points with x equal to the index. Point 4 is 1, point 10 is 7,
    // point 11 is 47 and every other point is 3.
    const auto settingsOf = [this](int points) {
        const IXYPlotChannelPtr settings = m_plot.ChannelByName(QStringLiteral("TestSettings"));
        settings->Clear();
        for (int k = 0; k < points; ++k)
            settings->AddXY(k, k == 4 ? 1.0 : (k == 10 ? 7.0 : (k == 11 ? 47.0 : 3.0)));
    };
    CRampReport record;
    // Eighteen points is the full settings set. The 7 at point 10 comes back as m_nPressureUnit.
    settingsOf(18);
    RampTestFile::readRecord(ResultFileFrame::lookupIn(m_plot), record);
    EXPECT_EQ(record.m_strSpringPressureUnit.toQString(), QStringLiteral("bar"));
    EXPECT_EQ(record.m_strSpringRateUnit.toQString(), QStringLiteral("kg/in."));
    EXPECT_EQ(record.m_strActuatorSizeUnit.toQString(), QStringLiteral("sq.in"));
    // A file saved without a tag keeps none, to be saved again as none.
    EXPECT_EQ(record.m_strTag.toQString(), QString());
    EXPECT_EQ(record.m_nPressureUnit, 7);
    // One point short of eighteen makes the reader throw instead of reading partial settings.
    settingsOf(17);
    EXPECT_THROW(RampTestFile::readRecord(ResultFileFrame::lookupIn(m_plot), record), ComError);
    // With no channels left there is no TestSettings channel at all, which also throws.
    m_plot.RemoveAllChannels();
    EXPECT_THROW(RampTestFile::readRecord(ResultFileFrame::lookupIn(m_plot), record), ComError);
    // The unit-text lookups take the raw code, for example 10 gives "kg/sq.cm" and 143 gives
    // "deg".
    EXPECT_EQ(RampTestFile::pressureUnitText(10), QStringLiteral("kg/sq.cm"));
    EXPECT_EQ(RampTestFile::pressureUnitText(8), QStringLiteral("psi"));
    EXPECT_EQ(RampTestFile::lengthUnitText(143), QStringLiteral("deg"));
}

TEST_F(RampLibraryTest, TheFileReaderTakesFlagsOfExactlyOneAndTheSpringOnlyOfABiDirectionalTest)
{
    // Points 0-17 as a page saves them: start, stop, hold, duration, the three
    // flags, the date, the unit codes, size, stroke, pressure data flag, spring
    // (and, in the cases that end with it, point 18).
    const auto read = [this](std::vector<double> points) {
        // Rewrites TestSettings with x equal to the index and reads into a fresh record each time,
        // so no field carries over from one case to the next.
        const IXYPlotChannelPtr settings = m_plot.ChannelByName(QStringLiteral("TestSettings"));
        settings->Clear();
        for (size_t k = 0; k < points.size(); ++k)
            settings->AddXY(double(k), points[k]);
        CRampReport record;
        RampTestFile::readRecord(ResultFileFrame::lookupIn(m_plot), record);
        return record;
    };
    // What a load gives the page: the four flags, size, stroke, the spring
    // and the unit texts.
    const auto loaded = [](const CRampReport& r) {
        // Order of the texts: the four flag bytes, then size, stroke, initial spring, final
        // spring, rate, and the four unit texts.
        QStringList texts;
        for (uint8_t flag : { r.m_bBiDirectional, r.m_bSingleActing, r.m_bPressureSensor, r.m_bPressureData })
            texts << QString::number(flag);
        for (const AutoString* text : { &r.m_strActuatorSize, &r.m_strStrokeLength, &r.m_strSpringInitial,
                 &r.m_strSpringFinal, &r.m_strSpringRate, &r.m_strSpringPressureUnit, &r.m_strStrokeLengthUnit,
                 &r.m_strActuatorSizeUnit, &r.m_strSpringRateUnit })
            texts << text->toQString();
        return texts;
    };
    // Points 4-6 are 1, yet the pressure data flag at point 14 is 0 and still reads as 1. Size
    // 1.34999999 prints with one decimal as "1.3", stroke and spring with two decimals:
    // 2.0049999999 gives "2.00", 40.126 gives "40.13" and 1234.5678 gives "1234.57".
    const std::vector<double> twoWay { 20.5, 80, 2, 3, 1, 1, 1, 6, 7, 2025, 6, 49, 1.34999999, 2.0049999999, 0, 40.126,
        51.004, 1234.5678 };
    // Flag points other than exactly 1 read as 0: a direction flag of 1.5
    // makes a one-way test, whose spring values are " - ".
    std::vector<double> notExactlyOne = twoWay;
    // 1.5, 0.999 and 2 all read as 0. Point 14 is set to 1, but the pressure data flag follows the
    // sensor flag, which now reads 0.
    notExactlyOne[4] = 1.5;
    notExactlyOne[5] = 0.999;
    notExactlyOne[6] = 2;
    notExactlyOne[14] = 1;
    // Point 18 marks the spring fields that show no value: bit 0 the
    // initial spring, bit 1 the final, bit 2 the rate, each on its own.
    const auto marking = [&twoWay](int bits) {
        // Appends the mask as point 18, after the eighteen points of the two-way test.
        std::vector<double> points = twoWay;
        points.push_back(bits);
        return points;
    };
    const struct {
        const char* what;
        std::vector<double> points;
        QStringList texts;
    } cases[] = {
        // The pressure data flag follows the sensor flag, not its own point;
        // size and stroke in their formats from the value the file holds.
        { "two-way", twoWay,
            { "1", "1", "1", "1", "1.3", "2.00", "40.13", "51.00", "1234.57", "psi", "mm", "sq.cm", "lbs/mm" } },
        { "flags not exactly one", notExactlyOne,
            { "0", "0", "0", "0", "1.3", "2.00", " - ", " - ", " - ", "psi", "mm", "sq.cm", "lbs/mm" } },
        { "no initial spring", marking(1),
            { "1", "1", "1", "1", "1.3", "2.00", " - ", "51.00", "1234.57", "psi", "mm", "sq.cm", "lbs/mm" } },
        { "no final spring", marking(2),
            { "1", "1", "1", "1", "1.3", "2.00", "40.13", " - ", "1234.57", "psi", "mm", "sq.cm", "lbs/mm" } },
        { "no spring rate", marking(4),
            { "1", "1", "1", "1", "1.3", "2.00", "40.13", "51.00", " - ", "psi", "mm", "sq.cm", "lbs/mm" } },
        { "no spring at all", marking(7),
            { "1", "1", "1", "1", "1.3", "2.00", " - ", " - ", " - ", "psi", "mm", "sq.cm", "lbs/mm" } },
    };
    // Every case reads start position 20.5 as "20.5", whatever the flags or the mask.
    for (const auto& c : cases) {
        const CRampReport record = read(c.points);
        EXPECT_EQ(record.m_strStartPosition.toQString(), QStringLiteral("20.5")) << c.what;
        EXPECT_EQ(loaded(record), c.texts) << c.what;
    }

    // A one-way test needs no point after the stroke length; the stroke
    // length itself it does need.
    std::vector<double> cut = notExactlyOne;
    // Keeps points 0-13, ending with the stroke length, which is enough for the one-way test built
    // from notExactlyOne.
    cut.resize(14);
    EXPECT_EQ(read(cut).m_strStrokeLength.toQString(), QStringLiteral("2.00"));
    // Dropping point 13, the stroke length, makes the read throw.
    cut.resize(13);
    EXPECT_THROW(read(cut), ComError);
}

} // namespace
