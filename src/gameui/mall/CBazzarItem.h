// The quick-buy dialog.
#pragma once

class UI;
namespace pk {
struct U2GS_RequestBazzarItemPrice_Result;
}

class CBazzarItem {
public:
    // The one CBazzarItem, created on first use.
    static CBazzarItem* instance();

    // Drops the dialog.
    void unInit();
    // Asks the server for the mall price of an item.
    void Open(int, int);
    // The dialog with the server's price of the first goods of the reply.
    void Open(pk::U2GS_RequestBazzarItemPrice_Result*);
    // Fills the shown dialog again once the item's definition has arrived.
    void updateByServerReturnItemCfg();
    // Whether a purchase refreshes the calling page's item count.
    void setIsUpdataUI(bool refresh);
    // The calling page's count label and shortage mark, the count it needs and
    // the item; with big true the label takes text size 18.
    void setNumberChangeData(UI* countLabel, UI* shortMark, int needed, int itemId, bool big);
};
