#include "HartCommandTable.h"
#include "LinkTest.h"

#include <QRegularExpression>

#include <bit>
#include <functional>

namespace
{

class CommandDispatch_ : public LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        open();
        data.Reply = QByteArray(); // as after start-up's command 0
    }
    QByteArray lastWritten() const { return server->written.empty() ? QByteArray() : server->written.back(); }
    static QByteArray be32(uint32_t v)
    {
        return bytes({ int(v >> 24), int(v >> 16) & 0xFF, int(v >> 8) & 0xFF, int(v & 0xFF) });
    }
    static QByteArray beFloat(float f) { return be32(std::bit_cast<uint32_t>(f)); }
};

} // namespace

TEST_F(CommandDispatch_, ReadUnitsSendsTheCommandAloneAndLogsTheRequestBytes)
{
    server->replies.push_back(reply(220, { 49, 33, 7 }));
    EXPECT_TRUE(link.dispatch().DispatchRead(220));
    EXPECT_EQ(lastWritten(), bytes({ 220 }));
    EXPECT_EQ(data.Units.value().TravelUnitLabel, "mm");
    EXPECT_EQ(data.Units.value().TemperatureUnitLabel, "degF");
    EXPECT_EQ(data.Units.value().PressureUnitLabel, "bar");

    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 1);
    static const QRegularExpression format(
        QStringLiteral("^\\d{8}-\\d{6}-\\d{3}    <- 1   220  - ((?: {3}\\d| {2}\\d\\d| \\d{3}) ){23}\\| answered$"));
    EXPECT_TRUE(format.match(lines[0]).hasMatch()) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].startsWith("20240203-090500-000    <- 1   220  -    0"));
}

TEST_F(CommandDispatch_, UnknownNumbersSendNothingButStillLog)
{
    EXPECT_FALSE(link.dispatch().DispatchRead(99));
    EXPECT_FALSE(link.dispatch().DispatchWrite(99));
    EXPECT_TRUE(server->written.empty());
    ASSERT_EQ(logTexts().size(), 2);
    EXPECT_TRUE(logTexts()[0].startsWith("<- "));
    EXPECT_TRUE(logTexts()[1].startsWith("-> "));
}

TEST_F(CommandDispatch_, WriteRequestsAreLaidFromTheDeviceData)
{
    data.StatusMask = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 };
    data.PositionAlerts = { 9500, 500, 7, 12 };
    data.StatusRequest.ControlMode = 64;
    data.StatusRequest.DigitalCommand = 0x0102;
    data.Units = DeviceData::UnitWords { 49, 33, 7 };
    data.CalibrationRequest = { 4, "SHORT" };
    data.LoopCalibrationRequest = { 5, "A TEXT FAR LONGER THAN FOURTEEN" };
    // What the device last said of its calibrations is not what a write sends.
    data.CalState = 9;
    data.CalText = "DEVICE TEXT";
    data.LoopCalText = "DEVICE LOOP";
    data.Valve = DeviceData::ValveWords { { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 }, "V" };
    data.Actuator = DeviceData::ActuatorWords { { 1, 2, 3, 4 }, 0x0203 };
    data.CharactPoints.emplace();
    for (int i = 0; i < 21; ++i)
        (*data.CharactPoints)[size_t(i)] = uint16_t(i);

    struct Case {
        int command;
        QByteArray sent;
    };
    const Case cases[] = {
        { 167, bytes({ 167, 10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }) },
        { 1821, bytes({ 182, 1, 1 }) },
        { 1822, bytes({ 182, 1, 2 }) },
        // The travel alert limits go back exactly as read; only the last word is scaled.
        { 219, bytes({ 219, 8, 0x25, 0x1C, 0x01, 0xF4, 0, 7, 0, 120 }) },
        { 203, bytes({ 203, 3, 64, 1, 2 }) },
        { 221, bytes({ 221, 3, 49, 33, 7 }) },
        // Texts are laid at their fixed length: padded with blanks or cut.
        { 225, bytes({ 225, 15, 4 }) + QByteArray("SHORT         ") },
        { 227, bytes({ 227, 15, 5 }) + QByteArray("A TEXT FAR LON") },
        { 235, bytes({ 235, 23, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 }) + QByteArray("V         ") },
        { 231, bytes({ 231, 6, 1, 2, 3, 4, 2, 3 }) },
        { 245, bytes({ 245, 22, 0, 10, 0, 11, 0, 12, 0, 13, 0, 14, 0, 15, 0, 16, 0, 17, 0, 18, 0, 19, 0, 20 }) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const auto before = data.Request;
        (void)link.dispatch().DispatchWrite(c.command);
        EXPECT_EQ(lastWritten(), c.sent);
        EXPECT_EQ(data.Request[0], c.sent.size()) << "the count byte counts the bytes after it";
        // Nothing is laid past the request: the log shows those bytes too.
        for (size_t i = size_t(c.sent.size()) + 1; i < data.Request.size(); ++i)
            EXPECT_EQ(data.Request[i], before[i]) << "byte " << i;
    }
}

