/*
 * Exercises directory walking, clearing, deleting and copying, and the parsing of file lists, on
 * real trees built in fresh directories, then compares counts, reported paths and what is on disk.
 * Recorder and Reporter are the callbacks handed to the walk and the copies: their return values
 * steer the operation and their vectors keep what it reported. The later tests copy on a second
 * thread that is held inside its first copyFile, so that a stop request or the program's exit
 * falls in the middle of a copy. Whether a copy runs is asked without naming one, so that state is
 * shared by the process.
 */
#include <algorithm>
#include <atomic>
#include <sched.h>
#include <set>
#include <thread>
#include <unistd.h>

#include "LogTestSupport.h"
#include "common/MutexLifetimeCheck.h"
#include "common/util/Misc.h"
#include "common/util/tthread.h"

using testsupport::freshDir;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

// Keeps the entries in the order the walk reports them, which the parent-before-child checks rely
// on.
struct Recorder : Misc::TreeWalker {
    bool operator()(bool isDirectory, const char* path) override
    {
        seen.emplace_back(isDirectory, path);
        // The entry is stored before the test, so the one that reaches the limit is still
        // recorded. With stopAfter 1 the first call makes the size 1, 1 < 1 is false, and the walk
        // ends with one entry. The default of 1000 is far above the size of these trees.
        return seen.size() < stopAfter;
    }
    std::vector<std::pair<bool, std::string>> seen;
    size_t stopAfter = 1000;
};

// Stands between a copy and the test: filter returning true leaves a file out, and the call
// operator receives the outcome of a file that was tried.
struct Reporter : Misc::TreeMoveReporter {
    // The search covers the whole path, so a test directory with "skip" in its own name would have
    // all its files filtered out.
    bool filter(const char* path) override { return std::string(path).find("skip") != std::string::npos; }
    void operator()(const char* path, bool ok) override { reports.emplace_back(path, ok); }
    std::vector<std::pair<std::string, bool>> reports;
};

// src/a.txt, src/d1/b.txt, src/d1/d2/c.txt
std::string makeTree(const std::string& root)
{
    // May be called again for the same root once src has been cleared, to fill it anew. The checks
    // are EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
    std::string src = root + "/src";
    EXPECT_TRUE(Misc::createDirectories((src + "/d1/d2").c_str()));
    writeFile(src + "/a.txt", "A");
    writeFile(src + "/d1/b.txt", "B");
    writeFile(src + "/d1/d2/c.txt", "C");
    return src;
}

// Turns a walk into a set so that comparisons do not depend on the order in which the system lists
// a directory. The prefix keeps the kind in the comparison: a directory d1 becomes "D .../d1", a
// file "F .../a.txt".
std::set<std::string> pathsOf(const std::vector<std::pair<bool, std::string>>& seen)
{
    std::set<std::string> s;
    for (auto& e : seen)
        s.insert((e.first ? "D " : "F ") + e.second);
    return s;
}

}  // namespace

TEST(TreeWalk, ReportsDirectoriesAndFilesAndSkipsLinks)
{
    std::string root = freshDir("w");
    std::string src = makeTree(root);
    // The link points at the parent of src, so a walk that followed it would come back into src
    // again and again. It is also absent from the expected set, so links are not even reported.
    ASSERT_EQ(0, symlink((root).c_str(), (src + "/loop").c_str()));
    Recorder r;
    Misc::treeWalk(src.c_str(), r);
    EXPECT_EQ((std::set<std::string>{"F " + src + "/a.txt", "D " + src + "/d1", "F " + src + "/d1/b.txt",
                                     "D " + src + "/d1/d2", "F " + src + "/d1/d2/c.txt"}),
              pathsOf(r.seen));
    // A directory is reported before anything inside it.
    auto at = [&](const std::string& p) {
        // Gives the position in the report order, or the size of the list when the path is absent.
        // The set comparison above has already shown that these paths are present.
        return std::find_if(r.seen.begin(), r.seen.end(), [&](auto& e) { return e.second == p; }) - r.seen.begin();
    };
    EXPECT_LT(at(src + "/d1"), at(src + "/d1/b.txt"));
    EXPECT_LT(at(src + "/d1/d2"), at(src + "/d1/d2/c.txt"));

    Recorder first;
    first.stopAfter = 1;
    // The trailing slash checks that joining names to the start path does not produce a double
    // separator.
    Misc::treeWalk((src + "/").c_str(), first);
    ASSERT_EQ(1u, first.seen.size()) << "false stops the whole walk";
    EXPECT_EQ(std::string::npos, first.seen[0].second.find("//"));

    Recorder none;
    // A start path that does not exist is no error for the walk; the callback is simply not
    // called.
    Misc::treeWalk((root + "/missing").c_str(), none);
    EXPECT_TRUE(none.seen.empty());
}

