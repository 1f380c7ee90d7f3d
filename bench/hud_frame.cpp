// One frame of the world with the main HUD, off-screen at 1136 x 640 on Mesa,
// beside the same world frame with the UI layer hidden:
//   hud/ours    the in-game state's update (the HUD first, then the map, the
//               actors and the modules) and the director's frame that draws
//               the map, the hero, a targeted monster and every HUD window,
//               with a skill cooling down
//   hud/floor   the same frame with the UI layer not drawn
// CPU time of the main thread (the software rasteriser's own threads apart). Each frame is
// presented (the view's glFinish); the counters give a frame's draw calls, quads and bytes
// handed to GL.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "BenchFiles.h"
#include "BenchStage.h"
#include "Ratios.h"
#include "UI/UIData.h"
#include "app/GameScene.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLRenderer.h"
#include "engine/OffscreenGLView.h"
#include "engine/ResourceLoader.h"
#include "engine/SettingsStore.h"
#include "game/actor/CHero.h"
#include "tools/worldplay/WorldPlay.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

benchsupport::GLStage& stage()
{
    static auto* s = new benchsupport::GLStage(1136, 640);
    return *s;
}

void settle(int frames) { benchsupport::settle(frames, kFrame); }

// The world entered as the game server's first messages do it; null when it did not load.
CHero* enterWorld()
{
    static const benchsupport::TempDir folder("hud_frame");
    eng::FileUtils::getInstance()->setWritablePath(folder.path());
    eng::FileUtils::getInstance()->setSearchPaths({folder.path() + "/", std::string(QV_RUN_RESOURCES) + "/"});
    _ReloadLocaledUI();
    eng::SettingsStore::destroyInstance();
    stage().resetDirector();
    eng::Director* director = eng::Director::getInstance();
    GameScene::create();
    director->mainLoop(0.f);
    worldplay::loadStartupResources();
    CHero* hero = worldplay::enterAsHero();
    if (!hero)
        return nullptr;
    worldplay::changeMap(1, 560, 400);
    worldplay::showMonster(3001, 1, 640, 400, 60);
    worldplay::fillSkillBar(hero, {101});
    worldplay::target(3001);
    settle(60);
    return hero;
}

[[gnu::noinline]] void WorldFrame() { eng::Director::getInstance()->mainLoop(kFrame); }

void run(benchmark::State& state, bool hud)
{
    if (!stage().ok)
        return state.SkipWithError("no off-screen GL context");
    CHero* hero = enterWorld();
    if (!hero)
        return state.SkipWithError("the world did not load");
    if (eng::Node* ui = GameScene::GetUI())
        ui->setVisible(hud);
    const benchsupport::DrawnFrames drawn(stage());
    for (auto _ : state) {
        // A cool-down that never ends keeps the ring moving.
        if (Skill* skill = hero->getHeroSkill(101))
            skill->cdRemaining = 2.f;
        WorldFrame();
    }
    drawn.report(state);
    GameScene::GetScene()->ChangeState(GAME_STATE_LOGIN);
    stage().resetDirector();
}

void BM_HudWorldFrame(benchmark::State& state) { run(state, true); }
void BM_EmptyWorldFrame(benchmark::State& state) { run(state, false); }

}  // namespace

BENCHMARK(BM_HudWorldFrame)->Name("hud/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptyWorldFrame)->Name("hud/floor")->Unit(benchmark::kMicrosecond);

QV_BENCHMARK_MAIN_WITH_RATIOS()
