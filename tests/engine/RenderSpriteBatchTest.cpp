// Sprites in a row with the same program, texture and blend are drawn in one call; the
// picture stays the one that drawing them one by one, in scene order, gives.
#include "RenderTestSupport.h"

#include "engine/Director.h"
#include "engine/DrawPrimitives.h"
#include "engine/GLRenderer.h"
#include "engine/GLView.h"
#include "engine/Matrix.h"
#include "engine/QuadBatch.h"
#include "engine/RenderTexture.h"
#include "engine/ShaderCache.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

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

// A world-like frame: ground tiles of three textures, then figures of two textures and
// half-transparent name plates over them, overlapping one another here and there, in a
// scene order where textures alternate. Batched, it takes a call per texture where nothing
// of another texture lies between; drawn with the queue emptied after each sprite, a call
// per sprite. The pixels must be the same.
TEST_F(RenderSpriteBatch, QuadsJoiningAnEarlierBatchOfTheirTextureDrawTheSamePixels)
{
    auto texture = [](unsigned w, unsigned h, uint8_t alphaCap) {
        std::vector<uint8_t> rgba = rendertest::patternRGBA(w, h);
        for (size_t i = 3; i < rgba.size(); i += 4)
            rgba[i] = std::min(rgba[i], alphaCap);
        return rendertest::rawTexture(rgba, w, h, false);
    };
    eng::Texture2D* ground[3] = {texture(8, 8, 255), texture(6, 6, 255), texture(4, 4, 255)};
    eng::Texture2D* figures[2] = {texture(5, 7, 200), texture(7, 5, 160)};
    eng::Texture2D* plate = texture(3, 2, 128);

    // Each sprite under a node of its own that, in the reference frame, draws what is
    // queued as soon as its sprite is queued.
    struct Holder : eng::Node {
        void visit() override
        {
            Node::visit();
            if (flushAfter)
                eng::flushQueuedQuads();
        }
        bool flushAfter = false;
    };
    std::vector<Holder*> holders;
    auto add = [&](eng::Texture2D* t, float x, float y, float sx, float sy, float rotation = 0) {
        auto* h = new Holder();
        h->init();
        scene->addChild(h);
        h->release();
        holders.push_back(h);
        addSprite(h, t, x, y, sx, sy)->setRotation(rotation);
    };
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            add(ground[(row + col) % 3], 40.f * col, 40.f * row, 5, 5);
    unsigned seed = 7;
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return float((seed >> 16) % unsigned(range));
    };
    for (int i = 0; i < 12; ++i) {
        const float x = next(140), y = next(100);
        add(figures[i % 2], x, y, 3, 3, i % 3 == 0 ? 30.f : 0.f);
        add(plate, x - 4, y + 18, 10, 4);
    }

    std::vector<uint8_t> batched, reference;
    const unsigned long long batchedCalls = callsOfOneFrame(&batched);
    for (Holder* h : holders)
        h->flushAfter = true;
    const unsigned long long referenceCalls = callsOfOneFrame(&reference);

    EXPECT_EQ(referenceCalls, holders.size());
    EXPECT_LT(batchedCalls, referenceCalls / 2) << "the ground's twelve tiles alone take three calls";
    ASSERT_EQ(batched.size(), reference.size());
    size_t differing = 0;
    for (size_t i = 0; i < batched.size(); i += 4)
        differing += std::memcmp(&batched[i], &reference[i], 4) != 0;
    EXPECT_EQ(differing, 0u) << "pixels that differ from the frame drawn sprite by sprite";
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

// Windows with clipped contents, as the UI draws them: nested scissor boxes set and
// restored around sprites of three textures that lie inside, across and outside the boxes,
// mirrored, and turned (which the queue cannot cut). The design area is half the frame, so
// boxes and quads meet in pixels. Queued, a change of box draws nothing: the frame takes
// a call per run of one texture; drawn quad by quad under GL's scissor box, the same pixels.
// Under the 2-D projection and under the 3-D one the game's scenes use.
class RenderClippedBatch : public RenderSpriteBatch, public ::testing::WithParamInterface<eng::Projection> {
protected:
    eng::Size designSize() const override { return eng::Size(80, 60); }
};

