/*
 * Exercises the page helpers and the signal data storage through their public calls and the
 * members those calls leave behind. The pressure calls store what they return: the conversion
 * factor and target unit in one case, the unit label in the other. The tests therefore read those
 * members after each call. A window's text becomes a number only when the whole text parses, and a
 * range then checks its ends and its step. The program folder is read again from the environment
 * on each call. Creating an image display places it on the page or logs why it could not.
 */
#include "PageHelpers.h"
#include "AppLog.h"
#include "CSigDataStorage.h"
#include "SwTest.h"

#include "ui/ControlRegistry.h"
#include "ui/FormPage.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include <climits>
#include <cmath>
#include <optional>
#include <tuple>

using PageHelpers_ = SwTest;

TEST_F(PageHelpers_, PressureConversionFactorByUnitPair)
{
    // One unit pair with the factor it should yield and the target unit the call should record.
    struct Case {
        int from, toIndex;
        double factor;
        int target;
    };
    // Pairs not listed here, including an index past either end such as 4 or -1, expect a factor
    // of 1 with target 12.
    const Case cases[] = {
        { 6, 3, 6.895, 12 },
        { 6, 1, 0.06895, 7 },
        { 7, 0, 14.5038, 6 },
        { 10, 3, 98.067, 12 },
        { 12, 2, 0.0101972, 10 },
        { 12, 3, 1.0, 12 },
        // Any other pair gives 1 and keeps the target unit.
        { 57, 0, 1.0, 12 },
        { 6, 4, 1.0, 12 },
        { 6, -1, 1.0, 12 },
    };
    PageHelpers helpers;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << "->" << c.toIndex);
        // Seeding 42 before each call shows the member is overwritten every time, even when the
        // factor is 1.
        helpers.m_PressureConversionFactor = 42.0;
        EXPECT_DOUBLE_EQ(helpers.GetPressureConversionFactor(c.from, c.toIndex), c.factor);
        EXPECT_DOUBLE_EQ(helpers.m_PressureConversionFactor, c.factor);
        EXPECT_EQ(helpers.m_TargetPressureUnit, c.target);
    }
}

TEST_F(PageHelpers_, PressureGaugeScaleAndLabelByUnit)
{
    // Units 57 and 0 stand for any unit without its own entry: scale 100 and label "%".
    const std::tuple<int, int, QString> cases[] = { { 6, 150, "psi" }, { 7, 12, "bar" },
        { 10, 12, QString::fromUtf8("Kg/cm\u00B2") }, { 12, 1050, "kPa" }, { 57, 100, "%" }, { 0, 100, "%" } };
    PageHelpers helpers;
    for (const auto& [unit, scale, label] : cases) {
        EXPECT_EQ(helpers.GetPressureGaugeScale(unit), scale) << unit;
        // Read right after its call, so each call must set the label afresh rather than keep an
        // earlier one.
        EXPECT_EQ(helpers.m_PressureUnitLabel.toQString(), label);
    }
}

TEST_F(PageHelpers_, AWindowsTextIsItsNumberOnlyWhenTheWholeTextIsOne)
{
    // Spaces around the number are allowed, but any other character is not. Tab inside, hex, comma
    // decimals, nan and overflow such as 1e999 all yield no number.
    const std::pair<QString, std::optional<double>> cases[] = {
        { "  12.5 ", 12.5 },
        { "-3e2", -300.0 },
        { "60", 60.0 },
        { "", std::nullopt },
        { "abc", std::nullopt },
        { "12abc", std::nullopt },
        { "5\t5", std::nullopt },
        { "0x20", std::nullopt },
        { "12,5", std::nullopt },
        { "nan", std::nullopt },
        { "1e999", std::nullopt },
    };
    QLineEdit edit;
    for (const auto& [text, number] : cases) {
        edit.setText(text);
        EXPECT_EQ(WindowNumber(&edit), number) << text.toStdString();
    }
    // The label is parented to the edit, so the edit deletes it; any window's text is read, not
    // only an edit's.
    EXPECT_EQ(WindowNumber(new QLabel("7.25 mm", &edit)), std::nullopt) << "a unit after the number is not a number";
    // A null window yields no number rather than failing.
    EXPECT_EQ(WindowNumber(nullptr), std::nullopt);
}

