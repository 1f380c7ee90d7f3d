#include "gameui/welfare/COfflineExpAddUI.h"

COfflineExpAddUI* COfflineExpAddUI::instance()
{
    static COfflineExpAddUI object;
    return &object;
}

void COfflineExpAddUI::unInit()
{
    // TODO: filled in with the welfare screens.
}

void COfflineExpAddUI::resultOfflineExpAdd(pk::GS2U_ResultOffLineExp*)
{
    // TODO: filled in with the welfare screens.
}
