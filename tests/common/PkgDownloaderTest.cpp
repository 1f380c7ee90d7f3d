// File downloads and the package downloader against the loopback HTTP server.
#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "common/LogTestSupport.h"
#include "common/net/PkgDownloader.h"
#include "common/util/Misc.h"
#include "engine/FileUtils.h"
#include "netsupport/ChildProcess.h"

using netsupport::pumpUntil;

namespace {

// Downloads files with net::PkgDownloader from a local HTTP server and checks what ends up on
// disk, which requests were made and which callbacks ran. The URL prefix picks the server's
// behaviour: /files/ serves normally, /drop/ loses the connection, /hold/ withholds the answer
// until /release, and /norange/ ignores ranges. Served files go into www, local ones into the
// working directory. After starting a download a test must keep calling tick, which delivers the
// finish callback on the calling thread, while progress arrives from a worker thread and therefore
// needs the lock.
std::string pattern(size_t n)
{
    std::string s(n, '\0');
    // The i / 251 term shifts the letters at each multiple of 251, so the text repeats after 3263
    // bytes instead of 26 and a lost or doubled block shows up in a comparison. Index 1 gives 'h';
    // index 251 gives (1757 + 1) % 26 = 16, a 'q'. A shorter pattern is always a prefix of a
    // longer one.
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    return s;
}

std::string md5Of(const std::string& path)
{
    std::string out;
    Misc::md5(path.c_str(), out);
    return out;
}

// access follows symbolic links, so a link whose target is missing counts as absent.
bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

class PkgDownloaderTest : public ::testing::Test {
public:
    // Public because a test takes this member's address through the fixture's name, which C++
    // refuses a derived class for protected members.
    void onProgress(int percent)
    {
        std::lock_guard<std::mutex> lock(m_progressLock);
        progress.push_back(percent);
        // Sticky: a single report on the main thread keeps the flag set.
        progressOnMainThread = progressOnMainThread || std::this_thread::get_id() == mainThread;
    }
    // Takes no lock, since it runs inside tick on the thread that also reads finishes.
    void onFinish(bool ok)
    {
        finishes.push_back(ok);
        finishOnMainThread = std::this_thread::get_id() == mainThread;
    }

protected:
    void SetUp() override
    {
        mainThread = std::this_thread::get_id();
        www = testsupport::freshDir("www");
        work = testsupport::freshDir("work");
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
        oldDir = cwd;
        // The working directory belongs to the whole process, so the old one is saved first and
        // TearDown goes back to it.
        ASSERT_EQ(chdir(work.c_str()), 0);  // downloads land relative to the working directory
        ASSERT_TRUE(server.start(www));
        ASSERT_TRUE(downloader.setURL(server.url("/files/").c_str()));
    }
    void TearDown() override { ASSERT_EQ(chdir(oldDir.c_str()), 0); }

    void serve(const std::string& name, const std::string& data) const
    {
        std::string path = www + "/" + name;
        Misc::createDirectories(path.substr(0, path.rfind('/')).c_str());
        // The temporary stream closes at the end of the statement, so the data is on disk before a
        // request can ask for it.
        std::ofstream(path, std::ios::binary) << data;
    }
    static void writeLocal(const std::string& name, const std::string& data)
    {
        std::ofstream(name, std::ios::binary) << data;
    }
    static std::string readLocal(const std::string& name) { return testsupport::readFile(name); }

    // True means the call was accepted, not that a transfer runs: an existing target that is not
    // forced also gives true.
    bool download(const char* path, bool force = false)
    {
        return downloader.startDownloadFile(path, force, net::DownloadProgress(this, &PkgDownloaderTest::onProgress),
                                            net::DownloadFinish(this, &PkgDownloaderTest::onFinish));
    }
    // n counts the finishes since the start of the test, so waiting for a second download takes n
    // = 2.
    bool pumpFinished(size_t n = 1)
    {
        return pumpUntil([&] { downloader.tick(); }, [&] { return finishes.size() >= n; });
    }
    // For cases in which no finish callback is due, or in which the worker must be done as well.
    bool pumpIdle()
    {
        return pumpUntil([&] { downloader.tick(); }, [&] { return !downloader.isWorking(); });
    }
    // GET lines of the server's request log (HEAD requests left out).
    std::vector<std::string> gets() const
    {
        // rfind with position 0 matches only at the start of the line. A kept line reads "GET path
        // range", with "-" where no range was asked for.
        std::vector<std::string> out;
        for (const std::string& l : testsupport::splitLines(server.requestLog()))
            if (l.rfind("GET ", 0) == 0 && l.rfind("GET /_log", 0) != 0)
                out.push_back(l);
        return out;
    }

