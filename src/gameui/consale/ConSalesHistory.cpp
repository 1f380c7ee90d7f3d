// The consignment sale's own listings: the player's listings with their time
// left, taking one or all of them down.
#include "UI/CNumberInputBox.h"
#include "UI/CWaitingUI.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIMarkup.h"
#include "UI/UIParts.h"
#include "UI/UIScrollView.h"
#include "UI/UITree.h"
#include "app/Variant.h"
#include "common/tables/CText.h"
#include "common/tables/CodeText.h"
#include "common/util/CheckedFormat.h"
#include "game/HeroAndTips.h"
#include "game/item/ItemCfg.h"
#include "gameui/consale/CConSalesBank.h"
#include "gameui/mall/ShopUI.h"
#include "protocol/pk_player_shops.h"

using uiparts::part;

namespace {
constexpr int kRowWidth = 448;
constexpr int kRowHeight = 68;

// Only sends the question; the rows change when the answer reaches addSelfSellOderToPage.
void askOwnListings()
{
    pk::ConSales_GetSelfSell request{};
    request.unused = 0;
    request.Send();
}

// An orderId of 0 stands for all of the player's listings, as onAllTakeDownItem uses it; any other
// value is the id of one listing.
void sendTakeDown(int64_t orderId)
{
    pk::ConSales_TakeDown request{};
    request.listingId = orderId;
    request.Send();
}
}  // namespace

void CConSalesBank::buildHistoryWindow()
{
    UI* window = loadPanelWindow("AHSellHistoryUI.ui", {.close = {.name = "CloseButton1",
                                                                  .fun = onConSalesHistoryClose,
                                                                  .on = TE_TOUCH_DOWN,
                                                                  .sound = UI_EFFECT_CLOSE,
                                                                  .playSound = true}});
    m_historyWindow = window;
    if (!window)
        return;
    uiparts::bind(part(window, "Button12"), TE_TOUCH_DOWN, onConSalesTakeDown);
    uiparts::bind(part(window, "Button11"), TE_TOUCH_DOWN, onConSalesTakeDownAll);
    if (UI* list = part(window, "List")) {
        // The tree exists only if the window has a List, which is why the methods below test
        // m_historyTree before using it.
        m_historyTree = UITree::node();
        m_historyTree->setSelectUI("TargetLock.png", kRowWidth, kRowHeight);
        m_historyTree->setPosition(2, 0);
        list->addChild(m_historyTree);
    }
}

// The rows of the last answer stay visible until the new one arrives, since nothing is cleared
// here.
void CConSalesBank::openSelfSellUI()
{
    uiparts::openPanel(m_historyWindow);
    if (auto* list = uiparts::find<UIScrollView>(m_historyWindow, "List"))
        list->resetStartPos();
    askOwnListings();
}

void CConSalesBank::closeSelfSellUI()
{
    CNumberInputBox::instance()->Close();
    uiparts::closePanel(m_historyWindow);
}

void CConSalesBank::releaseSelfSellOrder() { m_ownOrders.clear(); }

// Rebuilds the whole list from one answer, either a fresh one from the server or the copy kept in
// m_cachedSelfSellResult. Each record becomes an OrderItem in m_ownOrders and, if the tree exists,
// a row that points to it.
void CConSalesBank::addSelfSellOderToPage(pk::ConSales_GetSelfSell_Result* reply)
{
    // Closed before the null test, so the waiting display goes away even without a reply.
    CWaitingUI::instance()->Close();
    if (!reply)
        return;
    // Rows go before the orders, because each row's user data points into m_ownOrders.
    if (m_historyTree)
        m_historyTree->clearChildItem();
    releaseSelfSellOrder();
    // When the cache itself is replayed it must not be cleared or appended to: clearing would
    // leave nothing to show, and appending would invalidate the loop that is walking the same
    // vector.
    const bool fresh = reply != &m_cachedSelfSellResult;
    if (fresh)
        m_cachedSelfSellResult.items.clear();
    for (const pk::ConSalesItem& record : reply->items) {
        if (fresh)
            m_cachedSelfSellResult.items.push_back(record);
        // Each order has its own allocation, so the address given to the row stays valid while the
        // vector grows.
        m_ownOrders.push_back(std::make_unique<OrderItem>(OrderItem::from(record)));
        OrderItem& order = *m_ownOrders.back();
        if (!m_historyTree)
            continue;
        UITreeItem* row = m_historyTree->addItemByUiFile(
            order.currency != 0 ? "AHSellHistoryList2.ui" : "AHSellHistoryList.ui", kRowWidth, kRowHeight);
        row->setUserData(&order);
        // If startRow yields no item data the row is left unfilled; a later replay of the cached
        // answer builds it again.
        if (const ItemData* data = startRow(row, order, "consalesbankselfoder"))
            fillRow(row, order, *data, "ItemNum", 24, false);
    }
    placeInList(m_historyTree, part(m_historyWindow, "List"));
}

