// The application updater run end to end against the loopback update
// server: its front on the test's thread, the step machine on its worker,
// the packaged files in a zip package, questions answered like the screen
// answers them; and the platform support with its main-thread calls.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "UpdateTestSupport.h"
#include "common/AppUpdater/AppUpdater.h"
#include "common/AppUpdater/SystemSupportImp_Android.h"
#include "platform/bridge/JavaBridge.h"

using namespace updatetest;
using namespace UpdateTool;

namespace {

class AppUpdaterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = testsupport::freshDir("app");
        fs::create_directories(root + "/sd");
        updateGlobal* global = updateGlobal::getInstance();
        global->set_sdCardPath_android(root + "/sd");
        global->m_platformId = 2;
        eng::FileUtils::getInstance()->setWritablePath(root);
        eng::SettingsStore::destroyInstance();
        bridge::clearHandlers();
        bridge::registerHandler("com/velqomart/quorvel/C2Java", "getUsedSdcardSpace", "()I",
                                [this](const std::vector<bridge::Arg>&) { return bridge::Value(freeMiB.load()); });
        bridge::registerHandler("com/velqomart/quorvel/Quorvel", "getConnectedType", "()I",
                                [](const std::vector<bridge::Arg>&) { return bridge::Value(1); });
        bridge::registerHandler("com/velqomart/quorvel/C2Java", "getIMEI", "()Ljava/lang/String;",
                                [](const std::vector<bridge::Arg>&) { return bridge::Value(std::string("imei-1")); });
        serve(QV_UPDATE_SAMPLE);
        // The platform support reads this test's SD card.
        SystemSupport::reset();
        docs = SystemSupport::instance()->getDocumentsDir();
        ASSERT_EQ(root + "/sd/quorvel_Zyq/", docs);
    }
    void TearDown() override
    {
        bridge::clearHandlers();
        eng::FileUtils::getInstance()->setPackagePath("");
    }
    // The update server on an update set, and an application package with
    // that set's version files.
    void serve(const std::string& set)
    {
        ASSERT_TRUE(server.start(set + "/server"));
        std::string local = testsupport::readFile(set + "/package/localVersion.xml.in");
        local = replaceAll(local, "{BASE_URL}", server.base());
        ASSERT_TRUE(testsupport::writeZip(
            root + "/app.apk", {{"assets/appVersion.xml", testsupport::readFile(set + "/package/appVersion.xml")},
                                {"assets/localVersion.xml", local},
                                {"assets/base_res", "2, 20\nData/packaged.txt\nUI/packaged.txt\n"},
                                {"assets/Data/packaged.txt", "from the package"},
                                {"assets/UI/packaged.txt", "also from the package"}}));
        ASSERT_TRUE(eng::FileUtils::getInstance()->setPackagePath(root + "/app.apk"));
    }

    // Runs the front until the flow reaches Idle, answering each question.
    bool runToIdle(AppUpdater& updater, const std::function<ConfirmValue(ConfirmType)>& answer)
    {
        // The step asks on the worker (the callback), then waits; the answer
        // comes from this thread, as the screen gives it.
        struct Questions {
            std::mutex lock;
            std::vector<ConfirmType> open;
            void on(ConfirmType type)
            {
                std::lock_guard<std::mutex> guard(lock);
                open.push_back(type);
            }
        } questions;
        updater.setNeedConfirmCallback(fastdelegate::FastDelegate1<ConfirmType, void>(&questions, &Questions::on));
        updater.start();
        const bool done = waitFor(
            [&] {
                updater.tick();
                if (updater.isWaitingConfirm()) {
                    std::lock_guard<std::mutex> guard(questions.lock);
                    if (!questions.open.empty()) {
                        const ConfirmType type = questions.open.front();
                        questions.open.erase(questions.open.begin());
                        asked.push_back(type);
                        updater.setConfirmResult(answer(type));
                    }
                }
                return updater.getCurrentStateId() == FLOW_IDLE;
            },
            60000);
        return done;
    }
    std::string docFile(const std::string& rel) const { return testsupport::readFile(docs + rel); }

    UpdateServer server;
    std::string root, docs;
    std::atomic<int> freeMiB{4096};
    std::vector<ConfirmType> asked;
};

std::string element(const std::string& xml, const std::string& name)
{
    const size_t open = xml.find("<" + name + ">");
    const size_t close = xml.find("</" + name + ">");
    return open == std::string::npos || close == std::string::npos
               ? "?"
               : xml.substr(open + name.size() + 2, close - open - name.size() - 2);
}

