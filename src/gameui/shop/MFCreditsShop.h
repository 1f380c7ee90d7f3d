// The points shop.
#pragma once

namespace pk {
struct GS2U_BuyPointShopItemAck;
struct GS2U_PointShopCfgList;
}  // namespace pk

class MFCreditsShop {
public:
    // The one MFCreditsShop, created on first use.
    static MFCreditsShop* ShareInstance();

    // Drops the shop window.
    void unInit();
    // Fills the shop from the server's list.
    void PointShopCfgList(pk::GS2U_PointShopCfgList*);
    // The result of a purchase.
    void BuyPointShopItemAck(pk::GS2U_BuyPointShopItemAck*);
};
