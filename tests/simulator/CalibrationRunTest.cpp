// The positioner's own actuator and stroke calibration runs: the valve
// driven through each state, the results stored at the end, and the flags
// the physics raises.
#include "SimFixture.h"

#include <QSet>

namespace
{

class CalibrationRun : public SimFixture
{
protected:
    struct Trace {
        QByteArray states; // each state as it was first seen, in order
        double lowest = 100.0;
        double highest = 0.0;
        qint64 endMs = -1; // when 0 was first read
        qint64 firstStrokeMs = -1; // when the stroke phase was first seen
        qint64 lastStrokeMs = -1; // when it was last seen
    };

    // Builds a write to 225 whose payload is one code byte followed by the text, with no
    // terminator. The tests use 1 for a stroke run, 2 for an actuator run and 0x33 for an abort,
    // and the reply echoes the text from byte 5.
    static QByteArray start(uint8_t code, const char* text)
    {
        return SimLink::write(225, QByteArray(1, char(code)) + QByteArray(text));
    }
    // The run's state is the byte at offset 4 of the reply to read 224, and 0 there means no run
    // is going.
    uint8_t state() { return uint8_t(replyU8(link.ask(SimLink::read(224)), 4)); }

    // Reads the state and the position every 100 ms until the run ends or `limitMs` passes.
    Trace follow(SimulatedPositioner& device, qint64 limitMs = 120000)
    {
        // lowest starts at 100 and highest at 0, so the first sample replaces both; the stroke
        // times stay at -1 if no stroke state is ever read.
        Trace trace;
        // These are the same values as StrokeStates and must be kept in step with it.
        const QSet<int> stroke { 22, 23, 24, 25, 28, 29, 43, 45 };
        // Samples at t = 0, 100, …, limitMs, which is 1201 samples for the default 120000. Because
        // the clock moves only after a sample, t is the simulated time since follow began.
        for (qint64 t = 0; t <= limitMs; t += 100) {
            const uint8_t s = state();
            const double position = device.valve().positionPercent();
            trace.lowest = std::min(trace.lowest, position);
            trace.highest = std::max(trace.highest, position);
            // Only the first and last sightings are kept. Their difference is the stroke phase's
            // length to within 100 ms, even if other states come between.
            if (stroke.contains(s)) {
                if (trace.firstStrokeMs < 0)
                    trace.firstStrokeMs = t;
                trace.lastStrokeMs = t;
            }
            // The end is taken before the state is recorded, so 0 never appears in states, and the
            // clock is not advanced past the end.
            if (s == 0) {
                trace.endMs = t;
                break;
            }
            // A state seen again later is not appended, so states holds the order of first
            // appearance, not the full sequence.
            if (!trace.states.contains(char(s)))
                trace.states.append(char(s));
            clock().advance(100);
        }
        return trace;
    }
    // Each byte is cast to uint8_t before widening, so a state above 127 stays positive when char
    // is signed and compares equal to the int vectors below.
    static std::vector<int> list(const QByteArray& states)
    {
        std::vector<int> out;
        for (char s : states)
            out.push_back(uint8_t(s));
        return out;
    }
};

// The order of first appearance in an actuator run: its own states, then every stroke state in the
// stroke run's order, then 60.
const std::vector<int> ActuatorStates { 20, 21, 26, 32, 35, 36, 37, 40, 41, 22, 23, 24, 25, 28, 29, 43, 45, 60 };
const std::vector<int> StrokeStates { 22, 23, 24, 25, 28, 29, 43, 45 };

} // namespace

