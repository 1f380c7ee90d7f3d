/*
 * Checks the log file and the traces that feed it. A test opens the log in a folder of its own,
 * writes through Log or Misc and reads the file back, mostly comparing lines with isLine or their
 * texts with texts(). Log::GetInstance() is one object for the process, so the open file, the fold
 * clock and the size cap carry over between calls and order matters: set the clock or cap, open,
 * write, close. The later tests cover several threads, folding of repeated lines, the capped file
 * and logging while the program exits.
 */
#include <atomic>
#include <filesystem>
#include <map>
#include <regex>
#include <sched.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "LogTestSupport.h"
#include "common/MutexLifetimeCheck.h"
#include "common/util/Misc.h"
#include "common/util/tthread.h"

using testsupport::LogFixture;
namespace fs = std::filesystem;

namespace {

// Texts of the lines that createLogFile and closeLogFile write themselves; line counts in the
// tests include them.
const char* const kStarted = "-------------------------started-------------------------------------------";
const char* const kClosed = "--------------------------closed---------------------------------";

// "[L]\t[YYYY_MM_DD-hh_mm_ss]\ttext"
::testing::AssertionResult isLine(const std::string& line, const char* level, const std::string& text)
{
    static const std::regex shape(R"(^\[([DIE])\]\t\[(\d{4})_(\d\d)_(\d\d)-(\d\d)_(\d\d)_(\d\d)\]\t([\s\S]*)$)");
    std::smatch m;
    if (!std::regex_match(line, m, shape))
        return ::testing::AssertionFailure() << "not a log line: " << line;
    if (m[1] != level)
        return ::testing::AssertionFailure() << "level " << m[1] << " instead of " << level;
    // The shape gives digits alone; month, day and hour are checked for range here, minutes and
    // seconds are not.
    int month = std::stoi(m[3]), day = std::stoi(m[4]), hour = std::stoi(m[5]);
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23)
        return ::testing::AssertionFailure() << "bad time in " << line;
    if (m[8] != text)
        return ::testing::AssertionFailure() << "text '" << m[8] << "' instead of '" << text << "'";
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST_F(LogFixture, WritesOnlyBetweenOpenAndCloseWithStartAndClosingLines)
{
    Log* log = Log::GetInstance();
    log->info_out("before open %d", 1);
    log->write_logfile("I", "before open");

    ASSERT_TRUE(open());
    log->debug_out("debug %d", 7);
    log->info_out("info %s", "x");
    log->error_out("error %05.1f", 2.5);
    log->write_logfile("W", "as given");
    EXPECT_TRUE(log->flushLog());
    EXPECT_TRUE(log->closeLogFile());

    log->info_out("after close");
    log->write_logfile("I", "after close");
    EXPECT_TRUE(log->closeLogFile());  // nothing open: true, nothing written

    std::vector<std::string> lines = this->lines();
    ASSERT_EQ(6u, lines.size()) << contents();
    EXPECT_TRUE(isLine(lines[0], "I", kStarted));
    EXPECT_TRUE(isLine(lines[1], "D", "debug 7"));
    EXPECT_TRUE(isLine(lines[2], "I", "info x"));
    EXPECT_TRUE(isLine(lines[3], "E", "error 002.5"));
    EXPECT_EQ(0u, lines[4].rfind("[W]\t[", 0)) << lines[4];
    EXPECT_TRUE(isLine(lines[5], "I", kClosed));
    EXPECT_EQ('\n', contents().back());
}

TEST_F(LogFixture, NullArgumentsWriteNothing)
{
    ASSERT_TRUE(open());
    const char* none = nullptr;
    Log::GetInstance()->info_out(none, 0);  // the argument keeps clang's format-security check quiet
    Log::GetInstance()->write_logfile(nullptr, "text");
    Log::GetInstance()->write_logfile("I", nullptr);
    // The file is read while still open, so a line has to reach it without an explicit flush or
    // close.
    EXPECT_EQ(1u, lines().size()) << contents();
}

TEST_F(LogFixture, ReopeningTruncatesTheFile)
{
    ASSERT_TRUE(open());
    Log::GetInstance()->info_out("first run line");
    // Opened again without a close in between: the file starts afresh, and no closing line of the
    // first run is left in it.
    ASSERT_TRUE(open());
    Log::GetInstance()->info_out("second");
    std::string text = contents();
    EXPECT_EQ(std::string::npos, text.find("first run line"));
    std::vector<std::string> lines = this->lines();
    ASSERT_EQ(2u, lines.size()) << text;
    EXPECT_TRUE(isLine(lines[0], "I", kStarted));
    EXPECT_TRUE(isLine(lines[1], "I", "second"));
}

TEST_F(LogFixture, MissingFolderGivesFailureAndWritesAreDropped)
{
    // The open below takes its folder from this path. An absent folder makes it fail, and flush
    // and close still report true with no file open.
    updateGlobal::getInstance()->set_sdCardPath_android(root + "/no/such/card");
    EXPECT_FALSE(open());
    Log::GetInstance()->info_out("dropped %d", 1);
    EXPECT_TRUE(Log::GetInstance()->flushLog());
    EXPECT_TRUE(Log::GetInstance()->closeLogFile());
    struct stat st;
    EXPECT_NE(0, stat((root + "/no").c_str(), &st)) << "the folder must not be created";
}

TEST_F(LogFixture, PlatformIdFromJavaChoosesTheChannelFolder)
{
    struct Case {
        int platformId;
        const char* suffix;
    };
    const Case cases[] = {{1, "_Orvik"}, {2, "_Zyq"}, {7, "_Wadrin"}, {0, ""}, {3, ""}, {4242, ""}, {-1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platformId);
        EXPECT_STREQ(c.suffix, logChannelSuffix(c.platformId));
        std::string folder = root + "/quorvel" + c.suffix;
        // The log does not create its folder, so the test does. Cases without a suffix share one
        // folder, and mkdir finding it there already does not matter.
        mkdir(folder.c_str(), 0770);
        bridge::registerHandler("com/velqomart/quorvel/Quorvel", "getPlatformID", "()I",
                                [&](const std::vector<bridge::Arg>&) { return bridge::Value(c.platformId); });
        // The open asks the handler for the id and stores id and suffix in updateGlobal; the
        // folder follows from them.
        ASSERT_TRUE(open());
        Log::GetInstance()->info_out("id %d", c.platformId);
        EXPECT_EQ(c.platformId, updateGlobal::getInstance()->m_platformId);
        EXPECT_EQ(c.suffix, updateGlobal::getInstance()->m_channelSuffix);
        std::vector<std::string> lines = testsupport::splitLines(testsupport::readFile(folder + "/quorvel_log.txt"));
        ASSERT_EQ(2u, lines.size());
        EXPECT_TRUE(isLine(lines[1], "I", "id " + std::to_string(c.platformId)));
        Log::GetInstance()->closeLogFile();
    }
}

TEST_F(LogFixture, MissingJavaMethodKeepsStoredPlatformIdAndUsesPlainFolder)
{
    // Left as if by an earlier open: without a handler the id stays 2, while the suffix is
    // cleared, so the file lands in the plain folder.
    updateGlobal::getInstance()->m_platformId = 2;
    updateGlobal::getInstance()->m_channelSuffix = "_Zyq";
    ASSERT_TRUE(open());
    EXPECT_EQ(2, updateGlobal::getInstance()->m_platformId);
    EXPECT_EQ("", updateGlobal::getInstance()->m_channelSuffix);
    EXPECT_EQ(1u, lines().size());
    // updateGlobal outlives the test, so the id must not reach the next one.
    updateGlobal::getInstance()->m_platformId = 0;
}

TEST_F(LogFixture, TracedTextKeepsPercentAndGetsOneNewline)
{
    ASSERT_TRUE(open());
    testing::internal::CaptureStdout();
    // The text goes in as an argument, so its % signs come out as they are; on stdout a newline is
    // added just where the text lacks one.
    Misc::trace("%s", "100% done %d %s %n");
    Misc::trace("ends with newline\n");
    Misc::error("error %d%%", 5);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ("100% done %d %s %n\nends with newline\nerror 5%\n", out);

    // Each traced entry ends with its own newline, so an empty line follows it.
    std::vector<std::string> lines = this->lines();
    // The start line plus three entries of two lines each: 1 + 3 * 2 = 7.
    ASSERT_EQ(7u, lines.size()) << contents();
    EXPECT_TRUE(isLine(lines[1], "I", "100% done %d %s %n"));
    EXPECT_EQ("", lines[2]);
    EXPECT_TRUE(isLine(lines[3], "I", "ends with newline"));
    EXPECT_EQ("", lines[4]);
    EXPECT_TRUE(isLine(lines[5], "E", "error 5%"));
    EXPECT_EQ("", lines[6]);

    // write_logfile takes a finished text, not a format, so %n and %s stay in the line.
    Log::GetInstance()->write_logfile("I", "%s%s%n%d");
    EXPECT_TRUE(isLine(this->lines().back(), "I", "%s%s%n%d"));
}

TEST(Trace, TraceExPrefixAndBreak)
{
    testing::internal::CaptureStdout();
    // Without a file name traceEx adds neither prefix nor newline; with one it puts "Net.cpp(42):
    // " in front and a newline behind.
    Misc::traceEx(nullptr, 0, false, 0, "plain %d", 1);
    Misc::traceEx("Net.cpp", 42, false, 0, "with %s", "file");
    Misc::debugOutputString("raw %d");
    EXPECT_EQ("plain 1Net.cpp(42): with file\nraw %d", testing::internal::GetCapturedStdout());
    EXPECT_FALSE(Misc::isDebuggerPresent());
    Misc::breakToDebugger();  // no debugger: returns
    EXPECT_EXIT(Misc::breakIfNoDebugger(), testing::KilledBySignal(SIGABRT), "");
}

TEST(Trace, LongTraceIsCutToItsBuffer)
{
    std::string big(3000, 'y');
    testing::internal::CaptureStdout();
    Misc::trace("%s", big.c_str());
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::string(1019, 'y') + "\n", out);
}

