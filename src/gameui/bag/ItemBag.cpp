#include "gameui/bag/ItemBag.h"

ItemBag* ItemBag::instance()
{
    static ItemBag object;
    return &object;
}

ItemPage* ItemBag::getItemPage(int)
{
    // TODO: filled in with the bag screens: the page of the location.
    return nullptr;
}

ItemPage* ItemBag::getBagPage()
{
    // TODO: filled in with the bag screens: the bag page.
    return nullptr;
}

void ItemBag::onHeroCreated()
{
    // TODO: filled in with the bag: reset and enable the cells.
}
