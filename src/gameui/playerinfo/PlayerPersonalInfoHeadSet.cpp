#include "gameui/playerinfo/PlayerPersonalInfoHeadSet.h"

PlayerPersonalInfoHeadSet* PlayerPersonalInfoHeadSet::getInstance()
{
    static PlayerPersonalInfoHeadSet object;
    return &object;
}

void PlayerPersonalInfoHeadSet::destory()
{
    // TODO: filled in with the character screens.
}

void PlayerPersonalInfoHeadSet::show(bool)
{
    // TODO: filled in with the character screens.
}

void PlayerPersonalInfoHeadSet::showOrHideUnSaveTip(bool)
{
    // TODO: filled in with the character screens.
}

void PlayerPersonalInfoHeadSet::onGS2U_PersonalPicInfo(pk::GS2U_SendSpecialDataPic*)
{
    // TODO: filled in with the character screens.
}

void PlayerPersonalInfoHeadSet::setCustomPic(const std::string& path)
{
    m_customPic = path;
    // TODO: filled in with the character information screens: show the picture.
}
