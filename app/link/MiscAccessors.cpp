/*
 * Reads and writes single device variables with commands 200 and 201 by laying bytes in
 * DeviceData::Request and handing them to CommandDispatch. A read presets every slot to its "no
 * variable" address, puts the wanted address in one slot and dispatches 200. It takes a value from
 * the decoded MiscReply only if that slot echoes the address. Fixed-address accessors wrap the
 * generic reads, narrowing, scaling by 0.01 or storing a bit or value in DeviceData. A write lays
 * a record with one slot used, dispatches 201, checks the echoed slot and reports the outcome back
 * to the dispatcher.
 */
#include "MiscAccessors.h"

#include "CommandDispatch.h"
#include "DeviceData.h"

#include <cmath>

MiscAccessors::MiscAccessors(DeviceData& data, CommandDispatch& dispatch)
    : m_data(data)
    , m_dispatch(dispatch)
{
}

void MiscAccessors::PresetMiscSelector()
{
    // Request[0] counts the bytes after it: command 200, data length 3, then the byte, word and
    // long slot addresses.
    auto& r = m_data.Request;
    r[0] = 5;
    r[1] = 200;
    r[2] = 3;
    r[3] = NoByte;
    r[4] = NoWord;
    r[5] = NoLong;
}

std::optional<uint32_t> MiscAccessors::readSlot(Slot slot, uint8_t address)
{
    PresetMiscSelector();
    // Slots Byte, Word and Long map to Request[3], [4] and [5]; e.g. ReadMiscWord(0x12) lays 5,
    // 200, 3, 238, 0x12, 254.
    m_data.Request[3 + static_cast<int>(slot)] = address;
    // The dispatch takes only a whole reply that echoes the command and
    // names the three addresses asked for; the slot's own address is looked
    // at again here, as that is the one the value is read from.
    const bool answered = m_dispatch.DispatchRead(200);
    const DeviceData& dd = m_data;
    // An unanswered read gives none here, and the MiscReply check also guards the dereference
    // below.
    if (!answered || !dd.MiscReply)
        return std::nullopt;
    const DeviceData::MiscReplyWords& misc = *dd.MiscReply;
    switch (slot) {
    case Slot::Byte:
        return misc.ByteAddr == address ? std::optional<uint32_t>(misc.Byte) : std::nullopt;
    case Slot::Word:
        return misc.WordAddr == address ? std::optional<uint32_t>(misc.Word) : std::nullopt;
    case Slot::Long:
        return misc.LongAddr == address ? std::optional<uint32_t>(misc.Long) : std::nullopt;
    }
    // Reached only for a Slot value outside the three enumerators.
    return std::nullopt;
}

namespace
{
// The decode filled Byte from one reply byte and Word from two, so the cast to the narrower type
// keeps the value whole.
template <typename T> std::optional<T> narrowed(const std::optional<uint32_t>& value)
{
    return value ? std::optional<T>(static_cast<T>(*value)) : std::nullopt;
}

// A word in hundredths, worked in single precision.
std::optional<float> wordHundredths(const std::optional<uint16_t>& value)
{
    // The product is worked in float; e.g. a word of 2345 gives about 23.45.
    return value ? std::optional<float>(*value * 0.01f) : std::nullopt;
}

// A long in hundredths, worked in double precision and then held as a float.
std::optional<float> longHundredths(const std::optional<uint32_t>& value)
{
    // Multiplying in double keeps a long above 2^24 exact until the one rounding to float; e.g.
    // 123456789 gives 1234567.89, then the nearest float.
    return value ? std::optional<float>(static_cast<float>(*value * 0.01)) : std::nullopt;
}
} // namespace

std::optional<uint8_t> MiscAccessors::ReadMiscByte(uint8_t address)
{
    return narrowed<uint8_t>(readSlot(Slot::Byte, address));
}

std::optional<uint16_t> MiscAccessors::ReadMiscWord(uint8_t address)
{
    return narrowed<uint16_t>(readSlot(Slot::Word, address));
}

std::optional<uint32_t> MiscAccessors::ReadMiscLong(uint8_t address)
{
    return readSlot(Slot::Long, address);
}

