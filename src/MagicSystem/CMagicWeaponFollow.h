// The artifact that follows a player.
#pragma once

#include "game/actor/Actor.h"

class CPlayer;

class CMagicWeaponFollow : public Actor {
public:
    // A new autoreleased follower bound to the player, placed at the
    // player's position plus (160, 160).
    static CMagicWeaponFollow* create(CPlayer* player);
    void reset_magic_weapon_level(int level);
    void set_fashion(int fashion);
    int getLevel() const { return m_level; }
    int getFashion() const { return m_fashion; }
    void update(float dt) override;
    void draw() override;

private:
    CPlayer* m_player = nullptr;
    int m_level = 0;
    int m_fashion = 0;
};
