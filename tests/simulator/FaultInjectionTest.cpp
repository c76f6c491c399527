/*
 * Checks the simulated positioner's fault injector as the program sees it through the OPC link. It
 * covers each fault kind, faults that wait for a given command, Misc variable or clock window, and
 * how many exchanges a fault lasts. It also checks whether a write whose reply goes astray is
 * still applied. SimTestHooks::faults(device) arms a fault. link.transact returns an Exchange
 * carrying the status of the write call, write item, read call and read item plus the optional
 * reply, while link.ask returns only the reply bytes. Further tests cover another master's
 * changes, the simulated clock, scripted replies and the bounded request record. Most checks
 * follow a hit with a normal exchange to show the fault is used up.
 */
#include "SimFixture.h"

#include <map>
#include <string>

namespace
{

class FaultInjection : public SimFixture
{
protected:
    // The device answers normally: a good status reply.
    void expectNormal(const char* after)
    {
        // A good 202 reply echoes 202 in byte 0 and is 22 bytes long; the text in after only
        // labels any failure.
        const SimLink::Exchange e = link.transact(SimLink::read(202));
        ASSERT_TRUE(e.reply.has_value()) << "after " << after;
        EXPECT_EQ(replyU8(*e.reply, 0), 202) << "after " << after;
        EXPECT_EQ(e.reply->size(), 22) << "after " << after;
    }
};

TEST_F(FaultInjection, EachFaultReachesTheOpcLayerAsNamedThenTheDeviceRecovers)
{
    SimulatedPositioner& device = open();
    using Check = std::function<void(const SimLink::Exchange&)>;
    // Each case pairs a fault with the OPC stage where it must surface. The stages run write call,
    // write item, read call, read item, so most checks also confirm that the stage before
    // succeeded.
    const struct {
        const char* name;
        SimFault fault;
        Check check;
    } cases[] = {
        { "write call failure", SimFault::WriteCallFailure,
            [](const SimLink::Exchange& e) { EXPECT_TRUE(Opc::failed(e.writeCall)); } },
        { "write item error", SimFault::WriteItemError,
            [](const SimLink::Exchange& e) {
                EXPECT_TRUE(Opc::succeeded(e.writeCall));
                EXPECT_TRUE(Opc::failed(e.writeItem));
            } },
        { "read call failure", SimFault::ReadCallFailure,
            [](const SimLink::Exchange& e) {
                EXPECT_TRUE(Opc::succeeded(e.writeItem));
                EXPECT_TRUE(Opc::failed(e.readCall));
            } },
        { "read item error", SimFault::ReadItemError,
            [](const SimLink::Exchange& e) {
                EXPECT_TRUE(Opc::succeeded(e.readCall));
                EXPECT_TRUE(Opc::failed(e.readItem));
                // A read item error reaches the program with no reply at all.
                EXPECT_FALSE(e.reply.has_value());
            } },
        { "corrupted checksum", SimFault::CorruptChecksum,
            [](const SimLink::Exchange& e) {
                EXPECT_TRUE(Opc::succeeded(e.readCall));
                // A bad checksum shows up as a failed read item, not as a bad frame.
                EXPECT_TRUE(Opc::failed(e.readItem));
            } },
        { "no response", SimFault::NoResponse,
            [](const SimLink::Exchange& e) { EXPECT_TRUE(Opc::failed(e.readItem)); } },
        { "wrong echo", SimFault::WrongEcho,
            [](const SimLink::Exchange& e) {
                // A wrong echo is a full 22-byte frame whose command byte is not 202.
                ASSERT_TRUE(e.reply.has_value());
                EXPECT_NE(replyU8(*e.reply, 0), 202);
                EXPECT_EQ(e.reply->size(), 22);
            } },
        { "short reply", SimFault::ShortReply,
            [](const SimLink::Exchange& e) {
                // A short reply keeps the 202 echo but is only 5 bytes, with 3 in byte 1.
                ASSERT_TRUE(e.reply.has_value());
                EXPECT_EQ(replyU8(*e.reply, 0), 202);
                EXPECT_EQ(e.reply->size(), 5);
                EXPECT_EQ(replyU8(*e.reply, 1), 3);
            } },
    };
    for (const auto& c : cases) {
        // With no count or command given, the fault hits the very next exchange and is used up,
        // which expectNormal then shows.
        SimTestHooks::faults(device).inject(c.fault);
        c.check(link.transact(SimLink::read(202)));
        expectNormal(c.name);
    }
}

TEST_F(FaultInjection, DelayedReplyKeepsTheProgramWaitingAndNoTimerTicksMeanwhile)
{
    SimulatedPositioner& device = open();
    int ticks = 0;
    // Arms timer 1 on the simulated clock with a 100 ms period.
    clock().arm(this, 1, 100, [&] { ++ticks; });
    // Delays only the next 202 reply, by 750 ms.
    SimTestHooks::faults(device).inject(SimFault::DelayedReply, 1, 202, 750);
    const qint64 sent = clock().elapsedMs();
    const SimLink::Exchange e = link.transact(SimLink::read(202));
    ASSERT_TRUE(e.reply.has_value());
    EXPECT_EQ(replyU8(*e.reply, 0), 202);
    // The clock moved 750 ms inside the call, while the device logged the request at the time it
    // was sent.
    EXPECT_EQ(clock().elapsedMs() - sent, 750);
    EXPECT_EQ(device.requests().back().timeMs, sent) << "the device heard the request at once";
    EXPECT_EQ(ticks, 0) << "a timer cannot tick inside the call";
    // Once the call returns, the overdue timer ticks once and keeps its period.
    clock().advance(0);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(clock().dueIn(this, 1), 100);
    clock().kill(this, 1);

    SimTestHooks::faults(device).inject(SimFault::DelayedReply);
    const qint64 before = clock().elapsedMs();
    expectNormal("a delayed reply");
    // With no delay given, the delay is 1000 ms and lasts one exchange, so the next read takes no
    // simulated time.
    EXPECT_EQ(clock().elapsedMs() - before, 1000) << "the default delay";
    const qint64 after = clock().elapsedMs();
    expectNormal("the delay is over");
    EXPECT_EQ(clock().elapsedMs(), after);
}

TEST_F(FaultInjection, FaultsCanWaitForTheirCommand)
{
    SimulatedPositioner& device = open();
    // Two short replies of 6 bytes are aimed at command 220, so the 202 read in between neither
    // gets one nor uses one up.
    SimTestHooks::faults(device).inject(SimFault::ShortReply, 2, 220, 6);
    expectNormal("a fault for another command");
    EXPECT_EQ(link.ask(SimLink::read(220)).size(), 6);
    EXPECT_EQ(link.ask(SimLink::read(220)).size(), 6);
    // Once both are used up, 220 answers at its full 7 bytes.
    EXPECT_EQ(link.ask(SimLink::read(220)).size(), 7);
}

// "Answered, then lost": a fault aimed after answered exchanges lets that
// many of its own command's exchanges through (others do not count), and one
// aimed at a window hits only the exchanges inside it.
TEST_F(FaultInjection, AFaultAimedAfterAnsweredExchangesOrWithinAWindowHitsOnlyThere)
{
    SimulatedPositioner& device = open();
    const auto answered = [this](int command) {
        const SimLink::Exchange e = link.transact(SimLink::read(command));
        // Counts as answered only with a reply that echoes the command and is longer than 5 bytes,
        // so a short reply counts as a miss.
        return e.reply.has_value() && replyU8(*e.reply, 0) == command && e.reply->size() > 5;
    };
    struct Case {
        const char* name;
        SimFault fault;
    } kinds[] = { { "no reply", SimFault::NoResponse }, { "a garbled reply", SimFault::CorruptChecksum },
        { "a reply cut short", SimFault::ShortReply }, { "a reply for another command", SimFault::WrongEcho } };
    for (const Case& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // Aim { 2 } lets two 197 exchanges through and then hits the next three; the 202 exchanges
        // in between do not count.
        SimTestHooks::faults(device).inject(kind.fault, 3, 197, 0, SimFaults::Aim { 2 });
        EXPECT_TRUE(answered(202)) << "another command neither hit nor counted";
        EXPECT_TRUE(answered(197)) << "the first let through";
        EXPECT_TRUE(answered(202));
        EXPECT_TRUE(answered(197)) << "the second let through";
        for (int k = 0; k < 3; ++k)
            EXPECT_FALSE(answered(197)) << "hit " << k + 1 << " of 3";
        EXPECT_TRUE(answered(197)) << "answered again once the times are used up";
        // Clearing between kinds keeps one kind from carrying into the next.
        SimTestHooks::faults(device).clear();
    }
    // The same for the Read_Misc exchanges of one variable.
    const QByteArray fullScale = SimLink::write(200, QByteArray("\xEE\xF6\x69", 3));
    const QByteArray supply = SimLink::write(200, QByteArray("\xEE\xF6\x63", 3));
    // Aimed at Misc long 0x69 with one let through, the fault then hits every read of 0x69 until
    // cleared.
    SimTestHooks::faults(device).injectOnMiscLong(SimFault::NoResponse, SimFaults::UntilCleared, 0x69, { 1 });
    EXPECT_TRUE(link.transact(supply).reply.has_value()) << "another long variable does not count";
    EXPECT_TRUE(link.transact(fullScale).reply.has_value());
    EXPECT_FALSE(link.transact(fullScale).reply.has_value());
    EXPECT_FALSE(link.transact(fullScale).reply.has_value());
    SimTestHooks::faults(device).clear();

    // A window of the timer service's time: from 10 s to 20 s from now.
    const qint64 now = clock().elapsedMs();
    // The window is checked against the clock. Advancing 9999 then 1 ms reaches now + 10000 and is
    // hit. Another 9999 ms reaches now + 19999 and is still hit. The next millisecond reaches now
    // + 20000, which is answered, so the window's end is not part of it.
    SimTestHooks::faults(device).inject(
        SimFault::NoResponse, SimFaults::UntilCleared, 197, 0, SimFaults::Aim { 0, now + 10000, now + 20000 });
    EXPECT_TRUE(answered(197)) << "before the window";
    clock().advance(9999);
    EXPECT_TRUE(answered(197)) << "a millisecond before it";
    clock().advance(1);
    EXPECT_FALSE(answered(197)) << "at its start";
    clock().advance(9999);
    EXPECT_FALSE(answered(197)) << "at its last millisecond";
    clock().advance(1);
    EXPECT_TRUE(answered(197)) << "at its end";
}

TEST_F(FaultInjection, AWriteWhoseReplyIsGarbledIsStillTaken)
{
    // A bad checksum or a reply for another command is lost on its way back:
    // the device has taken the write all the same. A reply never sent means
    // the write never arrived.
    const struct {
        const char* name;
        SimFault fault;
        // held is the value of Misc long 0x69 after the write, which starts each case at 6000.
        uint32_t held; // long 0x69 afterwards
    } cases[] = {
        { "corrupted checksum", SimFault::CorruptChecksum, 4500 },
        { "wrong echo", SimFault::WrongEcho, 4500 },
        { "no response", SimFault::NoResponse, 6000 },
    };
    SimulatedPositioner& device = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        device.setMiscLong(0x69, 6000);
        SimTestHooks::faults(device).inject(c.fault, 1, 201);
        // Long 0x69 = 4500; no byte and no word in the record.
        const SimLink::Exchange e
            = link.transact(SimLink::write(201, QByteArray("\xEE\x00\xF6\x00\x00\x69\x00\x00\x11\x94", 10)));
        // A good reply needs the 201 echo and a successful read item; none of the three faults
        // gives one.
        const bool replied = e.reply.has_value() && replyU8(*e.reply, 0) == 201 && Opc::succeeded(e.readItem);
        EXPECT_FALSE(replied) << "no good reply reaches the program";
        // A bad checksum or wrong echo still leaves 4500, because the device took the write. No
        // response leaves 6000, because the write never arrived.
        EXPECT_EQ(device.miscLong(0x69), c.held);
        expectNormal(c.name);
    }
}

