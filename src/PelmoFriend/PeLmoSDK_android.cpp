#include "PelmoFriend/PeLmoSDK_android.h"

void PeLmoSDK_android::setFriendJson(const std::string&, const std::string&)
{
    // TODO: filled in with the Pelmo social features: fill the friend lists.
}

void PeLmoSDK_android::setLeaderboardJson(const std::string&)
{
    // TODO: filled in with the Pelmo social features: fill the fight ranks.
}

void PeLmoSDK_android::setOnLoginSuccess(const std::string&)
{
    // TODO: filled in with the Pelmo social features: set the account name again.
}

void PeLmoSDK_android::onInvitedResp(const std::string&, int)
{
    // TODO: filled in with the Pelmo social features: the invitation's result.
}

void PeLmoSDK_android::onSendMsgResp(const std::string&, int, int)
{
    // TODO: filled in with the Pelmo social features: the message's result.
}

void PeLmoSDK_android::onLogoutResp()
{
    // TODO: filled in with the Pelmo social features: the logout finished.
}

void on_level_changed(int)
{
    // TODO: filled in with the Pelmo social features: the level stories.
}
