// Textured quads per second through the GL path at 640x360, off-screen on
// Mesa. Sides of each case:
//   ours        sprite nodes of one texture in the running scene, drawn by the
//               director (transform per node; consecutive sprites share a call)
//   floor       the same number of quads, placed already, through one batch
//   clear_only  a frame that only clears
// Wall-clock time: the software rasteriser works on threads of its own.
#include "engine/Director.h"
#include "engine/GLRenderer.h"
#include "engine/Matrix.h"
#include "engine/QuadBatch.h"
#include "engine/Scene.h"
#include "engine/ShaderCache.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include <benchmark/benchmark.h>

#include "BenchStage.h"
#include "Ratios.h"

#include <memory>
#include <string>
#include <vector>

namespace {

struct Stage {
    benchsupport::GLStage gl{640, 360};
    eng::Texture2D* texture = nullptr;
    bool ok = false;

    Stage()
    {
        if (!gl.ok)
            return;
        eng::Director::getInstance()->setProjection(eng::Projection::TwoD);
        std::vector<uint8_t> px(32 * 32 * 4);
        for (size_t i = 0; i < px.size(); ++i)
            px[i] = uint8_t(i * 7);
        texture = new eng::Texture2D();
        ok = texture->initWithData(px.data(), eng::PixelFormat::RGBA8888, 32, 32, eng::Size(32, 32), false);
    }
};

Stage& stage()
{
    static Stage* s = new Stage();
    return *s;
}

eng::Scene* freshScene()
{
    eng::Director* d = eng::Director::getInstance();
    eng::Scene* scene = eng::Scene::create();
    d->replaceScene(scene);
    d->mainLoop(0.f);
    return scene;
}

void BM_ClearOnlyFrame(benchmark::State& state)
{
    if (!stage().ok)
        return state.SkipWithError("no off-screen GL context");
    freshScene();
    for (auto _ : state)
        eng::Director::getInstance()->mainLoop(1.f / 60.f);
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// The quad of the i-th sprite of a case, placed where the sprite node puts it.
eng::Sprite* caseSprite(eng::Texture2D* texture, int i)
{
    eng::Sprite* sp = eng::Sprite::createWithTexture(texture);
    sp->setPosition(float((i * 37) % 640), float((i * 53) % 360));
    sp->setRotation(float(i % 360));
    return sp;
}

// One frame of each side is a function of its own, so that an instruction count
// (valgrind --tool=callgrind --toggle-collect=...; LP_NUM_THREADS=0 keeps Mesa's work on
// this thread) can take it alone.
[[gnu::noinline]] void OursFrame() { eng::Director::getInstance()->mainLoop(1.f / 60.f); }

[[gnu::noinline]] void FloorFrame(eng::GLRenderer* r, const eng::QuadBatch& batch, eng::GLProgram* program, Stage& s)
{
    r->beginFrame();
    eng::drawQuads(program, eng::MatrixStack::instance().modelViewProjection(), s.texture->getName(), GL_SRC_ALPHA,
                   GL_ONE_MINUS_SRC_ALPHA, batch.quads().data(), batch.size());
    r->endFrame();
    s.gl.view.swapBuffers();
}

// The sprites' quads, placed already, drawn with one batch.
void BM_BatchedQuads(benchmark::State& state)
{
    Stage& s = stage();
    if (!s.ok)
        return state.SkipWithError("no off-screen GL context");
    const int n = int(state.range(0));
    eng::QuadBatch batch;
    for (int i = 0; i < n; ++i) {
        eng::Sprite* sp = caseSprite(s.texture, i);
        const eng::AffineTransform t = sp->nodeToParentTransform();
        eng::Quad q = sp->getQuad();
        for (eng::Vertex* v : {&q.tl, &q.bl, &q.tr, &q.br}) {
            const float x = v->x, y = v->y;
            v->x = t.a * x + t.c * y + t.tx;
            v->y = t.b * x + t.d * y + t.ty;
        }
        batch.add(q);
    }
    eng::GLProgram* program = eng::ShaderCache::instance().programForKey(eng::kShaderPositionTextureColor);
    eng::GLRenderer* r = eng::GLRenderer::getInstance();
    r->beginFrame();  // warm: the driver builds its shaders on first use
    eng::drawQuads(program, eng::MatrixStack::instance().modelViewProjection(), s.texture->getName(), GL_SRC_ALPHA,
                   GL_ONE_MINUS_SRC_ALPHA, batch.quads().data(), batch.size());
    r->endFrame();
    for (auto _ : state)
        FloorFrame(r, batch, program, s);
    state.SetItemsProcessed(int64_t(state.iterations()) * n);
    state.counters["quads/s"] = benchmark::Counter(double(state.iterations()) * n, benchmark::Counter::kIsRate);
}

// Sprite nodes in the running scene.
void BM_SpriteNodes(benchmark::State& state)
{
    Stage& s = stage();
    if (!s.ok)
        return state.SkipWithError("no off-screen GL context");
    const int n = int(state.range(0));
    eng::Scene* scene = freshScene();
    for (int i = 0; i < n; ++i)
        scene->addChild(caseSprite(s.texture, i));
    eng::Director::getInstance()->mainLoop(1.f / 60.f);  // warm, as the floor
    for (auto _ : state)
        OursFrame();
    state.SetItemsProcessed(int64_t(state.iterations()) * n);
    state.counters["quads/s"] = benchmark::Counter(double(state.iterations()) * n, benchmark::Counter::kIsRate);
}
const int registered = [] {
    for (int n : {100, 1000}) {
        const std::string group = "quads_" + std::to_string(n) + "/";
        benchmark::RegisterBenchmark((group + "ours").c_str(), BM_SpriteNodes)
            ->Arg(n)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((group + "floor").c_str(), BM_BatchedQuads)
            ->Arg(n)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((group + "clear_only").c_str(), BM_ClearOnlyFrame)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
    }
    return 0;
}();

}  // namespace

QV_BENCHMARK_MAIN_WITH_WALL_TIME_RATIOS()
