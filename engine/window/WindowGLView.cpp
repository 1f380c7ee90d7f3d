#include "engine/window/WindowGLView.h"

#include "engine/EGLOffscreenContext.h"
#include "engine/GL.h"
#include "engine/PNGCodec.h"
#include "engine/QuadBatch.h"
#include "engine/RenderLog.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <memory>
#include <mutex>
#include <thread>

namespace eng {

namespace {

// Drivers that make no visible window: a window "opened" there would hide
// that nothing can be seen or clicked.
bool showsNoWindow(const std::string& driver)
{
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

// Closes the video system; SDL itself too once nothing else of it runs, so
// that what it set up beside the video (its D-Bus connection) goes as well.
void quitVideo()
{
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        SDL_Quit();
}

// Mesa unloads its GL driver when the window's EGL display ends, and what the
// driver allocated for itself is lost with it, window after window. The
// drivers loaded by now stay loaded for the process instead.
void keepGLDriversLoaded()
{
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "/dri/"))
                static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
            return 0;
        },
        &drivers);
    for (const std::string& path : drivers)
        dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

std::string envText(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}

// How long an X display may take to answer a connection.
constexpr int kDisplayAnswerSeconds = 5;

// Whether the X display answers in time. Xlib's connect has no time-out: a
// display whose host takes the connection but never answers (or drops its
// packets) holds the caller for ever. The probe opens and closes the display
// on a thread of its own, which is left behind, blocked, when it does not
// finish in time; the library stays loaded for it.
enum class DisplayAnswer { Answers, Refuses, Silent };

DisplayAnswer probeX11Display(const std::string& name)
{
    using OpenDisplay = void* (*)(const char*);
    using CloseDisplay = int (*)(void*);
    void* lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    auto open = lib ? reinterpret_cast<OpenDisplay>(dlsym(lib, "XOpenDisplay")) : nullptr;
    auto closeDisplay = lib ? reinterpret_cast<CloseDisplay>(dlsym(lib, "XCloseDisplay")) : nullptr;
    if (!open || !closeDisplay)
        return DisplayAnswer::Answers;  // no Xlib here: SDL says what is wrong
    struct Probe {
        std::mutex lock;
        std::condition_variable finished;
        bool done = false;
        bool opened = false;
    };
    auto probe = std::make_shared<Probe>();
    std::thread([probe, name, open, closeDisplay] {
        void* display = open(name.empty() ? nullptr : name.c_str());
        if (display)
            closeDisplay(display);
        std::lock_guard<std::mutex> hold(probe->lock);
        probe->done = true;
        probe->opened = display != nullptr;
        probe->finished.notify_all();
    }).detach();
    std::unique_lock<std::mutex> hold(probe->lock);
    if (!probe->finished.wait_for(hold, std::chrono::seconds(kDisplayAnswerSeconds), [&] { return probe->done; }))
        return DisplayAnswer::Silent;
    return probe->opened ? DisplayAnswer::Answers : DisplayAnswer::Refuses;
}

}  // namespace

WindowGLView::~WindowGLView() { close(); }

bool WindowGLView::openVideo(std::string& error)
{
    // A driver named by SDL_VIDEODRIVER is used as asked; otherwise only the
    // display systems that the environment names are tried, so that SDL never
    // falls back to a driver without a window.
    std::vector<std::string> drivers;
    const std::string asked = envText("SDL_VIDEODRIVER");
    if (!asked.empty()) {
        drivers.push_back(asked);
    } else {
        if (!envText("WAYLAND_DISPLAY").empty())
            drivers.push_back("wayland");
        if (!envText("DISPLAY").empty())
            drivers.push_back("x11");
    }
    if (drivers.empty()) {
        error = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return false;
    }
    std::string tried;
    for (const std::string& driver : drivers) {
        if (showsNoWindow(driver)) {
            error = "the SDL video driver '" + driver + "' shows no window";
            return false;
        }
        if (driver == "x11" && probeX11Display(envText("DISPLAY")) == DisplayAnswer::Silent) {
            error = "the display " + envText("DISPLAY") + " does not answer (nothing in " +
                    std::to_string(kDisplayAnswerSeconds) + " s)";
            return false;
        }
        // Set for each try: SDL forgets its hints when it quits.
        // The host handles SIGINT and SIGTERM itself.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // GL ES through EGL on X11 as well (SDL would use GLX there).
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            const char* current = SDL_GetCurrentVideoDriver();
            m_driver = current ? current : driver;
            if (showsNoWindow(m_driver)) {
                quitVideo();
                error = "the SDL video driver '" + m_driver + "' shows no window";
                return false;
            }
            m_videoOpen = true;
            return true;
        }
        if (!tried.empty())
            tried += "; ";
        tried += driver + ": " + SDL_GetError();
        quitVideo();  // a failed start may leave SDL's own set-up behind
    }
    const std::string display = envText("DISPLAY");
    error = "cannot open the display" + (display.empty() ? std::string() : " " + display) + " (" + tried + ")";
    return false;
}

