#include "gameui/npc/CNPCMissionUI.h"

CNPCMissionUI* CNPCMissionUI::Instance()
{
    static CNPCMissionUI object;
    return &object;
}

void CNPCMissionUI::update(float)
{
    // TODO: filled in with the NPC dialogue.
}

void CNPCMissionUI::UnLoad()
{
    // TODO: filled in with the NPC dialogue.
}
