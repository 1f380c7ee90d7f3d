// Effects the screens fit to an element (equipment glows, the recast burst,
// the welfare hub's highlights, the prize cells' frames): made while their
// sprite loads, they end up fitted once its data has come.
#include <gtest/gtest.h>

#include <functional>

#include "common/UISceneTestSupport.h"
#include "common/sprite/ASprite.h"
#include "game/SpriteTestSupport.h"
#include "game/item/ItemCfg.h"
#include "game/sprite/Animation.h"
#include "game/sprite/AspriteManager.h"
#include "game/sprite/QVUIAnimation.h"
#include "gameui/birthchart/CBirthChartUI.h"
#include "gameui/playerinfo/EquipSlots.h"
#include "gameui/welfare/CGiftShortUI.h"
#include "gameui/welfare/MFPrizeDrawCenter.h"

using namespace uitest;

namespace {

// Both effect sets with a red square of 16 for the animations measured (8,
// 30, 36), before the sample resources for the layouts and tables.
class EffectFits : public UISceneTest {
protected:
    std::vector<std::string> searchPaths() const override
    {
        return {resources + "/", std::string(QV_FIXTURE_DIR) + "/effect_sprites/", std::string(QV_RUN_RESOURCES) + "/"};
    }
    void TearDown() override
    {
        GameScene::GetUI()->removeAllChildrenWithCleanup(true);
        settle();
        AspriteManager::instance().uninitilize();
        UISceneTest::TearDown();
    }
    // The sprite's data in, then a frame that updates the elements.
    void settle()
    {
        spritetest::settle();
        frame();
    }
    // A window the manager updates.
    UI* window(const char* name)
    {
        UI* w = element(GameScene::GetUI(), name, 0, 0, kWidth, kHeight);
        UIManager::Instance()->GetUIMap()[name] = w;
        return w;
    }
    static bool loading(QVUIAnimation* view)
    {
        const ASprite* sprite = view ? view->getAnimation()->GetSprite(0) : nullptr;
        return sprite && !sprite->IsDataLoaded();
    }
    // The frame rectangle of `anim` scaled to w x h, the element at (x, y) in the host.
    static void expectFitted(QVUIAnimation* view, int anim, float w, float h, float x, float y)
    {
        eng::Rect rect;
        ASSERT_TRUE(view->getAnimation()->GetAnimRect(rect, anim, 0));
        EXPECT_FLOAT_EQ(w, rect.size.width * view->getAnimation()->getScaleX());
        EXPECT_FLOAT_EQ(h, rect.size.height * view->getAnimation()->getScaleY());
        EXPECT_FLOAT_EQ(x, view->getPositionX());
        EXPECT_FLOAT_EQ(y, view->getPositionY());
    }
};

}  // namespace

TEST_F(EffectFits, SlotEffectsMadeWhileTheirSpriteLoadsAreFittedToTheSlot)
{
    struct Case {
        const char* name;
        int slotW, slotH;
        // Makes the effect on the slot and returns it.
        std::function<QVUIAnimation*(UI* root, UI* slot)> make;
        float x, y;  // where the effect ends up in the slot
    };
    const Case cases[] = {
        {"equipment glow", 50, 46,
         [](UI* root, UI*) {
             UI* slots[equipslots::kSlotCount] = {};
             equipslots::setupSlots(root, slots, TE_CLICK, nullptr, nullptr, false);
             return dynamic_cast<QVUIAnimation*>(slots[0] ? slots[0]->findUI("EquipAnmation") : nullptr);
         },
         50 / 2.f - 2.f, 46 / 2.f + 2.f},
        {"recast burst", 51, 47,
         [](UI*, UI* slot) {
             QVUIAnimation* effect = createRecastAnimation(slot);
             slot->addChild(effect);
             return effect;
         },
         51 / 2.f - 2.f, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI* root = window("SlotWindow");
        UI* slot = element(root, equipslots::slotName(0), 100.f, 100.f, c.slotW, c.slotH);
        QVUIAnimation* effect = c.make(root, slot);
        ASSERT_NE(nullptr, effect);
        ASSERT_TRUE(loading(effect)) << "the sprite loads anew";
        EXPECT_EQ(slot, effect->getParent());
        effect->setVisible(true);
        settle();
        expectFitted(effect, 30, float(c.slotW), float(c.slotH), c.x, c.y);
        root->removeFromParentAndCleanup(true);
        UIManager::Instance()->GetUIMap().erase("SlotWindow");
        settle();
        AspriteManager::instance().uninitilize();
    }
}

TEST_F(EffectFits, APrizeCellsFrameWaitsForItsSpriteAndCoversTheCell)
{
    ASSERT_TRUE(ItemCfg::instance()->init("item"));
    ASSERT_FALSE(ItemCfg::instance()->getItemCfgMap().empty());
    UI* board = window("PrizeBoard");
    UI* cell = element(board, "item1", 60.f, 40.f, 44, 40);
    MFPrizeDrawItem prize;
    prize.m_itemId = unsigned(ItemCfg::instance()->getItemCfgMap().begin()->first);
    prize.m_highlight = 1;
    ASSERT_TRUE(prize.Init(0, board));
    auto* frame = dynamic_cast<QVUIAnimation*>(prize.m_anim);
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(loading(frame));
    EXPECT_EQ(cell, frame->getParent()) << "kept on the cell while the sprite loads";
    settle();
    spritetest::expectCoversHost(frame, 8, cell);
}

TEST_F(EffectFits, TheWelfareHubsHighlightsCoverTheirButtonsOnceTheSpriteHasCome)
{
    CGiftShortUI::instance()->unInit();
    CGiftShortUI* hub = CGiftShortUI::instance();
    ASSERT_TRUE(hub->isInit());
    const GiftShortData* entry = hub->entry(0, 0);
    ASSERT_TRUE(entry && entry->button && entry->highlight);
    ASSERT_TRUE(loading(entry->highlight));
    // The hub open on its first page, the highlight lit.
    for (UI* shown = entry->highlight; shown; shown = dynamic_cast<UI*>(shown->getParent()))
        shown->setVisible(true);
    settle();
    spritetest::expectCoversHost(entry->highlight, 36, entry->button);
    hub->unInit();
}
