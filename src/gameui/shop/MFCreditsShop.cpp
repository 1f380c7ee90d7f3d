#include "gameui/shop/MFCreditsShop.h"

MFCreditsShop* MFCreditsShop::ShareInstance()
{
    static MFCreditsShop object;
    return &object;
}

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
