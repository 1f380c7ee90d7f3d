/*
 * Crashes child processes on purpose and reads the minidump each one leaves. The child sets up
 * CrashDump, may set a world name and then faults or aborts; the parent checks how it ended, lists
 * the dump folder and passes the file to checkDump, which follows the offsets in it from record to
 * record. The death tests use GoogleTest's "threadsafe" style, where the child starts the program
 * anew and runs the test from its beginning, so code ahead of EXPECT_EXIT runs in both processes.
 * Further tests cover naming, earlier signal handlers and two threads crashing at once.
 */
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <elf.h>
#include <link.h>
#include <map>
#include <pthread.h>
#include <regex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "LogTestSupport.h"
#include "common/crash/CrashDump.h"
#include "support/CrashTestSupport.h"
#include "support/Emulation.h"

namespace {

using testsupport::dumpsIn;
using testsupport::endedBy;
using testsupport::hangGuard;

// A pattern long enough not to turn up on a stack by chance. checkDump searches for it in the
// stack bytes of the dump.
const unsigned char kMarker[32] = {0xC0, 0xFF, 0xEE, 0x51, 0x7A, 0xC4, 0x00, 0x42, 0x13, 0x37, 0xBE,
                                   0xEF, 0x5A, 0xA5, 0x01, 0x02, 0x03, 0x04, 0xFE, 0xED, 0xFA, 0xCE,
                                   0x99, 0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11, 0x00};

enum class How { Segv, Abort };

// The write goes to 0x1234, an address in the unmapped lowest pages, and checkDump expects that
// value as the fault address. volatile keeps the compiler from dropping the write.
[[gnu::noinline]] void crashAt(How how)
{
    if (how == How::Segv)
        *reinterpret_cast<volatile int*>(uintptr_t{0x1234}) = 1;
    else
        std::abort();
}

// Far below the marker: the dump must hold more than the stack's first bytes.
constexpr size_t kPadding = 96 * 1024;

// The stack grows downwards, so this frame lies between the marker above and the stack pointer
// below. It must not be inlined, or the compiler could lay the two arrays out in another order.
// Passing the address to the empty asm statement keeps the array from being optimised away.
[[gnu::noinline]] void crashBelowPadding(How how)
{
    volatile char pad[kPadding];
    pad[0] = 0;
    pad[kPadding - 1] = 0;
    asm volatile("" : : "r"(pad) : "memory");
    crashAt(how);
}

// Copying byte by byte into a volatile array makes the pattern really stand in this frame while
// the functions below it crash.
[[gnu::noinline]] void crashWithMarkerOnStack(How how)
{
    volatile unsigned char marker[sizeof kMarker];
    for (size_t i = 0; i < sizeof kMarker; ++i)
        marker[i] = kMarker[i];
    asm volatile("" : : "r"(marker) : "memory");  // the array is on the stack at the crash
    crashBelowPadding(how);
}

// Without a world name the dump goes under the start name made from the device name. That name
// holds a slash on purpose, which would otherwise be taken for a folder in the path.
void crashingChild(const std::string& folder, const char* worldName, How how)
{
    hangGuard();
    CrashDump::setUp(folder.c_str(), "Phone/X 1");
    if (worldName)
        CrashDump::setWorldName(worldName);
    crashWithMarkerOnStack(how);
}

// Reads the parts of a minidump the tests look at.
struct Minidump {
    std::string bytes;
    std::map<uint32_t, std::pair<uint32_t, uint32_t>> streams;  // type -> (size, rva)

    // Numbers are put together byte by byte, low byte first, so neither alignment nor the host's
    // byte order matters. Going through unsigned char avoids sign extension, and at() throws on a
    // file that is cut short instead of reading past its end.
    uint16_t u16(size_t at) const
    {
        return static_cast<uint16_t>(static_cast<unsigned char>(bytes.at(at)) |
                                     static_cast<unsigned char>(bytes.at(at + 1)) << 8);
    }
    uint32_t u32(size_t at) const { return u16(at) | static_cast<uint32_t>(u16(at + 2)) << 16; }
    uint64_t u64(size_t at) const { return u32(at) | static_cast<uint64_t>(u32(at + 4)) << 32; }
    // An rva is an offset from the start of the file. Both look-ups throw for a stream that is not
    // there, so checkDump first asserts that the ones it needs exist.
    uint32_t rva(uint32_t type) const { return streams.at(type).second; }
    uint32_t size(uint32_t type) const { return streams.at(type).first; }

