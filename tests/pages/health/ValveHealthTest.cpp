/*
 * Tests the valve health page against a simulated device, driving it through a fake clock, page
 * selection and the page's own handlers. The fixture starts a device with chosen counter settings
 * and friction, shows the page, and clears the request log so each test sees only the commands it
 * causes. Tests then compare the command numbers sent, the bytes of the last write, and the text,
 * spins, gauges and timers of the page. Counts packs and unpacks the 30-byte counter settings
 * block of commands 173 and 174, most significant byte first, and CountWords pulls only the
 * accumulated travel and cycle count out of a read reply or a write. Counter writes are checked to
 * follow a fresh 173 read, so the counts they carry are the device's latest.
 */
#include "HealthPageTest.h"
#include "RefusedNumberTip.h"
#include "UserLocale.h"

#include "health/CValveHealth.h"
#include "health/CValveHealthToleranceSettings.h"

#include "automation/NumberText.h"
#include "ui/ControlRegistry.h"
#include "ui/Pictures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>

#include <gtest/gtest-spi.h>

namespace
{
using Page = CValveHealth;
using namespace FrictionRules;

// The counter settings of 173/174 in the units of the wire.
struct Counts {
    // Field order matches the order bytes() writes and of() reads; the brace initialisers in the
    // tests depend on it, e.g. defaultCounts lists travel 56789 first, then 450 and 500 for
    // travelInitial and travelFull.
    uint32_t travel = 0; // hundredths of a percent
    uint32_t travelInitial = 0;
    uint32_t travelFull = 0;
    uint16_t travelDeadband = 0; // hundredths of a percent
    // Stroke 400 hundredths shows as "4" on the page; the K40 device's 75 shows as "0.75".
    uint16_t stroke = 0; // hundredths of the travel unit
    uint32_t cycles = 0;
    uint32_t cyclesInitial = 0;
    uint32_t cyclesFull = 0;
    uint16_t cycleDeadband = 0;

    // Serialises in declaration order, each value most significant byte first, to
    // 4+4+4+2+2+4+4+4+2 = 30 bytes: the data that follows the [174][30] prefix, and the form
    // device().respond(174, …) is given.
    QByteArray bytes() const
    {
        QByteArray out;
        // 56789 is 0x0000DDD5, so u32(56789) appends 00 00 dd d5.
        auto u32 = [&](uint32_t v) {
            for (int shift : { 24, 16, 8, 0 })
                out.append(char(v >> shift));
        };
        auto u16 = [&](uint16_t v) { out.append(char(v >> 8)).append(char(v)); };
        // The comma operators only sequence the appends; this order is the wire order, so moving a
        // call shifts every later field.
        u32(travel), u32(travelInitial), u32(travelFull), u16(travelDeadband), u16(stroke);
        u32(cycles), u32(cyclesInitial), u32(cyclesFull), u16(cycleDeadband);
        return out;
    }
    // Reads the same layout back from a captured 174 request, every offset shifted by 2 past the
    // command byte and the length byte. The request must hold at least 32 bytes, which lastCounts
    // checks before calling.
    static Counts of(const QByteArray& request) // [174][30][data]
    {
        const auto u32 = [&](int at) {
            uint32_t v = 0;
            for (int k = 0; k < 4; ++k)
                v = v << 8 | uint8_t(request[2 + at + k]);
            return v;
        };
        const auto u16 = [&](int at) { return uint16_t(uint8_t(request[2 + at]) << 8 | uint8_t(request[3 + at])); };
        // Offsets follow bytes(): travel words at 0, 4 and 8, the two 16-bit words at 12 and 14,
        // cycle words at 16, 20 and 24, and the cycle deadband at 28, ending at byte 30.
        return { u32(0), u32(4), u32(8), u16(12), u16(14), u32(16), u32(20), u32(24), u16(28) };
    }
};
}

// Fixture on HealthPageTest that reaches the page under test and its tolerance page, and wraps the
// page's kill-focus, click and gauge accessors so tests act as the user would.
class ValveHealthTest : public HealthPageTest
{
protected:
    // Page selection codes passed to select(): 31 shows this page, 311 the tolerance settings
    // page.
    static constexpr int ValveHealthCode = 31;
    static constexpr int ToleranceCode = 311;
    static constexpr uint32_t Green = IndicatorColour::Green;
    static constexpr uint32_t Yellow = IndicatorColour::Yellow;
    static constexpr uint32_t Red = IndicatorColour::Red;
    static constexpr uint32_t Black = IndicatorColour::Black;

    // Both return the page object HealthPageTest holds for that type; tests use them after
    // showPage or select has shown it.
    Page& page() { return HealthPageTest::page<Page>(); }
    CValveHealthToleranceSettings& tolerance() { return HealthPageTest::page<CValveHealthToleranceSettings>(); }

    // Start-up with the device's counters and the valve's friction, the page shown, an empty record.
    void showPage(const Counts& counts = defaultCounts(), double friction = 300.0)
    {
        // The friction and the 174 settings are set before the 2000 ms pass and before select, so
        // the reads the page makes on its first activation return them.
        startK90();
        setFriction(friction);
        device().respond(174, counts.bytes());
        clock().advance(2000);
        select(ValveHealthCode);
        // Clearing the log last lets each test's sent() list only the commands its own actions
        // caused.
        device().clearRequests();
    }
    // Travel 567.89 with warnings 450 and 500, travel deadband 2.50, stroke 4; cycles 98765 with
    // warnings 900000 and 1000000, cycle deadband 1.50; deadbands and stroke in wire hundredths.
    static Counts defaultCounts() { return { 56789, 450, 500, 250, 400, 98765, 900000, 1000000, 150 }; }
    // Loads new friction limits into the device and has the page retrieve them, then clears the
    // log so the reads of OnRetrieve do not show up in the test's checks.
    void deviceFrictionLimits(const Limits& limits)
    {
        respondWithFrictionLimits(limits);
        page().OnRetrieve();
        device().clearRequests();
    }
    QString text(int id) { return page().windowText(id); }
    // Puts text into an edit and then calls the kill-focus handler that edit has, as leaving the
    // field would; an id with no handler here fails the test.
    void type(int id, const char* typed)
    {
        page().setWindowText(id, QString::fromLatin1(typed));
        // The edit loses the focus as the user moves on.
        for (const Page::FrictionLimit& limit : Page::FrictionLimits) {
            if (limit.edit == id)
                return page().OnFrictionKillFocus(limit.pointer);
        }
        // Counter settings each have a handler that takes the counter; the initial warning edits
        // have none here, so typing into them ends in the default.
        switch (id) {
        case Page::CyclesFullWarningEdit:
            return page().OnFullWarningKillFocus(Page::Cycles);
        case Page::TravelFullWarningEdit:
            return page().OnFullWarningKillFocus(Page::Travel);
        case Page::CycleDeadbandEdit:
            return page().OnDeadbandKillFocus(Page::Cycles);
        case Page::TravelDeadbandEdit:
            return page().OnDeadbandKillFocus(Page::Travel);
        case Page::StrokeLengthEdit:
            return page().OnStrokeLengthKillFocus();
        default:
            // FAIL() records a fatal failure and returns from type(); the calling test goes on.
            FAIL() << "no edit " << id;
        }
    }
    void click(int id) { page().controlAs<QAbstractButton>(id)->click(); }
    // Reads the four friction pointer positions off the gauge into Limits by pointer id, from the
    // low alarm up to the high alarm; the friction gauge must exist.
    Limits pointers()
    {
        Limits out {};
        for (int pointer = LowAlarm; pointer <= HighAlarm; ++pointer)
            at(out, pointer) = page().frictionGauge()->pointerPosition(pointer);
        return out;
    }
    // Edits in FrictionLimits order, compared in tests against lists such as {"50", "100", "400",
    // "500"}.
    QStringList frictionEdits()
    {
        QStringList out;
        for (const Page::FrictionLimit& limit : Page::FrictionLimits)
            out << text(limit.edit);
        return out;
    }
    // The counter settings of the last 174 sent: none sent fails the test
    // (and gives zeros) rather than reading past an empty request.
    Counts lastCounts()
    {
        const QByteArray request = lastRequest(174);
        // A 174 request carries 2 prefix bytes and 30 data bytes; anything shorter means none was
        // captured, and Counts::of would read past its end.
        if (request.size() < 2 + 30) {
            ADD_FAILURE() << "no Write_Valve_Travel_Cycle_Counts request was sent";
            return {};
        }
        return Counts::of(request);
    }
    // Advances the fake clock exactly to the values timer's next firing, so one periodic reading
    // happens wherever the timer stood.
    void nextReading() { clock().advance(clock().dueIn(&page(), Page::ValuesTimerId)); }
    // Starts on the K40 device instead of the default and shows the page; requests are cleared on
    // the K40 path, so tests pass K40Path to sent() and lastRequest().
    void showK40Page()
    {
        start({ QStringLiteral("/dSim/K40/PV-102") });
        clock().advance(2000);
        select(ValveHealthCode);
        device(K40Path).clearRequests();
    }
};

