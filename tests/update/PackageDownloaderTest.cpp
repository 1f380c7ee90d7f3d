// The application updater's package downloader against the loopback update
// server: posting, resuming temporary files, slices, failures and the
// delivery of completions.
#include <gtest/gtest.h>

#include "UpdateTestSupport.h"
#include "common/AppUpdater/Downloader.h"
#include "engine/FileUtils.h"

using namespace updatetest;

namespace {

// Runs the downloader against a loopback server that can be told to misbehave, and checks the
// files, the completions and the requests made. A download is posted with a finish callback; it
// collects in a .temp file that takes the final name once it is whole. Completions normally arrive
// while tick is called, so each test posts, ticks until its counter is high enough and then looks
// at the disk and the log. The log tells a resumed transfer from a fresh one.
class PackageDownloaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        served = testsupport::freshDir("served");
        local = testsupport::freshDir("local");
        data = std::string(200000, '\0');
        // The bytes shift every 1000 positions, so data continued at a wrong offset does not
        // compare equal.
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = static_cast<char>(i * 31 + i / 1000);
        testsupport::writeFile(served + "/pkg.bin", data);
        ASSERT_TRUE(server.start(served));
    }
    void onFinished(const char*, bool succeeded)
    {
        // The counter runs on over all downloads of a test, so a wait after a second post has to
        // ask for 2.
        ++finished;
        lastSucceeded = succeeded;
    }
    net::DownloadFinishCallback finish()
    {
        // The callback holds a plain pointer to the fixture, which therefore has to outlive the
        // downloader.
        return net::DownloadFinishCallback(this, &PackageDownloaderTest::onFinished);
    }
    // Ticks until a completion arrived.
    bool tickUntilFinished(net::Downloader& downloader, int count = 1)
    {
        // Ticking is part of waiting: without it a finished transfer would stay undelivered and
        // the wait would run out.
        return waitFor([&] {
            downloader.tick();
            return finished >= count;
        });
    }
    std::string target() const { return local + "/pkg.bin"; }

    UpdateServer server;
    std::string served, local, data;
    int finished = 0;
    bool lastSucceeded = false;
};

TEST_F(PackageDownloaderTest, AFileIsDownloadedThroughItsTemporaryFile)
{
    net::Downloader downloader;
    long size = 0;
    // The file tools remember which files they looked for in vain. A new version number makes them
    // look again, so it has to change when a file arrives.
    const unsigned long long before = eng::FileUtils::getInstance()->filesVersion();
    ASSERT_TRUE(downloader.postDownloadFile(server.url("/pkg.bin").c_str(), target().c_str(), false, finish(),
                                            net::DownloadProgressCallback(), &size));
    // The size is known as soon as the post returns, because the server is asked for it before the
    // download is queued.
    EXPECT_EQ(200000, size);
    ASSERT_TRUE(tickUntilFinished(downloader));
    EXPECT_TRUE(lastSucceeded);
    EXPECT_TRUE(testsupport::readFile(target()) == data);
    EXPECT_NE(before, eng::FileUtils::getInstance()->filesVersion()) << "what was found missing is looked for again";
    EXPECT_FALSE(fs::exists(target() + ".temp"));
    EXPECT_TRUE(downloader.isIdle());
    // With nothing queued there is no progress to report, which -1 expresses.
    EXPECT_EQ(-1, downloader.getCurProgress());
}

TEST_F(PackageDownloaderTest, TemporaryFilesAreResumedReplacedOrTakenAsTheyAre)
{
    {  // half of it: continued from its length
        // The first 100000 of 200000 bytes are there, so the request asks for the rest from offset
        // 100000.
        testsupport::writeFile(target() + ".temp", data.substr(0, 100000));
        net::Downloader downloader;
        ASSERT_TRUE(downloader.postDownloadFile(server.url("/pkg.bin").c_str(), target().c_str(), false, finish(),
                                                net::DownloadProgressCallback(), nullptr));
        ASSERT_TRUE(tickUntilFinished(downloader, 1));
        EXPECT_TRUE(testsupport::readFile(target()) == data);
        EXPECT_NE(std::string::npos, server.log().find("/pkg.bin bytes=100000-"));
    }
    {  // the local file exists: done at once, nothing fetched
        // The log still holds the GET of the block above, so it is cleared before the test looks
        // for the absence of one.
        server.reset();
        net::Downloader downloader;
        ASSERT_TRUE(downloader.postDownloadFile(server.url("/pkg.bin").c_str(), target().c_str(), false, finish(),
                                                net::DownloadProgressCallback(), nullptr));
        // No tick was needed: the completion is delivered inside the post itself. A caller must be
        // ready for its callback before the post returns.
        EXPECT_EQ(2, finished);
        EXPECT_EQ(std::string::npos, server.log().find("GET /pkg.bin"));
    }
    {  // a whole temporary file becomes the local one at once; a longer one is dropped
        fs::remove(target());
        // The temporary file has exactly the announced 200000 bytes, so it only needs its final
        // name.
        testsupport::writeFile(target() + ".temp", data);
        net::Downloader downloader;
        ASSERT_TRUE(downloader.postDownloadFile(server.url("/pkg.bin").c_str(), target().c_str(), false, finish(),
                                                net::DownloadProgressCallback(), nullptr));
        EXPECT_EQ(3, finished);
        EXPECT_TRUE(testsupport::readFile(target()) == data);
        fs::remove(target());
        // At 200004 bytes the file cannot be a beginning of the announced one, so resuming from it
        // would make no sense and the download starts over.
        testsupport::writeFile(target() + ".temp", data + "more");
        ASSERT_TRUE(downloader.postDownloadFile(server.url("/pkg.bin").c_str(), target().c_str(), false, finish(),
                                                net::DownloadProgressCallback(), nullptr));
        ASSERT_TRUE(tickUntilFinished(downloader, 4));
        EXPECT_TRUE(testsupport::readFile(target()) == data);
    }
    {  // restart: both files go, the download starts from zero
        testsupport::writeFile(target() + ".temp", "junk");
        server.reset();
        net::Downloader downloader;
        // The restart flag matters because the final file is still there from the block above;
        // without it the post would finish at once.
        ASSERT_TRUE(downloader.postDownloadFile(server.url("/pkg.bin").c_str(), target().c_str(), true, finish(),
                                                net::DownloadProgressCallback(), nullptr));
        ASSERT_TRUE(tickUntilFinished(downloader, 5));
        EXPECT_TRUE(testsupport::readFile(target()) == data);
        // The log writes a dash where a request carries no range.
        EXPECT_NE(std::string::npos, server.log().find("GET /pkg.bin -"));
    }
}

