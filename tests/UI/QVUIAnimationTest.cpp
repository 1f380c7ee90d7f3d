// The animation view of layout element type 7 and the video element.
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "VideoPlayer/VideoPlayer.h"
#include "common/sprite/ASprite.h"
#include "game/sprite/Animation.h"
#include "game/sprite/QVUIAnimation.h"

using namespace uitest;

namespace {

class AnimationViewTest : public UISceneTest {};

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
    // The centre is taken in whole pixels: 100 / 2 gives 50, and 61 / 2 gives 30 because the half
    // is dropped.
    EXPECT_EQ(eng::Point(50, 30), view->getAnimation()->getPosition());
    EXPECT_EQ(view, view->getAnimation()->getParent());

    view->setAnimScaleX(2.f);
    view->setAnimScaleY(0.5f);
    EXPECT_EQ(2.f, view->getAnimation()->getScaleX());
    EXPECT_EQ(0.5f, view->getAnimation()->getScaleY());

    // Without a loaded sprite nothing plays and the scale is set.
    view->setAnimationInfo(0, 6, 3, 1.5f, -1, 0, 1);
    // The 1.5 replaces the 2 set on X above, so the scale takes effect even though no animation
    // starts.
    EXPECT_EQ(1.5f, view->getAnimation()->getScaleX());
    EXPECT_EQ(0, view->getAnimation()->getAnim());

    QVUIAnimation bare;
    // A view built directly has no animation until init runs, so callers must not use
    // getAnimation's result before then.
    EXPECT_EQ(nullptr, bare.getAnimation()) << "no animation before init";
}

TEST_F(AnimationViewTest, AnIndexPastTheSpritesAnimationsPlaysNothing)
{
    QVUIAnimation view;
    view.setWidth(20);
    view.setHeight(20);
    // Built by hand rather than from a record, the view needs this init call before its animation
    // exists.
    ASSERT_TRUE(view.init());
    Animation* animation = view.getAnimation();
    // Without the sprite's file the layer stays empty: nothing can play.
    view.setAnimationInfo(0, 6, 0, 2.f, 3, 0, 1);
    EXPECT_EQ(nullptr, animation->GetSprite(0));
    // The count is still -1 although 3 was passed in the call.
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
    // One quad must be waiting here, or the zero after draw would prove nothing.
    ASSERT_EQ(1u, batch->getQuadCount());
    // Drawing the element has to empty the queue first, or pictures queued earlier would land on
    // top of the animation.
    element->draw();
    EXPECT_EQ(0u, batch->getQuadCount()) << "the queued pictures went first";
}

TEST(VideoPlayer, HasNoBackEndAndEndsAtOnce)
{
    VideoPlayer player;
    EXPECT_TRUE(player.init());
    player.play("Video/intro.mp4");
    player.pause();
    player.stop();
    // The end is reported without any frame shown, so code that waits for the video to finish
    // carries on.
    EXPECT_TRUE(player.isEnd());
    player.draw();
}
