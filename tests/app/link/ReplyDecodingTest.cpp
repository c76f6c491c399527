/*
 * Checks how the link's parser decodes replies put straight into data.Reply, command by command. A
 * reply counts only if it echoes the command and holds every byte its byte count announces.
 * Otherwise the parser decodes nothing, clears the group its last whole reply gave, marks the
 * command unanswered, logs the failure and raises the failure count. The tests build replies with
 * the shared reply helper and with local big-endian and packed-ASCII packers, then check the
 * decoded fields, the dashboard hook and the log.
 */
#include "LinkTest.h"
#include "ReplyBytes.h"
#include "GivenStatus.h"

#include <bit>
#include <functional>

namespace
{

class ReplyDecoding : public LinkTest
{
protected:
    // Goes through the same entry point the link uses, ParseReply with the command it expects.
    bool parse(int command, const QByteArray& bytes)
    {
        data.Reply = bytes;
        return link.parser().ParseReply(command);
    }
    // Most significant byte first; for example 0x1234 gives {0x12, 0x34}.
    static QByteArray be16(int v) { return bytes({ (v >> 8) & 0xFF, v & 0xFF }); }
    static QByteArray be32(uint32_t v) { return be16(int(v >> 16)) + be16(int(v & 0xFFFF)); }
    // Lays the float's IEEE bits big-endian, so the decoder must rebuild the float from the bits
    // and not from an integer value.
    static QByteArray beFloat(float f) { return be32(std::bit_cast<uint32_t>(f)); }

    // Packs 4 characters per 3 bytes, the HART way, independently of the decoder.
    static QByteArray packAscii(const QByteArray& text)
    {
        QByteArray out;
        // Only whole groups of four characters are packed; any trailing one to three characters
        // are dropped.
        for (int i = 0; i + 4 <= text.size(); i += 4) {
            uint32_t bits = 0;
            for (int k = 0; k < 4; ++k)
                bits = (bits << 6) | (uint8_t(text[i + k]) & 0x3F);
            // The 24 bits go out as three bytes, the high byte first.
            out.append(char(bits >> 16)).append(char(bits >> 8)).append(char(bits));
        }
        return out;
    }
};

struct UnitsCase {
    // The unit codes as the reply lays them, in reply order.
    int travel, temperature, pressure;
    // The texts each code must give; pressureText is a separate spelling of the pressure unit.
    const char16_t *travelLabel, *temperatureLabel, *pressureLabel, *pressureText, *flowLabel;
};

} // namespace

TEST_F(ReplyDecoding, ReadUnitsSetsTheUnitLabelsOfEachCode)
{
    const UnitsCase cases[] = {
        { 49, 33, 7, u"mm", u"degF", u"bar", u"bar", u"slm" },
        { 47, 32, 6, u"in.", u"degC", u"psi", u"psi", u"scfm" },
        { 143, 33, 10, u"deg", u"degF", u"Kg/cm\u00B2", u"Kg/sq.cm", u"slm" },
        { 57, 32, 12, u"%", u"degC", u"kPa", u"kPa", u"slm" },
        { 200, 32, 57, u"in.", u"degC", u"Percent", u"Percent", u"scfm" },
    };
    for (const UnitsCase& c : cases) {
        SCOPED_TRACE(c.pressure);
        // The reply carries the travel, temperature and pressure codes in that order.
        EXPECT_TRUE(parse(220, reply(220, { c.travel, c.temperature, c.pressure })));
        EXPECT_EQ(data.Units.value().TravelUnitLabel, QString::fromUtf16(c.travelLabel));
        EXPECT_EQ(data.Units.value().TemperatureUnitLabel, QString::fromUtf16(c.temperatureLabel));
        EXPECT_EQ(data.Units.value().PressureUnitLabel, QString::fromUtf16(c.pressureLabel));
        EXPECT_EQ(data.Units.value().PressureUnitText, QString::fromUtf16(c.pressureText));
        EXPECT_EQ(data.Units.value().FlowUnitLabel, QString::fromUtf16(c.flowLabel));
    }
}

