#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <functional>
#include <sys/wait.h>
#include <map>
#include <regex>

#include "LogTestSupport.h"
#include "common/CrashDump.h"

namespace {

const unsigned char kMarker[32] = {0xC0, 0xFF, 0xEE, 0x51, 0x7A, 0xC4, 0x00, 0x42, 0x13, 0x37, 0xBE, 0xEF, 0x5A, 0xA5,
                                   0x01, 0x02, 0x03, 0x04, 0xFE, 0xED, 0xFA, 0xCE, 0x99, 0x88, 0x77, 0x66, 0x55, 0x44,
                                   0x33, 0x22, 0x11, 0x00};

enum class How { Segv, Abort };

[[gnu::noinline]] void crashWithMarkerOnStack(How how)
{
    volatile unsigned char marker[sizeof kMarker];
    for (size_t i = 0; i < sizeof kMarker; ++i)
        marker[i] = kMarker[i];
    asm volatile("" : : "r"(marker) : "memory"); // the array is on the stack at the crash
    if (how == How::Segv)
        *reinterpret_cast<volatile int*>(uintptr_t{0x1234}) = 1;
    else
        std::abort();
}

void crashingChild(const std::string& folder, const char* worldName, How how)
{
    CrashDump::setUp(folder.c_str(), "Phone/X 1");
    if (worldName)
        CrashDump::setWorldName(worldName);
    crashWithMarkerOnStack(how);
}

std::vector<std::string> dumpsIn(const std::string& dir)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n.size() > 4 && n.compare(n.size() - 4, 4, ".dmp") == 0)
                names.push_back(n);
        }
        closedir(d);
    }
    return names;
}

// Reads the parts of a minidump the tests look at.
struct Minidump {
    std::string bytes;
    std::map<uint32_t, std::pair<uint32_t, uint32_t>> streams; // type -> (size, rva)

    uint16_t u16(size_t at) const
    {
        return static_cast<uint16_t>(static_cast<unsigned char>(bytes.at(at)) |
                                     static_cast<unsigned char>(bytes.at(at + 1)) << 8);
    }
    uint32_t u32(size_t at) const { return u16(at) | static_cast<uint32_t>(u16(at + 2)) << 16; }
    uint64_t u64(size_t at) const { return u32(at) | static_cast<uint64_t>(u32(at + 4)) << 32; }
    uint32_t rva(uint32_t type) const { return streams.at(type).second; }

    bool load(const std::string& path)
    {
        bytes = testsupport::readFile(path);
        if (bytes.size() < 32 || bytes.compare(0, 4, "MDMP") != 0)
            return false;
        uint32_t count = u32(8), dir = u32(12);
        for (uint32_t i = 0; i < count; ++i)
            streams[u32(dir + i * 12)] = {u32(dir + i * 12 + 4), u32(dir + i * 12 + 8)};
        return true;
    }
    std::string utf16At(uint32_t at) const
    {
        uint32_t len = u32(at);
        std::string s;
        for (uint32_t i = 0; i < len; i += 2)
            s += static_cast<char>(u16(at + 4 + i));
        return s;
    }
};

// The child ended by the signal. Under the address sanitizer its own
// handler, to which ours hands the signal on, ends the child with an error
// exit instead.
std::function<bool(int)> endedBy(int sig)
{
    return [sig](int status) {
        if (WIFSIGNALED(status))
            return WTERMSIG(status) == sig;
#if defined(__SANITIZE_ADDRESS__)
        return WIFEXITED(status) && WEXITSTATUS(status) != 0;
#else
        return false;
#endif
    };
}

constexpr uint32_t kThreadList = 3, kModuleList = 4, kMemoryList = 5, kException = 6, kSystemInfo = 7;

