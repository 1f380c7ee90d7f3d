// The guide module: the table, the trigger rules, finishing and chaining,
// and the mask laid around the focus rectangle on the real "Guide.ui".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseModule/Guide/GuideCondition.h"
#include "BaseModule/Guide/GuideItem.h"
#include "BaseModule/Guide/GuideModule.h"
#include "app/ClientSetup.h"
#include "common/UISceneTestSupport.h"
#include "engine/SettingsStore.h"
#include "game/SpriteTestSupport.h"
#include "game/sprite/Animation.h"
#include "game/sprite/AspriteManager.h"
#include "game/sprite/QVUIAnimation.h"
#include "gameui/main/CMainUIMove.h"
#include "gameui/shortcut/CShortPage.h"

namespace {

std::string fixtures(const char* set) { return std::string(QV_FIXTURE_DIR) + "/" + set + "/"; }

// Builds the one-value parameter list that carries a quest id, level, map or guide id in a trigger
// event. The handlers read the value from its first element, so an empty list is a separate case,
// tested in KindsAndFolding.
std::vector<TypeData> cell(int value)
{
    std::vector<TypeData> v(1);
    v[0].setInt(value);
    return v;
}

// The guide module, the sprite manager and the client setup are singletons shared by the tests in
// this program, so whatever SetUp loads or a test starts has to be undone in TearDown. The helpers
// below drive the module through its event handlers and read back which guide is current.
class GuideTest : public uitest::UISceneTest {
protected:
    std::vector<std::string> searchPaths() const override
    {
        // The sample resources last: the UI effect sprite of the animations.
        return {resources + "/", fixtures("base_ui"), fixtures("base_tables"), std::string(QV_RUN_RESOURCES) + "/"};
    }
    void SetUp() override
    {
        UISceneTest::SetUp();
        // A 1 left here by an earlier test would keep the enter-instance guide from starting,
        // because that guide runs once per saved flag.
        g_ClientSetup.setEnteredInstance(0);
        // The login state loads the shared sprites, the UI effect sprite among them.
        if (spritesBeforeTheGuide()) {
            // Settling lets the sprite data arrive before Initialize builds the focus and pointer
            // animations, so tests on GuideTest can compare scales at once. GuideBeforeItsSprite
            // skips this step to get the opposite order.
            AspriteManager::instance().initilize();
            spritetest::settle();
        }
        // A failed ASSERT in SetUp makes gtest skip the test body but still run TearDown, so
        // TearDown must cope with a module that has no current guide.
        ASSERT_TRUE(guide().LoadCfg("guide"));
        ASSERT_EQ(guide().Initialize(), 1);
        ASSERT_NE(guide().GetTemplateUI(), nullptr);
    }
    void TearDown() override
    {
        // The shown guide is left while the module and its template UI still exist, as leaving it
        // touches both. With no guide running the pointer is null and there is nothing to leave.
        if (GuideItem* item = guide().GetCurGuideItem())
            item->ExitGuide();
        guide().UnInitialize();
        AspriteManager::instance().uninitilize();
        g_ClientSetup.setEnteredInstance(0);
        UISceneTest::TearDown();
    }
    virtual bool spritesBeforeTheGuide() const { return true; }
    static GuideModule& guide() { return GuideModule::instance(); }
    // Returns 0 when no guide is running, which lets the tests compare one number instead of
    // checking the pointer first.
    int current() const { return guide().GetCurGuideItem() ? guide().GetCurGuideItem()->GetGuideID() : 0; }
    void trigger(GuideTriggerType type, int value)
    {
        std::vector<TypeData> v = cell(value);
        guide().HandleTriggerEvent(type, v);
    }
    // Sends an empty parameter list, so whether the guide ends is decided by the finish type
    // alone.
    void finish(GuideFinishType type)
    {
        std::vector<TypeData> none;
        guide().HandleFinishEvent(type, none);
    }
};

// The guide made while the UI effect sprite's data is still on its way.
class GuideBeforeItsSprite : public GuideTest {
protected:
    // SetUp calls this through the virtual table after construction is complete, so the override
    // takes effect. A call from the base constructor would have reached the GuideTest version.
    bool spritesBeforeTheGuide() const override { return false; }
};

TEST_F(GuideTest, RowsWithoutAKindAreLeftOut)
{
    EXPECT_EQ(guide().GuideCount(), 8u) << "the guidetype-2 row makes no item";
    EXPECT_EQ(guide().FindGuideItem({GuideTrigger_LevelUp, 12}), nullptr);
    ASSERT_NE(guide().FindGuideItem({GuideTrigger_EnterInstance, 16}), nullptr) << "keyed 16 whatever the row holds";
    // A failed load also drops the items loaded before it, as the count of 0 shows. The good table
    // is then loaded again to show that the module recovers from the failure.
    EXPECT_FALSE(GuideModule::instance().LoadCfg("Cutsence"));
    EXPECT_EQ(guide().GuideCount(), 0u);
    ASSERT_TRUE(guide().LoadCfg("guide"));
}

// Quest ids from 100 to 199 are looked up as the id minus 99, for accepting and completing alike:
// 104 becomes 5, 108 becomes 9 and 150 becomes 51, which has no row. Levels are looked up as they
// are, so 110 finds nothing although 11 is a row.
TEST_F(GuideTest, TriggerRules)
{
    struct Case {
        const char* what;
        GuideTriggerType type;
        int value;
        int guide;
    } const cases[] = {
        {"quest 5 accepted", GuideTrigger_TaskAccept, 5, 1},
        {"quest 104 folds to 5", GuideTrigger_TaskAccept, 104, 1},
        {"quest 150 is looked up as 51", GuideTrigger_TaskAccept, 150, 0},
        {"quest 5 completed: another type", GuideTrigger_TaskFinish, 5, 0},
        {"quest 9 completed", GuideTrigger_TaskFinish, 9, 8},
        {"quest 108 completed folds to 9", GuideTrigger_TaskFinish, 108, 8},
        {"level 10", GuideTrigger_LevelUp, 10, 4},
        {"level 110 does not fold", GuideTrigger_LevelUp, 110, 0},
        {"guide 1 finished", GuideTrigger_GuideFinish, 1, 2},
    };
    for (const Case& c : cases) {
        // Leaves the previous case's guide so that a case expecting 0 is not decided by it.
        // ExitGuide does not count as finishing: guide 1 is left before the quest 150 case, and
        // guide 2 must not follow.
        if (GuideItem* item = guide().GetCurGuideItem())
            item->ExitGuide();
        trigger(c.type, c.value);
        EXPECT_EQ(current(), c.guide) << c.what;
        EXPECT_EQ(guide().IsInGuide(), c.guide != 0) << c.what;
        EXPECT_EQ(guide().GetTemplateUI()->isVisible(), c.guide != 0) << c.what;
    }
}

TEST_F(GuideTest, ClickFinishesAndChainsToTheNextGuide)
{
    trigger(GuideTrigger_TaskAccept, 5);
    ASSERT_EQ(current(), 1);
    // The handler is static and gets the module through its second argument. The click ends guide
    // 1, and that end is raised as a GuideFinish trigger with value 1, the key of guide 2.
    GuideModule::onClickButton(guide().GetPanel("GuideRect"), &guide());
    EXPECT_EQ(current(), 2) << "the end of guide 1 starts guide 2";
    auto* box = dynamic_cast<PromptBoxGuideItem*>(guide().GetCurGuideItem());
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->getPromptBox(), nullptr);
    UI* text = box->getPromptBox()->findUI("Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getText(), "A long prompt text");
    EXPECT_FALSE(guide().GetPanel("GuideRect")->isPenetrateTouch()) << "only the guide takes the touch";
    UI* loli = box->getPromptBox()->findUI("Loli");
    UI* loli1 = box->getPromptBox()->findUI("Loli1");
    EXPECT_TRUE(loli->isVisible()) << "kind 5 (guidetype 6) shows Loli";
    EXPECT_FALSE(loli1->isVisible());
    // Counted while the prompt box is still attached, so that the count after the click must be
    // exactly one lower.
    const size_t children = guide().GetTemplateUI()->getChildren().size();
    // A null sender works as well as the panel did above, since the handler goes by the module
    // pointer and not by what was clicked.
    GuideModule::onClickButton(nullptr, &guide());
    EXPECT_EQ(current(), 0) << "no guide follows guide 2";
    // Touch passing and the pointer are put back when the prompt guide ends. Otherwise the next
    // guide would start with the panel still swallowing touches.
    EXPECT_TRUE(guide().GetPanel("GuideRect")->isPenetrateTouch());
    EXPECT_TRUE(guide().GetDirectorAnimation()->isVisible());
    EXPECT_EQ(guide().GetTemplateUI()->getChildren().size(), children - 1) << "the prompt box is detached";
    EXPECT_FALSE(guide().GetTemplateUI()->isVisible());
}

TEST_F(GuideTest, FinishOfTheOtherTypeLeavesTheGuide)
{
    trigger(GuideTrigger_LevelUp, 11);
    ASSERT_EQ(current(), 5);
    finish(GuideFinish_Click);
    EXPECT_EQ(current(), 5) << "a click does not end a gesture-finish guide";
    finish(GuideFinish_ShortCutGesture);
    EXPECT_EQ(current(), 0);
    finish(GuideFinish_Click);  // no guide: nothing
    EXPECT_EQ(current(), 0);
}

TEST_F(GuideTest, NewTriggerExitsTheShownGuide)
{
    trigger(GuideTrigger_TaskAccept, 5);
    ASSERT_EQ(current(), 1);
    // The old guide has to be left before the new one is shown: leaving hides the template UI, so
    // the reverse order would end with guide 5 current but invisible.
    trigger(GuideTrigger_LevelUp, 11);
    EXPECT_EQ(current(), 5);
    EXPECT_TRUE(guide().GetTemplateUI()->isVisible());
}

TEST_F(GuideTest, GestureGuideEndsAfterTenSeconds)
{
    trigger(GuideTrigger_LevelUp, 10);
    ASSERT_EQ(current(), 4);
    const size_t children = guide().GetTemplateUI()->getChildren().size();
    // 99 steps of 0.1 make about 9.9 seconds, just short of the limit. Adding 0.1f repeatedly
    // gathers rounding error, so the end may fall a step late; the next loop allows up to three
    // more steps and stops as soon as the guide is gone.
    for (int i = 0; i < 99; ++i)
        guide().Update(0.1f);
    EXPECT_EQ(current(), 4);
    for (int i = 0; i < 3 && current() == 4; ++i)
        guide().Update(0.1f);
    EXPECT_EQ(current(), 0);
    EXPECT_EQ(guide().GetTemplateUI()->getChildren().size(), children - 1) << "the gesture animation is gone";
}

TEST_F(GuideTest, EnteringTheInstanceGuidesOnceForGood)
{
    trigger(GuideTrigger_EnterInstance, 22);
    EXPECT_EQ(current(), 6);
    // The flag is already set while the guide is still showing, so leaving it early does not bring
    // it back on the next entry.
    EXPECT_EQ(g_ClientSetup.getEnteredInstance(), 1);
    guide().GetCurGuideItem()->ExitGuide();
    // Saved: a restart reads 1 back from the settings store.
    EXPECT_EQ(eng::SettingsStore::getInstance()->getIntegerForKey("EnteredInstance", 0), 1);
    // Key 16 has an item, as RowsWithoutAKindAreLeftOut checks, so it is the flag that holds the
    // guide back here. The flag is then cleared again so that the map 5 case is decided by the
    // missing row.
    trigger(GuideTrigger_EnterInstance, 16);
    EXPECT_EQ(current(), 0);
    g_ClientSetup.setEnteredInstance(0);
    trigger(GuideTrigger_EnterInstance, 5);
    EXPECT_EQ(current(), 0) << "map 5 has no row";
}

TEST_F(GuideTest, MaskAroundTheRectangle)
{
    // Guide 1: x 100, y 50, width 80, height 40, side 11 on a 480 x 320 window:
    // the top anchor moves y by 320 - 640.
    trigger(GuideTrigger_TaskAccept, 5);
    auto* item = dynamic_cast<MaskingGuideItem*>(guide().GetCurGuideItem());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getLeft(), 100);
    EXPECT_EQ(item->getRight(), 180);
    EXPECT_EQ(item->getBottom(), 50 - 320);
    EXPECT_EQ(item->getTop(), 90 - 320);
    // The arguments run left, right, bottom, top in window coordinates. The table rectangle of
    // guide 1 ends up below this small window, at y -270, so a rectangle inside the window is
    // placed by hand to check the mask.
    guide().FocusRect(100, 180, 50, 90);
    UI* rect = guide().GetPanel("GuideRect");
    EXPECT_EQ(rect->getWidth(), 80);
    EXPECT_EQ(rect->getHeight(), 40);
    // Panel positions count from the window's centre while the rectangle counts from its lower
    // left corner, hence the -240 and -160 in the expected positions.
    EXPECT_EQ(rect->getPosition(), eng::Point(-240 + 100, -160 + 50));
    // The four panels tile the window around the rectangle without overlap. Up and Down span the
    // full 480 and take heights 230 and 50; Left and Right are only as tall as the rectangle, 40,
    // with widths 100 and 300.
    UI* up = guide().GetPanel("Up");
    EXPECT_EQ(up->getWidth(), 480);
    EXPECT_EQ(up->getHeight(), 320 - 90);
    EXPECT_EQ(up->getPosition(), eng::Point(-240, -160 + 90));
    UI* down = guide().GetPanel("Down");
    EXPECT_EQ(down->getHeight(), 50);
    UI* left = guide().GetPanel("Left");
    EXPECT_EQ(left->getWidth(), 100);
    EXPECT_EQ(left->getHeight(), 40);
    UI* right = guide().GetPanel("Right");
    EXPECT_EQ(right->getWidth(), 480 - 180);
    EXPECT_EQ(right->getPosition(), eng::Point(-240 + 180, -160 + 50));
    EXPECT_TRUE(up->isVertexColorOnly());
    EXPECT_EQ(up->getColor().a, 128);
    EXPECT_EQ(CMainUIMove::instance()->getState(), eUIHideState_Shown);
    UI* pointer = guide().GetDirectorAnimation();
    EXPECT_EQ(pointer->getPositionX(), -240.f + 180) << "left half: beside the right edge";
    EXPECT_EQ(pointer->getScaleX(), 1.f);
    guide().FocusRect(300, 400, 50, 90);
    EXPECT_EQ(pointer->getPositionX(), -240.f + 300) << "right half: mirrored at the left edge";
    EXPECT_EQ(pointer->getScaleX(), -1.f);
}

