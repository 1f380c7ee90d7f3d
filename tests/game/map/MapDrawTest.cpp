// The map node in a real GL ES 2 frame: picture tiles streamed around a
// moving camera (seen through the texture cache), minimap placeholders,
// and the sample world with the hero standing on it.
#include <gtest/gtest.h>

#include <filesystem>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "common/tables/TableReader.h"
#include "common/util/CCMemoryMonitor.h"
#include "engine/Director.h"
#include "engine/GLRenderer.h"
#include "engine/LabelBMFont.h"
#include "engine/OffscreenGLView.h"
#include "engine/QuadBatch.h"
#include "engine/RenderTestSupport.h"
#include "engine/ResourceLoader.h"
#include "engine/TextureCache.h"
#include "engine/TexturePage.h"
#include "game/SpriteTestSupport.h"
#include "game/WorldDrawSupport.h"
#include "game/actor/CNpc.h"
#include "game/map/MapCfg.h"
#include "game/sprite/AspriteManager.h"
#include "protocol/pk_player_world.h"

namespace {

using rendertest::Pixel;

// Gives the key a tile's picture would have in the texture cache, column before row, so (2, 1)
// becomes "Map/town/2_1.wen". inPage looks it up to prove that the cache does not hold the picture
// as well.
std::string tilePath(int i, int j) { return "Map/town/" + std::to_string(i) + "_" + std::to_string(j) + ".wen"; }

// The town of the sample world on a map node of its own.
class TileStreaming : public rendertest::SceneRenderTest {
protected:
    eng::Size frameSize() const override { return eng::Size(800.f, 480.f); }
    void SetUp() override
    {
        SceneRenderTest::SetUp();
        eng::FileUtils::getInstance()->setSearchPaths({std::string(QV_RUN_RESOURCES) + "/"});
        map = new Map();
        map->init();
        scene->addChild(map);
        map->release();
        town = MapSettingCfg::instance()->getMapSettingCfgData(1);
        ASSERT_NE(nullptr, town);
        map->initialize(town);
        ASSERT_NE(nullptr, map->getMapData());
    }
    void TearDown() override
    {
        // The map is emptied while the scene still stands, since the base TearDown comes last. The
        // first test has already uninitialised the map, so a second call on an empty map must be
        // harmless.
        map->unInitialize();
        spritetest::settle();
        ImageCenter::instance().UnInitialize();
        forgetLoadedCfgs();
        SceneRenderTest::TearDown();
    }
    // The camera stands at `at`; the tiles follow.
    void look(float x, float y)
    {
        // updateDynamicLoad chooses the tiles from the camera's position, so the camera has to
        // move first; settle then lets the requested pictures arrive before the caller checks
        // them.
        map->GetCamera()->setCurPos(eng::Point(x, y));
        map->updateDynamicLoad();
        spritetest::settle();
    }
    std::vector<std::pair<int, int>> resident() const
    {
        // Collects row by row, so an expected list has to be written in that order to compare
        // equal. Row 0 is the top one, and the loop bounds are the sample town's 5 x 3 tiles.
        std::vector<std::pair<int, int>> out;
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 5; ++i)
                if (map->getTile(i, j))
                    out.emplace_back(i, j);
        }
        return out;
    }
    Map* map = nullptr;
    const MapSettingData* town = nullptr;
};

using Tiles = std::vector<std::pair<int, int>>;

}  // namespace

