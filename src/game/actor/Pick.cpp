#include "game/actor/Pick.h"

#include "common/GameScene.h"
#include "game/actor/ActorManager.h"

namespace {

// The markers' common set-up: a client id, off the map, hidden.
void setUpMarker(Actor* marker, int id, int kind, int anim)
{
    marker->setCanBeenClick(false);
    marker->setCleanFlag(false);
    if (ActorManager* actors = GameScene::GetActorManager())
        marker->setActorID(actors->incClientActorID());
    marker->GetAnimation()->LoadASprite(id, kind, 0, 1, false, false);
    marker->GetAnimation()->setAnim(anim, 0, -1, 0);
    marker->setPosition(eng::Point(-1000.f, -1000.f));
    marker->setVisible(false);
}

} // namespace

Pick* Pick::node()
{
    auto* pick = new Pick();
    pick->autorelease();
    return pick;
}

bool Pick::init()
{
    if (!Actor::init())
        return false;
    setUpMarker(this, 0, 6, 15);
    return true;
}

void Pick::update(float dt)
{
    Actor::update(dt);
    ActorManager* actors = GameScene::GetActorManager();
    Actor* followed = actors && m_followID != 0 ? actors->FindActor(m_followID) : nullptr;
    if (!followed) {
        setVisible(false);
        return;
    }
    setVisible(true);
    SetNewPos(followed->getPosition());
}

AOEpick* AOEpick::node()
{
    auto* pick = new AOEpick();
    pick->autorelease();
    return pick;
}

bool AOEpick::init()
{
    if (!Actor::init())
        return false;
    setUpMarker(this, 4, 0, 0);
    return true;
}
