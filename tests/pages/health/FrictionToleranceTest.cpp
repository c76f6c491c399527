/*
 * Drives the friction tolerance settings page against the simulated valve and checks what the page
 * reads, shows and writes. The fixture starts the simulation, sets the valve's friction, lets 2 s
 * of simulated time pass and selects page 311. Helpers then type into the limit edits, click
 * buttons, and advance the clock to the page's timers. Other helpers read back the edits, the
 * spins and the gauge pointers as four-value Limits, always ordered low alarm, low warning, high
 * warning, high alarm. The page reads with requests 197, 195, 230 and 220 and writes the limits
 * with 198. The tests compare the request log and the bytes of the last 198 against whole-pound
 * limits that stay strictly rising.
 */
#include "HealthPageTest.h"

#include "health/CValveHealthToleranceSettings.h"

#include "automation/NumberText.h"
#include "ui/ControlRegistry.h"

#include <QAbstractButton>
#include <QApplication>

namespace
{
using Page = CValveHealthToleranceSettings;
using namespace FrictionRules;
}

// The friction tolerance settings page shown against the simulated valve.
class FrictionToleranceTest : public HealthPageTest
{
protected:
    // Tree code that selects this page; selecting ActuatorHealthCode or DashboardCode leaves it.
    static constexpr int ToleranceCode = 311;
    // Zone colours of the friction value pointer; Black is the off phase of its blink outside the
    // green zone.
    static constexpr uint32_t Green = IndicatorColour::Green;
    static constexpr uint32_t Yellow = IndicatorColour::Yellow;
    static constexpr uint32_t Red = IndicatorColour::Red;
    static constexpr uint32_t Black = IndicatorColour::Black;

    Page& page() { return HealthPageTest::page<Page>(); }

    // Start-up with the valve's friction at `lbf`, the page shown, an empty record.
    void showPage(double lbf = 300.0)
    {
        startK90();
        setFriction(lbf);
        // Two seconds let start-up's reads finish before the page is selected. Clearing after
        // select also drops the activation's reads, so each test's sent() starts empty.
        clock().advance(2000);
        select(ToleranceCode);
        device().clearRequests();
    }
    // The device's own limits, as another tool would have written them, then Retrieve.
    void deviceLimits(const Limits& limits)
    {
        // The scripted reply answers the 197 read that Retrieve makes, so the page takes these
        // values as the device's limits. The clear then hides that read from the test.
        respondWithFrictionLimits(limits);
        page().OnRetrieve();
        device().clearRequests();
    }
    void click(int id) { page().controlAs<QAbstractButton>(id)->click(); }
    void type(int pointer, const char* text)
    {
        // Pointer numbers are one-based, hence pointer - 1 into Page::Limits. The kill-focus
        // handler is called directly instead of moving the focus, so the typed value is committed
        // at once.
        page().setWindowText(Page::Limits[pointer - 1].edit, QString::fromLatin1(text));
        page().OnLimitKillFocus(pointer);
    }
    QString text(int id) { return page().windowText(id); }
    QStringList edits()
    {
        QStringList out;
        for (const Page::Limit& limit : Page::Limits)
            out << text(limit.edit);
        return out;
    }
    Limits spins()
    {
        Limits out {};
        // Iterates by pointer number, giving the same order as edits(): low alarm first, high
        // alarm last.
        for (int pointer = LowAlarm; pointer <= HighAlarm; ++pointer)
            at(out, pointer) = page().spin(pointer)->value();
        return out;
    }
    Limits pointers()
    {
        Limits out {};
        for (int pointer = LowAlarm; pointer <= HighAlarm; ++pointer)
            at(out, pointer) = page().gauge()->pointerPosition(pointer);
        return out;
    }
    // Pointer 0 is the friction value pointer, not a limit.
    uint32_t valuePointer() { return page().gauge()->pointerColor(0); }
    // Runs the clock exactly to the friction timer's due time, so one reading happens however much
    // of its period has already passed.
    void nextFrictionReading() { clock().advance(clock().dueIn(&page(), Page::FrictionValueTimerId)); }
};

