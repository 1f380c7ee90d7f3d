// Routes on one map: straight lines, short grid paths, and long walks
// through the bus stations with their cached chains.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/map/CBusPathSeeker.h"

namespace {

// A map of 64 x 64 cells of 32 units with walls and stations of its own.
class TestMap : public CPathSeekerDelegate {
public:
    static constexpr int kSize = 64;
    // Every cell starts at 0, so the map is open until a test builds walls.
    TestMap() : blocked(kSize * kSize, 0) {}

    // Both corners belong to the wall: (17, 0, 17, 10) blocks eleven cells of column 17. Nothing
    // is clipped here, so the corners must lie within 0 to 63.
    void wall(int x0, int y0, int x1, int y1)
    {
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y)
                blocked[size_t(y) * kSize + x] = 1;
    }
    // Sets up or replaces one station. Reaches are stored unchecked, so a test can name ids that
    // do not exist, and they do not raise maxId; only the stations' own ids do. A chain already in
    // routeCache is left as it was.
    void station(int id, int x, int y, std::vector<int> reaches)
    {
        BusStation& s = stations[id];
        s.stationId = id;
        s.x = x;
        s.y = y;
        s.reaches.clear();
        // A cost of 0 stands for a link not yet measured; the seeker writes the length in later.
        for (int r : reaches)
            s.reaches.push_back(StationReachInfo{r, 0});
        maxId = std::max(maxId, id);
    }

    BusStationMap* getStations() override { return &stations; }
    int getCost(int x, int y) override
    {
        // The bounds are tested before the index is built, so the seeker may ask about cells
        // beyond the edge and gets -1, as for a wall.
        return x >= 0 && y >= 0 && x < kSize && y < kSize && !blocked[size_t(y) * kSize + x] ? 1 : -1;
    }
    void getTileSize(int* w, int* h) override { *w = *h = 32; }
    int getMaxStationId() override { return maxId; }

    std::vector<char> blocked;
    BusStationMap stations;
    int maxId = 0;
};

class BusRoutes : public ::testing::Test {
protected:
    void SetUp() override
    {
        seeker.setDelegate(&map);
        seeker.setSeekSize(TestMap::kSize, TestMap::kSize);
    }
    // The seeker is one shared instance that outlives the fixture, so it must let go of the map
    // before the map is destroyed.
    void TearDown() override { seeker.setDelegate(nullptr); }
    std::vector<TileCoord> route(TileCoord from, TileCoord to, bool* found = nullptr)
    {
        CPathSeeker::Pathway path;
        const bool ok = seeker.SeekPath(from, to, &path, nullptr, nullptr, false, nullptr);
        if (found)
            *found = ok;
        return path.toVector();
    }
    TestMap map;
    CBusPathSeeker& seeker = CBusPathSeeker::instance();
};

using Cells = std::vector<TileCoord>;

}  // namespace

TEST_F(BusRoutes, AClearShortWalkIsTheGoalAlone)
{
    map.station(1, 50, 50, {2});
    map.station(2, 55, 50, {1});
    EXPECT_EQ((Cells{{30, 5}}), route({5, 5}, {30, 5})) << "800 units in a straight line";
    EXPECT_TRUE(seeker.canNonstopStation({3, 3}, {3, 3}));
}

TEST_F(BusRoutes, AShortWalkAroundAWallTakesTheGridPath)
{
    map.station(1, 50, 50, {2});
    map.station(2, 55, 50, {1});
    map.wall(17, 0, 17, 10);
    const Cells path = route({5, 5}, {30, 5});
    ASSERT_GT(path.size(), 10u) << "a grid path, one cell after the other";
    EXPECT_EQ(TileCoord(5, 5), path.front());
    EXPECT_EQ(TileCoord(30, 5), path.back());
    for (const TileCoord& c : path)
        EXPECT_GE(map.getCost(c.x, c.y), 0);
}

