// Patch bundles: unpacking into the resource folder, the path rules, and
// entries that are refused so that nothing lands outside that folder.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <vector>

#include "UpdateTestSupport.h"
#include "common/util/MD5_2.h"
#include "engine/FileUtils.h"
#include "update/UpdateRecords.h"

using namespace updatetest;

namespace {

std::string field(size_t value, size_t width)
{
    std::string text = std::to_string(value);
    text.resize(width, '\0');
    return text;
}

// One bundle entry; md5 "" means the data's own digest.
std::string entry(const std::string& path, const std::string& name, const std::string& data, std::string md5 = "",
                  long declaredSize = -1)
{
    if (md5.empty())
        md5 = MD5_2(data).toString();
    return field(path.size(), 32) + field(name.size(), 32) + field(md5.size(), 32) +
           field(declaredSize < 0 ? data.size() : static_cast<size_t>(declaredSize), 32) + path + name + md5 + data;
}

// The names of the files in a folder, sorted.
std::vector<std::string> filesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& file : fs::directory_iterator(folder))
        names.push_back(file.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class BundleTest : public UpdateFixture {
protected:
    void SetUp() override
    {
        UpdateFixture::SetUp();
        process = makeProcess();
        process->m_localResPath = "Release_Res";
        fs::create_directories(documents);
    }
    int unpack(const std::string& bytes, int kind = 2)
    {
        testsupport::writeFile(documents + "b.pak", bytes);
        return process->unbindRes(documents + "b.pak", kind);
    }
    CupdateProcess* process = nullptr;
};

TEST_F(BundleTest, EntriesAreWrittenIntoTheirFoldersAndRecorded)
{
    EXPECT_EQ(0, unpack(""));
    const std::string bundle = entry("Release_Res\\ui\\", "a.txt", "first") +
                               entry("Release_Res/new/deep/", "e.txt", "") +
                               entry("Release_Res\\ui\\", "a.txt", "second");
    testsupport::writeFile(documents + "Release_Res/ui/a.txt", "an older and longer file");
    ASSERT_EQ(0, unpack(bundle));
    EXPECT_EQ("second", resFile("ui/a.txt"));
    EXPECT_TRUE(fs::is_regular_file(documents + "Release_Res/new/deep/e.txt"));
    EXPECT_EQ(0u, fs::file_size(documents + "Release_Res/new/deep/e.txt"));
    ASSERT_EQ(3u, process->m_bundleFileList.size());
    EXPECT_EQ(documents + "Release_Res/ui/", process->m_bundleFileList.front()->destPath);
    EXPECT_EQ(6, process->m_bundleFileList.back()->size);
    EXPECT_EQ(100, process->getInstallPercentage());
}

// A bundle that fails part way, in any entry, changes nothing: the file its
// first entry would replace stays as it was, and nothing is left beside it.
TEST_F(BundleTest, ABundleThatFailsPartWayChangesNothing)
{
    const std::string one = entry("Release_Res/a/", "one.txt", "new one");
    const std::string two = entry("Release_Res/a/", "two.txt", "22222");
    const struct {
        const char* what;
        std::string rest;  // after the first entry
        int rc;
    } cases[] = {
        {"cut in the second head", two.substr(0, 50), -2},
        {"cut in the second path", two.substr(0, 130), -2},
        {"cut in the second data", two.substr(0, two.size() - 2), -5},
        {"a second data size past the end", entry("Release_Res/a/", "x.txt", "abc", "", 1 << 30), -5},
        {"a second text too long", field(9000, 32) + field(1, 32) + field(1, 32) + field(0, 32), -2},
        {"a second digest that does not match", entry("Release_Res/a/", "two.txt", "22222", std::string(32, '0')), -4},
        {"a second entry outside the resources", entry("Other/", "two.txt", "22222"), -4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::writeFile(documents + "Release_Res/a/one.txt", "old one");
        process->m_bundleFileList.clear();
        const unsigned long long before = eng::FileUtils::getInstance()->filesVersion();
        EXPECT_EQ(c.rc, unpack(one + c.rest));
        EXPECT_EQ(before, eng::FileUtils::getInstance()->filesVersion()) << "no file arrived";
        EXPECT_EQ("old one", resFile("a/one.txt"));
        EXPECT_FALSE(fs::exists(documents + "Release_Res/a/two.txt"));
        EXPECT_EQ(std::vector<std::string>{"one.txt"}, filesIn(documents + "Release_Res/a"));
        EXPECT_FALSE(fs::exists(documents + "install_journal.txt"));
        EXPECT_TRUE(process->m_bundleFileList.empty());
    }
    const unsigned long long before = eng::FileUtils::getInstance()->filesVersion();
    EXPECT_EQ(0, unpack(one + two));
    EXPECT_NE(before, eng::FileUtils::getInstance()->filesVersion()) << "what was found missing is looked for again";
    EXPECT_EQ("new one", resFile("a/one.txt"));
    EXPECT_EQ("22222", resFile("a/two.txt"));
    EXPECT_EQ((std::vector<std::string>{"one.txt", "two.txt"}), filesIn(documents + "Release_Res/a"));
}

// What a crash leaves, as the next install finds it: a journal without
// "commit" is undone, one with it completed.
TEST_F(BundleTest, AnInstallThatACrashInterruptedIsUndoneOrCompleted)
{
    const struct {
        const char* what;
        const char* journal;
        bool staged2;  // b.txt's new file still waits beside it
        const char* a;
        const char* b;
    } cases[] = {
        {"crashed while writing", "Release_Res/d/a.txt\nRelease_Res/d/b.txt\n", true, "old a", "old b"},
        {"crashed before replacing", "Release_Res/d/a.txt\nRelease_Res/d/b.txt\ncommit\n", true, "new a", "new b"},
        {"crashed while replacing", "Release_Res/d/a.txt\nRelease_Res/d/b.txt\ncommit\n", false, "new a", "new b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::writeFile(documents + "Release_Res/d/a.txt", "old a");
        testsupport::writeFile(documents + "Release_Res/d/b.txt", "old b");
        testsupport::writeFile(documents + "Release_Res/d/a.txt.qvnew", "new a");
        if (c.staged2)
            testsupport::writeFile(documents + "Release_Res/d/b.txt.qvnew", "new b");
        else
            testsupport::writeFile(documents + "Release_Res/d/b.txt", "new b");  // moved already
        testsupport::writeFile(documents + "install_journal.txt", c.journal);
        EXPECT_EQ(0, unpack(""));
        EXPECT_EQ(c.a, resFile("d/a.txt"));
        EXPECT_EQ(c.b, resFile("d/b.txt"));
        EXPECT_EQ((std::vector<std::string>{"a.txt", "b.txt"}), filesIn(documents + "Release_Res/d"));
        EXPECT_FALSE(fs::exists(documents + "install_journal.txt"));
    }
}

// The list of patched files is installed with the bundle's files: a child killed at any
// byte of the list's rewrite leaves, at the next start, the old files with the old list
// or the new files with the new list. The kill is the kernel's, at the file size the
// child may write (SIGXFSZ), so it falls at that byte of whichever file reaches it.
TEST_F(BundleTest, AKillWhileTheListOfPatchedFilesIsRewrittenLeavesItOldOrNew)
{
    std::string first;
    for (int n = 0; n < 150; ++n)
        first += entry("Release_Res/p/", "file" + std::to_string(n) + ".txt", "p");
    ASSERT_EQ(0, unpack(first));
    const std::string oldList = docFile("patched_files.txt");
    ASSERT_GT(oldList.size(), 3000u);
    const std::string second = entry("Release_Res/q/", "new.txt", "new") + entry("Release_Res/p/", "file7.txt", "n");
    const size_t newSize = oldList.size() + std::string("Release_Res/q/new.txt\n").size();
    const rlim_t cuts[] = {600, 1024, 2048, oldList.size() - 1, oldList.size(), newSize - 1};
    for (const rlim_t cut : cuts) {
        SCOPED_TRACE("killed at byte " + std::to_string(cut));
        testsupport::writeFile(documents + "b.pak", second);
        const pid_t child = fork();
        ASSERT_NE(-1, child);
        if (child == 0) {
            const rlimit limit{cut, cut};
            setrlimit(RLIMIT_FSIZE, &limit);
            process->unbindRes(documents + "b.pak", 2);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(child, waitpid(child, &status, 0));
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ran to its end";
        EXPECT_EQ(SIGXFSZ, WTERMSIG(status));
        // The next start.
        process = makeProcess();
        process->m_localResPath = "Release_Res";
        EXPECT_EQ(0, unpack(""));
        const std::string list = docFile("patched_files.txt");
        const bool installed = fs::exists(documents + "Release_Res/q/new.txt");
        EXPECT_EQ(installed ? newSize : oldList.size(), list.size());
        if (installed) {
            EXPECT_EQ("n", resFile("p/file7.txt"));
            EXPECT_NE(std::string::npos, list.find("Release_Res/q/new.txt\n"));
        } else {
            EXPECT_EQ(oldList, list);
            EXPECT_EQ("p", resFile("p/file7.txt"));
        }
        fs::remove_all(documents + "Release_Res/q");
        testsupport::writeFile(documents + "Release_Res/p/file7.txt", "p");
        testsupport::writeFile(documents + "patched_files.txt", oldList);
    }
}

TEST_F(BundleTest, AnEntryWhoseDataDoesNotMatchItsDigestIsNotKept)
{
    EXPECT_EQ(-4, unpack(entry("Release_Res/a/", "bad.txt", "data", std::string(32, '0'))));
    EXPECT_FALSE(fs::exists(documents + "Release_Res/a/bad.txt"));
}

TEST_F(BundleTest, EntriesThatWouldLeaveTheResourceFolderAreRefused)
{
    const std::string outside = testsupport::freshDir("outside");
    fs::create_directories(documents + "Release_Res");
    fs::create_directory_symlink(outside, documents + "Release_Res/link");
    const struct {
        std::string path;
        std::string name;
    } refused[] = {
        {"/etc/", "x.txt"},          {"\\Release_Res\\", "x.txt"},   {"Release_Res/", "../x.txt"},
        {"Release_Res/", "a/x.txt"}, {"Release_Res/", ".."},         {"Release_Res/a/../../", "x.txt"},
        {"Other/", "x.txt"},         {"Release_Res/link/", "x.txt"}, {"", "x.txt"},
    };
    for (const auto& r : refused) {
        EXPECT_NE(0, unpack(entry(r.path, r.name, "payload"))) << r.path << r.name;
    }
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_FALSE(fs::exists(documents + "Other"));
    EXPECT_FALSE(fs::exists(documents + "x.txt"));
    // The build-relative prefix of a stored path is dropped as the format has it.
    EXPECT_EQ(0, unpack(entry("..\\..\\build\\Release_Res\\ui\\", "ok.txt", "ok")));
    EXPECT_EQ("ok", resFile("ui/ok.txt"));
}

TEST(UpdateRecords, NumberFieldsAreReadWithinTheirRange)
{
    const struct {
        std::string field;  // padded to 32 bytes with zero bytes
        int32_t value;
    } cases[] = {
        {"10", 10},
        {"0", 0},
        {"0000000042", 42},
        {"2147483647", INT32_MAX},
        {"2147483648", -1},
        {"4294967306", -1},  // 2^32 + 10: not 10
        {"99999999999999999999999999999999", -1},
        {"", -1},
        {"-5", -1},
        {" 12", -1},
        {"12abc", -1},
        {std::string("12\0x", 4), -1},  // something after the padding began
    };
    for (const auto& c : cases) {
        std::string text = c.field;
        text.resize(32, '\0');
        EXPECT_EQ(c.value, updaterecords::fieldNumber(text.data(), 32)) << c.field;
    }
    // A field as wide as its digits needs no padding.
    EXPECT_EQ(1234567890, updaterecords::fieldNumber("1234567890", 10));
}

TEST_F(BundleTest, ASizeThatDoesNotFitItsFieldIsRefused)
{
    // The data size reads 4294967306 and ten bytes follow.
    const std::string path = "Release_Res/a/", name = "wrap.txt", data = "0123456789";
    const std::string md5 = MD5_2(data).toString();
    const std::string bundle = field(path.size(), 32) + field(name.size(), 32) + field(md5.size(), 32) +
                               field(4294967306u, 32) + path + name + md5 + data;
    EXPECT_EQ(-5, unpack(bundle));
    EXPECT_FALSE(fs::exists(documents + "Release_Res/a/wrap.txt"));
}

TEST_F(BundleTest, PathRulesAndDigests)
{
    EXPECT_EQ("Release_Res/ui/", process->splitPath("..\\..\\build\\Release_Res\\ui\\"));
    EXPECT_EQ("", process->splitPath(""));
    EXPECT_EQ(documents + "Release_Res/ui/", process->genRealPath("Release_Res/ui/"));
    EXPECT_EQ("", process->genABSResPath("z.txt"));
    EXPECT_EQ(documents + "x/y/", process->genABSResPath("x/y/z.txt"));
    EXPECT_FALSE(CupdateProcess::checkResource(documents + "none", std::string(32, 'a')));
    EXPECT_TRUE(CupdateProcess::checkResource(documents + "none", ""));
    testsupport::writeFile(documents + "empty", "");
    EXPECT_EQ("d41d8cd98f00b204e9800998ecf8427e", CupdateProcess::FileDigest(documents + "empty"));
    EXPECT_FALSE(CupdateProcess::checkResource(documents + "empty", "D41D8CD98F00B204E9800998ECF8427E"));
    const unsigned char a[16] = {1}, b[16] = {1}, c[16] = {2};
    EXPECT_TRUE(CupdateProcess::isEqualMd5(a, b));
    EXPECT_FALSE(CupdateProcess::isEqualMd5(a, c));
}

}  // namespace
