// The UI batch renderer: quads appended per second beside a memcpy of the
// same vertex bytes, and one frame of a window of 200 elements (the element
// walk, the CPU transform and the one draw call) beside the same quads drawn
// as one prebuilt batch. Frames run off-screen on Mesa and end with
// glFinish, so both frame cases include the same rasterisation.
#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/UI.h"
#include "UI/UIBatchRenderer.h"
#include "engine/Director.h"
#include "engine/GLRenderer.h"
#include "engine/Matrix.h"
#include "engine/QuadBatch.h"
#include "engine/Scene.h"
#include "engine/ShaderCache.h"
#include "engine/Texture2D.h"

#include <benchmark/benchmark.h>

#include "BenchStage.h"

#include <cstring>
#include <vector>

namespace {

constexpr int kQuadsPerRound = 1000;
constexpr int kElements = 200;

void BM_AppendQuads(benchmark::State& state)
{
    UIBatchRenderer* r = UIBatchRenderer::instance();
    r->resizeCapicity(kQuadsPerRound + 1);
    const eng::Color4B white{255, 255, 255, 200};
    for (auto _ : state) {
        // Without a GL context the flush only empties the batch.
        r->flush();
        for (int i = 0; i < kQuadsPerRound; ++i)
            r->drawImage(0, 0, 16, 16, 64, 64, i % 600, i % 300, 16, 16, white);
        benchmark::DoNotOptimize(r->getQuads());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kQuadsPerRound);
    state.SetBytesProcessed(int64_t(state.iterations()) * kQuadsPerRound * int64_t(sizeof(eng::Quad)));
}
BENCHMARK(BM_AppendQuads);

void BM_MemcpyQuads(benchmark::State& state)
{
    std::vector<eng::Quad> from(kQuadsPerRound), to(kQuadsPerRound);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), sizeof(eng::Quad) * kQuadsPerRound);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kQuadsPerRound);
    state.SetBytesProcessed(int64_t(state.iterations()) * kQuadsPerRound * int64_t(sizeof(eng::Quad)));
}
BENCHMARK(BM_MemcpyQuads);

// The UI root's scene: flushes the UI batch at the end of its visit.
class UIScene : public eng::Scene {
public:
    void visit() override
    {
        eng::Scene::visit();
        UIBatchRenderer::instance()->flush();
    }
};

struct Stage {
    benchsupport::GLStage gl{640, 360};
    eng::Texture2D* texture = nullptr;
    RenderBatchData region;
    UIScene* scene = nullptr;
    UI* window = nullptr;
    bool ok = false;

    Stage()
    {
        if (!gl.ok)
            return;
        eng::Director* d = eng::Director::getInstance();
        d->setProjection(eng::Projection::TwoD);
        UIBatchRenderer::instance()->initilize();
        std::vector<uint8_t> px(64 * 64 * 4, 180);
        texture = new eng::Texture2D();
        if (!texture->initWithData(px.data(), eng::PixelFormat::RGBA8888, 64, 64, eng::Size(64, 64), true))
            return;
        // One atlas region, as a loaded ".bui" would register it.
        texture->retain();
        region.texture = texture;
        region.name = "tile";
        region.batchID = ImageCenter::instance().GenerateNewBatchID();
        region.width = region.height = region.untrimmedWidth = region.untrimmedHeight = 16;
        ImageCenter::instance().AddRenderBatch(&region);

        scene = new UIScene();
        scene->init();
        window = UI::node();
        scene->addChild(window);
        for (int i = 0; i < kElements; ++i) {
            UI* e = UI::node();
            e->setPosition(float((i % 20) * 30 + 10), float((i / 20) * 30 + 20));
            e->setSize(16, 16);
            e->setImage("tile.png", false);
            window->addChild(e);
        }
        d->runWithScene(scene);
        scene->release();
        d->mainLoop(0.f);
        ok = true;
    }
};

Stage& stage()
{
    static Stage* s = new Stage();
    return *s;
}

void BM_WindowOf200Elements(benchmark::State& state)
{
    Stage& s = stage();
    if (!s.ok)
        return state.SkipWithError("no off-screen GL context");
    s.window->setVisible(true);
    const unsigned long long calls = eng::drawCallCount();
    for (auto _ : state) {
        eng::Director::getInstance()->mainLoop(1.f / 60.f);
        glFinish();
    }
    state.counters["draw calls/frame"] =
        double(eng::drawCallCount() - calls) / double(state.iterations() ? state.iterations() : 1);
    state.SetItemsProcessed(int64_t(state.iterations()) * kElements);
}
BENCHMARK(BM_WindowOf200Elements)->Unit(benchmark::kMicrosecond);

void BM_Prebuilt200Quads(benchmark::State& state)
{
    Stage& s = stage();
    if (!s.ok)
        return state.SkipWithError("no off-screen GL context");
    // The quads the window's frame makes, built once.
    s.window->setVisible(true);
    UIBatchRenderer* r = UIBatchRenderer::instance();
    std::vector<eng::Quad> quads;
    for (eng::Node* child : s.window->getChildren()) {
        const eng::Point p = child->getPosition();
        eng::MatrixStack::instance().loadIdentity();
        eng::MatrixStack::instance().translate(p.x, p.y, 0);
        r->drawImage(0, 0, 16, 16, 64, 64, 0, 0, 16, 16, eng::Color4B{});
        quads.push_back(r->getQuads()[r->getQuadCount() - 1]);
    }
    eng::MatrixStack::instance().loadIdentity();
    r->flush();
    s.window->setVisible(false);  // the frame clears and draws only the batch below
    eng::GLProgram* program = eng::ShaderCache::instance().programForKey(eng::kShaderPositionTextureColor);
    eng::GLRenderer* renderer = eng::GLRenderer::getInstance();
    for (auto _ : state) {
        renderer->beginFrame();
        eng::drawQuads(program, eng::MatrixStack::instance().projection(), s.texture->getName(), GL_ONE,
                       GL_ONE_MINUS_SRC_ALPHA, quads.data(), quads.size());
        renderer->endFrame();
        s.gl.view.swapBuffers();
        glFinish();
    }
    s.window->setVisible(true);
    state.SetItemsProcessed(int64_t(state.iterations()) * kElements);
}
BENCHMARK(BM_Prebuilt200Quads)->Unit(benchmark::kMicrosecond);

}  // namespace