TEST_F(GuideTest, TheFocusPointerAndGestureAnimationsPlayTheSharedEffectSprite)
{
    auto* focus = dynamic_cast<QVUIAnimation*>(guide().GetFocusRectAnimation());
    auto* pointer = dynamic_cast<QVUIAnimation*>(guide().GetDirectorAnimation());
    ASSERT_TRUE(focus && pointer && focus->getAnimation() && pointer->getAnimation());
    EXPECT_EQ(focus->getParent(), guide().GetPanel("GuideRect"));
    EXPECT_EQ(focus->getAnimation()->getAnim(), 8);
    EXPECT_EQ(focus->getAnimation()->getLoops(), -1);
    EXPECT_EQ(pointer->getAnimation()->getAnim(), 1);
    // The focus frame's sprite covers the rectangle, centred on it.
    guide().FocusRect(100, 180, 50, 90);
    eng::Rect frame;
    // The expected scales are worked out from the sprite's own frame size, so the test holds for
    // whatever size the sample sprite has.
    ASSERT_TRUE(focus->getAnimation()->GetAnimRect(frame, 8, 0));
    EXPECT_FLOAT_EQ(focus->getAnimation()->getScaleX(), 80.f / frame.size.width);
    EXPECT_FLOAT_EQ(focus->getAnimation()->getScaleY(), 40.f / frame.size.height);
    // Half of 80 by 40, in the coordinates of GuideRect, the animation's parent.
    EXPECT_EQ(focus->getPosition(), eng::Point(40, 20));
    // A different size straight after the first shows that the scale is set from the frame size
    // and not multiplied onto the scale already there.
    guide().FocusRect(0, 320, 0, 64);
    EXPECT_FLOAT_EQ(focus->getAnimation()->getScaleX(), 320.f / frame.size.width) << "each rectangle anew";

    // The gesture guide plays animation 0 above the middle of its rectangle's bottom edge.
    trigger(GuideTrigger_LevelUp, 10);
    auto* item = dynamic_cast<MaskingGuideItem*>(guide().GetCurGuideItem());
    ASSERT_NE(item, nullptr);
    auto* gesture = dynamic_cast<QVUIAnimation*>(guide().GetTemplateUI()->findUI("GestureAnimation"));
    ASSERT_TRUE(gesture && gesture->getAnimation());
    EXPECT_EQ(gesture->getAnimation()->getAnim(), 0);
    EXPECT_EQ(gesture->getAnimation()->getLoops(), -1);
    // The middle is halved as an integer before the conversion to float, so an odd sum of left and
    // right rounds to a whole pixel; the expected value has to do the same.
    EXPECT_EQ(gesture->getPosition(), eng::Point(-240.f + float((item->getLeft() + item->getRight()) / 2),
                                                 -160.f + float(item->getBottom()) + 50))
        << "above the middle of the rectangle's bottom edge";
    EXPECT_FALSE(focus->isVisible()) << "the gesture guide hides the focus frame";
}

