// Moves in the sample town: other players' move messages and the walks they start, with
// 100 players in view, and the hero's own walks (no drawing: the moves and the updates).
//   moves_100/ours    a round: a PlayerMoveInfo message for each player (one path of one to
//                     eight points a message, as the server sends them), each dispatched from
//                     its bytes as the connection hands them on (DoMessage), then the
//                     players' updates until every one stands
//   moves_100/mixed   the same moves from a server that mixes messages: every other round
//                     sends all hundred paths in one message, the rounds between one path a
//                     message (the record kept for the message goes from a hundred paths to
//                     one and back)
//   moves_100/floor   the same walks handed straight to the routing modules (CleanPath, the
//                     routing motion asked for, AddTargetPath), with no message, no decoding
//                     and no routing command: the same work minus the move's own steps
//   hero_walks/ours   the hero walks to a point 240 units off and back, as a tap on the map
//                     starts it (SetTargetPosAtOnce: the path sought, cut into segments and
//                     reported), until it stands; no floor (the path's search is its own)
// CPU time of the main thread a round. The counters allocs_per_move and allocs_per_walk give
// the client's heap allocations on the main thread a move (its walk included) and a walk of
// the hero, after a warm-up of every path length.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "BenchFiles.h"
#include "BenchStage.h"
#include "BenchTown.h"
#include "Ratios.h"
#include "app/RootScene.h"
#include "game/HeroAndTips.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "game/actor/CPlayer.h"
#include "protocol/MessageDispatch.h"
#include "protocol/pk_player_world.h"
#include "tools/alloccount/AllocationCounter.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kPlayers = 100, kPointsMost = 8;

benchsupport::GLStage& stage()
{
    static auto* s = new benchsupport::GLStage(800, 480);
    return *s;
}

// Player i's path of n points: up or down the map from where it stands, and back.
std::vector<pk::PosInfo> pathOf(int i, int n)
{
    std::vector<pk::PosInfo> points;
    for (int k = 1; k <= n; ++k) {
        const int there = k == n && n % 2 == 0 ? 0 : 14 * k;
        points.push_back(pk::PosInfo{int16_t(benchsupport::crowdX(i) + k), int16_t(benchsupport::crowdY(i) + there)});
    }
    return points;
}

pk::MoveInfo moveOf(int i, int n)
{
    pk::MoveInfo path;
    path.actorId = 5000 + i;
    path.points = pathOf(i, n);
    return path;
}

// The message bytes as the connection hands them on: the id word and the body.
std::string bytesOf(const pk::PlayerMoveInfo& moves)
{
    std::string body(pk::SizeOfPlayerMoveInfo(moves), '\0');
    char* at = body.data();
    pk::WritePlayerMoveInfo(at, moves);
    const auto word = static_cast<uint16_t>(pk::MSG_PlayerMoveInfo);
    return std::string(reinterpret_cast<const char*>(&word), 2) + body;
}

std::string moveMessage(int i, int n)
{
    pk::PlayerMoveInfo moves;
    moves.paths = {moveOf(i, n)};
    return bytesOf(moves);
}

struct Town {
    std::vector<CPlayer*> players;
    std::vector<std::string> messages;           // player i's path of n points at i * kPointsMost + n - 1
    std::vector<std::string> allPaths;           // every player's path in one message, round r's at r % kPointsMost
    std::vector<std::vector<eng::Point>> paths;  // the same paths as points
};

// The players brought into view, their messages and paths made; false when the world did not load.
bool enter(Town& town)
{
    static const benchsupport::TempDir folder("move_messages");
    if (!stage().ok || !benchsupport::enterTown(stage(), folder, kFrame))
        return false;
    pk::LookInfoPlayerList list;
    for (int i = 0; i < kPlayers; ++i)
        list.players.push_back(benchsupport::crowdPlayer(i, 300));
    pk::OnLookInfoPlayerList(&list);
    benchsupport::settle(30, kFrame);
    for (int i = 0; i < kPlayers; ++i) {
        auto* p = dynamic_cast<CPlayer*>(RootScene::GetActorManager()->FindActor(5000 + i));
        if (!p)
            return false;
        town.players.push_back(p);
        for (int n = 1; n <= kPointsMost; ++n) {
            town.messages.push_back(moveMessage(i, n));
            std::vector<eng::Point> points;
            for (const pk::PosInfo& at : pathOf(i, n))
                points.emplace_back(at.x, at.y);
            town.paths.push_back(points);
        }
    }
    for (int r = 0; r < kPointsMost; ++r) {
        pk::PlayerMoveInfo all;
        for (int i = 0; i < kPlayers; ++i)
            all.paths.push_back(moveOf(i, (r + i) % kPointsMost + 1));
        town.allPaths.push_back(bytesOf(all));
    }
    return true;
}

