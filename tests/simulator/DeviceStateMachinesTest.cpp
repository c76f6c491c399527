/*
 * Checks the simulated positioner's multi-step state machines through the simulated link: a trend
 * read-out that hands out one row per read, actuator and loop calibration runs started by coded
 * writes, the error history, and the per-status mask. Each test opens a device through the fixture
 * and sends read or write frames with link.ask. It then checks single bytes or words of the reply,
 * whose data starts at offset 4. Device hooks force states that the link alone cannot reach.
 */
#include "SimFixture.h"

namespace
{

class DeviceStateMachines : public SimFixture
{
protected:
    // Returns byte 4 of the reply to command 184, the first data byte, which holds the trend
    // state.
    int trendState() { return replyU8(link.ask(SimLink::read(184)), 4); }
    // Writes one request byte to command 182 and returns the state reported at byte 4 of that same
    // reply, so one exchange gives both the request and its outcome.
    int writeTrendState(uint8_t request)
    {
        return replyU8(link.ask(SimLink::write(182, QByteArray(1, char(request)))), 4);
    }
};

TEST_F(DeviceStateMachines, TrendHandshakeReadsNinetyOneRows)
{
    SimulatedPositioner& device = open();
    // A freshly opened device is in trend state 0, and request 2 moves it to state 1.
    EXPECT_EQ(trendState(), 0);
    EXPECT_EQ(writeTrendState(2), 1);
    // Each read of 181 gets a 21-byte reply whose byte 4 is the row index, so 91 reads walk
    // indices 0 to 90.
    for (int row = 0; row < 91; ++row) {
        const QByteArray reply = link.ask(SimLink::read(181));
        ASSERT_EQ(reply.size(), 21);
        ASSERT_EQ(replyU8(reply, 4), row);
    }
    // Past the last row the index stays at 91 on every further read rather than wrapping.
    EXPECT_EQ(replyU8(link.ask(SimLink::read(181)), 4), 91);
    EXPECT_EQ(replyU8(link.ask(SimLink::read(181)), 4), 91);
    // Request 1 returns the state to 0, which resets the row pointer for the next read-out.
    EXPECT_EQ(writeTrendState(1), 0);
    // A second read-out starts from the first row again.
    EXPECT_EQ(writeTrendState(2), 1);
    const QByteArray first = link.ask(SimLink::read(181));
    EXPECT_EQ(replyU8(first, 4), 0);
    // These values are checked within a tolerance rather than exactly; the word at 19 is scaled by
    // 0.01 and must land between 18 and 30.
    EXPECT_NEAR(replyS16(first, 15), 200, 20); // friction in whole pounds
    EXPECT_NEAR(replyS16(first, 19) * 0.01, 24.0, 6.0);

    // While the state is held at 3, request 1 is answered with 3 and the state does not move until
    // releaseTrendState.
    device.holdTrendState(3);
    EXPECT_EQ(writeTrendState(1), 3);
    EXPECT_EQ(trendState(), 3);
    device.releaseTrendState();
    EXPECT_EQ(writeTrendState(4), 0);
    EXPECT_EQ(writeTrendState(2), 1);
    // After request 4, the 10 bytes from offset 11 of the first row are all zero, which shows as
    // 20 '0' characters in hex.
    EXPECT_EQ(link.ask(SimLink::read(181)).mid(11).toHex(), QByteArray(20, '0')); // cleared memory
}

TEST_F(DeviceStateMachines, ATrendRowWhoseReplyIsLostIsGoneWhileADeafDeviceKeepsItsPlace)
{
    // A row read names no row: each read the device hears moves it on.
    SimulatedPositioner& device = open();
    ASSERT_EQ(writeTrendState(2), 1);
    for (int row = 0; row < 5; ++row)
        ASSERT_EQ(replyU8(link.ask(SimLink::read(181)), 4), row);
    // The two unanswered reads still advance the pointer, so rows 5 and 6 are lost and the next
    // answered read gives row 7.
    SimTestHooks::faults(device).inject(SimFault::NoResponse, 2, 181);
    EXPECT_TRUE(link.ask(SimLink::read(181)).isEmpty());
    EXPECT_TRUE(link.ask(SimLink::read(181)).isEmpty());
    EXPECT_EQ(replyU8(link.ask(SimLink::read(181)), 4), 7);
    // Cut short or answered for another command, the row was sent all the same.
    SimTestHooks::faults(device).inject(SimFault::ShortReply, 1, 181);
    link.ask(SimLink::read(181));
    SimTestHooks::faults(device).inject(SimFault::WrongEcho, 1, 181);
    link.ask(SimLink::read(181));
    // The short reply and the wrong-echo reply used up rows 8 and 9, so the next read gives row
    // 10.
    EXPECT_EQ(replyU8(link.ask(SimLink::read(181)), 4), 10);
    // A device that hears nothing sends nothing, and goes on from the row it
    // had not sent.
    SimTestHooks::faults(device).goSilent();
    EXPECT_TRUE(link.ask(SimLink::read(181)).isEmpty());
    SimTestHooks::faults(device).comeBack();
    // A silent device does not advance, so row 11, which it never sent, comes next.
    EXPECT_EQ(replyU8(link.ask(SimLink::read(181)), 4), 11);
    // Lost past the last row, the table still answers with the index after it.
    for (int row = 12; row < 91; ++row)
        link.ask(SimLink::read(181));
    SimTestHooks::faults(device).inject(SimFault::NoResponse, 1, 181);
    link.ask(SimLink::read(181));
    // The loop reads rows 12 to 90 and the lost read sits at 91, yet the next read still reports
    // 91.
    EXPECT_EQ(replyU8(link.ask(SimLink::read(181)), 4), 91);
}

TEST_F(DeviceStateMachines, ActuatorCalibrationStartsAtItsFirstStateAndAForcedErrorStateDoesNotEndIt)
{
    SimulatedPositioner& device = open();
    // The write carries a one-byte code followed by 14 bytes of text. Code 2 starts the run at
    // state 20 and sets status 26.
    link.ask(SimLink::write(225, QByteArray(1, 2) + "03/15/2024 JMB"));
    EXPECT_EQ(replyU8(link.ask(SimLink::read(224)), 4), 20);
    EXPECT_TRUE(device.statusActive(26));
    device.forceCalibrationState(48);
    clock().advance(60000);
    // Sixty simulated seconds after state 48 is forced, the state is still 48, so that state does
    // not count as the end of a run.
    EXPECT_EQ(replyU8(link.ask(SimLink::read(224)), 4), 48); // an error state does not end the run

    // Code 0x33 with blank text brings the state back to 0.
    link.ask(SimLink::write(225, QByteArray(1, 0x33) + QByteArray(14, ' ')));
    EXPECT_EQ(replyU8(link.ask(SimLink::read(224)), 4), 0);

    link.ask(SimLink::write(225, QByteArray(1, 1) + "04/01/2024 ABC"));
    // Code 1 starts at state 22 and is back at 0 after 60 s. The 14 text bytes come back at
    // offsets 5 to 18 of the reply, and status 24 is not active.
    EXPECT_EQ(replyU8(link.ask(SimLink::read(224)), 4), 22);
    clock().advance(60000);
    const QByteArray done = link.ask(SimLink::read(224));
    EXPECT_EQ(replyU8(done, 4), 0);
    EXPECT_EQ(done.mid(5, 14), QByteArray("04/01/2024 ABC"));
    EXPECT_FALSE(device.statusActive(24));
}

TEST_F(DeviceStateMachines, LoopCalibrationStateFollowsTheCodes)
{
    open();
    // Each write code is paired with the state that command 226 must report right after it. Code 3
    // gives 11 both before and after code 8 gives 3, and codes 51 and 14 both give 0.
    const struct {
        uint8_t code;
        int state;
    } steps[] = { { 3, 11 }, { 8, 3 }, { 3, 11 }, { 12, 12 }, { 13, 13 }, { 11, 11 }, { 51, 0 }, { 14, 0 } };
    for (const auto& s : steps) {
        link.ask(SimLink::write(227, QByteArray(1, char(s.code)) + "05/05/2024 LPC"));
        // Streaming the code into the failure message shows which step went wrong.
        EXPECT_EQ(replyU8(link.ask(SimLink::read(226)), 4), s.state) << int(s.code);
    }
    // The text from the last write is kept at offsets 5 to 18.
    EXPECT_EQ(link.ask(SimLink::read(226)).mid(5, 14), QByteArray("05/05/2024 LPC"));
}

TEST_F(DeviceStateMachines, ErrorHistoryKeepsTheNewestAndClears)
{
    SimulatedPositioner& device = open();
    device.setStatus(20, true); // friction high alarm
    device.setStatus(47, true); // pneumatic leak warning
    QByteArray history = link.ask(SimLink::read(228));
    // The history at offsets 16 and 17 lists the newest status first: 47 was set after 20.
    EXPECT_EQ(replyU8(history, 16), 47);
    EXPECT_EQ(replyU8(history, 17), 20);
    // The status bitmap starts at byte 4, so status 20 is bit 4 (0x10) of byte 2 of the data (20 =
    // 2 * 8 + 4), read at offset 6.
    EXPECT_EQ(replyU8(history, 4 + 2) & 0x10, 0x10);
    // Byte 21 of the 202 reply names one status, and with both set it gives 20.
    EXPECT_EQ(replyU8(link.ask(SimLink::read(202)), 21), 20); // the alarm outranks the warning
    const QByteArray cleared = link.ask(SimLink::write(229, QByteArray(1, 0)));
    EXPECT_EQ(replyU8(cleared, 0), 229);
    // Clearing the history with command 229 echoes 229 and fills the first slot with 255, while
    // the bitmap bit for status 20 stays set.
    EXPECT_EQ(replyU8(cleared, 16), 255);
    EXPECT_EQ(replyU8(cleared, 4 + 2) & 0x10, 0x10); // the statuses themselves stay
}

TEST_F(DeviceStateMachines, ZeroSupplyLowersTheSupplyCountOnK40)
{
    SimulatedPositioner& device = open(QStringLiteral("Sim/K40/PV-102"));
    const int before = device.miscWord(0x67);
    device.setSupplyPsi(0.0);
    // On a K40 device, dropping supply to zero lowers Misc word 0x67 by more than 100 counts.
    EXPECT_GT(before - device.miscWord(0x67), 100);
}

} // namespace

