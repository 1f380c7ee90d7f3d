#include "gameui/friend/CFriendRemarkUI.h"

CFriendRemarkUI* CFriendRemarkUI::instance()
{
    static CFriendRemarkUI object;
    if (!object.isInit())
        object.init();
    return &object;
}

void CFriendRemarkUI::init()
{
    // TODO: filled in with the friend screens: build the window.
    m_bInit = true;
}

void CFriendRemarkUI::unInit()
{
    // TODO: filled in with the friend screens.
}
