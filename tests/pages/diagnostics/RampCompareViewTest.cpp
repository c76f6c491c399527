// The ramp compare page: ramp tests run on the simulated positioner and
// saved by the ramp test page, opened side by side, their fields, the box
// rules of the four views, printing and the way back.
#include "PageTexts.h"
#include "RampTestPageTest.h"

#include "CompareChannelBoxToolTips.h"
#include "CompareFileAttempts.h"
#include "DrawnPlotTexts.h"
#include "ReportPictures.h"
#include "ReportTestSupport.h"
#include "RowName.h"
#include "SimTestHooks.h"

#include "controls/PlotDataFile.h"
#include "diagnostics/CRampTestCompare.h"
#include "ramp/RampTestChannels.h"
#include "report/PrintBackend.h"
#include "report/RecordingPrintBackend.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>
#include <map>
#include <optional>
#include <set>

namespace
{

using V = CRampTestCompare;
using Ramp = CRampTest;
using namespace CompareBoxGrid;

// Runs ramp tests on simulated positioners, saves them through the ramp test page, and then checks
// the ramp compare page that opens those files side by side. Each test calls startOn to fix the
// device path, the clock and the baseline physics. It then makes one or more files with savedRamp,
// shows the compare page, and opens files through open1 and open2, which script the file dialog by
// the OpenTitle caption. Results are read back as field texts, box states, drawn channel names,
// and the text of the PDF that print produces. SetUp and TearDown pair up the recording print
// backend and the private program folder that print points STROKEWISE_HOME at.
const QString OpenTitle = QStringLiteral("Open Ramp Test Results");

// How the device stood when a ramp was run and saved.
struct SavedRamp {
    // The defaults describe the run most tests use. The five texts are typed into the ramp page as
    // they stand, so the compare fields must show them back exactly, for example "10" to "90" with
    // a hold of "3" over "45".
    const char* tag = "FV-9";
    const char* start = "10";
    const char* stop = "90";
    const char* hold = "3";
    const char* duration = "45";
    // When false, the run has no closing branch, and the tests expect the friction and closing
    // traces to be empty and the spring fields to show " - ".
    bool bidirectional = true;
    // Written into the device's units before the run, so the file is recorded in that unit. The
    // tests pair 6 with psi and lbs/in., and 7 with bar and kg/in.
    uint8_t pressureUnit = 7;
    // Only zero or nonzero matters. savedRamp turns it into a misc byte value that the device
    // hands the run as the run starts.
    uint8_t sensors = 1;
    // Like sensors, only zero or nonzero matters. Nonzero sets a different misc byte before the
    // run starts; the tests then expect the port 2 box of such a file cleared and disabled.
    uint8_t singleActing = 0;
    // Scales both the static and the dynamic friction of the baseline physics for this run only.
    // For example, 2.0 on a valve of 50 lbf dynamic friction runs it at 100 lbf.
    double frictionFactor = 1.0;
};

// Fixture built on the ramp test page fixture. Its helpers create saved ramp files, drive the
// compare page through its handlers and scripted prompts, and read the page back in terms of what
// a user sees.
class RampCompareViewTest : public RampTestPageTest
{
protected:
    // The base SetUp must run first because it builds the app. The print backend is installed
    // after it so every report in the test is recorded rather than sent anywhere.
    void SetUp() override
    {
        RampTestPageTest::SetUp();
        PrintBackend::install(&m_printed);
        // Reports print from a program folder of the test's own, so that the
        // pictures written there are not shared with other test processes.
        m_home = tempPath(QStringLiteral("home"));
        // mkpath is needed first because QFile::copy does not create the target folder.
        QDir().mkpath(dependencies());
        // Only the two compare report definitions are copied. The failing-report test later edits
        // and then deletes the K40 copy, which touches only this test's folder.
        for (const char* name : { "RampTestCmpRept.xml", "RampTestCmpRept_K40.xml" })
            QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/Dependencies/") + QLatin1String(name),
                dependencies() + QLatin1String(name));
    }
    // Uninstalling the backend and clearing STROKEWISE_HOME before the base teardown means a test
    // stopped between qputenv and qunsetenv does not leave the variable set for the next test.
    void TearDown() override
    {
        PrintBackend::install(nullptr);
        qunsetenv("STROKEWISE_HOME");
        RampTestPageTest::TearDown();
    }
    // The trailing slash lets callers append a bare file name, as with the picture and definition
    // names used below.
    QString dependencies() const { return m_home + QStringLiteral("/Dependencies/"); }

    V& compare() { return page<V>(); }

    // Fixes the local clock start, so every saved file is dated 6/7/2025 and every report name
    // carries 2025_6_7_. The physics are read after the ramp page is shown and kept as the
    // baseline that each savedRamp scales from.
    void startOn(const char* path)
    {
        m_path = path;
        clock().setLocalStart(QDateTime(QDate(2025, 6, 7), QTime(9, 5, 0)));
        showRampPage(path);
        m_physics = device(path).physics();
    }

    // A ramp run on the simulated positioner and saved by the ramp page.
    QString savedRamp(const QString& name, const SavedRamp& run)
    {
        // The device set to the run's units before the page reads them: the
        // run is recorded, and saved, in those.
        DeviceData& dd = data();
        // Only the pressure unit varies per run; the travel unit is always set alongside it, so
        // stroke lengths read in inches on every file.
        dd.Units.value().PressureUnit = run.pressureUnit;
        dd.Units.value().TravelUnit = 47; // inches
        // The write goes through the app's dispatcher, so the device holds the new units before
        // the ramp page reads them.
        EXPECT_TRUE(app().dispatch().DispatchWrite(HartCommand::WriteUnits));
        // Selecting the ramp page after the unit write and advancing the clock lets the page pick
        // up the new units before the ramp is typed.
        select(RampTestCode);
        clock().advance(1000);
        // A copy of the baseline, not the device's current physics, so factors never compound. A
        // 2.0 run after a 0.5 run still gets twice the baseline, not the baseline itself.
        ValveModelParams physics = m_physics;
        physics.staticFrictionLbf *= run.frictionFactor;
        physics.dynamicFrictionLbf *= run.frictionFactor;
        device(m_path).setPhysics(physics);
        // The tag is set before the run starts, so it is the tag the file saves and the compare
        // page later shows as Tag1 or Tag2.
        device(m_path).setTag(QByteArray(run.tag));
        typeRamp(run.start, run.stop, run.hold, run.duration, run.bidirectional);
        // The run records the actuator flags the device gives as it starts.
        // The run asks the device for its actuator as it starts.
        device(m_path).setMiscByte(0x82, run.sensors ? 0x01 : 0x00);
        // Both bytes are set after typing and before startRamp, so the run reads the values chosen
        // for this file and not those left by an earlier run.
        device(m_path).setMiscByte(0x28, run.singleActing ? 0x20 : 0x00);
        startRamp();
        runRampToCompletion();
        // The file name in the failure message tells apart runs that finish wrongly when one test
        // saves several files.
        EXPECT_EQ(rampText(Ramp::StatusEdit), QStringLiteral("Test completed")) << name.toStdString();
        const QString path = tempPath(name);
        // The save path is scripted before SaveRampResults asks for it; the prompt is matched by
        // its title.
        prompts().answerFile(path, QStringLiteral("Save Ramp Test Results As"));
        ramp().SaveRampResults();
        EXPECT_TRUE(QFileInfo::exists(path));
        return path;
    }

    // The compare page is selected by the ramp test code times ten plus one. The assert stops this
    // helper if another page is shown instead.
    void showCompare()
    {
        select(RampTestCode * 10 + 1);
        clock().advance(1000);
        ASSERT_EQ(app().shownPage(), &compare());
    }

    // Scripts the open dialog and calls the page's handler directly. The result is whether file 1
    // is loaded afterwards, so a refused file returns false even though the handler ran.
    bool open1(const QString& path)
    {
        prompts().answerFile(path, OpenTitle);
        compare().OnOpenFile1();
        return compare().file1Loaded();
    }
    // The optional answer is for the settings-mismatch question, which the tests expect only when
    // the files differ (unit, sensors, direction, model). Ok goes on to load, and Cancel keeps the
    // previous file 2.
    bool open2(const QString& path, std::optional<int> answer = std::nullopt)
    {
        prompts().answerFile(path, OpenTitle);
        if (answer)
            prompts().answerMessage(*answer);
        compare().OnOpenFile2();
        return compare().file2Loaded();
    }

    // The old PDF is removed so that the existence check reflects this print only. Records are
    // cleared so the save dialog is the first record. No is answered so nothing goes to a printer,
    // and STROKEWISE_HOME is set only around the print call. The text is simplified, so runs of
    // whitespace become single spaces; that is why expectations such as "Spring Initial: 4.26 psi
    // 5.09 bar" can match across columns. If no PDF was written, the result is empty.
    QString print(const char* pdfName)
    {
        const QString pdf = tempPath(QString::fromLatin1(pdfName));
        QFile::remove(pdf);
        prompts().clearRecords();
        prompts().answerFile(pdf, QStringLiteral("Save Ramp Compare Report As"));
        prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
        qputenv("STROKEWISE_HOME", m_home.toUtf8());
        compare().OnPrintReport();
        qunsetenv("STROKEWISE_HOME");
        return QFileInfo::exists(pdf) ? ReportTestSupport::pdfText(pdf).simplified() : QString();
    }

    // The device pads its tag with blanks; the files and fields keep them.
    QString field(int id) { return compare().windowText(id).trimmed(); }
    bool on(int id) { return compare().control(id)->isEnabled(); }
    bool ticked(int id) { return compare().controlAs<QAbstractButton>(id)->isChecked(); }
    // Checks visibility relative to the page rather than on screen, so a box the page hid for a
    // smaller model reads as hidden even when the window itself is not shown.
    bool visibleBox(int id) { return compare().control(id)->isVisibleTo(&compare()); }
    // Clicks through the button so the page's own click handlers run, exactly as a user click
    // would.
    void click(int id) { compare().controlAs<QAbstractButton>(id)->click(); }
    IXYPlotChannelPtr trace(const char* name) { return compare().plot()->ChannelByName(QString::fromLatin1(name)); }
    // An axis counts as shown only when both the axis and its title are visible; the tests use
    // this to check that each drawn channel has a readable scale.
    bool axisShown(bool x, const char* name)
    {
        const IPlotAxisPtr axis = x ? compare().plot()->XAxisByName(QString::fromLatin1(name))
                                    : compare().plot()->YAxisByName(QString::fromLatin1(name));
        return axis->GetVisible() && axis->GetTitleVisible();
    }
    // Collects only channels whose visibility is on. A channel that holds points but is hidden
    // does not count, which is how the tests tell data apart from what is drawn.
    std::set<std::string> drawn()
    {
        std::set<std::string> names;
        for (const PlotChannel* c : compare().plot()->channels())
            if (c->GetVisible())
                names.insert(c->GetName().toStdString());
        return names;
    }

