// The quick-buy dialog.
#pragma once

class CBazzarItem {
public:
    // The one CBazzarItem, created on first use.
    static CBazzarItem* instance();

    // Drops the dialog.
    void unInit();
    // Asks the server for the mall price of an item.
    void Open(int, int);
    // Fills the shown dialog again once the item's definition has arrived.
    void updateByServerReturnItemCfg();
};
