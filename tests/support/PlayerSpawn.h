// Other players brought into view the way the game server does it: a look
// list through the client's own handler, into the actor registry.
#pragma once

#include <string>

#include "app/RootScene.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CPlayer.h"
#include "protocol/pk_player_world.h"

namespace playerspawn {

// The look record of player `id`, named "P<id>", of level 10, at (x, y).
inline pk::LookInfoPlayer look(long long id, int x, int y)
{
    pk::LookInfoPlayer p;
    p.playerId = id;
    p.name = "P" + std::to_string(id);
    p.x = int16_t(x);
    p.y = int16_t(y);
    p.level = 10;
    return p;
}

// Sends the record in a look list of its own; the player it made or
// refreshed, or null.
inline CPlayer* spawn(const pk::LookInfoPlayer& look)
{
    pk::LookInfoPlayerList list;
    list.players.push_back(look);
    pk::OnLookInfoPlayerList(&list);
    return dynamic_cast<CPlayer*>(RootScene::GetActorManager()->FindActor(look.playerId));
}

}  // namespace playerspawn
