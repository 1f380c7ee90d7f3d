/*
 * Keeps the cells of one location and runs the window that shows them: loading, selection, item
 * use, ordering and the storage password. Button and message box callbacks are free functions that
 * find their page through a location carried in the user value or in the window's tag. Requests to
 * the server leave the cells as they are; the answers come in through the pk handlers, which call
 * setClientItem, clearCell or onEnableChanged. Number of cells and location must be set before
 * loadUI. Only locations 0 (bag), 1 (storage) and 2 (temporary bag) have a layout.
 */
#include "gameui/bag/ItemPage.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/CProgressBar.h"
#include "UI/CWaitingUI.h"
#include "UI/MessageBoxUI.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIMarkup.h"
#include "UI/UIParts.h"
#include "UI/UIScrollView.h"
#include "UI/UIText.h"
#include "app/GameScene.h"
#include "app/Variant.h"
#include "common/tables/CText.h"
#include "common/tables/CodeText.h"
#include "common/tables/ColorCfg.h"
#include "common/tables/GlobalSetup.h"
#include "common/tables/base.h"
#include "common/util/CheckedFormat.h"
#include "common/util/IntRange.h"
#include "common/util/Log.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/item/CItemCD.h"
#include "game/item/ItemCfg.h"
#include "game/item/ItemMgr.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/bag/ItemUseUI.h"
#include "gameui/bag/SmallBag.h"
#include "gameui/birthchart/CBirthChartUI.h"
#include "gameui/main/Target.h"
#include "gameui/shop/NpcStore.h"
#include "gameui/shortcut/CShortPage.h"
#include "gameui/vip/CVIPUI.h"
#include "protocol/pk_player_items.h"

namespace {
// Seconds of one tick of the forced-unlock count-down.
constexpr float kUnlockTickSeconds = 60;
}  // namespace

ItemPage::~ItemPage() { release(); }

// ---- cells ------------------------------------------------------------------------

void ItemPage::setMaxCellCount(int n)
{
    if (n <= 0) {
        release();
        return;
    }
    // The kept cells are copied out before release clears the old ones. Growing from 30 to 40
    // keeps 30 and adds 10 closed ones; shrinking keeps the first n. Selection, count-down and
    // password state start afresh either way.
    std::vector<ItemCell> cells(static_cast<size_t>(n));
    std::copy_n(m_cells.begin(), std::min<size_t>(m_cells.size(), cells.size()), cells.begin());
    release();
    m_cells = std::move(cells);
}

void ItemPage::release()
{
    // ItemCell pointers into this page are invalid from here on. The window is not touched;
    // dropWindow lets go of it.
    m_cells.clear();
    m_cells.shrink_to_fit();
    m_selectedIndex = -1;
    m_unlockTimer = 0;
    m_minuteLeft = 0;
    m_passwordState = kPasswordUnsettled;
}

void ItemPage::writeStorageCounts()
{
    UI* num = uiparts::part(m_window, "Num1");
    if (!num)
        return;
    char text[32];
    // Free cells over open cells, for example 12/30.
    std::snprintf(text, sizeof text, "%d/%d", getBagSurplusCells(), getBagEnableCells());
    num->setText(text, 24, 17);
}

bool ItemPage::setClientItem(ClientItem* item)
{
    if (m_location == kItemLocationStorage)
        writeStorageCounts();
    if (!item)
        return false;
    const ServerItem& s = item->getServerItem();
    ItemCell* cell = getCell(s.cell);
    // The item's record must name this page and an open cell in range. The last test also refuses
    // a cell that reset has not yet given its index, so resetAllCell has to run before items are
    // placed.
    if (!cell || s.location != m_location || !cell->getEnable() || cell->getCell() != s.cell)
        return false;
    // Compared before setIdentifier overwrites the cell's identifier. If the tip was showing the
    // item that stood here, it is pointed at the cell again below so that it shows the new one.
    const int tipItem = ItemTipsUI::instance()->getSelectedItemIdentifier();
    const bool tipShowsCell = tipItem != 0 && cell->getIdentifier() == tipItem;
    cell->setIdentifier(item->getIdentifier(), true);
    if (m_selectedIndex == s.cell) {
        updateItemShortInfoUI();
        if (tipShowsCell)
            ItemTipsUI::instance()->setSelectedCell(cell, false);
    }
    return true;
}

bool ItemPage::clearCell(int index)
{
    ItemCell* cell = getCell(index);
    if (!cell)
        return false;
    // Saved because reset sets it to 0, and it is still needed to close a tip that shows this
    // item.
    const int identifier = cell->getIdentifier();
    cell->reset(m_location, index);
    // The index stays selected; the name line is rewritten and goes blank for the empty cell.
    if (index == m_selectedIndex)
        updateItemShortInfoUI();
    if (identifier > 0 && identifier == ItemTipsUI::instance()->getSelectedItemIdentifier())
        ItemTipsUI::instance()->setSelectedCell(nullptr, false);
    return true;
}

void ItemPage::onDestroyItem(ClientItem* item, int)
{
    if (!item)
        return;
    const int index = item->getServerItem().cell;
    // Only the cell that shows the item: another item placed there since stays.
    ItemCell* cell = getCell(index);
    if (!cell || cell->getIdentifier() != item->getIdentifier())
        return;
    // A destroyed item takes the selection with it, unlike a plain clearCell, which leaves the
    // index selected.
    if (m_selectedIndex == index)
        onSelectedChange(nullptr);
    clearCell(index);
}

void ItemPage::resetAllCell()
{
    for (int i = 0; i < getMaxCellCount(); ++i)
        m_cells[i].reset(m_location, i);
}

