#include "gameui/shop/MFCreditsShop.h"

#include <algorithm>
#include <cstdio>

#include "UI/CWaitingUI.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIData.h"
#include "UI/UIManager.h"
#include "UI/UIParts.h"
#include "UI/UIScroll.h"
#include "UI/UIScrollView.h"
#include "app/CoreSteps.h"
#include "common/tables/CText.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/item/ItemCfg.h"
#include "gameui/bag/ItemTipsUI.h"
#include "protocol/pk_player_shops.h"

using uiparts::part;

namespace {
constexpr const char* kDialogLayout = "NpcTradeNum.ui";
constexpr int kDialogIndex = 2;

void bindSound(UI* element, UIEventFun fun, UIMusicEffect_Type sound)
{
    if (!element)
        return;
    element->setEvent(TE_CLICK, fun, nullptr);
    element->setPlayEffect(true);
    element->setUIEffectType(sound);
}
}  // namespace

// ---- cells -----------------------------------------------------------------------------------

bool SortByM1(const MFCreditItem& a, const MFCreditItem& b) { return a.orderNo < b.orderNo; }

UI* MFCreditItem::GenerateUI(const char* layout)
{
    UIDataGroup group;
    return group.Load(layout) ? group.createUIBase() : nullptr;
}

bool MFCreditItem::init()
{
    root = GenerateUI("IntegrationShopList.ui");
    if (!root)
        return false;
    iconElement = part(root, "ItemIcon");
    nameLabel = part(root, "ItemName");
    amountLabel = part(root, "amount");
    return true;
}

void MFCreditItem::updateUI()
{
    const ItemData* data = ItemCfg::instance()->findItemDataByID(itemId, "");
    if (!data || !root)
        return;
    uiparts::bind(part(root, "BuyButton"), TE_CLICK, BtnAction_Buy, itemId);
    if (iconElement) {
        shopui::showItemIcon(iconElement, *data);
        UI* inner = shopui::picture("CreditItemIcon", 58, 58, "");
        inner->setPosition(5, 5);
        shopui::showItemIcon(inner, *data);
        iconElement->addChild(inner);
    }
    if (amountLabel)
        amountLabel->setText(std::to_string(price) + " " + text(1594));
    if (nameLabel)
        nameLabel->setText(shopui::qualityName(data->quality, data->name));
    if (UI* frame = part(root, "frame")) {
        frame->setEvent(TE_CLICK, CreditItemSelect, reinterpret_cast<void*>(intptr_t(orderNo)));
        selectFrame = shopui::picture("CreditSelect", 274, 164, "");
        selectFrame->setImage("ItemSelect.png", false);
        selectFrame->setPosition(-2, -2);
        selectFrame->setVisible(false);
        frame->addChild(selectFrame);
    }
}

void MFCreditItem::ShowSelectCell(bool show)
{
    if (!selectFrame)
        return;
    if (!show) {
        selectFrame->setVisible(false);
        selectedKey = -1;
    } else if (selectedKey != orderNo) {
        selectFrame->setVisible(true);
        selectedKey = orderNo;
    } else {
        shopui::tipsBeside(itemId, selectFrame);
    }
}

// ---- the shop ----------------------------------------------------------------------------------

MFCreditsShop* MFCreditsShop::ShareInstance() { return initOnce(Singleton<MFCreditsShop>::instance()); }

void MFCreditsShop::init()
{
    if (initialised)
        return;
    mainWindow = loadPanelWindow("IntegrationShop.ui");
    initialised = true;
    if (mainWindow) {
        for (int i = 0; i < kPages; ++i) {
            char name[24];
            std::snprintf(name, sizeof name, "%s%d", "Shoplist_", i + 1);
            pageLists[i] = part(mainWindow, name);
            if (auto* list = dynamic_cast<UIScrollView*>(pageLists[i]))
                list->SetScrollType(4);
            std::snprintf(name, sizeof name, "PageButton%d", i + 1);
            uiparts::bind(part(mainWindow, name), TE_TOUCH_DOWN, CreditOnSwitchBtnDown, i);
        }
        if (UI* first = part(mainWindow, "PageButton1"))
            first->setSelected(true);
        pointsLabel = part(mainWindow, "NumGold");
        bindSound(part(mainWindow, "CloseButton1"), CreditOnCloseBtnUP, UI_EFFECT_CLOSE);
        bindSound(part(mainWindow, "MoneyButton"), CreditOnExplainBtnUP, UI_EFFECT_BUTTON);
        infoWindow = loadPanelWindow("IntegrationShopInfo.ui");
        if (infoWindow)
            bindSound(part(infoWindow, "btnQuit"), CreditOnHelpBtnUP, UI_EFFECT_BUTTON);
    }
    SwitchPage(0);
    quantityDialog = UIManager::Instance()->findUI(kDialogLayout, kDialogIndex);
    if (!quantityDialog) {
        quantityDialog =
            preparePanelWindow(UIManager::Instance()->loadUIWithIndex(kDialogLayout, kDialogIndex, true, 0));
        if (quantityDialog) {
            if (auto* slider = uiparts::find<UIScroll>(quantityDialog, "NpcTrade_NumSlider1")) {
                slider->setShowAddAndReduce(true);
                slider->setUpdateFunc(CreditItemUIScrollUpdate);
            }
            uiparts::bind(part(quantityDialog, "Button11"), TE_CLICK, onCredtiItemBuyBtnUP);
            uiparts::bind(part(quantityDialog, "Button12"), TE_CLICK, onCredtItemCancelBtnUP);
            bindSound(part(quantityDialog, "CloseButton1"), onCredtItemCancelBtnUP, UI_EFFECT_CLOSE);
        }
    }
    quantitySlider = part(quantityDialog, "NpcTrade_NumSlider1");
    nameLabel = part(quantityDialog, "ItemName");
    priceLabel = part(quantityDialog, "GoldNum");
    countLabel = part(quantityDialog, "NpcTrade_NumText1");
    totalLabel = part(quantityDialog, "GoldNum1");
    dialogIcon = nullptr;
    if (UI* frame = part(quantityDialog, "FrameBase1")) {
        frame->setEvent(TE_CLICK, CritemItemShowItemTips, nullptr);
        dialogIcon = part(frame, "CreditDialogIcon");
        if (!dialogIcon) {
            dialogIcon = shopui::picture("CreditDialogIcon", 55, 55, "");
            dialogIcon->setPosition(7, 7);
            frame->addChild(dialogIcon);
        }
    }
    buyItemId = 0;
}

