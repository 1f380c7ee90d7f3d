#include "gameui/shop/CNpcHonorAndCreditStore.h"

#include "common/util/Singleton.h"

CNpcHonorAndCreditStore* CNpcHonorAndCreditStore::instance()
{
    return initOnce(Singleton<CNpcHonorAndCreditStore>::instance());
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
