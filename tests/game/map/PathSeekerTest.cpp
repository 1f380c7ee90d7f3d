// A* path seeking on a walk grid: the search's own rules on small grids,
// the heap's tie rule, the stamp wrap, and random grids against a plain
// breadth-first search.
#include <gtest/gtest.h>

#include <queue>
#include <random>
#include <string>
#include <vector>

#include "game/map/PathSeeker.h"

namespace {

// Rows of text, y = row index: '#' blocked, 'S' start, 'G' goal, 'X' a
// blocked goal.
struct Grid {
    int w = 0, h = 0;
    std::vector<char> blocked;
    TileCoord start, goal;

    // The first row sets the width, so at least one row is needed and all rows have to be equally
    // long. Without 'S' or 'G' the ends keep their defaults and the caller sets them.
    explicit Grid(const std::vector<std::string>& rows)
    {
        h = int(rows.size());
        w = int(rows[0].size());
        blocked.assign(size_t(w) * h, 0);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const char c = rows[size_t(y)][size_t(x)];
                blocked[size_t(y) * w + x] = c == '#' || c == 'X';
                if (c == 'S')
                    start = TileCoord(x, y);
                if (c == 'G' || c == 'X')
                    goal = TileCoord(x, y);
            }
        }
    }
    // The bounds are tested before the index is formed, so a cell outside counts as blocked
    // instead of reading past the array.
    bool open(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && !blocked[size_t(y) * w + x]; }
    // The pointer given to setCostFunction comes back as `user`, so the grid has to live as long
    // as the seeker searches. A cost of -1 closes the cell, 1 lets the search enter.
    static int cost(void* user, long x, long y) { return static_cast<Grid*>(user)->open(int(x), int(y)) ? 1 : -1; }
};

std::vector<TileCoord> cells(const CPathSeeker::Pathway& p) { return p.toVector(); }

struct Result {
    bool found = false;
    // Counts the nodes the search expanded, not the cells walked.
    unsigned steps = 0;
    std::vector<TileCoord> path, way;
    // Holds the goal on success, the nearest cell when one was asked for, and the start when the
    // search fails without that wish.
    TileCoord end;
};

Result seek(Grid& g, bool nearest, unsigned maxNodes = CPathSeeker::kDefaultNodes)
{
    CPathSeeker seeker(maxNodes, g.w, g.h);
    seeker.setCostFunction(&Grid::cost, &g);
    CPathSeeker::Pathway path, way;
    Result r;
    r.found = seeker.SeekPath(g.start, g.goal, &path, &way, &r.steps, nearest, &r.end);
    r.path = cells(path);
    r.way = cells(way);
    return r;
}

using Cells = std::vector<TileCoord>;

// Steps of the shortest 8-neighbour walk, -1 when there is none.
int bfsSteps(const Grid& g)
{
    // A distance of -1 marks a cell not yet reached. Each cell is set once, so it enters the queue
    // once and the loop ends.
    std::vector<int> dist(size_t(g.w) * g.h, -1);
    std::queue<TileCoord> q;
    dist[size_t(g.start.y) * g.w + g.start.x] = 0;
    q.push(g.start);
    while (!q.empty()) {
        const TileCoord c = q.front();
        q.pop();
        // The queue yields cells in order of distance, so when the goal first comes out its
        // distance is the shortest.
        if (c == g.goal)
            return dist[size_t(c.y) * g.w + c.x];
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                const int x = c.x + dx, y = c.y + dy;
                // Diagonals are taken even between two blocked side cells, as the seeker does in
                // the "S#", "#G" case; a stricter rule here would make the random grids disagree.
                if ((dx || dy) && g.open(x, y) && dist[size_t(y) * g.w + x] < 0) {
                    dist[size_t(y) * g.w + x] = dist[size_t(c.y) * g.w + c.x] + 1;
                    q.push(TileCoord(x, y));
                }
            }
        }
    }
    return -1;
}

}  // namespace

