#include "gameui/shop/NpcStore.h"

#include "protocol/pk_player.h"

NpcStore* NpcStore::instance()
{
    static NpcStore object;
    return &object;
}

void NpcStore::release()
{
    // TODO: filled in with the shop screens.
}

void NpcStore::updateUI(int storeId)
{
    pk::RequestGetNpcStoreItemList request{};
    request.storeId = storeId;
    request.Send();
}
