#include "MagicSystem/CMagicSystemUI.h"

CMagicSystemUI* CMagicSystemUI::instance()
{
    static CMagicSystemUI object;
    return &object;
}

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
