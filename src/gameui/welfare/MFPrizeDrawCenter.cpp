#include "gameui/welfare/MFPrizeDrawCenter.h"

#include "common/util/Singleton.h"

MFPrizeDrawCenter* MFPrizeDrawCenter::ShareInstance() { return &Singleton<MFPrizeDrawCenter>::instance(); }

void MFPrizeDrawCenter::UnInit()
{
    // TODO: filled in with the welfare screens.
}

void MFPrizeDrawCenter::OnGS2U_LotteryInfo(pk::GS2U_LotteryInfo*)
{
    // TODO: filled in with the welfare screens.
}

void MFPrizeDrawCenter::OnGS2U_MyLotteryResult(pk::GS2U_MyLotteryResult*)
{
    // TODO: filled in with the welfare screens.
}

void MFPrizeDrawCenter::OnGS2U_WorldLotteryResult(pk::GS2U_WorldLotteryResult*)
{
    // TODO: filled in with the welfare screens.
}

void MFPrizeDrawCenter::OnGS2U_CheckLottery_Result(pk::GS2U_CheckLottery_Result*)
{
    // TODO: filled in with the welfare screens.
}
