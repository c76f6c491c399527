// The rest of the partial stroke test page: the continuous stroke switch,
// the two models' boxes, Save, Load and Print Report.
#include "FileOpenFailureText.h"
#include "PstPageTest.h"

#include "DrawnPlotTexts.h"
#include "ReportPictures.h"
#include "ReportTestSupport.h"

#include "core/PlotConfiguration.h"
#include "core/ResultFile.h"
#include "report/PrintBackend.h"
#include "report/RecordingPrintBackend.h"
#include "report/ReportControl.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <functional>
#include <string>

namespace
{

using P = CPartialStrokeTest;

// Text the page must show when the read it makes before an Enable goes unanswered. The prompt stub
// is given this text along with the answer, and each test then expects pendingAnswers() to be 0,
// so any change in the page's wording fails those tests. DisableNotSent below is the matching text
// for Disable.
const QString EnableNotSent = QStringLiteral("The continuous stroke test was not enabled: the device did not answer "
                                             "the read of its setting, so nothing was sent. The choice shows none "
                                             "until the device answers: choose again to send it once more.");
const QString DisableNotSent = QStringLiteral("The continuous stroke test was not disabled: the device did not answer "
                                              "the read of its setting, so nothing was sent. The choice shows none "
                                              "until the device answers: choose again to send it once more.");

// Fixture for the continuous stroke switch, the Port 2 box, Save, Load and Print Report. It adds a
// recording print backend and two helpers on top of PstPageTest's device, clock, prompts and page.
class PstPageSideTest : public PstPageTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the backend is installed into a program that already
        // exists.
        PstPageTest::SetUp();
        PrintBackend::install(&m_printed);
    }
    void TearDown() override
    {
        // The backend is uninstalled before the base tear-down, so nothing printed during
        // tear-down can reach m_printed after the fixture member is gone.
        PrintBackend::install(nullptr);
        PstPageTest::TearDown();
    }
    void click(int id) { pst().controlAs<QAbstractButton>(id)->click(); }
    // A control counts as shown when it is not hidden; the check does not look at its parent or
    // its geometry.
    bool shown(int id) { return !pst().control(id)->isHidden(); }
    // Loads a saved result file into a fresh Plot and returns the Y values of the named channel in
    // order. The X values are dropped. The channel must exist in the file.
    std::vector<double> pointsOf(const QString& path, const char* channel)
    {
        Plot file;
        file.LoadDataFile(path);
        std::vector<double> ys;
        const IPlotChannelPtr c = file.ChannelByName(QString::fromLatin1(channel));
        for (int k = 0; k < c->Count(); ++k)
            ys.push_back(c->GetY(k));
        return ys;
    }

    // Records what is printed while it is installed as the PrintBackend between SetUp and
    // TearDown.
    RecordingPrintBackend m_printed;
};

// The page starts from the device's byte 0x28 and asks its own question before sending anything.
// No leaves the radios as they were and sends no write frame (201). Yes writes the byte back with
// just bit 0x02 changed.
TEST_F(PstPageSideTest, ContinuousStrokeAsksInThePageAndWritesOnlyBit0x02)
{
    start({ QStringLiteral("/dSim/K90/PV-101") });
    clock().advance(2000);
    // With 0x20, bit 0x02 is clear, so the page must show Disable checked and have no question
    // open.
    device().setMiscByte(0x28, 0x20);
    select(PstCode);
    EXPECT_TRUE(pstChecked(P::DisableRadio));
    EXPECT_FALSE(pstChecked(P::EnableRadio));
    EXPECT_FALSE(shown(P::YesButton));
    EXPECT_EQ(data().ConfigByte28, 0x20);

    // NO: the radios as they were, nothing sent.
    device().clearRequests();
    click(P::EnableRadio);
    EXPECT_TRUE(shown(P::QuestionText));
    EXPECT_EQ(pstText(P::QuestionText), QStringLiteral("Do you want to Enable?"));
    click(P::NoButton);
    EXPECT_TRUE(pstChecked(P::DisableRadio));
    EXPECT_FALSE(pstChecked(P::EnableRadio));
    EXPECT_FALSE(shown(P::QuestionText));
    // Command 201 is the write. An empty list proves that No sends nothing.
    EXPECT_TRUE(framesOf(201).isEmpty());

    // YES: the byte read, with bit 0x02 set.
    click(P::EnableRadio);
    click(P::YesButton);
    // Yes takes the 0x20 the device holds and sets bit 0x02: 0x20 | 0x02 = 0x22. That value
    // follows 28 in the write frame. The other bytes of the frame stay fixed in this test.
    EXPECT_EQ(framesOf(201), QStringList { QStringLiteral("C9 0A 28 22 F6 00 00 FE 00 00 00 00") });
    EXPECT_TRUE(pstChecked(P::EnableRadio));
    EXPECT_FALSE(shown(P::YesButton));

    // ... and back off.
    device().clearRequests();
    click(P::DisableRadio);
    EXPECT_EQ(pstText(P::QuestionText), QStringLiteral("Do you want to Disable?"));
    click(P::YesButton);
    // Disable clears bit 0x02 again: 0x22 & ~0x02 = 0x20. The frame differs from the Enable frame
    // in that byte alone.
    EXPECT_EQ(framesOf(201), QStringList { QStringLiteral("C9 0A 28 20 F6 00 00 FE 00 00 00 00") });
    EXPECT_TRUE(pstChecked(P::DisableRadio));
}

