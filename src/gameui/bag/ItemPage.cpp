#include "gameui/bag/ItemPage.h"

void ItemPage::setClientItem(ClientItem*)
{
    // TODO: filled in with the bag screens: put the item into its cell and redraw it.
}

void ItemPage::updateMoneyUI()
{
    // TODO: filled in with the bag screens: redraw the money and gold texts.
}
