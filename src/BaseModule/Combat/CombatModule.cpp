#include "BaseModule/Combat/CombatModule.h"

void CombatModule::Update(float)
{
    // TODO: filled in with combat: play the hits whose time has come.
}

void CombatModule::CleanAllCombatData()
{
    // TODO: filled in with combat: delete the recorded combats.
}
