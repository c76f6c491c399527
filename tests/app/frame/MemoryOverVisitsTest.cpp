// Memory over a session: visiting the pages again and again, on either
// model, leaves behind nothing that stays, and a block the size of a report's
// picture goes back to the system once freed.
#include "AppFrameTest.h"

#include "CNavigationView.h"

#include <QApplication>
#include <QTreeWidgetItem>

#include <cstdlib>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define SW_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SW_OWN_ALLOCATOR 1
#endif
#endif

namespace
{

class MemoryOverVisitsTest : public AppFrameTest
{
protected:
    std::vector<int> pageCodes()
    {
        std::vector<int> codes;
        for (QTreeWidgetItem* item : app().treeItemHandles())
            if (item && item->data(0, Qt::UserRole).toInt() != 0)
                codes.push_back(item->data(0, Qt::UserRole).toInt());
        return codes;
    }
    // Every page of the tree in turn, each read for a second and a half.
    void lap(const std::vector<int>& codes)
    {
        for (int code : codes) {
            tree().SelectItem(tree().itemForCode(code));
            processEvents();
            clock().advance(1500);
            // The simulated device's record of requests is the test's, not the program's.
            device(m_path).clearRequests();
        }
    }
    int objects() { return int(frame().findChildren<QObject*>().size()); }

    const char* m_path = K90Path;
};

#if defined(__GLIBC__) && !defined(SW_OWN_ALLOCATOR)
// The bytes the allocator handed out and has not had back.
double heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}
#endif

} // namespace

TEST_F(MemoryOverVisitsTest, EveryPageVisitedAgainLeavesNoObjectAndNoMemoryBehind)
{
    // Each page is made once; a visit that parented a helper to a page, a
    // connection made at every showing, or a cache keyed by something new at
    // every paint (the grids' heading row once was) grows with every visit.
    for (const char* path : { K90Path, K40Path }) {
        SCOPED_TRACE(path);
        m_path = path;
        start({ QStringLiteral("/d") + QString::fromLatin1(path) });
        clock().advance(2000);
        const std::vector<int> codes = pageCodes();
        ASSERT_GE(codes.size(), 20u);
        lap(codes); // first paints, fonts, caches of fixed size
        lap(codes);
        const int objectsBefore = objects();
        const int widgetsBefore = int(QApplication::allWidgets().size());
#if defined(__GLIBC__) && !defined(SW_OWN_ALLOCATOR)
        const double heapBefore = heapInUse();
#endif
        for (int k = 0; k < 3; ++k)
            lap(codes);
        EXPECT_EQ(objects(), objectsBefore);
        EXPECT_EQ(int(QApplication::allWidgets().size()), widgetsBefore);
#if defined(__GLIBC__) && !defined(SW_OWN_ALLOCATOR)
        const double perVisit = (heapInUse() - heapBefore) / double(3 * codes.size());
        EXPECT_LT(perVisit, 512.0) << "bytes a visit";
#endif
        m_app.reset();
    }
}

TEST_F(MemoryOverVisitsTest, ABlockTheSizeOfAReportsPictureGoesBackToTheSystemOnceFreed)
{
#if !defined(__GLIBC__) || defined(SW_OWN_ALLOCATOR)
    GTEST_SKIP() << "the C library's own allocator is not the one in use";
#else
    startK90();
    // A picture of a plot at print size, freed, then the next one: the second
    // must not come from memory the allocator kept from the first.
    constexpr size_t Picture = 2000 * 1540 * 4;
    // Each block is written to, so that neither is left out as unused.
    void* first = std::malloc(Picture);
    ASSERT_NE(first, nullptr);
    static_cast<volatile char*>(first)[Picture - 1] = 1;
    std::free(first);
    void* second = std::malloc(Picture);
    ASSERT_NE(second, nullptr);
    static_cast<volatile char*>(second)[Picture - 1] = 1;
    EXPECT_GE(mallinfo2().hblkhd, Picture) << "the block is the system's";
    std::free(second);
    EXPECT_LT(mallinfo2().fordblks, Picture) << "no freed picture is kept";
#endif
}
