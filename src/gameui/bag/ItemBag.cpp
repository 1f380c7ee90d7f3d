/*
 * Turns the server's item messages into changes of the pages. A handler in namespace pk finds or
 * creates the item, writes its new place or amount into the item's own record and lets the page
 * redraw the cell; after that the side bag, shortcut bar, birth chart and popup are refreshed
 * where the change concerns them. Cells hold identifiers, so an item is taken out of its cell
 * before ItemMgr destroys it. Placing needs cells from init and open ones from onHeroCreated; a
 * closed cell takes no item.
 */
#include "gameui/bag/ItemBag.h"

#include "UI/CWaitingUI.h"
#include "UI/MessageBoxUI.h"
#include "app/CoreSteps.h"
#include "common/tables/CText.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/item/ItemCfg.h"
#include "game/item/ItemMgr.h"
#include "game/task/CTaskMgr.h"
#include "gameui/bag/CItemGetUI.h"
#include "gameui/bag/SmallBag.h"
#include "gameui/birthchart/CBirthChartUI.h"
#include "gameui/shortcut/CShortPage.h"
#include "gameui/spirit/CSpiritMainUI.h"
#include "protocol/pk_player_items.h"

namespace {
// Changes in the count of items with this itemType are reported to the task manager.
constexpr int kQuestItemType = 10;
// A destruction of this reason leaves the item where it is.
constexpr int kKeepItemReason = 11;

// Creates the item of a record and places it; an item that cannot be
// placed is logged and destroyed. A bag item of the same database id that
// a cell still shows is the same item sent again: it is replaced. The
// placed item, or null.
ClientItem* createAndPlace(const pk::ItemInfo& info, const char* handler)
{
    ItemMgr* items = ItemMgr::instance();
    if (ClientItem* old = items->findClientItemByDBID(info.itemId)) {
        if (items->findItemCell(old->getIdentifier())) {
            Log::GetInstance()->debug_out("%s item[%lld] replaces identifier[%d]", handler,
                                          static_cast<long long>(info.itemId), old->getIdentifier());
            // The page comes first: onDestroyItem reads the cell index and identifier from the old
            // item, so the item must still exist while its cell is emptied.
            ItemBag::instance()->getItemPage(old->getServerItem().location)->onDestroyItem(old, 0);
            items->destroyClientItem(old->getIdentifier());
        }
    }
    ClientItem* item = items->createClientItem(info);
    const ServerItem& s = item->getServerItem();
    ItemPage* page = ItemBag::instance()->getItemPage(s.location);
    if (!page) {
        // Logged before the destruction, because s refers into the item.
        Log::GetInstance()->debug_out("%s item[%lld] error location[%d]", handler, static_cast<long long>(s.id),
                                      s.location);
        items->destroyClientItem(item->getIdentifier());
        return nullptr;
    }
    // Refused when the cell index lies outside the page or the cell is closed. Locations 3 and 4
    // are valid pages, but init gives them no cells, so an item sent for them is logged and
    // destroyed here.
    if (!page->setClientItem(item)) {
        Log::GetInstance()->debug_out("%s item[%d] error setClientItem[%lld]", handler, s.item_data_id,
                                      static_cast<long long>(s.id));
        items->destroyClientItem(item->getIdentifier());
        return nullptr;
    }
    return item;
}

// Gives the item its new place. Its old cell is emptied when it still shows
// the item, so no cell is left naming an item placed elsewhere. In a swap
// the partner is shown nowhere until its own message places it.
void moveItem(ClientItem* item, int location, int cell)
{
    // s is the item's own record, so the old place has to be used before it is overwritten below.
    // Say A goes from cell 3 to 7 and B from 7 to 3: A's move empties 3 and A then overwrites 7;
    // when B moves, cell 7 shows A's identifier and is left alone.
    ServerItem& s = item->getServerItem();
    if (s.location != location || s.cell != cell) {
        ItemCell* old = ItemBag::instance()->getItemCell(s.location, s.cell);
        if (old && old->getIdentifier() == item->getIdentifier())
            ItemBag::instance()->getItemPage(s.location)->clearCell(s.cell);
    }
    s.location = location;
    s.cell = cell;
}

// The item of a database id a message names; an unknown id is logged.
ClientItem* knownItem(const char* handler, long long id)
{
    ClientItem* item = ItemMgr::instance()->findClientItemByDBID(id);
    if (!item)
        Log::GetInstance()->debug_out("%s unknown item[%lld]", handler, id);
    return item;
}

// Whether the item counts towards what the hero carries now: it is shown
// in its cell of the bag or the temporary bag.
bool carried(const ClientItem* item)
{
    const int location = item->getServerItem().location;
    // The location alone is not enough: an item whose record names a closed cell is shown nowhere,
    // and getItemCountInBag, which sums over the cells, does not include it.
    return (location == kItemLocationBag || location == kItemLocationTempBag) &&
           ItemMgr::instance()->findItemCell(item->getIdentifier());
}
}  // namespace

