// The step compare page: two step test files run on the simulated positioner
// and saved by the step test page, opened side by side, their channels picked
// with the 18 boxes in both views, refused files, printing and the way back.
#include "FileOpenFailureText.h"
#include "PageTexts.h"
#include "StepTestPageTest.h"

#include "CompareChannelBoxToolTips.h"
#include "CompareFileAttempts.h"
#include "CompareSeen.h"
#include "DrawnPlotTexts.h"
#include "ReportPictures.h"
#include "ReportTestSupport.h"
#include "SimTestHooks.h"

#include "controls/PlotDataFile.h"
#include "diagnostics/CStepCompareView.h"
#include "diagnostics/ShownResult.h"
#include "report/PrintBackend.h"
#include "report/RecordingPrintBackend.h"
#include "step/StepCompare.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{

using V = CStepCompareView;
using namespace CompareBoxGrid;

// Both open helpers answer the file dialog under this title, and
// FileOneFillsItsColumnAndShowsItsSignals checks that the dialog really carries it, so the text
// must match the page's open dialog exactly.
const QString OpenTitle = QStringLiteral("Open Step Test Results");
// The OK/Cancel question the page asks when file 2's settings differ from file 1's. The tests
// answer it for a different stop, pressure unit, hold or sensor flag, and for a psi file beside a
// bar file; a file differing only in tag or date gets no question.
const QString SettingsQuestion
    = QStringLiteral("Settings do not Match. Comparision may be Invalid. Do you wish to continue");

// How the device stood when a test was run and saved.
struct SavedRun {
    // A default SavedRun is the reference run most tests open as file 1.
    // FileOneFillsItsColumnAndShowsItsSignals expects it back as tag FV-7, start 25, stop 60, hold
    // 5, single acting NO and sensors YES.
    const char* tag = "FV-7";
    const char* start = "25";
    const char* stop = "60";
    const char* hold = "5";
    // Pressure unit code written to the device before the run. With 7 the compare page titles its
    // pressure axis "Pressure [bar]"; the psi test uses 6, and 12 is a unit mismatch that raises
    // the settings question.
    uint8_t unit = 7;
    // Any nonzero value is written to the device as 0x01 at misc byte 0x82, zero as 0x00; a file
    // saved with 0 reads "NO" under Sensors and leaves that file's port boxes off.
    uint8_t sensors = 1;
    // Nonzero is written as 0x20 at misc byte 0x28; a file saved with 1 has its port 2 box
    // disabled and unticked in both views.
    uint8_t singleActing = 0;
    // Multiplies the static friction captured in startOn, not the current friction, so factors
    // never compound across runs: 2.0 makes the valve lag, and 3.0 widens the spread in the legend
    // test.
    double frictionFactor = 1.0;
    // The day the run is moved to before it is saved; it becomes the file's date field, shown as
    // month/day/year without leading zeros.
    QDate date { 2025, 3, 5 };
    // Stops after at least 60 samples, so the file is shorter than a full run and the comparison
    // runs over its length.
    bool stopEarly = false; // stopped while the signature is read out
    // Injects one NoResponse fault after 10020 ms. The printed compare then reports "2 samples
    // lost" for that file.
    bool loseSamples = false; // one read-out reply lost 10 s into the run
};

// Fixture on the step test page fixture. It records step test files on the simulated positioner,
// shows the compare page, scripts its dialogs and reads back fields, boxes, drawn channels and
// printed PDF text.
class StepCompareViewTest : public StepTestPageTest
{
protected:
    // The recording backend is installed only after the base set-up, so every print in a test goes
    // through m_printed.
    void SetUp() override
    {
        StepTestPageTest::SetUp();
        // m_printed is a fixture member, so it lives for the whole test.
        PrintBackend::install(&m_printed);
    }
    // The reverse of SetUp: the backend is removed before the base fixture tears down.
    void TearDown() override
    {
        PrintBackend::install(nullptr);
        StepTestPageTest::TearDown();
    }

    V& compare() { return page<V>(); }

    // Every test calls this first. It pins the local clock to 9:05 on a fixed day so that savedRun
    // can shift later runs to their own dates, and records the device path used by savedRun and
    // showCompare.
    void startOn(const char* path)
    {
        m_path = path;
        clock().setLocalStart(QDateTime(QDate(2025, 3, 5), QTime(9, 5, 0)));
        showPage(path);
        // The unaltered friction is read once here, and each SavedRun's frictionFactor scales this
        // value.
        m_friction = device(path).physics().staticFrictionLbf;
    }

    // A step test run on the simulated positioner and saved by the step test
    // page under `name`.
    QString savedRun(const QString& name, const SavedRun& run)
    {
        // The run starts from the step test page, so the compare page must be left before each
        // recording; tests call savedRun before showCompare for that reason.
        select(StepTestCode);
        clock().advance(1000);
        // Milliseconds since 9:05 on the fixed day.
        const qint64 elapsed = QDateTime(QDate(2025, 3, 5), QTime(9, 5, 0)).msecsTo(clock().localNow());
        // The local start is moved back by that elapsed time, so local now reads 9:05 on run.date.
        // For example, 12 s elapsed sets the start to 9:04:48 on run.date. The file's date then
        // comes from run.date.
        clock().setLocalStart(QDateTime(run.date, QTime(9, 5, 0)).addMSecs(-elapsed));
        // Scaled from the captured base, so a 2.0 run after a 1.0 run doubles the friction rather
        // than applying it twice.
        setFriction(m_friction * run.frictionFactor, m_path);
        device(m_path).setTag(QByteArray(run.tag));
        DeviceData& dd = data();
        dd.Units.value().PressureUnit = run.unit;
        // The unit only reaches the saved file if this write succeeds, so a failed write makes
        // every unit case meaningless; the EXPECT flags it without stopping the recording.
        EXPECT_TRUE(app().dispatch().DispatchWrite(HartCommand::WriteUnits));
        // The run asks the device for its actuator as it starts.
        device(m_path).setMiscByte(0x82, run.sensors ? 0x01 : 0x00);
        device(m_path).setMiscByte(0x28, run.singleActing ? 0x20 : 0x00);
        // Start, stop and hold are typed as text, the way the user enters them, before Start.
        typeSettings(run.start, run.stop, run.hold);
        startTest();
        // The fault comes after 10020 ms of run, so the lost reply falls inside the signature
        // read-out and not at its start.
        if (run.loseSamples) {
            clock().advance(10020);
            SimTestHooks::faults(device(m_path)).inject(SimFault::NoResponse, 1, 252);
        }
        if (run.stopEarly) {
            // Polls in 500 ms steps, up to 600 times (300 s), until at least 60 samples are read,
            // then stops. The loop ends early if the run never collects that many samples.
            for (int k = 0; k < 600 && step().sampleCount() < 60; ++k)
                clock().advance(500);
            step().OnStopTest();
        } else {
            runToCompletion();
        }
        // The file goes to the temp folder under `name`. A later run with the same name writes to
        // the same path, so tests give each run its own name.
        const QString path = tempPath(name);
        // Scripted under the save dialog's title, so OnSaveResults writes straight to this path.
        prompts().answerFile(path, QStringLiteral("Save Step Test Results As"));
        step().OnSaveResults();
        return path;
    }

    void showCompare()
    {
        // The compare page's code is derived from the step test's code: the code times ten plus
        // one.
        select(V::StepTestCode * 10 + 1);
        clock().advance(1000);
        ASSERT_EQ(app().shownPage(), &compare());
    }

    // A scripted answer for a message is queued before the click, given as the button id and the
    // expected text. This lets one call both open the file and answer the settings question or the
    // refusal box. The result is whether file 1 counts as loaded afterwards.
    bool open1(const QString& path, std::optional<std::pair<int, QString>> box = std::nullopt)
    {
        prompts().answerFile(path, OpenTitle);
        if (box)
            prompts().answerMessage(box->first, box->second);
        compare().OnOpenFile1();
        return compare().file1Loaded();
    }
    // The same as open1 for the second file. When file 2 is refused or cancelled, file2Loaded
    // stays as it was before the call.
    bool open2(const QString& path, std::optional<std::pair<int, QString>> box = std::nullopt)
    {
        prompts().answerFile(path, OpenTitle);
        if (box)
            prompts().answerMessage(box->first, box->second);
        compare().OnOpenFile2();
        return compare().file2Loaded();
    }

