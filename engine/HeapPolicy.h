// How the process's heap gives memory back. glibc serves a large block from its heap
// once a block of that size was freed (its mapping threshold follows the largest freed
// block), and a freed block there goes back to the system only when nothing allocated
// later stands above it. Small blocks that live on settle in such a freed block, and then
// the next block of its size no longer fits there: pictures decoded and let go again and
// again leave a picture's pages behind for every picture. With the threshold fixed at
// kMappedBlockBytes, every block of that size or more (a picture of 256 x 128 pixels and
// up, and the GL driver's storage for it) is a mapping of its own, unmapped when it is
// freed, at the price of fresh pages to fault in each time one is made; lastingMemory()
// keeps small blocks that live on out of the heap's freed blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <vector>

namespace eng {

// glibc's own starting threshold, which it raises no more once it is set.
inline constexpr std::size_t kMappedBlockBytes = 128 * 1024;

// Sets the policy for the whole process: called at start, before the first large
// picture; calling it again changes nothing. False where the C library has no such
// setting (its allocator returns large blocks on its own).
bool applyHeapPolicy();

// Memory for small blocks that live on while pictures come and go (an index of files):
// on glibc each of its blocks is a mapping of its own, outside the heap, so they never
// settle in a freed picture's block; elsewhere the C library's allocator, which keeps
// small blocks apart from large ones. For the upstream of a pool: a block costs a whole
// page at least. Thread-safe, never destroyed.
std::pmr::memory_resource* lastingMemory();

// Gives the buffer room for `bytes` without touching it; a large block's pages are
// asked to come as huge pages where the system has them, so that filling a picture's
// fresh pixels takes a fault a huge page instead of one every 4 KiB.
void reserveLargeBuffer(std::vector<std::uint8_t>& buffer, std::size_t bytes);

}  // namespace eng
