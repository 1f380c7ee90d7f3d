// The progress bar node: the shown part of its sprite follows the percentage
// from the midpoint's side.
#include "RenderTestSupport.h"

#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include <gtest/gtest.h>

namespace {

using rendertest::Pixel;

const Pixel kBlack{0, 0, 0, 255};
const Pixel kWhite{255, 255, 255, 255};

class RenderProgressTimer : public rendertest::SceneRenderTest {
protected:
    eng::ProgressTimer* bar(const eng::Point& midpoint, float percentage)
    {
        // Ten by four opaque white texels, four bytes each, so any lit pixel is exactly white.
        std::vector<uint8_t> rgba(10 * 4 * 4, 255);
        auto* texture = new eng::Texture2D();
        texture->initWithData(rgba.data(), eng::PixelFormat::RGBA8888, 10, 4, eng::Size(10, 4), false);
        texture->autorelease();
        eng::ProgressTimer* timer = eng::ProgressTimer::create(eng::Sprite::createWithTexture(texture));
        timer->setType(eng::ProgressTimer::Type::Bar);
        timer->setMidpoint(midpoint);
        timer->setBarChangeRate(eng::Point(1, 0));
        timer->setPercentage(percentage);
        timer->setAnchorPoint(eng::Point(0, 0));
        // One texel covers 10 x 10 pixels, so the full bar is 100 x 40 and one percent is one
        // pixel wide.
        timer->setScale(10, 10);
        return timer;
    }
};

TEST_F(RenderProgressTimer, ABarGrowsFromTheLeftByItsPercentage)
{
    eng::ProgressTimer* timer = bar(eng::Point(0, 0.5f), 50);
    timer->setPosition(20, 20);  // 20..120 x 20..60 when full
    scene->addChild(timer);
    auto px = frame();
    EXPECT_EQ(at(px, 25, 40), kWhite);
    // Half of 100 pixels from x 20 ends at 70. The probes at 69 and 71 leave out the pixel on the
    // edge itself.
    EXPECT_EQ(at(px, 69, 40), kWhite);
    EXPECT_EQ(at(px, 71, 40), kBlack);
    // A percentage above the range is held at 100, and the getter returns the held value.
    timer->setPercentage(250);
    EXPECT_EQ(100.f, timer->getPercentage());
    px = frame();
    EXPECT_EQ(at(px, 115, 40), kWhite);
    // At zero nothing may stay lit, not even beside the midpoint.
    timer->setPercentage(0);
    px = frame();
    EXPECT_EQ(at(px, 25, 40), kBlack);
}

TEST_F(RenderProgressTimer, AMidpointOnTheRightGrowsFromTheRight)
{
    eng::ProgressTimer* timer = bar(eng::Point(1, 0.5f), 30);
    timer->setPosition(20, 20);
    scene->addChild(timer);
    const auto px = frame();
    EXPECT_EQ(at(px, 115, 40), kWhite);
    // Growing from the right edge at 120, 30 percent reaches back to x 90.
    EXPECT_EQ(at(px, 91, 40), kWhite);
    EXPECT_EQ(at(px, 89, 40), kBlack);
    // Without a sprite there is no timer: create gives null.
    EXPECT_EQ(nullptr, eng::ProgressTimer::create(nullptr));
}

} // namespace
