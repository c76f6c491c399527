/*
 * Runs the device link against the built-in OPC server's simulated positioner, opened and probed
 * for its device type the way start-up does it. The tests check how requests are framed, how
 * replies are parsed into DeviceData, and how the failure count and the connected flag respond to
 * each injected fault. They also check the request log lines and the report header fill. Each test
 * drives link.dispatch() or link.misc(), then inspects the simulated device's recorded requests
 * and state through SimTestHooks, and reads the application log file. SimTestHooks::reset runs
 * both before and after every test, so faults and devices don't carry over from one test to the
 * next.
 */
#include "AppLog.h"
#include "BuiltInServer.h"
#include "DeviceData.h"
#include "DeviceLink.h"
#include "ReportHeaderFill.h"
#include "SimTestHooks.h"
#include "SwTest.h"

#include "GivenStatus.h"
#include "core/CReportHeader.h"

#include <QFile>
#include <QRegularExpression>

#include <optional>
#include <vector>

namespace
{

// Paths the built-in server resolves to simulated devices. K90 is the default; K40 is used only by
// the parameterised log suite.
constexpr const char* K90Path = "Sim/K90/PV-101";
constexpr const char* K40Path = "Sim/K40/PV-102";

// The device link as start-up opens it, against the built-in server's
// simulated positioner, whose faults reach every failure path.
class SimulatorLink : public SwTest
{
protected:
    // The order matters. The server is registered before Open. The device is looked up only after
    // Open and ReadDeviceType. Its recorded requests are then cleared, so start-up traffic never
    // shows in a test's request counts.
    void SetUp() override
    {
        SwTest::SetUp();
        registerBuiltInOpcServer();
        SimTestHooks::reset();
        // Open returns 1 on success. The NoLink test shows -3 and -1 for its failures.
        ASSERT_EQ(link.Open(QString::fromLatin1(path()), QString()), 1);
        ASSERT_TRUE(link.ReadDeviceType());
        device = SimTestHooks::device(QString::fromLatin1(path()));
        ASSERT_NE(device, nullptr);
        device->clearRequests();
    }
    void TearDown() override
    {
        SimTestHooks::reset();
        SwTest::TearDown();
    }
    // Overridden by the parameterised fixture so SetUp opens the row's model instead.
    virtual const char* path() const { return K90Path; }

