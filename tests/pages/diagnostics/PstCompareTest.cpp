// The partial stroke compare page: two saved partial stroke files side by
// side, their differences, the 18 channel boxes on both models, printing
// and the way back.
#include "FileOpenFailureText.h"
#include "PageTexts.h"
#include "PstPageTest.h"

#include "CompareFileAttempts.h"
#include "CompareSeen.h"
#include "DrawnPlotTexts.h"
#include "ReportPictures.h"
#include "ReportTestSupport.h"
#include "RowName.h"
#include "SimTestHooks.h"

#include "core/PlotConfiguration.h"
#include "diagnostics/ShownResult.h"
#include "partial_stroke/PstChannels.h"
#include "report/PrintBackend.h"
#include "report/RecordingPrintBackend.h"
#include "report/ReportControl.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <map>

namespace
{

using namespace CompareBoxGrid;
using V = CPSTCompare;

// Fixture for the compare page. It builds saved partial stroke files from a Spec, opens the page
// through the start arguments, and drives the two open buttons with scripted file and message
// answers. It then reads back the page's fields, boxes and drawn channels, and turns a print into
// PDF text.
class PstComparePageTest : public PstPageTest
{
protected:
    // The base setup runs first, and only then is the recording print backend installed, so every
    // print a test makes during its body reaches m_printed.
    void SetUp() override
    {
        PstPageTest::SetUp();
        PrintBackend::install(&m_printed);
    }
    // The backend is uninstalled before the base teardown, in the reverse order of SetUp, so no
    // pointer to m_printed stays installed once this fixture is gone.
    void TearDown() override
    {
        PrintBackend::install(nullptr);
        PstPageTest::TearDown();
    }

    // Each field is the text or flag written into the saved record. Tests copy the defaults and
    // change only what their case needs. For example, a file 2 that differs from file 1 only in
    // its tag gives two files whose settings match.
    struct Spec {
        const char* tag = "PV-101";
        const char* duration = "7";
        const char* target = "5";
        const char* breakAway = "1.25";
        const char* targetResult = "3";
        const char* pressure = "30"; // "" for none
        // Nonzero means the run had pressure sensors. Tests set it to 0 to see the port boxes of
        // that file kept off.
        uint8_t sensors = 1;
        uint8_t singleActing = 0;
        double sampleSpacing = 40.0; // along the time axis
        double offset = 0.0; // added to every signal
        uint8_t unit = 6; // the pressure unit code the run was recorded in
        uint8_t model = 0; // the model the file says it was recorded on; 0 none
    };
    // Builds a record and a plot as a partial stroke run would, writes the Spec into the record,
    // and saves both to a temporary file through SavePST. The path of that file is returned. Each
    // of the six channels gets 60 points on the same falling line, y = 85 - 0.2k + offset, at x =
    // k * sampleSpacing. With the defaults, y runs from 85 at k = 0 down to 73.2 at k = 59, and x
    // runs from 0 to 2360.
    QString file(const QString& name, const Spec& spec)
    {
        CPSTReport record;
        Plot source;
        // The plot is configured and its channels set up before the loop, because the loop looks
        // each channel up by name.
        ConfigurePSTPlotControl(IPlotPtr(&source));
        record.SetupPSTPlotChannels(IPlotPtr(&source));
        // All channels of one file carry the same line. So every difference channel between two
        // files equals offset2 minus offset1 at each point, which the differences test checks.
        for (const char* channel : { "Position", "Command", "Port1", "Port2", "ILCmd", "ILPOS" })
            for (int k = 0; k < 60; ++k)
                source.ChannelByName(QString::fromLatin1(channel))
                    ->AddXY(k * spec.sampleSpacing, 85.0 - k * 0.2 + spec.offset);
        record.m_strTag = AutoString(spec.tag);
        record.m_strStartPosition = AutoString("85");
        record.m_strStopPosition = AutoString("70");
        record.m_strTimeToTarget = AutoString(spec.target);
        record.m_strTestDuration = AutoString(spec.duration);
        record.m_strBreakAwayTime = AutoString(spec.breakAway);
        record.m_strBreakAwayPressure = AutoString(spec.pressure);
        record.m_strTimeToTargetResult = AutoString(spec.targetResult);
        record.m_bPressureSensor = spec.sensors;
        record.m_bSingleActing = spec.singleActing;
        record.m_nPressureUnit = spec.unit;
        // The model is written into the plot itself before saving; model 0 writes none.
        ResultModelChannel::write(IPlotPtr(&source), spec.model);
        const QString path = tempPath(name);
        // SavePST asks for a file name. The answer has to be queued before the call, or the save
        // would not go to this path.
        prompts().answerFile(path);
        record.SavePST(IPlotPtr(&source));
        return path;
    }

    // Starts the program with "/d" followed by the device path, advances the test clock by 2000,
    // and selects the compare page. It then clears the prompt records, so each test counts only
    // its own prompts.
    void showCompare(const char* path = K90Path)
    {
        start({ QStringLiteral("/d") + QString::fromLatin1(path) });
        clock().advance(2000);
        select(PstCompareCode);
        prompts().clearRecords();
    }
    // The file dialog's answer is tied to the caption "Open PST Results". Any other dialog would
    // not take it.
    void open1(const QString& path)
    {
        prompts().answerFile(path, QStringLiteral("Open PST Results"));
        compare().controlAs<QAbstractButton>(V::OpenFile1Button)->click();
    }
    // An answer is queued for the settings question only when one is given. Tests whose files
    // match in settings pass none and then expect no message at all.
    void open2(const QString& path, std::optional<int> answer = std::nullopt)
    {
        prompts().answerFile(path, QStringLiteral("Open PST Results"));
        if (answer)
            prompts().answerMessage(*answer);
        compare().controlAs<QAbstractButton>(V::OpenFile2Button)->click();
    }
    QString shown(int id) { return compare().windowText(id); }
    bool ticked(int id) { return compare().controlAs<QAbstractButton>(id)->isChecked(); }
    bool usable(int id) { return compare().control(id)->isEnabled(); }
    // Reports the visibility of the plot channel with that name, which is what the user sees
    // drawn.
    bool drawn(const char* name) { return compare().plot()->ChannelByName(QString::fromLatin1(name))->GetVisible(); }

