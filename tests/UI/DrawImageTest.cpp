// The draw batches: regions of single-texture and paged atlases as quads of
// the batch renderer, trim offsets, page borders and nine slices.
#include <gtest/gtest.h>

#include "BaseModule/ImageCenter/DrawImage.h"
#include "UITestSupport.h"
#include "engine/Matrix.h"
#include "engine/QuadBatch.h"
#include "engine/SheetAtlas.h"
#include "engine/Texture2D.h"

using namespace uitest;

namespace {

const eng::Color4B kWhite{255, 255, 255, 255};

// Fixture with one single-texture and one paged atlas loaded and a projection of one unit per view
// pixel, y up, so quad coordinates and pixel positions can be compared directly.
class DrawTest : public WindowSceneTest {
protected:
    void SetUp() override
    {
        WindowSceneTest::SetUp();
        ASSERT_TRUE(loadAtlas("UI/Res/test_single.bui"));
        ASSERT_TRUE(loadAtlas("UI/Res/test_paged.wen"));
        renderer = UIBatchRenderer::instance();
        eng::MatrixStack& stack = eng::MatrixStack::instance();
        stack.reset();
        stack.setMode(eng::MatrixMode::Projection);
        stack.load(eng::Mat4::orthographic(0, float(kWidth), 0, float(kHeight), -1024, 1024));
        stack.setMode(eng::MatrixMode::ModelView);
        renderer->flush();
    }
    // Hands out the registered region itself; a test that alters one copies it first, or the
    // change would reach the registry.
    RenderBatchData* region(const char* name) { return ImageCenter::instance().GetRenderBatch(name); }
    // Quad i of the batch as destination left, bottom, right, top.
    eng::Rect rect(unsigned i) const
    {
        // The Rect holds the left and bottom edge, then width and height taken from the opposite
        // corners.
        const eng::Quad& q = renderer->getQuads()[i];
        return eng::Rect(q.bl.x, q.bl.y, q.tr.x - q.bl.x, q.tr.y - q.bl.y);
    }
    // A quad's texture coordinate on the renderer's texture itself: back from its
    // place on a shared page, where it has one.
    float ownU(float u) const
    {
        // u times the page's width is a texel on the page; taking off the origin and dividing by
        // the texture's own width gives its own coordinate. With origin 200 on a page 1024 wide,
        // 200.5 / 1024 becomes 0.5 / 128 for a texture 128 wide. Expectations thus hold whether or
        // not the texture was packed.
        const eng::sheetatlas::Place place = eng::sheetatlas::placeOf(renderer->getTexture());
        if (!place.texture)
            return u;
        return (u * float(place.texture->getPixelsWide()) - place.origin.x) /
               float(renderer->getTexture()->getPixelsWide());
    }
    float ownV(float v) const
    {
        const eng::sheetatlas::Place place = eng::sheetatlas::placeOf(renderer->getTexture());
        if (!place.texture)
            return v;
        return (v * float(place.texture->getPixelsHigh()) - place.origin.y) /
               float(renderer->getTexture()->getPixelsHigh());
    }
    UIBatchRenderer* renderer = nullptr;
};

}  // namespace

TEST_F(DrawTest, NullAndNullNamedRegionsDrawNothing)
{
    // The cast chooses the region overload; a bare nullptr would also fit the one taking a
    // texture.
    DrawImage(static_cast<const RenderBatchData*>(nullptr), 0, 0, 10, 10, kWhite);
    RenderBatchData named = *region("red");
    named.name = "null";
    DrawImage(&named, 0, 0, 10, 10, kWhite);
    RenderBatchData unloaded;
    unloaded.name = "gone";
    unloaded.width = unloaded.height = 4;
    DrawImage(&unloaded, 0, 0, 10, 10, kWhite);
    EXPECT_EQ(0u, renderer->getQuadCount());
}

