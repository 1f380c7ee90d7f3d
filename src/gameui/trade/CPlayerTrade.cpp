/*
 * Runs the client side of a trade between two players. A tap only sends a request; the offered
 * items, locks and affirmations change when an answer reaches handlers such as selfInputItem,
 * onOtherInputItem or onLockTrade, which store the new state and redraw it. startTrade builds the
 * window if needed, clears the last trade's state and fills the bag view, and endTrade empties the
 * cells and closes the window. The lock button follows whether anything is offered, and the affirm
 * button needs both sides locked. Setters skip null elements, so the state stays usable without a
 * window.
 */
#include "gameui/trade/CPlayerTrade.h"

#include <cstdint>
#include <cstdio>

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/CNumberInputBox.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIMarkup.h"
#include "UI/UIScrollView.h"
#include "app/CoreSteps.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "engine/Director.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/item/ItemCfg.h"
#include "game/item/ItemMgr.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/bag/ItemUseUI.h"
#include "protocol/pk_player_items.h"

namespace {

// Guards the trade cell taps: 0 to 5 pass, while 6 and the no-selection value -1 do not.
bool isTradeCell(int index) { return index >= 0 && index < CPlayerTrade::kTradeCells; }

// The tooltip rectangle of a trade cell: 76 by 76 at the slot's position.
eng::Rect slotRect(const TradeItemCell& cell)
{
    // m_slot is null until the window is built, and stays so when the layout lacks that cell.
    const eng::Point at = cell.m_slot ? cell.m_slot->getRealPos() : eng::Point();
    return eng::Rect(at.x, at.y, 76, 76);
}
}  // namespace

// ---- trade cells ------------------------------------------------------------------

void TradeItemCell::reset()
{
    // A data id of 0 is what freeCell and isHaveItem read as empty. The element pointers stay, so
    // the slot can take another item without a rebuild.
    m_dbId = 0;
    m_dataId = 0;
    m_count = 0;
    if (m_icon)
        m_icon->setVisible(false);
}

void TradeItemCell::updateUI()
{
    if (!m_icon)
        return;
    // An id without item data hides the icon instead of leaving the previous item's picture. The
    // cell still counts as taken, since m_dataId is not touched.
    const ItemData* data = ItemCfg::instance()->findItemDataByID(m_dataId, "");
    if (!data) {
        m_icon->setVisible(false);
        return;
    }
    m_icon->setImageByFullPath("Icon/ItemIcon/" + data->iconPath, false);
    // Quality 3 gives UI/Res/ItemLevel3.png; for quality 0 no path is formatted.
    char text[48] = "";
    if (data->quality != 0)
        std::snprintf(text, sizeof text, "UI/Res/ItemLevel%d.png", data->quality);
    m_icon->setSubImage(1, text);
    std::snprintf(text, sizeof text, "%d ", m_count);
    m_icon->setText(text, 24, 68);
    m_icon->setVisible(true);
}

// ---- the trade ------------------------------------------------------------------------

CPlayerTrade* CPlayerTrade::instance() { return &Singleton<CPlayerTrade>::instance(); }

void CPlayerTrade::InviteTrade(int64_t id, std::string name)
{
    if (id == 0 || name.empty())
        return;
    const CHero* h = game::hero();
    // Without a hero there is no own id to compare with, so the request goes out unchecked.
    if (h && h->getActorID() == id) {
        game::showTextTip(158);
        return;
    }
    pk::TradeAsk ask;
    ask.playerId = id;
    ask.name = std::move(name);
    ask.Send();
}

namespace {
// These small setters accept null, so callers need not ask whether the window exists or whether
// its layout had the element.
void setVisible(UI* element, bool shown)
{
    if (element)
        element->setVisible(shown);
}
void setCaption(UI* element, int textId)
{
    if (element)
        element->setText(CText::Instance()->GetText(textId));
}
void setNumber(UI* element, int value)
{
    if (element)
        element->setText(std::to_string(value));
}
// Text 159 at size 40 on an overlay, or an empty text.
void setAffirmText(UI* overlay, bool affirmed)
{
    if (overlay)
        overlay->setText(affirmed ? CText::Instance()->GetText(159) : std::string(), 40);
}
// Carries a cell index inside the callback's user pointer; indexOf turns it back. The cast through
// intptr_t matches the pointer's width, and the result must never be dereferenced: index 5 is just
// the pointer value 5.
void* indexValue(int index) { return reinterpret_cast<void*>(static_cast<intptr_t>(index)); }
// Selection frames are parked at this coordinate rather than hidden, so showing one again only
// takes a new position.
constexpr float kOutOfSight = 1000;
}  // namespace

