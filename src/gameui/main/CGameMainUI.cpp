#include "gameui/main/CGameMainUI.h"

#include "UI/CProgressBar.h"

CGameMainUI* CGameMainUI::instance()
{
    static CGameMainUI object;
    return &object;
}

void CGameMainUI::Load()
{
    // TODO: filled in with the main screen.
}

void CGameMainUI::update(float)
{
    // TODO: filled in with the main screen.
}

void CGameMainUI::UnLoad()
{
    // TODO: filled in with the main screen.
}

void CGameMainUI::setMainUIExp()
{
    // TODO: filled in with the main screen.
}

void CGameMainUI::showMonsterHp(int, int, int)
{
    // TODO: filled in with the main screen.
}

void CGameMainUI::upateLevelGiftBtnAnimation()
{
    // TODO: filled in with the main screen.
}

void CGameMainUI::activatingMenuByPlayerLevel()
{
    // TODO: filled in with the main screen.
}

void CGameMainUI::updateRechargeGift()
{
    // TODO: filled in with the main screen.
}

void CGameMainUI::updateVIPIcon()
{
    // TODO: filled in with the main screen.
}

void CGameMainUI::onSetMapLineID(int)
{
    // TODO: filled in with the main screen.
}

void CGameMainUI::UpdateTaskShortCut()
{
    // TODO: filled in with the main screen's quest shortcut.
}

void CGameMainUI::showWelcomeUI()
{
    // TODO: filled in with the main screen's welcome window.
}

void CGameMainUI::activatingMenuByQuestID(int)
{
    // TODO: filled in with the main screen's menu unlocking.
}

void CGameMainUI::hideHangUping()
{
    // TODO: filled in with the main screen: show "BtnHangUp", hide "HangUping1".
    m_hangUping = false;
}

void CGameMainUI::showHangUping()
{
    // TODO: filled in with the main screen: hide "BtnHangUp", show "HangUping1".
    m_hangUping = true;
}

void CGameMainUI::hideGatherProgress()
{
    // TODO: filled in with the main screen: the gathering progress bar of "Main_Exp.ui".
}

void CGameMainUI::OnHeroMapChange()
{
    // TODO: filled in with the main screen: the element "MapNameText" of "Main_Map.ui".
}

void CGameMainUI::ShowLeaveCopyUI(bool show)
{
    // TODO: filled in with the main screen: the leave-dungeon button.
    m_leaveCopyShown = show;
}

void CGameMainUI::ShowMainZXTButton(bool show)
{
    // TODO: filled in with the main screen: the tower button.
    m_zxtShown = show;
}

void CGameMainUI::ShowAutoCopyMapBtn(bool show, int on)
{
    // TODO: filled in with the main screen: the start and stop buttons of the automatic dungeon.
    m_autoCopyShown = show;
    m_autoCopyOn = on != 0;
}

void CGameMainUI::updateShortBtnPosEx(bool)
{
    // TODO: filled in with the main screen: the twelve short buttons, 55 units apart.
}

void OnMainAutoCopyMapBtnUP(UI*, void*)
{
    // TODO: filled in with the main screen: switch the automatic dungeon module on for this dungeon.
}

void CGameMainUI::crate_deathUI(const char*)
{
    // TODO: filled in with the main HUD: the revive window "MessageRevive.ui" and the chat line.
    ++m_deathUIOpened;
}

void CGameMainUI::setPKKill(bool, int)
{
    // TODO: filled in with the main HUD: the text of "Pet_StateButton1".
}

CProgressBar* CGameMainUI::getProgressBar()
{
    // TODO: filled in with the main screen: the bar that the bottom bar builds.
    if (!m_progressBar) {
        m_progressBar = new CProgressBar("ProgressBar");
        m_progressBar->setVisible(false);
    }
    return m_progressBar;
}
