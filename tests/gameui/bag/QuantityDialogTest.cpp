// The item quantity dialog on a real off-screen GL view: opened by the bag's
// use button, the tooltip's resolve button and the trade, its count running
// from 1 to the largest count the caller allows, the captions, name, icon
// and quality frame of each opening, the callback and user pointer of the
// latest opening, and a frame of it read back (build/test-output/quantity.png).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/UIScroll.h"
#include "gameui/ItemWindowTestSupport.h"
#include "gameui/bag/ItemResolve.h"
#include "gameui/bag/ItemUseUI.h"
#include "protocol/pk_player_items.h"

namespace {

struct Answer {
    int identifier = 0;
    int count = 0;
    void* user = nullptr;
    int calls = 0;
};
Answer answer;

void remember(const ClientItem* item, int count, void* user)
{
    answer.identifier = item ? item->getIdentifier() : -1;
    answer.count = count;
    answer.user = user;
    ++answer.calls;
}

class QuantityDialog : public itemui::ItemWindowTest {
protected:
    void SetUp() override
    {
        ItemWindowTest::SetUp();
        answer = Answer();
        connectPeer();
    }
    void TearDown() override
    {
        ItemUseUI::instance()->Close();
        ItemWindowTest::TearDown();
    }
    static ItemUseUI* dialog() { return ItemUseUI::instance(); }
    static UI* window() { return ItemUseUI::window(); }
    static UI* part(const char* name) { return window() ? window()->findUI(name) : nullptr; }
    static UIScroll* scroll() { return dynamic_cast<UIScroll*>(part("DialogBox31")); }
    static UI* icon() { return part("FrameBase1") ? part("FrameBase1")->findUI("tips_icon") : nullptr; }
    // The quality frame: the icon's picture under tag 1, when shown.
    static UI* qualityFrame()
    {
        UI* frame = icon() ? dynamic_cast<UI*>(icon()->getChildByTag(1)) : nullptr;
        return frame && frame->isVisible() ? frame : nullptr;
    }
    static const ClientItem* item(int64_t id) { return ItemMgr::instance()->findClientItemByDBID(id); }
    static bool shown() { return window() && window()->isVisible(); }
    ItemPage* bag() { return ItemBag::instance()->getBagPage(); }
    void select(int cell) { bag()->onSelectedChange(bag()->getCell(cell)); }
};

TEST_F(QuantityDialog, ANullItemOpensNothing)
{
    dialog()->show(nullptr, 5, remember, nullptr, "", "");
    EXPECT_FALSE(shown());
}

TEST_F(QuantityDialog, OpeningFillsTheDialog)
{
    bagInit({itemtest::itemInfo(501, 1003, 0, 0, 7), itemtest::itemInfo(502, 2001, 0, 1, 12)});
    dialog()->show(item(501), 7, remember, nullptr, "", "");
    ASSERT_TRUE(shown());
    EXPECT_TRUE(window()->isMonopolizeTouch()) << "modal";
    EXPECT_EQ(part("Title")->getText(), "Notice");
    EXPECT_EQ(part("Button12")->getText(), "OK");
    EXPECT_EQ(part("Button11")->getText(), "Cancel");
    EXPECT_EQ(part("ItemName")->getText().find("Elixir") != std::string::npos, true) << part("ItemName")->getText();
    EXPECT_EQ(part("ItemName")->getText().rfind("<C=", 0), 0u) << "in its quality colour";
    EXPECT_EQ(part("shuliang")->getText(), "Count 1");
    ASSERT_NE(scroll(), nullptr);
    EXPECT_EQ(scroll()->getMaxNum(), 6);
    EXPECT_EQ(scroll()->getCurrentNum(), 0);
    EXPECT_TRUE(scroll()->isShowAddAndReduce());
    ASSERT_NE(icon(), nullptr);
    EXPECT_TRUE(icon()->isIgnoreTouch());
    EXPECT_EQ(icon()->getImage().m_strTexturePath, "Icon/ItemIcon/i1003.pvr.ccz");
    ASSERT_NE(qualityFrame(), nullptr);
    EXPECT_EQ(qualityFrame()->getImage().m_strTexturePath, "UI/Res/ItemLevel2.pvr.ccz");
    // Reopened for another item (quality 0): its name and icon, no frame, count 1 again.
    scroll()->setCurrentNum(3);
    dialog()->show(item(502), 12, remember, nullptr, "Give", "Keep");
    EXPECT_NE(part("ItemName")->getText().find("Moonherb"), std::string::npos);
    EXPECT_EQ(icon()->getImage().m_strTexturePath, "Icon/ItemIcon/i2001.pvr.ccz");
    EXPECT_EQ(qualityFrame(), nullptr);
    EXPECT_EQ(scroll()->getCurrentNum(), 0);
    EXPECT_EQ(scroll()->getMaxNum(), 11);
    EXPECT_EQ(part("Button12")->getText(), "Give");
    EXPECT_EQ(part("Button11")->getText(), "Keep");
    ASSERT_EQ(part("FrameBase1")->getChildren().size(), 1u) << "one icon, reused";
    // Captions given once do not stick.
    dialog()->show(item(502), 12, remember, nullptr, "", "");
    EXPECT_EQ(part("Button12")->getText(), "OK");
    EXPECT_EQ(part("Button11")->getText(), "Cancel");
}

TEST_F(QuantityDialog, TheCountFollowsTheScroll)
{
    bagInit({itemtest::itemInfo(501, 1001, 0, 0, 9)});
    dialog()->show(item(501), 9, remember, nullptr, "", "");
    scroll()->setCurrentNum(4);
    frame();
    EXPECT_EQ(part("shuliang")->getText(), "Count 5");
    EXPECT_EQ(ItemUseUI::chosenCount(), 5);
}

// Count conventions: the scroll runs from 0 to maximum - 1 and the dialog
// reports number + 1, so the count offered runs from 1 to the maximum.
TEST_F(QuantityDialog, CountConventions)
{
    bagInit({itemtest::itemInfo(501, 1001, 0, 0, 20)});
    struct Case {
        int maximum;
        int scrollNumber;  // where the player leaves the scroll
        int scrollMax;     // expected
        int count;         // expected in the callback
    };
    for (const Case& c : std::vector<Case>{
             {1, 0, 0, 1}, {2, 1, 1, 2}, {5, 0, 4, 1}, {5, 4, 4, 5}, {20, 7, 19, 8}, {0, 0, 0, 1}, {-3, 0, 0, 1}}) {
        answer = Answer();
        dialog()->show(item(501), c.maximum, remember, nullptr, "", "");
        EXPECT_EQ(scroll()->getMaxNum(), c.scrollMax) << c.maximum;
        EXPECT_EQ(dialog()->getMaxCount(), c.maximum);
        scroll()->setCurrentNum(c.scrollNumber);
        OnItemUseUIYes(part("Button12"), nullptr);
        EXPECT_EQ(answer.calls, 1) << c.maximum;
        EXPECT_EQ(answer.count, c.count) << c.maximum;
        EXPECT_FALSE(shown()) << "confirming hides the dialog";
    }
}

// The bag's use button: the dialog offers at most the item's useMaxCount
// (and the stack), and the count chosen is the count sent.
TEST_F(QuantityDialog, UseButtonSendsTheChosenCount)
{
    // Red potion: 5 a use; elixir: 3; great elixir: 1.
    bagInit({itemtest::itemInfo(501, 1001, 0, 0, 20), itemtest::itemInfo(502, 1001, 0, 1, 3),
             itemtest::itemInfo(503, 1003, 0, 2, 7), itemtest::itemInfo(504, 1004, 0, 3, 4),
             itemtest::itemInfo(505, 1002, 0, 4, 1)});
    struct Case {
        int cell;
        bool dialog;     // opened rather than sent at once
        int maximum;     // offered
        int chooseLast;  // 1: the highest count, 0: the lowest
        int sent;        // count on the wire
    };
    for (const Case& c : std::vector<Case>{{0, true, 5, 1, 5},
                                           {0, true, 5, 0, 1},
                                           {1, true, 3, 1, 3},
                                           {2, true, 3, 1, 3},
                                           {3, false, 0, 0, 1},
                                           {4, false, 0, 0, 1}}) {
        dialog()->Close();
        select(c.cell);
        const size_t before = sent(pk::MSG_PlayerRequestUseItem).size();
        OnBtnPlayerBagUseItem(nullptr, nullptr);
        if (c.dialog) {
            ASSERT_TRUE(shown()) << c.cell;
            EXPECT_EQ(sent(pk::MSG_PlayerRequestUseItem).size(), before) << "nothing before the answer";
            EXPECT_EQ(scroll()->getMaxNum(), c.maximum - 1) << c.cell;
            scroll()->setCurrentNum(c.chooseLast ? scroll()->getMaxNum() : 0);
            OnItemUseUIYes(part("Button12"), nullptr);
        } else {
            EXPECT_FALSE(shown()) << c.cell;
        }
        const auto frames = sent(pk::MSG_PlayerRequestUseItem);
        ASSERT_FALSE(frames.empty()) << c.cell;
        const auto use = frames.back().as(pk::ReadPlayerRequestUseItem);
        EXPECT_EQ(use.cell, c.cell);
        EXPECT_EQ(use.count, c.sent) << c.cell;
        EXPECT_EQ(use.flag, 0);
        // Unlock the cell for the next case, as the server's answer would.
        bag()->getCell(c.cell)->setLockID(0);
    }
    EXPECT_EQ(sent(pk::MSG_PlayerRequestUseItem).size(), 6u);
}

TEST_F(QuantityDialog, TheLatestOpeningsCallbackAndUserPointer)
{
    bagInit({itemtest::itemInfo(501, 1001, 0, 0, 9), itemtest::itemInfo(502, 1002, 0, 1, 4)});
    int first = 0, second = 0;
    dialog()->show(item(501), 9, remember, &first, "", "");
    dialog()->show(item(502), 4, remember, &second, "", "");
    OnItemUseUIYes(part("Button12"), nullptr);
    EXPECT_EQ(answer.user, &second);
    EXPECT_EQ(answer.identifier, item(502)->getIdentifier());
    // Cancel and close hide without calling.
    for (UIEventFun hide : {OnItemUseUINo, OnItemUseUIClose}) {
        answer = Answer();
        dialog()->show(item(501), 9, remember, nullptr, "", "");
        hide(nullptr, nullptr);
        EXPECT_FALSE(shown());
        EXPECT_EQ(answer.calls, 0);
    }
    // Without a callback, confirming only hides.
    dialog()->show(item(501), 9, nullptr, nullptr, "", "");
    OnItemUseUIYes(part("Button12"), nullptr);
    EXPECT_FALSE(shown());
    EXPECT_EQ(answer.calls, 0);
}

TEST_F(QuantityDialog, AnItemGoneWhileOpenIsNotHandedOn)
{
    bagInit({itemtest::itemInfo(501, 1001, 0, 0, 9)});
    dialog()->show(item(501), 9, remember, nullptr, "", "");
    destroyItem(501);
    OnItemUseUIYes(part("Button12"), nullptr);
    EXPECT_EQ(answer.calls, 0);
    EXPECT_FALSE(shown());
}

TEST_F(QuantityDialog, ResolveAsksForTheCountAndSendsIt)
{
    bagInit({itemtest::itemInfo(501, 1003, 0, 4, 6)});
    ItemCell* cell = ItemBag::instance()->getBagPage()->getCell(4);
    ItemTipsUI::instance()->setSelectedCell(cell, true);
    UI* resolve = ItemTipsUI::instance()->getWindow()->findUI("resolve");
    ASSERT_TRUE(resolve->isVisible());
    onResolveBtnUP(resolve, nullptr);
    ASSERT_TRUE(shown());
    EXPECT_EQ(part("Button12")->getText(), "Resolve");
    EXPECT_EQ(scroll()->getMaxNum(), 5) << "the whole stack";
    scroll()->setCurrentNum(2);
    OnItemUseUIYes(part("Button12"), nullptr);
    const auto frames = sent(pk::MSG_U2GS_RequestResvole);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].as(pk::ReadU2GS_RequestResvole).cell, 4);
    EXPECT_EQ(frames[0].as(pk::ReadU2GS_RequestResvole).count, 3);
}

TEST_F(QuantityDialog, FrameShowsTheDialog)
{
    bagInit({itemtest::itemInfo(501, 1001, 0, 0, 20)});
    dialog()->show(item(501), 5, remember, nullptr, "", "");
    scroll()->setCurrentNum(2);
    settle();
    const std::vector<uint8_t> px = drawFrame();
    keep(px, "quantity.png");
    // The red potion's icon in the frame, the dialog's panel around it.
    const eng::Point c = centreOf(icon());
    const uitest::Pixel red = atDesign(px, c.x, c.y - 6);
    EXPECT_GT(red.r, red.g + 80) << red;
    const eng::Point root = window()->getRealPos();
    const uitest::Pixel panel = atDesign(px, root.x - 190, root.y);
    const uitest::Pixel outside = atDesign(px, root.x - 300, root.y);
    EXPECT_FALSE(panel == outside) << "the panel is drawn: " << panel << " " << outside;
    EXPECT_EQ(part("shuliang")->getText(), "Count 3");
}

}  // namespace
