/*
 * Hands events to static Java methods through the bridge, with the ids taken from the game scene
 * and the token from the client settings.
 */
#include "platform/services/PlatformCalls.h"

#include "app/GameScene.h"
#include "engine/SettingsStore.h"
#include "platform/bridge/JavaBridge.h"

namespace {

constexpr const char* kThirdPartSdk = "com/velqomart/quorvel/ThirdPartSdk";

}  // namespace

std::string postMsgEventToken()
{
    return eng::SettingsStore::getInstance()->getStringForKey(kPostMsgTokenKey, kDefaultPostMsgToken);
}

void postLevelEventMsg()
{
    GameScene* scene = GameScene::GetScene();
    // Without a scene there are no ids to send, so the event is dropped.
    if (!scene)
        return;
    // Argument order must follow the signature: string, two shorts, long.
    bridge::callStaticVoid(kThirdPartSdk, "PostMsg", "(Ljava/lang/String;SSJ)V",
                           {postMsgEventToken(), static_cast<int>(scene->getLoginServerID()),
                            static_cast<int>(scene->getGameServerID()), scene->getUserID()});
}

extern "C" void quitGame(enMSG result, void*, void*)
{
    if (result == MSG_YES)
        bridge::callStaticVoid("com/velqomart/quorvel/C2Java", "exitGame", "()V");
}
