#include "gameui/friend/CFriend.h"

CFriend* CFriend::Instance()
{
    static CFriend object;
    return &object;
}

void CFriend::unInit()
{
    // TODO: filled in with the friend screens.
}
