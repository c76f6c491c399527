// The HDRL compare page: two HDRL files opened side by side, their results
// and differences, the settings question, the three views over both files,
// reloading and refused files, and the printed comparison.
#include "AppFrameTest.h"
#include "FileOpenFailureText.h"

#include "CNavigationView.h"
#include "CompareFileAttempts.h"
#include "DrawnPlotTexts.h"
#include "PageTexts.h"
#include "ReportPictures.h"
#include "ReportTestSupport.h"

#include "automation/NumberText.h"
#include "controls/PlotDataFile.h"
#include "core/PlotConfiguration.h"
#include "diagnostics/CHDRLCompareView.h"
#include "diagnostics/ShownResult.h"
#include "hdrl/HDRLTestChannels.h"
#include "report/PrintBackend.h"
#include "report/RecordingPrintBackend.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

namespace
{

using V = CHDRLCompareView;

// Fixture for the HDRL compare page. It starts the app on a simulated device, builds HDRL files by
// saving them through a real HDRL report, answers dialogs from a script, and catches printing in a
// recording backend instead of a printer.
class HDRLCompareViewTest : public AppFrameTest
{
protected:
    // Every test prints through m_printed, so the backend is installed once here, after the base
    // fixture has built its app frame.
    void SetUp() override
    {
        AppFrameTest::SetUp();
        PrintBackend::install(&m_printed);
    }
    // The backend is removed before the base teardown, so nothing prints into m_printed once the
    // fixture is gone. The program-folder variable is cleared so the next test does not start with
    // this one's folder.
    void TearDown() override
    {
        PrintBackend::install(nullptr);
        qunsetenv("STROKEWISE_HOME");
        AppFrameTest::TearDown();
    }

    CHDRLCompareView& compare() { return page<CHDRLCompareView>(); }
    // The compare report kept in the app's records. The tests read its fields to see what the page
    // stored for printing, which can differ from what its boxes show.
    CHDRLCompareReport& record() { return app().records().m_HDRLCompareReport; }

    // The device path gets the "/d" prefix the start list expects. The 2 s let the connection
    // settle before the tree is used; the further 1 s lets the page of code 431 finish setting up
    // before compare() is touched.
    void showCompare(const char* path = K90Path)
    {
        start({ QStringLiteral("/d") + QString::fromLatin1(path) });
        clock().advance(2000);
        tree().SelectItem(tree().itemForCode(431));
        clock().advance(1000);
    }

    // A saved HDRL run: settling `settling`, the second cycle `offset` above
    // the first, under `tag` (none: an empty tag).
    // A model other than 0 is the one the file says it was recorded on.
    QString savedRun(const char* name, const char* settling, double offset, const char* tag = "PV-7", uint8_t model = 0)
    {
        // A fresh report holds only the settling time and tag; its plot channels are set up on a
        // local plot and filled here before saving.
        CHDRLReport run;
        run.m_strPosSettlingTime = AutoString(settling);
        run.m_strTag = AutoString(tag);
        Plot source;
        ConfigureHDRLPlotControl(IPlotPtr(&source));
        run.SetupHDRLPlotChannels(IPlotPtr(&source));
        // The settling time is read back from its text, so the points and the saved setting always
        // agree.
        const double t = NumberText::toDouble(QString::fromLatin1(settling));
        // Forty-nine points, two per command step, give 25 steps. Step s runs from t*s to t*(s+1)
        // at CommandPoints[s]. With t = 6.5: i = 0 gives (0, step 0), i = 1 gives (6.5, step 0), i
        // = 2 gives (6.5, step 1), and i = 48 gives the lone last point at 24 * 6.5 = 156 s.
        for (int i = 0; i < 49; ++i) {
            const int k = (i + 1) / 2;
            const int step = i / 2;
            const double c = HDRLTestChannels::CommandPoints[size_t(step)];
            source.ChannelByName(QStringLiteral("Command"))->AddXY(t * k, c);
            // Steps 13 to 24 form the second cycle. Only there does the position sit `offset`
            // above the command, so the two cycles differ by exactly `offset`.
            source.ChannelByName(QStringLiteral("Position"))->AddXY(t * k, c + (step >= 13 ? offset : 0.0));
        }
        // Five commands give the average error flat at 0.1 and the line at 0.1 + offset. In the
        // tests' expected texts the linearity read back then equals the offset: 0.3000 for 0.3,
        // 0.5000 for 0.5.
        for (int c : { 10, 30, 50, 70, 90 }) {
            source.ChannelByName(QStringLiteral("AverageError"))->AddXY(c, 0.1);
            source.ChannelByName(QStringLiteral("LeastSquareLine"))->AddXY(c, 0.1 + offset);
        }
        // Model 0 is written too, and the tests treat it as a file that does not say its model.
        ResultModelChannel::write(IPlotPtr(&source), model);
        const QString file = tempPath(QString::fromLatin1(name));
        // The answer is queued before SaveHDRL, whose save dialog takes it as the file to write.
        prompts().answerFile(file);
        run.SaveHDRL(IPlotPtr(&source));
        return file;
    }

    // A saved HDRL run stopped before its first reading: its settings and
    // tag, no points, no figures.
    QString stoppedRun(const char* name, const char* settling, const char* tag = "PV-7")
    {
        // Same settings and channels as savedRun but not one point, which is what a run stopped
        // before its first reading leaves.
        CHDRLReport run;
        run.m_strPosSettlingTime = AutoString(settling);
        run.m_strTag = AutoString(tag);
        Plot source;
        ConfigureHDRLPlotControl(IPlotPtr(&source));
        run.SetupHDRLPlotChannels(IPlotPtr(&source));
        const QString file = tempPath(QString::fromLatin1(name));
        prompts().answerFile(file);
        run.SaveHDRL(IPlotPtr(&source));
        return file;
    }

    // The answer names the dialog's caption, so it only fits the open dialog. The result is the
    // page's own loaded flag, not whether a file was chosen.
    bool open1(const QString& file)
    {
        prompts().answerFile(file, QStringLiteral("Open HDRL Test Results"));
        compare().OnOpenFile1();
        return compare().file1Loaded();
    }
    bool open2(const QString& file)
    {
        prompts().answerFile(file, QStringLiteral("Open HDRL Test Results"));
        compare().OnOpenFile2();
        return compare().file2Loaded();
    }

