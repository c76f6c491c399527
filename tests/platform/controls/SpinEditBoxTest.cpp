/*
 * Exercises SpinEditBox through its setters, clicks on its arrow area, keys, text typed into its
 * QLineEdit child and named properties, then checks the held value, the shown text, the marked
 * state, the tooltip, the red frame and the count of valueChanged signals. The fixture connects
 * one handler that counts each valueChanged and reads value() inside it, so cases can tell a
 * silent setter from a signalling one and see whether the value was stored before the signal. Each
 * table-driven case resets its start with setValueSilently and then zeroes the counter, so the
 * reset itself is never counted.
 */
#include "Mouse.h"
#include "RefusedNumberTip.h"
#include "SwTest.h"

#include "controls/SpinEditBox.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>

#include <cmath>
#include <functional>

namespace
{

// Shared fixture: one spin per test, sized so that its text field is visible and the arrows sit at
// the right edge.
class SpinEditBoxTest : public SwTest
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first so that whatever it prepares exists before the spin is sized
        // and connected.
        SwTest::SetUp();
        // At 60 by 23 the clicks at x 55 hit the arrows, with y 3 on the upper arrow and y 20 on
        // the lower; the narrow test shows that 18 wide hides the field.
        spin.resize(60, 23);
        // Reading value() here, not the signal's int argument, lets tests check that fractional
        // values such as 12.0 are already stored when the signal runs.
        QObject::connect(&spin, &SpinEditBox::valueChanged, [this](int) {
            ++changes;
            seenInsideHandler = spin.value();
        });
    }

    // The spin takes typed whole numbers from 1 to 60; its text field.
    QLineEdit* typedOneToSixty()
    {
        // Key edit and the range check are turned on with the bounds, so the refusal tip these
        // tests compare names whole numbers from 1 to 60.
        spin.setAllowKeyEdit(true);
        spin.setCheckRange(true);
        spin.setMin(1);
        spin.setMax(60);
        // findChild returns null if the spin has no QLineEdit child, which is why every caller
        // asserts on the result.
        return spin.findChild<QLineEdit*>();
    }

    SpinEditBox spin;
    // Tests zero this counter after their setup so that only the action under test is counted.
    int changes = 0;
    // Starts as NaN, which compares unequal to everything, so an expectation on it fails if the
    // handler never ran.
    double seenInsideHandler = NAN;
};

} // namespace

TEST_F(SpinEditBoxTest, ChangeEventOnlyForRealChangesAndNeverForTheSilentSetter)
{
    struct Case {
        const char* what;
        // A pointer to a member lets one table drive both setValue and setValueSilently with the
        // same checks.
        void (SpinEditBox::*set)(double);
        double from;
        double to;
        int changes;
    } cases[] = {
        { "same value", &SpinEditBox::setValue, 40, 40, 0 },
        { "new value", &SpinEditBox::setValue, 40, 41, 1 },
        { "silent new value", &SpinEditBox::setValueSilently, 40, 41, 0 },
        { "not a number", &SpinEditBox::setValue, 40, NAN, 0 },
    };
    for (const Case& c : cases) {
        // Silent, so the reset to the start value raises nothing; changes is zeroed after it in
        // any case.
        spin.setValueSilently(c.from);
        changes = 0;
        (spin.*c.set)(c.to);
        EXPECT_EQ(changes, c.changes) << c.what;
        // A NaN target is expected to leave the start value held, so the check compares against
        // from in that case.
        EXPECT_EQ(spin.value(), std::isnan(c.to) ? c.from : c.to) << c.what;
    }
    spin.setValue(12);
    // Compared exactly against 12.0: the handler must have seen the new value, not the 41 left by
    // the table.
    EXPECT_EQ(seenInsideHandler, 12.0) << "raised synchronously, after the value is stored";
}

