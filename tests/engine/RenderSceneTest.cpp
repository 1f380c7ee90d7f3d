/*
 * Draws small scenes through the engine and checks single pixels of the resulting frame against
 * positions and colours worked out by hand. The usual path is to add nodes to the fixture's scene,
 * call frame(), then probe just inside and just outside each expected edge. Where a sprite is not
 * enough, a local Node subclass overrides draw() to issue primitives, record the matrix stack or
 * fill a quad batch while the scene is being drawn. The letterbox fixtures swap in a larger frame
 * and their own design size, and also serve the context loss and screenshot tests.
 */
#include "RenderTestSupport.h"
#include "support/TestFiles.h"

#include "engine/Director.h"
#include "engine/DrawPrimitives.h"
#include "engine/GLRenderer.h"
#include "engine/Matrix.h"
#include "engine/QuadBatch.h"
#include "engine/ShaderCache.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using rendertest::addSprite;
using rendertest::Pixel;
using rendertest::rawTexture;

const Pixel kBlack{0, 0, 0, 255};
const Pixel kWhite{255, 255, 255, 255};

class RenderSprite : public rendertest::SceneRenderTest {};

TEST_F(RenderSprite, TextureIsDrawnAtItsPlaceWithPremultipliedAndStraightAlpha)
{
    // Premultiplied: a PNG through the texture cache (premultiplied on load).
    const std::string path =
        rendertest::writeTempFile("half.png", rendertest::solidPNG(4, 4, Pixel{200, 100, 50, 128}));
    eng::Texture2D* pre = eng::TextureCache::getInstance()->addImage(path);
    ASSERT_NE(pre, nullptr);
    EXPECT_TRUE(pre->hasPremultipliedAlpha());
    addSprite(scene, pre, 20, 30, 5, 5);  // 20..40 x 30..50
    // Gives back the reference that came with addImage; the texture has to live on without it
    // until the frame is drawn.
    pre->release();
    // Straight: the same colour uploaded as it stands.
    eng::Texture2D* straight =
        rawTexture({200, 100, 50, 128, 200, 100, 50, 128, 200, 100, 50, 128, 200, 100, 50, 128}, 2, 2, false);
    // Two texels at scale 10 give 20 pixels, the same size as the four texels at scale 5 above.
    eng::Sprite* s = addSprite(scene, straight, 80, 30, 10, 10);  // 80..100 x 30..50
    // Nobody set this: the sprite took the blend function from a texture uploaded as not
    // premultiplied.
    EXPECT_EQ(s->getBlendFunc(), eng::kBlendStraight);

    const auto px = frame();
    // 200 * 128 / 255 is about 100, and black adds nothing to it. Alpha comes to 128 + 127 = 255.
    // The tolerance of 2 covers rounding on load and in blending.
    EXPECT_TRUE(rendertest::near(at(px, 25, 35), Pixel{100, 50, 25, 255}, 2)) << at(px, 25, 35);
    EXPECT_TRUE(rendertest::near(at(px, 39, 49), Pixel{100, 50, 25, 255}, 2)) << at(px, 39, 49);
    // A span of 20..40 covers pixels 20 to 39, so 19 and 40 are the first ones outside. The rows
    // work the same way with 29 and 50.
    EXPECT_EQ(at(px, 19, 35), kBlack);
    EXPECT_EQ(at(px, 40, 35), kBlack);
    EXPECT_EQ(at(px, 25, 29), kBlack);
    EXPECT_EQ(at(px, 25, 50), kBlack);
    // Straight alpha blends the same colour; the frame's alpha takes a*a + (1-a).
    EXPECT_TRUE(rendertest::near(at(px, 85, 35), Pixel{100, 50, 25, 191}, 2)) << at(px, 85, 35);
    EXPECT_EQ(at(px, 79, 35), kBlack);
    EXPECT_EQ(at(px, 100, 35), kBlack);
}

