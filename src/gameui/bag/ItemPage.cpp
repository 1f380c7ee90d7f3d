#include "gameui/bag/ItemPage.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "UI/CWaitingUI.h"
#include "UI/MessageTips.h"
#include "UI/UI.h"
#include "common/CText.h"
#include "common/GameScene.h"
#include "common/ItemCfg.h"
#include "common/Log.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "game/item/CItemCD.h"
#include "game/item/ItemMgr.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/bag/ItemUseUI.h"
#include "gameui/birthchart/CBirthChartUI.h"
#include "gameui/main/Target.h"
#include "gameui/shortcut/CShortPage.h"
#include "protocol/pk_player.h"

namespace {
CHero* hero()
{
    ActorManager* actors = GameScene::GetActorManager();
    return actors ? actors->GetHero() : nullptr;
}

void showTip(int textId) { MessageTips::instance()->showMessageTips(CText::Instance()->GetText(textId)); }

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
    std::vector<ItemCell> cells(static_cast<size_t>(n));
    std::copy_n(m_cells.begin(), std::min<size_t>(m_cells.size(), cells.size()), cells.begin());
    release();
    m_cells = std::move(cells);
}

void ItemPage::release()
{
    m_cells.clear();
    m_cells.shrink_to_fit();
    m_selectedIndex = -1;
    m_unlockTimer = 0;
    m_minuteLeft = 0;
    m_passwordState = kPasswordUnsettled;
}

void ItemPage::writeStorageCounts()
{
    UI* num = m_window ? m_window->findUI("Num1") : nullptr;
    if (!num)
        return;
    char text[32];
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
    if (!cell || s.location != m_location || !cell->getEnable() || cell->getCell() != s.cell)
        return false;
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
    const int identifier = cell->getIdentifier();
    cell->reset(m_location, index);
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
    if (itemId == 0)
        return 0;
    long long total = 0;
    for (ItemCell& cell : cells) {
        const ClientItem* item = cell.getClientItem();
        const ItemData* data = item ? item->getItemData() : nullptr;
        if (data && data->id == itemId && keep(item->getServerItem()))
            total += item->getServerItem().amount;
    }
    return static_cast<int>(std::clamp<long long>(total, INT32_MIN, INT32_MAX));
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
    ItemCell* cell = item ? getCell(item->getServerItem().cell) : nullptr;
    return cell && cell->getItemData() ? cell->getUIBack() : nullptr;
}

int ItemPage::getBagEnableCells() const
{
    const CHero* h = hero();
    if (!h)
        return 0;
    if (m_location == kItemLocationStorage)
        return h->getmaxEnabledStorageBagCells();
    if (m_location == kItemLocationBag)
        return h->getmaxEnabledBagCells();
    return 0;
}

int ItemPage::getBagSurplusCells() const
{
    return static_cast<int>(std::count_if(m_cells.begin(), m_cells.end(), [](const ItemCell& c) {
        return c.getEnable() && c.getIdentifier() == 0;
    }));
}

bool ItemPage::orderAllCell()
{
    if (m_waitingOrder)
        return true;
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
    if (cd && cd->timeLeft > 0) {
        showTip(569);
        return;
    }
    const ServerItem& s = item->getServerItem();
    CHero* h = hero();
    if (s.location != kItemLocationBag || !h)
        return;
    if (data->id == kOpenBagCellItem && h->getmaxEnabledBagCells() < kBagCellCount) {
        pk::RequestPlayerBagCellOpen request{};
        request.cells = h->getmaxEnabledBagCells() + 1;
        request.kind = 0;
        request.Send();
        return;
    }
    if (data->id == kOpenStorageCellItem && h->getmaxEnabledStorageBagCells() < kStorageCellCount) {
        pk::RequestPlayerBagCellOpen request{};
        request.cells = h->getmaxEnabledStorageBagCells() + 1;
        request.kind = 1;
        request.Send();
        return;
    }
    if (data->itemjump == kRuneItemJump) {
        CBirthChartUI::shareInstance()->updateShowResultByItemId(data->id);
        return;
    }
    pk::PlayerRequestUseItem request{};
    request.flag = fromShortcutDialog ? 1 : 0;
    request.location = static_cast<int16_t>(s.location);
    request.cell = static_cast<int16_t>(s.cell);
    // More than one request may use goes as 1, as does a count below 1.
    request.count = static_cast<int16_t>(count > data->useMaxCount || count < 1 ? 1 : std::min(count, INT16_MAX));
    request.targetId = Target::instance()->getTargetID();
    CWaitingUI::instance()->Open();
    request.Send();
}

