/*
 * Runs an NPC shop with two pages, each paid from its own point balance of the hero. The server's
 * list is sorted into the pages and loadData() shows one of them; a click in a row selects it, and
 * the later steps read that selection again instead of keeping a copy of the item. Buying goes
 * from the quantity dialog, whose slider sets buyNumber, through a question box to buy(), which
 * sends the request. The quantity dialog is kept only if its setup succeeded, so a null pointer
 * stops a purchase before it starts.
 */
#include "gameui/shop/CNpcHonorAndCreditStore.h"

#include <algorithm>
#include <climits>

#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIMarkup.h"
#include "UI/UIParts.h"
#include "UI/UIScroll.h"
#include "app/CoreSteps.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "engine/Director.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/item/ItemCfg.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/bag/SmallBag.h"
#include "gameui/mall/ShopUI.h"
#include "protocol/pk_player_shops.h"

using uiparts::part;

namespace {
// The slot item, the balance element, the point name and the shortage tip of each page.
struct PageKind {
    int slotItem;
    const char* element;
    int pointName;
    int shortTip;
};
// Indexed by the page number 0 or 1, which is one less than the pageKind in the server's rows.
constexpr PageKind kPageKinds[2] = {{3221, "Prestige", 51, 1589}, {3321, "Honor", 52, 1590}};

// The text is put into markup unchanged, so a caller has to escape anything that may contain
// markup characters, as is done for item names.
std::string white(const std::string& text) { return "<C=255,255,255>" + text + "</C>"; }

// The item's icon and quality frame in a frame, replacing the ones shown before.
void framePictures(UI* frame, const ItemData& data)
{
    if (!frame)
        return;
    // Both pictures are added under the same name, so the search repeats until none is left;
    // removing one would leave the other from the previous item.
    while (UI* old = frame->findUI("tips_icon"))
        old->removeFromParentAndCleanup(true);
    for (const std::string& path : {shopui::iconPath(data), shopui::qualityFrame(data.quality)}) {
        // Eight less than the frame with an offset of 4 leaves an even margin: a frame of 60 holds
        // a picture of 52 with 4 on each side.
        UI* image = shopui::picture("tips_icon", frame->getWidth() - 8, frame->getHeight() - 8, path);
        image->setPosition(4, 4);
        frame->addChild(image);
    }
}
}  // namespace

CNpcHonorAndCreditStore* CNpcHonorAndCreditStore::instance()
{
    return initOnce(Singleton<CNpcHonorAndCreditStore>::instance());
}

int CNpcHonorAndCreditStore::balance(int page)
{
    const CHero* h = game::hero();
    if (!h)
        return 0;
    // Anything but page 0 reads the honor balance, so a caller has to make sure that a page is
    // chosen at all, as updateValue() does.
    return page == 0 ? h->getcredit() : h->gethonor();
}

void CNpcHonorAndCreditStore::init()
{
    // Set ahead of the early returns, so the store counts as initialised even if a window could
    // not be loaded.
    initialised = true;
    forgetWindow();
    buyNumber = 0;
    quantityDialog = nullptr;
    mainWindow = sidebag::hostStoreWindow("ItemExchangeMain.ui");
    if (!mainWindow)
        return;
    for (int p = 0; p < kPages; ++p) {
        const char* name = p == 0 ? "ButtonR1" : "ButtonR2";
        if (UI* button = part(mainWindow, name)) {
            button->setTag(p);
            button->setEvent(TE_TOUCH_DOWN, OnBtnShowHonorAndCreditStorePage, nullptr);
        }
    }
    sidebag::prepareCurrencySlot(mainWindow);
    itemList = sidebag::prepareList(mainWindow);
    if (!itemList)
        return;
    UI* dialog = UIManager::Instance()->loadUIWithIndex("NpcTradeNum.ui", 1, true, 0);
    if (!dialog)
        return;
    const eng::Size screen = eng::Director::getInstance()->getWinSize();
    dialog->setPosition(screen.width / 2, screen.height / 2);
    dialog->setMonopolizeTouch(true);
    UI* buy = part(dialog, "Button11");
    UI* slider = part(dialog, "NpcTrade_NumSlider1");
    UI* bar = part(slider, "bar_btn");
    // The buy button and the slider's handle are required. Without either one quantityDialog stays
    // null, and buyItemIntItemStore() then refuses to start.
    if (!buy || !bar)
        return;
    buy->setEvent(TE_CLICK, OnBtnNpcHonorAndCreditBuy, nullptr);
    for (const char* name : {"Button12", "CloseButton1"})
        uiparts::bind(part(dialog, name), TE_CLICK, OnBtnCloseHonorAndCredit_buyNumberUI);
    // The handle's update callback is what carries the slider's position into buyNumber and the
    // texts.
    bar->setUpdateFunc(OnBtnNpcHonorAndCreditStoreScrollDrag);
    dialog->setVisible(false);
    // Assigned last, so a non-null pointer means that the events above are bound.
    quantityDialog = dialog;
}

