#include "BaseModule/Navigation/CAutoCopyMapModule.h"

CAutoCopyMapModule::CAutoCopyMapModule() = default;
CAutoCopyMapModule::~CAutoCopyMapModule() = default;

void CAutoCopyMapModule::update(float)
{
    // TODO: filled in with the auto-play: enter the dungeon and fight through it.
}

void CAutoCopyMapModule::setAutoCopyMap(bool on)
{
    // TODO: filled in with the auto-play: start or stop the run.
    m_bAutoCopyMap = on;
}

void CAutoCopyMapModule::setNPCID(long long actorId, int tableId)
{
    m_npcActorId = actorId;
    m_npcTableId = tableId;
}

void CAutoCopyMapModule::UnInit()
{
    // TODO: filled in with the auto-play: drop the run's tasks.
    m_bAutoCopyMap = false;
}
