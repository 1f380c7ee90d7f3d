// The consignment sale's answers: putting up and taking down, buying, the
// search, the player's own goods and the check of another player's goods.
#include "gameui/consale/CConSalesBank.h"
#include "protocol/pk_player_shops.h"

namespace pk {

void OnConSales_GroundingItem_Result(ConSales_GroundingItem_Result* msg)
{
    CConSalesBank::instance()->onGroundItemResult(msg->result);
}

void OnConSales_TakeDown_Result(ConSales_TakeDown_Result* msg)
{
    CConSalesBank::instance()->onAllTakeDownItemResult(msg->scope, msg->result);
}

void OnConSales_BuyItem_Result(ConSales_BuyItem_Result* msg)
{
    CConSalesBank::instance()->onBuyItemResult(msg->result);
}

void OnConSales_FindItems_Result(ConSales_FindItems_Result* msg) { CConSalesBank::instance()->addOderToPage(msg); }

void OnConSales_GetSelfSell_Result(ConSales_GetSelfSell_Result* msg)
{
    CConSalesBank::instance()->addSelfSellOderToPage(msg);
}

void OnGS2U_CheckPlayerConSalesItem_Result(GS2U_CheckPlayerConSalesItem_Result* msg)
{
    CConSalesBank::instance()->onCheckPlayerItemsResult(msg);
}

}  // namespace pk