// Runs the last answer through the same path, which replaces every row and order without asking
// the server.
void CConSalesBank::OnUpdateSelfOderPageBySereverReturnItemCfg() { addSelfSellOderToPage(&m_cachedSelfSellResult); }

// The result points into m_ownOrders and is valid only until the next rebuild, so callers use it
// at once and do not store it.
const OrderItem* CConSalesBank::selectedOwn() const
{
    UITreeItem* row = m_historyTree ? m_historyTree->getSelect() : nullptr;
    return row ? static_cast<const OrderItem*>(row->getUserData()) : nullptr;
}

void CConSalesBank::askTakeDownSelected()
{
    const OrderItem* order = selectedOwn();
    if (!order) {
        game::showTextTip(190);
        return;
    }
    shopui::askBox(checkedFormat("%s%s%sx%d</C>", text(191), shopui::qualityHead(order->quality),
                                 MarkupEscape(order->itemName), order->count),
                   onConSalesTakeDownYes);
}

// Reads the selection again instead of remembering it from the question, since an answer may have
// replaced the orders while the box was open. With no row selected, only the tip is shown.
void CConSalesBank::onTakeDownItem()
{
    const OrderItem* order = selectedOwn();
    if (!order) {
        game::showTextTip(190);
        return;
    }
    // Listings in gold cannot be taken down while this world flag is set; onSellItem refuses new
    // gold listings on the same test.
    if (order->currency == 1 && Variant::instance().getWorldVariantFlag(1, 9)) {
        game::showTextTip(1525);
        return;
    }
    sendTakeDown(order->orderId);
}

void CConSalesBank::askTakeDownAll() { shopui::askBox(text(192), onConSalesTakeDownAllYes); }

void CConSalesBank::onAllTakeDownItem()
{
    sendTakeDown(0);
    closeSelfSellUI();
}

// Handles every take-down answer, not only the one for all listings: first is the scope from the
// message. Codes 1 and 2 share one text. Only success with scope 0 asks for the listings again.
void CConSalesBank::onAllTakeDownItemResult(int first, int code)
{
    if (const int textId = textOfCode({{0, 204}, {1, 205}, {2, 205}, {3, 206}, {4, 207}}, code))
        game::showTextTip(textId);
    if (code == 0 && first == 0)
        askOwnListings();
}

// ---- callbacks -------------------------------------------------------------------------------

void onConSalesOpenHistory(UI*, void*) { CConSalesBank::instance()->openSelfSellUI(); }
void onConSalesTakeDown(UI*, void*) { CConSalesBank::instance()->askTakeDownSelected(); }
void onConSalesTakeDownYes(enMSG result, void*, void*)
{
    if (result == MSG_YES)
        CConSalesBank::instance()->onTakeDownItem();
}
void onConSalesTakeDownAll(UI*, void*) { CConSalesBank::instance()->askTakeDownAll(); }
void onConSalesTakeDownAllYes(enMSG result, void*, void*)
{
    if (result == MSG_YES)
        CConSalesBank::instance()->onAllTakeDownItem();
}
void onConSalesHistoryClose(UI*, void*) { CConSalesBank::instance()->closeSelfSellUI(); }
