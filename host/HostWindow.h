#pragma once
// The host's desktop window between frames: its events delivered to the game
// (WindowInput), the view fitted again when the window is resized, and the
// reasons the window gives the host to stop.

#include "host/WindowInput.h"

#include <chrono>

namespace eng {
class WindowGLView;
}

namespace host {

class HostWindow {
public:
    // The view stays owned by the engine; it must outlive this object.
    explicit HostWindow(eng::WindowGLView* view);

    // Delivers the events waiting. Returns why the host stops ("window
    // closed", "back key" when nobody took it), or null.
    const char* pump();
    // Delivers events as they come until the time; the same result.
    const char* waitUntil(std::chrono::steady_clock::time_point until);

    WindowInput& input() { return m_input; }

private:
    void fitInput();

    eng::WindowGLView* m_view;
    WindowInput m_input;
};

}  // namespace host
