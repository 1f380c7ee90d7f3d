// Projectiles and markers: the flight's speed, its turns towards a moving
// target and its rotation, arrival when the target vanishes or stands on the
// start, and the target, click and area markers.
#include <gtest/gtest.h>

#include <cmath>

#include "BaseModule/Combat/FlySkillEffect.h"
#include "BaseModule/CombatTestSupport.h"
#include "game/actor/Click.h"
#include "game/actor/Pick.h"

using namespace combattest;

namespace {

// Each test drives a projectile or a marker by hand: it calls update() with chosen time steps and
// reads position, phase or visibility afterwards. launch() puts the projectile into the same actor
// manager that holds the monsters, so a target is known by its id and can be moved or deleted
// between two updates. Tests that read a projectile after it may have landed hold a reference of
// their own. The last two tests use the marks the actor manager hands out instead of creating any.
class Projectiles : public CombatWorld {
protected:
    FlySkillEffect* launch(Actor* target, const eng::Point& start, int combatID = 0, float speed = 0.f)
    {
        // The projectile is given ids, not actor pointers, and a null target is passed as id 0.
        FlySkillEffect* fly = FlySkillEffect::node(SkillCfg::instance()->getSkillCfgData(2), hero->getActorID(),
                                                   target ? target->getActorID() : 0, combatID, start);
        // With 0 the projectile keeps the speed it was created with, which the first test below
        // reads as 1000.
        if (speed > 0.f)
            fly->setFlySpeed(speed);
        actors()->AddActor(fly);
        // No reference is added for the caller, so a test that reads the projectile after landing
        // must retain() it first.
        return fly;
    }
};

}  // namespace

TEST_F(Projectiles, AThousandUnitsASecondCoverFiveHundredInHalfASecond)
{
    // 900 - 400 = 500 units to fly, which takes 0.5 seconds at 1000 units a second.
    CMonster* slime = monster(3001, 900, 400);
    FlySkillEffect* fly = launch(slime, eng::Point(400.f, 400.f));
    // Keeps the object alive for the checks after the loop, even if landing takes it out of the
    // actor manager.
    fly->retain();
    EXPECT_FALSE(fly->isVisible()) << "hidden until its first update";
    EXPECT_FLOAT_EQ(1000.f, fly->getFlySpeed());
    int frames = 0;
    // The bound of 100 frames turns a flight that never lands into a failed check instead of an
    // endless loop.
    while (!fly->hasLanded() && frames < 100) {
        fly->update(kFrame);
        ++frames;
        if (frames == 1) {
            EXPECT_TRUE(fly->isVisible());
            EXPECT_EQ(1, fly->getFlyPhase());
        }
    }
    // Time is counted in whole frames, so the arrival may be off by a frame or two.
    EXPECT_NEAR(0.5f, frames * kFrame, 2.f * kFrame);
    EXPECT_EQ(2, fly->getFlyPhase());
    fly->release();
}

TEST_F(Projectiles, AMovingTargetIsFollowedAndTheDirectionRenewedOnlyPastRootTen)
{
    CMonster* slime = monster(3001, 800, 400);
    // At 100 units a second each step of 0.1 covers 10 units. Three updates use 30 of the 400, so
    // the flight is still going on at every check.
    FlySkillEffect* fly = launch(slime, eng::Point(400.f, 400.f), 0, 100.f);
    fly->update(0.1f);
    EXPECT_EQ(eng::Point(1.f, 0.f), fly->getFlyDirection());
    slime->SetNewPos(eng::Point(800.f, 403.f));  // 3 units: 9 <= 10, kept
    fly->update(0.1f);
    EXPECT_EQ(eng::Point(1.f, 0.f), fly->getFlyDirection());
    // The move is measured from y 400, where the direction was last set, not from the 403 of the
    // update before. Measured from 403 it would be 1 unit, and a target that creeps along would
    // never cause a turn.
    slime->SetNewPos(eng::Point(800.f, 404.f));  // 16 > 10 from the last renewal
    fly->update(0.1f);
    // From about (420, 400) to (800, 404) the heading rises by only about 0.01, so just its sign
    // is checked.
    EXPECT_GT(fly->getFlyDirection().y, 0.f);
    EXPECT_EQ(eng::Point(800.f, 404.f), fly->getLastTargetPos());
}