TEST_F(DrawTest, SingleTextureRegionsFillTheDestinationWhateverTheirTrim)
{
    // With the shift of paged regions the left edge would be 10 + 5 = 15; here it stays 10 and the
    // size 16 x 16.
    RenderBatchData red = *region("red");
    red.trimOffsetX = 5;
    red.trimOffsetY = 3;
    red.untrimmedWidth = 30;
    DrawImage(&red, 10, 20, 16, 16, kWhite);
    ASSERT_EQ(1u, renderer->getQuadCount());
    EXPECT_EQ(eng::Rect(10, 20, 16, 16), rect(0));
    EXPECT_EQ(red.texture, renderer->getTexture());
    const eng::Quad& q = renderer->getQuads()[0];
    // Half a texel in is the centre of the first texel, which keeps linear filtering from mixing
    // in its neighbour.
    EXPECT_FLOAT_EQ(0.5f / 128, ownU(q.tl.u)) << "the region's texels of a texture as wide as its content";
}

TEST_F(DrawTest, PagedRegionsAreShiftedByTheirTrim)
{
    // The kept part is 8 x 10 of 16 x 16 texels, 4 from the left and 2 from the top. As y points
    // up, the top offset leaves a gap of 16 - 10 - 2 = 4 at the bottom.
    RenderBatchData* trim = region("p_trim");
    DrawImage(trim, 0, 0, 16, 16, kWhite);
    ASSERT_EQ(1u, renderer->getQuadCount());
    // X' = 0 + 4, Y' = 0 + 16 - 10 - 2, W' = 16 - 16 + 8, H' = 16 - 16 + 10.
    EXPECT_EQ(eng::Rect(4, 4, 8, 10), rect(0));
    EXPECT_EQ(trim->owner->GetTextureContainer()[1], renderer->getTexture()) << "source y 40 lies on page 1";
    const eng::Quad& q = renderer->getQuads()[0];
    EXPECT_FLOAT_EQ(8.5f / 18, ownV(q.tl.v)) << "row 40 - 32 of a page 18 texels high";
}

TEST_F(DrawTest, ARegionEndingAtThePageBorderIsOneQuadAndOneTexelMoreIsTwo)
{
    const unsigned long long start = eng::drawCallCount();
    DrawImage(region("p_exact"), 50, 50, 16, 16, kWhite);
    EXPECT_EQ(1u, renderer->getQuadCount());
    renderer->flush();
    eng::flushQueuedQuads();  // the batch hands its quads to the sprites' queue
    EXPECT_EQ(start + 1, eng::drawCallCount());

    RenderBatchData* cross = region("p_cross");
    // The parts need different textures, so the change to page 1 sends out the batch with the
    // upper quad. The lower quad is still waiting, hence a count of 1 and only one more draw call.
    DrawImage(cross, 100, 100, 16, 17, kWhite);
    eng::flushQueuedQuads();
    EXPECT_EQ(start + 2, eng::drawCallCount()) << "the upper part drawn from page 0 before page 1's";
    ASSERT_EQ(1u, renderer->getQuadCount());
    EXPECT_EQ(eng::Rect(100, 100, 16, 1), rect(0)) << "the lower part is exactly one texel high";
    EXPECT_EQ(cross->owner->GetTextureContainer()[1], renderer->getTexture());
}

TEST_F(DrawTest, APageBorderCrossingRegionShowsBothParts)
{
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    DrawImage(region("p_cross"), 100, 100, 16, 17, kWhite);
    renderer->flush();
    const std::vector<uint8_t> px = view->readPixels();
    EXPECT_TRUE(near(Pixel{254, 254, 0, 255}, at(px, 108, 100), 2))
        << "row 32 (page 1) at the bottom: " << at(px, 108, 100);
    // First, middle and last of the upper part's 16 rows, 101 to 116; rows 117 and 99 checked
    // below lie just outside the 17 drawn.
    for (int y : {101, 108, 116})
        EXPECT_TRUE(near(Pixel{0, 0, 254, 255}, at(px, 108, y), 2)) << y << ": " << at(px, 108, y);
    EXPECT_EQ((Pixel{0, 0, 0, 255}), at(px, 108, 117));
    EXPECT_EQ((Pixel{0, 0, 0, 255}), at(px, 108, 99));
}

