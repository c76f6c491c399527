#include "ReplyParser.h"

#include "AppLog.h"
#include "DeviceData.h"
#include "ReplyBytes.h"

#include "automation/UnitText.h"

#include <QStringLiteral>

// Takes values at ParseIndex, advancing it by each value's width. A value
// whose bytes are not all inside the reply leaves its field as it was and
// marks the reply short.
class ReplyParser::Decoder
{
public:
    Decoder(const QByteArray& reply, int32_t& index)
        : m_reply(reply)
        , m_index(index)
    {
        m_index = 4;
    }

    bool isShort() const { return m_short; }
    void at(int position) { m_index = position; }
    void skip(int width) { m_index += width; }

    template <class T> bool u8(T& field)
    {
        return take(field, 1, [&](int p) { return GetReplyByte(m_reply, p); });
    }
    template <class T> bool u16(T& field)
    {
        return take(field, 2, [&](int p) { return GetReplyWord(m_reply, p); });
    }
    template <class T> bool u32(T& field)
    {
        return take(field, 4, [&](int p) { return GetReplyLong(m_reply, p); });
    }
    bool s16(int16_t& field)
    {
        return take(field, 2, [&](int p) { return static_cast<int16_t>(GetReplyWord(m_reply, p)); });
    }
    bool f32(float& field)
    {
        return take(field, 4, [&](int p) { return GetReplyFloat(m_reply, p); });
    }

    template <class Array> void bytes(Array& fields, size_t first, size_t count)
    {
        for (size_t i = first; i < first + count; ++i)
            u8(fields[i]);
    }
    template <class Array> void words(Array& fields, size_t first, size_t count)
    {
        for (size_t i = first; i < first + count; ++i)
            u16(fields[i]);
    }

    // `groups` packed-ASCII groups of three bytes, four characters each.
    void packed(QString& field, int groups)
    {
        if (!fits(3 * groups)) {
            m_short = true;
        } else {
            QString text;
            for (int g = 0; g < groups; ++g)
                text += Convert3ByteTo4Char(m_reply, m_index + 3 * g);
            field = text;
        }
        m_index += 3 * groups;
    }

    // `count` characters, one per byte, kept as they stand.
    void text(QString& field, int count)
    {
        if (fits(count))
            field = FromAsciiToString(m_reply, m_index, m_index + count);
        else
            m_short = true;
        m_index += count;
    }

private:
    bool fits(int width) const { return ReplyHolds(m_reply, m_index, width); }

    template <class T, class Get> bool take(T& field, int width, Get get)
    {
        const bool present = fits(width);
        if (present)
            field = static_cast<T>(get(m_index));
        else
            m_short = true;
        m_index += width;
        return present;
    }

    const QByteArray& m_reply;
    int32_t& m_index;
    bool m_short = false;
};

ReplyParser::ReplyParser(DeviceData& data, const AppLog& log)
    : m_data(data)
    , m_log(log)
{
}

bool ReplyParser::ParseReply(int command)
{
    if (!m_data.Reply) {
        forget(command);
        return false;
    }
    const QByteArray reply = *m_data.Reply;
    const bool echoed = !reply.isEmpty() && static_cast<uint8_t>(reply[0]) == command;
    if (!echoed) {
        m_data.FailureCount += 1;
        m_log.WriteLog(QStringLiteral("reply count :") + QString::number(m_data.FailureCount));
        forget(command);
        return false;
    }
    // A reply is whole only when all the bytes its byte count announces
    // came: one cut after the words decoded but before its end is still cut
    // short, and what came of it is not the device's answer. Nor is it, or
    // one too short for its words, a good exchange: the connection pane must
    // not say Connected while the strip has no status to show.
    if (!ReplyIsWhole(reply)) {
        m_data.FailureCount += 1;
        m_log.WriteLog(QStringLiteral("short reply %1 %2").arg(command).arg(reply.size()));
        forget(command);
        return false;
    }
    // The reply is decoded aside and taken only whole: a reply cut short
    // must not leave some of the command's words new and the rest of an
    // earlier reply, as if the device had said them together.
    DeviceData decoded = m_data;
    if (!decode(decoded, command, reply)) {
        m_data.FailureCount += 1;
        forget(command);
        return false;
    }
    m_data = std::move(decoded);
    m_data.FailureCount = 0;
    m_data.AnsweredCommands.set(size_t(command));
    if ((command == 202 || command == 203) && m_statusHook)
        m_statusHook();
    return true;
}

