// The quest manager.
#pragma once

#include <list>
#include <map>
#include <vector>

// One aim of a quest: the table id of what to collect, kill or reach.
struct TaskAim {
    int kind = 0;
    int targetId = 0;
};

// One quest.
struct CTask {
    int id = 0;
    int state = 0;
    std::vector<TaskAim> aims;
};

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

    // The quest mark of an NPC: -1 without quests, 3 one to hand in, 1 one to accept.
    int getNpcIcon(int npcId) const;
    // The ids of the accepted quests, in order.
    const std::list<int>& GetAcceptedTask() const { return m_accepted; }
    // The quest of that id, or null.
    const CTask* GetTask(int id) const;
    // Accepts a quest (the quest screens call it).
    void acceptTask(const CTask& task);
    void dropTask(int id);

private:
    std::list<int> m_accepted;
    std::map<int, CTask> m_tasks;
};
