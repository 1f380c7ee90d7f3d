// The off-screen GL stage of the frame benchmarks: a view on Mesa's
// surfaceless platform installed as the renderer's, and frames run until the
// resource loader's work has landed.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/Director.h"
#include "engine/GLRenderer.h"
#include "engine/OffscreenGLView.h"
#include "engine/QuadBatch.h"
#include "engine/ResourceLoader.h"

namespace benchsupport {

struct GLStage {
    eng::OffscreenGLView view;
    bool ok = false;

    GLStage(int width, int height)
    {
        setenv("EGL_PLATFORM", "surfaceless", 0);
        if (!view.init(width, height))
            return;
        view.setDesignResolutionSize(float(width), float(height), eng::ResolutionPolicy::ShowAll);
        eng::GLView::setShared(&view);
        ok = eng::GLRenderer::install(&view);
    }

    // The director's reset drops its view and renderer: a scene set up after one is drawn
    // and presented only once they are given back.
    void resetDirector()
    {
        eng::Director::getInstance()->reset();
        if (ok)
            ok = eng::GLRenderer::install(&view);
    }
};

// Runs frames of dt seconds, each after the loader's pending work is done.
inline void settle(int frames, float dt)
{
    eng::ResourceLoader* loader = eng::ResourceLoader::getInstance();
    for (int i = 0; i < frames; ++i) {
        loader->waitUntilIdle();
        loader->deliverCompletions();
        eng::Director::getInstance()->mainLoop(dt);
    }
}

// Counts what the timed frames drew: frames presented (each ends with the view's
// glFinish), and per frame the draw calls, quads and bytes handed to GL.
class DrawnFrames {
public:
    explicit DrawnFrames(const GLStage& stage)
        : m_stage(stage), m_presented(stage.view.framesPresented()), m_start(eng::renderCounters())
    {
    }

    // Sets the counters; an error when no frame was presented.
    void report(benchmark::State& state) const
    {
        const eng::RenderCounters now = eng::renderCounters();
        const double presented = double(m_stage.view.framesPresented() - m_presented);
        state.counters["presented"] = presented;
        const double n = presented > 0 ? presented : 1;
        state.counters["draw_calls"] = double(now.drawCalls - m_start.drawCalls) / n;
        state.counters["quads"] = double(now.quads - m_start.quads) / n;
        state.counters["upload_bytes"] = double(now.uploadBytes - m_start.uploadBytes) / n;
        if (presented < double(state.iterations()))
            state.SkipWithError("the frames were not presented");
    }

private:
    const GLStage& m_stage;
    unsigned long m_presented;
    eng::RenderCounters m_start;
};

}  // namespace benchsupport