    std::string www, work, oldDir;
    netsupport::HttpServer server;
    net::PkgDownloader downloader;
    // Guards progress and progressOnMainThread, which the worker writes.
    std::mutex m_progressLock;
    std::vector<int> progress;
    std::vector<bool> finishes;
    std::thread::id mainThread;
    bool progressOnMainThread = false;
    bool finishOnMainThread = false;
};

TEST_F(PkgDownloaderTest, SetUrlAcceptsPlainHttpInAnyCase)
{
    EXPECT_TRUE(downloader.setURL("HTTP://127.0.0.1/Pkg/"));
    EXPECT_FALSE(downloader.setURL("https://127.0.0.1/"));
    EXPECT_FALSE(downloader.setURL("ftp://127.0.0.1/"));
    EXPECT_FALSE(downloader.setURL(nullptr));
}

TEST_F(PkgDownloaderTest, SingleDownloadReportsProgressAndMovesTheFileIntoPlace)
{
    const std::string data = pattern(3 * 1024 * 1024);
    serve("dir/big.bin", data);
    EXPECT_EQ(downloader.getURLFileSize("dir/big.bin"), static_cast<int>(data.size()));
    ASSERT_TRUE(download("dir/big.bin"));
    ASSERT_TRUE(pumpFinished());
    EXPECT_EQ(finishes, (std::vector<bool>{true}));
    EXPECT_TRUE(finishOnMainThread);
    EXPECT_EQ(readLocal("dir/big.bin"), data);
    // The bytes are collected under the ".temp" name, so the target's own name appears only once
    // the file is complete.
    EXPECT_FALSE(exists("dir/big.bin.temp"));
    std::lock_guard<std::mutex> lock(m_progressLock);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 100);
    for (size_t i = 1; i < progress.size(); ++i)
        EXPECT_LE(progress[i - 1], progress[i]);
    EXPECT_FALSE(progressOnMainThread);  // progress comes from the worker
}

// Every progress report of the transfer is passed on, also one that gives the
// percent of the one before; without an expected total nothing is reported.
TEST_F(PkgDownloaderTest, EveryProgressReportIsPassedOnAlsoOfTheSamePercent)
{
    const net::DownloadProgress report(this, &PkgDownloaderTest::onProgress);
    // 200 of 1000 bytes are already there, so the percent is (200 + downloaded) / 10 rounded down:
    // 0 gives 20, 300 gives 50, 301 gives 50 again and 800 gives 100.
    net::HttpDownloadRequest resumed(1000, 200, report, net::DownloadFinish());
    // curl's own total is passed as 0, so the percent has to come from the request's expected
    // size. Returning 0 tells curl to carry on; another value would abort the transfer.
    for (const curl_off_t downloaded : {0, 300, 300, 301, 800})
        EXPECT_EQ(0, net::HttpDownloadRequest::_getProgressValue(&resumed, 0, downloaded, 0, 0));
    net::HttpDownloadRequest unknown(0, 0, report, net::DownloadFinish());
    EXPECT_EQ(0, net::HttpDownloadRequest::_getProgressValue(&unknown, 0, 500, 0, 0));
    std::lock_guard<std::mutex> lock(m_progressLock);
    EXPECT_EQ((std::vector<int>{20, 50, 50, 50, 100}), progress);
}

