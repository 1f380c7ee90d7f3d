// A layered figure drawn into a real GL frame: the layer table's order, the
// layers that step with the body, and the actions a layer has no pose for.
#include <gtest/gtest.h>

#include "common/util/CCMemoryMonitor.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/RenderTestSupport.h"
#include "engine/ResourceLoader.h"
#include "game/SpriteTestSupport.h"
#include "game/sprite/Animation.h"
#include "game/sprite/AspriteManager.h"

namespace {

using rendertest::Pixel;

// Draws the figure at (100, 50) of its parent.
class Figure : public eng::Node {
public:
    Animation animation;
    // Holds the cost of the latest draw only, since every draw overwrites it.
    unsigned long long quads = 0;
    void draw() override
    {
        // The counter in ASprite is a running total, so the difference taken around this one draw
        // call is what the figure itself put on screen.
        const auto before = ASprite::quadsDrawn();
        animation.draw(100.f, 50.f, false);
        quads = ASprite::quadsDrawn() - before;
    }
};

// One figure with a body and a weapon layer in a 200 by 120 frame. A test picks an action through
// show, then judges sampled pixels or the quad count.
class LayeredDraw : public rendertest::SceneRenderTest {
protected:
    eng::Size frameSize() const override { return eng::Size(200.f, 120.f); }
    void SetUp() override
    {
        SceneRenderTest::SetUp();
        // The paths must be in place before the LoadASprite calls below, which find their files
        // through them.
        eng::FileUtils::getInstance()->setSearchPaths(
            {std::string(QV_RUN_RESOURCES) + "/", std::string(QV_FIXTURE_DIR) + "/game_sprites/"});
        CCMemoryMonitor::sharedMemoryMonitor()->setAvailableMemory(100);
        figure = new Figure();
        figure->init();
        scene->addChild(figure);
        // The scene now holds the only reference, so the pointer stays valid until TearDown
        // removes the child.
        figure->release();
        // The sample player: camp 0 (table camp 1), male, variant 1.
        figure->animation.LoadASprite(0, 1, 0, 1, true, false);
        figure->animation.LoadASprite(0, 12, 0, 1, true, false);
        // Loading finishes here; without it a layer could be missing from the first frame and the
        // pixel checks would fail for the wrong reason.
        settle();
        ASSERT_TRUE(figure->animation.GetSprite(AnimPart_Body)->IsTextureLoaded());
        ASSERT_TRUE(figure->animation.GetSprite(AnimPart_Weapon)->IsTextureLoaded());
    }
    void TearDown() override
    {
        // The figure goes first, so that its animation lets go of its sprites before the cache is
        // emptied.
        scene->removeChild(figure, true);
        settle();
        AspriteManager::instance().uninitilize();
        CCMemoryMonitor::sharedMemoryMonitor()->setAvailableMemory(0);
        SceneRenderTest::TearDown();
    }
    static void settle() { spritetest::settle(); }
    std::vector<uint8_t> show(int anim)
    {
        // Flags 0 and endless loops (-1), so the action cannot run out before the frame is read
        // back.
        figure->animation.setAnim(anim, 0, -1, 0);
        return frame();
    }
    static bool swordGrey(const Pixel& p)
    {
        // Bright and nearly neutral: (150, 140, 130) passes, (60, 60, 60) is too dark. With red
        // above 120 here and below 90 in shirt, no pixel satisfies both tests.
        return p.r > 120 && std::abs(int(p.r) - int(p.b)) < 40 && std::abs(int(p.g) - int(p.b)) < 40;
    }
    static bool shirt(const Pixel& p) { return p.b > 120 && p.r < 90; }
    Figure* figure = nullptr;
};

}  // namespace

TEST_F(LayeredDraw, TheLayerTableOrdersBodyAndWeapon)
{
    EXPECT_TRUE(figure->animation.isLayered());
    const auto front = show(AnimPlayer_idle_down);
    EXPECT_EQ(2u, figure->quads) << "body and weapon step together";
    EXPECT_TRUE(swordGrey(at(front, 106, 66)))
        << "facing south the weapon is drawn over the body: " << at(front, 106, 66);
    const auto back = show(AnimPlayer_idle_up);
    // The quad count is the same as facing south, so only the sampled pixel can tell the order of
    // the layers.
    EXPECT_EQ(2u, figure->quads);
    EXPECT_TRUE(shirt(at(back, 95, 68))) << "facing north the body covers the weapon: " << at(back, 95, 68);
}

TEST_F(LayeredDraw, LayersWithoutAPoseOrOutOfStepAreLeftOut)
{
    show(AnimPlayer_mountidle_down);
    EXPECT_EQ(1u, figure->quads) << "the weapon has no mount pose; the body plays its own";
    show(AnimPlayer_dead_down);
    EXPECT_EQ(2u, figure->quads);
    figure->animation.LoadASprite(0, 12, 0, 2, true, false);  // a weapon of one-frame animations
    settle();
    show(AnimPlayer_idle_down);
    EXPECT_EQ(1u, figure->quads) << "a weapon whose animation has fewer frames than the body's is not drawn";
}

TEST_F(LayeredDraw, AFadeInThatPassesFullOpacityShowsTheFigureOpaque)
{
    const auto opaque = show(AnimPlayer_idle_up);
    const Pixel shirtOpaque = at(opaque, 95, 68);
    ASSERT_TRUE(shirt(shirtOpaque)) << shirtOpaque;
    // A fade-in grows the factor by dt x 0.5 from 0: at 60 frames a second its last step
    // leaves it at 1 + 1/120 for a frame.
    figure->animation.setOpacityFactor(1.f + 1.f / 120.f);
    // Times 255 the factor is about 257, more than a byte holds; an alpha that wrapped instead of
    // being capped would leave the figure nearly invisible.
    EXPECT_EQ(at(frame(), 95, 68), shirtOpaque) << "the fade's last frame";
    figure->animation.setOpacityFactor(0.5f);
    const Pixel half = at(frame(), 95, 68);
    EXPECT_NE(half, shirtOpaque) << "half way the figure shows through";
    figure->animation.setOpacityFactor(1.f);
    EXPECT_EQ(at(frame(), 95, 68), shirtOpaque);
}