TEST_F(CommandDispatch_, PositionAlertTimeFrameGoesInTenthsFromWholeSecondsOrAsTheDeviceGaveIt)
{
    struct Case {
        uint16_t word3;
        uint8_t inTenths;
        QByteArray sent; // the last word
    };
    const Case cases[] = {
        { 60, 0, bytes({ 0x02, 0x58 }) }, // 60 s -> 600
        { 455, 1, bytes({ 0x01, 0xC7 }) }, // 45.5 s as read
        { 6553, 0, bytes({ 0xFF, 0xFA }) }, // the last whole second the word holds
        { 6554, 0, QByteArray() }, // past the word: not sent, neither wrapped nor cut
        { 7000, 0, QByteArray() },
        { 0xFFFF, 1, bytes({ 0xFF, 0xFF }) },
    };
    for (const Case& c : cases) {
        data.PositionAlerts = { 9500, 500, 1575, c.word3 };
        data.PositionAlertFrameInTenths = c.inTenths;
        server->written.clear();
        const bool sent = link.dispatch().DispatchWrite(219);
        if (c.sent.isEmpty()) {
            EXPECT_FALSE(sent) << c.word3;
            EXPECT_TRUE(server->written.empty()) << c.word3;
            EXPECT_TRUE(logTexts().last().startsWith("?-> 219  Write_Position_Alrt_cmd"))
                << logTexts().last().toStdString();
            continue;
        }
        EXPECT_EQ(lastWritten(), bytes({ 219, 8, 0x25, 0x1C, 0x01, 0xF4, 0x06, 0x27 }) + c.sent) << c.word3;
    }
}

TEST_F(CommandDispatch_, CounterWordsGoBackInTheUnitsTheyWereReadInWithoutWrapping)
{
    data.TravelCycle = { 5, 1, 2, 0, 1105, 700, 3, 4, 5, 0, 65535 };
    (void)link.dispatch().DispatchWrite(174);
    const QByteArray sent = lastWritten();
    ASSERT_EQ(sent.size(), 32);
    EXPECT_EQ(sent.mid(2, 4), be32(5)) << "the accumulated travel goes back in the hundredths it was read in";
    EXPECT_EQ(sent.mid(14, 2), bytes({ 0x04, 0x51 }))
        << "the travel deadband goes back in the hundredths it was read in";
    EXPECT_EQ(sent.mid(16, 2), bytes({ 0x02, 0xBC })) << "the stroke length goes back in the hundredths it was read in";
    EXPECT_EQ(sent.mid(30, 2), bytes({ 0xFF, 0xFF })) << "the word's end goes as it is";
    // A 32-bit field past its 16-bit word is not sent: cut to 65535 the
    // device would hold another value.
    for (size_t field : { 4u, 5u, 10u }) {
        std::array<uint32_t, 11> words { 5, 1, 2, 0, 1105, 700, 3, 4, 5, 0, 700 };
        words[field] = 65536;
        data.TravelCycle = words;
        server->written.clear();
        EXPECT_FALSE(link.dispatch().DispatchWrite(174)) << field;
        EXPECT_TRUE(server->written.empty()) << field;
        EXPECT_TRUE(logTexts().last().startsWith("?-> 174")) << logTexts().last().toStdString();
    }
}

TEST_F(CommandDispatch_, ASixteenBitLimitHeldWiderIsNotSentPastItsWord)
{
    // The supply limits are kept in 32 bits: one past 65535 goes nowhere.
    data.SupplySettings = { 0, 0, 65535, 2, 1, 0, 0 };
    EXPECT_TRUE(link.dispatch().DispatchWrite(196));
    EXPECT_EQ(lastWritten(), bytes({ 196, 6, 0xFF, 0xFF, 0x00, 0x02, 0x00, 0x01 }));
    server->written.clear();
    for (size_t word : { 2u, 3u, 4u }) {
        std::array<uint32_t, 7> words { 0, 0, 3, 2, 1, 0, 0 };
        words[word] = 70000;
        data.SupplySettings = words;
        EXPECT_FALSE(link.dispatch().DispatchWrite(196)) << word;
        EXPECT_TRUE(server->written.empty()) << word;
    }
}

