#include "gameui/convoy/ConvoyActor.h"

#include "common/app/GameScene.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CPlayer.h"

ConvoyActor* ConvoyActor::node()
{
    auto* carriage = new ConvoyActor();
    carriage->setActorType(ACTORTYPE_CONVOY);
    carriage->init();
    carriage->setSpeed(200);
    carriage->autorelease();
    return carriage;
}

void ConvoyActor::CreateConvoy(int quality, CPlayer* master, long long carriageId, const eng::Point& position)
{
    // TODO: filled in with the escort feature: the escort table, row 290's model and the carriage's name.
    if (!master)
        return;
    m_quality = quality;
    m_masterID = master->getActorID();
    setActorID(carriageId);
    setDataID(290);
    setperlife(0.f);
    GetStateMachine()->setStateForce(eCharactorState_Idle, getDir());
    if (ActorManager* actors = GameScene::GetActorManager())
        actors->AddActor(this);
    SetNewPos(position);
}
