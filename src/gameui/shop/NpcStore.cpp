/*
 * Drives the NPC shop from request to reply: updateUI and the buy-back tab ask the server for a
 * list, and the matching Ack method turns the reply into cells. A tap on a cell stores its index
 * in m_selectedStore or m_selectedBackBuy, and m_page decides which of the two the info line, the
 * tips and the buy button read. Purchases are checked locally for money and bag room, then sent;
 * the server's result code comes back through OnBuyItemAck. The window must be loaded before a
 * list arrives, because cells are placed inside its scroll views.
 */
#include "gameui/shop/NpcStore.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

#include "UI/CWaitingUI.h"
#include "UI/MessageBoxUI.h"
#include "UI/UI.h"
#include "UI/UIData.h"
#include "UI/UIManager.h"
#include "UI/UIMarkup.h"
#include "UI/UIParts.h"
#include "UI/UIScroll.h"
#include "UI/UIScrollView.h"
#include "app/CoreSteps.h"
#include "app/RootScene.h"
#include "common/tables/CText.h"
#include "common/tables/CodeText.h"
#include "common/util/Singleton.h"
#include "engine/Director.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/item/ClientItem.h"
#include "game/item/ItemCfg.h"
#include "game/item/ItemMgr.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemCell.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/bag/SmallBag.h"
#include "gameui/shop/CNpcHonorAndCreditStore.h"
#include "gameui/shop/CNpcItemStore.h"
#include "gameui/shop/TokenStore.h"
#include "protocol/pk_player_shops.h"

namespace {
constexpr int kBadgeTag = 0x4e53;  // the lock badge of a buy-back icon

// The first argument is plain leading text despite its name; nothing is formatted. The value goes
// between the colour tags unchanged, so callers pass free text such as item names through
// MarkupEscape first.
std::string white(const char* format, const std::string& value)
{
    return "<C=255,255,255>" + std::string(format) + value + "</C>";
}
std::string whiteNumber(long long value) { return white("  ", std::to_string(value)); }

// Replaces the icon and quality frame in a "FrameBase1"; returns the icon.
UI* placeItemPictures(UI* frame, const ItemData& data)
{
    // A null frame is accepted, so callers can pass the result of a lookup directly.
    if (!frame)
        return nullptr;
    // The same frame is filled again whenever another item is shown in it, so the old pictures go
    // first. The inner loop repeats until the lookup finds none, which also covers several
    // children with one name.
    for (const char* name : {"tips_icon", "tips_quality"})
        while (UI* old = frame->findUI(name))
            old->removeFromParentAndCleanup(true);
    // Taking 8 off each side and placing the picture at 4, 4 leaves an even border: a frame 72
    // wide gets a picture 64 wide with 4 free on both sides.
    const int w = frame->getWidth() - 8, h = frame->getHeight() - 8;
    UI* icon = createCellPart("tips_icon", w, h, "Item.png");
    icon->setPosition(4, 4);
    icon->setImageByFullPath("Icon/ItemIcon/" + data.iconPath, false);
    frame->addChild(icon);
    UI* quality = createCellPart("tips_quality", w, h, "");
    quality->setPosition(4, 4);
    // Quality 0 has no frame picture; the element is still added, but stays empty.
    if (data.quality != 0) {
        // 48 bytes hold the longest result: 16 characters of path, up to 11 for an int, 4 for the
        // extension and the terminator make 32.
        char path[48];
        std::snprintf(path, sizeof path, "UI/Res/ItemLevel%d.png", data.quality);
        quality->setImageByFullPath(path, false);
    }
    frame->addChild(quality);
    return icon;
}

using uiparts::part;
}  // namespace

// ---- cells ------------------------------------------------------------------------

NpcStoreItemCell::~NpcStoreItemCell()
{
    // The reference taken in loadUI keeps the root alive while it is detached from its list; only
    // then is it given up. A cell whose layout never loaded has nothing to undo.
    if (m_root) {
        m_root->removeFromParentAndCleanup(true);
        m_root->release();
    }
}