bool ReplyParser::ReplyIsWhole(const QByteArray& reply)
{
    // [command][byte count][response code][device status][data...]: the byte
    // count tells how many bytes follow it.
    return reply.size() >= 4 && reply.size() >= 2 + static_cast<uint8_t>(reply[1]);
}

bool ReplyParser::ResponseCodeTakes(const QByteArray& reply)
{
    return ReplyIsWhole(reply) && reply[2] == 0;
}

void ReplyParser::forget(int command)
{
    if (command >= 0 && command < 256)
        m_data.AnsweredCommands.reset(size_t(command));
    // The device's state is known only from its last answer: without one,
    // nobody may show or judge the state an earlier reply gave.
    // Those who show it are told it is gone, so that they show none at once
    // rather than the last answer until their own next read.
    if ((command == 202 || command == 203) && m_data.Status) {
        m_data.Status.reset();
        if (m_statusHook)
            m_statusHook();
    }
    // A read and the write whose reply answers it fill the same group.
    switch (command) {
    case 13:
        m_data.Identity.reset();
        break;
    case 48:
        m_data.AdditionalStatus.reset();
        break;
    case 166:
    case 167:
        m_data.StatusMask.reset();
        break;
    case 173:
    case 174:
        m_data.TravelCycle.reset();
        break;
    case 175:
        m_data.PstInfo.reset();
        break;
    case 177:
    case 178:
        m_data.ActRatio.reset();
        break;
    case 179:
    case 180:
        m_data.SpoolInfo.reset();
        break;
    case 187:
    case 188:
        m_data.StickValues.reset();
        break;
    case 189:
    case 190:
        m_data.LeakValues.reset();
        break;
    case 194:
        m_data.WorstCase.reset();
        break;
    case 195:
    case 196:
        m_data.SupplySettings.reset();
        break;
    case 197:
    case 198:
        m_data.FrictionSettings.reset();
        break;
    case 204:
        m_data.Pressures.reset();
        break;
    case 218:
    case 219:
        m_data.PositionAlerts.reset();
        break;
    case 228:
    case 229:
        m_data.ErrorHistory.reset();
        break;
    case 230:
    case 231:
        m_data.Actuator.reset();
        break;
    case 234:
    case 235:
        m_data.Valve.reset();
        break;
    case 236:
    case 237:
        m_data.ValveTrim.reset();
        break;
    case 240:
        m_data.Limits.reset();
        break;
    case 200:
        m_data.MiscReply.reset();
        break;
    case 220:
    case 221:
        m_data.Units.reset();
        break;
    case 224:
    case 225:
        m_data.CalState.reset();
        m_data.CalText.reset();
        break;
    case 226:
    case 227:
        m_data.CalState.reset();
        m_data.LoopCalText.reset();
        break;
    case 181:
        m_data.TrendRow.reset();
        break;
    case 182:
    case 184:
        m_data.TrendState.reset();
        break;
    case 212:
    case 213:
    case 244:
    case 245:
        m_data.CharactPoints.reset();
        break;
    case 246:
    case 247:
        m_data.Config.reset();
        break;
    case 252:
        m_data.SigData.reset();
        m_data.SigStatus.reset();
        break;
    case 233:
        // A start the device may have taken unseen may have changed its
        // settings too.
        m_data.AnsweredCommands.reset(253);
        [[fallthrough]];
    case 253:
        m_data.SigStatus.reset();
        m_data.SigSettings.reset();
        break;
    default:
        break;
    }
}

void ReplyParser::ParseSigStartReply()
{
    // Only a whole reply that echoes the start says anything of the run.
    const bool echoed = m_data.Reply && !m_data.Reply->isEmpty() && static_cast<uint8_t>(m_data.Reply->at(0)) == 233;
    if (!echoed) {
        forget(233);
        return;
    }
    Decoder d(*m_data.Reply, m_data.ParseIndex);
    uint8_t status = 0;
    d.u8(status);
    if (d.isShort() || !ReplyIsWhole(*m_data.Reply)) {
        m_log.WriteLog(QStringLiteral("short reply 233 ") + QString::number(m_data.Reply->size()));
        forget(233);
        return;
    }
    m_data.SigStatus = status;
    // The device now holds the settings this start or stop left: the last
    // settings read is not what it holds, whatever a page laid to send.
    m_data.SigSettings.reset();
    m_data.AnsweredCommands.reset(253);
    // Only a start the device answered has written its settings over the
    // block; a stop (type 0) leaves the block to the test it stopped.
    if (m_data.SignatureType != 0)
        m_data.SettingsTestType = m_data.SignatureType;
}

