// Path seeking on walk grids of 128 x 128 (the game's seeker) and 512 x 512 cells, with
// walls and scattered blocks, between 16 pairs of far-apart cells that are joined (each
// goal reachable from its start):
//   astar_N/ours   the client's A* search (stamped cell records, one node pool) with a
//                  budget that lets it cross the whole grid
//   astar_N/peer   Boost Graph's A* on the same grid as an 8-neighbour graph of unit
//                  steps, with the client's weighting (10 per cell of Chebyshev distance
//                  against 1 per step). Its colour, distance, cost and heap-position maps
//                  are made once, and after each search only the vertices it discovered
//                  are set back: what a search pays grows with the nodes it touches, as
//                  ours does, instead of astar_search's set-up of every vertex of the
//                  graph at each call
//   astar_game_budget/ours  the client's search on 512 x 512 with the game's node budget
// The ratio line compares the time per expanded node (time_per_node). The counters give
// the nodes expanded, the cells of the path found, the shortest path's cells between the
// same ends (a breadth-first walk of unit steps) and the path as a multiple of it
// (path_vs_shortest: both searches follow the estimate closely, so their paths are longer
// than the shortest), and the allocations of a search once warmed up.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <deque>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>

#include "Ratios.h"
#include "game/map/PathSeeker.h"
#include "tools/alloccount/AllocationCounter.h"

namespace {

// Long walls with gaps, and 15% single blocks.
struct Grid {
    int size;
    std::vector<char> blocked;
    explicit Grid(int n) : size(n), blocked(size_t(n) * size_t(n), 0)
    {
        std::mt19937 rng(7);
        for (size_t i = 0; i < blocked.size(); ++i)
            blocked[i] = rng() % 100 < 15;
        for (int x = 32; x < size; x += 64) {
            for (int y = 0; y < size; ++y)
                if (y % 128 > 8)
                    blocked[size_t(y) * size_t(size) + size_t(x)] = 1;
        }
        for (int y = 48; y < size; y += 96) {
            for (int x = 0; x < size; ++x)
                if ((x + 40) % 160 > 10)
                    blocked[size_t(y) * size_t(size) + size_t(x)] = 1;
        }
    }
    int cells() const { return size * size; }
    bool open(long x, long y) const
    {
        return x >= 0 && y >= 0 && x < size && y < size && !blocked[size_t(y) * size_t(size) + size_t(x)];
    }
    static int cost(void* user, long x, long y) { return static_cast<const Grid*>(user)->open(x, y) ? 1 : -1; }

    // Cells of the shortest 8-neighbour walk from `from` to every open cell, both ends
    // counted (0: not reachable).
    std::vector<int> walkCells(int from) const
    {
        std::vector<int> cells(size_t(this->cells()), 0);
        std::deque<int> todo{from};
        cells[size_t(from)] = 1;
        while (!todo.empty()) {
            const int c = todo.front();
            todo.pop_front();
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int x = c % size + dx, y = c / size + dy;
                    if (open(x, y) && cells[size_t(y) * size_t(size) + size_t(x)] == 0) {
                        cells[size_t(y) * size_t(size) + size_t(x)] = cells[size_t(c)] + 1;
                        todo.push_back(y * size + x);
                    }
                }
            }
        }
        return cells;
    }
};

struct Ends {
    TileCoord start, goal;
    int shortestCells;  // of the shortest walk between them, both ends counted
};

// The grid of that size with start and goal pairs on open cells, far apart, each goal
// reachable from its start.
struct Field {
    Grid grid;
    std::vector<Ends> ends;
    explicit Field(int n) : grid(n)
    {
        std::mt19937 rng(11);
        const auto cell = [&] { return TileCoord(int(rng() % unsigned(n)), int(rng() % unsigned(n))); };
        while (ends.size() < 16) {
            const TileCoord a = cell(), b = cell();
            if (!grid.open(a.x, a.y) || !grid.open(b.x, b.y) ||
                CPathSeeker::GetDistance(a.x, a.y, b.x, b.y) <= n * 2 / 5)
                continue;
            const int walk = grid.walkCells(a.y * n + a.x)[size_t(b.y) * size_t(n) + size_t(b.x)];
            if (walk > 0)
                ends.push_back({a, b, walk});
        }
    }
};

const Field& field(int size)
{
    static const Field small(128), large(512);
    return size == 128 ? small : large;
}