TEST_F(RenderSprite, RowsAreUprightAndNegativeSizesAndFlipsMirror)
{
    // 2 x 2: top row red | green, bottom row blue | white.
    const std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    eng::Texture2D* tex = rawTexture(rgba, 2, 2, true);
    addSprite(scene, tex, 0, 0, 10, 10);                           // 0..20 x 0..20
    eng::Sprite* mirrored = addSprite(scene, tex, 40, 0, 10, 10);  // 40..60
    // The rect starts at the right edge, x 2, and runs back to 0, so the texels are read right to
    // left.
    mirrored->setTextureRect(eng::Rect(2, 0, -2, 2));
    eng::Sprite* flippedY = addSprite(scene, tex, 80, 0, 10, 10);  // 80..100
    flippedY->setFlipY(true);
    eng::Sprite* upsideDown = addSprite(scene, tex, 120, 0, 10, 10);  // 120..140
    upsideDown->setTextureRect(eng::Rect(0, 2, 2, -2));
    // A negative width mirrors the picture but must not leak into the content size, which stays
    // positive.
    EXPECT_EQ(mirrored->getContentSize(), eng::Size(2, 2));

    const auto px = frame();
    const Pixel red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    // Each texel covers 10 x 10 pixels, so offsets 5 and 15 fall in the middle of a texel, away
    // from its borders.
    EXPECT_EQ(at(px, 5, 15), red);     // top left
    EXPECT_EQ(at(px, 15, 15), green);  // top right
    EXPECT_EQ(at(px, 5, 5), blue);     // bottom left
    EXPECT_EQ(at(px, 15, 5), kWhite);
    EXPECT_EQ(at(px, 45, 15), green);  // mirrored left-right
    EXPECT_EQ(at(px, 55, 15), red);
    EXPECT_EQ(at(px, 85, 15), blue);  // flipped top-bottom
    EXPECT_EQ(at(px, 85, 5), red);
    EXPECT_EQ(at(px, 125, 15), blue);  // negative height mirrors the same way
    EXPECT_EQ(at(px, 135, 5), green);
}

TEST_F(RenderSprite, TintOpacityAndBlendFunction)
{
    eng::Texture2D* white = rawTexture({255, 255, 255, 255}, 1, 1, true);
    eng::Sprite* tinted = addSprite(scene, white, 0, 0, 20, 20);
    tinted->setColor(eng::Color3B{255, 0, 0});
    eng::Sprite* faded = addSprite(scene, white, 40, 0, 20, 20);
    // White at opacity 128 over opaque black gives 128 in each colour, while the frame's alpha
    // stays 255.
    faded->setOpacity(128);
    eng::Sprite* additive = addSprite(scene, white, 80, 0, 20, 20);
    additive->setColor(eng::Color3B{0, 0, 100});
    eng::Sprite* over = addSprite(scene, white, 80, 0, 20, 20);
    over->setColor(eng::Color3B{0, 100, 0});
    // Source and destination are summed: green 100 over the blue 100 of the sprite beneath gives
    // (0, 100, 100), and alpha stops at 255. Any other blending would lose the blue or dim it.
    over->setBlendFunc(eng::BlendFunc{GL_ONE, GL_ONE});
    // Rotated by 90 degrees about its centre: still the same square.
    eng::Sprite* turned = addSprite(scene, white, 130, 10, 10, 20);  // 130..140 x 10..30 before turning
    // The anchor goes to the centre and the position to the old centre, (135, 20), so the turn
    // happens in place. Moving only one of the two would shift the sprite.
    turned->setAnchorPoint(eng::Point(0.5f, 0.5f));
    turned->setPosition(135, 20);
    turned->setRotation(90);  // now 125..145 x 15..25

    const auto px = frame();
    EXPECT_EQ(at(px, 10, 10), (Pixel{255, 0, 0, 255}));
    EXPECT_TRUE(rendertest::near(at(px, 50, 10), Pixel{128, 128, 128, 255}, 1)) << at(px, 50, 10);
    EXPECT_EQ(at(px, 90, 10), (Pixel{0, 100, 100, 255}));
    // Only the turned sprite reaches x 127, as the upright one starts at 130. The next probe, at y
    // 27, was inside before the turn and is outside after it.
    EXPECT_EQ(at(px, 127, 20), kWhite);
    EXPECT_EQ(at(px, 135, 27), kBlack);
}