// The texts name the codes of this reply only: an unknown code names no
// unit, not the one an earlier reply named.
TEST_F(ReplyDecoding, UnknownPressureAndTemperatureCodesNameNoUnitWhileUnknownTravelCodeGivesInches)
{
    // A reply with known codes comes first, so any label left over from it would show in the
    // checks below.
    parse(220, reply(220, { 49, 33, 7 }));
    parse(220, reply(220, { 12, 40, 8 }));
    ASSERT_TRUE(data.Units);
    // The raw code is kept even when it names no unit.
    EXPECT_EQ(data.Units->PressureUnit, 8);
    EXPECT_EQ(data.Units->PressureUnitLabel, "");
    EXPECT_EQ(data.Units->PressureUnitText, "");
    EXPECT_EQ(data.Units->FlowUnitLabel, "");
    EXPECT_EQ(data.Units->TemperatureUnitLabel, "");
    EXPECT_EQ(data.Units->TravelUnitLabel, "in.");
}

TEST_F(ReplyDecoding, MismatchedEchoIsCountedAndLoggedAndNotDecoded)
{
    data.FailureCount = 2;
    // The echo 221 does not match the expected 220, so the failure count goes from 2 to 3 and the
    // log shows the new count.
    EXPECT_FALSE(parse(220, reply(221, { 49, 33, 7 })));
    EXPECT_EQ(data.FailureCount, 3);
    EXPECT_FALSE(data.Units) << "another command's words are none of this one's";
    EXPECT_FALSE(data.Answered(220));
    EXPECT_EQ(logTexts(), QStringList { "reply count :3" });

    EXPECT_TRUE(parse(220, reply(220, { 47, 33, 7 })));
    // A whole reply that echoes its command clears the failure count.
    EXPECT_EQ(data.FailureCount, 0);
}

TEST_F(ReplyDecoding, StatusReplyIsDecodedByPositionAndPushedToTheDashboard)
{
    int pushes = 0;
    link.parser().setStatusHook([&] { ++pushes; });
    // Laid as control mode, five words, two bytes the test does not check, the float temperature
    // and the active status byte.
    const QByteArray status = bytes({ 64 }) + be16(0x1234) + be16(5000) + be16(4000) + be16(4990) + be16(0xFF38)
        + bytes({ 0xAA, 0xBB }) + beFloat(23.5f) + bytes({ 44 });
    EXPECT_TRUE(parse(202, reply(202, status)));
    EXPECT_EQ(data.Status->ControlMode, 64);
    EXPECT_EQ(data.Status->DigitalCommand, 0x1234);
    EXPECT_EQ(data.Status->Command, 5000);
    EXPECT_EQ(data.Status->AnalogCommand, 4000);
    EXPECT_EQ(data.Status->Position, 4990);
    // The deviation word is signed: 0xFF38 is -200.
    EXPECT_EQ(data.Status->Deviation, -200);
    EXPECT_FLOAT_EQ(data.Status->Temperature, 23.5f);
    EXPECT_EQ(data.Status->ActiveStatus, 44);
    EXPECT_EQ(pushes, 1);

    parse(203, reply(203, status));
    parse(220, reply(220, { 49, 33, 7 }));
    // Replies to 202 and 203 call the hook, and 220 does not.
    EXPECT_EQ(pushes, 2) << "203 pushes too, other replies do not";
}

