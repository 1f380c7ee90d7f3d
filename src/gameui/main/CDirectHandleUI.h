// The on-screen direction pad.
#pragma once

namespace eng {
class Touch;
}

class CDirectHandleUI {
public:
    // The one CDirectHandleUI, created on first use and initialised then.
    static CDirectHandleUI* instance();

    bool isInit() const { return m_bInit; }
    void init();

    // Drops the pad.
    void unInit();

    // A new direction of the pad goes to the hero as a host direction command.
    void ChangeDirection(int direction);
    int getDirection() const { return m_direction; }
    // The pad's share of the touches: true when it claims a touch that
    // starts on it, follows the touch it tracks, or releases it.
    bool onTouchBegin(eng::Touch* touch);
    bool onTouchMoved(eng::Touch* touch);
    bool onTouchEnd(eng::Touch* touch);

private:
    bool m_bInit = false;
    int m_direction = 0;
};
