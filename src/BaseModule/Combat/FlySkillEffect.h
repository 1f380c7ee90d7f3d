// A skill's projectile: flies from the attacker towards a moving target and
// lands that target's hit of its combat when it arrives.
#pragma once

#include "game/actor/Actor.h"

struct SkillInfo;

class FlySkillEffect : public Actor {
public:
    static constexpr float kDefaultSpeed = 1000.f;

    // A new autoreleased projectile, hidden and not yet in the registry.
    static FlySkillEffect* node(const SkillInfo* skill, long long attackerID, long long targetID, int combatID,
                                const eng::Point& start);

    void update(float dt) override;
    void draw() override;

    void setFlySpeed(float speed) { flySpeed = speed; }
    float getFlySpeed() const { return flySpeed; }
    int getFlyPhase() const { return flyPhase; }
    const eng::Point& getFlyDirection() const { return flyDirection; }
    const eng::Point& getLastTargetPos() const { return lastTargetPos; }
    long long getFlyTargetID() const { return flyTargetID; }
    int getFlyCombatID() const { return flyCombatID; }
    bool hasLanded() const { return landed; }

private:
    void arrive();

    float flySpeed = kDefaultSpeed;
    const SkillInfo* flySkill = nullptr;
    // 0 created (hidden), 1 flying, 2 arrived.
    int flyPhase = 0;
    eng::Point lastTargetPos;
    eng::Point flyDirection;
    long long flyAttackerID = 0;
    long long flyTargetID = 0;
    eng::Point flyStart;
    int flyCombatID = 0;
    // The hit has been handed over; deletion is queued.
    bool landed = false;
};
