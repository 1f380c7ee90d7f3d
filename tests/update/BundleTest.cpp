// Patch bundles: unpacking into the resource folder, the path rules, and
// entries that are refused so that nothing lands outside that folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include "UpdateTestSupport.h"
#include "common/util/MD5_2.h"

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

TEST_F(BundleTest, ACutBundleStopsWithItsCodeAndKeepsWhatWasWritten)
{
    const std::string one = entry("Release_Res/a/", "one.txt", "1");
    const std::string two = entry("Release_Res/a/", "two.txt", "22222");
    EXPECT_EQ(-2, unpack(one + two.substr(0, 50)));
    EXPECT_EQ("1", resFile("a/one.txt"));
    EXPECT_EQ(-2, unpack(one + two.substr(0, 130)));             // inside the path
    EXPECT_EQ(-5, unpack(one + two.substr(0, two.size() - 2)));  // inside the data
    EXPECT_FALSE(fs::exists(documents + "Release_Res/a/two.txt"));
    EXPECT_EQ(-5, unpack(entry("Release_Res/a/", "x.txt", "abc", "", 1 << 30)));
    EXPECT_EQ(-2, unpack(field(9000, 32) + field(1, 32) + field(1, 32) + field(0, 32)));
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
