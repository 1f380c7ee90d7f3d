#include "gameui/bag/SmallBag.h"

SmallBag* SmallBag::instance()
{
    static SmallBag object;
    return &object;
}

void SmallBag::release()
{
    // TODO: filled in with the bag screens.
}

void SmallBag::updateBagItemInfo()
{
    // TODO: filled in with the side bag: redraw its cells.
}
