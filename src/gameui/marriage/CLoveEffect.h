// The couple's love effect: an animation that follows a married player whose
// spouse is on the same map. It is added to the map's actor layer beside its
// player (not to the actor registry), owns its own effect module, and neither
// draws nor advances while its player is hidden by the display shield.
#pragma once

#include "engine/Geometry.h"
#include "game/actor/Actor.h"

class AnimSFX;
class CPlayer;
class SFXModule;

class CLoveEffect : public Actor {
public:
    static constexpr int kSpriteKind = 19;
    static constexpr int kPlainAnim = 16;
    static constexpr int kHighAnim = 24;  // modes 3 and above

    CLoveEffect();
    ~CLoveEffect() override;

    // A new autoreleased effect bound to the player.
    static CLoveEffect* create(CPlayer* player);
    using Actor::init;
    void init(CPlayer* player);
    // Nothing for the current mode; otherwise selects the mode's animation.
    void setLoveMode(int mode);
    int getLoveMode() const { return loveMode; }
    void setup_anim();
    void update(float dt) override;
    void draw() override;
    void move_down() { movingDown = false; }
    void update_state(int flag);
    void update_dir(int dir);
    void update_position(float dt);

    AnimSFX* getAnimEffect() const { return animEffect; }
    SFXModule* getEffectModule() const { return effectModule; }

private:
    CPlayer* player = nullptr;
    AnimSFX* animEffect = nullptr;
    SFXModule* effectModule;
    int lastStateFlag = -1;
    int lastDir = -1;
    eng::Point pointA, pointB;
    bool movingDown = false;
    int loveMode = -1;
};
