// The animation view of layout element type 7, as the root scene registers it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "common/UISceneTestSupport.h"
#include "common/sprite/ASprite.h"
#include "game/SpriteTestSupport.h"
#include "game/sprite/Animation.h"
#include "game/sprite/AspriteManager.h"
#include "game/sprite/QVUIAnimation.h"

using namespace uitest;

namespace {

class AnimationViewTest : public UISceneTest {};

// With the sprite of other effects (set 1) in reach: animations 0 and 1 a
// green square of 8, animation 2 a red square of 16, centred on the origin.
class AnimationViewDrawTest : public UISceneTest {
protected:
    std::vector<std::string> searchPaths() const override
    {
        return {resources + "/", assetsRoot(), std::string(QV_FIXTURE_DIR) + "/animview_sprites/"};
    }
    void TearDown() override
    {
        GameScene::GetUI()->removeAllChildrenWithCleanup(true);
        spritetest::settle();
        AspriteManager::instance().uninitilize();
        UISceneTest::TearDown();
    }
    static bool red(const Pixel& p) { return p.r > 200 && p.g < 60 && p.b < 60; }
    static bool green(const Pixel& p) { return p.g > 200 && p.r < 60 && p.b < 60; }
    // An animation element of that size playing animation 2 of a sprite that
    // loads anew; null, with a failure, when the sprite's data is there already.
    static QVUIAnimation* loadingView(int w, int h)
    {
        UIData record;
        record.m_type = UI_TYPE_ANIMATION;
        record.m_width = w;
        record.m_height = h;
        auto* view = dynamic_cast<QVUIAnimation*>(record.createUI());
        if (!view) {
            ADD_FAILURE() << "no animation element";
            return nullptr;
        }
        view->setAnimationInfo(0, 6, 2, 1.f, -1, 0, 1);
        const ASprite* sprite = view->getAnimation()->GetSprite(0);
        if (!sprite || sprite->IsDataLoaded()) {
            ADD_FAILURE() << "the sprite does not load anew";
            return nullptr;
        }
        return view;
    }
    // The red pixels' extent on screen: left, bottom, right, top (right < 0 when none).
    std::array<int, 4> redExtent(const std::vector<uint8_t>& px) const
    {
        std::array<int, 4> e = {kWidth, kHeight, -1, -1};
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (red(at(px, x, y)))
                    e = {std::min(e[0], x), std::min(e[1], y), std::max(e[2], x), std::max(e[3], y)};
            }
        }
        return e;
    }
};

}  // namespace

TEST_F(AnimationViewTest, LayoutsMakeItWithTheAnimationAtTheCentre)
{
    UIData record;
    record.m_type = UI_TYPE_ANIMATION;
    record.m_width = 100;
    record.m_height = 61;
    UI* element = record.createUI();
    auto* view = dynamic_cast<QVUIAnimation*>(element);
    ASSERT_NE(nullptr, view);
    ASSERT_NE(nullptr, view->getAnimation()) << "init made it";
    EXPECT_EQ(eng::Point(50, 30), view->getAnimation()->getPosition());
    EXPECT_EQ(view, view->getAnimation()->getParent());

    view->setAnimScaleX(2.f);
    view->setAnimScaleY(0.5f);
    EXPECT_EQ(2.f, view->getAnimation()->getScaleX());
    EXPECT_EQ(0.5f, view->getAnimation()->getScaleY());

    // Without a loaded sprite nothing plays and the scale is set.
    view->setAnimationInfo(0, 6, 3, 1.5f, -1, 0, 1);
    EXPECT_EQ(1.5f, view->getAnimation()->getScaleX());
    EXPECT_EQ(0, view->getAnimation()->getAnim());

    QVUIAnimation bare;
    EXPECT_EQ(nullptr, bare.getAnimation()) << "no animation before init";
}

TEST_F(AnimationViewTest, AnIndexPastTheSpritesAnimationsPlaysNothing)
{
    QVUIAnimation view;
    view.setWidth(20);
    view.setHeight(20);
    ASSERT_TRUE(view.init());
    Animation* animation = view.getAnimation();
    // Without the sprite's file the layer stays empty: nothing can play.
    view.setAnimationInfo(0, 6, 0, 2.f, 3, 0, 1);
    EXPECT_EQ(nullptr, animation->GetSprite(0));
    EXPECT_EQ(-1, animation->getLoops()) << "nothing started";
}

