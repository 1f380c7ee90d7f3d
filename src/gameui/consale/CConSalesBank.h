// The consignment sale: the main window ("AHMainUI.ui": category tree,
// quality, name search, sort columns, the result page and buying), the sell
// window ("AHSellUI.ui": the bag's unbound items, price, duration, currency
// and fee), the own listings ("AHSellHistoryUI.ui") and another player's
// stall ("SaleUI.ui"). The server keeps the listings and moves items and
// money; the screens ask and show the answers.
#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "UI/MessageBoxUI.h"
#include "UI/UIHandle.h"
#include "gameui/bag/ItemCell.h"
#include "gameui/consale/ConSalesBankSetup.h"
#include "gameui/consale/ConSalesRules.h"
#include "protocol/pk_player_shops.h"

class UI;
class UITree;
class UITreeItem;
class ClientItem;

// One node of the category tree.
struct BankTypeData {
    int32_t typeId = 0;
    int32_t subTypeId = 0;
};

// The form of a new listing.
struct BankSellData {
    int64_t itemId = 0;
    int32_t count = 0;
    int32_t price = 0;
    int32_t fee = 0;
    int32_t duration = 0;
    int item = 0;  // the chosen client item by its identifier (0: none), so a gone item is not touched
    int8_t currency = 0;

    // Clears the item, count, price and fee; duration and currency stay.
    void reset();
};

class CConSalesBank {
public:
    static constexpr int kSellCells = 108;
    static constexpr int kNoCategory = 19;
    static constexpr int kAnyQuality = 6;

    // One sort column: its two arrows, its order (0, 1, or 2 before the first
    // use) and the key it sends.
    struct arrowGroup {
        UI* upArrow = nullptr;
        UI* downArrow = nullptr;
        int32_t order = 2;
        int32_t key = 0;
        void normalize();
        void toggleVisible();
    };

    // The one CConSalesBank, made on first use and kept until exit.
    static CConSalesBank* instance();
    CConSalesBank();
    ~CConSalesBank();
    CConSalesBank(const CConSalesBank&) = delete;
    CConSalesBank& operator=(const CConSalesBank&) = delete;

    // Builds the windows and the category tree from the set-up file (the
    // language's tag inserted); a file that cannot be read leaves the sale shut.
    void init(const char* fileName);
    // Drops the listings and the category entries of this stay in the world.
    void unInit();
    void Open();
    void Close();
    bool isSetUp() const { return m_setUp; }

    // ---- search and purchase ----
    void ResetFindData();
    void onFindItems();
    // The request the search sends now (the search text read from the window).
    pk::ConSales_FindItems buildFindRequest(const std::string& searchText) const;
    // Whether a search from the button or a column may go now (more than two
    // whole seconds of the monotonic clock since the last one).
    bool searchAllowed() const;
    void onSearchButton();
    void onSortColumn(int column);
    void onChooseQuality(int quality);
    void onChooseCategory(UITreeItem* item);
    void showQualityList();
    void turnPage(int value);
    void addOderToPage(pk::ConSales_FindItems_Result* reply);
    void releaseOrder();
    void onTouchRow(int index);
    void askBuySelected();
    void onBuyItem();
    void onBuyItemResult(int code);

    // ---- selling ----
    void openSellUI();
    void updateSelfBag();
    void onSelfCellSelect(int index);
    void onSelfSell();
    void setSellItem(const ClientItem* item, int count);
    void updateSellUI();
    void resetSellData();
    void onSellItem();
    void onGroundItemResult(int code);
    void openPriceKeypad();
    void setSellPrice(int price);
    void chooseDuration(int duration);
    void chooseCurrency(int currency);
    void showDurationList();
    void showSellCellTips();
    void closeSellUI();