std::optional<uint8_t> MiscAccessors::ReadMiscByte82()
{
    return ReadMiscByte(0x82);
}
std::optional<uint8_t> MiscAccessors::ReadMiscByte92()
{
    return ReadMiscByte(0x92);
}
std::optional<uint8_t> MiscAccessors::ReadMiscByte28()
{
    return ReadMiscByte(0x28);
}

std::optional<uint8_t> MiscAccessors::ReadMiscByte82Bit0()
{
    return readFlag(0x82, 0x01, m_data.PressureSensorFlag);
}

std::optional<uint8_t> MiscAccessors::ReadMiscByte28Bit5()
{
    return readFlag(0x28, 0x20, m_data.Config28Bit5);
}

std::optional<uint8_t> MiscAccessors::readFlag(uint8_t address, uint8_t mask, std::optional<uint8_t>& field)
{
    // Any set bit under the mask gives 1, e.g. byte 0x21 with mask 0x20 gives 1. When no byte
    // comes back, the field is set to none, so an earlier flag never stays.
    const std::optional<uint8_t> byte = ReadMiscByte(address);
    // Only a reply for this address gives the flag; without one the device
    // did not say it.
    field = byte ? std::optional<uint8_t>((*byte & mask) ? 1 : 0) : std::nullopt;
    return field;
}

std::optional<float> MiscAccessors::ReadMiscWord01()
{
    return wordHundredths(ReadMiscWord(0x01));
}
std::optional<float> MiscAccessors::ReadMiscWord12()
{
    return wordHundredths(ReadMiscWord(0x12));
}
std::optional<float> MiscAccessors::ReadMiscWord34()
{
    return wordHundredths(ReadMiscWord(0x34));
}

std::optional<int> MiscAccessors::ReadMiscWord11()
{
    const std::optional<uint16_t> word = ReadMiscWord(0x11);
    // lround rounds halves away from zero: a word of 250 gives 2.5 and then 3, while 249 gives
    // 2.49 and then 2.
    return word ? std::optional<int>(static_cast<int>(std::lround(*word * 0.01))) : std::nullopt;
}

std::optional<uint16_t> MiscAccessors::ReadMiscWord50()
{
    return ReadMiscWord(0x50);
}
std::optional<uint16_t> MiscAccessors::ReadMiscWord51()
{
    return ReadMiscWord(0x51);
}
std::optional<uint16_t> MiscAccessors::ReadMiscWord55()
{
    return ReadMiscWord(0x55);
}
std::optional<uint16_t> MiscAccessors::ReadMiscWord56()
{
    return ReadMiscWord(0x56);
}
std::optional<uint16_t> MiscAccessors::ReadMiscWord57()
{
    return ReadMiscWord(0x57);
}
std::optional<uint16_t> MiscAccessors::ReadMiscWord58()
{
    return ReadMiscWord(0x58);
}
std::optional<uint16_t> MiscAccessors::ReadMiscWord5F()
{
    return ReadMiscWord(0x5F);
}
std::optional<uint16_t> MiscAccessors::ReadMiscWord60()
{
    return ReadMiscWord(0x60);
}
std::optional<uint16_t> MiscAccessors::ReadMiscWord61()
{
    return ReadMiscWord(0x61);
}
std::optional<uint16_t> MiscAccessors::ReadMiscWord62()
{
    return ReadMiscWord(0x62);
}
std::optional<uint16_t> MiscAccessors::ReadMiscWord64()
{
    return ReadMiscWord(0x64);
}
std::optional<uint16_t> MiscAccessors::ReadMiscWord65()
{
    return ReadMiscWord(0x65);
}
std::optional<uint16_t> MiscAccessors::ReadMiscWord66()
{
    return ReadMiscWord(0x66);
}
std::optional<uint16_t> MiscAccessors::ReadMiscWord67()
{
    return ReadMiscWord(0x67);
}

std::optional<float> MiscAccessors::ReadMiscLong63()
{
    return longHundredths(ReadMiscLong(0x63));
}

