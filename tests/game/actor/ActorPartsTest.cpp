// The actor base and its effects without a map: state-flag hooks, the
// after-image trail, name labels and children; effect modules and buff
// visuals; the hero's skills, cool-downs and potions; model changes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BaseModule/AbnormalState/AbnormalState.h"
#include "common/sprite/ASprite.h"
#include "common/tables/SkillCfg.h"
#include "common/util/CCMemoryMonitor.h"
#include "engine/FileUtils.h"
#include "engine/RenderTestSupport.h"
#include "engine/Time.h"
#include "game/MapTestSupport.h"
#include "game/SpriteTestSupport.h"
#include "game/WorldTestSupport.h"
#include "game/actor/CChangePlayerModel.h"
#include "game/actor/CHero.h"
#include "game/map/MapSettingCfg.h"
#include "game/sfx/CFirework.h"
#include "game/sfx/ISFX.h"
#include "game/sfx/SFXModule.h"
#include "game/sprite/Animation.h"
#include "game/sprite/AspriteManager.h"
#include "gameui/hangup/CHangUpUI.h"
#include "gameui/main/CGameMainUI.h"
#include "protocol/pk_player_world.h"

namespace {

// An actor that records its flag hooks.
class HookActor : public Actor {
public:
    // Records the call and does not pass it on to the base, so the list holds the hook calls in
    // the order Actor made them, repeats included.
    void onStateFlagChanged(unsigned mask, bool on) override { calls.emplace_back(mask, on); }
    std::vector<std::pair<unsigned, bool>> calls;
};

// A child that takes itself off its parent in its update.
class Leaver : public eng::Node {
public:
    void update(float) override
    {
        ++updates;
        // Comes after the count because the parent may hold the last reference: once this call
        // returns the object can be gone, and no member may be touched.
        removeFromParentAndCleanup(true);
    }
    int updates = 0;
};

// Placed behind the Leaver among the same children, it shows by its count whether the parent's
// update walk skips a child when the one before it goes.
class Stayer : public eng::Node {
public:
    void update(float) override { ++updates; }
    int updates = 0;
};

// An effect of a chosen location that counts its draws.
class CountingSfx : public ISFX {
public:
    explicit CountingSfx(SFXLocation location) { SetSFXLocation(location); }
    void draw() override { ++draws; }
    int draws = 0;
};

// Logs its draws by tag; its first update can add another effect to its module.
class OrderSfx : public ISFX {
public:
    // The location is the back one, so a single RenderBack call draws all of these. The log is
    // held by reference and must outlive the effects; the test declares it before the module for
    // that.
    OrderSfx(char tag, std::string& log) : m_tag(tag), m_log(log) { SetSFXLocation(eSFXLocation_Back); }
    void draw() override { m_log += m_tag; }
    void Update(float dt) override
    {
        ISFX::Update(dt);
        ++updates;
        if (adds) {
            adds->AddSFX(new OrderSfx(addsTag, m_log));
            // Cleared after use, so later updates add nothing more. The new effect starts with a
            // null pointer here, which keeps it from adding a further one in the same walk.
            adds = nullptr;
        }
    }
    int updates = 0;
    SFXModule* adds = nullptr;
    char addsTag = 0;

private:
    char m_tag;
    std::string& m_log;
};

}  // namespace

TEST(ActorBase, StateFlagHooks)
{
    auto* actor = new HookActor();
    actor->init();
    actor->setStateFlag(0x8);
    actor->calls.clear();
    // The flags go from 0x8 to 0x4008. setStateFlag compares the old and the new value and calls
    // the hook for the bits that differ, here 0x4000 alone.
    actor->setStateFlag(0x4000 | 0x8);
    EXPECT_EQ((std::vector<std::pair<unsigned, bool>>{{0x4000u, true}}), actor->calls) << "only the new bit";
    actor->calls.clear();
    // addStateFlag makes no such comparison: bit 0x8 is already set and its hook still runs, so a
    // hook must stand being told "on" twice.
    actor->addStateFlag(0x8);
    EXPECT_EQ((std::vector<std::pair<unsigned, bool>>{{0x8u, true}}), actor->calls) << "also when it was set";
    actor->calls.clear();
    actor->setStateFlag(0);
    EXPECT_EQ(2u, actor->calls.size()) << "both bits cleared, one call each";
    actor->release();
}

