// The crash-signal hook through the bridge's host back end: the Java part
// hears of a crash once, from a thread other than the crashing one, and the
// signal then goes on as a signal chain expects. Every case runs in a child
// process that the test's own death assertion watches.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "common/crash/CrashDump.h"
#include "common/util/tthread.h"
#include "platform/bridge/JavaBridge.h"
#include "platform/services/CrashReport.h"
#include "support/CrashTestSupport.h"
#include "support/OverflowStack.h"
#include "support/TestFiles.h"

namespace {

using testsupport::dumpsIn;
using testsupport::endedBy;
using testsupport::hangGuard;

// Handlers are registered under this class name, written with slashes as JNI does.
constexpr const char* kC2Java = "com/velqomart/quorvel/C2Java";

// The kernel's thread id, asked for with a raw system call, so two threads of the process can be
// told apart by a plain number.
pid_t tid() { return static_cast<pid_t>(syscall(SYS_gettid)); }

// The child's record of the Java side's calls: one line per call.
std::string gToldPath;
// Each crash function stores its own thread here just before it crashes; the Java handler, running
// later, compares itself with it.
volatile pid_t gCrashingTid = 0;

// Opens, writes and closes for every line, so the line is in the file even when a signal ends the
// process right after; buffered output would be lost. Appending keeps a second call visible as a
// second line.
void appendTold(const char* line)
{
    // A failed open is not reported here; the missing line makes the parent's comparison fail.
    int fd = open(gToldPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    (void)!write(fd, line, std::char_traits<char>::length(line));
    close(fd);
}

// The Java side's onNativeCrashed, answered by the host back end.
void javaListens(const std::string& toldPath)
{
    gToldPath = toldPath;
    // The signature "()V" means no arguments and no result, hence the empty Value returned below.
    bridge::registerHandler(kC2Java, "onNativeCrashed", "()V", [](const std::vector<bridge::Arg>&) {
        appendTold(tid() == gCrashingTid ? "onNativeCrashed on the crashing thread\n"
                                         : "onNativeCrashed on another thread\n");
        return bridge::Value();
    });
}

// The whole file must equal this, so a second call, or a call on the crashing thread, fails the
// comparison.
const std::string kToldOnce = "onNativeCrashed on another thread\n";

[[gnu::noinline]] void storeThroughNull()
{
    gCrashingTid = tid();
    // The pointer itself is volatile too, so the compiler cannot see that it is null and replace
    // the store with something that ends in another signal than SIGSEGV.
    volatile int* volatile target = nullptr;
    *target = 1;
}

void* storeThroughNullOnThread(void*)
{
    storeThroughNull();
    return nullptr;
}

// The join keeps the main thread from going on to the child's exit(1) before the new thread has
// crashed.
void storeThroughNullOnAnotherThread()
{
    pthread_t t;
    pthread_create(&t, nullptr, storeThroughNullOnThread, nullptr);
    pthread_join(t, nullptr);
}

void abortHere()
{
    gCrashingTid = tid();
    std::abort();
}

// raise() delivers to the calling thread, so the stored id is the one that gets the signal.
void raiseStackFault()
{
    gCrashingTid = tid();
    raise(SIGSTKFLT);
}

// On a thread the program starts, so it has an alternate signal stack.
void overflowOnAnotherThread()
{
    tthread::thread t(
        [](void*) {
            gCrashingTid = tid();
            testsupport::overflowStack(0);
        },
        nullptr);
    t.join();
}

// The signal column is how the process must end after the hook has run, so it shows that the hook
// passes the signal on.
struct CrashCase {
    const char* name;
    void (*crash)();
    int signal;
};

}  // namespace

// The child reports through its exit code; the empty pattern accepts any output, and the printed
// lines only tell a reader which check failed.
TEST(CrashReport, HooksTheCrashSignalsAndLeavesSigpipeAsItWas)
{
    // A fresh child: under the leak checker it answers for this test alone.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Ignored, the default, and a handler of the program's own.
    struct PipeCase {
        const char* name;
        void (*handler)(int);
    };
    const PipeCase cases[] = {{"ignored", SIG_IGN}, {"default", SIG_DFL}, {"handled", [](int) {}}};
    for (const PipeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(
            {
                struct sigaction pipe {};
                pipe.sa_handler = c.handler;
                pipe.sa_flags = SA_RESTART;
                sigaction(SIGPIPE, &pipe, nullptr);
                InitCrashReport();
                bool ok = true;
                struct sigaction now {};
                sigaction(SIGPIPE, nullptr, &now);
                if (now.sa_handler != c.handler || !(now.sa_flags & SA_RESTART) || (now.sa_flags & SA_RESETHAND)) {
                    // The child only notes the failure and goes on, so one run lists every signal
                    // that is wrong.
                    std::fprintf(stderr, "SIGPIPE changed\n");
                    ok = false;
                }
                for (int sig : {SIGILL, SIGABRT, SIGBUS, SIGFPE, SIGSEGV, SIGSTKFLT}) {
                    sigaction(sig, nullptr, &now);
                    // SA_SIGINFO is tested first because it decides which of the two handler
                    // fields is valid. SA_RESETHAND makes the kernel restore the default action
                    // when the hook is entered, so a second fault does not come back to it.
                    if (!(now.sa_flags & SA_SIGINFO) || now.sa_sigaction != android_sigaction ||
                        !(now.sa_flags & SA_RESETHAND)) {
                        std::fprintf(stderr, "signal %d not hooked once\n", sig);
                        ok = false;
                    }
                }
                std::exit(ok ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
}

// The child sets up the listener, then the hook, then crashes. Its exit(1) is reached only if the
// crash did not end it, and that fails the expected ending by signal.
TEST(CrashReport, CrashTellsJavaOnceThenEndsWithItsSignal)
{
    SKIP_UNDER_ASAN();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const CrashCase cases[] = {
        {"null store", storeThroughNull, SIGSEGV},
        {"null store on another thread", storeThroughNullOnAnotherThread, SIGSEGV},
        {"abort", abortHere, SIGABRT},
        {"stack fault signal", raiseStackFault, SIGSTKFLT},
    };
    for (const CrashCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The threadsafe style runs the test program again for the child, which works this path
        // out anew, so it has to come out the same there as in the parent that reads the file.
        const std::string told = testsupport::freshDir(c.name) + "/told";
        EXPECT_EXIT(
            {
                hangGuard();
                javaListens(told);
                InitCrashReport();
                c.crash();
                std::exit(1);
            },
            endedBy(c.signal), "");
        // EXPECT_EXIT has waited for the child by now, so the record is complete.
        EXPECT_EQ(kToldOnce, testsupport::readFile(told));
    }
}

// Whatever happens on the Java side, the process must still end with SIGSEGV and not hang or exit
// normally.
TEST(CrashReport, JavaThatCannotAnswerDoesNotKeepTheSignalFromEndingTheProcess)
{
    SKIP_UNDER_ASAN();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        void (*listen)();
        const char* told;
    };
    const Case cases[] = {
        // Another method of the class answers; the crash one is missing and
        // is skipped.
        {"missing method",
         [] {
             bridge::registerHandler(kC2Java, "exitGame", "()V", [](const std::vector<bridge::Arg>&) {
                 appendTold("exitGame\n");
                 return bridge::Value();
             });
         },
         ""},
        // The handler's wait for the answer has a deadline.
        {"never answers",
         [] {
             bridge::registerHandler(kC2Java, "onNativeCrashed", "()V", [](const std::vector<bridge::Arg>&) {
                 appendTold("onNativeCrashed, never returning\n");
                 // pause() returns after a handled signal, so the loop is what keeps the call from
                 // ever answering.
                 for (;;)
                     pause();
                 // Not reached, but it gives the lambda the Value return type that a handler
                 // needs.
                 return bridge::Value();
             });
         },
         "onNativeCrashed, never returning\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set in the test body because the listeners take no argument and capture nothing; they
        // find the path through this global.
        gToldPath = testsupport::freshDir(c.name) + "/told";
        EXPECT_EXIT(
            {
                hangGuard();
                c.listen();
                InitCrashReport();
                storeThroughNull();
                std::exit(1);
            },
            endedBy(SIGSEGV), "");
        EXPECT_EQ(c.told, testsupport::readFile(gToldPath));
    }
}

namespace {

// Written inside a signal handler and read by ordinary code, which is what volatile sig_atomic_t
// is for.
volatile sig_atomic_t gRecoveries = 0;
void* gGuardPage = nullptr;

// A handler that was there before the hook: it recovers from faults on its
// own guard page.
void recoverFromGuardPage(int sig, siginfo_t* info, void*)
{
    if (sig == SIGSEGV && info->si_addr == gGuardPage) {
        gRecoveries = gRecoveries + 1;
        // Once the page is writable, returning from the handler runs the faulting store again, and
        // this time it succeeds.
        mprotect(gGuardPage, 4096, PROT_READ | PROT_WRITE);
    }
}

void touchGuardPage()
{
    // The handler leaves the page writable, so it is closed again before each store; otherwise the
    // second touch would not fault.
    mprotect(gGuardPage, 4096, PROT_NONE);
    *static_cast<volatile int*>(gGuardPage) = 7;
}

enum class AfterFirst {
    Nothing,            // the kernel reset the hook to the default action
    ChainKeepsTheHook,  // a chain in front of the hook goes on calling it
    InstallAgain,       // the hook is installed again
};

}  // namespace

// The first fault goes through the hook to the older handler, which opens the page, so the child
// survives and prints "recoveries: 1". What the second fault does depends on the step in between:
// it ends the process, or, with the hook installed again, it is recovered as well and Java is told
// twice.
TEST(CrashReport, HandlerBeforeTheHookGetsTheSignalAndTheNextOneTakesTheDefaultAction)
{
    SKIP_UNDER_ASAN();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        AfterFirst after;
        // A std::function, so that one column can hold both an ending by signal and a normal exit.
        std::function<bool(int)> ends;
        // Searched for in the child's error output, so the last row may print "recoveries: 1"
        // before the line it is checked for.
        const char* output;
        std::string told;
    };
    const Case cases[] = {
        {"reset by the kernel", AfterFirst::Nothing, endedBy(SIGSEGV), "recoveries: 1\n", kToldOnce},
        {"kept by a chain in front", AfterFirst::ChainKeepsTheHook, endedBy(SIGSEGV), "recoveries: 1\n", kToldOnce},
        {"installed again", AfterFirst::InstallAgain, testing::ExitedWithCode(0), "recoveries: 2\n",
         kToldOnce + kToldOnce},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string told = testsupport::freshDir(c.name) + "/told";
        EXPECT_EXIT(
            {
                hangGuard();
                javaListens(told);
                struct sigaction before {};
                before.sa_sigaction = recoverFromGuardPage;
                before.sa_flags = SA_SIGINFO;
                sigaction(SIGSEGV, &before, nullptr);
                InitCrashReport();
                gGuardPage = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
                touchGuardPage();
                if (c.after == AfterFirst::ChainKeepsTheHook) {
                    // Installed without SA_RESETHAND, so the kernel leaves the hook in place and
                    // the second fault enters it again. It must then neither tell Java again nor
                    // reach the older handler, but let the signal end the process.
                    struct sigaction hook {};
                    hook.sa_sigaction = android_sigaction;
                    hook.sa_flags = SA_SIGINFO;
                    sigaction(SIGSEGV, &hook, nullptr);
                } else if (c.after == AfterFirst::InstallAgain) {
                    // Arms the hook anew: the second fault is reported again and still reaches the
                    // guard page handler, which has to stay the one behind the hook.
                    InitCrashReport();
                }
                std::fprintf(stderr, "recoveries: %d\n", static_cast<int>(gRecoveries));
                touchGuardPage();
                std::fprintf(stderr, "recoveries: %d\n", static_cast<int>(gRecoveries));
                std::exit(c.after == AfterFirst::InstallAgain ? 0 : 1);
            },
            c.ends, c.output);
        EXPECT_EQ(c.told, testsupport::readFile(told));
    }
}

// Whichever handler is installed first, one crash must give one Java call, one dump and an ending
// by SIGSEGV. The row that installs the hook twice shows that the repeat does not double the call
// or lose the dump.
TEST(CrashReport, LivesBesideTheCrashDumpHandlerInEitherOrder)
{
    SKIP_UNDER_ASAN();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    enum Install { Dump, Hook };
    struct Case {
        const char* name;
        // The order of installation; the one installed last is the first to receive the signal.
        std::vector<Install> order;
        void (*crash)();
    };
    const Case cases[] = {
        {"dump, hook", {Dump, Hook}, storeThroughNull},
        {"hook, dump", {Hook, Dump}, storeThroughNull},
        {"dump, hook, hook again", {Dump, Hook, Hook}, storeThroughNull},
        {"dump, hook: stack overflow", {Dump, Hook}, overflowOnAnotherThread},
        {"hook, dump: stack overflow", {Hook, Dump}, overflowOnAnotherThread},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = testsupport::freshDir(c.name);
        const std::string told = dir + "/told";
        EXPECT_EXIT(
            {
                hangGuard();
                javaListens(told);
                for (Install i : c.order) {
                    if (i == Dump) {
                        CrashDump::setUp(dir.c_str(), "beside");
                        CrashDump::setWorldName("beside");
                    } else {
                        InitCrashReport();
                    }
                }
                c.crash();
                std::exit(1);
            },
            endedBy(SIGSEGV), "");
        EXPECT_EQ(kToldOnce, testsupport::readFile(told));
        // Compares the full list, so a second dump fails as well as a missing one; the record file
        // in the same folder is not part of the list.
        EXPECT_EQ(std::vector<std::string>{"beside.dmp"}, dumpsIn(dir));
        // A minidump file begins with these four bytes, so an empty file, or one without its
        // header, does not pass.
        EXPECT_EQ("MDMP", testsupport::readFile(dir + "/beside.dmp").substr(0, 4));
    }
}
