#include "gameui/copymap/CCopyProgressUI.h"

CCopyProgressUI* CCopyProgressUI::instance()
{
    static CCopyProgressUI object;
    return &object;
}

void CCopyProgressUI::unInit()
{
    // TODO: filled in with the dungeon screens.
}

void CCopyProgressUI::Show(bool show)
{
    // TODO: filled in with the dungeon screens: refresh the progress before showing.
    m_shown = show;
}
