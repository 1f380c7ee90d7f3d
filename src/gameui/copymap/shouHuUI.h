// The guard instance: the guard window "GuardMain.ui" (description, entries
// left, rewards, entry) and the tips panel "Guard_Tips.ui" (wave, time to the
// next wave, count and time taken inside the guard map). Kind 0 is the single
// guard on map 109, kind 1 the team guard on map 121.
#pragma once

#include "UI/UIHandle.h"

class UI;

class shouHuUI {
public:
    // The one shouHuUI, created on first use.
    static shouHuUI* Instance();

    // Reads the reward tables and builds both screens, hidden.
    void init();
    // Forgets the rewards, the screens and the request; the kind stays.
    void unInit();
    // False hides the guard window; true asks for the dungeon records of the
    // kind's guard map, whose answer opens it.
    void showGuardWindow(bool);
    // The records' entries left of the guard map: fills and shows the window
    // when it was asked for.
    void showGuardWindowInfo(int remainEnter);
    // The reward picture n (1 to 5) shows an item.
    void setMapItem(int picture, int itemId);
    void clearImage();
    // Fills and shows the tips panel on a guard map, hides it elsewhere.
    void updateGuardTipText(int wave, int nextWave, int count, int seconds);
    void hideGuardTipUI();
    void setShouHuType(int type) { m_shouHuType = type; }
    int getShouHuType() const { return m_shouHuType; }
    // The description of the kind.
    void setDisplayText();
    bool isShowGuardWindow() const { return m_requested; }
    UI* getGuardWindow() const { return m_guardWindow; }
    UI* getTipsWindow() const { return m_tipsWindow; }

    // The guard map of a kind: 109 single, 121 team.
    static int guardMap(int type) { return type == 1 ? 121 : 109; }

private:
    void loadCfg();

    int m_exp = 0, m_rongyu = 0;
    int m_teamExp = 0, m_teamItem[4] = {};
    int m_shouHuType = 0;
    UIHandle m_tipsWindow = nullptr;
    UIHandle m_guardWindow = nullptr;
    bool m_requested = false;
};

void onCanelWindow(UI*, void*);
void onEnterWindow(UI*, void*);
void onCloseWindow(UI*, void*);
void onClickItemWindow(UI*, void*);
