/*
 * Carries one quick purchase from price request to finished label. A screen asks for an item's
 * price, the reply is stored in m_priceItem and shown, the picker sets m_buyCount, and buying
 * sends both to the server. A sent purchase leaves m_buyPending set, and updateShowUI later uses
 * it up to rewrite the label of the screen that asked. That label is kept as a path of names and
 * looked up again when needed, so no pointer into another window is held.
 */
#include "gameui/mall/CBazzarItem.h"

#include <cstdio>

#include "UI/CWaitingUI.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIParts.h"
#include "UI/UIScroll.h"
#include "app/CoreSteps.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "game/item/ItemCfg.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemPage.h"
#include "gameui/mall/BazzarRules.h"
#include "gameui/mall/CBazzar.h"
#include "gameui/mall/ShopUI.h"
#include "protocol/pk_player_shops.h"

using uiparts::part;

namespace {
constexpr const char* kLayout = "MassageChongZhi.ui";

// The names from a loaded window down to an element, the window's own first;
// empty when the element is in no window the UI manager keeps.
std::vector<std::string> pathOf(UI* element)
{
    // Names are gathered from the element upwards and appended in reverse. Element "Count" in
    // "Panel" in a window kept as "Bag.ui" gives below = {Count, Panel} and the path {Bag.ui,
    // Panel, Count}.
    std::vector<std::string> below;
    for (UI* at = element; at; at = dynamic_cast<UI*>(at->getParent())) {
        for (const auto& [name, window] : UIManager::Instance()->GetUIMap()) {
            if (window == at) {
                std::vector<std::string> path{name};
                path.insert(path.end(), below.rbegin(), below.rend());
                return path;
            }
        }
        below.push_back(at->getName());
    }
    return {};
}
}  // namespace

CBazzarItem* CBazzarItem::instance() { return initOnce(Singleton<CBazzarItem>::instance()); }

void CBazzarItem::init()
{
    UI* window = loadPanelWindow(
        kLayout,
        {.close = {
             .name = "CloseButton1", .fun = onBazzarItemCancelBtnUP, .sound = UI_EFFECT_CLOSE, .playSound = true}});
    if (!window)
        return;  // tried again at the next instance()
    m_window = window;
    m_picker = part(window, "NumGridBase4");
    if (auto* picker = dynamic_cast<UIScroll*>(m_picker)) {
        picker->setShowAddAndReduce(true);
        picker->setUpdateFunc(BazzarItemUIScrollUpdate);
    }
    uiparts::bind(part(window, "YES"), TE_CLICK, onBazzarItemBuyBtnUP);
    uiparts::bind(part(window, "NO"), TE_CLICK, onBazzarItemCancelBtnUP);
    m_name = part(window, "Text1");
    m_price = part(window, "NumGridBase1");
    m_count = part(window, "NumGridBase3");
    m_total = part(window, "NumGridBase2");
    // Stays null when the layout has no TeamHead1; fill and onShowItemTips test for that.
    m_icon = nullptr;
    if (UI* head = part(window, "TeamHead1")) {
        head->setEvent(TE_CLICK, BazzarItemShowItemTips, nullptr);
        m_icon = shopui::picture("BazzarItemIcon", 55, 55, "");
        m_icon->setPosition(5, 5);
        head->addChild(m_icon);
    }
    // A rebuilt dialog starts with the label refresh off, so a caller has to switch it on after
    // the build.
    m_isUpdataUI = false;
    m_buyPending = false;
    m_bInit = true;
}

void CBazzarItem::unInit()
{
    m_bInit = false;
    m_window = m_picker = m_name = m_price = m_count = m_total = m_icon = nullptr;
    m_buyPending = false;
    m_labelPath.clear();
    m_framePath.clear();
}

void CBazzarItem::Open(int itemId, int afterBuy)
{
    // Kept on this side until onBuy reads it; a second request before the reply replaces it.
    m_afterBuy = afterBuy;
    pk::U2GS_RequestBazzarItemPrice request{};
    request.itemDataId = itemId;
    request.Send();
}

void CBazzarItem::Open(pk::U2GS_RequestBazzarItemPrice_Result* reply)
{
    if (!reply || reply->items.empty())
        return;
    m_priceItem = reply->items.front();
    // Without the item's definition fill returns early, and updateByServerReturnItemCfg fills
    // again once it arrives, which needs the window to be visible.
    fill();
    uiparts::openPanel(m_window);
}

void CBazzarItem::fill()
{
    const ItemData* data = ItemCfg::instance()->findItemDataByID(m_priceItem.itemId, "bazzarItem");
    if (!data)
        return;
    if (auto* picker = dynamic_cast<UIScroll*>(m_picker)) {
        picker->setCurrentNum(0);
        // The picker counts from 0 while purchases count from 1: maxAmount 99 gives a picker limit
        // of 98, and a maxAmount of 0 still leaves the single choice of one item.
        picker->setMaxNum(std::max(0, data->maxAmount - 1));
    }
    m_buyCount = 1;
    if (m_window && m_name)
        m_name->setText(checkedFormat(CText::Instance()->GetText(808).c_str(),
                                      shopui::qualityBracketName(data->quality, data->name)));
    if (m_window && m_price)
        m_price->setText(std::to_string(bazzar::effectivePrice(m_priceItem.goldPrice, m_priceItem.discount)));
    writeCounts();
    if (m_window && m_icon) {
        shopui::showItemIcon(m_icon, *data);
        m_icon->setVisible(true);
    }
}