TEST_F(TileStreaming, TilesAroundTheCameraLoadIntoOnePageAndTheRestAreReleased)
{
    ASSERT_EQ(5, map->getMapData()->widthInTile);
    ASSERT_EQ(3, map->getMapData()->heightInTile);
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    look(0.f, 0.f);
    const eng::TexturePage* page = map->getTilePage();
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(15u, page->slotCount()) << "as many slots as tiles the window holds";
    // 800 x 480 at (0, 0): columns 0-4, rows 1-3 from the top (row 3 does not exist).
    EXPECT_EQ((Tiles{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}), resident());
    auto inPage = [&](int i, int j) {
        const MapTile* tile = map->getTile(i, j);
        return tile->isLoaded() && tile->getPageSlot() >= 0 && !cache->textureForKey(tilePath(i, j));
    };
    for (const auto& [i, j] : resident())
        EXPECT_TRUE(inPage(i, j)) << i << "_" << j << ": in the page, not in the cache";
    EXPECT_EQ(resident().size(), page->usedCount());
    map->setPosition(eng::Point(0.f, 0.f));
    frame();
    // The counter runs on from frame to frame, so one frame's calls are the difference of two
    // readings. The frame drawn before the first reading keeps first-time work out of the measure.
    const auto calls = eng::drawCallCount();
    frame();
    EXPECT_EQ(1u, eng::drawCallCount() - calls) << "the ten tiles in one call";

    // The four right-hand tiles of row 1 stay from the last look, (0, 1) and the whole of row 2
    // leave, and four tiles of row 0 arrive, so one move covers keeping, freeing and loading.
    look(479.f, 287.f);
    EXPECT_EQ((Tiles{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}), resident());
    for (const auto& [i, j] : resident())
        EXPECT_TRUE(inPage(i, j)) << i << "_" << j;
    EXPECT_EQ(resident().size(), page->usedCount()) << "the tiles gone freed their slots";

    // Releasing memory takes the pictures and their slots but leaves the tiles resident, so
    // getTile still answers in the loop; unInitialize further down removes the tiles themselves.
    map->doReleaseMemory();
    for (const auto& [i, j] : resident()) {
        EXPECT_FALSE(map->getTile(i, j)->isLoaded()) << "back on the placeholder";
        EXPECT_EQ(-1, map->getTile(i, j)->getPageSlot());
    }
    EXPECT_EQ(0u, page->usedCount());
    map->unInitialize();
    EXPECT_TRUE(resident().empty());
    ImageResource* minimap = ImageCenter::instance().findResource("townMini");
    ASSERT_NE(nullptr, minimap);
    EXPECT_EQ(kResourceUnloaded, minimap->GetResourceState()) << "the minimap's picture goes with the map";
}

TEST_F(TileStreaming, ATileWithoutItsPictureShowsItsPartOfTheMinimap)
{
    ASSERT_NE(nullptr, map->getMinimapBatch()) << "the sample town has a minimap";
    // The gate has to stand before updateDynamicLoad asks for the pictures. Otherwise they could
    // arrive ahead of the first frame, which would then show no placeholder.
    spritetest::LoaderGate gate;
    map->GetCamera()->setCurPos(eng::Point(0.f, 0.f));
    map->updateDynamicLoad();  // requested, held behind the gate
    map->setPosition(eng::Point(0.f, 0.f));
    const auto before = frame();
    // (0, 2) is the bottom-left tile, the one under the sampled pixels. Had it loaded already,
    // both frames would show the same picture.
    ASSERT_FALSE(map->getTile(0, 2)->isLoaded());
    gate.open();
    spritetest::settle();
    const auto after = frame();
    // Both show grass at the bottom-left, the placeholder blurred from the minimap.
    const Pixel a = at(before, 40, 40), b = at(after, 40, 40);
    EXPECT_GT(a.g, a.r);
    EXPECT_GT(b.g, b.r);
    EXPECT_GT(a.a, 200);
    int differ = 0;
    // Compares 37 pixels of one line, x = 0, 7 and so on to 252. Each difference in green counts
    // as one, so more than 5 of the 37 must change.
    for (int x = 0; x < 256; x += 7)
        differ += at(before, x, 100).g != at(after, x, 100).g;
    EXPECT_GT(differ, 5) << "the arrived picture replaced the placeholder";
}