    // What the user sees of the page and what Print takes: every field and
    // unit text, every box (ticked, usable), the buttons and the drawn
    // channels.
    struct Seen {
        // Every edit field of the page template, plus the five unit labels named in seen, keyed by
        // control id and holding the untrimmed text.
        std::map<int, QString> fields;
        // Per box, first whether it is ticked, then whether it is enabled.
        std::map<int, std::pair<bool, bool>> boxes;
        std::map<int, bool> buttons;
        std::set<std::string> drawn;
        // The view the page was on when the snapshot was taken; a default-built Seen expects the
        // ramp test view.
        V::View view = V::RampTestView;
    };
    // Takes a snapshot of the whole visible state, so that tests can demand that a refused or
    // cancelled file changes nothing at all, without listing every control.
    Seen seen()
    {
        Seen s;
        for (const ControlSpec& spec : V::Template.controls)
            if (spec.kind == ControlSpec::Kind::Edit)
                s.fields[spec.id] = compare().windowText(spec.id);
        for (int id :
            { V::StrokeLengthUnit, V::ActuatorSizeUnit, V::SpringRateUnit, V::SpringInitialUnit, V::SpringFinalUnit })
            s.fields[id] = compare().windowText(id);
        for (int box : allBoxes())
            s.boxes[box] = { ticked(box), on(box) };
        for (int id : { V::OpenFile2Button, V::PrintButton, V::RampTestButton, V::PressureVsPositionButton,
                 V::SignalsVsCommandButton, V::FrictionButton })
            s.buttons[id] = on(id);
        s.drawn = drawn();
        s.view = compare().currentView();
        return s;
    }
    // Every key in expected is looked up in a fresh snapshot taken by the same code, so at()
    // always finds it. Each mismatch is reported with its control id and the caller's label.
    void expectSeen(const Seen& expected, const std::string& what)
    {
        const Seen now = seen();
        for (const auto& [id, text] : expected.fields)
            EXPECT_EQ(now.fields.at(id), text) << what << ", field " << id;
        for (const auto& [box, state] : expected.boxes) {
            EXPECT_EQ(now.boxes.at(box).first, state.first) << what << ", box ticked " << box;
            EXPECT_EQ(now.boxes.at(box).second, state.second) << what << ", box usable " << box;
        }
        for (const auto& [id, state] : expected.buttons)
            EXPECT_EQ(now.buttons.at(id), state) << what << ", button " << id;
        EXPECT_EQ(now.drawn, expected.drawn) << what;
        EXPECT_EQ(now.view, expected.view) << what;
    }

    // Starts as the larger model only so that helpers have a path; startOn replaces it before any
    // device call.
    const char* m_path = K90Path;
    // Filled by startOn. savedRamp multiplies copies of it and never changes it.
    ValveModelParams m_physics;
    // Installed in SetUp and removed in TearDown; it must outlive every print in the test.
    RecordingPrintBackend m_printed;
    QString m_home;
};

// The models run in this order on purpose. The K90 pass records every box rectangle, and the K40
// pass then checks that its relay rows sit where the K90's port 2 and relay command rows were.
// After both checks, OnInitialUpdate is called a second time and the channel counts must not grow.
TEST_F(RampCompareViewTest, SetUpHidesEverythingAndWaitsForFileOneAndTheSmallerModelClosesUpTheGrid)
{
    std::map<int, QRect> largerModel;
    for (const char* path : { K90Path, K40Path }) {
        startOn(path);
        showCompare();
        ASSERT_TRUE(compare().plot());
        ASSERT_TRUE(compare().scratchPlot());
        EXPECT_FALSE(compare().scratchPlot()->isVisible());
        // The hidden scratch plot and the visible plot each have a fixed channel count, 26 and 69.
        // The same counts are checked again after a second OnInitialUpdate.
        EXPECT_EQ(compare().scratchPlot()->ChannelCount(), 26);
        const IXYPlotPtr& plot = compare().plot();
        ASSERT_EQ(plot->ChannelCount(), 69);
        const IXYPlotChannelPtr close2 = trace("Port2vCmdClose2");
        EXPECT_EQ(close2->GetTitle(), QStringLiteral("Port 2 Pressure(closing) 2"));
        EXPECT_EQ(close2->GetColor(), 0x000080u);
        EXPECT_EQ(close2->GetXAxisName(), QStringLiteral("Command"));
        EXPECT_EQ(close2->GetMarkerStyle(), 0);
        EXPECT_EQ(trace("ILPOSDiff")->GetMarkerStyle(), 5);
        // Before any file, no channel is drawn and no box is ticked, whatever the model.
        EXPECT_TRUE(drawn().empty()) << path;
        for (int box : allBoxes())
            EXPECT_FALSE(ticked(box)) << path << " " << box;
        EXPECT_FALSE(on(V::OpenFile2Button));
        EXPECT_FALSE(on(V::PrintButton));
        EXPECT_FALSE(on(V::RampTestButton));
        // Friction is the only view button the test expects enabled before a file is opened.
        EXPECT_TRUE(on(V::FrictionButton));
        // Every tooltip: the page's own, the settings of file 1, then of file 2, and the channel boxes'.
        expectToolTips(compare(),
            withCompareChannelBoxToolTips({
                { StripPage::LedId, "LED status" },
                { StripPage::ActiveId,
                    "Active Indicator displays the highest priority active status indicator and its respective "
                    "number." },
                { StripPage::SourceId,
                    "Command Source shows if the positioner command is an analog (4-20) or digital (HART) signal." },
                { V::OpenFile1Button, "Click this button to open the first comparison file." },
                { V::OpenFile2Button, "Click this button to open the second comparison file." },
                { V::BackButton, "Return to the Ramp Test page." },
                { V::PrintButton, "Print a comparison report to the default printer." },
                { V::PressureVsPositionButton, "View a Pressure vs. Position comparison." },
                { V::SignalsVsCommandButton, "View a Signal vs. Command comparison." },
                { V::FrictionButton, "View a Friction comparison." },
                { 891, "Start Position from file1." },
                { 892, "Stop Position from file1." },
                { 893, "Hold Time from file1." },
                { 894, "Test Duration from file1." },
                { 356, "Stroke Lenth from file1." },
                { 400, "Actuator size from file1." },
                { 404, "Actuation Type from file1." },
                { 1058, "Sensors from file1." },
                { 409, "Bi-directional from file1." },
                { 895, "Start Position from file2." },
                { 896, "Stop Position from file2." },
                { 897, "Hold Time from file2." },
                { 898, "Test Duration from file2." },
                { 357, "Stroke Lenth from file2." },
                { 401, "Actuator size from file2." },
                { 405, "Actuation Type from file2." },
                { 1002, "Sensors from file2." },
                { 410, "Bi-directional from file2." },
            }));
        // The column captions, bold, above the settings, the spring set and the boxes.
        for (const auto& [id, caption] : { std::pair { int(V::SettingsCaption1), "1" }, { V::SettingsCaption2, "2" },
                 { V::SpringCaption1, "1" }, { V::SpringCaption2, "2" }, { Caption1, "1" }, { Caption2, "2" } }) {
            EXPECT_EQ(compare().windowText(id), QString::fromLatin1(caption)) << id;
            EXPECT_TRUE(compare().control(id)->font().bold()) << path << " " << id;
        }
        // The K90 pass comes first, so largerModel is filled before the K40 pass reads it.
        if (std::string(path) == K90Path) {
            for (int box : allBoxes())
                largerModel[box] = compare().controlRect(box);
            EXPECT_TRUE(visibleBox(Port2First));
        } else {
            for (int box : { Port2First, Port2Second, Port2Diff })
                EXPECT_FALSE(visibleBox(box)) << box;
            // On the smaller model the relay rows move up by one. The relay command boxes take the
            // port 2 boxes' places, and the relay position box takes the place the relay command
            // box has on the larger model.
            EXPECT_EQ(compare().controlRect(RelayCommand1), largerModel[Port2First]);
            EXPECT_EQ(compare().controlRect(RelayCommand2), largerModel[Port2Second]);
            EXPECT_EQ(compare().controlRect(RelayCommandDiff), largerModel[Port2Diff]);
            EXPECT_EQ(compare().controlRect(RelayPosition1), largerModel[RelayCommand1]);
        }
        // A second initial update must not add channels, so the counts below match those asserted
        // above.
        compare().OnInitialUpdate();
        EXPECT_EQ(plot->ChannelCount(), 69);
        EXPECT_EQ(compare().scratchPlot()->ChannelCount(), 26);
        // Tearing down the app lets the next startOn build a fresh one for the other model.
        m_app.reset();
    }
}

