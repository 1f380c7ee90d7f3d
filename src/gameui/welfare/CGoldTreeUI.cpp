#include "gameui/welfare/CGoldTreeUI.h"

#include "common/util/Singleton.h"

CGoldTreeUI* CGoldTreeUI::instance() { return &Singleton<CGoldTreeUI>::instance(); }

void CGoldTreeUI::unInit()
{
    // TODO: filled in with the welfare screens.
}

void CGoldTreeUI::OnGS2U_resultPlantGoldTree(pk::GS2U_resultPlantGoldTree*)
{
    // TODO: filled in with the welfare screens.
}

void CGoldTreeUI::OnGS2U_resultGetBindedGoldFromTree(pk::GS2U_resultGetBindedGoldFromTree*)
{
    // TODO: filled in with the welfare screens.
}

void CGoldTreeUI::OnGS2U_playerGoldTreeInfo(pk::GS2U_playerGoldTreeInfo*)
{
    // TODO: filled in with the welfare screens.
}

void CGoldTreeUI::Open()
{
    // TODO: filled in with the money tree.
}
