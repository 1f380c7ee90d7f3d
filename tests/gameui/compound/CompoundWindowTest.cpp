// The compound screen on a real off-screen GL view: built from the sample
// layout, a recipe of the sample chain shown with its materials, counts,
// requirements and lock marks, the bound tick, starting and the one-key
// count on the wire, the level bar, and a frame of it read back
// (build/test-output/compound.png).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/MarkupMarker.h"
#include "UI/MessageBoxUI.h"
#include "UI/ShownText.h"
#include "UI/UIScroll.h"
#include "app/SceneInstance.h"
#include "game/sfx/ISFX.h"
#include "game/sfx/SFXModule.h"
#include "gameui/ItemWindowTestSupport.h"
#include "gameui/compound/CompoundCfg.h"
#include "gameui/compound/CompoundSystem.h"
#include "gameui/compound/CompoundUI.h"
#include "protocol/pk_player_items.h"

namespace {

class CompoundWindow : public itemui::ItemWindowTest {
protected:
    void SetUp() override
    {
        ItemWindowTest::SetUp();
        CompoundCfg::Instance()->loadCompoundCfg();
        ASSERT_NE(CompoundCfg::Instance()->getBaseCompoundMap(1003), nullptr) << "the sample recipe chain";
        CompoundSystem::Instance()->setLevel(1);
        CompoundSystem::Instance()->setExp(40);
        connectPeer();
        // Potions for the elixir: 20 red (2 bound among them), 7 blue, no moonherb.
        bagInit({itemtest::itemInfo(501, 1001, 0, 0, 18), itemtest::itemInfo(502, 1001, 0, 1, 2, true),
                 itemtest::itemInfo(503, 1002, 0, 2, 7), itemtest::itemInfo(504, 1003, 0, 3, 2)});
        screen()->initCompoundUI();
        ASSERT_NE(screen()->getWindow(), nullptr);
    }
    void TearDown() override
    {
        screen()->release();
        ItemWindowTest::TearDown();
    }
    static CompoundUI* screen() { return CompoundUI::instance(); }
    UI* part(const char* name) { return screen()->getWindow()->findUI(name); }
    void pressYes()
    {
        ASSERT_FALSE(MessageBoxUI::getBoxes().empty());
        MessageBoxUI::OnBtnYes(MessageBoxUI::getBoxes().back()->getWindow()->findUI("YES"), nullptr);
    }
};

TEST_F(CompoundWindow, BuiltClosedWithBothTicksOff)
{
    EXPECT_FALSE(screen()->isVisible());
    EXPECT_FALSE(screen()->getCompoundChooseBinded1()->isVisible());
    EXPECT_FALSE(part("CompoundBtnRule")->isVisible()) << "the rule parts stay hidden";
    EXPECT_FALSE(part("CompoundChooseRule")->isVisible());
    EXPECT_FALSE(screen()->getOneKeyWindow()->isVisible());
    EXPECT_EQ(part("CompoundLevel")->getText(), "1");
    EXPECT_EQ(part("CompoundExpText")->getText(), "40/100");
    ASSERT_NE(screen()->getExpBar()->getClip(), nullptr);
    EXPECT_FLOAT_EQ(screen()->getExpBar()->getClip()->size.width, screen()->getExpBar()->getWidth() * 0.4f);
    // A second world entry builds nothing twice.
    const size_t children = screen()->getWindow()->getChildren().size();
    screen()->initCompoundUI();
    EXPECT_EQ(screen()->getWindow()->getChildren().size(), children);
}

TEST_F(CompoundWindow, MoreExperienceThanTheLevelNeedsFillsTheBar)
{
    CompoundSystem::Instance()->setExp(150);
    screen()->updateCompoundLevelAndExpInfo();
    EXPECT_FLOAT_EQ(screen()->getExpBar()->getClip()->size.width, float(screen()->getExpBar()->getWidth()))
        << "the ratio is clamped";
    EXPECT_EQ(part("CompoundExpText")->getText(), "150/100");
}

TEST_F(CompoundWindow, ShowingARecipe)
{
    screen()->updateItemByLockStatus(1003);
    EXPECT_EQ(screen()->getMakeItemID(), 1003);
    EXPECT_EQ(screen()->getNeedItem1ID(), 1001);
    EXPECT_EQ(screen()->getNeedItem2ID(), 1002);
    EXPECT_EQ(screen()->getNeedItem3ID(), 2001);
    // Amount first, held second; the moonherb is missing.
    EXPECT_EQ(part("CompoundItemN1")->getText(), "<O=3>2/20</O>");
    EXPECT_EQ(part("CompoundItemN2")->getText(), "<O=3>2/7</O>");
    EXPECT_EQ(part("CompoundItemN3")->getText(), "<O=1>1/0</O>");
    EXPECT_EQ(part("CompoundLevelN")->getText(), "<O=3>1</O>");
    EXPECT_EQ(part("CompoundMoney")->getText(), "<O=3>100</O>");
    EXPECT_EQ(part("CompoundItemInfo")->getText(), "Compound exp +10");
    EXPECT_EQ(part("CompoundItemName")->getText(), "Elixir");
    // Bound red potions and the missing herb: the bound flag and every lock mark with an id.
    EXPECT_TRUE(screen()->getMakeItemBindedFlags());
    for (const char* lock :
         {"CompoundFrameBaseLock1", "CompoundFrameBaseLock2", "CompoundFrameBaseLock3", "CompoundFrameBaseLock4"})
        EXPECT_TRUE(part(lock)->isVisible()) << lock;
    EXPECT_TRUE(screen()->getCompoundQualityImage1Window()->isVisible());
    EXPECT_EQ(screen()->getOneKeyMakeItemNameWindow()->getText(), "Elixir");
    // The bound tick: unbound counts only, no lock marks, the flag clear.
    OnBtnCompoundBtnBinded(nullptr, nullptr);
    EXPECT_TRUE(screen()->getCompoundChooseBinded1()->isVisible());
    EXPECT_EQ(part("CompoundItemN1")->getText(), "<O=3>2/18</O>");
    EXPECT_FALSE(screen()->getMakeItemBindedFlags());
    EXPECT_FALSE(part("CompoundFrameBaseLock1")->isVisible());
    // A recipe the hero cannot afford shows its money in style 1.
    hero->setmoney(0);
    hero->setmoneyBinded(0);
    screen()->updateItemByLockStatus(1004);
    EXPECT_EQ(part("CompoundMoney")->getText(), "<O=1>500</O>");
    EXPECT_EQ(part("CompoundLevelN")->getText(), "<O=1>2</O>");
}

// The product as the server names it: both name lines show the characters it holds.
TEST_F(CompoundWindow, AServerProductNameShowsAsItsCharacters)
{
    const std::string name = uitest::markedName(21);
    itemtest::ServerItems items;
    items.define(1003, name);
    uitest::MarkerWatch watch;
    screen()->updateItemByLockStatus(1003);
    EXPECT_EQ(name, uitest::shownText(screen()->getMakeItemNameWindow()));
    EXPECT_EQ(name, uitest::shownText(screen()->getOneKeyMakeItemNameWindow()));
    uitest::expectNoneParsed(watch);
}

TEST_F(CompoundWindow, StartingOnTheWire)
{
    // Nothing chosen: the tip, nothing sent.
    OnBtnStartCompound(part("CompoundButton11"), nullptr);
    EXPECT_TRUE(sent(pk::MSG_StartCompound).empty());
    // Bound pieces take part and unbound ones exist: asked first, then sent with the bound flag.
    screen()->updateItemByLockStatus(1003);
    OnBtnStartCompound(part("CompoundButton11"), nullptr);
    EXPECT_TRUE(sent(pk::MSG_StartCompound).empty());
    ASSERT_EQ(MessageBoxUI::getBoxes().size(), 1u);
    pressYes();
    auto frames = sent(pk::MSG_StartCompound);
    ASSERT_EQ(frames.size(), 1u);
    auto request = frames[0].as(pk::ReadStartCompound);
    EXPECT_EQ(request.itemDataId, 1003);
    EXPECT_EQ(request.bound, 1);
    // Unbound only: sent at once with bound flag 0.
    OnBtnCompoundBtnBinded(nullptr, nullptr);
    OnBtnStartCompound(part("CompoundButton11"), nullptr);
    frames = sent(pk::MSG_StartCompound);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1].as(pk::ReadStartCompound).bound, 0);
}