TEST_F(FrictionToleranceTest, FirstActivationReadsTheLimitsSupplyActuatorAndUnits)
{
    startK90();
    setFriction(250.0);
    clock().advance(2000);
    device().clearRequests();
    // The page is selected after the clear, so its activation reads are seen: 197, then 195, 230
    // and 220.
    select(ToleranceCode);
    EXPECT_EQ(joined(sent()), "197, 195, 230, 220");
    EXPECT_EQ(edits(), (QStringList { "50", "100", "400", "500" }));
    EXPECT_EQ(spins(), (Limits { 50, 100, 400, 500 }));
    EXPECT_EQ(pointers(), (Limits { 50, 100, 400, 500 }));
    EXPECT_EQ(text(Page::CurrentValueEdit), QStringLiteral("250"));
    EXPECT_EQ(page().gauge()->value(), 250.0);
    // With a high alarm of 500 the scale ends at 600. The preset tests show 840 giving 900 and 630
    // giving 700.
    EXPECT_EQ(page().gauge()->scaleMax(), 600.0);
    EXPECT_EQ(text(Page::PressureUnitLabel), data().Units.value().PressureUnitLabel);
    // The nominal supply is the second supply setting times 0.01, and the actuator size is the
    // area times 0.1. Both are formatted by NumberText.
    EXPECT_EQ(text(Page::NominalValueEdit), NumberText::fromDouble(data().SupplySettings.value()[1] * 0.01));
    EXPECT_EQ(text(Page::ActuatorSizeEdit), NumberText::fromDouble(data().Actuator.value().Area * 0.1));
    EXPECT_FALSE(page().frictionChanged());

    // The friction is read again every 15 s; the limits and the presets' base stay.
    device().clearRequests();
    setFriction(280.0);
    nextFrictionReading();
    EXPECT_EQ(sent().count(QStringLiteral("197")), 1);
    EXPECT_FALSE(sent().contains(QStringLiteral("198")));
    EXPECT_EQ(text(Page::CurrentValueEdit), QStringLiteral("280"));
    // frictionValue keeps the first reading, 250, as the base the presets multiply, while the
    // current value edit follows every reading.
    EXPECT_EQ(page().frictionValue(), 250.0);
}

TEST_F(FrictionToleranceTest, PresetsDeriveTheLimitsFromTheFrictionFoundAndApplyWritesThem)
{
    showPage(300.0);
    click(Page::LooseButton);
    // Loose takes 0.1, 0.45, 2.1 and 2.8 times the 300 lbf found: 30, 135, 630 and 840.
    EXPECT_EQ(edits(), (QStringList { "30", "135", "630", "840" }));
    EXPECT_EQ(page().gauge()->scaleMax(), 900.0);
    EXPECT_TRUE(page().controlAs<QAbstractButton>(Page::LooseButton)->isChecked());
    EXPECT_TRUE(text(Page::ImplicationsEdit).startsWith(QStringLiteral("Setting loose friction limits")));
    // Choosing a preset changes only the page; nothing reaches the device before Apply.
    EXPECT_EQ(data().FrictionLimitsApplied, 0);

    click(Page::ApplyButton);
    // After two leading bytes the limits go out as big-endian 16-bit words in the order high
    // warning, high alarm, low warning, low alarm: 0x0276 is 630, 0x0348 is 840, 0x0087 is 135 and
    // 0x001e is 30.
    EXPECT_EQ(lastRequest(198).toHex(' '), QByteArray("c6 08 02 76 03 48 00 87 00 1e"));
    EXPECT_EQ(data().FrictionLimitsApplied, 1);
    EXPECT_EQ(edits(), (QStringList { "30", "135", "630", "840" })) << "shown from what was written, without a read";
    EXPECT_EQ(joined(sent()), "198");

    click(Page::NoLimitsButton);
    // No limits spreads them from 0 to the spins' maximum of 10000, still one pound apart at each
    // end.
    EXPECT_EQ(edits(), (QStringList { "0", "1", "9999", "10000" }));
    click(Page::ApplyButton);
    EXPECT_EQ(lastRequest(198).mid(2).toHex(' '), QByteArray("27 0f 27 10 00 01 00 00"));
    // The first Apply sets the applied flag, and later Applies leave it at one.
    EXPECT_EQ(data().FrictionLimitsApplied, 1) << "never cleared";
}

