#include "CommandDispatch.h"

#include "AppLog.h"
#include "DeviceData.h"
#include "DeviceText.h"
#include "HartCommandTable.h"
#include "OpcConnection.h"
#include "ReplyParser.h"

#include "automation/DeviceWords.h"
#include "automation/NumberText.h"
#include "ui/TransactionScope.h"

#include <bit>

namespace
{

constexpr int LoggedRequestBytes = 25;

using LoggedBytes = std::array<int, LoggedRequestBytes>;

// The bytes a log line shows: the request's first ones, zeros past its end.
LoggedBytes loggedBytes(std::span<const uint8_t> request)
{
    LoggedBytes bytes {};
    for (size_t i = 0; i < bytes.size() && i < request.size(); ++i)
        bytes[i] = request[i];
    return bytes;
}

// Lays one write request: [count][command][byte count][data...], values
// most significant byte first. Bytes past the request keep what earlier
// requests left there.
class RequestWriter
{
public:
    RequestWriter(std::array<uint8_t, 33>& request, int command, int byteCount)
        : m_request(request)
    {
        m_request[0] = static_cast<uint8_t>(byteCount + 2);
        m_request[1] = static_cast<uint8_t>(command);
        m_request[2] = static_cast<uint8_t>(byteCount);
    }

    RequestWriter& u8(uint8_t value)
    {
        if (m_at < m_request.size())
            m_request[m_at++] = value;
        return *this;
    }
    RequestWriter& u16(uint16_t value) { return u8(value >> 8).u8(value & 0xFF); }
    RequestWriter& u32(uint32_t value)
    {
        const auto bytes = CommandDispatch::GetValueBytes(value);
        return u8(bytes[3]).u8(bytes[2]).u8(bytes[1]).u8(bytes[0]);
    }
    RequestWriter& f32(float value) { return u32(std::bit_cast<uint32_t>(value)); }
    // Exactly `length` characters: longer texts are cut, shorter ones padded
    // with blanks, so the request never carries stale bytes or overruns.
    RequestWriter& text(const QString& value, int length)
    {
        const QByteArray bytes = DeviceText::bytes(value).leftJustified(length, ' ', true);
        for (char c : bytes)
            u8(static_cast<uint8_t>(c));
        return *this;
    }
    template <class Array> RequestWriter& bytes(const Array& values, size_t first, size_t count)
    {
        for (size_t i = first; i < first + count; ++i)
            u8(values[i]);
        return *this;
    }
    // A value held wider than the word (a 32-bit field, a scaled one): one
    // the word cannot hold is not cut to its end, and the request is not sent.
    RequestWriter& word(double value)
    {
        const std::optional<uint16_t> fitted = DeviceWords::fitU16(value);
        m_fits = m_fits && fitted.has_value();
        return u16(fitted.value_or(0));
    }
    template <class Array> RequestWriter& words(const Array& values, size_t first, size_t count)
    {
        for (size_t i = first; i < first + count; ++i)
            word(values[i]);
        return *this;
    }
    // Whether every word laid holds its value.
    bool fits() const { return m_fits; }

private:
    std::array<uint8_t, 33>& m_request;
    size_t m_at = 3;
    bool m_fits = true;
};

// A request whose words all hold their values is laid; any other is not sent.
CommandDispatch::Laid laidIf(bool fits)
{
    return fits ? CommandDispatch::Laid::Yes : CommandDispatch::Laid::WordDoesNotFit;
}

// What a write's reply goes through.
enum class WriteReply { NotDecoded, SigStart, Parse };

} // namespace

CommandDispatch::CommandDispatch(DeviceData& data, OpcConnection& connection, ReplyParser& parser, const AppLog& log)
    : m_data(data)
    , m_connection(connection)
    , m_parser(parser)
    , m_log(log)
{
}

std::array<uint8_t, 4> CommandDispatch::GetValueBytes(uint32_t value)
{
    return { static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
        static_cast<uint8_t>(value >> 24) };
}

std::array<uint8_t, 4> CommandDispatch::GetValueBytes(float value)
{
    return GetValueBytes(std::bit_cast<uint32_t>(value));
}

