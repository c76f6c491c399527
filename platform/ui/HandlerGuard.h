#pragma once

#include <QString>

#include <functional>

// Every Qt entry point of a page (button, timer tick, control event) runs its
// body through this guard: an exception that left a slot would end the
// program, so a ComError or std::exception becomes one log line and the page
// stays as it is.
namespace HandlerGuard
{

using LogHook = std::function<void(const QString& line)>;

// Where the guard's lines go; the application core points it at its log.
// Without a hook the lines go to the platform's logging category.
void setLogHook(LogHook hook);

// Writes one line where the guard's lines go: a failure that is handled,
// and told to the user, but that the log should still name.
void log(const QString& line) noexcept;

// No handler may start while a transaction waits for the device or while
// the window's input is taken between two exchanges: its requests would go
// out between another's, on a page half refreshed. A handler that would is
// handed to this hook instead, by the name of `run`'s `where`, and does not
// run; without a hook it runs. The test support points it at a failure, so
// that such a handler is named at once rather than found by what it broke.
using InsideExchangeHook = std::function<void(const QString& where)>;
void setInsideExchangeHook(InsideExchangeHook hook);

// Runs `body`; returns false when it threw. `where` is "<page> <handler>".
// A sequence that gives way to the user (GiveWay) unwinds through the guard
// to the sequence's start; nothing else leaves it.
bool run(const QString& where, const std::function<void()>& body);

} // namespace HandlerGuard