void ItemPage::onEnableChanged(int count)
{
    const int n = getMaxCellCount();
    // Opens the cells from the first closed one up to count, leaving those already open and their
    // items alone. With 20 open and count 25, cells 20 to 24 are reset and opened. A count that
    // adds nothing or exceeds the page changes nothing; cells are not closed here.
    int first = 0;
    while (first < n && m_cells[first].getEnable())
        ++first;
    if (first == n || first >= count || count > n)
        return;
    for (int i = first; i < count; ++i) {
        m_cells[i].reset(m_location, i);
        m_cells[i].setEnable(true);
    }
}

namespace {
// Summed amounts of the cells whose item has the definition of that id and passes `keep`.
template <class Keep>
int countItems(std::vector<ItemCell>& cells, int itemId, Keep keep)
{
    // Id 0 stands for no item and counts as none.
    if (itemId == 0)
        return 0;
    // Summed in 64 bits, since two stacks of 2000000000 would already overflow an int; the result
    // is narrowed once at the end.
    long long total = 0;
    for (ItemCell& cell : cells) {
        const ClientItem* item = cell.getClientItem();
        const ItemData* data = item ? item->getItemData() : nullptr;
        if (data && data->id == itemId && keep(item->getServerItem()))
            total += item->getServerItem().amount;
    }
    return clampToInt(total);
}
}  // namespace

int ItemPage::getItemCount(int itemId)
{
    return countItems(m_cells, itemId, [](const ServerItem&) { return true; });
}

int ItemPage::getBindedItemCount(int itemId)
{
    return countItems(m_cells, itemId, [](const ServerItem& s) { return s.binded; });
}

int ItemPage::getUnBindedItemCount(int itemId)
{
    return countItems(m_cells, itemId, [](const ServerItem& s) { return !s.binded; });
}

ClientItem* ItemPage::getClientItemByItemID(int itemId)
{
    for (ItemCell& cell : m_cells) {
        ClientItem* item = cell.getClientItem();
        const ItemData* data = item ? item->getItemData() : nullptr;
        if (data && data->id == itemId)
            return item;
    }
    return nullptr;
}

UI* ItemPage::getClientItemBackUIByItemID(int itemId)
{
    ClientItem* item = getClientItemByItemID(itemId);
    // The frame is found through the cell index in the item's record, and given only if that cell
    // still resolves to an item with a definition.
    ItemCell* cell = item ? getCell(item->getServerItem().cell) : nullptr;
    return cell && cell->getItemData() ? cell->getUIBack() : nullptr;
}

int ItemPage::getBagEnableCells() const
{
    const CHero* h = game::hero();
    if (!h)
        return 0;
    if (m_location == kItemLocationStorage)
        return h->getmaxEnabledStorageBagCells();
    if (m_location == kItemLocationBag)
        return h->getmaxEnabledBagCells();
    // The temporary bag has no count of its own on the hero, so it gives 0.
    return 0;
}

int ItemPage::getBagSurplusCells() const
{
    // Judged by the identifier alone: a closed cell is not free, and neither is one whose
    // identifier is still set.
    return static_cast<int>(std::count_if(m_cells.begin(), m_cells.end(),
                                          [](const ItemCell& c) { return c.getEnable() && c.getIdentifier() == 0; }));
}

bool ItemPage::orderAllCell()
{
    // True also while an order is under way, so a second tap sends nothing. OnPlayerBagOrderResult
    // clears the flag.
    if (m_waitingOrder)
        return true;
    // One locked cell blocks ordering of the whole page.
    if (std::any_of(m_cells.begin(), m_cells.end(), [](const ItemCell& c) { return c.isLocked(); }))
        return false;
    pk::RequestPlayerBagOrder request{};
    request.location = m_location;
    request.Send();
    CWaitingUI::instance()->Open();
    m_waitingOrder = true;
    return true;
}

// ---- item use ---------------------------------------------------------------------

void ItemPage::useItem(const ClientItem* item, int count, bool fromShortcutDialog)
{
    const ItemData* data = item ? item->getItemData() : nullptr;
    if (!data)
        return;
    const ItemCDData* cd = CItemCD::instance()->getItemCDData(data->cdTypeID);
    // Checked before everything else, so an item still cooling down gives the tip and sends
    // nothing, whatever kind it is.
    if (cd && cd->timeLeft > 0) {
        game::showTextTip(569);
        return;
    }
    const ServerItem& s = item->getServerItem();
    CHero* h = game::hero();
    // Only items in the main bag can be used; those in the storage or the temporary bag are
    // ignored.
    if (s.location != kItemLocationBag || !h)
        return;
    // The opener item asks for one more cell than the hero has: 20 owned requests 21. With all
    // cells open it falls through to an ordinary use request.
    if (data->id == kOpenBagCellItem && h->getmaxEnabledBagCells() < kBagCellCount) {
        pk::RequestPlayerBagCellOpen request{};
        request.cells = h->getmaxEnabledBagCells() + 1;
        request.kind = 0;
        request.Send();
        return;
    }
    // The same for the storage, with kind 1 and the storage's own counts.
    if (data->id == kOpenStorageCellItem && h->getmaxEnabledStorageBagCells() < kStorageCellCount) {
        pk::RequestPlayerBagCellOpen request{};
        request.cells = h->getmaxEnabledStorageBagCells() + 1;
        request.kind = 1;
        request.Send();
        return;
    }
    // These items send no use request; the birth chart shows its result for them.
    if (data->itemjump == kRuneItemJump) {
        CBirthChartUI::shareInstance()->updateShowResultByItemId(data->id);
        return;
    }
    // Location, cell and count travel as 16-bit values. With useMaxCount 10, a count of 5 goes as
    // 5, while 12 and 0 both go as 1; a permitted count above 32767 is cut to 32767.
    pk::PlayerRequestUseItem request{};
    request.flag = fromShortcutDialog ? 1 : 0;
    request.location = static_cast<int16_t>(s.location);
    request.cell = static_cast<int16_t>(s.cell);
    // More than one request may use goes as 1, as does a count below 1.
    request.count = static_cast<int16_t>(count > data->useMaxCount || count < 1 ? 1 : std::min(count, INT16_MAX));
    request.targetId = Target::instance()->getTargetID();
    // The waiting window stays until an answer such as OnPlayerUseItemResult closes it.
    CWaitingUI::instance()->Open();
    request.Send();
}

