// The NPC shop: the goods of a store that the server lists, bought through
// the buy-number dialog, and the items sold to shops, bought back. Its
// window stands inside the side bag's, which does the selling.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class UI;
class ClientItem;
struct ItemData;
namespace pk {
struct GetNpcStoreItemListAck;
struct GetNpcStoreBackBuyItemListAck;
struct BuyItemAck;
}  // namespace pk

// One goods or buy-back cell of the shop.
class NpcStoreItemCell {
public:
    NpcStoreItemCell() = default;
    ~NpcStoreItemCell();
    NpcStoreItemCell(const NpcStoreItemCell&) = delete;
    NpcStoreItemCell& operator=(const NpcStoreItemCell&) = delete;

    // Builds the cell's elements from "NpcTradeUI_Item.ui".
    void loadUI(int index);
    // Fills a goods cell; 0, leaving it blank, without the item's definition.
    int loadItemInfo(int itemId, int price, int flag);
    // Fills a buy-back cell from a sold item; 0 without its definition.
    int loadBackItemInfo(ClientItem* item);

    int m_itemDataId = 0;
    int m_price = 0;  // unit price, or count x the table price on a buy-back cell
    const ItemData* m_data = nullptr;
    int64_t m_dbId = 0;
    UI* m_root = nullptr;
    UI* m_icon = nullptr;

private:
    // Replaces the icon and quality frame (and on buy-back cells the lock badge) in "FrameBase1".
    void placeIcon(const ItemData& data, bool badge);
    void writeTexts(const ItemData& data);
};

class NpcStore {
public:
    static constexpr int kBackBuyCells = 10;

    // The one NpcStore, created on first use.
    static NpcStore* instance();
    ~NpcStore() { release(); }

    int init();
    // Drops both cell lists and forgets the windows.
    void release();
    int loadUI();
    int loadNpcStoreUI();
    // Asks the server for the goods of the store (the NPC dialogue's shop entry).
    void updateUI(int storeId);
    void setOpenedFromBag(int marker) { m_openedFromBag = marker; }
    bool isOpenedFromBag() const { return m_openedFromBag == 1; }

    void initCellArray(int n);
    void deleteItemCellArray();
    void selectCell(int index);
    void backBuyselectCell(int index);
    void updateItemInfo();
    void CloseSelected();
    void showItemTips();
    void showM_buyNumberUI();
    void changeNumberOfBuy();
    void hideNumberDialog();
    // The shop's buy button and the dialog's.
    void onBuyButton();
    void buy();
    void showStorePage();
    void showBuyBackPage();

    void OnGetNpcStoreItemListAck(pk::GetNpcStoreItemListAck* msg);
    void OnGetNpcStoreBackBuyItemListAck(pk::GetNpcStoreBackBuyItemListAck* msg);
    void OnBuyItemAck(pk::BuyItemAck* msg);

    UI* getWindow() const { return m_window; }
    UI* getNumberDialog() const { return m_numberDialog; }
    int getStoreId() const { return m_storeId; }
    void setStoreId(int id) { m_storeId = id; }
    int getBuyCount() const { return m_buyCount; }
    bool isBuyBackPage() const { return m_page; }
    int getStoreCellCount() const { return static_cast<int>(m_storeCells.size()); }
    NpcStoreItemCell* getStoreCell(int i);
    NpcStoreItemCell* getBackBuyCell(int i);
    int getSelectedStoreCell() const { return m_selectedStore; }
    int getSelectedBackBuyCell() const { return m_selectedBackBuy; }

private:
    // Places a cell root by the lists' grid rule.
    static void placeInGrid(UI* root, int index, int listHeight);
    // The selected cell's "pitch_on" rectangle on screen.
    static bool pitchRect(const NpcStoreItemCell& cell, float rect[4]);
    void select(int index, bool backBuy);
    void sendBuyBackList();
    // Unbound and bound money together, 0 without a hero.
    static long long heroMoney();
    // A one-button box with title 36 and the text; hides the number dialog.
    void refuse(int textId);
    // The money for `total` and a free bag cell; else the refusal shown and false.
    bool canBuy(long long total);

    int m_storeId = 0;
    UI* m_window = nullptr;
    UI* m_numberDialog = nullptr;
    int m_buyCount = 1;
    bool m_page = false;
    std::vector<std::unique_ptr<NpcStoreItemCell>> m_storeCells;
    std::vector<std::unique_ptr<NpcStoreItemCell>> m_backBuyCells;
    int m_selectedStore = -1;
    int m_selectedBackBuy = -1;
    int m_openedFromBag = 0;
    UI* m_dialogIcon = nullptr;
    // Identifiers of the client items made for the buy-back list.
    std::vector<int> m_backBuyItems;
};

// The shop's callbacks.
void OnBtnNpcStoreShowBuyBackPage(UI* ui, void* data);
void OnBtnNpcStoreShowStorePage(UI* ui, void* data);
void onSelectCellDown(UI* ui, void* index);
void OnBtnShowM_buyNumberUI(UI* ui, void* data);
void OnBtnNpcStoreBuy(UI* ui, void* data);
void OnbBitCloseM_buyNumberUI(UI* ui, void* data);
bool OnBtnNpcStoreScrollDrag(UI* ui, float elapsed);
