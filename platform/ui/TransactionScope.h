#pragma once

#include <functional>

class QObject;

// A device transaction in progress, for the lifetime of the object (scopes
// nest; the outermost one counts). Every transaction completes before its
// caller goes on, and none of the program's handlers may run inside one: a
// handler that ran there would send its requests between the caller's, or
// act on a page the caller has half refreshed. The window may still repaint
// while a transaction waits for the device (serveWindow); whatever would have
// run meanwhile (a timer falling due, a focus change reaching a page) is
// handed to runOutside and runs once the event loop turns with no transaction
// in progress, in the order it came.
class TransactionScope
{
public:
    TransactionScope();
    ~TransactionScope();
    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;

    // Whether a transaction waits for the device, or the user's input is
    // being taken between two exchanges of a sequence (GiveWay): either way
    // no handler may start now.
    static bool inProgress();

    // Who asked for held work: the user (a click, a key, a selection, a
    // close) or the program (a timer falling due).
    enum class Origin { Program, User };

    // Runs `work` at once when no transaction is in progress and nothing is
    // held; otherwise holds it until the event loop turns outside every
    // transaction. Held work whose `context` is destroyed meanwhile is dropped.
    static void runOutside(QObject* context, std::function<void()> work, Origin origin = Origin::Program);

    // Whether work the user asked for is held: a sequence of reads gives way to it.
    static bool userWorkWaiting();

    // Runs the held work now, as the event loop does when it turns outside
    // every transaction and sequence (the test clock does so before each
    // timer it fires).
    static void runHeld();

    // Serves the window while a transaction waits: posted events (repaints,
    // layouts) and the window system's own events (expose, resize,
    // activation) are processed once; user input, socket notifiers and timers
    // stay queued for the event loop after the transaction.
    static void serveWindow();
};

// A sequence of reads that shows or refreshes a page (a showing, a group's
// bring-back, a refresh tick, a run's poll, a read-out's block) is no
// indivisible step: before each of its reads the user's input is taken, and
// when a click, key or selection waits, the sequence unwinds from that read
// (GiveWay::Taken) and the user's handler runs next on the line. What the
// sequence drew stays; what it did not read keeps what the page showed and
// is read on its next tick. A write holds the rest of its handler together:
// the reads that judge it come before anything the user asked meanwhile.
class GiveWay
{
public:
    // Thrown from a read of a sequence that gives way; caught by run().
    struct Taken {
    };

    // Runs `sequence` as one that gives way between its reads; false when it
    // gave way. Sequences nest: the inner one gives way first, and the outer
    // gives way at its next read.
    static bool run(const std::function<void()>& sequence);

    // Before each read exchange (the device link calls it): takes the
    // user's input waiting in the window, and throws Taken when the
    // sequence running may give way and a handler of the user's waits.
    static void beforeRead();

    // The rest of the handler running stands together: a write went out (its
    // reads judge it), or the page acts on an answer (a run's end).
    static void holdRest();

    // Whether a sequence runs that a read may unwind.
    static bool running();

    // The handler guard's outermost handler starts and ends: a hold lasts
    // to the end of the handler that took it.
    static void handlerEntered();
    static void handlerLeft();
};