TEST_F(CommandDispatch_, SignatureStartFollowsTheSignatureType)
{
    data.SigSettingsRequest.Floats = { 1.0f, 2.0f, 3.0f, 4.0f };
    data.SigSettingsRequest.Word = 77;
    data.SignatureType = 99;
    server->replies.push_back(reply(233, { 5 }));
    (void)link.dispatch().DispatchWrite(233);
    EXPECT_EQ(lastWritten(),
        bytes({ 233, 20, 1, 15 }) + beFloat(1.0f) + beFloat(2.0f) + beFloat(0.0f) + beFloat(4.0f) + bytes({ 0, 0 }));
    EXPECT_EQ(data.SigSettingsRequest.Floats[2], 0.0f);
    EXPECT_EQ(data.SigSettingsRequest.Word, 0);
    EXPECT_EQ(data.SigStatus, std::optional<uint8_t>(5)) << "reply byte 4 becomes the signature status";

    data.SigSettingsRequest.Floats[2] = 3.0f;
    data.SigSettingsRequest.Word = 77;
    data.SignatureType = 9;
    (void)link.dispatch().DispatchWrite(233);
    EXPECT_EQ(lastWritten().mid(2, 2), bytes({ 9, 15 }));
    EXPECT_EQ(lastWritten().mid(12, 4), beFloat(3.0f)) << "type 9 keeps the third float";
    EXPECT_EQ(data.SigSettingsRequest.Word, 0);

    data.SigSettingsRequest.Word = 77;
    data.SignatureType = 1;
    (void)link.dispatch().DispatchWrite(233);
    EXPECT_EQ(lastWritten().right(2), bytes({ 0, 77 })) << "type 1 keeps the word";
    EXPECT_EQ(data.FailureCount, 0) << "the start reply is never echo-checked";
}

TEST_F(CommandDispatch_, OnlyAnAnsweredStartMarksWhoseSettingsTheDeviceHolds)
{
    data.SignatureType = 99;
    server->replies.push_back(reply(233, { 1 }));
    (void)link.dispatch().DispatchWrite(233);
    EXPECT_EQ(data.SettingsTestType, 99);
    // A ramp start the device never got leaves the block the step's.
    data.SignatureType = 9;
    server->replies.push_back(std::nullopt);
    (void)link.dispatch().DispatchWrite(233);
    EXPECT_EQ(data.SettingsTestType, 99);
    // Nor does a stop take it over.
    data.SignatureType = 0;
    server->replies.push_back(reply(233, { 0 }));
    (void)link.dispatch().DispatchWrite(233);
    EXPECT_EQ(data.SettingsTestType, 99);
    data.SignatureType = 9;
    server->replies.push_back(reply(233, { 9 }));
    (void)link.dispatch().DispatchWrite(233);
    EXPECT_EQ(data.SettingsTestType, 9);
}

TEST_F(CommandDispatch_, AMissingReplyIsCountedAtOnceReadOrWrite)
{
    server->replies.push_back(std::nullopt);
    EXPECT_FALSE(link.dispatch().DispatchRead(202));
    EXPECT_EQ(data.FailureCount, 1);
    EXPECT_EQ(data.Connected, 0) << "the link as this exchange left it";
    EXPECT_FALSE(data.Reply.has_value());

    server->replies.push_back(std::nullopt);
    EXPECT_FALSE(link.dispatch().DispatchRead(202));
    EXPECT_EQ(data.FailureCount, 2);
    server->replies.push_back(std::nullopt);
    EXPECT_FALSE(link.dispatch().DispatchWrite(233)) << "a write that got no reply reports it";
    EXPECT_EQ(data.FailureCount, 3) << "a write the device did not answer counts as a read does";
}

TEST_F(CommandDispatch_, MismatchedEchoIsCountedAtOnce)
{
    server->replies.push_back(reply(13, QByteArray()));
    EXPECT_FALSE(link.dispatch().DispatchRead(202));
    EXPECT_EQ(data.FailureCount, 1);
    EXPECT_EQ(logTexts().first(), "reply count :1");
}

TEST_F(CommandDispatch_, ConnectedFollowsTheCountOfTheExchangeJustDone)
{
    data.FailureCount = 2;
    data.Connected = 0;
    const QByteArray whole(20, '\0'); // every field of a 202 reply
    server->replies.push_back(reply(202, whole));
    EXPECT_TRUE(link.dispatch().DispatchRead(202));
    EXPECT_EQ(data.FailureCount, 0);
    EXPECT_EQ(data.Connected, 1) << "a good reply raises the flag at once";
    server->replies.push_back(reply(13, QByteArray()));
    EXPECT_FALSE(link.dispatch().DispatchRead(202));
    EXPECT_EQ(data.Connected, 0) << "a reply for another command drops it at once";
    // A write whose reply is not decoded and names another command is not
    // counted: the link stays as it was.
    server->replies.push_back(reply(202, whole));
    EXPECT_TRUE(link.dispatch().DispatchRead(202));
    server->replies.push_back(reply(13, QByteArray()));
    EXPECT_FALSE(link.dispatch().DispatchWrite(221));
    EXPECT_EQ(data.Connected, 1);
}

TEST_F(CommandDispatch_, GoodAlarmMaskAndTrendHandshakeRepliesAreNoMismatch)
{
    data.StatusMask = std::array<uint8_t, 10> {};
    // The mask's reply echoes the ten bytes written.
    server->replies.push_back(reply(167, QByteArray(10, '\0')));
    EXPECT_TRUE(link.dispatch().DispatchWrite(167));
    EXPECT_EQ(data.FailureCount, 0);

    server->replies.push_back(reply(182, { 1 }));
    EXPECT_TRUE(link.dispatch().DispatchWrite(1821));
    EXPECT_EQ(data.TrendState, std::optional<uint8_t>(1));
    EXPECT_EQ(data.FailureCount, 0);

    server->replies.push_back(reply(184, { 0 }));
    EXPECT_FALSE(link.dispatch().DispatchWrite(1822)) << "checked against 182, the command sent";
    EXPECT_EQ(data.FailureCount, 1);
}

