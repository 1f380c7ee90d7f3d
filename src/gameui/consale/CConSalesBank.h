// The consignment-sale model.
#pragma once

class CConSalesBank {
public:
    // The one CConSalesBank, created on first use.
    static CConSalesBank* instance();

    // Opens the consignment-sale window.
    void Open();
    // Drops the listings of this stay in the world.
    void unInit();
    // Refills the search-result page.
    void OnUpdateOderPageBySereverReturnItemCfg();
    // Refills the own-listings page.
    void OnUpdateSelfOderPageBySereverReturnItemCfg();
    // Refills the player-stall page.
    void OnUpdatePlayerOderPageBySereverReturnItemCfg();
};
