// The heap policy: large blocks freed go back to the system.

#include <gtest/gtest.h>

#include "engine/HeapPolicy.h"
#include "support/HeapBlocks.h"

TEST(HeapPolicy, EveryLargeBlockIsMappedAnewOnceTheOneBeforeWasFreed)
{
    SKIP_WITHOUT_GLIBC_HEAP();
    ASSERT_TRUE(eng::applyHeapPolicy());
    ASSERT_TRUE(eng::applyHeapPolicy()) << "applied again";
    // The threshold, a head picture's pixels (2048 x 2048 x 4), a larger block.
    for (const std::size_t bytes : {eng::kLargeBlockBytes, std::size_t(2048) * 2048 * 4, std::size_t(40) << 20})
        EXPECT_TRUE(testsupport::largeBlockMappedEachTime(bytes)) << bytes;
}
