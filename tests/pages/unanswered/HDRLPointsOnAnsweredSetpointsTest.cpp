// The HDRL run records a point only after the device answered that point's
// setpoint (203). A setpoint not answered is sent again; one never answered
// ends the run without a result (or keeps it from starting) and gives the
// device back the mode and command the run found. A return to them the
// device does not answer is read back, and the user is told what it holds.
#include "UnansweredWritePages.h"

#include "diagnostics/CHDRLTest.h"

#include <QAbstractButton>
#include <QFile>

#include <functional>
#include <vector>

namespace
{

constexpr int HDRLCode = 43;
// The device as the run finds it: following its analog command (50 %),
// its digital command word 5000.
const QString PutBack = QStringLiteral("CB 03 00 13 88");
const QString FirstPoint = QStringLiteral("CB 03 40 00 00");

class HDRLSetpointUnanswered : public UnansweredWritePages,
                               public ::testing::WithParamInterface<std::tuple<SimModel, int>>
{
protected:
    const Way& way() const { return Ways[std::get<1>(GetParam())]; }
    CHDRLTest& hdrl() { return page<CHDRLTest>(); }
    void show()
    {
        startOn(std::get<0>(GetParam()), HDRLCode);
        positioner().clearRequests();
    }
    void pressStart()
    {
        prompts().answerMessage(Prompts::IdYes, QString::fromLatin1(Movement));
        hdrl().OnStart();
    }
    // Runs until the page has sent the setpoint of point `point` (0-based).
    void runUntilSent(int point)
    {
        for (qint64 passed = 0; passed < 600000 && hdrl().running() && hdrl().pointIndex() < point; passed += 500)
            clock().advance(500);
        ASSERT_EQ(hdrl().pointIndex(), point);
    }
    void runToItsEnd()
    {
        for (qint64 passed = 0; passed < 600000 && hdrl().running(); passed += 500)
            clock().advance(500);
        ASSERT_FALSE(hdrl().running());
    }
    QStringList setpoints() { return framesOf(203, m_path); }
    QString result(int id) { return hdrl().windowText(id); }
    void expectNoResultToSaveOrPrint()
    {
        prompts().answerMessage(Prompts::IdOk, QString::fromLatin1(NoResultToSave));
        hdrl().OnSave();
        prompts().answerMessage(Prompts::IdOk, QString::fromLatin1(NoResultToPrint));
        hdrl().OnPrintReport();
        for (int id : { CHDRLTest::HysDeadAverageEdit, CHDRLTest::RepeatMaximumEdit, CHDRLTest::LinearityEdit })
            EXPECT_EQ(result(id), QStringLiteral("-")) << id;
    }
    void expectTheValveBackUnderItsLoop()
    {
        clock().advance(20000);
        EXPECT_NEAR(positioner().valve().commandPercent(), 50.0, 0.01) << "the analog command again";
        EXPECT_NEAR(positioner().valve().positionPercent(), 50.0, 1.5);
    }
};

TEST_P(HDRLSetpointUnanswered, AFirstSetpointNotAnsweredIsAskedAgainAndTheRunGoesOnFromItsOwnPoint)
{
    show();
    inject(Target::of(203), way().fault, 1);
    pressStart();
    ASSERT_TRUE(hdrl().running());
    EXPECT_EQ(setpoints(), (QStringList { FirstPoint, FirstPoint }));
    runToItsEnd();
    // Point 0 was read at its own setpoint, 0 %, never at the 50 % the
    // device stood at: the two strokes repeat within a few tenths.
    EXPECT_LT(hdrl().readings()[0], 2.0f);
    EXPECT_LT(result(CHDRLTest::RepeatMaximumEdit).toDouble(), 2.0);
    EXPECT_EQ(setpoints().size(), 27) << "25 setpoints, the first twice, and the return";
    EXPECT_EQ(setpoints().back(), PutBack);
}

TEST_P(HDRLSetpointUnanswered, AFirstSetpointNeverAnsweredStartsNoRunAndGivesTheDeviceBack)
{
    show();
    inject(Target::of(203), way().fault, 2);
    prompts().answerMessage(Prompts::IdYes, QString::fromLatin1(Movement));
    prompts().answerMessage(
        Prompts::IdOk, QStringLiteral("Test not started: the device did not answer the first setpoint."));
    hdrl().OnStart();
    EXPECT_FALSE(hdrl().running());
    EXPECT_EQ(setpoints(), (QStringList { FirstPoint, FirstPoint, PutBack }));
    EXPECT_TRUE(logged(
        QStringLiteral("CHDRLTest HDRL test not started: the first setpoint (Write_Status_cmd) was not answered")));
    const size_t from = mark();
    clock().advance(60000);
    EXPECT_EQ(writesFrom(from), QStringList()) << "nothing moves the valve after";
    expectNoResultToSaveOrPrint();
    expectTheValveBackUnderItsLoop();
}

TEST_P(HDRLSetpointUnanswered, ASetpointNeverAnsweredMidRunEndsItWithoutAResult)
{
    show();
    pressStart();
    runUntilSent(4);
    inject(Target::of(203), way().fault, 2);
    // Point 5 (the sixth) commands 90 %.
    prompts().answerMessage(Prompts::IdOk,
        QStringLiteral("Test ended without a result: the device did not answer the setpoint of point 6 of 25 "
                       "(90 %)."));
    clock().advance(clock().dueIn(&hdrl(), CHDRLTest::SettlingTimerId));
    EXPECT_FALSE(hdrl().running());
    // The log names the point the box names.
    EXPECT_TRUE(logged(QStringLiteral("CHDRLTest: the setpoint of point 6 of 25 (Write_Status_cmd) was not answered, "
                                      "the run ends without a result")));
    const QStringList sent = setpoints();
    ASSERT_EQ(sent.size(), 8);
    EXPECT_EQ(sent.mid(5), (QStringList { "CB 03 40 23 28", "CB 03 40 23 28", PutBack }));
    EXPECT_EQ(hdrl().plot()->ChannelByName(QStringLiteral("Position"))->Count(), 0) << "nothing drawn";
    expectNoResultToSaveOrPrint();
    expectTheValveBackUnderItsLoop();
}

TEST_P(HDRLSetpointUnanswered, AReturnNeverAnsweredIsReadBackAndTheUserToldWhatTheDeviceHolds)
{
    show();
    pressStart();
    runUntilSent(24);
    inject(Target::of(203), way().fault, 2);
    // A return the device took with its reply lost: it is back under its
    // loop, and nothing is said. One it never heard leaves it at the last
    // point, 0 %, under digital command.
    if (!way().taken)
        prompts().answerMessage(Prompts::IdOk,
            QStringLiteral("The device did not answer the return to its own control mode and command: it holds "
                           "the digital command 0.00 %."));
    const size_t from = mark();
    runToItsEnd();
    EXPECT_EQ(writesFrom(from), (QStringList { "203", "203" }));
    EXPECT_EQ(
        sentFrom(from).mid(sentFrom(from).indexOf(QStringLiteral("203"))), (QStringList { "203", "203", "202", "202" }))
        << "the strip's read, then the status read back";
    // The run itself was whole: its results stand.
    EXPECT_NE(result(CHDRLTest::LinearityEdit), QStringLiteral("-"));
    EXPECT_LT(result(CHDRLTest::RepeatMaximumEdit).toDouble(), 2.0);
    if (way().taken) {
        expectTheValveBackUnderItsLoop();
        EXPECT_TRUE(logged(
            QStringLiteral("CHDRLTest: the return to the device's own mode was not answered; the device holds it")));
    } else {
        EXPECT_NEAR(positioner().valve().commandPercent(), 0.0, 0.01) << "the device holds the last point";
        // Staying on the page, the return goes again on its timer, heard now.
        const size_t stayed = mark();
        clock().advance(3000);
        EXPECT_EQ(writesFrom(stayed), QStringList { "203" });
        EXPECT_EQ(framesOf(203, m_path).back(), PutBack);
        expectTheValveBackUnderItsLoop();
        clock().advance(30000);
        EXPECT_EQ(writesFrom(stayed), QStringList { "203" }) << "nothing more once answered";
    }
}

// A return the device never heard leaves it at the run's last point: no
// other run starts from there (it would take that point for the mode to
// give back), and Stop gives the device back its own mode once more.
TEST_P(HDRLSetpointUnanswered, AReturnNotAnsweredOffersStopToGiveItBackAndNoStartUntilItIs)
{
    show();
    pressStart();
    runUntilSent(24);
    inject(Target::of(203), way().fault, 2);
    if (!way().taken)
        prompts().answerMessage(Prompts::IdOk,
            QStringLiteral("The device did not answer the return to its own control mode and command: it holds "
                           "the digital command 0.00 %."));
    runToItsEnd();
    const auto offered = [&](int id) { return hdrl().control(id)->isEnabled(); };
    EXPECT_EQ(offered(CHDRLTest::StartButton), way().taken) << "Start";
    EXPECT_EQ(offered(CHDRLTest::StopButton), !way().taken) << "Stop";
    // A settling time typed meanwhile offers no Start beside the return either.
    hdrl().setWindowText(CHDRLTest::SettlingEdit, QStringLiteral("8"));
    processEvents();
    EXPECT_EQ(offered(CHDRLTest::StartButton), way().taken) << "Start, a settling time typed";
    if (way().taken) {
        expectTheValveBackUnderItsLoop();
        return;
    }
    // Shown again while the device still does not hear: the page still
    // offers the return and no run.
    EXPECT_NEAR(positioner().valve().commandPercent(), 0.0, 0.01) << "the device holds the last point";
    SimTestHooks::faults(positioner()).inject(SimFault::NoResponse, SimFaults::UntilCleared, 203);
    select(1);
    select(HDRLCode);
    clock().advance(1000);
    EXPECT_NEAR(positioner().valve().commandPercent(), 0.0, 0.01) << "the device holds the last point";
    EXPECT_FALSE(offered(CHDRLTest::StartButton));
    EXPECT_TRUE(offered(CHDRLTest::StopButton));
    // The device hears again: the return, sent again on the page's timer,
    // gives it back its own mode, and a run is offered again.
    SimTestHooks::faults(positioner()).clear();
    clock().advance(3000);
    EXPECT_TRUE(offered(CHDRLTest::StartButton));
    EXPECT_FALSE(offered(CHDRLTest::StopButton));
    expectTheValveBackUnderItsLoop();
}

TEST_P(HDRLSetpointUnanswered, StopSendsAReturnNotAnsweredAgain)
{
    show();
    pressStart();
    runUntilSent(24);
    inject(Target::of(203), SimFault::NoResponse, 2);
    prompts().answerMessage(Prompts::IdOk,
        QStringLiteral("The device did not answer the return to its own control mode and command: it holds "
                       "the digital command 0.00 %."));
    runToItsEnd();
    // Never heard again: told again, still offered.
    inject(Target::of(203), SimFault::NoResponse, 2);
    prompts().answerMessage(Prompts::IdOk,
        QStringLiteral("The device did not answer the return to its own control mode and command: it holds "
                       "the digital command 0.00 %."));
    hdrl().controlAs<QAbstractButton>(CHDRLTest::StopButton)->click();
    EXPECT_TRUE(hdrl().control(CHDRLTest::StopButton)->isEnabled());
    EXPECT_FALSE(hdrl().control(CHDRLTest::StartButton)->isEnabled());
    const size_t from = mark();
    hdrl().controlAs<QAbstractButton>(CHDRLTest::StopButton)->click();
    EXPECT_EQ(framesOf(203, m_path).back(), PutBack);
    EXPECT_EQ(writesFrom(from), QStringList { "203" });
    EXPECT_FALSE(hdrl().control(CHDRLTest::StopButton)->isEnabled());
    EXPECT_TRUE(hdrl().control(CHDRLTest::StartButton)->isEnabled());
    EXPECT_EQ(prompts().pendingAnswers(), 0);
    expectTheValveBackUnderItsLoop();
}

// What the user is told when the device did not answer the return to the
// mode and command the run found: read back, it holds them all the same
// (nothing to say), a digital command (the mode alone would not tell that it
// is not the one the run found), its analog command (another master put it
// there), or nothing could be read. After a run broken off, or one that did
// not start, the return's sentence follows the one that says why.
struct ReturnCase {
    const char* name;
    bool foundDigital; // the run finds the device under digital command at 35 %, else analog at 50 %
    // Run up to the return, with its faults; what the box says, queued.
    std::function<void(UnansweredWritePages&, CHDRLTest&)> drive;
    double commandAfter; // in %
};

const QString NotReturned
    = QStringLiteral("The device did not answer the return to its own control mode and command: ");

class HDRLReturnUnanswered : public UnansweredWritePages, public ::testing::WithParamInterface<ReturnCase>
{
public:
    using AppFrameTest::clock;
    using UnansweredWritePages::inject;
    using UnansweredWritePages::positioner;
    using UnansweredWritePages::prompts;
    CHDRLTest& hdrl() { return page<CHDRLTest>(); }
    void runUntilSent(int point)
    {
        for (qint64 passed = 0; passed < 600000 && hdrl().running() && hdrl().pointIndex() < point; passed += 500)
            clock().advance(500);
        ASSERT_EQ(hdrl().pointIndex(), point);
    }
    void runToItsEnd()
    {
        for (qint64 passed = 0; passed < 600000 && hdrl().running(); passed += 500)
            clock().advance(500);
        ASSERT_FALSE(hdrl().running());
    }
    void told(const QString& text) { prompts().answerMessage(Prompts::IdOk, text); }
    // A status write as another master (or the test) sends it: mode and command in hundredths.
    void setStatus(uint8_t mode, uint16_t command)
    {
        const char bytes[3] = { char(mode), char(command >> 8), char(command & 0xFF) };
        positioner().respond(203, QByteArray(bytes, 3));
    }
};

TEST_P(HDRLReturnUnanswered, TheUserIsToldWhatTheDeviceHolds)
{
    const ReturnCase& c = GetParam();
    startOn(SimModel::K90, HDRLCode);
    if (c.foundDigital)
        setStatus(SimulatedPositioner::DigitalMode, 3500);
    prompts().answerMessage(Prompts::IdYes, QString::fromLatin1(Movement));
    c.drive(*this, hdrl());
    EXPECT_FALSE(hdrl().running());
    clock().advance(1000);
    EXPECT_NEAR(positioner().valve().commandPercent(), c.commandAfter, 0.01);
    // Staying on the page, a return not answered goes again on its timer:
    // heard now, the device is back on the command the run found.
    clock().advance(20000);
    EXPECT_NEAR(positioner().valve().commandPercent(), c.foundDigital ? 35.0 : 50.0, 0.01);
    EXPECT_FALSE(hdrl().control(CHDRLTest::StopButton)->isEnabled());
}

std::vector<ReturnCase> returnCases()
{
    using T = HDRLReturnUnanswered;
    const auto toTheLastPoint = [](UnansweredWritePages& u, CHDRLTest& h) {
        auto& t = static_cast<T&>(u);
        h.OnStart();
        t.runUntilSent(24);
    };
    return {
        { "found digital, the return never heard", true,
            [toTheLastPoint](UnansweredWritePages& u, CHDRLTest& h) {
                auto& t = static_cast<T&>(u);
                toTheLastPoint(t, h);
                t.inject(UnansweredWritePages::Target::of(203), SimFault::NoResponse, 2);
                t.told(NotReturned + QStringLiteral("it holds the digital command 0.00 %."));
                t.runToItsEnd();
            },
            0.0 },
        { "found digital, the return taken unanswered", true,
            [toTheLastPoint](UnansweredWritePages& u, CHDRLTest& h) {
                auto& t = static_cast<T&>(u);
                toTheLastPoint(t, h);
                t.inject(UnansweredWritePages::Target::of(203), SimFault::CorruptChecksum, 2);
                t.runToItsEnd();
            },
            35.0 },
        { "found digital, put under its analog command by another master, the return never heard", true,
            [toTheLastPoint](UnansweredWritePages& u, CHDRLTest& h) {
                auto& t = static_cast<T&>(u);
                toTheLastPoint(t, h);
                t.setStatus(0, 5000);
                t.inject(UnansweredWritePages::Target::of(203), SimFault::NoResponse, 2);
                t.told(NotReturned + QStringLiteral("it follows its analog command."));
                t.runToItsEnd();
            },
            50.0 },
        // The last point's reading answered, then nothing: neither the
        // return nor the status read back after it.
        { "the return and what the device holds never answered", false,
            [toTheLastPoint](UnansweredWritePages& u, CHDRLTest& h) {
                auto& t = static_cast<T&>(u);
                toTheLastPoint(t, h);
                t.clock().advance(t.clock().dueIn(&h, CHDRLTest::SettlingTimerId) - 1);
                SimTestHooks::faults(t.positioner()).goSilent(2);
                t.told(NotReturned + QStringLiteral("what it holds could not be read."));
                t.clock().advance(1);
                SimTestHooks::faults(t.positioner()).comeBack();
            },
            0.0 },
        { "a setpoint mid-run and the return never answered", false,
            [](UnansweredWritePages& u, CHDRLTest& h) {
                auto& t = static_cast<T&>(u);
                h.OnStart();
                t.runUntilSent(4);
                t.inject(UnansweredWritePages::Target::of(203), SimFault::NoResponse, 4);
                t.told(QStringLiteral("Test ended without a result: the device did not answer the setpoint of point 6 "
                                      "of 25 (90 %). ")
                    + NotReturned + QStringLiteral("it holds the digital command 70.00 %."));
                t.clock().advance(t.clock().dueIn(&h, CHDRLTest::SettlingTimerId));
            },
            70.0 },
        { "the first setpoint taken unanswered and the return never answered", false,
            [](UnansweredWritePages& u, CHDRLTest& h) {
                auto& t = static_cast<T&>(u);
                SimFaults& faults = SimTestHooks::faults(t.positioner());
                faults.inject(SimFault::NoResponse, 2, 203, 0, SimFaults::Aim { 2 });
                faults.inject(SimFault::CorruptChecksum, 2, 203);
                t.told(QStringLiteral("Test not started: the device did not answer the first setpoint. ") + NotReturned
                    + QStringLiteral("it holds the digital command 0.00 %."));
                h.OnStart();
            },
            0.0 },
    };
}

INSTANTIATE_TEST_SUITE_P(EachWay, HDRLReturnUnanswered, ::testing::ValuesIn(returnCases()),
    [](const ::testing::TestParamInfo<ReturnCase>& info) { return UnansweredWritePages::nameOf(info.param.name); });

// Shown again while the device still does not answer the return: the page
// sends it on its own, the strip says the device may still be in the digital
// mode (no box at each try), and a settling time typed offers no Start
// beside the return still owed.
class HDRLReturnStillUnheard : public HDRLSetpointUnanswered
{
};

TEST_P(HDRLReturnStillUnheard, ShownAgainTheStripSaysSoAndASettlingTimeTypedOffersNoStart)
{
    show();
    pressStart();
    runUntilSent(24);
    inject(Target::of(203), SimFault::NoResponse, 2);
    prompts().answerMessage(Prompts::IdOk,
        QStringLiteral("The device did not answer the return to its own control mode and command: it holds "
                       "the digital command 0.00 %."));
    runToItsEnd();
    select(1);
    inject(Target::of(203), SimFault::NoResponse, 2);
    const size_t from = mark();
    select(HDRLCode);
    processEvents();
    EXPECT_EQ(writesFrom(from), (QStringList { "203", "203" }));
    EXPECT_EQ(hdrl().modeNotice(),
        QStringLiteral("The device may still be in the digital mode HDRL set: the valve may not follow the loop "
                       "signal. Open HDRL to end it."));
    hdrl().setWindowText(CHDRLTest::SettlingEdit, QStringLiteral("8"));
    processEvents();
    EXPECT_FALSE(hdrl().control(CHDRLTest::StartButton)->isEnabled()) << "Start, a settling time typed";
    EXPECT_TRUE(hdrl().control(CHDRLTest::StopButton)->isEnabled());
    EXPECT_EQ(prompts().pendingAnswers(), 0);
    // The page's next try is answered: the run is offered again.
    clock().advance(3000);
    EXPECT_EQ(framesOf(203, m_path).back(), PutBack);
    EXPECT_TRUE(hdrl().control(CHDRLTest::StartButton)->isEnabled());
    EXPECT_EQ(hdrl().modeNotice(), QString());
}

INSTANTIATE_TEST_SUITE_P(BothModels, HDRLReturnStillUnheard,
    ::testing::Combine(::testing::Values(SimModel::K90, SimModel::K40), ::testing::Values(0)),
    [](const ::testing::TestParamInfo<std::tuple<SimModel, int>>& info) {
        return std::string(std::get<0>(info.param) == SimModel::K90 ? "K90" : "K40");
    });

INSTANTIATE_TEST_SUITE_P(BothModelsEveryWay, HDRLSetpointUnanswered,
    ::testing::Combine(::testing::Values(SimModel::K90, SimModel::K40), ::testing::Range(0, 4)),
    [](const ::testing::TestParamInfo<std::tuple<SimModel, int>>& info) {
        return std::string(std::get<0>(info.param) == SimModel::K90 ? "K90_" : "K40_")
            + UnansweredWritePages::Ways[std::get<1>(info.param)].name;
    });

} // namespace
