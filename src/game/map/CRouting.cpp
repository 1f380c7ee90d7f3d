/*
 * Plans the hero's walks between maps and asks the server for direct moves. runNavigation either
 * hands over a single leg or has _SeekMapPath fill a chain of map ids, from which moveToDestMap
 * takes one per map. The chain, the destination map and the destination point are the shared
 * state, and a zero map id or zero point means that nothing is pending. init has to supply the
 * hero first, since no walk starts without one.
 */
#include "game/map/CRouting.h"

#include <algorithm>
#include <cmath>

#include "app/CLoadingState.h"
#include "app/RootScene.h"
#include "app/Variant.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/map/Map.h"
#include "game/map/MapCfg.h"
#include "game/map/MapSettingCfg.h"
#include "gameui/mount/CHeroMount.h"
#include "gameui/servicefight/HideFunction.h"
#include "protocol/pk_player_world.h"
#include "update/UpdateMessage.h"
#include "update/updateGlobal.h"

void CRouting::init(CHero* hero)
{
    m_hero = hero;
    clearDestination();
    m_mapChain.clear();
    if (hero)
        if (RoutingModule* routing = hero->GetRoutingModule())
            routing->SetNavigation(this);
}

void CRouting::clearDestination()
{
    // These zeros are the marks that isNeedContinueDestMap and onArriveNextPos test, so both must
    // be reset together.
    m_destMapId = 0;
    m_destPos = eng::Point();
}

int CRouting::currentMapId() const
{
    Map* map = RootScene::GetMap();
    return map ? map->getMapID() : 0;
}

void CRouting::mountUpOutsideDungeons()
{
    Map* map = RootScene::GetMap();
    const MapSettingData* setting = map ? map->getMapSettingData() : nullptr;
    // A missing map or missing settings counts as being outside a dungeon.
    if (!setting || setting->type != 2)
        CHeroMount::instance()->MountUpRequest(false);
}

bool CRouting::runNavigation(int mapId, const eng::Point& pos)
{
    if (!m_hero)
        return false;
    m_destMapId = mapId;
    m_destPos = pos;
    m_mapChain.clear();
    m_hero->GetGameCMDSystem()->PushGameCMD(new RoutingCMD(m_hero->getActorID()));

    const int current = currentMapId();
    // Map id 0 stands for the current map; taps on the ground use it.
    if (mapId == 0 || mapId == current) {
        if (RoutingModule* routing = m_hero->GetRoutingModule())
            routing->SetTargetPos(pos);
        // The only leg is handed over: nothing is left for a later map change to
        // continue, which would walk the hero to the zero point of the new map.
        clearDestination();
        m_hero->setIsRouting(true);
        const eng::Point at = m_hero->getPosition();
        // Measured per axis: an offset of (900, 900) asks for no mount although it is over 1200
        // long.
        if (std::fabs(at.x - pos.x) >= 1000.f || std::fabs(at.y - pos.y) >= 1000.f)
            mountUpOutsideDungeons();
        return true;
    }
    std::vector<int> visited, best;
    _SeekMapPath(current, mapId, current, visited, best);
    if (best.empty()) {
        clearDestination();  // refused: nothing to continue either
        return false;
    }
    m_mapChain.assign(best.begin(), best.end());
    mountUpOutsideDungeons();  // however near the point: it lies on another map
    moveToDestMap();
    return true;
}