// Gives back the reference buildWindow took with retain and nulls the pointers into that window,
// so that no setter can reach an element that went with it. The item data in the cells stays.
void CPlayerTrade::forgetWindow()
{
    if (m_window)
        m_window->release();
    m_window = m_selected = m_moneyUnlock = m_moneyLock = m_selfLayout = m_otherLayout = nullptr;
    m_selfSelect = m_otherSelect = m_lock1 = m_lock2 = m_selfOverlay = m_otherOverlay = nullptr;
    m_unlock1 = m_unlock2 = m_selfMoneyUI = m_otherMoneyUI = m_player1 = m_player2 = nullptr;
    m_lockTrade = m_affirmTrade = m_itemAbout = m_putIn = nullptr;
    for (ItemCell& cell : m_bagView) {
        cell.setUIBack(nullptr);
        cell.setUIIcon(nullptr);
        cell.setUILockMark(nullptr);
        cell.setUIQuality(nullptr);
    }
    for (TradeItemCell* side : {m_selfCells, m_otherCells})
        for (int i = 0; i < kTradeCells; ++i)
            side[i].m_slot = side[i].m_icon = side[i].m_quality = nullptr;
}

void CPlayerTrade::placeSelection(UI* frame, const UI* cell)
{
    if (!frame)
        return;
    // The frame sits 4 units outside the cell on both axes: a cell at (100, 200) puts it at (96,
    // 196). The cell's own position is used, so frame and cell must share a parent.
    if (cell)
        frame->setPosition(cell->getPositionX() - 4, cell->getPositionY() - 4);
    else
        frame->setPosition(kOutOfSight, kOutOfSight);
}

// Loads one side's layout and hangs an icon on each slot and a quality picture on each icon.
// Cell_1 to Cell_6 carry the zero-based indices 0 to 5 that the tap handlers expect. A slot
// missing from the layout leaves its cell's pointers null, and updateUI then returns at once.
void CPlayerTrade::buildTradeCells(UI* panel, const char* layout, UIEventFun fun, TradeItemCell (&cells)[kTradeCells],
                                   UI*& layoutRoot, UI*& select)
{
    layoutRoot = panel ? panel->loadChild(layout) : nullptr;
    if (!layoutRoot)
        return;
    select = layoutRoot->findUI("ItemSelect1");
    char name[16];
    for (int i = 0; i < kTradeCells; ++i) {
        std::snprintf(name, sizeof name, "Cell_%d", i + 1);
        UI* slot = layoutRoot->findUI(name);
        if (!slot)
            continue;
        slot->setEvent(TEventType(1), fun, indexValue(i));
        slot->setPlayEffect(true);
        slot->setUIEffectType(UI_EFFECT_SELECT);
        UI* icon = createCellPart(name, 64, 64, "Null.png");
        slot->addChild(icon);
        // The tap event is set on the slot, so the icon covering it must let touches through.
        icon->setIgnoreTouch(true);
        icon->setPosition(5, 5);
        icon->setAlign(2);
        UI* quality = createCellPart("ItemQualityIcon", 64, 64, "Null.png");
        quality->setIgnoreTouch(true);
        icon->addChild(quality);
        cells[i].m_slot = slot;
        cells[i].m_icon = icon;
        cells[i].m_quality = quality;
        // forgetWindow leaves the offer data alone, so this draws whatever the cell already holds.
        cells[i].updateUI();
    }
}