TEST_F(PackageDownloaderTest, AServerThatIgnoresTheRangeGivesTheWholeFileOnce)
{
    testsupport::writeFile(target() + ".temp", data.substr(0, 5000));
    // The server answers the request for the rest with the whole file. Appending that to the 5000
    // bytes on disk would give 205000, so the old part has to be given up.
    server.fault("/pkg.bin", "norange");
    net::Downloader downloader;
    ASSERT_TRUE(downloader.postDownloadFile(server.url("/pkg.bin").c_str(), target().c_str(), false, finish(),
                                            net::DownloadProgressCallback(), nullptr));
    ASSERT_TRUE(tickUntilFinished(downloader));
    EXPECT_TRUE(lastSucceeded);
    EXPECT_TRUE(testsupport::readFile(target()) == data);
}

TEST_F(PackageDownloaderTest, ACutTransferIsContinuedByTheNextAttempt)
{
    // Only the first GET is cut, after 70000 bytes. The retry happens within the same posted
    // download and goes on from there, so the caller sees a single successful completion.
    server.fault("/pkg.bin", "drop", "&after=70000&count=1&method=GET");
    net::Downloader downloader;
    int lastPercent = -1;
    struct Progress {
        int* last;
        void on(const char*, int percent, int) { *last = percent; }
    } progress{&lastPercent};
    ASSERT_TRUE(downloader.postDownloadFile(server.url("/pkg.bin").c_str(), target().c_str(), false, finish(),
                                            net::DownloadProgressCallback(&progress, &Progress::on), nullptr));
    ASSERT_TRUE(tickUntilFinished(downloader));
    EXPECT_TRUE(lastSucceeded);
    EXPECT_TRUE(testsupport::readFile(target()) == data);
    EXPECT_NE(std::string::npos, server.log().find("/pkg.bin bytes=70000-"));
    // Progress counts against the whole file, so the resumed transfer still ends at 100.
    EXPECT_EQ(100, lastPercent);
}

TEST_F(PackageDownloaderTest, ErrorAnswersUseUpTheAttemptsAndNothingIsWritten)
{
    testsupport::writeFile(served + "/gone.bin", "x");
    server.fault("/gone.bin", "status", "&code=404&method=GET");  // the size query still answers
    net::Downloader downloader;
    long size = 0;
    const unsigned long long before = eng::FileUtils::getInstance()->filesVersion();
    ASSERT_TRUE(downloader.postDownloadFile(server.url("/gone.bin").c_str(), (local + "/gone.bin").c_str(), false,
                                            finish(), net::DownloadProgressCallback(), &size));
    EXPECT_EQ(1, size);
    ASSERT_TRUE(tickUntilFinished(downloader));
    EXPECT_FALSE(lastSucceeded);
    // A failed download must leave the version alone, as no new file can be found.
    EXPECT_EQ(before, eng::FileUtils::getInstance()->filesVersion()) << "no file arrived";
    EXPECT_FALSE(fs::exists(local + "/gone.bin"));
    EXPECT_FALSE(fs::exists(local + "/gone.bin.temp"));
    size_t gets = 0;
    const std::string log = server.log();
    // The search moves on by one character after each hit, so every request is counted once.
    for (size_t at = log.find("GET /gone.bin"); at != std::string::npos; at = log.find("GET /gone.bin", at + 1))
        ++gets;
    // Ten attempts are made for one posted download, and only then is the failure reported, once.
    EXPECT_EQ(10u, gets);

    // A size query that fails queues nothing.
    server.fault("/gone.bin", "status", "&code=404");
    // The fault now covers the size query too. The post itself returns false and sets the size to
    // -1, so the caller learns of the failure from the return value.
    EXPECT_FALSE(downloader.postDownloadFile(server.url("/gone.bin").c_str(), (local + "/gone.bin").c_str(), false,
                                             finish(), net::DownloadProgressCallback(), &size));
    EXPECT_EQ(-1, size);
    EXPECT_EQ(0, downloader.getDownloadQueueSize());
    EXPECT_FALSE(
        downloader.postDownloadFile("http://", nullptr, false, finish(), net::DownloadProgressCallback(), &size));
}

