// The rank lists: each answer goes to the rank window.
#include "gameui/top/CTopUi.h"
#include "protocol/pk_player_rankings.h"
#include "protocol/pk_toplist.h"

namespace pk {

// ---- rank lists --------------------------------------------------------------------------

void OnGS2U_LoadTopPlayerLevelList(GS2U_LoadTopPlayerLevelList* msg)
{
    // The pointer is passed on as it came; CTopUi makes the null check, for this and the handlers
    // below.
    CTopUi::instance()->OnGS2U_LoadTopPlayerLevelList(msg);
}
void OnGS2U_LoadTopPlayerFightingCapacityList(GS2U_LoadTopPlayerFightingCapacityList* msg)
{
    CTopUi::instance()->OnGS2U_LoadTopPlayerFightingCapacityList(msg);
}
void OnGS2U_LoadTopPlayerMoneyList(GS2U_LoadTopPlayerMoneyList* msg)
{
    // The rows are filed under the message's own ranking, whichever tab is showing.
    CTopUi::instance()->OnGS2U_LoadTopPlayerMoneyList(msg);
}
void OnGS2U_LoadTopPlayerBattleList(GS2U_LoadTopPlayerBattleList* msg)
{
    // These rows serve both the battlefield tab and the separate battlefield panel.
    CTopUi::instance()->OnGS2U_LoadTopPlayerBattleList(msg);
}
void OnGS2U_LoadTopPlayerZXTList(GS2U_LoadTopPlayerZXTList* msg)
{
    // Fills storey, pass and seconds instead of a single value.
    CTopUi::instance()->OnGS2U_LoadTopPlayerZXTList(msg);
}
void OnGS2U_LoadTopPlayerLoveValueList(GS2U_LoadTopPlayerLoveValueList* msg)
{
    CTopUi::instance()->OnGS2U_LoadTopPlayerLoveValueList(msg);
}
void OnGS2U_LoadTopPlayerPetList(GS2U_LoadTopPlayerPetList* msg)
{
    // Here the rows describe pets, with the owner as the player.
    CTopUi::instance()->OnGS2U_LoadTopPlayerPetList(msg);
}

}  // namespace pk
