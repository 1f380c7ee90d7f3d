// The consignment sale's sell window: the bag's unbound items in 108 cells,
// the form of a new listing (item, count, price, duration, currency) with
// its fee, and the listing request.
#include <cstdio>

#include "UI/CNumberInputBox.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIParts.h"
#include "UI/UIScrollView.h"
#include "UI/UITree.h"
#include "app/Variant.h"
#include "common/tables/CText.h"
#include "common/tables/CodeText.h"
#include "common/tables/base.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/item/ClientItem.h"
#include "game/item/ItemCfg.h"
#include "game/item/ItemMgr.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemPage.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/bag/ItemUseUI.h"
#include "gameui/consale/CConSalesBank.h"
#include "gameui/mall/ShopUI.h"
#include "protocol/pk_player_shops.h"

using uiparts::part;

namespace {
constexpr int kGoldPriceLimit = 9999;

// Without a hero the two amounts keep their former text.
void writeMoney(UI* window)
{
    if (CHero* h = game::hero()) {
        if (UI* money = part(window, "GameMoneyUnlock"))
            money->setText(std::to_string(h->getmoney()));
        if (UI* bound = part(window, "GameMoneyLock"))
            bound->setText(std::to_string(h->getmoneyBinded()));
    }
}

// buildSellWindow moves Selected out of the window into the cell grid, so it has to be looked up
// along that path.
UI* selectedFrame(UI* sellWindow)
{
    return part(part(part(sellWindow, "ItemCellsBack"), "TradeMainBagCell.ui"), "Selected");
}

void onQuantityChosen(const ClientItem* item, int count, void*) { CConSalesBank::instance()->setSellItem(item, count); }
void onPriceTyped(UI*, int number) { CConSalesBank::instance()->setSellPrice(number); }
}  // namespace

// Builds the window once and leaves it without items: the duration list, the item icon, the button
// events and then the bag cells. If the window is missing nothing else is made; if the cell grid
// is missing the form still works but the cells have no frames.
void CConSalesBank::buildSellWindow()
{
    UI* window = loadPanelWindow("AHSellUI.ui");
    m_sellWindow = window;
    if (!window)
        return;

    m_durationTree = UITree::node();
    for (int d = 0; d < 3; ++d) {
        UITreeItem* item = m_durationTree->addItemByImageFullPath("ListPanel.png", 150, 68);
        item->setText(text(185 + d));
        // The duration code 0 to 2 travels in the event's pointer argument, and
        // onConSalesDurationItem turns it back into a number. Texts 185 to 187 are the matching
        // labels, which chooseDuration relies on too.
        item->setEvent(TE_CLICK, onConSalesDurationItem, reinterpret_cast<void*>(intptr_t(d)));
    }
    m_durationTree->setSelectUI("UI/Res/Ah_TimeButtonChoose.png");
    m_durationTree->updateChild();
    m_durationTree->setVisible(false);
    // The offset uses the list's own height, so it must come after the rows have been added.
    m_durationTree->setPosition(-240.f, float(-m_durationTree->getHeight() - 58));
    window->addChild(m_durationTree);

    uiparts::setText(part(window, "Ah_SellInputGrid3"), text(185), 24);
    if (UI* frame = part(window, "FrameBase1")) {
        m_sellIcon = shopui::picture("SellIcon", 64, 64, "");
        m_sellIcon->setImage("Null.png", false);
        m_sellIcon->setPosition(4, 4);
        m_sellIcon->setAlign(2);
        m_sellIcon->setVisible(false);
        frame->addChild(m_sellIcon);
    }

    uiparts::bind(part(window, "Ah_SellInputGrid1"), TE_TOUCH_DOWN, onConSalesPriceInput);
    uiparts::bind(part(window, "AH_DownButton1"), TE_CLICK, onConSalesDurationButton);
    // The last argument is the currency passed to chooseCurrency: 0 for money, 1 for gold.
    uiparts::bind(part(window, "chooseMoney"), TE_CLICK, onConSalesCurrency, 0);
    uiparts::bind(part(window, "chooseGold"), TE_CLICK, onConSalesCurrency, 1);
    uiparts::bind(part(window, "Button12"), TE_TOUCH_DOWN, onConSalesSelfSell);
    uiparts::bind(part(window, "Button13"), TE_TOUCH_DOWN, onConSalesSellTips);
    uiparts::bind(part(window, "Button11"), TE_TOUCH_DOWN, onConSalesSellItem);
    uiparts::bind(part(window, "Button15"), TE_CLICK, onConSalesSellReset);
    if (UI* close = part(window, "CloseButton1")) {
        close->setEvent(TE_CLICK, onConSalesSellClose, nullptr);
        close->setPlayEffect(true);
        close->setUIEffectType(UI_EFFECT_CLOSE);
    }

    UI* back = part(window, "ItemCellsBack");
    UI* grid = back ? back->loadChild("TradeMainBagCell.ui") : nullptr;
    if (!grid)
        return;
    grid->setContentSize(eng::Size(float(back->getWidth()), 2070));
    grid->setSize(back->getWidth(), 2070);
    grid->setType(0);
    grid->setPosition(10, -2102);
    UI* selected = part(window, "Selected");
    // As a child of the grid the frame shares the cells' coordinates, so onSelfCellSelect can
    // place it straight from a cell's position. It ignores touches so that clicks reach the cell
    // beneath.
    moveInto(selected, grid);
    if (selected)
        selected->setIgnoreTouch(true);
    for (int i = 0; i < kSellCells; ++i) {
        // Element names count from 1 and indices from 0: cell 0 is Cell_1, cell 107 is Cell_108.
        char name[16];
        std::snprintf(name, sizeof name, "Cell_%d", i + 1);
        UI* frame = grid->findUI(name);
        if (!frame)
            continue;
        ItemCell& cell = m_bagCells[i];
        cell.setUIBack(frame);
        UI* icon = createCellPart(name, 64, 64, "Null.png");
        icon->setPosition(4, 4);
        icon->setAlign(2);
        icon->setIgnoreTouch(true);
        frame->addChild(icon);
        UI* cover = createCellPart(name, 64, 64, "NPCCover2.png");
        cover->setPosition(6.5f, 6.5f);
        cover->setAlign(2);
        cover->setIgnoreTouch(true);
        cover->setVisible(false);
        frame->addChild(cover);
        UI* quality = createCellPart("ItemQualityIcon", 64, 64, "Null.png");
        quality->setIgnoreTouch(true);
        // The quality picture hangs on the icon, while the lock cover is added to the frame after
        // the icon.
        icon->addChild(quality);
        cell.setUIIcon(icon);
        cell.setUILockMark(cover);
        cell.setUIQuality(quality);
        cell.setCell(i);
        cell.setEnable(true);
        frame->setPlayEffect(true);
        frame->setUIEffectType(UI_EFFECT_SELECT);
        // The index goes through the pointer argument and comes back in onConSalesSellCell.
        frame->setEvent(TE_CLICK, onConSalesSellCell, reinterpret_cast<void*>(intptr_t(i)));
        cell.updateUI();
    }
}

