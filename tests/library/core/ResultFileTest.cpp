/*
 * Tests how test results are saved to and loaded from plot data files. The free tests cover each
 * family's dialog texts, the file name proposed from a tag and the local time, the date a save
 * writes, and how hidden channel values turn into integers and tag characters. The ResultFileTest
 * fixture lays out a page with one signal channel and the TestSettings, Results and TagName hidden
 * channels, and fills a record whose fields all differ from their defaults. The save and loadFresh
 * helpers then drive SaveResultFile and LoadResultFile through round trips, cancels and refused
 * files. Each dialog is answered by a path queued with prompts().answerFile before the call, and
 * std::nullopt stands for Cancel, so a queued answer must come before every save or load.
 */
#include "core/ResultFile.h"
#include "FileOpenFailureText.h"
#include "SwTest.h"
#include "controls/PlotDataFile.h"
#include "core/ModuleStateGuard.h"
#include "hdrl/HDRLTestFile.h"
#include "partial_stroke/PstFile.h"
#include "ramp/RampTestFile.h"
#include "step/StepTestFile.h"
#include "trends/TrendsFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

// A test family: three settings, one result, a unit code and a flag.
struct CFixtureReport {
    // The first three settings are strings that fixtureFamily maps to the first three TestSettings
    // points as numbers; a string that is not a number reads back as "0".
    AutoString m_strFirst { "" };
    AutoString m_strSecond { "" };
    AutoString m_strThird { "" };
    AutoString m_strResult { "" };
    AutoString m_strTag { "TAG" };
    AutoString m_strFileTag { "" }; // filled by the loaders
    // The unit code is written as TestSettings point 3, as the byte the record holds.
    uint8_t m_nUnit = 6;
    // The flag is written as TestSettings point 4; only the value 1 is stored as 1.0, and any
    // other byte is stored as 0.
    uint8_t m_bFlag = 0;
};

// The order of the settings slots fixes each value's point in the TestSettings channel: points 0
// to 2 are numbers, 3 is the unit code and 4 is the flag. The loader's refusal texts count
// settings from 0, so a bad third slot is reported as "setting 2".
ResultFileFamily<CFixtureReport> fixtureFamily()
{
    using Slot = ResultSlot<CFixtureReport>;
    ResultFileFamily<CFixtureReport> family;
    family.saveTitle = QStringLiteral("Save Fixture Test As");
    family.openTitle = QStringLiteral("Open Fixture Test");
    family.saveFilter = QStringLiteral("(*.fx)|*.fx|");
    family.openFilter = QStringLiteral("*.fx|*.fx|");
    family.extension = QStringLiteral("fx");
    // A slot with nullptr for its string member names a byte member as its third field, and that
    // byte is stored instead.
    family.settings = {
        Slot { ResultValueKind::Number, &CFixtureReport::m_strFirst },
        Slot { ResultValueKind::Number, &CFixtureReport::m_strSecond },
        Slot { ResultValueKind::Number, &CFixtureReport::m_strThird },
        Slot { ResultValueKind::UnitCode, nullptr, &CFixtureReport::m_nUnit },
        Slot { ResultValueKind::Flag, nullptr, &CFixtureReport::m_bFlag },
    };
    // One result slot, so the Results channel holds exactly one point after a save.
    family.results = { Slot { ResultValueKind::Number, &CFixtureReport::m_strResult } };
    // The tag is what a save writes into TagName; the fileTag member is where a load puts the tag
    // it reads, and a single-file load leaves the record's own tag alone.
    family.tag = &CFixtureReport::m_strTag;
    family.fileTag = &CFixtureReport::m_strFileTag;
    return family;
}

// Compares every field, so a refused or cancelled load that touched any one of them, the file tag
// included, makes the comparison fail.
bool operator==(const CFixtureReport& a, const CFixtureReport& b)
{
    return a.m_strFirst == b.m_strFirst && a.m_strSecond == b.m_strSecond && a.m_strThird == b.m_strThird
        && a.m_strResult == b.m_strResult && a.m_strTag == b.m_strTag && a.m_strFileTag == b.m_strFileTag
        && a.m_nUnit == b.m_nUnit && a.m_bFlag == b.m_bFlag;
}

// What a plot holds, channel by channel, to see that nothing changed.
std::vector<std::pair<QString, std::vector<double>>> contentOf(const Plot& plot)
{
    // Each channel's x values come first and its y values follow, under the channel's name.
    // Comparing two results therefore catches any point that was added, removed or moved, and any
    // channel that was added or renamed.
    std::vector<std::pair<QString, std::vector<double>>> content;
    for (const PlotChannel* channel : plot.channels()) {
        std::vector<double> values = channel->data().xs;
        values.insert(values.end(), channel->data().ys.begin(), channel->data().ys.end());
        content.emplace_back(channel->GetName(), values);
    }
    return content;
}

