#include "gameui/copymap/CZhuXianTaUI.h"

#include "common/util/Singleton.h"

CZhuXianTaUI* CZhuXianTaUI::instance() { return &Singleton<CZhuXianTaUI>::instance(); }

void CZhuXianTaUI::unInit()
{
    // TODO: filled in with the dungeon screens.
}

void CZhuXianTaUI::OnGS2U_EnterZXTResult(pk::GS2U_EnterZXTResult*)
{
    // TODO: filled in with the dungeon screens.
}

void CZhuXianTaUI::OnGS2U_RequestZXTDataResult(pk::GS2U_RequestZXTDataResult*)
{
    // TODO: filled in with the dungeon screens.
}

void CZhuXianTaUI::OnGS2U_RequestResetZXTResult(pk::GS2U_RequestResetZXTResult*)
{
    // TODO: filled in with the dungeon screens.
}

void CZhuXianTaUI::sendRequestMessage()
{
    // TODO: filled in with that screen: the tower challenge request.
}
