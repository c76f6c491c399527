// The positioner's own command loop calibration: the loop current at its
// input, the converter count, the points taken by the codes of 227, the
// calibration stored by the final code and the loop flags.
#include "SimFixture.h"

#include <cmath>
#include <functional>

namespace
{

class LoopCalibration : public SimFixture
{
protected:
    void code(uint8_t value, const QByteArray& text = QByteArray(14, ' '))
    {
        link.ask(SimLink::write(227, QByteArray(1, char(value)) + text));
    }
    int state() { return replyU8(link.ask(SimLink::read(226)), 4); }
    // The analog command of the status reply, in hundredths of a percent.
    int analogCommand() { return replyU16(link.ask(SimLink::read(202)), 9); }
    // Byte 8 of the error history: the loop flags.
    int loopFlags() { return replyU8(link.ask(SimLink::read(228)), 4 + 8); }
    // The user sets the current source, then the step's code goes out.
    void at(SimulatedPositioner& device, double milliamps, std::initializer_list<uint8_t> codes)
    {
        device.setLoopCurrent(milliamps);
        for (uint8_t c : codes)
            code(c);
    }
    static constexpr int CountsPerMilliamp = 1600;
};

} // namespace

TEST_F(LoopCalibration, ConverterCountAndDesignCurrentFollowTheLoopCurrent)
{
    SimulatedPositioner& device = open();
    for (double milliamps : { 4.0, 12.5, 20.0 }) {
        device.setLoopCurrent(milliamps);
        EXPECT_EQ(device.miscWord(0x58), int(milliamps * CountsPerMilliamp)) << milliamps;
        EXPECT_EQ(device.miscWord(0x01), int(milliamps * 100)) << milliamps;
    }
}

TEST_F(LoopCalibration, ThePercentSetterPicksTheCurrentThatTheCalibrationInForceMapsToIt)
{
    SimulatedPositioner& device = open();
    device.setAnalogCommand(25);
    EXPECT_EQ(analogCommand(), 2500);
    EXPECT_NEAR(device.loopCurrent(), 8.0, 1e-9); // the shipped calibration: 4 mA at 0 %, 20 mA at 100 %

    // A reversed calibration (20 mA at 0 %, 4 mA at 100 %) maps the same percent to another current.
    at(device, 4, { 3, 8, 3 });
    at(device, 20, { 12 });
    at(device, 4, { 13, 14 });
    device.setAnalogCommand(25);
    EXPECT_NEAR(device.loopCurrent(), 16.0, 1e-9);
    EXPECT_EQ(analogCommand(), 2500);
}

TEST_F(LoopCalibration, AFinishedRunStoresItsPointsAndTheValveFollowsThroughThem)
{
    SimulatedPositioner& device = open();
    at(device, 4, { 3, 8 });
    EXPECT_EQ(state(), 3);
    EXPECT_EQ(device.miscWord(0x57), 4 * CountsPerMilliamp); // the 4 mA reference
    code(3);
    EXPECT_EQ(state(), 11);
    at(device, 20, { 12 });
    EXPECT_EQ(state(), 12);
    at(device, 4, { 13 });
    EXPECT_EQ(state(), 13);
    code(14, "11/30/2029 KLM");
    EXPECT_EQ(state(), 0);
    EXPECT_EQ(link.ask(SimLink::read(226)).mid(5, 14), QByteArray("11/30/2029 KLM"));
    EXPECT_EQ(device.miscWord(0x55), 20 * CountsPerMilliamp);
    EXPECT_EQ(device.miscWord(0x56), 4 * CountsPerMilliamp);
    EXPECT_EQ(loopFlags(), 0);

    device.setLoopCurrent(8);
    EXPECT_EQ(analogCommand(), 7500);
}

TEST_F(LoopCalibration, GoingBackFromTheLastStepKeepsTheZeroPointAndTakesTheSpanAnew)
{
    SimulatedPositioner& device = open();
    at(device, 4, { 3, 8, 3 });
    at(device, 20, { 12 });
    at(device, 4, { 13 });
    // Going back from the final step only waits for 100 % again.
    at(device, 12, { 12 });
    EXPECT_EQ(state(), 12);
    at(device, 8, { 13, 14 });
    EXPECT_EQ(device.miscWord(0x55), 20 * CountsPerMilliamp);
    EXPECT_EQ(device.miscWord(0x56), 8 * CountsPerMilliamp);
}

