#pragma once

#include "SimFaults.h"
#include "SimHooks.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

// The faults a simulated positioner is given when the program starts, so that
// a lost or garbled reply can be tried in the real window as the tests try
// it. They are read from one environment variable, STROKEWISE_SIM_FAULTS:
// entries separated by commas (blanks around them ignored), each
//
//   <kind>:<what>[*<times>][@<when>]
//
//   kind   lose    no reply at all to the request
//          garble  a reply with a wrong checksum (the server reports it garbled)
//          short   a reply cut after its status bytes, one data byte left
//          echo    a reply that names another command
//   what   a command number (0-255), or long:<address>, word:<address> or
//          byte:<address> for a Misc variable (only lose; an address in
//          decimal or 0x hexadecimal, 0-255)
//   times  how many of those exchanges get it (1-1000000); every one when left out
//   when   where the fault starts, so that a reply can be lost after answered
//          ones: a number n (1-1000000), the first n of those exchanges
//          answered; or <from>s or <from>s-<to>s, whole seconds since the
//          program started (0-1000000), only the exchanges from <from> and
//          before <to> (<to> above <from>); from the first exchange when left out
//
// for example "lose:195,garble:197*2,lose:word:0x58,short:187,garble:197@1,
// echo:202@30s-90s". An entry that does not parse is refused naming it and
// why, and the others still apply.
namespace SimStartupFaults
{
inline constexpr const char* Variable = "STROKEWISE_SIM_FAULTS";

struct Parsed {
    SimFaults faults;
    int entries = 0; // entries taken
    QStringList refused; // one line an entry refused: "<entry>: why"
};
Parsed parse(const QByteArray& text);

// The hooks a device gets from the variable as it stands, each refused entry
// reported as a warning (stderr); nothing when it is unset or takes no entry.
std::unique_ptr<SimExchangeHooks> fromEnvironment();
} // namespace SimStartupFaults