    QString text(int id) { return compare().windowText(id); }
    bool enabled(int id) { return compare().control(id)->isEnabled(); }
    // Names of the visible channels in plot order. The tests compare these lists exactly, so order
    // matters.
    QStringList shown()
    {
        QStringList names;
        for (const PlotChannel* c : compare().plot()->channels()) {
            if (c->GetVisible())
                names << c->GetName();
        }
        return names;
    }

    // Sets up a program folder holding both report definitions. Given a key, it drops every line
    // containing that key from both copies, giving a definition without that field.
    QString ownProgramFolder(const char* withoutKey = nullptr)
    {
        const QString dependencies = SwTest::ownProgramFolder({ "HDRLTestCmpRept.xml", "HDRLTestCmpRept_K40.xml" });
        if (withoutKey) {
            for (const char* name : { "HDRLTestCmpRept.xml", "HDRLTestCmpRept_K40.xml" }) {
                QFile copy(dependencies + QString::fromLatin1(name));
                EXPECT_TRUE(copy.open(QIODevice::ReadOnly)) << name;
                QByteArrayList kept;
                // The definition is split on newlines and joined back with them, so every kept
                // line is written unchanged.
                for (const QByteArray& line : copy.readAll().split('\n')) {
                    if (!line.contains(withoutKey))
                        kept << line;
                }
                copy.close();
                // The copy is reopened truncated, so the shortened text replaces the whole file
                // rather than overwriting its start.
                EXPECT_TRUE(copy.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name;
                copy.write(kept.join('\n'));
            }
        }
        return dependencies;
    }

    // Lives as long as the fixture; SetUp and TearDown bound the time it is installed.
    RecordingPrintBackend m_printed;
};

TEST_F(HDRLCompareViewTest, SetUpShowsAnEmptyPlotWithOnlyFileOneOpenable)
{
    showCompare();
    EXPECT_TRUE(shown().isEmpty());
    // All sixteen channels exist from the start, each empty and hidden.
    EXPECT_EQ(compare().plot()->channels().size(), 16u);
    // Before any file, only the HDR view and file 1 can be used: no file 2, no print, no control
    // signal view.
    EXPECT_FALSE(enabled(V::ControlSignalButton));
    EXPECT_TRUE(enabled(V::HDRButton));
    EXPECT_FALSE(enabled(V::OpenFile2Button));
    EXPECT_FALSE(enabled(V::PrintButton));
    EXPECT_TRUE(compare().controlAs<QLabel>(V::HysDeadCaption1)->font().bold());
    // File 2's position runs on its own time axis, so two runs with different settling times each
    // keep their own scale.
    EXPECT_EQ(compare().plot()->ChannelByName(QStringLiteral("Position2"))->GetXAxisName(), QStringLiteral("Time2"));
    // A view before any file switches the layout and shows nothing.
    compare().OnLinearityView();
    EXPECT_EQ(compare().plot()->GetTitle(), QStringLiteral("Position Error Vs Command"));
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(HDRLCompareViewTest, TwoFilesWithTheSameSettlingTimeShowResultsAndDifferences)
{
    showCompare();
    const QString first = savedRun("one.hdrl", "6.5", 0.3);
    // An empty tag is saved, which the page shows as "NO TAG".
    const QString second = savedRun("two.hdrl", "6.5", 0.5, "");
    // Requests are cleared here so the last check sees only what opening files and switching views
    // send.
    device().clearRequests();
    ASSERT_TRUE(open1(first));
    EXPECT_EQ(text(V::File1Edit), first);
    EXPECT_EQ(text(V::Tag1Edit), QStringLiteral("PV-7"));
    EXPECT_EQ(text(V::Settling1Edit), QStringLiteral("6.5"));
    // With offset 0.3 the repeatability figures read 0.28 average and 0.30 maximum, with two
    // decimals; linearity has four.
    EXPECT_EQ(text(V::RepeatAverage1Edit), QStringLiteral("0.28"));
    EXPECT_EQ(text(V::RepeatMaximum1Edit), QStringLiteral("0.30"));
    EXPECT_EQ(text(V::Linearity1Edit), QStringLiteral("0.3000"));
    // Opening a file leaves the report's spare field empty.
    EXPECT_EQ(record().m_strSpare.toQString(), QString());
    EXPECT_EQ(shown(), QStringList({ "Position", "Command" }));
    prompts().clearRecords();
    ASSERT_TRUE(open2(second));
    EXPECT_EQ(prompts().records().size(), 1u); // the file dialog only: no settings question
    EXPECT_EQ(text(V::Tag2Edit), QStringLiteral("NO TAG"));
    EXPECT_EQ(text(V::RepeatMaximum2Edit), QStringLiteral("0.50"));
    // File 2's figure is larger: its difference from file 1 reads positive.
    EXPECT_EQ(text(V::RepeatMaximumDiffEdit), QStringLiteral("0.20"));
    // Linearity 0.5000 minus 0.3000 gives 0.2000, again with file 2's figure minus file 1's.
    EXPECT_EQ(text(V::LinearityDiffEdit), QStringLiteral("0.2000"));
    EXPECT_EQ(shown(), QStringList({ "Position", "Command", "Position2", "Command2" }));
    // The HDR view of two files shows eight channels, four per file; after the reload below only
    // file 1's four are left.
    compare().OnHDRView();
    EXPECT_EQ(shown().size(), 8);
    EXPECT_TRUE(device().requests().empty()) << "the compare page sends nothing";

    // Reloading file 1 empties every box and file 2's traces.
    ASSERT_TRUE(open1(first));
    // Every box but file 1's own nine is emptied: file 2's figures and every difference.
    for (int id : V::Boxes()) {
        if (id != V::Tag1Edit && id != V::Date1Edit && id != V::File1Edit && id != V::Settling1Edit
            && id != V::HysDeadAverage1Edit && id != V::HysDeadMaximum1Edit && id != V::RepeatAverage1Edit
            && id != V::RepeatMaximum1Edit && id != V::Linearity1Edit) {
            EXPECT_EQ(text(id), QString()) << id;
        }
    }
    // File 2's traces are not just hidden but emptied.
    EXPECT_EQ(compare().plot()->ChannelByName(QStringLiteral("Position2"))->Count(), 0);
    compare().OnHDRView();
    EXPECT_EQ(shown().size(), 4);
}

TEST_F(HDRLCompareViewTest, AFigureAFileDoesNotHoldShowsAndPrintsAsNoValueAndSoDoesEveryDifferenceWithIt)
{
    showCompare();
    ownProgramFolder();
    const QString whole = savedRun("whole.hdrl", "6", 0.3);
    const QString stopped = stoppedRun("stopped.hdrl", "6", "PV-8");
    // The whole run's figures in the order of the rows below.
    const QStringList measured { "0.00", "0.00", "0.28", "0.30", "0.3000" };
    // "-" is what a box shows for a figure the file does not hold.
    const QStringList none { "-", "-", "-", "-", "-" };
    const struct {
        const char* what;
        QString first;
        QString second;
        QStringList shown1;
        QStringList shown2;
        // The printed rows: file 1, file 2 and the difference.
        QStringList printed;
    } cases[] = {
        { "file 2 stopped", whole, stopped, measured, none,
            { "Average: 0.00 - -", "Maximum: 0.00 - -", "Average: 0.28 - -", "Maximum: 0.30 - -",
                "Linearity Error 0.3000 - -" } },
        { "file 1 stopped", stopped, whole, none, measured,
            { "Average: - 0.00 -", "Maximum: - 0.00 -", "Average: - 0.28 -", "Maximum: - 0.30 -",
                "Linearity Error - 0.3000 -" } },
        { "both stopped", stopped, stopped, none, none,
            { "Average: - - -", "Maximum: - - -", "Linearity Error - - -" } },
    };
    using R = CHDRLCompareReport;
    // One row per figure; the columns are file 1, file 2 and their difference, in the order of
    // `measured`.
    const int rows[][3] = {
        { V::HysDeadAverage1Edit, V::HysDeadAverage2Edit, V::HysDeadAverageDiffEdit },
        { V::HysDeadMaximum1Edit, V::HysDeadMaximum2Edit, V::HysDeadMaximumDiffEdit },
        { V::RepeatAverage1Edit, V::RepeatAverage2Edit, V::RepeatAverageDiffEdit },
        { V::RepeatMaximum1Edit, V::RepeatMaximum2Edit, V::RepeatMaximumDiffEdit },
        { V::Linearity1Edit, V::Linearity2Edit, V::LinearityDiffEdit },
    };
    // The report fields in the same rows and columns as `rows`, so k picks a box and the field it
    // fills.
    AutoString R::*const figures[][3] = {
        { &R::m_strHysDeadAverage1, &R::m_strHysDeadAverage2, &R::m_strHysDeadAverageDiff },
        { &R::m_strHysDeadMaximum1, &R::m_strHysDeadMaximum2, &R::m_strHysDeadMaximumDiff },
        { &R::m_strRepeatAverage1, &R::m_strRepeatAverage2, &R::m_strRepeatAverageDiff },
        { &R::m_strRepeatMaximum1, &R::m_strRepeatMaximum2, &R::m_strRepeatMaximumDiff },
        { &R::m_strLinearError1, &R::m_strLinearError2, &R::m_strLinearErrorDiff },
    };
    // The stopped file gives "-" to every figure of its side, and each difference with it is "-"
    // too.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(open1(c.first));
        // Before file 2 there is no difference at all: the boxes stay empty.
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(text(rows[k][0]), c.shown1[k]) << k;
            EXPECT_EQ(text(rows[k][2]), QString()) << k;
        }
        ASSERT_TRUE(open2(c.second));
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(text(rows[k][0]), c.shown1[k]) << k;
            EXPECT_EQ(text(rows[k][1]), c.shown2[k]) << k;
            // A difference stays "-" whenever either side has no figure, even where the other side
            // has one.
            EXPECT_EQ(text(rows[k][2]), QStringLiteral("-")) << k;
            // The record holds no figure for what the file does not hold, nor for the difference.
            EXPECT_EQ((record().*figures[k][0]).toQString().isEmpty(), c.shown1[k] == QStringLiteral("-")) << k;
            EXPECT_EQ((record().*figures[k][1]).toQString().isEmpty(), c.shown2[k] == QStringLiteral("-")) << k;
            EXPECT_EQ((record().*figures[k][2]).toQString(), QString()) << k;
        }
        // The old PDF is removed first so a print that fails cannot pass on an earlier file's
        // text. The save answer is queued, then No to the print question, so the report only goes
        // to the PDF.
        const QString pdf = tempPath(QStringLiteral("novalue.pdf"));
        QFile::remove(pdf);
        prompts().answerFile(pdf);
        prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
        compare().OnPrintReport();
        const QString printed = ReportTestSupport::pdfText(pdf).simplified();
        for (const QString& line : c.printed)
            EXPECT_TRUE(printed.contains(line)) << line.toStdString() << "\n" << printed.toStdString();
        // The check fails on any printed "-0.", so a "-" cell is never followed by a figure that
        // reads as a signed number.
        EXPECT_FALSE(printed.contains(QStringLiteral("-0."))) << printed.toStdString();
        // The printed page put "-" back into the record: a file 2 opened
        // again still differs from no value by no value.
        ASSERT_TRUE(open2(c.second));
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(text(rows[k][2]), QStringLiteral("-")) << k;
    }
    // Where both files hold a figure the difference is one again.
    ASSERT_TRUE(open1(whole));
    // Offsets 0.3 and 0.5: repeatability maximum 0.50 - 0.30 = 0.20, linearity 0.5000 - 0.3000 =
    // 0.2000.
    ASSERT_TRUE(open2(savedRun("more.hdrl", "6", 0.5)));
    EXPECT_EQ(text(V::RepeatMaximumDiffEdit), QStringLiteral("0.20"));
    EXPECT_EQ(text(V::LinearityDiffEdit), QStringLiteral("0.2000"));