void CPlayerTrade::buildWindow()
{
    UI* window = UIManager::Instance()->loadUIWithIndex("TradeMainBag.ui", 1, true, 0);
    // Loading can hand back the window that is already set up. Building on it again would add a
    // second icon, quality picture and lock mark to the cells.
    if (!window || window == m_window)
        return;  // none, or built at an earlier entry
    // Must run before m_window is replaced: it releases whatever m_window points to, which would
    // otherwise be the new window.
    forgetWindow();
    m_window = window;
    // Keeps the window, and with it the element pointers gathered below, alive until forgetWindow
    // releases it.
    window->retain();
    const eng::Size screen = eng::Director::getInstance()->getWinSize();
    window->setPosition(screen.width / 2, screen.height / 2);
    preparePanelWindow(window);
    auto* back = window->find<UIScrollView>("ItemCellsBack");
    if (back)
        back->SetScrollType(4);
    m_selected = window->findUI("Selected");
    if (UI* money = window->loadChild("MoneySmallBag.ui")) {
        m_moneyUnlock = money->findUI("GameMoneyUnlock");
        m_moneyLock = money->findUI("GameMoneyLock");
    }
    if (UI* close = window->findUI("CloseButton1")) {
        close->setEvent(TEventType(0), onTradeCloseBtnDown, nullptr);
        close->setPlayEffect(true);
        close->setUIEffectType(UI_EFFECT_CLOSE);
    }
    if ((m_itemAbout = window->findUI("Button13")))
        m_itemAbout->setEvent(TEventType(0), ::onItemAboutBtnDown, nullptr);
    if ((m_putIn = window->findUI("Button12"))) {
        m_putIn->setEvent(TEventType(0), ::onInputBtnDown, nullptr);
        setCaption(m_putIn, 117);
    }
    // Without the scroll area or the cell layout the bag view gets no elements, but the trade
    // panel below is still built.
    UI* grid = back ? back->loadChild("TradeMainBagCell.ui") : nullptr;
    if (grid) {
        grid->setContentSize(eng::Size(float(back->getWidth()), 2070));
        grid->setSize(back->getWidth(), 2070);
        grid->setType(0);
        grid->setPosition(5, -2102);
        // placeSelection copies a cell's position, so the frame has to live in the grid's
        // coordinates, where it also scrolls with the cells.
        moveInto(m_selected, grid);
        // The frame lies on the selected cell: a second tap must reach the cell.
        if (m_selected)
            m_selected->setIgnoreTouch(true);
        char name[16];
        for (int i = 0; i < kBagViewCells; ++i) {
            std::snprintf(name, sizeof name, "Cell_%d", i + 1);
            UI* frame = grid->findUI(name);
            if (!frame)
                continue;
            ItemCell& cell = m_bagView[i];
            cell.setUIBack(frame);
            UI* icon = createCellPart(name, 64, 64, "Null.png");
            frame->addChild(icon);
            icon->setIgnoreTouch(true);
            icon->setPosition(4, 4);
            icon->setAlign(2);
            // Hidden at first; selfInputItem marks the cell of an offered item through setLockID.
            UI* lock = createCellPart(name, 64, 64, "NPCCover2.png");
            lock->setVisible(false);
            lock->setIgnoreTouch(true);
            lock->setPosition(6.5f, 6.5f);
            lock->setAlign(2);
            frame->addChild(lock);
            cell.setUIIcon(icon);
            cell.setUILockMark(lock);
            cell.setCell(i);
            cell.setEnable(true);
            // Cell_1 reports index 0, matching its place in m_bagView.
            frame->setEvent(TEventType(1), onCellDown, indexValue(i));
            frame->setPlayEffect(true);
            frame->setUIEffectType(UI_EFFECT_SELECT);
            UI* quality = createCellPart("ItemQualityIcon", 64, 64, "Null.png");
            quality->setIgnoreTouch(true);
            icon->addChild(quality);
            cell.setUIQuality(quality);
            cell.updateUI();
        }
    }
    UI* panel = window->loadChild("PlayerTradeUI.ui");
    // The elements of both sides then stay null, and the setters only keep the state.
    if (!panel)
        return;
    if ((m_lockTrade = panel->findUI("LockTrade")))
        m_lockTrade->setEvent(TEventType(0), ::onLockTradeBtnDown, nullptr);
    if ((m_affirmTrade = panel->findUI("AffirmTrade"))) {
        m_affirmTrade->setEvent(TEventType(0), ::onAffirmTradeBtnDown, nullptr);
        // Stays hidden until setSelfLock or setOtherLock finds both sides locked.
        m_affirmTrade->setVisible(false);
    }
    buildTradeCells(panel->findUI("PlayerTrade_Panel11"), "PlayerTradeUICell.ui", onSelfCellDown, m_selfCells,
                    m_selfLayout, m_selfSelect);
    buildTradeCells(panel->findUI("PlayerTrade_Panel12"), "PlayerTradeUICell2.ui", onOtherCellDown, m_otherCells,
                    m_otherLayout, m_otherSelect);
    m_lock1 = panel->findUI("PlayerTrade_Lock1");
    m_unlock1 = panel->findUI("PlayerTrade_UnLock1");
    m_lock2 = panel->findUI("PlayerTrade_Lock2");
    m_unlock2 = panel->findUI("PlayerTrade_UnLock2");
    // The numbers cross here: the own side uses PlayerTrade_Lock1 and PlayerTrade_UnLock1 but the
    // overlay TradeLock2, and the other side the reverse.
    m_selfOverlay = panel->findUI("TradeLock2");
    m_otherOverlay = panel->findUI("TradeLock1");
    if ((m_selfMoneyUI = panel->findUI("SelfMoney")))
        m_selfMoneyUI->setEvent(TEventType(0), ::onSelfMoneyUIDown, nullptr);
    m_otherMoneyUI = panel->findUI("OtherMoney");
    m_player1 = panel->findUI("Player1");
    m_player2 = panel->findUI("Player2");
    // The overlays lie in front of the cells, so they must ignore touches: an item on a locked
    // side can still be tapped for its tooltip.
    for (UI* overlay : {m_selfOverlay, m_otherOverlay}) {
        if (overlay) {
            UIBringToFront(overlay);
            overlay->setIgnoreTouch(true);
        }
    }
    UIBringToFront(panel);
}