// Depth-first search over transport links. visited holds the maps of this branch without the
// start, and best is replaced only by a strictly shorter chain, so the first of equal ones stays.
// With visited {3, 5} and goal 7, best becomes {3, 5, 7}; later only a branch with fewer than two
// maps in visited can replace it.
void CRouting::_SeekMapPath(int startMap, int goalMap, int currentMap, std::vector<int>& visited,
                            std::vector<int>& best)
{
    const MapData* data = MapCfg::instance()->getMapCfgData(currentMap);
    if (!data)
        return;
    for (const TransportData& transport : data->transports) {
        const int dest = transport.getDestMapId();
        if (dest == currentMap || std::find(visited.begin(), visited.end(), dest) != visited.end())
            continue;
        if (dest == goalMap) {
            if (best.empty() || visited.size() + 1 < best.size()) {
                best = visited;
                best.push_back(dest);
            }
            continue;
        }
        // This branch is already as long as the best chain, so one more link cannot win. The bound
        // also cuts the search short on maps with many links.
        if (!best.empty() && visited.size() >= best.size())
            return;
        // Each branch gets its own copy, so a map used in one branch stays open to its siblings,
        // which may reach it by a shorter way.
        std::vector<int> further = visited;
        further.push_back(dest);
        _SeekMapPath(startMap, goalMap, dest, further, best);
    }
}

void CRouting::moveToDestMap()
{
    if (!m_hero)
        return;
    const MapData* data = MapCfg::instance()->getMapCfgData(currentMapId());
    if (!data)
        return;
    RoutingModule* routing = m_hero->GetRoutingModule();
    // No link left, so the hero is on the target map and gets the final point. With nothing
    // pending that would be the zero point, so isNeedContinueDestMap has to be asked before
    // calling.
    if (m_mapChain.empty()) {
        if (routing)
            routing->SetTargetPos(m_destPos);
        clearDestination();
        return;
    }
    for (const TransportData& transport : data->transports) {
        if (transport.getDestMapId() == m_mapChain.front()) {
            if (routing)
                routing->SetTargetPos(eng::Point(float(transport.object.x), float(transport.object.y)));
            m_hero->setIsRouting(true);
            // The link is used up as soon as its leg is set. Chain {5, 7}: the first call walks to
            // the transport to 5, the call on map 5 to the one to 7, and the call on map 7 to the
            // point itself.
            m_mapChain.pop_front();
            return;
        }
    }
    // The chain does not go on from this map: the walk ends here.
    m_mapChain.clear();
    clearDestination();
}

bool CRouting::isNeedContinueDestMap() const
{
    if (!m_hero || currentMapId() == 0 || m_destMapId == 0)
        return false;
    // On the target map the walk still counts as pending until the hero stands exactly on the
    // point or the destination is cleared.
    return currentMapId() != m_destMapId || m_hero->getPosition() != m_destPos;
}

void CRouting::onArriveNextPos()
{
    // An empty chain with a point still set means the hero stands at the last transport, waiting
    // for the map change, so the routing flag stays on.
    if (m_hero && m_mapChain.empty() && m_destPos == eng::Point())
        m_hero->setIsRouting(false);
}

void CRouting::flyTo(int mapId, int x, int y)
{
    if (HideFunction::isServiceFight()) {
        HideFunction::noticeServiceFightCannotFly();
        return;
    }
    const MapSettingData* setting = MapSettingCfg::instance()->getMapSettingCfgData(mapId);
    if (!setting)
        return;
    if (setting->Guild != 0) {
        game::showTextTip(1704);
        return;
    }
    if (mapId == 146) {
        game::showTextTip(1809);
        return;
    }
    // The refusals above return before this, so they leave a running walk untouched. From here on
    // the old walk is given up, since its legs would not fit the new place.
    m_mapChain.clear();
    clearDestination();
    if (m_hero)
        if (RoutingModule* routing = m_hero->GetRoutingModule())
            routing->ClientStopMove();
    const int current = currentMapId();
    if (mapId == current) {
        pk::U2GS_TransForSameScence same{};
        same.mapId = mapId;
        same.x = x;
        same.y = y;
        same.Send();
        return;
    }
    if (updateGlobal::getInstance()->m_platformId == 339 && (current == 1 || current == 9) && CheckPeLmoNeedUpdate() &&
        !Variant::instance().getWorldVariantFlag(1, 6)) {
        UpdateMessage::instance()->show(true);
        return;
    }
    pk::U2GS_TransByWorldMap other{};
    other.mapId = mapId;
    other.x = x;
    other.y = y;
    other.Send();
}