TEST(Trace, LongTraceIsCutWithoutSplittingACharacter)
{
    std::string big;
    for (int i = 0; i < 1000; ++i)
        big += "\xE4\xB8\xAD";  // one three-byte character
    auto capture = [](auto&& write) {
        testing::internal::CaptureStdout();
        write();
        return testing::internal::GetCapturedStdout();
    };
    // 1019 bytes end two bytes into a character: those two are dropped.
    std::string out = capture([&] { Misc::trace("%s", big.c_str()); });
    // 1019 = 339 * 3 + 2, so 339 characters or 1017 bytes stay, plus the newline.
    EXPECT_EQ(1018u, out.size());
    EXPECT_TRUE(out == big.substr(0, 1017) + "\n");
    // traceEx keeps 1023 bytes; after "x" they end two bytes into a character.
    out = capture([&] { Misc::traceEx(nullptr, 0, false, 0, "x%s", big.c_str()); });
    // 1023 - 1 leaves 1022 = 340 * 3 + 2, so 1020 bytes stay after the "x", with no newline.
    EXPECT_EQ(1021u, out.size());
    EXPECT_TRUE(out == "x" + big.substr(0, 1020));
    // A cut that falls between two characters keeps every byte.
    out = capture([&] { Misc::trace("xy%s", big.c_str()); });
    // 2 + 339 * 3 = 1019 fills the space exactly; the newline makes 1020.
    EXPECT_EQ(1020u, out.size());
    EXPECT_TRUE(out == "xy" + big.substr(0, 1017) + "\n");
}