TEST_F(CalibrationRun, ActuatorRunGoesThroughPressureStrokeAndFrictionAndStoresWhatItFound)
{
    for (const char* path : { "Sim/K90/PV-101", "Sim/K40/PV-102" }) {
        SCOPED_TRACE(path);
        SimTestHooks::reset();
        SimulatedPositioner& device = open(QString::fromLatin1(path));
        const bool k40 = device.model() == SimModel::K40;
        // The supply sensor's zero is captured before the run, so the K40 check can show the run
        // leaves it alone.
        const uint16_t supplyZero = device.miscWord(0x64);
        // The sensors have drifted: the run takes their counts as they are now.
        device.setSensorZeroShift(1, 400);
        link.ask(start(2, "02/03/2031 XYZ"));
        // The mode flag is set by the start itself, before any clock advance.
        EXPECT_TRUE(device.statusActive(26)) << "pressure calibration mode";
        const Trace trace = follow(device);

        ASSERT_GE(trace.endMs, 0) << "the run ends";
        EXPECT_EQ(list(trace.states), ActuatorStates);
        EXPECT_LT(trace.lowest, 1.0);
        EXPECT_GT(trace.highest, 99.0);
        const QByteArray done = link.ask(SimLink::read(224));
        // The stored text is the 14 bytes from offset 5 of the read 224 reply.
        EXPECT_EQ(done.mid(5, 14), QByteArray("02/03/2031 XYZ"));
        EXPECT_FALSE(device.statusActive(26));

        // The feedback counts at the two ends of the stroke, and the offset at mid travel.
        const double strokeIn = device.physics().strokeIn;
        EXPECT_NEAR(device.miscWord(0x50), 2000, 60);
        // The high count scales with the stroke: 2000 + strokeIn × 28000 / 1.5, so a 1.5 in stroke
        // gives 30000 and 0.75 in gives 16000.
        EXPECT_NEAR(device.miscWord(0x51), 2000 + strokeIn * 28000.0 / 1.5, 60);
        EXPECT_NEAR(device.miscWord(0x11), 5000, 100);
        // Port 1: its counts at no pressure and at the supply, with the drift.
        EXPECT_NEAR(device.miscWord(0x5F), 3400, 10);
        // The range word must equal the supply count minus the zero count in 16-bit wrap-around
        // arithmetic.
        EXPECT_EQ(uint16_t(device.miscWord(0x60) - device.miscWord(0x5F)), device.miscWord(0x61));
        EXPECT_NEAR(device.miscWord(0x61), 26000.0, 40) << "the counts over the whole supply";
        if (k40) {
            EXPECT_EQ(device.miscWord(0x64), supplyZero) << "the supply sensor keeps its captured zero";
            EXPECT_EQ(uint16_t(device.miscWord(0x65) - supplyZero), device.miscWord(0x66));
        }
        // The port pressure reads true again after the run.
        clock().advance(5000);
        const double fullScale = device.miscLong(0x69) / 100.0;
        // The word at offset 4 is ten-thousandths of full scale; with a full scale of 60 psi, a
        // word of 5000 reads as 30 psi.
        const double port1 = replyU16(link.ask(SimLink::read(204)), 4) / 10000.0 * fullScale;
        EXPECT_NEAR(port1, device.valve().port1Psi(), 0.2);
    }
}

TEST_F(CalibrationRun, StrokeRunGoesThroughTheStrokeStatesOnlyAndTakesLongerWithMoreFriction)
{
    // Entry 0 comes from the unchanged valve and entry 1 from one with both frictions doubled;
    // each is on its own device address.
    qint64 strokeMs[2] = { 0, 0 };
    for (int k = 0; k < 2; ++k) {
        SimTestHooks::reset();
        SimulatedPositioner& device = open(QStringLiteral("Sim/K90/PV-%1").arg(301 + k));
        if (k == 1) {
            ValveModelParams p = device.physics();
            p.staticFrictionLbf *= 2;
            p.dynamicFrictionLbf *= 2;
            device.setPhysics(p);
        }
        // Captured before the run to show that a stroke run leaves the pressure calibration
        // untouched.
        const uint16_t port1Low = device.miscWord(0x5F);
        link.ask(start(1, "04/01/2031 ABC"));
        EXPECT_TRUE(device.statusActive(24)) << "stroke calibration mode";
        const Trace trace = follow(device);
        ASSERT_GE(trace.endMs, 0);
        EXPECT_EQ(list(trace.states), StrokeStates);
        EXPECT_LT(trace.lowest, 1.0);
        EXPECT_GT(trace.highest, 99.0);
        EXPECT_EQ(device.miscWord(0x5F), port1Low) << "no pressure phase";
        // The span from the first to the last stroke state read, in 100 ms steps.
        strokeMs[k] = trace.lastStrokeMs - trace.firstStrokeMs;
    }
    EXPECT_GT(strokeMs[1], strokeMs[0]) << "twice the friction, a longer stroke phase";
}

