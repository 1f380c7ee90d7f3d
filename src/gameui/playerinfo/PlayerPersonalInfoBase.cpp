#include "gameui/playerinfo/PlayerPersonalInfoBase.h"

#include "common/util/Singleton.h"

PlayerPersonalInfoBase* PlayerPersonalInfoBase::getInstance() { return &Singleton<PlayerPersonalInfoBase>::instance(); }

void PlayerPersonalInfoBase::destory()
{
    // TODO: filled in with the character screens.
}

void PlayerPersonalInfoBase::show(bool)
{
    // TODO: filled in with the character screens.
}

void PlayerPersonalInfoBase::onGS2U_PersonalBaseInfo(pk::GS2U_SendSpecialData*)
{
    // TODO: filled in with the character screens.
}

void PlayerPersonalInfoBase::onGS2U_PersonalPicInfo(pk::GS2U_SendSpecialDataPic*)
{
    // TODO: filled in with the character screens.
}

std::string PlayerPersonalInfoBase::initPicDir(int)
{
    // TODO: filled in with the character screens: the custom picture folder on the SD card.
    return std::string();
}

std::string FileToMD5(const std::string&)
{
    // TODO: filled in with the character screens: the digest of the picture store.
    return std::string();
}