TEST_F(ReplyDecoding, AReplyCutShortOrOfAnotherCommandDecodesNothingAndLeavesNoStatus)
{
    int pushes = 0;
    bool statusSeenByHook = false;
    link.parser().setStatusHook([&] {
        ++pushes;
        statusSeenByHook = data.Status.has_value();
    });
    // A byte count of 20 covers the two status bytes plus 18 data bytes: one byte, six words, a
    // float and one byte.
    const QByteArray whole = bytes({ 202, 20, 0, 0, 64 }) + be16(1) + be16(2) + be16(3) + be16(4) + be16(uint16_t(-9))
        + be16(0) + beFloat(23.5f) + bytes({ 44 });
    ASSERT_TRUE(parse(202, whole));
    // The whole reply fires the hook once, and it is the reference state each case is restored to.
    ASSERT_EQ(pushes, 1);
    ASSERT_TRUE(data.Answered(202));

    struct Case {
        const char* name;
        QByteArray reply;
        QString logged;
    };
    const Case cases[] = {
        // Ends inside Deviation: byte 13 is there, byte 14 is not.
        { "cut inside the deviation", bytes({ 202, 11, 0, 0, 0 }) + be16(7) + be16(7) + be16(7) + be16(7) + bytes({ 9 }),
            QStringLiteral("short reply 202 14") },
        { "cut before the active status", whole.left(whole.size() - 1), QStringLiteral("short reply 202 21") },
        { "the echo of another command", bytes({ 203 }) + whole.mid(1), QStringLiteral("reply count :1") },
    };
    for (const Case& c : cases) {
        // Puts the whole reply back before each case, so the case starts with a status held.
        ASSERT_TRUE(parse(202, whole)) << c.name;
        data.FailureCount = 0;
        const qsizetype logged = logTexts().size();
        pushes = 0;
        EXPECT_FALSE(parse(202, c.reply)) << c.name << ": no answer";
        EXPECT_FALSE(data.Status.has_value()) << c.name << ": neither the earlier status nor a part of this one";
        EXPECT_FALSE(data.Answered(202)) << c.name;
        // Those who show the status are told it is gone, and see none.
        EXPECT_EQ(pushes, 1) << c.name;
        EXPECT_FALSE(statusSeenByHook) << c.name << ": nobody is told of a status no reply gave";
        EXPECT_EQ(logTexts().mid(logged), QStringList { c.logged }) << c.name;
        // With none held, a second unanswered read has nothing to take away.
        EXPECT_FALSE(parse(202, c.reply)) << c.name;
        EXPECT_EQ(pushes, 1) << c.name;
    }
}

TEST_F(ReplyDecoding, AReplyCutShortLeavesNoWordOfItsCommandNeitherItsOwnNorTheLastWholeReplys)
{
    // A byte count of 10 covers two status bytes, two port words and the supply long.
    ASSERT_TRUE(parse(204, bytes({ 204, 10, 0, 0 }) + be16(1111) + be16(2222) + be32(333333)));
    ASSERT_TRUE(data.Answered(204));
    ASSERT_TRUE(data.Pressures.has_value());
    EXPECT_EQ(data.Pressures->Port1Pressure, 1111);
    EXPECT_EQ(data.Pressures->Port2Pressure, 2222);
    EXPECT_EQ(data.Pressures->SupplyPressure, 333333u);
    // The port words are there, the supply's are not: no word of it is taken,
    // and the earlier reply's are no longer the device's.
    EXPECT_FALSE(parse(204, bytes({ 204, 6, 0, 0 }) + be16(4444) + be16(5555) + bytes({ 1 })));
    EXPECT_FALSE(data.Answered(204));
    EXPECT_FALSE(data.Pressures.has_value());
    EXPECT_FALSE(data.Answered(220)) << "a command never exchanged is not answered";
}

