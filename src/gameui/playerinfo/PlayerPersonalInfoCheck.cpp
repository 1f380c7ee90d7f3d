#include "gameui/playerinfo/PlayerPersonalInfoCheck.h"

PlayerPersonalInfoCheck* PlayerPersonalInfoCheck::getInstance()
{
    static PlayerPersonalInfoCheck object;
    return &object;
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
