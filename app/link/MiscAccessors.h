#pragma once

#include <cstdint>
#include <optional>

struct DeviceData;
class CommandDispatch;

// Single device variables through the Misc selector: Read_Misc_cmd (200)
// reads one byte, one word and one long variable chosen by address,
// Write_Misc_cmd (201) writes them. The address 238 in the byte slot, 246 in
// the word slot and 254 in the long slot means "no variable".
//
// A read gives a value only from a whole reply that carries the address
// asked for; a read that goes unanswered (no reply, a garbled one, one cut
// short, one for another command or another variable) gives none, never a
// value an earlier read left. The flags and the full scale it keeps in
// DeviceData follow the same rule: a read of them that failed leaves them none.
class MiscAccessors
{
public:
    static constexpr uint8_t NoByte = 238;
    static constexpr uint8_t NoWord = 246;
    static constexpr uint8_t NoLong = 254;

    MiscAccessors(DeviceData& data, CommandDispatch& dispatch);

    // Lays the neutral read request (5, 200, 3, 238, 246, 254).
    void PresetMiscSelector();

    std::optional<uint8_t> ReadMiscByte82();
    std::optional<uint8_t> ReadMiscByte82Bit0(); // 1 or 0; also PressureSensorFlag
    std::optional<uint8_t> ReadMiscByte92();
    std::optional<uint8_t> ReadMiscByte28();
    std::optional<uint8_t> ReadMiscByte28Bit5(); // 1 or 0; also Config28Bit5

    std::optional<float> ReadMiscWord01(); // x 0.01
    std::optional<int> ReadMiscWord11(); // x 0.01 rounded to the nearest integer
    std::optional<float> ReadMiscWord12(); // x 0.01
    std::optional<float> ReadMiscWord34(); // x 0.01
    // The raw unsigned word; each page applies the signedness it needs.
    std::optional<uint16_t> ReadMiscWord50();
    std::optional<uint16_t> ReadMiscWord51();
    std::optional<uint16_t> ReadMiscWord55();
    std::optional<uint16_t> ReadMiscWord56();
    std::optional<uint16_t> ReadMiscWord57();
    std::optional<uint16_t> ReadMiscWord58();
    std::optional<uint16_t> ReadMiscWord5F();
    std::optional<uint16_t> ReadMiscWord60();
    std::optional<uint16_t> ReadMiscWord61();
    std::optional<uint16_t> ReadMiscWord62();
    std::optional<uint16_t> ReadMiscWord64();
    std::optional<uint16_t> ReadMiscWord65();
    std::optional<uint16_t> ReadMiscWord66();
    std::optional<uint16_t> ReadMiscWord67();

    std::optional<float> ReadMiscLong63(); // unsigned x 0.01
    std::optional<float> ReadMiscLong69(); // unsigned x 0.01; also MiscLong69Value

    // Generic forms of the above, for any address.
    std::optional<uint8_t> ReadMiscByte(uint8_t address);
    std::optional<uint16_t> ReadMiscWord(uint8_t address);
    std::optional<uint32_t> ReadMiscLong(uint8_t address);

    // Each lays the whole 12-byte write request and returns whether the
    // device took it: a whole reply to the write that carries, in the slot
    // written, the variable and the value sent. The answer must be looked
    // at: a write without one may or may not have been taken, and nothing
    // that depends on it goes on as if it had.
    [[nodiscard]] bool WriteMiscByte28(uint8_t value);
    [[nodiscard]] bool WriteMiscWord64(uint16_t value);
    [[nodiscard]] bool WriteMiscWord65(uint16_t value);
    [[nodiscard]] bool WriteMiscWord66(uint16_t value);
    [[nodiscard]] bool WriteMiscLong63(uint32_t value);
    [[nodiscard]] bool WriteMiscLong69(uint32_t value);

    [[nodiscard]] bool WriteMiscByte(uint8_t address, uint8_t value);
    [[nodiscard]] bool WriteMiscWord(uint8_t address, uint16_t value);
    [[nodiscard]] bool WriteMiscLong(uint8_t address, uint32_t value);

private:
    // Where a reply's data begins: after its command, byte count, response
    // code and device status.
    static constexpr int ReplyData = 4;
    enum class Slot { Byte, Word, Long };
    // Reads one slot: the reply's value for that address, or none.
    std::optional<uint32_t> readSlot(Slot slot, uint8_t address);
    // Reads one bit of a byte variable (1 or 0) into `field`, which is none
    // when the read goes unanswered.
    std::optional<uint8_t> readFlag(uint8_t address, uint8_t mask, std::optional<uint8_t>& field);
    // Sends one record; the dispatcher's watch is told whether the device took it.
    bool writeRecord(uint8_t byteAddr, uint8_t byteValue, uint8_t wordAddr, uint16_t wordValue, uint8_t longAddr,
        uint32_t longValue);
    bool sendRecord(uint8_t byteAddr, uint8_t byteValue, uint8_t wordAddr, uint16_t wordValue, uint8_t longAddr,
        uint32_t longValue);

    DeviceData& m_data;
    CommandDispatch& m_dispatch;
};
