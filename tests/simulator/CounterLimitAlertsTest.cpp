#include "SimFixture.h"

namespace
{

constexpr int ValveCyclesLimitAlert = 22;
constexpr int ValveTravelLimitAlert = 23;
constexpr int PilotCyclesLimitAlert = 50;
constexpr int PilotTravelLimitAlert = 51;

QByteArray u32(uint32_t v)
{
    return QByteArray::fromHex(QByteArray::number(v, 16).rightJustified(8, '0'));
}
QByteArray u16(uint16_t v)
{
    return QByteArray::fromHex(QByteArray::number(v, 16).rightJustified(4, '0'));
}

// A 174 write: the travel in hundredths of a percent, its limits in whole
// percent, a 2.5 % deadband and a 1.5 in stroke, then the cycles and their limits.
QByteArray counterWrite(uint32_t travelHundredths, uint32_t travelFull, uint32_t cycles, uint32_t cyclesFull)
{
    return u32(travelHundredths) + u32(travelFull / 10 * 9) + u32(travelFull) + u16(250) + u16(150) + u32(cycles)
        + u32(cyclesFull / 10 * 9) + u32(cyclesFull) + u16(1000);
}

// A 180 write: the pilot relay's cycle and travel limits (percent), and a reset selector.
QByteArray spoolWrite(uint32_t cyclesFull, uint32_t travelFull, uint8_t reset = 0)
{
    return u32(cyclesFull / 10 * 9) + u32(cyclesFull) + u32(travelFull / 10 * 9) + u32(travelFull)
        + QByteArray(1, char(reset));
}

class CounterLimitAlerts : public SimFixture
{
protected:
    // Strokes the valve to `percent` and lets it settle there.
    void strokeTo(SimulatedPositioner& device, double percent)
    {
        device.setAnalogCommand(percent);
        clock().advance(10000);
    }
};

} // namespace

TEST_F(CounterLimitAlerts, ValveCountersAlertWhenTheirCountReachesTheFullWarningInTheDevicesUnits)
{
    SimulatedPositioner& device = open();
    const struct {
        const char* name;
        uint32_t travelHundredths, travelFull, cycles, cyclesFull;
        bool travelAlert, cyclesAlert;
    } cases[] = {
        { "1.86 % against 10000 %", 186, 10000, 0, 1000000, false, false },
        { "186.36 % against 10000 %", 18636, 10000, 0, 1000000, false, false },
        { "a hundredth short of 300 %", 29999, 300, 0, 1000000, false, false },
        { "300.00 % at 300 %", 30000, 300, 0, 1000000, true, false },
        { "300.01 % past 300 %", 30001, 300, 0, 1000000, true, false },
        { "9999.99 % short of 10000 %", 999999, 10000, 0, 1000000, false, false },
        { "10000.00 % at 10000 %", 1000000, 10000, 0, 1000000, true, false },
        { "a limit whose hundredths pass 32 bits", 1000000000, 50000000, 0, 1000000, false, false },
        { "a cycle short of 1000", 0, 10000, 999, 1000, false, false },
        { "1000 cycles at 1000", 0, 10000, 1000, 1000, false, true },
        { "both past", 50000, 400, 2000, 1000, true, true },
    };
    for (const auto& c : cases) {
        link.ask(SimLink::write(174, counterWrite(c.travelHundredths, c.travelFull, c.cycles, c.cyclesFull)));
        // The words come back as written, each in its own unit.
        const QByteArray read = link.ask(SimLink::read(173));
        EXPECT_EQ(replyU32(read, 4), c.travelHundredths) << c.name;
        EXPECT_EQ(replyU32(read, 12), c.travelFull) << c.name;
        EXPECT_EQ(replyU32(read, 22), c.cycles) << c.name;
        EXPECT_EQ(replyU32(read, 30), c.cyclesFull) << c.name;
        EXPECT_EQ(device.statusActive(ValveTravelLimitAlert), c.travelAlert) << c.name;
        EXPECT_EQ(device.statusActive(ValveCyclesLimitAlert), c.cyclesAlert) << c.name;
    }
}

TEST_F(CounterLimitAlerts, ValveTravelCountsOnFromAWriteInHundredthsUntilItPassesAWholePercentLimit)
{
    SimulatedPositioner& device = open();
    strokeTo(device, 50);
    // 99.50 % against 100 %: the alert waits.
    link.ask(SimLink::write(174, counterWrite(9950, 100, 0, 1000000)));
    clock().advance(60000);
    EXPECT_EQ(replyU32(link.ask(SimLink::read(173)), 4), 9950u);
    EXPECT_FALSE(device.statusActive(ValveTravelLimitAlert));

    // A stroke of ten percent and back takes it past.
    strokeTo(device, 60);
    strokeTo(device, 50);
    const uint32_t travel = replyU32(link.ask(SimLink::read(173)), 4);
    EXPECT_GE(travel, 9950u + 2000u);
    EXPECT_LT(travel, 9950u + 2600u);
    EXPECT_TRUE(device.statusActive(ValveTravelLimitAlert));

    // A reset as the program writes it: the count starts from zero and the alert goes.
    link.ask(SimLink::write(174, counterWrite(0, 100, 0, 1000000)));
    EXPECT_EQ(replyU32(link.ask(SimLink::read(173)), 4), 0u);
    EXPECT_FALSE(device.statusActive(ValveTravelLimitAlert));
}

