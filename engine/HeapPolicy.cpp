#include "engine/HeapPolicy.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <new>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

namespace {

#if defined(__GLIBC__)
// Each block its own anonymous mapping, given back to the system when it is freed.
class MappedMemory final : public std::pmr::memory_resource {
    static std::size_t pageSize()
    {
        static const std::size_t size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        return size;
    }
    static std::size_t mappedSize(std::size_t bytes)
    {
        const std::size_t page = pageSize();
        return (std::max<std::size_t>(bytes, 1) + page - 1) / page * page;
    }

    void* do_allocate(std::size_t bytes, std::size_t alignment) override
    {
        // A mapping starts on a page.
        if (alignment > pageSize() || bytes > SIZE_MAX - pageSize())
            throw std::bad_alloc();
        void* block = mmap(nullptr, mappedSize(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED)
            throw std::bad_alloc();
        return block;
    }
    void do_deallocate(void* block, std::size_t bytes, std::size_t) override { munmap(block, mappedSize(bytes)); }
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
};
#endif

}  // namespace

bool applyHeapPolicy()
{
#if defined(__GLIBC__)
    // A fixed threshold also stops glibc from raising it as blocks are freed.
    return mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMappedBlockBytes)) == 1;
#else
    return false;
#endif
}

std::pmr::memory_resource* lastingMemory()
{
#if defined(__GLIBC__)
    static MappedMemory* const mapped = new MappedMemory();
    return mapped;
#else
    return std::pmr::new_delete_resource();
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
