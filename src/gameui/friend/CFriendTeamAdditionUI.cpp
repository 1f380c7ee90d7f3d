#include "gameui/friend/CFriendTeamAdditionUI.h"

#include "common/util/Singleton.h"

CFriendTeamAdditionUI* CFriendTeamAdditionUI::instance() { return &Singleton<CFriendTeamAdditionUI>::instance(); }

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
