// A page of item cells (bag, storage, temporary bag).
#pragma once

class ClientItem;

class ItemPage {
public:
    // Puts the client item into its cell of the page again, which redraws it
    // with the item's definition.
    void setClientItem(ClientItem* item);
    // Redraws the page's money and gold texts while it is shown.
    void updateMoneyUI();
};