void checkDump(const std::string& path, int sig)
{
    Minidump md;
    ASSERT_TRUE(md.load(path)) << "no minidump signature in " << path;
    EXPECT_EQ(0xA793u, md.u32(4) & 0xFFFF);
    for (uint32_t type : {kThreadList, kModuleList, kMemoryList, kException, kSystemInfo})
        ASSERT_TRUE(md.streams.count(type)) << "stream " << type;

    uint32_t ex = md.rva(kException);
    uint32_t threadId = md.u32(ex);
    EXPECT_EQ(static_cast<uint32_t>(sig), md.u32(ex + 8)) << "exception code is the signal";
    if (sig == SIGSEGV) {
        EXPECT_EQ(0x1234u, md.u64(ex + 24)) << "fault address";
    }

    uint32_t tl = md.rva(kThreadList);
    ASSERT_EQ(1u, md.u32(tl));
    uint32_t t = tl + 4;
    EXPECT_EQ(threadId, md.u32(t));
    uint64_t stackStart = md.u64(t + 24);
    uint32_t stackSize = md.u32(t + 32), stackRva = md.u32(t + 36);
    uint32_t contextSize = md.u32(t + 40), contextRva = md.u32(t + 44);
    ASSERT_GT(stackSize, 0u);
    ASSERT_LE(size_t{stackRva} + stackSize, md.bytes.size());
    std::string stack = md.bytes.substr(stackRva, stackSize);
    EXPECT_NE(std::string::npos, stack.find(std::string(reinterpret_cast<const char*>(kMarker), sizeof kMarker)))
        << "the crashing thread's stack bytes";
    EXPECT_EQ(contextRva, md.u32(ex + 164)) << "one context for the exception and the thread";
    EXPECT_EQ(contextSize, md.u32(ex + 160));
#if defined(__x86_64__)
    EXPECT_EQ(9u, md.u16(md.rva(kSystemInfo)));
    ASSERT_EQ(1232u, contextSize);
    uint64_t rsp = md.u64(contextRva + 152), rip = md.u64(contextRva + 248);
    EXPECT_GE(rsp, stackStart);
    EXPECT_LT(rsp, stackStart + stackSize);
    EXPECT_NE(0u, rip);
#endif
    uint32_t mem = md.rva(kMemoryList);
    EXPECT_EQ(1u, md.u32(mem));
    EXPECT_EQ(stackStart, md.u64(mem + 4));

    uint32_t ml = md.rva(kModuleList);
    uint32_t modules = md.u32(ml);
    ASSERT_GT(modules, 0u);
    bool foundSelf = false;
    for (uint32_t i = 0; i < modules; ++i) {
        std::string name = md.utf16At(md.u32(ml + 4 + i * 108 + 20));
        EXPECT_EQ('/', name.at(0)) << name;
        if (name.find("test_common") != std::string::npos)
            foundSelf = md.u64(ml + 4 + i * 108) != 0;
    }
    EXPECT_TRUE(foundSelf) << "the test program is among the modules";
}

} // namespace

TEST(CrashDump, NameState)
{
    CrashDump::setDumpFolder("/sd/dump");
    CrashDump::setStartName("start");
    EXPECT_EQ("start", CrashDump::currentName());
    EXPECT_EQ("/sd/dump/start.dmp", CrashDump::dumpPath());
    CrashDump::setWorldName("world_1");
    EXPECT_EQ("/sd/dump/world_1.dmp", CrashDump::dumpPath());
    CrashDump::setStartName("again");
    EXPECT_EQ("/sd/dump/again.dmp", CrashDump::dumpPath()) << "a new set-up clears the world name";
    CrashDump::setDumpFolder("");
    EXPECT_EQ("", CrashDump::dumpPath());

    std::string name = CrashDump::makeStartName("dev/ice\\x\n");
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(\d{4}-\d\d-\d\d_\d\d:\d\d:\d\d_v60_dev_ice_x_)"))) << name;
}

TEST(CrashDump, CrashBeforeEnteringTheWorldWritesTheStartName)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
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
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string dir = testsupport::freshDir("dumps");
    EXPECT_EXIT(crashingChild(dir, "2024_05_06_07_08_v60_2_1_3_99_by_dorquin_test", How::Abort),
                endedBy(SIGABRT), "");
    std::vector<std::string> dumps = dumpsIn(dir);
    ASSERT_EQ((std::vector<std::string>{"2024_05_06_07_08_v60_2_1_3_99_by_dorquin_test.dmp"}), dumps);
    checkDump(dir + "/" + dumps[0], SIGABRT);
}

TEST(CrashDump, MissingFolderWritesNothingAndTheSignalStillEndsTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string dir = testsupport::freshDir("dumps");
    EXPECT_EXIT(crashingChild(dir + "/missing", nullptr, How::Segv), endedBy(SIGSEGV), "");
    EXPECT_TRUE(dumpsIn(dir).empty());
}