INSTANTIATE_TEST_SUITE_P(Projections, RenderClippedBatch,
                         ::testing::Values(eng::Projection::TwoD, eng::Projection::ThreeD),
                         [](const ::testing::TestParamInfo<eng::Projection>& p) {
                             return p.param == eng::Projection::TwoD ? "TwoD" : "ThreeD";
                         });

TEST_P(RenderClippedBatch, ClippedQuadsQueuedDrawTheSamePixelsAsTheScissorTest)
{
    eng::Director::getInstance()->setProjection(GetParam());
    auto texture = [](unsigned w, unsigned h) {
        return rendertest::rawTexture(rendertest::patternRGBA(w, h), w, h, false);
    };
    eng::Texture2D* textures[3] = {texture(4, 4), texture(3, 5), texture(6, 2)};
    for (eng::Texture2D* t : textures)
        t->retain();  // past the scene's first children

    // The reference draws each quad at once, under GL's box.
    static bool direct = false;
    struct Quads : eng::Sprite {
        void draw() override
        {
            if (!direct)
                return eng::Sprite::draw();
            eng::drawQuads(eng::ShaderCache::instance().programForKey(eng::kShaderPositionTextureColor),
                           eng::MatrixStack::instance().modelViewProjection(), getTexture()->getName(),
                           getBlendFunc().src, getBlendFunc().dst, &getQuad(), 1);
        }
    };
    struct Clipped : eng::Node {
        void visit() override
        {
            const bool outer = eng::isScissorTestEnabled();
            eng::enableScissorTest();
            eng::setScissorInDesign(box);
            Node::visit();
            if (outer)
                eng::setScissorInDesign(outerBox);
            else
                eng::disableScissorTest();
        }
        eng::Rect box, outerBox;
    };
    auto clipped = [&](eng::Node* parent, eng::Rect box, eng::Rect outerBox) {
        auto* c = new Clipped();
        c->init();
        c->box = box;
        c->outerBox = outerBox;
        parent->addChild(c);
        c->release();
        return c;
    };
    int n = 0;
    auto add = [&](eng::Node* parent, float x, float y, float sx, float sy, float rotation = 0) {
        auto* s = new Quads();
        eng::Texture2D* t = textures[n++ % 3];
        s->initWithTexture(t, eng::Rect(0, 0, float(t->getPixelsWide()), float(t->getPixelsHigh())));
        s->setAnchorPoint(eng::Point(0, 0));
        s->setPosition(x, y);
        s->setScale(sx, sy);
        s->setRotation(rotation);
        parent->addChild(s);
        s->release();
    };
    add(scene, 0, 0, 4, 4);  // unclipped, under the first window
    const eng::Rect window(5, 5, 40, 30), list(10, 10, 25, 12);
    eng::Node* w = clipped(scene, window, {});
    add(w, 2, 2, 3, 3);       // across the window's lower left corner
    add(w, 20, 10, 2, 2);     // inside
    add(w, 60, 40, 2, 2);     // outside: nothing of it shows
    add(w, 44, 20, -3, 2);    // mirrored, across the right edge
    add(w, 30, 8, 3, 3, 30);  // turned, across the edge: drawn under GL's box
    eng::Node* l = clipped(w, list, window);
    for (int i = 0; i < 6; ++i)
        add(l, 8.f + 5 * i, 6.f + 3 * i, 2, 2);  // rows of a list, cut at its top and bottom
    add(w, 30, 28, 2, 2, 0);                     // after the list, the window's box again
    add(scene, 50, 30, 3, 3);                    // after the window, unclipped

    std::vector<uint8_t> batched, reference;
    const unsigned long long batchedCalls = callsOfOneFrame(&batched);
    direct = true;
    const unsigned long long referenceCalls = callsOfOneFrame(&reference);
    direct = false;

    EXPECT_EQ(referenceCalls, unsigned(n));
    EXPECT_LT(batchedCalls, referenceCalls);
    ASSERT_EQ(batched.size(), reference.size());
    size_t differing = 0, lit = 0;
    for (size_t i = 0; i < batched.size(); i += 4) {
        differing += std::memcmp(&batched[i], &reference[i], 4) != 0;
        lit += reference[i] | reference[i + 1] | reference[i + 2];
    }
    EXPECT_GT(lit, 0u);
    EXPECT_EQ(differing, 0u) << "pixels that differ from the frame drawn quad by quad under the scissor test";

    // Rows of one texture, each in a box of its own, as a list's cells: one call.
    scene->removeAllChildren();
    for (int i = 0; i < 8; ++i) {
        const eng::Rect cell(2.f + 9 * i, 40, 8, 6);
        n = 0;
        add(clipped(scene, cell, {}), cell.origin.x - 2, 38, 3, 3);
    }
    EXPECT_EQ(callsOfOneFrame(), 1u);
    scene->removeAllChildren();
    for (eng::Texture2D* t : textures)
        t->release();
}

