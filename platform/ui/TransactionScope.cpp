#include "TransactionScope.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QPointer>

#include <deque>
#include <utility>

namespace
{
struct HeldWork {
    QPointer<QObject> context;
    std::function<void()> work;
    TransactionScope::Origin origin = TransactionScope::Origin::Program;
};

int g_depth = 0;
bool g_releasePosted = false;
// The user's input is being taken between two exchanges of a sequence.
bool g_takingInput = false;
// Sequences that give way, running; and whether the handler running holds
// the rest of its exchanges together.
int g_sequences = 0;
bool g_held = false;
int g_handlers = 0;

std::deque<HeldWork>& held()
{
    static std::deque<HeldWork> queue;
    return queue;
}

bool holding()
{
    return g_depth > 0 || g_takingInput;
}

void release()
{
    // Work held while an earlier piece runs (its own transactions) goes
    // behind the pieces already waiting. Nothing runs inside a sequence that
    // gives way: it gives way by unwinding, and the work runs after it.
    while (g_depth == 0 && !g_takingInput && g_sequences == 0 && !held().empty()) {
        HeldWork next = std::move(held().front());
        held().pop_front();
        if (next.context)
            next.work();
    }
}

void postRelease()
{
    if (g_releasePosted || held().empty())
        return;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) {
        // Without an event loop nothing can have turned inside the transaction.
        release();
        return;
    }
    g_releasePosted = true;
    // Delivered by the event loop; when that happens inside a later
    // transaction's wait, the end of that transaction posts it again.
    QMetaObject::invokeMethod(
        application,
        [] {
            g_releasePosted = false;
            release();
        },
        Qt::QueuedConnection);
}
} // namespace

TransactionScope::TransactionScope()
{
    ++g_depth;
}

TransactionScope::~TransactionScope()
{
    if (--g_depth == 0 && g_sequences == 0)
        postRelease();
}

bool TransactionScope::inProgress()
{
    return holding();
}

void TransactionScope::runOutside(QObject* context, std::function<void()> work, Origin origin)
{
    // Behind work still held from an earlier transaction, so that
    // everything runs in the order it came.
    if (!holding() && held().empty()) {
        work();
        return;
    }
    // Only what comes while the window's input is taken (inside a
    // transaction's wait, or between two exchanges) is the user's: a signal
    // the program's own drawing raises while earlier work waits is not.
    if (!holding())
        origin = Origin::Program;
    held().push_back(HeldWork { context, std::move(work), origin });
    if (!holding() && g_sequences == 0)
        postRelease();
}

bool TransactionScope::userWorkWaiting()
{
    for (const HeldWork& work : held()) {
        if (work.origin == Origin::User && work.context)
            return true;
    }
    return false;
}

void TransactionScope::runHeld()
{
    release();
}

void TransactionScope::serveWindow()
{
    if (!QCoreApplication::instance())
        return;
    // Timers stay out as well: the widgets' own ones (a held spin arrow's
    // repeat, a button's auto-repeat) would reach page handlers.
    QCoreApplication::processEvents(
        QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers);
}

bool GiveWay::run(const std::function<void()>& sequence)
{
    // A sequence started by a handler that holds its rest (a write went out
    // before it) holds too: g_held stays until that handler ends.
    struct Frame {
        Frame()
        {
            if (g_sequences == 0 && g_handlers == 0)
                g_held = false;
            ++g_sequences;
        }
        ~Frame()
        {
            if (--g_sequences == 0 && g_depth == 0)
                postRelease();
        }
    } frame;
    try {
        sequence();
    } catch (const Taken&) {
        return false;
    }
    return true;
}

void GiveWay::beforeRead()
{
    if (g_sequences == 0 || g_held || g_depth > 0)
        return;
    if (QCoreApplication::instance()) {
        // The clicks, keys and selections made while the last exchange
        // waited reach their widgets now; their handlers are held.
        g_takingInput = true;
        struct Done {
            ~Done() { g_takingInput = false; }
        } done;
        // The window system's input that the waits set aside is delivered
        // only once the event loop is woken: without it, a click made during
        // an exchange after which the page drew nothing would wait for the
        // next event of the window system, several exchanges later.
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
            dispatcher->wakeUp();
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers);
    }
    if (TransactionScope::userWorkWaiting())
        throw Taken {};
}

void GiveWay::holdRest()
{
    g_held = true;
}

bool GiveWay::running()
{
    return g_sequences > 0;
}

void GiveWay::handlerEntered()
{
    // A handler starts free, whatever a write outside every handler (the
    // program's start) left.
    if (g_handlers++ == 0)
        g_held = false;
}

void GiveWay::handlerLeft()
{
    // Out of every handler: the next one starts free.
    if (--g_handlers <= 0) {
        g_handlers = 0;
        g_held = false;
    }
}
