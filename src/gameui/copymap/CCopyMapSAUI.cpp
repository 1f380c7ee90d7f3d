#include "gameui/copymap/CCopyMapSAUI.h"

CCopyMapSAUI* CCopyMapSAUI::instance()
{
    static CCopyMapSAUI object;
    return &object;
}

void CCopyMapSAUI::unInit()
{
    // TODO: filled in with the dungeon screens.
}

void CCopyMapSAUI::Close()
{
    // TODO: filled in with the dungeon screens: hide the grade window.
}
