#include "gameui/shop/NpcStore.h"

NpcStore* NpcStore::instance()
{
    static NpcStore object;
    return &object;
}

void NpcStore::release()
{
    // TODO: filled in with the shop screens.
}