TEST_F(Projectiles, TheRotationFollowsTheHeading)
{
    struct Case {
        const char* what;
        eng::Point target;
        float rotation;
    };
    // The rotation is the negated angle of the heading: straight up is 90 degrees and gives -90.
    // Up and left gives 180 + 45 = 225. The same heading could be written as -135, but the check
    // compares the plain number and would fail.
    const Case cases[] = {
        {"right", {700.f, 400.f}, 0.f},
        {"left", {100.f, 400.f}, 180.f},
        {"up and right (45 degrees)", {700.f, 700.f}, -45.f},
        {"up and left", {100.f, 700.f}, 225.f},
        {"straight up", {400.f, 700.f}, -90.f},
        {"straight down", {400.f, 100.f}, 90.f},
    };
    long long id = 3000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMonster* m = monster(++id, int(c.target.x), int(c.target.y));
        // One update of 0.01 at speed 10 moves 0.1 units, so the heading is set long before the
        // target is reached.
        FlySkillEffect* fly = launch(m, eng::Point(400.f, 400.f), 0, 10.f);
        fly->update(0.01f);
        EXPECT_NEAR(c.rotation, fly->getRotation(), 0.01f);
        actors()->DelActor(m->getActorID());
    }
}

TEST_F(Projectiles, AVanishedTargetEndsTheFlightAtOnceAndNoHitLands)
{
    CMonster* slime = monster(3001, 480, 400);
    ASSERT_TRUE(combat().HandleAttackStart(hero, 2, slime));
    // The attack state carries the combat id as its parameter. The damage has to go into that same
    // record before the hit frame sends the projectile off.
    const int id = hero->GetStateMachine()->getCurrentParam();
    damage(id, 3001, 5);
    hitFrame(hero);
    FlySkillEffect* fly = nullptr;
    // The hit frame does not return the projectile, so it is looked up by type among all actors.
    for (const auto& [actorID, actor] : actors()->GetMapActors())
        if (auto* f = dynamic_cast<FlySkillEffect*>(actor))
            fly = f;
    ASSERT_NE(nullptr, fly);
    EXPECT_EQ(id, fly->getFlyCombatID());
    fly->retain();
    fly->update(kFrame);
    const eng::Point start(hero->getPositionX(), hero->getPositionY() - 40.f);
    EXPECT_LE(fly->getPosition().distance(start), 1000.f * kFrame + 0.01f)
        << "starts at the attacker, the offset's y lower, and flies one step in its first update";
    // The monster's labels are read after its deletion, so the test needs its own reference.
    slime->retain();
    actors()->DelActor(3001);
    // The id no longer leads to an actor, so this one update ends the flight, wherever the
    // projectile is.
    fly->update(kFrame);
    EXPECT_TRUE(fly->hasLanded());
    EXPECT_EQ(2, combat().GetCombatData(id)->findTarget(3001)->landState) << "nothing landed on it";
    EXPECT_TRUE(labelsOn(slime).empty());
    slime->release();
    fly->release();

    // A projectile whose record expired lands nothing.
    CMonster* other = monster(3002, 600, 400);
    // The target is only 10 units away, so ten frames are ample for the arrival. No combat record
    // has the id 4242, so there is no damage to show.
    FlySkillEffect* late = launch(other, eng::Point(590.f, 400.f), 4242);
    late->retain();
    for (int i = 0; i < 10 && !late->hasLanded(); ++i)
        late->update(kFrame);
    EXPECT_TRUE(late->hasLanded());
    EXPECT_TRUE(labelsOn(other).empty());
    late->release();
}

TEST_F(Projectiles, AProjectileStartingOnItsTargetArrivesWithAFinitePosition)
{
    CMonster* slime = monster(3001, 500, 400);
    // Start and target are the same point, so the distance is 0. Dividing by it to get a direction
    // would give NaN, which would then spread into the position.
    FlySkillEffect* fly = launch(slime, eng::Point(500.f, 400.f));
    fly->retain();
    fly->update(kFrame);
    EXPECT_TRUE(fly->hasLanded());
    EXPECT_TRUE(std::isfinite(fly->getPositionX()) && std::isfinite(fly->getPositionY()));
    EXPECT_TRUE(std::isfinite(fly->getFlyDirection().x) && std::isfinite(fly->getFlyDirection().y));
    fly->release();
}