bool walking(const Charactor* c)
{
    RoutingModule* routing = const_cast<Charactor*>(c)->GetRoutingModule();
    return routing->IsInMovingState() || !routing->GetPathPoints().empty() ||
           const_cast<Charactor*>(c)->GetGameCMDSystem()->GetPendingCount() > 0;
}

// The players' updates until every one stands; false when some still walk after 10 s.
[[gnu::noinline]] bool WalkUntilStanding(const Town& town)
{
    for (int f = 0; f < 600; ++f) {
        bool any = false;
        for (CPlayer* p : town.players)
            any = any || walking(p);
        if (!any)
            return true;
        for (CPlayer* p : town.players)
            p->update(kFrame);
    }
    return false;
}

[[gnu::noinline]] void MoveByMessages(Town& town, int round, std::string& buffer)
{
    for (int i = 0; i < kPlayers; ++i) {
        const std::string& m = town.messages[size_t(i) * kPointsMost + size_t((round + i) % kPointsMost)];
        std::memcpy(buffer.data(), m.data(), m.size());
        DoMessage(buffer.data(), int(m.size()));
    }
}

[[gnu::noinline]] void MoveByOneMessage(Town& town, int round, std::string& buffer)
{
    const std::string& m = town.allPaths[size_t(round % kPointsMost)];
    std::memcpy(buffer.data(), m.data(), m.size());
    DoMessage(buffer.data(), int(m.size()));
}

[[gnu::noinline]] void MoveByRouting(Town& town, int round)
{
    for (int i = 0; i < kPlayers; ++i) {
        CPlayer* p = town.players[size_t(i)];
        RoutingModule* routing = p->GetRoutingModule();
        routing->CleanPath();
        p->GetMotionManager()->ChangeToMotion(eMotionType_Routing);
        for (const eng::Point& at : town.paths[size_t(i) * kPointsMost + size_t((round + i) % kPointsMost)])
            routing->AddTargetPath(at);
    }
}

// `warmUps` rounds, then one round an iteration; the client's allocations in the timed
// rounds, by `units` a round, go to the counter `counter`. A round that does not end (its
// walks go on) stops the case with an error.
template <class Round>
void timeRounds(benchmark::State& state, int warmUps, Round round, const char* counter, int units)
{
    int r = 0;
    for (; r < warmUps; ++r)
        if (!round(r))
            return state.SkipWithError("the walks did not end");
    unsigned long long allocations = 0;
    for (auto _ : state) {
        const unsigned long long start = alloccount::threadCounts().own();
        const bool ended = round(r++);
        allocations += alloccount::threadCounts().own() - start;
        if (!ended)
            return state.SkipWithError("the walks did not end");
    }
    if (alloccount::counting())
        state.counters[counter] = double(allocations) / (double(state.iterations()) * units);
}

enum class Source { Messages, Mixed, Routing };

void Moves(benchmark::State& state, Source source)
{
    Town town;
    if (!enter(town))
        return state.SkipWithError("the world did not load");
    std::string buffer(8192, '\0');
    auto round = [&](int r) {
        if (source == Source::Routing)
            MoveByRouting(town, r);
        else if (source == Source::Mixed && r % 2 == 1)
            MoveByOneMessage(town, r, buffer);
        else
            MoveByMessages(town, r, buffer);
        return WalkUntilStanding(town);
    };
    // Every path length once before counting (in both kinds of message when mixed), so
    // every first-time cost is paid.
    timeRounds(state, source == Source::Mixed ? 2 * kPointsMost : kPointsMost, round, "allocs_per_move", kPlayers);
    state.SetItemsProcessed(int64_t(state.iterations()) * kPlayers);
    stage().resetDirector();
}

void HeroWalks(benchmark::State& state)
{
    Town town;
    if (!enter(town))
        return state.SkipWithError("the world did not load");
    CHero* hero = game::hero();
    if (!hero)
        return state.SkipWithError("no hero");
    ActorManager* actors = RootScene::GetActorManager();
    const eng::Point home = hero->getPosition(), away = home + eng::Point(240.f, 0.f);
    // A walk there or back, until the hero stands.
    auto walk = [&](int n) {
        hero->GetRoutingModule()->SetTargetPosAtOnce(n % 2 ? home : away);
        for (int f = 0; f < 600; ++f) {
            if (f > 0 && !walking(hero) && hero->GetRoutingModule()->GetPathList()->empty())
                return true;
            actors->update(kFrame);
        }
        return false;
    };
    timeRounds(state, 4, walk, "allocs_per_walk", 1);
    stage().resetDirector();
}

const int registered = [] {
    benchmark::RegisterBenchmark("moves_100/ours", Moves, Source::Messages)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("moves_100/mixed", Moves, Source::Mixed)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("moves_100/floor", Moves, Source::Routing)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("hero_walks/ours", HeroWalks)->Unit(benchmark::kMicrosecond);
    return 0;
}();

}  // namespace

QV_BENCHMARK_MAIN_WITH_RATIOS()
