// A map object in the world: a transport, a collectable object or a common
// object, its kind taken from its object table row.
#pragma once

#include "game/actor/Actor.h"

namespace pk {
struct LookInfoObject;
}

class CObject : public Actor {
public:
    // A new autoreleased object (kind 0 until its row is known).
    static CObject* node();
    // Applies a look record and registers the object; nothing for an object
    // id without a table row.
    void onLookInfoObject(const pk::LookInfoObject* info);
    int getActorParam() const { return m_param; }

private:
    int m_param = 0;
};
