// The practice hub: four cultivation entries behind one HUD menu button, each
// opening at a hero level. A covered entry shows the level it opens at; the
// player marks an entry with the selection frame, then presses the frame.
#pragma once

#include <map>

#include "UI/UIHandle.h"

class UI;

class PracticeUI {
public:
    static constexpr int kEntries = 4;

    PracticeUI();

    // The one PracticeUI; builds the window while not initialised.
    static PracticeUI* getInstance();

    bool isInit() const { return m_bInit; }
    void init();
    // Marks the window for rebuilding (the UI manager owns its elements).
    void unInit();

    void show(bool open);
    void refreshSelectUIPosition(int index);
    void onClickSelectItem(int index);
    // Re-opens a visible hub so its covers follow the hero's level.
    void onPlayerLevelChange();

    UI* getWindow() const { return m_pWindow; }
    UI* getSelectUI() const { return m_pSelect; }
    UI* getItem(int index) const { return index >= 0 && index < kEntries ? m_pItems[index] : nullptr; }
    UI* getCover(int index) const { return index >= 0 && index < kEntries ? m_pCovers[index] : nullptr; }
    int getOpenLevel(int index) const;

private:
    void placeSelect(int index);

    UIHandle m_pWindow = nullptr;
    UI* m_pSelect = nullptr;
    UI* m_pItems[kEntries] = {};
    UI* m_pCovers[kEntries] = {};
    std::map<int, int> m_openLevels;
    bool m_bInit = false;
};

// Element callbacks (click event).
void onItemUIClickUp(UI* ui, void* data);
void onSelectedItemClickUp(UI* ui, void* data);
void onPracticeCloseBtnUp(UI* ui, void* data);