TEST_F(Projectiles, PlayFlyEffectNeedsBothActorsAndAFlyingSkill)
{
    CMonster* slime = monster(3001, 500, 400);
    const size_t before = actors()->GetMapActors().size();
    eng::Point offset;
    // Each of these three calls lacks one condition: a skill that flies, an attacker, a target.
    // The number of actors shows that none of them added a projectile.
    combat().PlayFlyEffect(hero, slime, SkillCfg::instance()->getSkillCfgData(1), 0, offset, 0.f);
    combat().PlayFlyEffect(nullptr, slime, SkillCfg::instance()->getSkillCfgData(2), 0, offset, 0.f);
    combat().PlayFlyEffect(hero, nullptr, SkillCfg::instance()->getSkillCfgData(2), 0, offset, 0.f);
    EXPECT_EQ(before, actors()->GetMapActors().size());
    // The last argument is the flight speed, and it replaces the default of 1000.
    combat().PlayFlyEffect(hero, slime, SkillCfg::instance()->getSkillCfgData(2), 0, offset, 300.f);
    ASSERT_EQ(before + 1, actors()->GetMapActors().size());
    for (const auto& [actorID, actor] : actors()->GetMapActors()) {
        if (auto* f = dynamic_cast<FlySkillEffect*>(actor)) {
            EXPECT_FLOAT_EQ(300.f, f->getFlySpeed());
        }
    }
}

// ---- markers --------------------------------------------------------------------------------

TEST_F(Projectiles, TheTargetMarkFollowsItsActorAndHidesWhenItLeaves)
{
    Pick* pick = actors()->Getpick();
    ASSERT_NE(nullptr, pick);
    EXPECT_FALSE(pick->getCanBeenClick());
    EXPECT_FALSE(pick->getCleanFlag());
    CMonster* slime = monster(3001, 480, 420);
    pick->changepoint(3001);
    EXPECT_EQ(15, pick->GetAnimation()->getAnim());
    pick->update(kFrame);
    EXPECT_TRUE(pick->isVisible());
    EXPECT_EQ(slime->getPosition(), pick->getPosition());
    // 480 - 520 * 10000 = -5199520. The y part outweighs x by far, so the 100 extra units put the
    // mark below its actor in the drawing order.
    EXPECT_EQ(int(480.f + (420.f + 100.f) * -10000.f), pick->GetZOrder()) << "sorted 100 units higher";
    EXPECT_LT(pick->GetZOrder(), slime->GetZOrder()) << "drawn before (under) the actor it marks";
    actors()->DelActor(3001);
    // The mark notices the missing actor only in its update, which hides it but keeps the id.
    // changepoint(0) is what clears the id.
    pick->update(kFrame);
    EXPECT_FALSE(pick->isVisible());
    EXPECT_EQ(3001, pick->getFollowID()) << "the id stays set";
    pick->changepoint(0);
    EXPECT_FALSE(pick->isVisible());
    EXPECT_EQ(0, pick->getFollowID());
}

TEST_F(Projectiles, TheClickMarkPlaysOnceAndARepeatRestartsIt)
{
    Click* click = actors()->GetClick();
    ASSERT_NE(nullptr, click);
    click->PlayClick();
    // The full time is read from the mark itself, so the checks below hold for any length of the
    // animation.
    const float full = click->getClickTimeLeft();
    EXPECT_EQ(9, click->GetAnimation()->getAnim());
    EXPECT_TRUE(click->isVisible());
    click->update(full / 2.f);
    EXPECT_NEAR(full / 2.f, click->getClickTimeLeft(), 1e-4f);
    click->PlayClick();
    EXPECT_FLOAT_EQ(full, click->getClickTimeLeft()) << "the full time again";
    // A little more than the full time, so rounding cannot leave a rest. The ended mark is hidden
    // and also moved away to (-1000, -1000).
    click->update(full + 0.01f);
    EXPECT_FALSE(click->isVisible());
    EXPECT_EQ(eng::Point(-1000.f, -1000.f), click->getPosition());

    AOEpick* area = actors()->GetAOEpick();
    ASSERT_NE(nullptr, area);
    // The frame is noted first, because five seconds would move a running animation on.
    const int frame = area->GetAnimation()->getFrame();
    area->update(5.f);
    EXPECT_FALSE(area->isVisible());
    EXPECT_EQ(frame, area->GetAnimation()->getFrame()) << "the area mark does nothing at all";
}