ItemBag* ItemBag::instance() { return &Singleton<ItemBag>::instance(); }

ItemBag::~ItemBag() { release(); }

ItemPage* ItemBag::getItemPage(int location) { return isValidLocation(location) ? &m_pages[location] : nullptr; }

ItemCell* ItemBag::getItemCell(int location, int index)
{
    ItemPage* page = getItemPage(location);
    return page ? page->getCell(index) : nullptr;
}

int ItemBag::getItemCountInBag(int itemId)
{
    return getBagPage()->getItemCount(itemId) + getTempBagPage()->getItemCount(itemId);
}

bool ItemBag::init()
{
    const int counts[3] = {kBagCellCount, kStorageCellCount, kTempBagCellCount};
    for (int location = 0; location < 3; ++location) {
        // Cells and location are set before loadUI, which picks the window layout by location and
        // binds the window's elements to cells that already exist.
        m_pages[location].setMaxCellCount(counts[location]);
        m_pages[location].setLocation(location);
        m_pages[location].loadUI();
    }
    return true;
}

void ItemBag::release()
{
    // Has to come before the pages are released: ItemPage::release clears the cells but leaves the
    // window reference that loadUI retained, which dropWindow gives back.
    dropWindows();
    for (ItemPage& page : m_pages)
        page.release();
}

void ItemBag::dropWindows()
{
    for (ItemPage& page : m_pages)
        page.dropWindow();
}

void ItemBag::onHeroCreated()
{
    CHero* h = game::hero();
    if (!h)
        return;
    // A cell is open when its index is below the hero's count: with 20 owned, cells 0 to 19 open
    // and 20 onwards stay closed. The temporary bag is open in full.
    const int enabled[3] = {h->getmaxEnabledBagCells(), h->getmaxEnabledStorageBagCells(), kTempBagCellCount};
    for (int location = 0; location < 3; ++location) {
        ItemPage& page = m_pages[location];
        // resetAllCell keeps the enable flags, so the loop after it sets the flag of every cell,
        // closing those left open by an earlier hero.
        page.resetAllCell();
        for (int i = 0; i < page.getMaxCellCount(); ++i)
            page.getCell(i)->setEnable(i < enabled[location]);
    }
}

void ItemBag::tellQuestCount(int itemId, int totalBefore)
{
    // Three left reports 3. A fall from 5 to nothing reports -5. Nothing before and nothing now
    // gives 0, which is not sent.
    const int total = getItemCountInBag(itemId);
    const int value = total >= 1 ? total : -totalBefore;
    if (value == 0)
        return;
    Log::GetInstance()->debug_out("quest item[%d] count[%d]", itemId, value);
    CTaskMgr::Instance()->updateTaskProgress(itemId, value);
}

void ItemBag::doneDestroyItem(ClientItem* item, int reason)
{
    if (!item)
        return;
    ItemPage* page = getItemPage(item->getServerItem().location);
    if (!page)
        return;
    // The definition and the total are taken while the cell still shows the item, as emptying the
    // cell already lowers the total.
    const ItemData* data = item->getItemData();
    const int before = data ? getItemCountInBag(data->id) : 0;
    // Order matters: the emptied cell makes the new total right for the quests, and the item
    // itself is destroyed last because the page and the count still look it up.
    page->onDestroyItem(item, reason);
    if (data && data->itemType == kQuestItemType)
        tellQuestCount(data->id, before);
    ItemMgr::instance()->destroyClientItem(item->getIdentifier());
    // The side bag's copy would otherwise show the item until the next cell change.
    SmallBag::instance()->updateBagItemInfo();
}

void ItemBag::onGetedItem(ClientItem* item)
{
    const ItemData* data = item ? item->getItemData() : nullptr;
    if (!data)
        return;
    CItemGetUI::instance()->addItem(data->id, item->getServerItem().amount);
    // The item already sits in its cell, so the total includes it. With 0 passed as the total
    // before, an empty total reports nothing.
    if (data->itemType == kQuestItemType)
        tellQuestCount(data->id, 0);
    SmallBag::instance()->updateBagItemInfo();
}

