// The off-screen GL stage of the frame benchmarks: a view on Mesa's
// surfaceless platform installed as the renderer's, and frames run until the
// resource loader's work has landed.
#pragma once

#include <cstdlib>

#include "engine/Director.h"
#include "engine/GLRenderer.h"
#include "engine/OffscreenGLView.h"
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

}  // namespace benchsupport
