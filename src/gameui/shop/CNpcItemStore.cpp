#include "gameui/shop/CNpcItemStore.h"

CNpcItemStore* CNpcItemStore::instance()
{
    static CNpcItemStore object;
    return &object;
}

void CNpcItemStore::release()
{
    // TODO: filled in with the shop screens.
}
