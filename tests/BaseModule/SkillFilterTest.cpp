// The skill chooser: candidates cycled from after the last choice, skills
// that cool down, are not learned or are 0 passed over, the common attack
// without candidates, the player's queued skills first, and a used skill
// leaving the queue by the id it was queued under.
#include <gtest/gtest.h>

#include "BaseModule/CombatTestSupport.h"
#include "gameui/shortcut/CShortPage.h"

using namespace combattest;

namespace {

// A test names a target and its candidates with FilterStart() and then asks getCurUseSkillID() for
// a skill. A successful answer becomes the last choice, so the order and number of calls matter.
// The chooser is one shared instance that keeps target, candidates, queue and last choice between
// calls. SetUp() teaches skills 1, 10, 20 and 30, which leaves 40 and 77 as ids that must be
// passed over.
class SkillChooser : public CombatWorld {
protected:
    void SetUp() override
    {
        CombatWorld::SetUp();
        for (int id : {1, 10, 20, 30})
            hero->addHeroSkill(id, 0, 0, 0, 0, 0);
        target = monster(3001, 480, 400);
        ASSERT_NE(nullptr, target);
    }
    SkillFilterModule* chooser() { return SkillFilterModule::instance(); }
    // Writes the remaining time directly, so no time has to pass. The id must be a learned skill,
    // because the result of the lookup is used unchecked.
    void cooling(int id, bool on) { hero->getHeroSkill(id)->cdRemaining = on ? 5.f : 0.f; }
    // Asks n times in a row. Each answer shifts the starting point of the next one.
    std::vector<int> choices(int n)
    {
        std::vector<int> out;
        for (int i = 0; i < n; ++i)
            out.push_back(chooser()->getCurUseSkillID());
        return out;
    }
    CMonster* target = nullptr;
};

}  // namespace

TEST_F(SkillChooser, CandidatesAreCycledFromAfterTheLastChoice)
{
    const std::vector<int> skills{10, 20, 30};
    chooser()->FilterStart(3001, &skills);
    EXPECT_EQ(3001, chooser()->getTarget());
    EXPECT_EQ((std::vector<int>{10, 20, 30, 10}), choices(4)) << "from the start: the last choice is 0";
    EXPECT_EQ(10, chooser()->getLastSkillID());
    // The last choice was 10, so the round goes on with 20.
    EXPECT_EQ((std::vector<int>{20, 30, 10, 20}), choices(4));
    // Last choice 20 with 30 cooling down: 10.
    cooling(30, true);
    // After 20 comes 30, which is passed over, and the search wraps around to 10.
    EXPECT_EQ(10, chooser()->getCurUseSkillID());
    // Everything cooling down: 0, and the last choice stays.
    cooling(10, true);
    cooling(20, true);
    EXPECT_EQ(0, chooser()->getCurUseSkillID());
    EXPECT_EQ(10, chooser()->getLastSkillID());
}

TEST_F(SkillChooser, ZeroUnlearnedAndMissingCandidatesAreNeverChosen)
{
    const std::vector<int> skills{0, 40, 77, 20};
    chooser()->FilterStart(3001, &skills);
    // 20 is the only usable candidate, so the round has to come back to the last choice itself.
    EXPECT_EQ((std::vector<int>{20, 20}), choices(2));
    const std::vector<int> none{0, 40};
    chooser()->FilterStart(3001, &none);
    // Skill 1 is ready, yet the answer is 0: the common attack steps in for a missing list, not
    // for a list without a usable skill.
    EXPECT_EQ(0, chooser()->getCurUseSkillID());
}

TEST_F(SkillChooser, WithoutCandidatesTheCommonAttackUnlessItCoolsDown)
{
    chooser()->FilterStart(3001, nullptr);
    EXPECT_EQ(1, chooser()->getCurUseSkillID());
    cooling(1, true);
    EXPECT_EQ(0, chooser()->getCurUseSkillID());
    EXPECT_EQ(1, chooser()->getLastSkillID()) << "still remembered as the last choice";
}

TEST_F(SkillChooser, ATargetOutOfViewKeepsTheOldCandidates)
{
    const std::vector<int> first{10, 20};
    const std::vector<int> second{30};
    chooser()->FilterStart(3001, &first);
    // No actor has the id 9999. The target id is taken over, but the new list is not.
    chooser()->FilterStart(9999, &second);
    EXPECT_EQ(9999, chooser()->getTarget());
    EXPECT_EQ(first, chooser()->getCandidateSkills());
    chooser()->FilterFinish();
    EXPECT_TRUE(chooser()->getCandidateSkills().empty());
    EXPECT_EQ(0, chooser()->getTarget());
}

