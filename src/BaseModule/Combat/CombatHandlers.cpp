// The server's combat messages: hit, miss and dodge results, deaths, other
// characters' skill uses and heals, handed to the combat module.
#include "BaseModule/Combat/CombatModule.h"
#include "BaseModule/Navigation/CAutoCopyMapModule.h"
#include "BaseModule/Navigation/NavigationModule.h"
#include "app/RootScene.h"
#include "common/util/Log.h"
#include "game/HeroAndTips.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "protocol/pk_player_activities.h"
#include "protocol/pk_player_combat.h"

namespace {

// The actor manager is asked for only while a scene exists; callers must expect null.
ActorManager* registry() { return RootScene::GetScene() ? RootScene::GetActorManager() : nullptr; }

Charactor* character(long long id)
{
    ActorManager* actors = registry();
    // The cast also gives null for an actor that is no Charactor, so callers treat it like one out
    // of view.
    return actors ? dynamic_cast<Charactor*>(actors->FindActor(id)) : nullptr;
}

// "+" in the font of a miss or a dodge.
void showAvoided(const char* handler, long long attackerID, long long targetID, int combatID, const char* font)
{
    Charactor* target = character(targetID);
    if (!target) {
        Log::GetInstance()->info_out("%s target[%lld] not in view", handler, targetID);
        return;
    }
    // A percent of -1 leaves the target's life as it is, since an avoided blow takes none. The
    // attacker may be null here; the combat record then supplies it.
    CombatModule::instance().HandleHitResult(combatID, character(attackerID), target, "+",
                                             GetLanguageFontPath(font).c_str(), -1, 0, 0);
}

void showHeal(long long actorID, int amount, int percent, int secondMark)
{
    Charactor* healed = character(actorID);
    if (!healed)
        return;
    const std::string text = "+" + std::to_string(amount);
    // Heals go round the combat records and show at once. The healed character stands in as its
    // own attacker, so the effect-hiding settings are judged by it.
    CombatModule::instance().PlayUIDamageNumber(healed, healed, text.c_str(), GetLanguageFontPath("Font/2.fnt").c_str(),
                                                percent, 0, secondMark);
}

void serverCombat(long long attackerID, int skillID, const eng::Point& at, const std::vector<int64_t>& targets,
                  int combatID, int cooldownMs)
{
    // The hero's own attack was already started by HandleAttackStart; from this message it takes
    // the cool-down, and HandleSeverCombat returns early for it.
    if (CHero* hero = game::hero(); hero && hero->getActorID() == attackerID)
        hero->SetSkillCDBegin(skillID, cooldownMs);
    CombatModule::instance().HandleSeverCombat(attackerID, skillID, at, targets, combatID);
}

}  // namespace

namespace pk {

void OnGS2U_AttackDamage(GS2U_AttackDamage* msg)
{
    if (!msg)
        return;
    Charactor* target = character(msg->targetId);
    // Without the actor there is nothing to hang the number on, so the result is logged and
    // dropped.
    if (!target) {
        Log::GetInstance()->info_out("OnGS2U_AttackDamage target[%lld] not in view", (long long)msg->targetId);
        return;
    }
    const std::string text = "-" + std::to_string(msg->damage);
    // The attacker is passed as null and looked up from the record of this combat id. If there is
    // no such record, the number shows at once in the plain damage font, as nobody can be
    // recognised as the hero.
    CombatModule::instance().HandleHitResult(msg->combatId, nullptr, target, text.c_str(),
                                             GetLanguageFontPath("Font/1.fnt").c_str(), msg->hpPercent, msg->marker1,
                                             msg->marker2);
}

void OnGS2U_AttackMiss(GS2U_AttackMiss* msg)
{
    if (msg)
        showAvoided("OnGS2U_AttackMiss", msg->attackerId, msg->targetId, msg->combatId, "Font/6.fnt");
}

void OnGS2U_AttackDodge(GS2U_AttackDodge* msg)
{
    if (msg)
        showAvoided("OnGS2U_AttackDodge", msg->attackerId, msg->targetId, msg->combatId, "Font/5.fnt");
}

void OnGS2U_AttackCrit(GS2U_AttackCrit*) {}
void OnGS2U_AttackBlock(GS2U_AttackBlock*) {}

void OnGS2U_CharactorDead(GS2U_CharactorDead* msg)
{
    if (!msg)
        return;
    // The navigation hears of the death first, then the combat plays it.
    if (NavigationModule* navigation = RootScene::GetScene() ? RootScene::GetHeroNavigation() : nullptr) {
        NavigationEvent event;
        event.kind = eNavigationEvent_ActorDead;
        event.add(msg->deadId);
        event.add(msg->killerId);
        navigation->ProcessEvent(event);
    }
    // Either lookup can fail for an actor out of view. HandleDeathResult then does nothing, while
    // the navigation has already heard of the death by id.
    Charactor* dead = character(msg->deadId);
    Charactor* killer = character(msg->killerId);
    CombatModule::instance().HandleDeathResult(msg->combatId, killer, dead);
    // The killer is kept, and the revival forced after 3 s, only where the death window opens.
    if (CHero* hero = game::hero(); hero && msg->deadId == hero->getActorID() && hero->isCanOpenDeahUI()) {
        // Null when the killer is out of view.
        hero->setKiller(killer);
        hero->setForceReliveTime(3.f);
    }
}

void OnGS2U_UseSkillToObject(GS2U_UseSkillToObject* msg)
{
    // A skill aimed at an object brings no map point, so the zero point goes in its place.
    if (msg)
        serverCombat(msg->attackerId, msg->skillId, eng::Point(), msg->targetIds, msg->combatId, msg->cooldownMs);
}

void OnGS2U_UseSkillToPos(GS2U_UseSkillToPos* msg)
{
    if (msg)
        serverCombat(msg->attackerId, msg->skillId, eng::Point(float(msg->x), float(msg->y)), msg->targetIds,
                     msg->combatId, msg->cooldownMs);
}

void OnGS2U_AddLifeByItem(GS2U_AddLifeByItem* msg)
{
    // An item's heal carries no second mark; the skill's heal below passes one on from the server.
    if (msg)
        showHeal(msg->actorId, msg->life, msg->hpPercent, 0);
}

void OnGS2U_AddLifeBySkill(GS2U_AddLifeBySkill* msg)
{
    if (msg)
        showHeal(msg->actorId, msg->life, msg->hpPercent, msg->aside);
}

void OnGS2U_RequestNpcIDByCopyMapID(GS2U_RequestNpcIDByCopyMapID* msg)
{
    // Both the module and the message may be missing, and the id is then dropped.
    if (CAutoCopyMapModule* autoCopy = RootScene::getAutoCopyMapModule(); autoCopy && msg)
        autoCopy->setNPCID(0, msg->id);
}

}  // namespace pk
