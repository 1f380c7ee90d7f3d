// Life changes and the hero's buff list (the combat results themselves are
// the combat module's handlers), and the life-fraction rule.
#include <string>

#include "app/RootScene.h"
#include "engine/Time.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/actor/Charactor.h"
#include "protocol/handlers/HandlerRules.h"
#include "protocol/handlers/HandlerSupport.h"
#include "protocol/pk_player_combat.h"
#include "protocol/pk_player_world.h"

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
    if (CHero* hero = dynamic_cast<CHero*>(character)) {
        hero->setLife(msg->life);
        hero->setLifeMax(msg->maxLife);
    } else {
        character->setLife(msg->life);
        character->setLifeMax(msg->maxLife);
    }
    character->setperlife(handlers::lifeFraction(msg->life, msg->maxLife));
}

void OnHeroBuffList(HeroBuffList* msg)
{
    CHero* hero = game::hero();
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

}  // namespace pk