// Each opening starts with an empty form and a freshly read bag, because updateSelfBag resets
// both.
void CConSalesBank::openSellUI()
{
    uiparts::openPanel(m_sellWindow);
    if (auto* back = uiparts::find<UIScrollView>(m_sellWindow, "ItemCellsBack"))
        back->resetStartPos();
    updateSelfBag();
}

// The quantity box and the keypad are closed as well, since their callbacks write into this
// window's form.
void CConSalesBank::closeSellUI()
{
    ItemUseUI::instance()->Close();
    CNumberInputBox::instance()->Close();
    uiparts::closePanel(m_sellWindow);
}

// Brings the window in line with the bag: money, selection, form and cells. It runs on opening and
// after a successful listing, and discards whatever was entered in the form.
void CConSalesBank::updateSelfBag()
{
    writeMoney(m_sellWindow);
    // The frame is moved away to 1000, 1000 instead of being hidden.
    if (UI* selected = selectedFrame(m_sellWindow))
        selected->setPosition(1000, 1000);
    // The selection is an index into m_bagCells, and the refill below may put another item at that
    // index, so it is dropped first.
    m_selectedCell = -1;
    resetSellData();
    // All cells are emptied first, because the refill may need fewer cells than the last one did.
    for (ItemCell& cell : m_bagCells)
        cell.setIdentifier(0, true);
    ItemPage* bag = ItemBag::instance()->getBagPage();
    if (!bag)
        return;
    // Unbound items are packed without gaps. With bag cells 0 and 2 unbound and 1 bound, the items
    // land in sell cells 0 and 1, so a sell cell's index is not a bag index. Only the first
    // kSellCells bag cells are looked at.
    int next = 0;
    for (int i = 0; i < kSellCells && next < kSellCells; ++i) {
        ItemCell* cell = bag->getCell(i);
        ClientItem* item = cell ? cell->getClientItem() : nullptr;
        if (!item || item->getServerItem().binded)
            continue;
        m_bagCells[next++].setIdentifier(item->getIdentifier(), true);
    }
}