// Must run before either load method, which writes into the elements created here. On a failed
// load m_root stays null, and callers test that before placing the cell.
void NpcStoreItemCell::loadUI(int index)
{
    UIDataGroup group;
    if (!group.Load("NpcTradeUI_Item.ui"))
        return;
    m_root = group.createUIBase();
    m_root->retain();
    // The index travels inside the data pointer itself, with no memory behind it; onSelectCellDown
    // converts it back to an int.
    if (UI* pitch = m_root->findUI("pitch_on"))
        pitch->setEvent(TEventType(1), onSelectCellDown, reinterpret_cast<void*>(static_cast<intptr_t>(index)));
}

void NpcStoreItemCell::placeIcon(const ItemData& data, bool badge)
{
    m_icon = placeItemPictures(part(m_root, "FrameBase1"), data);
    if (!badge || !m_icon)
        return;
    UI* lock = createCellPart("lock_badge", 24, 24, "");
    lock->setPosition(4, 4);
    lock->setIgnoreTouch(true);
    lock->setImageByFullPath("UI/Res/PlayerTrade_Lock.png", false);
    // Being a child of the icon, the badge leaves with it when placeItemPictures replaces the icon
    // on the next refill.
    m_icon->addChild(lock, 0, kBadgeTag);
}

void NpcStoreItemCell::writeTexts(const ItemData& data)
{
    if (UI* name = part(m_root, "item_name"))
        name->setText(white(" ", MarkupEscape(data.name)), 20);
    if (UI* money = part(m_root, "money"))
        money->setText(whiteNumber(m_price), 20);
}

// The definition is looked up before anything is written, so a failed call leaves m_data null on a
// new cell. The buy methods take that as nothing to buy.
int NpcStoreItemCell::loadItemInfo(int itemId, int price, int)
{
    const ItemData* data = ItemCfg::instance()->findItemDataByID(itemId, "");
    if (!data)
        return 0;
    m_data = data;
    m_itemDataId = itemId;
    m_price = price;
    placeIcon(*data, false);
    writeTexts(*data);
    return 1;
}

// Keeps two ids apart: m_dbId names this one sold item and is what a buy-back request sends, while
// m_itemDataId names its definition and is used for tips.
int NpcStoreItemCell::loadBackItemInfo(ClientItem* item)
{
    const ItemData* data = item ? item->getItemData() : nullptr;
    if (!data)
        return 0;
    m_data = data;
    m_dbId = item->getServerItem().id;
    m_itemDataId = item->getServerItem().item_data_id;
    // Widened before multiplying so that the product cannot overflow an int. 3 items at 250 give
    // 750; 99 at 30000000 give 2970000000, which the clamp brings down to INT_MAX, 2147483647.
    const long long price = static_cast<long long>(item->getServerItem().amount) * data->price;
    m_price = static_cast<int>(std::clamp<long long>(price, 0, INT_MAX));
    placeIcon(*data, true);
    if (m_icon) {
        char count[16];
        std::snprintf(count, sizeof count, "%d ", item->getServerItem().amount);
        m_icon->setText(count, 18, 68);
    }
    writeTexts(*data);
    return 1;
}

// ---- the shop ---------------------------------------------------------------------

NpcStore* NpcStore::instance() { return &Singleton<NpcStore>::instance(); }

// Resets count, selections and page before loading. The result is 1 even if the window could not
// be loaded, so it says nothing about m_window.
int NpcStore::init()
{
    m_buyCount = 1;
    m_selectedStore = m_selectedBackBuy = -1;
    m_page = false;
    loadUI();
    return 1;
}

// Can be called repeatedly: lists are emptied and pointers nulled, so a second call finds nothing
// to release. It runs from the destructor, from the Leaving step and before a new window is
// adopted.
void NpcStore::release()
{
    for (int identifier : m_backBuyItems)
        ItemMgr::instance()->destroyClientItem(identifier);
    m_backBuyItems.clear();
    // Cells go before the window, so their destructors detach the roots while the list views still
    // exist.
    m_storeCells.clear();
    m_backBuyCells.clear();
    for (UI** w : {&m_window, &m_numberDialog}) {
        if (*w)
            (*w)->release();
        *w = nullptr;
    }
    m_dialogIcon = nullptr;
    m_selectedStore = m_selectedBackBuy = -1;
}