void ItemBag::onItemAmountChanged(ClientItem* item, int oldAmount, int)
{
    if (!item)
        return;
    const ServerItem& s = item->getServerItem();
    const ItemData* data = item->getItemData();
    // Only a gain is announced, and only the difference: 5 to 8 shows 3, while 8 to 5 shows
    // nothing.
    if (data && s.amount > oldAmount)
        CItemGetUI::instance()->addItem(data->id, s.amount - oldAmount);
    if (!getItemPage(s.location))
        return;
    if (ItemCell* cell = ItemMgr::instance()->findItemCell(item->getIdentifier()))
        cell->updateUI();
    if (s.location == 0) {
        // The side bag is asked for the cell of the same index, and its copy is redrawn only if it
        // shows this very item.
        if (ItemCell* copy = SmallBag::instance()->getCell(s.cell))
            if (copy->getIdentifier() == item->getIdentifier())
                copy->updateUI();
    }
    if (data && data->itemType == kQuestItemType) {
        // The record already holds the new amount, so the total before is worked back from it.
        // Using up the last stack of 4 gives total 0, amount 0 and 0 - 0 + 4 = 4 before, which
        // reports -4. An item that is not carried is not in the total, so nothing is added back.
        const int total = getItemCountInBag(data->id);
        tellQuestCount(data->id, carried(item) ? total - s.amount + oldAmount : total);
    }
}

// ---- message handlers -------------------------------------------------------------

