// The bag window on a real off-screen GL view: its cell grid built from the
// sample layouts, touches on cells, the money labels, destroying the
// selected item by its identifier, the offer to open locked cells, and a
// frame of the window with the sample items read back (build/test-output/bag.png).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/MessageBoxUI.h"
#include "UI/UIScrollView.h"
#include "common/tables/ColorCfg.h"
#include "gameui/ItemWindowTestSupport.h"
#include "protocol/pk_player_items.h"

namespace {

// The helpers look elements up afresh on each call, so a test may call them before and after a
// rebuild. part() and grid() give null when there is no window, but frameOf() goes straight
// through the cell, so its index has to be one the page has.
class BagWindow : public itemui::ItemWindowTest {
protected:
    ItemPage* bag() { return ItemBag::instance()->getBagPage(); }
    UI* window() { return bag()->getWindow(); }
    UI* part(const char* name) { return window() ? window()->findUI(name) : nullptr; }
    // Found in two steps, the cells' container first and then the layout inside it; the grid's own
    // children are reached from here and not from the window.
    UI* grid() { return part("ItemCellsBack") ? part("ItemCellsBack")->findUI("ItemCell1.ui") : nullptr; }
    UI* frameOf(int index) { return bag()->getCell(index)->getUIBack(); }
    // A click on a cell's frame, as the toolkit runs it.
    void click(int location, int index)
    {
        // The location picks the page: 0 the bag, 1 the storage, 2 the temporary bag. A failed
        // assertion below ends only this helper, and the calling test runs on.
        ItemCell* cell = ItemBag::instance()->getItemCell(location, index);
        ASSERT_NE(cell, nullptr);
        ASSERT_NE(cell->getUIBack(), nullptr);
        onPlayerBagItemCellClick(cell->getUIBack(), nullptr);
    }
    // Null for no box and also for two or more, so a non-null result proves that exactly one
    // question is open.
    MessageBoxUI* onlyBox()
    {
        const auto& boxes = MessageBoxUI::getBoxes();
        return boxes.size() == 1 ? boxes[0] : nullptr;
    }
};

TEST_F(BagWindow, TheGridBindsEveryFrameToItsCell)
{
    ASSERT_NE(window(), nullptr);
    ASSERT_NE(grid(), nullptr);
    EXPECT_FALSE(window()->isVisible()) << "built hidden";
    EXPECT_EQ(window()->getTag(), 0);
    for (int i : {0, 8, 9, 107}) {
        UI* frame = frameOf(i);
        ASSERT_NE(frame, nullptr) << i;
        EXPECT_EQ(reinterpret_cast<intptr_t>(frame->getUserData()), i) << "location 0 above, the index below";
        ASSERT_NE(bag()->getCell(i)->getUIIcon(), nullptr);
        EXPECT_NE(bag()->getCell(i)->getUIIcon()->findUI("ItemQualityIcon"), nullptr);
        EXPECT_NE(bag()->getCell(i)->getUIIcon()->findUI("ItemBindLockIcon"), nullptr);
    }
    ItemPage* storage = ItemBag::instance()->getStoragePage();
    ASSERT_NE(storage->getCell(0)->getUIBack(), nullptr);
    // A frame's user data packs the location above bit 16 and the cell index below it, so cell 0
    // of the storage is 1 * 65536 + 0 = 65536.
    EXPECT_EQ(reinterpret_cast<intptr_t>(storage->getCell(0)->getUIBack()->getUserData()), 1 << 16);
    ItemPage* temp = ItemBag::instance()->getTempBagPage();
    ASSERT_NE(temp->getCell(29)->getUIBack(), nullptr);
    // The shift binds before the or: 2 * 65536 + 29 = 131101, the temporary bag's cell 29.
    EXPECT_EQ(reinterpret_cast<intptr_t>(temp->getCell(29)->getUIBack()->getUserData()), 2 << 16 | 29);
    EXPECT_NE(grid()->findUI("Selected"), nullptr) << "the selection frame moved into the grid";
    // A search from the window no longer finds the selection frame, so code that needs it has to
    // ask the grid.
    EXPECT_EQ(part("Selected"), nullptr);
}

TEST_F(BagWindow, BuildingAgainAddsNothingTwice)
{
    UI* before = grid();
    ASSERT_NE(before, nullptr);
    // Both counts are taken before the second build. The first would show a second grid beside the
    // old one, which comparing the grid pointer alone could miss; the second would show icons
    // added again inside a cell's frame.
    const size_t children = part("ItemCellsBack")->getChildren().size();
    const size_t parts = frameOf(0)->getChildren().size();
    ItemBag::instance()->init();  // the next world entry
    ItemBag::instance()->onHeroCreated();
    EXPECT_EQ(grid(), before);
    EXPECT_EQ(part("ItemCellsBack")->getChildren().size(), children);
    EXPECT_EQ(frameOf(0)->getChildren().size(), parts);
    // The items arrive only after the second build, so a visible icon proves that the cells are
    // still tied to the elements on the grid.
    sampleBag();
    EXPECT_TRUE(bag()->getCell(0)->getUIIcon()->isVisible()) << "the cells keep drawing on their elements";
}

TEST_F(BagWindow, FirstTouchSelectsSecondOpensTheTooltip)
{
    sampleBag();
    click(0, 1);
    EXPECT_EQ(bag()->getSelectedIndex(), 1);
    UI* selected = grid()->findUI("Selected");
    ASSERT_NE(selected, nullptr);
    EXPECT_TRUE(selected->isVisible());
    // The selection frame starts 4 units before the cell's frame on both axes, so it shows as a
    // border around the cell.
    EXPECT_FLOAT_EQ(selected->getPositionX(), frameOf(1)->getPositionX() - 4);
    EXPECT_FLOAT_EQ(selected->getPositionY(), frameOf(1)->getPositionY() - 4);
    EXPECT_NE(part("ItemName")->getText().find("Blue potion"), std::string::npos) << part("ItemName")->getText();
    EXPECT_EQ(ItemTipsUI::instance()->getSelectedItemIdentifier(), 0) << "a first touch only selects";
    click(0, 1);
    // The tooltip holds the client's identifier of the item, neither the cell index nor the
    // database id; 0 means that no item is shown.
    EXPECT_EQ(ItemTipsUI::instance()->getSelectedItemIdentifier(), bag()->getCell(1)->getIdentifier());
    // Another cell moves the selection; clearing it hides the frame and the name.
    click(0, 4);
    EXPECT_EQ(bag()->getSelectedIndex(), 4);
    EXPECT_FALSE(bag()->getCell(1)->isSelected());
    // Null clears the selection: the index becomes -1, and the same frame element is hidden and
    // stays in the grid for the next touch.
    bag()->onSelectedChange(nullptr);
    EXPECT_EQ(bag()->getSelectedIndex(), -1);
    EXPECT_FALSE(selected->isVisible());
    EXPECT_FALSE(part("ItemName")->isVisible());
}

TEST_F(BagWindow, TemporaryBagSecondTouchOpensTheTooltipWithoutResolve)
{
    // Database id 601, table id 1001, location 2, cell 3, amount 5: the item lies where the two
    // clicks below land.
    bagInit({itemtest::itemInfo(601, 1001, 2, 3, 5)});
    ItemPage* temp = ItemBag::instance()->getTempBagPage();
    click(2, 3);
    EXPECT_EQ(temp->getSelectedIndex(), 3);
    click(2, 3);
    EXPECT_EQ(ItemTipsUI::instance()->getSelectedItemIdentifier(), temp->getCell(3)->getIdentifier());
}

TEST_F(BagWindow, OpeningShowsTheMoneyAndClosingHidesTheTooltipAndTheTemporaryBag)
{
    sampleBag();
    bag()->show(true);
    settle();
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(part("GameGoldUnlock")->getText(), "77");
    EXPECT_EQ(part("GameGoldLock")->getText(), "5");
    EXPECT_EQ(part("GameMoneyUnlock")->getText(), "1000");
    EXPECT_EQ(part("GameMoneyLock")->getText(), "250");
    // The labels follow the hero only while the window is shown.
    hero->setmoney(900);
    bag()->updateMoneyUI();
    EXPECT_EQ(part("GameMoneyUnlock")->getText(), "900");
    OnBtnPlayerOpenTempBag(part("TempBag"), nullptr);
    settle();
    UI* temp = ItemBag::instance()->getTempBagPage()->getWindow();
    ASSERT_NE(temp, nullptr);
    EXPECT_TRUE(temp->isVisible());
    // Two touches, since the first only selects; without an open tooltip the check after closing
    // would prove nothing.
    click(0, 0);
    click(0, 0);
    ASSERT_NE(ItemTipsUI::instance()->getSelectedItemIdentifier(), 0);
    OnBtnPlayerBagClose(part("Close"), nullptr);
    settle();
    EXPECT_FALSE(window()->isVisible());
    EXPECT_FALSE(temp->isVisible()) << "closing the bag closes the temporary bag";
    EXPECT_EQ(ItemTipsUI::instance()->getSelectedItemIdentifier(), 0) << "closing a page closes the tooltip";
    hero->setmoney(1);
    bag()->updateMoneyUI();
    // 900 is the last figure written while the window was shown; the hero's 1 never reaches the
    // label.
    EXPECT_EQ(part("GameMoneyUnlock")->getText(), "900") << "not written while hidden";
}

TEST_F(BagWindow, DestroyAsksFirstAndSendsTheDatabaseId)
{
    connectPeer();
    sampleBag();
    click(0, 2);
    OnBtnPlayerBagDestroyItem(part("DestroyItem"), nullptr);
    MessageBoxUI* box = onlyBox();
    ASSERT_NE(box, nullptr);
    MessageBoxUI::OnBtnYes(box->getWindow()->findUI("YES"), nullptr);
    const auto frames = sent(pk::MSG_RequestDestroyItem);
    ASSERT_EQ(frames.size(), 1u);
    // 503 is the sample item's database id, the one the server knows; the client's own identifier
    // must not go out in its place.
    EXPECT_EQ(frames[0].as(pk::ReadRequestDestroyItem).itemId, 503);
    EXPECT_NE(bag()->getCell(2)->getIdentifier(), 0) << "the bag changes only when the server answers";
}

TEST_F(BagWindow, AnItemGoneByTheAnswerIsNotDestroyed)
{
    connectPeer();
    sampleBag();
    click(0, 2);
    OnBtnPlayerBagDestroyItem(part("DestroyItem"), nullptr);
    MessageBoxUI* box = onlyBox();
    ASSERT_NE(box, nullptr);
    // The item goes between the question and the answer. Identifiers are not reused, so the one
    // the question was asked for now finds nothing, and no request may leave.
    destroyItem(503);  // used up meanwhile
    MessageBoxUI::OnBtnYes(box->getWindow()->findUI("YES"), nullptr);
    EXPECT_TRUE(sent(pk::MSG_RequestDestroyItem).empty());
}

TEST_F(BagWindow, DestroyRefusals)
{
    connectPeer();
    sampleBag();
    // A locked cell: no box, no message.
    bag()->getCell(0)->setLockID(3);
    click(0, 0);
    OnBtnPlayerBagDestroyItem(part("DestroyItem"), nullptr);
    EXPECT_TRUE(MessageBoxUI::getBoxes().empty());
    // An empty cell: nothing either.
    click(0, 30);
    OnBtnPlayerBagDestroyItem(part("DestroyItem"), nullptr);
    EXPECT_TRUE(MessageBoxUI::getBoxes().empty());
    // The guild badge may not be discarded: the box comes, the answer stays on the client.
    click(0, 11);
    OnBtnPlayerBagDestroyItem(part("DestroyItem"), nullptr);
    MessageBoxUI* box = onlyBox();
    ASSERT_NE(box, nullptr);
    MessageBoxUI::OnBtnYes(box->getWindow()->findUI("YES"), nullptr);
    EXPECT_TRUE(sent(pk::MSG_RequestDestroyItem).empty());
}

TEST_F(BagWindow, CellOpeningTexts)
{
    // The last three values go into the colour tag in this order; the leading 0 does not appear in
    // the text.
    const ColorData gold{0, 200, 150, 50};
    // Keys are used first, at most as many as are needed, and each cell still missing costs the
    // last argument, 10 gold. For 5 needed and 2 held that is (5 - 2) * 10 = 30; with 9 held for 2
    // cells only 2 are named and the gold part drops out.
    struct Case {
        int needed, held;
        const ColorData* colour;
        const char* text;
    } cases[] = {
        {5, 2, &gold, "Open 5 cells with 2 <C=200,150,50>Bag key</C> and 30 gold?"},
        {3, 3, &gold, "Open 3 cells with 3 <C=200,150,50>Bag key</C>?"},
        {2, 9, &gold, "Open 2 cells with 2 <C=200,150,50>Bag key</C>?"},
        {4, 0, &gold, "Open 4 cells for 40 gold?"},
        {1, 1, nullptr, "Open 1 cells with 1 <C=255,255,255>Bag key</C>?"},  // no colour row: white
    };
    for (const Case& c : cases)
        EXPECT_EQ(cellOpeningText(c.needed, c.held, c.colour, "Bag key", 10), c.text) << c.needed << "/" << c.held;
}

TEST_F(BagWindow, SecondTouchOnALockedCellOffersToOpenUpToIt)
{
    connectPeer();
    sampleBag();  // two bag keys in cell 10
    // A disabled cell below the hero's count (the count grew meanwhile) offers nothing.
    bag()->getCell(39)->setEnable(false);
    click(0, 39);
    click(0, 39);
    // Touching cell 39 asks for 39 + 1 - 40 = 0 more cells, so there is nothing to offer although
    // the cell itself is disabled.
    EXPECT_TRUE(MessageBoxUI::getBoxes().empty());
    click(0, 44);  // enabled 40: needed 5, two keys held, three missing
    click(0, 44);
    MessageBoxUI* box = onlyBox();
    ASSERT_NE(box, nullptr);
    MessageBoxUI::OnBtnYes(box->getWindow()->findUI("YES"), nullptr);
    const auto frames = sent(pk::MSG_RequestPlayerBagCellOpen);
    ASSERT_EQ(frames.size(), 1u);
    const auto open = frames[0].as(pk::ReadRequestPlayerBagCellOpen);
    // The request carries the new total of open cells, not the 5 to add and not the index touched:
    // 44 + 1 = 45.
    EXPECT_EQ(open.cells, 45);
    EXPECT_EQ(open.kind, 0);
}

TEST_F(BagWindow, FrameShowsTheSampleItems)
{
    sampleBag();
    click(0, 1);
    bag()->show(true);
    settle();
    // One frame is read back, and every sample below comes from it.
    const std::vector<uint8_t> px = drawFrame();
    keep(px, "bag.png");
    // The red potion, the blue potion and the moonherb in their cells.
    const eng::Point red = centreOf(frameOf(0));
    const uitest::Pixel potion = atDesign(px, red.x, red.y - 8);
    // Channels are compared with each other by a wide margin, so slight differences in shading do
    // not matter, while a missing or swapped icon fails.
    EXPECT_GT(potion.r, potion.g + 80) << potion;
    const eng::Point blue = centreOf(frameOf(1));
    const uitest::Pixel bluePotion = atDesign(px, blue.x, blue.y - 8);
    EXPECT_GT(bluePotion.b, bluePotion.r + 80) << bluePotion;
    const eng::Point herb = centreOf(frameOf(4));
    const uitest::Pixel leaf = atDesign(px, herb.x + 12, herb.y);
    EXPECT_GT(leaf.g, leaf.r + 60) << leaf;
    // An empty cell shows its frame's dark blue; a locked one the padlock picture.
    const eng::Point empty = centreOf(frameOf(30));
    const uitest::Pixel field = atDesign(px, empty.x, empty.y);
    EXPECT_TRUE(uitest::near(field, {0x26, 0x36, 0x50, 0xff}, 30)) << field;
    const eng::Point locked = centreOf(frameOf(50));
    // Cell 50 lies past the 40 open ones. The sample is taken 26 units off the centre on both
    // axes, towards the corner of the picture.
    const uitest::Pixel lockBack = atDesign(px, locked.x + 26, locked.y + 26);
    EXPECT_TRUE(uitest::near(lockBack, {0x10, 0x14, 0x1c, 0xff}, 20)) << lockBack;
    // The selection frame's gold around the blue potion.
    const eng::Point sel = frameOf(1)->getRealPos();
    // The selection frame begins 4 units before the cell's frame, so 2 units before it falls
    // inside that border and outside the cell.
    const uitest::Pixel edge = atDesign(px, sel.x - 2, sel.y + 36);
    EXPECT_GT(edge.r, 180) << edge;
    EXPECT_GT(edge.g, 140) << edge;
    EXPECT_LT(edge.b, 120) << edge;
}

}  // namespace