// Yes does not reuse the byte read when the page was shown. It reads the byte again first (command
// 200), so bits set since then by another master survive the write.
TEST_F(PstPageSideTest, YesWritesTheBitIntoTheByteAsTheDeviceHoldsItNowAndShowsOnlyWhatTheDeviceTook)
{
    start({ QStringLiteral("/dSim/K90/PV-101") });
    clock().advance(2000);
    device().setMiscByte(0x28, 0x20);
    select(PstCode);
    ASSERT_TRUE(pstChecked(P::DisableRadio));

    // Another master sets bit 0x01 after the page was shown: Yes keeps it.
    device().setMiscByte(0x28, 0x21);
    device().clearRequests();
    click(P::EnableRadio);
    click(P::YesButton);
    EXPECT_EQ(framesOf(200), QStringList { QStringLiteral("C8 03 28 F6 FE") }) << "read again before the write";
    // The fresh read gives 0x21, and setting bit 0x02 gives 0x23. Writing the page's stale 0x20 |
    // 0x02 = 0x22 would have cleared bit 0x01.
    EXPECT_EQ(framesOf(201), QStringList { QStringLiteral("C9 0A 28 23 F6 00 00 FE 00 00 00 00") });
    EXPECT_EQ(device().miscByte(0x28), 0x23);
    EXPECT_TRUE(pstChecked(P::EnableRadio));

    // The read before the write unanswered: nothing written, no choice shown,
    // and the user told.
    SimTestHooks::faults(device()).injectOnMiscByte(SimFault::NoResponse, 1, 0x28);
    device().clearRequests();
    click(P::DisableRadio);
    prompts().answerMessage(Prompts::IdOk, DisableNotSent);
    click(P::YesButton);
    EXPECT_EQ(prompts().pendingAnswers(), 0);
    EXPECT_TRUE(framesOf(201).isEmpty());
    EXPECT_EQ(device().miscByte(0x28), 0x23);
    // Both radios are left unchecked, not on Disable as clicked and not on the earlier Enable. The
    // choice stays blank until the device answers again.
    EXPECT_FALSE(pstChecked(P::EnableRadio));
    EXPECT_FALSE(pstChecked(P::DisableRadio));
}

TEST_F(PstPageSideTest, AYesWhoseWriteGoesUnansweredShowsWhatTheDeviceSaysItHolds)
{
    // Each way makes the write itself fail after the read before it succeeded. enabledAfter is
    // what the read after the failed write finds in the device.
    const struct {
        const char* name;
        SimFault fault;
        bool enabledAfter; // the radio the device's answer checks
    } ways[] = {
        { "the write never reached the device", SimFault::WriteCallFailure, false },
        { "the write lost on the line", SimFault::NoResponse, false },
        { "the write answered for another command", SimFault::WrongEcho, true },
    };
    // Each pass starts a new program and simulator, and both are reset at the end of the pass, so
    // faults and state from one way do not carry into the next.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        start({ QStringLiteral("/dSim/K90/PV-101") });
        clock().advance(2000);
        device().setMiscByte(0x28, 0x20);
        select(PstCode);
        // One fault on command 201, the write. The read before it (200) is answered normally.
        SimTestHooks::faults(device()).inject(way.fault, 1, 201);
        device().clearRequests();
        click(P::EnableRadio);
        // The user is told, not only the log.
        prompts().answerMessage(Prompts::IdOk,
            QStringLiteral("The device did not answer the enabling of the continuous stroke test, so it may not have "
                           "taken it. The choice now shows what the device holds: choose again to send it once "
                           "more."));
        click(P::YesButton);
        EXPECT_EQ(prompts().pendingAnswers(), 0);
        // Two reads: the one before the write, and the one after the failure that decides which
        // radio to show.
        EXPECT_EQ(framesOf(200).size(), 2) << "read before the write and again after it";
        // The first two faults keep the write from changing the device, so 0x20 stays. A wrong
        // echo still lets the device take 0x22, and the page shows Enable because it trusts the
        // read and not its own attempt.
        EXPECT_EQ(device().miscByte(0x28), way.enabledAfter ? 0x22 : 0x20);
        EXPECT_EQ(pstChecked(P::EnableRadio), way.enabledAfter);
        EXPECT_EQ(pstChecked(P::DisableRadio), !way.enabledAfter);
        m_app.reset();
        SimTestHooks::reset();
    }
}

// When the byte could not be read on activation and cannot be read again at Yes, nothing is
// written. The page logs the skipped write exactly once and tells the user.
TEST_F(PstPageSideTest, WithoutTheActivationsConfigurationByteYesSendsNothing)
{
    start({ QStringLiteral("/dSim/K90/PV-101") });
    clock().advance(2000);
    device().setMiscByte(0x28, 0x20);
    select(PstCode);
    // Leaving the page and selecting it again makes a second activation with its own reads.
    select(DashboardCode);
    // The Misc reads of the next activation (full scale, then 0x28) answer
    // for other variables.
    SimTestHooks::faults(device()).inject(SimFault::MiscOtherAddress, 2, 200);
    select(PstCode);
    clock().advance(500);
    // The first showing checked Disable. After a failed read, the page must clear that choice
    // rather than keep it.
    EXPECT_FALSE(pstChecked(P::DisableRadio)) << "the device's choice is not known";
    EXPECT_FALSE(pstChecked(P::EnableRadio));
    // Yes reads the byte again, and that read too answers for another
    // variable: nothing is sent, and the user is told.
    SimTestHooks::faults(device()).injectOnMiscByte(SimFault::MiscOtherAddress, 1, 0x28);
    device().clearRequests();
    click(P::EnableRadio);
    prompts().answerMessage(Prompts::IdOk, EnableNotSent);
    click(P::YesButton);
    EXPECT_EQ(prompts().pendingAnswers(), 0);
    EXPECT_EQ(framesOf(200), QStringList { QStringLiteral("C8 03 28 F6 FE") }) << "read again at Yes";
    EXPECT_TRUE(framesOf(201).isEmpty());
    EXPECT_FALSE(pstChecked(P::DisableRadio)) << "the device's choice is not known";
    EXPECT_FALSE(pstChecked(P::EnableRadio));
    // Exactly one log line for the skipped write; the filter counts lines that contain the text.
    EXPECT_EQ(logTexts().filter(QStringLiteral("WriteMiscByte28 not sent")).size(), 1);
}

