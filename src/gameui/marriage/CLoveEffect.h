// The couple's love-mode effect, standing on its player.
#pragma once

#include "game/actor/Actor.h"

class CPlayer;

class CLoveEffect : public Actor {
public:
    // A new autoreleased effect bound to the player.
    static CLoveEffect* create(CPlayer* player);
    void setLoveMode(int mode);
    int getLoveMode() const { return m_mode; }
    void update(float dt) override;
    void draw() override;

private:
    CPlayer* m_player = nullptr;
    int m_mode = -1;
};
