// What the actuator and stroke calibration pages decide without their
// widgets: state texts, progress, entry checks, supply words, port gauges.
#include "calibration/StrokeCalibrationRules.h"

#include "calibration/CActuatorCalibReport.h"
#include "calibration/CStrokeCalibReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace StrokeCalibrationRules;

// The two tables below match except at codes 22, 28 and 32, where only the actuator page's text
// ends in "..."; codes 35, 36, 37, 39, 40 and 41 are grouped differently but read alike on both
// pages.
TEST(StrokeCalibrationRules, StateTextsDifferBetweenThePagesOnlyWhereTheirTablesDo)
{
    // One row per text: every code listed in states reads that text.
    struct Row {
        std::vector<int> states;
        const char* text;
    };
    // Every code of a running calibration, 1 to 255, has its text on each page;
    // codes not listed read "Calibration In progress...".
    const Row actuator[] = {
        { { 20, 21, 26 }, "Calibrating pressure" },
        { { 22 }, "Waiting for valve to start closing..." },
        { { 23 }, "Valve is closing now" },
        { { 24 }, "Setting feedback offset" },
        { { 25, 27, 38 }, "Waiting for valve to begin opening" },
        { { 28 }, "Waiting for valve to stop opening..." },
        { { 29 }, "Detecting FB direction" },
        { { 30, 42 }, "Waiting for Upper JOG setpoint" },
        { { 31 }, "Waiting to release JOG buttons" },
        { { 32 }, "Pressure calibration in progress..." },
        { { 33 }, "Valve beginning to close" },
        { { 34 }, "Wait for valve to stop closing" },
        { { 35, 36, 37, 40, 41 }, "Pressure calibration in progress" },
        { { 39 }, "Waiting for valve to stop opening" },
        { { 43 }, "Stroke calibration in progress" },
        { { 45 }, "Detecting IL Offset" },
        { { 48 }, "Pressure calibration timed out" },
        { { 49 }, "Calibration zero/span error" },
        { { 60 }, "Friction calibration in progress..." },
        { { 97 }, "Pressure problem in stroke calibration" },
        { { 98 }, "Timeout error in pressure calibration" },
        { { 99 }, "Feedback out of range (pressure cal.)" },
    };
    const Row stroke[] = {
        { { 20, 21, 26 }, "Calibrating pressure" },
        { { 22 }, "Waiting for valve to start closing" },
        { { 23 }, "Valve is closing now" },
        { { 24 }, "Setting feedback offset" },
        { { 25, 27, 38 }, "Waiting for valve to begin opening" },
        { { 28, 39 }, "Waiting for valve to stop opening" },
        { { 29 }, "Detecting FB direction" },
        { { 30, 42 }, "Waiting for Upper JOG setpoint" },
        { { 31 }, "Waiting to release JOG buttons" },
        { { 32, 35, 36, 37, 40, 41 }, "Pressure calibration in progress" },
        { { 33 }, "Valve beginning to close" },
        { { 34 }, "Wait for valve to stop closing" },
        { { 43 }, "Stroke calibration in progress" },
        { { 45 }, "Detecting IL Offset" },
        { { 48 }, "Pressure calibration timed out" },
        { { 49 }, "Calibration zero/span error" },
        { { 60 }, "Friction calibration in progress..." },
        { { 97 }, "Pressure problem in stroke calibration" },
        { { 98 }, "Timeout error in pressure calibration" },
        { { 99 }, "Feedback out of range (pressure cal.)" },
    };
    // Generic so it takes either table, whose row counts differ; the first row listing the code
    // wins, and a code in no row falls back to the general text.
    const auto expected = [](const auto& table, int state) -> std::string {
        for (const Row& row : table)
            if (std::find(row.states.begin(), row.states.end(), state) != row.states.end())
                return row.text;
        return "Calibration In progress...";
    };
    // Starts at 1 because code 0 is checked through progressFor in the next test; the cast then
    // covers every other one-byte code up to 255.
    for (int state = 1; state <= 255; ++state) {
        // Streaming the state puts the failing code into the failure message.
        EXPECT_EQ(stateText(Page::Actuator, uint8_t(state)).toStdString(), expected(actuator, state)) << state;
        EXPECT_EQ(stateText(Page::Stroke, uint8_t(state)).toStdString(), expected(stroke, state)) << state;
    }
}