// Each way of spoiling the activation read of byte 0x28 must drop the earlier showing's Enable. It
// must also block writes until a read succeeds, and the next good read must bring the device's own
// choice back.
TEST_F(PstPageSideTest, ASecondShowingWhoseConfigurationByteGoesUnansweredChecksNeitherChoiceAndWritesNothing)
{
    const struct {
        SimFault fault;
        const char* name;
    } ways[] = {
        { SimFault::NoResponse, "lost" },
        { SimFault::ShortReply, "cut short" },
        { SimFault::WrongEcho, "another command's reply" },
        { SimFault::MiscOtherAddress, "another variable's reply" },
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        start({ QStringLiteral("/dSim/K90/PV-101") });
        clock().advance(2000);
        // First showing: the device runs the continuous stroke test.
        device().setMiscByte(0x28, 0x22);
        select(PstCode);
        ASSERT_TRUE(pstChecked(P::EnableRadio));
        select(DashboardCode);
        // Another master switches it off.
        device().setMiscByte(0x28, 0x20);
        SimTestHooks::faults(device()).injectOnMiscByte(way.fault, 1, 0x28);
        select(PstCode);
        clock().advance(500);
        EXPECT_FALSE(pstChecked(P::EnableRadio)) << "the earlier showing's choice";
        EXPECT_FALSE(pstChecked(P::DisableRadio));

        // No to either question writes nothing, and leaves no choice
        // checked that the device did not give.
        device().clearRequests();
        // Clicking a radio opens the question, and No must not leave that radio checked. Either
        // way neither radio stays checked, because the device has not said which one holds.
        for (int radio : { int(P::EnableRadio), int(P::DisableRadio) }) {
            click(radio);
            click(P::NoButton);
            EXPECT_FALSE(pstChecked(P::EnableRadio)) << radio;
            EXPECT_FALSE(pstChecked(P::DisableRadio)) << radio;
        }
        // No request at all, not even a read, is sent for a question answered No.
        EXPECT_TRUE(device().requests().empty());
        // Yes reads the byte first: answered now, its bit goes into the byte
        // as the device holds it.
        click(P::DisableRadio);
        click(P::YesButton);
        EXPECT_EQ(framesOf(200), QStringList { QStringLiteral("C8 03 28 F6 FE") });
        // The re-read gives 0x20, and Disable clears bit 0x02: 0x20 & ~0x02 = 0x20. The frame
        // carries 20 unchanged.
        EXPECT_EQ(framesOf(201), QStringList { QStringLiteral("C9 0A 28 20 F6 00 00 FE 00 00 00 00") });
        EXPECT_EQ(device().miscByte(0x28), 0x20);
        EXPECT_TRUE(pstChecked(P::DisableRadio));

        // Answered on the next showing, the device's own choice comes back.
        select(DashboardCode);
        select(PstCode);
        clock().advance(500);
        EXPECT_TRUE(pstChecked(P::DisableRadio));
        EXPECT_FALSE(pstChecked(P::EnableRadio));
        m_app.reset();
        SimTestHooks::reset();
    }
}

// The Port 2 box is shown on K90 and hidden on K40. On K90 it is enabled, checked and drawn when
// byte 0x28 is 0x00, and disabled when it is 0x20.
TEST_F(PstPageSideTest, ThePort2BoxFollowsTheModel)
{
    const struct {
        const char* path;
        uint8_t config;
        bool visible;
        bool enabled;
    } cases[] = {
        { K90Path, 0x00, true, true },
        { K90Path, 0x20, true, false },
        { K40Path, 0x20, false, false },
    };
    for (const auto& c : cases) {
        start({ QStringLiteral("/d") + QString::fromLatin1(c.path) });
        clock().advance(2000);
        device(c.path).setMiscByte(0x28, c.config);
        // 0x20 is bit 5 (1 << 5 = 32), so the page data's bit 5 flag is set to match what the
        // device was given.
        data().Config28Bit5 = c.config ? 1 : 0;
        select(PstCode);
        EXPECT_EQ(shown(P::Port2Box), c.visible) << c.path << int(c.config);
        EXPECT_EQ(pstEnabled(P::Port2Box), c.enabled) << c.path << int(c.config);
        EXPECT_EQ(pstChecked(P::Port2Box), c.enabled) << c.path << int(c.config);
        EXPECT_EQ(pstChannel("Port2")->GetVisible(), c.enabled) << c.path << int(c.config);
        // With Port 2 hidden on K40, the relay command box takes Port 2's rectangle. The relay
        // position box sits one row-step below it, that step being the distance from Port 1 to
        // Port 2, within 1 pixel.
        if (!c.visible) {
            // The pilot relay boxes sit one place up.
            const QRect port2 = pst().controlRect(P::Port2Box);
            EXPECT_EQ(pst().controlRect(P::RelayCommandBox), port2);
            EXPECT_NEAR(pst().controlRect(P::RelayPositionBox).top() - port2.top(),
                port2.top() - pst().controlRect(P::Port1Box).top(), 1);
        }
        m_app.reset();
    }
}