    bool load(const std::string& path)
    {
        bytes = testsupport::readFile(path);
        // 32 bytes is the size of the header, which has the number of streams at offset 8 and the
        // place of the directory at 12. A directory entry takes 12 bytes: type, size and rva.
        if (bytes.size() < 32 || bytes.compare(0, 4, "MDMP") != 0)
            return false;
        uint32_t count = u32(8), dir = u32(12);
        for (uint32_t i = 0; i < count; ++i)
            streams[u32(dir + i * 12)] = {u32(dir + i * 12 + 4), u32(dir + i * 12 + 8)};
        return true;
    }
    std::string utf16At(uint32_t at) const
    {
        // The length counts bytes, not characters, hence the step of 2. Only the low byte of each
        // unit is kept, which is enough for paths in plain ASCII.
        uint32_t len = u32(at);
        std::string s;
        for (uint32_t i = 0; i < len; i += 2)
            s += static_cast<char>(u16(at + 4 + i));
        return s;
    }
};

constexpr uint32_t kThreadList = 3, kModuleList = 4, kMemoryList = 5, kException = 6, kSystemInfo = 7, kMiscInfo = 15,
                   kLinuxMaps = 0x47670009;

// The GNU build id of the program running these tests, as hex.
std::string ownBuildId()
{
    std::string id;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) -> int {
            // The first entry is the program itself.
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& ph = info->dlpi_phdr[i];
                if (ph.p_type != PT_NOTE)
                    continue;
                const char* p = reinterpret_cast<const char*>(info->dlpi_addr + ph.p_vaddr);
                size_t align = ph.p_align == 8 ? 8 : 4, at = 0;
                while (at + sizeof(ElfW(Nhdr)) <= ph.p_memsz) {
                    const ElfW(Nhdr)* n = reinterpret_cast<const ElfW(Nhdr)*>(p + at);
                    size_t desc = at + sizeof *n + (n->n_namesz + align - 1) / align * align;
                    // The name's size includes its closing zero, so "GNU" counts as 4, and the
                    // comparison covers that zero too.
                    if (n->n_type == NT_GNU_BUILD_ID && n->n_namesz == 4 &&
                        std::memcmp(p + at + sizeof *n, "GNU", 4) == 0) {
                        static const char hex[] = "0123456789abcdef";
                        for (size_t k = 0; k < n->n_descsz; ++k) {
                            unsigned char b = static_cast<unsigned char>(p[desc + k]);
                            static_cast<std::string*>(out)->push_back(hex[b >> 4]);
                            static_cast<std::string*>(out)->push_back(hex[b & 15]);
                        }
                        return 1;
                    }
                    at = desc + (n->n_descsz + align - 1) / align * align;
                }
            }
            // A result other than 0 ends the walk, so the shared libraries after the first entry
            // are not looked at. If the program has no build id, the text stays empty and
            // checkDump stops on that.
            return 1;
        },
        &id);
    return id;
}

