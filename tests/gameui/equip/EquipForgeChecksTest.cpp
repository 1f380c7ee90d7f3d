// The order of the forge's checks in the world, with the sample tables: the tooltip's
// activation stops at the first need the hero misses and tips it, the upgrade tree's
// activatable test fails on the same needs, and the quality-up checks stop at money
// before items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/CWaitingUI.h"
#include "UI/MessageTips.h"
#include "game/actor/CHero.h"
#include "game/item/CPlayerEquipment.h"
#include "gameui/HudTestSupport.h"
#include "gameui/ItemTestSupport.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemPage.h"
#include "gameui/equip/CEquipmentCfg.h"
#include "gameui/equip/EquipTreeUI.h"
#include "gameui/equip/EquipUpQualityUI.h"
#include "gameui/equip/EquipmentTips.h"
#include "gameui/playerinfo/PlayerEquipUI.h"
#include "protocol/pk_player_items.h"

namespace {

using hudtest::HudTest;

// The tips shown and pending, in order, a white one without its colour.
std::vector<std::string> tips()
{
    std::vector<std::string> out;
    for (const MSGTips_Data& tip : MessageTips::instance()->getShownTips()) {
        std::string text = tip.label ? tip.label->getText() : "";
        const size_t open = text.find('>');
        if (text.rfind("<C=", 0) == 0 && open != std::string::npos && text.size() >= open + 5)
            text = text.substr(open + 1, text.size() - open - 5);
        out.push_back(text);
    }
    for (const MSGTips_AddData& tip : MessageTips::instance()->getPendingTips())
        out.push_back(tip.text);
    return out;
}

void clearTips() { MessageTips::instance()->unInit(); }

bool waiting()
{
    const UI* window = CWaitingUI::instance()->getWindow();
    return window && window->isVisible();
}

pk::PlayerEquipNetData owned(int dbId, int equipment, int quality)
{
    pk::PlayerEquipNetData e{};
    e.equipId = dbId;
    e.equipDataId = equipment;
    e.enhanceType = 1;
    e.quality = static_cast<int8_t>(quality);
    return e;
}

class ForgeChecks : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        hero = enterWorld(10);
        ASSERT_NE(hero, nullptr);
        hero->setmaxEnabledBagCells(40);
        ItemBag::instance()->onHeroCreated();
        frame();
        CPlayerEquipment::instance()->Uninitialize();
    }
    void TearDown() override
    {
        CPlayerEquipment::instance()->Uninitialize();
        HudTest::TearDown();
    }
    // The tips of one tap on the activate button of the record, the tips cleared first.
    std::vector<std::string> activate(const SEquipmentItem* record)
    {
        clearTips();
        UI* button = UIManager::Instance()->findUI(EquipmentTips::kLayout);
        OnActiveBtnUp(button, const_cast<SEquipmentItem*>(record));
        return tips();
    }
    static void own(const std::vector<pk::PlayerEquipNetData>& pieces)
    {
        pk::PlayerEquipInit msg;
        msg.equips = pieces;
        pk::OnPlayerEquipInit(&msg);
    }
    // The bag holds that many red potions, in one stack of a new database id.
    void bag(int redPotions)
    {
        if (redPotions <= 0)
            return;
        pk::PlayerGetItem msg;
        ++lastItem;
        msg.item = itemtest::itemInfo(lastItem, 1001, 0, int(lastItem), redPotions - held);
        held = redPotions;
        pk::OnPlayerGetItem(&msg);
        ASSERT_EQ(ItemBag::instance()->getBagPage()->getItemCount(1001), redPotions);
    }
    int64_t lastItem = 0;
    int held = 0;
    CHero* hero = nullptr;
};

}  // namespace

TEST_F(ForgeChecks, ActivationStopsAtTheFirstMissingNeed)
{
    // The steel sword: level 30, 100 money, one red potion, after the iron sword.
    const SEquipmentItem* steel = CEquipmentCfg::GetInstance()->GetById(9);
    ASSERT_NE(steel, nullptr);
    ASSERT_EQ(steel->activePreEquipID, 2);
    EquipTreeUI* tree = EquipTreeUI::instance();
    hero->setmoney(0);
    bag(0);

    // Short of everything: only the level's tip.
    EXPECT_EQ(activate(steel), std::vector<std::string>{"t761"});
    EXPECT_FALSE(tree->isCanUpgrade(steel));
    hero->setLevel(30);
    EXPECT_EQ(activate(steel), std::vector<std::string>{"t762"}) << "then the money";
    EXPECT_FALSE(tree->isCanUpgrade(steel));
    hero->setmoney(100);
    EXPECT_EQ(activate(steel), std::vector<std::string>{"t232<C=255,255,255>Iron sword</C>t233"})
        << "then the piece before it, ahead of the items";
    EXPECT_FALSE(tree->isCanUpgrade(steel));
    own({owned(10002, 2, 0)});
    EXPECT_EQ(activate(steel), std::vector<std::string>{"Red potiont58"}) << "then the items";
    EXPECT_FALSE(tree->isCanUpgrade(steel));
    EXPECT_FALSE(waiting());
    bag(1);
    EXPECT_TRUE(tree->isCanUpgrade(steel));
    EXPECT_TRUE(activate(steel).empty());
    EXPECT_TRUE(waiting()) << "the request went out";
}