TEST_F(DrawTest, AWholeTextureWithoutItsPaddingTexels)
{
    const std::vector<uint8_t> rgba(8 * 4 * 4, 255);
    auto* texture = new eng::Texture2D();
    ASSERT_TRUE(texture->initWithData(rgba.data(), eng::PixelFormat::RGBA8888, 8, 4, eng::Size(6, 3), true));
    DrawImage(texture, 1, 2, 3, 4, kWhite);
    ASSERT_EQ(1u, renderer->getQuadCount());
    EXPECT_EQ(eng::Rect(1, 2, 3, 4), rect(0));
    const eng::Quad& q = renderer->getQuads()[0];
    // The content ends at texel 6, so its last centre is 5.5; over the full width of 8 the padding
    // stays out. Likewise 3 rows of 4 give 2.5 / 4.
    EXPECT_FLOAT_EQ(5.5f / 8, q.br.u) << "content 6 of 8 texels wide";
    EXPECT_FLOAT_EQ(2.5f / 4, q.br.v);
    // Flushed before the release, as the waiting quad still refers to the texture.
    renderer->flush();
    texture->release();
}

TEST_F(DrawTest, NineSlicesUnscaledMeetWithoutGaps)
{
    RenderBatchData* frame = region("frame9");
    // The inner rectangle starts at 10, 10 and is 10 x 10 of a 30 x 30 region, so each border is
    // 10 and the slices keep their source size.
    DrawImage9(frame, 50, 60, 30, 30, kWhite, eng::Rect(10, 10, 10, 10));
    ASSERT_EQ(9u, renderer->getQuadCount());
    // Slices 0 to 8: top row first, left to right; y up.
    const eng::Rect expected[9] = {
        {50, 80, 10, 10}, {60, 80, 10, 10}, {70, 80, 10, 10}, {50, 70, 10, 10}, {60, 70, 10, 10},
        {70, 70, 10, 10}, {50, 60, 10, 10}, {60, 60, 10, 10}, {70, 60, 10, 10},
    };
    for (unsigned i = 0; i < 9; ++i)
        EXPECT_EQ(expected[i], rect(i)) << i;
    // The top-left slice samples the region's top-left texels (source y 16 of the atlas).
    const eng::Quad& q = renderer->getQuads()[0];
    EXPECT_FLOAT_EQ(0.5f / 128, ownU(q.tl.u));
    EXPECT_FLOAT_EQ(16.5f / float(frame->texture->getPixelsHigh()), ownV(q.tl.v));
}

TEST_F(DrawTest, NineSlicesKeepTheirCornersWhenStretched)
{
    // Borders stay 10: the middle column gets 100 - 20 = 80 and the middle row 60 - 20 = 40.
    DrawImage9(region("frame9"), 0, 0, 100, 60, kWhite, eng::Rect(10, 10, 10, 10));
    ASSERT_EQ(9u, renderer->getQuadCount());
    EXPECT_EQ(eng::Rect(0, 50, 10, 10), rect(0));
    EXPECT_EQ(eng::Rect(10, 50, 80, 10), rect(1));
    EXPECT_EQ(eng::Rect(90, 50, 10, 10), rect(2));
    EXPECT_EQ(eng::Rect(10, 10, 80, 40), rect(4));
    EXPECT_EQ(eng::Rect(90, 0, 10, 10), rect(8));
}

TEST_F(DrawTest, AnInnerRectangleOfTheWholeRegionLeavesOnlyTheCentre)
{
    DrawImage9(region("frame9"), 0, 0, 60, 40, kWhite, eng::Rect(0, 0, 30, 30));
    ASSERT_EQ(1u, renderer->getQuadCount()) << "the eight border slices have no size";
    EXPECT_EQ(eng::Rect(0, 0, 60, 40), rect(0));
}

TEST_F(DrawTest, PagedNineSlicesFollowThePagedPath)
{
    DrawImage9(region("p_top"), 0, 0, 32, 32, kWhite, eng::Rect(4, 4, 8, 8));
    // All nine lie on one page; a change of page would have sent out earlier quads and lowered the
    // count.
    ASSERT_EQ(9u, renderer->getQuadCount());
    EXPECT_EQ(eng::Rect(0, 28, 4, 4), rect(0));
    EXPECT_EQ(eng::Rect(4, 4, 24, 24), rect(4));
}
