/*
 * Runs a shop window of three pages, each selling items for that page's own token item.
 * GetTokenStoreItemList() fills pageCells from the server's list and attaches the cells to the
 * page lists, so loadUI() has to find those lists first. Clicks arrive in the free callbacks near
 * the end, which forward to the one TokenStore. The choice is kept per page and read through
 * selectedCell(), so the info line, the tips and the purchase agree on it. A purchase takes two
 * steps: buyTonkenItem() checks the tokens and asks, and a yes leads to buy(), which sends the
 * request.
 */
#include "gameui/shop/TokenStore.h"

#include <algorithm>
#include <cstdio>

#include "UI/UI.h"
#include "UI/UIData.h"
#include "UI/UIMarkup.h"
#include "UI/UIParts.h"
#include "UI/UIScrollView.h"
#include "app/CoreSteps.h"
#include "common/tables/CText.h"
#include "common/tables/GlobalSetup.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "game/item/ItemCfg.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemCell.h"
#include "gameui/bag/ItemPage.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/bag/SmallBag.h"
#include "gameui/mall/ShopUI.h"
#include "gameui/shop/SideBagStore.h"
#include "protocol/pk_player_shops.h"

using uiparts::part;

namespace {
// The layouts count their elements from 1 while pages count from 0, so callers working with a page
// pass page + 1. The longest stem used here has 19 characters, well within the 40 bytes; a longer
// name would be cut, not overrun.
std::string numbered(const char* stem, int n)
{
    char name[40];
    std::snprintf(name, sizeof name, "%s%d", stem, n);
    return name;
}
using uiparts::part;
}  // namespace

// ---- cells -------------------------------------------------------------------------------

TokenStoreItemCell::~TokenStoreItemCell()
{
    // Balances the retain() in loadUI(). The icon hangs below root and has no reference of its own
    // here, so it needs no separate release.
    if (root) {
        root->removeFromParentAndCleanup(true);
        root->release();
    }
}

void TokenStoreItemCell::loadUI(int index)
{
    UIDataGroup group;
    // Without the layout root stays null; loadItemInfo() then returns false, but the cell still
    // takes its place in the page.
    if (!group.Load("WandTrade_Item1.ui"))
        return;
    root = group.createUIBase();
    // The cell holds its own reference, so root stays valid until the destructor even if the list
    // it hangs in goes first.
    root->retain();
    uiparts::bind(part(root, "pitch_on"), TE_CLICK, onSelectTokenCellDown, index);
    for (int t = 1; t <= 3; ++t)
        uiparts::show(part(root, numbered("token_", t)), false);
}

// The plain values are stored before the lookup, so a failed cell has an itemId but a null
// itemData. updateItemInfo() and buyTonkenItem() test itemData for that reason.
bool TokenStoreItemCell::loadItemInfo(int id, int cost, int page, int mark)
{
    itemId = id;
    price = cost;
    tokenPage = page;
    flag = mark != 0;
    itemData = ItemCfg::instance()->findItemDataByID(id, "");
    if (!itemData || !root)
        return false;
    // loadUI() hid the three token pictures; this shows the one of the page, token_1 for page 0.
    uiparts::show(part(root, numbered("token_", page + 1)), true);
    if (UI* frame = part(root, "FrameBase1")) {
        // The picture is made once and reused by a later call. It is 8 smaller than the frame and
        // set at 4, which leaves a border of 4 on each side: a frame of 72 gets an icon of 64.
        if (!iconElement) {
            iconElement = shopui::picture("tips_icon", frame->getWidth() - 8, frame->getHeight() - 8, "");
            iconElement->setImage("Item.png", false);
            iconElement->setPosition(4, 4);
            frame->addChild(iconElement);
        }
        shopui::showItemIcon(iconElement, *itemData);
    }
    uiparts::setText(part(root, "item_name"), "<C=255,255,255> " + MarkupEscape(itemData->name) + "</C>", 20);
    uiparts::setText(part(root, "money"), "<C=255,255,255>  " + std::to_string(price) + "</C>", 20);
    return true;
}

