#include "gameui/birthchart/CBirthChartUI.h"

#include "common/util/Singleton.h"

CBirthChartUI* CBirthChartUI::shareInstance() { return &Singleton<CBirthChartUI>::instance(); }

void CBirthChartUI::show(bool)
{
    // TODO: filled in with the birth-chart window: open or close it.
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

void CBirthChartUI::onGetItemCell(ClientItem*)
{
    // TODO: filled in with the rune chart: add a rune of the bag to its pages.
}

void CBirthChartUI::onDestoryItemCell(long long)
{
    // TODO: filled in with the rune chart: drop the rune and redraw its bag page.
}

void CBirthChartUI::updateShowResultByItemId(int)
{
    // TODO: filled in with the rune chart: open its result view for the rune kind.
}
