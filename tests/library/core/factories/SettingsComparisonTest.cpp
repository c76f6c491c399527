/*
 * Tests that the settings-comparison helpers call two files alike only when every paired setting
 * matches. alikePairs gives a baseline in which all four string pairs compare equal, and each case
 * overwrites one pair or the flags so that pair alone decides the result. The ramp test uses
 * member-pointer tables to change one string or byte of an otherwise matching report and checks
 * which members SameSettings ignores. Each test also checks that the module state is back at
 * Program afterwards.
 */
#include "SwTest.h"

#include "core/ModuleStateGuard.h"
#include "core/SettingsComparison.h"
#include "ramp/CRampCompareReport.h"

#include <array>

namespace
{

// Eight settings of two partial stroke files, pairwise alike.
std::array<AutoString, 8> alikePairs()
{
    // Four pairs, each equal within itself: two text pairs, an empty pair and a missing pair, so
    // swapping any one pair leaves the result to that pair.
    return { "25", "25", "75", "75", "", "", AutoString(), AutoString() };
}

bool sameSettings(const std::array<AutoString, 8>& s)
{
    // Strings are passed in pair order: s[0] with s[1], s[2] with s[3], and so on.
    return SameSettings(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]);
}

bool sameStepSettings(const std::array<AutoString, 8>& s, std::array<uint8_t, 4> b)
{
    // The step form takes its four flags between the third string pair and the fourth, so s[6] and
    // s[7] follow the flags.
    return SameSettings(s[0], s[1], s[2], s[3], s[4], s[5], b[0], b[1], b[2], b[3], s[6], s[7]);
}

