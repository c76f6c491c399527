// How every compare report names the files it compares: the tags it prints,
// the line its pages run under and the start of its proposed PDF name.
#include "core/CompareNames.h"
#include "ramp/RampCompare.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{

constexpr uint8_t K90 = 5;
constexpr uint8_t K40 = 6;

TEST(CompareNamesTest, EachSourceOfTheTwoFilesNamesTheReportAfterTheFiles)
{
    const struct {
        const char* what;
        ComparedFile file1;
        std::optional<ComparedFile> file2;
        const char* tag1;
        const char* tag2;
        const char* head;
        const char* pdf;
    } cases[] = {
        { "one file alone", { "PV-102", K40 }, std::nullopt, "PV-102", "", "Strokewise  \u00B7  K40 positioner",
            "PV-102" },
        { "two files of one device", { "PV-102", K40 }, ComparedFile { "PV-102", K40 }, "PV-102", "PV-102",
            "Strokewise  \u00B7  K40 positioner", "PV-102" },
        { "another tag of the same model", { "PV-102", K90 }, ComparedFile { "PV-101", K90 }, "PV-102", "PV-101",
            "Strokewise  \u00B7  K90 positioner", "PV-102_PV-101" },
        { "two models", { "PV-102", K40 }, ComparedFile { "PV-101", K90 }, "PV-102 (K40)", "PV-101 (K90)",
            "Strokewise  \u00B7  K40 and K90 positioners", "PV-102-K40_PV-101-K90" },
        { "two models, one tag", { "PV-102", K90 }, ComparedFile { "PV-102", K40 }, "PV-102 (K90)", "PV-102 (K40)",
            "Strokewise  \u00B7  K90 and K40 positioners", "PV-102-K90_PV-102-K40" },
        // A ramp file keeps its tag padded to the device's eight characters.
        { "a padded tag", { "PV-102  ", K40 }, ComparedFile { "PV-102", K40 }, "PV-102", "PV-102",
            "Strokewise  \u00B7  K40 positioner", "PV-102" },
        { "file 1 without a tag", { "", K90 }, ComparedFile { "PV-101", K90 }, "NO TAG", "PV-101",
            "Strokewise  \u00B7  K90 positioner", "NO-TAG_PV-101" },
        { "a tag of blanks", { "        ", K40 }, std::nullopt, "NO TAG", "", "Strokewise  \u00B7  K40 positioner",
            "NO-TAG" },
        // "NO TAG" is how a file without a tag is shown, and a tag a device
        // may hold: such a file is not one without a tag.
        { "a device tagged as untagged files are shown", { "NO TAG", K90 }, ComparedFile { "", K90 }, "NO TAG",
            "NO TAG", "Strokewise  \u00B7  K90 positioner", "NO-TAG_NO-TAG" },
        { "two files without a tag", { "", K90 }, ComparedFile { "", K90 }, "NO TAG", "NO TAG",
            "Strokewise  \u00B7  K90 positioner", "NO-TAG" },
        { "file 2 without a tag, two models", { "PV-102", K40 }, ComparedFile { "", K90 }, "PV-102 (K40)",
            "NO TAG (K90)", "Strokewise  \u00B7  K40 and K90 positioners", "PV-102-K40_NO-TAG-K90" },
        // A file that does not say its model names none, not the model the
        // page is shown for nor the other file's: the head names no model,
        // and the file that says its own carries it beside its tag.
        { "file 1 that does not say its model", { "PV-7", 0 }, ComparedFile { "PV-8", K90 }, "PV-7",
            "PV-8 (K90)", "Strokewise", "PV-7_PV-8" },
        { "file 2 that does not say its model", { "PV-101", K90 }, ComparedFile { "PV-101", 0 },
            "PV-101 (K90)", "PV-101", "Strokewise", "PV-101" },
        { "a file alone that does not say its model", { "PV-101", 0 }, std::nullopt, "PV-101", "", "Strokewise",
            "PV-101" },
        { "two files that do not say their model", { "PV-101", 0 }, ComparedFile { "", 0 }, "PV-101", "NO TAG",
            "Strokewise", "PV-101_NO-TAG" },
        // Blanks around a tag are no part of it, at either end.
        { "blanks at both ends", { "  PV-101  ", K90 }, ComparedFile { "PV-101", K90 }, "PV-101", "PV-101",
            "Strokewise  \u00B7  K90 positioner", "PV-101" },
        { "a run's file whose tag was not read", { "TAG NOT READ", K40 }, ComparedFile { "PV-102", K40 },
            "TAG NOT READ", "PV-102", "Strokewise  \u00B7  K40 positioner", "TAG-NOT-READ_PV-102" },
        // A name never begins with a separator, nor holds a blank or bracket.
        { "a tag of separators and blanks", { "_ (A)/B", K90 }, std::nullopt, "_ (A)/B", "",
            "Strokewise  \u00B7  K90 positioner", "A-_B" },
        { "a tag of separators only", { "__", K90 }, std::nullopt, "__", "", "Strokewise  \u00B7  K90 positioner",
            "NO-TAG" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CompareNames names = NameCompare(c.file1, c.file2);
        EXPECT_EQ(names.tag1, QString::fromUtf8(c.tag1));
        EXPECT_EQ(names.tag2, QString::fromUtf8(c.tag2));
        EXPECT_EQ(names.runningHead, QString::fromUtf8(c.head));
        EXPECT_EQ(names.pdfTag, QString::fromUtf8(c.pdf));
    }
}

TEST(CompareNamesTest, FiguresOfTwoUnitsEachCarryTheirOwnAndOfOneUnitShareTheColumn)
{
    const struct {
        const char* value1;
        const char* unit1;
        const char* value2;
        const char* unit2;
        RampCompare::UnitRow expected;
    } cases[] = {
        { "12.50", "psi", "13.00", "psi", { "12.50", "13.00", "psi" } },
        { "12.50", "psi", "", "", { "12.50", "", "psi" } },
        { "12.50", "psi", "0.86", "bar", { "12.50 psi", "0.86 bar", "" } },
        { " - ", "psi", "0.86", "bar", { " - ", "0.86 bar", "" } },
        { "1.00", "in", "25.40", "mm", { "1.00 in", "25.40 mm", "" } },
    };
    for (const auto& c : cases) {
        const RampCompare::UnitRow row = RampCompare::unitRow(QString::fromUtf8(c.value1), QString::fromUtf8(c.unit1),
            QString::fromUtf8(c.value2), QString::fromUtf8(c.unit2));
        EXPECT_EQ(row.value1, c.expected.value1) << c.value1 << " " << c.unit2;
        EXPECT_EQ(row.value2, c.expected.value2) << c.value1 << " " << c.unit2;
        EXPECT_EQ(row.unit, c.expected.unit) << c.value1 << " " << c.unit2;
    }
}

} // namespace
