#pragma once
// A layer: a node that takes touches and keys. While running, a layer with
// touches enabled is registered with the touch dispatcher
// (registerWithTouchDispatcher, by default as a standard delegate in
// AllAtOnce mode or a targeted one in OneByOne mode), and one with the keypad
// enabled with the key dispatcher. Like a scene it fills the design area.

#include "engine/KeypadDelegate.h"
#include "engine/Node.h"
#include "engine/TouchDelegate.h"

namespace eng {

class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    enum class TouchMode { AllAtOnce, OneByOne };

    QV_CREATE_FUNC(Layer)
    Layer();
    bool init() override;

    // Registers this layer with the touch dispatcher; override for another kind
    // of registration. Called when a touch-enabled layer enters or is enabled.
    virtual void registerWithTouchDispatcher();

    bool isTouchEnabled() const { return m_touchEnabled; }
    virtual void setTouchEnabled(bool enabled);
    TouchMode getTouchMode() const { return m_touchMode; }
    void setTouchMode(TouchMode mode);
    int getTouchPriority() const { return m_touchPriority; }
    void setTouchPriority(int priority);
    // OneByOne mode: whether a claimed touch is kept from later delegates (default true).
    bool isSwallowsTouches() const { return m_swallowsTouches; }
    void setSwallowsTouches(bool swallows);

    bool isKeypadEnabled() const { return m_keypadEnabled; }
    virtual void setKeypadEnabled(bool enabled);

    void onEnter() override;
    void onExit() override;

private:
    void reregister();

    bool m_touchEnabled = false;
    bool m_keypadEnabled = false;
    bool m_swallowsTouches = true;
    TouchMode m_touchMode = TouchMode::AllAtOnce;
    int m_touchPriority = 0;
};

}  // namespace eng
