// A chat window of 40 lines per frame: extended labels of mixed markup
// (channel colours, player and item links, VIP marks, places) laid out and
// drawn, beside plain bitmap-font labels of the same visible text made and
// drawn; and both drawn from labels made once. Frames run off-screen on
// Mesa and end with glFinish.
#include "UI/UIBatchRenderer.h"
#include "UI/UIText.h"
#include "UI/UITextEx.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLRenderer.h"
#include "engine/LabelBMFont.h"
#include "engine/QuadBatch.h"
#include "engine/Scene.h"

#include <benchmark/benchmark.h>

#include "BenchStage.h"

#include <string>
#include <vector>

namespace {

constexpr int kLines = 40;
constexpr float kLineWidth = 600.f;

// Line i carries its own ids: for i = 3 the player tag holds 1003 around 玩家3 and the item tag
// holds 8.
std::string chatLine(int i)
{
    const std::string id = std::to_string(1000 + i);
    return "<C=255,200,0>[世界]</C><N=" + id + ">玩家" + std::to_string(i % 100) +
           "</N>说:获得<I=" + std::to_string(5 + i) + "><C=0,255,0>[装备]</C></I>@V3 传送到<D=3,10,20>主城</D>";
}
// Has to spell the same visible text as chatLine() with the tags and @V3 taken out, or the two
// sides stop being comparable.
std::string plainLine(int i) { return "[世界]玩家" + std::to_string(i % 100) + "说:获得[装备] 传送到主城"; }

class ChatScene : public eng::Scene {
public:
    void visit() override
    {
        eng::Scene::visit();
        // Quads still batched after the walk belong to this frame, so they are submitted before
        // visit() returns.
        UIBatchRenderer::instance()->flush();
    }
};

struct Stage {
    benchsupport::GLStage gl{960, 640};
    ChatScene* scene = nullptr;
    eng::Node* window = nullptr;
    // Stays false when the GL context or the font is missing; run() then skips the benchmark.
    bool ok = false;

    Stage()
    {
        if (!gl.ok)
            return;
        eng::FileUtils::getInstance()->setSearchPaths({QV_BENCH_FONTS});
        eng::Director* d = eng::Director::getInstance();
        d->setProjection(eng::Projection::TwoD);
        UIBatchRenderer::instance()->initilize();
        // Empties the batch from the label draw callback too, so quads batched by then need not
        // wait for the end of the visit.
        d->setLabelDrawCallback([] { UIBatchRenderer::instance()->flush(); });
        scene = new ChatScene();
        scene->init();
        window = new eng::Node();
        window->init();
        scene->addChild(window);
        // The scene holds the window from here on, so the reference from new is given up.
        window->release();
        d->runWithScene(scene);
        scene->release();
        d->mainLoop(0.f);
        ok = eng::BMFontCache::get("Font/ms_font.fnt") != nullptr;
    }
    void frame()
    {
        eng::Director::getInstance()->mainLoop(1.f / 60.f);
        // Waits for the GL work to end, so the timed loop counts the drawing and not just its
        // submission.
        glFinish();
    }
    void clear() { window->removeAllChildrenWithCleanup(true); }
    void addRich()
    {
        for (int i = 0; i < kLines; ++i) {
            UITextEx* l = UITextEx::initUITextWithString(chatLine(i), 24.f, eng::Size(kLineWidth, 0),
                                                         "Font/ms_font.fnt", 34, 0, 0);
            l->setPosition(10, float(640 - 16 * (i + 1)));
            window->addChild(l);
        }
    }
    void addPlain()
    {
        for (int i = 0; i < kLines; ++i) {
            eng::LabelBMFont* l = eng::LabelBMFont::create(plainLine(i), "Font/ms_font.fnt", kLineWidth);
            l->setAnchorPoint(eng::Point(0, 0));
            l->setPosition(10, float(640 - 16 * (i + 1)));
            window->addChild(l);
        }
    }
};

Stage& stage()
{
    static Stage* s = new Stage();
    return *s;
}

// Draws one frame before timing, to keep first-draw work out of the loop. With rebuildEachFrame,
// clearing and building are timed as well; without it each iteration redraws the labels made
// before the loop.
template <class Build>
void run(benchmark::State& state, Build build, bool rebuildEachFrame)
{
    Stage& s = stage();
    if (!s.ok)
        return state.SkipWithError("no off-screen GL context or font");
    s.clear();
    build(s);
    s.frame();
    // Read after the warm-up frame, so the difference below covers the timed frames alone.
    const unsigned long long calls = eng::drawCallCount();
    for (auto _ : state) {
        if (rebuildEachFrame) {
            s.clear();
            build(s);
        }
        s.frame();
    }
    state.counters["draw calls/frame"] =
        double(eng::drawCallCount() - calls) / double(state.iterations() ? state.iterations() : 1);
    state.SetItemsProcessed(int64_t(state.iterations()) * kLines);
    // The stage is shared, so the labels must not stay for the next benchmark.
    s.clear();
    s.frame();
}

void BM_ChatWindowMarkupLaidOutAndDrawn(benchmark::State& state)
{
    run(
        state, [](Stage& s) { s.addRich(); }, true);
}
BENCHMARK(BM_ChatWindowMarkupLaidOutAndDrawn)->Unit(benchmark::kMicrosecond);

void BM_ChatWindowPlainLabelsMadeAndDrawn(benchmark::State& state)
{
    run(
        state, [](Stage& s) { s.addPlain(); }, true);
}
BENCHMARK(BM_ChatWindowPlainLabelsMadeAndDrawn)->Unit(benchmark::kMicrosecond);

void BM_ChatWindowMarkupDrawn(benchmark::State& state)
{
    run(
        state, [](Stage& s) { s.addRich(); }, false);
}
BENCHMARK(BM_ChatWindowMarkupDrawn)->Unit(benchmark::kMicrosecond);

void BM_ChatWindowPlainLabelsDrawn(benchmark::State& state)
{
    run(
        state, [](Stage& s) { s.addPlain(); }, false);
}
BENCHMARK(BM_ChatWindowPlainLabelsDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