TEST_F(LoopCalibration, PointsOutOfRangeOrTooCloseRaiseTheLoopFlags)
{
    const struct {
        const char* name;
        double zeroMa;
        double spanMa;
        int flags; // byte 8: 0x04 0 % out of range, 0x02 100 % out of range, 0x01 range too small
        bool stored;
    } cases[] = {
        { "a 0 % point below 3.5 mA", 2.0, 20.0, 0x04, true },
        { "a 100 % point above 20.5 mA", 4.0, 21.0, 0x02, true },
        { "points at the edges", 3.5, 20.5, 0x00, true },
        { "points 1.5 mA apart", 10.0, 11.5, 0x01, false },
        { "points 2 mA apart", 10.0, 12.0, 0x00, true },
    };
    SimulatedPositioner& device = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int oldZero = device.miscWord(0x55);
        const int oldSpan = device.miscWord(0x56);
        at(device, 4, { 3, 8, 3 });
        at(device, c.zeroMa, { 12 });
        at(device, c.spanMa, { 13, 14 });
        EXPECT_EQ(loopFlags(), c.flags);
        EXPECT_EQ(device.statusActive(66), (c.flags & 0x04) != 0);
        EXPECT_EQ(device.statusActive(65), (c.flags & 0x02) != 0);
        EXPECT_EQ(device.statusActive(64), (c.flags & 0x01) != 0);
        EXPECT_EQ(device.miscWord(0x55), c.stored ? int(std::lround(c.zeroMa * CountsPerMilliamp)) : oldZero);
        EXPECT_EQ(device.miscWord(0x56), c.stored ? int(std::lround(c.spanMa * CountsPerMilliamp)) : oldSpan);
        // A new start clears the flags.
        code(3);
        EXPECT_EQ(loopFlags(), 0);
        // Back to the shipped calibration for the next case.
        at(device, 4, { 8, 3 });
        at(device, 4, { 12 });
        at(device, 20, { 13, 14 });
    }
}

TEST_F(LoopCalibration, TheLoopCalibratorFollowsTheStepsSoTheCodesAloneCompleteAPass)
{
    for (const char* path : { "Sim/K90/PV-101", "Sim/K40/PV-102" }) {
        SCOPED_TRACE(path);
        SimulatedPositioner& device = open(QString::fromLatin1(path));
        device.setMiscWord(0x55, 8000); // calibrated at 5 mA and 19 mA before
        device.setMiscWord(0x56, 30400);
        ASSERT_TRUE(device.loopCalibratorFollows());
        ASSERT_EQ(device.loopCurrent(), 12.0);
        // The code, then the state it leaves and the current the calibrator is set to.
        const struct {
            uint8_t code;
            int state;
            double milliamps;
        } steps[] = {
            { 3, 11, 4.0 }, // waiting for the 4 mA reference
            { 8, 3, 4.0 }, // reference set
            { 3, 11, 4.0 }, // waiting for the 0 % point
            { 12, 12, 20.0 }, // 0 % taken, waiting for the 100 % point
            { 11, 11, 4.0 }, // back: waiting for the 0 % point again
            { 12, 12, 20.0 },
            { 13, 13, 12.0 }, // both taken: back at the current of the start
            { 12, 12, 20.0 }, // back from the final step: waiting for 100 % again
            { 13, 13, 12.0 },
        };
        for (const auto& s : steps) {
            SCOPED_TRACE(int(s.code));
            code(s.code);
            EXPECT_EQ(state(), s.state);
            EXPECT_EQ(device.loopCurrent(), s.milliamps);
        }
        code(14, "11/30/2029 KLM");
        EXPECT_EQ(state(), 0);
        EXPECT_EQ(device.loopCurrent(), 12.0);
        EXPECT_EQ(loopFlags(), 0);
        EXPECT_EQ(device.miscWord(0x57), 4 * CountsPerMilliamp);
        EXPECT_EQ(device.miscWord(0x55), 4 * CountsPerMilliamp);
        EXPECT_EQ(device.miscWord(0x56), 20 * CountsPerMilliamp);
        EXPECT_EQ(link.ask(SimLink::read(226)).mid(5, 14), QByteArray("11/30/2029 KLM"));
        // 12 mA through the new calibration: half way.
        EXPECT_EQ(analogCommand(), 5000);

        // Aborted at the 100 % point: back at the current of the start.
        device.setLoopCalibratorFollows(false);
        device.setAnalogCommand(30);
        device.setLoopCalibratorFollows(true);
        code(3);
        code(8);
        code(3);
        code(12);
        EXPECT_EQ(device.loopCurrent(), 20.0);
        code(51);
        EXPECT_NEAR(device.loopCurrent(), 8.8, 1e-9);
    }
}

