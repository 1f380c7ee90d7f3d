// The sliding parts of the main screen.
#pragma once

// 0: the movable HUD parts slide to their moved-away places; 1: to their own.
enum eUIHideState {
    eUIHideState_Hidden = 0,
    eUIHideState_Shown = 1,
};

#include "UI/UIHandle.h"
#include "engine/Geometry.h"

class UI;

// The HUD parts that slide.
enum eMoveUI {
    eMoveUI_PlayerHead = 0,
    eMoveUI_Target = 1,
    eMoveUI_ShortPage = 3,
    eMoveUI_MapPanel = 6,
    eMoveUI_PetHead = 7,
    eMoveUI_MiddleChat = 8,
    eMoveUI_SmallChat = 9,
    eMoveUI_HeadMenu = 11,
    eMoveUI_Count = 12,
};

// The two places of one registered part.
struct UIMovePos {
    eng::Point origin;     // where it was registered: its shown place
    eng::Point target;     // its moved-away place
    eng::Point direction;  // unit vector from origin to target
    float length = 0.f;    // distance from origin to target
};

// Spreading two fingers slides the registered HUD parts away, bringing them
// together slides them back; on release the HUD settles shown or hidden.
class CMainUIMove {
public:
    // A spread of this many units carries every part the whole way.
    static constexpr float kFullSpread = 400.f;
    // A gesture longer than this leaves the current state.
    static constexpr float kSwitchSpread = 80.f;
    // Settling speed, units per second.
    static constexpr float kSettleSpeed = 300.f;

    // The one CMainUIMove, created on first use.
    static CMainUIMove* instance();

    // Registers a part: its current position is its origin, `target` its
    // moved-away place; a null element empties the slot.
    void setUI(int slot, UI* element, const eng::Point& target);
    UI* getUI(int slot) const { return validSlot(slot) ? m_elements[slot].get() : nullptr; }
    const UIMovePos& getPos(int slot) const { return m_positions[validSlot(slot) ? slot : 0]; }
    eng::Point getStart(int slot) const { return getPos(slot).origin; }
    eng::Point getEnd(int slot) const { return getPos(slot).target; }

    // A two-finger gesture: its start distance, the current distance, its end.
    void setStartDis(float distance);
    void setNonceDis(float distance);
    bool isDrag() const { return m_bDrag; }
    void endMove(float unused);
    float getStartDis() const { return m_startDis; }
    float getNonceDis() const { return m_nonceDis; }

    void setState(int state) { m_state = state; }
    int getState() const { return m_state; }
    // Glides the parts towards where they rest in the current state.
    void update(float dt);
    // Empties the slots; the state stays.
    void unInit();

private:
    static bool validSlot(int slot) { return slot >= 0 && slot < eMoveUI_Count; }

    bool m_bDrag = false;
    float m_startDis = 0.f;
    float m_nonceDis = 0.f;
    UIHandle m_elements[eMoveUI_Count];  // the windows moved; null once the manager let one go
    UIMovePos m_positions[eMoveUI_Count];
    int m_state = eUIHideState_Shown;
};
