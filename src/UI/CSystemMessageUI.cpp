#include "UI/CSystemMessageUI.h"

CSystemMessageUI* CSystemMessageUI::instance()
{
    static CSystemMessageUI object;
    if (!object.isInit())
        object.init();
    return &object;
}

void CSystemMessageUI::init()
{
    // TODO: filled in with the UI toolkit: build the window.
    m_bInit = true;
}

void CSystemMessageUI::unInit()
{
    // TODO: filled in with the UI toolkit.
}

void CSystemMessageUI::addSysMsg(std::string)
{
    // TODO: filled in with the UI toolkit.
}
