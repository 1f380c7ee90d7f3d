#include "game/actor/Actor.h"

#include "game/sfx/SFXModule.h"

Actor::Actor() = default;

Actor::~Actor() { delete m_sfxModule; }

void Actor::setStateFlag(unsigned flags)
{
    // TODO: filled in with the actors: report each changed bit.
    m_stateFlags = flags;
}

void Actor::ChangeFlyState(int)
{
    // TODO: filled in with the actors: switch the fly animation.
}

void Actor::SetNewPos(const eng::Point& position)
{
    // TODO: filled in with the actors: re-sort by depth, move the camera target for the hero.
    setPosition(position);
}

void Actor::OnMountSetShowName()
{
    // TODO: filled in with the actors: re-place the name label after mounting.
}

void Actor::DownMountSetShowName()
{
    // TODO: filled in with the actors: re-place the name label after dismounting.
}
