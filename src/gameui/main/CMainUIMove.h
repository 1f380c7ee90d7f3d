// The sliding parts of the main screen.
#pragma once

class CMainUIMove {
public:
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
    bool m_bDrag = false;
    float m_startDis = 0.f;
    float m_nonceDis = 0.f;
};