// The spring set's units are each file's own: none before any file, file 1's
// once it is open, none again once a cancelled file 1 puts the page back.
TEST_F(RampCompareViewTest, TheSpringSetShowsNoUnitBeforeAFileAndEachFilesOwnOnceOneIsOpen)
{
    // The units each model is set to before its run, and the spring units that file must then
    // show. For example, unit 6 on the K90 reads lbs/in. and psi.
    const struct {
        const char* path;
        uint8_t pressureUnit;
        const char* rateUnit;
        const char* pressure;
    } rows[] = {
        { K90Path, 6, "lbs/in.", "psi" },
        { K40Path, 7, "kg/in.", "bar" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        startOn(row.path);
        SavedRamp run;
        run.pressureUnit = row.pressureUnit;
        const QString file = savedRamp(QStringLiteral("one.rmp"), run);
        showCompare();
        for (int id : { V::SpringRateUnit, V::SpringInitialUnit, V::SpringFinalUnit })
            EXPECT_EQ(field(id), QString()) << "before any file, " << id;
        ASSERT_TRUE(open1(file));
        EXPECT_EQ(field(V::SpringRateUnit), QString::fromLatin1(row.rateUnit));
        EXPECT_EQ(field(V::SpringInitialUnit), QString::fromLatin1(row.pressure));
        EXPECT_EQ(field(V::SpringFinalUnit), QString::fromLatin1(row.pressure));
        // A cancelled dialog (no file answered) unloads file 1 in these tests, so the spring units
        // must go blank again, as before any file.
        prompts().answerFile(std::nullopt, OpenTitle);
        compare().OnOpenFile1();
        ASSERT_FALSE(compare().file1Loaded());
        for (int id : { V::SpringRateUnit, V::SpringInitialUnit, V::SpringFinalUnit })
            EXPECT_EQ(field(id), QString()) << "file 1 cancelled, " << id;
        m_app.reset();
    }
}

TEST_F(RampCompareViewTest, FileOneFillsItsColumnsAndAOneWayFileHasNoSpringSet)
{
    startOn(K90Path);
    const QString file = savedRamp(QStringLiteral("one.rmp"), SavedRamp {});
    SavedRamp oneWay;
    oneWay.bidirectional = false;
    const QString oneWayFile = savedRamp(QStringLiteral("oneway.rmp"), oneWay);
    showCompare();
    prompts().clearRecords();
    ASSERT_TRUE(open1(file));
    // Records were cleared just before opening, so the first record is the file dialog that open1
    // answered.
    const auto& dialog = prompts().records().front().dialog;
    EXPECT_EQ(dialog.title, OpenTitle);
    EXPECT_EQ(dialog.filter, QStringLiteral("(*.rmp)|*.rmp|"));
    const struct {
        int id;
        QString text;
    } fields[] = { { V::Tag1Edit, QStringLiteral("FV-9") }, { V::Date1Edit, QStringLiteral("6/7/2025") },
        { V::File1Edit, file }, { V::Start1Edit, QStringLiteral("10") }, { V::Stop1Edit, QStringLiteral("90") },
        { V::Hold1Edit, QStringLiteral("3") }, { V::Duration1Edit, QStringLiteral("45") },
        { V::SingleActing1Edit, QStringLiteral("No") }, { V::Sensors1Edit, QStringLiteral("Yes") },
        { V::BiDirectional1Edit, QStringLiteral("Yes") }, { V::SpringInitialUnit, QStringLiteral("bar") },
        { V::SpringFinalUnit, QStringLiteral("bar") }, { V::SpringRateUnit, QStringLiteral("kg/in.") },
        { V::StrokeLengthUnit, QStringLiteral("in.") }, { V::ActuatorSizeUnit, QStringLiteral("sq.in") } };
    for (const auto& f : fields)
        EXPECT_EQ(field(f.id), f.text) << f.id;
    // The computed spring and stroke values are not checked against exact figures here, only that
    // they are numbers with a decimal point and not the " - " placeholder.
    for (int id : { V::SpringRate1Edit, V::SpringInitial1Edit, V::SpringFinal1Edit, V::StrokeLength1Edit }) {
        EXPECT_TRUE(field(id).contains(QLatin1Char('.'))) << id;
        EXPECT_NE(field(id), QStringLiteral(" - ")) << id;
    }
    // With file 1 alone, its own boxes are ticked by default, and file 2's and the difference
    // boxes stay clear.
    for (int box : { Position1, Command1, Port1First, Port2First, RelayCommand1, RelayPosition1 })
        EXPECT_TRUE(ticked(box)) << box;
    for (int box : { Position2, PositionDiff, Port1Second })
        EXPECT_FALSE(ticked(box)) << box;
    EXPECT_EQ(drawn(), (std::set<std::string> { "Position", "Command", "Port1", "Port2", "ILCmd", "ILPOS" }));
    EXPECT_EQ(compare().currentView(), V::RampTestView);
    EXPECT_EQ(compare().plot()->GetTitle(), QStringLiteral("Ramp Test"));
    EXPECT_TRUE(on(V::OpenFile2Button));
    EXPECT_TRUE(on(V::PrintButton));
    for (int id : { V::Tag2Edit, V::Date2Edit, V::File2Edit, V::Start2Edit, V::SpringRate2Edit, V::Sensors2Edit })
        EXPECT_EQ(field(id), QString()) << id;
    // A both-ways run yields friction points, and the one-way file opened below yields none.
    EXPECT_GT(trace("Friction")->Count(), 10);

    ASSERT_TRUE(open1(oneWayFile));
    // windowText is used untrimmed here, because the placeholder itself carries the blanks.
    for (int id : { V::SpringRate1Edit, V::SpringInitial1Edit, V::SpringFinal1Edit })
        EXPECT_EQ(compare().windowText(id), QStringLiteral(" - ")) << id;
    EXPECT_EQ(field(V::BiDirectional1Edit), QStringLiteral("No"));
    EXPECT_EQ(trace("Friction")->Count(), 0);
    EXPECT_EQ(trace("ThrustClose")->Count(), 0);
}

// Two files differing only in tag load without the question. Every box is then ticked and usable,
// and reopening file 1 clears everything file 2 brought.
TEST_F(RampCompareViewTest, FileTwoOfTheSameSettingsChecksEveryBoxAndReloadingFileOneForgetsIt)
{
    startOn(K90Path);
    const QString first = savedRamp(QStringLiteral("one.rmp"), SavedRamp {});
    SavedRamp other;
    other.tag = "FV-10";
    const QString second = savedRamp(QStringLiteral("two.rmp"), other);
    showCompare();
    ASSERT_TRUE(open1(first));
    prompts().clearRecords();
    ASSERT_TRUE(open2(second));
    // No message text was recorded, so the mismatch question was never asked for matching
    // settings.
    EXPECT_TRUE(prompts().messageTexts().isEmpty()) << "no question";
    for (int box : allBoxes()) {
        EXPECT_TRUE(ticked(box)) << box;
        EXPECT_TRUE(on(box)) << box;
    }
    EXPECT_EQ(field(V::Tag2Edit), QStringLiteral("FV-10"));
    EXPECT_EQ(field(V::File2Edit), second);
    EXPECT_EQ(field(V::Duration2Edit), QStringLiteral("45"));
    // Files of one unit share the unit column and the pressure scale.
    EXPECT_EQ(field(V::SpringInitialUnit), QStringLiteral("bar"));
    EXPECT_EQ(app().records().m_RampCompareReport.m_strSpringPressureUnit.toQString(), QStringLiteral("bar"));
    EXPECT_EQ(app().records().m_RampCompareReport.m_strSpringPressureUnit2.toQString(), QStringLiteral("bar"));
    EXPECT_EQ(compare().plot()->YAxisByName(QStringLiteral("Pressure"))->GetTitle(), QStringLiteral("Pressure [bar ]"));
    EXPECT_TRUE(axisShown(false, "Pressure"));
    const std::set<std::string> all = drawn();
    for (const char* name :
        { "Position2", "PositionDiff", "Port1_2", "Port1Diff", "Port2_2", "Port2Diff", "ILPOSDiff" })
        EXPECT_TRUE(all.count(name)) << name;
    // Eighteen drawn channels is three times the six that file 1 alone draws.
    EXPECT_EQ(all.size(), 18u);
    const IXYPlotChannelPtr difference = trace("PositionDiff");
    const IXYPlotChannelPtr one = trace("Position");
    const IXYPlotChannelPtr two = trace("Position2");
    // The difference is as long as the shorter file. Each sampled point takes its x from file 1
    // and its y as file 2 minus file 1 at the same index, checked every seventeenth point.
    ASSERT_EQ(difference->Count(), std::min(one->Count(), two->Count()));
    for (int k = 0; k < difference->Count(); k += 17) {
        EXPECT_DOUBLE_EQ(difference->GetX(k), one->GetX(k));
        EXPECT_DOUBLE_EQ(difference->GetY(k), two->GetY(k) - one->GetY(k));
    }

    // Loading file 1 again forgets file 2.
    ASSERT_TRUE(open1(second));
    EXPECT_FALSE(compare().file2Loaded());
    EXPECT_EQ(field(V::Tag2Edit), QString());
    EXPECT_EQ(field(V::SpringRate2Edit), QString());
    EXPECT_FALSE(ticked(Position2));
    EXPECT_EQ(drawn(), (std::set<std::string> { "Position", "Command", "Port1", "Port2", "ILCmd", "ILPOS" }));
}

// Both files are made without sensors so the port boxes and pressure view stay off in the fresh
// snapshot. With both files loaded and the signals view showing, a cancelled file 1 must put the
// page back exactly to that snapshot. Clicking through the views afterwards must not bring
// anything back.
TEST_F(RampCompareViewTest, ACancelledFileOneLeavesThePageAsBeforeAnyFile)
{
    const QString junk = tempPath(QStringLiteral("junk.rmp"));
    ASSERT_TRUE(CompareFileAttempts::writeJunk(junk, "not a plot file at all"));
    for (const char* path : { K90Path, K40Path }) {
        startOn(path);
        SavedRamp firstRun;
        firstRun.tag = "FV-1";
        firstRun.sensors = 0; // its port boxes and the pressure view are off
        const QString first = savedRamp(QStringLiteral("one.rmp"), firstRun);
        SavedRamp secondRun;
        secondRun.tag = "FV-2";
        secondRun.sensors = 0;
        const QString second = savedRamp(QStringLiteral("two.rmp"), secondRun);
        showCompare();
        // Taken before any file is opened; every later state is compared against it.
        const Seen fresh = seen();
        // (A refused file 1 leaves both files shown: the page kinds' table.)
        for (const auto attempt : { CompareFileAttempts::Attempt::Cancel }) {
            const std::string what = std::string(path) + " " + CompareFileAttempts::name(attempt);
            ASSERT_TRUE(open1(first)) << what;
            ASSERT_TRUE(open2(second)) << what;
            click(V::SignalsVsCommandButton);
            prompts().clearRecords();
            // The helper scripts the prompts for the attempt; the junk file is its input where an
            // attempt offers one.
            CompareFileAttempts::scriptNotAccepted(prompts(), attempt, junk, OpenTitle);
            compare().OnOpenFile1();
            EXPECT_FALSE(compare().file1Loaded()) << what;
            EXPECT_FALSE(compare().file2Loaded()) << what;
            expectSeen(fresh, what);
            // Emptying the traces matters beyond hiding them: the views clicked next would
            // otherwise redraw old points.
            for (const char* name : { "Position", "Position2", "PositionDiff", "Friction" })
                EXPECT_EQ(trace(name)->Count(), 0) << what << " " << name;
            // Nothing comes back at the next views.
            click(V::SignalsVsCommandButton);
            click(V::RampTestButton);
            expectSeen(fresh, what + ", after the views");
        }
        m_app.reset();
    }
}

class RampCompareFileTwoNotAccepted : public RampCompareViewTest,
                                      public ::testing::WithParamInterface<CompareFileAttempts::FileTwoAttempt>
{
};

// Three files are made: file 1, file 2, and "other", which differs in duration and pressure unit
// so that opening it triggers the question. Whether or not a file 2 was loaded, an attempt that is
// not accepted must leave the page, the report record and the printed report as they were.
TEST_P(RampCompareFileTwoNotAccepted, AFileTwoNotAcceptedLeavesTheFileTwoShownAndPrintedBefore)
{
    startOn(K90Path);
    SavedRamp firstRun;
    firstRun.tag = "FV-1";
    const QString first = savedRamp(QStringLiteral("one.rmp"), firstRun);
    SavedRamp otherRun;
    otherRun.tag = "FV-3";
    otherRun.duration = "46";
    otherRun.pressureUnit = 12;
    const QString other = savedRamp(QStringLiteral("other.rmp"), otherRun);
    SavedRamp secondRun;
    secondRun.tag = "FV-2";
    const QString second = savedRamp(QStringLiteral("two.rmp"), secondRun);
    const QString junk = tempPath(QStringLiteral("junk.rmp"));
    ASSERT_TRUE(CompareFileAttempts::writeJunk(junk, "not a plot file at all"));
    showCompare();
    // Each parameter says whether file 2 is loaded first, which attempt to make, and a label for
    // messages.
    const auto& [withFile2, attempt, what] = GetParam();
    ASSERT_TRUE(open1(first)) << what;
    if (withFile2) {
        ASSERT_TRUE(open2(second)) << what;
    }
    const Seen before = seen();
    // A copy of the report record, compared field by field after the attempt.
    const CRampCompareReport kept = app().records().m_RampCompareReport;
    prompts().clearRecords();
    // The question case really opens "other" and answers Cancel. Every other attempt is scripted
    // by the helper against the junk file.
    if (attempt == CompareFileAttempts::Attempt::NoAtTheQuestion) {
        open2(other, Prompts::IdCancel);
    } else {
        CompareFileAttempts::scriptNotAccepted(prompts(), attempt, junk, OpenTitle);
        compare().OnOpenFile2();
    }
    // A file 2 loaded before the attempt stays loaded, and none appears where there was none.
    EXPECT_EQ(compare().file2Loaded(), withFile2) << what;
    expectSeen(before, what);
    const CRampCompareReport& record = app().records().m_RampCompareReport;
    EXPECT_EQ(record.m_strTag2, kept.m_strTag2) << what;
    EXPECT_EQ(record.m_strFileName2, kept.m_strFileName2) << what;
    EXPECT_EQ(record.m_strTestDuration2, kept.m_strTestDuration2) << what;
    EXPECT_EQ(record.m_nPressureUnit, kept.m_nPressureUnit) << what;
    EXPECT_EQ(record.m_strSpringPressureUnit, kept.m_strSpringPressureUnit) << what;
    // The next views show file 2 as before.
    click(V::SignalsVsCommandButton);
    click(V::RampTestButton);
    expectSeen(before, what + ", after the views");

    // Nothing from "other" may reach the PDF: not its tag, not its path, not a pressure unit text
    // of its own.
    const QString text = print("compare.pdf");
    EXPECT_TRUE(text.contains(first)) << what << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("FV-3"))) << what << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(other)) << what;
    EXPECT_FALSE(text.contains(QStringLiteral("kPa"))) << what;
    EXPECT_EQ(text.contains(QStringLiteral("FV-2")), withFile2) << what << "\n" << text.toStdString();
    EXPECT_EQ(text.contains(second), withFile2) << what;
}

