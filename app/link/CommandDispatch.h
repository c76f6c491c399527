#pragma once

#include "HartCommandTable.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

struct DeviceData;
class AppLog;
class OpcConnection;
class ReplyParser;

// The two dispatchers every device exchange goes through: they lay the HART
// request in DeviceData::Request, run one transaction, hand the reply to the
// parser and write one log line with the request bytes. Each returns whether
// the exchange succeeded: a reply came, its echo matched, it held every field
// of the command and, for Read_Misc, the slot addresses it carries are the
// ones asked for. Nothing else depends
// on that result: fields, counting and logging are the same either way.
class CommandDispatch
{
public:
    CommandDispatch(DeviceData& data, OpcConnection& connection, ReplyParser& parser, const AppLog& log);

    // 200 sends the request as the caller laid it. Unknown numbers send
    // nothing. Each exchange, read or write, is counted as it ends (a reply
    // that is missing, for another command, cut short or not decoded raises
    // FailureCount, a whole one clears it; a write's reply that is not
    // decoded is counted only when missing), and Connected is then set from
    // that count: the link's state is that after the exchange.
    bool DispatchRead(int command);
    // 201 sends the request as the caller laid it. Unknown numbers send
    // nothing. A request with a word that cannot hold the value it is laid
    // from (a 32-bit field past 65535, a scaled one) is not sent either: the
    // device would take another value; nor is one laid from a group of words
    // that holds none. The log gets the failed write's line.
    // Never touches FailureCount itself. Its answer must be looked at, as a
    // read's: a write the device did not answer is not taken as done.
    [[nodiscard]] bool DispatchWrite(int command);

    // Whether a write request was laid: a command that is no write is not,
    // nor one with a word that cannot hold its value, nor one whose words the
    // device data block holds none of (neither the device nor the user gave
    // them).
    enum class Laid { Yes, NoWrite, WordDoesNotFit, NotGiven };

    // One raw exchange of a request laid by the caller ([count][command][byte
    // count][data...]): the reply as it came, or none. Not decoded, not
    // counted (the link's state stays as the counted exchanges left it), and
    // DeviceData::Request and Reply are left as they were. The
    // request is logged as the dispatchers log theirs, a frame that carries
    // data as a write unless its command is a read (200 carries the slots it
    // reads); bytes past the frame are logged as 0. A failing exchange is
    // logged as theirs are and gives no reply.
    std::optional<QByteArray> TransactFrame(std::span<const uint8_t> request);

    // Told of each write the program meant to send, with whether the device
    // took it: `write` names it ("Write_Stick_Values", "Write_Misc_cmd of
    // word 0x8e"), `taken` is false for one not answered, refused or not
    // sent. One watch at a time: the page kit's.
    using WriteWatch = std::function<void(const QString& write, bool taken)>;
    void setWriteWatch(WriteWatch watch) { m_writeWatch = std::move(watch); }
    // How a write ended, as its caller judged it (a Write_Misc record not
    // carried back is not taken, whatever the dispatcher's answer).
    void noteWriteOutcome(int command, bool taken) const;
    // The name a write's outcome goes by: the command's, and for Write_Misc
    // the variable laid in the request.
    QString writeName(int command) const;

    // How an exchange was answered, as the log gives it after its request:
    // "answered", "answered, response code 5", "not answered", "garbled" (a
    // reply came that failed the frame checks), "cut short", "another
    // command's (253)". The dispatchers also call a whole reply of the
    // command's own cut short when it does not hold the command's words.
    static QString outcomeText(int command, const std::optional<QByteArray>& reply, bool garbled = false);

    bool DispatchRead(HartCommand command) { return DispatchRead(static_cast<int>(command)); }
    [[nodiscard]] bool DispatchWrite(HartCommand command) { return DispatchWrite(static_cast<int>(command)); }

    // The four bytes of a 32-bit value (or a float's bits), least significant first.
    static std::array<uint8_t, 4> GetValueBytes(uint32_t value);
    static std::array<uint8_t, 4> GetValueBytes(float value);

private:
    Laid layWriteRequest(int command);
    void laySigStart();
    bool exchange();
    // Counts an exchange that got no reply and sets the link's state.
    void settleLinkState();
    bool answerWrite(int command);
    void logRequest(const char* direction, const QString& outcome) const;
    void logFailedRead() const;
    void logFailedWrite(int command, const QString& outcome) const;
    // The lines themselves, of the first bytes of `request` (zeros past its end).
    void logRequest(const char* direction, std::span<const uint8_t> request, const QString& outcome) const;
    void logFailedRead(std::span<const uint8_t> request) const;
    void logFailedWrite(int command, std::span<const uint8_t> request, const QString& outcome) const;
    bool miscAddressesMatch() const;

    DeviceData& m_data;
    OpcConnection& m_connection;
    ReplyParser& m_parser;
    const AppLog& m_log;
    WriteWatch m_writeWatch;
};