TEST_F(CommandDispatch_, WritesWithoutDecodingNeitherCheckNorCount)
{
    server->replies.push_back(reply(13, QByteArray()));
    EXPECT_FALSE(link.dispatch().DispatchWrite(221));
    EXPECT_EQ(data.FailureCount, 0);
    EXPECT_TRUE(logTexts().filter("reply count").isEmpty());
}

TEST_F(CommandDispatch_, OpcFailuresAreLoggedAsTheirKind)
{
    server->failWriteItem = true;
    link.dispatch().DispatchRead(202);
    server->failWriteItem = false;
    server->failWriteCall = true;
    link.dispatch().DispatchRead(202);
    server->failWriteCall = false;
    server->failReadCall = true;
    link.dispatch().DispatchRead(202);
    server->failReadCall = false;
    server->replies.push_back(std::nullopt); // an item error on read
    link.dispatch().DispatchRead(202);

    QStringList events;
    for (const QString& text : logTexts())
        if (!text.startsWith("<- "))
            events << text;
    EXPECT_EQ(events, (QStringList { "write failed.", "Read failed." }));
    EXPECT_FALSE(data.Reply.has_value());
}

TEST_F(CommandDispatch_, ExceptionInsideAnExchangeIsLoggedWithTheRequestAndSwallowed)
{
    server->throwOnWrite = true;
    EXPECT_FALSE(link.dispatch().DispatchRead(202));
    data.Units = DeviceData::UnitWords { 49, 33, 7 };
    EXPECT_FALSE(link.dispatch().DispatchWrite(221));
    const QStringList texts = logTexts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], "?<- 1   202 - " + QStringList(23, "  0").join(' ') + " | not answered");
    EXPECT_EQ(texts[1],
        "?-> 221  Write_Units                    - 5 dd 3 31 21 7 " + QStringList(19, "0").join(' ') + " | not answered");
}

TEST_F(CommandDispatch_, MiscReadSucceedsOnlyForTheAddressesAskedFor)
{
    link.misc().PresetMiscSelector();
    data.Request[3] = 0x82;
    server->replies.push_back(reply(200, { 0x82, 1, 246, 0, 0, 254, 0, 0, 0, 0 }));
    EXPECT_TRUE(link.dispatch().DispatchRead(200));
    EXPECT_EQ(lastWritten(), bytes({ 200, 3, 0x82, 246, 254 }));

    server->replies.push_back(reply(200, { 0x83, 1, 246, 0, 0, 254, 0, 0, 0, 0 }));
    EXPECT_FALSE(link.dispatch().DispatchRead(200));
    EXPECT_EQ(data.FailureCount, 0) << "the echo matched: nothing to count";
    // Its log line says what the reply was: all of its words, for others; a
    // byte short of them, cut short.
    ASSERT_FALSE(logTexts().isEmpty());
    EXPECT_TRUE(logTexts().last().endsWith(QStringLiteral(" | answered for other variables")))
        << logTexts().last().toStdString();
    server->replies.push_back(reply(200, { 0x82, 1, 246, 0, 0, 254, 0, 0, 0 }));
    EXPECT_FALSE(link.dispatch().DispatchRead(200));
    EXPECT_TRUE(logTexts().last().endsWith(QStringLiteral(" | cut short"))) << logTexts().last().toStdString();
}

TEST(HartCommandTable, NamesEveryCommandAndOnlyThose)
{
    EXPECT_EQ(HartCommandTable::GetCommandName(166), "Read_Status_Mask_LDXD_Mode ");
    EXPECT_EQ(HartCommandTable::GetCommandName(1822), "Write_Trend_State2");
    EXPECT_EQ(HartCommandTable::GetCommandName(233), "SendSigStart");
    EXPECT_EQ(HartCommandTable::GetCommandName(182), "Unknown");
    EXPECT_EQ(HartCommandTable::GetCommandName(0), "Unknown");
    EXPECT_TRUE(HartCommandTable::IsReadCommand(200));
    EXPECT_FALSE(HartCommandTable::IsReadCommand(201));
}

TEST(HartCommandTable, ValueBytesAreLeastSignificantFirst)
{
    EXPECT_EQ(CommandDispatch::GetValueBytes(0x01020304u), (std::array<uint8_t, 4> { 4, 3, 2, 1 }));
    EXPECT_EQ(CommandDispatch::GetValueBytes(1.0f), (std::array<uint8_t, 4> { 0, 0, 0x80, 0x3F }));
}

