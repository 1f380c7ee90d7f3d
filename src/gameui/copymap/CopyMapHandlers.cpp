// The dungeon screens' messages: the challenge dungeon's data, a dungeon's
// progress and the result of buying more entries.
#include "game/HeroAndTips.h"
#include "game/map/MapSettingCfg.h"
#include "gameui/copymap/CCopyMapSAUI.h"
#include "gameui/copymap/CCopyProgressUI.h"
#include "gameui/copymap/CopyMapUI.h"
#include "gameui/mall/CBazzarItem.h"
#include "protocol/handlers/HandlerSupport.h"
#include "protocol/pk_player_activities.h"
#include "protocol/pk_player_dungeons.h"

namespace pk {

void OnGS2U_CopyMapSAData(GS2U_CopyMapSAData* msg) { CCopyMapSAUI::instance()->onCopyMapSAData(*msg); }

// The progress is converted to float before the division so that the fraction survives: 42 becomes
// 0.42, not 0.
void OnGS2U_CopyProgressUpdate(GS2U_CopyProgressUpdate* msg)
{
    CCopyProgressUI::instance()->updateProgress(static_cast<float>(msg->progress) / 100.f);
}

void OnU2GS_CopyMapAddActiveCountResult(U2GS_CopyMapAddActiveCountResult* msg)
{
    handlers::closeWaiting();
    // Result -2 opens the shop for the item configured on the dungeon chosen in CopyMapUI, so it
    // depends on that window's current map id. Without settings for that map nothing opens.
    if (msg->result == -2) {
        if (const MapSettingData* map =
                MapSettingCfg::instance()->getMapSettingCfgData(CopyMapUI::instance()->getMapDataID()))
            CBazzarItem::instance()->Open(map->PlayerActiveTime_Item, 0);
        return;
    }
    // Pairs each remaining result with its text. -2 is absent because it was handled above.
    game::showCodeTip("OnU2GS_CopyMapAddActiveCountResult", {{1, 628}, {-1, 629}, {-3, 631}, {-4, 632}, {-5, 633}},
                      msg->result);
}

}  // namespace pk