TEST_F(LogFixture, OverlongLineIsCutWithoutSplittingACharacter)
{
    ASSERT_TRUE(open());
    std::string big;
    for (int i = 0; i < 2000; ++i)
        big += "\xE4\xB8\xAD";  // one three-byte character
    Log::GetInstance()->info_out("%s", big.c_str());
    Log::GetInstance()->write_logfile("E", big.c_str());
    Log::GetInstance()->info_out("after");
    std::vector<std::string> lines = this->lines();
    ASSERT_EQ(4u, lines.size());
    for (int k : {1, 2}) {
        const std::string& line = lines[k];
        // The + 1 is the newline that splitLines took off.
        EXPECT_LE(line.size() + 1, Log::kLineSize - 1);
        size_t tab = line.rfind('\t');
        std::string text = line.substr(tab + 1);
        EXPECT_EQ(0u, text.size() % 3) << "a character was split";
        EXPECT_GT(text.size(), 3000u);
        EXPECT_EQ(0, big.compare(0, text.size(), text));
    }
    EXPECT_TRUE(isLine(lines[3], "I", "after"));
}

namespace {
struct Writer {
    int index;
    int lines;
};

void writeLines(void* p)
{
    Writer* w = static_cast<Writer*>(p);
    // A letter per thread: a line mixed from two threads shows up as foreign letters in the
    // padding.
    std::string pad(300, static_cast<char>('a' + w->index));
    for (int i = 0; i < w->lines; ++i) {
        // Both ways into the file are mixed, since info_out and Misc::trace have to exclude one
        // another too.
        if (i % 2)
            Log::GetInstance()->info_out("w%d n%d %s", w->index, i, pad.c_str());
        else
            Misc::trace("w%d n%d %s", w->index, i, pad.c_str());
    }
}
}  // namespace

