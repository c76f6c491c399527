/*
 * Tests FormPage, which builds its child controls from a template of ids, kinds and rectangles in
 * template units, then finds them by id, maps their rectangles to pixels and to the screen, arms
 * timers by id on the test clock, and runs handlers through HandlerGuard. SamplePage and
 * TwoButtonPage each build their template in the constructor. The fixture registers the
 * "Test.Spin" factory before any page is built and removes it afterwards, because the vendor
 * control 1307 is created from that process-wide registry while the template is built.
 */
#include "PageLayoutCheck.h"
#include "SwTest.h"

#include "automation/ComError.h"
#include "ui/ControlRegistry.h"
#include "ui/FormPage.h"
#include "ui/HandlerGuard.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>

namespace
{
// A page whose template has one control of each kind FormPage builds: group, edit, read-only edit,
// button, hidden placeholder, two radios and a vendor control.
class SamplePage : public FormPage
{
public:
    explicit SamplePage(QWidget* parent = nullptr)
        : FormPage(QStringLiteral("CSamplePage"), 281, parent)
    {
        // The first two numbers are the template's own size; every rectangle after them is in the
        // same template units, which the page turns into pixels.
        buildTemplate(544, 396,
            {
                ControlSpec::group(1026, QStringLiteral("Actuator Pneumatic Leak (scfm)"), 3, 26, 367, 78),
                ControlSpec::edit(402, 157, 86, 50, 12),
                ControlSpec::edit(388, 10, 86, 53, 12, ControlSpec::ReadOnly),
                ControlSpec::button(432, QStringLiteral("Apply"), 411, 330, 50, 14),
                ControlSpec::placeholder(1163, 10, 38, 211, 30),
                ControlSpec::radio(623, QStringLiteral("A"), 10, 340, 20, 10, ControlSpec::GroupStart),
                ControlSpec::radio(624, QStringLiteral("B"), 40, 340, 20, 10),
                ControlSpec::vendor(
                    1307, QStringLiteral("Test.Spin"), 208, 86, 12, 13, { { QStringLiteral("maximum"), 100 } }),
            });
    }
    // Counts the calls to onTimer for id 3004, so a test can tell how often the clock fired that
    // timer.
    int ticks = 0;
    // Counts the calls for id 9, which always throw, so a test can see that the timer kept firing
    // after each throw.
    int throwingTicks = 0;
    void onTimer(int id) override
    {
        if (id == 3004)
            ++ticks;
        if (id == 9) {
            ++throwingTicks;
            // ComError::Failure is the case the log line in
            // ThrowingTimerHandlerIsLoggedAndTheTimerGoesOn expects, shown there as an automation
            // error code.
            throw ComError(ComError::Failure, QStringLiteral("plot failed"));
        }
    }
};

class FormPageTest : public SwTest
{
protected:
    void SetUp() override
    {
        SwTest::SetUp();
        // The factory must be in place before a SamplePage is built, or control 1307 could not be
        // created.
        ControlRegistry::instance().add(
            QStringLiteral("Test.Spin"), [](QWidget* parent) { return new QSpinBox(parent); });
    }
    void TearDown() override
    {
        // The registry is a singleton, so without this removal the factory would stay registered
        // for every later test in the process.
        ControlRegistry::instance().remove(QStringLiteral("Test.Spin"));
        SwTest::TearDown();
    }
};
}

TEST_F(FormPageTest, ControlsStandAtTheirTemplatePositionsAndAreFoundById)
{
    SamplePage page;
    // In template units the group is 3,26,367,78; the page turns that into 5,42,550,127 pixels,
    // which is about 1.5 times the units across and 1.6 times down.
    EXPECT_EQ(page.controlRect(1026), QRect(5, 42, 550, 127));
    EXPECT_EQ(page.windowText(1026), QStringLiteral("Actuator Pneumatic Leak (scfm)"));
    ASSERT_NE(page.controlAs<QLineEdit>(388), nullptr);
    EXPECT_TRUE(page.controlAs<QLineEdit>(388)->isReadOnly());
    EXPECT_EQ(page.control(402)->objectName(), QStringLiteral("402"));
    EXPECT_EQ(FormPage::idOf(page.control(432)), 432);
    // An id with no control in the template gives a null pointer rather than a failure.
    EXPECT_EQ(page.control(9999), nullptr);

    // The placeholder is hidden and only gives its rectangle.
    EXPECT_TRUE(page.control(1163)->isHidden());
    // The placeholder is scaled in the same way: 10,38,211,30 becomes 15,62,317,49.
    EXPECT_EQ(page.controlRect(1163), QRect(15, 62, 317, 49));

    // The vendor control comes from the registry with its persisted properties.
    auto* spin = page.controlAs<QSpinBox>(1307);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->maximum(), 100);
}

