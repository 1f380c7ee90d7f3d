#include "engine/HeapPolicy.h"

#include <sys/mman.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

bool applyHeapPolicy()
{
#if defined(__GLIBC__)
    // A fixed threshold also stops glibc from raising it as blocks are freed.
    return mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMappedBlockBytes)) == 1;
#else
    return false;
#endif
}

void reserveLargeBuffer(std::vector<std::uint8_t>& buffer, std::size_t bytes)
{
    buffer.reserve(bytes);
#if defined(MADV_HUGEPAGE)
    // The whole huge pages inside the buffer.
    constexpr std::uintptr_t kHuge = 2 * 1024 * 1024;
    const auto start = reinterpret_cast<std::uintptr_t>(buffer.data());
    const std::uintptr_t first = (start + kHuge - 1) & ~(kHuge - 1);
    const std::uintptr_t end = (start + bytes) & ~(kHuge - 1);
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);  // only advice: refused is fine
#endif
}

}  // namespace eng
