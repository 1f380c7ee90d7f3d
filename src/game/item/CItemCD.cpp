#include "game/item/CItemCD.h"

CItemCD* CItemCD::instance()
{
    static CItemCD object;
    return &object;
}

void CItemCD::updateCD(float)
{
    // TODO: filled in with the item model.
}

void CItemCD::unInit()
{
    // TODO: filled in with the item model.
}
