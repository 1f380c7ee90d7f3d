// An NPC in the world.
#pragma once

#include "game/actor/Charactor.h"

namespace pk {
struct LookInfoNpc;
}

class CNpc : public Charactor {
public:
    // A new autoreleased NPC (kind 2).
    static CNpc* node();
    // Applies a look record and registers the NPC; nothing for an NPC id
    // without a table row.
    void onLookInfoNpc(const pk::LookInfoNpc* info);
};
