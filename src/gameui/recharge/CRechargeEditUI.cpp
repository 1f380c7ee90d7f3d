#include "gameui/recharge/CRechargeEditUI.h"

CRechargeEditUI* CRechargeEditUI::instance()
{
    static CRechargeEditUI object;
    if (!object.isInit())
        object.init();
    return &object;
}

void CRechargeEditUI::init()
{
    // TODO: filled in with the recharge screens: build the window.
    m_bInit = true;
}

void CRechargeEditUI::Open()
{
    // TODO: filled in with the recharge screens.
}

void CRechargeEditUI::Close()
{
    // TODO: filled in with the recharge screens.
}

void CRechargeEditUI::unInit()
{
    // TODO: filled in with the recharge screens.
}
