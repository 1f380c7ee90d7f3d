/*
 * Shows a second view of the bag page beside one of five host screens and turns clicks into sell,
 * move, tooltip and sort actions. init builds the cells and the window, showSamllBag_State selects
 * the host, and updateBagItemInfo copies the bag page cell by cell. m_state then decides what a
 * repeated click, the detail button, the description line and the currency panel do. Sales and
 * moves to storage go out as requests, and the cells change only when the bag page is copied
 * again. After release, init has to run before the next use.
 */
#include "gameui/bag/SmallBag.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIMarkup.h"
#include "UI/UIParts.h"
#include "UI/UIScrollView.h"
#include "UI/UIText.h"
#include "app/CoreSteps.h"
#include "common/tables/CText.h"
#include "common/tables/ColorCfg.h"
#include "common/tables/GlobalSetup.h"
#include "common/util/Singleton.h"
#include "engine/Director.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/item/ClientItem.h"
#include "game/item/ItemCfg.h"
#include "game/item/ItemMgr.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/shop/CNpcHonorAndCreditStore.h"
#include "gameui/shop/CNpcItemStore.h"
#include "gameui/shop/NpcStore.h"
#include "gameui/shop/TokenStore.h"
#include "protocol/pk_player_items.h"

namespace {
void writeCounts(UI* label, ItemPage* page)
{
    if (!label || !page)
        return;
    char text[32];
    // Two ints of at most 11 characters each, the slash and the terminator need 24 bytes, so 32
    // are enough.
    std::snprintf(text, sizeof text, "%d/%d", page->getBagSurplusCells(), page->getBagEnableCells());
    label->setText(text, 24, 17);
}

void writeNumber(UI* label, int value)
{
    if (!label)
        return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    label->setText(text, 24, 20);
}

// Both sale paths end here: the direct one in sellSelected and the confirmed one in
// MSGBoxOnSellItem. The item must not be null. The description line is emptied at once, without
// waiting for an answer.
void sendSell(const ClientItem* item)
{
    pk::RequestSellItem request;
    // The request names the item by its server id, not by the local identifier that the cells and
    // the message box use.
    request.itemId = item->getServerItem().id;
    request.Send();
    if (UI* line = SmallBag::instance()->shortInfoLabel())
        line->setText("");
}
}  // namespace

// Only the name goes through MarkupEscape, so characters in it are not read as markup; the
// description is appended as the table holds it. Four spaces separate the parts.
std::string itemShortInfo(const ItemData& data)
{
    char level[16];
    std::snprintf(level, sizeof level, "%d", data.level);
    return MarkupEscape(data.name) + "    " + CText::Instance()->GetText(14) + level + "    " +
           getItemTypeName(data.itemType) + "    " + data.desc;
}

SmallBag* SmallBag::instance() { return &Singleton<SmallBag>::instance(); }

int SmallBag::init()
{
    // Cells of the right number are kept on a repeated call, since loadUI returns early for a
    // window it has already built and would not build their parts again.
    if (m_cells.size() != kCellCount)
        m_cells.assign(kCellCount, ItemCell());
    m_shown = false;
    loadUI();
    return 1;
}

// Gives back the reference that loadUI took with retain. The two panels are children of that
// window and hold no reference of their own here, so their pointers are just cleared. The
// destructor and the Leaving step both call this; with m_window null a second call releases
// nothing.
void SmallBag::release()
{
    m_cells.clear();
    if (m_window)
        m_window->release();
    m_window = m_tokenPanel = m_moneyPanel = nullptr;
    m_selectedIndex = -1;
    m_shown = false;
}

