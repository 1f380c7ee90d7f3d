/*
 * Runs OpenGL ES 2 without a window: a context is made current with no surface, and drawing goes
 * to a framebuffer object built from renderbuffers. create() opens the shared display, makes the
 * context and then the framebuffer; resize() replaces only the framebuffer, and destroy() takes
 * both down. Queued quads are drawn or dropped before the context or framebuffer they were meant
 * for changes. Pixels are read back through readFramebufferRGBA, which flips GL's rows.
 */
#include "engine/EGLOffscreenContext.h"

#include "engine/QuadBatch.h"
#include "engine/RenderLog.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <atomic>
#include <cstring>
#include <mutex>

namespace eng {

namespace {

std::atomic<unsigned> g_generation{0};

// The surfaceless display is opened once and kept for the process: Mesa
// does not like terminating and reopening a display while other threads
// may still hold it.
EGLDisplay sharedDisplay()
{
    static std::once_flag once;
    static EGLDisplay display = EGL_NO_DISPLAY;
    // The opening is tried once, whether it succeeds or not: after a failure the lambda still
    // returns normally, so later calls get EGL_NO_DISPLAY without another attempt.
    std::call_once(once, [] {
        // An extension function has to be fetched at run time. Even a non-null pointer may yield
        // no display, so the default display is tried in either case.
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        EGLDisplay d = EGL_NO_DISPLAY;
        if (getPlatformDisplay)
            d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (d == EGL_NO_DISPLAY)
            d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (d == EGL_NO_DISPLAY) {
            renderLog("EGL: no display (error 0x%x)", eglGetError());
            return;
        }
        EGLint major = 0, minor = 0;
        if (!eglInitialize(d, &major, &minor)) {
            renderLog("EGL: eglInitialize failed (error 0x%x)", eglGetError());
            return;
        }
        // Stored only after eglInitialize succeeded, so callers do not see a display that cannot
        // be used.
        display = d;
    });
    return display;
}

}  // namespace

EGLOffscreenContext::~EGLOffscreenContext() { destroy(); }

unsigned EGLOffscreenContext::generation() { return g_generation.load(); }

bool EGLOffscreenContext::create(int width, int height)
{
    // An open context is closed first, so create() can be called again on the same object; after a
    // failure further down the object is left closed.
    destroy();
    if (width <= 0 || height <= 0) {
        renderLog("EGL: bad frame size %dx%d", width, height);
        return false;
    }
    EGLDisplay d = sharedDisplay();
    if (d == EGL_NO_DISPLAY)
        return false;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        renderLog("EGL: GL ES API not available (error 0x%x)", eglGetError());
        return false;
    }
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // Finding no matching config is not an error here: the context is then requested with a null
    // config, which works where EGL supports contexts without one.
    if (!eglChooseConfig(d, configAttribs, &config, 1, &count) || count < 1)
        config = nullptr;
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext ctx = eglCreateContext(d, config ? config : EGLConfig(nullptr), EGL_NO_CONTEXT, contextAttribs);
    if (ctx == EGL_NO_CONTEXT) {
        renderLog("EGL: cannot create a GL ES 2 context (error 0x%x)", eglGetError());
        return false;
    }
    // What is queued belongs to the context current until now: drawn there, or
    // dropped when there was none to draw it.
    if (eglGetCurrentContext() != EGL_NO_CONTEXT)
        flushQueuedQuads();
    else
        dropQueuedQuads();
    if (!eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) {
        renderLog("EGL: cannot make the context current (error 0x%x)", eglGetError());
        eglDestroyContext(d, ctx);
        return false;
    }
    // Set before the framebuffer is made, because destroy() and deleteFramebuffer() return at once
    // while context_ is null and would leave the new context behind on failure.
    display_ = d;
    context_ = ctx;
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString may return null, and a std::string must not be built from that.
    renderer_ = r ? r : "";
    if (!makeFramebuffer(width, height)) {
        destroy();
        return false;
    }
    // Moves on only when context and framebuffer are both ready; a failed create() leaves the
    // number as it was.
    ++g_generation;
    return true;
}

