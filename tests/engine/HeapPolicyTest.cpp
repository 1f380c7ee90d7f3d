// The heap policy: blocks of a picture's size are mappings of their own, given back to the
// system when they are freed, and lasting memory lies outside the heap.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <iterator>
#include <memory_resource>

#include "engine/HeapPolicy.h"
#include "support/HeapBlocks.h"

// Each size is tried after the policy has been applied, and growth of the heap tells where the
// block came from. Applying it twice has to succeed, since the setting belongs to the process.
TEST(HeapPolicy, BlocksOfAPicturesSizeNeverGrowTheHeap)
{
    SKIP_WITHOUT_GLIBC_HEAP();
    ASSERT_TRUE(eng::applyHeapPolicy());
    ASSERT_TRUE(eng::applyHeapPolicy()) << "applied again";
    struct Case {
        const char* what;
        std::size_t bytes;
        bool grows;
    };
    // The sizes rise from case to case. Left to itself, glibc raises its mapping threshold when a
    // mapped block is freed, so earlier frees could pull later blocks into the heap. The 256 x 256
    // case is 262144 bytes, so the threshold can't lie above that.
    const Case cases[] = {
        {"half the threshold is the heap's", eng::kMappedBlockBytes / 2, true},
        {"the threshold", eng::kMappedBlockBytes, false},
        {"a 256 x 256 picture's pixels", std::size_t(256) * 256 * 4, false},
        {"a 1000 x 1000 picture's pixels", std::size_t(1000) * 1000 * 4, false},
        {"a 2048 x 2048 picture's pixels", std::size_t(2048) * 2048 * 4, false},
        {"a larger block", std::size_t(40) << 20, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.grows, testsupport::blocksGrowTheHeap(c.bytes)) << c.what;
}

TEST(HeapPolicy, LastingMemoryTakesNoRoomInTheHeap)
{
    SKIP_WITHOUT_GLIBC_HEAP();
    std::pmr::memory_resource* lasting = eng::lastingMemory();
    ASSERT_EQ(lasting, eng::lastingMemory()) << "one for the process";
    const std::size_t sizes[] = {1, 48, 4096, 5000};
    void* blocks[std::size(sizes)] = {};
    // Read after the resource exists, with the pointer array on the stack, so only the allocations
    // and writes of the loop lie between the two readings.
    const testsupport::HeapUse before = testsupport::heapUse();
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        blocks[i] = lasting->allocate(sizes[i], alignof(std::max_align_t));
        std::memset(blocks[i], 0x5a, sizes[i]);  // writable, every byte of it
    }
    EXPECT_EQ(before, testsupport::heapUse()) << "the blocks are none of the heap's";
    // A memory resource must get back the same size and alignment that were asked for.
    for (std::size_t i = 0; i < std::size(sizes); ++i)
        lasting->deallocate(blocks[i], sizes[i], alignof(std::max_align_t));
    EXPECT_TRUE(lasting->is_equal(*eng::lastingMemory()));
    // Unequal resources must not free each other's blocks, so memory from here can't go back
    // through operator delete.
    EXPECT_FALSE(lasting->is_equal(*std::pmr::new_delete_resource()));
}
