#include "gameui/copymap/CCopyMapSAUI.h"

#include "common/util/Singleton.h"

CCopyMapSAUI* CCopyMapSAUI::instance() { return &Singleton<CCopyMapSAUI>::instance(); }

void CCopyMapSAUI::unInit()
{
    // TODO: filled in with the dungeon screens.
}

void CCopyMapSAUI::Close()
{
    // TODO: filled in with the dungeon screens: hide the grade window.
}
