// One frame of the world with the main HUD, off-screen at 1136 x 640 on Mesa,
// beside the same world frame with nothing of the HUD to update or draw:
//   hud/ours    the in-game state's update (the HUD first, then the map, the
//               actors and the modules), the windows' updates, and the
//               director's frame that draws the map, the hero, a targeted
//               monster and every HUD window, with a skill cooling down
//   hud/floor   the same world and the same updates with every window hidden,
//               and the UI layer with them: the window manager passes over
//               hidden windows, so no window updates, and nothing of the HUD
//               is drawn
// CPU time of the main thread (the software rasteriser's own threads apart). Each frame is
// presented (the view's glFinish); the counters give a frame's draw calls, quads and bytes
// handed to GL, the heap allocations on the main thread (the client's, and the GL driver's
// apart), and the windows shown after the timed frames.
// The invitation list of the same world under a repeated 1201:
//   invites/ours   the handler of one 1201 of 1000 players, sent again every iteration
//                  (the players' records change, the players stay): their entries
//                  replaced, the list ordered and a row built for each
//   invites/floor  the same list ordered and its rows built once more, with no message
//   freshinvites/ours   with the window open on the invited players, the handler of a
//                       1201 of 1034 players new each time and the world frame after it:
//                       twelve of them, the list growing to 12,408 entries
//   freshinvites/floor  the same world frame, the window open on the 12,408 entries, with
//                       no message
// CPU time of the main thread; the counter "entries" is the list's length at the end.
// The window manager's walk of the same world (no floor):
//   ui_walk/hud   UIManager::update alone, frame after frame, over the HUD's windows as the
//                 world frame leaves them, none of them changing; the counters give, a walk,
//                 the listings of the windows made anew (listings), the child lists the
//                 elements' walks copied (copies) and the heap allocations on the main
//                 thread (allocs_per_frame, allocs_median_frame)
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "BenchFiles.h"
#include "BenchStage.h"
#include "Ratios.h"
#include "UI/UI.h"
#include "UI/UIData.h"
#include "UI/UIManager.h"
#include "app/GameScene.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLRenderer.h"
#include "engine/OffscreenGLView.h"
#include "engine/ResourceLoader.h"
#include "engine/SettingsStore.h"
#include "game/actor/CHero.h"
#include "gameui/spreader/spreaderUI.h"
#include "protocol/pk_player_welfare.h"
#include "tools/worldplay/WorldPlay.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kPlayers = 1000;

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
    if (!hud) {
        for (const auto& [name, window] : UIManager::Instance()->GetUIMap())
            window->setVisible(false);
    }
    if (eng::Node* ui = GameScene::GetUI())
        ui->setVisible(hud);
    const benchsupport::DrawnFrames drawn(stage());
    benchsupport::FrameAllocations allocations(state);
    for (auto _ : state) {
        // A cool-down that never ends keeps the ring moving.
        if (Skill* skill = hero->getHeroSkill(101))
            skill->cdRemaining = 2.f;
        const auto counted = allocations.frame();
        WorldFrame();
    }
    drawn.report(state);
    allocations.report(state);
    int shown = 0;
    for (const auto& [name, window] : UIManager::Instance()->GetUIMap())
        shown += window->isVisible() ? 1 : 0;
    state.counters["windows_shown"] = shown;
    GameScene::GetScene()->ChangeState(GAME_STATE_LOGIN);
    stage().resetDirector();
}

void BM_UIWalk(benchmark::State& state)
{
    if (!stage().ok)
        return state.SkipWithError("no off-screen GL context");
    if (!enterWorld())
        return state.SkipWithError("the world did not load");
    UIManager* manager = UIManager::Instance();
    WorldFrame();
    manager->update(kFrame);  // the first walk over the registry as the frame left it
    const unsigned long listings = UIManager::walkListings(), copies = UI::walkCopies();
    benchsupport::FrameAllocations allocations(state);
    for (auto _ : state) {
        const auto counted = allocations.frame();
        manager->update(kFrame);
    }
    allocations.report(state);
    const auto walks = double(state.iterations());
    state.counters["listings"] = double(UIManager::walkListings() - listings) / walks;
    state.counters["copies"] = double(UI::walkCopies() - copies) / walks;
    GameScene::GetScene()->ChangeState(GAME_STATE_LOGIN);
    stage().resetDirector();
}