TEST_F(AppUpdaterTest, AWholeRunCopiesThePackageAndAppliesTheBaseAndThePatches)
{
    AppUpdater updater;
    ASSERT_TRUE(runToIdle(updater, [](ConfirmType) { return CONFIRM_ACCEPT; }));
    EXPECT_EQ(std::vector<ConfirmType>{CONFIRM_START_UPDATE}, asked);
    EXPECT_EQ(PROGRESS_FINISHED, updater.getCurProgressId());
    EXPECT_EQ(100, updater.getCurProgress());
    EXPECT_EQ("from the package", docFile("Release_Res/Data/packaged.txt"));
    EXPECT_TRUE(testsupport::readFile(std::string(QV_UPDATE_SAMPLE_SOURCE) + "/base-1.0/Release_Res/Data/rows.txt") ==
                docFile("Release_Res/Data/rows.txt"));
    EXPECT_TRUE(
        testsupport::readFile(std::string(QV_UPDATE_SAMPLE_SOURCE) + "/patch-1.0.3/Release_Res/Data/calendar.txt") ==
        docFile("Release_Res/Data/calendar.txt"));
    // The chain runs on through the entry that leads to "Last".
    EXPECT_TRUE(
        testsupport::readFile(std::string(QV_UPDATE_SAMPLE_SOURCE) + "/patch-last/Release_Res/Data/newest.txt") ==
        docFile("Release_Res/Data/newest.txt"));
    const std::string local = docFile("localVersion.xml");
    EXPECT_EQ("Last", element(local, "local_res_version"));
    EXPECT_EQ("1.0", element(local, "local_base_res_version"));
    EXPECT_EQ("yes", element(local, "has_copy_res"));
    EXPECT_EQ("127.0.0.1", updater.getLoginIp());
    EXPECT_EQ(4444, updater.getLoginPort());
    EXPECT_EQ(10, updater.getAppVersion());
    EXPECT_NE(std::string::npos, server.log().find("GET /patch-1.0.3-Last.pak"));
    EXPECT_TRUE(AppUpdater::isNewInstallApp());
    EXPECT_EQ("Last", AppUpdater::loadLocalResVersionInfo().m_localResVersion);
    EXPECT_EQ(10, AppUpdater::loadAppVersion());

    // A second run finds nothing to do: no question, straight to the end.
    asked.clear();
    updater.kill();
    ASSERT_TRUE(runToIdle(updater, [](ConfirmType) { return CONFIRM_ACCEPT; }));
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(PROGRESS_FINISHED, updater.getCurProgressId());
}

TEST_F(AppUpdaterTest, AFailedStepIsRunAgainWhenTheUserSaysSo)
{
    // Every attempt of the downloader fails once: the step fails.
    server.fault("/patch-1.0.1-1.0.2.pak", "status", "&code=503&count=10&method=GET");
    AppUpdater updater;
    ASSERT_TRUE(runToIdle(
        updater, [](ConfirmType type) { return type == CONFIRM_RETRY ? CONFIRM_RETRY_STEP : CONFIRM_ACCEPT; }));
    EXPECT_EQ((std::vector<ConfirmType>{CONFIRM_START_UPDATE, CONFIRM_RETRY}), asked);
    EXPECT_EQ("Last", element(docFile("localVersion.xml"), "local_res_version"));
    EXPECT_EQ(PROGRESS_FINISHED, updater.getCurProgressId());
}

TEST_F(AppUpdaterTest, GivingUpAfterAFailureEndsTheFlowWithThePatchesAppliedSoFar)
{
    server.fault("/patch-1.0.1-1.0.2.pak", "corrupt");
    AppUpdater updater;
    ASSERT_TRUE(
        runToIdle(updater, [](ConfirmType type) { return type == CONFIRM_RETRY ? CONFIRM_REFUSE : CONFIRM_ACCEPT; }));
    std::string text;
    EXPECT_EQ(ERROR_MD5, updater.getErrorCode(&text));
    EXPECT_EQ("download patch pkg failed: error md5 code.\n", text);
    EXPECT_EQ("1.0.1", element(docFile("localVersion.xml"), "local_res_version"));
    EXPECT_NE(PROGRESS_FINISHED, updater.getCurProgressId());
}

