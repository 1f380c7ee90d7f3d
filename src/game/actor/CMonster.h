// A monster in the world.
#pragma once

#include "game/actor/Charactor.h"

namespace pk {
struct LookInfoMonster;
}

class CMonster : public Charactor {
public:
    // A new autoreleased monster (kind 3).
    static CMonster* node();
    // Applies a look record and registers the monster; nothing for a
    // monster id without a table row.
    void onLookInfoMonster(const pk::LookInfoMonster* info);
};
