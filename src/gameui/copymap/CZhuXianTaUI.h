// The tower window "KillGodT.ui" with its ranking rewards panel
// "KillGodT_info.ui": the current pass, its rewards and the week's best,
// entering the next pass, resetting the tower, leaving it, and the automatic
// chain of passes (after a cleared pass a finish effect plays for three
// seconds, then the next pass is entered by itself).
#pragma once

#include <cstdint>

#include "UI/UIHandle.h"

namespace pk {
struct GS2U_EnterZXTResult;
struct GS2U_RequestResetZXTResult;
struct GS2U_RequestZXTDataResult;
}  // namespace pk

class UI;
struct ZXTData;

class CZhuXianTaUI {
public:
    static constexpr int kRewardCells = 6;
    static constexpr int kAwardCells = 12;

    // The one CZhuXianTaUI; builds both windows while they are not built.
    static CZhuXianTaUI* instance();
    virtual ~CZhuXianTaUI() = default;

    void init();
    // Forgets both windows and the borrowed HUD element.
    void unInit();
    bool isBuilt() const { return m_built; }
    void show(bool open);
    void showAwardUI(bool open);
    void changeAutoNextState();
    // Whether the tower goes on to the next pass by itself.
    bool IsAutoToNext() const { return m_autoToNext; }
    // The cleared-pass effect; afterwards the window opens (1) or the next pass is entered (0).
    void ShowFinishPassEffect(int openWindow);
    void Update(float) {}
    // Leaving a tower map gives the HUD element back and drops a running effect.
    void onChangedMap(int mapDataId);

    // Asks the server for the tower data, unless the finish effect runs.
    void sendRequestMessage();
    void OnGS2U_EnterZXTResult(pk::GS2U_EnterZXTResult* msg);
    void OnGS2U_RequestZXTDataResult(pk::GS2U_RequestZXTDataResult* msg);
    void OnGS2U_RequestResetZXTResult(pk::GS2U_RequestResetZXTResult* msg);

    UI* getWindow() const { return m_window; }
    UI* getAwardWindow() const { return m_awardWindow; }
    UI* getRewardCell(int i) const { return i >= 0 && i < kRewardCells ? m_rewards[i] : nullptr; }
    // Award cells by ranking position (0 to 2) and column (0 to 3).
    UI* getAwardCell(int row, int column) const;
    static int cellItem(const UI* cell);
    static float effectSeconds();

    static bool OnEffectUpdate(UI* element, float seconds);

private:
    void releasePictures();
    // Fills the cell with the item's icon, quality frame and count.
    static void fillCell(UI* cell, int itemId, int count);
    static void clearCell(UI* cell);

    bool m_built = false;
    bool m_autoToNext = false;
    UIHandle m_window = nullptr;
    UI* m_marker = nullptr;
    UI* m_autoTick = nullptr;
    UI* m_rewards[kRewardCells] = {};
    UIHandle m_awardWindow = nullptr;
    UI* m_awards[kAwardCells] = {};
    UI* m_borrowed = nullptr;  // the HUD element running the effect's timer
};