// The value keeps full precision while intValue and the default text round it: 70.65 gives 71, and
// two decimals show 70.65 without changing the value.
TEST_F(SpinEditBoxTest, HoldsTheValueAsSetWhateverItShows)
{
    spin.setMax(9997);
    spin.setValue(70.65);
    EXPECT_EQ(spin.value(), 70.65);
    EXPECT_EQ(spin.intValue(), 71);
    EXPECT_EQ(spin.text(), QStringLiteral("71"));
    spin.setDecimals(2);
    EXPECT_EQ(spin.text(), QStringLiteral("70.65"));
}

// The range check starts off: a value over max is kept until setCheckRange(true) clamps it, and -5
// then clamps to 0, the minimum these tests assume.
TEST_F(SpinEditBoxTest, RangeCheckClampsOnlyWhenOn)
{
    spin.setMax(100);
    spin.setValue(150);
    EXPECT_EQ(spin.value(), 150.0) << "no range check: holds 150 until the page clamps it";

    spin.setCheckRange(true);
    EXPECT_EQ(spin.value(), 100.0) << "turning the check on clamps at once";
    spin.setValue(-5);
    EXPECT_EQ(spin.value(), 0.0);
    changes = 0;
    // -7 clamps to the 0 already held, so the value does not move and no signal is expected.
    spin.setValue(-7);
    EXPECT_EQ(changes, 0) << "clamped to the same value is no change";
}

TEST_F(SpinEditBoxTest, ArrowsAndKeysStepWithinTheRange)
{
    // Repeatedly adding 0.01 in double arithmetic can drift away from 0.3, so the exact check on
    // 0.3 expects the steps to come out on round values.
    spin.setIncrement(0.01);
    spin.setMax(100);
    for (int i = 0; i < 30; ++i)
        Mouse::click(spin, { 55, 3 }); // the upper arrow
    EXPECT_EQ(spin.value(), 0.3) << "steps of 0.01 land on round values";
    // Each of the 30 clicks is a user step and counts as one change.
    EXPECT_EQ(changes, 30);

    Mouse::click(spin, { 55, 20 }); // the lower arrow
    EXPECT_EQ(spin.value(), 0.29);

    spin.setIncrement(1);
    spin.setPageSize(10);
    spin.setValueSilently(95);
    // The range check is still off here, yet 95 plus a page of 10 is expected to stop at 100:
    // steps respect max regardless.
    Mouse::key(spin, Qt::Key_PageUp);
    EXPECT_EQ(spin.value(), 100.0) << "a page step stops at the maximum";
    Mouse::key(spin, Qt::Key_Up);
    EXPECT_EQ(spin.value(), 100.0);
    Mouse::key(spin, Qt::Key_Down);
    EXPECT_EQ(spin.value(), 99.0);

    // A value already beyond max: an up step must not move it, while a down step in the later
    // table does bring it back.
    spin.setValueSilently(150); // outside, no range check
    Mouse::key(spin, Qt::Key_Up);
    EXPECT_EQ(spin.value(), 150.0) << "the arrows never push further out";
}