// A finished run is saved twice under a proposed name, and its settings and results are checked in
// the file. A file of another device and unit is then loaded off line and saved again. Last, two
// bad files are refused and leave the loaded file on show.
TEST_F(PstPageSideTest, SaveWritesTheShownResultsAndLoadShowsThemOffLine)
{
    showPst();
    device().setMiscLong(0x69, 8000);
    select(DashboardCode);
    select(PstCode);
    type("85", "70", "0.29", "7");
    startPst();
    // Scripted reply to command 175: three 16-bit words and a trailing zero byte. 0xFFFF turns up
    // below as the third result, 655.35, which is 65535 / 100.
    scriptData(175, words({ 200, 4000, 0xFFFF }) + QByteArray(1, '\0'));
    runUntil([this] { return !pst().testRunning(); });
    // Moves the clock's local start back by the elapsed time, so that the current local time
    // equals the moment given. The proposed file name is built from that time.
    clock().setLocalStart(QDateTime(QDate(2026, 1, 2), QTime(8, 3, 0)).addMSecs(-clock().elapsedMs()));
    const QString path = tempPath(QStringLiteral("saved.pst"));
    // Saving twice proves the second Save proposes the same name, tag then year, month, day, hour
    // and minute unpadded, and not the path chosen the first time.
    for (int save = 0; save < 2; ++save) {
        prompts().clearRecords();
        prompts().answerFile(path, QStringLiteral("Save Partial Stroke Test Results As"));
        pst().SavePstFile();
        EXPECT_EQ(prompts().records()[0].dialog.initialName, QStringLiteral("PV-101_2026_1_2_8h_3m.pst"));
    }
    EXPECT_EQ(pointsOf(path, "TestSettings").size(), 10u);
    const std::vector<double> results = pointsOf(path, "Results");
    ASSERT_EQ(results.size(), 4u);
    EXPECT_DOUBLE_EQ(results[0], 2.0);
    EXPECT_DOUBLE_EQ(results[1], 32.0);
    // Results are compared with the float value, because 655.35 is stored with float precision and
    // double(655.35f) differs from 655.35.
    EXPECT_DOUBLE_EQ(results[2], double(655.35f));
    EXPECT_DOUBLE_EQ(results[3], 0.0);

    // A file of another device in kg/cm²: shown off line, saved again under its own tag and codes.
    CPSTReport other;
    Plot source;
    ConfigurePSTPlotControl(IPlotPtr(&source));
    other.SetupPSTPlotChannels(IPlotPtr(&source));
    source.ChannelByName(QStringLiteral("Position"))->AddXY(0, 85);
    source.ChannelByName(QStringLiteral("Position"))->AddXY(8000, 70);
    other.m_strTag = AutoString("TV-9");
    other.m_strStartPosition = AutoString("85");
    other.m_strStopPosition = AutoString("70");
    other.m_strTimeToTarget = AutoString("0.29");
    other.m_strTestDuration = AutoString("7");
    other.m_strBreakAwayTime = AutoString("2");
    other.m_strBreakAwayPressure = AutoString("32");
    other.m_strTimeToTargetResult = AutoString("655.35");
    other.m_nPressureUnit = 10;
    other.m_nResult = 0;
    other.m_strResult = AutoString("Fail");
    const QString file = tempPath(QStringLiteral("other.pst"));
    prompts().answerFile(file);
    other.SavePST(IPlotPtr(&source));
    prompts().answerFile(file, QStringLiteral("Open Partial Stroke Test Results"));
    pst().OnLoad();
    ASSERT_TRUE(pst().offLineData());
    // Loaded results show two decimals (2 becomes 2.00). The 655.35 time-to-target result shows as
    // "-", and the unit label comes from the file's unit code, not from the connected device.
    const std::pair<int, const char*> edits[] = { { P::StartEdit, "85" }, { P::StopEdit, "70" },
        { P::TimeToTargetEdit, "0.29" }, { P::DurationEdit, "7" }, { P::BreakAwayTimeEdit, "2.00" },
        { P::BreakAwayPressureEdit, "32.00" }, { P::TimeToTargetResultEdit, "-" }, { P::ResultEdit, "Fail" },
        { P::StatusEdit, "Off line data" }, { P::PressureUnitLabel, "Kg/cm²" } };
    // The unit as the run that recorded the file showed it.
    for (const auto& [id, expected] : edits)
        EXPECT_EQ(pstText(id), QString::fromUtf8(expected)) << id;
    EXPECT_EQ(pst().plot()->YAxisByName(QStringLiteral("Pressure"))->GetTitle(), QStringLiteral("Pressure [Kg/cm²]"));

    const QString again = tempPath(QStringLiteral("again.pst"));
    prompts().answerFile(again);
    pst().SavePstFile();
    EXPECT_EQ(TagFromPoints(pointsOf(again, "TagName")).toQString(), QStringLiteral("TV-9"));
    // Setting 7 holds the pressure unit code; it is 10 here, the m_nPressureUnit of the loaded
    // report, so saving again keeps the file's unit.
    EXPECT_EQ(pointsOf(again, "TestSettings").at(7), 10.0);
    EXPECT_DOUBLE_EQ(pointsOf(again, "Results").at(2), double(655.35f));
    EXPECT_EQ(pointsOf(again, "Results").at(3), 0.0);

    // A step file renamed, and a file cut short: refused, nothing changes.
    const QString truncated = tempPath(QStringLiteral("cut.pst"));
    QFile whole(again);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    QFile cut(truncated);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(whole.readAll().left(200));
    cut.close();
    CStepTestReport step;
    Plot stepPlot;
    ConfigureStepTestPlotControl(IPlotPtr(&stepPlot));
    step.SetupStepTestPlotChannels(IPlotPtr(&stepPlot));
    const QString renamed = tempPath(QStringLiteral("step.pst"));
    prompts().answerFile(renamed);
    step.SaveStepTest(IPlotPtr(&stepPlot));
    // Each reason goes through FileOpenFailureText with the file's path, and the resulting text
    // must match the message the page shows.
    const std::pair<QString, const char*> files[] = {
        { truncated, "It ends too early for the length of a text in it." },
        { renamed, "This file holds a step test result, not a partial stroke test result." },
    };
    for (const auto& [bad, reason] : files) {
        prompts().answerFile(bad, QStringLiteral("Open Partial Stroke Test Results"));
        prompts().answerMessage(Prompts::IdOk, FileOpenFailureText(bad, QString::fromUtf8(reason)));
        pst().OnLoad();
        // After each refusal the page still shows TV-9's unit, its two Position points and its
        // tag, so a failed Load does not clear or half-fill the page.
        EXPECT_EQ(pstText(P::PressureUnitLabel), QStringLiteral("Kg/cm²"));
        EXPECT_EQ(pstChannel("Position")->Count(), 2);
        EXPECT_EQ(app().records().m_PSTReport.m_strTag.toQString(), QStringLiteral("TV-9"));
    }
}

