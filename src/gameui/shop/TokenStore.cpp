#include "gameui/shop/TokenStore.h"

#include "common/util/Singleton.h"

TokenStore* TokenStore::instance() { return &Singleton<TokenStore>::instance(); }

void TokenStore::release()
{
    // TODO: filled in with the shop screens.
}