    // What the user sees of the page and what Print takes: every field,
    // every box (ticked, usable), "2..." and Print, and the drawn channels.
    using Seen = CompareSeen;
    // Takes every edit field and the unit label, each box as a ticked and usable pair, the states
    // of the "2..." and Print buttons, and the names of the compare rows whose channels are
    // visible. Two snapshots taken before and after an attempt show whether that attempt changed
    // anything the user can see.
    Seen seen()
    {
        Seen s;
        for (const ControlSpec& spec : V::Template.controls)
            if (spec.kind == ControlSpec::Kind::Edit || spec.id == V::UnitLabel)
                s.fields[spec.id] = shown(spec.id);
        for (int box : allBoxes())
            s.boxes[box] = { ticked(box), usable(box) };
        s.file2 = usable(V::OpenFile2Button);
        s.print = usable(V::PrintButton);
        for (const PstChannels::ChannelRow& row : PstChannels::CompareRows)
            if (drawn(row.name))
                s.drawn.insert(row.name);
        return s;
    }
    void expectSeen(const Seen& expected, const std::string& what) { expectSameSeen(expected, seen(), what); }
    // Puts both report definitions into the program folder, so a print from either model can run.
    // The old PDF is removed first, so the existence check reflects only this print. The save
    // dialog is answered with the PDF path and the print question with No. An empty string comes
    // back when no PDF was written. The text is simplified so assertions can match single-spaced
    // rows such as "Time: 1.25 3.50 2.25".
    QString printed()
    {
        ownProgramFolder({ "PSTTestCmpRept.xml", "PSTTestCmpRept_K40.xml" });
        const QString pdf = tempPath(QStringLiteral("compare.pdf"));
        QFile::remove(pdf);
        prompts().answerFile(pdf, QStringLiteral("Save PST Compare ReportAs"));
        prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
        compare().OnPrintReport();
        return QFileInfo::exists(pdf) ? ReportTestSupport::pdfText(pdf).simplified() : QString();
    }
    // A file whose content is plain text rather than a plot, offered where a test needs a file the
    // page refuses.
    QString junkFile()
    {
        const QString junk = tempPath(QStringLiteral("junk.pst"));
        EXPECT_TRUE(CompareFileAttempts::writeJunk(junk, "not a plot file at all"));
        return junk;
    }

