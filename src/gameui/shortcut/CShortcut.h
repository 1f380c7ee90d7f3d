// The skill wheel of the shortcut page.
#pragma once

namespace eng {
class Event;
class Touch;
}

class CShortcut {
public:
    // Re-initialises the wheel's slot settings.
    void updateSetting(bool);

    // Whether the touch may start turning the wheel: it lies on no UI
    // element and inside the wheel's ring.
    bool isCanBegin(eng::Touch* touch);
    // Whether a wheel drag is in progress.
    bool isBegining() const { return m_bBegin; }
    // The wheel's handling of the touch that turns it.
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event);
    void ccTouchMoved(eng::Touch* touch, eng::Event* event);
    void ccTouchEnded(eng::Touch* touch, eng::Event* event);

private:
    bool m_bBegin = false;
};