void ItemPage::useItem(int itemId, int count)
{
    for (ItemCell& cell : m_cells) {
        const ClientItem* item = cell.getClientItem();
        const ItemData* data = item ? item->getItemData() : nullptr;
        // Uses the first stack with anything in it. The count is not spread over further stacks of
        // the same item.
        if (data && data->id == itemId && item->getServerItem().amount > 0) {
            useItem(item, count, false);
            return;
        }
    }
}

void UseItem(const ClientItem* item, int count, void* userData)
{
    // The dialog hands back the item it was opened for, which may have been
    // destroyed since: use it only while the manager still holds it.
    if (!ItemMgr::instance()->holds(item))
        return;
    // A userData of 1 marks the shortcut dialog and becomes the request's flag; the bag's own
    // button passes null.
    ItemBag::instance()->getBagPage()->useItem(item, count, userData == reinterpret_cast<void*>(1));
}

void OnBtnPlayerBagUseItem(UI*, void*)
{
    ItemPage* page = ItemBag::instance()->getBagPage();
    ItemCell* cell = page->getSelectedCell();
    const ClientItem* item = cell ? cell->getClientItem() : nullptr;
    const ItemData* data = item ? item->getItemData() : nullptr;
    if (!data || OnItemUseSkip(data))
        return;
    const int amount = item->getServerItem().amount;
    // The dialog offers no more than one request may use, so the count
    // chosen is the count sent.
    const int most = std::min(amount, std::max(data->useMaxCount, 1));
    // A stack of 20 with useMaxCount 5 opens the dialog with at most 5. A useMaxCount of 0 counts
    // as 1, so the item is used at once without a dialog. An empty stack gives 0 and does nothing.
    if (most == 1 && amount >= 1)
        page->useItem(item, 1, false);
    else if (most > 1)
        ItemUseUI::instance()->show(item, most, UseItem, nullptr, "", "");
}

int useItemResultText(int result)
{
    // Texts for the results -1 to -14 in that order, read at index -result - 1: -1 gives 532, -10
    // gives 772, -14 gives 1125. The bound in the test below must follow the length of this table.
    // A result without a text gives 0, which callers take as nothing to show.
    static constexpr int kNegative[] = {532, 533, 534, 535, 536, 537, 538, 539, 540, 772, 555, 573, 638, 1125};
    if (result == 1)
        return 1124;
    if (result <= -1 && result >= -14)
        return kNegative[-result - 1];
    return 0;
}

int cellOpenResultText(int result) { return textOfCode({{1, 612}, {-1, 613}, {-2, 614}}, result); }

// Failures give 0 because OnPlayerBagOrderResult shows a message box for them instead.
int bagOrderResultText(int result) { return result < 0 ? 0 : 719; }

namespace pk {
void OnPlayerUseItemResult(PlayerUseItemResult* msg)
{
    if (!msg)
        return;
    // Closed before the cell is looked up, so an answer naming a bad cell still ends the wait.
    CWaitingUI::instance()->Close();
    ItemCell* cell = ItemBag::instance()->getItemCell(msg->location, msg->cell);
    if (!cell) {
        Log::GetInstance()->debug_out("OnPlayerUseItemResult error location[%d] cell[%d] result[%d]", msg->location,
                                      msg->cell, msg->result);
        return;
    }
    if (const int text = useItemResultText(msg->result))
        game::showTextTip(text);
    // The lock goes whatever the result was, and before the shortcut page is refreshed, so that
    // page sees the cell unlocked.
    cell->setLockID(0);
    CShortPage::instance()->updateShortPage();
    Log::GetInstance()->debug_out("OnPlayerUseItemResult [%s] result[%d]", cell->getLogString(false), msg->result);
}

void OnPlayerBagCellOpenResult(PlayerBagCellOpenResult* msg)
{
    if (!msg)
        return;
    // Only the tip is shown here; the cells themselves open when OnPlayerBagCellEnableChanged
    // arrives.
    if (const int text = cellOpenResultText(msg->result))
        game::showTextTip(text);
}
}  // namespace pk

// ---- storage password -----------------------------------------------------------------

void ItemPage::settlePassWordState()
{
    const CHero* h = game::hero();
    // Settled once, as soon as there is a hero to ask. release puts the state back to unsettled,
    // so the next hero is asked again.
    if (m_passwordState != kPasswordUnsettled || !h)
        return;
    const bool set = h->isStorageBagPassWordSet();
    m_passwordState = set ? kPasswordSet : kPasswordNone;
    // Without a password the storage starts unlocked; with one it stays locked until a password
    // result unlocks it.
    m_unlocking = !set;
}

void ItemPage::setStorageBagPassWordSuccess(int result)
{
    // Results 0 and 1 leave the storage unlocked with a password set. Result 2 leaves it unlocked
    // without one and stops the count-down. Result 3 locks it and keeps the password state. Other
    // values change nothing and show no tip.
    switch (result) {
    case 0:
    case 1:
        passwordResultShown(result);
        m_unlocking = true;
        m_passwordState = kPasswordSet;
        break;
    case 2:
        m_unlocking = true;
        m_unlockTimer = 0;
        m_passwordState = kPasswordNone;
        break;
    case 3:
        passwordResultShown(3);
        m_unlocking = false;
        break;
    default: break;
    }
    if (const int textId = textOfCode({{0, 779}, {1, 780}, {2, 781}, {3, 782}}, result))
        game::showTextTip(textId);
}