void BM_HudWorldFrame(benchmark::State& state) { run(state, true); }
void BM_EmptyWorldFrame(benchmark::State& state) { run(state, false); }

// The list of the send'th message: the same players, their states, levels and fight
// scores moving between sends.
pk::GS2U_SpreaderInviteList inviteList(int send)
{
    pk::GS2U_SpreaderInviteList list;
    for (int n = 0; n < kPlayers; ++n) {
        pk::inviteList p{};
        p.playerId = 1000 + n;
        p.state = (n + send) % 3;
        p.level = 10 + (n * 7 + send) % 40;
        p.value3 = (n * 13 + send) % 5;
        p.job = n % 4;
        p.name = "Player" + std::to_string(n);
        list.invites.push_back(p);
    }
    return list;
}

// The world with its invitation window, or the run skipped with the reason.
bool enterInvitations(benchmark::State& state)
{
    const char* reason = !stage().ok                                        ? "no off-screen GL context"
                         : !enterWorld()                                    ? "the world did not load"
                         : !spreaderUI::Instance()->getSpreaderMainWindow() ? "no invitation window"
                                                                            : nullptr;
    if (reason)
        state.SkipWithError(reason);
    return reason == nullptr;
}

void BM_RepeatedList(benchmark::State& state)
{
    if (!enterInvitations(state))
        return;
    int send = 0;
    for (auto _ : state) {
        pk::GS2U_SpreaderInviteList list = inviteList(send++);
        pk::OnGS2U_SpreaderInviteList(&list);
    }
    state.counters["entries"] = double(spreaderUI::Instance()->getInvitePlayers().size());
}

void BM_ListOnly(benchmark::State& state)
{
    if (!enterInvitations(state))
        return;
    pk::GS2U_SpreaderInviteList list = inviteList(0);
    pk::OnGS2U_SpreaderInviteList(&list);
    for (auto _ : state)
        spreaderUI::Instance()->loadSpreaderInviteFriendList();
    state.counters["entries"] = double(spreaderUI::Instance()->getInvitePlayers().size());
}

constexpr int kFreshLists = 12;
constexpr int kFreshPlayers = 1034;

// The send'th list of players no list before it held.
pk::GS2U_SpreaderInviteList freshList(int send)
{
    pk::GS2U_SpreaderInviteList list;
    for (int n = 0; n < kFreshPlayers; ++n) {
        pk::inviteList p{};
        p.playerId = 100000 + send * kFreshPlayers + n;
        p.state = n % 3;
        p.level = 1 + (n * 7 + send) % 90;
        p.value3 = (n * 13 + send) % 50;
        p.job = n % 4;
        p.name = "Fresh" + std::to_string(p.playerId);
        list.invites.push_back(p);
    }
    return list;
}

void openInvitedPlayers()
{
    spreaderUI::Instance()->open(true);
    spreaderUI::Instance()->openSpreaderInviteListMainWindow(true);
    settle(30);
}

void BM_FreshLists(benchmark::State& state)
{
    if (!enterInvitations(state))
        return;
    openInvitedPlayers();
    int send = 0;
    for (auto _ : state) {
        pk::GS2U_SpreaderInviteList list = freshList(send++);
        pk::OnGS2U_SpreaderInviteList(&list);
        WorldFrame();
    }
    state.counters["entries"] = double(spreaderUI::Instance()->getInvitePlayers().size());
}

void BM_FreshListsShown(benchmark::State& state)
{
    if (!enterInvitations(state))
        return;
    openInvitedPlayers();
    for (int send = 0; send < kFreshLists; ++send) {
        pk::GS2U_SpreaderInviteList list = freshList(send);
        pk::OnGS2U_SpreaderInviteList(&list);
    }
    for (auto _ : state)
        WorldFrame();
    state.counters["entries"] = double(spreaderUI::Instance()->getInvitePlayers().size());
}

}  // namespace

BENCHMARK(BM_HudWorldFrame)->Name("hud/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptyWorldFrame)->Name("hud/floor")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UIWalk)->Name("ui_walk/hud")->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_RepeatedList)->Name("invites/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListOnly)->Name("invites/floor")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreshLists)->Name("freshinvites/ours")->Iterations(kFreshLists)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreshListsShown)->Name("freshinvites/floor")->Unit(benchmark::kMillisecond);

QV_BENCHMARK_MAIN_WITH_RATIOS()