// Test names come from each attempt's label.
INSTANTIATE_TEST_SUITE_P(EachAttempt, RampCompareFileTwoNotAccepted,
    ::testing::ValuesIn(CompareFileAttempts::fileTwoAttempts()),
    [](const ::testing::TestParamInfo<CompareFileAttempts::FileTwoAttempt>& info) { return rowName(info.param.what); });

// One session walks through the box rules in order: file 2 without sensors, then the port 1
// difference across a view change, then the friction view, then a single-acting file 1. Later
// steps rely on the files reopened just before them.
TEST_F(RampCompareViewTest, TheBoxRulesFollowSensorsActuationModelAndView)
{
    startOn(K90Path);
    const QString full = savedRamp(QStringLiteral("full.rmp"), SavedRamp {});
    SavedRamp bare;
    bare.sensors = 0;
    const QString noSensors = savedRamp(QStringLiteral("nosensors.rmp"), bare);
    SavedRamp single;
    single.singleActing = 1;
    const QString singleActing = savedRamp(QStringLiteral("single.rmp"), single);
    showCompare();

    // File 2 without sensors: its port boxes and the port differences go.
    ASSERT_TRUE(open1(full));
    // The no-sensor file differs in its settings, so the question comes up and is answered Ok.
    ASSERT_TRUE(open2(noSensors, Prompts::IdOk));
    for (int box : { Port1Second, Port2Second, Port1Diff, Port2Diff }) {
        EXPECT_FALSE(ticked(box)) << box;
        EXPECT_FALSE(on(box)) << box;
    }
    for (int box : { Port1First, Port2First })
        EXPECT_TRUE(on(box) && ticked(box)) << box;
    EXPECT_FALSE(drawn().count("Port1_2"));
    EXPECT_TRUE(drawn().count("Port1"));

    // The port 1 difference follows both port 1 boxes, from the next view.
    ASSERT_TRUE(open1(full));
    ASSERT_TRUE(open2(full));
    EXPECT_TRUE(on(Port1Diff) && ticked(Port1Diff));
    // Unticking file 2's port 1 box hides its trace at once. The port 1 difference box keeps its
    // state until the next view is chosen.
    click(Port1Second);
    EXPECT_TRUE(on(Port1Diff) && ticked(Port1Diff)) << "not before the next view";
    EXPECT_FALSE(drawn().count("Port1_2"));
    // In the signals view, the port 1 difference box follows the unticked file 2 box, and the
    // command boxes are disabled.
    click(V::SignalsVsCommandButton);
    EXPECT_FALSE(on(Port1Diff));
    EXPECT_FALSE(ticked(Port1Diff));
    EXPECT_FALSE(on(Command1));
    EXPECT_FALSE(on(CommandDiff));
    EXPECT_TRUE(on(Position1));
    EXPECT_TRUE(drawn().count("Port1vCmdOpen") && !drawn().count("Port1vCmdOpen2"));
    EXPECT_TRUE(axisShown(true, "Command") && axisShown(false, "Pressure"));
    // The pressure view ticks file 2's port 1 box again and disables the position boxes.
    click(V::PressureVsPositionButton);
    EXPECT_TRUE(ticked(Port1Second)) << "checked again in the pressure view";
    EXPECT_FALSE(on(Position1));
    EXPECT_TRUE(drawn().count("PvPPort1_2_2") && drawn().count("PvPPort1_2Diff"));

    // The friction view disables every box and shows the differences only with both files.
    click(V::FrictionButton);
    for (int box : allBoxes())
        EXPECT_FALSE(on(box)) << box;
    EXPECT_EQ(drawn().count("FrictionDiff"), 1u);
    EXPECT_TRUE(axisShown(true, "Position") && axisShown(false, "FrictionY"));
    // Reopening file 1 drops file 2, so the friction view draws only file 1's three channels.
    ASSERT_TRUE(open1(full));
    click(V::FrictionButton);
    EXPECT_EQ(drawn(), (std::set<std::string> { "Friction", "ThrustOpen", "ThrustClose" }));
    // Back in the ramp view with file 1 alone: the port channels drawn on the pressure axis.
    click(V::RampTestButton);
    EXPECT_TRUE(axisShown(false, "Pressure"));
    EXPECT_TRUE(drawn().count("Port1"));
    // The file 2 and difference boxes stay usable and act on their channels.
    EXPECT_TRUE(on(Position2));
    EXPECT_FALSE(ticked(Position2));
    click(Position2);
    EXPECT_TRUE(drawn().count("Position2"));
    click(Position2);
    EXPECT_FALSE(drawn().count("Position2"));

    // A single-acting file: its port 2 box is cleared and disabled.
    ASSERT_TRUE(open1(singleActing));
    EXPECT_FALSE(on(Port2First));
    EXPECT_FALSE(ticked(Port2First));
    EXPECT_FALSE(drawn().count("Port2"));
    EXPECT_TRUE(on(Port1First));
}

// The second run has twice the friction, so on average the friction difference should be about the
// baseline dynamic friction. For example, with 40 lbf of baseline dynamic friction, the mean must
// fall between 20 and 40 × 1.5 = 60. No question is expected because only friction differs.
TEST_F(RampCompareViewTest, TwiceTheFrictionComparesWithoutAQuestionAndTheDifferenceIsTheFriction)
{
    startOn(K90Path);
    // In psi, the unit the simulated pressures are in: the thrust, and the
    // friction from it, in pounds as the valve has them.
    SavedRamp plain;
    plain.pressureUnit = 6;
    const QString first = savedRamp(QStringLiteral("one.rmp"), plain);
    SavedRamp stiff = plain;
    stiff.frictionFactor = 2.0;
    const QString second = savedRamp(QStringLiteral("two.rmp"), stiff);
    showCompare();
    ASSERT_TRUE(open1(first));
    prompts().clearRecords();
    ASSERT_TRUE(open2(second));
    EXPECT_TRUE(prompts().messageTexts().isEmpty());
    const IXYPlotChannelPtr difference = trace("FrictionDiff");
    ASSERT_GT(difference->Count(), 10);
    double sum = 0.0;
    for (int k = 0; k < difference->Count(); ++k)
        sum += difference->GetY(k);
    const double mean = sum / difference->Count();
    // The pressures are in psi, so the friction comes out in pounds, the same unit as the model's
    // friction; only then can the mean be compared against the physics.
    EXPECT_GT(mean, 0.5 * m_physics.dynamicFrictionLbf);
    EXPECT_LT(mean, 1.5 * m_physics.dynamicFrictionLbf);
}

// Fixture parameterised by a simulated device path, so each test runs on both models.
class RampCompareOnEachModel : public RampCompareViewTest, public ::testing::WithParamInterface<const char*>
{
};

