#include "BaseModule/Combat/CombatModule.h"

void CombatModule::Update(float)
{
    // TODO: filled in with combat: play the hits whose time has come.
}

void CombatModule::CleanAllCombatData() { m_combats.clear(); }

CombatData* CombatModule::GetCombatData(int combatId)
{
    auto it = m_combats.find(combatId);
    return it == m_combats.end() ? nullptr : &it->second;
}

void CombatModule::SetCombatData(int combatId, const CombatData& data) { m_combats[combatId] = data; }

void CombatModule::HandleAttackSuccess(int combatId, const eng::Point&)
{
    // TODO: filled in with combat: the attack and hit effects, sounds and projectiles.
    if (GetCombatData(combatId))
        ++m_landed;
}

bool CombatModule::HandleAttackStart(Charactor*, int, Charactor*)
{
    // TODO: filled in with combat: the attack rules, the combat record and the request.
    return false;
}
