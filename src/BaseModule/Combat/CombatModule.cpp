#include "BaseModule/Combat/CombatModule.h"

TargetInfo* CombatData::findTarget(long long id) const
{
    auto it = targetInfos.find(id);
    return it == targetInfos.end() ? nullptr : it->second.get();
}

TargetInfo* CombatData::addTarget(long long id)
{
    std::unique_ptr<TargetInfo>& slot = targetInfos[id];
    if (!slot) {
        slot = std::make_unique<TargetInfo>();
        slot->targetID = id;
    }
    return slot.get();
}

CombatModule::CombatModule() = default;
CombatModule::~CombatModule() { CleanAllCombatData(); }

// TODO: the bodies below are filled in with the combat module.
bool CombatModule::HandleAttackStart(Charactor*, int, Charactor*) { return false; }
void CombatModule::HandleAttackSuccess(int, const eng::Point&) {}
void CombatModule::HandleHitSuccess(int) {}
void CombatModule::HandleEachHitSuccess(int, CombatData*, Actor*) {}
void CombatModule::HandleHitResult(int, Actor*, Actor*, const char*, const char*, int, int, int) {}
void CombatModule::HandleDeathResult(int, Charactor*, Charactor*) {}
void CombatModule::HandleSeverCombat(long long, int, const eng::Point&, const std::vector<long long>&, int) {}
void CombatModule::Update(float) {}

CombatData* CombatModule::GetCombatData(int combatID)
{
    auto it = m_combats.find(combatID);
    return it == m_combats.end() ? nullptr : it->second.get();
}

void CombatModule::CleanAllCombatData() { m_combats.clear(); }
int CombatModule::CheckShake(int) { return 0; }
int CombatModule::GenerateNewCombatID() { return 0; }
bool CombatModule::IsDeathProcessImmediately(Charactor*) { return false; }
void CombatModule::PlayDeathEffect(int, Actor*, Actor*) {}
bool CombatModule::isIgnoreEffect(Actor*, const SkillInfo*, bool) { return false; }
bool CombatModule::isIgnoreSoundEffect(Actor*) { return false; }
void CombatModule::PlayAttackEffect(int, Actor*, const SkillInfo*, Actor*) {}
void CombatModule::PlayAOEFixAttackEffect(int, Actor*, const SkillInfo*, const eng::Point&) {}
void CombatModule::PlayHitEffect(Actor*, Actor*, const SkillInfo*) {}
void CombatModule::PlayUIDamageNumber(Actor*, Actor*, const char*, const char*, int, int, int) {}
void CombatModule::PlayFlyEffect(Actor*, Actor*, const SkillInfo*, int, const eng::Point&, float) {}