    // The print backend installed by SetUp. It must outlive every print the test makes.
    RecordingPrintBackend m_printed;
};

// With no file open, only "1..." is usable, no box is ticked and no channel is drawn. This holds
// for both models.
TEST_F(PstComparePageTest, BeforeAnyFileNothingIsShownAndTheColumnCaptionsAreBold)
{
    // Each model is checked in turn. The application is reset at the end of the loop body, so the
    // next showCompare starts fresh.
    for (const char* path : { K90Path, K40Path }) {
        showCompare(path);
        EXPECT_FALSE(usable(V::OpenFile2Button)) << path;
        EXPECT_FALSE(usable(V::PrintButton)) << path;
        EXPECT_TRUE(usable(V::OpenFile1Button)) << path;
        for (int box : allBoxes())
            EXPECT_FALSE(ticked(box)) << path << " " << box;
        for (const PstChannels::ChannelRow& row : PstChannels::CompareRows)
            EXPECT_FALSE(drawn(row.name)) << path << " " << row.name;
        // The column captions, bold, above the settings, the results and the boxes.
        for (const auto& [id, caption] : { std::pair { int(V::SettingsCaption1), "1" }, { V::SettingsCaption2, "2" },
                 { V::BreakAwayCaption1, "1" }, { V::BreakAwayCaption2, "2" }, { Caption1, "1" }, { Caption2, "2" } }) {
            EXPECT_EQ(compare().windowText(id), QString::fromLatin1(caption)) << path << " " << id;
            EXPECT_TRUE(compare().control(id)->font().bold()) << path << " " << id;
        }
        // Tooltips in their own words, odd ones included; the boxes by their ids, file 1, file 2, difference.
        SCOPED_TRACE(path);
        // Tooltip texts are compared exactly as listed, character for character. The numbered ids
        // are the channel boxes, in the order file 1, file 2, difference for each channel.
        expectToolTips(compare(),
            {
                { StripPage::LedId, "LED status" },
                { StripPage::ActiveId,
                    "Active Indicator displays the highest priority active status indicator and its respective "
                    "number." },
                { StripPage::SourceId,
                    "Command Source shows if the positioner command is an analog (4-20) or digital (HART) signal." },
                { V::OpenFile1Button, "Click this button to open the first comparison file." },
                { V::OpenFile2Button, "Click this button to open the second comparison file." },
                { V::BackButton, "Return to the PST Test page." },
                { V::PrintButton, "Print a comparison report to the default printer." },
                { V::Time1Edit, "Time from command change to actual movement" },
                { V::Time2Edit, "Time from command change to actual movement" },
                { V::Pressure1Edit, "Pressure measured at movement" },
                { V::Pressure2Edit, "Pressure measured at movement" },
                { V::Target1Edit, "Elapsed time to target position" },
                { V::Target2Edit, "Elapsed time to target position" },
                { V::Result1Edit, "Pass/Fail indicator" },
                { V::Result2Edit, "Pass/Fail indicator" },
                { V::TimeDiffEdit, "Difference of time from command change to actual movement." },
                { V::PressureDiffEdit, "Difference of pressure measured at movement." },
                { V::TargetDiffEdit, "Difference of elapsed time to target position" },
                { 1119, "Check box to display Position from file 1 in graph" },
                { 1118, "Check box to display Position from file 2 in graph" },
                { 1112, "Check box to display Position difference in graph" },
                { 1120, "Check box to display Control Command from file 1 in graph" },
                { 1121, "Check box to display Control Command from file 2 in graph" },
                { 1113, "Check box to display Control Command difference in graph" },
                { 1122, "Check box to display Port1 from file 1 in graph.n" },
                { 1123, "Check box to display Port1 from file 2 in graph." },
                { 1114, "Check box to display Port1 difference in graph" },
                { 1124, "Check box to display Port2 from file 1 in graph" },
                { 1125, "Check box to display Port2 from file 2 in graph" },
                { 1115, "Check box to display Port2 difference  in graph" },
                { 1126, "Check box to display Pilot Relay Command from file 1 in graph" },
                { 1127, "Check box to display Pilot Relay Command from file 2 in graph" },
                { 1116, "Check box to display Pilot Relay Command difference in graph" },
                { 1128, "Check box to display Pilot Relay Position from file 1 in graph" },
                { 1129, "Check box to display Pilot Relay Position from file 2 in graph" },
                { 1117, "Check box to display Pilot Relay Position difference in graph" },
            });
        // Reset before the next model, so its showCompare builds a new application and page.
        m_app.reset();
    }
}

// File 2 differs from file 1 in its break-away time, its target result, its time to target setting
// and its tag. Only the results show as dashes.
TEST_F(PstComparePageTest, ResultsAndDifferencesShowDashesWhereNothingWasMeasured)
{
    showCompare();
    Spec second;
    second.breakAway = "3.5";
    second.targetResult = "655.35";
    second.target = "9";
    second.tag = "";
    // Results from the default Spec show with two decimals: break-away "1.25" stays "1.25", target
    // result "3" becomes "3.00" and pressure "30" becomes "30.00".
    open1(file(QStringLiteral("one.pst"), Spec()));
    EXPECT_EQ(shown(V::Tag1Edit), QStringLiteral("PV-101"));
    EXPECT_EQ(shown(V::Time1Edit), QStringLiteral("1.25"));
    EXPECT_EQ(shown(V::Target1Edit), QStringLiteral("3.00"));
    EXPECT_EQ(shown(V::Pressure1Edit), QStringLiteral("30.00"));
    EXPECT_TRUE(usable(V::OpenFile2Button));
    EXPECT_TRUE(usable(V::PrintButton));
    // Only the time to target setting differs: no question.
    open2(file(QStringLiteral("two.pst"), second));
    // The tag also differs here ("PV-101" against empty), yet no question comes up. A tag
    // difference alone does not prompt.
    EXPECT_TRUE(prompts().messages().empty());
    // An empty tag shows as "NO TAG".
    EXPECT_EQ(shown(V::Tag2Edit), QStringLiteral("NO TAG"));
    EXPECT_EQ(shown(V::Time2Edit), QStringLiteral("3.50"));
    // Difference is file 2 less file 1: 3.50 - 1.25 = 2.25. A positive value has a leading blank
    // where the minus sign would stand.
    EXPECT_EQ(shown(V::TimeDiffEdit), QStringLiteral(" 2.25"));
    // A target result of "655.35" shows as a dash, and so does its difference, since one side has
    // no value.
    EXPECT_EQ(shown(V::Target2Edit), QStringLiteral("-"));
    EXPECT_EQ(shown(V::TargetDiffEdit), QStringLiteral("-"));
    // Both files have 30 as pressure, so the difference is 30.00 - 30.00, shown as " 0.00".
    EXPECT_EQ(shown(V::PressureDiffEdit), QStringLiteral(" 0.00"));
    EXPECT_EQ(shown(V::File2Edit), tempPath(QStringLiteral("two.pst")));
    // Both files have sensors, so every box on the page ends up ticked.
    for (int box : allBoxes())
        EXPECT_TRUE(ticked(box)) << box;
    // File 2's position is marked every 25th point.
    const IPlotChannelPtr position2 = compare().plot()->ChannelByName(QStringLiteral("Position2"));
    // The count matches the 60 points file() writes per channel. This has to hold before the marks
    // can be checked point by point.
    ASSERT_EQ(position2->Count(), 60);
    for (int k = 0; k < 60; ++k)
        EXPECT_EQ(position2->GetPointMarked(k), k % 25 == 0) << k;
}

// The files of a comparison, each as a run saved it (see the test).
enum class Saved { BrokeAway, Later, Never, Before, Stopped };
// One comparison case. The time and pressure arrays hold the expected texts for file 1, file 2 and
// their difference, in that order. printedLine is the pressure row expected in the report printed
// with both files open.
struct DashCase {
    const char* name;
    Saved one;
    Saved two;
    // Printed with file 1 alone before file 2 is opened.
    bool printedBetween;
    const char* time[3];
    const char* pressure[3];
    const char* printedLine;
};
// In the last case the differences are 0.50 - 0.37 = 0.13 and 30.00 - 22.28 = 7.72, each with a
// leading blank on the page and none in the printed row. Every case with a dash on either side
// shows a dash as its difference.
const DashCase DashCases[] = {
    { "broke away, then never", Saved::BrokeAway, Saved::Never, false, { "0.37", "-", "-" }, { "22.28", "-", "-" },
        "Pressure: 22.28 - - psi" },
    { "never, then broke away", Saved::Never, Saved::BrokeAway, false, { "-", "0.37", "-" }, { "-", "22.28", "-" },
        "Pressure: - 22.28 - psi" },
    { "never, printed, then broke away", Saved::Never, Saved::BrokeAway, true, { "-", "0.37", "-" },
        { "-", "22.28", "-" }, "Pressure: - 22.28 - psi" },
    { "never both times", Saved::Never, Saved::Never, false, { "-", "-", "-" }, { "-", "-", "-" },
        "Pressure: - - - psi" },
    { "a file written before, then broke away", Saved::Before, Saved::BrokeAway, false, { "-", "0.37", "-" },
        { "-", "22.28", "-" }, "Pressure: - 22.28 - psi" },
    { "broke away, then stopped", Saved::BrokeAway, Saved::Stopped, false, { "0.37", "-", "-" }, { "22.28", "-", "-" },
        "Pressure: 22.28 - - psi" },
    { "both broke away", Saved::BrokeAway, Saved::Later, true, { "0.37", "0.50", " 0.13" },
        { "22.28", "30.00", " 7.72" }, "Pressure: 22.28 30.00 7.72 psi" },
};

// Runs the fixture once for each DashCase.
class PstCompareDashOfEachPair : public PstComparePageTest, public ::testing::WithParamInterface<DashCase>
{
};

TEST_P(PstCompareDashOfEachPair, APressureNoRunMeasuredIsADashBesideEitherFileAndSoIsItsDifference)
{
    // Each file as the run saved it: a break-away at 22.28 psi, a run that
    // never broke away (the device's "not measured" time, no pressure), the
    // same from a file written before no value could be kept (0.00 beside
    // the time), a run stopped before any result.
    Spec brokeAway;
    // The broke-away run: break-away at 0.37 s and 22.28 psi. "later" copies it and changes only
    // these two values.
    brokeAway.breakAway = "0.37";
    brokeAway.pressure = "22.28";
    Spec later = brokeAway;
    later.breakAway = "0.5";
    later.pressure = "30";
    Spec never;
    never.breakAway = "655.35";
    never.pressure = "";
    // "before" is "never" with a pressure of "0" beside the not-measured time. The cases expect it
    // to show a dash all the same.
    Spec before = never;
    before.pressure = "0";
    Spec stopped;
    // A stopped run keeps no break-away time, no pressure and no target result.
    stopped.breakAway = "";
    stopped.pressure = "";
    stopped.targetResult = "";
    // Each Saved value has an entry, so at() finds every case's specs.
    const std::map<Saved, const Spec*> specs { { Saved::BrokeAway, &brokeAway }, { Saved::Later, &later },
        { Saved::Never, &never }, { Saved::Before, &before }, { Saved::Stopped, &stopped } };
    const DashCase& c = GetParam();
    SCOPED_TRACE(c.name);
    showCompare();
    // File 1's pressure is checked right after it opens, before file 2 can change anything.
    open1(file(QStringLiteral("one.pst"), *specs.at(c.one)));
    EXPECT_EQ(shown(V::Pressure1Edit), QString::fromLatin1(c.pressure[0]));
    // The print's text is not used here. The case checks only that a print made with file 1 alone
    // leaves file 2's later values right.
    if (c.printedBetween)
        printed();
    open2(file(QStringLiteral("two.pst"), *specs.at(c.two)));
    const int timeEdits[] = { V::Time1Edit, V::Time2Edit, V::TimeDiffEdit };
    const int pressureEdits[] = { V::Pressure1Edit, V::Pressure2Edit, V::PressureDiffEdit };
    // The page fields for the time and the pressure, checked for file 1, file 2 and the
    // difference.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(shown(timeEdits[k]), QString::fromLatin1(c.time[k])) << "time " << k;
        EXPECT_EQ(shown(pressureEdits[k]), QString::fromLatin1(c.pressure[k])) << "pressure " << k;
    }
    // The report is printed with both files open and must hold the case's pressure row.
    const QString text = printed();
    EXPECT_TRUE(text.contains(QString::fromLatin1(c.printedLine))) << text.toStdString();
}

