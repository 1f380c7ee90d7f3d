#include "game/task/CTaskMgr.h"

CTaskMgr* CTaskMgr::Instance()
{
    static CTaskMgr object;
    return &object;
}

void CTaskMgr::unLoad()
{
    // TODO: filled in with the quest model.
}

void CTaskMgr::MatchTaskMapID(int, int)
{
    // TODO: filled in with the quests: the map actions of the accepted quests.
}

void CTaskMgr::updateTaskProgress(int, int)
{
    // TODO: filled in with the quest model: update the accepted item aims and their tips.
}

int CTaskMgr::getNpcIcon(int) const
{
    // TODO: filled in with the quests: the NPC's quests to accept and to hand in.
    return -1;
}

const CTask* CTaskMgr::GetTask(int id) const
{
    auto it = m_tasks.find(id);
    return it == m_tasks.end() ? nullptr : &it->second;
}

void CTaskMgr::acceptTask(const CTask& task)
{
    // TODO: filled in with the quests: the accept request and the quest screens.
    if (!m_tasks.count(task.id))
        m_accepted.push_back(task.id);
    m_tasks[task.id] = task;
}

void CTaskMgr::dropTask(int id)
{
    m_accepted.remove(id);
    m_tasks.erase(id);
}