// The connected device is retagged after the files are saved, so a report named or headed by the
// device would show PV-101. The report must instead show FV-9 and FV-10 from the files, send no
// request to the device, fill all four picture fields, and leave the page on the ramp view.
TEST_P(RampCompareOnEachModel, PrintSendsNothingNamesTheReportAfterTheFilesAndPrintsWhatTheFieldsShow)
{
    const char* path = GetParam();
    startOn(path);
    const QString first = savedRamp(QStringLiteral("one.rmp"), SavedRamp {});
    SavedRamp other;
    other.tag = "FV-10";
    const QString second = savedRamp(QStringLiteral("two.rmp"), other);
    device(path).setTag(QByteArray("PV-101"));
    showCompare();
    ASSERT_TRUE(open1(first));
    ASSERT_TRUE(open2(second));
    if (std::string(path) == K40Path) {
        // The smaller model has no port 2: its boxes stay clear and disabled, its traces hidden.
        for (int box : { Port2First, Port2Second, Port2Diff })
            EXPECT_FALSE(ticked(box) || on(box)) << box;
        for (const char* name : { "Port2", "Port2_2", "Port2Diff" })
            EXPECT_FALSE(drawn().count(name)) << name;
        EXPECT_TRUE(ticked(Port1First) && ticked(Port1Second) && ticked(Port1Diff));
    }
    click(V::SignalsVsCommandButton);
    // Clearing requests first means sent() covers only what the print itself asks of the device.
    device(path).clearRequests();
    const QString text = print("compare.pdf");
    // The connected device's tag is no part of a report of two files.
    EXPECT_EQ(joined(sent(path)), "") << path;
    ASSERT_FALSE(prompts().records().empty());
    // The suggested file name starts with file 1's tag, then file 2's tag, then the report name
    // and the fixed clock date.
    EXPECT_TRUE(prompts().records().front().dialog.initialName.startsWith(
        QStringLiteral("FV-9_FV-10_RampCompareReport_2025_6_7_")))
        << prompts().records().front().dialog.initialName.toStdString();
    for (const QString& expected : { QStringLiteral("Ramp Test Comparison Report"), QStringLiteral("File#1"),
             QStringLiteral("File#2"), QStringLiteral("FV-9"), QStringLiteral("FV-10"), first, second,
             QStringLiteral("Sensors Available:"), QStringLiteral("Spring Rate:"), QStringLiteral("Spring Initial:"),
             QStringLiteral("Spring Final:"), field(V::SpringRate1Edit), QStringLiteral("kg/in.") })
        EXPECT_TRUE(text.contains(expected)) << path << ": " << expected.toStdString();
    const CRampCompareReport& record = app().records().m_RampCompareReport;
    EXPECT_FALSE(text.contains(QStringLiteral("PV-101"))) << path;
    EXPECT_EQ(record.m_strSpringRate2.toQString(), compare().windowText(V::SpringRate2Edit));
    EXPECT_EQ(record.m_strSpringPressureUnit.toQString(), field(V::SpringInitialUnit));
    // The model byte in the report header is asserted per model: 6 for the K40 and 5 for the K90.
    EXPECT_EQ(app().records().m_ReportHeader.m_byModel, std::string(path) == K40Path ? 6 : 5);
    EXPECT_EQ(ReportPictures::picturedFields(
                  ReportPictures::reportOf(compare()), { "RampGrph", "RampGrph2", "RampGrph3", "RampGrph4" }),
        QStringList({ "RampGrph", "RampGrph2", "RampGrph3", "RampGrph4" }))
        << path;
    EXPECT_EQ(compare().currentView(), V::RampTestView);
    EXPECT_EQ(compare().plot()->GetTitle(), QStringLiteral("Ramp Test"));
    // After printing, the page is back on the ramp test view with its first screen bar visible,
    // even though the signals view was showing before the print.
    EXPECT_TRUE(compare().plot()->ScreenBar(0)->GetVisible());
}

// A comparison of one file shows and prints that file: no file 2 values or
// flags, no file 2 or difference traces in the legends, and each trace on
// the page and in the pictures read on an axis of its own (the pressures on
// the pressure axis, not stretched over the position scale).
TEST_P(RampCompareOnEachModel, OneFileShowsAndPrintsOnlyThatFileEachTraceOnAnAxisShown)
{
    const char* path = GetParam();
    startOn(path);
    const QString first = savedRamp(QStringLiteral("one.rmp"), SavedRamp {});
    showCompare();
    ASSERT_TRUE(open1(first));
    DrawnPlotTexts drawn;
    for (int view : { V::RampTestButton, V::PressureVsPositionButton, V::SignalsVsCommandButton, V::FrictionButton }) {
        click(view);
        compare().grab();
    }
    const QString text = print("one.pdf");
    // Each of these labels appears once in the PDF, so the layout has no second column of file 2
    // headings.
    for (const char* once : { "Tag:", "File Date:", "Filename:" })
        EXPECT_EQ(text.count(QString::fromLatin1(once)), 1) << path << ": " << once << "\n" << text.toStdString();
    // Each flag shows file 1's answer alone.
    for (const char* flag : { "Single Acting:", "Bi-directional:", "Sensors Available:" }) {
        const QString label = QString::fromLatin1(flag);
        // The first pattern requires one Yes or No after the label, and the second rules out a
        // second answer beside it.
        EXPECT_TRUE(text.contains(QRegularExpression(label + QStringLiteral(" (Yes|No)"))))
            << path << ": " << flag << "\n"
            << text.toStdString();
        EXPECT_FALSE(text.contains(QRegularExpression(label + QStringLiteral(" (Yes|No) (Yes|No)"))))
            << path << ": " << flag << "\n"
            << text.toStdString();
    }
    QStringList entries;
    for (const DrawnPlotTexts::Painting& painting : drawn.paintings())
        for (const PlotPainter::DrawnText& entry : painting.texts.legendEntries)
            entries << entry.text;
    EXPECT_FALSE(entries.isEmpty()) << path;
    // Legend entries of file 2 end in " 2", and difference entries contain "Delta"; neither may
    // appear with one file.
    for (const QString& entry : entries)
        EXPECT_TRUE(!entry.endsWith(QStringLiteral(" 2")) && !entry.contains(QStringLiteral("Delta")))
            << path << ": " << entry.toStdString();
    EXPECT_EQ(drawn.faults(), QStringList()) << path;
}

// With both files loaded, each of the four views must land in its own picture field, in order. The
// signals-against-command view is allowed a wider aspect ratio because its field spans the page.
TEST_F(RampCompareViewTest, EachViewsPictureGoesIntoItsOwnFieldOfTheReport)
{
    startOn(K90Path);
    // In psi, the unit the simulated pressures are in: the thrust, and the
    // friction from it, in pounds as the valve has them.
    SavedRamp plain;
    plain.pressureUnit = 6;
    const QString first = savedRamp(QStringLiteral("one.rmp"), plain);
    SavedRamp stiff = plain;
    stiff.frictionFactor = 2.0;
    const QString second = savedRamp(QStringLiteral("two.rmp"), stiff);
    showCompare();
    ASSERT_TRUE(open1(first));
    ASSERT_TRUE(open2(second));
    print("pictures.pdf");
    const ReportControl* report = compare().findChild<ReportControl*>();
    ASSERT_TRUE(report);
    const ReportDocument document = report->layoutDocument();
    // Returns, for a button id, a callable that switches the page to that view. The helper calls
    // it before taking each field's picture.
    const auto view
        = [this](int button) { return [this, button] { compare().controlAs<QAbstractButton>(button)->click(); }; };
    // The signals against command span the page (11226 twips), laid out as
    // many times wider than the plot as the half-page fields (5473 twips).
    EXPECT_EQ(ReportPictures::viewsInFields(document, *compare().plot().get(),
                  { { "RampGrph", view(V::RampTestButton) }, { "RampGrph2", view(V::PressureVsPositionButton) },
                      { "RampGrph3", view(V::SignalsVsCommandButton), nullptr, 11226.0 / 5473.0 },
                      { "RampGrph4", view(V::FrictionButton) } }),
        ReportPictures::inOrder(4));
}

// Each size, length and spring field is given a distinct text, and printing must copy each text
// into its own record string. This shows the report takes what the fields show rather than
// recomputing it. The spring final unit has no string here, and file 2's tag set beforehand must
// survive a print with no file 2.
TEST_F(RampCompareViewTest, PrintTakesEachShownSizeLengthAndSpringTextIntoItsOwnString)
{
    startOn(K90Path);
    const QString first = savedRamp(QStringLiteral("one.rmp"), SavedRamp {});
    showCompare();
    ASSERT_TRUE(open1(first));
    CRampCompareReport& record = app().records().m_RampCompareReport;
    const std::pair<int, AutoString*> shown[] = {
        { V::ActuatorSize1Edit, &record.m_strActuatorSize1 },
        { V::ActuatorSize2Edit, &record.m_strActuatorSize2 },
        { V::ActuatorSizeUnit, &record.m_strActuatorSizeUnit },
        { V::StrokeLength1Edit, &record.m_strStrokeLength1 },
        { V::StrokeLength2Edit, &record.m_strStrokeLength2 },
        { V::StrokeLengthUnit, &record.m_strStrokeLengthUnit },
        { V::SpringRate1Edit, &record.m_strSpringRate1 },
        { V::SpringRate2Edit, &record.m_strSpringRate2 },
        { V::SpringRateUnit, &record.m_strSpringRateUnit },
        { V::SpringInitial1Edit, &record.m_strSpringInitial1 },
        { V::SpringInitial2Edit, &record.m_strSpringInitial2 },
        { V::SpringInitialUnit, &record.m_strSpringPressureUnit },
        { V::SpringFinal1Edit, &record.m_strSpringFinal1 },
        { V::SpringFinal2Edit, &record.m_strSpringFinal2 },
    };
    // Every field shows a text of its own; the spring final unit is not printed.
    for (const auto& [id, member] : shown)
        compare().setWindowText(id, QStringLiteral("shown %1").arg(id));
    compare().setWindowText(V::SpringFinalUnit, QStringLiteral("not printed"));
    record.m_strTag2 = AutoString("KEPT");
    print("shown.pdf");
    for (const auto& [id, member] : shown)
        EXPECT_EQ(member->toQString(), QStringLiteral("shown %1").arg(id)) << id;
    EXPECT_EQ(record.m_strTag2.toQString(), QStringLiteral("KEPT"));
    // The tag is compared trimmed because the file keeps the device's blank padding.
    EXPECT_EQ(record.m_strTag1.toQString().trimmed(), QStringLiteral("FV-9"));
}