TEST_F(SkillChooser, QueuedSkillsGoFirstAndCoolingOnesWait)
{
    const std::vector<int> skills{10, 20, 30};
    chooser()->FilterStart(3001, &skills);
    chooser()->pushToBeUsingSkills(30);
    chooser()->pushToBeUsingSkills(30);
    chooser()->pushToBeUsingSkills(40);  // not learned
    chooser()->pushToBeUsingSkills(77);  // no row
    chooser()->pushToBeUsingSkills(20);
    // The second 30 is dropped, as are the unlearned 40 and the unknown 77. The rest keeps the
    // order of the pushes.
    EXPECT_EQ((std::vector<int>{30, 20}), chooser()->getToBeUsingSkills());
    // Being chosen does not take a skill off the queue; that is left to skillHasBeenUsed().
    EXPECT_EQ(30, chooser()->getCurUseSkillID());
    cooling(30, true);
    EXPECT_EQ(20, chooser()->getCurUseSkillID()) << "the next queued skill";
    cooling(20, true);
    // 20 and 30 are candidates too, but both cool down, so 10 is the only one left.
    EXPECT_EQ(10, chooser()->getCurUseSkillID()) << "then the candidates";
    EXPECT_EQ((std::vector<int>{30, 20}), chooser()->getToBeUsingSkills()) << "cooling skills stay queued";
    chooser()->FilterFinish();
    EXPECT_EQ((std::vector<int>{30, 20}), chooser()->getToBeUsingSkills()) << "the queue outlives the target";
    chooser()->Uninitialize();
    EXPECT_TRUE(chooser()->getToBeUsingSkills().empty());
    EXPECT_EQ(0, chooser()->getLastSkillID());
}

TEST_F(SkillChooser, AUsedSkillLeavesTheQueueByItsQueuedIDAndClearsItsFocus)
{
    CShortPage* page = CShortPage::instance();
    // Slot 3 holds skill 10 and slot 4 holds skill 20. The focus checks below depend on this
    // pairing.
    page->setShortKey(3, 1, 10, false);
    page->setShortKey(4, 1, 20, false);
    // Skill 10 is cast through its bound branch 15.
    hero->getHeroSkill(10)->boundBranch = 15;
    ASSERT_EQ(15, hero->getCurBindedBranch(10));
    chooser()->pushToBeUsingSkills(10);
    chooser()->pushToBeUsingSkills(20);
    page->FocusShortCutItem(3);
    // The id reported is the branch 15, while 10 was queued. Comparing the plain ids would find
    // nothing and leave 10 in the queue.
    chooser()->skillHasBeenUsed(15);
    EXPECT_EQ((std::vector<int>{20}), chooser()->getToBeUsingSkills()) << "the branch id takes 10 off";
    EXPECT_EQ(-1, page->GetSelectedSkillShutCut()) << "its focused shortcut is cleared";
    page->FocusShortCutItem(3);
    // The focus is on slot 3, which holds skill 10, so using skill 20 must not clear it.
    chooser()->skillHasBeenUsed(20);
    EXPECT_TRUE(chooser()->getToBeUsingSkills().empty());
    EXPECT_EQ(3, page->GetSelectedSkillShutCut()) << "another slot's focus stays";
    chooser()->skillHasBeenUsed(20);  // not queued: nothing
    EXPECT_EQ(3, page->GetSelectedSkillShutCut());
    // The shortcut page is shared, so focus and slots are emptied again for the tests that follow.
    page->FocusShortCutItem(-1);
    page->setShortKey(3, 0, 0, false);
    page->setShortKey(4, 0, 0, false);
}

TEST_F(SkillChooser, TheHerosDeathEndsTheChoice)
{
    const std::vector<int> skills{10, 20};
    chooser()->FilterStart(3001, &skills);
    // The hero is passed last and is the one who dies. Target and candidates are then cleared just
    // as FilterFinish() does it.
    combat().PlayDeathEffect(0, target, hero);
    EXPECT_TRUE(chooser()->getCandidateSkills().empty());
    EXPECT_EQ(0, chooser()->getTarget());
    EXPECT_EQ(eCharactorState_Death, hero->GetStateMachine()->getCurrentState());
}
