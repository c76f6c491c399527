// What the diagnostics hub decides from numbers alone: which parameter values
// it accepts, the texts its activation shows for the device's settings, the
// time to target word a run stores, which ticked test runs next, and when a
// run may start.
#include "diagnostics/DiagnosticsHubRules.h"

#include "PageHelpers.h"

#include "automation/NumberText.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace
{
using namespace DiagnosticsHubRules;
using P = Parameter;

// Each row sits at or just past an end of its parameter's range, so an off-by-one bound fails
// here. For example, RampHold passes at 2 and 30 but fails at 1 and 31, and Settling passes at
// 2147483 but fails at 2147483.01 and at 1e300.
TEST(DiagnosticsHubRules, EachParameterTakesItsRangeWithBothEnds)
{
    // Infinity and NaN must both be refused, even for Settling, whose upper end is large. NaN
    // compares false against any bound, so it must be refused on its own terms rather than by a
    // range check.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        Parameter parameter;
        double value;
        bool valid;
    } cases[] = {
        { P::RampStart, -5.0, true },
        { P::RampStart, -5.5, false },
        { P::RampStop, 105.0, true },
        { P::RampStop, 105.01, false },
        { P::StepStart, 0.0, true },
        { P::PstStop, nan, false },
        { P::RampHold, 1.0, false },
        { P::RampHold, 2.0, true },
        { P::RampHold, 30.0, true },
        { P::RampHold, 31.0, false },
        { P::RampDuration, 1.0, true },
        { P::RampDuration, 0.0, false },
        { P::RampDuration, 300.0, true },
        { P::RampDuration, 301.0, false },
        { P::StepHold, 1.99, false },
        { P::StepHold, 300.0, true },
        { P::PstTimeToTarget, 0.0, true },
        { P::PstTimeToTarget, 655.0, true },
        { P::PstTimeToTarget, 655.5, false },
        { P::PstDuration, 1.0, false },
        { P::PstDuration, 2.0, true },
        { P::Settling, 5.9, false },
        { P::Settling, 6.0, true },
        { P::Settling, 2147483.0, true },
        { P::Settling, 2147483.01, false },
        { P::Settling, 1e300, false },
        { P::Settling, inf, false },
        { P::Settling, nan, false },
    };
    // The streamed parameter index and value name the failing row, since one test covers the whole
    // table.
    for (const auto& c : cases)
        EXPECT_EQ(valid(c.parameter, c.value), c.valid) << int(c.parameter) << " " << c.value;
}

// Each hint is compared whole. Only PstTimeToTarget names a step (0.01), only PstDuration asks for
// whole numbers, and the Settling hint keeps its own wording.
TEST(DiagnosticsHubRules, EachHintNamesTheRangeAndTheStepItsParameterTakes)
{
    const struct {
        Parameter parameter;
        const char* hint;
    } cases[] = {
        { P::RampStart, "Please enter values between -5 and 105" },
        { P::RampStop, "Please enter values between -5 and 105" },
        { P::RampHold, "Please enter values between 2 and 30" },
        { P::RampDuration, "Please enter values between 1 and 300" },
        { P::StepStart, "Please enter values between -5 and 105" },
        { P::StepStop, "Please enter values between -5 and 105" },
        { P::StepHold, "Please enter values between 2 and 300" },
        { P::PstStart, "Please enter values between -5 and 105" },
        { P::PstStop, "Please enter values between -5 and 105" },
        { P::PstTimeToTarget, "Please enter values between 0 and 655 in steps of 0.01" },
        { P::PstDuration, "Please enter whole numbers between 2 and 655" },
        { P::Settling, "Please Enter the value between 6 and 2147483" },
    };
    // The table must hold one row per parameter, so adding a parameter without a hint row stops
    // the build instead of leaving its hint unchecked.
    static_assert(std::size(cases) == ParameterCount);
    for (const auto& c : cases)
        EXPECT_EQ(rule(c.parameter).hint, QString::fromLatin1(c.hint)) << int(c.parameter);
}

