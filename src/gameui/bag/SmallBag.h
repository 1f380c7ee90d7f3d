// The side bag: a copy of the player's bag beside a host screen (the
// storage, the NPC shop and the other shops), with the selected item's
// short description, the money or tokens, and buttons to sell, show the
// tooltip, sort and close. Its window also holds the host screens' windows.
#pragma once

#include <string>

#include "UI/MessageBoxUI.h"
#include "gameui/bag/CellSelection.h"
#include "gameui/bag/ItemCell.h"

class UI;
class ClientItem;

class SmallBag : public CellSelection {
public:
    static constexpr int kCellCount = 108;

    // The one SmallBag, created on first use.
    static SmallBag* instance();
    ~SmallBag() { release(); }

    // Makes the cells and builds the window once; returns 1.
    int init();
    // Drops the cells and forgets the window.
    void release();
    void loadUI();
    void loadBagPageItemCells();

    // Opens the side bag for a host screen: 0 storage, 1 NPC shop, 2 token
    // store, 3 NPC item store, 4 honour and credit store.
    void showSamllBag_State(int state);
    void closeSmallBag();
    bool isShown() const { return m_shown; }
    int getState() const { return m_state; }
    UI* getWindow() const { return m_window; }

    // While shown, copies the bag page into the side bag.
    void updateBagItemInfo();
    // Puts the item into the cell of its own index when that cell is enabled; 1 when placed.
    int setSmallClientItem(ClientItem* item);

    void SmallonSelectedChange(ItemCell* cell);
    void smallShowSelUI(ItemCell* cell);
    void CloseSmallBagSelected();
    void updateItemShortInfoUI(ItemCell* cell);
    // The short-information label of the shops ("ItemInfo1"), or null.
    UI* shortInfoLabel() const;
    void updateMoneyUI();
    void updateTokenUI();

    // The sell button: sells the selected item (asks first from quality 2 on).
    void sellSelected();
    void showDetail();
    void order();

private:
    UI* m_window = nullptr;
    UI* m_tokenPanel = nullptr;
    UI* m_moneyPanel = nullptr;
    int m_state = 0;
    bool m_shown = false;
};

// The short-information line of an item: name, level, kind and description.
std::string itemShortInfo(const ItemData& data);

// The side bag's callbacks.
void OnBtnCloseSmallBag(UI* ui, void* data);
void OnBtnHandleEvents(UI* ui, void* data);
void MSGBoxOnSellItem(enMSG result, void* identifier, void* extra);
void OnBtnPlayerSmallBagDetail(UI* ui, void* data);
void OnBtnPlayerSmallBagOrder(UI* ui, void* data);
void onPlayerSmallBagItemCellClick(UI* ui, void* data);