void SmallBag::loadUI()
{
    UI* window = UIManager::Instance()->loadUI("TradeMainBag.ui", true, 0);
    if (!window || window == m_window)
        return;  // none, or built at an earlier entry
    // A different window has been loaded: the reference to the old one is dropped, and the cells
    // are blanked below so that they keep nothing from its frames.
    if (m_window)
        m_window->release();
    m_window = window;
    // Balanced by the release call in release(), or by the one above when another window takes
    // over.
    window->retain();
    for (ItemCell& cell : m_cells)
        cell = ItemCell();
    // The storage window is moved in only if it is loaded by now; it is looked up here, not
    // loaded.
    if (UI* storage = UIManager::Instance()->findUI("StorageUI.ui"))
        moveInto(storage, window);
    for (const char* name : {"TokenSmallBag.ui", "MoneySmallBag.ui"}) {
        UI* panel = UIManager::Instance()->loadUI(name, false, 0);
        if (!panel)
            continue;
        moveInto(panel, window);
        panel->setPosition(0, 0);
        (name[0] == 'T' ? m_tokenPanel : m_moneyPanel) = panel;
    }
    const eng::Size screen = eng::Director::getInstance()->getWinSize();
    window->setPosition(screen.width / 2, screen.height / 2);
    preparePanelWindow(window, {.exclusive = true});
    // The steps from here on are chained: a layout lacking any of the three buttons returns early
    // and never reaches loadBagPageItemCells, which comes last.
    UI* close = window->findUI("CloseButton1");
    if (!close)
        return;
    close->setEvent(TEventType(0), OnBtnCloseSmallBag, nullptr);
    close->setPlayEffect(true);
    close->setUIEffectType(UI_EFFECT_CLOSE);
    UI* detail = window->findUI("Button13");
    if (!detail)
        return;
    detail->setEvent(TEventType(0), OnBtnPlayerSmallBagDetail, nullptr);
    UI* order = window->findUI("Button14");
    if (!order)
        return;
    order->setEvent(TEventType(0), OnBtnPlayerSmallBagOrder, nullptr);
    // The window starts closed; showSamllBag_State opens it.
    CMainUIOpenCloseHandle::instance()->CloseUI(window);
    loadBagPageItemCells();
}

// Puts the cell grid into the scroll view, ties each frame to its ItemCell, then adds the
// description text and the selection mark. It uses m_window and m_cells, so both must be set up
// before.
void SmallBag::loadBagPageItemCells()
{
    auto* back = m_window ? m_window->find<UIScrollView>("ItemCellsBack") : nullptr;
    if (!back)
        return;
    back->setEvent(TEventType(0), onItemCellsBackDown, nullptr);
    back->SetScrollType(4);
    back->setUserData(m_window);
    UI* grid = UIManager::Instance()->loadUI("TradeMainBagCell.ui", false, 0);
    if (!grid)
        return;
    moveInto(grid, back);
    grid->setContentSize(eng::Size(float(back->getWidth()), 2430));
    grid->setSize(back->getWidth(), 2430);
    grid->setType(0);
    // The offset follows the height of the view: a view 400 high puts the grid at -2040, which
    // leaves 10 between 400 and the far edge of the 2430 high grid.
    grid->setPosition(8, float(back->getHeight()) - 2440);
    char name[16];
    // Frame names count from 1 and cells from 0, so Cell_1 belongs to index 0 and Cell_108 to 107.
    // A missing frame ends the whole method, so the description text and the mark below are not
    // set up either.
    for (int n = 1; n <= kCellCount; ++n) {
        std::snprintf(name, sizeof name, "Cell_%d", n);
        UI* frame = grid->findUI(name);
        if (!frame)
            return;
        // The index itself is stored in the pointer, not an address. Cell 0 therefore carries a
        // null pointer, which is a valid value here; onPlayerSmallBagItemCellClick casts it back.
        frame->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(n - 1)));
        frame->setEvent(TEventType(1), onPlayerSmallBagItemCellClick, nullptr);
        ItemCell* cell = getCell(n - 1);
        buildCellParts(frame, name, cell);
        if (cell)
            cell->setCell(n - 1);
    }
    if (auto* info = m_window->find<UIScrollView>("ItemInfo1")) {
        info->SetScrollType(2);
        if (UIText* text = UIText::initUITextWithString(
                "", 18, eng::Size(float(info->getWidth()), float(info->getHeight())), 18, true)) {
            // shortInfoLabel finds the text by this name, so the two must stay the same.
            text->setName("ItemShortInfoBack_Text");
            text->setPosition(10, 0);
            info->addChild(text);
        }
    }
    // Inside the grid the mark scrolls along with the cells, and smallShowSelUI looks for it
    // there. It ignores touches so that it does not take the click meant for the cell below it.
    if (UI* selected = m_window->findUI("Selected")) {
        moveInto(selected, grid);
        selected->setSize(80, 80);
        selected->setIgnoreTouch(true);
        selected->setVisible(false);
    }
}