// Each case becomes its own test, named by rowName from the case's name.
INSTANTIATE_TEST_SUITE_P(EachPairOfFiles, PstCompareDashOfEachPair, ::testing::ValuesIn(DashCases),
    [](const ::testing::TestParamInfo<DashCase>& info) { return rowName(info.param.name); });

TEST_F(PstComparePageTest, DifferencesAreFileTwoLessFileOneOnThePlotBesideItAndInTheReportAndSaySo)
{
    // breakAway2 sets file 2's break-away against file 1's 1.25, and offset2 shifts all of file
    // 2's signals. For example, "3.5" gives 3.50 - 1.25 = 2.25, and "0.75" gives 0.75 - 1.25 =
    // -0.50. File 1 has no offset, so every plotted difference equals offset2.
    const struct {
        const char* what;
        const char* path;
        const char* breakAway2;
        double offset2;
        const char* shownDifference;
        double plottedDifference;
    } cases[] = {
        { "K90, file 2 later and above", K90Path, "3.5", 3.0, " 2.25", 3.0 },
        { "K90, file 2 earlier and below", K90Path, "0.75", -2.0, "-0.50", -2.0 },
        { "K40, file 2 later and above", K40Path, "3.5", 3.0, " 2.25", 3.0 },
        { "K40, file 2 earlier and below", K40Path, "0.75", -2.0, "-0.50", -2.0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        showCompare(c.path);
        Spec second;
        second.breakAway = c.breakAway2;
        second.offset = c.offset2;
        open1(file(QStringLiteral("one.pst"), Spec()));
        open2(file(QStringLiteral("two.pst"), second));
        EXPECT_EQ(shown(V::TimeDiffEdit), QString::fromLatin1(c.shownDifference));
        // Only these four difference channels are checked, on both models.
        for (const char* name : { "PositionDiff", "CommandDiff", "ILCmdDiff", "ILPOSDiff" }) {
            const PlotChannel& difference = *compare().plot()->ChannelByName(QString::fromLatin1(name));
            // A difference channel holds one point for each of the 60 source points.
            ASSERT_EQ(difference.data().ys.size(), 60u) << name;
            for (double y : difference.data().ys)
                EXPECT_NEAR(y, c.plottedDifference, 1e-9) << name;
        }
        EXPECT_EQ(compare().plot()->ChannelByName(QStringLiteral("PositionDiff"))->GetTitle(),
            QStringLiteral("Position Delta (2 - 1)"));

        // Constructed before printed() and read after it, so the print's paintings are among those
        // it holds.
        DrawnPlotTexts drawn;
        const QString text = printed();
        EXPECT_TRUE(text.contains(QStringLiteral("Difference (2 - 1)"))) << text.toStdString();
        // The report prints the times of file 1, file 2 and the difference. File 2's text gains a
        // "0" only in the cases with positive offset2, where breakAway2 is "3.5", giving "Time:
        // 1.25 3.50 2.25". The other cases give "Time: 1.25 0.75 -0.50". The difference is trimmed
        // of its leading blank.
        EXPECT_TRUE(text.contains(QStringLiteral("Time: 1.25 %1 %2")
                                      .arg(QString::fromLatin1(c.breakAway2) + (c.offset2 > 0 ? "0" : ""),
                                          QString::fromLatin1(c.shownDifference).trimmed())))
            << text.toStdString();
        // Only paintings flagged as a picture count, so the legend text has to appear in the
        // report's picture and not just on the page.
        bool legendSaysSo = false;
        for (const DrawnPlotTexts::Painting& painting : drawn.paintings())
            for (const PlotPainter::DrawnText& entry : painting.texts.legendEntries)
                legendSaysSo = legendSaysSo
                    || (painting.texts.picture && entry.text == QStringLiteral("Position Delta (2 - 1)"));
        EXPECT_TRUE(legendSaysSo);
        // Reset before the next case, so that case opens its files on a new page.
        m_app.reset();
    }
}

// File 2 differs in its test duration (9 against 7) and its tag, so the page asks. Cancel leaves
// file 2's fields empty and its position neither ticked nor drawn.
TEST_F(PstComparePageTest, OtherSettingsAskAndCancelChangesNothingShown)
{
    showCompare();
    open1(file(QStringLiteral("one.pst"), Spec()));
    Spec other;
    other.duration = "9";
    other.tag = "FV-8";
    open2(file(QStringLiteral("two.pst"), other), Prompts::IdCancel);
    // The prompt records were cleared in showCompare, so this counts only the settings question.
    ASSERT_EQ(prompts().messages().size(), 1u);
    EXPECT_EQ(prompts().messages()[0].text,
        QStringLiteral("Settings do not Match. Comparision may be Invalid. Do you wish to continue"));
    EXPECT_EQ(prompts().messages()[0].caption, QStringLiteral("Compare"));
    EXPECT_EQ(shown(V::Tag2Edit), QString());
    EXPECT_EQ(shown(V::Duration2Edit), QString());
    EXPECT_FALSE(ticked(Position2));
    EXPECT_FALSE(drawn("Position2"));
}

// A file saved without sensors keeps its port boxes off, whether by being disabled or, on the
// smaller model, by being hidden. Its port channels are not drawn either.
TEST_F(PstComparePageTest, AFileWithoutSensorsKeepsItsPortBoxesOff)
{
    const struct {
        const char* path;
        bool large;
    } cases[] = { { K90Path, true }, { K40Path, false } };
    for (const auto& c : cases) {
        showCompare(c.path);
        Spec none;
        none.sensors = 0;
        open1(file(QStringLiteral("one.pst"), none));
        for (int box : { Port1First, Port2First }) {
            // The smaller model's port 2 boxes are gone altogether.
            EXPECT_TRUE(!usable(box) || compare().control(box)->isHidden()) << c.path << box;
            EXPECT_FALSE(ticked(box)) << c.path << box;
        }
        EXPECT_FALSE(drawn("Port1")) << c.path;
        EXPECT_TRUE(drawn("Position"));
        // File 2 has sensors. Its port 1 box is ticked on both models, and its port 2 box only on
        // the larger model.
        open2(file(QStringLiteral("two.pst"), Spec()));
        EXPECT_TRUE(ticked(Port1Second)) << c.path;
        EXPECT_EQ(ticked(Port2Second), c.large) << c.path;
        // The port difference boxes stay off because file 1 has no port data to subtract from.
        for (int box : { Port1Diff, Port2Diff }) {
            EXPECT_TRUE(!usable(box) || compare().control(box)->isHidden()) << c.path << box;
            EXPECT_FALSE(ticked(box)) << c.path << box;
        }
        EXPECT_FALSE(drawn("Port1Diff"));
        EXPECT_FALSE(drawn("Port2Diff")) << c.path;
        EXPECT_EQ(drawn("Port2_2"), c.large) << c.path;
        // The smaller model has no port 2 row.
        EXPECT_EQ(compare().control(Port2First)->isHidden(), !c.large) << c.path;
        m_app.reset();
    }
}

// A file of the wrong kind is refused with a message, and a cancelled file 1 empties the page.
TEST_F(PstComparePageTest, RefusedAndCancelledFiles)
{
    showCompare();
    const QString one = file(QStringLiteral("one.pst"), Spec());
    open1(one);
    // A step test file: refused as such, nothing changes.
    CStepTestReport step;
    Plot stepPlot;
    ConfigureStepTestPlotControl(IPlotPtr(&stepPlot));
    step.SetupStepTestPlotChannels(IPlotPtr(&stepPlot));
    const QString stp = tempPath(QStringLiteral("test.stp"));
    prompts().answerFile(stp);
    step.SaveStepTest(IPlotPtr(&stepPlot));
    // Records are cleared after the step test save, so the single message expected below is the
    // refusal.
    prompts().clearRecords();
    prompts().answerFile(stp, QStringLiteral("Open PST Results"));
    // The expected message is the text FileOpenFailureText builds for this path and reason. Its
    // caption is expected to be empty.
    prompts().answerMessage(Prompts::IdOk,
        FileOpenFailureText(
            stp, QStringLiteral("This file holds a step test result, not a partial stroke test result.")));
    compare().controlAs<QAbstractButton>(V::OpenFile2Button)->click();
    ASSERT_EQ(prompts().messages().size(), 1u);
    EXPECT_EQ(prompts().messages()[0].caption, QString());
    EXPECT_EQ(shown(V::Tag2Edit), QString());
    // A cancelled file 1 empties the plot and the texts.
    prompts().answerFile(std::nullopt);
    compare().controlAs<QAbstractButton>(V::OpenFile1Button)->click();
    EXPECT_EQ(shown(V::Tag1Edit), QString());
    EXPECT_EQ(compare().plot()->ChannelByName(QStringLiteral("Position"))->Count(), 0);
}

// After two files have been opened, a cancelled file 1 returns the page to its state before any
// file.
TEST_F(PstComparePageTest, ACancelledFileOneLeavesThePageAsBeforeAnyFile)
{
    for (const char* path : { K90Path, K40Path }) {
        showCompare(path);
        // Taken before any file opens. It serves as the expected state after the cancel, including
        // which boxes are usable.
        const Seen fresh = seen();
        Spec none;
        none.sensors = 0;
        Spec other;
        other.tag = "FV-8";
        other.breakAway = "2.5";
        // (A refused file 1 leaves both files shown: the page kinds' table.)
        for (const auto attempt : { CompareFileAttempts::Attempt::Cancel }) {
            const std::string what = std::string(path) + " " + CompareFileAttempts::name(attempt);
            // A file without sensors, so that its port boxes were disabled.
            open1(file(QStringLiteral("one.pst"), none));
            // File 2 differs from file 1 only in tag and break-away, so no question is asked and
            // it loads.
            open2(file(QStringLiteral("two.pst"), other));
            ASSERT_EQ(shown(V::Tag2Edit), QStringLiteral("FV-8")) << what;
            prompts().clearRecords();
            CompareFileAttempts::scriptNotAccepted(prompts(), attempt,
                attempt == CompareFileAttempts::Attempt::Refused ? junkFile() : QString(),
                QStringLiteral("Open PST Results"));
            compare().controlAs<QAbstractButton>(V::OpenFile1Button)->click();
            expectSeen(fresh, what);
            // The plot is emptied too: position points are gone for file 1, file 2 and the
            // difference.
            for (const char* name : { "Position", "Position2", "PositionDiff" })
                EXPECT_EQ(compare().plot()->ChannelByName(QString::fromLatin1(name))->Count(), 0) << what << name;
        }
        m_app.reset();
    }
}

// Each failed attempt at file 2 leaves the page, the compare record and the printed report as they
// were. This holds with or without an earlier file 2.
TEST_F(PstComparePageTest, AFileTwoNotAcceptedLeavesTheFileTwoShownAndPrintedBefore)
{
    showCompare();
    const QString first = file(QStringLiteral("one.pst"), Spec());
    Spec accepted;
    accepted.tag = "FV-8";
    accepted.breakAway = "2.5";
    // The accepted file 2 differs from file 1 only in tag and break-away, so it opens without a
    // question.
    const QString second = file(QStringLiteral("two.pst"), accepted);
    Spec refusedSpec;
    refusedSpec.tag = "FV-9";
    refusedSpec.duration = "9";
    refusedSpec.breakAway = "4.75";
    // This file differs in test duration as well, so opening it brings up the settings question.
    const QString other = file(QStringLiteral("other.pst"), refusedSpec);
    const QString junk = junkFile();
    // Each attempt starts by opening file 1 again, and an accepted file 2 when withFile2 is set.
    // The snapshot and the copied record are taken after that and before the attempt.
    for (const auto& [withFile2, attempt, what] : CompareFileAttempts::fileTwoAttempts()) {
        open1(first);
        if (withFile2)
            open2(second);
        const Seen before = seen();
        // A copy, so it still holds the earlier values if the attempt changes the record.
        const CPSTCompareReport kept = app().records().m_PSTCompareReport;
        prompts().clearRecords();
        // Cancel at the settings question stands for the user answering no.
        if (attempt == CompareFileAttempts::Attempt::NoAtTheQuestion) {
            open2(other, Prompts::IdCancel);
        } else {
            CompareFileAttempts::scriptNotAccepted(prompts(), attempt, junk, QStringLiteral("Open PST Results"));
            compare().controlAs<QAbstractButton>(V::OpenFile2Button)->click();
        }
        expectSeen(before, what);
        // File 2 and the differences the record holds are those shown.
        const CPSTCompareReport& record = app().records().m_PSTCompareReport;
        EXPECT_EQ(record.m_strTag2, kept.m_strTag2) << what;
        EXPECT_EQ(record.m_strFileName2, kept.m_strFileName2) << what;
        EXPECT_EQ(record.m_strTestDuration2, kept.m_strTestDuration2) << what;
        EXPECT_EQ(record.m_strBreakAwayTime2, kept.m_strBreakAwayTime2) << what;
        EXPECT_EQ(record.m_strBreakAwayTimeDiff, kept.m_strBreakAwayTimeDiff) << what;

        // The report shows file 1 and nothing from the refused file: not its tag, path or
        // break-away 4.75. The accepted file 2's tag and path appear only when it was opened.
        const QString text = printed();
        EXPECT_TRUE(text.contains(first)) << what << "\n" << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("FV-9"))) << what << "\n" << text.toStdString();
        EXPECT_FALSE(text.contains(other)) << what;
        EXPECT_FALSE(text.contains(QStringLiteral("4.75"))) << what;
        EXPECT_EQ(text.contains(QStringLiteral("FV-8")), withFile2) << what << "\n" << text.toStdString();
        EXPECT_EQ(text.contains(second), withFile2) << what;
    }
}