TEST_F(AnimationViewTest, ItFlushesTheBatchBeforeItsAnimation)
{
    UIData record;
    record.m_type = UI_TYPE_ANIMATION;
    record.m_width = 10;
    record.m_height = 10;
    UI* element = record.createUI();
    GameScene::GetUI()->addChild(element);
    UIBatchRenderer* batch = UIBatchRenderer::instance();
    batch->drawImage(0, 0, 4, 4, 4, 4, 0, 0, 4, 4, eng::Color4B{255, 255, 255, 255});
    ASSERT_EQ(1u, batch->getQuadCount());
    element->draw();
    EXPECT_EQ(0u, batch->getQuadCount()) << "the queued pictures went first";
}

TEST_F(AnimationViewDrawTest, TheFirstLoadOfItsSpritePlaysTheAnimationOnceTheDataHasCome)
{
    UIData record;
    record.m_type = UI_TYPE_ANIMATION;
    record.m_width = 40;
    record.m_height = 40;
    UI* element = record.createUI();
    element->setPosition(100.f, 100.f);
    GameScene::GetUI()->addChild(element);
    auto* view = dynamic_cast<QVUIAnimation*>(element);
    ASSERT_NE(nullptr, view);
    view->setAnimationInfo(0, 6, 2, 1.f, -1, 0, 1);
    ASprite* sprite = view->getAnimation()->GetSprite(0);
    ASSERT_NE(nullptr, sprite);
    ASSERT_FALSE(sprite->IsDataLoaded()) << "the data comes from the resource worker, after the call";

    spritetest::settle();
    ASSERT_TRUE(sprite->IsDataLoaded());
    ASSERT_EQ(3, sprite->GetAnimNumber());
    const std::vector<uint8_t> px = drawFrame();
    EXPECT_EQ(2, view->getAnimation()->getAnim());
    // The red square of 16 around the element's centre (120, 120).
    EXPECT_GT(count(px, 112, 112, 128, 128, red), 200) << at(px, 120, 120);
    EXPECT_EQ(0, count(px, 90, 90, 150, 150, green)) << "not the first animation";
    EXPECT_EQ(0, count(px, 90, 90, 108, 150, red)) << "nothing beside the square";

    // An index the loaded sprite lacks plays nothing new.
    view->setAnimationInfo(0, 6, 3, 1.f, -1, 0, 1);
    EXPECT_EQ(2, view->getAnimation()->getAnim());
}

TEST_F(AnimationViewDrawTest, ItsOwnPictureLiesUnderTheAnimation)
{
    ASSERT_TRUE(loadAtlas("UI/Res/test_single.bui"));
    UIData record;
    record.m_type = UI_TYPE_ANIMATION;
    record.m_width = 40;
    record.m_height = 40;
    UI* element = record.createUI();
    element->setImage("blue.png", false);
    element->setPosition(100.f, 100.f);
    GameScene::GetUI()->addChild(element);
    auto* view = dynamic_cast<QVUIAnimation*>(element);
    ASSERT_NE(nullptr, view);
    view->setAnimationInfo(0, 6, 2, 1.f, -1, 0, 1);
    spritetest::settle();
    ASSERT_EQ(2, view->getAnimation()->getAnim());

    const std::vector<uint8_t> px = drawFrame();
    auto blue = [](const Pixel& p) { return p.b > 200 && p.r < 60 && p.g < 60; };
    // The red square of 16 at the centre (120, 120) covers the blue picture.
    EXPECT_EQ(14 * 14, count(px, 113, 113, 127, 127, red)) << at(px, 120, 120);
    EXPECT_EQ(0, count(px, 113, 113, 127, 127, blue));
    // Around it the picture shows.
    EXPECT_EQ(6 * 36, count(px, 102, 102, 108, 138, blue)) << at(px, 104, 120);
    EXPECT_EQ(0, count(px, 102, 102, 108, 138, red));
}

