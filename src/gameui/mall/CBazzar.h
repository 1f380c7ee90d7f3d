// The item mall.
#pragma once

namespace pk {
struct BazzarBuyResult;
struct BazzarItemList;
struct BazzarItemUpdate;
struct BazzarPriceItemList;
}  // namespace pk

class CBazzar {
public:
    // The one CBazzar, created on first use.
    static CBazzar* instance();

    // Drops the mall window.
    void unInit();
    // Opens (true) or closes the item mall.
    void Show(bool show);
    // The mall's items.
    void OnBazzarItemList(pk::BazzarItemList*);
    // The mall's prices.
    void OnBazzarPriceItemList(pk::BazzarPriceItemList*);
    // An item update.
    void OnBazzarItemUpdate(pk::BazzarItemUpdate*);
    // A purchase result.
    void OnBazzarBuyResult(pk::BazzarBuyResult*);
    // Redraws the mall's gold texts.
    void UpdataGold();
    // Redraws every page (also once a missing item definition has arrived).
    void UpdateAllPage();
};