    QString field(int id) { return compare().windowText(id); }
    // Enabled state of a control: a box that is ticked but not usable still reads false here.
    bool on(int id) { return compare().control(id)->isEnabled(); }
    bool ticked(int id) { return compare().controlAs<QAbstractButton>(id)->isChecked(); }
    // Visibility relative to the page, so a row hidden on the smaller model reads false whether or
    // not the page itself is on screen.
    bool shown(int id) { return compare().control(id)->isVisibleTo(&compare()); }
    void click(int id) { compare().controlAs<QAbstractButton>(id)->click(); }
    // Channels are looked up by name on the main plot. A name missing from the plot would fail
    // here, so the tests use only names the page defines.
    IPlotChannelPtr trace(const char* name) { return compare().plot()->ChannelByName(QString::fromLatin1(name)); }
    bool drawn(const char* name) { return trace(name)->GetVisible(); }
    // An axis counts as shown only when both it and its title are visible.
    bool axisShown(bool x, const char* name)
    {
        const IPlotAxisPtr axis = x ? compare().plot()->XAxisByName(QString::fromLatin1(name))
                                    : compare().plot()->YAxisByName(QString::fromLatin1(name));
        return axis->GetVisible() && axis->GetTitleVisible();
    }
    // Names of the visible channels as a set, so comparisons ignore drawing order and duplicate
    // names collapse.
    std::set<std::string> drawnChannels()
    {
        std::set<std::string> names;
        for (const PlotChannel* c : compare().plot()->channels())
            if (c->GetVisible())
                names.insert(c->GetName().toStdString());
        return names;
    }

    // What the user sees of the page and what Print takes: every field,
    // every box (ticked, usable), "2..." and Print, and the drawn channels.
    using Seen = CompareSeen;
    // A snapshot for before/after comparisons. It holds every edit field from the page template,
    // each box's ticked and enabled state, the file 2 and Print buttons, and the drawn channel
    // names.
    Seen seen()
    {
        Seen s;
        for (const ControlSpec& spec : V::Template.controls)
            if (spec.kind == ControlSpec::Kind::Edit)
                s.fields[spec.id] = field(spec.id);
        for (int box : allBoxes())
            s.boxes[box] = { ticked(box), on(box) };
        s.file2 = on(V::OpenFile2Button);
        s.print = on(V::PrintButton);
        s.drawn = drawnChannels();
        return s;
    }
    // Compares through expectSameSeen and labels the failure with `what`.
    void expectSeen(const Seen& expected, const std::string& what) { expectSameSeen(expected, seen(), what); }
    QString printed()
    {
        // The shipped report definitions for both models are made available before printing, so
        // either model can print.
        ownProgramFolder({ "StepTestCmpRept.xml", "StepTestCmpRept_K40.xml" });
        const QString pdf = tempPath(QStringLiteral("compare.pdf"));
        // The old PDF is removed first, so a print that writes nothing returns an empty string
        // instead of an earlier report.
        QFile::remove(pdf);
        prompts().answerFile(pdf, QStringLiteral("Save Step Test Compare Report As"));
        // Answers No to printing on paper, so the report only goes to the PDF named above.
        prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
        compare().OnPrintReport();
        // The text is simplified to single spaces, so the callers' contains and startsWith checks
        // can span what were line breaks.
        return QFileInfo::exists(pdf) ? ReportTestSupport::pdfText(pdf).simplified() : QString();
    }

    // K90Path until startOn sets it; savedRun and showCompare use whichever model was started
    // last.
    const char* m_path = K90Path;
    double m_friction = 0.0;
    RecordingPrintBackend m_printed;
};

TEST_F(StepCompareViewTest, SetUpHidesEveryChannelAndWaitsForFileOne)
{
    // Each model in turn. m_app.reset at the end of the loop body lets the next model start a
    // fresh application.
    for (const char* path : { K90Path, K40Path }) {
        startOn(path);
        showCompare();
        ASSERT_TRUE(compare().plot());
        ASSERT_TRUE(compare().scratchPlot());
        // The scratch plot is a hidden second plot; the TestSettings channel is looked up there,
        // not on the visible plot.
        EXPECT_FALSE(compare().scratchPlot()->isVisible());
        EXPECT_EQ(compare().scratchPlot()->ChannelCount(), 10);
        EXPECT_TRUE(compare().scratchPlot()->ChannelByName(QStringLiteral("TestSettings")));
        const IPlotPtr& plot = compare().plot();
        // Of the 24 channels, index 23 is the last, the port 2 pressure difference of the pressure
        // view.
        ASSERT_EQ(plot->ChannelCount(), 24);
        const IPlotChannelPtr diff = plot->Channel(23);
        EXPECT_EQ(diff->GetName(), QStringLiteral("PvPPort2Diff"));
        EXPECT_EQ(diff->GetTitle(), QStringLiteral("Port2 Delta Pressure (2 - 1)"));
        // 0xCC00CC, given as an RGB number.
        EXPECT_EQ(diff->GetColor(), 0xCC00CCu);
        EXPECT_EQ(diff->GetXAxisName(), QStringLiteral("Position"));
        EXPECT_EQ(diff->GetYAxisName(), QStringLiteral("Pressure"));
        EXPECT_EQ(diff->GetMarkerStyle(), 5);
        // Nothing is drawn and no box is ticked before file 1. Step view is disabled because it is
        // the current view, and file 2 and Print wait for file 1.
        EXPECT_TRUE(drawnChannels().empty()) << path;
        for (int box : allBoxes())
            EXPECT_FALSE(ticked(box)) << path << " " << box;
        EXPECT_FALSE(on(V::StepViewButton));
        EXPECT_TRUE(on(V::PressureViewButton));
        EXPECT_FALSE(on(V::OpenFile2Button));
        EXPECT_FALSE(on(V::PrintButton));
        EXPECT_TRUE(on(V::OpenFile1Button));
        // Every tooltip, the page's own and the channel boxes'; the plot carries none.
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
                { V::BackButton, "Return to the Step Test page." },
                { V::PrintButton, "Print a comparison report to the default printer." },
                { V::StepViewButton, "View a Step Test comparison." },
                { V::PressureViewButton, "View a Pressure vs. Position comparison." },
            }));
        // The column captions, bold, above the settings and the boxes.
        for (const auto& [id, caption] : { std::pair { int(V::SettingsCaption1), "1" }, { V::SettingsCaption2, "2" },
                 { Caption1, "1" }, { Caption2, "2" } }) {
            // Each caption is checked for its text and for a bold font.
            EXPECT_EQ(compare().windowText(id), QString::fromLatin1(caption)) << id;
            EXPECT_TRUE(compare().control(id)->font().bold()) << id;
        }
        // A second set-up leaves 24 channels.
        compare().OnInitialUpdate();
        // Running the initial update again must not add channels; it leaves 24, not 48.
        EXPECT_EQ(plot->ChannelCount(), 24);
        // Each model gets a fresh application.
        m_app.reset();
    }
}

TEST_F(StepCompareViewTest, BeforeAnyFileThePressureViewChangesOnlyTitleAxesAndButtons)
{
    startOn(K90Path);
    showCompare();
    // Before any file, only the title, the axes shown and the two view buttons change; the boxes
    // stay clear and nothing is drawn.
    click(V::PressureViewButton);
    EXPECT_EQ(compare().plot()->GetTitle(), QStringLiteral("Pressure Vs Position"));
    EXPECT_TRUE(axisShown(true, "Position"));
    EXPECT_TRUE(axisShown(false, "Pressure"));
    EXPECT_FALSE(axisShown(true, "Time"));
    // The view buttons swap: the current view's button is disabled and the other is enabled.
    EXPECT_TRUE(on(V::StepViewButton));
    EXPECT_FALSE(on(V::PressureViewButton));
    EXPECT_TRUE(drawnChannels().empty());
    for (int box : allBoxes())
        EXPECT_FALSE(ticked(box)) << box;
}