TEST_F(CalibrationRun, TooLittleSupplyHoldsTheErrorStateUntilAbortWhichKeepsTheOldCalibration)
{
    SimulatedPositioner& device = open();
    link.ask(start(1, "01/01/2030 OLD"));
    // A first run that completes stores the "OLD" text and feedback counts for the abort to keep.
    ASSERT_GE(follow(device).endMs, 0);
    const uint16_t low = device.miscWord(0x50);

    device.setSupplyPsi(5.0); // less than the spring's preload
    link.ask(start(1, "02/03/2031 NEW"));
    // Polls without follow, which would run to its limit because the state never reaches 0; the
    // state must still read 97 after 60 s and again after 120 s.
    clock().advance(60000);
    EXPECT_EQ(state(), 97);
    clock().advance(60000);
    EXPECT_EQ(state(), 97) << "held";
    EXPECT_TRUE(device.statusActive(59)) << "no motion time-out";
    EXPECT_TRUE(device.statusActive(40)) << "supply low";

    // The abort takes effect at once: state 0 is read with no clock advance.
    link.ask(start(0x33, "01/01/2030 OLD"));
    EXPECT_EQ(state(), 0);
    EXPECT_EQ(link.ask(SimLink::read(224)).mid(5, 14), QByteArray("01/01/2030 OLD"));
    EXPECT_EQ(device.miscWord(0x50), low);
    EXPECT_TRUE(device.statusActive(59)) << "the flag stays until a new start";

    // The valve follows its command again.
    device.setSupplyPsi(60.0);
    // Twenty seconds at 60 psi is enough for the valve to come within 2 % of a 70 % command.
    device.setAnalogCommand(70.0);
    clock().advance(20000);
    EXPECT_NEAR(device.valve().positionPercent(), 70.0, 2.0);
    link.ask(start(1, "02/04/2031 NEW"));
    EXPECT_FALSE(device.statusActive(59)) << "a new start clears the flags";
}

TEST_F(CalibrationRun, StrokeTooShortForTheFeedbackRaisesItsFlagAndTheRunCompletes)
{
    SimulatedPositioner& device = open();
    ValveModelParams p = device.physics();
    p.strokeIn = 0.2;
    device.setPhysics(p);
    link.ask(start(1, "02/03/2031 SHT"));
    ASSERT_GE(follow(device).endMs, 0);
    EXPECT_TRUE(device.statusActive(56));
    // Bit 0 of the byte at offset 11 of read 228 must agree with status 56.
    EXPECT_EQ(replyU8(link.ask(SimLink::read(228)), 4 + 7) & 0x01, 0x01);

    p.strokeIn = 1.5;
    device.setPhysics(p);
    link.ask(start(1, "02/03/2031 LNG"));
    // Status 56 is cleared by the start itself, before the run with the long stroke proceeds.
    EXPECT_FALSE(device.statusActive(56));
    ASSERT_GE(follow(device).endMs, 0);
    EXPECT_FALSE(device.statusActive(56));
}

TEST_F(CalibrationRun, PressureFullScaleFollowsTheCalibrationPressure)
{
    SimulatedPositioner& device = open();
    const double supply = device.physics().supplyPsi;
    // 310 kPa: long 0x69 31000, long 0x63 4495.
    device.setMiscLong(0x69, 31000);
    device.setMiscLong(0x63, 4495);
    const uint32_t share = replyU32(link.ask(SimLink::read(204)), 8);
    // The word at offset 8 is ten-thousandths of the 310 kPa full scale, and psi ÷ 0.145037738
    // gives kPa. A 45 psi supply is about 310.3 kPa, a word of about 10009.
    EXPECT_NEAR(share / 10000.0 * 310.0, supply / 0.145037738, 0.5);
}

