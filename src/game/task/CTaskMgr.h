// The quest manager.
#pragma once

class CTaskMgr {
public:
    // The one CTaskMgr, created on first use.
    static CTaskMgr* Instance();

    // Drops the quests of this stay in the world.
    void unLoad();

    // Starts the map actions of kind 2 of the accepted quests of the map.
    void MatchTaskMapID(int mapId, int state);
};
