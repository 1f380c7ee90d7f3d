#include "gameui/servicefight/ServiceFightRankKing.h"

#include "common/util/Singleton.h"

ServiceFightRankKing* ServiceFightRankKing::instance() { return &Singleton<ServiceFightRankKing>::instance(); }

void ServiceFightRankKing::show(bool)
{
    // TODO: filled in with the cross-server screens: the cross-server king ranking opens or closes.
}

void ServiceFightRankKing::OnGS2U_maxKingHistory(pk::GS2U_maxKingHistory*)
{
    // TODO: filled in with the cross-server arena: the champion history stored and shown.
}