    // Reads the whole log file, or returns an empty list if the file can't be opened. mid(23)
    // drops the first 23 characters of each line, so tests can compare texts without that prefix.
    QStringList logTexts() const
    {
        QFile file(AppLog::filePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList texts;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            texts << line.mid(23);
        return texts;
    }
    // The log lines that are not the request lines of the dispatchers.
    QStringList events() const
    {
        QStringList result;
        for (const QString& text : logTexts())
            if (!text.startsWith("<- ") && !text.startsWith("-> "))
                result << text;
        return result;
    }
    // Each int is cut to one char, so values from 0 to 255 each give exactly one byte.
    static QByteArray bytes(std::initializer_list<int> values)
    {
        QByteArray result;
        for (int v : values)
            result.append(char(v));
        return result;
    }

    // link takes data and log by reference, so it must be declared after both of them: members are
    // built in declaration order.
    DeviceData data;
    AppLog log;
    DeviceLink link { data, log };
    SimulatedPositioner* device = nullptr;
};

} // namespace

// For the K90, start-up must leave DeviceType 5. Command 220 then goes out as a single byte, and
// its reply fills data.Units.
TEST_F(SimulatorLink, StartUpLearnsTheModelAndFramesReachTheDeviceAsLaid)
{
    EXPECT_EQ(data.DeviceType, 5);
    // The scripted reply replaces the simulator's own answer to 220, so the unit labels checked
    // below are known in advance.
    SimTestHooks::scriptReply(*device, 220, bytes({ 220, 5, 0, 0, 49, 33, 7 }));
    EXPECT_TRUE(link.dispatch().DispatchRead(220));
    ASSERT_EQ(device->requestsFor(220).size(), 1u);
    EXPECT_EQ(device->requestsFor(220)[0].bytes, bytes({ 220 }));
    EXPECT_EQ(data.Units.value().TravelUnitLabel, "mm");
    EXPECT_EQ(data.Units.value().TemperatureUnitLabel, "degF");
    EXPECT_EQ(data.Units.value().PressureUnitLabel, "bar");
    EXPECT_EQ(data.Units.value().PressureUnitText, "bar");
    EXPECT_EQ(data.Units.value().FlowUnitLabel, "slm");

    // WriteMiscWord64 frames a command 201 request that targets word 0x64. The simulator's stored
    // word then shows the device took the value.
    EXPECT_TRUE(link.misc().WriteMiscWord64(0x1234));
    EXPECT_EQ(device->requestsFor(201).back().bytes, bytes({ 201, 10, 238, 0, 0x64, 0x12, 0x34, 254, 0, 0, 0, 0 }));
    EXPECT_EQ(device->miscWord(0x64), 0x1234);

    // ReadMiscWord11 turns the raw word into a small code: 149 gives 1 and 151 gives 2.
    device->setMiscWord(0x11, 149);
    EXPECT_EQ(link.misc().ReadMiscWord11(), std::optional<int>(1));
    device->setMiscWord(0x11, 151);
    EXPECT_EQ(link.misc().ReadMiscWord11(), std::optional<int>(2));
}

TEST_F(SimulatorLink, StatusReadFollowsTheDevice)
{
    // Raising status 44 means the read must report whichever active status the simulator ranks
    // highest, with no failure counted.
    device->setStatus(44, true);
    EXPECT_TRUE(link.dispatch().DispatchRead(202));
    EXPECT_EQ(data.Status->ActiveStatus, device->highestPriorityStatus());
    EXPECT_NE(data.Status->ActiveStatus, 255);
    EXPECT_EQ(data.FailureCount, 0);
}

// Each fault spoils one read of 202. The table says which events it logs and whether data.Reply is
// left holding a value.
TEST_F(SimulatorLink, EveryOpcFaultHasItsOwnEffect)
{
    struct Case {
        SimFault fault;
        QStringList logged;
        bool replied;
    };
    const Case cases[] = {
        { SimFault::WriteCallFailure, {}, false },
        { SimFault::WriteItemError, { "write failed." }, false },
        { SimFault::ReadCallFailure, { "Read failed." }, false },
        { SimFault::ReadItemError, {}, false },
        { SimFault::CorruptChecksum, {}, false },
        { SimFault::NoResponse, {}, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.fault));
        // The log is removed for each case, so events() sees only this case's lines.
        QFile::remove(AppLog::filePath());
        // Reset for each case, so the checks compare against this case's exchanges alone and not a
        // total across cases.
        data.FailureCount = 0;
        SimTestHooks::faults(*device).inject(c.fault, 1, 202);
        EXPECT_FALSE(link.dispatch().DispatchRead(202));
        EXPECT_EQ(data.Reply.has_value(), c.replied);
        EXPECT_EQ(events(), c.logged);
        // Counted on the first failed exchange, with no retries in between, and Connected drops to
        // 0 at the same time.
        EXPECT_EQ(data.FailureCount, 1) << "counted at once";
        EXPECT_EQ(data.Connected, 0);
        // The fault was injected with count 1, so the very next read is answered; that clears the
        // count and raises the flag.
        EXPECT_TRUE(link.dispatch().DispatchRead(202)) << "the device answers again";
        EXPECT_EQ(data.FailureCount, 0);
        EXPECT_EQ(data.Connected, 1);
    }
}

// Failures add up across exchanges, giving 1, 2 and then 3. One answered read resets the count to
// 0 and sets Connected back to 1.
TEST_F(SimulatorLink, MismatchedEchoAndAMissingReplyAreCountedAtOnceAndTheFlagFollowsTheExchange)
{
    SimTestHooks::faults(*device).inject(SimFault::WrongEcho, 1, 202);
    EXPECT_FALSE(link.dispatch().DispatchRead(202));
    EXPECT_EQ(data.FailureCount, 1);
    EXPECT_EQ(data.Connected, 0);
    // Of the faults here, only the wrong echo writes an event line.
    EXPECT_EQ(events(), QStringList { "reply count :1" });

    SimTestHooks::faults(*device).inject(SimFault::ReadItemError, 1, 202);
    EXPECT_FALSE(link.dispatch().DispatchRead(202));
    EXPECT_EQ(data.FailureCount, 2);
    SimTestHooks::faults(*device).inject(SimFault::ReadItemError, 1, 202);
    EXPECT_FALSE(link.dispatch().DispatchRead(202));
    EXPECT_EQ(data.FailureCount, 3);
    EXPECT_EQ(data.Connected, 0);

    EXPECT_TRUE(link.dispatch().DispatchRead(202));
    EXPECT_EQ(data.FailureCount, 0);
    EXPECT_EQ(data.Connected, 1) << "the answered exchange raises the flag itself";
}