TEST_F(CompoundWindow, OneKeyCount)
{
    screen()->Open(true);
    screen()->updateItemByLockStatus(1004);  // one material, the unbound elixirs
    OnBtnOneKeyCompound(nullptr, nullptr);
    EXPECT_TRUE(screen()->getOneKeyWindow()->isVisible());
    auto* scroll = dynamic_cast<UIScroll*>(screen()->getOneKeyWindow()->findUI("DialogBox31"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->getMaxNum(), 20) << "the product's stack size";
    scroll->setCurrentNum(4);
    frame();
    EXPECT_EQ(screen()->getOneKeyWindow()->findUI("Num")->getText(), "4");
    OnBtnOneKeyStartCompound(screen()->getOneKeyWindow()->findUI("Button12"), nullptr);
    auto frames = sent(pk::MSG_StartCompoundOneKey);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].as(pk::ReadStartCompoundOneKey).count, 4);
    EXPECT_EQ(frames[0].as(pk::ReadStartCompoundOneKey).itemDataId, 1004);
    EXPECT_FALSE(screen()->getOneKeyWindow()->isVisible()) << "closed after a direct start";
    // Right after choosing a recipe the count is 0, and the request carries it.
    screen()->updateItemByLockStatus(1004);
    OnBtnOneKeyStartCompound(screen()->getOneKeyWindow()->findUI("Button12"), nullptr);
    frames = sent(pk::MSG_StartCompoundOneKey);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1].as(pk::ReadStartCompoundOneKey).count, 0);
}

