#include "gameui/main/CGameMainUI.h"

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