TEST_F(StepCompareViewTest, FileOneFillsItsColumnAndShowsItsSignals)
{
    startOn(K90Path);
    const QString file = savedRun(QStringLiteral("one.stp"), SavedRun {});
    showCompare();
    // Records are cleared, so front() below is the open dialog of this call and not the save
    // dialog from savedRun.
    prompts().clearRecords();
    ASSERT_TRUE(open1(file));
    const auto& dialog = prompts().records().front().dialog;
    EXPECT_EQ(dialog.title, OpenTitle);
    // The filter string in the page's "(description)|pattern|" form, for .stp files only.
    EXPECT_EQ(dialog.filter, QStringLiteral("(*.stp)|*.stp|"));
    // The file 2 column's tag and start stay empty: opening file 1 fills only its own column.
    const struct {
        int id;
        QString text;
    } fields[] = { { V::Tag1Edit, QStringLiteral("FV-7") }, { V::Date1Edit, QStringLiteral("3/5/2025") },
        { V::File1Edit, file }, { V::Start1Edit, QStringLiteral("25") }, { V::Stop1Edit, QStringLiteral("60") },
        { V::Hold1Edit, QStringLiteral("5") }, { V::SingleActing1Edit, QStringLiteral("NO") },
        { V::Sensors1Edit, QStringLiteral("YES") }, { V::Tag2Edit, QString() }, { V::Start2Edit, QString() } };
    for (const auto& f : fields)
        EXPECT_EQ(field(f.id), f.text) << f.id;
    // File 1's six boxes are ticked; the boxes for file 2 and for the differences stay clear until
    // file 2 arrives.
    for (int box : { Position1, Command1, Port1First, Port2First, RelayCommand1, RelayPosition1 })
        EXPECT_TRUE(ticked(box)) << box;
    for (int box : { Position2, PositionDiff, Port1Second, Port1Diff })
        EXPECT_FALSE(ticked(box)) << box;
    EXPECT_EQ(drawnChannels(), (std::set<std::string> { "Position", "Command", "Port1", "Port2", "ILCmd", "ILPOS" }));
    // The default run's unit 7 gives this axis title.
    EXPECT_EQ(compare().plot()->YAxisByName(QStringLiteral("Pressure"))->GetTitle(), QStringLiteral("Pressure [bar]"));
    // File 1 makes file 2 and Print available.
    EXPECT_TRUE(on(V::OpenFile2Button));
    EXPECT_TRUE(on(V::PrintButton));
    EXPECT_TRUE(on(V::PressureViewButton));
    EXPECT_FALSE(compare().pressureView());
    EXPECT_TRUE(prompts().messageTexts().isEmpty());
}

TEST_F(StepCompareViewTest, FileTwoOfTheSameSettingsChecksEveryBoxAndDrawsTheDifferences)
{
    startOn(K90Path);
    const QString first = savedRun(QStringLiteral("one.stp"), SavedRun {});
    // Differs from the default only in tag and date, neither of which counts as a setting, so file
    // 2 loads with no question.
    SavedRun other;
    other.tag = "FV-8";
    other.date = QDate(2025, 11, 12);
    const QString second = savedRun(QStringLiteral("two.stp"), other);
    showCompare();
    ASSERT_TRUE(open1(first));
    prompts().clearRecords();
    ASSERT_TRUE(open2(second));
    EXPECT_TRUE(prompts().messageTexts().isEmpty()) << "no question";
    // With matching settings every one of the 18 boxes is ticked and usable.
    for (int box : allBoxes()) {
        EXPECT_TRUE(ticked(box)) << box;
        EXPECT_TRUE(on(box)) << box;
    }
    EXPECT_EQ(field(V::Tag2Edit), QStringLiteral("FV-8"));
    EXPECT_EQ(field(V::Date2Edit), QStringLiteral("11/12/2025"));
    EXPECT_EQ(field(V::File2Edit), second);
    EXPECT_EQ(field(V::Sensors2Edit), QStringLiteral("YES"));
    const struct {
        const char* name;
        int spacing;
    } marked[] = { { "Position2", 25 }, { "Command2", 20 }, { "PvPPort2_2", 22 }, { "PositionDiff", 25 } };
    for (const auto& m : marked) {
        const IPlotChannelPtr c = trace(m.name);
        // More than 60 points, so each marking pattern repeats at least twice.
        ASSERT_GT(c->Count(), 60) << m.name;
        for (int k = 0; k < c->Count(); ++k)
            EXPECT_EQ(c->GetPointMarked(k), k % m.spacing == 0) << m.name << " " << k;
    }
    const IPlotChannelPtr one = trace("Position");
    const IPlotChannelPtr two = trace("Position2");
    const IPlotChannelPtr diff = trace("PositionDiff");
    // The difference has one point for each index in both files: the shorter file sets its length.
    ASSERT_EQ(diff->Count(), std::min(one->Count(), two->Count()));
    for (int k : { 0, 10, 40, diff->Count() - 1 }) {
        EXPECT_DOUBLE_EQ(diff->GetX(k), one->GetX(k)) << k;
        // Point by point: the difference is file 1's Y minus file 2's Y at the same index, on file
        // 1's X.
        EXPECT_DOUBLE_EQ(diff->GetY(k), one->GetY(k) - two->GetY(k)) << k;
    }
    // All 18 traces are drawn on the larger model.
    EXPECT_EQ(drawnChannels().size(), 18u);
}

TEST_F(StepCompareViewTest, FileTwoOfOtherSettingsAsksAndCancelLeavesThePage)
{
    startOn(K90Path);
    const QString first = savedRun(QStringLiteral("one.stp"), SavedRun {});
    SavedRun stop61;
    stop61.stop = "61";
    SavedRun unit12;
    unit12.unit = 12;
    const struct {
        const char* what;
        QString file;
    } cases[] = { { "stop 61", savedRun(QStringLiteral("stop.stp"), stop61) },
        { "unit 12", savedRun(QStringLiteral("unit.stp"), unit12) } };
    showCompare();
    for (const auto& c : cases) {
        // File 1 is reopened for each case, so a file 2 left loaded by the previous case does not
        // decide what is drawn.
        ASSERT_TRUE(open1(first)) << c.what;
        prompts().clearRecords();
        // Cancel at the question returns false and leaves file 2's column, its traces and its
        // Position2 box as they were: empty.
        EXPECT_FALSE(open2(c.file, std::make_pair(int(Prompts::IdCancel), SettingsQuestion))) << c.what;
        ASSERT_EQ(prompts().messages().size(), 1u) << c.what;
        // The question is a "Compare" OK/Cancel box owned by the compare page.
        EXPECT_EQ(prompts().messages()[0].caption, QStringLiteral("Compare"));
        EXPECT_EQ(prompts().messages()[0].buttons, Prompts::Buttons::OkCancel);
        EXPECT_EQ(prompts().messages()[0].owner, &compare());
        EXPECT_EQ(trace("Position2")->Count(), 0) << c.what;
        EXPECT_FALSE(ticked(Position2)) << c.what;
        EXPECT_EQ(field(V::Tag2Edit), QString()) << c.what;

        // OK at the same question loads the file anyway.
        EXPECT_TRUE(open2(c.file, std::make_pair(int(Prompts::IdOk), SettingsQuestion))) << c.what;
        EXPECT_GT(trace("Position2")->Count(), 0) << c.what;
        EXPECT_TRUE(ticked(Position2)) << c.what;
        // The stop field shows the file's own stop; the unit case keeps 60.
        EXPECT_EQ(field(V::Stop2Edit), QString::fromLatin1(c.what == cases[0].what ? "61" : "60")) << c.what;
    }
}

TEST_F(StepCompareViewTest, FileTwoWithoutSensorsKeepsItsPortBoxesAndChannelsOff)
{
    startOn(K90Path);
    const QString first = savedRun(QStringLiteral("one.stp"), SavedRun {});
    SavedRun noSensors;
    noSensors.sensors = 0;
    const QString second = savedRun(QStringLiteral("two.stp"), noSensors);
    showCompare();
    ASSERT_TRUE(open1(first));
    // The sensor flag differs from file 1, so the settings question comes up and is answered OK.
    ASSERT_TRUE(open2(second, std::make_pair(int(Prompts::IdOk), SettingsQuestion)));
    // Without sensors in file 2, its port boxes and the port difference boxes are both disabled
    // and unticked.
    for (int box : { Port1Second, Port2Second, Port1Diff, Port2Diff }) {
        EXPECT_FALSE(on(box)) << box;
        EXPECT_FALSE(ticked(box)) << box;
    }
    for (const char* name : { "Port1_2", "Port2_2", "Port1Diff", "Port2Diff" })
        EXPECT_FALSE(drawn(name)) << name;
    // File 1's port trace and file 2's position trace are unaffected.
    EXPECT_TRUE(drawn("Port1"));
    EXPECT_TRUE(drawn("Position2"));
    EXPECT_EQ(field(V::Sensors2Edit), QStringLiteral("NO"));

    // In the pressure view file 1's port 1 is drawn on the pressure axis
    // though file 2 has no port boxes ticked.
    click(V::PressureViewButton);
    EXPECT_TRUE(ticked(Port1First));
    // The pressure view draws only file 1's two PvP pressure channels.
    EXPECT_EQ(drawnChannels(), (std::set<std::string> { "PvPPort1", "PvPPort2" }));
    for (int box : { Port1Second, Port2Second, Port1Diff, Port2Diff }) {
        EXPECT_FALSE(on(box)) << box;
        EXPECT_FALSE(ticked(box)) << box;
    }
    EXPECT_TRUE(axisShown(true, "Position"));
    EXPECT_TRUE(axisShown(false, "Pressure"));
}

