#include "automation/NumberText.h"
#include "QtPrinters.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <optional>

namespace
{

// Every conversion, checked once in the C locale and once with a
// decimal-comma locale set in the process: the results must not differ.
void checkConversions()
{
    // fromDouble's expected texts keep at most 15 significant digits and drop trailing zeros.
    // 12.3f widened to double is 12.300000190734863..., which reads 12.3000001907349 at 15 digits.
    // The products 4567 * 0.01 and 1480 * 0.1 need not be exact, yet still read 45.67 and 148.
    struct DoubleCase {
        double value;
        const char* text;
    } doubles[] = {
        { 50, "50" },
        { 6.0, "6" },
        { 0.125, "0.125" },
        { static_cast<double>(12.3f), "12.3000001907349" },
        { 4567 * 0.01, "45.67" },
        { 1480 * 0.1, "148" },
        { -2.5, "-2.5" },
        { 112.5, "112.5" },
    };
    for (const DoubleCase& c : doubles)
        EXPECT_EQ(NumberText::fromDouble(c.value), QString::fromLatin1(c.text)) << c.text;

    // fromFloat shows at most seven significant digits, so 12.3f reads "12.3" rather than the
    // widened double's digits.
    struct FloatCase {
        float value;
        const char* text;
    } floats[] = {
        { 10.0f, "10" },
        { 12.5f, "12.5" },
        { 23.5f, "23.5" },
        { 12.3f, "12.3" },
        { 0.1f, "0.1" },
        // Seven significant digits, all shown; none beyond the seventh.
        { 1234.567f, "1234.567" },
        { 1234567.0f, "1234567" },
        { 0.3f, "0.3" },
    };
    for (const FloatCase& c : floats)
        EXPECT_EQ(NumberText::fromFloat(c.value), QString::fromLatin1(c.text)) << c.text;

    // The %.1f case puts 12.25, an exact tie in binary, on "12.2" rather than "12.3". %.2d pads 2
    // and 3 to two digits.
    EXPECT_EQ(NumberText::format("%5.2f", 3.14159), QStringLiteral(" 3.14"));
    EXPECT_EQ(NumberText::format("%3.1f", 12.25), QStringLiteral("12.2"));
    EXPECT_EQ(NumberText::format("%.2d/%.2d/%d", 2, 3, 2024), QStringLiteral("02/03/2024"));
    EXPECT_EQ(NumberText::format("%1.4f", 0.5), QStringLiteral("0.5000"));

    struct ParseCase {
        const char* text;
        double value;
    } parses[] = {
        { "12abc", 12 },
        { "", 0 },
        { "  12.5", 12.5 },
        { "abc", 0 },
        { "-3.25", -3.25 },
        { "1e3", 1000 },
        { "12,5", 12 },
        { "\t7", 7 },
        { ".5", 0.5 },
    };
    for (const ParseCase& c : parses)
        EXPECT_DOUBLE_EQ(NumberText::toDouble(QString::fromLatin1(c.text)), c.value) << c.text;

    // toSingle rounds to single precision but returns a double. Formatting it with fromDouble
    // therefore shows the float's error digits, not "12.3".
    EXPECT_EQ(NumberText::toSingle(QStringLiteral("12.3")), static_cast<double>(12.3f));
    EXPECT_EQ(NumberText::fromDouble(NumberText::toSingle(QStringLiteral("12.3"))), QStringLiteral("12.3000001907349"));

    struct IntCase {
        const char* text;
        int value;
    } ints[] = { { "42", 42 }, { " 7x", 7 }, { "", 0 }, { "-12", -12 }, { "3.9", 3 }, { "99999999999", 2147483647 } };
    for (const IntCase& c : ints)
        EXPECT_EQ(NumberText::toInt(QString::fromLatin1(c.text)), c.value) << c.text;

    // A typed number is the whole text or nothing.
    struct TypedCase {
        const char* text;
        double value;
    } plain[] = {
        { "12", 12 },
        { " 12.5 ", 12.5 },
        { "-3.25", -3.25 },
        { "+7", 7 },
        { ".5", 0.5 },
        { "5.", 5 },
        { "1e3", 1000 },
        { "2.5E-1", 0.25 },
        { "1e+2", 100 },
        { "\t60\n", 60 },
        { "-0", 0 },
    };
    // toNumber accepts text only if, once surrounding whitespace is trimmed, all of it is one
    // decimal number with an optional sign, point and exponent.
    for (const TypedCase& c : plain) {
        const std::optional<double> read = NumberText::toNumber(QString::fromLatin1(c.text));
        ASSERT_TRUE(read.has_value()) << c.text;
        EXPECT_DOUBLE_EQ(*read, c.value) << c.text;
    }
    // Each text here fails only the whole-text rule or the finite-double rule. Examples: trailing
    // or embedded characters, hex prefixes, a decimal comma, nan and inf words, an exponent with
    // no digits, and 1e300000, which no double holds.
    for (const char* text : { "", "  ", "abc", "12abc", "5\t5", "0x20", "0X1A", "1,5", "nan", "NaN", "inf", "-infinity",
             "1e300000", "1e", "1e+", "e5", ".", "-", "+-1", "--1", "1.2.3", "12 3", "1_000" }) {
        EXPECT_FALSE(NumberText::toNumber(QString::fromLatin1(text)).has_value()) << text;
    }
    EXPECT_FALSE(NumberText::toNumber(QStringLiteral("\u0661\u0662")).has_value()) << "digits of another script";
}

// writtenNumber judges only the text's form: a well-formed number beyond a double's range comes
// back as an infinity of its sign. toNumber rejects those same texts. longNumber is a 1 followed
// by 9999 zeros.
TEST(NumberText, ANumberTooLargeToHoldIsStillANumberOfItsSign)
{
    // The form of a number decides whether the text is one; a double that
    // cannot hold it makes it a number beyond every range, never no number.
    const QString longNumber = QStringLiteral("1") + QString(9999, QLatin1Char('0'));
    const struct {
        QString text;
        double written; // 0 with `number` false: no number
        bool number;
    } cases[] = {
        { QStringLiteral("1e999"), INFINITY, true },
        { QStringLiteral(" -1e999 "), -INFINITY, true },
        { QStringLiteral("1e300000"), INFINITY, true },
        { longNumber, INFINITY, true },
        { QStringLiteral("-") + longNumber, -INFINITY, true },
        { QStringLiteral("1e300"), 1e300, true },
        { QStringLiteral("25"), 25, true },
        { QStringLiteral("2,5"), 0, false },
        { QStringLiteral("0x10"), 0, false },
        { QStringLiteral("inf"), 0, false },
        { QStringLiteral("nan"), 0, false },
        { QString(), 0, false },
        { QStringLiteral("abc"), 0, false },
    };
    for (const auto& c : cases) {
        // The trace is cut to 12 characters so the 10000-character texts do not flood the failure
        // output.
        SCOPED_TRACE(c.text.left(12).toStdString());
        const std::optional<double> written = NumberText::writtenNumber(c.text);
        ASSERT_EQ(written.has_value(), c.number);
        if (c.number) {
            EXPECT_EQ(*written, c.written);
        }
        // toNumber gives only what a double holds.
        EXPECT_EQ(NumberText::toNumber(c.text).has_value(), c.number && std::isfinite(c.written));
    }
}

// typedForMessage keeps up to 40 UTF-16 units as they are. A longer text keeps 39 units plus
// U+2026, except that a surrogate pair that would be split is dropped whole.
TEST(NumberText, ATypedTextIsQuotedWholeUpToFortyCharactersAndCutWithoutSplittingACharacter)
{
    const QString forty(40, QLatin1Char('7'));
    const QString emoji = QStringLiteral("\U0001F600"); // two 16-bit units
    const struct {
        QString typed;
        QString quoted;
    } cases[] = {
        { forty, forty },
        { forty + QLatin1Char('8'), QString(39, QLatin1Char('7')) + QChar(0x2026) },
        // The 39th unit is the first half of the pair: the pair goes whole.
        { QString(38, QLatin1Char('1')) + emoji + QStringLiteral("22"), QString(38, QLatin1Char('1')) + QChar(0x2026) },
        // The pair ends on the 39th unit: it stays.
        { QString(37, QLatin1Char('1')) + emoji + QStringLiteral("22"),
            QString(37, QLatin1Char('1')) + emoji + QChar(0x2026) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(NumberText::typedForMessage(c.typed), c.quoted);
    }
}

// fromSingle gives a single-precision value the shortest text that reads back to the same float,
// with whole numbers written out in full. Any other double gets fromDouble's text.
TEST(NumberText, ASinglePrecisionValueReadsAsTheShortestTextOfThatValue)
{
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        { double(0.29f), "0.29" },
        { double(12.3f), "12.3" },
        { double(12.345f), "12.345" },
        { double(50.0f), "50" },
        { double(655.35f), "655.35" },
        { double(0.0001f), "0.0001" },
        { double(1e10f), "10000000000" },
        { double(-7.7f), "-7.7" },
        { double(16777216.0f), "16777216" },
        // A whole number keeps all its digits, not the shortest that reads back.
        { double(2147483520.0f), "2147483520" },
        { -double(2147483520.0f), "-2147483520" },
        { double(3.4028235e38f), "3.4028235e+38" },
        { double(1e-45f), "1e-45" },
        // Not single precision: fromDouble's text.
        { 0.29, "0.29" },
        { 0.123456789012, "0.123456789012" },
        { 12.3000001, "12.3000001" },
        { 1e300, "1e+300" },
        { -1e39, "-1e+39" },
    };
    for (const Case& c : cases) {
        const QString text = NumberText::fromSingle(c.value);
        EXPECT_EQ(text, QString::fromLatin1(c.text)) << c.text;
        // The read-back check is limited to the largest finite float's magnitude, so 1e300 and
        // -1e39 are only compared as text.
        if (std::fabs(c.value) <= 3.4028235e38) {
            EXPECT_EQ(NumberText::toSingle(text), NumberText::roundToSingle(c.value)) << c.text;
        }
    }
    EXPECT_EQ(NumberText::fromSingle(std::nan("")), NumberText::fromDouble(std::nan("")));
}

// Sets the C library locale for all categories and Qt's default locale for one scope, restoring
// both on destruction. Qt is given the name before its first dot, so "de_DE.UTF-8" becomes
// "de_DE".
class LocaleScope
{
public:
    // m_old is declared before m_ok, so the old locale name is read before setlocale changes it.
    // The name is copied into a string because setlocale's returned text may be overwritten by
    // later calls.
    explicit LocaleScope(const char* name)
        : m_old(std::setlocale(LC_ALL, nullptr))
        , m_ok(std::setlocale(LC_ALL, name) != nullptr)
        , m_oldQt(QLocale())
    {
        QLocale::setDefault(QLocale(QString::fromLatin1(name).section(QLatin1Char('.'), 0, 0)));
    }
    ~LocaleScope()
    {
        std::setlocale(LC_ALL, m_old.c_str());
        QLocale::setDefault(m_oldQt);
    }
    // False when the C library rejects the name, e.g. when the locale is not installed.
    bool ok() const { return m_ok; }

private:
    std::string m_old;
    bool m_ok;
    QLocale m_oldQt;
};

} // namespace

TEST(NumberText, ConversionsInTheCLocale)
{
    LocaleScope scope("C");
    ASSERT_TRUE(scope.ok());
    checkConversions();
}

TEST(NumberText, ConversionsIgnoreADecimalCommaLocale)
{
    LocaleScope scope("de_DE.UTF-8");
    // The suite's set-up generates this locale; without it the check is not made.
    ASSERT_TRUE(scope.ok()) << "the de_DE.UTF-8 locale is missing";
    // Under a decimal-comma locale atof stops at the '.', giving 1.0; this confirms the locale
    // really took effect before the checks run.
    ASSERT_EQ(std::atof("1.5"), 1.0) << "the locale did not take effect";
    checkConversions();
}
