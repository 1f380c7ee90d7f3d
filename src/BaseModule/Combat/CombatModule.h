// The client side of combat: the hero's own attacks start at once under a
// combat id, the server's results (damage texts, deaths) for that id are
// held back until the hit lands on screen, and other characters' skill uses
// reported by the server are played the same way.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/util/Singleton.h"
#include "engine/Geometry.h"

class Actor;
class Charactor;
struct SkillInfo;

// The font path with the current language's tag inserted as a folder
// before the file name ("Font/1.fnt" -> "Font/<tag>/1.fnt"); unchanged for
// the empty tag.
std::string GetLanguageFontPath(const char* path);

// One target of a combat.
struct TargetInfo {
    long long targetID = 0;
    // 0 waiting for both; 1 the hit has landed; 2 a result waits for the hit.
    int landState = 0;
    std::string damageText;
    std::string damageFont;
    // Remaining health in percent; -1 when the result has none.
    int hpPercent = 0;
    // Dies on screen when the hit lands.
    bool isDead = false;
    bool secondMark = false;
    bool firstMark = false;
};

// One combat: who attacks whom with which skill, and the state of its hits.
struct CombatData {
    int isArea = 0;
    // 0 no hit landed yet; 1 every recorded target landed; 2 a result arrived since.
    int hitState = 0;
    long long attackerID = 0;
    int skillID = 0;
    float elapsedTime = 0.f;
    // Screen shake to start when the hero's hit lands (0 none).
    int shakeType = 0;
    std::map<long long, std::unique_ptr<TargetInfo>> targetInfos;
    long long targetID = 0;
    eng::Point aoePoint;

    // The entry of the target, or null.
    TargetInfo* findTarget(long long id) const;
    // The entry of the target, made when missing.
    TargetInfo* addTarget(long long id);
};

class CombatModule : public Singleton<CombatModule, Tag_Singleton_Auto> {
public:
    CombatModule();
    ~CombatModule();

    // Starts the attacker's attack on the target with the skill: sends the
    // skill request and enters the attack state. False, with nothing changed,
    // when any test fails. Cool-downs and mana are the caller's.
    bool HandleAttackStart(Charactor* attacker, int skillID, Charactor* target);
    // The attacker's animation reached its hit event; `offset` holds the
    // event's two values.
    void HandleAttackSuccess(int combatID, const eng::Point& offset);
    // Lands the hit on every target that has not landed yet.
    void HandleHitSuccess(int combatID);
    // Lands the hit on one target.
    void HandleEachHitSuccess(int combatID, CombatData* data, Actor* target);
    // A damage, miss or dodge result from the server.
    void HandleHitResult(int combatID, Actor* attacker, Actor* target, const char* text, const char* font, int percent,
                         int firstMark, int secondMark);
    // A death from the server.
    void HandleDeathResult(int combatID, Charactor* killer, Charactor* dead);
    // Another character's skill use reported by the server; `position` is
    // (0, 0) for a skill on an object.
    void HandleSeverCombat(long long attackerID, int skillID, const eng::Point& position,
                           const std::vector<int64_t>& targetIDs, int combatID);
    // Per-frame timers: late landings and expiry.
    void Update(float dt);
    CombatData* GetCombatData(int combatID);
    // Deletes every record.
    void CleanAllCombatData();
    // The shake kind for a new combat of the skill.
    int CheckShake(int skillID);
    // The hero's next combat id, 0 without a hero.
    int GenerateNewCombatID();
    // Pets die at once.
    bool IsDeathProcessImmediately(Charactor* actor);
    // Puts the dead character into the death state.
    void PlayDeathEffect(int combatID, Actor* killer, Actor* dead);

    // Effects, sounds and damage texts.
    bool isIgnoreEffect(Actor* actor, const SkillInfo* skill, bool force);
    bool isIgnoreSoundEffect(Actor* actor);
    void PlayAttackEffect(int combatID, Actor* attacker, const SkillInfo* skill, Actor* target);
    void PlayAOEFixAttackEffect(int combatID, Actor* attacker, const SkillInfo* skill, const eng::Point& position);
    void PlayHitEffect(Actor* attacker, Actor* target, const SkillInfo* skill);
    void PlayUIDamageNumber(Actor* attacker, Actor* target, const char* text, const char* font, int percent,
                            int firstMark, int secondMark);
    // One projectile from the attacker to the target.
    void PlayFlyEffect(Actor* attacker, Actor* target, const SkillInfo* skill, int combatID, const eng::Point& offset,
                       float speed);

    const std::map<int, std::unique_ptr<CombatData>>& getCombatTable() const { return m_combats; }

private:
    std::map<int, std::unique_ptr<CombatData>> m_combats;
    std::vector<int> m_updateIds;  // the ids an update walks; its room is kept
};
