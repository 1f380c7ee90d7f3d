// Async-signal-safe helpers of the crash handler: thin system calls and a
// clock, nothing that takes a lock or allocates.
#pragma once

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <pthread.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>

namespace signalsafe {

inline pid_t currentTid() { return static_cast<pid_t>(syscall(SYS_gettid)); }
inline pid_t currentPid() { return static_cast<pid_t>(syscall(SYS_getpid)); }

// The interrupted program counter of a handler's ucontext_t.
inline uint64_t programCounter(const void* context)
{
    if (!context)
        return 0;
    const ucontext_t* uc = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
    return static_cast<uint64_t>(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return uc->uc_mcontext.pc;
#else
    (void)uc;
    return 0;
#endif
}

inline int64_t monotonicMs()
{
    struct timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

inline void sleepMs(long ms)
{
    struct timespec t {
        ms / 1000, (ms % 1000) * 1000000
    };
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

// The kernel's own sigaction record (the C library's differs in its mask).
struct KernelSigaction {
    void* handler;
    unsigned long flags;
    void* restorer;
    uint64_t mask;
};

// Sets sig back to its default action straight through the kernel, so no
// signal chain in front of sigaction() keeps a handler of its own.
inline void setDefaultAction(int sig)
{
    KernelSigaction action{reinterpret_cast<void*>(SIG_DFL), 0, nullptr, 0};
    syscall(SYS_rt_sigaction, sig, &action, nullptr, sizeof action.mask);
}

inline void unblock(int sig)
{
    uint64_t set = uint64_t{1} << (sig - 1);
    syscall(SYS_rt_sigprocmask, SIG_UNBLOCK, &set, nullptr, sizeof set);
}

// Ends the process as the default action of sig does (for the fault
// signals: terminate with a core), whatever handler was in place.
[[noreturn]] inline void endProcess(int sig)
{
    setDefaultAction(sig);
    unblock(sig);
    syscall(SYS_tgkill, currentPid(), currentTid(), sig);
    // A signal whose default action does not end the process.
    syscall(SYS_exit_group, 128 + sig);
    for (;;)
        pause();
}

// Hands a signal on to a saved action, as a signal chain does: a handler
// function is called with its flags and mask (a one-shot handler is
// cleared from the saved record first, as the kernel would), and the call
// returns when that handler returns. Where the saved action is the default
// action or "ignore", which are no functions to call, the process ends with
// the signal.
inline void passOn(struct sigaction& saved, int sig, siginfo_t* info, void* context)
{
    if (saved.sa_handler == SIG_DFL || saved.sa_handler == SIG_IGN)
        endProcess(sig);
    struct sigaction call = saved;
    if (saved.sa_flags & SA_RESETHAND) {
        saved.sa_handler = SIG_DFL;
        saved.sa_flags &= ~SA_SIGINFO;
    }
    sigset_t mask = call.sa_mask;
    if (!(call.sa_flags & SA_NODEFER))
        sigaddset(&mask, sig);
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &mask, &before);
    if (call.sa_flags & SA_SIGINFO)
        call.sa_sigaction(sig, info, context);
    else
        call.sa_handler(sig);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

// Waits for a child (or a traced thread) to change state until the
// deadline; returns the pid when it did, 0 at the deadline, -1 on error.
inline pid_t waitUntil(pid_t pid, int& status, int flags, int64_t deadlineMs)
{
    for (;;) {
        pid_t r = waitpid(pid, &status, flags | WNOHANG);
        if (r != 0 && !(r < 0 && errno == EINTR))
            return r;
        if (r == 0 && monotonicMs() >= deadlineMs)
            return 0;
        if (r == 0)
            sleepMs(1);
    }
}

}  // namespace signalsafe
