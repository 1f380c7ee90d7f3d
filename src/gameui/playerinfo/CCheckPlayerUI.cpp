#include "gameui/playerinfo/CCheckPlayerUI.h"

CCheckPlayerUI* CCheckPlayerUI::instance()
{
    static CCheckPlayerUI object;
    return &object;
}

void CCheckPlayerUI::unInit()
{
    // TODO: filled in with the character screens.
}

void CCheckPlayerUI::openCheckPlayerMainUI(pk::RequestLookPlayer_Result*)
{
    // TODO: filled in with the character screens.
}

void CCheckPlayerUI::updateCheckPlayer(int)
{
    // TODO: filled in with the character screens.
}
