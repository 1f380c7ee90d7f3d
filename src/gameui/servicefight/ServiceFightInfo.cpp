#include "gameui/servicefight/ServiceFightInfo.h"

#include "protocol/pk_player.h"

ServiceFightInfo* ServiceFightInfo::instance()
{
    static ServiceFightInfo object;
    if (!object.isInit())
        object.init();
    return &object;
}

void ServiceFightInfo::init()
{
    // TODO: filled in with the cross-server arena: build the window.
    m_bInit = true;
}

void ServiceFightInfo::OnGS2U_sculptureTopFive(pk::GS2U_sculptureTopFive*)
{
    // TODO: filled in with the cross-server arena.
}
