#include "gameui/copymap/CCopyProgressUI.h"

#include "common/util/Singleton.h"

CCopyProgressUI* CCopyProgressUI::instance() { return &Singleton<CCopyProgressUI>::instance(); }

void CCopyProgressUI::unInit()
{
    // TODO: filled in with the dungeon screens.
}

void CCopyProgressUI::Show(bool show)
{
    // TODO: filled in with the dungeon screens: refresh the progress before showing.
    m_shown = show;
}
