// Sheets copied into shared pages, drawn in a real GL ES 2 frame beside their own textures;
// offered textures placed at their first look-up and let go when their pixels change.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/Director.h"
#include "engine/GLRenderer.h"
#include "engine/QuadBatch.h"
#include "engine/SheetAtlas.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

namespace atlas = eng::sheetatlas;

// A sheet of distinct texels under linear filtering, so that an edge drawn scaled up
// samples half a texel beyond it.
eng::Texture2D* sheet(unsigned w, unsigned h, bool flip)
{
    std::vector<uint8_t> px = rendertest::patternRGBA(w, h);
    if (flip)
        std::reverse(px.begin(), px.end());
    eng::Texture2D* t = rendertest::rawTexture(px, w, h, false);
    t->setAntiAliasTexParameters();
    return t;
}

class RenderSheetAtlas : public rendertest::SceneRenderTest {
protected:
    void TearDown() override
    {
        for (int n : held)
            atlas::remove(n);
        rendertest::SceneRenderTest::TearDown();
    }
    int add(eng::Texture2D* t)
    {
        const int n = atlas::add(t);
        if (n > 0)
            held.push_back(n);
        return n;
    }
    // A sprite of the whole sheet, from its own texture or from its page, scaled 6 times at (x, y).
    void show(eng::Texture2D* t, int number, float x, float y)
    {
        const atlas::Place place = atlas::placeOf(number);
        auto* s = new eng::Sprite();
        const eng::Rect whole(0.f, 0.f, float(t->getPixelsWide()), float(t->getPixelsHigh()));
        if (number > 0) {
            ASSERT_NE(nullptr, place.texture);
            ASSERT_TRUE(s->initWithTexture(
                place.texture, eng::Rect(place.origin.x, place.origin.y, whole.size.width, whole.size.height)));
        } else {
            ASSERT_TRUE(s->initWithTexture(t, whole));
        }
        s->setAnchorPoint(eng::Point(0.f, 0.f));
        s->setPosition(eng::Point(x, y));
        s->setScale(6.f);
        scene->addChild(s);
        s->release();
    }
    // The frame of sheets a, b, a again, each overlapping the one before: from their own
    // textures (numbers 0) or from their pages. Returns the draw calls.
    unsigned long long crowd(eng::Texture2D* a, int na, eng::Texture2D* b, int nb, std::vector<uint8_t>& px)
    {
        scene->removeAllChildrenWithCleanup(true);
        show(a, na, 4.f, 4.f);
        show(b, nb, 24.f, 14.f);
        show(a, na, 44.f, 4.f);
        frame();
        const auto before = eng::drawCallCount();
        px = frame();
        return eng::drawCallCount() - before;
    }
    static int largestDifference(const std::vector<uint8_t>& x, const std::vector<uint8_t>& y)
    {
        if (x.size() != y.size())
            return 256;
        int most = 0;
        for (size_t i = 0; i < x.size(); ++i)
            most = std::max(most, std::abs(int(x[i]) - int(y[i])));
        return most;
    }
    std::vector<int> held;
};

}  // namespace

TEST_F(RenderSheetAtlas, SheetsDrawTheirOwnTexelsFromOnePageInOneCall)
{
    eng::Texture2D* a = sheet(6, 5, false);
    eng::Texture2D* b = sheet(5, 7, true);
    const int na = add(a), nb = add(b);
    ASSERT_GT(na, 0);
    ASSERT_GT(nb, 0);
    const atlas::Place pa = atlas::placeOf(na), pb = atlas::placeOf(nb);
    EXPECT_EQ(pa.texture, pb.texture) << "one page";
    EXPECT_NE(pa.origin, pb.origin);

    std::vector<uint8_t> own, paged;
    EXPECT_EQ(3u, crowd(a, 0, b, 0, own)) << "two textures interleaved";
    EXPECT_EQ(1u, crowd(a, na, b, nb, paged)) << "one page";
    // Rounding of the texture coordinates may differ by a step; a texel of the
    // neighbour or of the page's empty part would differ by far more.
    EXPECT_LE(largestDifference(own, paged), 1);

    // After a context loss the page is made again and the sheets copied in anew.
    ASSERT_TRUE(view->recreateContext());
    EXPECT_TRUE(eng::reloadAfterContextLoss({}));
    std::vector<uint8_t> reloaded;
    EXPECT_EQ(1u, crowd(a, na, b, nb, reloaded));
    EXPECT_LE(largestDifference(own, reloaded), 1);
}

