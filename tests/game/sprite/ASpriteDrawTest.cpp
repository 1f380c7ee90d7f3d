// Sprites loaded in two halves (data on the resource worker, texture pages
// through the texture cache) and painted into a real GL ES 2 frame.
#include <gtest/gtest.h>

#include <functional>

#include "common/sprite/ASprite.h"
#include "common/util/CCMemoryMonitor.h"
#include "engine/Director.h"
#include "engine/EngineTestSupport.h"
#include "engine/FileUtils.h"
#include "engine/QuadBatch.h"
#include "engine/RenderTestSupport.h"
#include "engine/ResourceLoader.h"
#include "engine/SheetAtlas.h"
#include "engine/Texture2D.h"
#include "game/SpriteTestSupport.h"

namespace {

using rendertest::Pixel;

// A node that draws whatever the test puts in paint. The function runs during the scene's own
// drawing, with the node's position applied, and it stays in place for later frames until the test
// replaces it.
class Painter : public eng::Node {
public:
    std::function<void()> paint;
    void draw() override
    {
        if (paint)
            paint();
    }
};

// The tests share one path: load() starts a sprite, settle() lets its data and textures arrive, a
// function in painter->paint paints it, and frame() draws the scene and returns the pixels.
// Without settle() a sprite is still unloaded.
class SpriteDraw : public rendertest::SceneRenderTest {
protected:
    void SetUp() override
    {
        SceneRenderTest::SetUp();
        eng::FileUtils::getInstance()->setSearchPaths({std::string(QV_FIXTURE_DIR) + "/game_sprites/"});
        // 100 counts as enough memory for textures to load; the shortage test lowers it to 10. The
        // monitor is shared, so TearDown sets it back.
        CCMemoryMonitor::sharedMemoryMonitor()->setAvailableMemory(100);
        painter = new Painter();
        painter->init();
        scene->addChild(painter);
        // The scene holds the painter from here on, so the pointer kept in the fixture is good
        // only while the scene keeps the node.
        painter->release();
    }
    void TearDown() override
    {
        // Loads still under way are brought in while their sprites are held by the fixture. The
        // second settle comes after the releases and before the base class takes the scene down.
        settle();
        for (ASprite* s : sprites)
            s->release();
        sprites.clear();
        settle();
        CCMemoryMonitor::sharedMemoryMonitor()->setAvailableMemory(0);
        SceneRenderTest::TearDown();
    }
    static void settle() { spritetest::settle(); }
    // Starts a load and returns at once; the caller settles before relying on the data or
    // textures. With force true the textures are asked for even when memory is short. The fixture
    // keeps the reference from new and gives it up in TearDown.
    ASprite* load(const char* path, bool force)
    {
        auto* sprite = new ASprite();
        EXPECT_TRUE(sprite->Load(path, 0, force, SpriteInfo{}));
        sprites.push_back(sprite);
        return sprite;
    }
    // A pixel counts as lit when it has any colour at all, so this works only against a black
    // background. Alpha is ignored.
    bool lit(const std::vector<uint8_t>& px, int x, int y) const
    {
        const Pixel p = at(px, x, y);
        return p.r + p.g + p.b > 0;
    }

    Painter* painter = nullptr;
    std::vector<ASprite*> sprites;
};

}  // namespace