TEST_F(StepCompareViewTest, AFileStoppedDuringItsReadOutComparesOverItsLength)
{
    startOn(K90Path);
    const QString first = savedRun(QStringLiteral("one.stp"), SavedRun {});
    SavedRun early;
    early.stopEarly = true;
    // File 2 is stopped early, so it is shorter than file 1.
    const QString second = savedRun(QStringLiteral("short.stp"), early);
    showCompare();
    prompts().clearRecords();
    ASSERT_TRUE(open1(first));
    ASSERT_TRUE(open2(second));
    // The early stop really gave fewer points than the full run.
    ASSERT_LT(trace("Position2")->Count(), trace("Position")->Count());
    // The difference follows the shorter file, as min(count1, count2) requires.
    EXPECT_EQ(trace("PositionDiff")->Count(), trace("Position2")->Count());
    // A shorter file is not a settings mismatch, so no question is asked.
    EXPECT_TRUE(prompts().messageTexts().isEmpty());
}

TEST_F(StepCompareViewTest, BoxRulesInBothViews)
{
    startOn(K90Path);
    const QString both = savedRun(QStringLiteral("one.stp"), SavedRun {});
    SavedRun single;
    single.singleActing = 1;
    const QString singleActing = savedRun(QStringLiteral("single.stp"), single);
    SavedRun none;
    none.sensors = 0;
    const QString noSensors = savedRun(QStringLiteral("none.stp"), none);
    showCompare();

    // Both port 1 boxes cleared: the next step view keeps the pressure axis
    // for the port 2 traces still checked.
    ASSERT_TRUE(open1(both));
    ASSERT_TRUE(open2(both));
    // Each click hides only its own trace. The difference box and the axes stay as they are until
    // the next view is built.
    click(Port1First);
    click(Port1Second);
    EXPECT_FALSE(drawn("Port1"));
    EXPECT_TRUE(ticked(Port1Diff)) << "a click leaves the difference box until the next view";
    EXPECT_TRUE(axisShown(false, "Pressure")) << "a click touches no axis";
    // Rebuilding the step view directly applies the box rules without a button click.
    compare().ShowStepView();
    EXPECT_TRUE(ticked(Port2First));
    EXPECT_TRUE(drawn("Port2"));
    EXPECT_TRUE(axisShown(false, "Pressure"));
    // The next view disables and clears the port 1 difference once neither port 1 box is ticked.
    EXPECT_FALSE(on(Port1Diff));
    EXPECT_FALSE(ticked(Port1Diff));

    // The pressure view: the non-port boxes disabled; the axis follows the
    // file 2 port boxes; the boxes draw their pressure channels.
    click(V::PressureViewButton);
    // The twelve non-port boxes are disabled in the pressure view.
    for (int box : { Position1, Position2, PositionDiff, Command1, Command2, CommandDiff, RelayCommand1, RelayCommand2,
             RelayCommandDiff, RelayPosition1, RelayPosition2, RelayPositionDiff })
        EXPECT_FALSE(on(box)) << box;
    // The six port boxes draw the pressure-view channels, with a PvP prefix, instead of the
    // step-view port traces.
    EXPECT_EQ(drawnChannels(),
        (std::set<std::string> { "PvPPort1", "PvPPort1_2", "PvPPort1Diff", "PvPPort2", "PvPPort2_2", "PvPPort2Diff" }));
    EXPECT_TRUE(axisShown(false, "Pressure"));
    // In the pressure view a box hides its PvP channel and does not bring back the step-view trace
    // of the same port.
    click(Port1Second);
    EXPECT_FALSE(drawn("PvPPort1_2"));
    EXPECT_FALSE(drawn("Port1_2"));
    // Position1 is disabled here, so the click must not put the Position trace back.
    click(Position1);
    EXPECT_TRUE(drawnChannels().count("Position") == 0);

    // A single-acting file 1: its port 2 box off in both views.
    ASSERT_TRUE(open1(singleActing));
    // File 1 is replaced by the single-acting run, and both views are checked.
    for (bool pressure : { false, true }) {
        click(pressure ? V::PressureViewButton : V::StepViewButton);
        EXPECT_FALSE(on(Port2First)) << pressure;
        EXPECT_FALSE(ticked(Port2First)) << pressure;
        EXPECT_FALSE(drawn("Port2"));
        EXPECT_FALSE(drawn("PvPPort2"));
    }

    // File 1 without sensors: both its port boxes off and no pressure view.
    click(V::StepViewButton);
    // The page is set back to the step view before opening, since a file without sensors leaves no
    // pressure view to stay in.
    ASSERT_TRUE(open1(noSensors));
    EXPECT_FALSE(on(Port1First));
    EXPECT_FALSE(ticked(Port1First));
    EXPECT_FALSE(on(Port2First));
    EXPECT_FALSE(ticked(Port2First));
    // With no sensors in file 1, the pressure view button is disabled.
    EXPECT_FALSE(on(V::PressureViewButton));
    EXPECT_FALSE(drawn("Port1"));
    EXPECT_FALSE(drawn("Port2"));
}

TEST_F(StepCompareViewTest, TheSmallerModelHasNoPortTwoRow)
{
    startOn(K40Path);
    const QString file = savedRun(QStringLiteral("one.stp"), SavedRun {});
    V& page = compare();
    // The port 2 boxes' rectangles are taken before the page is shown. The smaller model's relay
    // rows are expected to move into exactly these places.
    const QRect port2[] = { page.controlRect(Port2First), page.controlRect(Port2Second), page.controlRect(Port2Diff) };
    showCompare();
    for (int box : { Port2First, Port2Second, Port2Diff })
        EXPECT_FALSE(shown(box)) << box;
    // The relay rows sit one row higher: the command row where port 2 was,
    // the position row right below it (rows are a pixel apart at most).
    const int step = page.controlRect(Port1First).top() - page.controlRect(Command1).top();
    EXPECT_EQ(page.controlRect(RelayCommand1), port2[0]);
    EXPECT_EQ(page.controlRect(RelayCommand2), port2[1]);
    EXPECT_EQ(page.controlRect(RelayCommandDiff), port2[2]);
    // Port 2's hidden row would be one pitch below port 1, within one pixel.
    EXPECT_NEAR(page.controlRect(Port2First).top(), page.controlRect(Port1First).top() + step, 1);
    EXPECT_NEAR(page.controlRect(RelayPosition1).top(), page.controlRect(RelayCommand1).top() + step, 1);
    // The relay position row keeps the column of the relay command row.
    EXPECT_EQ(page.controlRect(RelayPosition1).left(), page.controlRect(RelayCommand1).left());
    ASSERT_TRUE(open1(file));
    ASSERT_TRUE(open2(file));
    // Both views on the smaller model: no port 2 trace is ever drawn and no port 2 box is ticked.
    for (bool pressure : { false, true }) {
        click(pressure ? V::PressureViewButton : V::StepViewButton);
        for (const char* name : { "Port2", "Port2_2", "Port2Diff", "PvPPort2", "PvPPort2_2", "PvPPort2Diff" })
            EXPECT_FALSE(drawn(name)) << name << " " << pressure;
        EXPECT_FALSE(ticked(Port2First));
    }
}

TEST_F(StepCompareViewTest, RefusedFilesLeaveWhatWasShown)
{
    startOn(K90Path);
    const QString good = savedRun(QStringLiteral("one.stp"), SavedRun {});
    QFile whole(good);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    const QString truncated = tempPath(QStringLiteral("truncated.stp"));
    QFile cut(truncated);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // Two thirds of a valid file: the header reads but a channel ends before its point count is
    // reached.
    cut.write(bytes.left(bytes.size() * 2 / 3));
    cut.close();
    const QString junk = tempPath(QStringLiteral("junk.stp"));
    QFile other(junk);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    // Text with no plot file structure at all.
    other.write("not a plot file at all");
    other.close();
    showCompare();
    ASSERT_TRUE(open1(good));
    // File 1's point count, so any later change to its trace can be detected.
    const int points = trace("Position")->Count();
    const std::pair<QString, const char*> files[] = {
        { truncated, "It ends too early for the point count of a channel." },
        { junk, "It is not a plot data file." },
    };
    for (const auto& [file, reason] : files) {
        prompts().clearRecords();
        EXPECT_FALSE(
            open2(file, std::make_pair(int(Prompts::IdOk), FileOpenFailureText(file, QString::fromUtf8(reason)))));
        ASSERT_EQ(prompts().messages().size(), 1u);
        // The refusal box has an empty caption, unlike the "Compare" question.
        EXPECT_EQ(prompts().messages()[0].caption, QString());
        // A refused file 2 leaves file 1 as it was and file 2's column empty.
        EXPECT_EQ(field(V::Tag1Edit), QStringLiteral("FV-7"));
        EXPECT_EQ(trace("Position")->Count(), points);
        EXPECT_TRUE(drawn("Position"));
        EXPECT_EQ(field(V::Tag2Edit), QString());
    }
    // A refused file 1 leaves file 1 shown, and file 2 and Print to be had.
    prompts().clearRecords();
    open1(junk,
        std::make_pair(int(Prompts::IdOk), FileOpenFailureText(junk, QStringLiteral("It is not a plot data file."))));
    // Zero pending answers shows the scripted OK was used by the refusal box.
    EXPECT_EQ(prompts().pendingAnswers(), 0);
    ASSERT_EQ(prompts().messages().size(), 1u);
    EXPECT_EQ(trace("Position")->Count(), points);
    EXPECT_EQ(field(V::Tag1Edit), QStringLiteral("FV-7"));
    EXPECT_TRUE(on(V::OpenFile2Button));
    EXPECT_TRUE(on(V::PrintButton));
    // A refused file 1 does not unload the file 1 already shown.
    EXPECT_TRUE(compare().file1Loaded());
}

