#include "gameui/welfare/OnlineLotteryUI.h"

OnlineLotteryUI* OnlineLotteryUI::shareInstance()
{
    static OnlineLotteryUI object;
    return &object;
}

void OnlineLotteryUI::unInit()
{
    // TODO: filled in with the welfare screens.
}

void OnlineLotteryUI::reseveEnrollGambleResult(pk::GS2U_EnrollGambleResult*)
{
    // TODO: filled in with the welfare screens.
}

void OnlineLotteryUI::reseveGambleInfo(pk::GS2U_GambleInfoResult*)
{
    // TODO: filled in with the welfare screens.
}
