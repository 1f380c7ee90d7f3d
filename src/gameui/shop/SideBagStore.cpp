/*
 * Supplies what stores hosted in the side bag share: placing the window, preparing its list and
 * currency slot, and showing rows of goods priced in a currency item. StorePage holds the state of
 * one such window; showRows turns the rows into cells, and the selected index then leads through
 * chosenCell to the tips and the item to buy. Row positions and cell indexes must stay in step,
 * because callbacks receive only the row number.
 */
#include "gameui/shop/SideBagStore.h"

#include "UI/UIData.h"
#include "UI/UIManager.h"
#include "UI/UIParts.h"
#include "UI/UIScrollView.h"
#include "engine/Director.h"
#include "game/item/ItemCfg.h"
#include "gameui/bag/ItemCell.h"
#include "gameui/bag/ItemPage.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/bag/SmallBag.h"
#include "gameui/mall/ShopUI.h"

using uiparts::part;

namespace sidebag {

UI* hostStoreWindow(const char* layout)
{
    UI* window = UIManager::Instance()->loadUI(layout, false, 0);
    if (!window)
        return nullptr;
    const eng::Size screen = eng::Director::getInstance()->getWinSize();
    window->setPosition(screen.width / 2, screen.height / 2);
    window->setPosition(0, 0);
    UI* side = UIManager::Instance()->findUI("TradeMainBag.ui");
    // Moved only when it has another parent, so a window already placed in the side bag is left
    // where it is.
    if (side && window->getParent() != side)
        moveInto(window, side);
    return window;
}

UI* prepareList(UI* window)
{
    auto* list = uiparts::find<UIScrollView>(window, "ItemCellsBack");
    if (!list)
        return nullptr;
    list->setEvent(TE_TOUCH_DOWN, onItemCellsBackDown, nullptr);
    list->SetScrollType(4);
    list->setUserData(window);
    return list;
}

// Run this before showCurrencySlot, which finds the two pictures by the names given here. They are
// children of the window, not of the slot, and are made only if not yet present, so repeated calls
// add no duplicates.
void prepareCurrencySlot(UI* window)
{
    UI* slot = part(window, "useItem");
    if (!slot)
        return;
    // Tag 0 stands for no item; toggleTips shows nothing for it.
    slot->setTag(0);
    for (const char* name : {"useItemIcon", "useItemQualityIcon"}) {
        if (part(window, name))
            continue;
        UI* image = shopui::picture(name, slot->getWidth() - 8, slot->getHeight() - 8, "");
        image->setImage("Null.png", false);
        image->setAlign(4);
        // The pictures are siblings of the slot, so its own position is added to the border of 4.
        image->setPosition(slot->getPositionX() + 4, slot->getPositionY() + 4);
        window->addChild(image);
    }
}

void showCurrencySlot(UI* window, const ItemData& currency)
{
    // The tag carries the currency's item id, the form in which toggleTips reads an element's
    // item.
    if (UI* slot = part(window, "useItem"))
        slot->setTag(currency.id);
    if (UI* icon = part(window, "useItemIcon"))
        icon->setImageByFullPath(shopui::iconPath(currency), false);
    if (UI* quality = part(window, "useItemQualityIcon"))
        quality->setImageByFullPath(shopui::qualityFrame(currency.quality), false);
}

// The list holds the new frame as its child, so clearing the list's children removes it and
// showRows has to make another.
UI* newSelectFrame(UI* list)
{
    if (!list)
        return nullptr;
    UI* frame = shopui::picture("Selected", list->getWidth() - 6, 80, "");
    frame->setImage("ItemSelect.png", false);
    frame->setVisible(false);
    list->addChild(frame);
    return frame;
}

// Rows are 80 high and run downwards from the top: in a list 400 high, row 0 is at 310 and row 2
// at 150. A null list counts as height 0.
float rowY(UI* list, int row) { return float((list ? list->getHeight() : 0) - 90 - 80 * row); }

// Lies 2 above rowY for the same row, so a change to the row height has to be made in both.
float selectY(UI* list, int row) { return float((list ? list->getHeight() : 0) - 88 - 80 * row); }

// Any visible tips window is closed, even one opened for another element, so changing from one
// item to the next takes two calls.
void toggleTips(UI* element)
{
    ItemTipsUI* tips = ItemTipsUI::instance();
    UI* window = tips->getWindow();
    if (!element || element->getTag() == 0 || (window && window->isVisible())) {
        shopui::hideTips();
        return;
    }
    shopui::tipsBeside(element->getTag(), element);
}

// Gives up the reference taken in loadItemInfo, after detaching the root from the list.
CNpcItemStoreCell::~CNpcItemStoreCell()
{
    if (root) {
        root->removeFromParentAndCleanup(true);
        root->release();
    }
}

// True means that root exists, and showRows uses it without a further test. An unknown item or a
// layout that fails to load gives false before any root is made.
bool CNpcItemStoreCell::loadItemInfo(int index, int id, int cost, int mark, int currencyItemId, const Callbacks& calls)
{
    const ItemData* data = ItemCfg::instance()->findItemDataByID(id, "");
    if (!data)
        return false;
    itemId = id;
    price = cost;
    flag = mark != 0;
    itemData = data;
    UIDataGroup group;
    if (!group.Load("itemStore_ItemCell.ui"))
        return false;
    root = group.createUIBase();
    root->retain();
    // The row number is stored in the pointer itself; the callbacks have to convert it back rather
    // than follow it.
    void* row = reinterpret_cast<void*>(intptr_t(index));
    if (UI* pitch = part(root, "pitch_on"))
        pitch->setEvent(TE_CLICK, calls.pitch, row);
    frameBase = part(root, "FrameBase1");
    if (frameBase) {
        // Gives the frame its item id as tag, so that code handed only the element can tell which
        // item it shows.
        frameBase->setTag(id);
        frameBase->setEvent(TE_CLICK, calls.frame, row);
        const int w = 64, h = 64;
        // Centres the picture: a frame 72 wide puts it at x 4.
        const float x = float(frameBase->getWidth() - w) / 2, y = float(frameBase->getHeight() - h) / 2;
        UI* icon = shopui::picture("tips_icon", w, h, shopui::iconPath(*data));
        icon->setPosition(x, y);
        frameBase->addChild(icon);
        UI* quality = shopui::picture("tips_icon", w, h, shopui::qualityFrame(data->quality));
        quality->setPosition(x, y);
        frameBase->addChild(quality);
    }
    if (UI* buy = part(root, "Button1"))
        buy->setEvent(TE_CLICK, calls.buy, row);
    uiparts::setText(part(root, "item_name"), shopui::qualityName(data->quality, data->name), 20);
    uiparts::setText(part(root, "money"), "<C=255,255,255>  " + std::to_string(price) + "</C>", 20);
    if (UI* currencyIcon = part(root, "UseItemIcon")) {
        if (const ItemData* currency = ItemCfg::instance()->findItemDataByID(currencyItemId, "")) {
            currencyIcon->setImageByFullPath(shopui::iconPath(*currency), false);
            UI* frame = shopui::picture("UseItemQuality", currencyIcon->getWidth() - 4, currencyIcon->getHeight() - 4,
                                        shopui::qualityFrame(currency->quality));
            frame->setPosition(2, 2);
            currencyIcon->addChild(frame);
        }
    }
    return true;
}

// Null has three causes: no page (below 0), an index outside the list, or a row whose item could
// not be loaded. Callers test just the result.
const CNpcItemStoreCell* chosenCell(const StoreCells& cells, int page, int index)
{
    if (page < 0 || index < 0 || index >= int(cells.size()))
        return nullptr;
    return cells[index].get();
}

void showChosenFrame(UI* frame, UI* list, int index)
{
    if (frame) {
        frame->setPosition(4, selectY(list, index));
        frame->setVisible(true);
    }
    // Clears the bag's own selection, even when this list has no frame to show.
    SmallBag::instance()->CloseSmallBagSelected();
}

void showChosenTips(const CNpcItemStoreCell* cell)
{
    if (cell)
        ItemTipsUI::instance()->setSelectedCell(cell->itemId, eng::Rect(59, 190, 72, 72));
}

// Stores the index unchecked; chosenCell checks the range when the selection is read.
void StorePage::showSelectedCell(int index)
{
    selIndex = index;
    showChosenFrame(selectFrame, itemList, index);
}

// Hides the frame only; selIndex keeps its value, so selectedCell still returns the same cell.
void StorePage::CloseSelected()
{
    if (selectFrame)
        selectFrame->setVisible(false);
}

void StorePage::showItemTips() { showChosenTips(selectedCell()); }

// Returns 0 when no loaded cell is selected.
int StorePage::getBuyItemId() const
{
    const CNpcItemStoreCell* cell = selectedCell();
    return cell ? cell->itemId : 0;
}

const CNpcItemStoreCell* StorePage::selectedCell() const { return chosenCell(cells, curPage, selIndex); }

void StorePage::forgetWindow()
{
    // The cells detach their roots here; the pointers below are then only nulled, since this page
    // holds no reference through them.
    cells.clear();
    mainWindow = itemList = selectFrame = nullptr;
    curPage = selIndex = -1;
}

// Replaces all rows. When an item cannot be loaded, endAtUnknown ends the list there; otherwise an
// empty entry is stored, so cells[i] still matches rows[i].
void StorePage::showRows(const std::vector<StoreRow>& rows, int currencyItemId,
                         const CNpcItemStoreCell::Callbacks& calls, bool endAtUnknown)
{
    if (selectFrame)
        selectFrame->setVisible(false);
    // Forgotten before the list's children are removed, because the frame is one of them and the
    // pointer would outlive it.
    selectFrame = nullptr;
    // The cells take their own roots out of the list before the remaining children are cleared.
    cells.clear();
    auto* list = dynamic_cast<UIScrollView*>(itemList);
    if (!list)
        return;
    list->removeAllChildrenWithCleanup(true);
    list->resetStartPos();
    for (int i = 0; i < int(rows.size()); ++i) {
        auto cell = std::make_unique<CNpcItemStoreCell>();
        if (cell->loadItemInfo(i, rows[i].itemId, rows[i].price, rows[i].flag, currencyItemId, calls)) {
            cell->root->setPosition(0, rowY(list, i));
            list->addChild(cell->root);
            cells.push_back(std::move(cell));
        } else if (endAtUnknown) {
            return;
        } else {
            cells.push_back(nullptr);
        }
    }
    // Made last, after the clearing above, which would otherwise remove it again.
    selectFrame = newSelectFrame(list);
}

}  // namespace sidebag
