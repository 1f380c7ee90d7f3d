// A combat drawn into real GL frames on the sample world's town: the hero
// hits a monster, the damage number floats over it with the hit effect
// around it, and a projectile flies across the screen and lands its hit.
// The frames are kept under build/test-output/.
#include <gtest/gtest.h>

#include <filesystem>

#include "BaseModule/Combat/FlySkillEffect.h"
#include "BaseModule/CombatTestSupport.h"
#include "BaseModule/ImageCenter/ImageCenter.h"
#include "common/util/CCMemoryMonitor.h"
#include "engine/GLRenderer.h"
#include "engine/LabelBMFont.h"
#include "engine/OffscreenGLView.h"
#include "engine/RenderTestSupport.h"
#include "engine/ResourceLoader.h"
#include "engine/TextureCache.h"
#include "game/SpriteTestSupport.h"
#include "game/WorldDrawSupport.h"
#include "game/sprite/AspriteManager.h"
#include "protocol/pk_player_world.h"

using namespace combattest;
using rendertest::Pixel;

namespace {

class CombatDraw : public CombatWorld {
protected:
    // Runs the world fixture's SetUp directly, skipping CombatWorld's, so resource paths, tables,
    // hero and map are set up again here. The view is initialised and shared before the renderer
    // is installed on it, and the tables are loaded before the hero and the map are created.
    void SetUp() override
    {
        // A drawing world in place of CombatWorld's.
        worldtest::WorldFixture::SetUp();  // NOLINT(bugprone-parent-virtual-call)
        eng::AudioEngine::getInstance()->reset();
        ASSERT_TRUE(glview.init(800, 480));
        glview.setDesignResolutionSize(800.f, 480.f, eng::ResolutionPolicy::ShowAll);
        eng::GLView::setShared(&glview);
        ASSERT_TRUE(eng::GLRenderer::install(&glview));
        // Widens the view by 256 units on each side: x runs from -256 to 1056 and y from -256 to
        // 736 around the 800 x 480 window.
        Map::m_cunRectInWindow = eng::Rect(-256.f, -256.f, 800.f + 512.f, 480.f + 512.f);
        useRoot(QV_RUN_RESOURCES);
        eng::FileUtils::getInstance()->setSearchPaths({tablesDir(), std::string(QV_RUN_RESOURCES) + "/"});
        CCMemoryMonitor::sharedMemoryMonitor()->setAvailableMemory(100);
        loadTables();
        pk::PlayerBaseInfo base{};
        base.playerId = 8;
        base.name = "Hero";
        base.level = 10;
        base.life = base.maxLife = 100;
        pk::OnPlayerBaseInfo(&base);
        hero = actors()->GetHero();
        ASSERT_NE(nullptr, hero);
        // Puts the hero at x 420. A monster at 500 is then 80 units away, and one at 720 leaves
        // 300 units of flight for a projectile.
        changeMap(1, 420, 400);
        hero->setCombatIDBegin(700);
    }
    // CombatWorld's TearDown is skipped just as its SetUp was. The combat state is reset while
    // actors and drawing still exist, then drawing ends, then the world goes.
    void TearDown() override
    {
        resetCombat();
        worldtest::endDrawing();
        worldtest::WorldFixture::TearDown();  // NOLINT(bugprone-parent-virtual-call)
    }
    // The body data is tested first, so the sprite is asked for its texture only once that data is
    // there.
    bool loaded(Actor* a) { return a->hasBodyData() && a->GetSprite()->IsTextureLoaded(); }
    // Saves the current frame under the given name and returns its pixels. A failed save is
    // reported without ending the test, so the pixel checks still run.
    std::vector<uint8_t> shot(const char* name)
    {
        const std::filesystem::path out = std::filesystem::path(QV_BINARY_DIR) / "test-output" / name;
        std::filesystem::create_directories(out.parent_path());
        EXPECT_TRUE(glview.saveScreenshot(out.string())) << out;
        return glview.readPixels();
    }
    // Counts the matching pixels in a square of side 2 x half around the centre, with the upper
    // bounds excluded. A centre of (100, 100) with half 40 covers 60 to 139 on both axes, 6400
    // pixels. Positions outside the frame are skipped, so an object partly off screen just yields
    // a lower count.
    static int count(const std::vector<uint8_t>& px, const eng::Point& centre, int half, bool (*test)(const Pixel&))
    {
        int n = 0;
        for (int y = int(centre.y) - half; y < int(centre.y) + half; ++y) {
            for (int x = int(centre.x) - half; x < int(centre.x) + half; ++x)
                if (x >= 0 && y >= 0 && x < 800 && y < 480)
                    n += test(rendertest::pixelAt(px, 800, 480, x, y));
        }
        return n;
    }

    // The renderer and the shared view pointer refer to this member, so drawing has to end in
    // TearDown, before the fixture destroys it.
    eng::OffscreenGLView glview;
};

// The damage font's glyphs are white.
bool white(const Pixel& p) { return p.r > 220 && p.g > 220 && p.b > 220; }
// The hit effect's rings (ff1744).
bool red(const Pixel& p) { return p.r > 200 && p.g < 60 && p.b > 40 && p.b < 110; }
// The projectile (ff9100).
bool orange(const Pixel& p) { return p.r > 200 && p.g > 110 && p.g < 170 && p.b < 40; }

}  // namespace

