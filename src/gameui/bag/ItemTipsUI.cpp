#include "gameui/bag/ItemTipsUI.h"

ItemTipsUI* ItemTipsUI::instance()
{
    static ItemTipsUI object;
    return &object;
}

void ItemTipsUI::setSelectedCell(int, const eng::Rect&)
{
    // TODO: filled in with the bag screens: the item's tooltip beside the rectangle.
}

void ItemTipsUI::unInit()
{
    // TODO: filled in with the bag screens.
}
