// The selected-target mark and the area-target mark: marker actors of kind
// 0 with client ids, not clickable, kept over map changes.
#pragma once

#include "game/actor/Actor.h"

class Pick : public Actor {
public:
    // A new autoreleased mark (sprite 0 of kind 6, looping animation 15).
    static Pick* node();
    // Takes a client id, places the mark off the map and hides it.
    bool init() override;
    // The actor the mark follows (0: none).
    void setFollowID(long long id) { m_followID = id; }
    long long getFollowID() const { return m_followID; }
    // Follows its actor; visible only while that actor is registered.
    void update(float dt) override;

private:
    long long m_followID = 0;
};

class AOEpick : public Actor {
public:
    // A new autoreleased mark (sprite 4 of kind 0, looping animation 0).
    static AOEpick* node();
    bool init() override;
};
