#include "PelmoFriend/CFriendMainPeLmoUI.h"

#include "common/util/Singleton.h"

CFriendMainPeLmoUI* CFriendMainPeLmoUI::instance() { return &Singleton<CFriendMainPeLmoUI>::instance(); }

void CFriendMainPeLmoUI::update(float)
{
    // TODO: filled in with the social platform.
}

void CFriendMainPeLmoUI::uninit()
{
    // TODO: filled in with the social platform.
}

void on_game_friend_list_changed()
{
    // TODO: filled in with the Pelmo friend window: its game-friend and black-list pages redraw.
}

void CFriendMainPeLmoUI::open()
{
    // TODO: filled in with the Pelmo friend window.
}
