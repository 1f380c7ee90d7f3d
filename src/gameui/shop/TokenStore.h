// The token store ("WandTrade.ui", hosted by the side bag in state 2): three
// pages, each paid with one kind of token carried in the bag; items in two
// columns, one unit a purchase after a confirmation.
#pragma once

#include <memory>
#include <vector>

#include "UI/MessageBoxUI.h"

class UI;
struct ItemData;
namespace pk {
struct GetTokenStoreItemListAck;
}

// One cell of a page.
class TokenStoreItemCell {
public:
    TokenStoreItemCell() = default;
    ~TokenStoreItemCell();
    TokenStoreItemCell(const TokenStoreItemCell&) = delete;
    TokenStoreItemCell& operator=(const TokenStoreItemCell&) = delete;

    // Builds the cell's tree; its "pitch_on" selects cell index of its page.
    void loadUI(int index);
    // Fills the cell; false (a bare layout) when the item table lacks the item.
    bool loadItemInfo(int itemId, int price, int tokenPage, int flag);

    int itemId = 0;
    int price = 0;
    int tokenPage = 0;
    bool flag = false;
    const ItemData* itemData = nullptr;
    UI* root = nullptr;
    UI* iconElement = nullptr;
};

class TokenStore {
public:
    static constexpr int kPages = 3;

    // The one TokenStore, made on first use.
    static TokenStore* instance();

    void init();
    // Builds the window; false without its buy button.
    bool loadUI();
    // Destroys the cells and forgets the window's elements.
    void release();
    void showTokenItemListPage(int page);
    void selectCell(int index);
    void updateItemInfo();
    void CloseSelected();
    void showItemTips();
    void buyTonkenItem();
    // The confirmation's yes.
    void buy();
    void OnBuyTonkenItemAck(int code);
    void GetTokenStoreItemList(pk::GetTokenStoreItemListAck* ack);

    int getStoreId() const { return storeId; }
    void setStoreId(int id) { storeId = id; }
    int getCurPage() const { return curPage; }
    int getSelIndex(int page) const
    {
        return page >= 0 && page < kPages && pageSelected[page] ? pageSelIndex[page] : -1;
    }
    UI* getWindow() const { return mainWindow; }
    const std::vector<std::unique_ptr<TokenStoreItemCell>>& getCells(int page) const { return pageCells[page]; }
    // The token item of a page (the global constants), 0 for another page.
    static int tokenOfPage(int page);

private:
    const TokenStoreItemCell* selectedCell() const;
    // The shortage box: the token's name and text 723.
    static void tokenShort(int tokenItemId);

    int storeId = 0;
    int buyItemId = 0;
    UI* mainWindow = nullptr;
    int buyCount = 1;
    std::vector<std::unique_ptr<TokenStoreItemCell>> pageCells[kPages];
    UI* pageLists[kPages] = {};
    UI* pageButtons[kPages] = {};
    UI* chooseMarkers[kPages] = {};
    bool pageSelected[kPages] = {};
    int pageSelIndex[kPages] = {-1, -1, -1};
    int curPage = -1;
};

// The store's callbacks.
void OnBtnTokenStoreShowPage(UI* ui, void* data);
void onSelectTokenCellDown(UI* ui, void* index);
void OnBtntokenStoreBuyItem(UI* ui, void* data);
void MSGBoxOnBuyItemByToken(enMSG result, void* user1, void* user2);
