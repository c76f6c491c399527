// At the pace of a real HART link the Abort of a calibration goes out as the
// next exchange on the line after the click, whichever exchange of a poll it
// came in: the poll gives way between its reads while the run goes on. A
// run the device completed before the abort reached it is told as such.
#include "ActuatorCalibrationPageTest.h"
#include "RowName.h"
#include "SimTestHooks.h"

#include "calibration/CCalib_Actuator.h"
#include "calibration/CCalibrationStroke.h"
#include "ui/Prompts.h"

#include <algorithm>
#include <string>
#include <tuple>

namespace
{

using Act = CCalib_Actuator;
using Stroke = CCalibrationStroke;

struct RunPage {
    const char* name;
    bool actuator;
    int state, start, abort, pollTimer;
};
const RunPage RunPages[] = {
    { "actuator", true, Act::StateEdit, Act::StartButton, Act::AbortButton, Act::PollTimerId },
    { "stroke", false, Stroke::StateEdit, Stroke::StartButton, Stroke::AbortButton, Stroke::PollTimerId },
};
// The abort carries the calibration text the device gave: "11/29/2026 QRS".
constexpr const char* AbortFrame = "11 E1 0F 33 31 31 2F 32 39 2F 32 30 32 36 20 51 52 53";

class AbortAtHartPace : public ActuatorCalibrationPageTest
{
protected:
    void startOn(const char* path, bool paced = true)
    {
        clock().setLocalStart(QDateTime(QDate(2026, 12, 13), QTime(9, 41)));
        startAfresh(path, paced);
        device(path).setCalibrationText(QByteArrayLiteral("11/29/2026 QRS"));
    }
    CalibrationRunPage& startRun(const char* path, const RunPage& p, bool paced = true)
    {
        startOn(path, paced);
        CalibrationRunPage& on = showRunPage(p.actuator);
        readyToStart(on, p.actuator);
        click(on, p.start);
        return on;
    }
    // The run started with the tree's Dashboard clicked inside exchange
    // `atExchange` of the start (0: none); what the device received.
    std::vector<std::string> startWithClick(const char* path, const RunPage& p, int atExchange)
    {
        startOn(path);
        // The actuator page is reached from its start page: the tree stands
        // there, not on the Dashboard the user then clicks.
        if (p.actuator)
            select(ActuatorIntroCode);
        CalibrationRunPage& on = showRunPage(p.actuator);
        readyToStart(on, p.actuator);
        clock().advance(3000);
        device(path).clearRequests();
        clock().onWaitInTransaction([this, atExchange](int wait) {
            if (wait == atExchange)
                select(DashboardCode);
        });
        click(on, p.start);
        clock().advance(0);
        clock().onWaitInTransaction({});
        std::vector<std::string> frames;
        for (const SimRequest& request : device(path).requests())
            frames.push_back(request.command == 225 ? hex(request).substr(0, 8) : describe(request).toStdString());
        return frames;
    }
    static constexpr int DashboardCode = 1;
    static constexpr int ActuatorIntroCode = 51;