TEST_F(GuideBeforeItsSprite, TheFocusFrameCoversItsRectangleOnceTheSpriteHasCome)
{
    auto* focus = dynamic_cast<QVUIAnimation*>(guide().GetFocusRectAnimation());
    ASSERT_TRUE(focus && focus->getAnimation());
    Animation* animation = focus->getAnimation();
    ASSERT_NE(nullptr, animation->GetSprite(0));
    // The test proves something only if the data is still outstanding here, so this precondition
    // is asserted and not assumed.
    ASSERT_FALSE(animation->GetSprite(0)->IsDataLoaded());
    UI* rect = guide().GetPanel("GuideRect");
    // Guide 1 places the rectangle, and it is placed again, all before the data has come.
    trigger(GuideTrigger_TaskAccept, 5);
    ASSERT_NE(nullptr, guide().GetCurGuideItem());
    EXPECT_EQ(1.f, animation->getScaleX()) << "nothing to scale by yet";
    // Two placements before the data arrives show that the latest one counts: after settling the
    // frame must cover 320 by 64, not the 80 by 40 of guide 1.
    guide().FocusRect(0, 320, 0, 64);
    spritetest::settle();
    ASSERT_TRUE(animation->GetSprite(0)->IsDataLoaded());
    {
        SCOPED_TRACE("the rectangle when the data came");
        EXPECT_EQ(320, rect->getWidth());
        spritetest::expectCoversHost(focus, 8, rect);
    }
    guide().FocusRect(100, 180, 50, 90);
    {
        SCOPED_TRACE("placed again afterwards");
        EXPECT_EQ(80, rect->getWidth());
        spritetest::expectCoversHost(focus, 8, rect);
    }
}

