#include "game/sfx/CFirework.h"

CFirework* CFirework::instance()
{
    static CFirework object;
    return &object;
}

void CFirework::update(float)
{
    // TODO: filled in with the effects.
}