TEST_F(SimulatorLink, AShortReplyIsNoAnswerLeavesNoStatusAndCountsAsAFailedExchange)
{
    EXPECT_TRUE(link.dispatch().DispatchRead(202)) << "a whole reply is an answer";
    ASSERT_TRUE(data.Status.has_value());
    SimTestHooks::faults(*device).inject(SimFault::ShortReply, 1, 202, 6);
    EXPECT_FALSE(link.dispatch().DispatchRead(202)) << "the echo is there, the fields are not";
    EXPECT_EQ(data.FailureCount, 1) << "echoed, but no good exchange";
    EXPECT_FALSE(data.Status.has_value()) << "no status of the read before";
    EXPECT_EQ(events(), QStringList { "short reply 202 6" });
}

// A Misc reply for another address gives nullopt and clears PressureSensorFlag instead of keeping
// the earlier 1. The fault is set on command 200, the exchange that carries this read.
TEST_F(SimulatorLink, MiscReplyForAnotherAddressIsNotTaken)
{
    device->setMiscByte(0x82, 0x01);
    EXPECT_EQ(link.misc().ReadMiscByte82Bit0(), std::optional<uint8_t>(1));
    EXPECT_EQ(data.PressureSensorFlag, std::optional<uint8_t>(1));
    device->setMiscByte(0x82, 0x00);
    SimTestHooks::faults(*device).inject(SimFault::MiscOtherAddress, 1, 200);
    EXPECT_EQ(link.misc().ReadMiscByte82Bit0(), std::nullopt) << "not the 1 of the read before";
    EXPECT_EQ(data.PressureSensorFlag, std::nullopt);
    // The fault used up its one exchange, so this read sees the byte, which is now 0.
    EXPECT_EQ(link.misc().ReadMiscByte82(), std::optional<uint8_t>(0x00));
}

// Reading 166, writing 167 and writing trend state 1 must not count as failures. The trend write
// goes out as the three bytes checked below.
TEST_F(SimulatorLink, GoodAlarmMaskAndTrendHandshakeRepliesAreNoMismatch)
{
    ASSERT_TRUE(link.dispatch().DispatchRead(166));
    EXPECT_TRUE(link.dispatch().DispatchWrite(167));
    EXPECT_EQ(data.FailureCount, 0);
    EXPECT_TRUE(link.dispatch().DispatchWrite(HartCommand::WriteTrendState1));
    EXPECT_EQ(data.FailureCount, 0);
    EXPECT_EQ(device->requestsFor(182).back().bytes, bytes({ 182, 1, 1 }));
    EXPECT_TRUE(link.dispatch().DispatchRead(202));
    EXPECT_EQ(data.Connected, 1);
}

// The first three alerts must come back as they were read. Index 3 is changed to 25 before the
// write, and its read-back value is not checked.
TEST_F(SimulatorLink, PositionAlertsGoBackAsStored)
{
    ASSERT_TRUE(link.dispatch().DispatchRead(218));
    const auto alerts = data.PositionAlerts.value();
    data.PositionAlerts->at(3) = 25;
    EXPECT_TRUE(link.dispatch().DispatchWrite(219));
    ASSERT_TRUE(link.dispatch().DispatchRead(218));
    ASSERT_TRUE(data.PositionAlerts.has_value());
    EXPECT_EQ((*data.PositionAlerts)[0], alerts[0]);
    EXPECT_EQ((*data.PositionAlerts)[1], alerts[1]);
    EXPECT_EQ((*data.PositionAlerts)[2], alerts[2]);
}

