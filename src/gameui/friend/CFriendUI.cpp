#include "gameui/friend/CFriendUI.h"

#include "common/util/Singleton.h"

CFriendUI* CFriendUI::instance() { return &Singleton<CFriendUI>::instance(); }

void CFriendUI::Uninitialize()
{
    // TODO: filled in with the friend screens.
}

void CFriendUI::show(bool)
{
    // TODO: filled in with the friend window: open or close it.
}