    // A whole run whose file holds no average error and no line measured no
    // linearity, though its other figures stand.
    const QString lineless = tempPath(QStringLiteral("lineless.hdrl"));
    {
        // The saved run is loaded back as channel data. Emptying only the error and line channels
        // keeps every other point, so the other figures still stand.
        std::vector<PlotChannelData> channels = PlotDataFile::load(savedRun("lined.hdrl", "6", 0.5));
        for (PlotChannelData& c : channels) {
            if (c.name == QStringLiteral("AverageError") || c.name == QStringLiteral("LeastSquareLine")) {
                c.xs.clear();
                c.ys.clear();
                c.marked.clear();
            }
        }
        // The save takes pointers, so `channels` must live until the save returns; the block ends
        // after it.
        std::vector<const PlotChannelData*> written;
        for (const PlotChannelData& c : channels)
            written.push_back(&c);
        PlotDataFile::save(lineless, PlotDataFile::Kind::TimePlot, written);
    }
    ASSERT_TRUE(open2(lineless));
    EXPECT_EQ(text(V::RepeatMaximum2Edit), QStringLiteral("0.50"));
    EXPECT_EQ(text(V::RepeatMaximumDiffEdit), QStringLiteral("0.20"));
    EXPECT_EQ(text(V::Linearity2Edit), QStringLiteral("-"));
    EXPECT_EQ(text(V::LinearityDiffEdit), QStringLiteral("-"));
}

