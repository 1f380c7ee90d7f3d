// Client-side combat: the combats the server reports, their hits and deaths.
#pragma once

#include <map>

#include "common/Singleton.h"
#include "engine/Geometry.h"

class Actor;
class Charactor;

// One combat: who attacks whom with which skill.
struct CombatData {
    long long attackerId = 0;
    int skillId = 0;
    long long targetId = 0;
    eng::Point groundPoint;
    // 0, or the screen-shake type chosen when the attack started.
    int shakeType = 0;
};

class CombatModule : public Singleton<CombatModule, Tag_Singleton_Auto> {
public:
    // Advances every recorded combat by the frame time.
    void Update(float dt);
    // Deletes every recorded combat.
    void CleanAllCombatData();
    // The record of the combat id, or null.
    CombatData* GetCombatData(int combatId);
    // Stores a record under the id (a record already there is replaced).
    void SetCombatData(int combatId, const CombatData& data);
    // Starts an attack; true when it began and the request went out.
    bool HandleAttackStart(Charactor* attacker, int skillID, Charactor* target);
    // The moment an attack lands.
    void HandleAttackSuccess(int combatId, const eng::Point& at);
    int getLandedCount() const { return m_landed; }

private:
    std::map<int, CombatData> m_combats;
    int m_landed = 0;
};