bool CommandDispatch::DispatchRead(int command)
{
    // A sequence of reads gives way here to a handler the user is waiting
    // for: this read is not sent, and the handler's first exchange is next.
    if (HartCommandTable::IsReadCommand(command))
        GiveWay::beforeRead();
    bool succeeded = false;
    try {
        if (HartCommandTable::IsReadCommand(command)) {
            if (command != 200) {
                m_data.Request[0] = 1;
                m_data.Request[1] = static_cast<uint8_t>(command);
            }
            // A read without a reply goes through the parser as well, which
            // leaves the command unanswered: an earlier answer's words are
            // not the device's now.
            exchange();
            succeeded = m_parser.ParseReply(command);
            if (command == 200)
                succeeded = succeeded && miscAddressesMatch();
            settleLinkState();
        }
    } catch (...) {
        // A call that failed gave no reply either.
        m_data.Reply.reset();
        if (HartCommandTable::IsReadCommand(command)) {
            m_parser.ParseReply(command);
            settleLinkState();
        }
        logFailedRead();
        return false;
    }
    QString outcome = outcomeText(command, m_data.Reply, m_connection.lastReplyGarbled());
    // A whole reply of its own that does not hold the command's words was
    // cut short on its way, whatever its byte count says.
    if (outcome == QLatin1String("answered") && !succeeded)
        outcome = command == 200 && m_data.Reply->size() >= 14 ? QStringLiteral("answered for other variables")
                                                               : QStringLiteral("cut short");
    logRequest("<- ", outcome);
    return succeeded;
}

void CommandDispatch::settleLinkState()
{
    // An exchange without a reply is counted at once, as one whose reply
    // does not echo its command or is cut short is by the parser, and the
    // link's state is that of this exchange's outcome: the connection pane,
    // the strip and its lamp, which follow it, never tell the exchange before.
    if (!m_data.Reply)
        m_data.FailureCount += 1;
    m_connection.setConnected(m_data.FailureCount <= 0 ? 1 : 0);
}

std::optional<QByteArray> CommandDispatch::TransactFrame(std::span<const uint8_t> request)
{
    const int command = request.size() > 1 ? request[1] : -1;
    const bool reads = request.empty() || request[0] <= 1 || HartCommandTable::IsReadCommand(command);
    if (reads)
        GiveWay::beforeRead();
    else
        GiveWay::holdRest();
    std::optional<QByteArray> reply;
    try {
        reply = m_connection.TransactFrame(request);
    } catch (...) {
        if (reads)
            logFailedRead(request);
        else
            logFailedWrite(command, request, QStringLiteral("not answered"));
        return std::nullopt;
    }
    // Not counted: the link stays as the counted exchanges left it. A raw
    // frame's reply is its caller's to judge, and to tell.
    m_connection.setConnected(m_data.FailureCount <= 0 ? 1 : 0);
    logRequest(reads ? "<- " : "-> ", request, outcomeText(command, reply, m_connection.lastReplyGarbled()));
    return reply;
}

bool CommandDispatch::DispatchWrite(int command)
{
    // The reads that judge a write come before anything the user asks meanwhile.
    GiveWay::holdRest();
    bool succeeded = false;
    try {
        const Laid laid = layWriteRequest(command);
        // A request with a word that cannot hold its value goes nowhere: the
        // device would take another value than the one held.
        if (laid == Laid::WordDoesNotFit || laid == Laid::NotGiven) {
            // Nothing laid, the request still holds the write before: its
            // bytes are no part of this one.
            if (laid == Laid::NotGiven)
                logFailedWrite(command, {}, QStringLiteral("not sent"));
            else
                logFailedWrite(command, QStringLiteral("not sent"));
            if (command != 201)
                noteWriteOutcome(command, false);
            return false;
        }
        if (laid == Laid::Yes) {
            exchange();
            succeeded = answerWrite(command);
            settleLinkState();
        }
    } catch (...) {
        m_data.Reply.reset();
        answerWrite(command);
        settleLinkState();
        logFailedWrite(command, QStringLiteral("not answered"));
        if (command != 201)
            noteWriteOutcome(command, false);
        return false;
    }
    QString outcome = outcomeText(HartCommandTable::HartNumber(command), m_data.Reply, m_connection.lastReplyGarbled());
    // One that does not carry back what was sent was cut short, as a read's.
    if (outcome == QLatin1String("answered") && !succeeded)
        outcome = QStringLiteral("cut short");
    logRequest("-> ", outcome);
    // A Write_Misc record is judged by its caller, on what the reply carries back.
    if (command != 201)
        noteWriteOutcome(command, succeeded);
    return succeeded;
}