void CPlayerTrade::startTrade(std::string name, int64_t id)
{
    if (!m_windowBuilt) {
        buildWindow();
        // Set even if no window could be loaded, so buildWindow is not tried again until unInit
        // clears the flag.
        m_windowBuilt = true;
    }
    setOtherPlayer(std::move(name), id);
    if (const CHero* h = game::hero())
        setSelfPlayer(h->GetName(), h->getActorID());
    // clearOffers below resets the selected indices but does not move the frames, so they are
    // parked here.
    for (UI* frame : {m_selected, m_selfSelect, m_otherSelect})
        placeSelection(frame, nullptr);
    if (m_window) {
        CMainUIOpenCloseHandle::instance()->OpenUI(m_window);
        if (const CHero* h = game::hero()) {
            setNumber(m_moneyUnlock, h->getmoney());
            setNumber(m_moneyLock, h->getmoneyBinded());
        }
        m_window->Top();
    }
    clearOffers();
    updateItemList();
}

// The window pointers are kept. The next startTrade calls buildWindow, which keeps the window if
// loading returns the same one and otherwise replaces it through forgetWindow.
void CPlayerTrade::unInit()
{
    m_windowBuilt = false;
    clearOffers();
    m_otherName.clear();
    m_otherId = 0;
}

void CPlayerTrade::clearOffers()
{
    showLockTrade(false);
    m_selectedBag = m_selectedSelf = m_selectedOther = -1;
    // The cells are emptied before the setters below, because several of those decide on the lock
    // button by asking isHaveItem.
    for (int i = 0; i < kTradeCells; ++i) {
        m_selfCells[i].reset();
        m_otherCells[i].reset();
    }
    setSelfLock(false);
    setOtherLock(false);
    setSelfAffirm(false);
    setOtherAffirm(false);
    // The money setters must come last. setOtherAffirm(false) shows the lock button without
    // looking at the offers, and setSelfMoney may still see the other side's old amount. Only the
    // refresh in setOtherMoney finds everything empty and hides the button.
    setSelfMoney(0);
    setOtherMoney(0);
}

void CPlayerTrade::updateItemList()
{
    // All cells are emptied first, so those past the end of a shorter list keep no item or lock
    // from the last trade.
    for (ItemCell& cell : m_bagView) {
        cell.setLockID(0);
        cell.setIdentifier(0, true);
    }
    ItemPage* bag = ItemBag::instance()->getBagPage();
    int next = 0;
    for (int i = 0; i < bag->getMaxCellCount() && next < kBagViewCells; ++i) {
        const ClientItem* item = bag->getCell(i)->getClientItem();
        // Bound items are skipped and next moves on only for a listed one. With bag cells 0 and 2
        // unbound and 1 bound, the view shows them at 0 and 1. A view index is therefore not a bag
        // cell number, and requests must use the item's own cell.
        if (item && !item->getServerItem().binded) {
            m_bagView[next].setCell(next);
            m_bagView[next].setEnable(true);
            m_bagView[next++].setIdentifier(item->getIdentifier(), true);
        }
    }
}