TEST_F(LoopCalibration, ACurrentSetByHandTakesOverFromTheLoopCalibrator)
{
    SimulatedPositioner& device = open();
    for (const auto set : { std::function<void()>([&] { device.setLoopCurrent(10); }),
             std::function<void()>([&] { device.setAnalogCommand(37.5); }) }) {
        set();
        EXPECT_FALSE(device.loopCalibratorFollows());
        for (uint8_t c : { 3, 8, 3, 12, 13 }) {
            code(c);
            EXPECT_EQ(device.loopCurrent(), 10.0) << int(c);
        }
        code(51);
        EXPECT_EQ(device.loopCurrent(), 10.0);
        device.setLoopCalibratorFollows(true);
        code(3);
        EXPECT_EQ(device.loopCurrent(), 4.0);
        code(51);
        EXPECT_EQ(device.loopCurrent(), 10.0);
    }
}

TEST_F(LoopCalibration, AFinishRefusedForItsRangeKeepsTheDateAndInitialsOfTheCalibrationInForce)
{
    const struct {
        const char* name;
        double zeroMa, spanMa;
        const char* record;
    } cases[] = {
        { "points 1.5 mA apart", 10.0, 11.5, "05/17/2027 XYZ" },
        { "points at one current", 12.0, 12.0, "05/17/2027 XYZ" },
        { "points 2 mA apart", 10.0, 12.0, "12/11/2026 ABC" },
        { "a 0 % point out of range, the range taken", 2.0, 20.0, "12/11/2026 ABC" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedPositioner& device = open();
        at(device, 4, { 3, 8, 3 });
        at(device, 4, { 12 });
        at(device, 20, { 13 });
        code(14, "05/17/2027 XYZ");
        at(device, 4, { 3, 8, 3 });
        at(device, c.zeroMa, { 12 });
        at(device, c.spanMa, { 13 });
        code(14, "12/11/2026 ABC");
        EXPECT_EQ(state(), 0);
        EXPECT_EQ(link.ask(SimLink::read(226)).mid(5, 14), QByteArray(c.record));
        SimTestHooks::reset();
    }
}

TEST_F(LoopCalibration, ADeviceSetToTakeItsTimeReportsSavingAfterAFinishUntilThatTimeHasPassed)
{
    for (const char* path : { "Sim/K90/PV-101", "Sim/K40/PV-102" }) {
        SCOPED_TRACE(path);
        SimulatedPositioner& device = open(QString::fromLatin1(path));
        device.setLoopFinishSavingMs(5000);
        for (uint8_t c : { 3, 8, 3, 12, 13 })
            code(c);
        code(14, "11/30/2029 KLM");
        // Saving: the values and the record are taken, the device is still in its loop calibration.
        EXPECT_EQ(state(), 14);
        EXPECT_TRUE(device.statusActive(25));
        EXPECT_EQ(device.miscWord(0x55), 4 * CountsPerMilliamp);
        EXPECT_EQ(device.miscWord(0x56), 20 * CountsPerMilliamp);
        EXPECT_EQ(link.ask(SimLink::read(226)).mid(5, 14), QByteArray("11/30/2029 KLM"));
        clock().advance(4999);
        EXPECT_EQ(state(), 14);
        clock().advance(1);
        EXPECT_EQ(state(), 0);
        EXPECT_FALSE(device.statusActive(25));
        EXPECT_EQ(device.loopCurrent(), 12.0); // the current of the start
        EXPECT_EQ(loopFlags(), 0);

        // An abort while saving ends it at once, and the next pass's codes are not overtaken by it.
        for (uint8_t c : { 3, 8, 3, 12, 13, 14 })
            code(c);
        code(51);
        EXPECT_EQ(state(), 0);
        code(3);
        clock().advance(10000);
        EXPECT_EQ(state(), 11);
        code(51);

        // Set back to 0: Ready at once after a Finish.
        device.setLoopFinishSavingMs(0);
        for (uint8_t c : { 3, 8, 3, 12, 13, 14 })
            code(c);
        EXPECT_EQ(state(), 0);
    }
}