TEST(TreeWalk, ClearKeepsTheDirectoryDeleteRemovesIt)
{
    std::string root = freshDir("c");
    std::string src = makeTree(root);
    EXPECT_TRUE(Misc::clearDirectory(src.c_str()));
    EXPECT_TRUE(Misc::isDirectory(src.c_str()));
    Recorder r;
    Misc::treeWalk(src.c_str(), r);
    EXPECT_TRUE(r.seen.empty());

    // Refills the emptied directory, so that deletion has to deal with nested content. Afterwards
    // src is gone, and both operations answer false for a missing directory.
    makeTree(root);
    EXPECT_TRUE(Misc::deleteDirectory(src.c_str()));
    EXPECT_FALSE(Misc::isDirectory(src.c_str()));
    EXPECT_FALSE(Misc::clearDirectory(src.c_str()));
    EXPECT_FALSE(Misc::deleteDirectory(src.c_str()));
}

TEST(TreeMove, CopiesEveryFileAndCountsDirectoryCreations)
{
    std::string root = freshDir("m");
    std::string src = makeTree(root);
    writeFile(src + "/skip.txt", "S");
    std::string dst = root + "/out";
    Reporter rep;
    // With the source itself as the base, src/d1/b.txt arrives as out/d1/b.txt. Refusing to
    // overwrite has no effect on this first run, because out does not exist yet.
    Misc::OpResult r = Misc::treeMove(src.c_str(), dst.c_str(), src.c_str(), false, &rep);
    // out created (1), d1 and d1/d2 created (2), three files copied (3); skip.txt filtered.
    EXPECT_EQ(6, r.m_attemptedCount);
    EXPECT_EQ(6, r.m_succeededCount);
    EXPECT_EQ(0, r.m_failedCount);
    EXPECT_TRUE(static_cast<bool>(r));
    EXPECT_EQ("A", readFile(dst + "/a.txt"));
    EXPECT_EQ("B", readFile(dst + "/d1/b.txt"));
    EXPECT_EQ("C", readFile(dst + "/d1/d2/c.txt"));
    EXPECT_FALSE(Misc::isFile((dst + "/skip.txt").c_str()));
    EXPECT_EQ("A", readFile(src + "/a.txt")) << "the source stays";
    // Directory creations count as attempts but are not reported, so six attempts give three
    // reports. A set is used because the order follows the directory listing.
    std::set<std::string> reported;
    for (auto& [path, ok] : rep.reports) {
        EXPECT_TRUE(ok);
        reported.insert(path);
    }
    EXPECT_EQ((std::set<std::string>{dst + "/a.txt", dst + "/d1/b.txt", dst + "/d1/d2/c.txt"}), reported)
        << "the tree copy reports target paths";

    // Again without overwrite: every copy fails (the filter is the
    // reporter's, so skip.txt is tried this time), nothing is created.
    Misc::OpResult again = Misc::treeMove(src.c_str(), dst.c_str(), src.c_str(), false, nullptr);
    // The three files copied before are in the way and fail. skip.txt was left out of the first
    // run, so nothing blocks it and it is the one success: 3 + 1 = 4. Directories that already
    // exist add no attempt.
    EXPECT_EQ(4, again.m_attemptedCount);
    EXPECT_EQ(3, again.m_failedCount);
    EXPECT_EQ(1, again.m_succeededCount);
    EXPECT_FALSE(static_cast<bool>(again));
    EXPECT_FALSE(Misc::isTreeMoving());
}