void SmallBag::showSamllBag_State(int state)
{
    // The bounds also keep the index into kTitles valid further down.
    if (state < 0 || state > 4)
        return;
    // Both fields must be set before the calls below: updateBagItemInfo returns while m_shown is
    // false, and updateItemShortInfoUI chooses its label by m_state.
    m_shown = true;
    m_state = state;
    // Finding this button also shows that m_window exists, so the lines after the test use it
    // unchecked.
    UI* sell = uiparts::part(m_window, "Button12");
    if (!sell)
        return;
    // The line is hidden first and filled again only after the copy, because the selected cell may
    // hold another item by then.
    updateItemShortInfoUI(nullptr);
    updateBagItemInfo();
    if (ItemCell* selected = getSelectedCell())
        updateItemShortInfoUI(selected);
    ItemPage* bag = ItemBag::instance()->getBagPage();
    if (!bag)
        return;
    if (auto* back = m_window->find<UIScrollView>("ItemCellsBack"))
        back->resetStartPos();
    const bool storage = state == 0;
    bag->show(storage);
    // Each shop window that exists is set visible or hidden by its own state, so one shop can
    // follow another without a close in between.
    if (UI* shop = NpcStore::instance()->getWindow())
        shop->setVisible(state == 1);
    if (UI* tokens = TokenStore::instance()->getWindow())
        tokens->setVisible(state == 2);
    if (UI* items = CNpcItemStore::instance()->getWindow())
        items->setVisible(state == 3);
    if (UI* points = CNpcHonorAndCreditStore::instance()->getWindow())
        points->setVisible(state == 4);
    sell->setVisible(!storage);
    if (!storage) {
        sell->setText(CText::Instance()->GetText(118));
        sell->setEvent(TEventType(1), OnBtnHandleEvents, nullptr);
    }
    if (UI* num = m_window->findUI("Num2")) {
        num->setVisible(storage);
        if (storage)
            writeCounts(num, bag);
    }
    if (UI* info = m_window->findUI("ItemInfo1"))
        info->setVisible(!storage);
    if (!storage) {
        if (UI* detail = m_window->findUI("Button13")) {
            detail->setVisible(true);
            detail->setEvent(TEventType(0), OnBtnPlayerSmallBagDetail, nullptr);
        }
    }
    // Indexed by state: 0 takes text 1176, while states 3 and 4 share 1174.
    static constexpr int kTitles[5] = {1176, 1173, 1175, 1174, 1174};
    if (storage) {
        ItemPage* store = ItemBag::instance()->getStoragePage();
        if (!store)
            return;
        // In the storage state the item selected on the storage page replaces the description
        // written above for the bag's own cell.
        if (ItemCell* cell = store->getSelectedCell())
            updateItemShortInfoUI(cell);
    }
    if (UI* title = m_window->findUI("TittleP1"))
        title->setText(CText::Instance()->GetText(kTitles[state]), 20, 17);
    // Comes before the currency update, since updateTokenUI and updateMoneyUI both return while
    // the window is not visible.
    CMainUIOpenCloseHandle::instance()->OpenUI(m_window);
    if (state == 2)
        updateTokenUI();
    else
        updateMoneyUI();
    m_window->Top();
}