TEST_F(FaultInjection, MiscReplyForAnotherAddress)
{
    SimulatedPositioner& device = open();
    SimTestHooks::faults(device).inject(SimFault::MiscOtherAddress);
    const QByteArray request = SimLink::write(200, QByteArray("\x92\xF6\xFE", 3));
    // The fault makes the reply name an address other than 0x92 at byte 4, and it lasts one
    // exchange.
    EXPECT_NE(replyU8(link.ask(request), 4), 0x92);
    EXPECT_EQ(replyU8(link.ask(request), 4), 0x92);
}

TEST_F(FaultInjection, NoResponseToTheMiscReadsOfOneLongVariableOnly)
{
    SimulatedPositioner& device = open();
    // Two lost reads are aimed at Misc long 0x63 only, so neither the 0x69 read nor the 202 read
    // uses one up.
    SimTestHooks::faults(device).injectOnMiscLong(SimFault::NoResponse, 2, 0x63);
    const QByteArray fullScale = SimLink::write(200, QByteArray("\xEE\xF6\x69", 3));
    const QByteArray supply = SimLink::write(200, QByteArray("\xEE\xF6\x63", 3));
    EXPECT_TRUE(link.transact(fullScale).reply.has_value()) << "another long variable";
    EXPECT_FALSE(link.transact(supply).reply.has_value());
    EXPECT_TRUE(link.transact(SimLink::read(202)).reply.has_value()) << "another command";
    EXPECT_FALSE(link.transact(supply).reply.has_value());
    EXPECT_TRUE(link.transact(supply).reply.has_value()) << "the fault is used up";

    // The same for one word variable: the range of port 1.
    SimTestHooks::faults(device).injectOnMiscWord(SimFault::NoResponse, 1, 0x61);
    const QByteArray zero = SimLink::write(200, QByteArray("\xEE\x5F\xFE", 3));
    const QByteArray range = SimLink::write(200, QByteArray("\xEE\x61\xFE", 3));
    EXPECT_TRUE(link.transact(zero).reply.has_value()) << "another word variable";
    EXPECT_TRUE(link.transact(SimLink::write(200, QByteArray("\xEE\xF6\x61", 3))).reply.has_value())
        << "the long variable at the same address";
    EXPECT_FALSE(link.transact(range).reply.has_value());
    EXPECT_TRUE(link.transact(range).reply.has_value()) << "the fault is used up";

    // The same for one byte variable: the software switches.
    SimTestHooks::faults(device).injectOnMiscByte(SimFault::NoResponse, 1, 0x38);
    const QByteArray software = SimLink::write(200, QByteArray("\x38\xF6\xFE", 3));
    EXPECT_TRUE(link.transact(SimLink::write(200, QByteArray("\x37\xF6\xFE", 3))).reply.has_value())
        << "another byte variable";
    EXPECT_TRUE(link.transact(SimLink::write(200, QByteArray("\xEE\x38\xFE", 3))).reply.has_value())
        << "the word variable at the same address";
    EXPECT_FALSE(link.transact(software).reply.has_value());
    EXPECT_TRUE(link.transact(software).reply.has_value()) << "the fault is used up";

    // The same for writes of one long variable, which are not taken.
    SimTestHooks::faults(device).injectOnMiscLongWrite(SimFault::NoResponse, 1, 0x69);
    // Builds a long write of 10 data bytes: five fixed bytes, the address, then the value high
    // byte first through shifts of 24, 16, 8 and 0; 4500 gives 00 00 11 94.
    const auto writeLong = [](uint8_t address, uint32_t value) {
        QByteArray data("\xEE\x00\xF6\x00\x00", 5);
        data.append(char(address));
        for (int shift = 24; shift >= 0; shift -= 8)
            data.append(char((value >> shift) & 0xFF));
        return SimLink::write(201, data);
    };
    EXPECT_TRUE(link.transact(fullScale).reply.has_value()) << "a read of it";
    EXPECT_TRUE(link.transact(writeLong(0x63, 4000)).reply.has_value()) << "another long variable";
    EXPECT_FALSE(link.transact(writeLong(0x69, 4500)).reply.has_value());
    // The lost write was never taken, so 0x69 keeps 6000, the value it had when opened.
    EXPECT_EQ(device.miscLong(0x69), 6000u) << "not taken";
    EXPECT_TRUE(link.transact(writeLong(0x69, 4500)).reply.has_value()) << "the fault is used up";
    EXPECT_EQ(device.miscLong(0x69), 4500u);
}

