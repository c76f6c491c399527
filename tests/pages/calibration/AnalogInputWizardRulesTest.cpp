// The wizard's decisions without its widgets: the state texts per page, the
// flag colours, the initials and the texts it shows and sends.
#include "calibration/AnalogInputWizardRules.h"

#include "IndicatorColours.h"

#include <gtest/gtest.h>

using namespace AnalogInputWizardRules;
using namespace IndicatorColour;

// Each row is one page with one device state, checked against the text and colour it should get.
// State 0 reads "Ready" on any page. States 3 and 8 are errors on the start page but progress on
// the later steps. State 11 asks for 0 % once the 4 mA mark is set (Step1 row), or on Steps 3 and
// 5 without it. States outside the table (1, 51, 255) fall to the red error text.
TEST(AnalogInputWizardRules, StateTextsAndColoursFollowThePage)
{
    const struct {
        WizardPage page;
        uint8_t state;
        bool fourMilliampSet;
        const char* text;
        uint32_t colour;
    } cases[] = {
        { WizardPage::Start, 0, false, "Ready", Green },
        { WizardPage::Step5, 0, false, "Ready", Green },
        { WizardPage::Start, 3, false, "Loop calibration error...", Red },
        { WizardPage::Step1, 3, false, "Initializing calibration...", Green },
        { WizardPage::Step2, 3, false, "Reference point set...", Green },
        { WizardPage::Step5, 3, false, "Reference point set...", Green },
        { WizardPage::Start, 8, false, "Loop calibration error...", Red },
        { WizardPage::Step1, 8, false, "Loop calibration error...", Red },
        { WizardPage::Step2, 8, false, "Setting reference point...", Green },
        { WizardPage::Step4, 8, false, "Setting reference point...", Green },
        { WizardPage::Start, 11, false, "Waiting to set 4mA...", Yellow },
        { WizardPage::Step2, 11, false, "Waiting to set 4mA...", Yellow },
        { WizardPage::Step1, 11, true, "Waiting to set 0%...", Yellow },
        { WizardPage::Step3, 11, false, "Waiting to set 0%...", Yellow },
        { WizardPage::Step5, 11, false, "Waiting to set 0%...", Yellow },
        { WizardPage::Start, 12, false, "Waiting to set 100%...", Yellow },
        { WizardPage::Step4, 13, false, "Waiting to set previous command...", Yellow },
        { WizardPage::Step5, 14, false, "Saving final values...", Yellow },
        { WizardPage::Step3, 1, false, "Loop calibration error...", Red },
        { WizardPage::Step3, 51, false, "Loop calibration error...", Red },
        { WizardPage::Step3, 255, false, "Loop calibration error...", Red },
    };
    // ASSERT before dereferencing, so an empty optional stops the test instead of being read.
    // Every message carries page and state so a failing row can be found.
    for (const auto& c : cases) {
        const auto shown = loopStateDisplay(c.page, c.state, c.fourMilliampSet);
        ASSERT_TRUE(shown.has_value()) << int(c.page) << " " << int(c.state);
        EXPECT_EQ(shown->text.toStdString(), c.text) << int(c.page) << " " << int(c.state);
        EXPECT_EQ(shown->colour, c.colour) << int(c.page) << " " << int(c.state);
    }
    // A kept state-12 text leaves the indicator as it is; other states are shown.
    EXPECT_FALSE(loopStateDisplay(WizardPage::Step4, 12, false, true).has_value());
    EXPECT_TRUE(loopStateDisplay(WizardPage::Step4, 13, false, true).has_value());
}

// The rows show how the three low bits map to flags: bit 2 marks 0 %, bit 1 marks 100 %, and bit 0
// marks the range. So 0x05 (bits 0 and 2) gives Red, Green, Red, and 0x06 (bits 1 and 2) gives
// Red, Red, Green.
TEST(AnalogInputWizardRules, FlagBitsOfHistoryByteEight)
{
    const struct {
        uint8_t byte8;
        uint32_t colours[3]; // 0 %, 100 %, range
    } cases[] = {
        { 0x00, { Green, Green, Green } }, { 0x05, { Red, Green, Red } }, { 0x06, { Red, Red, Green } },
        { 0xF8, { Green, Green, Green } }, // the other bits belong to other statuses
    };
    for (const auto& c : cases)
        for (int flag = 0; flag < 3; ++flag)
            EXPECT_EQ(flagColour(c.byte8, flag), c.colours[flag]) << int(c.byte8) << " flag " << flag;
}

// Initials must be exactly three characters, and three blanks are refused. Dates are MM/dd/yyyy
// with zero padding. The initials come from fixed positions after the date's ten characters, so a
// bare date yields an empty string.
TEST(AnalogInputWizardRules, TextsShownAndSent)
{
    EXPECT_TRUE(initialsAcceptable(QStringLiteral("KLM")));
    for (const char* refused : { "", "KL", "KLMN", "   " })
        EXPECT_FALSE(initialsAcceptable(QString::fromLatin1(refused))) << refused;
    EXPECT_EQ(dateText(QDate(2029, 1, 5)), QStringLiteral("01/05/2029"));
    EXPECT_EQ(loopCalText(QStringLiteral("11/30/2029"), QStringLiteral("KLM")), QStringLiteral("11/30/2029 KLM"));
    EXPECT_EQ(lastCalibrationDate(QStringLiteral("05/05/2024 ABC")), QStringLiteral("05/05/2024"));
    EXPECT_EQ(lastCalibrationInitials(QStringLiteral("05/05/2024 ABC")), QStringLiteral("ABC"));
    EXPECT_EQ(lastCalibrationInitials(QStringLiteral("05/05/2024")), QString()) << "by place, never the date's end";
    // The word is taken as signed hundredths of a percent with trailing zeros dropped. For
    // example, uint16_t(-150) gives -1.5 % and 10000 gives 100 %.
    const struct {
        uint16_t word;
        const char* text;
    } percents[] = { { 3725, "37.25 %" }, { uint16_t(-150), "-1.5 %" }, { 4550, "45.5 %" }, { 10000, "100 %" } };
    for (const auto& p : percents)
        EXPECT_EQ(percentText(commandPercent(p.word)).toStdString(), p.text);
}

