// The GL view drawn off-screen: an EGL context on Mesa's surfaceless
// platform with a framebuffer of the frame size (tests, CI, the host's
// headless runs and screenshots).
#pragma once

#include "engine/EGLOffscreenContext.h"
#include "engine/GLView.h"

#include <string>
#include <vector>

namespace eng {

class OffscreenGLView : public GLView {
public:
    OffscreenGLView() = default;
    ~OffscreenGLView() override;

    // Creates the context and a frame of width x height pixels. False with a
    // log line when no GL ES 2 context can be made.
    bool init(int width, int height);

    bool isOpenGLReady() const override { return m_context.isValid(); }
    // Finishes the frame's drawing and counts it.
    void swapBuffers() override;
    void end() override;
    void applyViewport(const Rect& viewportInPixels) override;
    // Also resizes the framebuffer.
    void setFrameSize(float width, float height) override;

    // Destroys the context and makes a new one of the same size: every GL
    // object is gone, as after an Android context loss. The caller then runs
    // the reload sequence (reloadAfterContextLoss).
    bool recreateContext();

    // The last frame's pixels, RGBA rows top-down, frame width x height.
    std::vector<uint8_t> readPixels() const;
    // Writes the frame as a PNG; false with a log line.
    bool saveScreenshot(const std::string& path) const override;

    unsigned long framesPresented() const { return m_frames; }
    EGLOffscreenContext& context() { return m_context; }

private:
    EGLOffscreenContext m_context;
    unsigned long m_frames = 0;
};

}  // namespace eng