TEST_F(SpriteDraw, PagesLoadInTwoHalvesAndAStraddlingModuleMeetsWithoutAGap)
{
    // The capture has to exist before the load, because the missing page is reported while Load
    // runs.
    enginetest::ConsoleCapture console;
    ASprite* sprite = load("Sprite/test/paged", true);
    // Pages are looked for in number order until one is missing. Here 0 and 1 are found and 2 ends
    // the search, so a second line would mean that it went on past the gap.
    int missing = 0;
    for (const std::string& line : console.lines)
        missing += line.find("File not found: Sprite/test/paged_") != std::string::npos;
    EXPECT_EQ(1, missing) << "one line, naming the first missing page";
    EXPECT_TRUE(console.contains("File not found: Sprite/test/paged_2.pvr.ccz"));
    EXPECT_FALSE(sprite->IsDataLoaded()) << "the data arrives on the main thread later";
    settle();
    ASSERT_TRUE(sprite->IsDataLoaded());
    ASSERT_TRUE(sprite->IsTextureLoaded());
    EXPECT_EQ(2, sprite->GetPageCount());
    EXPECT_EQ(16, sprite->GetPageSize());

    // quadsDrawn is a running total, so the tests take its difference around their own painting.
    unsigned long long before = 0, after = 0;
    painter->paint = [&] {
        before = ASprite::quadsDrawn();
        sprite->PaintAFrame(0, 0, 20.f, 20.f, 0, 0, 0, 255, false);
        after = ASprite::quadsDrawn();
    };
    const auto px = frame();
    EXPECT_EQ(2u, after - before) << "a module across the page boundary is two quads";
    // The module is painted at y = 20 and is 16 high, with 8 rows from each page. Rows 20 to 35
    // must all be lit, the seam between 27 and 28 included. Rows count upwards, so page 1's blue
    // half has the smaller numbers.
    for (int y = 20; y < 36; ++y)
        EXPECT_TRUE(lit(px, 24, y)) << "no gap at row " << y;
    EXPECT_FALSE(lit(px, 24, 37));
    EXPECT_GT(at(px, 24, 22).b, 200) << "the lower part comes from page 1 (blue)";
    EXPECT_GT(at(px, 24, 33).r, 200) << "the upper part from page 0 (red)";
}

TEST_F(SpriteDraw, ASingleTextureMirrorsAndSkipsMarkersAndEmptyModules)
{
    enginetest::ConsoleCapture console;
    ASprite* sprite = load("Sprite/test/single", true);
    // With no page 0 the sprite falls back to one texture for the whole sheet, which
    // HasSingleTexture confirms after the load.
    EXPECT_TRUE(console.contains("File not found: Sprite/test/single_0.pvr.ccz"));
    settle();
    ASSERT_TRUE(sprite->IsTextureLoaded());
    EXPECT_TRUE(sprite->HasSingleTexture());

    unsigned long long quads = 0;
    painter->paint = [&] {
        const auto start = ASprite::quadsDrawn();
        sprite->PaintAFrame(0, 0, 60.f, 20.f, 1, 0, 0, 255, false);  // mirrored
        sprite->PaintAFrame(0, 0, 60.f, 60.f, 0, 0, 0, 255, false);
        sprite->PaintAFrame(1, 0, 60.f, 90.f, 0, 0, 0, 255, false);   // with a marker
        sprite->PaintAFrame(2, 0, 60.f, 100.f, 0, 0, 0, 255, false);  // zero width
        quads = ASprite::quadsDrawn() - start;
    };
    const auto px = frame();
    // The mirrored and the plain painting give one quad each, the frame with the marker gives one
    // for its other module, and the zero-width frame gives none: 1 + 1 + 1 + 0 = 3.
    EXPECT_EQ(3u, quads) << "neither the marker nor the empty module is drawn";
    // Mirrored, the module at x offset 10 and 20 wide spans x - 30 to x - 10.
    EXPECT_FALSE(lit(px, 29, 25));
    // Painted at x = 60, the mirrored module covers 30 to 50 and the plain one 70 to 90. The
    // samples lie just inside and outside these edges.
    EXPECT_TRUE(lit(px, 31, 25));
    EXPECT_TRUE(lit(px, 48, 25));
    EXPECT_FALSE(lit(px, 51, 25));
    EXPECT_TRUE(lit(px, 71, 65)) << "unmirrored it spans x + 10 to x + 30";
    EXPECT_FALSE(lit(px, 68, 65));
    EXPECT_GT(at(px, 40, 25).g, 200);
}

