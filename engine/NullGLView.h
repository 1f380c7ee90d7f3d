#pragma once
// A GL view without a surface: sizes and conversions work, nothing is shown.
// Counts presented frames.

#include "engine/GLView.h"

namespace eng {

class NullGLView : public GLView {
public:
    NullGLView() = default;
    NullGLView(float frameWidth, float frameHeight) { setFrameSize(frameWidth, frameHeight); }

    bool isOpenGLReady() const override { return !m_ended; }
    void swapBuffers() override { ++m_framesPresented; }
    void end() override { m_ended = true; }

    unsigned long framesPresented() const { return m_framesPresented; }

private:
    unsigned long m_framesPresented = 0;
    bool m_ended = false;
};

}  // namespace eng
