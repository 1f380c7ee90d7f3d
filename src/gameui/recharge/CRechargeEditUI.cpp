#include "gameui/recharge/CRechargeEditUI.h"

#include "common/util/Singleton.h"

CRechargeEditUI* CRechargeEditUI::instance() { return initOnce(Singleton<CRechargeEditUI>::instance()); }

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
