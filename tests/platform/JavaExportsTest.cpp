// The exports the Java part calls, through the host's JNI environment: they
// hand their work to the main thread, whatever thread calls them.
#include <gtest/gtest.h>

#include <thread>

#include "PlatformTestSupport.h"
#include "UI/MessageBoxUI.h"
#include "app/SdkCalls.h"
#include "common/util/CCMemoryMonitor.h"
#include "engine/SettingsStore.h"
#include "game/login/CLoginState.h"
#include "gameui/main/MFTimeAndBattery.h"
#include "gameui/playerinfo/PlayerPersonalInfoHeadSet.h"
#include "host/HostJniEnv.h"
#include "platform/bridge/GameFacts.h"
#include "platform/jni/NativeExports.h"
#include "platform/services/PlatformCalls.h"
#include "update/CupdateProcess.h"
#include "update/updateGlobal.h"

namespace {

class JavaExportsTest : public testsupport::ConnectedFixture {
protected:
    JNIEnv* env = host::hostJniEnv();

    jstring text(const std::string& s) { return bridge::toJString(env, s); }
};

TEST_F(JavaExportsTest, StartGameRunsOnTheMainThreadAtTheNextFrame)
{
    Java_com_velqomart_quorvel_Quorvel_setPlatform(env, nullptr, 13);
    jstring login = text("acc,tok,x");
    std::thread javaThread([&] { Java_com_velqomart_quorvel_Quorvel_startGame(env, nullptr, login); });
    javaThread.join();
    env->DeleteLocalRef(login);
    EXPECT_TRUE(sent(20).empty());  // nothing from the Java thread itself
    EXPECT_EQ(bridge::pendingMainThreadTasks(), 2u);
    frame();
    EXPECT_EQ(scene->getPlatformID(), 13);
    const auto frames = sent();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].id, 526);
    EXPECT_EQ(scene->getAccountName(), "acc");
}

TEST_F(JavaExportsTest, MakerPlatformLoginSendsCode213)
{
    jstring login = text("tok,5,acc");
    Java_com_velqomart_quorvel_Quorvel_startGameZyq(env, nullptr, login);
    env->DeleteLocalRef(login);
    frame();
    const auto frames = sent();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].id, 505);
    EXPECT_EQ(scene->getOperationPlatform(), 213);
}

TEST_F(JavaExportsTest, ExitOpensTheQuitBoxOnlyInTheLoginState)
{
    std::vector<std::string> exits;
    registerVoid("com/velqomart/quorvel/C2Java", "exitGame", &exits);
    Java_com_velqomart_quorvel_Quorvel_exit(env, nullptr);
    frame();
    EXPECT_TRUE(MessageBoxUI::getBoxes().empty());

    scene->ChangeState(GAME_STATE_LOGIN);
    frame();
    // No login server listens here: the first update's box goes first.
    MessageBoxUI::deleteAllBox();
    Java_com_velqomart_quorvel_Quorvel_exit(env, nullptr);
    frame();
    ASSERT_EQ(MessageBoxUI::getBoxes().size(), 1u);
    MessageBoxFun answer = MessageBoxUI::getBoxes()[0]->GetMSGFun();
    ASSERT_EQ(answer, &quitGame);
    answer(MSG_NO, nullptr, nullptr);
    EXPECT_TRUE(exits.empty());
    answer(MSG_YES, nullptr, nullptr);
    EXPECT_EQ(exits, std::vector<std::string>{"exitGame"});
}

TEST_F(JavaExportsTest, InstallProgressAndFailureReachTheResourceUpdater)
{
    CupdateProcess* updater = scene->getUpdateProcess();
    ASSERT_NE(updater, nullptr);
    Java_com_velqomart_quorvel_Quorvel_setPercent(env, nullptr, 42);
    Java_com_velqomart_quorvel_Quorvel_setFailTag(env, nullptr, 9);
    EXPECT_EQ(updater->getInstallPercentage(), 0);
    frame();
    EXPECT_EQ(updater->getInstallPercentage(), 42);
    EXPECT_EQ(updater->getUpdateResult(), UPDATE_RESULT_FAILED);
    EXPECT_EQ(updater->getScreenError(), 9);
}

