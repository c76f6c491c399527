#include "PictureMemory.h"

#include <mutex>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace
{
// A picture of a report field and its copies on the way (read, packed,
// painted) come from the heap, not from mappings of their own.
constexpr int HeapUpTo = 32 * 1024 * 1024;
// What the heap keeps when it shrinks: room for a few such pictures.
constexpr int KeptWhenFreed = 64 * 1024 * 1024;
} // namespace

void PictureMemory::keepForReuse()
{
#ifdef __GLIBC__
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, HeapUpTo);
        mallopt(M_TOP_PAD, KeptWhenFreed);
    });
#endif
}
