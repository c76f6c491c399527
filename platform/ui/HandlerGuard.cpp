/*
 * Runs page handler bodies so that no exception leaves a Qt slot: each failure becomes one line
 * sent to the log hook, or to the platform logging category when none is set. A second hook
 * refuses handlers that would start while a transaction or input taking is in progress. Around
 * each body the GiveWay handler count is raised and lowered.
 */
#include "HandlerGuard.h"

#include "PlatformLog.h"
#include "TransactionScope.h"
#include "automation/ComError.h"

namespace
{
HandlerGuard::LogHook& hook()
{
    // A function-local static is built on first use, so setLogHook works even when called during
    // static initialisation.
    static HandlerGuard::LogHook h;
    return h;
}

HandlerGuard::InsideExchangeHook& insideExchangeHook()
{
    static HandlerGuard::InsideExchangeHook h;
    return h;
}

void writeLine(const QString& line) noexcept
{
    // The hook itself may throw; writeLine is noexcept, so anything it throws is swallowed here.
    try {
        if (hook())
            hook()(line);
        else
            qCWarning(lcPlatform).noquote() << line;
    } catch (...) {
        // A failing log must not take the program down either.
    }
}
}

namespace HandlerGuard
{

void setLogHook(LogHook h)
{
    hook() = std::move(h);
}

void log(const QString& line) noexcept
{
    writeLine(line);
}

void setInsideExchangeHook(InsideExchangeHook h)
{
    insideExchangeHook() = std::move(h);
}

bool run(const QString& where, const std::function<void()>& body)
{
    // With no hook installed, a handler that comes inside an exchange runs anyway.
    if (TransactionScope::inProgress() && insideExchangeHook()) {
        insideExchangeHook()(where);
        return false;
    }
    GiveWay::handlerEntered();
    // The destructor lowers the handler count on every exit, including the rethrown Taken.
    struct Left {
        ~Left() { GiveWay::handlerLeft(); }
    } left;
    try {
        body();
        return true;
    } catch (const GiveWay::Taken&) {
        // Inside a running sequence, Taken is rethrown so it unwinds to GiveWay::run.
        if (GiveWay::running())
            throw;
        writeLine(QStringLiteral("%1: gave way outside a sequence").arg(where));
    } catch (const ComError& error) {
        writeLine(QStringLiteral("%1: automation error %2").arg(where, error.codeText()));
    } catch (const std::exception& error) {
        writeLine(QStringLiteral("%1: error %2").arg(where, QString::fromLocal8Bit(error.what())));
    } catch (...) {
        writeLine(QStringLiteral("%1: unknown error").arg(where));
    }
    return false;
}

} // namespace HandlerGuard