TEST(ActorBase, TrailRecordsFadesAndStops)
{
    Actor* actor = Actor::node();
    actor->EnableTail(true);
    ASSERT_EQ(5, actor->getTailNum());
    actor->update(0.03f);  // records one ghost at alpha 150, faded by this update
    // Five ghosts 0.02 s apart span 0.1 s, and alpha 150 over that time is 1500 a second. One
    // sixtieth of a second therefore takes off 25.
    const int fade = static_cast<int>(150.f / (5 * 0.02f) * (1.f / 60.f));
    EXPECT_EQ(25, fade);
    int active = 0;
    for (int i = 0; i < 5; ++i)
        active += actor->getTails()[i].active;
    EXPECT_EQ(1, active);
    actor->SetTailNum(0);
    actor->SetTailNum(5);
    EXPECT_EQ(5, actor->getTailNum()) << "0 and the current number change nothing";

    // Enabling again starts with an empty trail. Stopping a trail lets its ghosts fade out first,
    // so with none recorded the next update can switch it off.
    actor->EnableTail(true);
    actor->startDisableTail();
    actor->update(1.f / 60.f);
    EXPECT_FALSE(actor->isTailEnabled()) << "nothing recorded yet: the trail ends at once";
}

TEST(ActorBase, EmptyShownNameAndChildrenThatLeave)
{
    Actor* actor = Actor::node();
    actor->SetShowName("");
    EXPECT_EQ(nullptr, actor->GetNameLabel());
    auto* leaver = new Leaver();
    auto* stayer = new Stayer();
    actor->addChild(leaver);
    actor->addChild(stayer);
    // The count goes 1 from new, 2 from addChild, 3 here, and back to 1 after the two releases.
    // The actor then holds the sole reference, so the child's removal of itself drops the last one
    // its parent had, in the middle of the actor's walk.
    leaver->retain();
    leaver->release();
    stayer->release();
    leaver->release();
    // The leaver comes first in the child list. A walk by position over the live list would step
    // over the stayer once the list closed up, and its count would stay 0.
    actor->update(1.f / 60.f);
    EXPECT_EQ(1, stayer->updates) << "a child that removed itself does not hide the next";
    EXPECT_EQ(1u, actor->getChildrenCount());
}

TEST(Effects, TimedEffectsEndAndLocationsSplitThePasses)
{
    SFXModule module;
    module.Initialize(0);
    auto* timed = new CountingSfx(eSFXLocation_Front);
    timed->SetLifeStyle(eLifeStyle_Timed);
    timed->SetLifeTime(0.5f);
    auto* permanent = new CountingSfx(eSFXLocation_Back);
    permanent->SetLifeStyle(eLifeStyle_Permanent);
    auto* scene = new CountingSfx(eSFXLocation_SceneFrontMap);
    module.AddSFX(timed);
    module.AddSFX(permanent);
    module.AddSFX(scene);
    // Each pass is run once, so a count of 1 also proves that the other pass left the effect
    // alone.
    module.RenderFront();
    module.RenderBack();
    EXPECT_EQ(1, timed->draws);
    EXPECT_EQ(1, permanent->draws);
    EXPECT_EQ(0, scene->draws) << "scene layers are not the owner's passes";
    module.Update(0.25f);
    EXPECT_EQ(3u, module.GetSFXContainer().size());
    // 0.25 + 0.25 reaches the life time of 0.5 exactly, both being exact in binary. The module
    // deletes the timed effect here, so its pointer must not be used from now on.
    module.Update(0.25f);
    EXPECT_EQ(2u, module.GetSFXContainer().size()) << "deleted at the end of the second update";
    module.Update(100.f);
    EXPECT_EQ(2u, module.GetSFXContainer().size()) << "permanent effects stay";
    auto* outside = new CountingSfx(eSFXLocation_Front);
    module.DelSFX(outside);  // not in the list: left alone
    // RemoveSFX takes the effect out of the list without deleting it and leaves it to the caller
    // to release, whereas DelSFX deletes an effect it finds in the list.
    module.RemoveSFX(permanent);
    EXPECT_EQ(1u, module.GetSFXContainer().size());
    permanent->release();  // ownership came back
    outside->release();
}

