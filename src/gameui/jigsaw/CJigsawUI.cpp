#include "gameui/jigsaw/CJigsawUI.h"

#include "common/util/Singleton.h"

CJigsawUI* CJigsawUI::instance() { return &Singleton<CJigsawUI>::instance(); }

void CJigsawUI::unInit()
{
    // TODO: filled in with the jigsaw game.
}

void CJigsawUI::Open(int)
{
    // TODO: filled in with that screen: the jigsaw game opens in the mode.
}