TEST_F(StepCompareViewTest, ACancelledFileOneLeavesThePageAsBeforeAnyFile)
{
    // A refused file 1 leaves both files shown: the page kinds' table checks that.
    for (const char* path : { K90Path, K40Path }) {
        startOn(path);
        const QString first = savedRun(QStringLiteral("one.stp"), SavedRun {});
        SavedRun other;
        other.tag = "FV-8";
        const QString second = savedRun(QStringLiteral("two.stp"), other);
        showCompare();
        // The page as first shown, with no file, captured as the reference for after the cancel.
        const Seen fresh = seen();
        const std::string what = std::string(path) + " cancelled";
        ASSERT_TRUE(open1(first)) << what;
        ASSERT_TRUE(open2(second)) << what;
        // The pressure view is chosen so the test can check that cancelling also returns the page
        // to the step view.
        click(V::PressureViewButton);
        // An empty answer cancels the file dialog.
        prompts().answerFile(std::nullopt, OpenTitle);
        compare().OnOpenFile1();
        // Cancelling the file 1 dialog unloads both files, not just file 1.
        EXPECT_FALSE(compare().file1Loaded()) << what;
        EXPECT_FALSE(compare().file2Loaded()) << what;
        expectSeen(fresh, what);
        EXPECT_FALSE(compare().pressureView()) << what;
        EXPECT_EQ(trace("Position")->Count(), 0) << what;
        EXPECT_EQ(trace("Position2")->Count(), 0) << what;
        // Nothing comes back at the next views.
        click(V::PressureViewButton);
        click(V::StepViewButton);
        expectSeen(fresh, what + ", after the views");
        m_app.reset();
    }
}

TEST_F(StepCompareViewTest, AFileTwoNotAcceptedLeavesTheFileTwoShownAndPrintedBefore)
{
    startOn(K90Path);
    const QString first = savedRun(QStringLiteral("one.stp"), SavedRun {});
    // Differs in stop, so offering it raises the question. Its tag FV-9 and its path must never
    // reach the page or the report.
    SavedRun refusedRun;
    refusedRun.tag = "FV-9";
    refusedRun.stop = "61";
    const QString other = savedRun(QStringLiteral("other.stp"), refusedRun);
    SavedRun accepted;
    accepted.tag = "FV-8";
    const QString second = savedRun(QStringLiteral("two.stp"), accepted);
    const QString junk = tempPath(QStringLiteral("junk.stp"));
    // A junk file for the attempts that fail while reading.
    ASSERT_TRUE(CompareFileAttempts::writeJunk(junk, "not a plot file at all"));
    showCompare();
    // Each attempt runs with and without a file 2 already loaded. withFile2 says which, and sets
    // what file2Loaded must stay.
    for (const auto& [withFile2, attempt, what] : CompareFileAttempts::fileTwoAttempts()) {
        ASSERT_TRUE(open1(first)) << what;
        if (withFile2) {
            ASSERT_TRUE(open2(second)) << what;
        }
        // What the page shows before the attempt; the attempt must leave all of it unchanged.
        const Seen before = seen();
        prompts().clearRecords();
        // Answering Cancel at the question is one way not to accept; the others come scripted from
        // CompareFileAttempts against the junk file.
        if (attempt == CompareFileAttempts::Attempt::NoAtTheQuestion) {
            open2(other, std::make_pair(int(Prompts::IdCancel), SettingsQuestion));
        } else {
            CompareFileAttempts::scriptNotAccepted(prompts(), attempt, junk, OpenTitle);
            compare().OnOpenFile2();
        }
        EXPECT_EQ(compare().file2Loaded(), withFile2) << what;
        expectSeen(before, what);
        // The next views show file 2 as before.
        click(V::PressureViewButton);
        click(V::StepViewButton);
        expectSeen(before, what + ", after the views");

        // The printed report follows what is shown: file 1 always, file 2 only if it was loaded
        // before, and never the refused file.
        const QString text = printed();
        EXPECT_TRUE(text.contains(first)) << what << "\n" << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("FV-9"))) << what << "\n" << text.toStdString();
        EXPECT_FALSE(text.contains(other)) << what;
        EXPECT_EQ(text.contains(QStringLiteral("FV-8")), withFile2) << what << "\n" << text.toStdString();
        EXPECT_EQ(text.contains(second), withFile2) << what;
    }
}

TEST_F(StepCompareViewTest, TwiceTheFrictionLagsAndTheDifferenceSettles)
{
    startOn(K90Path);
    // A 30 to 70 run, so the moving part of the stroke can be picked out below by position.
    SavedRun base;
    base.start = "30";
    base.stop = "70";
    // The same settings with twice the friction, so file 2 opens without a question.
    const QString first = savedRun(QStringLiteral("one.stp"), base);
    SavedRun stiff = base;
    stiff.frictionFactor = 2.0;
    const QString second = savedRun(QStringLiteral("two.stp"), stiff);
    showCompare();
    ASSERT_TRUE(open1(first));
    prompts().clearRecords();
    ASSERT_TRUE(open2(second));
    EXPECT_TRUE(prompts().messageTexts().isEmpty());
    const IPlotChannelPtr one = trace("Position");
    const IPlotChannelPtr diff = trace("PositionDiff");
    // The stiffer valve lags behind the first on the way up: file 2 less
    // file 1 stays below zero while the valve moves.
    int moving = 0;
    for (int k = 0; k < diff->Count(); ++k) {
        // Only points where file 1 is between 35 and 65 count, which leaves out the holds at 30
        // and 70, where both valves rest.
        if (one->GetY(k) > 35 && one->GetY(k) < 65) {
            ++moving;
            EXPECT_LT(diff->GetY(k), 0.0) << k;
        }
    }
    // Guards against an empty check: at least one moving point was found.
    EXPECT_GT(moving, 0);
    // At the end both valves have settled at the stop, so the last difference is within 1.5 of
    // zero.
    EXPECT_NEAR(diff->GetY(diff->Count() - 1), 0.0, 1.5);
}