TEST_F(LogFixture, LinesFromSeveralThreadsNeverInterleave)
{
    ASSERT_TRUE(open());
    testing::internal::CaptureStdout();
    constexpr int kThreads = 4, kLines = 400;
    Writer writers[kThreads];
    std::vector<std::unique_ptr<tthread::thread>> threads;
    for (int t = 0; t < kThreads; ++t) {
        writers[t] = {t, kLines};
        threads.push_back(std::make_unique<tthread::thread>(writeLines, &writers[t]));
    }
    for (auto& t : threads)
        t->join();
    testing::internal::GetCapturedStdout();
    Log::GetInstance()->closeLogFile();

    std::vector<std::string> lines = this->lines();
    std::map<int, int> nextOf;
    static const std::regex text(R"(^w(\d) n(\d+) ([a-z]+)$)");
    int seen = 0;
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
        if (lines[i].empty())
            continue;  // after a traced entry
        size_t tab = lines[i].rfind('\t');
        ASSERT_NE(std::string::npos, tab) << lines[i];
        ASSERT_TRUE(isLine(lines[i], "I", lines[i].substr(tab + 1)));
        std::smatch m;
        std::string body = lines[i].substr(tab + 1);
        ASSERT_TRUE(std::regex_match(body, m, text)) << body;
        int w = std::stoi(m[1]);
        // A missing map entry reads as 0, the first number of each writer.
        EXPECT_EQ(nextOf[w], std::stoi(m[2])) << "lines of one thread out of order";
        nextOf[w] = std::stoi(m[2]) + 1;
        EXPECT_EQ(std::string(300, static_cast<char>('a' + w)), m[3].str());
        ++seen;
    }
    // 4 * 400 = 1600: none lost and none doubled, given the order check above.
    EXPECT_EQ(kThreads * kLines, seen);
    EXPECT_TRUE(isLine(lines.back(), "I", kClosed));
}

// Time in milliseconds for the fold clock; tests set it by hand, so a second passes exactly when
// they say so.
long long gFakeMs = 0;

// The texts of the lines, without level and time.
std::vector<std::string> texts(const std::vector<std::string>& lines)
{
    std::vector<std::string> out;
    // A line without a tab is kept whole, since npos + 1 wraps to 0.
    for (const std::string& line : lines)
        out.push_back(line.substr(line.rfind('\t') + 1));
    return out;
}

TEST_F(LogFixture, LinesOfOneKindAreWrittenOnceASecondAndCountedAfterIt)
{
    Log* log = Log::GetInstance();
    gFakeMs = 0;
    log->setFoldClock([] { return gFakeMs; });
    ASSERT_TRUE(open());
    // The first line opens the second of its kind at 0 and is written; the 9 others and the 5 at
    // 500 are counted: 14.
    for (int i = 0; i < 10; ++i)
        log->error_folded("seq %d", i);
    gFakeMs = 500;
    for (int i = 10; i < 15; ++i)
        log->error_folded("seq %d", i);
    gFakeMs = 600;
    // Starts its own second at 600, so its count is due from 1600 on.
    log->error_folded("other %d", 1);  // another kind: a line of its own
    log->error_folded("other %d", 2);
    gFakeMs = 999;
    log->info_out("plain %d", 1);  // within the second: nothing counted out yet
    gFakeMs = 1000;
    // The second begun at 0 is over: the count of 14 comes out first, then this line is written
    // and opens the next second.
    log->error_folded("seq %d", 99);
    gFakeMs = 1700;
    // A call of another kind is enough to bring out counts that are due: "other" from 600 is past
    // 1600, "seq" from 1000 is not yet at 2000, so seq 100 stays counted until the close.
    log->info_out("plain %d", 2);
    log->error_folded("seq %d", 100);
    EXPECT_TRUE(log->closeLogFile());

    const std::vector<std::string> expected = {kStarted,
                                               "seq 0",
                                               "other 1",
                                               "plain 1",
                                               "... and 14 more like it: seq 0",
                                               "seq 99",
                                               "... and 1 more like it: other 1",
                                               "plain 2",
                                               "... and 1 more like it: seq 99",  // counted out at close
                                               kClosed};
    EXPECT_EQ(expected, texts(lines())) << contents();
    std::vector<std::string> all = lines();
    // A count line keeps the level of the lines it stands for and quotes the first of them.
    EXPECT_TRUE(isLine(all[4], "E", "... and 14 more like it: seq 0"));
}

