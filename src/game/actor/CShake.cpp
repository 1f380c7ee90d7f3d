#include "game/actor/CShake.h"

bool CShake::IsShake()
{
    // TODO: filled in with the screen shake: true while a shake runs.
    return false;
}

void CShake::Update(float)
{
    // TODO: filled in with the screen shake: advance the shake.
}

eng::Point CShake::getCurPos()
{
    // TODO: filled in with the screen shake: the camera position plus the shake.
    return eng::Point();
}
