#include "gameui/gold/GoldUI.h"

GoldSystem* GoldSystem::Instance()
{
    static GoldSystem object;
    return &object;
}

GoldUI* GoldUI::Instance()
{
    static GoldUI object;
    return &object;
}

void GoldUI::refreshGoldUI()
{
    // TODO: filled in with the gold screen: remaining count, level, next cost, money and experience bar.
}

void GoldUI::showGoldUI()
{
    // TODO: filled in with the gold screen: refresh, open through the panel handler, load "Origin/Gold.png".
}

void GoldUI::OnOpenGoldUI()
{
    // TODO: filled in with the gold-for-money bowl.
}
