#include "gameui/servicefight/ServiceFightRankKing.h"

<<<<<<< HEAD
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
=======
ServiceFightRankKing* ServiceFightRankKing::instance()
{
    static ServiceFightRankKing object;
    return &object;
}

void ServiceFightRankKing::show(bool)
{
    // TODO: filled in with the cross-server screens: the cross-server king ranking opens or closes.
>>>>>>> main
}