// Both files are one-way and without sensors. Printing then fills only the first and third picture
// fields. A RampTestCmp2.bmp placed beforehand is neither used for the second field nor
// overwritten.
TEST_F(RampCompareViewTest, OneWayFilesWithoutSensorsPrintTwoPicturesAndLeaveAStaleOne)
{
    startOn(K90Path);
    SavedRamp bare;
    bare.bidirectional = false;
    bare.sensors = 0;
    const QString first = savedRamp(QStringLiteral("one.rmp"), bare);
    const QString second = savedRamp(QStringLiteral("two.rmp"), bare);
    showCompare();
    ASSERT_TRUE(open1(first));
    ASSERT_TRUE(open2(second));
    // All four pictures are removed first, so any picture found after printing was written by this
    // print.
    for (const char* name : { "RampTestCmp.bmp", "RampTestCmp2.bmp", "RampTestCmp3.bmp", "RampTestCmp4.bmp" })
        QFile::remove(dependencies() + QLatin1String(name));
    QFile stale(dependencies() + QStringLiteral("RampTestCmp2.bmp"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("stale");
    stale.close();
    print("bare.pdf");
    EXPECT_EQ(ReportPictures::picturedFields(
                  ReportPictures::reportOf(compare()), { "RampGrph", "RampGrph2", "RampGrph3", "RampGrph4" }),
        QStringList({ "RampGrph", "RampGrph3" }));
    ASSERT_TRUE(stale.open(QIODevice::ReadOnly));
    EXPECT_EQ(stale.readAll(), QByteArray("stale"));
}

// Two failures on the K40 definition, each started from the friction view. With the SprFinUnit key
// removed from the definition, the inner error message is shown and the PDF and print question
// still follow (three prompts). With the definition deleted, only its not-found message is shown.
// After both failures the page is back on the ramp view with its screen bar visible.
TEST_F(RampCompareViewTest, AFailedReportShowsItsMessagesAndTheRampViewComesBack)
{
    startOn(K40Path);
    const QString first = savedRamp(QStringLiteral("one.rmp"), SavedRamp {});
    showCompare();
    ASSERT_TRUE(open1(first));
    click(V::FrictionButton);

    // A definition without a key: the inner message, then still the PDF and the question.
    QFile definition(dependencies() + QStringLiteral("RampTestCmpRept_K40.xml"));
    ASSERT_TRUE(definition.open(QIODevice::ReadOnly));
    QByteArrayList kept;
    // Every line naming the SprFinUnit field is dropped, so the report layout refers to a field
    // the definition no longer has.
    for (const QByteArray& line : definition.readAll().split('\n'))
        if (!line.contains("\"SprFinUnit\""))
            kept << line;
    definition.close();
    ASSERT_TRUE(definition.open(QIODevice::WriteOnly | QIODevice::Truncate));
    definition.write(kept.join('\n'));
    definition.close();
    const QString pdf = tempPath(QStringLiteral("partial.pdf"));
    prompts().clearRecords();
    // The expected message joins the generic report error and the inner cause with a blank line
    // between them.
    prompts().answerMessage(Prompts::IdOk,
        QStringLiteral(
            "Report may not be generated due to some error.\n\nNo field \"SprFinUnit\" in section \"Detail\""));
    prompts().answerFile(pdf, QStringLiteral("Save Ramp Compare Report As"));
    prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
    qputenv("STROKEWISE_HOME", m_home.toUtf8());
    compare().OnPrintReport();
    // Three prompts in order: the error message, the save dialog, and the print question.
    EXPECT_EQ(prompts().records().size(), 3u);
    EXPECT_TRUE(QFileInfo::exists(pdf));
    EXPECT_EQ(compare().currentView(), V::RampTestView);
    EXPECT_TRUE(compare().plot()->ScreenBar(0)->GetVisible());

    // No definition at all: only its message.
    QFile::remove(dependencies() + QStringLiteral("RampTestCmpRept_K40.xml"));
    click(V::FrictionButton);
    prompts().clearRecords();
    // The message names the full path the report looked for, under the private home folder.
    prompts().answerMessage(Prompts::IdOk,
        QStringLiteral("Report Definition file could not be found/matched.\n\n")
            + tempPath(QStringLiteral("home/Dependencies/RampTestCmpRept_K40.xml"))
            + QStringLiteral("\nThere is no such file."));
    compare().OnPrintReport();
    qunsetenv("STROKEWISE_HOME");
    EXPECT_EQ(prompts().records().size(), 1u);
    EXPECT_EQ(compare().currentView(), V::RampTestView);
    EXPECT_EQ(compare().plot()->GetTitle(), QStringLiteral("Ramp Test"));
    EXPECT_TRUE(compare().plot()->ScreenBar(0)->GetVisible());
}

// With both files open and two views visited, a minute of clock time must pass without any request
// to the device. A grab of the page must then show a dark delta sign above the difference column
// and red position pixels in the plot. Back must return to the ramp test page.
TEST_F(RampCompareViewTest, BackShowsTheRampTestPageAndTheGrabbedPageShowsTheDeltaSignAndPosition)
{
    startOn(K90Path);
    const QString first = savedRamp(QStringLiteral("one.rmp"), SavedRamp {});
    const QString second = savedRamp(QStringLiteral("two.rmp"), SavedRamp {});
    showCompare();
    device(K90Path).clearRequests();
    ASSERT_TRUE(open1(first));
    ASSERT_TRUE(open2(second));
    click(V::PressureVsPositionButton);
    click(V::RampTestButton);
    clock().advance(60000);
    EXPECT_EQ(joined(sent()), "") << "opening and viewing send nothing";

    // Counts the pixels in a rectangle, edges included, that pass a colour test.
    const auto count = [](const QImage& image, const QRect& where, auto test) {
        int n = 0;
        for (int y = where.top(); y <= where.bottom(); ++y)
            for (int x = where.left(); x <= where.right(); ++x)
                n += test(QColor(image.pixel(x, y))) ? 1 : 0;
        return n;
    };
    // A near-pure red: high red, and green and blue close to zero.
    const auto isPositionRed = [](const QColor& c) { return c.red() > 230 && c.green() < 40 && c.blue() < 40; };
    const QImage image = compare().grab().toImage();
    const QRect box = compare().controlRect(PositionDiff);
    // The row pitch is the distance between the position row and the command row. The region
    // checked is one pitch tall, sits directly above the position difference box, and is twice the
    // box's height wide, where the column heading is drawn.
    const int step = compare().controlRect(Command1).top() - compare().controlRect(Position1).top();
    const QRect delta(box.left(), box.top() - step, box.height() * 2, step);
    EXPECT_GT(count(image, delta, [](const QColor& c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; }), 4);
    EXPECT_GT(count(image, compare().controlRect(V::PlotHost), isPositionRed), 20);

    click(V::BackButton);
    clock().advance(1000);
    EXPECT_EQ(app().shownPage(), &ramp());
}

// Each of the four views must appear at least twice among the recorded paintings, once on the page
// and once for the report, and no painting may record a fault. Longer ramps with three times the
// friction push labels and legends towards each other.
TEST_P(RampCompareOnEachModel, EveryViewOnThePageAndInTheReportKeepsItsLabelsApartAndItsLegendEntriesWhole)
{
    const char* path = GetParam();
    startOn(path);
    SavedRamp longRun;
    longRun.start = "5";
    longRun.stop = "95";
    longRun.duration = "90";
    const QString first = savedRamp(QStringLiteral("one.rmp"), longRun);
    // Only friction changes for the second run; the ramp settings match, so open2 needs no answer.
    longRun.frictionFactor = 3.0;
    const QString second = savedRamp(QStringLiteral("two.rmp"), longRun);
    showCompare();
    ASSERT_TRUE(open1(first));
    ASSERT_TRUE(open2(second));
    DrawnPlotTexts drawn;
    for (int view : { V::RampTestButton, V::PressureVsPositionButton, V::SignalsVsCommandButton, V::FrictionButton }) {
        click(view);
        compare().grab();
    }
    print("readable.pdf");
    for (const char* title :
        { "Ramp Test", "Pressure Vs Position", "Signals Vs Command", "Friction & Thrust Vs Position" })
        EXPECT_GE(drawn.titled(QString::fromLatin1(title)).size(), 2u) << path << " " << title;
    EXPECT_EQ(drawn.faults(), QStringList()) << path;
}

// Names each instantiation by the model in its device path.
INSTANTIATE_TEST_SUITE_P(BothModels, RampCompareOnEachModel, ::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"),
    [](const ::testing::TestParamInfo<const char*>& info) { return modelOf(info.param); });

// One case of the traces-held test: its label, and whether a one-way file 2 is opened beside file
// 1.
struct HeldCase {
    const char* label;
    bool second;
};
const HeldCase HeldCases[] = { { "file 1 alone", false }, { "file 2 one way", true } };

class RampCompareTracesHeld : public RampCompareViewTest, public ::testing::WithParamInterface<HeldCase>
{
};

// File 1 both ways alone, and with a one-way file 2 of less friction: every
// view on the page and in the report holds its traces inside its axes (the
// friction off the thrust's scale border), lists no closing trace of file 2
// nor its difference, which do not exist, and prints its legends read on paper.
TEST_P(RampCompareTracesHeld, EveryViewListsAndHoldsOnlyTheTracesItsFilesHoldOnThePageAndInTheReport)
{
    // File 2 is one-way with half the friction, so its closing traces and their differences do not
    // exist. All four views are painted on the page and printed, and their legends are checked for
    // size on paper.
    const HeldCase& c = GetParam();
    startOn(K90Path);
    const QString first = savedRamp(QStringLiteral("both.rmp"), SavedRamp {});
    SavedRamp oneWay;
    oneWay.bidirectional = false;
    oneWay.frictionFactor = 0.5;
    const QString second = c.second ? savedRamp(QStringLiteral("oneway.rmp"), oneWay) : QString();
    showCompare();
    ASSERT_TRUE(open1(first)) << c.label;
    if (c.second) {
        // File 2's direction differs from file 1's, so the question comes up and is answered Ok.
        ASSERT_TRUE(open2(second, Prompts::IdOk)) << c.label;
    }
    DrawnPlotTexts drawn;
    for (int view : { V::RampTestButton, V::PressureVsPositionButton, V::SignalsVsCommandButton, V::FrictionButton }) {
        click(view);
        compare().grab();
    }
    print("held.pdf");
    EXPECT_EQ(drawn.faults(), QStringList()) << c.label;
    const ReportControl* report = compare().findChild<ReportControl*>();
    ASSERT_TRUE(report) << c.label;
    EXPECT_EQ(ReportPictures::legendsPrintedTooSmall(report->layoutDocument(), drawn.paintings()), QStringList())
        << c.label;
}

// Names each case from its label.
INSTANTIATE_TEST_SUITE_P(OneFileOrTwo, RampCompareTracesHeld, ::testing::ValuesIn(HeldCases),
    [](const ::testing::TestParamInfo<HeldCase>& info) { return rowName(info.param.label); });

// The smaller model has no port 2, whatever its file says of the actuator:
// on the larger model neither file place offers a port 2 trace for such a
// file, while the larger model's own file keeps its own; and file 1 heads
// the report as the device it was recorded on.
TEST_F(RampCompareViewTest, ASmallerModelsFileShowsNoPort2AndHeadsTheReportAsItsOwnDevice)
{
    startOn(K40Path);
    const QString small = savedRamp(QStringLiteral("small.rmp"), SavedRamp {});
    m_app.reset();
    SimTestHooks::reset();
    startOn(K90Path);
    const QString large = savedRamp(QStringLiteral("large.rmp"), SavedRamp {});
    showCompare();
    ASSERT_TRUE(open1(large));
    ASSERT_TRUE(open2(small, Prompts::IdOk));
    // The friction view is left out because it disables every box.
    for (int view : { V::RampTestButton, V::PressureVsPositionButton, V::SignalsVsCommandButton }) {
        click(view);
        EXPECT_TRUE(ticked(Port2First) && on(Port2First)) << view;
        for (int box : { Port2Second, Port2Diff })
            EXPECT_FALSE(ticked(box) || on(box)) << view << ", box " << box;
    }
    click(V::RampTestButton);
    EXPECT_TRUE(drawn().count("Port2"));
    for (const char* name : { "Port2_2", "Port2Diff" })
        EXPECT_FALSE(drawn().count(name)) << name;

    ASSERT_TRUE(open1(small));
    EXPECT_FALSE(ticked(Port2First) || on(Port2First));
    EXPECT_FALSE(drawn().count("Port2"));
    const QString text = print("small.pdf");
    EXPECT_TRUE(text.contains(QStringLiteral("K40 positioner"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("K90 positioner")));
}

// The files a report of a comparison is named after.
enum class RampFile { None, Own, OtherTag, OtherModel, NoTag };
// One report-naming case: which saved files go into the two slots, whether the device's tag read
// is made to fail, and the texts expected for the tags, the PDF name prefix, and the report
// heading.
struct NamedCase {
    const char* what;
    RampFile file1;
    RampFile file2; // None: file 1 alone
    bool tagLost; // the connected device's tag read goes unanswered
    const char* tag1; // as the page and the report show it
    const char* tag2;
    const char* pdf;
    const char* head;
    const char* notHead;
};
// Worked example from the "two models" row: tags PV-102 and PV-101 of different models are shown
// as "PV-102 (K40)" and "PV-101 (K90)". They name the file as
// PV-102-K40_PV-101-K90_RampCompareReport_, with blanks and brackets turned into dashes, and the
// heading names both positioners. An empty tag shows as "NO TAG" and names the file NO-TAG_.
const NamedCase NamedCases[] = {
    { "own file", RampFile::Own, RampFile::None, false, "PV-101", "", "PV-101_RampCompareReport_", "K90 positioner",
        "K40 positioner" },
    { "another tag", RampFile::OtherTag, RampFile::Own, false, "FV-10", "PV-101", "FV-10_PV-101_RampCompareReport_",
        "K90 positioner", "K40 positioner" },
    { "the other model", RampFile::OtherModel, RampFile::None, false, "PV-102", "", "PV-102_RampCompareReport_",
        "K40 positioner", "K90 positioner" },
    { "two models", RampFile::OtherModel, RampFile::Own, false, "PV-102 (K40)", "PV-101 (K90)",
        "PV-102-K40_PV-101-K90_RampCompareReport_", "K40 and K90 positioners", "K90 positioner " },
    { "no tag", RampFile::NoTag, RampFile::None, false, "NO TAG", "", "NO-TAG_RampCompareReport_", "K90 positioner",
        "K40 positioner" },
    { "tag read lost", RampFile::OtherModel, RampFile::None, true, "PV-102", "", "PV-102_RampCompareReport_",
        "K40 positioner", "K90 positioner" },
};

class RampCompareReportName : public RampCompareViewTest, public ::testing::WithParamInterface<NamedCase>
{
};

// The report of a comparison is named after the files it compares, by the
// same rule whatever the files are: recorded on the connected device, on
// another device of its model, on the other model, without a tag, and with
// the connected device's tag read lost. The connected device's tag, model and
// unit never name it.
TEST_P(RampCompareReportName, TheReportIsNamedAfterTheFilesFromEverySource)
{
    // The K40 file is saved first, then the app and hooks are reset and three K90 files are saved.
    // Every case picks its files from this same set, so only the choice of files differs between
    // rows.
    startOn(K40Path);
    SavedRamp k40;
    k40.tag = "PV-102";
    const QString otherModel = savedRamp(QStringLiteral("k40.rmp"), k40);
    m_app.reset();
    SimTestHooks::reset();
    startOn(K90Path);
    SavedRamp own;
    own.tag = "PV-101";
    const QString ownFile = savedRamp(QStringLiteral("own.rmp"), own);
    SavedRamp other;
    other.tag = "FV-10";
    const QString otherTag = savedRamp(QStringLiteral("other.rmp"), other);
    SavedRamp untagged;
    untagged.tag = "";
    const QString noTag = savedRamp(QStringLiteral("untagged.rmp"), untagged);
    device(K90Path).setTag(QByteArray("PV-101"));
    const std::map<RampFile, QString> files { { RampFile::None, QString() }, { RampFile::Own, ownFile },
        { RampFile::OtherTag, otherTag }, { RampFile::OtherModel, otherModel }, { RampFile::NoTag, noTag } };

    const NamedCase& c = GetParam();
    const QString file1 = files.at(c.file1);
    const QString file2 = files.at(c.file2);
    SCOPED_TRACE(c.what);
    showCompare();
    ASSERT_TRUE(open1(file1));
    // Files of two models differ in their actuators: the page asks.
    const bool twoModels = file2 == ownFile && file1 == otherModel;
    if (!file2.isEmpty()) {
        ASSERT_TRUE(twoModels ? open2(file2, Prompts::IdOk) : open2(file2));
    }
    EXPECT_EQ(compare().windowText(V::Tag1Edit), QString::fromUtf8(c.tag1));
    if (!file2.isEmpty()) {
        EXPECT_EQ(compare().windowText(V::Tag2Edit), QString::fromUtf8(c.tag2));
    }
    // With the device's answers dropped and the identity data cleared, the device's tag cannot be
    // known. The report must still be named and headed from the file alone.
    if (c.tagLost) {
        SimTestHooks::faults(device(K90Path)).inject(SimFault::NoResponse, 9, 13);
        data().Identity.reset();
    }
    device(K90Path).clearRequests();
    const QString text = print("named.pdf");
    // Printing sends nothing to the device in every case, including the one whose tag read is
    // failing.
    EXPECT_EQ(joined(sent(K90Path)), "");
    ASSERT_FALSE(prompts().records().empty());
    const QString name = prompts().records().front().dialog.initialName;
    EXPECT_TRUE(name.startsWith(QString::fromUtf8(c.pdf) + QStringLiteral("2025_6_7_"))) << name.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Tag: ") + QString::fromUtf8(c.tag1))) << text.toStdString();
    if (!file2.isEmpty()) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.tag2))) << text.toStdString();
    }
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.head))) << text.toStdString();
    EXPECT_FALSE(text.contains(QString::fromUtf8(c.notHead))) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EverySource, RampCompareReportName, ::testing::ValuesIn(NamedCases),
    [](const ::testing::TestParamInfo<NamedCase>& info) { return rowName(info.param.what); });

