/*
 * Picks the target for a skill button and routes the skill to whatever the hero is doing.
 * useSkillAt looks at the current navigation task first: a running fight or hang-up only gets the
 * skill queued, and otherwise a new fight-once task or a direct cast on the hero starts.
 */
#include "BaseModule/Combat/SkillAim.h"

#include <vector>

#include "BaseModule/Combat/CombatModule.h"
#include "BaseModule/Combat/SkillFilterModule.h"
#include "BaseModule/Navigation/NavigationModule.h"
#include "BaseModule/Navigation/NavigationTasks.h"
#include "app/RootScene.h"
#include "game/HeroAndTips.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "gameui/main/Target.h"

namespace combat {

Actor* hostileTarget(CHero* hero)
{
    ActorManager* actors = RootScene::GetActorManager();
    if (!actors)
        return nullptr;
    Actor* current = actors->FindActor(Target::instance()->getTargetID());
    // A selected target that can still be attacked is kept, so automatic selection never overrides
    // the player's valid choice.
    if (current && hero->canAttackTarget(current))
        return current;
    Actor* chosen = actors->AutoSelectTarget();
    if (chosen) {
        // The id is set before the update so that the target display refreshes with the new
        // selection.
        Target::instance()->SetCurTargetID(chosen->getActorID());
        Target::instance()->update();
    }
    return chosen;
}

Actor* skillTarget(CHero* hero, int useTargetType)
{
    switch (useTargetType) {
    case 0: return hostileTarget(hero);
    case 1:
    case 3:
    case 6: return hero;
    default: return nullptr;
    }
}

void castOnHero(CHero* hero, int skill)
{
    if (hero->IsSkillCDing(skill))
        return;
    // The client cool-down begins only when the attack really started; a refused attack leaves the
    // skill ready.
    if (CombatModule::instance().HandleAttackStart(hero, skill, hero))
        hero->setSkillClientCDBegin(skill);
}

void useSkillAt(int skill, Actor* target, const SkillAimHooks& hooks)
{
    CHero* h = game::hero();
    NavigationModule* navigation = RootScene::GetHeroNavigation();
    if (!target || !h || !navigation)
        return;
    auto queued = [&hooks] {
        if (hooks.queued)
            hooks.queued();
    };
    NavigationTask* task = navigation->GetCurTask();
    // Without a task the type is -1, which is meant to match none of the task kinds below.
    const int type = task ? task->GetNavigationTaskType() : -1;
    if (type == FixFightTaskType || type == AutoFightTaskType || type == FightOnceTaskType) {
        NavigationTarget* aim = task->GetTarget();
        if (aim && aim->GetTargetType() == NavigationTarget_Actor) {
            auto* actorAim = static_cast<ActorTarget*>(aim);
            // Clearing first leaves one queued skill at most: pressing 11 and then 12 leaves only
            // 12.
            actorAim->cleanToBeUsingSkills();
            actorAim->pushToBeUsingSkills(skill);
            queued();
        }
        if (type == FightOnceTaskType && hooks.filterFightOnce) {
            const std::vector<int> only{skill};
            // The address of a local list is enough here, as FilterStart copies the ids before it
            // returns.
            SkillFilterModule::instance()->FilterStart(target->getActorID(), &only);
        }
        // A fight task ends the call even when its target is no actor; the skill is then not
        // queued on it.
        return;
    }
    if (type == HangUpMonsterTaskType) {
        SkillFilterModule::instance()->cleanToBeUsingSkills();
        SkillFilterModule::instance()->pushToBeUsingSkills(skill);
        queued();
        return;
    }
    if (target != h) {
        // The old navigation is cancelled before the new task is added, so that the cancel cannot
        // take the new task with it.
        navigation->CancelNavigation();
        auto* once = new FightOnceTask(navigation);
        once->SetTargetID(target->getActorID());
        once->SetTargetPos(target->getPosition());
        once->setSkillID(skill);
        navigation->AddTask(once);
        queued();
        return;
    }
    castOnHero(h, skill);
}

}  // namespace combat