// Every way a read goes unanswered can be put on the reads of one Misc
// variable, leaving the reads of the others answered.
TEST_F(FaultInjection, EachUnansweredKindHitsTheMiscReadsOfOneVariableOnly)
{
    const QByteArray boards = SimLink::write(200, QByteArray("\x82\xF6\xFE", 3));
    const QByteArray other = SimLink::write(200, QByteArray("\x28\xF6\xFE", 3));
    const struct {
        const char* name;
        SimFault fault;
        // When replied is false, echo, size and address are not checked. An address of -1 skips
        // only the address check, because a 5-byte reply has nothing at byte 4.
        bool replied; // a frame comes back (the program then judges it)
        int echo; // its command byte
        int size;
        int address; // the byte variable it names
    } cases[] = {
        { "no response", SimFault::NoResponse, false, 0, 0, 0 },
        { "corrupted checksum", SimFault::CorruptChecksum, false, 0, 0, 0 },
        { "wrong echo", SimFault::WrongEcho, true, 201, 14, 0x82 },
        { "short reply", SimFault::ShortReply, true, 200, 5, -1 },
        { "another variable", SimFault::MiscOtherAddress, true, 200, 14, 0x83 },
    };
    SimulatedPositioner& device = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fault waits for byte variable 0x82; the read of 0x28 must still come back whole, at
        // 14 bytes.
        SimTestHooks::faults(device).injectOnMiscByte(c.fault, 1, 0x82);
        const SimLink::Exchange unaffected = link.transact(other);
        ASSERT_TRUE(unaffected.reply.has_value());
        EXPECT_EQ(unaffected.reply->size(), 14);
        EXPECT_EQ(replyU8(*unaffected.reply, 4), 0x28);
        const SimLink::Exchange hit = link.transact(boards);
        // A bad checksum makes the read item fail, so it counts as no reply even though bytes came
        // back.
        EXPECT_EQ(hit.reply.has_value() && Opc::succeeded(hit.readItem), c.replied);
        if (c.replied && hit.reply) {
            EXPECT_EQ(replyU8(*hit.reply, 0), c.echo);
            EXPECT_EQ(hit.reply->size(), c.size);
            if (c.address >= 0)
                EXPECT_EQ(replyU8(*hit.reply, 4), c.address);
        }
        const QByteArray again = link.ask(boards);
        // The next read of 0x82 is whole again, so each fault lasted one exchange.
        ASSERT_EQ(again.size(), 14) << "the fault is used up";
        EXPECT_EQ(replyU8(again, 0), 200);
        EXPECT_EQ(replyU8(again, 4), 0x82);
    }
}

