#include "gameui/gangwar/MFGangWarUI.h"

#include "common/util/Singleton.h"

MFGangWarUI* MFGangWarUI::ShareInstance() { return &Singleton<MFGangWarUI>::instance(); }

void MFGangWarUI::UnInit()
{
    // TODO: filled in with the guild-war board.
}

void MFGangWarUI::AddDymageWorldMap()
{
    // TODO: filled in with the guild-war board.
}

void MFGangWarUI::OnGS2U_showGuildFightIcon(pk::GS2U_showGuildFightIcon*)
{
    // TODO: filled in with the guild-war board.
}

void MFGangWarUI::OnGS2U_getGuildFightScore(pk::GS2U_getGuildFightScore*)
{
    // TODO: filled in with the guild-war board.
}

void MFGangWarUI::OnGS2U_enterGuildFightMapRequest(pk::GS2U_enterGuildFightMapRequest*)
{
    // TODO: filled in with the guild-war board.
}

void MFGangWarUI::ShowHoverBtn(bool)
{
    // TODO: filled in with the guild war: the reminder icon of type 19.
}

void MFGangWarUI::ShowMainUI(bool)
{
    // TODO: filled in with the guild war.
}