// The log is cleared before select, so sent() holds only what the activation itself reads.
TEST_F(ValveHealthTest, FirstActivationReadsBothGroupsAndUnitsThenTheValuesEveryFifteenSeconds)
{
    startK90();
    device().respond(174, defaultCounts().bytes());
    clock().advance(2000);
    device().clearRequests();
    select(ValveHealthCode);
    // The order is part of the check: joined() lists the commands as sent.
    EXPECT_EQ(joined(sent()), "197, 173, 220");
    EXPECT_EQ(frictionEdits(), (QStringList { "50", "100", "400", "500" }));
    EXPECT_EQ(pointers(), (Limits { 50, 100, 400, 500 }));
    EXPECT_EQ(page().frictionGauge()->scaleMax(), 600.0);
    // 56789 hundredths shows as 567.89, deadbands 250 and 150 as 2.5 and 1.5, stroke 400 as 4:
    // each wire value divided by 100, with no trailing zeros.
    EXPECT_EQ(text(Page::TravelEdit), QStringLiteral("567.89"));
    EXPECT_DOUBLE_EQ(page().counterGauge(Page::Travel)->value(), 567.89);
    EXPECT_EQ(text(Page::CycleCountEdit), QStringLiteral("98765"));
    EXPECT_EQ(text(Page::TravelFullWarningEdit), QStringLiteral("500"));
    EXPECT_EQ(text(Page::TravelInitialWarningEdit), QStringLiteral("450"));
    EXPECT_EQ(text(Page::TravelDeadbandEdit), QStringLiteral("2.5"));
    EXPECT_EQ(text(Page::StrokeLengthEdit), QStringLiteral("4"));
    EXPECT_EQ(text(Page::CyclesFullWarningEdit), QStringLiteral("1000000"));
    EXPECT_EQ(text(Page::CyclesInitialWarningEdit), QStringLiteral("900000"));
    EXPECT_EQ(text(Page::CycleDeadbandEdit), QStringLiteral("1.5"));
    EXPECT_EQ(page().counterGauge(Page::Cycles)->scaleMax(), 2000000.0);
    EXPECT_EQ(page().counterGauge(Page::Travel)->scaleMax(), 1100000.0);
    EXPECT_EQ(text(Page::StrokeUnitLabel), QStringLiteral("in.")) << "the simulated valve reports travel in inches";
    // Values just read count as no change, so an Apply right after would write nothing.
    EXPECT_FALSE(page().frictionChanged());
    EXPECT_FALSE(page().countersChanged());

    device().clearRequests();
    // The first periodic reading comes FirstValuesMs after activation and each later one ValuesMs
    // after the last, checked to the millisecond by stopping 1 ms short.
    clock().advance(Page::FirstValuesMs);
    EXPECT_TRUE(sent().contains(QStringLiteral("197")) && sent().contains(QStringLiteral("173")));
    device().clearRequests();
    clock().advance(Page::ValuesMs - 1);
    EXPECT_FALSE(sent().contains(QStringLiteral("173")));
    clock().advance(1);
    EXPECT_TRUE(sent().contains(QStringLiteral("173")));
}

// Switching the simulated valve's analog command between 20 and 80 every 10 s strokes it twice;
// the next reading must show more than 100 of travel added and a higher cycle count, with the
// travel edit matching the gauge as NumberText formats it.
TEST_F(ValveHealthTest, StrokingTheSimulatedValveRaisesTravelAndCyclesAtTheNextReading)
{
    // Travel and cycles start at zero, cycle deadband 10 hundredths.
    showPage({ 0, 450, 500, 250, 400, 0, 900000, 1000000, 10 });
    nextReading();
    const double travelBefore = page().counterGauge(Page::Travel)->value();
    const double cyclesBefore = page().counterGauge(Page::Cycles)->value();
    for (double command : { 20.0, 80.0, 20.0, 80.0 }) {
        device().setAnalogCommand(command);
        clock().advance(10000);
    }
    nextReading();
    EXPECT_GT(page().counterGauge(Page::Travel)->value(), travelBefore + 100.0);
    EXPECT_GT(page().counterGauge(Page::Cycles)->value(), cyclesBefore);
    EXPECT_EQ(text(Page::TravelEdit), NumberText::fromDouble(page().counterGauge(Page::Travel)->value()));
}

// With initial warning 90 and full warning 100, cycles of 89 and 90 stay green while 95 and 101
// show yellow: yellow only above the initial warning, and reaching the full warning brings no
// other colour in these cases.
TEST_F(ValveHealthTest, CounterPointersTurnYellowPastTheirInitialWarning)
{
    struct Case {
        uint32_t cycles;
        uint32_t colour;
    };
    const Case cases[] = { { 89, Green }, { 90, Green }, { 95, Yellow }, { 101, Yellow } };
    // Each case loads its counts with respond(174, …) and takes one reading, so the colour follows
    // the cycles of that reading.
    showPage({ 0, 450, 500, 250, 400, 0, 90, 100, 150 });
    for (const Case& c : cases) {
        Counts counts { 0, 450, 500, 250, 400, c.cycles, 90, 100, 150 };
        device().respond(174, counts.bytes());
        nextReading();
        EXPECT_EQ(page().counterGauge(Page::Cycles)->pointerColor(0), c.colour) << c.cycles;
    }
}

// Clicking Loose on the tolerance page and applying writes new friction limits; coming back, this
// page reads them as 30, 135, 630 and 840 on a 900 scale.
TEST_F(ValveHealthTest, LimitsWrittenOnTheTolerancePageAreReadAtTheNextVisit)
{
    // {} gives all-zero counts.
    showPage({}, 300.0);
    select(ToleranceCode);
    tolerance().controlAs<QAbstractButton>(CValveHealthToleranceSettings::LooseButton)->click();
    tolerance().OnApply();
    device().clearRequests();
    select(ValveHealthCode);
    EXPECT_EQ(joined(sent()), "197, 173, 220");
    EXPECT_EQ(frictionEdits(), (QStringList { "30", "135", "630", "840" }));
    EXPECT_EQ(pointers(), (Limits { 30, 135, 630, 840 }));
    EXPECT_EQ(page().frictionGauge()->scaleMax(), 900.0);
    // From then on every visit reads them.
    select(ToleranceCode);
    device().clearRequests();
    select(ValveHealthCode);
    EXPECT_EQ(joined(sent()), "197, 173, 220");
}