TEST_F(PstComparePageTest, SettingsShowAndPrintAsTheShortestTextOfTheirSinglePrecisionValue)
{
    showCompare();
    Spec first;
    first.target = "0.29";
    first.duration = "12.345";
    Spec second = first;
    second.target = "655.35";
    second.tag = "FV-8";
    open1(file(QStringLiteral("one.pst"), first));
    open2(file(QStringLiteral("two.pst"), second));
    // The value "85" is the start position file() writes for every file.
    const std::pair<int, const char*> fields[] = { { V::TimeToTarget1Edit, "0.29" }, { V::Duration1Edit, "12.345" },
        { V::TimeToTarget2Edit, "655.35" }, { V::Duration2Edit, "12.345" }, { V::Start1Edit, "85" } };
    for (const auto& [id, text] : fields)
        EXPECT_EQ(shown(id), QString::fromLatin1(text)) << id;
    const QString text = printed();
    for (const char* expected : { "Time to Target: 0.29 655.35", "Test Duration: 12.345 12.345" })
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("0.2899"))) << text.toStdString();
}

// Printing uses only the model's own report definition, proposes a name from both tags, and sends
// nothing to the device.
TEST_F(PstComparePageTest, PrintTakesWhatThePageShowsIntoTheReport)
{
    const struct {
        const char* path;
        const char* definition;
        const char* otherDefinition;
    } cases[] = { { K90Path, "PSTTestCmpRept.xml", "PSTTestCmpRept_K40.xml" },
        { K40Path, "PSTTestCmpRept_K40.xml", "PSTTestCmpRept.xml" } };
    for (const auto& c : cases) {
        showCompare(c.path);
        Spec second;
        second.targetResult = "655.35";
        second.tag = "FV-8";
        const QString one = file(QStringLiteral("one.pst"), Spec());
        open1(one);
        open2(file(QStringLiteral("two.pst"), second));
        // Only the model's own definition is there: a print from the other
        // one would fail.
        const QString dependencies = ownProgramFolder({ c.definition });
        QFile::remove(dependencies + QString::fromLatin1(c.otherDefinition));
        const QString pdf = tempPath(QStringLiteral("compare.pdf"));
        QFile::remove(pdf);
        prompts().clearRecords();
        device(c.path).clearRequests();
        prompts().answerFile(pdf, QStringLiteral("Save PST Compare ReportAs"));
        prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
        compare().OnPrintReport();
        // The records were cleared just before the print, so the first one is the save dialog. Its
        // proposed name is the two tags joined by "_" ahead of "PSTCompareReport_".
        EXPECT_TRUE(
            prompts().records()[0].dialog.initialName.startsWith(QStringLiteral("PV-101_FV-8_PSTCompareReport_")))
            << c.path;
        // File 2's target result was saved as "655.35", which the record keeps as a dash.
        EXPECT_EQ(app().records().m_PSTCompareReport.m_strTimeToTargetResult2.toQString(), QStringLiteral("-"));
        const QString text = ReportTestSupport::pdfText(pdf).simplified();
        for (const char* expected :
            { "Partial Stroke Test Comparison Report", "PV-101", "FV-8", "1.25", "3.00", "Time to Target: 3.00 - -" })
            EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << c.path << ": " << expected << "\n"
                                                                      << text.toStdString();
        EXPECT_TRUE(text.contains(one)) << text.toStdString();
        // The report's picture field is the plot, named "CntrolGrph".
        EXPECT_EQ(ReportPictures::picturedFields(ReportPictures::reportOf(compare()), { "CntrolGrph" }),
            QStringList({ "CntrolGrph" }))
            << c.path;
        // Requests were cleared before the print, so an empty list means printing asked nothing of
        // the device.
        EXPECT_TRUE(device(c.path).requests().empty()) << c.path;
        m_app.reset();
    }
}

