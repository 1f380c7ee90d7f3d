// Textured quads per second through the GL path at 640x360, off-screen on
// Mesa: a frame that only clears (the floor), quads through one batch per
// frame, and sprite nodes drawn by the director (one draw call each).
// Wall-clock time: the software rasteriser works on threads of its own.
#include "engine/Director.h"
#include "engine/GLRenderer.h"
#include "engine/OffscreenGLView.h"
#include "engine/QuadBatch.h"
#include "engine/Scene.h"
#include "engine/ShaderCache.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

struct Stage {
    eng::OffscreenGLView view;
    eng::Texture2D* texture = nullptr;
    bool ok = false;

    Stage() {
        setenv("EGL_PLATFORM", "surfaceless", 0);
        if (!view.init(640, 360)) return;
        view.setDesignResolutionSize(640, 360, eng::ResolutionPolicy::ShowAll);
        eng::GLView::setShared(&view);
        if (!eng::GLRenderer::install(&view)) return;
        eng::Director::getInstance()->setProjection(eng::Projection::TwoD);
        std::vector<uint8_t> px(32 * 32 * 4);
        for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t(i * 7);
        texture = new eng::Texture2D();
        ok = texture->initWithData(px.data(), eng::PixelFormat::RGBA8888, 32, 32, eng::Size(32, 32), false);
    }
};

Stage& stage() {
    static Stage* s = new Stage();
    return *s;
}

eng::Scene* freshScene() {
    eng::Director* d = eng::Director::getInstance();
    eng::Scene* scene = eng::Scene::create();
    d->replaceScene(scene);
    d->mainLoop(0.f);
    return scene;
}

void BM_ClearOnlyFrame(benchmark::State& state) {
    if (!stage().ok) return state.SkipWithError("no off-screen GL context");
    freshScene();
    for (auto _ : state) eng::Director::getInstance()->mainLoop(1.f / 60.f);
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ClearOnlyFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Quads spread over the frame, drawn with one batch (split per 16384).
void BM_BatchedQuads(benchmark::State& state) {
    Stage& s = stage();
    if (!s.ok) return state.SkipWithError("no off-screen GL context");
    const auto n = size_t(state.range(0));
    eng::QuadBatch batch;
    for (size_t i = 0; i < n; ++i) {
        const float x = float((i * 37) % 608), y = float((i * 53) % 328);
        auto v = [&](float px, float py, float u, float t) { return eng::Vertex{px, py, 0, 255, 255, 255, 255, u, t}; };
        batch.add({v(x, y + 32, 0, 0), v(x, y, 0, 1), v(x + 32, y + 32, 1, 0), v(x + 32, y, 1, 1)});
    }
    eng::GLProgram* program = eng::ShaderCache::instance().programForKey(eng::kShaderPositionTextureColor);
    eng::GLRenderer* r = eng::GLRenderer::getInstance();
    for (auto _ : state) {
        r->beginFrame();
        batch.draw(program, s.texture->getName(), GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        r->endFrame();
        s.view.swapBuffers();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(n));
    state.counters["quads/s"] = benchmark::Counter(double(state.iterations()) * double(n), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BatchedQuads)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Sprite nodes in the running scene: transform per node, one draw call each.
void BM_SpriteNodes(benchmark::State& state) {
    Stage& s = stage();
    if (!s.ok) return state.SkipWithError("no off-screen GL context");
    const int n = int(state.range(0));
    eng::Scene* scene = freshScene();
    for (int i = 0; i < n; ++i) {
        eng::Sprite* sp = eng::Sprite::createWithTexture(s.texture);
        sp->setPosition(float((i * 37) % 640), float((i * 53) % 360));
        sp->setRotation(float(i % 360));
        scene->addChild(sp);
    }
    for (auto _ : state) eng::Director::getInstance()->mainLoop(1.f / 60.f);
    state.SetItemsProcessed(int64_t(state.iterations()) * n);
    state.counters["quads/s"] = benchmark::Counter(double(state.iterations()) * n, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SpriteNodes)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