void ItemPage::useItem(int itemId, int count)
{
    for (ItemCell& cell : m_cells) {
        const ClientItem* item = cell.getClientItem();
        const ItemData* data = item ? item->getItemData() : nullptr;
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
    if (most == 1 && amount >= 1)
        page->useItem(item, 1, false);
    else if (most > 1)
        ItemUseUI::instance()->show(item, most, UseItem, nullptr, "", "");
}

int useItemResultText(int result)
{
    static constexpr int kNegative[] = {532, 533, 534, 535, 536, 537, 538, 539, 540, 772, 555, 573, 638, 1125};
    if (result == 1)
        return 1124;
    if (result <= -1 && result >= -14)
        return kNegative[-result - 1];
    return 0;
}

int cellOpenResultText(int result)
{
    switch (result) {
    case 1: return 612;
    case -1: return 613;
    case -2: return 614;
    default: return 0;
    }
}

namespace pk {
void OnPlayerUseItemResult(PlayerUseItemResult* msg)
{
    if (!msg)
        return;
    CWaitingUI::instance()->Close();
    ItemCell* cell = ItemBag::instance()->getItemCell(msg->location, msg->cell);
    if (!cell) {
        Log::GetInstance()->debug_out("OnPlayerUseItemResult error location[%d] cell[%d] result[%d]", msg->location,
                                      msg->cell, msg->result);
        return;
    }
    if (const int text = useItemResultText(msg->result))
        showTip(text);
    cell->setLockID(0);
    CShortPage::instance()->updateShortPage();
    Log::GetInstance()->debug_out("OnPlayerUseItemResult [%s] result[%d]", cell->getLogString(false), msg->result);
}

void OnPlayerBagCellOpenResult(PlayerBagCellOpenResult* msg)
{
    if (!msg)
        return;
    if (const int text = cellOpenResultText(msg->result))
        showTip(text);
}
}  // namespace pk

// ---- storage password -----------------------------------------------------------------

void ItemPage::settlePassWordState()
{
    const CHero* h = hero();
    if (m_passwordState != kPasswordUnsettled || !h)
        return;
    const bool set = h->isStorageBagPassWordSet();
    m_passwordState = set ? kPasswordSet : kPasswordNone;
    m_unlocking = !set;
}

void ItemPage::setStorageBagPassWordSuccess(int result)
{
    switch (result) {
    case 0:
        // TODO: the password windows: close the set window and empty its two boxes.
        m_unlocking = true;
        m_passwordState = kPasswordSet;
        showTip(779);
        break;
    case 1:
        // TODO: the password windows: close the change window and empty its three boxes.
        m_unlocking = true;
        m_passwordState = kPasswordSet;
        showTip(780);
        break;
    case 2:
        m_unlocking = true;
        m_unlockTimer = 0;
        m_passwordState = kPasswordNone;
        showTip(781);
        break;
    case 3:
        // TODO: the password windows: empty the change window's three boxes.
        m_unlocking = false;
        showTip(782);
        break;
    default:
        break;
    }
}

void ItemPage::onImportPassWordResult(int result)
{
    switch (result) {
    case 0:
        // TODO: the password windows: close the enter window.
        m_unlocking = true;
        showTip(783);
        break;
    case 1:
        m_unlocking = false;
        showImportPassWordUI();
        showTip(784);
        break;
    case 2:
        showImportPassWordUI();
        showTip(815);
        break;
    default:
        break;
    }
}

void ItemPage::updateUnlockingTime(float seconds)
{
    if (m_unlockTimer == 0)
        return;
    m_minuteLeft -= seconds;
    if (m_minuteLeft > 0)
        return;
    m_minuteLeft = kUnlockTickSeconds;
    m_unlockTimer = m_unlockTimer < INT32_MIN + 60 ? 0 : m_unlockTimer - static_cast<int>(kUnlockTickSeconds);
    if (m_unlockTimer < 1) {
        m_unlockTimer = 0;
        pk::RequestChangeStorageBagPassWord request;
        request.mode = 2;
        request.Send();
        // TODO: the password windows: close the management window.
        return;
    }
    // TODO: the password windows: write the time left into the management window's "Time".
}

void ItemPage::showImportPassWordUI()
{
    // TODO: filled in with the storage password windows: open the enter window with an empty box.
}

// ---- window -----------------------------------------------------------------------

int ItemPage::loadUI()
{
    // TODO: filled in with the bag windows: build the page's window and its cell grid.
    return 1;
}

void ItemPage::show(bool)
{
    // TODO: filled in with the bag windows: open or close the page.
}

bool ItemPage::isVisable() const { return m_window && m_window->isVisible(); }

void ItemPage::onSelectedChange(ItemCell* cell)
{
    if (!cell) {
        if (ItemCell* selected = getSelectedCell())
            selected->setSelected(false);
        m_selectedIndex = -1;
        showSelUI(nullptr);
        ItemTipsUI::instance()->setSelectedCell(nullptr, false);
        return;
    }
    // TODO: filled in with the bag windows: the first and second touch on a cell.
}

void ItemPage::showSelUI(ItemCell*)
{
    // TODO: filled in with the bag windows: move the selection frame onto the cell.
    updateItemShortInfoUI();
}

void ItemPage::updateItemShortInfoUI()
{
    // TODO: filled in with the bag windows: the selected item's name in "ItemName".
}

void ItemPage::updateMoneyUI()
{
    // TODO: filled in with the bag screens: redraw the money and gold texts.
}
