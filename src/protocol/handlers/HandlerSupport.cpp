/*
 * Finds actors through the current scene's registry, which is null while no scene exists, so a
 * lookup then gives null. It also writes the uniform log lines for dropped messages and kept
 * values, and closes the waiting indicator.
 */
#include "protocol/handlers/HandlerSupport.h"

#include "UI/CWaitingUI.h"
#include "app/RootScene.h"
#include "common/util/Log.h"
#include "game/actor/ActorManager.h"

namespace handlers {

namespace {
ActorManager* registry() { return RootScene::GetScene() ? RootScene::GetActorManager() : nullptr; }
}  // namespace

Actor* findActor(long long id)
{
    ActorManager* actors = registry();
    return actors ? actors->FindActor(id) : nullptr;
}

void dropped(const char* handler, const char* why, long long value)
{
    Log::GetInstance()->info_out("%s %s[%lld] dropped", handler, why, value);
}

void kept(const char* handler, const char* why, long long value)
{
    Log::GetInstance()->info_out("%s %s[%lld] kept", handler, why, value);
}

void closeWaiting() { CWaitingUI::instance()->Close(); }

}  // namespace handlers