TEST_F(FormPageTest, ScreenRectangleOfAPlaceholderMapsBackToTheClientRectangle)
{
    QWidget frame;
    frame.move(100, 50);
    auto* page = new SamplePage(&frame);
    page->move(20, 10);
    frame.show();
    const QRect screen = page->controlScreenRect(1163);
    // The page is offset both by its frame and inside it, so mapping the screen rectangle back
    // only matches if both offsets are taken away again.
    EXPECT_EQ(page->screenToClient(screen), page->controlRect(1163));
}

TEST_F(FormPageTest, TimersByIdDriveOnTimer)
{
    SamplePage page;
    page.setTimer(3004, 15000);
    EXPECT_TRUE(page.timerArmed(3004));
    clock().advance(45000);
    // A 15000 ms period over 45000 ms gives 45000 / 15000 = 3 ticks.
    EXPECT_EQ(page.ticks, 3);
    page.killTimer(3004);
    // Killing a timer that is already gone must do nothing and must not throw.
    page.killTimer(3004);
    clock().advance(45000);
    EXPECT_EQ(page.ticks, 3);
}

TEST_F(FormPageTest, ThrowingTimerHandlerIsLoggedAndTheTimerGoesOn)
{
    QStringList lines;
    HandlerGuard::setLogHook([&](const QString& line) { lines << line; });
    SamplePage page;
    page.setTimer(9, 1000);
    clock().advance(2000);
    // A period of 1000 ms over 2000 ms gives 2 firings; the timer keeps firing even though the
    // handler throws every time.
    EXPECT_EQ(page.throwingTicks, 2);
    ASSERT_EQ(lines.size(), 2);
    // The log line begins with the class name the page passed to FormPage, followed by the
    // handler's name.
    EXPECT_EQ(lines[0], QStringLiteral("CSamplePage OnTimer: automation error 0x80004005"));
}

TEST_F(FormPageTest, DestroyedPageLeavesNoTimerBehind)
{
    auto page = std::make_unique<SamplePage>();
    const void* address = page.get();
    page->setTimer(3004, 1000);
    page.reset();
    // The clock keys its timers by page address and id, so after destruction nothing may stay
    // armed under the freed address.
    EXPECT_FALSE(clock().isArmed(address, 3004));
    clock().advance(5000); // nothing fires into a dead page
}

TEST_F(FormPageTest, HandlersRunOnClickTextChangeAndFocusLoss)
{
    SamplePage page;
    page.show();
    int clicks = 0, changes = 0, focusLost = 0;
    page.onClicked(432, "OnApply", [&] { ++clicks; });
    page.onTextChanged(402, "OnChange", [&] { ++changes; });
    page.onKillFocus(402, "OnLimitEditKillFocus", [&] { ++focusLost; });

    page.controlAs<QPushButton>(432)->click();
    // A value the program sets counts as a text change in the same way as typing does.
    page.setWindowText(402, QStringLiteral("12.5")); // set by the program: still a change
    // The page's window has to be active, or setFocus would not give the edit real focus and its
    // focus loss would never fire.
    QApplication::setActiveWindow(&page);
    page.control(402)->setFocus();
    ASSERT_TRUE(page.control(402)->hasFocus());
    // Moving the focus on to the read-only edit is what makes 402 lose it.
    page.control(388)->setFocus();

    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(focusLost, 1);
}