TEST_F(SpriteDraw, SpritesOfDifferentSheetsPaintedInTurnOverEachOtherTakeOneCall)
{
    ASprite* paged = load("Sprite/test/paged", true);
    ASprite* single = load("Sprite/test/single", true);
    settle();
    ASSERT_TRUE(paged->IsTextureLoaded());
    ASSERT_TRUE(single->IsTextureLoaded());
    // The paged sprite's module spans x to x + 16, the single one's x + 10 to x + 30:
    // each overlaps the one painted before it.
    painter->paint = [&] {
        paged->PaintAFrame(0, 0, 20.f, 20.f, 0, 0, 0, 255, false);
        single->PaintAFrame(0, 0, 15.f, 20.f, 0, 0, 0, 255, false);
        paged->PaintAFrame(0, 0, 40.f, 20.f, 0, 0, 0, 255, false);
    };
    // This first frame is left out of the count, which is taken over a frame whose sprites have
    // all been painted before.
    frame();
    const auto before = eng::drawCallCount();
    const auto px = frame();
    EXPECT_EQ(1u, eng::drawCallCount() - before) << "the three sheets lie on one page";
    EXPECT_GT(at(px, 22, 22).b, 200) << "the first paged sprite alone";
    EXPECT_GT(at(px, 30, 25).g, 200) << "the single sprite over the first";
    EXPECT_GT(at(px, 42, 22).b, 200) << "the second paged sprite over the single one";
    EXPECT_GT(at(px, 42, 33).r, 200);
    // The single sprite covers x 25 to 45, so it reaches under this pixel. Little green here shows
    // that sharing one call keeps the painting order.
    EXPECT_LT(at(px, 42, 25).g, 100);
}

TEST_F(SpriteDraw, PaintsNothingBeforeBothHalvesAndOutsideItsClip)
{
    // The worker is held by a command ahead of the sprite's, so neither half can
    // arrive before the first frame, however quickly the worker would run.
    spritetest::LoaderGate gate;
    ASprite* sprite = load("Sprite/test/single", true);
    unsigned long long quads = 0;
    painter->paint = [&] {
        const auto start = ASprite::quadsDrawn();
        sprite->PaintAFrame(0, 0, 20.f, 20.f, 0, 0, 0, 255, false);
        quads = ASprite::quadsDrawn() - start;
    };
    frame();
    EXPECT_EQ(0u, quads) << "painting before the halves have arrived draws nothing";
    gate.open();
    // Settling comes after the gate opens, since a held worker can deliver neither half.
    settle();
    sprite->SetClip(eng::Rect(0.f, 0.f, 40.f, 120.f));
    const auto px = frame();
    // The module covers x 30 to 50 and the clip ends at 40. The quad is still counted whole; the
    // scissor cuts its pixels, not its geometry.
    EXPECT_EQ(1u, quads);
    EXPECT_TRUE(lit(px, 35, 25));
    EXPECT_FALSE(lit(px, 45, 25)) << "scissored to the clip rectangle";
    sprite->ResetClip();
    EXPECT_TRUE(lit(frame(), 45, 25));
}

