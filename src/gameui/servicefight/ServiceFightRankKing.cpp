#include "gameui/servicefight/ServiceFightRankKing.h"

ServiceFightRankKing* ServiceFightRankKing::instance()
{
    static ServiceFightRankKing object;
    return &object;
}

void ServiceFightRankKing::show(bool)
{
    // TODO: filled in with the cross-server screens: the cross-server king ranking opens or closes.
}
