/*
 * Moves a skill's projectile frame by frame and hands its hit to the combat module on arrival.
 * PlayFlyEffect builds the projectile and adds it to the actor registry; its updates then show it,
 * steer it and finally call arrive. The target and the combat are kept as ids and looked up again
 * when needed, so either may disappear during the flight.
 */
#include "BaseModule/Combat/FlySkillEffect.h"

#include <cmath>

#include "BaseModule/Combat/CombatModule.h"
#include "app/RootScene.h"
#include "common/tables/SkillCfg.h"
#include "game/actor/ActorManager.h"

namespace {

ActorManager* registry() { return RootScene::GetScene() ? RootScene::GetActorManager() : nullptr; }

float squaredDistance(const eng::Point& a, const eng::Point& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

}  // namespace

FlySkillEffect* FlySkillEffect::node(const SkillInfo* skill, long long attackerID, long long targetID, int combatID,
                                     const eng::Point& start)
{
    auto* fly = new FlySkillEffect();
    if (!fly->init()) {
        delete fly;
        return nullptr;
    }
    fly->autorelease();
    fly->flySkill = skill;
    fly->flyAttackerID = attackerID;
    fly->flyTargetID = targetID;
    fly->flyCombatID = combatID;
    fly->flyStart = start;
    fly->setCanBeenClick(false);
    // The id must be set before the projectile is registered, since arrive later queues its
    // deletion by this id.
    if (ActorManager* actors = registry())
        fly->setActorID(actors->incClientActorID());
    if (skill) {
        fly->m_animation.LoadASprite(skill->EffectGroup, 5, 0, 1, false, false);
        fly->m_animation.setAnim(skill->EffectID * 5 + 2, 0, -1, 0);
    }
    fly->setVisible(false);
    return fly;
}

void FlySkillEffect::update(float dt)
{
    m_animation.update(dt);
    if (flyPhase == 0) {
        setPosition(flyStart);
        setVisible(true);
        flyPhase = 1;
    }
    if (flyPhase == 1) {
        ActorManager* actors = registry();
        Actor* target = actors ? actors->FindActor(flyTargetID) : nullptr;
        // A target that has left the registry ends the flight at once; arrive then passes a null
        // target on.
        if (!target) {
            flyPhase = 2;
        } else {
            const eng::Point targetPos = target->getPosition();
            // The limit is a squared distance, so the course is recomputed only after the target
            // has moved more than about 3.2 units from where it was last aimed at.
            if (squaredDistance(lastTargetPos, targetPos) > 10.f) {
                const eng::Point toward = targetPos - getPosition();
                const float length = toward.length();
                lastTargetPos = targetPos;
                if (length > 0.f) {
                    flyDirection = toward * (1.f / length);
                    // atan of an infinite slope is +-90 degrees.
                    const float a = flyDirection.x != 0.f ? std::atan(flyDirection.y / flyDirection.x) * 57.2958f
                                                          : (flyDirection.y > 0.f ? 90.f : -90.f);
                    // atan only covers -90 to 90 degrees, so leftward flight is mirrored by 180.
                    // Direction (-0.6, 0.8) gives a = -53.1 and a rotation of 233.1.
                    setRotation(flyDirection.x < 0.f ? 180.f - a : -a);
                }
            }
            const eng::Point next = getPosition() + flyDirection * (flySpeed * dt);
            // Standing on the target already: nowhere to fly, it has arrived.
            const bool atTarget = squaredDistance(getPosition(), targetPos) == 0.f;
            // Arrival means that the next step would end farther from the start than the target
            // is. With the target 100 units away and steps of 16, the projectile stops at 96,
            // because 112 would overshoot.
            if (!atTarget && squaredDistance(flyStart, next) <= squaredDistance(flyStart, targetPos))
                setPosition(next);
            else
                flyPhase = 2;
        }
    }
    // Tested after the flight step, so the hit lands in the same update that ends the flight. The
    // landed flag keeps later updates from landing it again while the deletion is pending.
    if (flyPhase == 2 && !landed)
        arrive();
}

void FlySkillEffect::arrive()
{
    ActorManager* actors = registry();
    Actor* target = actors ? actors->FindActor(flyTargetID) : nullptr;
    CombatModule& combat = CombatModule::instance();
    combat.HandleEachHitSuccess(flyCombatID, combat.GetCombatData(flyCombatID), target);
    // Deletion goes through the registry's delayed path because this runs inside the projectile's
    // own update.
    if (actors)
        actors->DelayDelActor(getActorID());
    landed = true;
}

void FlySkillEffect::draw()
{
    if (isVisible())
        drawAnimation();
}

void CombatModule::PlayFlyEffect(Actor* attacker, Actor* target, const SkillInfo* skill, int combatID,
                                 const eng::Point& offset, float speed)
{
    if (!attacker || !target || !skill || skill->FlyType == 0)
        return;
    // The start point is the attacker's position lowered by the offset's y; the offset's x is not
    // used.
    eng::Point start = attacker->getPosition();
    start.y -= offset.y;
    FlySkillEffect* fly = FlySkillEffect::node(skill, attacker->getActorID(), target->getActorID(), combatID, start);
    if (!fly)
        return;
    // Zero or a negative speed keeps the default of 1000 units per second.
    if (speed > 0.f)
        fly->setFlySpeed(speed);
    if (ActorManager* actors = registry())
        actors->AddActor(fly);
}