TEST(TreeMove, RelativeSourceWithoutBase)
{
    std::string root = freshDir("m");
    makeTree(root);
    char old[4096];
    ASSERT_NE(nullptr, getcwd(old, sizeof old));
    ASSERT_EQ(0, chdir(root.c_str()));
    Misc::OpResult r = Misc::treeMove("src", "copy", nullptr, true, nullptr);
    // The working directory belongs to the whole process, so it is put back before the results are
    // checked; a failed check then cannot leave later tests in the wrong place.
    ASSERT_EQ(0, chdir(old));
    EXPECT_TRUE(static_cast<bool>(r));
    EXPECT_EQ("C", readFile(root + "/copy/d1/d2/c.txt"));
}

TEST(TreeMove, NothingToCopyOrNowhereToCopyTo)
{
    std::string root = freshDir("m");
    // A missing source is found before the destination is created, so out does not appear and all
    // counts stay 0. The result is still false, since nothing succeeded.
    Misc::OpResult none = Misc::treeMove((root + "/missing").c_str(), (root + "/out").c_str(), nullptr, true, nullptr);
    EXPECT_EQ(0, none.m_attemptedCount);
    EXPECT_EQ(0, none.m_succeededCount);
    EXPECT_EQ(0, none.m_failedCount);
    EXPECT_FALSE(static_cast<bool>(none));
    EXPECT_FALSE(Misc::isDirectory((root + "/out").c_str()));

    std::string src = makeTree(root);
    writeFile(root + "/file", "f");
    // A regular file stands where a parent directory is needed, so creating out fails. That one
    // failure ends the copy: none of the three source files is attempted.
    Misc::OpResult blocked = Misc::treeMove(src.c_str(), (root + "/file/out").c_str(), nullptr, true, nullptr);
    EXPECT_EQ(1, blocked.m_attemptedCount);
    EXPECT_EQ(1, blocked.m_failedCount);
    EXPECT_EQ(0, blocked.m_succeededCount);
}