// The tens digit of the side code picks the horizontal anchor (1 left, 2 middle, 3 right) and the
// ones digit the vertical one (1 top, 2 middle, 3 bottom). The shift is the window's anchor minus
// that of the 960 x 640 layout. For side 21, x 100 becomes 100 + 240 - 480 = -140; for side 12, y
// 50 becomes 50 + 160 - 320 = -110.
TEST_F(GuideTest, SideCodesOnAWiderWindow)
{
    // The anchors move a 960 x 640 rectangle onto the window (here 480 x 320).
    struct Case {
        int side, x, y, left, bottom;
    } const cases[] = {
        {11, 100, 50, 100, 50 - 320},
        {21, 100, 50, 100 + 240 - 480, 50 - 320},
        {31, 100, 50, 100 + 480 - 960, 50 - 320},
        {12, 100, 50, 100, 50 + 160 - 320},
        {13, 100, 50, 100, 50},
    };
    for (const Case& c : cases) {
        // The item is initialized but not entered, so the rectangle is computed without the module
        // making it the current guide.
        MaskingGuideItem item(&guide());
        std::vector<TypeData> p(eGuideParam_Num);
        p[eGuideParam_X].setInt(c.x);
        p[eGuideParam_Y].setInt(c.y);
        p[eGuideParam_Width].setInt(10);
        p[eGuideParam_Height].setInt(20);
        p[eGuideParam_Side].setInt(c.side);
        item.Initialize(p);
        EXPECT_EQ(item.getLeft(), c.left) << c.side;
        EXPECT_EQ(item.getBottom(), c.bottom) << c.side;
        EXPECT_EQ(item.getRight(), c.left + 10) << c.side;
        EXPECT_EQ(item.getTop(), c.bottom + 20) << c.side;
    }
}