// The first click on a cell moves the frame to it; another click on the same cell puts its item
// into the form, unless the cell is locked. An index outside the cells is ignored.
void CConSalesBank::onSelfCellSelect(int index)
{
    if (index < 0 || index >= kSellCells)
        return;
    ItemCell& cell = m_bagCells[index];
    if (index == m_selectedCell) {
        if (cell.getLockID() == 0)
            onSelfSell();
    } else if (UI* selected = selectedFrame(m_sellWindow); selected && cell.getUIBack()) {
        selected->setVisible(true);
        selected->setPosition(cell.getUIBack()->getPositionX() - 4, cell.getUIBack()->getPositionY() - 4);
    }
    m_selectedCell = index;
}

// Reached from the second click on a cell and from its own button, so it checks the selection
// itself: m_selectedCell is -1 when nothing is chosen. An empty cell does nothing.
void CConSalesBank::onSelfSell()
{
    if (m_selectedCell < 0 || m_selectedCell >= kSellCells)
        return;
    ClientItem* item = m_bagCells[m_selectedCell].getClientItem();
    if (!item)
        return;
    const int count = item->getServerItem().amount;
    // A single item goes straight into the form. For a larger stack the quantity box is shown, and
    // its choice comes back through onQuantityChosen.
    if (count < 2) {
        setSellItem(item, 1);
        return;
    }
    ItemUseUI::instance()->show(item, count, onQuantityChosen, nullptr, "", "");
}

// Keeps two keys of the item: the server's id, which the listing request sends, and the
// identifier, with which ItemMgr finds the client item again. The pointer itself is not kept, as
// the item may be gone later. A null item or a count below 1 leaves the form as it was.
void CConSalesBank::setSellItem(const ClientItem* item, int count)
{
    if (!item || count < 1)
        return;
    m_sellData.itemId = item->getServerItem().id;
    m_sellData.count = count;
    m_sellData.item = item->getIdentifier();
    updateSellUI();
}

void CConSalesBank::openPriceKeypad()
{
    // Gold prices are limited to 9999; for money -1 is passed in place of a limit. The typed
    // number arrives in setSellPrice.
    CNumberInputBox::instance()->Open(m_sellData.currency == 1 ? kGoldPriceLimit : -1, onPriceTyped);
}

void CConSalesBank::setSellPrice(int price)
{
    m_sellData.price = price;
    updateSellUI();
}

// Only the codes 0 to 2 are accepted, the ones consale::fee has a rate for. The fee depends on the
// duration, so the form is recalculated at the end.
void CConSalesBank::chooseDuration(int duration)
{
    if (duration < 0 || duration > 2)
        return;
    m_sellData.duration = duration;
    uiparts::setText(part(m_sellWindow, "Ah_SellInputGrid3"), text(185 + duration), 24);
    uiparts::show(m_durationTree, false);
    updateSellUI();
}

void CConSalesBank::showDurationList()
{
    if (m_sellWindow && m_durationTree)
        m_durationTree->setVisible(!m_durationTree->isVisible());
}

void CConSalesBank::chooseCurrency(int currency)
{
    if (currency == 0) {
        m_sellData.currency = 0;
    } else if (currency == 1) {
        m_sellData.currency = 1;
        // A price typed as money could exceed the gold limit, so choosing gold always starts again
        // from 0. Choosing money keeps the number.
        m_sellData.price = 0;
    } else {
        return;
    }
    updateSellUI();
}

// The setters of the form end here. Besides drawing, it corrects m_sellData itself: the currency,
// a price below 1 and the fee, so onSellItem later reads the values settled here.
void CConSalesBank::updateSellUI()
{
    UI* window = m_sellWindow;
    // In Korean only money can be used. This must come before money is worked out below, so that
    // the display and the fee follow the forced currency.
    if (GetCurrentLanguage() == LT_KOR) {
        m_sellData.currency = 0;
        for (const char* name : {"ChooseUI12", "GameGold11", "null2", "ChooseUI2"})
            uiparts::show(part(window, name), false);
    }
    const bool money = m_sellData.currency == 0;
    for (const char* name : {"ChooseUI11", "GameMoney12"})
        uiparts::show(part(window, name), money);
    for (const char* name : {"ChooseUI12", "GameGold11"})
        uiparts::show(part(window, name), !money && GetCurrentLanguage() != LT_KOR);
    // Looked up anew on each update. If the item can no longer be found, the icon keeps its last
    // picture while price and fee are still refreshed.
    const ClientItem* item = m_sellData.itemId != 0 ? ItemMgr::instance()->findClientItem(m_sellData.item) : nullptr;
    const ItemData* data = item ? item->getItemData() : nullptr;
    // Without an item both fields show 0, yet a price typed earlier stays in m_sellData and
    // appears once an item is chosen.
    if (m_sellData.itemId == 0) {
        uiparts::show(m_sellIcon, false);
        for (const char* name : {"Ah_SellInputGrid1", "Ah_SellInputGrid2"})
            if (UI* e = part(window, name))
                e->setText("0");
        return;
    }
    if (m_sellIcon && data) {
        shopui::showItemIcon(m_sellIcon, *data);
        m_sellIcon->setText(std::to_string(m_sellData.count), 18, 68);
        m_sellIcon->setVisible(true);
    }
    if (m_sellData.price < 1) {
        m_sellData.fee = 0;
        // A negative fee means a duration code without a rate, and then the former fee stays. For
        // example, 2 gold at code 0 gives 2 * 10000 * 0.01 = 200.
        m_sellData.price = 0;
    } else if (const int32_t fee = consale::fee(m_sellData.price, m_sellData.currency, m_sellData.duration); fee >= 0) {
        m_sellData.fee = fee;
    }
    if (UI* fee = part(window, "Ah_SellInputGrid2"))
        fee->setText(std::to_string(m_sellData.fee));
    if (UI* price = part(window, "Ah_SellInputGrid1"))
        price->setText(std::to_string(m_sellData.price));
}

