#include "gameui/servicefight/ServiceFightRank.h"

#include "protocol/pk_player.h"

ServiceFightRank* ServiceFightRank::instance()
{
    static ServiceFightRank object;
    if (!object.isInit())
        object.init();
    return &object;
}

void ServiceFightRank::init()
{
    // TODO: filled in with the cross-server arena: build the window.
    m_bInit = true;
}

void ServiceFightRank::OnGS2U_AcrossChallengeTop(pk::GS2U_AcrossChallengeTop*)
{
    // TODO: filled in with the cross-server arena.
}