// Keys tell lines of one format apart; past the table of kinds, the further
// keys of a format share one kind, so no number of keys floods the file.
TEST_F(LogFixture, KeysOfOneFormatAreKindsOfTheirOwnUpToTheTable)
{
    Log* log = Log::GetInstance();
    gFakeMs = 0;
    log->setFoldClock([] { return gFakeMs; });
    ASSERT_TRUE(open());
    for (int key : {1, 1, 1, 2, 2})
        log->error_folded_by(key, "drop %d", key);
    gFakeMs = 1000;
    log->info_out("later");
    const std::vector<std::string> two = {
        kStarted, "drop 1", "drop 2", "... and 2 more like it: drop 1", "... and 1 more like it: drop 2", "later"};
    EXPECT_EQ(two, texts(lines()));

    // The clock stands still here, so the repeat of a key can be counted but not written.
    for (int key = 0; key < 200; ++key)
        for (int twice = 0; twice < 2; ++twice)
            log->error_folded_by(key, "drop %d", key);
    EXPECT_TRUE(log->closeLogFile());
    long long total = 0;
    int written = 0;
    for (const std::string& text : texts(lines())) {
        if (text.rfind("... and ", 0) == 0)
            total += std::stoll(text.substr(8));
        else if (text.rfind("drop ", 0) == 0)
            ++written;
    }
    EXPECT_EQ(5 + 400, total + written);  // every line given, written or counted
    // Two lines from the first part, up to 64 kinds with a slot, and one for the shared kind: 67
    // at most.
    EXPECT_LE(written, 2 + 64 + 1) << "the keys past the table share one kind";
}

TEST_F(LogFixture, TheFileIsCappedAndItsEarlierPartKeptInOneRotatedFile)
{
    Log* log = Log::GetInstance();
    // Small enough for 2000 lines to pass the cap many times, so earlier rotated files are
    // replaced too.
    log->setMaxFileBytes(4096);
    ASSERT_TRUE(open());
    const std::string rotated = logPath + ".1";
    for (int i = 0; i < 2000; ++i)
        log->info_out("line %04d %s", i, std::string(60, 'x').c_str());
    // The numbered lines are equally long thanks to %04d; a file may pass the cap by its last
    // line, hence 4096 + line.
    const size_t line = lines().back().size() + 1;
    EXPECT_LE(testsupport::readFile(logPath).size(), 4096 + line);
    EXPECT_LE(testsupport::readFile(rotated).size(), 4096 + line);
    EXPECT_NE(std::string::npos, contents().find("line 1999 "));
    EXPECT_NE(std::string::npos, contents().find("the log reached its cap: the lines before are in " + rotated));
    EXPECT_FALSE(fs::exists(logPath + ".2"));
    // The rotated file holds the lines just before the current file's.
    const std::vector<std::string> before = testsupport::splitLines(testsupport::readFile(rotated));
    const std::vector<std::string> now = lines();
    ASSERT_FALSE(before.empty());
    ASSERT_GE(now.size(), 2u);
    // Takes the four digits after "line ". The current file begins with the notice of the cap, so
    // now[1] is its first numbered line.
    const int last = std::stoi(before.back().substr(before.back().find("line ") + 5, 4));
    const int next = std::stoi(now[1].substr(now[1].find("line ") + 5, 4));
    EXPECT_EQ(last + 1, next);
    // A new run starts without the old run's rotated part.
    ASSERT_TRUE(open());
    EXPECT_FALSE(fs::exists(rotated));
}

