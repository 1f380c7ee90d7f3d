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
    // Item aims of kinds 3 and 4 on the item: a value of 1 or more becomes
    // the count, 0 or less is added to it.
    void updateTaskProgress(int itemId, int value);
};