TEST(Effects, AnEffectAddedDuringTheUpdateIsUpdatedInTheSameWalk)
{
    std::string log;
    SFXModule module;
    module.Initialize(0);
    auto* first = new OrderSfx('a', log);
    auto* second = new OrderSfx('b', log);
    // The second effect adds the third from inside its own update, while the module is walking the
    // list. The new one goes to the back, ahead of the walk, and is reached before the walk ends.
    second->adds = &module;
    second->addsTag = 'c';
    module.AddSFX(first);
    module.AddSFX(second);
    module.Update(0.1f);
    ASSERT_EQ(3u, module.GetSFXContainer().size());
    auto* third = dynamic_cast<OrderSfx*>(module.GetSFXContainer().back());
    ASSERT_NE(nullptr, third);
    EXPECT_EQ(1, first->updates);
    EXPECT_EQ(1, second->updates);
    EXPECT_EQ(1, third->updates) << "updated after the one that added it";
    // The draw order is the list order, so the log also shows that the added effect was put last.
    module.RenderBack();
    EXPECT_EQ("abc", log);
}

TEST(Effects, BuffVisualsByPairAndScale)
{
    auto* actor = new Actor();
    actor->setActorType(ACTORTYPE_MONSTER);
    actor->init();
    AbnormalStateModule* states = actor->GetAbnormalStateModule();
    // Taken after init, which already puts an effect in the module. The later counts are relative
    // to it, so they hold whatever init adds.
    const size_t base = actor->GetSFXModule()->GetSFXContainer().size();  // the ground shadow
    // A visual needs a nonzero second number and a location other than None. Here the first has
    // the number 0 and the second the location None, so neither is made and no state is kept.
    EXPECT_EQ(nullptr, states->AddAbnormalState(1, 6, 0, eSFXLoaction_Top, 6, 4, eSFXLoaction_None, 0))
        << "no complete pair";
    // The last argument is the scale in ten-thousandths: 15000 gives 1.5. The first visual has no
    // location, so the state carries a back effect alone.
    AbnormalState* back = states->AddAbnormalState(2, 6, 0, eSFXLoaction_None, 6, 4, eSFXLoaction_Bottom, 15000);
    ASSERT_NE(nullptr, back);
    EXPECT_EQ(nullptr, back->GetFrontEffect());
    ASSERT_NE(nullptr, back->GetBackEffect());
    EXPECT_FLOAT_EQ(1.5f, back->GetBackEffect()->GetAnimation()->getScaleX());
    EXPECT_EQ(back, states->AddAbnormalState(2, 6, 3, eSFXLoaction_Top, 6, 4, eSFXLoaction_Top, 0))
        << "a repeated id keeps its first visuals";
    // Both visuals are complete, so this buff adds two effects. With the one back effect of buff 2
    // that makes base + 3; the repeated call for id 2 added none.
    states->AddAbnormalState(3, 6, 5, eSFXLoaction_Middle, 19, 6, eSFXLoaction_Top, 10000);
    EXPECT_EQ(base + 3, actor->GetSFXModule()->GetSFXContainer().size());
    states->DelAbnormalState(3);
    EXPECT_EQ(base + 1, actor->GetSFXModule()->GetSFXContainer().size()) << "both effects of the buff went";
    states->UnInitialize();
    EXPECT_EQ(base, actor->GetSFXModule()->GetSFXContainer().size());
    actor->release();
}

namespace {

// An actor with the sample player's body, its sprites from the sample set.
class BuffEffectSprites : public rendertest::SceneRenderTest {
protected:
    void SetUp() override
    {
        SceneRenderTest::SetUp();
        eng::FileUtils::getInstance()->setSearchPaths({std::string(QV_RUN_RESOURCES) + "/"});
        CCMemoryMonitor::sharedMemoryMonitor()->setAvailableMemory(100);
        actor = new Actor();
        actor->setActorType(ACTORTYPE_PLAYER);
        actor->init();
        actor->GetAnimation()->LoadASprite(0, 1, 0, 1, true, false);
        // Lets the body's sprite finish loading, because the test reads its rectangle at once. The
        // effect's sprite is requested later, in the test, and so is still missing when the buff
        // comes.
        spritetest::settle();
    }
    void TearDown() override
    {
        // The actor goes first, since its animation uses sprites of the manager. Then the loads
        // still under way are finished, so that none arrives after the manager has been emptied.
        actor->release();
        spritetest::settle();
        AspriteManager::instance().uninitilize();
        CCMemoryMonitor::sharedMemoryMonitor()->setAvailableMemory(0);
        SceneRenderTest::TearDown();
    }
    Actor* actor = nullptr;
};

}  // namespace