// A psi file beside a bar file of the same settings: the page asks before it
// draws them together, each figure reads in its own file's unit on the page
// and on paper, and file 2's pressures are not drawn on file 1's scale.
TEST_F(RampCompareViewTest, APsiFileBesideABarFileAsksAndKeepsEachFilesOwnUnit)
{
    for (const char* path : { K40Path, K90Path }) {
        SCOPED_TRACE(path);
        startOn(path);
        SavedRamp psi;
        psi.pressureUnit = 6;
        const QString psiFile = savedRamp(QStringLiteral("psi.rmp"), psi);
        SavedRamp bar;
        bar.pressureUnit = 7;
        bar.frictionFactor = 2.0;
        const QString barFile = savedRamp(QStringLiteral("bar.rmp"), bar);
        showCompare();
        ASSERT_TRUE(open1(psiFile));
        EXPECT_EQ(field(V::SpringInitialUnit), QStringLiteral("psi"));
        EXPECT_EQ(
            compare().plot()->YAxisByName(QStringLiteral("Pressure"))->GetTitle(), QStringLiteral("Pressure [psi ]"));

        // The question is asked before the two are drawn together; Cancel
        // leaves file 1 alone, in its own unit.
        const QString question
            = QStringLiteral("Settings do not Match. Comparision may be Invalid. Do you wish to continue");
        prompts().answerFile(barFile, OpenTitle);
        prompts().answerMessage(Prompts::IdCancel, question);
        compare().OnOpenFile2();
        EXPECT_FALSE(compare().file2Loaded());
        EXPECT_EQ(field(V::SpringInitialUnit), QStringLiteral("psi"));
        prompts().answerFile(barFile, OpenTitle);
        prompts().answerMessage(Prompts::IdOk, question);
        compare().OnOpenFile2();
        ASSERT_TRUE(compare().file2Loaded());
        for (int id : { V::SpringInitial1Edit, V::SpringFinal1Edit })
            EXPECT_TRUE(field(id).endsWith(QStringLiteral(" psi"))) << id << " " << field(id).toStdString();
        for (int id : { V::SpringInitial2Edit, V::SpringFinal2Edit })
            EXPECT_TRUE(field(id).endsWith(QStringLiteral(" bar"))) << id << " " << field(id).toStdString();
        // The shared unit column is blank because the two files' units differ; each value carries
        // its own unit instead.
        EXPECT_EQ(field(V::SpringInitialUnit), QString());
        EXPECT_EQ(field(V::SpringFinalUnit), QString());
        // The pressure scale stays file 1's; file 2's pressures, their
        // differences and the friction worked out from them are not drawn on it.
        EXPECT_EQ(
            compare().plot()->YAxisByName(QStringLiteral("Pressure"))->GetTitle(), QStringLiteral("Pressure [psi ]"));
        for (int view :
            { V::RampTestButton, V::PressureVsPositionButton, V::SignalsVsCommandButton, V::FrictionButton }) {
            // Views that are disabled for this pair of files are skipped rather than clicked.
            if (!on(view))
                continue;
            click(view);
            for (int box : { Port1Second, Port2Second, Port1Diff, Port2Diff })
                EXPECT_FALSE(ticked(box) || on(box)) << view << ", box " << box;
            for (const char* name : { "Port1_2", "Port1Diff", "PvPPort12", "PvPPort1Diff", "Port1vCmdOpen2",
                     "Port1vCmdOpenDiff", "Friction2", "FrictionDiff" })
                EXPECT_FALSE(drawn().count(name)) << view << ", " << name;
        }
        click(V::RampTestButton);
        EXPECT_TRUE(drawn().count("Port1")) << "file 1's own pressure stays";
        EXPECT_TRUE(drawn().count("Position2")) << "file 2's positions are drawn";

        const QString text = print("units.pdf");
        // Each file's own figures beside its own unit: the bar file was run
        // with twice the friction, so that no figure of it is file 1's.
        const bool k40 = QByteArray(path) == K40Path;
        // The figures differ per model because each model's simulated valve differs, and bar
        // figures differ from psi ones because the bar run had twice the friction. For example, on
        // the K90, file 1 starts at 7.89 psi and file 2 at 9.38 bar.
        const QStringList figures = k40 ? QStringList({ "4.26 psi", "16.50 psi", "5.09 bar", "18.40 bar" })
                                        : QStringList({ "7.89 psi", "32.95 psi", "9.38 bar", "35.82 bar" });
        EXPECT_EQ(QStringList({ field(V::SpringInitial1Edit), field(V::SpringFinal1Edit), field(V::SpringInitial2Edit),
                      field(V::SpringFinal2Edit) }),
            figures);
        const QStringList printed = k40 ? QStringList({ "Spring Rate: 816.05 lbs/in. 5839.15 kg/in.",
                                        "Spring Initial: 4.26 psi 5.09 bar", "Spring Final: 16.50 psi 18.40 bar" })
                                        : QStringList({ "Spring Rate: 1670.47 lbs/in. 11598.55 kg/in.",
                                            "Spring Initial: 7.89 psi 9.38 bar", "Spring Final: 32.95 psi 35.82 bar" });
        for (const QString& expected : printed)
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
        m_app.reset();
        SimTestHooks::reset();
    }
}

