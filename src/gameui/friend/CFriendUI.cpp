#include "gameui/friend/CFriendUI.h"

CFriendUI* CFriendUI::instance()
{
    static CFriendUI object;
    return &object;
}

void CFriendUI::Uninitialize()
{
    // TODO: filled in with the friend screens.
}

void CFriendUI::show(bool)
{
    // TODO: filled in with the friend window: open or close it.
}