TEST(DiagnosticsHubRules, ActivationShowsTheDeviceSettingsAsShortTexts)
{
    // The rows show how the four floats are used. The first feeds every Start, the second every
    // Stop, the third the ramp duration, and the fourth the step hold, the PST duration and the
    // ramp hold. The word 599 is the PST time to target in hundredths.
    const SignatureSettings stored { { 12.5f, 87.5f, 1.5f, 0.5f }, 599 };
    const struct {
        Parameter parameter;
        const char* text;
    } cases[] = {
        { P::RampStart, "12.5" },
        { P::StepStart, "12.5" },
        { P::PstStart, "12.5" },
        { P::RampStop, "87.5" },
        { P::StepStop, "87.5" },
        { P::PstStop, "87.5" },
        { P::RampHold, "2" }, // raised to the least hold the ramp takes
        { P::RampDuration, "2" }, // raised to 2
        { P::StepHold, "0.5" },
        { P::PstDuration, "0.5" },
        { P::PstTimeToTarget, "5.99" },
    };
    // value_or turns a missing text into "none", which no row expects, so an unexpectedly absent
    // text fails with a readable value.
    for (const auto& c : cases)
        EXPECT_EQ(activationText(c.parameter, stored).value_or(QStringLiteral("none")), QString::fromLatin1(c.text))
            << int(c.parameter);
    // Settling is the one parameter activation leaves alone: it gets no text at all.
    EXPECT_FALSE(activationText(P::Settling, stored).has_value()) << "the settling time keeps its text";

    // With ramp duration 1.5 and hold 0.5, the earlier rows show 2, raised to the least each
    // takes. Step hold and PST duration show 0.5 unchanged. Here 45 and 12 lie inside the ranges
    // and show as given, and the word 1200 shows as "12" with no trailing zeros.
    const SignatureSettings large { { 20.0f, 60.0f, 45.0f, 12.0f }, 1200 };
    EXPECT_EQ(activationText(P::RampHold, large), QStringLiteral("12"));
    EXPECT_EQ(activationText(P::RampDuration, large), QStringLiteral("45"));
    EXPECT_EQ(activationText(P::PstTimeToTarget, large), QStringLiteral("12"));
    // The largest word, 65535, shows as 655.35, which is above the 655 that valid accepts for
    // PstTimeToTarget.
    EXPECT_EQ(activationText(P::PstTimeToTarget, SignatureSettings { {}, 0xFFFF }), QStringLiteral("655.35"));
}

TEST(DiagnosticsHubRules, TimeToTargetIsStoredInHundredthsTruncatedAndNeverCutToTheWord)
{
    // A nullopt word means the seconds cannot be stored in a 16-bit word of hundredths.
    const struct {
        double seconds;
        std::optional<uint16_t> word; // nothing: past the word
    } cases[] = {
        { 12.0, 1200 },
        { 4.99, 499 },
        { 5.99, 599 },
        { 0.29, 29 },
        { 12.345, 1234 },
        { 0.0, 0 },
        { 655.0, 65500 },
        { 655.35, 65535 },
        { 655.36, std::nullopt },
        { 700.0, std::nullopt },
        { -1.0, std::nullopt },
        { std::numeric_limits<double>::infinity(), std::nullopt },
    };
    // Hundredths are truncated, not rounded: 12.345 gives 1234. In double arithmetic 0.29 × 100
    // comes out just below 29, so the 0.29 row checks that truncation does not lose a hundredth.
    // Values past 65535 hundredths, negatives and infinity give nullopt instead of being clamped.
    for (const auto& c : cases)
        EXPECT_EQ(timeToTargetWord(c.seconds), c.word) << c.seconds;
    // What activation shows for a stored word reads back as the same word.
    for (uint16_t word : { 599, 499, 1, 29, 1234, 65500 }) {
        // The dereference relies on activation giving PstTimeToTarget a text for every stored
        // word, as the previous test shows.
        const QString shown = *activationText(P::PstTimeToTarget, SignatureSettings { {}, word });
        // This is a round trip from word to shown text to parsed seconds and back to a word. For
        // example, 599 shows as "5.99" and must read back as 599, not 598.
        EXPECT_EQ(timeToTargetWord(NumberText::toDouble(shown)), word) << shown.toStdString();
    }
}

