// The hero as the player it is, for code that needs no more of it than any
// player's identity, level and position (game/actor/CPlayer.h). Only code that
// uses the hero's own values (money, fight properties, skills and cool-downs,
// the PK mode, its timers) includes game/actor/CHero.h, so that an edit of the
// hero's class recompiles only that code.
#pragma once

#include "game/actor/CPlayer.h"

class ActorManager;

// The registry's hero as a player, or null (no registry, or no hero yet).
CPlayer* heroPlayer(const ActorManager* actors);
