// The welfare screens' messages: the prayer, the daily sign-in and the
// seven-day rewards, each answer to the screen that asked.
#include "gameui/welfare/CDailySignUI.h"
#include "gameui/welfare/CPrayUI.h"
#include "gameui/welfare/CSevenDaysUI.h"
#include "protocol/pk_player_welfare.h"

namespace pk {

void OnGS2U_StartPrayResult(GS2U_StartPrayResult* msg) { CPrayUI::instance()->onRecv_PrayResult(msg); }

void OnGS2U_GetSevenDaysRewardResp(GS2U_GetSevenDaysRewardResp* msg)
{
    CSevenDaysUI::instance()->onRecv_GetSevenDaysRewardResp(msg);
}

void OnGS2U_PlayerSignInResult(GS2U_PlayerSignInResult* msg)
{
    if (msg)
        CDailySignUI::instance()->onSignInResult(msg->result, msg->day);
    else
        CDailySignUI::instance()->onSignInResult(-1, 0);
}

void OnGS2U_PlayerSigninInfo(GS2U_PlayerSigninInfo* msg)
{
    if (msg)
        CDailySignUI::instance()->onSigninInfo(msg->open, msg->days);
}

void OnGS2U_SevenDaysInfo(GS2U_SevenDaysInfo* msg) { CSevenDaysUI::instance()->onRecv_SevenDaysInfo(msg); }
}  // namespace pk