TEST_F(CounterLimitAlerts, PilotRelayTravelCountsWholePercentAndAlertsAtItsFullWarning)
{
    SimulatedPositioner& device = open();
    const double relayBefore = device.valve().spoolTravelPercent();
    link.ask(SimLink::write(180, spoolWrite(2000000, 100000000, 2)));
    for (double percent : { 96.0, 4.0, 96.0, 50.0 })
        strokeTo(device, percent);
    const double relayTravelled = device.valve().spoolTravelPercent() - relayBefore;
    ASSERT_GT(relayTravelled, 20.0) << "the strokes should move the pilot relay well over its unit";

    // The word is the relay's travel in whole percent, not in hundredths.
    const QByteArray read = link.ask(SimLink::read(179));
    const uint32_t travel = replyU32(read, 18);
    const uint32_t cycles = replyU32(read, 4);
    EXPECT_EQ(travel, uint32_t(relayTravelled));
    ASSERT_GT(cycles, 0u);

    const struct {
        const char* name;
        uint32_t cyclesFull, travelFull;
        bool cyclesAlert, travelAlert;
    } cases[] = {
        { "a percent short", 2000000, travel + 1, false, false },
        { "at the travel", 2000000, travel, false, true },
        { "a percent below", 2000000, travel - 1, false, true },
        { "a hundred times the travel", 2000000, travel * 100, false, false },
        { "a cycle short", cycles + 1, 100000000, false, false },
        { "at the cycles", cycles, 100000000, true, false },
    };
    for (const auto& c : cases) {
        const QByteArray written = link.ask(SimLink::write(180, spoolWrite(c.cyclesFull, c.travelFull)));
        // The limits go back in their own unit; the counts stay as they were.
        EXPECT_EQ(replyU32(written, 26), c.travelFull) << c.name;
        EXPECT_EQ(replyU32(written, 12), c.cyclesFull) << c.name;
        EXPECT_EQ(replyU32(written, 18), travel) << c.name;
        EXPECT_EQ(replyU32(written, 4), cycles) << c.name;
        EXPECT_EQ(device.statusActive(PilotTravelLimitAlert), c.travelAlert) << c.name;
        EXPECT_EQ(device.statusActive(PilotCyclesLimitAlert), c.cyclesAlert) << c.name;
    }

    // Each reset clears its own counter and its alert only.
    link.ask(SimLink::write(180, spoolWrite(cycles, travel, 2)));
    EXPECT_EQ(replyU32(link.ask(SimLink::read(179)), 18), 0u);
    EXPECT_FALSE(device.statusActive(PilotTravelLimitAlert));
    EXPECT_TRUE(device.statusActive(PilotCyclesLimitAlert));
    link.ask(SimLink::write(180, spoolWrite(cycles, travel, 1)));
    EXPECT_EQ(replyU32(link.ask(SimLink::read(179)), 4), 0u);
    EXPECT_FALSE(device.statusActive(PilotCyclesLimitAlert));
}

TEST_F(CounterLimitAlerts, PilotRelayTravelBelowAPercentAStepStillAddsUp)
{
    SimulatedPositioner& device = open();
    strokeTo(device, 50);
    const double relayBefore = device.valve().spoolTravelPercent();
    link.ask(SimLink::write(180, spoolWrite(2000000, 100000000, 2)));
    // Small steps, each read as it ends: the fractions left over are kept.
    uint32_t lastWord = 0;
    int stepsWithoutAWholePercent = 0;
    for (int k = 1; k <= 40; ++k) {
        device.setAnalogCommand(50.0 + (k % 2) * 0.3);
        clock().advance(2000);
        const uint32_t word = replyU32(link.ask(SimLink::read(179)), 18);
        if (word == lastWord)
            ++stepsWithoutAWholePercent;
        lastWord = word;
    }
    const double relayTravelled = device.valve().spoolTravelPercent() - relayBefore;
    EXPECT_GT(stepsWithoutAWholePercent, 0) << "some steps should move the relay less than a percent";
    EXPECT_GE(relayTravelled, 1.0);
    EXPECT_EQ(lastWord, uint32_t(relayTravelled));
}
