#include "gameui/friend/CFriendTeamAdditionUI.h"

CFriendTeamAdditionUI* CFriendTeamAdditionUI::instance()
{
    static CFriendTeamAdditionUI object;
    return &object;
}

void CFriendTeamAdditionUI::unInit()
{
    // TODO: filled in with the friend screens.
}

void CFriendTeamAdditionUI::init()
{
    // TODO: filled in with the friend screens.
}

void CFriendTeamAdditionUI::updateUI(int)
{
    // TODO: filled in with the friend screens.
}

void CFriendTeamAdditionUI::showUI(bool)
{
    // TODO: filled in with the friend screens.
}
