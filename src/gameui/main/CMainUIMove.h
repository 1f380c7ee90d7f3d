// The sliding parts of the main screen.
#pragma once

// 0: the movable HUD parts slide to their moved-away places; 1: to their own.
enum eUIHideState {
    eUIHideState_Hidden = 0,
    eUIHideState_Shown = 1,
};

class CMainUIMove {
public:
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
    int m_state = eUIHideState_Shown;
    bool m_bDrag = false;
    float m_startDis = 0.f;
    float m_nonceDis = 0.f;
};
