// A click lands on the step the user saw: the second click of a double-click
// on a button of the analog input wizard, or of a hub, comes when the next
// step or page is already shown, and the button it has at the same spot must
// not take it; a click once the system's double-click interval has passed is
// an ordinary click on that button.
#include "AnalogInputWizardTest.h"
#include "ScreenPointer.h"
#include "SimFaults.h"
#include "diagnostics/CDiagnosticsMain.h"

#include <QScrollArea>

#include <string>

namespace
{
using Start = CCalibrationAnalogIn;
using Step1 = CCalibrationAnalogIn1;
using Step2 = CCalibrationAnalogIn2;
using Step3 = CCalibrationAnalogIn3;
using Step4 = CCalibrationAnalogIn4;
using Step5 = CCalibrationAnalogIn5;

class ClickOnTheStepShown : public AnalogInputWizardTest
{
protected:
    static constexpr int IntervalMs = 500;

    // Through the wizard by its buttons up to step `number` (0 the start
    // page), the points of the steps behind accepted, and the point of step
    // `number` too when `acceptShown`.
    void walkTo(int number, bool acceptShown)
    {
        select(AnalogInputCode);
        if (number >= 1)
            click(step(0), Start::NextButton);
        if (number >= 2)
            click(step(1), Step1::NextButton);
        // Accept and Next of steps 2 to 4.
        const int accept[] = { Step2::AcceptButton, Step3::AcceptButton, Step4::AcceptButton };
        const int next[] = { Step2::NextButton, Step3::NextButton, Step4::NextButton };
        for (int shown = 2; shown < number; ++shown) {
            click(step(shown), accept[shown - 2]);
            click(step(shown), next[shown - 2]);
        }
        if (acceptShown)
            click(step(number), accept[number - 2]);
        ASSERT_EQ(shownPage(), &step(number));
        // The user's hand reaches the button.
        clock().advance(IntervalMs);
    }
    // The pointer on a button of the page shown, the page scrolled so that
    // the button is in view.
    static ScreenPointer pointAt(FormPage& page, int id)
    {
        QWidget* button = page.control(id);
        for (QWidget* outer = page.parentWidget(); outer; outer = outer->parentWidget()) {
            if (auto* scroller = qobject_cast<QScrollArea*>(outer))
                scroller->ensureWidgetVisible(button);
        }
        return ScreenPointer(*button);
    }
    // The id of the button under the pointer, or 0.
    static int idUnder(const ScreenPointer& pointer)
    {
        const auto* under = qobject_cast<const QAbstractButton*>(pointer.under());
        return under ? FormPage::idOf(under) : 0;
    }

private:
    const ScopedDoubleClickInterval m_interval { IntervalMs };
};

} // namespace

