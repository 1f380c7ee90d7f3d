// One frame of the main loop (the root scene's update) with empty callback
// and UI queues and a run state that does no work, beside a whole director
// frame (scheduler, visit, pool) around it.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "BenchFiles.h"
#include "app/GameScene.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/SettingsStore.h"

namespace {

GameScene* startScene()
{
    static const benchsupport::TempDir folder("main_loop");
    const std::string& dir = folder.path();
    eng::FileUtils::getInstance()->setWritablePath(dir);
    eng::FileUtils::getInstance()->setSearchPaths({dir + "/"});
    eng::SettingsStore::destroyInstance();
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    GameScene* scene = GameScene::create();
    director->mainLoop(0.f);  // running, in the language state (no work of its own)
    return scene;
}

void BM_MainLoopUpdate(benchmark::State& state)
{
    GameScene* scene = startScene();
    for (auto _ : state)
        scene->update(1.f / 60.f);
    eng::Director::getInstance()->reset();
}
BENCHMARK(BM_MainLoopUpdate);

void BM_DirectorFrame(benchmark::State& state)
{
    startScene();
    eng::Director* director = eng::Director::getInstance();
    for (auto _ : state)
        director->mainLoop(1.f / 60.f);
    director->reset();
}
BENCHMARK(BM_DirectorFrame);

}  // namespace
