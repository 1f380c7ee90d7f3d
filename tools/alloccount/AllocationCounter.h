#pragma once
// Heap allocations of the calling thread since it started: every operator new, malloc,
// calloc, realloc and aligned allocation, counted by the
// program's own definitions of those functions, which hand the work to the C library's
// allocator. The libraries the program loads allocate through the same functions; those
// called from the GL driver's code (once it is marked) are counted apart, as what the
// driver does on the thread that draws is none of the client's. Builds under a sanitizer
// keep the sanitizer's allocator and count nothing.

namespace alloccount {

struct Counts {
    unsigned long long all = 0;
    unsigned long long driver = 0;  // of `all`, called from the GL driver's code
    unsigned long long own() const { return all - driver; }
};

// False where nothing is counted (the counts stay 0).
bool counting();
Counts threadCounts();

// Marks the code of the GL driver's libraries loaded so far, found by file name: Mesa's
// drivers and LLVM, the EGL, GLX and GL ES dispatchers and the window system's client
// libraries. Call once the GL context exists; returns the number of libraries marked.
int markGLDriver();

// While on, writes a backtrace of each of the calling thread's allocations (but the GL
// driver's) to standard error: "alloc:" and one line a return address, "PROGRAM(+OFFSET)"
// where the program has no symbol for it (addr2line -f -C -i -e PROGRAM OFFSET names the
// function and line). Writing them allocates nothing. Returns false where nothing is
// counted.
bool traceThread(bool on);

}  // namespace alloccount
