// The update and repair flows against the loopback update server serving
// the sample update set: a base package and a chain of patches from the
// packaged version to the newest, cut and resumed downloads, a corrupt
// patch, a server that ignores ranges, and the file-map repair.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>

#include "UpdateTestSupport.h"
#include "common/tables/CText.h"
#include "common/util/MD5_2.h"
#include "engine/Console.h"
#include "update/UpdateLog.h"

using namespace updatetest;

namespace {

class UpdateFlowTest : public UpdateFixture {};

TEST_F(UpdateFlowTest, UpdateGoesFromThePackagedVersionToTheNewestThroughTheChain)
{
    serve();
    CupdateProcess* process = makeProcess();
    ASSERT_EQ(0, process->updateProgress());
    EXPECT_EQ(UPDATE_RESULT_UPDATED, process->getUpdateResult());

    // The base package (the package said "no" base) and the three patches, up to update_to.
    EXPECT_TRUE(sampleFile("base-1.0/Release_Res/Data/rows.txt") == resFile("Data/rows.txt"));
    EXPECT_EQ(sampleFile("base-1.0/Release_Res/Data/readme.txt"), resFile("Data/readme.txt"));
    EXPECT_TRUE(sampleFile("patch-1.0.2/Release_Res/Data/patchnotes.txt") == resFile("Data/patchnotes.txt"));
    EXPECT_EQ(sampleFile("patch-1.0.2/Release_Res/UI/strings.txt"), resFile("UI/strings.txt"));
    EXPECT_EQ(sampleFile("patch-1.0.3/Release_Res/Data/calendar.txt"), resFile("Data/calendar.txt"));
    EXPECT_EQ("1.0", localElement("local_base_res_version"));
    EXPECT_EQ("1.0.3", localElement("local_path_res_version"));
    EXPECT_EQ("1.0.3", process->get_local_res_version());
    EXPECT_TRUE(updateGlobal::getInstance()->m_resourcesReplaced);
    // The step files are gone once unpacked, the version files once read.
    EXPECT_FALSE(fs::exists(documents + "patch-1.0.1-1.0.2.pak"));
    EXPECT_FALSE(fs::exists(documents + "qv_android_ResourceVersion.xml"));
    EXPECT_FALSE(fs::exists(documents + "appVersion.xml"));
    // The login server of the remote file, the step that marks the end not fetched.
    EXPECT_EQ("127.0.0.1", process->get_login_ip());
    EXPECT_EQ(4444, process->get_login_port());
    const std::string log = server.log();
    EXPECT_TRUE(requestsFor(log, "/patch-1.0.3-Last.pak").empty());
    EXPECT_EQ(1u, requestsFor(log, "/patch-1.0.2-1.0.3.pak").size());

    // Run again: nothing left to do, and the notices are not doubled.
    EXPECT_EQ(0, process->updateProgress());
    EXPECT_EQ(UPDATE_RESULT_NO_UPDATE, process->getUpdateResult());
    const std::vector<std::string> notices = process->getNoticeList();
    ASSERT_EQ(2u, notices.size());
    EXPECT_EQ("<C=255,255,0>1.0.3</C>: the reward calendar shows the next seven days.", notices[0]);
    EXPECT_EQ("Server notice", process->getGameNoticeTitle());
    EXPECT_NE(std::string::npos, testsupport::readFile(getLogFilePath()).find("RIGHT-1- can't need update!!!!"));
}

TEST_F(UpdateFlowTest, TheChainStopsBeforeTheStepThatWouldReachUpdateTo)
{
    serve();
    const std::string path = package + "/localVersion.xml";
    testsupport::writeFile(path, replaceAll(testsupport::readFile(path), "<update_to>Last<", "<update_to>1.0.3<"));
    CupdateProcess* process = makeProcess();
    ASSERT_EQ(0, process->updateProgress());
    EXPECT_EQ(UPDATE_RESULT_UPDATED, process->getUpdateResult());
    EXPECT_EQ("1.0.2", localElement("local_path_res_version"));
    EXPECT_TRUE(sampleFile("patch-1.0.2/Release_Res/Data/patchnotes.txt") == resFile("Data/patchnotes.txt"));
    EXPECT_TRUE(requestsFor(server.log(), "/patch-1.0.2-1.0.3.pak").empty());
    EXPECT_NE(std::string::npos, testsupport::readFile(getLogFilePath()).find("RIGHT-1- no need to update"));
}

TEST_F(UpdateFlowTest, ADownloadCutMidwayIsResumedFromWhereItStopped)
{
    serve();
    server.fault("/patch-1.0.1-1.0.2.pak", "drop", "&count=1&after=20000");
    CupdateProcess* process = makeProcess();
    ASSERT_EQ(0, process->updateProgress());
    EXPECT_EQ(UPDATE_RESULT_UPDATED, process->getUpdateResult());
    EXPECT_TRUE(sampleFile("patch-1.0.2/Release_Res/Data/patchnotes.txt") == resFile("Data/patchnotes.txt"));

    const std::vector<std::string> gets = requestsFor(server.log(), "/patch-1.0.1-1.0.2.pak");
    ASSERT_EQ(2u, gets.size());
    EXPECT_NE(std::string::npos, gets[0].find(" -"));            // from the start
    EXPECT_NE(std::string::npos, gets[1].find("bytes=20000-"));  // the rest only
}

TEST_F(UpdateFlowTest, ACorruptPatchIsRefusedByItsDigestAndNothingOfItIsApplied)
{
    serve();
    server.fault("/patch-1.0.1-1.0.2.pak", "corrupt");
    CupdateProcess* process = makeProcess();
    EXPECT_EQ(-1, process->updateProgress());
    EXPECT_EQ(UPDATE_RESULT_FAILED, process->getUpdateResult());
    EXPECT_EQ(UPDATE_ERROR_BAD_DATA, process->getUpdateError());
    EXPECT_EQ(UPDATE_ERROR_BAD_DATA, process->getScreenError());
    // The first patch stays applied and recorded; the second left no trace.
    EXPECT_EQ("1.0.1", localElement("local_path_res_version"));
    EXPECT_TRUE(sampleFile("patch-1.0.1/Release_Res/Data/patchnotes.txt") == resFile("Data/patchnotes.txt"));
    EXPECT_EQ(sampleFile("base-1.0/Release_Res/UI/strings.txt"), resFile("UI/strings.txt"));
    EXPECT_FALSE(fs::exists(documents + "patch-1.0.1-1.0.2.pak"));

    // Once the server serves it whole, the next run goes on from 1.0.1.
    server.fault("/patch-1.0.1-1.0.2.pak", "clear");
    EXPECT_EQ(0, process->updateProgress());
    EXPECT_EQ("1.0.3", localElement("local_path_res_version"));
}

// The version file, the patch: a server that sends more than their size (a
// cap for the version file) fails the update; nothing of it lands.
TEST_F(UpdateFlowTest, AnUpdateServerSendingPastTheDeclaredSizeFailsTheStep)
{
    const struct {
        const char* path;
        const char* extra;
        const char* version;  // where the resources stay
    } cases[] = {
        {"/qv_android_ResourceVersion.xml", "&extra=17000000", "1.0.0"},
        {"/patch-1.0.1-1.0.2.pak", "&extra=1000000&length=no", "1.0.1"},
    };
    serve();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        server.fault(c.path, "oversize", c.extra);
        CupdateProcess* process = makeProcess();
        EXPECT_GT(0, process->updateProgress());
        EXPECT_EQ(UPDATE_RESULT_FAILED, process->getUpdateResult());
        EXPECT_EQ(c.version, localElement("local_path_res_version"));
        EXPECT_FALSE(fs::exists(documents + std::string(c.path).substr(1)));
        EXPECT_NE(std::string::npos,
                  testsupport::readFile(getLogFilePath()).find(std::string(c.path) + " passes its size of"));
        server.fault(c.path, "clear");
    }
}

