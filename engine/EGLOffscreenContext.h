// An OpenGL ES 2 context without a display: EGL on Mesa's surfaceless
// platform, drawing into a framebuffer object of the frame size.
#pragma once

#include "engine/GL.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class EGLOffscreenContext {
public:
    EGLOffscreenContext() = default;
    ~EGLOffscreenContext();
    EGLOffscreenContext(const EGLOffscreenContext&) = delete;
    EGLOffscreenContext& operator=(const EGLOffscreenContext&) = delete;

    // Opens the display (once per process), makes a GL ES 2 context current
    // and binds a colour + depth/stencil framebuffer of width x height.
    // False with a log line when any step fails; the object stays closed.
    bool create(int width, int height);
    // Deletes the framebuffer and the context. Every GL object made in the
    // context is gone afterwards: this is how a context loss is simulated.
    void destroy();
    bool isValid() const { return context_ != nullptr; }

    // Re-creates the framebuffer at a new size (the context stays).
    bool resize(int width, int height);
    bool makeCurrent();
    // Binds the frame's framebuffer (render targets bind their own).
    void bindFramebuffer();
    GLuint framebuffer() const { return fbo_; }

    int width() const { return width_; }
    int height() const { return height_; }
    // Counts the contexts made so far in this process (changes on every create).
    static unsigned generation();

    const std::string& renderer() const { return renderer_; }

    // Finishes drawing (glFinish): what "present" means without a screen.
    void present();

    // The frame's pixels as RGBA, rows from the top of the picture down.
    std::vector<uint8_t> readPixels() const;

private:
    bool makeFramebuffer(int width, int height);
    void deleteFramebuffer();

    void* display_ = nullptr;
    void* context_ = nullptr;
    GLuint fbo_ = 0;
    GLuint colour_ = 0;
    GLuint depthStencil_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::string renderer_;
};

// Reads the pixels of the framebuffer bound now; rows from the top down.
std::vector<uint8_t> readFramebufferRGBA(int x, int y, int width, int height);

}  // namespace eng
