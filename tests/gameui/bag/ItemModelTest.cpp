/*
 * Exercises the client's item store and the pages of cells that show its items, from the server's
 * record to the drawn cell. A record becomes a client item, found by a running identifier or by
 * its database id; placing it writes that identifier into the cell its record names. Creating and
 * placing are separate steps, which bagInit does together. The store and the bag's pages are
 * shared instances, so some tests have to undo what they attach to them. Plain nodes take the
 * place of windows where drawing or a label is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/UI.h"
#include "common/tables/base.h"
#include "gameui/ItemTestSupport.h"
#include "protocol/pk_player_items.h"

using itemtest::itemInfo;

namespace {
class ItemModel : public itemtest::ItemWorld {
protected:
    // The order is database id, table id, location, cell and amount. The item is only created: no
    // cell shows it until a page's setClientItem takes it.
    ClientItem* create(int64_t id, int dataId, int location, int cell, int amount, bool bound = false)
    {
        return ItemMgr::instance()->createClientItem(itemInfo(id, dataId, location, cell, amount, bound));
    }
};
}  // namespace

TEST_F(ItemModel, IdentifiersCountUpAndAreNeverReused)
{
    ItemMgr* items = ItemMgr::instance();
    ClientItem* a = create(1, 1, 0, 0, 1);
    ClientItem* b = create(2, 1, 0, 1, 1);
    EXPECT_EQ(b->getIdentifier(), a->getIdentifier() + 1);
    const int last = b->getIdentifier();
    items->destroyClientItem(a->getIdentifier());
    items->Uninitialize();
    // The counter survives the clearing of the store: if the first item had n, the second had n +
    // 1 and this one gets n + 2. An identifier kept by a window or an open question therefore
    // cannot come to mean a newer item.
    EXPECT_EQ(create(3, 1, 0, 0, 1)->getIdentifier(), last + 1);
    EXPECT_EQ(items->findClientItem(last), nullptr);
}

TEST_F(ItemModel, TheServerRecordIsCopiedWidened)
{
    // The id needs more than 32 bits; cut to an int it would come back as 0x23456789.
    pk::ItemInfo info = itemInfo(0x123456789LL, 7, 2, 29, 40, true);
    // Negative values are used here and for param1 because a copy that lost the sign would turn
    // them into large positive numbers.
    info.ownerType = -3;
    info.ownerId = 77;
    info.param1 = -5;
    info.param2 = 6;
    info.timeLeft = 3600;
    const ServerItem& s = ItemMgr::instance()->createClientItem(info)->getServerItem();
    EXPECT_EQ(s.id, 0x123456789LL);
    EXPECT_EQ(s.owner_type, -3);
    EXPECT_EQ(s.owner_id, 77);
    EXPECT_EQ(s.location, 2);
    EXPECT_EQ(s.cell, 29);
    EXPECT_EQ(s.amount, 40);
    EXPECT_EQ(s.item_data_id, 7);
    EXPECT_EQ(s.param1, -5);
    EXPECT_EQ(s.param2, 6);
    EXPECT_TRUE(s.binded);
    EXPECT_EQ(s.remain_time, 3600);
}

TEST_F(ItemModel, DestroyingErasesTheDatabaseIdOnlyForItsOwnItem)
{
    ItemMgr* items = ItemMgr::instance();
    ClientItem* first = create(5, 1, 0, 0, 1);
    ClientItem* second = create(5, 1, 0, 1, 1);
    // The later item with the same database id takes over the entry; the earlier one can then be
    // reached only by its identifier.
    EXPECT_EQ(items->findClientItemByDBID(5), second);
    // The earlier item no longer owns the entry: destroying it keeps the later one findable.
    items->destroyClientItem(first->getIdentifier());
    EXPECT_EQ(items->findClientItemByDBID(5), second);
    items->destroyClientItem(second->getIdentifier());
    EXPECT_EQ(items->findClientItemByDBID(5), nullptr);
    items->destroyClientItem(12345);  // unknown: nothing happens
    // Empty after the unknown identifier too, so looking it up has not added an entry.
    EXPECT_TRUE(items->getClientItemListByIdentifier().empty());
}

TEST_F(ItemModel, FindItemCellOnlyWhenTheCellShowsTheItem)
{
    ItemMgr* items = ItemMgr::instance();
    ItemPage* bag = ItemBag::instance()->getBagPage();
    ClientItem* a = create(1, 1, 0, 4, 1);
    EXPECT_EQ(items->findItemCell(a->getIdentifier()), nullptr);  // not placed yet
    ASSERT_TRUE(bag->setClientItem(a));
    EXPECT_EQ(items->findItemCell(a->getIdentifier()), bag->getCell(4));
    ClientItem* b = create(2, 1, 0, 4, 1);
    // The second item takes over cell 4. The first still exists and its record still names that
    // cell, so the look-up has to compare the identifier in the cell and not trust the record.
    ASSERT_TRUE(bag->setClientItem(b));
    EXPECT_EQ(items->findItemCell(a->getIdentifier()), nullptr);
    EXPECT_EQ(items->findItemCell(b->getIdentifier()), bag->getCell(4));
    // Location 3 belongs to none of the bag's pages, so the item exists but has no cell.
    ClientItem* mail = create(3, 1, 3, 0, 1);
    EXPECT_EQ(items->findItemCell(mail->getIdentifier()), nullptr);

    // Leaving the world resets the cells of every item.
    items->Uninitialize();
    EXPECT_EQ(bag->getCell(4)->getIdentifier(), 0);
    // Only the item is taken out of the cell; the cell stays open.
    EXPECT_TRUE(bag->getCell(4)->getEnable());
}

TEST_F(ItemModel, PlacementRefusals)
{
    ItemPage* bag = ItemBag::instance()->getBagPage();
    struct Case {
        const char* what;
        int location, cell;
        bool placed;
    };
    // The bag starts with 40 of its 108 cells open, so 39 is the last open index, 40 the first
    // closed one and 108 one past the end.
    for (const Case& c : std::vector<Case>{{"an open cell", 0, 39, true},
                                           {"a closed cell", 0, 40, false},
                                           {"past the cells", 0, 108, false},
                                           {"a negative cell", 0, -1, false},
                                           {"another page's item", 1, 2, false}}) {
        // Adding the cell gives the ids 139, 140, 208, 99 and 102, all different, so no case takes
        // over another's database entry.
        ClientItem* item = create(100 + c.cell, 1, c.location, c.cell, 1);
        EXPECT_EQ(bag->setClientItem(item), c.placed) << c.what;
    }
    EXPECT_FALSE(bag->setClientItem(nullptr));
    EXPECT_EQ(bag->getCell(40)->getIdentifier(), 0);
}

TEST_F(ItemModel, StorageCountTextIsTakenBeforeThePlacement)
{
    ItemPage* storage = ItemBag::instance()->getStoragePage();
    UI* window = UI::node();
    UI* num = UI::node();
    num->setName("Num1");
    window->addChild(num);
    storage->setWindow(window);
    // The free cells are counted before the item goes in: the first placement writes 30 of 30, the
    // second 29 of 30.
    ASSERT_TRUE(storage->setClientItem(create(1, 1, 1, 0, 1)));
    EXPECT_EQ(num->getText(), "30/30");
    ASSERT_TRUE(storage->setClientItem(create(2, 1, 1, 1, 1)));
    EXPECT_EQ(num->getText(), "29/30");
    // The page is shared and outlives this test, so it must let go of the window made here.
    storage->setWindow(nullptr);
}

TEST_F(ItemModel, OpeningCells)
{
    ItemPage* bag = ItemBag::instance()->getBagPage();
    struct Step {
        int count;
        int firstClosed;
    };
    // From 40 open: 41 opens cell 40 only; the same count again, a lower
    // one and one past the cells change nothing.
    for (const Step& s : std::vector<Step>{{41, 41}, {41, 41}, {30, 41}, {109, 41}, {45, 45}, {108, 108}}) {
        bag->onEnableChanged(s.count);
        int first = 0;
        // The bound ends the search when every cell is open, so 108 as a result means that no
        // closed cell is left.
        while (first < bag->getMaxCellCount() && bag->getCell(first)->getEnable())
            ++first;
        EXPECT_EQ(first, s.firstClosed) << s.count;
    }
    // Cells opened are emptied.
    ItemPage* storage = ItemBag::instance()->getStoragePage();
    // Cell 30 is the first closed one of the storage's 30 open cells. It gets a bare identifier
    // with no item behind it, which opening must clear.
    storage->getCell(30)->setIdentifier(77, false);
    storage->onEnableChanged(31);
    EXPECT_EQ(storage->getCell(30)->getIdentifier(), 0);
}

TEST_F(ItemModel, CountsByItemId)
{
    ItemPage* bag = ItemBag::instance()->getBagPage();
    bagInit({itemInfo(1, 1, 0, 0, 5), itemInfo(2, 1, 0, 1, 7, true), itemInfo(3, 2, 0, 2, 1)});
    // An item in a cell closed since still counts.
    ItemCell* closed = bag->getCell(1);
    closed->setEnable(false);
    // 5 unbound and 7 bound make 12; the 7 lie in the closed cell.
    EXPECT_EQ(bag->getItemCount(1), 12);
    EXPECT_EQ(bag->getBindedItemCount(1), 7);
    EXPECT_EQ(bag->getUnBindedItemCount(1), 5);
    // No item has table id 0, so the many empty cells must not be counted for it.
    EXPECT_EQ(bag->getItemCount(0), 0);
    EXPECT_EQ(bag->getItemCount(99), 0);
    EXPECT_EQ(bag->getClientItemByItemID(2), ItemMgr::instance()->findClientItemByDBID(3));
    EXPECT_EQ(bag->getClientItemByItemID(99), nullptr);
    // Still 40 although one cell was closed by hand: the figure is the page's open count, not a
    // tally of the cells' flags.
    EXPECT_EQ(bag->getBagEnableCells(), 40);
    EXPECT_EQ(bag->getBagSurplusCells(), 37);  // 40 open, 1 of them closed since, 2 filled
    EXPECT_EQ(ItemBag::instance()->getTempBagPage()->getBagEnableCells(), 0);
}

TEST_F(ItemModel, ResizingKeepsCellsAndClearsTheStorageState)
{
    ItemPage page;
    page.setLocation(1);
    page.setMaxCellCount(4);
    page.getCell(2)->setIdentifier(9, false);
    page.getCell(2)->setLockID(1);
    page.setUnlocktimer(500);
    page.setMaxCellCount(6);
    EXPECT_EQ(page.getMaxCellCount(), 6);
    EXPECT_EQ(page.getCell(2)->getIdentifier(), 9);
    EXPECT_TRUE(page.getCell(2)->isLocked());
    // Growing from 4 to 6 keeps what the cells hold, their locks included, but the page's unlock
    // timer starts again from 0.
    EXPECT_EQ(page.getUnlocktimer(), 0);
    EXPECT_EQ(page.getSelectedCell(), nullptr);
    EXPECT_EQ(page.getLocation(), 1);
    page.setMaxCellCount(0);
    EXPECT_EQ(page.getMaxCellCount(), 0);
    // With no cells left even index 0 gives null, so callers have to check the result.
    EXPECT_EQ(page.getCell(0), nullptr);
}

TEST_F(ItemModel, ALateDefinitionRedrawsOnlyPlacedItems)
{
    // Item 500 is not in the table: the placed item waits for its
    // definition, as does an item of the same id that no page shows.
    connectPeer();
    ItemPage* bag = ItemBag::instance()->getBagPage();
    bagInit({itemInfo(1, 500, 0, 3, 4)});
    ClientItem* placed = ItemMgr::instance()->findClientItemByDBID(1);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->getItemData(), nullptr);
    EXPECT_GE(logCount("createClientItem item_data_id[500] can not find"), 1);
    // Its record names location 0 and cell 5, a valid open bag cell, yet it is never placed. This
    // is the case that redrawing by the record alone would get wrong.
    ClientItem* buyBack = create(2, 500, 0, 5, 1);  // a shop's item of location 0
    for (int frame = 0; frame < 3; ++frame)
        placed->getItemData();  // looked up again and again, asked for once
    std::vector<itemtest::SentFrame> asked = sent();
    // One request covers both items and all the repeated look-ups; asking on each look-up would
    // send one per frame.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].id, pk::MSG_U2GS_GetItemCfgInfo);

    pk::GS2U_GetItemInfo reply;
    pk::ItemCfgInfo def{};
    def.itemDataId = 500;
    def.icon = 42;
    reply.items.push_back(def);
    reply.itemDataId = 500;
    // The reply comes in as a message, so the path from the network to the waiting item is covered
    // as well.
    deliver(pk::MSG_GS2U_GetItemInfo, reply, pk::SizeOfGS2U_GetItemInfo, pk::WriteGS2U_GetItemInfo);
    ASSERT_NE(placed->getItemData(), nullptr);
    EXPECT_EQ(bag->getCell(3)->getIdentifier(), placed->getIdentifier());
    EXPECT_EQ(bag->getCell(5)->getIdentifier(), 0) << "the shop's item stays out of the bag";
    EXPECT_EQ(buyBack->getServerItem().cell, 5);
}

TEST_F(ItemModel, CellDrawing)
{
    ItemPage* bag = ItemBag::instance()->getBagPage();
    ItemCell* cell = bag->getCell(0);
    UI* icon = UI::node();
    UI* bind = UI::node();
    UI* quality = UI::node();
    UI* lock = UI::node();
    cell->setUIIcon(icon);
    cell->setUIBindMark(bind);
    cell->setUIQuality(quality);
    cell->setUILockMark(lock);

    bagInit({itemInfo(1, 4, 0, 0, 1, true)});  // quality 1, bound
    EXPECT_TRUE(icon->isVisible());
    // The table row of item 4 picks the icon file, and its quality 1 the level picture below;
    // quality 0, further down, hides that element.
    EXPECT_EQ(icon->getImage().m_strTexturePath, "Icon/ItemIcon/i13.pvr.ccz");
    EXPECT_EQ(icon->getText(), "1 ");
    EXPECT_TRUE(quality->isVisible());
    EXPECT_EQ(quality->getImage().m_strTexturePath, "UI/Res/ItemLevel1.pvr.ccz");
    EXPECT_TRUE(bind->isVisible());
    cell->setLockID(1);
    EXPECT_TRUE(lock->isVisible());
    cell->setLockID(0);
    EXPECT_FALSE(lock->isVisible());

    bag->clearCell(0);
    EXPECT_FALSE(icon->isVisible());
    EXPECT_FALSE(bind->isVisible());
    bagInit({itemInfo(2, 1, 0, 0, 12)});  // quality 0, not bound
    EXPECT_FALSE(quality->isVisible());
    EXPECT_FALSE(bind->isVisible());
    EXPECT_EQ(icon->getText(), "12 ");
    // A closed cell keeps its icon element visible to show the closed look, so a visible icon does
    // not prove that there is an item.
    cell->setEnable(false);  // the closed-cell look
    EXPECT_TRUE(icon->isVisible());
    EXPECT_FALSE(bind->isVisible());
    // The shared page's cells still point at the nodes made here; a default cell drops those
    // pointers along with the item and the closed state.
    for (ItemCell& c : bag->getItemCells())
        c = ItemCell();
}

TEST_F(ItemModel, LogStrings)
{
    bagInit({itemInfo(77, 1, 0, 6, 2)});
    ItemCell* cell = ItemBag::instance()->getBagPage()->getCell(6);
    const int identifier = cell->getIdentifier();
    EXPECT_EQ(std::string(cell->getLogString(false)),
              "{ Item[Potion 1] m_identifier[" + std::to_string(identifier) + "] id[77] location[0] cell[6] }");
    EXPECT_NE(std::string(cell->getLogString(true)).find("amount[2] item_data_id[1]"), std::string::npos);
    ItemCell empty;
    // With no item behind the cell the text falls back to NULL and zeros, so logging an empty cell
    // works.
    EXPECT_EQ(std::string(empty.getLogString(false)), "{ Item[NULL 0] m_identifier[0] id[0] location[0] cell[0] }");
}

TEST_F(ItemModel, TextConversion)
{
    EXPECT_EQ(ANSI2UTF8(""), "");
    EXPECT_EQ(ANSI2UTF8("abc"), "abc");
    // Two characters of two bytes each become three bytes each, so 4 bytes grow to 6; plain ASCII
    // passes through unchanged.
    EXPECT_EQ(ANSI2UTF8("\xc4\xe3\xba\xc3"), "\xe4\xbd\xa0\xe5\xa5\xbd");  // GB2312 to UTF-8
}
