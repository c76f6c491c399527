// A data logger run's ".lgr" file: what the hidden channels hold, the load
// that takes a run back, and the files it refuses.
#include "data_logger/DataLoggerFile.h"
#include "FileOpenFailureText.h"
#include "ReportTestSupport.h"
#include "SwTest.h"
#include "data_logger/DataLoggerPlot.h"

#include <QFile>

#include <cmath>
#include <limits>
#include <tuple>

namespace
{

using Content = std::vector<std::pair<QString, std::vector<double>>>;

// Each channel becomes its name plus its xs followed by its ys, in channel order, so two plots
// compare equal only with the same channels, names, order and points.
Content contentOf(const Plot& plot)
{
    Content content;
    for (const PlotChannel* channel : plot.channels()) {
        std::vector<double> values = channel->data().xs;
        values.insert(values.end(), channel->data().ys.begin(), channel->data().ys.end());
        content.emplace_back(channel->GetName(), values);
    }
    return content;
}

std::vector<double> ysOf(const Plot& plot, const char* name)
{
    const IPlotChannelPtr channel = plot.ChannelByName(QString::fromLatin1(name));
    // A channel the plot lacks gives an empty list instead of dereferencing a null pointer.
    return channel ? channel->data().ys : std::vector<double>();
}

bool sameRecord(const CDataLoggerReport& a, const CDataLoggerReport& b)
{
    // Compares the nine members a load may set or must leave as they were.
    return a.m_strTag == b.m_strTag && a.m_strInterval == b.m_strInterval && a.m_strDuration == b.m_strDuration
        && a.m_strDurationUnit == b.m_strDurationUnit && a.m_bSingleActing == b.m_bSingleActing
        && a.m_bPressureSensor == b.m_bPressureSensor && a.m_nPressureUnit == b.m_nPressureUnit
        && a.m_nTemperatureUnit == b.m_nTemperatureUnit && a.m_nDeviceCode == b.m_nDeviceCode;
}

class DataLoggerFileTest : public SwTest
{
protected:
    void SetUp() override
    {
        SwTest::SetUp();
        // The fixed local start feeds the proposed file name and settings points 3 to 5, the
        // month, day and year.
        clock().setLocalStart(QDateTime(QDate(2028, 7, 4), QTime(7, 5, 30)));
        // Gives the page the named data logger channels and the unit axes that save and load rely
        // on.
        layOut(page);
        for (int k = 0; k < 3; ++k) {
            int n = 0;
            // Three samples per channel at x 0, 10 and 20; the n-th channel gets y 10n + k, so no
            // two channels hold the same values and a load that mixed them up would show. For
            // example, the second channel's third point is (20, 12).
            for (const char* name : DataLoggerChannel::Samples)
                page.ChannelByName(QString::fromLatin1(name))->AddXY(k * 10, 10 * n++ + k);
        }
        // Interval, duration and duration unit become settings points 0 to 2 on save.
        record.m_strTag = AutoString("PV-101");
        record.m_strInterval = AutoString("2");
        record.m_strDuration = AutoString("12");
        record.m_strDurationUnit = AutoString("1");
        record.m_bSingleActing = 1;
        record.m_bPressureSensor = 1;
        record.m_nPressureUnit = 12;
        record.m_nTemperatureUnit = 33;
        record.m_nDeviceCode = 0;
    }

    static void layOut(Plot& plot)
    {
        // Both calls are needed for a run to load; APlotWithoutTheUnitAxesCannotTakeARun uses only
        // the second and is refused.
        ConfigureDataLoggerPlotControl(IPlotPtr(&plot));
        SetupDataLoggerPlotChannels(IPlotPtr(&plot));
    }

    // With `failure`, the box expected after the dialog.
    void save(const QString& path, std::optional<QString> failure = std::nullopt)
    {
        // The queued answer picks the file in the dialog; with a failure, an OK answer for that
        // box is queued as well.
        prompts().answerFile(path);
        if (failure)
            prompts().answerMessage(Prompts::IdOk, failure);
        // The save fills the page's TestSettings and TagName channels before writing, which is why
        // the tests read those channels after it.
        record.SaveDataLogger(IPlotPtr(&page));
    }
    bool load(const QString& path, CDataLoggerReport& into, Plot& plot, std::optional<QString> failure = std::nullopt)
    {
        prompts().answerFile(path);
        if (failure)
            prompts().answerMessage(Prompts::IdOk, failure);
        // False means the load was cancelled or refused.
        return into.LoadDataLogger(IPlotPtr(&plot));
    }