TEST(FileList, ParsesHeaderAndPaths)
{
    struct Case {
        const char* name;
        std::string text;
        int32_t count;
        int64_t size;
        std::vector<std::string> files;
    };
    // A header is a line with two numbers split by a comma or blanks; lines before it are skipped,
    // and a count of 0 keeps the search going. After it, non-empty lines are paths, however many
    // the count promised. Leading blanks and the carriage return are dropped, but a trailing blank
    // stays in the name, as in "z/w.bin ". The size is read as unsigned 32 bits, so -1 becomes
    // 4294967295.
    const Case cases[] = {
        {"plain", "2, 300\na/b.png\nc.txt\n", 2, 300, {"a/b.png", "c.txt"}},
        {"one-piece header skipped", "junk\n3,10\nx\n", 3, 10, {"x"}},
        {"zero count: next line is a header again", "0 5\n1 7\ny\n", 1, 7, {"y"}},
        {"blanks, tabs, crlf", "\r\n  1,2\r\n\t z/w.bin \r\n\r\n", 1, 2, {"z/w.bin "}},
        {"size in 32 bits", "1, -1\nq\n", 1, 4294967295LL, {"q"}},
        {"count not enforced", "1, 1\na\nb\nc", 1, 1, {"a", "b", "c"}},
        {"ends at a zero byte", std::string("1,1\na\0b\n", 8), 1, 1, {"a"}},
        {"no header at all", "just\nwords\n", 0, 0, {}},
        {"huge count", "2147483647, 1\na\n", 2147483647, 1, {"a"}},
    };
    for (const Case& c : cases) {
        Misc::FileList list;
        // An old entry shows that parsing replaces the list's content instead of adding to it,
        // even when no header is found.
        list.m_files = {"stale"};
        std::vector<char> bytes(c.text.begin(), c.text.end());
        EXPECT_TRUE(Misc::readFileListFileFromMemory(bytes, &list)) << c.name;
        EXPECT_EQ(c.count, list.m_fileCount) << c.name;
        EXPECT_EQ(c.size, list.m_totalSize) << c.name;
        EXPECT_EQ(c.files, list.m_files) << c.name;
    }
    Misc::FileList list;
    EXPECT_FALSE(Misc::readFileListFileFromMemory({}, &list));
    // The bytes are not empty here, so the refusal comes from the null target alone.
    EXPECT_FALSE(Misc::readFileListFileFromMemory({'1'}, nullptr));

    std::string dir = freshDir("l");
    EXPECT_FALSE(Misc::readFileListFile((dir + "/missing").c_str(), &list));
    EXPECT_FALSE(Misc::readFileListFile(dir.c_str(), &list));
    EXPECT_FALSE(Misc::readFileListFile("", &list));
    EXPECT_FALSE(Misc::readFileListFile(nullptr, &list));
    writeFile(dir + "/list.txt", "1, 9\nf.txt\n");
    EXPECT_TRUE(Misc::readFileListFile((dir + "/list.txt").c_str(), &list));
    EXPECT_EQ((std::vector<std::string>{"f.txt"}), list.m_files);
}

TEST(FileList, CopiesListedPathsIntoTheSubFolder)
{
    std::string root = freshDir("l");
    std::string src = makeTree(root);
    Misc::FileList list;
    list.m_files = {"a.txt", "d1/d2/c.txt", "missing.txt"};
    Reporter rep;
    std::string dst = root + "/res";
    Misc::OpResult r = Misc::treeMoveWithList(list, src.c_str(), dst.c_str(), "sub", true, &rep);
    // res created (1), a.txt (1), res/sub/d1/d2 created (1), c.txt (1), missing.txt failed (1);
    // sub itself is created with a.txt's folder (1).
    EXPECT_EQ("A", readFile(dst + "/sub/a.txt"));
    EXPECT_EQ("C", readFile(dst + "/sub/d1/d2/c.txt"));
    EXPECT_EQ(6, r.m_attemptedCount);
    EXPECT_EQ(5, r.m_succeededCount);
    EXPECT_EQ(1, r.m_failedCount);
    // There is one report per listed path, in list order and including the failed one, so the
    // entries can be checked by index. The three folder creations are counted but not reported.
    ASSERT_EQ(3u, rep.reports.size());
    EXPECT_EQ(std::make_pair(src + "/a.txt", true), rep.reports[0]) << "the list copy reports source paths";
    EXPECT_EQ(std::make_pair(src + "/missing.txt", false), rep.reports[2]);
}