// With landing on, a step moves to the nearest increment multiple in its direction: 15.75 up by 1
// goes to 16, down to 15, and a page of 10 goes to 25 up or 6 down, whereas 15, already on a
// multiple, just steps to 16.
TEST_F(SpinEditBoxTest, StepsFromBetweenTheIncrementsLandOnThemWhenAsked)
{
    spin.setMax(100);
    spin.setPageSize(10);
    spin.setDecimals(2); // a value shown as 15.75, not rounded by the step
    // Names the six ways a step is made; the cast to int in the failure message shows which one
    // failed.
    enum Step { UpArrow, DownArrow, UpKey, DownKey, PageUp, PageDown };
    struct Case {
        bool land;
        double increment;
        double from;
        Step step;
        double to;
    } cases[] = {
        { true, 1, 15.75, UpArrow, 16 },
        { true, 1, 15.75, DownArrow, 15 },
        { true, 1, 45.5, DownKey, 45 },
        { true, 1, 45.5, UpKey, 46 },
        { true, 1, 15.75, PageUp, 25 },
        { true, 1, 15.75, PageDown, 6 },
        { true, 1, 15, UpArrow, 16 }, // on the increments: a plain step
        { true, 1, 15, PageDown, 5 },
        { true, 0.1, 0.3, UpKey, 0.4 }, // 0.3 / 0.1 leaves a remainder, yet 0.3 is on the tenths
        { true, 0.1, 0.25, UpKey, 0.3 },
        { true, 0.1, 0.25, DownKey, 0.2 },
        { true, 1, 99.5, UpArrow, 100 },
        { true, 1, 99.5, PageUp, 100 },
        { true, 1, 0.5, PageDown, 0 },
        { true, 1, -0.5, UpArrow, 0 },
        { true, 1, -3.5, DownArrow, -3.5 }, // below the range: never further out
        { true, 1, 100.5, UpArrow, 100.5 }, // above it
        { true, 1, 100.5, DownArrow, 100 },
        { false, 1, 15.75, UpArrow, 16.75 },
        { false, 1, 15.75, PageDown, 5.75 },
    };
    for (const Case& c : cases) {
        // Landing and increment are set before the start value so each case stands alone, whatever
        // the previous case left.
        spin.setStepsLandOnIncrements(c.land);
        spin.setIncrement(c.increment);
        spin.setValueSilently(c.from);
        switch (c.step) {
        case UpArrow:
            Mouse::click(spin, { 55, 3 });
            break;
        case DownArrow:
            Mouse::click(spin, { 55, 20 });
            break;
        case UpKey:
            Mouse::key(spin, Qt::Key_Up);
            break;
        case DownKey:
            Mouse::key(spin, Qt::Key_Down);
            break;
        case PageUp:
            Mouse::key(spin, Qt::Key_PageUp);
            break;
        case PageDown:
            Mouse::key(spin, Qt::Key_PageDown);
            break;
        }
        // With landing off the step is plain addition: 15.75 up gives 16.75, and a page down gives
        // 5.75.
        EXPECT_EQ(spin.value(), c.to) << c.from << " in steps of " << c.increment << ", step " << int(c.step)
                                      << (c.land ? "" : ", not landing");
    }
}

TEST_F(SpinEditBoxTest, TypedTextIsTakenOnlyWhenKeyEditIsAllowed)
{
    auto* field = spin.findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    // The field must be visible in the 60-wide spin, or typing would test nothing.
    ASSERT_TRUE(field->isVisibleTo(&spin));
    spin.setMax(60);
    // Bounds are 0, the minimum these tests assume, to 60, checked; so "-0" is taken as 0 while
    // "-4" and "900" are refused.
    spin.setCheckRange(true);

    // The field starts at 5: text the spin does not take (no plain number, a
    // fraction where whole numbers are asked, a number beyond the checked
    // ends) leaves it there and stays in the field as typed, never replaced
    // by the 5 unseen nor held to an end.
    struct Case {
        bool allow;
        bool integersOnly;
        QString typed;
        double value;
        const char* shown;
    } cases[] = {
        { false, true, QStringLiteral("12"), 5, "5" },
        { true, true, QStringLiteral("12.7"), 5, "12.7" }, // a fraction in a spin of whole numbers is not cut
        { true, false, QStringLiteral("12.7"), 12.7, "13" },
        { true, true, QStringLiteral("  30 "), 30, "30" },
        { true, true, QStringLiteral("900"), 5, "900" },
        { true, true, QStringLiteral("-4"), 5, "-4" },
        { true, true, QStringLiteral("1e300"), 5, "1e300" },
        { true, false, QStringLiteral("60.9"), 5, "60.9" },
        { true, false, QStringLiteral("-0.5"), 5, "-0.5" },
        // "-0" is the value 0, shown without its sign.
        { true, true, QStringLiteral("-0"), 0, "0" },
        { true, false, QStringLiteral("-0.0"), 0, "0" },
        { true, true, QStringLiteral("60.9"), 5, "60.9" },
        { true, true, QStringLiteral("-0.5"), 5, "-0.5" },
        { true, true, QStringLiteral("30abc"), 5, "30abc" },
        { true, true, QStringLiteral("text"), 5, "text" },
        { true, true, QStringLiteral("0x20"), 5, "0x20" },
        { true, false, QStringLiteral("1,5"), 5, "1,5" },
        { true, true, QStringLiteral("nan"), 5, "nan" },
        { true, true, QString(), 5, "" },
    };
    for (const Case& c : cases) {
        // Silent reset to 5 so each case starts from the same value with no change counted.
        spin.setValueSilently(5);
        spin.setAllowKeyEdit(c.allow);
        spin.setIntegersOnly(c.integersOnly);
        // Selecting all makes the typed text replace the field's content rather than append to it.
        field->selectAll();
        // Typing an empty string would leave the selected text in place, so a backspace erases it
        // first.
        if (c.typed.isEmpty())
            Mouse::key(*field, Qt::Key_Backspace); // the user erased the field
        Mouse::type(*field, c.typed);
        // Emitting editingFinished stands for the user leaving the field without moving focus.
        emit field->editingFinished();
        EXPECT_EQ(spin.value(), c.value) << c.typed.toStdString();
        EXPECT_EQ(field->text(), QString::fromLatin1(c.shown)) << c.typed.toStdString();
    }
}