TEST_F(HDRLCompareViewTest, OtherSettlingTimesAskAndEachFileKeepsItsOwnTimeAxis)
{
    // Each answer gets its own app, as the reset at the loop's end gives the next round a fresh
    // page.
    for (int answer : { Prompts::IdOk, Prompts::IdCancel }) {
        showCompare();
        const QString first = savedRun("one.hdrl", "6.5", 0.3);
        // A settling time of 8 against 6.5 raises the settings question while file 2 opens.
        const QString second = savedRun("two.hdrl", "8", 0.3);
        ASSERT_TRUE(open1(first));
        prompts().answerFile(second);
        prompts().answerMessage(
            answer, QStringLiteral("Settings do not Match. Comparision may be Invalid. Do you wish to continue"));
        compare().OnOpenFile2();
        // The last prompt record must be that question, and its caption must be "Compare".
        ASSERT_EQ(prompts().records().back().message.caption, std::optional<QString>(QStringLiteral("Compare")));
        const IPlotPtr plot = compare().plot();
        // Time: 156 * 1.04 = 162.24, so 180. Time2: 24 * 8 = 192, * 1.04 = 199.68, so 200.
        if (answer == Prompts::IdOk) {
            ASSERT_TRUE(compare().file2Loaded());
            // Each time axis from 0 past its own run's end (24 settling
            // times: 156 and 192 s) by 4 %, to the next 20 s.
            EXPECT_EQ(plot->XAxisByName(QStringLiteral("Time"))->GetMin(), 0.0);
            EXPECT_EQ(plot->XAxisByName(QStringLiteral("Time"))->GetMax(), 180.0);
            EXPECT_EQ(plot->XAxisByName(QStringLiteral("Time2"))->GetMin(), 0.0);
            EXPECT_EQ(plot->XAxisByName(QStringLiteral("Time2"))->GetMax(), 200.0);
            EXPECT_EQ(text(V::Settling2Edit), QStringLiteral("8"));
        } else {
            EXPECT_FALSE(compare().file2Loaded());
            compare().OnLinearityView();
            EXPECT_EQ(shown(), QStringList({ "AverageError", "LeastSquareLine" }));
        }
        m_app.reset();
        SimTestHooks::reset();
    }
}

// Each axis of a view holds the points it shows with room at both ends and
// ends on a round label. Both runs step the command from 0 to 100 and back
// twice, the position 0.3 above it in the second cycle, over 24 settling
// times of 6.5 s; their average errors stand at 0.1 and their lines at 0.4
// from 10 to 90 % command. Worked out: time from 0 to 156 + 4 % to the next
// 20 s; position from -0.3 * 4 % below 0 to the tenth past 100.3 + 4 %; the
// command of the errors from 10 - 3.2 to 90 + 3.2, to the tenths beyond;
// the errors from 0.1 - 0.012 to 0.4 + 0.012, to the twentieths beyond.
TEST_F(HDRLCompareViewTest, EachAxisHoldsTheShownPointsWithRoomOnRoundLabels)
{
    // One axis of one view: which view, x or y, its name and the bounds expected.
    struct Case {
        bool linearity;
        bool x;
        const char* axis;
        double min;
        double max;
    };
    // Both runs have the same settling time, so Time2 gets the same 0 to 180 as Time.
    const Case cases[] = {
        { false, true, "Time", 0, 180 },
        { false, true, "Time2", 0, 180 },
        { false, false, "Position", -10, 110 },
        { true, true, "Command", 0, 100 },
        { true, false, "PositionError", 0.05, 0.45 },
    };
    // Both device paths must give the same axes, as the bounds come from the points shown.
    for (const char* path : { K90Path, K40Path }) {
        showCompare(path);
        ASSERT_TRUE(open1(savedRun("one.hdrl", "6.5", 0.3)));
        ASSERT_TRUE(open2(savedRun("two.hdrl", "6.5", 0.3)));
        const IPlotPtr plot = compare().plot();
        // Each view is chosen before its axes are read, as the axes belong to the view that set
        // them.
        for (bool linearity : { false, true }) {
            if (linearity)
                compare().OnLinearityView();
            else
                compare().OnControlSignalView();
            for (const Case& c : cases) {
                if (c.linearity != linearity)
                    continue;
                const QString name = QString::fromLatin1(c.axis);
                const IPlotAxisPtr axis = c.x ? plot->XAxisByName(name) : plot->YAxisByName(name);
                EXPECT_DOUBLE_EQ(axis->GetMin(), c.min) << path << ", " << c.axis;
                EXPECT_DOUBLE_EQ(axis->GetMax(), c.max) << path << ", " << c.axis;
            }
        }
        m_app.reset();
        SimTestHooks::reset();
    }
}