// Checks one dump against the signal that caused it, from the crashing thread and its stack to the
// module list. An ASSERT here leaves only this function, so the calling test goes on after it.
void checkDump(const std::string& path, int sig)
{
    Minidump md;
    ASSERT_TRUE(md.load(path)) << "no minidump signature in " << path;
    // The low half of the version word is fixed by the format; the high half is up to the writer
    // and is masked off.
    EXPECT_EQ(0xA793u, md.u32(4) & 0xFFFF);
    for (uint32_t type : {kThreadList, kModuleList, kMemoryList, kException, kSystemInfo, kMiscInfo, kLinuxMaps})
        ASSERT_TRUE(md.streams.count(type)) << "stream " << type;

    uint32_t ex = md.rva(kException);
    uint32_t threadId = md.u32(ex);
    EXPECT_EQ(static_cast<uint32_t>(sig), md.u32(ex + 8)) << "exception code is the signal";
    // Only the deliberate bad write has an address known beforehand; an abort has none to compare.
    if (sig == SIGSEGV) {
        EXPECT_EQ(0x1234u, md.u64(ex + 24)) << "fault address";
    }

    // The crashing thread is listed with its stack and the exception's registers.
    uint32_t tl = md.rva(kThreadList);
    uint32_t threads = md.u32(tl);
    ASSERT_GE(threads, 1u);
    // A count of four bytes and then 48 bytes per thread, so three threads make 4 + 3 * 48 = 148.
    EXPECT_EQ(4 + threads * 48, md.size(kThreadList));
    uint32_t t = 0;
    // The search stops at the first match. 0 can stand for "not found", because offset 0 is the
    // file header and no record can start there.
    for (uint32_t i = 0; i < threads && !t; ++i)
        if (md.u32(tl + 4 + i * 48) == threadId)
            t = tl + 4 + i * 48;
    ASSERT_NE(0u, t) << "the crashing thread is in the thread list";
    uint64_t stackStart = md.u64(t + 24);
    uint32_t stackSize = md.u32(t + 32), stackRva = md.u32(t + 36);
    uint32_t contextSize = md.u32(t + 40), contextRva = md.u32(t + 44);
    // More than the 98304 bytes of padding must be there, so a writer that saves just a short
    // piece above the stack pointer fails here.
    ASSERT_GT(stackSize, kPadding) << "the stack from the stack pointer up";
    // Widened before adding, since the sum of two 32-bit values could wrap and pass the check.
    ASSERT_LE(size_t{stackRva} + stackSize, md.bytes.size());
    std::string stack = md.bytes.substr(stackRva, stackSize);
    EXPECT_NE(std::string::npos, stack.find(std::string(reinterpret_cast<const char*>(kMarker), sizeof kMarker)))
        << "the crashing thread's stack bytes, up to the marker far above the stack pointer";
    EXPECT_EQ(contextRva, md.u32(ex + 164)) << "one context for the exception and the thread";
    EXPECT_EQ(contextSize, md.u32(ex + 160));
#if defined(__x86_64__)
    EXPECT_EQ(9u, md.u16(md.rva(kSystemInfo)));
    ASSERT_EQ(1232u, contextSize);
    // In this context layout the stack pointer is at offset 152 and the instruction pointer at
    // 248.
    uint64_t sp = md.u64(contextRva + 152), pc = md.u64(contextRva + 248);
#elif defined(__aarch64__)
    // ARM64 as Breakpad's Linux client writes it: 64-bit flags, x0..x30, sp, pc.
    EXPECT_EQ(0x8003u, md.u16(md.rva(kSystemInfo)));
    ASSERT_EQ(796u, contextSize);
    EXPECT_EQ(0x80000000u, md.u64(contextRva) & 0xFFFFFFFF80000000u) << "ARM64 context flags";
    // 8 bytes of flags and 31 registers of 8 bytes make 256, where sp stands; pc follows at 264.
    uint64_t sp = md.u64(contextRva + 256), pc = md.u64(contextRva + 264);
#else
#error "the dump's context layout is known for x86-64 and aarch64"
#endif
    // The saved stack pointer has to lie within the saved range, or a debugger could not walk the
    // stack from it.
    EXPECT_GE(sp, stackStart);
    EXPECT_LT(sp, stackStart + stackSize);
    EXPECT_NE(0u, pc);
    // One memory range per thread stack.
    uint32_t mem = md.rva(kMemoryList);
    uint32_t ranges = md.u32(mem);
    EXPECT_EQ(threads, ranges);
    bool stackListed = false;
    // An entry takes 16 bytes: start address, size and rva. The thread's stack must appear with
    // the same start and size as in the thread list.
    for (uint32_t i = 0; i < ranges; ++i)
        stackListed |= md.u64(mem + 4 + i * 16) == stackStart && md.u32(mem + 4 + i * 16 + 8) == stackSize;
    EXPECT_TRUE(stackListed);

    // The process id.
    uint32_t misc = md.rva(kMiscInfo);
    EXPECT_EQ(1u, md.u32(misc + 4) & 1) << "process id flag";
    EXPECT_NE(0u, md.u32(misc + 8));

    // Modules: ELF files only, each with its build id as an "LEpB" CodeView record.
    uint32_t ml = md.rva(kModuleList);
    uint32_t modules = md.u32(ml);
    ASSERT_GT(modules, 0u);
    const std::string self = ownBuildId();
    ASSERT_FALSE(self.empty());
    bool foundSelf = false;
    for (uint32_t i = 0; i < modules; ++i) {
        uint32_t m = ml + 4 + i * 108;
        std::string name = md.utf16At(md.u32(m + 20));
        // A module's name must be a path, which keeps out mappings such as [vdso] that have no
        // file.
        EXPECT_EQ('/', name.at(0)) << name;
        uint32_t cvSize = md.u32(m + 76), cvRva = md.u32(m + 80);
        // Four bytes of signature and at least 16 of build id. The number checked next is "LEpB"
        // read low byte first, and the loop after it starts at 4 to skip it.
        ASSERT_GE(cvSize, 4u + 16) << name << " has a build id";
        EXPECT_EQ(0x4270454Cu, md.u32(cvRva)) << name;
        std::string id;
        for (uint32_t k = 4; k < cvSize; ++k) {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(md.bytes.at(cvRva + k)));
            id += hex;
        }
        // The program finds itself by its file name, so renaming the test binary means changing
        // this text and the one in the memory map check.
        if (name.find("test_common") != std::string::npos) {
            foundSelf = md.u64(m) != 0;
            EXPECT_EQ(self, id) << "the test program's build id";
        }
    }
    EXPECT_TRUE(foundSelf) << "the test program is among the modules";
    EXPECT_NE(std::string::npos, md.bytes.substr(md.rva(kLinuxMaps), md.size(kLinuxMaps)).find("test_common"))
        << "the memory map";
}

}  // namespace

