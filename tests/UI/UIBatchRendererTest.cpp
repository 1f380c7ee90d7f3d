// The UI batch renderer: capacity growth, the 16-bit index limit, texel
// centres, premultiplied colours, the CPU transform, flushes and blending,
// drawn for real and read back.
#include <gtest/gtest.h>

#include <cmath>

#include "UI/UIDrawable.h"
#include "UITestSupport.h"
#include "engine/GLProgram.h"
#include "engine/Matrix.h"
#include "engine/QuadBatch.h"
#include "engine/ShaderCache.h"
#include "engine/Texture2D.h"

using namespace uitest;

namespace {

// These tests drive the shared UI quad batcher and check it on three levels: the quads and indices
// waiting in its CPU arrays, the number of draw calls, and the pixels read back. The fixture
// flushes and sets up the batcher, loads a projection of kWidth by kHeight units with the origin
// at the bottom left, and owns the textures that tests create. Quads wait until a flush, a change
// of texture or shader, or a full batch hands them to the engine's queue. Tests that count draw
// calls therefore empty that queue before they compare.
class BatchTest : public WindowSceneTest {
protected:
    void SetUp() override
    {
        WindowSceneTest::SetUp();
        renderer = UIBatchRenderer::instance();
        // The renderer is one instance shared by all tests, so quads left waiting by an earlier
        // one go out before it is set up again.
        renderer->flush();
        renderer->initilize();
        eng::MatrixStack& stack = eng::MatrixStack::instance();
        stack.reset();
        stack.setMode(eng::MatrixMode::Projection);
        stack.load(eng::Mat4::orthographic(0, float(kWidth), 0, float(kHeight), -1024, 1024));
        // The mode ends on ModelView so that the translate and rotate calls in the tests act on
        // the model matrix and leave the projection alone.
        stack.setMode(eng::MatrixMode::ModelView);
    }
    void TearDown() override
    {
        // solid() creates each texture with new, so the fixture holds one reference to each and
        // gives it up here. A test that calls release() itself may only give back a reference
        // somebody else took.
        for (eng::Texture2D* t : textures)
            t->release();
        textures.clear();
        WindowSceneTest::TearDown();
    }
    // A texture of one colour; `premultiplied` marks how it is to be blended.
    eng::Texture2D* solid(uint32_t w, uint32_t h, eng::Color4B c, bool premultiplied = true)
    {
        // The cast makes the whole product a size_t instead of a 32-bit multiplication.
        std::vector<uint8_t> px(size_t(w) * h * 4);
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i] = c.r;
            px[i + 1] = c.g;
            px[i + 2] = c.b;
            px[i + 3] = c.a;
        }
        auto* t = new eng::Texture2D();
        EXPECT_TRUE(
            t->initWithData(px.data(), eng::PixelFormat::RGBA8888, w, h, eng::Size(float(w), float(h)), premultiplied));
        textures.push_back(t);
        return t;
    }
    // Draws straight into the frame buffer (cleared to black) and reads it back.
    std::vector<uint8_t> drawn(const std::function<void()>& draw)
    {
        // The scissor test also limits glClear, so a scissor box left enabled would keep old
        // pixels outside it.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        draw();
        // Quads of the last texture set are still waiting when draw() returns, since nothing has
        // changed the texture after them. Without this flush they would be missing from the pixels
        // read.
        renderer->flush();
        return view->readPixels();
    }
    // This refers into the renderer's own array, so tests use the reference before they append
    // again, or take it after the last append.
    const eng::Quad& quad(unsigned i) const { return renderer->getQuads()[i]; }
    void append(int n)
    {
        // Each quad is placed at an x equal to the count before it is added: three appended to an
        // empty batch lie at x 0, 1 and 2. The capacity test uses that x to recognise quads after
        // growth.
        for (int i = 0; i < n; ++i)
            renderer->drawImage(0, 0, 1, 1, 1, 1, int(renderer->getQuadCount()), 0, 1, 1, eng::Color4B{});
    }

    UIBatchRenderer* renderer = nullptr;
    std::vector<eng::Texture2D*> textures;
};

const eng::Color4B kWhite{255, 255, 255, 255};

}  // namespace

