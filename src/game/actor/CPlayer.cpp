#include "game/actor/CPlayer.h"

#include "common/GameScene.h"
#include "game/actor/ActorManager.h"
#include "protocol/pk_player.h"

CPlayer* CPlayer::node()
{
    CPlayer* player = new CPlayer();
    player->setActorType(ACTORTYPE_PLAYER);
    player->init();
    player->autorelease();
    return player;
}

void CPlayer::updateTheTitleOfMaster()
{
    // TODO: filled in with the name label: with a label and no master title, updateOneYearTitle().
}

bool CPlayer::canTeleport() const
{
    // TODO: filled in with the players: the hero's escort and slide-energy checks.
    return canMove();
}

void CPlayer::setConvoyActorID(long long id)
{
    // TODO: filled in with the escort carriage: create or move the carriage of this id.
    m_convoyActorID = id;
}

void CPlayer::loadPlayerLayers()
{
    addAnimationSprite(getCamp(), ACTORTYPE_PLAYER, getSex(), m_coatID > 0 ? m_coatID : 1, false, false);
    addAnimationSprite(getCamp(), 12, getSex(), m_weaponID > 0 ? m_weaponID : 1, false, false);
}

void CPlayer::onLookInfoPlayer(const pk::LookInfoPlayer* info)
{
    // TODO: filled in with the players: guild, VIP, spouse, wing, fashion, mount, buffs, carriage and name label.
    if (!info)
        return;
    setActorID(info->playerId);
    setSex((info->bits >> 1) & 1);
    setCamp((info->bits >> 2) & 3);
    setLevel(info->level);
    setSpeed(info->speed);
    setStateFlag(static_cast<unsigned>(info->stateFlags));
    m_weaponID = info->weaponId;
    m_coatID = info->coatId;
    loadPlayerLayers();
    SetName(info->name);
    if (ActorManager* actors = GameScene::GetActorManager())
        actors->AddActor(this);
    SetNewPos(eng::Point(info->x, info->y));
    if (info->targetX > 0 || info->targetY > 0) {
        GetGameCMDSystem()->PushGameCMD(new RoutingCMD(getActorID()));
        GetRoutingModule()->AddTargetPath(eng::Point(info->targetX, info->targetY));
    }
    ChangeAnimation(AnimPlayer_idle_down, getDir(), true, 0);
}

void CPlayer::ChangeEquipment(int, int)
{
    // TODO: filled in with the actors: reload the weapon or coat layer of the equipment's sprite.
}