    Plot page;
    CDataLoggerReport record;
};

TEST_F(DataLoggerFileTest, SaveProposesTheTagAndTimeAndWritesTheElevenSettings)
{
    const QString path = tempPath("run.lgr");
    save(path);
    // One file dialog and no message box.
    ASSERT_EQ(prompts().records().size(), 1u);
    const Prompts::FileDialog& dialog = prompts().records()[0].dialog;
    EXPECT_TRUE(dialog.save);
    EXPECT_EQ(dialog.title, QStringLiteral("Save DataLogger Results As"));
    EXPECT_EQ(dialog.filter, QStringLiteral("(*.lgr)|*.lgr|"));
    EXPECT_EQ(dialog.defaultExt, QStringLiteral("lgr"));
    EXPECT_EQ(dialog.initialName, QStringLiteral("PV-101_2028_7_4_7h_5m.lgr"));
    // Interval, duration and unit come from the record, the three date points from the clock, and
    // the last five from the record's flags, units and device code.
    const std::vector<double> expected { 2, 12, 1, 7, 4, 2028, 1, 1, 12, 33, 0 };
    EXPECT_EQ(ysOf(page, "TestSettings"), expected);
    // One point per tag character, its y the character code.
    EXPECT_EQ(ysOf(page, "TagName"), (std::vector<double> { 'P', 'V', '-', '1', '0', '1' }));
    EXPECT_TRUE(QFile::exists(path));

    // Saved again: the settings are replaced, not appended.
    save(tempPath("again.lgr"));
    EXPECT_EQ(ysOf(page, "TestSettings"), expected);

    Plot other;
    layOut(other);
    // A fresh plot shows the second file holds exactly eleven settings.
    ASSERT_TRUE(load(tempPath("again.lgr"), record, other));
    EXPECT_EQ(ysOf(other, "TestSettings").size(), 11u);
    // Kept for the file reader's fuzzing seeds.
    const QString kept = ReportTestSupport::artifactPath(QStringLiteral("datalogger_run.lgr"));
    // QFile::copy does not overwrite an existing file, so the old copy is removed first.
    QFile::remove(kept);
    QFile::copy(tempPath("again.lgr"), kept);
}

TEST_F(DataLoggerFileTest, EachFlagAndCodeHasItsOwnSettingsPointAndComesBackToItsOwnMember)
{
    struct Case {
        uint8_t singleActing, pressureSensor, pressureUnit, temperatureUnit, deviceCode;
        std::vector<double> points; // points 6 to 10
    };
    const Case cases[] = {
        { 1, 0, 7, 32, 0, { 1, 0, 7, 32, 0 } },
        { 0, 1, 12, 33, 5, { 0, 1, 12, 33, 5 } },
        // A flag is stored as 1 only when it is 1.
        { 2, 255, 255, 0, 255, { 0, 0, 255, 0, 255 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.deviceCode));
        record.m_bSingleActing = c.singleActing;
        record.m_bPressureSensor = c.pressureSensor;
        record.m_nPressureUnit = c.pressureUnit;
        record.m_nTemperatureUnit = c.temperatureUnit;
        record.m_nDeviceCode = c.deviceCode;
        const QString path = tempPath("flags.lgr");
        save(path);
        const std::vector<double> settings = ysOf(page, "TestSettings");
        ASSERT_EQ(settings.size(), 11u);
        // Points 6 to 10 are the last five of eleven.
        EXPECT_EQ(std::vector<double>(settings.begin() + 6, settings.end()), c.points);

        Plot other;
        layOut(other);
        CDataLoggerReport loaded;
        ASSERT_TRUE(load(path, loaded, other));
        // Compared with the stored points and not the values set, as 2 and 255 come back as 0.
        EXPECT_EQ(loaded.m_bSingleActing, c.points[0]);
        EXPECT_EQ(loaded.m_bPressureSensor, c.points[1]);
        // The device code is stored as set, 255 included.
        EXPECT_EQ(loaded.m_nDeviceCode, c.deviceCode);
    }
}

TEST_F(DataLoggerFileTest, TheTagIsStoredByteByByteAndEndsAtTheFirstZeroByte)
{
    struct Case {
        QString tag;
        std::vector<double> points;
        QString proposed;
    };
    const Case cases[] = {
        { QStringLiteral("AB"), { 65, 66 }, QStringLiteral("AB_2028_7_4_7h_5m.lgr") },
        { QStringLiteral("\u00C9"), { -55 }, QStringLiteral("\u00C9_2028_7_4_7h_5m.lgr") },
        { QStringLiteral("x\u00E9"), { 120, -23 }, QStringLiteral("x\u00E9_2028_7_4_7h_5m.lgr") },
        { QStringLiteral("AB\u0100CD"), { 65, 66 }, QStringLiteral("AB\u0100CD_2028_7_4_7h_5m.lgr") },
        { QString(), {}, QStringLiteral("NO-TAG_2028_7_4_7h_5m.lgr") },
        { QStringLiteral("A/B"), { 65, 47, 66 }, QStringLiteral("A_B_2028_7_4_7h_5m.lgr") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag.toStdString());
        // Cleared so that at(0) is this save's dialog.
        prompts().clearRecords();
        record.m_strTag = AutoString(c.tag);
        save(tempPath("tag.lgr"));
        EXPECT_EQ(ysOf(page, "TagName"), c.points);
        EXPECT_EQ(prompts().records().at(0).dialog.initialName, c.proposed);
        // The save leaves the record's tag as it was.
        EXPECT_EQ(record.m_strTag.toQString(), c.tag);
    }
}

TEST_F(DataLoggerFileTest, CancelWritesNothingAndLeavesThePlot)
{
    const Content before = contentOf(page);
    // Cancelling both dialogs must leave the page's points as they were and show no box.
    prompts().answerFile(std::nullopt);
    record.SaveDataLogger(IPlotPtr(&page));
    prompts().answerFile(std::nullopt);
    EXPECT_FALSE(record.LoadDataLogger(IPlotPtr(&page)));
    EXPECT_EQ(contentOf(page), before);
    EXPECT_TRUE(prompts().messages().empty());
}

TEST_F(DataLoggerFileTest, ASaveThatCannotWriteShowsTheSaveError)
{
    const QString path = tempPath("no/such/folder/run.lgr");
    // The box text is the path followed by the system's reason.
    const QString box = QStringLiteral("File save error.\n\n") + path
        + QStringLiteral("\nThe file could not be written: No such file or directory.");
    save(path, box);
    ASSERT_EQ(prompts().messages().size(), 1u);
    EXPECT_EQ(prompts().messages()[0].text, box);
    // The box has no caption.
    EXPECT_EQ(prompts().messages()[0].caption, QString());
}

TEST_F(DataLoggerFileTest, LoadTakesTheRunAndSettingsBackIntoTheSameChannelObjects)
{
    const QString path = tempPath("run.lgr");
    record.m_nDeviceCode = 77;
    save(path);

    Plot other;
    layOut(other);
    // A stray point in a held channel: the load must refill this same object and drop the stray
    // point, not append to it or replace the channel.
    const IPlotChannelPtr position = other.ChannelByName(QStringLiteral("Position"));
    position->AddXY(99, 99);
    CDataLoggerReport loaded;
    loaded.m_strTag = AutoString("KEPT");
    loaded.m_nPressureUnit = 7;
    loaded.m_nTemperatureUnit = 32;
    ASSERT_TRUE(load(path, loaded, other));

    EXPECT_EQ(prompts().records().back().dialog.title, QStringLiteral("Open DataLogger Results"));
    EXPECT_EQ(prompts().records().back().dialog.filter, QStringLiteral("*.lgr|*.lgr|"));
    EXPECT_EQ(other.ChannelByName(QStringLiteral("Position")).get(), position.get());
    EXPECT_EQ(contentOf(other), contentOf(page));
    EXPECT_EQ(loaded.m_strInterval.toQString(), QStringLiteral("2"));
    EXPECT_EQ(loaded.m_strDuration.toQString(), QStringLiteral("12"));
    EXPECT_EQ(loaded.m_strDurationUnit.toQString(), QStringLiteral("1"));
    EXPECT_EQ(loaded.m_bSingleActing, 1);
    EXPECT_EQ(loaded.m_bPressureSensor, 1);
    EXPECT_EQ(loaded.m_nDeviceCode, 77);
    // The tag and the record's units are not taken from the file; its units title the axes.
    EXPECT_EQ(loaded.m_strTag.toQString(), QStringLiteral("KEPT"));
    EXPECT_EQ(loaded.m_nPressureUnit, 7);
    EXPECT_EQ(loaded.m_nTemperatureUnit, 32);
    // The file's units 12 and 33 give kPa and ºF, as in DataLoggerAxisTitles, while the record
    // keeps 7 and 32.
    EXPECT_EQ(other.YAxisByName(QStringLiteral("Pressure"))->GetTitle(), QStringLiteral("Pressure [kPa]"));
    EXPECT_EQ(other.YAxisByName(QStringLiteral("Temperature"))->GetTitle(), QStringLiteral("Temperature [\u00BAF]"));
    EXPECT_TRUE(prompts().messages().empty());
}

TEST_F(DataLoggerFileTest, AFractionalSettingComesBackAsTheShortestTextOfItsSinglePrecisionValue)
{
    // A setting without a field of whole numbers (the duration is one).
    record.m_strInterval = AutoString("12.3");
    const QString path = tempPath("run.lgr");
    save(path);
    CDataLoggerReport loaded;
    ASSERT_TRUE(load(path, loaded, page));
    // 12.3 has no exact single-precision value; the load writes the shortest text that reads back
    // to the same float, "12.3" and not a longer decimal.
    EXPECT_EQ(loaded.m_strInterval.toQString(), QStringLiteral("12.3"));
}

TEST(DataLoggerAxisTitles, FollowTheUnitCodes)
{
    // As the run that recorded the file titled its axis.
    const std::pair<int, const char*> pressure[]
        = { { 6, "Pressure [psi]" }, { 7, "Pressure [bar]" }, { 8, "Pressure [psi]" }, { 10, "Pressure [Kg/cm\u00B2]" },
              { 12, "Pressure [kPa]" }, { 57, "Pressure [Percent]" }, { 0, "Pressure [psi]" } };
    // Codes 0 and 8 fall back to psi, the same as 6.
    for (const auto& [code, title] : pressure)
        EXPECT_EQ(DataLoggerFile::PressureAxisTitle(uint8_t(code)), QString::fromUtf8(title)) << code;
    EXPECT_EQ(DataLoggerFile::TemperatureAxisTitle(32), QString::fromUtf8("Temperature [\u00BAC]"));
    EXPECT_EQ(DataLoggerFile::TemperatureAxisTitle(33), QString::fromUtf8("Temperature [\u00BAF]"));
    // Code 0 gives ºF, the same as 33.
    EXPECT_EQ(DataLoggerFile::TemperatureAxisTitle(0), QString::fromUtf8("Temperature [\u00BAF]"));
    // The masculine ordinal sign, not the degree sign.
    EXPECT_EQ(DataLoggerFile::TemperatureAxisTitle(32).toUtf8().mid(13, 2), QByteArray("\xC2\xBA"));
}

TEST_F(DataLoggerFileTest, FlagsAndCodesNoSaveWritesReadByTheirWholeNumber)
{
    // A file written by hand: flags and codes that no save writes, each inside
    // the integers; a code is a whole number (one with a fraction is no code
    // and refuses the file).
    const IPlotChannelPtr settings = page.ChannelByName(QStringLiteral("TestSettings"));
    // Point 6 is 2 and point 7 is -1, neither of them 1, so both flags load as 0; point 9 is
    // temperature unit 0, which titles ºF; point 10 is device code 255.
    for (double y : { 1.0, 5.0, 0.0, 7.0, 4.0, 2028.0, 2.0, -1.0, 12.0, 0.0, 255.0 })
        settings->AddXY(settings->Count(), y);
    page.ChannelByName(QStringLiteral("TagName"))->AddXY(0, 65);
    const QString path = tempPath("odd.lgr");
    // SaveDataFile writes the page as it is, without SaveDataLogger rebuilding the settings, so
    // the hand-written values reach the file.
    page.SaveDataFile(path);

    Plot other;
    layOut(other);
    CDataLoggerReport loaded;
    // Preset so the assertions show the load overwrote them.
    loaded.m_bSingleActing = 1;
    loaded.m_bPressureSensor = 1;
    loaded.m_nDeviceCode = 9;
    ASSERT_TRUE(load(path, loaded, other));
    EXPECT_EQ(loaded.m_bSingleActing, 0);
    EXPECT_EQ(loaded.m_bPressureSensor, 0);
    EXPECT_EQ(loaded.m_nDeviceCode, 255);
    EXPECT_EQ(other.YAxisByName(QStringLiteral("Pressure"))->GetTitle(), QStringLiteral("Pressure [kPa]"));
    EXPECT_EQ(other.YAxisByName(QStringLiteral("Temperature"))->GetTitle(), QStringLiteral("Temperature [\u00BAF]"));
}

TEST_F(DataLoggerFileTest, SettingsNoPageCanHoldRefuseTheFileAndChangeNothing)
{
    const QString good = tempPath("good.lgr");
    save(good);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        int point;
        double value;
        const char* reason;
    } cases[] = {
        { "a duration of 1e12", 1, 1e12, "Its setting 1 (1000000000000) is beyond any value a page can hold." },
        // The duration field holds 1 to 60.
        { "a duration of -7", 1, -7, "Its setting 1 (-7) is no value the page can hold." },
        { "a duration of 61", 1, 61, "Its setting 1 (61) is no value the page can hold." },
        { "a pressure unit code of 263", 8, 263, "Its setting 8 (263) is no value the page can hold." },
        { "a duration of 2^31", 1, 2147483648.0, "Its setting 1 (2147483648) is beyond any value a page can hold." },
        { "a duration not a number", 1, nan, "Its setting 1 is not a number." },
        { "an interval of inf", 0, inf, "Its setting 0 is not a number." },
        { "a unit of -inf", 2, -inf, "Its setting 2 is not a number." },
        { "a month of -5", 3, -5, "Its setting 3 (-5) is no day, month or year." },
        { "a year of 65536", 5, 65536, "Its setting 5 (65536) is no day, month or year." },
        { "a flag of 3e10", 6, 3e10, "Its setting 6 (30000000000) is beyond any value a page can hold." },
        { "a device code below -2^31", 10, -2147483649.0,
            "Its setting 10 (-2147483649) is beyond any value a page can hold." },
    };
    // Every refused load must leave this content unchanged.
    const Content before = contentOf(page);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Plot spoilt;
        spoilt.LoadDataFile(good);
        // Changes the one setting named by the case on a copy of the good file.
        spoilt.ChannelByName(QStringLiteral("TestSettings"))->SetY(c.point, c.value);
        const QString path = tempPath("spoilt.lgr");
        spoilt.SaveDataFile(path);
        prompts().clearRecords();
        // Loads into a copy of the record so that sameRecord shows a refusal leaves it untouched.
        CDataLoggerReport loaded = record;
        const QString box = FileOpenFailureText(path, QString::fromUtf8(c.reason));
        // The range cases and the 2^31 cases sit just past either end of a 32-bit signed integer,
        // so they are reported as beyond any value, while -7, 61 and 263 fit an integer but fall
        // outside their field.
        EXPECT_FALSE(load(path, loaded, page, box));
        // Exactly one box, with the expected text.
        EXPECT_EQ(prompts().messageTexts(), QStringList { box });
        EXPECT_EQ(contentOf(page), before);
        EXPECT_TRUE(sameRecord(loaded, record));
    }
}

