/*
 * Writes a minidump of the process from within its own crash handling. write() clones a writer
 * process, holds it at a pipe until tracing is permitted, then waits for it with a deadline; if
 * the pipe or the clone fails, the dump is made in-process with the crashing thread alone.
 * writeDump() gathers threads, maps and modules into one mapped Work block, then streams the
 * sections so that contexts and stacks have file offsets before the records that refer to them.
 * The header goes in last. prepare() has to run beforehand, as the system facts it stores are only
 * read here.
 */
#include "common/crash/MinidumpWriter.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <initializer_list>
#include <link.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/uio.h>
#include <sys/user.h>
#include <sys/utsname.h>
#include <ucontext.h>
#include <unistd.h>

#include "common/crash/SignalSafe.h"

namespace minidump {
namespace {

// ---- file layout -------------------------------------------------------------

constexpr uint32_t kSignature = 0x504D444D;  // "MDMP"
constexpr uint32_t kVersion = 0xA793;
constexpr uint32_t kThreadListStream = 3;
constexpr uint32_t kModuleListStream = 4;
constexpr uint32_t kMemoryListStream = 5;
constexpr uint32_t kExceptionStream = 6;
constexpr uint32_t kSystemInfoStream = 7;
constexpr uint32_t kMiscInfoStream = 15;
constexpr uint32_t kLinuxMapsStream = 0x47670009;
constexpr uint32_t kPlatformLinux = 0x8201;
constexpr uint32_t kCodeViewElf = 0x4270454C;  // "LEpB", followed by the build id
constexpr uint32_t kMiscProcessId = 1;
// Equals the number of Directory::add calls made during one dump. The directory reserves 12 bytes
// for each stream, so a new stream needs a higher count here or its entry would land past the
// array.
constexpr int kStreams = 7;
constexpr uint32_t kHeaderSize = 32;
constexpr uint32_t kThreadSize = 48;
constexpr uint32_t kModuleSize = 108;
constexpr uint32_t kMemoryDescriptorSize = 16;

#if defined(__x86_64__)
constexpr uint16_t kArchitecture = 9;  // AMD64
constexpr size_t kContextSize = 1232;
#elif defined(__aarch64__)
// ARM64 as Breakpad's Linux client numbers it and lays out its context
// record (encode below), which is what lldb's minidump reader reads.
constexpr uint16_t kArchitecture = 0x8003;
constexpr size_t kContextSize = 796;
#else
constexpr uint16_t kArchitecture = 0xFFFF;
constexpr size_t kContextSize = 0;
#endif
// Standard C++ has no zero-length arrays, so where there is no context record Thread keeps one
// unused byte.
constexpr size_t kContextBytes = kContextSize ? kContextSize : 1;

// ---- limits ------------------------------------------------------------------

constexpr uint64_t kRedZone = 128;
constexpr uint64_t kMaxStack = 16 * 1024 * 1024;
// How far below its stack mapping an overflowing stack pointer may lie.
constexpr uint64_t kGuardReach = 1024 * 1024;
constexpr size_t kMapsBytes = 4 * 1024 * 1024;
constexpr size_t kMaxMappings = 32768;
constexpr size_t kMaxModules = 4096;
constexpr size_t kMaxThreads = 2048;
// Sizes both the output buffer and the scratch area. Stacks are therefore copied in pieces of at
// most 64 KiB, and only the first 64 KiB of a note segment are searched for a build id.
constexpr size_t kBufferBytes = 64 * 1024;
constexpr size_t kMaxBuildId = 64;
constexpr int64_t kWriterDeadlineMs = 30000;
// Counts for each thread separately but within the writer's own 30 seconds: 15 threads that each
// run into this limit use up the whole allowance, after which write() kills the writer.
constexpr int64_t kStopDeadlineMs = 2000;

// ---- working memory (mapped when a dump is written) ----------------------------

struct Mapping {
    // The range is half open: end is the first address after the mapping. readMaps stores only
    // entries whose end lies above their start.
    uint64_t start, end, offset;
    bool readable;
    uint32_t nameOff, nameLen;  // into Work::maps
};

struct Module {
    uint64_t base, size;
    // An offset into Work::maps and a byte count, without a terminator, so the maps text must stay
    // in place until the module list is written.
    uint32_t nameOff, nameLen;
    // File offsets that writeModuleList works out before it puts the data. cvRva is used only when
    // buildIdLen is not zero.
    uint32_t nameRva, cvRva;
    uint32_t buildIdLen;
    uint8_t buildId[kMaxBuildId];
};

struct Thread {
    pid_t tid;
    // Tells releaseThreads to detach this thread. It stays false for the crashed thread, whose
    // registers come from the signal frame.
    bool traced;
    uint64_t sp;
    // stackSize first holds the wanted length; writeStacks then lowers it to the bytes really
    // copied, and the thread and memory lists depend on that later value.
    uint64_t stackStart, stackSize;
    uint32_t stackRva, contextRva;
    uint8_t context[kContextBytes];
};

// Lives in a fresh anonymous mapping, whose pages start as zeros. The crashed thread's entry
// relies on this, as only some of its fields are set.
struct Work {
    char maps[kMapsBytes];
    size_t mapsLen;
    Mapping mappings[kMaxMappings];
    size_t mappingCount;
    Module modules[kMaxModules];
    size_t moduleCount;
    Thread threads[kMaxThreads];
    size_t threadCount;
    uint8_t out[kBufferBytes];
    // Shared by the directory listing, the note search and the stack copy, so nothing in it may be
    // expected to survive a call to another of these.
    uint8_t scratch[kBufferBytes];
};

// Facts read when the handler is installed.
struct utsname gUname;
bool gHaveUname = false;
uint8_t gProcessors = 0;
uint64_t gPageSize = 4096;

// The pipe through which the writer reads its own memory where
// process_vm_readv is missing (readOwnMemory).
int gPeek[2] = {-1, -1};

// ---- little helpers ----------------------------------------------------------

void put16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
// Written byte by byte, which gives little-endian order on any host and lets p be unaligned:
// 0x504D444D becomes 4D 44 4D 50, the letters MDMP.
void put32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void put64(uint8_t* p, uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Rounds up to a multiple of to: alignUp(61, 4) is 64 / 4 * 4 = 64, while 64 stays 64.
uint32_t alignUp(uint32_t v, uint32_t to) { return (v + to - 1) / to * to; }

// "/proc/<pid>/<leaf>" into dst.
void procPath(char* dst, size_t size, pid_t pid, const char* leaf)
{
    char digits[16];
    size_t nd = 0;
    // Digits come out lowest first and are added in reverse below. Testing nd == 0 gives pid 0 its
    // one digit, and a 32-bit value has at most 10, so 16 places are enough.
    for (uint32_t v = static_cast<uint32_t>(pid); nd == 0 || v; v /= 10)
        digits[nd++] = static_cast<char>('0' + v % 10);
    size_t n = 0;
    // Keeps one byte back for the terminator: a path that is too long is cut, not written past
    // dst. The size must be at least 1.
    auto add = [&](char c) {
        if (n + 1 < size)
            dst[n++] = c;
    };
    for (const char* p = "/proc/"; *p; ++p)
        add(*p);
    while (nd)
        add(digits[--nd]);
    add('/');
    for (const char* p = leaf; *p; ++p)
        add(*p);
    dst[n] = '\0';
}

// This process's memory through a pipe: the kernel copies what is mapped and
// answers EFAULT for what is not, so nothing faults. Page by page, as a copy
// that meets an unreadable page fails whole; stops at the first such page.
size_t readOwnMemory(uint64_t address, void* buffer, size_t length)
{
    if (gPeek[1] < 0)
        return 0;
    uint8_t* out = static_cast<uint8_t*>(buffer);
    size_t done = 0;
    while (done < length) {
        const uint64_t at = address + done;
        // With 4096-byte pages, address 0x1F00 gives 0x100, so the first piece ends at 0x2000 and
        // later ones begin on a page boundary.
        const uint64_t toPageEnd = gPageSize - at % gPageSize;
        const size_t chunk = length - done < toPageEnd ? length - done : static_cast<size_t>(toPageEnd);
        ssize_t w = ::write(gPeek[1], reinterpret_cast<const void*>(static_cast<uintptr_t>(at)), chunk);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            break;
        size_t got = 0;
        // Drains what was just written, so the pipe is empty again for the next page. Both ends
        // are non-blocking, so an unexpected state ends the copy instead of hanging the dump.
        while (got < static_cast<size_t>(w)) {
            ssize_t r = ::read(gPeek[0], out + done + got, static_cast<size_t>(w) - got);
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0)
                return done + got;
            got += static_cast<size_t>(r);
        }
        done += got;
        // Ending at a short piece keeps the result one unbroken run from the start address, which
        // is how callers read the returned count.
        if (got < chunk)
            break;
    }
    return done;
}

// Memory of the crashed process, without faulting on what is unmapped.
// Falls back to this process's own copy where the other cannot be read,
// through the pipe where process_vm_readv is missing (qemu-user has none).
size_t readMemory(pid_t pid, uint64_t address, void* buffer, size_t length)
{
    struct iovec local {
        buffer, length
    };
    struct iovec remote {
        reinterpret_cast<void*>(static_cast<uintptr_t>(address)), length
    };
    const pid_t self = signalsafe::currentPid();
    ssize_t n = process_vm_readv(pid, &local, 1, &remote, 1, 0);
    // The same address can be used here because the writer is a clone with the same memory layout.
    // What it then reads is the state at the time of the clone.
    if (n < 0 && (errno == EPERM || errno == ESRCH) && pid != self)
        n = process_vm_readv(self, &local, 1, &remote, 1, 0);
    if (n < 0 && errno == ENOSYS)
        return readOwnMemory(address, buffer, length);
    // Errors turn into 0, so callers see only a byte count and compare it with the length they
    // asked for.
    return n > 0 ? static_cast<size_t>(n) : 0;
}

// True when the memory of process pid can be read from here.
bool canRead(pid_t pid)
{
    // gProcessors has the same address in both processes, the writer being a clone, so it is a
    // valid target in pid. Only the success of the read matters; the value is dropped.
    uint8_t probe = 0;
    struct iovec local {
        &probe, 1
    };
    struct iovec remote {
        &gProcessors, 1
    };
    return process_vm_readv(pid, &local, 1, &remote, 1, 0) == 1;
}

// Buffered sequential writer over the dump's descriptor.
struct Out {
    int fd;
    uint8_t* buffer;
    size_t used = 0;
    // Offset in the file, including bytes still waiting in the buffer. The section writers take it
    // as the RVA of what they put next, which holds only if the descriptor started at offset 0.
    uint32_t pos = 0;
    // Never returns to true. Once it is false, flush and put move no more data, and writeDump
    // leaves the header unwritten and reports failure.
    bool ok = true;