TEST_F(BuffEffectSprites, AnEffectWhoseSpriteLoadsAfterTheBuffIsWidenedOnceItsDataHasCome)
{
    eng::Rect body;
    ASSERT_TRUE(actor->GetAnimation()->GetAnimRectFast(body, 0, 0));
    AbnormalState* state =
        actor->GetAbnormalStateModule()->AddAbnormalState(90, 19, 16, eSFXLoaction_Middle, 0, 0, eSFXLoaction_None, 0);
    ASSERT_NE(nullptr, state);
    ASSERT_NE(nullptr, state->GetFrontEffect());
    Animation* animation = state->GetFrontEffect()->GetAnimation();
    ASSERT_NE(nullptr, animation->GetSprite(0));
    ASSERT_FALSE(animation->GetSprite(0)->IsDataLoaded()) << "the effect's sprite loads after the buff came";
    // Without the sprite's data the effect has no width to compare, so the scale stays at 1 for
    // the time being.
    EXPECT_FLOAT_EQ(1.f, animation->getScaleX());

    spritetest::settle();
    // The loaded data alone changes nothing: the widening is done by the effect's next update
    // through the module.
    actor->GetSFXModule()->Update(1.f / 60.f);
    eng::Rect own;
    ASSERT_TRUE(animation->GetAnimRect(own, 16, 0));
    ASSERT_GT(own.size.width, 0.f);
    ASSERT_GT(body.size.width, own.size.width) << "the character is wider than the effect";
    // The scale is the body's width over the effect's own width, used for both axes so the picture
    // keeps its proportions. A body 60 wide and an effect 40 wide would give 1.5 across and down.
    EXPECT_FLOAT_EQ(body.size.width / own.size.width, animation->getScaleX());
    EXPECT_FLOAT_EQ(body.size.width / own.size.width, animation->getScaleY());
}

// ---- the hero ----------------------------------------------------------------------------------

namespace {

class HeroRules : public worldtest::WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        // The test tables come first and so win over files of the same name in the sample set. The
        // paths must be set before SkillCfg is read, and the skills before the hero enters.
        eng::FileUtils::getInstance()->setSearchPaths(
            {std::string(QV_FIXTURE_DIR) + "/actor_tables/", std::string(QV_RUN_RESOURCES) + "/"});
        SkillCfg::instance()->init("actorskill", "actorskilleffect");
        hero = enterAsHero(5);
        ASSERT_NE(nullptr, hero);
    }
    // Connected, at a fifth of its life, with a blood pool and automatic drinking on.
    void lowOnLifeWithABloodPool()
    {
        connect();
        // Drops what was sent up to now, so that the next look holds only requests made by the
        // hero's updates.
        sent();
        hero->setLifeMax(100);
        hero->setLife(20);
        // The share of life is stored apart from life and its maximum, so a test that changes one
        // has to set the other to match: 20 of 100 is 0.2.
        hero->setperlife(0.2f);
        hero->setbloodpool(500);
        // The switch belongs to a shared instance that outlives the test, which is why the tests
        // calling this turn it off again at their end.
        CHangUpUI::instance()->setAutoDrink(true);
    }
    CHero* hero = nullptr;
};

}  // namespace