TEST(GuideConditionTest, KindsAndFolding)
{
    for (int t = 0; t <= 4; ++t) {
        GuideTriggerCondition* c = GuideTriggerCondition::CreateTriggerCondition(GuideTriggerType(t));
        ASSERT_NE(c, nullptr) << t;
        EXPECT_EQ(c->GetGuideTiggerType(), t);
        // The factory hands ownership to the caller. For a type it does not know it returns null,
        // as the two checks after the loop show.
        delete c;
    }
    EXPECT_EQ(GuideTriggerCondition::CreateTriggerCondition(GuideTriggerType(5)), nullptr);
    EXPECT_EQ(GuideFinishCondition::CreateFinishCondition(GuideFinishType(2)), nullptr);
    EXPECT_EQ(FoldTaskTriggerId(99), 99);
    // The fold covers 100 to 199 inclusive and is applied once: 199 gives 100, which is not folded
    // again to 1. 99 and 200 lie just outside and stay as they are.
    EXPECT_EQ(FoldTaskTriggerId(100), 1);
    EXPECT_EQ(FoldTaskTriggerId(199), 100);
    EXPECT_EQ(FoldTaskTriggerId(200), 200);
    TaskAcceptGuideTrigger accept;
    std::vector<TypeData> params(eTriggerParam_Num);
    params[eTriggerParam_Task].setInt(5);
    accept.Initialize(params);
    EXPECT_EQ(accept.GetTriggerKey(), 5);
    std::vector<TypeData> none;
    EXPECT_FALSE(accept.IsTriggered(GuideTrigger_TaskAccept, none)) << "an empty event";
    std::vector<TypeData> e = cell(104);
    // The row holds quest 5 and the event carries 104, which folds to 5. The same value under
    // TaskFinish is refused, so both type and key have to match.
    EXPECT_TRUE(accept.IsTriggered(GuideTrigger_TaskAccept, e));
    EXPECT_FALSE(accept.IsTriggered(GuideTrigger_TaskFinish, e));
}

}  // namespace