void CPlayerTrade::setOtherPlayer(std::string name, int64_t id)
{
    m_otherName = std::move(name);
    m_otherId = id;
    // Only the label gets the escaped name, so markup characters in it are not read as tags.
    // m_otherName stays as received for tradeEndText.
    if (m_player2)
        m_player2->setText(MarkupEscape(m_otherName));
}

void CPlayerTrade::setSelfPlayer(std::string name, int64_t id)
{
    m_selfName = std::move(name);
    m_selfId = id;
    if (m_player1)
        m_player1->setText(MarkupEscape(m_selfName));
}

TradeItemCell* CPlayerTrade::freeCell(TradeItemCell (&cells)[kTradeCells])
{
    // Taking an item out leaves a gap that the next item fills: with cells 0 to 2 taken and 1
    // emptied, the next item goes to 1.
    for (TradeItemCell& cell : cells)
        if (cell.m_dataId == 0)
            return &cell;
    return nullptr;
}

bool CPlayerTrade::isHaveItem() const
{
    for (int i = 0; i < kTradeCells; ++i)
        if (m_selfCells[i].m_dataId != 0 || m_otherCells[i].m_dataId != 0)
            return true;
    return m_selfMoney != 0 || m_otherMoney != 0;
}

void CPlayerTrade::showLockTrade(bool shown)
{
    // Kept beside the button so that isLockTradeShown also answers without a window.
    m_lockTradeShown = shown;
    if (m_lockTrade)
        m_lockTrade->setVisible(shown);
}

// ---- putting items in ---------------------------------------------------------------------

void CPlayerTrade::putInSelected()
{
    // The index is -1 from clearOffers until the first tap.
    if (m_selectedBag < 0 || m_selectedBag >= kBagViewCells)
        return;
    ItemCell& cell = m_bagView[m_selectedBag];
    const ClientItem* item = cell.getClientItem();
    // A nonzero lock id marks an item already on offer, so it cannot be put in a second time
    // before it is taken out.
    if (cell.getLockID() != 0 || !item)
        return;
    const int amount = item->getServerItem().amount;
    // A single item is requested at once. A stack of 5 opens the dialog with 5 as the amount, and
    // itemUseUIFunc carries on from there. An amount of 0 also takes the direct path but is
    // dropped by the count check there.
    if (amount < 2)
        onSeifInputItemToServer(item->getServerItem(), 1);
    else
        ItemUseUI::instance()->show(item, amount, itemUseUIFunc, nullptr, "", "");
}

// The first tap selects and a second on the same cell puts the item in. Tapping cell 3 twice moves
// the frame and stores 3, then finds 3 equal to m_selectedBag and calls putInSelected. The index
// is stored last because both comparisons need the old value.
void CPlayerTrade::onSelect(int index)
{
    if (index < 0 || index >= kBagViewCells)
        return;
    if (index != m_selectedBag)
        placeSelection(m_selected, m_bagView[index].getUIBack());
    if (index == m_selectedBag)
        putInSelected();
    m_selectedBag = index;
}

void CPlayerTrade::onInputBtnDown()
{
    // setSelfLock keeps this flag equal to the own lock, so the button does nothing while the own
    // side is locked.
    if (m_inputBlocked)
        return;
    putInSelected();
}

void CPlayerTrade::onItemAboutBtnDown()
{
    if (m_selectedBag >= 0 && m_selectedBag < kBagViewCells && m_bagView[m_selectedBag].getItemData())
        ItemTipsUI::instance()->setSelectedCell(&m_bagView[m_selectedBag], false);
}

// Both the direct path and the quantity dialog end here, and the dialog may answer after the
// stack, the lock or the free cells have changed, so everything is tested now. Nothing is placed
// yet; that waits for a result of 4.
void CPlayerTrade::onSeifInputItemToServer(const ServerItem& item, int count)
{
    if (!ItemCfg::instance()->isCanTrade(item.item_data_id)) {
        game::showTextTip(690);
        return;
    }
    // Asking for 5 of a stack of 3, or for none, ends here without a tip.
    if (count < 1 || item.amount < count)
        return;
    // Neither path puts an item in while the own side is locked or full.
    if (m_selfLock || !freeCell(m_selfCells))
        return;
    pk::TradeInputItem_C2S request{};
    request.cell = item.cell;
    request.itemId = item.id;
    request.count = count;
    request.Send();
}

