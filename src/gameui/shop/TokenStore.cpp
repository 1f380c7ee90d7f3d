#include "gameui/shop/TokenStore.h"

TokenStore* TokenStore::instance()
{
    static TokenStore object;
    return &object;
}

void TokenStore::release()
{
    // TODO: filled in with the shop screens.
}