TEST_F(SpriteDraw, TexturesWaitWhileMemoryIsShortAndComeBackAfterARelease)
{
    CCMemoryMonitor::sharedMemoryMonitor()->setAvailableMemory(10);
    ASprite* sprite = load("Sprite/test/paged", false);
    EXPECT_TRUE(sprite->IsTextureDelayLoad()) << "no page is asked for in a memory emergency";
    settle();
    EXPECT_TRUE(sprite->IsDataLoaded()) << "the data loads anyway";
    EXPECT_FALSE(sprite->IsTextureLoaded());
    // The waiting time adds up over ticks: 1.5 + 1 = 2.5 seconds passes the 2 second mark, so a
    // retry falls due here and is turned down for lack of memory.
    sprite->tick(1.5f);
    sprite->tick(1.f);
    settle();
    EXPECT_FALSE(sprite->IsTextureLoaded()) << "the retry waits while memory stays short";

    CCMemoryMonitor::sharedMemoryMonitor()->setAvailableMemory(100);
    // The retry that was turned down started the wait afresh, so 1 second is too early although
    // memory is back. The next tick brings it to 2.5 and asks for the pages, which arrive only
    // with settle().
    sprite->tick(1.f);
    EXPECT_TRUE(sprite->IsTextureDelayLoad()) << "only every 2 seconds";
    sprite->tick(1.5f);
    EXPECT_FALSE(sprite->IsTextureDelayLoad());
    settle();
    EXPECT_TRUE(sprite->IsTextureLoaded());

    sprite->ReleaseTextureToDelayLoad();
    EXPECT_FALSE(sprite->IsTextureLoaded());
    EXPECT_TRUE(sprite->IsTextureDelayLoad());
    // The page entry outlives its texture, so code that reads GetPage has to expect a null texture
    // in this state.
    EXPECT_EQ(nullptr, sprite->GetPage(0)->texture);
    EXPECT_TRUE(sprite->IsDataLoaded()) << "the data stays";
    CCMemoryMonitor::sharedMemoryMonitor()->setAvailableMemory(10);
    sprite->ForceLoadTexture();
    settle();
    EXPECT_TRUE(sprite->IsTextureLoaded()) << "a forced load ignores the memory state";
}

TEST_F(SpriteDraw, AFramePaintedAgainShowsWhatItsArgumentsAndTexturesGiveNow)
{
    ASprite* sprite = load("Sprite/test/paged", true);
    settle();
    ASSERT_TRUE(sprite->IsTextureLoaded());
    // Painted at (20, 20): animation 0 is the cross (red over blue, x to x + 8, y to
    // y + 16), animation 1 the red top alone (y to y + 8); mirrored, each spans x - 8 to x.
    struct Step {
        const char* what;
        int anim, flags;
        bool dark;
        float nodeX;
        int litX, litY;
        int darkX, darkY;  // a pixel left unlit
        bool blue;         // the lit pixel is blue, not red
    };
    // A painted frame may be kept and drawn again, so each step after the repeat changes the
    // animation, the mirroring or the node's position and would expose a stale picture. Pixel (24,
    // 22), for instance, is blue in the cross but red for animation 1, and a node moved by 30
    // shifts the lit pixel from 24 to 54.
    const Step steps[] = {
        {"the cross", 0, 0, false, 0.f, 24, 22, 24, 38, true},
        {"the same again", 0, 0, false, 0.f, 24, 33, 24, 38, false},
        {"another frame in the same place", 1, 0, false, 0.f, 24, 22, 24, 33, false},
        {"the first frame mirrored", 0, 1, false, 0.f, 16, 22, 24, 22, true},
        {"the node moved", 0, 0, false, 30.f, 54, 22, 24, 22, true},
        {"the cross again where it was", 0, 0, false, 0.f, 24, 22, 54, 22, true},
    };
    for (const Step& step : steps) {
        unsigned long long quads = 0;
        painter->setPosition(step.nodeX, 0.f);
        painter->paint = [&] {
            const auto start = ASprite::quadsDrawn();
            sprite->PaintAFrame(step.anim, 0, 20.f, 20.f, step.flags, 0, 0, 255, step.dark);
            quads = ASprite::quadsDrawn() - start;
        };
        const auto px = frame();
        // The cross takes one quad from each of its two pages, the red top alone just one.
        EXPECT_EQ(step.anim == 0 ? 2u : 1u, quads) << step.what;
        EXPECT_TRUE(lit(px, step.litX, step.litY)) << step.what;
        EXPECT_GT(step.blue ? at(px, step.litX, step.litY).b : at(px, step.litX, step.litY).r, 200) << step.what;
        EXPECT_FALSE(lit(px, step.darkX, step.darkY)) << step.what;
    }
    painter->setPosition(0.f, 0.f);

    painter->paint = [&] { sprite->PaintAFrame(0, 0, 20.f, 20.f, 0, 0, 0, 255, true); };
    EXPECT_LT(at(frame(), 24, 22).b, 100) << "painted dark";
    painter->paint = [&] { sprite->PaintAFrame(0, 0, 20.f, 20.f, 0, 0, 0, 255, false); };
    EXPECT_GT(at(frame(), 24, 22).b, 200) << "and plain again";

    sprite->ReleaseTextureToDelayLoad();
    // The function set above is still painting; without textures it leaves the pixel dark. After
    // the forced load the same function draws again.
    EXPECT_FALSE(lit(frame(), 24, 22)) << "nothing once the textures are given up";
    sprite->ForceLoadTexture();
    settle();
    ASSERT_TRUE(sprite->IsTextureLoaded());
    EXPECT_GT(at(frame(), 24, 22).b, 200) << "drawn again from the textures loaded anew";
}