void CommandDispatch::noteWriteOutcome(int command, bool taken) const
{
    if (m_writeWatch)
        m_writeWatch(writeName(command), taken);
}

QString CommandDispatch::writeName(int command) const
{
    const QString name = HartCommandTable::GetCommandName(command);
    if (command != 201)
        return name;
    // [count][201][10][byte][value][word][value:2][long][value:4]
    const auto& r = m_data.Request;
    const auto hex = [](uint8_t address) { return QStringLiteral("0x%1").arg(address, 2, 16, QLatin1Char('0')); };
    if (r[3] != 238)
        return name + QStringLiteral(" of byte ") + hex(r[3]);
    if (r[5] != 246)
        return name + QStringLiteral(" of word ") + hex(r[5]);
    return name + QStringLiteral(" of long ") + hex(r[8]);
}

QString CommandDispatch::outcomeText(int command, const std::optional<QByteArray>& reply, bool garbled)
{
    if (!reply || reply->isEmpty())
        return garbled ? QStringLiteral("garbled") : QStringLiteral("not answered");
    const uint8_t echo = uint8_t(reply->at(0));
    if (command >= 0 && echo != uint8_t(command))
        return QStringLiteral("another command's (%1)").arg(echo);
    if (!ReplyParser::ReplyIsWhole(*reply) || reply->size() < 4)
        return QStringLiteral("cut short");
    const uint8_t code = uint8_t(reply->at(2));
    return code == 0 ? QStringLiteral("answered") : QStringLiteral("answered, response code %1").arg(code);
}

bool CommandDispatch::exchange()
{
    m_data.Reply = m_connection.TransactFrame(m_data.Request);
    return m_data.Reply.has_value();
}

bool CommandDispatch::answerWrite(int command)
{
    const int hart = HartCommandTable::HartNumber(command);
    // A reply that echoes a write carries the data the device took, as many
    // bytes as its byte count says after the response code and the device
    // status: one short of the data sent does not say the device took it
    // all, whatever the frame carries past its count.
    const auto carriesWhatWasSent = [this] {
        return m_data.Reply && m_data.Reply->size() >= 2 && uint8_t(m_data.Reply->at(1)) - 2 >= m_data.Request[2];
    };
    switch (command) {
    case 233:
        // The start's reply says what it must in its first byte.
        m_parser.ParseSigStartReply();
        break;
    case 167: // the echo check only, against what was sent
    case 174:
    case 178:
    case 190:
    case 196:
    case 198:
        if (m_parser.ParseReply(hart) && carriesWhatWasSent())
            return true;
        m_parser.forget(hart);
        return false;
    case 1821: // the handshake's reply carries the new trend state
    case 1822:
    case 180:
    case 188:
    case 203:
    // A calibration code's reply is the device's state and text as it took
    // the code: a start it refused answers at state 0.
    case 225:
    case 227:
    case 229:
        return m_parser.ParseReply(hart);
    default:
        break;
    }
    // Not decoded and not counted; the result still tells whether the
    // device answered this command with a whole reply. Without one, the
    // words the write laid are not the device's. A start or stop the device
    // refused (a response code that does not take) started or stopped
    // nothing, whatever its reply carries.
    const bool answered = m_data.Reply && !m_data.Reply->isEmpty() && static_cast<uint8_t>(m_data.Reply->at(0)) == hart
        && ReplyParser::ReplyIsWhole(*m_data.Reply)
        && (command == 233 ? ReplyParser::ResponseCodeTakes(*m_data.Reply) : carriesWhatWasSent());
    if (!answered)
        m_parser.forget(hart);
    // The device took the codes written: their texts follow them.
    else if (hart == 221 && m_data.Units)
        ReplyParser::LabelUnits(*m_data.Units);
    return answered;
}

