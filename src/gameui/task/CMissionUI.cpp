#include "gameui/task/CMissionUI.h"

CMissionUI* CMissionUI::Instance()
{
    static CMissionUI object;
    return &object;
}

void CMissionUI::unInit()
{
    // TODO: filled in with the quest log.
}