// An answer longer than the announced size is deleted with its temporary
// file and counts as a failed attempt; the next attempt asks from the offset
// reached, so a server that refuses that range, or keeps sending more than it
// announced, uses the attempts up.
TEST_F(PackageDownloaderTest, AnAnswerPastTheAnnouncedSizeIsDeletedAndTheOffsetReachedIsKept)
{
    // In the first case later answers are honest, but offset 201000 lies past the end of a
    // 200000-byte file, so the server has nothing to send. In the second the server keeps sending
    // too much. Both end in the same ten requests.
    const struct {
        const char* what;
        const char* options;
    } cases[] = {
        {"the first answer only", "&extra=1000&method=GET&count=1"},
        {"every answer, whatever the range", "&extra=1000&method=GET"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the fault and the log of the previous case, which would otherwise add ten more
        // requests to the count.
        server.reset();
        server.fault("/pkg.bin", "oversize", c.options);
        // Set back by hand, since both cases share one fixture and the wait below looks for a
        // first completion.
        finished = 0;
        net::Downloader downloader;
        ASSERT_TRUE(downloader.postDownloadFile(server.url("/pkg.bin").c_str(), target().c_str(), false, finish(),
                                                net::DownloadProgressCallback(), nullptr));
        ASSERT_TRUE(tickUntilFinished(downloader));
        EXPECT_FALSE(lastSucceeded);
        EXPECT_FALSE(fs::exists(target()));
        EXPECT_FALSE(fs::exists(target() + ".temp"));
        std::vector<std::string> gets;
        // The size query is logged as well, so the lines are narrowed down to the GET requests.
        for (const std::string& line : requestsFor(server.log(), "/pkg.bin"))
            if (line.rfind("GET ", 0) == 0)
                gets.push_back(line);
        ASSERT_EQ(10u, gets.size());
        EXPECT_EQ("GET /pkg.bin -", gets[0]);
        // The first answer brought 200000 + 1000 bytes. Both files are deleted, yet the offset is
        // kept, so the nine later attempts ask from 201000 and not from zero.
        for (size_t i = 1; i < gets.size(); ++i)
            EXPECT_EQ("GET /pkg.bin bytes=201000-", gets[i]) << i;
    }
}

TEST_F(PackageDownloaderTest, AClosedDownloaderTakesNewDownloads)
{
    net::Downloader downloader;
    ASSERT_TRUE(downloader.postDownloadFile(server.url("/pkg.bin").c_str(), target().c_str(), false, finish(),
                                            net::DownloadProgressCallback(), nullptr));
    ASSERT_TRUE(tickUntilFinished(downloader));
    downloader.close();
    // With the file still there the second post would finish without a transfer and prove nothing
    // about the reopened downloader.
    fs::remove(target());
    ASSERT_TRUE(downloader.postDownloadFile(server.url("/pkg.bin").c_str(), target().c_str(), false, finish(),
                                            net::DownloadProgressCallback(), nullptr));
    ASSERT_TRUE(tickUntilFinished(downloader, 2));
    EXPECT_TRUE(lastSucceeded);
    EXPECT_TRUE(testsupport::readFile(target()) == data);
}

TEST_F(PackageDownloaderTest, QueriesOnAnEmptyQueueAndFileNamesOfUrls)
{
    net::Downloader downloader;
    // Interrupting with nothing in progress succeeds at once.
    EXPECT_TRUE(downloader.interrupt());
    EXPECT_EQ(-1, downloader.getCurProgress());
    EXPECT_TRUE(downloader.isIdle());
    EXPECT_EQ(nullptr, net::Downloader::getFileNameFromURL("ftp://h/a.bin"));
    // An address that ends in a slash names no file and gives null, as does one with another
    // scheme, so callers must test the result.
    EXPECT_EQ(nullptr, net::Downloader::getFileNameFromURL("http://h/dir/"));
    EXPECT_STREQ("a.bin", net::Downloader::getFileNameFromURL("http://h/dir/a.bin"));
    // A backslash separates like a slash, which keeps it out of local file names.
    EXPECT_STREQ("c.bin", net::Downloader::getFileNameFromURL("http://h/dir/b\\c.bin"));
    downloader.close();
    // Closing twice is allowed, so an owner may close by hand before the downloader is destroyed.
    downloader.close();
}

}  // namespace