// Installing the renderer again on the view it draws into (a director reset) keeps the
// context: its textures and pages stay good, and the sheets keep batching from their page.
// A context made by another view is another matter: what was made before is of a context
// that is not current.
TEST_F(RenderSheetAtlas, SheetsKeepTheirPageWhenTheRendererIsInstalledAgainOnItsContext)
{
    eng::Texture2D* a = sheet(6, 5, false);
    eng::Texture2D* b = sheet(5, 7, true);
    const int na = add(a), nb = add(b);
    ASSERT_GT(na, 0);
    ASSERT_GT(nb, 0);
    std::vector<uint8_t> before, after;
    ASSERT_EQ(1u, crowd(a, na, b, nb, before));

    eng::Director::getInstance()->reset();
    ASSERT_TRUE(eng::GLRenderer::install(view));
    eng::Director::getInstance()->setProjection(eng::Projection::TwoD);
    scene = eng::Scene::create();
    eng::Director::getInstance()->runWithScene(scene);
    eng::Director::getInstance()->mainLoop(0.f);
    EXPECT_TRUE(a->isCurrentGeneration());
    ASSERT_NE(nullptr, atlas::placeOf(na).texture) << "the page is of the context still current";
    EXPECT_EQ(1u, crowd(a, na, b, nb, after));
    EXPECT_EQ(before, after);

    eng::OffscreenGLView other;
    ASSERT_TRUE(other.init(16, 16));
    EXPECT_NE(view->contextSerial(), other.contextSerial());
    EXPECT_FALSE(a->isCurrentGeneration()) << "made in another context";
    EXPECT_EQ(nullptr, atlas::placeOf(na).texture);
    other.end();
    ASSERT_TRUE(view->context().makeCurrent());
}

TEST_F(RenderSheetAtlas, RefusesWhatItCannotHoldAndReusesTheRoomOfASheetGone)
{
    struct Refused {
        const char* what;
        eng::Texture2D* texture;
    };
    auto* rgb = new eng::Texture2D();
    const std::vector<uint8_t> texels(3 * 4 * 4, 200);
    ASSERT_TRUE(rgb->initWithData(texels.data(), eng::PixelFormat::RGB888, 4, 4, eng::Size(4.f, 4.f), false));
    rgb->autorelease();
    const Refused refused[] = {
        {"no texture", nullptr},
        {"another format", rgb},
        {"wider than a sheet may be", sheet(atlas::kMaxSide + 1, 4, false)},
        {"higher than a sheet may be", sheet(4, atlas::kMaxSide + 1, false)},
    };
    for (const Refused& r : refused)
        EXPECT_EQ(0, add(r.texture)) << r.what;
    EXPECT_EQ(nullptr, atlas::placeOf(0).texture);
    EXPECT_EQ(nullptr, atlas::placeOf(1 << 20).texture);

    eng::Texture2D* a = sheet(9, 9, false);
    const int na = add(a);
    ASSERT_GT(na, 0);
    const atlas::Place first = atlas::placeOf(na);
    atlas::remove(na);
    held.clear();
    EXPECT_EQ(nullptr, atlas::placeOf(na).texture) << "gone";
    eng::Texture2D* c = sheet(9, 9, true);
    const int nc = add(c);
    ASSERT_GT(nc, 0);
    const atlas::Place again = atlas::placeOf(nc);
    EXPECT_EQ(first.texture, again.texture);
    EXPECT_EQ(first.origin, again.origin) << "the room of the sheet gone";

    std::vector<uint8_t> own, paged;
    crowd(c, 0, c, 0, own);
    crowd(c, nc, c, nc, paged);
    EXPECT_LE(largestDifference(own, paged), 1) << "the new sheet's texels, not the old one's";
}

