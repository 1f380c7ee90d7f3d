#include "gameui/battle/CTimerUI.h"

void CTimerUI::update(float)
{
    // TODO: filled in with the battlefield screens.
}
