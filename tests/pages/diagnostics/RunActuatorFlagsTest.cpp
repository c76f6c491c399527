// A run is saved and printed with the actuator it ran with: single or double
// acting and whether the device has pressure sensors, as the device said when
// the run started, whatever an earlier read left and whatever the device is
// set to before the Save or the Print. The flags decide what the file keeps
// and which pressure traces and pictures the page's report and the hub's
// report print. A loaded file saved again keeps its own flags. A run whose
// flags the device does not give at its start does not start at all: it
// moves nothing and writes nothing, alone or under the hub.
#include "TestPageResultTest.h"

#include "DrawnPlotTexts.h"
#include "HubHandBack.h"
#include "ReportPictures.h"
#include "RowName.h"

#include "controls/Plot.h"
#include "diagnostics/CDataLogger.h"

#include <QFile>

#include <string>
#include <tuple>

#include <vector>

namespace
{

// The actuator as the device is set: port 2 in use (double acting) and
// pressure sensors fitted.
struct Actuator {
    bool doubleActing;
    bool sensors;
};

// One page, on one model, run with the device set as `ran` and saved and
// printed after the device was set as `since`. What the file keeps: its
// single-acting and pressure sensor flags at their points of the settings
// channel. What the reports print: a port 2 trace in any picture, the port 1
// pressure against time, and the pictures that need pressure data.
struct FlagsCase {
    const char* what;
    const char* path;
    int pageCode;
    Actuator ran, since;
    int singleActingPoint, sensorPoint;
    double savedSingleActing, savedSensor;
    bool port2Printed;
    bool port1AgainstTimePrinted;
    std::vector<const char*> conditionalPictures; // of the page's report, in order
    std::vector<const char*> hubConditionalPictures;
};

constexpr Actuator DoubleWithSensors { true, true };
constexpr Actuator SingleWithout { false, false };
constexpr Actuator SingleWithSensors { false, true };
constexpr Actuator DoubleWithout { true, false };

const char* const K90 = "Sim/K90/PV-101";
const char* const K40 = "Sim/K40/PV-102";

const FlagsCase Cases[] = {
    { "ramp, K90, ran double acting with sensors", K90, 41, DoubleWithSensors, SingleWithout, 5, 6, 0, 1, true, true,
        { "RampGrph4" }, { "RampGrph2", "RampGrph4" } },
    { "ramp, K90, ran single acting without sensors", K90, 41, SingleWithout, DoubleWithSensors, 5, 6, 1, 0, false,
        true, {}, {} },
    // The smaller model has no port 2 and pictures friction only when single acting.
    { "ramp, K40, ran single acting with sensors", K40, 41, SingleWithSensors, DoubleWithout, 5, 6, 1, 1, false, true,
        { "RampGrph4" }, { "RampGrph2", "RampGrph4" } },
    { "ramp, K40, ran double acting without sensors", K40, 41, DoubleWithout, SingleWithSensors, 5, 6, 0, 0, false,
        true, {}, {} },
    { "step, K90, ran double acting with sensors", K90, 42, DoubleWithSensors, SingleWithout, 6, 7, 0, 1, true, true,
        {}, {} },
    { "step, K90, ran single acting without sensors", K90, 42, SingleWithout, DoubleWithSensors, 6, 7, 1, 0, false,
        false, {}, {} },
    { "step, K40, ran without sensors", K40, 42, SingleWithout, DoubleWithSensors, 6, 7, 1, 0, false, false, {}, {} },
    { "partial stroke, K90, ran double acting with sensors", K90, 46, DoubleWithSensors, SingleWithout, 8, 9, 0, 1,
        true, true, {}, {} },
    { "partial stroke, K90, ran single acting without sensors", K90, 46, SingleWithout, DoubleWithSensors, 8, 9, 1, 0,
        false, true, {}, {} },
};

class RunActuatorFlagsTest : public TestPageResultTest
{
protected:
    // The device set as `a`, without the program asking.
    void setDevice(const char* path, const Actuator& a)
    {
        ValveModelParams physics = device(path).physics();
        physics.doubleActing = a.doubleActing;
        device(path).setPhysics(physics);
        // The smaller model's valve says nothing of it: its configuration byte does.
        if (QByteArray(path) == K40)
            device(path).setMiscByte(0x28, a.doubleActing ? 0x00 : 0x20);
        device(path).setMiscByte(0x82, a.sensors ? 0x01 : 0x00);
    }
    // The device set as `a`, read back as the program reads it.
    void setActuator(const char* path, const Actuator& a)
    {
        setDevice(path, a);
        app().misc().ReadMiscByte28Bit5();
        app().misc().ReadMiscByte82Bit0();
    }
    void show(int pageCode)
    {
        select(pageCode);
        clock().advance(1000);
    }