void itemUseUIFunc(const ClientItem* item, int count, void*)
{
    // The item may have gone while the dialog was open, so ItemMgr is asked about the pointer
    // before it is dereferenced.
    if (ItemMgr::instance()->holds(item))
        CPlayerTrade::instance()->onSeifInputItemToServer(item->getServerItem(), count);
}

void CPlayerTrade::onSeifInputItemToServerResult(pk::TradeInputItemResult_S2C* msg)
{
    if (!msg)
        return;
    static constexpr int kRefusals[4] = {153, 154, 155, 156};
    // Results 0 to 3 index the refusal texts, so 2 shows text 155. Only 4 places the item, and any
    // other value is ignored, which also keeps the table index in range.
    if (msg->result >= 0 && msg->result <= 3) {
        game::showTextTip(kRefusals[msg->result]);
    } else if (msg->result == 4) {
        game::showTextTip(157);
        selfInputItem(msg->cell, msg->itemId, msg->itemDataId, msg->count);
    }
}

void CPlayerTrade::selfInputItem(int cell, int64_t id, int dataId, int count)
{
    for (ItemCell& view : m_bagView) {
        const ClientItem* item = view.getClientItem();
        // Cell and id are compared with the item's server data, since the view is packed and its
        // index says nothing about the bag cell.
        if (item && item->getServerItem().cell == cell && item->getServerItem().id == id) {
            view.setLockID(1);
            break;
        }
    }
    if (TradeItemCell* free = freeCell(m_selfCells)) {
        free->m_dbId = id;
        free->m_dataId = dataId;
        free->m_count = count;
        free->updateUI();
    }
    refreshLockTrade();
}

void CPlayerTrade::onOtherInputItem(pk::TradeInputItem_S2C* msg)
{
    // A missing message and a full side both end as null here.
    TradeItemCell* free = msg ? freeCell(m_otherCells) : nullptr;
    if (!free)
        return;
    // The offer changes, so an own lock given for the old one is withdrawn and the player has to
    // lock again.
    unlocktrade();
    free->m_dbId = msg->itemId;
    free->m_dataId = msg->itemDataId;
    free->m_count = msg->count;
    free->updateUI();
    refreshLockTrade();
}

// ---- taking items out ---------------------------------------------------------------------

void CPlayerTrade::onSelfSelect(int index)
{
    if (!isTradeCell(index))
        return;
    const TradeItemCell& cell = m_selfCells[index];
    // The first tap shows the tooltip and a second on the same cell asks to take the item out.
    // While the own side is locked each tap stays a tooltip tap. The item itself leaves the cell
    // in onSelfTakeOutItem.
    if (index != m_selectedSelf || m_inputBlocked) {
        placeSelection(m_selfSelect, cell.m_slot);
        // The frame lies over the slot: the second tap must reach the slot.
        if (m_selfSelect)
            m_selfSelect->setIgnoreTouch(true);
        ItemTipsUI::instance()->setSelectedCell(cell.m_dataId, slotRect(cell));
    } else if (cell.m_dbId != 0) {
        pk::TradeTakeOutItem_C2S request{};
        request.itemId = cell.m_dbId;
        request.Send();
    }
    // Only one side keeps a selection, so returning to the other side starts again with a first
    // tap.
    placeSelection(m_otherSelect, nullptr);
    m_selectedOther = -1;
    m_selectedSelf = index;
}

void CPlayerTrade::onOtherSelect(int index)
{
    if (!isTradeCell(index))
        return;
    // The other side's items can only be looked at: a repeated tap sends no request.
    if (index != m_selectedOther) {
        placeSelection(m_otherSelect, m_otherCells[index].m_slot);
        ItemTipsUI::instance()->setSelectedCell(m_otherCells[index].m_dataId, slotRect(m_otherCells[index]));
    }
    placeSelection(m_selfSelect, nullptr);
    m_selectedSelf = -1;
    m_selectedOther = index;
}

void CPlayerTrade::onSelfTakeOutItem(int, int64_t id, int success)
{
    if (success == 0) {
        game::showTip(std::string("take out item failed!"));
        return;
    }
    // Unlocking the bag view cell lets the item be offered again; the loop after it empties the
    // trade cell. Each search stops at its first match.
    for (ItemCell& view : m_bagView) {
        const ClientItem* item = view.getClientItem();
        if (item && item->getServerItem().id == id) {
            view.setLockID(0);
            break;
        }
    }
    for (TradeItemCell& cell : m_selfCells) {
        if (cell.m_dbId == id) {
            cell.reset();
            cell.updateUI();
            break;
        }
    }
    refreshLockTrade();
}

