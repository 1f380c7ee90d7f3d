// The sliding parts of the main screen.
#pragma once

// 0: the movable HUD parts slide to their moved-away places; 1: to their own.
enum eUIHideState {
    eUIHideState_Hidden = 0,
    eUIHideState_Shown = 1,
};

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
    eMoveUI_Count = 16,
};

class CMainUIMove {
public:
    // Registers a part: its current position is its start, `end` its moved-away place.
    void setUI(int entry, UI* element, const eng::Point& end);
    UI* getUI(int entry) const { return entry >= 0 && entry < eMoveUI_Count ? m_entries[entry].ui : nullptr; }
    eng::Point getStart(int entry) const { return entry >= 0 && entry < eMoveUI_Count ? m_entries[entry].start : eng::Point(); }
    eng::Point getEnd(int entry) const { return entry >= 0 && entry < eMoveUI_Count ? m_entries[entry].end : eng::Point(); }
    // Steps the moves.
    void update(float dt);

    void setState(int state) { m_state = state; }
    int getState() const { return m_state; }
    // The one CMainUIMove, created on first use.
    static CMainUIMove* instance();

    // Drops the state of this stay in the world.
    void unInit();

    // A two-finger slide of the main screen: its start distance (marks a
    // slide as running), the current distance, and its end.
    void setStartDis(float distance);
    bool isDrag() const { return m_bDrag; }
    void setNonceDis(float distance);
    void endMove(float distance);
    float getStartDis() const { return m_startDis; }
    float getNonceDis() const { return m_nonceDis; }

private:
    struct Entry {
        UI* ui = nullptr;
        eng::Point start;
        eng::Point end;
    };
    Entry m_entries[eMoveUI_Count];
    int m_state = eUIHideState_Shown;
    bool m_bDrag = false;
    float m_startDis = 0.f;
    float m_nonceDis = 0.f;
};
