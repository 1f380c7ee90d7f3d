// The number lottery window.
#pragma once

namespace pk {
struct GS2U_EnrollGambleResult;
struct GS2U_GambleInfoResult;
}  // namespace pk

class OnlineLotteryUI {
public:
    // The one OnlineLotteryUI, created on first use.
    static OnlineLotteryUI* shareInstance();
    // Opens or closes the window.
    void show(bool open);

    // Drops the window.
    void unInit();
    // The answer to an entry.
    void reseveEnrollGambleResult(pk::GS2U_EnrollGambleResult*);
    // The lottery's state.
    void reseveGambleInfo(pk::GS2U_GambleInfoResult*);
};
