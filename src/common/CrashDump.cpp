#include "common/CrashDump.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/utsname.h>
#include <ucontext.h>
#include <unistd.h>

#include "common/tthread.h"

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

// ---- minidump layout -----------------------------------------------------------

constexpr uint32_t kSignature = 0x504D444D; // "MDMP"
constexpr uint32_t kVersion = 0xA793;
constexpr uint32_t kThreadListStream = 3;
constexpr uint32_t kModuleListStream = 4;
constexpr uint32_t kMemoryListStream = 5;
constexpr uint32_t kExceptionStream = 6;
constexpr uint32_t kSystemInfoStream = 7;
constexpr uint32_t kPlatformLinux = 0x8201;
constexpr int kStreams = 5;

constexpr size_t kStackCapture = 32 * 1024;
constexpr size_t kRedZone = 128;

#if defined(__x86_64__)
constexpr uint16_t kArchitecture = 9; // AMD64
constexpr size_t kContextSize = 1232;
#elif defined(__aarch64__)
constexpr uint16_t kArchitecture = 12; // ARM64
constexpr size_t kContextSize = 912;
#else
constexpr uint16_t kArchitecture = 0xFFFF;
constexpr size_t kContextSize = 0;
#endif

void put16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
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

// Sequential writer over a descriptor; everything async-signal-safe.
struct Out {
    int fd;
    uint32_t pos = 0;
    bool ok = true;

    void put(const void* data, size_t n)
    {
        const char* p = static_cast<const char*>(data);
        while (n > 0 && ok) {
            ssize_t w = ::write(fd, p, n);
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0) {
                ok = false;
                return;
            }
            p += w;
            n -= static_cast<size_t>(w);
            pos += static_cast<uint32_t>(w);
        }
    }
    void align(uint32_t to)
    {
        static const uint8_t zeros[16] = {};
        while (ok && pos % to)
            put(zeros, to - pos % to);
    }
};

// ---- what the handler works with (static: nothing is allocated) ------------

struct Mapping {
    uint64_t start, end, offset;
    bool readable;
    uint32_t nameOff, nameLen; // into gMaps
};

constexpr size_t kMapsBytes = 1024 * 1024;
constexpr size_t kMaxMappings = 8192;
constexpr size_t kMaxModules = 2048;

char gMaps[kMapsBytes];
size_t gMapsLen = 0;
Mapping gMappings[kMaxMappings];
size_t gMappingCount = 0;
struct Module {
    uint64_t base, size;
    uint32_t nameOff, nameLen;
    uint32_t nameRva;
};
Module gModules[kMaxModules];
size_t gModuleCount = 0;

char gPath[2048];
uint8_t gContext[kContextSize ? kContextSize : 1];
alignas(16) char gAltStack[64 * 1024];

struct sigaction gPrevious[5];
const int kSignals[5] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
std::atomic<bool> gInstalled{false};
std::atomic<int> gHandling{0};

// Facts gathered at install time (sysconf and friends are not safe in a handler).
struct utsname gUname;
bool gHaveUname = false;
uint8_t gProcessors = 0;

uint64_t parseHex(const char*& p, const char* end)
{
    uint64_t v = 0;
    while (p < end) {
        char c = *p;
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0)
            break;
        v = v * 16 + static_cast<uint64_t>(d);
        ++p;
    }
    return v;
}

