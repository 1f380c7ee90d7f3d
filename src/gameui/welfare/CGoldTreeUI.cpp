#include "gameui/welfare/CGoldTreeUI.h"

CGoldTreeUI* CGoldTreeUI::instance()
{
    static CGoldTreeUI object;
    return &object;
}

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
