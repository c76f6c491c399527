// Closing the program while a page runs something on the device: the
// window's close, SIGTERM and SIGINT each run the shown page's stop as
// leaving it through the tree does, and its requests reach the device before
// the link closes, so the valve follows the loop again.
#include "AppFrameTest.h"

#include "CMainFrame.h"
#include "CNavigationView.h"
#include "RowName.h"
#include "SimulatedPositioner.h"

#include "calibration/CCalib_Actuator.h"
#include "calibration/CCalibrationAnalogIn.h"
#include "calibration/CCalibrationAnalogInSteps.h"
#include "calibration/CCalibrationStroke.h"
#include "diagnostics/CHDRLTest.h"
#include "diagnostics/CPartialStrokeTest.h"
#include "diagnostics/CRampTest.h"
#include "diagnostics/CStepTest.h"

#include "ui/Prompts.h"

#include <QAbstractButton>
#include <QDate>
#include <QDateTime>

#include <csignal>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace
{

// The device's statuses while something runs on it.
constexpr int DigitalCommandMode = 2;
constexpr int SignatureInProgress = 5;
constexpr int StrokeCalibrationMode = 24;
constexpr int CommandLoopCalibrationMode = 25;
constexpr int PressureCalibrationMode = 26;
// Every status a run can leave on lists here, so that after the close the test checks that none of
// them is still active, whichever page ran.
constexpr int RunStatuses[] = { DigitalCommandMode, SignatureInProgress, StrokeCalibrationMode,
    CommandLoopCalibrationMode, PressureCalibrationMode };

// The question is matched by this exact text: answerMessage is given it so that the queued Yes
// applies to each page's movement question.
const QString Movement
    = QStringLiteral("The following procedure will cause closure member movement. Do you wish to continue?");

// One value for each way closeBy can end the program; each one is a column of the parameter table.
enum class Way { Window, Terminate, Interrupt };

class ClosingEndsRuns : public AppFrameTest
{
protected:
    // Picks the page's item in the navigation tree, as a user would; the page codes are the tree's
    // own and are used as given.
    void select(int pageCode) { tree().SelectItem(tree().itemForCode(pageCode)); }
    static void click(FormPage& on, int button) { on.controlAs<QAbstractButton>(button)->click(); }

    // Selects the page and returns it as Page. Unlike the movement-question test, no clock time
    // passes between the selection and the return.
    template <class Page> Page& shown(int pageCode)
    {
        select(pageCode);
        return page<Page>();
    }

    // The signal cases process events after raising, so that whatever the program does in response
    // has run before the test checks the window and the requests; frame().close() is called
    // directly.
    void closeBy(Way way)
    {
        switch (way) {
        case Way::Window:
            frame().close();
            break;
        case Way::Terminate:
            std::raise(SIGTERM);
            processEvents();
            break;
        case Way::Interrupt:
            std::raise(SIGINT);
            processEvents();
            break;
        }
    }
};

// One page mid-run: how it gets there, the status the device shows while it
// runs, and the page's stop as the device receives it.
struct RunningPage {
    const char* name;
    // Brings the page from its selection to mid-run: it fills the edits, queues any Yes, presses
    // Start and advances the clock into the run.
    std::function<void()> run;
    // The status the device must show once run returns, asserted before the program is closed.
    int runStatus;
    // The command whose requests framesOf collects after the close.
    uint8_t stopCommand;
    QStringList stopFrames; // whole requests, or (with `prefixOnly`) their first bytes
    // When true, only the leading bytes of each request are compared, as many as the row's frames
    // have.
    bool prefixOnly = false;
};

class ClosingEndsRunsTable : public ClosingEndsRuns
{
protected:
    // The page's stop requests, cut to the length the row gives them.
    QStringList stopSent(const RunningPage& running, const char* path)
    {
        // Only as many frames as the row lists are cut; any extra request stays whole, so an extra
        // stop still makes the comparison with stopFrames fail.
        QStringList frames = framesOf(running.stopCommand, path);
        if (running.prefixOnly) {
            for (qsizetype k = 0; k < frames.size() && k < running.stopFrames.size(); ++k)
                frames[k].truncate(running.stopFrames[k].size());
        }
        return frames;
    }

    std::vector<RunningPage> runningPages()
    {
        // The rows are built on each call, and their lambdas capture this, so they run on the
        // fixture that built them.
        return {
            { "ramp",
                [this] {
                    auto& ramp = shown<CRampTest>(41);
                    ramp.setWindowText(CRampTest::StartEdit, QStringLiteral("15"));
                    ramp.setWindowText(CRampTest::StopEdit, QStringLiteral("85"));
                    ramp.setWindowText(CRampTest::HoldEdit, QStringLiteral("3"));
                    ramp.setWindowText(CRampTest::DurationEdit, QStringLiteral("40"));
                    // The box is set straight to unchecked rather than clicked, so the row does
                    // not depend on its state when the page was shown.
                    ramp.controlAs<QAbstractButton>(CRampTest::BidirectionalBox)->setChecked(false);
                    // The answer is queued before Start because the question is asked inside the
                    // click.
                    prompts().answerMessage(Prompts::IdYes, Movement);
                    click(ramp, CRampTest::StartButton);
                    // The clock moves 10000 into the run, so the ramp is under way when the
                    // program closes.
                    clock().advance(10000);
                },
                SignatureInProgress, 233,
                { QStringLiteral("E9 14 00 0F 41 70 00 00 42 AA 00 00 00 00 00 00 40 40 00 00 00 00") } },
            { "partial stroke",
                [this] {
                    auto& pst = shown<CPartialStrokeTest>(46);
                    pst.setWindowText(CPartialStrokeTest::StartEdit, QStringLiteral("85"));
                    pst.setWindowText(CPartialStrokeTest::StopEdit, QStringLiteral("70"));
                    pst.setWindowText(CPartialStrokeTest::TimeToTargetEdit, QStringLiteral("1"));
                    pst.setWindowText(CPartialStrokeTest::DurationEdit, QStringLiteral("7"));
                    prompts().answerMessage(Prompts::IdYes, Movement);
                    click(pst, CPartialStrokeTest::StartButton);
                    clock().advance(3000);
                },
                SignatureInProgress, 233, { QStringLiteral("E9 14 00 0F 42 AA 00 00 42 8C 00 00") }, true },
            { "step",
                [this] {
                    auto& step = shown<CStepTest>(42);
                    step.setWindowText(CStepTest::StartEdit, QStringLiteral("20"));
                    step.setWindowText(CStepTest::StopEdit, QStringLiteral("40"));
                    step.setWindowText(CStepTest::HoldEdit, QStringLiteral("6"));
                    prompts().answerMessage(Prompts::IdYes, Movement);
                    click(step, CStepTest::StartButton);
                    clock().advance(2000);
                },
                SignatureInProgress, 201,
                { QStringLiteral("C9 0A EE 00 8E 07 D0 FE 00 00 00 00"),
                    QStringLiteral("C9 0A EE 00 8F 0F A0 FE 00 00 00 00"),
                    QStringLiteral("C9 0A 92 00 F6 00 00 FE 00 00 00 00") } },
            { "HDRL",
                [this] {
                    auto& hdrl = shown<CHDRLTest>(43);
                    prompts().answerMessage(Prompts::IdYes, Movement);
                    click(hdrl, CHDRLTest::StartButton);
                    clock().advance(3 * 6000 + 500);
                },
                DigitalCommandMode, 203, { QStringLiteral("CB 03 00 13 88") } },
            { "actuator calibration",
                [this] {
                    // This page is reached through ReplaceView, not the tree. Because ASSERT_NE
                    // returns only from the lambda, a null page ends run early, and the status
                    // assertion after it then fails.
                    FormPage* shown = app().ReplaceView("CCalib_Actuator");
                    ASSERT_NE(shown, nullptr);
                    shown->ActivatePage();
                    auto& actuator = page<CCalib_Actuator>();
                    actuator.setWindowText(CCalib_Actuator::InitialsEdit, QStringLiteral("XYZ"));
                    prompts().answerMessage(Prompts::IdYes, Movement);
                    click(actuator, CCalib_Actuator::StartButton);
                    clock().advance(5000);
                },
                PressureCalibrationMode, 225, { QStringLiteral("E1 0F 33") }, true },
            { "stroke calibration",
                [this] {
                    auto& stroke = shown<CCalibrationStroke>(52);
                    stroke.setWindowText(CCalibrationStroke::InitialsEdit, QStringLiteral("XYZ"));
                    prompts().answerMessage(Prompts::IdYes, Movement);
                    click(stroke, CCalibrationStroke::StartButton);
                    clock().advance(5000);
                },
                StrokeCalibrationMode, 225, { QStringLiteral("E1 0F 33") }, true },
            { "analog input wizard",
                [this] {
                    auto& start = shown<CCalibrationAnalogIn>(53);
                    // Next on the first page leads to CCalibrationAnalogIn1, whose Next starts the
                    // run; this row answers no movement question.
                    click(start, CCalibrationAnalogIn::NextButton);
                    click(page<CCalibrationAnalogIn1>(), CCalibrationAnalogIn1::NextButton);
                    clock().advance(1000);
                },
                CommandLoopCalibrationMode, 227, { QStringLiteral("E3 0F 33") }, true },
        };
    }
};

// The ways of closing, and the pages of the table by name, each a row.
struct ClosingWay {
    const char* name;
    Way way;
};
// Each entry gives a row its name for closingName and the way closeBy uses.
const ClosingWay ClosingWays[]
    = { { "window", Way::Window }, { "SIGTERM", Way::Terminate }, { "SIGINT", Way::Interrupt } };
// Must list runningPages' names in the same order; runningPage checks this on every call.
const char* const RunningPageNames[]
    = { "ramp", "partial stroke", "step", "HDRL", "actuator calibration", "stroke calibration", "analog input wizard" };

class ClosingEndsRunsOfEachPage : public ClosingEndsRunsTable,
                                  public ::testing::WithParamInterface<std::tuple<const char*, const char*, ClosingWay>>
{
protected:
    // The table's page of that name; every page of the table is a row.
    RunningPage runningPage(const char* name)
    {
        // The table is rebuilt for each test, and its names are compared in order with
        // RunningPageNames, so a page added to one list and not the other fails every row.
        const std::vector<RunningPage> pages = runningPages();
        std::vector<std::string> names;
        for (const RunningPage& page : pages)
            names.push_back(page.name);
        EXPECT_EQ(names, std::vector<std::string>(std::begin(RunningPageNames), std::end(RunningPageNames)));
        for (const RunningPage& page : pages)
            if (std::string_view(page.name) == name)
                return page;
        // On an unknown name a failure is recorded and the first page is returned, so the test
        // goes on instead of reading past the list.
        ADD_FAILURE() << "no page " << name;
        return pages.front();
    }
};

TEST_P(ClosingEndsRunsOfEachPage, EachWayOfClosingSendsTheShownPagesStopAndTheValveFollowsTheLoopAgain)
{
    const char* path = std::get<0>(GetParam());
    // The reference is bound to the returned copy, whose lifetime the reference extends to the end
    // of the test.
    const RunningPage& running = runningPage(std::get<1>(GetParam()));
    const auto& [wayName, way] = std::get<2>(GetParam());
    SCOPED_TRACE(std::string(path) + ", " + running.name + ", " + wayName);
    // The clock starts at a fixed local time, so every row runs from the same moment.
    clock().setLocalStart(QDateTime(QDate(2031, 2, 3), QTime(9, 41)));
    start({ QStringLiteral("/d") + QString::fromLatin1(path) });
    clock().advance(2000);
    device(path).setAnalogCommand(30.0);
    clock().advance(30000);
    running.run();
    ASSERT_TRUE(device(path).statusActive(running.runStatus)) << "the run is on when the program closes";
    // Cleared once the run is on, so that framesOf sees only the requests sent by the close.
    device(path).clearRequests();

    closeBy(way);
    EXPECT_FALSE(frame().isVisible());
    // Sent as the window closed, before the link goes with the program.
    EXPECT_EQ(stopSent(running, path), running.stopFrames);
    // The device's run has ended, and the valve follows the loop again.
    clock().advance(15000);
    for (int status : RunStatuses)
        EXPECT_FALSE(device(path).statusActive(status)) << "status " << status;
    // A tolerance of 1.5 % of travel around the loop command of 30 %.
    EXPECT_NEAR(device(path).valve().positionPercent(), 30.0, 1.5);
    // Checked again after 15000 more: the same frames, so the stop was sent only once.
    EXPECT_EQ(stopSent(running, path), running.stopFrames) << "once";
}

std::string closingName(const ::testing::TestParamInfo<std::tuple<const char*, const char*, ClosingWay>>& info)
{
    const auto& [path, page, way] = info.param;
    // The model, page and way make up each test's name, which is passed through rowName.
    return rowName(modelOf(path) + " " + page + " " + way.name);
}

// Two devices × seven pages × three ways gives 42 tests.
INSTANTIATE_TEST_SUITE_P(BothModels, ClosingEndsRunsOfEachPage,
    ::testing::Combine(::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"), ::testing::ValuesIn(RunningPageNames),
        ::testing::ValuesIn(ClosingWays)),
    closingName);

} // namespace
