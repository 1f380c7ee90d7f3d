// Sends the hero to a point on any map. On the current map the point goes to
// the hero's routing module; for another map the shortest chain of transport
// links is found, the hero walks to the transport of the first link, and each
// map change the server makes continues with the next link until, on the
// target map, the hero walks to the point. flyTo asks the server to move the
// hero to a map position directly.
//
// The destination is cleared once its last leg is handed over or the walk
// is refused, so a map change that belongs to no walk never moves the hero.
#pragma once

#include <list>
#include <vector>

#include "common/util/Singleton.h"
#include "engine/Geometry.h"

class CHero;

class CRouting : public Singleton<CRouting, Tag_Singleton_Auto> {
public:
    void init(CHero* hero);
    // Starts a walk; false without a hero or without a chain of links to the map.
    bool runNavigation(int mapId, const eng::Point& pos);
    // Starts the next leg (after a map change).
    void moveToDestMap();
    bool isNeedContinueDestMap() const;
    // The hero's routing module walked all its points.
    void onArriveNextPos();
    // Asks the server to move the hero.
    void flyTo(int mapId, int x, int y);
    void _SeekMapPath(int startMap, int goalMap, int currentMap, std::vector<int>& visited, std::vector<int>& best);

    int getDestMapId() const { return m_destMapId; }
    const eng::Point& getDestPos() const { return m_destPos; }
    const std::list<int>& getMapChain() const { return m_mapChain; }
    CHero* getHero() const { return m_hero; }

private:
    int currentMapId() const;
    // Asks to mount up unless the current map is a dungeon.
    static void mountUpOutsideDungeons();
    // Nothing is pending any more.
    void clearDestination();

    int m_destMapId = 0;
    eng::Point m_destPos;
    CHero* m_hero = nullptr;
    std::list<int> m_mapChain;
};
