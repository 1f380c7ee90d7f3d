// The forge's enhance panel "EquipUpgrade.ui" (forge tab 0 of the hero
// equipment window): the worn equipment of the selected slot at its current
// and next enhance level, the next level's material, money, rate, progress
// and bless bars; enhance once or in one click.
#pragma once

#include <cstdint>

#include "UI/MessageBoxUI.h"

class UI;

class EquipStrengthenUI {
public:
    static constexpr const char* kLayout = "EquipUpgrade.ui";
    static constexpr int kTopLevel = 20;  // the last level that can be enhanced further

    static EquipStrengthenUI* instance();

    // The slot elements 1 to 5 that show the next level's times, and the bars already filled.
    static bool slotShown(int k, int needTimes) { return k <= needTimes; }
    // The width of the bless bar: bless / extra_times of its full width; 0 for an extra_times of 0.
    static float blessWidth(int fullWidth, int bless, int extraTimes);

    // Builds the panel into the hero equipment window; false without that window.
    bool loadUI();
    void showOrHiddenUI(bool show);
    // Shows the panel for the equipment worn in that slot (asking the server
    // for its enhance state), or clears it for an empty slot.
    void update(int type);
    // Shows an enhance state.
    void updateUI(int type, int level, int times, int bless);
    void strengthenLevelUPAnim();
    // One progress effect on the slot just filled, or (once) on every slot up to the level's times.
    void strengthenProgressUPAnim(bool once);
    // The checks of an enhance against the next level's row (level, money,
    // materials with the quick-buy dialog); each failure shows its tip.
    bool checkNextLevel();

    UI* getui() const { return ui; }
    bool getIsValid() const { return isValid; }
    bool getIsShowUI() const { return isShowUI; }
    int getEquipType() const { return equipType; }
    int getEquipEnhanceLevel() const { return equipEnhanceLevel; }
    // Whether a one-click enhance waits for its answer (taps meanwhile send nothing).
    bool getOnceOutstanding() const { return onceOutstanding; }
    void setOnceOutstanding(bool on) { onceOutstanding = on; }

private:
    void clear();

    UI* ui = nullptr;
    bool isShowUI = false;
    int32_t equipType = -1;
    bool isValid = false;
    int32_t equipEnhanceLevel = 0;
    int32_t enhanceTimes = 0;
    int32_t needTimes = 0;
    bool onceOutstanding = false;
};

void OnBtnEquipEnhance(UI* ui, void* data);
void OnBtnEquipOnceEnhance(UI* ui, void* data);
void OnBtnEquipOnceEnhanceYES(enMSG result, void* a, void* b);
void onPlayerClickEquipIconInEnhanceUI(UI* ui, void* data);
void onPlayerClickEquipNextIconInEnhanceUI(UI* ui, void* data);
void onPlayerClickIconInEnhanceUI(UI* ui, void* data);