// Each case loads limits, moves one pointer by drag or by typing, and expects the others pushed
// one pound apart to keep low alarm < low warning < high warning < high alarm, within 0 to 10000.
// Trace: high warning dragged to 20 over {30, 40, 300, 500} leaves low warning 19 and low alarm
// 18.
TEST_F(ValveHealthTest, MovedFrictionLimitsKeepTheOrderAndApplySendsOnlyFriction)
{
    struct Case {
        const char* what;
        Limits before;
        bool drag;
        int pointer;
        double position;
        Limits after;
    };
    const Case cases[] = {
        { "high warning dragged below both low limits", { 30, 40, 300, 500 }, true, HighWarning, 20,
            { 18, 19, 20, 500 } },
        { "low warning typed past both high limits", { 100, 200, 600, 650 }, false, LowWarning, 700,
            { 100, 700, 701, 702 } },
        { "low alarm dragged past both warnings", { 10, 100, 150, 200 }, true, LowAlarm, 160, { 160, 161, 162, 200 } },
        { "high alarm dragged down onto the low warning", { 10, 50, 100, 150 }, true, HighAlarm, 50,
            { 10, 48, 49, 50 } },
        { "low alarm dragged to the bottom", { 10, 50, 100, 150 }, true, LowAlarm, -20, { 0, 50, 100, 150 } },
        { "high alarm dragged beyond the top", { 10, 50, 100, 150 }, true, HighAlarm, 12000, { 10, 50, 100, 10000 } },
        // A pointer left at a fraction stands on the whole pound Apply
        // writes, and the edit shows that.
        { "high warning dragged to a fraction", { 10, 50, 100, 150 }, true, HighWarning, 120.6, { 10, 50, 120, 150 } },
        { "low warning dragged to a fraction past the high warning", { 10, 50, 100, 150 }, true, LowWarning, 100.7,
            { 10, 100, 101, 150 } },
    };
    // One shown page serves all cases; deviceFrictionLimits loads the case's own limits before
    // each move.
    showPage();
    for (const Case& c : cases) {
        deviceFrictionLimits(c.before);
        if (c.drag)
            page().frictionGauge()->setPointerPosition(c.pointer, c.position);
        else
            type(Page::FrictionLimits[c.pointer - 1].edit, QByteArray::number(c.position).constData());
        EXPECT_EQ(pointers(), c.after) << c.what;
        QStringList shown;
        for (double v : c.after)
            shown << NumberText::fromDouble(v);
        EXPECT_EQ(frictionEdits(), shown) << c.what;
        device().clearRequests();
        page().OnApply();
        EXPECT_EQ(joined(sent()), "198") << c.what;
        // After the 2-byte prefix, 198 carries the limits as high warning, high alarm, low
        // warning, low alarm; the expected 16-bit words are built from the case's after values in
        // that order.
        EXPECT_EQ(lastRequest(198).mid(2),
            words({ uint16_t(c.after[2]), uint16_t(c.after[3]), uint16_t(c.after[1]), uint16_t(c.after[0]) }))
            << c.what;
    }
    device().clearRequests();
    page().OnApply();
    // After the last case's Apply the device holds what is shown, so a second Apply sends nothing.
    EXPECT_EQ(joined(sent()), "") << "nothing changed";
}

// The cases run in order on one page, each friction read at a reading and judged at the next zone
// timer, so a friction at a limit is judged after the one before: 30 after 29 shows red, 30 after
// 300 shows green.
TEST_F(ValveHealthTest, FrictionPointerBlinksOutsideTheGreenZoneAndSettlesGreen)
{
    showPage({}, 300.0);
    deviceFrictionLimits({ 30, 135, 630, 840 });
    struct Case {
        double friction;
        uint32_t colour;
    };
    const Case cases[]
        = { { 135, Green }, { 630, Yellow }, { 841, Red }, { 29, Red }, { 30, Red }, { 300, Green }, { 30, Green } };
    for (const Case& c : cases) {
        setFriction(c.friction);
        nextReading();
        clock().advance(clock().dueIn(&page(), Page::ZoneTimerId));
        EXPECT_EQ(page().frictionBlinkColor(), c.colour) << c.friction;
        // Any colour but green arms the blink timer; green leaves it off.
        EXPECT_EQ(page().timerArmed(Page::BlinkTimerId), c.colour != Green) << c.friction;
    }
    setFriction(841);
    nextReading();
    clock().advance(clock().dueIn(&page(), Page::ZoneTimerId));
    uint32_t shown = page().frictionGauge()->pointerColor(0);
    // The blink may stand on either phase when the zone is judged, so the shown colour is taken as
    // the start and must alternate red and black every ZoneMs for six steps.
    ASSERT_TRUE(shown == Red || shown == Black);
    for (int k = 0; k < 6; ++k) {
        clock().advance(Page::ZoneMs);
        const uint32_t next = shown == Red ? Black : Red;
        EXPECT_EQ(page().frictionGauge()->pointerColor(0), next) << k;
        shown = next;
    }
    // Back in the green zone the blink timer stops and the pointer is green within one ZoneMs.
    setFriction(300);
    nextReading();
    clock().advance(clock().dueIn(&page(), Page::ZoneTimerId));
    EXPECT_FALSE(page().timerArmed(Page::BlinkTimerId));
    clock().advance(Page::ZoneMs);
    EXPECT_EQ(page().frictionGauge()->pointerColor(0), Green);
}

// Typing a full warning moves the gauge's full pointer (index 2) there, sets a new scale top and
// makes the initial warning 90 % of it: 35000000 gives 31500000. The cases run in order on one
// page, so each starts from the scale the one before left; 10000000 after 100000000 gives 60000000
// on cycles.
TEST_F(ValveHealthTest, CounterFullScalesFollowTheFullWarning)
{
    struct Case {
        Page::Counter counter;
        const char* typed;
        double scale;
    };
    const Case cases[] = {
        { Page::Cycles, "35000000", 40000000 },
        { Page::Cycles, "100000000", 110000000 },
        { Page::Cycles, "10000000", 60000000 },
        { Page::Cycles, "5000000", 6000000 },
        { Page::Travel, "25000000", 30000000 },
        { Page::Travel, "895000000", 900000000 },
        { Page::Travel, "10000000", 21000000 },
    };
    showPage();
    for (const Case& c : cases) {
        type(Page::Counters[c.counter].fullWarningEdit, c.typed);
        EXPECT_EQ(page().counterGauge(c.counter)->scaleMax(), c.scale) << c.typed;
        const double full = NumberText::toInt(QString::fromLatin1(c.typed));
        EXPECT_EQ(page().counterGauge(c.counter)->pointerPosition(2), full) << c.typed;
        // The edit shows the whole number plainly, with no grouping or exponent, even at
        // 895000000.
        EXPECT_EQ(page().windowText(Page::Counters[c.counter].fullWarningEdit), QString::number(qint64(full)));
        EXPECT_EQ(
            page().windowText(Page::Counters[c.counter].initialWarningEdit), NumberText::format("%.0f", full * 0.9))
            << c.typed;
    }
}

// Changing one counter setting makes Apply read 173 and then write 174 with the other settings as
// the page shows them and the counts from that read; the valve moved after the display, so the
// written travel exceeds the 56789 shown.
TEST_F(ValveHealthTest, ApplyOfACounterSettingSendsTheOthersAsShownAndTheCountersAsReadJustBefore)
{
    showPage({ 56789, 450, 500, 250, 400, 98765, 90000000, 100000000, 150 });
    EXPECT_EQ(text(Page::CyclesFullWarningEdit), QStringLiteral("100000000"));
    EXPECT_EQ(page().counterGauge(Page::Cycles)->scaleMax(), 110000000.0);
    // The valve moves on after the display.
    device().setAnalogCommand(20);
    clock().advance(10000);
    type(Page::CycleDeadbandEdit, "3.5");
    device().clearRequests();
    click(Page::ApplyButton);
    EXPECT_EQ(joined(sent()), "173, 174");
    const Counts sentCounts = lastCounts();
    // 3.5 typed goes out as 350 hundredths.
    EXPECT_EQ(sentCounts.cycleDeadband, 350);
    EXPECT_EQ(sentCounts.cyclesFull, 100000000u);
    EXPECT_EQ(sentCounts.cyclesInitial, 90000000u);
    EXPECT_EQ(sentCounts.travelFull, 500u);
    EXPECT_EQ(sentCounts.travelInitial, 450u);
    EXPECT_EQ(sentCounts.travelDeadband, 250);
    EXPECT_EQ(sentCounts.stroke, 400);
    // The page's TravelCycle data, whose entries 0 and 6 the test compares with the travel and
    // cycles sent.
    EXPECT_EQ(sentCounts.travel, data().TravelCycle.value()[0]) << "in hundredths, as read";
    EXPECT_GT(sentCounts.travel, 56789u) << "the travel counted since the display is kept";
    EXPECT_EQ(sentCounts.cycles, data().TravelCycle.value()[6]);
    EXPECT_EQ(text(Page::CycleDeadbandEdit), QStringLiteral("3.5"));
}