CommandDispatch::Laid CommandDispatch::layWriteRequest(int command)
{
    DeviceData& dd = m_data;
    auto& request = dd.Request;
    switch (command) {
    case 167:
        if (!dd.StatusMask)
            return Laid::NotGiven;
        RequestWriter(request, 167, 10).bytes(*dd.StatusMask, 0, 10);
        return Laid::Yes;
    case 1821:
    case 1822:
        RequestWriter(request, 182, 1).u8(command == 1821 ? 1 : 2);
        return Laid::Yes;
    case 174: {
        if (!dd.TravelCycle)
            return Laid::NotGiven;
        const auto& cycle = *dd.TravelCycle;
        return laidIf(RequestWriter(request, 174, 30)
                          // Every field goes back in the units it was read in (the
                          // accumulated travel, the stroke length and the deadbands in
                          // hundredths), so a word sent back as read is the device's own.
                          .u32(cycle[0])
                          .u32(cycle[1])
                          .u32(cycle[2])
                          .word(cycle[4])
                          .word(cycle[5])
                          .u32(cycle[6])
                          .u32(cycle[7])
                          .u32(cycle[8])
                          .word(cycle[10])
                          .fits());
    }
    case 178:
        if (!dd.ActRatio)
            return Laid::NotGiven;
        return laidIf(RequestWriter(request, 178, 4).words(*dd.ActRatio, 1, 2).fits());
    case 180: {
        if (!dd.SpoolInfo)
            return Laid::NotGiven;
        const auto& spool = *dd.SpoolInfo;
        RequestWriter(request, 180, 17)
            .u32(spool[1])
            .u32(spool[2])
            .u32(spool[5])
            .u32(spool[6])
            .u8(dd.SpoolResetSelector);
        return Laid::Yes;
    }
    case 188:
        if (!dd.StickValues)
            return Laid::NotGiven;
        return laidIf(RequestWriter(request, 188, 4).words(*dd.StickValues, 1, 2).fits());
    case 190:
        if (!dd.LeakValues)
            return Laid::NotGiven;
        return laidIf(RequestWriter(request, 190, 4).words(*dd.LeakValues, 1, 2).fits());
    case 196:
        if (!dd.SupplySettings)
            return Laid::NotGiven;
        return laidIf(RequestWriter(request, 196, 6).words(*dd.SupplySettings, 2, 3).fits());
    case 198:
        if (!dd.FrictionSettings)
            return Laid::NotGiven;
        return laidIf(RequestWriter(request, 198, 8).words(*dd.FrictionSettings, 2, 4).fits());
    case 201: // the caller laid the Misc record
        return Laid::Yes;
    case 203:
        RequestWriter(request, 203, 3).u8(dd.StatusRequest.ControlMode).u16(dd.StatusRequest.DigitalCommand);
        return Laid::Yes;
    case 213:
        if (!dd.CharactPoints)
            return Laid::NotGiven;
        return laidIf(RequestWriter(request, 213, 20).words(*dd.CharactPoints, 0, 10).fits());
    case 219: {
        if (!dd.PositionAlerts)
            return Laid::NotGiven;
        // Words 0 to 2 go back as they were read; only the last is scaled,
        // unless it still holds the tenths of the reply.
        const auto& alerts = *dd.PositionAlerts;
        return laidIf(RequestWriter(request, 219, 8)
                          .words(alerts, 0, 3)
                          .word(dd.PositionAlertFrameInTenths ? alerts[3] : alerts[3] * 10.0)
                          .fits());
    }
    case 221:
        if (!dd.Units)
            return Laid::NotGiven;
        RequestWriter(request, 221, 3)
            .u8(dd.Units->TravelUnit)
            .u8(dd.Units->TemperatureUnit)
            .u8(dd.Units->PressureUnit);
        return Laid::Yes;
    case 225:
        RequestWriter(request, 225, 15).u8(dd.CalibrationRequest.Code).text(dd.CalibrationRequest.Text, 14);
        return Laid::Yes;
    case 227:
        RequestWriter(request, 227, 15).u8(dd.LoopCalibrationRequest.Code).text(dd.LoopCalibrationRequest.Text, 14);
        return Laid::Yes;
    case 229:
        RequestWriter(request, 229, 1).u8(dd.ErrorHistoryResetRequest);
        return Laid::Yes;
    case 231:
        if (!dd.Actuator)
            return Laid::NotGiven;
        RequestWriter(request, 231, 6).bytes(dd.Actuator->Codes, 0, 4).u16(dd.Actuator->Area);
        return Laid::Yes;
    case 233:
        laySigStart();
        return Laid::Yes;
    case 235:
        if (!dd.Valve)
            return Laid::NotGiven;
        RequestWriter(request, 235, 23).bytes(dd.Valve->Codes, 0, 13).text(dd.Valve->Text, 10);
        return Laid::Yes;
    case 237: {
        if (!dd.ValveTrim)
            return Laid::NotGiven;
        RequestWriter writer(request, 237, 20);
        for (float value : *dd.ValveTrim)
            writer.f32(value);
        return Laid::Yes;
    }
    case 245:
        if (!dd.CharactPoints)
            return Laid::NotGiven;
        return laidIf(RequestWriter(request, 245, 22).words(*dd.CharactPoints, 10, 11).fits());
    case 247:
        if (!dd.Config)
            return Laid::NotGiven;
        RequestWriter(request, 247, 22).bytes(*dd.Config, 0, 22);
        return Laid::Yes;
    default:
        return Laid::NoWrite;
    }
}

