#include "gameui/shop/CNpcHonorAndCreditStore.h"

CNpcHonorAndCreditStore* CNpcHonorAndCreditStore::instance()
{
    static CNpcHonorAndCreditStore object;
    if (!object.isInit())
        object.init();
    return &object;
}

void CNpcHonorAndCreditStore::init()
{
    // TODO: filled in with the shop screens: build the window.
    m_bInit = true;
}

void CNpcHonorAndCreditStore::uninit()
{
    // TODO: filled in with the shop screens.
}

void CNpcHonorAndCreditStore::OnGetNPCHonorAndCreditStoreItemListAck(pk::GetNPCHonorAndCreditStoreItemListAck*)
{
    // TODO: filled in with the shop screens.
}
