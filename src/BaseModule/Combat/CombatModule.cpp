/*
 * Plays skill attacks on the client and joins them with the server's results, which may come
 * before or after the blow lands. HandleAttackStart, or HandleSeverCombat for other characters,
 * opens a record under a combat id; HandleAttackSuccess and HandleHitSuccess then land it,
 * directly or after flying effects. HandleHitResult and HandleDeathResult store their outcome on a
 * target not yet struck and show it at once on one already struck. Update lands overdue combats
 * and drops old records, so code that may have erased one must look it up again by id.
 */
#include "BaseModule/Combat/CombatModule.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "BaseModule/Combat/DamageNumberLabel.h"
#include "BaseModule/Combat/SkillFilterModule.h"
#include "app/CoreSteps.h"
#include "app/RootScene.h"
#include "app/SceneInstance.h"
#include "common/tables/SkillCfg.h"
#include "common/tables/base.h"
#include "common/util/Log.h"
#include "engine/AudioEngine.h"
#include "game/HeroAndTips.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "game/actor/CMonster.h"
#include "game/actor/CPet.h"
#include "game/actor/CShake.h"
#include "game/sfx/ISFX.h"
#include "game/sfx/SFXModule.h"
#include "gameui/convoy/ConvoyUI.h"
#include "gameui/main/CGameMainUI.h"
#include "gameui/setting/CSystemSetUI.h"
#include "protocol/pk_player_combat.h"