// ---- the store ------------------------------------------------------------------------------

TokenStore* TokenStore::instance() { return &Singleton<TokenStore>::instance(); }

int TokenStore::tokenOfPage(int page)
{
    GlobalSetup* constants = GlobalSetup::instance()->geGlobalSetupData();
    switch (page) {
    case 0: return constants->Token_Man_id;
    case 1: return constants->Token_Land_id;
    case 2: return constants->Token_Sky_id;
    default: return 0;
    }
}

// Clears the choice on each page before the window is built, as selections are row indices and
// mean nothing for new lists.
void TokenStore::init()
{
    buyCount = 1;
    for (int p = 0; p < kPages; ++p) {
        pageSelIndex[p] = -1;
        pageSelected[p] = false;
    }
    curPage = -1;
    loadUI();
}

bool TokenStore::loadUI()
{
    // The old cells go before a new window is hosted, because their roots hang in the lists of the
    // previous one.
    for (auto& cells : pageCells)
        cells.clear();
    mainWindow = sidebag::hostStoreWindow("WandTrade.ui");
    if (!mainWindow)
        return false;
    mainWindow->setPosition(0, 0);
    for (int p = 0; p < kPages; ++p) {
        pageButtons[p] = part(mainWindow, numbered("tokenButton_", p + 1));
        if (pageButtons[p]) {
            pageButtons[p]->setTag(p);
            pageButtons[p]->setEvent(TE_TOUCH_DOWN, OnBtnTokenStoreShowPage, nullptr);
        }
        auto* list = uiparts::find<UIScrollView>(mainWindow, numbered("tokenItemCellsBack_", p + 1));
        pageLists[p] = list;
        if (list) {
            list->setEvent(TE_TOUCH_DOWN, onItemCellsBackDown, nullptr);
            list->SetScrollType(4);
            list->setUserData(mainWindow);
            list->setVisible(true);
        }
        UI* marker = part(mainWindow, numbered("TokenItem_Choose_", p + 1));
        chooseMarkers[p] = marker;
        if (marker && list) {
            // The marker becomes a child of the list so that it shares the coordinates of the cell
            // roots, which selectCell() uses to place it. It ignores touches so that the cell
            // beneath still gets its clicks.
            moveInto(marker, list);
            marker->setIgnoreTouch(true);
            marker->setVisible(false);
        }
    }
    UI* buy = part(mainWindow, "Button11");
    // Lists, buttons and markers are already set here, so false does not mean that the window is
    // unset.
    if (!buy)
        return false;
    buy->setEvent(TE_CLICK, OnBtntokenStoreBuyItem, nullptr);
    return true;
}

void TokenStore::release()
{
    for (auto& cells : pageCells)
        cells.clear();
    for (int p = 0; p < kPages; ++p)
        pageLists[p] = pageButtons[p] = chooseMarkers[p] = nullptr;
    mainWindow = nullptr;
    // With curPage at -1 selectedCell() answers null, although the per-page choice is not reset
    // here.
    curPage = -1;
}