TEST_F(BatchTest, CapacityGrowsByAThirdBeforeTheLastSlotIsUsed)
{
    EXPECT_EQ(10u, renderer->getCapacity());
    append(9);
    EXPECT_EQ(10u, renderer->getCapacity());
    append(1);
    EXPECT_EQ(14u, renderer->getCapacity()) << "the 10th quad grows the buffers before it is written";
    EXPECT_EQ(10u, renderer->getQuadCount());
    // The steps fit (capacity + 1) * 4 / 3 in whole numbers: 11 * 4 / 3 = 14, 15 * 4 / 3 = 20, 21
    // * 4 / 3 = 28, and so on to 95 * 4 / 3 = 126.
    const unsigned expected[] = {20, 28, 38, 52, 70, 94, 126};
    for (unsigned cap : expected) {
        // The loop stops at the first capacity that reaches cap, so the comparison after it fails
        // if a growth step overshoots.
        while (renderer->getCapacity() < cap)
            append(1);
        EXPECT_EQ(cap, renderer->getCapacity());
        EXPECT_LT(renderer->getQuadCount(), renderer->getCapacity()) << "a slot is always free";
    }
    for (unsigned i = 0; i < renderer->getQuadCount(); ++i)
        ASSERT_FLOAT_EQ(float(i), quad(i).bl.x) << "waiting quads keep their place across growth";
    const uint16_t* idx = renderer->getIndices();
    // The loop runs over the capacity, not the quad count, so the indices of slots still unused
    // must be filled in as well. Quad 2, for example, has 8, 9, 10 and 11, 10, 9: two triangles
    // sharing the edge between vertices 9 and 10.
    for (unsigned i = 0; i < renderer->getCapacity(); ++i) {
        const uint16_t b = uint16_t(4 * i);
        // The casts are needed because b + 1 is an int, which a braced list will not narrow to
        // uint16_t.
        const uint16_t want[6] = {
            b, uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 3), uint16_t(b + 2), uint16_t(b + 1)};
        for (int k = 0; k < 6; ++k)
            ASSERT_EQ(want[k], idx[6 * i + k]) << i;
    }
    // Far more than five quads are waiting here, so the count is cut to the new capacity. Unlike
    // growth, this leaves no free slot.
    renderer->resizeCapicity(5);
    EXPECT_EQ(5u, renderer->getQuadCount()) << "shrinking keeps the quads that fit";
    EXPECT_EQ(5u, renderer->getCapacity());
}

TEST_F(BatchTest, NoBatchPassesTheSixteenBitIndexLimit)
{
    renderer->setTexture(solid(2, 2, kWhite));
    // The count is taken after setTexture, so that only draws caused by the appends are measured.
    const unsigned long long before = eng::drawCallCount();
    // A quad takes four vertices and a 16-bit index reaches vertex 65535, so one batch can address
    // at most 16384 quads.
    append(int(UIBatchRenderer::kMaxQuads));
    EXPECT_EQ(before, eng::drawCallCount());
    EXPECT_EQ(UIBatchRenderer::kMaxQuads, renderer->getQuadCount());
    append(1);
    eng::flushQueuedQuads();  // the batch hands its quads to the sprites' queue
    EXPECT_EQ(before + 1, eng::drawCallCount()) << "the full batch is drawn first";
    EXPECT_EQ(1u, renderer->getQuadCount());
    // The one extra slot is the free one the renderer keeps: kMaxQuads waiting quads need a
    // capacity of kMaxQuads + 1.
    EXPECT_LE(renderer->getCapacity(), UIBatchRenderer::kMaxQuads + 1);
}

TEST_F(BatchTest, TextureCoordinatesSampleTexelCentres)
{
    // The arguments are the source region (x, y, width, height), the texture's size, the target
    // rectangle and the colour. The region is inset by half a texel on each side: from 0.5 / 64 =
    // 1/128 to (32 - 0.5) / 64 = 63/128.
    renderer->drawImage(0, 0, 32, 32, 64, 64, 0, 0, 10, 10, kWhite);
    const eng::Quad& q = quad(0);
    EXPECT_FLOAT_EQ(1.f / 128, q.tl.u);
    EXPECT_FLOAT_EQ(1.f / 128, q.tl.v);
    EXPECT_FLOAT_EQ(63.f / 128, q.br.u);
    EXPECT_FLOAT_EQ(63.f / 128, q.br.v);
    EXPECT_FLOAT_EQ(q.tl.u, q.bl.u);
    EXPECT_FLOAT_EQ(q.tl.v, q.tr.v) << "the top row of the region at the top corners";
    EXPECT_FLOAT_EQ(q.br.v, q.bl.v);
    // A region away from the origin in a texture that is not square would show up swapped axes.
    // The right edge is (10 + 4 - 0.5) / 64 and the bottom edge (20 + 2 - 0.5) / 32.
    renderer->drawImage(10, 20, 4, 2, 64, 32, 0, 0, 10, 10, kWhite);
    EXPECT_FLOAT_EQ(10.5f / 64, quad(1).tl.u);
    EXPECT_FLOAT_EQ(13.5f / 64, quad(1).tr.u);
    EXPECT_FLOAT_EQ(20.5f / 32, quad(1).tl.v);
    EXPECT_FLOAT_EQ(21.5f / 32, quad(1).bl.v);
}

