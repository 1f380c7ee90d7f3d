// The forge's windows in the world's HUD: built once however often the HUD and the
// information window load, and the tooltip's forms for the sample equipment; an item the
// server named among what an equipment's activation needs.
#include <gtest/gtest.h>

#include <string>

#include "UI/MarkupMarker.h"
#include "UI/ShownText.h"
#include "UI/UIScrollView.h"
#include "game/item/CPlayerEquipment.h"
#include "gameui/HudTestSupport.h"
#include "gameui/ItemTestSupport.h"
#include "gameui/equip/CEquipmentCfg.h"
#include "gameui/equip/EquipTreeUI.h"
#include "gameui/equip/EquipmentTips.h"
#include "gameui/playerinfo/CPlayerInfoUI.h"
#include "gameui/playerinfo/PlayerEquipUI.h"

namespace {

using hudtest::HudTest;

// The children of a parent with that name (direct children only).
int childrenNamed(const UI* parent, const std::string& name)
{
    int n = 0;
    if (parent) {
        for (const eng::Node* node : parent->getChildren())
            if (const auto* ui = dynamic_cast<const UI*>(node); ui && ui->getName() == name)
                ++n;
    }
    return n;
}

class ForgeHud : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        // The start-up screens' atlas, which the login leaves loaded: the tree's scroll bar.
        ASSERT_TRUE(ImageCenter::instance().LoadResource("ImageCenter/RGBA8888.bui"));
        ASSERT_NE(enterWorld(10), nullptr);
        frame();
    }
};

}  // namespace

TEST_F(ForgeHud, TwoLoadsLeaveOneOfEachElement)
{
    CPlayerInfoUI::instance()->load(2);
    frame();
    for (int load = 0; load < 2; ++load) {
        hud()->Load();
        EquipTreeUI::instance()->loadUI();
        frame();
    }
    UI* tips = window(EquipmentTips::kLayout);
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(childrenNamed(tips, "tips_icon"), 1);
    UI* equipment = PlayerEquipUI::instance()->getPlayerEquip();
    ASSERT_NE(equipment, nullptr);
    for (const char* panel : {"EquipUpgrade.ui", "EquipLevelUp.ui", "EquipEnhance.ui"})
        EXPECT_EQ(childrenNamed(equipment, panel), 1) << panel;
    UI* enhance = equipment->findUI("EquipUpgrade.ui");
    ASSERT_NE(enhance, nullptr);
    for (const char* overlay : {"EquipQualityIcon", "EquipNextLevelQualityIcon", "ItemQualityIcon"})
        EXPECT_EQ(childrenNamed(enhance, overlay), 1) << overlay;
    UI* reroll = equipment->findUI("EquipEnhance.ui");
    ASSERT_NE(reroll, nullptr);
    EXPECT_EQ(childrenNamed(reroll, "EquipEnhanceCell.ui"), 1);
    EXPECT_EQ(childrenNamed(window("MassageEquipUP.ui"), "EquipIconUI"), 1);
    UI* info = window("Player_InfoBase.ui");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(childrenNamed(info, EquipTreeUI::kLayout), 1);
    UI* base = EquipTreeUI::instance()->getTreeBaseUI();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(childrenNamed(base, EquipTreeUI::kInfoLayout), 1);
    EXPECT_EQ(childrenNamed(base, "UIScrollBar"), 1);
    for (int layout = 0; layout < 4; ++layout) {
        const EquipTreeUI::TreeTypeInfoUI& tree = EquipTreeUI::instance()->getTreeTypeInfo(layout);
        ASSERT_NE(tree.treeUI, nullptr) << layout;
        EXPECT_EQ(childrenNamed(tree.treeUI, "sel"), 1) << layout;
        for (int cell = 0; cell < 60; ++cell) {
            if (const UI* c = tree.getCellUI(cell)) {
                EXPECT_EQ(childrenNamed(c, "item"), 1) << layout << "/" << cell;
            }
        }
    }
}

TEST_F(ForgeHud, TwoHudLoadsRegisterTheEquipmentPageOnceWithOneModel)
{
    for (int load = 0; load < 2; ++load) {
        hud()->Load();
        frame();
    }
    UI* equipment = PlayerEquipUI::instance()->getPlayerEquip();
    ASSERT_NE(equipment, nullptr);
    EXPECT_EQ(childrenNamed(equipment->findUI("Player"), "PlayerEquipmentShow"), 1) << "one hero model";
    CMainUIOpenCloseHandle* panels = CMainUIOpenCloseHandle::instance();
    ASSERT_NE(panels->getUIHandleData(equipment), nullptr);

    // Opened, it slides in and stays; closed, it slides away and hides.
    panels->OpenUI(equipment);
    for (int i = 0; i < 60; ++i)
        frame();
    EXPECT_TRUE(equipment->isVisible());
    EXPECT_FLOAT_EQ(equipment->getScale(), 1.f);
    EXPECT_EQ(equipment->getPosition(), panels->getUIHandleData(equipment)->m_restPos);
    panels->CloseUI(equipment);
    for (int i = 0; i < 60; ++i)
        frame();
    EXPECT_FALSE(equipment->isVisible());

    // One record: removing it leaves none.
    panels->DelHandleUI(equipment);
    EXPECT_EQ(panels->getUIHandleData(equipment), nullptr);
}

// The record form lists the items an activation needs by name, and the activation's tip names
// the one missing: one the server named shows as the characters it holds, read as no markup.
TEST_F(ForgeHud, AServerItemNameAmongTheActivationNeedsShowsAsItsCharacters)
{
    constexpr int kItem = 930443;
    const std::string name = "Eve<C=255,0,0>R</C>" + uitest::markupMarker(3);
    itemtest::serverItem(kItem, name);
    hud()->Load();
    frame();
    SEquipmentItem record;
    record.id = 77;
    record.name = "Sword";
    record.activeItemID[0] = kItem;
    record.activeItemNum[0] = 2;
    uitest::MarkerWatch watch;
    EquipmentTips::instance()->showEquipmentTips(&record, nullptr);
    UI* tips = EquipmentTips::instance()->getTipsUI();
    ASSERT_NE(nullptr, tips);
    auto* list = tips->find<UIScrollView>("EquipInfo");
    ASSERT_NE(nullptr, list);
    std::string labels;
    for (eng::Node* child : list->getChildren())
        labels += uitest::shownText(dynamic_cast<UIText*>(child));
    EXPECT_NE(std::string::npos, labels.find(name + ":")) << labels;
    // Activating without the items: the tip names the one missing.
    tap(centreOf(tips->findUI("Button11")));
    EXPECT_EQ(name + "t58", uitest::shownTip());
    uitest::expectNoneParsed(watch);
}
