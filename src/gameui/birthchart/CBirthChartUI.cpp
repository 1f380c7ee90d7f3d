#include "gameui/birthchart/CBirthChartUI.h"

CBirthChartUI* CBirthChartUI::shareInstance()
{
    static CBirthChartUI object;
    return &object;
}

void CBirthChartUI::unInit()
{
    // TODO: filled in with the birth-chart screens.
}

void CBirthChartUI::OnGS2U_playerStrikingrune(pk::GS2U_playerStrikingrune*)
{
    // TODO: filled in with the birth-chart screens.
}

void CBirthChartUI::OnGS2U_resultDoStrikingrune(pk::GS2U_resultDoStrikingrune*)
{
    // TODO: filled in with the birth-chart screens.
}
