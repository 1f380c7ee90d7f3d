// Path seeking on a 512 x 512 walk grid with walls and scattered blocks, between 16
// pairs of far-apart cells that are joined (each goal reachable from its start):
//   astar/ours   the client's A* search (stamped cell records, one node pool) with a
//                budget that lets it cross the whole grid
//   astar/peer   Boost Graph's astar_search on the same grid as an 8-neighbour graph of
//                unit steps, with the client's weighting: 10 per cell of Chebyshev
//                distance against 1 per step
//   astar_game_budget/ours  the client's search with the game's node budget
// The ratio line compares the time per expanded node (time_per_node); the counters give
// the nodes expanded, the cells of the path found and the allocations of a search once
// warmed up.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>

#include "Ratios.h"
#include "game/map/PathSeeker.h"

namespace {

std::atomic<long> g_allocations{0};

constexpr int kSize = 512;

// Long walls with gaps every 64 cells, and 15% single blocks.
struct Grid {
    std::vector<char> blocked;
    Grid() : blocked(size_t(kSize) * kSize, 0)
    {
        std::mt19937 rng(7);
        for (size_t i = 0; i < blocked.size(); ++i)
            blocked[i] = rng() % 100 < 15;
        for (int x = 32; x < kSize; x += 64) {
            for (int y = 0; y < kSize; ++y)
                if (y % 128 > 8)
                    blocked[size_t(y) * kSize + x] = 1;
        }
        for (int y = 48; y < kSize; y += 96) {
            for (int x = 0; x < kSize; ++x)
                if ((x + 40) % 160 > 10)
                    blocked[size_t(y) * kSize + x] = 1;
        }
    }
    bool open(long x, long y) const
    {
        return x >= 0 && y >= 0 && x < kSize && y < kSize && !blocked[size_t(y) * kSize + size_t(x)];
    }
    static int cost(void* user, long x, long y) { return static_cast<Grid*>(user)->open(x, y) ? 1 : -1; }
};

const Grid& grid()
{
    static const Grid g;
    return g;
}

// The part of the grid each open cell belongs to (8 neighbours, as both searches step).
const std::vector<int>& parts()
{
    static const std::vector<int> part = [] {
        std::vector<int> p(size_t(kSize) * kSize, -1);
        std::vector<int> todo;
        int next = 0;
        for (int start = 0; start < kSize * kSize; ++start) {
            if (p[size_t(start)] >= 0 || !grid().open(start % kSize, start / kSize))
                continue;
            p[size_t(start)] = next;
            todo.assign(1, start);
            while (!todo.empty()) {
                const int c = todo.back();
                todo.pop_back();
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int x = c % kSize + dx, y = c / kSize + dy, cell = y * kSize + x;
                        if (grid().open(x, y) && p[size_t(cell)] < 0) {
                            p[size_t(cell)] = next;
                            todo.push_back(cell);
                        }
                    }
                }
            }
            ++next;
        }
        return p;
    }();
    return part;
}

// Start and goal pairs on open cells, far apart, each goal reachable from its start.
std::vector<std::pair<TileCoord, TileCoord>> pairs()
{
    std::vector<std::pair<TileCoord, TileCoord>> out;
    std::mt19937 rng(11);
    while (out.size() < 16) {
        TileCoord a(int(rng() % kSize), int(rng() % kSize)), b(int(rng() % kSize), int(rng() % kSize));
        const int cellA = a.y * kSize + a.x, cellB = b.y * kSize + b.x;
        if (grid().open(a.x, a.y) && grid().open(b.x, b.y) && CPathSeeker::GetDistance(a.x, a.y, b.x, b.y) > 200 &&
            parts()[size_t(cellA)] == parts()[size_t(cellB)])
            out.emplace_back(a, b);
    }
    return out;
}

