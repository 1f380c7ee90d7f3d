// The skill shortcut bar of the HUD: twelve slots on two pages of six, each
// holding a skill, an item or a main-menu button, kept by the server.
#pragma once

#include <cstdint>
#include <list>

#include "UI/UIHandle.h"
#include "common/util/Singleton.h"

class Actor;
class CShortcut;
class CShortcutItem;
class CProgressBar;
class UI;
namespace pk {
struct PlayerAllShortcut;
}

// One shortcut setting: 0 empty, 1 skill, 2 item, 3 menu button, 4 special
// skill, 5 common attack.
struct ShortData {
    int8_t type = 0;
    int32_t id = 0;
};

// The wire form of a slot: the kind in the top byte, the id below.
inline int32_t packShortData(int8_t kind, int32_t id)
{
    return static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint8_t>(kind)) << 24) |
                                (static_cast<uint32_t>(id) & 0xFFFFFFu));
}
inline ShortData unpackShortData(int32_t value)
{
    return ShortData{static_cast<int8_t>(static_cast<uint32_t>(value) >> 24),
                     static_cast<int32_t>(static_cast<uint32_t>(value) & 0xFFFFFFu)};
}

// One falling preview of a shortcut dragged off its cell: the picture, when
// it was made (milliseconds of the time of day) and its upward speed.
struct ShortMoveData {
    UI* ui = nullptr;
    int32_t time = 0;
    float speed = 800.f;
};

// The y of the touch (view coordinates) that last pressed a slot cell.
extern int32_t gIDragStartY;

class CShortcutListener {
public:
    virtual void onSelect(ShortData* data) = 0;
};

class CShortPage : public CShortcutListener {
public:
    static constexpr int kSlots = 12;

    // The one CShortPage; built on every call while it is not.
    static CShortPage* instance();
    virtual ~CShortPage();

    bool isInit() const { return m_bInit; }
    // Builds the windows; only in the world.
    void init();
    void unInit();

    void onInitShortData(const pk::PlayerAllShortcut* record);
    void setShortKey(int slot, signed char kind, int id, bool redraw);
    int getShortKey(signed char kind, int id) const;
    ShortData* getSetting() { return m_slots; }
    ShortData* getMiddleSetting() { return &m_middle; }
    ShortData* getSpecialSetting() { return &m_special; }
    CShortcut* getShortCut();
    int getCurPage() const { return m_curPage; }

    void updateShortPage();
    void update(float dt);
    void switchPage();
    bool isPageMoving() const { return m_inMoving || m_outMoving; }
    // The icon of a slot jumps up out of its cell and falls back while fading.
    void showShortMove(int slot);
    const std::list<ShortMoveData>& getMoveList() const { return m_moveList; }
    // Drops the skills that the active talent no longer allows.
    void refreshSkillsWhileTalenceReset();
    // The time of day in milliseconds that the falling previews count by; null restores the clock.
    using Clock = int32_t (*)();
    static void setClock(Clock clock);
    void FocusShortCutItem(int slot);
    int GetSelectedSkillShutCut() const { return m_focusSlot; }
    void ChangeHandleState(signed char mode);
    void udpateSevenStartSeting();
    void hideSelectedArrow();

    // A tap on a slot: an empty slot opens the shortcut chooser, a filled one is used.
    void onChickShortKey(int slot);
    // An entry picked on the wheel or the special item: used without a slot.
    void onSelect(ShortData* data) override;
    // Executes one entry of any kind; slot -1 when it comes from no bar slot.
    void useShortKey(ShortData* data, int slot);
    // Fires the skill at the target, or queues it into the running fight.
    void UseSkillToTarget(int slot, int skill, Actor* target);

    // The hot-spring page in place of the bar (true), or the bar again (false).
    void ShowSpaUI(bool show);
    bool isShowSpaUI() const;
    UI* getSpaWindow() const { return m_spaWindow; }
    UI* getSpaTimeLabel() const { return m_spaTime; }
    // The cool-down mask of hot-spring action 1 to 3, or null.
    CProgressBar* getSpaMask(int action) const { return action >= 1 && action <= 3 ? m_spaMasks[action - 1] : nullptr; }
    UI* getControlPanel() const { return m_controlPanel; }
    CShortcutItem* getSpecialItem() const { return m_specialItem; }

    UI* getWindow() const { return m_window; }
    UI* getCell(int slot) const { return slot >= 0 && slot < kSlots ? m_cells[slot] : nullptr; }
    UI* getIcon(int slot) const { return slot >= 0 && slot < kSlots ? m_icons[slot] : nullptr; }
    CProgressBar* getMask(int slot) const { return slot >= 0 && slot < kSlots ? m_masks[slot] : nullptr; }
    // The mask of a slot in percent (0 none, 100 full); -1 without a mask.
    float getMaskPercent(int slot) const;

private:
    CShortPage();
    friend class Singleton<CShortPage>;
    float skillPercent(int id) const;
    void initSpaUI();
    void updateSpaUI();
    void updatePageSwitch(float dt);
    void updateMoveList(float dt);

    UI* m_selectedArrow = nullptr;
    UIHandle m_window = nullptr;
    UIHandle m_controlPanel = nullptr;
    CShortcut* m_wheel = nullptr;
    bool m_bInit = false;
    int m_curPage = 0;
    UI* m_switchButton = nullptr;
    UI* m_focusAnim = nullptr;
    int m_focusSlot = -1;
    UI* m_pageMarks[2] = {};
    ShortData m_slots[kSlots];
    UI* m_cells[kSlots] = {};
    UI* m_icons[kSlots] = {};
    CProgressBar* m_masks[kSlots] = {};
    std::list<ShortMoveData> m_moveList;
    bool m_inMoving = false;
    bool m_outMoving = false;
    float m_inY = 0.f;
    float m_outY = 0.f;
    int m_inAlpha = 0;
    int m_outAlpha = 0;
    float m_speed = 0.f;
    ShortData m_middle{5, 0};
    ShortData m_special{4, 0};
    CShortcutItem* m_specialItem = nullptr;
    UIHandle m_spaWindow = nullptr;
    UI* m_spaTime = nullptr;
    CProgressBar* m_spaMasks[3] = {};
};

// The special slot item's click (user data: the special setting); also fired
// by the item itself in automatic play, with a null element.
void OnShortPage_SpecialSkill(UI* ui, void* data);
// The target switch of the wheel's control panel.
void OnSelectTargetBtnUP(UI* ui, void* data);
// A hot-spring action button (user data: the action number 1 to 3).
void OnSpaSkillDown(UI* ui, void* data);