namespace
{
// A request line as the log shows it: the direction, the count and the
// command, then bytes 2 to 24, zeros past the frame.
QString requestLine(const char* direction, std::initializer_list<int> frame)
{
    std::vector<int> r(25, 0);
    std::copy(frame.begin(), frame.end(), r.begin());
    QString line = QString::fromLatin1(direction) + QString::number(r[0]).leftJustified(2) + QStringLiteral("  ")
        + QString::number(r[1]).leftJustified(4) + QStringLiteral(" - ");
    for (size_t i = 2; i < r.size(); ++i)
        line += QString::number(r[i]).rightJustified(4) + QLatin1Char(' ');
    return line;
}
} // namespace

TEST_F(CommandDispatch_, FramesLaidByTheirCallersAreLoggedAsTheDispatchersLogTheirs)
{
    struct Row {
        const char* what;
        std::vector<uint8_t> frame;
        QByteArray sent;
        QString line;
    };
    const Row rows[] = {
        { "device identity", { 1, 0 }, bytes({ 0 }), requestLine("<- ", { 1, 0 }) + "| answered" },
        { "tag", { 1, 13 }, bytes({ 13 }), requestLine("<- ", { 1, 13 }) + "| answered" },
        { "poll address", { 5, 200, 3, 202, 246, 254 }, bytes({ 200, 3, 202, 246, 254 }),
            requestLine("<- ", { 5, 200, 3, 202, 246, 254 }) + "| answered" },
        { "trend memory clear", { 3, 182, 1, 4 }, bytes({ 182, 1, 4 }),
            requestLine("-> ", { 3, 182, 1, 4 }) + "| answered" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        server->written.clear();
        const qsizetype before = logTexts().size();
        data.FailureCount = 0;
        data.Reply = QByteArray("kept");
        data.Request.fill(0x55);
        const std::array<uint8_t, 33> request = data.Request;

        const std::optional<QByteArray> answer = link.dispatch().TransactFrame(row.frame);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(uint8_t(answer->at(0)), row.frame[1]);
        EXPECT_EQ(server->written, std::vector<QByteArray> { row.sent });
        const QStringList added = logTexts().mid(before);
        EXPECT_EQ(added, QStringList { row.line });
        // Neither counted nor decoded: what the dispatchers keep stays.
        EXPECT_EQ(data.FailureCount, 0);
        EXPECT_EQ(data.Reply, QByteArray("kept"));
        EXPECT_EQ(data.Request, request);
    }

    // The form is the dispatchers' own: the trend handshake's write of 182
    // logs in the same columns as the clear.
    const qsizetype before = logTexts().size();
    (void)link.dispatch().DispatchWrite(1821);
    ASSERT_GT(logTexts().size(), before);
    EXPECT_EQ(logTexts().last().left(25), requestLine("-> ", { 3, 182, 1, 1 }).left(25));
}

TEST_F(CommandDispatch_, AFrameLaidByItsCallerThatFailsIsLoggedAndGivesNoReply)
{
    const std::vector<uint8_t> identity { 1, 0 };
    server->replies.push_back(std::nullopt);
    EXPECT_FALSE(link.dispatch().TransactFrame(identity).has_value());
    EXPECT_EQ(logTexts(), QStringList { requestLine("<- ", { 1, 0 }) + "| not answered" });

    server->throwOnWrite = true;
    const std::vector<uint8_t> clear { 3, 182, 1, 4 };
    EXPECT_FALSE(link.dispatch().TransactFrame(identity).has_value());
    EXPECT_FALSE(link.dispatch().TransactFrame(clear).has_value());
    const QStringList texts = logTexts().mid(1);
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], "?<- 1   0   - " + QStringList(23, "  0").join(' ') + " | not answered");
    EXPECT_EQ(
        texts[1], "?-> 182  Unknown                        - 3 b6 1 4 " + QStringList(21, "0").join(' ') + " | not answered");
}

// Each exchange's line says how the device answered it, so that a service
// engineer reads in the log what the device did, not only what was asked.
TEST_F(CommandDispatch_, EachRequestLineEndsWithHowTheExchangeWasAnswered)
{
    struct Row {
        const char* what;
        std::optional<QByteArray> reply;
        QString outcome;
    };
    const Row rows[] = {
        { "answered", reply(220, { 49, 33, 7 }), "| answered" },
        { "answered with a response code", bytes({ 220, 5, 5, 0, 49, 33, 7 }), "| answered, response code 5" },
        { "not answered", std::nullopt, "| not answered" },
        { "cut short", bytes({ 220, 5, 0, 0, 49 }), "| cut short" },
        { "another command's", reply(203, { 49, 33, 7 }), "| another command's (203)" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const qsizetype before = logTexts().size();
        server->replies.push_back(row.reply);
        (void)link.dispatch().DispatchRead(220);
        const QStringList added = logTexts().mid(before).filter(QRegularExpression(QStringLiteral("^<- ")));
        ASSERT_EQ(added.size(), 1);
        EXPECT_EQ(added[0], requestLine("<- ", { 1, 220 }) + row.outcome);
    }
    // A write's line says the same of its reply: a refusal is answered with
    // its code, never "answered" alone.
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("write ") + row.what);
        data.Units = DeviceData::UnitWords { 49, 33, 7 };
        std::optional<QByteArray> written = row.reply;
        if (written && uint8_t(written->at(0)) == 220)
            (*written)[0] = char(221);
        server->replies.push_back(written);
        const qsizetype before = logTexts().size();
        (void)link.dispatch().DispatchWrite(221);
        const QStringList added = logTexts().mid(before).filter(QRegularExpression(QStringLiteral("^-> ")));
        ASSERT_EQ(added.size(), 1);
        EXPECT_EQ(added[0], requestLine("-> ", { 5, 221, 3, 49, 33, 7 }) + row.outcome);
    }
    // One the dispatcher would not send, a mask the device never gave: its
    // line names it, with none of the bytes the write before left laid.
    data.StatusMask.reset();
    const qsizetype before = logTexts().size();
    (void)link.dispatch().DispatchWrite(167);
    EXPECT_EQ(logTexts().mid(before),
        QStringList { "?-> 167  Write_Status_Mask_LDXD_Mode    - " + QStringList(25, "0").join(' ') + " | not sent" });
}