namespace pk {

void OnPlayerBagInit(PlayerBagInit* msg)
{
    if (!msg || !game::hero())
        return;
    // Placed without onGetedItem, so the contents sent at the start raise no gain lines and no
    // quest progress. An item already in a cell is replaced, not doubled.
    for (const ItemInfo& info : msg->items)
        createAndPlace(info, "OnPlayerBagInit");
}

void OnPlayerGetItem(PlayerGetItem* msg)
{
    if (!msg)
        return;
    // Closed before the item is placed, so that an item that finds no cell does not leave the
    // waiting window open.
    CWaitingUI::instance()->Close();
    ClientItem* item = createAndPlace(msg->item, "OnPlayerBagInit");
    if (!item)
        return;
    ItemBag::instance()->onGetedItem(item);
    CBirthChartUI::shareInstance()->onGetItemCell(item);
    onBuyResponse();
}

void OnPlayerDestroyItem(PlayerDestroyItem* msg)
{
    if (!msg || msg->reason == kKeepItemReason)
        return;
    ClientItem* item = knownItem("OnPlayerDestroyItem", msg->itemId);
    // A null item is accepted and does nothing. The calls after it use no item pointer, since the
    // item may be destroyed by now; the chart gets the database id instead.
    ItemBag::instance()->doneDestroyItem(item, msg->reason);
    CShortPage::instance()->updateShortPage();
    CBirthChartUI::shareInstance()->onDestoryItemCell(msg->itemId);
}

void OnPlayerItemLocationCellChanged(PlayerItemLocationCellChanged* msg)
{
    if (!msg)
        return;
    ClientItem* item = knownItem("OnPlayerItemLocationCellChanged", msg->itemId);
    if (!item)
        return;
    // The item leaves its old cell and takes its new place also where no cell of the bag
    // shows it (mail attachments, location 4, a cell not yet opened): it is no longer
    // drawn or counted in the bag, and later requests do not name the old cell.
    ItemPage* target = ItemBag::instance()->getItemPage(msg->location);
    // The record is changed before setClientItem, which compares the record's location and cell
    // with its own and would refuse an item still carrying its old place.
    moveItem(item, msg->location, msg->cell);
    if (target) {
        if (!target->setClientItem(item)) {
            Log::GetInstance()->debug_out(
                "OnPlayerItemLocationCellChanged item[%lld] in no cell: location[%d] cell[%d]",
                static_cast<long long>(msg->itemId), msg->location, msg->cell);
        }
        SmallBag::instance()->updateBagItemInfo();
    }
    CShortPage::instance()->updateShortPage();
    CBirthChartUI::shareInstance()->onGetItemCell(item);
}

void OnItemBagCellSet(ItemBagCellSet* msg)
{
    if (!msg)
        return;
    ItemBag* bag = ItemBag::instance();
    for (const ItemBagCellSetData& entry : msg->cells) {
        ItemPage* page = bag->getItemPage(entry.location);
        ItemCell* cell = page ? page->getCell(entry.cell) : nullptr;
        // Emptying (item id 0) is allowed on a closed cell, placing is not. A bad entry is skipped
        // and the rest of the message still applies.
        if (!cell || (entry.itemId != 0 && !cell->getEnable())) {
            Log::GetInstance()->debug_out("OnItemBagCellSet error location[%d] cell[%d]", entry.location, entry.cell);
            continue;
        }
        if (entry.itemId == 0) {
            page->clearCell(entry.cell);
            continue;
        }
        ClientItem* item = knownItem("OnItemBagCellSet", entry.itemId);
        if (!item)
            continue;
        // As with a single move, the old cell is released and the record rewritten before the page
        // takes the item.
        moveItem(item, entry.location, entry.cell);
        page->setClientItem(item);
    }
    // Once for the whole batch, after the last cell has its final item.
    SmallBag::instance()->updateBagItemInfo();
}

void OnPlayerItemAmountChanged(PlayerItemAmountChanged* msg)
{
    if (!msg)
        return;
    CWaitingUI::instance()->Close();
    ClientItem* item = knownItem("OnPlayerItemAmountChanged", msg->itemId);
    if (!item)
        return;
    // Kept before the record is overwritten: the popup and the quest total both need the old
    // amount.
    const int oldAmount = item->getServerItem().amount;
    item->getServerItem().amount = msg->amount;
    ItemBag::instance()->onItemAmountChanged(item, oldAmount, msg->unused3);
    CShortPage::instance()->updateShortPage();
    onBuyResponse();
}

void OnPlayerItemParamChanged(PlayerItemParamChanged* msg)
{
    if (!msg)
        return;
    ClientItem* item = knownItem("OnPlayerItemParamChanged", msg->itemId);
    if (!item)
        return;
    // No cell is redrawn, since ItemCell::updateUI draws neither value.
    item->getServerItem().param1 = msg->param1;
    item->getServerItem().param2 = msg->param2;
}

void OnPlayerBagOrderResult(PlayerBagOrderResult* msg)
{
    if (!msg)
        return;
    CWaitingUI::instance()->Close();
    // Cleared for failure as well as success; while the flag is set, orderAllCell sends no further
    // request.
    if (ItemPage* page = ItemBag::instance()->getItemPage(msg->location))
        page->setWaitingForServerAckBagOrder(false);
    CText* texts = CText::Instance();
    // A negative result has no tip text (bagOrderResultText gives 0 for it), so it is shown in a
    // message box.
    if (msg->result < 0)
        MessageBoxUI::UIMessageBox(texts->GetText(36), texts->GetText(133), 1);
    else
        game::showTextTip(bagOrderResultText(msg->result));
    SmallBag::instance()->updateBagItemInfo();
}

void OnPlayerStorageBagPassWordChanged(PlayerStorageBagPassWordChanged* msg)
{
    if (msg)
        ItemBag::instance()->getStoragePage()->setStorageBagPassWordSuccess(msg->result);
}

void OnPlayerImportPassWordResult(PlayerImportPassWordResult* msg)
{
    if (msg)
        ItemBag::instance()->getStoragePage()->onImportPassWordResult(msg->result);
}

void OnPlayerBagCellEnableChanged(PlayerBagCellEnableChanged* msg)
{
    CHero* h = game::hero();
    if (!msg || !h)
        return;
    ItemBag* bag = ItemBag::instance();
    // Kind 0 is the bag and kind 1 the storage, as in RequestPlayerBagCellOpen; other kinds change
    // nothing. The hero's count and the page's cells are updated together, because
    // offerCellOpening compares a cell's index with the hero's count.
    if (msg->kind == 0) {
        h->setmaxEnabledBagCells(msg->cells);
        bag->getBagPage()->onEnableChanged(msg->cells);
    } else if (msg->kind == 1) {
        h->setmaxEnabledStorageBagCells(msg->cells);
        bag->getStoragePage()->onEnableChanged(msg->cells);
    }
}

void OnPlayerUnlockTimesChanged(PlayerUnlockTimesChanged* msg)
{
    if (msg)
        ItemBag::instance()->getStoragePage()->setUnlocktimer(msg->timeLeft);
}

}  // namespace pk

namespace {

// The cells outlive the elements they point to, so the pages must let go of them in the Leaving
// phase; a later updateUI would otherwise draw on elements that are gone.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "ItemBag::dropWindows", [] { ItemBag::instance()->dropWindows(); }),
};

}  // namespace
