// Path seeking on a 512 x 512 walk grid with walls and scattered blocks:
// the client's A* search (stamped cell records, one node pool) beside Boost
// Graph's astar_search on the same grid, and the allocations each search
// makes once warmed up.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>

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

// Start and goal pairs on open cells, far apart.
std::vector<std::pair<TileCoord, TileCoord>> pairs()
{
    std::vector<std::pair<TileCoord, TileCoord>> out;
    std::mt19937 rng(11);
    while (out.size() < 16) {
        TileCoord a(int(rng() % kSize), int(rng() % kSize)), b(int(rng() % kSize), int(rng() % kSize));
        if (grid().open(a.x, a.y) && grid().open(b.x, b.y) && CPathSeeker::GetDistance(a.x, a.y, b.x, b.y) > 200)
            out.emplace_back(a, b);
    }
    return out;
}

void BM_ClientAStar(benchmark::State& state)
{
    Grid& g = const_cast<Grid&>(grid());
    const unsigned budget = unsigned(state.range(0));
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
}
// The game's budget, and one large enough to cross the whole grid.
BENCHMARK(BM_ClientAStar)->Arg(CPathSeeker::kDefaultNodes)->Arg(kSize* kSize);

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

class Chebyshev : public boost::astar_heuristic<BoostGraph, int> {
public:
    explicit Chebyshev(int goal) : m_goal(goal) {}
    int operator()(size_t v) const
    {
        const int x = int(v) % kSize, y = int(v) / kSize;
        return std::max(std::abs(x - m_goal % kSize), std::abs(y - m_goal / kSize));
    }

private:
    int m_goal;
};

class StopAtGoal : public boost::default_astar_visitor {
public:
    explicit StopAtGoal(size_t goal) : m_goal(goal) {}
    void examine_vertex(size_t v, const BoostGraph&) const
    {
        if (v == m_goal)
            throw FoundGoal();
    }

private:
    size_t m_goal;
};

void BM_BoostAStar(benchmark::State& state)
{
    static const BoostGraph g = buildBoostGraph();
    const auto ends = pairs();
    std::vector<size_t> predecessors(boost::num_vertices(g));
    std::vector<int> distances(boost::num_vertices(g));
    size_t i = 0;
    long found = 0, cells = 0;
    const long before = g_allocations.load();
    for (auto _ : state) {
        const auto& [a, b] = ends[i++ % ends.size()];
        const size_t start = size_t(a.y) * kSize + size_t(a.x), goal = size_t(b.y) * kSize + size_t(b.x);
        try {
            boost::astar_search(g, start, Chebyshev(int(goal)),
                                boost::visitor(StopAtGoal(goal))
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
}
BENCHMARK(BM_BoostAStar);

}  // namespace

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
