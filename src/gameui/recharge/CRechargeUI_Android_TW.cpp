#include "gameui/recharge/CRechargeUI_Android_TW.h"

#include "common/util/Singleton.h"

CRechargeUI_Android_TW* CRechargeUI_Android_TW::instance() { return &Singleton<CRechargeUI_Android_TW>::instance(); }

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
