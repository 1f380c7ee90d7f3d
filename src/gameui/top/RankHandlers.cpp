// The rank lists, the gate-challenge team ranking and the ladder: each
// answer goes to the window that keeps it.
#include "gameui/ladder/CLadderUI.h"
#include "gameui/teamfight/TeamFightRank.h"
#include "gameui/top/CTopUi.h"
#include "protocol/pk_player_rankings.h"
#include "protocol/pk_toplist.h"

namespace pk {

// ---- rank lists --------------------------------------------------------------------------

void OnGS2U_LoadTopPlayerLevelList(GS2U_LoadTopPlayerLevelList* msg)
{
    CTopUi::instance()->OnGS2U_LoadTopPlayerLevelList(msg);
}
void OnGS2U_LoadTopPlayerFightingCapacityList(GS2U_LoadTopPlayerFightingCapacityList* msg)
{
    CTopUi::instance()->OnGS2U_LoadTopPlayerFightingCapacityList(msg);
}
void OnGS2U_LoadTopPlayerMoneyList(GS2U_LoadTopPlayerMoneyList* msg)
{
    CTopUi::instance()->OnGS2U_LoadTopPlayerMoneyList(msg);
}
void OnGS2U_LoadTopPlayerBattleList(GS2U_LoadTopPlayerBattleList* msg)
{
    CTopUi::instance()->OnGS2U_LoadTopPlayerBattleList(msg);
}
void OnGS2U_LoadTopPlayerZXTList(GS2U_LoadTopPlayerZXTList* msg)
{
    CTopUi::instance()->OnGS2U_LoadTopPlayerZXTList(msg);
}
void OnGS2U_LoadTopPlayerLoveValueList(GS2U_LoadTopPlayerLoveValueList* msg)
{
    CTopUi::instance()->OnGS2U_LoadTopPlayerLoveValueList(msg);
}
void OnGS2U_LoadTopPlayerPetList(GS2U_LoadTopPlayerPetList* msg)
{
    CTopUi::instance()->OnGS2U_LoadTopPlayerPetList(msg);
}
void OnGS2U_LoadTopPlayerTianGuanList(GS2U_LoadTopPlayerTianGuanList* msg)
{
    TeamFightRank::getInstance()->OnGS2U_LoadTopPlayerTianGuanList(msg);
}

// ---- ladder ------------------------------------------------------------------------------

void OnGS2U_LadderTopInfo(GS2U_LadderTopInfo* msg) { CLadderUI::instance()->OnGS2U_LadderTopInfo(msg); }
void OnGS2U_LadderRivalInfo(GS2U_LadderRivalInfo* msg) { CLadderUI::instance()->OnGS2U_LadderRivalInfo(msg); }
void OnGS2U_LadderBattleResult(GS2U_LadderBattleResult*) {}
void OnGS2U_LadderFightResult(GS2U_LadderFightResult* msg) { CLadderUI::instance()->OnGS2U_LadderFightResult(msg); }
void OnGS2U_LadderLogResult(GS2U_LadderLogResult* msg) { CLadderUI::instance()->OnGS2U_LadderLogResult(msg); }
void OnGS2U_LadderSinalLog(GS2U_LadderSinalLog* msg) { CLadderUI::instance()->OnGS2U_LadderSinalLog(msg); }
void OnGS2U_LadderMyTopInfo(GS2U_LadderMyTopInfo* msg) { CLadderUI::instance()->OnGS2U_LadderMyTopInfo(msg); }

}  // namespace pk
