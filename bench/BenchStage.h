// The off-screen GL stage of the frame benchmarks: a view on Mesa's
// surfaceless platform installed as the renderer's, and frames run until the
// resource loader's work has landed.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/Director.h"
#include "engine/GLRenderer.h"
#include "engine/HeapPolicy.h"
#include "engine/OffscreenGLView.h"
#include "engine/QuadBatch.h"
#include "engine/ResourceLoader.h"
#include "tools/alloccount/AllocationCounter.h"

namespace benchsupport {

struct GLStage {
    eng::OffscreenGLView view;
    bool ok = false;

    GLStage(int width, int height)
    {
        setenv("EGL_PLATFORM", "surfaceless", 0);
        // Mesa's software rasteriser makes its threads only when the process may run on more
        // than one core; pinned to one, it rasterises every frame on the main thread, whose
        // CPU time is the figure. Its own threads keep that work apart on any pinning
        // (LP_NUM_THREADS=0 from outside keeps it on the main thread, for a profile of all).
        setenv("LP_NUM_THREADS", "2", 0);
        // The heap as the client's start sets it.
        eng::applyHeapPolicy();
        if (!view.init(width, height))
            return;
        alloccount::markGLDriver();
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
// glFinish), and per frame the draw calls, quads and bytes handed to GL. With
// QV_BENCH_SHOT set, the first made in the process writes the frame drawn before
// the timed ones to that PNG file, for comparing what two builds draw.
class DrawnFrames {
public:
    explicit DrawnFrames(const GLStage& stage)
        : m_stage(stage), m_presented(stage.view.framesPresented()), m_start(eng::renderCounters())
    {
        static bool shot = false;
        const char* path = std::getenv("QV_BENCH_SHOT");
        if (path && *path && !shot) {
            shot = true;
            if (!stage.view.saveScreenshot(path))
                std::fprintf(stderr, "QV_BENCH_SHOT: %s not written\n", path);
        }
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

// The heap allocations on the main thread (the one that runs the frames) in each timed
// frame, counted around it (what the benchmark library does between frames is left out):
// the client's on average (allocs_per_frame) and in the median frame
// (allocs_median_frame), as a frame that loads or changes something allocates and a
// steady one should not, the share of frames in which the client allocates at all
// (allocating_frames) and the most of one frame (allocs_max_frame); and the GL driver's
// on average (driver_allocs_per_frame). With QV_ALLOC_TRACE set in the environment, each
// timed frame is announced on standard error ("frame N") and each of the client's
// allocations in it is written there with its backtrace (alloccount::traceThread).
//
//   benchsupport::FrameAllocations allocations(state);
//   for (auto _ : state) {
//       const auto counted = allocations.frame();
//       ... one frame ...
//   }
//   allocations.report(state);
class FrameAllocations {
public:
    explicit FrameAllocations(const benchmark::State& state) : m_trace(std::getenv("QV_ALLOC_TRACE") != nullptr)
    {
        m_frames.reserve(size_t(state.max_iterations));
        if (m_trace) {
            // Loads what tracing needs before the first frame counted.
            alloccount::traceThread(true);
            alloccount::traceThread(false);
        }
    }

    class Frame {
    public:
        explicit Frame(FrameAllocations& owner) : m_owner(owner), m_start(alloccount::threadCounts())
        {
            if (m_owner.m_trace)
                alloccount::traceThread(true);
        }
        ~Frame()
        {
            if (m_owner.m_trace)
                alloccount::traceThread(false);
            m_owner.add(m_start, alloccount::threadCounts());
        }
        Frame(const Frame&) = delete;
        Frame& operator=(const Frame&) = delete;

    private:
        FrameAllocations& m_owner;
        alloccount::Counts m_start;
    };
    // Counts the allocations until it goes; allocates nothing.
    Frame frame()
    {
        if (m_trace)
            std::fprintf(stderr, "frame %zu\n", m_frames.size());
        return Frame(*this);
    }

    void report(benchmark::State& state)
    {
        if (!alloccount::counting() || m_frames.empty())
            return;
        const double n = double(m_frames.size());
        unsigned long long own = 0;
        size_t allocating = 0;
        for (unsigned long long f : m_frames) {
            own += f;
            allocating += f > 0 ? 1 : 0;
        }
        const unsigned long long most = *std::max_element(m_frames.begin(), m_frames.end());
        std::nth_element(m_frames.begin(), m_frames.begin() + m_frames.size() / 2, m_frames.end());
        state.counters["allocs_per_frame"] = double(own) / n;
        state.counters["allocs_median_frame"] = double(m_frames[m_frames.size() / 2]);
        state.counters["allocating_frames"] = double(allocating) / n;
        state.counters["allocs_max_frame"] = double(most);
        state.counters["driver_allocs_per_frame"] = double(m_driver) / n;
    }

private:
    void add(const alloccount::Counts& start, const alloccount::Counts& end)
    {
        if (m_frames.size() < m_frames.capacity())
            m_frames.push_back(end.own() - start.own());
        m_driver += end.driver - start.driver;
    }

    bool m_trace;
    std::vector<unsigned long long> m_frames;
    unsigned long long m_driver = 0;
};

}  // namespace benchsupport