TEST_F(StepCompareViewTest, PrintFillsTheReportAndReturnsToTheStepView)
{
    // Each shipped definition names its model in the page heading.
    const struct {
        const char* path;
        const char* definition;
        uint8_t model;
        const char* heading;
    } cases[] = { { K90Path, "StepTestCmpRept.xml", 5, "K90 positioner" },
        { K40Path, "StepTestCmpRept_K40.xml", 6, "K40 positioner" } };
    for (const auto& c : cases) {
        startOn(c.path);
        const QString first = savedRun(QStringLiteral("one.stp"), SavedRun {});
        SavedRun other;
        other.tag = "FV-8";
        // The hold differs, so file 2 needs OK at the settings question; the report then prints
        // both holds, 5 and 7.
        other.hold = "7";
        const QString second = savedRun(QStringLiteral("two.stp"), other);
        showCompare();
        ASSERT_TRUE(open1(first));
        ASSERT_TRUE(open2(second, std::make_pair(int(Prompts::IdOk), SettingsQuestion)));
        // Printing from the pressure view, to check that printing returns the page to the step
        // view.
        click(V::PressureViewButton);
        ownProgramFolder({ "StepTestCmpRept.xml", "StepTestCmpRept_K40.xml" });
        const QString pdf = tempPath(QStringLiteral("compare.pdf"));
        QFile::remove(pdf);
        prompts().clearRecords();
        prompts().answerFile(pdf, QStringLiteral("Save Step Test Compare Report As"));
        prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
        compare().OnPrintReport();
        // The report header takes its model byte from the case's model.
        EXPECT_EQ(app().records().m_ReportHeader.m_byModel, c.model) << c.definition;
        ASSERT_FALSE(prompts().records().empty());
        const QDateTime now = clock().localNow();
        // The proposed PDF name is both tags followed by the local date and time. The numbers come
        // from QString::arg on ints, so nothing is zero-padded: hour 9 gives "9h".
        EXPECT_EQ(prompts().records().front().dialog.initialName,
            QStringLiteral("FV-7_FV-8_StepTestCompareReport_%1_%2_%3_%4h_%5m")
                .arg(now.date().year())
                .arg(now.date().month())
                .arg(now.date().day())
                .arg(now.time().hour())
                .arg(now.time().minute()))
            << c.definition;
        const QString text = ReportTestSupport::pdfText(pdf).simplified();
        for (const QString& expected : { QStringLiteral("Step Test Comparison Report"), QStringLiteral("File #1"),
                 QStringLiteral("File #2"), QStringLiteral("FV-7"), QStringLiteral("FV-8"), first, second,
                 QStringLiteral("Hold Time: 5"), QStringLiteral("Hold Time: 7"), QStringLiteral("Single Acting: NO"),
                 QStringLiteral("Sensors Available: YES") })
            EXPECT_TRUE(text.contains(expected)) << c.definition << ": " << expected.toStdString();
        // The compare report has no device tag line.
        EXPECT_FALSE(text.contains(QStringLiteral("DEVICE TAG ID"))) << c.definition;
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.heading))) << c.definition;
        // Both graph fields of the report hold a picture.
        EXPECT_EQ(ReportPictures::picturedFields(ReportPictures::reportOf(compare()), { "StepGrph", "StepGrph2" }),
            QStringList({ "StepGrph", "StepGrph2" }))
            << c.definition;
        // After printing the page is back in the step view, with the step title and the first
        // screen bar visible.
        EXPECT_FALSE(compare().pressureView()) << c.definition;
        EXPECT_EQ(compare().plot()->GetTitle(), QStringLiteral("Step Test")) << c.definition;
        EXPECT_TRUE(compare().plot()->ScreenBar(0)->GetVisible());
        m_app.reset();
    }
}

// A comparison of one file shows and prints that file: no settings or flags
// under File #2, no file 2 or difference traces in the legends, and each
// trace on the page and in the pictures read on an axis of its own (the
// printed port 1 pressure on the pressure axis, as on the page).
TEST_F(StepCompareViewTest, OneFileShowsAndPrintsOnlyThatFileEachTraceOnAnAxisShown)
{
    for (const char* path : { K90Path, K40Path }) {
        startOn(path);
        const QString first = savedRun(QStringLiteral("one.stp"), SavedRun {});
        showCompare();
        ASSERT_TRUE(open1(first));
        DrawnPlotTexts drawn;
        // The pressure view and then the step view are grabbed, so DrawnPlotTexts records a
        // painting of each.
        for (int view : { V::PressureViewButton, V::StepViewButton }) {
            click(view);
            compare().grab();
        }
        ownProgramFolder({ "StepTestCmpRept.xml", "StepTestCmpRept_K40.xml" });
        const QString pdf = tempPath(QStringLiteral("one.pdf"));
        QFile::remove(pdf);
        prompts().answerFile(pdf, QStringLiteral("Save Step Test Compare Report As"));
        prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
        compare().OnPrintReport();
        const QString text = ReportTestSupport::pdfText(pdf).simplified();
        // With one file, each settings label and the tag appear exactly once: nothing is printed
        // under File #2.
        for (const char* once :
            { "Start Position:", "Stop Position:", "Hold Time:", "Single Acting:", "Sensors Available:", "FV-7" })
            EXPECT_EQ(text.count(QString::fromLatin1(once)), 1) << path << ": " << once << "\n" << text.toStdString();
        // The two flags print side by side on one line.
        EXPECT_TRUE(text.contains(QStringLiteral("Single Acting: NO Sensors Available: YES"))) << text.toStdString();
        QStringList entries;
        for (const char* title : { "Step Test", "Pressure Vs Position" })
            for (const DrawnPlotTexts::Painting& painting : drawn.titled(QString::fromLatin1(title)))
                for (const PlotPainter::DrawnText& entry : painting.texts.legendEntries)
                    entries << entry.text;
        EXPECT_FALSE(entries.isEmpty()) << path;
        // No legend entry names a file 2 trace (" 2") or a difference ("Delta").
        for (const QString& entry : entries)
            EXPECT_TRUE(!entry.contains(QStringLiteral(" 2")) && !entry.contains(QStringLiteral("Delta")))
                << path << ": " << entry.toStdString();
        // No trace is drawn against an axis that is not shown, on the page or in the pictures.
        EXPECT_EQ(drawn.faults(), QStringList()) << path;
        m_app.reset();
    }
}

TEST_F(StepCompareViewTest, EachViewsPictureGoesIntoItsOwnFieldOfTheReport)
{
    startOn(K90Path);
    const QString first = savedRun(QStringLiteral("one.stp"), SavedRun {});
    SavedRun other;
    other.tag = "FV-8";
    const QString second = savedRun(QStringLiteral("two.stp"), other);
    showCompare();
    ASSERT_TRUE(open1(first));
    ASSERT_TRUE(open2(second));
    ownProgramFolder({ "StepTestCmpRept.xml", "StepTestCmpRept_K40.xml" });
    prompts().answerFile(tempPath(QStringLiteral("pictures.pdf")));
    prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
    compare().OnPrintReport();
    // The report control the page made for this print; its layout is compared view by view.
    const ReportControl* report = compare().findChild<ReportControl*>();
    ASSERT_TRUE(report);
    const ReportDocument document = report->layoutDocument();
    // Returns a callable that clicks the button, so viewsInFields can put the page in each view
    // when it needs to.
    const auto view = [this](int button) { return [this, button] { click(button); }; };
    // The step view's picture goes in StepGrph and the pressure view's in StepGrph2, in that
    // order.
    EXPECT_EQ(ReportPictures::viewsInFields(document, *compare().plot().get(),
                  { { "StepGrph", view(V::StepViewButton) }, { "StepGrph2", view(V::PressureViewButton) } }),
        ReportPictures::inOrder(2));
}

