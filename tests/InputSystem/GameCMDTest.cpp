// Character commands and the direction keys: which command runs, which is
// dropped or replaced, and what the hero reports to the server.
#include <gtest/gtest.h>

#include "InputSystem/GameCMD.h"
#include "InputSystem/InputSystem.h"
#include "game/WorldTestSupport.h"
#include "game/actor/DirectionModule.h"
#include "protocol/pk_player_world.h"

namespace {

// A connected world with one hero, ID 77, whose command queue the tests fill by hand. They step it
// either with UpdateCMDSystem(), which runs the queue alone, or with frame(), which also lets the
// chosen motion start and advance, and then compare the hero's state with the packets from sent().
class Commands : public worldtest::WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        connect();
        hero = enterAsHero(77);
        ASSERT_NE(nullptr, hero);
        // The movement packets carry the hero's position, and the tests expect these two numbers
        // in them.
        hero->SetNewPos(eng::Point(200.f, 150.f));
        // The key state lives in a shared instance, so keys held in an earlier test must be let go
        // here.
        InputSystem::instance().reset();
        // sent() hands over the packets so far and empties the list; calling it here drops those
        // of connecting and entering.
        sent();
    }
    // The mask is a sum of direction bits: 1 is left, 2 is right and 4 is up. The new command is
    // handed to a queue and not deleted by the test.
    DirectionCMD* direction(int mask, bool host = true, long long id = 77)
    {
        auto* c = new DirectionCMD(id);
        c->SetDirection(mask);
        c->SetIsHost(host);
        return c;
    }
    TeleportCMD* dash(const eng::Point& to, long long id = 77)
    {
        auto* c = new TeleportCMD(id);
        c->SetTargetPos(to);
        c->SetIsHost(true);
        return c;
    }
    GameCMDSystem& queue() { return *hero->GetGameCMDSystem(); }
    int heldDirection() { return hero->GetDirectionModule()->GetDirection(); }

    CHero* hero = nullptr;
};

}  // namespace

TEST_F(Commands, TheLastRunnableCommandOfAnUpdateWins)
{
    queue().PushGameCMD(direction(1));
    queue().PushGameCMD(direction(2));
    // One update works through both pending commands. Each takes effect and is reported at once,
    // so two packets leave although the hero ends up holding just the second direction.
    queue().UpdateCMDSystem();
    EXPECT_EQ(nullptr, queue().GetCurrent()) << "both ran and finished";
    EXPECT_EQ(2, heldDirection());
    EXPECT_EQ(eMotionType_Direction, hero->GetMotionManager()->GetNextMotion());
    const auto s = sent();
    ASSERT_EQ((std::vector<int>{pk::MSG_PlayerDirMove, pk::MSG_PlayerDirMove}), worldtest::ids(s));
    // x is at offset 0 and y at 2, 16 bits each, followed by the direction byte at 4.
    EXPECT_EQ(200, s[0].field<int16_t>(0));
    EXPECT_EQ(150, s[0].field<int16_t>(2));
    EXPECT_EQ(1, s[0].field<int8_t>(4));
    EXPECT_EQ(2, s[1].field<int8_t>(4));

    queue().PushGameCMD(direction(8, false));
    queue().UpdateCMDSystem();
    EXPECT_EQ(8, heldDirection());
    EXPECT_TRUE(sent().empty()) << "a command without the host flag reports nothing";
}

TEST_F(Commands, ADirectionWaitsForADashToEndAndADashReplacesIt)
{
    queue().PushGameCMD(dash(eng::Point(500.f, 150.f)));
    frame();  // the dash starts
    ASSERT_EQ(eMotionType_Teleport, hero->GetMotionManager()->GetCurMotion());
    queue().PushGameCMD(direction(4));
    frame();
    auto* waiting = dynamic_cast<DirectionCMD*>(queue().GetCurrent());
    ASSERT_NE(nullptr, waiting) << "a dash may not be left: the direction stays current";
    EXPECT_EQ(GameCMD::kStateRunning, waiting->GetGameCMDState());
    frame();
    // Comparing the pointers shows that the same command was kept, not a new one made for each
    // try.
    EXPECT_EQ(waiting, queue().GetCurrent()) << "and is tried again every update";

    queue().PushGameCMD(dash(eng::Point(200.f, 400.f)));
    frame();
    EXPECT_EQ(nullptr, queue().GetCurrent()) << "a dash command replaces it at once";
    // Two dash packets and no direction packet: a direction that waits has not been reported yet.
    const auto s = sent();
    ASSERT_EQ((std::vector<int>{pk::MSG_PlayerTeleportMove, pk::MSG_PlayerTeleportMove}), worldtest::ids(s));
    EXPECT_EQ(500, s[0].field<int16_t>(0));
    EXPECT_EQ(400, s[1].field<int16_t>(2));

    // The limit of 60 frames lets a dash that does not end fail the check below instead of looping
    // forever.
    for (int i = 0; i < 60 && hero->GetMotionManager()->GetCurMotion() == eMotionType_Teleport; ++i)
        frame();
    EXPECT_NE(eMotionType_Teleport, hero->GetMotionManager()->GetCurMotion()) << "the dash ended";
    // The earlier direction was replaced by the second dash, so a new one has to be pushed.
    queue().PushGameCMD(direction(4));
    frame();
    EXPECT_EQ(nullptr, queue().GetCurrent()) << "with the dash over the direction runs";
    EXPECT_EQ(4, heldDirection());
}

