// The heap policy: blocks of a picture's size are mappings of their own, given back to the
// system when they are freed.

#include <gtest/gtest.h>

#include <cstddef>

#include "engine/HeapPolicy.h"
#include "support/HeapBlocks.h"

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