// Only the y values of the named channel; a plot without that channel gives an empty vector, the
// same as an empty channel.
std::vector<double> pointsOf(const Plot& plot, const QString& name)
{
    const IPlotChannelPtr channel = plot.ChannelByName(name);
    return channel ? channel->data().ys : std::vector<double>();
}

// The fixture each TEST_F uses: a page laid out as the family needs, a filled record and the
// fixture family itself.
class ResultFileTest : public SwTest
{
protected:
    // Position gets two points, (0, 12.5) and (1, 13.5), which the compare test later finds in the
    // plot it loads into. The second setting "abc" is not a number. The unit code 10 and flag 1
    // differ from the defaults 6 and 0, so a round trip shows that the loader really wrote them.
    void SetUp() override
    {
        SwTest::SetUp();
        layOut(page);
        page.ChannelByName(QStringLiteral("Position"))->AddXY(0.0, 12.5);
        page.ChannelByName(QStringLiteral("Position"))->AddXY(1.0, 13.5);
        record.m_strFirst = AutoString("7.7");
        record.m_strSecond = AutoString("abc");
        record.m_strThird = AutoString("50");
        record.m_strResult = AutoString("12.3");
        record.m_strTag = AutoString("PV-101");
        record.m_nUnit = 10;
        record.m_bFlag = 1;
    }

    // The family's channel set-up: one signal channel and the hidden ones.
    static void layOut(Plot& plot)
    {
        // Starting from no channels lets layOut run again on a plot that already has channels
        // without adding a second set.
        plot.RemoveAllChannels();
        // Only Position is shown; the three named hidden channels get "None" axes and are hidden,
        // both on the plot and in its legend.
        for (const QString& name : { QStringLiteral("Position"), ResultChannelName::TestSettings,
                 ResultChannelName::Results, ResultChannelName::TagName }) {
            IPlotChannelPtr channel = plot.Channel(plot.AddChannel());
            channel->SetName(name);
            if (name != QStringLiteral("Position")) {
                channel->SetXAxisName(QStringLiteral("None"));
                channel->SetYAxisName(QStringLiteral("None"));
                channel->SetVisible(false);
                channel->SetLegendVisible(false);
            }
        }
    }

    // The path is queued first so that the save dialog inside SaveResultFile takes it as the
    // user's choice.
    void save(const QString& path)
    {
        prompts().answerFile(path);
        SaveResultFile(family, record, IPlotPtr(&page));
    }

    // Loads `path` into a freshly laid out plot and a default record.
    CFixtureReport loadFresh(const QString& path)
    {
        Plot other;
        layOut(other);
        CFixtureReport loaded;
        prompts().answerFile(path);
        EXPECT_TRUE(LoadResultFile(family, loaded, IPlotPtr(&other)));
        return loaded;
    }

    // Tests may change the family, for example its openFailureCaption, before saving or loading.
    ResultFileFamily<CFixtureReport> family = fixtureFamily();
    CFixtureReport record;
    Plot page;
};

// Each save filter has the form "(*.ext)|*.ext|", each open filter "*.ext|*.ext|", and the default
// extension is given without a dot.
TEST(ResultFileDialogs, EachKindOfFileHasItsTitlesAndTheFiltersOfItsExtension)
{
    // The cases hold a reference to each family's dialog texts, so the values checked are the ones
    // the program uses, not copies made for the test.
    const struct {
        const ResultFileDialogs& dialogs;
        const char* saveTitle;
        const char* openTitle;
        const char* saveFilter;
        const char* openFilter;
        const char* extension;
    } cases[] = {
        { StepTestFile::family(), "Save Step Test Results As", "Open Step Test Results", "(*.stp)|*.stp|",
            "*.stp|*.stp|", "stp" },
        { PstFile::family(), "Save Partial Stroke Test Results As", "Open Partial Stroke Test Results",
            "(*.pst)|*.pst|", "*.pst|*.pst|", "pst" },
        { RampTestFile::family(), "Save Ramp Test Results As", "Open Ramp Test Results", "(*.rmp)|*.rmp|",
            "*.rmp|*.rmp|", "rmp" },
        { HDRLTestFile::family(), "Save HDRL Test Results As", "Open HDRL Test Results", "(*.hdrl)|*.hdrl|",
            "*.hdrl|*.hdrl|", "hdrl" },
        { TrendsFileDialogs, "Save Trends Results As", "Open Trends Results", "(*.trd)|*.trd|", "*.trd|*.trd|", "trd" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.dialogs.saveTitle, QString::fromLatin1(c.saveTitle));
        EXPECT_EQ(c.dialogs.openTitle, QString::fromLatin1(c.openTitle));
        EXPECT_EQ(c.dialogs.saveFilter, QString::fromLatin1(c.saveFilter));
        EXPECT_EQ(c.dialogs.openFilter, QString::fromLatin1(c.openFilter));
        EXPECT_EQ(c.dialogs.extension, QString::fromLatin1(c.extension));
    }
}