// At the points checked, 20 gives 0, 44 gives 24 and 46 gives 26, that is the code less 20, while
// 0 gives 27; codes 1, 19, 47, 48, 60 and 97 give no value at all.
TEST(StrokeCalibrationRules, OnlyTheRunStatesAndTheEndMoveTheProgress)
{
    EXPECT_EQ(progressFor(0), 27);
    EXPECT_EQ(progressFor(20), 0);
    EXPECT_EQ(progressFor(44), 24);
    EXPECT_EQ(progressFor(46), 26);
    for (int state : { 1, 19, 47, 48, 60, 97 })
        EXPECT_FALSE(progressFor(uint8_t(state))) << state;
}

// A character is taken when it lies in U+0020 to U+007E or U+00A0 to U+00FF. U+007F, U+0080 to
// U+009F, controls below the blank and anything above U+00FF are refused and named in the tip.
TEST(StrokeCalibrationRules, InitialsAreTakenOnlyWhenTheDeviceHoldsEachCharacterAsTyped)
{
    // One byte each: the printable characters of Latin-1, the blank and the
    // ends of both printable stretches included; not a control character,
    // nor anything beyond one byte.
    const struct {
        QString initials;
        // Whether initialsAcceptable takes the whole text, length included.
        bool taken;
        // Written as UTF-8 and read with fromUtf8 in the compare, so the curly quotes, the Greek
        // letters and the emoji arrive as typed.
        const char* named; // the characters the tip names; nullptr: the page's own tip
    } cases[] = {
        { QStringLiteral("A~ "), true, nullptr },
        { QStringLiteral("\u00A0\u00FFZ"), true, nullptr },
        { QStringLiteral("\u00C9\u00C0\u00DF"), true, nullptr },
        { QStringLiteral("AB\u007F"), false, "\u201C\u007F\u201D" },
        { QStringLiteral("AB\u009F"), false, "\u201C\u009F\u201D" },
        { QStringLiteral("A\u001FB"), false, "\u201C\u001F\u201D" },
        { QStringLiteral("AB\u0100"), false, "\u201C\u0100\u201D" },
        { QStringLiteral("\u03A9\u03A9\u03A9"), false, "\u201C\u03A9\u201D" },
        { QStringLiteral("\u03A9\u20AC\u03A9"), false, "\u201C\u03A9\u201D or \u201C\u20AC\u201D" },
        { QStringLiteral("A\U0001F600"), false, "\u201C\U0001F600\u201D" },
        { QStringLiteral("AB"), false, nullptr },
    };
    // Any text will do here: the tip must hand it back unchanged when there is nothing to name, as
    // for "AB", which is refused for its length alone.
    const QString own = QStringLiteral("the page's own tip");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.initials.toStdString());
        EXPECT_EQ(initialsAcceptable(c.initials), c.taken);
        // Shape of the tip: each distinct unholdable character in curly quotes, joined by " or ",
        // then ". " and TakenCharacters. Three Omegas name it once, and the emoji, two UTF-16
        // units, is named as one character.
        EXPECT_EQ(initialsTip(c.initials, own),
            c.named ? QStringLiteral("The device cannot hold ") + QString::fromUtf8(c.named) + QStringLiteral(". ")
                    + TakenCharacters
                    : own);
    }
    // Half a pair, as pasted text can end: it is named alone, and nothing
    // past the initials is taken into the tip.
    const QString half = QStringLiteral("AB") + QChar(0xD83D);
    // A lone high surrogate is neither a Latin-1 character nor a whole pair, so it is refused.
    EXPECT_FALSE(initialsAcceptable(half));
    EXPECT_EQ(initialsTip(half, own),
        QStringLiteral("The device cannot hold \u201C") + QChar(0xD83D) + QStringLiteral("\u201D. ") + TakenCharacters);
}

