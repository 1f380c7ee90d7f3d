/*
 * Plays server messages into the client without a network: the functions that stand for a message
 * fill a protocol struct on the stack and pass its address straight to the matching handler.
 * Nothing is kept here; what a call changes lives in the client's own globals, and returned
 * pointers are looked up there afterwards. Order therefore matters: fillSkillBar dereferences the
 * hero it is given, so enterAsHero must have returned a non-null one first, and target takes the
 * same actor id that was passed to showMonster or showPet.
 */
#include "WorldPlay.h"

#include <iterator>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "app/RootScene.h"
#include "common/tables/CText.h"
#include "game/HeroAndTips.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "game/actor/CMonster.h"
#include "game/actor/CPet.h"
#include "gameui/main/Target.h"
#include "gameui/shortcut/CShortPage.h"
#include "protocol/pk_player_hud.h"
#include "protocol/pk_player_world.h"

namespace worldplay {

void loadStartupResources()
{
    CText::Instance()->Uninit();
    CText::Instance()->Init();
    for (const char* atlas : {"UI/Res/ui_common.bui", "UI/Res/ui_hud.bui"})
        ImageCenter::instance().LoadResource(atlas);
}

CHero* enterAsHero(const HeroRecord& record)
{
    // The braces zero the fields that the record does not supply.
    pk::PlayerBaseInfo base{};
    base.playerId = record.id;
    base.name = record.name;
    base.level = static_cast<decltype(base.level)>(record.level);
    base.life = record.life;
    base.maxLife = record.maxLife;
    base.exp = record.exp;
    pk::OnPlayerBaseInfo(&base);
    return game::hero();
}

void changeMap(int mapDataId, int x, int y, long long serverMapId)
{
    pk::ChangeMap change{};
    // The casts follow the width of the packet's own fields, so a value too large for a field is
    // narrowed without a warning.
    change.mapDataId = static_cast<decltype(change.mapDataId)>(mapDataId);
    change.mapId = serverMapId;
    change.x = static_cast<decltype(change.x)>(x);
    change.y = static_cast<decltype(change.y)>(y);
    pk::OnChangeMap(&change);
}

CMonster* showMonster(long long id, int dataId, int x, int y, int hpPercent)
{
    pk::LookInfoMonsterList monsters;
    pk::LookInfoMonster monster;
    monster.monsterId = id;
    monster.monsterDataId = static_cast<decltype(monster.monsterDataId)>(dataId);
    monster.x = static_cast<decltype(monster.x)>(x);
    monster.y = static_cast<decltype(monster.y)>(y);
    monster.hpPercent = static_cast<decltype(monster.hpPercent)>(hpPercent);
    monsters.monsters.push_back(monster);
    pk::OnLookInfoMonsterList(&monsters);
    ActorManager* actors = RootScene::GetActorManager();
    // Null covers three cases: no actor manager, no actor under this id, or an actor of another
    // class, which the dynamic_cast turns to null.
    return actors ? dynamic_cast<CMonster*>(actors->FindActor(id)) : nullptr;
}

CPet* showPet(long long id, long long owner, int x, int y, const std::string& name)
{
    pk::LookInfoPetList pets;
    pk::LookInfoPet pet;
    pet.petId = id;
    pet.ownerId = owner;
    pet.petDataId = 1;
    pet.lookPetDataId = 1;
    pet.name = name;
    pet.x = static_cast<decltype(pet.x)>(x);
    pet.y = static_cast<decltype(pet.y)>(y);
    pet.hpPercent = 100;
    pets.pets.push_back(pet);
    pk::OnLookInfoPetList(&pets);
    ActorManager* actors = RootScene::GetActorManager();
    return actors ? dynamic_cast<CPet*>(actors->FindActor(id)) : nullptr;
}

void fillSkillBar(CHero* hero, std::initializer_list<int> skills)
{
    pk::PlayerAllShortcut all{};
    int slot = 0;
    for (int skill : skills) {
        // Every skill is learnt, but only as many as the table has slots are placed. With three
        // skills, slots 0 to 2 are filled and the rest stay zero from the braces above.
        hero->addHeroSkill(skill, 0, 0, 0, 0, 0);
        if (slot < int(std::size(all.slot)))
            all.slot[slot++] = packShortData(1, skill);
    }
    // Sent once after the loop, so the handler gets the complete table when the hero already has
    // the skills.
    pk::OnPlayerAllShortcut(&all);
}

void target(long long id)
{
    Target::instance()->SetCurTargetID(id);
    Target::instance()->update();
}

}  // namespace worldplay