// Hides the window and the tooltip, then tidies up after the host; only storage and the NPC shop
// have such steps here. m_state keeps its last value, so isShown and not getState tells whether
// the bag is open.
void SmallBag::closeSmallBag()
{
    if (m_window)
        CMainUIOpenCloseHandle::instance()->CloseUI(m_window);
    ItemTipsUI::instance()->setSelectedCell(nullptr, false);
    m_shown = false;
    if (m_state == 0) {
        ItemBag::instance()->getStoragePage()->show(false);
        ItemBag::instance()->getStoragePage()->closePasswordWindows();
    } else if (m_state == 1) {
        NpcStore* shop = NpcStore::instance();
        if (UI* window = shop->getWindow())
            window->setVisible(false);
        shop->CloseSelected();
        shop->hideNumberDialog();
        // A shop that was entered from the bag leads back to the bag page.
        if (shop->isOpenedFromBag())
            ItemBag::instance()->getBagPage()->show(true);
    }
}

void SmallBag::updateBagItemInfo()
{
    if (!m_shown)
        return;
    ItemPage* bag = ItemBag::instance()->getBagPage();
    writeCounts(uiparts::part(m_window, "Num2"), bag);
    if (ItemPage* storage = ItemBag::instance()->getStoragePage())
        writeCounts(storage->getWindow() ? storage->getWindow()->findUI("Num1") : nullptr, storage);
    // Each cell is emptied and gets its enabled flag before the item is placed, because
    // setSmallClientItem refuses a disabled cell. The item goes to the cell its server record
    // names, not to i. The two must agree: an item placed at a higher index would be emptied again
    // when the loop gets there.
    for (int i = 0; i < static_cast<int>(m_cells.size()); ++i) {
        ItemCell& cell = m_cells[i];
        ItemCell* source = bag->getCell(i);
        cell.setIdentifier(0, true);
        cell.setEnable(source && source->getEnable());
        if (source)
            setSmallClientItem(source->getClientItem());
    }
}

int SmallBag::setSmallClientItem(ClientItem* item)
{
    if (!item)
        return 0;
    ItemCell* cell = getCell(item->getServerItem().cell);
    if (!cell || !cell->getEnable())
        return 0;
    cell->setIdentifier(item->getIdentifier(), true);
    return 1;
}

// Null drops the selection. A click on another cell selects it, and a further click on the same
// cell sends its item to storage when the storage is the host.
void SmallBag::SmallonSelectedChange(ItemCell* cell)
{
    if (!cell) {
        clearSelection();
        smallShowSelUI(nullptr);
        ItemTipsUI::instance()->setSelectedCell(nullptr, false);
        return;
    }
    if (!holds(cell))
        return;
    if (cell != getSelectedCell()) {
        // Only a cell with an item carries the mark.
        select(cell, cell->getClientItem() != nullptr);
        // Hidden first, so that an empty cell does not leave the previous item's description
        // standing.
        updateItemShortInfoUI(nullptr);
        if (cell->getClientItem())
            updateItemShortInfoUI(cell);
        smallShowSelUI(cell);
        return;
    }
    // A repeated click moves the item only if the tooltip is not showing that same item, the cell
    // is filled and the host is the storage.
    if (ItemTipsUI::instance()->getSelectedItemIdentifier() == cell->getIdentifier() || !cell->getClientItem() ||
        m_state != 0)
        return;
    ItemPage* storage = ItemBag::instance()->getStoragePage();
    // With no free storage cell the player gets a message and no request is sent.
    if (storage->getBagSurplusCells() < 1) {
        MessageBoxUI::UIMessageBox(CText::Instance()->GetText(36), CText::Instance()->GetText(87), 1);
        return;
    }
    pk::RequestMoveBagItemToStorage request;
    // The request names the cell, not the item. The cell is not emptied here; it changes with the
    // next copy of the bag page.
    request.cell = cell->getCell();
    request.Send();
    updateItemShortInfoUI(nullptr);
}

