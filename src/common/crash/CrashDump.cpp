#include "common/crash/CrashDump.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/crash/MinidumpWriter.h"
#include "common/crash/SignalSafe.h"
#include "common/util/tthread.h"
#include "engine/ThreadSignalStack.h"

namespace {

// ---- dump-name state ---------------------------------------------------------

struct Names {
    char folder[1024];
    char start[512];
    char world[512];
};

// Writers fill the idle copy and then switch, so the handler reads a whole
// set of names.
Names gNames[2];
std::atomic<int> gActive{0};
tthread::mutex gNamesLock;

void copyCut(char* dst, size_t size, const char* src)
{
    size_t n = 0;
    if (src)
        for (; n + 1 < size && src[n]; ++n)
            dst[n] = src[n];
    dst[n] = '\0';
}

template <class F>
void changeNames(F change)
{
    tthread::lock_guard<tthread::mutex> g(gNamesLock);
    int idle = 1 - gActive.load();
    gNames[idle] = gNames[1 - idle];
    change(gNames[idle]);
    gActive.store(idle);
}

// ---- the handler --------------------------------------------------------------

constexpr int kSignalCount = 5;
const int kSignals[kSignalCount] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
// How long a thread that crashes while another writes its dump waits for
// that one to end the process before it ends it itself.
constexpr int64_t kOtherCrashWaitMs = 40000;

char gPath[2048];
struct sigaction gPrevious[kSignalCount];
// The installing thread's alternate stack, kept for the life of the process.
eng::ThreadSignalStack* gInstallerStack = nullptr;
std::atomic<bool> gInstalled{false};
// The thread whose crash is being handled; 0 while none is.
std::atomic<pid_t> gHandlingTid{0};
volatile sig_atomic_t gFirstSignal = 0;

// A fault that the handler before ours returned from without moving the
// program on. The same fault again means it did not recover from it.
struct Fault {
    pid_t tid;
    int sig;
    int code;
    uint64_t address;
    uint64_t pc;
    bool operator==(const Fault&) const = default;
};
Fault gUnresolved{};

Fault faultOf(pid_t tid, int sig, const siginfo_t* info, const void* context)
{
    return Fault{tid, sig, info ? info->si_code : 0,
                 info ? static_cast<uint64_t>(reinterpret_cast<uintptr_t>(info->si_addr)) : 0,
                 signalsafe::programCounter(context)};
}

int signalIndex(int sig)
{
    for (int i = 0; i < kSignalCount; ++i)
        if (kSignals[i] == sig)
            return i;
    return -1;
}

// Builds "<folder>/<name>.dmp" into gPath; false when there is no folder.
bool buildPath()
{
    const Names& n = gNames[gActive.load()];
    const char* name = n.world[0] ? n.world : n.start;
    if (!n.folder[0])
        return false;
    size_t len = 0;
    for (const char* part : {static_cast<const char*>(n.folder), "/", name, ".dmp"}) {
        for (size_t i = 0; part[i]; ++i) {
            if (len + 1 >= sizeof gPath)
                return false;
            gPath[len++] = part[i];
        }
    }
    gPath[len] = '\0';
    return true;
}

// The dump file, opened so that nothing at the path can block: a FIFO
// without a reader fails at once, and anything but a regular file is left.
int openDumpFile()
{
    if (!buildPath())
        return -1;
    int fd = ::open(gPath, O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ftruncate(fd, 0) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void onCrash(int sig, siginfo_t* info, void* context)
{
    const pid_t self = signalsafe::currentTid();
    const int64_t deadline = signalsafe::monotonicMs() + kOtherCrashWaitMs;
    for (;;) {
        pid_t owner = 0;
        if (gHandlingTid.compare_exchange_strong(owner, self))
            break;
        // A crash inside this thread's own handling (a fault in the writer,
        // abort() in a chained handler): end now.
        if (owner == self)
            signalsafe::endProcess(gFirstSignal ? gFirstSignal : sig);
        // Another thread writes its dump and then ends the process.
        if (signalsafe::monotonicMs() >= deadline)
            signalsafe::endProcess(sig);
        signalsafe::sleepMs(10);
    }
    gFirstSignal = sig;
    int savedErrno = errno;
    const Fault fault = faultOf(self, sig, info, context);
    if (fault.tid && fault == gUnresolved)
        signalsafe::endProcess(sig);  // written down already, and the handler before ours did not help
    gUnresolved = Fault{};
    int fd = openDumpFile();
    if (fd >= 0) {
        minidump::write(fd, minidump::CrashedThread{self, sig, info, context});
        ::close(fd);
    }
    // To the handler that was there before; where that was the default
    // action (or "ignore") the process ends with the signal.
    int index = signalIndex(sig);
    if (index < 0)
        signalsafe::endProcess(sig);
    signalsafe::passOn(gPrevious[index], sig, info, context);
    // The handler before ours took the signal and returned: carry on. When
    // it left the program where it was, a repeat of this fault is a loop.
    if (signalsafe::programCounter(context) == fault.pc)
        gUnresolved = fault;
    gFirstSignal = 0;
    gHandlingTid.store(0);
    errno = savedErrno;
}

}  // namespace

std::string CrashDump::makeStartName(const char* deviceText)
{
    time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    std::string device = deviceText ? deviceText : "";
    for (char& c : device)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20)
            c = '_';
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%d-%02d-%02d_%02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return std::string(stamp) + "_" + kBuildTag + "_" + device;
}

bool CrashDump::setUp(const char* folder, const char* deviceText)
{
    setDumpFolder(folder);
    setStartName(makeStartName(deviceText).c_str());
    return install();
}

void CrashDump::setDumpFolder(const char* folder)
{
    changeNames([&](Names& n) { copyCut(n.folder, sizeof n.folder, folder); });
}

void CrashDump::setStartName(const char* name)
{
    changeNames([&](Names& n) {
        copyCut(n.start, sizeof n.start, name);
        n.world[0] = '\0';
    });
}

void CrashDump::setWorldName(const char* name)
{
    changeNames([&](Names& n) { copyCut(n.world, sizeof n.world, name); });
}

std::string CrashDump::currentName()
{
    tthread::lock_guard<tthread::mutex> g(gNamesLock);
    const Names& n = gNames[gActive.load()];
    return n.world[0] ? n.world : n.start;
}

std::string CrashDump::dumpPath()
{
    tthread::lock_guard<tthread::mutex> g(gNamesLock);
    const Names& n = gNames[gActive.load()];
    if (!n.folder[0])
        return std::string();
    return std::string(n.folder) + "/" + (n.world[0] ? n.world : n.start) + ".dmp";
}

bool CrashDump::isInstalled() { return gInstalled.load(); }

bool CrashDump::install()
{
    static tthread::mutex installLock;
    tthread::lock_guard<tthread::mutex> g(installLock);
    if (gInstalled.load())
        return true;
    minidump::prepare();
    // The installing thread may not have been started by us: it gets an
    // alternate stack too.
    if (!eng::ThreadSignalStack::present())
        gInstallerStack = new eng::ThreadSignalStack();

    struct sigaction action {};
    action.sa_sigaction = onCrash;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int sig : kSignals)
        sigaddset(&action.sa_mask, sig);
    for (int i = 0; i < kSignalCount; ++i) {
        if (sigaction(kSignals[i], &action, &gPrevious[i]) != 0) {
            for (int k = 0; k < i; ++k)
                sigaction(kSignals[k], &gPrevious[k], nullptr);
            return false;
        }
    }
    gInstalled.store(true);
    return true;
}
