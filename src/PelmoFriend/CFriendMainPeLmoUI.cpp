#include "PelmoFriend/CFriendMainPeLmoUI.h"

CFriendMainPeLmoUI* CFriendMainPeLmoUI::instance()
{
    static CFriendMainPeLmoUI object;
    return &object;
}

void CFriendMainPeLmoUI::update(float)
{
    // TODO: filled in with the social platform.
}

void CFriendMainPeLmoUI::uninit()
{
    // TODO: filled in with the social platform.
}

void CFriendMainPeLmoUI::open()
{
    // TODO: filled in with the Pelmo friend window.
}
