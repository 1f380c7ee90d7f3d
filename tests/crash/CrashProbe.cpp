// A program that installs the crash handler of libquorvel.so, starts a few
// threads through the library and crashes in the way its argument names:
//   qv_crash_probe <dump folder> null|abort|thread-null|thread-overflow|dns-overflow|registers
// dns-overflow overflows the stack of the connection's name-resolving
// worker: the probe's own getaddrinfo, which the library calls there,
// recurses for the name kOverflowHost. registers loads known values into
// general, vector and floating-point control registers and stores through
// a null pointer.
// Before the crash it prints "pid: <pid>", "threads: <tid> ..." (every
// thread of the process) and "crashing: <tid>", and for registers one
// "register: <name> 0x<value>" line each, so a check can compare a reader's
// view of the dump with what the process was.

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <iterator>
#include <netdb.h>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

#include "common/crash/CrashDump.h"
#include "common/util/tthread.h"
#include "protocol/GameConnection.h"
#include "support/OverflowStack.h"

// Named (not anonymous) so that a reader's backtrace shows plain names.
namespace probe {

constexpr int kIdleThreads = 3;

std::atomic<int> gReady{0};
std::atomic<long> gCrashTid{0};
std::atomic<bool> gGo{false};
tthread::mutex gLock;
tthread::condition_variable gWake;

long tid() { return syscall(SYS_gettid); }

// Threads that only wait; their backtraces must show this function.
[[gnu::noinline]] void idleThread(void*)
{
    tthread::lock_guard<tthread::mutex> g(gLock);
    ++gReady;
    for (;;)
        gWake.wait(gLock);
}

[[gnu::noinline]] void crashByNullStore()
{
    volatile int* volatile target = nullptr;
    *target = 1;
}

// Through a pointer the compiler cannot see as not returning, and with work
// after it (no tail call): the call is then not the function's last
// instruction, so its return address lies inside this function, not at the
// start of the next, where a debugger would read the next function's unwind
// rules and lose the frames above.
[[gnu::noinline]] void crashByAbort()
{
    void (*volatile abortNow)() = std::abort;
    abortNow();
    asm volatile("" ::: "memory");
}

// Known values in registers that a function keeps for its caller, in vector
// registers and in the floating-point control and status, by the reader's
// names; crashWithKnownRegisters loads them and stores through a null pointer,
// all in one piece of assembly so nothing moves them before the fault.
struct KnownRegister {
    const char* name;
    uint64_t value;
};

#if defined(__aarch64__)
constexpr KnownRegister kKnown[] = {{"x19", 0x1919000000000013},
                                    {"x20", 0x2020000000000014},
                                    {"x21", 0x2121000000000015},
                                    {"x22", 0x2222000000000016},
                                    {"x23", 0x2323000000000017},
                                    {"x24", 0x2424000000000018},
                                    {"x25", 0x2525000000000019},
                                    {"x26", 0x262600000000001a},
                                    {"x27", 0x272700000000001b},
                                    {"x28", 0x282800000000001c},
                                    {"d8", 0x4008000000000008},
                                    {"d9", 0x4009000000000009},
                                    {"d10", 0x401000000000000a},
                                    {"d11", 0x401100000000000b},
                                    {"d12", 0x401200000000000c},
                                    {"d13", 0x401300000000000d},
                                    {"d14", 0x401400000000000e},
                                    {"d15", 0x401500000000000f},
                                    // Round towards zero; the cumulative saturation, inexact and invalid flags.
                                    {"fpcr", 0x00c00000},
                                    {"fpsr", 0x08000011}};
#elif defined(__x86_64__)
// lldb reads the general registers of an AMD64 context only.
constexpr KnownRegister kKnown[] = {{"rbx", 0xbbbb00000000000b},
                                    {"r12", 0x121200000000000c},
                                    {"r13", 0x131300000000000d},
                                    {"r14", 0x141400000000000e},
                                    {"r15", 0x151500000000000f}};
#else
#error "the probe knows the registers of aarch64 and x86-64"
#endif

[[gnu::noinline]] void crashWithKnownRegisters()
{
    uint64_t v[std::size(kKnown)];
    for (size_t i = 0; i < std::size(kKnown); ++i)
        v[i] = kKnown[i].value;
    void* volatile null = nullptr;
#if defined(__aarch64__)
    asm volatile("ldp x19, x20, [%0, #0]\n"
                 "ldp x21, x22, [%0, #16]\n"
                 "ldp x23, x24, [%0, #32]\n"
                 "ldp x25, x26, [%0, #48]\n"
                 "ldp x27, x28, [%0, #64]\n"
                 "ldp d8, d9, [%0, #80]\n"
                 "ldp d10, d11, [%0, #96]\n"
                 "ldp d12, d13, [%0, #112]\n"
                 "ldp d14, d15, [%0, #128]\n"
                 "ldp x9, x10, [%0, #144]\n"
                 "msr fpcr, x9\n"
                 "msr fpsr, x10\n"
                 "str xzr, [%1]\n"
                 :
                 : "r"(v), "r"(null)
                 : "x9", "x10", "x19", "x20", "x21", "x22", "x23", "x24", "x25", "x26", "x27", "x28", "d8", "d9", "d10",
                   "d11", "d12", "d13", "d14", "d15", "memory");
#else
    asm volatile("movq 0(%0), %%rbx\n"
                 "movq 8(%0), %%r12\n"
                 "movq 16(%0), %%r13\n"
                 "movq 24(%0), %%r14\n"
                 "movq 32(%0), %%r15\n"
                 "movq %%rbx, (%1)\n"
                 :
                 : "r"(v), "r"(null)
                 : "rbx", "r12", "r13", "r14", "r15", "memory");
#endif
}

void printKnownRegisters()
{
    for (const KnownRegister& r : kKnown)
        std::printf("register: %s 0x%llx\n", r.name, static_cast<unsigned long long>(r.value));
}

void waitForGo()
{
    gCrashTid = tid();
    while (!gGo.load())
        sched_yield();
}

void nullOnThread(void*)
{
    waitForGo();
    crashByNullStore();
}

void overflowOnThread(void*)
{
    waitForGo();
    testsupport::overflowStack(0);
}

constexpr const char* kOverflowHost = "overflow.probe.invalid";

// Every thread of this process, from /proc/self/task.
std::vector<long> processThreads()
{
    std::vector<long> tids;
    if (DIR* d = opendir("/proc/self/task")) {
        while (dirent* e = readdir(d))
            if (long t = std::strtol(e->d_name, nullptr, 10))
                tids.push_back(t);
        closedir(d);
    }
    return tids;
}

}  // namespace probe

