#include "gameui/talent/CTalentUI.h"

CTalentUI* CTalentUI::instance()
{
    static CTalentUI object;
    return &object;
}

void CTalentUI::uninit()
{
    // TODO: filled in with the talent screens.
}

void onHeroLevelChanged_forTalence()
{
    // TODO: filled in with character cultivation: the talent and ladder windows.
}
