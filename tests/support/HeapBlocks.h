// What the C library's heap holds and does with large blocks, read off its own statistics.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <ostream>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
#define SKIP_WITHOUT_GLIBC_HEAP() GTEST_SKIP() << "the heap is not glibc's (a sanitizer's, or another C library's)"
#else
#define SKIP_WITHOUT_GLIBC_HEAP() (void)0
#endif

namespace testsupport {

// Whether blocks of `bytes` make the heap take room from the system once its free room is
// used up: as many of them at once as its free bytes would hold, and two more. A heap that
// makes a block of that size a mapping of its own, given back when it is freed, does not
// grow; one that serves such blocks itself grows by them, and keeps them when they are
// freed.
inline bool blocksGrowTheHeap(std::size_t bytes)
{
#if defined(__GLIBC__)
    // Through a pointer the compiler cannot see through: the blocks are not optimised away.
    void* (*volatile allocate)(std::size_t) = std::malloc;
    std::vector<void*> blocks(mallinfo2().fordblks / bytes + 2, nullptr);
    const std::size_t before = mallinfo2().arena;
    for (void*& block : blocks)
        block = allocate(bytes);
    const bool grew = mallinfo2().arena > before;
    for (void* block : blocks)
        std::free(block);
    return grew;
#else
    (void)bytes;
    return true;
#endif
}

// What the heap holds for the program: the bytes of its blocks in use (those its caches
// keep for reuse among them) and of the blocks it mapped on their own.
struct HeapUse {
    std::size_t used = 0;
    std::size_t mapped = 0;
    bool operator==(const HeapUse&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const HeapUse& use)
{
    return out << use.used << " bytes in use, " << use.mapped << " mapped";
}

inline HeapUse heapUse()
{
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    return {info.uordblks, info.hblkhd};
#else
    return {};
#endif
}

}  // namespace testsupport