TEST_F(CompoundWindow, ClosingClearsTheChosenRecipe)
{
    screen()->Open(true);
    screen()->updateItemByLockStatus(1003);
    screen()->Open(false);
    EXPECT_EQ(screen()->getMakeItemID(), 0);
    EXPECT_EQ(screen()->getNeedItem1ID(), 0);
    EXPECT_EQ(part("CompoundItemName")->getText(), "");
    EXPECT_FALSE(part("CompoundFrameBase1Image")->isVisible());
    EXPECT_FALSE(screen()->getCompoundQualityImage1Window()->isVisible());
    EXPECT_FALSE(part("CompoundFrameBaseLock2")->isVisible());
}

TEST_F(CompoundWindow, FrameShowsTheRecipe)
{
    screen()->Open(true);
    screen()->updateItemByLockStatus(1003);
    settle();
    const std::vector<uint8_t> px = drawFrame();
    keep(px, "compound.png");
    // The elixir (violet), the red and the blue potion as materials, the herb's green.
    auto probe = [&](const char* name) {
        const eng::Point c = centreOf(part(name));
        return atDesign(px, c.x, c.y - 6);
    };
    const uitest::Pixel product = probe("CompoundFrameBase1Image");
    EXPECT_GT(product.r, product.g + 60) << product;
    EXPECT_GT(product.b, product.g + 60) << product;
    const uitest::Pixel red = probe("CompoundFrameBase2Image");
    EXPECT_GT(red.r, red.g + 80) << red;
    const uitest::Pixel blue = probe("CompoundFrameBase3Image");
    EXPECT_GT(blue.b, blue.r + 80) << blue;
    const eng::Point herbCentre = centreOf(part("CompoundFrameBase4Image"));
    const uitest::Pixel herb = atDesign(px, herbCentre.x + 12, herbCentre.y);
    EXPECT_GT(herb.g, herb.r + 60) << herb;
    // The experience bar is filled to 40 % and empty beyond.
    const eng::Point bar = screen()->getExpBar()->getRealPos();
    const float w = float(screen()->getExpBar()->getWidth());
    const uitest::Pixel filled = atDesign(px, bar.x + w * 0.2f, bar.y + 6);
    const uitest::Pixel empty = atDesign(px, bar.x + w * 0.8f, bar.y + 6);
    EXPECT_GT(filled.r, 200) << filled;
    EXPECT_LT(empty.r, 120) << empty;
}

// A compound's success plays the effect on the scene's layer in front of the
// UI, centred on the product's quality frame, timed by its animation.
TEST_F(CompoundWindow, SuccessEffectOverTheProduct)
{
    SceneInstance& scene = SceneInstance::instance();
    const bool ours = scene.getSFXModule() == nullptr;
    if (ours)
        scene.Initialize();
    ASSERT_NE(scene.getSFXModule(), nullptr);
    const size_t before = scene.getSFXModule()->GetSFXContainer().size();
    screen()->playEffect();
    const auto& effects = scene.getSFXModule()->GetSFXContainer();
    ASSERT_EQ(effects.size(), before + 1);
    auto* effect = dynamic_cast<AnimSFX*>(effects.back());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetSFXLocation(), int(eSFXLocation_SceneFrontUI));
    EXPECT_EQ(effect->GetLifeStyle(), eLifeStyle_Timed);
    EXPECT_TRUE(effect->GetFollowCamera());
    UI* anchor = screen()->getCompoundQualityImage1Window();
    const eng::Point at = anchor->getRealPos();
    EXPECT_FLOAT_EQ(effect->GetOriginPosition().x, float(int(at.x + anchor->getWidth() / 2.f)));
    EXPECT_FLOAT_EQ(effect->GetOriginPosition().y, float(int(at.y + anchor->getHeight() / 2.f)));
    if (ours)
        scene.UnInitialize();
    // Outside the world there is no effect module: nothing is played, nothing leaks.
    if (ours)
        screen()->playEffect();
}

}  // namespace
