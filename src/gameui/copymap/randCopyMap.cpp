/*
 * Checks map ids against a fixed list and sends the entry request without waiting for an answer.
 */
#include "gameui/copymap/randCopyMap.h"

#include "common/util/Singleton.h"
#include "protocol/pk_player_dungeons.h"

randCopyMap* randCopyMap::instance() { return &Singleton<randCopyMap>::instance(); }

void randCopyMap::requestEnterRandCopyMap(long long npcActorId)
{
    pk::U2GS_EnterRandCopyMap request{};
    request.npcActorId = npcActorId;
    request.Send();
}

bool randCopyMap::isRandCopyMap(int mapDataId) const
{
    // The spare slots of m_maps hold 0, so 0 would otherwise be found.
    if (mapDataId == 0)
        return false;
    for (int id : m_maps)
        if (id == mapDataId)
            return true;
    return false;
}
