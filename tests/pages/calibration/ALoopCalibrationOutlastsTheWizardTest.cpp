// The loop calibration the wizard put the device in is the program's to
// keep until the device says it ended: left with its abort unheard, every
// page's strip says the valve may not follow the loop signal, Analog Input
// shown again offers only Abort and sends it until the device answers, and
// closing sends it and asks before the window closes, the one box then.
#include "AnalogInputWizardTest.h"
#include "ModeEndTest.h"
#include "RowName.h"

#include "ui/Prompts.h"

#include <tuple>

namespace
{

using Start = CCalibrationAnalogIn;
using Step1 = CCalibrationAnalogIn1;
using Step2 = CCalibrationAnalogIn2;

const QString LoopNotice = QStringLiteral("The device may still be in its loop calibration: the valve may not follow "
                                          "the loop signal. Open Analog Input to end it.");
constexpr int LoopCalibrationStatus = 25;

enum class Leave { Tree, Closing, ClosedYes, Previous };
struct Leaving {
    const char* name;
    Leave how;
};
const Leaving Leavings[] = {
    { "left by the tree", Leave::Tree },
    { "left by closing", Leave::Closing },
    { "stepped back", Leave::Previous },
};
// Closing answered Yes: the window goes, the device left as the question said.
const Leaving ClosedAnsweringYes = { "closed answering Yes", Leave::ClosedYes };

class LoopCalibrationOutlastsTheWizard : public ModeEndTest<AnalogInputWizardTest>,
                                         public ::testing::WithParamInterface<std::tuple<const char*, Fate, Leaving>>
{
protected:
    static constexpr int DashboardCode = 1;

    void intoThePass(const char* path)
    {
        startOn(path);
        select(AnalogInputCode);
        click(step(0), Start::NextButton);
        click(step(1), Step1::NextButton);
        clock().advance(2000);
        ASSERT_TRUE(device(path).statusActive(LoopCalibrationStatus));
        device(path).clearRequests();
    }
    int abortsSent(const char* path)
    {
        int count = 0;
        for (int code : loopCodes(path))
            count += code == AnalogInputWizardPage::AbortCode ? 1 : 0;
        return count;
    }
};

std::string loopRowName(const ::testing::TestParamInfo<LoopCalibrationOutlastsTheWizard::ParamType>& info)
{
    return rowName(modelOf(std::get<0>(info.param)) + " abort " + std::get<1>(info.param).name + " "
        + std::get<2>(info.param).name);
}

TEST_P(LoopCalibrationOutlastsTheWizard, StandsUntilTheDeviceSaysItEndedAndAnalogInputEndsIt)
{
    const auto& [path, f, l] = GetParam();
    intoThePass(path);
    aimAtTheEnd(device(path), 227, f.fate);
    const bool unheard = f.fate == EndFate::NeverHeard;
    // The abort not taken is told as the wizard is left; closing, the
    // question is the one box.
    if (unheard && l.how != Leave::Closing && l.how != Leave::ClosedYes)
        prompts().answerMessage(Prompts::IdOk);
    switch (l.how) {
    case Leave::Tree:
        select(DashboardCode);
        break;
    case Leave::Closing:
        if (unheard)
            prompts().answerMessage(Prompts::IdNo, closeQuestion(LoopNotice));
        frame().close();
        EXPECT_EQ(frame().isVisible(), unheard);
        break;
    case Leave::ClosedYes:
        prompts().answerMessage(Prompts::IdYes, closeQuestion(LoopNotice));
        frame().close();
        EXPECT_FALSE(frame().isVisible());
        break;
    case Leave::Previous:
        click(step(2), Step2::PreviousButton);
        EXPECT_EQ(shownPage(), &step(1));
        break;
    }
    EXPECT_EQ(prompts().pendingAnswers(), 0);
    EXPECT_EQ(device(path).statusActive(LoopCalibrationStatus), unheard);
    if (!unheard) {
        EXPECT_EQ(abortsSent(path), 1);
        if (l.how != Leave::Closing)
            EXPECT_EQ(shownNotice(), QString());
        return;
    }
    // The wizard tries twice as it is left; closing tries once more.
    const bool closed = l.how == Leave::Closing || l.how == Leave::ClosedYes;
    EXPECT_EQ(abortsSent(path), closed ? 3 : 2);
    if (l.how == Leave::ClosedYes)
        return;
    if (l.how == Leave::Closing) {
        // The window stays, the wizard's step as it was, the device still
        // calibrating its loop.
        EXPECT_EQ(shownPage(), &step(2));
    } else {
        EXPECT_EQ(shownNotice(), LoopNotice);
    }

    // Analog Input shown while the device still hears nothing: only Abort,
    // the device's state shown, and the abort again on its timer.
    select(DashboardCode);
    select(AnalogInputCode);
    Start& start = static_cast<Start&>(step(0));
    EXPECT_EQ(shownPage(), &start);
    EXPECT_TRUE(enabled(start, Start::AbortButton));
    EXPECT_FALSE(enabled(start, Start::NextButton));
    EXPECT_EQ(start.modeNotice(), LoopNotice);
    const int shown = abortsSent(path);
    clock().advance(3000);
    EXPECT_EQ(abortsSent(path), shown + 1) << "the abort goes again until answered";
    EXPECT_FALSE(enabled(start, Start::NextButton));

    SimTestHooks::faults(device(path)).clear();
    clock().advance(3000);
    EXPECT_FALSE(device(path).statusActive(LoopCalibrationStatus));
    EXPECT_TRUE(enabled(start, Start::NextButton));
    EXPECT_FALSE(!start.control(Start::AbortButton)->isHidden());
    EXPECT_EQ(start.modeNotice(), QString());
    EXPECT_EQ(start.stateIndicator()->value(), QStringLiteral("Ready")) << "the device's state, not the abort's echo";
    const int ended = abortsSent(path);
    clock().advance(30000);
    EXPECT_EQ(abortsSent(path), ended) << "nothing more once the device answered";
    select(DashboardCode);
    EXPECT_EQ(shownNotice(), QString());
    EXPECT_EQ(prompts().pendingAnswers(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothModels, LoopCalibrationOutlastsTheWizard,
    ::testing::Combine(::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"), ::testing::ValuesIn(EndFates),
        ::testing::ValuesIn(Leavings)),
    loopRowName);

INSTANTIATE_TEST_SUITE_P(BothModelsClosedAnsweringYes, LoopCalibrationOutlastsTheWizard,
    ::testing::Combine(::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"), ::testing::Values(EndFates[0]),
        ::testing::Values(ClosedAnsweringYes)),
    loopRowName);

class LoopCalibrationFound : public AnalogInputWizardTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(LoopCalibrationFound, AStartPageThatFindsTheDeviceCalibratingOffersAbortNotNext)
{
    // The device reads as calibrating its loop (another master's pass, or
    // one this program lost track of): Analog Input offers its Abort, and
    // Next once the device is out of it.
    const char* path = GetParam();
    startOn(path);
    // Calibrating as the page is shown and as Abort reads it again first.
    scriptData(226, QByteArray(1, char(11)) + QByteArray(14, ' '), 2, path);
    device(path).clearRequests();
    select(AnalogInputCode);
    Start& start = static_cast<Start&>(step(0));
    EXPECT_TRUE(enabled(start, Start::AbortButton)) << joined(sent(path));
    EXPECT_FALSE(enabled(start, Start::NextButton));
    EXPECT_TRUE(loopCodes(path).empty()) << "nothing the user did not ask for";
    click(start, Start::AbortButton);
    EXPECT_TRUE(enabled(start, Start::NextButton));
    EXPECT_FALSE(!start.control(Start::AbortButton)->isHidden());
    EXPECT_EQ(start.stateIndicator()->value(), QStringLiteral("Ready")) << "the device's state, not the abort's echo";
}

INSTANTIATE_TEST_SUITE_P(BothModels, LoopCalibrationFound, ::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"),
    [](const ::testing::TestParamInfo<const char*>& info) { return rowName(modelOf(info.param)); });

} // namespace
