// The HDRL run records a point only after the device answered that point's
// setpoint (203). A setpoint not answered is sent again; one never answered
// ends the run without a result (or keeps it from starting) and gives the
// device back the mode and command the run found. A return to them the
// device does not answer is read back, and the user is told what it holds.
#include "UnansweredWritePages.h"

#include "diagnostics/CHDRLTest.h"

#include <QFile>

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
    {
        const Way& way = this->way();
        show();
        inject(Target::of(203), way.fault, 1);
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
}

TEST_P(HDRLSetpointUnanswered, AFirstSetpointNeverAnsweredStartsNoRunAndGivesTheDeviceBack)
{
    {
        const Way& way = this->way();
        show();
        inject(Target::of(203), way.fault, 2);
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
}

TEST_P(HDRLSetpointUnanswered, ASetpointNeverAnsweredMidRunEndsItWithoutAResult)
{
    {
        const Way& way = this->way();
        show();
        pressStart();
        runUntilSent(4);
        inject(Target::of(203), way.fault, 2);
        // Point 5 (the sixth) commands 90 %.
        prompts().answerMessage(Prompts::IdOk,
            QStringLiteral("Test ended without a result: the device did not answer the setpoint of point 6 of 25 "
                           "(90 %)."));
        clock().advance(clock().dueIn(&hdrl(), CHDRLTest::SettlingTimerId));
        EXPECT_FALSE(hdrl().running());
        const QStringList sent = setpoints();
        ASSERT_EQ(sent.size(), 8);
        EXPECT_EQ(sent.mid(5), (QStringList { "CB 03 40 23 28", "CB 03 40 23 28", PutBack }));
        EXPECT_EQ(hdrl().plot()->ChannelByName(QStringLiteral("Position"))->Count(), 0) << "nothing drawn";
        expectNoResultToSaveOrPrint();
        expectTheValveBackUnderItsLoop();
    }
}

TEST_P(HDRLSetpointUnanswered, AReturnNeverAnsweredIsReadBackAndTheUserToldWhatTheDeviceHolds)
{
    {
        const Way& way = this->way();
        show();
        pressStart();
        runUntilSent(24);
        inject(Target::of(203), way.fault, 2);
        // A return the device took with its reply lost: it is back under its
        // loop, and nothing is said. One it never heard leaves it at the last
        // point, 0 %, under digital command.
        if (!way.taken)
            prompts().answerMessage(Prompts::IdOk,
                QStringLiteral("The device did not answer the return to its own control mode and command: it holds "
                               "the digital command 0.00 %."));
        const size_t from = mark();
        runToItsEnd();
        EXPECT_EQ(writesFrom(from), (QStringList { "203", "203" }));
        EXPECT_EQ(sentFrom(from).mid(sentFrom(from).indexOf(QStringLiteral("203"))),
            (QStringList { "203", "203", "202", "202" }))
            << "the strip's read, then the status read back";
        // The run itself was whole: its results stand.
        EXPECT_NE(result(CHDRLTest::LinearityEdit), QStringLiteral("-"));
        EXPECT_LT(result(CHDRLTest::RepeatMaximumEdit).toDouble(), 2.0);
        if (way.taken) {
            expectTheValveBackUnderItsLoop();
            EXPECT_TRUE(logged(QStringLiteral(
                "CHDRLTest: the return to the device's own mode was not answered; the device holds it")));
        } else {
            clock().advance(20000);
            EXPECT_NEAR(positioner().valve().commandPercent(), 0.0, 0.01);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothModelsEveryWay, HDRLSetpointUnanswered,
    ::testing::Combine(::testing::Values(SimModel::K90, SimModel::K40), ::testing::Range(0, 4)),
    [](const ::testing::TestParamInfo<std::tuple<SimModel, int>>& info) {
        return std::string(std::get<0>(info.param) == SimModel::K90 ? "K90_" : "K40_")
            + UnansweredWritePages::Ways[std::get<1>(info.param)].name;
    });

} // namespace