TEST_F(HeroRules, LearningKeepsOneRecordPerGroupAndUpgradesInPlace)
{
    hero->addHeroSkill(11, 0, 0, 0, 0, 0);
    hero->addHeroSkill(21, 0, 0, 0, 0, 0);
    hero->addHeroSkill(999, 0, 0, 0, 0, 0);  // no row
    ASSERT_EQ(2u, hero->getHeroSkillContainer().size());
    // Skills 11 and 12 belong to group 1, so the record of 11 is replaced where it stands and the
    // count stays 2. The third argument becomes the first branch.
    hero->addHeroSkill(12, 0, 31, 0, 0, 0);
    ASSERT_EQ(2u, hero->getHeroSkillContainer().size());
    EXPECT_EQ(12, hero->getHeroSkillContainer()[0]->skillID) << "upgraded in its place";
    EXPECT_EQ(31, hero->getSkillBranch1(12));
    hero->addHeroSkill(11, 0, 0, 0, 0, 0);
    EXPECT_EQ(12, hero->getHeroSkillContainer()[0]->skillID) << "a lower level changes nothing";
    // This call takes a group id and returns a skill id, as isLearnedSkill below takes a group
    // too; most of the other calls here take the skill id.
    EXPECT_EQ(12, hero->getCurSkillMaxLvl(1));
    EXPECT_EQ(20 + 3, hero->calculateSkillFight(hero->getHeroSkill(12))) << "the skill and its branch";
    hero->addSkillBranch(12, 31);
    EXPECT_EQ(hero->getHeroSkill(12), hero->getHeroSkill(31)) << "found under its bound branch too";
    EXPECT_EQ(0, hero->getCommonAttack()) << "camp 0's plain attack (group 3) is not learned";
    hero->addHeroSkill(1, 0, 0, 0, 0, 0);
    EXPECT_EQ(1, hero->getCommonAttack());
    hero->removeLowerSkill(21);
    EXPECT_FALSE(hero->isLearnedSkill(2));
}

TEST_F(HeroRules, TheServersCastStartsThePublicCoolDown)
{
    hero->addHeroSkill(11, 0, 0, 0, 0, 0);
    hero->addHeroSkill(1, 0, 0, 0, 0, 0);
    hero->addHeroSkill(21, 0, 0, 0, 0, 0);
    ASSERT_EQ(1200, hero->getAttackSpeed());
    // Times come in milliseconds and are kept in seconds. The attack speed of 1200 is the public
    // cool-down and the lower limit: 500 is raised to 1200, kept as 1.2.
    hero->SetSkillCDBegin(11, 500);
    EXPECT_FLOAT_EQ(1.2f, hero->getHeroSkill(11)->cdRemaining) << "raised to the public cool-down";
    EXPECT_TRUE(hero->getHeroSkill(11)->publicCD);
    EXPECT_FLOAT_EQ(1.2f, hero->getHeroSkill(1)->cdRemaining) << "every public skill follows";
    EXPECT_FLOAT_EQ(0.f, hero->getHeroSkill(21)->cdRemaining) << "a skill of its own cool-down does not";
    hero->SetSkillCDBegin(21, 3000);
    EXPECT_FLOAT_EQ(3.f, hero->getHeroSkill(21)->cdRemaining);
    EXPECT_FALSE(hero->getHeroSkill(21)->publicCD);
    EXPECT_TRUE(hero->IsSkillCDing(11));
    // Takes 1.3 s off both timers: 1.2 s has run out, while 3 s has 1.7 s left.
    hero->update(1.3f);
    EXPECT_FALSE(hero->IsSkillCDing(11));
    EXPECT_TRUE(hero->IsSkillCDing(21));
    EXPECT_FALSE(hero->IsSkillCDing(12)) << "a group not learned is never cooling down";
    // The client timer is a separate field, filled from the skill's own row. It gets 4 s although
    // the server's timer was started with 3 s and is still running.
    hero->setSkillClientCDBegin(21);
    EXPECT_FLOAT_EQ(4.f, hero->getHeroSkill(21)->clientCdRemaining);
}