// A read or a decoded write that gets no reply at all (none, a failed call,
// an exception inside the exchange) leaves its command unanswered, as a reply
// cut short or of another command does: the words an earlier answer left are
// not the device's now, and no status stands without one.
TEST_F(CommandDispatch_, AnExchangeWithoutAnyReplyLeavesItsCommandUnansweredAndNoStatus)
{
    const QByteArray whole(20, '\0'); // every field of a 202 reply
    const struct {
        const char* name;
        std::function<void(FakeHartServer&)> fail;
    } ways[] = {
        { "no reply", [](FakeHartServer& s) { s.replies.push_back(std::nullopt); } },
        { "a failed read call", [](FakeHartServer& s) { s.failReadCall = true; } },
        { "an exception inside the exchange", [](FakeHartServer& s) { s.throwOnWrite = true; } },
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        server->replies.push_back(reply(202, whole));
        ASSERT_TRUE(link.dispatch().DispatchRead(202));
        ASSERT_TRUE(data.Answered(202));
        ASSERT_TRUE(data.Status.has_value());
        way.fail(*server);
        EXPECT_FALSE(link.dispatch().DispatchRead(202));
        EXPECT_FALSE(data.Answered(202));
        EXPECT_FALSE(data.Status.has_value());
        server->failReadCall = false;
        server->throwOnWrite = false;

        server->replies.push_back(reply(220, QByteArray("\x31\x21\x07", 3)));
        ASSERT_TRUE(link.dispatch().DispatchRead(220));
        ASSERT_TRUE(data.Answered(220));
        way.fail(*server);
        EXPECT_FALSE(link.dispatch().DispatchRead(220));
        EXPECT_FALSE(data.Answered(220));
        server->failReadCall = false;
        server->throwOnWrite = false;

        // A status write whose reply is decoded: without one, no status.
        server->replies.push_back(reply(202, whole));
        ASSERT_TRUE(link.dispatch().DispatchRead(202));
        way.fail(*server);
        EXPECT_FALSE(link.dispatch().DispatchWrite(203));
        EXPECT_FALSE(data.Status.has_value());
        server->failReadCall = false;
        server->throwOnWrite = false;
        server->replies.clear();
    }
}

// A write of the misc record is judged by the caller that laid it, on what
// the reply carries back: the page kit hears of it once, however the
// exchange ended, a decoded write from the dispatcher.
TEST_F(CommandDispatch_, AWriteNotTakenIsNotedOnceWhateverEndedItsExchange)
{
    QStringList noted;
    link.dispatch().setWriteWatch(
        [&noted](const QString& write, bool taken) { noted << write + (taken ? " taken" : " not taken"); });
    const struct {
        const char* name;
        std::function<void(FakeHartServer&)> fail;
    } ways[] = {
        { "no reply", [](FakeHartServer& s) { s.replies.push_back(std::nullopt); } },
        { "an exception inside the exchange", [](FakeHartServer& s) { s.throwOnWrite = true; } },
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        noted.clear();
        way.fail(*server);
        EXPECT_FALSE(link.misc().WriteMiscWord64(0x1234));
        server->throwOnWrite = false;
        server->replies.clear();
        EXPECT_EQ(noted, QStringList { "Write_Misc_cmd of word 0x64 not taken" });

        noted.clear();
        data.Units = DeviceData::UnitWords { 49, 33, 7 };
        way.fail(*server);
        EXPECT_FALSE(link.dispatch().DispatchWrite(221));
        server->throwOnWrite = false;
        server->replies.clear();
        EXPECT_EQ(noted, QStringList { "Write_Units not taken" });
    }
    link.dispatch().setWriteWatch({});
}

