#include "gameui/playerinfo/PlayerPersonalInfoCheck.h"

#include "common/util/Singleton.h"

PlayerPersonalInfoCheck* PlayerPersonalInfoCheck::getInstance()
{
    return &Singleton<PlayerPersonalInfoCheck>::instance();
}

void PlayerPersonalInfoCheck::destory()
{
    // TODO: filled in with the character screens.
}

void PlayerPersonalInfoCheck::onGS2U_PersonalBaseInfo(pk::GS2U_SendSpecialData*)
{
    // TODO: filled in with the character screens.
}

void PlayerPersonalInfoCheck::onGS2U_PersonalPicInfo(pk::GS2U_SendSpecialDataPic*)
{
    // TODO: filled in with the character screens.
}
