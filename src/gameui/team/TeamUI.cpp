#include "gameui/team/TeamUI.h"

#include "common/util/Singleton.h"

TeamUI* TeamUI::Instance() { return &Singleton<TeamUI>::instance(); }

void TeamUI::unInit()
{
    // TODO: filled in with the team screens.
}