TEST_F(StepCompareViewTest, ADefinitionWithoutAKeyGivesOnlyItsMessage)
{
    const QString home = tempPath(QStringLiteral("home"));
    QDir().mkpath(home + QStringLiteral("/Dependencies"));
    QFile shipped(QCoreApplication::applicationDirPath() + QStringLiteral("/Dependencies/StepTestCmpRept.xml"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QByteArrayList kept;
    // Every line of the shipped definition is copied except those naming the field
    // SensorsAvail2Lbl, leaving a definition without that key.
    for (const QByteArray& line : shipped.readAll().split('\n'))
        if (!line.contains("\"SensorsAvail2Lbl\""))
            kept << line;
    QFile broken(home + QStringLiteral("/Dependencies/StepTestCmpRept.xml"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(kept.join('\n'));
    broken.close();

    startOn(K90Path);
    const QString first = savedRun(QStringLiteral("one.stp"), SavedRun {});
    showCompare();
    ASSERT_TRUE(open1(first));
    // The home folder is set only around the print, so recording and opening the file used the
    // shipped definitions.
    qputenv("STROKEWISE_HOME", home.toUtf8());
    prompts().clearRecords();
    // The message names the definition's path and the missing field in section "Detail".
    prompts().answerMessage(Prompts::IdOk,
        QStringLiteral("Report Definition file could not be found/matched.\n\n")
            + tempPath(QStringLiteral("home/Dependencies/StepTestCmpRept.xml"))
            + QStringLiteral("\nNo field \"SensorsAvail2Lbl\" in section \"Detail\""));
    compare().OnPrintReport();
    // Unset at once, so later tests use the shipped definitions again.
    qunsetenv("STROKEWISE_HOME");
    // Exactly one record, a message: no save dialog was shown and nothing else was asked.
    ASSERT_EQ(prompts().records().size(), 1u);
    EXPECT_EQ(prompts().records()[0].kind, ScriptedPrompts::Kind::Message);
    // The page stays in its step view after the failed print.
    EXPECT_EQ(compare().plot()->GetTitle(), QStringLiteral("Step Test"));
}

TEST_F(StepCompareViewTest, TheGrabbedPageShowsTheDeltaSignAndThePositionColour)
{
    startOn(K90Path);
    const QString first = savedRun(QStringLiteral("one.stp"), SavedRun {});
    SavedRun other;
    other.tag = "FV-8";
    const QString second = savedRun(QStringLiteral("two.stp"), other);
    showCompare();
    ASSERT_TRUE(open1(first));
    ASSERT_TRUE(open2(second));
    // Only position traces, so that the colour found is theirs.
    for (int box : allBoxes())
        if (box != Position1 && box != Position2 && box != PositionDiff && ticked(box))
            click(box);
    // Counts the pixels in `where` that pass `test`, with both edges inclusive.
    const auto count = [](const QImage& image, const QRect& where, auto test) {
        int n = 0;
        for (int y = where.top(); y <= where.bottom(); ++y)
            for (int x = where.left(); x <= where.right(); ++x)
                n += test(QColor(image.pixel(x, y))) ? 1 : 0;
        return n;
    };
    // Strong red with little green or blue, the colour the position traces are expected to be
    // drawn in.
    const auto isPositionRed = [](const QColor& c) { return c.red() > 230 && c.green() < 40 && c.blue() < 40; };
    QImage image = compare().grab().toImage();
    const QRect box = compare().controlRect(PositionDiff);
    const int step = compare().controlRect(Command1).top() - compare().controlRect(Position1).top();
    // The strip one row above the PositionDiff box, twice as wide as the box is tall, where the
    // difference column's delta sign sits.
    const QRect delta(box.left(), box.top() - step, box.height() * 2, step);
    // More than four dark pixels: the sign is drawn, not just blank background.
    EXPECT_GT(count(image, delta, [](const QColor& c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; }), 4);
    const QRect plotArea = compare().controlRect(V::PlotFrame);
    EXPECT_GT(count(image, plotArea, isPositionRed), 20);
    // The pressure view draws no position trace, so no red pixel is left in the plot.
    click(V::PressureViewButton);
    image = compare().grab().toImage();
    EXPECT_EQ(count(image, plotArea, isPositionRed), 0);
}

TEST_F(StepCompareViewTest, BackShowsTheStepTestPageAndTheDeviceHearsNothing)
{
    startOn(K90Path);
    const QString first = savedRun(QStringLiteral("one.stp"), SavedRun {});
    // Two identical default runs, so file 2 loads with no question.
    const QString second = savedRun(QStringLiteral("two.stp"), SavedRun {});
    showCompare();
    // Requests are cleared once the compare page is up, and a minute passes. Anything sent from
    // then on would come from the compare page.
    device(K90Path).clearRequests();
    clock().advance(60000);
    ASSERT_TRUE(open1(first));
    ASSERT_TRUE(open2(second));
    click(V::PressureViewButton);
    click(Port1First);
    click(V::StepViewButton);
    const QString pdf = tempPath(QStringLiteral("c.pdf"));
    // Answers for the save and print prompts, matched without their titles.
    prompts().answerFile(pdf);
    prompts().answerMessage(Prompts::IdNo);
    compare().OnPrintReport();
    clock().advance(60000);
    // Opening, switching views, ticking boxes and printing sent nothing to the device.
    EXPECT_EQ(joined(sent()), "") << "the compare page sends nothing";
    click(V::BackButton);
    clock().advance(1000);
    EXPECT_EQ(app().shownPage(), &step());
}

TEST_F(StepCompareViewTest, AllEighteenTracesOnThePageAndInTheReportKeepTheirLegendEntriesWhole)
{
    for (const char* path : { K90Path, K40Path }) {
        startOn(path);
        SavedRun wide;
        // A wide stroke with a long hold, and three times the friction for file 2, so every trace
        // and difference has points to show.
        wide.start = "5";
        wide.stop = "95";
        wide.hold = "20";
        const QString first = savedRun(QStringLiteral("one.stp"), wide);
        wide.frictionFactor = 3.0;
        const QString second = savedRun(QStringLiteral("two.stp"), wide);
        showCompare();
        ASSERT_TRUE(open1(first));
        ASSERT_TRUE(open2(second));
        DrawnPlotTexts drawn;
        for (int view : { V::PressureViewButton, V::StepViewButton }) {
            click(view);
            compare().grab();
        }
        ownProgramFolder({ "StepTestCmpRept.xml", "StepTestCmpRept_K40.xml" });
        const QString pdf = tempPath(QStringLiteral("readable.pdf"));
        prompts().answerFile(pdf, QStringLiteral("Save Step Test Compare Report As"));
        prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
        compare().OnPrintReport();
        ASSERT_TRUE(QFileInfo::exists(pdf)) << path;
        size_t mostEntries = 0;
        for (const DrawnPlotTexts::Painting& painting : drawn.titled(QStringLiteral("Step Test")))
            mostEntries = std::max(mostEntries, painting.texts.legendEntries.size());
        // The larger model has all 18 legend entries. The smaller one has 15, since its port 2 row
        // takes three traces away.
        EXPECT_EQ(mostEntries, std::string(path) == K90Path ? 18u : 15u) << path;
        EXPECT_EQ(drawn.faults(), QStringList()) << path;
        m_app.reset();
    }
}

} // namespace

TEST_F(StepCompareViewTest, AFileThatDoesNotSayItsModelIsPrintedUnderNoModel)
{
    // Saved on one model, its model channel taken out (as a file of an older
    // program), compared on the other: neither the connected model nor
    // another is named for it, on the page or on paper.
    const struct {
        const char* recordedOn;
        const char* comparedOn;
        const char* tag;
        const char* withModel; // the same file, saying its model, beside it
    } cases[] = {
        { K90Path, K40Path, "PV-101", "PV-101 (K90)" },
        { K40Path, K90Path, "PV-102", "PV-102 (K40)" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recordedOn);
        startOn(c.recordedOn);
        SavedRun run;
        run.tag = c.tag;
        const QString file = savedRun(QStringLiteral("model.stp"), run);
        // Every channel of the saved file. Exactly one must be the model channel, and it is
        // dropped.
        std::vector<PlotChannelData> channels = PlotDataFile::load(file);
        std::vector<const PlotChannelData*> kept;
        // kept points into channels, which stays alive until the save below.
        for (const PlotChannelData& channel : channels)
            if (channel.name != ResultModelChannel::Name)
                kept.push_back(&channel);
        ASSERT_EQ(kept.size() + 1, channels.size());
        const QString noModel = tempPath(QStringLiteral("nomodel.stp"));
        // Written back as a time plot with the same channels, minus the model channel.
        PlotDataFile::save(noModel, PlotDataFile::Kind::TimePlot, kept);
        m_app.reset();
        // The simulator is reset with the application, so the other model starts from its own
        // state.
        SimTestHooks::reset();

        startOn(c.comparedOn);
        showCompare();
        ASSERT_TRUE(open1(noModel));
        EXPECT_EQ(field(V::Tag1Edit), QString::fromLatin1(c.tag));
        prompts().clearRecords();
        QString text = printed();
        ASSERT_FALSE(prompts().records().empty());
        const QString tag = QString::fromLatin1(c.tag);
        // The proposed PDF name starts with the tag alone, with no model added.
        EXPECT_TRUE(prompts().records().front().dialog.initialName.startsWith(tag + QStringLiteral("_StepTestCompareReport_")));
        // Each page's running line names no model.
        EXPECT_TRUE(text.startsWith(QStringLiteral("Strokewise Page 1/2 "))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("positioner"))) << text.toStdString();
        EXPECT_FALSE(text.contains(tag + QStringLiteral(" (K"))) << text.toStdString();

        // Beside the same file saying its model, only that file names one.
        ASSERT_TRUE(open2(file));
        EXPECT_EQ(field(V::Tag1Edit), tag);
        EXPECT_EQ(field(V::Tag2Edit), QString::fromLatin1(c.withModel));
        prompts().clearRecords();
        text = printed();
        EXPECT_TRUE(text.startsWith(QStringLiteral("Strokewise Page 1/2 "))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("positioner"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.withModel))) << text.toStdString();
        m_app.reset();
        SimTestHooks::reset();
    }
}

TEST_F(StepCompareViewTest, FileOneRecordedOnTheOtherModelHeadsTheReportAsItsOwnDevice)
{
    // Saved on the smaller model, then compared on the larger one, and the
    // other way round: the report names file 1's device, never the connected one.
    const struct {
        const char* recordedOn;
        const char* comparedOn;
        const char* tag;
        const char* ownHead;
        const char* connectedHead;
    } cases[] = {
        { K40Path, K90Path, "FV-40", "K40 positioner", "K90 positioner" },
        { K90Path, K40Path, "FV-90", "K90 positioner", "K40 positioner" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recordedOn);
        startOn(c.recordedOn);
        SavedRun run;
        run.tag = c.tag;
        const QString file = savedRun(QStringLiteral("other.stp"), run);
        m_app.reset();
        SimTestHooks::reset();

        startOn(c.comparedOn);
        // The compare page of the other model, with a file recorded elsewhere as file 1.
        showCompare();
        ASSERT_TRUE(open1(file));
        // The file says its actuator is double acting, but the smaller model
        // has no port 2: the larger one offers none for it, in either place.
        if (std::string(c.recordedOn) == K40Path) {
            ASSERT_TRUE(open2(file));
            for (int view : { V::PressureViewButton, V::StepViewButton }) {
                click(view);
                // In either view the port 2 boxes are neither ticked nor usable, while both port 1
                // boxes stay ticked.
                for (int box : { Port2First, Port2Second, Port2Diff })
                    EXPECT_FALSE(ticked(box) || on(box)) << view << ", box " << box;
                for (const char* name : { "Port2", "Port2_2", "Port2Diff", "PvPPort2", "PvPPort2_2", "PvPPort2Diff" })
                    EXPECT_FALSE(drawn(name)) << name;
                EXPECT_TRUE(ticked(Port1First) && ticked(Port1Second)) << view;
            }
        }
        // The heading names file 1's own model and not the connected one.
        const QString text = printed();
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.ownHead))) << text.toStdString();
        EXPECT_FALSE(text.contains(QString::fromLatin1(c.connectedHead))) << text.toStdString();
        m_app.reset();
        SimTestHooks::reset();
    }
}

