#include "gameui/shop/CNpcItemStore.h"

#include "common/util/Singleton.h"

CNpcItemStore* CNpcItemStore::instance() { return &Singleton<CNpcItemStore>::instance(); }

void CNpcItemStore::release()
{
    // TODO: filled in with the shop screens.
}