// Every way a write goes unanswered can be put on the writes of one Misc word
// variable, leaving the writes of the others answered. A device that heard
// the write takes it whatever became of its reply; a lost one never reached it.
TEST_F(FaultInjection, EachUnansweredKindHitsTheMiscWritesOfOneWordOnly)
{
    // Builds a word write of 10 data bytes: two fixed bytes, the address, the value high byte
    // first, then five filler bytes.
    const auto writeWord = [](uint8_t address, uint16_t value) {
        QByteArray data("\xEE\x00", 2);
        data.append(char(address)).append(char(value >> 8)).append(char(value & 0xFF));
        data.append(QByteArray("\xFE\x00\x00\x00\x00", 5));
        return SimLink::write(201, data);
    };
    const struct {
        const char* name;
        SimFault fault;
        bool replied; // a frame comes back (the program then judges it)
        int echo; // its command byte
        int size;
        // Only a lost request leaves 0x65 at 20000. A reply that is garbled, wrong or cut short
        // still means the device took 21000.
        uint16_t held; // word 0x65 after the write of 21000
    } cases[] = {
        { "no response", SimFault::NoResponse, false, 0, 0, 20000 },
        { "corrupted checksum", SimFault::CorruptChecksum, false, 0, 0, 21000 },
        { "wrong echo", SimFault::WrongEcho, true, 202, 14, 21000 },
        { "short reply", SimFault::ShortReply, true, 201, 5, 21000 },
    };
    SimulatedPositioner& device = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        device.setMiscWord(0x65, 20000);
        SimTestHooks::faults(device).injectOnMiscWordWrite(c.fault, 1, 0x65);
        // A read of 0x65 and a write to word 0x64 do not use up the fault aimed at writes of 0x65.
        EXPECT_EQ(link.ask(SimLink::write(200, QByteArray("\xEE\x65\xFE", 3))).size(), 14) << "a read of it";
        const QByteArray other = link.ask(writeWord(0x64, 3000));
        ASSERT_EQ(other.size(), 14) << "another word variable";
        EXPECT_EQ(replyU8(other, 0), 201);
        const SimLink::Exchange hit = link.transact(writeWord(0x65, 21000));
        EXPECT_EQ(hit.reply.has_value() && Opc::succeeded(hit.readItem), c.replied);
        if (c.replied && hit.reply) {
            EXPECT_EQ(replyU8(*hit.reply, 0), c.echo);
            EXPECT_EQ(hit.reply->size(), c.size);
        }
        EXPECT_EQ(device.miscWord(0x65), c.held);
        const QByteArray again = link.ask(writeWord(0x65, 22000));
        ASSERT_EQ(again.size(), 14) << "the fault is used up";
        EXPECT_EQ(replyU8(again, 0), 201);
        // The follow-up write of 22000 is answered and taken, so the fault is gone.
        EXPECT_EQ(device.miscWord(0x65), 22000);
    }
}

