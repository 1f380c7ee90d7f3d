#include "gameui/friend/CFriendRemarkUI.h"

#include "common/util/Singleton.h"

CFriendRemarkUI* CFriendRemarkUI::instance() { return initOnce(Singleton<CFriendRemarkUI>::instance()); }

void CFriendRemarkUI::init()
{
    // TODO: filled in with the friend screens: build the window.
    m_bInit = true;
}

void CFriendRemarkUI::unInit()
{
    // TODO: filled in with the friend screens.
}

void CFriendRemarkUI::Open()
{
    // TODO: filled in with the friend screens: the remark window opens on the stored remark.
}