TEST_F(FrictionToleranceTest, FractionalPresetLimitsShowWhatIsWrittenCutToWholePounds)
{
    showPage(157.0);
    click(Page::TightButton); // 70.65, 125.6, 219.8, 329.7
    // Preset values are truncated, not rounded: 219.8 shows as 219, and the edits, spins and
    // pointers all agree.
    EXPECT_EQ(edits(), (QStringList { "70", "125", "219", "329" }));
    EXPECT_EQ(spins(), (Limits { 70, 125, 219, 329 }));
    EXPECT_EQ(pointers(), (Limits { 70, 125, 219, 329 }));
    click(Page::ApplyButton);
    // High warning 219, high alarm 329, low warning 125, low alarm 70.
    EXPECT_EQ(lastRequest(198).mid(2).toHex(' '), QByteArray("00 db 01 49 00 7d 00 46"));
    EXPECT_EQ(edits(), (QStringList { "70", "125", "219", "329" }));
}

TEST_F(FrictionToleranceTest, MovedLimitsKeepTheOrderInEditsSpinsAndPointers)
{
    struct Case {
        const char* what;
        Limits before;
        bool drag; // a drag of the pointer, else the value typed into the edit
        int pointer;
        double position;
        Limits after;
    };
    // Moving one limit across a neighbour pushes the crossed limits along, one pound apart, while
    // the moved limit stays where it was put. For example, the high warning dragged to 20 leaves
    // the low warning at 19 and the low alarm at 18, and the high alarm of 500 is untouched.
    const Case cases[] = {
        { "high warning dragged below both low limits", { 30, 40, 300, 500 }, true, HighWarning, 20,
            { 18, 19, 20, 500 } },
        { "low warning typed past both high limits", { 100, 200, 600, 650 }, false, LowWarning, 700,
            { 100, 700, 701, 702 } },
        { "low alarm dragged past the low warning", { 10, 100, 300, 400 }, true, LowAlarm, 120,
            { 120, 121, 300, 400 } },
        { "high alarm typed below both warnings", { 10, 55, 60, 400 }, false, HighAlarm, 50, { 10, 48, 49, 50 } },
        { "low warning dragged to the bottom stops at its floor over the low alarm", { 5, 100, 300, 400 }, true,
            LowWarning, 0, { 0, 1, 300, 400 } },
        { "high alarm typed at the spin's maximum", { 10, 100, 300, 400 }, false, HighAlarm, 10000,
            { 10, 100, 300, 10000 } },
        { "low alarm dragged to a fraction past the low warning", { 10, 100, 300, 400 }, true, LowAlarm, 120.6,
            { 120, 121, 300, 400 } },
    };
    showPage();
    for (const Case& c : cases) {
        // Each case starts from device limits retrieved anew, so no case builds on the one before.
        deviceLimits(c.before);
        ASSERT_EQ(pointers(), c.before) << c.what;
        if (c.drag)
            page().gauge()->setPointerPosition(c.pointer, c.position);
        else
            type(c.pointer, QByteArray::number(c.position).constData());
        EXPECT_EQ(pointers(), c.after) << c.what;
        EXPECT_EQ(spins(), c.after) << c.what;
        QStringList shown;
        for (double v : c.after)
            shown << NumberText::fromDouble(v);
        EXPECT_EQ(edits(), shown) << c.what;
        EXPECT_TRUE(page().frictionChanged()) << c.what;
    }
}

TEST_F(FrictionToleranceTest, APresetOfLimitsThatMeetIsShownAndWrittenInOrder)
{
    // At small frictions the truncated preset values meet. The page then spreads them upward from
    // the low alarm to 0, 1, 2 and 3, and the written words keep that order.
    const struct {
        double friction;
        int button;
        QStringList edits;
        const char* written; // high warning, high alarm, low warning, low alarm
    } cases[] = {
        { 0, Page::TightButton, { "0", "1", "2", "3" }, "00 02 00 03 00 01 00 00" },
        { 0, Page::LooseButton, { "0", "1", "2", "3" }, "00 02 00 03 00 01 00 00" },
        // 0.45, 0.8, 1.4 and 2.1, cut to 0, 0, 1 and 2.
        { 1, Page::TightButton, { "0", "1", "2", "3" }, "00 02 00 03 00 01 00 00" },
        // 0.3, 0.65, 1.7 and 2.4 of 5: 1.5, 3.25, 8.5 and 12.
        { 5, Page::NormalButton, { "1", "3", "8", "12" }, "00 08 00 0c 00 03 00 01" },
    };
    for (const auto& c : cases) {
        showPage(c.friction);
        ASSERT_EQ(page().frictionValue(), c.friction);
        click(c.button);
        EXPECT_EQ(edits(), c.edits) << c.friction;
        QStringList shown;
        // The pointers are formatted like the edits to check that they moved with them.
        for (double v : pointers())
            shown << NumberText::fromDouble(v);
        EXPECT_EQ(shown, c.edits) << c.friction;
        click(Page::ApplyButton);
        EXPECT_EQ(lastRequest(198).mid(2).toHex(' '), QByteArray(c.written)) << c.friction;
        // Each friction needs a fresh start, so the application and the simulation hooks are reset
        // after each case.
        m_app.reset();
        SimTestHooks::reset();
    }
}

