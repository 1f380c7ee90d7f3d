#include "game/actor/CPlayer.h"

void CPlayer::updateTheTitleOfMaster()
{
    // TODO: filled in with the name label: with a label and no master title, updateOneYearTitle().
}