TEST_F(CombatDraw, TheHerosHitShowsItsDamageNumberAndHitEffectOverTheMonster)
{
    CMonster* slime = monster(3001, 500, 400);
    ASSERT_NE(nullptr, slime);
    // Textures arrive over several frames. Attacking earlier could give a screenshot without the
    // actors in it.
    ASSERT_TRUE(frameUntil([&] { return loaded(hero) && loaded(slime); }));
    frames(40, kFrame);  // the fade-in of the new actors
    ASSERT_TRUE(combat().HandleAttackStart(hero, 1, slime));
    // While the hero attacks, the state machine's parameter holds the combat id, which ties the
    // server's result to this attack.
    const int id = hero->GetStateMachine()->getCurrentParam();
    damage(id, 3001, 1234, 60);
    // The hit frame of the hero's animation, or the module's one-second landing.
    ASSERT_TRUE(frameUntil([&] { return !labelsOn(slime).empty(); }, 120));
    frames(6, kFrame);  // past the label's shrinking, within its hold
    // Phase 3 is the hold at normal size, where the glyphs are neither scaled nor fading and their
    // white can be matched.
    ASSERT_EQ(3, labelsOn(slime)[0]->getAnimPhase());
    const std::vector<uint8_t> px = shot("combat_hit.png");
    // The label is a child of the monster, so its position has to be converted to screen space
    // before pixels are sampled there.
    const eng::Point number = slime->convertToWorldSpace(labelsOn(slime)[0]->getPosition());
    EXPECT_GT(count(px, number, 40, white), 40) << "the damage number over the monster";
    EXPECT_GT(count(px, slime->convertToWorldSpace(eng::Point()), 40, red), 20) << "the hit effect";
    // The result carried 60 percent, which the health bar keeps as a fraction.
    EXPECT_FLOAT_EQ(0.6f, slime->getperlife());
    // Walks the frame four bytes a pixel and ignores the fourth, so an opaque black pixel does not
    // count as lit. More than 192000 of the 384000 pixels must be lit.
    int lit = 0;
    for (size_t i = 0; i + 3 < px.size(); i += 4)
        lit += (px[i] | px[i + 1] | px[i + 2]) != 0;
    EXPECT_GT(lit, 800 * 480 / 2) << "the town is drawn, not a black frame";
}

TEST_F(CombatDraw, AProjectileFliesToItsTargetAndLandsTheHit)
{
    CMonster* slime = monster(3001, 720, 400);
    ASSERT_NE(nullptr, slime);
    ASSERT_TRUE(frameUntil([&] { return loaded(hero) && loaded(slime); }));
    ASSERT_TRUE(combat().HandleAttackStart(hero, 2, slime));
    const int id = hero->GetStateMachine()->getCurrentParam();
    damage(id, 3001, 55, 30);
    eng::Point offset(0.f, 40.f);
    // Reports the hit directly instead of waiting for the animation. For this skill that launches
    // the projectile and leaves the stored damage unshown until it arrives.
    combat().HandleAttackSuccess(id, offset);
    FlySkillEffect* fly = nullptr;
    // The projectile is itself an actor on the map, so it is found by its type among the map's
    // actors.
    for (const auto& [actorID, actor] : actors()->GetMapActors())
        if (auto* f = dynamic_cast<FlySkillEffect*>(actor))
            fly = f;
    ASSERT_NE(nullptr, fly);
    // The world deletes the projectile after its arrival, while the test still reads its state and
    // id. This reference keeps the object alive until the release at the end.
    fly->retain();
    EXPECT_EQ(7, fly->GetAnimation()->getAnim()) << "effect number 1 flies with animation 7";
    ASSERT_TRUE(frameUntil([&] { return fly->GetSprite() && fly->GetSprite()->IsTextureLoaded(); }, 60));
    EXPECT_TRUE(labelsOn(slime).empty()) << "the stored result waits for the projectile";
    // Mid-flight: between attacker and target, drawn.
    ASSERT_TRUE(frameUntil([&] { return fly->getPositionX() > 520.f || fly->hasLanded(); }, 60));
    ASSERT_FALSE(fly->hasLanded());
    const std::vector<uint8_t> px = shot("combat_projectile.png");
    EXPECT_GT(count(px, fly->convertToWorldSpace(eng::Point()), 30, orange), 20) << "the projectile";
    EXPECT_LT(fly->getPositionX(), 720.f);
    ASSERT_TRUE(frameUntil([&] { return fly->hasLanded(); }, 60));
    EXPECT_EQ(1u, labelsOn(slime).size()) << "the hit landed on arrival";
    // The actor is removed in the frame after the landing, so the lookup needs one more frame.
    frame();
    EXPECT_EQ(nullptr, actors()->FindActor(fly->getActorID())) << "the projectile is deleted after it arrived";
    fly->release();
}
