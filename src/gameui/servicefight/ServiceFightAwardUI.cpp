#include "gameui/servicefight/ServiceFightAwardUI.h"

#include "common/util/Singleton.h"

ServiceFightAwardUI* ServiceFightAwardUI::instance() { return initOnce(Singleton<ServiceFightAwardUI>::instance()); }

void ServiceFightAwardUI::init()
{
    // TODO: filled in with the cross-server arena: build the window.
    m_bInit = true;
}

void ServiceFightAwardUI::exitJJC()
{
    // TODO: filled in with the cross-server arena.
}

void ServiceFightAwardUI::OnGS2U_acrossSettleAccounts(pk::GS2U_acrossSettleAccounts*)
{
    // TODO: filled in with the cross-server arena.
}

void ServiceFightAwardUI::OnGS2U_acrossMapLookInfo(pk::GS2U_acrossMapLookInfo*)
{
    // TODO: filled in with the cross-server arena.
}

void ServiceFightAwardUI::OnGS2U_acrossChallengePlayerDead(pk::GS2U_acrossChallengePlayerDead*)
{
    // TODO: filled in with the cross-server arena.
}

std::string ServiceFightAwardUI::getServiceNameByPlayer(const std::string&) const
{
    // TODO: filled in with the cross-server arena: search the two participant lists.
    return std::string();
}