TEST_F(SpinEditBoxTest, TypedTextIsMarkedAsItIsTypedAndKeepsThatVerdictWhenTheFieldIsLeft)
{
    QLineEdit* field = typedOneToSixty();
    ASSERT_NE(field, nullptr);

    // The spin holds 5 before each text: whole numbers from 1 to 60 are taken;
    // anything else, a whole number beyond the ends as much as a fraction,
    // leaves 5 and stays as typed, still marked: leaving the field gives the
    // verdict the text had as it was typed.
    const struct {
        // In this table integers-only is left at whatever setting the spin has by default, yet
        // "60.0" is taken as 60 while "60.9", "0.0" and "61.0" are refused.
        const char* typed;
        bool marked; // while the text stands as typed
        double value; // once the field is left
        const char* shown;
        bool markedWhenLeft;
    } cases[] = {
        { "30", false, 30, "30", false },
        { "1", false, 1, "1", false },
        { "60", false, 60, "60", false },
        { " 45 ", false, 45, "45", false },
        { "0", true, 5, "0", true },
        { "-0", true, 5, "-0", true },
        { "61", true, 5, "61", true },
        { "-5", true, 5, "-5", true },
        { "-1", true, 5, "-1", true },
        { "1e300", true, 5, "1e300", true },
        { "0.0", true, 5, "0.0", true },
        { "61.0", true, 5, "61.0", true },
        { "", true, 5, "", true },
        { "2,5", true, 5, "2,5", true },
        { "60.0", false, 60, "60", false },
        { "60.9", true, 5, "60.9", true },
        { "60.1", true, 5, "60.1", true },
        { ".5", true, 5, ".5", true },
        { "0.9", true, 5, "0.9", true },
        { "-0.5", true, 5, "-0.5", true },
        { "1.5", true, 5, "1.5", true },
        { "2.5", true, 5, "2.5", true },
        { "5.5", true, 5, "5.5", true },
        { "abc", true, 5, "abc", true },
    };
    for (const auto& c : cases) {
        // Labels each failure with the text typed in that case.
        SCOPED_TRACE(c.typed);
        spin.setValueSilently(5);
        field->selectAll();
        // Tests for an empty C string; the backspace clears the selected text, as typing nothing
        // could not.
        if (!*c.typed)
            Mouse::key(*field, Qt::Key_Backspace); // the user erased the field
        Mouse::type(*field, QString::fromLatin1(c.typed));
        EXPECT_EQ(spin.shownText(), QString::fromLatin1(c.typed)) << "shown as typed";
        EXPECT_EQ(spin.typedTextMarked(), c.marked);
        EXPECT_EQ(field->toolTip(),
            c.marked ? refusedTip(c.typed, "Please enter whole numbers between 1 and 60") : QString());
        // Typing alone marks or clears the text and sets the tooltip, but the value changes only
        // when the field is left.
        EXPECT_EQ(spin.value(), 5) << "taken only when the field is left";
        emit field->editingFinished();
        EXPECT_EQ(spin.value(), c.value);
        EXPECT_EQ(spin.shownText(), QString::fromLatin1(c.shown));
        EXPECT_EQ(spin.typedTextMarked(), c.markedWhenLeft);
        EXPECT_EQ(field->toolTip(),
            c.markedWhenLeft ? refusedTip(c.shown, "Please enter whole numbers between 1 and 60") : QString());
    }

    // A page that reads the value takes what stands typed first, and what
    // it does not take stays as typed, marked.
    spin.setValueSilently(5);
    field->selectAll();
    Mouse::type(*field, QStringLiteral("75"));
    // commitTypedText takes the field as if it were left: "75" is beyond 60, so 5 stays and "75"
    // stays marked.
    spin.commitTypedText();
    EXPECT_EQ(spin.value(), 5);
    EXPECT_EQ(spin.shownText(), QStringLiteral("75"));
    EXPECT_TRUE(spin.typedTextMarked());
    field->selectAll();
    Mouse::type(*field, QStringLiteral("45"));
    spin.commitTypedText();
    EXPECT_EQ(spin.value(), 45);
    EXPECT_EQ(spin.shownText(), QStringLiteral("45"));
    EXPECT_FALSE(spin.typedTextMarked());
}