// The tag is cleaned and followed by the year, month, day, hour and minute, with no zero padding.
// For example, "LV-3/2" at 2031-12-01 07:00 becomes "LV-3_2" and then "LV-3_2_2031_12_1_7h_0m.fx":
// '/' and '\\' become '_', and 9:05 is written as "9h_5m".
TEST(ResultFileName, ProposedNameIsTheTagAsReportsNameItAndTheUnpaddedLocalTime)
{
    struct Case {
        QString tag;
        QDateTime now;
        QString expected;
    };
    // Midnight gives "0h_0m", which shows that a zero hour and a zero minute are still written.
    const QDateTime midnight(QDate(2024, 1, 1), QTime(0, 0));
    const Case cases[] = {
        { "PV-101", QDateTime(QDate(2024, 2, 3), QTime(9, 5)), "PV-101_2024_2_3_9h_5m.fx" },
        { "LV-3/2", QDateTime(QDate(2031, 12, 1), QTime(7, 0)), "LV-3_2_2031_12_1_7h_0m.fx" },
        { "A\\B", QDateTime(QDate(2024, 10, 13), QTime(23, 59)), "A_B_2024_10_13_23h_59m.fx" },
        // A control character cannot be in a name; a tab is a blank.
        { QString::fromUtf16(u"A\u0000B\tC\u007F", 6), midnight, "A_B-C__2024_1_1_0h_0m.fx" },
        // Dots alone cannot leave the folder once the separators are gone,
        // and the name does not begin with what is left of them.
        { "../up", midnight, "up_2024_1_1_0h_0m.fx" },
        // No tag, or a tag of nothing but the blanks a device pads it with,
        // is named as such: never a name that begins with "_".
        { "", QDateTime(QDate(2024, 1, 1), QTime(10, 10)), "NO-TAG_2024_1_1_10h_10m.fx" },
        { "        ", midnight, "NO-TAG_2024_1_1_0h_0m.fx" },
        { "NO TAG", midnight, "NO-TAG_2024_1_1_0h_0m.fx" },
        { "/", midnight, "NO-TAG_2024_1_1_0h_0m.fx" },
        // The blanks a device pads its tag with are dropped; blanks and
        // brackets inside become '-', as in a report's name.
        { "PV-101  ", midnight, "PV-101_2024_1_1_0h_0m.fx" },
        { "  PV-101", midnight, "PV-101_2024_1_1_0h_0m.fx" },
        { "A B     ", midnight, "A-B_2024_1_1_0h_0m.fx" },
        { "V(2)[a]", midnight, "V-2--a-_2024_1_1_0h_0m.fx" },
        { "_X", midnight, "X_2024_1_1_0h_0m.fx" },
        { QString::fromUtf16(u"\u00C4B"), midnight, QString::fromUtf16(u"\u00C4B_2024_1_1_0h_0m.fx") },
    };
    // The extension is passed without its dot, and the tag is printed with any failing row.
    for (const Case& c : cases)
        EXPECT_EQ(ProposedResultFileName(AutoString(c.tag), c.now, QStringLiteral("fx")), c.expected)
            << c.tag.toStdString();
}

// A date of the form month/day/year, with three parts of unsigned digits each at most 65535, is
// kept as it stands, even when it is no real day. Anything else falls back to the clock's date: a
// missing or extra part, a part above 65535, a sign, a leading blank, an empty part or a letter.
TEST(ResultFileDate, ASaveWritesTheResultsOwnDateAndTheClocksOnlyWhenItHasNone)
{
    // The clock's date, 11 December 2026, is what every rejected row must give.
    const QDateTime now(QDate(2026, 12, 11), QTime(18, 0));
    struct Case {
        const char* date;
        int month, day, year;
    };
    const Case cases[] = {
        { "12/3/2024", 12, 3, 2024 },
        { "1/31/1999", 1, 31, 1999 },
        // Parts a file may keep that are no calendar day are kept as they are.
        { "0/0/0", 0, 0, 0 },
        { "13/40/65535", 13, 40, 65535 },
        // No date of its own: the clock's day.
        { "", 12, 11, 2026 },
        { "12/3", 12, 11, 2026 },
        { "12/3/2024/1", 12, 11, 2026 },
        { "12/3/65536", 12, 11, 2026 },
        { "-1/3/2024", 12, 11, 2026 },
        { "+1/3/2024", 12, 11, 2026 },
        { " 12/3/2024", 12, 11, 2026 },
        { "12//2024", 12, 11, 2026 },
        { "12/3/20x4", 12, 11, 2026 },
    };
    for (const Case& c : cases) {
        const ResultDate date = ResultDateToSave(AutoString(QString::fromLatin1(c.date)), now);
        EXPECT_EQ(date.month, c.month) << c.date;
        EXPECT_EQ(date.day, c.day) << c.date;
        EXPECT_EQ(date.year, c.year) << c.date;
    }
}