TEST_F(HDRLCompareViewTest, ACancelledFileOneLeavesThePageAsBeforeAnyFileAndKeepsTheRecord)
{
    showCompare();
    const QString first = savedRun("one.hdrl", "6.5", 0.3);
    const QString second = savedRun("two.hdrl", "6.5", 0.5, "PV-8");
    const QString junk = tempPath(QStringLiteral("junk.hdrl"));
    ASSERT_TRUE(CompareFileAttempts::writeJunk(junk, "not an HDRL file"));
    // (A refused file 1 leaves both files shown: the page kinds' table.)
    for (const auto attempt : { CompareFileAttempts::Attempt::Cancel }) {
        const char* what = CompareFileAttempts::name(attempt);
        ASSERT_TRUE(open1(first)) << what;
        ASSERT_TRUE(open2(second)) << what;
        compare().OnHDRView();
        // Queues the prompt answers for the given attempt, so the next open of file 1 ends without
        // a file.
        CompareFileAttempts::scriptNotAccepted(prompts(), attempt, junk);
        compare().OnOpenFile1();
        EXPECT_FALSE(compare().file1Loaded()) << what;
        EXPECT_FALSE(compare().file2Loaded()) << what;
        // The record keeps what it held; nothing of it can be shown or printed.
        EXPECT_EQ(record().m_strFileName1.toQString(), first) << what;
        EXPECT_EQ(record().m_strTag1.toQString(), QStringLiteral("PV-7")) << what;
        // Every box, both files and the differences, is back to empty as before any file.
        for (int id : V::Boxes())
            EXPECT_EQ(text(id), QString()) << what << " " << id;
        EXPECT_FALSE(enabled(V::OpenFile2Button)) << what;
        EXPECT_FALSE(enabled(V::PrintButton)) << what;
        EXPECT_FALSE(enabled(V::ControlSignalButton)) << what;
        EXPECT_TRUE(enabled(V::HDRButton)) << what;
        // The page is back on the control signal view's title, and no trace holds a point.
        EXPECT_EQ(compare().plot()->GetTitle(), QStringLiteral("Position Vs Time")) << what;
        for (const char* name : { "Position", "Position2", "AverageError2" })
            EXPECT_EQ(compare().plot()->ChannelByName(QString::fromLatin1(name))->Count(), 0) << what << name;
        compare().OnHDRView();
        EXPECT_TRUE(shown().isEmpty()) << what;
        compare().OnControlSignalView();
    }
}

TEST_F(HDRLCompareViewTest, AFileTwoNotAcceptedLeavesTheFileTwoShownAndPrintedBefore)
{
    showCompare();
    const QString first = savedRun("one.hdrl", "6.5", 0.3);
    const QString other = savedRun("other.hdrl", "8", 0.9, "PV-9");
    const QString second = savedRun("two.hdrl", "6.5", 0.5, "PV-8");
    const QString junk = tempPath(QStringLiteral("junk.hdrl"));
    ASSERT_TRUE(CompareFileAttempts::writeJunk(junk, "not an HDRL file"));
    ownProgramFolder();
    // Each attempt is tried both with and without a file 2 already open; `what` names the attempt
    // in failures.
    for (const auto& [withFile2, attempt, what] : CompareFileAttempts::fileTwoAttempts()) {
        ASSERT_TRUE(open1(first)) << what;
        if (withFile2) {
            ASSERT_TRUE(open2(second)) << what;
        }
        // A snapshot of every box before the attempt. Afterwards each must read exactly the same.
        std::map<int, QString> before;
        for (int id : V::Boxes())
            before[id] = text(id);
        const QStringList drawn = shown();
        prompts().clearRecords();
        // All attempts but one come from the helper. The question attempt opens a run with
        // settling time 8, which raises the settings question, and cancels it.
        if (attempt != CompareFileAttempts::Attempt::NoAtTheQuestion) {
            CompareFileAttempts::scriptNotAccepted(prompts(), attempt, junk);
        } else {
            prompts().answerFile(other);
            prompts().answerMessage(Prompts::IdCancel,
                QStringLiteral("Settings do not Match. Comparision may be Invalid. Do you wish to continue"));
        }
        compare().OnOpenFile2();
        EXPECT_EQ(compare().file2Loaded(), withFile2) << what;
        for (const auto& [id, shownText] : before)
            EXPECT_EQ(text(id), shownText) << what << " " << id;
        // The record keeps file 2's tag and name only where a file 2 was open; otherwise both stay
        // empty.
        EXPECT_EQ(record().m_strTag2.toQString(), withFile2 ? QStringLiteral("PV-8") : QString()) << what;
        EXPECT_EQ(record().m_strFileName2.toQString(), withFile2 ? second : QString()) << what;
        EXPECT_EQ(shown(), drawn) << what;
        // The next view shows file 2 as before.
        compare().OnHDRView();
        compare().OnControlSignalView();
        EXPECT_EQ(shown(), drawn) << what;

        const QString pdf = tempPath(QStringLiteral("compare.pdf"));
        QFile::remove(pdf);
        prompts().answerFile(pdf);
        prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
        compare().OnPrintReport();
        const QString printed = ReportTestSupport::pdfText(pdf).simplified();
        EXPECT_TRUE(printed.contains(QFileInfo(first).fileName())) << what << "\n" << printed.toStdString();
        // Neither the refused file's tag nor its name may reach the print.
        EXPECT_FALSE(printed.contains(QStringLiteral("PV-9"))) << what << "\n" << printed.toStdString();
        EXPECT_FALSE(printed.contains(QFileInfo(other).fileName())) << what;
        // The earlier file 2 is printed only where it was open.
        EXPECT_EQ(printed.contains(QStringLiteral("PV-8")), withFile2) << what << "\n" << printed.toStdString();
        EXPECT_EQ(printed.contains(QFileInfo(second).fileName()), withFile2) << what;
    }
}