// A clipped window drawn into a part of the frame: a sprite wholly outside the box is
// dropped with nothing queued, then the viewport moves under the same projection and box.
// The box is found again for the new viewport, so a sprite inside it shows.
TEST_F(RenderSpriteBatch, AClippedSpriteAfterAViewportChangeWithNothingQueuedIsCutToTheBoxOfTheNewViewport)
{
    struct MovedViewport : eng::Node {
        void visit() override
        {
            eng::enableScissorTest();
            eng::setScissorInPixels(80, 0, 40, 40);
            outside->visit();  // design 0..10 x 100..110: no pixel in the box
            eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
            const eng::Rect frameViewport = view->getViewPortRect();
            view->applyViewport(eng::Rect(80, 0, 80, 60));  // design (x, y) at pixel (80 + x / 2, y / 2)
            inside->visit();  // design 20..40 x 20..40: pixels 90..100 x 10..20, in the box
            view->applyViewport(frameViewport);
            eng::disableScissorTest();
        }
        eng::Sprite* outside = nullptr;
        eng::Sprite* inside = nullptr;
    };
    eng::Texture2D* red = solid(kRed);
    auto* moved = new MovedViewport();
    moved->init();
    scene->addChild(moved);
    moved->release();
    moved->outside = addSprite(moved, red, 0, 100, 10, 10);
    moved->inside = addSprite(moved, red, 20, 20, 20, 20);

    std::vector<uint8_t> px;
    callsOfOneFrame(&px);
    EXPECT_EQ(at(px, 95, 15), kRed);
    EXPECT_EQ(at(px, 85, 15), kBlack);  // left of the sprite
    EXPECT_EQ(at(px, 30, 30), kBlack);  // where the frame's viewport would have put it
    EXPECT_EQ(at(px, 5, 105), kBlack);  // the dropped sprite
}

// A quad that lies wholly outside what the projection shows is not handed to GL; one across
// the edge is, and shows its part inside. Into a render target larger than the frame, what
// shows is what the target's projection shows.
TEST_P(RenderClippedBatch, QuadsWhollyOutOfViewAreNotSent)
{
    eng::Director::getInstance()->setProjection(GetParam());
    eng::Texture2D* red = solid(kRed);
    addSprite(scene, red, 10, 10, 10, 10);   // inside
    addSprite(scene, red, 75, 20, 10, 10);   // across the right edge (design 80 x 60)
    addSprite(scene, red, -20, 20, 10, 10);  // left of the view
    addSprite(scene, red, 85, 20, 10, 10);   // right of it
    addSprite(scene, red, 20, -15, 10, 10);  // below it
    addSprite(scene, red, 20, 65, 10, 10);   // above it
    addSprite(scene, red, -11, 61, 10, 5);   // beyond its top left corner
    const unsigned long long before = eng::renderCounters().quads;
    const std::vector<uint8_t> px = frame();
    EXPECT_EQ(eng::renderCounters().quads - before, 2u);
    EXPECT_EQ(at(px, 30, 30), kRed);   // design (15, 15), frame pixels twice as many
    EXPECT_EQ(at(px, 155, 50), kRed);  // design (77.5, 25)
    EXPECT_EQ(at(px, 30, 2), kBlack);

    scene->removeAllChildren();
    eng::RenderTexture* target = eng::RenderTexture::create(128, 128);
    ASSERT_NE(target, nullptr);
    target->retain();
    struct IntoTarget : eng::Node {
        void visit() override
        {
            target->beginWithClear(0, 0, 0, 0);
            for (float x : {100.f, 140.f}) {  // inside the target, but out of the frame's view; outside it
                eng::Sprite* s = eng::Sprite::createWithTexture(red);
                s->setAnchorPoint(eng::Point(0, 0));
                s->setPosition(x, 90);
                s->setScale(10);
                s->visit();
            }
            target->end();
        }
        eng::RenderTexture* target = nullptr;
        eng::Texture2D* red = nullptr;
    };
    auto* into = new IntoTarget();
    into->init();
    into->target = target;
    into->red = solid(kRed);  // the first one went with the sprites
    scene->addChild(into);
    into->release();
    const unsigned long long intoBefore = eng::renderCounters().quads;
    frame();
    EXPECT_EQ(eng::renderCounters().quads - intoBefore, 1u);
    // readPixels gives rows top-down: the sprite's rows 90..100 from the bottom.
    EXPECT_EQ(rendertest::pixelAt(target->readPixels(), 128, 128, 105, 95), kRed);
    target->release();
}

