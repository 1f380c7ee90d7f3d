#include "gameui/recharge/CRechargeUI_Android_TW.h"

CRechargeUI_Android_TW* CRechargeUI_Android_TW::instance()
{
    static CRechargeUI_Android_TW object;
    return &object;
}

void CRechargeUI_Android_TW::init()
{
    // TODO: filled in with the recharge screens.
}

void CRechargeUI_Android_TW::update(float)
{
    // TODO: filled in with the recharge screens.
}

void CRechargeUI_Android_TW::open()
{
    // TODO: filled in with the recharge screens.
}

void CRechargeUI_Android_TW::uninit()
{
    // TODO: filled in with the recharge screens.
}
