#include "gameui/talent/CTalentUI.h"

#include "common/util/Singleton.h"
#include "gameui/ladder/CLadderUI.h"

CTalentUI* CTalentUI::instance() { return &Singleton<CTalentUI>::instance(); }

void CTalentUI::uninit()
{
    // TODO: filled in with the talent screens.
}

void onHeroLevelChanged_forTalence()
{
    // TODO: filled in with character cultivation: the talent window's level hook.
    onHeroLevelChanged_forLadder();
}
