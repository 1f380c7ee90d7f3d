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