void readMaps()
{
    gMapsLen = 0;
    gMappingCount = 0;
    int fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    while (gMapsLen < sizeof gMaps) {
        ssize_t n = ::read(fd, gMaps + gMapsLen, sizeof gMaps - gMapsLen);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        gMapsLen += static_cast<size_t>(n);
    }
    ::close(fd);

    const char* p = gMaps;
    const char* end = gMaps + gMapsLen;
    while (p < end && gMappingCount < kMaxMappings) {
        const char* lineEnd = p;
        while (lineEnd < end && *lineEnd != '\n')
            ++lineEnd;
        if (lineEnd == end)
            break; // a line cut by the buffer's end is not used
        Mapping m{};
        const char* q = p;
        m.start = parseHex(q, lineEnd);
        if (q < lineEnd && *q == '-')
            ++q;
        m.end = parseHex(q, lineEnd);
        while (q < lineEnd && *q == ' ')
            ++q;
        m.readable = q < lineEnd && *q == 'r';
        while (q < lineEnd && *q != ' ')
            ++q; // perms
        while (q < lineEnd && *q == ' ')
            ++q;
        m.offset = parseHex(q, lineEnd);
        // device and inode
        for (int field = 0; field < 2; ++field) {
            while (q < lineEnd && *q == ' ')
                ++q;
            while (q < lineEnd && *q != ' ')
                ++q;
        }
        while (q < lineEnd && *q == ' ')
            ++q;
        m.nameOff = static_cast<uint32_t>(q - gMaps);
        m.nameLen = static_cast<uint32_t>(lineEnd - q);
        gMappings[gMappingCount++] = m;
        p = lineEnd + 1;
    }
}

bool sameName(const Mapping& a, const Module& b)
{
    return a.nameLen == b.nameLen && std::memcmp(gMaps + a.nameOff, gMaps + b.nameOff, a.nameLen) == 0;
}

void collectModules()
{
    gModuleCount = 0;
    for (size_t i = 0; i < gMappingCount; ++i) {
        const Mapping& m = gMappings[i];
        if (m.nameLen == 0 || gMaps[m.nameOff] != '/')
            continue;
        if (gModuleCount > 0) {
            Module& last = gModules[gModuleCount - 1];
            if (sameName(m, last) && m.start >= last.base) {
                last.size = m.end - last.base;
                continue;
            }
        }
        if (gModuleCount == kMaxModules)
            break;
        gModules[gModuleCount++] = Module{m.start, m.end - m.start, m.nameOff, m.nameLen, 0};
    }
}

// Bytes of the UTF-8 sequence at s[i] (1 for a stray or cut one).
size_t sequenceLength(const char* s, size_t i, size_t n)
{
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    return i + len > n ? 1 : len;
}

// UTF-8 bytes to the UTF-16 code units of a minidump string.
size_t utf16Length(const char* s, size_t n)
{
    size_t units = 0;
    for (size_t i = 0; i < n;) {
        size_t len = sequenceLength(s, i, n);
        units += len == 4 ? 2 : 1;
        i += len;
    }
    return units;
}

void putString(Out& out, const char* s, size_t n)
{
    uint8_t head[4];
    put32(head, static_cast<uint32_t>(utf16Length(s, n) * 2));
    out.put(head, 4);
    uint8_t buf[512];
    size_t used = 0;
    auto unit = [&](uint32_t u) {
        if (used + 2 > sizeof buf) {
            out.put(buf, used);
            used = 0;
        }
        put16(buf + used, static_cast<uint16_t>(u));
        used += 2;
    };
    for (size_t i = 0; i < n;) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t len = sequenceLength(s, i, n);
        uint32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
        for (size_t k = 1; k < len; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        if (len == 1 && c >= 0x80)
            cp = 0xFFFD;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            unit(0xD800 + (cp >> 10));
            unit(0xDC00 + (cp & 0x3FF));
        } else {
            unit(cp);
        }
        i += len;
    }
    unit(0);
    out.put(buf, used);
}