// Stroke and deadbands typed in units go out multiplied by 100 and show back exactly as typed
// after Apply; the table covers 0, the 99 and 100 edges and a whole 12.
TEST_F(ValveHealthTest, StrokeLengthAndDeadbandsGoOutInHundredthsAndShowAsTyped)
{
    showPage();
    type(Page::StrokeLengthEdit, "3");
    click(Page::ApplyButton);
    EXPECT_EQ(lastCounts().stroke, 300);
    EXPECT_EQ(text(Page::StrokeLengthEdit), QStringLiteral("3"));

    type(Page::TravelDeadbandEdit, "1.5");
    device().clearRequests();
    click(Page::ApplyButton);
    // A later Apply for another setting sends the stroke the page holds, 300, not the 400 the
    // device started with.
    EXPECT_EQ(lastCounts().stroke, 300) << "a second Apply keeps the stroke length";
    EXPECT_EQ(lastCounts().travelDeadband, 150);
    EXPECT_EQ(text(Page::TravelDeadbandEdit), QStringLiteral("1.5"));

    struct Case {
        int edit;
        const char* typed;
        const char* shown;
        // The pointer to member picks which Counts field a case checks, read as
        // lastCounts().*c.field.
        uint16_t Counts::*field;
        uint16_t sent;
    };
    const Case cases[] = {
        { Page::TravelDeadbandEdit, "0", "0", &Counts::travelDeadband, 0 },
        { Page::CycleDeadbandEdit, "0", "0", &Counts::cycleDeadband, 0 },
        { Page::StrokeLengthEdit, "100", "100", &Counts::stroke, 10000 },
        { Page::CycleDeadbandEdit, "99", "99", &Counts::cycleDeadband, 9900 },
        { Page::TravelDeadbandEdit, "12", "12", &Counts::travelDeadband, 1200 },
    };
    for (const Case& c : cases) {
        type(c.edit, c.typed);
        EXPECT_EQ(text(c.edit), QString::fromLatin1(c.shown)) << c.typed;
        click(Page::ApplyButton);
        EXPECT_EQ(lastCounts().*c.field, c.sent) << c.edit << " " << c.typed;
        EXPECT_EQ(text(c.edit), QString::fromLatin1(c.shown)) << c.typed;
    }
}

TEST_F(ValveHealthTest, ADeadbandShowsTheWholeTenthItIsWrittenAsWhateverPutItThere)
{
    // The write holds whole tenths of a percent. The device's 11.05 and
    // -0.01 (0xffff), a spin stepped from there, and a spin value off the
    // step, each shown as what Apply then sends (hundredths on the wire).
    Counts counts = defaultCounts();
    counts.travelDeadband = 1105;
    counts.cycleDeadband = 0xffff;
    showPage(counts);
    // Bytes 12–13 and 28–29 of the 174 data after its 2-byte prefix: the travel and cycle
    // deadbands as hex pairs.
    const auto travelSent = [this] { return lastRequest(174).mid(2 + 12, 2).toHex(' ').toStdString(); };
    const auto cycleSent = [this] { return lastRequest(174).mid(2 + 28, 2).toHex(' ').toStdString(); };
    // The device's 1105 shows as 11 and goes out as 0x044c = 1100; its 0xffff shows as 0 and goes
    // out as 0.
    EXPECT_EQ(text(Page::TravelDeadbandEdit), QStringLiteral("11"));
    EXPECT_EQ(text(Page::CycleDeadbandEdit), QStringLiteral("0"));
    type(Page::CyclesFullWarningEdit, "2000"); // another setting applied
    click(Page::ApplyButton);
    EXPECT_EQ(travelSent(), "04 4c"); // 11.00
    EXPECT_EQ(cycleSent(), "00 00");

    counts.travelDeadband = 1105;
    device().respond(174, counts.bytes());
    click(Page::RetrieveButton);
    // Retrieve reloads 1105, so the spin steps from 11: one step up gives 11.5, sent as 0x047e =
    // 1150.
    page().spin(Page::TravelDeadbandSpin)->stepBy(1);
    EXPECT_EQ(text(Page::TravelDeadbandEdit), QStringLiteral("11.5"));
    click(Page::ApplyButton);
    EXPECT_EQ(travelSent(), "04 7e"); // 11.50
    EXPECT_EQ(text(Page::TravelDeadbandEdit), QStringLiteral("11.5"));

    // 113.7 set on the spin shows as 11.3 and goes out as 0x046a = 1130.
    page().spin(Page::CycleDeadbandSpin)->setValue(113.7);
    EXPECT_EQ(text(Page::CycleDeadbandEdit), QStringLiteral("11.3"));
    click(Page::ApplyButton);
    EXPECT_EQ(cycleSent(), "04 6a"); // 11.30
    EXPECT_EQ(text(Page::CycleDeadbandEdit), QStringLiteral("11.3"));
}

// With nothing changed Apply writes no 174, so lastCounts must record a non-fatal failure with its
// message instead of reading an empty request; EXPECT_NONFATAL_FAILURE checks that message.
TEST_F(ValveHealthTest, ACounterCheckWithNoWriteSentFailsTheTestCleanly)
{
    showPage();
    click(Page::ApplyButton); // nothing changed: nothing written
    EXPECT_NONFATAL_FAILURE(lastCounts(), "no Write_Valve_Travel_Cycle_Counts request was sent");
}

// Each reset reads 173, writes 174 with only its own counter zeroed and the other settings as
// read, then reads 173 again to show the result.
TEST_F(ValveHealthTest, ResetsZeroOnlyTheirOwnCounterThenReadTheDevice)
{
    showPage({ 56789, 450, 500, 250, 400, 98765, 900000, 1000000, 150 });
    click(Page::ResetTravelCounterButton);
    EXPECT_EQ(joined(sent()), "173, 174, 173");
    EXPECT_EQ(lastCounts().travel, 0u);
    EXPECT_EQ(lastCounts().cycles, 98765u);
    EXPECT_EQ(lastCounts().cycleDeadband, 150);
    EXPECT_EQ(text(Page::TravelEdit), QStringLiteral("0"));

    device().clearRequests();
    click(Page::ResetCycleCounterButton);
    EXPECT_EQ(joined(sent()), "173, 174, 173");
    EXPECT_EQ(lastCounts().cycles, 0u);
    EXPECT_EQ(text(Page::CycleCountEdit), QStringLiteral("0"));
    // After the resets no unapplied counter change remains.
    EXPECT_FALSE(page().countersChanged());
}

// Each help button fills the implications and solutions boxes with its own text, cycles and travel
// sharing one solutions text; the tolerance button shows the tolerance page and stops this page's
// values timer.
TEST_F(ValveHealthTest, HelpButtonsFillBothBoxesAndTheToleranceButtonLeadsToItsPage)
{
    showPage();
    EXPECT_TRUE(text(Page::ImplicationsEdit).isEmpty());
    click(Page::FrictionHelpButton);
    EXPECT_TRUE(text(Page::ImplicationsEdit).startsWith(QStringLiteral("FRICTION HIGH ALARM (user set)")));
    EXPECT_TRUE(text(Page::SolutionsEdit).endsWith(QStringLiteral("Tighten or replace the valve packing.")));
    click(Page::CyclesHelpButton);
    const QString cyclesSolution = text(Page::SolutionsEdit);
    EXPECT_TRUE(text(Page::ImplicationsEdit).startsWith(QStringLiteral("VALVE CYCLES LIMIT ALERT")));
    click(Page::TravelHelpButton);
    EXPECT_TRUE(text(Page::ImplicationsEdit).startsWith(QStringLiteral("VALVE TRAVEL LIMIT ALERT")));
    EXPECT_EQ(text(Page::SolutionsEdit), cyclesSolution);

    click(Page::ToleranceSettingsButton);
    EXPECT_TRUE(tolerance().isVisible());
    EXPECT_FALSE(page().timerArmed(Page::ValuesTimerId));
}

// Friction 900 lies past the 500 high alarm, so the blink timer runs beside the strip, values and
// zone timers; leaving for the actuator page disarms all four.
TEST_F(ValveHealthTest, LeavingThePageStopsItsTimers)
{
    showPage({}, 900.0); // past the high alarm: the blink runs
    clock().advance(1000);
    for (int id : { StripPage::StripTimerId, Page::ValuesTimerId, Page::ZoneTimerId, Page::BlinkTimerId })
        EXPECT_TRUE(page().timerArmed(id)) << id;
    select(ActuatorHealthCode);
    for (int id : { StripPage::StripTimerId, Page::ValuesTimerId, Page::ZoneTimerId, Page::BlinkTimerId })
        EXPECT_FALSE(page().timerArmed(id)) << id;
}

