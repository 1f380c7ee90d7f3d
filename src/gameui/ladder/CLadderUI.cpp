#include "gameui/ladder/CLadderUI.h"

CLadderUI* CLadderUI::instance()
{
    static CLadderUI object;
    return &object;
}

void CLadderUI::uninit()
{
    // TODO: filled in with the ladder screens.
}

void onHeroLevelChanged_forLadder()
{
    // TODO: filled in with the ladder: the HUD's short button 11 and its animation.
}
