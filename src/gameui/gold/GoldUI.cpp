#include "gameui/gold/GoldUI.h"

#include "common/util/Singleton.h"

GoldSystem* GoldSystem::Instance() { return &Singleton<GoldSystem>::instance(); }

GoldUI* GoldUI::Instance() { return &Singleton<GoldUI>::instance(); }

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