void CommandDispatch::laySigStart()
{
    DeviceData& dd = m_data;
    if (dd.SignatureType != 9)
        dd.SigSettingsRequest.Floats[2] = 0.0f;
    if (dd.SignatureType != 1)
        dd.SigSettingsRequest.Word = 0;
    const uint8_t type = DeviceSignatureType(dd.SignatureType);
    RequestWriter writer(dd.Request, 233, 20);
    writer.u8(type).u8(15);
    for (float value : dd.SigSettingsRequest.Floats)
        writer.f32(value);
    writer.u16(dd.SigSettingsRequest.Word);
}

bool CommandDispatch::miscAddressesMatch() const
{
    const DeviceData& dd = m_data;
    return dd.Reply && dd.Reply->size() >= 14 && dd.MiscReply && dd.MiscReply->ByteAddr == dd.Request[3]
        && dd.MiscReply->WordAddr == dd.Request[4] && dd.MiscReply->LongAddr == dd.Request[5];
}

void CommandDispatch::logRequest(const char* direction, const QString& outcome) const
{
    logRequest(direction, m_data.Request, outcome);
}

void CommandDispatch::logFailedRead() const
{
    logFailedRead(m_data.Request);
}

void CommandDispatch::logFailedWrite(int command, const QString& outcome) const
{
    logFailedWrite(command, m_data.Request, outcome);
}

// Each request's line ends with how the device answered it, so that the log
// says what the device did, not only what it was asked.
void CommandDispatch::logRequest(const char* direction, std::span<const uint8_t> request, const QString& outcome) const
{
    const LoggedBytes r = loggedBytes(request);
    QString line = QString::fromLatin1(direction) + NumberText::format("%-2d  %-4d - ", r[0], r[1]);
    for (int i = 2; i < LoggedRequestBytes; ++i)
        line += NumberText::format("%4d ", r[i]);
    m_log.WriteLog(line + QStringLiteral("| ") + outcome);
}

void CommandDispatch::logFailedRead(std::span<const uint8_t> request) const
{
    const LoggedBytes r = loggedBytes(request);
    QString line = QStringLiteral("?<- ") + NumberText::format("%-2d  %-3d - ", r[0], r[1]);
    for (int i = 2; i < LoggedRequestBytes; ++i)
        line += NumberText::format(i == 2 ? "%3d" : " %3d", r[i]);
    m_log.WriteLog(line + QStringLiteral(" | not answered"));
}

void CommandDispatch::logFailedWrite(int command, std::span<const uint8_t> request, const QString& outcome) const
{
    const LoggedBytes r = loggedBytes(request);
    const QByteArray name = HartCommandTable::GetCommandName(command).toLatin1();
    QString line = QStringLiteral("?-> ") + NumberText::format("%-3d  %-30s - ", command, name.constData());
    for (int i = 0; i < LoggedRequestBytes; ++i)
        line += NumberText::format(i == 0 ? "%x" : " %x", r[i]);
    m_log.WriteLog(line + QStringLiteral(" | ") + outcome);
}
