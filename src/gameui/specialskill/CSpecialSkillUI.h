// The special-skill bar "SpecialSkillUI.ui": up to four skills that a map
// grants, with their icons and the uses left; regenerating skills gain a use
// after a fixed time, the others take their uses from the server.
#pragma once

#include <string>

#include "UI/UIHandle.h"

class Actor;
class CProgressBar;

class UI;

class CSpecialSkillUI {
public:
    static constexpr int kSlots = 4;

    // The one CSpecialSkillUI, created on first use.
    static CSpecialSkillUI* instance();
    virtual ~CSpecialSkillUI() = default;

    // Takes or loads the bar's window, hidden.
    void init();
    // Redraws the four special-skill slots.
    void Update();
    // Drops the bar and every counter.
    void unInit();
    // Fills the slots with the special skills whose map list holds -1 or the map.
    void setNowMapSpecialSkillCfg(int mapSettingId);
    bool specialSkillIsEmpty() const;
    // Shows the bar exactly when it has a skill.
    void Show();
    // The server's uses left of a skill that does not regenerate.
    void addUseCount(int skillId, int uses);
    // The regeneration of uses, every frame.
    void update(float seconds);
    void setUseCount(int slot);
    int getSpecialSkillId(int slot) const { return valid(slot) ? m_skillId[slot] : 0; }
    int getCanUseCount(int slot) const { return valid(slot) ? m_left[slot] : 0; }
    // The skill's max_count; 0 without a record.
    static int getUseMaxCount(int skillId);
    // The map ids of a useMap text: the first ends at "#", the later ones at ",".
    static bool mapListHolds(const std::string& useMap, int mapSettingId);
    UI* getWindow() const { return m_window; }
    // The cool-down bar's fill in percent; 100 for a slot without a bar.
    float getCoolDownPercent(int slot) const;
    // Casts the special skill on the actor through the hero's navigation.
    void UseSpecialSkillToTarget(int slot, int skillId, Actor* actor);
    // A touch of a slot: the cooling text, the no-uses text, or the cast.
    void touchSlot(int slot);

private:
    static bool valid(int slot) { return slot >= 0 && slot < kSlots; }

    float m_timer[kSlots] = {};
    int m_spent[kSlots] = {};
    int m_gained[kSlots] = {};
    int m_left[kSlots] = {};
    int m_skillId[kSlots] = {};
    UIHandle m_window = nullptr;
    UI* m_frame[kSlots] = {};
    UI* m_icon[kSlots] = {};
    CProgressBar* m_cover[kSlots] = {};

    void setCover(int slot, float percent);
    // The icon elements, press callbacks and cool-down bars of a new window.
    void buildSlots(UI* window);
};

// The press of a slot frame; the user pointer holds the slot index.
void OnSpecialSkillKeyDown(UI* ui, void* slot);