using namespace probe;

// Takes the place of the C library's for the whole process; other names go on
// to the real one.
extern "C" int getaddrinfo(const char* node, const char* service, const addrinfo* hints, addrinfo** result)
{
    if (node && std::strcmp(node, kOverflowHost) == 0) {
        waitForGo();
        testsupport::overflowStack(0);
        return EAI_FAIL;
    }
    using Real = int (*)(const char*, const char*, const addrinfo*, addrinfo**);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "getaddrinfo"));
    return real ? real(node, service, hints, result) : EAI_FAIL;
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <dump folder> null|abort|thread-null|thread-overflow|dns-overflow|registers\n",
                     argv[0]);
        return 2;
    }
    const std::string how = argv[2];
    if (!CrashDump::setUp(argv[1], "probe")) {
        std::fprintf(stderr, "the crash handler could not be installed\n");
        return 1;
    }

    std::vector<tthread::thread*> idle;
    for (int i = 0; i < kIdleThreads; ++i)
        idle.push_back(new tthread::thread(idleThread, nullptr));
    tthread::thread* crasher = nullptr;
    if (how == "thread-null")
        crasher = new tthread::thread(nullOnThread, nullptr);
    else if (how == "thread-overflow")
        crasher = new tthread::thread(overflowOnThread, nullptr);
    else if (how == "dns-overflow")
        g_Net.connectAsync(kOverflowHost, 7000, nullptr, nullptr);
    else if (how == "null" || how == "abort" || how == "registers")
        gCrashTid = tid();
    else {
        std::fprintf(stderr, "unknown crash: %s\n", how.c_str());
        return 2;
    }
    while (gReady.load() < kIdleThreads || gCrashTid.load() == 0)
        sched_yield();

    std::printf("pid: %ld\nthreads:", static_cast<long>(getpid()));
    for (long t : processThreads())
        std::printf(" %ld", t);
    std::printf("\ncrashing: %ld\n", gCrashTid.load());
    std::fflush(stdout);

    if (how == "null")
        crashByNullStore();
    else if (how == "abort")
        crashByAbort();
    else if (how == "registers") {
        printKnownRegisters();
        std::fflush(stdout);
        crashWithKnownRegisters();
    }
    gGo = true;
    if (crasher)
        crasher->join();
    else
        sleep(60);  // for the worker's crash
    return 1;       // not reached: the crash ends the process
}
