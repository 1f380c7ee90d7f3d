// The touch mark: shown where a tap on the map landed.
#pragma once

#include "game/actor/Actor.h"

class Click : public Actor {
public:
    // A new autoreleased mark with a client id, placed off the map and hidden.
    static Click* node();
    bool init() override;

    // Shows the mark at its position and plays animation 9 once, for its length.
    void PlayClick();
    void update(float dt) override;
    float getClickTimeLeft() const { return clickTimeLeft; }

private:
    float clickTimeLeft = 0.f;
};