void ItemPage::onImportPassWordResult(int result)
{
    // Result 0 unlocks. Result 1 locks and asks for the password again. Result 2 asks again but
    // leaves the lock as it was.
    switch (result) {
    case 0:
        passwordResultShown(10);
        m_unlocking = true;
        break;
    case 1:
        m_unlocking = false;
        showImportPassWordUI();
        break;
    case 2: showImportPassWordUI(); break;
    default: break;
    }
    if (const int textId = textOfCode({{0, 783}, {1, 784}, {2, 815}}, result))
        game::showTextTip(textId);
}

void ItemPage::updateUnlockingTime(float seconds)
{
    // A timer of 0 means no count-down is running.
    if (m_unlockTimer == 0)
        return;
    // Counts the passed seconds of the current tick; the timer itself moves only when a tick is
    // used up.
    m_minuteLeft -= seconds;
    if (m_minuteLeft > 0)
        return;
    m_minuteLeft = kUnlockTickSeconds;
    // Each tick takes 60 off: 120 becomes 60 and the display is rewritten, then 60 becomes 0 and
    // the request goes out. The guard keeps the subtraction from overflowing for values near the
    // smallest int, which end at 0 as well.
    m_unlockTimer = m_unlockTimer < INT32_MIN + 60 ? 0 : m_unlockTimer - static_cast<int>(kUnlockTickSeconds);
    if (m_unlockTimer < 1) {
        // Set to exactly 0, which stops further calls at the top, so the request is sent once per
        // count-down.
        m_unlockTimer = 0;
        pk::RequestChangeStorageBagPassWord request;
        request.mode = 2;
        request.Send();
        passwordResultShown(11);
        return;
    }
    writeUnlockTime();
}

// ---- window -----------------------------------------------------------------------

namespace {
// Where each page's window and cell grid come from.
struct PageLayout {
    const char* window;
    const char* cells;
    // Takes the frame's number, counted from 1; frame n belongs to cell n - 1.
    const char* frameFormat;
    int gridHeight;
    float gridX;
    float gridYBelowTop;  // the grid stands at (x, scroll height - this)
    // Rows times columns is the number of frames looked for: 12 x 9 = 108 for the bag, 18 x 5 = 90
    // for the storage, 5 x 6 = 30 for the temporary bag.
    int rows;
    int columns;
};
const PageLayout* pageLayout(int location)
{
    // Indexed by location, so the order of the rows must stay bag, storage, temporary bag.
    static const PageLayout kLayouts[3] = {
        {"BagUI.ui", "ItemCell1.ui", "FrameBase%d", 1092, 10, 1092, 12, 9},
        {"StorageUI.ui", "StorageCellUI.ui", "Cell_%d", 1620, -7, 1637, 18, 5},
        {"TempBag.ui", "TempBagCell1.ui", "FrameBase%d", 455, 5, 465, 5, 6},
    };
    return location >= 0 && location < 3 ? &kLayouts[location] : nullptr;
}

// A cell element's user value: the location above, the cell index below.
void* cellUserValue(int location, int index)
{
    // Location 1 and index 5 give 0x10005. The index has 16 bits, so a page can address cells 0 to
    // 65535; splitCellUserValue takes the value apart the same way.
    return reinterpret_cast<void*>(
        static_cast<intptr_t>(static_cast<uint32_t>(location) << 16 | static_cast<uint32_t>(index & 0xffff)));
}
void splitCellUserValue(void* value, int& location, int& index)
{
    const auto v = static_cast<uint32_t>(reinterpret_cast<intptr_t>(value));
    location = static_cast<int>(v >> 16);
    index = static_cast<int>(v & 0xffff);
}
void* locationValue(int location) { return reinterpret_cast<void*>(static_cast<intptr_t>(location)); }
int locationOf(void* value) { return static_cast<int>(reinterpret_cast<intptr_t>(value)); }

void setText24(UI* label, const char* text, int alignment)
{
    if (label)
        label->setText(text, 24, alignment);
}

ItemPage* pageOf(int location) { return ItemBag::instance()->getItemPage(location); }
// The page named by the tag of the button's window.
ItemPage* pageOfButton(UI* button)
{
    // Works only for buttons that are direct children of the page's window, whose tag loadUI sets
    // to the location.
    UI* window = button ? dynamic_cast<UI*>(button->getParent()) : nullptr;
    return window ? pageOf(window->getTag()) : nullptr;
}

void sendCellOpen(int location)
{
    ItemPage* page = pageOf(location);
    ItemCell* cell = page ? page->getSelectedCell() : nullptr;
    if (!cell)
        return;
    pk::RequestPlayerBagCellOpen request;
    // Asks for every cell up to the selected one: selecting cell 24 requests a count of 25, even
    // if only 20 are open. The selection is read when the box is answered, not when it was opened.
    request.cells = cell->getCell() + 1;
    request.kind = location;
    request.Send();
}
}  // namespace

void OnBtnPlayerBagClose(UI* ui, void*)
{
    if (ItemPage* page = pageOfButton(ui))
        page->show(false);
}

void OnBtnPlayerBagOrder(UI*, void* data)
{
    if (ItemPage* page = pageOf(locationOf(data)))
        page->orderAllCell();
}

void OnBtnPlayerBagDestroyItem(UI*, void* data)
{
    if (ItemPage* page = pageOf(locationOf(data)))
        page->requestDestroySelItem();
}

void OnBtnPlayerBagDetail(UI*, void*)
{
    if (ItemCell* cell = ItemBag::instance()->getBagPage()->getSelectedCell())
        ItemTipsUI::instance()->setSelectedCell(cell, true);
}

void OnBtnPlayerOpenTempBag(UI*, void*) { ItemBag::instance()->getTempBagPage()->show(true); }