// Another master moves what the device holds; the snapshot of its settings
// sees each change, and sees nothing when only reads went by.
TEST_F(FaultInjection, SettingsSnapshotSeesWritesAndAnotherMastersChangesButNotReads)
{
    SimulatedPositioner& device = open();
    const QByteArray before = device.settingsSnapshot();
    for (uint8_t command : { 195, 197, 202, 220, 224 })
        link.ask(SimLink::read(command));
    clock().advance(2000);
    // Five reads and 2 s of simulated time leave the snapshot byte for byte the same.
    EXPECT_EQ(device.settingsSnapshot(), before);

    link.ask(SimLink::write(196, QByteArray("\x10\x00\x0F\x00\x0E\x00", 6)));
    EXPECT_NE(device.settingsSnapshot(), before) << "a write";

    const QByteArray written = device.settingsSnapshot();
    const double position = device.valve().positionPercent();
    const QByteArray units = link.ask(SimLink::read(220));
    const QByteArray supply = link.ask(SimLink::read(195));
    const QByteArray calibration = link.ask(SimLink::read(224));
    // Every value saved just above is compared again once another master has changed the device.
    device.changeEverythingFromAnotherMaster();
    EXPECT_NE(device.settingsSnapshot(), written);
    EXPECT_EQ(link.ask(SimLink::read(220)).mid(4), QByteArray("\x31\x21\x07", 3));
    EXPECT_NE(link.ask(SimLink::read(220)), units);
    EXPECT_NE(link.ask(SimLink::read(195)).mid(12, 6), supply.mid(12, 6));
    EXPECT_EQ(link.ask(SimLink::read(224)).mid(5, 14), QByteArray("11/29/2030 QRS"));
    clock().advance(5000);
    // Within 5 s of the other master's change, the valve position falls by more than 10 points.
    EXPECT_LT(device.valve().positionPercent(), position - 10.0) << "the loop command moved the valve";
}

