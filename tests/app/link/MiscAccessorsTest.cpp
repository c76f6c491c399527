/*
 * Checks the Misc accessors of the link against a fake device that answers Read_Misc (200) from
 * three maps of byte, word and long values, and echoes Write_Misc (201). Each read lays one
 * address into a three-slot request, and the test checks both the request written and the value
 * returned, its scaling and the flags it stores. Further tests feed replies that fail in set ways
 * and check that a read gives none and clears what it stores. Writes must lay the whole ten-byte
 * record and be taken only from a whole matching echo.
 */
#include "LinkTest.h"

#include <functional>

namespace
{

// The fake device keeps Misc variables and answers Read_Misc for the
// addresses asked for, as a positioner does.
class MiscAccessors_ : public LinkTest
{
protected:
    // Opens the link first, so every test starts with a connected link and with no reply from the
    // open left in data.Reply.
    void SetUp() override
    {
        LinkTest::SetUp();
        open();
        data.Reply = QByteArray();
        server->responder = [this](const QByteArray& request) {
            // A write is answered with the record it laid, as the device
            // answers with what it took.
            if (uint8_t(request[0]) == 201)
                return reply(201, request.mid(2));
            // Any command other than 200 or 201 is answered with no data.
            if (uint8_t(request[0]) != 200)
                return reply(uint8_t(request[0]), QByteArray());
            // The request lays a byte address, a word address and a long address, in that order.
            const uint8_t b = request[2], w = request[3], l = request[4];
            // An address not set in a map answers 0, since std::map::operator[] inserts a zero
            // value.
            const uint16_t word = words[w];
            const uint32_t lng = longs[l];
            // Laid as byte address, byte, word address, word high and low, long address, then the
            // long's four bytes from the most significant.
            return reply(200,
                { b, bytesOf[b], w, word >> 8, word & 0xFF, l, int(lng >> 24), int(lng >> 16) & 0xFF,
                    int(lng >> 8) & 0xFF, int(lng & 0xFF) });
        };
    }
    std::map<uint8_t, int> bytesOf;
    std::map<uint8_t, uint16_t> words;
    std::map<uint8_t, uint32_t> longs;
};

} // namespace

TEST_F(MiscAccessors_, ReadsLayOneSlotAndReturnTheValue)
{
    bytesOf[0x92] = 0x21;
    EXPECT_EQ(link.misc().ReadMiscByte92(), std::optional<uint8_t>(0x21));
    // The byte read puts 0x92 in the first slot, and the other two slots keep the values shown in
    // the expected bytes.
    EXPECT_EQ(server->written.back(), bytes({ 200, 3, 0x92, 246, 254 }));

    words[0x01] = 1234;
    ASSERT_TRUE(link.misc().ReadMiscWord01());
    // The word is scaled by 0.01, so 1234 reads as 12.34.
    EXPECT_FLOAT_EQ(*link.misc().ReadMiscWord01(), 12.34f);
    EXPECT_EQ(server->written.back(), bytes({ 200, 3, 238, 0x01, 254 }));

    words[0x61] = 0xFFFE;
    EXPECT_EQ(link.misc().ReadMiscWord61(), std::optional<uint16_t>(0xFFFE)) << "words come as they are, unsigned";
    words[0x57] = 0;
    EXPECT_EQ(link.misc().ReadMiscWord57(), std::optional<uint16_t>(0)) << "an answered 0 is a value";

    longs[0x69] = 0xFFFFFFFF;
    const std::optional<float> fullScale = link.misc().ReadMiscLong69();
    ASSERT_TRUE(fullScale);
    // 0xFFFFFFFF times 0.01 is about 4.29e7; a signed read would give -1, and so -0.01.
    EXPECT_GT(*fullScale, 4.0e7f) << "the long is unsigned";
    ASSERT_TRUE(data.MiscLong69Value);
    EXPECT_FLOAT_EQ(*data.MiscLong69Value, float(0xFFFFFFFFu * 0.01));
    longs[0x63] = 6000;
    // 6000 times 0.01 gives 60.0, and the request puts 0x63 in the long slot.
    EXPECT_EQ(link.misc().ReadMiscLong63(), std::optional<float>(60.0f));
    EXPECT_EQ(server->written.back(), bytes({ 200, 3, 238, 246, 0x63 }));
}

TEST_F(MiscAccessors_, Word11IsRoundedToTheNearestWhole)
{
    // Hundredths rounded half up: 149 gives 1.49, so 1; 151 gives 2; 49 gives 0; 50 gives 1.
    const std::pair<uint16_t, int> cases[] = { { 149, 1 }, { 151, 2 }, { 49, 0 }, { 50, 1 }, { 0, 0 } };
    for (const auto& [word, expected] : cases) {
        words[0x11] = word;
        EXPECT_EQ(link.misc().ReadMiscWord11(), std::optional<int>(expected)) << word;
    }
}