// The four-character text is padded with spaces to its fixed length of 10 before it is written,
// and the 235 request is 25 bytes long.
TEST_F(SimulatorLink, TextFieldsAreLaidAtTheirFixedLength)
{
    ASSERT_TRUE(link.dispatch().DispatchRead(234));
    data.Valve.value().Text = "SEAT";
    EXPECT_TRUE(link.dispatch().DispatchWrite(235));
    EXPECT_EQ(device->requestsFor(235).back().bytes.size(), 25);
    EXPECT_TRUE(link.dispatch().DispatchRead(234));
    EXPECT_EQ(data.Valve.value().Text, "SEAT      ");
}

// While the device is silent, reads fail and the flag drops. After comeBack, two reads run and
// their results aren't checked; only the restored flag is.
TEST_F(SimulatorLink, SilentDeviceDropsTheFlagAndComesBack)
{
    SimTestHooks::faults(*device).goSilent();
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(link.dispatch().DispatchRead(202));
    EXPECT_EQ(data.Connected, 0);
    EXPECT_GE(data.FailureCount, 1);
    SimTestHooks::faults(*device).comeBack();
    link.dispatch().DispatchRead(202);
    link.dispatch().DispatchRead(202);
    EXPECT_EQ(data.Connected, 1);
}

// A link that was never opened must fail every call without crashing, counting its failures in its
// own DeviceData.
TEST_F(SimulatorLink, NoLinkMeansNoReplyAndNoCrash)
{
    DeviceData lone;
    DeviceLink unopened(lone, log);
    EXPECT_FALSE(unopened.dispatch().DispatchWrite(221));
    EXPECT_FALSE(unopened.dispatch().DispatchRead(202));
    EXPECT_FALSE(unopened.misc().WriteMiscWord64(1));
    EXPECT_EQ(lone.Connected, 0);
    EXPECT_EQ(lone.FailureCount, 2)
        << "the read and the Misc write, each without a reply (the units write was never sent)";
    EXPECT_FALSE(unopened.ReadDeviceType());
    EXPECT_EQ(lone.DeviceType, 0);

    int step = -1;
    // Open reports in step how far it got. With a node name given it stops at step 1 with -3; with
    // items rejected it stops at step 3 with -1.
    EXPECT_EQ(unopened.Open(QString::fromLatin1(K90Path), QStringLiteral("PLANT1"), &step), -3);
    EXPECT_EQ(step, 1);
    SimTestHooks::rejectItems(true);
    EXPECT_EQ(unopened.Open(QStringLiteral("Plant/XYZ"), QString(), &step), -1);
    EXPECT_EQ(step, 3);
    // Both failed opens leave the link with no way to reach the device.
    EXPECT_FALSE(unopened.dispatch().DispatchRead(202));
    EXPECT_EQ(lone.Connected, 0);
}

// With the simulator answering, each header text equals the catalogue lookup of the code the fill
// read into data. Each of the five commands is sent exactly once, and none of them fails.
TEST_F(SimulatorLink, ReportHeaderCarriesTheDevicesOwnIdentity)
{
    // An eight-character tag with a trailing space comes back with the space kept.
    device->setTag("FV-2031 ");
    CReportHeader header;
    FillReportHeader(header, data, link.dispatch());
    EXPECT_EQ(header.m_strTag.toQString(), "FV-2031 ");
    EXPECT_EQ(header.m_byModel, 5);
    EXPECT_EQ(header.m_strActManufacturer.toQString(), ReportCatalogue::ActuatorMaker(data.Actuator.value().Codes[0]));
    EXPECT_EQ(header.m_strActSize.toQString(), ReportCatalogue::ActuatorModelSize(data.Actuator.value().Codes[2]));
    EXPECT_EQ(header.m_strBodySize.toQString(), ReportCatalogue::ValveSize(data.Valve.value().Codes[1]));
    ASSERT_TRUE(data.Config);
    EXPECT_EQ(header.m_strFailPosition.toQString(), ReportCatalogue::FailPosition((*data.Config)[15]));
    // The simulated K90's own revisions: command set 1, software 3, hardware 1.
    EXPECT_EQ(header.m_strDeviceVersion.toQString(), "Rev 1, Software 3, Hardware 1");
    for (uint8_t command : { 0, 13, 230, 234, 246 })
        EXPECT_EQ(device->requestsFor(command).size(), 1u) << int(command);
    EXPECT_EQ(data.FailureCount, 0);
}