TEST_F(JavaExportsTest, LogoutOfThePlatform8SdkGoesBackToLogin)
{
    Java_com_velqomart_quorvel_dunmere_ThirdPartDunmere_logout(env, nullptr);
    EXPECT_NE(scene->getGameState(), GAME_STATE_LOGIN);
    frame();
    EXPECT_EQ(scene->getGameState(), GAME_STATE_LOGIN);
}

TEST_F(JavaExportsTest, GettersReadWhatTheMainThreadPublished)
{
    EXPECT_EQ(Java_com_velqomart_quorvel_Java2C_getHeroLevel(env, nullptr), 0);
    EXPECT_EQ(Java_com_velqomart_quorvel_Java2C_getHeroName(env, nullptr), nullptr);

    scene->setGameServerID(33000);
    frame();
    int fromJavaThread = 0;
    std::thread javaThread([&] { fromJavaThread = Java_com_velqomart_quorvel_Java2C_getGameSverver(env, nullptr); });
    javaThread.join();
    EXPECT_EQ(fromJavaThread, -32536);

    updateGlobal::getInstance()->setServerName("Dragon \xe4\xbd\xa0");
    jstring name = Java_com_velqomart_quorvel_Java2C_getServerName(env, nullptr);
    EXPECT_EQ(bridge::fromJString(env, name), "Dragon \xe4\xbd\xa0");
    env->DeleteLocalRef(name);
    updateGlobal::getInstance()->setServerName("");

    eng::SettingsStore::getInstance()->setIntegerForKey("music", 3);
    jstring key = text("music");
    EXPECT_EQ(Java_com_velqomart_quorvel_Java2C_getIntegerForKey(env, nullptr, key), 3);
    env->DeleteLocalRef(key);
    key = text("absent");
    EXPECT_EQ(Java_com_velqomart_quorvel_Java2C_getIntegerForKey(env, nullptr, key), 0);
    env->DeleteLocalRef(key);
}

TEST_F(JavaExportsTest, HeroGettersFollowTheHeroFromTheNextFrame)
{
    CHero* hero = addHero("\xe5\x8b\x87\xe8\x80\x85 Hero", 37, 5001);
    EXPECT_EQ(Java_com_velqomart_quorvel_Java2C_getHeroLevel(env, nullptr), 0);
    frame();
    int level = 0;
    std::string name;
    std::thread javaThread([&] {
        level = Java_com_velqomart_quorvel_Java2C_getHeroLevel(env, nullptr);
        jstring s = Java_com_velqomart_quorvel_Java2C_getHeroName(env, nullptr);
        name = bridge::fromJString(env, s);
        env->DeleteLocalRef(s);
    });
    javaThread.join();
    EXPECT_EQ(level, 37);
    EXPECT_EQ(name, "\xe5\x8b\x87\xe8\x80\x85 Hero");
    hero->setLevel(38);
    frame();
    EXPECT_EQ(Java_com_velqomart_quorvel_Java2C_getHeroLevel(env, nullptr), 38);
    GameScene::GetActorManager()->SetHero(nullptr);
    frame();
    EXPECT_EQ(Java_com_velqomart_quorvel_Java2C_getHeroName(env, nullptr), nullptr);
}

TEST_F(JavaExportsTest, GameServerReadsZeroWithoutARootScene)
{
    scene->setGameServerID(12);
    frame();
    EXPECT_EQ(Java_com_velqomart_quorvel_Java2C_getGameSverver(env, nullptr), 12);
    eng::Director::getInstance()->reset();
    EXPECT_EQ(Java_com_velqomart_quorvel_Java2C_getGameSverver(env, nullptr), 0);
}