// Part of the C++ ABI; with null it runs the registered destructors of statics and exit handlers,
// without ending the process.
extern "C" void __cxa_finalize(void* dso);

namespace {

std::atomic<long> gWorkerLines{0};

// Has no end, so its thread is detached. The count is stored after the line is logged: a count of
// n means n lines were handed to the log.
void logForEver()
{
    for (long n = 0;; ++n) {
        Log::GetInstance()->info_out("worker %ld", n);
        gWorkerLines.store(n + 1);
    }
}

void waitForWorkerLines(long count)
{
    while (gWorkerLines.load() < count)
        sched_yield();
}

}  // namespace

// Threads still running at exit (downloads, loaders, the network) log while the
// statics are destroyed, and after: the log and the trace stay whole for them, the
// file keeps every line given before the exit and takes none after it.
TEST_F(LogFixture, LinesLoggedWhileAndAfterTheProgramExitsAreSafe)
{
    // Run in a fresh process, the only one its statics' destructors run in.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child folds one line twice, waits for 100 worker lines, runs the statics' destructors by
    // hand and goes on logging from both threads. Exit code 2 tells of a failed open; _exit leaves
    // without running the exit handlers again.
    EXPECT_EXIT(
        {
            alarm(120);  // a wait that never ends fails the child
            Log* log = Log::GetInstance();
            log->setMaxFileBytes(size_t{1} << 30);  // the worker's lines in one file
            log->setFoldClock([] { return 0LL; });  // one second for the whole run
            if (!open())
                _exit(2);
            log->error_folded("exit fold %d", 1);
            log->error_folded("exit fold %d", 2);  // counted
            std::thread(logForEver).detach();
            waitForWorkerLines(100);
            log->info_out("main before exit");

            testsupport::armMutexLifetimeCheck();
            __cxa_finalize(nullptr);                      // what exit runs before the process ends
            waitForWorkerLines(gWorkerLines.load() + 2);  // a line begun after it
            log->info_out("main after exit");
            log->error_folded("exit fold %d", 3);
            log->write_logfile("I", "written after exit");
            Misc::trace("traced after exit");
            Misc::error("error traced after exit");
            log->flushLog();
            log->closeLogFile();
            _exit(0);
        },
        ::testing::ExitedWithCode(0), "");

    const std::vector<std::string> all = lines();
    ASSERT_GE(all.size(), 3u) << contents();
    EXPECT_TRUE(isLine(all.front(), "I", kStarted));
    // Counted out as the file was closed at exit, without the closing line.
    EXPECT_TRUE(isLine(all.back(), "E", "... and 1 more like it: exit fold 1"));
    EXPECT_EQ('\n', contents().back());
    // The worker's lines must count up from 0 without a gap, while the loop accepts the main
    // thread's two lines anywhere between them.
    long next = 0;
    bool folded = false, beforeExit = false;
    for (size_t i = 1; i + 1 < all.size(); ++i) {
        const std::string text = all[i].substr(all[i].rfind('\t') + 1);
        if (text == "exit fold 1") {
            folded = true;
            EXPECT_TRUE(isLine(all[i], "E", text));
        } else if (text == "main before exit") {
            beforeExit = true;
            EXPECT_TRUE(isLine(all[i], "I", text));
        } else {
            // Every line of the worker up to the close, in order, none lost.
            ASSERT_TRUE(isLine(all[i], "I", "worker " + std::to_string(next))) << "line " << i;
            ++next;
        }
    }
    EXPECT_TRUE(folded);
    EXPECT_TRUE(beforeExit);
    EXPECT_GE(next, 100);
}

TEST(AndroidErrorLog, TextIsNotAFormatAndCarriesTheTime)
{
    // The % signs and the %n must come out as given. With no tag named, kAndroidTag stands in
    // front.
    testing::internal::CaptureStderr();
    Log::PrintAndroidErrorLog("jni %s %n failed", "MyTag", 5);
    Log::PrintAndroidErrorLog("no tag %d");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, testing::ContainsRegex(R"(MyTag: jni %s %n failed ; time: [0-9]+)"));
    EXPECT_THAT(err, testing::ContainsRegex(std::string(Log::kAndroidTag) + R"(: no tag %d ; time: [0-9]+)"));
}
