// How the process's heap gives memory back. glibc serves a large block from its heap
// once a block of that size was freed (its mapping threshold follows the largest freed
// block), and a freed block there goes back to the system only when nothing allocated
// later stands above it: pictures decoded and let go again and again then leave their
// pixel buffers behind. With the threshold fixed, every block of kLargeBlockBytes or more
// is a mapping of its own, unmapped when it is freed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

inline constexpr std::size_t kLargeBlockBytes = 4 * 1024 * 1024;

// Sets the policy for the whole process: called at start, before the first large
// picture; calling it again changes nothing. False where the C library has no such
// setting (its allocator returns large blocks on its own).
bool applyHeapPolicy();

// Gives the buffer room for `bytes` without touching it; a large block's pages are
// asked to come as huge pages where the system has them, so that filling a picture's
// fresh pixels takes a fault a huge page instead of one every 4 KiB.
void reserveLargeBuffer(std::vector<std::uint8_t>& buffer, std::size_t bytes);

}  // namespace eng
