#include "Grab.h"
#include "Mouse.h"
#include "SwTest.h"

#include "controls/SwitchToggle.h"

#include <algorithm>

using SwitchToggleTest = SwTest;

TEST_F(SwitchToggleTest, OnlyTheUsersToggleRaisesTheChangeEvent)
{
    SwitchToggle toggle;
    toggle.resize(40, 20);
    int changes = 0;
    bool valueInsideHandler = false;
    QObject::connect(&toggle, &SwitchToggle::changed, [&] {
        ++changes;
        valueInsideHandler = toggle.value();
    });

    toggle.setValue(true);
    toggle.setValue(false);
    EXPECT_EQ(changes, 0) << "set by the program";

    Mouse::click(toggle, { 20, 10 });
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(toggle.value());
    EXPECT_TRUE(valueInsideHandler) << "the handler reads the new position";

    Mouse::key(toggle, Qt::Key_Space);
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(toggle.value());
}

TEST_F(SwitchToggleTest, PressesThatAreNotClicksLeaveItAlone)
{
    SwitchToggle toggle;
    toggle.resize(40, 20);
    int changes = 0;
    QObject::connect(&toggle, &SwitchToggle::changed, [&] { ++changes; });

    Mouse::press(toggle, { 20, 10 });
    Mouse::release(toggle, { 200, 10 }); // dragged off before letting go
    Mouse::release(toggle, { 20, 10 }); // a release without its press
    Mouse::press(toggle, { 20, 10 }, Qt::RightButton);
    Mouse::release(toggle, { 20, 10 }, Qt::RightButton);
    toggle.setActive(false);
    Mouse::click(toggle, { 20, 10 });

    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(toggle.value());
}

// Where the lever stands: at the end of its position, and with no position
// (a command source the device did not give) in the middle of the track,
// never at the off end, whichever way the switch lies.
struct LeverCase {
    const char* name;
    QSize size;
    bool onAtStart;
    enum { On, Off, None } shown;
    // Where the lever's centre stands along the track, from its start (left
    // or top) to its end: 0 the start, 0.5 the middle, 1 the end.
    double along;
};

class SwitchLever : public SwTest, public ::testing::WithParamInterface<LeverCase>
{
};

TEST_P(SwitchLever, StandsWhereItsPositionSays)
{
    const LeverCase& c = GetParam();
    SwitchToggle toggle;
    toggle.resize(c.size);
    toggle.setOnAtStart(c.onAtStart);
    toggle.setValue(c.shown == LeverCase::On);
    if (c.shown == LeverCase::None)
        toggle.showNoValue();
    const Grab grab(toggle, QStringLiteral("switch_lever_") + QLatin1String(c.name));
    int count = 0;
    const QPointF lever = grab.centroidOf(QColor(0xFA, 0xFA, 0xFA), &count);
    ASSERT_GT(count, 0) << "the lever is drawn";
    const bool vertical = c.size.height() > c.size.width();
    const double length = (vertical ? c.size.height() : c.size.width()) * 0.9;
    const double thickness = std::min(c.size.width(), c.size.height()) * 0.6;
    const double start = ((vertical ? c.size.height() : c.size.width()) - length) / 2 + thickness / 2;
    const double travel = length - thickness;
    const double at = ((vertical ? lever.y() : lever.x()) - start) / travel;
    EXPECT_NEAR(at, c.along, 0.08);
}

INSTANTIATE_TEST_SUITE_P(Rows, SwitchLever,
    ::testing::Values(LeverCase { "across_on", { 40, 20 }, false, LeverCase::On, 1.0 },
        LeverCase { "across_off", { 40, 20 }, false, LeverCase::Off, 0.0 },
        LeverCase { "across_none", { 40, 20 }, false, LeverCase::None, 0.5 },
        LeverCase { "across_on_at_start_none", { 40, 20 }, true, LeverCase::None, 0.5 },
        LeverCase { "upright_on", { 20, 40 }, false, LeverCase::On, 0.0 },
        LeverCase { "upright_off", { 20, 40 }, false, LeverCase::Off, 1.0 },
        LeverCase { "upright_none", { 20, 40 }, false, LeverCase::None, 0.5 }),
    [](const ::testing::TestParamInfo<LeverCase>& info) { return std::string(info.param.name); });
