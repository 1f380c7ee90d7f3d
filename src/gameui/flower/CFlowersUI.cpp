#include "gameui/flower/CFlowersUI.h"

CFlowersUI* CFlowersUI::instance()
{
    static CFlowersUI object;
    if (!object.isInit())
        object.init();
    return &object;
}

void CFlowersUI::init()
{
    // TODO: filled in with the flower screens: build the window.
    m_bInit = true;
}

void CFlowersUI::unInit()
{
    // TODO: filled in with the flower screens.
}

void CFlowersUI::UpdateUI()
{
    // TODO: filled in with the flower screens.
}