TEST_F(FrictionToleranceTest, TypedLimitIsWrittenByTheNextApplyAndClearsThePresets)
{
    showPage();
    click(Page::NormalButton);
    // The retrieve unchecks the chosen preset, so Normal is chosen again to derive the limits from
    // 300 lbf before a limit is typed.
    deviceLimits({ 50, 100, 400, 500 });
    click(Page::NormalButton);
    type(LowAlarm, "150");
    EXPECT_FALSE(page().controlAs<QAbstractButton>(Page::NormalButton)->isChecked());
    EXPECT_EQ(pointers(), (Limits { 150, 195, 510, 720 })) << "the normal preset of 300 lbf, then the typed low alarm";
    type(LowAlarm, "200");
    // Typing 200 over a low warning of 195 pushes the low warning to 201; the high limits stay.
    EXPECT_EQ(pointers(), (Limits { 200, 201, 510, 720 }));
    click(Page::ApplyButton);
    // Apply writes what is shown: 510, 720, 201 and 200.
    EXPECT_EQ(lastRequest(198).mid(2).toHex(' '), QByteArray("01 fe 02 d0 00 c9 00 c8"));
}

TEST_F(FrictionToleranceTest, ApplyWithNothingChangedSendsNothingAndRetrieveDropsEdits)
{
    showPage();
    click(Page::ApplyButton);
    // With nothing changed, Apply sends neither a 198 write nor any read.
    EXPECT_EQ(joined(sent()), "");
    EXPECT_EQ(data().FrictionLimitsApplied, 0);

    type(HighAlarm, "700");
    click(Page::LooseButton);
    click(Page::RetrieveButton);
    // Retrieve sends only 197, and its reply replaces both the typed 700 and the loose preset.
    EXPECT_EQ(joined(sent()), "197");
    EXPECT_EQ(edits(), (QStringList { "50", "100", "400", "500" }));
    EXPECT_FALSE(page().controlAs<QAbstractButton>(Page::LooseButton)->isChecked());
    EXPECT_FALSE(page().frictionChanged());

    // Unapplied changes are read over on the next visit; a visit without
    // changes reads the friction value but keeps the limits shown.
    type(HighAlarm, "700");
    // The typed 700 is left unapplied; on return the page reads everything again and the device's
    // 500 comes back.
    select(ActuatorHealthCode);
    device().clearRequests();
    select(ToleranceCode);
    EXPECT_EQ(joined(sent()), "197, 195, 230, 220");
    EXPECT_EQ(text(Page::HighAlarmEdit), QStringLiteral("500"));
    select(ActuatorHealthCode);
    device().clearRequests();
    select(ToleranceCode);
    EXPECT_EQ(joined(sent()), "197, 195, 230, 220");
    EXPECT_EQ(text(Page::HighAlarmEdit), QStringLiteral("500"));
}

