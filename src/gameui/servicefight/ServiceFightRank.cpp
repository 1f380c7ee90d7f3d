#include "gameui/servicefight/ServiceFightRank.h"

#include "common/util/Singleton.h"

ServiceFightRank* ServiceFightRank::instance() { return &Singleton<ServiceFightRank>::instance(); }

void ServiceFightRank::show(bool)
{
    // TODO: filled in with the cross-server screens: the cross-server ranking opens or closes.
}

void ServiceFightRank::OnGS2U_AcrossChallengeTop(pk::GS2U_AcrossChallengeTop*)
{
    // TODO: filled in with the cross-server arena: the rank list stored and shown.
}