// Settings loaded from a file are written back as loaded when that file is saved again. They are
// not replaced by the live page's or device's settings.
TEST_F(PstPageSideTest, ALoadedFileSavedAgainKeepsItsSettingsAsLoaded)
{
    start({ QStringLiteral("/dSim/K90/PV-101") });
    clock().advance(2000);
    select(PstCode);
    CPSTReport loaded;
    Plot source;
    ConfigurePSTPlotControl(IPlotPtr(&source));
    loaded.SetupPSTPlotChannels(IPlotPtr(&source));
    source.ChannelByName(QStringLiteral("Position"))->AddXY(0, 85);
    source.ChannelByName(QStringLiteral("Position"))->AddXY(8000, 70);
    loaded.m_strTag = AutoString("TV-9");
    loaded.m_strStartPosition = AutoString("85.25");
    loaded.m_strStopPosition = AutoString("70.5");
    loaded.m_strTimeToTarget = AutoString("12.345");
    loaded.m_strTestDuration = AutoString("14.75");
    const QString file = tempPath(QStringLiteral("loaded.pst"));
    prompts().answerFile(file);
    loaded.SavePST(IPlotPtr(&source));

    prompts().answerFile(file, QStringLiteral("Open Partial Stroke Test Results"));
    pst().OnLoad();
    ASSERT_TRUE(pst().offLineData());
    const std::pair<int, const char*> edits[] = { { P::StartEdit, "85.25" }, { P::StopEdit, "70.5" },
        { P::TimeToTargetEdit, "12.345" }, { P::DurationEdit, "14.75" } };
    for (const auto& [id, expected] : edits)
        EXPECT_EQ(pstText(id), QString::fromLatin1(expected)) << id;

    const QString again = tempPath(QStringLiteral("again.pst"));
    prompts().answerFile(again);
    pst().SavePstFile();
    const std::vector<double> settings = pointsOf(again, "TestSettings");
    ASSERT_GE(settings.size(), 4u);
    // The file stores settings as float. 85.25 and 70.5 are exact in float, but 12.345 is not, so
    // each value is compared with its float conversion.
    EXPECT_EQ(settings[0], double(85.25f));
    EXPECT_EQ(settings[1], double(70.5f));
    EXPECT_EQ(settings[2], double(12.345f));
    EXPECT_EQ(settings[3], double(14.75f));
}

