// The touch mark: shown where a tap on the map landed.
#pragma once

#include "game/actor/Actor.h"

class Click : public Actor {
public:
    // A new autoreleased mark with a client id, placed off the map and hidden.
    static Click* node();
    bool init() override;

    // Shows the mark at its position and plays it once.
    void PlayClick();
    void update(float dt) override;
    float getTimer() const { return m_timer; }

private:
    float m_timer = 0.f;
};