TEST_F(HDRLCompareViewTest, AFileTwoRefusedWhileItsResultsAreWorkedOutLeavesTheCurvesOfTheFileTwoShownBefore)
{
    showCompare();
    const QString first = savedRun("one.hdrl", "6.5", 0.3);
    const QString second = savedRun("two.hdrl", "6.5", 0.5, "PV-8");
    // A damaged run: every channel there, the position cut short.
    const QString damaged = tempPath(QStringLiteral("damaged.hdrl"));
    {
        // A run saved with every channel, then its position cut to ten points. The file then opens
        // but fails while its results are worked out.
        std::vector<PlotChannelData> channels = PlotDataFile::load(savedRun("cut.hdrl", "6.5", 0.9, "PV-9"));
        for (PlotChannelData& c : channels) {
            if (c.name == QStringLiteral("Position")) {
                c.xs.resize(10);
                c.ys.resize(10);
                c.marked.clear();
            }
        }
        std::vector<const PlotChannelData*> written;
        for (const PlotChannelData& c : channels)
            written.push_back(&c);
        PlotDataFile::save(damaged, PlotDataFile::Kind::TimePlot, written);
    }
    for (const bool withFile2 : { false, true }) {
        const std::string what = withFile2 ? "file 2 shown" : "no file 2";
        ASSERT_TRUE(open1(first)) << what;
        if (withFile2) {
            ASSERT_TRUE(open2(second)) << what;
        }
        // Each channel's y values by name before the attempt, so any curve the failed load touched
        // shows up.
        std::map<QString, std::vector<double>> curves;
        for (const PlotChannel* c : compare().plot()->channels())
            curves[c->GetName()] = c->data().ys;
        const QStringList drawn = shown();
        prompts().clearRecords();
        prompts().answerFile(damaged);
        // The failure is answered with the page's open-failure text for this file, so the one
        // expected message is this one.
        prompts().answerMessage(
            Prompts::IdOk, FileOpenFailureText(damaged, QStringLiteral("Not all of its channels could be drawn.")));
        compare().OnOpenFile2();
        // Exactly one message: no settings question and no second warning.
        ASSERT_EQ(prompts().messages().size(), 1u) << what;
        EXPECT_EQ(compare().file2Loaded(), withFile2) << what;
        EXPECT_EQ(record().m_strTag2.toQString(), withFile2 ? QStringLiteral("PV-8") : QString()) << what;
        for (const PlotChannel* c : compare().plot()->channels())
            EXPECT_EQ(c->data().ys, curves[c->GetName()]) << what << " " << c->GetName().toStdString();
        EXPECT_EQ(shown(), drawn) << what;
    }
}

