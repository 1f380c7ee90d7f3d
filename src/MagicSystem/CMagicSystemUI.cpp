#include "MagicSystem/CMagicSystemUI.h"

#include "common/util/Singleton.h"

CMagicSystemUI* CMagicSystemUI::instance() { return &Singleton<CMagicSystemUI>::instance(); }

void CMagicSystemUI::unInit()
{
    // TODO: filled in with the artifact screens.
}

void CMagicSystemUI::playerVariant_Trump_Exp_MaxChanged()
{
    // TODO: filled in with the artifact screens.
}

void CMagicSystemUI::open(int)
{
    // TODO: filled in with the artifact window: open it on the page.
}

int CMagicSystemUI::getProgress(int) const
{
    // TODO: filled in with the artifact screens: the card's progress from the last detail.
    return 0;
}
