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

void CombatModule::HandleSeverCombat(long long, int, eng::Point, std::vector<long long>&, int)
{
    // TODO: filled in with the combat module: the attacker's attack, its sound and effects.
}

void CombatModule::HandleHitResult(int, Actor*, Actor*, const char*, const char*, int, int, int)
{
    // TODO: filled in with the combat module: the number shown when the hit lands.
}

void CombatModule::HandleDeathResult(int, Charactor*, Charactor*)
{
    // TODO: filled in with the combat module: the death played when the hit lands.
}

void CombatModule::PlayUIDamageNumber(Actor*, Actor*, const char*, const char*, int, int, int)
{
    // TODO: filled in with the combat module: the floating number and the life bar.
}

void CombatModule::PlayFlyEffect(Actor*, Actor*, const SkillInfo*, int, eng::Point&, float)
{
    // TODO: filled in with the combat module: the projectile actor.
}
