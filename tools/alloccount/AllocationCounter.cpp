/*
 * Takes the place of the C library's allocation functions and of operator new within the program,
 * and counts each request for the thread that makes it. Every entry point passes its return
 * address to note(), which raises the thread's counters and looks the address up in the code
 * ranges that markGLDriver() has published, and then calls glibc's allocator. The counters are
 * thread-local and need no lock; the ranges are shared and guarded by an atomic count. Until the
 * driver is marked, its allocations count as the program's own. Under a sanitizer only stubs are
 * built.
 */
#include "tools/alloccount/AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

#include <execinfo.h>
#include <link.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QV_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
// This test needs an #if of its own: a preprocessor without __has_feature cannot parse the call,
// even behind a defined() check on the same line.
#define QV_COUNT_ALLOCATIONS 0
#endif
#endif
#ifndef QV_COUNT_ALLOCATIONS
#define QV_COUNT_ALLOCATIONS 1
#endif

#if QV_COUNT_ALLOCATIONS

// glibc's allocator under its own names.
extern "C" {
// Calling malloc from the definitions below would come straight back to them; these names reach
// the allocator itself.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
void __libc_free(void* p);
}

namespace {

// Zero-initialised and trivially destroyed, so that counting allocates nothing and needs
// no set-up, whichever thread comes first.
thread_local unsigned long long t_all = 0;
thread_local unsigned long long t_driver = 0;
thread_local bool t_trace = false;
thread_local bool t_tracing = false;  // inside a trace, whose own allocations are left out
thread_local bool t_unwinderLoaded = false;

// The driver's code segments: each written before the count that publishes it, and never
// again, so that the threads that read them need no lock.
struct Range {
    // Half open: begin belongs to the segment, end does not.
    std::uintptr_t begin, end;
};
// Segments past this number are not recorded, and calls from them count as the program's own.
constexpr int kMaxRanges = 64;
Range g_driver[kMaxRanges];
std::atomic<int> g_driverRanges{0};

// Runs before the allocation is made, so a request that then fails is counted too. A driver call
// returns early and therefore never reaches the trace.
inline void note(const void* caller)
{
    ++t_all;
    const auto at = reinterpret_cast<std::uintptr_t>(caller);
    // Pairs with the release store in markGLDriver(): a thread that sees n also sees the first n
    // ranges filled in.
    const int n = g_driverRanges.load(std::memory_order_acquire);
    for (int i = 0; i < n; ++i) {
        if (at >= g_driver[i].begin && at < g_driver[i].end) {
            ++t_driver;
            return;
        }
    }
    if (t_trace && !t_tracing) {
        // backtrace() may allocate and so enter note() again. The flag stops that inner call from
        // tracing in turn, which would recurse; it is still counted.
        t_tracing = true;
        void* frames[32];
        const int depth = backtrace(frames, 32);
        static constexpr char kHead[] = "alloc:\n";
        // Plain write(), as stdio could allocate a buffer. The length leaves out the terminating
        // zero.
        if (write(STDERR_FILENO, kHead, sizeof kHead - 1) > 0)
            backtrace_symbols_fd(frames, depth, STDERR_FILENO);
        t_tracing = false;
    }
}

// A macro, because the return address has to be taken in the allocation function's own frame.
// Taken in a helper, it could name the allocation function instead of its caller.
#define QV_COUNT() note(__builtin_return_address(0))

// Parts of file names, so that version suffixes do not matter: "libdrm" also finds libdrm.so.2.
const char* const kDriverLibraries[] = {"_dri.so",   "libgallium", "libLLVM",       "libEGL",    "libGLX",
                                        "libGLESv2", "libGL.so",   "libGLdispatch", "libglapi",  "libgbm",
                                        "libdrm",    "libxcb",     "libX11",        "libwayland"};

// Looks only behind the last slash, so a folder name cannot make a library match.
bool isDriverLibrary(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    const char* name = slash ? slash + 1 : path;
    for (const char* library : kDriverLibraries)
        if (std::strstr(name, library))
            return true;
    return false;
}

struct Marking {
    int libraries = 0;
    int ranges = 0;  // published and new
};

// Also searches ranges added during the current walk. A library met again in a later call is
// recognised by its start address and takes no second slot.
bool marked(std::uintptr_t begin, int ranges)
{
    for (int i = 0; i < ranges; ++i)
        if (g_driver[i].begin == begin)
            return true;
    return false;
}

// Called by dl_iterate_phdr for each loaded object; returning 0 lets the walk go on. A library
// already marked is still counted in `libraries`, so the total covers those loaded, not those new.
int markLibrary(dl_phdr_info* info, std::size_t, void* data)
{
    auto* marking = static_cast<Marking*>(data);
    if (!info->dlpi_name || !isDriverLibrary(info->dlpi_name))
        return 0;
    ++marking->libraries;
    for (int i = 0; i < info->dlpi_phnum && marking->ranges < kMaxRanges; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        // Return addresses can only lie in loaded, executable segments; data segments would just
        // use up slots.
        if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X))
            continue;
        // Segment addresses are relative to where the library was loaded: a base of 0x7f0000 and a
        // p_vaddr of 0x1000 give 0x7f1000.
        const std::uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
        if (!marked(begin, marking->ranges))
            g_driver[marking->ranges++] = {begin, begin + segment.p_memsz};
    }
    return 0;
}

}  // namespace