// 400000000 at the top of the spin is kept as typed; its initial warning becomes 90 % of it,
// 360000000, and both go out in the 174.
TEST_F(ValveHealthTest, FullWarningTypedAtTheTopOfItsSpinIsWrittenWithItsInitialWarning)
{
    showPage();
    type(Page::CyclesFullWarningEdit, "400000000");
    EXPECT_EQ(text(Page::CyclesFullWarningEdit), QStringLiteral("400000000"));
    EXPECT_EQ(page().counterGauge(Page::Cycles)->pointerPosition(2), 400000000.0);
    EXPECT_EQ(text(Page::CyclesInitialWarningEdit), QStringLiteral("360000000"));
    click(Page::ApplyButton);
    EXPECT_EQ(lastCounts().cyclesFull, 400000000u);
    EXPECT_EQ(lastCounts().cyclesInitial, 360000000u);
}

// A 173 read that gets no answer stops the 174 write: the page logs why, shows its message,
// answered OK here, and keeps the typed change pending. The same happens for a reset; once the
// device answers, a later Apply writes stroke 300.
TEST_F(ValveHealthTest, WithoutAFreshCounterReadTheCountersAreNotWritten)
{
    showPage();
    type(Page::StrokeLengthEdit, "3");
    // No response for one 173 request only; the one after is answered.
    SimTestHooks::faults(device()).inject(SimFault::NoResponse, 1, 173);
    // The message prompt with exactly this text is answered with OK, so the wording is part of the
    // check.
    prompts().answerMessage(Prompts::IdOk,
        QStringLiteral("The device did not answer the read of the travel and cycle counter settings that the Apply "
                       "needs, so they were not sent: the device keeps its own. What you typed stays on the page, not "
                       "applied: press Retrieve once the device answers, then make the change again and Apply."));
    click(Page::ApplyButton);
    EXPECT_FALSE(sent().contains(QStringLiteral("174")));
    EXPECT_TRUE(logTexts().contains(
        QStringLiteral("Write_Valve_Travel_Cycle_Counts not sent: no Read_Valve_Travel_Cycle_Count reply")));
    EXPECT_TRUE(page().countersChanged()) << "the change waits for the next Apply";
    EXPECT_EQ(text(Page::StrokeLengthEdit), QStringLiteral("3"));
    SimTestHooks::faults(device()).inject(SimFault::NoResponse, 1, 173);
    prompts().answerMessage(Prompts::IdOk,
        QStringLiteral("The device did not answer the read that the reset of the cycle counter needs, so the reset "
                       "was not sent: the device keeps its count. Press Reset again once the device answers."));
    click(Page::ResetCycleCounterButton);
    EXPECT_FALSE(sent().contains(QStringLiteral("174")));

    // Both injected faults are used up, so this Apply gets its read and writes the stroke typed
    // earlier.
    click(Page::ApplyButton);
    EXPECT_EQ(lastCounts().stroke, 300);
}

// A value typed without leaving the edit still goes out when Apply is clicked: giving the button
// focus ends the edit's focus, and the written stroke shows the edit's value was taken first.
TEST_F(ValveHealthTest, SettingTypedAndAppliedAtOnceIsWritten)
{
    showPage();
    // The window is made active so setFocus gives the edit focus, which the ASSERT confirms before
    // typing.
    QApplication::setActiveWindow(page().window());
    QWidget* edit = page().control(Page::StrokeLengthEdit);
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());
    // setWindowText alone calls no kill-focus handler, unlike type().
    page().setWindowText(Page::StrokeLengthEdit, QStringLiteral("2.34"));
    // Pressing the button takes the focus before the click is handled.
    auto* apply = page().controlAs<QAbstractButton>(Page::ApplyButton);
    apply->setFocus();
    apply->click();
    EXPECT_EQ(lastCounts().stroke, 234);
    EXPECT_EQ(text(Page::StrokeLengthEdit), QStringLiteral("2.34"));
}

// On the K40 the page reads the same three groups and shows limits 15, 30, 120 and 150 on a 200
// scale; the tolerance page shows the same high alarm and scale.
TEST_F(ValveHealthTest, SmallerModelShowsItsOwnFrictionLimitsOnBothFrictionPages)
{
    start({ QStringLiteral("/dSim/K40/PV-102") });
    clock().advance(2000);
    device(K40Path).clearRequests();
    select(ValveHealthCode);
    EXPECT_EQ(joined(sent(K40Path)), "197, 173, 220");
    EXPECT_EQ(frictionEdits(), (QStringList { "15", "30", "120", "150" }));
    EXPECT_EQ(page().frictionGauge()->scaleMax(), 200.0);
    select(ToleranceCode);
    EXPECT_EQ(tolerance().windowText(CValveHealthToleranceSettings::HighAlarmEdit), QStringLiteral("150"));
    EXPECT_EQ(tolerance().gauge()->scaleMax(), 200.0);
}

// With the gauge class unregistered the page is built without gauges; spins, edits, the zone
// colour, periodic reads and both writes must still work from what the edits and spins hold.
TEST_F(ValveHealthTest, WithoutItsGaugesThePageShowsReadsAndWritesTheDeviceValues)
{
    // restoreAll follows right after showPage, so only this page is built without the gauge and
    // the registry is whole again.
    ControlRegistry::instance().remove(QString::fromLatin1(LinearGauge::ProgId));
    showPage(defaultCounts(), 900.0); // past the high alarm
    ControlRegistry::instance().restoreAll();
    ASSERT_FALSE(page().frictionGauge());
    ASSERT_FALSE(page().counterGauge(Page::Cycles));

    EXPECT_EQ(frictionEdits(), (QStringList { "50", "100", "400", "500" }));
    // Each friction spin holds the same number its edit shows.
    for (const Page::FrictionLimit& limit : Page::FrictionLimits)
        EXPECT_EQ(page().spin(limit.spin)->value(), text(limit.edit).toDouble()) << limit.spin;
    EXPECT_EQ(text(Page::FrictionEdit), NumberText::fromDouble(data().FrictionSettings.value()[0]));
    EXPECT_EQ(text(Page::TravelEdit), QStringLiteral("567.89"));
    EXPECT_EQ(text(Page::CycleCountEdit), QStringLiteral("98765"));
    EXPECT_EQ(text(Page::TravelFullWarningEdit), QStringLiteral("500"));
    EXPECT_EQ(text(Page::CyclesFullWarningEdit), QStringLiteral("1000000"));
    EXPECT_EQ(text(Page::StrokeLengthEdit), QStringLiteral("4"));
    EXPECT_EQ(page().spin(Page::StrokeLengthSpin)->value(), 4.0);
    EXPECT_EQ(page().spin(Page::TravelFullWarningSpin)->value(), 500.0);
    EXPECT_EQ(text(Page::CycleDeadbandEdit), QStringLiteral("1.5"));

    // The zone still follows the friction, from the limits the spins hold.
    clock().advance(clock().dueIn(&page(), Page::ZoneTimerId));
    // 900 is past the high alarm of 500.
    EXPECT_EQ(page().frictionBlinkColor(), Red);

    nextReading();
    EXPECT_TRUE(sent().contains(QStringLiteral("197")));
    EXPECT_TRUE(sent().contains(QStringLiteral("173")));
    device().clearRequests();
    nextReading();
    EXPECT_TRUE(sent().contains(QStringLiteral("197")));
    EXPECT_TRUE(sent().contains(QStringLiteral("173")));

    type(Page::StrokeLengthEdit, "3");
    click(Page::ApplyButton);
    const Counts sentCounts = lastCounts();
    EXPECT_EQ(sentCounts.stroke, 300);
    EXPECT_EQ(sentCounts.travelFull, 500u);
    EXPECT_EQ(sentCounts.travelInitial, 450u);
    EXPECT_EQ(sentCounts.travelDeadband, 250);
    EXPECT_EQ(sentCounts.cyclesFull, 1000000u);
    EXPECT_EQ(sentCounts.cyclesInitial, 900000u);
    EXPECT_EQ(sentCounts.cycleDeadband, 150);

    type(Page::LowAlarmEdit, "20");
    click(Page::ApplyButton);
    // High warning, high alarm, low warning, low alarm.
    EXPECT_EQ(lastRequest(198).mid(2).toHex(' '), QByteArray("01 90 01 f4 00 64 00 14"));
    // Only the low alarm changed; the other limits stay as read.
    EXPECT_EQ(frictionEdits(), (QStringList { "20", "100", "400", "500" }));

    // The page logged nothing under its class name during all of this; a failure prints the whole
    // log.
    EXPECT_TRUE(logTexts().filter(QStringLiteral("CValveHealth ")).isEmpty()) << logTexts().join('\n').toStdString();
}