void OnBtnPlayerTempBagClear(UI* ui, void*)
{
    UI* window = ui ? dynamic_cast<UI*>(ui->getParent()) : nullptr;
    if (!window)
        return;
    CText* texts = CText::Instance();
    // The location travels through the box as its last value, so the answer reaches the right page
    // without the button or its window.
    MessageBoxUI::UIMessageBox(texts->GetText(36), texts->GetText(797), 3, onMsgBoxTempBagClear, nullptr,
                               locationValue(window->getTag()));
}

void OnBtnPlayerTempBagAllPutInBag(UI* ui, void*)
{
    if (ItemPage* page = pageOfButton(ui))
        page->onTempBagAllPutInBag();
}

void OnBtnPlayerTempBagPutInBag(UI* ui, void*)
{
    if (ItemPage* page = pageOfButton(ui))
        page->onTempBagPutInBag();
}

void onMsgBoxTempBagClear(enMSG result, void*, void* location)
{
    // Only result 1 clears; any other answer leaves the bag as it is.
    if (result != 1)
        return;
    if (ItemPage* page = pageOf(locationOf(location)))
        page->onTempBagClear();
}

namespace {
void offerVIP(int textId)
{
    CText* texts = CText::Instance();
    MessageBoxUI::UIMessageBox(texts->GetText(36), texts->GetText(textId), 3, OnBtnVIPLevelNotEnoughBuyVIPYES,
                               texts->GetText(829), texts->GetText(660), nullptr, nullptr);
}
}  // namespace

// Level 2 and up, with an end time strictly after now; a membership ending at this very second no
// longer counts.
bool vipStorageAllowed(const VIPInfo& vip, long long now) { return vip.vipLevel > 1 && vip.expireTime > now; }

void OnBtnPlayerOpenpVIPStore(UI*, void*)
{
    // The shop opens on the server's goods list; closing it then reopens the bag.
    NpcStore::instance()->setOpenedFromBag(1);
    pk::VIPPlayerOpenVIPStoreRequest request{};
    request.unused = 1;
    request.Send();
}

void OnBtnPlayerOpenVIPStorage(UI*, void*)
{
    const CHero* hero = game::hero();
    if (!hero)
        return;
    // The end time is the server's: compared with the server clock, not the device's.
    GameScene* scene = GameScene::GetScene();
    const long long now = scene ? static_cast<long long>(scene->getServerTimeStamp()) : 0;
    if (vipStorageAllowed(hero->getVIPInfo(), now))
        ItemBag::instance()->getStoragePage()->show(true);
    else
        offerVIP(1527);
}

void OnBtnVIPLevelNotEnoughBuyVIPYES(enMSG result, void*, void*)
{
    if (result == 1)
        CVIPUI::instance()->Open();
}

namespace pk {
void OnVIPPlayerOpenVIPStoreFail(VIPPlayerOpenVIPStoreFail* msg)
{
    if (msg)
        offerVIP(820);
}
}  // namespace pk

void onItemCellsBackDown(UI*, void*) { ItemTipsUI::instance()->setSelectedCell(nullptr, false); }

void onPlayerBagItemCellClick(UI* ui, void*)
{
    if (!ui)
        return;
    int location = 0, index = 0;
    splitCellUserValue(ui->getUserData(), location, index);
    // An index outside the page gives a null cell, which onSelectedChange takes as clearing the
    // selection.
    if (ItemPage* page = pageOf(location))
        page->onSelectedChange(page->getCell(index));
}

void MSGBoxOnDestroySelItem(enMSG result, void* identifier, void*)
{
    if (result != 1)
        return;
    // The item is named by its identifier: one gone by the answer is not destroyed.
    ClientItem* item = ItemMgr::instance()->findClientItem(static_cast<int>(reinterpret_cast<intptr_t>(identifier)));
    if (!item)
        return;
    // Asked after the confirmation and before the request: an item that may not be discarded gets
    // a tip and stays.
    if (!ItemCfg::instance()->isCanDiscard(item->getServerItem().item_data_id)) {
        game::showTextTip(691);
        return;
    }
    // The item remains in its cell until the server answers with OnPlayerDestroyItem.
    pk::RequestDestroyItem request;
    request.itemId = item->getServerItem().id;
    request.Send();
}

void MSGBoxOnExpandBag(enMSG result, void*, void*)
{
    if (result == 1)
        sendCellOpen(0);
}

void MSGStorageBagOnExpandBag(enMSG result, void*, void*)
{
    if (result == 1)
        sendCellOpen(1);
}

void ItemPage::dropWindow()
{
    // Gives back the reference taken by retain in loadUI. Without that reference the pointer could
    // outlive the window.
    if (m_window)
        m_window->release();
    m_window = nullptr;
    m_cellScroll = nullptr;
    for (UI*& w : m_passwordWindows)
        w = nullptr;
    // The elements belong to the window, so each cell must forget them together with it. The cells
    // keep their items and go on as plain models: updateUI does nothing without an icon.
    for (ItemCell& cell : m_cells) {
        cell.setUIBack(nullptr);
        cell.setUIIcon(nullptr);
        cell.setUIQuality(nullptr);
        cell.setUIBindMark(nullptr);
        cell.setUILockMark(nullptr);
        cell.setCDBar(nullptr);
    }
}