TEST_F(PkgDownloaderTest, FailedDownloadLeavesNoHalfFileAndResumesWithARange)
{
    const std::string data = pattern(400000);
    serve("c.bin", data);
    // The first attempt loses the connection halfway.
    const eng::FileUtils* files = eng::FileUtils::getInstance();
    const unsigned long long before = files->filesVersion();
    ASSERT_TRUE(downloader.setURL(server.url("/drop/").c_str()));
    ASSERT_TRUE(download("c.bin"));
    ASSERT_TRUE(pumpFinished());
    EXPECT_EQ(finishes, (std::vector<bool>{false}));
    EXPECT_FALSE(exists("c.bin"));
    EXPECT_EQ(before, files->filesVersion()) << "no file arrived";
    ASSERT_TRUE(exists("c.bin.temp"));
    // What arrived must be an exact prefix, because the second attempt appends to it without
    // checking the earlier bytes against the server.
    const std::string half = readLocal("c.bin.temp");
    EXPECT_EQ(half, data.substr(0, half.size()));
    // Both bounds matter: an empty or a complete temp file would not lead to the range request
    // checked below.
    ASSERT_GT(half.size(), 0u);
    ASSERT_LT(half.size(), data.size());

    // The second asks only for the rest.
    ASSERT_TRUE(downloader.setURL(server.url("/files/").c_str()));
    ASSERT_TRUE(download("c.bin"));
    ASSERT_TRUE(pumpFinished(2));
    EXPECT_EQ(finishes, (std::vector<bool>{false, true}));
    EXPECT_EQ(readLocal("c.bin"), data);
    EXPECT_NE(before, files->filesVersion()) << "what was found missing is looked for again";
    EXPECT_FALSE(exists("c.bin.temp"));
    std::vector<std::string> g = gets();
    ASSERT_FALSE(g.empty());
    // The range starts at the first missing byte: with 1000 bytes on disk it would read
    // "bytes=1000-".
    EXPECT_EQ(g.back(), "GET /files/c.bin bytes=" + std::to_string(half.size()) + "-");
    std::lock_guard<std::mutex> lock(m_progressLock);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 100);
}

TEST_F(PkgDownloaderTest, ErrorStatusLeavesNoFile)
{
    ASSERT_TRUE(download("missing.bin"));
    ASSERT_TRUE(pumpFinished());
    EXPECT_EQ(finishes, (std::vector<bool>{false}));
    EXPECT_FALSE(exists("missing.bin"));
    // The body of an error page must not stay in the temp file, or a later attempt would take it
    // for the beginning of the file and resume after it.
    EXPECT_TRUE(!exists("missing.bin.temp") || readLocal("missing.bin.temp").empty());
}

TEST_F(PkgDownloaderTest, TempFileOfTheWholeLengthBecomesTheTargetWithoutARequest)
{
    const std::string data = pattern(5000);
    serve("d.bin", data);
    writeLocal("d.bin.temp", data);
    ASSERT_TRUE(download("d.bin"));
    // Waiting for a finish would time out here: the temp file is only renamed, and no callback
    // follows.
    ASSERT_TRUE(pumpIdle());  // the length is asked first (a HEAD)
    EXPECT_EQ(readLocal("d.bin"), data);
    EXPECT_FALSE(exists("d.bin.temp"));
    EXPECT_TRUE(gets().empty());
    EXPECT_TRUE(finishes.empty());
}

TEST_F(PkgDownloaderTest, TempFileLongerThanTheFileIsFetchedAfresh)
{
    const std::string data = pattern(5000);
    serve("e.bin", data);
    writeLocal("e.bin.temp", pattern(6000));
    ASSERT_TRUE(download("e.bin"));
    ASSERT_TRUE(pumpFinished());
    EXPECT_EQ(finishes, (std::vector<bool>{true}));
    EXPECT_EQ(readLocal("e.bin"), data);
    // The content alone proves little, as the first 5000 bytes of the temp file equal the served
    // file. The "-" shows that it was fetched from the start, without a range.
    EXPECT_EQ(gets(), (std::vector<std::string>{"GET /files/e.bin -"}));
}

TEST_F(PkgDownloaderTest, ExistingTargetIsFetchedAgainOnlyWhenForced)
{
    serve("f.txt", "new");
    writeLocal("f.txt", "old");
    ASSERT_TRUE(download("f.txt"));
    // The target's presence is enough: its content is not compared with the server's.
    EXPECT_TRUE(gets().empty());
    EXPECT_EQ(readLocal("f.txt"), "old");
    ASSERT_TRUE(download("f.txt", true));
    ASSERT_TRUE(pumpFinished());
    EXPECT_EQ(readLocal("f.txt"), "new");
}