// Every file below a folder by its path below it, with its bytes.
std::map<std::string, std::string> treeOf(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& file : fs::recursive_directory_iterator(folder))
        if (file.is_regular_file())
            files[fs::relative(file.path(), folder).string()] = testsupport::readFile(file.path().string());
    return files;
}

// A patch whose bundle checks out as a whole but whose second entry does not:
// nothing of it is applied, and the resources stay 1.0.1 file for file.
TEST_F(UpdateFlowTest, APatchWhoseSecondEntryFailsItsDigestLeavesTheResourcesWhole)
{
    const std::string set = testsupport::freshDir("set");
    fs::copy(QV_UPDATE_SAMPLE, set, fs::copy_options::recursive);
    const std::string pak = set + "/server/patch-1.0.1-1.0.2.pak";
    std::string bundle = testsupport::readFile(pak);
    auto number = [&](size_t at) { return std::stoul(bundle.substr(at, 32).c_str()); };
    const size_t second = 128 + number(0) + number(32) + number(64) + number(96);
    const size_t md5At = second + 128 + number(second) + number(second + 32);
    ASSERT_EQ(32u, number(second + 64));
    ASSERT_EQ("strings.txt", bundle.substr(second + 128 + number(second), number(second + 32)));
    const std::string goodMd5 = MD5_2(bundle).toString();
    bundle.replace(md5At, 32, std::string(32, '0'));
    testsupport::writeFile(pak, bundle);
    const std::string xml = set + "/server/qv_android_ResourceVersion.xml.in";
    testsupport::writeFile(xml, replaceAll(testsupport::readFile(xml), goodMd5, MD5_2(bundle).toString()));

    serve(set);
    CupdateProcess* process = makeProcess();
    EXPECT_GT(0, process->updateProgress());
    EXPECT_EQ(UPDATE_RESULT_FAILED, process->getUpdateResult());
    EXPECT_EQ("1.0.1", localElement("local_path_res_version"));
    // The base and the first patch, nothing else.
    std::map<std::string, std::string> expected =
        treeOf(std::string(QV_UPDATE_SAMPLE_SOURCE) + "/base-1.0/Release_Res");
    for (const auto& [rel, bytes] : treeOf(std::string(QV_UPDATE_SAMPLE_SOURCE) + "/patch-1.0.1/Release_Res"))
        expected[rel] = bytes;
    std::map<std::string, std::string> found = treeOf(documents + "Release_Res");
    EXPECT_EQ(expected, found);
    EXPECT_TRUE(fs::exists(documents + "Release_Res/UI/strings.txt"));
    EXPECT_FALSE(fs::exists(documents + "install_journal.txt"));
}