namespace
{

// One way the device answers an exchange, and the end of its log line.
struct AnswerKind {
    const char* name;
    // The fault the simulated device is given, none for its own answer.
    std::optional<SimFault> fault;
    // The two log endings differ only for another_commands: the wrong echo names 203 for the 202
    // read and 204 for the 203 write.
    const char* readEnd;
    const char* writeEnd;
};

// Six kinds on two models give twelve test instances through everyAnswerRow.
const AnswerKind AnswerKinds[] = {
    { "answered", std::nullopt, "| answered", "| answered" },
    { "refused", SimFault::Refused, "| answered, response code 16", "| answered, response code 16" },
    { "not_answered", SimFault::NoResponse, "| not answered", "| not answered" },
    { "garbled", SimFault::CorruptChecksum, "| garbled", "| garbled" },
    { "cut_short", SimFault::ShortReply, "| cut short", "| cut short" },
    { "another_commands", SimFault::WrongEcho, "| another command's (203)", "| another command's (204)" },
};

struct AnswerRow {
    const char* path;
    AnswerKind kind;
};

// The row's path replaces path(), so the inherited SetUp opens that row's model.
class EachExchangeLogged : public SimulatorLink, public ::testing::WithParamInterface<AnswerRow>
{
protected:
    const char* path() const override { return GetParam().path; }
};

// Every kind is paired with both paths. The path is the outer loop, so all K90 rows come first.
std::vector<AnswerRow> everyAnswerRow()
{
    std::vector<AnswerRow> rows;
    for (const char* path : { K90Path, K40Path })
        for (const AnswerKind& kind : AnswerKinds)
            rows.push_back({ path, kind });
    return rows;
}

} // namespace

// A service engineer reads in the log how the device answered each request,
// on its own line: a reply lost is not a reply spoilt on the way, nor one cut
// short or another command's.
TEST_P(EachExchangeLogged, TheRequestLineEndsWithHowTheDeviceAnswered)
{
    const AnswerKind& kind = GetParam().kind;
    // One logged data byte of value 0. The read line has 23 of these; the write line has 19, after
    // its four set values.
    const QString zero = QStringLiteral("   0 ");
    // The fault applies to one 202 exchange only, so the write below starts with no fault.
    if (kind.fault)
        SimTestHooks::faults(*device).inject(*kind.fault, 1, 202);
    // Removed right before each exchange, so the filter finds only that exchange's line.
    QFile::remove(AppLog::filePath());
    (void)link.dispatch().DispatchRead(202);
    EXPECT_EQ(logTexts().filter(QRegularExpression(QStringLiteral("^<- "))),
        QStringList { QStringLiteral("<- 1   202  - ") + zero.repeated(23) + QString::fromLatin1(kind.readEnd) });

    data.StatusRequest.ControlMode = 64;
    // 0x1388 is 5000, which the write line logs as its high byte 19 and low byte 136.
    data.StatusRequest.DigitalCommand = 0x1388;
    if (kind.fault)
        SimTestHooks::faults(*device).inject(*kind.fault, 1, 203);
    QFile::remove(AppLog::filePath());
    (void)link.dispatch().DispatchWrite(203);
    EXPECT_EQ(logTexts().filter(QRegularExpression(QStringLiteral("^-> "))),
        QStringList { QStringLiteral("-> 5   203  -    3   64   19  136 ") + zero.repeated(19)
            + QString::fromLatin1(kind.writeEnd) });
}

// Names each instance, for example K90_garbled. Comparing the pointer with K90Path works because
// each row stores that same pointer.
INSTANTIATE_TEST_SUITE_P(BothModels, EachExchangeLogged, ::testing::ValuesIn(everyAnswerRow()),
    [](const ::testing::TestParamInfo<AnswerRow>& info) {
        return std::string(info.param.path == K90Path ? "K90_" : "K40_") + info.param.kind.name;
    });