// Seconds per expanded node, as a counter (the ratio line compares it).
benchmark::Counter perNode(long expanded)
{
    return benchmark::Counter(double(expanded), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// What both sides count over their searches.
struct Tally {
    long found = 0, cells = 0, shortest = 0, expanded = 0;
    unsigned long long allocationsBefore = alloccount::threadCounts().all;

    void report(benchmark::State& state) const
    {
        const double n = double(state.iterations());
        state.counters["allocs_per_search"] = double(alloccount::threadCounts().all - allocationsBefore) / n;
        state.counters["found"] = double(found) / n;
        state.counters["path_cells"] = double(cells) / n;
        state.counters["shortest_cells"] = double(shortest) / n;
        state.counters["path_vs_shortest"] = shortest > 0 ? double(cells) / double(shortest) : 0.;
        state.counters["expanded"] = double(expanded) / n;
        state.counters["time_per_node"] = perNode(expanded);
    }
};

void BM_ClientAStar(benchmark::State& state, int size, unsigned budget)
{
    const Field& f = field(size);
    CPathSeeker seeker(budget, size, size);
    seeker.setCostFunction(&Grid::cost, const_cast<Grid*>(&f.grid));
    CPathSeeker::Pathway path;
    path.reserve(size_t(size) * 4);
    unsigned steps = 0;
    for (const Ends& e : f.ends)  // warm the arrays to their size
        seeker.SeekPath(e.start, e.goal, &path, nullptr, &steps, true, nullptr);
    size_t i = 0;
    Tally tally;
    for (auto _ : state) {
        const Ends& e = f.ends[i++ % f.ends.size()];
        const bool found = seeker.SeekPath(e.start, e.goal, &path, nullptr, &steps, true, nullptr);
        tally.expanded += steps;
        if (found) {
            ++tally.found;
            tally.cells += long(path.size());
            tally.shortest += e.shortestCells;
        }
        benchmark::DoNotOptimize(path.size());
    }
    tally.report(state);
}

using BoostGraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
                                         boost::property<boost::edge_weight_t, int>>;
using Vertex = boost::graph_traits<BoostGraph>::vertex_descriptor;

BoostGraph buildBoostGraph(const Grid& grid)
{
    const int n = grid.size;
    BoostGraph g(size_t(grid.cells()));
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            if (!grid.open(x, y))
                continue;
            const int here = y * n + x;
            const int dx[4] = {1, 1, 0, -1}, dy[4] = {0, 1, 1, 1};  // each edge once
            for (int k = 0; k < 4; ++k) {
                const int there = (y + dy[k]) * n + x + dx[k];
                if (grid.open(x + dx[k], y + dy[k]))
                    boost::add_edge(size_t(here), size_t(there), 1, g);
            }
        }
    }
    return g;
}

// The client's estimate: 10 per cell of Chebyshev distance, against steps of 1.
class Chebyshev : public boost::astar_heuristic<BoostGraph, int> {
public:
    Chebyshev(int goal, int size) : m_goal(goal), m_size(size) {}
    int operator()(Vertex v) const
    {
        const int x = int(v) % m_size, y = int(v) / m_size;
        return 10 * std::max(std::abs(x - m_goal % m_size), std::abs(y - m_goal / m_size));
    }

private:
    int m_goal;
    int m_size;
};

struct FoundGoal {};

// Stops at the goal, counts the vertices examined before it and notes every vertex
// discovered, so that the next search sets back those alone.
class StopAtGoal : public boost::default_astar_visitor {
public:
    StopAtGoal(Vertex goal, long& expanded, std::vector<Vertex>& discovered)
        : m_goal(goal), m_expanded(&expanded), m_discovered(&discovered)
    {
    }
    void discover_vertex(Vertex v, const BoostGraph&) const { m_discovered->push_back(v); }
    void examine_vertex(Vertex v, const BoostGraph&) const
    {
        if (v == m_goal)
            throw FoundGoal();
        ++*m_expanded;
    }

private:
    Vertex m_goal;
    long* m_expanded;
    std::vector<Vertex>* m_discovered;
};

// Boost's A* with its per-vertex maps made once: astar_search_no_init's steps with a heap
// position map of our own, which needs no setting back (the heap writes a vertex's
// position before it reads it).
class BoostSearch {
public:
    explicit BoostSearch(const BoostGraph& g)
        : m_g(g), m_color(boost::num_vertices(g), boost::white_color), m_distance(boost::num_vertices(g), kInf),
          m_cost(boost::num_vertices(g), kInf), m_predecessor(boost::num_vertices(g)), m_inHeap(boost::num_vertices(g))
    {
        m_discovered.reserve(boost::num_vertices(g));
    }