void MFCreditsShop::unInit()
{
    mainWindow = pointsLabel = infoWindow = quantityDialog = quantitySlider = nullptr;
    nameLabel = priceLabel = countLabel = totalLabel = dialogIcon = nullptr;
    for (UI*& list : pageLists)
        list = nullptr;
    buyItemId = 0;
    initialised = false;
    openPending.clear();
    curPage = -1;
    for (auto& page : pages)
        page.clear();
}

void MFCreditsShop::Show(bool open)
{
    if (!open) {
        uiparts::closePanel(mainWindow);
        return;
    }
    RequestList(true);
    openPending.start();
    UpdateUI();
}

void MFCreditsShop::RequestList(bool flag)
{
    CWaitingUI::instance()->Open();
    pk::U2GS_RequestPointShop request{};
    request.flag = flag ? 1 : 0;
    request.Send();
}

void MFCreditsShop::PointShopCfgList(pk::GS2U_PointShopCfgList* msg)
{
    if (!msg)
        return;
    for (auto& page : pages)
        page.clear();
    buyItemId = 0;
    for (const pk::pointShopCfg& r : msg->items) {
        if (r.page < 0 || r.page >= kPages)
            continue;
        MFCreditItem cell;
        if (!cell.init())
            continue;
        cell.itemId = r.itemDataId;
        cell.orderNo = r.key;
        cell.page = r.page;
        cell.price = r.price;
        cell.updateUI();
        // A page without a list keeps its articles; their trees, shown nowhere, go with the frame.
        if (!pageLists[r.page])
            cell.forgetTree();
        pages[r.page].push_back(cell);
    }
    UpdateAllPages();
}

void MFCreditsShop::UpdateAllPages()
{
    for (int p = 0; p < kPages; ++p) {
        UI* list = pageLists[p];
        if (!list)
            continue;
        std::stable_sort(pages[p].begin(), pages[p].end(), SortByM1);
        list->removeAllChildrenWithCleanup(true);
        for (int i = 0; i < int(pages[p].size()); ++i) {
            UI* root = pages[p][i].root;
            root->setPosition(float(11 + 280 * (i % 3)), float(180 - 165 * (i / 3)));
            list->addChild(root);
        }
    }
    CWaitingUI::instance()->Close();
    if (openPending.isSet()) {
        openPending.clear();
        uiparts::openPanel(mainWindow);
    }
}

void MFCreditsShop::SwitchPage(int type)
{
    curPage = type;
    for (int p = 0; p < kPages; ++p)
        uiparts::show(pageLists[p], p == type);
}

void MFCreditsShop::OnSelect(int orderNo, bool)
{
    for (auto& page : pages)
        for (MFCreditItem& cell : page)
            cell.ShowSelectCell(cell.orderNo == orderNo);
}

void MFCreditsShop::UpdateUI()
{
    if (CHero* h = game::hero(); h && pointsLabel)
        pointsLabel->setText(std::to_string(h->getshopPoint()));
}

const MFCreditItem* MFCreditsShop::FindItemWithID(int itemId) const
{
    for (const auto& page : pages) {
        for (const MFCreditItem& cell : page)
            if (cell.itemId == itemId)
                return &cell;
    }
    return nullptr;
}

void MFCreditsShop::BuyPointWithID(int itemId)
{
    const MFCreditItem* cell = FindItemWithID(itemId);
    if (!cell) {
        showMessageBox(text(1600));
        return;
    }
    CHero* h = game::hero();
    if (!h || h->getshopPoint() < cell->price) {
        showMessageBox(text(1598));
        return;
    }
    OpenBazzarUI(cell);
}

