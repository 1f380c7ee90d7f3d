// What the C library's heap does with large blocks, read off its own statistics.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
#define SKIP_WITHOUT_GLIBC_HEAP() GTEST_SKIP() << "the heap is not glibc's (a sanitizer's, or another C library's)"
#else
#define SKIP_WITHOUT_GLIBC_HEAP() (void)0
#endif

namespace testsupport {

// Whether a block of `bytes`, asked for, freed and asked for again, is a mapping of its
// own both times (glibc's mapped bytes grow by the block each time): then a freed one
// went back to the system and did not stay in the heap for the next.
inline bool largeBlockMappedEachTime(std::size_t bytes)
{
#if defined(__GLIBC__)
    // Through a pointer the compiler cannot see through: the pair is not optimised away.
    void* (*volatile allocate)(std::size_t) = std::malloc;
    for (int round = 0; round < 2; ++round) {
        const std::size_t before = mallinfo2().hblkhd;
        void* block = allocate(bytes);
        const bool mapped = block && mallinfo2().hblkhd >= before + bytes;
        std::free(block);
        if (!mapped)
            return false;
    }
    return true;
#else
    (void)bytes;
    return false;
#endif
}

}  // namespace testsupport