// The every-page table catches a page that shows a setting as it was only
// where another master moved it: each limit word and count the health pages
// show reads back changed.
TEST_F(FaultInjection, AnotherMasterMovesEveryLimitWordAndCountTheHealthPagesShow)
{
    SimulatedPositioner& device = open();
    // Each entry gives a command, the offset of a field within the reply's data, and its size in
    // bytes; the reply's data starts at byte 4.
    const struct {
        uint8_t command;
        int at; // in the reply's data
        int size;
    } moved[] = {
        { 173, 4, 4 }, { 173, 8, 4 }, { 173, 16, 2 }, { 173, 22, 4 }, { 173, 26, 4 }, // travel and cycle alerts
        { 177, 2, 2 }, { 177, 4, 2 }, // actuation ratio
        { 187, 2, 2 }, { 187, 4, 2 }, // stick limits
        { 189, 2, 2 }, { 189, 4, 2 }, // leak limits
        { 179, 4, 4 }, { 179, 8, 4 }, { 179, 18, 4 }, { 179, 22, 4 }, // pilot relay alerts
        { 195, 8, 2 }, { 195, 10, 2 }, { 195, 12, 2 }, // supply limits
        { 197, 4, 2 }, { 197, 6, 2 }, { 197, 8, 2 }, { 197, 10, 2 }, // friction limits
        { 173, 0, 4 }, { 173, 18, 4 }, // the valve's travel and cycle counts
        { 179, 0, 4 }, { 179, 14, 4 }, // the pilot relay's cycle and travel counts
    };
    std::map<uint8_t, QByteArray> before;
    // Every command is read once before and once after the change, and the map keeps one reply per
    // command.
    for (const auto& m : moved)
        before[m.command] = link.ask(SimLink::read(m.command));
    device.changeEverythingFromAnotherMaster();
    std::map<uint8_t, QByteArray> after;
    for (const auto& m : moved)
        after[m.command] = link.ask(SimLink::read(m.command));
    for (const auto& m : moved) {
        SCOPED_TRACE(std::to_string(m.command) + " at " + std::to_string(m.at));
        // The reply must reach past the field before it is compared, so a short reply fails here
        // instead of comparing empty slices.
        ASSERT_GE(after[m.command].size(), 4 + m.at + m.size);
        EXPECT_NE(after[m.command].mid(4 + m.at, m.size), before[m.command].mid(4 + m.at, m.size));
    }
}

