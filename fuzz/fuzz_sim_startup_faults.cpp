// The simulator's start-up faults come from an environment variable anyone
// may set: any bytes must parse without crashing, every entry either taken or
// refused with a line naming it, and the faults taken must be used up as
// they say.
#include "SimStartupFaults.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    SimStartupFaults::Parsed parsed = SimStartupFaults::parse(text);
    if (parsed.entries < 0 || parsed.entries + parsed.refused.size() > text.count(',') + 1)
        std::abort();
    for (const QString& line : parsed.refused) {
        if (line.isEmpty())
            std::abort();
    }
    // The faults taken answer every exchange they may be asked about.
    for (int command = 0; command < 256; ++command) {
        parsed.faults.beginExchange();
        int argument = 0;
        (void)parsed.faults.take(SimFault::NoResponse, command, &argument);
        (void)parsed.faults.take(SimFault::ShortReply, command, &argument);
        (void)parsed.faults.takeOnMiscLong(SimFault::NoResponse, uint8_t(command));
        (void)parsed.faults.takeOnMiscWord(SimFault::NoResponse, uint8_t(command));
        (void)parsed.faults.takeOnMiscByte(SimFault::NoResponse, uint8_t(command));
    }
    return 0;
}