int ItemPage::loadUI()
{
    const PageLayout* layout = pageLayout(m_location);
    // A location without a layout is no failure, so it returns 1 like a finished load; 0 means the
    // window or a required part was not found.
    if (!layout)
        return 1;
    UI* window = UIManager::Instance()->loadUI(layout->window, true, 0);
    if (!window)
        return 0;
    if (window == m_window)
        return 1;  // built at an earlier entry: the cells keep their elements
    // The old window is released and the cells are unbound before the new window is taken, so no
    // cell is left with elements of the old one.
    dropWindow();
    m_window = window;
    m_window->retain();
    // The tag is how pageOfButton and the temporary bag's Clear button find the page.
    window->setTag(m_location);
    window->setMonopolizeTouch(true);
    window->setVisible(false);
    if (m_location == 1)
        return loadStorageWindow();
    if (m_location == 2)
        return loadTempBagWindow();
    CMainUIOpenCloseHandle::instance()->AddHandleUI(window, 2, true);
    UI* close = window->findUI("Close");
    // Close and Order are required for the load to go on; the buttons after them are bound only
    // where the window has them.
    if (!close)
        return 0;
    close->setEvent(TEventType(1), OnBtnPlayerBagClose, nullptr);
    close->setPlayEffect(true);
    close->setUIEffectType(UI_EFFECT_CLOSE);
    UI* order = window->findUI("Order");
    if (!order)
        return 0;
    order->setUserData(locationValue(m_location));
    order->setEvent(TEventType(1), OnBtnPlayerBagOrder, locationValue(m_location));
    if (UI* destroy = window->findUI("DestroyItem")) {
        destroy->setUserData(locationValue(m_location));
        destroy->setEvent(TEventType(1), OnBtnPlayerBagDestroyItem, locationValue(m_location));
    }
    const struct {
        const char* name;
        UIEventFun fun;
    } buttons[] = {{"ItemInfo", OnBtnPlayerBagDetail},
                   {"UseItem", OnBtnPlayerBagUseItem},
                   {"TempBag", OnBtnPlayerOpenTempBag},
                   {"ButtonSV", OnBtnPlayerOpenpVIPStore},
                   {"ButtonWH", OnBtnPlayerOpenVIPStorage}};
    for (const auto& b : buttons)
        if (UI* button = window->findUI(b.name))
            button->setEvent(TEventType(1), b.fun, nullptr);
    // A set flag hides the shop and storage buttons together with their labels.
    const bool noVip = Variant::instance().getWorldVariantFlag(1, 5) != 0;
    for (const char* name : {"ButtonSV", "Button1c11", "Button1c21", "VIP3Tittle1", "ButtonWH"})
        if (UI* part = window->findUI(name))
            part->setVisible(!noVip);
    for (const char* name : {"VIP3Tittle1", "VIP3Tittle2", "Button1c11", "Button1c21"})
        if (UI* part = window->findUI(name))
            part->setIgnoreTouch(true);
    loadBagPageItemCells();
    show(false);
    return 1;
}

int ItemPage::loadTempBagWindow()
{
    // Beside the bag: opening it leaves the bag open.
    CMainUIOpenCloseHandle::instance()->AddHandleUI(m_window, 2, false);
    const struct {
        const char* name;
        UIEventFun fun;
    } buttons[] = {{"CloseButton1", OnBtnPlayerBagClose},
                   {"Clear", OnBtnPlayerTempBagClear},
                   {"AllPutInBag", OnBtnPlayerTempBagAllPutInBag},
                   {"PutInBag", OnBtnPlayerTempBagPutInBag}};
    for (const auto& b : buttons) {
        UI* button = m_window->findUI(b.name);
        // All four buttons are required: one missing ends the load before any cell is bound to the
        // window.
        if (!button)
            return 0;
        button->setEvent(TEventType(1), b.fun, nullptr);
        if (b.fun == OnBtnPlayerBagClose) {
            button->setPlayEffect(true);
            button->setUIEffectType(UI_EFFECT_CLOSE);
        }
    }
    loadTempBagPageItemCells();
    show(false);
    return 1;
}

void ItemPage::onTempBagClear()
{
    // Only asks; the cells empty as the server's messages about the items arrive.
    pk::RequestClearTempBag request{};
    request.unused = 0;
    request.Send();
}

void ItemPage::onTempBagAllPutInBag()
{
    pk::RequestMoveAllTempBagItem request{};
    request.unused = 0;
    request.Send();
}

void ItemPage::onTempBagPutInBag()
{
    // Always the temporary bag's own selection, whichever page asked.
    ItemPage* temp = ItemBag::instance()->getTempBagPage();
    ItemCell* cell = temp->getSelectedCell();
    // Needs a selected cell that still has its item. Only the cell index is sent, as the request
    // itself concerns the temporary bag.
    if (!cell || !cell->getClientItem())
        return;
    pk::RequestMoveTempBagItem request{};
    request.cell = cell->getCell();
    request.Send();
}

int ItemPage::loadStorageWindow()
{
    // The storage stands inside the side bag's window.
    moveInto(m_window, UIManager::Instance()->findUI("TradeMainBag.ui"));
    // Set after the move, so the position is relative to the new parent. When the side bag's
    // window is not found, moveInto leaves the storage where it was.
    m_window->setPosition(0, 0);
    UI* password = m_window->findUI("Button11");
    if (!password)
        return 0;
    password->setEvent(TEventType(0), StorageBagPasswordManage, nullptr);
    // The password windows are needed before the cells are loaded; a failure here leaves the page
    // without bound cells.
    if (!loadPasswordWindows())
        return 0;
    loadStorageBagPageItemCells();
    show(false);
    return 1;
}

void ItemPage::loadBagPageItemCells() { loadItemCells(); }
void ItemPage::loadStorageBagPageItemCells() { loadItemCells(); }
void ItemPage::loadTempBagPageItemCells() { loadItemCells(); }