// Registers of the faulting thread in the standard context layout; the
// stack pointer and program counter are returned too.
void fillContext(const ucontext_t* uc, uint64_t& sp, uint64_t& pc)
{
    std::memset(gContext, 0, sizeof gContext);
    sp = pc = 0;
    if (!uc)
        return;
#if defined(__x86_64__)
    const greg_t* r = uc->uc_mcontext.gregs;
    uint8_t* c = gContext;
    put32(c + 48, 0x0010000F); // AMD64: control, integer, segments, floating point
    uint64_t csgsfs = static_cast<uint64_t>(r[REG_CSGSFS]);
    put16(c + 56, static_cast<uint16_t>(csgsfs));       // cs
    put16(c + 62, static_cast<uint16_t>(csgsfs >> 32)); // fs
    put16(c + 64, static_cast<uint16_t>(csgsfs >> 16)); // gs
    put32(c + 68, static_cast<uint32_t>(r[REG_EFL]));
    const int order[16] = {REG_RAX, REG_RCX, REG_RDX, REG_RBX, REG_RSP, REG_RBP, REG_RSI, REG_RDI,
                           REG_R8,  REG_R9,  REG_R10, REG_R11, REG_R12, REG_R13, REG_R14, REG_R15};
    for (int i = 0; i < 16; ++i)
        put64(c + 120 + 8 * i, static_cast<uint64_t>(r[order[i]]));
    put64(c + 248, static_cast<uint64_t>(r[REG_RIP]));
    if (uc->uc_mcontext.fpregs) {
        std::memcpy(c + 256, uc->uc_mcontext.fpregs, 512);
        put32(c + 52, uc->uc_mcontext.fpregs->mxcsr);
    }
    sp = static_cast<uint64_t>(r[REG_RSP]);
    pc = static_cast<uint64_t>(r[REG_RIP]);
#elif defined(__aarch64__)
    uint8_t* c = gContext;
    put32(c + 0, 0x00400007); // ARM64: control, integer, floating point
    put32(c + 4, static_cast<uint32_t>(uc->uc_mcontext.pstate));
    for (int i = 0; i < 31; ++i)
        put64(c + 8 + 8 * i, uc->uc_mcontext.regs[i]);
    put64(c + 256, uc->uc_mcontext.sp);
    put64(c + 264, uc->uc_mcontext.pc);
    // Floating-point registers from the signal frame's records.
    const uint8_t* rec = reinterpret_cast<const uint8_t*>(uc->uc_mcontext.__reserved);
    const uint8_t* recEnd = rec + sizeof uc->uc_mcontext.__reserved;
    while (rec + 8 <= recEnd) {
        uint32_t magic, size;
        std::memcpy(&magic, rec, 4);
        std::memcpy(&size, rec + 4, 4);
        if (magic == 0 || size < 8 || rec + size > recEnd)
            break;
        if (magic == 0x46508001 && size >= 16 + 512) {
            uint32_t fpsr, fpcr;
            std::memcpy(&fpsr, rec + 8, 4);
            std::memcpy(&fpcr, rec + 12, 4);
            std::memcpy(c + 272, rec + 16, 512);
            put32(c + 784, fpcr);
            put32(c + 788, fpsr);
        }
        rec += size;
    }
    sp = uc->uc_mcontext.sp;
    pc = uc->uc_mcontext.pc;
#endif
}

// The readable part of the stack from a little below sp upwards.
void stackRange(uint64_t sp, uint64_t& start, uint64_t& size)
{
    start = size = 0;
    if (!sp)
        return;
    uint64_t from = sp > kRedZone ? (sp - kRedZone) & ~uint64_t{15} : 0;
    for (size_t i = 0; i < gMappingCount; ++i) {
        const Mapping& m = gMappings[i];
        if (sp < m.start || sp >= m.end)
            continue;
        if (!m.readable)
            return;
        if (from < m.start)
            from = m.start;
        uint64_t to = m.end - from > kStackCapture ? from + kStackCapture : m.end;
        start = from;
        size = to - from;
        return;
    }
}

uint32_t parseVersionPart(const char*& p)
{
    uint32_t v = 0;
    while (*p >= '0' && *p <= '9')
        v = v * 10 + static_cast<uint32_t>(*p++ - '0');
    if (*p == '.')
        ++p;
    return v;
}