TEST_F(HDRLCompareViewTest, ASettlingTimeShowsAndPrintsAsTheShortestTextOfItsSinglePrecisionValue)
{
    showCompare();
    // 6.29 cannot be held exactly in single precision. The page must still show the shortest text
    // that reads back as the same value.
    ASSERT_TRUE(open1(savedRun("one.hdrl", "6.29", 0.3)));
    ASSERT_TRUE(open2(savedRun("two.hdrl", "6.29", 0.5, "PV-8")));
    EXPECT_EQ(text(V::Settling1Edit), QStringLiteral("6.29"));
    EXPECT_EQ(text(V::Settling2Edit), QStringLiteral("6.29"));
    ownProgramFolder();
    const QString pdf = tempPath(QStringLiteral("settling.pdf"));
    prompts().answerFile(pdf);
    prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
    compare().OnPrintReport();
    const QString printed = ReportTestSupport::pdfText(pdf).simplified();
    // Both settling times are printed side by side as 6.29, and never with the long digits of the
    // stored value.
    EXPECT_TRUE(printed.contains(QStringLiteral("6.29 6.29"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("6.2899"))) << printed.toStdString();
}

TEST_F(HDRLCompareViewTest, PrintTakesTheThreeViewsAndBothFilesOfTheModelsDefinition)
{
    const struct {
        const char* path;
        const char* model;
        uint8_t code;
    } cases[] = { { K90Path, "K90 positioner", 5 }, { K40Path, "K40 positioner", 6 } };
    for (const auto& c : cases) {
        showCompare(c.path);
        const QString first = savedRun("one.hdrl", "6.5", 0.3, "PV-7", c.code);
        const QString second = savedRun("two.hdrl", "6.5", 0.5, "PV-7", c.code);
        ASSERT_TRUE(open1(first));
        ownProgramFolder();
        const QString onlyOne = tempPath(QStringLiteral("one.pdf"));
        prompts().clearRecords();
        // Naming the dialog's caption checks that printing asks under the compare report's save
        // title.
        prompts().answerFile(onlyOne, QStringLiteral("Save HDRL Compare ReportAs"));
        prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
        compare().OnPrintReport();
        // The proposed PDF name starts with the file's tag, not with anything of the connected
        // device.
        EXPECT_TRUE(prompts().records()[0].dialog.initialName.startsWith(QStringLiteral("PV-7_HDRLCompareReport_")));
        const QString single = ReportTestSupport::pdfText(onlyOne).simplified();
        // A report of one file prints too, with its File #1 part.
        EXPECT_TRUE(single.contains(QStringLiteral("File #1"))) << single.toStdString();

        ASSERT_TRUE(open2(second));
        const QString pdf = tempPath(QStringLiteral("both.pdf"));
        prompts().answerFile(pdf);
        prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
        compare().OnPrintReport();
        const QString text = ReportTestSupport::pdfText(pdf).simplified();
        // Repeatability averages: 0.28 for offset 0.3, 0.46 for 0.5, and 0.46 - 0.28 = 0.18 as the
        // difference.
        for (const QString& expected : { QStringLiteral("HDRL Test Comparison Report"), QStringLiteral("File #1"),
                 QStringLiteral("File #2"), QFileInfo(first).fileName(), QFileInfo(second).fileName(),
                 QStringLiteral("0.28 0.46 0.18"), QString::fromLatin1(c.model) })
            EXPECT_TRUE(text.contains(expected)) << c.model << ": " << expected.toStdString() << "\n"
                                                 << text.toStdString();
        // All three view fields of the definition get a picture.
        EXPECT_EQ(
            ReportPictures::picturedFields(ReportPictures::reportOf(compare()), { "CntrolGrph", "HDRGrph", "LinGrph" }),
            QStringList({ "CntrolGrph", "HDRGrph", "LinGrph" }))
            << c.model;
        // After printing, the page is back on its control signal view with screen bar 0 shown,
        // whatever view the report drew last.
        EXPECT_EQ(compare().plot()->GetTitle(), QStringLiteral("Position Vs Time"));
        EXPECT_TRUE(compare().plot()->ScreenBar(0)->GetVisible());
        // Cleared before the next model, whose round sets up its own program folder.
        qunsetenv("STROKEWISE_HOME");
        m_app.reset();
        SimTestHooks::reset();
    }
}

// The report of a comparison is named after the files it compares, never
// the connected device: its tags, the line its pages run under and the
// proposed PDF name, for files of the connected model, of the other model,
// of another tag, without a tag and without a word of their model.
TEST_F(HDRLCompareViewTest, TheReportIsNamedAfterTheFilesFromEverySource)
{
    showCompare(K90Path);
    // Five files: one of the other model, three of the connected model with different tags, and
    // one written with model 0, which says no model.
    const QString otherModel = savedRun("k40.hdrl", "6.5", 0.3, "PV-102", 6);
    const QString own = savedRun("own.hdrl", "6.5", 0.5, "PV-101", 5);
    const QString otherTag = savedRun("other.hdrl", "6.5", 0.5, "FV-3", 5);
    const QString noTag = savedRun("untagged.hdrl", "6.5", 0.5, "", 5);
    const QString unsaid = savedRun("unsaid.hdrl", "6.5", 0.5, "PV-9", 0);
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
        { "own file", own, QString(), "PV-101", "", "PV-101_HDRLCompareReport_", "K90 positioner", "K40" },
        { "the other model alone", otherModel, QString(), "PV-102", "", "PV-102_HDRLCompareReport_", "K40 positioner",
            "K90" },
        { "two models", otherModel, own, "PV-102 (K40)", "PV-101 (K90)", "PV-102-K40_PV-101-K90_HDRLCompareReport_",
            "K40 and K90 positioners", "K90 positioner " },
        { "another tag", own, otherTag, "PV-101", "FV-3", "PV-101_FV-3_HDRLCompareReport_", "K90 positioner", "K40" },
        { "no tag", noTag, QString(), "NO TAG", "", "NO-TAG_HDRLCompareReport_", "K90 positioner", "K40" },
        // A file that does not say its model names none: the head names no
        // model, the file beside it its own.
        { "a file that does not say its model", unsaid, otherModel, "PV-9", "PV-102 (K40)",
            "PV-9_PV-102_HDRLCompareReport_", "Strokewise", "positioner" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(open1(c.file1));
        if (!c.file2.isEmpty()) {
            ASSERT_TRUE(open2(c.file2));
            EXPECT_EQ(text(V::Tag2Edit), QString::fromUtf8(c.tag2));
        }
        EXPECT_EQ(text(V::Tag1Edit), QString::fromUtf8(c.tag1));
        // The connected device's tag known or not changes nothing.
        app().deviceData().Identity.reset();
        ownProgramFolder();
        const QString pdf = tempPath(QStringLiteral("named.pdf"));
        QFile::remove(pdf);
        prompts().clearRecords();
        prompts().answerFile(pdf, QStringLiteral("Save HDRL Compare ReportAs"));
        prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
        compare().OnPrintReport();
        // The first record must be the save dialog, whose proposed name is checked next.
        ASSERT_FALSE(prompts().records().empty());
        const QString name = prompts().records()[0].dialog.initialName;
        EXPECT_TRUE(name.startsWith(QString::fromUtf8(c.pdf))) << name.toStdString();
        const QString printed = ReportTestSupport::pdfText(pdf).simplified();
        EXPECT_TRUE(printed.contains(QString::fromUtf8(c.tag1))) << printed.toStdString();
        EXPECT_TRUE(printed.contains(QString::fromUtf8(c.tag2))) << printed.toStdString();
        EXPECT_TRUE(printed.contains(QString::fromUtf8(c.head))) << printed.toStdString();
        // `notHead` catches a head that names the wrong model or a model where it should name
        // none.
        EXPECT_FALSE(printed.contains(QString::fromUtf8(c.notHead))) << printed.toStdString();
    }
}

TEST_F(HDRLCompareViewTest, EachViewsPictureGoesIntoItsOwnFieldOfTheReport)
{
    showCompare();
    ASSERT_TRUE(open1(savedRun("one.hdrl", "6.5", 0.3)));
    ASSERT_TRUE(open2(savedRun("two.hdrl", "6.5", 0.5)));
    ownProgramFolder();
    prompts().answerFile(tempPath(QStringLiteral("pictures.pdf")));
    prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
    compare().OnPrintReport();
    // The report control the page made is found as its child, and its laid-out document is read.
    const ReportControl* report = compare().findChild<ReportControl*>();
    ASSERT_TRUE(report);
    const ReportDocument document = report->layoutDocument();
    // Each field is drawn while its own view is shown: the helper switches views and matches each
    // field's picture, expecting three in order.
    EXPECT_EQ(ReportPictures::viewsInFields(document, *compare().plot().get(),
                  { { "CntrolGrph", [this] { compare().OnControlSignalView(); } },
                      { "HDRGrph", [this] { compare().OnHDRView(); } },
                      { "LinGrph", [this] { compare().OnLinearityView(); } } }),
        ReportPictures::inOrder(3));
}

TEST_F(HDRLCompareViewTest, ADefinitionWithoutTheLinearityPictureGivesOnlyItsMessage)
{
    showCompare();
    ASSERT_TRUE(open1(savedRun("one.hdrl", "6.5", 0.3)));
    // The key includes the quotes, so only lines naming exactly that field are dropped from both
    // definitions.
    ownProgramFolder("\"LinGrph\"");
    prompts().clearRecords();
    // The expected message names the definition's path and the missing field. Answering Ok ends
    // the print.
    prompts().answerMessage(Prompts::IdOk,
        QStringLiteral("Report Definition file could not be found/matched.\n\n")
            + tempPath(QStringLiteral("program/Dependencies/HDRLTestCmpRept.xml"))
            + QStringLiteral("\nNo field \"LinGrph\" in section \"Detail\""));
    compare().OnPrintReport();
    // The one record is that message: no save dialog and no print question follow it.
    ASSERT_EQ(prompts().records().size(), 1u);
    EXPECT_EQ(prompts().records()[0].kind, ScriptedPrompts::Kind::Message);
}

TEST_F(HDRLCompareViewTest, BackShowsTheHDRLPage)
{
    showCompare();
    // The events are processed so the tree's change of page has taken place before it is read.
    compare().OnBack();
    processEvents();
    // Page code 43 is what the tree must show after Back.
    EXPECT_EQ(tree().selectedPageCode(), 43);
}

TEST_F(HDRLCompareViewTest, EveryViewOnThePageAndInTheReportKeepsItsLabelsApartAndItsLegendEntriesWhole)
{
    for (const char* path : { K90Path, K40Path }) {
        showCompare(path);
        // A long settling time: the time axis runs over three hours.
        ASSERT_TRUE(open1(savedRun("one.hdrl", "450", 0.3)));
        ASSERT_TRUE(open2(savedRun("two.hdrl", "450", 2.5)));
        // Records each painting while it lives, for the page views grabbed below and for the
        // pictures drawn into the report.
        DrawnPlotTexts drawn;
        for (int view :
            { CHDRLCompareView::HDRButton, CHDRLCompareView::LinearityButton, CHDRLCompareView::ControlSignalButton }) {
            // Clicking each view and grabbing the page forces it to be painted, so its texts are
            // recorded.
            compare().controlAs<QAbstractButton>(view)->click();
            compare().grab();
        }
        ownProgramFolder();
        const QString pdf = tempPath(QStringLiteral("readable.pdf"));
        prompts().answerFile(pdf, QStringLiteral("Save HDRL Compare ReportAs"));
        prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
        compare().OnPrintReport();
        ASSERT_TRUE(QFileInfo::exists(pdf)) << path;
        // At least six paintings: the three views on the page and the three report pictures.
        EXPECT_GE(drawn.paintings().size(), 6u) << path;
        // Any overlapping label or cut legend entry, in any painting, is listed as a fault.
        EXPECT_EQ(drawn.faults(), QStringList()) << path;
        qunsetenv("STROKEWISE_HOME");
        m_app.reset();
        SimTestHooks::reset();
    }
}

// A comparison of one file shows and prints that file: no file 2 results or
// differences, no file 2 traces in the legends, and each trace on the page
// and in the pictures read on an axis shown.
TEST_F(HDRLCompareViewTest, OneFileShowsAndPrintsOnlyThatFileEachTraceOnAnAxisShown)
{
    for (const char* path : { K90Path, K40Path }) {
        showCompare(path);
        // Only file 1 is opened, with the long settling time, so the labels also stay apart on a
        // long axis.
        ASSERT_TRUE(open1(savedRun("one.hdrl", "450", 0.3)));
        DrawnPlotTexts drawn;
        for (int view :
            { CHDRLCompareView::HDRButton, CHDRLCompareView::LinearityButton, CHDRLCompareView::ControlSignalButton }) {
            compare().controlAs<QAbstractButton>(view)->click();
            compare().grab();
        }
        ownProgramFolder();
        const QString pdf = tempPath(QStringLiteral("one.pdf"));
        QFile::remove(pdf);
        prompts().answerFile(pdf, QStringLiteral("Save HDRL Compare ReportAs"));
        prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
        compare().OnPrintReport();
        const QString text = ReportTestSupport::pdfText(pdf).simplified();
        // The settling time and figures are printed in file 1's rows. File 2's side and the
        // differences add nothing between them.
        for (const char* row : { "Position Settling Time: 450 HDRL Test Results", "Maximum: 0.30 Linearity Error" })
            EXPECT_TRUE(text.contains(QString::fromLatin1(row))) << path << ": " << row << "\n" << text.toStdString();
        QStringList entries;
        for (const DrawnPlotTexts::Painting& painting : drawn.paintings())
            for (const PlotPainter::DrawnText& entry : painting.texts.legendEntries)
                entries << entry.text;
        EXPECT_GE(entries.size(), 6) << path;
        for (const QString& entry : entries)
            EXPECT_FALSE(entry.endsWith(QStringLiteral(" 2"))) << path << ": " << entry.toStdString();
        EXPECT_EQ(drawn.faults(), QStringList()) << path;
        qunsetenv("STROKEWISE_HOME");
        m_app.reset();
        SimTestHooks::reset();
    }
}

TEST_F(HDRLCompareViewTest, EveryControlCarriesItsToolTip)
{
    showCompare();
    // Covers the strip's three indicators and every button and box of the page; each id must carry
    // exactly this text.
    expectToolTips(compare(),
        {
            { StripPage::LedId, "LED status" },
            { StripPage::ActiveId,
                "Active Indicator displays the highest priority active status indicator and its respective number." },
            { StripPage::SourceId,
                "Command Source shows if the positioner command is an analog (4-20) or digital (HART) signal." },
            { V::OpenFile1Button, "Click this button to open the first comparison file." },
            { V::OpenFile2Button, "Click this button to open the second comparison file." },
            { V::BackButton, "Return to the HDRL Test page." },
            { V::PrintButton, "Print a comparison report to the default printer." },
            { V::Settling1Edit, "Settling time for this test." },
            { V::Settling2Edit, "Settling time for this test." },
            { V::HysDeadAverage1Edit, "Average of the Hystersis plus the Deadband." },
            { V::HysDeadAverage2Edit, "Average of the Hystersis plus the Deadband." },
            { V::HysDeadAverageDiffEdit, "Differences of the Averages of the Hystersis plus the Deadband." },
            { V::HysDeadMaximum1Edit, "Maximum value of the Hystersis plus the Deadband." },
            { V::HysDeadMaximum2Edit, "Maximum value of the Hystersis plus the Deadband." },
            { V::HysDeadMaximumDiffEdit, "Differences of the Maximum values of the Hystersis plus the Deadband." },
            { V::RepeatAverage1Edit, "Repeatability average." },
            { V::RepeatAverage2Edit, "Repeatability average." },
            { V::RepeatAverageDiffEdit, "Difference of the Repeatability averages." },
            { V::RepeatMaximum1Edit, "Maximum value of the Repeatability." },
            { V::RepeatMaximum2Edit, "Maximum value of the Repeatability." },
            { V::RepeatMaximumDiffEdit, "Difference of the Maximum values of the Repeatability." },
            { V::Linearity1Edit, "Percent Linearity Error." },
            { V::Linearity2Edit, "Percent Linearity Error." },
            { V::LinearityDiffEdit, "Difference of the Percent Linearity Errors." },
            { V::ControlSignalButton, "Display on the graph the Command and Position." },
            { V::HDRButton, "Display on the graph the Position Error Vs Position." },
            { V::LinearityButton, "Display on the graph the linearity error." },
        });
}

} // namespace