TEST(DiagnosticsHubRules, TheNextTestIsTheFirstTickedOneNotDone)
{
    using T = DiagnosticsHubRules::Test;
    // The ticked and done arrays are indexed in Test order, which the rows show to be Ramp, Step,
    // PartialStroke, HDRL.
    const struct {
        std::array<bool, TestCount> ticked;
        std::array<bool, TestCount> done;
        std::optional<T> next;
    } cases[] = {
        { { true, true, true, true }, { false, false, false, false }, T::Ramp },
        { { false, true, true, false }, { false, false, false, false }, T::Step },
        { { false, true, true, false }, { true, true, false, false }, T::PartialStroke },
        { { true, false, false, true }, { true, false, false, false }, T::HDRL },
        { { false, false, false, true }, { false, false, false, true }, std::nullopt },
        { { false, false, false, false }, { false, false, false, false }, std::nullopt },
    };
    // In the third row, Step is ticked but done, so PartialStroke comes next. In the fifth row,
    // the only ticked test is done, so nothing is next.
    for (const auto& c : cases)
        EXPECT_EQ(nextTest(c.ticked, c.done), c.next);
}

TEST(DiagnosticsHubRules, StartNeedsATickedTestAndOnlyTheTickedTestsParametersValid)
{
    // One invalid parameter in each group in turn, and none.
    const auto allValidBut = [](std::optional<Parameter> invalid) {
        // The array is filled with true so every parameter starts valid, and at most one is then
        // marked invalid.
        std::array<bool, ParameterCount> valid {};
        valid.fill(true);
        if (invalid)
            valid[size_t(*invalid)] = false;
        return valid;
    };
    const struct {
        std::array<bool, TestCount> ticked;
        std::optional<Parameter> invalid;
        bool allowed;
    } cases[] = {
        { { false, false, false, false }, std::nullopt, false },
        { { false, false, false, false }, P::Settling, false },
        { { true, false, false, false }, std::nullopt, true },
        { { true, false, false, false }, P::RampDuration, false },
        { { true, false, false, false }, P::StepHold, true },
        { { false, true, false, false }, P::StepStart, false },
        { { false, true, false, false }, P::RampHold, true },
        { { false, false, true, false }, P::PstTimeToTarget, false },
        { { false, false, true, false }, P::Settling, true },
        { { false, false, false, true }, P::Settling, false },
        { { false, false, false, true }, P::PstDuration, true },
        { { true, true, true, true }, P::PstStop, false },
        { { true, true, false, true }, P::PstStop, true },
    };
    // The message prints the four ticks and the invalid parameter's index, or -1 when none is
    // invalid. With Ramp alone ticked, an invalid StepHold still allows Start. With all four
    // ticked, an invalid PstStop blocks it, but unticking PartialStroke allows Start again.
    for (const auto& c : cases)
        EXPECT_EQ(startAllowed(c.ticked, allValidBut(c.invalid)), c.allowed)
            << c.ticked[0] << c.ticked[1] << c.ticked[2] << c.ticked[3] << " " << (c.invalid ? int(*c.invalid) : -1);
}

