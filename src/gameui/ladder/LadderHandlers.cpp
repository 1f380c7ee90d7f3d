// The ladder's messages: the top list, the rivals, the fight and its result,
// the log and the hero's own place.
#include "gameui/ladder/CLadderUI.h"
#include "protocol/pk_player_rankings.h"
#include "protocol/pk_toplist.h"

namespace pk {

void OnGS2U_LadderBattleResult(GS2U_LadderBattleResult*) {}

void OnGS2U_LadderFightResult(GS2U_LadderFightResult* msg) { CLadderUI::instance()->OnGS2U_LadderFightResult(msg); }

void OnGS2U_LadderLogResult(GS2U_LadderLogResult* msg) { CLadderUI::instance()->OnGS2U_LadderLogResult(msg); }

void OnGS2U_LadderMyTopInfo(GS2U_LadderMyTopInfo* msg) { CLadderUI::instance()->OnGS2U_LadderMyTopInfo(msg); }

void OnGS2U_LadderRivalInfo(GS2U_LadderRivalInfo* msg) { CLadderUI::instance()->OnGS2U_LadderRivalInfo(msg); }

void OnGS2U_LadderSinalLog(GS2U_LadderSinalLog* msg) { CLadderUI::instance()->OnGS2U_LadderSinalLog(msg); }

void OnGS2U_LadderTopInfo(GS2U_LadderTopInfo* msg) { CLadderUI::instance()->OnGS2U_LadderTopInfo(msg); }

}  // namespace pk
