#include "gameui/jigsaw/CJigsawUI.h"

CJigsawUI* CJigsawUI::instance()
{
    static CJigsawUI object;
    return &object;
}

void CJigsawUI::unInit()
{
    // TODO: filled in with the jigsaw game.
}

void CJigsawUI::Open(int)
{
    // TODO: filled in with that screen: the jigsaw game opens in the mode.
}