TEST(FileList, EntriesLeadingOutOfTheDestinationAreRefused)
{
    std::string root = freshDir("l");
    std::string src = makeTree(root);
    writeFile(root + "/secret.txt", "outside");
    std::string dst = root + "/res";
    // The destination exists beforehand, so its creation adds nothing and the six attempts are
    // exactly the six entries.
    ASSERT_TRUE(Misc::createDirectories((dst + "/in").c_str()));
    std::string elsewhere = root + "/elsewhere";
    ASSERT_TRUE(Misc::createDirectories(elsewhere.c_str()));
    // The entry in/link/x.txt has no ".." and looks harmless as text; it leaves the destination
    // only through this link, so the directories on disk have to be looked at as well.
    ASSERT_EQ(0, symlink(elsewhere.c_str(), (dst + "/in/link").c_str()));
    // Also make the linked target exist in the source, so only the check stops it.
    ASSERT_TRUE(Misc::createDirectories((src + "/in/link").c_str()));
    writeFile(src + "/in/link/x.txt", "x");

    Misc::FileList list;
    // The first five must be refused: a climb, an absolute path, a climb after a descent, a
    // backslash used as separator, and the link. The plain a.txt comes last to show that refusals
    // do not end the copy.
    list.m_files = {"../secret.txt",  "/etc/hostname", "d1/../../secret.txt",
                    "..\\secret.txt", "in/link/x.txt", "a.txt"};
    Reporter rep;
    Misc::OpResult r = Misc::treeMoveWithList(list, src.c_str(), dst.c_str(), nullptr, true, &rep);
    EXPECT_EQ(6, r.m_attemptedCount);
    EXPECT_EQ(5, r.m_failedCount);
    EXPECT_EQ(1, r.m_succeededCount);
    EXPECT_EQ("A", readFile(dst + "/a.txt"));
    EXPECT_FALSE(Misc::isFile((root + "/secret.txt.copy").c_str()));
    EXPECT_EQ("outside", readFile(root + "/secret.txt"));
    EXPECT_FALSE(Misc::isFile((elsewhere + "/x.txt").c_str())) << "nothing written through the link";
    Recorder outside;
    Misc::treeWalk(elsewhere.c_str(), outside);
    EXPECT_TRUE(outside.seen.empty());
    ASSERT_EQ(6u, rep.reports.size());
    for (size_t i = 0; i < 5; ++i)
        EXPECT_FALSE(rep.reports[i].second) << rep.reports[i].first;

    // A list file naming such paths behaves the same.
    writeFile(root + "/list.txt", "2, 0\n../x\n/abs/y\n");
    Misc::OpResult fromFile =
        Misc::treeMoveWithList((root + "/list.txt").c_str(), src.c_str(), dst.c_str(), nullptr, true, nullptr);
    // Reading the list file is an attempt of its own: 1 success for it plus 2 refused entries
    // makes 3.
    EXPECT_EQ(3, fromFile.m_attemptedCount);
    EXPECT_EQ(1, fromFile.m_succeededCount) << "reading the list";
    EXPECT_EQ(2, fromFile.m_failedCount);
    EXPECT_FALSE(Misc::isFile((root + "/x").c_str()));
}

TEST(FileList, SafePathRule)
{
    // Dots matter only when ".." is a whole component, so "a/..b" and "x.." pass, as does a single
    // ".".
    for (const char* ok : {"a", "a/b.txt", "a/..b", "..a/b", "a/./b", "x..", "a\\b"})
        EXPECT_TRUE(Misc::isSafeListPath(ok)) << ok;
    // A ".." component is refused even where the path would stay inside, as in "a/../b".
    // Backslashes separate components just as slashes do, and a leading one makes the path
    // absolute.
    for (const char* bad : {"", "..", "../x", "a/..", "a/../b", "/x", "\\x", "a\\..\\b", "..\\x"})
        EXPECT_FALSE(Misc::isSafeListPath(bad)) << bad;
    // A NUL would cut the name short where the system reads it.
    EXPECT_FALSE(Misc::isSafeListPath(std::string("a.txt\0/../../x", 14)));
}

TEST(FileList, MissingListFileCountsOneFailedAttempt)
{
    std::string root = freshDir("l");
    std::string dst = root + "/res";
    // Made beforehand so that the single attempt counted can only be the reading of the list.
    ASSERT_TRUE(Misc::createDirectory(dst.c_str()));
    Misc::OpResult r =
        Misc::treeMoveWithList((root + "/none.txt").c_str(), root.c_str(), dst.c_str(), nullptr, true, nullptr);
    EXPECT_EQ(1, r.m_attemptedCount);
    EXPECT_EQ(1, r.m_failedCount);
    EXPECT_FALSE(static_cast<bool>(r));

    // A destination root that cannot be created ends the copy.
    writeFile(root + "/file", "f");
    Misc::FileList list;
    list.m_files = {"a"};
    Misc::OpResult blocked =
        Misc::treeMoveWithList(list, root.c_str(), (root + "/file/x").c_str(), nullptr, true, nullptr);
    // The listed "a" does not exist either, so going on would have counted a second failure; 1
    // shows that the copy ended at the root.
    EXPECT_EQ(1, blocked.m_attemptedCount);
    EXPECT_EQ(1, blocked.m_failedCount);
}

