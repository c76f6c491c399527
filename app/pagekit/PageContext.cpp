/*
 * Gives pages the shared prompts and timer service, and records when the shown page last changed
 * so that a press within the double-click interval after that change can be refused.
 */
#include "PageContext.h"

#include "ui/Prompts.h"
#include "ui/TimerService.h"

#include <QGuiApplication>
#include <QStyleHints>

Prompts& PageContext::prompts() const
{
    return Prompts::instance();
}

TimerService& PageContext::timers() const
{
    return TimerService::instance();
}

QString PageContext::MessageCaption() const
{
    return QStringLiteral("CLIPWELL");
}

void PageContext::noteStepChange()
{
    m_stepChangedMs = timers().elapsedMs();
    ++m_stepChanges;
}

bool PageContext::pressTooSoonAfterStepChange() const
{
    if (m_stepChanges == 0)
        return false;
    const qint64 since = timers().elapsedMs() - m_stepChangedMs;
    // With a 400 ms interval, a change at 1000 ms and a press at 1250 ms give 250, so the press is
    // refused; a negative gap is not.
    return since >= 0 && since < QGuiApplication::styleHints()->mouseDoubleClickInterval();
}
