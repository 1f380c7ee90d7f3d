#include "gameui/welfare/OnlineLotteryUI.h"

#include "common/util/Singleton.h"

OnlineLotteryUI* OnlineLotteryUI::shareInstance() { return &Singleton<OnlineLotteryUI>::instance(); }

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

void OnlineLotteryUI::show(bool)
{
    // TODO: filled in with the number lottery.
}
