#include "game/actor/CHero.h"

#include "common/GameScene.h"
#include "game/actor/ActorManager.h"
#include "protocol/pk_player.h"

CHero::CHero()
{
    setActorType(ACTORTYPE_HERO);
    setCleanFlag(false);
}

CHero* CHero::node()
{
    CHero* hero = new CHero();
    hero->autorelease();
    return hero;
}

bool CHero::init()
{
    if (!CPlayer::init())
        return false;
    setPosition(eng::Point(-1000.f, -1000.f));
    return true;
}

HeroRoutingModule* CHero::GetHeroRoutingModule() { return dynamic_cast<HeroRoutingModule*>(GetRoutingModule()); }

void CHero::onPlayerBaseInfo(const pk::PlayerBaseInfo* info)
{
    // TODO: filled in with the hero: money, properties, titles, HUD, navigation, name colour and artifact.
    init();
    if (!info)
        return;
    setActorID(info->playerId);
    if (ActorManager* actors = GameScene::GetActorManager()) {
        actors->AddActor(this);
        actors->SetHero(this);
    }
    setLevel(info->level);
    setCamp(info->camp);
    setFaction(info->faction);
    setSex(info->sex);
    setLifeMax(info->maxLife);
    setLife(info->life);
    SetName(info->name);
    loadPlayerLayers();
    ChangeAnimation(AnimPlayer_idle_down, getDir(), true, 0);
}

void CHero::SetHangUp(bool hangUp)
{
    // TODO: filled in with the auto-play: start or stop the hang-up task.
    m_hangUp = hangUp;
}

void CHero::refreshMagicWeaponFollow()
{
    // TODO: filled in with the artifact follower: create it on the map when missing, set its fashion.
}

void CHero::update(float dt)
{
    // TODO: filled in with the hero: countdowns and cool-downs, the attack-state rule, the world map mark.
    CPlayer::update(dt);
    if (RoutingModule* routing = GetRoutingModule())
        routing->CheckTargetPosition();
}
