// One frame of 300 actors in view, their update and their drawing, off-screen
// at 800 x 480 on Mesa, beside 300 plain sprite nodes of one texture:
//   actors/ours   300 monsters of the sample world in the map's actor layer:
//                 the registry's update walk (commands, animation, effects,
//                 state machine, motion) and the director's frame that draws them
//   actors/floor  300 sprite nodes in a scene of their own, the director's frame
// CPU time of the main thread (the software rasteriser's own threads apart).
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
#include "engine/GLRenderer.h"
#include "engine/OffscreenGLView.h"
#include "engine/ResourceLoader.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CMonster.h"
#include "protocol/pk_player.h"

namespace {

constexpr int kActors = 300;
constexpr float kFrame = 1.f / 60.f;

benchsupport::GLStage& stage()
{
    static auto* s = new benchsupport::GLStage(800, 480);
    return *s;
}

void settle(int frames) { benchsupport::settle(frames, kFrame); }

[[gnu::noinline]] void ActorsFrame(ActorManager* actors)
{
    actors->update(kFrame);
    eng::Director::getInstance()->mainLoop(kFrame);
}

[[gnu::noinline]] void SpritesFrame() { eng::Director::getInstance()->mainLoop(kFrame); }

void BM_ActorsInView(benchmark::State& state)
{
    if (!stage().ok)
        return state.SkipWithError("no off-screen GL context");
    static const benchsupport::TempDir folder("actors_frame");
    eng::FileUtils::getInstance()->setWritablePath(folder.path());
    eng::FileUtils::getInstance()->setSearchPaths({folder.path() + "/", std::string(QV_RUN_RESOURCES) + "/"});
    eng::SettingsStore::destroyInstance();
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    GameScene::create();
    director->mainLoop(0.f);
    ActorManager* actors = GameScene::GetActorManager();
    pk::LookInfoMonsterList list;
    for (int i = 0; i < kActors; ++i) {
        pk::LookInfoMonster m;
        m.monsterId = 1000 + i;
        m.monsterDataId = 1;
        m.x = int16_t(20 + (i * 37) % 760);
        m.y = int16_t(20 + (i * 53) % 440);
        m.hpPercent = 100;
        list.monsters.push_back(m);
    }
    for (const pk::LookInfoMonster& m : list.monsters)
        CMonster::node()->onLookInfoMonster(&m);
    settle(30);
    if (actors->GetMapActors().size() < size_t(kActors))
        return state.SkipWithError("the monsters were not registered");
    for (auto _ : state)
        ActorsFrame(actors);
    state.SetItemsProcessed(int64_t(state.iterations()) * kActors);
    director->reset();
}
BENCHMARK(BM_ActorsInView)->Name("actors/ours")->Unit(benchmark::kMicrosecond);

void BM_PlainSprites(benchmark::State& state)
{
    if (!stage().ok)
        return state.SkipWithError("no off-screen GL context");
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    std::vector<uint8_t> px(32 * 32 * 4, 0xA0);
    auto* texture = new eng::Texture2D();
    texture->initWithData(px.data(), eng::PixelFormat::RGBA8888, 32, 32, eng::Size(32, 32), false);
    eng::Scene* scene = eng::Scene::create();
    for (int i = 0; i < kActors; ++i) {
        eng::Sprite* sprite = eng::Sprite::createWithTexture(texture);
        sprite->setPosition(float(20 + (i * 37) % 760), float(20 + (i * 53) % 440));
        scene->addChild(sprite);
    }
    director->replaceScene(scene);
    director->mainLoop(0.f);
    for (auto _ : state)
        SpritesFrame();
    state.SetItemsProcessed(int64_t(state.iterations()) * kActors);
    director->reset();
    texture->release();
}
BENCHMARK(BM_PlainSprites)->Name("actors/floor")->Unit(benchmark::kMicrosecond);

}  // namespace

QV_BENCHMARK_MAIN_WITH_RATIOS()