void TokenStore::GetTokenStoreItemList(pk::GetTokenStoreItemListAck* ack)
{
    if (!ack)
        return;
    std::vector<pk::TokenStoreItemData> records;
    // tokenKind indexes the arrays of kPages entries below, so a record outside 0 to 2 is dropped
    // before it can reach them.
    for (const pk::TokenStoreItemData& r : ack->items)
        if (r.tokenKind >= 0 && r.tokenKind < kPages)
            records.push_back(r);
    // Sorted by item id; the stable sort keeps records with equal ids in the order they were
    // received.
    std::stable_sort(
        records.begin(), records.end(),
        [](const pk::TokenStoreItemData& a, const pk::TokenStoreItemData& b) { return a.itemDataId < b.itemDataId; });
    for (auto& cells : pageCells)
        cells.clear();
    CloseSelected();
    for (int p = 0; p < kPages; ++p) {
        uiparts::show(pageLists[p], p == 0);
        if (pageButtons[p])
            pageButtons[p]->setSelected(p == 0);
    }
    curPage = 0;
    const int top = pageLists[0] ? pageLists[0]->getHeight() - 101 : 0;
    int k[kPages] = {0, 0, 0};
    int y[kPages] = {top, top, top};
    for (const pk::TokenStoreItemData& r : records) {
        const int p = r.tokenKind;
        // Counts cells per page. Even indices stand in the left column at x 10, odd ones in the
        // right at 236 on page 0 and 226 on the others.
        const int index = k[p]++;
        const bool right = index % 2 == 1;
        const int x = right ? (p == 0 ? 236 : 226) : 10;
        auto cell = std::make_unique<TokenStoreItemCell>();
        cell->loadUI(index);
        if (cell->root && pageLists[p]) {
            cell->root->setPosition(float(x), float(y[p]));
            pageLists[p]->addChild(cell->root);
        }
        // The row drops only after its right cell. With a list 400 high top is 299: cells 0 and 1
        // stand at 299, cells 2 and 3 at 208.
        if (right)
            y[p] -= 91;
        cell->loadItemInfo(r.itemDataId, r.price, p, r.flag);
        if (p == 2)
            Log::GetInstance()->debug_out("id=%d,count=%d,x=%d,y=%d", r.itemDataId, index, x, y[p]);
        // The cell is stored even when its layout or item is lacking, so its position in the
        // vector stays equal to the index bound to its click.
        pageCells[p].push_back(std::move(cell));
    }
}

void TokenStore::showTokenItemListPage(int page)
{
    // Each page keeps its own choice across a switch, so updateItemInfo() shows the one made there
    // earlier. A page out of range leaves the lists as they are, and nothing counts as chosen.
    curPage = page;
    if (page >= 0 && page < kPages)
        for (int p = 0; p < kPages; ++p)
            uiparts::show(pageLists[p], p == page);
    updateItemInfo();
}

void TokenStore::selectCell(int index)
{
    const int p = curPage;
    if (p >= 0 && p < kPages && index >= 0 && index < int(pageCells[p].size())) {
        TokenStoreItemCell& cell = *pageCells[p][index];
        UI* marker = chooseMarkers[p];
        UI* pitch = part(cell.root, "pitch_on");
        if (marker && pitch && cell.root) {
            // Half the difference in size centres the marker on "pitch_on" if that lies at the
            // cell's origin. A marker 100 wide over one of 80 moves left by 10, then 0.5 right.
            marker->setPosition(cell.root->getPositionX() - float(marker->getWidth() - pitch->getWidth()) / 2 + 0.5f,
                                cell.root->getPositionY() - float(marker->getHeight() - pitch->getHeight()) / 2 + 1.5f);
            marker->setVisible(true);
            marker->Top();
        }
        pageSelected[p] = true;
        pageSelIndex[p] = index;
    }
    updateItemInfo();
}

const TokenStoreItemCell* TokenStore::selectedCell() const
{
    const int p = curPage;
    if (p < 0 || p >= kPages || !pageSelected[p])
        return nullptr;
    const int i = pageSelIndex[p];
    return i >= 0 && i < int(pageCells[p].size()) ? pageCells[p][i].get() : nullptr;
}

void TokenStore::updateItemInfo()
{
    UI* line = SmallBag::instance()->shortInfoLabel();
    if (!line)
        return;
    // The line belongs to the small bag, so it is blanked and the bag's own selection closed
    // before the lookup; without a chosen item it stays blank.
    line->setText("");
    SmallBag::instance()->CloseSmallBagSelected();
    const TokenStoreItemCell* cell = selectedCell();
    if (!cell || !cell->itemData)
        return;
    line->setVisible(true);
    line->setText(itemShortInfo(*cell->itemData));
}

void TokenStore::CloseSelected()
{
    for (int p = 0; p < kPages; ++p) {
        uiparts::show(chooseMarkers[p], false);
        pageSelected[p] = false;
        pageSelIndex[p] = -1;
    }
}