TEST(DiagnosticsHubRules, EachInvalidParameterHoldsStartOnlyWhileItsOwnTestIsTicked)
{
    using T = DiagnosticsHubRules::Test;
    // The hub's groups: the ramp's four edits, the step's three, the partial
    // stroke's four and the HDRL settling time.
    const std::pair<Parameter, T> groups[] = {
        { P::RampStart, T::Ramp },
        { P::RampStop, T::Ramp },
        { P::RampHold, T::Ramp },
        { P::RampDuration, T::Ramp },
        { P::StepStart, T::Step },
        { P::StepStop, T::Step },
        { P::StepHold, T::Step },
        { P::PstStart, T::PartialStroke },
        { P::PstStop, T::PartialStroke },
        { P::PstTimeToTarget, T::PartialStroke },
        { P::PstDuration, T::PartialStroke },
        { P::Settling, T::HDRL },
    };
    // Only one parameter is marked invalid, and each test is ticked alone in turn. Start must be
    // refused exactly when the ticked test owns that parameter, so this table also pins which test
    // each parameter belongs to.
    for (const auto& [parameter, owner] : groups) {
        std::array<bool, ParameterCount> valid {};
        valid.fill(true);
        valid[size_t(parameter)] = false;
        for (int k = 0; k < TestCount; ++k) {
            std::array<bool, TestCount> ticked {};
            ticked[size_t(k)] = true;
            // T(k) converts the index back into a Test, relying on the enum's values running from
            // 0 to TestCount-1 in array order.
            EXPECT_EQ(startAllowed(ticked, valid), T(k) != owner) << int(parameter) << " with test " << k;
        }
    }
}

TEST(DiagnosticsHubRules, ASectionLeftOutForAFileOfAnotherDeviceNamesItsTagAndTheModelItSays)
{
    // Each key pairs a file's tag with its model byte. In these rows 5 is named K90 and 6 K40,
    // while 0 names no model. A blank tag reads as "without a tag", and tags are shown trimmed.
    const std::pair<std::pair<const char*, uint8_t>, const char*> cases[] = {
        { { "PV-101", 5 }, "Left out: a file of PV-101 (K90), not this device's." },
        { { "PV-102", 6 }, "Left out: a file of PV-102 (K40), not this device's." },
        // A file that does not say its model is named by its tag alone.
        { { "FV-7", 0 }, "Left out: a file of FV-7, not this device's." },
        { { "  ", 5 }, "Left out: a file without a tag (K90), not this device's." },
        { { "  FV-7  ", 6 }, "Left out: a file of FV-7 (K40), not this device's." },
    };
    for (const auto& [file, note] : cases)
        EXPECT_EQ(otherDeviceNote(QString::fromLatin1(file.first), file.second), QString::fromLatin1(note))
            << file.first;
    // These are the display names the notes and the left-out lists put before each file.
    EXPECT_EQ(testName(DiagnosticsHubRules::Test::Ramp), QStringLiteral("Ramp Test"));
    EXPECT_EQ(testName(DiagnosticsHubRules::Test::Step), QStringLiteral("Step Test"));
    EXPECT_EQ(testName(DiagnosticsHubRules::Test::PartialStroke), QStringLiteral("Partial Stroke Test"));
    EXPECT_EQ(testName(DiagnosticsHubRules::Test::HDRL), QStringLiteral("HDRL Test"));
}