TEST_F(CalibrationRun, ActuatorRunAtASupplyAboveTheNominalLeavesCountsTheSignedWordsHoldAndTheSupplyReadsTrue)
{
    // Every reader takes the sensors' counts and ranges as signed 16-bit
    // numbers: a run at a supply past the sensor's reach must not leave a
    // range that reads as negative (and with it a supply of 0).
    struct Case {
        const char* path;
        double supplyPsi; // the valve's supply during the run, written as the calibration pressure
    };
    // Two K40 cases bracket the K90's 87 psi, and all run at supplies the signed words must still
    // hold.
    const Case cases[] = { { "Sim/K40/PV-102", 45.0 }, { "Sim/K90/PV-101", 87.0 }, { "Sim/K40/PV-102", 30.0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.supplyPsi));
        SimTestHooks::reset();
        SimulatedPositioner& device = open(QString::fromLatin1(c.path));
        const bool k40 = device.model() == SimModel::K40;
        device.setSupplyPsi(c.supplyPsi);
        // The calibration pressure in hundredths of a psi, rounded; for example, 87.0 becomes
        // 8700.
        const auto hundredths = uint32_t(std::lround(c.supplyPsi * 100));
        for (uint8_t address : { uint8_t(0x69), uint8_t(0x63) }) {
            // The address byte is followed by the value most significant byte first; 8700
            // (0x000021FC) goes as 0, 0, 0x21, 0xFC. The same record goes to both 0x69 and 0x63.
            const char record[10] = { char(238), 0, char(246), 0, 0, char(address), char(hundredths >> 24),
                char((hundredths >> 16) & 0xFF), char((hundredths >> 8) & 0xFF), char(hundredths & 0xFF) };
            link.ask(SimLink::write(201, QByteArray(record, 10)));
        }
        link.ask(SimLink::write(225, QByteArray(1, char(2)) + QByteArray("02/03/2031 XYZ")));
        // At most 1200 polls of 100 ms, the same 120 s bound that follow uses.
        for (int t = 0; t < 1200 && uint8_t(replyU8(link.ask(SimLink::read(224)), 4)) != 0; ++t)
            clock().advance(100);
        ASSERT_EQ(uint8_t(replyU8(link.ask(SimLink::read(224)), 4)), 0) << "the run ends";

        for (uint8_t word : { uint8_t(0x60), uint8_t(0x61), uint8_t(0x65), uint8_t(0x66), uint8_t(0x67) }) {
            // The cast shows any word at 0x8000 or above as negative, which is the case these
            // readers would misread.
            EXPECT_GT(int16_t(device.miscWord(word)), 0) << std::hex << int(word);
            EXPECT_LE(device.miscWord(word), 32767) << std::hex << int(word);
        }
        clock().advance(5000);
        const double fullScale = device.miscLong(0x69) / 100.0;
        // Long 0x69 holds the written hundredths, so dividing by 100 gives back the supply
        // exactly.
        EXPECT_DOUBLE_EQ(fullScale, c.supplyPsi);
        const double supply = replyU32(link.ask(SimLink::read(204)), 8) / 10000.0 * fullScale;
        EXPECT_NEAR(supply, c.supplyPsi, 0.05);
        if (k40) {
            // On a K40, read 195 also reports the supply, at offset 4, on the same full scale.
            EXPECT_NEAR(replyU32(link.ask(SimLink::read(195)), 4) / 10000.0 * fullScale, c.supplyPsi, 0.05);
        }
    }
}

TEST_F(CalibrationRun, ARefusedStartIsAnsweredAtStateZeroWithTheKeptTextAndStartsNothing)
{
    // The expected answer for each case: byte 2 is 16 for a refused start and 0 for a taken one,
    // and byte 4 holds the run's first state (22 for a stroke run, 20 for an actuator run) or 0
    // when refused.
    const struct {
        uint8_t code;
        bool refused;
        uint8_t responseCode;
        uint8_t answeredState;
    } cases[] = {
        { 1, false, 0, 22 },
        { 2, false, 0, 20 },
        { 1, true, 16, 0 },
        { 2, true, 16, 0 },
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + (c.refused ? " refused" : " taken"));
        // Each case opens its own link to its own address, 301 to 304, so no case inherits
        // another's run.
        SimLink own;
        const QString path = QStringLiteral("Sim/K90/PV-%1").arg(301 + n++);
        ASSERT_TRUE(own.open(path));
        own.ask(SimLink::read(0));
        SimulatedPositioner& device = *SimTestHooks::device(path);
        // The stored text equals the start text, so the echoed text cannot show whether the start
        // was taken.
        device.setCalibrationText("12/13/2026 ABC");
        device.setCalibrationStartsRefused(c.refused);
        const uint16_t feedbackHigh = device.miscWord(0x51);

        // The same text as the one the device holds: only the answer's state tells.
        const QByteArray answer = own.ask(start(c.code, "12/13/2026 ABC"));
        EXPECT_EQ(replyU8(answer, 0), 225);
        EXPECT_EQ(replyU8(answer, 2), c.responseCode);
        EXPECT_EQ(replyU8(answer, 4), c.answeredState);
        EXPECT_EQ(answer.mid(5), QByteArray("12/13/2026 ABC"));
        // A taken start must show either a spool override or one of the two calibration-mode flags
        // straight away.
        EXPECT_EQ(device.valve().spoolOverride().has_value() || device.statusActive(24) || device.statusActive(26),
            !c.refused)
            << "driven by a run";
        clock().advance(2000);
        const QByteArray polled = own.ask(SimLink::read(224));
        // After 2 s a taken run is still going, while a refused one never left state 0.
        EXPECT_EQ(replyU8(polled, 4) == 0, c.refused);
        if (c.refused) {
            EXPECT_EQ(device.miscWord(0x51), feedbackHigh) << "nothing calibrated";
            // An abort is still taken.
            EXPECT_EQ(replyU8(own.ask(start(0x33, "12/13/2026 ABC")), 2), 0);
        } else {
            // The taken run is aborted before the next case.
            own.ask(start(0x33, "12/13/2026 ABC"));
        }
    }
}
