#include "gameui/top/CGaoShouTopUi.h"

#include "common/util/Singleton.h"

CGaoShouTopUi* CGaoShouTopUi::instance() { return initOnce(Singleton<CGaoShouTopUi>::instance()); }

void CGaoShouTopUi::init()
{
    // TODO: filled in with the rank-list screens: build the window.
    m_bInit = true;
}

void CGaoShouTopUi::uninit()
{
    // TODO: filled in with the rank-list screens.
}

void CGaoShouTopUi::OnGS2U_LoadTopGAOSHOUPlayer(pk::GS2U_MasterTop*)
{
    // TODO: filled in with the rank-list screens.
}

void CGaoShouTopUi::asktheRankList()
{
    // TODO: filled in with that screen: the masters rank list request.
}