TEST_F(UpdateFlowTest, AServerThatIgnoresTheRangeStartsTheFileOver)
{
    serve();
    const std::string bundle = testsupport::readFile(std::string(QV_UPDATE_SAMPLE) + "/server/patch-1.0.1-1.0.2.pak");
    ASSERT_GT(bundle.size(), 1000u);
    server.fault("/patch-1.0.1-1.0.2.pak", "norange");
    CupdateProcess* process = makeProcess();
    // A partial file from an earlier run.
    fs::create_directories(documents);
    testsupport::writeFile(documents + "patch-1.0.1-1.0.2.pak", bundle.substr(0, 1000));
    ASSERT_EQ(0, process->updateProgress());
    EXPECT_EQ("1.0.3", localElement("local_path_res_version"));
    const std::vector<std::string> gets = requestsFor(server.log(), "/patch-1.0.1-1.0.2.pak");
    ASSERT_EQ(1u, gets.size());
    EXPECT_NE(std::string::npos, gets[0].find("bytes=1000-"));
    EXPECT_TRUE(sampleFile("patch-1.0.2/Release_Res/Data/patchnotes.txt") == resFile("Data/patchnotes.txt"));
}

TEST_F(UpdateFlowTest, TheFlowWaitsForThePackageCopyOfTheJavaPart)
{
    serve(QV_UPDATE_SAMPLE, "no");
    CupdateProcess* process = makeProcess();
    int rc = 1;
    std::thread worker([&] { rc = process->updateProgress(); });
    ASSERT_TRUE(waitFor([&] { return process->getUpdateProgress() == UPDATE_PROGRESS_INSTALLING; }));
    EXPECT_EQ(UPDATE_RESULT_RUNNING, process->getUpdateResult());
    process->setInsatllPercentage(100);
    worker.join();
    EXPECT_EQ(0, rc);
    EXPECT_EQ("yes", localElement("has_copy_res"));
    EXPECT_EQ("yes", process->getHasCopyRes());
}

TEST_F(UpdateFlowTest, AFailedPackageCopyEndsTheWaitWithTheJavaPartsError)
{
    serve(QV_UPDATE_SAMPLE, "no");
    CupdateProcess* process = makeProcess();
    int rc = 1;
    std::thread worker([&] { rc = process->updateProgress(); });
    ASSERT_TRUE(waitFor([&] { return process->getUpdateProgress() == UPDATE_PROGRESS_INSTALLING; }));
    process->setFailTag(7);
    worker.join();
    EXPECT_LT(rc, 0);
    EXPECT_EQ(UPDATE_RESULT_FAILED, process->getUpdateResult());
    EXPECT_EQ(7, process->getScreenError());
    EXPECT_EQ("no", localElement("has_copy_res"));
}

