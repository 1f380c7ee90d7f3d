#include "gameui/main/CMainUIMove.h"

CMainUIMove* CMainUIMove::instance()
{
    static CMainUIMove object;
    return &object;
}

void CMainUIMove::unInit()
{
    // TODO: filled in with the main screen.
}