// Seconds per expanded node, as a counter (the ratio line compares it).
benchmark::Counter perNode(long expanded)
{
    return benchmark::Counter(double(expanded), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ClientAStar(benchmark::State& state, unsigned budget)
{
    Grid& g = const_cast<Grid&>(grid());
    CPathSeeker seeker(budget, kSize, kSize);
    seeker.setCostFunction(&Grid::cost, &g);
    const auto ends = pairs();
    CPathSeeker::Pathway path;
    path.reserve(kSize * 4);
    unsigned steps = 0;
    for (const auto& [a, b] : ends)  // warm the arrays to their size
        seeker.SeekPath(a, b, &path, nullptr, &steps, true, nullptr);
    size_t i = 0;
    long found = 0, cells = 0, expanded = 0;
    const long before = g_allocations.load();
    for (auto _ : state) {
        const auto& [a, b] = ends[i++ % ends.size()];
        found += seeker.SeekPath(a, b, &path, nullptr, &steps, true, nullptr);
        cells += long(path.size());
        expanded += steps;
        benchmark::DoNotOptimize(path.size());
    }
    const double n = double(state.iterations());
    state.counters["allocs_per_search"] = double(g_allocations.load() - before) / n;
    state.counters["found"] = double(found) / n;
    state.counters["path_cells"] = double(cells) / n;
    state.counters["expanded"] = double(expanded) / n;
    state.counters["time_per_node"] = perNode(expanded);
}
// One budget large enough to cross the whole grid, and the game's.
const int registeredClient = [] {
    benchmark::RegisterBenchmark("astar/ours", BM_ClientAStar, unsigned(kSize * kSize));
    benchmark::RegisterBenchmark("astar_game_budget/ours", BM_ClientAStar, unsigned(CPathSeeker::kDefaultNodes));
    return 0;
}();

struct FoundGoal {};

using BoostGraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
                                         boost::property<boost::edge_weight_t, int>>;

BoostGraph buildBoostGraph()
{
    BoostGraph g(size_t(kSize) * kSize);
    const Grid& grid8 = grid();
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (!grid8.open(x, y))
                continue;
            const int here = y * kSize + x;
            const int dx[4] = {1, 1, 0, -1}, dy[4] = {0, 1, 1, 1};  // each edge once
            for (int k = 0; k < 4; ++k) {
                const int there = (y + dy[k]) * kSize + x + dx[k];
                if (grid8.open(x + dx[k], y + dy[k]))
                    boost::add_edge(size_t(here), size_t(there), 1, g);
            }
        }
    }
    return g;
}

// The client's estimate: 10 per cell of Chebyshev distance, against steps of 1.
class Chebyshev : public boost::astar_heuristic<BoostGraph, int> {
public:
    explicit Chebyshev(int goal) : m_goal(goal) {}
    int operator()(size_t v) const
    {
        const int x = int(v) % kSize, y = int(v) / kSize;
        return 10 * std::max(std::abs(x - m_goal % kSize), std::abs(y - m_goal / kSize));
    }

private:
    int m_goal;
};

class StopAtGoal : public boost::default_astar_visitor {
public:
    StopAtGoal(size_t goal, long& expanded) : m_goal(goal), m_expanded(&expanded) {}
    void examine_vertex(size_t v, const BoostGraph&) const
    {
        if (v == m_goal)
            throw FoundGoal();
        ++*m_expanded;
    }

private:
    size_t m_goal;
    long* m_expanded;
};

void BM_BoostAStar(benchmark::State& state)
{
    static const BoostGraph g = buildBoostGraph();
    const auto ends = pairs();
    std::vector<size_t> predecessors(boost::num_vertices(g));
    std::vector<int> distances(boost::num_vertices(g));
    size_t i = 0;
    long found = 0, cells = 0, expanded = 0;
    const long before = g_allocations.load();
    for (auto _ : state) {
        const auto& [a, b] = ends[i++ % ends.size()];
        const size_t start = size_t(a.y) * kSize + size_t(a.x), goal = size_t(b.y) * kSize + size_t(b.x);
        try {
            boost::astar_search(g, start, Chebyshev(int(goal)),
                                boost::visitor(StopAtGoal(goal, expanded))
                                    .predecessor_map(boost::make_iterator_property_map(
                                        predecessors.begin(), boost::get(boost::vertex_index, g)))
                                    .distance_map(boost::make_iterator_property_map(
                                        distances.begin(), boost::get(boost::vertex_index, g))));
        } catch (const FoundGoal&) {
            ++found;
            for (size_t v = goal; v != start; v = predecessors[v])
                ++cells;
        }
    }
    const double n = double(state.iterations());
    state.counters["allocs_per_search"] = double(g_allocations.load() - before) / n;
    state.counters["found"] = double(found) / n;
    state.counters["path_cells"] = double(cells) / n + 1.0;
    state.counters["expanded"] = double(expanded) / n;
    state.counters["time_per_node"] = perNode(expanded);
}
BENCHMARK(BM_BoostAStar)->Name("astar/peer");

}  // namespace

QV_BENCHMARK_MAIN_WITH_RATIOS()

// Counts every allocation of the program (the deletes free what malloc gave).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