int NpcStore::loadUI() { return loadNpcStoreUI(); }

// Binds the window's controls, builds the number dialog and prepares both lists. A missing tab,
// buy button or list view ends the setup with 0, while a missing dialog or dialog button is
// skipped.
int NpcStore::loadNpcStoreUI()
{
    UI* window = UIManager::Instance()->loadUI("NpcTradeUI.ui", false, 0);
    if (!window)
        return 0;
    if (window == m_window)
        return 1;  // built at an earlier entry
    // A different window means that the cells and pointers held so far belong to the old one, so
    // they are dropped before the new pointer is stored.
    release();
    m_window = window;
    window->retain();
    window->setPosition(0, 0);
    if (UI* side = UIManager::Instance()->findUI("TradeMainBag.ui"))
        moveInto(window, side);
    UI* tab1 = window->findUI("ChatUI_InsertUI_PageButton1");
    if (!tab1)
        return 0;
    // Tab 1 opens the goods page: this handler calls showStorePage, whatever its name suggests.
    tab1->setEvent(TEventType(0), OnBtnNpcStoreShowBuyBackPage, nullptr);
    UI* tab2 = window->findUI("ChatUI_InsertUI_PageButton2");
    if (!tab2)
        return 0;
    // Tab 2 opens the buy-back page, through a handler that calls showBuyBackPage.
    tab2->setEvent(TEventType(0), OnBtnNpcStoreShowStorePage, nullptr);
    UI* buy = window->findUI("Button11");
    if (!buy)
        return 0;
    buy->setEvent(TEventType(1), OnBtnShowM_buyNumberUI, nullptr);
    if (UI* dialog = UIManager::Instance()->loadUI("NpcTradeNum.ui", true, 0)) {
        m_numberDialog = dialog;
        dialog->retain();
        const eng::Size screen = eng::Director::getInstance()->getWinSize();
        dialog->setPosition(screen.width / 2, screen.height / 2);
        dialog->setMonopolizeTouch(true);
        if (UI* b = dialog->findUI("Button11"))
            b->setEvent(TEventType(1), OnBtnNpcStoreBuy, nullptr);
        for (const char* name : {"Button12", "CloseButton1"})
            if (UI* b = dialog->findUI(name))
                b->setEvent(TEventType(1), OnbBitCloseM_buyNumberUI, nullptr);
        // The count is followed through the update function of the slider's button, which has
        // changeNumberOfBuy read the slider again.
        if (UI* slider = dialog->findUI("NpcTrade_NumSlider1"))
            if (UI* bar = slider->findUI("bar_btn"))
                bar->setUpdateFunc(OnBtnNpcStoreScrollDrag);
        dialog->setVisible(false);
    }
    tab1->setSelected(true);
    for (int list = 1; list <= 2; ++list) {
        auto* view = window->find<UIScrollView>(list == 1 ? "ItemCellsBack1" : "ItemCellsBack2");
        if (!view)
            return 0;
        view->setEvent(TEventType(0), onItemCellsBackDown, nullptr);
        view->SetScrollType(4);
        view->setUserData(window);
        // The buy-back cells are built once with the window, a fixed ten, and stay hidden until a
        // list fills them. Goods cells are instead made anew for each store list.
        if (list == 2) {
            view->setVisible(false);
            m_backBuyCells.clear();
            for (int i = 0; i < kBackBuyCells; ++i)
                m_backBuyCells.push_back(std::make_unique<NpcStoreItemCell>());
            for (int i = kBackBuyCells - 1; i >= 0; --i) {
                NpcStoreItemCell& cell = *m_backBuyCells[i];
                cell.loadUI(i);
                if (!cell.m_root)
                    continue;
                placeInGrid(cell.m_root, i, view->getHeight());
                view->addChild(cell.m_root);
                cell.m_root->setVisible(false);
            }
        }
        UI* choose = window->findUI(list == 1 ? "NpcTrade_Choose1" : "NpcTrade_Choose2");
        // The selection frame becomes a child of the scroll view, so it shares the cells'
        // coordinates; select() relies on this when it positions the frame from a cell root.
        moveInto(choose, view);
        if (choose) {
            // The frame lies over the chosen cell, so it must let touches through to it.
            choose->setIgnoreTouch(true);
            choose->setVisible(false);
        }
    }
    return 1;
}

