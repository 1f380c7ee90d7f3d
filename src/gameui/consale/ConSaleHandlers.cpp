// The shops' messages: the gold password's answers, the consignment sale's
// answers and the lists of the token and NPC item stores.
#include "gameui/bag/SmallBag.h"
#include "gameui/consale/CConSalesBank.h"
#include "gameui/mall/CBazzar.h"
#include "gameui/shop/CNpcItemStore.h"
#include "gameui/shop/NpcStore.h"
#include "gameui/shop/TokenStore.h"
#include "protocol/pk_player_shops.h"

namespace pk {

void OnPlayerGoldPassWordChanged(PlayerGoldPassWordChanged* msg)
{
    CBazzar::instance()->goldPassWordChangeResult(msg->result);
}

void OnPlayerImportGoldPassWordResult(PlayerImportGoldPassWordResult* msg)
{
    CBazzar::instance()->goldPassWordImportResult(msg->result);
}

void OnPlayerGoldUnlockTimesChanged(PlayerGoldUnlockTimesChanged* msg)
{
    CBazzar::instance()->setUnlocktimer(msg->timeLeft);
}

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

void OnGetNPCItemStoreItemListAck(GetNPCItemStoreItemListAck* msg)
{
    TokenStore::instance()->setStoreId(msg->storeId);
    NpcStore::instance()->setStoreId(msg->storeId);
    CNpcItemStore* store = CNpcItemStore::instance();
    store->setStoreId(msg->storeId);
    store->GetNPCItemStoreItemList(msg);
    SmallBag::instance()->showSamllBag_State(3);
}

}  // namespace pk
