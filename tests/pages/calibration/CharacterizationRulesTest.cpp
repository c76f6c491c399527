/*
 * Table-driven checks of the CharacterizationRules free functions, which turn between curve-type
 * codes, combo items and setting text, pick the code Apply writes, turn typed values and texts
 * into device words and held values, and compose the inputs text and Apply's note. Each test walks
 * a case table and checks one result per row, with no state shared between tests.
 */
#include "calibration/CharacterizationRules.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace CharacterizationRules;

TEST(CharacterizationRules, CurveTypeCodesAndTheirItems)
{
    // An empty item and setting mean the code names no curve: 9 and 255 have neither.
    const struct {
        uint8_t code;
        std::optional<int> item;
        std::optional<QString> setting;
    } cases[] = {
        { 0, 2, QStringLiteral("Custom") },
        { 4, 0, QStringLiteral("Linear") },
        { 8, 1, QStringLiteral("Equal %") },
        { 12, 0, QStringLiteral("Linear") },
        { 9, std::nullopt, std::nullopt },
        { 255, std::nullopt, std::nullopt },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(itemOfCode(c.code), c.item) << int(c.code);
        EXPECT_EQ(settingText(c.code), c.setting) << int(c.code);
    }
    // Reading is not the inverse of writing: both 4 and 12 show as item 0, but item 0 is written
    // as 12.
    EXPECT_EQ(codeOfItem(0), uint8_t(12)) << "linear is written as 12, never 4";
    EXPECT_EQ(codeOfItem(1), uint8_t(8));
    EXPECT_EQ(codeOfItem(2), uint8_t(0));
    EXPECT_EQ(codeOfItem(-1), std::nullopt);
}