// A value is truncated toward zero when the result fits in an int. For example, 2147483647.9 gives
// 2147483647 and -2147483648.9 gives INT_MIN, while 2147483648.0, any infinity and NaN give 0.
TEST(HiddenChannelValues, OnlyValuesAnIntegerHoldsBecomeThatInteger)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        int expected;
    } cases[] = {
        { 0.0, 0 },
        { 1.9, 1 },
        { -1.9, -1 },
        { 2147483647.0, 2147483647 },
        { 2147483647.9, 2147483647 },
        { 2147483648.0, 0 },
        { -2147483648.0, -2147483647 - 1 },
        { -2147483648.9, -2147483647 - 1 },
        { -2147483649.0, 0 },
        { 1e300, 0 },
        { -1e300, 0 },
        { inf, 0 },
        { -inf, 0 },
        { std::nan(""), 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(HiddenChannelInteger(c.value), c.expected) << c.value;
}

// Only a point that lies inside the channel's ys and holds NaN counts as no figure. A negative
// index, or one at or past the end, is never no figure.
TEST(HiddenChannelValues, OnlyAPointTheChannelHoldsAsNotANumberIsNoFigure)
{
    PlotChannelData results;
    results.ys = { 0.37, std::nan(""), std::nan("") };
    // The dropped point's place still holds "not a number": a point the
    // channel lacks must not be read from it.
    results.ys.pop_back();
    // The xs are given the same two points as the ys that are left, so only the ys size can
    // account for the point 2 row.
    results.xs = { 0, 1 };
    const struct {
        int point;
        bool noFigure;
    } cases[] = { { -1, false }, { 0, false }, { 1, true },
        // Just past the channel's end: the row that tells whether the
        // channel's own size is looked at.
        { 2, false }, { 7, false } };
    for (const auto& c : cases)
        EXPECT_EQ(ResultFileFrame::holdsNoFigure(results, c.point), c.noFigure) << c.point;
}

// Each character is stored as its low byte read as a signed char. U+00C4 is 196, and 196 - 256 =
// -60; 'B' is 66; U+0141 keeps only its low byte, 0x41, which is 65.
TEST(HiddenChannelValues, TagCharactersAreSignedLowBytesAndNoPointsReadAsNoTag)
{
    EXPECT_EQ(TagNamePoints(AutoString(QString::fromUtf16(u"\u00C4B"))), (std::vector<double> { -60, 66 }));
    // Characters beyond 8 bits keep their low byte only.
    EXPECT_EQ(TagNamePoints(AutoString(QString::fromUtf16(u"\u0141"))), (std::vector<double> { 65 }));
    EXPECT_TRUE(TagNamePoints(AutoString("")).empty());

    // Reading back accepts both the signed and unsigned form of a byte, so -60 and 196 both give
    // U+00C4, and 66.9 truncates to 66.
    EXPECT_EQ(TagFromPoints({ -60, 66 }).toQString(), QString::fromUtf16(u"\u00C4B"));
    EXPECT_EQ(TagFromPoints({ 196, 66.9 }).toQString(), QString::fromUtf16(u"\u00C4B"));
    // A channel with no points reads as the text "NO TAG", not as an empty string.
    EXPECT_EQ(TagFromPoints({}).toQString(), QStringLiteral("NO TAG"));
    // Values no character can come from read as NUL, never as undefined
    // conversions; inside the tag they stay, around it they go as padding.
    EXPECT_EQ(TagFromPoints({ 66, std::nan(""), 1e300, 65 }).toQString(), QString::fromUtf16(u"B\u0000\u0000A", 4));
    EXPECT_EQ(TagFromPoints({ std::nan(""), 1e300, 65 }).toQString(), QStringLiteral("A"));
}

// ResultFileTag drops trailing blanks (32) and keeps inner ones; an empty or all-blank tag gives
// "". TagFromPoints agrees except that it shows such a tag as "NO TAG".
TEST(HiddenChannelValues, AFileTagReadsAsTheDeviceHoldsItWithoutItsPadding)
{
    // A tag a device padded to its eight characters reads as the device holds
    // it; a file saved without a tag holds none, and only a compare's text
    // names it "NO TAG".
    const struct {
        std::vector<double> points;
        const char* kept;
        const char* shown;
    } cases[] = {
        { { 80, 86, 45, 49, 48, 50 }, "PV-102", "PV-102" },
        { { 80, 86, 45, 49, 48, 50, 32, 32 }, "PV-102", "PV-102" },
        { { 70, 32, 86 }, "F V", "F V" },
        { {}, "", "NO TAG" },
        { { 32, 32, 32, 32, 32, 32, 32, 32 }, "", "NO TAG" },
    };
    for (const auto& c : cases) {
        // The kept tag names each failing row.
        SCOPED_TRACE(c.kept);
        EXPECT_EQ(ResultFileTag(c.points).toQString(), QString::fromLatin1(c.kept));
        EXPECT_EQ(TagFromPoints(c.points).toQString(), QString::fromLatin1(c.shown));
    }
}

// The clock's local start fixes the time in the proposed name; the '/' in the tag is cleaned only
// in that name.
TEST_F(ResultFileTest, SaveOffersTheProposedNameAndSettingsReadBackAsSinglePrecision)
{
    clock().setLocalStart(QDateTime(QDate(2031, 12, 1), QTime(7, 0)));
    record.m_strTag = AutoString("LV-3/2");
    const QString path = tempPath("first.fx");
    save(path);

    // The save showed exactly one dialog. It has no owner, asks before overwriting and offers the
    // proposed name.
    ASSERT_EQ(prompts().records().size(), 1u);
    const Prompts::FileDialog& dialog = prompts().records()[0].dialog;
    EXPECT_TRUE(dialog.save);
    EXPECT_EQ(dialog.title, QStringLiteral("Save Fixture Test As"));
    EXPECT_EQ(dialog.filter, QStringLiteral("(*.fx)|*.fx|"));
    EXPECT_EQ(dialog.defaultExt, QStringLiteral("fx"));
    EXPECT_EQ(dialog.initialName, QStringLiteral("LV-3_2_2031_12_1_7h_0m.fx"));
    EXPECT_TRUE(dialog.confirmOverwrite);
    EXPECT_EQ(dialog.owner, nullptr);
    // The stored tag keeps its '/'.
    EXPECT_EQ(pointsOf(page, ResultChannelName::TagName), TagNamePoints(AutoString("LV-3/2")));

    // loadFresh records a second dialog, so back() is the open dialog, which offers no initial
    // name.
    const CFixtureReport loaded = loadFresh(path);
    const Prompts::FileDialog& open = prompts().records().back().dialog;
    EXPECT_FALSE(open.save);
    EXPECT_EQ(open.title, QStringLiteral("Open Fixture Test"));
    EXPECT_EQ(open.filter, QStringLiteral("*.fx|*.fx|"));
    EXPECT_EQ(open.defaultExt, QStringLiteral("fx"));
    EXPECT_TRUE(open.initialName.isEmpty());
    EXPECT_EQ(open.owner, nullptr);

    EXPECT_EQ(loaded.m_strFirst.toQString(), QStringLiteral("7.7"));
    // The setting "abc" was not a number, so it reads back as "0".
    EXPECT_EQ(loaded.m_strSecond.toQString(), QStringLiteral("0"));
    EXPECT_EQ(loaded.m_strThird.toQString(), QStringLiteral("50"));
    EXPECT_EQ(loaded.m_strResult.toQString(), QStringLiteral("12.3"));
    EXPECT_EQ(loaded.m_nUnit, 10);
    EXPECT_EQ(loaded.m_bFlag, 1);
    // The file's tag goes into the file tag field, while the record's own tag keeps its default
    // "TAG".
    EXPECT_EQ(loaded.m_strFileTag.toQString(), QStringLiteral("LV-3/2"));
    // The single-file load leaves the record's own tag, which is the device's.
    EXPECT_EQ(loaded.m_strTag.toQString(), QStringLiteral("TAG"));
    // A load that succeeds shows no message box.
    EXPECT_TRUE(prompts().messages().empty());
}

TEST_F(ResultFileTest, TagIsStoredAsSignedLowBytesAndReadBack)
{
    record.m_strTag = AutoString(QString::fromUtf16(u"\u00C4B"));
    const QString path = tempPath("tag.fx");
    save(path);
    EXPECT_EQ(pointsOf(page, ResultChannelName::TagName), (std::vector<double> { -60, 66 }));
    EXPECT_EQ(loadFresh(path).m_strFileTag.toQString(), QString::fromUtf16(u"\u00C4B"));
}

// The unit code is stored as whatever byte the record holds, 0 through 255. The flag is stored as
// 1.0 only when it is 1, so the flags 2 and 255 read back as 0.
TEST_F(ResultFileTest, FlagsAndUnitCodesStoreWhatTheRecordHolds)
{
    const struct {
        uint8_t flag;
        uint8_t unit;
        double storedFlag;
    } cases[] = { { 0, 6, 0.0 }, { 1, 7, 1.0 }, { 2, 255, 0.0 }, { 255, 0, 0.0 } };
    for (const auto& c : cases) {
        record.m_bFlag = c.flag;
        record.m_nUnit = c.unit;
        // Each case writes its own file, named after its flag, so a load can never read an earlier
        // case's file.
        const QString path = tempPath(QStringLiteral("flag%1.fx").arg(c.flag));
        save(path);
        const std::vector<double> settings = pointsOf(page, ResultChannelName::TestSettings);
        ASSERT_EQ(settings.size(), 5u);
        EXPECT_EQ(settings[3], c.unit);
        EXPECT_EQ(settings[4], c.storedFlag) << int(c.flag);
        const CFixtureReport loaded = loadFresh(path);
        EXPECT_EQ(loaded.m_nUnit, c.unit);
        EXPECT_EQ(loaded.m_bFlag, c.storedFlag == 1.0 ? 1 : 0);
    }
}

// A second save of the same page replaces the points of the hidden channels instead of adding to
// them, so there are still 5 settings and 1 result, and the file holds the newer value.
TEST_F(ResultFileTest, SavingTwiceKeepsOneSetOfSettings)
{
    const QString path = tempPath("twice.fx");
    save(path);
    record.m_strFirst = AutoString("8");
    save(path);

    EXPECT_EQ(pointsOf(page, ResultChannelName::TestSettings).size(), 5u);
    EXPECT_EQ(pointsOf(page, ResultChannelName::Results).size(), 1u);
    EXPECT_EQ(loadFresh(path).m_strFirst.toQString(), QStringLiteral("8"));
}

// A load fills the page's hidden channels with the file's settings, yet the next save must write
// the record's own values. Here it writes "1", not the "7.7" that the load put on the page.
TEST_F(ResultFileTest, SaveAfterALoadWritesTheRecordNotTheLoadedSettings)
{
    const QString first = tempPath("first.fx");
    save(first);
    record.m_strFirst = AutoString("1");
    prompts().answerFile(first);
    // The load gets a copy, so the record that save writes keeps "1" whatever the load puts into
    // the copy.
    CFixtureReport other = record;
    ASSERT_TRUE(LoadResultFile(family, other, IPlotPtr(&page)));
    const QString second = tempPath("second.fx");
    save(second);
    EXPECT_EQ(loadFresh(second).m_strFirst.toQString(), QStringLiteral("1"));
}

// std::nullopt answers each dialog as Cancel. The save must write no file, and both loads must
// return false and change neither the page nor the record.
TEST_F(ResultFileTest, CancelInEitherDialogChangesNothing)
{
    const QString existing = tempPath("existing.fx");
    save(existing);
    // The saved bytes are read now, so the test can later show that the cancelled save did not
    // rewrite the file.
    const QByteArray bytesBefore = [&] {
        QFile file(existing);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    const auto plotBefore = contentOf(page);
    const CFixtureReport recordBefore = record;
    // Clearing the records means the count of 3 at the end counts only the three cancelled
    // dialogs.
    prompts().clearRecords();

    prompts().answerFile(std::nullopt);
    record.m_strFirst = AutoString("99");
    SaveResultFile(family, record, IPlotPtr(&page));
    // The change to "99" existed only to give a cancelled save something different to write;
    // putting the old record back lets the final comparison check only the loads.
    record = recordBefore;

    prompts().answerFile(std::nullopt);
    EXPECT_FALSE(LoadResultFile(family, record, IPlotPtr(&page)));

    Plot scratch;
    layOut(scratch);
    prompts().answerFile(std::nullopt);
    EXPECT_FALSE(LoadCompareResultFile(family, record, IPlotPtr(&scratch)));

    // The only .fx file in the state folder is the one saved before the cancels.
    EXPECT_EQ(QDir(stateDir()).entryList(QStringList { "*.fx" }), QStringList { "existing.fx" });
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytesBefore);
    EXPECT_EQ(contentOf(page), plotBefore);
    EXPECT_TRUE(record == recordBefore);
    EXPECT_TRUE(prompts().messages().empty());
    EXPECT_EQ(prompts().records().size(), 3u);
}

// Files a loader must refuse, each written beside a good one.
struct BadFile {
    const char* name;
    std::function<QByteArray(const QByteArray& good, const QString& folder)> bytes;
    const char* reason; // the line under the file's name in the box
};

// The x values are 0, 1, 2 and so on, one for each y. The file is written as a time plot.
QByteArray plotFileWith(const std::vector<std::pair<QString, std::vector<double>>>& channels)
{
    std::vector<PlotChannelData> data;
    for (const auto& [name, ys] : channels) {
        PlotChannelData channel;
        channel.name = name;
        channel.ys = ys;
        for (size_t k = 0; k < ys.size(); ++k)
            channel.xs.push_back(static_cast<double>(k));
        data.push_back(channel);
    }
    // The pointers are taken only after data is complete, because push_back may move the vector's
    // elements and would leave earlier pointers dangling.
    std::vector<const PlotChannelData*> pointers;
    for (const PlotChannelData& channel : data)
        pointers.push_back(&channel);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    PlotDataFile::write(out, PlotDataFile::Kind::TimePlot, pointers);
    return out.data();
}

// Each file is whole except for one fault, so each refusal reason names that single fault.
const BadFile badFiles[] = {
    { "a truncated good file", [](const QByteArray& good, const QString&) { return good.left(good.size() - 9); },
        "It ends too early for the point count of a channel." },
    { "random bytes",
        [](const QByteArray& good, const QString&) {
            // Bytes from a shift-and-xor generator with a fixed seed, so the same bytes are
            // written on every run.
            QByteArray bytes(good.size(), '\0');
            quint32 state = 2463534242u;
            for (char& b : bytes) {
                state ^= state << 13;
                state ^= state >> 17;
                state ^= state << 5;
                b = static_cast<char>(state);
            }
            return bytes;
        },
        "It is not a plot data file." },
    { "no TagName",
        [](const QByteArray&, const QString&) {
            // The only missing piece is the TagName channel.
            return plotFileWith(
                { { "Position", { 1, 2 } }, { "TestSettings", { 1, 2, 3, 6, 0 } }, { "Results", { 4 } } });
        },
        "It has no channel \"TagName\"." },
    { "two TestSettings points",
        [](const QByteArray&, const QString&) {
            // TestSettings has only points 0 and 1, so reading setting 2 fails.
            return plotFileWith({ { "Position", { 1, 2 } }, { "TestSettings", { 1, 2 } }, { "Results", { 4 } },
                { "TagName", { 65 } } });
        },
        "Its channel \"TestSettings\" ends before point 2." },
    { "no Results",
        [](const QByteArray&, const QString&) {
            // The only missing piece is the Results channel.
            return plotFileWith(
                { { "Position", { 1, 2 } }, { "TestSettings", { 1, 2, 3, 6, 0 } }, { "TagName", { 65 } } });
        },
        "It has no channel \"Results\"." },
    { "an empty file", [](const QByteArray&, const QString&) { return QByteArray(); }, "It is empty." },
    // Settings no page can hold, in an otherwise whole file.
    { "a setting that is not a number",
        [](const QByteArray&, const QString&) {
            // A NaN setting is refused as not a number, and no value is shown in its reason.
            return plotFileWith({ { "Position", { 1, 2 } }, { "TestSettings", { 1, std::nan(""), 3, 6, 0 } },
                { "Results", { 4 } }, { "TagName", { 65 } } });
        },
        "Its setting 1 is not a number." },
    { "a setting of 1e12",
        [](const QByteArray&, const QString&) {
            // 1e12 lies far outside int range, so the page cannot hold it, and the reason shows
            // the value in full.
            return plotFileWith({ { "Position", { 1, 2 } }, { "TestSettings", { 1, 2, 1e12, 6, 0 } },
                { "Results", { 4 } }, { "TagName", { 65 } } });
        },
        "Its setting 2 (1000000000000) is beyond any value a page can hold." },
    { "a unit code below -2^31",
        [](const QByteArray&, const QString&) {
            // One below INT_MIN, the smallest value HiddenChannelInteger still keeps.
            return plotFileWith({ { "Position", { 1, 2 } }, { "TestSettings", { 1, 2, 3, -2147483649.0, 0 } },
                { "Results", { 4 } }, { "TagName", { 65 } } });
        },
        "Its setting 3 (-2147483649) is beyond any value a page can hold." },
    { "an infinite flag",
        [](const QByteArray&, const QString&) {
            // An infinity is reported as not a number, not as a value beyond range.
            return plotFileWith(
                { { "Position", { 1, 2 } }, { "TestSettings", { 1, 2, 3, 6, std::numeric_limits<double>::infinity() } },
                    { "Results", { 4 } }, { "TagName", { 65 } } });
        },
        "Its setting 4 is not a number." },
};

// Every bad file is tried with both loaders. Each must return false and show exactly one Ok box
// with an empty caption and no owner. The page and the record must stay as they were, and the
// module state must be back to Program.
TEST_F(ResultFileTest, RefusedFileShowsFileOpenErrorAndChangesNothing)
{
    const QString good = tempPath("good.fx");
    save(good);
    QFile goodFile(good);
    ASSERT_TRUE(goodFile.open(QIODevice::ReadOnly));
    const QByteArray goodBytes = goodFile.readAll();
    // The page shows another test, not saved, when the user loads.
    page.ChannelByName(QStringLiteral("Position"))->AddXY(2.0, 14.5);
    const auto plotBefore = contentOf(page);
    const CFixtureReport recordBefore = record;

    for (const BadFile& bad : badFiles) {
        SCOPED_TRACE(bad.name);
        // Every bad file is written to the same path, and Truncate drops whatever the previous
        // case left there.
        const QString path = tempPath(QStringLiteral("bad.fx"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bad.bytes(goodBytes, stateDir()));
        file.close();

        // A compare load goes into a scratch plot and a single-file load into the page, so the
        // page check covers both loaders.
        for (const bool compare : { false, true }) {
            prompts().clearRecords();
            prompts().answerFile(path);
            prompts().answerMessage(Prompts::IdOk, FileOpenFailureText(path, QString::fromUtf8(bad.reason)));
            Plot scratch;
            layOut(scratch);
            const bool loaded = compare ? LoadCompareResultFile(family, record, IPlotPtr(&scratch))
                                        : LoadResultFile(family, record, IPlotPtr(&page));
            EXPECT_FALSE(loaded);
            const std::vector<Prompts::Message> boxes = prompts().messages();
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].caption, std::optional<QString>(QString()));
            EXPECT_EQ(Prompts::captionOf(boxes[0]), QString());
            EXPECT_EQ(boxes[0].buttons, Prompts::Buttons::Ok);
            EXPECT_EQ(boxes[0].owner, nullptr);
            EXPECT_EQ(contentOf(page), plotBefore);
            EXPECT_TRUE(record == recordBefore);
            EXPECT_EQ(ModuleStateGuard::current(), ModuleStateGuard::Module::Program);
        }
    }
}

