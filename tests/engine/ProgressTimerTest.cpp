// The progress-timer node: the part of its sprite shown by a percentage,
// as a bar or a radial sweep, computed and drawn for real.
#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestSupport.h"
#include "engine/Director.h"
#include "engine/ProgressTimer.h"
#include "engine/QuadBatch.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

using rendertest::Pixel;

namespace {

class ProgressTimerTest : public rendertest::SceneRenderTest {
protected:
    eng::Size frameSize() const override { return eng::Size(100, 100); }
    void SetUp() override
    {
        SceneRenderTest::SetUp();
        // A 4 x 4 texture of four bytes per pixel, all at 255, so whatever part the timer shows
        // comes out fully bright.
        std::vector<uint8_t> px(4 * 4 * 4, 255);
        texture = new eng::Texture2D();
        ASSERT_TRUE(texture->initWithData(px.data(), eng::PixelFormat::RGBA8888, 4, 4, eng::Size(4, 4), true));
        sprite = eng::Sprite::createWithTexture(texture);
        timer = eng::ProgressTimer::create(sprite);
        ASSERT_NE(nullptr, timer);
        timer->setAnchorPoint(eng::Point(0, 0));
        timer->setPosition(30, 30);
        timer->setScale(10);  // 40 x 40 points at (30, 30)
        scene->addChild(timer);
    }
    void TearDown() override
    {
        // Gives back the reference from the new in SetUp. The sprites and timers keep what they
        // need for themselves.
        texture->release();
        SceneRenderTest::TearDown();
    }
    // The texture is white, so a high red value alone tells the shown part from the dark
    // background.
    bool lit(const std::vector<uint8_t>& px, int x, int y) const { return at(px, x, y).r > 200; }
    eng::Texture2D* texture = nullptr;
    eng::Sprite* sprite = nullptr;
    eng::ProgressTimer* timer = nullptr;
};

}  // namespace

TEST_F(ProgressTimerTest, PercentageIsClampedAndZeroShowsNothing)
{
    EXPECT_EQ(eng::Size(4, 4), timer->getContentSize()) << "the sprite's content size";
    timer->setPercentage(150);
    EXPECT_FLOAT_EQ(100.f, timer->getPercentage());
    timer->setPercentage(-5);
    EXPECT_FLOAT_EQ(0.f, timer->getPercentage());
    EXPECT_TRUE(timer->getVertices().empty());
    // Without a sprite there is no timer, so callers have to check the result.
    EXPECT_EQ(nullptr, eng::ProgressTimer::create(nullptr));
}

TEST_F(ProgressTimerTest, ABarGrowsFromItsMidpoint)
{
    timer->setType(eng::ProgressTimerType::Bar);
    // The bar grows away from the midpoint, here the left edge, and the change rate of (1, 0) lets
    // the percentage act on the width alone.
    timer->setMidpoint(eng::Point(0, 0.5f));
    timer->setBarChangeRate(eng::Point(1, 0));
    timer->setPercentage(25);
    const std::vector<eng::Vertex>& v = timer->getVertices();
    // The vertices are read by index below, so the test has to stop here if the bar is not a
    // single quad.
    ASSERT_EQ(4u, v.size());
    EXPECT_FLOAT_EQ(0.f, v[0].x);
    EXPECT_FLOAT_EQ(4.f, v[0].y) << "the whole height";
    // Vertices are in the sprite's own units: 25% of 4 is 1. The node's scale of 10 turns that
    // into the pixels from 30 to 40, so x = 39 is lit and x = 41 is dark.
    EXPECT_FLOAT_EQ(1.f, v[2].x) << "a quarter of the width";
    std::vector<uint8_t> px = frame();
    EXPECT_TRUE(lit(px, 32, 50));
    EXPECT_TRUE(lit(px, 39, 69));
    EXPECT_FALSE(lit(px, 41, 50));
    // The same quarter now hangs from the right edge and covers the pixels from 60 to 70.
    timer->setReverseDirection(true);
    px = frame();
    EXPECT_TRUE(lit(px, 65, 50)) << "reversed: from the right";
    EXPECT_FALSE(lit(px, 55, 50));
}

