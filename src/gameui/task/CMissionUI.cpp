#include "gameui/task/CMissionUI.h"

CMissionUI* CMissionUI::Instance()
{
    static CMissionUI object;
    return &object;
}

void CMissionUI::Load()
{
    // TODO: filled in with the quest log: load and open "MissionUI.ui".
}

void CMissionUI::unInit()
{
    // TODO: filled in with the quest log: forget the window.
    m_selectedTask = 0;
}

void CMissionUI::updateTaskList()
{
    // TODO: filled in with the quest log: the accepted-quest list.
}

void CMissionUI::updateTaskPanel(int)
{
    // TODO: filled in with the quest log: the panel's quest text and rewards.
}

void CMissionUI::taskTeleporte(int)
{
    // TODO: filled in with the quest flight.
}
