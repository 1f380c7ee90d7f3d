// The camp battle's messages: enrolment, the call to enter, entry, scores, the
// time left, the end and the result list, handed to the battle window, and the
// gather objects set up on the battle map.
#include "game/map/MapCfg.h"
#include "gameui/battle/CBattleUI.h"
#include "gameui/map/CWorldMiniMap.h"
#include "protocol/handlers/HandlerSupport.h"
#include "protocol/pk_player_campbattle.h"

namespace pk {

// This handler and the ones after it, up to OnGS2U_LeftOpenTime, keep no state and check nothing
// themselves. The battle window's singleton gets the message pointer as it came, so a rule about
// its contents belongs there.
void OnBattleResultList(BattleResultList* msg) { CBattleUI::instance()->OnBattleResultList(msg); }

void OnGS2U_BattleEnrollResult(GS2U_BattleEnrollResult* msg) { CBattleUI::instance()->OnGS2U_BattleEnrollResult(msg); }

void OnGS2U_sendEnrollInfo(GS2U_sendEnrollInfo* msg) { CBattleUI::instance()->OnGS2U_sendEnrollInfo(msg); }

void OnGS2U_NowCanEnterBattle(GS2U_NowCanEnterBattle* msg) { CBattleUI::instance()->OnGS2U_NowCanEnterBattle(msg); }

void OnGS2U_EnterBattleResult(GS2U_EnterBattleResult* msg) { CBattleUI::instance()->OnGS2U_EnterBattleResult(msg); }

void OnGS2U_BattleScore(GS2U_BattleScore* msg) { CBattleUI::instance()->OnGS2U_BattleScore(msg); }

void OnGS2U_BattleEnd(GS2U_BattleEnd* msg) { CBattleUI::instance()->OnGS2U_BattleEnd(msg); }

void OnGS2U_LeftOpenTime(GS2U_LeftOpenTime* msg) { CBattleUI::instance()->OnGS2U_LeftOpenTime(msg); }

void OnGS2U_BattleGatherObj(GS2U_BattleGatherObj* msg)
{
    // The id is narrowed to 16 bits for the lookup, and the log line reports that same narrowed
    // value.
    MapData* map = MapCfg::instance()->getMapCfgData(static_cast<uint16_t>(msg->mapId));
    if (!map) {
        handlers::dropped("OnGS2U_BattleGatherObj", "map", static_cast<uint16_t>(msg->mapId));
        return;
    }
    // The message replaces the whole set. Without the clear a repeated message would double the
    // objects; an empty list leaves the map with none.
    map->dynamicObjects.clear();
    for (const battleGatherObj& record : msg->objects) {
        DanamicMapObject object;
        object.type = record.kind;
        object.dataId = record.objectDataId;
        object.x = record.x;
        object.y = record.y;
        // Runs once type and dataId are filled and before the copy into the list, so anything it
        // sets in the object is copied along.
        object.GetName();
        object.serverObjectId = record.value;
        map->dynamicObjects.push_back(object);
    }
    CWorldMiniMap* worldMap = CWorldMiniMap::instance();
    // Both refreshes use the map selected in the window, which need not be the map whose objects
    // were just replaced.
    worldMap->updateObjectList(2, worldMap->getSelectedMapID());
    worldMap->updateMiniScene(2, worldMap->getSelectedMapID());
}

}  // namespace pk
