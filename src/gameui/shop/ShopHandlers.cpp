// The item lists of the NPC item store and the token store.
#include "gameui/bag/SmallBag.h"
#include "gameui/shop/CNpcItemStore.h"
#include "gameui/shop/NpcStore.h"
#include "gameui/shop/TokenStore.h"
#include "protocol/pk_player_shops.h"

namespace pk {

void OnGetNPCItemStoreItemListAck(GetNPCItemStoreItemListAck* msg)
{
    TokenStore::instance()->setStoreId(msg->storeId);
    NpcStore::instance()->setStoreId(msg->storeId);
    CNpcItemStore* store = CNpcItemStore::instance();
    store->setStoreId(msg->storeId);
    store->GetNPCItemStoreItemList(msg);
    SmallBag::instance()->showSamllBag_State(3);
}

// A store list writes its store id into the stores that share it.
void OnGetTokenStoreItemListAck(GetTokenStoreItemListAck* msg)
{
    TokenStore* store = TokenStore::instance();
    store->setStoreId(msg->storeId);
    NpcStore::instance()->setStoreId(msg->storeId);
    CNpcItemStore::instance()->setStoreId(msg->storeId);
    SmallBag::instance()->showSamllBag_State(2);
    store->GetTokenStoreItemList(msg);
}

}  // namespace pk
