#include "gameui/shop/MFCreditsShop.h"

#include "common/util/Singleton.h"

MFCreditsShop* MFCreditsShop::ShareInstance() { return &Singleton<MFCreditsShop>::instance(); }

void MFCreditsShop::unInit()
{
    // TODO: filled in with the shop screens.
}

void MFCreditsShop::PointShopCfgList(pk::GS2U_PointShopCfgList*)
{
    // TODO: filled in with the shop screens.
}

void MFCreditsShop::BuyPointShopItemAck(pk::GS2U_BuyPointShopItemAck*)
{
    // TODO: filled in with the shop screens.
}
