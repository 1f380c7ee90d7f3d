#include "gameui/mall/CBazzarItem.h"

#include "common/util/Singleton.h"

CBazzarItem* CBazzarItem::instance() { return &Singleton<CBazzarItem>::instance(); }

void CBazzarItem::unInit()
{
    // TODO: filled in with the item mall.
}

void CBazzarItem::Open(int, int)
{
    // TODO: filled in with the item mall.
}

void CBazzarItem::updateByServerReturnItemCfg()
{
    // TODO: filled in with the item mall: refresh the item name and icon of the shown dialog.
}

void CBazzarItem::Open(pk::U2GS_RequestBazzarItemPrice_Result*)
{
    // TODO: filled in with the mall: the quick-buy dialog with the server's price.
}

void CBazzarItem::setIsUpdataUI(bool)
{
    // TODO: filled in with the item mall: the page refresh after a purchase.
}

void CBazzarItem::setNumberChangeData(UI*, UI*, int, int, bool)
{
    // TODO: filled in with the item mall: the count label the purchase refreshes.
}