// A figure set into a read-only field narrower than it shows its beginning,
// "1922.01 lbs/in.", not its end; the field the user types in keeps its
// cursor after what was set.
TEST_F(FormPageTest, AFigureWiderThanItsFieldShowsItsBeginningUnlessTheFieldHasTheFocus)
{
    SamplePage page;
    page.show();
    auto* figure = page.controlAs<QLineEdit>(388);
    const QString wide = QStringLiteral("1922.01 lbs/in. beside 11598.55 kg/in.");
    // This checks the test's own precondition: the text really is wider than the field, so there
    // is something for the field to scroll.
    ASSERT_GT(figure->fontMetrics().horizontalAdvance(wide), figure->width());
    page.setWindowText(388, wide);
    EXPECT_EQ(figure->text(), wide);
    EXPECT_EQ(figure->cursorPosition(), 0);
    // Grabbing the page forces a layout and a paint, so the cursor rectangle reflects where the
    // text has actually scrolled.
    page.grab();
    // The cursor is drawn within the left quarter of the field, which means the field shows the
    // beginning of the text.
    EXPECT_LT(figure->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), figure->width() / 4);

    QApplication::setActiveWindow(&page);
    auto* typed = page.controlAs<QLineEdit>(402);
    typed->setFocus();
    ASSERT_TRUE(typed->hasFocus());
    page.setWindowText(402, QStringLiteral("12.5"));
    // "12.5" has 4 characters, so in the focused field the cursor stays at the end of what was
    // set.
    EXPECT_EQ(typed->cursorPosition(), 4);
}

TEST_F(FormPageTest, RadioGroupCanBeLeftWithNothingChecked)
{
    SamplePage page;
    auto* a = page.controlAs<QRadioButton>(623);
    auto* b = page.controlAs<QRadioButton>(624);
    a->setChecked(true);
    b->setChecked(true);
    // Because 623 starts the group, 624 belongs to it, and checking b unchecks a.
    EXPECT_FALSE(a->isChecked()); // exclusive within the group
    // A button group alone cannot leave every member unchecked; uncheckRadioGroup clears the whole
    // group that starts at 623.
    page.uncheckRadioGroup(623);
    EXPECT_FALSE(a->isChecked());
    EXPECT_FALSE(b->isChecked());
}

namespace
{
// A button whose text fits at the page font and one that is too narrow for its text.
class TwoButtonPage : public FormPage
{
public:
    TwoButtonPage()
        : FormPage(QStringLiteral("CSamplePage"), 281)
    {
        buildTemplate(544, 396,
            {
                ControlSpec::button(432, QStringLiteral("Apply"), 10, 10, 50, 14),
                ControlSpec::button(676, QStringLiteral("Command (%)"), 10, 40, 40, 14),
            });
    }
};
}

TEST_F(FormPageTest, AButtonTextTooWideForTheRoomInsideItsFrameIsDrawnSmallerAndOneThatFitsKeepsThePageFont)
{
    TwoButtonPage page;
    page.show();
    const QFontMetricsF pageFont(page.font());
    const auto drawn = [&](int id) {
        const std::vector<PageLayoutCheck::DrawnText> texts
            = PageLayoutCheck::drawnTexts(*page.controlAs<QPushButton>(id));
        EXPECT_EQ(texts.size(), 1u) << id;
        return texts.empty() ? QRectF() : texts.front().box;
    };
    auto* narrow = page.controlAs<QPushButton>(676);
    QStyleOptionButton option;
    option.initFrom(narrow);
    option.text = narrow->text();
    const QRectF inside(narrow->style()->subElementRect(QStyle::SE_PushButtonContents, &option, narrow));
    // This checks the precondition that "Command (%)" is wider than the content area of a 40-unit
    // button when drawn at the page font.
    ASSERT_GT(pageFont.horizontalAdvance(narrow->text()), inside.width()) << "a text too wide at the page font";

    const QRectF apply = drawn(432);
    EXPECT_DOUBLE_EQ(apply.width(), pageFont.horizontalAdvance(QStringLiteral("Apply")));
    // "Apply" fits, so it is drawn at the page font: its width is the font's advance and its
    // height is ascent plus descent.
    EXPECT_DOUBLE_EQ(apply.height(), pageFont.ascent() + pageFont.descent());

    const QRectF command = drawn(676);
    // One pixel of slack above and below allows for rounding when the smaller text is centred
    // vertically.
    EXPECT_TRUE(inside.adjusted(0, -1, 0, 1).contains(command)) << command.x() << " " << command.width();
    EXPECT_LT(command.height(), apply.height());
}