TEST_F(RenderSprite, PrimitivesAndScissorBoxDrawWhereTold)
{
    // The node stays at the origin unscaled, so the coordinates in draw() are also those of the
    // frame.
    struct Shapes : eng::Node {
        void draw() override
        {
            eng::draw::drawSolidRect(eng::Point(10, 10), eng::Point(30, 40), eng::Color4F{0, 0, 1, 1});
            // The slope is the line x + y = 100: the probe (55, 15) sums to 70 and is inside, (85,
            // 45) sums to 130 and is outside.
            const eng::Point tri[3] = {{50, 10}, {90, 10}, {50, 50}};
            eng::draw::drawSolidPoly(tri, 3, eng::Color4F{0, 1, 0, 1});
            // The line and the outline take no colour argument and use this one, unlike the solid
            // shapes.
            eng::draw::setColor(eng::Color4B{255, 0, 0, 255});
            // Half coordinates run through pixel centres, so the line lights row 60. On a whole
            // number it would lie between two rows and either could be lit.
            eng::draw::drawLine(eng::Point(100, 60.5f), eng::Point(150, 60.5f));
            eng::draw::drawRect(eng::Point(100.5f, 80.5f), eng::Point(140.5f, 100.5f));
            // Clipped: a full-frame rectangle shows only inside the scissor box.
            eng::enableScissorTest();
            eng::setScissorInDesign(eng::Rect(120, 10, 10, 10));
            eng::draw::drawSolidRect(eng::Point(0, 0), eng::Point(160, 120), eng::Color4F{1, 1, 0, 1});
            // Scissoring is GL state that outlives this node; left on, it would clip whatever is
            // drawn next.
            eng::disableScissorTest();
        }
    };
    auto* shapes = new Shapes();
    shapes->init();
    scene->addChild(shapes);
    shapes->release();

    const auto px = frame();
    EXPECT_EQ(at(px, 20, 25), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(at(px, 31, 25), kBlack);
    EXPECT_EQ(at(px, 55, 15), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(at(px, 85, 45), kBlack);  // outside the triangle's slope
    EXPECT_EQ(at(px, 125, 60), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(at(px, 125, 62), kBlack);
    EXPECT_EQ(at(px, 120, 80), (Pixel{255, 0, 0, 255}));  // rectangle outline
    EXPECT_EQ(at(px, 120, 90), kBlack);                   // its inside
    EXPECT_EQ(at(px, 125, 15), (Pixel{255, 255, 0, 255}));
    EXPECT_EQ(at(px, 119, 15), kBlack);
    EXPECT_EQ(at(px, 125, 21), kBlack);
    EXPECT_EQ(at(px, 5, 5), kBlack);
    EXPECT_FALSE(eng::isScissorTestEnabled());
}

TEST_F(RenderSprite, NodeTransformsFeedTheModelViewStack)
{
    struct Probe : eng::Node {
        void draw() override
        {
            // Copied during draw(), because the node's matrix is popped again once its drawing is
            // done.
            mv = eng::MatrixStack::instance().modelView();
            depth = eng::MatrixStack::instance().depth(eng::MatrixMode::ModelView);
        }
        eng::Mat4 mv{};
        size_t depth = 0;
    };
    eng::Node* parent = eng::Node::create();
    parent->setPosition(20, 20);
    parent->setScale(2);
    scene->addChild(parent);
    eng::Texture2D* white = rawTexture({255, 255, 255, 255}, 1, 1, true);
    eng::Sprite* child = eng::Sprite::createWithTexture(white);
    child->setAnchorPoint(eng::Point(0, 0));
    child->setPosition(5, 5);
    // The texture is one texel, so the frame span is 30 to 38: start 20 + 2 * 5, length 1 * 4 * 2.
    child->setScale(4);  // 4 x 4 in the parent, 8 x 8 in the frame
    parent->addChild(child);
    auto* probe = new Probe();
    probe->init();
    probe->setPosition(3, 4);
    parent->addChild(probe);
    // The parent now keeps the probe alive, so its fields can still be read after the frame.
    probe->release();

    const auto px = frame();
    EXPECT_EQ(at(px, 30, 30), kWhite);  // 20 + 2 * 5
    EXPECT_EQ(at(px, 37, 37), kWhite);
    EXPECT_EQ(at(px, 29, 30), kBlack);
    EXPECT_EQ(at(px, 38, 30), kBlack);
    // Scene, parent and probe pushed on top of the frame's identity.
    EXPECT_EQ(probe->depth, 4u);
    float x, y, z;
    probe->mv.transformPoint(0, 0, 0, x, y, z);
    EXPECT_FLOAT_EQ(x, 26);  // 20 + 2 * 3
    EXPECT_FLOAT_EQ(y, 28);
    // Every push made during the frame has been popped, leaving only the base matrix.
    EXPECT_EQ(eng::MatrixStack::instance().depth(eng::MatrixMode::ModelView), 1u);
}

TEST_F(RenderSprite, PerspectiveProjectionPlacesTheDesignPlaneLikeTheFlatOne)
{
    eng::Director::getInstance()->setProjection(eng::Projection::ThreeD);  // what the game scene uses
    eng::Texture2D* white = rawTexture({255, 255, 255, 255}, 1, 1, true);
    addSprite(scene, white, 20, 30, 40, 50);  // 20..60 x 30..80
    const auto px = frame();
    // The probes keep a pixel or more off some edges, since the perspective divide may round an
    // edge differently from the flat projection.
    EXPECT_EQ(at(px, 21, 31), kWhite);
    EXPECT_EQ(at(px, 58, 78), kWhite);
    EXPECT_EQ(at(px, 18, 50), kBlack);
    EXPECT_EQ(at(px, 61, 50), kBlack);
    EXPECT_EQ(at(px, 40, 28), kBlack);
    EXPECT_EQ(at(px, 40, 81), kBlack);
}

TEST_F(RenderSprite, QuadsBeyondOneCallsIndexRangeAreSplit)
{
    struct Many : eng::Node {
        void draw() override
        {
            eng::QuadBatch batch;
            // All four corners are the same point, so these quads fill up the batch without
            // covering a pixel.
            const eng::Vertex v{0, 0, 0, 255, 255, 255, 255, 0, 0};
            for (size_t i = 0; i < eng::QuadBatch::kMaxQuadsPerDraw + 5; ++i)
                batch.add({v, v, v, v});
            // The last quad is real: it must survive the split.
            auto c = [](float x, float y) { return eng::Vertex{x, y, 0, 0, 255, 0, 255, 0, 0}; };
            // The corners go top left, bottom left, top right, bottom right. With the five spare
            // quads this makes six beyond the limit, so the green one sits in the second draw
            // call.
            batch.add({c(10, 20), c(10, 10), c(20, 20), c(20, 10)});
            calls = batch.draw(eng::ShaderCache::instance().programForKey(eng::kShaderPositionTextureColor),
                               texture->getName(), GL_ONE, GL_ZERO);
        }
        eng::Texture2D* texture = nullptr;
        unsigned calls = 0;
    };
    auto* many = new Many();
    many->init();
    many->texture = rawTexture({255, 255, 255, 255}, 1, 1, true);
    scene->addChild(many);
    many->release();
    // The counter keeps running across frames, so only the difference over this frame counts: the
    // batch's two calls and nothing else.
    const auto before = eng::drawCallCount();
    const auto px = frame();
    EXPECT_EQ(many->calls, 2u);
    EXPECT_EQ(eng::drawCallCount() - before, 2u);
    EXPECT_EQ(at(px, 15, 15), (Pixel{0, 255, 0, 255}));
}

// Show-all on a 1280 x 720 frame.
class RenderLetterbox : public rendertest::SceneRenderTest {
protected:
    eng::Size frameSize() const override { return eng::Size(1280, 720); }
    // Reads the member rather than a constant, so a derived fixture can change the design before
    // its base is set up.
    eng::Size designSize() const override { return design; }
    void fillDesignArea()
    {
        eng::Texture2D* white = rawTexture({255, 255, 255, 255}, 1, 1, true);
        addSprite(scene, white, 0, 0, design.width, design.height);
    }
    eng::Size design{960, 640};
};

TEST_F(RenderLetterbox, NarrowDesignGetsBarsLeftAndRight)
{
    fillDesignArea();
    // The smaller of 1280 / 960 = 1.333 and 720 / 640 = 1.125 is the scale. The width becomes 960
    // * 1.125 = 1080, and the 200 pixels left over split into two bars of 100.
    EXPECT_EQ(view->getViewPortRect(), eng::Rect(100, 0, 1080, 720));
    const auto px = frame();
    // Bottom, middle and top row: the bars must run the full height. 1179 is the last lit column,
    // as 100 + 1080 = 1180.
    for (int y : {0, 360, 719}) {
        EXPECT_EQ(at(px, 0, y), kBlack) << y;
        EXPECT_EQ(at(px, 99, y), kBlack) << y;
        EXPECT_EQ(at(px, 100, y), kWhite) << y;
        EXPECT_EQ(at(px, 640, y), kWhite) << y;
        EXPECT_EQ(at(px, 1179, y), kWhite) << y;
        EXPECT_EQ(at(px, 1180, y), kBlack) << y;
        EXPECT_EQ(at(px, 1279, y), kBlack) << y;
    }
}

class RenderLetterboxMatched : public RenderLetterbox {
protected:
    // The application's design: 640 high and as wide as the frame's aspect.
    void SetUp() override
    {
        // Assigned before the base SetUp runs, so that designSize() already gives the wider design
        // there.
        design = eng::Size(640.f * 1280.f / 720.f, 640.f);
        RenderLetterbox::SetUp();
    }
};

TEST_F(RenderLetterboxMatched, DesignOfTheFramesAspectFillsTheFrame)
{
    fillDesignArea();
    EXPECT_NEAR(design.width, 1137.78f, 0.01f);
    const auto px = frame();
    // Both scales are now 1.125, so no bars remain. The width is not a whole number, and a
    // rounding slip would show as a black column at 0 or 1279.
    for (int x : {0, 640, 1279})
        for (int y : {0, 719})
            EXPECT_EQ(at(px, x, y), kWhite) << x << "," << y;
}

TEST_F(RenderLetterbox, SameFrameAfterAContextLossAndReload)
{
    fillDesignArea();
    const std::string path = rendertest::writeTempFile("loss.png", rendertest::solidPNG(8, 8, Pixel{10, 200, 30, 255}));
    eng::Texture2D* tex = eng::TextureCache::getInstance()->addImage(path);
    ASSERT_NE(tex, nullptr);
    eng::Sprite* s = addSprite(scene, tex, 100, 100, 10, 10);
    // Slanted edges make the comparison stricter than an upright square would.
    s->setRotation(30);
    tex->release();
    struct Shapes : eng::Node {
        // Half transparent over white, so the result also depends on the blend state being set up
        // again after the loss.
        void draw() override { eng::draw::drawSolidRect({500, 300}, {700, 400}, eng::Color4F{1, 0, 1, 0.5f}); }
    };
    auto* shapes = new Shapes();
    shapes->init();
    scene->addChild(shapes);
    shapes->release();

    const auto before = frame();
    // The sprite's corner, design (100, 100), lies at x 100 + 112.5 = 212.5 and y 112.5 in the
    // frame. The probe is a little up and to the right of it, inside the turned sprite.
    EXPECT_TRUE(rendertest::near(at(before, 100 + 125, 120), Pixel{10, 200, 30, 255}, 0));

    const GLuint oldName = tex->getName();
    ASSERT_TRUE(view->recreateContext());
    std::vector<std::string> steps;
    eng::ContextLossHooks hooks;
    // What is back at each point of the sequence: the application's first
    // step sees the state cache forgotten but nothing rebuilt yet; its second
    // sees shaders and textures back.
    auto reloaded = [&] {
        // An object counts as back only if it was made in the current context; a leftover from the
        // lost one is still there but of an older generation.
        const eng::GLProgram* program = eng::ShaderCache::instance().programForKey(eng::kShaderPositionTextureColor);
        return std::string(program && program->isCurrentGeneration() ? "shaders" : "-") + "," +
               (tex->isCurrentGeneration() ? "textures" : "-");
    };
    hooks.afterStateInvalidate = [&] { steps.push_back("app-after-invalidate " + reloaded()); };
    hooks.beforeGLDefaults = [&] { steps.push_back("app-before-defaults " + reloaded()); };
    ASSERT_TRUE(eng::reloadAfterContextLoss(hooks));
    // Comparing the whole list checks the order too, and that each hook ran exactly once.
    EXPECT_EQ(steps, (std::vector<std::string>{"app-after-invalidate -,-", "app-before-defaults shaders,textures"}));
    // A new context may hand out the same number again, so the name is only required to be a live
    // texture, not a different one.
    EXPECT_NE(tex->getName(), 0u);
    EXPECT_TRUE(glIsTexture(tex->getName()));
    (void)oldName;

    const auto after = frame();
    ASSERT_EQ(after.size(), before.size());
    size_t differing = 0, first = 0;
    // Steps by whole pixels of four bytes. The count goes up only on a mismatch, so `first` keeps
    // the earliest one for the message.
    for (size_t i = 0; i < after.size(); i += 4)
        if (std::memcmp(&after[i], &before[i], 4) != 0 && differing++ == 0)
            first = i / 4;
    EXPECT_EQ(differing, 0u) << "first at x " << first % 1280 << ", y from top " << first / 1280 << ": "
                             << rendertest::pixelAt(after, 1280, 720, int(first % 1280), int(first / 1280), false)
                             << " was "
                             << rendertest::pixelAt(before, 1280, 720, int(first % 1280), int(first / 1280), false);
}

TEST_F(RenderLetterbox, ScreenshotIsAnUprightPng)
{
    fillDesignArea();
    // The returned pixels are not needed; the call draws the picture that the screenshot then
    // saves.
    frame();
    const std::string path = testsupport::testPath("shot.png");
    ASSERT_TRUE(view->saveScreenshot(path));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(eng::TextureCache::readFile(path, bytes));
    eng::Image img;
    ASSERT_TRUE(img.initWithImageData(bytes.data(), bytes.size(), path, false));
    EXPECT_EQ(img.width(), 1280u);
    EXPECT_EQ(img.height(), 720u);
    // Column 50 is in the left bar, which is 100 wide, and column 200 is in the design area.
    EXPECT_EQ(rendertest::pixelAt(img.data(), 1280, 720, 50, 10), kBlack);
    EXPECT_EQ(rendertest::pixelAt(img.data(), 1280, 720, 200, 10), kWhite);
    // Has to exist before the failing save, or the message would not be captured.
    rendertest::LogCapture log;
    EXPECT_FALSE(view->saveScreenshot("/nonexistent-dir/x.png"));
    EXPECT_TRUE(log.contains("cannot write"));
}

}  // namespace
