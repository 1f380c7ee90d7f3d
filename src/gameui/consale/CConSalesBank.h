// The consignment-sale model.
#pragma once

#include <string>

class CConSalesBank {
public:
    // Asks the server for a player's consignment listings.
    void onCheckPlayerItems(long long id, std::string name);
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