// Two columns, rows filled from the top; y counts up from the bottom, so it falls by 91 per row.
// In a list 400 high, index 3 is row 1 in the right column: x 226, y 400 - 96 - 91 = 213.
void NpcStore::placeInGrid(UI* root, int index, int listHeight)
{
    const int row = index / 2;
    root->setPosition(index % 2 == 0 ? 10.f : 226.f, float(listHeight - 96 - 91 * row));
}

// Only asks; m_storeId changes when the reply comes, and OnGetNpcStoreItemListAck builds the
// cells. The bag marker is cleared because this entry does not come from the bag.
void NpcStore::updateUI(int storeId)
{
    m_openedFromBag = 0;
    pk::RequestGetNpcStoreItemList request;
    request.storeId = storeId;
    request.Send();
}

// Makes empty cells without elements; each one still needs loadUI before it can be filled.
void NpcStore::initCellArray(int n)
{
    deleteItemCellArray();
    for (int i = 0; i < n; ++i)
        m_storeCells.push_back(std::make_unique<NpcStoreItemCell>());
}

void NpcStore::deleteItemCellArray() { m_storeCells.clear(); }

// The range check also covers the value -1 used for no selection, so callers pass the selected
// index straight in and test for null.
NpcStoreItemCell* NpcStore::getStoreCell(int i)
{
    return i >= 0 && i < static_cast<int>(m_storeCells.size()) ? m_storeCells[i].get() : nullptr;
}

NpcStoreItemCell* NpcStore::getBackBuyCell(int i)
{
    return i >= 0 && i < static_cast<int>(m_backBuyCells.size()) ? m_backBuyCells[i].get() : nullptr;
}

// An index without a cell is ignored and the earlier selection stays. Each page keeps its own
// index, so switching tabs does not lose the other page's choice.
void NpcStore::select(int index, bool backBuy)
{
    NpcStoreItemCell* cell = backBuy ? getBackBuyCell(index) : getStoreCell(index);
    if (!cell)
        return;
    (backBuy ? m_selectedBackBuy : m_selectedStore) = index;
    UI* view = part(m_window, backBuy ? "ItemCellsBack2" : "ItemCellsBack1");
    UI* choose = uiparts::part(view, backBuy ? "NpcTrade_Choose2" : "NpcTrade_Choose1");
    UI* pitch = part(cell->m_root, "pitch_on");
    if (choose && pitch && cell->m_root) {
        choose->setVisible(true);
        UIBringToFront(choose);
        // Centres the frame on the cell's touch area, with a small fixed offset. With a frame 210
        // wide, an area 200 wide and a cell at x 10, x becomes 10 - 5 + 0.5 = 5.5.
        choose->setPosition(cell->m_root->getPositionX() - float(choose->getWidth() - pitch->getWidth()) / 2 + 0.5f,
                            cell->m_root->getPositionY() - float(choose->getHeight() - pitch->getHeight()) / 2 + 3);
    }
    updateItemInfo();
}

void NpcStore::selectCell(int index) { select(index, false); }
void NpcStore::backBuyselectCell(int index) { select(index, true); }

void NpcStore::updateItemInfo()
{
    // With no selection on either page the method stops here and the label keeps its text, so a
    // caller that wants it empty must clear it itself.
    if (m_selectedStore < 0 && m_selectedBackBuy < 0)
        return;
    SmallBag::instance()->CloseSmallBagSelected();
    UI* line = SmallBag::instance()->shortInfoLabel();
    if (!line)
        return;
    // Cleared first, so that a page without a selection shows an empty line rather than the other
    // page's item.
    line->setText("");
    const NpcStoreItemCell* cell = m_page ? getBackBuyCell(m_selectedBackBuy) : getStoreCell(m_selectedStore);
    if (cell && cell->m_data) {
        line->setText(itemShortInfo(*cell->m_data));
        line->setVisible(true);
    }
}

