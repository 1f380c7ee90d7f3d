#include "gameui/recharge/CRechargEditBraskoUI.h"

CRechargEditBraskoUI* CRechargEditBraskoUI::instance()
{
    static CRechargEditBraskoUI object;
    if (!object.isInit())
        object.init();
    return &object;
}

void CRechargEditBraskoUI::init()
{
    // TODO: filled in with the recharge screens: build the window.
    m_bInit = true;
}

void CRechargEditBraskoUI::Open()
{
    // TODO: filled in with the recharge screens.
}

void CRechargEditBraskoUI::unInit()
{
    // TODO: filled in with the recharge screens.
}
