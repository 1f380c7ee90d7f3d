#include "gameui/playerinfo/PlayerPersonalInfoHeadSet.h"

#include "common/util/Singleton.h"

PlayerPersonalInfoHeadSet* PlayerPersonalInfoHeadSet::getInstance()
{
    return &Singleton<PlayerPersonalInfoHeadSet>::instance();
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