void NpcStore::CloseSelected()
{
    for (const char* view : {"ItemCellsBack1", "ItemCellsBack2"}) {
        UI* list = part(m_window, view);
        // Character 13 is the digit that ends the view's name, and it picks the frame with the
        // same number.
        if (UI* choose = uiparts::part(list, view[13] == '1' ? "NpcTrade_Choose1" : "NpcTrade_Choose2"))
            choose->setVisible(false);
    }
    m_selectedStore = m_selectedBackBuy = -1;
}

// Fills rect with x, y, width and height; on false it is left unwritten, so the caller must not
// read it.
bool NpcStore::pitchRect(const NpcStoreItemCell& cell, float rect[4])
{
    UI* pitch = part(cell.m_root, "pitch_on");
    if (!pitch)
        return false;
    const eng::Point at = pitch->getRealPos();
    rect[0] = at.x;
    rect[1] = at.y;
    rect[2] = float(pitch->getWidth());
    rect[3] = float(pitch->getHeight());
    return true;
}

void NpcStore::showItemTips()
{
    const NpcStoreItemCell* cell = m_page ? getBackBuyCell(m_selectedBackBuy) : getStoreCell(m_selectedStore);
    float r[4];
    if (!cell || !pitchRect(*cell, r))
        return;
    const eng::Rect rect(r[0], r[1], r[2], r[3]);
    // Both calls take the item's definition id, but buy-back items go through their own tips
    // entry.
    if (m_page)
        ItemTipsUI::instance()->showIteminfoBackBuyList(cell->m_itemDataId, rect);
    else
        ItemTipsUI::instance()->setSelectedCell(cell->m_itemDataId, rect);
}

// Summed as long long: 1500000000 unbound plus 1000000000 bound would not fit an int.
long long NpcStore::heroMoney()
{
    const CHero* h = game::hero();
    return h ? static_cast<long long>(h->getmoney()) + h->getmoneyBinded() : 0;
}

void NpcStore::refuse(int textId)
{
    MessageBoxUI::UIMessageBox(CText::Instance()->GetText(36), CText::Instance()->GetText(textId), 1);
    hideNumberDialog();
}

void NpcStore::hideNumberDialog()
{
    if (m_numberDialog)
        m_numberDialog->setVisible(false);
}

// Money is tested before room, so a player short of both sees only text 143. One free bag cell is
// enough whatever the count; the number dialog never offers more than one full stack.
bool NpcStore::canBuy(long long total)
{
    if (heroMoney() < total) {
        refuse(143);
        return false;
    }
    if (ItemBag::instance()->getBagPage()->getBagSurplusCells() < 1) {
        refuse(144);
        return false;
    }
    return true;
}

// Goods go on to the number dialog, while a buy-back item is requested at once, since its price
// already covers the whole stack.
void NpcStore::onBuyButton()
{
    if (!m_page) {
        showM_buyNumberUI();
        return;
    }
    const NpcStoreItemCell* cell = getBackBuyCell(m_selectedBackBuy);
    // An id of 0 marks a cell that the last list could not fill, so nothing is requested for it.
    if (!cell || cell->m_dbId == 0)
        return;
    if (!canBuy(cell->m_price))
        return;
    pk::RequestBackBuyItem request;
    request.itemId = cell->m_dbId;
    request.Send();
}

