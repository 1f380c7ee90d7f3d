#include "gameui/battle/CBattleUI.h"

#include "UI/CWaitingUI.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "common/util/Singleton.h"
#include "protocol/pk_player.h"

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

void CBattleUI::OnBattleBtnCheck()
{
    switch (m_state) {
    case 0:
    case 4:
        if (UI* panel = UIManager::Instance()->findUI("Main_Map.ui"))
            if (UI* button = panel->findUI("Battle1"))
                button->setVisible(false);
        break;
    case 1: {
        CWaitingUI::instance()->Open();
        pk::U2GS_requestEnrollInfo request{};
        request.Send();
        break;
    }
    case 2:
        // TODO: filled in with the battlefield screens: the enter question on the battlefield map's name.
        break;
    case 3: {
        CWaitingUI::instance()->Open();
        pk::U2GS_RequestBattleResultList request{};
        request.Send();
        break;
    }
    default: break;
    }
}