TEST_F(ForgeChecks, QualityUpChecksTopGradeMoneyThenItems)
{
    // The bronze sword at quality 2 (purple next: 250 money, two red potions) and one at 5.
    own({owned(10001, 1, 2), owned(10012, 12, 5)});
    EquipUpQualityUI* quality = EquipUpQualityUI::instance();
    auto tipsOf = [&](int dbId) {
        clearTips();
        const bool can = quality->isCanUPQuality(dbId);
        return std::make_pair(can, tips());
    };
    hero->setmoney(0);
    bag(0);
    EXPECT_EQ(tipsOf(10012), std::make_pair(false, std::vector<std::string>{"t437"}));
    EXPECT_EQ(tipsOf(10001), std::make_pair(false, std::vector<std::string>{"t439"})) << "money before items";
    hero->setmoney(250);
    bag(1);
    EXPECT_EQ(tipsOf(10001), std::make_pair(false, std::vector<std::string>{"t438"}));
    EXPECT_FALSE(EquipTreeUI::instance()->isCanUpQuality(CPlayerEquipment::instance()->findPlayerEquip(10001)));
    bag(2);
    EXPECT_EQ(tipsOf(10001), std::make_pair(true, std::vector<std::string>{}));
    EXPECT_TRUE(EquipTreeUI::instance()->isCanUpQuality(CPlayerEquipment::instance()->findPlayerEquip(10001)));
    EXPECT_FALSE(EquipTreeUI::instance()->isCanUpQuality(CPlayerEquipment::instance()->findPlayerEquip(10012)));
    EXPECT_EQ(tipsOf(99), std::make_pair(false, std::vector<std::string>{})) << "no record: no tip";
}

// The panel's costs and grade text follow the grade of the quality state (plus 1),
// its frames and colours the record's own quality.
TEST_F(ForgeChecks, TheQualityPanelCostsTheGradeTheServerReports)
{
    pk::PlayerEquipNetData sword = owned(10001, 1, 2);
    sword.worn = 1;
    own({sword});
    const SPlayerEquipmentItem* record = CPlayerEquipment::instance()->findPlayerEquip(10001);
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->pEquip, nullptr);
    const int slot = record->pEquip->type;
    ASSERT_EQ(CPlayerEquipment::instance()->getEquipedItem(slot), 10001);
    EquipUpQualityUI* quality = EquipUpQualityUI::instance();
    ASSERT_NE(quality->getui(), nullptr);
    auto shown = [&](const char* name) {
        UI* e = quality->getui()->findUI(name);
        return e ? e->getText() : std::string("<no ") + name + ">";
    };
    struct Case {
        int reported;
        const char* gradeText;
        bool top;
    } cases[] = {{2, "t43", false}, {3, "t44", false}, {0, "t41", false}, {4, "t45", false}, {5, "t46", true}};
    for (const Case& c : cases) {
        quality->updateUI(slot, c.reported);
        const int t = c.reported + 1;
        const std::string grade = shown("currentQuality");
        EXPECT_NE(grade.find(std::string(">") + c.gradeText + "<"), std::string::npos) << c.reported << ": " << grade;
        const EquipQualityCost cost = EquipUpQualityUI::costs(*record, t);
        EXPECT_NE(shown("needMoney").find(">" + std::to_string(cost.money) + "<"), std::string::npos)
            << c.reported << ": " << shown("needMoney");
        UI* first = quality->getui()->findUI("needItem1");
        ASSERT_NE(first, nullptr);
        int firstItem = 0;
        for (int id : cost.itemId)
            if (firstItem == 0)
                firstItem = id;
        EXPECT_EQ(first->getTag(), firstItem) << c.reported << ": the first item of the grade";
        EXPECT_EQ(c.top, firstItem == 0) << c.reported;
    }
    // The costs of grades 3 and 4 differ in the sample tables, so the cases tell them apart.
    EXPECT_NE(EquipUpQualityUI::costs(*record, 3).money, EquipUpQualityUI::costs(*record, 4).money);
}

namespace {

// The equipment window's tear-down with the game state: the quality panel and
// its fast dialog are forgotten, so closing the dialog afterwards touches no
// window that went.
TEST_F(ForgeChecks, TheQualityPanelsGoWithTheEquipmentWindowsTearDown)
{
    EquipUpQualityUI* quality = EquipUpQualityUI::instance();
    ASSERT_NE(nullptr, quality->getFastUI()) << "the main screen built the fast dialog";
    PlayerEquipUI::instance()->UnIntialize();
    EXPECT_EQ(nullptr, quality->getui());
    EXPECT_EQ(nullptr, quality->getFastUI());
    EXPECT_FALSE(quality->getIsShowUI());
    UIManager::Instance()->removeUI(EquipUpQualityUI::kFastLayout);
    quality->hideenFastUPQuality();
    EXPECT_EQ(nullptr, quality->getFastUI());
}

}  // namespace