TEST_F(AnimationViewDrawTest, AFitAskedWhileTheSpriteLoadsIsDoneOnceItsDataHasCome)
{
    struct Case {
        const char* name;
        int hostW, hostH;
        int ownW, ownH;           // the animation element's own size
        bool resizedAfterAsking;  // the host takes its size after the fit was asked
        bool childOfHost;
    };
    const Case cases[] = {
        {"element of no size", 48, 32, 0, 0, false, true},
        {"sized element", 48, 32, 20, 10, false, true},
        {"host resized while the data loads", 64, 24, 0, 0, true, true},
        {"element kept elsewhere", 48, 32, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A window the manager updates, holding the host at (100, 100).
        UI* window = element(GameScene::GetUI(), "FitWindow", 0, 0, 0, 0);
        UIManager::Instance()->GetUIMap()["FitWindow"] = window;
        UI* host = element(window, "FitHost", 100.f, 100.f, c.resizedAfterAsking ? 10 : c.hostW,
                           c.resizedAfterAsking ? 10 : c.hostH);
        QVUIAnimation* view = loadingView(c.ownW, c.ownH);
        ASSERT_NE(nullptr, view);
        const ASprite* sprite = view->getAnimation()->GetSprite(0);

        EXPECT_FALSE(view->fitToHost(host, 2)) << "no rectangle yet";
        EXPECT_EQ(1.f, view->getAnimation()->getScaleX());
        (c.childOfHost ? host : window)->addChild(view);
        if (c.resizedAfterAsking)
            host->setSize(c.hostW, c.hostH);

        spritetest::settle();
        ASSERT_TRUE(sprite->IsDataLoaded());
        const std::vector<uint8_t> px = drawFrame();
        const auto [x0, y0, x1, y1] = redExtent(px);
        if (c.childOfHost) {
            spritetest::expectCoversHost(view, 2, host);
            // The picture is the host's size, over the host's centre.
            EXPECT_EQ(c.hostW, x1 - x0 + 1);
            EXPECT_EQ(c.hostH, y1 - y0 + 1);
            EXPECT_TRUE(red(at(px, 100 + c.hostW / 2, 100 + c.hostH / 2)));
        } else {
            EXPECT_EQ(1.f, view->getAnimation()->getScaleX()) << "only a child of the host is fitted";
            EXPECT_EQ(1.f, view->getAnimation()->getScaleY());
            EXPECT_LT(x1 - x0 + 1, c.hostW);
        }
        window->removeFromParentAndCleanup(true);
        UIManager::Instance()->GetUIMap().erase("FitWindow");
        spritetest::settle();
    }
}

TEST_F(AnimationViewDrawTest, AFitToAGivenSizeWaitsForTheSpritesDataLikeTheHostFit)
{
    struct Case {
        const char* name;
        int anim;        // the animation measured
        float w, h;      // the size its frame rectangle is scaled to
        float atX, atY;  // where the element goes in the host
        int ownW, ownH;  // the animation element's own size
        bool fits;       // the sprite has that animation
    };
    const Case cases[] = {
        {"smaller than the host, beside it", 2, 24.f, 24.f, -30.f, 0.f, 40, 20, true},
        {"the host's size, off its centre", 2, 48.f, 32.f, 22.f, 18.f, 0, 0, true},
        {"an animation the sprite lacks", 5, 24.f, 24.f, 10.f, 10.f, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI* window = element(GameScene::GetUI(), "FitWindow", 0, 0, 0, 0);
        UIManager::Instance()->GetUIMap()["FitWindow"] = window;
        UI* host = element(window, "FitHost", 100.f, 100.f, 48, 32);
        QVUIAnimation* view = loadingView(c.ownW, c.ownH);
        ASSERT_NE(nullptr, view);
        const ASprite* sprite = view->getAnimation()->GetSprite(0);

        EXPECT_FALSE(view->fitToSize(host, c.anim, eng::Size(c.w, c.h), eng::Point(c.atX, c.atY)));
        EXPECT_TRUE(view->fitPending());
        host->addChild(view);
        spritetest::settle();
        ASSERT_TRUE(sprite->IsDataLoaded());
        const std::vector<uint8_t> px = drawFrame();
        EXPECT_FALSE(view->fitPending());
        const auto [x0, y0, x1, y1] = redExtent(px);
        if (c.fits) {
            EXPECT_FLOAT_EQ(c.atX, view->getPositionX());
            EXPECT_FLOAT_EQ(c.atY, view->getPositionY());
            // The red square of 16 takes the size asked, around the
            // element's centre.
            EXPECT_EQ(int(c.w), x1 - x0 + 1);
            EXPECT_EQ(int(c.h), y1 - y0 + 1);
            const int cx = 100 + int(c.atX) + c.ownW / 2, cy = 100 + int(c.atY) + c.ownH / 2;
            EXPECT_TRUE(red(at(px, cx, cy))) << cx << "," << cy;
        } else {
            EXPECT_EQ(1.f, view->getAnimation()->getScaleX()) << "nothing to measure: left alone";
            EXPECT_EQ(0.f, view->getPositionX());
            // Once loaded, the answer is at once and nothing waits.
            EXPECT_FALSE(view->fitToSize(host, c.anim, eng::Size(c.w, c.h), eng::Point(c.atX, c.atY)));
            EXPECT_FALSE(view->fitPending());
        }
        window->removeFromParentAndCleanup(true);
        UIManager::Instance()->GetUIMap().erase("FitWindow");
        spritetest::settle();
    }
}
