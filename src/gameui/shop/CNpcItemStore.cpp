#include "gameui/shop/CNpcItemStore.h"

#include <cstdio>

#include "UI/CWaitingUI.h"
#include "UI/UI.h"
#include "UI/UIParts.h"
#include "app/CoreSteps.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "game/item/ItemCfg.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemPage.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/bag/SmallBag.h"
#include "gameui/mall/ShopUI.h"
#include "protocol/pk_player_shops.h"

using uiparts::part;

namespace {
UI* pageButton(UI* window, int page)
{
    char name[16];
    std::snprintf(name, sizeof name, "ButtonR%d", page + 1);
    return part(window, name);
}

int held(int itemId)
{
    ItemPage* bag = ItemBag::instance()->getBagPage();
    return bag ? bag->getItemCount(itemId) : 0;
}
}  // namespace

CNpcItemStore* CNpcItemStore::instance() { return &Singleton<CNpcItemStore>::instance(); }

bool CNpcItemStore::init()
{
    forgetWindow();
    mainWindow = sidebag::hostStoreWindow("itemStoreMain.ui");
    if (!mainWindow)
        return false;
    for (int p = 0; p < kPages; ++p) {
        if (UI* button = pageButton(mainWindow, p)) {
            button->setTag(p);
            button->setEvent(TE_TOUCH_DOWN, OnBtnShowStorePage, nullptr);
        }
    }
    sidebag::prepareCurrencySlot(mainWindow);
    uiparts::bind(part(mainWindow, "useItem"), TE_TOUCH_DOWN, OnBtnShowUseItemInfo);
    itemList = sidebag::prepareList(mainWindow);
    return itemList != nullptr;
}

void CNpcItemStore::release()
{
    deleteStorePageData();
    forgetWindow();
}

void CNpcItemStore::deleteStorePageData()
{
    for (NpcItemStorePageData& page : pages) {
        page.currencyItemId = 0;
        page.items.clear();
    }
}

void CNpcItemStore::GetNPCItemStoreItemList(pk::GetNPCItemStoreItemListAck* ack)
{
    deleteStorePageData();
    if (!ack)
        return;
    for (const pk::NPCItemStoreItemData& r : ack->items) {
        if (r.page < 1 || r.page > kPages)
            continue;
        NpcItemStorePageData& page = pages[r.page - 1];
        const NpcItemStoreItemData row{r.payItemDataId, r.itemDataId, r.payCount, r.value6};
        if (page.currencyItemId == 0)
            page = NpcItemStorePageData{r.payItemDataId, {row}};
        else
            page.items.push_back(row);
    }
    float x = -409.f;
    int first = -1;
    for (int p = 0; p < kPages; ++p) {
        UI* button = pageButton(mainWindow, p);
        const bool present = pages[p].currencyItemId != 0;
        if (present && first < 0)
            first = p;
        if (!button)
            continue;
        button->setVisible(present);
        if (!present)
            continue;
        button->setPositionX(x);
        x += 89.f;
        button->setSelected(p == 0);
    }
    if (first >= 0)
        loadData(first);
}

void CNpcItemStore::loadData(int page)
{
    if (page < 0 || page >= kPages)
        return;
    curPage = page;
    selIndex = -1;
    const NpcItemStorePageData& data = pages[page];
    const ItemData* currency = ItemCfg::instance()->findItemDataByID(data.currencyItemId, "");
    if (!currency || !mainWindow)
        return;
    sidebag::showCurrencySlot(mainWindow, *currency);
    if (UI* count = part(mainWindow, "useItemQualityIcon"))
        count->setText(std::to_string(held(currency->id)), 18,
                       eng::Size(float(count->getWidth()), float(count->getHeight())), 68, false);
    uiparts::setText(part(mainWindow, "uesItemName"), shopui::qualityName(currency->quality, currency->name), 20);
    static const sidebag::CNpcItemStoreCell::Callbacks kCalls{onSelectCellDownInItemStore, onSelectItemInItemStore,
                                                              onPlayerBuyItemInItemStore};
    std::vector<sidebag::StoreRow> rows;
    for (const NpcItemStoreItemData& row : data.items)
        rows.push_back({row.itemId, row.price, row.flag});
    // A row of an unknown item stays empty.
    showRows(rows, data.currencyItemId, kCalls, false);
}

void CNpcItemStore::updataUseItemNumber()
{
    if (curPage < 0 || curPage >= kPages)
        return;
    if (UI* count = part(mainWindow, "useItemQualityIcon"))
        count->setText(std::to_string(held(pages[curPage].currencyItemId)), 18,
                       eng::Size(float(count->getWidth()), float(count->getHeight())), 68, false);
}

void CNpcItemStore::buyItemIntItemStore()
{
    const sidebag::CNpcItemStoreCell* cell = selectedCell();
    if (!cell)
        return;
    const int currencyId = pages[curPage].currencyItemId;
    const ItemData* currency = ItemCfg::instance()->findItemDataByID(currencyId, "");
    if (!currency || !cell->itemData)
        return;
    if (held(currencyId) < cell->price) {
        shopui::okBox(1169);
        return;
    }
    ItemPage* bag = ItemBag::instance()->getBagPage();
    if (!bag || bag->getBagSurplusCells() < 1) {
        shopui::okBox(144);
        return;
    }
    std::string question = checkedFormat(CText::Instance()->GetText(1171).c_str(), cell->price);
    question += shopui::qualityBracketName(currency->quality, currency->name);
    question += text(1172) + shopui::qualityBracketName(cell->itemData->quality, cell->itemData->name) + "?";
    MessageBoxUI::UIMessageBox(text(36), question, 3, OnBtnBuyItemInItemStoreYES, nullptr, nullptr);
}

void CNpcItemStore::buy()
{
    pk::RequestBuyItem request{};
    request.itemDataId = getBuyItemId();
    request.count = 1;
    request.storeId = storeId;
    request.Send();
    CWaitingUI::instance()->Open();
}

// ---- callbacks -------------------------------------------------------------------------------

void OnBtnShowStorePage(UI* ui, void*)
{
    if (ui)
        CNpcItemStore::instance()->loadData(ui->getTag());
}

void OnBtnShowUseItemInfo(UI* ui, void*) { sidebag::toggleTips(ui); }

void onSelectCellDownInItemStore(UI*, void* index)
{
    CNpcItemStore::instance()->showSelectedCell(int(uiparts::value(index)));
}

void onSelectItemInItemStore(UI* ui, void* index)
{
    CNpcItemStore::instance()->showSelectedCell(int(uiparts::value(index)));
    sidebag::toggleTips(ui);
}

void onPlayerBuyItemInItemStore(UI*, void* index)
{
    CNpcItemStore* store = CNpcItemStore::instance();
    store->showSelectedCell(int(uiparts::value(index)));
    store->buyItemIntItemStore();
}

void OnBtnBuyItemInItemStoreYES(enMSG result, void*, void*)
{
    if (result == MSG_YES)
        CNpcItemStore::instance()->buy();
}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CNpcItemStore::release", [] { CNpcItemStore::instance()->release(); }),
};

}  // namespace