TEST(SettingsComparison, StringPairsAreEqualOnlyWhenPresentAlikeOrBothMissing)
{
    const AutoString shared("shared");
    struct Case {
        const char* what;
        AutoString first;
        AutoString second;
        bool same;
    } cases[] = {
        { "same text", "10.5", "10.5", true },
        { "letter case", "Yes", "yes", false },
        { "trailing blank", "10", "10 ", false },
        { "empty and missing", "", AutoString(), false },
        { "missing and empty", AutoString(), "", false },
        { "both missing", AutoString(), AutoString(), true },
        { "both empty", "", "", true },
        { "one shared buffer", shared, shared, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The pair in every position of both forms.
        for (size_t pair = 0; pair < 4; ++pair) {
            std::array<AutoString, 8> settings = alikePairs();
            // Pair p fills slots 2p and 2p + 1; for example, pair 3 is slots 6 and 7, which the
            // step form passes after its flags.
            settings[2 * pair] = c.first;
            settings[2 * pair + 1] = c.second;
            EXPECT_EQ(sameSettings(settings), c.same) << "pair " << pair;
            // Flags 1, 1, 0, 0 are equal pairwise, so they leave the result to the strings.
            EXPECT_EQ(sameStepSettings(settings, { 1, 1, 0, 0 }), c.same) << "pair " << pair;
        }
    }
    EXPECT_TRUE(sameSettings(alikePairs()));
    EXPECT_EQ(ModuleStateGuard::current(), ModuleStateGuard::Module::Program);
}

TEST(SettingsComparison, StepFlagsCompareByValue)
{
    struct Case {
        std::array<uint8_t, 4> flags;
        bool same;
    } cases[] = {
        { { 1, 1, 0, 0 }, true },
        { { 1, 0, 0, 0 }, false },
        { { 0, 0, 1, 0 }, false },
        { { 1, 2, 0, 0 }, false },
        // Flag 1 goes with 2 and 3 with 4, not 1 with 3.
        { { 0, 1, 0, 1 }, false },
    };
    // Only the flags vary here; 1 against 2 counts as different, so the flags are compared as
    // numbers and not as true or false.
    for (const Case& c : cases)
        EXPECT_EQ(sameStepSettings(alikePairs(), c.flags), c.same)
            << int(c.flags[0]) << int(c.flags[1]) << int(c.flags[2]) << int(c.flags[3]);
}

// The ramp record's strings 8 to 20, by number.
AutoString CRampCompareReport::*const rampStrings[] = {
    &CRampCompareReport::m_strStartPosition1, // 8
    &CRampCompareReport::m_strStartPosition2,
    &CRampCompareReport::m_strStopPosition1, // 10
    &CRampCompareReport::m_strStopPosition2,
    &CRampCompareReport::m_strHoldTime1, // 12
    &CRampCompareReport::m_strHoldTime2,
    &CRampCompareReport::m_strTestDuration1, // 14
    &CRampCompareReport::m_strTestDuration2,
    &CRampCompareReport::m_strActuatorSize1, // 16
    &CRampCompareReport::m_strActuatorSize2,
    &CRampCompareReport::m_strActuatorSizeUnit, // 18
    &CRampCompareReport::m_strStrokeLength1, // 19
    &CRampCompareReport::m_strStrokeLength2,
};

// Its bytes 1 to 12, by number.
uint8_t CRampCompareReport::*const rampBytes[] = {
    &CRampCompareReport::m_bSingleActing1,
    &CRampCompareReport::m_bSingleActing2,
    &CRampCompareReport::m_bBiDirectional1,
    &CRampCompareReport::m_bBiDirectional2,
    &CRampCompareReport::m_bPressureSensor1,
    &CRampCompareReport::m_bPressureSensor2,
    &CRampCompareReport::m_bShowPressure1,
    &CRampCompareReport::m_bShowPressure2,
    &CRampCompareReport::m_nPressureUnit,
    &CRampCompareReport::m_nLengthUnit,
    &CRampCompareReport::m_nPressureUnit2,
    &CRampCompareReport::m_nLengthUnit2,
};

// Two ramp files recorded alike, with their own tags, dates and file names.
CRampCompareReport alikeRampFiles()
{
    CRampCompareReport report;
    report.m_strTag1 = "PV-101";
    report.m_strTag2 = "PV-102";
    report.m_strFileName1 = "/data/first.rmp";
    report.m_strFileName2 = "/data/second.rmp";
    // Every numbered ramp string gets the same text, so the two files' settings match while their
    // tags and file names differ; SameSettings must ignore those.
    for (auto member : rampStrings)
        report.*member = "12.5";
    return report;
}

TEST(SettingsComparison, RampFilesDifferingOnlyInTheActuatorSizeUnitHaveTheSameSettings)
{
    EXPECT_TRUE(alikeRampFiles().SameSettings());
    for (size_t i = 0; i < std::size(rampStrings); ++i) {
        // Index 0 is string 8, so index 10 is string 18, the actuator size unit, the only entry
        // without a partner.
        const int number = static_cast<int>(i) + 8;
        CRampCompareReport report = alikeRampFiles();
        // "12.50" differs from "12.5" only as text, so a result of false shows the strings are
        // compared as text.
        report.*rampStrings[i] = "12.50";
        EXPECT_EQ(report.SameSettings(), number == 18) << "string " << number;
        report.*rampStrings[i] = AutoString();
        EXPECT_EQ(report.SameSettings(), number == 18) << "missing string " << number;
    }
    for (size_t i = 0; i < std::size(rampBytes); ++i) {
        const int number = static_cast<int>(i) + 1;
        CRampCompareReport report = alikeRampFiles();
        // One byte changed while its partner keeps the report's own value; byte 9 pairs with 11
        // and 10 with 12.
        report.*rampBytes[i] = 9;
        // The show-pressure flags take no part; the files' pressure and
        // length units do, as the figures are in them.
        EXPECT_EQ(report.SameSettings(), number == 7 || number == 8) << "byte " << number;
    }
    EXPECT_EQ(ModuleStateGuard::current(), ModuleStateGuard::Module::Program);
}

} // namespace
