// A loop calibration Analog Input finds the device in, one this program did
// not begin (a pass made at the device, another master's), is the user's to
// end: the start page offers Abort for it, and leaving the page sends nothing.
// One the program began and left unanswered is still ended on leaving.
#include "AnalogInputWizardTest.h"
#include "RowName.h"
#include "SimTestHooks.h"
#include "StripPage.h"

namespace
{

using Start = CCalibrationAnalogIn;
constexpr int LoopCalibrationStatus = 25;
constexpr int DashboardCode = 1;

class LoopCalibrationFoundOnShowing : public AnalogInputWizardTest, public ::testing::WithParamInterface<const char*>
{
protected:
    // Another master puts the device in its loop calibration (code 3).
    void anotherMasterStartsAPass(const char* path)
    {
        device(path).respond(227, QByteArray(1, char(3)) + QByteArray(14, ' '));
        ASSERT_TRUE(device(path).statusActive(LoopCalibrationStatus));
        device(path).clearRequests();
    }
    QString shownNotice()
    {
        auto* strip = qobject_cast<StripPage*>(app().shownPage());
        return strip ? strip->modeNotice() : QStringLiteral("(no strip)");
    }
};

TEST_P(LoopCalibrationFoundOnShowing, LeavingSendsNothingForItAndAbortPressedEndsIt)
{
    const char* path = GetParam();
    startOn(path);
    anotherMasterStartsAPass(path);
    select(AnalogInputCode);
    Start& start = static_cast<Start&>(step(0));
    EXPECT_TRUE(enabled(start, Start::AbortButton));
    EXPECT_FALSE(enabled(start, Start::NextButton));
    clock().advance(10000);
    select(DashboardCode);
    EXPECT_TRUE(loopCodes(path).empty()) << joined(sent(path));
    EXPECT_TRUE(device(path).statusActive(LoopCalibrationStatus)) << "the pass goes on at the device";
    EXPECT_EQ(shownNotice(), QString()) << "not a mode this program put the device in";

    select(AnalogInputCode);
    EXPECT_TRUE(enabled(start, Start::AbortButton));
    click(start, Start::AbortButton);
    EXPECT_EQ(loopCodes(path), std::vector<int> { AnalogInputWizardPage::AbortCode });
    EXPECT_FALSE(device(path).statusActive(LoopCalibrationStatus));
    EXPECT_TRUE(enabled(start, Start::NextButton));
    select(DashboardCode);
    EXPECT_EQ(loopCodes(path), std::vector<int> { AnalogInputWizardPage::AbortCode }) << "nothing more as it is left";
    EXPECT_EQ(prompts().pendingAnswers(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothModels, LoopCalibrationFoundOnShowing,
    ::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"),
    [](const ::testing::TestParamInfo<const char*>& info) { return rowName(modelOf(info.param)); });

} // namespace
