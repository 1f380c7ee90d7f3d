// What the three stores hosted by the side bag share: their window moved
// under the side bag's, the list of rows, the currency slot, the store row
// ("itemStore_ItemCell.ui") and the tips toggle.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "UI/UI.h"

struct ItemData;

namespace sidebag {

// Loads a store window unmanaged, places it and moves it under the side
// bag's window when that is loaded; null when the layout does not load.
UI* hostStoreWindow(const char* layout);
// Prepares the list "ItemCellsBack" of a store window: touching it closes the
// tips, it scrolls up and down and carries the window as its user data. Null
// when the window has no such scroll view.
UI* prepareList(UI* window);
// The currency slot "useItem": tag 0, and its two picture elements
// "useItemIcon" and "useItemQualityIcon" added to the window over the slot.
void prepareCurrencySlot(UI* window);
// The slot shows an item (its tag becomes the item id).
void showCurrencySlot(UI* window, const ItemData& currency);
// The selection frame of a list: 80 high, hidden.
UI* newSelectFrame(UI* list);
// Where row i of a list stands (one column, 80 apart), and its selection frame.
float rowY(UI* list, int row);
float selectY(UI* list, int row);
// Closes the tips when they are shown or the element's tag is 0, else opens
// them for the item of the element's tag beside it.
void toggleTips(UI* element);

// One row of a store ("itemStore_ItemCell.ui").
class CNpcItemStoreCell {
public:
    struct Callbacks {
        UIEventFun pitch;  // the row's "pitch_on"
        UIEventFun frame;  // its "FrameBase1"
        UIEventFun buy;    // its "Button1"
    };

    CNpcItemStoreCell() = default;
    ~CNpcItemStoreCell();
    CNpcItemStoreCell(const CNpcItemStoreCell&) = delete;
    CNpcItemStoreCell& operator=(const CNpcItemStoreCell&) = delete;

    // Builds the row for an item paid with a currency item; false, with no
    // row, when the item table does not hold the item.
    bool loadItemInfo(int index, int itemId, int price, int flag, int currencyItemId, const Callbacks& calls);

    UI* root = nullptr;
    int itemId = 0;
    int price = 0;
    bool flag = false;
    const ItemData* itemData = nullptr;
    UI* frameBase = nullptr;
};

using StoreCells = std::vector<std::unique_ptr<CNpcItemStoreCell>>;

// The chosen row of a store's page, null when no page or row is chosen.
const CNpcItemStoreCell* chosenCell(const StoreCells& cells, int page, int index);
// Puts the list's selection frame on a row; the side bag's own selection closes.
void showChosenFrame(UI* frame, UI* list, int index);
// The item tips of a chosen row, beside the side bag.
void showChosenTips(const CNpcItemStoreCell* cell);

// One row of a store page as its list shows it.
struct StoreRow {
    int itemId = 0;
    int price = 0;
    int flag = 0;
};

// What the item store and the honour and credit store share: a window whose
// pages each show one list of rows, the chosen page and row, and the list's
// selection frame.
class StorePage {
public:
    int getStoreId() const { return storeId; }
    int getSelIndex() const { return selIndex; }
    UI* getWindow() const { return mainWindow; }
    const StoreCells& getCells() const { return cells; }
    // Chooses a row of the shown page: the selection frame goes to it.
    void showSelectedCell(int index);
    void CloseSelected();
    // The item tips of the chosen row.
    void showItemTips();
    // The item of the chosen row, 0 without one.
    int getBuyItemId() const;

protected:
    StorePage() = default;
    ~StorePage() = default;
    StorePage(const StorePage&) = delete;
    StorePage& operator=(const StorePage&) = delete;

    // The chosen row, null when no page or row is chosen.
    const CNpcItemStoreCell* selectedCell() const;
    // Forgets the window, its list and rows, and the chosen page and row.
    void forgetWindow();
    // Empties the list and shows the rows of a page paid with a currency
    // item, then gives the list its selection frame. A row whose item the
    // item table lacks stays empty (a null cell) or, with endAtUnknown, ends
    // the page, which then has no selection frame.
    void showRows(const std::vector<StoreRow>& rows, int currencyItemId, const CNpcItemStoreCell::Callbacks& calls,
                  bool endAtUnknown);

    int curPage = -1;
    int selIndex = -1;
    int storeId = 0;
    UI* mainWindow = nullptr;
    UI* itemList = nullptr;
    UI* selectFrame = nullptr;
    // The shown page's rows by row index.
    StoreCells cells;
};

}  // namespace sidebag