TEST_F(ClickOnTheStepShown, TheSecondClickOfADoubleClickSendsNothingOnTheStepItBroughtUp)
{
    // The steps share the places of Previous (430) and Next (486); the final
    // step has Back where the others have Next, and Previous further left.
    const struct {
        int from;
        int button;
        bool accepted; // the step's point accepted first, so that Next is offered
        std::vector<int> codes; // what the first click sends
        int shownAfter;
        int underAfter; // what the new step has under the pointer; 0 nothing
    } cases[] = {
        { 0, Start::NextButton, false, {}, 1, Step1::NextButton },
        { 1, Step1::NextButton, false, { 3 }, 2, Step2::NextButton },
        { 2, Step2::NextButton, true, {}, 3, Step3::NextButton },
        { 3, Step3::NextButton, true, {}, 4, Step4::NextButton },
        { 4, Step4::NextButton, true, {}, 5, Step5::BackButton },
        { 5, Step5::BackButton, false, { 51 }, 0, Start::NextButton },
        { 1, Step1::PreviousButton, false, {}, 0, 0 },
        { 2, Step2::PreviousButton, false, { 51 }, 1, Step1::PreviousButton },
        { 3, Step3::PreviousButton, false, { 11 }, 2, Step2::PreviousButton },
        { 4, Step4::PreviousButton, false, { 11 }, 3, Step3::PreviousButton },
        { 5, Step5::PreviousButton, false, { 12 }, 4, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("from step " + std::to_string(c.from) + " to " + std::to_string(c.shownAfter));
        startOn();
        walkTo(c.from, c.accepted);
        ScreenPointer pointer = pointAt(step(c.from), c.button);
        device().clearRequests();
        pointer.click();
        EXPECT_EQ(loopCodes(), c.codes);
        ASSERT_EQ(shownPage(), &step(c.shownAfter));
        EXPECT_EQ(idUnder(pointer), c.underAfter);

        device().clearRequests();
        pointer.secondClickOfDoubleClick();
        EXPECT_EQ(joined(sent()), "");
        EXPECT_EQ(shownPage(), &step(c.shownAfter));
        m_app.reset();
    }
}

TEST_F(ClickOnTheStepShown, AClickOnceTheDoubleClickIntervalHasPassedIsTakenByTheStepShown)
{
    const struct {
        const char* what;
        int from;
        bool accepted;
        int button;
        std::vector<int> secondCodes; // what the step shown sends on its own click
        int shownLast;
    } cases[] = {
        // Next of step 1 lies where Next of the start page was.
        { "start page Next", 0, false, Start::NextButton, { 3 }, 2 },
        // Back of the final step lies where Next of step 4 was.
        { "step 4 Next", 4, true, Step4::NextButton, { 51 }, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startOn();
        walkTo(c.from, c.accepted);
        ScreenPointer pointer = pointAt(step(c.from), c.button);
        pointer.click();
        const int shownFirst = c.from == 4 ? 5 : 1;
        ASSERT_EQ(shownPage(), &step(shownFirst));

        device().clearRequests();
        clock().advance(IntervalMs - 1);
        pointer.click();
        EXPECT_TRUE(loopCodes().empty()) << "just within the interval";
        EXPECT_EQ(shownPage(), &step(shownFirst));

        clock().advance(1);
        pointer.click();
        EXPECT_EQ(loopCodes(), c.secondCodes) << "at the interval";
        EXPECT_EQ(shownPage(), &step(c.shownLast));
        m_app.reset();
    }
}

TEST_F(ClickOnTheStepShown, WithASlowDeviceTheIntervalCountsFromTheStepShownHavingReadTheDevice)
{
    // Step 5 reads the command as it is shown, and the device keeps it
    // waiting: input waits meanwhile, and the second click comes after.
    startOn();
    walkTo(4, true);
    SimTestHooks::faults(device()).inject(SimFault::DelayedReply, 1, 202, 750);
    ScreenPointer pointer = pointAt(step(4), Step4::NextButton);
    const qint64 before = clock().elapsedMs();
    pointer.click();
    ASSERT_EQ(shownPage(), &step(5));
    ASSERT_GT(clock().elapsedMs() - before, IntervalMs) << "the step took longer to show than the interval";

    device().clearRequests();
    clock().advance(IntervalMs - 1);
    pointer.click();
    EXPECT_TRUE(loopCodes().empty());
    EXPECT_EQ(shownPage(), &step(5));

    clock().advance(1);
    pointer.click();
    EXPECT_EQ(loopCodes(), std::vector<int>({ 51 })) << joined(sent()) << " " << clock().elapsedMs() - before;
    EXPECT_EQ(shownPage(), &step(0));
}

TEST_F(ClickOnTheStepShown, ADoubleClickOnAHubsButtonStaysOnTheHubItBroughtUp)
{
    // Every hub has its Diagnostic button where the diagnostics hub has its
    // Health button.
    const struct {
        int hubCode;
        const char* hubClass;
    } cases[] = { { 5, "CCalibrationMain" }, { 6, "CConfigMain" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hubClass);
        startOn();
        select(c.hubCode);
        clock().advance(IntervalMs);
        ScreenPointer pointer = pointAt(page(c.hubClass), CDiagnosticsMain::DiagnosticButton);
        pointer.click();
        ASSERT_EQ(shownPage(), &page("CDiagnosticsMain"));
        EXPECT_EQ(idUnder(pointer), CDiagnosticsMain::HealthButton);

        pointer.secondClickOfDoubleClick();
        EXPECT_EQ(shownPage(), &page("CDiagnosticsMain"));
        clock().advance(IntervalMs - 1);
        pointer.click();
        EXPECT_EQ(shownPage(), &page("CDiagnosticsMain")) << "just within the interval";

        clock().advance(1);
        pointer.click();
        EXPECT_EQ(shownPage(), &page("CHealthMain")) << "a click at the interval is the Health button's";
        m_app.reset();
    }
}