bool ReplyParser::decode(DeviceData& dd, int command, const QByteArray& reply)
{
    Decoder d(reply, dd.ParseIndex);
    switch (command) {
    // Each group is decoded whole into fresh words: the copy is taken only
    // from a reply that held all of them.
    case 13: {
        auto& identity = dd.Identity.emplace();
        d.packed(identity.Tag, 2);
        d.packed(identity.Descriptor, 4);
        break;
    }
    case 48: {
        auto& status = dd.AdditionalStatus.emplace();
        d.bytes(status, 0, 8);
        d.at(17);
        d.u8(status[8]);
        break;
    }
    case 166:
        d.bytes(dd.StatusMask.emplace(), 0, 10);
        break;
    case 173: {
        auto& cycle = dd.TravelCycle.emplace();
        for (int i : { 0, 1, 2 })
            d.u32(cycle[i]);
        for (int i : { 3, 4, 5 })
            d.u16(cycle[i]);
        for (int i : { 6, 7, 8 })
            d.u32(cycle[i]);
        for (int i : { 9, 10 })
            d.u16(cycle[i]);
        break;
    }
    case 175: {
        auto& pst = dd.PstInfo.emplace(DeviceData::PstInfoBlock {});
        d.words(pst.Values, 0, 3);
        d.u8(pst.Result);
        break;
    }
    case 177:
        d.words(dd.ActRatio.emplace(), 0, 4);
        break;
    case 179:
    case 180: {
        auto& spool = dd.SpoolInfo.emplace();
        for (int i : { 0, 1, 2 })
            d.u32(spool[i]);
        d.u16(spool[3]);
        for (int i : { 4, 5, 6 })
            d.u32(spool[i]);
        d.u16(spool[7]);
        break;
    }
    case 181: {
        DeviceData::TrendRowBlock row;
        d.u8(row.Index);
        d.skip(6);
        d.words(row.Values, 0, 5);
        dd.TrendRow = row;
        break;
    }
    case 182: // the trend handshake's reply carries the new state
    case 184: {
        uint8_t state = 0;
        d.u8(state);
        dd.TrendState = state;
        break;
    }
    case 187:
    case 188:
        d.words(dd.StickValues.emplace(), 0, 4);
        break;
    case 189:
        d.words(dd.LeakValues.emplace(), 0, 4);
        break;
    case 194:
        d.words(dd.WorstCase.emplace(), 0, 4);
        break;
    case 195: {
        auto& supply = dd.SupplySettings.emplace();
        d.u32(supply[0]);
        d.u32(supply[1]);
        d.words(supply, 2, 5);
        break;
    }
    case 197:
        d.words(dd.FrictionSettings.emplace(), 0, 8);
        break;
    case 200: {
        DeviceData::MiscReplyWords misc;
        d.u8(misc.ByteAddr);
        d.u8(misc.Byte);
        d.u8(misc.WordAddr);
        d.u16(misc.Word);
        d.u8(misc.LongAddr);
        d.u32(misc.Long);
        dd.MiscReply = misc;
        break;
    }
    case 202:
    case 203: {
        DeviceData::StatusWords status;
        d.u8(status.ControlMode);
        d.u16(status.DigitalCommand);
        d.u16(status.Command);
        d.u16(status.AnalogCommand);
        d.u16(status.Position);
        d.s16(status.Deviation);
        d.skip(2);
        d.f32(status.Temperature);
        d.u8(status.ActiveStatus);
        if (!d.isShort())
            dd.Status = status;
        break;
    }
    case 204: {
        auto& pressures = dd.Pressures.emplace(DeviceData::PressureWords {});
        d.u16(pressures.Port1Pressure);
        d.u16(pressures.Port2Pressure);
        d.u32(pressures.SupplyPressure);
        break;
    }
    case 212: {
        std::array<uint16_t, 21> points {};
        d.words(points, 0, 10);
        dd.CharactPoints = points;
        break;
    }
    case 218:
        d.words(dd.PositionAlerts.emplace(), 0, 4);
        // The reply gives the time frame in tenths of a second.
        if (!d.isShort())
            dd.PositionAlertFrameInTenths = 1;
        break;
    case 220: {
        DeviceData::UnitWords units;
        decodeUnits(units, d);
        dd.Units = units;
        break;
    }
    case 224:
    case 225:
    case 226:
    case 227: {
        // A code's reply, as a read's, is the state the device is in after
        // it and the text it holds: a code it refused leaves its state as
        // it was, not the code's.
        uint8_t state = 0;
        QString text;
        d.u8(state);
        d.text(text, 14);
        dd.CalState = state;
        (command == 226 || command == 227 ? dd.LoopCalText : dd.CalText) = text;
        break;
    }
    case 228:
    case 229:
        d.bytes(dd.ErrorHistory.emplace(), 0, 20);
        break;
    case 230: {
        auto& actuator = dd.Actuator.emplace(DeviceData::ActuatorWords {});
        d.bytes(actuator.Codes, 0, 4);
        d.u16(actuator.Area);
        break;
    }
    case 234: {
        auto& valve = dd.Valve.emplace(DeviceData::ValveWords {});
        d.bytes(valve.Codes, 0, 13);
        d.text(valve.Text, 10);
        break;
    }
    case 236:
        for (float& value : dd.ValveTrim.emplace())
            d.f32(value);
        break;
    case 240:
        for (float& value : dd.Limits.emplace())
            d.f32(value);
        break;
    case 244:
        // Only the second half of a curve whose first half was answered.
        if (dd.CharactPoints)
            d.words(*dd.CharactPoints, 10, 11);
        break;
    case 246: {
        std::array<uint8_t, 22> config {};
        d.bytes(config, 0, 22);
        dd.Config = config;
        break;
    }
    case 252: {
        std::array<uint16_t, 12> samples {};
        d.words(samples, 0, 12);
        dd.SigData = samples;
        uint8_t status = 0;
        d.u8(status);
        dd.SigStatus = status;
        break;
    }
    case 253: {
        uint8_t status = 0;
        d.u8(status);
        dd.SigStatus = status;
        auto& settings = dd.SigSettings.emplace(DeviceData::SigSettingsBlock {});
        d.u8(settings.Byte);
        for (float& value : settings.Floats)
            d.f32(value);
        d.u16(settings.Word);
        break;
    }
    default: // no words to decode (174, 178, 190, 196, 198, 167, ...)
        return true;
    }
    if (d.isShort())
        m_log.WriteLog(QStringLiteral("short reply %1 %2").arg(command).arg(reply.size()));
    return !d.isShort();
}

