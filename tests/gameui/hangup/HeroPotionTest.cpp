// The potion the hero drinks by itself: a life potion in the bag that its
// level allows, the lowest or the highest level by the auto-play screen's
// order, none while a blood pool holds or the potions' cool-down runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "UI/MessageTips.h"
#include "gameui/ItemTestSupport.h"
#include "gameui/hangup/CHangUpUI.h"
#include "protocol/pk_player_items.h"

using itemtest::itemInfo;
using itemtest::SentFrame;

namespace {

class HeroPotion : public itemtest::ItemWorld {
protected:
    void SetUp() override
    {
        ItemWorld::SetUp();
        ASSERT_TRUE(ItemCfg::instance()->init("heropotions"));
        connectPeer();
        hero->setLevel(30);
        // Bag cells 0 to 5: levels 10, 20, 50 (too high), a mana draught, a
        // scroll, the second level-10 potion; the level-1 potion is in storage.
        bagInit({itemInfo(1, 11, 0, 0, 5), itemInfo(2, 12, 0, 1, 5), itemInfo(3, 14, 0, 2, 5), itemInfo(4, 15, 0, 3, 5),
                 itemInfo(5, 16, 0, 4, 5), itemInfo(6, 13, 0, 5, 5), itemInfo(7, 17, 1, 0, 5)});
        sent();
    }
    void TearDown() override
    {
        CHangUpUI::instance()->setDrugSequence(0);
        // The core fixture's teardown forgets the potion table: the next case reads its own.
        ItemWorld::TearDown();
    }
    // The bag cells of the use requests sent since the last call.
    std::vector<int> usedCells()
    {
        std::vector<int> cells;
        for (const SentFrame& f : sent()) {
            if (f.id == pk::MSG_PlayerRequestUseItem) {
                const auto use = f.as(pk::ReadPlayerRequestUseItem);
                EXPECT_EQ(0, use.location);
                cells.push_back(use.cell);
            }
        }
        return cells;
    }
};

}  // namespace

TEST_F(HeroPotion, TheOrderPicksTheLowestOrTheHighestUsablePotion)
{
    const struct {
        int order;
        int cell;
        const char* what;
    } cases[] = {
        {0, 0, "the lowest level; of two equal, the earlier"},
        {1, 1, "the highest level the hero may use"},
        {2, 0, "another order keeps the first candidate"},
    };
    for (const auto& c : cases) {
        CHangUpUI::instance()->setDrugSequence(c.order);
        hero->useDrug();
        EXPECT_EQ(std::vector<int>{c.cell}, usedCells()) << c.what;
    }
}

TEST_F(HeroPotion, NoPotionWhileABloodPoolHoldsOrTheCoolDownRuns)
{
    hero->setbloodpool(100);
    hero->useDrug();
    EXPECT_TRUE(usedCells().empty()) << "the blood pool heals instead";
    hero->setbloodpool(0);
    pk::GS2U_PlayerItemCDUpdate cd{};
    cd.cooldown = {44, 3000, 6000};
    deliver(pk::MSG_GS2U_PlayerItemCDUpdate, cd, pk::SizeOfGS2U_PlayerItemCDUpdate, pk::WriteGS2U_PlayerItemCDUpdate);
    hero->useDrug();
    EXPECT_TRUE(usedCells().empty()) << "the potions' cool-down runs";
}

TEST_F(HeroPotion, ALowLevelHeroHasNoPotionAndIsToldOnce)
{
    hero->setLevel(5);
    const int before = MessageTips::instance()->getCounter() + int(MessageTips::instance()->getPendingTips().size());
    hero->useDrug();
    hero->useDrug();
    EXPECT_TRUE(usedCells().empty()) << "the level-1 potion is in storage, the others above level 5";
    const int after = MessageTips::instance()->getCounter() + int(MessageTips::instance()->getPendingTips().size());
    EXPECT_EQ(1, after - before) << "the no-potion tip waits 30 seconds";
}
