#include "game/item/ItemMgr.h"

ItemMgr* ItemMgr::instance()
{
    static ItemMgr object;
    return &object;
}

void ItemMgr::Uninitialize()
{
    // TODO: filled in with the item model.
}

ClientItem* ItemMgr::findClientItem(int)
{
    // TODO: filled in with the item model.
    return nullptr;
}