TEST_F(ReplyDecoding, TestSettingsAreTheDevicesOnlyFromAWholeOwnReplyAndNoneOnceAStartMayHaveChangedThem)
{
    // Laid as status, one byte, four floats and a word; the byte count comes to 22.
    const QByteArray whole
        = reply(253, bytes({ 1, 15 }) + beFloat(20.0f) + beFloat(45.0f) + beFloat(0.0f) + beFloat(4.0f) + be16(250));
    const struct {
        const char* way;
        std::optional<QByteArray> reply;
    } ways[] = {
        { "no reply", std::nullopt },
        { "cut inside the time to target", whole.left(whole.size() - 1) },
        { "the echo of another command", bytes({ 252 }) + whole.mid(1) },
    };
    for (const auto& way : ways) {
        ASSERT_TRUE(parse(253, whole)) << way.way;
        ASSERT_TRUE(data.SigSettings) << way.way;
        EXPECT_FLOAT_EQ(data.SigSettings->Floats[1], 45.0f);
        EXPECT_EQ(data.SigSettings->Word, 250);
        // Set directly rather than through parse, so a nullopt can stand for a device that gave no
        // reply.
        data.Reply = way.reply;
        EXPECT_FALSE(link.parser().ParseReply(253)) << way.way;
        EXPECT_FALSE(data.SigSettings) << way.way << ": neither the earlier settings nor a part of these";
        EXPECT_FALSE(data.Answered(253)) << way.way;
    }
    // What a page lays for a start to send is never the device's answer.
    data.SigSettingsRequest.Floats = { 30.0f, 60.0f, 0.0f, 6.0f };
    EXPECT_FALSE(data.SigSettings);

    // A start, answered or not, may have changed what the device holds: the
    // settings read before it are not the device's any more.
    for (const auto& start : { std::optional<QByteArray>(reply(233, { 1 })), std::optional<QByteArray>() }) {
        ASSERT_TRUE(parse(253, whole));
        // Set before each start, ahead of ParseSigStartReply.
        data.SignatureType = 99;
        // Both an answered start and a start without any reply must clear the settings read before
        // it.
        data.Reply = start;
        link.parser().ParseSigStartReply();
        EXPECT_FALSE(data.SigSettings) << (start ? "answered start" : "start without a reply");
        EXPECT_FALSE(data.Answered(253));
    }
}