void CPlayerTrade::onOtherTakeOutItem(int64_t id)
{
    for (TradeItemCell& cell : m_otherCells) {
        if (cell.m_dbId == id) {
            // Only a match gets here, so an unknown id changes nothing and does not cost the
            // player the own lock.
            unlocktrade();
            cell.reset();
            cell.updateUI();
            refreshLockTrade();
            return;
        }
    }
}

// ---- money ----------------------------------------------------------------------------

void CPlayerTrade::onSelfMoneyUIDown()
{
    // The keypad gets the amount shown in m_moneyUnlock, not the one from getmoneyBinded.
    if (const CHero* h = game::hero())
        CNumberInputBox::instance()->Open(h->getmoney(), ::onMoneyInput);
}

void CPlayerTrade::onMoneyInput(int amount)
{
    const CHero* h = game::hero();
    // The hero's money may have changed while the keypad was open, so it is compared again. With
    // 500 at hand, 500 passes and 501 is dropped; 0 also passes, which asks for an empty money
    // offer.
    if (!h || amount < 0 || h->getmoney() < amount)
        return;
    pk::TradeChangeMoney_C2S request{};
    request.money = amount;
    request.Send();
}

void onMoneyInput(UI*, int amount) { CPlayerTrade::instance()->onMoneyInput(amount); }

// Going back to 0 with no items on either side hides the lock button again.
void CPlayerTrade::setSelfMoney(int amount)
{
    m_selfMoney = amount;
    setNumber(m_selfMoneyUI, amount);
    refreshLockTrade();
}

void CPlayerTrade::setOtherMoney(int amount)
{
    m_otherMoney = amount;
    setNumber(m_otherMoneyUI, amount);
    refreshLockTrade();
}

// ---- locking and affirming ---------------------------------------------------------------

void CPlayerTrade::onLockTradeBtnDown()
{
    pk::TradeLock_C2S request{};
    // The wanted state is the opposite of the last reported one. Two quick taps before the answer
    // therefore send the same request twice instead of cancelling each other.
    request.lock = m_selfLock ? 0 : 1;
    request.Send();
}

void CPlayerTrade::onAffirmTradeBtnDown()
{
    pk::TradeAffirm_C2S request{};
    request.confirm = m_selfAffirm ? 0 : 1;
    request.Send();
}

void CPlayerTrade::unlocktrade()
{
    // m_selfLock does not change here; it falls once the answer reaches onLockTrade.
    if (!m_selfLock)
        return;
    pk::TradeLock_C2S request{};
    request.lock = 0;
    request.Send();
}

void CPlayerTrade::onLockTrade(int side, int locked)
{
    // Side 0 is the own side and 1 the other player; any other value is ignored.
    if (side == 0)
        setSelfLock(locked != 0);
    else if (side == 1)
        setOtherLock(locked != 0);
}

void CPlayerTrade::onAffrimTrade(int side, int affirmed)
{
    if (side == 0)
        setSelfAffirm(affirmed != 0);
    else if (side == 1)
        setOtherAffirm(affirmed != 0);
}

void CPlayerTrade::setSelfLock(bool locked)
{
    m_selfLock = locked;
    m_inputBlocked = locked;
    setVisible(m_lock1, locked);
    setVisible(m_unlock1, !locked);
    setVisible(m_selfOverlay, locked);
    setCaption(m_lockTrade, locked ? 140 : 139);
    // Both lock setters work this out anew, so it does not matter whose lock is reported first,
    // and either side unlocking hides the affirm button.
    m_affirmTradeShown = m_selfLock && m_otherLock;
    if (m_affirmTrade)
        m_affirmTrade->setVisible(m_affirmTradeShown);
}

void CPlayerTrade::setOtherLock(bool locked)
{
    m_otherLock = locked;
    setVisible(m_lock2, locked);
    setVisible(m_unlock2, !locked);
    setVisible(m_otherOverlay, locked);
    m_affirmTradeShown = m_selfLock && m_otherLock;
    if (m_affirmTrade)
        m_affirmTrade->setVisible(m_affirmTradeShown);
}

