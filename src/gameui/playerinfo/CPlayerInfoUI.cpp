#include "gameui/playerinfo/CPlayerInfoUI.h"

#include "common/util/Singleton.h"

CPlayerInfoUI* CPlayerInfoUI::instance() { return &Singleton<CPlayerInfoUI>::instance(); }

void CPlayerInfoUI::update(float)
{
    // TODO: filled in with the character screens.
}

void CPlayerInfoUI::unInit()
{
    // TODO: filled in with the character screens.
}

void CPlayerInfoUI::showChangeNameBtn(bool)
{
    // TODO: filled in with the character screens.
}

bool CPlayerInfoUI::isWingUIShow()
{
    // TODO: filled in with the character screens.
    return false;
}

void CPlayerInfoUI::updateWingUI()
{
    // TODO: filled in with the character screens.
}

void CPlayerInfoUI::showWingStarAni(int)
{
    // TODO: filled in with the character screens.
}

void CPlayerInfoUI::onRequestBaseInfo(pk::GS2U_SendSpecialData*)
{
    // TODO: filled in with the character screens.
}

void CPlayerInfoUI::onPicDataReturn(pk::GS2U_SendSpecialDataPic*)
{
    // TODO: filled in with the character screens.
}

void CPlayerInfoUI::load(int)
{
    // TODO: filled in with the hero information window: open it on the tab.
}

void CPlayerInfoUI::showWingUI(bool)
{
    // TODO: filled in with the hero information window: its wing panel.
}

void OnPlayerChangeNameBtnUP(UI*, void*)
{
    // TODO: filled in with the hero information window: the rename dialog with its cost.
}

std::string CPlayerInfoUI::getSpouseName() const
{
    // TODO: filled in with that screen: the spouse record's name.
    return {};
}

void CPlayerInfoUI::showEquipTree(int)
{
    // TODO: filled in with the equipment tree.
}

void CPlayerInfoUI::onRecvFriendInfo(long long)
{
    // TODO: filled in with the character screens: the spouse's online mark.
}