TEST_F(GuideTest, BagGuideMasksTheTableRectangleWhileTheItemIsNotInTheBag)
{
    trigger(GuideTrigger_LevelUp, 13);
    auto* item = dynamic_cast<PackageItemGuideItem*>(guide().GetCurGuideItem());
    ASSERT_NE(item, nullptr) << "guide type 2 makes the bag guide";
    EXPECT_EQ(item->getItemDataID(), 1001);
    UI* rect = guide().GetPanel("GuideRect");
    // x 40, y 60, width 50, height 30, side 11 on a 480 x 320 window.
    EXPECT_EQ(rect->getPosition(), eng::Point(-240 + 40, -160 + 60 - 320));
    EXPECT_EQ(rect->getWidth(), 50);
    EXPECT_EQ(rect->getHeight(), 30);
    // Without the item's cell the mask stays where it is while the guide runs.
    guide().FocusRect(200, 260, 100, 140);
    item->Update(0.1f);
    EXPECT_EQ(rect->getPosition(), eng::Point(-240 + 200, -160 + 100));
    EXPECT_TRUE(guide().GetTemplateUI()->isVisible());
}

TEST_F(GuideTest, ShortcutGuideShowsTheFirstPageAndEmptiesSlotOne)
{
    // Replaces the table loaded in SetUp while the module stays initialized, so the template UI
    // and its panels are kept.
    ASSERT_TRUE(guide().LoadCfg("shortcutguide"));
    CShortPage* bar = CShortPage::instance();
    ShortData* slots = bar->getSetting();
    // The slots belong to the shared shortcut bar and outlive this test. Slot 7 is filled to show
    // that the guide leaves it alone, and is cleared again at the end.
    slots[1] = ShortData{1, 101};
    slots[7] = ShortData{1, 111};
    // Puts the bar on page 1 so that the guide has a page to turn back.
    if (bar->getCurPage() == 0)
        bar->switchPage();
    trigger(GuideTrigger_LevelUp, 20);
    auto* item = dynamic_cast<ShortCutItemGuideItem*>(guide().GetCurGuideItem());
    ASSERT_NE(item, nullptr) << "guidetype 4 makes the shortcut guide";
    EXPECT_EQ(bar->getCurPage(), 0) << "page 1 turned to page 0";
    EXPECT_EQ(slots[1].type, 0);
    EXPECT_EQ(slots[1].id, 0);
    EXPECT_EQ(slots[7].id, 111) << "only slot 1 is emptied";
    EXPECT_EQ(item->getText(), "Drag a skill here");
    // x 300, y 20, 60 x 60, side 13 (left, bottom) on a 480 x 320 window.
    UI* rect = guide().GetPanel("GuideRect");
    EXPECT_EQ(rect->getPosition(), eng::Point(-240 + 300, -160 + 20));
    EXPECT_EQ(rect->getWidth(), 60);
    EXPECT_TRUE(guide().GetTemplateUI()->isVisible());
    // Entered again on page 0, the page stays.
    item->ExitGuide();
    // Slot 1 is already empty and the bar already on page 0. A guide that switched pages without
    // looking would land on page 1 here.
    trigger(GuideTrigger_LevelUp, 20);
    EXPECT_EQ(bar->getCurPage(), 0);
    EXPECT_EQ(current(), 20) << "a click guide waits for its click";
    GuideModule::onClickButton(rect, &guide());
    EXPECT_EQ(current(), 0);

    // Finished by the emptied slot, it ends while entered and chains.
    slots[1] = ShortData{1, 101};
    trigger(GuideTrigger_LevelUp, 21);
    EXPECT_EQ(slots[1].type, 0);
    EXPECT_EQ(current(), 22) << "guide 21 ended on entering; its end started guide 22";
    // Guide 21 ends inside its own entering, and that must not hide the template UI that guide 22
    // has just shown.
    EXPECT_TRUE(guide().GetTemplateUI()->isVisible());
    slots[7] = ShortData{};
}