TEST_F(FrictionToleranceTest, FrictionPointerTakesItsZoneColourAndBlinksOutsideTheGreenZone)
{
    showPage(300.0);
    // Limits 30, 135, 630 and 840 set the zones that the cases step through.
    deviceLimits({ 30, 135, 630, 840 });
    struct Case {
        double friction;
        uint32_t colour;
    };
    // On the low alarm the colour stays as it was.
    const Case cases[]
        = { { 135, Green }, { 630, Yellow }, { 841, Red }, { 29, Red }, { 30, Red }, { 200, Green }, { 30, Green } };
    // The cases run in order and depend on it: 30 after 29 stays red and 30 after 200 stays green.
    // 135, on the low warning, is green while 630, on the high warning, is already yellow.
    for (const Case& c : cases) {
        setFriction(c.friction);
        nextFrictionReading();
        // The zone is judged on the zone timer, so the clock is run to it after each reading.
        clock().advance(clock().dueIn(&page(), Page::ZoneTimerId));
        EXPECT_EQ(page().frictionBlinkColor(), c.colour) << c.friction;
        // Outside green the pointer may be sampled in its black blink phase, so black is accepted
        // there.
        EXPECT_TRUE(valuePointer() == c.colour || (c.colour != Green && valuePointer() == Black)) << c.friction;
        EXPECT_EQ(page().timerArmed(Page::BlinkTimerId), c.colour != Green) << c.friction;
    }

    setFriction(841.0);
    nextFrictionReading();
    clock().advance(clock().dueIn(&page(), Page::ZoneTimerId));
    // Red and black in turn every 500 ms, while the zone is evaluated as often.
    uint32_t shown = valuePointer();
    ASSERT_TRUE(shown == Red || shown == Black);
    // Each ZoneMs step flips the pointer between red and black, six times in a row.
    for (int k = 0; k < 6; ++k) {
        clock().advance(Page::ZoneMs);
        const uint32_t next = shown == Red ? Black : Red;
        EXPECT_EQ(valuePointer(), next) << k;
        shown = next;
    }

    setFriction(300.0);
    nextFrictionReading();
    clock().advance(clock().dueIn(&page(), Page::ZoneTimerId));
    // Back in the green zone the blink timer stops, and the pointer stays green through later zone
    // ticks.
    EXPECT_FALSE(page().timerArmed(Page::BlinkTimerId));
    clock().advance(Page::ZoneMs);
    EXPECT_EQ(valuePointer(), Green);
    clock().advance(Page::ZoneMs);
    EXPECT_EQ(valuePointer(), Green);
}

TEST_F(FrictionToleranceTest, LeavingThePageStopsItsTimers)
{
    showPage(900.0); // past the high alarm: the blink runs
    clock().advance(1000);
    for (int id : { StripPage::StripTimerId, Page::ZoneTimerId, Page::BlinkTimerId, Page::FrictionValueTimerId })
        EXPECT_TRUE(page().timerArmed(id)) << id;
    // Switching to another page disarms all four timers, the strip's included.
    select(ActuatorHealthCode);
    for (int id : { StripPage::StripTimerId, Page::ZoneTimerId, Page::BlinkTimerId, Page::FrictionValueTimerId })
        EXPECT_FALSE(page().timerArmed(id)) << id;
}

TEST_F(FrictionToleranceTest, PresetsAndDragsDoNothingToOtherLimitsBeforeTheFirstVisit)
{
    startK90();
    // Before the page has been visited, a drag moves only the pointer dragged: the low warning
    // pointer and the low alarm spin stay at zero.
    page().gauge()->setPointerPosition(LowAlarm, 300);
    EXPECT_EQ(page().gauge()->pointerPosition(LowWarning), 0.0);
    EXPECT_EQ(page().spin(LowAlarm)->value(), 0.0);
}

TEST_F(FrictionToleranceTest, LimitTypedAndAppliedAtOnceIsWritten)
{
    showPage();
    // The window must be active for setFocus to take effect, which the ASSERT checks.
    QApplication::setActiveWindow(page().window());
    QWidget* edit = page().control(Page::LowAlarmEdit);
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());
    page().setWindowText(Page::LowAlarmEdit, QStringLiteral("75"));
    // Pressing the button takes the focus before the click is handled.
    auto* apply = page().controlAs<QAbstractButton>(Page::ApplyButton);
    apply->setFocus();
    apply->click();
    // Moving the focus to Apply commits the typed 75 first, so the write carries 400, 500, 100 and
    // 75.
    EXPECT_EQ(lastRequest(198).mid(2).toHex(' '), QByteArray("01 90 01 f4 00 64 00 4b"));
}

