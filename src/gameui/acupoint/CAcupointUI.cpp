#include "gameui/acupoint/CAcupointUI.h"

#include "common/util/Singleton.h"

CAcupointUI* CAcupointUI::instance() { return initOnce(Singleton<CAcupointUI>::instance()); }

void CAcupointUI::init()
{
    // TODO: filled in with the acupoint screens: build the window.
    m_bInit = true;
}

void CAcupointUI::unInit()
{
    // TODO: filled in with the acupoint screens.
}

void CAcupointUI::OnGS2U_EquipDiamondAck(pk::GS2U_EquipDiamondAck*)
{
    // TODO: filled in with the acupoint screens.
}

void CAcupointUI::OnGS2U_UnEquipDiamondAck(pk::GS2U_UnEquipDiamondAck*)
{
    // TODO: filled in with the acupoint screens.
}

void CAcupointUI::OnGS2U_DiamondCompose(pk::GS2U_DiamondCompose*)
{
    // TODO: filled in with the acupoint screens.
}

void CAcupointUI::OnGS2U_DiamondDetail(pk::GS2U_DiamondDetail*)
{
    // TODO: filled in with the acupoint screens.
}

void CAcupointUI::OnGS2U_FastDiamondComposeAck(pk::GS2U_FastDiamondComposeAck*)
{
    // TODO: filled in with the acupoint screens.
}

void CAcupointUI::OnGS2U_DiggingUpTreasureResult(pk::GS2U_DiggingUpTreasureResult*)
{
    // TODO: filled in with the acupoint screens.
}

void CAcupointUI::OnGS2U_UpgradeTreasureToHighLevelResult(pk::GS2U_UpgradeTreasureToHighLevelResult*)
{
    // TODO: filled in with the acupoint screens.
}

void CAcupointUI::UpdateTanBaoRemainCnt(int)
{
    // TODO: filled in with the acupoint screens.
}

void CAcupointUI::Open()
{
    // TODO: filled in with the acupoint window: open it.
}

void CAcupointUI::SwitchPage(int)
{
    // TODO: filled in with the acupoint window: switch its page.
}
