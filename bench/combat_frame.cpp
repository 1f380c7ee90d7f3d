// One frame of combat, off-screen at 800 x 480 on Mesa: 50 monsters attack
// the hero in turn (a server-reported skill use and its damage result every
// frame), and the in-game frame runs the registry's update walk (the damage
// labels' phases and the hit effects among it), the combat module's timers
// and the drawing of it all:
//   combat/ours   the frame with 50 attackers and their damage labels
//   combat/floor  the same world without any combat: the update walk and the frame
// CPU time of the main thread (the software rasteriser's own threads apart). Each frame is
// presented (the view's glFinish). A combat record lives 10 s: the warm-up runs longer, so
// that the timed frames start and end with as many records (records_before, records_after).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "BaseModule/Combat/CombatModule.h"
#include "BenchFiles.h"
#include "BenchStage.h"
#include "Ratios.h"
#include "app/GameScene.h"
#include "common/tables/FactionCfg.h"
#include "common/tables/SkillCfg.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLRenderer.h"
#include "engine/OffscreenGLView.h"
#include "engine/ResourceLoader.h"
#include "engine/SettingsStore.h"
#include "game/HeroAndTips.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CMonster.h"
#include "game/actor/CPlayer.h"
#include "protocol/pk_player_combat.h"
#include "protocol/pk_player_world.h"

namespace {

constexpr int kAttackers = 50;
constexpr float kFrame = 1.f / 60.f;

benchsupport::GLStage& stage()
{
    static auto* s = new benchsupport::GLStage(1136, 640);
    return *s;
}

void settle(int frames) { benchsupport::settle(frames, kFrame); }

// The world: the hero in the middle of 50 monsters. Null when it cannot be set up.
ActorManager* world(const benchsupport::TempDir& folder)
{
    eng::FileUtils::getInstance()->setWritablePath(folder.path());
    eng::FileUtils::getInstance()->setSearchPaths(
        {folder.path() + "/", std::string(QV_COMBAT_TABLES) + "/", std::string(QV_RUN_RESOURCES) + "/"});
    eng::SettingsStore::destroyInstance();
    stage().resetDirector();
    eng::Director* director = eng::Director::getInstance();
    GameScene::create();
    director->mainLoop(0.f);
    if (!SkillCfg::instance()->init("combatskill", "combatskilleffect"))
        return nullptr;
    FactionCfg::instance()->init("combatfaction");
    pk::PlayerBaseInfo base{};
    base.playerId = 8;
    base.name = "Hero";
    base.level = 10;
    base.life = base.maxLife = 1000;
    pk::OnPlayerBaseInfo(&base);
    pk::ChangeMap change{};
    change.mapDataId = 1;
    change.mapId = 500;
    change.x = 400;
    change.y = 300;
    pk::OnChangeMap(&change);
    ActorManager* actors = GameScene::GetActorManager();
    for (int i = 0; i < kAttackers; ++i) {
        pk::LookInfoMonster m;
        m.monsterId = 1000 + i;
        m.monsterDataId = 1;
        m.x = int16_t(100 + (i * 37) % 600);
        m.y = int16_t(100 + (i * 53) % 300);
        m.hpPercent = 100;
        CMonster::node()->onLookInfoMonster(&m);
    }
    settle(30);
    if (!game::hero() || actors->GetMapActors().size() < size_t(kAttackers))
        return nullptr;
    // The in-game state's frame runs the registry and the combat module's timers itself.
    const std::vector<int64_t> none;
    CombatModule::instance().HandleSeverCombat(1000, 1, eng::Point(), none, 1);
    director->mainLoop(kFrame);
    const CombatData* probe = CombatModule::instance().GetCombatData(1);
    const bool inGame = probe && probe->elapsedTime > 0.f;
    CombatModule::instance().CleanAllCombatData();
    return inGame ? actors : nullptr;
}

[[gnu::noinline]] void CombatFrame(int frame)
{
    // One attacker a frame starts a skill on the hero, and its damage arrives.
    const int attacker = frame % kAttackers;
    const int combatID = 100000 + frame % 100000;
    const std::vector<int64_t> targets{game::heroPlayer()->getActorID()};
    CombatModule::instance().HandleSeverCombat(1000 + attacker, 1, eng::Point(), targets, combatID);
    pk::GS2U_AttackDamage damage{};
    damage.targetId = game::heroPlayer()->getActorID();
    damage.combatId = combatID;
    damage.damage = 100 + frame % 900;
    damage.hpPercent = 90;
    pk::OnGS2U_AttackDamage(&damage);
    eng::Director::getInstance()->mainLoop(kFrame);
}

[[gnu::noinline]] void QuietFrame() { eng::Director::getInstance()->mainLoop(kFrame); }

void BM_CombatFrame(benchmark::State& state)
{
    if (!stage().ok)
        return state.SkipWithError("no off-screen GL context");
    static const benchsupport::TempDir folder("combat_frame");
    ActorManager* actors = world(folder);
    if (!actors)
        return state.SkipWithError("the world could not be set up");
    int frame = 0;
    for (int i = 0; i < 11 * 60; ++i)  // steady state: records, labels and effects standing
        CombatFrame(frame++);
    const double recordsBefore = double(CombatModule::instance().getCombatTable().size());
    const benchsupport::DrawnFrames drawn(stage());
    for (auto _ : state)
        CombatFrame(frame++);
    drawn.report(state);
    state.counters["records_before"] = recordsBefore;
    state.counters["records_after"] = double(CombatModule::instance().getCombatTable().size());
    state.counters["labels"] = double(game::heroPlayer()->getChildrenCount());
    CombatModule::instance().CleanAllCombatData();
    stage().resetDirector();
}
BENCHMARK(BM_CombatFrame)->Name("combat/ours")->Unit(benchmark::kMicrosecond);

void BM_QuietFrame(benchmark::State& state)
{
    if (!stage().ok)
        return state.SkipWithError("no off-screen GL context");
    static const benchsupport::TempDir folder("combat_quiet");
    ActorManager* actors = world(folder);
    if (!actors)
        return state.SkipWithError("the world could not be set up");
    const benchsupport::DrawnFrames drawn(stage());
    for (auto _ : state)
        QuietFrame();
    drawn.report(state);
    stage().resetDirector();
}
BENCHMARK(BM_QuietFrame)->Name("combat/floor")->Unit(benchmark::kMicrosecond);

}  // namespace

QV_BENCHMARK_MAIN_WITH_RATIOS()