// Works in the current context and leaves the new framebuffer bound with the viewport covering it.
// On failure the partly built objects are deleted and the size stays 0 x 0.
bool EGLOffscreenContext::makeFramebuffer(int width, int height)
{
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glGenRenderbuffers(1, &depthStencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
    // The packed buffer holds both depth and stencil. Core ES 2 has no combined attachment point,
    // so the same renderbuffer is attached twice.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        renderLog("EGL: frame buffer %dx%d incomplete (status 0x%x)", width, height, status);
        deleteFramebuffer();
        return false;
    }
    width_ = width;
    height_ = height;
    glViewport(0, 0, width, height);
    return true;
}

// The names are deleted in whichever context is current, so callers make this one current first.
void EGLOffscreenContext::deleteFramebuffer()
{
    if (!context_)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (fbo_)
        glDeleteFramebuffers(1, &fbo_);
    if (colour_)
        glDeleteRenderbuffers(1, &colour_);
    if (depthStencil_)
        glDeleteRenderbuffers(1, &depthStencil_);
    fbo_ = colour_ = depthStencil_ = 0;
    // Clearing the size matters to resize(): if the next framebuffer cannot be made, asking for
    // the old size again is not mistaken for nothing to do.
    width_ = height_ = 0;
}

bool EGLOffscreenContext::resize(int width, int height)
{
    if (!context_ || width <= 0 || height <= 0)
        return false;
    if (width == width_ && height == height_)
        return true;
    makeCurrent();
    // Queued quads were meant for the old framebuffer and have to be drawn before it is deleted.
    flushQueuedQuads();
    deleteFramebuffer();
    return makeFramebuffer(width, height);
}

bool EGLOffscreenContext::makeCurrent()
{
    if (!context_)
        return false;
    return eglMakeCurrent(static_cast<EGLDisplay>(display_), EGL_NO_SURFACE, EGL_NO_SURFACE,
                          static_cast<EGLContext>(context_)) == EGL_TRUE;
}

void EGLOffscreenContext::bindFramebuffer()
{
    if (fbo_)
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void EGLOffscreenContext::destroy()
{
    if (!context_)
        return;
    // When another context is current the queue is left alone, since it belongs to that one.
    if (eglGetCurrentContext() == static_cast<EGLContext>(context_))
        dropQueuedQuads();  // what is queued was meant for this context
    // The framebuffer names mean something only in their own context, so it is made current before
    // they are deleted. Afterwards the thread has no current context.
    makeCurrent();
    deleteFramebuffer();
    EGLDisplay d = static_cast<EGLDisplay>(display_);
    eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(d, static_cast<EGLContext>(context_));
    context_ = nullptr;
    display_ = nullptr;
}

void EGLOffscreenContext::present()
{
    if (!context_)
        return;
    flushQueuedQuads();
    glFinish();
}

std::vector<uint8_t> EGLOffscreenContext::readPixels() const
{
    if (!context_)
        return {};
    // Drawn before the binding changes, or quads queued for another render target would land in
    // this framebuffer. The earlier binding is put back after the read.
    flushQueuedQuads();
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    std::vector<uint8_t> out = readFramebufferRGBA(0, 0, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    return out;
}

std::vector<uint8_t> readFramebufferRGBA(int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};
    flushQueuedQuads();
    const size_t stride = size_t(width) * 4;
    std::vector<uint8_t> pixels(stride * size_t(height));
    // Rows must be packed tightly to match stride: with an alignment of 8, a row of 3 pixels would
    // take 16 bytes instead of 12 and the later rows would be shifted.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom-up; pictures are kept top-down.
    std::vector<uint8_t> row(stride);
    // Swaps rows from both ends towards the middle: with height 5, rows 0 and 4, then 1 and 3,
    // while row 2 stays.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = pixels.data() + size_t(top) * stride;
        uint8_t* b = pixels.data() + size_t(bottom) * stride;
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
    return pixels;
}

}  // namespace eng