// Initials must be exactly three characters and not all blanks; leading or inner blanks are fine.
TEST(StrokeCalibrationRules, EntryChecksAndSupplyWords)
{
    for (const char* refused : { "", "AB", "ABCD", "   " })
        EXPECT_FALSE(initialsAcceptable(QString::fromLatin1(refused))) << refused;
    for (const char* accepted : { "XYZ", " AB", "A B", "  A" })
        EXPECT_TRUE(initialsAcceptable(QString::fromLatin1(accepted))) << accepted;
    // Both ends of 0 to the maximum are taken, and 0.01 past either end is refused.
    EXPECT_TRUE(pressureAcceptable(0.0, 150));
    EXPECT_TRUE(pressureAcceptable(150.0, 150));
    EXPECT_FALSE(pressureAcceptable(150.01, 150));
    EXPECT_FALSE(pressureAcceptable(-0.01, 150));

    // shown is the value as typed in its unit; displayUnit and psi are the expected words, each in
    // hundredths.
    const struct {
        float shown;
        uint8_t unit;
        uint32_t displayUnit;
        uint32_t psi;
    } writes[] = {
        { 80.0f, 6, 8000, 8000 },
        { 40.01f, 6, 4001, 4001 },
        // In psi the nearest word to the value converted: 5.5 bar is 7977.2
        // psi hundredths, 4.5 bar 6526.8, 3.37 kg/cm2 4792.1.
        { 5.5f, 7, 550, 7977 },
        { 4.5f, 7, 450, 6527 },
        { 3.37f, 10, 337, 4792 },
        { 310.0f, 12, 31000, 4495 },
    };
    // The float 40.01f lies a hair under 40.01, so 4001 shows the word is rounded, not truncated.
    // For unit 10, 337 x 14.22 = 4792.14 rounds to 4792.
    for (const auto& w : writes) {
        const std::optional<double> factor = unitToPsi(w.unit, std::nullopt);
        // The ASSERT ends the test before an empty factor could be dereferenced below.
        ASSERT_TRUE(factor) << "a unit of its own needs no supply in psi: " << int(w.unit);
        const SupplyWords words = supplyWords(w.shown, *factor);
        EXPECT_EQ(words.displayUnit, w.displayUnit) << w.shown;
        EXPECT_EQ(words.psi, w.psi) << w.shown;
    }
    EXPECT_DOUBLE_EQ(unitToPsi(10, std::nullopt).value(), 14.22);
    // Unit 57 is not among the fixed units, so its factor is the supply passed in times 0.01: 60
    // gives 0.6.
    EXPECT_DOUBLE_EQ(unitToPsi(57, 60.0).value(), 0.6) << "any other unit: the supply in psi x 0.01";
    // With no supply passed, such a unit has no factor and the optional stays empty.
    EXPECT_FALSE(unitToPsi(57, std::nullopt)) << "and none without the supply the device answered";
}

// The value is (count - zero) / range x supply, with all three words read as signed 16-bit.
TEST(StrokeCalibrationRules, PortPressureTakesItsWordsSignedAndShowsNothingForNoRange)
{
    const struct {
        uint16_t count, zero, range;
        double supply;
        double value;
        const char* text;
    } cases[] = {
        { 16000, 3000, 26000, 60.0, 30.0, "30.00" },
        { 16000, 3000, 0, 60.0, 0.0, "0.00" },
        { 1000, 3000, 26000, 60.0, -60.0 * 2000 / 26000, "-4.62" },
        { 0x8000, 0, 0xFFFF, 1.0, 32768.0, "32768.00" }, // -32768 over -1
        { 5, 0, 10, 1.0, 0.5, " 0.50" },
    };
    // Worked: (16000 - 3000) / 26000 x 60 = 30. Then 1000 - 3000 = -2000 gives -4.615, shown
    // "-4.62". 0x8000 and 0xFFFF read signed are -32768 and -1, giving 32768. A range of 0 gives 0
    // and an unpadded "0.00", while 0.5 is padded to five places as " 0.50".
    for (const auto& c : cases) {
        const PortPressure p = portPressure(c.count, c.zero, c.range, c.supply);
        EXPECT_NEAR(p.value, c.value, 1e-4) << c.count;
        // Compared as std::string, so the leading blank of the padding counts.
        EXPECT_EQ(p.text.toStdString(), c.text) << c.count;
    }
}

