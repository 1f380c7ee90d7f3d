#include "platform/services/CrashReport.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "common/crash/SignalSafe.h"
#include "common/util/tthread.h"
#include "platform/bridge/JavaBridge.h"

namespace {

const int kHooked[] = {SIGILL, SIGABRT, SIGBUS, SIGFPE, SIGSEGV, SIGSTKFLT};
constexpr int kSlots = 32;
constexpr const char* kWatcherName = "quorvel-crash-watch";

// The actions in place before the hook, by signal number.
struct sigaction old_sa[kSlots];
// A hooked signal reached the handler since the hook was installed.
std::atomic<bool> gDelivered[kSlots];

// Requests to the watcher and its answers, one sequence byte each. The
// handler's ends never block: it writes into an empty pipe and polls.
int gRequestRead = -1;
int gRequestWrite = -1;
int gAnswerRead = -1;
int gAnswerWrite = -1;
std::atomic<bool> gWatching{false};
std::atomic<pid_t> gWatcherTid{0};
// The thread whose crash is being told to Java; 0 while none is.
std::atomic<pid_t> gTelling{0};
std::atomic<unsigned char> gSequence{0};

void watch(void*)
{
    gWatcherTid.store(signalsafe::currentTid());
    bridge::attachCurrentThreadAsDaemon(kWatcherName);
    for (;;) {
        unsigned char request = 0;
        ssize_t n = ::read(gRequestRead, &request, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n != 1)
            break;
        // A VM stored after the start attaches the thread now.
        bridge::attachCurrentThreadAsDaemon(kWatcherName);
        bridge::callStaticVoid("com/velqomart/quorvel/C2Java", "onNativeCrashed", "()V");
        while (::write(gAnswerWrite, &request, 1) < 0 && errno == EINTR) {
        }
    }
    gWatching.store(false);
}

bool startWatcher()
{
    if (gWatching.load())
        return true;
    int request[2], answer[2];
    if (pipe2(request, O_CLOEXEC) != 0)
        return false;
    // The watcher blocks on its requests; every other end is non-blocking.
    if (fcntl(request[1], F_SETFL, O_NONBLOCK) != 0 || pipe2(answer, O_CLOEXEC | O_NONBLOCK) != 0) {
        ::close(request[0]);
        ::close(request[1]);
        return false;
    }
    gRequestRead = request[0];
    gRequestWrite = request[1];
    gAnswerRead = answer[0];
    gAnswerWrite = answer[1];
    gWatching.store(true);
    tthread::thread watcher(watch, nullptr);
    if (!watcher.joinable()) {
        gWatching.store(false);
        return false;
    }
    watcher.detach();
    return true;
}

// Asks the watcher to tell Java and waits for its answer until the deadline.
// Async-signal-safe.
void tellJava(int64_t deadline)
{
    if (!gWatching.load() || gWatcherTid.load() == signalsafe::currentTid())
        return;  // nobody to answer: the watcher is gone or is the thread that crashed
    // An answer to an earlier request that ran out of time carries another
    // number and is passed over.
    const unsigned char request = static_cast<unsigned char>(gSequence.fetch_add(1) + 1);
    ssize_t n;
    do
        n = ::write(gRequestWrite, &request, 1);
    while (n < 0 && errno == EINTR);
    if (n != 1)
        return;
    for (;;) {
        const int64_t left = deadline - signalsafe::monotonicMs();
        if (left <= 0)
            return;
        struct pollfd ready {
            gAnswerRead, POLLIN, 0
        };
        int r = ::poll(&ready, 1, static_cast<int>(left));
        if (r < 0 && errno != EINTR)
            return;
        unsigned char answer;
        while (r > 0 && ::read(gAnswerRead, &answer, 1) == 1)
            if (answer == request)
                return;
    }
}

}  // namespace

extern "C" void android_sigaction(int signal, siginfo_t* info, void* context)
{
    if (signal <= 0 || signal >= kSlots)
        signalsafe::endProcess(signal);
    // Once per installation: a later delivery (through a chain in front of
    // the hook that does not reset it) takes the default action.
    if (gDelivered[signal].exchange(true))
        signalsafe::endProcess(signal);
    const int savedErrno = errno;
    const pid_t self = signalsafe::currentTid();
    const int64_t deadline = signalsafe::monotonicMs() + crashreport::kJavaAnswerWaitMs;
    pid_t owner = 0;
    if (gTelling.compare_exchange_strong(owner, self)) {
        tellJava(deadline);
        gTelling.store(0);
    } else if (owner != self) {
        // Java is being told of another thread's crash: let that finish.
        while (gTelling.load() != 0 && signalsafe::monotonicMs() < deadline)
            signalsafe::sleepMs(5);
    }
    signalsafe::passOn(old_sa[signal], signal, info, context);
    errno = savedErrno;
}

extern "C" void InitCrashReport()
{
    static tthread::mutex installLock;
    tthread::lock_guard<tthread::mutex> g(installLock);
    startWatcher();

    // Signal information and context go on to a saved handler that wants
    // them (the crash-dump writer does); the alternate stack lets the hook
    // run after a stack overflow.
    struct sigaction action {};
    action.sa_sigaction = android_sigaction;
    action.sa_flags = SA_SIGINFO | SA_RESETHAND | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int sig : kHooked) {
        struct sigaction current {};
        if (sigaction(sig, nullptr, &current) != 0)
            continue;
        // Installing again keeps what was saved: the hook itself is no action
        // to hand on to, and the default action that a delivery left behind
        // was put there by the kernel's reset of the hook.
        const bool hook = (current.sa_flags & SA_SIGINFO) && current.sa_sigaction == android_sigaction;
        const bool resetByDelivery = gDelivered[sig].load() && current.sa_handler == SIG_DFL;
        // Saved before the hook goes in, so a signal at once finds it.
        if (!hook && !resetByDelivery)
            old_sa[sig] = current;
        gDelivered[sig].store(false);
        sigaction(sig, &action, nullptr);
    }
}
