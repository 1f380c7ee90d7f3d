// JNI natives of the test class ServicesProbe: the platform services of the
// loaded libquorvel.so, driven and looked at from a real Java VM.

#include <jni.h>

#include <string>

#include "CustomerCenter/CustomerCenter.h"
#include "Statistics/CStatSynchroProtocol.h"
#include "app/GameScene.h"
#include "app/SdkCalls.h"
#include "common/util/CCMemoryMonitor.h"
#include "gameui/playerinfo/PlayerPersonalInfoHeadSet.h"
#include "gameui/recharge/CMoneyManager.h"
#include "platform/bridge/JavaBridge.h"
#include "platform/bridge/MainThreadQueue.h"
#include "platform/services/CrashReport.h"
#include "platform/services/PlatformCalls.h"
#include "update/updateGlobal.h"

extern "C" {

// Looks the method up through JNI alone and never calls it. The class name takes slashes, as in
// "java/lang/String", and the signature is a JNI descriptor such as "(I)V"; a missing class and a
// missing method both give false.
JNIEXPORT jboolean JNICALL Java_com_velqomart_quorvel_ServicesProbe_hasStaticMethod(JNIEnv* env, jclass, jstring c,
                                                                                    jstring m, jstring s)
{
    const std::string cls = bridge::fromJString(env, c);
    const std::string method = bridge::fromJString(env, m);
    const std::string sig = bridge::fromJString(env, s);
    jclass found = env->FindClass(cls.c_str());
    if (!found) {
        // A failed FindClass leaves an exception pending, which would be thrown in the Java caller
        // in place of the false returned here.
        env->ExceptionClear();
        return JNI_FALSE;
    }
    jmethodID id = env->GetStaticMethodID(found, method.c_str(), sig.c_str());
    // A failed lookup leaves an exception pending too. GetStaticMethodID also initialises the
    // class, so a static initialiser that throws ends as false as well.
    if (!id)
        env->ExceptionClear();
    env->DeleteLocalRef(found);
    return id ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jint JNICALL Java_com_velqomart_quorvel_ServicesProbe_pendingTasks(JNIEnv*, jclass)
{
    return static_cast<jint>(bridge::pendingMainThreadTasks());
}

// The platform id is set in any case, the login identity only when a game scene exists; without
// one the call passes silently.
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_ServicesProbe_prepareLogin(JNIEnv*, jclass, jint platformId)
{
    updateGlobal::getInstance()->m_platformId = platformId;
    if (GameScene* scene = GameScene::GetScene()) {
        scene->setUserName("hero");
        scene->setAccountName("acc");
        scene->setAccountID("id");
        scene->setLoginServerID(7);
        scene->setGameServerID(33000);
        // Too large for 32 bits on purpose of the type: narrowed to an unsigned 32-bit value it
        // would become 1286608618, so a lost upper half shows in whatever carries the id on.
        scene->setUserID(9876543210LL);
    }
}

JNIEXPORT void JNICALL Java_com_velqomart_quorvel_ServicesProbe_driveLibraryCalls(JNIEnv*, jclass)
{
    CMoneyManager* money = CMoneyManager::GetInstance();
    money->OpenLoginUI();
    money->OpenChargeAndExchangerWebShow(6);
    money->OpenBraskoChargeAndExchangerWebShow(6, 2);
    updateGlobal* global = updateGlobal::getInstance();
    // The platform id is shared global state. It is kept here and put back after the two product
    // queries, which run under 1651 and 2111, so that the calls after them see the caller's
    // platform again.
    const int platform = global->m_platformId;
    global->m_platformId = 1651;
    money->queryOwndProduct();
    global->m_platformId = 2111;
    money->queryOwndProduct();
    global->m_platformId = platform;
    pwe_login_use_Zyq();
    setAppFlyerSendEvent("levelup25", "");
    postLevelEventMsg();
    quitGame(MSG_YES, nullptr, nullptr);
    CustomerCenter::instance()->open_url("https://forum.velqomart.com/t?id=1");
    CustomerCenter::instance()->openLocalFile("/sdcard/agreement.html");
    getPhoneState(3);
}

JNIEXPORT jint JNICALL Java_com_velqomart_quorvel_ServicesProbe_gameState(JNIEnv*, jclass)
{
    GameScene* scene = GameScene::GetScene();
    // -1 stands for no scene; otherwise the state's number is returned.
    return scene ? static_cast<jint>(scene->getGameState()) : -1;
}

JNIEXPORT jstring JNICALL Java_com_velqomart_quorvel_ServicesProbe_memoryFigures(JNIEnv* env, jclass)
{
    CCMemoryMonitor* m = CCMemoryMonitor::sharedMemoryMonitor();
    // The casts drop any fraction, so 12.7 used and 80.2 available would read "12/80".
    const std::string text = std::to_string(static_cast<int>(m->usedMemory())) + "/" +
                             std::to_string(static_cast<int>(m->availableMemory()));
    return bridge::toJString(env, text);
}

JNIEXPORT jstring JNICALL Java_com_velqomart_quorvel_ServicesProbe_clippedHeadPicture(JNIEnv* env, jclass)
{
    return bridge::toJString(env, PlayerPersonalInfoHeadSet::getInstance()->getCustomPic());
}

JNIEXPORT void JNICALL Java_com_velqomart_quorvel_ServicesProbe_installCrashReport(JNIEnv*, jclass)
{
    InitCrashReport();
}

}  // extern "C"
