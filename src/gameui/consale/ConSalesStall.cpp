// The consignment sale's stall window: every listing of one other player in
// two columns, buying one of them and a private chat with the seller.
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIMarkup.h"
#include "UI/UIParts.h"
#include "UI/UIScrollView.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "game/HeroAndTips.h"
#include "game/item/ItemCfg.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/chat/CChat.h"
#include "gameui/consale/CConSalesBank.h"
#include "gameui/main/CGameMainUI.h"
#include "gameui/mall/ShopUI.h"
#include "protocol/pk_player_shops.h"

using uiparts::part;

namespace {
// The vertical step from one pair of listings to the next, despite its name. The rows and the
// selection frame are both placed with it, so they stay aligned when it changes.
constexpr int kColumnStep = 93;
}

void CConSalesBank::buildStallWindow()
{
    UI* window = loadPanelWindow("SaleUI.ui", {.close = {.name = "btnQuit", .fun = onConSalesStallQuit}});
    // Stored before the check, so a failed load leaves the member null and no button bound.
    m_stallWindow = window;
    if (!window)
        return;
    uiparts::bind(part(window, "Button11"), TE_CLICK, onConSalesStallBuy);
    uiparts::bind(part(window, "Button12"), TE_CLICK, onConSalesStallChat);
}

void CConSalesBank::onCheckPlayerItems(long long playerId, std::string name)
{
    pk::U2GS_CheckPlayerConSalesItem request;
    request.playerId = playerId;
    request.name = std::move(name);
    request.Send();
}

// Draws a new reply or the cached one and drops the old selection. Without a reply or a list frame
// nothing changes, the cache included.
void CConSalesBank::onCheckPlayerItemsResult(pk::GS2U_CheckPlayerConSalesItem_Result* reply)
{
    auto* frame = uiparts::find<UIScrollView>(m_stallWindow, "FrameType21");
    if (!reply || !frame)
        return;
    // A redraw passes the cache itself. Clearing or extending it then would destroy the very list
    // the loop below reads, so the cache is written only for another reply.
    const bool fresh = reply != &m_cachedStallResult;
    if (fresh) {
        m_cachedStallResult.playerId = reply->playerId;
        m_cachedStallResult.name = reply->name;
        m_cachedStallResult.items.clear();
    }
    m_stallOwnerName = reply->name;
    m_stallOwnerId = reply->playerId;
    frame->removeAllChildrenWithCleanup(true);
    m_stallSelectionFrame = shopui::picture("StallSelect", 283, 102, "");
    m_stallSelectionFrame->setImage("TargetLock.png", false);
    m_stallSelectionFrame->setVisible(false);
    m_selectedStallOrder = 0;
    // Escaped for the title alone, so markup in a player's name shows as text; m_stallOwnerName
    // stays raw because the chat addresses the seller by it.
    const std::string shownName = MarkupEscape(m_stallOwnerName);
    if (UI* title = part(m_stallWindow, "NameText"))
        title->setText(checkedFormat(CText::Instance()->GetText(938).c_str(), shownName, shownName));
    int x = 5;
    int y = frame->getHeight() - 5;
    m_stallOrders.clear();
    const std::vector<pk::ConSalesItem>& items = reply->items;
    for (size_t i = 0; i < items.size(); ++i) {
        const pk::ConSalesItem& record = items[i];
        // Cached before the item lookup, so a listing whose item data is still unknown is kept for
        // the redraw.
        if (fresh)
            m_cachedStallResult.items.push_back(record);
        const ItemData* data = ItemCfg::instance()->findItemDataByID(record.itemDataId, "consalesbankplayeroder");
        if (!data)
            continue;  // drawn again once its data has come
        OrderItem order = OrderItem::from(record);
        order.itemName = data->name;
        m_stallOrders.push_back(order);
        UI* row = frame->loadChild(order.currency != 0 ? "SaleItemUI2.ui" : "SaleItemUI.ui");
        if (!row)
            continue;
        // An even index starts a new line on the left, an odd one joins it on the right. With a
        // frame height of 400, index 0 lies at (5, 302), index 1 at (282, 302) and index 2 at (5,
        // 209).
        if (i % 2 == 1) {
            x = 282;
        } else {
            x = 5;
            y -= kColumnStep;
        }
        row->setPosition(float(x), float(y));
        uiparts::setText(part(row, "ItemName"), shopui::qualityName(data->quality, data->name), 20);
        uiparts::show(part(row, "GameMoney11"), order.currency == 0);
        uiparts::show(part(row, "GameGold11"), order.currency != 0);
        if (UI* price = part(row, "NumGridBase1"))
            price->setText(checkedFormat("<C=255,255,0>%d</C>", order.price));
        if (UI* base = part(row, "FrameBase1")) {
            UI* icon = shopui::picture("StallItemIcon", 66, 66, "");
            icon->setPosition(4, 4);
            shopui::showItemIcon(icon, *data);
            icon->setText(checkedFormat("<C=255,255,0>%d</C>", order.count), 0, 68);
            base->addChild(icon);
        }
        if (UI* select = part(row, "select")) {
            // The click needs both values: the order id finds the listing, the index places the
            // selection frame. The id has 64 bits and may not fit a pointer, so only the index
            // travels as user data.
            select->setParam64(order.orderId);
            select->setEvent(TE_CLICK, onConSalesStallSelect, reinterpret_cast<void*>(intptr_t(i)));
        }
    }
    // From here the selection frame is a child like the rows. The next reply removes it with them,
    // which is why each drawing makes a new one.
    frame->addChild(m_stallSelectionFrame);
    frame->resetStartPos();
    showCheckPlayerItemsUI(true);
}

