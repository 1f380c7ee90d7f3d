#include "gameui/welfare/CGrowUpUI.h"

CGrowUpUI* CGrowUpUI::instance()
{
    static CGrowUpUI object;
    if (!object.isInit())
        object.init();
    return &object;
}

void CGrowUpUI::init()
{
    // TODO: filled in with the welfare screens: build the window.
    m_bInit = true;
}

void CGrowUpUI::unInit()
{
    // TODO: filled in with the welfare screens.
}
