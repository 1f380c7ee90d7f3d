// The Pelmo friend window's answers and the account deletion answer.
#include "PelmoFriend/CFriendMainPeLmoUI.h"
#include "PelmoFriend/CPeLmoSDK.h"
#include "PelmoFriend/CPeLmoUserAgreementUI.h"
#include "UI/CWaitingUI.h"
#include "protocol/pk_player_pelmo.h"

namespace pk {

void OnGS2U_PelmoFriendGiveGiftRet(GS2U_PelmoFriendGiveGiftRet* msg)
{
    CFriendMainPeLmoUI::instance()->onRecvPelmoFriendGiveGiftRet(*msg);
}

void OnGS2U_PelmoFriendFlyToRet(GS2U_PelmoFriendFlyToRet* msg)
{
    CFriendMainPeLmoUI::instance()->onRecvPelmoFriendFlyToRet(*msg);
}

void OnGS2U_PelmoFriendInviteGameRet(GS2U_PelmoFriendInviteGameRet* msg)
{
    CFriendMainPeLmoUI::instance()->onRecvPelmoFriendInviteGameRet(*msg);
}

void OnGS2U_MyPelmoFriendInvitedInfo(GS2U_MyPelmoFriendInvitedInfo* msg)
{
    CFriendMainPeLmoUI::instance()->onRecvPelmoFriendInvitedInfoRet(*msg);
}

void OnGS2U_PelmoRspGamesRolesInfo(GS2U_PelmoRspGamesRolesInfo* msg)
{
    CFriendMainPeLmoUI::instance()->onRecvPelmoRspGamesRolesInfo(*msg);
}

void OnGS2U_PelmoSetting(GS2U_PelmoSetting* msg) { CFriendMainPeLmoUI::instance()->onRecvPelmoSetting(*msg); }

void OnGS2U_tSendGiftList(GS2U_tSendGiftList* msg) { CFriendMainPeLmoUI::instance()->onRecvSendedGiftList(*msg); }

// 0: the account is gone, log out of the platform (the login state follows
// its answer). Anything else: the deletion failed; the waiting indicator
// closes at once instead of after its time-out.
void OnGS2U_ClearUser(GS2U_ClearUser* msg)
{
    if (msg->result != 0) {
        CWaitingUI::instance()->Close();
        return;
    }
    CWaitingUI::instance()->Open();
    CPeLmoUserAgreementUI::resetAgreementConfig();
    CPeLmoSDK::instance()->logout();
}

}  // namespace pk