// Unchosen rows keep the held code, even the unknown 9. Chosen rows keep it when the item already
// names it (item 0 with 4 or 12). Otherwise they write codeOfItem(item), so held 8 with item 0
// becomes 12. Item -1 has no code, so held 9 stays.
TEST(CharacterizationRules, ApplyKeepsTheHeldCodeUnlessAnotherCurveWasChosen)
{
    const struct {
        bool chosen;
        int item;
        uint8_t held;
        uint8_t written;
    } cases[] = {
        { false, 0, 4, 4 }, // linear as the device holds it
        { false, 0, 9, 9 }, // a code the page does not know, the combo as it was
        { false, 2, 8, 8 },
        { true, 0, 4, 4 }, // linear chosen again: still the device's 4
        { true, 0, 12, 12 },
        { true, 1, 4, 8 },
        { true, 2, 12, 0 },
        { true, 0, 8, 12 },
        { true, 0, 9, 12 },
        { true, -1, 9, 9 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(codeToWrite(c.chosen, c.item, c.held), c.written)
            << c.chosen << " item " << c.item << " held " << int(c.held);
}

// strokeWord scales by 100 and is empty outside one uint16: 655.35 gives 65535, 655.36 would need
// 65536. wholeStroke drops the fraction (1.99 to 1, -5 to 0). pointWord scales after holding the
// value to 0..100, so 120 gives 10000.
TEST(CharacterizationRules, TypedValuesBecomeDeviceWordsHeldToTheirRange)
{
    // A point is held to 0-100 %; a stroke the word cannot hold is no word.
    const struct {
        double value;
        std::optional<uint16_t> stroke;
        int whole;
        uint16_t point;
    } cases[] = {
        { 1.99, 199, 1, 199 },
        { 1.50, 150, 1, 150 },
        { 0.29, 29, 0, 29 },
        { 8.29, 829, 8, 829 },
        { 16.24, 1624, 16, 1624 },
        { 120, 12000, 120, 10000 },
        { -5, std::nullopt, 0, 0 },
        { 655.35, 65535, 655, 10000 },
        { 655.36, std::nullopt, 655, 10000 },
        { 700, std::nullopt, 700, 10000 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(strokeWord(c.value), c.stroke) << c.value;
        EXPECT_EQ(wholeStroke(c.value), c.whole) << c.value;
        EXPECT_EQ(pointWord(c.value), c.point) << c.value;
    }
    // 100 % in point words, the same ceiling pointWord holds to.
    EXPECT_EQ(FullScalePoint, 10000);
}

// Spaces round the number are allowed, but trailing letters, hex, a decimal comma, "nan" and empty
// text are not. Stroke and arm reject values outside 0..655.35, while the percent holds them into
// 0..100: "-0.01" gives 0, "120" gives 100.
TEST(CharacterizationRules, ATypedTextCountsOnlyAsOneWholeNumberInItsFieldsRange)
{
    const std::optional<double> none;
    const struct {
        const char* text;
        std::optional<double> stroke; // and the arm: the same range
        std::optional<double> percent; // as the plot and the spin show the point
    } cases[] = {
        { "1.99", 1.99, 1.99 },
        { "0", 0.0, 0.0 },
        { "-0.01", none, 0.0 },
        { "655.35", 655.35, 100.0 },
        { "655.36", none, 100.0 },
        { "120", 120.0, 100.0 },
        { " 8.29 ", 8.29, 8.29 },
        { "abc", none, none },
        { "12abc", none, none },
        { "0x20", none, none },
        { "1,5", none, none },
        { "nan", none, none },
        { "", none, none },
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(strokeValue(text), c.stroke) << c.text;
        EXPECT_EQ(armValue(text), c.stroke) << c.text;
        EXPECT_EQ(pointPercent(text), c.percent) << c.text;
    }
}

// Rows round to hundredths, half up (0.005 gives 0.01), so the single-precision 16.24f lands on
// 16.24 and a second pass is a no-op.
TEST(CharacterizationRules, APointEntersTheEditorAtTheRowsHundredths)
{
    const std::pair<double, double> cases[] = {
        { 30.114, 30.11 },
        { 30.116, 30.12 },
        { 0.617919, 0.62 },
        { 1.350386, 1.35 },
        { double(16.24f), 16.24 }, // the default curve's single-precision points
        { double(8.29f), 8.29 },
        { 3011 * 0.01, 30.11 }, // a device word
        { 0.0, 0.0 },
        { 100.0, 100.0 },
        { 99.999, 100.0 },
        { 0.004, 0.0 },
        { 0.005, 0.01 },
    };
    for (const auto& [point, held] : cases) {
        EXPECT_EQ(pointOnRows(point), held) << point;
        // Held once is held: a second pass changes nothing.
        EXPECT_EQ(pointOnRows(pointOnRows(point)), held) << point;
    }
    // A hair below 0 is 0, never "-0.00" in a row.
    EXPECT_FALSE(std::signbit(pointOnRows(-0.001)));
    // A typed text the plot shows goes the same way, after it is held to 0..100.
    EXPECT_EQ(pointPercent(QStringLiteral("30.114")), 30.11);
    // 99.996 rounds to 100.00, which stays within the 0..100 range.
    EXPECT_EQ(pointPercent(QStringLiteral("99.996")), 100.0);
    EXPECT_EQ(pointPercent(QStringLiteral("-0.001")), 0.0);
}

// The fraction is cut, not rounded (88.9 to 88), and numbers are held to 30..300 rather than
// rejected; only unreadable text gives no value.
TEST(CharacterizationRules, RangeabilityIsHeldToThirtyToThreeHundredWithoutItsFraction)
{
    const std::pair<const char*, std::optional<int>> cases[] = { { "7", 30 }, { "301", 300 }, { "88.9", 88 },
        { "45.7", 45 }, { "500", 300 }, { "-50", 30 }, { "30", 30 }, { "300", 300 }, { "", std::nullopt },
        { "12abc", std::nullopt }, { "0x20", std::nullopt }, { "1,5", std::nullopt } };
    for (const auto& [text, kept] : cases)
        EXPECT_EQ(rangeability(QString::fromLatin1(text)), kept) << text;
}

// Up to three inputs are listed by name, joined with commas and "and". Four or more are counted
// with the first and last: {10, 15, 20, 60} gives "4 inputs between 10 % and 60 %".
TEST(CharacterizationRules, TheInputsTwoCurvesDifferAtAreNamedOrCountedNeverGivenAsARange)
{
    const std::pair<std::vector<int>, const char*> cases[] = {
        { {}, "" },
        { { 60 }, "input 60 %" },
        { { 10, 60 }, "inputs 10 % and 60 %" },
        { { 5, 50, 95 }, "inputs 5 %, 50 % and 95 %" },
        { { 10, 15, 20, 60 }, "4 inputs between 10 % and 60 %" },
        { { 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95 },
            "19 inputs between 5 % and 95 %" },
    };
    for (const auto& [inputs, text] : cases)
        EXPECT_EQ(inputsText(inputs), QString::fromLatin1(text)) << text;
}

// A half held as typed adds nothing, so such a row's note is empty or about the stroke alone.
// Held::Other names the differing inputs through inputsText and offers Reset. Held::NotRead says
// the curve could not be read back, with no Reset. A response code turns "did not answer" into
// "refused ... (response code 16)". With the stroke also unanswered, Apply "sends both again".
TEST(CharacterizationRules, ApplysNoteSaysWhichWriteWasNotAnsweredWhatTheDeviceHoldsAndThatApplySendsItAgain)
{
    using Held = AppliedCurve::Held;
    const QString first = QStringLiteral("the first half of the curve");
    const QString second = QStringLiteral("the second half of the curve");
    const struct {
        const char* what;
        bool stroke;
        AppliedCurve curve;
        const char* note;
    } cases[] = {
        { "everything answered", false, {}, "" },
        { "a half taken with its reply lost: the device holds the curve typed", false, { first, Held::Typed, {} }, "" },
        { "the stroke not answered", true, {}, "The device did not answer the stroke length: Apply sends it again." },
        { "the stroke not answered, the curve held as typed", true, { second, Held::Typed, {} },
            "The device did not answer the stroke length: Apply sends it again." },
        { "a half, another curve held", false, { first, Held::Other, { 60 } },
            "The device did not answer the first half of the curve. The curve it holds is not the one shown: it "
            "differs at input 60 %. Apply sends the curve shown again; Reset shows the device's." },
        { "a half, the curve not read back", false, { second, Held::NotRead, {} },
            "The device did not answer the second half of the curve. Its curve could not be read back, so it may "
            "not be the one shown. Apply sends the curve shown again." },
        { "a half and the stroke, another curve held", true, { first, Held::Other, { 10, 60 } },
            "The device did not answer the first half of the curve and the stroke length. The curve it holds is not "
            "the one shown: it differs at inputs 10 % and 60 %. Apply sends both again; Reset shows the device's." },
        { "a half and the stroke, the curve not read back", true, { second, Held::NotRead, {} },
            "The device did not answer the second half of the curve and the stroke length. Its curve could not be "
            "read back, so it may not be the one shown. Apply sends both again." },
        { "a half refused and the stroke not answered, another curve held", true,
            { first, Held::Other, { 10 }, uint8_t(16) },
            "The device refused the first half of the curve (response code 16) and did not answer the stroke length. "
            "The curve it holds is not the one shown: it differs at input 10 %. Apply sends both again; Reset shows "
            "the device's." },
    };
    for (const auto& c : cases)
        EXPECT_EQ(applyNote(c.stroke, c.curve), QString::fromUtf8(c.note)) << c.what;
}
