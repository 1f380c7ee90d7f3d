// The prize draw window.
#pragma once

namespace pk {
struct GS2U_CheckLottery_Result;
struct GS2U_LotteryInfo;
struct GS2U_MyLotteryResult;
struct GS2U_WorldLotteryResult;
}  // namespace pk

class MFPrizeDrawCenter {
public:
    // The one MFPrizeDrawCenter, created on first use.
    static MFPrizeDrawCenter* ShareInstance();

    // Drops the window.
    void UnInit();
    // The draw's state.
    void OnGS2U_LotteryInfo(pk::GS2U_LotteryInfo*);
    // The hero's draw result.
    void OnGS2U_MyLotteryResult(pk::GS2U_MyLotteryResult*);
    // The world's draw results.
    void OnGS2U_WorldLotteryResult(pk::GS2U_WorldLotteryResult*);
    // The answer to a draw check.
    void OnGS2U_CheckLottery_Result(pk::GS2U_CheckLottery_Result*);
};