TEST(DiagnosticsHubRules, AFileIsTheDevicesOnlyWhenBothItsTagAndModelAreKnownToBeTheDevices)
{
    // A nullopt connected tag stands for a tag read the device did not answer.
    const std::optional<QString> notRead;
    const struct {
        const char* what;
        std::optional<QString> connectedTag; // none: the device's tag read went unanswered
        uint8_t connectedModel;
        const char* fileTag;
        uint8_t fileModel; // 0: the file does not say
        FileOwner owner;
    } cases[] = {
        { "the device's own file", QStringLiteral("PV-101"), 5, "PV-101", 5, FileOwner::ConnectedDevice },
        { "the device's own file, on the K40", QStringLiteral("PV-102"), 6, "PV-102", 6, FileOwner::ConnectedDevice },
        { "its tag with blanks at both ends", QStringLiteral("PV-101"), 5, "  PV-101  ", 5,
            FileOwner::ConnectedDevice },
        { "the device's tag padded", QStringLiteral("PV-101  "), 5, "PV-101", 5, FileOwner::ConnectedDevice },
        { "a device without a tag, a file without one", QStringLiteral(""), 5, "", 5, FileOwner::ConnectedDevice },
        { "another tag", QStringLiteral("PV-101"), 5, "FV-7", 5, FileOwner::AnotherDevice },
        { "no tag beside the device's", QStringLiteral("PV-101"), 5, "", 5, FileOwner::AnotherDevice },
        { "another model", QStringLiteral("PV-101"), 5, "PV-101", 6, FileOwner::AnotherDevice },
        { "another tag with blanks around it", QStringLiteral("PV-101"), 5, "  PV-1010 ", 5, FileOwner::AnotherDevice },
        // A file that says another model is another device's, whatever else is not known.
        { "the device's tag not read, a file of another model", notRead, 6, "PV-101", 5, FileOwner::AnotherDevice },
        { "a run's file whose tag was not read, of another model", QStringLiteral("PV-101"), 5, " TAG NOT READ ", 6,
            FileOwner::AnotherDevice },
        // What cannot be told: never another device's then, whatever else
        // the file says.
        { "the device's tag not read", notRead, 5, "PV-101", 5, FileOwner::NotKnown },
        { "the device's tag not read, a file without a tag", notRead, 5, "", 5, FileOwner::NotKnown },
        { "a file without its model", QStringLiteral("PV-101"), 5, "PV-101", 0, FileOwner::NotKnown },
        { "a file of another tag without its model", QStringLiteral("PV-101"), 5, "FV-7", 0, FileOwner::NotKnown },
        { "a run's file whose tag was not read", QStringLiteral("PV-101"), 5, "TAG NOT READ", 5, FileOwner::NotKnown },
        { "a run's file whose tag was not read, the device's not read either", notRead, 6, "TAG NOT READ", 6,
            FileOwner::NotKnown },
    };
    // A file model that differs from the device's gives AnotherDevice, even when the device's tag
    // was not read. Otherwise, any of these gives NotKnown: an unread device tag, a file model of
    // 0 (even with another tag), or a file tag that trims to "TAG NOT READ". Tags are compared
    // trimmed on both sides, and an empty tag matches only an empty one.
    for (const auto& c : cases)
        EXPECT_EQ(whoseFile(c.connectedTag, c.connectedModel, QString::fromLatin1(c.fileTag), c.fileModel), c.owner)
            << c.what;
}

