// The peak level window: converts the hero's levelling experience into
// peak-level experience. After each conversion the bar fills in steps per
// frame, starting again from empty at each level's end, until it reaches the
// server's value; between conversions it follows the server's report.
#pragma once

#include <cstdint>
#include <string>

#include "UI/UIHandle.h"

namespace pk {
struct GS2U_peakLevelInfo;
}

class QVUIAnimation;
class UI;

class CPeakLevel {
public:
    static constexpr std::int64_t kLevelExp = 500000000;  // peak-level experience per level
    static constexpr std::int64_t kStep = 4000000;        // animated per frame
    static constexpr int kAttackPerLevel = 150;
    static constexpr int kDefencePerLevel = 1500;
    static constexpr int kMaxLevel = 999;

    virtual ~CPeakLevel() = default;

    // The one CPeakLevel; builds the window while not initialised.
    static CPeakLevel* instance();
    // An attack or defence line, "now-><O=4>next" at that level with perLevel a level,
    // both in the int range.
    static std::string levelLine(int level, int perLevel);

    bool isInit() const { return m_bInit; }
    void init();
    // Forgets the window and resets every counter.
    void unInit();
    void Open();
    void Close();
    // The per-frame animation.
    void update(float dt);
    // The overflow step: the bar past a level's end.
    void UpdataExpBar();
    // Applies the server's report.
    void UpdataPeakLevelProperty(pk::GS2U_peakLevelInfo* msg);
    // The change button.
    void onChange();

    bool GetBtnClickState() const { return m_bBtnClick; }
    void SetBtnClickState(bool on) { m_bBtnClick = on; }
    std::int64_t GetCurExprience() const { return m_curExp; }
    std::int64_t GetDisExprience() const { return m_disExp; }
    std::int64_t GetCurPeakLevelExp() const { return m_curPeakExp; }
    std::int64_t GetLastPeakLevelExp() const { return m_lastPeakExp; }
    void SetLastExprience(std::int64_t v) { m_lastExp = v; }
    void SetHeroExp(std::int64_t v) { m_heroExp = v; }
    void SetLastPeakLevelExp(std::int64_t v) { m_lastPeakExp = v; }
    // The value the bar is clipped to (its fill), -1 before any clip.
    std::int64_t getShownExp() const { return m_shownExp; }
    UI* getWindow() const { return m_pWindow; }

    static int m_peakLevel;
    static std::int64_t m_CurWidth;
    static int m_RecviceMsgNum;
    static bool m_bFlag;

private:
    void levelEnd();
    void clipBar(std::int64_t value);
    void showNumber(std::int64_t value);
    void showLevelTexts(int level);
    void finishConversion();

    bool m_bInit = false;
    bool m_bBtnClick = false;
    UIHandle m_pWindow = nullptr;
    UI* m_pLevel = nullptr;
    UI* m_pBar = nullptr;
    UI* m_pAttack = nullptr;
    UI* m_pDef = nullptr;
    UI* m_pNumber = nullptr;
    QVUIAnimation* m_pEffect = nullptr;
    std::int64_t m_lastExp = 0;
    std::int64_t m_curExp = 0;
    std::int64_t m_disExp = 0;
    std::int64_t m_overFill = 0;
    std::int64_t m_overRest = 0;
    std::int64_t m_heroExp = 0;
    std::int64_t m_curPeakExp = 0;
    std::int64_t m_lastPeakExp = 0;
    std::int64_t m_shownExp = -1;
};

void onCPeakLevelClose(UI* ui, void* data);
void onCPeakLevelChange(UI* ui, void* data);
