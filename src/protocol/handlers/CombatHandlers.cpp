// The server's combat results: skills used, hits, misses, dodges, deaths,
// life changes, healing numbers and the hero's buff list, handed to the
// combat module and the characters.
#include <cstdio>
#include <string>

#include "BaseModule/Combat/CombatModule.h"
#include "BaseModule/Navigation/NavigationModule.h"
#include "common/GameScene.h"
#include "common/base.h"
#include "engine/Time.h"
#include "game/actor/CHero.h"
#include "game/actor/Charactor.h"
#include "protocol/handlers/HandlerRules.h"
#include "protocol/handlers/HandlerSupport.h"
#include "protocol/pk_player.h"

namespace handlers {

// The font path with the language's tag as a folder before the file name
// ("Font/1.fnt" becomes "Font/cht/1.fnt"); unchanged for an empty tag.
std::string localisedFont(const std::string& path)
{
    const char* tag = GetLanguageTypeString(GetCurrentLanguage());
    const size_t slash = path.rfind('/');
    if (!tag || !*tag || slash == std::string::npos)
        return path;
    return path.substr(0, slash) + "/" + tag + path.substr(slash);
}

// The life fraction of a character: 0 for a maximum of 0 or less.
float lifeFraction(int life, int maxLife) { return maxLife > 0 ? float(life) / float(maxLife) : 0.f; }

} // namespace handlers

namespace {

CombatModule& combat() { return Singleton<CombatModule, Tag_Singleton_Auto>::instance(); }

void useSkill(long long attackerId, int skillId, const eng::Point& at, const std::vector<int64_t>& targetIds,
              int combatId, int cooldownMs)
{
    std::vector<long long> targets(targetIds.begin(), targetIds.end());
    CHero* hero = handlers::hero();
    if (hero && hero->getActorID() == attackerId)
        hero->SetSkillCDBegin(skillId, cooldownMs);
    combat().HandleSeverCombat(attackerId, skillId, at, targets, combatId);
}

void missOrDodge(const char* handler, long long attackerId, long long targetId, int combatId, const char* font)
{
    Charactor* attacker = handlers::actorAs<Charactor>(handler, attackerId);
    Charactor* target = handlers::actorAs<Charactor>(handler, targetId);
    combat().HandleHitResult(combatId, attacker, target, "+", handlers::localisedFont(font).c_str(), -1, 0, 0);
}

void healed(const char* handler, long long actorId, int amount, int percent, int marker)
{
    Charactor* character = handlers::actorAs<Charactor>(handler, actorId);
    if (!character)
        return;
    char text[32];
    std::snprintf(text, sizeof text, "+%d", amount);
    combat().PlayUIDamageNumber(character, character, text, handlers::localisedFont("Font/2.fnt").c_str(), percent, 0,
                                marker);
}

} // namespace

namespace pk {

void OnGS2U_UseSkillToObject(GS2U_UseSkillToObject* msg)
{
    useSkill(msg->attackerId, msg->skillId, eng::Point(0.f, 0.f), msg->targetIds, msg->combatId, msg->cooldownMs);
}

void OnGS2U_UseSkillToPos(GS2U_UseSkillToPos* msg)
{
    useSkill(msg->attackerId, msg->skillId, eng::Point(float(msg->x), float(msg->y)), msg->targetIds, msg->combatId,
             msg->cooldownMs);
}

void OnGS2U_AttackDamage(GS2U_AttackDamage* msg)
{
    char text[32];
    std::snprintf(text, sizeof text, "-%d", msg->damage);
    Charactor* target = handlers::actorAs<Charactor>("OnGS2U_AttackDamage", msg->targetId);
    combat().HandleHitResult(msg->combatId, nullptr, target, text, handlers::localisedFont("Font/1.fnt").c_str(),
                             msg->hpPercent, msg->marker1, msg->marker2);
}

void OnGS2U_AttackMiss(GS2U_AttackMiss* msg)
{
    missOrDodge("OnGS2U_AttackMiss", msg->attackerId, msg->targetId, msg->combatId, "Font/6.fnt");
}

void OnGS2U_AttackDodge(GS2U_AttackDodge* msg)
{
    missOrDodge("OnGS2U_AttackDodge", msg->attackerId, msg->targetId, msg->combatId, "Font/5.fnt");
}

void OnGS2U_AttackCrit(GS2U_AttackCrit*) {}
void OnGS2U_AttackBlock(GS2U_AttackBlock*) {}

void OnGS2U_CharactorDead(GS2U_CharactorDead* msg)
{
    if (NavigationModule* navigation = GameScene::GetScene() ? GameScene::GetHeroNavigation() : nullptr) {
        NavigationEvent event;
        event.type = 2;
        event.params = {EventParam{4, msg->deadId}, EventParam{4, msg->killerId}};
        navigation->ProcessEvent(event);
    }
    Charactor* killer = handlers::actorAs<Charactor>("OnGS2U_CharactorDead", msg->killerId);
    Charactor* dead = handlers::actorAs<Charactor>("OnGS2U_CharactorDead", msg->deadId);
    combat().HandleDeathResult(msg->combatId, killer, dead);
    CHero* hero = handlers::hero();
    if (hero && hero->getActorID() == msg->deadId && hero->isCanOpenDeahUI()) {
        hero->setKiller(killer);
        hero->setForceReliveTime(3.f);
    }
}

void OnActorLifeUpdate(ActorLifeUpdate* msg)
{
    Charactor* character = handlers::actorAs<Charactor>("OnActorLifeUpdate", msg->actorId);
    if (!character)
        return;
    if (CHero* hero = dynamic_cast<CHero*>(character)) {
        hero->setLife(msg->life);
        hero->setLifeMax(msg->maxLife);
    } else {
        character->setLife(msg->life);
        character->setLifeMax(msg->maxLife);
    }
    character->setperlife(handlers::lifeFraction(msg->life, msg->maxLife));
}

void OnGS2U_AddLifeByItem(GS2U_AddLifeByItem* msg)
{
    healed("OnGS2U_AddLifeByItem", msg->actorId, msg->life, msg->hpPercent, 0);
}

void OnGS2U_AddLifeBySkill(GS2U_AddLifeBySkill* msg)
{
    healed("OnGS2U_AddLifeBySkill", msg->actorId, msg->life, msg->hpPercent, msg->aside);
}

void OnHeroBuffList(HeroBuffList* msg)
{
    CHero* hero = handlers::hero();
    if (!hero) {
        handlers::dropped("OnHeroBuffList", "no hero, buffs", static_cast<long long>(msg->buffs.size()));
        return;
    }
    const int now = static_cast<int>(eng::Time::currentSeconds());
    for (const ObjectBuff& entry : msg->buffs) {
        CharactorBuff buff;
        buff.startTime = now;
        buff.buffID = entry.buffId;
        buff.duration = entry.seconds;
        buff.value = entry.value;
        hero->AddBuff(buff);
    }
}

} // namespace pk