TEST_F(PageHelpers_, AWindowsNumberInARangeIsCheckedWithItsFraction)
{
    const FieldRange minutes { 1, 60, FieldStep::Whole };
    // A range without a step accepts any fraction between its ends, as 50.5 shows below.
    const FieldRange percent { -5, 105 };
    const FieldRange area { 0.1, 6553.5, FieldStep::Tenths };
    const FieldRange stroke { 0.01, 100, FieldStep::Hundredths };
    const FieldRange counts { 0, 400000000, FieldStep::Whole };
    const FieldRange leak { 0, 65.535, FieldStep::Thousandths };
    // Both ends are inclusive, and a value must be a whole multiple of its step. Area accepts 12.3
    // but rejects 12.34. Stroke accepts 0.29 even though it is not exact in binary, and counts
    // accepts 4e8 as its upper end.
    const std::tuple<FieldRange, QString, std::optional<double>> cases[] = {
        { minutes, "1", 1.0 },
        { minutes, "60", 60.0 },
        { minutes, "0", std::nullopt },
        { minutes, "61", std::nullopt },
        { minutes, "60.9", std::nullopt },
        { minutes, "12.5", std::nullopt },
        { percent, "-5", -5.0 },
        { percent, "105", 105.0 },
        { percent, "-5.01", std::nullopt },
        { percent, "105.01", std::nullopt },
        { percent, "50.5", 50.5 },
        { percent, "50abc", std::nullopt },
        { area, "0.1", 0.1 },
        { area, "12.3", 12.3 },
        { area, "6553.5", 6553.5 },
        { area, "12.34", std::nullopt },
        { area, "0.05", std::nullopt },
        { area, "6553.51", std::nullopt },
        { stroke, "0.01", 0.01 },
        { stroke, "10.55", 10.55 },
        { stroke, "0.29", 0.29 },
        { stroke, "100", 100.0 },
        { stroke, "10.555", std::nullopt },
        { stroke, "0.005", std::nullopt },
        { counts, "399999999", 399999999.0 },
        { counts, "399999999.5", std::nullopt },
        { counts, "1000.5", std::nullopt },
        { counts, "4e8", 400000000.0 },
        { leak, "0.001", 0.001 },
        { leak, "65.535", 65.535 },
        { leak, "12.345", 12.345 },
        { leak, "0.0005", std::nullopt },
        { leak, "65.5355", std::nullopt },
    };
    QLineEdit edit;
    for (const auto& [range, text, number] : cases) {
        edit.setText(text);
        EXPECT_EQ(WindowNumberIn(&edit, range), number) << text.toStdString();
    }
}

TEST_F(PageHelpers_, ARangeNamesItsEndsAndTheStepItsValuesTake)
{
    // A Whole step reads "whole numbers"; Tenths, Hundredths and Thousandths add "in steps of"; no
    // step adds nothing.
    EXPECT_EQ((FieldRange { 2, 655, FieldStep::Whole }.describe()), "whole numbers between 2 and 655");
    EXPECT_EQ(
        (FieldRange { 0.1, 6553.5, FieldStep::Tenths }.describe()), "values between 0.1 and 6553.5 in steps of 0.1");
    EXPECT_EQ(
        (FieldRange { 0, 99.99, FieldStep::Hundredths }.describe()), "values between 0 and 99.99 in steps of 0.01");
    EXPECT_EQ(
        (FieldRange { 0, 65.535, FieldStep::Thousandths }.describe()), "values between 0 and 65.535 in steps of 0.001");
    EXPECT_EQ((FieldRange { -5, 105 }.describe()), "values between -5 and 105");
}

