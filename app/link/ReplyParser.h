#pragma once

#include "DeviceData.h"

#include <QByteArray>

#include <functional>

class AppLog;

// Turns the last reply (DeviceData::Reply) into DeviceData fields. The echo
// in byte 0 is checked against the command: a whole reply that echoes it
// clears FailureCount; a mismatch raises it and logs "reply count :N", a reply
// cut short raises it as well. Only a whole reply that
// echoes the command is decoded: one of another command, one cut short (it
// logs "short reply <command> <length>") or none leaves every word of the
// command as it was and marks the command unanswered (DeviceData::Answered);
// the device's state (202/203) becomes none. Response code and device status
// are never examined.
class ReplyParser
{
public:
    // Called after every whole 202 and 203 reply that echoed its command,
    // whichever page sent it, and when such a read or write goes unanswered
    // while a status was held (the status is then none); never with the words
    // of a reply that was not whole and its own.
    using StatusHook = std::function<void()>;

    ReplyParser(DeviceData& data, const AppLog& log);

    void setStatusHook(StatusHook hook) { m_statusHook = std::move(hook); }

    // Decodes by HART command number (182 is the trend handshake: byte 4 into
    // TrendState). Returns true when the echo matched and the reply held every
    // field of the command: a reply cut short, or one of no data (the device
    // answered with an error), is no answer. Without a reply it does nothing
    // and returns false.
    bool ParseReply(int command);

    // The reply of SendSigStart (233): only a whole reply that echoes 233
    // is taken, its byte 4 becoming the test / signature status; any other
    // leaves the status none. Not counted.
    void ParseSigStartReply();

    // The texts that name the unit codes `units` holds.
    static void LabelUnits(DeviceData::UnitWords& units);

    // A reply that holds every byte its byte count announces.
    static bool ReplyIsWhole(const QByteArray& reply);
    // Whether a whole reply's response code says the device carried the
    // command out (0). Any other code, a warning included, refuses a clear
    // or a reset: it says the device did something else than asked.
    static bool ResponseCodeTakes(const QByteArray& reply);

    // The command went unanswered: its words are no value. A write whose
    // reply is not decoded comes here when the device did not answer it
    // with a whole reply that echoes it.
    void forget(int command);

private:
    class Decoder;
    bool decode(DeviceData& into, int command, const QByteArray& reply);
    void decodeUnits(DeviceData::UnitWords& units, Decoder& d);

    DeviceData& m_data;
    const AppLog& m_log;
    StatusHook m_statusHook;
};