// Works out how many can be bought, then either buys a single item directly or opens the dialog.
// With 100 money, a price of 30 and stacks of 20, 100 / 30 gives 3, so the limit is 3.
void NpcStore::showM_buyNumberUI()
{
    const NpcStoreItemCell* cell = m_page ? nullptr : getStoreCell(m_selectedStore);
    if (!cell || !cell->m_data)
        return;  // no purchase without the item's definition
    // A price of 0 costs nothing: the stack size is the limit.
    const long long affordable = cell->m_price > 0 ? heroMoney() / cell->m_price : LLONG_MAX;
    if (affordable <= 0) {
        MessageBoxUI::UIMessageBox(CText::Instance()->GetText(36), CText::Instance()->GetText(143), 1);
        return;
    }
    // A stack size below 1 counts as 1. The smaller value is never above the stack size, an int,
    // so the cast holds even when affordable is LLONG_MAX.
    const int limit = static_cast<int>(std::min<long long>(std::max(cell->m_data->maxAmount, 1), affordable));
    if (limit == 1) {
        m_buyCount = 1;
        buy();
        return;
    }
    UI* dialog = m_numberDialog;
    if (!dialog)
        return;
    if (auto* slider = dialog->find<UIScroll>("NpcTrade_NumSlider1")) {
        // The slider counts from 0 and the purchase from 1, so a limit of 3 gives positions 0 to
        // 2; changeNumberOfBuy adds the 1 back.
        slider->setMaxNum(limit - 1);
        slider->setCurrentNum(0);
        slider->setShowAddAndReduce(true);
    }
    dialog->setVisible(true);
    dialog->Top();
    m_dialogIcon = placeItemPictures(dialog->findUI("FrameBase1"), *cell->m_data);
    if (UI* name = dialog->findUI("ItemName"))
        name->setText(white(" ", MarkupEscape(cell->m_data->name)), 20, 17);
    if (UI* price = dialog->findUI("GoldNum"))
        price->setText(whiteNumber(cell->m_price), 20, 18);
    // Takes the count from the slider just reset, which sets m_buyCount to 1 and writes the first
    // total.
    changeNumberOfBuy();
}

// The one place where the slider becomes m_buyCount, the number buy() sends. Called when the
// dialog opens and from the slider's update function.
void NpcStore::changeNumberOfBuy()
{
    auto* slider = m_numberDialog ? m_numberDialog->find<UIScroll>("NpcTrade_NumSlider1") : nullptr;
    if (!slider)
        return;
    const int count = slider->getCurrentNum() + 1;
    m_buyCount = count;
    if (UI* text = m_numberDialog->findUI("NpcTrade_NumText1"))
        text->setText(whiteNumber(count));
    const NpcStoreItemCell* cell = getStoreCell(m_selectedStore);
    // Multiplied as long long, since price times count can exceed an int.
    if (UI* total = m_numberDialog->findUI("GoldNum1"))
        total->setText(whiteNumber(static_cast<long long>(cell ? cell->m_price : 0) * m_buyCount), 20, 18);
}

// Reached from the dialog's button, or directly when only one item can be bought. Money and room
// are checked here because either can change while the dialog is open.
void NpcStore::buy()
{
    const NpcStoreItemCell* cell = getStoreCell(m_selectedStore);
    if (!cell || !cell->m_data || m_buyCount < 1)
        return;
    if (!canBuy(static_cast<long long>(cell->m_price) * m_buyCount))
        return;
    pk::RequestBuyItem request;
    request.itemDataId = cell->m_itemDataId;
    request.count = m_buyCount;
    request.storeId = m_storeId;
    // Opened only after the checks have passed, so a local refusal never leaves the indicator on
    // screen.
    CWaitingUI::instance()->Open();
    request.Send();
}

void NpcStore::showStorePage()
{
    if (UI* back = part(m_window, "ItemCellsBack2"))
        back->setVisible(false);
    if (UI* store = part(m_window, "ItemCellsBack1"))
        store->setVisible(true);
    // Set before updateItemInfo, which uses m_page to choose the list it describes.
    m_page = false;
    updateItemInfo();
}

void NpcStore::showBuyBackPage()
{
    if (UI* store = part(m_window, "ItemCellsBack1"))
        store->setVisible(false);
    if (UI* back = part(m_window, "ItemCellsBack2"))
        back->setVisible(true);
    m_page = true;
    updateItemInfo();
    // Asked for on every visit, as items may have been sold since; until the reply arrives the
    // cells show the previous list.
    sendBuyBackList();
}

void NpcStore::sendBuyBackList()
{
    pk::GetNpcStoreBackBuyItemList request;
    request.unused = 0;
    request.Send();
}

