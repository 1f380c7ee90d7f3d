// Native functions of the activity class Quorvel and of the platform-8 SDK's
// logout callback. They run on the Java part's thread: anything that touches
// the root scene, the windows or the send buffer is handed to the main thread.

#include "platform/jni/NativeExports.h"

#include "UI/CWaitingUI.h"
#include "UI/MessageBoxUI.h"
#include "app/GameScene.h"
#include "common/tables/CText.h"
#include "common/util/CCMemoryMonitor.h"
#include "platform/bridge/JavaBridge.h"
#include "platform/bridge/MainThreadQueue.h"
#include "platform/services/ChannelLogin.h"
#include "platform/services/PlatformCalls.h"
#include "update/CupdateProcess.h"

namespace {

CupdateProcess* rootUpdater()
{
    GameScene* scene = GameScene::GetScene();
    return scene ? scene->getUpdateProcess() : nullptr;
}

}  // namespace

extern "C" {

// The channel SDK logged in: the channel login of the build's platform id.
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Quorvel_startGame(JNIEnv* env, jclass, jstring data)
{
    std::string text = bridge::fromJString(env, data);
    bridge::postToMainThread([text = std::move(text)] { ChannelLogin::startGame(text); });
}

// The maker platform's login screen answered.
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Quorvel_startGameZyq(JNIEnv* env, jclass, jstring data)
{
    std::string text = bridge::fromJString(env, data);
    bridge::postToMainThread([text = std::move(text)] { ChannelLogin::startGameZyq(text); });
}

// The Java part asks to quit: the quit box, in the login state only.
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Quorvel_exit(JNIEnv*, jclass)
{
    bridge::postToMainThread([] {
        GameScene* scene = GameScene::GetScene();
        if (!scene || scene->getGameState() != GAME_STATE_LOGIN)
            return;
        MessageBoxUI::UIMessageBox(CText::Instance()->GetText(36), CText::Instance()->GetText(598), 3, quitGame,
                                   nullptr, nullptr);
    });
}

// Progress of the Java part's own asset installation.
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Quorvel_setPercent(JNIEnv*, jclass, jint percentage)
{
    bridge::postToMainThread([percentage] {
        if (CupdateProcess* updater = rootUpdater())
            updater->setInsatllPercentage(percentage);
    });
}

// The asset installation failed.
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Quorvel_setFailTag(JNIEnv*, jclass, jint tag)
{
    bridge::postToMainThread([tag] {
        if (CupdateProcess* updater = rootUpdater()) {
            updater->setUpdateResult(UPDATE_RESULT_FAILED);
            updater->setFailTag(tag);
        }
    });
}

// The distribution-channel id of this build.
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Quorvel_setPlatform(JNIEnv*, jclass, jint platformId)
{
    GameScene::setPlatformIDFromJava(platformId);
}

JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Quorvel_setUsedMemory(JNIEnv*, jclass, jint megabytes)
{
    CCMemoryMonitor::sharedMemoryMonitor()->setUsedMemory(megabytes);
}

JNIEXPORT void JNICALL Java_com_velqomart_quorvel_Quorvel_setFreeMemory(JNIEnv*, jclass, jint megabytes)
{
    CCMemoryMonitor::sharedMemoryMonitor()->setAvailableMemory(megabytes);
}

// The platform-8 SDK logged out: back to the login state.
JNIEXPORT void JNICALL Java_com_velqomart_quorvel_dunmere_ThirdPartDunmere_logout(JNIEnv*, jclass)
{
    bridge::postToMainThread([] {
        GameScene* scene = GameScene::GetScene();
        if (!scene)
            return;
        CWaitingUI::instance()->Open();
        scene->ChangeState(GAME_STATE_LOGIN);
    });
}

}  // extern "C"
