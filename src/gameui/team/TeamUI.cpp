#include "gameui/team/TeamUI.h"

TeamUI* TeamUI::Instance()
{
    static TeamUI object;
    return &object;
}

void TeamUI::unInit()
{
    // TODO: filled in with the team screens.
}
