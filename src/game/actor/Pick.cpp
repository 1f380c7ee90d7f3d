/*
 * Two marker actors share one set-up that parks them hidden off the map. Pick is then driven by an
 * actor id: changepoint stores it, and each update looks the actor up again and copies its
 * position, so no pointer to it is held between frames.
 */
#include "game/actor/Pick.h"

#include "app/RootScene.h"
#include "game/actor/ActorManager.h"

namespace {

// The markers' common set-up: a client id, off the map, hidden.
void setUpMarker(Actor* marker, int id, int kind, int anim)
{
    marker->setCanBeenClick(false);
    marker->setCleanFlag(false);
    if (ActorManager* actors = RootScene::GetActorManager())
        marker->setActorID(actors->incClientActorID());
    marker->GetAnimation()->LoadASprite(id, kind, 0, 1, false, false);
    marker->GetAnimation()->setAnim(anim, 0, -1, 0);
    marker->setPosition(eng::Point(-1000.f, -1000.f));
    marker->setVisible(false);
}

}  // namespace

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

void Pick::changepoint(long long actorID)
{
    m_animation.setAnim(15, 0, -1, 0);
    followID = actorID;
    if (actorID > 0) {
        // A hidden mark is not shown here but in the next update, once the position has been
        // copied; until then it would appear at its old place.
        isFollowing = true;
    } else {
        setVisible(false);
    }
}

void Pick::update(float dt)
{
    Actor::update(dt);
    if (!isFollowing)
        return;
    if (followID <= 0) {
        setVisible(false);
        return;
    }
    ActorManager* actors = RootScene::GetActorManager();
    Actor* followed = actors ? actors->FindActor(followID) : nullptr;
    if (!followed) {
        setVisible(false);
        return;
    }
    SetNewPos(followed->getPosition());
    setVisible(true);
}

// The y part outweighs x, which only breaks near ties: at (50, 200) the result is 50 - 300 * 10000
// = -2999950.
int Pick::GetZOrder() const { return int(getPositionX() + (getPositionY() + 100.f) * -10000.f); }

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