TEST_F(HeroRules, ThePlainAttackOfEachCampIsItsGroupsHighestLearnedLevel)
{
    hero->addHeroSkill(1, 0, 0, 0, 0, 0);
    hero->addHeroSkill(141, 0, 0, 0, 0, 0);
    hero->addHeroSkill(282, 0, 0, 0, 0, 0);
    // Camps 0 to 2 have their attack learned. Camp 3 has a group with nothing learned yet, and 4
    // and -1 lie outside the camps; all three give 0 and no stale attack of the camp before.
    const struct {
        int camp;
        int attack;
    } cases[] = {{0, 1}, {1, 141}, {2, 282}, {3, 0}, {4, 0}, {-1, 0}};
    for (const auto& c : cases) {
        hero->setCamp(c.camp);
        EXPECT_EQ(c.attack, hero->getCommonAttack()) << "camp " << c.camp;
    }
    hero->addHeroSkill(421, 0, 0, 0, 0, 0);
    hero->setCamp(3);
    EXPECT_EQ(421, hero->getCommonAttack()) << "camp 3 once its group is learned";
    hero->setCamp(0);
}

TEST_F(HeroRules, ABoundBranchGivesTheCoolDownItsRowAndTheClientTimerSpareServerTimers)
{
    hero->addHeroSkill(11, 0, 0, 0, 0, 0);
    hero->addHeroSkill(1, 0, 0, 0, 0, 0);
    hero->addHeroSkill(21, 0, 0, 0, 0, 0);
    // Skill 21 has its own cool-down; bound to branch 31 it shares the public one.
    hero->addSkillBranch(21, 31);
    // Without the branch 500 ms would stay 0.5 s, as 21 has its own cool-down. Bound to 31 it is
    // raised to 1.2 s, and the other public skills start with it.
    hero->SetSkillCDBegin(21, 500);
    EXPECT_FLOAT_EQ(1.2f, hero->getHeroSkill(21)->cdRemaining) << "the branch's row decides";
    EXPECT_TRUE(hero->getHeroSkill(21)->publicCD);
    EXPECT_FLOAT_EQ(1.2f, hero->lookforCD(21));
    EXPECT_FLOAT_EQ(0.f, hero->lookforCD(31)) << "lookforCD reads the own id only";
    EXPECT_FLOAT_EQ(1.2f, hero->getHeroSkill(11)->cdRemaining);
    // Runs out the server timers of 1.2 s, so that the one set by hand below is the only one left
    // running.
    hero->update(1.3f);
    // The client's walk reads each skill's own row and spares a running server timer.
    hero->getHeroSkill(1)->cdRemaining = 2.f;
    hero->setSkillClientCDBegin(11);
    EXPECT_FLOAT_EQ(1.2f, hero->getHeroSkill(11)->clientCdRemaining) << "500 ms raised to the public 1.2 s";
    EXPECT_FLOAT_EQ(0.f, hero->getHeroSkill(1)->clientCdRemaining) << "its server timer is above 1.2 s";
    EXPECT_FLOAT_EQ(0.f, hero->getHeroSkill(21)->clientCdRemaining) << "its own row has no public cool-down";
    // The record is looked up by its exact id: group 1 is held as skill 11, so a call for 12 finds
    // none and starts no timer.
    hero->setSkillClientCDBegin(12);
    EXPECT_FLOAT_EQ(1.2f, hero->getHeroSkill(11)->clientCdRemaining) << "no record holds id 12: nothing changes";
    // The arguments are the branch number, the skill and the branch's id. Numbers 1 to 3 name a
    // place in the record; 4 has none and is ignored.
    hero->activeSkillBranch(4, 11, 99);
    EXPECT_EQ(0, hero->getSkillBranch1(11));
    EXPECT_EQ(0, hero->getSkillBranch3(11)) << "branch 4 changes nothing";
    hero->activeSkillBranch(3, 11, 31);
    EXPECT_EQ(31, hero->getSkillBranch3(11));
    EXPECT_EQ(hero->getHeroSkill(11), hero->getHeroSkillByGroupID(1));
    EXPECT_EQ(nullptr, hero->getHeroSkillByGroupID(9));
}

TEST_F(HeroRules, ABloodPoolTopsUpBeforeAnyPotion)
{
    lowOnLifeWithABloodPool();
    hero->update(1.f / 60.f);
    auto ids = worldtest::ids(sent());
    EXPECT_EQ(1, std::count(ids.begin(), ids.end(), pk::MSG_U2GS_BloodPoolAddLife));
    // Sixty steps of 0.1 s make 6 s, short of the 10 s wait. The 5 s step further down brings the
    // total to 11 s. Life and pool are not changed in between, so the timer alone holds the
    // request back.
    for (int i = 0; i < 60; ++i)
        hero->update(0.1f);
    ids = worldtest::ids(sent());
    EXPECT_EQ(0, std::count(ids.begin(), ids.end(), pk::MSG_U2GS_BloodPoolAddLife)) << "at most once in 10 s";
    hero->update(5.f);
    hero->update(0.1f);
    ids = worldtest::ids(sent());
    EXPECT_EQ(1, std::count(ids.begin(), ids.end(), pk::MSG_U2GS_BloodPoolAddLife));
    CHangUpUI::instance()->setAutoDrink(false);
}

