#include "gameui/battle/CBattleUI.h"

#include "common/util/Singleton.h"

CBattleUI* CBattleUI::instance() { return initOnce(Singleton<CBattleUI>::instance()); }

void CBattleUI::init()
{
    // TODO: filled in with the battlefield screens: build the window.
    m_bInit = true;
}

void CBattleUI::unInit()
{
    // TODO: filled in with the battlefield screens.
}

void CBattleUI::OnBattleResultList(pk::BattleResultList*)
{
    // TODO: filled in with the battlefield screens.
}

void CBattleUI::OnGS2U_BattleEnrollResult(pk::GS2U_BattleEnrollResult*)
{
    // TODO: filled in with the battlefield screens.
}

void CBattleUI::OnGS2U_sendEnrollInfo(pk::GS2U_sendEnrollInfo*)
{
    // TODO: filled in with the battlefield screens.
}

void CBattleUI::OnGS2U_NowCanEnterBattle(pk::GS2U_NowCanEnterBattle*)
{
    // TODO: filled in with the battlefield screens.
}

void CBattleUI::OnGS2U_EnterBattleResult(pk::GS2U_EnterBattleResult*)
{
    // TODO: filled in with the battlefield screens.
}

void CBattleUI::OnGS2U_BattleScore(pk::GS2U_BattleScore*)
{
    // TODO: filled in with the battlefield screens.
}

void CBattleUI::OnGS2U_BattleEnd(pk::GS2U_BattleEnd*)
{
    // TODO: filled in with the battlefield screens.
}

void CBattleUI::OnGS2U_LeftOpenTime(pk::GS2U_LeftOpenTime*)
{
    // TODO: filled in with the battlefield screens.
}

void CBattleUI::ChangeState(int state)
{
    // TODO: filled in with the battlefield screens: buttons, score and result panels, the enrol window.
    if (state >= 0 && state <= 4)
        m_state = state;
}
