// Rules without a scene: the eight-sector facing, the animation index of a
// facing, drawing order, the camera and the screen shake.
#include <gtest/gtest.h>

#include "game/actor/Actor.h"
#include "game/actor/CShake.h"
#include "game/actor/MotionManager.h"

// Facings run clockwise from 0 at straight down (0, -1), through 2 at left and 4 at up, to 7 at
// down-right. A zero vector has no direction and gives -1.
TEST(Facing, EightSectorsAndTheirBoundaries)
{
    const float kRad = 3.14159265f / 180.f;
    struct Case {
        eng::Point v;
        int facing;
    };
    const Case cases[] = {
        {{0.f, 0.f}, -1},
        {{1.f, 0.f}, 6},
        {{0.f, 1.f}, 4},
        {{-1.f, -1.f}, 1},
        {{1.f, 1.f}, 5},
        {{-1.f, 0.f}, 2},
        {{-1.f, 1.f}, 3},
        {{0.f, -1.f}, 0},
        {{1.f, -1.f}, 7},
        {{1.f, -0.001f}, 6},
        {{100.f, 1.f}, 6},
        // 22.5 degrees above east lies on the boundary: the clockwise side.
        {{std::cos(22.5f * kRad), std::sin(22.5f * kRad)}, 6},
        {{std::cos(23.5f * kRad), std::sin(23.5f * kRad)}, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.facing, MotionManager::GetDirByVector(c.v)) << c.v.x << "," << c.v.y;
}

TEST(ActorRules, AnimationIndexOfEachFacing)
{
    // Facings mirrored left to right share an index: 1 and 7 give the base 10, 2 and 6 as well as
    // 3 and 5 give 11. Only straight up, facing 4, reaches 12.
    const int expected[8] = {10, 10, 11, 11, 12, 11, 11, 10};
    for (int dir = 0; dir < 8; ++dir)
        EXPECT_EQ(expected[dir], Actor::GetAnimID(10, dir)) << dir;
}

TEST(ActorRules, HigherActorsDrawBehindAndRightOnesInFront)
{
    Actor* low = Actor::node();
    Actor* high = Actor::node();
    Actor* right = Actor::node();
    low->setPosition(100.f, 20.f);
    // Half a unit of height must already change the order, so rounding y to whole units first
    // would fail here.
    high->setPosition(100.f, 20.5f);
    right->setPosition(101.f, 20.f);
    EXPECT_LT(high->GetZOrder(), low->GetZOrder());
    EXPECT_GT(right->GetZOrder(), low->GetZOrder());
}

TEST(ScreenShake, SevenTicksShrinkingAlongTheVector)
{
    // The shake is one shared instance, so its state carries over from each start to the next.
    CShake* shake = CShake::instance();
    shake->StartShake(eShakeType_Vector, eng::Point(0.f, 0.f));
    EXPECT_FALSE(shake->IsShake()) << "a null vector starts nothing";
    shake->StartShake(static_cast<eShakeType>(5), eng::Point(1.f, 0.f));
    EXPECT_FALSE(shake->IsShake()) << "nor an unknown type";

    // Outside a scene the camera stands at (0, 0).
    shake->StartShake(eShakeType_Vector, eng::Point(3.f, 4.f));
    ASSERT_TRUE(shake->IsShake());
    // The amplitude starts at 14 and loses 2 per tick, but odd ticks return to the centre. The
    // vector (3, 4) counts only as the direction (0.6, 0.8), so tick 0 moves the camera to (8.4,
    // 11.2).
    const float offsets[7] = {14.f, 0.f, 10.f, 0.f, 6.f, 0.f, 2.f};
    for (int tick = 0; tick < 7; ++tick) {
        ASSERT_TRUE(shake->IsShake()) << tick;
        shake->Update(0.01f);
        EXPECT_EQ(tick, shake->getTickCount()) << "0.01 s is below a tick";
        shake->Update(0.01f);
        EXPECT_EQ(tick + 1, shake->getTickCount());
        EXPECT_NEAR(0.6f * offsets[tick], shake->getCurPos().x, 1e-4f) << tick;
        EXPECT_NEAR(0.8f * offsets[tick], shake->getCurPos().y, 1e-4f) << tick;
    }
    EXPECT_FALSE(shake->IsShake()) << "ends at tick 7";

    shake->StartShake(eShakeType_Horizontal, eng::Point());
    // Time beyond one tick is not made up within the same call.
    shake->Update(0.1f);
    shake->Update(0.1f);
    EXPECT_EQ(2, shake->getTickCount()) << "a long frame still ticks only once";
    shake->StartShake(eShakeType_Random, eng::Point());
    EXPECT_EQ(14, shake->getAmplitude()) << "a restart begins at 14 again";
    shake->Update(0.02f);
    EXPECT_GE(shake->getCurPos().x, 0.f) << "random jolts go toward positive x and y";
    EXPECT_GE(shake->getCurPos().y, 0.f);
    // Leaves the shared instance idle for whatever test runs next.
    shake->StopShake();
}