void writeDump(int fd, int sig, const siginfo_t* info, const ucontext_t* uc)
{
    Out out{fd};
    readMaps();
    collectModules();

    uint8_t header[32 + kStreams * 12] = {};
    out.put(header, sizeof header);
    uint8_t* dir = header + 32;
    int stream = 0;
    auto entry = [&](uint32_t type, uint32_t size, uint32_t rva) {
        put32(dir + stream * 12, type);
        put32(dir + stream * 12 + 4, size);
        put32(dir + stream * 12 + 8, rva);
        ++stream;
    };

    // System information, with the kernel's description as its text.
    out.align(8);
    uint32_t sysRva = out.pos;
    uint8_t sys[56] = {};
    put16(sys + 0, kArchitecture);
    sys[6] = gProcessors;
    put32(sys + 20, kPlatformLinux);
    if (gHaveUname) {
        const char* p = gUname.release;
        put32(sys + 8, parseVersionPart(p));
        put32(sys + 12, parseVersionPart(p));
        put32(sys + 16, parseVersionPart(p));
    }
    uint32_t csdRva = sysRva + sizeof sys;
    put32(sys + 24, gHaveUname ? csdRva : 0);
    out.put(sys, sizeof sys);
    entry(kSystemInfoStream, sizeof sys, sysRva);
    if (gHaveUname) {
        char text[4 * 65 + 4];
        size_t n = 0;
        for (const char* part : {gUname.sysname, gUname.release, gUname.version, gUname.machine}) {
            for (size_t i = 0; part[i] && n + 1 < sizeof text; ++i)
                text[n++] = part[i];
            if (n + 1 < sizeof text)
                text[n++] = ' ';
        }
        if (n > 0)
            --n;
        putString(out, text, n);
    }

    // The faulting thread's registers.
    uint64_t sp = 0, pc = 0;
    fillContext(uc, sp, pc);
    out.align(16);
    uint32_t contextRva = out.pos;
    if (kContextSize)
        out.put(gContext, kContextSize);

    const uint32_t tid = static_cast<uint32_t>(syscall(SYS_gettid));

    // Exception.
    out.align(8);
    uint32_t exceptionRva = out.pos;
    uint8_t ex[168] = {};
    put32(ex + 0, tid);
    put32(ex + 8, static_cast<uint32_t>(sig));
    put32(ex + 12, info ? static_cast<uint32_t>(info->si_code) : 0);
    uint64_t address = pc;
    if (info && (sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL))
        address = reinterpret_cast<uintptr_t>(info->si_addr);
    put64(ex + 24, address);
    put32(ex + 160, static_cast<uint32_t>(kContextSize));
    put32(ex + 164, kContextSize ? contextRva : 0);
    out.put(ex, sizeof ex);
    entry(kExceptionStream, sizeof ex, exceptionRva);

    // The thread's stack memory, straight from the process.
    uint64_t stackStart = 0, stackSize = 0;
    stackRange(sp, stackStart, stackSize);
    out.align(16);
    uint32_t stackRva = out.pos;
    if (stackSize) {
        // A page that cannot be read ends the copy; what was written stays.
        const char* p = reinterpret_cast<const char*>(static_cast<uintptr_t>(stackStart));
        uint64_t written = 0;
        while (written < stackSize) {
            // The raw call: a checking wrapper around write must not judge
            // the stack's guard areas.
            ssize_t w = syscall(SYS_write, fd, p + written, static_cast<size_t>(stackSize - written));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                break;
            written += static_cast<uint64_t>(w);
        }
        out.pos += static_cast<uint32_t>(written);
        stackSize = written;
    }

    // Thread list: the crashing thread.
    out.align(8);
    uint32_t threadsRva = out.pos;
    uint8_t threads[4 + 48] = {};
    put32(threads + 0, 1);
    uint8_t* t = threads + 4;
    put32(t + 0, tid);
    put64(t + 24, stackStart);
    put32(t + 32, static_cast<uint32_t>(stackSize));
    put32(t + 36, stackSize ? stackRva : 0);
    put32(t + 40, static_cast<uint32_t>(kContextSize));
    put32(t + 44, kContextSize ? contextRva : 0);
    out.put(threads, sizeof threads);
    entry(kThreadListStream, sizeof threads, threadsRva);

    // Memory list: that stack.
    uint32_t memoryRva = out.pos;
    uint8_t memory[4 + 16] = {};
    put32(memory, stackSize ? 1 : 0);
    put64(memory + 4, stackStart);
    put32(memory + 12, static_cast<uint32_t>(stackSize));
    put32(memory + 16, stackSize ? stackRva : 0);
    uint32_t memorySize = stackSize ? 20 : 4;
    out.put(memory, memorySize);
    entry(kMemoryListStream, memorySize, memoryRva);

    // Module list from the file mappings; names follow the entries.
    out.align(8);
    uint32_t modulesRva = out.pos;
    uint32_t modulesSize = static_cast<uint32_t>(4 + gModuleCount * 108);
    uint32_t nameRva = modulesRva + modulesSize;
    for (size_t i = 0; i < gModuleCount; ++i) {
        gModules[i].nameRva = nameRva;
        nameRva += static_cast<uint32_t>(4 + utf16Length(gMaps + gModules[i].nameOff, gModules[i].nameLen) * 2 + 2);
    }
    uint8_t count[4];
    put32(count, static_cast<uint32_t>(gModuleCount));
    out.put(count, 4);
    for (size_t i = 0; i < gModuleCount; ++i) {
        uint8_t m[108] = {};
        put64(m + 0, gModules[i].base);
        put32(m + 8, static_cast<uint32_t>(gModules[i].size));
        put32(m + 20, gModules[i].nameRva);
        out.put(m, sizeof m);
    }
    for (size_t i = 0; i < gModuleCount; ++i)
        putString(out, gMaps + gModules[i].nameOff, gModules[i].nameLen);
    entry(kModuleListStream, modulesSize, modulesRva);

    // Header and directory last, at the start of the file.
    put32(header + 0, kSignature);
    put32(header + 4, kVersion);
    put32(header + 8, static_cast<uint32_t>(stream));
    put32(header + 12, 32);
    put32(header + 20, static_cast<uint32_t>(time(nullptr)));
    if (out.ok)
        ::pwrite(fd, header, sizeof header, 0);
}

