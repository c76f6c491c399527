// Step test files: the settings points a save writes, what a load restores,
// and the files a load refuses without changing anything.
#include "FileOpenFailureText.h"
#include "StepPlotFixture.h"

#include "step/StepTestFile.h"

#include <QFile>

namespace
{

// Each test starts from the fixture's plot and record, with the start time and settings below
// fixed so the proposed file name and the saved settings points can be compared exactly.
class StepTestFileTest : public StepPlotFixture
{
protected:
    void SetUp() override
    {
        StepPlotFixture::SetUp();
        // This start, 14:07 on 11 November 2025, yields the date points 11, 11, 2025 and the
        // proposed name with "14h_7m", where the minute has no leading zero.
        clock().setLocalStart(QDateTime(QDate(2025, 11, 11), QTime(14, 7, 0)));
        m_record.m_strStartPosition = AutoString("30");
        m_record.m_strStopPosition = AutoString("70");
        m_record.m_strHoldTime = AutoString("6");
        m_record.m_strTag = AutoString("PV-101");
        m_record.m_nPressureUnit = 7;
        m_record.m_bSingleActing = 1;
        m_record.m_bPressureSensor = 1;
        // Five points per signal channel; the Position channel's count of 5 is checked again after
        // a load and after a cancelled load.
        fillSignals(5);
    }

    // The file answer is queued before the save, so the dialog that the save opens with this
    // caption gets the temp path.
    QString save(const QString& name)
    {
        const QString path = tempPath(name);
        prompts().answerFile(path, QStringLiteral("Save Step Test Results As"));
        m_record.SaveStepTest(plot());
        return path;
    }

    // The page is wrapped in an IPlotPtr so that the load works on the caller's plot, whose
    // channels the test then inspects.
    bool load(CStepTestReport& record, Plot& into, const QString& path)
    {
        prompts().answerFile(path, QStringLiteral("Open Step Test Results"));
        return record.LoadStepTest(IPlotPtr(&into));
    }