TEST_F(DataLoggerFileTest, AFileThatIsNotAWholeRunIsRefusedAndChangesNothing)
{
    const QString good = tempPath("good.lgr");
    save(good);
    QFile goodFile(good);
    ASSERT_TRUE(goodFile.open(QIODevice::ReadOnly));
    const QByteArray goodBytes = goodFile.readAll();

    // Writes raw bytes, for files that no plot save could produce.
    const auto writeBytes = [&](const char* name, const QByteArray& bytes) {
        const QString path = tempPath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    };
    // A plot saved with one channel changed: removed, or the settings cut short.
    const auto writeVariant = [&](const char* name, const std::function<void(Plot&)>& change) {
        Plot plot;
        plot.LoadDataFile(good);
        change(plot);
        const QString path = tempPath(QString::fromLatin1(name));
        plot.SaveDataFile(path);
        return path;
    };
    // Rebuilds the plot from every channel's data except the named one.
    const auto without = [](const char* channel) {
        return [channel](Plot& plot) {
            std::vector<PlotChannelData> kept;
            for (const PlotChannel* c : plot.channels())
                if (c->GetName() != QString::fromLatin1(channel))
                    kept.push_back(c->data());
            plot.LoadDataFrom(std::move(kept));
        };
    };
    // Five channels of eleven points each: enough settings, but not the channels of a data logger
    // run.
    const auto stepTest = [](Plot& plot) {
        plot.RemoveAllChannels();
        for (const char* name : { "Position", "Command", "Pressure", "TestSettings", "TagName" }) {
            const IPlotChannelPtr c = plot.Channel(plot.AddChannel());
            c->SetName(QString::fromLatin1(name));
            for (int k = 0; k < 11; ++k)
                c->AddXY(k, k);
        }
    };
    // Keeps only the first ten settings, so point 10 is missing.
    const auto tenSettings = [](Plot& plot) {
        const IPlotChannelPtr settings = plot.ChannelByName(QStringLiteral("TestSettings"));
        std::vector<double> ys = settings->data().ys;
        settings->Clear();
        for (int k = 0; k < 10; ++k)
            settings->AddXY(k, ys[size_t(k)]);
    };
    const std::tuple<const char*, QString, const char*> files[] = {
        // Channels of no kind of file of their own, and not a data logger run.
        { "a step test renamed", writeVariant("step.lgr", stepTest), "It has no channel \"AnalogCommand\"." },
        { "truncated", writeBytes("truncated.lgr", goodBytes.left(goodBytes.size() / 2)),
            "It ends too early for the point count of a channel." },
        { "ten settings", writeVariant("ten.lgr", tenSettings), "Its channel \"TestSettings\" ends before point 10." },
        { "no settings", writeVariant("nosettings.lgr", without("TestSettings")),
            "It has no channel \"TestSettings\"." },
        { "no tag", writeVariant("notag.lgr", without("TagName")), "It has no channel \"TagName\"." },
        { "no Port2", writeVariant("noport2.lgr", without("Port2")), "It has no channel \"Port2\"." },
        { "no Spool_Pos", writeVariant("nospool.lgr", without("Spool_Pos")), "It has no channel \"Spool_Pos\"." },
        { "empty", writeBytes("empty.lgr", QByteArray()), "It is empty." },
        { "text", writeBytes("text.lgr", QByteArray("Position,TestSettings\n1,2\n")), "It is not a plot data file." },
        { "missing", tempPath("missing.lgr"), "It cannot be read: No such file or directory." },
    };
    const Content before = contentOf(page);
    const IPlotChannelPtr position = page.ChannelByName(QStringLiteral("Position"));
    // Each file is refused with its own reason; the page, the record and the axis titles stay as
    // they were.
    for (const auto& [what, path, reason] : files) {
        SCOPED_TRACE(what);
        prompts().clearRecords();
        CDataLoggerReport loaded = record;
        const QString box = FileOpenFailureText(path, QString::fromUtf8(reason));
        EXPECT_FALSE(load(path, loaded, page, box));
        ASSERT_EQ(prompts().messages().size(), 1u);
        EXPECT_EQ(prompts().messages()[0].text, box);
        EXPECT_EQ(prompts().messages()[0].caption, QString());
        EXPECT_EQ(contentOf(page), before);
        EXPECT_TRUE(sameRecord(loaded, record));
        // The plain title shows that a refused load does not retitle the axes.
        EXPECT_EQ(page.YAxisByName(QStringLiteral("Pressure"))->GetTitle(), QStringLiteral("Pressure"));
    }
    // The page's channel objects are those it had: the next samples land in them.
    EXPECT_EQ(page.ChannelByName(QStringLiteral("Position")).get(), position.get());
}

TEST_F(DataLoggerFileTest, APlotWithoutTheUnitAxesCannotTakeARun)
{
    const QString path = tempPath("run.lgr");
    save(path);
    Plot bare;
    // Channels without the axis configuration, and a single Y axis, so there is no Pressure axis.
    SetupDataLoggerPlotChannels(IPlotPtr(&bare));
    bare.SetYAxisCount(1);
    const Content before = contentOf(bare);
    CDataLoggerReport loaded;
    const QString box = FileOpenFailureText(path, QStringLiteral("The plot has no axis \"Pressure\" to show it on."));
    EXPECT_FALSE(load(path, loaded, bare, box));
    EXPECT_EQ(prompts().messageTexts(), QStringList { box });
    // The refusal leaves even this plot's channels as they were.
    EXPECT_EQ(contentOf(bare), before);
}

} // namespace