void CNpcHonorAndCreditStore::uninit()
{
    // Resets the flag together with the pointers and rows, so nothing from the old window or list
    // is used after leaving.
    initialised = false;
    forgetWindow();
    storeId = 0;
    buyNumber = 0;
    quantityDialog = nullptr;
    deleteStorePageData();
}

void CNpcHonorAndCreditStore::deleteStorePageData()
{
    for (NpcHonorAndCreditStorePageData& page : pages)
        page.items.clear();
}

void CNpcHonorAndCreditStore::OnGetNPCHonorAndCreditStoreItemListAck(pk::GetNPCHonorAndCreditStoreItemListAck* ack)
{
    if (!ack)
        return;
    // The store's number is kept because buy() has to send it back with the request.
    setSoreID(ack->storeId);
    GetNPCHonorAndCreditStoreItemList(ack);
    SmallBag::instance()->showSamllBag_State(4);
}

void CNpcHonorAndCreditStore::GetNPCHonorAndCreditStoreItemList(pk::GetNPCHonorAndCreditStoreItemListAck* ack)
{
    deleteStorePageData();
    // The rows replace the former list. Kinds 1 and 2 go to pages 0 and 1, and a row of another
    // kind is dropped instead of indexing outside the array.
    for (const pk::NpcHonorAndCreditStoreItemData& r : ack->items)
        if (r.pageKind == 1 || r.pageKind == 2)
            pages[r.pageKind - 1].items.push_back({r.itemDataId, r.unused2, r.price, r.pageKind});
    // A new list starts on the first page, whichever page was open before.
    loadData(0);
}

void CNpcHonorAndCreditStore::loadData(int page)
{
    if (page < 0 || page >= kPages)
        return;
    curPage = page;
    // An index into the old page's rows would point to a different item on the new one, so the
    // selection is cleared. Page and selection are set even without a window.
    selIndex = -1;
    if (!mainWindow)
        return;
    updateValue();
    uiparts::show(part(mainWindow, "Prestige"), page == 0);
    uiparts::show(part(mainWindow, "Honor"), page == 1);
    const int slotItem = kPageKinds[page].slotItem;
    if (const ItemData* slot = ItemCfg::instance()->findItemDataByID(slotItem, ""))
        sidebag::showCurrencySlot(mainWindow, *slot);
    if (UI* slot = part(mainWindow, "useItem"))
        slot->setTag(slotItem);
    // Static, so the table of callbacks outlives this call and the cells shown by it.
    static const sidebag::CNpcItemStoreCell::Callbacks kCalls{onSelectCellDownInItemHonorAndCreditStore,
                                                              onSelectItemInHonorAndCreditStore,
                                                              onPlayerBuyItemInHonorAndCreditStore};
    std::vector<sidebag::StoreRow> rows;
    for (const NpcHonorAndCreditStoreItemData& row : pages[page].items)
        rows.push_back({row.itemId, row.price, 0});
    // The page ends at an unknown item.
    showRows(rows, slotItem, kCalls, true);
}

void CNpcHonorAndCreditStore::updateValue()
{
    if (game::hero() && curPage >= 0)
        if (UI* value = part(mainWindow, "Value"))
            value->setText(std::to_string(balance(curPage)));
}

int CNpcHonorAndCreditStore::getBuyItemIdCost() const
{
    const sidebag::CNpcItemStoreCell* cell = selectedCell();
    // With nothing selected the result is 0, which can't be told apart from a price of 0.
    return cell ? cell->price : 0;
}

void CNpcHonorAndCreditStore::buyItemIntItemStore()
{
    const sidebag::CNpcItemStoreCell* cell = selectedCell();
    if (!game::hero() || !cell || !cell->itemData || !quantityDialog)
        return;
    const int points = balance(curPage);
    // Stopping here also guarantees that the division below gives at least 1, so the slider's
    // maximum can't turn negative.
    if (points < cell->price) {
        game::showTextTip(kPageKinds[curPage].shortTip);
        return;
    }
    const int stack = std::max(1, cell->itemData->maxAmount);
    // The smaller of what the points pay for and one stack: 250 points at a price of 40 allow 6,
    // or 5 if the stack holds 5. A price of 0 skips the division and allows a whole stack.
    const int largest = cell->price > 0 ? std::min(points / cell->price, stack) : stack;
    if (auto* slider = uiparts::find<UIScroll>(quantityDialog, "NpcTrade_NumSlider1")) {
        // The slider counts from 0 and the quantity from 1, so a largest quantity of 6 gives the
        // positions 0 to 5.
        slider->setMaxNum(largest - 1);
        slider->setCurrentNum(0);
        slider->setShowAddAndReduce(true);
    }
    if (UI* count = part(quantityDialog, "NpcTrade_NumText1"))
        count->setText(1);
    if (UI* total = part(quantityDialog, "GoldNum1"))
        total->setText(cell->price);
    quantityDialog->setVisible(true);
    quantityDialog->Top();
    framePictures(part(quantityDialog, "FrameBase1"), *cell->itemData);
    if (UI* name = part(quantityDialog, "ItemName"))
        name->setText(white(" " + MarkupEscape(cell->itemData->name)), 20, 17);
    if (UI* price = part(quantityDialog, "GoldNum"))
        price->setText(white("  " + std::to_string(cell->price)), 20, 18);
}

