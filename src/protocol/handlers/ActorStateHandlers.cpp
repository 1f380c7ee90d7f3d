// Movement and state of the actors in view: paths, stops, turns, jumps and set
// positions of players, monsters and pets, flight and speed, state flags,
// mounting and dismounting, the guild and VIP standing of players and the
// hero's lowest equipment level.
#include <string>

#include "app/RootScene.h"
#include "game/HeroAndTips.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "game/actor/CMonster.h"
#include "game/actor/CPet.h"
#include "game/actor/DirectionModule.h"
#include "game/item/CPlayerEquipment.h"
#include "protocol/handlers/HandlerSupport.h"
#include "protocol/pk_battle.h"
#include "protocol/pk_mount.h"
#include "protocol/pk_player_guild.h"
#include "protocol/pk_player_items.h"
#include "protocol/pk_player_pets.h"
#include "protocol/pk_player_world.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

// The old path is dropped in both cases, so the actor does not walk on along it from its new
// place. With place false that is all that happens, and x and y are not used.
void placeAt(Charactor* character, int x, int y, bool place)
{
    character->GetRoutingModule()->CleanPath();
    if (place)
        character->SetNewPos(eng::Point(float(x), float(y)));
}

// A path message: each entry of an actor of the kind drops the path it was
// walking, gets a fresh walking command and walks the points in order. An
// entry with no points only stops the actor.
template <class T>
void walkPaths(const char* handler, const std::vector<pk::MoveInfo>& paths)
{
    for (const pk::MoveInfo& entry : paths) {
        // A null result skips this entry alone; the other actors of the same message still get
        // their paths.
        T* character = handlers::actorAs<T>(handler, entry.actorId);
        if (!character)
            continue;
        RoutingModule* routing = character->GetRoutingModule();
        // Clearing has to come before the points are added, or it would take the new path away
        // with the old one.
        routing->CleanPath();
        character->GetGameCMDSystem()->PushGameCMD(new RoutingCMD(character->getActorID()));
        for (const pk::PosInfo& p : entry.points)
            routing->AddTargetPath(eng::Point(p.x, p.y));
    }
}
}  // namespace