void MFCreditsShop::OpenBazzarUI(const MFCreditItem* cell)
{
    if (!cell || !quantityDialog)
        return;
    buyItemId = cell->itemId;
    if (const ItemData* data = ItemCfg::instance()->findItemDataByID(cell->itemId, "bazzarItem")) {
        auto* slider = dynamic_cast<UIScroll*>(quantitySlider);
        if (slider) {
            slider->setCurrentNum(0);
            slider->setMaxNum(std::max(0, data->maxAmount - 1));
        }
        buyCount = 1;
        if (nameLabel)
            nameLabel->setText(shopui::qualityBracketName(data->quality, data->name));
        if (priceLabel)
            priceLabel->setText(std::to_string(cell->price));
        if (countLabel)
            countLabel->setText(std::to_string(buyCount));
        if (totalLabel)
            totalLabel->setText(std::to_string(int64_t(buyCount) * cell->price));
        if (dialogIcon) {
            shopui::showItemIcon(dialogIcon, *data);
            dialogIcon->setVisible(true);
        }
    }
    uiparts::openPanel(quantityDialog);
}

void MFCreditsShop::updateScroll()
{
    const MFCreditItem* cell = buyItem();
    auto* slider = dynamic_cast<UIScroll*>(quantitySlider);
    if (!cell || !slider)
        return;
    buyCount = slider->getCurrentNum() + 1;
    if (countLabel)
        countLabel->setText(std::to_string(buyCount));
    if (totalLabel)
        totalLabel->setText(std::to_string(int64_t(buyCount) * cell->price));
}

void MFCreditsShop::BuyItem()
{
    const MFCreditItem* cell = buyItem();
    if (!cell || !quantityDialog)
        return;
    pk::U2GS_BuyPointShopItem request{};
    request.itemDataId = cell->itemId;
    request.count = buyCount;
    request.Send();
    CWaitingUI::instance()->Open();
}

void MFCreditsShop::CloseUI() { uiparts::closePanel(quantityDialog); }

void MFCreditsShop::ShowItemTips()
{
    if (const MFCreditItem* cell = buyItem(); cell && dialogIcon)
        shopui::tipsBeside(cell->itemId, dialogIcon, 66, 66);
}

void MFCreditsShop::ShowHelper(bool open)
{
    if (open)
        uiparts::openPanel(infoWindow);
    else
        uiparts::closePanel(infoWindow);
}

void MFCreditsShop::BuyPointShopItemAck(pk::GS2U_BuyPointShopItemAck* msg)
{
    CWaitingUI::instance()->Close();
    if (!msg)
        return;
    int textId = 0;
    switch (msg->result) {
    case 0: textId = 1595; break;
    case -1: textId = 1596; break;
    case -2: textId = 1597; break;
    case -3: textId = 1598; break;
    case -4: textId = 1599; break;
    default: break;
    }
    showMessageBox(textId ? text(textId) : std::string());
    UpdateUI();
}

void MFCreditsShop::showMessageBox(const std::string& text)
{
    MessageBoxUI::UIMessageBox(::text(36), text, 1, MessageAsk, nullptr, nullptr);
}

// ---- callbacks ---------------------------------------------------------------------------------

void CreditOnSwitchBtnDown(UI*, void* page) { MFCreditsShop::ShareInstance()->SwitchPage(int(uiparts::value(page))); }
void CreditOnCloseBtnUP(UI*, void*) { MFCreditsShop::ShareInstance()->Show(false); }
void CreditOnExplainBtnUP(UI*, void*) { MFCreditsShop::ShareInstance()->ShowHelper(true); }
void CreditOnHelpBtnUP(UI*, void*) { MFCreditsShop::ShareInstance()->ShowHelper(false); }
void BtnAction_Buy(UI*, void* itemId) { MFCreditsShop::ShareInstance()->BuyPointWithID(int(uiparts::value(itemId))); }
void CreditItemSelect(UI*, void* orderNo)
{
    MFCreditsShop::ShareInstance()->OnSelect(int(uiparts::value(orderNo)), true);
}

bool CreditItemUIScrollUpdate(UI*, float)
{
    MFCreditsShop::ShareInstance()->updateScroll();
    return false;
}

void onCredtiItemBuyBtnUP(UI*, void*) { MFCreditsShop::ShareInstance()->BuyItem(); }
void onCredtItemCancelBtnUP(UI*, void*) { MFCreditsShop::ShareInstance()->CloseUI(); }
void CritemItemShowItemTips(UI*, void*) { MFCreditsShop::ShareInstance()->ShowItemTips(); }

void onMsgBoxShopPoint(enMSG result, void*, void* itemId)
{
    if (result != MSG_YES)
        return;
    pk::U2GS_BuyPointShopItem request{};
    request.itemDataId = int(uiparts::value(itemId));
    request.count = 1;
    request.Send();
    CWaitingUI::instance()->Open();
}

void MessageAsk(enMSG, void*, void*) {}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "MFCreditsShop::unInit", [] { MFCreditsShop::ShareInstance()->unInit(); }),
};

}  // namespace