// For each model, Print writes a PDF from that model's own report definition. The picture has port
// 2 on K90 only, and no device settings are read again, so the page keeps its status and a stop
// value typed after the run.
TEST_F(PstPageSideTest, PrintWritesThePictureAndThePdfAndReadsNoSettingsAgain)
{
    const struct {
        const char* path;
        const char* model;
        const char* definition;
        const char* otherDefinition;
    } cases[] = { { K90Path, "K90 positioner", "PSTestRept.xml", "PSTestRept_K40.xml" },
        { K40Path, "K40 positioner", "PSTestRept_K40.xml", "PSTestRept.xml" } };
    for (const auto& c : cases) {
        // The larger model double acting, so that it has a port 2 to draw.
        runAndRetrieve(c.path, true);
        // A device that shows its pressures in kg/cm².
        data().Units.value().PressureUnitLabel = QStringLiteral("Kg/cm²");
        // The unit is set in both the device data and the page label; the report below must show
        // it as "Kg/sq.cm".
        pst().setWindowText(P::PressureUnitLabel, QStringLiteral("Kg/cm²"));
        // Only the model's own definition is there: a print from the other
        // one would fail.
        const QString dependencies = ownProgramFolder({ c.definition });
        // The other model's definition is deleted so that printing from the wrong definition would
        // fail the test.
        QFile::remove(dependencies + QString::fromLatin1(c.otherDefinition));
        const QString pdf = tempPath(QStringLiteral("report.pdf"));
        QFile::remove(pdf);
        prompts().clearRecords();
        device(c.path).clearRequests();
        // A setting typed for the next run, not yet run.
        pst().setWindowText(P::StopEdit, QStringLiteral("55"));
        const QString status = pst().windowText(P::StatusEdit);
        prompts().answerFile(pdf, QStringLiteral("Save PST ReportAs"));
        // No to the print question means a PDF is written and nothing is sent to the printer.
        prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
        pst().OnPrintReport();
        const QString tag = c.path == K90Path ? QStringLiteral("PV-101") : QStringLiteral("PV-102");
        EXPECT_TRUE(prompts().records()[0].dialog.initialName.startsWith(tag + QStringLiteral("_PSTReport_")))
            << prompts().records()[0].dialog.initialName.toStdString();
        EXPECT_EQ(app().records().m_PSTReport.m_strBreakAwayUnit.toQString(), QStringLiteral("Kg/sq.cm"));
        const QString text = ReportTestSupport::pdfText(pdf).simplified();
        for (const QString& expected : { QStringLiteral("Partial Stroke Test Report"),
                 QStringLiteral("Start Position: 85"), QStringLiteral("Time to Target: 0.29"),
                 QStringLiteral("TestDate:"), QStringLiteral("Kg/sq.cm"), QString::fromLatin1(c.model) })
            EXPECT_TRUE(text.contains(expected)) << c.model << ": " << expected.toStdString() << "\n"
                                                 << text.toStdString();
        // The picture has every channel of the model: port 2 (magenta) only on the larger one.
        const QImage picture = ReportPictures::pictureIn(ReportPictures::reportOf(pst()), "RampGrph");
        ASSERT_FALSE(picture.isNull()) << c.model;
        int magenta = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QColor px(picture.pixel(x, y));
                // A pixel counts as magenta when red and blue are above 150 and green is below 60.
                // More than 20 such pixels means the port 2 trace is drawn; K40 must have none.
                magenta += px.red() > 150 && px.blue() > 150 && px.green() < 60 ? 1 : 0;
            }
        if (c.path == K90Path) {
            EXPECT_GT(magenta, 20) << c.model;
        } else {
            EXPECT_EQ(magenta, 0) << c.model;
        }
        // Printing leaves the page as it was: no settings read again over
        // what the run showed.
        EXPECT_TRUE(device(c.path).requestsFor(253).empty()) << c.model;
        EXPECT_EQ(pst().windowText(P::StatusEdit), status) << c.model;
        EXPECT_EQ(status, QStringLiteral("Signature retrieved")) << c.model;
        EXPECT_EQ(pst().windowText(P::StopEdit), QStringLiteral("55")) << c.model;
        m_app.reset();
    }
}