TEST_F(UpdateFlowTest, Platform4WaitsForTheUsersConsentBeforeDownloading)
{
    serve();
    CupdateProcess* process = makeProcess();
    process->setRootPlatformId(4);
    std::atomic<int> waits{0};
    eng::Console::setSink([&](eng::Console::Channel, const std::string&, const std::string& text) {
        if (text.find("--- isUserWantUpdate  sleep") == 0 && text.find("end") == std::string::npos)
            ++waits;
    });
    int rc = 1;
    std::thread worker([&] { rc = process->updateProgress(); });
    ASSERT_TRUE(waitFor([&] { return waits.load() >= 2; }));  // it has looked again and still waits
    EXPECT_TRUE(requestsFor(server.log(), "/base-no-1.0.pak").empty());
    process->setUserWantUpdate(true);
    worker.join();
    eng::Console::setSink(nullptr);
    EXPECT_EQ(0, rc);
    EXPECT_EQ("1.0.3", localElement("local_path_res_version"));
}

TEST_F(UpdateFlowTest, TooLittleFreeSpaceFailsBeforeTheDownload)
{
    serve();
    updateGlobal::getInstance()->m_usedSdcardSpace = 3;
    CupdateProcess* process = makeProcess();
    // A file of 3 MiB needs 3.6 MiB before its download starts.
    process->setUpdateFileSize(3 * 1048576);
    EXPECT_EQ(-10, process->downloadbycurl(server.url("/big.pak")));
    EXPECT_EQ(UPDATE_RESULT_FAILED, process->getUpdateResult());
    EXPECT_EQ(CText::Instance()->GetText(1100), updateGlobal::getInstance()->getStatusText());
    EXPECT_TRUE(requestsFor(server.log(), "/big.pak").empty());
}

// The probe counts the refused connection as reachable; the transfer then
// fails and its error replaces the older one.
TEST_F(UpdateFlowTest, AStoppedUpdateServerFailsTheFlowWithTheDownloadError)
{
    serve();
    server.stop();  // nothing listens on the version URL's port any more
    CupdateProcess* process = makeProcess();
    process->setUpdateError(UPDATE_ERROR_NO_SDCARD);  // an older failure
    EXPECT_EQ(-1, process->updateProgress());
    EXPECT_EQ(UPDATE_RESULT_FAILED, process->getUpdateResult());
    EXPECT_EQ(UPDATE_ERROR_DOWNLOAD, process->getScreenError());
}

TEST_F(UpdateFlowTest, NoSdCardFailsAtOnceAndWritesNothing)
{
    serve();
    updateGlobal::getInstance()->set_sdCardPath_android("");
    CupdateProcess* process = makeProcess();
    EXPECT_EQ(-100, process->updateProgress());
    EXPECT_EQ(UPDATE_RESULT_FAILED, process->getUpdateResult());
    EXPECT_EQ(UPDATE_ERROR_NO_SDCARD, process->getScreenError());
    EXPECT_TRUE(fs::is_empty(sdcard));
}

// ---- repair -------------------------------------------------------------------------

class RepairFlowTest : public UpdateFixture {
protected:
    void SetUp() override
    {
        UpdateFixture::SetUp();
        updateGlobal::getInstance()->m_platformId = 30;  // a repair-flow channel
    }
    // Installs the whole set through the repair flow.
    CupdateProcess* installed()
    {
        serve();
        CupdateProcess* process = makeProcess();
        EXPECT_EQ(0, process->repairProgress());
        EXPECT_EQ(UPDATE_RESULT_UPDATED, process->getUpdateResult());
        server.reset();
        return process;
    }
};