    // ---- own listings ----
    void openSelfSellUI();
    void addSelfSellOderToPage(pk::ConSales_GetSelfSell_Result* reply);
    void releaseSelfSellOrder();
    void askTakeDownSelected();
    void onTakeDownItem();
    void askTakeDownAll();
    void onAllTakeDownItem();
    void onAllTakeDownItemResult(int first, int code);
    void closeSelfSellUI();

    // ---- a player's stall ----
    void onCheckPlayerItems(long long playerId, std::string name);
    void onCheckPlayerItemsResult(pk::GS2U_CheckPlayerConSalesItem_Result* reply);
    void showCheckPlayerItemsUI(bool show);
    void SetCheckPlayerItemsSelect(int index, long long orderId);
    void askBuyStallItem();
    void OnCheckPlayerItemsBuy();
    void OnCheckPlayerItemChat();

    // The pages drawn again once item data they lacked has arrived.
    void OnUpdateOderPageBySereverReturnItemCfg();
    void OnUpdateSelfOderPageBySereverReturnItemCfg();
    void OnUpdatePlayerOderPageBySereverReturnItemCfg();

    // ---- state, for the screens and tests that look at it ----
    UI* getMainWindow() const { return m_mainWindow; }
    UI* getSellWindow() const { return m_sellWindow; }
    UI* getHistoryWindow() const { return m_historyWindow; }
    UI* getStallWindow() const { return m_stallWindow; }
    UITree* getCategoryTree() const { return m_categoryTree; }
    UITree* getResultTree() const { return m_resultTree; }
    UITree* getHistoryTree() const { return m_historyTree; }
    const arrowGroup& getColumn(int i) const { return m_columns[i]; }
    int32_t getSortOrder() const { return m_sortOrder; }
    int32_t getSortKey() const { return m_sortKey; }
    int32_t getQualityFilter() const { return m_qualityFilter; }
    int32_t getCategoryId() const { return m_categoryId; }
    int32_t getSubCategoryId() const { return m_subCategoryId; }
    int32_t getPageNumber() const { return m_pageNumber; }
    int32_t getOrderTotal() const { return m_orderTotal; }
    const std::vector<std::unique_ptr<OrderItem>>& getResultOrders() const { return m_resultOrders; }
    const std::vector<std::unique_ptr<OrderItem>>& getOwnOrders() const { return m_ownOrders; }
    const std::vector<OrderItem>& getStallOrders() const { return m_stallOrders; }
    const std::vector<std::unique_ptr<BankTypeData>>& getCategoryEntries() const { return m_categoryEntries; }
    const BankSellData& getSellData() const { return m_sellData; }
    ItemCell& getBagCell(int i) { return m_bagCells[i]; }
    int getSelectedCell() const { return m_selectedCell; }
    long long getSelectedStallOrder() const { return m_selectedStallOrder; }
    long long getStallOwnerId() const { return m_stallOwnerId; }
    const std::string& getStallOwnerName() const { return m_stallOwnerName; }
    bool getSearchOnOpen() const { return m_searchOnOpen; }
    UI* getStallSelectionFrame() const { return m_stallSelectionFrame; }

private:
    void buildControls();
    void buildCategoryTree(const std::vector<ConSalesType>& types);
    void buildSellWindow();
    void buildHistoryWindow();
    void buildStallWindow();
    const OrderItem* selectedResult() const;
    const OrderItem* selectedOwn() const;
    const OrderItem* stallOrder(long long orderId) const;
    std::string buyQuestion(const OrderItem& order) const;
    void fillRow(UI* row, const OrderItem& order, const ItemData& data, const char* numberName, int countFontSize,
                 bool withSeller);
    // A new row's currency marks and item name; the item's data, null while the item
    // table asks the server for it (the tag's page is drawn again then).
    static const ItemData* startRow(UI* row, OrderItem& order, const char* tag);
    // Lays a page's tree out and puts it at the top of its list, scrolled to the start.
    static void placeInList(UITree* tree, UI* list);
    void releaseAll();

