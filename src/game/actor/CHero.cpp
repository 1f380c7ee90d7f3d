#include "game/actor/CHero.h"

CHero::CHero() { setActorType(ACTORTYPE_HERO); }

void CHero::SetHangUp(bool hangUp)
{
    // TODO: filled in with the auto-play: start or stop the hang-up task.
    m_hangUp = hangUp;
}

void CHero::refreshMagicWeaponFollow()
{
    // TODO: filled in with the artifact follower: create it on the map when missing, set its fashion.
}
