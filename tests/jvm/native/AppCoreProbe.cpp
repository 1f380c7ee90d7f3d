// JNI natives of the test class AppCoreProbe: what the application core of
// the loaded libquorvel.so did.

#include <jni.h>

#include "Statistics/CStatSynchroProtocol.h"
#include "app/AppDelegate.h"
#include "app/GameScene.h"
#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "engine/SettingsStore.h"

namespace {

int g_foregroundPosts = 0;

// Observer target for the foreground notification.
class ForegroundWatch : public eng::Ref {};

// A main-loop callback that stores through a null pointer.
void storeThroughNull(int value)
{
    volatile int* volatile target = nullptr;
    *target = value;
}

}  // namespace

extern "C" {

// Usage reports go to a closed port on this machine, never to the network.
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_AppCoreProbe_keepStatisticsLocal(JNIEnv*, jclass)
{
    eng::SettingsStore::getInstance()->setStringForKey(CStatSynchroProtocol::kBaseAddressKey,
                                                       "http://127.0.0.1:1/statistics");
}

JNIEXPORT void JNICALL Java_com_velqomart_quorvel_AppCoreProbe_watchForeground(JNIEnv*, jclass)
{
    static ForegroundWatch watch;
    eng::NotificationCenter::getInstance()->addObserver(
        &watch, [](eng::Ref*) { ++g_foregroundPosts; }, "event_come_to_foreground", nullptr);
}

JNIEXPORT jint JNICALL Java_com_velqomart_quorvel_AppCoreProbe_foregroundPosts(JNIEnv*, jclass)
{
    return g_foregroundPosts;
}

JNIEXPORT jint JNICALL Java_com_velqomart_quorvel_AppCoreProbe_delegates(JNIEnv*, jclass)
{
    return AppDelegate::createdCount();
}

JNIEXPORT jboolean JNICALL Java_com_velqomart_quorvel_AppCoreProbe_stepFrame(JNIEnv*, jclass)
{
    eng::Director::getInstance()->mainLoop(1.f / 60.f);
    return GameScene::GetScene() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jint JNICALL Java_com_velqomart_quorvel_AppCoreProbe_scenePlatformId(JNIEnv*, jclass)
{
    GameScene* scene = GameScene::GetScene();
    return scene ? scene->getPlatformID() : -1;
}

JNIEXPORT jint JNICALL Java_com_velqomart_quorvel_AppCoreProbe_changeStateRequest(JNIEnv*, jclass)
{
    return GameScene::mChangeState;
}

// Queues a callback that faults and runs a frame: the library's main loop
// crashes in native code.
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_AppCoreProbe_crashInMainLoop(JNIEnv*, jclass)
{
    eng::Director* director = eng::Director::getInstance();
    director->mainLoop(1.f / 60.f);  // the root scene runs from the first frame on
    if (GameScene* scene = GameScene::GetScene())
        scene->addMainCallBack(storeThroughNull, 1);
    director->mainLoop(1.f / 60.f);
}

}  // extern "C"
