#include "game/actor/CPlayer.h"

void CPlayer::updateTheTitleOfMaster()
{
    // TODO: filled in with the name label: with a label and no master title, updateOneYearTitle().
}

void CPlayer::ChangeEquipment(int, int)
{
    // TODO: filled in with the actors: reload the weapon or coat layer of the equipment's sprite.
}