namespace pk {

// ---- positions and standing --------------------------------------------------------------

void OnPetJumpTo(PetJumpTo* msg)
{
    // Only x decides whether the pet is moved: x = 0, y = 50 just ends its path, while x = 1, y =
    // 50 also places it there.
    if (CPet* pet = handlers::actorAs<CPet>("OnPetJumpTo", msg->petId))
        placeAt(pet, msg->x, msg->y, msg->x >= 1);
}

// Takes any Charactor, and unlike a pet's jump it applies the position whatever x is.
void OnActorSetPos(ActorSetPos* msg)
{
    if (Charactor* character = handlers::actorAs<Charactor>("OnActorSetPos", msg->actorId))
        placeAt(character, msg->x, msg->y, true);
}

void OnChangeFlyState_S2C(ChangeFlyState_S2C* msg)
{
    if (CPlayer* player = handlers::actorAs<CPlayer>("OnChangeFlyState_S2C", msg->playerId))
        player->ChangeFlyState(msg->flyState);
}

void OnActorMoveSpeedUpdate(ActorMoveSpeedUpdate* msg)
{
    if (Charactor* character = handlers::actorAs<Charactor>("OnActorMoveSpeedUpdate", msg->actorId))
        character->setSpeed(msg->speed);
}

void OnGS2U_UpdatePlayerGuildInfo(GS2U_UpdatePlayerGuildInfo* msg)
{
    CPlayer* player = handlers::actorAs<CPlayer>("OnGS2U_UpdatePlayerGuildInfo", msg->playerId);
    if (!player)
        return;
    player->setGuildID(msg->guildId);
    player->setguildName(msg->guildName);
    player->setguildRank(msg->guildRank);
    // The hero's own name has a fixed colour and returns here, so the comparison with the hero
    // below is made for other players only.
    if (player->getActorType() == ACTORTYPE_HERO) {
        player->setNameColor(10);
        return;
    }
    // Flag 0x4000 on either side is enough for colour 1; colour 3 needs it clear on both. While
    // there is no hero the colour stays as it was.
    if (CPlayer* hero = game::heroPlayer())
        player->setNameColor(hero->isStateFlag(0x4000) || player->isStateFlag(0x4000) ? 1 : 3);
}

void OnUpdateVIPLevelInfo(UpdateVIPLevelInfo* msg)
{
    CPlayer* player = handlers::actorAs<CPlayer>("OnUpdateVIPLevelInfo", msg->playerId);
    // The hero's own VIP level is not taken from this message.
    if (!player || player->getActorType() == ACTORTYPE_HERO)
        return;
    // The level is stored first so that the icon update that follows can go by the new value.
    player->setVIPLevel(msg->vipLevel);
    player->updateVIPIcon();
}

// ---- trade invitations -------------------------------------------------------------------

void OnGS2U_MountUp(GS2U_MountUp* msg)
{
    if (!msg)
        return;
    if (CPlayer* player = handlers::actorAs<CPlayer>("OnGS2U_MountUp", msg->playerId)) {
        // The mount is changed before the player is marked as mounted, and the name display is
        // adjusted last, when both are in place.
        player->ChangeMount(msg->mountId);
        player->setInMount(true);
        player->OnMountSetShowName();
    }
}

void OnGS2U_MountDown(GS2U_MountDown* msg)
{
    if (!msg)
        return;
    if (CPlayer* player = handlers::actorAs<CPlayer>("OnGS2U_MountDown", msg->playerId)) {
        // Only the mounted mark and the name display change here; ChangeMount is not called, so
        // the mount id set on mounting is not replaced.
        player->setInMount(false);
        player->DownMountSetShowName();
    }
}

void OnPlayerStopMove_S2C(PlayerStopMove_S2C* msg)
{
    if (!msg)
        return;
    CPlayer* player = handlers::actorAs<CPlayer>("OnPlayerStopMove_S2C", msg->playerId);
    if (!player)
        return;
    // The stop is carried out as a walk: the old path gives way to a new one whose single point is
    // the stop position, so the player is not set there at once.
    player->GetRoutingModule()->CleanPath();
    player->GetGameCMDSystem()->PushGameCMD(new RoutingCMD(player->getActorID()));
    player->GetRoutingModule()->AddTargetPath(eng::Point(msg->x, msg->y));
}

void OnPlayerMoveInfo(PlayerMoveInfo* msg)
{
    if (msg)
        walkPaths<CPlayer>("OnPlayerMoveInfo", msg->paths);
}

void OnMonsterMoveInfo(MonsterMoveInfo* msg)
{
    if (msg)
        walkPaths<CMonster>("OnMonsterMoveInfo", msg->paths);
}

void OnMonsterStopMove(MonsterStopMove* msg)
{
    if (!msg)
        return;
    CMonster* monster = handlers::actorAs<CMonster>("OnMonsterStopMove", msg->monsterId);
    if (!monster)
        return;
    RoutingModule* routing = monster->GetRoutingModule();
    // Unlike a player's stop, this clears the path only while the monster is moving, and passes
    // the position to SetNextPos without pushing a command.
    if (routing->IsInMovingState())
        routing->CleanPath();
    routing->SetNextPos(eng::Point(msg->x, msg->y));
}

void OnPetMoveInfo(PetMoveInfo* msg)
{
    if (msg)
        walkPaths<CPet>("OnPetMoveInfo", msg->paths);
}

// The client ignores a pet's stop.
void OnPetStopMove(PetStopMove*) {}

// The message is applied to the hero without looking up an actor, and does nothing while there is
// no hero.
void OnActorStateFlagSet(ActorStateFlagSet* msg)
{
    if (CHero* hero = game::hero(); hero && msg)
        hero->setStateFlag(static_cast<unsigned>(msg->stateFlags));
}

void OnActorStateFlagSet_Broad(ActorStateFlagSet_Broad* msg)
{
    if (!msg)
        return;
    Actor* actor = handlers::actorAs<Actor>("OnActorStateFlagSet_Broad", msg->actorId);
    if (!actor)
        return;
    // The flags are stored for every kind of actor, before the colour choice below reads them
    // back; the checks that follow limit only the colouring.
    actor->setStateFlag(static_cast<unsigned>(msg->stateFlags));
    if (actor->getActorType() != ACTORTYPE_PLAYER)
        return;
    CHero* hero = game::hero();
    auto* player = dynamic_cast<CPlayer*>(actor);
    if (!hero || actor == hero || !player)
        return;
    // The player's own 0x4000 wins, so a player with both 0x4000 and 0x8000 gets colour 1. Colour
    // 3 needs both flags clear on the player and 0x4000 clear on the hero. In the remaining cases,
    // such as 0x8000 alone, the name keeps its present colour.
    if (player->isStateFlag(0x4000))
        player->setNameColor(1);
    else if (!player->isStateFlag(0x8000) && !hero->isStateFlag(0x4000))
        player->setNameColor(3);
}

void OnPlayerDirMove_S2C(PlayerDirMove_S2C* msg)
{
    if (!msg)
        return;
    Charactor* character = handlers::actorAs<Charactor>("OnPlayerDirMove_S2C", msg->actorId);
    // The hero is left out, so neither the position nor the direction of this message is applied
    // to it.
    if (!character || character->getActorType() == ACTORTYPE_HERO)
        return;
    // Direction 0 is let through without asking isValidDirection. Any other value that fails the
    // check drops the whole message, its position included.
    if (msg->dir != 0 && !DirectionModule::isValidDirection(msg->dir)) {
        Log::GetInstance()->info_out("OnPlayerDirMove_S2C actor[%lld] direction[%d] out of range",
                                     static_cast<long long>(msg->actorId), msg->dir);
        return;
    }
    // The position is set before the command is queued, so the movement in the new direction
    // starts from the place the message gives.
    character->SetNewPos(eng::Point(msg->x, msg->y));
    auto* command = new DirectionCMD(character->getActorID());
    command->SetDirection(msg->dir);
    character->GetGameCMDSystem()->PushGameCMD(command);
}

void OnPlayerEquipMinLevelChange(PlayerEquipMinLevelChange* msg)
{
    if (!msg)
        return;
    ActorManager* actors = RootScene::GetActorManager();
    // A missing actor manager, an unknown id and an actor that is not a player all end as null
    // here, and only the player's own level is then skipped.
    if (auto* player = actors ? dynamic_cast<CPlayer*>(actors->FindActor(msg->playerId)) : nullptr)
        player->setMinEquipLevel(msg->minEquipLevel);
    // Runs whether or not the player was found above.
    CPlayerEquipment::instance()->updateAllEquipMinLevelChange(msg->minEquipLevel);
}
}  // namespace pk
