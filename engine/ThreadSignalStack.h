// An alternate signal stack for the calling thread, so a handler installed
// with SA_ONSTACK still runs when the thread has overflowed its own stack.
// Every thread the program starts holds one for its whole run.
#pragma once

#include <cstddef>

namespace eng {

class ThreadSignalStack {
public:
    // Maps a stack with a guard page below it and makes it this thread's
    // alternate signal stack, unless the thread has one already.
    ThreadSignalStack();
    // Removes and unmaps the stack when this object set it up.
    ~ThreadSignalStack();
    ThreadSignalStack(const ThreadSignalStack&) = delete;
    ThreadSignalStack& operator=(const ThreadSignalStack&) = delete;

    // True when the calling thread has an alternate signal stack.
    static bool present();

    // What a handler itself may use of the stack (the crash handler's writer).
    static constexpr size_t kHandlerRoom = 64 * 1024;
    // The stack's size: the handler's room above the largest signal frame the
    // kernel may push on this machine (AT_MINSIGSTKSZ), which grows with the
    // vector state it saves: SVE and SME on aarch64, AVX-512 and AMX on x86-64.
    static size_t size();

private:
    void* m_mapping = nullptr;
    size_t m_length = 0;
};

}  // namespace eng
