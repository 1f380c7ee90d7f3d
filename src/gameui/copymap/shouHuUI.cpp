#include "gameui/copymap/shouHuUI.h"

shouHuUI* shouHuUI::Instance()
{
    // TODO: filled in with the dungeon screens; the window makes its object when it first opens.
    return nullptr;
}

void shouHuUI::unInit()
{
    // TODO: filled in with the dungeon screens.
}

void shouHuUI::showGuardWindow(bool)
{
    // TODO: filled in with the dungeon screens.
}

void shouHuUI::updateGuardTipText(int, int, int, int)
{
    // TODO: filled in with the dungeon screens.
}

void shouHuUI::hideGuardTipUI()
{
    // TODO: filled in with the dungeon screens.
}

void shouHuUI::setDisplayText()
{
    // TODO: filled in with that screen: the guard window shows the texts of its type.
}

void shouHuUI::showGuardWindowInfo(int)
{
    // TODO: filled in with the guard instance: the entries left on its window.
}