void CBazzarItem::writeCounts()
{
    if (m_window && m_count)
        m_count->setText(std::to_string(m_buyCount));
    if (m_window && m_total)
        m_total->setText(
            std::to_string(bazzar::quickBuyTotal(m_priceItem.goldPrice, m_priceItem.discount, m_buyCount)));
}

void CBazzarItem::Close()
{
    shopui::hideTips();
    uiparts::closePanel(m_window);
}

void CBazzarItem::onBuy()
{
    CBazzar* mall = CBazzar::instance();
    // Settles whether there is a password before the lock is read. If it is locked, the entry
    // window opens and this dialog stays up, so the player can press buy again after unlocking.
    mall->resolveGoldPassword();
    if (!mall->getIsUnlocking()) {
        mall->showImportPassWordUI();
        return;
    }
    Close();
    CWaitingUI::instance()->Open();
    pk::BazzarBuyRequest request{};
    request.itemDataId = m_priceItem.itemId;
    request.currency = 0;
    request.count = bazzar::wireCount(m_buyCount);
    request.Send();
    // One flag, not a counter: updateShowUI clears it at the next successful purchase.
    m_buyPending = true;
    if (m_afterBuy == 1)
        if (ItemPage* bag = ItemBag::instance()->getBagPage())
            bag->show(true);
}

void CBazzarItem::updateScroll()
{
    auto* picker = dynamic_cast<UIScroll*>(m_window.live(m_picker));
    // An entryId of 0 means no offer has been received yet, so there is nothing to price.
    if (m_priceItem.entryId == 0 || !picker)
        return;
    m_buyCount = picker->getCurrentNum() + 1;
    writeCounts();
}

void CBazzarItem::onShowItemTips()
{
    if (UI* head = part(m_window, "TeamHead1"))
        shopui::tipsBeside(m_priceItem.itemId, m_icon ? m_icon : head, 66, 66);
}

// Walks down from the window one name at a time and stops at the first one missing. It only looks;
// updateShowUI clears the stored paths.
UI* CBazzarItem::findRemembered(const std::vector<std::string>& path)
{
    if (path.empty())
        return nullptr;
    UI* window = UIManager::Instance()->findUI(path.front());
    if (!window || !window->isVisible())
        return nullptr;
    UI* at = window;
    for (size_t i = 1; i < path.size() && at; ++i)
        at = at->findUI(path[i]);
    return at;
}

void CBazzarItem::updateShowUI()
{
    if (!m_buyPending)
        return;
    // Cleared before the other checks, so a purchase is used up even when no label gets refreshed.
    m_buyPending = false;
    if (!m_isUpdataUI)
        return;
    UI* label = findRemembered(m_labelPath);
    if (!label) {
        // The caller's window has closed: it is not refreshed any more.
        m_labelPath.clear();
        m_framePath.clear();
        return;
    }
    UI* frame = findRemembered(m_framePath);
    ItemPage* bag = ItemBag::instance()->getBagPage();
    const int held = bag ? bag->getItemCount(m_needItemId) : 0;
    std::string counts;
    // The needed count comes first: 5 needed and 3 held shows a red "5/3" with the frame visible,
    // while 5 held shows a plain "5/5" and hides the frame.
    if (held < m_needCount) {
        uiparts::show(frame, true);
        counts = checkedFormat("<C=255,0,0>%d/%d</C>", m_needCount, held);
    } else {
        uiparts::show(frame, false);
        counts = checkedFormat("%d/%d", m_needCount, held);
    }
    if (m_needRichText)
        label->setText(counts, 18, eng::Size(float(label->getWidth()), float(label->getHeight())), 68, false);
    else
        label->setText(counts);
}

void CBazzarItem::updateByServerReturnItemCfg()
{
    // Filling again also puts the quantity back to 1 and the picker to 0.
    if (m_window && m_window->isVisible())
        fill();
}

void CBazzarItem::setNumberChangeData(UI* label, UI* frame, int needCount, int needItemId, bool richText)
{
    m_labelPath = pathOf(label);
    m_framePath = frame ? pathOf(frame) : std::vector<std::string>{};
    m_needCount = needCount;
    m_needItemId = needItemId;
    m_needRichText = richText;
}

void onBazzarItemBuyBtnUP(UI*, void*) { CBazzarItem::instance()->onBuy(); }
void onBazzarItemCancelBtnUP(UI*, void*) { CBazzarItem::instance()->Close(); }
void BazzarItemShowItemTips(UI*, void*) { CBazzarItem::instance()->onShowItemTips(); }

bool BazzarItemUIScrollUpdate(UI*, float)
{
    CBazzarItem::instance()->updateScroll();
    return false;
}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CBazzarItem::unInit", [] { CBazzarItem::instance()->unInit(); }),
};

}  // namespace