void ItemPage::loadItemCells()
{
    const PageLayout* layout = pageLayout(m_location);
    if (!m_window || !layout)
        return;
    m_cellScroll = m_window->find<UIScrollView>("ItemCellsBack");
    auto* scroll = static_cast<UIScrollView*>(m_cellScroll);
    if (!scroll)
        return;
    scroll->setEvent(TEventType(0), onItemCellsBackDown, nullptr);
    scroll->SetScrollType(4);
    UI* grid = UIManager::Instance()->loadUI(layout->cells, false, 0);
    if (!grid)
        return;
    moveInto(grid, scroll);
    const eng::Size size(float(scroll->getWidth()), float(layout->gridHeight));
    grid->setContentSize(size);
    grid->setSize(scroll->getWidth(), layout->gridHeight);
    grid->setType(0);
    // The grid is usually taller than the scroll view, so y is often negative: a bag view 500 high
    // gives 500 - 1092 = -592.
    grid->setPosition(layout->gridX, float(scroll->getHeight()) - layout->gridYBelowTop);
    char name[32];
    // Frame names count from 1 and cells from 0, so FrameBase1 is cell 0.
    for (int n = 1; n <= layout->rows * layout->columns; ++n) {
        std::snprintf(name, sizeof name, layout->frameFormat, n);
        UI* frame = grid->findUI(name);
        if (!frame)
            return;
        // Location and index are packed into the frame, which is all onPlayerBagItemCellClick has
        // to go by.
        frame->setUserData(cellUserValue(m_location, n - 1));
        frame->setEvent(TEventType(1), onPlayerBagItemCellClick, nullptr);
        frame->setPlayEffect(true);
        frame->setUIEffectType(UI_EFFECT_SELECT);
        ItemCell* cell = getCell(n - 1);
        // Frames beyond the page's cells get the same parts but stay without a cell; a click on
        // one leads to a null cell and clears the selection.
        buildCellParts(frame, name, cell);
        if (cell) {
            CProgressBar* cover =
                CProgressBar::initPB(_fixPathByLanguage("Origin/NPCCover2.pvr.ccz"), eng::Size(68, 68), 0, false);
            // A cell can do without the cover: setCDPercent then only stores the value. Added
            // after the icon, the cover is drawn over it.
            if (cover) {
                cover->setPosition(7, 7);
                cell->setCDBar(cover);
                frame->addChild(cover);
            }
            frame->setUpdateFunc(ItemCDUpdateFun);
            // Shows an item that was already in the cell before this window was built, since the
            // cells keep their items when a window is dropped.
            cell->updateUI();
        }
    }
    if (m_location == 1) {
        if (auto* info = m_window->find<UIScrollView>("8ItemInfo2")) {
            info->SetScrollType(2);
            UIText* text = UIText::initUITextWithString(
                "", 18, eng::Size(float(info->getWidth()), float(info->getHeight())), 18, true);
            if (text) {
                text->setName("ItemShortInfoBack_Text");
                text->setPosition(10, 0);
                info->addChild(text);
            }
        }
    }
    // Moved from the window into the grid, because showCellSelection copies a frame's position and
    // both must share a parent for that to fit. It also scrolls with the cells this way. It is
    // retained across the move, as removal could drop the last reference.
    if (UI* selected = m_window->findUI("Selected")) {
        selected->retain();
        selected->removeFromParentAndCleanup(false);
        selected->setSize(80, 80);
        grid->addChild(selected);
        selected->release();
        selected->setIgnoreTouch(true);
    }
    // Starts with the selection frame hidden; the name line follows the current selection.
    showSelUI(nullptr);
}

void ItemPage::show(bool visible)
{
    if (!m_window)
        return;
    auto* scroll = static_cast<UIScrollView*>(m_cellScroll);
    CMainUIOpenCloseHandle* panels = CMainUIOpenCloseHandle::instance();
    if (visible) {
        // The storage lives inside the side bag's window, so that window is opened first and the
        // storage only switches its own visibility. The other pages open through
        // CMainUIOpenCloseHandle.
        if (m_location == 1) {
            SmallBag::instance()->showSamllBag_State(0);
            writeStorageCounts();
            m_window->setVisible(true);
            if (scroll)
                scroll->resetStartPos();
        } else {
            if (scroll)
                scroll->resetStartPos();
            panels->OpenUI(m_window);
        }
        // Comes after the opening, since updateMoneyUI skips a window that is not visible.
        updateMoneyUI();
        return;
    }
    // Closing the bag closes the temporary bag as well, since the two are shown side by side.
    if (m_location == 0)
        if (UI* temp = ItemBag::instance()->getTempBagPage()->getWindow())
            panels->CloseUI(temp);
    if (m_location == 1)
        m_window->setVisible(false);
    else
        panels->CloseUI(m_window);
    // The tip is closed with whichever page closes, so it does not stay up for a cell no longer on
    // screen.
    ItemTipsUI::instance()->setSelectedCell(nullptr, false);
}

bool ItemPage::isVisable() const { return m_window && m_window->isVisible(); }

void ItemPage::onSelectedChange(ItemCell* cell)
{
    // Null clears the selection, its frame and the tip together.
    if (!cell) {
        clearSelection();
        showSelUI(nullptr);
        ItemTipsUI::instance()->setSelectedCell(nullptr, false);
        return;
    }
    // Only a cell of this page at its own index is accepted, since the selection is kept as an
    // index.
    if (!holds(cell))
        return;
    // The first tap on a cell only selects it; what follows this block happens on a further tap on
    // the same cell.
    if (cell != getSelectedCell()) {
        select(cell, true);
        if (m_location == 1) {
            // The side bag's selection is dropped, so that storage and side bag do not both show a
            // selected cell.
            SmallBag::instance()->CloseSmallBagSelected();
            SmallBag::instance()->updateItemShortInfoUI(cell);
        }
        showSelUI(cell);
        return;
    }
    ItemTipsUI* tips = ItemTipsUI::instance();
    // A tap on the cell whose item the tip already shows does not open it again.
    if (tips->getSelectedItemIdentifier() != cell->getIdentifier() || cell->getIdentifier() == 0) {
        if (cell->getItemData()) {
            // In the bag and the temporary bag a second tap opens the tip; in the storage it takes
            // the item out.
            if (m_location == 0)
                tips->setSelectedCell(cell, true);
            else if (m_location == 2)
                tips->setSelectedCell(cell, false);
            else if (m_location == 1)
                takeOutOfStorage(cell);
        }
    }
    // A closed cell offers its opening, so this also takes a second tap; sendCellOpen relies on
    // the cell being selected.
    if (!cell->getEnable())
        offerCellOpening(cell);
}