TEST_F(Commands, EachChangeOfTheKeysPushesOneCommandForTheHero)
{
    InputSystem& keys = InputSystem::instance();
    struct Step {
        bool down;
        eng::eDirection key;
        int mask;
    };
    // Left gives 1; right replaces it with 2; up adds 4 and makes 6; letting right go leaves 4,
    // and letting up go leaves 0.
    const Step steps[] = {
        {true, eng::kDirectionLeft, 1}, {true, eng::kDirectionRight, 2},  // the contrary key is let go
        {true, eng::kDirectionUp, 6},   {false, eng::kDirectionRight, 4}, {false, eng::kDirectionUp, 0},
    };
    for (const Step& s : steps) {
        if (s.down)
            keys.OnDirectionActive(s.key);
        else
            keys.OnDirectionDisactive(s.key);
        EXPECT_EQ(s.mask, keys.getDirectionMask());
        keys.Update();
        EXPECT_EQ(1u, queue().GetPendingCount()) << "mask " << s.mask;
        queue().UpdateCMDSystem();
        EXPECT_EQ(s.mask, heldDirection());
        // Update() pushes on a changed mask, so a second call with the same keys must leave the
        // queue empty.
        keys.Update();
        EXPECT_EQ(0u, queue().GetPendingCount()) << "no change, no command";
    }
    const auto s = sent();
    // Five changes give five packets. The last change, to mask 0, is reported as a stop with the
    // hero's position.
    ASSERT_EQ(5u, s.size());
    EXPECT_EQ(pk::MSG_PlayerStopMove, s.back().id) << "letting every key go stops the hero";
    EXPECT_EQ(200, s.back().field<int16_t>(0));
    EXPECT_EQ(150, s.back().field<int16_t>(2));
}

TEST_F(Commands, ADashTargetIsSentTruncated)
{
    queue().PushGameCMD(dash(eng::Point(100.7f, -3.2f)));
    queue().UpdateCMDSystem();
    const auto s = sent();
    ASSERT_EQ((std::vector<int>{pk::MSG_PlayerTeleportMove}), worldtest::ids(s));
    // Truncation is towards zero: 100.7 becomes 100, where rounding would give 101, and -3.2
    // becomes -3, where rounding down would give -4.
    EXPECT_EQ(100, s[0].field<int16_t>(0));
    EXPECT_EQ(-3, s[0].field<int16_t>(2));
}

TEST_F(Commands, CommandsOfMissingOrStuckHostsAreDroppedOrWait)
{
    // This queue belongs to no hero and ID 999 names no actor. A command finds its host by its own
    // ID and not by the queue it is in, so the routing command for 77 further down does run from
    // here.
    GameCMDSystem orphan;
    orphan.PushGameCMD(new RoutingCMD(999));
    orphan.UpdateCMDSystem();
    GameCMD* idle = orphan.GetCurrent();
    ASSERT_NE(nullptr, idle) << "a routing command without its host stays current, doing nothing";
    orphan.PushGameCMD(direction(1, true, 999));
    orphan.UpdateCMDSystem();
    EXPECT_EQ(idle, orphan.GetCurrent()) << "a direction command of a missing host is dropped";
    orphan.PushGameCMD(new RoutingCMD(77));
    orphan.UpdateCMDSystem();
    EXPECT_EQ(nullptr, orphan.GetCurrent()) << "a runnable command replaces it";

    hero->setStateFlag(0x100);  // cannot move
    queue().PushGameCMD(direction(2));
    // Unlike a direction that meets a running dash, these two do not wait: after one update no
    // command is current.
    queue().PushGameCMD(dash(eng::Point(300.f, 300.f)));
    queue().UpdateCMDSystem();
    EXPECT_EQ(nullptr, queue().GetCurrent()) << "a hero that cannot move drops both";
    hero->setStateFlag(Actor::kStateDead);
    queue().PushGameCMD(new RoutingCMD(77));
    queue().UpdateCMDSystem();
    EXPECT_EQ(eMotionType_Routing, hero->GetMotionManager()->GetNextMotion()) << "routing needs no live host";
    // Nothing has emptied the list since SetUp, so this covers the whole test: neither routing nor
    // a dropped command reports anything.
    EXPECT_TRUE(sent().empty());
}
