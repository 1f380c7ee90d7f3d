/*
 * Checks the engine's actions by running them on a node and stepping the director frame by frame
 * with chosen times. The fixture puts a scene on stage with one colour node in it; a test starts
 * actions on the node, advances time through frames and then compares the node's properties or
 * counts callbacks. Time moves only through those calls, so the results do not depend on the speed
 * of the machine. Steps of a quarter or half second are exact in binary, which lets many end
 * values be compared exactly.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ActionManager.h"
#include "engine/RGBAProtocol.h"
#include "engine/Scene.h"

namespace {

using namespace eng;

class ActionTest : public enginetest::DirectorTest {
protected:
    void SetUp() override
    {
        DirectorTest::SetUp();
        scene = Scene::create();
        director()->runWithScene(scene);
        // A frame of no length lets the director take up the scene before a test starts its
        // actions, and uses up none of their time.
        director()->mainLoop(0.f);
        node = NodeRGBA::create();
        scene->addChild(node);
    }
    // Runs n frames of dt seconds each. The split matters: one long frame and several short ones
    // cover the same time but take an action through different steps.
    void frames(int n, float dt)
    {
        for (int i = 0; i < n; ++i)
            director()->mainLoop(dt);
    }
    Scene* scene = nullptr;
    NodeRGBA* node = nullptr;
};

TEST_F(ActionTest, IntervalActionsReachTheirEndValues)
{
    node->setPosition(10, 10);
    node->setScale(2.f);
    node->setRotation(350.f);
    node->setOpacity(200);
    // The four actions change different properties, so they can run side by side on one node
    // without disturbing each other.
    node->runAction(MoveTo::create(1.f, Point(110, -90)));
    node->runAction(ScaleBy::create(1.f, 1.5f, 0.5f));
    node->runAction(RotateTo::create(1.f, 10.f));  // the short way: +20 degrees
    node->runAction(FadeTo::create(1.f, 50));
    frames(2, 0.25f);
    // Half of the second has passed: x is 10 + 100 / 2 = 60 and y is 10 - 100 / 2 = -40.
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Point(60, -40), 1e-3f));
    EXPECT_NEAR(node->getRotation(), 360.f, 1e-3f);
    frames(3, 0.25f);  // overshoots the duration
    EXPECT_EQ(node->getPosition(), Point(110, -90));
    // ScaleBy multiplies the starting scale of 2: by 1.5 to 3 across and by 0.5 to 1 down.
    EXPECT_FLOAT_EQ(node->getScaleX(), 3.f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1.f);
    // The angle is not wrapped back into 0 to 360: 350 + 20 stays 370, so code that compares
    // angles must allow for whole turns.
    EXPECT_NEAR(node->getRotation(), 370.f, 1e-3f);
    EXPECT_EQ(node->getOpacity(), 50);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ByActionsAreRelativeToTheStartValues)
{
    node->setPosition(5, 5);
    node->setRotation(30.f);
    node->setScale(1.f, 2.f);
    node->setOpacity(250);
    node->runAction(MoveBy::create(0.5f, Point(-5, 10)));
    node->runAction(RotateBy::create(0.5f, -90.f));
    node->runAction(ScaleTo::create(0.5f, 4.f));
    node->runAction(FadeBy::create(0.5f, 100));  // clamped at 255
    frames(1, 0.5f);
    // One frame as long as the actions is enough to finish them: (5, 5) plus (-5, 10) is (0, 15),
    // and 30 - 90 degrees is -60, again not wrapped.
    EXPECT_EQ(node->getPosition(), Point(0, 15));
    EXPECT_FLOAT_EQ(node->getRotation(), -60.f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 4.f);
    EXPECT_EQ(node->getOpacity(), 255);
    node->runAction(FadeOut::create(0.1f));
    frames(1, 0.2f);
    EXPECT_EQ(node->getOpacity(), 0);
    node->runAction(FadeIn::create(0.1f));
    frames(1, 0.2f);
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(ActionTest, FadeOnANodeWithoutOpacityOnlyTakesItsTime)
{
    // A plain Node has no opacity to change. The fade must still last its half second, or the
    // steps after it in a sequence would come too early.
    Node* plain = Node::create();
    scene->addChild(plain);
    plain->runAction(FadeOut::create(0.5f));
    frames(1, 0.25f);
    EXPECT_EQ(plain->numberOfRunningActions(), 1u);
    frames(1, 0.25f);
    EXPECT_EQ(plain->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SequenceRunsInOrderAndFinishesEachStepEvenOnALongFrame)
{
    std::vector<std::string> calls;
    node->runAction(Sequence::create({MoveTo::create(1.f, Point(100, 0)), CallFunc::create([&] {
                                          calls.push_back("after move " + std::to_string(node->getPositionX()));
                                      }),
                                      DelayTime::create(1.f), MoveBy::create(1.f, Point(0, 50)),
                                      CallFunc::create([&] { calls.push_back("end"); })}));
    frames(1, 0.5f);
    EXPECT_TRUE(calls.empty());
    frames(1, 1.0f);  // 1.5 s: the first move ended exactly at x = 100
    EXPECT_EQ(calls, (std::vector<std::string>{"after move 100.000000"}));
    // At 1.5 s the delay is only half over, so the second move has not begun.
    EXPECT_EQ(node->getPositionY(), 0.f);
    frames(1, 5.f);  // one frame past the end: everything completes
    EXPECT_EQ(calls.back(), "end");
    // The first callback must not run a second time when the long frame rushes through the
    // remaining steps.
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(node->getPosition(), Point(100, 50));
}

TEST_F(ActionTest, SpawnRunsTogetherAndLastsAsLongAsTheLongest)
{
    auto* spawn = Spawn::create({MoveTo::create(1.f, Point(10, 0)), RotateTo::create(2.f, 90.f)});
    EXPECT_FLOAT_EQ(spawn->getDuration(), 2.f);
    node->runAction(spawn);
    // The move is done after its one second, while the rotation is halfway through its two: 90 / 2
    // = 45 degrees.
    frames(1, 1.f);
    EXPECT_EQ(node->getPosition(), Point(10, 0));
    EXPECT_NEAR(node->getRotation(), 45.f, 1e-3f);
    frames(1, 1.f);
    EXPECT_NEAR(node->getRotation(), 90.f, 1e-3f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatRunsItsActionTheGivenNumberOfTimes)
{
    int calls = 0;
    // With nothing to repeat, create gives null, so a caller has to check before running the
    // result.
    EXPECT_EQ(Repeat::create(nullptr, 3), nullptr);
    node->runAction(
        Repeat::create(Sequence::create({MoveBy::create(0.5f, Point(1, 0)), CallFunc::create([&] { ++calls; })}), 3));
    // One round lasts half a second, the callback taking no time, so each of these frames
    // completes a round.
    frames(2, 0.5f);
    EXPECT_EQ(calls, 2);
    // Time for ten more rounds, of which only the third may run; the x position, three steps of 1,
    // confirms the count.
    frames(10, 0.5f);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->getPosition(), Point(3, 0));
}

TEST_F(ActionTest, RepeatForeverNeverEndsUntilStopped)
{
    int calls = 0;
    auto* forever =
        RepeatForever::create(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { ++calls; })}));
    forever->setTag(7);
    node->runAction(forever);
    // 2.5 seconds hold five rounds of half a second.
    frames(10, 0.25f);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(node->getActionByTag(7), forever);
    node->stopActionByTag(7);
    // Another second would bring two more calls if the action were still running.
    frames(4, 0.25f);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, EasingChangesTheCurveButNotTheEnd)
{
    // Made per case: an action nobody runs is gone once a frame's pool drains.
    struct Case {
        std::function<ActionInterval*(ActionInterval*)> wrap;
        // The x position expected at half time on a way of 100, with rate 2: EaseIn gives 0.5
        // squared, or 25; EaseOut the square root of 0.5, or 70.7107; EaseInOut is symmetrical and
        // passes 50.
        float halfway;
    } cases[] = {{[](ActionInterval* a) { return EaseIn::create(a, 2.f); }, 25.f},
                 {[](ActionInterval* a) { return EaseOut::create(a, 2.f); }, 70.7107f},
                 {[](ActionInterval* a) { return EaseInOut::create(a, 2.f); }, 50.f}};
    for (const Case& c : cases) {
        // MoveTo starts from where the node is. The case before left it at 100, from where there
        // would be no way to go and no curve to see.
        node->setPosition(0, 0);
        node->runAction(c.wrap(MoveTo::create(1.f, Point(100, 0))));
        frames(1, 0.5f);
        EXPECT_NEAR(node->getPositionX(), c.halfway, 1e-2f);
        frames(1, 0.5f);
        EXPECT_EQ(node->getPositionX(), 100.f);
    }
}

TEST_F(ActionTest, ActionsPauseWithTheNodeOffStage)
{
    // The scene gives up its reference when the node is removed, so the test holds one of its own
    // until the node is back and checked.
    node->retain();
    node->runAction(MoveBy::create(1.f, Point(10, 0)));
    // Passing false skips the cleanup, which would stop the action; this way it only pauses.
    node->removeFromParentAndCleanup(false);
    frames(2, 0.5f);
    EXPECT_EQ(node->getPositionX(), 0.f);
    scene->addChild(node);
    // The second spent off stage must not count, so the move still needs its full duration from
    // here.
    frames(2, 0.5f);
    EXPECT_EQ(node->getPositionX(), 10.f);
    node->release();
}

TEST_F(ActionTest, ACallbackMayRemoveItsOwnTarget)
{
    int calls = 0;
    NodeRGBA* doomed = NodeRGBA::create();
    scene->addChild(doomed);
    // Both callbacks take no time, so the second would follow in the same frame if the removal did
    // not stop the sequence. The sequence is stopped from inside its own callback, which the
    // engine has to survive.
    doomed->runAction(Sequence::create({CallFunc::create([&] {
                                            ++calls;
                                            doomed->removeFromParent();
                                        }),
                                        CallFunc::create([&] { ++calls; })}));
    frames(1, 0.1f);
    EXPECT_EQ(calls, 1);  // cleanup stopped the rest
    // Only the fixture's node is left.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    // Further frames would run into anything the manager still kept for the removed node.
    frames(2, 0.1f);
}

struct Receiver : Ref {
    void ping() { ++pings; }
    int pings = 0;
};

TEST_F(ActionTest, CallFuncWithASelectorKeepsItsTarget)
{
    // Made with new and not put in a pool, so the test owns one reference and can still read pings
    // after the action is gone; the release at the end gives it up.
    auto* r = new Receiver();
    node->runAction(CallFunc::create(r, QV_CALLFUNC_SELECTOR(Receiver::ping)));
    // An instant action needs a frame to run but no time to pass.
    frames(1, 0.f);
    EXPECT_EQ(r->pings, 1);
    r->release();
}

}  // namespace
