// The GL view in a desktop window: an SDL2 window with an OpenGL ES 2 context
// made through EGL, drawing straight into the window's back buffer. The frame
// is the window's drawable size: when the window is resized the frame follows
// and the design area is fitted again by the resolution policy (letterboxed
// under show-all). Only the desktop host links this back end.
#pragma once

#include "engine/GLView.h"

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;

namespace eng {

class WindowGLView : public GLView {
public:
    WindowGLView() = default;
    ~WindowGLView() override;

    // Opens the video system and a resizable window of width x height pixels
    // with its context made current. False with `error` saying why (no
    // display, a driver that shows no window, no GL ES 2 context); fails at
    // once, never waits for a display.
    bool init(int width, int height, const std::string& title, std::string& error);

    bool isOpenGLReady() const override { return m_context != nullptr; }
    // Presents the frame (keeping its pixels first when asked to).
    void swapBuffers() override;
    void end() override;
    void applyViewport(const Rect& viewportInPixels) override;

    // The window changed size: the frame becomes its drawable size.
    void windowResized();
    // Frame pixels per window point on each axis (above 1 on high-density
    // screens), for the pointer's window coordinates.
    Point pixelsPerPoint() const;

    // While on, each presented frame's pixels are kept for saveScreenshot.
    void setKeepPresentedFrame(bool keep) { m_keepFrame = keep; }
    // The pixels of the frame being drawn (the back buffer), RGBA rows top-down.
    std::vector<uint8_t> readPixels() const;
    // Writes the last presented frame (kept while setKeepPresentedFrame is on).
    bool saveScreenshot(const std::string& path) const override;
    // The last presented frame's pixels (rows top-down) while frames are kept; else empty.
    const std::vector<uint8_t>& lastFrame() const { return m_lastFrame; }

    SDL_Window* sdlWindow() const { return m_window; }
    // The SDL video driver in use ("x11", "wayland"), empty before init.
    const std::string& videoDriver() const { return m_driver; }
    const std::string& renderer() const { return m_renderer; }

private:
    bool openVideo(std::string& error);
    void close();

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_videoOpen = false;
    bool m_keepFrame = false;
    std::vector<uint8_t> m_lastFrame;
    int m_lastWidth = 0;
    int m_lastHeight = 0;
    std::string m_driver;
    std::string m_renderer;
};

}  // namespace eng
