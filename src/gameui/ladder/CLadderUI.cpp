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