// Whichever device is connected, and with its tag read lost, the report,
// its running head and its proposed PDF name are the files compared.
TEST_F(PstComparePageTest, TheReportIsNamedAfterTheFilesFromEverySource)
{
    showCompare(K90Path);
    Spec own;
    own.model = 5;
    Spec padded;
    padded.tag = "  PV-101  ";
    padded.model = 5;
    Spec k40;
    k40.tag = "PV-102";
    k40.model = 6;
    Spec k90;
    k90.model = 5;
    Spec untagged;
    untagged.tag = "";
    untagged.model = 5;
    Spec unsaid;
    const QString ownFile = file(QStringLiteral("own.pst"), own);
    const QString paddedFile = file(QStringLiteral("padded.pst"), padded);
    const QString otherModel = file(QStringLiteral("k40.pst"), k40);
    const QString k90File = file(QStringLiteral("k90.pst"), k90);
    const QString noTag = file(QStringLiteral("untagged.pst"), untagged);
    const QString unsaidFile = file(QStringLiteral("unsaid.pst"), unsaid);
    const struct {
        const char* what;
        QString file1;
        QString file2;
        const char* tag1;
        const char* tag2;
        const char* pdf;
        const char* head;
        const char* notHead;
    } cases[] = {
        { "own file", ownFile, QString(), "PV-101", "", "PV-101_PSTCompareReport_", "K90 positioner",
            "K40 positioner" },
        { "a tag with blanks at both ends", paddedFile, ownFile, "PV-101", "PV-101", "PV-101_PSTCompareReport_",
            "K90 positioner", "K40 positioner" },
        { "the other model", otherModel, QString(), "PV-102", "", "PV-102_PSTCompareReport_", "K40 positioner",
            "K90 positioner" },
        { "two models", otherModel, k90File, "PV-102 (K40)", "PV-101 (K90)", "PV-102-K40_PV-101-K90_PSTCompareReport_",
            "K40 and K90 positioners", "K40 positioner " },
        { "no tag beside another tag", noTag, ownFile, "NO TAG", "PV-101", "NO-TAG_PV-101_PSTCompareReport_",
            "K90 positioner", "K40 positioner" },
        // A file that does not say its model names none, not the connected one.
        { "a file that does not say its model", unsaidFile, QString(), "PV-101", "", "PV-101_PSTCompareReport_",
            "Strokewise", "positioner" },
        { "a file that does not say its model beside one that does", unsaidFile, otherModel, "PV-101",
            "PV-102 (K40)", "PV-101_PV-102_PSTCompareReport_", "Strokewise", "positioner" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case uses the page shown before the loop. Later cases need a new one, because
        // each case ends with a reset.
        if (&c != &cases[0])
            showCompare(K90Path);
        open1(c.file1);
        if (!c.file2.isEmpty()) {
            prompts().answerFile(c.file2, QStringLiteral("Open PST Results"));
            compare().controlAs<QAbstractButton>(V::OpenFile2Button)->click();
            // Stops this case when file 2 was not taken, since the tag check and the print depend
            // on it.
            ASSERT_TRUE(compare().file2Loaded());
            EXPECT_EQ(shown(V::Tag2Edit), QString::fromLatin1(c.tag2));
        }
        EXPECT_EQ(shown(V::Tag1Edit), QString::fromLatin1(c.tag1));
        // The connected device stops answering from here until the faults are cleared after the
        // print. The report's names must then come from the files alone.
        SimTestHooks::faults(device(K90Path)).inject(SimFault::NoResponse, SimFaults::UntilCleared, 13);
        prompts().clearRecords();
        const QString text = printed();
        SimTestHooks::faults(device(K90Path)).clear();
        ASSERT_FALSE(prompts().records().empty());
        const QString name = prompts().records().front().dialog.initialName;
        // The name turns each tag's " (" into "-" and drops the ")". For example, "PV-102 (K40)"
        // and "PV-101 (K90)" give "PV-102-K40_PV-101-K90", and "NO TAG" gives "NO-TAG". No blank
        // or parenthesis is left.
        EXPECT_TRUE(name.startsWith(QString::fromLatin1(c.pdf))) << name.toStdString();
        EXPECT_FALSE(name.contains(QLatin1Char(' ')) || name.contains(QLatin1Char('('))) << name.toStdString();
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.tag1))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.tag2))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.head))) << text.toStdString();
        EXPECT_FALSE(text.contains(QString::fromLatin1(c.notHead))) << text.toStdString();
        m_app.reset();
        // Resets the fault hooks along with the application, so the next case starts with a device
        // that answers.
        SimTestHooks::reset();
    }
}