TEST_F(JavaExportsTest, ScalarsTheJavaThreadSetsDirectly)
{
    std::thread javaThread([&] {
        Java_com_velqomart_quorvel_Java2C_setRepair(env, nullptr, 1);
        Java_com_velqomart_quorvel_Java2C_ChangeState(env, nullptr, 1);
        Java_com_velqomart_quorvel_Quorvel_setUsedMemory(env, nullptr, 120);
        Java_com_velqomart_quorvel_Quorvel_setFreeMemory(env, nullptr, 24);
    });
    javaThread.join();
    EXPECT_TRUE(updateGlobal::getInstance()->m_repairMode.load());
    EXPECT_EQ(GameScene::mChangeState.load(), 1);
    EXPECT_EQ(CCMemoryMonitor::sharedMemoryMonitor()->usedMemory(), 120.0);
    EXPECT_EQ(CCMemoryMonitor::sharedMemoryMonitor()->availableMemory(), 24.0);
    // Repair is on for 1 only.
    Java_com_velqomart_quorvel_Java2C_setRepair(env, nullptr, 2);
    EXPECT_FALSE(updateGlobal::getInstance()->m_repairMode.load());
    GameScene::mChangeState = 0;
}

TEST_F(JavaExportsTest, BatteryReportReachesTheHudThroughTheMainThreadQueue)
{
    MFTimeAndBattery::ShareInstance()->setBattery(0, 0);
    std::thread javaThread([&] { Java_com_velqomart_quorvel_Java2C2_updateBattery(env, nullptr, 80, 1); });
    javaThread.join();
    EXPECT_EQ(MFTimeAndBattery::ShareInstance()->getBatteryLevel(), 0) << "not before the next frame";
    frame();
    EXPECT_EQ(MFTimeAndBattery::ShareInstance()->getBatteryLevel(), 80);
    EXPECT_EQ(MFTimeAndBattery::ShareInstance()->getCharging(), 1);
}

TEST_F(JavaExportsTest, PurchaseResultIsReportedFromTheMainThread)
{
    jstring order = text("order");
    jstring receipt = text("receipt");
    Java_com_velqomart_quorvel_Java2C_OnBuyResponseForAndroid(env, nullptr, order, 1, receipt, 2, 3);
    Java_com_velqomart_quorvel_Java2C_buyForAndroid(env, nullptr, order);
    env->DeleteLocalRef(order);
    env->DeleteLocalRef(receipt);
    EXPECT_TRUE(sent(20).empty());
    frame();
    const auto frames = sent();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].id, 1157);
}

TEST_F(JavaExportsTest, AgreementBoxAndHeadPicture)
{
    UI* window = addWindow("LoginInSTART.ui", {"NewChoose11", "null2"});
    Java_com_velqomart_quorvel_Java2C_setCheckBox(env, nullptr, 1);
    jstring path = text("/sdcard/tmpPic");
    Java_com_velqomart_quorvel_clipimg_ClipImg_clipSuccess(env, nullptr, path);
    env->DeleteLocalRef(path);
    frame();
    EXPECT_TRUE(window->findUI("NewChoose11")->isVisible());
    EXPECT_FALSE(window->findUI("null2")->isVisible());
    EXPECT_EQ(PlayerPersonalInfoHeadSet::getInstance()->getCustomPic(), "/sdcard/tmpPic");
    Java_com_velqomart_quorvel_Java2C_setCheckBox(env, nullptr, 0);
    frame();
    EXPECT_FALSE(window->findUI("NewChoose11")->isVisible());
}