TEST_F(MiscAccessors_, FlagAccessorsStoreTheirBit)
{
    // Nothing is taken for fitted or configured before the device says so.
    EXPECT_FALSE(data.PressureSensorFlag);
    // The configuration bit is unset before any read, like the pressure sensor flag above.
    EXPECT_FALSE(data.Config28Bit5);
    EXPECT_FALSE(data.MiscLong69Value);
    // 0x02 has bit 0 clear, so the flag reads 0; 0x20 has bit 5 set, so that bit reads 1.
    bytesOf[0x82] = 0x02;
    bytesOf[0x28] = 0x20;
    EXPECT_EQ(link.misc().ReadMiscByte82Bit0(), std::optional<uint8_t>(0));
    EXPECT_EQ(data.PressureSensorFlag, std::optional<uint8_t>(0));
    EXPECT_EQ(link.misc().ReadMiscByte28Bit5(), std::optional<uint8_t>(1));
    EXPECT_EQ(data.Config28Bit5, std::optional<uint8_t>(1));
}

TEST_F(MiscAccessors_, AReadTheDeviceDidNotAnswerForThatVariableGivesNoneNotTheValueOfTheReadBefore)
{
    // Each read is first answered, so that a value of the read before is
    // there to be (wrongly) given back; then its reply fails one way.
    bytesOf[0x82] = 0x01;
    bytesOf[0x28] = 0x20;
    words[0x55] = 6400;
    longs[0x69] = 15000;
    const struct {
        const char* name;
        // A reply of 0x28 where 0x82 was asked for stands for another variable in the same slot.
        std::optional<QByteArray> byteReply; // for a read of byte 0x82
        // Another variable here is the word 0x56 instead of 0x55.
        std::optional<QByteArray> wordReply; // for a read of word 0x55
        // Another variable here is the long 0x63 instead of 0x69.
        std::optional<QByteArray> longReply; // for a read of long 0x69
    } cases[] = {
        { "no reply", std::nullopt, std::nullopt, std::nullopt },
        { "a reply for another variable", reply(200, { 0x28, 0x20, 246, 0, 0, 254, 0, 0, 0, 0 }),
            reply(200, { 238, 0, 0x56, 0x7D, 0x00, 254, 0, 0, 0, 0 }),
            reply(200, { 238, 0, 246, 0, 0, 0x63, 0, 0, 0x17, 0x70 }) },
        { "a reply for the variable cut short", reply(200, { 0x82, 0x01, 246, 0 }), reply(200, { 238, 0, 0x55, 0x19 }),
            reply(200, { 238, 0, 246, 0, 0, 0x69, 0, 0 }) },
        { "another command's reply", reply(202, { 0x82, 0x01, 246, 0, 0, 254, 0, 0, 0, 0 }),
            reply(202, { 238, 0, 0x55, 0x19, 0x00, 254, 0, 0, 0, 0 }),
            reply(202, { 238, 0, 246, 0, 0, 0x69, 0, 0, 0x3A, 0x98 }) },
        { "an empty reply", QByteArray(), QByteArray(), QByteArray() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // These four reads go to the responder, because the queue is empty, and they store the
        // values that a failed read must not give back.
        ASSERT_EQ(link.misc().ReadMiscByte82Bit0(), std::optional<uint8_t>(1));
        ASSERT_EQ(link.misc().ReadMiscByte28Bit5(), std::optional<uint8_t>(1));
        ASSERT_EQ(link.misc().ReadMiscWord55(), std::optional<uint16_t>(6400));
        ASSERT_EQ(link.misc().ReadMiscLong69(), std::optional<float>(150.0f));

        // Queued for the one read that follows; the responder answers again only once the queue is
        // empty.
        server->replies.push_back(c.byteReply);
        EXPECT_EQ(link.misc().ReadMiscByte82Bit0(), std::nullopt);
        EXPECT_FALSE(data.PressureSensorFlag) << "the device did not say: no flag";
        // A failed read of byte 0x82 clears only its own flag.
        EXPECT_EQ(data.Config28Bit5, std::optional<uint8_t>(1)) << "a flag not asked for stays";
        server->replies.push_back(c.byteReply);
        // The same failing reply is queued a second time, because the previous read consumed the
        // first one.
        EXPECT_EQ(link.misc().ReadMiscByte82(), std::nullopt);
        server->replies.push_back(c.wordReply);
        EXPECT_EQ(link.misc().ReadMiscWord55(), std::nullopt);
        server->replies.push_back(c.longReply);
        EXPECT_EQ(link.misc().ReadMiscLong69(), std::nullopt);
        EXPECT_FALSE(data.MiscLong69Value) << "nor does a failed read leave the full scale before";
        // Checks that each read sent exactly one request and took its queued reply.
        ASSERT_TRUE(server->replies.empty());
    }
}

TEST_F(MiscAccessors_, WritesLayTheWholeRecordWithOneSlotSet)
{
    // The record lays byte address and value, word address and two bytes, long address and four
    // bytes; the unused slots keep their fixed addresses and zeros.
    EXPECT_TRUE(link.misc().WriteMiscWord64(0x1234));
    EXPECT_EQ(server->written.back(), bytes({ 201, 10, 238, 0, 0x64, 0x12, 0x34, 254, 0, 0, 0, 0 }));

    (void)link.misc().WriteMiscLong69(0x01020304);
    // 0x01020304 goes out most significant byte first.
    EXPECT_EQ(server->written.back(), bytes({ 201, 10, 238, 0, 246, 0, 0, 0x69, 1, 2, 3, 4 }));
    (void)link.misc().WriteMiscWord66(7);
    EXPECT_EQ(server->written.back(), bytes({ 201, 10, 238, 0, 0x66, 0, 7, 254, 0, 0, 0, 0 }))
        << "a word write after a long write never repeats the long";
    (void)link.misc().WriteMiscByte28(0x22);
    // A byte write fills the first two bytes of the record, and the word and long slots stay at
    // their fixed contents.
    EXPECT_EQ(server->written.back(), bytes({ 201, 10, 0x28, 0x22, 246, 0, 0, 254, 0, 0, 0, 0 }));
}

TEST_F(MiscAccessors_, AWriteIsTakenOnlyFromAWholeReplyCarryingTheVariableAndValueWritten)
{
    using Write = std::function<bool(MiscAccessors&)>;
    const struct {
        const char* name;
        Write write;
        // The request's byte count of 10 covers exactly these bytes.
        QByteArray record; // the ten data bytes the write lays
        int slot; // where the written slot begins in the record
        int slotSize;
    } writes[] = {
        { "WriteMiscByte28", [](MiscAccessors& m) { return m.WriteMiscByte28(0x22); },
            bytes({ 0x28, 0x22, 246, 0, 0, 254, 0, 0, 0, 0 }), 0, 2 },
        { "WriteMiscByte", [](MiscAccessors& m) { return m.WriteMiscByte(0x92, 0x05); },
            bytes({ 0x92, 0x05, 246, 0, 0, 254, 0, 0, 0, 0 }), 0, 2 },
        { "WriteMiscWord64", [](MiscAccessors& m) { return m.WriteMiscWord64(0x1234); },
            bytes({ 238, 0, 0x64, 0x12, 0x34, 254, 0, 0, 0, 0 }), 2, 3 },
        { "WriteMiscWord65", [](MiscAccessors& m) { return m.WriteMiscWord65(21000); },
            bytes({ 238, 0, 0x65, 0x52, 0x08, 254, 0, 0, 0, 0 }), 2, 3 },
        { "WriteMiscWord66", [](MiscAccessors& m) { return m.WriteMiscWord66(7); },
            bytes({ 238, 0, 0x66, 0, 7, 254, 0, 0, 0, 0 }), 2, 3 },
        { "WriteMiscWord", [](MiscAccessors& m) { return m.WriteMiscWord(0x8E, 0xFFFE); },
            bytes({ 238, 0, 0x8E, 0xFF, 0xFE, 254, 0, 0, 0, 0 }), 2, 3 },
        { "WriteMiscLong63", [](MiscAccessors& m) { return m.WriteMiscLong63(6000); },
            bytes({ 238, 0, 246, 0, 0, 0x63, 0, 0, 0x17, 0x70 }), 5, 5 },
        { "WriteMiscLong69", [](MiscAccessors& m) { return m.WriteMiscLong69(0x01020304); },
            bytes({ 238, 0, 246, 0, 0, 0x69, 1, 2, 3, 4 }), 5, 5 },
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.name);
        // The slot's address, then its value's last byte, changed.
        QByteArray otherVariable = w.record;
        // Incrementing the slot's first byte puts another address in it.
        otherVariable[w.slot] = char(uint8_t(w.record[w.slot]) + 1);
        QByteArray otherValue = w.record;
        // Flipping the low bit of the slot's last byte changes only the value.
        otherValue[w.slot + w.slotSize - 1] = char(uint8_t(w.record[w.slot + w.slotSize - 1]) ^ 0x01);
        // A reply whose byte count promises the whole record but which stops
        // just after the slot's address.
        QByteArray cutAfterAddress = reply(201, w.record).left(4 + w.slot + 1);
        // For WriteMiscWord64 this is left(8), which drops only the value's low byte 0x34.
        QByteArray cutBeforeLastByte = reply(201, w.record).left(4 + w.slot + w.slotSize - 1);
        const struct {
            const char* name;
            std::optional<QByteArray> reply;
            bool taken;
        } replies[] = {
            { "the record echoed", reply(201, w.record), true },
            { "no reply", std::nullopt, false },
            { "an empty reply", QByteArray(), false },
            { "cut after the variable", cutAfterAddress, false },
            { "cut before the value's last byte", cutBeforeLastByte, false },
            { "another variable in the slot", reply(201, otherVariable), false },
            { "another value in the slot", reply(201, otherValue), false },
            { "another command's reply", reply(200, w.record), false },
        };
        for (const auto& r : replies) {
            SCOPED_TRACE(r.name);
            // One reply is queued per write, and it is consumed by that write.
            server->replies.push_back(r.reply);
            EXPECT_EQ(w.write(link.misc()), r.taken);
            // The request is the same whatever reply follows, so a rejected echo never changes
            // what was laid.
            EXPECT_EQ(server->written.back(), QByteArray(bytes({ 201, 10 })) + w.record);
            ASSERT_TRUE(server->replies.empty());
        }
    }
}