// A saved file's channel by name.
const PlotChannelData& savedChannel(const std::vector<PlotChannelData>& file, const char* name)
{
    static const PlotChannelData none;
    for (const PlotChannelData& channel : file)
        if (channel.name == QLatin1String(name))
            return channel;
    ADD_FAILURE() << "no channel " << name;
    return none;
}

// Whether the channel's x never turns back (it may stand still).
bool runsOneWay(const PlotChannelData& channel)
{
    bool up = false;
    bool down = false;
    for (size_t k = 1; k < channel.xs.size(); ++k) {
        up = up || channel.xs[k] > channel.xs[k - 1];
        down = down || channel.xs[k] < channel.xs[k - 1];
    }
    return !(up && down);
}

// The value a curve whose x runs one way has at x, read off its points: its
// first point at x, or the straight line between the first two neighbouring
// points that x lies between. Nothing where the curve does not reach x.
std::optional<double> readAt(const PlotChannelData& channel, double x)
{
    for (size_t k = 0; k < channel.xs.size(); ++k) {
        if (channel.xs[k] == x)
            return channel.ys[k];
        if (k + 1 == channel.xs.size())
            break;
        const double x0 = channel.xs[k];
        const double x1 = channel.xs[k + 1];
        // Both orders are accepted, so a curve running from high x to low x is read the same way.
        if ((x0 < x && x < x1) || (x1 < x && x < x0))
            return channel.ys[k] + (channel.ys[k + 1] - channel.ys[k]) * (x - x0) / (x1 - x0);
    }
    return std::nullopt;
}

// The difference point at the x nearest `x`, as (x, y).
std::pair<double, double> nearestPoint(const IXYPlotChannelPtr& channel, double x)
{
    std::pair<double, double> nearest { std::nan(""), std::nan("") };
    for (int k = 0; k < channel->Count(); ++k)
        if (!(std::abs(channel->GetX(k) - x) >= std::abs(nearest.first - x)))
            nearest = { channel->GetX(k), channel->GetY(k) };
    return nearest;
}

// A both-ways ramp of 20 to 60 % over 10 s against a one-way ramp of 30 to
// 70 % over 8 s: each difference compares the two files at the same time, at
// the same command on its own branch, at the same position, and only where
// both files reach.
TEST_F(RampCompareViewTest, ADifferenceComparesBothFilesAtTheSameTimeCommandOrPositionOverTheSpanBothCover)
{
    // File 1 ramps both ways from 20 to 60 % over 10 s, and file 2 ramps one way from 30 to 70 %
    // over 8 s. For each listed signal, the expected difference is built from the saved files
    // independently of the page: at each file 1 x where file 2 reaches, file 2's value read there
    // minus file 1's value.
    startOn(K90Path);
    SavedRamp bothWays;
    bothWays.start = "20";
    bothWays.stop = "60";
    bothWays.hold = "2";
    bothWays.duration = "10";
    const QString first = savedRamp(QStringLiteral("one.rmp"), bothWays);
    SavedRamp oneWay;
    oneWay.tag = "FV-10";
    oneWay.start = "30";
    oneWay.stop = "70";
    oneWay.hold = "2";
    oneWay.duration = "8";
    oneWay.bidirectional = false;
    const QString second = savedRamp(QStringLiteral("two.rmp"), oneWay);
    showCompare();
    ASSERT_TRUE(open1(first));
    ASSERT_TRUE(open2(second, Prompts::IdOk));

    const std::vector<PlotChannelData> file1 = PlotDataFile::load(first);
    const std::vector<PlotChannelData> file2 = PlotDataFile::load(second);
    // Against time, command (opening, and closing that file 2 never ran) and position.
    const struct {
        const char* signal;
        const char* difference;
    } compared[] = {
        { "Position", "PositionDiff" },
        { "Command", "CommandDiff" },
        { "Port1", "Port1Diff" },
        { "ILPOS", "ILPOSDiff" },
        { "PosnvCmdOpen", "PosnvCmdOpenDiff" },
        { "Port1vCmdOpen", "Port1vCmdOpenDiff" },
        { "ILCmdvCmdOpen", "ILCmdvCmdOpenDiff" },
        { "PosnvCmdClose", "PosnvCmdCloseDiff" },
        { "PvPPort1", "PvPPort1Diff" },
        { "PvPPort1_2", "PvPPort1_2Diff" },
    };
    for (const auto& s : compared) {
        SCOPED_TRACE(s.signal);
        const PlotChannelData& one = savedChannel(file1, s.signal);
        const PlotChannelData& two = savedChannel(file2, s.signal);
        // readAt assumes x runs one way, so file 2's channel is checked first; otherwise an
        // interpolated value could come from the wrong part of the curve.
        ASSERT_TRUE(runsOneWay(two)) << "file 2's points are read off one way along x";
        std::vector<std::pair<double, double>> expected;
        // File 1's points where file 2 does not reach are left out, so the expected count is the
        // overlap, not either file's length.
        for (size_t k = 0; k < one.xs.size(); ++k)
            if (const std::optional<double> y2 = readAt(two, one.xs[k]))
                expected.emplace_back(one.xs[k], *y2 - one.ys[k]);
        const IXYPlotChannelPtr difference = trace(s.difference);
        ASSERT_EQ(difference->Count(), int(expected.size()));
        for (int k = 0; k < difference->Count(); ++k) {
            // The x values are compared exactly, since the page must keep file 1's x without
            // rounding.
            EXPECT_EQ(difference->GetX(k), expected[size_t(k)].first) << k;
            EXPECT_NEAR(difference->GetY(k), expected[size_t(k)].second, 1e-9) << k;
        }
    }

    // The commands' own difference, read off the two ramps: 15 at 5 s, 18
    // at 8 s, none once file 2 has ended at 11 s.
    const IXYPlotChannelPtr command = trace("CommandDiff");
    // Taking each command as its start plus its span over its duration times t: at 5 s, file 1 is
    // at 20 + 4 × 5 = 40 and file 2 at 30 + 5 × 5 = 55, a difference of 15. At 8 s they are at 52
    // and 70, a difference of 18.
    EXPECT_NEAR(nearestPoint(command, 5.0).second, 15.0, 0.3);
    EXPECT_NEAR(nearestPoint(command, 8.0).second, 18.0, 0.3);
    EXPECT_GT(command->GetX(command->Count() - 1), 10.9);
    EXPECT_LE(command->GetX(command->Count() - 1), 11.0);
    // The positions against command, only from 30 to 60 %, lie on each
    // other where both ramps run steadily, away from file 2's start and
    // file 1's hold.
    const IXYPlotChannelPtr opening = trace("PosnvCmdOpenDiff");
    // The commands overlap only from 30 to 60 %, so every opening difference lies there. Between
    // 35 and 55 % both valves track their commands closely enough that the positions differ by
    // less than 2.5.
    ASSERT_GT(opening->Count(), 100);
    double largest = 0.0;
    for (int k = 0; k < opening->Count(); ++k) {
        const double x = opening->GetX(k);
        EXPECT_GE(x, 30.0);
        EXPECT_LE(x, 60.0);
        if (x > 35.0 && x < 55.0)
            largest = std::max(largest, std::abs(opening->GetY(k)));
    }
    EXPECT_LT(largest, 2.5);
    EXPECT_EQ(trace("PosnvCmdCloseDiff")->Count(), 0) << "file 2 ran no closing branch";
}

// Two ramps of the same settings sample at the same times and commands: their
// differences there are file 2's point less file 1's point of the same
// index, to the last bit, hold and all; only the curves against position,
// where the stiffer valve of file 2 stands elsewhere, are read between
// file 2's points.
TEST_F(RampCompareViewTest, FilesOfTheSameSettingsDifferPointForPointWhereTheyHoldTheSameX)
{
    // Both files share settings, so every signal whose x values match point for point must give an
    // exact difference at each index, with no tolerance. The set of such signals is compared
    // against the expected sixteen, which leaves out the curves against position.
    startOn(K90Path);
    const QString first = savedRamp(QStringLiteral("one.rmp"), SavedRamp {});
    SavedRamp stiff;
    stiff.frictionFactor = 2.0;
    const QString second = savedRamp(QStringLiteral("two.rmp"), stiff);
    showCompare();
    ASSERT_TRUE(open1(first));
    ASSERT_TRUE(open2(second));

    const std::vector<PlotChannelData> file1 = PlotDataFile::load(first);
    const std::vector<PlotChannelData> file2 = PlotDataFile::load(second);
    std::set<std::string> pointForPoint;
    for (const char* signal : RampTestChannels::SignalsInHidingOrder) {
        SCOPED_TRACE(signal);
        const PlotChannelData& one = savedChannel(file1, signal);
        const PlotChannelData& two = savedChannel(file2, signal);
        const size_t both = std::min(one.xs.size(), two.xs.size());
        // A signal is skipped when either file has no points or when their shared prefix of x
        // values differs anywhere. Those are the position curves, read between points instead.
        if (both == 0 || !std::equal(one.xs.begin(), one.xs.begin() + long(both), two.xs.begin()))
            continue;
        pointForPoint.insert(signal);
        const IXYPlotChannelPtr difference = trace((std::string(signal) + "Diff").c_str());
        ASSERT_EQ(difference->Count(), int(both));
        for (size_t k = 0; k < both; ++k) {
            EXPECT_EQ(difference->GetX(int(k)), one.xs[k]) << k;
            // Exact equality is intended: the same subtraction in the same order gives the same
            // bits.
            EXPECT_EQ(difference->GetY(int(k)), two.ys[k] - one.ys[k]) << k;
        }
    }
    // Every signal against time and against command, each branch with its
    // own hold at 90 and at 10 %.
    const std::set<std::string> expected { "Position", "Command", "Port1", "Port2", "ILCmd", "ILPOS", "PosnvCmdOpen",
        "PosnvCmdClose", "Port1vCmdOpen", "Port1vCmdClose", "Port2vCmdOpen", "Port2vCmdClose", "ILCmdvCmdOpen",
        "ILCmdvCmdClose", "ILPosnvCmdOpen", "ILPosnvCmdClose" };
    // The sixteen signals are those against time and against command on each branch; none of the
    // pressure-versus-position curves is among them.
    EXPECT_EQ(pointForPoint, expected);
}

} // namespace
