// The partial stroke record's plot channels and its .pst files: what a save
// writes, what a load gives back, and the files a load refuses.
#include "FileOpenFailureText.h"
#include "PstPlotFixture.h"

#include "partial_stroke/PstChannels.h"
#include "partial_stroke/PstFile.h"

#include <QFileInfo>

namespace
{

// Adds nothing to PstPlotFixture; the tests use its m_plot, m_record, prompts and file helpers
// directly.
class PstFileTest : public PstPlotFixture
{
};

// The channels follow PstChannels::Rows in order; the first six are visible with legends, and the
// last three hidden channels are the settings, results and tag.
TEST_F(PstFileTest, SetupLaysOutTheNineChannelsWithTheHiddenThreeLast)
{
    ASSERT_EQ(m_plot.ChannelCount(), 9);
    for (int k = 0; k < 9; ++k) {
        const PstChannels::ChannelRow& row = PstChannels::Rows[size_t(k)];
        const IPlotChannelPtr c = m_plot.Channel(k);
        EXPECT_EQ(c->GetName(), QString::fromLatin1(row.name)) << k;
        EXPECT_EQ(c->GetTitle(), QString::fromLatin1(row.title)) << k;
        EXPECT_EQ(c->GetColor(), row.colour) << k;
        EXPECT_EQ(c->GetXAxisName(), QString::fromLatin1(row.xAxis)) << k;
        EXPECT_EQ(c->GetYAxisName(), QString::fromLatin1(row.yAxis)) << k;
        EXPECT_EQ(c->GetVisible(), k < 6) << k;
        EXPECT_EQ(c->GetLegendVisible(), k < 6) << k;
    }
    // "Position" in red 255, 10, 10.
    EXPECT_EQ(m_plot.Channel(0)->GetColor(), 0x0A0AFFu);
}

// Saving twice to the same path checks that the second save replaces the hidden channels instead
// of adding to them, so the settings still hold ten points. Both saves propose the same name,
// built from the tag without its trailing spaces.
TEST_F(PstFileTest, SaveProposesTheTagAndTimeAndReplacesTheHiddenPointsTheSecondTime)
{
    fillSignals(m_plot, 10);
    m_record.m_strTag = AutoString("PV-101  ");
    m_record.m_strStartPosition = AutoString("85");
    m_record.m_strStopPosition = AutoString("70");
    m_record.m_strTimeToTarget = AutoString("0.29");
    m_record.m_strTestDuration = AutoString("7");
    m_record.m_strBreakAwayTime = AutoString(" 2.00");
    m_record.m_strBreakAwayPressure = AutoString("32.00");
    m_record.m_strTimeToTargetResult = AutoString("655.35");
    m_record.m_nResult = 0;
    m_record.m_strResult = AutoString("Fail");
    const QString path = tempPath(QStringLiteral("saved.pst"));
    for (int save = 0; save < 2; ++save) {
        prompts().clearRecords();
        prompts().answerFile(path, QStringLiteral("Save Partial Stroke Test Results As"));
        m_record.SavePST(plot());
        const auto& dialog = prompts().records().front().dialog;
        EXPECT_EQ(dialog.initialName, QStringLiteral("PV-101_2026_1_2_8h_3m.pst"));
        EXPECT_EQ(dialog.filter, QStringLiteral("(*.pst)|*.pst|"));
        EXPECT_TRUE(dialog.save);
    }
    Plot saved;
    saved.LoadDataFile(path);
    const std::vector<double> settings = pointsOf(saved, "TestSettings");
    ASSERT_EQ(settings.size(), 10u);
    // The first four settings come from the record's texts. Time to target is stored as a float,
    // so the expected value is double(0.29f) and not 0.29.
    const std::vector<double> expected { 85, 70, double(0.29f), 7, 1, 2, 2026, 6, 0, 1 };
    for (size_t k = 0; k < settings.size(); ++k)
        EXPECT_DOUBLE_EQ(settings[k], expected[k]) << k;
    const std::vector<double> results = pointsOf(saved, "Results");
    ASSERT_EQ(results.size(), 4u);
    EXPECT_DOUBLE_EQ(results[0], 2.0);
    EXPECT_DOUBLE_EQ(results[1], 32.0);
    // Like the settings, results are stored as floats, so 655.35 comes back as double(655.35f).
    EXPECT_DOUBLE_EQ(results[2], double(655.35f));
    EXPECT_DOUBLE_EQ(results[3], 0.0);
    // The record's tag is stored without the padding the device gave it, as
    // it reads back and is compared.
    EXPECT_EQ(pointsOf(saved, "TagName"), (std::vector<double> { 80, 86, 45, 49, 48, 49 }));
    // TagFromPoints turns the stored character points back into the trimmed tag.
    EXPECT_EQ(TagFromPoints(pointsOf(saved, "TagName")).toQString(), QStringLiteral("PV-101"));
    // The saved file is a seed of the plot data file fuzzer's corpus.
    keepAsFuzzSeed(path, QStringLiteral("partial_stroke.pst"));
}

TEST_F(PstFileTest, LoadRestoresTextsTagCodesAndFlagsInTheSingleLoadersWords)
{
    FileSpec spec;
    spec.tag = "TV-7";
    spec.unit = 10;
    spec.singleActing = 1;
    spec.sensors = 0;
    spec.breakAway = "2.5";
    spec.pressure = "2.5";
    const QString path = pstFile(QStringLiteral("load.pst"), spec);
    prompts().answerFile(path, QStringLiteral("Open Partial Stroke Test Results"));
    ASSERT_TRUE(m_record.LoadPST(plot()));
    // The single loader's filter has no parentheses, unlike the compare loader's "(*.pst)|*.pst|".
    EXPECT_EQ(prompts().records().back().dialog.filter, QStringLiteral("*.pst|*.pst|"));
    EXPECT_EQ(m_record.m_strStartPosition.toQString(), QStringLiteral("85"));
    EXPECT_EQ(m_record.m_strTimeToTarget.toQString(), QStringLiteral("0.29"));
    // The single loader formats break-away time as "2.50" and pressure with two leading spaces, "
    // 2.50"; the compare loader gives " 1.25" and "32.00".
    EXPECT_EQ(m_record.m_strBreakAwayTime.toQString(), QStringLiteral("2.50"));
    EXPECT_EQ(m_record.m_strBreakAwayPressure.toQString(), QStringLiteral("  2.50"));
    EXPECT_EQ(m_record.m_strTimeToTargetResult.toQString(), QStringLiteral("655.35"));
    EXPECT_EQ(m_record.m_strResult.toQString(), QStringLiteral("Fail"));
    // For unit code 10, the record's text is "kg/sq.cm", while the axis below is titled with
    // "Kg/cm²".
    EXPECT_EQ(m_record.m_strBreakAwayUnit.toQString(), QStringLiteral("kg/sq.cm"));
    EXPECT_EQ(m_record.m_strTag.toQString(), QStringLiteral("TV-7"));
    EXPECT_EQ(m_record.m_nPressureUnit, 10);
    EXPECT_EQ(m_record.m_nResult, 0);
    EXPECT_EQ(m_record.m_bSingleActing, 1);
    EXPECT_EQ(m_record.m_bPressureSensor, 0);
    // The axis as the run that recorded the file titled it.
    EXPECT_EQ(m_plot.YAxisByName(QStringLiteral("Pressure"))->GetTitle(), QStringLiteral("Pressure [Kg/cm²]"));
    EXPECT_EQ(m_plot.ChannelByName(QStringLiteral("Position"))->Count(), 30);
}

// Codes 6, 8 and 237 all give "psi". Code 57 gives the label "%" but the axis title "Percent".
TEST_F(PstFileTest, UnitCodesGiveTheSingleLoadersLabels)
{
    // The record's unit in the loader's words; the axis as the run that
    // recorded the file titled it.
    const struct {
        int code;
        const char* label;
        const char* title;
    } cases[] = { { 6, "psi", "Pressure [psi]" }, { 7, "bar", "Pressure [bar]" }, { 8, "psi", "Pressure [psi]" },
        { 10, "kg/sq.cm", "Pressure [Kg/cm²]" }, { 12, "kPa", "Pressure [kPa]" }, { 57, "%", "Pressure [Percent]" },
        { 237, "psi", "Pressure [psi]" } };
    for (const auto& c : cases) {
        EXPECT_EQ(PstFile::pressureUnitText(c.code), QString::fromUtf8(c.label)) << c.code;
        EXPECT_EQ(PstFile::pressureAxisTitle(c.code), QString::fromUtf8(c.title)) << c.code;
    }
}

TEST_F(PstFileTest, RefusedFileChangesNeitherPlotNorRecord)
{
    const QString good = pstFile(QStringLiteral("good.pst"), FileSpec());
    // A step test file renamed: its hidden channels lack "Results".
    Plot step;
    for (const char* name : { "Position", "Command", "Port1", "Port2", "ILCmd", "ILPOS", "TestSettings", "TagName" }) {
        step.AddChannel();
        step.Channel(step.ChannelCount() - 1)->SetName(QString::fromLatin1(name));
    }
    for (int k = 0; k < 10; ++k)
        step.ChannelByName(QStringLiteral("TestSettings"))->AddXY(k, k);
    const QString renamed = tempPath(QStringLiteral("renamed.pst"));
    step.SaveDataFile(renamed);
    // The good file cut short.
    QFile in(good);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    const QString truncated = tempPath(QStringLiteral("truncated.pst"));
    QFile cut(truncated);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(bytes.left(bytes.size() / 2));
    cut.close();
    // Three results only.
    Plot short3;
    short3.LoadDataFile(good);
    short3.ChannelByName(QStringLiteral("Results"))->Clear();
    for (int k = 0; k < 3; ++k)
        short3.ChannelByName(QStringLiteral("Results"))->AddXY(k, 1);
    const QString fewResults = tempPath(QStringLiteral("few.pst"));
    short3.SaveDataFile(fewResults);

    // Five points and start position "12" are set before the loads, so any partial load would
    // change them and fail the checks below.
    fillSignals(m_plot, 5);
    m_record.m_strStartPosition = AutoString("12");
    const std::pair<QString, const char*> files[] = {
        // The six signals and no more: no kind of file of its own.
        { renamed, "It has no channel \"Results\"." },
        { truncated, "It ends too early for the point count of a channel." },
        { fewResults, "Its channel \"Results\" ends before point 3." },
    };
    for (const auto& [path, reason] : files) {
        prompts().clearRecords();
        prompts().answerFile(path, QStringLiteral("Open Partial Stroke Test Results"));
        prompts().answerMessage(Prompts::IdOk, FileOpenFailureText(path, QString::fromUtf8(reason)));
        EXPECT_FALSE(m_record.LoadPST(plot())) << path.toStdString();
        // The failure box is shown with an empty caption.
        EXPECT_EQ(prompts().records().back().message.caption, QString());
        EXPECT_EQ(m_record.m_strStartPosition.toQString(), QStringLiteral("12"));
        EXPECT_EQ(m_plot.ChannelByName(QStringLiteral("Position"))->Count(), 5);
    }
}

} // namespace
