// Sprites in a row with the same program, texture and blend are drawn in one call; the
// picture stays the one that drawing them one by one, in scene order, gives.
#include "RenderTestSupport.h"

#include "engine/DrawPrimitives.h"
#include "engine/GLRenderer.h"
#include "engine/QuadBatch.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include <gtest/gtest.h>

namespace {

using rendertest::addSprite;
using rendertest::Pixel;

const Pixel kBlack{0, 0, 0, 255};
const Pixel kRed{255, 0, 0, 255};
const Pixel kGreen{0, 255, 0, 255};
const Pixel kBlue{0, 0, 255, 255};

// A one-texel texture: a sprite of it scaled by (w, h) is a w x h square.
eng::Texture2D* solid(Pixel c) { return rendertest::rawTexture({c.r, c.g, c.b, c.a}, 1, 1, true); }

class RenderSpriteBatch : public rendertest::SceneRenderTest {
protected:
    unsigned long long callsOfOneFrame(std::vector<uint8_t>* pixels = nullptr)
    {
        const auto before = eng::drawCallCount();
        std::vector<uint8_t> px = frame();
        const auto calls = eng::drawCallCount() - before;
        if (pixels)
            *pixels = std::move(px);
        return calls;
    }
};

TEST_F(RenderSpriteBatch, ARowOfSpritesOfOneTextureIsOneCallWithEachInItsPlace)
{
    eng::Texture2D* red = solid(kRed);
    auto* rotated = new eng::Node();
    rotated->init();
    rotated->setPosition(100, 60);
    rotated->setRotation(90);  // clockwise: its +x runs down the frame
    scene->addChild(rotated);
    rotated->release();
    for (int i = 0; i < 5; ++i)
        addSprite(scene, red, 10.f + 15 * i, 10, 10, 10);
    addSprite(rotated, red, 0, 0, 20, 5);  // x 100..105, y 40..60 after the turn

    std::vector<uint8_t> px;
    EXPECT_EQ(callsOfOneFrame(&px), 1u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(at(px, 15 + 15 * i, 15), kRed) << i;
        EXPECT_EQ(at(px, 22 + 15 * i, 15), kBlack) << i;
    }
    EXPECT_EQ(at(px, 102, 50), kRed);
    EXPECT_EQ(at(px, 107, 50), kBlack);
    EXPECT_EQ(at(px, 102, 62), kBlack);
}

TEST_F(RenderSpriteBatch, AnotherTextureBlendOrDrawingBetweenKeepsTheOrder)
{
    eng::Texture2D* red = solid(kRed);
    eng::Texture2D* blue = solid(kBlue);
    // Each overlaps the one before it at x 20..30; the later one must show there.
    addSprite(scene, red, 0, 0, 30, 30);
    addSprite(scene, blue, 20, 0, 30, 30);
    eng::Sprite* redAgain = addSprite(scene, red, 40, 0, 30, 30);
    struct Green : eng::Node {
        void draw() override
        {
            eng::draw::drawSolidRect(eng::Point(60, 0), eng::Point(90, 30), eng::Color4F{0, 1, 0, 1});
        }
    };
    auto* green = new Green();
    green->init();
    scene->addChild(green);
    green->release();
    addSprite(scene, red, 80, 0, 30, 30);
    eng::Sprite* added = addSprite(scene, red, 100, 0, 30, 30);
    added->setBlendFunc(eng::BlendFunc{GL_ONE, GL_ONE});  // onto the red before: still red

    std::vector<uint8_t> px;
    // red | blue | red | green rectangle | red | red added
    EXPECT_EQ(callsOfOneFrame(&px), 6u);
    EXPECT_EQ(at(px, 10, 10), kRed);
    EXPECT_EQ(at(px, 25, 10), kBlue);
    EXPECT_EQ(at(px, 45, 10), kRed);
    EXPECT_EQ(at(px, 65, 10), kGreen);
    EXPECT_EQ(at(px, 85, 10), kRed);
    EXPECT_EQ(at(px, 105, 10), kRed);
    EXPECT_EQ(at(px, 125, 10), kRed);

    // Scene order decides, not the texture: moved before the blue one, the red one is under it.
    redAgain->setZOrder(-1);
    callsOfOneFrame(&px);
    EXPECT_EQ(at(px, 45, 10), kBlue);
}

TEST_F(RenderSpriteBatch, ClippingAndRenderTargetsTakeOnlyTheSpritesDrawnInsideThem)
{
    eng::Texture2D* red = solid(kRed);
    struct Clipped : eng::Node {
        void visit() override
        {
            eng::enableScissorTest();
            eng::setScissorInDesign(eng::Rect(40, 0, 10, 10));
            Node::visit();
            eng::disableScissorTest();
        }
    };
    addSprite(scene, red, 0, 0, 30, 20);  // before the clipping node: whole
    auto* clipped = new Clipped();
    clipped->init();
    scene->addChild(clipped);
    clipped->release();
    addSprite(clipped, red, 30, 0, 30, 20);  // only 40..50 x 0..10 shows
    addSprite(scene, red, 70, 0, 30, 20);    // after it: whole again

    std::vector<uint8_t> px;
    callsOfOneFrame(&px);
    EXPECT_EQ(at(px, 5, 15), kRed);
    EXPECT_EQ(at(px, 35, 5), kBlack);
    EXPECT_EQ(at(px, 45, 5), kRed);
    EXPECT_EQ(at(px, 45, 15), kBlack);
    EXPECT_EQ(at(px, 75, 15), kRed);

    // Into a render target between two sprites drawn on the frame.
    scene->removeAllChildren();
    eng::Texture2D* blue = solid(kBlue);
    eng::RenderTexture* target = eng::RenderTexture::create(20, 20);
    ASSERT_NE(target, nullptr);
    target->retain();
    struct IntoTarget : eng::Node {
        void visit() override
        {
            target->beginWithClear(0, 0, 0, 0);
            eng::Sprite* s = eng::Sprite::createWithTexture(blue);
            s->setAnchorPoint(eng::Point(0, 0));
            s->setScale(20);
            s->visit();
            target->end();
        }
        eng::RenderTexture* target = nullptr;
        eng::Texture2D* blue = nullptr;
    };
    addSprite(scene, blue, 0, 0, 10, 10);
    auto* into = new IntoTarget();
    into->init();
    into->target = target;
    into->blue = blue;
    scene->addChild(into);
    into->release();
    addSprite(scene, blue, 20, 0, 10, 10);
    callsOfOneFrame(&px);
    EXPECT_EQ(at(px, 5, 5), kBlue);
    EXPECT_EQ(at(px, 25, 5), kBlue);
    EXPECT_EQ(at(px, 15, 5), kBlack);
    EXPECT_EQ(rendertest::pixelAt(target->readPixels(), 20, 20, 10, 10), kBlue);
    target->release();
}

TEST_F(RenderSpriteBatch, ASpriteDrawnOutsideAFrameShowsWhenThePixelsAreRead)
{
    eng::Sprite* s = eng::Sprite::createWithTexture(solid(kGreen));
    s->setAnchorPoint(eng::Point(0, 0));
    s->setScale(10);
    eng::GLRenderer::getInstance()->beginFrame();
    s->visit();  // queued, not drawn yet
    const auto px = view->readPixels();
    EXPECT_EQ(at(px, 5, 5), kGreen);
    eng::GLRenderer::getInstance()->endFrame();
}

}  // namespace
