// The gold bowl: its state as the server last told it (GoldSystem), its two
// requests, and its window ("GetMoneyUI.ui").
#pragma once

#include "UI/UIHandle.h"
#include "gameui/mall/ShopUI.h"

class UI;

class GoldSystem {
public:
    static GoldSystem* Instance();
    virtual ~GoldSystem() = default;

    void setGoldMaxCnt(int count) { m_maxCount = count; }
    void setGoldRealCnt(int count) { m_count = count; }
    void setGoldRealLevel(int level) { m_level = level; }
    void setGoldCurExp(int exp) { m_exp = exp; }
    void setGoldType(int type) { m_type = type; }
    int getGoldMaxCnt() const { return m_maxCount; }
    int getGoldRealCnt() const { return m_count; }
    int getGoldRealLevel() const { return m_level; }
    int getGoldCurExp() const { return m_exp; }
    int getGoldType() const { return m_type; }

    void startGiveGold();
    void questGiveGoldCheck();

private:
    int m_maxCount = 0;
    int m_count = 0;
    int m_level = 1;
    int m_exp = 0;
    int m_type = 0;
};

class GoldUI {
public:
    static GoldUI* Instance();
    virtual ~GoldUI() = default;

    void initGoldUI();
    // The open request: the window closes when shown, else the server is asked.
    void OnOpenGoldUI();
    void showGoldUI();
    void hideGoldUI();
    void refreshGoldUI();
    // A use of the bowl, unless one is waiting for its answer.
    void OnGiveGold();
    // Forgets the window and a waiting use (the world is left).
    void unInit();
    void setGoldCostText(const std::string& text);
    void setGoldLevelText(const std::string& text);
    void setGoldRemainCntText(const std::string& text);
    void setGoldGiveMoneyText(const std::string& text);
    void openGoldButton() {}
    void setGoldScrollAndInfo() {}

    UI* getGoldMainWindow() const { return m_window; }
    UI* getEffectWindow() const { return m_effect; }
    // The use request waits for its answer (cleared by it, by its time-out and on leaving the world).
    void setOpenFlags(bool pending)
    {
        if (pending)
            m_pending.start();
        else
            m_pending.clear();
    }
    bool getOpenFlags() const { return m_pending.isSet(); }

private:
    UI* m_level = nullptr;
    UIHandle m_window = nullptr;
    UI* m_cost = nullptr;
    UI* m_remain = nullptr;
    UI* m_money = nullptr;
    UI* m_bar = nullptr;
    UI* m_figures = nullptr;
    UI* m_effect = nullptr;
    PendingRequest m_pending;
};

void OnBtnCloseGold(UI* ui, void* data);
void OnGiveGold(UI* ui, void* data);