extern "C" {

void* malloc(std::size_t size)
{
    QV_COUNT();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size)
{
    QV_COUNT();
    return __libc_calloc(count, size);
}

// Each call counts as one allocation, even when the block keeps its place or shrinks.
void* realloc(void* p, std::size_t size)
{
    QV_COUNT();
    return __libc_realloc(p, size);
}

void free(void* p) { __libc_free(p); }

void* memalign(std::size_t alignment, std::size_t size)
{
    QV_COUNT();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size)
{
    QV_COUNT();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size)
{
    // A power of two no smaller than a pointer is also a multiple of its size, as POSIX asks. 16 &
    // 15 is 0 and passes; 12 & 11 is 8 and is refused. A refused call is not counted.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    QV_COUNT();
    void* p = __libc_memalign(alignment, size);
    if (!p)
        return ENOMEM;
    *out = p;
    return 0;
}

void* valloc(std::size_t size)
{
    QV_COUNT();
    return __libc_valloc(size);
}

void* pvalloc(std::size_t size)
{
    QV_COUNT();
    return __libc_pvalloc(size);
}

}  // extern "C"

// operator new too, so that an allocation is told by the code that asked for it, not by
// the standard library's operator new that would call malloc for it.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

// The caller comes in as an argument, since the return address taken here would lie in operator
// new. A size of 0 becomes 1, because operator new may not return null and malloc(0) may.
void* counted(std::size_t size, const void* caller)
{
    note(caller);
    if (void* p = __libc_malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void* countedAligned(std::size_t size, std::align_val_t alignment, const void* caller)
{
    note(caller);
    if (void* p = __libc_memalign(std::size_t(alignment), size ? size : 1))
        return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return counted(size, __builtin_return_address(0)); }
void* operator new[](std::size_t size) { return counted(size, __builtin_return_address(0)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    note(__builtin_return_address(0));
    return __libc_malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    note(__builtin_return_address(0));
    return __libc_malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return countedAligned(size, alignment, __builtin_return_address(0));
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return countedAligned(size, alignment, __builtin_return_address(0));
}
// All forms end in the same call: glibc's free needs neither size nor alignment, and takes
// memalign blocks as well.
void operator delete(void* p) noexcept { __libc_free(p); }
void operator delete[](void* p) noexcept { __libc_free(p); }
void operator delete(void* p, std::size_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::size_t) noexcept { __libc_free(p); }
void operator delete(void* p, std::align_val_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { __libc_free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { __libc_free(p); }

namespace alloccount {

bool counting() { return true; }

// The counts only grow, so the cost of a stretch of code is the difference between two calls on
// the same thread.
Counts threadCounts() { return {t_all, t_driver}; }

// Calls must not overlap: two at once would start from the same count and write the same slots.
int markGLDriver()
{
    // Libraries loaded since an earlier call are added to those marked then.
    Marking marking;
    marking.ranges = g_driverRanges.load(std::memory_order_acquire);
    dl_iterate_phdr(markLibrary, &marking);
    // Stored only after the walk, so that other threads never look at a range still being written.
    g_driverRanges.store(marking.ranges, std::memory_order_release);
    return marking.libraries;
}

bool traceThread(bool on)
{
    if (on && !t_unwinderLoaded) {
        // The first backtrace loads the unwinder, which allocates: not in a trace.
        void* frame[1];
        t_tracing = true;
        backtrace(frame, 1);
        t_tracing = false;
        t_unwinderLoaded = true;
    }
    t_trace = on;
    return true;
}

}  // namespace alloccount

#else

namespace alloccount {

bool counting() { return false; }
Counts threadCounts() { return {}; }
int markGLDriver() { return 0; }
bool traceThread(bool) { return false; }

}  // namespace alloccount

#endif
