// One frame of N actors in view (30, 300 and 3000), their update and their drawing,
// off-screen at 800 x 480 on Mesa, beside as many plain sprite nodes of one texture:
//   actors_N/ours   N monsters of the sample world in the map's actor layer: the
//                   registry's update walk (commands, animation, effects, state
//                   machine, motion) and the director's frame that draws and presents them
//   actors_N/floor  N sprite nodes in a scene of their own, the director's frame
// CPU time of the main thread (the software rasteriser's own threads apart). Each frame
// is presented (the view's glFinish); the counters give the draw calls, quads and upload
// bytes of a frame. A cost per actor that stays the same at every N shows as the same
// ratio at every N.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "BenchFiles.h"
#include "BenchStage.h"
#include "Ratios.h"
#include "common/app/GameScene.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CMonster.h"
#include "protocol/pk_player.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

benchsupport::GLStage& stage()
{
    static auto* s = new benchsupport::GLStage(800, 480);
    return *s;
}

void settle(int frames) { benchsupport::settle(frames, kFrame); }

// Where the i-th actor or sprite of a run stands: spread over the view.
float xAt(int i) { return float(20 + (i * 37) % 760); }
float yAt(int i) { return float(20 + (i * 53) % 440); }

[[gnu::noinline]] void ActorsFrame(ActorManager* actors)
{
    actors->update(kFrame);
    eng::Director::getInstance()->mainLoop(kFrame);
}

[[gnu::noinline]] void SpritesFrame() { eng::Director::getInstance()->mainLoop(kFrame); }

void Actors(benchmark::State& state, int count)
{
    if (!stage().ok)
        return state.SkipWithError("no off-screen GL context");
    static const benchsupport::TempDir folder("actors_frame");
    eng::FileUtils::getInstance()->setWritablePath(folder.path());
    eng::FileUtils::getInstance()->setSearchPaths({folder.path() + "/", std::string(QV_RUN_RESOURCES) + "/"});
    eng::SettingsStore::destroyInstance();
    stage().resetDirector();
    GameScene::create();
    eng::Director::getInstance()->mainLoop(0.f);
    ActorManager* actors = GameScene::GetActorManager();
    for (int i = 0; i < count; ++i) {
        pk::LookInfoMonster m;
        m.monsterId = 1000 + i;
        m.monsterDataId = 1;
        m.x = int16_t(xAt(i));
        m.y = int16_t(yAt(i));
        m.hpPercent = 100;
        CMonster::node()->onLookInfoMonster(&m);
    }
    settle(30);
    if (actors->GetMapActors().size() < size_t(count))
        return state.SkipWithError("the monsters were not registered");
    const benchsupport::DrawnFrames drawn(stage());
    for (auto _ : state)
        ActorsFrame(actors);
    drawn.report(state);
    state.counters["actors"] = double(actors->GetMapActors().size());
    state.SetItemsProcessed(int64_t(state.iterations()) * count);
    stage().resetDirector();
}

void PlainSprites(benchmark::State& state, int count)
{
    if (!stage().ok)
        return state.SkipWithError("no off-screen GL context");
    stage().resetDirector();
    std::vector<uint8_t> px(32 * 32 * 4, 0xA0);
    auto* texture = new eng::Texture2D();
    texture->initWithData(px.data(), eng::PixelFormat::RGBA8888, 32, 32, eng::Size(32, 32), false);
    eng::Scene* scene = eng::Scene::create();
    for (int i = 0; i < count; ++i) {
        eng::Sprite* sprite = eng::Sprite::createWithTexture(texture);
        sprite->setPosition(xAt(i), yAt(i));
        scene->addChild(sprite);
    }
    eng::Director::getInstance()->replaceScene(scene);
    eng::Director::getInstance()->mainLoop(0.f);
    const benchsupport::DrawnFrames drawn(stage());
    for (auto _ : state)
        SpritesFrame();
    drawn.report(state);
    state.SetItemsProcessed(int64_t(state.iterations()) * count);
    stage().resetDirector();
    texture->release();
}

const int registered = [] {
    for (int count : {30, 300, 3000}) {
        const std::string group = "actors_" + std::to_string(count) + "/";
        benchmark::RegisterBenchmark((group + "ours").c_str(), Actors, count)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((group + "floor").c_str(), PlainSprites, count)->Unit(benchmark::kMicrosecond);
    }
    return 0;
}();

}  // namespace

QV_BENCHMARK_MAIN_WITH_RATIOS()
