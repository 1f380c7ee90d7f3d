// The look records of NPCs, monsters, pets and map objects.
#include "common/GameScene.h"
#include "common/Log.h"
#include "game/MonsterCfg.h"
#include "game/NpcCfg.h"
#include "game/ObjectCfg.h"
#include "game/PetCfg.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CMonster.h"
#include "game/actor/CNpc.h"
#include "game/actor/CObject.h"
#include "game/actor/CPet.h"
#include "protocol/pk_player.h"

namespace {

template <class T>
T* makeNode(ACTORTYPE kind)
{
    T* actor = new T();
    actor->setActorType(kind);
    actor->init();
    actor->autorelease();
    return actor;
}

// Registers the actor, places it and queues its walk to the target point.
void enterWorld(Actor* actor, int x, int y)
{
    if (ActorManager* actors = GameScene::GetActorManager())
        actors->AddActor(actor);
    actor->SetNewPos(eng::Point(float(x), float(y)));
}

void walkTo(Charactor* character, int x, int y)
{
    if (x <= 0 && y <= 0)
        return;
    character->GetGameCMDSystem()->PushGameCMD(new RoutingCMD(character->getActorID()));
    character->GetRoutingModule()->AddTargetPath(eng::Point(float(x), float(y)));
}

} // namespace

CNpc* CNpc::node() { return makeNode<CNpc>(ACTORTYPE_NPC); }
CMonster* CMonster::node() { return makeNode<CMonster>(ACTORTYPE_MONSTER); }
CPet* CPet::node() { return makeNode<CPet>(ACTORTYPE_PET); }

CObject* CObject::node()
{
    CObject* object = new CObject();
    object->autorelease();
    return object;
}

void CNpc::onLookInfoNpc(const pk::LookInfoNpc* info)
{
    // TODO: filled in with the NPC actor: icons, titles, statues and the idle-chat lines.
    if (!info)
        return;
    const NpcData* row = NpcCfg::instance()->getNpcCfgData(info->npcDataId);
    if (!row) {
        Log::GetInstance()->error_out("CNpc::onLookInfoNpc npc_data_id[%d] can not find", info->npcDataId);
        return;
    }
    setActorID(info->npcId);
    setDataID(info->npcDataId);
    setLevel(1);
    MonsterLook look;
    if (row->type == "transport")
        addAnimationSprite(row->animation, ACTORTYPE_TRANSPORT, 0, 1, false, false);
    else if (row->mo_type == 1 && DecodeMonsterLook(row->animation, look))
        loadPackedLook(look);
    else if (row->mo_type == 2)
        addAnimationSprite(row->animation, ACTORTYPE_MONSTER, 0, 1, true, false);
    else
        addAnimationSprite(row->animation, ACTORTYPE_NPC, 0, 1, false, false);
    enterWorld(this, info->x, info->y);
    SetName(row->name);
    walkTo(this, info->targetX, info->targetY);
    ChangeAnimation(0, 0, true, 0);
}

void CMonster::onLookInfoMonster(const pk::LookInfoMonster* info)
{
    // TODO: filled in with the monster actor: skill effect sprite, buffs, wild state and scale.
    if (!info)
        return;
    const MonsterData* row = MonsterCfg::instance()->getMonsterCfgData(info->monsterDataId);
    if (!row) {
        Log::GetInstance()->error_out("CMonster::onLookInfoMonster monster_data_id[%d] can not find ",
                                      info->monsterDataId);
        return;
    }
    setActorID(info->monsterId);
    setDataID(info->monsterDataId);
    setFaction(row->faction);
    setLevel(row->level);
    setSpeed(info->speed);
    setStateFlag(static_cast<unsigned>(info->stateFlags));
    MonsterLook look;
    if (row->mo_type == 1 && DecodeMonsterLook(row->animation, look))
        loadPackedLook(look);
    else
        addAnimationSprite(row->animation, ACTORTYPE_MONSTER, 0, 1, true, false);
    SetName(row->name);
    enterWorld(this, info->x, info->y);
    walkTo(this, info->targetX, info->targetY);
    ChangeAnimation(0, 0, true, 0);
}

void CPet::onLookInfoPet(const pk::LookInfoPet* info)
{
    // TODO: filled in with the pet actor: owner label, buffs and scale.
    if (!info)
        return;
    const int look = info->lookPetDataId > 0 ? info->lookPetDataId : info->petDataId;
    const PetData* row = PetCfg::instance()->getPetCfgData(look);
    if (!row) {
        Log::GetInstance()->error_out("CPet::onLookInfoPet pet_data_id[%d] can not find", look);
        return;
    }
    setActorID(info->petId);
    setDataID(info->petDataId);
    setLevel(info->level);
    setSpeed(info->speed);
    setStateFlag(static_cast<unsigned>(info->stateFlags));
    addAnimationSprite(row->PetModelID, ACTORTYPE_PET, 0, 1, false, false);
    SetName(info->name.empty() ? row->PetName : info->name);
    enterWorld(this, info->x, info->y);
    walkTo(this, info->targetX, info->targetY);
    ChangeAnimation(0, 0, true, 0);
}

void CObject::onLookInfoObject(const pk::LookInfoObject* info)
{
    // TODO: filled in with the map-object actor: names, territory flags and the collect rules.
    if (!info)
        return;
    const ObjectData* row = ObjectCfg::instance()->findObjectDataByID(info->objectDataId);
    if (!row) {
        Log::GetInstance()->error_out("CObject::onLookInfoObject object_data_id[%d] can not find",
                                      info->objectDataId);
        return;
    }
    setActorID(info->objectId);
    setDataID(info->objectDataId);
    setActorType(static_cast<ACTORTYPE>(row->type));
    m_param = info->param;
    addAnimationSprite(row->animation, row->type, 0, 1, false, false);
    SetName(row->name);
    enterWorld(this, info->x, info->y);
    ChangeAnimation(0, 0, true, 0);
}
