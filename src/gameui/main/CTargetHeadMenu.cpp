#include "gameui/main/CTargetHeadMenu.h"

CTargetHeadMenu* CTargetHeadMenu::instance()
{
    static CTargetHeadMenu object;
    if (!object.isInit())
        object.init();
    return &object;
}

void CTargetHeadMenu::init()
{
    // TODO: filled in with the main screen: build the window.
    m_bInit = true;
}

void CTargetHeadMenu::unInit()
{
    // TODO: filled in with the main screen.
}