TEST_F(RepairFlowTest, RepairModeFindsADamagedFileByItsMapAndFetchesItsBytesByRange)
{
    CupdateProcess* process = installed();
    const std::string good = resFile("Data/rows.txt");
    ASSERT_TRUE(sampleFile("base-1.0/Release_Res/Data/rows.txt") == good);
    std::string damaged = good;
    damaged[5000] ^= 0x20;  // same size, other content
    testsupport::writeFile(documents + "Release_Res/Data/rows.txt", damaged);
    eng::SettingsStore::getInstance()->setBoolForKey("repair", true);
    updateGlobal::getInstance()->m_repairMode = true;

    ASSERT_EQ(0, process->repairProgress());
    EXPECT_TRUE(good == resFile("Data/rows.txt"));
    // Only that file's data, out of the base package.
    const std::vector<std::string> gets = requestsFor(server.log(), "/base-no-1.0.pak");
    ASSERT_EQ(1u, gets.size());
    EXPECT_NE(std::string::npos, gets[0].find("bytes=" + std::to_string(275 + 128 + 17 + 8 + 32) + "-104952"));
    // The bar counts the file's data bytes, expected and fetched: it ends full.
    EXPECT_EQ(static_cast<int>(good.size()), process->getAllDownload());
    EXPECT_EQ(static_cast<int>(good.size()), process->gethaveDownload());
    EXPECT_EQ(100, process->getDownLoadPercentage());
    // Repair mode is over once everything came back.
    EXPECT_FALSE(updateGlobal::getInstance()->m_repairMode);
    EXPECT_FALSE(eng::SettingsStore::getInstance()->getBoolForKey("repair", true));
    EXPECT_EQ("1.0", localElement("local_base_res_version"));
}

TEST_F(RepairFlowTest, OutsideRepairModeOnlyMissingOrResizedFilesAreFetched)
{
    CupdateProcess* process = installed();
    const std::string good = resFile("Data/rows.txt");
    std::string damaged = good;
    damaged[10] ^= 0x20;
    testsupport::writeFile(documents + "Release_Res/Data/rows.txt", damaged);
    fs::remove(documents + "Release_Res/Data/readme.txt");

    ASSERT_EQ(0, process->repairProgress());
    EXPECT_EQ(damaged, resFile("Data/rows.txt"));  // the right size: judged good
    EXPECT_EQ(sampleFile("base-1.0/Release_Res/Data/readme.txt"), resFile("Data/readme.txt"));
    EXPECT_EQ(1u, requestsFor(server.log(), "/base-no-1.0.pak").size());
}

TEST_F(RepairFlowTest, FilesThatPatchesReplacedAreNotTurnedBackIntoTheBase)
{
    CupdateProcess* process = installed();
    // UI/strings.txt came with the base and was replaced by patch 1.0.2.
    ASSERT_EQ(sampleFile("patch-1.0.2/Release_Res/UI/strings.txt"), resFile("UI/strings.txt"));
    updateGlobal::getInstance()->m_repairMode = true;
    ASSERT_EQ(0, process->repairProgress());
    EXPECT_EQ(sampleFile("patch-1.0.2/Release_Res/UI/strings.txt"), resFile("UI/strings.txt"));
    EXPECT_TRUE(requestsFor(server.log(), "/base-no-1.0.pak").empty());
}

TEST_F(RepairFlowTest, ARepairFromAServerThatIgnoresRangesTakesTheFilesBytesOutOfTheWholePackage)
{
    CupdateProcess* process = installed();
    const std::string good = resFile("Data/readme.txt");
    fs::remove(documents + "Release_Res/Data/readme.txt");
    server.fault("/base-no-1.0.pak", "norange");
    ASSERT_EQ(0, process->repairProgress());
    EXPECT_TRUE(good == resFile("Data/readme.txt"));
}

TEST_F(RepairFlowTest, AFailedRepairKeepsRepairModeOnForTheNextRun)
{
    CupdateProcess* process = installed();
    std::string damaged = resFile("Data/rows.txt");
    damaged[7] ^= 0x20;
    testsupport::writeFile(documents + "Release_Res/Data/rows.txt", damaged);
    updateGlobal::getInstance()->m_repairMode = true;
    eng::SettingsStore::getInstance()->setBoolForKey("repair", true);
    server.fault("/base-no-1.0.pak", "status", "&code=503");
    EXPECT_EQ(-1, process->repairProgress());
    EXPECT_EQ(UPDATE_RESULT_FAILED, process->getUpdateResult());
    EXPECT_TRUE(updateGlobal::getInstance()->m_repairMode);
    EXPECT_TRUE(eng::SettingsStore::getInstance()->getBoolForKey("repair", false));

    server.fault("/base-no-1.0.pak", "clear");
    EXPECT_EQ(0, process->repairProgress());
    EXPECT_TRUE(sampleFile("base-1.0/Release_Res/Data/rows.txt") == resFile("Data/rows.txt"));
    EXPECT_FALSE(updateGlobal::getInstance()->m_repairMode);
}

}  // namespace
