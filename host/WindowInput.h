#pragma once
// A desktop window's input delivered to the engine as the Java part delivers
// a device's: touches to the director's touch dispatcher, keys to its keypad
// dispatcher, text to the engine's input method. Main thread only.
//
//  - The left mouse button is one touch: down, moves while held, up. With
//    Ctrl held when it goes down, a second touch moves with it, mirrored
//    through the frame's centre (a pinch for the multi-touch delegates).
//  - Escape is the back key, F1 the menu key, the arrow keys the direction
//    keys (pressed and released; key repeats are not presses).
//  - While a client (a text-input field) is attached to the input method,
//    typed text and the desktop input method's committed text go to it;
//    Backspace deletes, Enter types a line break. The window's text input
//    (and so the desktop input method) runs only then.
//  - When the window loses the focus, a touch in progress is cancelled and
//    held direction keys are released, so nothing stays pressed.

#include <SDL2/SDL_events.h>

namespace host {

class WindowInput {
public:
    // What an event asks of the host.
    enum class Result {
        None,
        BackTaken,       // the back key reached the game
        BackUnanswered,  // nobody took the back key: the host stops
        MenuKey,         // the menu key was delivered
        Resized,         // the window changed size: the view follows, then setFrame
        Close,           // the window was closed: the host stops
    };

    static constexpr int kMouseTouchId = 0;
    static constexpr int kMirrorTouchId = 1;

    WindowInput();
    ~WindowInput();
    WindowInput(const WindowInput&) = delete;
    WindowInput& operator=(const WindowInput&) = delete;

    // The frame the pointer lands in: its size in pixels and the pixels per
    // window point on each axis.
    void setFrame(float frameWidth, float frameHeight, float pixelsPerPointX = 1.f, float pixelsPerPointY = 1.f);

    Result handle(const SDL_Event& event);

    // Cancels the touch in progress and releases the held direction keys.
    void releaseAll();

    bool isTouching() const { return m_touches > 0; }
    // Direction keys held, as the engine's direction mask.
    int heldDirections() const { return m_directions; }

private:
    void touch(int phase, float windowX, float windowY);
    Result key(const SDL_KeyboardEvent& event, bool down);

    float m_frameWidth = 0.f;
    float m_frameHeight = 0.f;
    float m_scaleX = 1.f;
    float m_scaleY = 1.f;
    int m_touches = 0;    // 0, 1 (the mouse) or 2 (the mouse and its mirror)
    float m_lastX = 0.f;  // the touch's last window position
    float m_lastY = 0.f;
    int m_directions = 0;
};

}  // namespace host