// A blink stopped while its pointer stands black must not leave it black: on either friction page,
// coming back shows red at once and the blink resumes, black then red every BlinkMs.
TEST_F(ValveHealthTest, PointerLeftDarkByAStoppedBlinkShowsItsZoneWhenEitherFrictionPageIsShownAgain)
{
    startK90();
    setFriction(900.0); // past the high alarm
    clock().advance(2000);
    struct Case {
        int code;
        StripPage* page;
        const ILinearGaugePtr* gauge;
        int blinkTimer;
    };
    // Both pages go through the same steps via pointers to the page, its gauge handle and its
    // blink timer id.
    const Case cases[] = {
        { ValveHealthCode, &page(), &page().frictionGauge(), Page::BlinkTimerId },
        { ToleranceCode, &tolerance(), &tolerance().gauge(), CValveHealthToleranceSettings::BlinkTimerId },
    };
    for (const Case& c : cases) {
        select(c.code); // the first visit: the limits are read and the blink starts
        clock().advance(2000);
        auto pointer = [&] { return (*c.gauge)->pointerColor(0); };
        // The blink may start on either phase, so at most two steps reach black; the ASSERT ends
        // the test if it never does.
        for (int k = 0; k < 2 && pointer() != Black; ++k)
            clock().advance(ZoneIndicator::BlinkMs);
        ASSERT_EQ(pointer(), Black) << c.code;
        // Leaving stops the blink with the pointer black.
        select(ActuatorHealthCode);
        select(c.code);
        EXPECT_EQ(pointer(), Red) << c.code;
        EXPECT_TRUE(c.page->timerArmed(c.blinkTimer)) << c.code;
        clock().advance(ZoneIndicator::BlinkMs);
        EXPECT_EQ(pointer(), Black) << c.code;
        clock().advance(ZoneIndicator::BlinkMs);
        EXPECT_EQ(pointer(), Red) << c.code;
    }
}

// The K40's simulated valve strokes 0.75 in.: 75 hundredths in 173 and 174.
class ValveHealthStrokeTest : public ValveHealthTest
{
protected:
    // Bytes 14–15 of the K40's last 174 data after the 2-byte prefix: the stroke in hundredths as
    // hex, e.g. "00 4b" for 75.
    QByteArray sentStroke() { return lastRequest(174, K40Path).mid(2 + 14, 2).toHex(' '); }
    // Compares the mark label's picture with the picture loaded for the icon id; the tests expect
    // 138 after a refused stroke and 139 after an accepted one.
    bool markShows(int icon)
    {
        return page().controlAs<QLabel>(Page::StrokeMark)->pixmap().toImage() == Pictures::load(icon).toImage();
    }
};

// A stroke the user left alone goes back exactly as the device has it, 0.75 as 75, whether a
// reset, an Apply of another setting, or an Apply after the focus passed through the stroke edit
// writes the 174.
TEST_F(ValveHealthStrokeTest, StrokeLengthLeftAsShownGoesBackAsTheDeviceHasIt)
{
    struct Case {
        const char* what;
        int button;
        int touched; // another setting changed first, 0 for none
    };
    const Case cases[] = {
        { "Reset Cycle Counter", Page::ResetCycleCounterButton, 0 },
        { "Reset Travel Counter", Page::ResetTravelCounterButton, 0 },
        { "Apply of the cycle deadband", Page::ApplyButton, Page::CycleDeadbandEdit },
        { "Apply with the focus passing through the stroke edit", Page::ApplyButton, Page::StrokeLengthEdit },
    };
    showK40Page();
    ASSERT_EQ(text(Page::StrokeLengthEdit), QStringLiteral("0.75"));
    for (const Case& c : cases) {
        // The cases share one page and run in order; the device keeps 75 through each.
        if (c.touched == Page::CycleDeadbandEdit)
            type(Page::CycleDeadbandEdit, "2");
        if (c.touched == Page::StrokeLengthEdit) {
            // The focus passes through the stroke edit on the way to a setting the user types.
            page().OnStrokeLengthKillFocus();
            type(Page::CycleDeadbandEdit, "3");
        }
        device(K40Path).clearRequests();
        click(c.button);
        // 0x4b is 75, and the device's word at 0x74 holds 75 afterwards.
        EXPECT_EQ(sentStroke(), QByteArray("00 4b")) << c.what;
        EXPECT_EQ(device(K40Path).miscWord(0x74), 75) << c.what;
        EXPECT_EQ(text(Page::StrokeLengthEdit), QStringLiteral("0.75")) << c.what;
    }

    // Another page writes the stroke after this one showed it: the reset
    // sends the device's present stroke, not the one on screen.
    device(K40Path).setMiscWord(0x74, 120);
    // With the device now at 120, the reset sends 0x78 = 120 and the edit follows to 1.2.
    click(Page::ResetCycleCounterButton);
    EXPECT_EQ(sentStroke(), QByteArray("00 78"));
    EXPECT_EQ(text(Page::StrokeLengthEdit), QStringLiteral("1.2"));
}

// Each typed stroke goes out as its exact hundredths and stays as typed through Apply and
// Retrieve: 99.99 as 0x270f = 9999, 0.29 as 0x1d = 29, 2.34 as 0xea = 234.
TEST_F(ValveHealthStrokeTest, TypedStrokeLengthKeepsItsHundredths)
{
    struct Case {
        const char* typed;
        const char* shown;
        const char* sent;
    };
    const Case cases[] = {
        { "1.5", "1.5", "00 96" },
        // Exactly the hundredths typed, none lost to the binary fraction.
        { "99.99", "99.99", "27 0f" },
        { "0.29", "0.29", "00 1d" },
        { "2.34", "2.34", "00 ea" },
        { "100", "100", "27 10" },
        { "0.01", "0.01", "00 01" },
    };
    showK40Page();
    for (const Case& c : cases) {
        type(Page::StrokeLengthEdit, c.typed);
        EXPECT_EQ(text(Page::StrokeLengthEdit), QString::fromLatin1(c.shown)) << c.typed;
        click(Page::ApplyButton);
        EXPECT_EQ(sentStroke(), QByteArray(c.sent)) << c.typed;
        EXPECT_EQ(text(Page::StrokeLengthEdit), QString::fromLatin1(c.shown)) << c.typed;
        click(Page::RetrieveButton);
        EXPECT_EQ(text(Page::StrokeLengthEdit), QString::fromLatin1(c.shown)) << "as the device keeps it: " << c.typed;
    }
    // A step of the spin keeps the hundredths too.
    type(Page::StrokeLengthEdit, "0.75");
    // One step adds 1: 0.75 becomes 1.75, sent as 0xaf = 175.
    page().spin(Page::StrokeLengthSpin)->stepBy(1);
    EXPECT_EQ(text(Page::StrokeLengthEdit), QStringLiteral("1.75"));
    click(Page::ApplyButton);
    EXPECT_EQ(sentStroke(), QByteArray("00 af"));
}

// Stepping down from 0.75 stops at the spin's 0.01 floor rather than going to 0; the mark shows
// 139 and 0x0001 goes out.
TEST_F(ValveHealthStrokeTest, TheStrokeSpinStepsDownNoFurtherThanAHundredth)
{
    showK40Page();
    type(Page::StrokeLengthEdit, "0.75");
    page().spin(Page::StrokeLengthSpin)->stepBy(-1);
    EXPECT_EQ(text(Page::StrokeLengthEdit), QStringLiteral("0.01"));
    EXPECT_TRUE(markShows(139));
    EXPECT_EQ(page().control(Page::StrokeLengthSpin)->toolTip(),
        QStringLiteral("Please enter values between 0.01 and 100 in steps of 0.01"));
    click(Page::ApplyButton);
    EXPECT_EQ(sentStroke(), QByteArray("00 01"));
}

