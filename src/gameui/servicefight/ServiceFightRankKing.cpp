#include "gameui/servicefight/ServiceFightRankKing.h"

#include "protocol/pk_player.h"

ServiceFightRankKing* ServiceFightRankKing::instance()
{
    static ServiceFightRankKing object;
    if (!object.isInit())
        object.init();
    return &object;
}

void ServiceFightRankKing::init()
{
    // TODO: filled in with the cross-server arena: build the window.
    m_bInit = true;
}

void ServiceFightRankKing::OnGS2U_maxKingHistory(pk::GS2U_maxKingHistory*)
{
    // TODO: filled in with the cross-server arena.
}