    void flush()
    {
        const uint8_t* p = buffer;
        size_t n = used;
        while (n > 0 && ok) {
            ssize_t w = ::write(fd, p, n);
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0) {
                ok = false;
                break;
            }
            p += w;
            n -= static_cast<size_t>(w);
        }
        used = 0;
    }
    void put(const void* data, size_t n)
    {
        // File offsets in a minidump are 32 bits wide, so the dump must stay below 4 GiB. The sum
        // is made in 64 bits so that the check itself cannot wrap.
        if (uint64_t{pos} + n > UINT32_MAX) {
            ok = false;
            return;
        }
        const uint8_t* p = static_cast<const uint8_t*>(data);
        pos += static_cast<uint32_t>(n);
        while (n > 0 && ok) {
            if (used == kBufferBytes)
                flush();
            size_t k = n < kBufferBytes - used ? n : kBufferBytes - used;
            std::memcpy(buffer + used, p, k);
            used += k;
            p += k;
            n -= k;
        }
    }
    // The zeros come from a 16-byte array, so to may not exceed 16. At pos 61 with to 8, the
    // remainder 5 leads to 3 zero bytes and pos 64.
    void align(uint32_t to)
    {
        static const uint8_t zeros[16] = {};
        if (pos % to)
            put(zeros, to - pos % to);
    }
};

// ---- registers -----------------------------------------------------------------

#if defined(__x86_64__)
struct Registers {
    uint64_t gp[16];  // rax rcx rdx rbx rsp rbp rsi rdi r8 .. r15
    uint64_t ip;
    uint32_t flags;
    uint16_t cs, ds, es, fs, gs, ss;
    bool haveFp;
    uint8_t fp[512];  // FXSAVE area
};

uint64_t stackPointer(const Registers& r) { return r.gp[4]; }

// The frame packs cs, gs and fs into one 64-bit word, cs lowest. ds, es and ss are not filled here
// and keep the zeros that collectThreads gave the struct.
void fromSignal(const ucontext_t* uc, Registers& r)
{
    const greg_t* g = uc->uc_mcontext.gregs;
    const int order[16] = {REG_RAX, REG_RCX, REG_RDX, REG_RBX, REG_RSP, REG_RBP, REG_RSI, REG_RDI,
                           REG_R8,  REG_R9,  REG_R10, REG_R11, REG_R12, REG_R13, REG_R14, REG_R15};
    for (int i = 0; i < 16; ++i)
        r.gp[i] = static_cast<uint64_t>(g[order[i]]);
    r.ip = static_cast<uint64_t>(g[REG_RIP]);
    r.flags = static_cast<uint32_t>(g[REG_EFL]);
    uint64_t csgsfs = static_cast<uint64_t>(g[REG_CSGSFS]);
    r.cs = static_cast<uint16_t>(csgsfs);
    r.gs = static_cast<uint16_t>(csgsfs >> 16);
    r.fs = static_cast<uint16_t>(csgsfs >> 32);
    r.haveFp = uc->uc_mcontext.fpregs != nullptr;
    if (r.haveFp)
        std::memcpy(r.fp, uc->uc_mcontext.fpregs, sizeof r.fp);
}

// The thread must already be in a ptrace stop, so stopThread comes first. The general registers
// are required; missing floating-point registers only clear haveFp.
bool fromTrace(pid_t tid, Registers& r)
{
    struct user_regs_struct u {};
    struct iovec io {
        &u, sizeof u
    };
    if (ptrace(PTRACE_GETREGSET, tid, reinterpret_cast<void*>(NT_PRSTATUS), &io) != 0)
        return false;
    const unsigned long long order[16] = {u.rax, u.rcx, u.rdx, u.rbx, u.rsp, u.rbp, u.rsi, u.rdi,
                                          u.r8,  u.r9,  u.r10, u.r11, u.r12, u.r13, u.r14, u.r15};
    for (int i = 0; i < 16; ++i)
        r.gp[i] = order[i];
    r.ip = u.rip;
    r.flags = static_cast<uint32_t>(u.eflags);
    r.cs = static_cast<uint16_t>(u.cs);
    r.ds = static_cast<uint16_t>(u.ds);
    r.es = static_cast<uint16_t>(u.es);
    r.fs = static_cast<uint16_t>(u.fs);
    r.gs = static_cast<uint16_t>(u.gs);
    r.ss = static_cast<uint16_t>(u.ss);
    struct user_fpregs_struct f {};
    io = {&f, sizeof f};
    r.haveFp = ptrace(PTRACE_GETREGSET, tid, reinterpret_cast<void*>(NT_PRFPREG), &io) == 0;
    if (r.haveFp)
        std::memcpy(r.fp, &f, sizeof r.fp);
    return true;
}

// The AMD64 context record.
void encode(const Registers& r, uint8_t* c)
{
    // Fields not written below, such as the debug registers, therefore read as zero.
    std::memset(c, 0, kContextSize);
    put32(c + 48, 0x0010000F);  // AMD64: control, integer, segments, floating point
    put16(c + 56, r.cs);
    put16(c + 58, r.ds);
    put16(c + 60, r.es);
    put16(c + 62, r.fs);
    put16(c + 64, r.gs);
    put16(c + 66, r.ss);
    put32(c + 68, r.flags);
    // gp is already in the record's register order, so one loop places them all: rsp, index 4,
    // goes to 120 + 32 = 152.
    for (int i = 0; i < 16; ++i)
        put64(c + 120 + 8 * i, r.gp[i]);
    put64(c + 248, r.ip);
    if (r.haveFp) {
        std::memcpy(c + 256, r.fp, 512);
        // The record holds this value twice: in a field of its own and inside the FXSAVE image, at
        // byte 24.
        std::memcpy(c + 52, r.fp + 24, 4);  // MXCSR
    }
}
#elif defined(__aarch64__)
// v takes v0 to v31 as raw 16-byte values, 32 * 16 = 512 bytes, ready to be copied into the record
// in one piece.
struct Registers {
    uint64_t x[31];
    uint64_t sp, pc;
    uint32_t pstate;
    bool haveFp;
    uint8_t v[512];
    uint32_t fpsr, fpcr;
};

uint64_t stackPointer(const Registers& r) { return r.sp; }

void fromSignal(const ucontext_t* uc, Registers& r)
{
    for (int i = 0; i < 31; ++i)
        r.x[i] = uc->uc_mcontext.regs[i];
    r.sp = uc->uc_mcontext.sp;
    r.pc = uc->uc_mcontext.pc;
    r.pstate = static_cast<uint32_t>(uc->uc_mcontext.pstate);
    r.haveFp = false;
    // Floating-point registers from the signal frame's records.
    const uint8_t* rec = reinterpret_cast<const uint8_t*>(uc->uc_mcontext.__reserved);
    const uint8_t* end = rec + sizeof uc->uc_mcontext.__reserved;
    // Each record starts with a 4-byte magic and a 4-byte size that includes these 8 bytes; a zero
    // magic ends the list. A size of 0 would never advance and one beyond the remaining space
    // would run out of the area, so both stop the walk.
    while (rec + 8 <= end) {
        uint32_t magic, size;
        std::memcpy(&magic, rec, 4);
        std::memcpy(&size, rec + 4, 4);
        if (magic == 0 || size < 8 || size > static_cast<size_t>(end - rec))
            break;
        // 528 bytes: the 8-byte head, 4 each for fpsr and fpcr, then 512 for the vector registers.
        if (magic == 0x46508001 && size >= 16 + 512) {  // FPSIMD
            std::memcpy(&r.fpsr, rec + 8, 4);
            std::memcpy(&r.fpcr, rec + 12, 4);
            std::memcpy(r.v, rec + 16, 512);
            r.haveFp = true;
        }
        rec += size;
    }
}

bool fromTrace(pid_t tid, Registers& r)
{
    struct user_regs_struct u {};
    struct iovec io {
        &u, sizeof u
    };
    if (ptrace(PTRACE_GETREGSET, tid, reinterpret_cast<void*>(NT_PRSTATUS), &io) != 0)
        return false;
    for (int i = 0; i < 31; ++i)
        r.x[i] = u.regs[i];
    r.sp = u.sp;
    r.pc = u.pc;
    r.pstate = static_cast<uint32_t>(u.pstate);
    struct user_fpsimd_struct f {};
    io = {&f, sizeof f};
    r.haveFp = ptrace(PTRACE_GETREGSET, tid, reinterpret_cast<void*>(NT_PRFPREG), &io) == 0;
    if (r.haveFp) {
        std::memcpy(r.v, f.vregs, 512);
        r.fpsr = f.fpsr;
        r.fpcr = f.fpcr;
    }
    return true;
}

// The ARM64 context record of Breakpad's Linux client: 64-bit flags, x0 to
// x30, sp and pc, then pstate, fpsr and fpcr, then v0 to v31.
void encode(const Registers& r, uint8_t* c)
{
    std::memset(c, 0, kContextSize);
    put64(c + 0, r.haveFp ? 0x80000006 : 0x80000002);  // ARM64: integer, floating point
    // x0 goes to offset 8 and x30 to 248, so sp follows directly at 256.
    for (int i = 0; i < 31; ++i)
        put64(c + 8 + 8 * i, r.x[i]);
    put64(c + 256, r.sp);
    put64(c + 264, r.pc);
    put32(c + 272, r.pstate);
    if (r.haveFp) {
        put32(c + 276, r.fpsr);
        put32(c + 280, r.fpcr);
        std::memcpy(c + 284, r.v, 512);
    }
}
#else
// On other architectures fromTrace fails, so other threads are dropped, and a stack pointer of 0
// gives the crashed thread an empty stack range. Modules and maps are still written.
struct Registers {};
uint64_t stackPointer(const Registers&) { return 0; }
void fromSignal(const ucontext_t*, Registers&) {}
bool fromTrace(pid_t, Registers&) { return false; }
void encode(const Registers&, uint8_t*) {}
#endif

// ---- threads -------------------------------------------------------------------

// Stops a thread of the crashed process; false when it is gone or cannot
// be traced.
bool stopThread(pid_t tid)
{
    // Seizing attaches without stopping the thread. The stop is asked for by PTRACE_INTERRUPT and
    // has to be awaited before registers can be read.
    if (ptrace(PTRACE_SEIZE, tid, nullptr, nullptr) != 0)
        return false;
    if (ptrace(PTRACE_INTERRUPT, tid, nullptr, nullptr) != 0)
        return false;
    int status = 0;
    // __WALL makes the wait cover threads whatever exit signal they were created with. The
    // deadline keeps one thread that does not stop from holding up the dump.
    pid_t r = signalsafe::waitUntil(tid, status, __WALL, signalsafe::monotonicMs() + kStopDeadlineMs);
    return r == tid && WIFSTOPPED(status);
}

// Every thread of the process: the crashed one first (from its signal
// frame), then each other that could be stopped and read.
void collectThreads(Work& w, pid_t pid, const CrashedThread& crash, bool traceOthers)
{
    Registers regs{};
    w.threadCount = 0;
    // Entry 0 has to be the crashed thread, because writeException takes its context offset from
    // there.
    Thread& first = w.threads[w.threadCount++];
    first.tid = crash.tid;
    // Without a context sp stays 0 and the record stays zero: the thread is still listed, but has
    // no stack.
    if (crash.context) {
        fromSignal(static_cast<const ucontext_t*>(crash.context), regs);
        first.sp = stackPointer(regs);
        encode(regs, first.context);
    }
    if (!traceOthers)
        return;
    char path[64];
    procPath(path, sizeof path, pid, "task");
    int dir = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return;
    for (;;) {
        // The raw system call fills scratch directly, whereas opendir would allocate its buffer on
        // the heap.
        long n = syscall(SYS_getdents64, dir, w.scratch, sizeof w.scratch);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        // In each directory entry the record length lies at byte 16 and the name begins at byte
        // 19, so at least one name byte must remain.
        for (long at = 0; at + 19 < n;) {
            const uint8_t* e = w.scratch + at;
            uint16_t reclen;
            std::memcpy(&reclen, e + 16, 2);
            if (reclen == 0)
                break;
            const char* name = reinterpret_cast<const char*>(e + 19);
            // The entries "." and ".." have no digits, give 0 and are skipped by the check below.
            long tid = 0;
            for (const char* p = name; *p >= '0' && *p <= '9'; ++p)
                tid = tid * 10 + (*p - '0');
            // Moves on before the checks, so each continue below goes to the next entry rather
            // than repeating this one.
            at += reclen;
            if (tid <= 0 || tid == crash.tid || w.threadCount == kMaxThreads)
                continue;
            // The slot is claimed only by the increment at the end. A thread that fails midway
            // leaves it to the next one, which resets it first.
            Thread& t = w.threads[w.threadCount];
            t = Thread{};
            t.tid = static_cast<pid_t>(tid);
            if (!stopThread(t.tid))
                continue;  // a thread that ended meanwhile, or one that cannot be traced
            t.traced = true;
            if (!fromTrace(t.tid, regs)) {
                // Has to be detached here, since releaseThreads goes only through counted entries.
                ptrace(PTRACE_DETACH, t.tid, nullptr, nullptr);
                continue;
            }
            t.sp = stackPointer(regs);
            encode(regs, t.context);
            ++w.threadCount;
        }
    }
    ::close(dir);
}

void releaseThreads(Work& w)
{
    // Runs once all stacks are copied. Threads let go earlier would run on, and their stack bytes
    // would no longer fit the saved registers.
    for (size_t i = 0; i < w.threadCount; ++i)
        if (w.threads[i].traced)
            ptrace(PTRACE_DETACH, w.threads[i].tid, nullptr, nullptr);
}

// ---- memory map and modules ------------------------------------------------------

uint64_t parseHex(const char*& p, const char* end)
{
    // Leaves p on the first character that is not a hex digit, which is how readMaps steps from
    // field to field. With no digits the value is 0.
    uint64_t v = 0;
    while (p < end) {
        char c = *p;
        int d = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
        if (d < 0)
            break;
        v = v * 16 + static_cast<uint64_t>(d);
        ++p;
    }
    return v;
}

void readMaps(Work& w, pid_t pid)
{
    w.mapsLen = 0;
    w.mappingCount = 0;
    char path[64];
    procPath(path, sizeof path, pid, "maps");
    int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    // The kernel may hand out the maps text in pieces, so reading goes on until it returns 0 or
    // the buffer is full.
    while (w.mapsLen < sizeof w.maps) {
        ssize_t n = ::read(fd, w.maps + w.mapsLen, sizeof w.maps - w.mapsLen);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        w.mapsLen += static_cast<size_t>(n);
    }
    ::close(fd);

    const char* p = w.maps;
    const char* end = w.maps + w.mapsLen;
    while (p < end && w.mappingCount < kMaxMappings) {
        const char* lineEnd = p;
        while (lineEnd < end && *lineEnd != '\n')
            ++lineEnd;
        if (lineEnd == end)
            break;  // a line cut by the buffer's end is not used
        Mapping m{};
        // For "1000-3000 r-xp 00001000 08:01 77 /lib/a.so" this gives start 0x1000, end 0x3000,
        // readable, offset 0x1000; "08:01" and "77" are stepped over, and the rest of the line,
        // spaces included, is the name. An anonymous mapping ends up with nameLen 0.
        const char* q = p;
        m.start = parseHex(q, lineEnd);
        if (q < lineEnd && *q == '-')
            ++q;
        m.end = parseHex(q, lineEnd);
        while (q < lineEnd && *q == ' ')
            ++q;
        m.readable = q < lineEnd && *q == 'r';
        while (q < lineEnd && *q != ' ')
            ++q;  // permissions
        while (q < lineEnd && *q == ' ')
            ++q;
        m.offset = parseHex(q, lineEnd);
        for (int field = 0; field < 2; ++field) {  // device and inode
            while (q < lineEnd && *q == ' ')
                ++q;
            while (q < lineEnd && *q != ' ')
                ++q;
        }
        while (q < lineEnd && *q == ' ')
            ++q;
        m.nameOff = static_cast<uint32_t>(q - w.maps);
        m.nameLen = static_cast<uint32_t>(lineEnd - q);
        if (m.end > m.start)
            w.mappings[w.mappingCount++] = m;
        p = lineEnd + 1;
    }
}

// The GNU build id from the module's program headers and notes in memory.
uint32_t readBuildId(Work& w, pid_t pid, uint64_t base, uint8_t* id)
{
    ElfW(Ehdr) eh;
    // The structures below fit only an ELF image of this program's own word size with the usual
    // program header size, so anything else, or a header read short, yields no build id.
    if (readMemory(pid, base, &eh, sizeof eh) != sizeof eh || std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 ||
        eh.e_ident[EI_CLASS] != (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32) ||
        eh.e_phentsize != sizeof(ElfW(Phdr)) || eh.e_phnum == 0)
        return 0;
    constexpr size_t kMaxHeaders = 128;
    ElfW(Phdr) ph[kMaxHeaders];
    size_t count = eh.e_phnum < kMaxHeaders ? eh.e_phnum : kMaxHeaders;
    size_t bytes = readMemory(pid, base + eh.e_phoff, ph, count * sizeof ph[0]);
    // After a short read only whole headers count, so the loops below never look at uninitialised
    // entries.
    count = bytes / sizeof ph[0];
    // Load bias: where the segment holding file offset 0 was put.
    bool haveBias = false;
    uint64_t bias = 0;
    for (size_t i = 0; i < count && !haveBias; ++i) {
        if (ph[i].p_type == PT_LOAD && ph[i].p_offset == 0) {
            // A library mapped at 0x70000000 whose p_vaddr is 0 gets bias 0x70000000; a program
            // linked for 0x400000 and mapped there gets 0. Adding the bias to a p_vaddr gives the
            // address in memory.
            bias = base - ph[i].p_vaddr;
            haveBias = true;
        }
    }
    if (!haveBias)
        return 0;
    for (size_t i = 0; i < count; ++i) {
        if (ph[i].p_type != PT_NOTE)
            continue;
        size_t length = ph[i].p_memsz < sizeof w.scratch ? ph[i].p_memsz : sizeof w.scratch;
        size_t n = readMemory(pid, bias + ph[i].p_vaddr, w.scratch, length);
        const uint64_t align = ph[i].p_align == 8 ? 8 : 4;
        uint64_t at = 0;
        while (at + 12 <= n) {
            uint32_t nameSize, descSize, type;
            std::memcpy(&nameSize, w.scratch + at, 4);
            std::memcpy(&descSize, w.scratch + at + 4, 4);
            std::memcpy(&type, w.scratch + at + 8, 4);
            uint64_t name = at + 12;
            uint64_t desc = name + (nameSize + align - 1) / align * align;
            if (desc + descSize > n)
                break;
            // The stored name size counts the terminating zero, hence 4 for "GNU", and the
            // comparison includes that zero.
            if (type == NT_GNU_BUILD_ID && nameSize == 4 && std::memcmp(w.scratch + name, "GNU", 4) == 0) {
                uint32_t len = descSize < kMaxBuildId ? descSize : static_cast<uint32_t>(kMaxBuildId);
                std::memcpy(id, w.scratch + desc, len);
                return len;
            }
            at = desc + (descSize + align - 1) / align * align;
        }
    }
    return 0;
}

// Neither name is terminated. Comparing the lengths first keeps memcmp inside both.
bool sameName(const Work& w, const Mapping& a, const Module& b)
{
    return a.nameLen == b.nameLen && std::memcmp(w.maps + a.nameOff, w.maps + b.nameOff, a.nameLen) == 0;
}

// Every ELF file mapped from its start, spanning the later mappings of the same file.
void collectModules(Work& w, pid_t pid)
{
    w.moduleCount = 0;
    // Relies on the maps being in ascending address order: the further pieces of a file come after
    // its first mapping, so only the newest module is considered for extension.
    for (size_t i = 0; i < w.mappingCount; ++i) {
        const Mapping& m = w.mappings[i];
        if (m.nameLen == 0 || w.maps[m.nameOff] != '/')
            continue;
        unsigned char magic[SELFMAG];
        // The magic turns away other files that happen to be mapped from their start, such as
        // fonts or archives. An unreadable first page also makes no module.
        if (m.offset == 0 && m.readable && readMemory(pid, m.start, magic, SELFMAG) == SELFMAG &&
            std::memcmp(magic, ELFMAG, SELFMAG) == 0) {
            if (w.moduleCount == kMaxModules)
                break;
            Module& mod = w.modules[w.moduleCount++];
            mod = Module{};
            mod.base = m.start;
            mod.size = m.end - m.start;
            mod.nameOff = m.nameOff;
            mod.nameLen = m.nameLen;
            mod.buildIdLen = readBuildId(w, pid, m.start, mod.buildId);
            continue;
        }
        if (w.moduleCount > 0) {
            Module& last = w.modules[w.moduleCount - 1];
            // With a file's first mapping at 0x1000-0x3000 the size is 0x2000; a later piece at
            // 0x5000-0x6000 raises it to 0x5000, the gap included.
            if (sameName(w, m, last) && m.start >= last.base)
                last.size = m.end - last.base;
        }
    }
}

// The part of a thread's stack worth keeping: from a little below the
// stack pointer to the end of its mapping. A stack pointer that ran into a
// guard area (an overflow) takes the stack mapping just above it.
void stackRange(const Work& w, uint64_t sp, uint64_t& start, uint64_t& size)
{
    start = size = 0;
    if (!sp)
        return;
    const Mapping* stack = nullptr;
    uint64_t from = 0;
    for (size_t i = 0; i < w.mappingCount && !stack; ++i)
        if (sp >= w.mappings[i].start && sp < w.mappings[i].end && w.mappings[i].readable)
            stack = &w.mappings[i];
    if (stack) {
        // Takes in the 128 bytes below the stack pointer, which leaf code may use on x86-64, and
        // rounds down to 16: 0x7FFD1238 becomes 0x7FFD11B8, then 0x7FFD11B0. The next check keeps
        // the result inside the mapping.
        from = sp > kRedZone ? (sp - kRedZone) & ~uint64_t{15} : 0;
        if (from < stack->start)
            from = stack->start;
    } else {
        for (size_t i = 0; i < w.mappingCount; ++i) {
            const Mapping& m = w.mappings[i];
            // Picks the lowest readable mapping starting within 1 MiB above sp. For sp 0x70000F00
            // a mapping at 0x70001000 is 0x100 away and qualifies; it is then kept from its start,
            // as sp itself lies outside it.
            if (m.readable && m.start > sp && m.start - sp <= kGuardReach && (!stack || m.start < stack->start))
                stack = &m;
        }
        if (!stack)
            return;
        from = stack->start;
    }
    // Beyond 16 MiB the far end is dropped, so the newest frames, nearest the stack pointer, are
    // the ones kept.
    uint64_t to = stack->end - from > kMaxStack ? from + kMaxStack : stack->end;
    start = from;
    size = to - from;
}

// ---- strings -------------------------------------------------------------------

// Bytes of the UTF-8 sequence at s[i] (1 for a stray or cut one).
size_t sequenceLength(const char* s, size_t i, size_t n)
{
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The leading bits of the first byte give the length: 110 means 2, 1110 means 3, 11110 means
    // 4. For 0xE2, 0xE2 >> 4 is 14, so 3 bytes.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    return i + len > n ? 1 : len;
}

// UTF-8 bytes to the UTF-16 code units of a minidump string.
size_t utf16Length(const char* s, size_t n)
{
    size_t units = 0;
    for (size_t i = 0; i < n;) {
        size_t len = sequenceLength(s, i, n);
        // Four-byte sequences encode code points above U+FFFF, which take a surrogate pair in
        // UTF-16; shorter ones take a single unit.
        units += len == 4 ? 2 : 1;
        i += len;
    }
    return units;
}

// Length prefix, UTF-16 code units and a terminating zero.
uint32_t stringBytes(const char* s, size_t n) { return static_cast<uint32_t>(4 + utf16Length(s, n) * 2 + 2); }

void putString(Out& out, const char* s, size_t n)
{
    uint8_t head[4];
    // The prefix counts bytes and leaves out the terminator: "abc" gives 6, while stringBytes
    // reports 4 + 6 + 2 = 12 for the whole record.
    put32(head, static_cast<uint32_t>(utf16Length(s, n) * 2));
    out.put(head, 4);
    auto unit = [&](uint32_t u) {
        uint8_t b[2];
        put16(b, static_cast<uint16_t>(u));
        out.put(b, 2);
    };
    for (size_t i = 0; i < n;) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t len = sequenceLength(s, i, n);
        // Strips the length marker from the first byte: for 3 bytes the mask is 0xFF >> 4 = 0x0F.
        // Each following byte then adds 6 bits.
        uint32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
        for (size_t k = 1; k < len; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        // A lone byte outside ASCII has no meaning in UTF-8 and becomes U+FFFD, the replacement
        // character.
        if (len == 1 && c >= 0x80)
            cp = 0xFFFD;
        if (cp >= 0x10000) {
            // U+1F600 becomes 0xF600 here; its upper bits, 0x3D, give 0xD83D and its lower ten,
            // 0x200, give 0xDE00.
            cp -= 0x10000;
            unit(0xD800 + (cp >> 10));
            unit(0xDC00 + (cp & 0x3FF));
        } else {
            unit(cp);
        }
        i += len;
    }
    unit(0);
}

uint32_t parseVersionPart(const char*& p)
{
    // Called three times on "5.10.43-x" it returns 5, 10 and 43, as each call also steps over one
    // dot. It then stands at the dash, where a further call would return 0.
    uint32_t v = 0;
    while (*p >= '0' && *p <= '9')
        v = v * 10 + static_cast<uint32_t>(*p++ - '0');
    if (*p == '.')
        ++p;
    return v;
}

// ---- the file ------------------------------------------------------------------

struct Directory {
    // Header and directory form one block. Its zeros go out first to reserve the space, and the
    // filled block is written over them at the end.
    uint8_t bytes[kHeaderSize + kStreams * 12] = {};
    int count = 0;
    void add(uint32_t type, uint32_t size, uint32_t rva)
    {
        uint8_t* e = bytes + kHeaderSize + count++ * 12;
        put32(e, type);
        put32(e + 4, size);
        put32(e + 8, rva);
    }
};

void writeSystemInfo(Out& out, Directory& dir)
{
    out.align(8);
    uint32_t rva = out.pos;
    uint8_t sys[56] = {};
    put16(sys + 0, kArchitecture);
    sys[6] = gProcessors;
    put32(sys + 20, kPlatformLinux);
    if (gHaveUname) {
        const char* p = gUname.release;
        put32(sys + 8, parseVersionPart(p));
        put32(sys + 12, parseVersionPart(p));
        put32(sys + 16, parseVersionPart(p));
        // Points directly behind this record, so the string must be the very next thing put, with
        // no padding in between.
        put32(sys + 24, rva + sizeof sys);
    }
    out.put(sys, sizeof sys);
    dir.add(kSystemInfoStream, sizeof sys, rva);
    if (gHaveUname) {
        // The kernel's description as the service-pack text.
        char text[4 * 65 + 4];
        size_t n = 0;
        for (const char* part : {gUname.sysname, gUname.release, gUname.version, gUname.machine}) {
            for (size_t i = 0; part[i] && n + 1 < sizeof text; ++i)
                text[n++] = part[i];
            if (n + 1 < sizeof text)
                text[n++] = ' ';
        }
        // The loop leaves a space after each part; n - 1 drops the last one.
        putString(out, text, n > 0 ? n - 1 : 0);
    }
}

void writeMiscInfo(Out& out, Directory& dir, pid_t pid)
{
    out.align(4);
    uint8_t misc[24] = {};
    put32(misc + 0, sizeof misc);
    put32(misc + 4, kMiscProcessId);
    put32(misc + 8, static_cast<uint32_t>(pid));
    dir.add(kMiscInfoStream, sizeof misc, out.pos);
    out.put(misc, sizeof misc);
}

void writeContexts(Out& out, Work& w)
{
    // Must run before writeException and writeThreadList, which both store the contextRva set
    // here.
    for (size_t i = 0; i < w.threadCount; ++i) {
        out.align(16);
        w.threads[i].contextRva = out.pos;
        out.put(w.threads[i].context, kContextSize);
    }
}

void writeException(Out& out, Directory& dir, const Work& w, const CrashedThread& crash)
{
    out.align(8);
    uint8_t ex[168] = {};
    put32(ex + 0, static_cast<uint32_t>(crash.tid));
    put32(ex + 8, static_cast<uint32_t>(crash.signal));
    put32(ex + 12, crash.info ? static_cast<uint32_t>(crash.info->si_code) : 0);
    uint64_t address = 0;
    int sig = crash.signal;
    // si_addr is a fault address only for these signals. For others, such as SIGABRT, the same
    // bytes of siginfo can hold the sender's ids, so the address stays 0.
    if (crash.info && (sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL))
        address = reinterpret_cast<uintptr_t>(crash.info->si_addr);
    put64(ex + 24, address);
    put32(ex + 160, static_cast<uint32_t>(kContextSize));
    put32(ex + 164, kContextSize ? w.threads[0].contextRva : 0);
    dir.add(kExceptionStream, sizeof ex, out.pos);
    out.put(ex, sizeof ex);
}

// Each thread's stack bytes; a range that stops being readable is cut there.
void writeStacks(Out& out, Work& w, pid_t pid)
{
    for (size_t i = 0; i < w.threadCount; ++i) {
        Thread& t = w.threads[i];
        stackRange(w, t.sp, t.stackStart, t.stackSize);
        out.align(16);
        t.stackRva = out.pos;
        uint64_t copied = 0;
        while (copied < t.stackSize) {
            uint64_t want = t.stackSize - copied;
            size_t chunk = want < sizeof w.scratch ? static_cast<size_t>(want) : sizeof w.scratch;
            size_t n = readMemory(pid, t.stackStart + copied, w.scratch, chunk);
            if (n == 0)
                break;
            out.put(w.scratch, n);
            copied += n;
            if (n < chunk)
                break;
        }
        // From here on the size matches the bytes in the file. A stack with no readable byte gets
        // 0, and the memory list leaves it out.
        t.stackSize = copied;
    }
}

void writeThreadList(Out& out, Directory& dir, const Work& w)
{
    out.align(8);
    uint32_t rva = out.pos;
    uint8_t count[4];
    put32(count, static_cast<uint32_t>(w.threadCount));
    out.put(count, 4);
    for (size_t i = 0; i < w.threadCount; ++i) {
        const Thread& t = w.threads[i];
        uint8_t e[kThreadSize] = {};
        put32(e + 0, static_cast<uint32_t>(t.tid));
        put64(e + 24, t.stackStart);
        put32(e + 32, static_cast<uint32_t>(t.stackSize));
        // Refers to the same bytes as the memory list entry, so each stack is stored once. An
        // empty stack has no offset.
        put32(e + 36, t.stackSize ? t.stackRva : 0);
        put32(e + 40, static_cast<uint32_t>(kContextSize));
        put32(e + 44, kContextSize ? t.contextRva : 0);
        out.put(e, sizeof e);
    }
    dir.add(kThreadListStream, 4 + static_cast<uint32_t>(w.threadCount) * kThreadSize, rva);
}

void writeMemoryList(Out& out, Directory& dir, const Work& w)
{
    out.align(8);
    uint32_t rva = out.pos;
    // Counted in a pass of its own because the count stands before the descriptors in the file.
    uint32_t ranges = 0;
    for (size_t i = 0; i < w.threadCount; ++i)
        ranges += w.threads[i].stackSize ? 1 : 0;
    uint8_t count[4];
    put32(count, ranges);
    out.put(count, 4);
    for (size_t i = 0; i < w.threadCount; ++i) {
        const Thread& t = w.threads[i];
        if (!t.stackSize)
            continue;
        uint8_t e[kMemoryDescriptorSize];
        put64(e + 0, t.stackStart);
        put32(e + 8, static_cast<uint32_t>(t.stackSize));
        put32(e + 12, t.stackRva);
        out.put(e, sizeof e);
    }
    dir.add(kMemoryListStream, 4 + ranges * kMemoryDescriptorSize, rva);
}

// Entries, then each module's name followed by its CodeView record.
void writeModuleList(Out& out, Directory& dir, Work& w)
{
    out.align(8);
    uint32_t rva = out.pos;
    uint32_t size = 4 + static_cast<uint32_t>(w.moduleCount) * kModuleSize;
    // Works out all offsets ahead of the data. With rva 1024 and one module the size is 4 + 108 =
    // 112, so the name "/a" lies at 1136; its 10 bytes end at 1146, padded to 1148 for the
    // CodeView record, and a 20-byte build id ends that at 1172.
    uint32_t next = rva + size;
    for (size_t i = 0; i < w.moduleCount; ++i) {
        Module& m = w.modules[i];
        m.nameRva = next;
        next = alignUp(next + stringBytes(w.maps + m.nameOff, m.nameLen), 4);
        m.cvRva = next;
        next += m.buildIdLen ? 4 + m.buildIdLen : 0;
    }
    uint8_t count[4];
    put32(count, static_cast<uint32_t>(w.moduleCount));
    out.put(count, 4);
    for (size_t i = 0; i < w.moduleCount; ++i) {
        const Module& m = w.modules[i];
        uint8_t e[kModuleSize] = {};
        put64(e + 0, m.base);
        put32(e + 8, static_cast<uint32_t>(m.size));
        put32(e + 20, m.nameRva);
        if (m.buildIdLen) {
            put32(e + 76, 4 + m.buildIdLen);
            put32(e + 80, m.cvRva);
        }
        out.put(e, sizeof e);
    }
    // Must put the same bytes, padding and order as the offset pass above, or the stored RVAs
    // would point to the wrong place.
    for (size_t i = 0; i < w.moduleCount; ++i) {
        const Module& m = w.modules[i];
        putString(out, w.maps + m.nameOff, m.nameLen);
        out.align(4);
        if (m.buildIdLen) {
            uint8_t sig[4];
            put32(sig, kCodeViewElf);
            out.put(sig, 4);
            out.put(m.buildId, m.buildIdLen);
        }
    }
    // The stream's size covers only the count and the entries. Names and CodeView records lie
    // behind it and are reached by their RVAs.
    dir.add(kModuleListStream, size, rva);
}

void writeMaps(Out& out, Directory& dir, const Work& w)
{
    uint32_t rva = out.pos;
    out.put(w.maps, w.mapsLen);
    dir.add(kLinuxMapsStream, static_cast<uint32_t>(w.mapsLen), rva);
}

// Gathers and writes the whole dump of process pid. Where pid cannot be read
// (no process_vm_readv, no ptrace: qemu-user), memory and maps come from this
// process, the writer's copy of pid as it was when the handler started it or
// pid itself, and the dump holds the crashing thread alone.
bool writeDump(int fd, const CrashedThread& crash, pid_t pid, bool traceOthers)
{
    // Taken straight from the kernel, not the heap: the crash may have struck inside the
    // allocator, and in a cloned writer its locks may be held by threads that were not copied.
    void* memory =
        mmap(nullptr, sizeof(Work), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (memory == MAP_FAILED)
        return false;
    Work& w = *static_cast<Work*>(memory);
    // A missing pipe is no reason to give up: -1 makes readOwnMemory return 0, and
    // process_vm_readv does not need it.
    if (pipe2(gPeek, O_CLOEXEC | O_NONBLOCK) != 0)
        gPeek[0] = gPeek[1] = -1;
    const pid_t source = canRead(pid) ? pid : signalsafe::currentPid();

    // Other threads are traced only when memory comes from pid itself; their live registers would
    // not fit stacks taken from the writer's older copy.
    collectThreads(w, pid, crash, traceOthers && source == pid);
    readMaps(w, source);
    collectModules(w, source);

    Out out{fd, w.out};
    Directory dir;
    out.put(dir.bytes, sizeof dir.bytes);
    writeSystemInfo(out, dir);
    writeMiscInfo(out, dir, pid);
    writeContexts(out, w);
    writeException(out, dir, w, crash);
    writeStacks(out, w, source);
    writeThreadList(out, dir, w);
    writeMemoryList(out, dir, w);
    writeModuleList(out, dir, w);
    writeMaps(out, dir, w);
    out.flush();
    releaseThreads(w);

    // Header and directory last, at the start of the file.
    put32(dir.bytes + 0, kSignature);
    put32(dir.bytes + 4, kVersion);
    put32(dir.bytes + 8, static_cast<uint32_t>(dir.count));
    put32(dir.bytes + 12, kHeaderSize);
    put32(dir.bytes + 20, static_cast<uint32_t>(time(nullptr)));
    // pwrite puts the header at offset 0 whatever the file position. Until this succeeds the file
    // begins with zeros instead of the signature, so an unfinished dump does not look like a
    // complete one.
    bool ok = out.ok && ::pwrite(fd, dir.bytes, sizeof dir.bytes, 0) == static_cast<ssize_t>(sizeof dir.bytes);
    if (ok)
        ::fsync(fd);
    for (int& peek : gPeek) {
        if (peek >= 0)
            ::close(peek);
        peek = -1;
    }
    munmap(memory, sizeof(Work));
    return ok;
}

// The writer inherits the process's handlers. Resetting these signals lets a fault in the writer
// end it instead of entering the crash handling again.
const int kFaultSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

}  // namespace

void prepare()
{
    gHaveUname = uname(&gUname) == 0;
    long n = sysconf(_SC_NPROCESSORS_ONLN);
    // The minidump field is a single byte; counts outside 1 to 254, and a failed query, are stored
    // as 0.
    gProcessors = static_cast<uint8_t>(n > 0 && n < 255 ? n : 0);
    long page = sysconf(_SC_PAGESIZE);
    if (page > 0)
        gPageSize = static_cast<uint64_t>(page);
}

bool write(int fd, const CrashedThread& crash)
{
    const pid_t pid = signalsafe::currentPid();
    // Keeps the writer waiting until PR_SET_PTRACER has named it. Without this it might try to
    // attach before being allowed to, and lose the other threads.
    int gate[2];
    if (pipe2(gate, O_CLOEXEC) != 0)
        return writeDump(fd, crash, pid, false);
    // A copy of this process (no fork handlers run) that may trace it.
    long child = syscall(SYS_clone, SIGCHLD, nullptr, nullptr, nullptr, nullptr);
    if (child == 0) {
        ::close(gate[1]);
        for (int sig : kFaultSignals)
            signalsafe::setDefaultAction(sig);
        // Ends the writer when the thread that cloned it goes away, so it does not linger after
        // the crashed process.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        char go = 0;
        while (::read(gate[0], &go, 1) < 0 && errno == EINTR) {
        }
        // If the parent's end of the pipe closes without a byte, go is still 0: no dump is tried
        // and the exit status is 1.
        bool ok = go == 'g' && writeDump(fd, crash, pid, true);
        // Leaves through the system call so that exit handlers and buffered output copied from the
        // parent are not run or flushed a second time.
        syscall(SYS_exit_group, ok ? 0 : 1);
    }
    ::close(gate[0]);
    if (child < 0) {
        ::close(gate[1]);
        return writeDump(fd, crash, pid, false);
    }
    // Where tracing is limited to ancestors, let the writer trace us.
    prctl(PR_SET_PTRACER, static_cast<unsigned long>(child), 0, 0, 0);
    while (::write(gate[1], "g", 1) < 0 && errno == EINTR) {
    }
    ::close(gate[1]);
    int status = 0;
    pid_t r =
        signalsafe::waitUntil(static_cast<pid_t>(child), status, __WALL, signalsafe::monotonicMs() + kWriterDeadlineMs);
    // A result of 0 is handled as the deadline having passed. The second wait only collects the
    // killed writer; r stays 0, so the return below reports failure.
    if (r == 0) {
        kill(static_cast<pid_t>(child), SIGKILL);
        signalsafe::waitUntil(static_cast<pid_t>(child), status, __WALL, signalsafe::monotonicMs() + 1000);
    }
    // The writer's pid may be handed to another process later.
    prctl(PR_SET_PTRACER, 0, 0, 0, 0);
    return r == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace minidump
