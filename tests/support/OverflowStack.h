// A recursion that ends only when the thread's stack is gone, for the crash
// handlers' stack-overflow cases.
#pragma once

namespace testsupport {

// Never reached; read through a volatile so the recursion stays.
inline volatile int gOverflowDepthLimit = 1 << 30;

// Recurses with a large frame until the thread's stack is gone.
[[gnu::noinline]] inline int overflowStack(int depth)
{
    volatile char frame[4096];
    frame[0] = static_cast<char>(depth);
    if (depth >= gOverflowDepthLimit)
        return frame[0];
    return overflowStack(depth + 1) + frame[0];
}

}  // namespace testsupport