TEST_F(BatchTest, ColoursArePremultipliedByAlpha)
{
    renderer->drawImage(0, 0, 1, 1, 1, 1, 0, 0, 1, 1, kWhite);
    renderer->drawImage(0, 0, 1, 1, 1, 1, 0, 0, 1, 1, eng::Color4B{200, 100, 50, 128});
    renderer->drawImage(0, 0, 1, 1, 1, 1, 0, 0, 1, 1, eng::Color4B{255, 255, 255, 0});
    const eng::Vertex& white = quad(0).tr;
    // The expected values fit colour * alpha / 256 in whole numbers, with alpha left as it is: 255
    // * 255 / 256 = 254, and 200 * 128 / 256 = 100. The outer parentheses keep the commas inside
    // the braces from splitting the macro's arguments.
    EXPECT_EQ((std::vector<int>{254, 254, 254, 255}), (std::vector<int>{white.r, white.g, white.b, white.a}));
    const eng::Vertex& half = quad(1).bl;
    EXPECT_EQ((std::vector<int>{100, 50, 25, 128}), (std::vector<int>{half.r, half.g, half.b, half.a}));
    const eng::Vertex& clear = quad(2).tl;
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), (std::vector<int>{clear.r, clear.g, clear.b, clear.a}));
}

TEST_F(BatchTest, QuadsAreTransformedWhenAppended)
{
    renderer->drawImage(0, 0, 1, 1, 1, 1, 10, 20, 30, 40, kWhite);
    const eng::Quad& q = quad(0);
    // y runs upward, so the top edge is 20 + 40 = 60 and the bottom edge is 20.
    EXPECT_EQ(eng::Point(10, 60), eng::Point(q.tl.x, q.tl.y));
    EXPECT_EQ(eng::Point(10, 20), eng::Point(q.bl.x, q.bl.y));
    EXPECT_EQ(eng::Point(40, 60), eng::Point(q.tr.x, q.tr.y));
    EXPECT_EQ(eng::Point(40, 20), eng::Point(q.br.x, q.br.y));

    eng::MatrixStack& stack = eng::MatrixStack::instance();
    stack.push();
    stack.translate(100, 50, 0);
    stack.rotate(90, 0, 0, 1);  // counter-clockwise: (x, y) -> (-y, x)
    // The matrix is applied inside this call, so the pop that follows does not move the quad. The
    // rotation acts first and the translation second: bottom left (10, 20) turns to (-20, 10) and
    // lands on (80, 60).
    renderer->drawImage(0, 0, 1, 1, 1, 1, 10, 20, 30, 40, kWhite);
    stack.pop();
    const eng::Quad& r = quad(1);
    // The cosine of 90 degrees is not exactly zero in floating point, so the corners are compared
    // with a small tolerance.
    auto near = [](const eng::Vertex& v, float x, float y) {
        return std::fabs(v.x - x) < 1e-3f && std::fabs(v.y - y) < 1e-3f;
    };
    EXPECT_TRUE(near(r.bl, 80, 60)) << r.bl.x << "," << r.bl.y;
    EXPECT_TRUE(near(r.br, 80, 90)) << r.br.x << "," << r.br.y;
    EXPECT_TRUE(near(r.tl, 40, 60)) << r.tl.x << "," << r.tl.y;
    EXPECT_TRUE(near(r.tr, 40, 90)) << "turned as a whole, not sheared: " << r.tr.x << "," << r.tr.y;
}

