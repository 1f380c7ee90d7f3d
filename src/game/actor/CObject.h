// A server-side map object that is not a character: a transport (kind 8),
// a collectable (9) or a common object (15), its kind taken from its object
// table row. A collectable an accepted quest needs carries a marker effect.
#pragma once

#include "game/actor/Actor.h"

namespace pk {
struct LookInfoObject;
}
class AnimSFX;

class CObject : public Actor {
public:
    CObject();
    ~CObject() override;
    // A new autoreleased object (kind 0 until its row is known; not initialised).
    static CObject* node();

    void update(float dt) override;
    // Applies a look record and registers the object; nothing (with an
    // error line) for an unknown object id or a type other than 8, 9, 15.
    void onLookInfoObject(const pk::LookInfoObject* info);
    void setActorParam(int param) { m_param = param; }
    int getActorParam() const { return m_param; }
    void setHead(int head) { m_head = head; }
    int getHead() const { return m_head; }
    AnimSFX* getQuestMarker() const { return m_questMarker; }

private:
    int m_param = 0;
    int m_head = 0;
    AnimSFX* m_questMarker = nullptr;
};
