// The single-file download, the URL splitter, the reachability probe and the
// update log.
#include <gtest/gtest.h>

#include <chrono>
#include <netinet/in.h>
#include <regex>
#include <sys/socket.h>
#include <unistd.h>

#include "UpdateTestSupport.h"
#include "update/UpdateLog.h"
#include "update/UpdateSocket.h"

using namespace updatetest;

namespace {

class DownloadTest : public UpdateFixture {
protected:
    void SetUp() override
    {
        UpdateFixture::SetUp();
        served = testsupport::freshDir("served");
        testsupport::writeFile(served + "/file.bin", std::string(30000, 'f'));
        ASSERT_TRUE(server.start(served));
        process = makeProcess();
    }
    std::string served;
    CupdateProcess* process = nullptr;
};

TEST_F(DownloadTest, ACompleteLocalFileIsNotFetchedAgain)
{
    testsupport::writeFile(documents + "file.bin", std::string(30000, 'f'));
    process->setUpdateFileSize(30000);
    EXPECT_EQ(0, process->downloadbycurl(server.url("/file.bin")));
    EXPECT_EQ(std::string::npos, server.log().find("/file.bin"));
    // An expected size of -1 never counts as complete.
    process->setUpdateFileSize(-1);
    fs::remove(documents + "file.bin");
    EXPECT_EQ(0, process->downloadbycurl(server.url("/file.bin")));
    EXPECT_EQ(30000u, fs::file_size(documents + "file.bin"));
    EXPECT_EQ(30000, process->gethaveDownload());
}

TEST_F(DownloadTest, AnErrorAnswerFailsAndAddsNothingToAPartialFile)
{
    testsupport::writeFile(documents + "file.bin", std::string(100, 'f'));
    server.fault("/file.bin", "status", "&code=404");
    EXPECT_EQ(1, process->downloadbycurl(server.url("/file.bin")));
    EXPECT_EQ(UPDATE_ERROR_DOWNLOAD, process->getUpdateError());
    EXPECT_EQ(100u, fs::file_size(documents + "file.bin"));
    EXPECT_NE(std::string::npos, testsupport::readFile(getLogFilePath()).find("--ERROR-2- downloadbycurl code=:22"));
}

TEST_F(DownloadTest, RedirectsAreFollowedAndTheNameComesFromTheRequestedUrl)
{
    testsupport::writeFile(served + "/target.bin", "moved here");
    server.fault("/asked.bin", "redirect", "&to=/r/3/target.bin");
    EXPECT_EQ(0, process->downloadbycurl(server.url("/asked.bin")));
    EXPECT_EQ("moved here", docFile("asked.bin"));
    EXPECT_FALSE(fs::exists(documents + "target.bin"));
}

TEST_F(DownloadTest, AStalledServerEndsTheTransferInsteadOfHoldingTheWorker)
{
    server.fault("/file.bin", "stall", "&after=1000&ms=30000");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(1, process->downloadbycurl(server.url("/file.bin")));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(1000u, fs::file_size(documents + "file.bin"));  // kept for the next attempt
}

// A server that sends more than the file's size: the transfer ends there,
// nothing of it is kept, and the file never grew past the size.
TEST_F(DownloadTest, AnAnswerPastItsSizeEndsTheTransferAndIsNotKept)
{
    const struct {
        const char* what;
        const char* options;
        int32_t declared;
        int64_t cap;
        int64_t most;  // the file's bound
    } cases[] = {
        {"a declared size, an answer that says more", "&extra=1000000", 30000, 0, 30000},
        {"a declared size, an answer without a length", "&extra=1000000&length=no", 30000, 0, 30000},
        {"no declared size and a cap", "&extra=5000000&length=no", -1, 100000, 100000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(documents + "file.bin");
        server.fault("/file.bin", "oversize", c.options);
        process->setUpdateFileSize(c.declared);
        process->setDownloadedUpdateFileSize(0);
        EXPECT_EQ(1, process->downloadbycurl(server.url("/file.bin"), c.cap));
        EXPECT_FALSE(fs::exists(documents + "file.bin"));
        EXPECT_LE(process->gethaveDownload(), c.most);
        EXPECT_EQ(UPDATE_ERROR_DOWNLOAD, process->getUpdateError());
        EXPECT_NE(std::string::npos, testsupport::readFile(getLogFilePath())
                                         .find("file.bin passes its size of " + std::to_string(c.most) + " bytes"));
    }
    // Served as it is, the file comes whole.
    server.fault("/file.bin", "clear");
    process->setUpdateFileSize(30000);
    EXPECT_EQ(0, process->downloadbycurl(server.url("/file.bin")));
    EXPECT_EQ(30000u, fs::file_size(documents + "file.bin"));
}

TEST_F(DownloadTest, ATrickleEndsAtTheTransfersDeadline)
{
    testsupport::writeFile(served + "/small.bin", std::string(100, 's'));
    server.fault("/small.bin", "slow", "&rate=2");  // above the stall floor of 1 byte a second
    process->m_transferSeconds = 1;
    process->m_transferFloorBytes = 1 << 20;
    process->setUpdateFileSize(100);
    EXPECT_EQ(1, process->downloadbycurl(server.url("/small.bin")));
    EXPECT_LT(fs::file_size(documents + "small.bin"), 100u);  // kept for the next attempt
    EXPECT_NE(std::string::npos, testsupport::readFile(getLogFilePath()).find("small.bin: Operation timed out"));
    // The deadline grows with the size: a second for every floor's worth of bytes.
    process->m_transferSeconds = 60;
    process->m_transferFloorBytes = 4096;
    EXPECT_EQ(60, process->transferDeadline(0));
    EXPECT_EQ(70, process->transferDeadline(44000));
}

TEST_F(DownloadTest, BadUrlsAndUnreachableHosts)
{
    EXPECT_EQ(-1, process->downloadbycurl(""));
    EXPECT_FALSE(process->isGetHost(""));
    EXPECT_FALSE(process->isGetHost("127.0.0.1/no/scheme/nor/port"));
    EXPECT_TRUE(process->isGetHost(server.url("/file.bin")));
    // A port nobody listens on.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(0, ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address));
    ASSERT_EQ(0, ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length));
    const std::string closed = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/v.xml";
    // The refusal arrives while the connection attempt is under way: the
    // probe counts the host as reachable, and the transfer fails on its own.
    EXPECT_LE(0, connect_host_1("127.0.0.1", ntohs(address.sin_port)));
    EXPECT_TRUE(process->isGetHost(closed));
    EXPECT_EQ(1, process->downloadbycurl(closed));
    EXPECT_EQ(UPDATE_ERROR_DOWNLOAD, process->getScreenError());
    ::close(fd);
    // A host that cannot be resolved fails at once.
    EXPECT_EQ(-1, connect_host_1("", 80));
    EXPECT_FALSE(process->isGetHost("http://:80/v.xml"));
    EXPECT_EQ(-1, process->downloadbycurl("http://:80/v.xml"));
    EXPECT_EQ(UPDATE_ERROR_HOST_UNREACHABLE, process->getScreenError());
    // A URL whose file name is no bare name.
    EXPECT_EQ(1, process->downloadbycurl(server.url("/")));
    EXPECT_EQ(1, process->downloadbycurl(server.url("/..")));
}

TEST(UrlTest, ThePartsOfAUrl)
{
    const struct {
        const char* url;
        unsigned part;
        int rc;
        const char* out;
    } cases[] = {
        {"http://example.org:8080/a/b/file.zip", 1, 0, "file.zip"},
        {"http://example.org:8080/a/b/file.zip", 2, 0, "example.org"},
        {"http://example.org:8080/a/b/file.zip", 3, 0, "/a/b/file.zip"},
        {"http://example.org:8080/a/b/file.zip", 4, 0, "8080"},
        {"http://example.org/a/", 1, 0, "index.html"},
        {"http://example.org", 1, 0, "index.html"},
        {"http://example.org", 2, 0, "example.org"},
        {"http://example.org", 3, -1, ""},
        {"http://example.org", 4, 0, "80"},
        {"ftp://user@files.example.org/x", 2, 0, "files.example.org"},
        {"ftp://user@files.example.org/x", 3, 0, "/x"},
        {"ftp://user@files.example.org/x", 4, 0, "21"},
        {"example.org/x", 4, -1, ""},
        {"http://example.org/q?at=a:b", 2, 0, "example.org"},
        {"http://example.org/q?at=a:b", 4, 0, "80"},
        {"", 2, -1, ""},
        {"nothing", 1, -1, ""},
    };
    for (const auto& c : cases) {
        char out[256] = {};
        EXPECT_EQ(c.rc, parse_url_1(c.url, out, c.part, sizeof out)) << c.url << " part " << c.part;
        if (c.rc == 0) {
            EXPECT_STREQ(c.out, out) << c.url << " part " << c.part;
        }
    }
    char tiny[4];
    EXPECT_EQ(-1, parse_url_1("http://example.org/", tiny, 2, sizeof tiny));
    const char answer[] = "HTTP/1.0 200 OK\r\nA: b\r\n\r\nbody";
    EXPECT_EQ(25, find_start(answer, static_cast<int>(sizeof answer - 1)));
    EXPECT_EQ(-1, find_start(answer, 25));
    Mission mission;
    EXPECT_EQ(1, fill_mission(&mission, "http://example.org:81/a/b.zip"));
    EXPECT_EQ(81, mission.port);
    EXPECT_STREQ("http://example.org:81/a/b.zip", mission.localFile);
    EXPECT_EQ(0, fill_mission(&mission, "http://example.org"));
}

TEST(UpdateLogTest, LinesAreTimeStampedAndGoToStandardErrorWithoutAFolder)
{
    const std::string dir = testsupport::freshDir() + "/";
    setLogPath(dir.c_str());
    logUtil("RIGHT-1- line %d", 1);
    const std::string text = testsupport::readFile(dir + "updateReslog.txt");
    EXPECT_TRUE(std::regex_match(text, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d RIGHT-1- line 1\n)"))) << text;
    logUtil("%s", std::string(5000, 'x').c_str());
    EXPECT_LE(testsupport::readFile(dir + "updateReslog.txt").size(), text.size() + 2047);

    setLogPath((dir + "no/such/folder/").c_str());
    testing::internal::CaptureStderr();
    logUtil("--ERROR-2- %s", "lost");
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStderr().find("--ERROR-2- lost\n"));
    setLogPath("");
}

}  // namespace
