#include "gameui/ladder/CLadderUI.h"

#include "common/util/Singleton.h"

CLadderUI* CLadderUI::instance() { return &Singleton<CLadderUI>::instance(); }

void CLadderUI::uninit()
{
    // TODO: filled in with the ladder screens.
}

void onHeroLevelChanged_forLadder()
{
    // TODO: filled in with the ladder: the HUD's short button 11 and its animation.
}

void CLadderUI::open()
{
    // TODO: filled in with the ladder screen: open it and ask for its data.
}
