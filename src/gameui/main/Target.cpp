#include "gameui/main/Target.h"

#include "common/GameScene.h"
#include "game/actor/ActorManager.h"
#include "game/actor/Pick.h"

namespace {

ActorManager* registry() { return GameScene::GetScene() ? GameScene::GetActorManager() : nullptr; }

} // namespace

Target* Target::instance()
{
    static Target object;
    return &object;
}

void Target::SetCurTargetID(long long id)
{
    ActorManager* actors = registry();
    Actor* actor = actors ? actors->FindActor(id) : nullptr;
    if (!actor)
        return;
    m_targetID = id;
    m_targetType = actor->getActorType();
    // TODO: filled in with the main HUD: show the target's name in the frame.
}

void Target::update()
{
    ActorManager* actors = registry();
    if (!actors || m_targetID == 0 || !actors->FindActor(m_targetID)) {
        HideTargetInfo();
        return;
    }
    // Restarting the mark every frame would hold it on its first frame.
    if (Pick* pick = actors->Getpick(); pick && pick->getFollowID() != m_targetID)
        pick->changepoint(m_targetID);
    // TODO: filled in with the main HUD: level, life bar and head picture of the target frame.
}

void Target::HideTargetInfo()
{
    if (ActorManager* actors = registry())
        if (Pick* pick = actors->Getpick())
            pick->changepoint(0);
    // TODO: filled in with the main HUD: hide the target frame.
    m_targetID = 0;
    m_targetType = 0;
}