    static double savedPoint(const QString& file, int index)
    {
        Plot saved;
        saved.LoadDataFile(file);
        const IPlotChannelPtr settings = saved.ChannelByName(QStringLiteral("TestSettings"));
        return settings && index < settings->Count() ? settings->GetY(index) : -1.0;
    }

    // What a print drew into its pictures: every legend entry.
    static QStringList pictureLegends(const DrawnPlotTexts& drawn)
    {
        QStringList legends;
        for (const DrawnPlotTexts::Painting& painting : drawn.paintings()) {
            if (!painting.texts.picture)
                continue;
            for (const DrawnPlotTexts::Sample& sample : painting.samples)
                legends << sample.text;
        }
        legends.removeDuplicates();
        return legends;
    }
    static bool port2In(const QStringList& legends)
    {
        for (const QString& text : legends)
            if (text.contains(QStringLiteral("Port2")) || text.contains(QStringLiteral("Port 2")))
                return true;
        return false;
    }

    // The page's Print Report: the legends of its pictures and its fields.
    QStringList printPage(int pageCode, ReportDocument& document)
    {
        const char* title = pageCode == RampTestCode ? "Save Ramp ReportAs"
            : pageCode == StepTestCode               ? "Save Step Test Report As"
                                                     : "Save PST ReportAs";
        prompts().answerFile(tempPath(QStringLiteral("page.pdf")), QString::fromLatin1(title));
        prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
        DrawnPlotTexts drawn;
        printTestReport(pageCode);
        document = ReportPictures::reportOf(testPage(pageCode));
        return pictureLegends(drawn);
    }
    // The hub's Print Report with the page's box alone ticked.
    QStringList printHub(int hubBox, ReportDocument& document)
    {
        show(DiagnosticCode);
        for (int box : { D::RampBox, D::StepBox, D::PSTBox, D::HDRLBox }) {
            if (hubChecked(box) != (box == hubBox))
                click(box);
        }
        prompts().answerFile(tempPath(QStringLiteral("hub.pdf")), QStringLiteral("Save MultiTest Report As"));
        prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
        DrawnPlotTexts drawn;
        hub().PrintMultiTestReport();
        document = hub().report()->layoutDocument();
        return pictureLegends(drawn);
    }
};

QStringList texts(const std::vector<const char*>& keys)
{
    QStringList out;
    for (const char* key : keys)
        out << QString::fromLatin1(key);
    return out;
}

class RunActuatorFlagsOfEachRun : public RunActuatorFlagsTest, public ::testing::WithParamInterface<FlagsCase>
{
};

TEST_P(RunActuatorFlagsOfEachRun, ARunIsSavedAndPrintedWithTheActuatorItRanWithAndAFileWithItsOwn)
{
    const FlagsCase& c = GetParam();
    SCOPED_TRACE(c.what);
    start({ QStringLiteral("/d") + QString::fromLatin1(c.path) });
    clock().advance(2000);
    ownProgramFolder({ "RampTestRept.xml", "RampTestRept_K40.xml", "StepTestRept.xml", "StepTestRept_K40.xml",
        "PSTestRept.xml", "PSTestRept_K40.xml", "AllTestReport.xml", "AllTestReport_K40.xml" });
    // What the block holds from the last read is the opposite of what
    // the device is set to when Start is pressed: only the run's own
    // reads give the flags it ran with.
    setActuator(c.path, c.since);
    show(c.pageCode);
    runResult(c.pageCode, [&](FormPage&) { setDevice(c.path, c.ran); });

    // The device set otherwise, the page shown again.
    setActuator(c.path, c.since);
    show(DiagnosticCode);
    show(c.pageCode);

    const QString extension = c.pageCode == RampTestCode ? QStringLiteral("rmp")
        : c.pageCode == StepTestCode                     ? QStringLiteral("stp")
                                                         : QStringLiteral("pst");
    const QString file = tempPath(QStringLiteral("run.") + extension);
    saveResult(c.pageCode, file);
    EXPECT_EQ(savedPoint(file, c.singleActingPoint), c.savedSingleActing);
    EXPECT_EQ(savedPoint(file, c.sensorPoint), c.savedSensor);

    const auto expectPrinted = [&c](const QStringList& legends, const char* which) {
        EXPECT_EQ(port2In(legends), c.port2Printed) << which << ": " << legends.join(", ").toStdString();
        EXPECT_EQ(legends.contains(QStringLiteral("Port1 Pressure")), c.port1AgainstTimePrinted)
            << which << ": " << legends.join(", ").toStdString();
    };
    ReportDocument document;
    expectPrinted(printPage(c.pageCode, document), "the page's report");
    if (c.pageCode == RampTestCode) {
        EXPECT_EQ(ReportPictures::picturedFields(document, { "RampGrph4" }), texts(c.conditionalPictures));
    }

    const int hubBox = c.pageCode == RampTestCode ? D::RampBox : c.pageCode == StepTestCode ? D::StepBox : D::PSTBox;
    const QStringList hubLegends = printHub(hubBox, document);
    EXPECT_EQ(port2In(hubLegends), c.port2Printed) << "the hub's report: " << hubLegends.join(", ").toStdString();
    if (c.pageCode == RampTestCode) {
        EXPECT_EQ(
            ReportPictures::picturedFields(document, { "RampGrph2", "RampGrph4" }), texts(c.hubConditionalPictures));
    }

    // The file loaded while the device is set otherwise, and saved again,
    // keeps its own flags.
    show(c.pageCode);
    loadResult(c.pageCode, file);
    const QString again = tempPath(QStringLiteral("again.") + extension);
    saveResult(c.pageCode, again);
    EXPECT_EQ(savedPoint(again, c.singleActingPoint), c.savedSingleActing);
    EXPECT_EQ(savedPoint(again, c.sensorPoint), c.savedSensor);
    expectPrinted(printPage(c.pageCode, document), "the loaded file's report");

    EXPECT_EQ(prompts().pendingAnswers(), 0);
}

INSTANTIATE_TEST_SUITE_P(EachPageAndModel, RunActuatorFlagsOfEachRun, ::testing::ValuesIn(Cases),
    [](const ::testing::TestParamInfo<FlagsCase>& info) { return rowName(info.param.what); });

// The ways the read of one flag at a run's start goes unanswered, and the
// flags by their byte.
struct UnansweredWay {
    const char* name;
    SimFault fault;
};
const UnansweredWay Unanswered[] = {
    { "lost", SimFault::NoResponse },
    { "cut short", SimFault::ShortReply },
    { "answered for another variable", SimFault::MiscOtherAddress },
};
struct Flag {
    const char* name;
    uint8_t byte;
};
const Flag Flags[] = { { "single acting (0x28)", 0x28 }, { "pressure sensors (0x82)", 0x82 } };

constexpr int DataLoggerCode = 44;
// The status edit's words, and the box's.
const QString NotStartedStatus = QStringLiteral("Test not started: no answer");
const QString NotStartedTold = QStringLiteral("Test not started: the device did not answer");

// A page whose run reads the flags at its start: its log line when they do
// not come, and its status edit (0: it has none, and a box tells the user).
struct RunPage {
    const char* name;
    int pageCode;
    const char* logLine;
    int statusEdit;
};
const RunPage RunPages[] = {
    { "step", 42, "CStepTest step test not started: the actuator flags were not read", CStepTest::StatusEdit },
    { "ramp", 41, "CRampTest ramp test not started: the actuator flags were not read", CRampTest::StatusEdit },
    { "partial stroke", 46, "CPartialStrokeTest partial stroke test not started: the actuator flags were not read",
        CPartialStrokeTest::StatusEdit },
    { "HDRL", 43, "CHDRLTest HDRL test not started: the actuator flags were not read", 0 },
    { "data logger", DataLoggerCode, "CDataLogger data logging not started: the actuator flags were not read", 0 },
};

class RunWithoutTheActuatorFlagsTest : public RunActuatorFlagsTest
{
protected:
    CDataLogger& logger() { return page<CDataLogger>(); }
    bool running(int pageCode) { return pageCode == DataLoggerCode ? logger().logging() : testRunning(pageCode); }
    FormPage& runPage(int pageCode)
    {
        return pageCode == DataLoggerCode ? static_cast<FormPage&>(logger()) : testPage(pageCode);
    }
    // Start pressed with the page's settings typed; every page but the
    // logger asks before the valve moves, answered Yes.
    // `thenTold`: the box the page shows after that.
    void pressStart(int pageCode, std::optional<QString> thenTold = std::nullopt)
    {
        FormPage& p = runPage(pageCode);
        if (pageCode != DataLoggerCode) {
            for (const auto& [edit, text] : runSettings(pageCode))
                p.setWindowText(edit, QString::fromLatin1(text));
            prompts().answerMessage(Prompts::IdYes, Movement);
        }
        if (thenTold)
            prompts().answerMessage(Prompts::IdOk, *thenTold);
        p.controlAs<QAbstractButton>(PageStartButton)->click();
    }
    // What the device received that writes or starts anything: Write_Misc,
    // the status (mode and command) write and the signature start.
    QStringList writesAndStarts()
    {
        QStringList frames;
        for (uint8_t command : { uint8_t(201), uint8_t(203), uint8_t(233) })
            frames << framesOf(command);
        return frames;
    }
};

// The rows: each page, each flag, each way its read goes unanswered.
template <class Run>
std::string unansweredName(const ::testing::TestParamInfo<std::tuple<Run, Flag, UnansweredWay>>& info)
{
    const auto& [run, flag, way] = info.param;
    return rowName(std::string(run.name) + " " + flag.name + " " + way.name);
}

class RunWithoutTheActuatorFlagsOnEachPage
    : public RunWithoutTheActuatorFlagsTest,
      public ::testing::WithParamInterface<std::tuple<RunPage, Flag, UnansweredWay>>
{
};

TEST_P(RunWithoutTheActuatorFlagsOnEachPage, AFlagNotAnsweredAtStartStartsNoRunAndMovesNothing)
{
    const RunPage& p = std::get<0>(GetParam());
    const Flag& flag = std::get<1>(GetParam());
    const UnansweredWay& way = std::get<2>(GetParam());
    SCOPED_TRACE(std::string(p.name) + ", " + flag.name + " " + way.name);
    start({ QStringLiteral("/d") + QString::fromLatin1(K90) });
    clock().advance(2000);
    show(p.pageCode);
    const QByteArray held = device(K90).settingsSnapshot();
    const double position = device(K90).valve().positionPercent();
    const QString logLine = QString::fromLatin1(p.logLine);
    const qsizetype logged = logTexts().count(logLine);
    device(K90).clearRequests();
    SimTestHooks::faults(device(K90)).injectOnMiscByte(way.fault, 1, flag.byte);
    // Every page says so in a box; one with a status says it there too, in its width.
    pressStart(p.pageCode, NotStartedTold);
    clock().advance(20000);
    EXPECT_FALSE(running(p.pageCode));
    EXPECT_EQ(writesAndStarts(), QStringList()) << writesAndStarts().join(", ").toStdString();
    EXPECT_EQ(device(K90).settingsSnapshot(), held) << "nothing written, no run started";
    EXPECT_NEAR(device(K90).valve().positionPercent(), position, 0.01) << "the valve has not moved";
    EXPECT_EQ(logTexts().count(logLine) - logged, 1);
    if (p.statusEdit != 0) {
        EXPECT_EQ(runPage(p.pageCode).windowText(p.statusEdit), NotStartedStatus);
    }
    EXPECT_TRUE(runPage(p.pageCode).control(PageStartButton)->isEnabled());
    EXPECT_FALSE(runPage(p.pageCode).control(PageStopButton)->isEnabled());

    // Answered, the next Start runs: the two flags are its first reads.
    device(K90).clearRequests();
    pressStart(p.pageCode);
    EXPECT_TRUE(running(p.pageCode));
    EXPECT_EQ(
        framesOf(200).mid(0, 2), QStringList({ QStringLiteral("C8 03 28 F6 FE"), QStringLiteral("C8 03 82 F6 FE") }));
    EXPECT_EQ(prompts().pendingAnswers(), 0);
}

INSTANTIATE_TEST_SUITE_P(EachFlagAndWay, RunWithoutTheActuatorFlagsOnEachPage,
    ::testing::Combine(::testing::ValuesIn(RunPages), ::testing::ValuesIn(Flags), ::testing::ValuesIn(Unanswered)),
    unansweredName<RunPage>);

// A test the hub starts: the lines its list shows and the page's status edit.
struct HubTest {
    const char* name;
    int box;
    int pageCode;
    const char* startedLine;
    const char* notStartedLine;
    int statusEdit; // 0: the page has none
};
const HubTest HubTests[] = {
    { "ramp", CDiagnosticsMain::RampBox, 41, "Ramp test started", "Ramp test not started", CRampTest::StatusEdit },
    { "step", CDiagnosticsMain::StepBox, 42, "Step test started", "Step test not started", CStepTest::StatusEdit },
    { "partial stroke", CDiagnosticsMain::PSTBox, 46, "PST started", "PST not started",
        CPartialStrokeTest::StatusEdit },
    { "HDRL", CDiagnosticsMain::HDRLBox, 43, "HDRL started.", "HDRL test not started", 0 },
};

class RunWithoutTheActuatorFlagsFromTheHub
    : public RunWithoutTheActuatorFlagsTest,
      public ::testing::WithParamInterface<std::tuple<HubTest, Flag, UnansweredWay>>
{
};

TEST_P(RunWithoutTheActuatorFlagsFromTheHub, AFlagNotAnsweredWhenTheHubStartsATestEndsTheRunWithoutMovingTheValve)
{
    const HubTest& t = std::get<0>(GetParam());
    const Flag& flag = std::get<1>(GetParam());
    const UnansweredWay& way = std::get<2>(GetParam());
    SCOPED_TRACE(std::string(t.name) + ", " + flag.name + " " + way.name);
    showHub(K90);
    fillParameters();
    for (int box : { D::RampBox, D::StepBox, D::PSTBox, D::HDRLBox }) {
        if (hubChecked(box) != (box == t.box))
            click(box);
    }
    const QByteArray held = device(K90).settingsSnapshot();
    const double position = device(K90).valve().positionPercent();
    // Every read of the flag goes unanswered, the test page's own
    // on showing as well as its start's.
    SimTestHooks::faults(device(K90)).injectOnMiscByte(way.fault, SimFaults::UntilCleared, flag.byte);

    startRun();
    runUntil([this] { return runEnded(); }, 60000);
    clock().advance(20000);
    EXPECT_TRUE(runEnded());
    EXPECT_FALSE(testRunning(t.pageCode));
    EXPECT_EQ(writesAndStarts(), QStringList()) << writesAndStarts().join(", ").toStdString();
    EXPECT_EQ(device(K90).settingsSnapshot(), held) << "nothing written, no run started";
    EXPECT_NEAR(device(K90).valve().positionPercent(), position, 0.01) << "the valve has not moved";
    EXPECT_EQ(run().m_TestStatusList.lines(),
        QStringList({ QString::fromLatin1(t.startedLine), QString::fromLatin1(t.notStartedLine), RunStoppedLine }));
    EXPECT_EQ(tree().selectedPageCode(), DiagnosticCode);
    if (t.statusEdit != 0) {
        EXPECT_EQ(testPage(t.pageCode).windowText(t.statusEdit), NotStartedStatus);
    }
    EXPECT_EQ(prompts().pendingAnswers(), 0);
}

INSTANTIATE_TEST_SUITE_P(EachFlagAndWay, RunWithoutTheActuatorFlagsFromTheHub,
    ::testing::Combine(::testing::ValuesIn(HubTests), ::testing::ValuesIn(Flags), ::testing::ValuesIn(Unanswered)),
    unansweredName<HubTest>);

TEST_F(RunWithoutTheActuatorFlagsTest, ALoggerRunKeepsTheFlagsTheDeviceGaveAtItsStart)
{
    // The logger's file keeps single acting and sensors at points 6 and 7
    // of its settings channel.
    const struct {
        const char* what;
        Actuator ran, since;
        double singleActing, sensors;
    } Runs[] = {
        { "ran double acting with sensors", DoubleWithSensors, SingleWithout, 0, 1 },
        { "ran single acting without sensors", SingleWithout, DoubleWithSensors, 1, 0 },
    };
    for (const auto& r : Runs) {
        SCOPED_TRACE(r.what);
        start({ QStringLiteral("/d") + QString::fromLatin1(K90) });
        clock().advance(2000);
        setActuator(K90, r.since);
        show(DataLoggerCode);
        setDevice(K90, r.ran);
        pressStart(DataLoggerCode);
        ASSERT_TRUE(logger().logging());
        clock().advance(12000);
        // Set otherwise and read back while the run goes on and after it.
        setActuator(K90, r.since);
        clock().advance(12000);
        logger().controlAs<QAbstractButton>(PageStopButton)->click();
        setActuator(K90, r.since);
        const QString file = tempPath(QStringLiteral("run.lgr"));
        prompts().answerFile(file, QStringLiteral("Save DataLogger Results As"));
        logger().controlAs<QAbstractButton>(CDataLogger::SaveButton)->click();
        std::vector<double> settings;
        for (const PlotChannelData& channel : PlotDataFile::load(file)) {
            if (channel.name == QLatin1String("TestSettings"))
                settings = channel.ys;
        }
        ASSERT_EQ(settings.size(), 11u);
        EXPECT_EQ(settings[6], r.singleActing);
        EXPECT_EQ(settings[7], r.sensors);
        // The port 2 box follows the run's actuator, not the device's now.
        EXPECT_EQ(logger().control(CDataLogger::Port2Box)->isEnabled(), r.ran.doubleActing && r.ran.sensors);
        EXPECT_EQ(prompts().pendingAnswers(), 0);
        m_app.reset();
        SimTestHooks::reset();
    }
}

} // namespace