// Quads off the plane z = 0 (under a node turned about the y axis) are tested after the
// projection: one wholly out of view is not handed to GL, one in view is drawn.
TEST_P(RenderClippedBatch, TurnedQuadsOutOfViewAreNotSent)
{
    eng::Director::getInstance()->setProjection(GetParam());
    struct Turned : eng::Node {
        void visit() override
        {
            eng::MatrixStack& stack = eng::MatrixStack::instance();
            stack.setMode(eng::MatrixMode::ModelView);
            stack.push();
            stack.rotate(20.f, 0.f, 1.f, 0.f);
            eng::Node::visit();
            stack.setMode(eng::MatrixMode::ModelView);
            stack.pop();
        }
    };
    auto* turned = new Turned();
    turned->init();
    scene->addChild(turned);
    turned->release();
    eng::Texture2D* red = solid(kRed);
    addSprite(turned, red, 10, 10, 10, 10);   // in view
    addSprite(turned, red, 300, 10, 10, 10);  // right of it, farther from the eye
    addSprite(turned, red, 10, 200, 10, 10);  // above it
    const unsigned long long before = eng::renderCounters().quads;
    const std::vector<uint8_t> px = frame();
    EXPECT_EQ(eng::renderCounters().quads - before, 1u);
    EXPECT_EQ(at(px, 28, 30), kRed);  // design (14, 15)
}

// A node that draws its children under a projection of its own: the frame's projection,
// then translated by `shift` frame pixels to the right (0: the same matrix loaded again).
struct OwnProjection : eng::Node {
    float shift = 0;
    void visit() override
    {
        eng::MatrixStack& stack = eng::MatrixStack::instance();
        stack.setMode(eng::MatrixMode::Projection);
        stack.push();
        const eng::Mat4 frame = stack.projection();
        stack.load(eng::Mat4::translation(2.f * shift / 160.f, 0, 0) * frame);
        stack.setMode(eng::MatrixMode::ModelView);
        eng::Node::visit();
        stack.setMode(eng::MatrixMode::Projection);
        stack.pop();
        stack.setMode(eng::MatrixMode::ModelView);
    }
};

// Sprites queued under one projection are drawn under it: a changed projection ends the run
// of sprites before it, and the same matrix loaded again does not.
TEST_F(RenderSpriteBatch, SpritesUnderAnotherProjectionAreDrawnUnderTheirOwn)
{
    eng::Texture2D* red = solid(kRed);
    addSprite(scene, red, 0, 0, 10, 10);
    auto* own = new OwnProjection();
    own->init();
    scene->addChild(own);
    own->release();
    addSprite(own, red, 20, 0, 10, 10);
    addSprite(scene, red, 40, 0, 10, 10);

    std::vector<uint8_t> px;
    EXPECT_EQ(callsOfOneFrame(&px), 1u);
    EXPECT_EQ(at(px, 25, 5), kRed);
    EXPECT_EQ(at(px, 85, 5), kBlack);

    own->shift = 60;  // x 80..90
    EXPECT_EQ(callsOfOneFrame(&px), 3u);
    EXPECT_EQ(at(px, 5, 5), kRed);
    EXPECT_EQ(at(px, 25, 5), kBlack);
    EXPECT_EQ(at(px, 85, 5), kRed);
    EXPECT_EQ(at(px, 45, 5), kRed);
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