TEST(PathSeeker, TheSearchRulesOnSmallGrids)
{
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        bool nearest;
        bool found;
        Cells path;  // empty: not checked
        Cells way;
        TileCoord end;
    };
    // In the wall case the walk goes right, diagonally to (2, 1), then straight down. The way
    // therefore leaves out the start and (2, 2), where the direction does not change.
    const Case cases[] = {
        {"a neighbour", {"SG"}, false, true, {{0, 0}, {1, 0}}, {{1, 0}}, {1, 0}},
        {"a straight walk of five cells", {"S....G"}, false, true, {}, {{5, 0}}, {5, 0}},
        {"around a wall, cutting its corner",
         {"S..", "##.", "##.", "##G"},
         false,
         true,
         {{0, 0}, {1, 0}, {2, 1}, {2, 2}, {2, 3}},
         {{1, 0}, {2, 1}, {2, 3}},
         {2, 3}},
        {"a diagonal between two blocked side cells", {"S#", "#G"}, false, true, {{0, 0}, {1, 1}}, {{1, 1}}, {1, 1}},
        {"a goal behind a wall, nearest cell wanted", {"S..#G", "...#.", "...#."}, true, false, {}, {}, {2, 0}},
        {"a goal behind a wall, no nearest cell", {"S..#G", "...#.", "...#."}, false, false, {}, {}, {0, 0}},
        {"a blocked goal is never reached", {"S...X"}, true, false, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {}, {3, 0}},
    };
    for (const Case& c : cases) {
        Grid g(c.rows);
        const Result r = seek(g, c.nearest);
        EXPECT_EQ(c.found, r.found) << c.what;
        if (!c.path.empty()) {
            EXPECT_EQ(c.path, r.path) << c.what;
        }
        if (!c.way.empty()) {
            EXPECT_EQ(c.way, r.way) << c.what;
        }
        EXPECT_EQ(c.end, r.end) << c.what;
        // A search that fails still fills the path when the nearest cell was wanted, so a caller
        // must go by the return value and not by an empty path.
        if (c.nearest && !c.found) {
            ASSERT_FALSE(r.path.empty()) << c.what;
            EXPECT_EQ(g.start, r.path.front()) << c.what;
            EXPECT_EQ(c.end, r.path.back()) << c.what << ": the path ends at the nearest cell";
        }
    }
}

TEST(PathSeeker, TheWayKeepsTheTurningPointsAndTheLastCell)
{
    auto way = [](const Cells& path) {
        CPathSeeker::Pathway p, w;
        for (const TileCoord& c : path)
            p.push_back(c);
        CPathSeeker::_SaveWay(p, w);
        return cells(w);
    };
    // The start is left out, and so is each cell passed without a turn, which leaves only (5, 0).
    EXPECT_EQ((Cells{{5, 0}}), way({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}})) << "straight";
    EXPECT_EQ((Cells{{2, 0}, {2, 2}}), way({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}})) << "an L: corner and end";
    EXPECT_EQ((Cells{{1, 1}}), way({{0, 0}, {1, 1}}));
    EXPECT_EQ((Cells{{3, 3}}), way({{3, 3}}));
    EXPECT_EQ((Cells{}), way({}));
}

TEST(PathSeeker, StartAtTheGoalLeavesThePathAlone)
{
    Grid g({"S.."});
    g.goal = g.start;
    CPathSeeker seeker(100, g.w, g.h);
    seeker.setCostFunction(&Grid::cost, &g);
    CPathSeeker::Pathway path;
    // (7, 7) lies outside the 3 x 1 grid, so no search could have put it there, and finding it
    // afterwards proves the path was left alone. The odd values in steps and end, by contrast,
    // must be overwritten.
    path.push_back(TileCoord(7, 7));
    unsigned steps = 99;
    TileCoord end(5, 5);
    EXPECT_FALSE(seeker.SeekPath(g.start, g.goal, &path, nullptr, &steps, true, &end));
    EXPECT_EQ(0u, steps);
    EXPECT_EQ((Cells{{7, 7}}), cells(path));
    EXPECT_EQ(g.start, end);
}

TEST(PathSeeker, TheBudgetEndsTheSearch)
{
    Grid g({"S...................G"});
    // The corridor offers one new cell at a time, so the three expansions are (0, 0), (1, 0) and
    // (2, 0).
    const Result cut = seek(g, true, 3);
    EXPECT_FALSE(cut.found);
    EXPECT_EQ(3u, cut.steps) << "three nodes expanded, then the budget is spent";
    EXPECT_EQ(TileCoord(2, 0), cut.end) << "the nearest of the three expanded cells";
    const Result whole = seek(g, false, 30);
    EXPECT_TRUE(whole.found);
    EXPECT_EQ(20u, whole.steps);
    Grid outside({"SG"});
    outside.start = TileCoord(-1, 0);
    EXPECT_FALSE(seek(outside, false).found) << "a start outside the grid";
}

TEST(PathSeeker, EqualValuesKeepTheirHeapPlaces)
{
    CPathSeeker seeker(10, 4, 1);
    // The cast opens the seeker's own lists, so the heap can be driven directly without running a
    // search.
    CPathSeeker::Lists& lists = const_cast<CPathSeeker::Lists&>(seeker.getLists());
    lists.Reset(0, 0, 0);
    // Named by x, the filled heap reads 1, 3, 2, 0: node 3 lands under node 0 with its f of 5 and
    // rises past it, but not past node 1. Once 1 is popped, 0 moves to the root and swaps with 3,
    // the left child, so 3 comes out before 2.
    const int fs[] = {5, 3, 3, 3};
    for (int i = 0; i < 4; ++i) {
        CPathSeeker::Node* n = lists.NewNode();
        n->x = int16_t(i);
        n->f = fs[i];
        lists.AppendToOpen(n);
    }
    std::vector<int> order;
    while (CPathSeeker::Node* n = lists.PopBestNode())
        order.push_back(n->x);
    // A node rises only past a strictly larger f; sifting down takes the
    // left child between equals: the third 3 waits behind the fourth.
    EXPECT_EQ((std::vector<int>{1, 3, 2, 0}), order);
}

