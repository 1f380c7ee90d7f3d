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
