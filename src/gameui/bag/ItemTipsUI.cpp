#include "gameui/bag/ItemTipsUI.h"

ItemTipsUI* ItemTipsUI::instance()
{
    static ItemTipsUI object;
    return &object;
}

void ItemTipsUI::unInit()
{
    // TODO: filled in with the bag screens.
}