TEST(PathSeeker, StampsWrapAfter2047SearchesWithoutStaleRecords)
{
    Grid g({"S.#.", "..#G", "...."});
    CPathSeeker seeker(100, g.w, g.h);
    seeker.setCostFunction(&Grid::cost, &g);
    CPathSeeker::Pathway path;
    unsigned steps = 0;
    // After n searches the stamps read 2n + 1 and 2n + 2, so 2046 searches on the one seeker give
    // 4093 and 4094.
    for (int i = 0; i < 2046; ++i)
        ASSERT_TRUE(seeker.SeekPath(g.start, g.goal, &path, nullptr, &steps, false, nullptr));
    EXPECT_EQ(4093, seeker.getLists().openStamp);
    EXPECT_EQ(4094, seeker.getLists().closedStamp);
    const std::vector<TileCoord> before = cells(path);
    ASSERT_TRUE(seeker.SeekPath(g.start, g.goal, &path, nullptr, &steps, false, nullptr));
    EXPECT_EQ(1, seeker.getLists().openStamp) << "search 2047 starts the stamps over";
    EXPECT_EQ(2, seeker.getLists().closedStamp);
    // A record still marked 4094 would pass for a closed cell once the counter climbs back to that
    // value, so the wrap has to wipe the records.
    for (const CPathSeeker::MapNode& record : seeker.getLists().cellInfo)
        EXPECT_NE(4094u, record.stamp()) << "no record of the earlier searches is left";
    EXPECT_EQ(before, cells(path)) << "the same answer after the wrap";
    ASSERT_TRUE(seeker.SeekPath(g.start, g.goal, &path, nullptr, &steps, false, nullptr));
    EXPECT_EQ(before, cells(path));
}

TEST(PathSeeker, RandomGridsAgreeWithBreadthFirstSearch)
{
    // The fixed seed repeats the same rounds from run to run, so the round number in a failure
    // leads back to its grid.
    std::mt19937 rng(20240517);
    int longer = 0, found = 0;
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::string> rows(size_t(3 + rng() % 10), std::string(size_t(3 + rng() % 10), '.'));
        for (auto& row : rows)
            for (char& c : row)
                c = rng() % 100 < 30 ? '#' : '.';
        Grid g(rows);
        g.start = TileCoord(int(rng() % unsigned(g.w)), int(rng() % unsigned(g.h)));
        g.goal = TileCoord(int(rng() % unsigned(g.w)), int(rng() % unsigned(g.h)));
        // SeekPath answers false for equal cells while bfsSteps gives 0, so such a round would
        // fail the comparison below.
        if (g.start == g.goal)
            continue;
        // Either end may have been drawn as blocked. Both are opened so that only the cells
        // between them decide whether a path exists.
        g.blocked[size_t(g.start.y) * g.w + g.start.x] = 0;
        g.blocked[size_t(g.goal.y) * g.w + g.goal.x] = 0;
        const Result r = seek(g, false);
        const int shortest = bfsSteps(g);
        ASSERT_EQ(shortest >= 0, r.found) << "round " << round << ": a path exactly when one exists";
        if (!r.found)
            continue;
        ++found;
        ASSERT_EQ(g.start, r.path.front());
        ASSERT_EQ(g.goal, r.path.back());
        for (size_t i = 0; i < r.path.size(); ++i) {
            ASSERT_TRUE(g.open(r.path[i].x, r.path[i].y)) << "round " << round << ": a blocked cell";
            // Diagonal moves occur in these paths too, so GetDistance has to give 1 for a diagonal
            // neighbour as well.
            if (i > 0) {
                ASSERT_EQ(1, CPathSeeker::GetDistance(r.path[i].x, r.path[i].y, r.path[i - 1].x, r.path[i - 1].y))
                    << "round " << round << ": one step at a time";
            }
        }
        const int steps = int(r.path.size()) - 1;
        ASSERT_GE(steps, shortest);
        // The estimate is ten times a step's cost, so the search may take a
        // detour the breadth-first search does not; it stays within a few steps.
        ASSERT_LE(steps, shortest + 8) << "round " << round;
        longer += steps > shortest;
    }
    // Without this floor, a run in which hardly any grid had a path would pass while checking
    // little.
    EXPECT_GT(found, 1000);
    EXPECT_LT(longer, found / 5) << "most paths are as short as the breadth-first search's";
}