namespace {

constexpr int kEffectTypeDash = 5;

ActorManager* registry() { return RootScene::GetScene() ? RootScene::GetActorManager() : nullptr; }

Actor* findActor(long long id)
{
    ActorManager* actors = registry();
    return actors ? actors->FindActor(id) : nullptr;
}

// Null for an id without a row, which callers have to check.
const SkillInfo* skillRow(int skillID) { return SkillCfg::instance()->getSkillCfgData(skillID); }

float squaredDistance(const eng::Point& a, const eng::Point& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

void playSkillSound(int number)
{
    // Zero or less stands for no sound; 12 plays Music/se12.spd.
    if (number <= 0)
        return;
    eng::AudioEngine::getInstance()->playEffect("Music/se" + std::to_string(number) + ".spd");
}

// The dash of a skill with a dash effect: the attacker rushes to the point
// `param1` short of the target on the line between them.
void startDash(Charactor* attacker, Actor* target, int skillID)
{
    const EffectData* dash = SkillCfg::instance()->getSkillEffectDtatByType(skillID, kEffectTypeDash);
    if (!dash || !attacker || !target || attacker == target || !attacker->GetSFXModule())
        return;
    const eng::Point to = target->getPosition();
    const eng::Point away = attacker->getPosition() - to;
    const float d = away.length();
    // Two actors on the same spot give no direction, and the division below would be by zero.
    if (!(d > 0.f))
        return;
    SprintSFX* sprint = SprintSFX::create();
    // With the attacker 400 away and param1 100, the factor is 0.25, so the rush ends 100 from the
    // target on the attacker's side.
    sprint->SetData(attacker, to + away * (float(dash->param1) / d));
    attacker->GetSFXModule()->AddSFX(sprint);
}

bool heroOrHeroPet(Actor* actor, CHero* hero)
{
    if (!actor || !hero)
        return false;
    if (actor->getActorID() == hero->getActorID())
        return true;
    const CPet* pet = actor->getActorType() == ACTORTYPE_PET ? dynamic_cast<const CPet*>(actor) : nullptr;
    // A pet counts as the hero's when its master id matches, so its damage is shown in the same
    // font as the hero's own.
    return pet && pet->getMasterID() == hero->getActorID();
}

// One animation effect of a skill's effect sprite, timed.
AnimSFX* makeSkillEffect(const SkillInfo* skill, int index, float scale, SFXLocation location)
{
    AnimSFX* sfx = AnimSFX::create();
    sfx->Initialize();
    Animation* animation = sfx->GetAnimation();
    animation->LoadASprite(skill->EffectGroup, 5, 0, 1, false, false);
    animation->setAnim(index, 0, -1, 0);
    animation->setScale(scale);
    sfx->SetFollowCamera(false);
    sfx->SetLifeStyle(eLifeStyle_Timed);
    sfx->SetSFXLocation(location);
    // One run of the animation by default; playAttackEffects replaces this with its own time.
    sfx->SetLifeTime(animation->getAnimTime(index));
    return sfx;
}

// Hands the effect to the module, or drops it when there is none.
void addOrDrop(SFXModule* module, ISFX* sfx)
{
    if (module)
        module->AddSFX(sfx);
    else
        sfx->release();
}

// The two attack effects: bound to the map at `boundOrigin` (scene layers)
// or carried by `owner` (null: not shown).
void playAttackEffects(const SkillInfo* skill, const eng::Point* boundOrigin, Actor* owner)
{
    // The larger scale begins above 500: a range of 500 draws at 2, one of 501 at 4.
    const float scale = skill->SkillRange > 500 ? 4.f : 2.f;
    // Each EffectID has five animations in a row. For EffectID 3 the first is 10, so 10 and 11
    // play here, while PlayHitEffect takes 13 and 14. An EffectID of 0 would give a negative
    // index; isIgnoreEffect stops it before the attack effects get here.
    const int first = (skill->EffectID - 1) * 5;
    const bool bound = skill->SkillRange > 0 && skill->AOEBind != 0;
    const bool delayed = skill->SkillRange > 0 && skill->AOEDelay > 0;
    for (int i = 0; i < 2; ++i) {
        const int index = first + i;
        // The first of the pair goes below the characters and the second above them, on the
        // scene's layers when bound and on the owner's otherwise.
        const SFXLocation location = bound ? (i == 0 ? eSFXLocation_Ground : eSFXLocation_SceneFrontMap)
                                           : (i == 0 ? eSFXLocation_Back : eSFXLocation_Front);
        AnimSFX* sfx = makeSkillEffect(skill, index, scale, location);
        // AOEDelay is in milliseconds: 500 with 3 EffectTimes lasts 1.5 s. Without a delay the
        // animation's own length is repeated instead.
        const float life = delayed ? float(skill->AOEDelay) * float(skill->EffectTimes) / 1000.f
                                   : sfx->GetAnimation()->getAnimTime(index) * float(skill->EffectTimes);
        // Everything is set before the effect is handed over, because addOrDrop may release it.
        sfx->SetLifeTime(life);
        if (bound) {
            sfx->SetOriginPosition(boundOrigin ? *boundOrigin : eng::Point());
            addOrDrop(SceneInstance::instance().getSFXModule(), sfx);
        } else {
            // A carried effect takes its place from its owner, so its own offset is zero.
            sfx->SetOriginPosition(eng::Point());
            addOrDrop(owner ? owner->GetSFXModule() : nullptr, sfx);
        }
    }
}

}  // namespace

std::string GetLanguageFontPath(const char* path)
{
    std::string out = path ? path : "";
    const char* tag = GetCurrentLanguageTag();
    if (!tag || !*tag)
        return out;
    const size_t slash = out.rfind('/');
    const size_t at = slash == std::string::npos ? 0 : slash + 1;
    // With the tag "en", "Font/1.fnt" becomes "Font/en/1.fnt"; a path without a folder gets the
    // tag in front. Applying it twice would insert the tag twice, so pass plain paths.
    out.insert(at, std::string(tag) + "/");
    return out;
}

TargetInfo* CombatData::findTarget(long long id) const
{
    // The record keeps ownership; the pointer is good only while the record lives.
    auto it = targetInfos.find(id);
    return it == targetInfos.end() ? nullptr : it->second.get();
}

TargetInfo* CombatData::addTarget(long long id)
{
    std::unique_ptr<TargetInfo>& slot = targetInfos[id];
    // An id already present keeps its entry, and with it any result that is waiting there.
    if (!slot) {
        slot = std::make_unique<TargetInfo>();
        slot->targetID = id;
    }
    return slot.get();
}

CombatModule::CombatModule() = default;
CombatModule::~CombatModule() { CleanAllCombatData(); }

// ---- attack start ----------------------------------------------------------------------

bool CombatModule::HandleAttackStart(Charactor* attacker, int skillID, Charactor* target)
{
    if (!attacker || !target)
        return false;
    StateMachine* machine = attacker->GetStateMachine();
    // All refusals come before the record is made, so a refused attack leaves nothing behind and
    // sends nothing.
    if (!machine || !machine->canBeSet(eCharactorState_Attack, 0))
        return false;
    if (!attacker->IsAbleToAttack(skillID) || !target->IsAbleToBeenAttack())
        return false;
    const SkillInfo* skill = skillRow(skillID);
    if (!skill)
        return false;
    // Half the area counts as extra reach: Ranger 300 with SkillRange 200 reaches 400, and a
    // target exactly that far still passes. The squares are compared, in 64 bits so that the
    // product does not overflow an int.
    const long long reach = (long long)skill->Ranger + skill->SkillRange / 2;
    if (float(reach * reach) < squaredDistance(attacker->getPosition(), target->getPosition()))
        return false;

    const int combatID = GenerateNewCombatID();
    // Clears whatever is still stored under this id, which matters when there is no hero and the
    // id is 0.
    m_combats.erase(combatID);
    auto record = std::make_unique<CombatData>();
    CombatData* data = record.get();
    m_combats[combatID] = std::move(record);
    data->attackerID = attacker->getActorID();
    data->skillID = skillID;
    data->shakeType = CheckShake(skillID);
    data->targetID = target->getActorID();

    pk::U2GS_UseSkillRequest request;
    request.skillId = skillID;
    request.combatId = combatID;
    // Here the client picks the targets round a centre; any other skill strikes the chosen target
    // alone.
    if (skill->SkillRange > 0 && skill->CreateAOE == 0) {
        data->isArea = 1;
        // Target type 3 spreads from the attacker, the others from the target.
        const eng::Point centre = skill->SkillUseTargetType == 3 ? attacker->getPosition() : target->getPosition();
        const float radius2 = float(skill->SkillRange) * float(skill->SkillRange);
        // Sorted by squared distance, so that the limit on the count below keeps the nearest.
        std::map<float, long long> nearest;
        CHero* hero = game::hero();
        if (ActorManager* actors = registry(); actors && hero) {
            for (const auto& [id, actor] : actors->GetMapActors()) {
                Charactor* c = dynamic_cast<Charactor*>(actor);
                // Hostility is judged from the hero's side, whoever attacks.
                if (!c || !c->isVisible() || !c->IsAbleToBeenAttack() || !hero->canAttackTarget(c))
                    continue;
                const float d2 = squaredDistance(c->getPosition(), centre);
                if (d2 <= radius2)
                    nearest[d2] = id;
            }
        }
        const int t = skill->SkillUseTargetType;
        // For these target types the hero is struck too, and distance 0 puts it at the front,
        // ahead of the cut.
        if (hero && (t == 1 || t == 2 || t == 3 || t == 6 || t == 7))
            nearest[0.f] = hero->getActorID();
        int count = 0;
        for (const auto& [d2, id] : nearest) {
            // A MaxEffectCount of 3 lets counts 0, 1 and 2 through and stops at the fourth target.
            if (count++ >= skill->MaxEffectCount)
                break;
            // Record and request must list the same ids, so that the server's results find their
            // entries.
            data->addTarget(id);
            request.targetIds.push_back(id);
        }
    } else {
        data->isArea = 0;
        data->addTarget(target->getActorID());
        request.targetIds.push_back(target->getActorID());
    }
    request.Send();

    // The combat id goes along with the state, as it is the key to this record when the blow
    // lands.
    machine->setState(eCharactorState_Attack, combatID, attacker->getStateAnimTime(eCharactorState_Attack), 0, 0, 0.f);
    if (!isIgnoreSoundEffect(attacker))
        playSkillSound(skill->Attack_Start);
    startDash(attacker, target, skillID);
    return true;
}

// ---- landing ---------------------------------------------------------------------------

void CombatModule::HandleAttackSuccess(int combatID, const eng::Point& offset)
{
    CombatData* data = GetCombatData(combatID);
    Actor* attacker = data ? findActor(data->attackerID) : nullptr;
    const SkillInfo* skill = data ? skillRow(data->skillID) : nullptr;
    if (!data || !attacker || !skill)
        return;
    // The effect plays on the main target while it can be found; once it is gone, the stored point
    // of the area takes its place.
    if (Actor* main = findActor(data->targetID))
        PlayAttackEffect(combatID, attacker, skill, main);
    else
        PlayAOEFixAttackEffect(combatID, attacker, skill, data->aoePoint);
    if (!isIgnoreSoundEffect(attacker))
        playSkillSound(skill->Attack_Succeed);
    // Without a flight the blow lands now. Otherwise the flying effects start and the landing
    // comes later, at the latest through the time limit in Update.
    if (skill->FlyType == 0) {
        HandleHitSuccess(combatID);
        return;
    }
    // The ids are copied so that no iterator into the target map is held while effects start.
    std::vector<long long> targets;
    for (const auto& [id, info] : data->targetInfos)
        targets.push_back(id);
    for (long long id : targets)
        if (Actor* target = findActor(id))
            PlayFlyEffect(attacker, target, skill, combatID, offset, 0.f);
}

void CombatModule::HandleHitSuccess(int combatID)
{
    CombatData* data = GetCombatData(combatID);
    if (!data)
        return;
    std::vector<long long> pending;
    // Targets already struck are passed over, so a repeated call does not play their hit again.
    for (const auto& [id, info] : data->targetInfos)
        if (info->landState != 1)
            pending.push_back(id);
    for (long long id : pending)
        HandleEachHitSuccess(combatID, data, findActor(id));
    // Set even if some target could not be found, which stops Update from trying again each frame.
    // A later server result sets it back to 2.
    data->hitState = 1;
}

void CombatModule::HandleEachHitSuccess(int combatID, CombatData* data, Actor* target)
{
    if (!data || !target)
        return;
    Actor* attacker = findActor(data->attackerID);
    CHero* hero = game::hero();
    const bool heroHit = hero && attacker && hero->getActorID() == attacker->getActorID();
    if (attacker) {
        const eng::Point toward = target->getPosition() - attacker->getPosition();
        // The server's result is already here and carries the second mark on a single-target
        // attack by the hero: the view shakes along the blow. Clearing shakeType keeps the skill's
        // own shake from starting on top of it.
        if (heroHit && data->hitState == 2 && data->isArea == 0 && !data->targetInfos.empty() &&
            data->targetInfos.begin()->second->secondMark) {
            CShake::instance()->StartShake(eShakeType_Vector, toward);
            data->shakeType = 0;
        }
        // Other characters' blows do not shake the view, whatever their skill's shake type.
        if (data->shakeType != 0 && heroHit) {
            if (data->shakeType == eShakeType_Vector)
                CShake::instance()->StartShake(eShakeType_Vector, toward);
            else
                CShake::instance()->StartShake(eShakeType(data->shakeType), eng::Point());
        }
        // With the attacker gone the hit effect is left out, but the target is still marked as
        // struck below.
        if (const SkillInfo* skill = skillRow(data->skillID))
            PlayHitEffect(attacker, target, skill);
    }
    TargetInfo* info = data->findTarget(target->getActorID());
    if (!info)
        return;
    // State 2 means a result came before the blow and has been waiting for this moment.
    if (info->landState == 2 && !info->damageText.empty() && !info->damageFont.empty() && attacker)
        PlayUIDamageNumber(attacker, target, info->damageText.c_str(), info->damageFont.c_str(), info->hpPercent,
                           info->firstMark, info->secondMark);
    // A death held back by HandleDeathResult plays after the number of the blow that caused it.
    if (info->isDead)
        PlayDeathEffect(combatID, attacker, target);
    // From here on, results for this target are shown as they arrive instead of being stored.
    info->landState = 1;
}

// ---- server results --------------------------------------------------------------------

void CombatModule::HandleHitResult(int combatID, Actor* attacker, Actor* target, const char* text, const char* font,
                                   int percent, int firstMark, int secondMark)
{
    if (!target)
        return;
    CombatData* data = GetCombatData(combatID);
    // A combat unknown here, or one already dropped, has no blow to wait for, so the number shows
    // at once.
    if (!data) {
        PlayUIDamageNumber(attacker, target, text, font, percent, firstMark, secondMark);
        return;
    }
    if (!attacker)
        attacker = findActor(data->attackerID);
    // The server may name a target that the client did not pick; it gets an entry of its own.
    TargetInfo* info = data->addTarget(target->getActorID());
    if (info->landState == 1) {
        // In an area attack, a result that comes after the landing plays the hit effect again
        // along with its number.
        if (data->isArea)
            if (const SkillInfo* skill = skillRow(data->skillID))
                PlayHitEffect(attacker, target, skill);
        PlayUIDamageNumber(attacker, target, text, font, percent, firstMark, secondMark);
    } else {
        // Kept until the blow lands. There is room for one result, so another one before the
        // landing replaces it.
        info->hpPercent = percent;
        info->damageText = text ? text : "";
        info->damageFont = font ? font : "";
        info->firstMark = firstMark != 0;
        info->secondMark = secondMark != 0;
        info->landState = 2;
    }
    // Tells HandleEachHitSuccess that a result is in, and makes Update land the targets still open
    // once the time limit has passed.
    data->hitState = 2;
}

void CombatModule::HandleDeathResult(int combatID, Charactor* killer, Charactor* dead)
{
    CombatData* data = GetCombatData(combatID);
    if (!data || !killer || !dead)
        return;
    TargetInfo* info = data->findTarget(dead->getActorID());
    if (!info)
        return;
    // A death that comes before the blow is only noted, so that the character does not fall before
    // it is struck.
    if (info->landState == 1)
        PlayDeathEffect(combatID, killer, dead);
    else
        info->isDead = true;
    // A pet does not wait for the blow: its hit, any stored number and its death play now.
    if (IsDeathProcessImmediately(dead))
        HandleEachHitSuccess(combatID, data, dead);
}

bool CombatModule::IsDeathProcessImmediately(Charactor* actor)
{
    return actor && actor->getActorType() == ACTORTYPE_PET;
}

void CombatModule::PlayDeathEffect(int combatID, Actor* killer, Actor* dead)
{
    Log::GetInstance()->debug_out("PlayDeathEffect");
    if (!dead)
        return;
    CHero* hero = game::hero();
    const bool heroDied = hero && hero->getActorID() == dead->getActorID();
    // The hero's death also ends the skill filter, hides the hang-up display and tells the convoy
    // window, if there is one.
    if (heroDied) {
        SkillFilterModule::instance()->FilterFinish();
        CGameMainUI::instance()->hideHangUping();
        if (ConvoyUI* convoy = ConvoyUI::Instance())
            convoy->showDeadInfo();
    }
    Charactor* character = dynamic_cast<Charactor*>(dead);
    if (!character)
        return;
    character->onDead();
    StateMachine* machine = character->GetStateMachine();
    if (!machine)
        return;
    if (killer && dead->getActorType() == ACTORTYPE_MONSTER)
        if (CMonster* monster = dynamic_cast<CMonster*>(dead))
            monster->setHostAtkObjID(killer->getActorID());
    Log::GetInstance()->debug_out("setStatePromptly(eCharactorState_Death)");
    // The hero is to go on to Corpse after this state, other characters to Vanish.
    machine->setStatePromptly(eCharactorState_Death, combatID, 2.f,
                              heroDied ? eCharactorState_Corpse : eCharactorState_Vanish, 0, 0.f);
}

void CombatModule::HandleSeverCombat(long long attackerID, int skillID, const eng::Point& position,
                                     const std::vector<int64_t>& targetIDs, int combatID)
{
    Charactor* attacker = dynamic_cast<Charactor*>(findActor(attackerID));
    CHero* hero = game::hero();
    const SkillInfo* skill = skillRow(skillID);
    // The hero's attack is already running from HandleAttackStart; playing the server's copy would
    // start it twice.
    if (!attacker || (hero && hero->getActorID() == attackerID) || !skill)
        return;
    std::unique_ptr<CombatData>& slot = m_combats[combatID];
    // A record already stored under this id is used again, with its targets and elapsed time.
    if (!slot)
        slot = std::make_unique<CombatData>();
    CombatData* data = slot.get();
    data->attackerID = attackerID;
    // The first target is the main one, on which the attack effect plays.
    if (!targetIDs.empty())
        data->targetID = targetIDs.front();
    data->skillID = skillID;
    data->shakeType = CheckShake(skillID);
    for (long long id : targetIDs)
        data->addTarget(id);
    if (skill->SkillRange < 1) {
        data->isArea = 0;
    } else {
        data->isArea = 1;
        data->aoePoint = position;
    }
    if (StateMachine* machine = attacker->GetStateMachine()) {
        // Forced to Idle first, so that the character's present state does not stand in the way of
        // the new attack.
        machine->setStateForce(eCharactorState_Idle, 0);
        machine->setState(eCharactorState_Attack, combatID, attacker->getStateAnimTime(eCharactorState_Attack), 0, 0,
                          0.f);
    }
    if (!isIgnoreSoundEffect(attacker))
        playSkillSound(skill->Attack_Start);
    // A skill used on oneself has nowhere to dash to.
    if (!targetIDs.empty())
        if (Charactor* first = dynamic_cast<Charactor*>(findActor(targetIDs.front())); first && first != attacker)
            startDash(attacker, first, skillID);
}

// ---- timers ----------------------------------------------------------------------------

void CombatModule::Update(float dt)
{
    // The ids are copied because the loop erases records. The list is a member, which spares a new
    // allocation on each frame.
    std::vector<int>& ids = m_updateIds;
    ids.clear();
    for (const auto& [id, data] : m_combats)
        ids.push_back(id);
    for (int id : ids) {
        CombatData* data = GetCombatData(id);
        if (!data)
            continue;
        data->elapsedTime += dt;
        const SkillInfo* skill = skillRow(data->skillID);
        if (!skill) {
            m_combats.erase(id);
            continue;
        }
        // Flying effects get 2 s to arrive, other blows 1 s. After that the combat is landed here,
        // so stored numbers and deaths are not held for good.
        const float threshold = skill->FlyType != 0 ? 2.f : 1.f;
        if (data->elapsedTime >= threshold && data->hitState != 1)
            HandleHitSuccess(id);
        // Landing runs much other code, so the pointer from before is not relied on.
        data = GetCombatData(id);
        // Landed records stay until 10 s have passed, so that late results still find their
        // attacker and skill.
        if (data && data->elapsedTime > 10.f)
            m_combats.erase(id);
    }
}

CombatData* CombatModule::GetCombatData(int combatID)
{
    auto it = m_combats.find(combatID);
    return it == m_combats.end() ? nullptr : it->second.get();
}

void CombatModule::CleanAllCombatData() { m_combats.clear(); }

int CombatModule::CheckShake(int skillID)
{
    const SkillInfo* skill = skillRow(skillID);
    if (!skill || skill->ShakeType == -1)
        return 0;
    // The roll runs from 1 to 100 and must be below ShakeRate: 30 passes for rolls 1 to 29. It is
    // made once per combat and stored, so all targets of one attack share its outcome.
    const int roll = int(lrand48() % 100) + 1;
    return skill->ShakeRate > roll ? skill->ShakeType : 0;
}

int CombatModule::GenerateNewCombatID()
{
    CHero* hero = game::hero();
    // The hero hands out the ids; without one, 0 is returned.
    return hero ? hero->getNewCombatID() : 0;
}

// ---- effects, sounds and damage texts --------------------------------------------------

namespace {

// Skills whose effects an effect-bringing fashion replaces.
bool fashionReplacesSkill(int id)
{
    return (id >= 321 && id <= 325) || (id >= 331 && id <= 335) || (id >= 341 && id <= 345) ||
           (id >= 836 && id <= 840) || (id >= 5474 && id <= 5485);
}

}  // namespace

bool CombatModule::isIgnoreEffect(Actor* actor, const SkillInfo* skill, bool force)
{
    // An unknown attacker hides nothing, so its numbers and effects are still shown.
    if (!actor)
        return false;
    if (actor->getItemFashionFlag() && skill && fashionReplacesSkill(skill->SkillID))
        return true;
    if (actor->isSheild())
        return true;
    if (CSystemSetUI::instance()->isSet(eShield_OthersEffects)) {
        // A pet is judged by its owner: the hero's pet keeps its effects, another player's loses
        // them. If the owner cannot be found, the pet is not hidden by this setting.
        if (actor->getActorType() == ACTORTYPE_PET) {
            const CPet* pet = dynamic_cast<const CPet*>(actor);
            Actor* owner = pet ? findActor(pet->getMasterID()) : nullptr;
            if (owner && owner->getActorType() != ACTORTYPE_HERO)
                return true;
        } else if (actor->getActorType() != ACTORTYPE_HERO) {
            return true;
        }
    }
    // Damage numbers come with no skill and set force; without it the last test would hide all of
    // them.
    if (force)
        return false;
    return !skill || skill->EffectID == 0;
}

bool CombatModule::isIgnoreSoundEffect(Actor* actor)
{
    // Unlike the effects, the sounds of the hero's own pet are silenced too, since only the
    // actor's type counts.
    return CSystemSetUI::instance()->isSet(eShield_OthersSounds) && actor && actor->getActorType() != ACTORTYPE_HERO;
}

void CombatModule::PlayAttackEffect(int, Actor* attacker, const SkillInfo* skill, Actor* target)
{
    if (!attacker || isIgnoreEffect(attacker, skill, false) || !attacker->GetSFXModule())
        return;
    const int where = skill->AOEEffectTarget;
    // AOEEffectTarget 0 places the effect at the attacker and 1 at the target; other values give
    // the zero point and no carrier.
    const eng::Point origin = where == 0             ? attacker->getPosition()
                              : where == 1 && target ? target->getPosition()
                                                     : eng::Point();
    playAttackEffects(skill, &origin, where == 0 ? attacker : where == 1 ? target : nullptr);
}

void CombatModule::PlayAOEFixAttackEffect(int, Actor* attacker, const SkillInfo* skill, const eng::Point& position)
{
    if (!attacker || isIgnoreEffect(attacker, skill, false) || !attacker->GetSFXModule())
        return;
    const int where = skill->AOEEffectTarget;
    const eng::Point origin = where == 0 ? attacker->getPosition() : where == 1 ? position : eng::Point();
    // There is no target actor to carry an effect here, so with value 1 it shows only when the
    // skill binds it to the map.
    playAttackEffects(skill, &origin, where == 0 ? attacker : nullptr);
}

void CombatModule::PlayHitEffect(Actor* attacker, Actor* target, const SkillInfo* skill)
{
    if (!target || !skill || isIgnoreEffect(attacker, skill, false))
        return;
    if (SFXModule* module = target->GetSFXModule()) {
        const int first = (skill->EffectID - 1) * 5 + 3;
        module->AddSFX(makeSkillEffect(skill, first, 2.f, eSFXLocation_Back));
        module->AddSFX(makeSkillEffect(skill, first + 1, 2.f, eSFXLocation_Front));
    }
    if (!isIgnoreSoundEffect(attacker))
        playSkillSound(skill->Hit_Sound);
}

void CombatModule::PlayUIDamageNumber(Actor* attacker, Actor* target, const char* text, const char* font, int percent,
                                      int firstMark, int secondMark)
{
    if (!text || !*text || !font || !*font || !target)
        return;
    // Life is set before the hiding test below, so it stays right even when the number is not
    // shown: 75 sets 0.75, and a negative percent changes nothing.
    if (Charactor* c = dynamic_cast<Charactor*>(target); c && percent >= 0)
        c->setperlife(float(percent) / 100.f);
    if (isIgnoreEffect(attacker, nullptr, true))
        return;
    // Width is estimated at 20 per character plus 40. "-125" gives 120, so with a mark the number
    // moves 60 to the right and the mark stands 60 to the left; without one the number stays
    // centred.
    const int w = int(std::strlen(text)) * 20 + 40;
    const bool marked = firstMark || secondMark;
    eng::Point at(marked ? float(w / 2) : 0.f, 0.f);
    std::string fontPath = font;
    // The incoming path already holds the language folder, so the comparison must use the
    // localised form as well.
    if (fontPath == GetLanguageFontPath("Font/1.fnt") && heroOrHeroPet(attacker, game::hero()))
        fontPath = GetLanguageFontPath("Font/7.fnt");
    DamageNumberLabel* label = DamageNumberLabel::Create(at, text, fontPath.c_str(), 0.f);
    if (!label)
        return;
    target->addChild(label);
    eng::Point markAt(float(-(w / 2)), 0.f);
    if (firstMark) {
        if (DamageNumberLabel* mark =
                DamageNumberLabel::Create(markAt, "+", GetLanguageFontPath("Font/3.fnt").c_str(), 0.f))
            target->addChild(mark);
    }
    if (secondMark) {
        if (DamageNumberLabel* mark =
                DamageNumberLabel::Create(markAt, "+", GetLanguageFontPath("Font/4.fnt").c_str(), 0.f))
            target->addChild(mark);
    }
}

namespace {

// Hooks the module into the game's steps: Update runs with the frames, and leaving clears the
// records, so none carries over.
const core::Steps coreSteps{
    core::step(core::Phase::Frame, "CombatModule::Update", [](float dt) { CombatModule::instance().Update(dt); }),
    core::step(core::Phase::Leaving, "CombatModule::CleanAllCombatData",
               [] { CombatModule::instance().CleanAllCombatData(); }),
};

}  // namespace