// The byte count tells where a reply ends. One that stops after the words
// the program decodes but before that end is still cut short: none of it is
// taken, and the group the last whole reply gave is gone too.
TEST_F(ReplyDecoding, AReplyEndingBeforeItsByteCountIsNotTakenThoughItHoldsTheWordsDecoded)
{
    const QByteArray tagAndDescriptor = QByteArray(18, char(0x41));
    const struct {
        const char* name;
        int command;
        QByteArray data; // every word the program decodes of the reply
        int missing; // bytes the byte count announces beyond them
        std::function<bool()> held;
    } cases[] = {
        // Byte count 23, 18 data bytes.
        { "tag and descriptor without the date", 13, tagAndDescriptor, 3, [this] { return data.Identity.has_value(); } },
        { "additional status without its last bytes", 48, QByteArray(14, char(1)), 11,
            [this] { return data.AdditionalStatus.has_value(); } },
        { "pressures with a byte owed", 204, be16(1111) + be16(2222) + be32(333333), 1,
            [this] { return data.Pressures.has_value(); } },
        { "units with a byte owed", 220, bytes({ 49, 33, 7 }), 1, [this] { return data.Units.has_value(); } },
        { "a loop calibration code's state and text with a byte owed", 227,
            bytes({ 12 }) + QByteArray("05/17/2027 XYZ"), 1, [this] { return data.CalState.has_value(); } },
        { "a write with nothing to decode", 174, QByteArray(4, char(2)), 2,
            [this] { return data.Answered(174); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole reply is parsed first, so its group is held and must be cleared by the cut
        // reply.
        ASSERT_TRUE(parse(c.command, reply(c.command, c.data)));
        ASSERT_TRUE(c.held());
        QByteArray cut = reply(c.command, c.data);
        // Raises only the byte count, so the reply keeps every decoded byte but announces more
        // than it holds; for units, the count goes from 5 to 6 over the same 7 bytes.
        cut[1] = char(uint8_t(cut[1]) + c.missing);
        const qsizetype logged = logTexts().size();
        EXPECT_FALSE(parse(c.command, cut));
        EXPECT_FALSE(c.held()) << "neither this reply's words nor the last whole reply's";
        EXPECT_FALSE(data.Answered(c.command));
        EXPECT_EQ(logTexts().mid(logged),
            QStringList { QStringLiteral("short reply %1 %2").arg(c.command).arg(4 + c.data.size()) });
        // The whole reply parsed just before left the count at 0, so the cut reply makes it 1.
        EXPECT_EQ(data.FailureCount, 1) << "a reply cut short is no good exchange, though it echoed its command";
    }
}

TEST_F(ReplyDecoding, PositionAlertsReplyMarksTheTimeFrameAsTenthsOnlyWhenItHoldsIt)
{
    struct Case {
        QByteArray reply;
        uint8_t inTenths;
        uint16_t frame;
    };
    const Case cases[] = {
        { bytes({ 218, 10, 0, 0 }) + be16(10100) + be16(0) + be16(1575) + be16(455), 1, 455 },
        // Cut inside the time frame: no word is the device's, and the unit
        // stays as the page laid it.
        { bytes({ 218, 9, 0, 0 }) + be16(10100) + be16(0) + be16(1575) + bytes({ 1 }), 0, 0 },
    };
    for (const Case& c : cases) {
        // Each case starts from the values a page laid, frame 60 with no tenths flag, so the check
        // shows what the reply changed.
        data.PositionAlerts = { 0, 0, 0, 60 };
        data.PositionAlertFrameInTenths = 0;
        parse(218, c.reply);
        EXPECT_EQ(data.PositionAlertFrameInTenths, c.inTenths) << c.reply.size();
        if (!c.inTenths) {
            EXPECT_FALSE(data.PositionAlerts.has_value()) << c.reply.size();
            continue;
        }
        ASSERT_TRUE(data.PositionAlerts.has_value());
        EXPECT_EQ((*data.PositionAlerts)[3], c.frame) << c.reply.size();
        EXPECT_EQ((*data.PositionAlerts)[2], 1575);
    }
}

TEST_F(ReplyDecoding, EmptyOrHeaderOnlyRepliesNeverReadPastTheEnd)
{
    // Each command is fed no bytes, the command alone, and a header with a byte count of 2 and no
    // data; only the empty case has its result checked.
    for (int command : { 13, 48, 166, 173, 175, 181, 182, 195, 200, 202, 220, 224, 226, 234, 252, 253 }) {
        SCOPED_TRACE(command);
        EXPECT_FALSE(parse(command, QByteArray()));
        parse(command, bytes({ command }));
        parse(command, bytes({ command, 2, 0, 0 }));
    }
    // None of those replies was whole, so no identity was decoded from them.
    EXPECT_FALSE(data.Identity.has_value());
}

TEST_F(ReplyDecoding, PackedAsciiFollowsTheHartRule)
{
    // Three zero bytes decode as four '@' characters.
    EXPECT_EQ(Convert3ByteTo4Char(bytes({ 0, 0, 0 }), 0), "@@@@");
    EXPECT_EQ(Convert3ByteTo4Char(packAscii("A1 -"), 0), "A1 -");
    // Decoding starts at offset 0 and needs three bytes; with two there it gives an empty string.
    EXPECT_EQ(Convert3ByteTo4Char(bytes({ 0, 0 }), 0), QString()) << "a group cut short gives nothing";

    // The 8-character tag packs to 6 bytes and the 16-character descriptor to 12, followed by
    // three more bytes.
    const QByteArray tagAndDescriptor = packAscii("PV-101  ") + packAscii("MAIN FEED VALVE ") + bytes({ 1, 2, 3 });
    EXPECT_TRUE(parse(13, reply(13, tagAndDescriptor)));
    ASSERT_TRUE(data.Identity.has_value());
    EXPECT_EQ(data.Identity->Tag, "PV-101  ");
    EXPECT_EQ(data.Identity->Descriptor, "MAIN FEED VALVE ");
    // Four header bytes plus 6 and 12 packed bytes bring the index to 22; the three bytes after
    // them are not read.
    EXPECT_EQ(data.ParseIndex, 22);
}

TEST_F(ReplyDecoding, MixedWidthRepliesLandInTheirFields)
{
    // Laid as three longs, three words, three longs and two words, all widened into one array of
    // eleven 32-bit values.
    parse(173,
        reply(173,
            be32(70000) + be32(2) + be32(3) + be16(4) + be16(5) + be16(6) + be32(7) + be32(8) + be32(9) + be16(10)
                + be16(11)));
    EXPECT_EQ(data.TravelCycle, (std::array<uint32_t, 11> { 70000, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }));

    // Three longs, a word, three longs and a word; the last word 0xFFFF stays 65535 when widened
    // and does not become negative.
    parse(179, reply(179, be32(1) + be32(2) + be32(3) + be16(4) + be32(5) + be32(6) + be32(7) + be16(0xFFFF)));
    EXPECT_EQ(data.SpoolInfo, (std::array<uint32_t, 8> { 1, 2, 3, 4, 5, 6, 7, 0xFFFF }));

    // The index byte comes first, then six bytes that are not stored, then five words.
    parse(181, reply(181, bytes({ 9, 1, 1, 1, 1, 1, 1 }) + be16(10) + be16(20) + be16(30) + be16(40) + be16(50)));
    ASSERT_TRUE(data.TrendRow);
    EXPECT_EQ(data.TrendRow->Index, 9);
    EXPECT_EQ(data.TrendRow->Values, (std::array<uint16_t, 5> { 10, 20, 30, 40, 50 }));

    // Of the 14 bytes, entries 0 to 7 hold the first eight, and entry 8 holds the last byte, 99,
    // so the five zeros in between are not stored.
    parse(48, reply(48, bytes({ 1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0, 0, 99 })));
    ASSERT_TRUE(data.AdditionalStatus.has_value());
    EXPECT_EQ((*data.AdditionalStatus)[7], 8);
    EXPECT_EQ((*data.AdditionalStatus)[8], 99);

    // The first byte goes to SigStatus and the rest to SigSettings.
    parse(
        253, reply(253, bytes({ 9, 15 }) + beFloat(1.5f) + beFloat(2.5f) + beFloat(3.5f) + beFloat(4.5f) + be16(600)));
    EXPECT_EQ(data.SigStatus, std::optional<uint8_t>(9));
    ASSERT_TRUE(data.SigSettings);
    EXPECT_EQ(data.SigSettings->Byte, 15);
    EXPECT_FLOAT_EQ(data.SigSettings->Floats[0], 1.5f);
    EXPECT_FLOAT_EQ(data.SigSettings->Floats[3], 4.5f);
    EXPECT_EQ(data.SigSettings->Word, 600);

    // Laid as byte address, byte, word address, word, long address and long; 0xFFFFFFFF stays
    // unsigned.
    parse(200, reply(200, bytes({ 0x82, 5, 0x69 }) + be16(0xBEEF) + bytes({ 0x63 }) + be32(0xFFFFFFFF)));
    ASSERT_TRUE(data.MiscReply);
    EXPECT_EQ(data.MiscReply->Word, 0xBEEF);
    EXPECT_EQ(data.MiscReply->LongAddr, 0x63);
    EXPECT_EQ(data.MiscReply->Long, 0xFFFFFFFFu);
}

TEST_F(ReplyDecoding, SharedFieldsTakeTheLastReplyDecoded)
{
    // The explicit length keeps the zero byte inside the 14-character text.
    const QByteArray text = QByteArray("STEP 1 \0 DONE ", 14);
    parse(224, reply(224, bytes({ 3 }) + text));
    EXPECT_EQ(data.CalState, std::optional<uint8_t>(3));
    EXPECT_EQ(data.CalText, QString::fromLatin1(text)) << "blanks and zero bytes are kept";
    // Command 226 writes the same CalState as 224, and the later reply wins.
    parse(226, reply(226, bytes({ 7 }) + QByteArray("LOOP          ")));
    EXPECT_EQ(data.CalState, std::optional<uint8_t>(7));

    // Sets SigStatus from a 253 reply first, so the check below shows that 252 replaced it.
    parse(253, reply(253, bytes({ 1 })));
    QByteArray sig;
    for (int i = 0; i < 12; ++i)
        sig += be16(i);
    // Twelve words of signature data, then one block status byte.
    parse(252, reply(252, sig + bytes({ 0x20 })));
    ASSERT_TRUE(data.SigData);
    EXPECT_EQ((*data.SigData)[11], 11);
    EXPECT_EQ(data.SigStatus, std::optional<uint8_t>(0x20)) << "the block status lands in the signature status";
}