// Each refused text stays on screen as typed, marks the stroke with 138 and a tip naming the
// range, and Apply sends nothing. 655.35 still fits 16 bits as 65535 hundredths and 655.36 does
// not, yet both lie above the spin's 100.
TEST_F(ValveHealthStrokeTest, AStrokeLengthOutsideWhatItsSpinHoldsIsMarkedAndNothingIsWritten)
{
    showK40Page();
    for (const char* typed : { "abc", "-1", "0", "0.004", "700", "655.36", "655.35", "100.5" }) {
        SCOPED_TRACE(typed);
        type(Page::StrokeLengthEdit, typed);
        EXPECT_EQ(text(Page::StrokeLengthEdit), QLatin1String(typed)) << "shown as typed";
        EXPECT_TRUE(markShows(138));
        EXPECT_EQ(page().control(Page::StrokeMark)->toolTip(),
            refusedTip(typed, "Please enter values between 0.01 and 100 in steps of 0.01"));
        device(K40Path).clearRequests();
        click(Page::ApplyButton);
        EXPECT_EQ(joined(sent(K40Path)), "");
        // A reset is no write of the stroke: it sends the device's.
        for (int reset : { Page::ResetCycleCounterButton, Page::ResetTravelCounterButton }) {
            click(reset);
            EXPECT_EQ(sentStroke(), QByteArray("00 4b"));
            EXPECT_EQ(text(Page::StrokeLengthEdit), QLatin1String(typed));
        }
        // Per refused text: nothing from Apply, then each reset's read, write and read.
        EXPECT_EQ(joined(sent(K40Path)), "173, 174, 173, 173, 174, 173");
        // The next reading leaves the typed text alone.
        nextReading();
        EXPECT_EQ(text(Page::StrokeLengthEdit), QLatin1String(typed));
        // The device still holds 75: no refused stroke reached it.
        EXPECT_EQ(device(K40Path).miscWord(0x74), 75);
    }
    EXPECT_TRUE(logTexts().contains(QStringLiteral(
        "Write_Valve_Travel_Cycle_Counts not sent: the stroke length is not one of the values between 0.01 and 100 in "
        "steps of 0.01")));

    // Put right, the mark clears and the stroke goes out as typed.
    type(Page::StrokeLengthEdit, "1.5");
    // The mark switches back as soon as the accepted text is typed, before any Apply.
    EXPECT_TRUE(markShows(139));
    device(K40Path).clearRequests();
    click(Page::ApplyButton);
    EXPECT_EQ(joined(sent(K40Path)), "173, 174");
    EXPECT_EQ(sentStroke(), QByteArray("00 96"));
    EXPECT_EQ(device(K40Path).miscWord(0x74), 150);
}

// A stroke another writer puts in the device replaces the shown one at the next reading, 2000
// hundredths as 20; while the user has an unapplied typed stroke, readings leave it alone.
TEST_F(ValveHealthStrokeTest, AStrokeAnotherPageWroteIsShownAtTheNextReading)
{
    showK40Page();
    ASSERT_EQ(text(Page::StrokeLengthEdit), QStringLiteral("0.75"));
    // The linkage linearization writes 20.00 from the characterization editor.
    device(K40Path).setMiscWord(0x74, 2000);
    nextReading();
    EXPECT_EQ(text(Page::StrokeLengthEdit), QStringLiteral("20"));
    EXPECT_EQ(page().spin(Page::StrokeLengthSpin)->value(), 20.0);

    // A stroke the user is typing is not taken from under them.
    type(Page::StrokeLengthEdit, "3");
    device(K40Path).setMiscWord(0x74, 120);
    nextReading();
    EXPECT_EQ(text(Page::StrokeLengthEdit), QStringLiteral("3"));
}

// The unit label beside the stroke follows the travel unit the device reports; both simulated
// valves start as "in.", and each case with a unit code sets it on the device before the page is
// shown.
TEST_F(ValveHealthTest, StrokeLengthShowsTheTravelUnitTheDeviceReports)
{
    // Both simulated valves are linear and stroke in inches; a device set to
    // another travel unit is shown in that unit.
    const struct {
        const char* path;
        int travelUnit; // 0: as the device starts
        const char* shown;
    } cases[] = {
        { K90Path, 0, "in." },
        { K40Path, 0, "in." },
        { K90Path, 57, "%" },
        { K40Path, 49, "mm" },
    };
    for (const auto& c : cases) {
        start({ QStringLiteral("/d") + QLatin1String(c.path) });
        if (c.travelUnit != 0)
            device(c.path).setTravelUnit(uint8_t(c.travelUnit));
        clock().advance(2000);
        select(ValveHealthCode);
        EXPECT_EQ(text(Page::StrokeUnitLabel), QLatin1String(c.shown)) << c.path << " " << c.travelUnit;
        // Each case starts its own application; resetting m_app ends this one before the next
        // start.
        m_app.reset();
    }
}

namespace
{
// The counts of a 173 reply or a 174 request, as the wire carries them:
// accumulated travel and cycle count, whatever unit the device counts in.
struct CountWords {
    // Each holds the 4 bytes as space-separated hex, so two counts compare equal only with the
    // same bytes.
    QByteArray travel;
    QByteArray cycles;
    bool operator==(const CountWords&) const = default;
};
// In a 173 reply travel starts at byte 4 and cycles at byte 22, unlike the 2 and 18 of a write.
CountWords countsOfReply(const SimRequest& read)
{
    return { read.reply.mid(4, 4).toHex(' '), read.reply.mid(4 + 18, 4).toHex(' ') };
}
// In a 174 request the data starts after the 2-byte prefix: travel at 2, cycles at 2 + 16, as in
// Counts.
CountWords countsOfWrite(const SimRequest& write)
{
    return { write.bytes.mid(2, 4).toHex(' '), write.bytes.mid(2 + 16, 4).toHex(' ') };
}
// Lets gtest print CountWords when an EXPECT_EQ on them fails.
std::ostream& operator<<(std::ostream& out, const CountWords& counts)
{
    return out << "travel " << counts.travel.constData() << ", cycles " << counts.cycles.constData();
}
}

