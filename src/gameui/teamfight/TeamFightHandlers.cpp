// The gate challenge's team ranking.
#include "gameui/teamfight/TeamFightRank.h"
#include "protocol/pk_player_rankings.h"
#include "protocol/pk_toplist.h"

namespace pk {

void OnGS2U_LoadTopPlayerTianGuanList(GS2U_LoadTopPlayerTianGuanList* msg)
{
    TeamFightRank::getInstance()->OnGS2U_LoadTopPlayerTianGuanList(msg);
}

}  // namespace pk
