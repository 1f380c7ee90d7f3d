#pragma once
// Receiver of the device keys: back, menu and the direction keys. A delegate
// removes itself from the dispatcher when destroyed.

namespace eng {

// Direction keys as a bit mask: 1 left, 2 right, 4 up, 8 down.
enum eDirection : int {
    kDirectionNone = 0,
    kDirectionLeft = 1,
    kDirectionRight = 2,
    kDirectionUp = 4,
    kDirectionDown = 8,
};

class KeypadDelegate {
public:
    KeypadDelegate() = default;
    KeypadDelegate(const KeypadDelegate&) = delete;
    KeypadDelegate& operator=(const KeypadDelegate&) = delete;
    virtual ~KeypadDelegate();

    virtual void keyBackClicked();
    virtual void keyMenuClicked();
    virtual void keyDirectionClicked(eDirection direction);
    virtual void keyDirectionReleased(eDirection direction);
};

}  // namespace eng