// The break-away pressure's unit stands once, in the unit column, with one
// file or two; one file prints no file 2 values or differences.
// With one file or two the report prints its unit once and one file only
// that file; on the page and in the picture each trace reads on an axis
// shown, clear of its value axis's borders (the pilot relay command, the
// lowest trace, does not run along the bottom one), and the legends print
// at a size read on paper.
TEST_F(PstComparePageTest, TheReportPrintsItsUnitOnceAndOneFileOnlyThatFileEachTraceOnAnAxisShownClearOfItsBorders)
{
    for (const char* path : { K90Path, K40Path }) {
        for (bool second : { false, true }) {
            SCOPED_TRACE(testing::Message() << path << (second ? " two files" : " one file"));
            showCompare(path);
            open1(file(QStringLiteral("one.pst"), Spec()));
            Spec other;
            other.tag = "FV-8";
            if (second)
                open2(file(QStringLiteral("two.pst"), other));
            // Constructed before grab() so both the page painting and the print's picture are
            // recorded, which makes at least two paintings.
            DrawnPlotTexts drawn;
            compare().grab();
            ownProgramFolder({ "PSTTestCmpRept.xml", "PSTTestCmpRept_K40.xml" });
            const QString pdf = tempPath(QStringLiteral("unit.pdf"));
            QFile::remove(pdf);
            prompts().answerFile(pdf, QStringLiteral("Save PST Compare ReportAs"));
            prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
            compare().OnPrintReport();
            EXPECT_GE(drawn.paintings().size(), 2u);
            EXPECT_EQ(drawn.faults(), QStringList());
            const ReportControl* report = compare().findChild<ReportControl*>();
            ASSERT_TRUE(report);
            EXPECT_EQ(
                ReportPictures::legendsPrintedTooSmall(report->layoutDocument(), drawn.paintings()), QStringList());
            const Plot& plot = *compare().plot().get();
            // Each visible trace with points and a resolved Y axis must lie strictly between that
            // axis's minimum and maximum. For example, the default line runs 85 to 73.2, and two
            // unshifted files give differences of 0 everywhere. Both must stay off the borders.
            for (const PlotChannel* channel : plot.channels()) {
                const PlotChannelData& data = channel->data();
                const PlotAxis* axis = plot.resolveAxis(PlotAxis::Orientation::Y, data.yAxisName);
                if (!data.visible || data.ys.empty() || !axis)
                    continue;
                const auto [lowest, highest] = std::minmax_element(data.ys.begin(), data.ys.end());
                EXPECT_GT(*lowest, axis->GetMin()) << data.title.toStdString();
                EXPECT_LT(*highest, axis->GetMax()) << data.title.toStdString();
            }
            const QString text = ReportTestSupport::pdfText(pdf).simplified();
            // The unit is printed once however many files are open, and file 2's tag appears only
            // with two files.
            EXPECT_EQ(text.count(QStringLiteral("psi")), 1) << text.toStdString();
            EXPECT_EQ(text.count(QStringLiteral("FV-8")), second ? 1 : 0) << text.toStdString();
            // One value a row, or one for each file.
            const QString values = second ? QStringLiteral("\\S+ \\S+") : QStringLiteral("\\S+");
            for (const char* row : { "Start Position: %1 Stop Position:", "Test Duration: %1 Break Away" })
                EXPECT_TRUE(text.contains(QRegularExpression(QString::fromLatin1(row).arg(values))))
                    << row << "\n"
                    << text.toStdString();
            m_app.reset();
        }
    }
}