TEST_F(CommandDispatch_, AGroupOfWordsTheDeviceDidNotGiveIsNeverWrittenBack)
{
    // Each write lays its request from a group its read fills: a group that
    // holds none (never read, or its read unanswered) sends nothing, and the
    // log has the failed write's line.
    for (int command : { 167, 174, 178, 180, 188, 190, 196, 198, 219, 231, 235, 237 }) {
        SCOPED_TRACE(command);
        server->written.clear();
        EXPECT_FALSE(link.dispatch().DispatchWrite(command));
        EXPECT_TRUE(server->written.empty());
        EXPECT_TRUE(logTexts().last().startsWith(QStringLiteral("?-> %1").arg(command)))
            << logTexts().last().toStdString();
    }
}

// A write's reply as the device gives it: the data it took, here as many
// bytes as the longest request carries (174's thirty).
const QByteArray Echo(32, '\0');

TEST_F(CommandDispatch_, AWriteTheDeviceDidNotEchoLeavesItsGroupNone)
{
    // The words a write laid are the device's only once it echoed them: a
    // write answered by another command's reply, or by none, leaves the group
    // none, as its read would; an echo keeps them.
    const struct {
        int command;
        std::function<void(DeviceData&)> lay;
        std::function<bool(const DeviceData&)> holds;
    } rows[] = {
        { 167, [](DeviceData& d) { d.StatusMask = std::array<uint8_t, 10> {}; },
            [](const DeviceData& d) { return d.StatusMask.has_value(); } },
        { 174, [](DeviceData& d) { d.TravelCycle = std::array<uint32_t, 11> {}; },
            [](const DeviceData& d) { return d.TravelCycle.has_value(); } },
        { 219, [](DeviceData& d) { d.PositionAlerts = std::array<uint16_t, 4> {}; },
            [](const DeviceData& d) { return d.PositionAlerts.has_value(); } },
        { 231, [](DeviceData& d) { d.Actuator = DeviceData::ActuatorWords {}; },
            [](const DeviceData& d) { return d.Actuator.has_value(); } },
        { 235, [](DeviceData& d) { d.Valve = DeviceData::ValveWords {}; },
            [](const DeviceData& d) { return d.Valve.has_value(); } },
        { 237, [](DeviceData& d) { d.ValveTrim = std::array<float, 5> {}; },
            [](const DeviceData& d) { return d.ValveTrim.has_value(); } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.command);
        row.lay(data);
        server->replies.push_back(reply(row.command, Echo));
        EXPECT_TRUE(link.dispatch().DispatchWrite(row.command));
        EXPECT_TRUE(row.holds(data)) << "an echo keeps the words written";

        row.lay(data);
        server->replies.push_back(reply(row.command, { 1 }));
        EXPECT_FALSE(link.dispatch().DispatchWrite(row.command));
        EXPECT_FALSE(row.holds(data)) << "a reply short of the data sent";

        row.lay(data);
        server->replies.push_back(reply(13, QByteArray()));
        EXPECT_FALSE(link.dispatch().DispatchWrite(row.command));
        EXPECT_FALSE(row.holds(data)) << "another command's reply";

        row.lay(data);
        server->replies.push_back(std::nullopt);
        EXPECT_FALSE(link.dispatch().DispatchWrite(row.command));
        EXPECT_FALSE(row.holds(data)) << "no reply";
        server->replies.clear();
    }
}

// A write lays its request from the device's words: words the device did not
// give (none, and no page laid them) are never sent back as its settings.
TEST_F(CommandDispatch_, AWriteWhoseWordsHoldNoneSendsNothingAndIsLoggedAsFailed)
{
    const struct {
        int command;
        const char* name;
    } rows[] = {
        { 213, "Write_Charact_cmd" },
        { 245, "Write_Charact_cmd2" },
        { 221, "Write_Units" },
        { 247, "Write_Config_cmd" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.command);
        server->written.clear();
        EXPECT_FALSE(link.dispatch().DispatchWrite(row.command));
        EXPECT_TRUE(server->written.empty()) << "no bytes sent";
        ASSERT_FALSE(logTexts().isEmpty());
        EXPECT_TRUE(logTexts().back().startsWith(QStringLiteral("?-> %1  %2").arg(row.command).arg(row.name)))
            << logTexts().back().toStdString();
    }
}

