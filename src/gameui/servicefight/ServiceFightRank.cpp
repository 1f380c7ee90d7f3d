#include "gameui/servicefight/ServiceFightRank.h"

<<<<<<< HEAD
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
=======
ServiceFightRank* ServiceFightRank::instance()
{
    static ServiceFightRank object;
    return &object;
}

void ServiceFightRank::show(bool)
{
    // TODO: filled in with the cross-server screens: the cross-server ranking opens or closes.
>>>>>>> main
}
