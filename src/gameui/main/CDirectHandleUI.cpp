#include "gameui/main/CDirectHandleUI.h"

CDirectHandleUI* CDirectHandleUI::instance()
{
    static CDirectHandleUI object;
    if (!object.isInit())
        object.init();
    return &object;
}

void CDirectHandleUI::init()
{
    // TODO: filled in with the main screen: build the window.
    m_bInit = true;
}

void CDirectHandleUI::unInit()
{
    // TODO: filled in with the main screen.
}