TEST(DiagnosticsHubRules, AFileWhoseDeviceIsNotKnownIsNamedSoAndListedApartFromAnotherDevicesFile)
{
    // A file whose device is not known is named by its trimmed tag, followed by its model when the
    // model byte names one.
    EXPECT_EQ(unknownDeviceNote(QStringLiteral("PV-101"), 5),
        QStringLiteral("Left out: a file whose device is not known: PV-101 (K90)."));
    // A file tag of "TAG NOT READ" is worded as a tag that was not read, never shown as the tag
    // itself.
    EXPECT_EQ(unknownDeviceNote(QStringLiteral("TAG NOT READ"), 6),
        QStringLiteral("Left out: a file whose tag was not read (K40), whose device is not known."));
    // A file of another model whose tag was not read is named as such,
    // never as a device called "TAG NOT READ".
    EXPECT_EQ(otherDeviceNote(QStringLiteral("TAG NOT READ"), 5),
        QStringLiteral("Left out: a file whose tag was not read (K90), not this device's."));
    // FileDeviceName trims " TAG NOT READ " before naming it. leftOutFiles writes a heading, a
    // blank line, and then the listed entries.
    EXPECT_EQ(leftOutFiles({ QStringLiteral("Step Test: ") + FileDeviceName(QStringLiteral(" TAG NOT READ "), 6) }, {}),
        QStringLiteral("a file of another device:\n\nStep Test: a file whose tag was not read (K40)"));
    // A file that does not say its model is never named by the connected one.
    EXPECT_EQ(unknownDeviceNote(QStringLiteral("  PV-101  "), 0),
        QStringLiteral("Left out: a file whose device is not known: PV-101."));
    // An empty tag reads as "without a tag", the same wording otherDeviceNote uses for a blank
    // one.
    EXPECT_EQ(unknownDeviceNote(QString(), 5),
        QStringLiteral("Left out: a file without a tag (K90), whose device is not known."));

    const QStringList other { QStringLiteral("Step Test: FV-7 (K90)"), QStringLiteral("Ramp Test: PV-102 (K40)") };
    const QStringList unknown { QStringLiteral("Partial Stroke Test: PV-101") };
    EXPECT_EQ(leftOutFiles(other, {}),
        QStringLiteral("a file of another device:\n\nStep Test: FV-7 (K90)\nRamp Test: PV-102 (K40)"));
    EXPECT_EQ(
        leftOutFiles({}, unknown), QStringLiteral("a file whose device is not known:\n\nPartial Stroke Test: PV-101"));
    // With both lists, the other-device part comes first, followed by a blank line and an
    // "and"-led unknown part. Within each part, entries are joined by single newlines.
    EXPECT_EQ(leftOutFiles(other, unknown),
        QStringLiteral("a file of another device:\n\nStep Test: FV-7 (K90)\nRamp Test: PV-102 (K40)\n\nand a file "
                       "whose device is not known:\n\nPartial Stroke Test: PV-101"));
}

} // namespace

TEST(DiagnosticsHubRules, TheMultiTestReportIsNamedByTheDevicesTagOrWhatItsRunsRanWithNeverByABlank)
{
    const std::optional<QString> notRead;
    // pv101 carries trailing blanks, while every expected name is trimmed, so each row also checks
    // that blanks are dropped.
    const std::optional<QString> pv101 = QStringLiteral("PV-101  ");
    const struct {
        const char* what;
        std::optional<QString> connectedTag;
        std::vector<std::optional<QString>> runTags;
        const char* named;
    } cases[] = {
        // A run keeps the tag it ran with, whatever the device answers now.
        { "a run's own tag, the device given another since", pv101, { QStringLiteral("FV-7") }, "FV-7" },
        { "a run named \"TAG NOT READ\" by the user's No", pv101, { QStringLiteral("TAG NOT READ") }, "TAG NOT READ" },
        { "the device's tag now, the runs ran with two tags", pv101, { QStringLiteral("FV-7"), pv101 }, "PV-101" },
        { "the device's tag now, a run whose tag was not read", pv101, { pv101, notRead }, "PV-101" },
        { "the device's tag now, no run printed", pv101, {}, "PV-101" },
        { "the device answers it has no tag", QStringLiteral("        "), {}, "NO TAG" },
        { "not read now, the runs ran with one tag", notRead, { QStringLiteral(" PV-101"), pv101 }, "PV-101" },
        { "not read now, a run whose tag was not read either", notRead, { pv101, notRead }, "TAG NOT READ" },
        { "not read now, the runs ran with two tags", notRead, { pv101, QStringLiteral("FV-7") }, "TAG NOT READ" },
        { "not read now, no run printed", notRead, {}, "TAG NOT READ" },
        { "not read now, a run of a device without a tag", notRead, { QStringLiteral("") }, "NO TAG" },
    };
    // A single run tag wins over the device's current tag, even "TAG NOT READ". When runs disagree
    // after trimming, or one was not read, the current tag is used. If the current tag is unread
    // too, the report uses the run tag the runs agree on, or otherwise "TAG NOT READ". A tag that
    // trims to empty becomes "NO TAG".
    for (const auto& c : cases)
        EXPECT_EQ(multiTestReportTag(c.connectedTag, c.runTags), QString::fromLatin1(c.named)) << c.what;
}
