// Mall, quick-buy prices, character deletion, gift codes, daily activity
// points, the world-boss kill counter and the map line.
#include "UI/CWaitingUI.h"
#include "game/HeroAndTips.h"
#include "game/login/CCharLobbyState.h"
#include "gameui/daily/CDailyUI.h"
#include "gameui/main/CGameMainUI.h"
#include "gameui/mall/CBazzar.h"
#include "gameui/mall/CBazzarItem.h"
#include "gameui/worldboss/woldBossMonsterKill.h"
#include "protocol/handlers/HandlerSupport.h"
#include "protocol/pk_player_activities.h"
#include "protocol/pk_player_login.h"
#include "protocol/pk_player_shops.h"
#include <list>
#include <memory>

namespace pk {

// The four mall messages go unchanged to one singleton, so prices, items, updates and purchase
// results meet in the same object.
void OnBazzarPriceItemList(BazzarPriceItemList* msg) { CBazzar::instance()->OnBazzarPriceItemList(msg); }
void OnBazzarItemList(BazzarItemList* msg) { CBazzar::instance()->OnBazzarItemList(msg); }
void OnBazzarItemUpdate(BazzarItemUpdate* msg) { CBazzar::instance()->OnBazzarItemUpdate(msg); }
void OnBazzarBuyResult(BazzarBuyResult* msg) { CBazzar::instance()->OnBazzarBuyResult(msg); }

void OnU2GS_RequestBazzarItemPrice_Result(U2GS_RequestBazzarItemPrice_Result* msg)
{
    // An empty list would open the purchase window with nothing to buy, so it is logged and
    // dropped instead.
    if (msg->items.empty()) {
        handlers::dropped("OnU2GS_RequestBazzarItemPrice_Result", "empty list, items", 0);
        return;
    }
    CBazzarItem::instance()->Open(msg);
}

void OnActiveCodeResult(ActiveCodeResult* msg)
{
    // Closed before the code is looked at, so the indicator goes away on success and failure
    // alike.
    handlers::closeWaiting();
    // The codes here count up from 0 instead of down from -1. Code 4 shows text 846, but 5 jumps
    // to 955.
    game::showCodeTip("OnActiveCodeResult", {{0, 842}, {1, 843}, {2, 844}, {3, 845}, {4, 846}, {5, 955}}, msg->result);
}

void OnGS2U_ActiveCount(GS2U_ActiveCount* msg) { CDailyUI::instance()->updateAcitve(msg); }

void OnGS2U_LeftSmallMonsterNumber(GS2U_LeftSmallMonsterNumber* msg)
{
    Singleton<woldBossMonsterKill, Tag_Singleton_Auto>::instance().updateMonsterKill(msg->count);
}

void OnGS2U_TellMapLineID(GS2U_TellMapLineID* msg) { CGameMainUI::instance()->onSetMapLineID(msg->line); }

}  // namespace pk

// Defined outside the namespace block through its qualified name, which C++ accepts only because a
// header has already declared it inside pk.
void pk::OnGS2U_DeletePlayerResult(pk::GS2U_DeletePlayerResult* msg)
{
    if (!msg)
        return;
    // Closed before the lobby is looked up, so the indicator cannot stay open when the player has
    // already left the lobby.
    CWaitingUI::instance()->Close();
    if (CCharLobbyState* lobby = currentLobby())
        lobby->onDeletePlayerResult(msg->playerId, msg->result);
}