namespace
{

struct PressureLabels {
    uint8_t code;
    const char16_t* label;
    const char* text;
    const char* flow;
};

constexpr PressureLabels PressureUnitLabels[] = {
    { 6, u"psi", "psi", "scfm" },
    { 7, u"bar", "bar", "slm" },
    { 10, u"Kg/cm\u00B2", "Kg/sq.cm", "slm" },
    { 12, u"kPa", "kPa", "slm" },
    { 57, u"Percent", "Percent", "scfm" },
};

} // namespace

void ReplyParser::decodeUnits(DeviceData::UnitWords& units, Decoder& d)
{
    d.u8(units.TravelUnit);
    d.u8(units.TemperatureUnit);
    d.u8(units.PressureUnit);
    LabelUnits(units);
}

void ReplyParser::LabelUnits(DeviceData::UnitWords& units)
{
    units.TravelUnitLabel = TravelUnitText(units.TravelUnit);
    // A code with no text of its own names no unit.
    units.TemperatureUnitLabel.clear();
    if (units.TemperatureUnit == 32)
        units.TemperatureUnitLabel = QStringLiteral("degC");
    else if (units.TemperatureUnit == 33)
        units.TemperatureUnitLabel = QStringLiteral("degF");
    units.PressureUnitLabel.clear();
    units.PressureUnitText.clear();
    units.FlowUnitLabel.clear();
    for (const PressureLabels& entry : PressureUnitLabels) {
        if (entry.code == units.PressureUnit) {
            units.PressureUnitLabel = QString::fromUtf16(entry.label);
            units.PressureUnitText = QString::fromLatin1(entry.text);
            units.FlowUnitLabel = QString::fromLatin1(entry.flow);
        }
    }
}