// The patch chain goes on while an entry starts from the version just
// reached: through an entry that leads to "Last", and past update_to.
TEST_F(AppUpdaterTest, ThePatchChainRunsThroughLastAndPastUpdateTo)
{
    const struct {
        const char* what;
        const char* updateTo;
        const char* second;  // the second entry's target
        const char* reached;
    } cases[] = {
        {"an entry to Last", "Last", "Last", "Last"},
        {"past update_to", "1.0.1", "1.0.2", "1.0.2"},
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = testsupport::freshDir("chain" + std::to_string(run++));
        writeSource(dir + "/source",
                    std::string("res_path Release_Res\napp_version 10\nlogin {LOGIN_IP} {LOGIN_PORT}\n") +
                        "package local_base=1.0 local_patch=1.0.0 update_to=" + c.updateTo + " has_copy_res=no\n" +
                        "patch 1.0.0 1.0.1 patch-1.0.1\n" + "patch 1.0.1 " + c.second + " patch-1.0.3\n");
        const std::string set = buildSet(dir + "/source", dir + "/set");
        ASSERT_FALSE(set.empty());
        serve(set);
        fs::remove_all(docs);
        eng::SettingsStore::destroyInstance();
        AppUpdater updater;
        ASSERT_TRUE(runToIdle(updater, [](ConfirmType) { return CONFIRM_ACCEPT; }));
        EXPECT_EQ(PROGRESS_FINISHED, updater.getCurProgressId());
        EXPECT_EQ(c.reached, element(docFile("localVersion.xml"), "local_res_version"));
        const std::string source = std::string(QV_UPDATE_SAMPLE_SOURCE) + "/";
        EXPECT_TRUE(testsupport::readFile(source + "patch-1.0.1/Release_Res/Data/patchnotes.txt") ==
                    docFile("Release_Res/Data/patchnotes.txt"));
        EXPECT_TRUE(testsupport::readFile(source + "patch-1.0.3/Release_Res/Data/calendar.txt") ==
                    docFile("Release_Res/Data/calendar.txt"));
    }
}

TEST_F(AppUpdaterTest, TooLittleSpaceEndsTheFlowAtOnceAndKillReleasesAWaitingWorker)
{
    freeMiB = 0;
    {
        AppUpdater updater;
        ASSERT_TRUE(runToIdle(updater, [](ConfirmType) { return CONFIRM_ACCEPT; }));
        EXPECT_TRUE(asked.empty());
        EXPECT_EQ(ERROR_NO_SPACE, updater.getErrorCode(nullptr));
    }
    freeMiB = 4096;
    AppUpdater updater;
    updater.start();
    updater.start();  // one worker only
    // Without ticks the worker waits for its free-space call; kill serves it and ends the run.
    updater.kill();
    EXPECT_EQ(FLOW_UPDATER, updater.getCurrentStateId());
    EXPECT_FALSE(updater.setConfirmResult(CONFIRM_ACCEPT));
    ASSERT_TRUE(runToIdle(updater, [](ConfirmType) { return CONFIRM_ACCEPT; }));
}

TEST_F(AppUpdaterTest, PlatformSupportAndCallsHandedToTheMainThread)
{
    SystemSupport* support = SystemSupport::instance();
    EXPECT_EQ(docs + "Release_Res/", support->getResDir());
    EXPECT_EQ("", support->getAppDir());
    EXPECT_EQ(root + "/app.apk", support->getBundleFilePath());
    EXPECT_EQ("_Zyq", std::string(SystemSupport_Android::channelSuffix(2)));
    EXPECT_EQ("", std::string(SystemSupport_Android::channelSuffix(3)));
    EXPECT_EQ("imei-1", support->getMachineGUID());
    JniAsyncExc* calls = JniAsyncExc::instance();
    freeMiB = 300;
    EXPECT_EQ(314572800, support->getSDCardFreeSpace());  // on the owner's thread: at once

    // Workers wait until the owner's next tick, which serves them all in order.
    std::vector<int64_t> got(3, -1);
    std::vector<std::thread> workers;
    for (int i = 0; i < 3; ++i)
        workers.emplace_back([&, i] { got[i] = support->getSDCardFreeSpace(); });
    ASSERT_TRUE(waitFor([&] {
        calls->tick();
        return got[0] >= 0 && got[1] >= 0 && got[2] >= 0;
    }));
    for (std::thread& w : workers)
        w.join();
    EXPECT_EQ((std::vector<int64_t>{314572800, 314572800, 314572800}), got);
    bridge::clearHandlers();
    EXPECT_EQ(1073741824, support->getSDCardFreeSpace());  // no Java method: 1 GiB
    JniAsyncExc::destory();
}

}  // namespace