// Replaces the goods with those of the store in the reply. The old cells and the selection go
// first, because an index into the old list would mean another item in the new one.
void NpcStore::OnGetNpcStoreItemListAck(pk::GetNpcStoreItemListAck* msg)
{
    if (!msg)
        return;
    m_storeId = msg->storeId;
    // The token and item stores hold the same store id and receive it with each list, just as
    // their own lists pass it to this shop.
    TokenStore::instance()->setStoreId(msg->storeId);
    CNpcItemStore::instance()->setStoreId(msg->storeId);
    SmallBag::instance()->showSamllBag_State(1);
    deleteItemCellArray();
    m_selectedStore = -1;
    auto* view = uiparts::find<UIScrollView>(m_window, "ItemCellsBack1");
    if (UI* choose = uiparts::part(view, "NpcTrade_Choose1"))
        choose->setVisible(false);
    const int n = static_cast<int>(msg->items.size());
    // A store without goods ends here, with the old cells already removed.
    if (n == 0)
        return;
    initCellArray(n);
    if (!view)
        return;
    view->resetStartPos();
    // A copy is sorted, so the message keeps its order. Cells follow ascending definition id, and
    // entries with equal ids stay in the order the server sent.
    std::vector<pk::NpcStoreItemData> goods = msg->items;
    std::stable_sort(goods.begin(), goods.end(), [](const pk::NpcStoreItemData& a, const pk::NpcStoreItemData& b) {
        return a.itemDataId < b.itemDataId;
    });
    for (int i = n - 1; i >= 0; --i) {
        NpcStoreItemCell& cell = *m_storeCells[i];
        cell.loadUI(i);
        if (!cell.m_root)
            continue;
        placeInGrid(cell.m_root, i, view->getHeight());
        view->addChild(cell.m_root);
        // Without a definition the cell stays blank but keeps its place, and buying from it does
        // nothing.
        cell.loadItemInfo(goods[i].itemDataId, goods[i].price, goods[i].flag);
    }
}

// Refills the ten fixed cells instead of rebuilding them. Cells beyond the end of the list are
// hidden.
void NpcStore::OnGetNpcStoreBackBuyItemListAck(pk::GetNpcStoreBackBuyItemListAck* msg)
{
    if (!msg)
        return;
    const int n = static_cast<int>(msg->items.size());
    // The items of the last list go with it.
    for (int identifier : m_backBuyItems)
        ItemMgr::instance()->destroyClientItem(identifier);
    m_backBuyItems.clear();
    for (int i = kBackBuyCells - 1; i >= 0; --i) {
        NpcStoreItemCell* cell = getBackBuyCell(i);
        if (!cell || !cell->m_root)
            continue;
        if (i < n) {
            cell->m_root->setVisible(true);
            // The list is shown back to front: with 3 entries, cells 0, 1 and 2 take entries 2, 1
            // and 0. With 12, the ten cells take entries 11 down to 2, and entries 0 and 1 are not
            // shown.
            ClientItem* item = ItemMgr::instance()->createClientItem(msg->items[n - 1 - i]);
            // Remembered so that the next list or release() can destroy the client item made here.
            if (item)
                m_backBuyItems.push_back(item->getIdentifier());
            // Reset before filling, so that a cell whose item cannot be loaded does not keep the
            // previous item's id and send a buy-back for it.
            cell->m_dbId = 0;
            cell->m_data = nullptr;
            cell->loadBackItemInfo(item);
        } else {
            cell->m_root->setVisible(false);
        }
    }
    // The selection is a position: it stays while it lies inside the new list, and -1 passes as
    // well. With 2 items, position 2 is past the end and is dropped below.
    if (m_selectedBackBuy < n) {
        updateItemInfo();
        return;
    }
    auto* view = uiparts::find<UIScrollView>(m_window, "ItemCellsBack2");
    if (view) {
        view->resetStartPos();
        if (UI* choose = view->findUI("NpcTrade_Choose2"))
            choose->setVisible(false);
    }
    m_selectedBackBuy = -1;
    // Cleared here because updateItemInfo returns early when the goods page has no selection
    // either.
    if (UI* line = SmallBag::instance()->shortInfoLabel())
        line->setText("");
    updateItemInfo();
}