std::string cellOpeningText(int needed, int held, const ColorData* colour, const std::string& itemName, int goldEach)
{
    // With 5 cells needed, 3 openers held and 10 gold each, use is 3, missing 2 and gold 20, shown
    // with text 57. Holding 5 or more needs no gold and uses text 55. Holding none gives 50 gold
    // and text 56, which names no item.
    const int use = std::min(held, needed);
    const int missing = std::max(needed - held, 0);
    // Multiplied in 64 bits and capped at the largest int, so a high price cannot wrap to a
    // negative one.
    const int gold = static_cast<int>(std::min<long long>(static_cast<long long>(goldEach) * missing, INT32_MAX));
    const int r = colour ? colour->red : 255, g = colour ? colour->green : 255, b = colour ? colour->blue : 255;
    // Escaped because the name is put into marked-up text, where its own characters could be read
    // as tags.
    const std::string name = MarkupEscape(itemName);
    CText* texts = CText::Instance();
    if (use > 0 && missing == 0)
        return checkedFormat(texts->GetText(55).c_str(), needed, use, r, g, b, name);
    if (use > 0)
        return checkedFormat(texts->GetText(57).c_str(), needed, use, r, g, b, name, gold);
    return checkedFormat(texts->GetText(56).c_str(), needed, gold);
}

void ItemPage::offerCellOpening(ItemCell* cell)
{
    const CHero* h = game::hero();
    if (!h || (m_location != 0 && m_location != 1))
        return;
    const int enabled = m_location == 0 ? h->getmaxEnabledBagCells() : h->getmaxEnabledStorageBagCells();
    // A cell below the hero's count is owned already, so nothing is offered for it even if it
    // still looks closed.
    if (cell->getCell() < enabled)
        return;
    GlobalSetup* setup = GlobalSetup::instance()->geGlobalSetupData();
    const int opener = m_location == 0 ? setup->bagCellLockItem : setup->storageCellLockItem;
    const ItemData* data = ItemCfg::instance()->findItemDataByID(opener, "");
    if (!data)
        return;
    // Every closed cell up to the chosen one is paid for: with 20 open, cell 24 needs 24 + 1 - 20
    // = 5.
    const int needed = cell->getCell() + 1 - enabled;
    // Openers are counted in the main bag alone, for the storage too; those in the storage or the
    // temporary bag do not count.
    const int held = ItemBag::instance()->getBagPage()->getItemCount(opener);
    const std::string text = cellOpeningText(needed, held, ColorCfg::instance()->getQualityColorCfgData(data->quality),
                                             data->name, setup->cellLockGoldNum);
    MessageBoxUI::UIMessageBox(CText::Instance()->GetText(36), text, 3,
                               m_location == 0 ? MSGBoxOnExpandBag : MSGStorageBagOnExpandBag, nullptr, nullptr);
}

void ItemPage::showSelUI(ItemCell* cell)
{
    const PageLayout* layout = pageLayout(m_location);
    if (!m_cellScroll || !layout)
        return;
    // The grid is looked up under the name of its layout file and found inside the scroll view,
    // where loadItemCells put it.
    UI* grid = m_cellScroll->findUI(layout->cells);
    UI* selected = uiparts::part(grid, "Selected");
    if (!selected)
        return;
    showCellSelection(selected, cell);
    // Each change of the selection frame also refreshes the name line, so callers need not do
    // both.
    updateItemShortInfoUI();
}

void ItemPage::updateItemShortInfoUI()
{
    UI* name = uiparts::part(m_window, "ItemName");
    if (!name)
        return;
    ItemCell* cell = getSelectedCell();
    // No selection hides the line. A selected but empty cell keeps it visible with an empty text.
    if (!cell) {
        name->setVisible(false);
        return;
    }
    const ItemData* data = cell->getItemData();
    name->setText(data ? itemColourTag(ColorCfg::instance()->getEqyipPropertyColorCfgData(data->quality), data->name)
                       : std::string());
    name->setVisible(true);
}

void ItemPage::updateMoneyUI()
{
    const CHero* h = game::hero();
    // A hidden window is not written to; show calls this again when the page opens.
    if (!m_window || !m_window->isVisible() || !h)
        return;
    const struct {
        const char* label;
        int value;
    } labels[] = {{"GameGoldUnlock", h->getgold()},
                  {"GameGoldLock", h->getgoldBinded()},
                  {"GameMoneyUnlock", h->getmoney()},
                  {"GameMoneyLock", h->getmoneyBinded()}};
    char text[16];
    for (const auto& l : labels) {
        std::snprintf(text, sizeof text, "%d", l.value);
        setText24(m_window->findUI(l.label), text, 20);
    }
}

void ItemPage::requestDestroySelItem()
{
    ItemCell* cell = getSelectedCell();
    // A locked cell is refused before any question is asked.
    if (!cell || cell->isLocked())
        return;
    const ClientItem* item = cell->getClientItem();
    const ItemData* data = item ? item->getItemData() : nullptr;
    if (!data)
        return;
    const std::string text = CText::Instance()->GetText(28) + "\n" +
                             itemColourTag(ColorCfg::instance()->getQualityColorCfgData(data->quality), data->name);
    // The identifier travels as a pointer-sized value and is cast back in MSGBoxOnDestroySelItem;
    // it is never used as an address.
    MessageBoxUI::UIMessageBox(CText::Instance()->GetText(36), text, 3, MSGBoxOnDestroySelItem,
                               reinterpret_cast<void*>(static_cast<intptr_t>(item->getIdentifier())), nullptr);
}