// Moves the mark to the given cell and then closes the selections of the storage page and of three
// stores, so that their marks do not compete with this one. Without a mark in the grid it returns
// before touching them.
void SmallBag::smallShowSelUI(ItemCell* cell)
{
    UI* back = uiparts::part(m_window, "ItemCellsBack");
    UI* grid = uiparts::part(back, "TradeMainBagCell.ui");
    UI* selected = uiparts::part(grid, "Selected");
    if (!selected)
        return;
    showCellSelection(selected, cell);
    ItemBag::instance()->getStoragePage()->CloseStorageSelected();
    NpcStore::instance()->CloseSelected();
    TokenStore::instance()->CloseSelected();
    CNpcItemStore::instance()->CloseSelected();
}

// The selection is cleared first, so it goes even when there is no mark to hide.
void SmallBag::CloseSmallBagSelected()
{
    clearSelection();
    UI* back = uiparts::part(m_window, "ItemCellsBack");
    UI* grid = uiparts::part(back, "TradeMainBagCell.ui");
    if (UI* selected = uiparts::part(grid, "Selected"))
        selected->setVisible(false);
}

UI* SmallBag::shortInfoLabel() const
{
    UI* area = uiparts::part(m_window, "ItemInfo1");
    return uiparts::part(area, "ItemShortInfoBack_Text");
}

// Chooses the label by host: the storage page's own line in state 0, otherwise the one in this
// window. Null hides the line, while a cell without table data shows an empty one.
void SmallBag::updateItemShortInfoUI(ItemCell* cell)
{
    UI* line = nullptr;
    if (m_state == 0) {
        UI* storage = ItemBag::instance()->getStoragePage()->getWindow();
        UI* area = uiparts::part(storage, "8ItemInfo2");
        line = uiparts::part(area, "ItemShortInfoBack_Text");
    } else {
        line = shortInfoLabel();
    }
    if (!line)
        return;
    if (!cell) {
        line->setVisible(false);
        return;
    }
    const ItemData* data = cell->getItemData();
    line->setText(data ? itemShortInfo(*data) : std::string());
    line->setVisible(true);
}

// The money and token panels sit at the same position, so showing one means hiding the other.
// Bound money goes to the lock label and the rest to the unlock label.
void SmallBag::updateMoneyUI()
{
    const CHero* h = game::hero();
    if (!m_window || !m_window->isVisible() || !h)
        return;
    if (m_moneyPanel)
        m_moneyPanel->setVisible(true);
    if (m_tokenPanel)
        m_tokenPanel->setVisible(false);
    if (m_moneyPanel) {
        writeNumber(m_moneyPanel->findUI("GameMoneyUnlock"), h->getmoney());
        writeNumber(m_moneyPanel->findUI("GameMoneyLock"), h->getmoneyBinded());
    }
}

void SmallBag::updateTokenUI()
{
    if (!m_window || !m_window->isVisible())
        return;
    if (m_moneyPanel)
        m_moneyPanel->setVisible(false);
    if (!m_tokenPanel)
        return;
    m_tokenPanel->setVisible(true);
    const GlobalSetup* setup = GlobalSetup::instance();
    ItemPage* bag = ItemBag::instance()->getBagPage();
    // Tokens are items in the bag, counted by the ids in GlobalSetup, so these numbers are as
    // current as the last call of this method.
    writeNumber(m_tokenPanel->findUI("Token_Sky"), bag->getItemCount(setup->Token_Sky_id));
    writeNumber(m_tokenPanel->findUI("Token_Land"), bag->getItemCount(setup->Token_Land_id));
    writeNumber(m_tokenPanel->findUI("Token_Man"), bag->getItemCount(setup->Token_Man_id));
}

