// Client-side combat: the combats the server reports, their hits and deaths.
#pragma once

#include <map>
#include <vector>

#include "common/Singleton.h"
#include "engine/Geometry.h"

class Actor;
class Charactor;
struct SkillInfo;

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
    // The moment an attack lands.
    void HandleAttackSuccess(int combatId, const eng::Point& at);

    // A combat the server reports: recorded under its id, the attacker
    // attacks toward the point with the skill.
    void HandleSeverCombat(long long attackerId, int skillId, eng::Point at, std::vector<long long>& targets,
                           int combatId);
    // The text over the target now, or when the hit of the combat lands; a
    // life percent of 0 or more also sets the target's life bar.
    void HandleHitResult(int combatId, Actor* attacker, Actor* target, const char* text, const char* font,
                         int lifePercent, int marker1, int marker2);
    // The death now, or when the combat's hit lands.
    void HandleDeathResult(int combatId, Charactor* killer, Charactor* dead);
    // The number over the target at once.
    void PlayUIDamageNumber(Actor* attacker, Actor* target, const char* text, const char* font, int lifePercent,
                            int marker1, int marker2);
    // A projectile of the skill from one actor to the other.
    void PlayFlyEffect(Actor* from, Actor* to, const SkillInfo* skill, int kind, eng::Point& offset, float speed);
    int getLandedCount() const { return m_landed; }

private:
    std::map<int, CombatData> m_combats;
    int m_landed = 0;
};