// One result message serves several stores, and the code tells which display to refresh: 0 this
// shop, 1 the token line, 8 the item store, 9 honour and credit.
void NpcStore::OnBuyItemAck(pk::BuyItemAck* msg)
{
    if (!msg)
        return;
    CText* texts = CText::Instance();
    auto box = [texts](int text) { MessageBoxUI::UIMessageBox(texts->GetText(36), texts->GetText(text), 1); };
    auto tip = [](int text) { game::showTextTip(text); };
    switch (msg->result) {
    case 0:
        hideNumberDialog();
        m_buyCount = 1;
        SmallBag::instance()->updateBagItemInfo();
        SmallBag::instance()->updateMoneyUI();
        // An item bought back has left the server's list, so the list is fetched again.
        if (m_page)
            sendBuyBackList();
        break;
    case 1:
        SmallBag::instance()->updateBagItemInfo();
        SmallBag::instance()->updateTokenUI();
        break;
    // A refusal brings no item messages to close the waiting indicator: it closes here.
    case 2:
    case 3:
    case 7:
        CWaitingUI::instance()->Close();
        // Codes 2 and 3 use the same texts as canBuy, 144 and 143, so a refusal reads alike
        // whether it is found here or by the server.
        box(textOfCode({{2, 144}, {3, 143}, {7, 1169}}, msg->result));
        break;
    case 8:
        SmallBag::instance()->updateBagItemInfo();
        CNpcItemStore::instance()->updataUseItemNumber();
        break;
    case 9:
        tip(1170);
        SmallBag::instance()->updateBagItemInfo();
        CNpcHonorAndCreditStore::instance()->updateValue();
        break;
    case 10:
    case 11:
        CWaitingUI::instance()->Close();
        tip(textOfCode({{10, 1589}, {11, 1590}}, msg->result));
        break;
    default:
        // 4 to 6 and codes of no other store: the token store's.
        TokenStore::instance()->OnBuyTonkenItemAck(msg->result);
        break;
    }
}

// ---- callbacks ----------------------------------------------------------------------

void OnBtnNpcStoreShowBuyBackPage(UI*, void*) { NpcStore::instance()->showStorePage(); }
// The two page handlers each open the page that the other's name suggests. loadNpcStoreUI binds
// the tabs to match, so a change to one side needs the same change on the other.
void OnBtnNpcStoreShowStorePage(UI*, void*) { NpcStore::instance()->showBuyBackPage(); }

// Goods and buy-back cells share this handler and both count from 0, so the index has meaning only
// together with the page being shown.
void onSelectCellDown(UI*, void* index)
{
    NpcStore* shop = NpcStore::instance();
    const int i = static_cast<int>(reinterpret_cast<intptr_t>(index));
    if (shop->isBuyBackPage())
        shop->backBuyselectCell(i);
    else
        shop->selectCell(i);
}

void OnBtnShowM_buyNumberUI(UI*, void*) { NpcStore::instance()->onBuyButton(); }
void OnBtnNpcStoreBuy(UI*, void*) { NpcStore::instance()->buy(); }
void OnbBitCloseM_buyNumberUI(UI*, void*) { NpcStore::instance()->hideNumberDialog(); }

bool OnBtnNpcStoreScrollDrag(UI*, float)
{
    NpcStore::instance()->changeNumberOfBuy();
    return false;
}

namespace pk {
// The message is passed on unchecked, null included; the shop's methods test it.
void OnGetNpcStoreItemListAck(GetNpcStoreItemListAck* msg) { NpcStore::instance()->OnGetNpcStoreItemListAck(msg); }
void OnGetNpcStoreBackBuyItemListAck(GetNpcStoreBackBuyItemListAck* msg)
{
    NpcStore::instance()->OnGetNpcStoreBackBuyItemListAck(msg);
}
void OnBuyItemAck(BuyItemAck* msg) { NpcStore::instance()->OnBuyItemAck(msg); }
}  // namespace pk

namespace {

// Registers release() for the Leaving phase through its construction alone, so it must stay
// although no code refers to it by name.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "NpcStore::release", [] { NpcStore::instance()->release(); }),
};

}  // namespace
