// A program that installs the crash handler of libquorvel.so, starts a few
// threads through the library and crashes in the way its argument names:
//   qv_crash_probe <dump folder> null|abort|thread-null|thread-overflow|dns-overflow
// dns-overflow overflows the stack of the connection's name-resolving
// worker: the probe's own getaddrinfo, which the library calls there,
// recurses for the name kOverflowHost.
// Before the crash it prints "pid: <pid>", "threads: <tid> ..." (every
// thread of the process) and "crashing: <tid>", so a check can compare a
// reader's view of the dump with what the process was.

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <netdb.h>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

#include "common/crash/CrashDump.h"
#include "common/net/Net.h"
#include "common/util/tthread.h"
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

[[gnu::noinline]] void crashByAbort() { std::abort(); }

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
        std::fprintf(stderr, "usage: %s <dump folder> null|abort|thread-null|thread-overflow|dns-overflow\n", argv[0]);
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
    else if (how == "null" || how == "abort")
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
    gGo = true;
    if (crasher)
        crasher->join();
    else
        sleep(60);  // for the worker's crash
    return 1;       // not reached: the crash ends the process
}