void CNpcHonorAndCreditStore::showBuyNumberUI(bool show) { uiparts::show(quantityDialog, show); }

void CNpcHonorAndCreditStore::updateBuyNumber()
{
    auto* slider = uiparts::find<UIScroll>(quantityDialog, "NpcTrade_NumSlider1");
    const sidebag::CNpcItemStoreCell* cell = selectedCell();
    if (!slider || !cell)
        return;
    // Undoes the shift made when the dialog was opened: position 0 means one item.
    const int count = slider->getCurrentNum() + 1;
    if (UI* text = part(quantityDialog, "NpcTrade_NumText1"))
        text->setText(white("  " + std::to_string(count)));
    buyNumber = count;
    // Multiplied in 64 bits, since the product of two ints can exceed the int range.
    if (UI* total = part(quantityDialog, "GoldNum1"))
        total->setText(white("  " + std::to_string(int64_t(cell->price) * count)), 20, 18);
}

void CNpcHonorAndCreditStore::askBuy()
{
    const sidebag::CNpcItemStoreCell* cell = selectedCell();
    if (!cell || !cell->itemData)
        return;
    // The question text takes an int, so a larger total is capped instead of wrapping: 50,000,000
    // times 99 would show as 2,147,483,647. Only the text is affected, as the request carries no
    // total.
    const int total = int(std::min<int64_t>(int64_t(cell->price) * buyNumber, INT_MAX));
    // The order of the arguments has to match the placeholders in the text table's entry: total,
    // point name, quantity, item name.
    const std::string question =
        checkedFormat(CText::Instance()->GetText(1591).c_str(), total, text(kPageKinds[curPage].pointName), buyNumber,
                      MarkupEscape(cell->itemData->name));
    MessageBoxUI::UIMessageBox(text(36), question, 3, OnBtnBuyItemInHonrAndCreditStoreYES, nullptr, nullptr);
}

void CNpcHonorAndCreditStore::buy()
{
    // Checked again because the selection may have changed or vanished while the question was
    // open.
    if (!selectedCell())
        return;
    showBuyNumberUI(false);
    pk::RequestHonorAndCreditBuyItem request{};
    // Item and quantity are sent without a price, and the balance is not reduced here. The page
    // goes out as 0 or 1, not as the pageKind of the list.
    request.itemDataId = getBuyItemId();
    request.count = buyNumber;
    request.storeId = storeId;
    request.page = curPage;
    request.Send();
}

// ---- callbacks -------------------------------------------------------------------------------

void OnBtnShowHonorAndCreditStorePage(UI* ui, void*)
{
    if (ui && (ui->getTag() == 0 || ui->getTag() == 1))
        CNpcHonorAndCreditStore::instance()->loadData(ui->getTag());
}

void onSelectCellDownInItemHonorAndCreditStore(UI*, void* index)
{
    CNpcHonorAndCreditStore::instance()->showSelectedCell(int(uiparts::value(index)));
}

void onSelectItemInHonorAndCreditStore(UI* ui, void* index)
{
    // Selects the row first and then toggles the tips for the clicked element; pressing down alone
    // only selects.
    CNpcHonorAndCreditStore::instance()->showSelectedCell(int(uiparts::value(index)));
    sidebag::toggleTips(ui);
}

void onPlayerBuyItemInHonorAndCreditStore(UI*, void* index)
{
    CNpcHonorAndCreditStore* store = CNpcHonorAndCreditStore::instance();
    // The purchase works on the selected row, so the row whose button was clicked has to be
    // selected first, or another item would be offered.
    store->showSelectedCell(int(uiparts::value(index)));
    store->buyItemIntItemStore();
}

void OnBtnNpcHonorAndCreditBuy(UI*, void*) { CNpcHonorAndCreditStore::instance()->askBuy(); }
void OnBtnCloseHonorAndCredit_buyNumberUI(UI*, void*) { CNpcHonorAndCreditStore::instance()->showBuyNumberUI(false); }

bool OnBtnNpcHonorAndCreditStoreScrollDrag(UI*, float)
{
    CNpcHonorAndCreditStore::instance()->updateBuyNumber();
    return false;
}

void OnBtnBuyItemInHonrAndCreditStoreYES(enMSG result, void*, void*)
{
    // Any other answer sends nothing and leaves the quantity dialog open, so the player can choose
    // another amount.
    if (result == MSG_YES)
        CNpcHonorAndCreditStore::instance()->buy();
}

namespace {

// Only leaving has a step here; the setup is reached through initOnce() in instance().
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CNpcHonorAndCreditStore::uninit",
               [] { CNpcHonorAndCreditStore::instance()->uninit(); }),
};

}  // namespace
