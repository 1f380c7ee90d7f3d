#include "gameui/copymap/randCopyMapUI.h"

#include "common/util/Singleton.h"

randCopyMapUI* randCopyMapUI::instance() { return &Singleton<randCopyMapUI>::instance(); }

void randCopyMapUI::uninit()
{
    // TODO: filled in with the dungeon screens.
}

void randCopyMapUI::show(bool)
{
    // TODO: filled in with the dungeon screens.
}