namespace {

// Blocks inside its first copy until the test has asked the copy to stop.
struct StoppingReporter : Misc::TreeMoveReporter {
    bool copyFile(const char* src, const char* dst, bool overwrite) override
    {
        {
            // The lock is released before the real copy below. Both threads wait on the same
            // condition variable, the test for copies and the worker for stopAsked, and each
            // rechecks its own condition in a loop. Once stopAsked is set it stays set, so an
            // unwanted second copy would be counted instead of hanging.
            tthread::lock_guard<tthread::mutex> g(m);
            ++copies;
            cv.notify_all();
            while (!stopAsked)
                cv.wait(m);
        }
        return Misc::TreeMoveReporter::copyFile(src, dst, overwrite);
    }
    void operator()(const char*, bool) override {}

    tthread::mutex m;
    tthread::condition_variable cv;
    int copies = 0;
    bool stopAsked = false;
};

// Carries the arguments to the worker and the result back. It must outlive the thread, and result
// may be read only after the join. The reporter is borrowed, not owned.
struct CopyJob {
    Misc::FileList list;
    std::string src, dst;
    StoppingReporter* reporter;
    Misc::OpResult result;
};

void runCopy(void* p)
{
    CopyJob* job = static_cast<CopyJob*>(p);
    job->result = Misc::treeMoveWithList(job->list, job->src.c_str(), job->dst.c_str(), nullptr, true, job->reporter);
}

}  // namespace

TEST(FileList, StopFromAnotherThreadLetsTheCurrentFileFinish)
{
    std::string root = freshDir("s");
    std::string src = makeTree(root);
    StoppingReporter rep;
    CopyJob job{{}, src, root + "/res", &rep, {}};
    job.list.m_files = {"a.txt", "d1/b.txt", "d1/d2/c.txt"};
    // With the destination root in place, the copy's first counted attempt is a.txt.
    ASSERT_TRUE(Misc::createDirectory(job.dst.c_str()));
    EXPECT_FALSE(Misc::terminateTreeMoving()) << "nothing running";

    tthread::thread worker(runCopy, &job);
    {
        // Waits until the worker is inside its first copyFile; before that, the copy might not
        // have begun and the checks below would depend on timing.
        tthread::lock_guard<tthread::mutex> g(rep.m);
        while (rep.copies == 0)
            rep.cv.wait(rep.m);
    }
    EXPECT_TRUE(Misc::isTreeMoving());
    // The stop has to be requested while the worker is still held. Were it let go first, it could
    // start on d1/b.txt before the request arrived.
    EXPECT_TRUE(Misc::terminateTreeMoving());
    // False here although the worker is still inside a copy: the answer turns false with the
    // request, so it does not tell that the thread has finished. Only the join does.
    EXPECT_FALSE(Misc::isTreeMoving()) << "stop requested";
    EXPECT_FALSE(Misc::terminateTreeMoving()) << "asked once";
    {
        tthread::lock_guard<tthread::mutex> g(rep.m);
        rep.stopAsked = true;
        rep.cv.notify_all();
    }
    worker.join();

    // a.txt was completed despite the request, while d1/b.txt was not begun, so not even its
    // folder d1 exists. Reading copies without the lock is fine after the join.
    EXPECT_EQ(1, rep.copies);
    EXPECT_EQ(1, job.result.m_attemptedCount);
    EXPECT_EQ(1, job.result.m_succeededCount);
    EXPECT_EQ("A", readFile(job.dst + "/a.txt"));
    EXPECT_FALSE(Misc::isDirectory((job.dst + "/d1").c_str()));
    EXPECT_FALSE(Misc::isTreeMoving());
    EXPECT_FALSE(Misc::terminateTreeMoving());
}