TEST_F(ValveHealthTest, AFullWarningSetBackToTheDevicesBringsBackTheDevicesInitialWarning)
{
    // The device holds 500000 of 1000000 cycles and 50000000 of 100000000
    // travel. A full warning changed brings 90 % of it as its initial
    // warning; set back to the device's, typed, dragged or stepped, it brings
    // the device's initial warning back, and Apply sends both as the device
    // gave them.
    const auto drag
        = [this](Page::Counter counter, double to) { page().counterGauge(counter)->setPointerPosition(2, to); };
    const struct {
        const char* what;
        Page::Counter counter;
        std::function<void()> change;
        std::function<void()> setBack;
        const char* changedInitial;
    } cases[] = {
        { "cycles typed", Page::Cycles, [&] { type(Page::CyclesFullWarningEdit, "1200000"); },
            [&] { type(Page::CyclesFullWarningEdit, "1000000"); }, "1080000" },
        { "travel typed", Page::Travel, [&] { type(Page::TravelFullWarningEdit, "95000000"); },
            [&] { type(Page::TravelFullWarningEdit, "100000000"); }, "85500000" },
        { "cycles dragged", Page::Cycles, [&] { drag(Page::Cycles, 1200000); }, [&] { drag(Page::Cycles, 1000000); },
            "1080000" },
        { "travel stepped on its spin", Page::Travel,
            [&] { page().spin(Page::TravelFullWarningSpin)->setValue(95000000); },
            [&] { page().spin(Page::TravelFullWarningSpin)->setValue(100000000); }, "85500000" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        showK40Page();
        const int initialEdit = Page::Counters[c.counter].initialWarningEdit;
        // The K40's initial warnings as the device gives them.
        const double deviceInitial = c.counter == Page::Cycles ? 500000 : 50000000;
        ASSERT_EQ(text(initialEdit).toDouble(), deviceInitial);
        c.change();
        EXPECT_EQ(text(initialEdit), QLatin1String(c.changedInitial));
        c.setBack();
        // Both initial warnings are checked, so setting one counter back also shows the other was
        // left alone.
        EXPECT_EQ(text(Page::CyclesInitialWarningEdit), QStringLiteral("500000"));
        EXPECT_EQ(text(Page::TravelInitialWarningEdit), QStringLiteral("50000000"));
        EXPECT_EQ(page().counterGauge(c.counter)->pointerPosition(1), deviceInitial);

        click(Page::ApplyButton);
        const auto requests = device(K40Path).requests();
        ASSERT_GE(requests.size(), 2u);
        const SimRequest& write = requests.back();
        ASSERT_EQ(write.command, 174);
        // Travel 50000000 of 100000000, deadband 1 %, stroke 0.75; cycles
        // 500000 of 1000000, deadband 10 %: the device's own, around the
        // counts of the read just before.
        const CountWords counts = countsOfReply(requests[requests.size() - 2]);
        // ae 1e is 174 and 30; 02 fa f0 80 is 50000000, 05 f5 e1 00 is 100000000, 00 64 the 100 of
        // 1 %, 00 4b the 75 stroke; then 00 07 a1 20 is 500000, 00 0f 42 40 is 1000000 and 03 e8
        // the 1000 of 10 %.
        EXPECT_EQ(write.bytes.toHex(' ').toStdString(),
            ("ae 1e " + counts.travel + " 02 fa f0 80 05 f5 e1 00 00 64 00 4b " + counts.cycles
                + " 00 07 a1 20 00 0f 42 40 03 e8")
                .toStdString());
        // Retrieve reads the device back and shows the same initial warnings, so the write changed
        // neither.
        click(Page::RetrieveButton);
        EXPECT_EQ(text(Page::CyclesInitialWarningEdit), QStringLiteral("500000"));
        EXPECT_EQ(text(Page::TravelInitialWarningEdit), QStringLiteral("50000000"));
        m_app.reset();
    }
}

TEST_F(ValveHealthTest, AGroupOnlyVisitedOrUntouchedIsNotWritten)
{
    // The user clicks into settings and leaves them as they are, or retypes
    // what they hold: Apply writes no group for it. A group the user changed
    // beside it is written alone.
    const struct {
        const char* what;
        std::vector<int> visited;
        int typedEdit; // a setting typed besides, 0 for none
        const char* typed;
        const char* sent;
    } cases[] = {
        { "nothing touched", {}, 0, nullptr, "" },
        { "the full warnings visited", { Page::CyclesFullWarningEdit, Page::TravelFullWarningEdit }, 0, nullptr, "" },
        { "the deadbands and the stroke visited",
            { Page::CycleDeadbandEdit, Page::TravelDeadbandEdit, Page::StrokeLengthEdit }, 0, nullptr, "" },
        { "the friction limits visited",
            { Page::LowAlarmEdit, Page::LowWarningEdit, Page::HighWarningEdit, Page::HighAlarmEdit }, 0, nullptr, "" },
        { "the cycles' full warning retyped as it is", {}, Page::CyclesFullWarningEdit, "1000000", "" },
        { "the cycle deadband retyped as it is", {}, Page::CycleDeadbandEdit, "1.5", "" },
        { "the low alarm retyped as it is", {}, Page::LowAlarmEdit, "50", "" },
        { "a full warning visited, a friction limit typed", { Page::CyclesFullWarningEdit }, Page::LowAlarmEdit, "20",
            "198" },
        { "a friction limit visited, a deadband typed", { Page::LowAlarmEdit }, Page::CycleDeadbandEdit, "3",
            "173, 174" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        showPage();
        QApplication::setActiveWindow(page().window());
        // Focus moves edit to edit and then to Apply, so each visited edit loses focus with the
        // text it already held.
        for (int edit : c.visited) {
            page().control(edit)->setFocus();
            ASSERT_TRUE(page().control(edit)->hasFocus());
        }
        if (c.typedEdit)
            type(c.typedEdit, c.typed);
        // Pressing the button takes the focus before the click is handled.
        auto* apply = page().controlAs<QAbstractButton>(Page::ApplyButton);
        apply->setFocus();
        apply->click();
        // "198" for a friction write alone, "173, 174" for a counter write alone: a group goes out
        // only when one of its own settings changed.
        EXPECT_EQ(joined(sent()), c.sent);
        EXPECT_FALSE(page().countersChanged());
        EXPECT_FALSE(page().frictionChanged());
        m_app.reset();
    }
}

TEST_F(ValveHealthTest, ACounterWriteSendsTheCountsOfTheReadJustBeforeIt)
{
    // The valve travels after the page read its counts; Apply sends the
    // counts the device gave on the read just before the write, so nothing
    // the device counted since the page's read is lost.
    for (const char* path : { K90Path, K40Path }) {
        SCOPED_TRACE(path);
        start({ QStringLiteral("/d") + QLatin1String(path) });
        clock().advance(2000);
        select(ValveHealthCode);
        nextReading();
        const auto reads = device(path).requestsFor(173);
        ASSERT_FALSE(reads.empty());
        // The counts the page last showed, from the newest 173 reply before the valve moves.
        const CountWords shown = countsOfReply(reads.back());
        for (double command : { 20.0, 80.0, 20.0 }) {
            device(path).setAnalogCommand(command);
            clock().advance(4000);
        }
        type(Page::CycleDeadbandEdit, "3.5");
        device(path).clearRequests();
        click(Page::ApplyButton);
        const auto requests = device(path).requests();
        // The write's counts must equal those of the read Apply sends just before it, requests[0],
        // and differ from those shown earlier.
        ASSERT_EQ(joined(sent(path)), "173, 174");
        const CountWords readJustBefore = countsOfReply(requests[0]);
        EXPECT_NE(readJustBefore.travel, shown.travel) << "the valve did not travel";
        EXPECT_EQ(countsOfWrite(requests[1]), readJustBefore);
        m_app.reset();
    }
}

TEST_F(ValveHealthTest, ARefusedSettingSaysWhyItWasRefused)
{
    // The cycle deadband takes tenths of a percent from 0 to 99, read with a
    // point whatever the user's locale: a text that is no such number says so
    // and how a number is written, a number it does not take names its range,
    // on the mark's tip and in the log line of the Apply that writes nothing.
    UserLocale locale("de_DE.UTF-8");
    // The test needs the system to have this locale; without it the test stops here.
    ASSERT_TRUE(locale.ok()) << "the de_DE.UTF-8 locale is missing";
    // Tip text for a number outside the range; the log line for the same case uses outOfRange.
    const char* const range = "Please enter values between 0 and 99 in steps of 0.1";
    // %1 is replaced with the typed text, inside typographic quotes.
    const char* const notANumber = "\u201C%1\u201D is not a number. Write numbers with a point as the decimal mark, "
                                   "for example 2.5.";
    const char* const outOfRange = "the cycle deadband is not one of the values between 0 and 99 in steps of 0.1";
    const struct {
        const char* text;
        const char* tip; // nullptr: taken
        const char* logged;
    } cases[] = {
        { "2,5", notANumber, notANumber },
        { "abc", notANumber, notANumber },
        { "2.5.1", notANumber, notANumber },
        { "", "No number is entered. Write numbers with a point as the decimal mark, for example 2.5.",
            "No number is entered. Write numbers with a point as the decimal mark, for example 2.5." },
        { "1e3", range, outOfRange },
        { "99.5", range, outOfRange },
        { "2.55", range, outOfRange },
        { "2.5", nullptr, nullptr },
    };
    showPage();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        const QString text = QString::fromLatin1(c.text);
        type(Page::CycleDeadbandEdit, c.text);
        device().clearRequests();
        prompts().clearRecords();
        // The log size before Apply, so only the lines from this Apply are searched.
        const qsizetype logged = logTexts().size();
        click(Page::ApplyButton);
        EXPECT_TRUE(prompts().records().empty());
        if (!c.tip) {
            // The accepted 2.5 goes out as 250 hundredths.
            EXPECT_EQ(lastCounts().cycleDeadband, 250);
            continue;
        }
        EXPECT_EQ(page().control(Page::CycleDeadbandMark)->toolTip(),
            QString::fromUtf8(c.tip).replace(QStringLiteral("%1"), text));
        EXPECT_FALSE(sent().contains(QStringLiteral("174"))) << joined(sent());
        const QStringList lines = logTexts().mid(logged);
        const QString why = QString::fromUtf8(c.logged).replace(QStringLiteral("%1"), text);
        // Exactly one new line reports the write not sent with this reason.
        EXPECT_EQ(lines.filter(QStringLiteral("Write_Valve_Travel_Cycle_Counts not sent: ")).filter(why).size(), 1)
            << lines.join('\n').toStdString();
    }
}
