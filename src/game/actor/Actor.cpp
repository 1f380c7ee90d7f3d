#include "game/actor/Actor.h"

#include <cmath>

#include "common/GameScene.h"
#include "game/actor/ActorManager.h"
#include "game/map/Map.h"
#include "game/sfx/SFXModule.h"

Actor::Actor() = default;

Actor::~Actor() { delete m_sfxModule; }

Actor* Actor::node()
{
    Actor* actor = new Actor();
    actor->init();
    actor->autorelease();
    return actor;
}

bool Actor::init()
{
    // TODO: filled in with the actors: the shadow effect and the abnormal-state module.
    return eng::Node::init();
}

void Actor::setStateFlag(unsigned flags)
{
    // TODO: filled in with the actors: report each changed bit.
    m_stateFlags = flags;
}

void Actor::setGray(int mask, bool on)
{
    if (on)
        m_grayMask |= unsigned(mask);
    else
        m_grayMask &= ~unsigned(mask);
}

const eng::Rect& Actor::getSelectRect() const
{
    static const eng::Rect kEmpty;
    const ASprite* body = GetSprite();
    return body ? body->getRectSelect() : kEmpty;
}

void Actor::addAnimationSprite(int id, int kind, int sex, int variant, bool force, bool noReplace)
{
    m_animation.SetHostEventHandler(this);
    m_animation.LoadASprite(id, kind, sex, variant, force, noReplace);
}

int Actor::GetAnimID(int action, int dir) { return action + (dir <= 4 ? dir / 2 : (8 - dir) / 2); }

void Actor::ChangeAnimation(int action, int dir, bool loop, int group)
{
    if (action != m_animID || dir != m_dir)
        m_animation.setAnim(GetAnimID(action, dir), (dir == 2 || dir == 3) ? 1 : 0, loop ? -1 : 1, group);
    m_animID = action;
    m_dir = dir;
}

int Actor::GetZOrder() const
{
    return static_cast<int>(getPositionX() - 10000.f * getPositionY());
}

Map* Actor::GetMap() const { return GameScene::GetMap(); }

void Actor::DelayASpriteLoadCallBack() { m_animation.setAnim(m_animation.getAnim(), 0, -1, 0); }

void Actor::ProcessAnimaEvent(AnimaEvent*) {}

void Actor::ChangeFlyState(int)
{
    // TODO: filled in with the actors: switch the fly animation.
}

void Actor::SetNewPos(const eng::Point& position)
{
    setPosition(position);
    if (eng::Node* parent = getParent())
        parent->reorderChild(this, GetZOrder());
    if (getActorType() == ACTORTYPE_HERO) {
        if (Map* map = GameScene::GetMap())
            map->SetCameraTarget(position);
        if (ActorManager* actors = GameScene::GetActorManager())
            actors->onHeroPosSet();
    }
}

void Actor::OnMountSetShowName()
{
    // TODO: filled in with the actors: re-place the name label after mounting.
}

void Actor::DownMountSetShowName()
{
    // TODO: filled in with the actors: re-place the name label after dismounting.
}

void Actor::update(float dt)
{
    // TODO: filled in with the actors: fade-in, name label, children, effects and trail.
    m_animation.update(dt);
}

void Actor::draw()
{
    Map* map = GameScene::GetMap();
    if (!map || !map->getMapData())
        return;
    // TODO: filled in with the actors: effects behind and in front, fly lift and trail.
    if (!isDead()) {
        const int cx = static_cast<int>(getPositionX() / 32.f), cy = static_cast<int>(getPositionY() / 32.f);
        m_animation.setOpacity(map->IsTransparent(cx, cy) ? 150 : 255);
    }
    m_animation.SetGray(m_grayMask != 0);
    m_animation.draw();
}
