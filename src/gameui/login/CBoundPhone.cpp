#include "gameui/login/CBoundPhone.h"

CBoundPhone* CBoundPhone::instance()
{
    static CBoundPhone object;
    return &object;
}

void CBoundPhone::unInit()
{
    // TODO: filled in with the account screens.
}
