// Combat results, deaths, revivals and heals of the hero and the actors in
// view, skill uses of others, life changes and buffs, and the life-fraction
// rule.
#include <string>

#include "BaseModule/Combat/CombatModule.h"
#include "BaseModule/Navigation/NavigationModule.h"
#include "UI/UIManager.h"
#include "app/RootScene.h"
#include "engine/Time.h"
#include "game/HeroAndTips.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "gameui/main/MFLevelPrompt.h"
#include "gameui/pet/CHeroPet.h"
#include "protocol/handlers/HandlerSupport.h"
#include "protocol/pk_battle.h"
#include "protocol/pk_mount.h"
#include "protocol/pk_player_combat.h"
#include "protocol/pk_player_pets.h"
#include "protocol/pk_player_world.h"

namespace {

// Null while no scene exists, in which case the manager is not asked for at all. Callers must test
// the result.
ActorManager* registry() { return RootScene::GetScene() ? RootScene::GetActorManager() : nullptr; }

// Whole seconds with the fraction cut off, the unit in which buff start times are stored.
int nowSeconds() { return static_cast<int>(eng::Time::currentSeconds()); }

// Null covers three cases: no scene, an id not found, and an actor that is not a Charactor. Unlike
// handlers::actorAs it writes no log line, so a caller that wants one writes it itself.
Charactor* character(long long id)
{
    ActorManager* actors = registry();
    return actors ? dynamic_cast<Charactor*>(actors->FindActor(id)) : nullptr;
}

// "+" in the font of a miss or a dodge.
void showAvoided(const char* handler, long long attackerID, long long targetID, int combatID, const char* font)
{
    // Only the target is required, since the sign is shown on it. The attacker may be out of view
    // and is then passed on as null.
    Charactor* target = character(targetID);
    if (!target) {
        Log::GetInstance()->info_out("%s target[%lld] not in view", handler, targetID);
        return;
    }
    // The -1 stands where a damage result passes its life percentage, and the two zeros where it
    // passes its markers.
    CombatModule::instance().HandleHitResult(combatID, character(attackerID), target, "+",
                                             GetLanguageFontPath(font).c_str(), -1, 0, 0);
}

// The healed actor is passed as both source and target of the number, so the healer plays no part.
// An amount of 250 shows as "+250"; an actor not in view is skipped without a log line.
void showHeal(long long actorID, int amount, int percent, int secondMark)
{
    Charactor* healed = character(actorID);
    if (!healed)
        return;
    const std::string text = "+" + std::to_string(amount);
    CombatModule::instance().PlayUIDamageNumber(healed, healed, text.c_str(), GetLanguageFontPath("Font/2.fnt").c_str(),
                                                percent, 0, secondMark);
}

// Common path of the two skill messages, which differ only in the point: a skill aimed at an
// object passes a default one.
void serverCombat(long long attackerID, int skillID, const eng::Point& at, const std::vector<int64_t>& targets,
                  int combatID, int cooldownMs)
{
    // A cooldown starts only when the attacker is the player's own hero, with the length the
    // server sent. The combat call after it runs for every attacker, hero or not.
    if (CHero* hero = game::hero(); hero && hero->getActorID() == attackerID)
        hero->SetSkillCDBegin(skillID, cooldownMs);
    CombatModule::instance().HandleSeverCombat(attackerID, skillID, at, targets, combatID);
}
}  // namespace

namespace handlers {

// The life fraction of a character: 0 for a maximum of 0 or less.
float lifeFraction(int life, int maxLife) { return maxLife > 0 ? float(life) / float(maxLife) : 0.f; }

}  // namespace handlers

