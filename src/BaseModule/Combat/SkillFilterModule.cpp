/*
 * Chooses the next skill for the hero's automatic fighting. Skills queued by the player come
 * first, then the candidate list in rotation, and the common attack stands in when there are no
 * candidates. getCurUseSkillID only chooses; a queued skill stays queued until skillHasBeenUsed
 * reports its use.
 */
#include "BaseModule/Combat/SkillFilterModule.h"

#include <algorithm>

#include "app/CoreSteps.h"
#include "app/RootScene.h"
#include "common/tables/SkillCfg.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "gameui/shortcut/CShortPage.h"

namespace {

ActorManager* registry() { return RootScene::GetScene() ? RootScene::GetActorManager() : nullptr; }

}  // namespace

SkillFilterModule* SkillFilterModule::instance() { return &Singleton<SkillFilterModule>::instance(); }

void SkillFilterModule::FilterStart(long long targetID, const std::vector<int>* skills)
{
    filterTargetID = targetID;
    ActorManager* actors = registry();
    // The target id is taken in any case, but the earlier candidates stay when no list is given or
    // the target is not in the registry.
    if (skills && actors && actors->FindActor(targetID))
        candidateSkills = *skills;
}

void SkillFilterModule::FilterFinish()
{
    // The player's queue and the last chosen skill survive the end of a filter; Uninitialize
    // clears those too.
    candidateSkills.clear();
    filterTargetID = 0;
}

void SkillFilterModule::Uninitialize()
{
    candidateSkills.clear();
    toBeUsingSkills.clear();
    curSkillID = 0;
    filterTargetID = 0;
}

int SkillFilterModule::getCurUseSkillID()
{
    CHero* hero = game::hero();
    if (!hero)
        return 0;
    // The first queued skill that is off cool-down wins, so one that is still cooling does not
    // block those behind it.
    for (int queued : toBeUsingSkills) {
        if (!hero->IsSkillCDing(queued)) {
            curSkillID = queued;
            return queued;
        }
    }
    if (candidateSkills.empty()) {
        curSkillID = hero->getCommonAttack();
        // Zero tells the caller that nothing can be used now; curSkillID still holds the common
        // attack.
        return hero->IsSkillCDing(curSkillID) ? 0 : curSkillID;
    }
    const int n = int(candidateSkills.size());
    auto last = std::find(candidateSkills.begin(), candidateSkills.end(), curSkillID);
    const int p = last == candidateSkills.end() ? -1 : int(last - candidateSkills.begin());
    // The search starts after the last chosen skill and wraps round, ending on that skill itself.
    // With candidates 11, 12, 13 and 12 chosen last, p is 1 and the order is 13, 11, 12. A last
    // skill outside the list gives p = -1, so the search starts at the first entry.
    for (int step = 1; step <= n; ++step) {
        const int id = candidateSkills[size_t((p + step) % n)];
        if (id == 0)
            continue;
        const SkillInfo* skill = SkillCfg::instance()->getSkillCfgData(id);
        if (!skill || !hero->isLearnedSkill(skill->SkillGroup) || hero->IsSkillCDing(id))
            continue;
        curSkillID = id;
        return id;
    }
    return 0;
}

void SkillFilterModule::pushToBeUsingSkills(int skillID)
{
    CHero* hero = game::hero();
    // A skill is queued at most once; a repeated push keeps its place in the order.
    if (!hero || std::find(toBeUsingSkills.begin(), toBeUsingSkills.end(), skillID) != toBeUsingSkills.end())
        return;
    const SkillInfo* skill = SkillCfg::instance()->getSkillCfgData(skillID);
    if (!skill || !hero->isLearnedSkill(skill->SkillGroup))
        return;
    toBeUsingSkills.push_back(skillID);
}

void SkillFilterModule::skillHasBeenUsed(int skillID)
{
    auto it = std::find(toBeUsingSkills.begin(), toBeUsingSkills.end(), skillID);
    // A skill cast through the branch bound to it leaves under the id it was queued under.
    if (it == toBeUsingSkills.end()) {
        if (CHero* hero = game::hero(); hero && skillID != 0)
            it = std::find_if(toBeUsingSkills.begin(), toBeUsingSkills.end(),
                              [&](int queued) { return hero->getCurBindedBranch(queued) == skillID; });
    }
    if (it == toBeUsingSkills.end())
        return;
    // Copied before the erase, which invalidates the iterator. The shortcut is looked up by the
    // queued id, which may differ from the branch that was cast.
    const int queuedID = *it;
    toBeUsingSkills.erase(it);
    CShortPage* page = CShortPage::instance();
    const int key = page->getShortKey(1, queuedID);
    // Focus is dropped only when the used skill's own shortcut is the selected one.
    if (key >= 0 && key == page->GetSelectedSkillShutCut())
        page->FocusShortCutItem(-1);
}

namespace {

// The instance is fetched inside the lambda, when the step runs, and not while this static object
// is built.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "SkillFilterModule::Uninitialize",
               [] { SkillFilterModule::instance()->Uninitialize(); }),
};

}  // namespace