TEST_F(PkgDownloaderTest, ListUpdateFetchesChangedFilesOnly)
{
    serve("same.txt", "unchanged");
    serve("sub/changed.txt", "fresh content");
    serve("bad.txt", "not what the list says");
    writeLocal("same.txt", "unchanged");
    std::string sameMd5 = md5Of(www + "/same.txt");
    std::string changedMd5 = md5Of(www + "/sub/changed.txt");
    for (char& c : changedMd5)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));  // the list's case does not matter
    // A list is a header line followed by pairs of path and MD5. Blank lines, spaces or tabs
    // around an entry and both kinds of line ending are accepted.
    serve("file_list.txt", "version 3\r\n\r\n  same.txt\n" + sameMd5 + "\n\tsub/changed.txt\r\n" + changedMd5 +
                               "\nbad.txt\n00000000000000000000000000000000\n");

    // A null name stands for "file_list.txt", as the list name below shows.
    downloader.startUpdatePkgs(nullptr);
    ASSERT_TRUE(pumpUntil([&] { downloader.tick(); },
                          [&] { return downloader.getListSize() == 0 && !downloader.isWorking(); }));
    EXPECT_EQ(downloader.getListName(), "file_list.txt");
    // The files are fetched one after another in list order. same.txt is missing here because the
    // local copy's MD5 already matches.
    EXPECT_EQ(gets(), (std::vector<std::string>{"GET /files/file_list.txt -", "GET /files/sub/changed.txt -",
                                                "GET /files/bad.txt -"}));
    EXPECT_EQ(readLocal("sub/changed.txt"), "fresh content");
    EXPECT_EQ(readLocal("same.txt"), "unchanged");
    // A download whose MD5 differs from the list is not kept.
    EXPECT_FALSE(exists("bad.txt"));
}

TEST_F(PkgDownloaderTest, RejectedListsFetchNothing)
{
    struct Case {
        const char* name;
        std::string list;
    };
    const std::string md5 = "0123456789abcdef0123456789abcdef";
    // The MD5 is well formed throughout, so a list can fail only by its count or its path. One bad
    // entry rejects the whole list: a.txt is complete in the second case and is still not fetched.
    // The NUL case looks like "ok.txt" to code that stops at the NUL, though the full string
    // climbs out of the folder.
    const std::vector<Case> cases = {
        {"only a header", "header\n\n"},
        {"odd number of entries", "header\na.txt\n" + md5 + "\nb.txt\n"},
        {"path out of the folder", "header\n../escape.txt\n" + md5 + "\n"},
        {"absolute path", "header\n/tmp/escape.txt\n" + md5 + "\n"},
        {"embedded NUL", "header\nok.txt" + std::string(1, '\0') + "/../../escape.txt\n" + md5 + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        serve("list.txt", c.list);
        const size_t before = gets().size();
        downloader.startUpdatePkgs("list.txt");
        ASSERT_TRUE(pumpIdle());
        // The list is requested anew in each round, although the name stays the same.
        EXPECT_EQ(gets().size(), before + 1);  // the list itself
        EXPECT_EQ(downloader.getListSize(), 0u);
    }
}

TEST_F(PkgDownloaderTest, StartDownloadFileNeverWaitsOnASilentServer)
{
    const std::string data = pattern(70000);
    serve("held.bin", data);
    ASSERT_TRUE(downloader.setURL(server.url("/hold/").c_str()));
    // The server answers nothing until it is released below: a call that
    // waited for its answer would see the hold expire.
    ASSERT_TRUE(download("held.bin"));
    EXPECT_TRUE(downloader.isWorking());
    EXPECT_TRUE(finishes.empty());
    for (int i = 0; i < 64; ++i)
        downloader.tick();  // frames go on meanwhile
    EXPECT_TRUE(finishes.empty());
    // Released by the same thread that started the download: had the start call blocked, this line
    // would come too late and the log would show an expired hold.
    EXPECT_EQ(server.fetch("/release"), "released");
    ASSERT_TRUE(pumpFinished());
    EXPECT_EQ(finishes, (std::vector<bool>{true}));
    EXPECT_TRUE(finishOnMainThread);
    EXPECT_EQ(readLocal("held.bin"), data);
    const std::string log = server.requestLog();
    // The held request is the HEAD for the length, so even that one must run off the calling
    // thread.
    EXPECT_NE(log.find("HOLD released HEAD /hold/held.bin"), std::string::npos) << log;
    EXPECT_EQ(log.find("HOLD expired"), std::string::npos) << log;
    ASSERT_TRUE(pumpIdle());
}

TEST_F(PkgDownloaderTest, RangeAnsweredWithTheWholeFileStartsTheFileOver)
{
    const std::string data = pattern(200000);
    serve("r.bin", data);
    // These 1000 bytes make the downloader ask for "bytes=1000-". The reply is the whole file, and
    // appending it would give 201000 bytes starting with '#', so the temp file has to be emptied
    // first.
    writeLocal("r.bin.temp", std::string(1000, '#'));  // not even a prefix of the file
    ASSERT_TRUE(downloader.setURL(server.url("/norange/").c_str()));
    ASSERT_TRUE(download("r.bin"));
    ASSERT_TRUE(pumpFinished());
    EXPECT_EQ(finishes, (std::vector<bool>{true}));
    EXPECT_EQ(readLocal("r.bin"), data);
    EXPECT_FALSE(exists("r.bin.temp"));
    // One GET is enough: the full reply is used as it comes, without a second request.
    EXPECT_EQ(gets(), (std::vector<std::string>{"GET /norange/r.bin bytes=1000-"}));
    std::lock_guard<std::mutex> lock(m_progressLock);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 100);
}