    // Whether the goal was reached; counts the vertices examined into `expanded`.
    bool seek(Vertex start, Vertex goal, int size, long& expanded)
    {
        for (Vertex v : m_discovered) {
            m_color[v] = boost::white_color;
            m_distance[v] = kInf;
            m_cost[v] = kInf;
        }
        m_discovered.clear();
        const auto index = boost::get(boost::vertex_index, m_g);
        const auto color = boost::make_iterator_property_map(m_color.begin(), index);
        const auto distance = boost::make_iterator_property_map(m_distance.begin(), index);
        const auto cost = boost::make_iterator_property_map(m_cost.begin(), index);
        const auto predecessor = boost::make_iterator_property_map(m_predecessor.begin(), index);
        const auto inHeap = boost::make_iterator_property_map(m_inHeap.begin(), index);
        const Chebyshev h(int(goal), size);
        using Queue = boost::d_ary_heap_indirect<Vertex, 4, decltype(inHeap), decltype(cost), std::less<int>>;
        Queue queue(cost, inHeap, std::less<int>());
        boost::detail::astar_bfs_visitor<Chebyshev, StopAtGoal, Queue, decltype(predecessor), decltype(cost),
                                         decltype(distance), decltype(boost::get(boost::edge_weight, m_g)),
                                         decltype(color), boost::closed_plus<int>, std::less<int>>
            visitor(h, StopAtGoal(goal, expanded, m_discovered), queue, predecessor, cost, distance,
                    boost::get(boost::edge_weight, m_g), color, boost::closed_plus<int>(kInf), std::less<int>(), 0);
        put(distance, start, 0);
        put(cost, start, h(start));
        try {
            boost::breadth_first_visit(m_g, start, queue, visitor, color);
        } catch (const FoundGoal&) {
            return true;
        }
        return false;
    }

    // Cells of the path found, both ends counted.
    long pathCells(Vertex start, Vertex goal) const
    {
        long cells = 1;
        for (Vertex v = goal; v != start; v = m_predecessor[v])
            ++cells;
        return cells;
    }

private:
    static constexpr int kInf = std::numeric_limits<int>::max();
    const BoostGraph& m_g;
    std::vector<boost::default_color_type> m_color;
    std::vector<int> m_distance, m_cost;
    std::vector<Vertex> m_predecessor;
    std::vector<std::size_t> m_inHeap;
    std::vector<Vertex> m_discovered;
};

void BM_BoostAStar(benchmark::State& state, int size)
{
    const Field& f = field(size);
    const BoostGraph g = buildBoostGraph(f.grid);
    BoostSearch search(g);
    long warm = 0;
    for (const Ends& e : f.ends)  // grows the discovered list and the heap's storage
        search.seek(Vertex(e.start.y) * Vertex(size) + Vertex(e.start.x),
                    Vertex(e.goal.y) * Vertex(size) + Vertex(e.goal.x), size, warm);
    size_t i = 0;
    Tally tally;
    for (auto _ : state) {
        const Ends& e = f.ends[i++ % f.ends.size()];
        const Vertex start = Vertex(e.start.y) * Vertex(size) + Vertex(e.start.x),
                     goal = Vertex(e.goal.y) * Vertex(size) + Vertex(e.goal.x);
        if (search.seek(start, goal, size, tally.expanded)) {
            ++tally.found;
            tally.cells += search.pathCells(start, goal);
            tally.shortest += e.shortestCells;
        }
    }
    tally.report(state);
}

const int registered = [] {
    for (int size : {128, 512}) {
        const std::string group = "astar_" + std::to_string(size) + "/";
        benchmark::RegisterBenchmark((group + "ours").c_str(), BM_ClientAStar, size, unsigned(size * size));
        benchmark::RegisterBenchmark((group + "peer").c_str(), BM_BoostAStar, size);
    }
    benchmark::RegisterBenchmark("astar_game_budget/ours", BM_ClientAStar, 512, unsigned(CPathSeeker::kDefaultNodes));
    return 0;
}();

}  // namespace

QV_BENCHMARK_MAIN_WITH_RATIOS()