void TokenStore::showItemTips()
{
    const TokenStoreItemCell* cell = selectedCell();
    if (!cell || !cell->root)
        return;
    // The two widths less 80 give the tips' anchor: 70 and 200 make 190. A missing element counts
    // as 0.
    const int width = (part(cell->root, "FrameBase1") ? part(cell->root, "FrameBase1")->getWidth() : 0) +
                      (part(cell->root, "item_name") ? part(cell->root, "item_name")->getWidth() : 0) - 80;
    ItemTipsUI::instance()->setSelectedCell(cell->itemId, eng::Rect(cell->root->getPositionX(), 130, float(width), 0));
}

void TokenStore::tokenShort(int tokenItemId)
{
    const ItemData* token = ItemCfg::instance()->findItemDataByID(tokenItemId, "");
    // For an unknown token the name is empty and the box shows text 723 alone.
    const std::string name = token ? shopui::qualityBracketName(token->quality, token->name) : std::string();
    shopui::okBoxText(name + text(723));
}

void TokenStore::buyTonkenItem()
{
    buyCount = 1;
    const TokenStoreItemCell* cell = selectedCell();
    if (!cell || !cell->itemData)
        return;
    const int tokenId = tokenOfPage(curPage);
    const ItemData* token = ItemCfg::instance()->findItemDataByID(tokenId, "");
    if (!token)
        return;
    ItemPage* bag = ItemBag::instance()->getBagPage();
    // Without a bag page the count is 0, so a positive price ends in the shortage box. Price is
    // compared as it is, because buyCount was just set to 1.
    const int held = bag ? bag->getItemCount(tokenId) : 0;
    if (held < cell->price) {
        tokenShort(tokenId);
        return;
    }
    // buy() reads this and not the selection, so choosing another cell while the box is open does
    // not change the item that was asked about.
    buyItemId = cell->itemId;
    CText* texts = CText::Instance();
    const std::string question = checkedFormat(texts->GetText(722).c_str(), cell->price) +
                                 shopui::qualityBracketName(token->quality, token->name) +
                                 checkedFormat(texts->GetText(725).c_str(), buyCount) +
                                 shopui::qualityBracketName(cell->itemData->quality, cell->itemData->name);
    MessageBoxUI::UIMessageBox(texts->GetText(724), question, 3, MSGBoxOnBuyItemByToken, nullptr, nullptr);
}

void TokenStore::buy()
{
    pk::RequestBuyItem request{};
    request.itemDataId = buyItemId;
    request.count = buyCount;
    request.storeId = storeId;
    request.Send();
}

void TokenStore::OnBuyTonkenItemAck(int code)
{
    // Codes 4, 5 and 6 stand for a shortage of the token of page 0, 1 and 2; any other code shows
    // nothing here.
    switch (code) {
    case 4: tokenShort(tokenOfPage(0)); break;
    case 5: tokenShort(tokenOfPage(1)); break;
    case 6: tokenShort(tokenOfPage(2)); break;
    default: break;
    }
}

// ---- callbacks -------------------------------------------------------------------------------

void OnBtnTokenStoreShowPage(UI* ui, void*)
{
    if (ui)
        TokenStore::instance()->showTokenItemListPage(ui->getTag());
}
void onSelectTokenCellDown(UI*, void* index) { TokenStore::instance()->selectCell(int(uiparts::value(index))); }
void OnBtntokenStoreBuyItem(UI*, void*) { TokenStore::instance()->buyTonkenItem(); }
void MSGBoxOnBuyItemByToken(enMSG result, void*, void*)
{
    // Any other answer sends nothing.
    if (result == MSG_YES)
        TokenStore::instance()->buy();
}

namespace {

// The cells hold references to UI elements, so they are given up in the Leaving phase and not left
// for the singleton's own end.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "TokenStore::release", [] { TokenStore::instance()->release(); }),
};

}  // namespace