TEST_F(HeroRules, OnMap130TheHeroDoesNotHealByItself)
{
    const std::string maps = testsupport::freshDir("maps");
    eng::FileUtils::getInstance()->setSearchPaths(
        {maps + "/", std::string(QV_FIXTURE_DIR) + "/actor_tables/", std::string(QV_RUN_RESOURCES) + "/"});
    const std::vector<std::string> rows(16, std::string(40, '.'));
    // Two maps with the same plain grid of 40 by 16, so that the map id is what differs between
    // the two halves of the test.
    maptest::loadMaps(maps, {{maptest::setting(1), maptest::sceneBytes(40, 16, maptest::gridFromRows(rows))},
                             {maptest::setting(130), maptest::sceneBytes(40, 16, maptest::gridFromRows(rows))}});
    ASSERT_TRUE(MapSettingCfg::instance()->init("actormapsetting"));
    lowOnLifeWithABloodPool();
    changeMap(130, 100, 100);
    ASSERT_NE(nullptr, map());
    ASSERT_EQ(130, map()->getMapID());
    // Drops whatever the map change sent, so the count below belongs to the update.
    sent();
    hero->update(0.25f);
    auto ids = worldtest::ids(sent());
    EXPECT_EQ(0, std::count(ids.begin(), ids.end(), pk::MSG_U2GS_BloodPoolAddLife)) << "no top-up on map 130";
    changeMap(1, 100, 100);
    ASSERT_EQ(1, map()->getMapID());
    sent();
    // The top-up comes at once here: map 130 held it back without starting the 10 s wait.
    hero->update(0.25f);
    ids = worldtest::ids(sent());
    EXPECT_EQ(1, std::count(ids.begin(), ids.end(), pk::MSG_U2GS_BloodPoolAddLife)) << "elsewhere it tops up";
    CHangUpUI::instance()->setAutoDrink(false);
    // Reads the usual table back in, because the shared instance would otherwise keep this test's
    // maps for the tests after it.
    MapSettingCfg::instance()->init("mapsetting");
}

TEST_F(HeroRules, ATopUpHoldsPotionsTwoSecondsAndTheNoPotionTipComesEveryThirty)
{
    lowOnLifeWithABloodPool();
    // The bag holds no potion: each drinking attempt shows the no-potion tip
    // unless the tip's own 30 s are still running.
    auto tips = [] {
        return MessageTips::instance()->getCounter() + int(MessageTips::instance()->getPendingTips().size());
    };
    const int start = tips();
    hero->update(0.25f);
    auto ids = worldtest::ids(sent());
    ASSERT_EQ(1, std::count(ids.begin(), ids.end(), pk::MSG_U2GS_BloodPoolAddLife));
    // With the pool empty the later updates can send no further top-up and have to turn to
    // potions.
    hero->setbloodpool(0);
    // Seven steps of 0.25 s make 1.75 s, still inside the 2 s. The single step after them reaches
    // 2 s exactly, as quarters add up without rounding.
    for (int i = 0; i < 7; ++i)
        hero->update(0.25f);
    EXPECT_EQ(start, tips()) << "no potion within 2 s of a top-up";
    hero->update(0.25f);
    EXPECT_EQ(start + 1, tips()) << "2 s after the top-up the hero looks for a potion";
    // 119 steps make 29.75 s. The next update completes the 30 s, so from there on the tip's own
    // wait no longer explains a missing tip, and each block below tests one other condition.
    for (int i = 0; i < 119; ++i)
        hero->update(0.25f);
    EXPECT_EQ(start + 1, tips()) << "the tip waits 30 s";
    hero->addStateFlag(0x200);
    hero->update(0.25f);
    EXPECT_EQ(start + 1, tips()) << "state 0x200 stops the drinking";
    hero->removeStateFlag(0x200);
    CHangUpUI::instance()->setAutoDrink(false);
    hero->update(0.25f);
    EXPECT_EQ(start + 1, tips()) << "automatic drinking switched off";
    CHangUpUI::instance()->setAutoDrink(true);
    hero->setLife(60);
    hero->setperlife(0.6f);
    hero->update(0.25f);
    EXPECT_EQ(start + 1, tips()) << "life above the threshold";
    hero->setLife(20);
    hero->setperlife(0.2f);
    // With every condition back in place the tip comes at the first update, which proves that the
    // three conditions had held it back and not its timer.
    hero->update(0.25f);
    EXPECT_EQ(start + 2, tips());
    CHangUpUI::instance()->setAutoDrink(false);
}

