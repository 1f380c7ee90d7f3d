// The on-screen direction pad: a knob dragged within a circle gives one of
// eight directions to the hero; lifting the finger stops him.
#pragma once

#include "UI/UIHandle.h"
#include "engine/Geometry.h"

namespace eng {
class Touch;
}
class UI;

class CDirectHandleUI {
public:
    // The pad's centre and the knob's reach, in the window's coordinates.
    static constexpr float kCentreX = 118.f;
    static constexpr float kCentreY = 106.f;
    static constexpr float kReach = 73.f;

    // The one CDirectHandleUI; loads its window on first use and after unInit.
    static CDirectHandleUI* instance();

    bool isInit() const { return m_isLoaded; }
    void init();
    // Releases the touch, stops, and makes the next use load the window again.
    void unInit();

    // 1 shows the pad, 0 hides it, other values do nothing.
    void ChangeHandleState(signed char state);
    // A new direction goes to the hero as a host direction command.
    void ChangeDirection(int direction);
    int getDirection() const { return m_curDirection; }
    int getTrackedTouch() const { return m_trackedTouchID; }
    // The direction bits of an offset from the centre (1 left, 2 right, 4 up, 8 down).
    static int directionOf(const eng::Point& offset);
    // true when the pad took the touch.
    bool onTouchBegin(eng::Touch* touch);
    bool onTouchMoved(eng::Touch* touch);
    bool onTouchEnd(eng::Touch* touch);

    UI* getWindow() const { return m_padWindow; }
    UI* getKnob() const { return m_padKnob; }

private:
    bool shown() const;
    void placeKnob(const eng::Point& centre);

    bool m_isLoaded = false;
    UIHandle m_padWindow = nullptr;
    UI* m_padBack = nullptr;
    UI* m_padKnob = nullptr;
    int m_trackedTouchID = -1;
    int m_curDirection = 0;
};