bool WindowGLView::init(int width, int height, const std::string& title, std::string& error)
{
    close();
    if (width <= 0 || height <= 0) {
        error = "bad window size " + std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    if (!openVideo(error))
        return false;

    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    // The off-screen frame's formats: RGBA 8888 with depth 24 and stencil 8.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        error = std::string("cannot create the window: ") + SDL_GetError();
        close();
        return false;
    }
    SDL_SetWindowMinimumSize(m_window, 64, 36);
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) {
        error = std::string("no OpenGL ES 2 context for the window: ") + SDL_GetError();
        close();
        return false;
    }
    keepGLDriversLoaded();
    contextMade();
    // The host paces the frames; a swap never waits for the screen.
    SDL_GL_SetSwapInterval(0);
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    m_renderer = r ? r : "";
    // Desktop SDL starts with text input on; it follows the engine's text input.
    SDL_StopTextInput();

    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    GLView::setFrameSize(float(w > 0 ? w : width), float(h > 0 ? h : height));
    applyViewport(getViewPortRect());
    return true;
}

void WindowGLView::close()
{
    if (m_context) {
        dropQueuedQuads();
        SDL_GL_MakeCurrent(m_window, nullptr);
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
        m_context = nullptr;
    }
    if (m_window) {
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }
    if (m_videoOpen) {
        quitVideo();
        m_videoOpen = false;
    }
}

void WindowGLView::end() { close(); }

void WindowGLView::applyViewport(const Rect& r)
{
    if (!m_context)
        return;
    flushQueuedQuads();
    glViewport(GLint(std::lround(r.origin.x)), GLint(std::lround(r.origin.y)), GLsizei(std::lround(r.size.width)),
               GLsizei(std::lround(r.size.height)));
}

void WindowGLView::windowResized()
{
    if (!m_window)
        return;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    if (w <= 0 || h <= 0)
        return;  // minimised: the frame keeps its size
    if (float(w) == getFrameSize().width && float(h) == getFrameSize().height)
        return;
    setFrameSize(float(w), float(h));
}

Point WindowGLView::pixelsPerPoint() const
{
    int w = 0, h = 0;
    if (m_window)
        SDL_GetWindowSize(m_window, &w, &h);
    if (w <= 0 || h <= 0)
        return Point(1.f, 1.f);
    return Point(getFrameSize().width / float(w), getFrameSize().height / float(h));
}

std::vector<uint8_t> WindowGLView::readPixels() const
{
    if (!m_context)
        return {};
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    std::vector<uint8_t> out =
        readFramebufferRGBA(0, 0, int(std::lround(getFrameSize().width)), int(std::lround(getFrameSize().height)));
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    return out;
}

void WindowGLView::swapBuffers()
{
    if (!m_context)
        return;
    flushQueuedQuads();
    if (m_keepFrame) {
        // The back buffer is undefined after the swap: this is the last look at it.
        m_lastFrame = readPixels();
        m_lastWidth = int(std::lround(getFrameSize().width));
        m_lastHeight = int(std::lround(getFrameSize().height));
    }
    SDL_GL_SwapWindow(m_window);
}

bool WindowGLView::saveScreenshot(const std::string& path) const
{
    if (m_lastFrame.empty()) {
        renderLog("screenshot: no presented frame was kept");
        return false;
    }
    return writePNGFile(path, m_lastFrame.data(), uint32_t(m_lastWidth), uint32_t(m_lastHeight));
}

}  // namespace eng