TEST_F(SpriteDraw, AFrameKeptBeforeItsSharedPageGrewDrawsFromTheGrownPage)
{
    ASprite* sprite = load("Sprite/test/paged", true);
    settle();
    ASSERT_TRUE(sprite->IsTextureLoaded());
    // The sheet number stays the same while the shared page behind it may be replaced, so placeOf
    // is asked again on each pass below. The old page pointer is only compared, never read
    // through.
    const TextureWrap* wrap = sprite->GetPage(0);
    ASSERT_TRUE(wrap && wrap->texture && wrap->atlasSheet > 0) << "the sheet is on a shared page";
    const eng::Texture2D* page = eng::sheetatlas::placeOf(wrap->atlasSheet).texture;
    painter->paint = [&] { sprite->PaintAFrame(0, 0, 20.f, 20.f, 0, 0, 0, 255, false); };
    frame();
    ASSERT_GT(at(frame(), 24, 22).b, 200) << "the cross, kept from its second painting";

    // Sheets of its kind until its page is made higher (other pages of the kind fill first).
    const std::vector<uint8_t> texels = rendertest::patternRGBA(400, 200);
    std::vector<int> added;
    // New sheets share a page with the sprite's only if they match it in premultiplied alpha and
    // in filtering, so both are copied from its texture. The limit of 400 ends the loop if the
    // page never grows.
    while (eng::sheetatlas::placeOf(wrap->atlasSheet).texture == page && added.size() < 400) {
        eng::Texture2D* t = rendertest::rawTexture(texels, 400, 200, wrap->texture->hasPremultipliedAlpha());
        if (wrap->texture->isAntiAlias())
            t->setAntiAliasTexParameters();
        else
            t->setAliasTexParameters();
        added.push_back(eng::sheetatlas::add(t));
        ASSERT_GT(added.back(), 0);
    }
    ASSERT_NE(page, eng::sheetatlas::placeOf(wrap->atlasSheet).texture) << "the page grew";
    // A frame passes before the pixel is read, so a kept frame still bound to the old texture
    // could not go on showing the right picture.
    frame();  // the old texture goes
    EXPECT_GT(at(frame(), 24, 22).b, 200) << "the kept frame draws from the page as it is now";
    // The extra sheets are taken out again, so they don't fill the shared pages for later tests.
    for (int n : added)
        eng::sheetatlas::remove(n);
}

TEST_F(SpriteDraw, LoadFailsWithoutTheDataFileOrAnyTexture)
{
    // The fixture's load() expects success, so this sprite is made and released by hand. Load
    // gives its answer at once here, and the empty queue shows that it stopped before handing the
    // worker anything.
    auto* none = new ASprite();
    EXPECT_FALSE(none->Load("Sprite/test/nothing", 0, true, SpriteInfo{}));
    EXPECT_EQ(0u, eng::ResourceLoader::getInstance()->pendingCount()) << "nothing is posted without a data file";
    none->release();
}