void CConSalesBank::OnUpdatePlayerOderPageBySereverReturnItemCfg() { onCheckPlayerItemsResult(&m_cachedStallResult); }

void CConSalesBank::showCheckPlayerItemsUI(bool show)
{
    if (show) {
        uiparts::openPanel(m_stallWindow);
        return;
    }
    uiparts::closePanel(m_stallWindow);
    shopui::hideTips();
}

// The pointer leads into m_stallOrders and is good only until the next reply clears that list;
// null means that no such order was drawn.
const OrderItem* CConSalesBank::stallOrder(long long orderId) const
{
    for (const OrderItem& order : m_stallOrders)
        if (order.orderId == orderId)
            return &order;
    return nullptr;
}

// Puts the selection frame slightly left of and below the row's own position. With a height of
// 400, index 3 gives (277, 207), while its row lies at (282, 209).
void CConSalesBank::SetCheckPlayerItemsSelect(int index, long long orderId)
{
    UI* frame = part(m_stallWindow, "FrameType21");
    if (m_stallSelectionFrame && frame) {
        m_stallSelectionFrame->setVisible(true);
        m_stallSelectionFrame->setPosition(float(index % 2 == 1 ? 277 : 0),
                                           float(frame->getHeight() - 100 - kColumnStep * (index / 2)));
    }
    // Compared before the new id is stored, so the first click only marks a listing and a second
    // click on it opens the item's tips.
    if (orderId == m_selectedStallOrder)
        if (const OrderItem* order = stallOrder(orderId); order && order->itemId != 0)
            shopui::tipsBeside(order->itemId, m_stallSelectionFrame);
    m_selectedStallOrder = orderId;
}

void CConSalesBank::askBuyStallItem()
{
    const OrderItem* order = stallOrder(m_selectedStallOrder);
    if (!order || m_selectedStallOrder == 0)
        return;
    shopui::askBox(buyQuestion(*order), onConSalesStallBuyYes);
}

// Runs after the question is answered with yes and reads the selection anew. A reply that arrived
// in between has reset it to 0, and then tip 190 appears instead of a request.
void CConSalesBank::OnCheckPlayerItemsBuy()
{
    if (m_selectedStallOrder == 0) {
        game::showTextTip(190);
        return;
    }
    pk::ConSales_BuyItem request{};
    request.listingId = m_selectedStallOrder;
    request.Send();
}

void CConSalesBank::OnCheckPlayerItemChat()
{
    CChat* chat = CChat::instance();
    chat->setChatToPlayer(m_stallOwnerName);
    // Type 0 is the only one that is switched: to 2 when the handle mode is non-zero, otherwise to
    // 1. Other chat types stay as they are.
    if (chat->getChatUIType() == 0)
        chat->switchChatUI(ChatUIType(CGameMainUI::instance()->getHandleMode() != 0 ? 2 : 1));
    showCheckPlayerItemsUI(false);
}

// ---- callbacks -------------------------------------------------------------------------------

void onConSalesStallQuit(UI*, void*) { CConSalesBank::instance()->showCheckPlayerItemsUI(false); }
void onConSalesStallBuy(UI*, void*) { CConSalesBank::instance()->askBuyStallItem(); }
void onConSalesStallBuyYes(enMSG result, void*, void*)
{
    if (result == MSG_YES)
        CConSalesBank::instance()->OnCheckPlayerItemsBuy();
}
void onConSalesStallChat(UI*, void*) { CConSalesBank::instance()->OnCheckPlayerItemChat(); }
void onConSalesStallSelect(UI* ui, void* index)
{
    if (ui)
        CConSalesBank::instance()->SetCheckPlayerItemsSelect(int(uiparts::value(index)), ui->getParam64());
}