// This test is outside the anonymous namespace but uses the fixture above, which is in the same
// translation unit.
TEST_F(DeviceStateMachines, StatusWithItsMaskBitClearIsLeftOutOfTheStatusByteButStillShowsActive)
{
    SimulatedPositioner& device = open();
    device.setStatus(20, true); // friction high alarm
    device.setStatus(47, true); // pneumatic leak warning
    // The 10 mask bytes hold one bit per status, in the same layout as the bitmap. 0xEF clears bit
    // 0x10 of byte 2, which is status 20.
    QByteArray mask(10, char(0xFF));
    mask[2] = char(0xEF); // status 20 disabled
    link.ask(SimLink::write(167, mask));
    // With 20 masked, byte 21 of the 202 reply falls back to 47. The history bitmap and Misc byte
    // 0x7B still show 20 as active.
    EXPECT_EQ(replyU8(link.ask(SimLink::read(202)), 21), 47);
    EXPECT_EQ(replyU8(link.ask(SimLink::read(228)), 4 + 2) & 0x10, 0x10);
    EXPECT_EQ(device.miscByte(0x7B) & 0x10, 0x10);

    // 0x7F clears bit 0x80 of byte 5, which is status 47 (5 * 8 + 7). With both masked, byte 21
    // reports 255, and restoring a full mask brings back 20.
    mask[5] = char(0x7F); // status 47 disabled as well
    link.ask(SimLink::write(167, mask));
    EXPECT_EQ(replyU8(link.ask(SimLink::read(202)), 21), 255);
    link.ask(SimLink::write(167, QByteArray(10, char(0xFF))));
    EXPECT_EQ(replyU8(link.ask(SimLink::read(202)), 21), 20);
}