// Offered textures (pixels that stay as loaded) take a room at their first look-up without a
// reference, keep it through a context loss, and leave it when their pixels, their filter or
// their life ends: the next sheet of their size takes it.
TEST_F(RenderSheetAtlas, AnOfferedTextureKeepsItsRoomUntilItsPixelsChange)
{
    const std::vector<uint8_t> texels = rendertest::patternRGBA(7, 3);
    auto owned = [&] {
        auto* t = new eng::Texture2D();
        EXPECT_TRUE(t->initWithData(texels.data(), eng::PixelFormat::RGBA8888, 7, 3, eng::Size(7.f, 3.f), false));
        return t;
    };
    struct Change {
        const char* what;
        bool destroys;
        std::function<void(eng::Texture2D*)> apply;
    };
    const Change changes[] = {
        {"pixels drawn over", false,
         [&](eng::Texture2D* t) { EXPECT_TRUE(t->updateRegion(texels.data(), 0, 0, 7, 3)); }},
        {"another filter", false, [](eng::Texture2D* t) { t->setAliasTexParameters(); }},
        {"uploaded anew", false,
         [&](eng::Texture2D* t) {
             EXPECT_TRUE(t->initWithData(texels.data(), eng::PixelFormat::RGBA8888, 7, 3, eng::Size(7.f, 3.f), false));
         }},
        {"destroyed", true, [](eng::Texture2D* t) { t->release(); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        eng::Texture2D* t = owned();
        EXPECT_EQ(nullptr, atlas::placeOf(t).texture) << "not offered";
        atlas::offer(t);
        const atlas::Place place = atlas::placeOf(t);
        ASSERT_NE(nullptr, place.texture);
        EXPECT_EQ(1u, t->getReferenceCount()) << "the atlas holds none";
        EXPECT_EQ(place.origin, atlas::placeOf(t).origin) << "placed once";

        ASSERT_TRUE(view->recreateContext());
        EXPECT_TRUE(eng::reloadAfterContextLoss({}));
        EXPECT_EQ(place.origin, atlas::placeOf(t).origin) << "copied in again after a context loss";

        c.apply(t);
        if (!c.destroys) {
            EXPECT_EQ(nullptr, atlas::placeOf(t).texture) << "drawn from itself now";
        }
        eng::Texture2D* next = owned();
        atlas::offer(next);
        EXPECT_EQ(place.origin, atlas::placeOf(next).origin) << "the room it left";
        next->release();
        if (!c.destroys)
            t->release();
    }
}

// Offered textures that fill the first page of their kind send the next one to a page of
// its own; once the others have been idle for a while, the pages are packed again with the
// textures still drawn, each drawing its own texels from the first page, and the page left
// empty goes. Those that left take a room again at their next look-up; while none is idle,
// nothing moves.
TEST_F(RenderSheetAtlas, APageIsAsHighAsItsSheetsReachAndGrowsWithoutMovingATexel)
{
    eng::Texture2D* a = sheet(200, 150, false);
    const int na = add(a);
    ASSERT_GT(na, 0);
    const atlas::Place first = atlas::placeOf(na);
    ASSERT_NE(nullptr, first.texture);
    EXPECT_EQ(atlas::kFirstPageRows, first.texture->getPixelsHigh()) << "only the rows its sheet needs";
    EXPECT_EQ(atlas::kPageSide, first.texture->getPixelsWide());
    auto drawn = [&](eng::Texture2D* t, int n) {
        scene->removeAllChildrenWithCleanup(true);
        show(t, n, 4.f, 4.f);
        return frame();
    };
    const std::vector<uint8_t> low = drawn(a, na);

    // Sheets side by side until one goes above the first row's: the page's texture grows.
    const unsigned stamp = atlas::layoutStamp();
    std::vector<eng::Texture2D*> more;
    std::vector<int> numbers;
    while (atlas::placeOf(na).texture == first.texture && more.size() < 16) {
        more.push_back(sheet(200, 150, true));
        numbers.push_back(add(more.back()));
        ASSERT_GT(numbers.back(), 0);
    }
    const atlas::Place grown = atlas::placeOf(na);
    ASSERT_NE(first.texture, grown.texture) << "a sheet above the first rows";
    EXPECT_EQ(first.origin, grown.origin) << "the sheets keep their places";
    EXPECT_EQ(2 * atlas::kFirstPageRows, grown.texture->getPixelsHigh());
    EXPECT_EQ(1u, atlas::pageCount()) << "the same page";
    EXPECT_NE(stamp, atlas::layoutStamp()) << "quads kept with the old texture know it changed";

    // A texture coordinate addresses the same texel at both heights: the same pixels.
    EXPECT_EQ(0, largestDifference(low, drawn(a, na)));
    // Every sheet draws its own texels from the grown page, the one above the first rows too.
    for (size_t i : {size_t(0), more.size() - 1})
        EXPECT_LE(largestDifference(drawn(more[i], 0), drawn(more[i], numbers[i])), 1) << "sheet " << i;
}

TEST_F(RenderSheetAtlas, PagesPackedAgainWithoutTheTexturesLongIdle)
{
    const std::vector<uint8_t> texels = rendertest::patternRGBA(atlas::kMaxSide, atlas::kMaxSide);
    std::vector<eng::Texture2D*> textures;
    auto offered = [&] {
        eng::Texture2D* t = rendertest::rawTexture(texels, atlas::kMaxSide, atlas::kMaxSide, false);
        t->retain();
        t->setAntiAliasTexParameters();
        atlas::offer(t);
        textures.push_back(t);
        return t;
    };
    // Sheets of the largest size until one finds no room on the page of the first.
    std::vector<eng::Texture2D*> filling{offered()};
    ASSERT_NE(nullptr, atlas::placeOf(filling[0]).texture);
    const unsigned firstPages = atlas::pageCount();
    eng::Texture2D* late = nullptr;
    while (!late && filling.size() < 8) {
        eng::Texture2D* t = offered();
        ASSERT_NE(nullptr, atlas::placeOf(t).texture);
        if (atlas::pageCount() == firstPages)  // the first page took it (its texture may have grown)
            filling.push_back(t);
        else
            late = t;
    }
    ASSERT_NE(nullptr, late) << "a page holds " << filling.size() << " sheets of the largest size";
    ASSERT_GE(filling.size(), 2u);
    const unsigned pages = atlas::pageCount();

    // The rest idle; `kept` and `late` looked up every frame.
    eng::Texture2D* kept = filling.back();
    for (unsigned long i = 0; i < atlas::kIdleFrames; ++i) {
        atlas::newFrame();
        atlas::placeOf(kept);
        atlas::placeOf(late);
    }
    const atlas::Place keptPacked = atlas::placeOf(kept), latePacked = atlas::placeOf(late);
    ASSERT_NE(nullptr, latePacked.texture);
    EXPECT_EQ(keptPacked.texture, latePacked.texture) << "one page";
    EXPECT_NE(keptPacked.origin, latePacked.origin);
    EXPECT_EQ(pages - 1, atlas::pageCount()) << "the late one's page let go";

    // Both draw their own texels from where they are now.
    for (eng::Texture2D* t : {kept, late}) {
        const atlas::Place place = atlas::placeOf(t);
        auto sample = [&](eng::Texture2D* from, float x, float y) {
            scene->removeAllChildrenWithCleanup(true);
            auto* s = new eng::Sprite();
            EXPECT_TRUE(s->initWithTexture(from, eng::Rect(x, y, 12.f, 10.f)));
            s->setAnchorPoint(eng::Point(0.f, 0.f));
            s->setScale(6.f);
            scene->addChild(s);
            s->release();
            return frame();
        };
        const std::vector<uint8_t> own = sample(t, 500.f, 500.f);
        const std::vector<uint8_t> paged = sample(place.texture, place.origin.x + 500.f, place.origin.y + 500.f);
        EXPECT_LE(largestDifference(own, paged), 1);
    }

    // Those that left come back, one of them on another page again; all just looked up, so
    // the next frame moves none.
    std::vector<atlas::Place> back;
    for (eng::Texture2D* t : filling) {
        back.push_back(atlas::placeOf(t));
        EXPECT_NE(nullptr, back.back().texture);
    }
    atlas::newFrame();
    for (size_t i = 0; i < filling.size(); ++i) {
        EXPECT_EQ(back[i].texture, atlas::placeOf(filling[i]).texture);
        EXPECT_EQ(back[i].origin, atlas::placeOf(filling[i]).origin);
    }
    for (eng::Texture2D* t : textures)
        t->release();
}
