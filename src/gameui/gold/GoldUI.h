// The gold feature: its state and its screen.
#pragma once

class UI;

class GoldSystem {
public:
    static GoldSystem* Instance();
    void setGoldType(int type) { m_type = type; }
    void setGoldRealLevel(int level) { m_level = level; }
    void setGoldRealCnt(int count) { m_count = count; }
    void setGoldCurExp(int exp) { m_exp = exp; }
    void setGoldMaxCnt(int count) { m_maxCount = count; }
    int getGoldType() const { return m_type; }
    int getGoldRealLevel() const { return m_level; }
    int getGoldRealCnt() const { return m_count; }
    int getGoldCurExp() const { return m_exp; }
    int getGoldMaxCnt() const { return m_maxCount; }

private:
    int m_type = 0;
    int m_level = 0;
    int m_count = 0;
    int m_exp = 0;
    int m_maxCount = 0;
};

class GoldUI {
public:
    static GoldUI* Instance();
    // Opens the gold-for-money bowl.
    static void OnOpenGoldUI();
    void setOpenFlags(bool open) { m_open = open; }
    bool getOpenFlags() const { return m_open; }
    void refreshGoldUI();
    void showGoldUI();
    // The element where result effects play, or null.
    UI* getEffectWindow() const { return nullptr; }

private:
    bool m_open = false;
};
