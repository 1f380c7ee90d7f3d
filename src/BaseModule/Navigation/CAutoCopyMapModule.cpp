#include "BaseModule/Navigation/CAutoCopyMapModule.h"

CAutoCopyMapModule::CAutoCopyMapModule() = default;
CAutoCopyMapModule::~CAutoCopyMapModule() = default;

void CAutoCopyMapModule::setAutoCopyMap(bool on)
{
    // TODO: filled in with the automatic dungeon loop: the HUD buttons and the navigation.
    autoCopyMapOn = on;
}

void CAutoCopyMapModule::ChangeState(eAutoCopyMapState state)
{
    // TODO: filled in with the automatic dungeon loop: each step's entry.
    if (autoCopyMapOn && hero)
        autoState = state;
}

void CAutoCopyMapModule::update(float)
{
    // TODO: filled in with the automatic dungeon loop.
}

void CAutoCopyMapModule::AutoEnterCopyMap(long long, int)
{
    // TODO: filled in with the automatic dungeon loop: the entry request.
}

void CAutoCopyMapModule::startHunting()
{
    // TODO: filled in with the automatic dungeon loop.
}

void CAutoCopyMapModule::setNPCID(long long actorID, int configID)
{
    npcActorID = actorID;
    npcDataID = configID;
}

void CAutoCopyMapModule::UnInit()
{
    autoCopyMapOn = false;
    autoState = eAutoCopyMapState_Idle;
    npcActorID = 0;
    npcDataID = 0;
    copyMapID = 0;
    hero = nullptr;
}
