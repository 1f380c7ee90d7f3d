// The artifact that floats beside a player: it shows the artifact of the
// player's level or fashion, turns with the player and glides after it.
#pragma once

#include <memory>

#include "engine/Geometry.h"
#include "game/actor/Actor.h"

class AnimSFX;
class CPlayer;
class SFXModule;

class CMagicWeaponFollow : public Actor {
public:
    // How far from its owner the follower rests, starts a glide and ends one.
    static constexpr float kOffset = 160.f;
    static constexpr float kFollowDistance = 160.f;
    static constexpr float kArriveDistance = 32.f;

    // A new autoreleased follower bound to the player, placed at the
    // player's position plus (160, 160).
    static CMagicWeaponFollow* create(CPlayer* owner);

    CMagicWeaponFollow();
    ~CMagicWeaponFollow() override;

    void init(CPlayer* owner);
    void reset_magic_weapon_level(int level);
    void set_fashion(int fashionId);
    void update(float dt) override;
    void draw() override;
    void update_state(int flags);
    void update_dir(int dir);
    void update_position(float dt);
    void move_down() { m_moving = false; }

    int getLevel() const { return m_level; }
    int getFashion() const { return m_fashion; }
    bool isMoving() const { return m_moving; }
    // The sprite number shown, -1 before any.
    int getSprite() const { return m_sprite; }
    AnimSFX* getEffect() const { return m_effect; }

private:
    using Actor::init;
    void showSprite(int sprite);

    CPlayer* m_owner = nullptr;
    AnimSFX* m_effect = nullptr;
    std::unique_ptr<SFXModule> m_effects;
    int m_lastState = -1;
    int m_lastDir = -1;
    int m_level = -1;
    int m_fashion = 0;
    eng::Point m_moveTarget;
    eng::Point m_moveVelocity;
    bool m_moving = false;
    int m_sprite = -1;
};