// Clears only the form; the selected cell and its frame stay, so the same item can be put in again
// with one more click.
void CConSalesBank::resetSellData()
{
    m_sellData.reset();
    updateSellUI();
}

void CConSalesBank::showSellCellTips()
{
    if (m_selectedCell >= 0 && m_selectedCell < kSellCells)
        ItemTipsUI::instance()->setSelectedCell(&m_bagCells[m_selectedCell], false);
}

// Checks the form and sends the listing. The first failed check decides the tip, and nothing is
// sent then. The form is not cleared here; that waits for the answer in onGroundItemResult.
void CConSalesBank::onSellItem()
{
    const BankSellData& d = m_sellData;
    CHero* h = game::hero();
    // The item may have left the bag since it was chosen, so it is looked up again by its
    // identifier.
    const ClientItem* item = d.itemId != 0 ? ItemMgr::instance()->findClientItem(d.item) : nullptr;
    int refusal = 0;
    // The order matters: this test comes first so that the isCanSale check further down can use
    // item without a null test of its own.
    if (d.itemId == 0 || !item)
        refusal = 193;
    else if (d.count == 0)
        refusal = 194;
    else if (d.price == 0)
        refusal = 195;
    else if (!h || !h->canUseBindedMoney(d.fee))
        refusal = 143;
    else if (!ItemCfg::instance()->isCanSale(item->getServerItem().item_data_id))
        refusal = 693;
    else if (d.currency == 1 && Variant::instance().getWorldVariantFlag(1, 9))
        refusal = 1525;
    if (refusal) {
        game::showTextTip(refusal);
        return;
    }
    // The fee is not part of the request; on this side it only serves the display and the check of
    // the hero's money.
    pk::ConSales_GroundingItem request{};
    request.itemId = d.itemId;
    request.count = d.count;
    request.price = d.price;
    request.duration = d.duration;
    request.currency = d.currency;
    request.Send();
}

// Success reads the bag again, which also empties the form. With any other code the entries stay,
// so the player can change them and try again.
void CConSalesBank::onGroundItemResult(int code)
{
    if (const int textId = textOfCode({{0, 196}, {1, 197}, {2, 198}, {3, 199}, {4, 200}, {5, 637}}, code))
        game::showTextTip(textId);
    if (code == 0)
        updateSelfBag();
}

// ---- callbacks -------------------------------------------------------------------------------

void onConSalesOpenSell(UI*, void*) { CConSalesBank::instance()->openSellUI(); }
void onConSalesSellCell(UI*, void* index) { CConSalesBank::instance()->onSelfCellSelect(int(uiparts::value(index))); }
void onConSalesSelfSell(UI*, void*) { CConSalesBank::instance()->onSelfSell(); }
void onConSalesSellTips(UI*, void*) { CConSalesBank::instance()->showSellCellTips(); }
void onConSalesSellItem(UI*, void*) { CConSalesBank::instance()->onSellItem(); }
void onConSalesSellReset(UI*, void*) { CConSalesBank::instance()->resetSellData(); }
void onConSalesPriceInput(UI*, void*) { CConSalesBank::instance()->openPriceKeypad(); }
void onConSalesDurationButton(UI*, void*) { CConSalesBank::instance()->showDurationList(); }
void onConSalesDurationItem(UI*, void* duration)
{
    CConSalesBank::instance()->chooseDuration(int(uiparts::value(duration)));
}
void onConSalesCurrency(UI*, void* currency)
{
    CConSalesBank::instance()->chooseCurrency(int(uiparts::value(currency)));
}
void onConSalesSellClose(UI*, void*) { CConSalesBank::instance()->closeSellUI(); }