TEST(CrashDump, NameState)
{
    CrashDump::setDumpFolder("/sd/dump");
    CrashDump::setStartName("start");
    EXPECT_EQ("start", CrashDump::currentName());
    EXPECT_EQ("/sd/dump/start.dmp", CrashDump::dumpPath());
    // The world name takes over from the start name as soon as it is set.
    CrashDump::setWorldName("world_1");
    EXPECT_EQ("/sd/dump/world_1.dmp", CrashDump::dumpPath());
    CrashDump::setStartName("again");
    EXPECT_EQ("/sd/dump/again.dmp", CrashDump::dumpPath()) << "a new set-up clears the world name";
    // Without a folder there is no path at all, not a bare file name that would land in the
    // working directory.
    CrashDump::setDumpFolder("");
    EXPECT_EQ("", CrashDump::dumpPath());

    // The slash, the backslash and the line break each become an underscore, which gives
    // dev_ice_x_ at the end.
    std::string name = CrashDump::makeStartName("dev/ice\\x\n");
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(\d{4}-\d\d-\d\d_\d\d:\d\d:\d\d_v60_dev_ice_x_)"))) << name;
}

TEST(CrashDump, InstallLeavesSigpipeAlone)
{
    // The transport sends with MSG_NOSIGNAL; the handler has no business there.
    // A child of its own: a fork of this process would run the static
    // destructors of objects earlier tests left with threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            signal(SIGPIPE, SIG_IGN);
            CrashDump::install();
            struct sigaction now {};
            sigaction(SIGPIPE, nullptr, &now);
            std::exit(now.sa_handler == SIG_IGN && CrashDump::isInstalled() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(CrashDump, CrashBeforeEnteringTheWorldWritesTheStartName)
{
    SKIP_UNDER_ASAN();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child works this path out again for itself, so freshDir has to give both processes the
    // same folder for the parent to find the dump.
    std::string dir = testsupport::freshDir("dumps");
    EXPECT_EXIT(crashingChild(dir, nullptr, How::Segv), endedBy(SIGSEGV), "");
    std::vector<std::string> dumps = dumpsIn(dir);
    ASSERT_EQ(1u, dumps.size());
    EXPECT_TRUE(std::regex_match(dumps[0], std::regex(R"(\d{4}-\d\d-\d\d_\d\d:\d\d:\d\d_v60_Phone_X 1\.dmp)")))
        << dumps[0];
    checkDump(dir + "/" + dumps[0], SIGSEGV);
}

TEST(CrashDump, CrashInTheWorldWritesTheWorldNameAndAbortIsCaught)
{
    SKIP_UNDER_ASAN();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string dir = testsupport::freshDir("dumps");
    EXPECT_EXIT(crashingChild(dir, "2024_05_06_07_08_v60_2_1_3_99_by_dorquin_test", How::Abort), endedBy(SIGABRT), "");
    std::vector<std::string> dumps = dumpsIn(dir);
    ASSERT_EQ((std::vector<std::string>{"2024_05_06_07_08_v60_2_1_3_99_by_dorquin_test.dmp"}), dumps);
    // The dump must name SIGABRT, which shows that an abort goes through the same writer as a
    // fault.
    checkDump(dir + "/" + dumps[0], SIGABRT);
}

TEST(CrashDump, MissingFolderWritesNothingAndTheSignalStillEndsTheProcess)
{
    SKIP_UNDER_ASAN();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string dir = testsupport::freshDir("dumps");
    // The folder is never created, so the dump file cannot be opened. The handler has to give up
    // on it and still let the signal end the process.
    EXPECT_EXIT(crashingChild(dir + "/missing", nullptr, How::Segv), endedBy(SIGSEGV), "");
    EXPECT_TRUE(dumpsIn(dir).empty());
}

TEST(CrashDump, FifoAtTheDumpPathDoesNotBlock)
{
    SKIP_UNDER_ASAN();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string dir = testsupport::freshDir("dumps");
    // This runs in the child as well, and mkfifo fails on an existing name, so it relies on
    // freshDir having emptied the folder. Opening a FIFO for writing normally waits for a reader,
    // and none comes here.
    ASSERT_EQ(0, mkfifo((dir + "/piped.dmp").c_str(), 0600));
    EXPECT_EXIT(crashingChild(dir, "piped", How::Segv), endedBy(SIGSEGV), "");
    struct stat st {};
    ASSERT_EQ(0, stat((dir + "/piped.dmp").c_str(), &st));
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "left as it was";
}

namespace {

// A volatile sig_atomic_t is the plain type that a signal handler may write and the interrupted
// code may read.
volatile sig_atomic_t gPreviousCalls = 0;
void* gGuardPage = nullptr;

// A handler installed before ours that recovers from faults on its own page.
void recoveringHandler(int sig, siginfo_t* info, void*)
{
    gPreviousCalls = gPreviousCalls + 1;
    // Once the page is writable, returning from the handler repeats the faulting write, which then
    // succeeds. For a fault anywhere else nothing is mended, and the same instruction would fault
    // again.
    if (sig == SIGSEGV && info->si_addr == gGuardPage)
        mprotect(gGuardPage, 4096, PROT_READ | PROT_WRITE);
}

// One installed before ours that aborts, as a VM's fatal-error path does.
void abortingHandler(int) { std::abort(); }

// The other handler goes in first, so CrashDump finds it in place when it installs its own and can
// pass the signal on to it.
void chainedChild(const std::string& dir, void (*install)())
{
    hangGuard();
    install();
    CrashDump::setUp(dir.c_str(), "chain");
    CrashDump::setWorldName("chained");
}

}  // namespace

// The write to the closed page faults, the earlier handler opens the page and the write completes,
// with one call counted. The later crash is one that handler cannot mend, so the process must end
// by SIGSEGV and neither loop nor reach the exit with 1.
TEST(CrashDump, HandlerBeforeOursGetsTheSignalAndMayRecoverButNeverLoops)
{
    SKIP_UNDER_ASAN();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string dir = testsupport::freshDir("dumps");
    EXPECT_EXIT(
        {
            chainedChild(dir, [] {
                struct sigaction sa {};
                sa.sa_sigaction = recoveringHandler;
                // With this flag the handler gets the siginfo from which it reads the fault
                // address.
                sa.sa_flags = SA_SIGINFO;
                sigaction(SIGSEGV, &sa, nullptr);
            });
            gGuardPage = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            *static_cast<volatile int*>(gGuardPage) = 7;
            bool recovered = *static_cast<volatile int*>(gGuardPage) == 7 && gPreviousCalls == 1;
            // A later real crash is still handled and ends the process.
            if (recovered)
                crashWithMarkerOnStack(How::Segv);
            std::exit(1);
        },
        endedBy(SIGSEGV), "");
    EXPECT_EQ((std::vector<std::string>{"chained.dmp"}), dumpsIn(dir));
}

// The earlier handler aborts while the fault is still being handled. The process must end by the
// first signal, and the one dump must describe SIGSEGV and not the abort that followed.
TEST(CrashDump, AbortInsideTheHandlingEndsTheProcess)
{
    SKIP_UNDER_ASAN();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string dir = testsupport::freshDir("dumps");
    EXPECT_EXIT(
        {
            chainedChild(dir, [] { signal(SIGSEGV, abortingHandler); });
            crashWithMarkerOnStack(How::Segv);
        },
        endedBy(SIGSEGV), "");
    std::vector<std::string> dumps = dumpsIn(dir);
    ASSERT_EQ((std::vector<std::string>{"chained.dmp"}), dumps);
    checkDump(dir + "/" + dumps[0], SIGSEGV);
}

namespace {

std::atomic<int> gCrashersReady{0};

void* crashTogether(void*)
{
    // Each thread counts itself in and spins until both have arrived. Spinning instead of sleeping
    // lets them crash as close together as possible.
    ++gCrashersReady;
    while (gCrashersReady.load() < 2) {
    }
    crashWithMarkerOnStack(How::Segv);
    return nullptr;
}

void twoCrashingThreads(const std::string& dir)
{
    hangGuard();
    CrashDump::setUp(dir.c_str(), "both");
    CrashDump::setWorldName("both");
    pthread_t first, second;
    pthread_create(&first, nullptr, crashTogether, nullptr);
    pthread_create(&second, nullptr, crashTogether, nullptr);
    // The joins are not expected to return, since the crash ends the whole process; they keep the
    // main thread alive until then.
    pthread_join(first, nullptr);
    pthread_join(second, nullptr);
}

}  // namespace

TEST(CrashDump, TwoThreadsCrashingAtOnceWriteOneDump)
{
    SKIP_UNDER_ASAN();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string dir = testsupport::freshDir("dumps");
    EXPECT_EXIT(twoCrashingThreads(dir), endedBy(SIGSEGV), "");
    std::vector<std::string> dumps = dumpsIn(dir);
    ASSERT_EQ((std::vector<std::string>{"both.dmp"}), dumps);
    Minidump md;
    // Loading the file shows that one thread wrote a dump with a readable header, however the two
    // crashes overlapped.
    ASSERT_TRUE(md.load(dir + "/both.dmp"));
    if (const char* emulator = testsupport::emulator()) {
        // The writer reads the other threads through ptrace, which qemu-user lacks.
        EXPECT_EQ(1u, md.u32(md.rva(kThreadList))) << "the crashing thread alone";
        GTEST_SKIP() << "under " << emulator << ": no ptrace, so the dump holds the crashing thread alone";
    }
    // With ptrace at hand the other threads are listed too, so this count also shows that the
    // second crashing thread was still there when the dump was written.
    EXPECT_GE(md.u32(md.rva(kThreadList)), 3u) << "the main thread and both crashing ones";
}