// Works on the selected cell and does nothing for an empty one or an item without table data,
// since the quality decides whether to ask.
void SmallBag::sellSelected()
{
    ItemCell* cell = getSelectedCell();
    const ClientItem* item = cell ? cell->getClientItem() : nullptr;
    const ItemData* data = item ? item->getItemData() : nullptr;
    if (!data)
        return;
    if (data->quality <= 1) {
        sendSell(item);
        return;
    }
    const std::string text = CText::Instance()->GetText(160) + "\n" +
                             itemColourTag(ColorCfg::instance()->getQualityColorCfgData(data->quality), data->name);
    // The identifier travels as the pointer's value, so there is nothing to free and no item
    // pointer is held while the box is open.
    MessageBoxUI::UIMessageBox(CText::Instance()->GetText(36), text, 3, MSGBoxOnSellItem,
                               reinterpret_cast<void*>(static_cast<intptr_t>(item->getIdentifier())), nullptr);
}

void MSGBoxOnSellItem(enMSG result, void* identifier, void*)
{
    if (result != 1)
        return;
    // The item is named by its identifier: one gone by the answer is not sold.
    const ClientItem* item =
        ItemMgr::instance()->findClientItem(static_cast<int>(reinterpret_cast<intptr_t>(identifier)));
    if (!item)
        return;
    // Tested after the answer, by table id; an item that cannot be sold gives a tip instead of a
    // request.
    if (!ItemCfg::instance()->isCanSell(item->getServerItem().item_data_id)) {
        game::showTextTip(694);
        return;
    }
    sendSell(item);
}

// The bag's own selected item comes first. Only when that cell is empty or nothing is selected is
// the host of the current state asked for its item.
void SmallBag::showDetail()
{
    ItemCell* cell = getSelectedCell();
    if (cell && cell->getClientItem()) {
        ItemTipsUI::instance()->setSelectedCell(cell, false);
        return;
    }
    if (m_state == 0) {
        if (ItemCell* stored = ItemBag::instance()->getStoragePage()->getSelectedCell())
            ItemTipsUI::instance()->setSelectedCell(stored, false);
    } else if (m_state == 1) {
        NpcStore::instance()->showItemTips();
    } else if (m_state == 2) {
        TokenStore::instance()->showItemTips();
    } else if (m_state == 3) {
        CNpcItemStore::instance()->showItemTips();
    } else if (m_state == 4) {
        CNpcHonorAndCreditStore::instance()->showItemTips();
    }
}

// Selections are dropped before sorting, because sorting moves items and a marked cell could then
// hold a different one. The storage loses its selection in every state but is sorted only when it
// is the host.
void SmallBag::order()
{
    updateItemShortInfoUI(nullptr);
    CloseSmallBagSelected();
    ItemBag::instance()->getStoragePage()->CloseStorageSelected();
    ItemBag::instance()->getBagPage()->orderAllCell();
    if (m_state == 0)
        ItemBag::instance()->getStoragePage()->orderAllCell();
}

void OnBtnCloseSmallBag(UI* ui, void*)
{
    if (ui && ui->getParent())
        SmallBag::instance()->closeSmallBag();
}

void OnBtnHandleEvents(UI*, void*) { SmallBag::instance()->sellSelected(); }
void OnBtnPlayerSmallBagDetail(UI*, void*) { SmallBag::instance()->showDetail(); }
void OnBtnPlayerSmallBagOrder(UI*, void*) { SmallBag::instance()->order(); }

void onPlayerSmallBagItemCellClick(UI* ui, void*)
{
    if (!ui)
        return;
    // Reads back the index stored by loadBagPageItemCells; 0 to 107 fits well within 16 bits.
    const int index = static_cast<uint16_t>(reinterpret_cast<intptr_t>(ui->getUserData()));
    SmallBag* bag = SmallBag::instance();
    if (ItemCell* cell = bag->getCell(index)) {
        // The cell's number is set again because SmallonSelectedChange sends it in the move
        // request.
        cell->setCell(index);
        bag->SmallonSelectedChange(cell);
    }
}

namespace {

// Registered during static initialization, but the lambda asks for the singleton only when the
// Leaving phase runs.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "SmallBag::release", [] { SmallBag::instance()->release(); }),
};

}  // namespace