TEST_F(BatchTest, FlushesOnlyWhenTheTextureOrShaderChanges)
{
    eng::Texture2D* a = solid(2, 2, kWhite);
    eng::Texture2D* b = solid(2, 2, kWhite);
    const unsigned long long start = eng::drawCallCount();
    renderer->flush();
    EXPECT_EQ(start, eng::drawCallCount()) << "nothing waiting: no draw call";
    renderer->setTexture(a);
    append(3);
    renderer->setTexture(a);
    EXPECT_EQ(3u, renderer->getQuadCount()) << "the current texture again: no flush";
    // Neither null nor the shader already in use counts as a change here, so the three quads go on
    // waiting.
    renderer->setShader(nullptr);
    renderer->setShader(renderer->getShader());
    EXPECT_EQ(3u, renderer->getQuadCount());
    renderer->setTexture(b);
    EXPECT_EQ(0u, renderer->getQuadCount());
    eng::flushQueuedQuads();  // the batch hands its quads to the sprites' queue
    EXPECT_EQ(start + 1, eng::drawCallCount()) << "three quads in one call";
    EXPECT_EQ(b, renderer->getTexture());
    append(1);
    // There is no explicit renderer flush after this. The shader change alone must hand over the
    // waiting quad, which the queue then draws as the second call.
    renderer->setShader(eng::ShaderCache::instance().programForKey(eng::kShaderPositionColor));
    eng::flushQueuedQuads();
    EXPECT_EQ(start + 2, eng::drawCallCount());
    EXPECT_EQ(eng::ShaderCache::instance().programForKey(eng::kShaderPositionColor), renderer->getShader());
}

TEST_F(BatchTest, AReleasedTextureIsForgottenWithItsQuads)
{
    eng::Texture2D* t = solid(2, 2, kWhite);
    renderer->setTexture(t);
    // The count is taken after setTexture, so it includes the reference the renderer holds.
    const unsigned refs = t->getReferenceCount();
    append(2);
    UITextureReleseCallback(t);
    EXPECT_EQ(nullptr, renderer->getTexture());
    EXPECT_EQ(0u, renderer->getQuadCount()) << "its quads would sample a texture that is gone";
    EXPECT_EQ(refs, t->getReferenceCount()) << "forgotten without a release";
    // The callback stands in for the texture's destructor here: give back the
    // reference the renderer held, as the texture's end would have.
    t->release();
    renderer->setTexture(solid(1, 1, kWhite));
    append(1);
    // t is still a valid object here: the release above gave back the renderer's reference, and
    // the fixture keeps its own until TearDown.
    UITextureReleseCallback(t);
    EXPECT_EQ(1u, renderer->getQuadCount()) << "another texture's release changes nothing";
    EXPECT_EQ(eng::Texture2D::getReleaseCallback(), &UITextureReleseCallback) << "installed by the renderer";
}

TEST_F(BatchTest, DrawnQuadsLandOnTheirPixels)
{
    eng::Texture2D* red = solid(4, 4, eng::Color4B{255, 0, 0, 255});
    const std::vector<uint8_t> px = drawn([&] {
        renderer->setTexture(red);
        // The quad covers x 10 to 40 and y 20 to 60. The samples at (11, 21) and (38, 58) lie just
        // inside opposite corners, those at (41, 30) and (20, 61) just beyond the right and top
        // edges.
        renderer->drawImage(0, 0, 4, 4, 4, 4, 10, 20, 30, 40, kWhite);
        eng::MatrixStack& stack = eng::MatrixStack::instance();
        stack.push();
        stack.translate(200, 100, 0);
        stack.rotate(90, 0, 0, 1);
        renderer->drawImage(0, 0, 4, 4, 4, 4, 0, 0, 60, 20, kWhite);
        stack.pop();
    });
    EXPECT_TRUE(near(Pixel{254, 0, 0, 255}, at(px, 11, 21), 2)) << at(px, 11, 21);
    EXPECT_TRUE(near(Pixel{254, 0, 0, 255}, at(px, 38, 58), 2));
    EXPECT_EQ((Pixel{0, 0, 0, 255}), at(px, 41, 30));
    EXPECT_EQ((Pixel{0, 0, 0, 255}), at(px, 20, 61));
    // Turned by 90 degrees about (200, 100): x 180..200, y 100..160.
    EXPECT_TRUE(near(Pixel{254, 0, 0, 255}, at(px, 190, 150), 2)) << at(px, 190, 150);
    // Without the rotation the quad would cover x 200 to 260 and y 100 to 120, and this pixel
    // would be red.
    EXPECT_EQ((Pixel{0, 0, 0, 255}), at(px, 210, 110));
    EXPECT_EQ((Pixel{0, 0, 0, 255}), at(px, 190, 95));
}

