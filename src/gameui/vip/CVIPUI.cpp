#include "gameui/vip/CVIPUI.h"

#include "common/util/Singleton.h"

CVIPUI* CVIPUI::instance() { return initOnce(Singleton<CVIPUI>::instance()); }

void CVIPUI::init()
{
    // TODO: filled in with the VIP screens: build the window.
    m_bInit = true;
}

void CVIPUI::unInit()
{
    // TODO: filled in with the VIP screens.
}

void CVIPUI::Open()
{
    // TODO: filled in with the VIP screens: show the window.
    m_openAsked = true;
}
