// The notice of the modes the device may still stand in lies where it hides
// nothing of the page: the strip's lamp, active indicator and command source
// stay in sight with every control, and two notices show whole. Once no mode
// stands, the page asks for its own size again.
#include "AppFrameTest.h"

#include "CNavigationView.h"
#include "StripPage.h"

#include <QLabel>

#include <tuple>

namespace
{

// The notice text is compared whole against the label, so any change to the wording the page shows
// fails every case.
const QString StepNotice = QStringLiteral("The device may still be running a step test: the valve may move on its "
                                          "own. Open Step Test to stop it.");
const QString LoopNotice = QStringLiteral("The device may still be in its loop calibration: the valve may not follow "
                                          "the loop signal. Open Analog Input to end it.");

// Each case is a device path paired with a navigation tree code, so each page is tried on both
// models.
class ModeNoticeHidesNothing : public AppFrameTest,
                               public ::testing::WithParamInterface<std::tuple<const char*, int>>
{
protected:
    // The page under each tree code used here must be a StripPage, since the cast result is
    // dereferenced without a check.
    StripPage& showPage(int code)
    {
        tree().SelectItem(tree().itemForCode(code));
        processEvents();
        return *qobject_cast<StripPage*>(app().shownPage());
    }
};

TEST_P(ModeNoticeHidesNothing, TwoNoticesShowWholeBelowThePageAndTheStripStaysInSight)
{
    const auto& [path, code] = GetParam();
    start({ QStringLiteral("/d") + QString::fromLatin1(path) });
    clock().advance(2000);
    StripPage& shown = showPage(code);
    // Taken before any mode begins: it is the baseline for where the notice must lie and for the
    // size the page must return to.
    const QSize least = shown.minimumSize();
    // Both modes stand at once. The expected text puts the loop notice first and the step notice
    // second, joined by one space.
    app().modes().begun(DeviceModes::Mode::LoopCalibration, {});
    app().modes().begun(DeviceModes::Mode::StepTest, {});
    processEvents();

    auto* notice = shown.findChild<QLabel*>(QStringLiteral("ModeNotice"));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), LoopNotice + QLatin1Char(' ') + StepNotice);
    // heightForWidth gives the height the wrapped label needs at its present width; anything less
    // would cut off the last line.
    EXPECT_GE(notice->height(), notice->heightForWidth(notice->width())) << "both notices whole";
    EXPECT_GE(notice->height(), 2 * notice->fontMetrics().height()) << "more than one line for two";
    // A notice starting at or below the page's former minimum height lies under everything the
    // page laid out before.
    EXPECT_GE(notice->geometry().top(), least.height()) << "below all the page lays out";
    // geometry().bottom() is inclusive, hence the + 1: the page's minimum height must grow to
    // cover the notice so the pane can scroll to it.
    EXPECT_GE(shown.minimumSize().height(), notice->geometry().bottom() + 1) << "the pane scrolls to it";
    for (int id : { int(StripPage::LedId), int(StripPage::ActiveId), int(StripPage::SourceId) })
        ASSERT_TRUE(shown.control(id) && shown.control(id)->isVisible()) << id;
    // Only direct children are checked against the notice, and hidden ones are skipped because
    // they cover nothing.
    for (QWidget* other : shown.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (other == notice || !other->isVisible())
            continue;
        EXPECT_FALSE(other->geometry().intersects(notice->geometry()))
            << other->metaObject()->className() << " " << other->objectName().toStdString();
    }

    // Ending both modes must hide the notice, empty its text and give back exactly the size
    // measured before.
    app().modes().ended(DeviceModes::Mode::LoopCalibration);
    app().modes().ended(DeviceModes::Mode::StepTest);
    processEvents();
    EXPECT_FALSE(notice->isVisible());
    EXPECT_EQ(shown.modeNotice(), QString());
    EXPECT_EQ(shown.minimumSize(), least);
}

// Two paths times three codes make six cases.
INSTANTIATE_TEST_SUITE_P(BothModels, ModeNoticeHidesNothing,
    ::testing::Combine(::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"), ::testing::Values(1, 42, 52)),
    [](const ::testing::TestParamInfo<std::tuple<const char*, int>>& info) {
        // A path naming K90 gives "K90"; any other path is named K40.
        const std::string model = std::string(std::get<0>(info.param)).find("K90") != std::string::npos ? "K90" : "K40";
        return model + "_page_" + std::to_string(std::get<1>(info.param));
    });

} // namespace
