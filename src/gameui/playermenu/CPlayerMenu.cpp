#include "gameui/playermenu/CPlayerMenu.h"

#include "common/util/Singleton.h"

CPlayerMenu* CPlayerMenu::instance() { return &Singleton<CPlayerMenu>::instance(); }

void CPlayerMenu::unInit()
{
    // TODO: filled in with the player menu.
}
