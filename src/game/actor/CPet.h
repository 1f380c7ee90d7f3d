// A pet in the world.
#pragma once

#include "game/actor/Charactor.h"

namespace pk {
struct LookInfoPet;
}

class CPet : public Charactor {
public:
    // A new autoreleased pet (kind 11).
    static CPet* node();
    // Applies a look record and registers the pet; nothing for a pet id
    // without a table row.
    void onLookInfoPet(const pk::LookInfoPet* info);
};