// A psi file beside a bar file: the page asks before drawing them together,
// each pressure column names its own unit, no difference of two units is
// shown and file 2's pressures are not drawn on file 1's scale.
TEST_F(PstComparePageTest, APsiFileBesideABarFileAsksAndKeepsEachFilesOwnUnit)
{
    for (const char* path : { K90Path, K40Path }) {
        SCOPED_TRACE(path);
        showCompare(path);
        Spec bar;
        // A unit code other than the Spec's default, so the two files' pressures are in different
        // units.
        bar.unit = 7;
        bar.pressure = "2.1";
        open1(file(QStringLiteral("psi.pst"), Spec()));
        EXPECT_EQ(shown(V::UnitLabel), QStringLiteral("psi"));
        prompts().answerFile(file(QStringLiteral("bar.pst"), bar), QStringLiteral("Open PST Results"));
        // The unit difference brings up the settings question. It is answered OK, so file 2 loads.
        prompts().answerMessage(Prompts::IdOk,
            QStringLiteral("Settings do not Match. Comparision may be Invalid. Do you wish to continue"));
        compare().controlAs<QAbstractButton>(V::OpenFile2Button)->click();
        ASSERT_TRUE(compare().file2Loaded());
        EXPECT_EQ(shown(V::UnitLabel), QStringLiteral("psi / bar"));
        // No pressure difference is given between two units.
        EXPECT_EQ(shown(V::PressureDiffEdit), QStringLiteral("-"));
        // The smaller model has no port 2 row.
        const std::vector<int> boxes = std::string(path) == K90Path
            ? std::vector<int> { Port1Second, Port2Second, Port1Diff, Port2Diff }
            : std::vector<int> { Port1Second, Port1Diff };
        for (int box : boxes)
            EXPECT_FALSE(ticked(box) || usable(box)) << box;
        for (const char* name : { "Port1_2", "Port2_2", "Port1Diff", "Port2Diff" })
            EXPECT_FALSE(drawn(name)) << name;
        // File 1's pressures are still drawn, and file 2's position is drawn too. Only file 2's
        // pressures and the port differences are left out.
        EXPECT_TRUE(drawn("Port1"));
        EXPECT_TRUE(drawn("Position2"));
        m_app.reset();
    }
}

TEST_F(PstComparePageTest, BackShowsThePartialStrokePage)
{
    showCompare();
    compare().controlAs<QAbstractButton>(V::BackButton)->click();
    // Events are processed so the page change has taken place before the tree's selection is read.
    processEvents();
    EXPECT_EQ(tree().selectedPageCode(), PstCode);
}

// A long run with its points 340 apart, so the x axis spans 0 to 20060. Its labels must not
// overlap and no legend entry may be cut, on the narrow page plot or in the report picture.
TEST_F(PstComparePageTest, TheNarrowPlotAndTheReportPictureKeepTheirLabelsApartAndAllEighteenEntriesWhole)
{
    for (const char* path : { K90Path, K40Path }) {
        showCompare(path);
        Spec longRun;
        longRun.duration = "20";
        longRun.sampleSpacing = 340.0;
        open1(file(QStringLiteral("one.pst"), longRun));
        // Only the tag changes for file 2, so the settings match and no question is asked.
        longRun.tag = "FV-8";
        open2(file(QStringLiteral("two.pst"), longRun));
        DrawnPlotTexts drawn;
        compare().grab();
        ownProgramFolder({ "PSTTestCmpRept.xml", "PSTTestCmpRept_K40.xml" });
        const QString pdf = tempPath(QStringLiteral("readable.pdf"));
        prompts().answerFile(pdf, QStringLiteral("Save PST Compare ReportAs"));
        prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
        compare().OnPrintReport();
        ASSERT_TRUE(QFileInfo::exists(pdf)) << path;
        size_t mostEntries = 0;
        for (const DrawnPlotTexts::Painting& painting : drawn.paintings())
            mostEntries = std::max(mostEntries, painting.texts.legendEntries.size());
        // Three entries per channel (file 1, file 2, difference). With six channels that is 18 on
        // the larger model; the smaller one has no port 2 row, so five channels give 15.
        EXPECT_EQ(mostEntries, std::string(path) == K90Path ? 18u : 15u) << path;
        EXPECT_GE(drawn.paintings().size(), 2u) << path;
        EXPECT_EQ(drawn.faults(), QStringList()) << path;
        m_app.reset();
    }
}

} // namespace