    // Reads a saved file into a fresh plot and returns the y values of its TestSettings channel in
    // point order, so tests compare what was written rather than the live plot.
    static std::vector<double> settingsOf(const QString& path)
    {
        Plot file;
        file.LoadDataFile(path);
        std::vector<double> ys;
        const IPlotChannelPtr settings = file.ChannelByName(QStringLiteral("TestSettings"));
        for (int k = 0; k < settings->Count(); ++k)
            ys.push_back(settings->GetY(k));
        return ys;
    }
};

TEST_F(StepTestFileTest, SaveWritesTheTenSettingsPointsUnderTheProposedNameAlsoTheSecondTime)
{
    const QString first = save(QStringLiteral("first.stp"));
    ASSERT_FALSE(prompts().records().empty());
    const Prompts::FileDialog& dialog = prompts().records().back().dialog;
    EXPECT_EQ(dialog.initialName, QStringLiteral("PV-101_2025_11_11_14h_7m.stp"));
    EXPECT_EQ(dialog.filter, QStringLiteral("(*.stp)|*.stp|"));
    EXPECT_TRUE(dialog.save);
    // The start, stop and hold texts come first as numbers, then the three date points, then the
    // two flags, the unit code 7, and a trailing 0.
    const std::vector<double> expected { 30, 70, 6, 11, 11, 2025, 1, 1, 7, 0 };
    EXPECT_EQ(settingsOf(first), expected);

    // The same plot saved again after a change holds the new settings only.
    m_record.m_strStartPosition = AutoString("12.5");
    // Index 6 changes from 1 to 0 in the expected points below, so it holds the single-acting
    // flag.
    m_record.m_bSingleActing = 0;
    const QString second = save(QStringLiteral("second.stp"));
    const std::vector<double> again { 12.5, 70, 6, 11, 11, 2025, 0, 1, 7, 0 };
    EXPECT_EQ(settingsOf(second), again);
    EXPECT_TRUE(prompts().messageTexts().isEmpty());
}

// Uses a separate record and page, so every value checked must have come from the file rather than
// from the fixture.
TEST_F(StepTestFileTest, LoadRestoresTheSettingsTextsTheTagTheUnitAndTheFlags)
{
    m_record.m_strStartPosition = AutoString("12.7");
    m_record.m_strHoldTime = AutoString("abc");
    m_record.m_nPressureUnit = 12;
    m_record.m_bSingleActing = 0;
    m_record.m_strTag = AutoString("TV-9");
    const QString path = save(QStringLiteral("loaded.stp"));

    Plot page;
    ConfigureStepTestPlotControl(IPlotPtr(&page));
    CStepTestReport record;
    record.SetupStepTestPlotChannels(IPlotPtr(&page));
    ASSERT_TRUE(load(record, page, path));
    EXPECT_EQ(record.m_strStartPosition.toQString(), QStringLiteral("12.7"));
    EXPECT_EQ(record.m_strStopPosition.toQString(), QStringLiteral("70"));
    EXPECT_EQ(record.m_strHoldTime.toQString(), QStringLiteral("0")); // not a number
    EXPECT_EQ(record.m_strTag.toQString(), QStringLiteral("TV-9"));
    EXPECT_EQ(record.m_nPressureUnit, 12);
    EXPECT_EQ(record.m_bSingleActing, 0);
    EXPECT_EQ(record.m_bPressureSensor, 1);
    // Unit code 12 maps to kPa in the title table tested below, and the same title reaches the
    // page's Pressure axis.
    EXPECT_EQ(record.m_strPressureAxisTitle.toQString(), QStringLiteral("Pressure [kPa]"));
    EXPECT_EQ(page.YAxisByName(QStringLiteral("Pressure"))->GetTitle(), QStringLiteral("Pressure [kPa]"));
    EXPECT_EQ(page.ChannelByName(QStringLiteral("Position"))->Count(), 5);
    // The time axis fits the points, 0 to 2 s: from 0, with room after the
    // last point, to the next label of a half-second step.
    EXPECT_DOUBLE_EQ(page.XAxisByName(QStringLiteral("Time"))->GetMin(), 0.0);
    EXPECT_DOUBLE_EQ(page.XAxisByName(QStringLiteral("Time"))->GetMax(), 2.5);
}

TEST_F(StepTestFileTest, PressureAxisTitleNamesTheUnitAsTheRunShowedIt)
{
    // Code 33 is not one of the listed units, yet it expects the psi title, the same as code 6.
    const struct {
        int code;
        const char* title;
    } cases[] = { { 6, "Pressure [psi]" }, { 7, "Pressure [bar]" }, { 10, "Pressure [Kg/cm²]" },
        { 12, "Pressure [kPa]" }, { 57, "Pressure [Percent]" }, { 33, "Pressure [psi]" } };
    for (const auto& c : cases)
        EXPECT_EQ(StepTestFile::pressureAxisTitle(c.code), QString::fromUtf8(c.title)) << c.code;
}

// Four bad files are tried in turn. Each load must return false and show exactly one box with an
// empty caption and the expected reason, and it must leave the page's single Position point and
// the record's start and tag texts as they were.
TEST_F(StepTestFileTest, RefusedFileChangesNeitherPlotNorRecord)
{
    const QString good = save(QStringLiteral("good.stp"));
    QFile goodFile(good);
    ASSERT_TRUE(goodFile.open(QIODevice::ReadOnly));
    const QByteArray bytes = goodFile.readAll();

    // A partial stroke file: its own channels, without the step test's pilot
    // relay and pressure-against-position channels.
    Plot pst;
    for (const char* name : { "Position", "Command", "Port1", "Port2", "TestSettings", "Results", "TagName" }) {
        const int index = pst.AddChannel();
        pst.Channel(index)->SetName(QString::fromLatin1(name));
    }
    // Twelve settings points, so this file is refused for its channel set and not for a short
    // settings channel.
    for (int k = 0; k < 12; ++k)
        pst.ChannelByName(QStringLiteral("TestSettings"))->AddXY(k, 1);
    const QString pstPath = tempPath(QStringLiteral("renamed.stp"));
    pst.SaveDataFile(pstPath);

    const QString truncated = tempPath(QStringLiteral("truncated.stp"));
    QFile cut(truncated);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // Keeps the first two thirds of a valid save, which cuts the file inside a stored text.
    cut.write(bytes.left(bytes.size() * 2 / 3));
    cut.close();

    // Has the step test's channel set but only points 0 to 7 in TestSettings; the load reads past
    // that, so it fails on point 8.
    Plot eight;
    StepPlotFixture::m_record.SetupStepTestPlotChannels(IPlotPtr(&eight));
    for (int k = 0; k < 8; ++k)
        eight.ChannelByName(QStringLiteral("TestSettings"))->AddXY(k, 20);
    const QString eightPath = tempPath(QStringLiteral("eight.stp"));
    eight.SaveDataFile(eightPath);

    const QString garbage = tempPath(QStringLiteral("garbage.stp"));
    QFile junk(garbage);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a plot at all");
    junk.close();

    const std::pair<QString, const char*> files[] = {
        { pstPath, "This file holds a partial stroke test result, not a step test result." },
        { truncated, "It ends too early for the length of a text in it." },
        { eightPath, "Its channel \"TestSettings\" ends before point 8." },
        { garbage, "It is not a plot data file." },
    };
    for (const auto& [path, reason] : files) {
        Plot page;
        CStepTestReport record;
        record.SetupStepTestPlotChannels(IPlotPtr(&page));
        // One marker point that a refused load must not clear or replace.
        page.ChannelByName(QStringLiteral("Position"))->AddXY(0, 42);
        record.m_strStartPosition = AutoString("55");
        record.m_strTag = AutoString("KEEP");
        // Clearing the records leaves only this file's message in messages(), so the size check of
        // 1 applies per file.
        prompts().clearRecords();
        prompts().answerFile(path, QStringLiteral("Open Step Test Results"));
        const QString box = FileOpenFailureText(path, QString::fromUtf8(reason));
        // Queues an OK answer for a box with exactly this text, built by FileOpenFailureText from
        // the path and the reason.
        prompts().answerMessage(Prompts::IdOk, box);
        EXPECT_FALSE(record.LoadStepTest(IPlotPtr(&page))) << path.toStdString();
        const auto messages = prompts().messages();
        ASSERT_EQ(messages.size(), 1u) << path.toStdString();
        EXPECT_EQ(messages[0].text, box) << path.toStdString();
        EXPECT_EQ(messages[0].caption, QString()) << path.toStdString();
        EXPECT_EQ(page.ChannelByName(QStringLiteral("Position"))->Count(), 1) << path.toStdString();
        EXPECT_EQ(record.m_strStartPosition.toQString(), QStringLiteral("55")) << path.toStdString();
        EXPECT_EQ(record.m_strTag.toQString(), QStringLiteral("KEEP")) << path.toStdString();
    }
}

TEST_F(StepTestFileTest, CancelledDialogsWriteAndChangeNothing)
{
    // An empty answer stands for a cancelled dialog.
    prompts().answerFile(std::nullopt);
    m_record.SaveStepTest(plot());
    // The settings channel is still empty, so a cancelled save adds no points to the plot.
    EXPECT_EQ(m_plot.ChannelByName(QStringLiteral("TestSettings"))->Count(), 0);
    prompts().answerFile(std::nullopt);
    EXPECT_FALSE(m_record.LoadStepTest(plot()));
    EXPECT_EQ(m_plot.ChannelByName(QStringLiteral("Position"))->Count(), 5);
    EXPECT_TRUE(prompts().messageTexts().isEmpty());
}

TEST_F(StepTestFileTest, ChannelFlagsSavedWithTheFileShowTheirChannelsOnLoad)
{
    const QString path = tempPath(QStringLiteral("flags.stp"));
    prompts().answerFile(path);
    // Six extra flags make 16 settings points instead of 10.
    m_record.SaveStepTest(plot(), true, false, true, false, false, true);
    EXPECT_EQ(settingsOf(path).size(), 16u);
    Plot page;
    CStepTestReport record;
    ConfigureStepTestPlotControl(IPlotPtr(&page));
    record.SetupStepTestPlotChannels(IPlotPtr(&page));
    prompts().answerFile(path);
    // The second argument asks the load to apply the saved flags. Three of the six flags were
    // true, and three channels are visible afterwards.
    ASSERT_TRUE(record.LoadStepTest(IPlotPtr(&page), true));
    std::set<std::string> shown;
    for (const PlotChannel* channel : page.channels()) {
        if (channel->GetVisible())
            shown.insert(channel->GetName().toStdString());
    }
    EXPECT_EQ(shown, (std::set<std::string> { "Position", "Port1", "ILPOS" }));
}

} // namespace