// The rows show the order of decision. An Unread answer gives OutcomeUnread whatever byte 8 holds.
// StillOpen gives NotFinished. Taken with no byte gives NotConfirmed. Taken with bit 0 set (0x01,
// 0x07) gives RangeTooSmall. Any other Taken gives Completed, which is why 0x06 and 0xF8 still
// complete.
TEST(AnalogInputWizardRules, AFinishCompletesOnlyWhenTakenWithoutTheRangeTooSmallFlagAndIsUnreadWithoutAnAnswer)
{
    using A = FinishAnswer;
    const struct {
        A answer;
        std::optional<uint8_t> byte8; // nothing: the read-back got no whole reply
        LoopPass pass;
        const char* state;
    } cases[] = {
        { A::Taken, 0x00, LoopPass::Completed, "Calibration completed" },
        { A::Taken, 0x06, LoopPass::Completed, "Calibration completed" }, // out of range, but a range it takes
        { A::Taken, 0xF8, LoopPass::Completed, "Calibration completed" },
        { A::Taken, 0x01, LoopPass::RangeTooSmall, "Calibration not completed: range too small" },
        { A::Taken, 0x07, LoopPass::RangeTooSmall, "Calibration not completed: range too small" },
        { A::StillOpen, 0x00, LoopPass::NotFinished, "Calibration not completed: not finished" },
        { A::StillOpen, 0x01, LoopPass::NotFinished, "Calibration not completed: not finished" },
        { A::Taken, std::nullopt, LoopPass::NotConfirmed, "Calibration not completed: not confirmed by device" },
        { A::StillOpen, std::nullopt, LoopPass::NotFinished, "Calibration not completed: not finished" },
        // Nothing answered claims neither an end nor a refusal, whatever the flags say.
        { A::Unread, 0x00, LoopPass::OutcomeUnread, "Outcome not read: calibration unknown" },
        { A::Unread, 0x01, LoopPass::OutcomeUnread, "Outcome not read: calibration unknown" },
        { A::Unread, std::nullopt, LoopPass::OutcomeUnread, "Outcome not read: calibration unknown" },
    };
    for (const auto& c : cases) {
        // Labels each row with the answer's number and either byte 8 in decimal or "no reply".
        SCOPED_TRACE(std::to_string(int(c.answer)) + " " + (c.byte8 ? std::to_string(*c.byte8) : "no reply"));
        EXPECT_EQ(finishOutcome(c.answer, c.byte8), c.pass);
        EXPECT_EQ(passStateText(c.pass).toStdString(), c.state);
    }
    // The display for an unread outcome is yellow, not the red of a refusal or the green of a
    // completion.
    EXPECT_EQ(unreadFinishDisplay().text.toStdString(), "Outcome not read: calibration unknown");
    EXPECT_EQ(unreadFinishDisplay().colour, IndicatorColour::Yellow);
}

// countSpan is the absolute difference of the two counts. With 6400 and 32000 it gives 25600 in
// either order.
TEST(AnalogInputWizardRules, CountsOfAPassNotCompletedAreNamedAsTheDevicesAndTheRangeIsTheSpan)
{
    // The span either way round: a reversed loop (100 % at the lower current) spans as many counts.
    EXPECT_EQ(countSpan(6400, 32000), 25600);
    EXPECT_EQ(countSpan(32000, 6400), 25600);
    // The full 16-bit range gives 65535 both ways round, so the difference neither wraps nor goes
    // negative.
    EXPECT_EQ(countSpan(0, 65535), 65535);
    EXPECT_EQ(countSpan(65535, 0), 65535);
    EXPECT_EQ(countSpan(17600, 17600), 0);
    // Only a Completed pass prints the bare count. Every other pass appends " (held by device)",
    // since the device kept its old values.
    EXPECT_EQ(reportCountText(6400, LoopPass::Completed), QStringLiteral("6400"));
    EXPECT_EQ(reportCountText(6400, LoopPass::NotFinished), QStringLiteral("6400 (held by device)"));
    EXPECT_EQ(reportCountText(25600, LoopPass::RangeTooSmall), QStringLiteral("25600 (held by device)"));
}

// A missing count prints "No reply from device" whatever the pass, and the held-by-device suffix
// is never added to it. Zero is an answered count and prints as "0".
TEST(AnalogInputWizardRules, ACountTheDeviceDidNotAnswerIsPrintedAsNoneWhateverThePass)
{
    const struct {
        std::optional<int> count;
        LoopPass pass;
        const char* text;
    } cases[] = {
        { std::nullopt, LoopPass::Completed, "No reply from device" },
        { std::nullopt, LoopPass::NotConfirmed, "No reply from device" },
        { std::nullopt, LoopPass::RangeTooSmall, "No reply from device" },
        { 0, LoopPass::Completed, "0" },
        { 6400, LoopPass::NotConfirmed, "6400 (held by device)" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(reportCountText(c.count, c.pass).toStdString(), c.text);
    }
    // A count the device keeps whatever the pass: plain when answered, none when not.
    EXPECT_EQ(keptCountText(7200), QStringLiteral("7200"));
    EXPECT_EQ(keptCountText(0), QStringLiteral("0"));
    EXPECT_EQ(keptCountText(std::nullopt), QStringLiteral("No reply from device"));
}