namespace {

// The root scene drawn into a real GL frame, entered into the sample world.
class WorldScreenshot : public worldtest::DrawnWorldFixture {};

// The bounds of the two colours overlap: (80, 60, 150) passes both tests. What tells the hero from
// the elder is therefore also the box that is counted, not the colour alone.
bool shirtBlue(const Pixel& p) { return p.b > 140 && p.r < 90 && p.g < 130; }
bool robePurple(const Pixel& p) { return p.r > 70 && p.b > 110 && p.g < 80; }

}  // namespace

TEST_F(WorldScreenshot, TheHeroStandsOnTheTownWithTheElder)
{
    CHero* hero = enterAsHero(8, 0, 0);
    ASSERT_NE(nullptr, hero);
    changeMap(1, 560, 400);
    pk::LookInfoNpcList npcs;
    npcs.npcs.push_back(pk::LookInfoNpc{700, 720, 380, 1, 0, 0});
    pk::OnLookInfoNpcList(&npcs);

    // Frames until the hero's layers, the elder and the tiles have arrived.
    for (int i = 0; i < 300; ++i) {
        // A frame may ask for more pictures, so each pass drains the loader, draws, and only then
        // looks at what is pending. After 300 passes the loop gives up and the asserts below
        // report missing layers.
        eng::ResourceLoader::getInstance()->waitUntilIdle();
        frame();
        const ASprite* body = hero->GetAnimation()->GetSprite(AnimPart_Body);
        const ASprite* weapon = hero->GetAnimation()->GetSprite(AnimPart_Weapon);
        if (body && weapon && body->IsTextureLoaded() && weapon->IsTextureLoaded() &&
            eng::ResourceLoader::getInstance()->pendingCount() == 0)
            break;
    }
    ASSERT_TRUE(hero->GetAnimation()->isLayered()) << "body and weapon layers";
    ASSERT_TRUE(hero->GetAnimation()->GetSprite(AnimPart_Body)->IsTextureLoaded());
    frame();
    const std::vector<uint8_t> px = view.readPixels();
    const std::filesystem::path out = std::filesystem::path(QV_BINARY_DIR) / "test-output" / "world.png";
    std::filesystem::create_directories(out.parent_path());
    ASSERT_TRUE(view.saveScreenshot(out.string())) << out;

    // The camera's dead zone put the hero at (460, 285) of the window.
    const eng::Point camera = map()->GetCamera()->getCurPos();
    EXPECT_EQ(eng::Point(100.f, 115.f), camera);
    auto pixel = [&](int x, int y) { return rendertest::pixelAt(px, 800, 480, x, y); };
    // The box is half open, with x1 and y1 left out: (448, 285) to (472, 320) is 24 x 35 = 840
    // pixels.
    auto count = [&](int x0, int y0, int x1, int y1, bool (*test)(const Pixel&)) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += test(pixel(x, y));
        return n;
    };
    EXPECT_GT(count(448, 285, 472, 320, shirtBlue), 40) << "the hero's shirt above its feet";
    EXPECT_EQ(0, count(300, 285, 340, 320, shirtBlue)) << "and nowhere beside it";
    // The elder was placed at (720, 380). Less the camera's (100, 115) that is (620, 265) in the
    // window, the middle of this box's bottom edge.
    EXPECT_GT(count(608, 265, 632, 290, robePurple), 40) << "the elder's robe";
    const Pixel grass = pixel(150, 350);
    EXPECT_GT(grass.g, grass.r + 30) << "grass where the map is open: " << grass;
    // Above the chat's small pane, which covers the wall lower down.
    const Pixel wall = pixel(int(20 * 32 + 16 - camera.x), 330);
    // The sample's x is 20 * 32 + 16 = 656 on the map, the middle of cell 20, and 556 in the
    // window. Grey is taken as red and green less than 40 apart.
    EXPECT_LT(std::abs(int(wall.r) - int(wall.g)), 40) << "grey stone of the wall: " << wall;
    EXPECT_LT(wall.g, 170);
}