    bool m_setUp = false;
    UIHandle m_mainWindow = nullptr;
    UIHandle m_sellWindow = nullptr;
    UIHandle m_historyWindow = nullptr;
    UIHandle m_stallWindow = nullptr;
    UITree* m_categoryTree = nullptr;
    UITree* m_qualityTree = nullptr;
    UITree* m_resultTree = nullptr;
    arrowGroup m_columns[2];
    int32_t m_sortOrder = 2;
    int32_t m_sortKey = 2;
    int32_t m_qualityFilter = kAnyQuality;
    int32_t m_categoryId = kNoCategory;
    int32_t m_subCategoryId = 0;
    int64_t m_lastSearchTime = INT64_MIN / 2;
    bool m_searchOnOpen = true;
    int32_t m_pageNumber = 0;
    int32_t m_orderTotal = 0;
    std::vector<std::unique_ptr<OrderItem>> m_resultOrders;
    // The row touched last, by its listing's order id (0: none).
    int64_t m_lastTouchedRow = 0;

    UITree* m_durationTree = nullptr;
    ItemCell m_bagCells[kSellCells];
    int32_t m_selectedCell = -1;
    BankSellData m_sellData;
    UI* m_sellIcon = nullptr;

    UITree* m_historyTree = nullptr;
    std::vector<std::unique_ptr<OrderItem>> m_ownOrders;

    std::vector<OrderItem> m_stallOrders;
    long long m_stallOwnerId = 0;
    std::string m_stallOwnerName;
    long long m_selectedStallOrder = 0;
    UI* m_stallSelectionFrame = nullptr;

    std::vector<std::unique_ptr<BankTypeData>> m_categoryEntries;
    pk::ConSales_FindItems_Result m_cachedFindResult;
    pk::ConSales_GetSelfSell_Result m_cachedSelfSellResult;
    pk::GS2U_CheckPlayerConSalesItem_Result m_cachedStallResult;
};

// The screens' callbacks.
void onConSalesSearch(UI* ui, void* data);
void onConSalesReset(UI* ui, void* data);
void onConSalesQualityButton(UI* ui, void* data);
void onConSalesQualityItem(UI* ui, void* quality);
void onConSalesCategoryItem(UI* ui, void* data);
void onConSalesSortColumn(UI* ui, void* column);
void onConSalesTurnPage(UI* ui, void* value);
void onConSalesRow(UI* ui, void* index);
void onConSalesBuyButton(UI* ui, void* data);
void onConSalesBuyYes(enMSG result, void* user1, void* user2);
void onConSalesClose(UI* ui, void* data);
void onConSalesOpenSell(UI* ui, void* data);
void onConSalesOpenHistory(UI* ui, void* data);
void onConSalesSellCell(UI* ui, void* index);
void onConSalesSelfSell(UI* ui, void* data);
void onConSalesSellTips(UI* ui, void* data);
void onConSalesSellItem(UI* ui, void* data);
void onConSalesSellReset(UI* ui, void* data);
void onConSalesPriceInput(UI* ui, void* data);
void onConSalesDurationButton(UI* ui, void* data);
void onConSalesDurationItem(UI* ui, void* duration);
void onConSalesCurrency(UI* ui, void* currency);
void onConSalesSellClose(UI* ui, void* data);
void onConSalesTakeDown(UI* ui, void* data);
void onConSalesTakeDownYes(enMSG result, void* user1, void* user2);
void onConSalesTakeDownAll(UI* ui, void* data);
void onConSalesTakeDownAllYes(enMSG result, void* user1, void* user2);
void onConSalesHistoryClose(UI* ui, void* data);
void onConSalesStallQuit(UI* ui, void* data);
void onConSalesStallBuy(UI* ui, void* data);
void onConSalesStallBuyYes(enMSG result, void* user1, void* user2);
void onConSalesStallChat(UI* ui, void* data);
void onConSalesStallSelect(UI* ui, void* index);