TEST_F(FrictionToleranceTest, ALimitOnlyVisitedOrRetypedAsItIsChangesNothing)
{
    // The user clicks into limits and leaves them, or retypes what they hold:
    // nothing is written and a preset chosen before stays chosen, its limits
    // written by Apply.
    const struct {
        const char* what;
        int preset; // 0 for none
        std::vector<int> visited;
        const char* retyped; // the low alarm retyped, nullptr for none
        const char* sent;
        const char* written;
    } cases[] = {
        { "the four limits visited", 0,
            { Page::LowAlarmEdit, Page::LowWarningEdit, Page::HighWarningEdit, Page::HighAlarmEdit }, nullptr, "", "" },
        { "the low alarm retyped as it is", 0, {}, "50", "", "" },
        { "a preset chosen, then its limits visited", Page::LooseButton, { Page::LowAlarmEdit, Page::HighAlarmEdit },
            nullptr, "198", "02 76 03 48 00 87 00 1e" },
        { "a preset chosen, then its low alarm retyped as it is", Page::LooseButton, {}, "30", "198",
            "02 76 03 48 00 87 00 1e" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts anew with showPage, and the application is reset at the end of the
        // case.
        showPage(300.0);
        QApplication::setActiveWindow(page().window());
        // A preset chosen first stays checked through the visits and retypes, and Apply still
        // writes its limits, so those cases expect a single 198.
        if (c.preset)
            click(c.preset);
        for (int edit : c.visited) {
            page().control(edit)->setFocus();
            ASSERT_TRUE(page().control(edit)->hasFocus());
        }
        if (c.retyped)
            type(LowAlarm, c.retyped);
        // Without a preset, visiting limits or retyping the same value leaves the page unchanged,
        // so Apply sends nothing.
        if (c.preset)
            EXPECT_TRUE(page().controlAs<QAbstractButton>(c.preset)->isChecked());
        else
            EXPECT_FALSE(page().frictionChanged());
        // Pressing the button takes the focus before the click is handled.
        auto* apply = page().controlAs<QAbstractButton>(Page::ApplyButton);
        apply->setFocus();
        apply->click();
        EXPECT_EQ(joined(sent()), c.sent);
        // An empty written string means no 198 is expected, so lastRequest is not consulted.
        if (*c.written)
            EXPECT_EQ(lastRequest(198).mid(2).toHex(' '), QByteArray(c.written));
        m_app.reset();
    }
}

TEST_F(FrictionToleranceTest, WithoutItsGaugeThePageShowsReadsAndWritesTheDeviceLimits)
{
    // Removing the gauge's factory before start makes the page come up without its gauge.
    // Restoring it right after showPage leaves the registry whole again.
    ControlRegistry::instance().remove(QString::fromLatin1(LinearGauge::ProgId));
    showPage(300.0);
    ControlRegistry::instance().restoreAll();
    ASSERT_FALSE(page().gauge());

    EXPECT_EQ(edits(), (QStringList { "50", "100", "400", "500" }));
    EXPECT_EQ(spins(), (Limits { 50, 100, 400, 500 }));
    EXPECT_EQ(text(Page::CurrentValueEdit), QStringLiteral("300"));
    EXPECT_EQ(page().frictionValue(), 300.0);

    setFriction(280.0);
    nextFrictionReading();
    EXPECT_EQ(sent().count(QStringLiteral("197")), 1);
    EXPECT_EQ(text(Page::CurrentValueEdit), QStringLiteral("280"));

    // The presets still derive the limits from the friction found.
    click(Page::LooseButton);
    EXPECT_EQ(edits(), (QStringList { "30", "135", "630", "840" }));
    EXPECT_EQ(spins(), (Limits { 30, 135, 630, 840 }));
    click(Page::ApplyButton);
    EXPECT_EQ(lastRequest(198).toHex(' '), QByteArray("c6 08 02 76 03 48 00 87 00 1e"));

    // A typed limit goes out with the others as shown, and keeps them in order.
    type(LowAlarm, "20");
    // Only the low alarm changed, so the word for 20 replaces 30 and the rest go out as applied
    // before.
    click(Page::ApplyButton);
    EXPECT_EQ(lastRequest(198).mid(2).toHex(' '), QByteArray("02 76 03 48 00 87 00 14"));
    type(LowWarning, "700");
    // Without the gauge a typed limit still orders the others: 700 as low warning pushes the high
    // warning to 701, and the high alarm of 840 stays.
    EXPECT_EQ(edits(), (QStringList { "20", "700", "701", "840" }));

    // No logged text contains the page's class name followed by a space, so the page logs nothing
    // while it runs without its gauge.
    EXPECT_TRUE(logTexts().filter(QStringLiteral("CValveHealthToleranceSettings ")).isEmpty())
        << logTexts().join('\n').toStdString();
}

TEST_F(FrictionToleranceTest, APresetDrawsTheGaugeToTheFullScaleOfItsHighAlarmAtOnce)
{
    const struct {
        const char* path;
        int button;
        double scaleMax;
        Limits pointers;
    } cases[] = {
        { K90Path, Page::NoLimitsButton, 10000, { 0, 1, 9999, 10000 } },
        { K40Path, Page::NoLimitsButton, 10000, { 0, 1, 9999, 10000 } },
        { K90Path, Page::TightButton, 700, { 135, 240, 420, 630 } },
    };
    for (const auto& c : cases) {
        // Each case starts the program on the given device path and sets that device's friction to
        // 300 lbf.
        start({ QStringLiteral("/d") + QLatin1String(c.path) });
        setFriction(300.0, c.path);
        clock().advance(2000);
        select(ToleranceCode);
        click(c.button);
        // The scale covers the preset right after the click: 10000 for no limits on either device,
        // and 700 for tight at 300 lbf, whose high alarm is 630.
        EXPECT_EQ(page().gauge()->scaleMax(), c.scaleMax) << c.path << " " << c.button;
        EXPECT_EQ(pointers(), c.pointers) << c.path << " " << c.button;
        m_app.reset();
    }
}

TEST_F(FrictionToleranceTest, TheAppliedPresetShowsChosenWhenTheUserComesBackWhileTheDeviceHoldsItsLimits)
{
    // Collects the texts of the checked preset buttons, in Page::Presets order.
    const auto checkedPresets = [this] {
        QStringList out;
        for (const Page::PresetButton& row : Page::Presets) {
            const auto* button = page().controlAs<QAbstractButton>(row.button);
            if (button->isChecked())
                out << button->text();
        }
        return out;
    };
    // Leaves for the dashboard and returns, with 3 s on each side so the leaving and the page's
    // activation reads both settle.
    const auto comeBack = [this] {
        select(DashboardCode);
        clock().advance(3000);
        device().clearRequests();
        select(ToleranceCode);
        clock().advance(3000);
    };
    showPage();
    click(Page::TightButton);
    click(Page::ApplyButton);
    // Tight at 300 lbf writes 420, 630, 240 and 135.
    EXPECT_EQ(lastRequest(198).mid(2).toHex(' '), QByteArray("01 a4 02 76 00 f0 00 87"));
    comeBack();
    // On return the device still holds tight's limits, and the page shows tight as the chosen
    // preset.
    EXPECT_EQ(checkedPresets(), QStringList { QStringLiteral("Tight tolerance") });
    EXPECT_EQ(edits(), (QStringList { "135", "240", "420", "630" }));
    EXPECT_TRUE(device().requestsFor(198).empty()) << "showing the choice writes nothing";
    EXPECT_FALSE(page().frictionChanged());

    // Limits set by hand are no preset's.
    type(LowAlarm, "100");
    click(Page::ApplyButton);
    comeBack();
    // After a hand-typed low alarm of 100 the written limits are no preset's, and no preset is
    // checked on return.
    EXPECT_EQ(checkedPresets(), QStringList());
    EXPECT_EQ(edits(), (QStringList { "100", "240", "420", "630" }));
}

TEST_F(FrictionToleranceTest, TheActuatorSizeAloneNotAnsweredAsThePageIsShownComesBackOnTheNextFrictionReading)
{
    // The device's actuator of 30.0 in²; only its read is lost as the page
    // is shown, the nominal supply answered: the size shows none, then the
    // page's next friction reading asks again and shows it.
    startK90();
    // The scripted 231 reply carries the area that shows as 30 after the page's 0.1 scaling.
    const char actuator[6] = { 1, 1, 1, 1, 0x01, 0x2C };
    device().respond(231, QByteArray(actuator, 6));
    clock().advance(2000);
    // One NoResponse fault on 230 loses just that read during the activation, while the nominal
    // supply's read is still answered.
    SimTestHooks::faults(device()).inject(SimFault::NoResponse, 1, 230);
    select(ToleranceCode);
    EXPECT_EQ(text(Page::ActuatorSizeEdit), QString());
    EXPECT_FALSE(text(Page::NominalValueEdit).isEmpty());
    // The next friction reading asks again for the missing size, and the size appears.
    nextFrictionReading();
    EXPECT_EQ(text(Page::ActuatorSizeEdit), QStringLiteral("30"));
}
