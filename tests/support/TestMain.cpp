// One main for every test program: a QApplication on the offscreen platform
// (unless the caller chose another), then GoogleTest.
#include "RowServer.h"
#include "ScreenPainting.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include <unistd.h>

// The one name for "built with AddressSanitizer" whichever compiler built it.
#if defined(__SANITIZE_ADDRESS__)
#define SW_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SW_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef SW_ADDRESS_SANITIZER
#include <sanitizer/lsan_interface.h>

// The leak checker cannot look into thread-local storage here (see the
// test's LSAN_OPTIONS), and glib keeps its per-thread slice caches only
// there: every test program would report them as leaked at exit, and
// matching such a report against the suppressions loads the symbols of every
// library, a third of a short test's time. So what the libraries allocate
// while they are loaded, before main, is theirs to keep (the checker counts
// from the program's own constructors; this entry runs before any library's
// constructor), and the tests run Qt's own event loop rather than glib's
// (main below), which leaves glib nothing to cache.
namespace {
void leaveOutLoadTimeAllocations() { __lsan_disable(); }
[[gnu::used, gnu::section(".preinit_array")]] void (*const leaveOut)() = leaveOutLoadTimeAllocations;
[[gnu::constructor(101)]] void countFromHere() { __lsan_enable(); }
}
#endif

#if defined(__GLIBC__) && !defined(SW_ADDRESS_SANITIZER)
// The test script asks the allocator for its heap in huge pages, but the
// kernel gives one only for a whole aligned 2 MB stretch, and the heap starts
// wherever the program's data ends: its first stretch, up to 2 MB of it, came
// page by page. So the heap starts on the next 2 MB boundary, before any
// library has allocated; the address space skipped is never touched. A short
// page test then takes some 1,200 page faults rather than 1,900. The
// sanitizers bring their own heap.
namespace {
void startTheHeapOnAHugePage()
{
    constexpr std::uintptr_t Huge = std::uintptr_t(2) << 20;
    void* const end = sbrk(0);
    if (end == reinterpret_cast<void*>(-1))
        return;
    const auto now = reinterpret_cast<std::uintptr_t>(end);
    const std::uintptr_t aligned = (now + Huge - 1) & ~(Huge - 1);
    if (aligned != now)
        (void)sbrk(static_cast<std::intptr_t>(aligned - now));
}
[[gnu::used, gnu::section(".preinit_array")]] void (*const startHeap)() = startTheHeapOnAHugePage;
}
#endif

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt's own event loop rather than glib's: a page test posts thousands of
    // events, and glib's loop writes a wake-up to its event descriptor for
    // every one of them where Qt's writes one until the loop next runs.
    setenv("QT_NO_GLIB", "1", 0);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Strokewise"));
    ScreenPainting::leaveOutByDefault();
    if (const char* asked = std::getenv(RowServer::SocketVariable)) {
        const std::string socket = asked;
        unsetenv(RowServer::SocketVariable);
        // A served row's arguments are its own, apart from the server's that
        // the application keeps a reference to.
        int rowArgc = 0;
        char** rowArgv = nullptr;
        if (!RowServer::serve(socket.c_str(), rowArgc, rowArgv))
            return 0;
        ::testing::InitGoogleTest(&rowArgc, rowArgv);
        return RUN_ALL_TESTS();
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
