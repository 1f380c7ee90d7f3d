// The prize draw: the board of prizes the server names, the countdown to the
// next free draw, the player's and the world's recent prizes and the rules.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "UI/MessageBoxUI.h"
#include "UI/UIHandle.h"

class UI;

namespace pk {
struct GS2U_CheckLottery_Result;
struct GS2U_LotteryInfo;
struct GS2U_MyLotteryResult;
struct GS2U_WorldLotteryResult;
}  // namespace pk

// One prize cell of the board.
class MFPrizeDrawItem {
public:
    unsigned int m_itemId = 0;
    int m_value = 0;
    int m_highlight = 0;
    UI* m_cell = nullptr;
    UI* m_anim = nullptr;

    // Binds the cell "item<index + 1>" of the window and dresses it; false
    // when the item is unknown or there is no window.
    bool Init(unsigned int index, UI* window);
    static void PrizeDrawSelect(UI* cell, void* itemId);
};

// One line of a history. The entry in a history holds one reference on its
// label, released when the entry leaves the history.
class MFPrizeHistory {
public:
    long long m_playerId = 0;
    int m_itemId = 0;
    int m_amount = 0;
    int m_time = 0;
    std::string m_msg;
    std::string m_name;
    UI* m_label = nullptr;

    void GenerateMsg();
};

class MFPrizeDrawCenter {
public:
    static constexpr int kMaxHistory = 15;
    static constexpr int kFreeDrawSeconds = 28800;

    static MFPrizeDrawCenter* ShareInstance();
    ~MFPrizeDrawCenter();

    void Init();
    void UnInit();
    void Show(bool open, bool askFirst);
    void ShowHelper(bool open);
    void SwitchPage(int page);
    void UpdateUI();
    void UpdateList(int page);
    void UpdateDeque(std::deque<MFPrizeHistory>& history, const MFPrizeHistory& line);
    void UpdateTime(float dt);
    void CalculateTime();
    void CalculateLeftTime();
    void PlayAnimation(UI* cell);
    void Buy();
    bool isClickBtn() const;
    UI* GetMainUI() const { return m_mainUI; }
    UI* GetHelpUI() const { return m_helpUI; }

    void OnGS2U_LotteryInfo(pk::GS2U_LotteryInfo* msg);
    void OnGS2U_CheckLottery_Result(pk::GS2U_CheckLottery_Result* msg);
    void OnGS2U_MyLotteryResult(pk::GS2U_MyLotteryResult* msg);
    void OnGS2U_WorldLotteryResult(pk::GS2U_WorldLotteryResult* msg);

    static void PrizeDrawRule(UI*, void*);
    static void PrizeOnHelpBtnUP(UI*, void*);
    static void PrizeDrawBtnClose(UI*, void*);
    static void PrizeDrawBtnBuy(UI*, void*);
    static void PrizeDrawBtnMy(UI*, void*);
    static void PrizeDrawBtnWorld(UI*, void*);
    static void PrizeClickBtn(UI*, void*);
    static void onMsgBoxMailPoint(enMSG button, void*, void*);
    static void onMsgBoxPrice(enMSG button, void*, void*);

    // State for tests and the screens around.
    bool isInfoLoaded() const { return m_infoLoaded; }
    bool isShown() const { return m_shown; }
    const std::string& getLeftTimeText() const { return m_leftTimeText; }
    long long getLeftSeconds() const { return m_leftSeconds; }
    const std::deque<MFPrizeHistory>& getHistory(int page) const { return m_history[page == 1 ? 1 : 0]; }
    const std::vector<MFPrizeDrawItem>& getItems() const { return m_items; }
    const std::string& getRuleText() const { return m_ruleText; }

private:
    void clearHistories();
    void sendDraw();

    bool m_msgBoxOpen = false;
    UI* m_timeLabel = nullptr;
    UI* m_picture = nullptr;
    UIHandle m_mainUI = nullptr;
    UIHandle m_helpUI = nullptr;
    bool m_infoLoaded = false;
    bool m_shown = false;
    std::string m_ruleText;
    UI* m_lists[2] = {};
    std::vector<MFPrizeDrawItem> m_items;
    std::deque<MFPrizeHistory> m_history[2];
    int m_price = 0;
    int m_lastDrawTime = 0;
    long long m_leftSeconds = 0;
    std::string m_leftTimeText;
};

bool MFPrizeUIUpdateFunc(UI* window, float dt);