TEST_F(PkgDownloaderTest, LinksInsideTheRootAreNeverFollowed)
{
    const std::string outside = testsupport::freshDir("outside");
    std::ofstream(outside + "/precious.txt") << "keep me";
    ASSERT_EQ(symlink(outside.c_str(), "linked"), 0);                              // a folder link
    ASSERT_EQ(symlink((outside + "/precious.txt").c_str(), "file.txt"), 0);        // a file link
    ASSERT_EQ(symlink((outside + "/temp-target").c_str(), "single.bin.temp"), 0);  // a link as the ".temp"
    // On the server "linked" is an ordinary folder; only the local side has the link.
    serve("linked/evil.txt", "evil");
    serve("file.txt", "served");
    serve("single.bin", "single");
    serve("file_list.txt",
          "v1\nfile.txt\n" + md5Of(www + "/file.txt") + "\nlinked/evil.txt\n" + md5Of(www + "/linked/evil.txt") + "\n");

    // The list size counts lines, two to an entry. Waiting for 2 therefore means that file.txt is
    // done and the linked entry's path and MD5 are still queued.
    downloader.startUpdatePkgs(nullptr);
    // The entry behind the folder link cannot be written: the chain stops there.
    ASSERT_TRUE(pumpUntil([&] { downloader.tick(); },
                          [&] { return downloader.getListSize() == 2 && !downloader.isWorking(); }));
    // The file was requested, so it is the local write that was refused.
    EXPECT_EQ(gets().back(), "GET /files/linked/evil.txt -");
    EXPECT_FALSE(exists(outside + "/evil.txt"));
    EXPECT_EQ(readLocal(outside + "/precious.txt"), "keep me");
    // The link itself is replaced by the downloaded file.
    EXPECT_EQ(readLocal("file.txt"), "served");
    struct stat st;
    // lstat looks at the name itself; stat would follow a link and report a regular file either
    // way.
    ASSERT_EQ(lstat("file.txt", &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));

    // A single download whose ".temp" name is a link never writes through it.
    ASSERT_TRUE(download("single.bin"));
    ASSERT_TRUE(pumpFinished());
    EXPECT_EQ(finishes, (std::vector<bool>{false}));
    EXPECT_FALSE(exists(outside + "/temp-target"));
    EXPECT_FALSE(exists("single.bin"));
    // Forcing removes the link (not what it points to) and fetches the file.
    ASSERT_TRUE(download("single.bin", true));
    ASSERT_TRUE(pumpFinished(2));
    EXPECT_EQ(finishes, (std::vector<bool>{false, true}));
    EXPECT_EQ(readLocal("single.bin"), "single");
    EXPECT_FALSE(exists(outside + "/temp-target"));
}

TEST_F(PkgDownloaderTest, SingleDownloadRefusesPathsOutOfTheFolder)
{
    // The third path starts inside the folder but its two ".." lead one level above it. The empty
    // path names no file.
    for (const std::string& path :
         {std::string("../x.bin"), std::string("/tmp/x.bin"), std::string("a/../../x.bin"), std::string("")}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(download(path.c_str()));
    }
    EXPECT_FALSE(downloader.isWorking());
    // Searches the whole log rather than gets(), so that a HEAD would be noticed too.
    EXPECT_TRUE(server.requestLog().find("x.bin") == std::string::npos);
}

TEST_F(PkgDownloaderTest, FailedListDownloadFetchesNothing)
{
    downloader.startUpdatePkgs("absent.txt");
    ASSERT_TRUE(pumpIdle());
    EXPECT_EQ(gets().size(), 1u);
    // The name is set only by a list that arrived; after a failure it stays empty.
    EXPECT_EQ(downloader.getListName(), "");
    EXPECT_FALSE(exists("absent.txt"));
}

}  // namespace