TEST_F(ProgressTimerTest, ARadialSweepRunsClockwiseFromTwelve)
{
    timer->setType(eng::ProgressTimerType::Radial);
    timer->setPercentage(25);
    std::vector<uint8_t> px = frame();
    // Centre (50, 50): a quarter is the top-right square.
    EXPECT_TRUE(lit(px, 60, 60));
    EXPECT_FALSE(lit(px, 40, 60));
    EXPECT_FALSE(lit(px, 60, 40));
    EXPECT_FALSE(lit(px, 40, 40));
    // Three quarters clockwise from the top: top right, bottom right, bottom left. The top left
    // stays dark.
    timer->setPercentage(75);
    px = frame();
    EXPECT_TRUE(lit(px, 60, 60));
    EXPECT_TRUE(lit(px, 60, 40));
    EXPECT_TRUE(lit(px, 40, 40));
    EXPECT_FALSE(lit(px, 40, 60)) << "the last quarter, top left, still dark";
    // The percentage stays at 75, so the dark quarter moves to the top right, the last one reached
    // in this direction.
    timer->setReverseDirection(true);
    px = frame();
    EXPECT_TRUE(lit(px, 40, 60)) << "counter-clockwise from twelve";
    EXPECT_FALSE(lit(px, 60, 60));
    timer->setPercentage(100);
    px = frame();
    for (auto [x, y] : {std::pair{32, 32}, {68, 68}, {32, 68}, {68, 32}})
        EXPECT_TRUE(lit(px, x, y)) << x << "," << y;
}

TEST_F(ProgressTimerTest, TimersOfOneTextureDrawInOneCallWithTheSpritesQueuedBeside)
{
    timer->setType(eng::ProgressTimerType::Radial);
    // 60% of a full turn is 216 degrees, which ends 36 degrees past the bottom. The pixel (45, 32)
    // lies about 16 degrees past it and is lit; (32, 45) lies about 75 degrees past it and is
    // dark.
    timer->setPercentage(60);  // five triangles: three quads, the last with a repeated corner
    auto* bar = eng::ProgressTimer::create(eng::Sprite::createWithTexture(texture));
    bar->setType(eng::ProgressTimerType::Bar);
    bar->setMidpoint(eng::Point(0, 0.5f));
    bar->setBarChangeRate(eng::Point(1, 0));
    bar->setPercentage(100);
    bar->setAnchorPoint(eng::Point(0, 0));
    bar->setPosition(0, 0);
    bar->setScale(5);  // 20 x 20 at the origin
    scene->addChild(bar);
    eng::Sprite* plain = eng::Sprite::createWithTexture(texture);
    plain->setAnchorPoint(eng::Point(0, 0));
    plain->setPosition(80, 80);
    plain->setScale(5);
    scene->addChild(plain);
    // One frame goes uncounted, so work done only on the first draw stays out of the measurement.
    frame();
    const auto calls = eng::drawCallCount();
    const std::vector<uint8_t> px = frame();
    // The counter keeps running, so the difference is what one frame cost: a sweep, a bar and a
    // sprite share one texture and go out together in one call.
    EXPECT_EQ(1u, eng::drawCallCount() - calls);
    EXPECT_TRUE(lit(px, 60, 60)) << "the sweep's first quarter";
    EXPECT_TRUE(lit(px, 60, 40)) << "its second";
    EXPECT_TRUE(lit(px, 45, 32)) << "past half: the third quarter's start";
    EXPECT_FALSE(lit(px, 32, 45)) << "beyond 60%";
    EXPECT_FALSE(lit(px, 40, 60));
    EXPECT_TRUE(lit(px, 10, 10)) << "the bar";
    EXPECT_TRUE(lit(px, 90, 90)) << "the sprite";
}