// An 8 s signature of 208 samples, two a block: blocks 3 and 4 go
// unanswered, so samples 4 to 7 hold no value on the page, in the file,
// loaded into a fresh program and in the printed picture, where 0 or the
// sample before would be a reading; the samples after the gap keep their
// own times.
TEST_F(PstPageSideTest, SamplesOfLostBlocksAreSavedLoadedAndPrintedAsNoValueAtTheirOwnTimes)
{
    showPst();
    type("85", "70", "1", "7");
    startPst();
    runUntil([this] { return !pst().testRunning(); });
    pst().StartSignatureRetrieval();
    clock().advance(10000 + 3000);
    ASSERT_EQ(pstChannel("Position")->Count(), 4);
    // Two unanswered requests with command 252. At two samples a block, the two lost blocks leave
    // the four samples 4 to 7 empty.
    SimTestHooks::faults(device()).inject(SimFault::NoResponse, 2, 252);
    runUntil([this] { return !pst().retrieving(); });
    EXPECT_EQ(pstText(P::StatusEdit), QStringLiteral("Retrieved: 4 samples lost (gaps)"));

    using Points = std::pair<std::vector<double>, std::vector<double>>;
    // Indices of the samples that must hold NaN in each check: 4, 5, 6 and 7.
    const std::vector<int> lost { 4, 5, 6, 7 };
    // Sample, time (ms), port 1 pressure, pilot relay position; no value at
    // the lost ones. The position stands at 85 on both sides of the gap.
    const struct {
        int sample;
        double time, port1, relayPosition;
    } expected[] = {
        { 3, 115.384615, 26.214, 46.93 },
        { 4, 153.846154, NAN, NAN },
        { 7, 269.230769, NAN, NAN },
        { 8, 307.692308, 24.744, 41.43 },
        { 9, 346.153846, 24.318, 40.65 },
    };
    // Checks one source of points for the three channels. Each must have 208 points, with NaN
    // exactly at the lost samples, and the expected times and values at the listed samples.
    // Position is 85 outside the gap.
    const auto expectPoints = [&](const std::function<Points(const char*)>& points, const char* where) {
        for (const char* name : { "Position", "Port1", "ILPOS" }) {
            const auto [xs, ys] = points(name);
            ASSERT_EQ(xs.size(), 208u) << where << ", " << name;
            std::vector<int> noValue;
            for (size_t k = 0; k < ys.size(); ++k)
                if (std::isnan(ys[k]))
                    noValue.push_back(int(k));
            EXPECT_EQ(noValue, lost) << where << ", " << name;
            for (const auto& e : expected) {
                SCOPED_TRACE(std::string(where) + ", " + name + " " + std::to_string(e.sample));
                EXPECT_NEAR(xs[size_t(e.sample)], e.time, 1e-5);
                const std::string n(name);
                const double value = n == "Position" ? (std::isnan(e.port1) ? NAN : 85.0)
                    : n == "Port1"                   ? e.port1
                                                     : e.relayPosition;
                if (std::isnan(value))
                    EXPECT_TRUE(std::isnan(ys[size_t(e.sample)])) << ys[size_t(e.sample)];
                else
                    EXPECT_NEAR(ys[size_t(e.sample)], value, 1e-4);
            }
        }
    };
    // Points as the page's plot holds them now, X and Y in step.
    const auto ofPlot = [this](const char* name) {
        Points points;
        for (int k = 0; k < pstChannel(name)->Count(); ++k) {
            points.first.push_back(pstChannel(name)->GetX(k));
            points.second.push_back(pstChannel(name)->GetY(k));
        }
        return points;
    };
    expectPoints(ofPlot, "on the page");

    // The run's own report says what it lost, as the loaded file's does below.
    const QString note
        = QStringLiteral("4 samples lost: the gaps in the plot are missing readings, not valve movement.");
    // The report definitions are placed in the program folder so that Print can find them.
    ownProgramFolder({ "PSTestRept.xml", "PSTestRept_K40.xml" });
    const QString ofRun = tempPath(QStringLiteral("run.pdf"));
    prompts().answerFile(ofRun, QStringLiteral("Save PST ReportAs"));
    prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
    pst().OnPrintReport();
    EXPECT_TRUE(ReportTestSupport::pdfText(ofRun).simplified().contains(note));

    const QString file = tempPath(QStringLiteral("gaps.pst"));
    prompts().answerFile(file, QStringLiteral("Save Partial Stroke Test Results As"));
    pst().SavePstFile();
    {
        Plot saved;
        saved.LoadDataFile(file);
        expectPoints(
            [&saved](const char* name) {
                const IPlotChannelPtr c = saved.ChannelByName(QString::fromLatin1(name));
                Points points;
                // A channel missing from the file gives no points, so the 208-point assertion in
                // expectPoints fails instead of dereferencing null.
                for (int k = 0; c && k < c->Count(); ++k) {
                    points.first.push_back(c->GetX(k));
                    points.second.push_back(c->GetY(k));
                }
                return points;
            },
            "in the file");
    }

    // A fresh program holds no trace of the run, so the gaps seen after the Load can come from the
    // file alone.
    m_app.reset();
    showPst();
    prompts().answerFile(file, QStringLiteral("Open Partial Stroke Test Results"));
    pst().OnLoad();
    ASSERT_TRUE(pst().offLineData());
    expectPoints(ofPlot, "loaded");

    ownProgramFolder({ "PSTestRept.xml", "PSTestRept_K40.xml" });
    const QString pdf = tempPath(QStringLiteral("gaps.pdf"));
    prompts().answerFile(pdf, QStringLiteral("Save PST ReportAs"));
    prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
    // Created before the print so that the picture it records is the one the print paints.
    DrawnPlotTexts drawn;
    pst().OnPrintReport();
    EXPECT_TRUE(ReportTestSupport::pdfText(pdf).contains(QStringLiteral("Partial Stroke Test Report")));
    EXPECT_TRUE(ReportTestSupport::pdfText(pdf).simplified().contains(note));
    const DrawnPlotTexts::Painting* picture = drawn.lastPicture(QStringLiteral("Partial Stroke Test"));
    ASSERT_TRUE(picture);
    expectPoints(
        [picture](const char* name) {
            const std::string n(name);
            const QString legend = n == "Position" ? QStringLiteral("Position")
                : n == "Port1"                     ? QStringLiteral("Port1 Pressure")
                                                   : QStringLiteral("Pilot Relay Position");
            const DrawnPlotTexts::DrawnTrace* trace = DrawnPlotTexts::traceOf(*picture, legend);
            return trace ? Points(trace->xs, trace->ys) : Points();
        },
        "printed");
}