TEST_F(BatchTest, BlendFollowsTheTextureBeingDrawn)
{
    // Half-transparent white: premultiplied texels are (128, 128, 128, 128).
    eng::Texture2D* pre = solid(2, 2, eng::Color4B{128, 128, 128, 128}, true);
    eng::Texture2D* straight = solid(2, 2, eng::Color4B{255, 255, 255, 128}, false);
    std::vector<uint8_t> px = drawn([&] {
        renderer->setTexture(pre);
        renderer->drawImage(0, 0, 2, 2, 2, 2, 0, 0, 50, 50, kWhite);
        // This change of texture sends out the first quad, which must still be blended as
        // premultiplied although the incoming texture is not.
        renderer->setTexture(straight);
        renderer->drawImage(0, 0, 2, 2, 2, 2, 100, 0, 50, 50, kWhite);
    });
    EXPECT_EQ(GLenum(GL_SRC_ALPHA), renderer->getBlendSrc())
        << "the end-of-frame flush drew the straight texture with its own factors";
    EXPECT_TRUE(near(Pixel{127, 127, 127, 255}, at(px, 25, 25), 3)) << at(px, 25, 25);
    EXPECT_TRUE(near(Pixel{127, 127, 127, 255}, at(px, 125, 25), 3))
        << "half-transparent white over black either way: " << at(px, 125, 25);
}

TEST_F(BatchTest, ADrawableDrawsLikeAnElementThenCallsBack)
{
    static int calledWith = 0;
    // The variable is static so that a lambda without captures can reach it, and it is reset
    // because it keeps its value if the test runs again in the same process.
    calledWith = 0;
    auto* drawable = new UIDrawable();
    drawable->autorelease();
    EXPECT_EQ(nullptr, drawable->GetDrawCallBack());
    drawable->setSize(10, 10);
    UIManager::uiRoot()->addChild(drawable);
    frame();
    EXPECT_EQ(0, calledWith) << "without a callback it draws like a plain element";
    drawable->SetDrawCallBack([](UI* ui) { calledWith += ui->getWidth(); });
    frame();
    // The callback adds the element's width, so exactly 10 shows that it ran once in that frame
    // and was given the drawable.
    EXPECT_EQ(10, calledWith);
}

TEST_F(BatchTest, SpritesQueuedBeforeTheBatchDrawUnderIt)
{
    eng::Texture2D* green = solid(2, 2, eng::Color4B{0, 255, 0, 255});
    eng::Texture2D* red = solid(2, 2, eng::Color4B{255, 0, 0, 255});
    const std::vector<uint8_t> px = drawn([&] {
        // A sprite's quad waits in the engine's queue when the UI batch draws over it.
        eng::Quad q{};
        // The corners are listed as top left, bottom left, top right, bottom right. v is 0 at the
        // top, where y is 50.
        const float xs[4] = {0, 0, 50, 50}, ys[4] = {50, 0, 50, 0}, us[4] = {0, 0, 1, 1}, vs[4] = {0, 1, 0, 1};
        eng::Vertex* v[4] = {&q.tl, &q.bl, &q.tr, &q.br};
        for (int i = 0; i < 4; ++i)
            *v[i] = eng::Vertex{xs[i], ys[i], 0, 255, 255, 255, 255, us[i], vs[i]};
        eng::queueQuad(eng::ShaderCache::instance().programForKey(eng::kShaderPositionTextureColor), green->getName(),
                       GL_ONE, GL_ONE_MINUS_SRC_ALPHA, q);
        renderer->setTexture(red);
        renderer->drawImage(0, 0, 2, 2, 2, 2, 0, 0, 50, 50, kWhite);
        // The flush puts the red quad into the queue behind the green one, and the next call draws
        // both in that order. If the batch drew at once instead, the green sprite would come later
        // and cover it.
        renderer->flush();
        eng::flushQueuedQuads();
    });
    EXPECT_TRUE(near(Pixel{254, 0, 0, 255}, at(px, 25, 25), 2))
        << "the UI drew under the queued sprite: " << at(px, 25, 25);
}