std::optional<float> MiscAccessors::ReadMiscLong69()
{
    // Stored before it is returned, so a failed read also leaves MiscLong69Value none.
    m_data.MiscLong69Value = longHundredths(ReadMiscLong(0x69));
    return m_data.MiscLong69Value;
}

bool MiscAccessors::writeRecord(
    uint8_t byteAddr, uint8_t byteValue, uint8_t wordAddr, uint16_t wordValue, uint8_t longAddr, uint32_t longValue)
{
    const bool taken = sendRecord(byteAddr, byteValue, wordAddr, wordValue, longAddr, longValue);
    // Runs after sendRecord has finished on every path, taken or not, so the dispatcher hears each
    // write's outcome once.
    m_dispatch.noteWriteOutcome(201, taken);
    return taken;
}

bool MiscAccessors::sendRecord(
    uint8_t byteAddr, uint8_t byteValue, uint8_t wordAddr, uint16_t wordValue, uint8_t longAddr, uint32_t longValue)
{
    auto& r = m_data.Request;
    // Twelve bytes follow the count: command 201, data length 10, the byte slot (address, value),
    // the word slot (address, high byte then low) and the long slot (address, four bytes).
    r[0] = 12;
    r[1] = 201;
    r[2] = 10;
    r[3] = byteAddr;
    r[4] = byteValue;
    r[5] = wordAddr;
    r[6] = static_cast<uint8_t>(wordValue >> 8);
    r[7] = static_cast<uint8_t>(wordValue);
    r[8] = longAddr;
    // The long is laid in the reverse of GetValueBytes' element order, elements 3 down to 0.
    const auto bytes = CommandDispatch::GetValueBytes(longValue);
    r[9] = bytes[3];
    r[10] = bytes[2];
    r[11] = bytes[1];
    r[12] = bytes[0];
    if (!m_dispatch.DispatchWrite(201))
        return false;
    // The device answers a write with the record it took. A reply that stops
    // before the slot written, or carries another variable or value in it,
    // does not say the device holds what was sent.
    const std::optional<QByteArray>& reply = m_data.Reply;
    if (!reply)
        return false;
    const auto at = [&reply](int i) { return static_cast<uint8_t>(reply->at(i)); };
    // Compares reply data at offset `from` with the request data at r[3 + from], address and value
    // together; e.g. a word write checks reply bytes 6 to 8 against r[5] to r[7].
    const auto carries = [&](int from, int count) {
        if (reply->size() < ReplyData + from + count)
            return false;
        for (int i = 0; i < count; ++i) {
            if (at(ReplyData + from + i) != r[3 + from + i])
                return false;
        }
        return true;
    };
    // Only the first used slot is checked. Each public writer fills exactly one slot, and a record
    // with all three empty counts as taken once dispatched.
    if (byteAddr != NoByte)
        return carries(0, 2);
    if (wordAddr != NoWord)
        return carries(2, 3);
    if (longAddr != NoLong)
        return carries(5, 5);
    return true;
}

bool MiscAccessors::WriteMiscByte(uint8_t address, uint8_t value)
{
    return writeRecord(address, value, NoWord, 0, NoLong, 0);
}

bool MiscAccessors::WriteMiscWord(uint8_t address, uint16_t value)
{
    return writeRecord(NoByte, 0, address, value, NoLong, 0);
}

bool MiscAccessors::WriteMiscLong(uint8_t address, uint32_t value)
{
    return writeRecord(NoByte, 0, NoWord, 0, address, value);
}

bool MiscAccessors::WriteMiscByte28(uint8_t value)
{
    return WriteMiscByte(0x28, value);
}
bool MiscAccessors::WriteMiscWord64(uint16_t value)
{
    return WriteMiscWord(0x64, value);
}
bool MiscAccessors::WriteMiscWord65(uint16_t value)
{
    return WriteMiscWord(0x65, value);
}
bool MiscAccessors::WriteMiscWord66(uint16_t value)
{
    return WriteMiscWord(0x66, value);
}
bool MiscAccessors::WriteMiscLong63(uint32_t value)
{
    return WriteMiscLong(0x63, value);
}
bool MiscAccessors::WriteMiscLong69(uint32_t value)
{
    return WriteMiscLong(0x69, value);
}