TEST_F(FaultInjection, SilentDeviceFromTheNthTransactionUntilItComesBack)
{
    SimulatedPositioner& device = open();
    // goSilent(3) lets two exchanges through and silences the device from the third until
    // comeBack.
    SimTestHooks::faults(device).goSilent(3);
    EXPECT_TRUE(link.transact(SimLink::read(202)).reply.has_value());
    EXPECT_TRUE(link.transact(SimLink::read(202)).reply.has_value());
    for (int i = 0; i < 4; ++i) {
        const SimLink::Exchange e = link.transact(SimLink::read(202));
        // While silent, the read call succeeds and only the read item fails.
        EXPECT_TRUE(Opc::succeeded(e.readCall));
        EXPECT_TRUE(Opc::failed(e.readItem));
    }
    // A silent device still hears what is sent.
    EXPECT_TRUE(device.requests().back().reply.isEmpty());
    SimTestHooks::faults(device).comeBack();
    expectNormal("coming back");
}

TEST_F(FaultInjection, ScriptedRepliesAndRecordedRequests)
{
    SimulatedPositioner& device = open();
    device.clearRequests();
    // The scripted bytes are returned as they are for the next 220 read only.
    SimTestHooks::scriptReply(device, 220, QByteArray::fromHex("2005000031210A"));
    EXPECT_EQ(link.ask(SimLink::read(220)).toHex(), QByteArray("2005000031210a"));
    clock().advance(250);
    link.ask(SimLink::write(221, QByteArray("\x39\x20\x06", 3)));
    ASSERT_EQ(device.requests().size(), 2u);
    // A read is recorded as the command byte alone. A write is recorded as command, data length
    // and data: 0xdd is 221 and 03 counts the three data bytes.
    EXPECT_EQ(device.requests()[0].bytes, QByteArray(1, char(220)));
    EXPECT_EQ(device.requests()[1].bytes.toHex(), QByteArray("dd03392006"));
    EXPECT_EQ(device.requests()[1].timeMs - device.requests()[0].timeMs, 250);
    EXPECT_EQ(device.requestsFor(221).size(), 1u);
    // After the one scripted reply, 220 answers from the device again, and byte 6 holds the 6 just
    // written through 221.
    EXPECT_EQ(replyU8(link.ask(SimLink::read(220)), 6), 6);
}

TEST_F(FaultInjection, RequestRecordStaysBoundedOnALongRun)
{
    SimulatedPositioner& device = open();
    // Calls respond directly MaxRecordedRequests + 11 times, bypassing the link.
    for (size_t i = 0; i <= SimulatedPositioner::MaxRecordedRequests + 10; ++i)
        device.respond(202, {});
    EXPECT_LE(device.requests().size(), SimulatedPositioner::MaxRecordedRequests);
    // The record is trimmed to at most the maximum and at least half of it, and the newest request
    // stays last.
    EXPECT_GE(device.requests().size(), SimulatedPositioner::MaxRecordedRequests / 2);
    EXPECT_EQ(device.requests().back().command, 202);
}

} // namespace
