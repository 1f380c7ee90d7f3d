// What the skill buttons share: the target a skill goes to, and a skill used
// on a target through the hero's navigation or on the hero itself.
#pragma once

#include <functional>

class Actor;
class CHero;

namespace combat {

// The selected target when the hero may attack it, else the nearest attackable
// actor, which becomes the selected target; null without one.
Actor* hostileTarget(CHero* hero);

// The target of a skill by its use-target kind: a hostile one (0), the hero
// itself (1, 3 and 6), else none.
Actor* skillTarget(CHero* hero, int useTargetType);

// Starts a skill on the hero itself unless it is cooling down.
void castOnHero(CHero* hero, int skill);

// What a skill bar adds to a skill used on a target.
struct SkillAimHooks {
    // Called when a fight task, the hang-up's filter or a new fight-once task
    // takes the skill for the target.
    std::function<void()> queued;
    // Under a fight-once task the skill filter starts on the target with this
    // skill alone.
    bool filterFightOnce = false;
};

// Uses a skill on a target: a fight task queues it on its actor target and
// the hang-up on its filter; without either, another actor is fought once
// with it, and the hero casts it on itself. Nothing without a target, the
// hero or its navigation.
void useSkillAt(int skill, Actor* target, const SkillAimHooks& hooks = {});

}  // namespace combat
