/*
 * Empties the SDL event queue into the game's input between frames and answers with a reason to
 * stop, or null to carry on. A resize refits both the view and the input's pixel scale; the timed
 * wait sleeps in SDL and delivers through the same path.
 */
#include "host/HostWindow.h"

#include "engine/window/WindowGLView.h"

#include <SDL2/SDL.h>

#include <cstdio>

namespace host {

HostWindow::HostWindow(eng::WindowGLView* view) : m_view(view) { fitInput(); }

void HostWindow::fitInput()
{
    const eng::Size frame = m_view->getFrameSize();
    const eng::Point scale = m_view->pixelsPerPoint();
    m_input.setFrame(frame.width, frame.height, scale.x, scale.y);
}

const char* HostWindow::pump()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (m_input.handle(event)) {
        case WindowInput::Result::Close: return "window closed";
        case WindowInput::Result::BackUnanswered: return "back key";
        case WindowInput::Result::BackTaken: std::fprintf(stderr, "host: the game took the back key\n"); break;
        case WindowInput::Result::Resized:
            // The view goes first: fitInput reads the frame size and scale from it.
            m_view->windowResized();
            fitInput();
            break;
        default: break;
        }
    }
    return nullptr;
}

const char* HostWindow::waitUntil(std::chrono::steady_clock::time_point until)
{
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            return nullptr;
        // The null event leaves what arrived in the queue for pump to take.
        if (SDL_WaitEventTimeout(nullptr, static_cast<int>(left)))
            if (const char* reason = pump())
                return reason;
    }
}

}  // namespace host
