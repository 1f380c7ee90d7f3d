#include "gameui/servicefight/ServiceFightRegisterUI.h"

#include "common/util/Singleton.h"
#include "protocol/pk_player.h"

ServiceFightRegisterUI* ServiceFightRegisterUI::instance()
{
    return initOnce(Singleton<ServiceFightRegisterUI>::instance());
}

void ServiceFightRegisterUI::init()
{
    // TODO: filled in with the cross-server arena: build the window.
    m_bInit = true;
}

void ServiceFightRegisterUI::OnGS2U_playerAcrossChallengeData(pk::GS2U_playerAcrossChallengeData*)
{
    // TODO: filled in with the cross-server arena.
}

void ServiceFightRegisterUI::OnGS2U_applyAcrossChallengeResult(pk::GS2U_applyAcrossChallengeResult*)
{
    // TODO: filled in with the cross-server arena.
}

void ServiceFightRegisterUI::OnGS2U_canEnterAcrossChallenge(pk::GS2U_canEnterAcrossChallenge*)
{
    // TODO: filled in with the cross-server arena.
}

void ServiceFightRegisterUI::OnGS2U_applyEnterAcrossMapResult(pk::GS2U_applyEnterAcrossMapResult*)
{
    // TODO: filled in with the cross-server arena.
}

void ServiceFightRegisterUI::OnGS2U_remainTime(pk::GS2U_remainTime*)
{
    // TODO: filled in with the cross-server arena.
}

void ServiceFightRegisterUI::updatePlayerInfoSFScore(UI*)
{
    // TODO: filled in with the cross-server arena: the hero's arena score.
}
