// The quest manager.
#pragma once

class CTaskMgr {
public:
    // The one CTaskMgr, created on first use.
    static CTaskMgr* Instance();

    // Drops the quests of this stay in the world.
    void unLoad();
};