// The actuator page keeps the initials as given, hence two blanks before "AB". The stroke page
// joins with one blank, drops the initials' leading blank and keeps at most three characters.
TEST(StrokeCalibrationRules, CalibrationTextsAndStickyFlags)
{
    EXPECT_EQ(calibrationText(Page::Actuator, "02/03/2031", " AB"), QStringLiteral("02/03/2031  AB"));
    EXPECT_EQ(calibrationText(Page::Stroke, "02/03/2031", " AB"), QStringLiteral("02/03/2031 AB"));
    EXPECT_EQ(calibrationText(Page::Stroke, "02/03/2031", "XYZW"), QStringLiteral("02/03/2031 XYZ"));
    // Month first, with month and day each in two digits.
    EXPECT_EQ(dateText(QDate(2031, 2, 3)), QStringLiteral("02/03/2031"));
    // lastDate takes the first ten characters; lastInitials takes what follows the blank in the
    // eleventh place, trailing blanks included.
    EXPECT_EQ(lastDate(QStringLiteral("02/03/2031 XYZ")), QStringLiteral("02/03/2031"));
    EXPECT_EQ(lastInitials(QStringLiteral("02/03/2031 XYZ")), QStringLiteral("XYZ"));
    // By place: a text without its initials gives none, never the end of its date.
    EXPECT_EQ(lastInitials(QStringLiteral("02/03/2031 AB ")), QStringLiteral("AB "));
    EXPECT_EQ(lastInitials(QStringLiteral("02/03/2031")), QString());
    EXPECT_EQ(lastInitials(QStringLiteral("02/03/2031 AB")), QStringLiteral("AB"));
    // Fourteen blanks still give ten blanks: the cut is by place, not by content.
    EXPECT_EQ(lastDate(QStringLiteral("              ")), QStringLiteral("          "));
    // Shown without the device's padding: blanks alone are no initials.
    const std::pair<const char*, const char*> shown[]
        = { { "02/03/2031 XYZ", "XYZ" }, { "02/03/2031    ", "" }, { "          ", "" }, { "02/03/2031 AB ", "AB" },
              { "02/03/2031  AB", "AB" }, { "02/03/2031 A B", "A B" }, { "02/03/2031 XYZW", "XYZ" } };
    // shownInitials drops the padding blanks, keeps inner ones, and cuts to three characters as
    // calibrationText does.
    for (const auto& [text, initials] : shown)
        EXPECT_EQ(shownInitials(QString::fromLatin1(text)), QString::fromLatin1(initials)) << '"' << text << '"';

    // Flags only accumulate: the second call's 0x01 leaves the first call's two flags set, so
    // three of the six are on.
    CStrokeCalibReport record;
    markStrokeFlags(record, 0x02 | 0x10);
    markStrokeFlags(record, 0x01);
    EXPECT_EQ(record.m_b0PosOut, 1) << "kept once seen";
    EXPECT_EQ(record.m_bNoSetTimeOut, 1);
    EXPECT_EQ(record.m_bFdbkSmall, 1);
    // The three flags no bit set stay at zero.
    EXPECT_EQ(record.m_b100PosOut + record.m_bILOTO + record.m_bNoMoTO, 0);
    // The actuator record has the same six flag fields; 0x3F sets all six and clearStrokeFlags
    // zeroes all of them.
    CActuatorCalibReport actuator;
    markStrokeFlags(actuator, 0x3F);
    EXPECT_EQ(actuator.m_b100PosOut + actuator.m_bILOTO + actuator.m_bNoMoTO + actuator.m_b0PosOut
            + actuator.m_bFdbkSmall + actuator.m_bNoSetTimeOut,
        6);
    clearStrokeFlags(actuator);
    EXPECT_EQ(actuator.m_b100PosOut + actuator.m_bILOTO + actuator.m_bNoMoTO + actuator.m_b0PosOut
            + actuator.m_bFdbkSmall + actuator.m_bNoSetTimeOut,
        0);
}

// A run's text is held when the device text starts with it and anything past it is blanks or NULs.
// Initials shifted by a place, another date or other initials fail.
TEST(StrokeCalibrationRules, ADeviceHoldsARunOnlyWhenItKeptTheTextTheRunSent)
{
    const struct {
        const char* device;
        const char* run;
        bool holds;
    } cases[] = {
        { "02/03/2031 XYZ", "02/03/2031 XYZ", true },
        // the device pads a shorter text with blanks or NULs
        { "02/03/2031 AB ", "02/03/2031 AB", true },
        { "02/03/2031 AB\0", "02/03/2031 AB", true },
        // another calibration kept: the run's date or initials are not there
        { "02/03/2031  AB", "02/03/2031 AB", false },
        { "11/29/2030 XYZ", "02/03/2031 XYZ", false },
        { "02/03/2031 XYQ", "02/03/2031 XYZ", false },
        { "              ", "02/03/2031 XYZ", false },
    };
    for (const auto& c : cases) {
        // The explicit length of 14 keeps the case with an embedded NUL whole, where a plain
        // fromLatin1 would stop at the NUL.
        const QString device = QString::fromLatin1(c.device, 14);
        // Both texts go into the message, so a failing row names itself.
        EXPECT_EQ(holdsRunText(device, QString::fromLatin1(c.run)), c.holds) << c.device << " / " << c.run;
    }
}