    // One poll of the run as it goes on, with `atExchange` its exchange the
    // user clicks Abort in (0: none); what the device received from the
    // poll on.
    std::vector<std::string> poll(const char* path, CalibrationRunPage& on, const RunPage& p, int atExchange)
    {
        device(path).clearRequests();
        clock().onWaitInTransaction([&on, &p, atExchange](int wait) {
            if (wait == atExchange)
                click(on, p.abort);
        });
        clock().advance(clock().dueIn(&on, p.pollTimer));
        clock().onWaitInTransaction({});
        std::vector<std::string> frames;
        for (const SimRequest& request : device(path).requests())
            frames.push_back(request.command == 225 ? hex(request) : describe(request).toStdString());
        return frames;
    }
};

class AnAbortDuringAPoll : public AbortAtHartPace,
                           public ::testing::WithParamInterface<std::tuple<const char*, RunPage>>
{
};

TEST_P(AnAbortDuringAPoll, GoesOutAsTheNextExchangeWhicheverExchangeOfThePollItCameIn)
{
    const auto& [path, p] = GetParam();
    // Each state held 20 s: the run goes on through the polls below.
    CalibrationRunPage* on = &startRun(path, p);
    device(path).setCalibrationStateMinimumMs(20000);
    clock().advance(6000);
    const std::vector<std::string> whole = poll(path, *on, p, 0);
    ASSERT_GE(whole.size(), 2u);
    ASSERT_EQ(whole.front(), "224") << "a poll starts with the run's state";
    ASSERT_TRUE(on->calibrating());

    for (size_t k = 1; k <= whole.size(); ++k) {
        SCOPED_TRACE("Abort clicked during exchange " + std::to_string(k) + " of the poll");
        on = &startRun(path, p);
        device(path).setCalibrationStateMinimumMs(20000);
        clock().advance(6000);
        const std::vector<std::string> seen = poll(path, *on, p, int(k));
        ASSERT_GT(seen.size(), k + 1);
        EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + std::ptrdiff_t(k)),
            std::vector<std::string>(whole.begin(), whole.begin() + std::ptrdiff_t(k)))
            << "the poll's reads up to the click";
        EXPECT_EQ(seen[k], AbortFrame) << "the abort is the next exchange";
        EXPECT_EQ(seen[k + 1], "224") << "and the state after it";
        EXPECT_FALSE(on->calibrating());
        EXPECT_EQ(on->windowText(p.state), QStringLiteral("Calibration Aborted"));
        EXPECT_FALSE(device(path).calibrationRunning());
        EXPECT_EQ(device(path).respond(224, {}).mid(5, 14), QByteArrayLiteral("11/29/2026 QRS"));
    }
}

TEST_P(AnAbortDuringAPoll, ThatTheDevicesCompletionCameBeforeIsToldSo)
{
    const auto& [path, p] = GetParam();
    // Unpaced, so that the device's end falls between two polls.
    CalibrationRunPage& on = startRun(path, p, false);
    // The device completes the run between two polls, and the user clicks
    // Abort before the next poll has read the end.
    for (int t = 0; t < 6000 && device(path).calibrationRunning(); ++t)
        clock().advance(100);
    ASSERT_FALSE(device(path).calibrationRunning());
    ASSERT_TRUE(on.calibrating());
    const QString told = QStringLiteral(
        "The device completed the calibration before the abort reached it: it keeps this calibration.");
    prompts().answerMessage(Prompts::IdOk, told);
    device(path).clearRequests();
    click(on, p.abort);
    ASSERT_FALSE(device(path).requests().empty());
    EXPECT_EQ(hex(device(path).requests().front()).substr(0, 8), "11 E1 0F") << "the abort goes out first";

    EXPECT_FALSE(on.calibrating());
    EXPECT_EQ(on.windowText(p.state), told);
    EXPECT_EQ(prompts().messageTexts().count(told), 1);
    EXPECT_EQ(device(path).respond(224, {}).mid(5, 14), QByteArrayLiteral("12/13/2026 ABC"))
        << "the device keeps the run's calibration";
    EXPECT_EQ(on.windowText(p.actuator ? int(Act::LastByEdit) : int(Stroke::LastByEdit)), QStringLiteral("ABC"));
}

TEST_P(AnAbortDuringAPoll, ClickMadeDuringTheStartIsTakenOnlyAfterTheStartAndTheReadsThatJudgeIt)
{
    const auto& [path, p] = GetParam();
    const std::vector<std::string> alone = startWithClick(path, p, 0);
    const auto startAt = std::find(alone.begin(), alone.end(), "11 E1 0F");
    ASSERT_NE(startAt, alone.end()) << "the start goes out";
    for (size_t k = 1; k <= alone.size(); ++k) {
        SCOPED_TRACE("the tree click made during exchange " + std::to_string(k) + " of the start");
        const std::vector<std::string> seen = startWithClick(path, p, int(k));
        ASSERT_GT(seen.size(), alone.size());
        EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + std::ptrdiff_t(alone.size())), alone)
            << "the start's exchanges stay together";
        ASSERT_NE(app().shownPage(), nullptr);
        EXPECT_STREQ(app().shownPage()->metaObject()->className(), "CAdvDashboard") << "the click is taken after them";
    }
}

INSTANTIATE_TEST_SUITE_P(BothModels, AnAbortDuringAPoll,
    ::testing::Combine(::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"), ::testing::ValuesIn(RunPages)),
    [](const ::testing::TestParamInfo<std::tuple<const char*, RunPage>>& info) {
        return rowName(modelOf(std::get<0>(info.param)) + " " + std::get<1>(info.param).name);
    });

} // namespace