namespace pk {

void OnActorLifeUpdate(ActorLifeUpdate* msg)
{
    Charactor* character = handlers::actorAs<Charactor>("OnActorLifeUpdate", msg->actorId);
    if (!character)
        return;
    // Both branches store the same two values and differ only in the static type the setters are
    // called through, which matters wherever CHero declares its own versions.
    if (CHero* hero = dynamic_cast<CHero*>(character)) {
        hero->setLife(msg->life);
        hero->setLifeMax(msg->maxLife);
    } else {
        character->setLife(msg->life);
        character->setLifeMax(msg->maxLife);
    }
    // Computed from the message and not read back from the character: 50 of 200 stores 0.25, and a
    // maximum of 0 stores 0 instead of dividing by it.
    character->setperlife(handlers::lifeFraction(msg->life, msg->maxLife));
}

void OnHeroBuffList(HeroBuffList* msg)
{
    CHero* hero = game::hero();
    // Buffs that arrive before the hero exists are not queued; the log line gives how many were
    // lost.
    if (!hero) {
        handlers::dropped("OnHeroBuffList", "no hero, buffs", static_cast<long long>(msg->buffs.size()));
        return;
    }
    // Read once before the loop, so all buffs of one list share the same start time.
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

void OnGS2U_CharactorRevived(GS2U_CharactorRevived* msg)
{
    if (!msg)
        return;
    Charactor* character = handlers::actorAs<Charactor>("OnGS2U_CharactorRevived", msg->actorId);
    if (!character)
        return;
    character->onRevive(msg->life, msg->maxLife);
    CHero* hero = dynamic_cast<CHero*>(character);
    // Other characters are finished after onRevive. The steps below belong to the player's own
    // hero: the timer, the level display, the pet and the window.
    if (!hero || hero != game::hero())
        return;
    // Replaces the 3 seconds that OnGS2U_CharactorDead set, now that the revival has come.
    hero->setForceReliveTime(-1.f);
    MFLevelPrompt::shareInstance()->showLevel();
    // The pet in front is called out again by a request to the server. An id of 0 means there is
    // none, and nothing is sent.
    if (const long long front = CHeroPet::instance()->getFrontFightPetId(); front != 0) {
        PetOutFight call{};
        call.petId = front;
        call.Send();
    }
    // The window is hidden, not destroyed, and may not be loaded at all, hence the null test.
    if (UI* window = UIManager::Instance()->findUI("MessageRevive.ui"))
        window->setVisible(false);
}

void OnAddBuff(AddBuff* msg)
{
    if (!msg)
        return;
    if (Charactor* character = handlers::actorAs<Charactor>("OnAddBuff", msg->actorId)) {
        CharactorBuff buff;
        // The start is the local clock on arrival, with the length in seconds taken from the
        // message, so any delay on the way moves the buff's end by as much.
        buff.startTime = nowSeconds();
        buff.buffID = msg->buffId;
        buff.duration = msg->seconds;
        buff.value = msg->value;
        character->AddBuff(buff);
    }
}

void OnDelBuff(DelBuff* msg)
{
    if (!msg)
        return;
    if (Charactor* character = handlers::actorAs<Charactor>("OnDelBuff", msg->actorId))
        character->DelBuff(msg->buffId);
}

void OnUpdateBuff(UpdateBuff* msg)
{
    if (!msg)
        return;
    if (Charactor* character = handlers::actorAs<Charactor>("OnUpdateBuff", msg->actorId)) {
        // Only the start time, id and value are filled in; an update assigns no duration here.
        CharactorBuff buff;
        buff.startTime = nowSeconds();
        buff.buffID = msg->buffId;
        buff.value = msg->value;
        character->UpdateBuff(buff);
    }
}

void OnGS2U_UseSkillToObject(GS2U_UseSkillToObject* msg)
{
    if (msg)
        serverCombat(msg->attackerId, msg->skillId, eng::Point(), msg->targetIds, msg->combatId, msg->cooldownMs);
}

void OnGS2U_UseSkillToPos(GS2U_UseSkillToPos* msg)
{
    if (msg)
        serverCombat(msg->attackerId, msg->skillId, eng::Point(float(msg->x), float(msg->y)), msg->targetIds,
                     msg->combatId, msg->cooldownMs);
}

void OnGS2U_AttackDamage(GS2U_AttackDamage* msg)
{
    if (!msg)
        return;
    Charactor* target = character(msg->targetId);
    if (!target) {
        Log::GetInstance()->info_out("OnGS2U_AttackDamage target[%lld] not in view", (long long)msg->targetId);
        return;
    }
    // The sign is added here, so a damage of 125 shows as "-125".
    const std::string text = "-" + std::to_string(msg->damage);
    // The attacker is passed as null for plain damage, unlike the misses and dodges, which look
    // theirs up.
    CombatModule::instance().HandleHitResult(msg->combatId, nullptr, target, text.c_str(),
                                             GetLanguageFontPath("Font/1.fnt").c_str(), msg->hpPercent, msg->marker1,
                                             msg->marker2);
}

void OnGS2U_CharactorDead(GS2U_CharactorDead* msg)
{
    if (!msg)
        return;
    // The navigation hears of the death first, then the combat plays it.
    if (NavigationModule* navigation = RootScene::GetScene() ? RootScene::GetHeroNavigation() : nullptr) {
        // The event's values are read by position, so the order counts: the dead actor first, then
        // the killer.
        NavigationEvent event;
        event.kind = eNavigationEvent_ActorDead;
        event.add(msg->deadId);
        event.add(msg->killerId);
        navigation->ProcessEvent(event);
    }
    // Looked up after the navigation has handled the event, so neither pointer is held across that
    // call. Each may be null when its actor is not in view, and both are passed on like that.
    Charactor* dead = character(msg->deadId);
    Charactor* killer = character(msg->killerId);
    CombatModule::instance().HandleDeathResult(msg->combatId, killer, dead);
    // The killer is kept, and the revival forced after 3 s, only where the death window opens.
    if (CHero* hero = game::hero(); hero && msg->deadId == hero->getActorID() && hero->isCanOpenDeahUI()) {
        // The killer can be null here, when it was out of view.
        hero->setKiller(killer);
        hero->setForceReliveTime(3.f);
    }
}

void OnGS2U_AttackMiss(GS2U_AttackMiss* msg)
{
    // Shares its path with the dodge below; only the handler name in the log and the font differ.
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

void OnGS2U_AddLifeByItem(GS2U_AddLifeByItem* msg)
{
    // Item heals pass 0 as the last mark, while heals by skill pass the message's own value.
    if (msg)
        showHeal(msg->actorId, msg->life, msg->hpPercent, 0);
}

void OnGS2U_AddLifeBySkill(GS2U_AddLifeBySkill* msg)
{
    if (msg)
        showHeal(msg->actorId, msg->life, msg->hpPercent, msg->aside);
}
}  // namespace pk
