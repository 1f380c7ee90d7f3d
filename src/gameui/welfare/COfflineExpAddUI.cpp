#include "gameui/welfare/COfflineExpAddUI.h"

#include "common/util/Singleton.h"

COfflineExpAddUI* COfflineExpAddUI::instance() { return &Singleton<COfflineExpAddUI>::instance(); }

void COfflineExpAddUI::unInit()
{
    // TODO: filled in with the welfare screens.
}

void COfflineExpAddUI::resultOfflineExpAdd(pk::GS2U_ResultOffLineExp*)
{
    // TODO: filled in with the welfare screens.
}
