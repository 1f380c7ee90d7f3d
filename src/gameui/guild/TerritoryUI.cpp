#include "gameui/guild/TerritoryUI.h"

#include "common/util/Singleton.h"

TerritoryUI* TerritoryUI::ShareInstance() { return &Singleton<TerritoryUI>::instance(); }

void TerritoryUI::UnInit()
{
    // TODO: filled in with the guild screens.
}

void TerritoryUI::AddWorldMap()
{
    // TODO: filled in with the guild screens.
}

void TerritoryUI::UpdateWorldMap()
{
    // TODO: filled in with the guild screens.
}

void TerritoryUI::OnGS2U_EnrollUnionBattleAck(pk::GS2U_EnrollUnionBattleAck*)
{
    // TODO: filled in with the guild screens.
}

void TerritoryUI::OnGS2U__UnionScore(pk::GS2U__UnionScore*)
{
    // TODO: filled in with the guild screens.
}

void TerritoryUI::OnGS2U_RequestEnterUnionBattleAck(pk::GS2U_RequestEnterUnionBattleAck*)
{
    // TODO: filled in with the guild screens.
}

void TerritoryUI::OnGS2U_GainUnionBattleAwardAck(pk::GS2U_GainUnionBattleAwardAck*)
{
    // TODO: filled in with the guild screens.
}

void TerritoryUI::OnGS2U_GaveUpManorAck(pk::GS2U_GaveUpManorAck*)
{
    // TODO: filled in with the guild screens.
}

void TerritoryUI::OnGS2U_GetManorOccupyAck(pk::GS2U_GetManorOccupyAck*)
{
    // TODO: filled in with the guild screens.
}

void TerritoryUI::OnGS2U_CanEnterManorUnionID(pk::GS2U_CanEnterManorUnionID*)
{
    // TODO: filled in with the guild screens.
}

void TerritoryUI::ShowHoverBtn(bool)
{
    // TODO: filled in with the territory war: the reminder icon of type 18.
}

void TerritoryUI::EquipBandsUpdate(int, int)
{
    // TODO: filled in with the territory campaign: keep the official equipment and its expiry.
}

void TerritoryUI::RequestTerritory(int)
{
    // TODO: filled in with that screen: the territory campaign request.
}

void TerritoryUI::ShowScoreUI(bool)
{
    // TODO: filled in with the territory campaign.
}

void TerritoryUI::UpdateBandsEquip()
{
    // TODO: filled in with the guild territory: refresh the equipment pages' "Official" slot.
}