// A Port 2 trace hidden on the page, whether unticked by the user or not offered for the file and
// valve, stays hidden and out of the page's legend after Print. This holds even when the report
// draws it.
TEST_F(PstPageSideTest, ATraceHiddenByItsBoxStaysHiddenOnThePageAfterPrint)
{
    // Three saved runs: the larger model double acting and single acting,
    // and the smaller model. The report pictures the port 2 trace of a
    // double-acting result whatever the page shows.
    const struct {
        const char* name;
        const char* path;
        bool doubleActing;
    } runs[] = { { "double.pst", K90Path, true }, { "single.pst", K90Path, false }, { "k40.pst", K40Path, false } };
    // Three result files are saved first, each from its own program, so every case below loads a
    // file made by a run and not by hand.
    for (const auto& run : runs) {
        runAndRetrieve(run.path, run.doubleActing);
        prompts().answerFile(tempPath(QString::fromLatin1(run.name)));
        pst().SavePstFile();
        m_app.reset();
    }
    // doubleActing is the valve connected when the file is loaded, not the one recorded in the
    // file; boxOffered is whether the file gives the Port 2 box anything to tick.
    const struct {
        const char* what;
        const char* path;
        const char* file;
        bool doubleActing; // the connected valve
        bool untick; // the user unticks the Port 2 box after the Load
        bool boxOffered; // the Port 2 box can be ticked for the file
    } cases[] = {
        { "a double-acting file, Port 2 unticked", K90Path, "double.pst", true, true, true },
        { "a double-acting file on a single-acting valve", K90Path, "double.pst", false, false, true },
        // The smaller model shows no Port 2 box.
        { "a double-acting file on the smaller model", K40Path, "double.pst", false, false, true },
        { "a single-acting file", K90Path, "single.pst", true, false, false },
        // The smaller model has no port 2: its file has none to offer.
        { "a file of the smaller model", K90Path, "k40.pst", true, false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        showPst(c.path, c.doubleActing);
        prompts().answerFile(tempPath(QString::fromLatin1(c.file)));
        pst().OnLoad();
        ASSERT_TRUE(pst().offlineData());
        if (c.untick)
            click(P::Port2Box);
        ASSERT_FALSE(pstChecked(P::Port2Box));
        EXPECT_EQ(pstEnabled(P::Port2Box), c.boxOffered);
        const IPlotChannelPtr port2 = pstChannel("Port2");
        ASSERT_FALSE(port2->GetVisible());
        // The legend text is the channel's title, or its name when the title is empty.
        const QString port2Legend = port2->GetTitle().isEmpty() ? port2->GetName() : port2->GetTitle();

        prompts().answerFile(tempPath(QStringLiteral("hidden.pdf")));
        prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
        pst().OnPrintReport();
        EXPECT_EQ(prompts().pendingAnswers(), 0);
        EXPECT_FALSE(port2->GetVisible());
        EXPECT_FALSE(port2->GetLegendVisible());
        // Nor does the page draw it or name it in its legend; the traces the
        // boxes show are drawn.
        DrawnPlotTexts drawn;
        // The grab repaints the page so that drawn records its legend as it stands after the
        // print.
        pst().grab();
        ASSERT_FALSE(drawn.paintings().empty());
        QStringList legend;
        for (const PlotPainter::DrawnText& entry : drawn.paintings().back().texts.legendEntries)
            legend << entry.text;
        EXPECT_FALSE(legend.contains(port2Legend)) << legend.join(QStringLiteral(", ")).toStdString();
        EXPECT_TRUE(legend.contains(pstChannel("Position")->GetTitle()))
            << legend.join(QStringLiteral(", ")).toStdString();
        EXPECT_TRUE(pstChannel("Port1")->GetVisible());
        m_app.reset();
    }
}

// After a retrieval, the grabbed page has the position trace's colour in the plot frame. The other
// five trace boxes are clicked once each first, and only pixels of exactly (255, 10, 10) count.
TEST_F(PstPageSideTest, TheGrabbedPageShowsThePositionColourAfterARetrieval)
{
    runAndRetrieve();
    for (int box : { P::CommandBox, P::Port1Box, P::Port2Box, P::RelayCommandBox, P::RelayPositionBox })
        click(box);
    const QImage image = pst().grab().toImage();
    const QRect plotArea = pst().controlRect(P::PlotFrame);
    int red = 0;
    for (int y = plotArea.top(); y <= plotArea.bottom(); ++y)
        for (int x = plotArea.left(); x <= plotArea.right(); ++x)
            red += QColor(image.pixel(x, y)) == QColor(255, 10, 10) ? 1 : 0;
    EXPECT_GT(red, 20);
}

// For a 20 s run on each model, with K90 double acting, the page and the report are both painted.
// DrawnPlotTexts must report no faults, and no legend may be printed below the readable size.
TEST_F(PstPageSideTest, ATwentySecondRunKeepsItsTimeLabelsApartAndItsTracesInsideItsAxesOnThePageAndInTheReport)
{
    for (const char* path : { K90Path, K40Path }) {
        showPst(path, std::string(path) == K90Path);
        type("85", "70", "5", "20");
        startPst();
        runUntil([this] { return !pst().testRunning(); });
        pst().StartSignatureRetrieval();
        runUntil([this] { return !pst().retrieving(); });
        DrawnPlotTexts drawn;
        pst().grab();
        ownProgramFolder({ "PSTestRept.xml", "PSTestRept_K40.xml" });
        const QString pdf = tempPath(QStringLiteral("readable.pdf"));
        prompts().answerFile(pdf, QStringLiteral("Save PST ReportAs"));
        prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
        pst().OnPrintReport();
        ASSERT_TRUE(QFileInfo::exists(pdf)) << path;
        // At least two paintings: the page grab and the report's picture.
        EXPECT_GE(drawn.paintings().size(), 2u) << path;
        EXPECT_EQ(drawn.faults(), QStringList()) << path;
        const ReportControl* report = pst().findChild<ReportControl*>();
        ASSERT_TRUE(report) << path;
        // The report's laid-out document is compared with the recorded paintings; an empty list
        // means no legend was printed too small.
        EXPECT_EQ(ReportPictures::legendsPrintedTooSmall(report->layoutDocument(), drawn.paintings()), QStringList())
            << path;
        m_app.reset();
    }
}

} // namespace