TEST_F(SpinEditBoxTest, TextLeftMarkedStaysUntilTheUserTypesOrStepsOrTheProgramSetsAValue)
{
    QLineEdit* field = typedOneToSixty();
    ASSERT_NE(field, nullptr);

    // "2.5" typed over the value held and the field left: it stands, marked,
    // through a second leaving and a page's commit, until one of these.
    auto typeAgain = [&](const char* keys) {
        Mouse::type(*field, QString::fromLatin1(keys));
        emit field->editingFinished();
    };
    const struct {
        const char* what;
        double held;
        // A std::function lets each case capture spin and field and act in its own way.
        std::function<void()> act;
        double value;
        const char* shown;
        bool marked;
        int changes;
    } cases[] = {
        { "arrow up", 12, [&] { spin.stepBy(1); }, 13, "13", false, 1 },
        { "arrow down", 12, [&] { spin.stepBy(-1); }, 11, "11", false, 1 },
        { "page up in the field", 12, [&] { Mouse::key(*field, Qt::Key_PageUp); }, 22, "22", false, 1 },
        { "up at the top", 60, [&] { spin.stepBy(1); }, 60, "60", false, 0 },
        { "the program's value", 12, [&] { spin.setValue(30); }, 30, "30", false, 1 },
        { "the program's value, the one held", 12, [&] { spin.setValue(12); }, 12, "12", false, 0 },
        { "the program's value, silently", 12, [&] { spin.setValueSilently(12); }, 12, "12", false, 0 },
        { "typed again, taken", 12,
            [&] {
                field->selectAll();
                typeAgain("7");
            },
            7, "7", false, 1 },
        { "typed again, refused", 12, [&] { typeAgain("x"); }, 12, "2.5x", true, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        spin.setValueSilently(c.held);
        field->selectAll();
        // Typing, leaving twice and committing put the text through every path that must leave it
        // marked.
        typeAgain("2.5");
        emit field->editingFinished();
        spin.commitTypedText();
        // Asserted, not expected: if the setup did not leave "2.5" marked, the rest of the case
        // means nothing.
        ASSERT_EQ(spin.shownText(), QStringLiteral("2.5"));
        ASSERT_TRUE(spin.typedTextMarked());
        ASSERT_EQ(spin.value(), c.held);
        // Zeroed after the setup so only the action's own signal is counted.
        changes = 0;
        c.act();
        EXPECT_EQ(spin.value(), c.value);
        EXPECT_EQ(spin.shownText(), QString::fromLatin1(c.shown));
        EXPECT_EQ(spin.typedTextMarked(), c.marked);
        EXPECT_EQ(field->toolTip(),
            c.marked ? refusedTip(c.shown, "Please enter whole numbers between 1 and 60") : QString());
        EXPECT_EQ(changes, c.changes);
    }
}

TEST_F(SpinEditBoxTest, StepsInTheFieldStartFromWhatWasTypedAndSurviveLeavingIt)
{
    auto* field = spin.findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    spin.setMax(100);
    spin.setAllowKeyEdit(true);
    // Shown and made the active window so that setFocus actually gives the field focus, as the
    // assertion below requires.
    spin.show();
    QApplication::setActiveWindow(&spin);

    struct Case {
        const char* what;
        QString typed;
        int key;
        double reload; // set by the program while the field has focus; NAN: none
        double value;
    } cases[] = {
        { "arrow up in the field", QString(), Qt::Key_Up, NAN, 6 },
        { "page down in the field", QString(), Qt::Key_PageDown, NAN, 0 },
        { "typed, then arrow up", QStringLiteral("12"), Qt::Key_Up, NAN, 13 },
        { "reloaded by the program", QString(), 0, 40, 40 },
    };
    for (const Case& c : cases) {
        spin.setValueSilently(5);
        field->setFocus();
        ASSERT_TRUE(field->hasFocus()) << c.what;
        if (!c.typed.isEmpty()) {
            // Cleared before typing, so "12" replaces the 5 and the up arrow steps from 12 to 13.
            field->clear();
            Mouse::type(*field, c.typed);
        }
        if (c.key)
            Mouse::key(*field, c.key);
        if (!std::isnan(c.reload))
            spin.setValue(c.reload);
        EXPECT_EQ(spin.value(), c.value) << c.what;
        // After a step or a reload, the field's text must match the spin's text, so no stale typed
        // text remains.
        EXPECT_EQ(field->text(), spin.text()) << c.what << ": the field shows the value";

        // Losing focus must not take the field text back in and undo the step.
        field->clearFocus(); // the user moves on
        EXPECT_EQ(spin.value(), c.value) << c.what << ": leaving the field keeps the value";
    }
}

TEST_F(SpinEditBoxTest, NarrowSpinIsArrowsOnly)
{
    spin.resize(18, 23);
    spin.show(); // sizes reach a hidden widget's layout when it is shown
    // At 18 wide only the arrows fit, so the text field is hidden.
    EXPECT_FALSE(spin.findChild<QLineEdit*>()->isVisibleTo(&spin));
}

TEST_F(SpinEditBoxTest, TemplatePropertiesSetTheSpin)
{
    const std::pair<const char*, QVariant> persisted[] = {
        { "AllowKeyEdit", true }, { "CheckRange", true }, { "Decimals", 2 }, { "Increment", 0.01 },
        { "IntegersOnly", false }, { "Max", 100 }, { "Min", 1 }, { "PageSize", 10 }, { "StepsLandOnIncrements", true },
        { "Width", 18 }, // the template's own sizing is ignored
    };
    // Sets each named property through Qt's property system, as a template would.
    for (const auto& [name, value] : persisted)
        spin.setProperty(name, value);
    EXPECT_TRUE(spin.allowKeyEdit());
    EXPECT_TRUE(spin.checkRange());
    EXPECT_EQ(spin.decimals(), 2);
    EXPECT_EQ(spin.increment(), 0.01);
    EXPECT_FALSE(spin.integersOnly());
    EXPECT_EQ(spin.max(), 100.0);
    EXPECT_EQ(spin.min(), 1.0);
    EXPECT_EQ(spin.pageSize(), 10.0);
    EXPECT_TRUE(spin.stepsLandOnIncrements());
    // With CheckRange on and Min 1 the default value is clamped up to 1.
    EXPECT_EQ(spin.value(), 1.0) << "the range check lifted the value to the minimum";
    // Still 60 from SetUp: the Width property in the template does not resize the spin.
    EXPECT_EQ(spin.width(), 60);
}

TEST_F(SpinEditBoxTest, ANumberTooLargeToHoldIsANumberBeyondTheBoundsWhetherOrNotTheyAreCheckedAndStaysAsTyped)
{
    QLineEdit* field = typedOneToSixty();
    ASSERT_NE(field, nullptr);
    // Ten thousand nines is far beyond the largest double, so, like "1e999", it cannot become a
    // finite value and is refused with the bounds tip rather than as not a number.
    const QString longNumber = QStringLiteral("9") + QString(9999, QLatin1Char('9'));
    // The tip for text that is no number quotes the typed text between curly quotes.
    const QString notANumber = QStringLiteral("\u201C2,5\u201D is not a number. Write numbers with a point as the "
                                              "decimal mark, for example 2.5.");
    const QString nothing
        = QStringLiteral("No number is entered. Write numbers with a point as the decimal mark, for example 2.5.");
    const struct {
        bool checked; // the range check on: 1 to 60; off: the arrows' bounds 1 to 60 all the same
        QString typed;
        QString tip; // while typed
        double value; // once the field is left, from 5
        bool markedWhenLeft;
    } cases[] = {
        { true, QStringLiteral("1e999"), QStringLiteral("Please enter whole numbers between 1 and 60"), 5, true },
        { true, QStringLiteral("-1e999"), QStringLiteral("Please enter whole numbers between 1 and 60"), 5, true },
        { true, longNumber, QStringLiteral("Please enter whole numbers between 1 and 60"), 5, true },
        { true, QStringLiteral("2,5"), notANumber, 5, true },
        { true, QString(), nothing, 5, true },
        { false, QStringLiteral("1e999"), QStringLiteral("Please enter whole numbers between 1 and 60"), 5, true },
        { false, QStringLiteral("-") + longNumber, QStringLiteral("Please enter whole numbers between 1 and 60"), 5,
            true },
        { false, QStringLiteral("2,5"), notANumber, 5, true },
        { false, QStringLiteral("2.5"), QStringLiteral("Please enter whole numbers between 1 and 60"), 5, true },
    };
    int marks = 0;
    // Counts markChanged so that each case can check that a listener hears about the mark.
    QObject::connect(&spin, &SpinEditBox::markChanged, [&marks] { ++marks; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.left(12).toStdString() + (c.checked ? " checked" : " unchecked"));
        spin.setCheckRange(c.checked);
        spin.setValueSilently(5);
        field->selectAll();
        marks = 0;
        if (c.typed.isEmpty())
            Mouse::key(*field, Qt::Key_Backspace);
        if (c.typed.size() > 20) {
            // A long number comes in at once, as pasted.
            QKeyEvent paste(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, c.typed);
            QCoreApplication::sendEvent(field, &paste);
        } else {
            Mouse::type(*field, c.typed);
        }
        // Asserted so that a field that altered the text stops the case before its checks on the
        // mark.
        ASSERT_EQ(field->text(), c.typed);
        EXPECT_TRUE(spin.typedTextMarked());
        EXPECT_EQ(field->toolTip(), c.tip);
        EXPECT_GT(marks, 0) << "a page's mark beside the field hears of it";
        emit field->editingFinished();
        EXPECT_EQ(spin.value(), c.value);
        // Refused text is left exactly as typed, never replaced by a bound or by the held 5.
        EXPECT_EQ(field->text(), c.typed) << "kept as typed, not held to an end";
        EXPECT_EQ(spin.typedTextMarked(), c.markedWhenLeft);
        EXPECT_EQ(field->toolTip(), c.markedWhenLeft ? c.tip : QString());
    }
}

TEST_F(SpinEditBoxTest, AMarkedFieldIsFramedInRedSoAnErasedOneShowsItsMarkToo)
{
    QLineEdit* field = typedOneToSixty();
    ASSERT_NE(field, nullptr);
    spin.setValueSilently(5);
    // Grabs the drawn spin and samples a pixel on its left edge at mid height and one on its top
    // edge a quarter across; both must be pure red.
    const auto frameIsRed = [this] {
        const QImage shown = spin.grab().toImage();
        const QColor left = shown.pixelColor(0, shown.height() / 2);
        const QColor top = shown.pixelColor(shown.width() / 4, 0);
        return left == QColor(Qt::red) && top == QColor(Qt::red);
    };
    EXPECT_FALSE(frameIsRed());
    field->selectAll();
    // Erasing the field leaves no number, which counts as refused text and draws the frame.
    Mouse::key(*field, Qt::Key_Backspace);
    ASSERT_EQ(field->text(), QString());
    ASSERT_TRUE(spin.typedTextMarked());
    EXPECT_TRUE(frameIsRed()) << "as typed";
    emit field->editingFinished();
    EXPECT_TRUE(frameIsRed()) << "left";
    // Typing into the now empty field gives "7", a whole number in range, so the mark and the
    // frame go away even before leaving.
    Mouse::type(*field, QStringLiteral("7"));
    EXPECT_FALSE(spin.typedTextMarked());
    EXPECT_FALSE(frameIsRed()) << "a text the spin takes clears the frame";
}

TEST_F(SpinEditBoxTest, AFieldWithoutAValueStaysEmptyUntilAValueIsSetSteppedOrTyped)
{
    QLineEdit* field = typedOneToSixty();
    spin.setValue(20);
    changes = 0;
    // Empties the field while the spin still holds 20; a later change of range must not bring the
    // number back.
    spin.showNoValue();
    EXPECT_EQ(field->text(), QString());
    spin.setMax(50);
    EXPECT_EQ(field->text(), QString()) << "a new range is no value";

    // The program sets the value it held: shown again, and no change.
    spin.setValueSilently(20);
    EXPECT_EQ(field->text(), QStringLiteral("20"));
    // 20 is still the held value, so setValue raises nothing.
    spin.setValue(20);
    EXPECT_EQ(changes, 0);

    // A user's step, either way and by an arrow or a page, starts at the
    // bottom of the range: never at the value behind the empty field, nor a
    // step from it. It is a change, though the value left behind was that.
    const struct {
        const char* how;
        std::function<void()> step;
        double behind;
    } steps[] = {
        { "up", [this] { spin.stepBy(1); }, 20 },
        { "down", [this] { spin.stepBy(-1); }, 20 },
        { "a page up", [this] { spin.pageBy(1); }, 20 },
        { "up from the bottom itself", [this] { spin.stepBy(1); }, 1 },
    };
    // Each step starts from an empty field over its own held value.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.how);
        spin.setValueSilently(s.behind);
        spin.showNoValue();
        changes = 0;
        s.step();
        // The step ends the empty state, the field shows 1, and the handler sees 1.
        EXPECT_FALSE(spin.showsNoValue());
        EXPECT_EQ(field->text(), QStringLiteral("1"));
        EXPECT_EQ(spin.value(), 1.0);
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(seenInsideHandler, 1.0);
    }
    // From there the arrows step as ever.
    spin.stepBy(1);
    EXPECT_EQ(field->text(), QStringLiteral("2"));

    // Typed text is taken as ever, and stays in view.
    spin.showNoValue();
    // QLineEdit clears its modified flag on setText, so setModified(true) makes the text look
    // typed by the user for commitTypedText to take.
    field->setText(QStringLiteral("33"));
    field->setModified(true);
    spin.commitTypedText();
    EXPECT_EQ(spin.value(), 33.0);
    // After a typed value is taken, a new range keeps the field showing 33.
    spin.setMax(55);
    EXPECT_EQ(field->text(), QStringLiteral("33"));
}
