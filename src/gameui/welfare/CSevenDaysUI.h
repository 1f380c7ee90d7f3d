// The seven-day rewards window ("SevenDays.ui"): one row per day of the
// seven-day reward table ("SevenDaysList.ui") with its label, up to five
// reward items and a claim button that follows the day's state as the server
// reports it.
#pragma once

#include <cstdint>
#include <vector>

#include "UI/UIHandle.h"
#include "gameui/welfare/CSevenDaysCfg.h"

class UI;
class UIScrollView;

namespace pk {
struct GS2U_SevenDaysInfo;
struct GS2U_GetSevenDaysRewardResp;
}  // namespace pk

// A day and its state: -1 not reported, 0 ahead, 1 claimable, 2 claimed, 3 closed.
struct SRewardState {
    std::int8_t day = 0;
    std::int8_t state = -1;
};

class CSignRewardItemUI {
public:
    CSignRewardItemUI(UI* list, SSevenDaysReward* reward);
    virtual ~CSignRewardItemUI() = default;

    void initUI(UI* list);
    void setData(SSevenDaysReward* reward);
    void setState(SRewardState* state);
    void updateUI();
    void onSelect(UI* root);
    void update(float) {}

    SSevenDaysReward* m_reward = nullptr;
    SRewardState* m_state = nullptr;
    UIHandle m_root = nullptr;
};

class CSevenDaysUI {
public:
    static constexpr int kDays = 7;

    static CSevenDaysUI* instance();

    void open();
    void close();
    void requestState();
    void updateUI();
    void onSelect(UI* root);
    SRewardState* getState(int day);
    int getRecvDays() const { return m_dayCount; }
    int getMaxDay() const { return kDays; }
    void update(float dt);
    void uninit();
    void onRecv_SevenDaysInfo(pk::GS2U_SevenDaysInfo* info);
    void onRecv_GetSevenDaysRewardResp(pk::GS2U_GetSevenDaysRewardResp* resp);

    static void s_onBtn_CloseButton1_Click(UI* ui, void* data);
    void onBtn_CloseButton1_Click();

    UI* getWindow() const { return m_window; }
    const std::vector<CSignRewardItemUI*>& rows() const { return m_rows; }

    CSevenDaysUI();

private:
    void init();

    UIHandle m_window = nullptr;
    UI* m_closeButton = nullptr;
    UIScrollView* m_list = nullptr;
    SRewardState m_states[kDays];
    int m_dayCount = 8;
    std::vector<CSignRewardItemUI*> m_rows;
    float m_timer = 0.f;
    bool m_holdsPicture = false;
};

void onBtnSevenDaysGet(UI* ui, void* data);
void onBtnSevenDaysSelect(UI* ui, void* data);
void onBtnSevenDaysGift(UI* ui, void* data);