namespace
{

// The report of a comparison is named after the files it compares: its tags,
// the line each printed page runs under and the proposed PDF name; a K40 file
// beside a K90 file names both models and no name holds a blank or bracket.
TEST_F(StepCompareViewTest, TheReportIsNamedAfterTheFilesFromEverySource)
{
    startOn(K40Path);
    SavedRun k40;
    k40.tag = "PV-102";
    // The smaller model's file is recorded first. The application and simulator are then reset, so
    // the rest runs on the larger model.
    const QString otherModel = savedRun(QStringLiteral("k40.stp"), k40);
    m_app.reset();
    SimTestHooks::reset();
    startOn(K90Path);
    SavedRun own;
    own.tag = "PV-101";
    const QString ownFile = savedRun(QStringLiteral("own.stp"), own);
    SavedRun untagged;
    // An untagged run; its file shows as "NO TAG" and goes into the PDF name as "NO-TAG".
    untagged.tag = "";
    const QString noTag = savedRun(QStringLiteral("untagged.stp"), untagged);
    // The connected device gets PV-101 back after the untagged run.
    device(K90Path).setTag(QByteArray("PV-101"));

    // For each case: the files, the expected tags, the start of the PDF name, a heading that must
    // appear on both pages and one that must not appear.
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
        { "own file", ownFile, QString(), "PV-101", "", "PV-101_StepTestCompareReport_", "K90 positioner",
            "K40 positioner" },
        { "the other model", otherModel, QString(), "PV-102", "", "PV-102_StepTestCompareReport_", "K40 positioner",
            "K90 positioner" },
        { "two models", otherModel, ownFile, "PV-102 (K40)", "PV-101 (K90)",
            "PV-102-K40_PV-101-K90_StepTestCompareReport_", "K40 and K90 positioners", "K40 positioner " },
        { "no tag beside another tag", noTag, ownFile, "NO TAG", "PV-101", "NO-TAG_PV-101_StepTestCompareReport_",
            "K90 positioner", "K40 positioner" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // File 1 is opened again in every case. A case without file 2 comes after none that loaded
        // one, so each case starts without a file 2.
        showCompare();
        ASSERT_TRUE(open1(c.file1));
        // File 2 is opened without open2, so no answer to a message is scripted; the cases with
        // file 2 must load without a question.
        if (!c.file2.isEmpty()) {
            prompts().answerFile(c.file2, OpenTitle);
            compare().OnOpenFile2();
            ASSERT_TRUE(compare().file2Loaded());
            EXPECT_EQ(field(V::Tag2Edit), QString::fromUtf8(c.tag2));
        }
        EXPECT_EQ(field(V::Tag1Edit), QString::fromUtf8(c.tag1));
        // The connected device's tag read lost changes nothing.
        SimTestHooks::faults(device(K90Path)).inject(SimFault::NoResponse, 9, 13);
        data().Identity.reset();
        prompts().clearRecords();
        const QString text = printed();
        ASSERT_FALSE(prompts().records().empty());
        const QString name = prompts().records().front().dialog.initialName;
        EXPECT_TRUE(name.startsWith(QString::fromUtf8(c.pdf))) << name.toStdString();
        // Blanks and brackets are left out of the proposed name: "PV-102 (K40)" becomes
        // "PV-102-K40".
        EXPECT_FALSE(name.contains(QLatin1Char(' ')) || name.contains(QLatin1Char('('))) << name.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.tag1))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.tag2))) << text.toStdString();
        // Both pages run under the files' models.
        EXPECT_EQ(text.count(QString::fromUtf8(c.head)), 2) << text.toStdString();
        EXPECT_FALSE(text.contains(QString::fromUtf8(c.notHead))) << text.toStdString();
        // The device's tag is restored for the next case.
        device(K90Path).setTag(QByteArray("PV-101"));
    }
}

// A psi file beside a bar file: the page asks before drawing them together,
// the pressure scale stays file 1's and file 2's pressures are not drawn on it.
TEST_F(StepCompareViewTest, APsiFileBesideABarFileAsksAndDrawsNoPressureOnTheOtherUnitsScale)
{
    // Both models, each with its own psi file and bar file.
    for (const char* path : { K40Path, K90Path }) {
        SCOPED_TRACE(path);
        startOn(path);
        SavedRun psi;
        psi.unit = 6;
        const QString psiFile = savedRun(QStringLiteral("psi.stp"), psi);
        SavedRun bar;
        bar.unit = 7;
        const QString barFile = savedRun(QStringLiteral("bar.stp"), bar);
        showCompare();
        ASSERT_TRUE(open1(psiFile));
        // The unit differs, so file 2 needs OK at the settings question.
        ASSERT_TRUE(open2(barFile, std::make_pair(int(Prompts::IdOk), SettingsQuestion)));
        // The pressure axis keeps file 1's psi title after the bar file is added.
        EXPECT_EQ(compare().plot()->YAxisByName(QStringLiteral("Pressure"))->GetTitle(),
            ComparePressureAxisTitle(QStringLiteral("psi")));
        for (int view : { V::PressureViewButton, V::StepViewButton }) {
            click(view);
            // In both views file 2's port 1 and port 2 boxes and the port differences are neither
            // ticked nor usable, so no bar pressure is drawn on the psi scale.
            for (int box : { Port1Second, Port2Second, Port1Diff, Port2Diff })
                EXPECT_FALSE(ticked(box) || on(box)) << view << ", box " << box;
            for (const char* name : { "Port1_2", "Port1Diff", "PvPPort1_2", "PvPPort1Diff" })
                EXPECT_FALSE(drawn(name)) << view << ", " << name;
        }
        // File 1's pressure and file 2's position are still drawn.
        EXPECT_TRUE(drawn("Port1"));
        EXPECT_TRUE(drawn("Position2"));
        m_app.reset();
        SimTestHooks::reset();
    }
}

} // namespace

// A compare of files saved with gaps says, over its pictures, how many
// samples each file lost, from what the files hold; a compare of whole
// files says nothing of it.
TEST_F(StepCompareViewTest, ThePrintedCompareSaysWhatEachFileLost)
{
    // Once with file 1 recorded with the lost reply, and once with both files whole.
    for (const bool lose : { true, false }) {
        SCOPED_TRACE(lose ? "file 1 lost samples" : "none lost");
        startOn(K90Path);
        SavedRun first;
        first.loseSamples = lose;
        const QString one = savedRun(QStringLiteral("one.stp"), first);
        const QString two = savedRun(QStringLiteral("two.stp"), SavedRun {});
        showCompare();
        ASSERT_TRUE(open1(one));
        ASSERT_TRUE(open2(two));
        const QString text = printed();
        ASSERT_FALSE(text.isEmpty());
        // The note counts the samples file 1 lost, 2 here, and only appears when something was
        // lost.
        EXPECT_EQ(text.contains(QStringLiteral(
                      "File 1: 2 samples lost. The gaps in the plot are missing readings, not valve movement.")),
            lose)
            << text.toStdString();
        // File 2 lost nothing, so it gets no line.
        EXPECT_FALSE(text.contains(QStringLiteral("File 2:"))) << text.toStdString();
        // With whole files the word "lost" appears nowhere in the report.
        EXPECT_EQ(text.contains(QStringLiteral("lost")), lose);
        m_app.reset();
        SimTestHooks::reset();
    }
}