TEST_F(BusRoutes, AShortWalkWithALongDetourGoesThroughTheStations)
{
    map.wall(17, 0, 17, 56);  // the way round runs past row 57: far over four times 800 units
    map.station(1, 8, 20, {2});
    map.station(2, 17, 60, {1, 3});
    map.station(3, 26, 20, {2});
    // The chain 1, 2, 3 loses 1 at the front (the start sees 2 past it) and
    // 3 at the back (the goal sees 2 as well).
    EXPECT_EQ((Cells{{17, 60}, {30, 5}}), route({5, 5}, {30, 5}));
    // The cache keeps the whole chain; only the returned route is shortened at its ends.
    EXPECT_EQ((std::vector<int>{1, 2, 3}), map.stations.at(1).routeCache.at(3).stationIds);
    // Cached chains live inside the stations, so clearing the map drops them as well.
    map.stations.clear();
    map.station(1, 8, 20, {});  // stations that reach nothing
    map.station(3, 26, 20, {});
    bool found = false;
    const Cells path = route({5, 5}, {30, 5}, &found);
    EXPECT_TRUE(found) << "no chain: the plain A* search decides";
    EXPECT_EQ(TileCoord(5, 5), path.front());
    EXPECT_EQ(TileCoord(30, 5), path.back());
}

TEST_F(BusRoutes, LongWalksHeadForTheFarthestStationInSight)
{
    map.wall(25, 0, 25, 15);
    map.wall(0, 16, 40, 16);  // the goal's corner is walled off from the start
    map.station(7, 10, 5, {9});
    map.station(9, 20, 5, {7, 12});
    map.station(12, 45, 20, {9});
    // The start sees 7 and 9 but not 12; the goal sees 12 alone.
    const Cells path = route({5, 5}, {55, 30});
    EXPECT_EQ((Cells{{20, 5}, {45, 20}, {55, 30}}), path);
    ASSERT_EQ(1u, map.stations.at(7).routeCache.count(12)) << "the chain is cached for its two ends";
    EXPECT_EQ((std::vector<int>{7, 9, 12}), map.stations.at(7).routeCache.at(12).stationIds);
    // 7 and 9 stand 10 cells apart: 10 * 32 = 320, where station() had stored 0.
    EXPECT_EQ(320, map.stations.at(7).reaches[0].cost) << "a link's length is kept once measured";
    EXPECT_EQ(path, route({5, 5}, {55, 30})) << "the cached chain gives the same route";
}

TEST_F(BusRoutes, BothEndsNearestOneStationPassThroughIt)
{
    map.wall(0, 30, 63, 30);
    map.station(1, 20, 20, {2});
    map.station(2, 60, 60, {1});
    // 35 cells, 1120 units, in a clear straight line, yet the station stays in the route; the
    // 800-unit walk in the first test gave the goal alone.
    EXPECT_EQ((Cells{{20, 20}, {40, 20}}), route({5, 20}, {40, 20}));
}

TEST_F(BusRoutes, APairWithoutAChainIsCachedEmptyAndReachIdsAreChecked)
{
    map.wall(30, 0, 30, 63);
    map.station(1, 10, 10, {1, -4, 70000, 5});  // itself, ids outside the marks, a missing station
    map.station(2, 50, 10, {});
    map.station(3, 50, 12, {2});
    // Starts as true so that the false below can only come from the seeker.
    bool found = true;
    route({5, 10}, {55, 10}, &found);
    EXPECT_FALSE(found) << "the wall splits the map";
    ASSERT_EQ(1u, map.stations.at(1).routeCache.count(2));
    EXPECT_TRUE(map.stations.at(1).routeCache.at(2).stationIds.empty());
    route({5, 10}, {55, 10}, &found);
    EXPECT_EQ(1u, map.stations.at(1).routeCache.size()) << "the empty chain is not searched again";
}

TEST_F(BusRoutes, DistancesBetweenCells)
{
    // The first function gives the squared length, 25 * 1024 = 25600, the second its root, 5 * 32
    // = 160.
    EXPECT_EQ(32 * 32 * 25, CBusPathSeeker::distance({0, 0}, {3, 4}, 32, 32));
    EXPECT_EQ(160, CBusPathSeeker::distanceSqrt({0, 0}, {3, 4}, 32, 32));
    // Each side is 32000 * 32 = 1024000 units, and its square alone is past the int32 range, so
    // the result stops at the maximum.
    EXPECT_EQ(INT32_MAX, CBusPathSeeker::distance({0, 0}, {32000, 32000}, 32, 32)) << "no overflow";
}