TEST_F(PageHelpers_, ProgramFolderEndsInASlashAndCanBeMovedByTheEnvironment)
{
    // Cleared first so the default, the executable's folder plus a slash, is seen.
    qunsetenv("STROKEWISE_HOME");
    PageHelpers helpers;
    EXPECT_EQ(helpers.GetAppFolder(), QCoreApplication::applicationDirPath() + "/");
    qputenv("STROKEWISE_HOME", "/opt/strokewise");
    // The second call sees the variable set after the first, so the folder is not fixed on first
    // use. The result is also kept in m_AppFolder.
    EXPECT_EQ(helpers.GetAppFolder(), "/opt/strokewise/");
    EXPECT_EQ(helpers.m_AppFolder, "/opt/strokewise/");
    // Unset again so later tests get the default folder.
    qunsetenv("STROKEWISE_HOME");
}

TEST_F(PageHelpers_, ImageDisplayIsCreatedAtTheRectangleWithItsPicture)
{
    FormPage page("CTestPage", 1);
    page.resize(400, 300);
    AppLog log;
    // The rectangle is given in screen coordinates; the control must land at page coordinates (10,
    // 20).
    const QRect screen(page.mapToGlobal(QPoint(10, 20)), QSize(100, 50));
    IImageDisplayPtr image = CreateImageDisplayControl(&page, screen, 5115, 132, log);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->geometry(), QRect(10, 20, 100, 50));
    EXPECT_EQ(page.control(5115), image.get());
    EXPECT_EQ(image->imageResource(), 132);

    // With its registry entry gone the control cannot be built, so creation returns null and
    // writes the failure to the log file checked below.
    ControlRegistry::instance().remove("DisplayLib.ImageDisplay");
    EXPECT_FALSE(CreateImageDisplayControl(&page, screen, 5116, 132, log));
    QFile file(AppLog::filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(
        file.readAll().contains("Failed to instantiate the ActiveX control. Contact your system administrator"));
}

TEST(SigDataStorage, RowsAccumulateScaledDifferencesPerDirection)
{
    CSigDataStorage storage;
    storage.SetScale(2.0);
    int status = -1;
    // Open row (1, 5, 3) at scale 2 stores (5 - 3) * 2 = 4 and sets status to 0.
    storage.AddOpenDataRow(1.0, 5.0, 3.0, status);
    EXPECT_EQ(status, 0);
    // (1 - 3) * 2 = -4, the value checked on the last open row.
    storage.AddOpenDataRow(2.0, 1.0, 3.0, status);
    storage.AddCloseDataRow(3.0, 4.0, 4.0, status);
    EXPECT_EQ(storage.OpenRowCount(), 2);
    EXPECT_EQ(storage.CloseRowCount(), 1);
    EXPECT_EQ(storage.OpenRows().back().value, -4.0);
    EXPECT_EQ(storage.OpenRows().front().x, 1.0);
    // Clearing empties the open and close rows alike.
    storage.Clear();
    EXPECT_EQ(storage.OpenRowCount(), 0);
    EXPECT_TRUE(storage.CloseRows().empty());
}

TEST(PageHelpers, AFilesDeviceIsNamedByItsTagAndTheModelTheFileSays)
{
    // A device tag as the file gives it, the model byte and the expected display name.
    const struct {
        const char* tag;
        uint8_t model;
        const char* name;
    } cases[] = {
        { "PV-101", 5, "PV-101 (K90)" },
        { "PV-102  ", 6, "PV-102 (K40)" },
        { "  PV-102  ", 6, "PV-102 (K40)" },
        // A file that does not say its model, or names one the program does not know.
        { "FV-7", 0, "FV-7" },
        { "FV-7", 9, "FV-7" },
        { "", 6, "a file without a tag (K40)" },
    };
    // Spaces are trimmed from the tag, and a known model is added in parentheses. An empty tag is
    // replaced by a phrase, while model 0 or an unknown one leaves the tag alone.
    for (const auto& c : cases)
        EXPECT_EQ(FileDeviceName(QString::fromLatin1(c.tag), c.model), QString::fromLatin1(c.name)) << c.tag;
}