void CPlayerTrade::setSelfAffirm(bool affirmed)
{
    m_selfAffirm = affirmed;
    setAffirmText(m_selfOverlay, affirmed);
    setCaption(m_affirmTrade, affirmed ? 142 : 141);
    // Affirming hides the lock button; withdrawing it brings the button back only if something is
    // still offered.
    if (affirmed)
        showLockTrade(false);
    else
        refreshLockTrade();
}

void CPlayerTrade::setOtherAffirm(bool affirmed)
{
    m_otherAffirm = affirmed;
    setAffirmText(m_otherOverlay, affirmed);
    showLockTrade(!affirmed);
}

// ---- ending -------------------------------------------------------------------------------

std::string tradeEndText(int reason, int code, const std::string& otherName)
{
    struct Message {
        int text;
        bool named;
    };
    // Indexed by the end code: code 1 gives text 147 without a name, code 7 gives text 145 with
    // one.
    static constexpr Message kMessages[8] = {{146, true}, {147, false}, {148, true}, {149, true},
                                             {150, true}, {151, true},  {152, true}, {145, true}};
    if (code < 0 || code > 7)
        return {};
    CText* texts = CText::Instance();
    const std::string text = texts->GetText(kMessages[code].text);
    // Returned as it is, without formatting, so a percent sign in such a text has no special
    // meaning.
    if (!kMessages[code].named)
        return text;
    // Reason 1 with code 2 puts the other player's name into text 148; a reason other than 0 or 1
    // leaves the name empty.
    const std::string name = reason == 0 ? texts->GetText(138) : reason == 1 ? otherName : std::string();
    return checkedFormat(text.c_str(), name);
}

void CPlayerTrade::cancelTrade(int value)
{
    pk::CancelTrade_C2S request{};
    // The reason travels as 8 bits, so values should stay between -128 and 127. The close button
    // passes 0.
    request.reason = static_cast<int8_t>(value);
    request.Send();
}

void CPlayerTrade::endTrade(int reason, int code)
{
    const std::string text = tradeEndText(reason, code, m_otherName);
    if (!text.empty())
        game::showTip(text);
    // Money, locks, affirmations and selected indices keep their last values here; clearOffers
    // resets them when the next trade starts or unInit runs.
    for (int i = 0; i < kTradeCells; ++i) {
        m_selfCells[i].reset();
        m_otherCells[i].reset();
    }
    for (ItemCell& cell : m_bagView) {
        cell.setIdentifier(0, true);
        cell.setLockID(0);
    }
    // The tooltip and both dialogs belong to the ended trade: left open, a dialog could still call
    // back and send a request for it.
    ItemTipsUI::instance()->setSelectedCell(nullptr, false);
    CNumberInputBox::instance()->Close();
    ItemUseUI::instance()->Close();
    if (m_window)
        CMainUIOpenCloseHandle::instance()->CloseUI(m_window);
}

// ---- touch callbacks ------------------------------------------------------------------------

namespace {
// Reverses indexValue.
int indexOf(void* value) { return static_cast<int>(reinterpret_cast<intptr_t>(value)); }
}  // namespace

void onCellDown(UI*, void* index) { CPlayerTrade::instance()->onSelect(indexOf(index)); }
void onSelfCellDown(UI*, void* index) { CPlayerTrade::instance()->onSelfSelect(indexOf(index)); }
void onOtherCellDown(UI*, void* index) { CPlayerTrade::instance()->onOtherSelect(indexOf(index)); }
void onInputBtnDown(UI*, void*) { CPlayerTrade::instance()->onInputBtnDown(); }
void onItemAboutBtnDown(UI*, void*) { CPlayerTrade::instance()->onItemAboutBtnDown(); }
void onSelfMoneyUIDown(UI*, void*) { CPlayerTrade::instance()->onSelfMoneyUIDown(); }
void onLockTradeBtnDown(UI*, void*) { CPlayerTrade::instance()->onLockTradeBtnDown(); }
void onAffirmTradeBtnDown(UI*, void*) { CPlayerTrade::instance()->onAffirmTradeBtnDown(); }
void onTradeCloseBtnDown(UI*, void*) { CPlayerTrade::instance()->cancelTrade(0); }

// ---- message handlers ---------------------------------------------------------------------

namespace {

// Constructing this static object registers the step. The lambda fetches the instance only when
// the step runs, so nothing depends on the order in which static objects are built.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CPlayerTrade::unInit", [] { CPlayerTrade::instance()->unInit(); }),
};

}  // namespace
