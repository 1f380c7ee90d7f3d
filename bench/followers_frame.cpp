// One world frame of 100 players in view, their update and their drawing,
// off-screen at 800 x 480 on Mesa, with and without their artifact followers:
//   players_100/followers   each player of artifact level 3 has its follower
//                           (its sprite, facing and glide after the player)
//   players_100/alone       the same players without an artifact
// CPU time of the main thread. The counters allocs_per_frame and allocs_median_frame
// give the client's heap allocations on the main thread in a frame, on average and in
// the median frame (the followers add none); every other second the players step, so
// the followers turn and glide (and the players that step into water change their look).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "BenchFiles.h"
#include "BenchStage.h"
#include "BenchTown.h"
#include "MagicSystem/CMagicWeaponConfig.h"
#include "MagicSystem/CMagicWeaponFollow.h"
#include "Ratios.h"
#include "app/RootScene.h"
#include "engine/Director.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CPlayer.h"
#include "protocol/pk_player_world.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kPlayers = 100;

benchsupport::GLStage& stage()
{
    static auto* s = new benchsupport::GLStage(800, 480);
    return *s;
}

float xAt(int i) { return float(benchsupport::crowdX(i)); }
float yAt(int i) { return float(benchsupport::crowdY(i)); }

[[gnu::noinline]] void WorldFrame(ActorManager* actors, int frame)
{
    // The players step back and forth, 200 pixels: their followers glide after them.
    const float dx = (frame / 60) % 2 == 0 ? 200.f : 0.f;
    if (frame % 60 == 0) {
        for (int i = 0; i < kPlayers; ++i)
            if (Actor* p = actors->FindActor(5000 + i))
                p->setPosition(xAt(i) + dx, yAt(i));
    }
    actors->update(kFrame);
    eng::Director::getInstance()->mainLoop(kFrame);
}

void Players(benchmark::State& state, bool followers)
{
    if (!stage().ok)
        return state.SkipWithError("no off-screen GL context");
    static const benchsupport::TempDir folder("followers_frame");
    if (!benchsupport::enterTown(stage(), folder, kFrame))
        return state.SkipWithError("the world did not load");
    CMagicWeaponConfig::instance()->init();
    ActorManager* actors = RootScene::GetActorManager();
    pk::LookInfoPlayerList list;
    for (int i = 0; i < kPlayers; ++i) {
        pk::LookInfoPlayer p = benchsupport::crowdPlayer(i, 100);
        p.magicWeapon = followers ? 3 : 0;
        list.players.push_back(p);
    }
    pk::OnLookInfoPlayerList(&list);
    benchsupport::settle(30, kFrame);
    int shown = 0;
    for (int i = 0; i < kPlayers; ++i)
        if (auto* p = dynamic_cast<CPlayer*>(actors->FindActor(5000 + i)); p && p->getMagicFollow())
            ++shown;
    if (followers && shown != kPlayers)
        return state.SkipWithError("the followers were not made");
    // A round of the players' steps before counting, so every first-time cost is paid.
    for (int f = 0; f < 180; ++f)
        WorldFrame(actors, f);
    const benchsupport::DrawnFrames drawn(stage());
    benchsupport::FrameAllocations allocations(state);
    int frame = 0;
    for (auto _ : state) {
        const auto counted = allocations.frame();
        WorldFrame(actors, frame++);
    }
    drawn.report(state);
    allocations.report(state);
    state.counters["followers"] = double(shown);
    state.SetItemsProcessed(int64_t(state.iterations()) * kPlayers);
    stage().resetDirector();
}

const int registered = [] {
    benchmark::RegisterBenchmark("players_100/followers", Players, true)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("players_100/alone", Players, false)->Unit(benchmark::kMicrosecond);
    return 0;
}();

}  // namespace

QV_BENCHMARK_MAIN_WITH_RATIOS()