// A write's reply counts as answered only when it is whole and echoes the
// command: one cut short, one of another command or none leaves the words the
// write laid none, as they may or may not be the device's now.
TEST_F(CommandDispatch_, AWriteReplyCountsAsAnsweredOnlyWhenWholeAndItsOwn)
{
    const auto cutShort = [](QByteArray whole) { return whole.left(5); };
    const struct {
        const char* way;
        // The reply to `command`, whose request carried `sent` data bytes.
        std::function<std::optional<QByteArray>(int command, int sent)> reply;
        bool answered;
    } ways[] = {
        { "whole and its own", [](int c, int) { return std::optional<QByteArray>(reply(c, Echo)); }, true },
        // The device gives back no more than it took.
        { "exactly the data sent",
            [](int c, int sent) { return std::optional<QByteArray>(reply(c, QByteArray(sent, '\0'))); }, true },
        { "cut short", [&](int c, int) { return std::optional<QByteArray>(cutShort(reply(c, Echo))); }, false },
        // Whole as a frame, but without the data the write sent back.
        { "short of the data sent", [](int c, int) { return std::optional<QByteArray>(reply(c, { 1 })); }, false },
        // Its last byte missing: the device may not have taken the field it ends.
        { "one byte short of the data sent",
            [](int c, int sent) { return std::optional<QByteArray>(reply(c, QByteArray(sent - 1, '\0'))); }, false },
        { "another command's",
            [](int c, int) {
                return std::optional<QByteArray>(reply(c + 1, { 1, 2, 3 }));
            },
            false },
        { "none", [](int, int) { return std::optional<QByteArray>(); }, false },
    };
    const struct {
        int command;
        int sent; // the request's data bytes
        std::function<void(DeviceData&)> lay;
        std::function<bool(const DeviceData&)> held;
    } writes[] = {
        { 221, 3,
            [](DeviceData& d) {
                d.Units = DeviceData::UnitWords { 49, 33, 7 };
            },
            [](const DeviceData& d) { return d.Units.has_value(); } },
        { 213, 20, [](DeviceData& d) { d.CharactPoints = std::array<uint16_t, 21> {}; },
            [](const DeviceData& d) { return d.CharactPoints.has_value(); } },
        { 247, 22, [](DeviceData& d) { d.Config = std::array<uint8_t, 22> {}; },
            [](const DeviceData& d) { return d.Config.has_value(); } },
        // A write whose reply goes through the parser for its echo alone.
        { 174, 30, [](DeviceData& d) { d.TravelCycle = std::array<uint32_t, 11> {}; },
            [](const DeviceData& d) { return d.TravelCycle.has_value(); } },
    };
    for (const auto& write : writes) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::to_string(write.command) + " " + way.way);
            write.lay(data);
            server->replies.push_back(way.reply(write.command, write.sent));
            EXPECT_EQ(link.dispatch().DispatchWrite(write.command), way.answered);
            EXPECT_EQ(write.held(data), way.answered);
            ASSERT_EQ(lastWritten().size(), 2 + write.sent) << "the request carried the data the table says";
            server->replies.clear();
        }
    }
}

// A write's reply echoes the data the device took, as many bytes as its
// byte count says: one a byte short of the data sent does not say the
// device took it all, however many bytes the frame carries past its count.
TEST_F(CommandDispatch_, AWriteReplyAByteShortOfTheDataSentIsNoAnswer)
{
    const struct {
        const char* way;
        int shortBy; // the data the byte count says, short of the data sent
        int past; // bytes in the frame past its count
        bool answered;
    } ways[] = {
        { "the data sent", 0, 0, true },
        { "the data sent and a byte past the count", 0, 1, true },
        { "a byte short", 1, 0, false },
        { "a byte short, a byte past the count", 1, 1, false },
    };
    const struct {
        int command;
        std::function<void(DeviceData&)> lay;
    } writes[] = {
        { 221,
            [](DeviceData& d) {
                d.Units = DeviceData::UnitWords { 49, 33, 7 };
            } },
        { 213, [](DeviceData& d) { d.CharactPoints = std::array<uint16_t, 21> {}; } },
        { 247, [](DeviceData& d) { d.Config = std::array<uint8_t, 22> {}; } },
        // Writes whose reply goes through the parser for its echo.
        { 174, [](DeviceData& d) { d.TravelCycle = std::array<uint32_t, 11> {}; } },
        { 167, [](DeviceData& d) { d.StatusMask = std::array<uint8_t, 10> {}; } },
    };
    for (const auto& write : writes) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::to_string(write.command) + " " + way.way);
            write.lay(data);
            const int shortBy = way.shortBy;
            const int past = way.past;
            // [command][count][data...] in; the reply to it out.
            server->responder = [shortBy, past](const QByteArray& request) {
                const QByteArray sent = request.mid(2);
                const QByteArray echoed = sent.left(sent.size() - shortBy);
                QByteArray reply;
                reply.append(request[0]).append(char(2 + echoed.size())).append(char(0)).append(char(0));
                return reply + echoed + QByteArray(past, '\x55');
            };
            EXPECT_EQ(link.dispatch().DispatchWrite(write.command), way.answered);
            server->responder = nullptr;
        }
    }
}

TEST_F(CommandDispatch_, AStartReplyNotWholeOrNotItsOwnGivesNoRunStateAndMarksNoSettings)
{
    data.SigSettingsRequest.Floats = { 1.0f, 2.0f, 3.0f, 4.0f };
    const struct {
        const char* way;
        std::optional<QByteArray> reply;
    } ways[] = {
        { "cut short", reply(233, { 1 }).left(4) },
        { "another command's", reply(252, { 1 }) },
        { "none", std::nullopt },
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        data.SettingsTestType = 0;
        data.SigStatus = 1;
        data.SignatureType = 99;
        server->replies.push_back(way.reply);
        EXPECT_FALSE(link.dispatch().DispatchWrite(233));
        EXPECT_FALSE(data.SigStatus) << "no run state the device did not give";
        EXPECT_EQ(data.SettingsTestType, 0);
    }
}
