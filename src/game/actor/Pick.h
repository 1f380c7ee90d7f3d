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
    // Puts the mark on an actor; an id of 0 or less hides it.
    void changepoint(long long actorID);
    long long getFollowID() const { return followID; }
    bool getIsFollowing() const { return isFollowing; }
    // Follows its actor; visible only while that actor is registered.
    void update(float dt) override;
    // Sorts like an actor standing 100 units higher: under the one it marks.
    int GetZOrder() const override;

private:
    long long followID = -1;
    bool isFollowing = false;
};

// The area-target mark: stays parked and hidden.
class AOEpick : public Actor {
public:
    // A new autoreleased mark (sprite 4 of kind 0, looping animation 0).
    static AOEpick* node();
    bool init() override;
    // Nothing at all, not even the actor's own update.
    void update(float) override {}
};
