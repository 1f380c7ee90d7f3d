// Files out of the application package and the small file tools.
#include <gtest/gtest.h>

#include "UpdateTestSupport.h"

using namespace updatetest;

namespace {

// Checks how the update process brings files from the application package into the documents
// folder, and the small helpers around that. A plain folder plays the package, so tests can add
// and remove its files freely. The version files are copied only when the documents folder lacks
// them, and later steps read the local version file to decide what is left to do.
class PackageCopyTest : public UpdateFixture {
protected:
    void SetUp() override
    {
        UpdateFixture::SetUp();
        process = makeProcess();
        process->m_localResPath = "Release_Res";
    }
    CupdateProcess* process = nullptr;
};

TEST_F(PackageCopyTest, VersionFilesAreSeededOnceFromThePackage)
{
    testsupport::writeFile(package + "/localVersion.xml", "<v>package</v>");
    testsupport::writeFile(package + "/appVersion.xml", "<a>package</a>");
    EXPECT_EQ(0, process->copyLocalVersionToResource());
    EXPECT_EQ("<v>package</v>", docFile("localVersion.xml"));
    testsupport::writeFile(documents + "localVersion.xml", "<v>kept</v>");
    testsupport::writeFile(documents + "appVersion.xml", "<a>kept</a>");
    // A second call must leave existing files alone, or each start would undo the versions
    // recorded by earlier updates.
    EXPECT_EQ(0, process->copyLocalVersionToResource());
    EXPECT_EQ(0, process->copyAppVersionToResource());
    EXPECT_EQ("<v>kept</v>", docFile("localVersion.xml"));
    EXPECT_EQ("<a>kept</a>", docFile("appVersion.xml"));
    fs::remove(documents + "appVersion.xml");
    fs::remove(package + "/appVersion.xml");
    // With the file gone from both places there is nothing to fall back on, so the call fails and
    // records the error.
    EXPECT_EQ(-1, process->copyAppVersionToResource());
    EXPECT_EQ(UPDATE_ERROR_BAD_DATA, process->getUpdateError());
}

TEST_F(PackageCopyTest, TheOldLocalLayoutAndTheCopyStep)
{
    // No version file at all counts as the old layout, and so does one without
    // local_base_res_version, even if has_copy_res is there.
    EXPECT_TRUE(process->isOldVersion0621());
    testsupport::writeFile(documents + "localVersion.xml", "<v><has_copy_res>no</has_copy_res></v>");
    EXPECT_TRUE(process->isOldVersion0621());
    testsupport::writeFile(
        documents + "localVersion.xml",
        "<v><local_base_res_version>1.0</local_base_res_version><has_copy_res>no</has_copy_res></v>");
    EXPECT_FALSE(process->isOldVersion0621());

    EXPECT_EQ(0, process->copyResToDoc());
    EXPECT_EQ(1, process->m_copyFileTotal);  // the package folder is the root: nothing counted
    EXPECT_EQ(UPDATE_PROGRESS_COPIED, process->getUpdateProgress());
    // The step records its completion in the version file, so the next start can tell that it was
    // done.
    EXPECT_EQ("yes", localElement("has_copy_res"));
    EXPECT_TRUE(fs::is_directory(documents + "Release_Res"));

    int count = 0;
    testsupport::writeFile(package + "/a/b/c.txt", "c");
    testsupport::writeFile(package + "/a/d.txt", "d");
    testsupport::writeFile(package + "/a/.hidden", "h");
    CupdateProcess::fileNumAtPath(package + "/a", &count);
    // The count is added to the caller's variable, which must start at 0. Subfolders are entered
    // and the dot file is left out: c.txt and d.txt make 2.
    EXPECT_EQ(2, count);

    process->m_localBaseResVersion = "3.0.0";
    EXPECT_FALSE(process->isFinishedUpdateFullResource());
    process->m_localBaseResVersion = "Last";
    EXPECT_TRUE(process->isFinishedUpdateFullResource());
    EXPECT_GT(CupdateProcess::getPathFreeSpace(sdcard), 0);
    // A path that does not exist yields 0, the same as a full disk.
    EXPECT_EQ(0, CupdateProcess::getPathFreeSpace(sdcard + "/no/such"));
}

TEST_F(PackageCopyTest, TheListedPackageFilesAreCopiedBelowTheirRootOnly)
{
    // Entries are separated by semicolons. One climbs out of the target, one is absolute, and
    // tail/x.txt is listed although the package has no such file; the call still returns 0 and
    // copies the other two.
    testsupport::writeFile(package + "/filemap.bin",
                           "Release_Res/a.txt;../escape.txt;/abs/x.txt;Release_Res/b/c.txt;tail/x.txt");
    testsupport::writeFile(package + "/Release_Res/a.txt", "a");
    testsupport::writeFile(package + "/Release_Res/b/c.txt", "c");
    const std::string target = testsupport::freshDir("copy");
    EXPECT_EQ(0, process->copyAssest_apk_to_sdcard(target));
    EXPECT_EQ("a", testsupport::readFile(target + "/Release_Res/a.txt"));
    EXPECT_EQ("c", testsupport::readFile(target + "/Release_Res/b/c.txt"));
    EXPECT_FALSE(fs::exists(target + "/../escape.txt"));
    EXPECT_FALSE(fs::exists(target + "/tail"));
    // The percentage reaches 100 although three of the five entries were not copied.
    EXPECT_EQ(100, process->getInstallPercentage());
    fs::remove(package + "/filemap.bin");
    // A missing list is an error, unlike a bad entry inside it.
    EXPECT_EQ(-1, process->copyAssest_apk_to_sdcard(target));
}

}  // namespace