// Setting openFailureCaption makes it the caption of the error box; a path that does not exist
// gives the operating system's own reason.
TEST_F(ResultFileTest, AFamilyCaptionNamesTheOpenErrorBox)
{
    family.openFailureCaption = QStringLiteral("Fixture Test");
    const QString path = tempPath("nothing.fx");
    prompts().answerFile(path);
    prompts().answerMessage(
        Prompts::IdOk, FileOpenFailureText(path, QStringLiteral("It cannot be read: No such file or directory.")));
    EXPECT_FALSE(LoadResultFile(family, record, IPlotPtr(&page)));
    ASSERT_EQ(prompts().messages().size(), 1u);
    EXPECT_EQ(prompts().messages()[0].caption, std::optional<QString>(QStringLiteral("Fixture Test")));
}

// A path below a regular file cannot be written. A plot without the hidden channels fails for lack
// of TestSettings. Each failure shows "File save error.", a blank line, the path and the reason,
// and leaves no file behind.
TEST_F(ResultFileTest, SaveThatCannotWriteShowsFileSaveErrorWithTheFileAndWhy)
{
    QFile blocker(tempPath("plain.txt"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("not a folder");
    blocker.close();

    const struct {
        const char* name;
        QString path;
        bool layOutHiddenChannels;
        const char* reason;
    } cases[] = {
        { "a path below a regular file", tempPath("plain.txt/result.fx"), true,
            "The file could not be written: Not a directory." },
        { "a plot without the hidden channels", tempPath("fine.fx"), false, "No channel \"TestSettings\"" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Plot plot;
        if (c.layOutHiddenChannels)
            layOut(plot);
        prompts().clearRecords();
        prompts().answerFile(c.path);
        prompts().answerMessage(Prompts::IdOk,
            QStringLiteral("File save error.\n\n") + c.path + QLatin1Char('\n') + QString::fromLatin1(c.reason));
        SaveResultFile(family, record, IPlotPtr(&plot));
        const std::vector<Prompts::Message> boxes = prompts().messages();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, std::optional<QString>(QString()));
        EXPECT_EQ(boxes[0].buttons, Prompts::Buttons::Ok);
        EXPECT_EQ(boxes[0].owner, nullptr);
        EXPECT_FALSE(QFile::exists(c.path));
    }
}

// A compare load fills the file tag, shown as "NO TAG" when the file has none, and the settings.
// It puts the path chosen in its dialog into the optional out parameter and loads the Position
// points into the scratch plot.
TEST_F(ResultFileTest, CompareFileReadsItsTagAndNoTagWhenItHasNone)
{
    const struct {
        QString tag;
        QString readBack;
    } cases[] = { { "FV-101", "FV-101" }, { "", "NO TAG" } };
    for (const auto& c : cases) {
        record.m_strTag = AutoString(c.tag);
        const QString path = tempPath("compare.fx");
        save(path);
        Plot scratch;
        layOut(scratch);
        CFixtureReport fields;
        QString chosen;
        prompts().answerFile(path);
        ASSERT_TRUE(LoadCompareResultFile(family, fields, IPlotPtr(&scratch), &chosen));
        EXPECT_EQ(fields.m_strFileTag.toQString(), c.readBack);
        EXPECT_EQ(fields.m_strFirst.toQString(), QStringLiteral("7.7"));
        EXPECT_EQ(chosen, path);
        EXPECT_EQ(pointsOf(scratch, QStringLiteral("Position")), (std::vector<double> { 12.5, 13.5 }));
    }
}

// ContinueDespiteOtherSettings shows one OK/Cancel box, captioned "Compare" and owned by the
// widget it is given. It returns true only when the answer is IdOk.
TEST_F(ResultFileTest, OtherSettingsAskThePageBeforeComparing)
{
    QWidget owner;
    const struct {
        int answer;
        bool goesOn;
    } cases[] = { { Prompts::IdOk, true }, { Prompts::IdCancel, false } };
    for (const auto& c : cases) {
        prompts().clearRecords();
        prompts().answerMessage(
            c.answer, QStringLiteral("Settings do not Match. Comparision may be Invalid. Do you wish to continue"));
        EXPECT_EQ(ContinueDespiteOtherSettings(&owner), c.goesOn);
        ASSERT_EQ(prompts().messages().size(), 1u);
        const Prompts::Message box = prompts().messages()[0];
        EXPECT_EQ(box.caption, std::optional<QString>(QStringLiteral("Compare")));
        EXPECT_EQ(box.buttons, Prompts::Buttons::OkCancel);
        EXPECT_EQ(box.owner, &owner);
    }
}

} // namespace
