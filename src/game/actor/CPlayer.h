// A player character in the world (another player, or the hero).
#pragma once

#include "game/actor/Charactor.h"

class CPlayer : public Charactor {
};