// Builds "<folder>/<name>.dmp" into gPath; false when there is no folder.
bool buildPath()
{
    const Names& n = gNames[gActive.load()];
    const char* name = n.world[0] ? n.world : n.start;
    if (!n.folder[0])
        return false;
    size_t len = 0;
    for (const char* part : {static_cast<const char*>(n.folder), "/", name, ".dmp"})
        for (size_t i = 0; part[i]; ++i) {
            if (len + 1 >= sizeof gPath)
                return false;
            gPath[len++] = part[i];
        }
    gPath[len] = '\0';
    return true;
}

void restorePrevious()
{
    for (int i = 0; i < 5; ++i)
        sigaction(kSignals[i], &gPrevious[i], nullptr);
}

void onCrash(int sig, siginfo_t* info, void* context)
{
    int expected = 0;
    if (!gHandling.compare_exchange_strong(expected, 1)) {
        // Another thread is writing its dump; the process ends with it.
        struct timespec t{1, 0};
        for (;;)
            nanosleep(&t, nullptr);
    }
    int savedErrno = errno;
    if (buildPath()) {
        int fd = ::open(gPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd >= 0) {
            writeDump(fd, sig, info, static_cast<const ucontext_t*>(context));
            ::fsync(fd);
            ::close(fd);
        }
    }
    restorePrevious();
    errno = savedErrno;
    // Delivered as soon as the handler returns, to the handler that was
    // there before (by default: the process ends).
    syscall(SYS_tgkill, getpid(), static_cast<pid_t>(syscall(SYS_gettid)), sig);
}

} // namespace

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
    gHaveUname = uname(&gUname) == 0;
    long n = sysconf(_SC_NPROCESSORS_ONLN);
    gProcessors = static_cast<uint8_t>(n > 0 && n < 255 ? n : 0);

    // An alternate stack for this thread, unless one is set already, so a
    // stack overflow can still be written down.
    stack_t current;
    if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
        stack_t ours{};
        ours.ss_sp = gAltStack;
        ours.ss_size = sizeof gAltStack;
        sigaltstack(&ours, nullptr);
    }

    struct sigaction action{};
    action.sa_sigaction = onCrash;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int sig : kSignals)
        sigaddset(&action.sa_mask, sig);
    for (int i = 0; i < 5; ++i)
        if (sigaction(kSignals[i], &action, &gPrevious[i]) != 0) {
            for (int k = 0; k < i; ++k)
                sigaction(kSignals[k], &gPrevious[k], nullptr);
            return false;
        }
    gInstalled.store(true);
    return true;
}
