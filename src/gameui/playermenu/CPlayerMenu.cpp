#include "gameui/playermenu/CPlayerMenu.h"

CPlayerMenu* CPlayerMenu::instance()
{
    static CPlayerMenu object;
    return &object;
}

void CPlayerMenu::unInit()
{
    // TODO: filled in with the player menu.
}