TEST_F(JavaExportsTest, TheAgreementBoxTogglesAndTellsTheJavaPart)
{
    UI* window = addWindow("LoginInSTART.ui", {"NewChoose11", "null2"});
    window->findUI("NewChoose11")->setVisible(false);
    record("com/velqomart/quorvel/ostrem/Quorvel_Ostrem", "setProtocolCheckFalse", "(I)V");
    const struct {
        bool ticked;
        const char* call;
    } presses[] = {
        {true, "setProtocolCheckFalse 1"}, {false, "setProtocolCheckFalse 0"}, {true, "setProtocolCheckFalse 1"}};
    for (const auto& p : presses) {
        calls.clear();
        onUserBtnClick(nullptr, nullptr);
        EXPECT_EQ(p.ticked, window->findUI("NewChoose11")->isVisible());
        EXPECT_EQ(calls, (std::vector<std::string>{p.call}));
    }
    EXPECT_FALSE(window->findUI("null2")->isVisible());
}

TEST_F(JavaExportsTest, LibraryCallsIntoTheSdk)
{
    const char* sdk = "com/velqomart/quorvel/ThirdPartSdk";
    record(sdk, "doSdkLoginZyq", "()V");
    record(sdk, "setAppFlyerSendEvent", "(Ljava/lang/String;Ljava/lang/String;)V");
    record(sdk, "PostMsg", "(Ljava/lang/String;SSJ)V");
    pwe_login_use_Zyq();
    setAppFlyerSendEvent("levelup25", "");
    scene->setLoginServerID(3);
    scene->setGameServerID(4);
    scene->setUserID(5);
    postLevelEventMsg();
    eng::SettingsStore::getInstance()->setStringForKey(kPostMsgTokenKey, "othertoken");
    postLevelEventMsg();
    EXPECT_EQ(calls, (std::vector<std::string>{"doSdkLoginZyq", "setAppFlyerSendEvent levelup25 ",
                                               "PostMsg qvlv10evt3553a7k2m9x4pq 3 4 5", "PostMsg othertoken 3 4 5"}));
    EXPECT_EQ(std::string(kDefaultPostMsgToken).size(), 23u);
}

TEST(MainThreadQueue, TasksRunInOrderAndLaterPostsWaitForTheNextRun)
{
    bridge::clearMainThreadTasks();
    std::vector<int> ran;
    bridge::postToMainThread([&] {
        ran.push_back(1);
        bridge::postToMainThread([&] { ran.push_back(3); });
    });
    bridge::postToMainThread([&] { ran.push_back(2); });
    EXPECT_EQ(bridge::runMainThreadTasks(), 2u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(bridge::runMainThreadTasks(), 1u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST(MainThreadQueue, PostsFromManyThreadsAllRun)
{
    bridge::clearMainThreadTasks();
    std::atomic<int> count{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 1000; ++i)
                bridge::postToMainThread([&] { ++count; });
        });
    }
    std::size_t ran = 0;
    for (auto& t : threads)
        t.join();
    ran += bridge::runMainThreadTasks();
    EXPECT_EQ(ran, 4000u);
    EXPECT_EQ(count.load(), 4000);
}

TEST(MemoryMonitor, Thresholds)
{
    CCMemoryMonitor* m = CCMemoryMonitor::sharedMemoryMonitor();
    const struct {
        double available;
        double used;
        bool emergency;
        bool common;
    } cases[] = {
        {25, 0, false, false}, {24, 0, true, false},   {29, 90, false, false},
        {29, 91, false, true}, {30, 91, false, false}, {0, 0, true, false},
    };
    for (const auto& c : cases) {
        m->setAvailableMemory(c.available);
        m->setUsedMemory(c.used);
        EXPECT_EQ(m->isMemoryLackEmergence(), c.emergency) << c.available << "/" << c.used;
        EXPECT_EQ(m->isMemoryLackCommon(), c.common) << c.available << "/" << c.used;
    }
    m->receivedMemoryWarning();
    EXPECT_TRUE(m->isReceivedMemoryWarning());
    m->cleanMemoryWarning();
    EXPECT_FALSE(m->isReceivedMemoryWarning());
}

}  // namespace