// Declared by hand to call the C++ runtime's own exit step. With a null argument it runs the
// registered static destructors and then returns, so the process lives on and the copy can
// continue after them.
extern "C" void __cxa_finalize(void* dso);

namespace {

// Holds the first copy until the program has begun to exit.
struct HeldAtExitReporter : Misc::TreeMoveReporter {
    bool copyFile(const char* src, const char* dst, bool overwrite) override
    {
        // fetch_add returns the old value, so only the first copy sees 0 and waits; the second and
        // third see 1 and 2 and go straight on.
        if (copies.fetch_add(1) == 0)
            while (!exited.load())
                sched_yield();
        return Misc::TreeMoveReporter::copyFile(src, dst, overwrite);
    }
    void operator()(const char*, bool) override {}

    std::atomic<int> copies{0};
    std::atomic<bool> exited{false};
};

// Copies a tree on a worker whose first copy is held until exit has begun;
// ends the process with 0 when the copy and the state it leaves are whole.
[[noreturn]] void copyThroughTheExit()
{
    alarm(120);  // a wait that never ends fails the process
    const std::string root = freshDir("exiting");
    const std::string src = makeTree(root), dst = root + "/res";
    Misc::FileList list;
    list.m_files = {"a.txt", "d1/b.txt", "d1/d2/c.txt"};
    HeldAtExitReporter reporter;
    Misc::OpResult result;
    // The lambda refers to locals of this function, which stay alive because the function joins
    // the worker and never returns. Being locals, they also survive the destruction of the
    // statics.
    std::thread worker(
        [&] { result = Misc::treeMoveWithList(list, src.c_str(), dst.c_str(), nullptr, true, &reporter); });
    while (reporter.copies.load() == 0)
        sched_yield();
    testsupport::armMutexLifetimeCheck();
    __cxa_finalize(nullptr);  // what exit runs before the process ends
    // Set only after the destructors have run, so the rest of the first copy, the two other files
    // and the closing of the copy state all happen with the statics already destroyed.
    reporter.exited.store(true);
    worker.join();
    const bool copied = static_cast<bool>(result) && readFile(dst + "/a.txt") == "A" &&
                        readFile(dst + "/d1/b.txt") == "B" && readFile(dst + "/d1/d2/c.txt") == "C";
    // _exit ends the process without running exit handlers a second time. Code 3 tells a failed
    // check from the expected 0.
    _exit(copied && !Misc::isTreeMoving() && !Misc::terminateTreeMoving() ? 0 : 3);
}

}  // namespace

// The updater's copy thread may still be copying while the statics are
// destroyed at exit: the copy state's lock stays whole for it.
TEST(FileList, ACopyRunningWhileTheProgramExitsGoesOnSafely)
{
    // Run in a fresh process, the only one its statics' destructors run in.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(copyThroughTheExit(), ::testing::ExitedWithCode(0), "");
}

// Addition works field by field. A result is true when something succeeded and nothing failed: 2
// of 2 is true, 2 of 3 with one failure is false, and so is a fresh result with no attempts.
TEST(OpResult, SumsAndTruth)
{
    Misc::OpResult a, b;
    a.m_succeededCount = a.m_attemptedCount = 2;
    b.m_failedCount = b.m_attemptedCount = 1;
    Misc::OpResult s = a + b;
    EXPECT_EQ(1, s.m_failedCount);
    EXPECT_EQ(2, s.m_succeededCount);
    EXPECT_EQ(3, s.m_attemptedCount);
    EXPECT_TRUE(static_cast<bool>(a));
    EXPECT_FALSE(static_cast<bool>(s));
    EXPECT_FALSE(static_cast<bool>(Misc::OpResult()));
}
