// Support of the tests that build the side bag: letting it go with the stores
// whose windows its window holds.
#pragma once

#include "common/util/Singleton.h"
#include "gameui/bag/SmallBag.h"
#include "gameui/shop/CNpcHonorAndCreditStore.h"
#include "gameui/shop/CNpcItemStore.h"
#include "gameui/shop/NpcStore.h"
#include "gameui/shop/TokenStore.h"

namespace sidebagtest {

// Releases the side bag and, as leaving the world does, makes the stores it
// hosts forget their windows, which go with the root scene. The honour and
// credit store is reached without its instance(), which would build it.
inline void release()
{
    SmallBag::instance()->release();
    NpcStore::instance()->release();
    TokenStore::instance()->release();
    CNpcItemStore::instance()->release();
    Singleton<CNpcHonorAndCreditStore>::instance().uninit();
}

}  // namespace sidebagtest
