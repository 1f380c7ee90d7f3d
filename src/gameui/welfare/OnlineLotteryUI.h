// The number lottery: one number enrolled for the daily draw at noon,
// server time, with the draw's figures and a countdown.
#pragma once

#include <ctime>
#include <string>

#include "UI/UIHandle.h"

class UI;

namespace pk {
struct GS2U_EnrollGambleResult;
struct GS2U_GambleInfoResult;
}  // namespace pk

enum LotteryUITpye {
    eLotteryUI_Main = 1,
    eLotteryUI_Rule = 2,
    eLotteryUI_Confirm = 3,
    eLotteryUI_NumInput = 4,
};

class OnlineLotteryUI {
public:
    static constexpr int kFixedAmount = 50000;
    static constexpr int kDrawHour = 12;
    static constexpr int kLargestNumber = 9999;

    // The one OnlineLotteryUI, initialised whenever it is not.
    static OnlineLotteryUI* shareInstance();

    bool init();
    void unInit();
    void requestData();
    void show(int kind);
    void hide(int kind);
    void setMinMun(const char* text);
    int getLotterNum() const { return m_chosen; }
    void chooseNum(int number);
    void updateUI(bool enrolled);
    void updateTime();
    void calculateTime();
    void calculateLeftTime();
    void update(float dt);

    void reseveGambleInfo(pk::GS2U_GambleInfoResult* msg);
    void reseveEnrollGambleResult(pk::GS2U_EnrollGambleResult* msg);

    bool isInit() const { return m_init; }
    bool isActive() const { return m_active; }
    bool isEnrolled() const { return m_enrolled; }
    int getLeftSeconds() const { return m_leftSeconds; }
    const std::string& getTimeText() const { return m_texts[2]; }
    const std::string& getOwnNumberText() const { return m_ownNumber; }
    UI* getMainUI() const { return m_mainUI; }
    UI* getConfirmUI() const { return m_confirmUI; }
    // Forgets the accumulated frame time (tests).
    static void resetAccumulator();

private:
    void setHubAnimation(bool on);

    UIHandle m_mainUI = nullptr;
    UI* m_elements[6] = {};  // NumGridBase3, NumGridBase4, Time, Button11, NumGridBase2, NumGridBase1
    UIHandle m_ruleUI = nullptr;
    UIHandle m_confirmUI = nullptr;
    bool m_init = false;
    bool m_active = false;
    bool m_enrolled = false;
    std::string m_ownNumber;
    std::string m_texts[4];  // NumGridBase4, NumGridBase3, the countdown, NumGridBase1
    int m_fixedAmount = 0;
    int m_drawHour = kDrawHour;
    int m_chosen = 0;
    tm m_serverTime{};
    int m_leftSeconds = 0;
};

bool OnlineLotteryUpdate(UI* window, float dt);
void inputLotteryNum(UI* window, int number);
void onBtnClick_Yes(UI*, void*);
void onBtnClick_Reselet(UI*, void*);
void onBtnClick_Close(UI*, void*);
void onBtnClick_ShowRule(UI*, void*);
void onBtnClick_ChoiceNum(UI*, void*);
void onBtnClickInfo_Close(UI*, void*);