TEST_F(HeroRules, PkKillModeCountsDownAndAsksOnceToClose)
{
    connect();
    sent();
    pk::GS2U_PK_KillOpenResult open{1, 1, 3};
    hero->onGS2U_PK_KillOpenResult(&open);
    EXPECT_TRUE(hero->getPK_KillOpen());
    EXPECT_EQ(3, hero->getPK_Kill_Value());
    // Real time has to pass here, since the step given to update does not move the clock. The
    // limit of 400 sleeps of 10 ms, about 4 s, keeps a wrong end time from hanging the test.
    for (int i = 0; i < 400 && hero->getPK_Kill_EndTime() > static_cast<int>(eng::Time::currentSeconds()); ++i)
        usleep(10000);  // the mode's end time is whole seconds of the clock
    hero->update(0.1f);
    // The mode is still open at the second update, for the server has not answered. It shows that
    // the request is not repeated every frame meanwhile.
    hero->update(0.1f);
    auto ids = worldtest::ids(sent());
    EXPECT_EQ(1, std::count(ids.begin(), ids.end(), pk::MSG_U2GS_PK_KillOpenRequest)) << "asked once";
    pk::GS2U_PK_KillOpenResult closed{2, 0, 3};
    hero->onGS2U_PK_KillOpenResult(&closed);
    EXPECT_FALSE(hero->getPK_KillOpen());
    EXPECT_EQ(0, hero->getPK_Kill_EndTime());
}

TEST_F(HeroRules, ATransformationEndsAndTheOwnLookReturns)
{
    CChangePlayerModel* change = CChangePlayerModel::instance();
    change->ChangeByModel(hero, 1, 1.f);
    // A second transformation of the same hero does not replace the first: both stay listed, with
    // 1 s and 3 s to run.
    change->ChangeByModel(hero, 1, 3.f);
    EXPECT_TRUE(hero->getItemFashionFlag());
    EXPECT_FLOAT_EQ(1.25f, hero->GetAnimation()->getScaleX());
    ASSERT_EQ(2u, change->getRestoreList().size());
    // The first has run out and the second has 1.9 s left. The own look returns all the same, so
    // the end of one entry restores the hero without regard to the others.
    change->update(1.1f);
    EXPECT_EQ(1u, change->getRestoreList().size()) << "the first that ran out restored";
    EXPECT_FALSE(hero->getItemFashionFlag()) << "its own look is back";
    EXPECT_FLOAT_EQ(1.f, hero->GetAnimation()->getScaleX());
    // Model 0 is no look of its own but the order to end them; the entry still running goes at the
    // next update and not within this call.
    change->ChangeByModel(hero, 0, 0.f);
    change->update(0.01f);
    EXPECT_TRUE(change->getRestoreList().empty()) << "model 0 ends every transformation";
    // The one layer lives on from test to test: counted from what it holds now.
    const auto& effects = CFirework::instance()->getEffects()->GetSFXContainer();
    const std::size_t before = effects.size();
    // 0 and 9 lie just outside the range on either side, and 8 below is its upper end, so both
    // limits are covered.
    CFirework::instance()->fire(0);
    CFirework::instance()->fire(9);
    EXPECT_EQ(before, effects.size()) << "types outside 1-8 fire nothing";
    CFirework::instance()->fire(8);
    EXPECT_EQ(before + 1, effects.size());
}
